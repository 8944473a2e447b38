// The solver: searches the game's own rules for input that clears a room
// (every apple, then out through the top) without losing a life.
//
// It plays the real engine, without pictures, from copies of its state. The
// search is an archive of stepping stones: for every place the heroine has
// stood with so many apples taken, the quickest game found that got there.
// Again and again it picks a stone (the more apples taken and the less
// explored, the likelier), goes back to its game and plays on with moves
// that run from one standing place to the next (a step, a climb, a wait, a
// bomb dropped standing or while stepping), keeping every new or quicker
// stone it passes. What it finds is what the game does: its answer replays
// in zommel-replay to the same clear.
//
// Before searching it runs the room checks: a room they fail is answered
// "impossible", with their reason.
#pragma once

#include "game/engine.h"
#include "session/script.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct SolverSettings {
    double seconds = 60;    // give up after this long
    std::uint32_t seed = 1; // the same seed, the same search
    // Also give up after playing this many ticks (0: no such limit). Unlike
    // the seconds, the same on every machine, so the answer is too.
    std::uint64_t tickBudget = 0;
    // Only ways that clear the room in fewer ticks count (0: any way); a game
    // that reaches this many ticks is given up.
    std::int32_t tickLimit = 0;
    // A way known to clear the room: every place it stands on starts as a
    // stepping stone, so the search looks for shortcuts around it.
    std::vector<ScriptTick> guide;
};

struct SolverProgress {
    double seconds = 0;
    std::uint64_t ticks = 0; // ticks played from stepping stones so far
    std::size_t stones = 0;  // stepping stones kept
    int applesTaken = 0;     // the most apples taken in one game so far
    int applesTotal = 0;
    std::int32_t bestTicks = 0; // while shortening: the quickest clear so far
};

enum class SolveOutcome { Solved, Impossible, NotFound, Cancelled };

struct SolveResult {
    SolveOutcome outcome = SolveOutcome::NotFound;
    std::vector<ScriptTick> ticks; // Solved: the keys of every tick, the last one clears
    std::string reason;            // Impossible: what makes it so
    SolverProgress progress;       // the search's figures at its end
};

// Searches from `start`, a game whose room has just started (its host ticks
// it when its timer runs). `progress` is called about once a second from the
// searching thread; the search stops early once `cancel` is set.
SolveResult solveRoom(const EngineState& start, const SolverSettings& settings,
                      const std::function<void(const SolverProgress&)>& progress = {},
                      const std::atomic<bool>* cancel = nullptr);

// The search alone, from any position of play: `start` as it stands and
// `held`, the script keys (ScriptKey bits) held when it begins. The room
// checks are not run; Impossible is never the answer.
SolveResult searchFrom(const EngineState& start, std::uint8_t held, const SolverSettings& settings,
                       const std::function<void(const SolverProgress&)>& progress = {},
                       const std::atomic<bool>* cancel = nullptr);

// The solution as an input script: replayed from the same start, with the
// keys `held` held there, it sends the game exactly the key events the
// search played.
std::string solutionScript(const std::vector<ScriptTick>& ticks, std::uint8_t held = 0);
