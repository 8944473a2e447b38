// The solutions of every shipped room, found by zommel-solve and built into
// the program from assets/solutions: SHOW SOLUTION plays them.
#pragma once

#include "game/engine.h"
#include "session/script.h"

#include <string_view>

// The script that clears room index `room` (0 to 9) of the built-in set,
// played from the room's start as a new game starts it (Game::startSolutionRoom).
std::string_view builtInSolutionText(int room);

// The same, parsed. False when `room` has none (or the built-in text is broken).
bool builtInSolution(int room, Script& script);

// The script that clears room index `room` of the shipped set `setId`
// (session/room_sets.h), played from the room's start as PLAY EDIT starts it
// in a fresh program. Empty when there is none.
std::string_view shippedSolutionText(std::string_view setId, int room);

// The same, parsed. False when there is none.
bool shippedSolution(std::string_view setId, int room, Script& script);

// Starts the room in play again as the solution of shipped set `setId` was
// found: a built-in room as a new game starts it, a graded set's room as
// PLAY EDIT starts it in a new program (from a new game's random numbers).
void startShippedSolutionRoom(Game& game, std::string_view setId);
