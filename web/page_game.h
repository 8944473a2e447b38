// The game as the browser page hosts it: one engine, started as the page's
// link says, played by the player's keys or by a recording, and recorded as
// it goes so that it can be shared as a link.
//
// This is plain C++: the page's JavaScript reaches it through web/exports.cpp
// and answers the engine's requests through PageHost. Nothing here reads a
// clock; the page's timer calls timerTick().
#pragma once

#include "game/engine.h"
#include "session/clear_recorder.h"
#include "session/play.h"
#include "session/records.h"
#include "session/rewind.h"
#include "session/script.h"
#include "solver/lost_watch.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What the page does for the game.
class PageHost {
  public:
    virtual ~PageHost() = default;
    virtual void timerEnabledChanged(bool /*enabled*/) {}
    virtual void playSound(int /*id*/) {}
    virtual void setCaption(const char* /*text*/) {}
};

// How a game was started: what a link needs to start it again the same way.
// `set` holds the bytes as they were given (a short set stays short), `room`
// and `test` are 1 to 10, or 0 when not given; `hiScore` is the high score
// the page had, in hundreds, as the title shows it.
struct PageStart {
    bool hasSet = false;
    std::vector<std::uint8_t> set;
    int room = 0;
    int test = 0;
    std::int32_t hiScore = StartingHiScore;

    GameStart gameStart() const { return {hasSet, room, test}; }
};

// What the screen on show waits for before the game goes on.
enum class PageWait {
    Nothing, // play runs, or a pause between screens
    Space,   // the title: SPACE starts a game
    AnyKey,  // a room cleared, a lost life, game over: any key goes on
    Reset,   // the ending: only RESET leaves it
};

// The pixels of `surface` as RGBA bytes, four a pixel, row after row, into `out`.
void surfaceToRgba(const Surface& surface, std::uint8_t* out);

class PageGame : private GameHost {
  public:
    explicit PageGame(PageHost& host);
    ~PageGame() override;
    PageGame(const PageGame&) = delete;
    PageGame& operator=(const PageGame&) = delete;

    // Starts the program (the title screen) with `sheet`, the 512 x 384 sprite
    // sheet, then the game the link asks for, as zommel-replay starts it:
    // `room` of the built-in set; with a set, the set as PLAY EDIT plays it
    // from room 1 or from `room`; `test` of the set as test play. A link that
    // cannot be used starts nothing beyond the title and returns false with
    // one message; a sheet of another size starts nothing at all. The
    // recording starts here. The title shows `hiScore` as the high score.
    bool start(const PageStart& start, const Surface& sheet, std::string& why);

    // A recording to play back from the start, one script tick per firing of
    // the timer. False with a message (naming the line) for a script that
    // cannot be read; nothing changes then.
    bool loadReplay(std::string_view script, std::string& why);
    bool replaying() const { return replaying_; }
    std::int64_t replayTicks() const { return replay_.ticks(); }
    std::int64_t replayTicksDone() const { return replay_.ticksDone(); }
    // Plays up to `count` ticks of the recording at once, without sound, as
    // zommel-replay plays them. Returns whether ticks remain.
    bool replayAhead(std::int64_t count);
    // Ends the playback: the keys the recording holds are let go, and the
    // player's keys reach the game again.
    void endReplay();

    // The player's keys, as the desktop window passes them on; ignored while
    // a recording plays.
    void keyDown(int virtualKey);
    void keyUp(int virtualKey);
    // One firing of the game's timer: the recording's next tick while one
    // plays, else the game's own tick.
    void timerTick();
    bool timerEnabled() const { return game_->timerEnabled(); }
    void setTimerEnabled(bool enabled) {
        pauseAfterTick_ = false;
        game_->setTimerEnabled(enabled);
    }

