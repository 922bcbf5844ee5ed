#pragma once

#include "BiquadSection.h"
#include "FrequencyAxis.h"

namespace respcurve {

// Magnitude responses of sections on an axis, as power ratios |N|^2 / |D|^2
// (rectangular evaluation of H at the axis' unit-circle points; the section's
// a0 is taken as 1). The dB value of a product of power ratios is the sum of
// the sections' dB values (see PowerToDb.h).
namespace SectionEvaluator {

// power[i] = |H(u_i)|^2
void store_power(const BiquadSection& section, const FrequencyAxis& axis, double* power);
// power[i] *= |H(u_i)|^2
void multiply_power(const BiquadSection& section, const FrequencyAxis& axis, double* power);

} // namespace SectionEvaluator

} // namespace respcurve
