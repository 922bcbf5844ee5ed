/*
 * Checks that the advanced-settings dialog's noise gate, dynamic bass and attenuation editors send
 * system frames through a real write worker to the simulated device, and send none while
 * device_connected is clear. Each system frame wraps a twelve-byte payload of 0xFF with a fixed
 * first byte and one setting written at its offset. cleanup restores the three shared settings, so
 * each case starts with gate and bass off and the ratio at 100.
 */
#include "FrameCodec.h"
#include "SeniorSettingDlg.h"
#include "SimLinkedWorker.h"
#include "StockSpinBox.h"

#include <QCheckBox>
#include <QTest>

namespace {

constexpr int kSystemPayload = 12;
// Offsets of the byte each setting writes in the system payload.
constexpr int kGateOffset = 5;
constexpr int kBassOffset = 6;
constexpr int kRatioOffset = 8;

QByteArray system_frame(int offset, int value)
{
    QByteArray payload(kSystemPayload, '\xFF');
    payload[0] = '\x42';
    payload[offset] = static_cast<char>(value);
    return FrameCodec::host_frame(payload);
}

// The dialog wired to the worker as the main window's advanced-settings
// action wires it.
void connect_to_worker(SeniorSettingDlg* dialog, WriteWorker* worker)
{
    QObject::connect(dialog, &SeniorSettingDlg::si_system_set_attenuation_ration, worker,
                     &WriteWorker::sl_system_set_attenuation_ration);
    QObject::connect(dialog, &SeniorSettingDlg::si_system_set_noisegate, worker,
                     &WriteWorker::sl_system_set_noisegate);
    QObject::connect(dialog, &SeniorSettingDlg::si_system_set_dbs, worker, &WriteWorker::sl_system_set_dbs);
    SimLinkedWorker::connections_made(dialog);
}

} // namespace

class TestSeniorDevice : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void switches_reach_the_device_data();
    void switches_reach_the_device();
    void attenuation_reaches_the_device();
    void nothing_is_sent_while_not_connected();
};

void TestSeniorDevice::cleanup()
{
    noise_gate_on = false;
    dynamic_bass_on = false;
    attenuation_ratio = 100;
}

void TestSeniorDevice::switches_reach_the_device_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("offset");
    QTest::newRow("noise gate") << "checkBox" << kGateOffset;
    QTest::newRow("dynamic bass") << "checkBox_2" << kBassOffset;
}

void TestSeniorDevice::switches_reach_the_device()
{
    QFETCH(QString, box);
    QFETCH(int, offset);
    SimLinkedWorker link;
    QVERIFY(link.open());
    auto* dialog = new SeniorSettingDlg;
    connect_to_worker(dialog, link.worker());
    dialog->show();
    QCheckBox* check = dialog->findChild<QCheckBox*>(box);

    // The worker reads the switch when it builds the frame: each frame is
    // awaited before the next click.
    QTest::mouseClick(check, Qt::LeftButton);
    QVERIFY(link.device.wait_for_frames(1, SimLinkedWorker::kFrameWaitMs));
    QTest::mouseClick(check, Qt::LeftButton);
    dialog->close();

    // The first click turns the switch on and the second turns it off, so the frames carry 1 then
    // 0 and the device ends at 0.
    QCOMPARE(link.frames(2), (QList<QByteArray>{system_frame(offset, 1), system_frame(offset, 0)}));
    const SimSystem s = link.device.snapshot().system;
    QCOMPARE(int(offset == kGateOffset ? s.noise_gate : s.dynamic_bass), 0);
}

void TestSeniorDevice::attenuation_reaches_the_device()
{
    SimLinkedWorker link;
    QVERIFY(link.open());
    auto* dialog = new SeniorSettingDlg;
    connect_to_worker(dialog, link.worker());
    dialog->show();
    auto* box = dialog->findChild<StockSpinBox*>("spinBox");

    // Down from 100 sends 99; typing 7 over the selected text sends 7, two frames in all.
    QTest::keyClick(box, Qt::Key_Down);
    box->selectAll();
    QTest::keyClicks(box, "7");
    dialog->close();

    QCOMPARE(link.frames(2), (QList<QByteArray>{system_frame(kRatioOffset, 99), system_frame(kRatioOffset, 7)}));
    QCOMPARE(int(link.device.snapshot().system.attenuation), 7);
}

// The link stays open; only the flag the editors test is clear.
void TestSeniorDevice::nothing_is_sent_while_not_connected()
{
    SimLinkedWorker link;
    QVERIFY(link.open());
    device_connected = false;
    auto* dialog = new SeniorSettingDlg;
    connect_to_worker(dialog, link.worker());
    dialog->show();

    QTest::mouseClick(dialog->findChild<QCheckBox*>("checkBox"), Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QCheckBox*>("checkBox_2"), Qt::LeftButton);
    QTest::keyClick(dialog->findChild<StockSpinBox*>("spinBox"), Qt::Key_Down);
    dialog->close();

    // No frames arrive, yet the dialog still updates every shared setting.
    QCOMPARE(link.frames(0), QList<QByteArray>());
    QVERIFY(noise_gate_on);
    QVERIFY(dynamic_bass_on);
    QCOMPARE(attenuation_ratio.load(), 99);
}

QTEST_MAIN(TestSeniorDevice)
#include "tst_senior_device.moc"
