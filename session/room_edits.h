// Edits of a room that every editor shares, in plain C++.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// Moves the content of a room by `columns` to the right and `rows` down
// (negative: left, up). What leaves the room is dropped and what is vacated
// becomes empty. A stone border stays where it is: a column 0, a column 15
// or a row 11 that is all stone is no part of what moves, so the content
// moves inside it.
void shiftRoom(std::uint8_t* room, int columns, int rows);

// The cells of the straight line from (column0, row0) to (column1, row1),
// both ends included, each one a step across, down or diagonally from the
// one before it, from the first end to the second.
std::vector<std::pair<int, int>> cellsOnLine(int column0, int row0, int column1, int row1);
