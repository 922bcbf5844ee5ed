#pragma once

#include <cstdint>

namespace respcurve {

// One second-order section, H(z) = (b0 + b1 z^-1 + b2 z^-2) / (a0 + a1 z^-1 + a2 z^-2).
// Designed sections are normalised to a0 = 1.
struct BiquadSection {
    int32_t enable = 0;   // whether a crossover sum includes the section
    double a0 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;
    double b0 = 0.0;
    double b1 = 0.0;
    double b2 = 0.0;

    // Unity gain, left out of crossover sums.
    static constexpr BiquadSection pass_through()
    {
        return BiquadSection{0, 1.0, 0.0, 0.0, 1.0, 0.0, 0.0};
    }
};

} // namespace respcurve
