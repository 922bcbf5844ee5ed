/*
 * Turns each reply body from the device into changes to the shared device records and into signals
 * on the worker. install gives FrameDispatcher one handler per reply type, with a minimum body
 * length taken from the highest byte offset that layout reads, so handlers index bytes up to that
 * offset without checking. Layouts whose length depends on a sub-type or band id (mixer rows, EQ
 * band pairs) check the extra length themselves. Record writes happen under one DeviceLock per
 * message, and the signals follow once the lock is released. A field for which ReplyFields::keep
 * reports true leaves its record unchanged. Scene data blocks go to the SceneCollector, which
 * reports when a save is complete.
 */
#include "DeviceReplies.h"

#include "DeviceCommands.h"
#include "DeviceData.h"
#include "FrameDispatcher.h"
#include "MessageType.h"
#include "ReplyFields.h"
#include "WriteWorker.h"

#include <QDebug>
#include <QTextCodec>

namespace {

// The output reply: offsets of its fields, and the mute-and-position byte.
constexpr int kOutputLastOffset = 15;
// Byte 15 of an output reply packs mute into bits 6-7 and the speaker position into bits 0-5: 0x47
// gives mute (0x47 >> 6) & 3 = 1 and position 0x47 & 0x3F = 7.
constexpr int kMuteShift = 6;
constexpr uint8_t kMuteBits = 0x03;
constexpr uint8_t kMuteOff = 0;
constexpr uint8_t kMuteOn = 1;
constexpr uint8_t kPositionBits = 0x3F;
// Gains travel 60 dB above the value shown: a gain byte of 54 means -6 dB.
constexpr int kGainOffsetDb = 60;
// The delay word is in microseconds, so 1500 becomes 1.5 ms.
constexpr float kMicrosecondsPerMs = 1000.0f;

// The mixer reply.
constexpr uint8_t kMixHigh = 0x00;
// Byte 1 of a mixer reply selects its layout: one high-input row, the other rows, or the two
// source selectors.
constexpr uint8_t kMixOther = 0x01;
constexpr uint8_t kMixSources = 0xF0;
constexpr uint8_t kMixSourcesReload = 0xF1;
// High-row cells start at offset 3, one per mixer input, so the row's last offset is 2 + the input
// count: 12 on a 10-input model.
constexpr int kMixFirstCellOffset = 3;
constexpr int kMixOtherLastOffset = 8;
constexpr int kMixSourcesLastOffset = 3;
constexpr int kLeft = 0;
constexpr int kRight = 1;

// The EQ reply: one band, or a pair of bands 2k and 2k + 1.
constexpr int kFirstPairId = 80;
// Ids 80-95 carry bands 2(id-80) and 2(id-80)+1: id 80 gives bands 0 and 1, id 95 gives bands 30
// and 31.
constexpr int kLastPairId = 95;
constexpr int kSingleBandLastOffset = 7;
constexpr int kBandPairLastOffset = 12;
constexpr int kFirstBandOffset = 3;
constexpr int kBandFieldSpan = 5;          // frequency, Q, gain
// Example: a gain byte of 150 becomes (150 - 120) / 10 = 3 dB.
constexpr int kBandGainZero = 120;         // tenths of a dB above -12 dB
// In a pair message a gain byte of 47 becomes 47 - 50 = -3 dB.
constexpr int kPairGainZero = 50;          // whole dB above -50 dB
constexpr float kPairGainPerDb = 1.0f;
// The Q word is in thousandths: 2201 gives 2.201.
constexpr double kQPerUnit = 0.001;

// The firmware upgrade reply.
constexpr uint8_t kUpgradeMode = 0x01;
// Total and Next replies carry a block count in the word at offset 2.
constexpr uint8_t kUpgradeTotal = 0x02;
constexpr uint8_t kUpgradeNext = 0x03;
constexpr int kUpgradeLastOffset = 3;

// The heartbeat reply: two texts of four bytes each.
constexpr int kHeartbeatTextSize = 4;
// The name and the MCU text sit back to back after the id byte at offset 3.
constexpr int kHeartbeatNameOffset = 4;
constexpr int kHeartbeatMcuOffset = 8;
constexpr int kHeartbeatIdOffset = 3;
constexpr int kHeartbeatLastOffset = 11;

constexpr int kSystemLastOffset = 11;
constexpr int kEqFunctionLastOffset = 3;
// The highest offset each remaining layout reads: bytes before it are needed, and bytes after it
// are optional.
constexpr int kPresetNameLastOffset = 1;   // the slot; the name may be empty

constexpr uint8_t kPresetDeleting = 0;
constexpr uint8_t kPresetSaving = 1;
constexpr int kPresetProgressLastOffset = 2;

constexpr int kSceneDataLastOffset = 3;     // scene, block, step; then the data
constexpr int kSceneDataOffset = 4;
constexpr int kSceneAckLastOffset = 3;

constexpr int kDeviceInfoLastOffset = 4;
constexpr int kDeviceInfoTextOffset = 5;

constexpr uint8_t kMixStep = 0x02;
constexpr uint8_t kEqStep = 0x03;
constexpr int kStepEndLastOffset = 3;

constexpr const char* kPresetNameCodec = "GB-2312";

// Uses noquote, so the text and its hex dump print without added quotes.
void log_reply(const QString& text, const QString& hex)
{
    qDebug().noquote() << text + QLatin1Char(' ') + hex;
}

// Compares bytes 1-3 of the body with one fixed pattern.
bool matches(const ReplyFields& f, uint8_t a, uint8_t b, uint8_t c)
{
    return f.byte(1) == a && f.byte(2) == b && f.byte(3) == c;
}

} // namespace

