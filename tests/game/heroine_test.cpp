// The heroine: walking and climbing in half-steps under the arrow keys,
// falling, standing on enemies, climbing out at the top, her death fall and
// the regrown brick that shuts her in.
#include "game/sprite_sheet.h"
#include "tests/game/tiny_room.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The key held at the end of the death fall to restart the room.
constexpr int KeyA = 65;
// Result.facing defaults to it, and the check on facing is then skipped.
constexpr int Keep = -99; // leave this field as room start set it

// A cell rewritten with setCell after room start: row, column and cell code.
struct MapCell {
    int r, c, code;
};

// Keys held together for the given number of ticks; an empty list means no key is held.
struct Step {
    std::vector<int> keys;
    int ticks;
};

// Starting state of the heroine; the field order differs from that of Game::Player, and the test
// puts the fields back in order.
struct Pose {
    int x, y, frame, facing, dx, dy;
};

// Position and frame she must have once the whole script has run.
struct Result {
    int x, y, frame;
    int facing = Keep;
};

// One movement scenario: a room, a start pose, a key script and the expected end.
struct MoveCase {
    const char* name;
    std::vector<std::string> rows;
    Pose start;
    std::vector<Step> script;
    Result want;
};

// Characters map to cells: '@' stone, '.' empty, '#' brick, 'X' false brick, 'H' ladder, 'a'
// apple; row 1 here is the floor under row 0.
const std::vector<std::string> floorRoom = {"@..............@", "@@@@@@@@@@@@@@@@"};
// The floor has a gap in column 2, right under x = 64.
const std::vector<std::string> gapRoom = {"@..............@", "@@.@@@@@@@@@@@@@"};
// The gap spans columns 2 and 3, so at x = 80 both cells under her are empty.
const std::vector<std::string> wideGapRoom = {"@..............@", "@@..@@@@@@@@@@@@"};
// A ladder in column 2 from row 0 to row 1 on a stone floor; an apple lies
// lower down so that climbing out does not clear the room.
const std::vector<std::string> ladderRoom = {"@.H............@", "@.H............@",
                                             "@@@@@@@@@@@@@@@@", "@.............a@"};
// The ladder stops at row 0, so stepping down from it lands on the stone row 2 at y = 32.
const std::vector<std::string> shortLadderRoom = {"@.H............@", "@..............@",
                                                  "@@@@@@@@@@@@@@@@", "@.............a@"};
// Plain brick over the top of the ladder in column 2.
const std::vector<std::string> ladderUnderBrickRoom = {"@.#............@", "@.H............@",
                                                       "@@@@@@@@@@@@@@@@"};
// False brick over the top of the ladder in column 2.
const std::vector<std::string> ladderUnderFalseBrickRoom = {"@.X............@", "@.H............@",
                                                            "@@@@@@@@@@@@@@@@"};
// The ladder in row 0 stands on a brick in row 1, used to test her position just above the room.
const std::vector<std::string> ladderOverBrickRoom = {"@.H............@", "@.#............@",
                                                      "@@@@@@@@@@@@@@@@", "@.............a@"};
// Two open rows over the floor: a fall from y = 0 takes two 16-pixel ticks to reach y = 32.
const std::vector<std::string> dropRoom = {"@..............@", "@..............@",
                                           "@@@@@@@@@@@@@@@@"};

