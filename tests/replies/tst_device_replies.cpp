/*
 * Table tests of how WriteWorker acts on single reply frames. Each row resets the device records
 * to one of three models, applies named preconditions, wraps its payload as a HID input report and
 * feeds it to a fresh worker through sl_receive_msg_HID. feed then reports the record changes from
 * two RecordSnapshot maps, the emitted signals from a ReplySignalLog and the number of si_Receive
 * frames. Further tests cut each payload short to check that no prefix acts, pad the report with a
 * non-zero byte to check that text ends at the frame, capture log lines with LogLines, and check
 * that preset names decode back from GB2312.
 */
#include "DeviceData.h"
#include "DeviceReplies.h"
#include "FrameCodec.h"
#include "FreshDeviceRecords.h"
#include "RecordSnapshot.h"
#include "ReplySignalLog.h"
#include "WriteWorker.h"

#include <QMutex>
#include <QSignalSpy>
#include <QTextCodec>
#include <QtTest>
#include <memory>

namespace {

// Spaces are removed before decoding, so rows can list bytes in pairs: "01 03" gives the two bytes
// 0x01 and 0x03.
QByteArray hex(const QString& text) { return QByteArray::fromHex(text.toLatin1().replace(' ', "")); }
// Same nine-digit format as RecordSnapshot's floats, so val(1.234f) matches the snapshot text
// exactly where "1.234" would not.
QString val(float f) { return QString::number(static_cast<double>(f), 'g', 9); }

// A reply frame as the HID link delivers it: one 64-byte input report,
// zero-padded behind the frame.
QByteArray hid_report(const QByteArray& payload, char filler = '\0')
{
    // Padding only grows a frame shorter than kHidInputReportSize; a longer frame is left as it
    // is. filler defaults to zero; report_filler_is_not_read passes 'Z' to show which bytes the
    // handlers read.
    QByteArray report = FrameCodec::device_frame(payload);
    if (report.size() < FrameCodec::kHidInputReportSize)
        report.append(QByteArray(FrameCodec::kHidInputReportSize - report.size(), filler));
    return report;
}

// Preconditions of a row, comma separated.
void apply_preconditions(const QString& pre, WriteWorker& worker)
{
    // Names are split on commas with empty parts skipped, so an empty string applies nothing.
    // lr_link, master_mute and amp_mode are globals, while expect_device_info belongs to the
    // worker and is what device-information replies need before they act.
    for (const QString& p : pre.split(',', Qt::SkipEmptyParts)) {
        if (p == "lr_link") lr_link = true;
        else if (p == "master_muted") master_mute = 1;
        else if (p == "amp_mode1") amp_mode = 1;
        else if (p == "expect_info") worker.expect_device_info = true;
        else if (p == "out3_muted") set_channel_mute(3, 1);
        else QFAIL(qPrintable("unknown precondition " + p));
    }
}

// Collects the log lines while it lives.
class LogLines {
public:
    // The constructor points the static current() at this object and installs handle, keeping the
    // handler it replaces; the destructor puts that handler back and clears current(). Messages
    // are not passed on to the previous handler, so nothing is printed while a LogLines lives, and
    // only one instance can collect at a time.
    LogLines() { current() = this; previous_ = qInstallMessageHandler(&LogLines::handle); }
    ~LogLines() { qInstallMessageHandler(previous_); current() = nullptr; }
    // Returns a copy taken under the mutex.
    QStringList lines() const { QMutexLocker hold(&mutex_); return lines_; }

private:
    // Function-local static shared by every instance; handle reads it to find the collecting
    // object.
    static LogLines*& current() { static LogLines* c = nullptr; return c; }
    static void handle(QtMsgType, const QMessageLogContext&, const QString& m)
    {
        // Messages logged after current() was cleared are dropped; the mutex guards lines_ because
        // messages can come from any thread.
        if (LogLines* self = current()) {
            QMutexLocker hold(&self->mutex_);
            self->lines_ << m;
        }
    }
    mutable QMutex mutex_;
    QStringList lines_;
    QtMessageHandler previous_ = nullptr;
};

} // namespace

class TestDeviceReplies : public QObject {
    Q_OBJECT

