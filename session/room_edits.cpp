/*
 * Edits a room in place by shifting its cells while stone walls on the left, right and bottom
 * edges hold still, and lists the cells of a straight line between two points.
 */
#include "session/room_edits.h"

#include "game/rooms.h"

#include <cstdlib>

namespace {

// True when count cells from (column0, row0), stepping by (columnStep, rowStep) each time, all
// hold CodeStone.
bool allStone(const std::uint8_t* room, int column0, int row0, int columnStep, int rowStep,
              int count) {
    for (int i = 0; i < count; ++i)
        if (room[(row0 + i * rowStep) * RoomColumns + column0 + i * columnStep] != CodeStone)
            return false;
    return true;
}

} // namespace

void shiftRoom(std::uint8_t* room, int columns, int rows) {
    // The part that moves: the whole room less each edge that is a wall.
    const int left = allStone(room, 0, 0, 0, 1, RoomRows) ? 1 : 0;
    const int right =
        allStone(room, RoomColumns - 1, 0, 0, 1, RoomRows) ? RoomColumns - 2 : RoomColumns - 1;
    const int bottom =
        allStone(room, 0, RoomRows - 1, 1, 0, RoomColumns) ? RoomRows - 2 : RoomRows - 1;
    // Reads come from this copy, so a cell already overwritten in the loop is still read at its
    // old value.
    const Room before = [&] {
        Room copy{};
        for (int i = 0; i < RoomBytes; ++i) copy[i] = room[i];
        return copy;
    }();
    for (int r = 0; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c) {
            const int fromRow = r - rows, fromColumn = c - columns;
            // With both side walls, left is 1 and right is 14: a shift of one column to the right
            // empties column 1 and drops what column 14 held.
            const bool inside =
                fromRow >= 0 && fromRow <= bottom && fromColumn >= left && fromColumn <= right;
            room[r * RoomColumns + c] =
                inside ? before[fromRow * RoomColumns + fromColumn] : std::uint8_t{CodeEmpty};
        }
    }
}

std::vector<std::pair<int, int>> cellsOnLine(int column0, int row0, int column1, int row1) {
    std::vector<std::pair<int, int>> cells;
    // Bresenham stepping: from (0,0) to (2,1) it gives (0,0), (1,1), (2,1).
    const int dx = std::abs(column1 - column0), dy = -std::abs(row1 - row0);
    const int stepX = column0 < column1 ? 1 : -1, stepY = row0 < row1 ? 1 : -1;
    int error = dx + dy, c = column0, r = row0;
    for (;;) {
        cells.emplace_back(c, r);
        if (c == column1 && r == row1) break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            c += stepX;
        }
        if (twice <= dx) {
            error += dx;
            r += stepY;
        }
    }
    return cells;
}