// Each case gives its start as x, y, frame, facing, dx, dy; cells are 32 pixels, so x = 32 is
// column 1 and y = 32 is row 1, and every key press moves her one 16-pixel half-step. For example,
// "a whole cell right" starts at x = 32 with frame 3, and two held ticks take her to 48 with frame
// 4, then to 64 with frame 5. Facing 0 is left and 3 is right, as the two falling cases show with
// frames 8 and 9.
const MoveCase moveCases[] = {
    // Walking.
    {"one half-step right", floorRoom, {32, 0, 3, 0, 0, 0}, {{{VkRight}, 1}}, {48, 0, 4, 3}},
    {"a whole cell right in two half-steps",
     floorRoom,
     {32, 0, 3, 0, 0, 0},
     {{{VkRight}, 2}},
     {64, 0, 5, 3}},
    {"released half-way she stands between two cells",
     floorRoom,
     {32, 0, 3, 0, 0, 0},
     {{{VkRight}, 1}, {{}, 1}},
     {48, 0, 3, 3}},
    {"a whole cell left", floorRoom, {96, 0, 3, 3, 0, 0}, {{{VkLeft}, 2}}, {64, 0, 2, 0}},
    {"released half-way left",
     floorRoom,
     {96, 0, 3, 3, 0, 0},
     {{{VkLeft}, 1}, {{}, 1}},
     {80, 0, 0, 0}},
    {"stone stops her and keeps her frame",
     floorRoom,
     {448, 0, 3, 3, 0, 0},
     {{{VkRight}, 2}},
     {448, 0, 3}},
    {"a brick stops her",
     {"@.#............@", "@@@@@@@@@@@@@@@@"},
     {32, 0, 0, 0, 0, 0},
     {{{VkRight}, 1}},
     {32, 0, 0}},
    {"a false brick beside her stops her",
     {"@.X............@", "@@@@@@@@@@@@@@@@"},
     {32, 0, 0, 0, 0, 0},
     {{{VkRight}, 1}},
     {32, 0, 0}},
    // One arrow decides, in the order down, up, right, left.
    {"down blocks right on a floor",
     floorRoom,
     {32, 0, 3, 3, 0, 0},
     {{{VkDown, VkRight}, 2}},
     {32, 0, 3}},
    {"down blocks left on a floor",
     floorRoom,
     {64, 0, 3, 3, 0, 0},
     {{{VkDown, VkLeft}, 2}},
     {64, 0, 3}},
    {"down blocks up on a ladder",
     ladderRoom,
     {64, 32, 6, 0, 0, 0},
     {{{VkDown, VkUp}, 2}},
     {64, 32, 6}},
    {"up without a ladder blocks right",
     floorRoom,
     {32, 0, 3, 3, 0, 0},
     {{{VkUp, VkRight}, 1}},
     {32, 0, 3}},
    {"right goes before left",
     floorRoom,
     {64, 0, 3, 3, 0, 0},
     {{{VkLeft, VkRight}, 1}},
     {80, 0, 4}},
    // What holds her.
    {"a false brick under her lets her fall",
     {"@..............@", "@X@@@@@@@@@@@@@@"},
     {32, 0, 3, 0, 0, 0},
     {{{}, 1}},
     {32, 16, 8}},
    {"she falls facing right",
     {"@..............@", "@X@@@@@@@@@@@@@@"},
     {32, 0, 3, 3, 0, 0},
     {{{}, 1}},
     {32, 16, 9}},
    {"half over a gap, floor below her", gapRoom, {48, 0, 3, 3, 0, 0}, {{{}, 1}}, {48, 0, 3}},
    {"half over a gap, floor below-right", gapRoom, {80, 0, 3, 3, 0, 0}, {{{}, 1}}, {80, 0, 3}},
    {"right over the gap she falls", gapRoom, {64, 0, 3, 3, 0, 0}, {{{}, 1}}, {64, 16, 9}},
    {"between two gap cells she falls", wideGapRoom, {80, 0, 3, 3, 0, 0}, {{{}, 1}}, {80, 16, 9}},
    {"landing with no key held she stands", dropRoom, {64, 0, 3, 3, 0, 0}, {{{}, 3}}, {64, 32, 3}},
    {"landing facing left", dropRoom, {64, 0, 0, 0, 0, 0}, {{{}, 3}}, {64, 32, 0}},
    {"landing against a wall keeps the falling frame",
     dropRoom,
     {448, 0, 3, 3, 0, 0},
     {{{VkRight}, 3}},
     {448, 32, 9}},
    {"falling she ignores the keys", dropRoom, {64, 0, 3, 3, 0, 0}, {{{VkLeft}, 2}}, {64, 32, 9}},
    // Ladders.
    {"up a ladder, frames alternate", ladderRoom, {64, 32, 3, 0, 0, 0}, {{{VkUp}, 2}}, {64, 0, 7}},
    {"standing still on a ladder keeps the climbing frame",
     ladderRoom,
     {64, 32, 3, 0, 0, 0},
     {{{VkUp}, 1}, {{}, 2}},
     {64, 16, 6}},
    {"climbing out: two up steps from y = 0 reach the guard row",
     ladderRoom,
     {64, 0, 7, 0, 0, 0},
     {{{VkUp}, 2}},
     {64, -32, 7}},
    {"nothing to climb above the guard row",
     ladderRoom,
     {64, 0, 7, 0, 0, 0},
     {{{VkUp}, 4}},
     {64, -32, 7}},
    {"down a ladder to the floor", ladderRoom, {64, 0, 3, 0, 0, 0}, {{{VkDown}, 3}}, {64, 32, 7}},
    {"down off the bottom of a ladder she turns to her facing",
     shortLadderRoom,
     {64, 0, 7, 3, 0, 0},
     {{{VkDown}, 2}},
     {64, 32, 3}},
    {"a brick above the ladder stops her",
     ladderUnderBrickRoom,
     {64, 32, 3, 0, 0, 0},
     {{{VkUp}, 1}},
     {64, 32, 3}},
    {"from a ladder she climbs into a false brick",
     ladderUnderFalseBrickRoom,
     {64, 32, 3, 0, 0, 0},
     {{{VkUp}, 1}},
     {64, 16, 6}},
    {"stepping up into the false brick she turns to her facing",
     ladderUnderFalseBrickRoom,
     {64, 32, 3, 3, 0, 0},
     {{{VkUp}, 2}},
     {64, 0, 3}},
    {"up between two cells finishes the walk first",
     floorRoom,
     {48, 0, 4, 3, 16, 0},
     {{{VkUp}, 1}},
     {64, 0, 4}},
    {"down between two cells finishes the walk back",
     floorRoom,
     {48, 0, 1, 0, -16, 0},
     {{{VkDown}, 1}},
     {32, 0, 1}},
    // Half-way up a ladder, sideways keys finish the climb in her last direction.
    {"right never having climbed: she stays",
     ladderRoom,
     {64, 16, 6, 0, 0, 0},
     {{{VkRight}, 1}},
     {64, 16, 6}},
    {"left never having climbed: she stays",
     ladderRoom,
     {64, 16, 6, 0, 0, 0},
     {{{VkLeft}, 1}},
     {64, 16, 6}},
    {"right after climbing down", ladderRoom, {64, 16, 6, 0, 0, 16}, {{{VkRight}, 1}}, {64, 32, 6}},
    {"left after climbing up", ladderRoom, {64, 16, 6, 0, 0, -16}, {{{VkLeft}, 1}}, {64, 0, 6}},
    // Just above the room at y = -16 the cells tested are rows 0 and 1.
    {"at y = -16 over a brick, down does nothing",
     ladderOverBrickRoom,
     {64, -16, 6, 0, 0, -16},
     {{{VkDown}, 2}},
     {64, -16, 6}},
    {"at y = -16, right finishes the climb upward",
     ladderOverBrickRoom,
     {64, -16, 6, 0, 0, -16},
     {{{VkRight}, 1}},
     {64, -32, 6}},
};

