// Rooms as text, and the edits every editor shares: shifting a room and the
// cells of a stroke.
#include "session/room_edits.h"
#include "session/room_text.h"
#include "tests/session/replay_helpers.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Room n, counted from 0, is read in place from the RoomBytes bytes that start n rooms into the
// built-in set, so built-in room 2 of the messages below is builtInRoom(1).
const Room& builtInRoom(int n) {
    return *reinterpret_cast<const Room*>(BuiltInRoomSet.data() + n * RoomBytes);
}

// A room from 12 lines of its text form, joined.
Room roomOfText(const std::string& text) {
    // The room starts all zero; a refused text leaves it so, and the failed expectation prints the
    // reason in why.
    Room room{};
    std::string why;
    EXPECT_TRUE(roomFromText(text, room, why)) << why;
    return room;
}

const std::string EveryCode = "@.XH#@haPEA$...@\n"
                              "@..............@\n"
                              "@..............@\n"
                              "@..............@\n"
                              "@..............@\n"
                              "@..............@\n"
                              "@..............@\n"
                              "@..............@\n"
                              "@..............@\n"
                              "@..............@\n"
                              "@..............@\n"
                              "@@@@@@@@@@@@@@@@\n";

// Writing and reading must undo each other for every code. A code out of range is written as '?'
// with an empty name, and a character that is no code reads as -1.
TEST(RoomText, OneCharacterPerCode) {
    Room room{};
    makeEmptyRoom(room.data());
    // Cell 0 keeps its corner stone, so code c lands in column c + 2 of the top line.
    for (int code = 0; code < CodeCount; ++code) room[1 + code] = static_cast<std::uint8_t>(code);
    EXPECT_EQ(roomToText(room.data()), EveryCode);
    EXPECT_EQ(roomOfText(EveryCode), room);

    EXPECT_STREQ(roomCodeName(CodeEmpty), "EMPTY");
    EXPECT_STREQ(roomCodeName(CodeBrick), "BRICK");
    EXPECT_STREQ(roomCodeName(CodeAppleInBrick), "APPLE IN BRICK");
    EXPECT_STREQ(roomCodeName(CodeBagInBrick), "MONEY BAG IN BRICK");
    // CodeCount is one past the last code, so these three lines check the out-of-range answers.
    EXPECT_STREQ(roomCodeName(CodeCount), "");
    EXPECT_EQ(roomCodeChar(CodeCount), '?');
    EXPECT_EQ(roomCodeOfChar(' '), -1);
}

// Every built-in room must survive text and back byte for byte.
TEST(RoomText, EveryBuiltInRoomComesBackExactly) {
    for (int n = 0; n < RoomsPerSet; ++n) {
        // Each of the 12 lines is 16 characters and a newline, so every room text is 204 bytes.
        const std::string text = roomToText(builtInRoom(n).data());
        EXPECT_EQ(text.size(), 12u * 17u);
        EXPECT_EQ(roomOfText(text), builtInRoom(n)) << "room " << n + 1;
    }
}

// What a chat, a forum or a mail does to the text is forgiven.
TEST(RoomText, ForgivesWhatTextGoesThrough) {
    // Room 4 goes through five changes: CRLF line ends, each line indented four blanks and
    // followed by trailing blank, tab and no-break space, blank lines around the room, no final
    // newline, and a UTF-8 byte order mark in front.
    const std::string plain = roomToText(builtInRoom(3).data());
    std::string crlf, indented;
    for (char c : plain) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::size_t start = 0;
    // Each pass takes one line without its newline and moves start past it; because the text ends
    // in a newline, no piece is left over.
    for (std::size_t end; (end = plain.find('\n', start)) != std::string::npos; start = end + 1)
        indented += "    " + plain.substr(start, end - start) + " \t\xC2\xA0\n"; // no-break space
    for (const std::string& text : {crlf, indented, "\n\n  \n" + plain + "\n\n",
                                    plain.substr(0, plain.size() - 1), "\xEF\xBB\xBF" + plain})
        EXPECT_EQ(roomOfText(text), builtInRoom(3)) << text;
}

// One refused text: name becomes the test's name, and why is the exact message expected.
struct Refusal {
    const char* name;
    std::string text;
    std::string why;
};
// Google Test prints a parameter with this, so a failing case shows its name rather than the bytes
// of its text.
void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.name;
}

class RoomTextRefuses : public testing::TestWithParam<Refusal> {};

// A refused text must leave every byte of the room it was given as it was, here built-in room 1.
TEST_P(RoomTextRefuses, SaysWhereAndLeavesTheRoomAlone) {
    Room room = builtInRoom(0);
    std::string why;
    EXPECT_FALSE(roomFromText(GetParam().text, room, why));
    EXPECT_EQ(why, GetParam().why);
    EXPECT_EQ(room, builtInRoom(0));
}

