// What a host repaints after a tick: the blocks of a surface that differ from
// what it last showed, merged into few rectangles cut down to the changes;
// and what it must repaint when only part of a block was drawn or the screen
// was lost.
#include "game/engine.h"
#include "game/pictures.h"
#include "session/shown_frame.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

std::string PixelRectText(const PixelRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

void PrintTo(const PixelRect& r, std::ostream* out) {
    *out << PixelRectText(r);
}

namespace {

constexpr int B = ShownFrame::BlockSize;

// A surface whose every pixel differs from its neighbours, so that a change
// is never hidden by a pixel that already had the new colour.
Surface patterned(int width, int height) {
    Surface s(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) s.set(x, y, static_cast<Pixel>(x * 7919 + y * 104729));
    return s;
}

void invert(Surface& s, int x, int y) {
    s.set(x, y, ~s.at(x, y));
}

// A frame with all of `s` shown.
ShownFrame allShown(const Surface& s) {
    ShownFrame frame(s.width(), s.height());
    frame.noteShown(s, {0, 0, s.width(), s.height()});
    return frame;
}

struct Change {
    int x, y, width, height; // pixels inverted
};

struct ChangeCase {
    const char* name;
    int width, height;
    std::vector<Change> changes;
    std::vector<PixelRect> expected;
};

void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.name;
}

class ShownFrameChanges : public testing::TestWithParam<ChangeCase> {};

TEST_P(ShownFrameChanges, FewRectanglesAroundTheChanges) {
    const ChangeCase& c = GetParam();
    Surface s = patterned(c.width, c.height);
    ShownFrame frame = allShown(s);
    for (const Change& ch : c.changes)
        for (int y = ch.y; y < ch.y + ch.height; ++y)
            for (int x = ch.x; x < ch.x + ch.width; ++x) invert(s, x, y);
    EXPECT_EQ(frame.changes(s), c.expected);

    // Once they are shown, nothing differs any more.
    for (const PixelRect& r : std::vector<PixelRect>(frame.changes(s))) frame.noteShown(s, r);
    EXPECT_TRUE(frame.changes(s).empty());
}

const ChangeCase ChangeCases[] = {
    {"NoChange", 512, 384, {}, {}},
    {"OnePixelInTheFirstCorner", 512, 384, {{0, 0, 1, 1}}, {{0, 0, 1, 1}}},
    {"OnePixelInTheLastCorner", 512, 384, {{511, 383, 1, 1}}, {{511, 383, 1, 1}}},
    {"LastRow", 512, 384, {{300, 383, 1, 1}}, {{300, 383, 1, 1}}},
    {"LastColumn", 512, 384, {{511, 100, 1, 1}}, {{511, 100, 1, 1}}},
    {"PixelsOnBothSidesOfABlockEdge", 512, 384, {{15, 15, 2, 2}}, {{15, 15, 2, 2}}},
    // A sprite off the grid covers three blocks each way: one rectangle, cut
    // down to the sprite.
    {"UnalignedSprite", 512, 384, {{40, 20, 32, 32}}, {{40, 20, 32, 32}}},
    // Neighbouring blocks make one rectangle around both changes.
    {"TwoPixelsInNeighbouringBlocks", 512, 384, {{10, 5, 1, 1}, {20, 9, 1, 1}}, {{10, 5, 11, 5}}},
    {"TwoSpritesInTheSameRows",
     512,
     384,
     {{0, 0, 32, 32}, {256, 0, 32, 32}},
     {{0, 0, 32, 32}, {256, 0, 32, 32}}},
    // A row of blocks with other columns starts a new rectangle.
    {"StairsDownwards",
     512,
     384,
     {{0, 0, 32, 16}, {0, 16, 16, 32}},
     {{0, 0, 32, 16}, {0, 16, 16, 32}}},
    {"ColumnsApartOnTheSameRowsStayApart",
     512,
     384,
     {{0, 100, 1, 1}, {32, 100, 1, 1}},
     {{0, 100, 1, 1}, {32, 100, 1, 1}}},
    {"EveryPixel", 512, 384, {{0, 0, 512, 384}}, {{0, 0, 512, 384}}},
    {"TwoWholeRows",
     512,
     384,
     {{0, 0, 512, 1}, {0, 380, 512, 1}},
     {{0, 0, 512, 1}, {0, 380, 512, 1}}},
    {"StatusBar", 512, 32, {{5, 31, 1, 1}, {500, 0, 1, 1}}, {{500, 0, 1, 1}, {5, 31, 1, 1}}},
    {"StatusBarWholeLine", 512, 32, {{16, 8, 480, 16}}, {{16, 8, 480, 16}}},
    // Blocks cut short by the surface's right and bottom edges.
    {"CutBlocksAtTheEdges", 50, 37, {{49, 36, 1, 1}}, {{49, 36, 1, 1}}},
    {"CutBottomRow", 50, 37, {{0, 36, 50, 1}}, {{0, 36, 50, 1}}},
    {"CutRightColumn", 50, 37, {{48, 0, 1, 37}}, {{48, 0, 1, 37}}},
    {"SurfaceSmallerThanABlock", 5, 3, {{4, 2, 1, 1}}, {{4, 2, 1, 1}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ShownFrameChanges, testing::ValuesIn(ChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShownFrame, NothingShownYetIsAllChanged) {
    for (const auto& [w, h] : {std::pair{512, 384}, {512, 32}, {50, 37}, {1, 1}}) {
        Surface s(w, h);
        ShownFrame frame(w, h);
        EXPECT_EQ(frame.changes(s), std::vector<PixelRect>({{0, 0, w, h}})) << w << "x" << h;
    }
    ShownFrame empty(0, 0);
    EXPECT_TRUE(empty.changes(Surface(0, 0)).empty());
}

// Only what is noted as shown counts: a change reported and not drawn is
// reported again, and a change undone before the next look is none.
TEST(ShownFrame, ComparesWithWhatWasShownNotWithTheLastLook) {
    Surface s = patterned(64, 64);
    ShownFrame frame = allShown(s);
    invert(s, 20, 20);
    const std::vector<PixelRect> once{{20, 20, 1, 1}};
    EXPECT_EQ(frame.changes(s), once);
    EXPECT_EQ(frame.changes(s), once);
    invert(s, 20, 20);
    EXPECT_TRUE(frame.changes(s).empty());
}

// A block drawn only in part may show old pixels beside new ones: it stays
// changed until all of it is drawn, even where its pixels equal the shown.
TEST(ShownFrame, ABlockPartlyDrawnStaysChanged) {
    Surface s = patterned(64, 32);
    ShownFrame frame(64, 32);
    frame.noteShown(s, {0, 0, 40, 32});
    EXPECT_EQ(frame.changes(s), std::vector<PixelRect>({{32, 0, 32, 32}}));
    frame.noteShown(s, {40, 0, 24, 32});
    EXPECT_EQ(frame.changes(s), std::vector<PixelRect>({{32, 0, 16, 32}}));
    frame.noteShown(s, {32, 0, 16, 32});
    EXPECT_TRUE(frame.changes(s).empty());

    // Parts noted shown beyond the edges are cut there.
    ShownFrame cut(50, 37);
    Surface t = patterned(50, 37);
    cut.noteShown(t, {-10, -10, 100, 100});
    EXPECT_TRUE(cut.changes(t).empty());
    cut.noteShown(t, {60, 0, 10, 10}); // wholly outside: nothing
    EXPECT_TRUE(cut.changes(t).empty());
}

TEST(ShownFrame, ForgottenPartsAreChangedWholeBlocks) {
    Surface s = patterned(512, 384);
    ShownFrame frame = allShown(s);
    frame.forget({17, 3, 1, 1});
    frame.forget({500, 370, 100, 100}); // cut at the edges
    frame.forget({-5, -5, 3, 3});       // outside: nothing
    EXPECT_EQ(frame.changes(s), std::vector<PixelRect>({{16, 0, B, B}, {496, 368, B, B}}));
    frame.forget({15, 40, 2, 1}); // across a block edge
    EXPECT_EQ(frame.changes(s),
              std::vector<PixelRect>({{16, 0, B, B}, {0, 32, 32, B}, {496, 368, B, B}}));
}

// Random frames of every size: the rectangles cover every pixel that differs
// once, each lies in blocks that all differ somewhere, and each is as small
// as it can be: its first and last rows and columns hold a difference.
TEST(ShownFrame, RandomFramesAreCoveredExactly) {
    std::mt19937 random(20);
    for (const auto& [w, h] : {std::pair{512, 384}, {512, 32}, {50, 37}, {16, 16}, {3, 40}}) {
        Surface s = patterned(w, h);
        ShownFrame frame = allShown(s);
        for (int round = 0; round < 40; ++round) {
            const Surface before = s;
            const int edits = random() % 6;
            for (int e = 0; e < edits; ++e) {
                const int x = random() % w, y = random() % h;
                const int ew = 1 + random() % 40, eh = 1 + random() % 40;
                for (int yy = y; yy < std::min(h, y + eh); ++yy)
                    for (int xx = x; xx < std::min(w, x + ew); ++xx) invert(s, xx, yy);
            }
            const auto differs = [&](int x0, int y0, int x1, int y1) { // [x0, x1) x [y0, y1)
                for (int y = y0; y < std::min(y1, h); ++y)
                    for (int x = x0; x < std::min(x1, w); ++x)
                        if (s.at(x, y) != before.at(x, y)) return true;
                return false;
            };
            const std::vector<PixelRect> rects = frame.changes(s);
            std::vector<int> cover(static_cast<std::size_t>(w) * h);
            for (const PixelRect& r : rects) {
                const int right = r.x + r.width, bottom = r.y + r.height;
                ASSERT_TRUE(
                    differs(r.x, r.y, right, r.y + 1) && differs(r.x, bottom - 1, right, bottom) &&
                    differs(r.x, r.y, r.x + 1, bottom) && differs(right - 1, r.y, right, bottom))
                    << PixelRectText(r) << " of " << w << "x" << h << " is larger than its changes";
                for (int by = r.y / B * B; by < bottom; by += B)
                    for (int bx = r.x / B * B; bx < right; bx += B)
                        ASSERT_TRUE(differs(bx, by, bx + B, by + B))
                            << "block " << bx << "," << by << " of " << w << "x" << h
                            << " is repainted but unchanged";
                for (int y = r.y; y < bottom; ++y)
                    for (int x = r.x; x < right; ++x) ++cover[y * w + x];
            }
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    ASSERT_LE(cover[y * w + x], 1) << x << "," << y << " of " << w << "x" << h;
                    if (s.at(x, y) != before.at(x, y)) {
                        ASSERT_EQ(cover[y * w + x], 1) << x << "," << y << " of " << w << "x" << h;
                    }
                }
            for (const PixelRect& r : rects) frame.noteShown(s, r);
            ASSERT_TRUE(frame.changes(s).empty());
        }
    }
}

// The game itself: after each tick of play only a little of the playfield
// is repainted, and repainting it makes what is shown the frame.
TEST(ShownFrame, APlayTickRepaintsLittle) {
    Game game;
    game.start(*builtInSpriteSheet());
    game.startGame(0);
    ShownFrame frame = allShown(game.playfield);
    game.keyDown(VkRight);
    for (int t = 0; t < 40; ++t) {
        game.tick();
        int area = 0;
        for (const PixelRect& r : frame.changes(game.playfield)) {
            area += r.width * r.height;
            frame.noteShown(game.playfield, r);
        }
        EXPECT_LT(area, PlayfieldWidth * PlayfieldHeight / 8) << "tick " << t;
        EXPECT_TRUE(frame.changes(game.playfield).empty());
    }
}

} // namespace
