// The seven key flags: key-downs set them, key-ups clear them, and any key-up
// clears `any`.
#include "tests/game/tiny_room.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Used below to show that a key with no flag of its own changes only `any`.
constexpr int KeyA = 65; // a key the game has no flag for

// One press (down) or release of a key code; D and U build them so that each case reads as the
// sequence of events fed to the game.
struct KeyEvent {
    bool down;
    int key;
};
KeyEvent D(int key) {
    return {true, key};
}
KeyEvent U(int key) {
    return {false, key};
}

// The expected values of the seven KeyStateRecord flags, compared one by one in the loop below.
struct Flags {
    int up, right, down, left, shift, any, space;
};

struct KeyCase {
    const char* name;
    std::vector<KeyEvent> events;
    Flags want;
};

// The cases show that `any` follows the last event, not the keys held: a key-up of any key clears
// it even while an arrow is still down, and any key-down, a repeated one included, sets it again.
TEST(KeyFlags, FollowKeyDownsAndKeyUps) {
    const KeyCase cases[] = {
        {"nothing pressed", {}, {0, 0, 0, 0, 0, 0, 0}},
        {"each key sets its own flag and any",
         {D(VkUp), D(VkRight), D(VkDown), D(VkLeft), D(VkShift), D(VkSpace)},
         {1, 1, 1, 1, 1, 1, 1}},
        {"two arrows at once", {D(VkRight), D(VkUp)}, {1, 1, 0, 0, 0, 1, 0}},
        {"releasing one arrow leaves the other",
         {D(VkRight), D(VkUp), U(VkRight)},
         {1, 0, 0, 0, 0, 0, 0}},
        {"a key without a flag sets only any", {D(KeyA)}, {0, 0, 0, 0, 0, 1, 0}},
        {"releasing another key clears any while an arrow is held",
         {D(VkLeft), D(KeyA), U(KeyA)},
         {0, 0, 0, 1, 0, 0, 0}},
        {"the held arrow's repeated key-down sets any again",
         {D(VkLeft), D(KeyA), U(KeyA), D(VkLeft)},
         {0, 0, 0, 1, 0, 1, 0}},
        {"key-up of a key never pressed", {U(VkUp)}, {0, 0, 0, 0, 0, 0, 0}},
        {"SPACE up clears space", {D(VkSpace), U(VkSpace)}, {0, 0, 0, 0, 0, 0, 0}},
        {"SHIFT up clears shift only", {D(VkShift), D(VkDown), U(VkShift)}, {0, 0, 1, 0, 0, 0, 0}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh Game for each case, so no flag carries over from the case before.
        Game game;
        for (const KeyEvent& e : c.events) {
            if (e.down)
                game.keyDown(e.key);
            else
                game.keyUp(e.key);
        }
        const KeyStateRecord& k = game.KeyState;
        EXPECT_EQ(k.up, c.want.up);
        EXPECT_EQ(k.right, c.want.right);
        EXPECT_EQ(k.down, c.want.down);
        EXPECT_EQ(k.left, c.want.left);
        EXPECT_EQ(k.shift, c.want.shift);
        EXPECT_EQ(k.any, c.want.any);
        EXPECT_EQ(k.space, c.want.space);
    }
}

// All six flagged keys go down, then one comes up: only that flag drops to 0, the other five stay
// 1, and `any` is 0. For example, releasing VkShift leaves up, right, down, left and space at 1.
TEST(KeyFlags, ReleasingOneKeyClearsOnlyItsFlagAndAny) {
    const int keys[] = {VkUp, VkRight, VkDown, VkLeft, VkShift, VkSpace};
    for (int released : keys) {
        SCOPED_TRACE(::testing::Message() << "key " << released);
        Game game;
        for (int key : keys) game.keyDown(key);
        game.keyUp(released);
        const KeyStateRecord& k = game.KeyState;
        EXPECT_EQ(k.up, released != VkUp);
        EXPECT_EQ(k.right, released != VkRight);
        EXPECT_EQ(k.down, released != VkDown);
        EXPECT_EQ(k.left, released != VkLeft);
        EXPECT_EQ(k.shift, released != VkShift);
        EXPECT_EQ(k.space, released != VkSpace);
        EXPECT_EQ(k.any, 0);
    }
}

// A bomb slot counts as live while its timer is nonzero.
int liveBombs(const Game& game) {
    int n = 0;
    for (int i = 0; i < BombSlots; ++i) n += game.BombTable.timer[i] != 0;
    return n;
}

// A tick that drops a bomb clears `shift`, so holding the key drops only once. The second tick
// adds nothing; a repeated keyDown sets the flag again and the next tick drops a second bomb.
TEST(KeyFlags, HeldShiftDropsAgainOnlyOnARepeatedKeyDown) {
    TinyGame t({"@P.............@", "@@@@@@@@@@@@@@@@"});
    t->keyDown(VkShift);
    t.tick();
    EXPECT_EQ(liveBombs(*t), 1);
    EXPECT_EQ(t->KeyState.shift, 0); // the drop took the press
    t.tick();
    EXPECT_EQ(liveBombs(*t), 1); // still held, but no new key-down
    t->keyDown(VkShift);         // the keyboard's auto-repeat
    EXPECT_EQ(t->KeyState.shift, 1);
    t.tick();
    EXPECT_EQ(liveBombs(*t), 2);
}

} // namespace
