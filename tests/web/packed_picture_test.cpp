// Packed pictures (web/packed_picture.h): what is packed unpacks to the same
// pixels, whatever its colours and runs, and a damaged packing is refused
// whole.
#include "web/packed_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

bool samePixels(const Surface& a, const Surface& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.data(), a.data() + static_cast<std::size_t>(a.width()) * a.height(),
                      b.data());
}

// 402 colours (indices of two bytes), runs of one pixel and runs longer than
// 127 that cross rows, white and black at the ends of the colour range.
Surface manyColours() {
    Surface picture(200, 7);
    for (int x = 0; x < 200; ++x) {
        picture.set(x, 0, static_cast<Pixel>(x) * 0x010203u);
        picture.set(x, 1, static_cast<Pixel>(x + 100) * 0x030201u);
    }
    for (int y = 2; y < 5; ++y)
        for (int x = 0; x < 200; ++x) picture.set(x, y, y == 4 && x >= 150 ? White : 0x123456u);
    return picture; // rows 5 and 6 stay black
}

TEST(PackedPicture, UnpacksToThePixelsPacked) {
    Surface one(1, 1);
    one.set(0, 0, 0xABCDEFu);
    Surface plain(64, 3); // a single run of black
    for (const Surface& picture : {one, plain, manyColours()}) {
        const std::vector<std::uint8_t> packed = packPicture(picture);
        Surface unpacked(0, 0);
        ASSERT_TRUE(unpackPicture(packed.data(), packed.size(), unpacked))
            << picture.width() << " x " << picture.height();
        EXPECT_TRUE(samePixels(unpacked, picture)) << picture.width() << " x " << picture.height();
    }
}

TEST(PackedPicture, RefusesWhatItDidNotPack) {
    // 3 x 1: colours 0x00FF00 and 0x000001, runs of 2 and 1.
    const std::vector<std::uint8_t> good = {3, 1, 2, 0x80, 0xFE, 0x03, 1, 0, 2, 1, 1};
    Surface check(0, 0);
    ASSERT_TRUE(unpackPicture(good.data(), good.size(), check));
    ASSERT_EQ(check.width(), 3);
    EXPECT_EQ(check.at(0, 0), Black | 0x00FF00u);
    EXPECT_EQ(check.at(2, 0), Black | 0x000001u);

    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"nothing", {}},
        {"one pixel too few", {3, 1, 2, 0x80, 0xFE, 0x03, 1, 0, 2, 1}},
        {"a byte after the last run", {3, 1, 2, 0x80, 0xFE, 0x03, 1, 0, 2, 1, 1, 0}},
        {"a run past the end", {3, 1, 2, 0x80, 0xFE, 0x03, 1, 0, 2, 1, 2}},
        {"a run of no pixels", {3, 1, 2, 0x80, 0xFE, 0x03, 1, 0, 0, 0, 2, 1, 1}},
        {"a colour that is not in the palette", {3, 1, 2, 0x80, 0xFE, 0x03, 1, 0, 2, 2, 1}},
        {"no colours", {3, 1, 0, 0, 3}},
        {"a colour above white", {1, 1, 1, 0x80, 0x80, 0x80, 0x08, 0, 1}},
        {"a width of 0", {0, 1, 1, 0, 0, 1}},
        {"a side above the largest", {0x81, 0x20, 1, 1, 0, 0, 0x81, 0x20}},
        {"a number that never ends", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        {"a number above 32 bits", {0xFF, 0xFF, 0xFF, 0xFF, 0x1F, 1, 1, 0, 0, 1}},
        {"more colours than bytes", {1, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0}},
    };
    for (const auto& c : cases) {
        Surface out(2, 2);
        out.set(1, 1, 0x777777u);
        EXPECT_FALSE(unpackPicture(c.bytes.data(), c.bytes.size(), out)) << c.what;
        EXPECT_EQ(out.width(), 2) << c.what;
        EXPECT_EQ(out.at(1, 1), Black | 0x777777u) << c.what;
    }
    EXPECT_FALSE(unpackPicture(nullptr, 4, check));

    // Every shorter piece of a real packing is refused too.
    const std::vector<std::uint8_t> packed = packPicture(manyColours());
    for (std::size_t size = 0; size < packed.size(); ++size)
        EXPECT_FALSE(unpackPicture(packed.data(), size, check)) << size << " bytes";
}

} // namespace
