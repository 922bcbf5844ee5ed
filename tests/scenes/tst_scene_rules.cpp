/*
 * Checks the scene file rules and the two cursors that pace a device exchange, all without a
 * device or any widgets. SceneFileRules rebuilds names with the model id, finds the id in a path
 * and classifies file contents. SceneReadCursor paces a save: it produces each request for scene,
 * block and step, sorts each answer as Next, Done, Stale or Wrong, and reports progress and
 * re-sends. SceneWriteCursor paces a load block by block: it sorts acknowledgements as Next, Last
 * or Other and counts re-sends up to the failure.
 */
#include "SceneFileRules.h"
#include "SceneReadCursor.h"
#include "SceneWriteCursor.h"

#include <QtTest>

namespace {
using Kind = SceneFileRules::Kind;
using Content = SceneFileRules::Content;
using Answer = SceneReadCursor::Answer;
using Ack = SceneWriteCursor::Ack;

// A 10-byte header filled with model+1, so each model's header is distinct. check_content receives
// it as the expected header.
QByteArray magic(int model) { return QByteArray(10, static_cast<char>(model + 1)); }

// extra may be negative, which trims bytes off the end of the scene data.
QByteArray scene_file(int model, int scenes, int extra = 0)
{
    return magic(model) + QByteArray(scenes * SceneFileRules::kSceneSize + extra, '\x5A');
}

// Answers every step of every block of a save in order; the progress after
// each block.
QList<int> progress_per_block(SceneReadCursor& cursor, int scenes)
{
    QList<int> values;
    for (int s = 0; s < scenes; ++s) {
        for (int b = 0; b < SceneFileRules::kBlocksPerScene; ++b) {
            for (int t = 0; t < SceneReadCursor::kStepsPerBlock; ++t)
                cursor.take_answer(s, b, t);
            values << cursor.progress();
        }
    }
    return values;
}
} // namespace

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Content)
Q_DECLARE_METATYPE(Answer)

class TestSceneRules : public QObject {
    Q_OBJECT
private slots:
    void model_id_in_the_name_data();
    void model_id_in_the_name();
    void model_id_anywhere_in_the_path_data();
    void model_id_anywhere_in_the_path();
    void content_check_data();
    void content_check();

    void save_cursor_walks_every_step_and_ends_once();
    void save_progress_data();
    void save_progress();
    void save_answers_not_asked_for_data();
    void save_answers_not_asked_for();
    void save_resends_stop_at_ten();

    void write_progress_data();
    void write_progress();
    void write_ack_of_another_block_moves_nothing();
    void write_resends_fail_at_ten();
};

void TestSceneRules::model_id_in_the_name_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("id");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("expected");
    const Kind local = Kind::Local;
    const Kind whole = Kind::Whole;
    // The model id goes between the base name and the suffix, and the kind's suffix is added when
    // it is missing. A foreign suffix stays part of the base name, an id already present is kept,
    // and an empty choice stays empty.
    QTest::newRow("plain") << "C:/x/a.zess" << "PL410" << local << "C:/x/a_PL410.zess";
    QTest::newRow("12 outputs") << "D:/sets/club.zess" << "PL412" << local << "D:/sets/club_PL412.zess";
    QTest::newRow("whole device") << "D:/sets/club.zeas" << "PL416" << whole << "D:/sets/club_PL416.zeas";
    QTest::newRow("dot in a folder") << "/home/u/.config/a.zess" << "PL410" << local << "/home/u/.config/a_PL410.zess";
    QTest::newRow("no suffix") << "/home/u/club" << "PL410" << local << "/home/u/club_PL410.zess";
    QTest::newRow("no suffix, dot in a folder") << "/home/u.v/club" << "PL412" << whole << "/home/u.v/club_PL412.zeas";
    QTest::newRow("two dots in the name") << "C:/x/club.v2.zess" << "PL410" << local << "C:/x/club.v2_PL410.zess";
    QTest::newRow("another suffix") << "C:/x/club.txt" << "PL410" << local << "C:/x/club.txt_PL410.zess";
    QTest::newRow("suffix of the other kind") << "C:/x/club.zeas" << "PL410" << local << "C:/x/club.zeas_PL410.zess";
    // Here the suffix matches the kind's suffix despite its capitals, so it is kept as typed and
    // not appended again.
    QTest::newRow("suffix in capitals kept") << "C:/x/CLUB.ZESS" << "PL410" << local << "C:/x/CLUB_PL410.ZESS";
    QTest::newRow("backslashes") << "C:\\x.y\\a" << "PL410" << local << "C:\\x.y\\a_PL410.zess";
    QTest::newRow("only the suffix") << "C:/x/.zess" << "PL410" << local << "C:/x/_PL410.zess";
    QTest::newRow("suffix as a folder name") << "C:/x/.zess/a" << "PL410" << local << "C:/x/.zess/a_PL410.zess";
    QTest::newRow("id present, suffix missing") << "C:/x/a_PL410" << "PL410" << local << "C:/x/a_PL410.zess";
    QTest::newRow("id of another model") << "C:/x/a_PL412.zess" << "PL410" << local << "C:/x/a_PL412_PL410.zess";
    QTest::newRow("id in lower case is not the id") << "C:/x/pl410.zess" << "PL410" << local << "C:/x/pl410_PL410.zess";
    QTest::newRow("empty") << "" << "PL410" << local << "";
}

