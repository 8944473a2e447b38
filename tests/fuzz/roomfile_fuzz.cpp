// Fuzz target: the room-set file loader with any file contents and sizes.
// A file is either refused, leaving the rooms as they were, or its leading
// bytes (at most 1920, every one a room code) replace the rooms' leading bytes.
#include "session/room_set_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path =
        "/tmp/zommel-roomfile-fuzz-" + std::to_string(::getpid()) + ".zom";
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) return 0;
        const bool written = std::fwrite(data, 1, size, file) == size;
        if (std::fclose(file) != 0 || !written) return 0;
    }
    const RoomSet before = emptyRoomSet();
    RoomSet set = before;
    std::string error;
    const bool accepted = readRoomSet(path, set, error);
    const std::size_t read = size < RoomSetBytes ? size : RoomSetBytes;
    if (!accepted) {
        if (set != before || error.empty()) __builtin_trap();
        return 0;
    }
    if (size == 0 || std::memcmp(set.data(), data, read) != 0) __builtin_trap();
    if (std::memcmp(set.data() + read, before.data() + read, RoomSetBytes - read) != 0)
        __builtin_trap();
    for (std::uint8_t code : set)
        if (code >= CodeCount) __builtin_trap();
    return 0;
}
