/*
 * Tests the mixer dialog over the records of each model: the row order, the grid and header, the
 * levels shown from the matrix, the sizes at each scale, which rows the input source enables, and
 * how switching, typing, wheel and arrow keys change levels. Each test builds a MixerFixture
 * first, so every global starts fresh, and then opens a dialog over it. MixEmissions records every
 * signal the dialog emits while the test runs, and stored_level reads back what the matrix holds
 * under the device lock. The expected signal lists tell how many edits reach the device and in
 * what order.
 */
#include "MixerFixture.h"
#include "TavroResources.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTranslator>
#include <QWheelEvent>

namespace {

// Input-source codes as set_input_source and sl_update_inoutsource take them; the data of
// rows_follow_the_input_source shows player and Bluetooth sharing rows, as optical and coaxial do.
constexpr int kHighLevel = 5;
constexpr int kLowLevel = 4;
constexpr int kPlayer = 1;
constexpr int kBluetooth = 2;
constexpr int kOptical = 6;
constexpr int kCoaxial = 8;

// The source that makes the rows of a cell kind editable.
int source_of_kind(int kind)
{
    switch (kind) {
    case MixerRows::kHigh: return kHighLevel;
    case MixerRows::kLow: return kLowLevel;
    case MixerRows::kBluetooth: return kBluetooth;
    // Coaxial and any other kind fall here, so the coaxial rows are opened by the coaxial source.
    default: return kCoaxial;
    }
}

// Every emission of the dialog's four signals, in order, as
// (kind, out, input, percent).
class MixEmissions {
public:
    explicit MixEmissions(MixWidgetDlg* d)
    {
        record(d, &MixWidgetDlg::si_mix_high_change, MixerRows::kHigh);
        record(d, &MixWidgetDlg::si_mix_low_change, MixerRows::kLow);
        record(d, &MixWidgetDlg::si_mix_ble_change, MixerRows::kBluetooth);
        record(d, &MixWidgetDlg::si_mix_coax_change, MixerRows::kCoaxial);
    }
    QList<QList<int>> calls;

private:
    void record(MixWidgetDlg* d, void (MixWidgetDlg::*signal)(int, int, int), int kind)
    {
        // The dialog is the context object, so each lambda is dropped with the dialog; the
        // signal's (out, input, percent) is stored behind the kind, giving rows such as {kLow, 3,
        // 1, 100}.
        QObject::connect(d, signal, d, [this, kind](int out, int input, int percent) {
            calls.append({kind, out, input, percent});
        });
    }
};

// The caption's enabled state is the row's answer; uniform turns false as soon as one cell of that
// row disagrees with it, so a row that is half enabled fails the callers' QVERIFY(uniform).
bool row_enabled(MixWidgetDlg* d, int row, bool& uniform)
{
    const bool caption = d->row_caption(row)->isEnabled();
    uniform = true;
    for (int o = 0; o < output_count(); ++o)
        uniform = uniform && d->cell(row, o)->isEnabled() == caption;
    return caption;
}

QList<QLabel*> header_labels(MixWidgetDlg* d)
{
    QList<QLabel*> labels;
    // Header labels are told apart from the row captions only by the "OUT" prefix, in the order
    // findChildren gives, which the tests expect to run OUT1, OUT2 and on.
    for (QLabel* label : d->findChildren<QLabel*>())
        if (label->text().startsWith(QLatin1String("OUT")))
            labels << label;
    return labels;
}

QStringList header_texts(MixWidgetDlg* d)
{
    QStringList texts;
    for (QLabel* label : d->findChildren<QLabel*>())
        if (label->text().startsWith(QLatin1String("OUT")))
            texts << label->text();
    return texts;
}

QWheelEvent wheel_up(QWidget* w)
{
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    // A delta of 120 eighths of a degree is one wheel notch up, sent at the centre of the widget.
    return QWheelEvent(at, w->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
}

} // namespace

class TestMixer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void rows_of_each_model_data();
    void rows_of_each_model();
    void grid_size_by_model_data();
    void grid_size_by_model();
    void cells_show_the_matrix();
    void header_lines_up_with_the_columns_data();
    void header_lines_up_with_the_columns();
    void window_and_cell_sizes_follow_the_scale_data();
    void window_and_cell_sizes_follow_the_scale();
    void rows_follow_the_input_source_data();
    void rows_follow_the_input_source();
    void opens_with_the_rows_of_the_stored_source();
    void switching_a_cell_remembers_its_level_data();
    void switching_a_cell_remembers_its_level();
    void typed_levels_switch_the_cell();
    void edits_while_not_connected_only_change_the_matrix();
    void device_level_above_100_is_sent_as_100_data();
    void device_level_above_100_is_sent_as_100();
    void wheel_changes_only_a_focused_box();
    void left_and_right_move_along_the_cells();
    void captions_in_each_language_data();
    void captions_in_each_language();
};

