#pragma once

// Fresh records of one model, with the link and the system switches at the
// values the program starts with. Header only, so that the fuzz targets
// can use it without the simulator's library.

#include "DeviceData.h"
#include "DeviceGlobals.h"

inline void fresh_device_records(int model)
{
    release_device_records();
    model_index = model;
    lr_link = false;
    noise_gate_on = false;
    dynamic_bass_on = false;
    amp_mode = 0;
    attenuation_ratio = 100;
    btg_on = false;
    master_mute = 0;
    DeviceData::instance();
    create_device_records();
}
