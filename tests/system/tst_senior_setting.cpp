/*
 * Tests the dialog that edits three shared device globals: the noise gate flag, the dynamic bass
 * flag and the attenuation ratio. Each test sets the globals, `device_connected` or `ui_scale`
 * before building the dialog. It then drives the child widgets, found by their object names, and
 * checks both the globals and the three signals that `Spies` records. `cleanup` restores the start
 * values after every row, so no row sees state left by another. The widgets need an application
 * object, which `QTEST_MAIN` creates.
 */
#include "DeviceGlobals.h"
#include "SeniorSettingDlg.h"
#include "StockSpinBox.h"
#include "TavroResources.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

namespace {

// These helpers depend on the form's object names; if a widget is renamed, `findChild` returns
// null.
QCheckBox* gate_box(QDialog* d) { return d->findChild<QCheckBox*>("checkBox"); }
QCheckBox* bass_box(QDialog* d) { return d->findChild<QCheckBox*>("checkBox_2"); }
StockSpinBox* ratio_box(QDialog* d) { return d->findChild<StockSpinBox*>("spinBox"); }
QString label_text(QDialog* d, const char* name) { return d->findChild<QLabel*>(name)->text(); }

// Writes the three globals that the dialog reads when it is constructed. Tests use it to seed a
// row, and `cleanup` uses it to restore the defaults: off, off, 100.
void set_globals(bool gate, bool bass, int ratio)
{
    // The tests read these globals back with `load()`, so they are atomics and plain assignment
    // stores into them.
    noise_gate_on = gate;
    dynamic_bass_on = bass;
    attenuation_ratio = ratio;
}

// Holds one `QSignalSpy` per outgoing signal. The spies are attached in the constructor, so they
// must be created before any interaction. `total()` lets a test assert that nothing at all was
// sent.
struct Spies {
    explicit Spies(SeniorSettingDlg* d)
        : ratio(d, &SeniorSettingDlg::si_system_set_attenuation_ration),
          gate(d, &SeniorSettingDlg::si_system_set_noisegate), bass(d, &SeniorSettingDlg::si_system_set_dbs)
    {
    }
    int total() const { return ratio.count() + gate.count() + bass.count(); }
    QSignalSpy ratio;
    QSignalSpy gate;
    QSignalSpy bass;
};

// Passed through the data table as an int, then switched on in the test body.
enum Control { kGate, kBass, kRatio };

} // namespace

class TestSeniorSetting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void opens_showing_the_globals_without_sending_data();
    void opens_showing_the_globals_without_sending();
    void window_follows_ui_scale_data();
    void window_follows_ui_scale();
    void each_edit_is_stored_and_sent_while_connected_data();
    void each_edit_is_stored_and_sent_while_connected();
    void typed_ratio_stays_within_0_to_100_data();
    void typed_ratio_stays_within_0_to_100();
    void texts_in_each_language_data();
    void texts_in_each_language();
};

void TestSeniorSetting::initTestCase()
{
    TavroResources::init();
}

// Runs after every row. The values it restores are the same ones the "start values" row expects.
void TestSeniorSetting::cleanup()
{
    set_globals(false, false, 100);
    device_connected = false;
    ui_scale = 1.0;
}

void TestSeniorSetting::opens_showing_the_globals_without_sending_data()
{
    QTest::addColumn<bool>("gate");
    QTest::addColumn<bool>("bass");
    QTest::addColumn<int>("ratio");
    QTest::newRow("start values") << false << false << 100;
    // These values differ from the defaults, so a dialog that ignored the globals would fail this
    // row.
    QTest::newRow("both on, 35 %") << true << true << 35;
    QTest::newRow("gate only, 0 %") << true << false << 0;
}

