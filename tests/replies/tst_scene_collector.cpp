/*
 * Unit tests for SceneCollector that feed it answers directly, with no device or port. Each test
 * builds a Members holding the buffer and the two armed flags the collector is constructed on, and
 * arms it with a save type. It then passes (scene, block, step) positions with their data, a
 * target path and a fixed header to take_answer. Each test checks the Outcome returned, the flags,
 * the buffer and the file on disk. Helpers produce the answer order and position-dependent bytes,
 * so a saved file can be compared against the header followed by every answer in order.
 */
#include "SceneCollector.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Position = SceneCollector::Position;

// The data the device answers for (scene, block, step): recognisable bytes.
QByteArray answer_data(const Position& p, int size = SceneCollector::kAnswerDataSize)
{
    // Byte i mixes the position with i, truncated to char. For Position{0,1,2}, byte 0 is 13+14 =
    // 27 and byte 1 is 28, so an answer stored at the wrong place changes the file. A size other
    // than the default gives a wrong-length answer whose leading bytes match the right one.
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = static_cast<char>(p.scene * 89 + p.block * 13 + p.step * 7 + i);
    return data;
}

// Scene outermost, then block, then step: the order take_answer is fed in, and the order the file
// body is compared in.
QList<Position> answers_in_order(int scenes)
{
    QList<Position> out;
    for (int s = 0; s < scenes; ++s)
        for (int b = 0; b < SceneCollector::kBlocksPerScene; ++b)
            for (int t = 0; t < SceneCollector::kStepsPerBlock; ++t)
                out.append(Position{s, b, t});
    return out;
}

// The file body expected after the header: every answer's data concatenated in answer order.
QByteArray device_data(int scenes)
{
    QByteArray out;
    for (const Position& p : answers_in_order(scenes))
        out.append(answer_data(p));
    return out;
}

const QByteArray kHeader(10, '\x02');

QByteArray read_file(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file reads as empty, so a comparison against expected data fails
    // instead of aborting the test.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The worker's members the collector works on.
struct Members {
    QByteArray collected;
    bool local_armed = false;
    bool whole_armed = false;
    // Declared last, because members are initialised in declaration order; the buffer and both
    // flags must exist before the collector is built from them.
    SceneCollector collector{collected, local_armed, whole_armed};
};

// Ways saved_file disturbs the answer stream; each is injected at a fixed point of the sequence.
enum Disturbance { None, Duplicate, LateAnswer, ShortAnswer, LongAnswer, WrongScene, EarlyAnswer, MidWayEnd };

} // namespace

// Lets Disturbance be used as a QTest data column and fetched with QFETCH.
Q_DECLARE_METATYPE(Disturbance)

