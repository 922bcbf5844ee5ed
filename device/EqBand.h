#pragma once

#include <cstdint>

// One EQ band of an output. Field access needs a DeviceLock.
class EqBand {
public:
    explicit EqBand(int32_t i);

    void reset();
    void get(int& enabled_out, int& freq_out, float& gain_out, float& q_out) const;
    void set(int enabled_in, int freq_in, float gain_in, float q_in);

    int32_t index;
    int32_t enabled = 1;
    int32_t filter_type = 9;   // peaking
    int32_t freq = 0;
    float gain_db = 0.0f;
    float q = 0.0f;
};
