// Room-set files: the 1920 bytes of ten rooms, row-major, no header.
//
// Every host reads and writes them through these functions, so the game,
// the editor and zommel-replay refuse the same files with the same words.
#pragma once

#include "game/rooms.h"

#include <cstddef>
#include <string>

// The file name the OPEN dialogs show, and the SAVE dialog after NEW.
inline constexpr const char* RoomFileMask = "*.zom";

// Takes the bytes of a room-set file into `set`. A short file replaces only
// as many leading bytes as it holds; of a longer one only the first 1920
// bytes count. An empty file, or one that holds a code the editor cannot
// make, is refused: `set` is left as it was and `why` says why, naming the
// first bad cell by its room, row and column, each counted from 1.
bool decodeRoomSet(const unsigned char* bytes, std::size_t size, RoomSet& set, std::string& why);

// Reads a room-set file into `set` as decodeRoomSet takes its bytes; a file
// that cannot be opened or read is refused too. On refusal `error` is the
// file's name, a line break and the reason.
bool readRoomSet(const std::string& path, RoomSet& set, std::string& error);

// Writes the set atomically: an existing file is replaced only once the new
// one is complete and on disk, and keeps its permissions. On failure the old
// file is left intact, no partial file remains, and `error` says why as
// readRoomSet does.
bool writeRoomSet(const std::string& path, const RoomSet& set, std::string& error);
