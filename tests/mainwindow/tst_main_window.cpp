/*
 * Qt Test suite that builds the TAVRO main window against simulated devices and checks its wiring,
 * per-model layout, menus, scaling, shortcuts, outgoing and incoming frames, and the order in
 * which it shuts down. Each test sets the global device state with use_model before constructing a
 * window, because the window reads those globals when it is built. initTestCase runs once: it
 * makes a temporary directory the working directory and installs a message handler that collects
 * connection warnings. init and cleanup run around every test function and data row, resetting
 * info.txt, the screen override and link_type so no test inherits another's link or screen.
 */
#include "DeviceData.h"
#include "EqSettingWidget.h"
#include "FrameCodec.h"
#include "HidLink.h"
#include "HidReadThread.h"
#include "MessageType.h"
#include "OutSettingWidget.h"
#include "ScreenMetrics.h"
#include "SimDevice.h"
#include "SimHidDevice.h"
#include "SimPty.h"
#include "SimReadBackResponder.h"
#include "StockDoubleSpinBox.h"
#include "TAVRO.h"
#include "TavroResources.h"
#include "TsanHandover.h"
#include "WriteWorker.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <mutex>

namespace {

// Bounds wait_connected's wait for the first connection and read-back; kFrameWaitMs bounds waits
// for a single frame, and kSettleMs lets trailing traffic finish before the device log is cleared.
constexpr int kOpenWaitMs = 20000;
constexpr int kFrameWaitMs = 5000;
constexpr int kSettleMs = 300;

// Qt reports a connection it could not make, or an argument it cannot
// queue, only as a warning at run time: any of these fails the test.
const char* const kConnectionWarnings[] = {"No such signal", "No such slot", "Cannot queue arguments",
                                           "Cannot create children for a parent in a different thread"};

// Qt calls the message handler on whichever thread logs, so worker or reader threads can append
// while the test thread drains the list.
std::mutex warnings_mutex;
QStringList connection_warnings;
// Whatever handler was installed before, chained so messages are still printed as usual.
QtMessageHandler previous_handler = nullptr;

// Matching is by substring, and a message containing two of the patterns is recorded once per
// pattern.
void collect_connection_warnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    for (const char* w : kConnectionWarnings)
        if (text.contains(QLatin1String(w))) {
            std::lock_guard<std::mutex> hold(warnings_mutex);
            connection_warnings << text;
        }
    if (previous_handler)
        previous_handler(type, context, text);
}

// Copies and clears under the lock, so every call returns only what was logged since the previous
// call.
QStringList take_warnings()
{
    std::lock_guard<std::mutex> hold(warnings_mutex);
    QStringList list = connection_warnings;
    connection_warnings.clear();
    return list;
}

// Shortens the serial pause, probe wait and reader idle time so tests finish quickly; the lambda
// captures its own copy of the port list, and an empty list offers no serial port at all.
MainWindowSetup fast_setup(const QStringList& ports)
{
    MainWindowSetup s;
    s.link.serial_pause_ms = 5;
    s.link.probe_wait_ms = 300;
    s.link.reader_idle_ms = 5;
    s.ports = [ports] { return ports; };
    return s;
}

// Must run before a TAVRO is constructed; it clears the connection flag and master values so each
// window starts unconnected on output 0.
void use_model(int model)
{
    release_device_records();
    model_index = model;
    lr_link = false;
    device_connected = false;
    current_output = 0;
    delay_unit = 0;
    master_volume = 0;
    master_mute = 0;
}

// Writes info.txt into the temporary working directory with the given LinkType entry; QVERIFY can
// only return from a void function, so a failed open ends this helper, not the caller.
void write_settings_link_type(int type)
{
    QFile file(QStringLiteral("info.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QStringLiteral("otaFileName::C:/;\r\nload_loacl_sceneFileName::C:/;\r\nload_whole_sceneFileName::C:/;"
                              "\r\nsave_loacl_sceneFileName::C:/;\r\nsave_whole_sceneFileName::C:/;\r\nlanguage::0;"
                              "\r\nLinkType::%1")
                   .arg(type)
                   .toUtf8());
}

// The first show connects and reads the device back.
bool wait_connected(const TAVRO& window)
{
    // qWaitFor keeps processing events while it polls; it is true once the connected flag is set,
    // the connect read-back has finished and the heartbeat timer runs, and false after
    // kOpenWaitMs.
    return QTest::qWaitFor(
        [&window] { return device_connected && !window.connect_read_running && window.heart_timer->isActive(); },
        kOpenWaitMs);
}

