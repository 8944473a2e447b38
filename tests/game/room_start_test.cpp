// Room start: the room's codes become the play map, the heroine, the enemies
// and the apples; the tiles are drawn and the room is shown at once.
#include "game/sprite_sheet.h"
#include "tests/game/tiny_room.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A host that counts how often each surface is shown and keeps the last value passed to
// timerEnabledChanged, so the test can check what startRoom asks of its host.
struct Counter : GameHost {
    int playfieldShows = 0, statusShows = 0;
    bool timer = false;
    void showPlayfield() override { ++playfieldShows; }
    void showStatusBar() override { ++statusShows; }
    void timerEnabledChanged(bool enabled) override { timer = enabled; }
};

// An expected item slot with its pixel position; EnemyPlaced adds the kind, which is compared with
// the enemy's state.
struct Placed {
    int slot, x, y;
};
struct EnemyPlaced {
    int slot, kind, x, y;
};
// One cell of the play map, given by row, column and code.
struct MapCell {
    int r, c, code;
};

struct Heroine {
    int x, y, frame;
};
struct Counts {
    int applesLeft, bagsTotal;
};

// Positions are in pixels, 32 per cell: for example, a start in column 2 gives x = 64. `map` lists
// cells checked after the start, and `codes` lists bytes patched into the stored room to reach
// values that the row text cannot spell.
struct StartCase {
    const char* name;
    std::vector<std::string> rows;
    Heroine heroine;
    std::vector<EnemyPlaced> enemies; // every live enemy slot
    std::vector<Placed> apples;       // every live item slot
    Counts counts;
    std::vector<MapCell> map;
    std::vector<MapCell> codes = {}; // bytes written over the text's before the start
};

// In the first case the apple in a brick keeps CodeAppleInBrick and takes no item slot, while the
// free apple at column 3 goes to slot 0 at x = 96, and ApplesLeft counts both. In the border case
// the 154th E in reading order is slot 153: row 9 begins at index 144, so it lies at column 9,
// (288, 288); the E's after it leave empty cells, such as (11, 15).
const StartCase startCases[] = {
    {"an apple in a brick before a free apple",
     {"@PAa...........@", "@@@@@@@@@@@@@@@@"},
     {32, 0, 3},
     {},
     {{1, 96, 0}},
     {2, 0},
     {{0, 2, CodeAppleInBrick}, {0, 3, CodeEmpty}, {0, 1, CodeEmpty}}},
    {"two heroine starts: the second is an enemy that looks like her",
     {"@.P..P.........@", "@@@@@@@@@@@@@@@@"},
     {64, 0, 3},
     {{0, 2, 160, 0}},
     {},
     {0, 0},
     {{0, 5, CodeEmpty}}},
    {"enemies and a second start in reading order",
     {"@.....E........@", "@.P.P..E.......@", "@@@@@@@@@@@@@@@@"},
     {64, 32, 3},
     {{0, 1, 192, 0}, {1, 2, 128, 32}, {2, 1, 224, 32}},
     {},
     {0, 0},
     {}},
    {"no heroine start", {"@..E...........@"}, {32, 0, 0}, {{0, 1, 96, 0}}, {}, {0, 0}, {}},
    {"no apples",
     {"@P$.$..........@", "@@@@@@@@@@@@@@@@"},
     {32, 0, 3},
     {},
     {},
     {0, 2},
     {{0, 2, CodeBagInBrick}, {0, 4, CodeBagInBrick}}},
    {"hidden ladders are empty until revealed",
     {"@P.h.h.........@", "@@@h@@@@@@@@@@@@"},
     {32, 0, 3},
     {},
     {},
     {0, 0},
     {{0, 3, CodeEmpty}, {0, 5, CodeEmpty}, {1, 3, CodeEmpty}}},
    {"plain codes are stored as they are",
     {"@P.XH#@........@"},
     {32, 0, 3},
     {},
     {},
     {0, 0},
     {{0, 2, 0}, {0, 3, 1}, {0, 4, 2}, {0, 5, 3}, {0, 6, 4}}},
    {"codes the editor cannot make are stone",
     {"@P.............@"},
     {32, 0, 3},
     {},
     {},
     {0, 0},
     {{0, 2, 4}, {0, 3, 4}, {0, 4, 4}, {0, 5, 4}, {0, 6, 4}},
     {{0, 2, 11}, {0, 3, 12}, {0, 4, 13}, {0, 5, 14}, {0, 6, 15}}},
    {"every inner cell an enemy fills the table",
     {"@EEEEEEEEEEEEEE@", "@EEEEEEEEEEEEEE@", "@EEEEEEEEEEEEEE@", "@EEEEEEEEEEEEEE@",
      "@EEEEEEEEEEEEEE@", "@EEEEEEEEEEEEEE@", "@EEEEEEEEEEEEEE@", "@EEEEEEEEEEEEEE@",
      "@EEEEEEEEEEEEEE@", "@EEEEEEEEEEEEEE@", "@EEEEEEEEEEEEEE@"},
     {32, 0, 0},
     {{0, 1, 32, 0}, {13, 1, 448, 0}, {14, 1, 32, 32}, {153, 1, 448, 320}},
     {},
     {0, 0},
     {}},
    {"a room of nothing but enemies, border included, stops at the last slot",
     {"EEEEEEEEEEEEEEEE", "EEEEEEEEEEEEEEEE", "EEEEEEEEEEEEEEEE", "EEEEEEEEEEEEEEEE",
      "EEEEEEEEEEEEEEEE", "EEEEEEEEEEEEEEEE", "EEEEEEEEEEEEEEEE", "EEEEEEEEEEEEEEEE",
      "EEEEEEEEEEEEEEEE", "EEEEEEEEEEEEEEEE", "EEEEEEEEEEEEEEEE", "EEEEEEEEEEEEEEEE"},
     {32, 0, 0},
     {{0, 1, 0, 0}, {153, 1, 288, 288}},
     {},
     {0, 0},
     {{11, 15, CodeEmpty}}},
    {"a room full of apples",
     {"@aaaaaaaaaaaaaa@", "@aaaaaaaaaaaaaa@", "@aaaaaaaaaaaaaa@", "@aaaaaaaaaaaaaa@",
      "@aaaaaaaaaaaaaa@", "@aaaaaaaaaaaaaa@", "@aaaaaaaaaaaaaa@", "@aaaaaaaaaaaaaa@",
      "@aaaaaaaaaaaaaa@", "@aaaaaaaaaaaaaa@", "@aaaaaaaaaaaaaa@"},
     {32, 0, 0},
     {},
     {{0, 32, 0}, {153, 448, 320}},
     {154, 0},
     {}},
};

