// The functions the page's JavaScript calls, and the calls back to it: the
// one game of the page (web/page_game.h) behind a C interface.
//
// Bytes and texts come in as a pointer and a size into the module's memory
// (the page allocates them with malloc); texts go out as NUL-terminated
// UTF-8 that stays valid until the next call that returns one.
#include "game/engine.h"
#include "game/rooms.h"
#include "game/sounds.h"
#include "game/sprite_sheet.h"
#include "session/controls.h"
#include "session/help_pages.h"
#include "session/records.h"
#include "session/room_sets.h"
#include "session/trace.h"
#include "solver/solutions.h"
#include "web/packed_picture.h"
#include "web/page_game.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

EM_JS(void, pageTimerEnabledChanged, (int enabled),
      { Module.zommelHost.timerEnabledChanged(!!enabled); });
EM_JS(void, pagePlaySound, (int id), { Module.zommelHost.playSound(id); });
EM_JS(void, pageSetCaption, (const char* text),
      { Module.zommelHost.setCaption(UTF8ToString(text)); });

class JavaScriptHost : public PageHost {
  public:
    void timerEnabledChanged(bool enabled) override { pageTimerEnabledChanged(enabled ? 1 : 0); }
    void playSound(int id) override { pagePlaySound(id); }
    void setCaption(const char* text) override { pageSetCaption(text); }
};

JavaScriptHost host;
PageGame* page = nullptr;
std::string text;                   // the last text handed out
std::vector<std::uint8_t> position; // the last position handed out for a hint

const char* handOut(std::string s) {
    text = std::move(s);
    return text.c_str();
}

std::string bytesToString(const char* bytes, int size) {
    return size > 0 ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
}

// The virtual keys the page sends, by the names page.js gives them.
struct NamedKey {
    const char* name;
    int code;
};
constexpr NamedKey PageKeys[] = {
    {"Return", VkReturn}, {"Shift", VkShift}, {"Control", VkControl}, {"Alt", VkAlt},
    {"Space", VkSpace},   {"Left", VkLeft},   {"Up", VkUp},           {"Right", VkRight},
    {"Down", VkDown},     {"F1", VkF1},       {"Other", VkOther},
};
constexpr int PageKeyCount = static_cast<int>(sizeof PageKeys / sizeof *PageKeys);

// The keys of play: those in use, and those the CONTROLS dialog shows until
// OK keeps them.
KeyBindings keysInUse, keysShown;
KeyBindings& bindingsOf(int shown) {
    return shown ? keysShown : keysInUse;
}

HelpHost helpHostOf(int touch) {
    return touch ? HelpHost::TouchPage : HelpHost::Page;
}

} // namespace

// The sprite sheet, packed by the build (web/CMakeLists.txt).
extern const unsigned char PackedSheet[];
extern const std::size_t PackedSheet_size;

extern "C" {

// Starts the page's game as its link says (see PageGame::start), with the
// high score `hiScore` in hundreds (-1: the game's own). Returns 1, or 0
// with the reason in zv_message().
EMSCRIPTEN_KEEPALIVE int zv_start(int hasSet, const std::uint8_t* set, int setSize, int room,
                                  int test, int hiScore) {
    if (!page) page = new PageGame(host);
    // A sheet that cannot be unpacked stays 0 x 0, which start() refuses.
    Surface sheet(0, 0);
    unpackPicture(PackedSheet, PackedSheet_size, sheet);
    PageStart start;
    start.hasSet = hasSet != 0;
    if (start.hasSet && setSize > 0) start.set.assign(set, set + setSize);
    start.room = room;
    start.test = test;
    start.hiScore = hiScore >= 0 ? hiScore : StartingHiScore;
    std::string why;
    const bool ok = page->start(start, sheet, why);
    handOut(why);
    return ok ? 1 : 0;
}

// The room sets that come with the game (session/room_sets.h), by index:
// the built-in rooms first. Out of range: an empty text, 0 stars, null.
EMSCRIPTEN_KEEPALIVE int zv_shipped_set_count() {
    return static_cast<int>(shippedSets().size());
}
EMSCRIPTEN_KEEPALIVE const char* zv_shipped_set_id(int set) {
    const std::vector<ShippedSet>& sets = shippedSets();
    return handOut(set >= 0 && set < int(sets.size()) ? sets[set].id : std::string());
}
EMSCRIPTEN_KEEPALIVE const char* zv_shipped_set_name(int set) {
    const std::vector<ShippedSet>& sets = shippedSets();
    return handOut(set >= 0 && set < int(sets.size()) ? sets[set].name : std::string());
}
// Room index `room` (0 to 9) of a set: its title and its stars.
EMSCRIPTEN_KEEPALIVE const char* zv_shipped_room_title(int set, int room) {
    const std::vector<ShippedSet>& sets = shippedSets();
    const bool known = set >= 0 && set < int(sets.size()) && room >= 0 && room < RoomsPerSet;
    return handOut(known ? sets[set].titles[room] : std::string());
}
EMSCRIPTEN_KEEPALIVE int zv_shipped_room_stars(int set, int room) {
    const std::vector<ShippedSet>& sets = shippedSets();
    const bool known = set >= 0 && set < int(sets.size()) && room >= 0 && room < RoomsPerSet;
    return known ? sets[set].stars[room] : 0;
}
// The set's rooms, zv_room_set_bytes() of them.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* zv_shipped_set_rooms(int set) {
    const std::vector<ShippedSet>& sets = shippedSets();
    return set >= 0 && set < int(sets.size()) ? sets[set].rooms.data() : nullptr;
}

