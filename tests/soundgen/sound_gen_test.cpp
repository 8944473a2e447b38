// The sound generator: pitch names, the parameter file, rendering, the band
// limit and the wave encoding.

#include "soundgen/band_limit.h"
#include "soundgen/sound_params.h"
#include "soundgen/synth.h"
#include "soundgen/wave_file.h"
#include "tests/soundgen/spectrum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

using namespace soundgen;

SoundSet parse(const std::string& text) {
    std::istringstream in(text);
    return parseSoundSet(in);
}

TEST(SoundGen, ReadsPitches) {
    const struct {
        const char* text;
        double hz;
    } cases[] = {
        {"A4", 440.0},     {"A5", 880.0},     {"A0", 27.5},       {"C4", 261.6256},
        {"C#5", 554.3653}, {"Db5", 554.3653}, {"Bb3", 233.0819},  {"B3", 246.9417},
        {"Cb4", 246.9417}, {"E6", 1318.5102}, {"G9", 12543.8540}, {"440", 440.0},
        {"12.5", 12.5},    {"+300", 300.0},
    };
    // Cb4 equals B3 and Db5 equals C#5: the octave follows the letter, so a flat C falls into the
    // octave below. A plain number, with or without a leading '+', is taken as hertz.
    for (const auto& c : cases) EXPECT_NEAR(parsePitch(c.text), c.hz, 1e-3) << c.text;
}

TEST(SoundGen, RejectsBadPitches) {
    const char* cases[] = {"",   "H4",  "A", "a4", "A10", "C##4", "Ab",
                           "4A", "A4x", "0", "-3", "inf", "nan"};
    // Each text must throw std::invalid_argument: a wrong letter, a missing or extra octave digit,
    // a lower-case letter, a double accidental, trailing text, or a number that is zero, negative
    // or not finite.
    for (const char* text : cases) EXPECT_THROW(parsePitch(text), std::invalid_argument) << text;
}

TEST(SoundGen, ReadsAParameterFile) {
    const SoundSet set = parse("# header\n"
                               "peak 20000\n"
                               "bandlimit 12000\n"
                               "fadein 3\n"
                               "fadeout 4.5   # trailing comment\n"
                               "\n"
                               "sound zap seed=42\n"
                               "  square A4 A5 100 duty=0.25 vol=0.5 atk=2 rel=3 decay=40\n"
                               "  rest 20\n"
                               "voice at=50\n"
                               "  noise 8000 30 lp=2000\n"
                               "  sine F#4 60 vib=20,6 vibdelay=10 arp=0,4,7 step=15\n"
                               "end\n");
    // The global statements come before the sound, and a comment after '#' is dropped even at the
    // end of a line.
    EXPECT_EQ(set.peak, 20000);
    EXPECT_DOUBLE_EQ(set.bandLimitHz, 12000.0);
    EXPECT_DOUBLE_EQ(set.fadeInMs, 3.0);
    EXPECT_DOUBLE_EQ(set.fadeOutMs, 4.5);
    ASSERT_EQ(set.sounds.size(), 1u);
    const Sound& s = set.sounds[0];
    EXPECT_EQ(s.name, "zap");
    EXPECT_EQ(s.seed, 42u);
    ASSERT_EQ(s.voices.size(), 2u);
    // Notes before any voice line form a first voice starting at 0 ms. "voice at=50" starts a
    // second voice that begins 50 ms into the sound.
    EXPECT_DOUBLE_EQ(s.voices[0].startMs, 0.0);
    EXPECT_DOUBLE_EQ(s.voices[1].startMs, 50.0);
    ASSERT_EQ(s.voices[0].notes.size(), 2u);
    ASSERT_EQ(s.voices[1].notes.size(), 2u);

    const Note& sq = s.voices[0].notes[0];
    EXPECT_EQ(sq.wave, Wave::Square);
    EXPECT_FALSE(sq.rest);
    EXPECT_DOUBLE_EQ(sq.fromHz, 440.0);
    // Two pitches make a glide from the first to the second. A single pitch, as on the noise line,
    // sets both ends to the same frequency.
    EXPECT_NEAR(sq.toHz, 880.0, 1e-9);
    EXPECT_DOUBLE_EQ(sq.ms, 100.0);
    EXPECT_DOUBLE_EQ(sq.duty, 0.25);
    EXPECT_DOUBLE_EQ(sq.volume, 0.5);
    EXPECT_DOUBLE_EQ(sq.attackMs, 2.0);
    EXPECT_DOUBLE_EQ(sq.releaseMs, 3.0);
    EXPECT_DOUBLE_EQ(sq.decayMs, 40.0);

    EXPECT_TRUE(s.voices[0].notes[1].rest);
    EXPECT_DOUBLE_EQ(s.voices[0].notes[1].ms, 20.0);

    const Note& noise = s.voices[1].notes[0];
    EXPECT_EQ(noise.wave, Wave::Noise);
    EXPECT_DOUBLE_EQ(noise.fromHz, 8000.0);
    EXPECT_DOUBLE_EQ(noise.toHz, 8000.0);
    EXPECT_DOUBLE_EQ(noise.lowPassHz, 2000.0);

    const Note& sine = s.voices[1].notes[1];
    EXPECT_EQ(sine.wave, Wave::Sine);
    // "vib=20,6" gives the depth in cents, then the rate in hertz. The arpeggio keeps its steps in
    // the order written.
    EXPECT_DOUBLE_EQ(sine.vibratoCents, 20.0);
    EXPECT_DOUBLE_EQ(sine.vibratoHz, 6.0);
    EXPECT_DOUBLE_EQ(sine.vibratoDelayMs, 10.0);
    EXPECT_EQ(sine.arpeggio, (std::vector<double>{0, 4, 7}));
    EXPECT_DOUBLE_EQ(sine.arpeggioStepMs, 15.0);
}

