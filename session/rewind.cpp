#include "session/rewind.h"

#include <algorithm>

namespace {

// The host of a tick played again: nothing is shown or heard until the
// step is done, and no room start is announced.
class QuietHost : public GameHost {};

} // namespace

Rewind::Rewind(HistoryShape shape) : history_(shape) {}

void Rewind::beforeTick(const Game& game) {
    stateBefore_ = game.GameState;
    wasDying_ = game.DyingCounter != 0;
    inPlay_ = history_.active() && game.GameState == StatePlay;
    if (inPlay_) history_.noteTick(game.state());
}

void Rewind::afterTick(const Game& game) {
    const int now = game.GameState;
    if (!inPlay_) {
        // A room starts from the title or after a clear; GAME OVER ends the history.
        if (now == StatePlay && stateBefore_ != StatePlay)
            restarted(game);
        else if (now != StatePlay && now != StateGameOver)
            clear();
        return;
    }
    inPlay_ = false;
    if (now == StatePlay) {
        if (wasDying_ && game.DyingCounter == 0) lifeStarts_.push_back(history_.ticks());
    } else if (now != StateGameOver) {
        clear(); // cleared, or gone
    }
}

void Rewind::restarted(const Game& game) {
    clear();
    used_ = false;
    if (game.GameState == StatePlay) history_.begin(game.state());
}

void Rewind::clear() {
    history_.clear();
    lifeStarts_.clear();
    rewinding_ = false;
    inPlay_ = false;
    position_ = 0;
}

std::int64_t Rewind::earliest() const {
    // The first frame of a history that has forgotten its beginning is the
    // one its oldest key frame's next tick drew.
    const std::int64_t first = history_.firstTick();
    return first == 0 ? 0 : first + 1;
}

bool Rewind::available(const Game& game) const {
    if (!history_.active()) return false;
    if (game.GameState != StatePlay && game.GameState != StateGameOver) return false;
    return (rewinding_ ? position_ : history_.ticks()) > earliest();
}

bool Rewind::stepBack(Game& game) {
    if (!history_.active()) return false;
    if (!rewinding_) {
        if (history_.ticks() <= earliest()) return false;
        rewinding_ = true;
        used_ = true;
        position_ = history_.ticks();
    }
    if (position_ <= earliest()) return false;
    --position_;

    GameHost* host = game.host();
    QuietHost quiet;
    game.setHost(&quiet);
    const bool timerOn = game.TimerOn;
    EngineState kept;
    if (position_ == 0) {
        history_.stateAfter(0, kept);
        game.restorePlay(kept);
    } else {
        // The tick before, and then this tick played once more onto the playfield.
        history_.stateAfter(position_ - 1, kept);
        game.restorePlay(kept);
        game.KeyState = history_.keysOf(position_);
        game.tick();
    }
    game.TimerOn = timerOn;
    game.setHost(host);
    host->showPlayfield();
    host->showStatusBar();
    return true;
}

void Rewind::resume(Game& game, const KeyStateRecord& held) {
    if (!rewinding_) return;
    rewinding_ = false;
    history_.cutAfter(position_);
    lifeStarts_.erase(std::upper_bound(lifeStarts_.begin(), lifeStarts_.end(), position_),
                      lifeStarts_.end());
    KeyStateRecord keys{};
    keys.up = held.up;
    keys.right = held.right;
    keys.down = held.down;
    keys.left = held.left;
    game.KeyState = keys;
}

std::int64_t Rewind::lifeStart() const {
    return lifeStarts_.empty() ? 0 : lifeStarts_.back();
}
