// The tick and its states: the title screen, the new game on SPACE, the
// pause and wait after a room clear, and the way back from game over.
#include "game/sprite_sheet.h"
#include "tests/game/tiny_room.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int KeyA = 65;

// Records what the game asks of its host instead of drawing to a window: how many times the
// playfield and the status bar are shown, whether the tick timer is on, and the last caption, so
// tests can check what is shown and when.
struct ScreenHost : GameHost {
    int playfieldShows = 0, statusShows = 0;
    bool timer = false;
    std::string caption;
    void showPlayfield() override { ++playfieldShows; }
    void showStatusBar() override { ++statusShows; }
    void timerEnabledChanged(bool enabled) override { timer = enabled; }
    void setCaption(const char* text) override { caption = text; }
};

// Where the font's glyph of c lies in the sheet.
bool glyphAt(const Surface& s, int x, int y, char c) {
    // The glyphs are 16 x 16 cells, sixteen to a sheet row, with character code 32 at the top
    // left. For example, 'Z' is 90: column 90 & 15 = 10 gives x 160, and row 90 / 16 = 5 gives y
    // 80 - 32 = 48.
    return sameRect(s, x, y, patternSheet(), (c & 15) * 16, (c / 16) * 16 - 32, 16, 16);
}

// Starting the game enters the title state in built-in mode with the timer on. The sheet is copied
// into spriteSheet, and the title is drawn into the background and wiped onto the playfield.
TEST(TitleScreen, IsDrawnAtStartUpAndWaitsForSpace) {
    ScreenHost host;
    Game g(&host);
    g.start(patternSheet());

    EXPECT_EQ(g.GameState, StateTitle);
    EXPECT_EQ(g.PlayMode, ModeBuiltIn);
    EXPECT_TRUE(host.timer);
    EXPECT_EQ(host.caption, "ZOMMEL & VRIX");
    EXPECT_EQ(host.playfieldShows, 4); // the four passes of the wipe
    EXPECT_TRUE(
        sameRect(g.spriteSheet, 0, 0, patternSheet(), 0, 0, PlayfieldWidth, PlayfieldHeight));
    EXPECT_TRUE(sameRect(g.playfield, 0, 0, g.background, 0, 0, PlayfieldWidth, PlayfieldHeight));

    const Surface& s = patternSheet();
    EXPECT_TRUE(sameRect(g.background, 128, 64, s, sheet::LogoX, sheet::LogoY, 256, 32));
    EXPECT_TRUE(sameRect(g.background, 64, 152, s, 96, sheet::HeroineRow, 32, 32));
    EXPECT_TRUE(glyphAt(g.background, 96, 160, 'Z'));
    EXPECT_TRUE(glyphAt(g.background, 176, 160, 'L'));
    EXPECT_TRUE(glyphAt(g.background, 128, 208, 'C'));
    EXPECT_TRUE(glyphAt(g.background, 384, 208, 'E'));
    EXPECT_TRUE(glyphAt(g.background, 128, 240, 'S'));
    EXPECT_TRUE(glyphAt(g.background, 144, 320, 'P'));
    EXPECT_TRUE(glyphAt(g.background, 352, 320, 'Y'));
    EXPECT_FALSE(sameRect(g.background, 64, 368, Surface(16, 16), 0, 0, 16, 16)); // the credit line
    // The corner is black because the title is drawn on a black background, not copied from the
    // sheet, whose pixels are never black.
    EXPECT_EQ(g.background.at(0, 0), Black);

    EXPECT_STREQ(g.StatusText, "HI-SCORE   10000");
    EXPECT_TRUE(glyphAt(g.statusBar, 128, 8, 'H'));
    // The status text starts at x 128, so everything to its left on row 12 stays black.
    for (int x = 0; x < 128; ++x) EXPECT_EQ(g.statusBar.at(x, 12), Black);
}

