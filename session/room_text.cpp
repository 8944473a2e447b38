/*
 * Turns a room into text, with one character per cell and a newline after each row, reads such
 * text back, and checks a room's stone border. Reading decodes UTF-8, splits the text into lines,
 * trims blanks at both ends and drops the empty lines before and after. It then needs exactly
 * RoomRows lines of RoomColumns characters, each of which maps to a room code. Each refusal sets
 * `why`, counting lines and characters from 1, and leaves the room as it was.
 */
#include "session/room_text.h"

#include <vector>

namespace {

struct CodeText {
    char character;
    const char* name;
};

// By room code, 0 to 10.
constexpr CodeText Codes[CodeCount] = {
    {'.', "EMPTY"},
    {'X', "FALSE BRICK"},
    {'H', "LADDER"},
    {'#', "BRICK"},
    {'@', "STONE"},
    {'h', "HIDDEN LADDER"},
    {'a', "APPLE"},
    {'P', "HEROINE START"},
    {'E', "ENEMY"},
    {'A', "APPLE IN BRICK"},
    {'$', "MONEY BAG IN BRICK"},
};

constexpr char32_t Invalid = 0xFFFD; // stands for a byte that is not UTF-8

// The characters of a UTF-8 text; a byte that starts no valid sequence is
// one character of its own.
std::u32string decode(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte sets the length: below 0x80 it is one, 110xxxxx two, 1110xxxx three and
        // 11110xxx four. A continuation byte or anything higher gets 0 and is invalid.
        int length = byte < 0x80       ? 1
                     : byte >> 5 == 6  ? 2
                     : byte >> 4 == 14 ? 3
                     : byte >> 3 == 30 ? 4
                                       : 0;
        char32_t c = length == 1   ? byte
                     : length == 2 ? byte & 0x1F
                     : length == 3 ? byte & 0x0F
                                   : byte & 0x07;
        // A sequence cut off by the end of the text, or with a following byte not of the form
        // 10xxxxxx, is invalid, and then only its first byte is used up: the bytes C3 41 give
        // Invalid and then 'A'.
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = next >> 6 == 2;
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(valid ? c : Invalid);
        i += valid ? length : 1;
    }
    return out;
}

std::string encode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Blanks a chat or a mail may put around a line: spaces, tabs, a no-break
// space, a byte-order mark, a carriage return.
bool isBlank(char32_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == 0xA0 || c == 0xFEFF;
}

std::u32string trimmed(const std::u32string& line) {
    std::size_t begin = 0, end = line.size();
    while (begin < end && isBlank(line[begin])) ++begin;
    while (end > begin && isBlank(line[end - 1])) --end;
    return line.substr(begin, end - begin);
}

// Characters that a quote would hide or garble are named in words instead.
std::string describe(char32_t c) {
    if (c == '\t') return "a tab";
    if (c == ' ') return "a blank";
    if (c == Invalid) return "a byte that is no text";
    if (c < 0x20 || c == 0x7F) return "a control character";
    return "'" + encode(c) + "'";
}

// plural(1, "line") gives "1 line" and plural(13, "line") gives "13 lines".
std::string plural(std::size_t n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

} // namespace

char roomCodeChar(int code) {
    return code >= 0 && code < CodeCount ? Codes[code].character : '?';
}

int roomCodeOfChar(char c) {
    for (int code = 0; code < CodeCount; ++code)
        if (Codes[code].character == c) return code;
    return -1;
}

const char* roomCodeName(int code) {
    return code >= 0 && code < CodeCount ? Codes[code].name : "";
}

// A code outside 0 to 10 is written as '?', which roomFromText refuses.
std::string roomToText(const std::uint8_t* room) {
    std::string text;
    text.reserve(RoomRows * (RoomColumns + 1));
    for (int r = 0; r < RoomRows; ++r) {
        for (int c = 0; c < RoomColumns; ++c) text += roomCodeChar(room[r * RoomColumns + c]);
        text += '\n';
    }
    return text;
}

bool roomFromText(std::string_view text, Room& room, std::string& why) {
    std::vector<std::u32string> lines;
    const std::u32string all = decode(text);
    std::size_t start = 0;
    // Because i reaches all.size(), a last line without a newline is still taken. A final newline
    // adds one empty line, which is dropped below.
    for (std::size_t i = 0; i <= all.size(); ++i) {
        if (i == all.size() || all[i] == '\n') {
            lines.push_back(trimmed(all.substr(start, i - start)));
            start = i + 1;
        }
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    // Empty lines between rows stay and count toward the twelve.
    std::size_t first = 0;
    while (first < lines.size() && lines[first].empty()) ++first;
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(first));

    if (lines.empty()) {
        why = "The text is empty.";
        return false;
    }
    if (lines.size() != RoomRows) {
        why = "The text has " + plural(lines.size(), "line") + ", not 12.";
        return false;
    }
    Room read{};
    for (int r = 0; r < RoomRows; ++r) {
        const std::u32string& line = lines[r];
        const std::string where = "Line " + std::to_string(r + 1);
        // Up to sixteen characters are checked before the length, so a bad character among them is
        // reported first. A line of 20 good characters fails on its length, while a line with a
        // tab at character 3 fails on the tab.
        for (std::size_t c = 0; c < line.size() && c < RoomColumns; ++c) {
            // Anything at or above 0x80, Invalid included, stands for no code.
            const int code = line[c] < 0x80 ? roomCodeOfChar(static_cast<char>(line[c])) : -1;
            if (code < 0) {
                why = where + ", character " + std::to_string(c + 1) + ": " + describe(line[c]) +
                      " stands for no cell.";
                return false;
            }
            read[r * RoomColumns + c] = static_cast<std::uint8_t>(code);
        }
        if (line.size() != RoomColumns) {
            why = where + " has " + plural(line.size(), "character") + ", not 16.";
            return false;
        }
    }
    // The room is written only once every line has passed.
    room = read;
    return true;
}

// The border is the first and last columns and the bottom row, and the top row is not checked. The
// first bad cell in row order is the one named.
bool hasStoneBorder(const Room& room, std::string& why) {
    for (int r = 0; r < RoomRows; ++r) {
        for (int c = 0; c < RoomColumns; ++c) {
            const bool border = c == 0 || c == RoomColumns - 1 || r == RoomRows - 1;
            const int code = room[r * RoomColumns + c];
            if (!border || code == CodeStone) continue;
            why = "Line " + std::to_string(r + 1) + ", character " + std::to_string(c + 1) + ": '" +
                  roomCodeChar(code) + "' lies in the border, which is all stone ('" +
                  roomCodeChar(CodeStone) + "').";
            return false;
        }
    }
    return true;
}
