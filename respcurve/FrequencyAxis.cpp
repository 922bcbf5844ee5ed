/*
 * Keeps the response frequencies and, for each of them, the unit-circle point u and u^2 at the
 * stored sample rate. allocate must come first. fill_logarithmic, fill_linear and assign then
 * write the frequencies, and each ends by recomputing the circle points, so the two sets always
 * agree.
 */
#include "FrequencyAxis.h"

#include <cmath>

#include "ZeroedBuffer.h"

namespace respcurve {
namespace {

constexpr double kMinusTwoPi = -2.0 * 3.14159265358979323846;

} // namespace

bool FrequencyAxis::allocate(int point_count, int32_t sample_rate)
{
    const auto count = static_cast<std::size_t>(point_count);
    freqs_ = make_zeroed_buffer<float>(count);
    u_re_ = make_zeroed_buffer<double>(count);
    u_im_ = make_zeroed_buffer<double>(count);
    u2_re_ = make_zeroed_buffer<double>(count);
    u2_im_ = make_zeroed_buffer<double>(count);
    point_count_ = point_count;
    sample_rate_ = sample_rate;
    return freqs_ && u_re_ && u_im_ && u2_re_ && u2_im_;
}

void FrequencyAxis::fill_logarithmic(float low_hz, float high_hz)
{
    const double start = std::log10(static_cast<double>(low_hz));
    const double end = std::log10(static_cast<double>(high_hz));
    // Equal steps in log10. Example: 10 Hz to 20000 Hz over 1200 points gives step (4.30103 - 1) /
    // 1199, about 0.002753, so point i is 10^(1 + i * step).
    const double step = (end - start) / static_cast<double>(point_count_ - 1);
    for (int i = 0; i < point_count_; ++i) {
        freqs_[i] = static_cast<float>(std::pow(10.0, start + static_cast<double>(i) * step));
    }
    refresh_unit_circle();
}

void FrequencyAxis::fill_linear(float low_hz, float high_hz)
{
    const float step = (high_hz - low_hz) / static_cast<float>(point_count_ - 1);
    for (int i = 0; i < point_count_; ++i) {
        freqs_[i] = step * static_cast<float>(i) + low_hz;
    }
    refresh_unit_circle();
}

void FrequencyAxis::assign(const float* freqs_hz)
{
    for (int i = 0; i < point_count_; ++i) {
        freqs_[i] = freqs_hz[i];
    }
    refresh_unit_circle();
}

void FrequencyAxis::refresh_unit_circle()
{
    const double rate = static_cast<double>(sample_rate_);
    for (int i = 0; i < point_count_; ++i) {
        // Example: 24000 Hz at 96000 Hz gives theta = -pi/2, u = (0, -1) and u^2 = (-1, 0).
        const double theta = static_cast<double>(freqs_[i]) * kMinusTwoPi / rate;
        const double re = std::cos(theta);
        const double im = std::sin(theta);
        u_re_[i] = re;
        u_im_[i] = im;
        // The double-angle identities give u^2 from u without a second cos and sin.
        u2_re_[i] = re * re - im * im;
        u2_im_[i] = 2.0 * re * im;
    }
}

} // namespace respcurve
