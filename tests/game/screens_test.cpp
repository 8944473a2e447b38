// Between rooms: the room-clear test and screen, the pause and wait after it,
// the end of a life, game over with the high score, and the ending.
#include "game/sprite_sheet.h"
#include "tests/game/play_probe.h"
#include "tests/game/tiny_room.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Sounds = std::vector<int>;

// She starts at (128, 32) beside a ladder that leads out through the top.
const std::initializer_list<const char*> ExitRoom = {"@....H.........@", "@...PH.........@",
                                                     "@@@@@@@@@@@@@@@@"};
// The same with an apple she never takes.
const std::initializer_list<const char*> ExitRoomWithApple = {
    "@....H.........@", "@...PH....a....@", "@@@@@@@@@@@@@@@@"};

// Five ticks: two steps right onto the ladder and three up; she is then at
// y = -16, and the next tick with the up arrow held takes her to y = -32.
void climbToTheTop(TinyGame& t) {
    t.hold({VkRight});
    t.tick(2);
    t.hold({VkUp});
    t.tick(3);
    // x = 128 + 2 × 16 and y = 32 − 3 × 16, so she moves 16 pixels a tick both ways; an ASSERT
    // failing here only returns from this helper, and the calling test goes on.
    ASSERT_EQ(t->Player.x, 160);
    ASSERT_EQ(t->Player.y, -16);
}

// Passes the surface's own width and height, so every pixel has to be black.
bool allBlack(const Surface& s) {
    return blackAt(s, 0, 0, s.width(), s.height());
}

// Both rooms are the same except for one apple far from her path, so any difference in when she
// leaves comes only from whether an apple is left.
TEST(RoomClear, SheLeavesTheRoomAtTheTopOnlyWhenNoAppleIsLeft) {
    for (bool appleLeft : {false, true}) {
        SCOPED_TRACE(::testing::Message() << "apple left: " << appleLeft);
        TinyGame t(appleLeft ? ExitRoomWithApple : ExitRoom);
        climbToTheTop(t);
        // At y = -16 she is still inside the room. The state changes only in the tick that takes
        // her to -32.
        EXPECT_EQ(t->GameState, StatePlay);
        t.tick();
        EXPECT_EQ(t->Player.y, -32);
        EXPECT_EQ(t->GameState, appleLeft ? StatePlay : StateClearPause);
        if (appleLeft) {
            // With an apple left, five more ticks of holding up leave her at -32 and keep the game
            // in play.
            t.tick(5);
            EXPECT_EQ(t->Player.y, -32);
            EXPECT_EQ(t->GameState, StatePlay);
        } else {
            // The clear's sound is the only one of that tick.
            EXPECT_EQ(soundsOfLastTick(*t), Sounds{SoundRoomClear});
        }
    }
}

TEST(RoomClear, ADeathInTheTickOfLeavingTheRoomDoesNotStopTheClear) {
    TinyGame t(ExitRoom);
    climbToTheTop(t);
    placeBomb(*t, 0, 160, -32, 11); // bursts where she arrives
    t.tick();
    // She has started dying (counter 1), yet the room is still cleared and no life is taken in
    // this tick.
    EXPECT_EQ(t->DyingCounter, 1);
    EXPECT_EQ(t->GameState, StateClearPause);
    EXPECT_EQ(t->Lives, 5);
    EXPECT_EQ(soundsOfLastTick(*t), Sounds{SoundDeath}); // the clear is silent while she dies
}

