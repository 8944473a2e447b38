// zommel-gen-sounds: renders the sound effects described in a parameter file
// (see sound_params.h) into one wave file per effect.
//
//   zommel-gen-sounds <params-file> <output-dir>

#include "soundgen/sound_params.h"
#include "soundgen/synth.h"
#include "soundgen/wave_file.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

// Exits 2 on wrong usage, 1 when reading, parsing, rendering or writing fails, and 0 once every
// effect is written.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <params-file> <output-dir>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path paramsPath = argv[1];
    const std::filesystem::path outDir = argv[2];
    try {
        std::ifstream in(paramsPath);
        // An unreadable file is turned into an error here, so the parser never sees an empty
        // stream.
        if (!in) throw std::runtime_error("cannot read " + paramsPath.string());
        const soundgen::SoundSet set = soundgen::parseSoundSet(in);
        // Existing directories are accepted; a failure throws, which the std::exception handler
        // reports.
        std::filesystem::create_directories(outDir);
        for (const soundgen::Sound& sound : set.sounds) {
            const auto samples = soundgen::render(sound, set);
            const auto path = outDir / (sound.name + ".wav");
            soundgen::writeFile(path.string(), soundgen::encodeWave(samples, soundgen::SampleRate));
            // The duration is samples times 1000 over SampleRate; the peak is the set's own, so
            // every line shows the same figure, for example 16384 gives 20 log10(0.5), about -6.02
            // dBFS.
            std::printf("%-10s %5.0f ms  peak %.2f dBFS\n", (sound.name + ".wav").c_str(),
                        samples.size() * 1000.0 / soundgen::SampleRate,
                        20.0 * std::log10(set.peak / 32768.0));
        }
    } catch (const soundgen::ParseError& e) {
        // Parse errors are named by the parameters file; all other errors are named by the
        // program.
        std::fprintf(stderr, "%s: %s\n", paramsPath.string().c_str(), e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