TEST(RoomStart, DecodesTheRoomIntoMapHeroineEnemiesAndApples) {
    for (const StartCase& c : startCases) {
        SCOPED_TRACE(c.name);
        Room room = roomFrom(c.rows);
        for (const MapCell& m : c.codes)
            room[m.r * RoomColumns + m.c] = static_cast<std::uint8_t>(m.code);
        // The room is patched before TinyGame starts it, so decoding sees the patched bytes.
        TinyGame t(room);
        Game& g = *t;
        EXPECT_EQ(g.Player.x, c.heroine.x);
        EXPECT_EQ(g.Player.y, c.heroine.y);
        EXPECT_EQ(g.Player.frame, c.heroine.frame);
        EXPECT_EQ(g.ApplesLeft, c.counts.applesLeft);
        EXPECT_EQ(g.BagsTotal, c.counts.bagsTotal);

        // A case whose last listed enemy is in the last slot names only a sample of the slots and
        // expects every slot to be live; otherwise the listed slots are the only live ones.
        const bool fullTable = c.enemies.size() >= 2 && c.enemies.back().slot == EnemySlots - 1;
        int liveEnemies = 0;
        for (int i = 0; i < EnemySlots; ++i) liveEnemies += g.EnemyTable.state[i] != 0;
        EXPECT_EQ(liveEnemies, fullTable ? EnemySlots : static_cast<int>(c.enemies.size()));
        for (const EnemyPlaced& e : c.enemies) {
            SCOPED_TRACE(::testing::Message() << "enemy slot " << e.slot);
            EXPECT_EQ(g.EnemyTable.state[e.slot], e.kind);
            EXPECT_EQ(g.EnemyTable.x[e.slot], e.x);
            EXPECT_EQ(g.EnemyTable.y[e.slot], e.y);
            // Every decoded enemy starts moving right, with no vertical direction, on frame 3.
            EXPECT_EQ(g.EnemyTable.hdir[e.slot], 1);
            EXPECT_EQ(g.EnemyTable.vdir[e.slot], 0);
            EXPECT_EQ(g.EnemyTable.frame[e.slot], 3);
        }

        int liveItems = 0;
        for (int i = 0; i < ItemSlots; ++i) liveItems += g.ItemTable.kind[i] != 0;
        const bool fullItems = c.apples.size() >= 2 && c.apples.back().slot == ItemSlots - 1;
        EXPECT_EQ(liveItems, fullItems ? ItemSlots : static_cast<int>(c.apples.size()));
        for (const Placed& a : c.apples) {
            SCOPED_TRACE(::testing::Message() << "item slot " << a.slot);
            EXPECT_EQ(g.ItemTable.kind[a.slot], 1);
            EXPECT_EQ(g.ItemTable.x[a.slot], a.x);
            EXPECT_EQ(g.ItemTable.y[a.slot], a.y);
        }

        for (const MapCell& m : c.map)
            EXPECT_EQ(g.cell(m.r, m.c), m.code) << "cell " << m.r << "," << m.c;
        // Row -1 reads as a row above the map: stone at the two border columns and empty between
        // them.
        for (int col = 0; col < RoomColumns; ++col)
            EXPECT_EQ(g.cell(-1, col), col == 0 || col == 15 ? CodeStone : CodeEmpty);
    }
}

