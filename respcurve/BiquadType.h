#pragma once

#include <cstdint>

namespace respcurve {

// Filter types of one designed section.
enum BiquadType : int32_t {
    kFirstOrderAllPass = 0,
    kFirstOrderLowPass = 1,
    kFirstOrderHighPass = 2,
    kFirstOrderLowShelf = 3,
    kFirstOrderHighShelf = 4,
    kLowPass = 5,
    kHighPass = 6,
    kLowShelf = 7,
    kHighShelf = 8,
    kPeaking = 9,
    kNotch = 10,
    kAllPass = 11,
    kBandPassSkirt = 12,      // peak gain Q
    kBandPassZeroDbPeak = 13,
    kBiquadTypeCount = 14,
};

} // namespace respcurve
