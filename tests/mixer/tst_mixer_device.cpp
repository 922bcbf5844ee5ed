/*
 * Drives the mixer dialog against a simulated linked device. Each test builds a MixerFixture for a
 * model and input source, opens a SimLinkedWorker link, opens the dialog and wires it to the
 * link's worker through connect_to_worker. Cell edits are expected to leave the host as frames
 * shaped by mix_frame, in a fixed order, and to land in the simulated device's per-output tables,
 * which device_level reads. The report test goes the other way: device frames sent over the pty
 * change stored levels and enabled rows, and must send nothing back.
 */
#include "FrameCodec.h"
#include "MessageType.h"
#include "MixerFixture.h"
#include "SimLinkedWorker.h"

namespace {

// A high-level row frame has a 13-byte payload and every other kind a 9-byte one; bytes not
// written stay 0xFF.
constexpr int kHighPayload = 13;
constexpr int kOtherPayload = 9;
// Written into payload[1] to tell a high-level row from the other kinds.
constexpr uint8_t kHighSub = 0x00;
constexpr uint8_t kOtherSub = 0x01;
// Offset in the payload of input 0's level: Bluetooth shares offset 3 with high level, coaxial
// starts at 5 and low at 7.
constexpr int kFirstCell = 3;
constexpr int kBluetoothCell = 3;
constexpr int kCoaxialCell = 5;
constexpr int kLowCell = 7;

// Builds the host frame expected when one mixer cell is set. For example, kind kCoaxial, output
// 10, input 0 and percent 35 give a 9-byte payload with payload[2] = 10 and payload[5] = 35, and
// every other unwritten byte 0xFF.
QByteArray mix_frame(int kind, int output, int input, int percent)
{
    const bool high = kind == MixerRows::kHigh;
    QByteArray payload(high ? kHighPayload : kOtherPayload, '\xFF');
    payload[0] = char(MessageType::kMixer);
    payload[1] = char(high ? kHighSub : kOtherSub);
    payload[2] = char(output);
    // Any kind other than high, Bluetooth or coaxial falls through to the low offset.
    const int first = kind == MixerRows::kHigh ? kFirstCell
        : kind == MixerRows::kBluetooth       ? kBluetoothCell
        : kind == MixerRows::kCoaxial         ? kCoaxialCell
                                              : kLowCell;
    // Nothing bounds-checks this index: low input 1 lands on index 8, which is the last byte of a
    // 9-byte payload.
    payload[first + input] = char(percent);
    return FrameCodec::host_frame(payload);
}

// The dialog wired as the main window's mixer button wires it.
void connect_to_worker(MixWidgetDlg* d, WriteWorker* w)
{
    QObject::connect(d, &MixWidgetDlg::si_mix_high_change, w, &WriteWorker::sl_mix_high);
    QObject::connect(d, &MixWidgetDlg::si_mix_ble_change, w, &WriteWorker::sl_mix_ble);
    QObject::connect(d, &MixWidgetDlg::si_mix_coax_change, w, &WriteWorker::sl_mix_coax);
    QObject::connect(d, &MixWidgetDlg::si_mix_low_change, w, &WriteWorker::sl_mix_low);
    QObject::connect(w, &WriteWorker::si_update_source, d, &MixWidgetDlg::sl_update_inoutsource);
    SimLinkedWorker::connections_made(d);
}

// Any kind other than high, low or Bluetooth reads the coaxial table.
int device_level(const SimOutput& out, int kind, int input)
{
    switch (kind) {
    case MixerRows::kHigh: return out.mix_high[input];
    case MixerRows::kLow: return out.mix_low[input];
    case MixerRows::kBluetooth: return out.mix_ble[input];
    default: return out.mix_coax[input];
    }
}

} // namespace

class TestMixerDevice : public QObject {
    Q_OBJECT
private slots:
    void cell_edits_reach_the_device_data();
    void cell_edits_reach_the_device();
    void reported_levels_and_sources_while_open();
};

