/*
 * Holds a constant table of crossover plans, one per slope and alignment, built at compile time by
 * small helper functions. first and second each describe one section by order, q and frequency
 * factor k. Each plan overload packs one to four sections with the matching count and pads the
 * rest. In every row, the section orders add up to the slope index plus one, so each row adds 6
 * dB/oct: 30 dB/oct is 2 + 2 + 1. find is the only way out of the file; it checks both indexes
 * before returning a pointer into the table.
 */
#include "CrossoverPlan.h"

namespace respcurve {
namespace {

// A first-order section has no q, so it is stored as 0.
constexpr PlannedSection first(float k) { return PlannedSection{1, 0.0f, k}; }
// A second-order section with its q and frequency factor k; a k of 1.0 leaves the crossover
// frequency unchanged.
constexpr PlannedSection second(float q, float k) { return PlannedSection{2, q, k}; }

// Unused slots are value-initialised to order 0, q 0 and k 0. design_xover reads only the first
// count slots.
constexpr CrossoverPlan plan(PlannedSection s0)
{
    return CrossoverPlan{1, {s0, {}, {}, {}}};
}
constexpr CrossoverPlan plan(PlannedSection s0, PlannedSection s1)
{
    return CrossoverPlan{2, {s0, s1, {}, {}}};
}
constexpr CrossoverPlan plan(PlannedSection s0, PlannedSection s1, PlannedSection s2)
{
    return CrossoverPlan{3, {s0, s1, s2, {}}};
}
// Four sections may mix orders. For example, 36 dB/oct Linkwitz-Riley is second, first, second,
// first, which gives 2 + 1 + 2 + 1 = 6.
constexpr CrossoverPlan plan(PlannedSection s0, PlannedSection s1, PlannedSection s2, PlannedSection s3)
{
    return CrossoverPlan{4, {s0, s1, s2, s3}};
}

// Rows: slope 0-7 (6-48 dB/oct); columns: alignment 0-6.
constexpr CrossoverPlan kPlans[kSlopeCount][kPlannedAlignmentCount] = {
    // 6 dB/oct
    {plan(first(1.0f)), plan(first(1.0f)), plan(first(1.0f)), plan(first(1.0f)),
     plan(first(1.0f)), plan(first(1.0f)), plan(first(1.0f))},
    // 12 dB/oct
    {plan(second(0.707f, 1.0f)),
     plan(second(0.577f, 1.2736f)),
     plan(second(0.5f, 1.0f)),
     plan(second(0.644f, 1.107f)),
     plan(second(0.6f, 1.21f)),
     plan(second(0.5f, 1.55f)),
     plan(second(0.5f, 1.55f))},
    // 18 dB/oct
    {plan(second(1.0f, 1.0f), first(1.0f)),
     plan(second(0.691f, 1.4524f), first(1.327f)),
     plan(second(0.707f, 1.0f), first(1.0f)),
     plan(second(0.954f, 1.3291f), first(0.8527f)),
     plan(second(0.803f, 1.371f), first(1.0459f)),
     plan(second(0.82f, 1.535f), first(0.963f)),
     plan(second(0.808f, 1.5549f), first(0.9976f))},
    // 24 dB/oct
    {plan(second(1.307f, 1.0f), second(0.541f, 1.0f)),
     plan(second(0.805f, 1.5912f), second(0.522f, 1.4192f)),
     plan(second(0.707f, 1.0f), second(0.707f, 1.0f)),
     plan(second(1.338f, 1.6154f), second(0.607f, 0.9045f)),
     plan(second(1.065f, 1.5865f), second(0.557f, 1.0753f)),
     plan(second(1.043f, 1.9363f), second(0.584f, 1.0743f)),
     plan(second(1.32f, 1.6647f), second(0.592f, 0.9399f))},
    // 30 dB/oct
    {plan(second(1.618f, 1.0f), second(0.618f, 1.0f), first(1.0f)),
     plan(second(0.916f, 1.7607f), second(0.564f, 1.5611f), first(1.5069f)),
     plan(second(1.0f, 1.0f), second(0.707f, 1.0f), first(1.0f)),
     plan(second(1.759f, 1.9041f), second(0.855f, 1.1588f), first(0.7056f)),
     plan(second(1.364f, 1.8363f), second(0.7f, 1.248f), first(0.943f)),
     plan(second(1.52f, 2.1742f), second(0.795f, 1.2832f), first(0.8131f)),
     plan(second(2.26f, 1.6086f), second(0.833f, 1.0317f), first(0.665f))},
    // 36 dB/oct
    {plan(second(1.931f, 1.0f), second(0.707f, 1.0f), second(0.518f, 1.0f)),
     plan(second(1.023f, 1.9071f), second(0.611f, 1.6913f), second(0.51f, 1.606f)),
     plan(second(1.0f, 1.0f), first(1.0f), second(1.0f, 1.0f), first(1.0f)),
     plan(second(2.202f, 2.1545f), second(1.164f, 1.4355f), second(0.602f, 0.785f)),
     plan(second(1.686f, 2.0743f), second(0.893f, 1.4701f), second(0.551f, 0.9807f)),
     plan(second(2.437f, 2.1827f), second(1.091f, 1.4549f), second(0.587f, 0.8243f)),
     plan(second(3.454f, 1.5227f), second(1.18f, 1.103f), second(0.591f, 0.6425f))},
    // 42 dB/oct
    {plan(second(2.247f, 1.0f), second(0.802f, 1.0f), second(0.555f, 1.0f), first(1.0f)),
     plan(second(1.126f, 2.0507f), second(0.661f, 1.8235f), second(0.532f, 1.7174f), first(1.6853f)),
     plan(second(1.285f, 1.0f), second(0.55f, 1.0f), second(1.0f, 1.0f), first(1.0f)),
     plan(second(2.657f, 2.443f), second(1.5f, 1.7451f), second(0.839f, 1.0385f), first(0.6283f)),
     plan(second(2.023f, 2.3175f), second(1.114f, 1.7177f), second(0.681f, 1.1475f), first(0.8615f)),
     plan(second(3.732f, 2.1681f), second(1.469f, 1.6116f), second(0.801f, 0.986f), first(0.6291f)),
     plan(second(4.933f, 1.5015f), second(1.625f, 1.1861f), second(0.818f, 0.7495f), first(0.4828f))},
    // 48 dB/oct
    {plan(second(2.563f, 1.0f), second(0.9f, 1.0f), second(0.601f, 1.0f), second(0.51f, 1.0f)),
     plan(second(1.226f, 2.1954f), second(0.711f, 1.9591f), second(0.56f, 1.8376f), second(0.506f, 1.7838f)),
     plan(second(1.285f, 1.0f), second(0.55f, 1.0f), second(1.285f, 1.0f), second(0.55f, 1.0f)),
     plan(second(3.121f, 2.6117f), second(1.852f, 1.9643f), second(1.132f, 1.2824f), second(0.601f, 0.6958f)),
     plan(second(2.371f, 2.533f), second(1.353f, 1.9516f), second(0.858f, 1.3604f), second(0.549f, 0.8996f)),
     plan(second(5.257f, 2.0797f), second(1.926f, 1.6671f), second(1.085f, 1.1226f), second(0.588f, 0.6394f)),
     plan(second(6.613f, 1.484f), second(2.155f, 1.2405f), second(1.124f, 0.8615f), second(0.59f, 0.498f))},
};

} // namespace

// Returns a pointer into the static table, valid for the whole program. For example, find(3, 2)
// gives two second-order sections, each with q 0.707 and k 1.0.
const CrossoverPlan* CrossoverPlan::find(int32_t slope, int32_t alignment)
{
    // Alignment 7 equals kPlannedAlignmentCount and is refused here; design_xover handles it
    // before calling find. Negative indexes are also refused.
    if (slope < 0 || slope >= kSlopeCount || alignment < 0 || alignment >= kPlannedAlignmentCount) {
        return nullptr;
    }
    return &kPlans[slope][alignment];
}

} // namespace respcurve
