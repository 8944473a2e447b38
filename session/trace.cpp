/*
 * Builds the per-tick trace line as compact JSON and the frame hash it ends with. An anonymous
 * JsonLine writer collects the text and uses one flag to decide whether the next member needs a
 * comma. writeLineBeforeFrame calls the write helpers in a fixed order (tick, counters, sounds,
 * player, live table slots, play map, status) and leaves the outer object open. traceLine then
 * appends the frame hash, read row by row from the playfield and the status bar, and closes the
 * object; traceLineWithoutFrame closes it straight away. Fields appear in call order, so
 * reordering the calls changes the line's bytes.
 */
#include "session/trace.h"

#include <cstdio>
#include <initializer_list>
#include <utility>

namespace {

// A small JSON writer: fields are appended in call order.
class JsonLine {
  public:
    void open() { begin('{'); }
    void close() { end('}'); }
    void openArray(const char* name) {
        key(name);
        begin('[');
    }
    void closeArray() { end(']'); }
    void openObject(const char* name) {
        key(name);
        open();
    }
    void openElement() {
        comma();
        open();
    }

    void number(const char* name, long long value) {
        key(name);
        text_ += std::to_string(value);
    }
    void element(long long value) {
        comma();
        text_ += std::to_string(value);
    }
    void string(const char* name, const char* value) {
        key(name);
        text_ += '"';
        for (const char* p = value; *p; ++p) {
            const auto c = static_cast<unsigned char>(*p);
            if (c == '"' || c == '\\') {
                text_ += '\\';
                text_ += static_cast<char>(c);
            } else if (c < 0x20 || c >= 0x7F) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                text_ += escaped;
            } else {
                text_ += static_cast<char>(c);
            }
        }
        text_ += '"';
    }
    // Moves the text out and leaves the writer empty, so call it once, after the last close.
    std::string take() { return std::move(text_); }

  private:
    // Opening a bracket sets first_, so the first member inside gets no comma: open() then
    // number("a", 1) gives {"a":1.
    void begin(char bracket) {
        text_ += bracket;
        first_ = true;
    }
    // Closing clears first_, so a sibling written after this closed object or array gets a comma
    // before it, as in [{...},{...}].
    void end(char bracket) {
        text_ += bracket;
        first_ = false;
    }
    // Every member and array element goes through here; it writes the separator unless this is the
    // first entry inside its bracket.
    void comma() {
        if (!first_) text_ += ',';
        first_ = false;
    }
    // The name is copied as it is, with no escaping, so names must be plain literals without a
    // quote or backslash.
    void key(const char* name) {
        comma();
        text_ += '"';
        text_ += name;
        text_ += "\":";
    }

    std::string text_;
    bool first_ = true;
};

} // namespace

// Rows from PlayfieldHeight down come from the status bar, shifted up: y = PlayfieldHeight + 2
// reads status bar row 2.
Pixel framePixel(const Game& game, int x, int y) {
    return y < PlayfieldHeight ? game.playfield.at(x, y)
                               : game.statusBar.at(x, y - PlayfieldHeight);
}