DeviceReplies::DeviceReplies(WriteWorker& worker)
    : worker_(worker),
      collector_(worker.scene_collector, worker.save_local_armed, worker.save_whole_armed)
{
}

void DeviceReplies::install(FrameDispatcher& dispatcher)
{
    using namespace MessageType;
    // body_size_for maps the highest offset a layout reads to the body length the dispatcher
    // demands before it calls the handler.
    const auto size = &ReplyFields::body_size_for;
    // Both output types share the layout and differ only in whether a master mute is announced as
    // well as stored.
    dispatcher.set_handler(kOutput, size(kOutputLastOffset),
                           [this](const QByteArray& b) { on_output(b, true); });
    dispatcher.set_handler(kOutputNoMute, size(kOutputLastOffset),
                           [this](const QByteArray& b) { on_output(b, false); });
    // The sources are the shortest mixer layout; the rows check their own.
    dispatcher.set_handler(kMixer, size(kMixSourcesLastOffset),
                           [this](const QByteArray& b) { on_mixer(b, true); });
    // Same handling as kMixer, but si_update_source is not emitted.
    dispatcher.set_handler(kMixerReadBack, size(kMixSourcesLastOffset),
                           [this](const QByteArray& b) { on_mixer(b, false); });
    // Registered with the single-band length; a band-pair id asks for the longer body inside
    // on_eq.
    dispatcher.set_handler(kEqBand, size(kSingleBandLastOffset),
                           [this](const QByteArray& b) { on_eq(b); });
    dispatcher.set_handler(kUpgrade, size(kUpgradeLastOffset), [this](const QByteArray& b) { on_upgrade(b); });
    dispatcher.set_handler(kHeartbeatReply, size(kHeartbeatLastOffset),
                           [this](const QByteArray& b) { on_heartbeat(b); });
    dispatcher.set_handler(kSystem, size(kSystemLastOffset), [this](const QByteArray& b) { on_system(b); });
    dispatcher.set_handler(kEqWide, size(kEqFunctionLastOffset),
                           [this](const QByteArray& b) { on_eq_function(b); });
    dispatcher.set_handler(kPresetName, size(kPresetNameLastOffset),
                           [this](const QByteArray& b) { on_preset_name(b); });
    dispatcher.set_handler(kPresetProgress, size(kPresetProgressLastOffset),
                           [this](const QByteArray& b) { on_preset_progress(b); });
    dispatcher.set_handler(kSceneBlock, size(kSceneDataLastOffset),
                           [this](const QByteArray& b) { on_scene_data(b); });
    dispatcher.set_handler(kSceneAck, size(kSceneAckLastOffset),
                           [this](const QByteArray& b) { on_scene_ack(b); });
    dispatcher.set_handler(kDeviceInfo, size(kDeviceInfoLastOffset),
                           [this](const QByteArray& b) { on_device_info(b); });
    // Step-end replies report that a whole mixer or EQ read-back has finished.
    dispatcher.set_handler(kReadBack, size(kStepEndLastOffset),
                           [this](const QByteArray& b) { on_step_end(b); });
}

