#include "app/solution_demo.h"

#include <utility>

namespace {

void send(Game& game, const std::vector<KeyEvent>& events) {
    for (const KeyEvent& e : events) {
        if (e.down)
            game.keyDown(e.virtualKey);
        else
            game.keyUp(e.virtualKey);
    }
}

} // namespace

void SolutionDemo::start(Script script) {
    script_ = std::move(script);
    next_ = 1;
    held_ = 0;
    running_ = true;
}

void SolutionDemo::stop() {
    running_ = false;
    script_ = Script();
}

bool SolutionDemo::feed(Game& game) {
    if (!running_ || next_ > script_.ticks) return false;
    const std::vector<KeyEvent> events = script_.eventsBefore(held_, script_.at(next_++));
    send(game, events);
    held_ = heldAfter(held_, events);
    return true;
}

void SolutionDemo::release(Game& game) {
    send(game, keyEventsBetween({held_, 0}, {}));
    held_ = 0;
}
