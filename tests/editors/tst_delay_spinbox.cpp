/*
 * Drives DelayDoubleSpinBox through typed text, focus loss, keypad Enter and wheel events. Each
 * committed value is checked to land on a grid of quanta: step_index times step, capped at
 * max_steps. set_up_unit configures the box the same way before each case. The helpers send input
 * through the line edit and event handling rather than calling value setters. Data rows give the
 * unit as 0 for milliseconds, 1 for centimetres and 2 for the default branch.
 */
#include "DelayDoubleSpinBox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace {

// One notch in Qt's angle-delta units, which count eighths of a degree.
constexpr int kWheelNotch = 120;

// The grid an owner sets up for a unit, as the output strip does.
void set_up_unit(DelayDoubleSpinBox& box, int unit, int step_index = 0)
{
    // Step and maximum are set before the step index, and set_unit comes last; max_steps in the
    // tests equals max_value over step, e.g. 20 / (1/48) = 960 for milliseconds and 692 / 1 for
    // centimetres.
    box.setRange(0, 10000);
    switch (unit) {
    case DelayDoubleSpinBox::kUnitMs:
        box.setDecimals(3);
        box.set_step(DelayDoubleSpinBox::kMsStep);
        box.set_max_value(20);
        break;
    case DelayDoubleSpinBox::kUnitCm:
        box.setDecimals(0);
        box.set_step(1);
        box.set_max_value(692);
        break;
    default:
        box.setDecimals(0);
        box.set_step(1);
        box.set_max_value(273);
        break;
    }
    box.set_step_index(step_index);
    box.set_unit(unit);
}

void type_value(DelayDoubleSpinBox& box, const QString& text)
{
    // Selecting everything first makes the keystrokes replace the displayed value instead of being
    // inserted into it.
    box.findChild<QLineEdit*>()->selectAll();
    QTest::keyClicks(&box, text);
}

void send_wheel(DelayDoubleSpinBox& box, QPoint angle, bool* accepted)
{
    // Only angleDelta is set and pixelDelta stays empty; acceptance is read after dispatch so the
    // tests can tell a consumed event from an ignored one.
    const QPointF centre(box.width() / 2.0, box.height() / 2.0);
    QWheelEvent event(centre, box.mapToGlobal(centre.toPoint()), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&box, &event);
    *accepted = event.isAccepted();
}

} // namespace

class TestDelaySpinBox : public QObject {
    Q_OBJECT
private slots:
    void starts_on_the_millisecond_grid();
    void leaving_snaps_to_the_grid_data();
    void leaving_snaps_to_the_grid();
    void wheel_steps_one_quantum_data();
    void wheel_steps_one_quantum();
    void set_unit_shows_the_step_index_data();
    void set_unit_shows_the_step_index();
};

void TestDelaySpinBox::starts_on_the_millisecond_grid()
{
    DelayDoubleSpinBox box;
    QCOMPARE(box.unit(), int(DelayDoubleSpinBox::kUnitMs));
    QCOMPARE(box.step(), 1.0 / 48.0);
    QCOMPARE(box.max_steps(), 960);
    QCOMPARE(box.max_value(), 20);
    QCOMPARE(box.step_index(), 0);
    // 350 quanta of 1/48 ms is 7.2916..., shown as 7.292 with three decimals; 960 quanta reach
    // exactly the 20 ms maximum.
    QCOMPARE(box.quantum_value(350), 7.292);
    QCOMPARE(box.quantum_value(960), 20.0);
}

void TestDelaySpinBox::leaving_snaps_to_the_grid_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("by_enter");
    QTest::addColumn<double>("shown");
    QTest::addColumn<int>("step_index");

    // Snapping goes down to the quantum below: 7.3 × 48 = 350.4 gives 350, 19.99 × 48 = 959.52
    // gives 959 rather than 960, and 0.02 × 48 = 0.96 gives 0; anything above the maximum becomes
    // max_steps.
    QTest::newRow("ms 7.3 left") << 0 << "7.3" << false << 7.292 << 350;
    QTest::newRow("ms 7.3 keypad enter") << 0 << "7.3" << true << 7.292 << 350;
    QTest::newRow("ms 25 capped") << 0 << "25" << false << 20.0 << 960;
    QTest::newRow("ms 20 top quantum") << 0 << "20" << false << 20.0 << 960;
    QTest::newRow("ms 19.99 one below top") << 0 << "19.99" << false << 19.979 << 959;
    QTest::newRow("ms 0.02 below first quantum") << 0 << "0.02" << false << 0.0 << 0;
    QTest::newRow("cm 700 capped") << 1 << "700" << false << 692.0 << 692;
    QTest::newRow("cm 345") << 1 << "345" << true << 345.0 << 345;
    QTest::newRow("inch 300 capped") << 2 << "300" << false << 273.0 << 273;
    QTest::newRow("inch 272") << 2 << "272" << false << 272.0 << 272;
}

