/*
 * Runs one game headless from a key script: readScript loads a whole script file or standard
 * input, under a size cap, and parses it, and Replay starts a Game from the command-line options
 * and then advances it one tick at a time. Replay carries the keys the script holds between ticks
 * in held_, so each tick sends only the key changes since the tick before. The ticks of a script
 * must therefore be played in order from 1, after start().
 */
#include "session/replay.h"

#include "game/pictures.h"
#include "session/play.h"
#include "session/room_set_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <istream>

namespace {

// A script file larger than this is not a script.
constexpr std::size_t MaxScriptBytes = 64u << 20;

bool appendWithLimit(std::string& text, const char* data, std::size_t size, const std::string& name,
                     std::string& error) {
    // The cap is checked before appending, so the text never grows past 64 MiB, and a script of
    // exactly 64 MiB is still accepted.
    if (text.size() + size > MaxScriptBytes) {
        error = "the script " + name + " is larger than " + std::to_string(MaxScriptBytes >> 20) +
                " MiB";
        return false;
    }
    text.append(data, size);
    return true;
}

bool readWholeFile(const std::string& file, std::istream& in, std::string& text,
                   std::string& error) {
    char buffer[1 << 16];
    if (file == "-") {
        // read() fails on the last, partial block at the end of the input, so gcount() is checked
        // too; without it the final bytes would be dropped.
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
            if (!appendWithLimit(text, buffer, static_cast<std::size_t>(in.gcount()),
                                 "on standard input", error))
                return false;
        }
        if (in.bad()) {
            error = "cannot read the script from standard input";
            return false;
        }
        return true;
    }
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        error = "cannot read the script " + file + ": " + std::strerror(errno);
        return false;
    }
    bool ok = true;
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, f);
        if (n > 0 && !appendWithLimit(text, buffer, n, file, error)) {
            ok = false;
            break;
        }
        // A short read means either end of file or an error, and only ferror tells them apart; a
        // clean end leaves ok as it was.
        if (n < sizeof buffer) {
            if (std::ferror(f)) {
                error = "cannot read the script " + file + ": " + std::strerror(errno);
                ok = false;
            }
            break;
        }
    }
    std::fclose(f);
    return ok;
}

} // namespace

Replay::Replay(Drawing drawing) : game_(std::make_unique<Game>(nullptr, drawing)) {}

bool Replay::start(const ReplayOptions& options, std::string& error) {
    const Surface* sheet = builtInSpriteSheet();
    if (!sheet) {
        error = "the sprite sheet built into the program cannot be read";
        return false;
    }
    if (options.roomsFile) {
        // As PLAY EDIT: a short file replaces only the leading bytes.
        rooms_ = emptyRoomSet();
        std::string why;
        if (!readRoomSet(*options.roomsFile, rooms_, why)) {
            // The reason from readRoomSet may span lines; its first break becomes ": " so that the
            // message stays on one line, e.g. "A\nB" gives "the room set A: B".
            const std::size_t lineBreak = why.find('\n');
            if (lineBreak != std::string::npos) why.replace(lineBreak, 1, ": ");
            error = "the room set " + why;
            return false;
        }
    }

    // The high score is given before the game starts, and held_ is reset so that the first tick's
    // key changes are counted from no key held.
    game_->HiScore = options.hiScore;
    game_->start(*sheet);
    held_ = {};
    startAsAsked(*game_, options.gameStart(), rooms_);
    return true;
}

bool Replay::tick(const std::vector<KeyEvent>& events) {
    // Events are sent and held_ is updated even while the timer is stopped, so the keys still
    // reach the game and the next tick's changes are counted from the right keys; only the game's
    // own tick is skipped, and false is returned.
    sendKeys(*game_, events);
    held_ = heldAfter(held_, events);
    if (!game_->timerEnabled()) return false;
    game_->tick();
    return true;
}

bool Replay::tick(const Script& script, std::int64_t t) {
    return tick(script.eventsBefore(held_, script.at(t)));
}

bool readScript(const std::string& file, std::istream& in, Script& script, std::string& error) {
    std::string text;
    if (!readWholeFile(file, in, text, error)) return false;
    ScriptError bad;
    if (!parseScript(text, script, bad)) {
        // A bad token is named as file:line: message, with "standard input" in place of "-".
        error = (file == "-" ? std::string("standard input") : file) + ":" +
                std::to_string(bad.line) + ": " + bad.message;
        return false;
    }
    return true;
}
