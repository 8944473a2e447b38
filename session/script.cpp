/*
 * Turns text scripts into runs of ticks, replays them tick by tick, and writes what a player did
 * back out as a script. parseScript cuts the text into lines and drops comments. parseLine makes
 * each line a ScriptRun and appends an event line's bytes to the script's shared events array, and
 * neighbouring equal runs are merged. Script::at finds a tick's run through a mutable cursor that
 * is fast only for ticks asked for in increasing order; eventsBefore then decodes the stored bytes
 * or diffs held keys with keyEventsBetween. ScriptWriter goes the other way, collecting events
 * between ticks and holding back a repeated word until a different line or finish().
 */
#include "session/script.h"

#include "game/engine.h"

#include <algorithm>
#include <cstdio>

namespace {

// Letter i is key bit i of ScriptKey; the array's eighth char is the terminating NUL, which
// letterIndex never reaches.
constexpr char Letters[ScriptKeyCount + 1] = "UDLRSPK";
// Any key outside the game's six: the letter A.
constexpr int OtherVirtualKey = 65;
// Same order as Letters; index 6 is also the code every unknown virtual key is written and
// replayed as.
constexpr int VirtualKeys[ScriptKeyCount] = {VkUp,    VkDown,  VkLeft,         VkRight,
                                             VkShift, VkSpace, OtherVirtualKey};

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// A short, printable rendering of a token for a message.
std::string quoted(std::string_view token) {
    // Longer tokens are cut to 24 bytes plus "..."; quotes, backslashes and unprintable bytes
    // become hex escapes, so a tab shows as \x09.
    constexpr std::size_t MaxShown = 24;
    std::string out = "'";
    for (std::size_t i = 0; i < token.size() && i < MaxShown; ++i) {
        const auto c = static_cast<unsigned char>(token[i]);
        if (c >= 0x20 && c < 0x7F && c != '\'' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    if (token.size() > MaxShown) out += "...";
    return out + "'";
}

// Folds lower case first, so 'r' and 'R' both give 3; anything else gives -1.
int letterIndex(char c) {
    const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    for (int i = 0; i < ScriptKeyCount; ++i)
        if (Letters[i] == upper) return i;
    return -1;
}

// Events take capitals only, so "+r" is refused although 'r' is a word letter.
bool isUpperKeyLetter(char c) {
    return c >= 'A' && c <= 'Z' && letterIndex(c) >= 0;
}

// An event line starts with a `+X` or `-X` token; a lone `-` is the word for
// no key.
bool isEventLine(std::string_view line) {
    // The line is trimmed and non-empty here, so line[0] exists; "-", "- *3" and "-*3" stay words
    // for no key, while "-R" is an event.
    return line[0] == '+' ||
           (line[0] == '-' && line.size() > 1 && !isBlank(line[1]) && line[1] != '*');
}

// Parses an event line, trimmed, appending its events to `events`.
bool parseEventLine(std::string_view line, std::vector<std::uint8_t>& events,
                    std::string& message) {
    // Each pass takes one blank-separated token and skips the blanks after it; as the line is
    // trimmed, a token is never empty and token[0] is safe.
    std::size_t p = 0;
    while (p < line.size()) {
        std::size_t end = p;
        while (end < line.size() && !isBlank(line[end])) ++end;
        const std::string_view token = line.substr(p, end - p);
        p = end;
        while (p < line.size() && isBlank(line[p])) ++p;

        if (token.find('*') != std::string_view::npos) {
            message = "an event line is one tick and takes no repeat: " + quoted(token);
            return false;
        }
        if (token[0] != '+' && token[0] != '-') {
            message = quoted(token) +
                      " is not an event: a line holds either held keys or events (+X, -X)";
            return false;
        }
        if (token.size() != 2) {
            message = "an event is '+' or '-' and one key, not " + quoted(token);
            return false;
        }
        if (!isUpperKeyLetter(token[1])) {
            message = "unknown key " + quoted(token.substr(1)) + " in " + quoted(token) +
                      " (event keys are U D L R S P K)";
            return false;
        }
        // Key index plus 0x80 for a key-down: "+S" is 0x84, "-U" is 0.
        events.push_back(
            static_cast<std::uint8_t>(letterIndex(token[1]) | (token[0] == '+' ? 0x80 : 0)));
    }
    return true;
}

// Parses one line without its comment. An event line's events are appended
// to `events` and `run.keys` names them. Returns false with a message.
bool parseLine(std::string_view line, bool& empty, ScriptRun& run,
               std::vector<std::uint8_t>& events, std::string& message) {
    std::size_t i = 0;
    while (i < line.size() && isBlank(line[i])) ++i;
    std::size_t end = line.size();
    while (end > i && isBlank(line[end - 1])) --end;
    line = line.substr(i, end - i);
    empty = line.empty();
    if (empty) return true;

    // Starts each line from count 1 and no keys.
    run = ScriptRun{};
    if (isEventLine(line)) {
        // The first of this line's bytes. On failure, bytes already appended stay, but parseScript
        // then throws the whole parse away.
        const std::size_t first = events.size();
        if (!parseEventLine(line, events, message)) return false;
        run.keys.firstEvent = static_cast<std::uint32_t>(first);
        run.keys.eventCount = static_cast<std::uint32_t>(events.size() - first);
        return true;
    }

    // The word ends at a blank or '*', so "R*12" and "R * 12" both split after R.
    std::size_t wordEnd = 0;
    while (wordEnd < line.size() && !isBlank(line[wordEnd]) && line[wordEnd] != '*') ++wordEnd;
    const std::string_view word = line.substr(0, wordEnd);
    // Only a line starting with '*' has an empty word.
    if (word.empty()) {
        message = "a repeat needs the keys before it: " + quoted(line);
        return false;
    }
    // "-" leaves held at 0; a lower-case letter sets both bits, so "Us" gives held 17 and repeat
    // 16.
    if (word != "-") {
        for (char c : word) {
            const int k = letterIndex(c);
            if (k < 0) {
                message = "unknown key " + quoted(std::string_view(&c, 1)) + " in " + quoted(word) +
                          " (keys are U D L R S P K, or - for none)";
                return false;
            }
            run.keys.held |= static_cast<std::uint8_t>(1 << k);
            if (c >= 'a' && c <= 'z') run.keys.repeat |= static_cast<std::uint8_t>(1 << k);
        }
    }

    std::size_t p = wordEnd;
    while (p < line.size() && isBlank(line[p])) ++p;
    // No '*' follows, so the count stays 1.
    if (p == line.size()) return true;
    if (line[p] != '*') {
        message = "unexpected " + quoted(line.substr(p)) + " after the keys " + quoted(word);
        if (line[p] == '+' || line[p] == '-') message += " (a line holds either keys or events)";
        return false;
    }
    ++p;
    while (p < line.size() && isBlank(line[p])) ++p;
    const std::size_t digits = p;
    std::int64_t count = 0;
    // Checking at each digit keeps the count far from int64 overflow and within int32: "*99999999"
    // fails at its eighth digit.
    while (p < line.size() && line[p] >= '0' && line[p] <= '9') {
        count = count * 10 + (line[p] - '0');
        if (count > MaxScriptTicks) {
            message = "the repeat " + quoted(line.substr(digits)) + " is more than " +
                      std::to_string(MaxScriptTicks) + " ticks";
            return false;
        }
        ++p;
    }
    // Either no digits follow '*', or something follows them, as in "R*3x" or "R*3 4".
    if (p == digits || p != line.size()) {
        message = "a repeat is '*' and a number, not " + quoted(line.substr(wordEnd));
        return false;
    }
    // "R*0" and "R*000" end here.
    if (count < 1) {
        message = "a repeat count is at least 1: " + quoted(line.substr(wordEnd));
        return false;
    }
    run.count = static_cast<std::int32_t>(count);
    return true;
}

KeyEvent decodeEvent(std::uint8_t code) {
    return {(code & 0x80) != 0, VirtualKeys[code & 0x7F]};
}

// The key bit of a key event.
std::uint8_t bitOf(const KeyEvent& e) {
    // Unknown virtual keys all fall on K's bit through scriptKeyOf.
    return static_cast<std::uint8_t>(1 << scriptKeyOf(e.virtualKey));
}

} // namespace

char scriptKeyLetter(int i) {
    return Letters[i];
}
int scriptKeyVirtualKey(int i) {
    return VirtualKeys[i];
}
int scriptKeyOf(int virtualKey) {
    // Stops short of index 6, so both K's own code 65 and any unlisted code give 6.
    for (int i = 0; i < ScriptKeyCount - 1; ++i)
        if (VirtualKeys[i] == virtualKey) return i;
    return ScriptKeyCount - 1;
}

ScriptTick Script::at(std::int64_t t) const {
    // Asking for an earlier tick rewinds to the first run. With counts 3 and 2, at(4) moves
    // cursorStart_ to 4 and returns the second run; at(6) moves past the end and returns no keys.
    if (t < cursorStart_) {
        cursorRun_ = 0;
        cursorStart_ = 1;
    }
    while (cursorRun_ < runs.size() && t >= cursorStart_ + runs[cursorRun_].count) {
        cursorStart_ += runs[cursorRun_].count;
        ++cursorRun_;
    }
    // Ticks below 1 hold no key.
    if (t < 1 || cursorRun_ >= runs.size()) return {};
    return runs[cursorRun_].keys;
}

std::vector<KeyEvent> Script::eventsBefore(std::uint8_t held, const ScriptTick& now) const {
    // A word's events come from diffing against `held`; an event line sends its stored events in
    // order and ignores `held`.
    if (now.eventCount == 0) return keyEventsBetween(ScriptTick{held, 0}, now);
    std::vector<KeyEvent> sent;
    sent.reserve(now.eventCount);
    for (std::uint32_t i = 0; i < now.eventCount; ++i)
        sent.push_back(decodeEvent(events[now.firstEvent + i]));
    return sent;
}

bool parseScript(std::string_view text, Script& script, ScriptError& error) {
    // Parsed apart so `script` is untouched on any failure.
    Script parsed;
    std::uint8_t held = 0; // what the lines so far leave held
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);

        bool empty = false;
        ScriptRun run;
        std::string message;
        if (!parseLine(line, empty, run, parsed.events, message)) {
            error = {lineNumber, message};
            return false;
        }
        if (empty) continue;
        // run.count is at most MaxScriptTicks, so this sum cannot overflow.
        if (parsed.ticks + run.count > MaxScriptTicks) {
            error = {lineNumber,
                     "the script runs more than " + std::to_string(MaxScriptTicks) + " ticks"};
            return false;
        }
        // parseLine has already appended this line's events, so the count includes them.
        if (static_cast<std::int64_t>(parsed.events.size()) > MaxScriptEvents) {
            error = {lineNumber, "the script sends more than " + std::to_string(MaxScriptEvents) +
                                     " key events"};
            return false;
        }
        // An event line's held is what its events leave, from what earlier lines left; a word sets
        // held outright. The next word then diffs from the right keys, and equal event lines can
        // compare held.
        ScriptTick& keys = run.keys;
        if (keys.eventCount) {
            for (std::uint32_t i = 0; i < keys.eventCount; ++i) {
                const std::uint8_t code = parsed.events[keys.firstEvent + i];
                const auto bit = static_cast<std::uint8_t>(1 << (code & 0x7F));
                held = (code & 0x80) ? (held | bit) : (held & ~bit);
            }
            keys.held = held;
        } else {
            held = keys.held;
        }
        parsed.ticks += run.count;
        // Neighbouring lines with the same keys are one run; an event line
        // repeated gives the same events, which are kept once.
        if (!parsed.runs.empty()) {
            // A repeated event line with the same result drops its own bytes, which are the last
            // in events, and points at the previous copy, so the == below merges them: "+K" then
            // "+K" become one run of 2.
            ScriptTick& last = parsed.runs.back().keys;
            if (keys.eventCount && last.eventCount == keys.eventCount && last.held == keys.held &&
                std::equal(parsed.events.begin() + last.firstEvent,
                           parsed.events.begin() + last.firstEvent + last.eventCount,
                           parsed.events.begin() + keys.firstEvent)) {
                parsed.events.resize(keys.firstEvent);
                keys.firstEvent = last.firstEvent;
            }
            // Words merge only with words with equal held and repeat, since an event line's
            // eventCount is never 0.
            if (last == keys) {
                parsed.runs.back().count += run.count;
                continue;
            }
        }
        parsed.runs.push_back(run);
    }
    script = std::move(parsed);
    return true;
}