std::uint64_t hashPixels(std::uint64_t hash, const Pixel* pixels, int count) {
    auto add = [&hash](std::uint8_t byte) {
        // Each byte is xored in before the multiply, so the order of the pixels and channels
        // changes the result.
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    for (int x = 0; x < count; ++x) {
        // Bytes go in as R, G, B: the shift by 16 takes RR from 0xAARRGGBB. The alpha byte is
        // never hashed, so a change in alpha alone leaves the hash the same.
        add(static_cast<std::uint8_t>(pixels[x] >> 16));
        add(static_cast<std::uint8_t>(pixels[x] >> 8));
        add(static_cast<std::uint8_t>(pixels[x]));
    }
    return hash;
}

std::uint64_t frameHash(const Game& game) {
    std::uint64_t hash = FrameHashStart;
    if (!game.drawn()) return hash; // a game that does not draw shows no frame
    for (int y = 0; y < FrameHeight; ++y) {
        // Each row is read as FrameWidth contiguous pixels: playfield rows first, then status bar
        // rows offset by PlayfieldHeight, the same mapping framePixel uses.
        const Pixel* row =
            y < PlayfieldHeight ? game.playfield.row(y) : game.statusBar.row(y - PlayfieldHeight);
        hash = hashPixels(hash, row, FrameWidth);
    }
    return hash;
}

std::string playMapText(const Game& game) {
    std::string text;
    text.reserve((RoomRows + 1) * RoomColumns);
    // r starts at -1 for the guard row, and the reserve above matches the cell count, so the
    // string never grows past it.
    for (int r = -1; r < RoomRows; ++r) {
        for (int c = 0; c < RoomColumns; ++c) {
            const int code = game.cell(r, c);
            // Each code maps to one hex digit: code 10 gives 'a' and 15 gives 'f', while 16 or any
            // negative code gives '?'.
            text += (code >= 0 && code <= 15) ? "0123456789abcdef"[code] : '?';
        }
    }
    return text;
}

namespace {

using Fields = std::initializer_list<std::pair<const char*, long long>>;

// Writes each pair as a number member in list order; every value is widened to long long first.
void writeNumbers(JsonLine& j, Fields fields) {
    for (const auto& [name, value] : fields) j.number(name, value);
}

// A table as an array of its live slots (status byte not 0), each an object
// that starts with its slot number; `writeSlot` writes the rest of slot i.
template <typename Status, std::size_t Slots, typename WriteSlot>
void writeTable(JsonLine& j, const char* name, const Status (&status)[Slots], WriteSlot writeSlot) {
    j.openArray(name);
    // Slots whose status is zero are skipped, so slot numbers can have gaps. With only slots 0 and
    // 3 live, the array holds two objects, with "slot":0 and "slot":3.
    for (int i = 0; i < static_cast<int>(Slots); ++i) {
        if (!status[i]) continue;
        j.openElement();
        j.number("slot", i);
        writeSlot(i);
        j.close();
    }
    j.closeArray();
}

void writeCounters(JsonLine& j, const Game& g) {
    writeNumbers(j, {{"GameState", g.GameState},
                     {"PlayMode", g.PlayMode},
                     {"RoomIndex", g.RoomIndex},
                     {"Score", g.Score},
                     {"Lives", g.Lives},
                     {"HiScore", g.HiScore},
                     {"ApplesLeft", g.ApplesLeft},
                     {"BagsTotal", g.BagsTotal},
                     {"BagsTaken", g.BagsTaken},
                     {"ChainValue", g.ChainValue},
                     {"DyingCounter", g.DyingCounter},
                     {"LadderRevealRow", g.LadderRevealRow}});
}

void writeSounds(JsonLine& j, const Game& game, bool ticked) {
    j.openArray("sounds");
    // When the tick did not run, the array is still written, empty, so every line has the same
    // keys.
    if (ticked)
        for (int i = 0; i < game.SoundCountThisTick; ++i) j.element(game.SoundsThisTick[i]);
    j.closeArray();
}

void writePlayer(JsonLine& j, const PlayerRecord& p) {
    j.openObject("Player");
    writeNumbers(j, {{"x", p.x},
                     {"y", p.y},
                     {"dx", p.dx},
                     {"dy", p.dy},
                     {"frame", p.frame},
                     {"facing", p.facing}});
    j.close();
}

// The tables, each slot's fields in the order the trace has always had them.
void writeTables(JsonLine& j, const Game& g) {
    const EnemyTableRecord& e = g.EnemyTable;
    writeTable(j, "EnemyTable", e.state, [&](int i) {
        writeNumbers(j, {{"state", e.state[i]},
                         {"x", e.x[i]},
                         {"y", e.y[i]},
                         {"hdir", e.hdir[i]},
                         {"vdir", e.vdir[i]},
                         {"frame", e.frame[i]}});
    });
    const ItemTableRecord& it = g.ItemTable;
    writeTable(j, "ItemTable", it.kind, [&](int i) {
        writeNumbers(j, {{"kind", it.kind[i]}, {"x", it.x[i]}, {"y", it.y[i]}});
    });
    const BombTableRecord& b = g.BombTable;
    writeTable(j, "BombTable", b.timer, [&](int i) {
        writeNumbers(j, {{"timer", b.timer[i]}, {"x", b.x[i]}, {"y", b.y[i]}});
    });
    const FragmentTableRecord& f = g.FragmentTable;
    writeTable(j, "FragmentTable", f.active, [&](int i) {
        writeNumbers(j, {{"x", f.x[i]}, {"y", f.y[i]}, {"dx", f.dx[i]}, {"dy", f.dy[i]}});
    });
    const HoleTableRecord& h = g.HoleTable;
    writeTable(j, "HoleTable", h.phase, [&](int i) {
        writeNumbers(j, {{"phase", h.phase[i]}, {"x", h.x[i]}, {"y", h.y[i]}});
    });
    const PopupTableRecord& p = g.PopupTable;
    writeTable(j, "PopupTable", p.value, [&](int i) {
        writeNumbers(j,
                     {{"value", p.value[i]}, {"x", p.x[i]}, {"y", p.y[i]}, {"timer", p.timer[i]}});
    });
}

} // namespace

namespace {

// Writes everything but the frame and leaves the outer object open; each caller must close it,
// with or without adding the frame first.
void writeLineBeforeFrame(JsonLine& j, const Game& game, std::int64_t tick, bool ticked) {
    j.open();
    j.number("tick", tick);
    writeCounters(j, game);
    writeSounds(j, game, ticked);
    writePlayer(j, game.Player);
    writeTables(j, game);
    j.string("PlayMap", playMapText(game).c_str());
    j.string("status", game.StatusText);
}

} // namespace

std::string traceLine(const Game& game, std::int64_t tick, bool ticked) {
    JsonLine j;
    writeLineBeforeFrame(j, game, tick, ticked);
    char hash[17];
    // Sixteen zero-padded hex digits plus the terminator fill the 17 bytes exactly. A game that
    // does not draw gives the digits of FrameHashStart.
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(frameHash(game)));
    j.string("frame", hash);
    j.close();
    return j.take();
}

std::string traceLineWithoutFrame(const Game& game, std::int64_t tick, bool ticked) {
    JsonLine j;
    writeLineBeforeFrame(j, game, tick, ticked);
    j.close();
    return j.take();
}
