/*
 * Checks the commands a write worker builds for the device. Each builder slot is run over a
 * simulated HID link and must deliver exactly its listed frames and log its own name first. The
 * value encoders, the firmware and scene file loaders, the heartbeat stop on a device-information
 * request and the per-model magic are checked on their own. The tests share global state (the HID
 * API, link_type, model_index, lr_link and the feature flags) and set what they read before each
 * call. A HidBench must exist before a slot is called, so that the worker is already linked to the
 * simulated device.
 */
#include "DeviceCommands.h"
#include "DeviceGlobals.h"
#include "FrameCodec.h"
#include "HidLink.h"
#include "LogCapture.h"
#include "SimDevice.h"
#include "SimHidDevice.h"
#include "WriteWorker.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

namespace {
// Spaces are removed before decoding so payloads can be written byte by byte; "AA 88" gives the
// two bytes 0xAA 0x88.
QByteArray hex(const char* text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }
// Wraps a payload in the host frame: the header, LEN and SUM are added by FrameCodec, so the rows
// only spell out the payload.
QByteArray frame_of(const char* payload_hex) { return FrameCodec::host_frame(hex(payload_hex)); }
// The 0xFF bytes expected after a firmware file's own bytes in the padded image.
QByteArray ff(int n) { return QByteArray(n, '\xFF'); }

// Byte i is (i * 7 + seed) & 0xFF, so neighbouring bytes differ and any slice taken at the wrong
// offset fails the comparison; seed 1 gives 1, 8, 15, and so on.
QByteArray counting(int size, int seed)
{
    QByteArray data(size, '\0');
    // For size 0 the loop never runs and the result is an empty array.
    for (int i = 0; i < size; ++i)
        data[i] = static_cast<char>((i * 7 + seed) & 0xFF);
    return data;
}

// One row of the slot table: the call to make on a linked worker and the frames the device must
// then have received.
struct SlotCase {
    const char* name;                          // the slot, also its first log line
    std::function<void(WriteWorker&)> call;
    // An empty list means the slot must write nothing at all.
    QList<QByteArray> frames;                  // exactly what reaches the device
};

// Every builder slot with the frames it must write. Payloads are given
// whole; LEN, SUM and the header come from the frame format.
const QList<SlotCase>& slot_cases()
{
    // Built once on the first call and shared by the data and test functions through the row
    // index. The first row is written out whole to pin the frame format: AA 88, then LEN 0x10 for
    // 16 payload bytes, then SUM 0x42. SUM is the low byte of LEN plus every payload byte
    // (0x10+0x01+0x03+0x35+0x05+12×0xFF = 0xC42). In the output rows FF leaves a field unchanged.
    // A gain of -6.5 dB goes out as 0x35 (53) with tenths 05, EQ gain -0.3 dB as 0x75 (120-3), and
    // Q 28.852 as 0x70B4 (28852).
    static const QList<SlotCase> cases = {
        {"sl_outchannel_set_gain", [](WriteWorker& w) { w.sl_outchannel_set_gain(3, -6.5f); },
         {hex("AA 88 10 01 03 35 05 FF FF FF FF FF FF FF FF FF FF FF FF 42")}},
        {"sl_outchannel_set_gain", [](WriteWorker& w) { w.sl_outchannel_set_gain(0, 0.0f); },
         {frame_of("01 00 3C 00 FF FF FF FF FF FF FF FF FF FF FF FF")}},
        {"sl_outchannel_set_gain", [](WriteWorker& w) { w.sl_outchannel_set_gain(1, -60.0f); },
         {frame_of("01 01 00 00 FF FF FF FF FF FF FF FF FF FF FF FF")}},
        {"sl_outchannel_set_gain", [](WriteWorker& w) { w.sl_outchannel_set_gain(15, 6.0f); },
         {frame_of("01 0F 42 00 FF FF FF FF FF FF FF FF FF FF FF FF")}},
        {"sl_outchannel_set_gain", [](WriteWorker& w) { w.sl_outchannel_set_gain(2, -12.3f); },
         {frame_of("01 02 2F 07 FF FF FF FF FF FF FF FF FF FF FF FF")}},
        {"sl_outchannel_set_delay", [](WriteWorker& w) { w.sl_outchannel_set_delay(0, 20.0f); },
         {frame_of("01 00 FF FF 4E 20 FF FF FF FF FF FF FF FF FF FF")}},
        {"sl_outchannel_set_delay", [](WriteWorker& w) { w.sl_outchannel_set_delay(4, 1.0f / 48.0f); },
         {frame_of("01 04 FF FF 00 14 FF FF FF FF FF FF FF FF FF FF")}},
        {"sl_outchannel_set_hpassFreq", [](WriteWorker& w) { w.sl_outchannel_set_hpassFreq(4, 1000); },
         {frame_of("01 04 FF FF FF FF 03 E8 FF FF FF FF FF FF FF FF")}},
        {"sl_outchannel_set_hpassSlope", [](WriteWorker& w) { w.sl_outchannel_set_hpassSlope(1, 3); },
         {frame_of("01 01 FF FF FF FF FF FF 03 FF FF FF FF FF FF FF")}},
        {"sl_outchannel_set_hpassType", [](WriteWorker& w) { w.sl_outchannel_set_hpassType(1, 2); },
         {frame_of("01 01 FF FF FF FF FF FF FF 02 FF FF FF FF FF FF")}},
        {"sl_outchannel_set_lpassFreq", [](WriteWorker& w) { w.sl_outchannel_set_lpassFreq(2, 20000); },
         {frame_of("01 02 FF FF FF FF FF FF FF FF 4E 20 FF FF FF FF")}},
        {"sl_outchannel_set_lpassSlope", [](WriteWorker& w) { w.sl_outchannel_set_lpassSlope(2, 7); },
         {frame_of("01 02 FF FF FF FF FF FF FF FF FF FF 07 FF FF FF")}},
        {"sl_outchannel_set_lpassType", [](WriteWorker& w) { w.sl_outchannel_set_lpassType(2, 0); },
         {frame_of("01 02 FF FF FF FF FF FF FF FF FF FF FF 00 FF FF")}},
        {"sl_outchannel_set_phase", [](WriteWorker& w) { w.sl_outchannel_set_phase(5, true); },
         {frame_of("01 05 FF FF FF FF FF FF FF FF FF FF FF FF 01 FF")}},
        {"sl_outchannel_set_phase", [](WriteWorker& w) { w.sl_outchannel_set_phase(5, false); },
         {frame_of("01 05 FF FF FF FF FF FF FF FF FF FF FF FF 00 FF")}},
        {"sl_outchannel_set_mute", [](WriteWorker& w) { w.sl_outchannel_set_mute(0, true); },
         {frame_of("01 00 FF FF FF FF FF FF FF FF FF FF FF FF FF 7F")}},
        {"sl_outchannel_set_mute", [](WriteWorker& w) { w.sl_outchannel_set_mute(0, false); },
         {frame_of("01 00 FF FF FF FF FF FF FF FF FF FF FF FF FF 3F")}},
        {"sl_outchannel_set_type", [](WriteWorker& w) { w.sl_outchannel_set_type(0, 25); },
         {frame_of("01 00 FF FF FF FF FF FF FF FF FF FF FF FF FF D9")}},
        {"sl_mainout_data", [](WriteWorker& w) { w.sl_mainout_data(66, 0xFF); },
         {frame_of("01 F0 42 00 FF FF FF FF FF FF FF FF FF FF FF FF")}},
        {"sl_mainout_data", [](WriteWorker& w) { w.sl_mainout_data(DeviceCommands::kKeepMasterGain, 0x40); },
         {frame_of("01 F0 FF FF FF FF FF FF FF FF FF FF FF FF FF 40")}},
        {"sl_mainout_data", [](WriteWorker& w) { w.sl_mainout_data(DeviceCommands::kKeepMasterGain, 0x00); },
         {frame_of("01 F0 FF FF FF FF FF FF FF FF FF FF FF FF FF 00")}},
        {"sl_channel_eq_set_freq", [](WriteWorker& w) { w.sl_channel_eq_set_freq(1, 5, 1000); },
         {frame_of("20 01 05 03 E8 FF FF FF")}},
        {"sl_channel_eq_set_q", [](WriteWorker& w) { w.sl_channel_eq_set_q(0, 3, 28.852f); },
         {frame_of("20 00 03 FF FF 70 B4 FF")}},
        {"sl_channel_eq_set_q", [](WriteWorker& w) { w.sl_channel_eq_set_q(0, 30, 2.041f); },
         {frame_of("20 00 1E FF FF 07 F9 FF")}},
        {"sl_channel_eq_set_gain", [](WriteWorker& w) { w.sl_channel_eq_set_gain(2, 0, -0.3f); },
         {frame_of("20 02 00 FF FF FF FF 75")}},
        {"sl_channel_eq_set_gain", [](WriteWorker& w) { w.sl_channel_eq_set_gain(2, 0, 12.0f); },
         {frame_of("20 02 00 FF FF FF FF F0")}},
        {"sl_channel_eq_set_freqgain", [](WriteWorker& w) { w.sl_channel_eq_set_freqgain(2, 30, 20000, 6.0f); },
         {frame_of("20 02 1E 4E 20 FF FF B4")}},
        {"sl_mix_high", [](WriteWorker& w) { w.sl_mix_high(3, 0, 100); },
         {frame_of("10 00 03 64 FF FF FF FF FF FF FF FF FF")}},
        {"sl_mix_high", [](WriteWorker& w) { w.sl_mix_high(3, 9, 1); },
         {frame_of("10 00 03 FF FF FF FF FF FF FF FF FF 01")}},
        {"sl_mix_ble", [](WriteWorker& w) { w.sl_mix_ble(2, 1, 50); },
         {frame_of("10 01 02 FF 32 FF FF FF FF")}},
        {"sl_mix_coax", [](WriteWorker& w) { w.sl_mix_coax(2, 0, 50); },
         {frame_of("10 01 02 FF FF 32 FF FF FF")}},
        {"sl_mix_low", [](WriteWorker& w) { w.sl_mix_low(2, 1, 75); },
         {frame_of("10 01 02 FF FF FF FF FF 4B")}},
        {"sl_main_mix_source", [](WriteWorker& w) { w.sl_main_mix_source(5, 254); },
         {frame_of("10 F1 05 FE")}},
        {"sl_main_mix_source", [](WriteWorker& w) { w.sl_main_mix_source(255, 2); },
         {frame_of("10 F1 FF 02")}},
        {"sl_system_set_linked", [](WriteWorker& w) { lr_link = false; w.sl_system_set_linked(2); },
         {frame_of("42 FF FF FF 00 FF FF FF FF FF FF FF")}},
        {"sl_system_set_linked", [](WriteWorker& w) { lr_link = true; w.sl_system_set_linked(1); },
         {frame_of("42 FF FF FF 01 FF FF FF FF FF FF FF")}},
        {"sl_system_set_linked", [](WriteWorker& w) { lr_link = true; w.sl_system_set_linked(2); },
         {frame_of("42 FF FF FF 02 FF FF FF FF FF FF FF")}},
        {"sl_system_set_noisegate", [](WriteWorker& w) { noise_gate_on = true; w.sl_system_set_noisegate(); },
         {frame_of("42 FF FF FF FF 01 FF FF FF FF FF FF")}},
        {"sl_system_set_noisegate", [](WriteWorker& w) { noise_gate_on = false; w.sl_system_set_noisegate(); },
         {frame_of("42 FF FF FF FF 00 FF FF FF FF FF FF")}},
        {"sl_system_set_dbs", [](WriteWorker& w) { dynamic_bass_on = true; w.sl_system_set_dbs(); },
         {frame_of("42 FF FF FF FF FF 01 FF FF FF FF FF")}},
        {"sl_system_set_amp", [](WriteWorker& w) { w.sl_system_set_amp(1); },
         {frame_of("42 FF FF FF FF FF FF 01 FF FF FF FF")}},
        {"sl_system_set_attenuation_ration", [](WriteWorker& w) { w.sl_system_set_attenuation_ration(0x12C); },
         {frame_of("42 FF FF FF FF FF FF FF 2C FF FF FF")}},
        {"sl_channel_reset", [](WriteWorker& w) { w.sl_channel_reset(); },
         {frame_of("42 FF FF FF FF FF FF FF FF 01 FF FF")}},
        {"sl_channel_clear", [](WriteWorker& w) { w.sl_channel_clear(); },
         {frame_of("42 FF FF FF FF FF FF FF FF 02 FF FF")}},
        {"sl_system_set_btg", [](WriteWorker& w) { btg_on = true; w.sl_system_set_btg(); },
         {frame_of("42 FF FF FF FF FF FF FF FF FF FF 01")}},
        {"sl_deletePreset", [](WriteWorker& w) { w.sl_deletePreset(2); },
         {frame_of("42 52 FF FF FF FF FF FF FF FF FF FF")}},
        {"sl_chanel_function", [](WriteWorker& w) { w.sl_chanel_function(3, 2, 0xFF); },
         {frame_of("44 03 02 FF")}},
        {"sl_chanel_function", [](WriteWorker& w) { w.sl_chanel_function(0, 0, 1); },
         {frame_of("44 00 00 01")}},
        {"sl_get_allPresetMsg", [](WriteWorker& w) { w.sl_get_allPresetMsg(); },
         {hex("AA 88 02 45 00 47"), hex("AA 88 02 45 01 48"), hex("AA 88 02 45 02 49"),
          hex("AA 88 02 45 03 4A"), hex("AA 88 02 45 04 4B"), hex("AA 88 02 45 05 4C")}},
        {"sl_factory_reset", [](WriteWorker& w) { w.sl_factory_reset(); },
         {hex("AA 88 03 46 00 00 49")}},
        {"sl_heart", [](WriteWorker& w) { w.sl_heart(hex("02 40 02")); },
         {hex("AA 88 02 40 02 44")}},
        {"sl_request_data", [](WriteWorker& w) { w.sl_request_data(hex("F0 00 FF FF")); },
         {hex("AA 88 04 F0 00 FF FF F2")}},
        {"sl_request_data", [](WriteWorker& w) { w.sl_request_data(hex("51 03 00 14 00 04")); },
         {frame_of("51 03 00 14 00 04")}},
        {"sl_mcu_send_scenedata",
         [](WriteWorker& w) { w.scene_send_data = counting(2 * 4200, 1); w.sl_mcu_send_scenedata(1, 20); },
         {FrameCodec::host_frame(hex("50 01 00 14 00 00") + counting(2 * 4200, 1).mid(4200 + 4000, 200))}},
        {"sl_mcu_send_scenedata",
         [](WriteWorker& w) { w.scene_send_data = counting(4200, 2); w.sl_mcu_send_scenedata(0, 0); },
         {FrameCodec::host_frame(hex("50 00 00 00 00 00") + counting(200, 2))}},
        {"sl_mcu_send_scenedata",
         [](WriteWorker& w) { w.scene_send_data = counting(4200, 1); w.sl_mcu_send_scenedata(1, 0); },
         {}},
        {"sl_mcu_send_scenedata",
         [](WriteWorker& w) { w.scene_send_data = counting(4100, 1); w.sl_mcu_send_scenedata(0, 20); },
         {}},
        {"sl_mcu_binData", [](WriteWorker& w) { w.firmware_image = counting(384, 3); w.sl_mcu_binData(2); },
         {FrameCodec::host_frame(hex("23 03 00 02 00") + counting(384, 3).mid(256, 128))}},
        {"sl_mcu_binData", [](WriteWorker& w) { w.firmware_image = counting(128 * 300, 4); w.sl_mcu_binData(299); },
         {FrameCodec::host_frame(hex("23 03 01 2B 00") + counting(128 * 300, 4).mid(128 * 299, 128))}},
        {"sl_mcu_binData", [](WriteWorker& w) { w.firmware_image = counting(384, 3); w.sl_mcu_binData(3); },
         {}},
        {"sl_mcu_binData", [](WriteWorker& w) { w.firmware_image = counting(384, 3); w.sl_mcu_binData(-1); },
         {}},
    };
    // In the scene rows a packet is 200 bytes taken at scene × 4200 + packet × 200. Scene 1,
    // packet 20 therefore sends bytes 8200 to 8399 after the header 50 01 00 14 00 00. Scene 1 of
    // a 4200-byte buffer, or packet 20 of a 4100-byte one, would run past the data and writes
    // nothing. Firmware blocks are 128 bytes at block × 128, with the block number in two bytes
    // (299 as 01 2B). Block 3 of a 384-byte image and block -1 write nothing.
    return cases;
}

// A worker on the HID link to the simulated device, in the test's thread:
// every frame a slot writes arrives at the device whole, report by report.
struct HidBench {
    // The members are built in declaration order: the simulated device first, the HID wrapper on
    // it, and the worker last.
    SimDevice device;
    SimHidDevice hid{device};
    std::unique_ptr<WriteWorker> worker;