    struct Feed {
        // In RecordSnapshot's sorted "name=value" form.
        QStringList changes;
        // In emission order, as ReplySignalLog records them.
        QStringList events;
        // Number of si_Receive emissions for the one report fed.
        int frames = 0;
    };

    // Delivers one reply to a fresh worker and reports what it did.
    static Feed feed(const QString& pre, const QByteArray& payload, char filler = '\0')
    {
        // A new worker per call keeps flags such as expect_device_info from passing from one row
        // to the next.
        WriteWorker worker;
        apply_preconditions(pre, worker);
        // Attached after the preconditions, so the log holds only what the reply causes.
        ReplySignalLog log(worker);
        QSignalSpy frames(&worker, &WriteWorker::si_Receive);
        // Taken after the preconditions, so a precondition such as out3_muted is part of the
        // starting state and is not listed as a change.
        const auto before = RecordSnapshot::take();
        worker.sl_receive_msg_HID(hid_report(payload, filler));
        Feed out;
        out.changes = RecordSnapshot::changes(before, RecordSnapshot::take());
        out.events = log.events();
        out.frames = frames.size();
        // A device-information reply that was acted on clears the flag; when it is still set, a
        // marker event is appended, so a row whose reply left it unused shows the difference.
        if (worker.expect_device_info)
            out.events << "expect_device_info still set";
        return out;
    }

private slots:
    // lr_link is a global that a precondition sets, so it is reset together with the records and
    // model_index after each row.
    void cleanup() { release_device_records(); model_index = 1; lr_link = false; }

