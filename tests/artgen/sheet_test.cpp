// Checks on the committed sprite sheet and palette strip.
//
// The game draws masked pictures as "mask AND, then picture XOR", so a mask
// must be pure white exactly where its picture is pure black and pure black
// everywhere else; anything else leaves coloured fringes or holes on screen.
#include "game/sprite_sheet.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <ostream>

#include <string>
#include <vector>

namespace {

// The pictures are converted to Format_RGB32, whose pixel() always reports alpha 0xff, so colours
// compare against these opaque values with ==.
constexpr QRgb Black = 0xff000000;
constexpr QRgb White = 0xffffffff;

// The light-grey brackets either side of the strip's preview box.
constexpr int BracketWidth = 6;
// The brackets touch the preview box: the left one covers the BracketWidth columns just before
// PreviewX, the right one starts at the first column after the box's Cell columns, and
// AfterBrackets is where the label region begins.
constexpr int LeftBracketX = strip::PreviewX - BracketWidth;
constexpr int RightBracketX = strip::PreviewX + sheet::Cell;
constexpr int AfterBrackets = RightBracketX + BracketWidth;

// The path is the build's ZOMMEL_ASSETS_DIR joined with the file name by literal concatenation.
// Converting to RGB32 makes pixel() give the same opaque values whatever format the PNG was stored
// in.
QImage load(const char* file) {
    return QImage(QStringLiteral(ZOMMEL_ASSETS_DIR "/") + file)
        .convertToFormat(QImage::Format_RGB32);
}

// A function-local static, so the file is read once, at first use, and every test in the process
// shares that one image.
const QImage& sheetPicture() {
    static const QImage image = load("sheet.png");
    return image;
}

const QImage& stripPicture() {
    static const QImage image = load("palette.png");
    return image;
}

// Says which of the two images a test case's rectangle refers to; of() turns it into the image
// itself.
enum class Picture { Sheet, Strip };

const QImage& of(Picture p) {
    return p == Picture::Sheet ? sheetPicture() : stripPicture();
}

// Takes pixel coordinates, not cell numbers: cell(Cell * 2, 0) is the third square of the top row.
QRect cell(int x, int y) {
    return QRect(x, y, sheet::Cell, sheet::Cell);
}

// QRect's right() and bottom() are inclusive (left + width - 1), hence the <= bounds; any pixel
// that is not pure black counts, white or coloured.
int paintedPixels(const QImage& image, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += image.pixel(x, y) != Black;
    return n;
}

// Only the origin of rb is used for reading b, so the caller must make rb the size of ra; it stops
// at the first pixel that differs.
bool samePixels(const QImage& a, const QRect& ra, const QImage& b, const QRect& rb) {
    for (int y = 0; y < ra.height(); ++y)
        for (int x = 0; x < ra.width(); ++x)
            if (a.pixel(ra.x() + x, ra.y() + y) != b.pixel(rb.x() + x, rb.y() + y)) return false;
    return true;
}

// Checks the images exist before comparing sizes, since a missing file gives a null image and
// every other test would then fail in less telling ways.
TEST(ArtFiles, HaveTheirSizes) {
    ASSERT_FALSE(sheetPicture().isNull());
    ASSERT_FALSE(stripPicture().isNull());
    EXPECT_EQ(sheetPicture().size(), QSize(sheet::Width, sheet::Height));
    EXPECT_EQ(stripPicture().size(), QSize(strip::Width, strip::Height));
}

// ---- masks ----------------------------------------------------------------

struct MaskedPicture {
    std::string name;
    // The whole picture's rectangle; the mask is only a top-left corner and is read at the
    // picture's size.
    QRect picture;
    QPoint mask;
};

// Lets gtest name a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const MaskedPicture& p, std::ostream* os) {
    *os << p.name;
}

