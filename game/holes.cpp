// Broken bricks crumble, stay open for 50 ticks and grow back; after the last
// apple the hidden ladders appear, one row per tick from the top.
#include "game/engine.h"
#include "game/sprite_sheet.h"

void Game::holePhase() {
    for (int i = 0; i < HoleSlots; ++i) {
        const int p = HoleTable.phase[i];
        if (p == 0) continue;
        const int x = HoleTable.x[i], y = HoleTable.y[i];
        if (p >= HoleRegrowFirst || p <= HoleCrumbleLast) {
            const int sx = sheet::holeX(p);
            playfield.drawMasked(x, y, CellSize, CellSize, spriteSheet, sx, sheet::HoleMaskRow, sx,
                                 sheet::TileRow);
        }
        if (p == HoleRegrowLast) {
            // The brick is back: solid from this tick on, shutting in what stands in it.
            background.blit(x, y, CellSize, CellSize, spriteSheet, sheet::TileBrickX,
                            sheet::TileRow, Rop::Copy);
            setCell(cellOf(y), cellOf(x), CodeBrick);
            HoleTable.phase[i] = 0;
        } else {
            HoleTable.phase[i] = static_cast<std::int8_t>(p + 1);
        }
    }
}

// The reveal reads the room as stored, not the play map, where hidden
// ladders read as empty until their row comes.
void Game::ladderRevealPhase() {
    if (LadderRevealRow < 0) return;
    const int r = LadderRevealRow;
    const std::uint8_t* stored = roomSource();
    for (int c = 0; c < RoomColumns; ++c) {
        if (stored[RevealIndex++] != CodeHiddenLadder) continue;
        setCell(r, c, CodeLadder);
        for (Surface* shown : {&playfield, &background})
            shown->blit(pixelOf(c), pixelOf(r), CellSize, CellSize, spriteSheet, sheet::TileLadderX,
                        sheet::TileRow, Rop::Copy);
    }
    if (++LadderRevealRow == RoomRows - 1) LadderRevealRow = -1; // row 11 is the stone floor
}
