#include "widgets/help_window.h"

#include "game/pictures.h"
#include "session/version.h"
#include "widgets/help_pages.h"
#include "widgets/surface_stage.h"
#include "widgets/surface_view.h"
#include "widgets/zoom.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include <stdexcept>

HelpWindow::HelpWindow(Zoom* zoom, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      zoom_(zoom) {
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QStringLiteral("KEYS AND RULES"));
    setWindowIcon(QIcon(QStringLiteral(":/assets/icons/zommel-256.png")));
    setFocusPolicy(Qt::StrongFocus);
    if (!builtInSpriteSheet() || !builtInPaletteStrip())
        throw std::runtime_error("The sprite sheet could not be loaded.");

    stage_ = new SurfaceStage(QSize(HelpWidth, HelpHeight), this);
    view = stage_->addView(picture, QPoint(0, 0));
    view->setObjectName(QStringLiteral("helpView"));
    view->onMousePress = [this](QMouseEvent* e) {
        const QPoint at = view->pixelAt(e->position());
        for (int p = 0; p < HelpPageCount; ++p)
            if (helpTabRect(p).contains(at)) showPage(p);
    };

    // Esc closes the help; as the window's own shortcut it comes before the
    // main menu's QUIT.
    auto* close = new QAction(this);
    close->setObjectName(QStringLiteral("closeHelpAction"));
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);

    connect(zoom_, &Zoom::changed, this, &HelpWindow::fitZoom);
    fitZoom();
    showPage(0);
}

void HelpWindow::fitZoom() {
    int scale = zoom_->windowScale();
    if (QScreen* s = screen()) {
        const QSize chrome = frameGeometry().size() - geometry().size();
        scale = qMin(
            scale, largestScaleWithin(s->availableGeometry().size() - chrome, stage_->gameSize()));
    }
    stage_->setScale(scale);
    stage_->setFixedSize(stage_->shownSize());
    setFixedSize(stage_->shownSize());
}

void HelpWindow::open(QWidget* from) {
    fitZoom();
    if (!placed_) {
        placed_ = true;
        QScreen* s = from ? from->screen() : QGuiApplication::primaryScreen();
        if (s) {
            const QRect screen = s->availableGeometry();
            QRect avoid(screen.center(), QSize(1, 1));
            if (from) avoid = from->window()->frameGeometry();
            move(placeBeside(avoid, frameSize(), screen));
        }
    }
    // As a dialog of the window it was opened from, the window manager keeps
    // it in front of that one (a plain window would fall behind it at the
    // first click on the game).
    if (from) {
        winId();
        if (QWindow* own = windowHandle()) own->setTransientParent(from->window()->windowHandle());
    }
    show();
    raise();
    activateWindow();
}

QPoint placeBeside(const QRect& avoid, const QSize& size, const QRect& screen) {
    const int midX = avoid.center().x() - size.width() / 2;
    const int midY = avoid.center().y() - size.height() / 2;
    const QPoint tries[] = {
        {avoid.right() + 1, midY},
        {avoid.left() - size.width(), midY},
        {midX, avoid.bottom() + 1},
        {midX, avoid.top() - size.height()},
    };
    QPoint best;
    qint64 bestCover = -1;
    for (QPoint at : tries) {
        at.setX(qMax(screen.left(), qMin(at.x(), screen.right() + 1 - size.width())));
        at.setY(qMax(screen.top(), qMin(at.y(), screen.bottom() + 1 - size.height())));
        const QRect covered = QRect(at, size) & avoid;
        const qint64 cover = covered.isEmpty() ? 0 : qint64(covered.width()) * covered.height();
        if (bestCover < 0 || cover < bestCover) {
            best = at;
            bestCover = cover;
        }
    }
    return best;
}

void HelpWindow::showPage(int page) {
    page_ = qBound(0, page, HelpPageCount - 1);
    drawHelpPage(picture, page_, *builtInSpriteSheet(), *builtInPaletteStrip());
    view->update();
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageDown:
    case Qt::Key_Space:
        showPage(page_ + 1);
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_PageUp:
    case Qt::Key_Backspace:
        showPage(page_ - 1);
        return;
    case Qt::Key_Home:
        showPage(0);
        return;
    case Qt::Key_End:
        showPage(HelpPageCount - 1);
        return;
    default:
        break;
    }
    const int digit = event->key() - Qt::Key_1;
    if (event->modifiers() == Qt::NoModifier && digit >= 0 && digit < HelpPageCount) {
        showPage(digit);
        return;
    }
    QWidget::keyPressEvent(event);
}

HelpMenu installHelpMenu(QMainWindow* window, HelpWindow* help) {
    HelpMenu m;
    m.menu = window->menuBar()->addMenu(QStringLiteral("&HELP"));
    m.menu->setObjectName(QStringLiteral("helpMenu"));
    m.keysAndRulesAction = m.menu->addAction(QStringLiteral("&KEYS AND RULES"));
    m.keysAndRulesAction->setObjectName(QStringLiteral("keysAndRulesAction"));
    m.keysAndRulesAction->setShortcut(QKeySequence(Qt::Key_F12));
    m.aboutAction = m.menu->addAction(QStringLiteral("&ABOUT"));
    m.aboutAction->setObjectName(QStringLiteral("aboutAction"));
    QObject::connect(m.keysAndRulesAction, &QAction::triggered, help,
                     [help, window] { help->open(window); });
    QObject::connect(m.aboutAction, &QAction::triggered, window, [window] { showAbout(window); });
    return m;
}

QString aboutText() {
    return QStringLiteral(
        "<p><b>ZOMMEL &amp; VRIX</b> " ZOMMEL_VERSION "</p>"
        "<p>A single-player arcade puzzle game with a room editor.</p>"
        "<p>MIT License. Copyright (c) 2026 The ZOMMEL &amp; VRIX team.</p>"
        "<p>The room-set files (.zom, 1920 bytes: ten rooms of 12 rows of 16 cells) are "
        "described in the manual page <tt>zommel(6)</tt> (<tt>man zommel</tt>); "
        "<tt>zommel-replay</tt>, which plays rooms without a window, and "
        "<tt>zommel-solve</tt>, which finds a way through a room, have manual pages of "
        "their own. "
        "From the source: the README, under \"Build your own rooms\", and "
        "<tt>docs/</tt>.</p>");
}

void showAbout(QWidget* parent) {
    QMessageBox box(parent);
    box.setWindowTitle(QStringLiteral("ABOUT"));
    box.setTextFormat(Qt::RichText);
    box.setText(aboutText());
    box.setIconPixmap(QIcon(QStringLiteral(":/assets/icons/zommel-64.png")).pixmap(64, 64));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}
