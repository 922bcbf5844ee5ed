/*
 * Checks how StockSlider maps slider positions onto a table of values. Each table step spans a
 * fixed number of positions, and a value between two entries is interpolated linearly and then
 * truncated. The mapped value is emitted through si_ValueChange and can be read back with
 * mapped_value. set_steps sets the range to 0 .. (entries − 1) × positions per step, and
 * set_mapped_value goes the other way, moving the slider to the position of a value. A three-entry
 * table gives hand-checked numbers, and an eleven-entry one covers the range and the round trip.
 */
#include "StockSlider.h"

#include <QSignalSpy>
#include <QTest>

namespace {
const QList<int> kShortTable = {20, 50, 100};
const QList<int> kCrossoverTable = {20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000, 40000};
constexpr int kPositionsPerStep = 30;
}

class TestStockSlider : public QObject {
    Q_OBJECT
private slots:
    void set_steps_sets_the_range();
    void position_maps_to_value_data();
    void position_maps_to_value();
    void value_maps_to_position_data();
    void value_maps_to_position();
    void table_values_round_trip();
    void empty_table_does_nothing();
    void position_past_the_table_maps_to_its_end();
};

void TestStockSlider::set_steps_sets_the_range()
{
    StockSlider slider;
    slider.set_steps(kCrossoverTable, kPositionsPerStep);
    QCOMPARE(slider.minimum(), 0);
    // Eleven entries give ten steps of 30 positions, and 10 × 30 = 300.
    QCOMPARE(slider.maximum(), 300);
}

void TestStockSlider::position_maps_to_value_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("value");
    QTest::newRow("0") << 0 << 20;
    // Inside a step the value is interpolated: 20 + (50 − 20) × 15 / 30 = 35. At 59 the value is
    // 50 + 50 × 29 / 30 = 98.33, which truncates to 98.
    QTest::newRow("15") << 15 << 35;
    QTest::newRow("30") << 30 << 50;
    QTest::newRow("45") << 45 << 75;
    QTest::newRow("59") << 59 << 98;
    QTest::newRow("60 end") << 60 << 100;
}

void TestStockSlider::position_maps_to_value()
{
    QFETCH(int, position);
    QFETCH(int, value);
    StockSlider slider;
    slider.set_steps(kShortTable, kPositionsPerStep);
    // Starting away from the target makes the next setValue a real change of value, so exactly one
    // mapped value is expected, even for position 0.
    slider.setValue(position == 0 ? 1 : 0);
    QSignalSpy mapped(&slider, &StockSlider::si_ValueChange);
    slider.setValue(position);
    QCOMPARE(mapped.count(), 1);
    QCOMPARE(mapped.at(0).at(0).toInt(), value);
    QCOMPARE(slider.mapped_value(), value);
}

void TestStockSlider::value_maps_to_position_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("emitted"); // -1: nothing emitted
    // The inverse uses the same interpolation: 75 lies halfway from 50 to 100, so its position is
    // 30 + 15 = 45. Values outside 20..100 leave the slider at its start of 7 and emit nothing.
    QTest::newRow("75 mid segment") << 75 << 45 << 75;
    QTest::newRow("35") << 35 << 15 << 35;
    QTest::newRow("50 joint") << 50 << 30 << 50;
    QTest::newRow("100 end") << 100 << 60 << 100;
    QTest::newRow("10 below the table") << 10 << 7 << -1;
    QTest::newRow("150 above the table") << 150 << 7 << -1;
}

void TestStockSlider::value_maps_to_position()
{
    QFETCH(int, value);
    QFETCH(int, position);
    QFETCH(int, emitted);
    StockSlider slider;
    slider.set_steps(kShortTable, kPositionsPerStep);
    // 7 is the position that the out-of-table rows expect to remain unchanged.
    slider.setValue(7);
    QSignalSpy mapped(&slider, &StockSlider::si_ValueChange);
    slider.set_mapped_value(value);
    QCOMPARE(slider.value(), position);
    QCOMPARE(mapped.count(), emitted < 0 ? 0 : 1);
    if (emitted >= 0)
        QCOMPARE(mapped.at(0).at(0).toInt(), emitted);
}

void TestStockSlider::table_values_round_trip()
{
    StockSlider slider;
    slider.set_steps(kCrossoverTable, kPositionsPerStep);
    // Each entry k lands exactly on position k × 30; for example, 200 (k = 3) lands on 90.
    for (int k = kCrossoverTable.size() - 1; k >= 0; --k) {
        const int value = kCrossoverTable[k];
        slider.set_mapped_value(value);
        QCOMPARE(slider.value(), k * kPositionsPerStep);
        QCOMPARE(slider.mapped_value(), value);
    }
    // Every position maps to a value that maps back to the same position or,
    // truncated, to the one below it.
    for (int position = 0; position <= slider.maximum(); ++position) {
        slider.setValue(position);
        // Truncation can cost one position. Position 59 maps to 98, and 98 maps back to 30 + 48 ×
        // 30 / 50 = 58.8, which truncates to 58.
        slider.set_mapped_value(slider.mapped_value());
        const int back = slider.value();
        QVERIFY2(back == position || back == position - 1, qPrintable(QString::number(position)));
    }
}

void TestStockSlider::empty_table_does_nothing()
{
    StockSlider slider;
    slider.setRange(0, 100);
    QSignalSpy mapped(&slider, &StockSlider::si_ValueChange);
    slider.setValue(40);
    // Before any table is set, calling the slot directly emits nothing. A table whose steps span
    // zero positions emits nothing either.
    slider.sl_valueChange(40);
    QCOMPARE(mapped.count(), 0);
    slider.set_steps(kShortTable, 0);
    slider.sl_valueChange(10);
    QCOMPARE(mapped.count(), 0);
}

void TestStockSlider::position_past_the_table_maps_to_its_end()
{
    // Forms set a range of 1 to 300 before the owner sets a shorter table.
    StockSlider slider;
    slider.set_steps(kShortTable, kPositionsPerStep);
    // The range set after the table runs to 300, past the table's own end at 60. A position out
    // there maps to the last entry, 100.
    slider.setRange(1, 300);
    QSignalSpy mapped(&slider, &StockSlider::si_ValueChange);
    slider.setValue(300);
    QCOMPARE(mapped.count(), 1);
    QCOMPARE(mapped.at(0).at(0).toInt(), 100);
}

QTEST_MAIN(TestStockSlider)
#include "tst_stock_slider.moc"
