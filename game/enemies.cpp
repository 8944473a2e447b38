// Enemies walk, fall and climb towards the heroine's row, kill her on touch,
// die in blasts and regrown bricks, and come back at the top of the room.
#include "game/engine.h"
#include "game/sprite_sheet.h"

#include <cstdlib>

namespace {
// Walkers are drawn from the enemy row, lookalikes from the heroine's.
int pictureRow(int kind) {
    return kind == EnemyWalker ? sheet::EnemyRow : sheet::HeroineRow;
}
int maskRow(int kind) {
    return kind == EnemyWalker ? sheet::EnemyMaskRow : sheet::HeroineMaskRow;
}
} // namespace

bool Game::enemyAt(int x, int y) const {
    for (int i = 0; i < EnemySlots; ++i)
        if (EnemyTable.state[i] != 0 && EnemyTable.x[i] == x && EnemyTable.y[i] == y) return true;
    return false;
}

void Game::enemyPhase() {
    for (int i = 0; i < EnemySlots; ++i) {
        const int state = EnemyTable.state[i];
        if (state == 0) continue;
        if (state < EnemyDyingFirst)
            enemyTurn(i);
        else
            enemyDeathAnimation(i);
    }
}

void Game::enemyTurn(int i) {
    const int kind = EnemyTable.state[i];
    const int speed = Step / 2 * kind;
    int x = EnemyTable.x[i], y = EnemyTable.y[i];
    int hdir = EnemyTable.hdir[i], vdir = EnemyTable.vdir[i], frame = EnemyTable.frame[i];

    // The row rounds down: half a cell above row 0 (coming back at the top)
    // is the guard row.
    const int c = cellOf(x), r = cellOf(y + CellSize) - 1;
    const bool alignedX = aligned(x), alignedY = aligned(y);
    const int here = cell(r, c), below = cell(r + 1, c), above = cell(r - 1, c);
    const int left = cell(r, c - 1), right = cell(r, c + 1);

    bool walk = false;
    if (alignedX && below < CodeLadder && here != CodeLadder && !enemyAt(x, y + CellSize)) {
        frame = hdir < 0 ? FrameFallLeft : FrameFallRight; // the headings stay as they were
        y += Step;
    } else if (vdir == Step) {
        if (!alignedY || (below == CodeLadder && y != Player.y))
            y += speed;
        else {
            vdir = 0;
            walk = true;
        }
    } else if (vdir == -Step) {
        if (!alignedY || (here == CodeLadder && above <= CodeLadder && y != Player.y))
            y -= speed;
        else {
            vdir = 0;
            walk = true;
        }
    } else if (alignedX && (below == CodeLadder || (here == CodeLadder && below < CodeLadder)) &&
               y < Player.y) {
        vdir = Step; // she is lower down: climb down towards her row
        frame = alternate(frame, FrameClimb);
        y += speed;
    } else if (alignedX && here == CodeLadder && above < CodeBrick && y > Player.y) {
        vdir = -Step; // she is higher up
        frame = alternate(frame, FrameClimb);
        y -= speed;
    } else {
        walk = true;
    }

    if (walk) {
        // Walking on in its heading, turning at walls; she plays no part here.
        if (hdir == -Step) {
            if (!alignedX || left == CodeEmpty || left == CodeLadder) {
                x -= speed;
                frame = alternate(frame, FrameWalkLeft);
            } else {
                hdir = Step;
                if (frame != FrameStandRight) frame = FrameStandLeft;
            }
        } else {
            if (!alignedX || right == CodeEmpty || right == CodeLadder) {
                x += speed;
                frame = alternate(frame, FrameWalkRight);
                hdir = Step;
            } else {
                hdir = -Step;
                if (frame != FrameStandLeft) frame = FrameStandRight;
            }
        }
    }

    const int f = sheet::cellX(frame);
    playfield.drawMasked(x, y, CellSize, CellSize, spriteSheet, f, maskRow(kind), f,
                         pictureRow(kind));

    // Touching her: from 7 pixels to her left up to 15 to her right.
    if (Player.x < x + 8 && x + 8 < Player.x + 24 && std::abs(Player.y - y) < CellSize &&
        DyingCounter == 0)
        deathStart();

    EnemyTable.x[i] = x;
    EnemyTable.y[i] = y;
    EnemyTable.hdir[i] = hdir;
    EnemyTable.vdir[i] = vdir;
    EnemyTable.frame[i] = frame;

    for (int k = 0; k < FragmentSlots; ++k) {
        if (!FragmentTable.active[k]) continue;
        const int fx = FragmentTable.x[k], fy = FragmentTable.y[k];
        if (fx >= x && fx <= x + 30 && fy >= y && fy <= y + 30) {
            FragmentTable.active[k] = 0; // a fragment is used up by the first enemy it hits
            killEnemy(i, x, y);
            return;
        }
    }
    // A brick that grew back around it (y = -16 reads row 0).
    if (shutInBrick(x, y)) killEnemy(i, x, y);
}

void Game::killEnemy(int i, int x, int y) {
    EnemyTable.hdir[i] = EnemyTable.state[i]; // remember the kind to come back as
    EnemyTable.state[i] = EnemyDyingFirst;
    EnemyTable.frame[i] = FrameDeadRight;
    awardChainBonus(x, y, 1);
}

// A killed enemy tumbles down upside down and comes back at the top of a
// random column 45 ticks after the kill.
void Game::enemyDeathAnimation(int i) {
    const int kind = EnemyTable.hdir[i] == EnemyWalker ? EnemyWalker : EnemyLookalike;
    if (EnemyTable.y[i] != PlayfieldHeight) {
        EnemyTable.y[i] += Step;
        const int f = sheet::cellX(EnemyTable.frame[i]);
        playfield.drawMasked(EnemyTable.x[i], EnemyTable.y[i], CellSize, CellSize, spriteSheet, f,
                             maskRow(kind), f, pictureRow(kind));
    }
    if (++EnemyTable.state[i] == EnemyBackState) {
        // Above row 0 of one of the 14 inner columns, heading right.
        constexpr int InnerColumns = RoomColumns - 2;
        EnemyTable.state[i] = static_cast<std::int8_t>(kind);
        EnemyTable.x[i] = pixelOf(1 + random() % InnerColumns);
        EnemyTable.y[i] = pixelOf(-1);
        EnemyTable.hdir[i] = Step;
    }
}