// Lists each masked picture with the place of its mask. The three bomb frames share one mask at
// BombMaskX; a bonus v sits at BonusX + BonusW * v, so bonus300 is read at BonusX + 3 * BonusW,
// with its mask at that x on ObjectMaskRow.
std::vector<MaskedPicture> maskedPictures() {
    using namespace sheet;
    std::vector<MaskedPicture> out;
    for (int f = 0; f < FrameCount; ++f) {
        out.push_back({"heroine" + std::to_string(f),
                       cell(Cell * f, HeroineRow),
                       {Cell * f, HeroineMaskRow}});
        out.push_back(
            {"enemy" + std::to_string(f), cell(Cell * f, EnemyRow), {Cell * f, EnemyMaskRow}});
    }
    // Only these hole stages are listed with a mask here.
    for (int p : {1, 2, 3, 4, 5, 6, 48, 49, 50, 51})
        out.push_back(
            {"hole" + std::to_string(p), cell(holeX(p), TileRow), {holeX(p), HoleMaskRow}});
    for (int f = 0; f < 3; ++f)
        out.push_back({"bomb" + std::to_string(f),
                       cell(BombX + Cell * f, ObjectRow),
                       {BombMaskX, ObjectMaskRow}});
    out.push_back({"apple", cell(itemX(1), ObjectRow), {itemX(1), ObjectMaskRow}});
    out.push_back({"bag", cell(itemX(2), ObjectRow), {itemX(2), ObjectMaskRow}});
    for (int v = 1; v <= 8; ++v)
        out.push_back({"bonus" + std::to_string(v * 100),
                       QRect(BonusX + BonusW * v, BonusY, BonusW, BonusH),
                       {BonusX + BonusW * v, ObjectMaskRow}});
    return out;
}

class MaskOf : public testing::TestWithParam<MaskedPicture> {};

// For each pixel, the mask must first be pure black or white, then white exactly where the picture
// is black; coordinates in the messages are relative to the picture's top-left, and ASSERT stops
// at the first bad pixel.
TEST_P(MaskOf, IsWhiteExactlyWhereThePictureIsBlack) {
    const QImage& s = sheetPicture();
    const MaskedPicture& m = GetParam();
    for (int y = 0; y < m.picture.height(); ++y) {
        for (int x = 0; x < m.picture.width(); ++x) {
            const QRgb picture = s.pixel(m.picture.x() + x, m.picture.y() + y);
            const QRgb mask = s.pixel(m.mask.x() + x, m.mask.y() + y);
            ASSERT_TRUE(mask == Black || mask == White) << "grey mask pixel at " << x << "," << y;
            ASSERT_EQ(mask == White, picture == Black)
                << "mask and picture disagree at " << x << "," << y;
        }
    }
}

// The generator makes each case's test name from its name field, so names must be unique and use
// only letters, digits and underscores, as these do.
INSTANTIATE_TEST_SUITE_P(Sheet, MaskOf, testing::ValuesIn(maskedPictures()),
                         [](const auto& info) { return info.param.name; });

// ---- regions of one colour -------------------------------------------------

struct Plain {
    std::string name;
    Picture in;
    QRect region;
    QRgb colour;
};

void PrintTo(const Plain& p, std::ostream* os) {
    *os << p.name;
}

// Each entry is a region that must be one colour. The RightOfFrames regions span 2 * Cell rows
// from their start row and run from the column after the last frame to the sheet's edge;
// StripSpareSlots runs from the end of the slots up to the left bracket.
std::vector<Plain> plainRegions() {
    using namespace sheet;
    const int right = FrameCount * Cell; // nothing lies right of the twelve frames
    return {
        {"SpaceGlyph", Picture::Sheet, QRect(0, 0, GlyphSize, GlyphSize), Black},
        {"EmptyTile", Picture::Sheet, cell(TileEmptyX, TileRow), Black},
        {"EmptyHolePicture", Picture::Sheet, cell(holeX(6), TileRow), Black},
        {"EmptyHoleMask", Picture::Sheet, cell(holeX(6), HoleMaskRow), White},
        {"WholeBrickMask", Picture::Sheet, cell(holeX(51), HoleMaskRow), Black},
        {"RightOfFrames", Picture::Sheet, QRect(right, HeroineRow, Width - right, 2 * Cell), Black},
        {"RightOfFrameMasks", Picture::Sheet, QRect(right, HeroineMaskRow, Width - right, 2 * Cell),
         Black},
        {"StripSpareSlots", Picture::Strip,
         QRect(strip::SlotCount * Cell, 0, LeftBracketX - strip::SlotCount * Cell, Cell), Black},
        {"StripPreviewBox", Picture::Strip, cell(strip::PreviewX, 0), Black},
        {"StripLabel", Picture::Strip,
         QRect(AfterBrackets, 0, strip::Width - AfterBrackets, strip::Height), Black},
    };
}

class PlainRegion : public testing::TestWithParam<Plain> {};