void TestMixer::initTestCase()
{
    TavroResources::init();
}

void TestMixer::rows_of_each_model_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("low_row");   // first low-level row
    // Ten outputs have rows 0 to 5 at high level and then six two-row pairs from row 6: low,
    // Bluetooth, coaxial, left before right, 12 rows in all.
    QTest::newRow("ten outputs") << 0 << 12 << 6;
    QTest::newRow("twelve outputs") << 1 << 16 << 10;
    QTest::newRow("sixteen outputs") << 2 << 16 << 10;
}

void TestMixer::rows_of_each_model()
{
    QFETCH(int, model);
    QFETCH(int, rows);
    QFETCH(int, low_row);
    MixerFixture f(model);
    QCOMPARE(MixerRows::row_count(), rows);
    const int kinds[] = {MixerRows::kLow, MixerRows::kLow, MixerRows::kBluetooth, MixerRows::kBluetooth,
                         MixerRows::kCoaxial, MixerRows::kCoaxial};
    for (int r = 0; r < rows; ++r) {
        const MixerRows::Row row = MixerRows::row_at(r);
        // Traced for ten outputs, row 9: 9 - 6 = 3 picks kBluetooth, and (9 - 6) % 2 = 1 makes its
        // input the right one.
        const int kind = r < low_row ? MixerRows::kHigh : kinds[r - low_row];
        const int input = r < low_row ? r : (r - low_row) % 2;
        QCOMPARE(row.kind, kind);
        QCOMPARE(row.input, input);
    }
    // The coaxial pair comes four rows after the first low row: row 10 on ten outputs, row 14 on
    // the others.
    QCOMPARE(MixerRows::first_row_of(MixerRows::kCoaxial), low_row + 4);
    QCOMPARE(MixerRows::enabled_rows(kHighLevel)->last, low_row - 1);
    // Codes 3 and 254 enable no rows at all, so enabled_rows gives an empty result for them.
    QVERIFY(!MixerRows::enabled_rows(3));
    QVERIFY(!MixerRows::enabled_rows(254));
}

void TestMixer::grid_size_by_model_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("outputs");
    QTest::newRow("ten outputs") << 0 << 12 << 10;
    QTest::newRow("twelve outputs") << 1 << 16 << 12;
    QTest::newRow("sixteen outputs") << 2 << 16 << 16;
}

void TestMixer::grid_size_by_model()
{
    QFETCH(int, model);
    QFETCH(int, rows);
    QFETCH(int, outputs);
    MixerFixture f(model);
    MixWidgetDlg* d = f.open();

    // One cell for each row and output, such as 12 x 10 = 120 on the ten-output model.
    QCOMPARE(d->findChildren<MixChildWidget*>().size(), rows * outputs);
    for (int r = 0; r < rows; ++r) {
        QVERIFY(d->row_caption(r));
        for (int o = 0; o < outputs; ++o) {
            MixChildWidget* c = d->cell(r, o);
            QVERIFY(c);
            QCOMPARE(c->output_id, o);
            QCOMPARE(c->cell_kind, MixerRows::row_at(r).kind);
            QCOMPARE(c->input_id, MixerRows::row_at(r).input);
        }
    }
    // One step past the last row or the last output gives a null cell and not a neighbour.
    QVERIFY(!d->cell(rows, 0));
    QVERIFY(!d->cell(0, outputs));
    QStringList expected;
    for (int o = 1; o <= outputs; ++o)
        expected << QStringLiteral("OUT%1").arg(o);
    QCOMPARE(header_texts(d), expected);
}

