#pragma once

#include <vector>

#include "RespCurveApi.h"

// A one-node engine handle whose axis holds exactly the frequencies a test
// asks about, so that responses are read at those points and nowhere else.
class ResponseProbe {
public:
    explicit ResponseProbe(std::vector<float> freqs_hz, int sample_rate = 96000);
    ~ResponseProbe();
    ResponseProbe(const ResponseProbe&) = delete;
    ResponseProbe& operator=(const ResponseProbe&) = delete;

    // The node's response in dB at each probe frequency.
    std::vector<float> biquad(int filter_type, float gain_db, float q, float freq_hz);
    std::vector<float> xover(int pass_kind, int alignment, int slope, float freq_hz);

private:
    std::vector<float> freqs_;
    RespCurveHandle* handle_ = nullptr;
};
