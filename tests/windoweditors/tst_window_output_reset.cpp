// The output reset and the device's EQ-command reports in the main window,
// against the simulated device.
#include "EditorWindow.h"

#include "EqSettingWidget.h"
#include "OutSettingWidget.h"
#include "SignalRecorder.h"
#include "StockDoubleSpinBox.h"
#include "WriteWorker.h"

#include <QTemporaryDir>

using namespace editor_window;

namespace {

// A band gain of 0 after a test shows the band was reset, and kBandGain shows it was kept.
// kBandCountSaved is the number of saved bands expected after a bypass.
constexpr int kBand = 5;
constexpr float kBandGain = 6.0f;
constexpr int kBandCountSaved = 31;
constexpr int kLeftToRight = 1;

} // namespace

class TestWindowOutputReset : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void output_reset_data();
    void output_reset();
    void device_reports_data();
    void device_reports();
    void report_applied_during_the_connection_read_back();

private:
    QTemporaryDir dir_;
};

void TestWindowOutputReset::initTestCase()
{
    QVERIFY(dir_.isValid());
    QDir::setCurrent(dir_.path());
}

void TestWindowOutputReset::init()
{
    QFile::remove(QStringLiteral("info.txt"));
}

void TestWindowOutputReset::output_reset_data()
{
    // The row names are the warning dialog's answers, and answer is the object name of the button
    // pressed. The first frame unlinks and the second resets; the cancelling answer sends neither,
    // not even the unlinking.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("frames");
    // Linked at the start: the unlinking goes out before the reset.
    QTest::newRow("清空") << "clearbtn"
                        << QStringList{"42 FF FF FF 00 FF FF FF FF FF FF FF", "42 FF FF FF FF FF FF FF FF 02 FF FF"};
    QTest::newRow("默认") << "cancenBtn"
                        << QStringList{"42 FF FF FF 00 FF FF FF FF FF FF FF", "42 FF FF FF FF FF FF FF FF 01 FF FF"};
    QTest::newRow("取消") << "sureBtn" << QStringList{};
}

