#include "MessageType.h"
#include "ModalAnswerer.h"
#include "SettingsFile.h"
#include "SignalRecorder.h"
#include "SimUpgradeResponder.h"
#include "UpgradeFlow.h"
#include "UpgradeLog.h"
#include "UpgradeProgressDlg.h"
#include "WindowBench.h"
#include "WriteWorker.h"

#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>

namespace {

constexpr int kWaitMs = 20000;
constexpr int kFlowLimitMs = 60000;
constexpr int kSettleMs = 400;
constexpr int kTransferResendMs = 2000;   // never reached by an answering device
constexpr int kFailureResendMs = 300;
constexpr int kImageBytes = 300;           // three blocks

const QString kNoAnswer = QStringLiteral("固件升级失败,重复下发3次未收到设备回复");
const QString kWrongBlock = QStringLiteral("固件升级失败,设备回复的包序号错误");

// The heartbeats the device received between its first and its last
// upgrade command, and after the last one.
struct HeartbeatsAround {
    int during = 0;
    int after = 0;
};

HeartbeatsAround heartbeats_around_upgrade(const QList<QByteArray>& payloads)
{
    auto type_of = [](const QByteArray& p) { return p.isEmpty() ? -1 : static_cast<uint8_t>(p[0]); };
    int first = -1;
    int last = -1;
    for (int i = 0; i < payloads.size(); ++i) {
        if (type_of(payloads[i]) == MessageType::kUpgrade) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    HeartbeatsAround counts;
    for (int i = first; first >= 0 && i < payloads.size(); ++i) {
        if (type_of(payloads[i]) == MessageType::kHeartbeat)
            ++(i < last ? counts.during : counts.after);
    }
    return counts;
}

// A serial port list the test changes while the window polls it.
struct PortList {
    std::shared_ptr<QStringList> ports = std::make_shared<QStringList>();
    SerialPortLister lister() const
    {
        auto list = ports;
        return [list] { return *list; };
    }
};

// The main window connected to the simulated device, which also answers the
// upgrade; the image is chosen through the browse button and every modal
// dialog is answered. What the window does while the progress bar moves is
// recorded with each value.
class WindowUpgradeRig {
public:
    explicit WindowUpgradeRig(int resend_ms)
    {
        bench.setup.upgrade.resend_ms = resend_ms;
        bench.setup.upgrade.recovery_tick_ms = 10;
        bench.setup.choose_firmware_file = [this](QWidget*, const QString&, const QString& start) {
            chooser_starts << start;
            return chosen_path;
        };
        bench.setup.ports = ports.lister();
        bench.setup.window.port_poll_ms = 20;
        *ports.ports << bench.pty.port_name();
        answerer.on("UpgradeDlg", [](QWidget* w) {
            w->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
            w->findChild<QPushButton*>(QStringLiteral("updateBtn"))->click();
        });
        answerer.on("UpgradeProgressDlg", [this](QWidget* w) {
            progress_dlg = qobject_cast<UpgradeProgressDlg*>(w);
            auto* bar = w->findChild<QProgressBar*>(QStringLiteral("progressBar"));
            QObject::connect(bar, &QProgressBar::valueChanged, [this](int v) {
                progress << v;
                busy_while_running << bench.window->link_busy;
                heartbeat_while_running << bench.window->heart_timer->isActive();
                if (on_progress)
                    on_progress(v);
            });
        });
    }

    bool connect_window()
    {
        if (!bench.show_and_connect(kWaitMs))
            return false;
        QTest::qWait(kSettleMs);
        bench.device.clear_log();
        return true;
    }

    QString write_image(const QByteArray& bytes)
    {
        const QString path = dir.filePath(QStringLiteral("fw%1.bin").arg(++files_));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return path;
    }

    // The menu action; returns once the result has been answered. A flow
    // that never ends would block here: past the limit every dialog ends.
    void run_from_menu(const QString& path)
    {
        chosen_path = path;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, [this] {
            timed_out = true;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dlg = qobject_cast<QDialog*>(w))
                    dlg->done(QDialog::Rejected);
            delete progress_dlg.data();
        });
        limit.start(kFlowLimitMs);
        bench.window->upgrade_action->trigger();
    }

