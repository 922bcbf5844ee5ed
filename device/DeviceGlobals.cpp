/*
 * Defines the shared state declared in DeviceGlobals.h with its starting values: model index 1,
 * attenuation 100 percent, crossover limit 40000, scene paths empty and every last-used path at
 * kInitialFilePath. preset_name_punct is built once during static initialisation from a table of
 * UTF-16 code units.
 */
#include "DeviceGlobals.h"

const char* const kInitialFilePath = "C:/";

std::atomic<int32_t> model_index{1};
std::atomic<int32_t> link_type{0};
std::atomic<bool> device_connected{false};
std::atomic<int32_t> current_output{0};
std::atomic<bool> lr_link{false};

std::atomic<bool> noise_gate_on{false};
std::atomic<bool> dynamic_bass_on{false};
std::atomic<uint8_t> amp_mode{0};
std::atomic<int32_t> attenuation_ratio{100};
std::atomic<bool> btg_on{false};
std::atomic<uint8_t> master_mute{0};
std::atomic<int32_t> master_volume{0};

std::atomic<int32_t> delay_unit{0};
std::atomic<int32_t> max_xover_freq{40000};
std::atomic<double> ui_scale{1.0};
std::atomic<int32_t> ui_language{0};

Guarded<QString> scene_save_path;
Guarded<QString> scene_load_path;
Guarded<QString> last_load_local_path{QString::fromLatin1(kInitialFilePath)};
Guarded<QString> last_load_whole_path{QString::fromLatin1(kInitialFilePath)};
Guarded<QString> last_ota_path{QString::fromLatin1(kInitialFilePath)};
Guarded<QString> last_save_local_path{QString::fromLatin1(kInitialFilePath)};
Guarded<QString> last_save_whole_path{QString::fromLatin1(kInitialFilePath)};

static QString build_preset_name_punct()
{
    static const char16_t codes[] = {
        0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2026, 0x3001, 0x3002, 0x3008,
        0x3009, 0x300A, 0x300B, 0x300C, 0x300D, 0x300E, 0x300F, 0x3010, 0x3011, 0x3014,
        0x3015, 0xFF01, 0xFF08, 0xFF09, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F};
    QString s;
    // Each entry is appended as a single code unit in table order, so the string holds exactly one
    // character per entry.
    for (char16_t c : codes)
        s.append(QChar(static_cast<ushort>(c)));
    return s;
}

const QString preset_name_punct = build_preset_name_punct();
