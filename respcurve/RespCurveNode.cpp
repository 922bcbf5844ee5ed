#include "RespCurveNode.h"

#include <new>

namespace respcurve {

bool RespCurveNode::reserve_sections(int count)
{
    if (section_count >= count) {
        return true;
    }
    std::unique_ptr<BiquadSection[]> store(new (std::nothrow) BiquadSection[count]);
    if (!store) {
        return false;
    }
    // Pass-through rather than all-zero coefficients: a biquad whose frequency
    // was never designable then reads 0 dB instead of minus infinity.
    for (int i = 0; i < count; ++i) {
        store[i] = BiquadSection::pass_through();
    }
    sections = std::move(store);
    section_count = count;
    return true;
}

} // namespace respcurve