// Every pixel of the inclusive region must equal the one colour; the first that does not fails and
// reports its absolute coordinates.
TEST_P(PlainRegion, IsOneColour) {
    const Plain& p = GetParam();
    const QImage& image = of(p.in);
    for (int y = p.region.top(); y <= p.region.bottom(); ++y)
        for (int x = p.region.left(); x <= p.region.right(); ++x)
            ASSERT_EQ(image.pixel(x, y), p.colour) << "at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Art, PlainRegion, testing::ValuesIn(plainRegions()),
                         [](const auto& info) { return info.param.name; });

// ---- pictures that must be the same, or must differ -----------------------

struct Pair {
    std::string name;
    Picture inA;
    // The first rectangle; the second is only a corner in b and takes a's size.
    QRect a;
    Picture inB;
    QPoint b;
    // true when the two pictures must match pixel for pixel, false when at least one pixel must
    // differ.
    bool same;
};

void PrintTo(const Pair& p, std::ostream* os) {
    *os << p.name;
}

// Strip slots are addressed by number times Cell on row 0: slot 3 must match the brick tile, slot
// 2 the ladder, slot 4 the stone, while slots 1 and 5 must differ from slots 3 and 2.
std::vector<Pair> pairs() {
    using namespace sheet;
    const auto S = Picture::Sheet;
    const QRect brick = cell(TileBrickX, TileRow);
    std::vector<Pair> out = {
        {"FalseBrickLooksLikeBrick", S, cell(TileFalseBrickX, TileRow), S, brick.topLeft(), true},
        {"RegrownBrickIsTheBrick", S, cell(holeX(51), TileRow), S, brick.topLeft(), true},
        {"SpareBrickIsTheBrick", S, cell(SpareBrickX, TileRow), S, brick.topLeft(), true},
        {"StripBrickIsTheTile", Picture::Strip, cell(3 * Cell, 0), S, brick.topLeft(), true},
        {"StripLadderIsTheTile",
         Picture::Strip,
         cell(2 * Cell, 0),
         S,
         {TileLadderX, TileRow},
         true},
        {"StripStoneIsTheTile", Picture::Strip, cell(4 * Cell, 0), S, {TileStoneX, TileRow}, true},
        {"StoneDiffersFromBrick", S, cell(TileStoneX, TileRow), S, brick.topLeft(), false},
        {"StripFalseBrickDiffersFromBrick",
         Picture::Strip,
         cell(Cell, 0),
         Picture::Strip,
         {3 * Cell, 0},
         false},
        {"StripHiddenLadderDiffersFromLadder",
         Picture::Strip,
         cell(5 * Cell, 0),
         Picture::Strip,
         {2 * Cell, 0},
         false},
        {"CrackedBrickDiffersFromBrick", S, cell(holeX(1), TileRow), S, brick.topLeft(), false},
        {"HeroineStepsLeftDiffer", S, cell(Cell, HeroineRow), S, {2 * Cell, HeroineRow}, false},
        {"HeroineStepsRightDiffer",
         S,
         cell(4 * Cell, HeroineRow),
         S,
         {5 * Cell, HeroineRow},
         false},
        {"HeroineClimbStepsDiffer",
         S,
         cell(6 * Cell, HeroineRow),
         S,
         {7 * Cell, HeroineRow},
         false},
        {"EnemyStepsLeftDiffer", S, cell(Cell, EnemyRow), S, {2 * Cell, EnemyRow}, false},
        {"EnemyClimbStepsDiffer", S, cell(6 * Cell, EnemyRow), S, {7 * Cell, EnemyRow}, false},
        {"BombFramesOneAndTwoDiffer",
         S,
         cell(BombX, ObjectRow),
         S,
         {BombX + Cell, ObjectRow},
         false},
        {"BombFramesTwoAndThreeDiffer",
         S,
         cell(BombX + Cell, ObjectRow),
         S,
         {BombX + 2 * Cell, ObjectRow},
         false},
    };
    // Each enemy frame must differ from the heroine frame in the same column.
    for (int f = 0; f < FrameCount; ++f)
        out.push_back({"EnemyFrame" + std::to_string(f) + "DiffersFromHeroine",
                       S,
                       cell(Cell * f, EnemyRow),
                       S,
                       {Cell * f, HeroineRow},
                       false});
    // The palette icon row of the sheet must repeat every strip slot, square by square from column
    // 0.
    for (int c = 0; c < strip::SlotCount; ++c)
        out.push_back({"PaletteIcon" + std::to_string(c) + "IsStripSlot",
                       S,
                       cell(Cell * c, PaletteIconRow),
                       Picture::Strip,
                       {Cell * c, 0},
                       true});
    return out;
}