    // Routes the HID calls to the simulated device and selects link type 2 before the worker is
    // created and linked, so that sl_dev_linked finds the simulated HID.
    HidBench()
    {
        set_hid_api(&hid);
        link_type = 2;
        worker = std::make_unique<WriteWorker>();
        worker->sl_dev_linked();
    }
    // The worker is shut down while the simulated HID is still installed. Only then is the HID API
    // cleared and link_type reset to 0, so a later test does not find a HID link left behind.
    ~HidBench()
    {
        worker->shutdown();
        set_hid_api(nullptr);
        link_type = 0;
    }
};
} // namespace

class TestDeviceCommands : public QObject {
    Q_OBJECT
private slots:
    void slot_writes_its_frames_data();
    void slot_writes_its_frames();
    void encodings_data();
    void encodings();
    void every_tenth_of_a_db_is_exact();
    void device_info_request_stops_the_heartbeat_data();
    void device_info_request_stops_the_heartbeat();
    void firmware_image_is_padded_data();
    void firmware_image_is_padded();
    void unreadable_files_empty_their_buffer();
    void scene_file_header_is_dropped();
    void model_magic_follows_the_model_data();
    void model_magic_follows_the_model();
    void commands_change_the_simulated_device();
    void serial_writes_need_an_open_port();
};

