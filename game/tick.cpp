// The tick: what each game state does, the title screen and the play tick's order.
#include "game/engine.h"
#include "game/sprite_sheet.h"

#include <cstdio>

void Game::tick() {
    SoundCountThisTick = 0;
    switch (GameState) {
    case StatePlay:
        playTick();
        break;
    case StateClearWait:
        if (KeyState.any) clearWaitAction();
        break;
    case StateTitle:
        if (KeyState.space) startGame();
        break;
    case StateGameOver:
        if (KeyState.any) {
            setTimerEnabled(false);
            showTitle();
        }
        break;
    case StateEnding:
        endingTick();
        break;
    default: // the pause after a room clear counts 1..5, then waits for a key
        ++GameState;
        break;
    }
}

// One step of play. Each phase walks its whole table before the next begins,
// and each draws onto the playfield, so later phases are drawn on top:
// scenery, items, heroine, bombs, fragments, holes, enemies, bonus numbers.
void Game::playTick() {
    playfield.blit(0, 0, PlayfieldWidth, PlayfieldHeight, background, 0, 0, Rop::Copy);
    SoundPlayedThisTick = 0;
    itemPhase();
    ladderRevealPhase();
    if (!heroinePhase()) return; // the room restarted or the game is over
    drawHeroine();
    bombDrop();
    bombPhase();
    fragmentPhase();
    holePhase();
    enemyPhase();
    popupPhase();
    crushTest();
    roomClearTest();
    host_->showPlayfield();
}

void Game::showTitle() {
    host_->setCaption("ZOMMEL & VRIX");
    playfield.fillBlack(0, 0, PlayfieldWidth, PlayfieldHeight);
    background.fillBlack(0, 0, PlayfieldWidth, PlayfieldHeight);
    statusBar.fillBlack(0, 0, PlayfieldWidth, StatusBarHeight);
    background.blit(128, 64, sheet::LogoW, sheet::LogoH, spriteSheet, sheet::LogoX, sheet::LogoY,
                    Rop::Copy);
    printOnBackground(6, 10, "ZOMMEL");
    background.blit(64, 152, CellSize, CellSize, spriteSheet, sheet::cellX(FrameStandRight),
                    sheet::HeroineRow, Rop::Copy);
    printOnBackground(8, 13, "CURSOR KEY   MOVE");
    printOnBackground(8, 15, "SHIFT KEY    BOMB");
    printOnBackground(9, 20, "PUSH SPACE KEY");
    printOnBackground(4, 23, "(C) 2026 ZOMMEL & VRIX TEAM");
    host_->showStatusBar();
    wipeIn();
    char line[48];
    std::snprintf(line, sizeof line, "HI-SCORE %5d00", HiScore);
    printOnStatusBar(8, line);
    host_->showStatusBar();
    GameState = StateTitle;
    KeyState.space = 0;
    PlayMode = ModeBuiltIn;
    setTimerEnabled(true);
}
