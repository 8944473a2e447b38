// The game object: start-up, keys, the timer switch, cells and what holds things
// up in them, sound and chance.
#include "game/engine.h"
#include "game/sprite_sheet.h"

namespace {
// A host whose calls all do nothing; the constructor and setHost fall back to it, so host_ is
// never null and no host_-> call needs a check.
GameHost nullHost; // a host that shows nothing and plays nothing
} // namespace

namespace {
// Drawing::Off gives every surface zero width and height, which is what drawn() tests on the
// playfield.
int sized(Drawing drawing, int size) {
    return drawing == Drawing::On ? size : 0;
}
} // namespace

Game::Game(GameHost* host, Drawing drawing)
    : playfield(sized(drawing, PlayfieldWidth), sized(drawing, PlayfieldHeight)),
      background(sized(drawing, PlayfieldWidth), sized(drawing, PlayfieldHeight)),
      spriteSheet(sized(drawing, PlayfieldWidth), sized(drawing, PlayfieldHeight)),
      statusBar(sized(drawing, PlayfieldWidth), sized(drawing, StatusBarHeight)),
      host_(host ? host : &nullHost) {
    // Until a set is read, PLAY EDIT's buffer holds ten empty rooms.
    LoadedRoomSet = emptyRoomSet();
}

void Game::setHost(GameHost* host) {
    host_ = host ? host : &nullHost;
}

void Game::start(const Surface& picture) {
    background.blit(0, 0, PlayfieldWidth, PlayfieldHeight, picture, 0, 0, Rop::Copy);
    spriteSheet.blit(0, 0, PlayfieldWidth, PlayfieldHeight, picture, 0, 0, Rop::Copy);
    showTitle();
}

std::uint8_t* Game::keyFlag(int virtualKey) {
    struct KeyFlag {
        int virtualKey;
        std::uint8_t KeyStateRecord::*flag;
    };
    static constexpr KeyFlag Flags[] = {
        {VkUp, &KeyStateRecord::up},       {VkRight, &KeyStateRecord::right},
        {VkDown, &KeyStateRecord::down},   {VkLeft, &KeyStateRecord::left},
        {VkShift, &KeyStateRecord::shift}, {VkSpace, &KeyStateRecord::space},
    };
    // Keys not in the table, such as Return or Escape, give null, so keyDown and keyUp then change
    // only KeyState.any.
    for (const KeyFlag& k : Flags)
        if (k.virtualKey == virtualKey) return &(KeyState.*k.flag);
    return nullptr;
}

void Game::keyDown(int virtualKey) {
    KeyState.any = 1;
    if (std::uint8_t* flag = keyFlag(virtualKey)) *flag = 1;
}

void Game::keyUp(int virtualKey) {
    // Any key-up clears any, even while another key is still held.
    KeyState.any = 0;
    if (std::uint8_t* flag = keyFlag(virtualKey)) *flag = 0;
}

void Game::setTimerEnabled(bool enabled) {
    TimerOn = enabled;
    host_->timerEnabledChanged(enabled);
}

int Game::cell(int row, int col) const {
    // Row -1 is stored at PlayMap[0], so every row sits one lower: cell(-1, 3) reads
    // PlayMap[0][3], while cell(-2, 3) or column RoomColumns reads stone.
    if (row < -1 || row >= RoomRows || col < 0 || col >= RoomColumns) return CodeStone;
    return PlayMap[row + 1][col];
}

void Game::setCell(int row, int col, int code) {
    // Writes outside the grid are dropped.
    if (row < -1 || row >= RoomRows || col < 0 || col >= RoomColumns) return;
    PlayMap[row + 1][col] = static_cast<std::int8_t>(code);
}

bool Game::heldUp(int x, int y, HeldBy heldBy) const {
    // Only the row under the top edge is checked; an x off a cell edge straddles two columns, so x
    // = 48 checks columns 1 and 2.
    const int c = cellOf(x), below = cellOf(y) + 1;
    if (cell(below, c) >= CodeLadder || (!aligned(x) && cell(below, c + 1) >= CodeLadder))
        return true;
    return heldBy == HeldBy::Items ? itemAt(x, y + CellSize) : enemyNear(x, y + CellSize);
}

bool Game::shutInBrick(int x, int y) const {
    const int c = cellOf(x), r = cellOf(y);
    return cell(r, c) == CodeBrick && (aligned(x) || cell(r, c + 1) == CodeBrick);
}

int Game::random() {
    // Unsigned arithmetic wraps modulo 2^32, and bits 16 to 30 give 0..32767; from state 1,
    // 22695478 shifted right 16 gives 346.
    RandomState = RandomState * 22695477u + 1u;
    return static_cast<int>((RandomState >> 16) & 0x7FFF);
}

void Game::sound(int id) {
    if (SoundPlayedThisTick) return;
    if (DyingCounter) return;
    if (!SoundOn) return;
    // The tick's one sound is used up before the id is checked, so an out-of-range id still blocks
    // later requests this tick; the record keeps at most eight.
    SoundPlayedThisTick = 1;
    if (id < 0 || id >= SoundCount) return;
    if (SoundCountThisTick < static_cast<int>(sizeof SoundsThisTick / sizeof *SoundsThisTick))
        SoundsThisTick[SoundCountThisTick++] = id;
    host_->playSound(id);
}
