// The browser page's game, natively: links start it as zommel-replay starts
// the same arguments, recordings made in the page replay to the very frame,
// recordings in links play back as zommel-replay plays them, PLAY EDIT
// refuses what the desktop refuses, and SHOW SOLUTION plays as the desktop's.
#include "game/pictures.h"
#include "session/replay.h"
#include "session/room_set_file.h"
#include "session/room_sets.h"
#include "session/trace.h"
#include "solver/solutions.h"
#include "tests/support/rooms.h"
#include "web/packed_picture.h"
#include "web/page_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Sounds : PageHost {
    std::vector<int> played;
    void playSound(int id) override { played.push_back(id); }
};

const Surface& sheet() {
    return *builtInSpriteSheet();
}

// A room set that differs from the game's own: room 1 is built-in room 1
// with one brick turned into an apple (row 9, column 3, on the heroine's row
// four cells to her left); the other rooms are the built-in ones.
std::vector<std::uint8_t> sampleSet() {
    std::vector<std::uint8_t> set(BuiltInRoomSet.begin(), BuiltInRoomSet.end());
    set[16 * 9 + 3] = CodeApple;
    return set;
}

std::string writeSet(const std::vector<std::uint8_t>& bytes) {
    static int files = 0;
    const fs::path path =
        fs::temp_directory_path() /
        ("page_game_test_" + std::to_string(::getpid()) + "_" + std::to_string(files++) + ".zom");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    return path.string();
}

// zommel-replay's last frame hash for `start` and `script`.
std::uint64_t replayedHash(const PageStart& start, const std::string& script) {
    ReplayOptions options;
    if (start.hasSet) options.roomsFile = writeSet(start.set);
    options.room = start.room;
    options.testRoom = start.test;
    options.hiScore = start.hiScore;
    Script parsed;
    ScriptError bad;
    EXPECT_TRUE(parseScript(script, parsed, bad)) << bad.line << ": " << bad.message;
    Replay replay;
    std::string error;
    EXPECT_TRUE(replay.start(options, error)) << error;
    for (std::int64_t t = 1; t <= parsed.ticks; ++t) replay.tick(parsed, t);
    if (options.roomsFile) fs::remove(*options.roomsFile);
    return frameHash(replay.game());
}

// Holds `keys` (virtual keys) down for `ticks` ticks, then lets them go.
void hold(PageGame& page, std::initializer_list<int> keys, int ticks) {
    for (int k : keys) page.keyDown(k);
    for (int i = 0; i < ticks; ++i) page.timerTick();
    for (int k : keys) page.keyUp(k);
}

PageStart setStart(int room = 0, int test = 0) {
    PageStart start;
    start.hasSet = true;
    start.set = sampleSet();
    start.room = room;
    start.test = test;
    return start;
}

TEST(PageLink, StartsAsZommelReplayDoes) {
    PageStart shortSet;
    shortSet.hasSet = true;
    shortSet.set.assign(BuiltInRoomSet.begin() + RoomBytes, BuiltInRoomSet.begin() + 2 * RoomBytes);
    PageStart builtIn;
    builtIn.room = 4;
    for (const PageStart& start :
         {PageStart{}, builtIn, setStart(), setStart(3), setStart(0, 2), shortSet}) {
        Sounds host;
        PageGame page(host);
        std::string why;
        ASSERT_TRUE(page.start(start, sheet(), why)) << why;
        EXPECT_EQ(page.frameHash(), replayedHash(start, "")) << "room " << start.room;
    }
}

