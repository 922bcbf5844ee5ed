// The mixer dialog as the main window runs it, against the simulated
// device.
#include "EditorWindow.h"

#include "MixChildWidget.h"
#include "MixWidgetDlg.h"
#include "SignalRecorder.h"
#include "WriteWorker.h"
#include "StockSpinBox.h"

#include <QPushButton>
#include <QTemporaryDir>

using namespace editor_window;

namespace {

// Row counts per model: the 10-output model expects kHighInputs10 high-level rows, and the 12- and
// 16-output models expect kHighInputs. Each is followed by kStereoRows stereo rows, so model 12
// expects 10 + 6 = 16 rows.
constexpr int kHighInputs10 = 6;
constexpr int kHighInputs = 10;
constexpr int kStereoRows = 6;

// Runs `check` on the mixer once it is open, then closes it.
void with_mixer(EditorWindow& w, const std::function<void(MixWidgetDlg*)>& check)
{
    // The handler sets this flag, so the check after the click fails if the click never opened the
    // dialog. The handler is registered before the click because the click is what opens the
    // dialog, and the test expects the handler to have run by the time click() returns.
    bool met = false;
    w.on("MixWidgetDlg", [&](QWidget* dialog) {
        met = true;
        check(qobject_cast<MixWidgetDlg*>(dialog));
        // The dialog is closed once check has run, so each call leaves no mixer open for the next
        // one.
        dialog->close();
    });
    w.ui().mixerBtn->click();
    QVERIFY(met);
}

} // namespace

class TestWindowMixer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void mixer_grid_per_model_data();
    void mixer_grid_per_model();
    void mixer_rows_follow_the_input_source_data();
    void mixer_rows_follow_the_input_source();
    void mixer_cells_send_their_frame_data();
    void mixer_cells_send_their_frame();
    void mixer_level_from_the_device_is_bounded();

private:
    QTemporaryDir dir_;
};

void TestWindowMixer::initTestCase()
{
    QVERIFY(dir_.isValid());
    QDir::setCurrent(dir_.path());
}

void TestWindowMixer::init()
{
    QFile::remove(QStringLiteral("info.txt"));
}

void TestWindowMixer::mixer_grid_per_model_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("outputs");
    QTest::newRow("10 outputs") << kModel10 << kHighInputs10 + kStereoRows << 10;
    QTest::newRow("12 outputs") << kModel12 << kHighInputs + kStereoRows << 12;
    QTest::newRow("16 outputs") << kModel16 << kHighInputs + kStereoRows << 16;
}

void TestWindowMixer::mixer_grid_per_model()
{
    QFETCH(int, model);
    QFETCH(int, rows);
    QFETCH(int, outputs);
    EditorWindow w(model);
    QVERIFY(w.connect());
    // The dialog is expected to take 90% of the window's scaled size, truncated by int(). A scaled
    // width of 1001 gives 900.
    const QSize share(int(w.window().scaled_width * 0.9), int(w.window().scaled_height * 0.9));
    with_mixer(w, [&](MixWidgetDlg* mixer) {
        QVERIFY(mixer);
        QCOMPARE(mixer->windowTitle(), QStringLiteral("混音"));
        QCOMPARE(mixer->parentWidget(), &w.window());
        // Every row has a caption and exactly `outputs` cells, and the cell in column o carries
        // output_id o. The null lookups one column and one row past the end prove the grid is no
        // larger.
        for (int r = 0; r < rows; ++r) {
            QVERIFY(mixer->row_caption(r));
            for (int o = 0; o < outputs; ++o) {
                MixChildWidget* cell = mixer->cell(r, o);
                QVERIFY(cell);
                QCOMPARE(cell->output_id, o);
            }
            QVERIFY(!mixer->cell(r, outputs));
        }
        QVERIFY(!mixer->cell(rows, 0));
        QCOMPARE(mixer->size(), share);
    });
}

void TestWindowMixer::mixer_rows_follow_the_input_source_data()
{
    QTest::addColumn<int>("model");
    QTest::newRow("10 outputs") << kModel10;
    QTest::newRow("12 outputs") << kModel12;
    QTest::newRow("16 outputs") << kModel16;
}

