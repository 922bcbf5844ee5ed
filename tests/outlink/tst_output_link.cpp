/*
 * Tests the left/right output link in three layers. OutputLinkCopy::plan turns a list of positions
 * and a direction into copy steps. OutLinkDlg is checked for its size, direction buttons, ways of
 * ending and translated texts. OutputLinkFlow, on a link button click, either runs that dialog
 * modally and then copies, sets lr_link and updates the strips, or unlinks at once when already
 * linked. ModalDriver answers each modal dialog from inside its exec(), LinkBench supplies the
 * strips, flow and signal spies, and cleanup resets the shared globals after every test.
 */
#include "ModalDriver.h"
#include "OutLinkDlg.h"
#include "OutputLinkCopy.h"
#include "OutputLinkFlow.h"
#include "StripFixture.h"
#include "TavroResources.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QTranslator>

// Lets Step values travel in QTest data columns as QVariant.
Q_DECLARE_METATYPE(OutputLinkCopy::Step)

namespace {

using Steps = QVector<OutputLinkCopy::Step>;

constexpr int kL2R = OutputLinkCopy::kLeftToRight;
constexpr int kR2L = OutputLinkCopy::kRightToLeft;

// The ways a dialog ends.
enum End { kSure, kCancel, kTitleBarClose, kEscape };

QPushButton* push_button(QWidget* w, const char* name) { return w->findChild<QPushButton*>(name); }

// Ends a dialog in one of four ways; only kSure clicks the confirm button.
void end_dialog(QWidget* dialog, int end)
{
    switch (end) {
    case kSure: QTest::mouseClick(push_button(dialog, "sureBtn"), Qt::LeftButton); break;
    case kCancel: QTest::mouseClick(push_button(dialog, "cancelBtn"), Qt::LeftButton); break;
    case kTitleBarClose: dialog->close(); break;
    default: QTest::keyClick(dialog, Qt::Key_Escape); break;
    }
}

// Shared data rows for tests in which every end other than confirm must leave the outputs
// unlinked.
void add_other_ends()
{
    QTest::addColumn<int>("end");
    QTest::newRow("cancel") << int(kCancel);
    QTest::newRow("title-bar close") << int(kTitleBarClose);
    QTest::newRow("Escape") << int(kEscape);
}

// A strip counts as marked for the link when its selectBtn is checked.
bool marked(OutSettingWidget* s) { return push_button(s, "selectBtn")->isChecked(); }
// A strip's position counts as editable while its menuBtn is enabled.
bool position_editable(OutSettingWidget* s) { return s->findChild<QToolButton*>("menuBtn")->isEnabled(); }

// Outputs A (0) and B (1) as a left/right pair, every other output without
// a position, and the strips with the flow as the main window keeps them;
// A is the edited output.
struct LinkBench {
    // By default A holds code 1 and B holds code 7, a partner pair, and every other strip gets 0.
    // Strip 0 is marked as the edited output.
    explicit LinkBench(int a_position = 1, int b_position = 7)
    {
        for (int o = 0; o < f.strips.size(); ++o)
            set_speaker_type(o, o == 0 ? a_position : o == 1 ? b_position : 0);
        f.take_stored_positions();
        f.strip(0)->set_link_marked(true);
    }

    // Ten strips starting at output 0. The member order matters: f is built before flow, which
    // takes its strips, and the spies are built after flow.
    StripFixture f{10, 0};
    // The callback tells the flow which strip is being edited; here it is always strip 0.
    OutputLinkFlow flow{nullptr, f.strips, [this] { return f.strip(0); }};
    QSignalSpy updates{&flow, &OutputLinkFlow::si_outlink_update};
    QSignalSpy button{&flow, &OutputLinkFlow::si_link_button};
    QSignalSpy copied{&flow, &OutputLinkFlow::si_link_copied};
    ModalDriver driver;

