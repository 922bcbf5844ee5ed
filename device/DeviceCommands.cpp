/*
 * Builds the byte frames the host sends to the device. Most commands start from a payload filled
 * with the keep marker and write only the changed fields at fixed offsets. FrameCodec::host_frame
 * then wraps the payload, so a frame carries its changed values with markers everywhere else.
 * Encoders turn gain, delay, Q and EQ gain into device codes. Scene and firmware commands slice
 * fixed-size blocks out of a buffer.
 */
#include "DeviceCommands.h"

#include "DeviceTables.h"
#include "FrameCodec.h"
#include "MessageType.h"

#include <QString>
#include <QStringList>
#include <cmath>

namespace {
// Payload lengths, type byte included, of the output, EQ band, two mixer and system messages.
constexpr int kOutputPayload = 16;
constexpr int kBandPayload = 8;
constexpr int kMixHighPayload = 13;
constexpr int kMixOtherPayload = 9;
constexpr int kSystemPayload = 12;

// Sub-type bytes that follow the mixer type byte.
constexpr uint8_t kMixHighSub = 0x00;
constexpr uint8_t kMixOtherSub = 0x01;
constexpr uint8_t kSourcesSub = 0xF1;

// Offsets of the output channel message.
constexpr int kOutGain = 2;
constexpr int kOutGainTenths = 3;
constexpr int kOutDelay = 4;
constexpr int kOutHpFreq = 6;
constexpr int kOutHpSlope = 8;
constexpr int kOutHpType = 9;
constexpr int kOutLpFreq = 10;
constexpr int kOutLpSlope = 12;
constexpr int kOutLpType = 13;
constexpr int kOutPhase = 14;
constexpr int kOutMutePosition = 15;

constexpr int kMuteUnchangedPosition = 63;   // mute x 64 + 63
constexpr int kMuteWeight = 64;
// Mute and position share one byte. A mute message puts 0 or 1 in bit 6 with the low six bits all
// ones (63 or 127). A position message sets both top bits (0xC0) with the position in the low
// bits.
constexpr uint8_t kPositionMuteKept = 0xC0;

// Offsets of the EQ band message.
constexpr int kBandFreq = 3;
constexpr int kBandQ = 5;
constexpr int kBandGain = 7;

// Offsets of the mixer messages.
constexpr int kMixOutput = 2;
constexpr int kMixFirstCell = 3;
constexpr int kMixBluetooth = 3;
constexpr int kMixCoaxial = 5;
constexpr int kMixLow = 7;

// Offsets of the system message.
constexpr int kSysPresetDelete = 1;
constexpr int kSysLinkMode = 4;
constexpr int kSysNoiseGate = 5;
constexpr int kSysDynamicBass = 6;
constexpr int kSysAmpMode = 7;
constexpr int kSysAttenuation = 8;
constexpr int kSysOutputs = 9;
constexpr int kSysBridge = 11;
// Deleting a preset writes 0x50 plus the slot index, so slot 2 gives 0x52.
constexpr uint8_t kPresetDeleteBase = 0x50;
constexpr uint8_t kOutputsReset = 1;
constexpr uint8_t kOutputsClear = 2;

constexpr int kPresetSlots = 6;
// Scale factors take delay from ms to µs and Q to thousandths; the offsets make signed gains
// unsigned.
constexpr float kMsToUs = 1000.0f;
constexpr float kQScale = 1000.0f;
constexpr float kEqGainOffset = 120.0f;
constexpr float kGainOffset = 60.0f;

// Keeps the low byte, so 300 becomes 44 and -1 becomes 0xFF.
char byte_of(int value) { return static_cast<char>(value & 0xFF); }

// Fills the payload with kKeep and overwrites its first bytes with head; head must be no longer
// than size.
QByteArray keep_filled(std::initializer_list<uint8_t> head, int size)
{
    QByteArray payload(size, static_cast<char>(DeviceCommands::kKeep));
    int i = 0;
    for (uint8_t b : head)
        payload[i++] = static_cast<char>(b);
    return payload;
}
} // namespace

