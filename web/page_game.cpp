/*
 * Runs one engine for the browser page and sends each firing of the page's timer to one of four
 * sources: a recording played back, a SHOW SOLUTION demo, REWIND stepping back, or the game's own
 * tick. Key events go through sendKeys(), which copies them to the page's recording and the
 * records' clear recorder before the engine sees them; keyDown() and keyUp() stop the player's
 * keys while another source owns play. replaying_, demo_ and rewindHeld_ choose the source, and
 * restarted() follows any command that starts play outside a tick. changed_ says when frameRgba()
 * must convert the surfaces again.
 */
#include "web/page_game.h"

#include "game/sprite_sheet.h"
#include "session/room_set_file.h"
#include "session/room_sets.h"
#include "session/trace.h"
#include "solver/hint.h"
#include "solver/solutions.h"

#include <algorithm>

namespace {

// The sentences checkStart() is given to explain a link it refuses.
constexpr StartWords LinkWords = {
    "A room is a number from 1 to 10.",
    "A link gives either a room or a test room, not both.",
    "A test room is a room of a room set: the link has no set.",
};

} // namespace

void surfaceToRgba(const Surface& surface, std::uint8_t* out) {
    const Pixel* p = surface.data();
    const Pixel* end = p + static_cast<std::size_t>(surface.width()) * surface.height();
    // Pixels are read as 0x..RRGGBB and written opaque: 0x00336699 becomes 0x33, 0x66, 0x99, 0xFF.
    for (; p < end; ++p, out += 4) {
        out[0] = static_cast<std::uint8_t>(*p >> 16);
        out[1] = static_cast<std::uint8_t>(*p >> 8);
        out[2] = static_cast<std::uint8_t>(*p);
        out[3] = 0xFF;
    }
}

// rgba_ holds the whole frame, playfield and status bar, and is allocated once here.
PageGame::PageGame(PageHost& host)
    : host_(host), game_(std::make_unique<Game>(static_cast<GameHost*>(this))),
      rgba_(FrameWidth * FrameHeight * 4) {}

PageGame::~PageGame() {
    // game_ outlives this body, so the engine is first told to stop reporting to an object being
    // torn down.
    game_->setHost(nullptr);
}

bool PageGame::start(const PageStart& start, const Surface& sheet, std::string& why) {
    // A sheet of the wrong size returns before the engine has started at all.
    if (sheet.width() != sheet::Width || sheet.height() != sheet::Height) {
        why = "The sprite sheet is " + std::to_string(sheet.width()) + " x " +
              std::to_string(sheet.height()) + " pixels, not " + std::to_string(sheet::Width) +
              " x " + std::to_string(sheet::Height) + ".";
        return false;
    }
    sheet_ = sheet;
    game_->HiScore = start.hiScore;
    game_->start(sheet);
    PageStart title;
    title.hiScore = start.hiScore;
    // The bare title's recording starts first, so a link refused below still leaves a recording of
    // what is shown; the second startRecording() replaces it once the link's game runs.
    startRecording(title);

    if (!checkStart(start.gameStart(), LinkWords, why)) return false;
    RoomSet rooms = emptyRoomSet();
    if (start.hasSet && !decodeRoomSet(start.set.data(), start.set.size(), rooms, why)) {
        why = "The link's room set cannot be played.\n" + why;
        return false;
    }
    // rooms_ and openedSet_ change only after the set has decoded.
    rooms_ = rooms;
    if (start.hasSet) {
        openedSet_ = rooms_;
        hasOpenedSet_ = true;
    }
    startAsAsked(*game_, start.gameStart(), rooms_);
    restarted();
    // Test play outranks a set's name; a shipped set is named only when the link carries a set.
    if (start.test)
        host_.setCaption("TEST PLAY");
    else if (const ShippedSet* shipped = findShippedSet(playedShippedSet(*game_));
             start.hasSet && shipped)
        host_.setCaption(("ZOMMEL & VRIX - " + shipped->name).c_str()); // one of the game's own
    else if (start.hasSet)
        host_.setCaption("ZOMMEL & VRIX - room set from a link");
    startRecording(start);
    return true;
}