// Each key other than SPACE is pressed, held for two ticks and released. None of them may leave
// the title, show anything, or change a pixel of the playfield or the status bar.
TEST(TitleScreen, OnlySpaceStartsAGameAndTheTitleStaysStill) {
    ScreenHost host;
    Game g(&host);
    g.start(patternSheet());
    const Surface field = g.playfield, bar = g.statusBar;
    const int shows = host.playfieldShows + host.statusShows;
    for (int key : {int(VkUp), int(VkRight), int(VkDown), int(VkLeft), int(VkShift), KeyA}) {
        g.keyDown(key);
        g.tick();
        g.tick();
        g.keyUp(key);
    }
    EXPECT_EQ(g.GameState, StateTitle);
    EXPECT_EQ(host.playfieldShows + host.statusShows, shows);
    EXPECT_TRUE(sameRect(g.playfield, 0, 0, field, 0, 0, PlayfieldWidth, PlayfieldHeight));
    EXPECT_TRUE(sameRect(g.statusBar, 0, 0, bar, 0, 0, PlayfieldWidth, StatusBarHeight));

    // One tick with SPACE down starts a new game: room index 0 with score 0, five lives and the
    // heroine at (224, 288).
    g.keyDown(VkSpace);
    g.tick();
    EXPECT_EQ(g.GameState, StatePlay);
    EXPECT_EQ(g.PlayMode, ModeBuiltIn);
    EXPECT_EQ(g.RoomIndex, 0);
    EXPECT_EQ(g.Score, 0);
    EXPECT_EQ(g.Lives, 5);
    EXPECT_EQ(g.Player.x, 224);
    EXPECT_EQ(g.Player.y, 288);
    EXPECT_TRUE(host.timer);
    // The room number is shown counted from 1, so room index 0 appears as ROOM 1.
    EXPECT_STREQ(g.StatusText, "ROOM  1  SCORE     000  REST 5");
}

// start() clears a SPACE that was already down, so the title waits for a fresh key-down and
// ignores the held key until it repeats.
TEST(TitleScreen, SpaceHeldWhileItIsDrawnNeedsANewKeyDown) {
    Game g;
    g.keyDown(VkSpace);
    g.start(patternSheet());
    EXPECT_EQ(g.KeyState.space, 0);
    g.tick();
    g.tick();
    EXPECT_EQ(g.GameState, StateTitle);
    g.keyDown(VkSpace); // the held key's auto-repeat
    g.tick();
    EXPECT_EQ(g.GameState, StatePlay);
}

TEST(TitleScreen, ANewGameResetsScoreLivesAndRoomOfTheLastOne) {
    Game g;
    g.start(patternSheet());
    g.Score = 999;
    g.Lives = 1;
    g.RoomIndex = 7;
    g.keyDown(VkSpace);
    g.tick();
    EXPECT_EQ(g.Score, 0);
    EXPECT_EQ(g.Lives, 5);
    EXPECT_EQ(g.RoomIndex, 0);
    EXPECT_EQ(g.KeyState.space, 1); // room start leaves SPACE alone
    EXPECT_EQ(g.KeyState.any, 0);
}

// A ladder from row 1 up through row 0 and no apples: climbing out clears the room.
Room clearableRoom() {
    // The ladder is in column 2, which is x 64 at 32 pixels per column. That is where the clear
    // tests put the heroine.
    return roomFrom({"@.H............@", "@.H............@", "@@@@@@@@@@@@@@@@"});
}