// All key-ups come before any key-down. Only now.repeat counts: from held U and R to held R with
// repeat R gives -U then +R.
std::vector<KeyEvent> keyEventsBetween(const ScriptTick& previous, const ScriptTick& now) {
    std::vector<KeyEvent> events;
    for (int i = 0; i < ScriptKeyCount; ++i) {
        const int bit = 1 << i;
        if ((previous.held & bit) && !(now.held & bit)) events.push_back({false, VirtualKeys[i]});
    }
    for (int i = 0; i < ScriptKeyCount; ++i) {
        const int bit = 1 << i;
        if ((now.held & bit) && (!(previous.held & bit) || (now.repeat & bit)))
            events.push_back({true, VirtualKeys[i]});
    }
    return events;
}

std::uint8_t heldAfter(std::uint8_t held, const std::vector<KeyEvent>& events) {
    for (const KeyEvent& e : events)
        held = e.down ? static_cast<std::uint8_t>(held | bitOf(e))
                      : static_cast<std::uint8_t>(held & ~bitOf(e));
    return held;
}

// ---- writing ----

void ScriptWriter::keyEvent(const KeyEvent& event) {
    // Stores unknown keys as code 65, so comparisons with keyEventsBetween match what a replay
    // sends.
    events_.push_back({event.down, scriptKeyVirtualKey(scriptKeyOf(event.virtualKey))});
}

