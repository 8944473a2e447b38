/*
 * Feeds a solution script to the game one tick at a time through ScriptKeys; stop() only pauses
 * the feeding, and release() lets the held keys go.
 */
#include "app/solution_demo.h"

#include <utility>

void SolutionDemo::start(Script script) {
    keys_ = ScriptKeys(std::move(script));
    running_ = true;
}

void SolutionDemo::stop() {
    running_ = false; // the keys it holds stay held until release()
}

bool SolutionDemo::feed(Game& game) {
    if (!running_ || keys_.done()) return false;
    sendKeys(game, keys_.nextTick());
    return true;
}

void SolutionDemo::release(Game& game) {
    sendKeys(game, keys_.release());
}
