// The main window: the playfield and status bar, the game's timer, the keys,
// the main menu and the sounds. It owns the whole game.
//
// The editor is another window that this one never sees: EDIT MODE emits
// editModeRequested(), QUIT or the close box during a test play emits
// testPlayEnded(), QUIT while the editor is open emits quitWhileEditing(),
// and the editor's requests arrive at startTestPlay(), editorClosed() and
// endProgram(). The program entry connects the two.
//
// While the editor is shown the game stays stopped: RESET, PLAY EDIT, PAUSE
// and SHOW SOLUTION are disabled (so their shortcuts, routed from the editor
// or a dialog over it, do nothing); WAIT and SOUND still work.
#pragma once

#include "app/room_progress.h"
#include "app/solution_demo.h"
#include "game/engine.h"
#include "session/clear_recorder.h"
#include "session/controls.h"

#include <QMainWindow>
#include <QTimer>

#include <memory>
#include <string>

class Gamepads;
class HelpWindow;
class PlayAssist;
class QAction;
class QMenu;
class Recorder;
class RecordsStore;
class SoundPlayer;
class SurfaceStage;
class SurfaceView;
class ViewMenu;
class WaitDialog;
class Zoom;

class MainWindow : public QMainWindow, public GameHost {
    Q_OBJECT
  public:
    // `programDir` ends with a separator; the wave files are looked for there.
    // `zoom` (shared with the editor) says how large the game is shown; the
    // HELP menu opens `help`.
    MainWindow(const QString& programDir, Zoom& zoom, HelpWindow& help);
    ~MainWindow() override;

    int scale() const; // screen pixels per game pixel, each way
    ViewMenu* viewMenu() const { return viewMenu_; }
    RoomProgress& roomProgress() { return progress_; }

    // One tick of the game's timer: recorded, then run. The timer calls it;
    // the tests call it to drive the game tick by tick.
    void tick();
    // The keys of play the player chose (OPTION > CONTROLS...), kept in the
    // settings. Key events reach the game as the game keys they are bound to.
    const KeyBindings& keyBindings() const { return bindings_; }
    void setKeyBindings(const KeyBindings& bindings);
    // The game key a Qt key sends under the bindings.
    int gameKeyOf(int qtKey) const;
    // Whether a Qt key works REWIND under the bindings.
    bool isRewindKey(int qtKey) const;
    // REWIND taken up or let go (its key, a pad): whether it took the event.
    bool rewindControl(bool down);

    // The gamepads, read at the start of every tick, and while the game's
    // timer is stopped (PAUSE) every tick's time, so that BACK can end PAUSE.
    Gamepads& gamepads() { return *pads_; }
    void readGamepads();

    // Key events as the window passes them to the game, recorded; the
    // keyboard's and the pads' alike. An arrow's key-down ends the pause a
    // room waits in after SHOW SOLUTION.
    void keyDown(int virtualKey);
    void keyUp(int virtualKey);

    // Recording: from now on every key event passed to the game and every
    // tick go to `recorder`, until the program ends or a command other than
    // PAUSE, WAIT or SOUND changes the game.
    void startRecording(std::unique_ptr<Recorder> recorder);
    void stopRecording();
    bool isRecording() const;

    Game& game() { return *game_; }
    QTimer& tickTimer() { return tickTimer_; }
    const QString& programDir() const { return programDir_; }
    void setWaitDialog(WaitDialog* dialog) { waitDialog_ = dialog; }
    WaitDialog* waitDialog() const { return waitDialog_; }

    // The main menu's items in menu order, separators included.
    QList<QAction*> menuActions() const;
    // The item whose shortcut is `key`, enabled or not; null when none is.
    QAction* menuItemFor(const QKeySequence& key) const;

    QMenu *fileMenu, *optionMenu;
    QAction *resetAction, *editModeAction, *playEditAction, *pauseAction, *quitSeparator,
        *quitAction;
    QAction *waitAction, *startRoomAction, *roomSetsAction, *controlsAction, *recordsAction,
        *soundSeparator, *soundAction, *showSolutionAction, *hintAction;

    // The records (widgets/records_store.h): every clear in play is proven
    // and kept there, a clean one as the room's best when it is quicker, and
    // every game that ends among its set's ten best asks for a name.
    RecordsStore& records() { return *records_; }
    // What the records have to tell the player: what reading the file found,
    // a clear that could not be saved. RECORDS... shows it.
    const QStringList& recordsNotices() const { return recordsNotices_; }
    // WATCH BEST: `record`'s clear played from its room's start, drawn and
    // heard as SHOW SOLUTION plays a demo; afterwards the game is as it was.
    void watchRecord(const RoomRecord& record);