// Every case gets a fresh room, so nothing carries over from one case to the next.
TEST(HeroineMoves, FollowTheHeldKeys) {
    for (const MoveCase& c : moveCases) {
        SCOPED_TRACE(c.name);
        TinyGame t(roomFrom(c.rows));
        Game& g = *t;
        // Game::Player takes x, y, dx, dy, frame, facing in that order, so Pose fields are mapped
        // by name, not by position.
        g.Player = {c.start.x, c.start.y, c.start.dx, c.start.dy, c.start.frame, c.start.facing};
        for (const Step& s : c.script) {
            t.hold(s.keys);
            t.tick(s.ticks);
        }
        // No scripted move may kill her or end the room.
        EXPECT_EQ(g.GameState, StatePlay);
        EXPECT_EQ(g.DyingCounter, 0);
        EXPECT_EQ(g.Player.x, c.want.x);
        EXPECT_EQ(g.Player.y, c.want.y);
        EXPECT_EQ(g.Player.frame, c.want.frame);
        if (c.want.facing != Keep) {
            EXPECT_EQ(g.Player.facing, c.want.facing);
        }
    }
}

// A horizontal step sets dx and a vertical step sets dy, and neither clears the other.
TEST(HeroineMoves, StepsRememberTheirDirection) {
    TinyGame t(roomFrom(ladderRoom));
    Game& g = *t;
    // She starts on the floor of row 1, one cell right of the ladder column.
    g.Player.x = 96;
    g.Player.y = 32;
    t.hold({VkLeft});
    t.tick();
    EXPECT_EQ(g.Player.dx, -16);
    t.tick(); // onto the ladder at x = 64
    t.hold({VkUp});
    t.tick();
    EXPECT_EQ(g.Player.dy, -16);
    t.hold({VkDown});
    t.tick();
    EXPECT_EQ(g.Player.dy, 16);
    // The two climbing steps left the earlier walking direction in place.
    EXPECT_EQ(g.Player.dx, -16);
}

