// The busiest play tick the benchmarks measure, shared by the engine
// benchmark and its browser build.
#pragma once

#include "game/engine.h"

// The busy state: room 6 of the built-in set (six enemies, nineteen apples)
// with 24 more enemies walking its floors, 11 bombs ticking, 48 fragments in
// flight, 24 holes in every phase and 24 bonus numbers on screen. Put the
// objects back before every tick (call this again), so every measured tick
// is as busy. The game must be playing room 6 (startGame(5)).
void makeBusy(Game& g);
