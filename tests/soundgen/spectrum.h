// Power spectra of rendered sounds, for checking where their energy lies.
#pragma once

#include <cstdint>
#include <vector>

namespace spectrum {

// The power per frequency bin, averaged over half-overlapping frames of
// FrameSize samples under a Blackman-Harris window (side lobes near -92 dB,
// so a strong partial hides nothing more than a few bins away from it).
// Bin i is i * rate / FrameSize Hz.
constexpr std::size_t FrameSize = 4096;
std::vector<double> powerSpectrum(const std::vector<std::int16_t>& samples);

double binHz(std::size_t bin, int rate);

// Decibels of the part of the power that lies above hz.
double decibelsAbove(const std::vector<double>& power, double hz, int rate);

// Decibels of the part of the power that lies more than `bins` bins away
// from every multiple of f0: what a tone of pitch f0 should not contain.
double decibelsBetweenHarmonics(const std::vector<double>& power, double f0, int rate,
                                std::size_t bins);

} // namespace spectrum
