// The EQ-wide commands of the edited output in the main window, against
// the simulated device.
#include "EditorWindow.h"

#include "CustomEqPlot.h"
#include "EqSettingWidget.h"
#include "StockDoubleSpinBox.h"

#include <QTemporaryDir>
#include <algorithm>

using namespace editor_window;

namespace {

// The band whose gain type_band_gain sets before each command, so that bypass, reset and restore
// each have a non-zero gain to clear or bring back.
constexpr int kBand = 5;
constexpr int kLowBand = 3;     // 40 Hz, inside a subwoofer's pass band
constexpr float kBandGain = 6.0f;
// Half of it, 5 dB, is the threshold the linked test uses to tell a raised record or curve from a
// flat one.
constexpr float kLoudGain = 10.0f;
// The saved-band count that saved_eq_count reports after bypass and after restore in the table;
// reset and both mode switches bring it to 0.
constexpr int kBandCountSaved = 31;
// Passed to sl_out_linked; with it, the band gain typed on output 0 also lands in output 1's
// record, which the linked test checks right after typing.
constexpr int kLeftToRight = 1;

// Highest y value among the points of the output's curve. With no curve or an empty one it returns
// -1000, which stays below the kLoudGain / 2 threshold, so such a curve counts as not raised.
double curve_peak(CustomEqPlot* plot, int output)
{
    QCPGraph* curve = plot->find_curve(output);
    if (!curve || curve->data()->isEmpty())
        return -1000.0;
    double peak = -1000.0;
    for (auto it = curve->data()->constBegin(); it != curve->data()->constEnd(); ++it)
        peak = std::max(peak, it->value);
    return peak;
}

} // namespace

class TestWindowEqCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void eq_commands_send_their_frame_data();
    void eq_commands_send_their_frame();
    void declined_question_changes_nothing_data();
    void declined_question_changes_nothing();
    void restore_without_saved_bands_asks_nothing();
    void linked_commands_redraw_the_partner_curve_data();
    void linked_commands_redraw_the_partner_curve();

private:
    QTemporaryDir dir_;
};

void TestWindowEqCommands::initTestCase()
{
    QVERIFY(dir_.isValid());
    QDir::setCurrent(dir_.path());
}

void TestWindowEqCommands::init()
{
    QFile::remove(QStringLiteral("info.txt"));
}

// Each row gives the starting state, the button clicked, the question text the robot records, the
// one EQ-wide payload expected and the state afterwards. No handler is set, and every row still
// expects its frame. Both restore rows start bypassed, so the typed kBandGain is saved and comes
// back.
void TestWindowEqCommands::eq_commands_send_their_frame_data()
{
    QTest::addColumn<QString>("prepared");   // "", "bypassed" or "graphic"
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<float>("gain_after");
    QTest::addColumn<int>("saved_after");
    QTest::addColumn<int>("mode_after");
    QTest::addColumn<QString>("recovery_text");
    QTest::addColumn<QString>("mode_text");

    QTest::newRow("bypass") << "" << "eqRecoveryBtn" << "是否直通所有均衡" << hex("44 00 02 FF") << 0.0f
                            << kBandCountSaved << 0 << "恢复" << "参量";
    QTest::newRow("restore") << "bypassed" << "eqRecoveryBtn" << "是否恢复所有均衡" << hex("44 00 01 FF")
                             << kBandGain << kBandCountSaved << 0 << "直通" << "参量";
    QTest::newRow("reset") << "" << "eqResetBtn" << "确认重置所有均衡？" << hex("44 00 00 FF") << 0.0f << 0 << 0
                           << "恢复" << "参量";
    QTest::newRow("reset while bypassed") << "bypassed" << "eqResetBtn" << "确认重置所有均衡？"
                                          << hex("44 00 00 FF") << 0.0f << 0 << 0 << "恢复" << "参量";
    QTest::newRow("PEQ to GEQ") << "" << "p_geqBtn" << "确认PEQ转GEQ模式" << hex("44 00 00 01") << 0.0f << 0 << 1
                                << "恢复" << "图示";
    QTest::newRow("GEQ to PEQ") << "graphic" << "p_geqBtn" << "确认GEQ转PEQ模式" << hex("44 00 00 00") << 0.0f
                                << 0 << 0 << "恢复" << "参量";
}