class TestSceneCollector : public QObject {
    Q_OBJECT

private slots:
    void arming_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("local");
        QTest::addColumn<bool>("whole");
        QTest::newRow("single scene") << 1 << true << false;
        QTest::newRow("whole device") << 2 << false << true;
        QTest::newRow("other type keeps both flags") << 3 << true << true;
    }
    void arming()
    {
        QFETCH(int, type);
        QFETCH(bool, local);
        QFETCH(bool, whole);
        Members m;
        // Both flags and the buffer start set, so each row shows which flags arm clears and that
        // it empties the buffer. Type 1 leaves only local set, type 2 only whole, and type 3
        // leaves both.
        m.local_armed = m.whole_armed = true;
        m.collected = "left over";
        m.collector.arm(type);
        QVERIFY(m.collected.isEmpty());
        QCOMPARE(m.local_armed, local);
        QCOMPARE(m.whole_armed, whole);
    }

    // Every answer set, disturbed or not, gives the header and the device's
    // data in order, or no file at all.
    void saved_file_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<Disturbance>("disturbance");
        for (int type : {1, 2}) {
            const char* kind = type == 1 ? "single" : "whole";
            QTest::addRow("%s, in order", kind) << type << None;
            QTest::addRow("%s, every answer twice", kind) << type << Duplicate;
            QTest::addRow("%s, late answer of the block before", kind) << type << LateAnswer;
            QTest::addRow("%s, short answer then the right one", kind) << type << ShortAnswer;
            QTest::addRow("%s, long answer then the right one", kind) << type << LongAnswer;
            QTest::addRow("%s, answer for another scene", kind) << type << WrongScene;
            QTest::addRow("%s, answer from the next block too early", kind) << type << EarlyAnswer;
        }
        // Added for the whole type only, since its trigger is scene 1's first answer.
        QTest::addRow("whole, scene 0's last answer in the middle") << 2 << MidWayEnd;
    }
    void saved_file()
    {
        QFETCH(int, type);
        QFETCH(Disturbance, disturbance);
        QTemporaryDir dir;
        const QString path = dir.filePath("a_PL412.zeas");
        const int scenes = type == 1 ? SceneCollector::kLocalSceneCount : SceneCollector::kWholeSceneCount;
        Members m;
        m.collector.arm(type);

        QList<SceneCollector::Outcome> outcomes;
        // Every outcome is recorded so the test can check that all but the final one are NotLast.
        const auto take = [&](const Position& p, const QByteArray& data) {
            outcomes.append(m.collector.take_answer(p, data, path, kHeader));
        };
        const QList<Position> order = answers_in_order(scenes);
        for (int i = 0; i < order.size(); ++i) {
            const Position& p = order[i];
            const bool last = i == order.size() - 1;
            // Disturbances land at block 7 step 2 of each scene, just before the right answer for
            // that position. The final answer is excluded, so nothing is injected after the save.
            if (!last && p.block == 7 && p.step == 2) {
                switch (disturbance) {
                case ShortAnswer: take(p, answer_data(p, 39)); break;
                case LongAnswer: take(p, answer_data(p, 41)); break;
                case WrongScene: take(Position{p.scene + 1, p.block, p.step}, answer_data(p)); break;
                case EarlyAnswer: take(Position{p.scene, p.block + 1, 0}, answer_data(p)); break;
                default: break;
                }
            }
            // The correct answer always follows any disturbance, so the stream still holds every
            // position in turn.
            take(p, answer_data(p));
            // Stops at the last answer, so no duplicate or late copy arrives after the save inside
            // the loop; that case is checked separately below.
            if (last)
                break;
            if (disturbance == Duplicate)
                take(p, answer_data(p));
            // After each answer of block 1 or later, step 4 of the previous block is sent again:
            // an answer already taken.
            if (disturbance == LateAnswer && p.block > 0)
                take(Position{p.scene, p.block - 1, 4}, answer_data(Position{p.scene, p.block - 1, 4}));
            // Right after scene 1's first answer, scene 0's block 20 step 4 answer comes again;
            // the row treats it as scene 0's last answer.
            if (disturbance == MidWayEnd && p.scene == 1 && p.block == 0 && p.step == 0)
                take(Position{0, 20, 4}, answer_data(Position{0, 20, 4}));
        }

        QCOMPARE(outcomes.last(), SceneCollector::Outcome::Saved);
        // No disturbance may give Failed or an early Saved.
        QCOMPARE(outcomes.count(SceneCollector::Outcome::NotLast), outcomes.size() - 1);
        // The file must be exactly the header plus every answer in order, with no trace of
        // injected data.
        QCOMPARE(read_file(path), kHeader + device_data(scenes));
        QVERIFY(!m.local_armed && !m.whole_armed);

        // A late copy of the last answer after the save: nothing happens.
        QFile::remove(path);
        take(order.last(), answer_data(order.last()));
        QCOMPARE(outcomes.last(), SceneCollector::Outcome::NotLast);
        QVERIFY(!QFile::exists(path));
    }

    // A last answer out of turn (one lost before it, or a stale one of an
    // earlier save) ends nothing: the previous file stays and the save goes
    // on until the lost answer and the last one come in turn.
    void last_answer_out_of_turn_ends_nothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.zess");
        // A file already at the target must survive a save that has not ended.
        QFile existing(path);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("previous file");
        existing.close();

        Members m;
        m.collector.arm(1);
        const QList<Position> order = answers_in_order(1);
        // Block 3 step 1 is skipped, so every later answer, the last included, arrives out of
        // turn.
        const Position lost{0, 3, 1};
        for (const Position& p : order) {
            if (p == lost)
                continue;
            QCOMPARE(m.collector.take_answer(p, answer_data(p), path, kHeader), SceneCollector::Outcome::NotLast);
        }
        QCOMPARE(read_file(path), QByteArray("previous file"));
        // Still armed: the out-of-turn last answer did not end the save.
        QVERIFY(m.local_armed);
        QCOMPARE(m.collector.take_answer(lost, answer_data(lost), path, kHeader), SceneCollector::Outcome::NotLast);
        // The answers after the lost one are replayed, now in turn, up to but not including the
        // last.
        for (int i = order.indexOf(lost) + 1; i < order.size() - 1; ++i)
            m.collector.take_answer(order[i], answer_data(order[i]), path, kHeader);
        QCOMPARE(m.collector.take_answer(order.last(), answer_data(order.last()), path, kHeader),
                 SceneCollector::Outcome::Saved);
        QVERIFY(!m.local_armed);
    }

    // The last answer in turn with data of the wrong length ends the save
    // without a file.
    void last_answer_of_the_wrong_length_fails()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.zess");
        Members m;
        m.collector.arm(1);
        const QList<Position> order = answers_in_order(1);
        for (int i = 0; i < order.size() - 1; ++i)
            m.collector.take_answer(order[i], answer_data(order[i]), path, kHeader);
        // The last answer is cut to its first 39 bytes.
        QCOMPARE(m.collector.take_answer(order.last(), answer_data(order.last()).left(39), path, kHeader),
                 SceneCollector::Outcome::Failed);
        QVERIFY(!QFile::exists(path));
        QVERIFY(!m.local_armed);
    }

    // Once the save has ended on the host's side, its answers write nothing.
    void disarmed_save_keeps_nothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.zess");
        Members m;
        m.collector.arm(1);
        // Disarming right after arming stands for a save the host has ended, whose answers must be
        // dropped.
        m.collector.disarm();
        for (const Position& p : answers_in_order(1))
            QCOMPARE(m.collector.take_answer(p, answer_data(p), path, kHeader), SceneCollector::Outcome::NotLast);
        QVERIFY(m.collected.isEmpty());
        QVERIFY(!QFile::exists(path));
    }

    void unwritable_target_fails()
    {
        QTemporaryDir dir;
        // The parent folder does not exist, so the file cannot be created.
        const QString path = dir.filePath("missing-folder/a.zess");
        Members m;
        m.collector.arm(1);
        // Starts as NotLast, so the Failed check depends on the final take_answer call.
        SceneCollector::Outcome outcome = SceneCollector::Outcome::NotLast;
        for (const Position& p : answers_in_order(1))
            outcome = m.collector.take_answer(p, answer_data(p), path, kHeader);
        QCOMPARE(outcome, SceneCollector::Outcome::Failed);
        QVERIFY(!QFile::exists(path));
        QVERIFY(!m.local_armed);
    }

    void unarmed_answers_are_not_kept()
    {
        Members m;
        const Position first{0, 0, 0};
        // No arm call, so the path is never written because nothing is kept.
        QCOMPARE(m.collector.take_answer(first, answer_data(first), "unused", kHeader),
                 SceneCollector::Outcome::NotLast);
        QVERIFY(m.collected.isEmpty());
    }

    // The whole-device save ends only with scene 6's last answer.
    void single_scene_end_does_not_end_a_whole_save()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("w.zeas");
        Members m;
        m.collector.arm(2);
        // Only scene 0's answers are fed to a whole-device save.
        for (const Position& p : answers_in_order(1))
            QCOMPARE(m.collector.take_answer(p, answer_data(p), path, kHeader), SceneCollector::Outcome::NotLast);
        QVERIFY(m.whole_armed);
        QVERIFY(!QFile::exists(path));
        // The parentheses keep the braces' commas from splitting the macro's arguments. The
        // collector now waits for scene 1's first answer.
        QCOMPARE(m.collector.expected_next(), (Position{1, 0, 0}));
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestSceneCollector)
#include "tst_scene_collector.moc"