// The index of the shipped set in play (the built-in rooms: 0), or -1: none
// is, or the title is on the screen. zv_room_in_play(): its room index.
EMSCRIPTEN_KEEPALIVE int zv_played_shipped_set() {
    if (page->game().GameState == StateTitle) return -1;
    return shippedSetIndex(playedShippedSet(page->game()));
}
EMSCRIPTEN_KEEPALIVE int zv_room_in_play() {
    return page->game().RoomIndex;
}

// The reason the last call that could fail gave.
EMSCRIPTEN_KEEPALIVE const char* zv_message() {
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE int zv_load_replay(const char* script, int size) {
    std::string why;
    const bool ok = page->loadReplay(bytesToString(script, size), why);
    handOut(why);
    return ok ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int zv_replaying() {
    return page->replaying() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE double zv_replay_ticks() {
    return static_cast<double>(page->replayTicks());
}
EMSCRIPTEN_KEEPALIVE double zv_replay_ticks_done() {
    return static_cast<double>(page->replayTicksDone());
}
EMSCRIPTEN_KEEPALIVE int zv_replay_ahead(int count) {
    return page->replayAhead(count) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void zv_end_replay() {
    page->endReplay();
}

EMSCRIPTEN_KEEPALIVE void zv_key(int virtualKey, int down) {
    if (down)
        page->keyDown(virtualKey);
    else
        page->keyUp(virtualKey);
}
EMSCRIPTEN_KEEPALIVE void zv_tick() {
    page->timerTick();
}
EMSCRIPTEN_KEEPALIVE int zv_timer_enabled() {
    return page->timerEnabled() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void zv_set_timer_enabled(int enabled) {
    page->setTimerEnabled(enabled != 0);
}

EMSCRIPTEN_KEEPALIVE void zv_reset() {
    page->reset();
}
// PLAY EDIT: 1 when the set plays, 0 with the desktop's message in zv_message().
EMSCRIPTEN_KEEPALIVE int zv_play_edit(const std::uint8_t* bytes, int size, const char* name,
                                      int nameSize) {
    std::string message;
    const bool ok = page->playEdit(bytes, size > 0 ? static_cast<std::size_t>(size) : 0,
                                   bytesToString(name, nameSize), message);
    handOut(message);
    return ok ? 1 : 0;
}
// START ROOM: 1 when the game starts at `room`, 0 for a room outside 1 to 10.
EMSCRIPTEN_KEEPALIVE int zv_start_room(int room) {
    return page->startRoom(room) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int zv_highest_room_reached() {
    return page->highestRoomReached();
}
// What the screen on show waits for: 0 nothing, 1 SPACE, 2 any key, 3 RESET.
EMSCRIPTEN_KEEPALIVE int zv_waits_for() {
    return static_cast<int>(page->waitsFor());
}
// SHOW SOLUTION (see PageGame::showSolution).
EMSCRIPTEN_KEEPALIVE int zv_solution_available() {
    return page->solutionAvailable() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int zv_show_solution() {
    return page->showSolution() ? 1 : 0;
}
// 0 no demo, 1 a demo plays, 2 it has cleared the room and its clear screen shows.
EMSCRIPTEN_KEEPALIVE int zv_demo_state() {
    return page->demoCleared() ? 2 : page->demoRunning() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void zv_end_demo() {
    page->endDemo();
}

// RECORDS: the records as the page keeps them, read back (each proven; what
// to tell the player in zv_message(), empty when all is well), imported,
// handed out as the file's text, and whether they changed since last asked.
EMSCRIPTEN_KEEPALIVE void zv_records_load(const char* bytes, int size) {
    handOut(page->loadRecords(bytesToString(bytes, size)));
}
// The number of records and table entries taken; what to tell in zv_message().
EMSCRIPTEN_KEEPALIVE int zv_records_import(const char* bytes, int size) {
    int taken = 0;
    handOut(page->importRecords(bytesToString(bytes, size), taken));
    return taken;
}
EMSCRIPTEN_KEEPALIVE const char* zv_records_text() {
    return handOut(page->recordsText());
}
EMSCRIPTEN_KEEPALIVE int zv_records_changed() {
    return page->takeRecordsChanged() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void zv_records_player_name(const char* bytes, int size) {
    page->setPlayerName(bytesToString(bytes, size));
}
// The key of room `room` (0 to 9) of shipped set `set`, as records name it.
EMSCRIPTEN_KEEPALIVE const char* zv_room_key(int set, int room) {
    const std::vector<ShippedSet>& sets = shippedSets();
    if (set < 0 || set >= int(sets.size()) || room < 0 || room >= RoomsPerSet) return handOut({});
    Room cells{};
    std::copy_n(sets[set].rooms.begin() + RoomBytes * room, RoomBytes, cells.begin());
    return handOut(roomKey(cells));
}
// The par of that room: the ticks of its committed solution, 0 when none.
EMSCRIPTEN_KEEPALIVE double zv_room_par(int set, int room) {
    const std::vector<ShippedSet>& sets = shippedSets();
    Script script;
    if (set < 0 || set >= int(sets.size()) || !shippedSolution(sets[set].id, room, script))
        return 0;
    return static_cast<double>(script.ticks);
}
// The set the game plays, by the key the records give it.
EMSCRIPTEN_KEEPALIVE const char* zv_played_set_key() {
    return handOut(setKeyOf(page->game()));
}
// WATCH BEST of the room with key `room`: 1 when its clear plays as a demo.
EMSCRIPTEN_KEEPALIVE int zv_watch_best(const char* room, int size) {
    return page->watchBest(bytesToString(room, size)) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int zv_demo_ends_at_title() {
    return page->demoEndsAtTitle() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void zv_toggle_sound() {
    page->toggleSound();
}
EMSCRIPTEN_KEEPALIVE int zv_sound_on() {
    return page->soundOn() ? 1 : 0;
}

// The bytes of the set last opened (zv_room_set_bytes() of them), or null.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* zv_opened_set() {
    const RoomSet* set = page->openedSet();
    return set ? set->data() : nullptr;
}

EMSCRIPTEN_KEEPALIVE int zv_recording() {
    return page->recording() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE const char* zv_recording_script() {
    return handOut(page->recordingScript());
}
EMSCRIPTEN_KEEPALIVE int zv_recording_has_set() {
    return page->recordingStart().hasSet ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE const std::uint8_t* zv_recording_set() {
    return page->recordingStart().set.data();
}
EMSCRIPTEN_KEEPALIVE int zv_recording_set_size() {
    return static_cast<int>(page->recordingStart().set.size());
}
EMSCRIPTEN_KEEPALIVE int zv_recording_room() {
    return page->recordingStart().room;
}
EMSCRIPTEN_KEEPALIVE int zv_recording_test() {
    return page->recordingStart().test;
}
EMSCRIPTEN_KEEPALIVE int zv_recording_hi_score() {
    return page->recordingStart().hiScore;
}

// REWIND: held (1) or let go (0); whether REWIND can go back now, and
// whether the game is going back.
EMSCRIPTEN_KEEPALIVE void zv_rewind(int held) {
    page->setRewindHeld(held != 0);
}
EMSCRIPTEN_KEEPALIVE int zv_rewind_available() {
    return page->rewindAvailable() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int zv_rewinding() {
    return page->rewinding() ? 1 : 0;
}
// The room-lost warning after the last tick: a sentence, or "".
EMSCRIPTEN_KEEPALIVE const char* zv_lost_message() {
    return handOut(page->lostMessage());
}
// HINT: whether it can be asked, and the position for the hint worker's
// zv_hint (zv_hint_position_size() bytes, valid until the next call).
EMSCRIPTEN_KEEPALIVE int zv_hint_available() {
    return page->hintAvailable() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE const std::uint8_t* zv_hint_position() {
    position = page->hintPosition();
    return position.data();
}
EMSCRIPTEN_KEEPALIVE int zv_hint_position_size() {
    return static_cast<int>(position.size());
}
// HINT's ghost: where she stands now (the top-left of her frame, in the
// playfield's pixels, which start the frame), and her frame `frame` as
// 32 x 32 RGBA with the black around her clear (valid until the next call).
EMSCRIPTEN_KEEPALIVE int zv_heroine_x() {
    return page->game().Player.x;
}
EMSCRIPTEN_KEEPALIVE int zv_heroine_y() {
    return page->game().Player.y;
}
EMSCRIPTEN_KEEPALIVE const std::uint8_t* zv_ghost_picture(int frame) {
    static std::uint8_t picture[sheet::Cell * sheet::Cell * 4];
    const Surface& s = page->game().spriteSheet;
    frame = std::clamp(frame, 0, sheet::FrameCount - 1);
    std::uint8_t* out = picture;
    for (int y = 0; y < sheet::Cell; ++y) {
        const Pixel* colour = s.row(sheet::HeroineRow + y) + sheet::cellX(frame);
        const Pixel* mask = s.row(sheet::HeroineMaskRow + y) + sheet::cellX(frame);
        for (int x = 0; x < sheet::Cell; ++x, out += 4) {
            out[0] = static_cast<std::uint8_t>(colour[x] >> 16);
            out[1] = static_cast<std::uint8_t>(colour[x] >> 8);
            out[2] = static_cast<std::uint8_t>(colour[x]);
            out[3] = (mask[x] & 0xffffff) == 0xffffff ? 0 : 255;
        }
    }
    return picture;
}
// Whether REWIND or HINT has been used in the room (a clear of it is assisted).
EMSCRIPTEN_KEEPALIVE int zv_assisted() {
    return page->assisted() ? 1 : 0;
}

// Whether the frame may have changed since it was last taken, and the frame.
EMSCRIPTEN_KEEPALIVE int zv_changed() {
    return page->changed() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE const std::uint8_t* zv_frame() {
    return page->frameRgba();
}
// The frame's hash as zommel-replay's trace prints it: 16 hex digits.
EMSCRIPTEN_KEEPALIVE const char* zv_frame_hash() {
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(page->frameHash()));
    return handOut(hash);
}

// What the page takes from the game instead of writing it again: the
// frame's size, the tick interval before WAIT sets another, the size of a
// room set, the high score a game starts with, and the virtual-key codes by
// name.
EMSCRIPTEN_KEEPALIVE int zv_frame_width() {
    return FrameWidth;
}
EMSCRIPTEN_KEEPALIVE int zv_frame_height() {
    return FrameHeight;
}
EMSCRIPTEN_KEEPALIVE int zv_default_tick_ms() {
    return DefaultTickMs;
}
EMSCRIPTEN_KEEPALIVE int zv_room_set_bytes() {
    return RoomSetBytes;
}
EMSCRIPTEN_KEEPALIVE int zv_starting_hi_score() {
    return StartingHiScore;
}
EMSCRIPTEN_KEEPALIVE int zv_key_count() {
    return PageKeyCount;
}
EMSCRIPTEN_KEEPALIVE const char* zv_key_name(int i) {
    return i >= 0 && i < PageKeyCount ? PageKeys[i].name : "";
}
EMSCRIPTEN_KEEPALIVE int zv_key_code(int i) {
    return i >= 0 && i < PageKeyCount ? PageKeys[i].code : VkOther;
}

// The controls of play and their keys (session/controls.h), in the names of
// keys the page gives them (input.js). `shown` 1: the dialog's keys, 0: those
// in use, 2: the default keys.
EMSCRIPTEN_KEEPALIVE int zv_control_count() {
    return ControlCount;
}
EMSCRIPTEN_KEEPALIVE const char* zv_control_name(int control) {
    return control >= 0 && control < ControlCount ? controlInfo(control).name : "";
}
EMSCRIPTEN_KEEPALIVE const char* zv_control_id(int control) {
    return control >= 0 && control < ControlCount ? controlInfo(control).id : "";
}
EMSCRIPTEN_KEEPALIVE int zv_control_game_key(int control) {
    return control >= 0 && control < ControlCount ? controlInfo(control).gameKey : VkOther;
}
EMSCRIPTEN_KEEPALIVE const char* zv_control_key(int shown, int control) {
    if (control < 0 || control >= ControlCount) return "";
    return shown == 2 ? controlInfo(control).defaultKey : bindingsOf(shown).key(control).c_str();
}
EMSCRIPTEN_KEEPALIVE const char* zv_key_label(const char* key) {
    return handOut(keyLabel(key));
}
// The dialog starts from the keys in use; OK (`keep` 1) makes its keys those in use.
EMSCRIPTEN_KEEPALIVE void zv_controls_begin() {
    keysShown = keysInUse;
}
EMSCRIPTEN_KEEPALIVE void zv_controls_end(int keep) {
    if (keep) keysInUse = keysShown;
}
EMSCRIPTEN_KEEPALIVE void zv_controls_restore_defaults() {
    keysShown = KeyBindings::defaults();
}
// Binds `key` to `control` in the dialog: 1, or 0 with the reason in zv_message().
EMSCRIPTEN_KEEPALIVE int zv_controls_bind(int control, const char* key) {
    if (control < 0 || control >= ControlCount) return 0;
    std::string why;
    if (keysShown.bind(control, key, why)) return 1;
    handOut(why);
    return 0;
}
// The keys kept from an earlier visit, one a line in the order of the
// controls: used when every one can be bound (1), else the defaults stay (0).
EMSCRIPTEN_KEEPALIVE int zv_controls_use_kept(const char* lines) {
    std::array<std::string, ControlCount> keys;
    const std::string all = lines;
    std::size_t at = 0;
    for (int c = 0; c < ControlCount; ++c) {
        const std::size_t end = std::min(all.find('\n', at), all.size());
        keys[c] = all.substr(at, end - at);
        at = end + 1;
    }
    return keysInUse.setKeys(keys) ? 1 : 0;
}
// The game key the key named `key` sends; `unbound` is the page's own code for it.
EMSCRIPTEN_KEEPALIVE int zv_game_key_of(const char* key, int unbound) {
    return keysInUse.gameKeyOf(key, unbound);
}

EMSCRIPTEN_KEEPALIVE int zv_sound_count() {
    return SoundCount;
}
EMSCRIPTEN_KEEPALIVE const char* zv_sound_file(int id) {
    return id >= 0 && id < SoundCount ? SoundFileNames[id] : "";
}

// KEYS AND RULES, from the pages the desktop shows: those of the page, or of
// the page on a touch screen (`touch` 1), drawn with the game's sheet.
EMSCRIPTEN_KEEPALIVE int zv_help_width() {
    return HelpWidth;
}
EMSCRIPTEN_KEEPALIVE int zv_help_height() {
    return HelpHeight;
}
EMSCRIPTEN_KEEPALIVE int zv_help_page_count(int touch) {
    return helpPageCount(helpHostOf(touch));
}
EMSCRIPTEN_KEEPALIVE const char* zv_help_page_name(int touch, int number) {
    return helpPageName(helpHostOf(touch), number);
}
// The tab of page `number`: its x, y, width or height (`edge` 0 to 3).
EMSCRIPTEN_KEEPALIVE int zv_help_tab(int touch, int number, int edge) {
    const HelpRect tab = helpTabRect(helpHostOf(touch), number);
    const int edges[] = {tab.x, tab.y, tab.width, tab.height};
    return edge >= 0 && edge < 4 ? edges[edge] : 0;
}
// The page as RGBA bytes, HelpWidth x HelpHeight, valid until the next call.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* zv_help_picture(int touch, int number) {
    static std::unique_ptr<Surface> picture;
    static std::vector<std::uint8_t> rgba;
    if (!picture) {
        picture = std::make_unique<Surface>(HelpWidth, HelpHeight);
        rgba.resize(static_cast<std::size_t>(HelpWidth) * HelpHeight * 4);
    }
    drawHelpPage(*picture, helpHostOf(touch), number, page->game().spriteSheet, nullptr, keysInUse);
    surfaceToRgba(*picture, rgba.data());
    return rgba.data();
}
// The page's words, a line of the picture a line.
EMSCRIPTEN_KEEPALIVE const char* zv_help_text(int touch, int number) {
    return handOut(helpPageText(helpHostOf(touch), number, keysInUse));
}

EMSCRIPTEN_KEEPALIVE void* zv_alloc(int size) {
    return std::malloc(size > 0 ? static_cast<std::size_t>(size) : 1);
}
EMSCRIPTEN_KEEPALIVE void zv_free(void* p) {
    std::free(p);
}

} // extern "C"
