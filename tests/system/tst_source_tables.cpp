/*
 * Tests the pure table functions in `SourceTables`, so no application object is needed. The tables
 * map the input and mix menus' entry indexes to device codes and back. They also work out which
 * entries of one menu the other menu's choice disables, which colour style the mix button takes,
 * and which enabled entry a keyboard step moves to. Each data function lists cases, and the paired
 * slot checks one call per row against them.
 */
#include "SourceTables.h"

#include <QTest>

namespace {

// Menu texts in the order of the menus (the lookup only needs containment).
const QStringList kInputTexts = {"高电平", "低电平", "播放器", "蓝牙", "光纤", "同轴"};
// The last mix entry is "off", which has no counterpart in the input menu.
const QStringList kMixTexts = {"高电平", "低电平", "蓝牙", "光纤", "同轴", "关闭"};

// Builds the enable mask a test expects: every entry on, except the one at `disabled`. A value of
// -1 leaves all entries enabled.
QVector<bool> all_enabled_but(int disabled)
{
    QVector<bool> enabled(SourceTables::kEntryCount, true);
    if (disabled >= 0)
        enabled[disabled] = false;
    return enabled;
}

} // namespace

class TestSourceTables : public QObject {
    Q_OBJECT
private slots:
    void codes_and_entries_round_trip_data();
    void codes_and_entries_round_trip();
    void unlisted_codes_show_the_first_entry_data();
    void unlisted_codes_show_the_first_entry();
    void exclusions_data();
    void exclusions();
    void mix_button_colour_data();
    void mix_button_colour();
    void keyboard_step_data();
    void keyboard_step();
    void keyboard_step_gives_up_when_everything_is_disabled();
};

void TestSourceTables::codes_and_entries_round_trip_data()
{
    QTest::addColumn<bool>("input_menu");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("code");
    // Codes by menu index. For example, input entry 2 is code 1 (player), while mix entry 5 is
    // code 254 (off). Each row checks that `code_at` and `index_of` invert each other.
    const int input[] = {5, 4, 1, 2, 6, 8};
    const int mix[] = {5, 4, 2, 6, 8, 254};
    for (int i = 0; i < SourceTables::kEntryCount; ++i) {
        QTest::addRow("input entry %d", i) << true << i << input[i];
        QTest::addRow("mix entry %d", i) << false << i << mix[i];
    }
}

void TestSourceTables::codes_and_entries_round_trip()
{
    QFETCH(bool, input_menu);
    QFETCH(int, index);
    QFETCH(int, code);
    if (input_menu) {
        QCOMPARE(SourceTables::input_code_at(index), code);
        QCOMPARE(SourceTables::input_index_of(code), index);
    } else {
        QCOMPARE(SourceTables::mix_code_at(index), code);
        QCOMPARE(SourceTables::mix_index_of(code), index);
    }
}

void TestSourceTables::unlisted_codes_show_the_first_entry_data()
{
    QTest::addColumn<bool>("input_menu");
    QTest::addColumn<int>("code");
    // Codes in neither table fall back to index 0 in both menus.
    for (int code : {0, 3, 255, -1}) {
        QTest::addRow("input %d", code) << true << code;
        QTest::addRow("mix %d", code) << false << code;
    }
    // Code 254 exists only in the mix table and code 1 only in the input table. A code valid on
    // one side still falls back to 0 on the other.
    QTest::newRow("mix off is no input code") << true << 254;
    QTest::newRow("player is no mix code") << false << 1;
}

void TestSourceTables::unlisted_codes_show_the_first_entry()
{
    QFETCH(bool, input_menu);
    QFETCH(int, code);
    QCOMPARE(input_menu ? SourceTables::input_index_of(code) : SourceTables::mix_index_of(code), 0);
}

