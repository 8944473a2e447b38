// The pictures the game is drawn from, compiled into the engine: the sprite
// sheet and the editor's palette strip. No host needs a picture library to
// start a game.
#pragma once

#include "game/surface.h"

#include <cstddef>

// Decodes a PNG picture held in memory into a new surface of its size.
// Returns false, leaving `out` alone, for anything that is not a readable picture.
bool decodePicture(const unsigned char* data, std::size_t size, Surface& out);

// The 512 x 384 sprite sheet and the 512 x 32 palette strip, decoded the first
// time they are asked for and kept for the run. Null only when the program
// was built with broken pictures.
const Surface* builtInSpriteSheet();
const Surface* builtInPaletteStrip();
