/*
 * Evaluates a section's power ratio at every axis point. store_power writes the ratio and
 * multiply_power multiplies it into what is already there, so a chain of sections starts with one
 * store and continues with multiplies.
 */
#include "SectionEvaluator.h"

#include "VectorClones.h"

namespace respcurve {
namespace SectionEvaluator {
namespace {

// __restrict promises that the axis arrays and power do not overlap, which lets the loop
// vectorise.
template <bool Multiply>
inline void evaluate(const BiquadSection& s, const FrequencyAxis& axis, double* __restrict power)
{
    const double b0 = s.b0, b1 = s.b1, b2 = s.b2;
    const double a1 = s.a1, a2 = s.a2;
    const double* __restrict u_re = axis.u_re();
    const double* __restrict u_im = axis.u_im();
    const double* __restrict u2_re = axis.u2_re();
    const double* __restrict u2_im = axis.u2_im();
    const int count = axis.point_count();
    for (int i = 0; i < count; ++i) {
        const double n_re = b0 + b1 * u_re[i] + b2 * u2_re[i];
        const double n_im = b1 * u_im[i] + b2 * u2_im[i];
        const double d_re = 1.0 + a1 * u_re[i] + a2 * u2_re[i];
        const double d_im = a1 * u_im[i] + a2 * u2_im[i];
        // Squared magnitudes avoid a square root. For b0 = 1 and the other coefficients 0, the
        // ratio is 1, that is 0 dB.
        const double ratio = (n_re * n_re + n_im * n_im) / (d_re * d_re + d_im * d_im);
        if (Multiply) {
            power[i] *= ratio;
        } else {
            power[i] = ratio;
        }
    }
}

} // namespace

RESPCURVE_VECTOR_CLONES
void store_power(const BiquadSection& section, const FrequencyAxis& axis, double* power)
{
    evaluate<false>(section, axis, power);
}

RESPCURVE_VECTOR_CLONES
void multiply_power(const BiquadSection& section, const FrequencyAxis& axis, double* power)
{
    evaluate<true>(section, axis, power);
}

} // namespace SectionEvaluator
} // namespace respcurve
