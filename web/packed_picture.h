// Pictures packed for the browser edition, which carries its sprite sheet
// inside its WebAssembly: a palette and runs of one colour. The build packs
// the sheet the desktop reads (assets/sheet.png, decoded by game/pictures.h)
// and the page unpacks it in well under a millisecond. The page so needs no
// picture decoder of its own and leaves none of the decoding to the browser,
// whose colour management or anti-fingerprinting noise could change a pixel.
//
// The layout, every number an unsigned LEB128 (seven bits a byte, low bits
// first): width, height, the number of colours N, N colours as 0xRRGGBB,
// then (colour index, run length) pairs that cover the picture row by row,
// each run at least one pixel long, nothing after the last.
#pragma once

#include "game/surface.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The largest width or height unpackPicture() takes.
constexpr int PackedPictureMaxSide = 4096;

std::vector<std::uint8_t> packPicture(const Surface& picture);

// Unpacks into `out` a picture packed by packPicture(). Returns false,
// leaving `out` alone, for anything else: short, too long, a colour or a run
// out of range, a side of 0 or above PackedPictureMaxSide.
bool unpackPicture(const std::uint8_t* data, std::size_t size, Surface& out);
