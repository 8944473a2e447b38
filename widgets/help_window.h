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
    // and kept in front of it, also when `from` fills the screen. The first
    // time it opens it is placed where it hides as little of `from` as the
    // screen allows; after that it stays where the player put it.
    void open(QWidget* from = nullptr);
    int page() const { return page_; }
    void showPage(int page);

    Surface picture{640, 480}; // the page shown
    SurfaceView* view = nullptr;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void fitZoom();

    Zoom* zoom_;
    SurfaceStage* stage_ = nullptr;
    int page_ = 0;
    bool placed_ = false;
};

// Where a window of `size` goes on `screen` so that it covers as little of
// `avoid` as it can: beside it on the right, on the left, below or above,
// pushed inside the screen, the first that covers least; the top left
// corner it gets.
QPoint placeBeside(const QRect& avoid, const QSize& size, const QRect& screen);

// The HELP menu of one window: KEYS AND RULES (F12) and ABOUT.
struct HelpMenu {
    QMenu* menu;
    QAction *keysAndRulesAction, *aboutAction;
};
HelpMenu installHelpMenu(QMainWindow* window, HelpWindow* help);

// ABOUT: the name, the version, the licence, and where the room-set files
// and zommel-replay are described.
QString aboutText();
void showAbout(QWidget* parent);