    // Looks only at the last si_link_button emission and is false if none was emitted.
    bool button_shows(bool linked) const { return !button.isEmpty() && button.last().first().toBool() == linked; }
};

// Distinct values on A and B, so a copy shows in either direction.
struct Output {
    float gain;
    int hp_freq, hp_type, hp_slope, lp_freq, lp_type, lp_slope;
    int band_freq;
    float band_gain, band_q;
    float delay;
    int mute, phase;
};
// A and B differ in every field, so a copy in either direction, or a field wrongly kept, is
// visible.
const Output kA{-5.5f, 120, 1, 4, 8000, 0, 3, 210, 3.5f, 1.2f, 3.0f, 1, 1};
const Output kB{-12.0f, 3400, 2, 2, 20000, 2, 2, 1250, -6.0f, 4.362f, 7.0f, 0, 0};
constexpr int kBand = 10;

// Crossover and band use the _linked setters. lr_link is false here, as cleanup leaves it, so
// nothing reaches the partner.
void store(int o, const Output& v)
{
    set_channel_gain(o, v.gain);
    set_hp_freq_linked(o, v.hp_freq);
    set_hp_type_linked(o, v.hp_type);
    set_hp_slope_linked(o, v.hp_slope);
    set_lp_freq_linked(o, v.lp_freq);
    set_lp_type_linked(o, v.lp_type);
    set_lp_slope_linked(o, v.lp_slope);
    set_band_freq_linked(o, kBand, v.band_freq);
    set_band_gain_linked(o, kBand, v.band_gain);
    set_band_q_linked(o, kBand, v.band_q);
    set_channel_delay(o, v.delay);
    set_channel_mute(o, v.mute);
    set_channel_phase(o, v.phase);
}

// The copied fields of `copied`, the kept ones of `kept`.
bool holds(int o, const Output& copied, const Output& kept)
{
    float gain = 0, delay = 0;
    uint8_t mute = 0, phase = 0;
    get_channel_levels(o, gain, delay, mute, phase);
    const BandValues band = read_band(o, kBand);
    return gain == copied.gain && get_hp_freq(o) == copied.hp_freq && get_hp_type(o) == copied.hp_type
        && get_hp_slope(o) == copied.hp_slope && get_lp_freq(o) == copied.lp_freq
        && get_lp_type(o) == copied.lp_type && get_lp_slope(o) == copied.lp_slope && band.freq == copied.band_freq
        && band.gain == copied.band_gain && band.q == copied.band_q && delay == kept.delay && mute == kept.mute
        && phase == kept.phase;
}

double shown_gain(OutSettingWidget* s) { return s->findChild<QDoubleSpinBox*>("gainDspin")->value(); }

} // namespace

class TestOutputLink : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void copy_by_position_data();
    void copy_by_position();
    void dialog_opens_with_left_to_right_chosen_data();
    void dialog_opens_with_left_to_right_chosen();
    void direction_buttons_keep_one_chosen_data();
    void direction_buttons_keep_one_chosen();
    void dialog_reports_every_end_data();
    void dialog_reports_every_end();
    void dialog_texts_in_each_language_data();
    void dialog_texts_in_each_language();
    void confirmed_direction_copies_and_links_data();
    void confirmed_direction_copies_and_links();
    void other_dialog_ends_leave_the_outputs_unlinked_data();
    void other_dialog_ends_leave_the_outputs_unlinked();
    void no_pair_notice_unlinks_however_it_ends_data();
    void no_pair_notice_unlinks_however_it_ends();
    void click_while_linked_unlinks_at_once_data();
    void click_while_linked_unlinks_at_once();
    void refresh_shows_the_stored_link_data();
    void refresh_shows_the_stored_link();
    void linked_gain_is_mirrored_onto_the_partner();
};

void TestOutputLink::initTestCase()
{
    // Loads the resources that hold the translation catalogues.
    TavroResources::init();
}

void TestOutputLink::cleanup()
{
    // The link, connection and scale globals are shared by every test, so each test starts from
    // unlinked, disconnected and scale 1.
    lr_link = false;
    device_connected = false;
    ui_scale = 1.0;
}