// One row per table entry, named by index and slot name, since several slots appear more than
// once. Rows that read globals set them in their own call; the lr_link rows show an unlinked call
// sending 00 whatever its argument.
void TestDeviceCommands::slot_writes_its_frames_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < slot_cases().size(); ++i)
        QTest::addRow("%d %s", i, slot_cases()[i].name) << i;
}

// A fresh bench per row, so no frame from an earlier row is left in the device log.
void TestDeviceCommands::slot_writes_its_frames()
{
    QFETCH(int, row);
    const SlotCase& c = slot_cases()[row];
    HidBench bench;
    QVERIFY(bench.hid.is_open());
    // Drops whatever the device received while the worker was linking, so only the slot's own
    // frames are compared.
    bench.device.clear_log();
    // Started after the bench is built, so its first line comes from the slot under test rather
    // than from sl_dev_linked.
    LogCapture log;
    c.call(*bench.worker);

    // The comparison is exact and in order, so an extra frame, a missing one or a wrong report
    // split all fail.
    QCOMPARE(bench.device.received_frames(), c.frames);
    QCOMPARE(bench.device.rejected_frames(), 0);
    QCOMPARE(bench.hid.malformed_reports(), 0);
    // Even rows that expect no frame must log the slot's name.
    QVERIFY(!log.lines().isEmpty());
    QCOMPARE(log.lines().first(), QString::fromLatin1(c.name));
}