void TestDelaySpinBox::leaving_snaps_to_the_grid()
{
    QFETCH(int, unit);
    QFETCH(QString, typed);
    QFETCH(bool, by_enter);
    QFETCH(double, shown);
    QFETCH(int, step_index);

    DelayDoubleSpinBox box;
    set_up_unit(box, unit);
    type_value(box, typed);
    // Keypad Enter and focus loss must both commit the same snapped value and step index.
    if (by_enter) {
        QTest::keyClick(&box, Qt::Key_Enter, Qt::KeypadModifier);
    } else {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&box, &out);
    }
    QCOMPARE(box.value(), shown);
    QCOMPARE(box.step_index(), step_index);
}

void TestDelaySpinBox::wheel_steps_one_quantum_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("start");
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<double>("shown");
    QTest::addColumn<bool>("accepted");

    const QPoint up(0, kWheelNotch);
    const QPoint down(0, -kWheelNotch);
    // A wheel step starts from the quantum at or below the value: 7.3 lies in quantum 350, so one
    // notch down gives 349/48 = 7.271, while one notch up from 7.292 gives 351/48 = 7.3125, shown
    // as 7.313. At either end the event is still accepted but the value holds.
    QTest::newRow("ms down from unsnapped 7.3") << 0 << 7.3 << down << 7.271 << true;
    QTest::newRow("ms up from 7.292") << 0 << 7.292 << up << 7.313 << true;
    QTest::newRow("ms up at 20 stays") << 0 << 20.0 << up << 20.0 << true;
    QTest::newRow("ms down at 0 stays") << 0 << 0.0 << down << 0.0 << true;
    QTest::newRow("cm up at 692 stays") << 1 << 692.0 << up << 692.0 << true;
    QTest::newRow("inch down from 100") << 2 << 100.0 << down << 99.0 << true;
    // Events with no vertical angle are left unaccepted and change nothing.
    QTest::newRow("zero delta is no step") << 0 << 7.3 << QPoint(0, 0) << 7.3 << false;
    QTest::newRow("horizontal scroll is no step") << 0 << 7.3 << QPoint(kWheelNotch, 0) << 7.3 << false;
}

void TestDelaySpinBox::wheel_steps_one_quantum()
{
    QFETCH(int, unit);
    QFETCH(double, start);
    QFETCH(QPoint, angle);
    QFETCH(double, shown);
    QFETCH(bool, accepted);

    DelayDoubleSpinBox box;
    set_up_unit(box, unit);
    box.setValue(start);
    QSignalSpy changed(&box, qOverload<double>(&QDoubleSpinBox::valueChanged));
    bool was_accepted = false;
    send_wheel(box, angle, &was_accepted);
    QCOMPARE(box.value(), shown);
    QCOMPARE(was_accepted, accepted);
    // valueChanged must fire exactly once for a real step and not at all when the value is held at
    // a bound or the event is ignored.
    QCOMPARE(changed.count(), shown == start ? 0 : 1);
}

void TestDelaySpinBox::set_unit_shows_the_step_index_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("step_index");
    QTest::addColumn<double>("shown");
    QTest::addColumn<int>("max_steps");
    QTest::addColumn<int>("step_index_after");

    QTest::newRow("ms 350") << 0 << 350 << 7.292 << 960 << 350;
    // A step index above the grid is clamped to max_steps, and that quantum is what the box shows.
    QTest::newRow("ms beyond the grid") << 0 << 2000 << 20.0 << 960 << 960;
    QTest::newRow("cm 100") << 1 << 100 << 100.0 << 692 << 100;
    QTest::newRow("cm beyond the grid") << 1 << 1000 << 692.0 << 692 << 692;
    QTest::newRow("inch 273") << 2 << 273 << 273.0 << 273 << 273;
    QTest::newRow("inch beyond the grid") << 2 << 300 << 273.0 << 273 << 273;
}

void TestDelaySpinBox::set_unit_shows_the_step_index()
{
    QFETCH(int, unit);
    QFETCH(int, step_index);
    QFETCH(double, shown);
    QFETCH(int, max_steps);
    QFETCH(int, step_index_after);

    DelayDoubleSpinBox box;
    set_up_unit(box, unit, step_index);
    QCOMPARE(box.unit(), unit);
    QCOMPARE(box.max_steps(), max_steps);
    QCOMPARE(box.value(), shown);
    QCOMPARE(box.step_index(), step_index_after);

    // A unit the box does not know keeps the number of quanta.
    box.set_unit(7);
    QCOMPARE(box.unit(), 7);
    QCOMPARE(box.max_steps(), max_steps);
}

QTEST_MAIN(TestDelaySpinBox)
#include "tst_delay_spinbox.moc"