void TestOutputLink::copy_by_position_data()
{
    // positions[i] is output i's position code, and each step names a from output and a to output.
    // Left to right copies each left code onto the output holding its partner, and right to left
    // copies the other way.
    QTest::addColumn<QVector<int>>("positions");
    QTest::addColumn<int>("link_type");
    QTest::addColumn<bool>("pair_found");
    QTest::addColumn<Steps>("steps");
    const QVector<int> defaults{22, 23, 6, 12, 14, 17, 13, 16, 21, 0};
    QTest::newRow("ten-output defaults, left to right")
        << defaults << kL2R << true << Steps{{0, 1}, {2, 3}, {4, 5}, {6, 7}};
    QTest::newRow("ten-output defaults, right to left")
        << defaults << kR2L << true << Steps{{1, 0}, {3, 2}, {5, 4}, {7, 6}};
    // Output 0 holds right code 7 and output 1 holds left code 1, so left to right copies 1 onto
    // 0.
    QTest::newRow("right side on the lower output") << QVector<int>{7, 1} << kL2R << true << Steps{{1, 0}};
    // Output 1 holds 26 and output 2 holds 25, so right to left copies 1 onto 2.
    QTest::newRow("rear midrange pair, right to left") << QVector<int>{0, 26, 25} << kR2L << true << Steps{{1, 2}};
    QTest::newRow("every position none") << QVector<int>(10, 0) << kL2R << false << Steps{};
    QTest::newRow("centre and subwoofer have no partner") << QVector<int>{19, 20, 21, 24} << kL2R << false << Steps{};
    // The partners of 1, 8 and 3 are held by no output, so no pair is found.
    QTest::newRow("partner position held by no output") << QVector<int>{1, 8, 3} << kL2R << false << Steps{};
    // Both right outputs find the first left one; only it is copied from
    // left to right, and both are copied onto it from right to left.
    QTest::newRow("two rights, left to right") << QVector<int>{6, 12, 12} << kL2R << true << Steps{{0, 1}};
    QTest::newRow("two rights, right to left") << QVector<int>{6, 12, 12} << kR2L << true << Steps{{1, 0}, {2, 0}};
    // A link type equal to neither constant behaves like right to left.
    QTest::newRow("another code copies from the right") << QVector<int>{22, 23} << 0 << true << Steps{{1, 0}};
}

void TestOutputLink::copy_by_position()
{
    QFETCH(QVector<int>, positions);
    QFETCH(int, link_type);
    QFETCH(bool, pair_found);
    QFETCH(Steps, steps);
    const OutputLinkCopy::Plan plan = OutputLinkCopy::plan(positions, link_type);
    QCOMPARE(plan.pair_found, pair_found);
    QCOMPARE(plan.steps, steps);
}

void TestOutputLink::dialog_opens_with_left_to_right_chosen_data()
{
    // The fixed size is 350 by 240 times the scale, cut to whole pixels: 0.83 gives 290.5 and
    // 199.2, so 290 by 199.
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("size");
    QTest::newRow("1") << 1.0 << QSize(350, 240);
    QTest::newRow("1.5") << 1.5 << QSize(525, 360);
    QTest::newRow("cut to whole pixels") << 0.83 << QSize(290, 199);
}

void TestOutputLink::dialog_opens_with_left_to_right_chosen()
{
    QFETCH(double, scale);
    QFETCH(QSize, size);
    // The dialog deletes itself on close, so a QPointer lets the test see that deletion happen.
    QPointer<OutLinkDlg> d = new OutLinkDlg(nullptr, scale);
    QSignalSpy sure(d.data(), &OutLinkDlg::si_sure);
    d->show();
    QCOMPARE(d->windowTitle(), QStringLiteral("联调"));
    QCOMPARE(d->minimumSize(), size);
    QCOMPARE(d->maximumSize(), size);
    QVERIFY(d->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(d->windowFlags() & Qt::WindowContextHelpButtonHint));
    QVERIFY(push_button(d, "l2rBtn")->isChecked());
    QVERIFY(!push_button(d, "r2lBtn")->isChecked());
    d->close();
    // The deletion is deferred, so the check waits for the event loop.
    QTRY_VERIFY(d.isNull());
    QCOMPARE(sure.count(), 0);
}

void TestOutputLink::direction_buttons_keep_one_chosen_data()
{
    // The two direction buttons are exclusive, and clicking the chosen one again leaves it chosen.
    QTest::addColumn<QByteArrayList>("clicks");
    QTest::addColumn<bool>("right_to_left");
    QTest::newRow("no click") << QByteArrayList{} << false;
    QTest::newRow("right") << QByteArrayList{"r2lBtn"} << true;
    QTest::newRow("left again") << QByteArrayList{"l2rBtn"} << false;
    QTest::newRow("right twice") << QByteArrayList{"r2lBtn", "r2lBtn"} << true;
    QTest::newRow("right, then left") << QByteArrayList{"r2lBtn", "l2rBtn"} << false;
}

