#include "solver/position_checks.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

// Row -1, the open space above the room, is row 0 of these grids.
constexpr int Rows = RoomRows + 1;
constexpr int Columns = RoomColumns;
// Free fall followed further than this is left to the timeless reckoning.
constexpr int MostFallSteps = 2 * Rows;

using CellSet = std::array<std::array<bool, Columns>, Rows>;

bool isBrick(int code) {
    return code == CodeBrick || code == CodeAppleInBrick || code == CodeBagInBrick;
}

std::string cellName(int row, int column) {
    return "row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1);
}

// The rows a thing at pixel row y overlaps, and the one the rules read it
// in (which truncates: half a cell above row 0 reads row 0).
std::vector<int> rowsOf(int y) {
    const auto floorCell = [](int pixel) {
        return pixel >= 0 ? pixel / CellSize : -((-pixel + CellSize - 1) / CellSize);
    };
    std::vector<int> rows{floorCell(y), floorCell(y + CellSize - 1), cellOf(y)};
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

class Position {
  public:
    explicit Position(const Game& game) : game_(game), stored_(game.roomSource()) {
        for (int i = 0; i < HoleSlots; ++i) {
            if (game.HoleTable.phase[i] == 0) continue;
            const int r = cellOf(game.HoleTable.y[i]), c = cellOf(game.HoleTable.x[i]);
            if (inside(r, c)) holePhase_[r + 1][c] = game.HoleTable.phase[i];
        }
    }

    static bool inside(int r, int c) { return r >= -1 && r < RoomRows && c >= 0 && c < Columns; }

    int code(int r, int c) const { return game_.cell(r, c); }
    bool wall(int r, int c) const { return !inside(r, c) || code(r, c) == CodeStone; }
    // A ladder now, or a hidden one that may appear.
    bool ladder(int r, int c) const {
        return code(r, c) == CodeLadder ||
               (r >= 0 &&
                static_cast<std::int8_t>(stored_[r * RoomColumns + c]) == CodeHiddenLadder);
    }
    // A brick now, or a broken one that grows back.
    bool brickOrHole(int r, int c) const { return isBrick(code(r, c)) || holePhase_[r + 1][c]; }
    int holePhase(int r, int c) const { return inside(r, c) ? holePhase_[r + 1][c] : 0; }

    // Where she can go: into any cell that is not stone, bricks only where a
    // fragment may break them, and up only out of a ladder.
    bool open(int r, int c, const CellSet& fragments) const {
        return !wall(r, c) && (!isBrick(code(r, c)) || fragments[r + 1][c]);
    }

    CellSet reach(CellSet seen, const CellSet& fragments) const {
        std::vector<std::pair<int, int>> stack;
        for (int r = -1; r < RoomRows; ++r)
            for (int c = 0; c < Columns; ++c)
                if (seen[r + 1][c]) stack.emplace_back(r, c);
        while (!stack.empty()) {
            const auto [r, c] = stack.back();
            stack.pop_back();
            const std::pair<int, int> next[] = {
                {r, c - 1}, {r, c + 1}, {r + 1, c}, {ladder(r, c) ? r - 1 : r + 1, c}};
            for (const auto& [nr, nc] : next) {
                if (!open(nr, nc, fragments) || seen[nr + 1][nc]) continue;
                seen[nr + 1][nc] = true;
                stack.emplace_back(nr, nc);
            }
        }
        return seen;
    }

    // The cells from which she can still get out through the top.
    CellSet wayOut(const CellSet& fragments) const {
        CellSet seen{};
        std::vector<std::pair<int, int>> stack;
        for (int c = 0; c < Columns; ++c)
            if (!wall(-1, c)) {
                seen[0][c] = true;
                stack.emplace_back(-1, c);
            }
        while (!stack.empty()) {
            const auto [r, c] = stack.back();
            stack.pop_back();
            // Whoever steps sideways or falls into (r, c), or climbs into it from below.
            const std::pair<int, int> from[] = {{r, c - 1}, {r, c + 1}, {r - 1, c}, {r + 1, c}};
            for (int k = 0; k < 4; ++k) {
                const auto [fr, fc] = from[k];
                if (!open(fr, fc, fragments) || seen[fr + 1][fc]) continue;
                if (k == 3 && !ladder(fr, fc)) continue;
                seen[fr + 1][fc] = true;
                stack.emplace_back(fr, fc);
            }
        }
        return seen;
    }

    // Every cell a fragment may enter: from where bombs may be dropped or
    // lie and where fragments fly now, through every cell but stone, corners
    // included (a fragment moves a few pixels a tick).
    CellSet fragmentsFrom(const CellSet& reach) const {
        CellSet seen = reach;
        auto mark = [&](int x, int y) {
            for (int r : rowsOf(y))
                for (int c : {cellOf(x), cellOf(x + CellSize - 1)})
                    if (inside(r, c)) seen[r + 1][c] = true;
        };
        for (int i = 0; i < BombSlots; ++i)
            if (game_.BombTable.timer[i]) mark(game_.BombTable.x[i], game_.BombTable.y[i]);
        for (int i = 0; i < FragmentSlots; ++i)
            if (game_.FragmentTable.active[i])
                mark(game_.FragmentTable.x[i] - CellSize / 2,
                     game_.FragmentTable.y[i] - CellSize / 2);
        std::vector<std::pair<int, int>> stack;
        for (int r = -1; r < RoomRows; ++r)
            for (int c = 0; c < Columns; ++c)
                if (seen[r + 1][c]) stack.emplace_back(r, c);
        while (!stack.empty()) {
            const auto [r, c] = stack.back();
            stack.pop_back();
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    const int nr = r + dr, nc = c + dc;
                    if (wall(nr, nc) || seen[nr + 1][nc]) continue;
                    seen[nr + 1][nc] = true;
                    stack.emplace_back(nr, nc);
                }
        }
        return seen;
    }

    // The cells an apple at row `row` of column `column` may come to be met
    // in, reckoned without time: it falls through open cells and through
    // bricks that may break, and one that can lie inside a brick may be
    // pushed up any distance.
    void appleCells(int row, int column, const CellSet& fragments, std::vector<int>& rows) const {
        bool pushedUp = false;
        for (int r = row; r < RoomRows; ++r) {
            if (r != row &&
                (wall(r, column) || (isBrick(code(r, column)) && !fragments[r + 1][column])))
                break;
            rows.push_back(r);
            if (brickOrHole(r, column) || wall(r, column)) pushedUp = true;
        }
        if (pushedUp)
            for (int r = row - 1; r >= -1; --r) rows.push_back(r);
    }

    const Game& game_;

  private:
    const std::uint8_t* stored_;
    std::array<std::array<int, Columns>, Rows> holePhase_{};
};

} // namespace