    void replies_data()
    {
        // The value passed to fresh_device_records; the row names show 0 as 10 outputs, 1 as 12
        // and 2 as 16.
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("pre");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QStringList>("events");
        const QStringList none;
        // Returns the address of the new row, so each table line can chain its columns with
        // *row(name) << ...; none stands for an empty expectation. Expected changes are written in
        // sorted order because changes() sorts them, and events in the order they are emitted.
        const auto row = [](const char* name) { return &QTest::newRow(name); };

        // Outputs. Output 2 sits at position 6, output 3 at 12 (its partner), output 9 at 0.
        *row("output, every field") << 0 << "" << "01 03 42 05 04 D2 00 64 03 01 0F A0 04 00 01 3F"
            << QStringList{"out3.delay=" + val(1.234f), "out3.gain=6.5", "out3.hp_freq=100", "out3.hp_slope=3",
                           "out3.hp_type=1", "out3.lp_freq=4000", "out3.lp_slope=4", "out3.lp_type=0", "out3.phase=1"}
            << QStringList{"si_reload_outChannel_data(3)"};
        *row("output, keep markers everywhere") << 0 << "" << "01 03 FF FF FF FF FF FF FF FF FF FF FF FF FF FF"
            << none << QStringList{"si_reload_outChannel_data(3)"};
        *row("output, mute on, position 27 kept") << 0 << "" << "01 03 FF FF FF FF FF FF FF FF FF FF FF FF FF 5B"
            << QStringList{"out3.mute=1"} << QStringList{"si_reload_outChannel_data(3)"};
        *row("output, mute off") << 0 << "out3_muted" << "01 03 FF FF FF FF FF FF FF FF FF FF FF FF FF 3F"
            << QStringList{"out3.mute=0"} << QStringList{"si_reload_outChannel_data(3)"};
        *row("output, bit 7 keeps the mute") << 0 << "out3_muted" << "01 03 FF FF FF FF FF FF FF FF FF FF FF FF FF BF"
            << none << QStringList{"si_reload_outChannel_data(3)"};
        *row("output, new position takes its defaults") << 0 << "" << "01 09 FF FF FF FF FF FF FF FF FF FF FF FF FF 06"
            << QStringList{"mix.ble_l.o9=100", "mix.coax_l.o9=100", "mix.high0.o9=100", "mix.low_l.o9=100",
                           "out9.hp_freq=70", "out9.pos=6"}
            << QStringList{"si_reload_outChannel_data(9)"};
        *row("output, the message's crossover beats the defaults") << 0 << ""
            << "01 09 FF FF FF FF 00 C8 FF 00 FF FF FF FF FF 06"
            << QStringList{"mix.ble_l.o9=100", "mix.coax_l.o9=100", "mix.high0.o9=100", "mix.low_l.o9=100",
                           "out9.hp_freq=200", "out9.hp_type=0", "out9.pos=6"}
            << QStringList{"si_reload_outChannel_data(9)"};
        *row("output, crossover mirrored to the partner, gain not") << 0 << "lr_link"
            << "01 02 42 00 FF FF 00 96 04 01 FF FF FF FF FF 3F"
            << QStringList{"out2.gain=6", "out2.hp_freq=150", "out2.hp_slope=4", "out2.hp_type=1",
                           "out3.hp_freq=150", "out3.hp_slope=4", "out3.hp_type=1"}
            << QStringList{"si_reload_outChannel_data(2)"};
        *row("output 10 of 10") << 0 << "" << "01 0A 42 00 FF FF 00 96 04 01 FF FF FF FF 01 7F" << none << none;
        *row("output 0x80") << 2 << "" << "01 80 42 00 FF FF 00 96 04 01 FF FF FF FF 01 7F" << none << none;
        *row("output 0xF1") << 2 << "" << "01 F1 42 00 FF FF 00 96 04 01 FF FF FF FF 01 7F" << none << none;
        *row("output 11 of 12") << 1 << "" << "01 0B 3C 01 FF FF FF FF FF FF FF FF FF FF FF FF"
            << QStringList{"out11.gain=" + val(0.1f)} << QStringList{"si_reload_outChannel_data(11)"};
        *row("output 15 of 16, as 02") << 2 << "" << "02 0F 35 05 FF FF FF FF FF FF FF FF FF FF FF FF"
            << QStringList{"out15.gain=-6.5"} << QStringList{"si_reload_outChannel_data(15)"};

        // Master.
        *row("master 01, volume and mute") << 0 << "" << "01 F0 3C 00 FF FF FF FF FF FF FF FF FF FF FF 40"
            << QStringList{"master_mute=1"} << QStringList{"si_master_vol(0)", "si_master_mute(1)"};
        *row("master 02, mute not announced") << 0 << "" << "02 F0 3C 00 FF FF FF FF FF FF FF FF FF FF FF 40"
            << QStringList{"master_mute=1"} << QStringList{"si_master_vol(0)"};
        *row("master 01, unmute only") << 0 << "master_muted" << "01 F0 FF FF FF FF FF FF FF FF FF FF FF FF FF 00"
            << QStringList{"master_mute=0"} << QStringList{"si_master_mute(0)"};
        *row("master 01, bit 7 keeps the mute") << 0 << "" << "01 F0 42 00 FF FF FF FF FF FF FF FF FF FF FF 80"
            << none << QStringList{"si_master_vol(6)"};
        *row("master 02, keep markers") << 0 << "" << "02 F0 FF FF FF FF FF FF FF FF FF FF FF FF FF FF"
            << none << none;
        *row("master, lowest volume") << 0 << "" << "01 F0 00 00 FF FF FF FF FF FF FF FF FF FF FF FF"
            << none << QStringList{"si_master_vol(-60)"};

        // Mixer rows and sources (6 high-level inputs on 10 outputs, 10 otherwise).
        *row("high row, 10") << 0 << "" << "10 00 02 0A FF 1E 28 32 3C 01 01 01 01"
            << QStringList{"mix.high0.o2=10", "mix.high2.o2=30", "mix.high3.o2=40", "mix.high4.o2=50",
                           "mix.high5.o2=60"}
            << QStringList{"si_reload_mix_high_data(2)", "si_update_source(4,254)"};
        *row("high row, 11") << 0 << "" << "11 00 02 0A FF 1E 28 32 3C 01 01 01 01"
            << QStringList{"mix.high0.o2=10", "mix.high2.o2=30", "mix.high3.o2=40", "mix.high4.o2=50",
                           "mix.high5.o2=60"}
            << QStringList{"si_reload_mix_high_data(2)"};
        *row("high row of ten inputs") << 1 << "" << "11 00 0B 01 02 03 04 05 06 07 08 09 0A"
            << QStringList{"mix.high0.o11=1", "mix.high1.o11=2", "mix.high2.o11=3", "mix.high3.o11=4",
                           "mix.high4.o11=5", "mix.high5.o11=6", "mix.high6.o11=7", "mix.high7.o11=8",
                           "mix.high8.o11=9", "mix.high9.o11=10"}
            << QStringList{"si_reload_mix_high_data(11)"};
        *row("other rows, 10") << 0 << "" << "10 01 02 0B 0C 0D 0E 0F 10"
            << QStringList{"mix.ble_l.o2=11", "mix.ble_r.o2=12", "mix.coax_l.o2=13", "mix.coax_r.o2=14",
                           "mix.low_l.o2=15", "mix.low_r.o2=16"}
            << QStringList{"si_reload_mix_blc_data(2)", "si_update_source(4,254)"};
        *row("other rows, 11, keep markers") << 0 << "" << "11 01 02 FF FF FF FF FF FF"
            << none << QStringList{"si_reload_mix_blc_data(2)"};
        *row("sources F1, 10") << 0 << "" << "10 F1 05 02"
            << QStringList{"input_source=5", "mix_source=2"}
            << QStringList{"si_reload_source()", "si_update_source(5,2)"};
        *row("sources F1, 11") << 0 << "" << "11 F1 05 FF"
            << QStringList{"input_source=5"} << QStringList{"si_reload_source()"};
        *row("sources F0, 10") << 0 << "" << "10 F0 FF 06"
            << QStringList{"mix_source=6"} << QStringList{"si_update_source(4,6)"};
        *row("unknown sub-type, 10") << 0 << "" << "10 07 05 05" << none << QStringList{"si_update_source(4,254)"};
        *row("unknown sub-type, 11") << 0 << "" << "11 07 05 05" << none << none;
        *row("high row of output 10 of 10") << 0 << "" << "10 00 0A 0A 0A 0A 0A 0A 0A 0A 0A 0A 0A" << none << none;
        *row("other rows of output 0x90") << 2 << "" << "11 01 90 0B 0C 0D 0E 0F 10" << none << none;

        // EQ bands.
        *row("one band") << 0 << "" << "20 01 05 03 E8 08 99 78"
            << QStringList{"out1.b5.freq=1000"} << QStringList{"si_reload_eq_data(1,5)"};
        *row("one band, Q and a gain of -0.3 dB") << 0 << "" << "20 01 00 FF FF 70 B4 75"
            << QStringList{"out1.b0.gain=" + val(-0.3f), "out1.b0.q=" + val(28.852f)}
            << QStringList{"si_reload_eq_data(1,0)"};
        *row("band pair 4 and 5") << 0 << "" << "20 01 52 00 C8 05 DC 32 01 2C 07 D0 38"
            << QStringList{"out1.b4.freq=200", "out1.b4.q=1.5", "out1.b5.freq=300", "out1.b5.gain=6", "out1.b5.q=2"}
            << QStringList{"si_reload_eq_data(1,4)", "si_reload_eq_data(1,5)"};
        *row("band pair 95 carries band 30 only") << 0 << "" << "20 01 5F FF FF FF FF 3C 11 11 11 11 11"
            << QStringList{"out1.b30.gain=10"} << QStringList{"si_reload_eq_data(1,30)"};
        *row("band id 31") << 0 << "" << "20 01 1F 03 E8 08 99 78 03 E8 08 99 78" << none << none;
        *row("band id 79") << 0 << "" << "20 01 4F 03 E8 08 99 78 03 E8 08 99 78" << none << none;
        *row("band id 96") << 0 << "" << "20 01 60 03 E8 08 99 78 03 E8 08 99 78" << none << none;
        *row("band of output 10 of 10") << 0 << "" << "20 0A 05 03 E8 08 99 78" << none << none;
        *row("band mirrored to the partner") << 0 << "lr_link" << "20 02 05 03 E8 FF FF 82"
            << QStringList{"out2.b5.freq=1000", "out2.b5.gain=1", "out3.b5.freq=1000", "out3.b5.gain=1"}
            << QStringList{"si_reload_eq_data(2,5)"};

        // System switches.
        *row("system, every switch") << 0 << "" << "42 FF FF FF 01 01 01 01 32 FF FF 01"
            << QStringList{"amp_mode=1", "attenuation_ratio=50", "btg_on=1", "dynamic_bass_on=1", "lr_link=1",
                           "noise_gate_on=1"}
            << QStringList{"si_afmModel_change(1)", "si_system_reload()", "si_channel_load_success()"};
        *row("system, amplifier mode unchanged") << 0 << "amp_mode1" << "42 FF FF FF FF FF FF 01 FF FF FF FF"
            << none << QStringList{"si_system_reload()", "si_channel_load_success()"};
        *row("system, back to amplifier and processor") << 0 << "amp_mode1,lr_link"
            << "42 FF FF FF 00 FF FF 00 FF FF FF 00"
            << QStringList{"amp_mode=0", "lr_link=0"}
            << QStringList{"si_afmModel_change(0)", "si_system_reload()", "si_channel_load_success()"};
        *row("system, command-only fields are not read") << 0 << "" << "42 51 00 00 FF FF FF FF FF 01 00 FF"
            << none << QStringList{"si_system_reload()", "si_channel_load_success()"};

        // Device information: acted on only when asked for.
        *row("device information, this model") << 0 << "expect_info" << "70 00 09 09 09 53 49 4D 2D 34 31 30 00 41"
            << none << QStringList{"si_dev_msg(\"SIM-410\")"};
        *row("device information, 16 outputs") << 2 << "expect_info" << "70 02 00 00 00 41 42"
            << none << QStringList{"si_dev_msg(\"AB\")"};
        *row("device information without text") << 0 << "expect_info" << "70 00 00 00 00"
            << none << QStringList{"si_dev_msg(\"\")"};
        *row("device information, another model") << 0 << "expect_info" << "70 01 00 00 00 41"
            << none << QStringList{"si_error(2)"};
        *row("device information, unrequested") << 0 << "" << "70 00 00 00 00 41" << none << none;

        *row("mixer step end") << 0 << "" << "F0 02 FF FF" << none << QStringList{"si_Mix_load_success()"};
        *row("EQ step end") << 0 << "" << "F0 03 F1 00" << none << QStringList{"si_Eq_data_success()"};
        *row("other step end") << 0 << "" << "F0 03 F1 01" << none << none;

        *row("upgrade entered") << 0 << "" << "23 01 00 02" << none << QStringList{"si_mcu_intoUpgrade()"};
        *row("upgrade left") << 0 << "" << "23 01 01 BB" << none << QStringList{"si_mcu_outUpgrade()"};
        *row("upgrade block count") << 0 << "" << "23 02 01 2C" << none << QStringList{"si_mcu_totalBlocks(300)"};
        *row("upgrade next block") << 0 << "" << "23 03 00 05" << none << QStringList{"si_mcu_curBlocks(5)"};
        *row("upgrade, other code") << 0 << "" << "23 01 02 AA" << none << none;
        *row("heartbeat") << 0 << "" << "41 00 00 FF 53 49 4D 44 4D 31 2E 30"
            << none << QStringList{"si_hear_msg(-1,\"SIMD\",\"M1.0\")"};
        *row("EQ function") << 0 << "" << "44 03 02 FF" << none << QStringList{"si_process_chanel_function(3,2,255)"};
        *row("preset name in GB2312") << 0 << "" << "45 02 D6 D0 CE C4 A1 BE 00 00 41"
            << none << QStringList{QString::fromUtf8("si_scene_name(2,\"中文【\")")};
        *row("preset name, empty") << 0 << "" << "45 05" << none << QStringList{"si_scene_name(5,\"\")"};
        *row("preset deleting") << 0 << "" << "48 00 32" << none << QStringList{"si_delete_process(50)"};
        *row("preset saving") << 0 << "" << "48 01 64" << none << QStringList{"si_save_process(100)"};
        *row("preset progress, other code") << 0 << "" << "48 02 64" << none << none;
        *row("scene block written") << 0 << "" << "53 02 09 07" << none << QStringList{"si_mcu_res(2,7)"};
        *row("scene data, nothing armed") << 0 << "" << "50 00 03 02 01 02 03" << none << QStringList{"si_mcu_msg(0,3,2)"};
    }