void TestDeviceCommands::encodings_data()
{
    // gain_fields splits a gain into an integer part (gain + 60) and a tenths digit; -6.5 dB gives
    // 53.5, that is 53 and 5.
    QTest::addColumn<float>("gain");
    QTest::addColumn<int>("integer_part");
    QTest::addColumn<int>("tenths");
    QTest::newRow("-6.5 dB") << -6.5f << 53 << 5;
    QTest::newRow("0 dB") << 0.0f << 60 << 0;
    QTest::newRow("-60 dB") << -60.0f << 0 << 0;
    QTest::newRow("+6 dB") << 6.0f << 66 << 0;
    // Rounding to the nearest tenth comes before the split: 59.95 must give 60 and 0, not 59 and
    // 9.
    QTest::newRow("-0.05 dB rounds") << -0.05f << 60 << 0;
    // Below -60 dB the integer part stays at 0 while the tenths keep the 5.
    QTest::newRow("below -60 dB") << -60.5f << 0 << 5;
}

void TestDeviceCommands::encodings()
{
    QFETCH(float, gain);
    QFETCH(int, integer_part);
    QFETCH(int, tenths);
    uint8_t i = 0, t = 0;
    DeviceCommands::gain_fields(gain, i, t);
    QCOMPARE(int(i), integer_part);
    QCOMPARE(int(t), tenths);
}

