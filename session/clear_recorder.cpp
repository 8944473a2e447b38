#include "session/clear_recorder.h"

void ClearRecorder::roomStarted(const EngineState& game) {
    startedInTick_ = inTick_;
    recording_ = false;
    if (game.PlayMode == ModeTestPlay) {
        inGame_ = false;
        return;
    }
    // The next room after a clear (one life more), the same room after a
    // life lost (one life less) or started again as it began (after a demo)
    // goes on with the game; any other start is a new game.
    const std::string set = setKeyOf(game);
    const bool sameRoom = game.RoomIndex == lastRoom_ && game.Score == lastScore_;
    const bool goesOn =
        inGame_ && set == set_ &&
        (lastWasClear_ ? game.RoomIndex == lastRoom_ + 1 && game.Lives == lastLives_ + 1
                       : sameRoom && (game.Lives == lastLives_ - 1 || game.Lives == lastLives_));
    if (!goesOn) {
        inGame_ = true;
        set_ = set;
        roomsCleared_ = 0;
    }
    lastRoom_ = game.RoomIndex;
    lastLives_ = game.Lives;
    lastScore_ = game.Score;
    lastWasClear_ = false;
    lastState_ = game.GameState;

    recording_ = true;
    start_ = roomStartOf(game);
    keys_ = ScriptWriter{};
    script_.clear();
    ticks_ = 0;
    bombs_ = 0;
}

void ClearRecorder::keyEvent(const KeyEvent& event) {
    if (recording_) keys_.keyEvent(event);
}

ClearRecorder::Outcome ClearRecorder::afterTick(const EngineState& game, bool assisted) {
    Outcome out;
    inTick_ = false;
    if (startedInTick_) {
        // The room started within this tick: its first tick is the next.
        startedInTick_ = false;
        return out;
    }
    if (recording_) {
        script_ += keys_.tick();
        ++ticks_;
        bombs_ += bombsDroppedThisTick(game);
        if (ticks_ > MaxRecordTicks) recording_ = false;
    }
    if (recording_ && lastState_ == StatePlay && game.GameState == StateClearPause) {
        RoomRecord record;
        record.set = set_;
        record.ticks = ticks_;
        record.bombs = bombs_;
        record.assisted = assisted;
        record.start = start_;
        record.keys = script_ + keys_.finish();
        out.clear = std::move(record);
        recording_ = false;
        ++roomsCleared_;
        lastWasClear_ = true;
        lastLives_ = game.Lives;
    }
    if (inGame_ && game.GameState != lastState_) {
        // Game over, the ending after the built-in rooms, or the title after
        // the last room of a set.
        const bool over = game.GameState == StateGameOver || game.GameState == StateEnding ||
                          (game.GameState == StateTitle && lastState_ == StateClearWait);
        if (over) {
            out.gameOver = ScoreEntry{set_, std::int64_t{game.Score} * 100, roomsCleared_, {}, {}};
            inGame_ = false;
            recording_ = false;
        }
    }
    lastState_ = game.GameState;
    return out;
}
