// The room-lost warning a host shows over its window: after each tick in
// which the room changes (a brick breaks or regrows, an apple falls or is
// taken, an enemy is shut in or let out, she moves to another cell), the
// position checks run from the live state. They are sound, so a warning is
// never given for a room that can still be cleared.
#pragma once

#include "game/engine.h"
#include "solver/room_checks.h"

#include <string>

class LostWatch {
  public:
    // Looks at the game after a tick (or a step of REWIND). True when what
    // the watch says has changed: lost() and message() are new.
    bool look(const Game& game);
    // Nothing is watched any more (no room in play): no warning.
    void clear();

    bool lost() const { return lost_; }
    // What is lost and where, as one sentence; empty when not lost. The host
    // adds its own way out (its REWIND key, its RESET).
    const std::string& message() const { return message_; }
    // How many times the checks have run, for the benchmark.
    long checksRun() const { return checksRun_; }

  private:
    // What the checks read, apart from what stays the same for a room.
    struct Seen {
        std::int8_t map[RoomRows + 1][RoomColumns];
        std::int32_t itemCell[ItemSlots];
        std::uint8_t itemKind[ItemSlots];
        std::int8_t enemyState[EnemySlots];
        std::int32_t herCell, applesLeft, bombs, fragments;
        std::int8_t gameState, dying;
        bool operator==(const Seen&) const = default;
    };
    static Seen seenIn(const Game& game);

    Seen last_{};
    bool watching_ = false;
    bool lost_ = false;
    std::string message_;
    long checksRun_ = 0;
};