// Enemy offset from her x, enemy y, the state written to its slot, and whether it keeps her from
// falling.
struct EnemyFloorCase {
    const char* name;
    int enemyDx, enemyY, state;
    bool holds;
};

// The cases show that an enemy holds her when it sits exactly one row below, at y = 32, and less
// than 32 pixels to either side of her, and that a free slot (state 0) never holds her.
TEST(HeroineMoves, AnEnemyExactlyBelowHoldsHerUp) {
    // She stands at (64, 0) over a gap; the enemy is put in place after room start.
    const EnemyFloorCase cases[] = {
        {"right below", 0, 32, 1, true},
        {"31 pixels to the right", 31, 32, 1, true},
        {"31 pixels to the left", -31, 32, 2, true},
        {"32 pixels to the right", 32, 32, 1, false},
        {"32 pixels to the left", -32, 32, 1, false},
        {"16 pixels lower", 0, 48, 1, false},
        {"a dying enemy", 0, 32, 20, true},
        {"a free slot", 0, 32, 0, false},
    };
    for (const EnemyFloorCase& c : cases) {
        SCOPED_TRACE(c.name);
        TinyGame t(roomFrom(gapRoom));
        Game& g = *t;
        g.Player.x = 64;
        g.Player.y = 0;
        // Slot 7 carries the enemy; the value is narrowed to the table's signed 8-bit type.
        g.EnemyTable.state[7] = static_cast<std::int8_t>(c.state);
        g.EnemyTable.x[7] = 64 + c.enemyDx;
        g.EnemyTable.y[7] = c.enemyY;
        g.EnemyTable.hdir[7] = c.state >= 3 ? 1 : 16;
        // The same answer is checked twice, by calling enemyNear directly and by ticking: if
        // nothing holds her, she drops one 16-pixel step into the gap.
        EXPECT_EQ(g.enemyNear(64, 32), c.holds);
        t.tick();
        EXPECT_EQ(g.Player.y, c.holds ? 0 : 16);
    }
}

// A host that only counts playfield shows, to prove the restart shows the room once.
struct ShowCounter : GameHost {
    int playfieldShows = 0;
    void showPlayfield() override { ++playfieldShows; }
};

// A floor under row 0 and an apple further down, so that the room is not cleared.
Room deathRoom() {
    return roomFrom({"@..............@", "@@@@@@@@@@@@@@@@", "@.............a@"});
}

// Puts the heroine at (64, 0), facing right unless told otherwise, and shuts her in with a brick
// grown in her cell.
void shutIn(TinyGame& t, int facing = 3) {
    t->Player.x = 64;
    t->Player.y = 0;
    t->Player.facing = facing;
    t->setCell(0, 2, CodeBrick);
    t.tick();
}

// After k more ticks she is at 16 * k, which stops at 384 from k = 24, and the counter is 1 + k,
// which stops at 20 from k = 19. For example, at k = 5 she is at y = 80 with the counter at 6.
TEST(HeroineDeath, SheFallsSixteenPixelsATickAndTheCounterStopsAtTwenty) {
    TinyGame t(deathRoom());
    shutIn(t);
    Game& g = *t;
    ASSERT_EQ(g.DyingCounter, 1);
    EXPECT_EQ(g.Player.frame, 11);
    t.hold({VkLeft, VkShift}); // no key moves her, no bomb drops
    for (int k = 1; k <= 30; ++k) {
        t.tick();
        SCOPED_TRACE(::testing::Message() << k << " ticks after the death");
        EXPECT_EQ(g.Player.y, std::min(16 * k, 384));
        EXPECT_EQ(g.Player.x, 64);
        EXPECT_EQ(g.Player.frame, 11);
        EXPECT_EQ(g.DyingCounter, std::min(1 + k, 20));
        if (k == 10) t.hold({}); // with no key held she waits at the end
    }
    // Shift was held for ten ticks of the fall, yet no bomb timer was started.
    for (int i = 0; i < BombSlots; ++i) EXPECT_EQ(g.BombTable.timer[i], 0);
}