// Ten-output defaults: output 0 is the left subwoofer, output 8 the centre
// full range, output 9 has no position.
void TestMixer::cells_show_the_matrix()
{
    MixerFixture f(0);
    MixWidgetDlg* d = f.open();
    // A cell shows a level when its box and its stored percent both hold it and its switch is on
    // exactly when the level is not 0.
    const auto shows = [d](int row, int output, int level) {
        MixChildWidget* c = d->cell(row, output);
        return c->spin_box()->value() == level && c->percent() == level
            && switch_of(c)->isChecked() == (level != 0);
    };
    QVERIFY(shows(0, 0, 100));
    QVERIFY(shows(1, 0, 0));
    QVERIFY(shows(6, 0, 100));    // low left
    QVERIFY(shows(7, 0, 0));      // low right
    QVERIFY(shows(8, 0, 100));    // Bluetooth left
    QVERIFY(shows(10, 0, 100));   // coaxial left
    QVERIFY(shows(1, 1, 100));    // high 2 into the right subwoofer
    QVERIFY(shows(11, 1, 100));
    QVERIFY(shows(0, 8, 50));
    QVERIFY(shows(9, 8, 50));
    for (int r = 0; r < 12; ++r)
        QVERIFY(shows(r, 9, 0));
}

void TestMixer::header_lines_up_with_the_columns_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("size");   // of the dialog
    QTest::addColumn<QString>("catalogue");
    QTest::newRow("10 outputs, wide dialog") << 0 << 1.0 << QSize(1600, 700) << QString();
    QTest::newRow("12 outputs, narrow dialog") << 1 << 1.0 << QSize(600, 400) << QString();
    QTest::newRow("16 outputs, English captions") << 2 << 1.0 << QSize(1101, 657) << ":/TAVRO/Translation_en.qm";
    QTest::newRow("16 outputs, scale 1.5") << 2 << 1.5 << QSize(1652, 985) << QString();
}

void TestMixer::header_lines_up_with_the_columns()
{
    QFETCH(int, model);
    QFETCH(double, scale);
    QFETCH(QSize, size);
    QFETCH(QString, catalogue);
    QTranslator translator;
    if (!catalogue.isEmpty()) {
        QVERIFY(translator.load(catalogue));
        QCoreApplication::installTranslator(&translator);
    }
    MixerFixture f(model);
    // Built by hand, not by open, so the translator is in place during construction; f.dialog
    // takes it over so the fixture still deletes it.
    auto* d = new MixWidgetDlg(nullptr, scale);
    f.dialog = d;
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    // The captions were already translated during construction and stay so, as
    // captions_in_each_language also shows; the translator must go before it leaves scope.
    QCoreApplication::removeTranslator(&translator);
    d->resize(size);
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));

    const QList<QLabel*> header = header_labels(d);
    QCOMPARE(header.size(), output_count());
    for (int o = 0; o < output_count(); ++o) {
        // The last row serves as the reference: each header label must start at the same x in
        // dialog coordinates and have the same width as its cell.
        const QWidget* cell = d->cell(MixerRows::row_count() - 1, o);
        QCOMPARE(header[o]->mapTo(d, QPoint(0, 0)).x(), cell->mapTo(d, QPoint(0, 0)).x());
        QCOMPARE(header[o]->width(), cell->width());
    }
    // One horizontal scroll bar, the outer one, moves the grid and the header together.
    QVERIFY(!d->findChild<QScrollArea*>("scrollArea_2")->horizontalScrollBar()->isVisible());
}

void TestMixer::window_and_cell_sizes_follow_the_scale_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("cell");
    QTest::newRow("1") << 1.0 << QSize(104, 20);
    QTest::newRow("1.5") << 1.5 << QSize(156, 30);
    // Sizes are cut, not rounded: 104 x 0.83 = 86.32 gives 86, and 20 x 0.83 = 16.6 gives 16.
    QTest::newRow("cut to whole pixels") << 0.83 << QSize(86, 16);
}

