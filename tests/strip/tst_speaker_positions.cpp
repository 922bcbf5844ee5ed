/*
 * Checks the speaker-position menus of output strips built by StripFixture: the menu layout, which
 * entries are checkable and grouped, and how one strip taking or releasing a position checks and
 * disables entries on the other strips. Each position is a code from 0 to kCodes - 1, with 0
 * meaning no position. The coverage table lets tests work out which entries should be excluded
 * rather than listing them by hand. Helpers read a strip's checked and disabled codes as sets, and
 * choose() drives a scripted series of menu choices across strips. Further cases check the notices
 * a move emits, the stored speaker type and crossover defaults, rebuilding menus from stored
 * positions, and that out-of-range codes change nothing.
 */
#include "StripFixture.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// Valid codes run from 0 to kCodes - 1; position_action returns null outside that range, as
// menus_hold_the_entries_in_order checks.
constexpr int kCodes = OutSettingWidget::kPositionCount;

// The range each position covers on its side, as bit sets: two entries of
// one side exclude each other when their ranges intersect. Front and rear:
// 1 high, 2 mid, 4 low; centre: 1 high, 4 low; subwoofers: 1 left, 2 right.
struct Coverage {
    int side;
    int range;
};

Coverage coverage(int code)
{
    static const QHash<int, Coverage> table = {
        {1, {1, 1}},  {2, {1, 2}},  {3, {1, 4}},  {4, {1, 3}},  {5, {1, 6}},  {6, {1, 7}},
        {7, {2, 1}},  {8, {2, 2}},  {9, {2, 4}},  {10, {2, 3}}, {11, {2, 6}}, {12, {2, 7}},
        {13, {3, 1}}, {25, {3, 2}}, {14, {3, 4}}, {15, {3, 7}}, {16, {4, 1}}, {26, {4, 2}},
        {17, {4, 4}}, {18, {4, 7}}, {19, {5, 1}}, {20, {5, 4}}, {21, {5, 5}}, {22, {6, 1}},
        {23, {6, 2}}, {24, {6, 3}}};
    // Codes missing from the table, including 0, get side 0, which overlaps() treats as
    // overlapping nothing.
    return table.value(code, {0, 0});
}

// True only for two codes on the same non-zero side whose range bits share a bit. For example code
// 4 {1, 3} and code 1 {1, 1} overlap (3 & 1 = 1), while code 4 and code 3 {1, 4} do not (3 & 4 =
// 0). Every code except 0 overlaps itself.
bool overlaps(int a, int b)
{
    const Coverage ca = coverage(a);
    const Coverage cb = coverage(b);
    return ca.side != 0 && ca.side == cb.side && (ca.range & cb.range) != 0;
}

// Collects each code from 0 to kCodes - 1 whose menu entry passes test; the plain function pointer
// accepts the captureless lambdas below.
QSet<int> codes_where(OutSettingWidget* s, bool (*test)(const QAction*))
{
    QSet<int> found;
    for (int c = 0; c < kCodes; ++c)
        if (test(s->position_action(c)))
            found.insert(c);
    return found;
}

QSet<int> disabled_on(OutSettingWidget* s)
{
    return codes_where(s, [](const QAction* a) { return !a->isEnabled(); });
}

QSet<int> checked_on(OutSettingWidget* s)
{
    return codes_where(s, [](const QAction* a) { return a->isChecked(); });
}

// Turns a space-separated list of codes into a set; an empty string gives an empty set, which rows
// use to expect nothing.
QSet<int> parse_codes(const QString& text)
{
    QSet<int> codes;
    for (const QString& part : text.split(' ', Qt::SkipEmptyParts))
        codes.insert(part.toInt());
    return codes;
}

// "0:1 1:3" = output 0 chooses position 1, then output 1 chooses 3, each
// through its own menu entry.
void choose(StripFixture& f, const QString& steps)
{
    for (const QString& step : steps.split(' ', Qt::SkipEmptyParts)) {
        const QStringList parts = step.split(':');
        QAction* entry = f.strip(parts[0].toInt())->position_action(parts[1].toInt());
        // QVERIFY2 returns only from this helper, so callers must check QTest::currentTestFailed()
        // before going on.
        QVERIFY2(entry->isEnabled(), qPrintable("not available: " + step));
        entry->trigger();
    }
}

// The strip's menu button shows the name of the position it chose, or stays empty if it never
// chose one.
QString menu_button_text(OutSettingWidget* s) { return s->findChild<QToolButton*>("menuBtn")->text(); }