// Spaces are removed before decoding, so "04 D2" becomes the two bytes 0x04 and 0xD2.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls initTestCase once, then init and cleanup around each test function and each
    // data row.
    void initTestCase();
    void init();
    void cleanup();

    void builds_without_connection_warnings_data();
    void builds_without_connection_warnings();
    void model_setup_data();
    void model_setup();
    void menus_in_binding_order();
    void scaling_data();
    void scaling();
    void maximise_scales_to_the_screen();
    void file_shortcuts_work_from_the_window();
    void paths_reach_the_device();
    void device_reply_reaches_the_master_controls();
    void ends_in_order_with_a_serial_link();
    void ends_in_order_with_the_hid_reader();

private:
    // Kept for the whole run so every relative file the window or the tests write lands in it and
    // is removed with it.
    QTemporaryDir dir_;
};

void TestMainWindow::initTestCase()
{
    TavroResources::init();
    QVERIFY(dir_.isValid());
    // Makes the relative info.txt paths used by init and write_settings_link_type resolve inside
    // dir_.
    QDir::setCurrent(dir_.path());
    previous_handler = qInstallMessageHandler(collect_connection_warnings);
}

void TestMainWindow::init()
{
    // Removes a link type written by an earlier test, so each window starts from the defaults.
    QFile::remove(QStringLiteral("info.txt"));
    // Default screen for every test; scaling replaces it with its own row's size.
    ScreenMetrics::set_override(QSize(1920, 1080));
    // Drops warnings logged by earlier tests so only this test's are compared.
    take_warnings();
}

void TestMainWindow::cleanup()
{
    ScreenMetrics::clear_override();
    // Resets the global link type so a window built in one test does not leave the next on another
    // link.
    link_type = 0;
}

void TestMainWindow::builds_without_connection_warnings_data()
{
    QTest::addColumn<int>("model");
    QTest::newRow("10 outputs") << 0;
    QTest::newRow("12 outputs") << 1;
    QTest::newRow("16 outputs") << 2;
}

void TestMainWindow::builds_without_connection_warnings()
{
    QFETCH(int, model);
    use_model(model);
    {
        // The inner scope destroys the window before the check, so warnings raised while tearing
        // down count too.
        TAVRO window(fast_setup({}));
        window.first_show = false;   // no link wanted here
        window.show();
        // Processing events lets queued signals emitted during show run, and any "Cannot queue
        // arguments" warning they cause is logged.
        QTest::qWait(50);
    }
    QCOMPARE(take_warnings(), QStringList());
}

void TestMainWindow::model_setup_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("strips");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("bridge_shown");
    QTest::addColumn<int>("xover_max");
    QTest::addColumn<int>("slider_max");
    QTest::addColumn<int>("chain");
    QTest::addColumn<double>("axis_top");
    // Columns in order: model index, strip count, device name, bridge button visibility, crossover
    // spin maximum, crossover slider maximum, focus-chain length, last x-axis tick.
    QTest::newRow("10 outputs") << 0 << 10 << "D-PL410" << false << 40000 << 300 << 116 << 40000.0;
    QTest::newRow("12 outputs") << 1 << 12 << "D-PL412" << true << 40000 << 300 << 120 << 40000.0;
    QTest::newRow("16 outputs") << 2 << 16 << "D-PL416" << true << 20000 << 270 << 128 << 20000.0;
}