// Frame 10 is used when she faces left (0) and frame 11 when she faces right (3).
TEST(HeroineDeath, SheDiesUpsideDownFacingHerWay) {
    for (const int facing : {0, 3}) {
        TinyGame t(deathRoom());
        shutIn(t, facing);
        EXPECT_EQ(t->DyingCounter, 1);
        EXPECT_EQ(t->Player.frame, facing == 0 ? 10 : 11) << "facing " << facing;
    }
}

// After 19 ticks the counter has reached 20 and she is at 16 * 19 = 304; the key, already held, is
// read on the following tick.
TEST(HeroineDeath, AKeyAtTheEndRestartsTheRoom) {
    TinyGame t(deathRoom(), TinyGame::Mode::TestPlay);
    shutIn(t);
    Game& g = *t;
    t.hold({KeyA});
    t.tick(19);
    EXPECT_EQ(g.DyingCounter, 20);
    EXPECT_EQ(g.Player.y, 304);
    ShowCounter host;
    // The counting host is only installed now, so the one show counted comes from the restart
    // alone.
    g.setHost(&host);
    t.tick();                          // the twentieth tick after the death looks at the key
    EXPECT_EQ(host.playfieldShows, 1); // the room start showed the room; the tick ends there
    EXPECT_EQ(g.DyingCounter, 0);
    EXPECT_EQ(g.GameState, StatePlay);
    EXPECT_EQ(g.Player.x, 32); // the room as stored: no start cell, so (32, 0)
    EXPECT_EQ(g.Player.y, 0);
    // The brick grown by shutIn is gone, so the room was reloaded from its stored rows.
    EXPECT_EQ(g.cell(0, 2), CodeEmpty);
    EXPECT_EQ(g.Lives, 5);
}

// With no key held, sixty ticks leave her at the capped counter and depth, and the room is still
// being played.
TEST(HeroineDeath, WithoutAKeySheWaitsBelowThePlayfield) {
    TinyGame t(deathRoom(), TinyGame::Mode::TestPlay);
    shutIn(t);
    Game& g = *t;
    t.tick(60);
    EXPECT_EQ(g.DyingCounter, 20);
    EXPECT_EQ(g.Player.y, 384);
    EXPECT_EQ(g.GameState, StatePlay);
}

struct CrushCase {
    const char* name;
    int x, y;
    // Applied after room start, so room setup cannot change them.
    std::vector<MapCell> cells; // cells changed after room start
    bool dies;
};

