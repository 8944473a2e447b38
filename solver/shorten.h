// Shortening a way found: the solver's first clear wanders, and a par should
// be hard to beat.
//
// Two passes take turns until the time or the tick budget runs out. The
// polish cuts the way into moves, each from one standing place to the next,
// and tries what a player would: leaving out a stretch of moves (a wait, a
// step there and back), and replacing the moves between two visits of one
// place by the quickest walk between them; then it leaves out bombs that
// change nothing. Every change is played from the room start by the game's
// own rules and kept only when the room is still cleared, sooner. The search
// then starts again around the best way (solveRoom with it as the guide),
// counting only ways that clear sooner still, and what it finds is polished
// in turn. When many rounds in a row find nothing quicker, a fresh search
// from the room start begins a way of another shape, shortened the same
// way; the quickest way of all is kept. All of it is seeded and counts the
// ticks it plays, so the same way, seed and budget give the same answer on
// every machine.
#pragma once

#include "solver/solver.h"

// Shortens `found`, a way that clears the room from `start`; the result is
// `found` itself when nothing quicker turned up, and Cancelled only when
// `cancel` was set. `settings.seconds` and `settings.tickBudget` (0: none)
// limit the whole shortening; its seed seeds the searches. `progress` is
// called about once a second.
SolveResult shortenSolution(const EngineState& start, const std::vector<ScriptTick>& found,
                            const SolverSettings& settings,
                            const std::function<void(const SolverProgress&)>& progress = {},
                            const std::atomic<bool>* cancel = nullptr);

// The way `ticks` with every useless key left out: the polish alone, with at
// most `tickBudget` ticks played. Returns it unchanged if it does not clear
// the room from `start`.
std::vector<ScriptTick> polishSolution(const EngineState& start,
                                       const std::vector<ScriptTick>& ticks,
                                       std::uint64_t tickBudget);