void TestMixer::window_and_cell_sizes_follow_the_scale()
{
    QFETCH(double, scale);
    QFETCH(QSize, cell);
    MixerFixture f(1);
    // A QPointer, because WA_DeleteOnClose deletes the dialog after close; f.dialog stays null, so
    // the fixture never deletes it a second time.
    QPointer<MixWidgetDlg> d = new MixWidgetDlg(nullptr, scale);
    QCOMPARE(d->windowTitle(), QStringLiteral("混音"));
    QVERIFY(d->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(d->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(d->windowFlags() & Qt::WindowContextHelpButtonHint));
    QCOMPARE(d->cell(3, 5)->minimumSize(), cell);
    QCOMPARE(d->cell(3, 5)->maximumSize(), cell);
    d->show();
    d->close();
    // The deletion is deferred, so the pointer is polled until it clears.
    QTRY_VERIFY(d.isNull());
}

void TestMixer::rows_follow_the_input_source_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("mix");
    QTest::addColumn<int>("first");   // enabled rows; first -1: those of the low level stay
    QTest::addColumn<int>("last");
    for (int model : {0, 2}) {
        // n is the first low-level row, 6 or 10; for ten outputs the optical code thus enables
        // rows 10 and 11.
        const int n = model == 0 ? 6 : 10;
        const QByteArray m = model == 0 ? "10 outputs" : "16 outputs";
        QTest::addRow("%s, high level", m.data()) << model << kHighLevel << 254 << 0 << n - 1;
        QTest::addRow("%s, low level", m.data()) << model << kLowLevel << 5 << n << n + 1;
        QTest::addRow("%s, player", m.data()) << model << kPlayer << 2 << n + 2 << n + 3;
        QTest::addRow("%s, Bluetooth", m.data()) << model << kBluetooth << 8 << n + 2 << n + 3;
        QTest::addRow("%s, optical", m.data()) << model << kOptical << 4 << n + 4 << n + 5;
        QTest::addRow("%s, coaxial", m.data()) << model << kCoaxial << 8 << n + 4 << n + 5;
        QTest::addRow("%s, unknown code", m.data()) << model << 3 << 5 << -1 << -1;
        QTest::addRow("%s, mix-only code", m.data()) << model << 254 << 254 << -1 << -1;
    }
}

void TestMixer::rows_follow_the_input_source()
{
    QFETCH(int, model);
    QFETCH(int, source);
    QFETCH(int, mix);
    QFETCH(int, first);
    QFETCH(int, last);
    MixerFixture f(model, kHighLevel);
    MixWidgetDlg* d = f.open();
    // Low level is set first so the rows with first -1 can show that an unknown or mix-only code
    // leaves the earlier enabled rows as they were.
    d->sl_update_inoutsource(kLowLevel, 254);
    d->sl_update_inoutsource(uchar(source), uchar(mix));

    if (first < 0) {
        first = MixerRows::first_row_of(MixerRows::kLow);
        last = first + 1;
    }
    for (int r = 0; r < MixerRows::row_count(); ++r) {
        bool uniform = false;
        QCOMPARE(row_enabled(d, r, uniform), r >= first && r <= last);
        QVERIFY(uniform);
    }
}

void TestMixer::opens_with_the_rows_of_the_stored_source()
{
    MixerFixture f(1, kOptical);
    MixWidgetDlg* d = f.open();
    for (int r = 0; r < MixerRows::row_count(); ++r) {
        bool uniform = false;
        // The twelve-output model has its low rows from 10, so the stored optical source opens the
        // coaxial pair, rows 14 and 15, and nothing else.
        QCOMPARE(row_enabled(d, r, uniform), r == 14 || r == 15);
    }
}

void TestMixer::switching_a_cell_remembers_its_level_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("start");   // level in the matrix
    // Ten outputs: output 9 routes nothing, output 8 half of everything.
    QTest::newRow("high level 3, from 0") << 2 << 9 << 0;
    QTest::newRow("low right, from 0") << 7 << 9 << 0;
    QTest::newRow("Bluetooth left, from 0") << 8 << 9 << 0;
    QTest::newRow("coaxial right, from 0") << 11 << 9 << 0;
    QTest::newRow("high level 1, from 50") << 0 << 8 << 50;
    QTest::newRow("coaxial left, from 50") << 10 << 8 << 50;
}

void TestMixer::switching_a_cell_remembers_its_level()
{
    QFETCH(int, row);
    QFETCH(int, output);
    QFETCH(int, start);
    MixerFixture f(0);
    // Connected, so each edit is also emitted; edits_while_not_connected covers the other case.
    device_connected = true;
    const MixerRows::Row r = MixerRows::row_at(row);
    // The cell's row must be enabled, so the source is the one that opens its kind.
    set_input_source(source_of_kind(r.kind));
    MixWidgetDlg* d = f.open();
    MixEmissions sent(d);
    MixChildWidget* c = d->cell(row, output);
    QCOMPARE(stored_level(r.kind, r.input, output), start);

    // Off at 0 comes back on at full level, while a level in use is given back: 50 gives the
    // emissions 0, 50, 0, 50.
    const int level = start == 0 ? 100 : start;
    QList<QList<int>> expected;
    if (start != 0) {   // on: switch it off first
        QTest::mouseClick(switch_of(c), Qt::LeftButton);
        expected.append({r.kind, output, r.input, 0});
        QCOMPARE(stored_level(r.kind, r.input, output), 0);
    }
    QTest::mouseClick(switch_of(c), Qt::LeftButton);
    QCOMPARE(c->spin_box()->value(), level);
    QCOMPARE(stored_level(r.kind, r.input, output), level);
    QTest::mouseClick(switch_of(c), Qt::LeftButton);
    QCOMPARE(c->spin_box()->value(), 0);
    // Switched off, the box shows 0 while percent keeps the level, and the next click restores it
    // from there.
    QCOMPARE(c->percent(), level);
    QCOMPARE(stored_level(r.kind, r.input, output), 0);
    QTest::mouseClick(switch_of(c), Qt::LeftButton);
    QVERIFY(switch_of(c)->isChecked());
    QCOMPARE(c->spin_box()->value(), level);
    expected.append({r.kind, output, r.input, level});
    expected.append({r.kind, output, r.input, 0});
    expected.append({r.kind, output, r.input, level});
    QCOMPARE(sent.calls, expected);
}