void TestWindowEqCommands::eq_commands_send_their_frame()
{
    QFETCH(QString, prepared);
    QFETCH(QString, button);
    QFETCH(QString, question);
    QFETCH(QByteArray, payload);
    QFETCH(float, gain_after);
    QFETCH(int, saved_after);
    QFETCH(int, mode_after);
    QFETCH(QString, recovery_text);
    QFETCH(QString, mode_text);

    EditorWindow w(kModel16);
    QVERIFY(w.connect());
    if (prepared == QLatin1String("graphic"))
        w.window().sl_eq_type_changed();
    // The mode switch comes before the gain and the bypass after it, so a bypassed start holds
    // kBandGain as its saved value.
    w.type_band_gain(kBand, kBandGain);
    if (prepared == QLatin1String("bypassed"))
        w.window().sl_eq_pass();
    // With a count of 0 this only settles for kSettleMs, so the frames of the preparation arrive
    // before clear_log; otherwise they would be compared as the click's frame.
    w.payloads(MessageType::kEqWide);
    w.bench.device.clear_log();

    w.window().findChild<QPushButton*>(button)->click();

    // connect cleared robot.seen, so it holds only this click's dialog, entered as the class name,
    // ": " and the question.
    QCOMPARE(w.robot.seen, QStringList{QStringLiteral("WarnningDlg: ") + question});
    // Exactly one EQ-wide payload may follow the click; a second one from a redraw or a duplicate
    // would fail the compare.
    QCOMPARE(w.payloads(MessageType::kEqWide, 1), QList<QByteArray>{payload});
    QCOMPARE(read_band(0, kBand).gain, gain_after);
    QCOMPARE(saved_eq_count(0), saved_after);
    QCOMPARE(int(get_eq_mode(0)), mode_after);
    // The editors and both buttons follow the records.
    QCOMPARE(float(w.window().find_band_editor(kBand)->gain_box()->value()), gain_after);
    QCOMPARE(w.ui().eqRecoveryBtn->text(), recovery_text);
    // The recovery button is checked exactly when it shows the "直通" label, as in the restore row.
    QCOMPARE(w.ui().eqRecoveryBtn->isChecked(), recovery_text == QStringLiteral("直通"));
    QCOMPARE(w.ui().p_geqBtn->text(), mode_text);
    QCOMPARE(w.ui().p_geqBtn->isChecked(), mode_after == 1);
    // p_geqBtn is checkable, and checked, only in graphic mode (mode 1).
    QCOMPARE(w.ui().p_geqBtn->isCheckable(), mode_after == 1);
    // In graphic mode the band's Q and frequency boxes are disabled and the plot drops its Q
    // handles; in parametric mode (0) all of them are enabled again.
    QCOMPARE(w.window().find_band_editor(kBand)->q_box()->isEnabled(), mode_after == 0);
    QCOMPARE(w.window().find_band_editor(kBand)->freq_box()->isEnabled(), mode_after == 0);
    QCOMPARE(w.ui().eqPlot->graphic_mode, mode_after);
    QCOMPARE(w.ui().eqPlot->q_handles_enabled, mode_after == 0);
}

void TestWindowEqCommands::declined_question_changes_nothing_data()
{
    // Which button asks the question, and whether the question is dismissed by closing it or by
    // pressing cancenBtn.
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("by_title_bar");
    QTest::newRow("bypass, cancelled") << "eqRecoveryBtn" << false;
    QTest::newRow("bypass, closed") << "eqRecoveryBtn" << true;
    QTest::newRow("reset, cancelled") << "eqResetBtn" << false;
    QTest::newRow("mode, closed") << "p_geqBtn" << true;
}

