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

#include <optional>
#include <stdexcept>

HelpWindow::HelpWindow(Zoom* zoom, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      zoom_(zoom) {
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QStringLiteral("KEYS AND RULES"));
    setWindowIcon(QIcon(QStringLiteral(":/assets/icons/zommel-256.png")));
    setFocusPolicy(Qt::StrongFocus);

    // Esc closes the help; as the window's own shortcut it comes before the
    // main menu's QUIT.
    auto* close = new QAction(this);
    close->setObjectName(QStringLiteral("closeHelpAction"));
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);
    connect(zoom_, &Zoom::changed, this, &HelpWindow::fitZoom);
}

// The page and its view are made when the help is first needed, not while
// the program starts.
void HelpWindow::build() {
    if (stage_) return;
    if (!builtInSpriteSheet() || !builtInPaletteStrip())
        throw std::runtime_error("The sprite sheet could not be loaded.");
    picture = Surface(HelpWidth, HelpHeight);
    stage_ = new SurfaceStage(QSize(HelpWidth, HelpHeight), this);
    view = stage_->addView(picture, QPoint(0, 0));
    view->setObjectName(QStringLiteral("helpView"));
    view->onMousePress = [this](QMouseEvent* e) {
        const QPoint at = view->pixelAt(e->position());
        for (int p = 0; p < HelpPageCount; ++p)
            if (helpTabRect(p).contains(at)) showPage(p);
    };
    fitZoom();
    drawHelpPage(picture, page_, *builtInSpriteSheet(), *builtInPaletteStrip());
}

void HelpWindow::fitZoom() {
    if (!stage_) return;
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

void HelpWindow::open(QWidget* from, int page) {
    build();
    fitZoom();
    if (page >= 0) showPage(page);
    // Placed beside the window it is opened from, unless it is open already
    // or the player has moved it since.
    if (!isVisible() && (!placedAt_ || pos() == *placedAt_)) {
        QScreen* s = from ? from->screen() : QGuiApplication::primaryScreen();
        if (s) {
            const QRect screen = s->availableGeometry();
            if (from) {
                // The window manager frames this window as it framed `from`.
                QWidget* window = from->window();
                const QRect avoid = window->frameGeometry();
                const QSize frame = avoid.size() - window->geometry().size();
                const Placed placed = placeBeside(avoid, size() + frame, screen);
                if (placed.window != avoid.topLeft() && !window->isFullScreen() &&
                    !window->isMaximized())
                    window->move(placed.window);
                move(placed.beside);
            } else {
                move(screen.center() - QPoint(width() / 2, height() / 2));
            }
        }
        placedAt_ = pos();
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

namespace {

// Along one axis: where a window of `length` starts right after a window
// that ends at `end`, or right before one that starts at `start`, and how
// far that one moves so that both end before `high` and start at `low` or
// after.
struct Along {
    int beside, move;
};
Along after(int end, int length, int high) {
    const int move = qMax(0, end + length - high);
    return {end - move, -move};
}
Along before(int start, int length, int low) {
    const int move = qMax(0, low - (start - length));
    return {start - length + move, move};
}

} // namespace

Placed placeBeside(const QRect& avoid, const QSize& size, const QRect& screen) {
    const int midX = avoid.center().x() - size.width() / 2;
    const int midY = avoid.center().y() - size.height() / 2;
    auto inside = [&](QPoint at) {
        at.setX(qMax(screen.left(), qMin(at.x(), screen.right() + 1 - size.width())));
        at.setY(qMax(screen.top(), qMin(at.y(), screen.bottom() + 1 - size.height())));
        return at;
    };

    // Side by side, where the screen holds both.
    const bool across = avoid.width() + size.width() <= screen.width();
    const bool upDown = avoid.height() + size.height() <= screen.height();
    std::optional<Placed> best;
    int bestMove = 0;
    auto consider = [&](bool fits, Along along, bool horizontal) {
        if (!fits) return;
        const QPoint shift = horizontal ? QPoint(along.move, 0) : QPoint(0, along.move);
        const QPoint window = avoid.topLeft() + shift;
        // A window partly off the screen is brought inside it on the way.
        const QPoint beside = horizontal ? QPoint(along.beside, midY + shift.y())
                                         : QPoint(midX + shift.x(), along.beside);
        const Placed placed{window, inside(beside)};
        if (!best || qAbs(along.move) < bestMove) {
            best = placed;
            bestMove = qAbs(along.move);
        }
    };
    consider(across, after(avoid.right() + 1, size.width(), screen.right() + 1), true);
    consider(across, before(avoid.left(), size.width(), screen.left()), true);
    consider(upDown, after(avoid.bottom() + 1, size.height(), screen.bottom() + 1), false);
    consider(upDown, before(avoid.top(), size.height(), screen.top()), false);
    if (best) return *best;

    // No room: the window stays, and the new one covers as little of it as it can.
    const QPoint tries[] = {
        {avoid.right() + 1, midY},
        {avoid.left() - size.width(), midY},
        {midX, avoid.bottom() + 1},
        {midX, avoid.top() - size.height()},
    };
    QPoint least;
    qint64 leastCover = -1;
    for (QPoint at : tries) {
        at = inside(at);
        const QRect covered = QRect(at, size) & avoid;
        const qint64 cover = covered.isEmpty() ? 0 : qint64(covered.width()) * covered.height();
        if (leastCover < 0 || cover < leastCover) {
            least = at;
            leastCover = cover;
        }
    }
    return {avoid.topLeft(), least};
}

void HelpWindow::showPage(int page) {
    build();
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

HelpMenu installHelpMenu(QMainWindow* window, HelpWindow* help, int page) {
    HelpMenu m;
    m.menu = window->menuBar()->addMenu(QStringLiteral("&HELP"));
    m.menu->setObjectName(QStringLiteral("helpMenu"));
    m.keysAndRulesAction = m.menu->addAction(QStringLiteral("&KEYS AND RULES"));
    m.keysAndRulesAction->setObjectName(QStringLiteral("keysAndRulesAction"));
    m.keysAndRulesAction->setShortcut(QKeySequence(Qt::Key_F12));
    m.aboutAction = m.menu->addAction(QStringLiteral("&ABOUT"));
    m.aboutAction->setObjectName(QStringLiteral("aboutAction"));
    QObject::connect(m.keysAndRulesAction, &QAction::triggered, help,
                     [help, window, page] { help->open(window, page); });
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
