// Starting a game as asked and sending it keys: the one way zommel-replay,
// the solver, SHOW SOLUTION's demo and the browser page all do both.
#pragma once

#include "game/engine.h"
#include "session/script.h"

#include <cstdint>
#include <string>
#include <vector>

// What a game starts as after the title, as zommel-replay's options and the
// page's links give it: room `room` of the built-in set; with a set, the set
// as PLAY EDIT plays it, from its room 1 or from `room`; room `test` of the
// set as test play. Rooms count from 1; 0 is "not given". Nothing given:
// the title stays.
struct GameStart {
    bool hasSet = false;
    int room = 0;
    int test = 0;
};

// What each host says when a start cannot be used.
struct StartWords {
    const char* roomOutOfRange; // a room or test room outside 1 to 10
    const char* roomAndTest;    // both given
    const char* testWithoutSet; // a test room, but no set
};

// Whether `start` can be used; if not, false with the host's words for the
// first problem found, in the order of StartWords.
bool checkStart(const GameStart& start, const StartWords& words, std::string& error);

// Starts what a checked `start` asks for on a game that has shown its title.
// `rooms` is the set (empty rooms where none was given); test play goes on
// reading its room there, so it must outlive the play.
void startAsAsked(Game& game, const GameStart& start, const RoomSet& rooms);

// Sends `events` to the game in order, as a window passes key presses on.
void sendKeys(Game& game, const std::vector<KeyEvent>& events);

// A script's keys, tick by tick, as zommel-replay feeds them to a game: the
// events before each of its ticks in turn, and at the end the key-ups of
// whatever it still holds.
class ScriptKeys {
  public:
    ScriptKeys() = default;
    explicit ScriptKeys(Script script);

    std::int64_t ticks() const { return script_.ticks; }
    std::int64_t ticksDone() const { return next_ - 1; }
    bool done() const { return next_ > script_.ticks; }

    // The events before the next tick; the tick then counts as done.
    std::vector<KeyEvent> nextTick();
    // The key-ups of every key the script holds now; then it holds none.
    std::vector<KeyEvent> release();

  private:
    Script script_;
    std::int64_t next_ = 1;
    std::uint8_t held_ = 0;
};