bool PageGame::loadReplay(std::string_view text, std::string& why) {
    Script parsed;
    ScriptError bad;
    if (!parseScript(text, parsed, bad)) {
        why =
            "The recording cannot be played: line " + std::to_string(bad.line) + ": " + bad.message;
        return false;
    }
    replay_ = ScriptKeys(std::move(parsed));
    // A script with no ticks loads but plays nothing.
    replaying_ = replay_.ticks() > 0;
    return true;
}

void PageGame::replayTick() {
    // The tick's keys reach the game even with its timer off; only the tick itself waits for the
    // timer.
    sendKeys(replay_.nextTick());
    if (game_->timerEnabled()) runTick();
    if (replay_.done()) replaying_ = false;
}

bool PageGame::replayAhead(std::int64_t count) {
    // playSound() checks silent_, so the ticks played here make no sound.
    silent_ = true;
    for (std::int64_t i = 0; i < count && replaying_; ++i) replayTick();
    silent_ = false;
    return replaying_;
}

void PageGame::endReplay() {
    replaying_ = false;
    sendKeys(replay_.release());
}

// The arrows held, for play to go on with after REWIND.
static void noteArrow(KeyStateRecord& arrows, int virtualKey, bool down) {
    const std::uint8_t held = down ? 1 : 0;
    if (virtualKey == VkUp) arrows.up = held;
    if (virtualKey == VkDown) arrows.down = held;
    if (virtualKey == VkLeft) arrows.left = held;
    if (virtualKey == VkRight) arrows.right = held;
}

void PageGame::keyDown(int virtualKey) {
    noteArrow(arrows_, virtualKey, true);
    if (!replaying_ && demo_ == Demo::Off && !rewindHeld_) sendKeys({{true, virtualKey}});
}

void PageGame::keyUp(int virtualKey) {
    noteArrow(arrows_, virtualKey, false);
    if (!replaying_ && demo_ == Demo::Off && !rewindHeld_) sendKeys({{false, virtualKey}});
}

// Only the player's own play feeds the clear recorder; the recording takes every event while it
// runs.
void PageGame::sendKeys(const std::vector<KeyEvent>& events) {
    if (recording_)
        for (const KeyEvent& e : events) writer_.keyEvent(e);
    if (playersOwn())
        for (const KeyEvent& e : events) clearRecorder_.keyEvent(e);
    ::sendKeys(*game_, events);
}

// Replay comes first, then the demo, then rewinding; the pause after a demo's end applies
// whichever branch ran.
void PageGame::timerTick() {
    if (replaying_) {
        replayTick();
    } else if (demo_ == Demo::Playing) {
        demoTick();
    } else if (rewindAvailable() && rewindHeld_) {
        // A recording cannot follow play backwards, nor can a record.
        recording_ = false;
        clearRecorder_.roomRewound();
        for (int i = 0; i < RewindStepsPerTick; ++i)
            if (!rewind_.stepBack(*game_)) break;
        watch_.look(*game_);
    } else if (game_->timerEnabled()) {
        runTick();
    }
    if (pauseAfterTick_) {
        pauseAfterTick_ = false;
        game_->setTimerEnabled(false);
    }
}

// ---- SHOW SOLUTION ----

// Not while she dies: the room would start again with the life she is losing.
bool PageGame::solutionAvailable() const {
    return !replaying_ && demo_ == Demo::Off && game_->GameState == StatePlay &&
           game_->DyingCounter == 0 &&
           !shippedSolutionText(playedShippedSet(*game_), game_->RoomIndex).empty();
}

bool PageGame::showSolution() {
    Script solution;
    const std::string set = playedShippedSet(*game_);
    // Both checks come before any change, so a refusal leaves everything as it was.
    if (!solutionAvailable() || !shippedSolution(set, game_->RoomIndex, solution)) return false;
    recording_ = false;
    // The room as it started, not as it stands now: endDemo() brings this back.
    beforeDemo_ = roomStart_;
    game_->setTimerEnabled(false);
    // Nothing of the demo is kept for REWIND, and no hint shown during it.
    rewind_.clear();
    rewindHeld_ = false;
    watch_.clear();
    demoKeys_ = ScriptKeys(std::move(solution));
    demo_ = Demo::Playing;
    pauseAfterTick_ = false;
    startShippedSolutionRoom(*game_, set);
    return true;
}

