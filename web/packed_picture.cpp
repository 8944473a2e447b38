/*
 * Packs a picture into the layout web/packed_picture.h describes and unpacks it again.
 * packPicture() builds a palette of colours in first-seen order, then writes each run of one
 * colour as a palette index and a length, every number through putNumber(). unpackPicture() reads
 * them back through NumberReader, checks each count against its limit before allocating or
 * writing, and replaces `out` only once the input has been read to its very end.
 */
#include "web/packed_picture.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Only the low 24 bits are packed; unpacking ORs each colour into Black, so the high byte of every
// unpacked pixel is Black's.
constexpr Pixel ColourBits = 0x00FFFFFFu;

// Seven bits a byte, low bits first, the top bit set on every byte but the last: 300 (0x12C) is
// written as 0xAC, 0x02.
void putNumber(std::vector<std::uint8_t>& out, std::uint64_t n) {
    while (n >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(n & 0x7F) | 0x80);
        n >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(n));
}

// Reads packed numbers, refusing any that runs past the end or past 32 bits.
class NumberReader {
  public:
    NumberReader(const std::uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}

    bool read(std::uint32_t& n) {
        std::uint64_t value = 0;
        // Five bytes carry up to 35 bits, enough for any 32-bit number; input still continuing
        // after a fifth byte is refused.
        for (int shift = 0; shift < 35; shift += 7) {
            if (p_ == end_) return false;
            const std::uint8_t byte = *p_++;
            value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
            if (!(byte & 0x80)) {
                // A fifth byte can set bits 32 to 34, which no packed number uses.
                if (value > UINT32_MAX) return false;
                n = static_cast<std::uint32_t>(value);
                return true;
            }
        }
        return false;
    }
    bool atEnd() const { return p_ == end_; }

  private:
    const std::uint8_t* p_;
    const std::uint8_t* end_;
};

} // namespace

std::vector<std::uint8_t> packPicture(const Surface& picture) {
    const Pixel* pixels = picture.data();
    const std::size_t count = static_cast<std::size_t>(picture.width()) * picture.height();

    // Colours in the order they first appear.
    std::vector<Pixel> palette;
    std::unordered_map<Pixel, std::uint32_t> indexOf;
    for (std::size_t i = 0; i < count; ++i) {
        const Pixel colour = pixels[i] & ColourBits;
        // try_emplace inserts only a colour not seen before, so `.second` says whether to append
        // it; its index is the palette's size at that moment.
        if (indexOf.try_emplace(colour, static_cast<std::uint32_t>(palette.size())).second)
            palette.push_back(colour);
    }

    std::vector<std::uint8_t> out;
    putNumber(out, static_cast<std::uint64_t>(picture.width()));
    putNumber(out, static_cast<std::uint64_t>(picture.height()));
    putNumber(out, palette.size());
    for (const Pixel colour : palette) putNumber(out, colour);
    // Runs ignore row ends: a 512-pixel-wide black picture of two rows packs as index 0, run 1024.
    for (std::size_t i = 0; i < count;) {
        const Pixel colour = pixels[i] & ColourBits;
        std::size_t run = 1;
        while (i + run < count && (pixels[i + run] & ColourBits) == colour) ++run;
        putNumber(out, indexOf.at(colour));
        putNumber(out, run);
        i += run;
    }
    return out;
}

bool unpackPicture(const std::uint8_t* data, std::size_t size, Surface& out) {
    if (!data) return false;
    NumberReader in(data, size);
    std::uint32_t width = 0, height = 0, colours = 0;
    if (!in.read(width) || !in.read(height) || !in.read(colours)) return false;
    // Each colour takes at least one byte, so more colours than input bytes is refused before the
    // palette is allocated.
    if (width == 0 || height == 0 || width > PackedPictureMaxSide ||
        height > PackedPictureMaxSide || colours == 0 || colours > size)
        return false;
    std::vector<Pixel> palette(colours);
    for (Pixel& colour : palette) {
        std::uint32_t rgb = 0;
        if (!in.read(rgb) || rgb > ColourBits) return false;
        colour = Black | rgb;
    }

    Surface picture(static_cast<int>(width), static_cast<int>(height));
    Pixel* p = picture.data();
    std::size_t left = static_cast<std::size_t>(width) * height;
    while (left > 0) {
        std::uint32_t index = 0, run = 0;
        // A run of 0 would never finish the picture, and one longer than `left` would write past
        // it.
        if (!in.read(index) || !in.read(run) || index >= colours || run == 0 || run > left)
            return false;
        p = std::fill_n(p, run, palette[index]);
        left -= run;
    }
    // Bytes left after the last pixel make the input invalid.
    if (!in.atEnd()) return false;
    out = std::move(picture);
    return true;
}