void TestSeniorSetting::opens_showing_the_globals_without_sending()
{
    QFETCH(bool, gate);
    QFETCH(bool, bass);
    QFETCH(int, ratio);
    set_globals(gate, bass, ratio);
    // The device is connected so that any signal emitted while building or showing the dialog
    // would be recorded. The expected count of zero means loading the globals into the controls
    // sends nothing.
    device_connected = true;
    // The dialog is heap-allocated and deletes itself on close. The `QPointer` turns null once
    // that deferred deletion has run.
    QPointer<SeniorSettingDlg> dialog = new SeniorSettingDlg;
    Spies spies(dialog);
    dialog->show();

    QCOMPARE(gate_box(dialog)->isChecked(), gate);
    QCOMPARE(bass_box(dialog)->isChecked(), bass);
    QCOMPARE(ratio_box(dialog)->value(), ratio);
    // The spin box shows a percent suffix, so a ratio of 35 reads "35%".
    QCOMPARE(ratio_box(dialog)->text(), QStringLiteral("%1%").arg(ratio));
    QCOMPARE(spies.total(), 0);

    dialog->close();
    // Spins the event loop until the dialog is deleted. The checks that follow show that closing
    // neither sends anything nor changes the globals.
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(spies.total(), 0);
    QCOMPARE(noise_gate_on.load(), gate);
    QCOMPARE(attenuation_ratio.load(), ratio);
}

void TestSeniorSetting::window_follows_ui_scale_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("size");
    // At scale 1.0 the fixed size is 400×200, and every other row is that size times `ui_scale`.
    QTest::newRow("1224 wide") << 1.0 << QSize(400, 200);
    QTest::newRow("1.5") << 1.5 << QSize(600, 300);
    // 400 × 0.8367 = 334.68 and 200 × 0.8367 = 167.34. The expected 334×167 shows the size is
    // truncated: rounding would give a width of 335.
    QTest::newRow("cut to whole pixels") << 0.8367 << QSize(334, 167);
}

void TestSeniorSetting::window_follows_ui_scale()
{
    QFETCH(double, scale);
    QFETCH(QSize, size);
    ui_scale = scale;
    SeniorSettingDlg dialog;
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(dialog.minimumSize(), size);
    QCOMPARE(dialog.maximumSize(), size);
    QVERIFY(dialog.testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    // A stack-allocated dialog must not keep `WA_DeleteOnClose`, since a close would then delete
    // it. Every stack dialog in this file clears the flag.
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
}

void TestSeniorSetting::each_edit_is_stored_and_sent_while_connected_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<bool>("connected");
    // Builds six rows: each of the three controls, with and without a device.
    for (bool connected : {true, false}) {
        const char* link = connected ? "connected" : "not connected";
        QTest::addRow("noise gate, %s", link) << int(kGate) << connected;
        QTest::addRow("dynamic bass, %s", link) << int(kBass) << connected;
        QTest::addRow("attenuation, %s", link) << int(kRatio) << connected;
    }
}

void TestSeniorSetting::each_edit_is_stored_and_sent_while_connected()
{
    QFETCH(int, control);
    QFETCH(bool, connected);
    // Edits must update the globals in both cases; only the signals depend on the connection.
    device_connected = connected;
    SeniorSettingDlg dialog;
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    Spies spies(&dialog);
    dialog.show();

    QSignalSpy* spy = nullptr;
    QList<QVariantList> expected;
    switch (control) {
    case kGate:
        // `cleanup` left the gate off, so the three clicks turn it on, off and on again. That
        // gives the expected arguments 1, 0, 1.
        QTest::mouseClick(gate_box(&dialog), Qt::LeftButton);
        QTest::mouseClick(gate_box(&dialog), Qt::LeftButton);
        QCOMPARE(noise_gate_on.load(), false);
        QTest::mouseClick(gate_box(&dialog), Qt::LeftButton);
        QCOMPARE(noise_gate_on.load(), true);
        spy = &spies.gate;
        expected = {{1}, {0}, {1}};
        break;
    case kBass:
        QTest::mouseClick(bass_box(&dialog), Qt::LeftButton);
        QCOMPARE(dynamic_bass_on.load(), true);
        QTest::mouseClick(bass_box(&dialog), Qt::LeftButton);
        QCOMPARE(dynamic_bass_on.load(), false);
        spy = &spies.bass;
        expected = {{1}, {0}};
        break;
    default:
        // Selecting all first makes the typed digits replace "100%" rather than add to it.
        ratio_box(&dialog)->selectAll();
        QTest::keyClicks(ratio_box(&dialog), "35");
        QCOMPARE(attenuation_ratio.load(), 35);
        spy = &spies.ratio;
        expected = {{3}, {35}};   // each key press is a value
        break;
    }
    // Comparing the total, not just the chosen spy, also proves that the other two signals stayed
    // silent.
    QCOMPARE(spies.total(), connected ? expected.size() : 0);
    // A `QSignalSpy` is a list of argument lists, so converting it compares every emission in
    // order.
    if (connected)
        QCOMPARE(QList<QVariantList>(*spy), expected);
}