void TestOutputLink::direction_buttons_keep_one_chosen()
{
    QFETCH(QByteArrayList, clicks);
    QFETCH(bool, right_to_left);
    OutLinkDlg d(nullptr, 1.0);
    // The dialog lives on the stack, so deleting itself on close must be turned off.
    d.setAttribute(Qt::WA_DeleteOnClose, false);
    d.show();
    for (const QByteArray& name : clicks)
        QTest::mouseClick(push_button(&d, name.constData()), Qt::LeftButton);
    QCOMPARE(push_button(&d, "r2lBtn")->isChecked(), right_to_left);
    QCOMPARE(push_button(&d, "l2rBtn")->isChecked(), !right_to_left);
}

void TestOutputLink::dialog_reports_every_end_data()
{
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("right_to_left");
    // si_sure carries 1 for left to right and 2 for right to left.
    QTest::addColumn<QVariantList>("sure");   // the direction emitted, or none
    QTest::newRow("confirmed left to right") << int(kSure) << false << QVariantList{1};
    QTest::newRow("confirmed right to left") << int(kSure) << true << QVariantList{2};
    QTest::newRow("cancel") << int(kCancel) << true << QVariantList{};
    QTest::newRow("title-bar close") << int(kTitleBarClose) << false << QVariantList{};
    QTest::newRow("Escape") << int(kEscape) << false << QVariantList{};
}

void TestOutputLink::dialog_reports_every_end()
{
    QFETCH(int, end);
    QFETCH(bool, right_to_left);
    QFETCH(QVariantList, sure);
    QPointer<OutLinkDlg> d = new OutLinkDlg(nullptr, 1.0);
    QSignalSpy sure_spy(d.data(), &OutLinkDlg::si_sure);
    QSignalSpy rejected(d.data(), &QDialog::rejected);
    QSignalSpy accepted(d.data(), &QDialog::accepted);
    ModalDriver driver;
    // The driver is armed before exec(), because exec() blocks until the dialog ends.
    driver.when_shown([&](QWidget* w) {
        if (right_to_left)
            QTest::mouseClick(push_button(w, "r2lBtn"), Qt::LeftButton);
        end_dialog(w, end);
    });

    const int result = d->exec();

    QVERIFY(!driver.failed());
    // exec() returns only after the close, and the dialog deletes itself on close.
    QVERIFY(d.isNull());
    QCOMPARE(result, end == kSure ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(accepted.count(), end == kSure ? 1 : 0);
    QCOMPARE(rejected.count(), end == kSure ? 0 : 1);
    QCOMPARE(sure_spy.count(), sure.size());
    if (!sure.isEmpty())
        QCOMPARE(sure_spy.first(), sure);
}

void TestOutputLink::dialog_texts_in_each_language_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QStringList>("texts");   // title, label, then the four buttons
    // An empty catalogue means no translator is installed, so the source texts show.
    QTest::newRow("source texts") << QString()
                                  << QStringList{"联调", "联调前需要同步左右通道数据，请选择同步方式：",
                                                 "从左复制到右", "从右复制到左", "取消", "确认"};
    QTest::newRow("English") << ":/TAVRO/Translation_en.qm"
                             << QStringList{"R/L Link",
                                            "Need to synchronize the data transfer, please select sync mode:",
                                            "Copy from L to R", "Copy from R to L", "Cancel", "Yes"};
    QTest::newRow("Traditional Chinese")
        << ":/TAVRO/Translation_zh_Hant.qm"
        << QStringList{"聯調", "聯調前需要同步左右通道數據，請選擇同步方式：", "從左複製到右", "從右複製到左",
                       "取消", "確認"};
}

void TestOutputLink::dialog_texts_in_each_language()
{
    QFETCH(QString, catalogue);
    QFETCH(QStringList, texts);
    QTranslator translator;
    if (!catalogue.isEmpty()) {
        QVERIFY(translator.load(catalogue));
        QCoreApplication::installTranslator(&translator);
    }
    OutLinkDlg d(nullptr, 1.0);
    d.setAttribute(Qt::WA_DeleteOnClose, false);
    // The texts are read after the translator is removed, so the dialog must have set them while
    // it was installed.
    QCoreApplication::removeTranslator(&translator);
    QStringList shown{d.windowTitle(), d.findChild<QLabel*>("label")->text()};
    for (const char* name : {"l2rBtn", "r2lBtn", "cancelBtn", "sureBtn"})
        shown << push_button(&d, name)->text();
    QCOMPARE(shown, texts);
}