// Every editor step of the EQ gain and the Q table's awkward values must
// encode to the value the user sees.
void TestDeviceCommands::every_tenth_of_a_db_is_exact()
{
    // Covers every tenth from -12.0 to +12.0 dB, and each must give the byte 120 + tenths, so
    // -12.0 gives 0 and +12.0 gives 240. Values such as -0.3f are not exact in binary, so the
    // encoder has to round rather than truncate.
    for (int tenths = -120; tenths <= 120; ++tenths) {
        const float gain = static_cast<float>(tenths) / 10.0f;
        QCOMPARE(int(DeviceCommands::eq_gain_byte(gain)), 120 + tenths);
    }
    // q_code is Q × 1000, and each of these values must come out exact, for example 28.852 as
    // 28852.
    const QList<QPair<float, int>> qs = {{2.201f, 2201}, {2.041f, 2041}, {28.852f, 28852},
                                         {0.404f, 404}, {1.0f, 1000}, {0.5f, 500}};
    for (const auto& q : qs)
        QCOMPARE(int(DeviceCommands::q_code(q.first)), q.second);
    // delay_code multiplies by 1000; 1/48 is 20.83 after that, and the expected code keeps only
    // the 20.
    QCOMPARE(int(DeviceCommands::delay_code(20.0f)), 20000);
    QCOMPARE(int(DeviceCommands::delay_code(1.0f / 48.0f)), 20);
}

