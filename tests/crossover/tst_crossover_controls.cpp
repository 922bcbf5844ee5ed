// The crossover panels of the main window against the simulated device:
// what each edit stores, draws and sends, the high-pass kept at or below the
// low-pass, and the held slider's throttled sends.
#include "BqfItem.h"
#include "ConnectedWindow.h"
#include "DeviceData.h"
#include "EqGraphConstants.h"
#include "OutSettingWidget.h"
#include "SliderStyleOption.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

namespace {

// Output index selected in initTestCase; every stored-record check and every expected payload in
// the tests below uses it.
constexpr int kEdited = 2;   // front-left full range: 70 Hz to 20000 Hz
constexpr int kModel = 0;

// Passed through the data columns as int, so rows write int(High) and the helpers compare that int
// with High.
enum Side { High, Low };

// Gathers one side's widgets so that each test body runs unchanged for the high-pass and the
// low-pass panel.
struct PanelView {
    StockSpinBox* box;
    StockSlider* slider;
    QToolButton* slope_button;
    QMenu* menu;
    // Index equals type code: 0 the link button, 1 Butterworth, 2 Bessel. checked_type returns
    // that index, and type_button compares it with the stored type.
    QList<QRadioButton*> types;   // by type code
};

// Any side other than High yields the low-pass panel.
PanelView panel(TAVRO& w, int side)
{
    if (side == High)
        return {w.ui.hpass_freq_spin, w.ui.hpass_slider, w.ui.hpass_funcBtn, w.hpass_slope_menu,
                {w.ui.hpass_linkBtn, w.ui.hpass_butterBtn, w.ui.hpass_besselBtn}};
    return {w.ui.lpass_freqSpin, w.ui.lpass_slider, w.ui.lpass_funcBtn, w.lpass_slope_menu,
            {w.ui.lpass_linkBtn, w.ui.lpass_butterBtn, w.ui.lpass_besselBtn}};
}

// Reads the edited output's record, not the panel, so the checks prove the edit reached the stored
// data.
int stored_freq(int side, int o)
{
    return side == High ? get_hp_freq(o) : get_lp_freq(o);
}

// Builds the frame with the host's own command, then strips it with ConnectedWindow::payload, so
// it matches the device log's payloads, message type first.
QByteArray freq_payload(int side, int o, int freq)
{
    return ConnectedWindow::payload(side == High ? DeviceCommands::output_hp_freq(o, freq)
                                                 : DeviceCommands::output_lp_freq(o, freq));
}

QByteArray slope_payload(int side, int o, int code)
{
    return ConnectedWindow::payload(side == High ? DeviceCommands::output_hp_slope(o, uint8_t(code))
                                                 : DeviceCommands::output_lp_slope(o, uint8_t(code)));
}

QByteArray type_payload(int side, int o, int code)
{
    return ConnectedWindow::payload(side == High ? DeviceCommands::output_hp_type(o, uint8_t(code))
                                                 : DeviceCommands::output_lp_type(o, uint8_t(code)));
}

// The crossover point of a side on the graph.
double point_freq(TAVRO& w, int side)
{
    // With no point on the graph this returns -1, so the QCOMPARE against a positive frequency
    // fails instead of dereferencing null.
    BqfItem* point = w.ui.eqPlot->find_point(side == High ? kHighPassNode : kLowPassNode);
    return point ? point->position->key() : -1;
}

int checked_type(const PanelView& p)
{
    // -1 while none is checked. The first checked button sets the index, and a second one turns it
    // to -2, which no row expects.
    int found = -1;
    for (int i = 0; i < p.types.size(); ++i)
        if (p.types.at(i)->isChecked())
            found = found < 0 ? i : -2;   // two checked would be a fault of its own
    return found;
}

// Takes the handle's rectangle from the style, so the press lands on the handle and starts a drag
// rather than a page step.
QPoint handle_centre(QSlider* s)
{
    const QStyleOptionSlider opt = slider_style_option(s);
    return s->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, s).center();
}

void send_drag_move(QSlider* s, const QPoint& pos)
{
    // The event itself has no button, but buttons() holds LeftButton, as a move during a held drag
    // does.
    QMouseEvent move(QEvent::MouseMove, pos, s->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    // Delivered synchronously, so the checks after each move already see the slider's new value.
    QApplication::sendEvent(s, &move);
}

} // namespace

