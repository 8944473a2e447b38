/*
 * Test helpers for play. The place functions write an object straight into one slot of a Game
 * table, bypassing the room decoding. soundsOfLastTick copies the sounds the last tick started.
 * The remaining functions read surfaces back pixel by pixel: textAt matches each text cell against
 * the sheet's font through sameCell, maskedOver builds the picture a mask-then-picture blit should
 * leave, and shows and blackAt compare a rectangle of a surface against a picture or against
 * black.
 */
#include "tests/game/play_probe.h"

#include "game/sprite_sheet.h"

namespace {

// Compares a GlyphSize square of `s` at (x, y) with the sheet's square at (gx, gy) and stops at
// the first pixel that differs.
bool sameCell(const Surface& s, int x, int y, const Surface& sheet, int gx, int gy) {
    for (int j = 0; j < sheet::GlyphSize; ++j)
        for (int i = 0; i < sheet::GlyphSize; ++i)
            if (s.at(x + i, y + j) != sheet.at(gx + i, gy + j)) return false;
    return true;
}

} // namespace

// A nonzero timer is what marks the slot as a live bomb.
void placeBomb(Game& g, int slot, int x, int y, int timer) {
    g.BombTable.x[slot] = x;
    g.BombTable.y[slot] = y;
    g.BombTable.timer[slot] = static_cast<std::int8_t>(timer);
}

// Setting `active` to 1 makes the slot live; dx and dy are stored as given.
void placeFragment(Game& g, int slot, int x, int y, int dx, int dy) {
    g.FragmentTable.x[slot] = x;
    g.FragmentTable.y[slot] = y;
    g.FragmentTable.dx[slot] = dx;
    g.FragmentTable.dy[slot] = dy;
    g.FragmentTable.active[slot] = 1;
}

// Kind 0 marks a free slot; the tests use 1 for an apple and 2 for a money bag.
void placeItem(Game& g, int slot, int x, int y, int kind) {
    g.ItemTable.x[slot] = x;
    g.ItemTable.y[slot] = y;
    g.ItemTable.kind[slot] = static_cast<std::uint8_t>(kind);
}

// The enemy's kind goes into `state`, where a nonzero value marks a live enemy.
void placeEnemy(Game& g, int slot, int x, int y, int kind, int hdir, int vdir, int frame) {
    g.EnemyTable.x[slot] = x;
    g.EnemyTable.y[slot] = y;
    g.EnemyTable.hdir[slot] = hdir;
    g.EnemyTable.vdir[slot] = vdir;
    g.EnemyTable.frame[slot] = frame;
    g.EnemyTable.state[slot] = static_cast<std::int8_t>(kind);
}

// A nonzero phase marks an open hole; a placed hole advances by one phase per tick, so phase 20
// reads 21 after one tick.
void placeHole(Game& g, int slot, int x, int y, int phase) {
    g.HoleTable.x[slot] = x;
    g.HoleTable.y[slot] = y;
    g.HoleTable.phase[slot] = static_cast<std::int8_t>(phase);
}

// Only the first SoundCountThisTick entries are copied, so a tick that started no sound gives an
// empty vector.
std::vector<int> soundsOfLastTick(const Game& g) {
    return std::vector<int>(g.SoundsThisTick, g.SoundsThisTick + g.SoundCountThisTick);
}

std::string textAt(const Surface& surface, int col, int row, int len, const Surface& sheet) {
    std::string text;
    for (int i = 0; i < len; ++i) {
        const int x = (col + i) * sheet::GlyphSize, y = row * sheet::GlyphSize;
        char found = '?';
        for (int c = sheet::FirstGlyph; c <= sheet::LastGlyph && found == '?'; ++c) {
            // Character c's glyph lies at column c & 15 and row c / 16 of the font grid, moved up
            // 32 pixels so that 0x20 starts at the sheet's top. For example, with 16-pixel glyphs
            // 'A' (0x41) is at gx = 16, gy = 64 - 32 = 32.
            const int gx = (c & 15) * sheet::GlyphSize, gy = (c / 16) * sheet::GlyphSize - 32;
            if (sameCell(surface, x, y, sheet, gx, gy)) found = static_cast<char>(c);
        }
        text += found;
    }
    return text;
}

// The result is w x h with its origin at (0, 0). The mask is ANDed in before the picture is XORed,
// so the mask first clears the pixels the picture then fills.
Surface maskedOver(const Surface& background, int x, int y, int w, int h, const Surface& sheet,
                   int maskX, int maskY, int picX, int picY) {
    Surface out(w, h);
    out.blit(0, 0, w, h, background, x, y, Rop::Copy);
    out.blit(0, 0, w, h, sheet, maskX, maskY, Rop::And);
    out.blit(0, 0, w, h, sheet, picX, picY, Rop::Xor);
    return out;
}

// A freshly made w x h surface serves as the background, read from (0, 0).
Surface maskedOnBlack(const Surface& sheet, int w, int h, int maskX, int maskY, int picX,
                      int picY) {
    const Surface black(w, h);
    return maskedOver(black, 0, 0, w, h, sheet, maskX, maskY, picX, picY);
}

// Covers the picture's whole width and height and stops at the first pixel that differs.
bool shows(const Surface& s, int x, int y, const Surface& picture) {
    for (int j = 0; j < picture.height(); ++j)
        for (int i = 0; i < picture.width(); ++i)
            if (s.at(x + i, y + j) != picture.at(i, j)) return false;
    return true;
}

// Every pixel must equal Black; a w or h of 0 gives true.
bool blackAt(const Surface& s, int x, int y, int w, int h) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (s.at(x + i, y + j) != Black) return false;
    return true;
}
