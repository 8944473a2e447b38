// REWIND: a room played backwards, frame by frame, and play going on from
// any tick of it as if what came after had never happened.
//
// A host passes every tick it runs through beforeTick() and afterTick(),
// and says when one of its commands (a new game, PLAY EDIT, test play,
// RESET, a demo) has changed the game outside a tick. The history of a room
// starts when the room starts (after a clear, from the title or by a
// command) and runs through the lives lost in it, so that a lost life can be
// taken back; it ends when the room is cleared or left. On the GAME OVER
// screen the room can still be rewound, back into the life just lost.
//
// Each step back shows exactly the frame the game showed at that tick: the
// state before it is replayed from the history, its pictures drawn again
// from the state (Game::restorePlay), and the tick itself played once more,
// in silence, onto the playfield.
#pragma once

#include "game/engine.h"
#include "session/room_history.h"

#include <cstdint>
#include <vector>

class Rewind {
  public:
    explicit Rewind(HistoryShape shape = {});

    // Around every tick the host runs.
    void beforeTick(const Game& game);
    void afterTick(const Game& game);
    // A command of the host has started something new, or left the room.
    void restarted(const Game& game);
    // Nothing is kept: the game is where REWIND does not go (a demo).
    void clear();

    // Whether the game can go back from where it is: a room in play or its
    // GAME OVER, with a tick to go back to.
    bool available(const Game& game) const;
    // While the host rewinds: between the first step and resume().
    bool rewinding() const { return rewinding_; }

    // One tick back: the game shows that tick's frame (the room's first
    // frame at tick 0) and holds its state. False, changing nothing, when
    // there is no tick further back.
    bool stepBack(Game& game);
    // Play goes on from the tick shown, with `held` the keys the host holds
    // now (a bomb needs a new press of SHIFT). The ticks after it are gone.
    void resume(Game& game, const KeyStateRecord& held);

    // The tick shown, counted from the room's start.
    std::int64_t position() const { return position_; }
    // The tick the room is at, and the earliest it can go back to.
    std::int64_t ticks() const { return history_.ticks(); }
    std::int64_t earliest() const;
    // The tick at which the life now played began (0, or the tick a lost
    // life started the room again).
    std::int64_t lifeStart() const;

    // Whether REWIND has been used since the room started.
    bool used() const { return used_; }

    const RoomHistory& history() const { return history_; }

  private:
    RoomHistory history_;
    bool inPlay_ = false;   // the tick about to run is a tick of play
    bool wasDying_ = false; // she was dying before it
    std::int8_t stateBefore_ = 0;
    bool rewinding_ = false;
    bool used_ = false;
    std::int64_t position_ = 0;
    std::vector<std::int64_t> lifeStarts_; // ticks at which a lost life started the room again
};