TEST(RoomClear, TheScreenShowsTheShareOfMoneyBagsAndThePerfectBonus) {
    struct Case {
        int taken, total;
        const char* itemLine;
        bool perfect;
    };
    // 2 of 3 bags gives 66, not 67, so the share is cut down to a whole number. A set with no bags
    // at all shows 0% and no bonus.
    const Case cases[] = {
        {2, 3, "ITEM   66%", false},
        {3, 3, "ITEM  100%", true},
        {0, 0, "ITEM    0%", false},
        {0, 2, "ITEM    0%", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemLine);
        TinyGame t(ExitRoom, TinyGame::Mode::LoadedSet, true);
        climbToTheTop(t);
        t->BagsTaken = c.taken;
        t->BagsTotal = c.total;
        // The screen announces a bonus of 1000, but Score grows from 40 to 50. The stored score is
        // ten times smaller than the shown bonus.
        t->Score = 40;
        const std::string status = t->StatusText;
        t.tick();
        const Surface& sheet = t->spriteSheet;
        // textAt reads a run of 16-pixel character cells: here 14 characters from column 9 of row
        // 4.
        EXPECT_EQ(textAt(t->background, 9, 4, 14, sheet), "ROOM  1 CLEAR!");
        EXPECT_EQ(textAt(t->background, 11, 6, 10, sheet), c.itemLine);
        EXPECT_EQ(textAt(t->background, 6, 7, 19, sheet),
                  c.perfect ? "PERFECT! BONUS 1000" : std::string(19, ' '));
        EXPECT_EQ(textAt(t->background, 2, 13, 18, sheet), "THANK YOU, ZOMMEL!");
        EXPECT_EQ(t->Score, c.perfect ? 50 : 40);
        EXPECT_EQ(std::string(t->StatusText), status); // the bonus shows from the next room on
        // The clear screen is drawn into the background and copied whole to the playfield in the
        // same tick.
        EXPECT_TRUE(
            sameRect(t->playfield, 0, 0, t->background, 0, 0, PlayfieldWidth, PlayfieldHeight));
    }
}

TEST(RoomClear, TheAppleRowHasOneAppleForEveryRoomReached) {
    for (int roomIndex : {0, 4, 9}) {
        SCOPED_TRACE(::testing::Message() << "room index " << roomIndex);
        TinyGame t(ExitRoom, TinyGame::Mode::LoadedSet, true);
        climbToTheTop(t);
        t->RoomIndex = roomIndex;
        t.tick();
        const Surface& sheet = t->spriteSheet;
        // A two-digit room number takes the place of one of the two spaces, so the title stays 14
        // characters long.
        const std::string title = roomIndex == 9
                                      ? "ROOM 10 CLEAR!"
                                      : "ROOM  " + std::to_string(roomIndex + 1) + " CLEAR!";
        EXPECT_EQ(textAt(t->background, 9, 4, 14, sheet), title);
        // Frame four of the enemy row (x = 3 × 32) sits at the row's start, before the apples.
        EXPECT_TRUE(sameRect(t->background, 64, 224, sheet, 3 * 32, sheet::EnemyRow, 32, 32));
        // Eleven places from x = 112, 32 apart. For room index 4, places 0 to 4 (x = 112 to 240)
        // hold apples and the rest are black. Place 10 (x = 432) is black in every case here.
        for (int i = 0; i <= 10; ++i) {
            const int x = 112 + 32 * i;
            if (i <= roomIndex) {
                EXPECT_TRUE(
                    sameRect(t->background, x, 224, sheet, sheet::AppleX, sheet::ObjectRow, 32, 32))
                    << "apple " << i;
            } else {
                EXPECT_TRUE(blackAt(t->background, x, 224, 32, 32)) << "apple " << i;
            }
        }
    }
}

