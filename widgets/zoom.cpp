/*
 * Shares one zoom among the program's windows. Zoom holds the window scale, whether full screen is
 * on, and the full-screen scale, and emits changed() when any of them changes. Each window's
 * ViewMenu turns its menu commands into calls on Zoom. On changed(), it applies the state to its
 * own window and stage: entering or leaving full screen, scaling the stage and fitting the window.
 * Only the window scale is written to the settings. A full-screen scale of 0 stands for the
 * largest that fits the screen.
 */
#include "widgets/zoom.h"

#include "widgets/settings.h"
#include "widgets/surface_stage.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

const char* const ZoomSetting = "view/zoom";

// Example: a 1920x1080 area and a 320x200 game give min(6, 5) = 5 before bounding. An area smaller
// than the game gives 0, which is raised to MinZoom.
int largestScaleWithin(QSize area, QSize game) {
    // An empty game size would otherwise divide by zero.
    if (game.isEmpty()) return MinZoom;
    const int scale = qMin(area.width() / game.width(), area.height() / game.height());
    return qBound(MinZoom, scale, MaxZoom);
}

// ---- the shared zoom ----

Zoom::Zoom(int commandLineScale, QObject* parent) : QObject(parent) {
    // A scale given on the command line is used as it is. With remembered_ left false, it is never
    // lowered to fit the screen.
    if (commandLineScale >= MinZoom && commandLineScale <= MaxZoom) {
        windowScale_ = commandLineScale;
        return;
    }
    windowScale_ = readSetting(QString::fromLatin1(ZoomSetting), MinZoom, MaxZoom, MinZoom);
    // Only a scale read back from the settings may later be lowered by fitRememberedScale.
    remembered_ = true;
}

void Zoom::fitRememberedScale(int largest) {
    // Only lowers the scale, and only in memory, without writing the setting. A larger screen in a
    // later run gets the stored scale back.
    if (remembered_ && windowScale_ > largest) windowScale_ = qMax(MinZoom, largest);
}

void Zoom::setWindowScale(int scale) {
    scale = qBound(MinZoom, scale, MaxZoom);
    remembered_ = false;
    // The setting is written before the early return, so even an unchanged scale the player chose
    // is stored and stops counting as remembered.
    writeSetting(QString::fromLatin1(ZoomSetting), scale);
    if (scale == windowScale_) return;
    windowScale_ = scale;
    emit changed();
}

void Zoom::setFullScreen(bool on) {
    if (on == fullScreen_) return;
    fullScreen_ = on;
    // Each switch of full screen starts again at 0, the largest scale that fits.
    fullScreenScale_ = 0;
    emit changed();
}

void Zoom::setFullScreenScale(int scale) {
    // The lower bound is 0 rather than MinZoom because 0 is the fit-the-screen value.
    scale = qBound(0, scale, MaxZoom);
    if (scale == fullScreenScale_) return;
    fullScreenScale_ = scale;
    emit changed();
}

// ---- one window's VIEW menu ----

ViewMenu* installViewMenu(QMainWindow* window, SurfaceStage* stage, Zoom* zoom,
                          ViewMenu::Frame frame) {
    return new ViewMenu(window, stage, zoom, frame);
}

