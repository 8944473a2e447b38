/*
 * Keeps the room-lost warning current by running the position checks only when the parts of the
 * game they read have changed. seenIn reduces a game to a snapshot that can be compared. look
 * compares it with the last snapshot and reruns checkPosition when they differ. clear forgets the
 * warning and makes the next look run the checks again.
 */
#include "solver/lost_watch.h"

#include "solver/position_checks.h"

#include <cstring>

LostWatch::Seen LostWatch::seenIn(const Game& game) {
    Seen seen{};
    std::memcpy(seen.map, game.PlayMap, sizeof seen.map);
    for (int i = 0; i < ItemSlots; ++i) {
        seen.itemKind[i] = game.ItemTable.kind[i];
        // An empty slot's cell is 0, so stale coordinates left in that slot never count as a
        // change.
        seen.itemCell[i] = game.ItemTable.kind[i] ? cellOf(game.ItemTable.y[i]) * RoomColumns +
                                                        cellOf(game.ItemTable.x[i])
                                                  : 0;
    }
    for (int i = 0; i < EnemySlots; ++i) seen.enemyState[i] = game.EnemyTable.state[i];
    // Her cell, counted in half cells: the checks look where she falls to next.
    seen.herCell = (game.Player.y / Step) * RoomColumns * 2 + game.Player.x / Step;
    seen.applesLeft = game.ApplesLeft;
    // Bombs and fragments are counted, not placed, so their movement alone does not rerun the
    // checks.
    for (int i = 0; i < BombSlots; ++i) seen.bombs += game.BombTable.timer[i] != 0;
    for (int i = 0; i < FragmentSlots; ++i) seen.fragments += game.FragmentTable.active[i] != 0;
    seen.gameState = game.GameState;
    seen.dying = game.DyingCounter != 0;
    return seen;
}

bool LostWatch::look(const Game& game) {
    if (game.GameState != StatePlay || game.DyingCounter != 0) {
        // Between lives and rooms the last word stands until play goes on.
        watching_ = false;
        return false;
    }
    const Seen now = seenIn(game);
    // An unchanged snapshot skips the checks. After clear or a pause between lives or rooms,
    // watching_ is false, so the next look runs them.
    if (watching_ && now == last_) return false;
    watching_ = true;
    last_ = now;
    ++checksRun_;
    const std::vector<RoomProblem> problems = checkPosition(game);
    const bool wasLost = lost_;
    const std::string before = message_;
    lost_ = !problems.empty();
    message_ = lost_ ? "This room can no longer be cleared: " + problems.front().text + "."
                     : std::string();
    // A change of message counts as well, so going from one lost reason to another is reported.
    return lost_ != wasLost || message_ != before;
}

void LostWatch::clear() {
    watching_ = false;
    lost_ = false;
    message_.clear();
}
