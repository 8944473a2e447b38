// What every host keeps of a game for the records: each room's start, the
// keys from there and the tick of its clear, and each game's end with its
// score. The desktop, the page and zommel-replay all watch a game through
// this one class, so a clear is kept the same way everywhere.
//
// The host calls roomStarted from GameHost::roomStarted, keyEvent for each
// key event it passes to the game, and beforeTick and afterTick around each
// tick it runs. A room started within a tick (the next room, a life lost)
// has its first tick after that one; one the host starts, at the next.
// Test play is the editor's trial of a room: nothing of it is kept.
#pragma once

#include "session/records.h"

#include <optional>

class ClearRecorder {
  public:
    struct Outcome {
        std::optional<RoomRecord> clear;    // a room cleared in this tick (without its date)
        std::optional<ScoreEntry> gameOver; // a game ended (without its date and name)
    };

    void roomStarted(const EngineState& game);
    void keyEvent(const KeyEvent& event);
    // REWIND has taken the room back: the keys seen since its start no
    // longer lead to where it stands, so no clear of it is kept until it
    // starts again.
    void roomRewound() { recording_ = false; }
    void beforeTick() { inTick_ = true; }
    // After a tick of `game`. `assisted`: whether the room's clear used an assist.
    Outcome afterTick(const EngineState& game, bool assisted);
    // The keys of the room in play so far (WATCH BEST's tests, a host's own use).
    std::int64_t ticksInRoom() const { return ticks_; }

  private:
    bool inTick_ = false;
    bool startedInTick_ = false;
    bool recording_ = false; // a room of a set is in play from a start seen here
    RoomStart start_;
    ScriptWriter keys_;
    std::string script_;
    std::int64_t ticks_ = 0;
    std::int32_t bombs_ = 0;

    // The game: its set, the rooms it has cleared, and whether it is over.
    bool inGame_ = false;
    std::string set_;
    std::int32_t roomsCleared_ = 0;
    std::int32_t lastRoom_ = -1; // the room of the last start or clear
    std::int32_t lastLives_ = 0; // the lives then
    std::int32_t lastScore_ = 0; // the score at the last start
    bool lastWasClear_ = false;
    std::int8_t lastState_ = StateTitle;
};
