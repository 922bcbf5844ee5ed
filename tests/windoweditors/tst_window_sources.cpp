// The input and mix sources of the main window, against the simulated
// device.
#include "EditorWindow.h"

#include "SignalRecorder.h"
#include "WriteWorker.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>

using namespace editor_window;

namespace {

// Returns the texts of a menu's disabled actions, in menu order; the list is empty when every
// action is enabled.
QStringList disabled_texts(QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions())
        if (!action->isEnabled())
            texts << action->text();
    return texts;
}

} // namespace

class TestWindowSources : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void chosen_sources_data();
    void chosen_sources();
    void keyboard_steps_data();
    void keyboard_steps();
    void reported_sources_data();
    void reported_sources();

private:
    QTemporaryDir dir_;
};

void TestWindowSources::initTestCase()
{
    QVERIFY(dir_.isValid());
    QDir::setCurrent(dir_.path());
}

void TestWindowSources::init()
{
    QFile::remove(QStringLiteral("info.txt"));
}

void TestWindowSources::chosen_sources_data()
{
    QTest::addColumn<bool>("mix_side");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("disabled_in_other");
    QTest::addColumn<QString>("style");
    // The device starts with the low level and no mix source.
    QTest::newRow("input high level") << false << 0 << "10 F1 05 FF" << "高电平" << QStringList{}
                                      << "QToolButton{color:#f4f4f4;}";
    // Choosing input player disables Bluetooth in the mix menu, and mix Bluetooth disables player
    // in the input menu, while input Bluetooth disables nothing. Optical and coaxial each disable
    // their own entry in the other menu. A mix source equal to the input, here low level, turns
    // the mix button red.
    QTest::newRow("input player") << false << 2 << "10 F1 01 FF" << "播放器" << QStringList{"蓝牙"}
                                  << "QToolButton{color:#f4f4f4;}";
    QTest::newRow("input Bluetooth") << false << 3 << "10 F1 02 FF" << "蓝牙" << QStringList{}
                                     << "QToolButton{color:#f4f4f4;}";
    QTest::newRow("input optical") << false << 4 << "10 F1 06 FF" << "光纤" << QStringList{"光纤"}
                                   << "QToolButton{color:#f4f4f4;}";
    QTest::newRow("input coaxial") << false << 5 << "10 F1 08 FF" << "同轴" << QStringList{"同轴"}
                                   << "QToolButton{color:#f4f4f4;}";
    QTest::newRow("mix low level, as the input") << true << 1 << "10 F1 FF 04" << "低电平" << QStringList{}
                                                 << "QToolButton{color:red;}";
    QTest::newRow("mix Bluetooth") << true << 2 << "10 F1 FF 02" << "蓝牙" << QStringList{"播放器"}
                                   << "QToolButton{color:#f4f4f4;}";
    QTest::newRow("mix optical") << true << 3 << "10 F1 FF 06" << "光纤" << QStringList{"光纤"}
                                 << "QToolButton{color:#f4f4f4;}";
    // Index 5 of the mix menu switches the mix source off.
    QTest::newRow("mix off") << true << 5 << "10 F1 FF FE" << "关闭" << QStringList{}
                             << "QToolButton{color:#f4f4f4;}";
}

void TestWindowSources::chosen_sources()
{
    QFETCH(bool, mix_side);
    QFETCH(int, index);
    QFETCH(QString, frame);
    QFETCH(QString, text);
    QFETCH(QStringList, disabled_in_other);
    QFETCH(QString, style);
    EditorWindow w(kModel12);
    QVERIFY(w.connect());
    TAVRO& window = w.window();
    QMenu* menu = mix_side ? window.mix_source_menu : window.input_source_menu;
    QMenu* other = mix_side ? window.input_source_menu : window.mix_source_menu;
    QToolButton* button = mix_side ? window.ui.mixVol_menuBtn : window.ui.mainVol_menuBtn;

    menu->actions().at(index)->trigger();

    QCOMPARE(w.payloads(MessageType::kMixer, 1), hex_list({frame}));
    QCOMPARE(button->text(), text);
    QCOMPARE(disabled_texts(other), disabled_in_other);
    QVERIFY(disabled_texts(menu).isEmpty());
    // The style is always read from the mix button, whichever menu was used.
    QCOMPARE(window.ui.mixVol_menuBtn->styleSheet(), style);
    const QByteArray sent = hex(frame.toLatin1().constData());
    // The stored source equals the frame's byte at index 2 for the input or index 3 for the mix,
    // so "10 F1 08 FF" stores input 8.
    QCOMPARE(mix_side ? int(get_mix_source()) : int(get_input_source()), int(uint8_t(sent.at(mix_side ? 3 : 2))));
}

