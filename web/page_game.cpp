#include "web/page_game.h"

#include "game/sprite_sheet.h"
#include "session/room_set_file.h"
#include "session/trace.h"

#include <cstring>

namespace {

bool inRoomRange(int n) {
    return n >= 1 && n <= RoomsPerSet;
}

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

void PageGame::applyStart(Game& game, const PageStart& start, const RoomSet& rooms) {
    if (start.test)
        game.startTestPlay(rooms.data() + RoomBytes * (start.test - 1), start.test - 1);
    else if (start.hasSet)
        game.startLoadedSet(rooms, start.room ? start.room - 1 : 0);
    else if (start.room)
        game.startGame(start.room - 1);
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

    if ((start.room && !inRoomRange(start.room)) || (start.test && !inRoomRange(start.test))) {
        why = "A room is a number from 1 to 10.";
        return false;
    }
    if (start.test && start.room) {
        why = "A link gives either a room or a test room, not both.";
        return false;
    }
    if (start.test && !start.hasSet) {
        why = "A test room is a room of a room set: the link has no set.";
        return false;
    }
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
    applyStart(*game_, start, rooms_);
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
    script_ = std::move(parsed);
    replayTick_ = 0;
    replayHeld_ = 0;
    replaying_ = script_.ticks > 0;
    return true;
}

void PageGame::replayTick() {
    const std::vector<KeyEvent> events =
        script_.eventsBefore(replayHeld_, script_.at(++replayTick_));
    for (const KeyEvent& e : events) sendKey(e.virtualKey, e.down);
    replayHeld_ = heldAfter(replayHeld_, events);
    if (game_->timerEnabled()) runTick();
    if (replayTick_ >= script_.ticks) replaying_ = false;
}

bool PageGame::replayAhead(std::int64_t count) {
    silent_ = true;
    for (std::int64_t i = 0; i < count && replaying_; ++i) replayTick();
    silent_ = false;
    return replaying_;
}

void PageGame::endReplay() {
    replaying_ = false;
    for (int i = 0; i < ScriptKeyCount; ++i)
        if (replayHeld_ & (1 << i)) sendKey(scriptKeyVirtualKey(i), false);
    replayHeld_ = 0;
}

void PageGame::keyDown(int virtualKey) {
    if (!replaying_) sendKey(virtualKey, true);
}

void PageGame::keyUp(int virtualKey) {
    if (!replaying_) sendKey(virtualKey, false);
}

void PageGame::sendKey(int virtualKey, bool down) {
    if (recording_) writer_.keyEvent({down, virtualKey});
    if (down)
        game_->keyDown(virtualKey);
    else
        game_->keyUp(virtualKey);
}

void PageGame::timerTick() {
    if (replaying_)
        replayTick();
    else if (game_->timerEnabled())
        runTick();
}

void PageGame::runTick() {
    if (recording_) recorded_ += writer_.tick();
    // A screen that only waits for a key draws nothing until one comes.
    const int state = game_->GameState;
    game_->tick();
    if (game_->GameState != state ||
        (state != StateTitle && state != StateClearWait && state != StateGameOver))
        changed_ = true;
}

void PageGame::playSound(int id) {
    if (!silent_) host_.playSound(id);
}

void PageGame::reset() {
    endReplay();
    game_->setTimerEnabled(false);
    game_->showTitle();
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
    applyStart(fresh, start, rooms);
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
