// Rooms for tests, written as players share them: rows of the room text
// (session/room_text.h), '.' empty, '#' brick, '@' stone, 'H' ladder, 'a'
// apple, 'P' heroine start, 'E' enemy and so on. The rows left out below the
// given ones are an empty room's (stone at both sides, and row 11 a stone
// floor), so a test writes only the part of the room that matters.
//
// This is a library of its own, made for the tests alone: it reads the rows
// with the session library's room text, so the engine's tests link it
// although the engine itself knows nothing of text.
#pragma once

#include "game/rooms.h"

#include <initializer_list>
#include <string>
#include <vector>

// A room from at most 12 rows of 16 characters each. A row that is no room
// text throws std::invalid_argument, saying what is wrong.
Room roomFrom(std::initializer_list<const char*> rows);
// The same for rows kept in a table.
Room roomFrom(const std::vector<std::string>& rows);

// The heroine at the foot of a ladder that reaches the top row, two steps
// to her right, and no apple: climbing out clears the room.
Room climbOutRoom();

// A set whose first rooms are `rooms`, the others empty.
RoomSet roomSetWith(std::initializer_list<Room> rooms);