std::string ScriptWriter::tick() {
    // The word that comes closest: the keys held afterwards, lower case for
    // a held key that got another key-down.
    ScriptTick word{heldAfter(held_, events_), 0};
    // A key-down of a key already held before the tick marks a repeat; the mask then drops keys
    // let go again, so "+R -R" from R held gives word "-".
    for (const KeyEvent& e : events_)
        if (e.down && (held_ & bitOf(e))) word.repeat |= bitOf(e);
    word.repeat &= word.held;

    std::string line;
    // The order must match too: from no keys, "+R +U" is an event line, since the word UR sends +U
    // before +R.
    const bool isWord = keyEventsBetween(ScriptTick{held_, 0}, word) == events_;
    if (isWord) {
        if (!word.held) line = "-";
        for (int i = 0; i < ScriptKeyCount; ++i) {
            if (!(word.held & (1 << i))) continue;
            const char letter = scriptKeyLetter(i);
            line += (word.repeat & (1 << i)) ? static_cast<char>(letter - 'A' + 'a') : letter;
        }
    } else {
        for (const KeyEvent& e : events_) {
            if (!line.empty()) line += ' ';
            line += e.down ? '+' : '-';
            line += scriptKeyLetter(scriptKeyOf(e.virtualKey));
        }
    }
    // Replaying either line leaves these keys held, as parseScript computes them.
    held_ = word.held;
    events_.clear();

    // The cap keeps a written count within what parseScript accepts.
    if (isWord && line == word_ && wordCount_ < MaxScriptTicks) {
        ++wordCount_;
        return {};
    }
    // The pending word is flushed before the new line, keeping order; event lines are written at
    // once and never get `*N`.
    std::string done = finish();
    if (isWord) {
        word_ = line;
        wordCount_ = 1;
    } else {
        done += line + '\n';
    }
    return done;
}

std::string ScriptWriter::finish() {
    std::string line;
    // One tick is written without "*1", none gives "", and the reset makes a second call return
    // "".
    if (wordCount_ == 1) line = word_ + '\n';
    if (wordCount_ > 1) line = word_ + '*' + std::to_string(wordCount_) + '\n';
    word_.clear();
    wordCount_ = 0;
    return line;
}
