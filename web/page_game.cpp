#include "web/page_game.h"

#include "game/sprite_sheet.h"
#include "session/room_set_file.h"
#include "session/trace.h"
#include "solver/hint.h"

#include <cstring>

namespace {

constexpr StartWords LinkWords = {
    "A room is a number from 1 to 10.",
    "A link gives either a room or a test room, not both.",
    "A test room is a room of a room set: the link has no set.",
};

// A trace line without its frame hash: every rule's state a trace shows.
std::string stateLine(const Game& game) {
    std::string line = traceLine(game, 0, false);
    const std::size_t frame = line.rfind(",\"frame\":");
    return frame == std::string::npos ? line : line.substr(0, frame);
}

} // namespace

PageGame::PageGame(PageHost& host)
    : host_(host), game_(std::make_unique<Game>(static_cast<GameHost*>(this))),
      rgba_(FrameWidth * FrameHeight * 4) {}

PageGame::~PageGame() {
    game_->setHost(nullptr);
}

bool PageGame::start(const PageStart& start, const Surface& sheet, std::string& why) {
    if (sheet.width() != sheet::Width || sheet.height() != sheet::Height) {
        why = "The sprite sheet is " + std::to_string(sheet.width()) + " x " +
              std::to_string(sheet.height()) + " pixels, not " + std::to_string(sheet::Width) +
              " x " + std::to_string(sheet::Height) + ".";
        return false;
    }
    game_->start(sheet);
    startRecording({});

    if (!checkStart(start.gameStart(), LinkWords, why)) return false;
    RoomSet rooms = emptyRoomSet();
    if (start.hasSet && !decodeRoomSet(start.set.data(), start.set.size(), rooms, why)) {
        why = "The link's room set cannot be played.\n" + why;
        return false;
    }
    rooms_ = rooms;
    if (start.hasSet) {
        openedSet_ = rooms_;
        hasOpenedSet_ = true;
    }
    startAsAsked(*game_, start.gameStart(), rooms_);
    restarted();
    if (start.test)
        host_.setCaption("TEST PLAY");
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
    replaying_ = replay_.ticks() > 0;
    return true;
}

void PageGame::replayTick() {
    sendKeys(replay_.nextTick());
    if (game_->timerEnabled()) runTick();
    if (replay_.done()) replaying_ = false;
}

bool PageGame::replayAhead(std::int64_t count) {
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
    if (!replaying_ && !rewindHeld_) sendKeys({{true, virtualKey}});
}

void PageGame::keyUp(int virtualKey) {
    noteArrow(arrows_, virtualKey, false);
    if (!replaying_ && !rewindHeld_) sendKeys({{false, virtualKey}});
}

void PageGame::sendKeys(const std::vector<KeyEvent>& events) {
    if (recording_)
        for (const KeyEvent& e : events) writer_.keyEvent(e);
    ::sendKeys(*game_, events);
}

void PageGame::timerTick() {
    if (replaying_) {
        replayTick();
    } else if (rewindHeld_ && (rewind_.rewinding() || rewind_.available(*game_))) {
        // A recording cannot follow play backwards.
        recording_ = false;
        for (int i = 0; i < RewindStepsPerTick; ++i)
            if (!rewind_.stepBack(*game_)) break;
        watch_.look(*game_);
    } else if (game_->timerEnabled()) {
        runTick();
    }
}

void PageGame::runTick() {
    if (recording_) recorded_ += writer_.tick();
    // A screen that only waits for a key draws nothing until one comes.
    const int state = game_->GameState;
    rewind_.beforeTick(*game_);
    game_->tick();
    rewind_.afterTick(*game_);
    if (state != StatePlay && game_->GameState == StatePlay) hintUsed_ = false; // a new room
    if (game_->GameState == StatePlay || game_->GameState == StateGameOver)
        watch_.look(*game_);
    else
        watch_.clear();
    if (game_->GameState != state ||
        (state != StateTitle && state != StateClearWait && state != StateGameOver))
        changed_ = true;
}

void PageGame::restarted() {
    rewind_.restarted(*game_);
    rewindHeld_ = false;
    hintUsed_ = false;
    watch_.clear();
    watch_.look(*game_);
}

void PageGame::setRewindHeld(bool held) {
    rewindHeld_ = held && !replaying_;
    if (!rewindHeld_ && rewind_.rewinding()) {
        rewind_.resume(*game_, arrows_);
        watch_.look(*game_);
    }
}

bool PageGame::rewindAvailable() const {
    return !replaying_ && (rewind_.rewinding() || rewind_.available(*game_));
}

bool PageGame::hintAvailable() const {
    return !replaying_ && !rewind_.rewinding() && game_->GameState == StatePlay &&
           game_->DyingCounter == 0;
}

std::vector<std::uint8_t> PageGame::hintPosition() {
    const KeyStateRecord& k = game_->KeyState;
    const auto held = static_cast<std::uint8_t>((k.up ? KeyUp : 0) | (k.down ? KeyDown : 0) |
                                                (k.left ? KeyLeft : 0) | (k.right ? KeyRight : 0) |
                                                (k.shift ? KeyShift : 0));
    hintUsed_ = true;
    return positionBytes(game_->state(), held);
}

void PageGame::playSound(int id) {
    if (!silent_) host_.playSound(id);
}

void PageGame::reset() {
    endReplay();
    game_->setTimerEnabled(false);
    game_->showTitle();
    restarted();
    recording_ = false;
    if (freshAfter({})) startRecording({});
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
    endReplay();
    recording_ = false;
    game_->setTimerEnabled(false);
    host_.setCaption(("ZOMMEL & VRIX - " + name).c_str());
    game_->startLoadedSet(set);
    restarted();
    openedSet_ = set;
    hasOpenedSet_ = true;
    PageStart start;
    start.hasSet = true;
    start.set.assign(set.begin(), set.end());
    if (freshAfter(start)) startRecording(start);
    return true;
}

void PageGame::startRecording(PageStart start) {
    recording_ = true;
    recordingStart_ = std::move(start);
    writer_ = ScriptWriter();
    recorded_ = std::string(ScriptWriter::Header);
}

std::string PageGame::recordingScript() const {
    ScriptWriter rest = writer_;
    return recorded_ + rest.finish();
}

bool PageGame::freshAfter(const PageStart& start) const {
    Game fresh(nullptr, Drawing::Off);
    fresh.start(Surface(0, 0));
    RoomSet rooms = emptyRoomSet();
    std::string why;
    if (start.hasSet && !decodeRoomSet(start.set.data(), start.set.size(), rooms, why))
        return false;
    startAsAsked(fresh, start.gameStart(), rooms);
    return fresh.RandomState == game_->RandomState &&
           std::memcmp(&fresh.KeyState, &game_->KeyState, sizeof fresh.KeyState) == 0 &&
           stateLine(fresh) == stateLine(*game_);
}

const std::uint8_t* PageGame::frameRgba() {
    if (!changed_) return rgba_.data();
    changed_ = false;
    std::uint8_t* out = rgba_.data();
    auto convert = [&out](const Surface& surface) {
        const Pixel* p = surface.data();
        const Pixel* end = p + surface.width() * surface.height();
        for (; p < end; ++p, out += 4) {
            out[0] = static_cast<std::uint8_t>(*p >> 16);
            out[1] = static_cast<std::uint8_t>(*p >> 8);
            out[2] = static_cast<std::uint8_t>(*p);
            out[3] = 0xFF;
        }
    };
    convert(game_->playfield);
    convert(game_->statusBar);
    return rgba_.data();
}

std::uint64_t PageGame::frameHash() const {
    return ::frameHash(*game_);
}