TEST(SoundGen, ReportsFaultsWithTheirLine) {
    const struct {
        const char* text;
        int line;
    } cases[] = {
        {"square A4 100\n", 1}, // note outside a sound
        {"volume 3\n", 1},      // unknown statement
        {"peak 40000\n", 1},    // beyond 16 bits
        {"peak 0.5\n", 1},      // not whole
        {"fadein -1\n", 1},
        {"sound Big\nsquare A4 10\nend\n", 1},        // name unfit for a file
        {"sound a\nsquare A4 10\nend\nsound a\n", 4}, // named twice
        {"sound a seed=-1\n", 1},
        {"sound a\nsaw A4 10\nend\n", 2},          // unknown wave
        {"sound a\nsquare A4\nend\n", 2},          // no duration
        {"sound a\nsquare A4 A5 C6 10\nend\n", 2}, // too many pitches
        {"sound a\nsquare A4 0\nend\n", 2},
        {"sound a\nsquare A4 10 duty=1\nend\n", 2},
        {"sound a\nsquare A4 10 vol=-1\nend\n", 2},
        {"sound a\nsquare A4 10 loud=1\nend\n", 2}, // unknown option
        {"sound a\nsquare A4 10 vib=20\nend\n", 2},
        {"sound a\nsquare A4 10 step=0\nend\n", 2},
        {"sound a\nsquare A4 10 lp=30000\nend\n", 2},
        {"sound a\nsquare 16000 10\nend\n", 2}, // at the band limit: nothing left to hear
        {"bandlimit 8000\nsound a\ntriangle 300 9000 10\nend\n", 3},
        {"sound a\nnoise 50000 10\nend\n", 2}, // noise clock above the sample rate
        {"bandlimit 500\n", 1},
        {"bandlimit 20000\n", 1}, // no room for the roll-off below half the rate
        {"bandlimit 9000 10000\n", 1},
        {"sound a\nsquare A4 10\nend\nbandlimit 9000\n", 4}, // after a sound
        {"sound a\nsquare A4 vol=1 10\nend\n", 2},           // option before the duration
        {"sound a\nvoice from=3\nend\n", 2},
        {"sound a\nrest 10\nend\n", 3}, // nothing to hear
        {"sound a\nsquare A4 10\n", 2}, // no end
        {"sound a\nsquare A4 10\nend x\n", 3},
    };
    // Every text must be refused with a ParseError carrying the 1-based line of the fault. Some
    // faults only show at a later line: a sound with nothing to hear is reported at its end, and a
    // missing end at the last line.
    for (const auto& c : cases) {
        try {
            parse(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ParseError& e) {
            EXPECT_EQ(e.line(), c.line) << c.text << " -> " << e.what();
        }
    }
}

int peakOf(const std::vector<std::int16_t>& s) {
    int peak = 0;
    // Widening each sample to int before std::abs keeps -32768 from overflowing.
    for (int v : s) peak = std::max(peak, std::abs(v));
    return peak;
}

TEST(SoundGen, RendersToTheSetPeakWithSilentEdges) {
    const struct {
        const char* body;
        std::size_t samples;
    } cases[] = {
        {"square A4 100", 4410},
        {"triangle C3 C5 100 decay=30", 4410},
        {"sine 1000 50\nrest 50\nsine 500 50", 6615},
        {"noise 5000 100 lp=3000", 4410},
        {"square A4 50\nvoice at=80\nsquare E5 40 duty=0.125", 5292},
        {"square A4 100 arp=0,4,7 step=10 vib=50,8", 4410},
    };
    for (const auto& c : cases) {
        SoundSet set =
            parse("peak 20000\nfadein 5\nfadeout 5\nsound a\n" + std::string(c.body) + "\nend\n");
        const auto s = render(set.sounds[0], set);
        // At 44.1 samples per millisecond, a 100 ms note gives 4410 samples and three 50 ms notes
        // give 6615. A second voice at 80 ms lasting 40 ms ends the sound at 120 ms, which gives
        // 5292.
        ASSERT_EQ(s.size(), c.samples) << c.body;
        // The loudest sample is scaled to exactly the set's peak, and the fades bring the first
        // and last samples to 0.
        EXPECT_EQ(peakOf(s), 20000) << c.body;
        EXPECT_EQ(s.front(), 0) << c.body;
        EXPECT_EQ(s.back(), 0) << c.body;
    }
}

TEST(SoundGen, NoiseFollowsTheSeed) {
    auto noise = [](unsigned seed) {
        SoundSet set = parse("sound a seed=" + std::to_string(seed) + "\nnoise 8000 50\nend\n");
        return render(set.sounds[0], set);
    };
    // The same seed must render the same samples and another seed different ones. Seed 0 must
    // still give audible noise.
    EXPECT_EQ(noise(7), noise(7));
    EXPECT_NE(noise(7), noise(8));
    EXPECT_EQ(noise(0), noise(0));
    EXPECT_GT(peakOf(noise(0)), 0);
}

TEST(SoundGen, RefusesASilentSound) {
    SoundSet set = parse("sound a\nsquare A4 50 vol=0\nend\n");
    // A sound whose every note has zero volume renders only silence, which cannot be scaled up to
    // the peak, so render throws.
    EXPECT_THROW(render(set.sounds[0], set), std::runtime_error);
}

// A steady note of `body` between silent edges, without its first and last
// 20 ms, as the synthesiser renders it.
std::vector<std::int16_t> steady(const std::string& limit, const std::string& body) {
    SoundSet set = parse(limit + "fadein 5\nfadeout 5\nsound a\n" + body + "\nend\n");
    auto s = render(set.sounds[0], set);
    const auto edge = static_cast<std::ptrdiff_t>(samplesFor(20.0));
    // Cutting 20 ms from each end drops the fades and any attack or release, leaving only the
    // steady middle for the spectrum.
    return {s.begin() + edge, s.end() - edge};
}

// Decibels of the power within three bins of hz, against that near f0.
double relativeLevel(const std::vector<double>& power, double hz, double f0) {
    // Sums the power of every bin whose centre lies within three bin widths of the given
    // frequency, so energy spread over neighbouring bins is counted.
    auto near = [&power](double at) {
        double sum = 0.0;
        for (std::size_t i = 0; i < power.size(); ++i)
            if (std::fabs(spectrum::binHz(i, SampleRate) - at) <= spectrum::binHz(3, SampleRate))
                sum += power[i];
        return sum;
    };
    return 10.0 * std::log10(near(hz) / near(f0));
}

// Naive square and triangle waves fold their harmonics above half the rate
// back as lines between the harmonics (about -30 dB at these pitches); the
// synthesiser's only lie on the harmonics, fully up to the roll-off, and
// end at the band limit. What is left is the rounding to 16 bits.
TEST(SoundGen, TonesHoldOnlyTheirHarmonicsUpToTheBandLimit) {
    const struct {
        const char* limit; // the set's bandlimit line
        double limitHz;
        const char* body;
        double f0;
        int harmonic;   // a harmonic below the roll-off
        double levelDb; // its level against the fundamental
    } cases[] = {
        {"", 16000, "square 1234.5 300 atk=0 rel=0", 1234.5, 11, -20.83},
        {"", 16000, "square G6 300 duty=0.25 atk=0 rel=0", 1567.98, 7, -16.90},
        {"", 16000, "square 440 300 duty=0.125 atk=0 rel=0", 440, 9, -19.08},
        {"", 16000, "triangle 3100 300 atk=0 rel=0", 3100, 3, -19.08},
        {"", 16000, "sine 5000 300 atk=0 rel=0", 5000, 1, 0.0},
        {"bandlimit 5000\n", 5000, "square 700 300 atk=0 rel=0", 700, 5, -13.98},
    };
    for (const auto& c : cases) {
        const auto power = spectrum::powerSpectrum(steady(c.limit, c.body));
        EXPECT_LT(spectrum::decibelsAbove(power, c.limitHz, SampleRate), -70.0) << c.body;
        EXPECT_LT(spectrum::decibelsBetweenHarmonics(power, c.f0, SampleRate, 6), -70.0) << c.body;
        // For the plain square, harmonic 11 has 1/11 of the fundamental's amplitude:
        // 20·log10(1/11) ≈ -20.83 dB. At 13579.5 Hz it still lies below the 16000 Hz limit.
        EXPECT_NEAR(relativeLevel(power, c.harmonic * c.f0, c.f0), c.levelDb, 0.2) << c.body;
    }
}

TEST(SoundGen, NoiseStaysBelowTheBandLimit) {
    const struct {
        const char* body;
        double aboveHalfLimitDb; // noise that changes fast reaches the limit
    } cases[] = {
        {"noise 44100 300 atk=0 rel=0", -6.0},
        {"noise 12000 300 atk=0 rel=0", -16.0},
        {"noise 3000 9000 300 atk=0 rel=0", -18.0},
    };
    for (const auto& c : cases) {
        const auto power = spectrum::powerSpectrum(steady("", c.body));
        EXPECT_LT(spectrum::decibelsAbove(power, 16000, SampleRate), -70.0) << c.body;
        // The limit is a ceiling, not the only filter: fast noise must keep real energy above 8000
        // Hz, and slower clocks are allowed less there.
        EXPECT_GT(spectrum::decibelsAbove(power, 8000, SampleRate), c.aboveHalfLimitDb) << c.body;
    }
}

// Far from its edges a band-limited wave is its plain form: the effects keep
// their shapes and their loudness.
TEST(SoundGen, BandLimitedWavesKeepTheirShape) {
    // At 50 Hz nearly every harmonic below the limit is kept, so the sum comes within 0.02 of the
    // ideal shape.
    const Band band(16000, SampleRate);
    const struct {
        Wave wave;
        double duty;
        double phase;
        double value;
    } cases[] = {
        {Wave::Square, 0.5, 0.25, 1.0},    {Wave::Square, 0.5, 0.75, -1.0},
        {Wave::Square, 0.25, 0.125, 1.5},  {Wave::Square, 0.25, 0.6, -0.5},
        {Wave::Square, 0.125, 0.06, 1.75}, {Wave::Square, 0.125, 0.5, -0.25},
        {Wave::Triangle, 0.5, 0.0, 0.0},   {Wave::Triangle, 0.5, 0.125, 0.5},
        {Wave::Triangle, 0.5, 0.25, 1.0},  {Wave::Triangle, 0.5, 0.75, -1.0},
        {Wave::Sine, 0.5, 0.25, 1.0},      {Wave::Sine, 0.5, 0.5, 0.0},
    };
    for (const auto& c : cases) {
        HarmonicSeries series(c.wave, c.duty);
        EXPECT_NEAR(series.at(c.phase, 50.0, band), c.value, 0.02)
            << static_cast<int>(c.wave) << " duty " << c.duty << " at " << c.phase;
    }
}

TEST(SoundGen, EncodesACanonicalWave) {
    // All fields are little-endian, so 0x1234 is stored as 0x34, 0x12. The four rows come to 48
    // bytes: a 44-byte header and 4 bytes of data.
    const std::vector<std::uint8_t> expected = {
        'R',  'I',  'F', 'F', 40,   0,    0, 0, 'W',  'A',  'V',  'E',  // RIFF, 36 + 4 bytes
        'f',  'm',  't', ' ', 16,   0,    0, 0, 1,    0,    1,    0,    // PCM, mono
        0x44, 0xac, 0,   0,   0x88, 0x58, 1, 0, 2,    0,    16,   0,    // 44100 Hz, 88200 B/s
        'd',  'a',  't', 'a', 4,    0,    0, 0, 0x34, 0x12, 0xff, 0xff, // 0x1234, -1
    };
    EXPECT_EQ(encodeWave({0x1234, -1}, 44100), expected);
    // With no samples only the header is written, so WaveHeaderSize must be those 44 bytes.
    EXPECT_EQ(encodeWave({}, 44100).size(), WaveHeaderSize);
}

} // namespace
