// Between rooms: the room-clear screen and its wait, the end of a life, game
// over with the high score, and the ending after the tenth room.
#include "game/engine.h"
#include "game/sprite_sheet.h"

#include <cstdio>

void Game::roomClearTest() {
    // Out through the top: she stands in the guard row.
    if (ApplesLeft == 0 && Player.y == pixelOf(-1)) roomClear();
}

void Game::roomClear() {
    GameState = StateClearPause;
    setTimerEnabled(false);
    background.fillBlack(0, 0, PlayfieldWidth, PlayfieldHeight);
    char line[48];
    std::snprintf(line, sizeof line, "ROOM %2d CLEAR!", RoomIndex + 1);
    printOnBackground(9, 4, line);
    const int share = BagsTotal != 0 ? BagsTaken * 100 / BagsTotal : 0;
    std::snprintf(line, sizeof line, "ITEM  %3d%%", share);
    printOnBackground(11, 6, line);
    if (share == 100) {
        Score += PerfectBonus;
        printOnBackground(6, 7, "PERFECT! BONUS 1000");
    }
    printOnBackground(2, 13, "THANK YOU, ZOMMEL!");
    background.blit(64, 224, CellSize, CellSize, spriteSheet, sheet::cellX(FrameStandRight),
                    sheet::EnemyRow, Rop::Copy);
    // One apple for every room reached so far, this one included.
    for (int i = 0; i <= RoomIndex && i < RoomsPerSet; ++i)
        background.blit(112 + CellSize * i, 224, CellSize, CellSize, spriteSheet, sheet::AppleX,
                        sheet::ObjectRow, Rop::Copy);
    wipeIn();
    sound(SoundRoomClear);
    setTimerEnabled(true);
}

void Game::clearWaitAction() {
    if (PlayMode != ModeTestPlay) {
        ++Lives;
        ++RoomIndex;
    }
    setTimerEnabled(false);
    if (RoomIndex >= RoomsPerSet) {
        if (PlayMode == ModeBuiltIn) {
            GameState = StateEnding;
            background.fillBlack(0, 0, PlayfieldWidth, PlayfieldHeight);
            wipeIn();
            setTimerEnabled(true);
        } else {
            showTitle();
        }
        return;
    }
    startRoom(); // in test play the same room again
}

void Game::deathEnd() {
    setTimerEnabled(false);
    if (PlayMode == ModeTestPlay) {
        startRoom();
        return;
    }
    if (Lives-- > 0) {
        startRoom(); // the room comes back as stored; the score stays
        return;
    }
    background.fillBlack(0, 0, PlayfieldWidth, PlayfieldHeight);
    printOnBackground(11, 12, "GAME  OVER");
    if (Score > HiScore) {
        HiScore = Score;
        printOnBackground(12, 14, "HI-SCORE!");
    }
    wipeIn();
    GameState = StateGameOver;
    setTimerEnabled(true);
}

// Apples pile up on the black screen, one more each tick, under the closing lines.
void Game::endingTick() {
    // Each apple wholly on the screen.
    const int x = random() % (PlayfieldWidth - CellSize);
    const int y = random() % (PlayfieldHeight - CellSize);
    playfield.drawMasked(x, y, CellSize, CellSize, spriteSheet, sheet::AppleX, sheet::ObjectMaskRow,
                         sheet::AppleX, sheet::ObjectRow);
    printOnPlayfield(8, 8, "COUNGRATULATIONS!");
    printOnPlayfield(3, 16, "THANK YOU FOR YOUR PLAYING");
    host_->showPlayfield();
}
