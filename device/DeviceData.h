#pragma once

#include "ChannelData.h"
#include "DeviceGlobals.h"
#include "DeviceLock.h"
#include "DeviceTables.h"
#include "MixMatrix.h"

#include <QList>
#include <cstdint>

// The device records: one ChannelData per output and the routing matrix.
// Built once by create_device_records and kept for the process. Every free
// function below holds the DeviceLock for its whole run; an output index
// outside the records is ignored (getters leave their outputs untouched and
// return 0).
extern QList<ChannelData*> channel_list;
extern MixMatrix* mix_matrix;

class DeviceData {
public:
    static DeviceData* instance();

private:
    DeviceData();
};

void create_device_records();
// Frees the records (for a rebuild with another model in tests, or an
// orderly exit); the worker must not be handling replies meanwhile.
void release_device_records();
void reset_all_channels();
void clear_all_channels();
void clear_all_saved_eq();
void copy_channel(int src, int dst);
ChannelData* find_partner_channel(int o);

void get_channel_levels(int o, float& gain_db, float& delay_ms, uint8_t& mute, uint8_t& phase);
void get_channel_gain(int o, float& value);
void get_channel_delay(int o, float& value);
uint8_t get_channel_mute(int o);
uint8_t get_channel_phase(int o);
int16_t get_speaker_type(int o);
int16_t get_eq_mode(int o);
int32_t get_hp_freq(int o);
uint8_t get_hp_type(int o);
uint8_t get_hp_slope(int o);
int32_t get_lp_freq(int o);
uint8_t get_lp_type(int o);
uint8_t get_lp_slope(int o);
void get_band(int o, int n, int& freq, float& gain_db, float& q);
// The same three values at once; zeros outside the records.
struct BandValues {
    int freq = 0;
    float gain = 0;
    float q = 0;
};
BandValues read_band(int o, int n);
int saved_eq_count(int o);
int32_t get_input_source();
int32_t get_mix_source();
void set_input_source(int32_t code);
void set_mix_source(int32_t code);

void set_channel_gain(int o, float value);
void set_channel_delay(int o, float value);
void set_channel_mute(int o, uint8_t value);
void set_channel_phase(int o, uint8_t value);
void set_eq_mode(int o, int value);

void set_band_freq_linked(int o, int n, int value);
void set_band_gain_linked(int o, int n, float value);
void set_band_q_linked(int o, int n, float value);
void set_hp_freq_linked(int o, int value);
void set_hp_type_linked(int o, uint8_t value);
void set_hp_slope_linked(int o, uint8_t value);
void set_lp_freq_linked(int o, int value);
void set_lp_type_linked(int o, uint8_t value);
void set_lp_slope_linked(int o, uint8_t value);
void bypass_eq_linked(int o);
void restore_eq_linked(int o);
void reset_eq_linked(int o);
void clear_saved_eq_linked(int o);

void set_speaker_type(int o, int code);
