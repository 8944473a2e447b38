/*
 * Reads and writes the records as one JSON file. readRecords refuses oversized or too deeply
 * nested text before parsing, parses without exceptions, then checks the format name, the version
 * and the two arrays. Each room item goes through Fields, which reads each field within its range
 * and keeps only the first problem; it may then be proven, and is added through addRecord or
 * addScore, so the rules of Records hold whatever order the file has. Refused items are reported
 * and skipped, and the rest are kept. writeRecords writes the same fields back, with scores in
 * points and cells in hex.
 */
#include "session/records_file.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>

using nlohmann::json;

namespace {

// Deeper than this is no records file (it has four levels); refusing it
// before parsing keeps a hostile file from costing stack.
constexpr int MaxNesting = 16;
// These limits apply to text fields and numbers read from the file; lengths are counted in bytes.
constexpr std::size_t MaxDateBytes = 40;
constexpr std::size_t MaxSetKeyBytes = 64;
// Score divided by 100 must fit an int32: 99,999,999,900 / 100 = 999,999,999, below 2,147,483,647.
constexpr std::int64_t MaxScorePoints = 99'999'999'900;
constexpr std::int64_t MaxInt32 = 2'147'483'647;

// The words stored in a start's "mode"; readRecords maps them to ModeBuiltIn and ModeLoadedSet.
const char* const ModeRooms = "rooms";
const char* const ModeSet = "set";

bool nestedTooDeeply(std::string_view text) {
    int depth = 0;
    bool inString = false, escaped = false;
    // Brackets inside strings do not count, and an escaped quote does not end a string: the string
    // "\"[[[" adds no depth. Unbalanced brackets are left for the parser to reject.
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Stops at the first bracket past the limit, without scanning further.
            if (++depth > MaxNesting) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// The fields of one object, each read with its range; the first problem is kept.
class Fields {
  public:
    // Keeps a reference, so the JSON object must outlive the Fields reading it.
    explicit Fields(const json& object) : object_(object) {}

    std::int64_t number(const char* name, std::int64_t low, std::int64_t high) {
        const json* v = find(name);
        // A missing field returns low, and find has already recorded the problem; callers look at
        // problem rather than at the value.
        if (!v) return low;
        if (!v->is_number_integer()) return fail(name, "is not a whole number"), low;
        // An unsigned value above the int64 range would wrap in get<std::int64_t>, so it becomes
        // high + 1 and fails as out of range: 2^63 reports a range problem, not a negative number.
        const std::int64_t n = v->is_number_unsigned() && v->get<std::uint64_t>() > MaxInt64
                                   ? high + 1
                                   : v->get<std::int64_t>();
        // The comma operator records the problem and still returns low, so reading can go on and
        // only the first fault is reported.
        if (n < low || n > high)
            return fail(name, "is out of range (" + std::to_string(low) + " to " +
                                  std::to_string(high) + ")"),
                   low;
        return n;
    }
    std::string text(const char* name, std::size_t maxBytes) {
        const json* v = find(name);
        if (!v) return {};
        if (!v->is_string()) return fail(name, "is not a string"), std::string();
        const std::string& s = v->get_ref<const std::string&>();
        // The length is in bytes, as the limits above are.
        if (s.size() > maxBytes) return fail(name, "is too long"), std::string();
        return s;
    }
    bool flag(const char* name) {
        const json* v = find(name);
        if (!v) return false;
        if (!v->is_boolean()) return fail(name, "is not true or false"), false;
        return v->get<bool>();
    }
    const json& object(const char* name) {
        // A missing or wrong "start" yields this empty object, so every read through it just
        // records "is missing"; those problems are only looked at when the outer fields were fine.
        static const json empty = json::object();
        const json* v = find(name);
        if (!v) return empty;
        if (!v->is_object()) return fail(name, "is not an object"), empty;
        return *v;
    }
    void fail(const std::string& name, const std::string& what) {
        // Only the first problem is kept. Every message starts "its ", which roomRecordOf relies
        // on when it rewrites a start's problem.
        if (problem.empty()) problem = "its " + name + " " + what;
    }

    std::string problem;

  private:
    static constexpr std::uint64_t MaxInt64 = 0x7fffffffffffffffull;
    const json* find(const char* name) {
        const auto it = object_.find(name);
        if (it == object_.end()) {
            fail(name, "is missing");
            return nullptr;
        }
        return &*it;
    }
    const json& object_;
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool cellsFromHex(const std::string& text, Room& cells) {
    // Exactly 384 characters. Uppercase digits are read, but hexOf writes lowercase.
    if (text.size() != 2 * RoomBytes) return false;
    for (int i = 0; i < RoomBytes; ++i) {
        const int high = hexDigit(text[2 * i]), low = hexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        // "3f" gives 3 × 16 + 15 = 63.
        cells[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return true;
}

std::string hexOf(const Room& cells) {
    static const char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * RoomBytes);
    for (std::uint8_t b : cells) {
        text += Digits[b >> 4];
        text += Digits[b & 15];
    }
    return text;
}

// A room record's fields, or a problem with them.
std::optional<RoomRecord> roomRecordOf(const json& item, std::string& problem) {
    if (!item.is_object()) {
        problem = "it is not an object";
        return std::nullopt;
    }
    Fields f(item);
    RoomRecord r;
    // 16 characters is the length roomKey produces.
    const std::string key = f.text("room", 16);
    r.set = f.text("set", MaxSetKeyBytes);
    const std::int64_t number = f.number("number", 1, RoomsPerSet);
    r.ticks = f.number("ticks", 1, MaxRecordTicks);
    r.bombs = static_cast<std::int32_t>(f.number("bombs", 0, MaxInt32));
    r.date = f.text("date", MaxDateBytes);
    r.assisted = f.flag("assisted");
    // Keys can be as long as a whole records file.
    r.keys = f.text("keys", MaxRecordsFileBytes);
    Fields s(f.object("start"));
    // Start fields are read only when the outer fields were fine, so the first problem reported is
    // the outer one.
    if (f.problem.empty()) {
        const std::string mode = s.text("mode", 8);
        if (s.problem.empty() && mode != ModeRooms && mode != ModeSet)
            s.fail("mode", "is neither \"rooms\" nor \"set\"");
        // Any mode other than "set" is stored as the built-in rooms; a bad mode is already
        // recorded as the problem.
        r.start.mode = mode == ModeSet ? ModeLoadedSet : ModeBuiltIn;
        r.start.index = static_cast<std::int32_t>(number - 1);
        // When the text is missing or too long, s.text returns empty and has already recorded why,
        // so the hex message is added only when no problem came before.
        if (!cellsFromHex(s.text("cells", 2 * RoomBytes), r.start.cells) && s.problem.empty())
            s.fail("cells", "are not 384 hexadecimal digits");
        const std::int64_t score = s.number("score", 0, MaxScorePoints);
        // The file holds points and the game keeps hundreds: 12300 is stored as 123, and 12350 is
        // refused.
        if (score % 100 != 0 && s.problem.empty()) s.fail("score", "is not a multiple of 100");
        r.start.score = static_cast<std::int32_t>(score / 100);
        r.start.lives = static_cast<std::int32_t>(s.number("lives", 0, MaxInt32));
        const std::int64_t hiScore = s.number("hiScore", 0, MaxScorePoints);
        if (hiScore % 100 != 0 && s.problem.empty()) s.fail("hiScore", "is not a multiple of 100");
        r.start.hiScore = static_cast<std::int32_t>(hiScore / 100);
        // Any 32-bit random state is allowed.
        r.start.random = static_cast<std::uint32_t>(s.number("random", 0, 0xffffffffll));
        r.start.spaceHeld = s.flag("space") ? 1 : 0;
        r.start.heroineDx = static_cast<std::int32_t>(s.number("dx", -MaxInt32, MaxInt32));
        r.start.heroineDy = static_cast<std::int32_t>(s.number("dy", -MaxInt32, MaxInt32));
        r.start.heroineFacing = static_cast<std::int32_t>(s.number("facing", -MaxInt32, MaxInt32));
        // "its mode is missing" becomes "its start's mode is missing".
        if (!s.problem.empty()) f.problem = s.problem.replace(0, 4, "its start's ");
    }
    // Checked last, against the hash of the cells just read, so a key that does not match its
    // cells refuses the record.
    if (f.problem.empty() && key != r.room())
        f.problem = "its room key " + key + " is not that of its cells";
    if (!f.problem.empty()) {
        problem = f.problem;
        return std::nullopt;
    }
    return r;
}

std::optional<ScoreEntry> scoreEntryOf(const json& item, std::string& problem) {
    if (!item.is_object()) {
        problem = "it is not an object";
        return std::nullopt;
    }
    Fields f(item);
    ScoreEntry e;
    e.set = f.text("set", MaxSetKeyBytes);
    e.score = f.number("score", 0, MaxScorePoints);
    e.rooms = static_cast<std::int32_t>(f.number("rooms", 0, MaxInt32));
    e.date = f.text("date", MaxDateBytes);
    e.name = f.text("name", MaxPlayerNameBytes);
    if (!f.problem.empty()) {
        problem = f.problem;
        return std::nullopt;
    }
    return e;
}

std::string setName(const std::string& set) {
    // An empty set key is shown as "no set".
    return set.empty() ? std::string("no set") : set;
}

} // namespace

std::string describeRecord(const RoomRecord& record) {
    return std::string(record.assisted ? "assisted clear of room " : "room ") +
           std::to_string(record.number()) + " of " + setName(record.set) + " (" + record.room() +
           ")";
}

std::string provenLine(const RoomRecord& record) {
    // One bomb is written in the singular.
    return describeRecord(record) + ": proven, " + std::to_string(record.ticks) + " ticks, " +
           std::to_string(record.bombs) + (record.bombs == 1 ? " bomb" : " bombs");
}

bool readRecordsFileText(const std::string& path, std::string& text, bool& missing,
                         std::string& error) {
    text.clear();
    missing = false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        // Only ENOENT counts as missing, which lets a caller tell a first run apart from a file it
        // cannot open; errno is read right after fopen.
        missing = errno == ENOENT;
        error = "cannot read the records file " + path + ": " + std::strerror(errno);
        return false;
    }
    char buffer[1 << 16];
    bool ok = true;
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, f);
        text.append(buffer, n);
        // The size is checked after each append, so at most one buffer past the limit is read
        // before the file is refused.
        if (text.size() > MaxRecordsFileBytes) {
            error = "the records file " + path + " is too large to be records";
            ok = false;
            break;
        }
        // A short read means end of file or an error; ferror tells them apart.
        if (n < sizeof buffer) {
            if (std::ferror(f)) {
                error = "cannot read the records file " + path + ": " + std::strerror(errno);
                ok = false;
            }
            break;
        }
    }
    std::fclose(f);
    return ok;
}