TEST(ClearWait, KeysAreIgnoredForFiveTicksAndAHeldKeyGoesOnAtTheSixth) {
    TinyGame t(ExitRoom);
    climbToTheTop(t);
    t.tick(); // the clear, the up arrow still held
    for (int k = 1; k <= 5; ++k) {
        t.tick();
        // GameState itself counts the pause, going up by one each tick for five ticks.
        EXPECT_EQ(t->GameState, 1 + k) << "tick " << k;
        EXPECT_EQ(t->RoomIndex, 0);
    }
    t.tick();
    EXPECT_EQ(t->GameState, StatePlay);
    EXPECT_EQ(t->RoomIndex, 1);
    // Clearing a room adds a life, 5 to 6.
    EXPECT_EQ(t->Lives, 6);

    // A key pressed and let go during the pause is not remembered.
    TinyGame u(ExitRoom);
    climbToTheTop(u);
    u.tick();
    u.hold({});
    u.tick();
    u.hold({VkLeft});
    u.tick(2);
    u.hold({});
    // Eight ticks after the clear with nothing held at the end: the pause is over and the game
    // waits. The left arrow pressed and released during the pause did not carry it on.
    u.tick(5);
    EXPECT_EQ(u->GameState, StateClearWait);
    u.hold({VkShift});
    u.tick();
    EXPECT_EQ(u->GameState, StatePlay);
    EXPECT_EQ(u->RoomIndex, 1);
}