void TestWindowOutputReset::output_reset()
{
    QFETCH(QString, answer);
    QFETCH(QStringList, frames);
    EditorWindow w(kModel12);
    QVERIFY(w.connect());
    TAVRO& window = w.window();
    // Every setting a reset might touch is moved off its default first: a band gain, the
    // left-to-right link, output 2's gain, mute and delay, and output 9's speaker type.
    w.type_band_gain(kBand, kBandGain);
    window.sl_out_linked(kLeftToRight);
    QVERIFY(lr_link);
    set_channel_gain(2, -5.0f);
    set_channel_mute(2, 1);
    set_channel_delay(2, 3.5f);
    set_speaker_type(9, 5);
    window.refresh_strips();
    // Collects one system frame produced by the setup and then clears the device log, so the
    // reset's frames are the only ones counted.
    w.payloads(MessageType::kSystem, 1);
    w.bench.device.clear_log();
    QList<int> positions_before;
    for (int o = 0; o < output_count(); ++o)
        positions_before << get_speaker_type(o);
    const QByteArray name = answer.toLatin1();
    // The button name is copied into the handler as a QByteArray, so its data outlives this scope.
    w.on("WarnningDlg", [name](QWidget* dialog) { ModalRobot::press(dialog, name.constData()); });

    window.ui.outResetBtn->click();

    // For every answer, the warning is shown exactly once, with this text.
    QCOMPARE(w.robot.seen, QStringList{"WarnningDlg: 输出配置清空或恢复默认"});
    QCOMPARE(w.payloads(MessageType::kSystem, frames.size()), hex_list(frames));
    QCOMPARE(read_band(0, kBand).gain, kBandGain);   // the bands are left alone
    // Cancelling leaves the link, the link button and every output's speaker type as they were.
    if (answer == QLatin1String("sureBtn")) {
        QVERIFY(lr_link);
        QVERIFY(window.ui.outLinkBtn->isChecked());
        for (int o = 0; o < output_count(); ++o)
            QCOMPARE(int(get_speaker_type(o)), positions_before.at(o));
        return;
    }
    QVERIFY(!lr_link);
    QVERIFY(!window.ui.outLinkBtn->isChecked());
    const bool cleared = answer == QLatin1String("clearbtn");
    // Clearing sets every output to position 0 with the cleared crossover codes. Restoring
    // defaults sets each output to output_default_position[o] with that position's crossover. In
    // both cases, each high input's mix level follows mix_defaults_for the new position.
    for (int o = 0; o < output_count(); ++o) {
        const int position = cleared ? 0 : output_default_position[o];
        QCOMPARE(int(get_speaker_type(o)), position);
        QCOMPARE(window.find_strip(o)->current_position(), position);
        const XoverDefaults& x = xover_defaults_for(position);
        QCOMPARE(int(get_hp_freq(o)), cleared ? kClearedHpFreq : x.hp_freq);
        QCOMPARE(int(get_lp_freq(o)), cleared ? kClearedLpFreq : x.lp_freq);
        QCOMPARE(int(get_hp_type(o)), cleared ? int(kClearedXoverCode) : x.type);
        QCOMPARE(int(get_lp_slope(o)), cleared ? int(kClearedXoverCode) : x.slope);
        for (int i = 0; i < mixer_input_count(); ++i) {
            uint8_t level = 0;
            mix_matrix->get_high(i, o, level);
            QCOMPARE(int(level), int(mix_defaults_for(position)[i]));
        }
    }
    float gain = 0, delay = 0;
    uint8_t mute = 0, phase = 0;
    get_channel_levels(2, gain, delay, mute, phase);
    // Only restoring defaults resets output 2's gain to 0, its delay to kResetDelayMs and its mute
    // to 0, and makes its strip's gain box show 0.
    if (cleared) {
        // Clearing leaves the levels.
        QCOMPARE(gain, -5.0f);
        QCOMPARE(int(mute), 1);
    } else {
        QCOMPARE(gain, 0.0f);
        QCOMPARE(delay, kResetDelayMs);
        QCOMPARE(int(mute), 0);
        auto* box = window.find_strip(2)->findChild<StockDoubleSpinBox*>(QStringLiteral("gainDspin"));
        QCOMPARE(box->value(), 0.0);
    }
}

void TestWindowOutputReset::device_reports_data()
{
    QTest::addColumn<bool>("in_read_back");
    QTest::addColumn<int>("output");
    QTest::addColumn<bool>("bypassed_before");
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<float>("gain_after");
    QTest::addColumn<int>("saved_after");
    QTest::addColumn<int>("mode_after");

    // Outside the read-back, a bypass changes nothing. Inside it, a bypass zeroes the gain and
    // saves kBandCountSaved bands, and a restore brings the gain back.
    QTest::newRow("bypass outside the read-back") << false << 3 << false << QStringList{"44 03 02 FF"} << kBandGain
                                                  << 0 << 0;
    QTest::newRow("bypass") << true << 3 << false << QStringList{"44 03 02 FF"} << 0.0f << kBandCountSaved << 0;
    QTest::newRow("restore") << true << 3 << true << QStringList{"44 03 01 FF"} << kBandGain << kBandCountSaved << 0;
    // Output 0 has no saved bands, so the restore changes nothing, and its mode byte 01 is not
    // applied either.
    QTest::newRow("restore without saved bands, mode ignored")
        << true << 0 << false << QStringList{"44 00 01 01"} << kBandGain << 0 << 0;
    QTest::newRow("mode of the edited output") << true << 0 << false << QStringList{"44 00 FF 01"} << 0.0f << 0 << 1;
    QTest::newRow("same mode") << true << 0 << false << QStringList{"44 00 FF 00"} << kBandGain << 0 << 0;
    // 0x0A is output 10, past the last output of the 10-output model used here, so nothing
    // changes.
    QTest::newRow("output the model lacks") << true << 0 << false << QStringList{"44 0A 02 FF"} << kBandGain << 0
                                            << 0;
    // Bands saved before a reset or a mode change must not come back.
    QTest::newRow("reset of another output, then restore")
        << true << 3 << true << QStringList{"44 03 00 FF", "44 03 01 FF"} << 0.0f << 0 << 0;
    // After a reset or a mode change, the restore finds no saved bands: the gain stays 0 and the
    // saved count stays 0.
    QTest::newRow("mode of another output, then restore")
        << true << 3 << true << QStringList{"44 03 FF 01", "44 03 01 FF"} << 0.0f << 0 << 1;
}

