/*
 * Checks PortWatcher, which calls a port-listing function on a timer and emits si_port_arrived or
 * si_port_removed for names that appear or disappear between calls. The first list it sees is
 * taken as the baseline. Its known_ports list holds the names seen in the latest call.
 */
#include "PortWatcher.h"

#include <QMutex>
#include <QSignalSpy>
#include <QtTest>

class TestPortWatcher : public QObject {
    Q_OBJECT
private slots:
    void reports_each_arrival_and_removal_once();
    void polls_once_a_second();
};

void TestPortWatcher::reports_each_arrival_and_removal_once()
{
    QStringList ports = {"ttyUSB0", "ttyACM1"};
    // A 20 ms interval keeps the test short; the starting two ports are the baseline and emit
    // nothing.
    PortWatcher watcher([&ports] { return ports; }, 20);
    QSignalSpy arrived(&watcher, &PortWatcher::si_port_arrived);
    QSignalSpy removed(&watcher, &PortWatcher::si_port_removed);
    watcher.start();
    QTest::qWait(100);
    QCOMPARE(arrived.count(), 0);
    QCOMPARE(removed.count(), 0);

    ports.append("/dev/pts/9");
    QTRY_COMPARE(arrived.count(), 1);
    QCOMPARE(arrived.first().first().toString(), QStringLiteral("/dev/pts/9"));

    ports.removeAll("ttyUSB0");
    QTRY_COMPARE(removed.count(), 1);
    QCOMPARE(removed.first().first().toString(), QStringLiteral("ttyUSB0"));

    QTest::qWait(100);
    QCOMPARE(arrived.count(), 1);
    QCOMPARE(removed.count(), 1);
    // Existing names keep their order and a new name is appended after them.
    QCOMPARE(watcher.known_ports(), QStringList({"ttyACM1", "/dev/pts/9"}));

    // After stop, the list is no longer read, so clearing it emits nothing.
    watcher.stop();
    ports.clear();
    QTest::qWait(100);
    QCOMPARE(removed.count(), 1);
}

void TestPortWatcher::polls_once_a_second()
{
    int polls = 0;
    // With no interval given, it polls once on start and then each second: 1 at once, 2 after 1.5
    // s.
    PortWatcher watcher([&polls] { ++polls; return QStringList(); });
    watcher.start();
    QCOMPARE(polls, 1);
    QTest::qWait(1500);
    QCOMPARE(polls, 2);
}

QTEST_GUILESS_MAIN(TestPortWatcher)
#include "tst_port_watcher.moc"
