#pragma once

#include <cstdint>

namespace respcurve {

// Input of one section design.
struct SectionParams {
    int32_t enable = 0;
    int32_t type = 0;        // BiquadType
    float gain_db = 0.0f;
    float q = 0.0f;
    float freq_hz = 0.0f;
    int32_t sample_rate = 0; // Hz
};

} // namespace respcurve