// Offsets outside the payload are ignored rather than growing it.
void DeviceCommands::put8(QByteArray& payload, int offset, int value)
{
    if (offset >= 0 && offset < payload.size())
        payload[offset] = byte_of(value);
}

// Writes big-endian: 0x1234 puts 0x12 at offset and 0x34 at offset + 1.
void DeviceCommands::put16(QByteArray& payload, int offset, uint16_t value)
{
    put8(payload, offset, value >> 8);
    put8(payload, offset + 1, value);
}

// Adds 60 dB and splits the one-decimal text at the point. For example, -3.2 dB becomes 56.8,
// printed as "56.8", which gives an integer part of 56 and tenths of 8.
void DeviceCommands::gain_fields(float gain_db, uint8_t& integer_part, uint8_t& tenths)
{
    const float shifted = gain_db + kGainOffset;
    const QStringList parts = QString::number(static_cast<double>(shifted), 'f', 1).split(QLatin1Char('.'));
    integer_part = static_cast<uint8_t>(parts.value(0).toInt() & 0xFF);
    tenths = static_cast<uint8_t>(parts.value(1).toInt() & 0xFF);
}

// Converts milliseconds to whole microseconds, truncated and kept to 16 bits. 2.5 ms gives 2500,
// while 70 ms gives 70000 & 0xFFFF = 4464.
uint16_t DeviceCommands::delay_code(float delay_ms)
{
    const float us = delay_ms * kMsToUs;
    return static_cast<uint16_t>(static_cast<int32_t>(us) & 0xFFFF);
}

// Multiplies Q by 1000 and rounds, so Q 0.707 gives 707.
uint16_t DeviceCommands::q_code(float q)
{
    const float scaled = q * kQScale;
    return static_cast<uint16_t>(std::lround(scaled) & 0xFFFF);
}

// Multiplies the gain by kBandGainStepsPerDb, offsets it by 120 and truncates it to a byte, so 0
// dB always encodes as 120.
uint8_t DeviceCommands::eq_gain_byte(float gain_db)
{
    const float scaled = gain_db * kBandGainStepsPerDb;
    const float shifted = scaled + kEqGainOffset;
    return static_cast<uint8_t>(static_cast<int32_t>(shifted) & 0xFF);
}

// The channel goes in byte 1, after the type byte.
QByteArray DeviceCommands::output_template(int channel)
{
    QByteArray p = keep_filled({MessageType::kOutput}, kOutputPayload);
    put8(p, 1, channel);
    return p;
}

QByteArray DeviceCommands::band_template(int channel, int band)
{
    QByteArray p = keep_filled({MessageType::kEqBand}, kBandPayload);
    put8(p, 1, channel);
    put8(p, 2, band);
    return p;
}

QByteArray DeviceCommands::system_template() { return keep_filled({MessageType::kSystem}, kSystemPayload); }

QByteArray DeviceCommands::output_gain(int channel, float gain_db)
{
    QByteArray p = output_template(channel);
    uint8_t integer_part = 0, tenths = 0;
    gain_fields(gain_db, integer_part, tenths);
    put8(p, kOutGain, integer_part);
    put8(p, kOutGainTenths, tenths);
    return FrameCodec::host_frame(p);
}

QByteArray DeviceCommands::output_delay(int channel, float delay_ms)
{
    QByteArray p = output_template(channel);
    put16(p, kOutDelay, delay_code(delay_ms));
    return FrameCodec::host_frame(p);
}

// Returns the payload with a length byte in front (16, or 0x10); output_hp_freq drops that byte
// again before framing.
QByteArray DeviceCommands::output_hp_freq_body(int channel, int freq)
{
    QByteArray p = output_template(channel);
    put16(p, kOutHpFreq, static_cast<uint16_t>(freq));
    return QByteArray(1, byte_of(p.size())) + p;
}