// The rows of the source in effect when the dialog opens, then of every
// source the device reports while it is open; the mix source plays no part.
void TestWindowMixer::mixer_rows_follow_the_input_source()
{
    QFETCH(int, model);
    EditorWindow w(model);
    QVERIFY(w.connect());
    // Source 5 is the one the reports below label high level. The mix source is set as well, to
    // show that it leaves the rows alone.
    set_input_source(5);
    set_mix_source(2);
    const int n = mixer_input_count();
    const int rows = n + kStereoRows;
    // Lists the rows whose caption is enabled. A row whose cells disagree with its caption yields
    // {-1}, which matches no expected list.
    const auto enabled_rows = [&](MixWidgetDlg* mixer) {
        QList<int> on;
        for (int r = 0; r < rows; ++r) {
            const bool caption = mixer->row_caption(r)->isEnabled();
            for (int o = 0; o < output_count(); ++o)
                if (mixer->cell(r, o)->isEnabled() != caption)
                    return QList<int>{-1};   // a row split in two
            if (caption)
                on << r;
        }
        return on;
    };
    // Rows 0 to n-1, so 0..9 when n is 10.
    const QList<int> high = [n] {
        QList<int> all;
        for (int r = 0; r < n; ++r)
            all << r;
        return all;
    }();
    // Each report sent while the dialog is open, paired with the rows it should leave enabled.
    // Player and Bluetooth share rows n+2 and n+3, and optical and coaxial share rows n+4 and n+5.
    const QList<QPair<QByteArray, QList<int>>> reports = {
        {"10 F0 04 02", {n, n + 1}},         // low level
        {"10 F0 01 FE", {n + 2, n + 3}},     // player
        {"10 F0 06 FF", {n + 4, n + 5}},     // optical
        {"10 F0 02 FF", {n + 2, n + 3}},     // Bluetooth
        {"10 F0 08 05", {n + 4, n + 5}},     // coaxial
        {"10 F0 05 FF", high},               // high level
        {"10 F0 07 FF", high},               // a code without rows: unchanged
    };
    with_mixer(w, [&](MixWidgetDlg* mixer) {
        QCOMPARE(enabled_rows(mixer), high);
        // The recorder is created before the first report, so wait_for(i + 1) waits for the
        // running count to reach the reports sent so far before the rows are checked.
        SignalRecorder reported(w.window().worker, &WriteWorker::si_update_source);
        for (int i = 0; i < reports.size(); ++i) {
            w.device_sends(hex(reports.at(i).first.constData()));
            QVERIFY(reported.wait_for(i + 1, kFrameWaitMs));
            QCOMPARE(enabled_rows(mixer), reports.at(i).second);
        }
    });
}

void TestWindowMixer::mixer_cells_send_their_frame_data()
{
    QTest::addColumn<int>("input_source");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("level_before");
    QTest::addColumn<QString>("edits");   // "click" or a level typed, comma-separated
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<int>("level_after");
    // The data assumes that mixer_input_count() is 10 for the 16-output model the test uses, so
    // row n + 1 is stored by set_low(1, ...).
    const int n = kHighInputs;
    // Rows are (input, output) in the cell, (output, input) in the frame.
    QTest::newRow("high 3 into OUT4, on") << 5 << 2 << 3 << 0 << "click"
                                          << QStringList{"10 00 03 FF FF 64 FF FF FF FF FF FF FF"} << 100;
    // Starting at 40, the first click turns the cell off and sends 00. The second click turns it
    // on again and sends 0x28, the 40 it had before.
    QTest::newRow("high 3 into OUT4, off and on again")
        << 5 << 2 << 3 << 40 << "click,click"
        << QStringList{"10 00 03 FF FF 00 FF FF FF FF FF FF FF", "10 00 03 FF FF 28 FF FF FF FF FF FF FF"} << 40;
    // A typed 35 goes out as 0x23, at the byte for input 10 in the frame of output 0.
    QTest::newRow("high 10 into OUT1, typed") << 5 << 9 << 0 << 0 << "35"
                                              << QStringList{"10 00 00 FF FF FF FF FF FF FF FF FF 23"} << 35;
    QTest::newRow("high 1 into OUT16, typed 0") << 5 << 0 << 15 << 40 << "0"
                                                << QStringList{"10 00 0F 00 FF FF FF FF FF FF FF FF FF"} << 0;
    QTest::newRow("AUX-R into OUT2") << 4 << n + 1 << 1 << 0 << "click"
                                     << QStringList{"10 01 01 FF FF FF FF FF 64"} << 100;
    QTest::newRow("Player/BLE-L into OUT1") << 2 << n + 2 << 0 << 0 << "click"
                                            << QStringList{"10 01 00 64 FF FF FF FF FF"} << 100;
    QTest::newRow("Opt/Coax-R into OUT16") << 8 << n + 5 << 15 << 0 << "click"
                                           << QStringList{"10 01 0F FF FF FF 64 FF FF"} << 100;
}

