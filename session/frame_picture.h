// Frames as picture files: what zommel-replay's --png and --frames write and
// --hash-png reads. PNG, 8-bit RGB, through a small PNG library that builds
// everywhere the engine does.
#pragma once

#include "game/engine.h"

#include <cstdint>
#include <string>

// Writes the frame on screen (the playfield over the status bar, 512 x 416)
// as a PNG file. Returns false with one message naming the file.
bool writeFramePicture(const Game& game, const std::string& path, std::string& error);

// Reads a picture file of any size into `out`. Returns false with one message
// naming the file when it cannot be read or is not a picture.
bool readPicture(const std::string& path, Surface& out, std::string& error);

// The hash frameHash gives for a frame saved as a picture, which must be
// 512 x 416.
std::uint64_t pictureFrameHash(const Surface& picture);
