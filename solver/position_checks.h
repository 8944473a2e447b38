// What certainly makes a position in play lost: no input from here on
// clears the room without losing a life. The room checks (room_checks.h)
// judge a room before it starts; these judge the game as it stands, with its
// broken bricks, fallen apples, bombs and fragments, and where she is.
//
// Like the room checks they over-approximate, so they are sound: a position
// they call lost is lost. Stone never changes, so every cell she may ever
// stand in is joined to where she is through cells that are not stone; she
// goes up only out of a ladder (or a hidden ladder, which may yet appear),
// and into a brick only once a fragment can have broken it. An apple stays
// in its column: it falls until something holds it, and one held inside a
// brick that grows back is pushed up. The checks also follow what is certain
// in the next ticks: an apple falling freely past everything she could reach
// in time, and her own fall from a ledge.
//
// The position is lost when some apple can be met only where the way out
// at the top can no longer be reached from, or when the way out itself is
// out of reach. Enemies are left out: bombs can always deal with them.
#pragma once

#include "game/engine.h"
#include "solver/room_checks.h"

#include <vector>

// The problems of `game`, a room in play with her alive; none otherwise.
// Rows and columns are counted from 1 in the texts.
std::vector<RoomProblem> checkPosition(const Game& game);