    QStringList device_words() const { return upgrade_words(bench.device.received_of_type(MessageType::kUpgrade)); }
    SimUpgrade seen() const
    {
        auto hold = bench.device.lock();
        return *upgrade;
    }

    WindowBench bench{0};
    std::shared_ptr<SimUpgrade> upgrade = SimUpgradeResponder::install(bench.device);
    PortList ports;
    ModalAnswerer answerer;
    QTemporaryDir dir;
    QString chosen_path;
    QStringList chooser_starts;
    QList<int> progress;
    QList<bool> busy_while_running;
    QList<bool> heartbeat_while_running;
    std::function<void(int)> on_progress;
    QPointer<UpgradeProgressDlg> progress_dlg;
    bool timed_out = false;

private:
    int files_ = 0;
};

} // namespace

class TestUpgradeWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void whole_upgrade_data();
    void whole_upgrade();
    void port_arrival_during_the_install_does_not_connect();
    void failures_data();
    void failures();

private:
    QTemporaryDir dir_;
};

void TestUpgradeWindow::initTestCase()
{
    QVERIFY(dir_.isValid());
    QDir::setCurrent(dir_.path());
}

void TestUpgradeWindow::init()
{
    QFile::remove(QStringLiteral("info.txt"));
}

// From the menu action to the result: the image chosen from the last path
// and stored, the device given exactly the image and the closing block, the
// heartbeat paused and link_busy set while it runs, then the reconnect
// question: confirmed it connects again, cancelled it stays unconnected.
void TestUpgradeWindow::whole_upgrade_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QList<int>>("transfer_progress");
    QTest::newRow("1000 bytes, reconnect") << 1000 << true << QList<int>{3, 6, 9, 12, 15, 18, 21, 24};
    QTest::newRow("129 bytes, stays unconnected") << 129 << false << QList<int>{12, 24};
}