QString DeviceReplies::decode_preset_name(const QByteArray& bytes)
{
    QTextCodec* codec = QTextCodec::codecForName(kPresetNameCodec);
    // codecForName returns null when the codec is not available, and the bytes are then read as
    // Latin-1.
    return codec ? codec->toUnicode(bytes) : QString::fromLatin1(bytes);
}

// ---- outputs and master -------------------------------------------------

void DeviceReplies::on_output(const QByteArray& body, bool announce_master_mute)
{
    const ReplyFields f(body);
    log_reply(announce_master_mute ? "PC receive  channel  data  0x01:" : "PC receive  channel  data  0x02:",
              f.hex());
    // Byte 1 names the output; the master is handled before the range check, so the output count
    // does not limit it.
    const uint8_t o = f.byte(1);
    if (o == DeviceCommands::kMasterOutput) {
        on_master(f, announce_master_mute);
        return;
    }
    // Outputs beyond the current model's count are dropped without a signal.
    if (o >= output_count())
        return;
    apply_output(o, f);
    // Emitted after apply_output's lock has been released, so a receiver can take the lock itself.
    emit worker_.si_reload_outChannel_data(o);
}

void DeviceReplies::on_master(const ReplyFields& f, bool announce_mute)
{
    // Only whole dB from byte 2 are used for the master: 50 gives -10 dB.
    if (!(f.keep(2) && f.keep(3)))
        emit worker_.si_master_vol(f.signed_byte(2) - kGainOffsetDb);
    const uint8_t mute = f.byte(kOutputLastOffset) >> kMuteShift & kMuteBits;
    // Mute codes 2 and 3 are invalid: master_mute is left as it was and nothing is announced.
    if (mute != kMuteOff && mute != kMuteOn)
        return;
    // Stored even when not announced, so an output reply without the announcement still updates
    // the record.
    master_mute = mute;
    if (announce_mute)
        emit worker_.si_master_mute(mute);
}

// One hold of the records' lock for the whole message, so an editor never
// sees a half-applied reply.
void DeviceReplies::apply_output(int o, const ReplyFields& f)
{
    // Held until the function returns, so every field of the message lands together.
    DeviceLock hold;
    if (!(f.keep(2) && f.keep(3))) {
        // Byte 3 is read as the decimal digits after the point: bytes 54 and 5 give "54.5", which
        // is -5.5 dB; 54 and 25 give -5.75 dB.
        const double gain = QString("%1.%2").arg(int(f.byte(2))).arg(int(f.byte(3))).toDouble() - kGainOffsetDb;
        set_channel_gain(o, static_cast<float>(gain));
    }
    const uint8_t last = f.byte(kOutputLastOffset);
    const uint8_t mute = last >> kMuteShift & kMuteBits;
    if (mute == kMuteOff || mute == kMuteOn)
        set_channel_mute(o, mute);
    const int position = last & kPositionBits;
    // A position is written only when it changes and lies inside 0-26; codes 27-63 are ignored.
    if (position != get_speaker_type(o) && position < kSpeakerPositionCount)
        set_speaker_type(o, position);
    if (!f.keep_word(4))
        set_channel_delay(o, f.word(4) / kMicrosecondsPerMs);
    // Crossover fields: high-pass frequency word 6, slope 8, type 9, then low-pass frequency word
    // 10, slope 12, type 13.
    if (!f.keep_word(6))
        set_hp_freq_linked(o, f.word(6));
    if (!f.keep(8))
        set_hp_slope_linked(o, f.byte(8));
    if (!f.keep(9))
        set_hp_type_linked(o, f.byte(9));
    if (!f.keep_word(10))
        set_lp_freq_linked(o, f.word(10));
    if (!f.keep(12))
        set_lp_slope_linked(o, f.byte(12));
    if (!f.keep(13))
        set_lp_type_linked(o, f.byte(13));
    // Any nonzero phase byte is stored as 1.
    if (!f.keep(14))
        set_channel_phase(o, f.byte(14) != 0 ? 1 : 0);
}