// The solution's keys of one tick, then the tick; once the solution has
// cleared the room, its clear screen stays until the page ends the demo.
void PageGame::demoTick() {
    // With the keys used up the game still gets one more tick before the demo counts as cleared; a
    // clear before that ends it early.
    const bool feeding = !demoKeys_.done();
    if (feeding) ::sendKeys(*game_, demoKeys_.nextTick());
    if (game_->timerEnabled()) runTick();
    if (!feeding || game_->GameState != StatePlay) {
        ::sendKeys(*game_, demoKeys_.release());
        demo_ = Demo::Cleared;
        ++demosCleared_;
    }
}

// The game as it was before the demo, with SOUND as the player set it last,
// and the room started again.
void PageGame::endDemo() {
    if (demo_ == Demo::Off) return;
    // Read before dropDemo() clears it.
    const bool toTitle = demoToTitle_;
    dropDemo();
    const std::uint8_t soundOn = game_->SoundOn;
    game_->setTimerEnabled(false);
    // Restoring the whole state also restores SoundOn, so the value read just before is put back.
    game_->state() = beforeDemo_;
    game_->SoundOn = soundOn;
    changed_ = true;
    if (toTitle) {
        game_->showTitle();
        return;
    }
    game_->startRoom();
    restarted();
    pauseAfterTick_ = true;
}

void PageGame::dropDemo() {
    demo_ = Demo::Off;
    demoToTitle_ = false;
    demoKeys_ = ScriptKeys();
    pauseAfterTick_ = false;
}

void PageGame::runTick() {
    // The writer's tick is taken before the game ticks, so the script's ticks match the game's.
    if (recording_) recorded_ += writer_.tick();
    // A screen that only waits for a key draws nothing until one comes.
    const int state = game_->GameState;
    const bool own = playersOwn();
    if (own) clearRecorder_.beforeTick();
    if (demo_ != Demo::Off) {
        game_->tick();
    } else {
        rewind_.beforeTick(*game_);
        game_->tick();
        rewind_.afterTick(*game_);
        // Leaving another screen for play means a new room, which has not been hinted yet.
        if (state != StatePlay && game_->GameState == StatePlay) hintUsed_ = false; // a new room
        if (game_->GameState == StatePlay || game_->GameState == StateGameOver)
            watch_.look(*game_);
        else
            watch_.clear();
    }
    if (own) keepForRecords(clearRecorder_.afterTick(*game_, assisted()));
    // Title, clear-wait and game-over screens redraw only when the state changes (or when the
    // engine shows a surface); every other state marks each tick.
    if (game_->GameState != state ||
        (state != StateTitle && state != StateClearWait && state != StateGameOver))
        changed_ = true;
}

void PageGame::restarted() {
    // Without this REWIND could step back into the game played before the command.
    rewind_.restarted(*game_);
    rewindHeld_ = false;
    hintUsed_ = false;
    watch_.clear();
    watch_.look(*game_);
}

void PageGame::setRewindHeld(bool held) {
    // Holding is refused during playback or a demo; a release ends rewinding with the arrows noted
    // in arrows_.
    rewindHeld_ = held && !replaying_ && demo_ == Demo::Off;
    if (!rewindHeld_ && rewind_.rewinding()) {
        rewind_.resume(*game_, arrows_);
        watch_.look(*game_);
    }
}

bool PageGame::rewindAvailable() const {
    return !replaying_ && demo_ == Demo::Off && (rewind_.rewinding() || rewind_.available(*game_));
}

bool PageGame::hintAvailable() const {
    return !replaying_ && demo_ == Demo::Off && !rewind_.rewinding() &&
           game_->GameState == StatePlay && game_->DyingCounter == 0;
}

std::vector<std::uint8_t> PageGame::hintPosition() {
    const KeyStateRecord& k = game_->KeyState;
    // The held keys travel as bits of one byte; the room counts as assisted once a position is
    // asked for, whether or not the worker answers.
    const auto held = static_cast<std::uint8_t>((k.up ? KeyUp : 0) | (k.down ? KeyDown : 0) |
                                                (k.left ? KeyLeft : 0) | (k.right ? KeyRight : 0) |
                                                (k.shift ? KeyShift : 0));
    hintUsed_ = true;
    return positionBytes(game_->state(), held);
}