TEST(RoomStart, RoomOneOfTheGame) {
    Game g;
    g.spriteSheet = patternSheet();
    // startGame starts room one of the built-in set; the pattern sheet is there only so that the
    // drawn tiles can be compared.
    g.startGame();
    EXPECT_EQ(g.GameState, StatePlay);
    EXPECT_EQ(g.Player.x, 224);
    EXPECT_EQ(g.Player.y, 288);
    EXPECT_EQ(g.Player.frame, 3);

    int enemies = 0;
    for (int i = 0; i < EnemySlots; ++i) enemies += g.EnemyTable.state[i] != 0;
    EXPECT_EQ(enemies, 1);
    EXPECT_EQ(g.EnemyTable.state[0], 1);
    EXPECT_EQ(g.EnemyTable.x[0], 32);
    EXPECT_EQ(g.EnemyTable.y[0], 32);

    const Placed apples[] = {{0, 416, 64},  {1, 448, 64}, {2, 64, 96},    {3, 96, 96},
                             {4, 288, 160}, {5, 32, 192}, {6, 64, 192},   {7, 256, 224},
                             {8, 32, 256},  {9, 96, 256}, {10, 384, 288}, {11, 416, 288}};
    for (const Placed& a : apples) {
        EXPECT_EQ(g.ItemTable.kind[a.slot], 1) << "slot " << a.slot;
        EXPECT_EQ(g.ItemTable.x[a.slot], a.x) << "slot " << a.slot;
        EXPECT_EQ(g.ItemTable.y[a.slot], a.y) << "slot " << a.slot;
    }
    EXPECT_EQ(g.ItemTable.kind[12], 0);
    EXPECT_EQ(g.ApplesLeft, 12);
    // Thirteen bags are counted even though no bag takes an item slot, since bags stay shut in
    // their bricks until those break.
    EXPECT_EQ(g.BagsTotal, 13);

    // The two hidden ladders of column 8: stored as empty and drawn as empty.
    for (int r : {0, 1}) {
        EXPECT_EQ(g.cell(r, 8), CodeEmpty);
        // A hidden ladder is drawn with the empty tile, so nothing on screen gives it away.
        EXPECT_TRUE(sameRect(g.background, 256, 32 * r, patternSheet(), sheet::TileEmptyX,
                             sheet::TileRow, 32, 32));
    }
}