void TestSceneRules::model_id_in_the_name()
{
    QFETCH(QString, chosen);
    QFETCH(QString, id);
    QFETCH(Kind, kind);
    QFETCH(QString, expected);
    QCOMPARE(SceneFileRules::name_with_model_id(chosen, id, kind), expected);
}

void TestSceneRules::model_id_anywhere_in_the_path_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("has_id");
    QTest::newRow("in the name") << "C:/x/a_PL410.zess" << true;
    // The id may sit in any folder, and the match is case sensitive.
    QTest::newRow("in a folder") << "C:/PL410/a.zess" << true;
    QTest::newRow("lower case") << "C:/pl410/a.zess" << false;
    QTest::newRow("another model") << "C:/x/a_PL412.zess" << false;
    QTest::newRow("absent") << "C:/x/a.zess" << false;
}

void TestSceneRules::model_id_anywhere_in_the_path()
{
    QFETCH(QString, path);
    QFETCH(bool, has_id);
    QCOMPARE(SceneFileRules::has_model_id(path, "PL410"), has_id);
    // A path that carries the id keeps its name when saved.
    if (has_id)
        QCOMPARE(SceneFileRules::name_with_model_id(path, "PL410", Kind::Local), path);
}

void TestSceneRules::content_check_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<Content>("expected");
    for (int model = 0; model < 3; ++model) {
        // Correct files for each model and kind pass.
        QTest::addRow("single scene, model %d", model) << scene_file(model, 1) << magic(model) << Kind::Local << Content::Ok;
        QTest::addRow("whole device, model %d", model) << scene_file(model, 7) << magic(model) << Kind::Whole << Content::Ok;
    }
    QTest::newRow("10-output file on the 16-output model") << scene_file(0, 1) << magic(2) << Kind::Local << Content::WrongHeader;
    // Dropping the first byte moves the data into the header, so the header no longer matches.
    QTest::newRow("header of nine bytes") << scene_file(0, 1).mid(1) << magic(0) << Kind::Local << Content::WrongHeader;
    QTest::newRow("mixed header") << QByteArray(9, '\x01') + QByteArray(1, '\x02') + QByteArray(4200, '\0') << magic(0)
                                  << Kind::Local << Content::WrongHeader;
    // The header is judged before the size, so an empty file counts as a wrong header.
    QTest::newRow("empty file") << QByteArray() << magic(1) << Kind::Local << Content::WrongHeader;
    // With no known header to compare against, no file can pass.
    QTest::newRow("no model header known") << scene_file(0, 1) << QByteArray() << Kind::Local << Content::WrongHeader;
    QTest::newRow("header only") << magic(1) << magic(1) << Kind::Local << Content::WrongSize;
    QTest::newRow("one byte short") << scene_file(1, 1, -1) << magic(1) << Kind::Local << Content::WrongSize;
    // Only a minimum size is enforced, so extra bytes and a 7-scene file in the single-scene flow
    // both pass.
    QTest::newRow("one byte over") << scene_file(1, 1, 1) << magic(1) << Kind::Local << Content::Ok;
    QTest::newRow("single scene in the whole-device flow") << scene_file(2, 1) << magic(2) << Kind::Whole << Content::WrongSize;
    QTest::newRow("whole device in the single-scene flow") << scene_file(2, 7) << magic(2) << Kind::Local << Content::Ok;
}