class TestCrossoverControls : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void typed_frequency_stays_on_its_side_data();
    void typed_frequency_stays_on_its_side();
    void slider_step_sends_at_once_and_stays_on_its_side_data();
    void slider_step_sends_at_once_and_stays_on_its_side();
    void held_slider_sends_every_interval_and_at_release_data();
    void held_slider_sends_every_interval_and_at_release();
    void slope_choice_data();
    void slope_choice();
    void type_button_data();
    void type_button();
    void linked_edit_writes_the_pair_and_sends_once();
    void slope_button_pops_up_its_menu();

private:
    // Records of the edited output, shown in the panels, the log cleared.
    void prepare(int hp_freq, int lp_freq, int slope, int type);

    // Made the current directory, so anything the window writes by relative path lands there; it
    // lives for the whole test case.
    QTemporaryDir dir_;
    // A single connected window shared by every test; its state carries over, which is why init
    // and prepare reset the records.
    std::unique_ptr<ConnectedWindow> link_;
};

void TestCrossoverControls::initTestCase()
{
    QVERIFY(dir_.isValid());
    QDir::setCurrent(dir_.path());
    link_ = std::make_unique<ConnectedWindow>(kModel);
    QVERIFY(link_->connect());
    // Clicking the strip's select button makes kEdited the current output, and the panels then
    // edit it.
    link_->window().find_strip(kEdited)->findChild<QPushButton*>(QStringLiteral("selectBtn"))->click();
    QCOMPARE(int(current_output), kEdited);
}

void TestCrossoverControls::init()
{
    // Off by default so that an edit writes only the edited output; the linked test turns it on
    // and back off.
    lr_link = false;
    // Default state for each test: 70 Hz to 20000 Hz, slope code 2, type code 2.
    prepare(70, 20000, 2, 2);
}

void TestCrossoverControls::cleanupTestCase()
{
    device_connected = false;
    link_.reset();
}

void TestCrossoverControls::prepare(int hp_freq, int lp_freq, int slope, int type)
{
    // The records are written first, and only then refilled into the editors, so the panels show
    // them.
    set_hp_freq_linked(kEdited, hp_freq);
    set_lp_freq_linked(kEdited, lp_freq);
    set_hp_slope_linked(kEdited, uint8_t(slope));
    set_lp_slope_linked(kEdited, uint8_t(slope));
    set_hp_type_linked(kEdited, uint8_t(type));
    set_lp_type_linked(kEdited, uint8_t(type));
    link_->window().refill_editors_from_records();
    // Cleared last, so frames from earlier tests or from the refill are not counted as the edit's.
    link_->clear_log();
}

void TestCrossoverControls::typed_frequency_stays_on_its_side_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("hp");
    QTest::addColumn<int>("lp");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("freq");
    QTest::addColumn<int>("position");   // slider position of freq
    // Typing 30000 above a low-pass of 20000 is held at 20000; each row pairs the resulting
    // frequency with its slider position.
    QTest::newRow("high-pass above the low-pass") << int(High) << 70 << 20000 << "30000" << 20000 << 270;
    QTest::newRow("high-pass equal to the low-pass") << int(High) << 70 << 5000 << "5000" << 5000 << 210;
    QTest::newRow("high-pass below the low-pass") << int(High) << 70 << 5000 << "1000" << 1000 << 150;
    // A low-pass typed below the high-pass is raised to it: 500 becomes 2000.
    QTest::newRow("low-pass below the high-pass") << int(Low) << 2000 << 20000 << "500" << 2000 << 180;
    QTest::newRow("low-pass above the high-pass") << int(Low) << 2000 << 20000 << "10000" << 10000 << 240;
}

void TestCrossoverControls::typed_frequency_stays_on_its_side()
{
    QFETCH(int, side);
    QFETCH(int, hp);
    QFETCH(int, lp);
    QFETCH(QString, typed);
    QFETCH(int, freq);
    QFETCH(int, position);
    prepare(hp, lp, 2, 2);
    TAVRO& w = link_->window();
    const PanelView p = panel(w, side);

    p.box->setFocus();
    // Selecting all makes the typed digits replace the old value; Return then commits it.
    p.box->selectAll();
    QTest::keyClicks(p.box, typed);
    QTest::keyClick(p.box, Qt::Key_Return);

    QCOMPARE(p.box->value(), freq);
    QCOMPARE(p.slider->value(), position);
    QCOMPARE(stored_freq(side, kEdited), freq);
    QCOMPARE(point_freq(w, side), double(freq));
    // Exactly one frame: wait_for_outputs waits a further kQuietMs, so a second send would show.
    QCOMPARE(link_->wait_for_outputs(1), QList<QByteArray>{freq_payload(side, kEdited, freq)});
}