// ---- mixer and sources ----------------------------------------------------

void DeviceReplies::on_mixer(const QByteArray& body, bool announce_sources)
{
    const ReplyFields f(body);
    const uint8_t sub_type = f.byte(1);
    const bool row = sub_type == kMixHigh || sub_type == kMixOther;
    // Sources and unknown sub-types need only offset 3, and the other-rows layout needs offset 8.
    const int needed = sub_type == kMixHigh ? kMixFirstCellOffset - 1 + mixer_input_count()
        : sub_type == kMixOther             ? kMixOtherLastOffset
                                            : kMixSourcesLastOffset;
    // A short mixer reply is dropped without a log line or a signal.
    if (body.size() < ReplyFields::body_size_for(needed))
        return;
    // Row layouts name an output in byte 2; source layouts have no output and skip this check.
    if (row && f.byte(2) >= output_count())
        return;

    switch (sub_type) {
    case kMixHigh:
        log_reply("PC receive mix high data:", f.hex_from(2));
        apply_high_row(f);
        emit worker_.si_reload_mix_high_data(f.byte(2));
        break;
    case kMixOther:
        log_reply("PC receive mix blc data:", f.hex_from(2));
        apply_other_rows(f);
        emit worker_.si_reload_mix_blc_data(f.byte(2));
        break;
    case kMixSources:
    case kMixSourcesReload:
        log_reply("PC receive mixsource data:", f.hex_from(2));
        apply_sources(f);
        // Only the 0xF1 variant asks views to reload the source controls.
        if (sub_type == kMixSourcesReload)
            emit worker_.si_reload_source();
        break;
    default:
        break;
    }
    // Runs for every sub-type that passed the length checks, unknown ones included.
    if (announce_sources)
        emit worker_.si_update_source(static_cast<uchar>(get_input_source()),
                                      static_cast<uchar>(get_mix_source()));
}

void DeviceReplies::apply_high_row(const ReplyFields& f)
{
    DeviceLock hold;
    // With no mix matrix yet, the row is ignored, but on_mixer still emits its reload signal.
    if (!mix_matrix)
        return;
    const int o = f.byte(2);
    for (int i = 0; i < mixer_input_count(); ++i) {
        // Input i fills the cell at offset 3 + i of output o's column.
        const int offset = kMixFirstCellOffset + i;
        if (!f.keep(offset))
            mix_matrix->set_high(i, o, f.byte(offset));
    }
}

void DeviceReplies::apply_other_rows(const ReplyFields& f)
{
    DeviceLock hold;
    if (!mix_matrix)
        return;
    const int o = f.byte(2);
    // The member pointer picks the matrix group, and the row index picks left or right within it.
    const auto set = [&](int offset, void (MixMatrix::*setter)(int, int, int), int row) {
        if (!f.keep(offset))
            (mix_matrix->*setter)(row, o, f.byte(offset));
    };
    set(3, &MixMatrix::set_ble, kLeft);
    set(4, &MixMatrix::set_ble, kRight);
    set(5, &MixMatrix::set_coax, kLeft);
    set(6, &MixMatrix::set_coax, kRight);
    set(7, &MixMatrix::set_low, kLeft);
    set(8, &MixMatrix::set_low, kRight);
}

void DeviceReplies::apply_sources(const ReplyFields& f)
{
    DeviceLock hold;
    // Offset 2 holds the input source and offset 3 the mix source.
    if (!f.keep(2))
        set_input_source(f.byte(2));
    if (!f.keep(3))
        set_mix_source(f.byte(3));
}

// ---- EQ bands ------------------------------------------------------------

