// Text with the sheet font, the status line and the four-pass wipe.
#include "tests/game/tiny_room.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// A host that counts what it is asked to show and keeps a picture of the
// playfield at every showing.
struct ShowRecorder : GameHost {
    // Must be set before the game asks for a showing, because showPlayfield reads the playfield
    // through it.
    Game* game = nullptr;
    // Each entry is a copy of the playfield at the moment it was shown, so the wipe's passes can
    // be checked one by one after wipeIn returns.
    std::vector<Surface> playfields;
    int statusShows = 0;
    void showPlayfield() override { playfields.push_back(game->playfield); }
    void showStatusBar() override { ++statusShows; }
};

// A game whose sheet is the pattern sheet and whose surfaces are all black.
struct DrawGame {
    Game game;
    // Every surface starts black, so any pixel that is not black afterwards comes from the print
    // under test.
    DrawGame() {
        game.spriteSheet = patternSheet();
        game.playfield.fillBlack(0, 0, PlayfieldWidth, PlayfieldHeight);
        game.background.fillBlack(0, 0, PlayfieldWidth, PlayfieldHeight);
        game.statusBar.fillBlack(0, 0, PlayfieldWidth, StatusBarHeight);
    }
};

// Scans every pixel; the glyph tests use it to prove that a character outside the font draws
// nothing at all.
bool allBlack(const Surface& s) {
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.at(x, y) != Black) return false;
    return true;
}

struct GlyphCase {
    char c;
    bool drawn;
    int sheetX, sheetY; // where its glyph lies in the sheet
};

TEST(Glyphs, EachCharacterIsCutFromItsPlaceInTheFont) {
    const GlyphCase cases[] = {
        {' ', true, 0, 0},     {'!', true, 16, 0},    {'/', true, 240, 0},   {'0', true, 0, 16},
        {'9', true, 144, 16},  {'?', true, 240, 16},  {'@', true, 0, 32},    {'A', true, 16, 32},
        {'O', true, 240, 32},  {'P', true, 0, 48},    {'Z', true, 160, 48},  {'_', true, 240, 48},
        {'\x1f', false, 0, 0}, {'`', false, 0, 0},    {'a', false, 0, 0},    {'\x7f', false, 0, 0},
        {'\x80', false, 0, 0}, {'\xc1', false, 0, 0}, {'\xff', false, 0, 0}, {'\x01', false, 0, 0},
    };
    for (const GlyphCase& g : cases) {
        SCOPED_TRACE(::testing::Message() << "character " << int(static_cast<unsigned char>(g.c)));
        DrawGame d;
        const char text[] = {g.c, 0};
        // Column 2 and row 3 map to pixel (32, 48), because text cells are 16 pixels square.
        d.game.printOnBackground(2, 3, text);
        if (g.drawn)
            EXPECT_TRUE(
                sameRect(d.game.background, 32, 48, patternSheet(), g.sheetX, g.sheetY, 16, 16));
        else
            EXPECT_TRUE(allBlack(d.game.background));
    }
}

TEST(Glyphs, TheThreePrintersDrawOnTheirOwnSurfaces) {
    DrawGame d;
    d.game.printOnBackground(0, 0, "A");
    EXPECT_TRUE(sameRect(d.game.background, 0, 0, patternSheet(), 16, 32, 16, 16));
    // The status printer takes a column only and draws at y = 8, so column 1 lands at x 16. 'R'
    // (82) comes from (32, 48).
    d.game.printOnStatusBar(1, "R");
    EXPECT_TRUE(sameRect(d.game.statusBar, 16, 8, patternSheet(), 32, 48, 16, 16));
    d.game.printOnPlayfield(3, 5, "0");
    EXPECT_TRUE(sameRect(d.game.playfield, 48, 80, patternSheet(), 0, 16, 16, 16));

    DrawGame only2;
    only2.game.printOnStatusBar(0, "ZZ");
    EXPECT_TRUE(allBlack(only2.game.playfield));
    EXPECT_TRUE(allBlack(only2.game.background));
    // Only rows 8 to 23 of the bar are drawn, so the rows just above and below stay black.
    EXPECT_EQ(only2.game.statusBar.at(0, 7), Black);  // above the glyph row
    EXPECT_EQ(only2.game.statusBar.at(0, 24), Black); // below it
}

TEST(Glyphs, ACharacterOutsideTheFontKeepsItsPlaceAndNothingWraps) {
    DrawGame d;
    // The undrawn \x80 still uses up column 1, so 'Z' lands in column 2 at x 32 with a black gap
    // before it.
    d.game.printOnBackground(0, 1, "A\x80Z");
    EXPECT_TRUE(sameRect(d.game.background, 0, 16, patternSheet(), 16, 32, 16, 16));
    EXPECT_TRUE(sameRect(d.game.background, 32, 16, patternSheet(), 160, 48, 16, 16));
    for (int y = 16; y < 32; ++y)
        for (int x = 16; x < 32; ++x) EXPECT_EQ(d.game.background.at(x, y), Black);

    DrawGame edge;
    // With 'A' in column 31, every pixel left of x 496 staying black shows that the 'B' after it
    // is not wrapped onto a following row.
    edge.game.printOnBackground(31, 0, "AB");
    EXPECT_TRUE(sameRect(edge.game.background, 496, 0, patternSheet(), 16, 32, 16, 16));
    for (int y = 0; y < PlayfieldHeight; ++y)
        for (int x = 0; x < 496; ++x) ASSERT_EQ(edge.game.background.at(x, y), Black);
}

