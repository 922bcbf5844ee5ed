#pragma once

#include "EqBand.h"
#include "SavedBand.h"

#include <QList>
#include <QVector>
#include <cstdint>

// One output's parameters. Field access needs a DeviceLock; the methods take
// it themselves.
class ChannelData {
public:
    explicit ChannelData(int32_t o);
    ~ChannelData();
    ChannelData(const ChannelData&) = delete;
    ChannelData& operator=(const ChannelData&) = delete;

    void reset();
    void clear();
    void set_speaker_type(int16_t code);
    void bypass_eq();
    void restore_eq();
    void reset_eq();
    void clear_saved_eq();
    void copy_from(const ChannelData& source);

    void get_band(int n, int& freq_out, float& gain_out, float& q_out) const;
    void set_band_freq(int n, int value);
    void set_band_gain(int n, float value);
    void set_band_q(int n, float value);

    int32_t index;
    int32_t eq_mode = 0;
    int16_t speaker_type = 0;
    uint8_t mute = 0;
    uint8_t phase = 0;
    float delay_ms = 0.0f;
    float gain_db = 0.0f;
    QList<EqBand*> bands;
    QVector<SavedBand> saved_bands;
    uint8_t hp_slope = 0;
    uint8_t hp_type = 0;
    uint8_t lp_slope = 0;
    uint8_t lp_type = 0;
    int32_t hp_freq = 0;
    int32_t lp_freq = 0;
    // Set by bypass_eq until restore_eq or clear_saved_eq: a second bypass
    // must not save the zeroed gains over the user's bands.
    bool eq_bypassed = false;

private:
    void apply_xover_defaults(int code);
};
