#pragma once

#include <cstdint>

namespace respcurve {

// Crossover alignments; the highest one has no plan and passes everything.
enum CrossoverAlignment : int32_t {
    kButterworth = 0,
    kBessel = 1,
    kLinkwitzRiley = 2,
    kPlannedAlignmentCount = 7,   // 3-6 are further alignments with plans
    kPassThroughAlignment = 7,
};

constexpr int32_t kSlopeCount = 8;          // 6 to 48 dB/oct
constexpr int kXoverSectionCount = 4;

// One section of a crossover: a first- or second-order filter at the
// crossover frequency divided (high-pass) or multiplied (low-pass) by k.
struct PlannedSection {
    int order;
    float q;   // not used by first-order sections
    float k;
};

// The sections of one slope and alignment, in slot order.
struct CrossoverPlan {
    int count;
    PlannedSection sections[kXoverSectionCount];

    // Null for a slope or alignment outside the table (alignment 7 included).
    static const CrossoverPlan* find(int32_t slope, int32_t alignment);
};

} // namespace respcurve