QByteArray DeviceCommands::output_hp_freq(int channel, int freq)
{
    return FrameCodec::host_frame(output_hp_freq_body(channel, freq).mid(1));
}

QByteArray DeviceCommands::output_hp_slope(int channel, uint8_t slope)
{
    QByteArray p = output_template(channel);
    put8(p, kOutHpSlope, slope);
    return FrameCodec::host_frame(p);
}

QByteArray DeviceCommands::output_hp_type(int channel, uint8_t type)
{
    QByteArray p = output_template(channel);
    put8(p, kOutHpType, type);
    return FrameCodec::host_frame(p);
}

QByteArray DeviceCommands::output_lp_freq(int channel, int freq)
{
    QByteArray p = output_template(channel);
    put16(p, kOutLpFreq, static_cast<uint16_t>(freq));
    return FrameCodec::host_frame(p);
}

QByteArray DeviceCommands::output_lp_slope(int channel, uint8_t slope)
{
    QByteArray p = output_template(channel);
    put8(p, kOutLpSlope, slope);
    return FrameCodec::host_frame(p);
}

QByteArray DeviceCommands::output_lp_type(int channel, uint8_t type)
{
    QByteArray p = output_template(channel);
    put8(p, kOutLpType, type);
    return FrameCodec::host_frame(p);
}

QByteArray DeviceCommands::output_phase(int channel, bool phase)
{
    QByteArray p = output_template(channel);
    put8(p, kOutPhase, phase ? 1 : 0);
    return FrameCodec::host_frame(p);
}

QByteArray DeviceCommands::output_mute(int channel, bool mute)
{
    QByteArray p = output_template(channel);
    // A muted output writes 127 and an unmuted one writes 63.
    put8(p, kOutMutePosition, (mute ? 1 : 0) * kMuteWeight + kMuteUnchangedPosition);
    return FrameCodec::host_frame(p);
}

QByteArray DeviceCommands::output_position(int channel, uint8_t position)
{
    QByteArray p = output_template(channel);
    put8(p, kOutMutePosition, position | kPositionMuteKept);
    return FrameCodec::host_frame(p);
}

// A gain equal to kKeepMasterGain leaves both gain bytes at the keep marker. Otherwise the low
// byte of gain is written and the tenths byte is set to 0. mute is written as given, with no
// position bits added.
QByteArray DeviceCommands::master(uint32_t gain, uint8_t mute)
{
    QByteArray p = output_template(kMasterOutput);
    if (gain != kKeepMasterGain) {
        put8(p, kOutGain, static_cast<int>(gain & 0xFF));
        put8(p, kOutGainTenths, 0);
    }
    put8(p, kOutMutePosition, mute);
    return FrameCodec::host_frame(p);
}

QByteArray DeviceCommands::eq_freq(int channel, int band, int freq)
{
    QByteArray p = band_template(channel, band);
    put16(p, kBandFreq, static_cast<uint16_t>(freq));
    return FrameCodec::host_frame(p);
}

QByteArray DeviceCommands::eq_q(int channel, int band, float q)
{
    QByteArray p = band_template(channel, band);
    put16(p, kBandQ, q_code(q));
    return FrameCodec::host_frame(p);
}

QByteArray DeviceCommands::eq_gain(int channel, int band, float gain_db)
{
    QByteArray p = band_template(channel, band);
    put8(p, kBandGain, eq_gain_byte(gain_db));
    return FrameCodec::host_frame(p);
}

QByteArray DeviceCommands::eq_freq_gain(int channel, int band, int freq, float gain_db)
{
    QByteArray p = band_template(channel, band);
    put16(p, kBandFreq, static_cast<uint16_t>(freq));
    put8(p, kBandGain, eq_gain_byte(gain_db));
    return FrameCodec::host_frame(p);
}