void TestWindowEqCommands::declined_question_changes_nothing()
{
    QFETCH(QString, button);
    QFETCH(bool, by_title_bar);
    EditorWindow w(kModel10);
    QVERIFY(w.connect());
    // A command that ran despite the refusal would show up as a changed gain, mode or button state
    // below.
    w.type_band_gain(kBand, kBandGain);
    // Through EditorWindow::on this runs on a zero-time timer after the robot's poll has returned.
    w.on("WarnningDlg", [by_title_bar](QWidget* dialog) {
        if (by_title_bar)
            dialog->close();
        else
            ModalRobot::press(dialog, "cancenBtn");
    });

    w.window().findChild<QPushButton*>(button)->click();

    // Only the one question may be shown; a follow-up dialog would add a second entry.
    QCOMPARE(w.robot.seen.size(), 1);
    // A count of 0 waits only the settle time, long enough for a stray frame to arrive.
    QVERIFY(w.payloads(MessageType::kEqWide).isEmpty());
    QCOMPARE(read_band(0, kBand).gain, kBandGain);
    QCOMPARE(int(get_eq_mode(0)), 0);
    QVERIFY(w.ui().eqRecoveryBtn->isChecked());
    QCOMPARE(w.ui().eqRecoveryBtn->text(), QStringLiteral("直通"));
    QVERIFY(!w.ui().p_geqBtn->isChecked());
}

// On a fresh connection no bands are saved. A click on the recovery button must then show no
// question, send no EQ-wide frame and leave the button unchecked with its label unchanged.
void TestWindowEqCommands::restore_without_saved_bands_asks_nothing()
{
    EditorWindow w(kModel12);
    QVERIFY(w.connect());
    QVERIFY(!w.ui().eqRecoveryBtn->isChecked());
    QCOMPARE(w.ui().eqRecoveryBtn->text(), QStringLiteral("恢复"));

    w.ui().eqRecoveryBtn->click();

    QVERIFY(w.robot.seen.isEmpty());
    QVERIFY(!w.ui().eqRecoveryBtn->isChecked());
    QCOMPARE(w.ui().eqRecoveryBtn->text(), QStringLiteral("恢复"));
    QVERIFY(w.payloads(MessageType::kEqWide).isEmpty());
}

void TestWindowEqCommands::linked_commands_redraw_the_partner_curve_data()
{
    // The slot to invoke by name, and whether output 1's band stays above kLoudGain / 2 after it.
    // Only restore raises it; its row bypasses first, so the gain starts out lowered.
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("raised_after");
    QTest::newRow("bypass") << "sl_eq_pass" << false;
    QTest::newRow("reset") << "sl_eq_reset" << false;
    QTest::newRow("mode switch") << "sl_eq_type_changed" << false;
    QTest::newRow("restore") << "sl_eq_recovery" << true;
}

// Output 0 and 1 hold the left and right subwoofer: linked, an EQ command
// on output 0 changes both records, and the shown curve of output 1 must
// show it.
void TestWindowEqCommands::linked_commands_redraw_the_partner_curve()
{
    QFETCH(QString, command);
    QFETCH(bool, raised_after);
    EditorWindow w(kModel10);
    QVERIFY(w.connect());
    TAVRO& window = w.window();
    window.sl_out_linked(kLeftToRight);
    window.ui.check2->setChecked(true);
    w.type_band_gain(kLowBand, kLoudGain);
    QCOMPARE(read_band(1, kLowBand).gain, kLoudGain);
    if (command == QLatin1String("sl_eq_recovery"))
        window.sl_eq_pass();
    // Restore starts from a bypassed, flat curve, and the other commands from the raised one; so
    // the state before the command is the opposite of the expected state after it.
    const bool raised_before = !raised_after;
    // Output 1's shown curve must already reflect the typed gain, or its bypass, before the
    // command runs.
    QCOMPARE(curve_peak(window.ui.eqPlot, 1) > kLoudGain / 2, raised_before);

    // invokeMethod finds only slots and invokable methods by name; a name it can't find returns
    // false and fails here.
    QVERIFY(QMetaObject::invokeMethod(&window, command.toLatin1().constData()));

    // After the command, output 1's record and both shown curves must agree on whether the band is
    // raised.
    QCOMPARE(read_band(1, kLowBand).gain > kLoudGain / 2, raised_after);
    QCOMPARE(curve_peak(window.ui.eqPlot, 1) > kLoudGain / 2, raised_after);
    QCOMPARE(curve_peak(window.ui.eqPlot, 0) > kLoudGain / 2, raised_after);
}

QTEST_MAIN(TestWindowEqCommands)
#include "tst_window_eq_commands.moc"