TEST(PageLink, RefusedLinksLeaveTheTitle) {
    PageStart badCode = setStart();
    badCode.set[5] = 11;
    PageStart noSet;
    noSet.test = 2;
    PageStart emptySet = setStart();
    emptySet.set.clear();
    PageStart both = setStart(2, 3);
    PageStart farRoom;
    farRoom.room = 11;
    const struct {
        PageStart start;
        const char* why;
    } cases[] = {
        {badCode,
         "The link's room set cannot be played.\nRoom 1, row 1, column 6 holds the code 11"},
        {noSet, "A test room is a room of a room set"},
        {emptySet, "The link's room set cannot be played.\nThe file is empty"},
        {both, "either a room or a test room"},
        {farRoom, "A room is a number from 1 to 10."},
    };
    for (const auto& c : cases) {
        Sounds host;
        PageGame page(host);
        std::string why;
        EXPECT_FALSE(page.start(c.start, sheet(), why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_EQ(page.game().GameState, StateTitle);
        EXPECT_EQ(page.frameHash(), replayedHash({}, ""));
    }
}

// The page's game carries the sheet packed; unpacked, it is the desktop's
// sheet, and the title drawn from it is zommel-replay's.
TEST(PageSheet, ThePackedSheetIsTheDesktopsSheet) {
    const Surface& built = sheet();
    const std::vector<std::uint8_t> packed = packPicture(built);
    Surface unpacked(0, 0);
    ASSERT_TRUE(unpackPicture(packed.data(), packed.size(), unpacked));
    ASSERT_EQ(unpacked.width(), built.width());
    ASSERT_EQ(unpacked.height(), built.height());
    const std::size_t pixels = static_cast<std::size_t>(built.width()) * built.height();
    EXPECT_TRUE(std::equal(built.data(), built.data() + pixels, unpacked.data()));

    Sounds host;
    PageGame page(host);
    std::string why;
    ASSERT_TRUE(page.start({}, unpacked, why)) << why;
    EXPECT_EQ(page.frameHash(), replayedHash({}, ""));
}

TEST(PageSheet, ASheetOfAnotherSizeStartsNothing) {
    for (const Surface& wrong : {Surface(512, 383), Surface(0, 0)}) {
        Sounds host;
        PageGame page(host);
        std::string why;
        EXPECT_FALSE(page.start({}, wrong, why));
        EXPECT_EQ(why, "The sprite sheet is " + std::to_string(wrong.width()) + " x " +
                           std::to_string(wrong.height()) + " pixels, not 512 x 384.");
        EXPECT_FALSE(page.recording());
    }
}

// What the player does in the page, as the page's recording replays it.
TEST(PageRecording, ReplaysToTheSameFrame) {
    Sounds host;
    PageGame page(host);
    std::string why;
    ASSERT_TRUE(page.start({}, sheet(), why));
    page.timerTick();
    hold(page, {VkSpace}, 2);
    hold(page, {VkLeft}, 3);
    page.keyDown(VkShift); // a bomb, then its auto-repeat: another key-down while held
    page.timerTick();
    page.keyDown(VkShift);
    page.keyDown(VkRight);
    page.keyUp(VkShift);
    page.timerTick();
    page.keyUp(VkRight);
    for (int i = 0; i < 20; ++i) page.timerTick();
    hold(page, {VkUp, VkRight}, 4);

    ASSERT_TRUE(page.recording());
    EXPECT_EQ(page.game().GameState, StatePlay);
    EXPECT_FALSE(host.played.empty()); // the bomb was heard
    EXPECT_EQ(page.frameHash(), replayedHash(page.recordingStart(), page.recordingScript()))
        << page.recordingScript();
}

// RESET, PLAY EDIT and START ROOM each start the page afresh, keeping the
// high score: each begins a recording that a link replays to the frame on
// screen, however much was played before it.
TEST(PageRecording, EveryNewStartRecordsAfresh) {
    const std::vector<std::uint8_t> set = sampleSet();
    PageStart fromSet;
    fromSet.hasSet = true;
    fromSet.set = set;
    PageStart fromRoom;
    fromRoom.room = 3;
    const struct {
        const char* name;
        std::function<bool(PageGame&)> begin;
        PageStart recorded;
    } cases[] = {
        {"RESET",
         [](PageGame& page) {
             page.reset();
             return true;
         },
         {}},
        {"PLAY EDIT",
         [&set](PageGame& page) {
             std::string message;
             return page.playEdit(set.data(), set.size(), "castle.zom", message);
         },
         fromSet},
        {"START ROOM", [](PageGame& page) { return page.startRoom(3); }, fromRoom},
    };
    for (const auto& c : cases) {
        Sounds host;
        PageGame page(host);
        std::string why;
        PageStart link;
        link.hiScore = 250;
        ASSERT_TRUE(page.start(link, sheet(), why));
        hold(page, {VkSpace}, 2);
        hold(page, {VkLeft}, 5);
        hold(page, {VkShift}, 1);
        for (int i = 0; i < 30; ++i) page.timerTick();
        page.game().HiScore = 320; // as after a game over with a new high score

        ASSERT_TRUE(c.begin(page)) << c.name;
        ASSERT_TRUE(page.recording()) << c.name;
        PageStart expected = c.recorded;
        expected.hiScore = 320;
        EXPECT_EQ(page.recordingStart().hasSet, expected.hasSet) << c.name;
        EXPECT_EQ(page.recordingStart().set, expected.set) << c.name;
        EXPECT_EQ(page.recordingStart().room, expected.room) << c.name;
        EXPECT_EQ(page.recordingStart().hiScore, 320) << c.name;
        EXPECT_EQ(page.frameHash(), replayedHash(expected, "")) << c.name;
        hold(page, {VkSpace}, 2);
        hold(page, {VkRight}, 4);
        hold(page, {VkShift}, 1);
        for (int i = 0; i < 20; ++i) page.timerTick();
        EXPECT_EQ(page.frameHash(), replayedHash(page.recordingStart(), page.recordingScript()))
            << c.name << "\n"
            << page.recordingScript();
    }
}

TEST(PageStartRoom, StartsRoomsReachedAndCountsThem) {
    Sounds host;
    PageGame page(host);
    std::string why;
    ASSERT_TRUE(page.start({}, sheet(), why));
    EXPECT_EQ(page.highestRoomReached(), 1);
    EXPECT_FALSE(page.startRoom(0));
    EXPECT_FALSE(page.startRoom(11));
    EXPECT_EQ(page.game().GameState, StateTitle);
    ASSERT_TRUE(page.startRoom(4));
    EXPECT_EQ(page.game().RoomIndex, 3);
    EXPECT_EQ(page.game().GameState, StatePlay);
    EXPECT_EQ(page.highestRoomReached(), 4);
    ASSERT_TRUE(page.startRoom(2));
    EXPECT_EQ(page.highestRoomReached(), 4);

    // A room of one's own set does not count.
    const std::vector<std::uint8_t> set = sampleSet();
    ASSERT_TRUE(page.playEdit(set.data(), set.size(), "castle.zom", why));
    PageGame own(host);
    ASSERT_TRUE(own.start(setStart(6), sheet(), why));
    EXPECT_EQ(own.highestRoomReached(), 1);

    // Room 2 reached by the player counts; reached by a recording played
    // back, it does not.
    const std::string cleared = std::string(builtInSolutionText(0)) + "-*8\nK\n-*3\n";
    PageStart room1;
    room1.room = 1;
    PageGame played(host), watched(host);
    ASSERT_TRUE(played.start(room1, sheet(), why));
    ASSERT_TRUE(watched.start(room1, sheet(), why));
    ScriptKeys keys{[&] {
        Script script;
        ScriptError bad;
        EXPECT_TRUE(parseScript(cleared, script, bad));
        return script;
    }()};
    while (!keys.done()) {
        for (const KeyEvent& e : keys.nextTick())
            e.down ? played.keyDown(e.virtualKey) : played.keyUp(e.virtualKey);
        played.timerTick();
    }
    EXPECT_EQ(played.game().RoomIndex, 1);
    EXPECT_EQ(played.highestRoomReached(), 2);
    ASSERT_TRUE(watched.loadReplay(cleared, why));
    while (watched.replaying()) watched.timerTick();
    EXPECT_EQ(watched.game().RoomIndex, 1);
    EXPECT_EQ(watched.highestRoomReached(), 1);
}

// What the page says its screen waits for: SPACE on the title, any key
// after a room clear and after a lost life, nothing while she plays.
TEST(PageWait, SaysWhatTheScreenWaitsFor) {
    const RoomSet rooms = roomSetWith({
        roomFrom({"@H.............@", "@H.............@", "@H.............@", "@H.............@",
                  "@H.............@", "@H.............@", "@H.............@", "@H.............@",
                  "@H.............@", "@H.............@", "@HP............@"}),
        roomFrom({"@..............@", "@..............@", "@..............@", "@..............@",
                  "@..............@", "@..............@", "@..............@", "@..............@",
                  "@..............@", "@..............@", "@.P.E..........@"}),
    });
    PageStart start;
    start.hasSet = true;
    start.set.assign(rooms.begin(), rooms.end());
    Sounds host;
    PageGame page(host);
    std::string why;
    ASSERT_TRUE(page.start({}, sheet(), why));
    EXPECT_EQ(page.waitsFor(), PageWait::Space);
    ASSERT_TRUE(page.playEdit(start.set.data(), start.set.size(), "two.zom", why)) << why;
    EXPECT_EQ(page.waitsFor(), PageWait::Nothing);
    // Out at the top of the ladder: the room is cleared.
    hold(page, {VkLeft}, 2);
    page.keyDown(VkUp);
    for (int i = 0; i < 60 && page.waitsFor() == PageWait::Nothing; ++i) page.timerTick();
    page.keyUp(VkUp);
    EXPECT_EQ(page.game().GameState, StateClearWait);
    EXPECT_EQ(page.waitsFor(), PageWait::AnyKey);
    hold(page, {VkSpace}, 1);
    EXPECT_EQ(page.game().RoomIndex, 1);
    // The enemy beside her takes a life.
    for (int i = 0; i < 200 && page.waitsFor() == PageWait::Nothing; ++i) page.timerTick();
    EXPECT_EQ(page.game().DyingCounter, DeathTicks);
    EXPECT_EQ(page.waitsFor(), PageWait::AnyKey);
}

TEST(PageReplay, PlaysAsZommelReplayWhetherFastOrTickByTick) {
    const std::string script =
        "-*3\nP\n-\nL*4\nU*8\nR*8\nL*2\n-*10\nS\nR\n-*30\n+R -R +S\nr\n-*5\n";
    const PageStart starts[] = {PageStart{}, setStart(2), setStart(0, 1)};
    for (const PageStart& start : starts) {
        std::uint64_t hashes[2];
        for (bool fast : {true, false}) {
            Sounds host;
            PageGame page(host);
            std::string why;
            ASSERT_TRUE(page.start(start, sheet(), why)) << why;
            ASSERT_TRUE(page.loadReplay(script, why)) << why;
            page.keyDown(VkRight); // the player's keys wait while a recording plays
            if (fast) {
                while (page.replayAhead(7)) {
                }
                EXPECT_TRUE(host.played.empty()); // a fast replay is silent
            } else {
                while (page.replaying()) page.timerTick();
            }
            hashes[fast] = page.frameHash();
            page.endReplay();
            EXPECT_EQ(page.game().KeyState.right, 0); // the recording let its keys go
        }
        EXPECT_EQ(hashes[0], hashes[1]);
        EXPECT_EQ(hashes[1], replayedHash(start, script));
    }
}

TEST(PageReplay, ABadScriptNamesItsLineAndChangesNothing) {
    Sounds host;
    PageGame page(host);
    std::string why;
    ASSERT_TRUE(page.start({}, sheet(), why));
    EXPECT_FALSE(page.loadReplay("R*2\n# fine\nRX\n", why));
    EXPECT_EQ(why.rfind("The recording cannot be played: line 3: unknown key 'X'", 0), 0u) << why;
    EXPECT_FALSE(page.replaying());
}

TEST(PagePlayEdit, RefusesAsTheDesktopDoesAndKeepsTheGame) {
    Sounds host;
    PageGame page(host);
    std::string why;
    ASSERT_TRUE(page.start({}, sheet(), why));
    hold(page, {VkSpace}, 3);
    const std::uint64_t before = page.frameHash();
    const std::string bad = std::string(100, '\0') + '\x0c';
    std::string message;
    EXPECT_FALSE(page.playEdit(reinterpret_cast<const std::uint8_t*>(bad.data()), bad.size(),
                               "bad.zom", message));
    RoomSet unused{};
    std::string desktop;
    decodeRoomSet(reinterpret_cast<const unsigned char*>(bad.data()), bad.size(), unused, desktop);
    EXPECT_EQ(message, "bad.zom\n" + desktop);
    EXPECT_EQ(page.frameHash(), before);
    EXPECT_EQ(page.game().PlayMode, ModeBuiltIn);
    EXPECT_EQ(page.openedSet(), nullptr);

    // A short file replaces the leading bytes of the set read before.
    const std::vector<std::uint8_t> set = sampleSet();
    ASSERT_TRUE(page.playEdit(set.data(), set.size(), "a.zom", message));
    const std::vector<std::uint8_t> room(RoomBytes, CodeEmpty);
    ASSERT_TRUE(page.playEdit(room.data(), room.size(), "b.zom", message));
    ASSERT_NE(page.openedSet(), nullptr);
    EXPECT_EQ((*page.openedSet())[0], CodeEmpty);
    EXPECT_EQ((*page.openedSet())[RoomBytes + 5], set[RoomBytes + 5]);
}

// SHOW SOLUTION, as on the desktop: the built-in room's solution from the
// room's start, exactly as zommel-replay plays it, the player's keys waiting;
// afterwards the room as it began, its timer stopped until the player plays on.
TEST(PageSolution, PlaysTheSolutionThenTheRoomWaitsAsItBegan) {
    Sounds host;
    PageGame page(host);
    std::string why;
    PageStart start;
    start.room = 2;
    ASSERT_TRUE(page.start(start, sheet(), why)) << why;
    const EngineState began = page.game().state();
    hold(page, {VkRight}, 5);
    ASSERT_TRUE(page.recording());
    ASSERT_TRUE(page.solutionAvailable());

    ASSERT_TRUE(page.showSolution());
    EXPECT_TRUE(page.demoRunning());
    EXPECT_FALSE(page.recording()); // the game is no longer what a recording can say
    EXPECT_FALSE(page.replaying()); // a demo is no recording played back
    EXPECT_FALSE(page.solutionAvailable());
    EXPECT_TRUE(page.timerEnabled());
    page.keyDown(VkLeft); // the player's keys wait
    const std::string solution(builtInSolutionText(1));
    Script script;
    ScriptError bad;
    ASSERT_TRUE(parseScript(solution, script, bad));
    for (std::int64_t t = 0; t < script.ticks; ++t) page.timerTick();
    EXPECT_TRUE(page.demoCleared());
    EXPECT_EQ(page.game().GameState, StateClearPause);
    EXPECT_EQ(page.frameHash(), replayedHash(start, solution));
    page.keyUp(VkLeft);
    for (int t = 0; t < 20; ++t) page.timerTick(); // its clear screen stays
    EXPECT_TRUE(page.demoCleared());

    page.endDemo();
    EXPECT_FALSE(page.demoRunning());
    EXPECT_TRUE(page.timerEnabled()); // for the room's first tick, which draws her
    page.timerTick();
    EXPECT_FALSE(page.timerEnabled());
    const Game& g = page.game();
    EXPECT_EQ(g.GameState, StatePlay);
    EXPECT_EQ(g.RoomIndex, 1);
    EXPECT_EQ(g.Score, began.Score);
    EXPECT_EQ(g.Lives, began.Lives);
    EXPECT_EQ(g.Player.x, began.Player.x);
    EXPECT_EQ(g.Player.y, began.Player.y);
    EXPECT_EQ(page.frameHash(), replayedHash(start, "-\n"));
    // The player's keys are the game's again, and the room's solution is
    // offered again once she plays on.
    page.keyDown(VkLeft);
    EXPECT_EQ(g.KeyState.left, 1);
    page.setTimerEnabled(true);
    for (int t = 0; t < 3; ++t) page.timerTick();
    EXPECT_EQ(g.GameState, StatePlay);
    EXPECT_EQ(g.DyingCounter, 0);
    EXPECT_EQ(g.PlayMode, ModeBuiltIn);
    EXPECT_TRUE(page.solutionAvailable());
}

// The game's own sets, opened from a link as #pack=ID&room=N opens them: the
// tab names the set, and SHOW SOLUTION clears every room with no life lost.
TEST(PageSolution, ClearsEveryRoomOfTheGamesOwnSets) {
    for (const ShippedSet& set : shippedSets()) {
        if (set.id == OriginalSetId) continue;
        for (int room = 1; room <= RoomsPerSet; ++room) {
            struct Caption : Sounds {
                std::string caption;
                void setCaption(const char* text) override { caption = text; }
            } host;
            PageGame page(host);
            std::string why;
            PageStart start;
            start.hasSet = true;
            start.set.assign(set.rooms.begin(), set.rooms.end());
            start.room = room;
            ASSERT_TRUE(page.start(start, sheet(), why)) << why;
            EXPECT_EQ(host.caption, "ZOMMEL & VRIX - " + set.name);
            hold(page, {VkLeft}, 3); // the solution starts from the room's start all the same
            const std::int32_t lives = page.game().Lives;
            ASSERT_TRUE(page.showSolution()) << set.id << " room " << room;
            for (int t = 0; t < 20000 && !page.demoCleared(); ++t) page.timerTick();
            EXPECT_EQ(page.game().GameState, StateClearPause) << set.id << " room " << room;
            EXPECT_EQ(page.game().Lives, lives) << set.id << " room " << room;
        }
    }
}

TEST(PageSolution, OnlyDuringPlayOfARoomThatComesWithTheGame) {
    Sounds host;
    PageGame page(host);
    std::string why;
    ASSERT_TRUE(page.start({}, sheet(), why));
    EXPECT_FALSE(page.solutionAvailable()); // the title
    EXPECT_FALSE(page.showSolution());
    EXPECT_FALSE(page.demoRunning());
    for (const PageStart& start : {setStart(), setStart(0, 1)}) {
        PageGame other(host);
        ASSERT_TRUE(other.start(start, sheet(), why)) << why;
        EXPECT_FALSE(other.solutionAvailable());
    }
    // Not while she dies, nor while a recording plays back.
    PageStart room1;
    room1.room = 1;
    PageGame dying(host);
    ASSERT_TRUE(dying.start(room1, sheet(), why));
    dying.game().DyingCounter = 1;
    EXPECT_FALSE(dying.solutionAvailable());
    PageGame replaying(host);
    ASSERT_TRUE(replaying.start(room1, sheet(), why));
    ASSERT_TRUE(replaying.loadReplay("R*3\n", why));
    EXPECT_FALSE(replaying.solutionAvailable());

    // RESET drops a demo: the title, and no demo left to end.
    PageGame reset(host);
    ASSERT_TRUE(reset.start(room1, sheet(), why));
    ASSERT_TRUE(reset.showSolution());
    reset.timerTick();
    reset.reset();
    EXPECT_FALSE(reset.demoRunning());
    EXPECT_EQ(reset.game().GameState, StateTitle);
}

} // namespace