struct MenuEntry {
    QString text;
    int code;   // -1 header, -2 sub-menu carrier
};

} // namespace

class TestSpeakerPositions : public QObject {
    Q_OBJECT
private slots:
    void menus_hold_the_entries_in_order();
    void entry_kinds();
    void taking_excludes_the_overlapping_entries_data();
    void taking_excludes_the_overlapping_entries();
    void release_rules_data();
    void release_rules();
    void a_move_releases_before_it_takes();
    void choosing_the_held_entry_again_takes_it_again();
    void none_frees_the_old_position_everywhere();
    void taking_stores_the_position_and_its_defaults();
    void reset_and_refresh_rebuild_from_held_positions();
    void out_of_range_codes_change_nothing();
};

void TestSpeakerPositions::menus_hold_the_entries_in_order()
{
    StripFixture f(1);
    OutSettingWidget* s = f.strip(0);
    QMenu* top = s->findChild<QToolButton*>("menuBtn")->menu();
    QVERIFY(top);

    const QList<MenuEntry> expected_top = {
        {QStringLiteral("空"), 0}, {QStringLiteral("前置"), -2}, {QStringLiteral("后置"), -2},
        {QStringLiteral("中置"), -2}, {QStringLiteral("超低"), -2}};
    const QList<QList<MenuEntry>> expected_sub = {
        {{QStringLiteral("左"), -1}, {QStringLiteral("高频"), 1}, {QStringLiteral("中频"), 2},
         {QStringLiteral("低频"), 3}, {QStringLiteral("中高频"), 4}, {QStringLiteral("中低频"), 5},
         {QStringLiteral("全频"), 6}, {QStringLiteral("右"), -1}, {QStringLiteral("高频"), 7},
         {QStringLiteral("中频"), 8}, {QStringLiteral("低频"), 9}, {QStringLiteral("中高频"), 10},
         {QStringLiteral("中低频"), 11}, {QStringLiteral("全频"), 12}},
        {{QStringLiteral("左"), -1}, {QStringLiteral("高频"), 13}, {QStringLiteral("中频"), 25},
         {QStringLiteral("低频"), 14}, {QStringLiteral("全频"), 15}, {QStringLiteral("右"), -1},
         {QStringLiteral("高频"), 16}, {QStringLiteral("中频"), 26}, {QStringLiteral("低频"), 17},
         {QStringLiteral("全频"), 18}},
        {{QStringLiteral("高频"), 19}, {QStringLiteral("低频"), 20}, {QStringLiteral("全频"), 21}},
        {{QStringLiteral("左超低频"), 22}, {QStringLiteral("右超低频"), 23}, {QStringLiteral("超低频"), 24}}};

    const QList<QAction*> top_actions = top->actions();
    QCOMPARE(top_actions.size(), expected_top.size());
    for (int i = 0; i < top_actions.size(); ++i) {
        QCOMPARE(top_actions[i]->text(), expected_top[i].text);
        if (expected_top[i].code >= 0) {
            QCOMPARE(s->position_of_action(top_actions[i]), expected_top[i].code);
            continue;
        }
        QMenu* sub = top_actions[i]->menu();
        QVERIFY(sub);
        const QList<QAction*> entries = sub->actions();
        // Top entry 0 is the none entry without a sub-menu, so the sub-menu of top entry i is
        // described by expected_sub[i - 1].
        const QList<MenuEntry>& want = expected_sub[i - 1];
        QCOMPARE(entries.size(), want.size());
        for (int k = 0; k < entries.size(); ++k) {
            QCOMPARE(entries[k]->text(), want[k].text);
            QCOMPARE(s->position_of_action(entries[k]), want[k].code);
        }
    }
    // Every code must map back to itself through its action, and codes -1 and kCodes must have no
    // action.
    for (int c = 0; c < kCodes; ++c)
        QCOMPARE(s->position_of_action(s->position_action(c)), c);
    QVERIFY(!s->position_action(-1));
    QVERIFY(!s->position_action(kCodes));
}