void TestWindowOutputReset::device_reports()
{
    QFETCH(bool, in_read_back);
    QFETCH(int, output);
    QFETCH(bool, bypassed_before);
    QFETCH(QStringList, reports);
    QFETCH(float, gain_after);
    QFETCH(int, saved_after);
    QFETCH(int, mode_after);
    EditorWindow w(kModel10);
    QVERIFY(w.connect());
    TAVRO& window = w.window();
    // The gain is set on the output under test. When bypassed_before is true, its EQ is bypassed
    // so that a restore has bands to bring back.
    set_band_gain_linked(output, kBand, kBandGain);
    if (bypassed_before)
        bypass_eq_linked(output);
    window.refill_editors_from_records();
    SignalRecorder reported(window.worker, &WriteWorker::si_process_chanel_function);

    // The window's read-back flag is set only around the reports, so a row with in_read_back false
    // sees its reports handled outside the read-back.
    window.connect_read_running = in_read_back;
    for (const QString& r : reports)
        w.device_sends(hex(r.toLatin1().constData()));
    // The flag is cleared only after every report has been signalled and the recorder has settled.
    QVERIFY(reported.wait_for(reports.size(), kFrameWaitMs));
    reported.settle(50);
    window.connect_read_running = false;

    QCOMPARE(read_band(output, kBand).gain, gain_after);
    QCOMPARE(saved_eq_count(output), saved_after);
    QCOMPARE(int(get_eq_mode(output)), mode_after);
    // Only output 0's bands are on display. Its gain box follows the band, the mode button reads
    // 图示 in mode 1 and 参量 in mode 0, and the Q box is enabled only in mode 0.
    if (output == 0) {
        QCOMPARE(float(window.find_band_editor(kBand)->gain_box()->value()), gain_after);
        QCOMPARE(window.ui.p_geqBtn->text(), mode_after == 1 ? QStringLiteral("图示") : QStringLiteral("参量"));
        QCOMPARE(window.find_band_editor(kBand)->q_box()->isEnabled(), mode_after == 0);
    } else {
        // Another output's report leaves the edited output's display alone.
        QCOMPARE(window.ui.p_geqBtn->text(), QStringLiteral("参量"));
    }
    // The window applies the reports but sends no EQ frame back.
    QVERIFY(w.payloads(MessageType::kEqWide).isEmpty());   // nothing goes back
}

// The device's own report counts while the window reads it back after the
// connection, and not later.
void TestWindowOutputReset::report_applied_during_the_connection_read_back()
{
    EditorWindow w(kModel16);
    // The stock read-back responder is wrapped so that its answers are preceded by a mode report
    // for output 3, which arrives while the window reads back after connecting.
    const SimDevice::Responder read_back = w.bench.device.responder(MessageType::kReadBack);
    w.bench.device.set_responder(MessageType::kReadBack, [read_back](SimDevice& d, const QByteArray& p) {
        QList<QByteArray> answers = read_back(d, p);
        answers.prepend(hex("44 03 FF 01"));
        return answers;
    });
    QVERIFY(w.connect());
    QCOMPARE(int(get_eq_mode(3)), 1);

    SignalRecorder reported(w.window().worker, &WriteWorker::si_process_chanel_function);
    // The same kind of report, for output 4, arrives after the connection and is ignored, so
    // output 4's mode stays 0.
    w.device_sends(hex("44 04 FF 01"));
    QVERIFY(reported.wait_for(1, kFrameWaitMs));
    reported.settle(50);
    QCOMPARE(int(get_eq_mode(4)), 0);
}

QTEST_MAIN(TestWindowOutputReset)
#include "tst_window_output_reset.moc"
