#include "solver/room_checks.h"

#include <array>
#include <utility>

namespace {

// The open space above row 0 is one more row, walled at both sides; she can
// walk along it after climbing out with apples still to take.
constexpr int GuardRows = 1;
constexpr int Rows = RoomRows + GuardRows;

bool isApple(int code) {
    return code == CodeApple || code == CodeAppleInBrick;
}
bool isBrick(int code) {
    return code == CodeBrick || code == CodeAppleInBrick || code == CodeBagInBrick;
}

std::string cellName(int row, int column) {
    return "row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1);
}

class RoomShape {
  public:
    explicit RoomShape(const std::uint8_t* room) : room_(room) {}

    // The stored code at (row, column); row -1 is the open space above.
    int code(int row, int column) const {
        if (row == -1) return (column == 0 || column == RoomColumns - 1) ? CodeStone : CodeEmpty;
        return static_cast<std::int8_t>(room_[row * RoomColumns + column]);
    }
    // Stone is the only thing that never opens: bricks break, hidden ladders
    // appear, and every other code leaves an open cell once the room starts.
    // (A code the editor cannot make starts as stone.)
    bool wall(int row, int column) const {
        const int c = code(row, column);
        return c == CodeStone || c < CodeEmpty || c >= CodeCount;
    }

    using CellSet = std::array<std::array<bool, RoomColumns>, Rows>;

    // Every cell she might ever stand in: the cells joined to (row, column)
    // through cells that are not stone, moving up, down, left or right. She
    // moves along rows and columns only, and into no stone, so this holds
    // every place she can reach, and more.
    CellSet reachableFrom(int row, int column) const {
        CellSet seen{};
        seen[row + GuardRows][column] = true;
        spread(seen, false);
        return seen;
    }

    // Every cell a fragment might ever enter: the cells joined to where she
    // can drop bombs through cells that are not stone, diagonal steps
    // included, since a fragment that moves a few pixels a tick can slip
    // between two stones that touch at a corner.
    CellSet fragmentsFrom(const CellSet& reach) const {
        CellSet seen = reach;
        spread(seen, true);
        return seen;
    }

    // Whether the apple that starts at (row, column) might ever share a cell
    // with `reach`. An apple stays in its column. An apple in a brick is let
    // out only when a fragment breaks the brick. A loose apple falls through
    // open cells and through bricks that may break, and stops on stone. Once
    // it lies in a broken brick that grows back around it, it is pushed up,
    // through stone too, so from such a cell any cell above may be its.
    bool appleMeets(int row, int column, const CellSet& reach, const CellSet& fragments) const {
        auto breakable = [&](int r) { return fragments[r + GuardRows][column]; };
        if (code(row, column) == CodeAppleInBrick && !breakable(row)) return false;
        bool pushedUp = false;
        for (int r = row; r < RoomRows; ++r) {
            if (r != row && (wall(r, column) || (isBrick(code(r, column)) && !breakable(r)))) break;
            if (reach[r + GuardRows][column]) return true;
            if (isBrick(code(r, column))) pushedUp = true;
        }
        if (!pushedUp) return false;
        for (int r = row - 1; r >= -1; --r)
            if (reach[r + GuardRows][column]) return true;
        return false;
    }

  private:
    // Grows `seen` to every cell joined to it through cells that are not stone.
    void spread(CellSet& seen, bool diagonals) const {
        std::array<std::pair<int, int>, Rows * RoomColumns> stack{};
        int top = 0;
        for (int r = -1; r < RoomRows; ++r)
            for (int c = 0; c < RoomColumns; ++c)
                if (seen[r + GuardRows][c]) stack[top++] = {r, c};
        while (top > 0) {
            const auto [r, c] = stack[--top];
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    if (dr == 0 && dc == 0) continue;
                    if (dr != 0 && dc != 0 && !diagonals) continue;
                    const int nr = r + dr, nc = c + dc;
                    if (nr < -1 || nr >= RoomRows || nc < 0 || nc >= RoomColumns) continue;
                    if (wall(nr, nc) || seen[nr + GuardRows][nc]) continue;
                    seen[nr + GuardRows][nc] = true;
                    stack[top++] = {nr, nc};
                }
            }
        }
    }

    const std::uint8_t* room_;
};

} // namespace

std::vector<RoomProblem> checkRoom(const std::uint8_t* room) {
    const RoomShape shape(room);
    std::vector<RoomProblem> problems;
    int startRow = -1, startColumn = -1, apples = 0;
    for (int r = 0; r < RoomRows; ++r) {
        for (int c = 0; c < RoomColumns; ++c) {
            const int code = shape.code(r, c);
            if (code == CodeHeroine && startRow < 0) {
                startRow = r;
                startColumn = c;
            }
            if (isApple(code)) ++apples;
        }
    }
    if (startRow < 0) problems.push_back({RoomProblemKind::NoHeroine, -1, -1, "no heroine start"});
    if (apples == 0) problems.push_back({RoomProblemKind::NoApple, -1, -1, "no apple to collect"});
    if (startRow < 0) return problems;

    const auto reach = shape.reachableFrom(startRow, startColumn);
    const auto fragments = shape.fragmentsFrom(reach);
    // The way out: a ladder in row 1, stored or hidden, in a cell she can reach.
    bool wayOut = false;
    for (int c = 0; c < RoomColumns; ++c) {
        const int code = shape.code(0, c);
        if ((code == CodeLadder || code == CodeHiddenLadder) && reach[GuardRows][c]) wayOut = true;
    }
    if (!wayOut)
        problems.push_back({RoomProblemKind::NoWayOut, -1, -1,
                            "no ladder she can reach leads out through the top row"});
    for (int r = 0; r < RoomRows; ++r) {
        for (int c = 0; c < RoomColumns; ++c) {
            const int code = shape.code(r, c);
            if (!isApple(code) || shape.appleMeets(r, c, reach, fragments)) continue;
            problems.push_back(
                {RoomProblemKind::UnreachableApple, r, c,
                 std::string(code == CodeApple ? "the apple" : "the apple in the brick") + " at " +
                     cellName(r, c) + " can never be reached"});
        }
    }
    return problems;
}
