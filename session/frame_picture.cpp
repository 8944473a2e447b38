/*
 * Turns the game's current frame into a PNG file and reads picture files back. writeFramePicture
 * samples every pixel through framePixel into an RGB buffer, encodes the buffer in memory with
 * stb_image_write, then writes the bytes to disk. readPicture loads a whole file under a size cap
 * and hands it to decodePicture. pictureFrameHash folds a surface's rows into one value.
 */
#include "session/frame_picture.h"

#include "game/pictures.h"
#include "session/trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

// A picture file larger than this is not a frame of ours.
constexpr long MaxPictureBytes = 64L << 20;

// The encoder calls this with each chunk of output it produces. The context is the vector given to
// stbi_write_png_to_func, so the whole PNG builds up in memory.
void appendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    const auto* p = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), p, p + size);
}

} // namespace

bool writeFramePicture(const Game& game, const std::string& path, std::string& error) {
    constexpr int Channels = 3;
    std::vector<unsigned char> rgb(static_cast<std::size_t>(FrameWidth) * FrameHeight * Channels);
    unsigned char* p = rgb.data();
    for (int y = 0; y < FrameHeight; ++y) {
        for (int x = 0; x < FrameWidth; ++x, p += Channels) {
            const Pixel pixel = framePixel(game, x, y);
            // Bits 16 to 23 become red, 8 to 15 green and 0 to 7 blue; the top byte is dropped.
            // For example, 0xFFFFD040 gives FF, D0, 40.
            p[0] = static_cast<unsigned char>(pixel >> 16);
            p[1] = static_cast<unsigned char>(pixel >> 8);
            p[2] = static_cast<unsigned char>(pixel);
        }
    }
    std::vector<unsigned char> png;
    // The frame is encoded before the file is opened, so a failed encode leaves no file behind.
    if (!stbi_write_png_to_func(appendBytes, &png, FrameWidth, FrameHeight, Channels, rgb.data(),
                                FrameWidth * Channels)) {
        error = "cannot encode the frame " + path;
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write the frame " + path + ": " + std::strerror(errno);
        return false;
    }
    bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // fclose is evaluated first, so the file is closed even after a short write. A failure at
    // close also counts as a failed write.
    written = std::fclose(file) == 0 && written;
    if (!written) error = "cannot write the frame " + path;
    return written;
}

bool readPicture(const std::string& path, Surface& out, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::vector<unsigned char> bytes;
    bool read = file != nullptr;
    if (read) {
        unsigned char buffer[1 << 16];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
            bytes.insert(bytes.end(), buffer, buffer + n);
            // Reading stops once the bytes pass the cap, so a larger file is never loaded whole.
            // The check after the loop then refuses it.
            if (static_cast<long>(bytes.size()) > MaxPictureBytes) break;
        }
        read = !std::ferror(file) && static_cast<long>(bytes.size()) <= MaxPictureBytes;
        std::fclose(file);
    }
    if (!read || !decodePicture(bytes.data(), bytes.size(), out)) {
        error = "cannot read the picture " + path;
        return false;
    }
    return true;
}

std::uint64_t pictureFrameHash(const Surface& picture) {
    std::uint64_t hash = FrameHashStart;
    // Rows go in from top to bottom, each one chained from the hash of the rows before it.
    for (int y = 0; y < picture.height(); ++y)
        hash = hashPixels(hash, picture.row(y), picture.width());
    return hash;
}
