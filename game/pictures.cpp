/*
 * Decodes the PNG bytes built into the program into surfaces through stb_image, packing each pixel
 * as 0xRRGGBB. Each getter decodes once into a function-local static and returns a pointer valid
 * for the run, or null, also kept, when decoding fails or the size differs from the layout.
 */
#include "game/pictures.h"

#include "game/sprite_sheet.h"

#include <memory>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

// The PNG files of assets/, as the build embeds them.
extern const unsigned char SpriteSheetPng[];
extern const std::size_t SpriteSheetPng_size;
extern const unsigned char PaletteStripPng[];
extern const std::size_t PaletteStripPng_size;

bool decodePicture(const unsigned char* data, std::size_t size, Surface& out) {
    // stb takes the length as int, so larger buffers are refused.
    if (!data || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) return false;
    int w = 0, h = 0, channels = 0;
    constexpr int Rgb = 3;
    // Requesting 3 channels makes stb convert any PNG to RGB, so the loop steps 3 bytes a pixel
    // whatever channels reports.
    stbi_uc* rgb = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, Rgb);
    if (!rgb) return false;
    Surface picture(w, h);
    const stbi_uc* p = rgb;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, p += Rgb)
            picture.set(x, y,
                        static_cast<Pixel>(p[0]) << 16 | static_cast<Pixel>(p[1]) << 8 | p[2]);
    stbi_image_free(rgb);
    out = std::move(picture);
    return true;
}

namespace {

std::unique_ptr<Surface> decodeBuiltIn(const unsigned char* data, std::size_t size, int width,
                                       int height) {
    auto picture = std::make_unique<Surface>(0, 0);
    // A wrong size counts as broken, so callers can cut at the sprite_sheet.h offsets unchecked.
    if (!decodePicture(data, size, *picture) || picture->width() != width ||
        picture->height() != height)
        return nullptr;
    return picture;
}

} // namespace

const Surface* builtInSpriteSheet() {
    static const std::unique_ptr<Surface> sheet =
        decodeBuiltIn(SpriteSheetPng, SpriteSheetPng_size, sheet::Width, sheet::Height);
    return sheet.get();
}

const Surface* builtInPaletteStrip() {
    static const std::unique_ptr<Surface> strip =
        decodeBuiltIn(PaletteStripPng, PaletteStripPng_size, strip::Width, strip::Height);
    return strip.get();
}