void TestDeviceCommands::device_info_request_stops_the_heartbeat_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("expected");
    // The request counts as a device-information request when its first four bytes are F0 00 FF
    // FF; extra bytes after them still count.
    QTest::newRow("device information") << hex("F0 00 FF FF") << true;
    QTest::newRow("with more bytes") << hex("F0 00 FF FF 00") << true;
    QTest::newRow("outputs read-back") << hex("F0 01 F1 FF") << false;
    // Three bytes are too few to match even when they agree with the first three of the pattern.
    QTest::newRow("too short") << hex("F0 00 FF") << false;
    QTest::newRow("preset load") << hex("5A 01") << false;
}

void TestDeviceCommands::device_info_request_stops_the_heartbeat()
{
    QFETCH(QByteArray, payload);
    QFETCH(bool, expected);
    HidBench bench;
    // si_Heartstop must fire once for a device-information request and not at all for any other
    // payload.
    QSignalSpy heartstop(bench.worker.get(), &WriteWorker::si_Heartstop);
    bench.worker->sl_request_data(payload);
    QCOMPARE(bench.worker->expect_device_info, expected);
    QCOMPARE(heartstop.count(), expected ? 1 : 0);
}

void TestDeviceCommands::firmware_image_is_padded_data()
{
    QTest::addColumn<int>("file_size");
    QTest::addColumn<int>("image_size");
    // The expected sizes are the file size rounded up to a multiple of 128, plus one further
    // 128-byte block of 0xFF: 200 goes to 256 + 128 = 384, 1 to 256, and 0 to 128.
    QTest::newRow("two whole blocks") << 256 << 384;
    QTest::newRow("part of a block") << 200 << 384;
    QTest::newRow("one byte") << 1 << 256;
    QTest::newRow("empty") << 0 << 128;
}

