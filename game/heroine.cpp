// The heroine: walking, climbing, falling, her death and the crush test.
#include "game/engine.h"
#include "game/sprite_sheet.h"

#include <cstdlib>

bool Game::heroinePhase() {
    if (DyingCounter == 0) {
        heroineLivingUpdate();
        return true;
    }
    // The death fall: straight down through everything, until out of sight.
    if (Player.y != PlayfieldHeight) Player.y += Step;
    if (DyingCounter != DeathTicks) {
        ++DyingCounter;
    } else if (KeyState.any) {
        deathEnd();
        return false;
    }
    return true;
}

// She stands on a ladder or on anything from a ladder up (straddling two
// columns, on either), or on an enemy, or holds on to the ladder she is in.
bool Game::heroineHeld() const {
    return heldUp(Player.x, Player.y, HeldBy::Enemies) ||
           cell(cellOf(Player.y), cellOf(Player.x)) == CodeLadder;
}

void Game::heroineLivingUpdate() {
    const int x = Player.x, y = Player.y;
    const int c = cellOf(x), r = cellOf(y);
    const bool alignedX = aligned(x), alignedY = aligned(y);
    const int here = cell(r, c), below = cell(r + 1, c);
    const int above = cell(r - 1, c), left = cell(r, c - 1), right = cell(r, c + 1);

    if (!heroineHeld()) {
        Player.frame = Player.facing < FrameStandRight ? FrameFallLeft : FrameFallRight;
        Player.y += Step;
        return;
    }

    // One arrow decides the tick, in the order down, up, right, left, even
    // when the move it asks for is blocked.
    if (KeyState.down) {
        if (!alignedX) {
            Player.x += Player.dx; // finish the horizontal half-step
        } else if (below == CodeLadder || (here == CodeLadder && below < CodeLadder)) {
            Player.frame =
                below == CodeLadder ? alternate(Player.frame, FrameClimb) : Player.facing;
            Player.y += Step;
            Player.dy = Step;
        }
    } else if (KeyState.up) {
        if (!alignedX) {
            Player.x += Player.dx;
        } else if ((here == CodeLadder && above < CodeBrick) || !alignedY) {
            // Stepping up off the top of a ladder she turns round again.
            Player.frame = (!alignedY && here != CodeLadder) ? Player.facing
                                                             : alternate(Player.frame, FrameClimb);
            Player.y -= Step;
            Player.dy = -Step;
        }
    } else if (KeyState.right) {
        if (!alignedY) {
            Player.y += Player.dy; // finish the vertical half-step
        } else if (right == CodeEmpty || right == CodeLadder || !alignedX) {
            Player.x += Step;
            Player.frame = alternate(Player.frame, FrameWalkRight);
            Player.facing = FrameStandRight;
            Player.dx = Step;
        }
    } else if (KeyState.left) {
        if (!alignedY) {
            Player.y += Player.dy;
        } else if (left == CodeEmpty || left == CodeLadder || !alignedX) {
            Player.x -= Step;
            Player.frame = alternate(Player.frame, FrameWalkLeft);
            Player.facing = FrameStandLeft;
            Player.dx = -Step;
        }
    } else {
        // Standing still she stops walking, and lands from a fall facing her way.
        switch (Player.frame) {
        case FrameWalkLeft:
        case FrameWalkLeft + 1:
            Player.frame = FrameStandLeft;
            break;
        case FrameWalkRight:
        case FrameWalkRight + 1:
            Player.frame = FrameStandRight;
            break;
        case FrameFallLeft:
        case FrameFallRight:
            Player.frame = Player.facing;
            break;
        default:
            break;
        }
    }
}

void Game::drawHeroine() {
    const int f = sheet::cellX(Player.frame);
    playfield.drawMasked(Player.x, Player.y, CellSize, CellSize, spriteSheet, f,
                         sheet::HeroineMaskRow, f, sheet::HeroineRow);
}

void Game::deathStart() {
    SoundPlayedThisTick = 0; // the death sound cuts through whatever played this tick
    sound(SoundDeath);
    DyingCounter = 1;
    Player.frame = Player.facing < FrameStandRight ? FrameDeadLeft : FrameDeadRight;
}

bool Game::enemyNear(int x, int y) const {
    for (int i = 0; i < EnemySlots; ++i)
        if (EnemyTable.state[i] != 0 && EnemyTable.y[i] == y &&
            std::abs(EnemyTable.x[i] - x) < CellSize)
            return true;
    return false;
}

// A brick that grew back in her cell shuts her in.
void Game::crushTest() {
    if (DyingCounter != 0) return;
    if (shutInBrick(Player.x, Player.y)) deathStart();
}