void DeviceReplies::on_eq(const QByteArray& body)
{
    const ReplyFields f(body);
    // The band id is in byte 2: 0-30 is a single band, and 80-95 is a pair of bands.
    const int id = f.byte(2);
    const bool pair = id >= kFirstPairId && id <= kLastPairId;
    if (pair && body.size() < ReplyFields::body_size_for(kBandPairLastOffset))
        return;
    log_reply("PC receive eq data:", f.hex());
    const int o = f.byte(1);
    if (o >= output_count())
        return;
    // Single bands carry gain in tenths of a dB above -12.
    if (id <= kLastBand) {
        apply_band(o, id, f, kFirstBandOffset, kBandGainZero, kBandGainStepsPerDb);
        return;
    }
    // Ids 31-79 and above 95 are logged but ignored.
    if (!pair)
        return;
    // Example: id 83 gives bands 6 and 7, and the second band's fields start at offset 3 + 5 = 8.
    const int first = 2 * (id - kFirstPairId);
    apply_band(o, first, f, kFirstBandOffset, kPairGainZero, kPairGainPerDb);
    // Id 95 would name bands 30 and 31; only band 30 exists, so the second half is skipped.
    if (first + 1 <= kLastBand)
        apply_band(o, first + 1, f, kFirstBandOffset + kBandFieldSpan, kPairGainZero, kPairGainPerDb);
}

void DeviceReplies::apply_band(int o, int n, const ReplyFields& f, int offset, int gain_zero, float gain_per_db)
{
    {
        DeviceLock hold;
        // Each band is a frequency word at offset, a Q word at offset + 2, and a gain byte at
        // offset + 4.
        if (!f.keep_word(offset))
            set_band_freq_linked(o, n, f.word(offset));
        if (!f.keep_word(offset + 2))
            set_band_q_linked(o, n, static_cast<float>(f.word(offset + 2) * kQPerUnit));
        if (!f.keep(offset + 4))
            set_band_gain_linked(o, n, (f.byte(offset + 4) - gain_zero) / gain_per_db);
    }
    // Outside the inner block, so the lock is already released when receivers run.
    emit worker_.si_reload_eq_data(o, n);
}

// ---- messages that only announce ----------------------------------------

void DeviceReplies::on_upgrade(const QByteArray& body)
{
    const ReplyFields f(body);
    log_reply("receive upgrade data", f.hex());
    // Only these exact byte patterns change the upgrade state; any other mode reply is only
    // logged.
    if (matches(f, kUpgradeMode, 0x00, 0x02))
        emit worker_.si_mcu_intoUpgrade();
    else if (matches(f, kUpgradeMode, 0x01, 0xBB))
        emit worker_.si_mcu_outUpgrade();
    else if (f.byte(1) == kUpgradeTotal)
        emit worker_.si_mcu_totalBlocks(f.word(2));
    else if (f.byte(1) == kUpgradeNext)
        emit worker_.si_mcu_curBlocks(f.word(2));
}

void DeviceReplies::on_heartbeat(const QByteArray& body)
{
    const ReplyFields f(body);
    log_reply("Pc receive heartbeat ", f.hex());
    // Each text is four bytes in the local 8-bit encoding: bytes 4-7 give the name and bytes 8-11
    // the MCU text.
    const QString name = QString::fromLocal8Bit(f.from(kHeartbeatNameOffset).left(kHeartbeatTextSize));
    const QString mcu = QString::fromLocal8Bit(f.from(kHeartbeatMcuOffset).left(kHeartbeatTextSize));
    emit worker_.si_hear_msg(f.signed_byte(kHeartbeatIdOffset), name, mcu);
}

