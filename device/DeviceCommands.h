#pragma once

#include <QByteArray>
#include <QList>
#include <cstdint>

// Every command frame the host sends, as pure functions: values in, the
// finished frame (AA 88 LEN payload SUM) out. Channel, band, output and
// index arguments are written as their low byte. A field left at FF (FF FF
// for 16 bits) tells the device to keep that value.
class DeviceCommands {
public:
    static constexpr uint8_t kKeep = 0xFF;
    static constexpr uint32_t kKeepMasterGain = 0xFFFFFFFFu;
    static constexpr uint8_t kMasterOutput = 0xF0;
    static constexpr int kModelMagicSize = 10;
    static constexpr int kSceneBlockSize = 200;
    static constexpr int kSceneSize = 4200;       // 21 blocks
    static constexpr int kFirmwareBlockSize = 128;

    // Field encodings.
    static void gain_fields(float gain_db, uint8_t& integer_part, uint8_t& tenths);
    static uint16_t delay_code(float delay_ms);   // microseconds, truncated
    static uint16_t q_code(float q);              // Q x 1000, rounded to nearest
    static uint8_t eq_gain_byte(float gain_db);   // gain x 10 + 120, truncated

    // Output channel (type 0x01).
    static QByteArray output_gain(int channel, float gain_db);
    static QByteArray output_delay(int channel, float delay_ms);
    static QByteArray output_hp_freq(int channel, int freq);
    static QByteArray output_hp_slope(int channel, uint8_t slope);
    static QByteArray output_hp_type(int channel, uint8_t type);
    static QByteArray output_lp_freq(int channel, int freq);
    static QByteArray output_lp_slope(int channel, uint8_t slope);
    static QByteArray output_lp_type(int channel, uint8_t type);
    static QByteArray output_phase(int channel, bool phase);
    static QByteArray output_mute(int channel, bool mute);
    static QByteArray output_position(int channel, uint8_t position);
    static QByteArray master(uint32_t gain, uint8_t mute);
    // The unframed LEN and payload of the high-pass frequency command.
    static QByteArray output_hp_freq_body(int channel, int freq);

    // EQ band (type 0x20).
    static QByteArray eq_freq(int channel, int band, int freq);
    static QByteArray eq_q(int channel, int band, float q);
    static QByteArray eq_gain(int channel, int band, float gain_db);
    static QByteArray eq_freq_gain(int channel, int band, int freq, float gain_db);

    // Mixer and sources (type 0x10).
    static QByteArray mix_high(int output, int input, int percent);
    static QByteArray mix_bluetooth(int output, int side, int percent);
    static QByteArray mix_coaxial(int output, int side, int percent);
    static QByteArray mix_low(int output, int side, int percent);
    static QByteArray sources(uint8_t input_source, uint8_t mix_source);

    // System (type 0x42).
    static QByteArray system_link(bool lr_link_on, int type);
    static QByteArray system_noise_gate(bool on);
    static QByteArray system_dynamic_bass(bool on);
    static QByteArray system_amp_mode(uint8_t mode);
    static QByteArray system_attenuation(int value);
    static QByteArray reset_outputs();
    static QByteArray clear_outputs();
    static QByteArray system_bridge(bool on);
    static QByteArray delete_preset(int index);

    static QByteArray eq_function(int channel, uint8_t action, uint8_t eq_mode);
    static QList<QByteArray> preset_name_requests();
    static QByteArray factory_reset();

    // LEN and payload given: header and checksum added.
    static QByteArray heartbeat(const QByteArray& len_and_payload);
    // A payload given: LEN, checksum and header added; empty when too long.
    static QByteArray request(const QByteArray& payload);
    static bool is_device_info_request(const QByteArray& payload);

    // One block of scene data or of the firmware image; empty when the block
    // does not lie wholly inside the data, so no frame carries fewer bytes
    // than its LEN announces.
    static QByteArray scene_block(const QByteArray& scene_data, int scene, int block);
    static QByteArray firmware_block(const QByteArray& image, int index);

    // The firmware file padded with FF to whole blocks, plus one block of FF.
    static QByteArray padded_firmware(const QByteArray& file);
    // The scene data of a scene file: everything after its model header.
    static QByteArray scene_data_of_file(const QByteArray& file);
    // Ten bytes of the model code (model + 1); empty outside models 0-2.
    static QByteArray model_magic(int model);

private:
    static QByteArray output_template(int channel);
    static QByteArray band_template(int channel, int band);
    static QByteArray system_template();
    static QByteArray mix_other(int output, int offset, int percent);
    static QByteArray system_with(int offset, uint8_t value);
    static void put16(QByteArray& payload, int offset, uint16_t value);
    static void put8(QByteArray& payload, int offset, int value);
};