void TestMainWindow::model_setup()
{
    QFETCH(int, model);
    QFETCH(int, strips);
    QFETCH(QString, name);
    QFETCH(bool, bridge_shown);
    QFETCH(int, xover_max);
    QFETCH(int, slider_max);
    QFETCH(int, chain);
    QFETCH(double, axis_top);
    use_model(model);
    TAVRO window(fast_setup({}));
    window.first_show = false;   // no link wanted here
    window.show();

    QCOMPARE(window.ui.outSettingLay->count(), strips);
    // The EQ layout holds 31 items for every model.
    QCOMPARE(window.ui.eqs_hlay->count(), 31);
    for (int i = 0; i < strips; ++i)
        QCOMPARE(window.find_strip(i)->output_index(), i);
    // Check widgets 1 to 16 exist in every model; only the first strips of them are visible, e.g.
    // model 1 shows 1 to 12 and hides 13 to 16.
    for (int n = 1; n <= 16; ++n)
        QCOMPARE(window.findChild<QWidget*>(QStringLiteral("checkwidget%1").arg(n))->isVisible(), n <= strips);
    QCOMPARE(window.ui.devNameLab->text(), name);
    QCOMPARE(window.ui.btgBtn->isVisible(), bridge_shown);
    QCOMPARE(window.ui.hpass_freq_spin->maximum(), xover_max);
    QCOMPARE(window.ui.lpass_freqSpin->maximum(), xover_max);
    QCOMPARE(window.ui.hpass_slider->maximum(), slider_max);
    QCOMPARE(window.ui.lpass_slider->maximum(), slider_max);
    QCOMPARE(window.spin_focus_chain.size(), chain);
    // Ten bytes each equal to model + 1, e.g. model 2 gives ten 0x03 bytes.
    QCOMPARE(window.model_magic, QByteArray(10, char(model + 1)));
    QCOMPARE(window.ui.eqPlot->xAxis->tickVector().last(), axis_top);   // the axis ends at the model's top

    // Output 0 is edited: its strip marked, its 33 points on the graph.
    QCOMPARE(int(current_output), 0);
    QCOMPARE(window.selected_strip, window.find_strip(0));
    QVERIFY(window.ui.eqPlot->find_point(0));
    QCOMPARE(window.ui.bankLab->text(), QStringLiteral("当前音效：自定义"));
    // No device is connected, so all four scene file actions stay disabled.
    for (QAction* a : {window.load_local_action, window.save_local_action, window.load_whole_action,
                       window.save_whole_action})
        QVERIFY(!a->isEnabled());
    QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    // Without an info.txt the default link type is used, and no HID reader is created.
    QVERIFY(!window.hid_reader);
}

void TestMainWindow::menus_in_binding_order()
{
    use_model(0);
    // The window is never shown; the menus are checked as the constructor builds them.
    TAVRO window(fast_setup({}));
    // Collects action texts, skipping separators, so only the order of real entries is compared.
    auto texts = [](QMenu* menu) {
        QStringList list;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                list << a->text();
        return list;
    };
    // Both slope menus share this order, with OFF last.
    const QStringList slopes = {"6dB/Oct", "12dB/Oct", "18dB/Oct", "24dB/Oct",
                                "30dB/Oct", "36dB/Oct", "48dB/Oct", "OFF"};
    QCOMPARE(texts(window.hpass_slope_menu), slopes);
    QCOMPARE(texts(window.lpass_slope_menu), slopes);
    QCOMPARE(texts(window.delay_unit_menu), QStringList({"毫秒", "厘米", "英寸"}));
    QCOMPARE(texts(window.input_source_menu), QStringList({"高电平", "低电平", "播放器", "蓝牙", "光纤", "同轴"}));
    QCOMPARE(texts(window.mix_source_menu), QStringList({"高电平", "低电平", "蓝牙", "光纤", "同轴", "关闭"}));
    // Once a catalogue is installed the Simplified one names English "英文".
    QCOMPARE(texts(window.language_menu),
             QStringList({"简体中文", "繁体中文", QCoreApplication::translate("TAVRO", "English")}));
    QCOMPARE(texts(window.link_type_menu), QStringList({"UART", "HID"}));
    // The link type and the statement are reachable from the option menu.
    QCOMPARE(texts(window.option_menu),
             QStringList({"语言", "高级", "固件升级", "恢复出厂设置", "关于", "连接方式", "声明"}));
    QCOMPARE(window.ui.fileBtn->menu(), window.file_menu);
    QCOMPARE(window.ui.optionBtn->menu(), window.option_menu);
    // With no saved language, the first language entry is checked.
    QVERIFY(window.language_actions.at(0)->isChecked());
}

void TestMainWindow::scaling_data()
{
    QTest::addColumn<int>("screen_width");
    QTest::addColumn<int>("screen_height");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QStringList>("sizes_in_sheet");
    // The sheet has four 13 px, two 12 px, two 10 px and two 9 px sizes
    // (12 is not one of the scaled ones): a 13 made
    // from a 10 must not become 17 as well.
    QTest::newRow("1920") << 1920 << 1080 << QSize(1224, 730) << QPoint(348, 175) << 1.0
                          << QStringList{":13px=4", ":10px=2", ":9px=2"};
    // Scale 1632/1224 ≈ 1.333 turns 13 into 17, 10 into 13 and 9 into 12, giving four 17s, two 13s
    // and four 12s; both rows centre the window, e.g. (2560 - 1632) / 2 = 464 and (1440 - 973) / 2
    // = 233.
    QTest::newRow("2560") << 2560 << 1440 << QSize(1632, 973) << QPoint(464, 233) << 1632.0 / 1224.0
                          << QStringList{":17px=4", ":13px=2", ":12px=4", ":10px=0", ":9px=0"};
}

