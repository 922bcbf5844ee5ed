#pragma once

#include <cstdint>
#include <memory>

namespace respcurve {

// The frequencies of the response points and the points on the unit circle
// that belong to them at the handle's sample rate: u = e^(-j 2 pi f / fs)
// and u^2. Both are set whenever the axis changes, so that evaluating a
// section needs no trigonometry.
class FrequencyAxis {
public:
    // False when a buffer cannot be allocated.
    bool allocate(int point_count, int32_t sample_rate);

    void fill_logarithmic(float low_hz, float high_hz);
    void fill_linear(float low_hz, float high_hz);
    void assign(const float* freqs_hz);

    int point_count() const { return point_count_; }
    const float* freqs() const { return freqs_.get(); }
    const double* u_re() const { return u_re_.get(); }
    const double* u_im() const { return u_im_.get(); }
    const double* u2_re() const { return u2_re_.get(); }
    const double* u2_im() const { return u2_im_.get(); }

private:
    void refresh_unit_circle();

    int point_count_ = 0;
    int32_t sample_rate_ = 0;
    std::unique_ptr<float[]> freqs_;
    std::unique_ptr<double[]> u_re_;
    std::unique_ptr<double[]> u_im_;
    std::unique_ptr<double[]> u2_re_;
    std::unique_ptr<double[]> u2_im_;
};

} // namespace respcurve
