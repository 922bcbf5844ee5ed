#pragma once

// How a crossover slope code of the records reaches the engine.
//   0       off
//   1 - 6   "6dB/Oct" ... "36dB/Oct": engine slopes 0-5
//   7       "48dB/Oct": engine slope 7, the engine's 48 dB/oct plan (its
//           slope 6 is 42 dB/oct, which would not show what the label says)
// Any other code (a device reply may carry one) is drawn as off.

constexpr int kSlopeOff = 0;
constexpr int kSlope48 = 7;
constexpr int kEngineSlope48 = 7;

inline bool xover_drawn(int slope_code)
{
    return slope_code > kSlopeOff && slope_code <= kSlope48;
}

inline int xover_engine_enable(int slope_code)
{
    return xover_drawn(slope_code) ? 1 : 0;
}

inline int xover_engine_slope(int slope_code)
{
    if (slope_code == kSlope48)
        return kEngineSlope48;
    return xover_drawn(slope_code) ? slope_code - 1 : 0;
}