void TestSceneRules::content_check()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, header);
    QFETCH(Kind, kind);
    QFETCH(Content, expected);
    QCOMPARE(SceneFileRules::check_content(content, header, kind), expected);
}

void TestSceneRules::save_cursor_walks_every_step_and_ends_once()
{
    SceneReadCursor cursor(1);
    // request() does not advance the cursor, so this first request matches the one checked inside
    // the loop.
    QCOMPARE(cursor.request(), QByteArray::fromHex("510000000000"));
    for (int b = 0; b < 21; ++b) {
        for (int t = 0; t < 5; ++t) {
            // Byte 2 names the scene, byte 4 the block and byte 6 the step. The whole-device check
            // below shows byte 2 moving to 1 for the next scene.
            QCOMPARE(cursor.request(), QByteArray::fromHex("5100") + char(0) + char(b) + char(0) + char(t));
            QCOMPARE(cursor.take_answer(0, b, t), b == 20 && t == 4 ? Answer::Done : Answer::Next);
        }
    }
    QVERIFY(cursor.done());
    QCOMPARE(cursor.progress(), 100);
    // After Done, even a repeat of the final answer is only Stale.
    QCOMPARE(cursor.take_answer(0, 20, 4), Answer::Stale);

    SceneReadCursor whole(7);
    for (int i = 0; i < 105; ++i)
        whole.take_answer(0, i / 5, i % 5);
    QVERIFY(!whole.done());
    // After all 105 steps of scene 0, a 7-scene cursor asks for scene 1, block 0, step 0.
    QCOMPARE(whole.request(), QByteArray::fromHex("510100000000"));
}

void TestSceneRules::save_progress_data()
{
    QTest::addColumn<int>("scenes");
    QTest::addColumn<QList<int>>("expected");
    QList<int> local;
    // Progress is 5 per block, capped at 100. For example, block 0 gives 5, and blocks 19 and 20
    // both give 100.
    for (int b = 0; b < 21; ++b)
        local << qMin(5 * (b + 1), 100);
    QTest::newRow("single scene: 5 per block, 100 from block 19") << 1 << local;
    QList<int> whole;
    for (int s = 0; s < 7; ++s) {
        for (int b = 0; b < 21; ++b)
            whole << (b < 20 ? 15 * s : qMin(15 * (s + 1), 100));
    }
    QTest::newRow("whole device: 15 per scene") << 7 << whole;
}

void TestSceneRules::save_progress()
{
    QFETCH(int, scenes);
    QFETCH(QList<int>, expected);
    SceneReadCursor cursor(scenes);
    QCOMPARE(progress_per_block(cursor, scenes), expected);
}

// The cursor stands at scene 0, block 1, step 2 when each answer comes.
void TestSceneRules::save_answers_not_asked_for_data()
{
    QTest::addColumn<int>("scenes");
    QTest::addColumn<int>("scene");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("step");
    QTest::addColumn<Answer>("expected");
    // The cursor waits for scene 0, block 1, step 2. Earlier answers are Stale, while later,
    // foreign or out-of-range ones are Wrong.
    QTest::newRow("asked for") << 1 << 0 << 1 << 2 << Answer::Next;
    QTest::newRow("previous step again") << 1 << 0 << 1 << 1 << Answer::Stale;
    QTest::newRow("previous block's end again") << 1 << 0 << 0 << 4 << Answer::Stale;
    QTest::newRow("step 4 of the current block, early") << 1 << 0 << 1 << 4 << Answer::Wrong;
    QTest::newRow("next step") << 1 << 0 << 1 << 3 << Answer::Wrong;
    QTest::newRow("another scene, single scene") << 1 << 1 << 1 << 2 << Answer::Wrong;
    QTest::newRow("another scene, whole device") << 7 << 1 << 1 << 2 << Answer::Wrong;
    QTest::newRow("step out of range") << 1 << 0 << 1 << 5 << Answer::Wrong;
    QTest::newRow("block out of range") << 1 << 0 << 21 << 0 << Answer::Wrong;
    QTest::newRow("negative") << 1 << 0 << -1 << 0 << Answer::Wrong;
}