// Codes 0 to CodeCount - 1 fill columns 1 to 11, and bytes 0x80, 0xFF and 0x7F go into columns 12
// to 14. The expectations show that codes 5 to 8 become empty, codes 9 and 10 keep their values
// but are drawn with tile 3, and the three stray bytes become stone (4).
TEST(RoomStart, DrawsEachCodesTileAndStoresStrayCodesAsStone) {
    // Every code in order from column 1, then bytes the editor never writes.
    Room room = roomFrom({"@..............@", "@@@@@@@@@@@@@@@@"});
    for (int code = 0; code < CodeCount; ++code) room[1 + code] = static_cast<std::uint8_t>(code);
    room[12] = 0x80;
    room[13] = 0xFF;
    room[14] = 0x7F;
    Game g;
    g.spriteSheet = patternSheet();
    g.startTestPlay(room.data(), 0);

    struct Expect {
        int col, mapCode, tile;
    };
    const Expect cells[] = {{1, 0, 0},   {2, 1, 1},  {3, 2, 2},  {4, 3, 3}, {5, 4, 4},
                            {6, 0, 0},   {7, 0, 0},  {8, 0, 0},  {9, 0, 0}, {10, 9, 3},
                            {11, 10, 3}, {12, 4, 4}, {13, 4, 4}, {14, 4, 4}};
    for (const Expect& e : cells) {
        SCOPED_TRACE(::testing::Message() << "column " << e.col);
        EXPECT_EQ(g.cell(0, e.col), e.mapCode);
        EXPECT_TRUE(sameRect(g.background, 32 * e.col, 0, patternSheet(), 32 * e.tile,
                             sheet::TileRow, 32, 32));
    }
    // Shown at once: the playfield is the new background.
    EXPECT_TRUE(sameRect(g.playfield, 0, 0, g.background, 0, 0, PlayfieldWidth, PlayfieldHeight));
}

TEST(RoomStart, ClearsTheRoomsLiveStateButKeepsWhatCarriesOver) {
    // Every field below is given a value that startRoom must either reset or carry over, and the
    // timer is stopped so that its restart can be seen.
    TinyGame t({"@P.............@", "@@@@@@@@@@@@@@@@"});
    Game& g = *t;
    Counter host;
    g.setHost(&host);
    g.BombTable.timer[3] = 5;
    g.FragmentTable.active[10] = 1;
    g.HoleTable.phase[31] = 40;
    g.PopupTable.value[0] = 2;
    g.EnemyTable.state[100] = 1;
    g.ItemTable.kind[150] = 2;
    g.ChainValue = 4;
    g.DyingCounter = 12;
    g.BagsTaken = 3;
    g.LadderRevealRow = 4;
    g.GameState = StateGameOver;
    g.Player.dx = -16;
    g.Player.dy = 16;
    g.Player.facing = 3;
    g.Score = 77;
    g.Lives = 2;
    // A brick written into the play map that the stored room does not have, to show that the map
    // is rebuilt.
    g.setCell(0, 3, CodeBrick);
    g.KeyState = {1, 1, 1, 1, 1, 1, 1};
    g.setTimerEnabled(false);

    g.startRoom();

    EXPECT_EQ(g.BombTable.timer[3], 0);
    EXPECT_EQ(g.FragmentTable.active[10], 0);
    EXPECT_EQ(g.HoleTable.phase[31], 0);
    EXPECT_EQ(g.PopupTable.value[0], 0);
    EXPECT_EQ(g.EnemyTable.state[100], 0);
    EXPECT_EQ(g.ItemTable.kind[150], 0);
    EXPECT_EQ(g.ChainValue, 0);
    EXPECT_EQ(g.DyingCounter, 0);
    EXPECT_EQ(g.BagsTaken, 0);
    EXPECT_EQ(g.LadderRevealRow, -1);
    EXPECT_EQ(g.GameState, StatePlay);
    EXPECT_EQ(g.cell(0, 3), CodeEmpty); // rebuilt from the stored room
    // The reveal cursor goes back to the start of the loaded room set's data.
    EXPECT_EQ(g.revealCursor(), g.LoadedRoomSet.data());

    // Carried over from the last life.
    EXPECT_EQ(g.Player.dx, -16);
    EXPECT_EQ(g.Player.dy, 16);
    EXPECT_EQ(g.Player.facing, 3);
    EXPECT_EQ(g.Score, 77);
    EXPECT_EQ(g.Lives, 2);

    // Six key flags cleared; SPACE left alone.
    const KeyStateRecord& k = g.KeyState;
    EXPECT_EQ(k.up + k.right + k.down + k.left + k.shift + k.any, 0);
    EXPECT_EQ(k.space, 1);

    // Score 77 shows as 7700, and Lives 2 as REST 2.
    EXPECT_STREQ(g.StatusText, "ROOM  1  SCORE    7700  REST 2");
    EXPECT_EQ(host.statusShows, 1);
    EXPECT_EQ(host.playfieldShows, 1);
    // The last timerEnabledChanged call passed true.
    EXPECT_TRUE(host.timer);
    EXPECT_TRUE(g.timerEnabled());
}

} // namespace