void TestSpeakerPositions::entry_kinds()
{
    StripFixture f(1);
    OutSettingWidget* s = f.strip(0);
    // Code 0 is a plain command that is never shown as checked.
    QVERIFY(!s->position_action(0)->isCheckable());
    for (int c = 1; c < kCodes; ++c) {
        QAction* a = s->position_action(c);
        QVERIFY(a->isCheckable());
        QVERIFY(a->actionGroup());
        QVERIFY(!a->actionGroup()->isExclusive());
        // One group per side of a place.
        for (int other = 1; other < kCodes; ++other)
            QCOMPARE(s->position_action(other)->actionGroup() == a->actionGroup(),
                     coverage(other).side == coverage(c).side);
    }
    QMenu* top = s->findChild<QToolButton*>("menuBtn")->menu();
    // Top entries 1 and 2 are the front and rear sub-menus, each with a left and a right header;
    // headers are the entries position_of_action maps to a negative value.
    for (int i : {1, 2}) {
        int headers = 0;
        for (QAction* a : top->actions()[i]->menu()->actions()) {
            if (s->position_of_action(a) >= 0)
                continue;
            ++headers;
            // Headers are checkable but disabled and unchecked, and sit in an exclusive group,
            // unlike the non-exclusive side groups of real entries.
            QVERIFY(a->isCheckable());
            QVERIFY(!a->isEnabled());
            QVERIFY(!a->isChecked());
            QVERIFY(a->actionGroup() && a->actionGroup()->isExclusive());
        }
        QCOMPARE(headers, 2);
    }
}

void TestSpeakerPositions::taking_excludes_the_overlapping_entries_data()
{
    QTest::addColumn<int>("code");
    for (int c = 0; c < kCodes; ++c)
        QTest::newRow(qPrintable(QStringLiteral("position %1").arg(c))) << c;
}

// Output 1 takes a position: the other strips show it held and everything
// overlapping it excluded; its own strip keeps every entry available.
void TestSpeakerPositions::taking_excludes_the_overlapping_entries()
{
    QFETCH(int, code);
    StripFixture f(3);
    f.strip(1)->position_action(code)->trigger();

    for (int i : {0, 2}) {
        OutSettingWidget* other = f.strip(i);
        for (int c = 0; c < kCodes; ++c) {
            const QAction* a = other->position_action(c);
            // Code 0 is never shown held, and overlaps(c, 0) is always false, so taking none
            // leaves every entry enabled on the other strips.
            const bool held = c == code && c != 0;
            QCOMPARE(a->isChecked(), held);
            QCOMPARE(a->isEnabled(), !held && !overlaps(c, code));
        }
        QCOMPARE(menu_button_text(other), QString());
    }
    OutSettingWidget* own = f.strip(1);
    // The taking strip disables nothing, not even the entries that overlap its own choice.
    QCOMPARE(disabled_on(own), QSet<int>());
    QCOMPARE(checked_on(own), code == 0 ? QSet<int>() : QSet<int>{code});
    QCOMPARE(own->current_position(), code);
    QCOMPARE(menu_button_text(own), OutSettingWidget::speaker_position_name(code));
}

void TestSpeakerPositions::release_rules_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("strip");
    QTest::addColumn<QString>("disabled");
    QTest::addColumn<QString>("checked");

    // Each row runs its steps on four strips, then reads one strip: disabled lists every disabled
    // code there, checked lists the codes other outputs hold.
    QTest::newRow("front full released") << "0:6 0:0" << 3 << "" << "";
    // Output 1 moves from 3 to 1: 3 is free again, and 1, 4 (3 & 1) and 6 (7 & 1) are disabled,
    // while 5 (6 & 1 = 0) stays enabled.
    QTest::newRow("woofer moves to tweeter") << "1:3 1:1" << 3 << "1 4 6" << "1";
    QTest::newRow("mid-high released") << "0:4 0:0" << 3 << "" << "";
    QTest::newRow("mid-low released") << "0:5 0:0" << 3 << "" << "";
    QTest::newRow("midrange released beside a held woofer") << "0:3 1:2 1:0" << 3 << "3 5 6" << "3";
    QTest::newRow("tweeter released beside a held midrange") << "0:2 1:1 1:0" << 3 << "2 4 5 6" << "2";

    // Tweeter (A) and woofer (B) held, A lets go: mid-high stays disabled
    // although nothing held overlaps it, except on A's and B's strips.
    QTest::newRow("tweeter gone, woofer held: observer") << "0:1 1:3 0:0" << 3 << "3 4 5 6" << "3";
    QTest::newRow("tweeter gone, woofer held: A") << "0:1 1:3 0:0" << 0 << "3 5 6" << "3";
    QTest::newRow("tweeter gone, woofer held: B") << "0:1 1:3 0:0" << 1 << "" << "";
    QTest::newRow("tweeter gone, then woofer gone") << "0:1 1:3 0:0 1:0" << 3 << "" << "";
    // A holds the tweeter, B takes mid-low and lets it go: mid-high is
    // enabled next to A's tweeter, and another output can take it.
    QTest::newRow("mid-low released beside a held tweeter") << "0:1 1:5 1:0" << 3 << "1 6" << "1";
    QTest::newRow("mid-high then taken by another output") << "0:1 1:5 1:0 2:4" << 3 << "1 2 4 5 6" << "1 4";

    // Right high 7 disables 7, 10 (3 & 1) and 12 (7 & 1) on the right side, apart from 3, 5 and 6
    // on the left.
    QTest::newRow("right side is separate") << "0:7 1:3" << 3 << "3 5 6 7 10 12" << "3 7";
    QTest::newRow("rear full released") << "0:15 0:0" << 3 << "" << "";
    QTest::newRow("rear tweeter released, woofer held") << "0:13 1:14 0:0" << 3 << "14 15" << "14";
    QTest::newRow("rear tweeter and woofer released") << "0:13 1:14 0:0 1:0" << 3 << "" << "";
    QTest::newRow("rear right midrange") << "0:26 0:0" << 3 << "" << "";
    QTest::newRow("centre woofer released") << "0:20 0:0" << 3 << "" << "";
    QTest::newRow("centre woofer released, tweeter held") << "0:19 1:20 1:0" << 3 << "19 21" << "19";
    QTest::newRow("centre full released") << "0:21 0:0" << 3 << "" << "";
    QTest::newRow("subwoofer released") << "0:24 0:0" << 3 << "" << "";
    // Subwoofers 22 and 23 each overlap the full subwoofer 24 (range 3) but not each other.
    QTest::newRow("left subwoofer released, right held") << "0:22 1:23 0:0" << 3 << "23 24" << "23";
    QTest::newRow("both side subwoofers released") << "0:22 1:23 0:0 1:0" << 3 << "" << "";
}