void TestWindowMixer::mixer_cells_send_their_frame()
{
    QFETCH(int, input_source);
    QFETCH(int, row);
    QFETCH(int, output);
    QFETCH(int, level_before);
    QFETCH(QString, edits);
    QFETCH(QStringList, frames);
    QFETCH(int, level_after);
    EditorWindow w(kModel16);
    QVERIFY(w.connect());
    set_input_source(input_source);
    const int n = mixer_input_count();
    // Writes a level into the matrix section the row falls in: rows below n are high inputs, the
    // next two are low, the next two are Bluetooth and the rest are coaxial. Row n + 5 becomes
    // set_coax(1, output, level).
    const auto store = [&](int level) {
        if (row < n)
            mix_matrix->set_high(row, output, level);
        else if (row < n + 2)
            mix_matrix->set_low(row - n, output, level);
        else if (row < n + 4)
            mix_matrix->set_ble(row - n - 2, output, level);
        else
            mix_matrix->set_coax(row - n - 4, output, level);
    };
    // Reads back the same cell that store writes, for the check made after the dialog has closed.
    const auto stored = [&] {
        uint8_t level = 0;
        if (row < n)
            mix_matrix->get_high(row, output, level);
        else if (row < n + 2)
            mix_matrix->get_low(row - n, output, level);
        else if (row < n + 4)
            mix_matrix->get_ble(row - n - 2, output, level);
        else
            mix_matrix->get_coax(row - n - 4, output, level);
        return int(level);
    };
    // The level is seeded before the dialog opens, so the cell starts at level_before.
    store(level_before);

    with_mixer(w, [&](MixWidgetDlg* mixer) {
        MixChildWidget* cell = mixer->cell(row, output);
        QVERIFY(cell->isEnabled());
        // Edits run in order. "click" presses the cell's on/off button, and any other text is
        // typed into its box as a level.
        for (const QString& edit : edits.split(',')) {
            if (edit == QLatin1String("click"))
                cell->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
            else
                cell->spin_box()->setValue(edit.toInt());
        }
        // Expects exactly frames.size() mixer payloads, in the order the edits sent them.
        QCOMPARE(w.payloads(MessageType::kMixer, frames.size()), hex_list(frames));
        QCOMPARE(cell->spin_box()->value(), level_after);
        // The on/off button is checked exactly when the level is not zero.
        QCOMPARE(cell->findChild<QPushButton*>(QStringLiteral("pushButton"))->isChecked(), level_after != 0);
    });
    QCOMPARE(stored(), level_after);
    // Opened again, the dialog shows the stored level.
    with_mixer(w, [&](MixWidgetDlg* mixer) { QCOMPARE(mixer->cell(row, output)->spin_box()->value(), level_after); });
}

// The device may report more than 100 %; switched off and on again the
// cell must send what its box shows.
void TestWindowMixer::mixer_level_from_the_device_is_bounded()
{
    EditorWindow w(kModel12);
    QVERIFY(w.connect());
    set_input_source(5);
    // Sends level 0xC8, which is 200, for input 0 on output 3. The matrix keeps this value
    // unbounded, as the wait below checks.
    w.device_sends(hex("10 00 03 C8 FF FF FF FF FF FF FF FF FF"));
    const auto stored_unbounded = [] {
        uint8_t level = 0;
        mix_matrix->get_high(0, 3, level);
        return level == 200;
    };
    QTRY_VERIFY_WITH_TIMEOUT(stored_unbounded(), kFrameWaitMs);

    with_mixer(w, [&](MixWidgetDlg* mixer) {
        MixChildWidget* cell = mixer->cell(0, 3);
        // The box shows 100, its bound, not the stored 200.
        QCOMPARE(cell->spin_box()->value(), 100);
        auto* on_off = cell->findChild<QPushButton*>(QStringLiteral("pushButton"));
        on_off->click();
        on_off->click();
        // Off sends 00, and on sends 0x64: the 100 the box shows, not the stored 200.
        QCOMPARE(w.payloads(MessageType::kMixer, 2), hex_list({"10 00 03 00 FF FF FF FF FF FF FF FF FF",
                                                               "10 00 03 64 FF FF FF FF FF FF FF FF FF"}));
    });
}

QTEST_MAIN(TestWindowMixer)
#include "tst_window_mixer.moc"