std::vector<RoomProblem> checkPosition(const Game& game) {
    std::vector<RoomProblem> problems;
    if (game.GameState != StatePlay || game.DyingCounter != 0) return problems;
    const Position at(game);
    const PlayerRecord& she = game.Player;

    // Where she will be after the next tick when nothing holds her up now:
    // half a cell lower (only a ladder appearing could hold her until then).
    const bool falling = !game.heroineHeld() && game.LadderRevealRow < 0;
    CellSet seeds{};
    const int nextY = falling ? she.y + Step : she.y;
    for (int r : rowsOf(nextY))
        for (int c : {cellOf(she.x), cellOf(she.x + CellSize - 1)})
            if (Position::inside(r, c)) seeds[r + 1][c] = true;

    // Where she may go grows with the bricks fragments may break, which
    // grows with where she may go: until neither grows.
    CellSet fragments{}, reach = seeds;
    for (;;) {
        const CellSet more = at.fragmentsFrom(reach);
        const CellSet grown = at.reach(seeds, more);
        if (grown == reach && more == fragments) break;
        reach = grown;
        fragments = more;
    }
    if (std::none_of(reach[0].begin(), reach[0].end(), [](bool b) { return b; })) {
        problems.push_back(
            {RoomProblemKind::NoWayOut, -1, -1, "the way out at the top can no longer be reached"});
        return problems;
    }
    const CellSet out = at.wayOut(fragments);
    auto problemFor = [&](int row, int column, const std::vector<int>& rows,
                          const std::string& apple) -> bool {
        bool met = false;
        for (int r : rows) {
            if (!reach[r + 1][column]) continue;
            if (out[r + 1][column]) return false;
            met = true;
        }
        problems.push_back({RoomProblemKind::UnreachableApple, row, column,
                            met ? "from " + apple + " no way leads back out through the top"
                                : apple + " can no longer be reached"});
        return true;
    };

    // Loose apples.
    for (int i = 0; i < ItemSlots; ++i) {
        if (game.ItemTable.kind[i] != ItemApple) continue;
        const int x = game.ItemTable.x[i], c = cellOf(x);
        if (c < 0 || c >= Columns) continue;
        int y = game.ItemTable.y[i];
        // One right at her may be taken in the next tick, where she is now;
        // the way out from there is what she can reach afterwards.
        if (falling && x == she.x && std::abs(y - she.y) <= CellSize) continue;
        std::vector<int> rows;
        // Falling freely while nothing can hold it: no other item in its
        // column, and under it a cell open until it has passed.
        bool alone = game.LadderRevealRow < 0;
        for (int j = 0; j < ItemSlots && alone; ++j)
            if (j != i && game.ItemTable.kind[j] != 0 && game.ItemTable.x[j] == x) alone = false;
        int steps = 0;
        while (alone && steps < MostFallSteps) {
            const int below = cellOf(y) + 1;
            const int phase = at.holePhase(below, c);
            const bool openUntilThen =
                game.cell(below, c) < CodeLadder && (phase == 0 || steps < HoleRegrowLast - phase);
            if (!openUntilThen) break;
            y += Step;
            ++steps;
            // She meets it at tick `steps` only if she can be there by then.
            if (std::abs(she.x - x) + std::abs(she.y - y) <= Step * (steps - 1))
                rows.push_back(cellOf(y));
        }
        at.appleCells(cellOf(y), c, fragments, rows);
        const std::string where = cellName(cellOf(y), c);
        problemFor(cellOf(y), c, rows,
                   steps > 0 ? "the apple falling to " + where : "the apple at " + where);
    }
    // Apples still in their bricks.
    for (int r = 0; r < RoomRows; ++r) {
        for (int c = 0; c < Columns; ++c) {
            if (game.cell(r, c) != CodeAppleInBrick) continue;
            std::vector<int> rows;
            if (fragments[r + 1][c]) at.appleCells(r, c, fragments, rows);
            problemFor(r, c, rows, "the apple in the brick at " + cellName(r, c));
        }
    }
    return problems;
}
