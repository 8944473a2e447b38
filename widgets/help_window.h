// HELP: KEYS AND RULES, the game's help in its own window, and ABOUT.
//
// The help window is one for the whole program, opened from the HELP menu of
// the main window and of the editor. It can stay open while the game runs;
// the keys typed into it turn its pages (arrows, Page Up and Down, Home, End,
// the digits 1 to 6) or close it (Esc) and never reach the game, while the
// main menu's shortcuts act from it as from every window. It shows its page
// at the windows' zoom, as large as fits on its screen.
#pragma once

#include "game/surface.h"

#include <QWidget>

#include <optional>

class QAction;
class QMainWindow;
class QMenu;
class SurfaceStage;
class SurfaceView;
class Zoom;

class HelpWindow : public QWidget {
  public:
    explicit HelpWindow(Zoom* zoom, QWidget* parent = nullptr);

    // Shows the window in front of `from` (the window the command came from)
    // and kept in front of it, also when `from` fills the screen; at `page`,
    // or at the page it last showed when that is -1. Opening, it is placed
    // beside `from`, which makes room for it where the screen has room for
    // both (placeBeside); once the player has moved it, it stays where the
    // player put it.
    void open(QWidget* from = nullptr, int page = -1);
    int page() const { return page_; }
    void showPage(int page);

    Surface picture{0, 0}; // the page shown, 640 x 480 once the help is first opened
    SurfaceView* view = nullptr;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void build();
    void fitZoom();

    Zoom* zoom_;
    SurfaceStage* stage_ = nullptr;
    int page_ = 0;
    std::optional<QPoint> placedAt_; // where it was last placed
};

// Where a window of `size` goes on `screen` beside the window at `avoid`,
// on the right, on the left, below or above, and where that window goes:
// both top left corners. Where the screen has room for the two side by
// side, neither covers the other, and the window at `avoid` moves over only
// as far as it must, the side that moves it least first. Where it has not,
// the window stays and the new one covers as little of it as it can,
// pushed inside the screen.
struct Placed {
    QPoint window, beside;
};
Placed placeBeside(const QRect& avoid, const QSize& size, const QRect& screen);

// The HELP menu of one window: KEYS AND RULES (F12) and ABOUT. KEYS AND
// RULES opens the help at `page`, or at the page it last showed when that
// is -1.
struct HelpMenu {
    QMenu* menu;
    QAction *keysAndRulesAction, *aboutAction;
};
HelpMenu installHelpMenu(QMainWindow* window, HelpWindow* help, int page = -1);

// ABOUT: the name, the version, the licence, and where the room-set files
// and zommel-replay are described.
QString aboutText();
void showAbout(QWidget* parent);
