// Apples and money bags, the award of the bonus chain and the rising numbers.
#include "game/engine.h"
#include "game/sprite_sheet.h"

void Game::itemPhase() {
    for (int i = 0; i < ItemSlots; ++i) {
        const int kind = ItemTable.kind[i];
        if (kind == 0) continue;
        const int x = ItemTable.x[i];
        int y = ItemTable.y[i];

        // Loose items fall onto anything solid or onto another item; one
        // caught inside a brick (or half-way between rows) is pushed up.
        // Items never leave the column they start in.
        if (!heldUp(x, y, HeldBy::Items))
            y += Step;
        else if (cell(cellOf(y), cellOf(x)) > CodeLadder || !aligned(y))
            y -= Step;
        ItemTable.y[i] = y;

        if (Player.x == x && Player.y == y && DyingCounter == 0) {
            if (kind == ItemApple) {
                awardChainBonus(Player.x, Player.y, 1);
                if (--ApplesLeft == 0) {
                    LadderRevealRow = 0; // the hidden ladders appear from this tick on
                    sound(SoundLastApple);
                } else {
                    sound(SoundApple);
                }
            } else {
                awardChainBonus(Player.x, Player.y, 2);
                sound(SoundBag);
                ++BagsTaken;
            }
            ItemTable.kind[i] = 0;
            continue;
        }
        const int sx = sheet::itemX(kind);
        playfield.drawMasked(x, y, CellSize, CellSize, spriteSheet, sx, sheet::ObjectMaskRow, sx,
                             sheet::ObjectRow);
    }
}

bool Game::itemAt(int x, int y) const {
    for (int i = 0; i < ItemSlots; ++i)
        if (ItemTable.kind[i] != 0 && ItemTable.x[i] == x && ItemTable.y[i] == y) return true;
    return false;
}

// Every pickup and every kill is worth the chain's next step, shown as a
// number that rises above the spot. With all popups busy nothing is scored.
void Game::awardChainBonus(int x, int y, int step) {
    const int slot = firstFreeSlot(PopupTable.value);
    if (slot == PopupSlots) return;
    ChainValue += step;
    if (ChainValue > ChainCap) ChainValue = ChainCap;
    Score += ChainValue;
    drawStatusLine();
    PopupTable.value[slot] = static_cast<std::uint8_t>(ChainValue);
    PopupTable.x[slot] = x;
    PopupTable.y[slot] = y + 12; // starts 12 pixels down the award's cell
    PopupTable.timer[slot] = 0;
}

// Numbers rise a pixel a tick for twelve ticks; each one that ends takes a
// step off the chain, and a tick that starts with none on screen ends it.
void Game::popupPhase() {
    bool anyLive = false;
    for (int i = 0; i < PopupSlots; ++i) {
        const int value = PopupTable.value[i];
        if (value == 0) continue;
        anyLive = true;
        --PopupTable.y[i];
        const int sx = sheet::BonusX + sheet::BonusW * value;
        playfield.drawMasked(PopupTable.x[i], PopupTable.y[i], sheet::BonusW, sheet::BonusH,
                             spriteSheet, sx, sheet::ObjectMaskRow, sx, sheet::BonusY);
        if (++PopupTable.timer[i] == PopupTicks) {
            PopupTable.value[i] = 0;
            // The chain never drops below 0, so every award scores at least
            // 100 even after the cap of 8 has cut some steps.
            if (ChainValue > 0) --ChainValue;
        }
    }
    if (!anyLive) ChainValue = 0;
}
