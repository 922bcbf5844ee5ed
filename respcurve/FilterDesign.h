#pragma once

#include <cstdint>

#include "BiquadSection.h"
#include "SectionParams.h"
#include "XoverParams.h"

namespace respcurve {

// Computes the coefficients of one section (normalised to a0 = 1); leaves
// its enable alone. 0, or -1 for a type outside BiquadType (section unchanged).
int32_t design_biquad(BiquadSection& section, const SectionParams& params);

// Copies the enable and designs the section when its frequency is below half
// the sample rate; otherwise disables it and keeps its coefficients (result 0).
int32_t design_bqf_section(BiquadSection& section, const SectionParams& params);

// Fill the kXoverSectionCount sections of a crossover by its slope and
// alignment. 0, or -1 for a slope or alignment without a plan (sections
// unchanged). The pass-through alignment always succeeds.
int32_t design_hpass_xover(BiquadSection* sections, const XoverParams& params, int32_t sample_rate);
int32_t design_lpass_xover(BiquadSection* sections, const XoverParams& params, int32_t sample_rate);

} // namespace respcurve
