// REWIND, HINT and the room-lost warning in the desktop game, between the
// main window's timer and keys and the game.
//
// REWIND: while Backspace is held in a room in play (or on its GAME OVER),
// each tick of the timer goes two ticks back instead of one forward, each
// showing exactly the frame the game showed then; releasing it plays on
// from there. HINT: the search runs on threads of its own from the game as
// it stands, the game waiting (at most about a second), and its answer is a
// ghost walking the next three seconds of the way, again and again until
// she has followed it, strays far from it or the room changes. The warning:
// after each tick that changes the room the position checks run, and a room
// they prove lost is named in a red bar.
//
// None of this is used during SHOW SOLUTION, on the title or between rooms.
#pragma once

#include "session/rewind.h"
#include "solver/hint.h"
#include "solver/lost_watch.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <thread>

class AssistOverlay;
class SurfaceView;

class PlayAssist : public QObject {
    Q_OBJECT
  public:
    static constexpr int RewindStepsPerTick = 2;
    static constexpr double HintSeconds = 0.9;
    // The ghost walks this many ticks, then waits this many and walks again.
    static constexpr int GhostTicks = 60;
    static constexpr int GhostRest = 15;

    PlayAssist(Game& game, SurfaceView* playfield, QObject* parent = nullptr);
    ~PlayAssist() override;

    // The main window's tick, in its place: steps back while Backspace is
    // held and REWIND can go back (true: the game's own tick is not run);
    // otherwise false, and the window runs the tick between beforeTick()
    // and afterTick().
    bool rewindInsteadOfTick();
    void beforeTick();
    void afterTick();
    // A command of the window started a room (or the title) outside a tick.
    void restarted();
    // SHOW SOLUTION plays: nothing is kept, shown or looked for.
    void stop();

    // Backspace pressed or released; `arrows` the arrow keys held when it is
    // released, so that play goes on with them.
    void setRewindHeld(bool held, const KeyStateRecord& arrows);
    bool rewindHeld() const { return rewindHeld_; }
    bool rewinding() const { return rewind_.rewinding(); }
    // Whether Backspace is REWIND's key now rather than a key of the game.
    bool rewindAvailable() const;

    // HINT: whether it can be asked now, and asking.
    bool hintAvailable() const;
    void requestHint();
    bool hintRunning() const { return searching_ != nullptr; }
    // Gives up a search still running; the game's timer is as it was
    // before it.
    void cancelHint() { stopSearch(); }
    // The time the search is given (HintSeconds unless a test sets another).
    void setHintSeconds(double seconds) { hintSeconds_ = seconds; }
    // The key the room-lost warning names for REWIND ("BACKSPACE").
    void setRewindKeyLabel(const QString& label);
    const Hint& lastHint() const { return hint_; }

    // Whether REWIND or HINT has been used since the room started (a clear
    // that used either is assisted).
    bool assisted() const { return rewind_.used() || hintUsed_; }

    const Rewind& rewind() const { return rewind_; }
    const LostWatch& lostWatch() const { return watch_; }
    AssistOverlay* overlay() const { return overlay_; }

  signals:
    // The hint's search has answered (lastHint() holds the answer).
    void hintAnswered();

  private:
    struct Search;
    void hintFound(int number);
    void dropHint();
    void moveGhost();
    void showWarning();
    void stopSearch();

    Game& game_;
    AssistOverlay* overlay_;
    Rewind rewind_;
    LostWatch watch_;
    bool rewindHeld_ = false;
    KeyStateRecord arrows_{};
    bool hintUsed_ = false;
    bool stopped_ = false;
    Hint hint_;
    int ghostTick_ = -1; // the ghost's step now; -1 when no ghost walks
    std::unique_ptr<Search> searching_;
    int searches_ = 0;
    bool timerWasOn_ = false;
    double hintSeconds_ = HintSeconds;
    QString rewindKey_ = QStringLiteral("BACKSPACE");
    std::int8_t stateBefore_ = 0;
};