class PicturePair : public testing::TestWithParam<Pair> {};

TEST_P(PicturePair, AreAlikeOrNotAsTheGameNeeds) {
    const Pair& p = GetParam();
    // Gives the second picture the first one's size, as samePixels needs.
    const QRect b(p.b, p.a.size());
    EXPECT_EQ(samePixels(of(p.inA), p.a, of(p.inB), b), p.same);
}

INSTANTIATE_TEST_SUITE_P(Art, PicturePair, testing::ValuesIn(pairs()),
                         [](const auto& info) { return info.param.name; });

// ---- pictures that must show something -------------------------------------

struct Shown {
    std::string name;
    Picture in;
    QRect region;
};

void PrintTo(const Shown& p, std::ostream* os) {
    *os << p.name;
}

// Regions that must hold at least one non-black pixel.
std::vector<Shown> shownPictures() {
    using namespace sheet;
    const auto S = Picture::Sheet;
    std::vector<Shown> out = {
        {"Bonus900", S, QRect(Bonus900X, Bonus900Y, BonusW, BonusH)},
        {"Bonus1000", S, QRect(Bonus1000X, Bonus900Y, BonusW, BonusH)},
        {"Fragment", S, QRect(FragmentX, ObjectRow, FragmentSize, FragmentSize)},
        {"Logo", S, QRect(LogoX, LogoY, LogoW, LogoH)},
        {"Ladder", S, cell(TileLadderX, TileRow)},
        {"Stone", S, cell(TileStoneX, TileRow)},
        {"LeftBracket", Picture::Strip, QRect(LeftBracketX, 0, BracketWidth, strip::Height)},
        {"RightBracket", Picture::Strip, QRect(RightBracketX, 0, BracketWidth, strip::Height)},
    };
    for (int v = 1; v <= 8; ++v)
        out.push_back({"Bonus" + std::to_string(v * 100), S,
                       QRect(BonusX + BonusW * v, BonusY, BonusW, BonusH)});
    for (int f = 0; f < FrameCount; ++f) {
        out.push_back({"HeroineFrame" + std::to_string(f), S, cell(Cell * f, HeroineRow)});
        out.push_back({"EnemyFrame" + std::to_string(f), S, cell(Cell * f, EnemyRow)});
    }
    // Starts at slot 1, so slot 0 of the strip is not required to show anything here.
    for (int s = 1; s < strip::SlotCount; ++s)
        out.push_back({"StripSlot" + std::to_string(s), Picture::Strip, cell(Cell * s, 0)});
    return out;
}

class ShownPicture : public testing::TestWithParam<Shown> {};

// Passes when any pixel of the region is not pure black.
TEST_P(ShownPicture, IsNotBlank) {
    const Shown& p = GetParam();
    EXPECT_GT(paintedPixels(of(p.in), p.region), 0);
}

INSTANTIATE_TEST_SUITE_P(Art, ShownPicture, testing::ValuesIn(shownPictures()),
                         [](const auto& info) { return info.param.name; });

// ---- the font ----------------------------------------------------------------

TEST(Font, GlyphsArePureWhiteOnBlackAndAllDrawn) {
    const QImage& s = sheetPicture();
    // Each glyph's cell is found from its character code: column c & 15, row c / 16, moved 32
    // pixels up. For 'A' (65) that is x = GlyphSize, y = 4 * GlyphSize - 32.
    for (int c = sheet::FirstGlyph; c <= sheet::LastGlyph; ++c) {
        // The same address the text printers compute.
        const QRect glyph((c & 15) * sheet::GlyphSize, (c / 16) * sheet::GlyphSize - 32,
                          sheet::GlyphSize, sheet::GlyphSize);
        int ink = 0;
        for (int y = glyph.top(); y <= glyph.bottom(); ++y) {
            for (int x = glyph.left(); x <= glyph.right(); ++x) {
                const QRgb p = s.pixel(x, y);
                ASSERT_TRUE(p == Black || p == White)
                    << "glyph " << char(c) << " at " << x << "," << y;
                ink += p == White;
            }
        }
        // The space alone may be blank; SpaceGlyph among the plain regions separately requires it
        // to be all black.
        if (c != ' ') {
            EXPECT_GT(ink, 0) << "glyph " << char(c) << " is blank";
        }
    }
}

} // namespace