// Holding Up from (64, 32), four ticks bring the heroine to y -32, which ends the room and sets
// state 1. The state then counts up one per tick to 6 while the arrow is ignored. On the next tick
// the held arrow moves the game into room index 1, and the clear has raised the lives from 5 to 6.
TEST(TickStates, AfterAClearFivePauseTicksThenAKeyGoesOn) {
    TinyGame t(clearableRoom());
    Game& g = *t;
    ScreenHost host;
    g.setHost(&host);
    g.Player.x = 64;
    g.Player.y = 32;
    t.hold({VkUp});
    t.tick(4);
    ASSERT_EQ(g.Player.y, -32);
    ASSERT_EQ(g.GameState, 1);
    // The arrow is still held: it is ignored for five ticks and counts at the sixth.
    const int shows = host.playfieldShows;
    for (int state = 2; state <= 6; ++state) {
        t.tick();
        EXPECT_EQ(g.GameState, state);
        EXPECT_EQ(g.RoomIndex, 0);
    }
    EXPECT_EQ(host.playfieldShows, shows); // nothing is drawn meanwhile
    t.tick();
    EXPECT_EQ(g.GameState, StatePlay);
    EXPECT_EQ(g.RoomIndex, 1);
    EXPECT_EQ(g.Lives, 6);
}

// With no key held, the state stays at StateClearWait for twenty ticks. Any key, here KeyA, then
// starts the next room.
TEST(TickStates, TheWaitAfterAClearLastsUntilAKey) {
    TinyGame t(clearableRoom());
    Game& g = *t;
    g.Player.x = 64;
    g.Player.y = 32;
    t.hold({VkUp});
    t.tick(4);
    t.hold({});
    t.tick(20);
    EXPECT_EQ(g.GameState, StateClearWait);
    t.hold({KeyA});
    t.tick();
    EXPECT_EQ(g.GameState, StatePlay);
    EXPECT_EQ(g.RoomIndex, 1);
}

// A state that play never sets is still handled: 7 goes to the title in one tick, and 3 counts up
// to 4 even with a key down, just as the pause does.
TEST(TickStates, StrayStatesCountUpLikeThePause) {
    Game g;
    g.GameState = 7; // never set by the game
    g.tick();
    EXPECT_EQ(g.GameState, StateTitle);
    g.GameState = 3;
    g.keyDown(KeyA);
    g.tick();
    EXPECT_EQ(g.GameState, 4);
}

// With no lives left, the heroine is walled in and dies. After 21 ticks the game is over. Five
// quiet ticks then change nothing and show nothing, and a key returns to the title screen in
// built-in mode.
TEST(TickStates, GameOverReturnsToTheTitleOnAKey) {
    TinyGame t({"@..............@", "@@@@@@@@@@@@@@@@", "@.............a@"});
    Game& g = *t;
    ScreenHost host;
    g.setHost(&host);
    g.Lives = 0;
    g.Player.x = 64;
    g.setCell(0, 2, CodeBrick); // shut in at the end of the first tick
    t.hold({KeyA});
    t.tick(21);
    ASSERT_EQ(g.GameState, StateGameOver);
    t.hold({});
    const int shows = host.playfieldShows;
    t.tick(5);
    EXPECT_EQ(g.GameState, StateGameOver);
    EXPECT_EQ(host.playfieldShows, shows);
    t.hold({KeyA});
    t.tick();
    EXPECT_EQ(g.GameState, StateTitle);
    EXPECT_EQ(g.PlayMode, ModeBuiltIn);
    EXPECT_TRUE(host.timer);
    EXPECT_EQ(host.caption, "ZOMMEL & VRIX");
}

// Each play tick first copies the background onto the playfield and shows it once. The 128 x 128
// square scribbled over the top left is therefore gone after one tick, and the heroine at x 256
// stays clear of it.
TEST(PlayTick, StartsFromTheBackgroundAndShowsOnce) {
    TinyGame t({"@..............@", "@@@@@@@@@@@@@@@@", "@.............a@"});
    Game& g = *t;
    ScreenHost host;
    g.setHost(&host);
    g.Player.x = 256; // out of the way of the picture scribbled below
    g.playfield.fillBlack(0, 0, PlayfieldWidth, PlayfieldHeight);
    g.playfield.blit(0, 0, 128, 128, patternSheet(), 0, 0, Rop::Copy);
    t.tick();
    EXPECT_TRUE(sameRect(g.playfield, 0, 0, g.background, 0, 0, 128, 128));
    EXPECT_EQ(host.playfieldShows, 1);
}

} // namespace