void TestCrossoverControls::slider_step_sends_at_once_and_stays_on_its_side_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("hp");
    QTest::addColumn<int>("lp");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("freq");
    QTest::addColumn<int>("position");
    // One Right step from 1000 Hz moves the slider from 150 to 151 and the frequency to 1033 Hz.
    QTest::newRow("high-pass one step up") << int(High) << 1000 << 20000 << int(Qt::Key_Right) << 1033 << 151;
    // End tries the top of the range, but the high-pass stops at the low-pass: 1000 Hz, position
    // 150.
    QTest::newRow("high-pass pushed past the low-pass") << int(High) << 70 << 1000 << int(Qt::Key_End) << 1000 << 150;
    QTest::newRow("high-pass to the bottom") << int(High) << 70 << 1000 << int(Qt::Key_Home) << 20 << 0;
    QTest::newRow("low-pass pushed below the high-pass") << int(Low) << 2000 << 20000 << int(Qt::Key_Home) << 2000 << 180;
    // With the high-pass far below, End takes the low-pass to the slider's top, position 300,
    // 40000 Hz.
    QTest::newRow("low-pass to the top") << int(Low) << 2000 << 20000 << int(Qt::Key_End) << 40000 << 300;
}

void TestCrossoverControls::slider_step_sends_at_once_and_stays_on_its_side()
{
    QFETCH(int, side);
    QFETCH(int, hp);
    QFETCH(int, lp);
    QFETCH(int, key);
    QFETCH(int, freq);
    QFETCH(int, position);
    prepare(hp, lp, 2, 2);
    TAVRO& w = link_->window();
    const PanelView p = panel(w, side);

    // A single key step is not a held drag, so the frequency goes out at once, in one frame.
    QTest::keyClick(p.slider, Qt::Key(key));

    QCOMPARE(p.slider->value(), position);
    QCOMPARE(p.box->value(), freq);
    QCOMPARE(stored_freq(side, kEdited), freq);
    QCOMPARE(point_freq(w, side), double(freq));
    QCOMPARE(link_->wait_for_outputs(1), QList<QByteArray>{freq_payload(side, kEdited, freq)});
}

void TestCrossoverControls::held_slider_sends_every_interval_and_at_release_data()
{
    QTest::addColumn<int>("side");
    // The high-pass moves right (up) and the low-pass left (down), each from its start at 1000 Hz
    // or 5000 Hz toward the other.
    QTest::addColumn<int>("direction");   // pixels per move
    QTest::newRow("high-pass") << int(High) << 1;
    QTest::newRow("low-pass") << int(Low) << -1;
}

