/*
 * Checks every q_table row against the bandwidth-to-Q formula Q = 2^(n/2) / (2^n − 1), with n from
 * q_table_octaves, rounded to thousandths. One listed row is allowed to differ from the formula. A
 * second test checks that the table falls strictly from first entry to last.
 */
#include "QTable.h"

#include <QtTest>
#include <cmath>

class TestQTable : public QObject {
    Q_OBJECT
private slots:
    void follows_the_bandwidth_formula();
    void falls_strictly();
};

namespace {
double rounded_to_thousandths(double v)
{
    // Rounds halves upward, e.g. 2.2014 gives floor(2201.9) / 1000 = 2.201.
    return std::floor(v * 1000.0 + 0.5) / 1000.0;
}
constexpr int kExceptionRow = 163;
}

void TestQTable::follows_the_bandwidth_formula()
{
    for (int i = 0; i < kQTableSize; ++i) {
        const double n = q_table_octaves(i);
        const double expected = i == kExceptionRow ? 0.813 : rounded_to_thousandths(std::pow(2.0, n / 2) / (std::pow(2.0, n) - 1));
        QVERIFY2(std::fabs(q_table[i] - expected) < 1e-9, qPrintable(QString("row %1: %2 vs %3").arg(i).arg(q_table[i]).arg(expected)));
    }
    // The exception really is one: the formula rounds that row down.
    const double n = q_table_octaves(kExceptionRow);
    QCOMPARE(rounded_to_thousandths(std::pow(2.0, n / 2) / (std::pow(2.0, n) - 1)), 0.812);
    QCOMPARE(q_table.front(), 28.852);
    QCOMPARE(q_table[60], 2.201);
    QCOMPARE(q_table.back(), 0.404);
}

void TestQTable::falls_strictly()
{
    for (int i = 1; i < kQTableSize; ++i)
        QVERIFY2(q_table[i] < q_table[i - 1], qPrintable(QString::number(i)));
}

// No widgets are used, so no QApplication is created.
QTEST_APPLESS_MAIN(TestQTable)
#include "tst_q_table.moc"