void TestOutputLink::confirmed_direction_copies_and_links_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("connected");
    QTest::newRow("left to right") << kL2R << true;
    QTest::newRow("right to left") << kR2L << true;
    QTest::newRow("left to right, not connected") << kL2R << false;
}

void TestOutputLink::confirmed_direction_copies_and_links()
{
    QFETCH(int, direction);
    QFETCH(bool, connected);
    LinkBench b;
    store(0, kA);
    store(1, kB);
    device_connected = connected;
    b.driver.when_shown([direction](QWidget* w) {
        if (direction == kR2L)
            QTest::mouseClick(push_button(w, "r2lBtn"), Qt::LeftButton);
        end_dialog(w, kSure);
    });

    // Runs the link dialog modally; the driver confirms it with the chosen direction.
    b.flow.sl_link_button_clicked();

    QVERIFY(!b.driver.failed());
    QVERIFY(lr_link);
    if (direction == kL2R) {
        // Output 1 takes A's copied fields and keeps its own delay, mute and phase, while output 0
        // is unchanged. The partner strip shows the new gain.
        QVERIFY(holds(1, kA, kB));
        QVERIFY(holds(0, kA, kA));
        QCOMPARE(shown_gain(b.f.strip(1)), double(kA.gain));
    } else {
        QVERIFY(holds(0, kB, kA));
        QVERIFY(holds(1, kB, kB));
        QCOMPARE(shown_gain(b.f.strip(0)), double(kB.gain));
    }
    // The device is told only when connected, and the update carries the direction.
    QCOMPARE(b.updates.count(), connected ? 1 : 0);
    if (connected)
        QCOMPARE(b.updates.first().first().toInt(), direction);
    QCOMPARE(b.copied.count(), 1);
    QVERIFY(b.button_shows(true));
    QVERIFY(marked(b.f.strip(1)));
    // While linked, no strip's position can be edited.
    for (OutSettingWidget* s : b.f.strips)
        QVERIFY(!position_editable(s));
}

void TestOutputLink::other_dialog_ends_leave_the_outputs_unlinked_data()
{
    add_other_ends();
}

void TestOutputLink::other_dialog_ends_leave_the_outputs_unlinked()
{
    QFETCH(int, end);
    LinkBench b;
    store(0, kA);
    store(1, kB);
    device_connected = true;
    b.driver.when_shown([end](QWidget* w) {
        // Right to left is chosen first, to show that a chosen direction is not applied unless the
        // dialog is confirmed.
        QTest::mouseClick(push_button(w, "r2lBtn"), Qt::LeftButton);
        end_dialog(w, end);
    });

    b.flow.sl_link_button_clicked();

    QVERIFY(!b.driver.failed());
    QVERIFY(!lr_link);
    QVERIFY(b.button_shows(false));
    QCOMPARE(b.updates.count(), 0);
    QCOMPARE(b.copied.count(), 0);
    QVERIFY(holds(0, kA, kA));
    QVERIFY(holds(1, kB, kB));
    QVERIFY(!marked(b.f.strip(1)));
    QVERIFY(position_editable(b.f.strip(0)));
}

void TestOutputLink::no_pair_notice_unlinks_however_it_ends_data()
{
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("a_position");
    QTest::addColumn<int>("b_position");
    QTest::newRow("confirmed, every position none") << int(kSure) << 0 << 0;
    QTest::newRow("title-bar close, every position none") << int(kTitleBarClose) << 0 << 0;
    QTest::newRow("Escape, every position none") << int(kEscape) << 0 << 0;
    // Codes 19 and 24 have no partner either, so this row also has no pair.
    QTest::newRow("title-bar close, centre and subwoofer") << int(kTitleBarClose) << 19 << 24;
}

