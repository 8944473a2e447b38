/*
 * Computes power spectra of 16-bit sounds and measures what share of that power lies in a
 * frequency region, in decibels. powerSpectrum windows half-overlapping frames, transforms each
 * with the local radix-2 FFT and sums the power per bin. binHz maps a bin to hertz, and both
 * measuring functions split the summed power by frequency before decibels turns the ratio into dB.
 */
#include "tests/soundgen/spectrum.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace spectrum {

namespace {

constexpr double Pi = std::numbers::pi;

// In-place radix-2 FFT; the size is a power of two.
void fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Bit-reversal reordering: j is kept as i with its bits reversed, by adding one at the top bit
    // and carrying downward. For n = 8, i = 1, 2, 3 give j = 4, 2, 6. Swapping only when i < j
    // exchanges each pair once.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Each pass merges transforms of length len/2 into ones of length len. The twiddle w turns by
    // -2π/len per step, which is the forward transform's sign.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> turn = std::polar(1.0, -2.0 * Pi / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1.0;
            for (std::size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> u = a[i + k];
                const std::complex<double> v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= turn;
            }
        }
    }
}

double decibels(double part, double whole) {
    // The 1e-30 keeps log10 finite when part is zero, so an empty region reads about -300 dB
    // instead of minus infinity.
    return 10.0 * std::log10(part / whole + 1e-30);
}

} // namespace

std::vector<double> powerSpectrum(const std::vector<std::int16_t>& samples) {
    std::vector<double> window(FrameSize);
    for (std::size_t i = 0; i < FrameSize; ++i) {
        // Dividing by FrameSize rather than FrameSize - 1 gives the periodic form of the window.
        const double x = 2.0 * Pi * static_cast<double>(i) / FrameSize;
        window[i] =
            0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
    }
    // A real input's spectrum is mirrored, so only bins 0 through Nyquist are kept: 2049 for
    // 4096-sample frames.
    std::vector<double> power(FrameSize / 2 + 1, 0.0);
    std::vector<std::complex<double>> frame(FrameSize);
    // A sound shorter than a frame is analysed as one frame padded with silence.
    for (std::size_t start = 0; start == 0 || start + FrameSize <= samples.size();
         start += FrameSize / 2) {
        // Frames step by half a frame, and the tail beyond the last full frame is dropped. For
        // 10000 samples, frames start at 0, 2048 and 4096, so samples from 8192 on are unused.
        for (std::size_t i = 0; i < FrameSize; ++i)
            frame[i] = start + i < samples.size() ? samples[start + i] * window[i] : 0.0;
        fft(frame);
        for (std::size_t i = 0; i < power.size(); ++i) power[i] += std::norm(frame[i]);
    }
    return power;
}

double binHz(std::size_t bin, int rate) {
    // At 44100 Hz, bin 1 is about 10.77 Hz.
    return static_cast<double>(bin) * rate / FrameSize;
}

double decibelsAbove(const std::vector<double>& power, double hz, int rate) {
    double above = 0.0;
    double whole = 0.0;
    for (std::size_t i = 0; i < power.size(); ++i) {
        whole += power[i];
        if (binHz(i, rate) > hz) above += power[i];
    }
    return decibels(above, whole);
}

double decibelsBetweenHarmonics(const std::vector<double>& power, double f0, int rate,
                                std::size_t bins) {
    // For bins = 2 at 44100 Hz, the reach is about 21.5 Hz on either side of each harmonic.
    const double reach = binHz(bins, rate);
    double between = 0.0;
    double whole = 0.0;
    for (std::size_t i = 0; i < power.size(); ++i) {
        const double hz = binHz(i, rate);
        whole += power[i];
        // The max(1, …) makes DC and bins below f0/2 compare against f0 rather than 0. With f0 =
        // 440, the 10.77 Hz bin lies 429 Hz from 440 and counts as between harmonics.
        const double nearest = std::max(1.0, std::round(hz / f0)) * f0;
        if (std::fabs(hz - nearest) > reach) between += power[i];
    }
    return decibels(between, whole);
}

} // namespace spectrum