ViewMenu::ViewMenu(QMainWindow* window, SurfaceStage* stage, Zoom* zoom, Frame frame)
    : QObject(window), window_(window), stage_(stage), zoom_(zoom), frame_(frame),
      windowScaleShown_(zoom->windowScale()) {
    menu = window->menuBar()->addMenu(QStringLiteral("&VIEW"));
    menu->setObjectName(QStringLiteral("viewMenu"));
    auto item = [this](const char* name, const QString& caption, QList<QKeySequence> keys) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcuts(keys);
        return action;
    };
    zoomInAction =
        item("zoomInAction", QStringLiteral("ZOOM &IN"),
             {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    zoomOutAction = item("zoomOutAction", QStringLiteral("ZOOM &OUT"),
                         {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    actualSizeAction = item("actualSizeAction", QStringLiteral("&ACTUAL SIZE"),
                            {QKeySequence(Qt::CTRL | Qt::Key_0)});
    menu->addSeparator()->setObjectName(QStringLiteral("fullScreenSeparator"));
    fullScreenAction =
        item("fullScreenAction", QStringLiteral("&FULL SCREEN"), {QKeySequence(Qt::Key_F11)});
    fullScreenAction->setCheckable(true);

    connect(zoomInAction, &QAction::triggered, this, [this] { zoomBy(1); });
    connect(zoomOutAction, &QAction::triggered, this, [this] { zoomBy(-1); });
    connect(actualSizeAction, &QAction::triggered, this, &ViewMenu::actualSize);
    connect(fullScreenAction, &QAction::triggered, this,
            [this] { zoom_->setFullScreen(!zoom_->fullScreen()); });
    connect(zoom_, &Zoom::changed, this, &ViewMenu::apply);
    connect(menu, &QMenu::aboutToShow, this, &ViewMenu::updateActions);
    window_->installEventFilter(this);

    // A zoom remembered from a larger screen is brought down to what fits
    // this one, for this run.
    zoom_->fitRememberedScale(largestWindowScale());
    // Read again after fitRememberedScale, which may have lowered it. windowScaleShown_ is the
    // scale the window was last sized for.
    windowScaleShown_ = zoom_->windowScale();
    stage_->setScale(zoom_->windowScale());
    // A fixed frame gets the stage's shown size here; a resizable one keeps whatever size the
    // window has.
    if (frame_ == FixedFrame) stage_->setFixedSize(stage_->shownSize());
    updateActions();
}

int ViewMenu::shownScale() const {
    if (!zoom_->fullScreen()) return zoom_->windowScale();
    const int fit = largestFullScreenScale();
    // Example: with a fit of 5, a full-screen scale of 3 shows 3, 0 shows 5, and 6 shows 5.
    return zoom_->fullScreenScale() ? qMin(zoom_->fullScreenScale(), fit) : fit;
}

int ViewMenu::largestFullScreenScale() const {
    QScreen* screen = window_->screen();
    return screen ? largestScaleWithin(screen->geometry().size(), stage_->gameSize()) : MinZoom;
}

int ViewMenu::largestWindowScale() const {
    QScreen* screen = window_->screen();
    if (!screen) return MaxZoom;
    // The frame and the menu bar around what the window shows.
    QSize chrome = window_->frameGeometry().size() - window_->geometry().size();
    // The difference of the two geometries is the frame alone. The menu bar lies inside the window
    // but above the stage, so its height is taken off too.
    chrome.rheight() += window_->menuBar()->sizeHint().height();
    return largestScaleWithin(screen->availableGeometry().size() - chrome, stage_->gameSize());
}

void ViewMenu::zoomBy(int steps) {
    // Steps start from the scale actually shown, so in full screen a stored 0 is first resolved to
    // the fitted scale.
    const int scale = shownScale() + steps;
    if (zoom_->fullScreen()) {
        if (scale >= MinZoom && scale <= largestFullScreenScale()) zoom_->setFullScreenScale(scale);
    } else if (scale >= MinZoom && (steps < 0 || scale <= largestWindowScale())) {
        zoom_->setWindowScale(scale);
    }
}

void ViewMenu::actualSize() {
    if (zoom_->fullScreen())
        zoom_->setFullScreenScale(MinZoom);
    else
        zoom_->setWindowScale(MinZoom);
}

void ViewMenu::updateActions() {
    const int scale = shownScale();
    const int largest = zoom_->fullScreen() ? largestFullScreenScale() : largestWindowScale();
    // Uses the same limits as zoomBy for the current mode, so an enabled item always has an
    // effect.
    zoomInAction->setEnabled(scale < largest);
    zoomOutAction->setEnabled(scale > MinZoom);
    actualSizeAction->setEnabled(scale != MinZoom);
    fullScreenAction->setChecked(zoom_->fullScreen());
}

void ViewMenu::apply() {
    if (zoom_->fullScreen()) {
        // enterFullScreen runs once per switch. Later changed() signals in full screen only
        // rescale the stage.
        if (!inFullScreen_) enterFullScreen();
        stage_->setScale(shownScale());
    } else if (inFullScreen_) {
        leaveFullScreen();
        // The stage goes back to windowScaleShown_, the scale the window was sized for before full
        // screen.
        stage_->setScale(windowScaleShown_);
        // Back where it was, and as large: the window manager may not yet
        // have put it there when the frame is fixed again.
        window_->setGeometry(normalGeometry_);
        // Fixes the frame again without moving the restored window.
        if (frame_ == FixedFrame) fitWindow(false);
    } else {
        // Only a real change of the window scale recentres the window. Other changes refit it in
        // place.
        const bool zoomed = windowScaleShown_ != zoom_->windowScale();
        windowScaleShown_ = zoom_->windowScale();
        stage_->setScale(windowScaleShown_);
        fitWindow(zoomed);
    }
    updateActions();
}

void ViewMenu::enterFullScreen() {
    inFullScreen_ = true;
    // Saved before anything changes, for apply() to restore when full screen ends.
    normalGeometry_ = window_->geometry();
    // Free the frame to take the whole screen.
    if (frame_ == FixedFrame) window_->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    // Lifts the limits left by an earlier fixed size on both stage and window, which would
    // otherwise hold the window at its windowed size.
    stage_->setMinimumSize(0, 0);
    stage_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window_->setMinimumSize(0, 0);
    window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The menus' shortcuts act through the window while its menu bar is hidden.
    lentActions_.clear();
    const QList<QAction*> own = window_->actions();
    // Separators and submenu entries are skipped. So are actions the window already holds or that
    // are already listed, so each action is added once.
    for (QMenu* m : window_->menuBar()->findChildren<QMenu*>())
        for (QAction* a : m->actions())
            if (!a->isSeparator() && !a->menu() && !own.contains(a) && !lentActions_.contains(a))
                lentActions_ << a;
    window_->addActions(lentActions_);
    window_->menuBar()->hide();
    stage_->setCentred(true);
    // Esc leaves full screen before anything else sees it.
    qApp->installEventFilter(this);
    // Applied at once to a shown window, when it is next shown to a hidden one.
    window_->setWindowState(window_->windowState() | Qt::WindowFullScreen);
}

void ViewMenu::leaveFullScreen() {
    inFullScreen_ = false;
    // The application-wide filter goes first, so Esc is an ordinary key again.
    qApp->removeEventFilter(this);
    window_->setWindowState(window_->windowState() & ~Qt::WindowFullScreen);
    // Only the lent actions are taken back; the window's own actions stay.
    for (QAction* a : lentActions_) window_->removeAction(a);
    lentActions_.clear();
    window_->menuBar()->show();
    stage_->setCentred(false);
}

// Gives the window the size of what it shows at the window's zoom; after a
// zoom command it keeps its centre, as far as the screen allows.
void ViewMenu::fitWindow(bool keepCentre) {
    // Taken before resizing, so the centre kept is the old one.
    const QRect before = window_->frameGeometry();
    const QSize shown = stage_->shownSize();
    if (frame_ == FixedFrame) {
        stage_->setFixedSize(shown);
        window_->layout()->setSizeConstraint(QLayout::SetFixedSize);
        // activate() applies the fixed size now, so frameGeometry() below already has the new
        // size.
        window_->layout()->activate();
    } else {
        // The stage sits under the menu bar, so the bar's height is added to the shown size.
        window_->resize(shown.width(), shown.height() + window_->menuBar()->sizeHint().height());
    }
    if (!keepCentre) return;
    QRect after = window_->frameGeometry();
    after.moveCenter(before.center());
    if (QScreen* screen = window_->screen()) {
        const QRect area = screen->availableGeometry();
        // Right and bottom are clamped before left and top, so a window larger than the available
        // area keeps its top-left corner on screen. Example: a window 100 pixels past the right
        // edge moves 100 pixels left.
        after.moveRight(qMin(after.right(), area.right()));
        after.moveBottom(qMin(after.bottom(), area.bottom()));
        after.moveLeft(qMax(after.left(), area.left()));
        after.moveTop(qMax(after.top(), area.top()));
    }
    window_->move(after.topLeft());
}

bool ViewMenu::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Both event types are caught. Accepting the ShortcutOverride keeps Esc from firing a
    // shortcut, and the KeyPress that follows does the leaving.
    if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress) && inFullScreen_ &&
        watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == window_) {
        // In full screen, Esc in this window leaves it: the shortcut that Esc
        // otherwise fires is held back, and the key press goes no further.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier &&
            !QApplication::activeModalWidget() && !QApplication::activePopupWidget()) {
            event->accept();
            // Repeats from a held Esc are swallowed without acting again.
            if (type == QEvent::KeyPress && !key->isAutoRepeat()) zoom_->setFullScreen(false);
            return true;
        }
    }
    // A window shown, or moved to another screen, may fit another zoom.
    if (watched == window_ && (type == QEvent::Show || type == QEvent::ScreenChangeInternal))
        updateActions();
    // Everything else passes on unchanged to the watched object.
    return false;
}
