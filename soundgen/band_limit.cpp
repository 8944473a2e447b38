#include "soundgen/band_limit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double RollOffStart = 7.0 / 8.0; // of the limit
constexpr double StopBandDecibels = 100.0;

// The modified Bessel function of the first kind, order 0 (its series).
double besselI0(double x) {
    double sum = 1.0;
    double term = 1.0;
    for (int k = 1; k < 100 && term > sum * 1e-17; ++k) {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
    }
    return sum;
}

} // namespace

Band::Band(double limitHz, int sampleRate) : limitHz_(limitHz), rollOffHz_(limitHz * RollOffStart) {
    // Kaiser's design rule: the kernel that falls from pass band to stop
    // band between the roll-off and the limit, StopBandDecibels down.
    const double transition = 2.0 * Pi * (limitHz_ - rollOffHz_) / sampleRate;
    const double length = (StopBandDecibels - 8.0) / (2.285 * transition);
    reach_ = static_cast<int>(std::ceil(length / 2.0));
    const double beta = 0.1102 * (StopBandDecibels - 8.7);
    // Twice the middle of the transition, in cycles per sample.
    const double cutoff = (limitHz_ + rollOffHz_) / sampleRate;

    auto kernel = [&](double t) {
        const double x = t / reach_;
        if (std::fabs(x) >= 1.0) return 0.0;
        const double window = besselI0(beta * std::sqrt(1.0 - x * x)) / besselI0(beta);
        const double sinc = t == 0.0 ? 1.0 : std::sin(Pi * cutoff * t) / (Pi * cutoff * t);
        return cutoff * sinc * window;
    };

    // Integrate the kernel (trapezoids), then scale it to end at exactly 1.
    const int points = 2 * reach_ * PointsPerSample + 1;
    step_.assign(points, 0.0);
    double previous = kernel(-reach_);
    for (int i = 1; i < points; ++i) {
        const double value = kernel(-reach_ + static_cast<double>(i) / PointsPerSample);
        step_[i] = step_[i - 1] + 0.5 * (previous + value) / PointsPerSample;
        previous = value;
    }
    const double total = step_.back();
    for (double& s : step_) s /= total;
}

double Band::weight(double hz) const {
    if (hz <= rollOffHz_) return 1.0;
    if (hz >= limitHz_) return 0.0;
    return 0.5 + 0.5 * std::cos(Pi * (hz - rollOffHz_) / (limitHz_ - rollOffHz_));
}

double Band::stepResidual(double t) const {
    const double ideal = t >= 0.0 ? 1.0 : 0.0;
    if (t <= -reach_ || t >= reach_) return 0.0;
    const double at = (t + reach_) * PointsPerSample;
    const auto i = std::min(static_cast<std::size_t>(at), step_.size() - 2);
    const double frac = at - static_cast<double>(i);
    return step_[i] + frac * (step_[i + 1] - step_[i]) - ideal;
}

HarmonicSeries::HarmonicSeries(Wave wave, double duty) : wave_(wave), duty_(duty) {}

void HarmonicSeries::extendTo(std::size_t count) {
    for (std::size_t k = cosine_.size() + 1; k <= count; ++k) {
        double c = 0.0;
        double s = 0.0;
        switch (wave_) {
        case Wave::Square: {
            // A pulse high for the first D of the cycle, less its mean:
            // the sum of 4 sin(k pi D) / (k pi) cos(k (x - pi D)).
            const double amplitude = 4.0 * std::sin(k * Pi * duty_) / (k * Pi);
            c = amplitude * std::cos(k * Pi * duty_);
            s = amplitude * std::sin(k * Pi * duty_);
            break;
        }
        case Wave::Triangle:
            // Odd harmonics only, 8 / (pi k)^2 with alternating signs.
            if (k % 2 == 1) s = (k % 4 == 1 ? 8.0 : -8.0) / (Pi * Pi * k * k);
            break;
        case Wave::Sine:
            s = k == 1 ? 1.0 : 0.0;
            break;
        case Wave::Noise:
            break;
        }
        cosine_.push_back(c);
        sine_.push_back(s);
    }
}

double HarmonicSeries::at(double phase, double hz, const Band& band) {
    if (hz <= 0.0) return 0.0;
    std::size_t count = static_cast<std::size_t>(std::ceil(band.limitHz() / hz));
    if (wave_ == Wave::Sine) count = std::min<std::size_t>(count, 1);
    extendTo(count);

    // cos(k x) and sin(k x) by turning (cos x, sin x) k times.
    const double x = 2.0 * Pi * phase;
    const double cx = std::cos(x);
    const double sx = std::sin(x);
    double ck = cx;
    double sk = sx;
    double sum = 0.0;
    for (std::size_t k = 1; k <= count; ++k) {
        const double w = band.weight(k * hz);
        if (w <= 0.0) break;
        sum += w * (cosine_[k - 1] * ck + sine_[k - 1] * sk);
        const double next = ck * cx - sk * sx;
        sk = sk * cx + ck * sx;
        ck = next;
    }
    return sum;
}

} // namespace soundgen