QByteArray DeviceCommands::mix_high(int output, int input, int percent)
{
    QByteArray p = keep_filled({MessageType::kMixer, kMixHighSub}, kMixHighPayload);
    put8(p, kMixOutput, output);
    // A negative input leaves every cell at the keep marker. Input 0 maps to byte 3 and input 9 to
    // byte 12, the last byte of the 13; put8 drops any higher input.
    if (input >= 0)
        put8(p, kMixFirstCell + input, percent);
    return FrameCodec::host_frame(p);
}

// Only the cells of this message are ever written: an input index outside
// them leaves every cell at its keep marker.
QByteArray DeviceCommands::mix_other(int output, int offset, int percent)
{
    QByteArray p = keep_filled({MessageType::kMixer, kMixOtherSub}, kMixOtherPayload);
    put8(p, kMixOutput, output);
    if (offset >= kMixFirstCell)
        put8(p, offset, percent);
    return FrameCodec::host_frame(p);
}

QByteArray DeviceCommands::mix_bluetooth(int output, int side, int percent)
{
    // side is added to the base cell, so the bluetooth sides sit at bytes 3-4, coaxial at 5-6 and
    // low at 7-8.
    return mix_other(output, kMixBluetooth + side, percent);
}

QByteArray DeviceCommands::mix_coaxial(int output, int side, int percent)
{
    return mix_other(output, kMixCoaxial + side, percent);
}

QByteArray DeviceCommands::mix_low(int output, int side, int percent)
{
    return mix_other(output, kMixLow + side, percent);
}

QByteArray DeviceCommands::sources(uint8_t input_source, uint8_t mix_source)
{
    return FrameCodec::host_frame(QByteArray(keep_filled({MessageType::kMixer, kSourcesSub, input_source, mix_source}, 4)));
}

QByteArray DeviceCommands::system_with(int offset, uint8_t value)
{
    QByteArray p = system_template();
    put8(p, offset, value);
    return FrameCodec::host_frame(p);
}

QByteArray DeviceCommands::system_link(bool lr_link_on, int type)
{
    // With the link off this writes 0; with it on, type 1 writes 1 and any other type writes 2.
    const uint8_t mode = !lr_link_on ? 0 : (type == 1 ? 1 : 2);
    return system_with(kSysLinkMode, mode);
}

QByteArray DeviceCommands::system_noise_gate(bool on) { return system_with(kSysNoiseGate, on ? 1 : 0); }
QByteArray DeviceCommands::system_dynamic_bass(bool on) { return system_with(kSysDynamicBass, on ? 1 : 0); }
QByteArray DeviceCommands::system_amp_mode(uint8_t mode) { return system_with(kSysAmpMode, mode); }
QByteArray DeviceCommands::system_attenuation(int value) { return system_with(kSysAttenuation, static_cast<uint8_t>(value & 0xFF)); }
QByteArray DeviceCommands::reset_outputs() { return system_with(kSysOutputs, kOutputsReset); }
QByteArray DeviceCommands::clear_outputs() { return system_with(kSysOutputs, kOutputsClear); }
QByteArray DeviceCommands::system_bridge(bool on) { return system_with(kSysBridge, on ? 1 : 0); }

QByteArray DeviceCommands::delete_preset(int index)
{
    return system_with(kSysPresetDelete, static_cast<uint8_t>((kPresetDeleteBase + index) & 0xFF));
}

QByteArray DeviceCommands::eq_function(int channel, uint8_t action, uint8_t eq_mode)
{
    QByteArray p = keep_filled({MessageType::kEqWide}, 4);
    put8(p, 1, channel);
    put8(p, 2, action);
    put8(p, 3, eq_mode);
    return FrameCodec::host_frame(p);
}

QList<QByteArray> DeviceCommands::preset_name_requests()
{
    QList<QByteArray> frames;
    // Builds one name request for each slot, 0 to 5.
    for (int i = 0; i < kPresetSlots; ++i) {
        QByteArray p = keep_filled({MessageType::kPresetName}, 2);
        put8(p, 1, i);
        frames.append(FrameCodec::host_frame(p));
    }
    return frames;
}