void PageGame::playSound(int id) {
    if (!silent_) host_.playSound(id);
}

void PageGame::beginAfresh() {
    // These three are saved before the state is wiped and put back after; dropDemo() and
    // endReplay() run first so nothing feeds keys into the fresh game.
    const std::int32_t hiScore = game_->HiScore;
    const std::uint8_t soundOn = game_->SoundOn;
    const RoomSet loaded = game_->LoadedRoomSet;
    dropDemo();
    endReplay();
    game_->setTimerEnabled(false);
    game_->state() = EngineState{};
    game_->HiScore = hiScore;
    game_->SoundOn = soundOn;
    game_->LoadedRoomSet = loaded;
    game_->start(sheet_);
    restarted();
    changed_ = true;
}

void PageGame::reset() {
    beginAfresh();
    PageStart start;
    start.hiScore = game_->HiScore;
    startRecording(start);
}

bool PageGame::startRoom(int room) {
    // Checked before beginAfresh(), so a bad number changes nothing.
    if (room < 1 || room > RoomsPerSet) return false;
    beginAfresh();
    PageStart start;
    start.room = room;
    start.hiScore = game_->HiScore;
    startAsAsked(*game_, start.gameStart(), rooms_);
    restarted();
    startRecording(start);
    return true;
}

void PageGame::roomStarted() {
    if (playersOwn()) clearRecorder_.roomStarted(*game_);
    // This snapshot is what a later demo returns to.
    roomStart_ = game_->state();
    // Rooms count as reached in play of the built-in set by the player: not
    // in a set of one's own, nor in a recording played back.
    if (game_->GameState == StatePlay && game_->PlayMode == ModeBuiltIn && !replaying_)
        highestRoom_ = std::max(highestRoom_, std::min(game_->RoomIndex + 1, RoomsPerSet));
}

PageWait PageGame::waitsFor() const {
    switch (game_->GameState) {
    case StateTitle:
        return PageWait::Space;
    case StateClearWait:
    case StateGameOver:
        return PageWait::AnyKey;
    case StateEnding:
        return PageWait::Reset;
    case StatePlay:
        // Play waits for a key only when DyingCounter equals DeathTicks; other values keep play
        // running.
        return game_->DyingCounter == DeathTicks ? PageWait::AnyKey : PageWait::Nothing;
    default:
        return PageWait::Nothing;
    }
}

bool PageGame::playEdit(const std::uint8_t* bytes, std::size_t size, const std::string& name,
                        std::string& message) {
    // As on the desktop, a short file replaces only the leading bytes of the
    // set read before.
    RoomSet set = game_->LoadedRoomSet;
    std::string why;
    if (!decodeRoomSet(bytes, size, set, why)) {
        message = name + '\n' + why;
        return false;
    }
    beginAfresh();
    game_->LoadedRoomSet = set;
    host_.setCaption(("ZOMMEL & VRIX - " + name).c_str());
    game_->startLoadedSet(set);
    restarted();
    openedSet_ = set;
    hasOpenedSet_ = true;
    PageStart start;
    start.hasSet = true;
    start.set.assign(set.begin(), set.end());
    start.hiScore = game_->HiScore;
    startRecording(start);
    return true;
}

void PageGame::startRecording(PageStart start) {
    recording_ = true;
    recordingStart_ = std::move(start);
    writer_ = ScriptWriter();
    recorded_ = std::string(ScriptWriter::Header);
}

std::string PageGame::recordingScript() const {
    // A copy is finished, so the live writer goes on recording untouched.
    ScriptWriter rest = writer_;
    return recorded_ + rest.finish();
}

const std::uint8_t* PageGame::frameRgba() {
    if (!changed_) return rgba_.data();
    changed_ = false;
    surfaceToRgba(game_->playfield, rgba_.data());
    surfaceToRgba(game_->statusBar,
                  rgba_.data() + game_->playfield.width() * game_->playfield.height() * 4);
    return rgba_.data();
}

std::uint64_t PageGame::frameHash() const {
    return ::frameHash(*game_);
}
