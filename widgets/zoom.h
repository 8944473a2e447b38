// How large the windows show the game, and the VIEW menu that changes it.
//
// One Zoom is shared by the main window and the editor, so that both show the
// game alike whichever of them is in use:
// - the zoom of a window, 1x to 4x, remembered across runs. A scale given on
//   the command line overrides it for one run and leaves what is remembered
//   alone; with nothing remembered the windows open at 1x.
// - full screen, for this run only: the window fills its screen with the
//   game at the largest whole scale that fits (up to 4x), centred on black,
//   and without its menu bar (the menus' keys still act). The zoom commands
//   then choose a smaller scale, until full screen is left.
// Every pixel of the game stays a sharp square of whole screen pixels.
#pragma once

#include <QObject>
#include <QRect>
#include <QSize>

class QAction;
class QMainWindow;
class QMenu;
class SurfaceStage;

constexpr int MinZoom = 1;
constexpr int MaxZoom = 4;
// The key under which the zoom is remembered.
extern const char* const ZoomSetting;

// The largest whole scale, from 1 to MaxZoom, at which `game` fits in `area`.
int largestScaleWithin(QSize area, QSize game);

class Zoom : public QObject {
    Q_OBJECT
  public:
    // `commandLineScale` (1 to 4) is used for this run; 0 takes the
    // remembered zoom, or 1 when none is.
    explicit Zoom(int commandLineScale = 0, QObject* parent = nullptr);

    int windowScale() const { return windowScale_; }
    bool fullScreen() const { return fullScreen_; }
    // The scale chosen in full screen; 0 for the largest that fits.
    int fullScreenScale() const { return fullScreenScale_; }

    void setWindowScale(int scale); // and remembers it
    void setFullScreen(bool on);    // entering it starts at the largest scale that fits
    void setFullScreenScale(int scale);
    // Lowers a remembered zoom to `largest` for this run, when it is larger:
    // it was chosen on a larger screen. A zoom from the command line stays.
    void fitRememberedScale(int largest);

  signals:
    void changed();

  private:
    int windowScale_ = 1;
    bool fullScreen_ = false;
    int fullScreenScale_ = 0;
    bool remembered_ = false; // the zoom was read from the settings
};

// The VIEW menu of one window, and what it does to that window: ZOOM IN
// (Ctrl++ and Ctrl+=), ZOOM OUT (Ctrl+-), ACTUAL SIZE (Ctrl+0) and FULL SCREEN
// (F11). In full screen Esc pressed in the window leaves full screen instead
// of doing what it otherwise does. The window's zoom never grows past what
// fits on its screen; a larger one from the command line is kept.
class ViewMenu : public QObject {
  public:
    enum Frame {
        FixedFrame,     // the window takes exactly the size of what it shows
        ResizableFrame, // the user sizes the window; what it shows stays at its top-left
    };
    ViewMenu(QMainWindow* window, SurfaceStage* stage, Zoom* zoom, Frame frame);

    // The scale this window shows the game at now.
    int shownScale() const;
    // The largest zoom at which the window still fits on its screen.
    int largestWindowScale() const;

    QMenu* menu;
    QAction *zoomInAction, *zoomOutAction, *actualSizeAction, *fullScreenAction;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void apply();
    void enterFullScreen();
    void leaveFullScreen();
    void fitWindow(bool keepCentre);
    void updateActions();
    int largestFullScreenScale() const;
    void zoomBy(int steps);
    void actualSize();

    QMainWindow* window_;
    SurfaceStage* stage_;
    Zoom* zoom_;
    Frame frame_;
    bool inFullScreen_ = false;
    int windowScaleShown_;
    QRect normalGeometry_;        // where the window was before full screen
    QList<QAction*> lentActions_; // menu actions given to the window while the menu bar is hidden
};

// Appends the VIEW menu to `window`'s menu bar and shows `stage` at the
// shared zoom from now on.
ViewMenu* installViewMenu(QMainWindow* window, SurfaceStage* stage, Zoom* zoom,
                          ViewMenu::Frame frame);