void TestMixer::typed_levels_switch_the_cell()
{
    MixerFixture f(0, kBluetooth);
    device_connected = true;
    MixWidgetDlg* d = f.open();
    MixEmissions sent(d);
    MixChildWidget* c = d->cell(9, 4);   // Bluetooth right into output 4 (rear-left woofer): 0

    type_level(c, "35");
    QVERIFY(switch_of(c)->isChecked());
    QCOMPARE(stored_level(MixerRows::kBluetooth, 1, 4), 35);
    type_level(c, "0");
    QVERIFY(!switch_of(c)->isChecked());
    QCOMPARE(c->percent(), 0);
    // Back on from 0 means full level.
    QTest::mouseClick(switch_of(c), Qt::LeftButton);
    const int k = MixerRows::kBluetooth;
    // keyClicks types one key at a time, so "35" is sent as 3 and then 35; "0" sends 0 and the
    // click back on sends 100.
    QCOMPARE(sent.calls, (QList<QList<int>>{{k, 4, 1, 3}, {k, 4, 1, 35}, {k, 4, 1, 0}, {k, 4, 1, 100}}));
}

void TestMixer::edits_while_not_connected_only_change_the_matrix()
{
    // The fixture leaves device_connected false, so edits go only to the matrix.
    MixerFixture f(2, kHighLevel);
    MixWidgetDlg* d = f.open();
    MixEmissions sent(d);
    // On sixteen outputs row 9 is high level 10 (low rows start at 10), so this writes high input
    // 9 into output 15.
    type_level(d->cell(9, 15), "42");
    QTest::mouseClick(switch_of(d->cell(0, 0)), Qt::LeftButton);
    QCOMPARE(sent.calls, QList<QList<int>>());
    QCOMPARE(stored_level(MixerRows::kHigh, 9, 15), 42);
    QCOMPARE(stored_level(MixerRows::kHigh, 0, 0), 0);

    // Reopening builds a new dialog, which must read the edits back from the matrix.
    d = f.open();
    QCOMPARE(d->cell(9, 15)->spin_box()->value(), 42);
    QVERIFY(!switch_of(d->cell(0, 0))->isChecked());
}

void TestMixer::device_level_above_100_is_sent_as_100_data()
{
    QTest::addColumn<int>("device_level");
    QTest::newRow("101") << 101;
    QTest::newRow("200") << 200;
    QTest::newRow("254") << 254;
}

// The reply handlers store the device's byte as it came.
void TestMixer::device_level_above_100_is_sent_as_100()
{
    QFETCH(int, device_level);
    MixerFixture f(0, kLowLevel);
    device_connected = true;
    // Low right (input 1) into output 3, which is cell row 7 on ten outputs.
    mix_matrix->set_low(1, 3, device_level);
    MixWidgetDlg* d = f.open();
    MixEmissions sent(d);
    MixChildWidget* c = d->cell(7, 3);
    QCOMPARE(c->percent(), 100);
    QCOMPARE(c->spin_box()->value(), 100);

    QTest::mouseClick(switch_of(c), Qt::LeftButton);
    // Off and back on: the level over 100 comes back as 100 in the signal and in the matrix.
    QTest::mouseClick(switch_of(c), Qt::LeftButton);
    const int k = MixerRows::kLow;
    QCOMPARE(sent.calls, (QList<QList<int>>{{k, 3, 1, 0}, {k, 3, 1, 100}}));
    QCOMPARE(stored_level(k, 1, 3), 100);

    // A level handed to the dialog by any other way is bounded too.
    d->sl_mix_changed(1, 3, k, device_level);
    QCOMPARE(sent.calls.last(), (QList<int>{k, 3, 1, 100}));
    QCOMPARE(stored_level(k, 1, 3), 100);
    MixChildWidget lone;
    // A negative state gives percent 0, the lower bound.
    lone.set_state(-7);
    QCOMPARE(lone.percent(), 0);
}

