// Fuzz target: the room text reader with whatever a clipboard may hold. The
// text is either refused, leaving the room as it was and saying why, or read
// into room codes that are written back as text and read again unchanged.
#include "session/room_text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Room room;
    room.fill(0xEE); // no room code: a refusal must leave every byte as it is
    const Room before = room;
    std::string why;
    if (!roomFromText(text, room, why)) {
        if (room != before || why.empty()) __builtin_trap();
        return 0;
    }
    for (std::uint8_t code : room)
        if (code >= CodeCount) __builtin_trap();
    Room again{};
    if (!roomFromText(roomToText(room.data()), again, why) || again != room) __builtin_trap();
    return 0;
}