void TestDeviceCommands::firmware_image_is_padded()
{
    QFETCH(int, file_size);
    QFETCH(int, image_size);
    QTemporaryDir dir;
    const QString path = dir.filePath("image.bin");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(counting(file_size, 9));
    file.close();

    WriteWorker worker;
    worker.sl_binFile(path);
    QCOMPARE(worker.firmware_image.size(), image_size);
    // The file's own bytes come first and unchanged; every byte after them must be 0xFF.
    QCOMPARE(worker.firmware_image.left(file_size), counting(file_size, 9));
    QCOMPARE(worker.firmware_image.mid(file_size), ff(image_size - file_size));
}

// A file that cannot be read must not leave the previous one to be sent.
void TestDeviceCommands::unreadable_files_empty_their_buffer()
{
    WriteWorker worker;
    QSignalSpy failed(&worker, &WriteWorker::si_file_read_failed);
    // Both buffers are filled first, so a failed read that left the old contents would show.
    worker.firmware_image = counting(384, 1);
    worker.scene_send_data = counting(4200, 1);

    worker.sl_binFile(QStringLiteral("/nonexistent/image.bin"));
    QVERIFY(worker.firmware_image.isEmpty());
    // sl_writefile takes its path from the global scene_load_path rather than from an argument.
    scene_load_path = QStringLiteral("/nonexistent/scene.file");
    worker.sl_writefile();
    QVERIFY(worker.scene_send_data.isEmpty());

    // Exactly one failure signal is expected per unreadable file, each carrying that file's path,
    // in call order.
    QCOMPARE(failed.count(), 2);
    QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("/nonexistent/image.bin"));
    QCOMPARE(failed.at(1).at(0).toString(), QStringLiteral("/nonexistent/scene.file"));
}

void TestDeviceCommands::scene_file_header_is_dropped()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("scene.file");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A 10-byte header in front of 4200 bytes of scene data; only the bytes after the header may
    // reach scene_send_data.
    file.write(QByteArray(10, '\x02') + counting(4200, 5));
    file.close();
    scene_load_path = path;

    WriteWorker worker;
    QSignalSpy failed(&worker, &WriteWorker::si_file_read_failed);
    worker.sl_writefile();
    QCOMPARE(worker.scene_send_data, counting(4200, 5));
    QCOMPARE(failed.count(), 0);
}

void TestDeviceCommands::model_magic_follows_the_model_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QByteArray>("magic");
    // The magic is ten bytes, each the model index plus one; an index outside 0 to 2 gives an
    // empty magic.
    QTest::newRow("model 0") << 0 << QByteArray(10, '\x01');
    QTest::newRow("model 2") << 2 << QByteArray(10, '\x03');
    QTest::newRow("outside the models") << 3 << QByteArray();
    QTest::newRow("negative") << -1 << QByteArray();
}