    // RESET, PLAY EDIT and START ROOM each start the game afresh, as a new
    // page starts it, keeping what the player keeps while the page is open:
    // the high score, SOUND and the set PLAY EDIT read last. So each begins
    // a new recording, which a link replays to the same frames.
    //
    // RESET: the title screen.
    void reset();
    // PLAY EDIT with the bytes of a room-set file: refused with the desktop's
    // message (the file's name, a line break, the reason), changing nothing;
    // otherwise the set plays from its first room.
    bool playEdit(const std::uint8_t* bytes, std::size_t size, const std::string& name,
                  std::string& message);
    // START ROOM: a new game of the built-in rooms from `room`, 1 to 10;
    // false for another number, changing nothing.
    bool startRoom(int room);
    // The highest room of the built-in set this page has seen started in
    // play, 1 to 10: what START ROOM offers, with what earlier visits kept.
    int highestRoomReached() const { return highestRoom_; }
    // What the screen on show waits for.
    PageWait waitsFor() const;
    // SHOW SOLUTION, as on the desktop: during play of a room that comes with
    // the game (the built-in rooms or a shipped set, session/room_sets.h), its
    // solution plays from the room's start as a demo while the player's keys
    // wait, and the recording stops. Once it has cleared the room, its clear
    // screen stays until the page ends the demo; endDemo() then starts the
    // room again as it began before the demo, and stops the timer after the
    // room's first tick (which draws her, the apples and the enemies), so
    // that it waits for the player.
    bool solutionAvailable() const;
    bool showSolution(); // false, changing nothing, when there is no solution to show
    bool demoRunning() const { return demo_ != Demo::Off; }
    bool demoCleared() const { return demo_ == Demo::Cleared; }
    void endDemo();
    // RECORDS, as on the desktop (session/records.h): every clear the player
    // makes (not a recording played back, not a demo) is proven and kept, a
    // clean one as the room's best when it is quicker; a game that ends
    // among its set's ten best is entered under the player's name. The page
    // keeps the records in its storage as the desktop's file holds them.
    //
    // Reads records kept before, proving each: what to tell the player, one
    // line each (nothing when every record is proven). A file that cannot be
    // read at all leaves the records empty.
    std::string loadRecords(std::string_view text);
    // IMPORT RECORDS: merged, each record proven; what to tell the player.
    std::string importRecords(std::string_view text, int& taken);
    // The records as the file holds them (EXPORT RECORDS, the page's storage).
    std::string recordsText() const;
    const Records& records() const { return records_; }
    // Whether the records changed since last asked (the page then stores them).
    bool takeRecordsChanged();
    void setPlayerName(std::string name) { playerName_ = std::move(name); }
    // WATCH BEST: the best clear of the room with key `room` played as
    // SHOW SOLUTION's demo; afterwards the room in play starts again as it
    // began, or the title comes back. False when there is none.
    bool watchBest(const std::string& room);
    // Whether the demo playing goes back to the title (WATCH BEST from there).
    bool demoEndsAtTitle() const { return demoToTitle_; }
    // How many demos have reached their clear on this page.
    int demosCleared() const { return demosCleared_; }

    // SOUND.
    void toggleSound() { game_->SoundOn = game_->SoundOn ? 0 : 1; }
    bool soundOn() const { return game_->SoundOn != 0; }

    // The room set last opened, by PLAY EDIT or by the link; null when none was.
    const RoomSet* openedSet() const { return hasOpenedSet_ ? &openedSet_ : nullptr; }

    // REWIND. The page passes Backspace's press and release here (never to
    // keyDown). While it is held and the room can go back, each firing of
    // the timer goes RewindStepsPerTick ticks back, each the frame the game
    // showed then; once it is released play goes on from the tick shown,
    // with the arrows the player holds. Off while a recording plays back;
    // the page's own recording stops at the first step back.
    static constexpr int RewindStepsPerTick = 2;
    void setRewindHeld(bool held);
    bool rewindHeld() const { return rewindHeld_; }
    // Whether Backspace is REWIND's now: a room in play or its GAME OVER,
    // with a tick to go back to.
    bool rewindAvailable() const;
    bool rewinding() const { return rewind_.rewinding(); }

