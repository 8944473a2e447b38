// SHOW SOLUTION's demo: a solution's keys fed to the game tick by tick, as
// zommel-replay feeds a script, so that the window shows exactly what the
// solution does.
#pragma once

#include "game/engine.h"
#include "session/play.h"
#include "session/script.h"

class SolutionDemo {
  public:
    // Starts feeding `script` from its first tick.
    void start(Script script);
    void stop();
    bool running() const { return running_; }

    // Sends the game the key events of the next tick. False, sending nothing,
    // once every tick of the solution has been fed.
    bool feed(Game& game);
    // Lets go of every key the solution still holds.
    void release(Game& game);

  private:
    ScriptKeys keys_;
    bool running_ = false;
};