// The notice has only its confirm button; closing it any other way must
// still leave the link button unlinked.
void TestOutputLink::no_pair_notice_unlinks_however_it_ends()
{
    QFETCH(int, end);
    QFETCH(int, a_position);
    QFETCH(int, b_position);
    // Positions without any partner make the flow show the no-pair notice after the link dialog is
    // confirmed.
    LinkBench b(a_position, b_position);
    device_connected = true;
    QString notice_text;
    bool cancel_visible = true;
    b.driver.when_shown([&](QWidget* link_dialog) {
        // This wait is armed from inside the first dialog's handler, with the link dialog as
        // `below`, so it acts only on the notice that opens on top of it.
        b.driver.when_shown(
            [&](QWidget* notice) {
                notice_text = notice->findChild<QLabel*>("label_2")->text();
                cancel_visible = push_button(notice, "cancenBtn")->isVisible();
                end_dialog(notice, end);
            },
            link_dialog);
        end_dialog(link_dialog, kSure);
    });

    b.flow.sl_link_button_clicked();

    QVERIFY(!b.driver.failed());
    // Both the link dialog and the notice must have been met.
    QCOMPARE(b.driver.acted(), 2);
    QCOMPARE(notice_text, QStringLiteral("没有可以联调的通道"));
    QVERIFY(!cancel_visible);
    QVERIFY(!lr_link);
    QVERIFY(b.button_shows(false));
    QCOMPARE(b.updates.count(), 0);
    QCOMPARE(b.copied.count(), 0);
    QVERIFY(position_editable(b.f.strip(1)));
}

void TestOutputLink::click_while_linked_unlinks_at_once_data()
{
    QTest::addColumn<bool>("connected");
    QTest::newRow("connected") << true;
    QTest::newRow("not connected") << false;
}

void TestOutputLink::click_while_linked_unlinks_at_once()
{
    QFETCH(bool, connected);
    LinkBench b;
    lr_link = true;
    // Brings the strips in line with lr_link before the click, so the partner starts marked.
    b.flow.refresh_link_state();
    QVERIFY(marked(b.f.strip(1)));
    device_connected = connected;
    b.button.clear();
    // Any dialog that shows up is closed, and acted() must stay 0, because unlinking opens no
    // dialog.
    b.driver.when_shown([](QWidget* w) { w->close(); });

    b.flow.sl_link_button_clicked();

    QCOMPARE(b.driver.acted(), 0);
    QVERIFY(!lr_link);
    QCOMPARE(b.updates.count(), connected ? 1 : 0);
    if (connected)
        QCOMPARE(b.updates.first().first().toInt(), 0);
    QCOMPARE(b.button.count(), 1);
    QVERIFY(b.button_shows(false));
    QVERIFY(!marked(b.f.strip(1)));
    // The edited strip stays marked and only the partner's mark is cleared.
    QVERIFY(marked(b.f.strip(0)));
    for (OutSettingWidget* s : b.f.strips)
        QVERIFY(position_editable(s));
}

void TestOutputLink::refresh_shows_the_stored_link_data()
{
    QTest::addColumn<bool>("linked");
    QTest::newRow("linked by the device") << true;
    QTest::newRow("unlinked") << false;
}

void TestOutputLink::refresh_shows_the_stored_link()
{
    QFETCH(bool, linked);
    LinkBench b;
    lr_link = linked;
    // The refresh only shows lr_link on the strips and the button; it never reports to the device.
    b.flow.refresh_link_state();
    QVERIFY(b.button_shows(linked));
    QCOMPARE(marked(b.f.strip(1)), linked);
    QCOMPARE(position_editable(b.f.strip(5)), !linked);
    QCOMPARE(b.updates.count(), 0);
}

void TestOutputLink::linked_gain_is_mirrored_onto_the_partner()
{
    LinkBench b;
    // Each strip's gain signal is wired to the flow, the way the main window wires it.
    for (OutSettingWidget* s : b.f.strips)
        QObject::connect(s, &OutSettingWidget::si_linkout_update_gain, &b.flow,
                         &OutputLinkFlow::sl_linkout_update_gain);
    // Output 1 starts muted, to show that the mirrored gain also unmutes the partner.
    set_channel_mute(1, 1);
    b.f.strip(1)->show_mute(true);
    lr_link = true;

    type_into(b.f.strip(0)->findChild<QDoubleSpinBox*>("gainDspin"), "-7.5");

    // The partner's gain is stored, it is unmuted and its strip is refreshed. Output 2, which is
    // not the partner, keeps 0.
    QCOMPARE(stored_gain(1), -7.5f);
    QCOMPARE(int(get_channel_mute(1)), 0);
    QCOMPARE(shown_gain(b.f.strip(1)), -7.5);
    QVERIFY(!push_button(b.f.strip(1), "muteBtn")->isChecked());
    QCOMPARE(stored_gain(2), 0.0f);
}

QTEST_MAIN(TestOutputLink)
#include "tst_output_link.moc"