// The row column is a dialog row index; MixerRows::row_at turns it into a kind and an input.
void TestMixerDevice::cell_edits_reach_the_device_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("output");
    QTest::newRow("10 outputs, high level 6") << 0 << 5 << 5 << 9;
    QTest::newRow("12 outputs, high level 10") << 1 << 5 << 9 << 11;
    QTest::newRow("16 outputs, low left") << 2 << 4 << 10 << 15;
    QTest::newRow("16 outputs, Bluetooth right") << 2 << 2 << 13 << 12;
    QTest::newRow("12 outputs, coaxial left") << 1 << 6 << 14 << 10;
    QTest::newRow("10 outputs, coaxial right") << 0 << 8 << 11 << 9;
}

// A cell holding 0 is switched on (100), off (0), then 35 is typed.
void TestMixerDevice::cell_edits_reach_the_device()
{
    QFETCH(int, model);
    QFETCH(int, source);
    QFETCH(int, row);
    QFETCH(int, output);
    MixerFixture f(model, source);
    SimLinkedWorker link(model);
    QVERIFY(link.open());
    MixWidgetDlg* d = f.open();
    connect_to_worker(d, link.worker());
    MixChildWidget* c = d->cell(row, output);
    QCOMPARE(c->percent(), 0);
    const MixerRows::Row r = MixerRows::row_at(row);

    // The cell starts at 0, so the first click switches it on (100) and the second switches it off
    // (0).
    QTest::mouseClick(switch_of(c), Qt::LeftButton);
    QTest::mouseClick(switch_of(c), Qt::LeftButton);
    // Each keystroke sends its own frame, so "35" yields 3 and then 35.
    type_level(c, "35");

    const QList<QByteArray> expected{mix_frame(r.kind, output, r.input, 100), mix_frame(r.kind, output, r.input, 0),
                                     mix_frame(r.kind, output, r.input, 3), mix_frame(r.kind, output, r.input, 35)};
    // All four frames must arrive, and in exactly this order.
    QCOMPARE(link.frames(expected.size()), expected);
    // The simulated device ends up holding the last typed value.
    QCOMPARE(device_level(link.device.snapshot().outputs[output], r.kind, r.input), 35);
}

// The device reports a level above 100 and, while the dialog is open, a
// new input source.
void TestMixerDevice::reported_levels_and_sources_while_open()
{
    MixerFixture f(0, 5);
    SimLinkedWorker link(0);
    QVERIFY(link.open());
    // Output 2 takes 200 % of high-level input 1.
    const QByteArray row_report = QByteArray::fromHex("10 00 02 C8 00 00 00 00 00");
    // The report arrives before the dialog exists, so the dialog must take the level from the
    // stored records when it opens.
    link.pty.send_to_host(FrameCodec::device_frame(row_report));
    // The frame is handled asynchronously, so the check retries until it passes.
    QTRY_COMPARE(stored_level(MixerRows::kHigh, 0, 2), 200);

    MixWidgetDlg* d = f.open();
    connect_to_worker(d, link.worker());
    MixChildWidget* c = d->cell(0, 2);
    // The stored level is 200, but the spin box shows 100.
    QCOMPARE(c->spin_box()->value(), 100);
    // Because the cell starts non-zero, the first click switches it off (0) and the second
    // switches it on (100).
    QTest::mouseClick(switch_of(c), Qt::LeftButton);
    QTest::mouseClick(switch_of(c), Qt::LeftButton);
    QCOMPARE(link.frames(2), (QList<QByteArray>{mix_frame(MixerRows::kHigh, 2, 0, 0),
                                                 mix_frame(MixerRows::kHigh, 2, 0, 100)}));

    const QByteArray sources = QByteArray::fromHex("10 F0 02 06");   // input Bluetooth, mix optical
    link.pty.send_to_host(FrameCodec::device_frame(sources));
    // Waits until the source report has reached the open dialog.
    QTRY_VERIFY(d->row_caption(8)->isEnabled());
    // Only rows 8 and 9 end up enabled, both their captions and their cells in column 9.
    for (int r = 0; r < MixerRows::row_count(); ++r) {
        const bool on = r == 8 || r == 9;
        QCOMPARE(d->row_caption(r)->isEnabled(), on);
        QCOMPARE(d->cell(r, 9)->isEnabled(), on);
    }
    QCOMPARE(get_mix_source(), 6);
    // A report is applied to the rows only; nothing goes back.
    QCOMPARE(link.frames(2).size(), 2);
}

QTEST_MAIN(TestMixerDevice)
#include "tst_mixer_device.moc"
