// Room start: every game, next room, life, test play and PLAY EDIT begins here.
#include "game/engine.h"
#include "game/sprite_sheet.h"

#include <algorithm>

const std::uint8_t* Game::roomSource() const {
    if (PlayMode == ModeTestPlay && TestRoom) return TestRoom;
    // RoomIndex is 0..9 whenever a room starts; a stray value never reads
    // outside the set.
    const int index = std::clamp(RoomIndex, 0, RoomsPerSet - 1);
    if (PlayMode == ModeLoadedSet) return LoadedRoomSet.data() + RoomBytes * index;
    return BuiltInRoomSet.data() + RoomBytes * index;
}

void Game::startRoom() {
    std::fill(std::begin(EnemyTable.state), std::end(EnemyTable.state), 0);
    std::fill(std::begin(ItemTable.kind), std::end(ItemTable.kind), 0);
    std::fill(std::begin(BombTable.timer), std::end(BombTable.timer), 0);
    std::fill(std::begin(FragmentTable.active), std::end(FragmentTable.active), 0);
    std::fill(std::begin(HoleTable.phase), std::end(HoleTable.phase), 0);
    std::fill(std::begin(PopupTable.value), std::end(PopupTable.value), 0);

    const std::uint8_t* source = roomSource();

    ApplesLeft = 0;
    Player.frame = FrameStandLeft; // until the first heroine start places her, facing right
    LadderRevealRow = -1;
    RevealIndex = 0;
    DyingCounter = 0;
    ChainValue = 0;
    GameState = StatePlay;
    BagsTotal = 0;
    BagsTaken = 0;
    Player.x = CellSize; // a room without a start has her at the top left
    Player.y = 0;

    // The guard row: the open space above row 0, walled at both sides.
    for (int c = 0; c < RoomColumns; ++c)
        setCell(-1, c, (c == 0 || c == RoomColumns - 1) ? CodeStone : CodeEmpty);

    int enemies = 0;
    for (int r = 0; r < RoomRows; ++r) {
        for (int c = 0; c < RoomColumns; ++c) {
            const int b = static_cast<std::int8_t>(source[r * RoomColumns + c]);
            int v = CodeEmpty;
            switch (b) {
            case CodeHiddenLadder:
                break;
            case CodeApple:
                // The slot is ApplesLeft, which also counts the apples in
                // bricks read so far, so those leave a slot free below.
                if (ApplesLeft < ItemSlots) {
                    ItemTable.kind[ApplesLeft] = ItemApple;
                    ItemTable.x[ApplesLeft] = pixelOf(c);
                    ItemTable.y[ApplesLeft] = pixelOf(r);
                    ++ApplesLeft;
                }
                break;
            case CodeHeroine:
            case CodeEnemy:
                if (b == CodeHeroine && Player.frame == FrameStandLeft) {
                    Player.x = pixelOf(c);
                    Player.y = pixelOf(r);
                    Player.frame = FrameStandRight;
                } else if (enemies < EnemySlots) {
                    EnemyTable.state[enemies] = static_cast<std::int8_t>(enemyKindOf(b));
                    EnemyTable.x[enemies] = pixelOf(c);
                    EnemyTable.y[enemies] = pixelOf(r);
                    EnemyTable.hdir[enemies] = EnemyFreshHeading;
                    EnemyTable.vdir[enemies] = 0;
                    EnemyTable.frame[enemies] = FrameStandRight;
                    ++enemies;
                }
                break;
            case CodeAppleInBrick:
                ++ApplesLeft;
                v = CodeAppleInBrick;
                break;
            case CodeBagInBrick:
                ++BagsTotal;
                v = CodeBagInBrick;
                break;
            default:
                // A code the editor cannot make is stone.
                v = (b >= CodeEmpty && b <= CodeStone) ? b : CodeStone;
                break;
            }
            setCell(r, c, v);
        }
    }

    drawScenery();
    drawStatusLine();
    KeyState.up = KeyState.right = KeyState.down = KeyState.left = 0;
    KeyState.shift = KeyState.any = 0;
    playfield.blit(0, 0, PlayfieldWidth, PlayfieldHeight, background, 0, 0, Rop::Copy);
    host_->showPlayfield();
    setTimerEnabled(true);
    host_->roomStarted();
}

// Bricks that hold an apple or a money bag look like any other brick; an
// open cell, a broken brick among them, is black.
void Game::drawScenery() {
    for (int r = 0; r < RoomRows; ++r) {
        for (int c = 0; c < RoomColumns; ++c) {
            const int code = cell(r, c);
            const int tile =
                code == CodeAppleInBrick || code == CodeBagInBrick ? int(CodeBrick) : code;
            background.blit(pixelOf(c), pixelOf(r), CellSize, CellSize, spriteSheet,
                            sheet::cellX(tile), sheet::TileRow, Rop::Copy);
        }
    }
}

void Game::restorePlay(const EngineState& kept) {
    const bool timerOn = TimerOn;
    const std::uint8_t soundOn = SoundOn;
    state() = kept;
    TimerOn = timerOn;
    SoundOn = soundOn;
    drawScenery();
    statusBar.fillBlack(0, 0, PlayfieldWidth, StatusBarHeight);
    drawStatusLine();
    playfield.blit(0, 0, PlayfieldWidth, PlayfieldHeight, background, 0, 0, Rop::Copy);
    host_->showPlayfield();
}

void Game::newGame(PlayModeValue mode, int room) {
    PlayMode = mode;
    Score = 0;
    RoomIndex = room;
    Lives = StartingLives;
    startRoom();
}

void Game::startGame(int room) {
    setTimerEnabled(false);
    newGame(ModeBuiltIn, room);
}

void Game::startLoadedSet(const RoomSet& set, int room) {
    setTimerEnabled(false);
    LoadedRoomSet = set;
    newGame(ModeLoadedSet, room);
}

void Game::startTestPlay(const std::uint8_t* room, int index) {
    setTimerEnabled(false);
    TestRoom = room;
    newGame(ModeTestPlay, index);
}

void Game::startSolutionRoom(int room) {
    setTimerEnabled(false);
    PlayMode = ModeBuiltIn;
    RoomIndex = room;
    resetRandomNumbers();
    startRoom();
}
