#pragma once

#include <cstdint>
#include <memory>

#include "BiquadSection.h"
#include "SectionParams.h"
#include "XoverParams.h"

namespace respcurve {

enum NodeKind : int32_t {
    kBiquadNode = 0,      // one section
    kCrossoverNode = 1,   // four sections
};

// One filter node of a handle: its parameters, its sections and its own
// response on the handle's axis.
struct RespCurveNode {
    int32_t computed = 0;          // response computed at least once
    int32_t kind = kBiquadNode;
    int32_t enable = 0;            // counts in the summed line
    float* response = nullptr;     // point_count dB values, owned by the handle
    SectionParams bqf;
    XoverParams xover;
    std::unique_ptr<BiquadSection[]> sections;
    int section_count = 0;

    // Makes sure the store holds at least count sections; a new store holds
    // pass-through sections. False when it cannot be allocated.
    bool reserve_sections(int count);
};

} // namespace respcurve
