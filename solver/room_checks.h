// What is certainly wrong with a room: problems that no input can get past.
//
// The checks over-approximate where the heroine and the apples can ever be,
// so they report only what is certain: a room they pass may still be too
// hard, but a room they fail cannot be cleared. A room with no apple is
// failed as well, as a broken room, although she could climb straight out
// of it: it is never what its designer meant. The editor's CHECK and
// SAVE list the problems; the solver answers "impossible" with the first one.
#pragma once

#include "game/rooms.h"

#include <cstdint>
#include <string>
#include <vector>

enum class RoomProblemKind {
    NoHeroine,        // no heroine start
    NoApple,          // nothing to collect
    NoWayOut,         // no ladder she can reach leads out through row 0
    UnreachableApple, // an apple that can never be where she can be
};

struct RoomProblem {
    RoomProblemKind kind;
    int row = -1, column = -1; // the cell, 0-based; -1 when the problem has none
    std::string text;          // one line, rows and columns counted from 1
};

// The problems of the 192 bytes of a room, apples in reading order.
std::vector<RoomProblem> checkRoom(const std::uint8_t* room);
