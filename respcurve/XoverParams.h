#pragma once

#include <cstdint>

namespace respcurve {

// Parameters of a crossover node.
struct XoverParams {
    int32_t type = 0;        // alignment, see CrossoverPlan.h
    int32_t slope = 0;       // order - 1, that is 6 * (slope + 1) dB/oct
    float freq_hz = 0.0f;
    int32_t pass_kind = 0;   // PassKind
};

enum PassKind : int32_t {
    kLowPassKind = 0,
    kHighPassKind = 1,
};

} // namespace respcurve