    // The room-lost warning: what is lost and where, as one sentence, after
    // the tick that lost the room; empty while it can be cleared. The page
    // adds its own way out (Backspace, RESET).
    const std::string& lostMessage() const { return watch_.message(); }

    // HINT, searched in a worker: whether it can be asked now (a room in
    // play, she alive, not rewinding), and the position for the worker's
    // zv_hint (solver/hint.h's positionBytes). Asking marks the room assisted.
    bool hintAvailable() const;
    std::vector<std::uint8_t> hintPosition();

    // Whether REWIND or HINT has been used since the room started: a clear
    // of it is assisted. It stays so after the clear until the next room starts.
    bool assisted() const { return rewind_.used() || hintUsed_; }

    // The recording: whether one runs, how its game started and its script so
    // far. RESET, PLAY EDIT and START ROOM start a new one.
    bool recording() const { return recording_; }
    const PageStart& recordingStart() const { return recordingStart_; }
    std::string recordingScript() const;

    // The frame as RGBA bytes, 512 x 416: the playfield above the status bar.
    // Brought up to date with the game when asked; changed() says whether it
    // may differ from the last one asked for.
    const std::uint8_t* frameRgba();
    bool changed() const { return changed_; }
    std::uint64_t frameHash() const;

    Game& game() { return *game_; }
    const Game& game() const { return *game_; }

  private:
    // GameHost
    void timerEnabledChanged(bool enabled) override { host_.timerEnabledChanged(enabled); }
    void showPlayfield() override { changed_ = true; }
    void showStatusBar() override { changed_ = true; }
    void playSound(int id) override;
    void setCaption(const char* text) override { host_.setCaption(text); }
    void roomStarted() override;
    // Whether what happens now is the player's own play, for the records.
    bool playersOwn() const { return !replaying_ && demo_ == Demo::Off; }
    void keepForRecords(const ClearRecorder::Outcome& outcome);

    // Key events to the game, and to the recording while one runs.
    void sendKeys(const std::vector<KeyEvent>& events);
    void runTick();
    void replayTick();
    void demoTick();
    void dropDemo(); // the demo is over and something else starts
    void startRecording(PageStart start);
    // The game as a new page starts it, on its title, but for the high score,
    // SOUND and the set PLAY EDIT read last; what it played is forgotten.
    void beginAfresh();

    PageHost& host_;
    std::unique_ptr<Game> game_;
    Surface sheet_{0, 0}; // the sprite sheet the page started with
    RoomSet rooms_{};     // the link's set; test play reads its room from here
    RoomSet openedSet_{};
    bool hasOpenedSet_ = false;

    ScriptKeys replay_;
    bool replaying_ = false;
    bool silent_ = false; // sounds are not played (a fast replay)

    enum class Demo { Off, Playing, Cleared };
    Demo demo_ = Demo::Off;
    ScriptKeys demoKeys_;
    EngineState roomStart_{};     // the game as its room last started
    EngineState beforeDemo_{};    // the same, kept while a demo plays
    bool pauseAfterTick_ = false; // a demo has ended: its room stops after its first tick
    bool demoToTitle_ = false;    // WATCH BEST from outside play: the title afterwards
    int demosCleared_ = 0;

    Records records_;
    ClearRecorder clearRecorder_;
    bool recordsChanged_ = false;
    std::string playerName_;

    bool recording_ = false;
    PageStart recordingStart_;
    ScriptWriter writer_;
    std::string recorded_;

    int highestRoom_ = 1;

    std::vector<std::uint8_t> rgba_;
    bool changed_ = true;

    Rewind rewind_;
    LostWatch watch_;
    bool rewindHeld_ = false;
    KeyStateRecord arrows_{}; // the arrows the player holds
    bool hintUsed_ = false;
    // A command has started something new outside a tick.
    void restarted();
};