void TestSpeakerPositions::release_rules()
{
    QFETCH(QString, steps);
    QFETCH(int, strip);
    QFETCH(QString, disabled);
    QFETCH(QString, checked);
    StripFixture f(4);
    choose(f, steps);
    // A failed step has already stopped inside choose(), so the row ends here instead of comparing
    // a half-applied state.
    if (QTest::currentTestFailed())
        return;
    OutSettingWidget* s = f.strip(strip);
    // The strip checks its own held code in its own menu; removing it leaves only the codes other
    // outputs hold.
    QSet<int> own;
    if (s->current_position() != 0)
        own.insert(s->current_position());
    QCOMPARE(disabled_on(s), parse_codes(disabled));
    QCOMPARE(checked_on(s) - own, parse_codes(checked));
}

void TestSpeakerPositions::a_move_releases_before_it_takes()
{
    StripFixture f(3);
    OutSettingWidget* mover = f.strip(2);
    mover->position_action(3)->trigger();

    // The observer's state is seen at each notice: the woofer is free
    // again before the tweeter is marked.
    QList<QPair<QSet<int>, QSet<int>>> seen;
    // The lambda records the observer's sets at the moment each notice is emitted, so the order of
    // release and take can be seen.
    QObject::connect(mover, &OutSettingWidget::si_channel_type_changed, mover,
                     [&] { seen.append({disabled_on(f.strip(0)), checked_on(f.strip(0))}); });
    QSignalSpy notices(mover, &OutSettingWidget::si_channel_type_changed);
    mover->position_action(1)->trigger();

    QCOMPARE(notices.count(), 2);
    // Each notice carries the output, the code and whether the code is being taken; the release of
    // 3 comes first.
    QCOMPARE(notices.at(0), (QVariantList{2, 3, false}));
    QCOMPARE(notices.at(1), (QVariantList{2, 1, true}));
    QCOMPARE(seen.at(0).first, QSet<int>());
    QCOMPARE(seen.at(0).second, QSet<int>());
    // At the take notice, tweeter 1 is held and excludes 4 (3 & 1) and 6 (7 & 1).
    QCOMPARE(seen.at(1).first, (QSet<int>{1, 4, 6}));
    QCOMPARE(seen.at(1).second, QSet<int>{1});
    QCOMPARE(mover->current_position(), 1);
    QCOMPARE(checked_on(mover), QSet<int>{1});
    QCOMPARE(menu_button_text(mover), QStringLiteral("前左高频"));
}

