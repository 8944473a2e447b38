// HINT: a way on from a position of play, exactly as it stands, to the
// room's clear with no life lost; and the first stretch of it as a ghost the
// player can follow. `zommel-solve --after FILE` asks the same question of
// the position FILE's keys reach, through the same function.
//
// The position checks (position_checks.h) come first: a position they prove
// lost is answered with their reason at once. In a shipped room, where the
// room's own solution passes through the position (her place, the apples
// left, every brick and hole as they are now), the rest of the solution is
// tried next: a player on its way, or back on it, is answered at once. Then
// the search runs from the position for the time given. A way is played out
// once more from the position and kept only if it clears the room with no
// life lost.
#pragma once

#include "game/engine.h"
#include "session/script.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct HintSettings {
    double seconds = 0.9; // the search gives up after this long
    // Also give up after playing this many ticks (0: no such limit), the
    // same on every machine.
    std::uint64_t tickBudget = 0;
    std::uint32_t seed = 1; // the first search's seed
    // Searches run side by side, each with a seed of its own; the first way
    // found is the answer. One search gives the same answer every time.
    int searches = 1;
    int ghostTicks = 60; // the stretch shown: three seconds of play
    // Where the room's shipped solution passes through the position, try
    // the rest of it before searching.
    bool followShippedSolution = true;
};

enum class HintOutcome {
    Found,     // the keys to the clear, and the ghost
    Lost,      // the position checks prove no way on: `reason`
    NotFound,  // nothing found in the time given
    NotInPlay, // no room in play, or she is losing a life: `reason`
    Cancelled,
};

// Where she is after one tick of the way, and whether she dropped a bomb in it.
struct GhostStep {
    std::int16_t x = 0, y = 0; // top-left of her sprite, as Player.x and Player.y
    std::uint8_t frame = 0;    // her SpriteFrame
    bool bomb = false;
};

struct Hint {
    HintOutcome outcome = HintOutcome::NotFound;
    std::string reason;
    std::vector<ScriptTick> ticks; // Found: the keys of every tick, the last one clears
    std::vector<GhostStep> ghost;  // Found: the first ghostTicks ticks of the way
    double seconds = 0;            // the time taken
    int applesLeft = 0;
};

// A way on from `position` with the script keys `held` held. Stops early
// once `cancel` is set.
Hint findHint(const EngineState& position, std::uint8_t held, const HintSettings& settings,
              const std::atomic<bool>* cancel = nullptr);

// The answer as one line of JSON, for a page that draws the ghost:
//   {"outcome":"found","seconds":0.42,"ticks":377,"reason":"",
//    "ghost":[[x,y,frame,bomb],...],"script":"..."}
// with outcome one of found, lost, notfound, notinplay, cancelled, and
// "script" the keys as script lines that go on from `held`.
std::string hintJson(const Hint& hint, std::uint8_t held);

// A position as bytes, for a search in another module (the page's worker):
// the state, the room test play reads, and the keys held.
std::vector<std::uint8_t> positionBytes(const EngineState& position, std::uint8_t held);
// The position back from its bytes; `testRoom` keeps the room the state's
// TestRoom then points at. False for bytes of another layout or size.
bool readPosition(const std::uint8_t* bytes, std::size_t size, EngineState& position,
                  Room& testRoom, std::uint8_t& held);
