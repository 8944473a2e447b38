// The game engine: every piece of game state and the tick that advances it.
//
// This header is the engine's whole contract with its host (the Qt window,
// the headless runner, the tests). The host turns key presses into keyDown
// and keyUp, calls tick() whenever its timer fires while the engine has the
// timer enabled, and shows the playfield and the status bar when asked. The
// engine never reads a clock, opens a dialog or plays audio: it asks the host
// through GameHost.
//
// All state is fixed arrays inside one Game object. Nothing is allocated once
// the object exists, so every Game starts as a fresh, deterministic game.
// Object tables keep one array per field and one status byte per slot; a slot
// is free when its status byte is 0 and a new object takes the first free slot.
#pragma once

#include "game/rooms.h"
#include "game/sounds.h"
#include "game/surface.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

// What the engine asks of the window that hosts it. Every call returns at once.
class GameHost {
  public:
    virtual ~GameHost() = default;
    virtual void timerEnabledChanged(bool /*enabled*/) {}
    virtual void showPlayfield() {}       // repaint the playfield now, before going on
    virtual void showStatusBar() {}       // repaint the status bar now
    virtual void playSound(int /*id*/) {} // start wave file `id`, cutting off the one playing
    virtual void setCaption(const char* /*text*/) {}
    virtual void roomStarted() {} // a room has just started (a new one, or again after a death)
};

// Windows virtual-key codes: the keys the game itself reads, and those a host
// passes on as "some other key".
enum VirtualKey {
    VkReturn = 13,
    VkShift = 16,
    VkControl = 17,
    VkAlt = 18,
    VkEscape = 27,
    VkSpace = 32,
    VkLeft = 37,
    VkUp = 38,
    VkRight = 39,
    VkDown = 40,
    VkF1 = 112, // F1 to F24 follow in order
    VkOther = 0xFF,
};

// What a tick does (GameState). 1 to 5 are the pause after a room clear.
enum GameStateValue : std::int8_t {
    StatePlay = 0,
    StateClearPause = 1,
    StateClearWait = 6,
    StateTitle = 8,
    StateGameOver = 9,
    StateEnding = 10,
};

// Where rooms come from (PlayMode).
enum PlayModeValue : std::int8_t {
    ModeBuiltIn = 0,
    ModeTestPlay = 1,
    ModeLoadedSet = 2,
};

// Prints text with the sheet font, glyph i at (x + 16 i, y), each glyph an
// opaque 16 x 16 copy. Characters outside the font (0x20 to 0x5F) draw nothing.
void drawText(Surface& dst, int x, int y, const char* text, const Surface& spriteSheet);

constexpr int PlayfieldWidth = 512;
constexpr int PlayfieldHeight = 384;
constexpr int StatusBarHeight = 32;
constexpr int CellSize = 32; // a room cell, and every character and object
constexpr int Step = 16;     // what moving things go in a tick: half a cell

// Cell geometry. Positions are the top-left pixels of things. The cell of a
// coordinate truncates toward zero, as the rules have always read it: half a
// cell above row 0 (y = -16) still reads row 0, a whole cell above it the
// guard row.
constexpr int cellOf(int pixel) {
    return pixel / CellSize;
}
// The top or left pixel of a cell.
constexpr int pixelOf(int cell) {
    return cell * CellSize;
}
// Whether a coordinate lies on a cell edge: a thing aligned both ways fills one cell.
constexpr bool aligned(int pixel) {
    return pixel % CellSize == 0;
}

// The tick interval, in milliseconds, until WAIT sets another.
constexpr int DefaultTickMs = 50;

constexpr int EnemySlots = 154;
constexpr int ItemSlots = 154;
constexpr int BombSlots = 16;
constexpr int FragmentSlots = 64;
constexpr int HoleSlots = 32;
constexpr int PopupSlots = 32;