void TestMixer::wheel_changes_only_a_focused_box()
{
    MixerFixture f(0, kLowLevel);
    MixWidgetDlg* d = f.open();
    d->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d));
    StockSpinBox* box = d->cell(7, 2)->spin_box();   // low right into the front-left full range: 0
    const int before = box->value();

    QWheelEvent unfocused = wheel_up(box);
    QApplication::sendEvent(box, &unfocused);
    // Without focus the wheel leaves both the box and the cell's level alone.
    QCOMPARE(box->value(), before);
    QCOMPARE(d->cell(7, 2)->percent(), before);

    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    QWheelEvent focused = wheel_up(box);
    QApplication::sendEvent(box, &focused);
    // One notch moves the focused box by one step.
    QCOMPARE(box->value(), before + 1);
}

void TestMixer::left_and_right_move_along_the_cells()
{
    MixerFixture f(0);
    MixWidgetDlg* d = f.open();
    // Every cell is enabled by hand, since the source alone would disable some rows and the move
    // could then differ.
    for (MixChildWidget* c : d->findChildren<MixChildWidget*>())
        c->setEnabled(true);
    d->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d));
    const auto focus_on = [d](int row, int output) { return QApplication::focusWidget() == d->cell(row, output)->spin_box(); };

    d->cell(3, 4)->spin_box()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QVERIFY(focus_on(3, 5));
    d->cell(3, 9)->spin_box()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    // Right from the last output goes on to output 0 of the next row, and Left goes back.
    QVERIFY(focus_on(4, 0));   // on along the next row
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QVERIFY(focus_on(3, 9));
    d->cell(0, 0)->spin_box()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    // Left from the first cell wraps to the last one, row 11 output 9 on ten outputs, and Right
    // wraps back.
    QVERIFY(focus_on(11, 9));   // from the first to the last
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QVERIFY(focus_on(0, 0));
}

void TestMixer::captions_in_each_language_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QStringList>("texts");   // title, then the captions of a ten-output model
    QTest::newRow("source texts") << QString()
                                  << QStringList{"混音", "高电平1", "高电平2", "高电平3", "高电平4", "高电平5",
                                                 "高电平6", "低电平左", "低电平右", "播放器/蓝牙左",
                                                 "播放器/蓝牙右", "光纤/同轴左", "光纤/同轴右"};
    QTest::newRow("English") << ":/TAVRO/Translation_en.qm"
                             << QStringList{"Mixer", "HI.Level1", "HI.Level2", "HI.Level3", "HI.Level4",
                                            "HI.Level5", "HI.Level6", "AUX-L", "AUX-R", "Player/BLE-L",
                                            "Player/BLE-R", "Opt/Coax-L", "Opt/Coax-R"};
    QTest::newRow("Traditional Chinese")
        << ":/TAVRO/Translation_zh_Hant.qm"
        << QStringList{"混音", "高電平1", "高電平2", "高電平3", "高電平4", "高電平5", "高電平6",
                       "低電平左", "低電平右", "播放器/藍牙左", "播放器/藍牙右", "光纖/同軸左", "光纖/同軸右"};
}

void TestMixer::captions_in_each_language()
{
    QFETCH(QString, catalogue);
    QFETCH(QStringList, texts);
    QTranslator translator;
    if (!catalogue.isEmpty()) {
        QVERIFY(translator.load(catalogue));
        QCoreApplication::installTranslator(&translator);
    }
    MixerFixture f(0);
    MixWidgetDlg* d = f.open();
    // Removed before the texts are read; the shown captions must still match the catalogue.
    QCoreApplication::removeTranslator(&translator);
    QStringList shown{d->windowTitle()};
    for (int r = 0; r < MixerRows::row_count(); ++r)
        shown << qobject_cast<QLabel*>(d->row_caption(r))->text();
    QCOMPARE(shown, texts);
    // The header labels are not translated: OUT1 in every language.
    QCOMPARE(header_texts(d).first(), QStringLiteral("OUT1"));
}

QTEST_MAIN(TestMixer)
#include "tst_mixer.moc"