void TestSpeakerPositions::choosing_the_held_entry_again_takes_it_again()
{
    StripFixture f(2);
    f.strip(0)->position_action(9)->trigger();
    QSignalSpy notices(f.strip(0), &OutSettingWidget::si_channel_type_changed);

    // Choosing the held entry emits a release and then a take of the same code, so the state ends
    // where it started.
    f.strip(0)->position_action(9)->trigger();

    QCOMPARE(notices.count(), 2);
    QCOMPARE(notices.at(0), (QVariantList{0, 9, false}));
    QCOMPARE(notices.at(1), (QVariantList{0, 9, true}));
    QCOMPARE(checked_on(f.strip(0)), QSet<int>{9});
    // On the other strip, 9 {2, 4} excludes 11 (6 & 4) and 12 (7 & 4) but not 10 (3 & 4 = 0).
    QCOMPARE(disabled_on(f.strip(1)), (QSet<int>{9, 11, 12}));
}

void TestSpeakerPositions::none_frees_the_old_position_everywhere()
{
    StripFixture f(3);
    f.strip(1)->position_action(24)->trigger();
    f.strip(1)->position_action(0)->trigger();

    QCOMPARE(menu_button_text(f.strip(1)), QStringLiteral("空"));
    QCOMPARE(f.strip(1)->current_position(), 0);
    // Every strip, including the one that chose, ends with nothing disabled or checked.
    for (OutSettingWidget* s : f.strips) {
        QCOMPARE(disabled_on(s), QSet<int>());
        QCOMPARE(checked_on(s), QSet<int>());
    }
    // Choosing none also stores 0 as output 1's speaker type.
    QCOMPARE(int(get_speaker_type(1)), 0);
}

void TestSpeakerPositions::taking_stores_the_position_and_its_defaults()
{
    StripFixture f(2);
    const XoverDefaults& defaults = xover_defaults_for(13);
    f.strip(1)->position_action(13)->trigger();

    // Taking code 13 stores it as output 1's speaker type, together with that position's default
    // high-pass and low-pass frequencies.
    QCOMPARE(int(get_speaker_type(1)), 13);
    QCOMPARE(get_hp_freq(1), defaults.hp_freq);
    QCOMPARE(get_lp_freq(1), defaults.lp_freq);

    // A release alone leaves the record: the take that follows stores.
    OutputStripSync::apply_position_notice(f.strips, 1, 13, false);
    QCOMPARE(int(get_speaker_type(1)), 13);
}

void TestSpeakerPositions::reset_and_refresh_rebuild_from_held_positions()
{
    StripFixture f(4);
    // Outputs 2 and 3 are cleared so take_stored_positions later finds only what the steps below
    // store.
    set_speaker_type(2, 0);
    set_speaker_type(3, 0);
    // After these steps output 0 stores 0 and output 1 stores 3, and the observer still has 4
    // disabled although nothing held overlaps it.
    choose(f, "0:1 1:3 0:0");
    QVERIFY(disabled_on(f.strip(3)).contains(4));
    // Resetting each menu drops held state and exclusions but keeps the button text, as strip 1
    // shows.
    for (OutSettingWidget* s : f.strips)
        s->reset_position_menu();

    QCOMPARE(menu_button_text(f.strip(1)), QStringLiteral("前左低频"));
    QCOMPARE(f.strip(1)->current_position(), 0);
    QCOMPARE(disabled_on(f.strip(3)), QSet<int>());

    // Rebuilding from stored types takes only 3 again, so the observer disables 3, 5 and 6, and 4
    // is free this time.
    f.take_stored_positions();
    QCOMPARE(disabled_on(f.strip(3)), (QSet<int>{3, 5, 6}));
    QCOMPARE(f.strip(1)->current_position(), 3);
    QCOMPARE(menu_button_text(f.strip(0)), QStringLiteral("空"));
}

// Codes 0-26 are all there is; a position from anywhere else is ignored
// rather than half applied.
void TestSpeakerPositions::out_of_range_codes_change_nothing()
{
    StripFixture f(2);
    f.strip(0)->position_action(6)->trigger();
    const QSet<int> before = disabled_on(f.strip(1));

    // Notices, takes and releases with codes outside 0 to kCodes - 1 must leave every menu, the
    // held position and the stored type untouched.
    OutputStripSync::apply_position_notice(f.strips, 1, kCodes, true);
    OutputStripSync::apply_position_notice(f.strips, 1, -1, false);
    f.strip(1)->take_position(0, 40);
    f.strip(1)->release_position(-3);

    QCOMPARE(disabled_on(f.strip(1)), before);
    QCOMPARE(f.strip(0)->current_position(), 6);
    QCOMPARE(OutSettingWidget::speaker_position_name(kCodes), QString());
    QVERIFY(int(get_speaker_type(1)) < kCodes);
}

QTEST_MAIN(TestSpeakerPositions)
#include "tst_speaker_positions.moc"
