// The band-limited parts of the synthesiser. Nothing they make reaches above
// the set's band limit, which lies well below half the sample rate, so no
// partial folds back into the audible range as an inharmonic line.
//
// Tonal waves are sums of their own harmonics. A harmonic counts fully up to
// 7/8 of the limit and fades out with a raised cosine towards the limit,
// where it stops: a glide never switches a harmonic on or off abruptly.
// Noise holds random values; each new value enters through a band-limited
// step, the integral of a Kaiser-windowed sinc whose stop band starts at the
// limit.
#pragma once

#include "soundgen/sound_params.h"

#include <cstddef>
#include <vector>

namespace soundgen {

class Band {
  public:
    Band(double limitHz, int sampleRate);

    double limitHz() const { return limitHz_; }

    // The weight of a partial at hz: 1 below the roll-off, falling to 0 at
    // the limit and 0 above it.
    double weight(double hz) const;

    // A band-limited unit step at time 0, less the ideal step, t samples
    // from the step. Zero from stepReach() samples on, either way.
    double stepResidual(double t) const;
    int stepReach() const { return reach_; }

  private:
    double limitHz_;
    double rollOffHz_;
    int reach_;                                 // half the length of the step's kernel, in samples
    std::vector<double> step_;                  // the band-limited step from -reach_ to reach_
    static constexpr int PointsPerSample = 256; // of the step's table
};

// One tonal wave shape as the coefficients of its harmonics.
class HarmonicSeries {
  public:
    // Square (with its duty), triangle and sine; never noise.
    HarmonicSeries(Wave wave, double duty);

    // The wave at `phase` (in cycles) played at hz, each harmonic weighted by
    // the band. A square of duty D is centred on zero; all start at phase 0
    // like their plain forms (a square high, a triangle and a sine rising
    // from zero).
    double at(double phase, double hz, const Band& band);

  private:
    void extendTo(std::size_t count);

    Wave wave_;
    double duty_;
    std::vector<double> cosine_; // coefficient of cos(k x), index k - 1
    std::vector<double> sine_;   // coefficient of sin(k x), index k - 1
};

} // namespace soundgen
