#pragma once

#include "Guarded.h"

#include <QString>
#include <atomic>
#include <cstdint>

// Process-wide state shared by the GUI thread and the worker thread.
// Scalars are atomics; strings are Guarded. The per-output records and the
// routing matrix are guarded by DeviceData's lock instead (DeviceData.h).

extern std::atomic<int32_t> model_index;        // 0, 1, 2: 10, 12, 16 outputs
extern std::atomic<int32_t> link_type;          // kLinkSerial, kLinkHid, 0 unset
extern std::atomic<bool> device_connected;
extern std::atomic<int32_t> current_output;     // output being edited
extern std::atomic<bool> lr_link;               // left/right linking on

extern std::atomic<bool> noise_gate_on;
extern std::atomic<bool> dynamic_bass_on;
extern std::atomic<uint8_t> amp_mode;           // 0 amplifier+processor, 1 processor only
extern std::atomic<int32_t> attenuation_ratio;  // percent
extern std::atomic<bool> btg_on;                // 0 stereo, 1 bridged
extern std::atomic<uint8_t> master_mute;
extern std::atomic<int32_t> master_volume;      // dB, -60..6

extern std::atomic<int32_t> delay_unit;         // 0 ms, 1 cm, 2 inch
extern std::atomic<int32_t> max_xover_freq;     // 20000 on the 16-output model, else 40000
extern std::atomic<double> ui_scale;            // window width / 1224
extern std::atomic<int32_t> ui_language;        // 0 zh_Hans, 1 en, 2 zh_Hant

extern Guarded<QString> scene_save_path;
extern Guarded<QString> scene_load_path;
extern Guarded<QString> last_load_local_path;
extern Guarded<QString> last_load_whole_path;
extern Guarded<QString> last_ota_path;
extern Guarded<QString> last_save_local_path;
extern Guarded<QString> last_save_whole_path;

// Punctuation a preset name may carry as a double-byte character.
extern const QString preset_name_punct;

// Values of link_type.
constexpr int32_t kLinkSerial = 1;
constexpr int32_t kLinkHid = 2;

// Initial value of the last-used paths.
extern const char* const kInitialFilePath;