void DeviceReplies::on_system(const QByteArray& body)
{
    const ReplyFields f(body);
    log_reply("PC receive  system  data:", f.hex());
    // Bytes 4-8 and 11 are read; bytes 9 and 10 are not used.
    if (!f.keep(4))
        lr_link = f.byte(4) != 0;
    if (!f.keep(5))
        noise_gate_on = f.byte(5) != 0;
    if (!f.keep(6))
        dynamic_bass_on = f.byte(6) != 0;
    // The mode signal fires only when the mode changes, and before amp_mode is updated, so a
    // directly connected slot still sees the previous mode.
    if (!f.keep(7) && f.byte(7) != amp_mode) {
        emit worker_.si_afmModel_change(f.byte(7));
        amp_mode = f.byte(7);
    }
    if (!f.keep(8))
        attenuation_ratio = f.byte(8);
    if (!f.keep(11))
        btg_on = f.byte(11) != 0;
    // Both signals fire for every system reply, even when every field was kept.
    emit worker_.si_system_reload();
    emit worker_.si_channel_load_success();
}

void DeviceReplies::on_eq_function(const QByteArray& body)
{
    const ReplyFields f(body);
    log_reply("PC receive process chanel function", f.hex());
    // Bytes 1-3 are passed on undecoded.
    emit worker_.si_process_chanel_function(f.byte(1), f.byte(2), f.byte(3));
}

void DeviceReplies::on_preset_name(const QByteArray& body)
{
    const ReplyFields f(body);
    // Byte 1 is the slot and everything from byte 2 is the name, which can be empty since only
    // byte 1 is required.
    const QString name = decode_preset_name(f.text_from(2));
    qDebug().noquote() << QString("PC receive preset name data %1 name %2").arg(f.hex_from(2), name);
    emit worker_.si_scene_name(f.byte(1), name);
}

void DeviceReplies::on_preset_progress(const QByteArray& body)
{
    const ReplyFields f(body);
    log_reply("PC receive process data", f.hex());
    // Byte 1 selects delete or save and byte 2 is the progress value; any other byte 1 is only
    // logged.
    if (f.byte(1) == kPresetDeleting)
        emit worker_.si_delete_process(f.byte(2));
    else if (f.byte(1) == kPresetSaving)
        emit worker_.si_save_process(f.byte(2));
}

void DeviceReplies::on_scene_data(const QByteArray& body)
{
    const ReplyFields f(body);
    log_reply("receive mcu data", f.hex());
    const SceneCollector::Position answer{f.byte(1), f.byte(2), f.byte(3)};
    // Emitted for every block, before the collector sees it.
    emit worker_.si_mcu_msg(answer.scene, answer.block, answer.step);
    const SceneCollector::Outcome outcome
        = collector_.take_answer(answer, f.from(kSceneDataOffset), scene_save_path.get(), worker_.model_magic);
    if (outcome != SceneCollector::Outcome::NotLast)
        emit worker_.si_scene_saved(outcome == SceneCollector::Outcome::Saved);
}

void DeviceReplies::on_scene_ack(const QByteArray& body)
{
    const ReplyFields f(body);
    log_reply("PC receive send2mcu res", f.hex());
    // Passes bytes 1 and 3; byte 2 is not forwarded.
    emit worker_.si_mcu_res(f.byte(1), f.byte(3));
}

// Acted on only when asked for: an unrequested answer is only logged.
void DeviceReplies::on_device_info(const QByteArray& body)
{
    const ReplyFields f(body);
    log_reply("PC receive  dev  msg:", f.hex());
    if (!worker_.expect_device_info)
        return;
    // Cleared on the first reply after the request, so one request is answered once.
    worker_.expect_device_info = false;
    // Byte 1 has to equal the model index; otherwise si_error reports kWrongModelError and no text
    // is emitted.
    if (f.byte(1) != model_index) {
        emit worker_.si_error(kWrongModelError);
        return;
    }
    // The info text runs from offset 5 to the end of the body.
    emit worker_.si_dev_msg(QString::fromLatin1(f.text_from(kDeviceInfoTextOffset)));
}

void DeviceReplies::on_step_end(const QByteArray& body)
{
    const ReplyFields f(body);
    log_reply("receive data success", f.hex());
    // Patterns other than these two are only logged.
    if (matches(f, kMixStep, 0xFF, 0xFF))
        emit worker_.si_Mix_load_success();
    else if (matches(f, kEqStep, 0xF1, 0x00))
        emit worker_.si_Eq_data_success();
}
