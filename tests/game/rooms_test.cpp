// The ten rooms that come with the game, and the empty rooms of PLAY EDIT's
// buffer. What each built-in room holds is guarded by the golden replays and
// by its solution, which must still clear it; here, what every room needs.
#include "game/engine.h"

#include <gtest/gtest.h>

namespace {

int cellOf(const RoomSet& set, int room, int r, int c) {
    return set[RoomBytes * room + RoomColumns * r + c];
}

bool onBorder(int r, int c) {
    return r == RoomRows - 1 || c == 0 || c == RoomColumns - 1;
}

TEST(BuiltInRooms, EachIsWalledWithStoneAndHasOneHeroineStartAndAnApple) {
    for (int n = 0; n < RoomsPerSet; ++n) {
        SCOPED_TRACE(::testing::Message() << "room " << n + 1);
        int starts = 0, apples = 0;
        for (int r = 0; r < RoomRows; ++r) {
            for (int c = 0; c < RoomColumns; ++c) {
                const int code = cellOf(BuiltInRoomSet, n, r, c);
                EXPECT_LT(code, CodeCount) << "cell " << r << "," << c;
                if (onBorder(r, c)) {
                    EXPECT_EQ(code, CodeStone) << "cell " << r << "," << c;
                }
                starts += code == CodeHeroine;
                apples += code == CodeApple || code == CodeAppleInBrick;
            }
        }
        EXPECT_EQ(starts, 1);
        EXPECT_GE(apples, 1);
    }
}

TEST(BuiltInRooms, PlayEditsBufferStartsAsTenEmptyRooms) {
    Game game;
    for (int n = 0; n < RoomsPerSet; ++n)
        for (int r = 0; r < RoomRows; ++r)
            for (int c = 0; c < RoomColumns; ++c)
                ASSERT_EQ(cellOf(game.LoadedRoomSet, n, r, c),
                          onBorder(r, c) ? CodeStone : CodeEmpty)
                    << "room " << n + 1 << " cell " << r << "," << c;
}

} // namespace
