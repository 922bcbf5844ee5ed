#pragma once

// The codes the crossover panels show and write.
namespace xover_panel {

// Filter types, one radio button each.
constexpr int kTypeLinkwitz = 0;
constexpr int kTypeButterworth = 1;
constexpr int kTypeBessel = 2;
constexpr int kTypeCount = 3;

// The slope menus hold eight actions: "6dB/Oct" to "48dB/Oct" for the
// slope codes 1-7, then "OFF" for code 0.
constexpr int kSlopeActionCount = 8;
constexpr int kOffIndex = 7;
constexpr int kOffCode = 0;
constexpr int k6dBCode = 1;
constexpr int kLastSlopeCode = 7;

inline int slope_code_of_index(int index)
{
    return index == kOffIndex ? kOffCode : index + 1;
}

// A code the menus do not know (a device reply may carry one) shows as
// "OFF", as the graph draws it.
inline int slope_index_of_code(int code)
{
    return code >= k6dBCode && code <= kLastSlopeCode ? code - 1 : kOffIndex;
}

} // namespace xover_panel