QByteArray DeviceCommands::factory_reset()
{
    return FrameCodec::host_frame(QByteArray(keep_filled({MessageType::kFactoryReset, 0x00, 0x00}, 3)));
}

// Assembles the frame by hand from the header bytes, the caller's length and payload unchanged,
// and a checksum over that length and payload.
QByteArray DeviceCommands::heartbeat(const QByteArray& len_and_payload)
{
    QByteArray frame;
    frame.append(static_cast<char>(FrameCodec::kHostHeader0));
    frame.append(static_cast<char>(FrameCodec::kHeader1));
    frame.append(len_and_payload);
    frame.append(static_cast<char>(FrameCodec::frame_checksum(len_and_payload)));
    return frame;
}

QByteArray DeviceCommands::request(const QByteArray& payload) { return FrameCodec::host_frame(payload); }

bool DeviceCommands::is_device_info_request(const QByteArray& payload)
{
    static const QByteArray kDeviceInfo("\xF0\x00\xFF\xFF", 4);
    // Matches payloads longer than three bytes that begin with this four-byte prefix.
    return static_cast<uint8_t>(payload.size()) > 3 && payload.startsWith(kDeviceInfo);
}

QByteArray DeviceCommands::scene_block(const QByteArray& scene_data, int scene, int block)
{
    // Blocks lie end to end within each scene: scene 1, block 2 starts at kSceneSize + 2 *
    // kSceneBlockSize, computed in 64 bits. A negative index, or a block reaching past scene_data,
    // gives an empty array.
    const qint64 start = qint64(scene) * kSceneSize + qint64(block) * kSceneBlockSize;
    if (scene < 0 || block < 0 || start + kSceneBlockSize > scene_data.size())
        return QByteArray();
    // The scene goes in byte 1 and the block in byte 3, with bytes 2, 4 and 5 zero; the block's
    // data follows.
    QByteArray p = keep_filled({MessageType::kSceneBlock, kKeep, 0x00, kKeep, 0x00, 0x00}, 6);
    put8(p, 1, scene);
    put8(p, 3, block);
    p.append(scene_data.mid(static_cast<int>(start), kSceneBlockSize));
    return FrameCodec::host_frame(p);
}

QByteArray DeviceCommands::firmware_block(const QByteArray& image, int index)
{
    const qint64 start = qint64(index) * kFirmwareBlockSize;
    // A partial last block is refused, which is why padded_firmware rounds the image up first.
    if (index < 0 || start + kFirmwareBlockSize > image.size())
        return QByteArray();
    QByteArray p = keep_filled({MessageType::kUpgrade, 0x03, kKeep, kKeep, 0x00}, 5);
    // The block index is written big-endian in bytes 2-3.
    put16(p, 2, static_cast<uint16_t>(index));
    p.append(image.mid(static_cast<int>(start), kFirmwareBlockSize));
    return FrameCodec::host_frame(p);
}

// Pads with 0xFF up to a whole number of blocks, then adds one more all-0xFF block, so an empty
// file becomes one block.
QByteArray DeviceCommands::padded_firmware(const QByteArray& file)
{
    QByteArray image = file;
    const int rest = image.size() % kFirmwareBlockSize;
    if (rest != 0)
        image.append(QByteArray(kFirmwareBlockSize - rest, static_cast<char>(0xFF)));
    image.append(QByteArray(kFirmwareBlockSize, static_cast<char>(0xFF)));
    return image;
}

// Drops the model magic header at the start of a scene file.
QByteArray DeviceCommands::scene_data_of_file(const QByteArray& file) { return file.mid(kModelMagicSize); }

QByteArray DeviceCommands::model_magic(int model)
{
    // Models 0-2 give kModelMagicSize bytes that all equal model + 1; any other model gives an
    // empty array.
    if (model < 0 || model > 2)
        return QByteArray();
    return QByteArray(kModelMagicSize, static_cast<char>(model + 1));
}