    void replies()
    {
        QFETCH(int, model);
        QFETCH(QString, pre);
        QFETCH(QString, payload);
        QFETCH(QStringList, changes);
        QFETCH(QStringList, events);
        // The records are reset to the row's model before every reply, so each row's snapshots
        // start from the same defaults.
        fresh_device_records(model);
        const Feed got = feed(pre, hex(payload));
        QCOMPARE(got.changes, changes);
        QCOMPARE(got.events, events);
        // Every report counts as one frame, including replies that change nothing and emit
        // nothing.
        QCOMPARE(got.frames, 1);
    }

    // A message shorter than its layout is dropped whole (it still counts as
    // a frame); the full message does act. Under the sanitizers this also
    // proves that no handler reads past a short body.
    void short_messages_are_dropped_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("pre");
        QTest::addColumn<QString>("payload");
        QTest::newRow("output 01") << 0 << "" << "01 03 42 05 04 D2 00 64 03 01 0F A0 04 00 01 7F";
        QTest::newRow("output 02") << 0 << "" << "02 03 42 05 04 D2 00 64 03 01 0F A0 04 00 01 7F";
        QTest::newRow("master 01") << 0 << "" << "01 F0 3C 00 FF FF FF FF FF FF FF FF FF FF FF 40";
        QTest::newRow("high row, 6 inputs") << 0 << "" << "10 00 02 0A 0B 0C 0D 0E 0F";
        QTest::newRow("high row, 10 inputs") << 2 << "" << "11 00 02 0A 0B 0C 0D 0E 0F 10 11 12 13";
        QTest::newRow("other rows") << 0 << "" << "10 01 02 0B 0C 0D 0E 0F 10";
        QTest::newRow("sources") << 0 << "" << "11 F1 05 02";
        QTest::newRow("one band") << 0 << "" << "20 01 05 03 E8 08 99 75";
        QTest::newRow("band pair") << 0 << "" << "20 01 52 00 C8 05 DC 32 01 2C 07 D0 38";
        QTest::newRow("band pair 95") << 0 << "" << "20 01 5F 00 C8 05 DC 32 01 2C 07 D0 38";
        QTest::newRow("upgrade") << 0 << "" << "23 02 01 2C";
        QTest::newRow("heartbeat") << 0 << "" << "41 00 00 05 53 49 4D 44 4D 31 2E 30";
        QTest::newRow("system") << 0 << "" << "42 FF FF FF 01 01 01 01 32 FF FF 01";
        QTest::newRow("EQ function") << 0 << "" << "44 03 02 01";
        QTest::newRow("preset name") << 0 << "" << "45 02";
        QTest::newRow("preset progress") << 0 << "" << "48 01 64";
        QTest::newRow("scene data") << 0 << "" << "50 00 03 02";
        QTest::newRow("scene block written") << 0 << "" << "53 02 09 07";
        QTest::newRow("device information") << 0 << "expect_info" << "70 00 00 00 00";
        QTest::newRow("step end") << 0 << "" << "F0 02 FF FF";
    }
    void short_messages_are_dropped()
    {
        QFETCH(int, model);
        QFETCH(QString, pre);
        QFETCH(QString, payload);
        const QByteArray full = hex(payload);
        // Every prefix from 1 byte up to one byte short of the whole payload: the 4-byte "F0 02 FF
        // FF" is fed as 1, 2 and 3 bytes. An empty payload is not tried.
        for (int size = 1; size < full.size(); ++size) {
            fresh_device_records(model);
            const Feed got = feed(pre, full.left(size));
            // On failure the message names the prefix length and what changed.
            QVERIFY2(got.changes.isEmpty(), qPrintable(QString("%1 bytes: %2").arg(size).arg(got.changes.join(' '))));
            // A cut device-information reply is dropped and leaves expect_device_info set, so
            // feed's marker is the only event allowed.
            QVERIFY2(got.events.isEmpty() || got.events == QStringList{"expect_device_info still set"},
                     qPrintable(QString("%1 bytes: %2").arg(size).arg(got.events.join(' '))));
            // Dropped or not, each report still counts as one frame.
            QCOMPARE(got.frames, 1);
        }
        fresh_device_records(model);
        const Feed got = feed(pre, full);
        // The whole payload must change a record or emit a signal, which shows that it was the
        // cut, not the payload itself, that stopped the action.
        QVERIFY(!got.changes.isEmpty() || !got.events.isEmpty());
    }

    // Bytes behind the frame in a HID report are not part of the reply.
    void report_filler_is_not_read_data()
    {
        QTest::addColumn<QString>("pre");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("event");
        // The payload carries the name "AB"; with 'Z' filler behind the frame, reading on into the
        // report would add Z characters to the name.
        QTest::newRow("preset name") << "" << "45 01 41 42" << "si_scene_name(1,\"AB\")";
        QTest::newRow("device information") << "expect_info" << "70 00 00 00 00 41 42" << "si_dev_msg(\"AB\")";
    }
    void report_filler_is_not_read()
    {
        QFETCH(QString, pre);
        QFETCH(QString, payload);
        QFETCH(QString, event);
        fresh_device_records(0);
        // 'Z' instead of zero bytes, since a zero byte could end a text early and hide a read past
        // the frame.
        const Feed got = feed(pre, hex(payload), 'Z');
        QCOMPARE(got.events, QStringList{event});
    }

    void log_lines_data()
    {
        QTest::addColumn<QString>("pre");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("line");
        // Each row gives one line the worker logs for that reply type.
        QTest::newRow("01") << "" << "01 03 FF FF FF FF FF FF FF FF FF FF FF FF FF 5B"
                            << "PC receive  channel  data  0x01: 03ffffffffffffffffffffffffff5b";
        QTest::newRow("02") << "" << "02 F0 3C 00 FF FF FF FF FF FF FF FF FF FF FF 40"
                            << "PC receive  channel  data  0x02: f03c00ffffffffffffffffffffff40";
        QTest::newRow("high row") << "" << "11 00 02 0A FF 1E 28 32 3C" << "PC receive mix high data: 020aff1e28323c";
        QTest::newRow("other rows") << "" << "10 01 02 0B 0C 0D 0E 0F 10" << "PC receive mix blc data: 020b0c0d0e0f10";
        QTest::newRow("sources") << "" << "10 F1 05 02" << "PC receive mixsource data: 0502";
        QTest::newRow("band") << "" << "20 01 05 03 E8 08 99 78" << "PC receive eq data: 010503e8089978";
        QTest::newRow("upgrade") << "" << "23 01 00 02" << "receive upgrade data 010002";
        QTest::newRow("heartbeat") << "" << "41 00 00 05 53 49 4D 44 4D 31 2E 30"
                                   << "Pc receive heartbeat  00000553494d444d312e30";
        QTest::newRow("system") << "" << "42 FF FF FF 01 01 01 01 32 FF FF 01"
                                << "PC receive  system  data: ffffff0101010132ffff01";
        QTest::newRow("EQ function") << "" << "44 03 02 01" << "PC receive process chanel function 030201";
        QTest::newRow("preset name") << "" << "45 02 41 42 00" << "PC receive preset name data 414200 name AB";
        QTest::newRow("preset progress") << "" << "48 01 64" << "PC receive process data 0164";
        QTest::newRow("scene data") << "" << "50 00 03 02 AA" << "receive mcu data 000302aa";
        QTest::newRow("scene ack") << "" << "53 02 09 07" << "PC receive send2mcu res 020907";
        QTest::newRow("device information, unrequested") << "" << "70 00 00 00 00 41"
                                                         << "PC receive  dev  msg: 0000000041";
        QTest::newRow("step end") << "" << "F0 02 FF FF" << "receive data success 02ffff";
    }
    void log_lines()
    {
        QFETCH(QString, pre);
        QFETCH(QString, payload);
        QFETCH(QString, line);
        fresh_device_records(0);
        // Installed only for the feed below; its lines hold every message logged during it.
        LogLines log;
        feed(pre, hex(payload));
        // contains rather than equality, since one reply may log several lines; on failure all
        // captured lines are printed.
        QVERIFY2(log.lines().contains(line),
                 qPrintable(log.lines().join('\n')));
    }

    void preset_names_decode_as_they_encode()
    {
        // Encodes a name containing bracket characters with the GB-2312 codec and expects
        // decode_preset_name to give back the same text.
        const QString name = QString::fromUtf8("低音【一】");
        QTextCodec* codec = QTextCodec::codecForName("GB-2312");
        // Fails here when the Qt build has no such codec.
        QVERIFY(codec);
        QCOMPARE(DeviceReplies::decode_preset_name(codec->fromUnicode(name)), name);
    }
};

// A GUI-less main: the tests run under a QCoreApplication, as no widget is created.
QTEST_GUILESS_MAIN(TestDeviceReplies)
#include "tst_device_replies.moc"
