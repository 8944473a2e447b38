/*
 * Fills the engine's object tables with fixed positions and timers, and sets the game back to
 * play, so each tick after a call has the same crowd to move and draw.
 */
#include "bench/busy_state.h"

void makeBusy(Game& g) {
    // Slots 0 to 5 are left to the room's own enemies; state alternates 1 and 2.
    for (int i = 6; i < 30; ++i) {
        g.EnemyTable.state[i] = static_cast<std::int8_t>(1 + i % 2);
        g.EnemyTable.x[i] = 32 + 32 * (i % 14);
        g.EnemyTable.y[i] = 32 * (i % 10);
        g.EnemyTable.hdir[i] = 16;
        g.EnemyTable.vdir[i] = 0;
        g.EnemyTable.frame[i] = 3;
    }
    for (int i = 0; i < 11; ++i) {
        // Timers run 1 to 10, so the bombs are at different points of their count.
        g.BombTable.timer[i] = static_cast<std::int8_t>(1 + i % 10);
        g.BombTable.x[i] = 64 + 32 * i;
        g.BombTable.y[i] = 96;
    }
    for (int i = 0; i < 48; ++i) {
        g.FragmentTable.active[i] = 1;
        g.FragmentTable.x[i] = 40 + 9 * i;
        g.FragmentTable.y[i] = 40 + 6 * (i % 40);
        g.FragmentTable.dx[i] = (i % 3 - 1) * 6;
        g.FragmentTable.dy[i] = -8;
    }
    for (int i = 0; i < 24; ++i) {
        // Phases come out as the odd values 1 to 47.
        g.HoleTable.phase[i] = static_cast<std::int8_t>(1 + (i * 2) % 50);
        g.HoleTable.x[i] = 32 + 32 * (i % 14);
        g.HoleTable.y[i] = 32 * (i % 11);
    }
    for (int i = 0; i < 24; ++i) {
        g.PopupTable.value[i] = static_cast<std::uint8_t>(1 + i % 8);
        g.PopupTable.timer[i] = 0;
        g.PopupTable.x[i] = 32 + 16 * i;
        g.PopupTable.y[i] = 100 + 4 * i;
    }
    // Reset on every call, so each measured tick starts from play.
    g.GameState = StatePlay;
    g.DyingCounter = 0;
}