    // REWIND, HINT and the room-lost warning.
    PlayAssist& assist() { return *assist_; }
    // Whether REWIND or HINT has been used in the room since it started: a
    // clear of it is an assisted one.
    bool roomAssisted() const;
    // The shipped set in play (session/room_sets.h), by its id: "original"
    // for the built-in rooms, a graded set's id while its rooms are played
    // (from ROOM SETS or PLAY EDIT of its file), empty for any other rooms.
    // The room is game().RoomIndex + 1.
    const std::string& playedSetId() const { return playedSet_; }

    // How long the demo's clear screen stays before the room starts again.
    static constexpr int DemoClearMs = 2000;
    bool demoRunning() const { return demo_.running(); }

  public slots:
    void onReset();
    void onEditMode();
    void onPlayEdit();
    void onPause();
    void onQuit();
    void onWait();
    void onStartRoom();
    void onRoomSets();
    void onControls();
    void onSound();
    void onShowSolution();
    void onRecords();
    void onHint();

    // TEST PLAY from the editor: plays the 192 bytes at `room` as room `index`.
    void startTestPlay(const std::uint8_t* room, int index);
    // SOLVE's answer: `script` played in test play of the room as a demo,
    // and then back to the editor.
    void startSolutionDemo(const std::uint8_t* room, int index, const std::string& script);
    // The editor was left with QUIT: menu items back on, title shown.
    void editorClosed();
    // Ends the message loop at once: the program ends.
    void endProgram();

  signals:
    // EDIT MODE: this window is hidden and the editor takes over.
    void editModeRequested();
    // A test play ended with QUIT or the close box: this window is hidden.
    void testPlayEnded();
    // QUIT while the editor is open: the editor settles its unsaved changes
    // and then ends the program with endProgram(), or calls the QUIT off.
    void quitWhileEditing();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // GameHost
    void timerEnabledChanged(bool enabled) override;
    void showPlayfield() override;
    void showStatusBar() override;
    void playSound(int id) override;
    void setCaption(const char* text) override;
    void roomStarted() override;

    // Reads the records file and tells the player what it found, if anything.
    void loadRecords();
    // What the tick just run means for the records: a clear kept, a game
    // that enters its set's table (its name asked, then kept).
    void keepForRecords(const ClearRecorder::Outcome& outcome);
    void askNameFor(ScoreEntry game);

    // SHOW SOLUTION: possible during play of a room of a shipped set.
    bool solutionAvailable() const;
    void updateSolutionItem();
    // Ends the demo; with `restore`, the room starts again as it began before the demo.
    void endDemo(bool restore);
    void restoreBeforeDemo();
    void start();
    void createMenu();
    void returnToEditor();
    void enableCommands();
    void updateHintItem();

    QString programDir_; // the executable's directory, with a trailing separator
    std::unique_ptr<Game> game_;
    QTimer tickTimer_;
    SurfaceStage* stage_ = nullptr;
    ViewMenu* viewMenu_ = nullptr;
    RoomProgress progress_;
    std::string playedSet_; // playedSetId(), noted as each room starts
    SurfaceView* playfieldView_ = nullptr;
    SurfaceView* statusBarView_ = nullptr;
    SoundPlayer* sounds_ = nullptr;
    WaitDialog* waitDialog_ = nullptr;
    bool editorOpen_ = false;  // from EDIT MODE until the editor is left
    bool editorShown_ = false; // the editor is open and no test play runs
    std::unique_ptr<Recorder> recorder_;
    EngineState roomStart_{};  // the game as its room last started
    EngineState beforeDemo_{}; // the same, kept while a demo plays
    SolutionDemo demo_;
    bool demoToTitle_ = false; // WATCH BEST from outside play: the title afterwards
    std::unique_ptr<RecordsStore> records_;
    ClearRecorder clearRecorder_;
    QStringList recordsNotices_;
    bool demoInTestPlay_ = false; // the demo is SOLVE's: it ends back in the editor
    bool pauseAfterTick_ = false; // a demo has ended: its room pauses after its first tick
    bool arrowPlaysOn_ = false;   // paused after a demo: an arrow key ends the pause
    QTimer demoClearTimer_;       // the demo's clear screen, then the room again
    PlayAssist* assist_ = nullptr;
    bool inTick_ = false;     // the game's tick runs
    KeyStateRecord arrows_{}; // the arrow keys the player holds
    KeyBindings bindings_;
    HelpWindow* help_ = nullptr; // its KEYS page names the keys chosen
    std::unique_ptr<Gamepads> pads_;
    std::uint32_t padHeld_ = 0; // the controls the game was told the pads hold
    QTimer padTimer_;           // reads the pads while the game's timer is stopped
};

// Maps a Qt key to the Windows virtual-key code the engine's key handlers take.
int virtualKeyOf(int qtKey);