void TestWindowSources::keyboard_steps_data()
{
    QTest::addColumn<bool>("mix_side");
    QTest::addColumn<int>("start");        // index in the stepped menu
    QTest::addColumn<int>("other_index");  // index chosen first in the other menu
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("text");
    // Direction 1 steps down and 0 steps up, wrapping at either end: down from input 5 lands on 0
    // (high level), and up from 0 lands on 5 (coaxial). From Bluetooth at index 3, the next entry,
    // optical, is disabled by mix optical, so the step lands on coaxial.
    QTest::newRow("down from the last wraps") << false << 5 << 5 << 1 << "10 F1 05 FF" << "高电平";
    QTest::newRow("up from the first wraps") << false << 0 << 5 << 0 << "10 F1 08 FF" << "同轴";
    // The mix source optical disables the input optical.
    QTest::newRow("a disabled entry is skipped") << false << 3 << 3 << 1 << "10 F1 08 FF" << "同轴";
    // Mix off is index 5, so stepping down wraps to index 0, high level, which is allowed even
    // though the input is high level too.
    QTest::newRow("mix down from off") << true << 5 << 0 << 1 << "10 F1 FF 05" << "高电平";
}

void TestWindowSources::keyboard_steps()
{
    QFETCH(bool, mix_side);
    QFETCH(int, start);
    QFETCH(int, other_index);
    QFETCH(int, direction);
    QFETCH(QString, frame);
    QFETCH(QString, text);
    EditorWindow w(kModel16);
    QVERIFY(w.connect());
    TAVRO& window = w.window();
    QMenu* menu = mix_side ? window.mix_source_menu : window.input_source_menu;
    QMenu* other = mix_side ? window.input_source_menu : window.mix_source_menu;
    // The other menu is set first so that its choice can disable entries in the stepped menu. The
    // two frames these choices send are then collected and the log cleared, leaving only the
    // step's frame.
    other->actions().at(other_index)->trigger();
    menu->actions().at(start)->trigger();
    w.payloads(MessageType::kMixer, 2);
    w.bench.device.clear_log();

    if (mix_side)
        window.step_mix_source(direction);
    else
        window.step_input_source(direction);

    QCOMPARE(w.payloads(MessageType::kMixer, 1), hex_list({frame}));
    QCOMPARE((mix_side ? window.ui.mixVol_menuBtn : window.ui.mainVol_menuBtn)->text(), text);
}

void TestWindowSources::reported_sources_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("input_text");
    QTest::addColumn<QString>("mix_text");
    QTest::addColumn<QStringList>("input_disabled");
    QTest::addColumn<QStringList>("mix_disabled");
    QTest::addColumn<QString>("style");
    // The same source on both buttons turns the mix button red. Player with Bluetooth disables
    // each in the other menu and greys the mix button. Codes the menus lack leave both buttons
    // reading high level with nothing disabled.
    QTest::newRow("high level, off") << "10 F0 05 FE" << "高电平" << "关闭" << QStringList{} << QStringList{}
                                     << "QToolButton{color:#f4f4f4;}";
    QTest::newRow("high level twice") << "10 F0 05 05" << "高电平" << "高电平" << QStringList{} << QStringList{}
                                      << "QToolButton{color:red;}";
    QTest::newRow("player with Bluetooth") << "10 F0 01 02" << "播放器" << "蓝牙" << QStringList{"播放器"}
                                           << QStringList{"蓝牙"} << "QToolButton{color:gray;}";
    QTest::newRow("codes the menus lack") << "10 F0 07 09" << "高电平" << "高电平" << QStringList{}
                                          << QStringList{} << "QToolButton{color:#f4f4f4;}";
}

void TestWindowSources::reported_sources()
{
    QFETCH(QString, report);
    QFETCH(QString, input_text);
    QFETCH(QString, mix_text);
    QFETCH(QStringList, input_disabled);
    QFETCH(QStringList, mix_disabled);
    QFETCH(QString, style);
    EditorWindow w(kModel10);
    QVERIFY(w.connect());
    TAVRO& window = w.window();
    // Recording starts before the report, so a single signal marks it as handled.
    SignalRecorder reported(window.worker, &WriteWorker::si_update_source);

    w.device_sends(hex(report.toLatin1().constData()));
    QVERIFY(reported.wait_for(1, kFrameWaitMs));
    reported.settle(50);

    QCOMPARE(window.ui.mainVol_menuBtn->text(), input_text);
    QCOMPARE(window.ui.mixVol_menuBtn->text(), mix_text);
    QCOMPARE(disabled_texts(window.input_source_menu), input_disabled);
    QCOMPARE(disabled_texts(window.mix_source_menu), mix_disabled);
    QCOMPARE(window.ui.mixVol_menuBtn->styleSheet(), style);
    // A reported source is applied without any mixer frame going back to the device.
    QVERIFY(w.payloads(MessageType::kMixer).isEmpty());
}

QTEST_MAIN(TestWindowSources)
#include "tst_window_sources.moc"