// A drag of about 1.7 s with real mouse events: the record and the curve
// follow every move, the device gets one frequency per 500 ms and one at
// the release.
void TestCrossoverControls::held_slider_sends_every_interval_and_at_release()
{
    QFETCH(int, side);
    QFETCH(int, direction);
    // 42 moves with 40 ms pauses hold the slider for at least 1680 ms, so at least two 500 ms
    // ticks fall inside it.
    constexpr int kMoves = 42;
    constexpr int kMovePauseMs = 40;
    constexpr int kIntervalMs = 500;
    // 5 % of the 500 ms interval.
    constexpr int kEarlyMs = 25;   // coarse timers may fire up to 5 % early
    constexpr int kTimerGrainMs = 1;   // timers drop the part of a millisecond
    prepare(1000, 5000, 2, 2);
    TAVRO& w = link_->window();
    const PanelView p = panel(w, side);

    QElapsedTimer clock;
    QList<qint64> send_times;
    QList<int> sent;
    // Stamps each frequency signal with the time since the press, to check the interval
    // afterwards.
    auto record = [&](int channel, uint freq) {
        QCOMPARE(channel, kEdited);
        send_times << clock.elapsed();
        sent << int(freq);
    };
    // Only the side under test is recorded; the connection is dropped after the release wait.
    QMetaObject::Connection c = side == High ? connect(&w, &TAVRO::si_channel_hpass_freq, this, record)
                                             : connect(&w, &TAVRO::si_channel_lpass_freq, this, record);

    QPoint at = handle_centre(p.slider);
    clock.start();
    QTest::mousePress(p.slider, Qt::LeftButton, {}, at);
    for (int i = 0; i < kMoves; ++i) {
        at.rx() += direction;
        send_drag_move(p.slider, at);
        // After every move the record, the box and the graph point all follow the slider, whatever
        // the send throttle does.
        QCOMPARE(stored_freq(side, kEdited), p.slider->mapped_value());
        QCOMPARE(p.box->value(), p.slider->mapped_value());
        QCOMPARE(point_freq(w, side), double(p.slider->mapped_value()));
        QTest::qWait(kMovePauseMs);
    }
    // Taken before the release, so the release's send must come at or after it.
    const qint64 released_at = clock.elapsed();
    const int final_freq = p.slider->mapped_value();
    // The drag must have changed the frequency, or the release send could not be told from the
    // start value.
    QVERIFY(final_freq != (side == High ? 1000 : 5000));
    QTest::mouseRelease(p.slider, Qt::LeftButton, {}, at);
    // Leaves time for the release's send to be recorded before disconnecting.
    QTest::qWait(ConnectedWindow::kQuietMs);
    disconnect(c);

    // At least two held sends plus the release one.
    QVERIFY2(send_times.size() >= 3, qPrintable(QString::number(send_times.size())));
    // The last send is the release's; all earlier ones came from the timer.
    const int held_sends = send_times.size() - 1;
    // Upper bound on the timer's sends: released at 1700 ms allows 1700 / 475 = 3.
    QVERIFY(held_sends <= released_at / (kIntervalMs - kEarlyMs));
    // The timer keeps its beat, so a late tick may be followed by a shorter
    // gap; counted from the press, the n-th send is never early.
    for (int i = 0; i < held_sends; ++i)
        QVERIFY2(send_times.at(i) >= (i + 1) * (kIntervalMs - kEarlyMs) - kTimerGrainMs, qPrintable(QString::number(send_times.at(i))));
    // The release send comes after the drag ended.
    QVERIFY(send_times.last() >= released_at);
    QCOMPARE(sent.last(), final_freq);
    QCOMPARE(stored_freq(side, kEdited), final_freq);

    // Each recorded frequency, in order, must reach the device as exactly one frame.
    QList<QByteArray> expected;
    for (int f : sent)
        expected << freq_payload(side, kEdited, f);
    QCOMPARE(link_->wait_for_outputs(expected.size()), expected);
    // After the release neither side is still marked held and both throttle timers are stopped.
    QVERIFY(!w.hpass_held && !w.lpass_held);
    QVERIFY(!w.hpass_timer->isActive() && !w.lpass_timer->isActive());
}

void TestCrossoverControls::slope_choice_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("start_slope");
    QTest::addColumn<int>("index");        // of the action chosen
    QTest::addColumn<int>("code");         // stored afterwards
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("text");     // of the slope button afterwards
    QTest::addColumn<int>("checked");      // type button, -1 none
    // The stored type is Bessel (2) in every row.
    QTest::newRow("48dB/Oct") << int(High) << 2 << 6 << 7 << true << "48dB/Oct" << 2;
    QTest::newRow("OFF") << int(High) << 2 << 7 << 0 << true << "OFF" << 2;
    // Code 1 (6dB/Oct) leaves no type button checked, although the stored type stays 2.
    QTest::newRow("6dB/Oct") << int(High) << 2 << 0 << 1 << true << "6dB/Oct" << -1;
    QTest::newRow("24dB/Oct after 6dB/Oct") << int(High) << 1 << 3 << 4 << true << "24dB/Oct" << 2;
    // Choosing the slope already stored sends nothing and leaves the button's text untouched.
    QTest::newRow("the stored slope") << int(High) << 4 << 3 << 4 << false << "shown before" << 2;
    QTest::newRow("low-pass 6dB/Oct") << int(Low) << 3 << 0 << 1 << true << "6dB/Oct" << -1;
    QTest::newRow("low-pass 36dB/Oct") << int(Low) << 3 << 5 << 6 << true << "36dB/Oct" << 2;
}

void TestCrossoverControls::slope_choice()
{
    QFETCH(int, side);
    QFETCH(int, start_slope);
    QFETCH(int, index);
    QFETCH(int, code);
    QFETCH(bool, sent);
    QFETCH(QString, text);
    QFETCH(int, checked);
    prepare(70, 20000, start_slope, 2);
    TAVRO& w = link_->window();
    const PanelView p = panel(w, side);
    // A placeholder text shows whether the choice rewrote the button.
    p.slope_button->setText(QStringLiteral("shown before"));

    // Triggering the action runs its handler without opening the menu.
    p.menu->actions().at(index)->trigger();

    QCOMPARE(int(side == High ? get_hp_slope(kEdited) : get_lp_slope(kEdited)), code);
    QCOMPARE(int(side == High ? get_hp_type(kEdited) : get_lp_type(kEdited)), 2);
    QCOMPARE(p.slope_button->text(), text);
    QCOMPARE(checked_type(p), checked);
    for (QRadioButton* b : p.types)
        QCOMPARE(b->isEnabled(), code != 1);
    // With nothing expected, wait_for_outputs(0) still waits kQuietMs, so a stray frame would fail
    // the compare.
    const QList<QByteArray> expected = sent ? QList<QByteArray>{slope_payload(side, kEdited, code)} : QList<QByteArray>{};
    QCOMPARE(link_->wait_for_outputs(expected.size()), expected);
}