// She dies only when every cell her body covers in her upper row is a plain brick. At x = 80 she
// covers columns 2 and 3, so both must be bricks; at y = 48 she spans rows 1 and 2, and only row 1
// is tested. Stone, false brick and bricks hiding an apple or a bag never count.
TEST(HeroineDeath, ARegrownBrickInHerCellShutsHerIn) {
    const CrushCase cases[] = {
        {"aligned in a brick", 64, 32, {{1, 2, CodeBrick}}, true},
        {"aligned, brick in the next column", 64, 32, {{1, 3, CodeBrick}}, false},
        {"straddling, brick on the left only", 80, 32, {{1, 2, CodeBrick}}, false},
        {"straddling, brick on the right only", 80, 32, {{1, 3, CodeBrick}}, false},
        {"straddling two bricks", 80, 32, {{1, 2, CodeBrick}, {1, 3, CodeBrick}}, true},
        {"straddling a brick and stone", 80, 32, {{1, 2, CodeBrick}, {1, 3, CodeStone}}, false},
        {"straddling a brick and a brick hiding an apple",
         80,
         32,
         {{1, 2, CodeBrick}, {1, 3, CodeAppleInBrick}},
         false},
        {"between rows, brick in her upper row", 64, 48, {{1, 2, CodeBrick}}, true},
        {"between rows, brick in her lower row", 64, 48, {{2, 2, CodeBrick}}, false},
        {"stone does not count", 64, 32, {{1, 2, CodeStone}}, false},
        {"a brick hiding an apple does not count", 64, 32, {{1, 2, CodeAppleInBrick}}, false},
        {"a brick hiding a bag does not count", 64, 32, {{1, 2, CodeBagInBrick}}, false},
        {"a false brick does not count", 64, 32, {{1, 2, CodeFalseBrick}}, false},
    };
    for (const CrushCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A floor under row 1 and a ladder in row 2 so that she stays where she is put.
        TinyGame t({"@..............@", "@..............@", "@.HH...........@", "@@@@@@@@@@@@@@@@",
                    "@.............a@"});
        Game& g = *t;
        g.Player.x = c.x;
        g.Player.y = c.y;
        // Cells are written after the heroine is placed, so the tick that follows is the first to
        // see them.
        for (const MapCell& m : c.cells) g.setCell(m.r, m.c, m.code);
        t.tick();
        // Her y is unchanged whether or not she died, so the check on DyingCounter reflects the
        // shut-in test alone.
        EXPECT_EQ(g.Player.y, c.y);
        EXPECT_EQ(g.DyingCounter, c.dies ? 1 : 0);
    }
}

// The counter must keep counting up through a second trap; it must not start again at 1.
TEST(HeroineDeath, ADyingHeroineIsNotShutInAgain) {
    TinyGame t(deathRoom());
    shutIn(t);
    Game& g = *t;
    t.tick(4); // counter 5, y = 64
    g.setCell(2, 2, CodeBrick);
    // At y = 80 she spans rows 2 and 3, so the new brick lies in her upper row, just as in the
    // crush cases that kill.
    t.tick(); // now at y = 80, her upper row 2 a brick
    // Four ticks gave 5, and one more gives 6, not 1.
    EXPECT_EQ(g.DyingCounter, 6);
}

TEST(HeroineDrawing, HerFrameIsDrawnMaskedAndCutAtTheTop) {
    // The real sprite sheet is loaded, so the test can compare drawn pixels against the sheet.
    TinyGame t(roomFrom(ladderRoom), TinyGame::Mode::LoadedSet, true);
    Game& g = *t;
    const Surface& s = realSheet();
    struct Case {
        int y, frame;
    };
    // One pose inside the room, one half above its top and one wholly above it, where nothing
    // should show.
    for (const Case c : {Case{32, 6}, Case{-16, 7}, Case{-32, 6}}) {
        SCOPED_TRACE(::testing::Message() << "at y = " << c.y);
        g.Player.x = 64;
        g.Player.y = c.y;
        g.Player.frame = c.frame;
        t.hold({});
        t.tick();
        // Holding no key must leave her where she was put, so the drawing is checked at the given
        // y.
        ASSERT_EQ(g.Player.y, c.y);
        // What should show: the background under her mask, her picture on top.
        for (int v = 0; v < 32; ++v) {
            // Picture rows above the playfield top are clipped; at y = -16 only the lower 16 rows
            // remain.
            const int y = c.y + v;
            if (y < 0) continue;
            for (int u = 0; u < 32; ++u) {
                // The sheet row 224 + v holds her mask and row 64 + v her picture, each frame 32
                // pixels wide. The background is ANDed with the mask, the picture is XORed on top,
                // and Black is ORed into the result.
                const Pixel want = ((g.background.at(64 + u, y) & s.at(32 * c.frame + u, 224 + v)) ^
                                    s.at(32 * c.frame + u, 64 + v)) |
                                   Black;
                ASSERT_EQ(g.playfield.at(64 + u, y), want) << u << "," << v;
            }
        }
        // For y = 32 the checked rectangle starts at 64, just under her; for y = -32 it starts at
        // 0.
        const int below = std::max(c.y + 32, 0);
        // The 32 by 64 area below her must be pure background, so nothing is drawn past her frame.
        EXPECT_TRUE(sameRect(g.playfield, 64, below, g.background, 64, below, 32, 64));
    }
}

} // namespace