void TestDeviceCommands::model_magic_follows_the_model()
{
    QFETCH(int, model);
    QFETCH(QByteArray, magic);
    // model_magic is read when the worker is built, so model_index is changed only around the
    // construction and restored at once.
    const int saved = model_index;
    model_index = model;
    WriteWorker worker;
    model_index = saved;
    QCOMPARE(worker.model_magic, magic);
    // A freshly built worker starts with empty buffers and every flag off.
    QVERIFY(worker.scene_collector.isEmpty() && worker.firmware_image.isEmpty() && worker.scene_send_data.isEmpty());
    QVERIFY(!worker.save_local_armed && !worker.save_whole_armed && !worker.expect_device_info);
}

// The simulated device keeps what the commands set; the keep markers leave
// every other field alone.
void TestDeviceCommands::commands_change_the_simulated_device()
{
    HidBench bench;
    // Snapshot taken before the commands, so the fields they must not touch can be compared
    // afterwards.
    const SimOutput before = bench.device.snapshot().outputs[2];
    WriteWorker& w = *bench.worker;
    w.sl_outchannel_set_gain(2, -6.5f);
    w.sl_outchannel_set_mute(2, true);
    w.sl_outchannel_set_type(2, 9);
    w.sl_channel_eq_set_q(2, 4, 2.041f);
    w.sl_channel_eq_set_gain(2, 4, -3.0f);
    w.sl_mix_coax(2, 1, 40);
    w.sl_main_mix_source(6, 255);
    w.sl_mainout_data(DeviceCommands::kKeepMasterGain, 0x40);
    // sl_system_set_btg reads the global btg_on, which is set here and cleared again at the end of
    // the test.
    btg_on = true;
    w.sl_system_set_btg();
    w.sl_deletePreset(5);

    const SimState s = bench.device.snapshot();
    const SimOutput& out = s.outputs[2];
    // The same split as in the frame rows: -6.5 dB is kept as 53 and 5.
    QCOMPARE(int(out.gain_int), 53);
    QCOMPARE(int(out.gain_tenths), 5);
    QCOMPARE(int(out.mute), 1);
    QCOMPARE(int(out.position), 9);
    QCOMPARE(int(out.bands[4].q_milli), 2041);
    // An EQ gain of -3.0 dB is kept as the byte 120 - 30 = 90.
    QCOMPARE(int(out.bands[4].gain_byte), 90);
    // Setting Q and gain leaves the band's frequency as it was.
    QCOMPARE(out.bands[4].freq, before.bands[4].freq);
    QCOMPARE(int(out.mix_coax[1]), 40);
    QCOMPARE(out.delay_us, before.delay_us);
    QCOMPARE(out.hp_freq, before.hp_freq);
    QCOMPARE(int(s.sources.input), 6);
    // With 255 sent for the mix source the device reports 254, while the input takes the 6.
    QCOMPARE(int(s.sources.mix), 254);
    QCOMPARE(int(s.master.mute), 1);
    // The master command sent FF FF for the gain, so only the last byte changed.
    QCOMPARE(int(s.master.volume_byte), 60);
    // The BTG command shows up in the device's bridge field.
    QCOMPARE(int(s.system.bridge), 1);
    // Only preset 5 is removed; preset 4 stays stored.
    QVERIFY(!s.presets[5].stored);
    QVERIFY(s.presets[4].stored);
    // Output 1 was never addressed and keeps its earlier gain.
    QCOMPARE(s.outputs[1].gain_int, before.gain_int);
    btg_on = false;
}

// Without an open serial port the worker writes and logs nothing.
void TestDeviceCommands::serial_writes_need_an_open_port()
{
    // Selects the serial link without opening any port.
    link_type = 1;
    WriteWorker worker;
    LogCapture log;
    worker.sl_heart(hex("02 40 02"));
    worker.sl_outchannel_set_gain(0, 0.0f);
    // Each slot still logs its name, in call order, with no port behind the link; link_type is put
    // back to 0 afterwards.
    QCOMPARE(log.lines(), QStringList({"sl_heart", "sl_outchannel_set_gain"}));
    link_type = 0;
}

QTEST_GUILESS_MAIN(TestDeviceCommands)
#include "tst_device_commands.moc"