void TestCrossoverControls::type_button_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("start_type");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<bool>("sent");
    QTest::newRow("Linkwitz-Riley") << int(High) << 2 << 0 << true;
    QTest::newRow("Butterworth") << int(High) << 2 << 1 << true;
    QTest::newRow("Bessel") << int(High) << 0 << 2 << true;
    QTest::newRow("low-pass Butterworth") << int(Low) << 2 << 1 << true;
    // Clicking the already checked type stores nothing new and sends nothing.
    QTest::newRow("the checked one again") << int(High) << 1 << 1 << false;
}

void TestCrossoverControls::type_button()
{
    QFETCH(int, side);
    QFETCH(int, start_type);
    QFETCH(int, clicked);
    QFETCH(bool, sent);
    // Slope code 4, so the type buttons are enabled and can be clicked.
    prepare(70, 20000, 4, start_type);
    TAVRO& w = link_->window();
    const PanelView p = panel(w, side);

    QTest::mouseClick(p.types.at(clicked), Qt::LeftButton);

    QCOMPARE(checked_type(p), clicked);
    QCOMPARE(int(side == High ? get_hp_type(kEdited) : get_lp_type(kEdited)), clicked);
    const QList<QByteArray> expected = sent ? QList<QByteArray>{type_payload(side, kEdited, clicked)} : QList<QByteArray>{};
    QCOMPARE(link_->wait_for_outputs(expected.size()), expected);
}

// Outputs 0 and 1 hold the left and right subwoofer: a pair.
void TestCrossoverControls::linked_edit_writes_the_pair_and_sends_once()
{
    TAVRO& w = link_->window();
    w.find_strip(0)->findChild<QPushButton*>(QStringLiteral("selectBtn"))->click();
    QCOMPARE(int(current_output), 0);
    // Shows output 1's curve, so find_curve(1) finds it.
    w.ui.check2->click();   // output 1's curve shown
    QCPGraph* partner_curve = w.ui.eqPlot->find_curve(1);
    QVERIFY(partner_curve);
    // The curve's first point is read before the link is turned on, as the baseline.
    const double before = partner_curve->data()->at(0)->value;
    // Set after the output change and before the log is cleared, so only the edit's frame is
    // counted.
    lr_link = true;
    link_->clear_log();

    // From 27-55 Hz to a high-pass of 50 Hz: the curve at 20 Hz falls.
    w.ui.hpass_freq_spin->setValue(50);

    QCOMPARE(int(get_hp_freq(0)), 50);
    QCOMPARE(int(get_hp_freq(1)), 50);
    QVERIFY(partner_curve->data()->at(0)->value < before);
    // Both records change, yet only output 0's frequency goes to the device, as a single frame.
    QCOMPARE(link_->wait_for_outputs(1), QList<QByteArray>{freq_payload(High, 0, 50)});

    // Restores what the other tests assume: link off, output 1's curve hidden again, kEdited
    // selected.
    lr_link = false;
    w.ui.check2->click();
    w.find_strip(kEdited)->findChild<QPushButton*>(QStringLiteral("selectBtn"))->click();
}

void TestCrossoverControls::slope_button_pops_up_its_menu()
{
    TAVRO& w = link_->window();
    for (int side : {int(High), int(Low)}) {
        const PanelView p = panel(w, side);
        QWidget* popped = nullptr;
        // The timer fires while the click is still being handled; it records the open popup and
        // closes it, so the click can return.
        QTimer::singleShot(100, [&popped] {
            popped = QApplication::activePopupWidget();
            if (popped)
                popped->close();
        });
        // The button's own part, left of the menu arrow.
        QTest::mouseClick(p.slope_button, Qt::LeftButton, {}, QPoint(4, p.slope_button->height() / 2));
        // The popup that opened must be that side's slope menu.
        QCOMPARE(popped, static_cast<QWidget*>(p.menu));
    }
    // Opening either menu sent no frame.
    QCOMPARE(link_->wait_for_outputs(0), QList<QByteArray>{});
}

// Creates the application and runs each private slot, data functions first.
QTEST_MAIN(TestCrossoverControls)
#include "tst_crossover_controls.moc"