struct StatusCase {
    std::int32_t room, score, lives;
    const char* line;
};

TEST(StatusLine, FormatsRoomScoreAndRest) {
    // Room shows as index plus one in two columns, score as a five-column number followed by "00",
    // and rest in two columns. Numbers wider than that lengthen the line rather than being cut.
    const StatusCase cases[] = {
        {0, 0, 5, "ROOM  1  SCORE     000  REST 5"},
        {9, 250, 14, "ROOM 10  SCORE   25000  REST14"},
        {4, 99999, 0, "ROOM  5  SCORE 9999900  REST 0"},
        {0, 123456, 3, "ROOM  1  SCORE 12345600  REST 3"},
        {INT_MAX, INT_MAX, INT_MAX, "ROOM 2147483648  SCORE 214748364700  REST2147483647"},
        {-1, INT_MIN, -1, "ROOM  0  SCORE -214748364800  REST-1"},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.line);
        DrawGame d;
        ShowRecorder host;
        host.game = &d.game;
        d.game.setHost(&host);
        d.game.RoomIndex = c.room;
        d.game.Score = c.score;
        d.game.Lives = c.lives;
        d.game.drawStatusLine();
        EXPECT_STREQ(d.game.StatusText, c.line);
        EXPECT_EQ(host.statusShows, 1);
        // Printed from column 1 at y = 8, cut at the bar's right edge.
        const std::string line = c.line;
        // Only columns 1 to 31 are compared, since drawing stops at the bar's right edge.
        for (int i = 0; i < 31 && i < static_cast<int>(line.size()); ++i) {
            const int ch = line[i];
            EXPECT_TRUE(sameRect(d.game.statusBar, 16 * (i + 1), 8, patternSheet(), (ch & 15) * 16,
                                 (ch / 16) * 16 - 32, 16, 16))
                << "column " << i + 1;
        }
        // x 5 lies left of column 1, so the whole strip must stay black.
        for (int y = 0; y < StatusBarHeight; ++y) EXPECT_EQ(d.game.statusBar.at(5, y), Black);
    }
}

TEST(StatusLine, OverwritesTheLastLineWithoutClearingTheBar) {
    DrawGame d;
    // The score 1234567 prints as 123456700, which gives a line of 32 characters.
    d.game.Score = 1234567; // a line of 32 characters, reaching column 32 and past the bar
    d.game.drawStatusLine();
    Surface longLine = d.game.statusBar;
    d.game.Score = 0;
    d.game.drawStatusLine();
    // The short line covers columns 1 to 30; column 31 still holds the old line's text.
    EXPECT_TRUE(sameRect(d.game.statusBar, 496, 0, longLine, 496, 0, 16, 32));
    // This confirms that the second call really redrew the left part of the bar.
    EXPECT_FALSE(sameRect(d.game.statusBar, 16, 0, longLine, 16, 0, 480, 32));
}

TEST(wipeIn, RevealsEveryFourthRowPerPassAndShowsAfterEach) {
    DrawGame d;
    ShowRecorder host;
    host.game = &d.game;
    d.game.setHost(&host);
    // A patterned background makes each row distinguishable, so a row revealed too early or too
    // late fails the comparison.
    d.game.background = patternSheet();
    d.game.statusBar = Surface(PlayfieldWidth, StatusBarHeight);
    d.game.statusBar.blit(0, 0, PlayfieldWidth, StatusBarHeight, patternSheet(), 0, 100, Rop::Copy);
    // The bar is saved so the test can check afterwards that wipeIn left it untouched.
    const Surface bar = d.game.statusBar;

    d.game.wipeIn();

    ASSERT_EQ(host.playfields.size(), 4u);
    const Surface blackRow(PlayfieldWidth, 1);
    for (int pass = 0; pass < 4; ++pass) {
        SCOPED_TRACE(::testing::Message() << "after pass " << pass);
        const Surface& shown = host.playfields[pass];
        for (int y = 0; y < PlayfieldHeight; ++y) {
            // After pass p, a row shows the background when y % 4 <= p. After pass 1, rows 0, 1, 4
            // and 5 are revealed, while rows 2, 3, 6 and 7 still match the unrevealed row.
            const bool revealed = y % 4 <= pass;
            const Surface& want = revealed ? d.game.background : blackRow;
            ASSERT_TRUE(sameRect(shown, 0, y, want, 0, revealed ? y : 0, PlayfieldWidth, 1))
                << "row " << y;
        }
    }
    EXPECT_TRUE(
        sameRect(d.game.playfield, 0, 0, d.game.background, 0, 0, PlayfieldWidth, PlayfieldHeight));
    // The wipe shows only the playfield and never asks the host to show the status bar.
    EXPECT_EQ(host.statusShows, 0);
    EXPECT_TRUE(sameRect(d.game.statusBar, 0, 0, bar, 0, 0, PlayfieldWidth, StatusBarHeight));
}

} // namespace
