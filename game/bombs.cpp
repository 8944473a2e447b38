// Bombs count down for 11 ticks and burst into three fragments; a fragment
// flies a short arc, stops at stone and breaks the first brick it enters.
#include "game/engine.h"
#include "game/sprite_sheet.h"

#include <algorithm>

void Game::bombDrop() {
    if (!KeyState.shift || DyingCounter != 0) return;
    KeyState.shift = 0; // one bomb per key press; auto-repeat sets it again
    // At most 11 bombs live at once (one per tick, 11 ticks each), so a slot
    // is always free; were none, the last would be taken over.
    const int slot = std::min(firstFreeSlot(BombTable.timer), BombSlots - 1);
    BombTable.timer[slot] = 1;
    BombTable.x[slot] = Player.x;
    BombTable.y[slot] = Player.y;
    sound(SoundBombPlaced);
}

void Game::bombPhase() {
    for (int i = 0; i < BombSlots; ++i) {
        const int timer = BombTable.timer[i];
        if (timer == 0) continue;
        const int x = BombTable.x[i];
        if (!heldUp(x, BombTable.y[i], HeldBy::Items)) BombTable.y[i] += Step;
        const int y = BombTable.y[i];

        playfield.drawMasked(x, y, CellSize, CellSize, spriteSheet, sheet::BombMaskX,
                             sheet::ObjectMaskRow,
                             sheet::BombX + sheet::cellX(timer / BombFrameTicks), sheet::ObjectRow);
        if (timer + 1 == BombBurstTick) {
            BombTable.timer[i] = 0;
            burst(x, y);
        } else {
            BombTable.timer[i] = static_cast<std::int8_t>(timer + 1);
        }
    }
}

void Game::burst(int x, int y) {
    static constexpr int Throw[3][2] = {{-6, -2}, {0, -8}, {6, -2}}; // left, up, right
    for (const auto& speed : Throw) {
        const int slot = firstFreeSlot(FragmentTable.active);
        if (slot == FragmentSlots) break;
        FragmentTable.active[slot] = 1;
        FragmentTable.x[slot] = x + 15;
        FragmentTable.y[slot] = y + 15;
        FragmentTable.dx[slot] = speed[0];
        FragmentTable.dy[slot] = speed[1];
    }
    if (x == Player.x && y == Player.y)
        deathStart();
    else
        sound(SoundBurst);
}

void Game::fragmentPhase() {
    for (int i = 0; i < FragmentSlots; ++i) {
        if (!FragmentTable.active[i]) continue;
        const int x = FragmentTable.x[i] + FragmentTable.dx[i];
        const int y = FragmentTable.y[i] + FragmentTable.dy[i];
        if (FragmentTable.dy[i] != 10) FragmentTable.dy[i] += 2;
        FragmentTable.x[i] = x;
        FragmentTable.y[i] = y;

        const int r = cellOf(y), c = cellOf(x), code = cell(r, c);
        if (code == CodeStone) {
            FragmentTable.active[i] = 0;
        } else if (code == CodeEmpty || code == CodeFalseBrick || code == CodeLadder) {
            playfield.blit(x, y, sheet::FragmentSize, sheet::FragmentSize, spriteSheet,
                           sheet::FragmentX, sheet::ObjectRow, Rop::Copy);
        } else {
            breakBrick(i, r, c, code);
        }
    }
}

// A fragment entering a brick breaks it: a hidden apple or bag is let out,
// the cell opens at once on both surfaces and a hole starts its cycle.
void Game::breakBrick(int fragment, int r, int c, int code) {
    FragmentTable.active[fragment] = 0;
    const int hole = firstFreeSlot(HoleTable.phase);
    if (hole == HoleSlots) return; // no hole could grow back: the brick stays, like stone

    const int x = pixelOf(c), y = pixelOf(r);
    if (code == CodeAppleInBrick || code == CodeBagInBrick) {
        const int item = firstFreeSlot(ItemTable.kind);
        if (item < ItemSlots) {
            ItemTable.kind[item] = static_cast<std::uint8_t>(itemInBrick(code));
            ItemTable.x[item] = x;
            ItemTable.y[item] = y;
        }
    }
    setCell(r, c, CodeEmpty);
    sound(SoundBrickBroken);
    HoleTable.phase[hole] = 1;
    HoleTable.x[hole] = x;
    HoleTable.y[hole] = y;
    playfield.fillBlack(x, y, CellSize, CellSize);
    background.fillBlack(x, y, CellSize, CellSize);
}