// The numbers of the rules.
constexpr int StartingLives = 5;
constexpr int StartingHiScore = 100;          // in hundreds, until a game beats it
constexpr int DeathTicks = 20;                // she falls this long before a key ends her life
constexpr int BombBurstTick = 12;             // a bomb bursts as its fuse reaches this count
constexpr int BombFrameTicks = 4;             // the bomb's picture changes every 4 ticks
constexpr int HoleCrumbleLast = 6;            // hole phases 1..6 show the brick crumbling,
constexpr int HoleRegrowFirst = 48;           // 7..47 an open cell, 48..51 the brick growing back;
constexpr int HoleRegrowLast = 51;            // so bricks regrow 50 ticks after they break
constexpr int PopupTicks = 12;                // a bonus number rises this many ticks
constexpr int ChainCap = 8;                   // the bonus chain's highest step (800 points)
constexpr int PerfectBonus = 10;              // in hundreds: every money bag of a room taken
constexpr int EnemyDyingFirst = 3;            // a killed enemy's state counts up from here...
constexpr int EnemyBackState = 48;            // ...and it comes back on reaching this, 45 ticks on
constexpr int EnemyFreshHeading = 1;          // hdir of an enemy that has not walked yet
constexpr std::uint32_t FirstRandomState = 1; // the random numbers when the program starts

// Sprite frames of the heroine and of enemies alike, frame f at x = 32 f of
// their row of the sheet. Walking and climbing alternate between a frame and
// the next one.
enum SpriteFrame {
    FrameStandLeft = 0,
    FrameWalkLeft = 1, // and 2
    FrameStandRight = 3,
    FrameWalkRight = 4, // and 5
    FrameClimb = 6,     // and 7
    FrameFallLeft = 8,
    FrameFallRight = 9,
    FrameDeadLeft = 10,
    FrameDeadRight = 11, // also a killed enemy, upside down
};

// The next frame of the two-frame cycle that starts at `first`.
constexpr int alternate(int frame, int first) {
    return frame == first ? first + 1 : first;
}

// Item kinds (ItemTable.kind) and enemy kinds (the state of a live enemy).
enum ItemKind { ItemApple = 1, ItemBag = 2 };
enum EnemyKind {
    EnemyWalker = 1,    // room code 8: half a step a tick
    EnemyLookalike = 2, // a second heroine start: looks like her, a whole step a tick
};

// The item let out by a brick that held one (CodeAppleInBrick, CodeBagInBrick).
constexpr int itemInBrick(int code) {
    return code - CodeAppleInBrick + ItemApple;
}
// The kind of enemy a room code starts (CodeEnemy, or CodeHeroine after the first).
constexpr int enemyKindOf(int code) {
    return code == CodeEnemy ? EnemyWalker : EnemyLookalike;
}

struct PlayerRecord {
    std::int32_t x, y;   // top-left of her 32 x 32 sprite, multiples of 16
    std::int32_t dx;     // last horizontal step, +16 or -16
    std::int32_t dy;     // last climbing step, +16 or -16
    std::int32_t frame;  // SpriteFrame
    std::int32_t facing; // FrameStandLeft after a step left, FrameStandRight after a step right
};

struct EnemyTableRecord {
    std::int32_t x[EnemySlots], y[EnemySlots];
    std::int32_t hdir[EnemySlots]; // +16 right, -16 left, 1 fresh; while dying: the kind
    std::int32_t vdir[EnemySlots]; // +16 climbing down, -16 up, 0 not climbing
    std::int32_t frame[EnemySlots];
    std::int8_t state[EnemySlots]; // 0 free, 1/2 alive of that kind, 3..47 dying
};

struct ItemTableRecord {
    std::int32_t x[ItemSlots], y[ItemSlots];
    std::uint8_t kind[ItemSlots]; // 0 free, else ItemKind
};

struct BombTableRecord {
    std::int32_t x[BombSlots], y[BombSlots];
    std::int8_t timer[BombSlots]; // 0 free, 1..11 fuse count; bursts on reaching 12
};

struct FragmentTableRecord {
    std::int32_t x[FragmentSlots], y[FragmentSlots];   // top-left of the 4 x 4 particle
    std::int32_t dx[FragmentSlots], dy[FragmentSlots]; // pixels per tick
    std::uint8_t active[FragmentSlots];
};

struct HoleTableRecord {
    std::int32_t x[HoleSlots], y[HoleSlots]; // the broken cell's corner
    std::int8_t phase[HoleSlots];            // 0 free, 1..6 crumbling, 7..47 open, 48..51 regrowing
};

struct PopupTableRecord {
    std::int32_t x[PopupSlots], y[PopupSlots]; // top-left of the 32 x 16 number
    std::int8_t timer[PopupSlots];             // ticks shown, 0..11
    std::uint8_t value[PopupSlots];            // 0 free, else the award in hundreds, 1..8
};