void TestSeniorSetting::typed_ratio_stays_within_0_to_100_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::newRow("100") << "100" << 100;
    QTest::newRow("0") << "0" << 0;
    // The spin box refuses the fourth digit, so "1000" leaves 100.
    QTest::newRow("a fourth digit is refused") << "1000" << 100;
    // The minus sign is refused, and only the 5 is taken.
    QTest::newRow("no minus") << "-5" << 5;
}

void TestSeniorSetting::typed_ratio_stays_within_0_to_100()
{
    QFETCH(QString, typed);
    QFETCH(int, stored);
    // Starting at 50 rather than the `cleanup` value of 100 means the "100" row proves that a
    // value was stored.
    attenuation_ratio = 50;
    SeniorSettingDlg dialog;
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    dialog.show();
    ratio_box(&dialog)->selectAll();
    QTest::keyClicks(ratio_box(&dialog), typed);
    // Return commits whatever the editor accepted before the global is read.
    QTest::keyClick(ratio_box(&dialog), Qt::Key_Return);
    QCOMPARE(attenuation_ratio.load(), stored);
}

void TestSeniorSetting::texts_in_each_language_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QStringList>("texts");   // title, then the three labels
    // An empty catalogue means no translator is installed. The source texts equal the Simplified
    // Chinese catalogue's.
    QTest::newRow("source texts") << QString()
                                  << QStringList{"高级", "主音源衰减比例：", "噪声门开关：", "动态低音开关："};
    QTest::newRow("Simplified Chinese")
        << ":/TAVRO/Translation_zh_Hans.qm"
        << QStringList{"高级", "主音源衰减比例：", "噪声门开关：", "动态低音开关："};
    QTest::newRow("English") << ":/TAVRO/Translation_en.qm"
                             << QStringList{"Advanced", "Main SRC attenuation ratio:", "Noisegate Switch:",
                                            "Dynamic bass switch:"};
    QTest::newRow("Traditional Chinese")
        << ":/TAVRO/Translation_zh_Hant.qm"
        << QStringList{"高級", "主音源衰減比例：", "噪聲門開關：", "動態低音開關："};
}

void TestSeniorSetting::texts_in_each_language()
{
    QFETCH(QString, catalogue);
    QFETCH(QStringList, texts);
    QTranslator translator;
    if (!catalogue.isEmpty()) {
        // The `:/` paths are Qt resources, which `initTestCase` makes available through
        // `TavroResources::init`.
        QVERIFY(translator.load(catalogue));
        QCoreApplication::installTranslator(&translator);
    }
    SeniorSettingDlg dialog;
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    // The translator is removed before the texts are read. The comparison therefore shows the
    // texts that were set while it was installed during construction.
    QCoreApplication::removeTranslator(&translator);
    // Order is title, then `label`, `label_2`, `label_3`, matching the column comment.
    QCOMPARE((QStringList{dialog.windowTitle(), label_text(&dialog, "label"), label_text(&dialog, "label_2"),
                          label_text(&dialog, "label_3")}),
             texts);
}

QTEST_MAIN(TestSeniorSetting)
#include "tst_senior_setting.moc"