std::string recordDate(std::int64_t secondsSinceEpoch) {
    const std::time_t when = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm utc{};
    // gmtime_r is the POSIX thread-safe form; the result is always in UTC, hence the Z.
    gmtime_r(&when, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string recordDateNow() {
    return recordDate(static_cast<std::int64_t>(std::time(nullptr)));
}

RecordsReport readRecords(std::string_view text, Records& records, bool prove) {
    RecordsReport report;
    // The records are emptied first, so an unreadable or newer file leaves none behind.
    records = {};
    auto unreadable = [&report](std::string problem) {
        report.outcome = RecordsReadOutcome::Unreadable;
        report.problem = std::move(problem);
        return report;
    };
    if (text.size() > MaxRecordsFileBytes) return unreadable("it is too large to be records");
    if (nestedTooDeeply(text)) return unreadable("it is no records file");
    // Passing no callback and false means a parse failure gives a discarded value instead of
    // throwing.
    const json file = json::parse(text.begin(), text.end(), nullptr, false);
    if (file.is_discarded()) return unreadable("it is damaged or cut short (not whole JSON)");
    if (!file.is_object()) return unreadable("it is no records file");
    const auto format = file.find("format");
    if (format == file.end() || !format->is_string() || *format != RecordsFormatName)
        return unreadable("it is no records file (no \"format\": \"zommel-records\")");
    const auto version = file.find("version");
    // The version must be a whole number of at least 1; anything else is unreadable rather than
    // newer.
    if (version == file.end() || !version->is_number_integer() || *version < 1)
        return unreadable("its version is missing or wrong");
    // A newer version gets its own outcome, with nothing read and the records left empty.
    if (*version > RecordsFormatVersion) {
        report.outcome = RecordsReadOutcome::Newer;
        report.problem = "it was written by a newer version of the game (records version " +
                         version->dump() + ")";
        return report;
    }
    const auto rooms = file.find("rooms");
    const auto scores = file.find("scores");
    if (rooms == file.end() || !rooms->is_array() || scores == file.end() || !scores->is_array())
        return unreadable("its \"rooms\" or \"scores\" are missing");

    int index = 0;
    for (const json& item : *rooms) {
        ++index;
        std::string problem;
        std::optional<RoomRecord> r = roomRecordOf(item, problem);
        // Proof runs only when asked, and only on an item whose fields were read.
        if (r && prove) problem = proveRecord(*r);
        if (!r || !problem.empty()) {
            // A record whose fields were read is named by its room; otherwise by its place in the
            // array, counting from 1.
            const std::string who = r ? describeRecord(*r) : "record " + std::to_string(index);
            report.refused.push_back(who + ": refused, " + problem);
            report.lines.push_back(report.refused.back());
            continue;
        }
        report.lines.push_back(provenLine(*r));
        // Going through addRecord means that two clears of one room in the file leave only the
        // faster.
        addRecord(records, std::move(*r));
    }
    index = 0;
    for (const json& item : *scores) {
        ++index;
        std::string problem;
        std::optional<ScoreEntry> e = scoreEntryOf(item, problem);
        if (!e) {
            report.refused.push_back("high score " + std::to_string(index) + ": refused, " +
                                     problem);
            report.lines.push_back(report.refused.back());
            continue;
        }
        // Entries that do not make their set's ten best are dropped quietly, without being listed
        // as refused.
        addScore(records, std::move(*e));
    }
    // Any refusal turns the outcome into SomeRefused while keeping what was read.
    if (!report.refused.empty()) report.outcome = RecordsReadOutcome::SomeRefused;
    return report;
}

std::string writeRecords(const Records& records) {
    json rooms = json::array();
    for (const RoomRecord& r : records.rooms) {
        const RoomStart& s = r.start;
        rooms.push_back({
            {"room", r.room()},
            {"set", r.set},
            {"number", r.number()},
            {"ticks", r.ticks},
            {"bombs", r.bombs},
            {"date", r.date},
            {"assisted", r.assisted},
            {"start",
             {
                 {"mode", s.mode == ModeLoadedSet ? ModeSet : ModeRooms},
                 {"cells", hexOf(s.cells)},
                 {"score", std::int64_t{s.score} * 100},
                 {"lives", s.lives},
                 {"hiScore", std::int64_t{s.hiScore} * 100},
                 {"random", s.random},
                 {"space", s.spaceHeld != 0},
                 {"dx", s.heroineDx},
                 {"dy", s.heroineDy},
                 {"facing", s.heroineFacing},
             }},
            {"keys", r.keys},
        });
    }
    json scores = json::array();
    for (const ScoreEntry& e : records.scores)
        scores.push_back({{"set", e.set},
                          {"score", e.score},
                          {"rooms", e.rooms},
                          {"date", e.date},
                          {"name", e.name}});
    // The format name and version are written so that readRecords accepts its own output.
    const json file = {{"format", RecordsFormatName},
                       {"version", RecordsFormatVersion},
                       {"rooms", std::move(rooms)},
                       {"scores", std::move(scores)}};
    // Names typed by players may hold any bytes: bad UTF-8 is replaced, not thrown.
    return file.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}