// The first free slot of a table, given its status bytes (a slot is free
// when its byte is 0); the table's size when every slot is taken.
template <typename Status, std::size_t Slots>
constexpr int firstFreeSlot(const Status (&status)[Slots]) {
    int slot = 0;
    while (slot < static_cast<int>(Slots) && status[slot] != 0) ++slot;
    return slot;
}

struct KeyStateRecord {
    std::uint8_t up, right, down, left, shift;
    std::uint8_t any; // some key is down (cleared by any key-up)
    std::uint8_t space;
};

// Everything the rules read and write, apart from the pictures: the keys, the
// play map, every table and counter. A plain value of a few kilobytes, so a
// host can keep a copy of a game and go back to it (the solver does, by the
// million); TestRoom points at room bytes the caller keeps.
struct EngineState {
    KeyStateRecord KeyState{};
    std::int8_t PlayMap[RoomRows + 1][RoomColumns]{}; // row 0 here is the guard row (-1)

    PlayerRecord Player{};
    EnemyTableRecord EnemyTable{};
    ItemTableRecord ItemTable{};
    BombTableRecord BombTable{};
    FragmentTableRecord FragmentTable{};
    HoleTableRecord HoleTable{};
    PopupTableRecord PopupTable{};

    std::int32_t ApplesLeft = 0;            // apples still to take, in bricks too
    std::int32_t RoomIndex = 0;             // current room, 0-based
    std::int32_t Score = 0;                 // in hundreds of points
    std::int32_t Lives = 0;                 // lives in reserve, shown as REST
    std::int32_t HiScore = StartingHiScore; // best score in hundreds, for this run only
    std::int32_t LadderRevealRow = -1;      // row the ladder reveal shows next, -1 when idle
    std::int32_t RevealIndex = 0;           // next stored room byte the reveal reads
    std::int32_t ChainValue = 0;            // current bonus step, 0 when no chain runs
    std::int32_t BagsTotal = 0;             // money bags of the room
    std::int32_t BagsTaken = 0;             // money bags collected in the room
    std::uint8_t SoundPlayedThisTick = 0;
    std::int8_t DyingCounter = 0; // 0 alive, 1..DeathTicks while she dies
    std::int8_t GameState = 0;
    std::int8_t PlayMode = ModeBuiltIn;
    std::uint8_t SoundOn = 1;
    const std::uint8_t* TestRoom = nullptr; // the editor room under test play
    RoomSet LoadedRoomSet{};                // the set read by PLAY EDIT
    std::uint32_t RandomState = FirstRandomState;
    bool TimerOn = false; // the game's timer runs: the host calls tick()

    // For hosts that record what happened: the sounds started in the last
    // tick, in order, and the text last printed on the status bar.
    int SoundsThisTick[8]{};
    int SoundCountThisTick = 0;
    char StatusText[64]{};
};

static_assert(sizeof(EngineState) <= 16 * 1024, "a state stays cheap to copy");
static_assert(std::is_trivially_copyable_v<EngineState>, "a state copies as plain bytes");

// Whether a game draws. A game that does not has no pixels at all: every
// rule runs exactly as in one that does, and the pictures are simply not made.
enum class Drawing { On, Off };

class Game : public EngineState {
  public:
    explicit Game(GameHost* host = nullptr, Drawing drawing = Drawing::On);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void setHost(GameHost* host);
    GameHost* host() const { return host_; }

    // Start-up: the sprite sheet `picture` is copied into the background and
    // into spriteSheet, then the title is shown.
    void start(const Surface& picture);

    // Key handlers: they only set and clear KeyState; the next tick acts on it.
    void keyDown(int virtualKey);
    void keyUp(int virtualKey);

    // One tick of the game's timer.
    void tick();

    // Whether the game's timer runs; the host calls tick() only while it does.
    bool timerEnabled() const { return TimerOn; }
    void setTimerEnabled(bool enabled);

    // Title screen (RESET, game over, leaving the editor).
    void showTitle();
    // Room start of the current room of the current PlayMode.
    void startRoom();
    // A new game of the built-in set from room index `room` (SPACE on the title starts 0).
    void startGame(int room = 0);
    // PLAY EDIT once a set has been read: plays `set` from room index `room`
    // (PLAY EDIT itself starts 0).
    void startLoadedSet(const RoomSet& set, int room = 0);
    // TEST PLAY: plays the 192 room bytes at `room` (kept by the caller) as room `index`.
    void startTestPlay(const std::uint8_t* room, int index);
    // The random numbers started afresh, as when the program starts: a
    // solution found from a new game then plays out the same.
    void resetRandomNumbers() { RandomState = FirstRandomState; }
    // SHOW SOLUTION: room index `room` of the built-in set from its start,
    // with the random numbers where a new game has them, so that the enemies
    // come back where they did when its solution was found. The score and the
    // lives stay as they are.
    void startSolutionRoom(int room);

