// The state store gives back, byte for byte, every state it was given.
#include "game/engine.h"
#include "solver/state_store.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>

namespace {

using Bytes = std::array<unsigned char, sizeof(EngineState)>;

// Copies the raw object bytes, padding included, so the comparison below catches any byte the
// store does not give back.
Bytes bytesOf(const EngineState& state) {
    Bytes bytes;
    std::memcpy(bytes.data(), static_cast<const void*>(&state), bytes.size());
    return bytes;
}

TEST(StateStore, GivesBackEveryStateItKeeps) {
    Game game(nullptr, Drawing::Off);
    game.startGame(5);
    // The store is built from the state at the start of the game. Each add must return the next
    // index, from 0 upward.
    StateStore store(game.state());
    std::vector<Bytes> kept;
    std::mt19937 random(3);
    const int keys[] = {VkLeft, VkRight, VkUp, VkDown, VkShift};
    for (int i = 0; i < 400; ++i) {
        game.keyDown(keys[random() % 5]);
        game.tick();
        if (random() % 3 == 0) game.keyUp(keys[random() % 5]);
        // When play ends, the game restarts in a random room, so the kept states span several
        // rooms and game starts.
        if (game.GameState != StatePlay) game.startGame(static_cast<int>(random() % 10));
        kept.push_back(bytesOf(game.state()));
        EXPECT_EQ(store.add(game.state()), static_cast<std::uint32_t>(i));
    }
    // A state unlike the base almost everywhere.
    EngineState wild;
    std::memset(static_cast<void*>(&wild), 0xA5, sizeof wild);
    // A state built from one repeated byte, which differs from the base in most places, checks
    // that replace overwrites an entry in full.
    store.replace(17, wild);
    kept[17] = bytesOf(wild);

    EngineState out;
    for (std::uint32_t i = 0; i < kept.size(); ++i) {
        // The buffer is filled with a different byte before each load, so any byte load leaves
        // unwritten shows up as a mismatch.
        std::memset(static_cast<void*>(&out), 0x5A, sizeof out);
        store.load(i, out);
        ASSERT_EQ(bytesOf(out), kept[i]) << "state " << i;
    }
}

} // namespace