void TestMainWindow::scaling()
{
    QFETCH(int, screen_width);
    QFETCH(int, screen_height);
    QFETCH(QSize, size);
    QFETCH(QPoint, position);
    QFETCH(double, scale);
    QFETCH(QStringList, sizes_in_sheet);
    ScreenMetrics::set_override(QSize(screen_width, screen_height));
    use_model(2);
    TAVRO window(fast_setup({}));
    QSignalSpy resized(&window, &TAVRO::si_ResizeWindow);
    window.apply_scaled_style(size.width(), size.height(), true);

    QCOMPARE(window.size(), size);
    QCOMPARE(window.pos(), position);
    QCOMPARE(double(ui_scale), scale);
    // One si_ResizeWindow is emitted, and its first argument is the new width.
    QCOMPARE(resized.count(), 1);
    QCOMPARE(resized.first().first().toInt(), size.width());
    const QString sheet = qApp->styleSheet();
    for (const QString& s : sizes_in_sheet) {
        const QStringList size_and_count = s.split('=');
        // Each entry reads as size=count, e.g. ":17px=4" needs four occurrences of ":17px" in the
        // application style sheet.
        QCOMPARE(sheet.count(size_and_count.at(0)), size_and_count.at(1).toInt());
    }
    // int(scale * 13) gives 13 at 1920 and int(17.33) = 17 at 2560.
    QCOMPARE(QApplication::font().pixelSize(), int(scale * 13));
    // Strips and band editors sized from the broadcast width.
    QCOMPARE(window.find_strip(0)->minimumWidth(), size.width() * 1300 / 12240);
    QCOMPARE(window.find_band_editor(0)->minimumWidth(), size.width() * 850 / 37944);
    QCOMPARE(window.ui.outCheckListArea->height(), int(scale * 400));
}

void TestMainWindow::maximise_scales_to_the_screen()
{
    use_model(0);
    TAVRO window(fast_setup({}));
    window.first_show = false;   // no link wanted here
    // Uses the 1920x1080 override from init, so maximising gives a scale of 1920/1224 ≈ 1.569.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.on_maxBtn_clicked();
    QCOMPARE(window.scaled_width, 1920);
    QCOMPARE(window.scaled_height, 1080);
    QCOMPARE(double(ui_scale), 1920.0 / 1224.0);
    QVERIFY(window.isMaximized());
    // QTRY because window_is_normal changes only after the window-state change has been processed.
    QTRY_VERIFY(!window.window_is_normal);

    window.on_maxBtn_clicked();
    QCOMPARE(window.scaled_width, 1224);
    QCOMPARE(double(ui_scale), 1.0);
    QTRY_VERIFY(window.window_is_normal);

    // A double click on the logo does the same.
    QTest::mouseDClick(window.ui.logoLab, Qt::LeftButton);
    QCOMPARE(window.scaled_width, 1920);
}

void TestMainWindow::file_shortcuts_work_from_the_window()
{
    use_model(0);
    TAVRO window(fast_setup({}));
    window.first_show = false;   // no link wanted here
    window.show();
    // Shortcuts reach the actions only when the window is active.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy load(window.load_local_action, &QAction::triggered);
    QSignalSpy save(window.save_local_action, &QAction::triggered);

    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    // A disabled action does not fire on its shortcut.
    QCOMPARE(load.count() + save.count(), 0);   // disabled while unconnected

    // Enabled by hand to stand in for a connected device.
    window.load_local_action->setEnabled(true);
    window.save_local_action->setEnabled(true);
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(load.count(), 1);
    QCOMPARE(save.count(), 1);
}