void TestUpgradeWindow::whole_upgrade()
{
    QFETCH(int, size);
    QFETCH(bool, confirm);
    QFETCH(QList<int>, transfer_progress);
    WindowUpgradeRig rig(kTransferResendMs);
    const QString last_path = dir_.filePath(QStringLiteral("earlier.bin"));
    last_ota_path = last_path;
    save_settings();
    TAVRO& window = rig.bench.build();
    QVERIFY(rig.connect_window());
    const QByteArray file = SimUpgrade::test_image(size, size);
    const QString path = rig.write_image(file);
    QVERIFY(!path.isEmpty());
    rig.answerer.confirm = confirm;
    QSignalSpy opens(&window, &TAVRO::si_dev_opens);
    SignalRecorder closed(window.worker, &WriteWorker::si_curdev_removed);

    rig.run_from_menu(path);
    QVERIFY(!rig.timed_out);

    QCOMPARE(rig.chooser_starts, QStringList{last_path});
    SettingsFile settings;
    QVERIFY(settings.read());
    QCOMPARE(settings.text_field(SettingsFile::kOtaPath).value_or(QString()), path);

    const int blocks = UpgradeFlow::block_count(size);
    QCOMPARE(rig.device_words(), whole_upgrade_words(blocks));
    const SimUpgrade seen = rig.seen();
    QCOMPARE(seen.image, SimUpgrade::padded(file));
    QCOMPARE(seen.closing_block, QByteArray(SimUpgrade::kBlockSize, '\xFF'));
    QCOMPARE(seen.malformed_blocks, 0);

    QCOMPARE(rig.progress, whole_upgrade_progress(transfer_progress));
    QVERIFY(!rig.busy_while_running.contains(false));
    QVERIFY(!rig.heartbeat_while_running.contains(true));
    QCOMPARE(rig.answerer.messages, QStringList{"固件升级成功"});
    QVERIFY(!window.link_busy);
    QTRY_VERIFY(rig.progress_dlg.isNull());
    QVERIFY(!window.upgrade_flow->progress_dialog());
    QTRY_COMPARE(closed.count(), 1);

    if (confirm) {
        QCOMPARE(opens.count(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(rig.bench.connected(), kWaitMs);
        QCOMPARE(window.ui.devLinkBtn->text(), QStringLiteral("已连接"));
    } else {
        QTest::qWait(kSettleMs);
        QCOMPARE(opens.count(), 0);
        QVERIFY(!device_connected);
        QVERIFY(!window.heart_timer->isActive());
        QCOMPARE(window.ui.devLinkBtn->text(), QStringLiteral("未连接"));
    }
}

// A device that restarts while it installs takes its serial port away and
// brings it back: the link goes, but while the upgrade runs the port's
// return must not connect. Once the result is answered an arrival connects
// again.
void TestUpgradeWindow::port_arrival_during_the_install_does_not_connect()
{
    WindowUpgradeRig rig(kTransferResendMs);
    rig.bench.setup.upgrade.recovery_tick_ms = 100;
    TAVRO& window = rig.bench.build();
    QVERIFY(rig.connect_window());
    const QString port = rig.bench.pty.port_name();
    bool lost_while_installing = false;
    rig.on_progress = [&](int v) {
        if (v == 30)
            rig.ports.ports->clear();
        else if (v == 60)
            *rig.ports.ports << port;
        else if (v == 95)
            lost_while_installing = !device_connected;
    };
    rig.answerer.confirm = false;
    QSignalSpy opens(&window, &TAVRO::si_dev_opens);

    rig.run_from_menu(rig.write_image(SimUpgrade::test_image(kImageBytes, 1)));
    QVERIFY(!rig.timed_out);
    QCOMPARE(opens.count(), 0);
    QVERIFY(lost_while_installing);
    QCOMPARE(rig.answerer.messages, QStringList{"固件升级成功"});
    QCOMPARE(rig.seen().installs, 1);
    QTest::qWait(kSettleMs);
    QCOMPARE(opens.count(), 0);
    QVERIFY(!window.link_busy);

    *rig.ports.ports << QStringLiteral("/dev/ttyLATE");
    QTRY_COMPARE_WITH_TIMEOUT(opens.count(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(rig.bench.connected(), kWaitMs);
}

// Failures end with their message within the re-send time, the device never
// told to install, the heartbeat resumed before the link is closed, and no
// dialog left for the device's reports.
void TestUpgradeWindow::failures_data()
{
    QTest::addColumn<int>("count_offset");
    QTest::addColumn<int>("silent_block");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("message");
    QTest::newRow("wrong count echoed") << 1 << -1 << QStringList{"start", "count 3", "leave"} << kWrongBlock;
    QTest::newRow("silent after a block")
        << 0 << 1 << QStringList{"start", "count 3", "block 0", "block 1", "block 1", "block 1", "block 1", "leave"}
        << kNoAnswer;
}

void TestUpgradeWindow::failures()
{
    QFETCH(int, count_offset);
    QFETCH(int, silent_block);
    QFETCH(QStringList, words);
    QFETCH(QString, message);
    WindowUpgradeRig rig(kFailureResendMs);
    {
        auto hold = rig.bench.device.lock();
        rig.upgrade->count_offset = count_offset;
        if (silent_block >= 0) {
            rig.upgrade->silent_after = SimUpgrade::kAfterBlock;
            rig.upgrade->silent_block = silent_block;
        }
    }
    TAVRO& window = rig.bench.build();
    QVERIFY(rig.connect_window());
    rig.answerer.confirm = false;
    QSignalSpy opens(&window, &TAVRO::si_dev_opens);
    SignalRecorder closed(window.worker, &WriteWorker::si_curdev_removed);
    QElapsedTimer clock;
    clock.start();

    rig.run_from_menu(rig.write_image(SimUpgrade::test_image(kImageBytes, 2)));
    QVERIFY(!rig.timed_out);
    QVERIFY2(clock.elapsed() < 4 * kFailureResendMs + kWaitMs / 4, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(rig.answerer.messages, QStringList{message});
    QTRY_VERIFY(rig.progress_dlg.isNull());
    QTRY_COMPARE(closed.count(), 1);
    QTest::qWait(kSettleMs);

    QCOMPARE(rig.device_words(), words);
    QCOMPARE(rig.seen().installs, 0);
    const HeartbeatsAround beats = heartbeats_around_upgrade(rig.bench.device.received_payloads());
    QCOMPARE(beats.during, 0);
    QVERIFY(beats.after >= 1);
    QVERIFY(!window.upgrade_flow->progress_dialog());
    QVERIFY(!window.link_busy);
    QVERIFY(!device_connected);
    QCOMPARE(opens.count(), 0);
}

QTEST_MAIN(TestUpgradeWindow)
#include "tst_upgrade_window.moc"