void TestSourceTables::exclusions_data()
{
    QTest::addColumn<bool>("input_side");   // the side being set
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("disabled");      // entry of the other menu, -1 none
    // Input code 1 (player) disables mix entry 2, which is mix code 2 (Bluetooth). Row 339 shows
    // the reverse: mix code 2 disables input entry 2, which is code 1.
    QTest::newRow("input player blocks mix Bluetooth") << true << 1 << 2;
    QTest::newRow("input Bluetooth blocks nothing") << true << 2 << -1;
    // The same code can sit at different indexes. Optical is code 6 at mix entry 3 but at input
    // entry 4.
    QTest::newRow("input optical blocks mix optical") << true << 6 << 3;
    QTest::newRow("input coaxial blocks mix coaxial") << true << 8 << 4;
    QTest::newRow("input high level blocks nothing") << true << 5 << -1;
    QTest::newRow("mix Bluetooth blocks input player") << false << 2 << 2;
    QTest::newRow("mix optical blocks input optical") << false << 6 << 4;
    QTest::newRow("mix coaxial blocks input coaxial") << false << 8 << 5;
    QTest::newRow("mix off blocks nothing") << false << 254 << -1;
    QTest::newRow("mix low level blocks nothing") << false << 4 << -1;
}

void TestSourceTables::exclusions()
{
    QFETCH(bool, input_side);
    QFETCH(int, code);
    QFETCH(int, disabled);
    // Each function takes the code chosen on one side and returns the mask for the other menu, so
    // an input-side row calls the mix function.
    const QVector<bool> enabled =
        input_side ? SourceTables::mix_entries_enabled(code) : SourceTables::input_entries_enabled(code);
    QCOMPARE(enabled, all_enabled_but(disabled));
}

void TestSourceTables::mix_button_colour_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("mix");
    QTest::addColumn<QString>("style");
    // The same code on both sides gives red, the excluded player/Bluetooth pair gives gray, and
    // anything else gives `#f4f4f4`.
    QTest::newRow("both high level") << 5 << 5 << "QToolButton{color:red;}";
    QTest::newRow("both coaxial") << 8 << 8 << "QToolButton{color:red;}";
    QTest::newRow("player with Bluetooth") << 1 << 2 << "QToolButton{color:gray;}";
    // The reversed codes, input 2 with mix 1, are not the excluded pair, so they get the plain
    // colour.
    QTest::newRow("Bluetooth with player code") << 2 << 1 << "QToolButton{color:#f4f4f4;}";
    QTest::newRow("low level, mix off") << 4 << 254 << "QToolButton{color:#f4f4f4;}";
}

void TestSourceTables::mix_button_colour()
{
    QFETCH(int, input);
    QFETCH(int, mix);
    QFETCH(QString, style);
    QCOMPARE(SourceTables::mix_button_style(input, mix), style);
}

void TestSourceTables::keyboard_step_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("disabled");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("result");
    const int up = SourceTables::kStepUp;
    const int down = SourceTables::kStepDown;
    // Stepping wraps at both ends: down from index 5 gives 0, and up from 0 gives 5.
    QTest::newRow("down from coaxial wraps to high level") << kInputTexts << -1 << "同轴" << down << 0;
    QTest::newRow("up from high level wraps to coaxial") << kInputTexts << -1 << "高电平" << up << 5;
    // From index 1, stepping down passes over the disabled entry 2 and lands on 3.
    QTest::newRow("down skips a disabled player") << kInputTexts << 2 << "低电平" << down << 3;
    // From index 5, stepping up passes over the disabled entry 4 and lands on 3.
    QTest::newRow("up skips a disabled optical") << kInputTexts << 4 << "同轴" << up << 3;
    QTest::newRow("mix down from off wraps") << kMixTexts << -1 << "关闭" << down << 0;
    // When the shown text is found in no entry, the result is -1.
    QTest::newRow("a shown text no entry holds") << kInputTexts << -1 << "AUX" << down << -1;
    // The search runs by text: a part of an entry's text finds that entry.
    QTest::newRow("part of a text") << kInputTexts << -1 << "播放" << down << 3;
}

void TestSourceTables::keyboard_step()
{
    QFETCH(QStringList, texts);
    QFETCH(int, disabled);
    QFETCH(QString, shown);
    QFETCH(int, direction);
    QFETCH(int, result);
    QCOMPARE(SourceTables::step_entry(texts, all_enabled_but(disabled), shown, direction), result);
}

void TestSourceTables::keyboard_step_gives_up_when_everything_is_disabled()
{
    // With every entry disabled there is nowhere to move, and the result is -1.
    const QVector<bool> none(SourceTables::kEntryCount, false);
    QCOMPARE(SourceTables::step_entry(kInputTexts, none, "高电平", SourceTables::kStepDown), -1);
}

QTEST_APPLESS_MAIN(TestSourceTables)
#include "tst_source_tables.moc"
