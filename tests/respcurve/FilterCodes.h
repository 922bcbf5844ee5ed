/*
 * Integer codes that tests pass through the engine's C interface for biquad types, crossover pass
 * kinds, alignments and slope steps, and the rule turning a slope step into a filter order.
 */
#pragma once

// The codes callers pass through the C interface.
namespace FilterCodes {

enum Type {
    FirstOrderAllPass = 0,
    FirstOrderLowPass = 1,
    FirstOrderHighPass = 2,
    FirstOrderLowShelf = 3,
    FirstOrderHighShelf = 4,
    LowPass = 5,
    HighPass = 6,
    LowShelf = 7,
    HighShelf = 8,
    Peaking = 9,
    Notch = 10,
    AllPass = 11,
    BandPassSkirt = 12,
    BandPassZeroDb = 13,
};

enum PassKind { LowPassKind = 0, HighPassKind = 1 };

enum Alignment { Butterworth = 0, Bessel = 1, LinkwitzRiley = 2, PassThrough = 7 };

constexpr int kSlopeCount = 8;          // 6 to 48 dB/oct
constexpr int kPlannedAlignments = 7;   // 0-6

// Each slope step adds one order and 6 dB/oct: slope 3 is 24 dB/oct, order 4.
inline int order_of_slope(int slope) { return slope + 1; }

} // namespace FilterCodes