TEST(ClearWait, AKeyAfterTheClearLeadsOnAccordingToWhereTheRoomsComeFrom) {
    struct Case {
        const char* name;
        TinyGame::Mode mode;
        int playMode; // forced after the start, -1 to keep it
        int roomIndex;
        int state, roomAfter, livesAfter, playModeAfter;
    };
    const Case cases[] = {
        {"a loaded set goes on to its next room", TinyGame::Mode::LoadedSet, -1, 0, StatePlay, 1, 6,
         ModeLoadedSet},
        {"the tenth room of a loaded set leads to the title", TinyGame::Mode::LoadedSet, -1, 9,
         StateTitle, 10, 6, ModeBuiltIn},
        {"the tenth built-in room leads to the ending", TinyGame::Mode::LoadedSet, ModeBuiltIn, 9,
         StateEnding, 10, 6, ModeBuiltIn},
        {"test play starts the same room again", TinyGame::Mode::TestPlay, -1, 0, StatePlay, 0, 5,
         ModeTestPlay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TinyGame t(ExitRoom, c.mode, true);
        // Set before climbing, since the mode decides where the clear leads.
        if (c.playMode >= 0) t->PlayMode = static_cast<std::int8_t>(c.playMode);
        t->RoomIndex = c.roomIndex;
        climbToTheTop(t);
        t.tick(7); // the clear, five ticks of pause, the wait with the up arrow held
        EXPECT_EQ(t->GameState, c.state);
        EXPECT_EQ(t->RoomIndex, c.roomAfter);
        // Test play does not give the extra life that a clear gives in the other modes.
        EXPECT_EQ(t->Lives, c.livesAfter);
        EXPECT_EQ(t->PlayMode, c.playModeAfter);
        if (c.state == StatePlay) {
            // Test play puts her back on ExitRoom's start cell (128, 32). The next room of the
            // loaded set puts her at (32, 0).
            EXPECT_EQ(t->Player.x, c.roomAfter == 0 ? 128 : 32);
            EXPECT_EQ(t->Player.y, c.roomAfter == 0 ? 32 : 0);
        }
        if (c.state == StateEnding) {
            // Entering the ending wipes both surfaces to black.
            EXPECT_TRUE(allBlack(t->background));
            EXPECT_TRUE(allBlack(t->playfield));
        }
    }
}

// She drops a bomb and stays on it, holding SHIFT; the death end comes in
// the 31st tick.
void dieOnOwnBomb(TinyGame& t) {
    // Releases whatever the caller held, so only SHIFT is down for the thirty ticks.
    t.hold({});
    t.hold({VkShift});
    t.tick(30);
    // From 20, one more tick ends the death. The game-over tests set this value directly for the
    // same reason.
    ASSERT_EQ(t->DyingCounter, 20);
    t.tick();
}

TEST(DeathEnd, TheRoomStartsAgainWithTheScoreKeptAndALifeLess) {
    TinyGame t({"@..............@", "@......P.a.....@", "@@@@@@@@@@@@@@@@"});
    t.hold({VkRight});
    t.tick(5); // the apple is taken in the fifth tick, as she walks on to x = 304
    EXPECT_EQ(t->ApplesLeft, 0);
    const int score = t->Score;
    // One apple adds 1 to Score.
    EXPECT_EQ(score, 1);
    t.hold({VkLeft});
    t.tick(5); // back on her start cell
    dieOnOwnBomb(t);
    EXPECT_EQ(t->GameState, StatePlay);
    EXPECT_EQ(t->DyingCounter, 0);
    EXPECT_EQ(t->Lives, 4);
    EXPECT_EQ(t->Score, score);
    EXPECT_EQ(t->ApplesLeft, 1); // the room is back as stored
    // 'P' stands in column 7, row 1 of the room: 7 × 32 = 224 and 1 × 32 = 32.
    EXPECT_EQ(t->Player.x, 224);
    EXPECT_EQ(t->Player.y, 32);
}

TEST(DeathEnd, TheSixthDeathOfAGameWithNoRoomClearedEndsIt) {
    TinyGame t({"@..............@", "@......P.......@", "@@@@@@@@@@@@@@@@"},
               TinyGame::Mode::LoadedSet, true);
    // Each of the first five deaths takes a life, 5 down to 0, and play goes on.
    for (int death = 1; death <= 5; ++death) {
        dieOnOwnBomb(t);
        EXPECT_EQ(t->GameState, StatePlay) << "death " << death;
        EXPECT_EQ(t->Lives, 5 - death);
    }
    dieOnOwnBomb(t);
    EXPECT_EQ(t->GameState, StateGameOver);
    // The sixth death takes Lives below zero, and that ends the game.
    EXPECT_EQ(t->Lives, -1);
    EXPECT_EQ(textAt(t->playfield, 11, 12, 10, t->spriteSheet), "GAME  OVER");
    EXPECT_EQ(t->HiScore, 100);
}

TEST(DeathEnd, InTestPlayADeathNeverCostsALife) {
    TinyGame t({"@..............@", "@......P.......@", "@@@@@@@@@@@@@@@@"},
               TinyGame::Mode::TestPlay);
    // With no lives left, a death in any other mode would end the game.
    t->Lives = 0;
    dieOnOwnBomb(t);
    EXPECT_EQ(t->GameState, StatePlay);
    EXPECT_EQ(t->Lives, 0);
}

TEST(GameOver, TheHighScoreChangesOnlyWhenBeatenAndOnlyThenIsItAnnounced) {
    struct Case {
        int score, hiBefore, hiAfter;
    };
    // A score equal to the high score does not beat it, so 100 against 100 is not announced.
    for (const Case& c : {Case{150, 100, 150}, Case{100, 100, 100}, Case{99, 100, 100}}) {
        SCOPED_TRACE(::testing::Message() << "score " << c.score);
        TinyGame t({"@..............@", "@......P.......@", "@@@@@@@@@@@@@@@@"},
                   TinyGame::Mode::LoadedSet, true);
        t->Lives = 0;
        t->Score = c.score;
        t->HiScore = c.hiBefore;
        // No lives and a death at its last count: the next tick ends the death and, with it, the
        // game.
        t->DyingCounter = 20;
        t.hold({VkDown});
        t.tick();
        const Surface& sheet = t->spriteSheet;
        EXPECT_EQ(t->GameState, StateGameOver);
        EXPECT_EQ(t->HiScore, c.hiAfter);
        EXPECT_EQ(textAt(t->background, 11, 12, 10, sheet), "GAME  OVER");
        EXPECT_EQ(textAt(t->background, 12, 14, 9, sheet),
                  c.hiAfter != c.hiBefore ? "HI-SCORE!" : std::string(9, ' '));
        EXPECT_TRUE(
            sameRect(t->playfield, 0, 0, t->background, 0, 0, PlayfieldWidth, PlayfieldHeight));
    }
}

// The first part shows the game over screen waits for a fresh key. The second shows a key held
// from before the game over carries straight on.
TEST(GameOver, AKeyTakesTheGameBackToTheTitle) {
    TinyGame t({"@..............@", "@......P.......@", "@@@@@@@@@@@@@@@@"});
    t->Lives = 0;
    t->DyingCounter = 20;
    t.hold({VkDown});
    t.tick();
    ASSERT_EQ(t->GameState, StateGameOver);
    t.hold({});
    t.tick(3);
    // Three ticks with nothing held leave the game over screen up.
    EXPECT_EQ(t->GameState, StateGameOver);
    t.hold({VkLeft});
    t.tick();
    EXPECT_EQ(t->GameState, StateTitle);
    // Going back to the title also sets the mode back to built-in rooms.
    EXPECT_EQ(t->PlayMode, ModeBuiltIn);

    // A key still held when the screen has been wiped in goes on at once.
    TinyGame held({"@..............@", "@......P.......@", "@@@@@@@@@@@@@@@@"});
    held->Lives = 0;
    held->DyingCounter = 20;
    held.hold({VkDown});
    // One tick to reach game over and one more with the down arrow still held to reach the title.
    held.tick(2);
    EXPECT_EQ(held->GameState, StateTitle);
}

TEST(Ending, EveryTickAddsOneAppleAtARandomPlaceUnderTheClosingLines) {
    TinyGame t(ExitRoom, TinyGame::Mode::LoadedSet, true);
    // Forcing built-in mode on the tenth room makes the clear lead to the ending rather than the
    // title.
    t->PlayMode = ModeBuiltIn;
    t->RoomIndex = 9;
    climbToTheTop(t);
    t.tick(7);
    ASSERT_EQ(t->GameState, StateEnding);
    const Surface& sheet = t->spriteSheet;

    // The game's generator: state starting at 1, first draw 346.
    std::uint32_t state = 1;
    auto draw = [&state] {
        // This is a linear congruential step. Each draw is bits 16 to 30 of the new state, so from
        // 0 to 32767.
        state = state * 22695477u + 1u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    };
    // The expected picture is never cleared, so apples pile up here just as on the playfield.
    Surface expected(PlayfieldWidth, PlayfieldHeight);
    for (int tick = 1; tick <= 60; ++tick) {
        t.tick();
        // Two draws per tick, x first, then y, each reduced to the range the game uses.
        const int x = draw() % 480;
        const int y = draw() % 352;
        if (tick == 1) {
            EXPECT_EQ(x, 346); // the first draw of a run
        }
        ASSERT_TRUE(x >= 0 && x < 480 && y >= 0 && y < 352);
        expected.drawMasked(x, y, 32, 32, sheet, sheet::AppleX, sheet::ObjectMaskRow, sheet::AppleX,
                            sheet::ObjectRow);
        // The lines are redrawn after every apple, so a new apple never covers them.
        drawText(expected, 8 * 16, 8 * 16, "COUNGRATULATIONS!", sheet);
        drawText(expected, 3 * 16, 16 * 16, "THANK YOU FOR YOUR PLAYING", sheet);
        ASSERT_TRUE(sameRect(t->playfield, 0, 0, expected, 0, 0, PlayfieldWidth, PlayfieldHeight))
            << "tick " << tick;
        EXPECT_EQ(t->GameState, StateEnding);
    }
    EXPECT_EQ(textAt(t->playfield, 8, 8, 17, sheet), "COUNGRATULATIONS!");
    EXPECT_EQ(textAt(t->playfield, 3, 16, 26, sheet), "THANK YOU FOR YOUR PLAYING");
    EXPECT_TRUE(allBlack(t->background));
    // The game's generator state matches this one after the sixty ticks' 120 draws.
    EXPECT_EQ(t->RandomState, state);
}

} // namespace
