/*
 * Builds a canonical WAVE image in memory and writes it to disk. encodeWave lays out the RIFF
 * header, the format chunk and the data chunk through put16, put32 and putTag, which append
 * little-endian fields to one byte vector. writeFile then stores those bytes in a single write.
 */
#include "soundgen/wave_file.h"

#include <fstream>
#include <stdexcept>

namespace soundgen {

namespace {

// Low byte first, because RIFF fields are little-endian.
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Low half before high half, so 32-bit fields are little-endian as well.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

// Copies exactly four bytes, so `tag` needs at least four characters.
void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

} // namespace

std::vector<std::uint8_t> encodeWave(const std::vector<std::int16_t>& samples, int sampleRate) {
    const std::uint16_t channels = 1;
    const std::uint16_t bits = 16;
    const std::uint16_t blockAlign = channels * bits / 8;
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * blockAlign);

    std::vector<std::uint8_t> out;
    out.reserve(WaveHeaderSize + dataSize);
    putTag(out, "RIFF");
    // The RIFF size counts everything after its own eight bytes: 36 more header bytes plus the
    // data. For example, 1000 samples give 2000 data bytes and a size of 2036.
    put32(out, 36 + dataSize);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16); // size of the format chunk
    put16(out, 1);  // PCM
    put16(out, channels);
    put32(out, static_cast<std::uint32_t>(sampleRate));
    // The byte rate, for example 44100 × 2 = 88200 at 44.1 kHz.
    put32(out, static_cast<std::uint32_t>(sampleRate) * blockAlign);
    put16(out, blockAlign);
    put16(out, bits);
    putTag(out, "data");
    put32(out, dataSize);
    // The unsigned cast keeps the two's-complement bits, so -1 is written as ff ff.
    for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
    return out;
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer first, so a failed final write also shows in the stream state
    // checked next.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
}

} // namespace soundgen
