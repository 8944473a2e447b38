// Writes the sprite sheet built into the engine, packed for the browser
// edition (web/packed_picture.h), to the file its argument names. The web
// build runs it with node and compiles what it writes into the page's game;
// it writes nothing unless the packed sheet unpacks to the very same pixels.
#include "game/pictures.h"
#include "web/packed_picture.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zommel-pack-sheet OUTPUT\n");
        return 2;
    }
    const Surface* sheet = builtInSpriteSheet();
    if (!sheet) {
        std::fprintf(stderr, "zommel-pack-sheet: the sprite sheet built into the engine cannot "
                             "be read\n");
        return 1;
    }
    const std::vector<std::uint8_t> packed = packPicture(*sheet);
    Surface unpacked(0, 0);
    const std::size_t pixels = static_cast<std::size_t>(sheet->width()) * sheet->height();
    if (!unpackPicture(packed.data(), packed.size(), unpacked) ||
        unpacked.width() != sheet->width() || unpacked.height() != sheet->height() ||
        !std::equal(sheet->data(), sheet->data() + pixels, unpacked.data())) {
        std::fprintf(stderr, "zommel-pack-sheet: the packed sheet does not unpack to the sheet\n");
        return 1;
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = std::fwrite(packed.data(), 1, packed.size(), out) == packed.size();
    if (std::fclose(out) != 0 || !written) {
        std::perror(argv[1]);
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