void TestMainWindow::paths_reach_the_device()
{
    use_model(2);
    SimDevice device(2);
    // The responder answers the window's read-back, so wait_connected can succeed on the
    // pseudo-terminal port, the only one offered.
    SimReadBackResponder::install(device);
    SimPty pty(device);
    TAVRO window(fast_setup({pty.port_name()}));
    window.show();
    QVERIFY(wait_connected(window));
    QTest::qWait(kSettleMs);
    // Clearing after the settle time leaves only the frames caused by the three edits below.
    device.clear_log();

    // A strip's gain box, straight to the worker.
    auto* gain = window.find_strip(3)->findChild<StockDoubleSpinBox*>(QStringLiteral("gainDspin"));
    gain->setValue(-2.5);
    // A window signal whose worker slot takes another integer type.
    emit window.si_channel_hpass_freq(5, 1234u);
    // A band editor's gain, after its wait.
    window.find_band_editor(7)->gain_box()->setValue(3.0);

    // The band frame is waited for because it follows the band editor's wait, after both output
    // frames.
    QTRY_COMPARE_WITH_TIMEOUT(device.received_of_type(MessageType::kEqBand).size(), 1, kFrameWaitMs);
    const QList<QByteArray> outputs = device.received_of_type(MessageType::kOutput);
    QCOMPARE(outputs.size(), 2);
    QCOMPARE(outputs.at(0).mid(0, 4), hex("01 03 39 05"));      // -2.5 dB: 57, 5 tenths
    // Byte 1 carries the output index, 3 in the gain frame and 5 here.
    QCOMPARE(outputs.at(1).at(1), char(5));
    // 1234 is 0x04D2.
    QVERIFY(outputs.at(1).contains(hex("04 D2")));               // 1234 Hz, big-endian
    // Byte 2 is 7, the band editor that was edited.
    QCOMPARE(device.received_of_type(MessageType::kEqBand).first().mid(0, 3), hex("20 00 07"));
}

void TestMainWindow::device_reply_reaches_the_master_controls()
{
    use_model(1);
    SimDevice device(1);
    SimReadBackResponder::install(device);
    SimPty pty(device);
    TAVRO window(fast_setup({pty.port_name()}));
    window.show();
    QVERIFY(wait_connected(window));

    // Master at -10 dB, muted.
    pty.send_to_host(FrameCodec::device_frame(hex("01 F0 32 00 FF FF FF FF FF FF FF FF FF FF FF 40")));
    // Waits because the reply arrives asynchronously through the event loop.
    QTRY_COMPARE_WITH_TIMEOUT(window.ui.mainVolSpin->value(), -10, kFrameWaitMs);
    QCOMPARE(window.ui.mainVolSlider->value(), -10);
    QTRY_VERIFY(window.ui.mainVol_muteBtn->isChecked());
    // The global master_volume follows the reply as well as the widgets.
    QCOMPARE(int(master_volume), -10);
}

void TestMainWindow::ends_in_order_with_a_serial_link()
{
    use_model(2);
    SimDevice device(2);
    SimReadBackResponder::install(device);
    SimPty pty(device);
    // QPointer becomes null when its object is deleted, so it shows whether the window destroyed
    // the worker and its thread.
    QPointer<QThread> thread;
    QPointer<WriteWorker> worker;
    {
        TAVRO window(fast_setup({pty.port_name()}));
        window.show();
        thread = window.worker_thread;
        worker = window.worker;
        QVERIFY(wait_connected(window));
        // Requests still queued when the window goes are handled first.
        for (int i = 0; i < 5; ++i)
            emit window.si_channel_lpass_freq(i, 5000u);
    }
    QVERIFY(thread.isNull());
    QVERIFY(worker.isNull());
    const QList<QByteArray> outputs = device.received_of_type(MessageType::kOutput);
    // At least five, since other output frames may also reach the device.
    QVERIFY(outputs.size() >= 5);
    // The last frame is for output 4, so the queued requests were handled in order before the
    // worker ended.
    QCOMPARE(outputs.last().at(1), char(4));
}

void TestMainWindow::ends_in_order_with_the_hid_reader()
{
    use_model(0);
    // Written before construction, because the window starts its HID reader in the constructor, as
    // the checks before show confirm.
    write_settings_link_type(kLinkHid);
    SimDevice device(0);
    SimReadBackResponder::install(device);
    SimHidDevice hid(device);
    // Routes HID calls to the simulated device; it is reset to nullptr at the end so later tests
    // do not use it.
    set_hid_api(&hid);
    hid.plug();
    {
        TAVRO window(fast_setup({}));
        QVERIFY(window.hid_reader);
        QVERIFY(window.hid_reader->isRunning());
        QVERIFY(window.hid_action->isChecked());
        window.show();
        QVERIFY(wait_connected(window));
        QVERIFY(hid.is_open());
    }
    // The worker closed the device before its thread ended.
    QVERIFY(!hid.is_open());
    // The simulated device records no stale-handle calls after the window is gone.
    QCOMPARE(hid.stale_handle_calls(), 0);
    set_hid_api(nullptr);
}

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