void TestSceneRules::save_answers_not_asked_for()
{
    QFETCH(int, scenes);
    QFETCH(int, scene);
    QFETCH(int, block);
    QFETCH(int, step);
    QFETCH(Answer, expected);
    SceneReadCursor cursor(scenes);
    for (int t = 0; t < 5; ++t)
        cursor.take_answer(0, 0, t);
    cursor.take_answer(0, 1, 0);
    cursor.take_answer(0, 1, 1);
    // A re-send is allowed and counted, so the count stands at 1 before the answer under test.
    QVERIFY(cursor.take_resend());
    QCOMPARE(cursor.take_answer(scene, block, step), expected);
    const bool moved = expected == Answer::Next;
    // Only Next moves the step on. The block stays 1 in every row.
    QCOMPARE(cursor.step(), moved ? 3 : 2);
    QCOMPARE(cursor.block(), 1);
    // Only the answer asked for clears the re-send count.
    QCOMPARE(cursor.resends(), moved ? 0 : 1);
}

void TestSceneRules::save_resends_stop_at_ten()
{
    SceneReadCursor cursor(7);
    for (int i = 0; i < 10; ++i)
        QVERIFY(cursor.take_resend());
    // Ten re-sends are allowed and the eleventh is refused, leaving the count at 10. The answer
    // asked for then resets it.
    QVERIFY(!cursor.take_resend());
    QCOMPARE(cursor.resends(), 10);
    cursor.take_answer(0, 0, 0);
    QCOMPARE(cursor.resends(), 0);
    QVERIFY(cursor.take_resend());
}

void TestSceneRules::write_progress_data()
{
    QTest::addColumn<int>("scenes");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("single scene")
        << 1
        << QList<int>{2, 4, 7, 9, 11, 14, 16, 19, 21, 23, 26, 28, 30, 33, 35, 38, 40, 42, 45, 47, 50};
    QList<int> scene_ends;
    for (int s = 0; s < 7; ++s)
        scene_ends << (s + 1) * 1050 / 147;
    scene_ends.last() = 50;
    QTest::newRow("whole device, at each scene's end") << 7 << scene_ends;
}

void TestSceneRules::write_progress()
{
    QFETCH(int, scenes);
    QFETCH(QList<int>, expected);
    SceneWriteCursor cursor(scenes);
    QList<int> values;
    for (int s = 0; s < scenes; ++s) {
        for (int b = 0; b < 21; ++b) {
            QCOMPARE(cursor.scene(), s);
            QCOMPARE(cursor.block(), b);
            const Ack ack = cursor.take_ack(s, b);
            // Last comes only with the final block of the final scene.
            QCOMPARE(ack, s == scenes - 1 && b == 20 ? Ack::Last : Ack::Next);
            if (scenes == 1 || b == 20)
                values << cursor.progress();
        }
    }
    QCOMPARE(values, expected);
    if (scenes == 7) {
        QCOMPARE(values.first(), 7);
        QCOMPARE(values[5], 42);
    }
    // Once finished, even a repeat of the final acknowledgement is Other.
    QCOMPARE(cursor.take_ack(scenes - 1, 20), Ack::Other);
}

void TestSceneRules::write_ack_of_another_block_moves_nothing()
{
    SceneWriteCursor cursor(7);
    cursor.take_ack(0, 0);
    cursor.count_resend();
    // The cursor is at scene 0, block 1 with one re-send. Repeated, future, foreign and negative
    // acknowledgements all move nothing and keep the count.
    for (auto [scene, block] : {std::pair{0, 0}, {0, 2}, {1, 1}, {-1, 1}}) {
        QCOMPARE(cursor.take_ack(scene, block), Ack::Other);
        QCOMPARE(cursor.scene(), 0);
        QCOMPARE(cursor.block(), 1);
        QCOMPARE(cursor.resends(), 1);
    }
    // The acknowledgement awaited moves the cursor on and clears the re-send count.
    QCOMPARE(cursor.take_ack(0, 1), Ack::Next);
    QCOMPARE(cursor.resends(), 0);
}

void TestSceneRules::write_resends_fail_at_ten()
{
    SceneWriteCursor cursor(1);
    // Unlike the save cursor, true here means failure: the first nine re-sends return false and
    // the tenth returns true.
    for (int i = 1; i < 10; ++i)
        QVERIFY(!cursor.count_resend());
    QVERIFY(cursor.count_resend());
}

// Only plain logic is tested, so no application object is created.
QTEST_APPLESS_MAIN(TestSceneRules)
#include "tst_scene_rules.moc"
