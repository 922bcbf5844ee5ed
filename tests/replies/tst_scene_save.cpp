/*
 * Runs a scene save end to end through a WriteWorker linked over a pseudo-terminal to a simulated
 * device that answers read-back requests. Each row links the worker and arms a save of type 1 or 2
 * through sl_ready_saveScene. It then sends one request per (scene, block, step) through
 * sl_request_data, waiting for each answer before the next. The outcome comes from si_scene_saved,
 * and the file is compared with the worker's header followed by the device's scene data.
 */
#include "DeviceData.h"
#include "SimDevice.h"
#include "SimPty.h"
#include "SimReadBackResponder.h"
#include "WriteWorker.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// LostAnswer skips one request; DuplicatesAndLate repeats some requests and asks again for earlier
// ones.
enum Disturbance { None, DuplicatesAndLate, LostAnswer };

struct Step {
    int scene, block, step;
};

// 21 blocks of 5 steps per scene, scene outermost: 105 steps for one scene, 735 for seven.
QList<Step> steps_of(int scenes)
{
    QList<Step> out;
    for (int s = 0; s < scenes; ++s)
        for (int b = 0; b < 21; ++b)
            for (int t = 0; t < 5; ++t)
                out.append(Step{s, b, t});
    return out;
}

QByteArray request_for(const Step& s)
{
    // A six-byte request: the first byte is kept from the hex string, bytes 1, 3 and 5 carry
    // scene, block and step, and bytes 2 and 4 stay zero.
    QByteArray r = QByteArray::fromHex("510000000000");
    r[1] = static_cast<char>(s.scene);
    r[3] = static_cast<char>(s.block);
    r[5] = static_cast<char>(s.step);
    return r;
}

QByteArray read_file(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Lets Disturbance be used as a QTest data column and fetched with QFETCH.
Q_DECLARE_METATYPE(Disturbance)

// A scene save against the simulated device over a pseudo-terminal, the
// worker in this thread: the device's scene answers reach the collector,
// which writes the file once, whole, and announces the outcome.
class TestSceneSave : public QObject {
    Q_OBJECT

private slots:
    void save_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<Disturbance>("disturbance");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("saved");
        QTest::newRow("single scene") << 1 << None << true << true;
        QTest::newRow("single scene, duplicated and late answers") << 1 << DuplicatesAndLate << true << true;
        QTest::newRow("whole device, duplicated and late answers") << 2 << DuplicatesAndLate << true << true;
        QTest::newRow("single scene, an answer lost, then asked again") << 1 << LostAnswer << true << true;
        QTest::newRow("single scene, unwritable target") << 1 << None << false << false;
    }
    void save()
    {
        QFETCH(int, type);
        QFETCH(Disturbance, disturbance);
        QFETCH(bool, writable);
        QFETCH(bool, saved);

        // Records are released at the start and end of each row, with model_index set before they
        // are created again.
        release_device_records();
        model_index = 1;
        create_device_records();
        SimDevice device(1);
        SimReadBackResponder::install(device);
        SimPty pty(device);
        QVERIFY(pty.is_open());
        link_type = 1;
        WriteWorker worker;
        // The worker finds only the pseudo-terminal's port.
        worker.set_port_lister([name = pty.port_name()] { return QStringList{name}; });
        LinkTimings fast;
        fast.serial_pause_ms = 1;
        fast.probe_wait_ms = 1000;
        worker.set_timings(fast);
        QSignalSpy opened(&worker, &WriteWorker::si_open_res);
        // Linking is checked at once: exactly one si_open_res, carrying true.
        worker.sl_dev_linked();
        QCOMPARE(opened.count(), 1);
        QVERIFY(opened.first().first().toBool());

        QTemporaryDir dir;
        const QString path = dir.filePath(writable ? "club_PL412.zess" : "no-such-folder/club_PL412.zess");
        scene_save_path = path;
        worker.sl_ready_saveScene(type);
        // The spies are created after arming, so they count only this save's answers and outcome.
        QSignalSpy answers(&worker, &WriteWorker::si_mcu_msg);
        QSignalSpy outcome(&worker, &WriteWorker::si_scene_saved);
        const auto ask = [&](const Step& s) {
            const int before = answers.count();
            worker.sl_request_data(request_for(s));
            // Waits until a new answer is announced, so requests are answered one at a time, in
            // the order sent.
            QTRY_VERIFY_WITH_TIMEOUT(answers.count() > before, 5000);
        };

        const QList<Step> steps = steps_of(type == 1 ? 1 : 7);
        for (int i = 0; i < steps.size(); ++i) {
            // Index 42 is scene 0, block 8, step 2 (42 = 8·5 + 2); skipping it leaves every later
            // answer out of turn.
            if (disturbance == LostAnswer && i == 42)
                continue;
            ask(steps[i]);
            // For i = 3, 10, 17 and so on, the same request is repeated and steps[i / 2] is asked
            // again, e.g. steps[5] after i = 10. The last step is left undisturbed.
            if (disturbance == DuplicatesAndLate && i % 7 == 3 && i + 1 < steps.size()) {
                ask(steps[i]);          // a re-sent request answered twice
                ask(steps[i / 2]);      // a late answer to an old request
            }
        }
        if (disturbance == LostAnswer) {
            // The last answer came out of turn: the save goes on.
            QCOMPARE(outcome.count(), 0);
            QVERIFY(!QFile::exists(path));
            // Asks again from the lost step on, so it and every later step arrive in turn and the
            // last one ends the save.
            for (int i = 42; i < steps.size(); ++i)
                ask(steps[i]);
        }
        QCOMPARE(outcome.count(), 1);
        QCOMPARE(outcome.first().first().toBool(), saved);

        QByteArray expected = worker.model_magic;
        for (int s = 0; s < (type == 1 ? 1 : 7); ++s)
            expected += device.snapshot().scenes[s];
        // The header must be ten bytes of 0x02, the same header the collector tests use.
        QCOMPARE(worker.model_magic, QByteArray(10, '\x02'));
        if (saved)
            QCOMPARE(read_file(path), expected);
        else
            QVERIFY(!QFile::exists(path));

        // The worker is shut down and link_type reset before the records are released.
        worker.shutdown();
        link_type = 0;
        release_device_records();
    }
};

QTEST_GUILESS_MAIN(TestSceneSave)
#include "tst_scene_save.moc"