    // Sound request: at most one effect per play tick, none while she dies.
    void sound(int id);

    // Text printers with the sheet font on a 16-pixel grid.
    void printOnBackground(int col, int row, const char* text);
    void printOnPlayfield(int col, int row, const char* text);
    void printOnStatusBar(int col, const char* text); // at y = 8
    // ROOM, SCORE and REST on the status bar.
    void drawStatusLine();
    // Shows the background on the playfield in four passes of every fourth row.
    void wipeIn();

    // Position queries: an item exactly at (x, y); an enemy exactly at (x, y);
    // an enemy in row y less than a cell away from x.
    bool itemAt(int x, int y) const;
    bool enemyAt(int x, int y) const;
    bool enemyNear(int x, int y) const;
    // Whether something holds the heroine where she is; if not, she falls.
    bool heroineHeld() const;
    // The award of the bonus chain.
    void awardChainBonus(int x, int y, int step);
    // The game's pseudo-random generator: never reseeded, first draw 346.
    int random();

    // Cell code at (row, column); row -1 is the guard row. Anything outside
    // the grid reads as stone.
    int cell(int row, int col) const;
    void setCell(int row, int col, int code);

    // The 192 stored bytes of the room in play, as its room start reads them.
    const std::uint8_t* roomSource() const;
    // The next stored room byte the ladder reveal reads.
    const std::uint8_t* revealCursor() const { return roomSource() + RevealIndex; }

    // Goes back to a state of play kept earlier (REWIND) and draws again what
    // it shows: during play the scenery is the play map's tiles (a broken
    // brick is black), the status bar its line on black, and the playfield
    // the scenery until the next tick draws on it. The timer and SOUND stay
    // as the host has set them.
    void restorePlay(const EngineState& kept);

    // The state alone, to copy or to restore.
    EngineState& state() { return *this; }
    const EngineState& state() const { return *this; }
    bool drawn() const { return playfield.width() != 0; }

    // The pictures; all of them empty in a game that does not draw.
    Surface playfield;   // what is shown, redrawn every tick
    Surface background;  // the scenery, or a screen's text
    Surface spriteSheet; // every picture is cut from here
    Surface statusBar;

  private:
    // Tick phases, in the order the play tick runs them.
    void playTick();
    void itemPhase();
    void ladderRevealPhase();
    bool heroinePhase(); // false when the death end took over and the tick is over
    void drawHeroine();
    void bombDrop();
    void bombPhase();
    void fragmentPhase();
    void holePhase();
    void enemyPhase();
    void popupPhase();
    void crushTest();
    void roomClearTest();
    // The scenery of the play map onto the background.
    void drawScenery();

    // Pieces of the phases.
    // What holds a falling thing up besides the cells under it: an item
    // exactly under it (bombs, items), or an enemy under it less than a cell
    // to either side (the heroine).
    enum class HeldBy { Items, Enemies };
    // Whether the thing at (x, y) is held up: by a ladder or anything from a
    // ladder up in the row under it (under either column when it straddles
    // two), or by what `heldBy` names.
    bool heldUp(int x, int y, HeldBy heldBy) const;
    // Whether a brick that grew back shuts in the thing at (x, y): its cell
    // is a plain brick, and the next one too when it straddles two columns.
    // Only the row of its top edge counts.
    bool shutInBrick(int x, int y) const;
    void heroineLivingUpdate();
    void deathStart();
    void burst(int x, int y);
    void breakBrick(int slot, int row, int col, int code);
    void enemyTurn(int slot);
    void enemyDeathAnimation(int slot);
    void killEnemy(int slot, int x, int y);
    void roomClear();
    void clearWaitAction();
    void deathEnd();
    void endingTick();
    void printText(Surface& dst, int x, int y, const char* text);
    // The flag of KeyState a virtual key sets; null for keys the game does not read.
    std::uint8_t* keyFlag(int virtualKey);
    // A new game of `mode` from room index `room`: the score and lives afresh.
    void newGame(PlayModeValue mode, int room);

    GameHost* host_;
};
