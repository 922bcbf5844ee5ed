/*
 * Evaluates a section in polar arithmetic. Each addition converts both operands to rectangular
 * form and back with cos, sin, sqrt and atan2, and each product or quotient wraps its angle into
 * (-pi, pi].
 */
#include "PolarEvaluator.h"

#include <cmath>

namespace {

const double kPi = std::atan2(0.0, -1.0);

} // namespace

PolarEvaluator::Polar PolarEvaluator::mul(Polar x, Polar y)
{
    return {x.magnitude * y.magnitude, wrap(x.angle + y.angle)};
}

PolarEvaluator::Polar PolarEvaluator::div(Polar x, Polar y)
{
    return {x.magnitude / y.magnitude, wrap(x.angle - y.angle)};
}

PolarEvaluator::Polar PolarEvaluator::add(Polar x, Polar y)
{
    const double re = x.magnitude * std::cos(x.angle) + y.magnitude * std::cos(y.angle);
    const double im = x.magnitude * std::sin(x.angle) + y.magnitude * std::sin(y.angle);
    return {std::sqrt(re * re + im * im), std::atan2(im, re)};
}

double PolarEvaluator::wrap(double angle)
{
    // One correction in each direction is enough for a sum or difference of two angles already in
    // [-pi, pi].
    if (angle > kPi) {
        angle -= 2.0 * kPi;
    }
    if (angle <= -kPi) {
        angle += 2.0 * kPi;
    }
    return angle;
}

void PolarEvaluator::evaluate(const respcurve::BiquadSection& s, const float* freqs_hz, int count,
                              int sample_rate, float* db)
{
    for (int i = 0; i < count; ++i) {
        const double theta = static_cast<double>(freqs_hz[i]) * (-2.0 * kPi) / static_cast<double>(sample_rate);
        const Polar u{1.0, theta};
        const Polar u2 = mul(u, u);
        const Polar n = add(add({s.b0, 0.0}, mul({s.b1, 0.0}, u)), mul({s.b2, 0.0}, u2));
        const Polar d = add(add({1.0, 0.0}, mul({s.a1, 0.0}, u)), mul({s.a2, 0.0}, u2));
        // 20 log10 of the magnitude equals the engine's 10 log10 of the power ratio.
        db[i] = static_cast<float>(20.0 * std::log10(div(n, d).magnitude));
    }
}