// The text of built-in room 2 with line `line` (from 1) replaced.
std::string withLine(int line, const std::string& replacement) {
    // Each line takes 17 bytes, so line n starts at (n - 1) * 17. Only the 16 characters are
    // replaced and the newline stays. A replacement of another length changes that line's length,
    // and one that starts with "\n" adds a line.
    std::string text = roomToText(builtInRoom(1).data());
    text.replace(static_cast<std::size_t>(line - 1) * 17, 16, replacement);
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RoomTextRefuses,
    testing::Values(Refusal{"Empty", "", "The text is empty."},
                    Refusal{"OnlyBlanks", " \n\t\r\n", "The text is empty."},
                    Refusal{"ASentence", "Have a look at my room!", "The text has 1 line, not 12."},
                    Refusal{"ElevenLines", roomToText(builtInRoom(1).data()).substr(17),
                            "The text has 11 lines, not 12."},
                    Refusal{"ABlankLineInside", withLine(6, "\n@..............@"),
                            "The text has 13 lines, not 12."},
                    Refusal{"AShortLine", withLine(4, "@.............@"),
                            "Line 4 has 15 characters, not 16."},
                    Refusal{"ALongLine", withLine(12, "@@@@@@@@@@@@@@@@@"),
                            "Line 12 has 17 characters, not 16."},
                    Refusal{"AnUnknownCharacter", withLine(7, "@.....Q........@"),
                            "Line 7, character 7: 'Q' stands for no cell."},
                    Refusal{"ATabInside", withLine(2, "@..\t...........@"),
                            "Line 2, character 4: a tab stands for no cell."},
                    Refusal{"ABlankInside", withLine(2, "@...... .......@"),
                            "Line 2, character 8: a blank stands for no cell."},
                    // A character of several bytes counts once.
                    Refusal{"ALetterOfTwoBytes", withLine(3, "@\xC3\xA9.a..........@"),
                            "Line 3, character 2: '\xC3\xA9' stands for no cell."},
                    Refusal{"NotUtf8", withLine(3, "@..\xFF...........@"),
                            "Line 3, character 4: a byte that is no text stands for no cell."}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// The border the editor keeps: columns 1 and 16 and line 12 all stone; the
// top line is open between them. The first cell that is not stone is named.
TEST(RoomText, StoneBorder) {
    // A case with an empty why expects hasStoneBorder to return true and to leave why empty.
    const struct {
        const char* name;
        int line;
        std::string replacement;
        std::string why; // empty: the border holds
    } cases[] = {
        {"the top line is open", 1, "@a......h......@", ""},
        {"a ladder at the left", 3, "H..............@",
         "Line 3, character 1: 'H' lies in the border, which is all stone ('@')."},
        {"an apple at the right", 10, "@..............a",
         "Line 10, character 16: 'a' lies in the border, which is all stone ('@')."},
        {"bricks in the floor", 12, "@@@@##@@@@@@@@.@",
         "Line 12, character 5: '#' lies in the border, which is all stone ('@')."},
    };
    // Each case changes one line of built-in room 2, which holds the border on its own, as the
    // loop below checks.
    for (const auto& c : cases) {
        const Room room = roomOfText(withLine(c.line, c.replacement));
        std::string why;
        EXPECT_EQ(hasStoneBorder(room, why), c.why.empty()) << c.name;
        EXPECT_EQ(why, c.why) << c.name;
    }
    for (int n = 0; n < RoomsPerSet; ++n) {
        std::string why;
        EXPECT_TRUE(hasStoneBorder(builtInRoom(n), why)) << "room " << n + 1 << ": " << why;
    }
    // Two cells open: the one on the higher line is named.
    const Room room = roomOfText(withLine(12, "@@@@@@@@@@@@@@@.").replace(5 * 17 + 15, 1, "H"));
    std::string why;
    EXPECT_FALSE(hasStoneBorder(room, why));
    EXPECT_EQ(why, "Line 6, character 16: 'H' lies in the border, which is all stone ('@').");
}

// ---- shifting a room ----

struct Shift {
    const char* name;
    int columns, rows;
    std::string before, after;
};
void PrintTo(const Shift& s, std::ostream* os) {
    *os << s.name;
}

class ShiftRoom : public testing::TestWithParam<Shift> {};

// Room texts are compared so that a failure prints two readable rooms. Both sides go through
// roomOfText, so the expected text is read the same way as the shifted room.
TEST_P(ShiftRoom, MovesTheContentInsideItsBorder) {
    Room room = roomOfText(GetParam().before);
    shiftRoom(room.data(), GetParam().columns, GetParam().rows);
    EXPECT_EQ(roomToText(room.data()), roomToText(roomOfText(GetParam().after).data()));
}

const std::string Walled = "@H...........a.@\n"
                           "@H#####......a.@\n"
                           "@..............@\n"
                           "@..............@\n"
                           "@..............@\n"
                           "@..............@\n"
                           "@..............@\n"
                           "@..............@\n"
                           "@..............@\n"
                           "@.P...........E@\n"
                           "@$$$$$$$$$$$$$$@\n"
                           "@@@@@@@@@@@@@@@@\n";

// Inside a whole border, the border stays put. The row or column pushed against the far wall is
// dropped, and the one opened on the near side is empty, with border stones at its ends.
INSTANTIATE_TEST_SUITE_P(
    Rooms, ShiftRoom,
    testing::Values(Shift{"RightInsideTheWalls", 1, 0, Walled,
                          "@.H...........a@\n"
                          "@.H#####......a@\n"
                          "@..............@\n"
                          "@..............@\n"
                          "@..............@\n"
                          "@..............@\n"
                          "@..............@\n"
                          "@..............@\n"
                          "@..............@\n"
                          "@..P...........@\n"
                          "@.$$$$$$$$$$$$$@\n"
                          "@@@@@@@@@@@@@@@@\n"},
                    Shift{"UpDropsTheTopRowAboveTheFloor", 0, -1, Walled,
                          "@H#####......a.@\n"
                          "@..............@\n"
                          "@..............@\n"
                          "@..............@\n"
                          "@..............@\n"
                          "@..............@\n"
                          "@..............@\n"
                          "@..............@\n"
                          "@.P...........E@\n"
                          "@$$$$$$$$$$$$$$@\n"
                          "@..............@\n"
                          "@@@@@@@@@@@@@@@@\n"},
                    // No border: everything moves.
                    Shift{"DownWithoutABorder", 0, 1,
                          "H..............a\n"
                          "................\n"
                          "................\n"
                          "................\n"
                          "................\n"
                          "................\n"
                          "................\n"
                          "................\n"
                          "................\n"
                          "................\n"
                          "P..............E\n"
                          "@@@@@@@@@@@@@@#@\n",
                          "................\n"
                          "H..............a\n"
                          "................\n"
                          "................\n"
                          "................\n"
                          "................\n"
                          "................\n"
                          "................\n"
                          "................\n"
                          "................\n"
                          "................\n"
                          "P..............E\n"},
                    // Only the left wall is whole: the right column moves and is dropped.
                    Shift{"LeftWithOnlyTheLeftWall", -1, 0,
                          "@a............#.\n"
                          "@...............\n"
                          "@...............\n"
                          "@...............\n"
                          "@...............\n"
                          "@...............\n"
                          "@...............\n"
                          "@...............\n"
                          "@...............\n"
                          "@...............\n"
                          "@..............E\n"
                          "@@@@@@@@@@@@@@@@\n",
                          "@............#..\n"
                          "@...............\n"
                          "@...............\n"
                          "@...............\n"
                          "@...............\n"
                          "@...............\n"
                          "@...............\n"
                          "@...............\n"
                          "@...............\n"
                          "@...............\n"
                          "@.............E.\n"
                          "@@@@@@@@@@@@@@@@\n"}),
    [](const testing::TestParamInfo<Shift>& info) { return std::string(info.param.name); });

// ---- strokes ----

TEST(CellsOnLine, EveryStepIsToANeighbourAndBothEndsAreIn) {
    // The expected cell count is the longer of the two distances plus 1, for example 24 for (-3,
    // 5) to (20, 6). The ends may lie outside the room.
    const struct {
        int c0, r0, c1, r1;
        std::size_t cells;
    } lines[] = {
        {3, 4, 3, 4, 1}, {1, 0, 14, 0, 14}, {14, 10, 1, 0, 14},
        {2, 2, 7, 7, 6}, {5, 0, 6, 10, 11}, {-3, 5, 20, 6, 24},
    };
    // Every line must start and end on its ends and take only single steps to one of the eight
    // neighbours, never standing still.
    for (const auto& l : lines) {
        const auto cells = cellsOnLine(l.c0, l.r0, l.c1, l.r1);
        ASSERT_EQ(cells.size(), l.cells) << l.c0 << "," << l.r0 << " to " << l.c1 << "," << l.r1;
        EXPECT_EQ(cells.front(), std::make_pair(l.c0, l.r0));
        EXPECT_EQ(cells.back(), std::make_pair(l.c1, l.r1));
        for (std::size_t i = 1; i < cells.size(); ++i) {
            EXPECT_LE(std::abs(cells[i].first - cells[i - 1].first), 1);
            EXPECT_LE(std::abs(cells[i].second - cells[i - 1].second), 1);
            EXPECT_NE(cells[i], cells[i - 1]);
        }
    }
    // The straight line, not a staircase that goes round a corner.
    EXPECT_EQ(cellsOnLine(0, 0, 4, 2),
              (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}));
}

} // namespace
