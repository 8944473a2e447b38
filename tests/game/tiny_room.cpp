/*
 * Builds the sprite sheets, the pixel comparison and the TinyGame harness that the engine tests
 * share. A TinyGame loads a single room as a loaded set or as test play. Its hold() turns a wanted
 * set of held keys into the key-ups and key-downs that differ from the previous set.
 */
#include "tests/game/tiny_room.h"

#include "game/pictures.h"

#include <algorithm>
#include <stdexcept>

const Surface& realSheet() {
    const Surface* sheet = builtInSpriteSheet();
    // builtInSpriteSheet() returns null when decoding fails, so this throws instead of letting a
    // test use a null sheet.
    if (!sheet) throw std::runtime_error("the built-in sprite sheet could not be decoded");
    return *sheet;
}

const Surface& patternSheet() {
    // Each pixel gets y * width + x + 1: every value is different and none is 0. The sheet is
    // built once, on the first call.
    static const Surface sheet = [] {
        Surface s(PlayfieldWidth, PlayfieldHeight);
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                s.set(x, y, static_cast<Pixel>(y * s.width() + x + 1));
        return s;
    }();
    return sheet;
}

bool sameRect(const Surface& a, int x, int y, const Surface& b, int bx, int by, int w, int h) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (a.at(x + i, y + j) != b.at(bx + i, by + j)) return false;
    return true;
}

TinyGame::TinyGame(std::initializer_list<const char*> rows, Mode mode, bool withSheet)
    : TinyGame(roomFrom(rows), mode, withSheet) {}

// With withSheet, start() draws the title with the real sheet before the room replaces it.
// Otherwise the room goes into the first slots of an empty room set.
TinyGame::TinyGame(const Room& startRoom, Mode mode, bool withSheet) : room(startRoom) {
    if (withSheet) game->start(realSheet());
    if (mode == Mode::TestPlay) {
        game->startTestPlay(room.data(), 0);
    } else {
        RoomSet set = emptyRoomSet();
        std::copy(room.begin(), room.end(), set.begin());
        game->startLoadedSet(set);
    }
}

void TinyGame::hold(std::initializer_list<int> keys) {
    hold(std::vector<int>(keys.begin(), keys.end()));
}

// Key-ups come first, then key-downs only for keys not already held, so a held key is never
// pressed twice. Only the first eight keys are remembered.
void TinyGame::hold(const std::vector<int>& keys) {
    for (int i = 0; i < heldCount_; ++i)
        if (std::find(keys.begin(), keys.end(), held_[i]) == keys.end()) game->keyUp(held_[i]);
    for (int key : keys)
        if (std::find(held_, held_ + heldCount_, key) == held_ + heldCount_) game->keyDown(key);
    heldCount_ = 0;
    for (int key : keys)
        if (heldCount_ < 8) held_[heldCount_++] = key;
}

void TinyGame::tick(int n) {
    for (int i = 0; i < n; ++i) game->tick();
}
