// Text with the sheet font, the status line and the four-pass wipe.
#include "game/engine.h"
#include "game/sprite_sheet.h"

#include <cstdio>
#include <cstring>

void drawText(Surface& dst, int x, int y, const char* text, const Surface& spriteSheet) {
    for (; *text; ++text, x += sheet::GlyphSize) {
        const auto c = static_cast<std::int8_t>(*text);
        // Only the font's characters are drawn; anything else would address
        // other pictures or lie outside the sheet.
        if (c < sheet::FirstGlyph || c > sheet::LastGlyph) continue;
        const int glyph = c - sheet::FirstGlyph;
        const int gx = glyph % sheet::GlyphsPerRow * sheet::GlyphSize;
        const int gy = glyph / sheet::GlyphsPerRow * sheet::GlyphSize;
        dst.blit(x, y, sheet::GlyphSize, sheet::GlyphSize, spriteSheet, gx, gy, Rop::Copy);
    }
}

void Game::printText(Surface& dst, int x, int y, const char* text) {
    drawText(dst, x, y, text, spriteSheet);
}

void Game::printOnBackground(int col, int row, const char* text) {
    printText(background, col * sheet::GlyphSize, row * sheet::GlyphSize, text);
}

void Game::printOnPlayfield(int col, int row, const char* text) {
    printText(playfield, col * sheet::GlyphSize, row * sheet::GlyphSize, text);
}

void Game::printOnStatusBar(int col, const char* text) {
    std::snprintf(StatusText, sizeof StatusText, "%s", text);
    printText(statusBar, col * sheet::GlyphSize, 8, text);
}

void Game::drawStatusLine() {
    // The line always covers columns 1 to 30, so it overwrites the last one
    // without clearing the bar. A score of seven digits or more runs past the
    // bar's right edge and is cut there. The room number is worked out in a
    // wider type so that no RoomIndex can overflow it.
    char line[64];
    std::snprintf(line, sizeof line, "ROOM %2lld  SCORE %5d00  REST%2d",
                  static_cast<long long>(RoomIndex) + 1, Score, Lives);
    printOnStatusBar(1, line);
    host_->showStatusBar();
}

void Game::wipeIn() {
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = pass; y < PlayfieldHeight; y += 4)
            playfield.blit(0, y, PlayfieldWidth, 1, background, 0, y, Rop::Copy);
        host_->showPlayfield();
    }
}
