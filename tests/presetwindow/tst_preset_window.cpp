/*
 * Drives the main window's preset save, load and delete through its pickers, rename dialog,
 * message dialogs and exchange dialogs against a simulated device with a preset responder
 * installed. PresetWindow builds the bench with scaled waits; run() registers a ModalRobot handler
 * per dialog class, clicks the save or load button, then waits until no exchange dialog is left,
 * while the handlers fill an ExchangeEnd with message texts, the end label and the picker size.
 * watch_exchange polls the device log every 10 ms to run the per-exchange events: the first
 * request, closing the dialog or losing the link. The tests compare the filtered requests, the
 * messages, the title label and whether the heartbeat resumes.
 */
#include "DeletePresetDlg.h"
#include "DeviceData.h"
#include "LoadPresetDlg.h"
#include "MessageType.h"
#include "OutSettingWidget.h"
#include "PresetLoadDlg.h"
#include "PresetName.h"
#include "PresetRequests.h"
#include "PresetSaveDlg.h"
#include "ReadBackSequence.h"
#include "SavePresetDlg.h"
#include "ScaledPresetTimings.h"
#include "SimPresetResponder.h"
#include "SimReadBackCheck.h"
#include "StockDoubleSpinBox.h"
#include "WindowBench.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "../presets/ModalRobot.h"

// The device presets through the main window: its pickers, the rename
// dialog and the exchange dialogs, against the simulated device over a
// pseudo-terminal with the waits scaled.

namespace {

// Long enough for the device's answer to come first, also under the thread
// checker.
constexpr int kResendMs = 1000;
// Passed instead of kResendMs as the second argument of scaled_preset_timings in the rows that
// stall or lose the link, a quarter of the usual wait.
constexpr int kStallWatchdogMs = 250;
// Beyond six save requests, as the real waits are.
constexpr int kLongOpMs = 10000;
// Upper bound for run() to see the exchange dialogs gone and for the link to come back after it
// was lost.
constexpr int kEndWaitMs = 30000;
constexpr int kModel = 1;

// The title bankLab shows when no preset is current; title() builds the others on the same prefix.
const QString kNoPresetTitle = QStringLiteral("当前音效：自定义");
// As the Simplified Chinese catalogue gives it, with the full-width mark.
const QString kDeleteQuestion = QStringLiteral("是否确认删除？");
// The message a picker shows without a link, and the end label of an exchange dialog whose link is
// lost.
const QString kNotConnected = QStringLiteral("未连接到设备");

// Delete has no button of its own: run() opens the load picker for it and right-presses the slot.
enum Kind { Save, Load, Delete };

QByteArray hex(const char* text) { return QByteArray::fromHex(text); }
QString title(const QString& name) { return QStringLiteral("当前音效：") + name; }
// Default slot name, e.g. index 0 gives "预置1"; a save whose name equals it sends no rename
// request.
QString slot_text(int index) { return QStringLiteral("预置%1").arg(index + 1); }

// E.g. index 2 gives 42 52 followed by ten FF bytes, twelve bytes in all.
QByteArray delete_request(int index)
{
    QByteArray p = hex("42");
    p.append(static_cast<char>(0x50 + index));
    p.append(QByteArray(10, '\xFF'));
    return p;
}

// The requests of the preset exchanges and the read-back the device
// received, in order.
QList<QByteArray> preset_requests(const SimDevice& d)
{
    QList<QByteArray> out;
    for (const QByteArray& p : d.received_payloads()) {
        const uint8_t type = static_cast<uint8_t>(p[0]);
        // kSystem frames count only when the high nibble of the second byte is 5, which holds for
        // the second byte of delete_request with indexes 0 to 15; heartbeats and other traffic
        // drop out.
        if (type == MessageType::kPresetName || type == MessageType::kPreset || type == MessageType::kReadBack
            || (type == MessageType::kSystem && p.size() > 1 && (static_cast<uint8_t>(p[1]) & 0xF0) == 0x50))
            out << p;
    }
    return out;
}

// One exchange as the user starts it from a picker, and what the user or
// the link does while its dialog is up.
struct Exchange {
    Kind kind = Save;
    int index = 0;
    QString name;                     // typed into the rename dialog
    // Presses cancenBtn instead of sureBtn, and only on the delete question.
    bool cancel_question = false;
    int close_at_progress = -1;       // the user closes the dialog there
    int close_after_requests = -1;    // ... or once this many requests went out
    // Once this many requests are seen, the window gets a device-removed signal; -1, as for the
    // two close fields, turns it off.
    int lose_link_after_requests = -1;
    // Runs once, on the first poll that sees any preset request.
    std::function<void()> at_first_request;
};

struct ExchangeEnd {
    QStringList messages;             // texts of the message dialogs, in order
    QString end_label;                // the progress dialog's label at its end
    // Size of the picker when the robot first sees it, before any click.
    QSize picker_size;
    bool ended = false;               // no exchange dialog is left
};

class PresetWindow {
public:
    // Responder and timings are set before connect() or bench.build(), so the window is built with
    // them.
    explicit PresetWindow(int watchdog_ms = kResendMs) : bench(kModel)
    {
        presets = SimPresetResponder::install(bench.device);
        bench.setup.window.long_op_ms = kLongOpMs;
        bench.setup.presets = scaled_preset_timings(kResendMs, watchdog_ms);
    }

    bool connect()
    {
        if (!bench.show_and_connect())
            return false;
        // Clearing the log after connecting leaves only what the exchange sends for
        // preset_requests to compare.
        bench.device.clear_log();
        return true;
    }

    TAVRO& window() { return *bench.window; }

    // end.ended stays false if an exchange dialog is still up after kEndWaitMs.
    ExchangeEnd run(const Exchange& x)
    {
        ExchangeEnd end;
        ModalRobot robot;
        robot.on(x.kind == Save ? "PresetSaveDlg" : "PresetLoadDlg", [&](QWidget* picker) {
            end.picker_size = picker->size();
            // QPointer notices if the click destroyed the picker, so the close below is skipped
            // then.
            later(picker, [picker, x] {
                QPointer<QWidget> alive(picker);
                auto* button = picker->findChild<QPushButton*>(QStringLiteral("preBtn%1").arg(x.index + 1));
                if (x.kind == Delete)
                    QTest::mousePress(button, Qt::RightButton);
                else
                    button->click();
                // A delete leaves the picker open, and so does a refused name.
                if (alive && alive->isVisible())
                    alive->close();
            });
        });
        robot.on("PresetRenameDlg", [&](QWidget* rename) {
            later(rename, [rename, x] {
                QPointer<QWidget> alive(rename);
                rename->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(x.name);
                // If the dialog still shows after pushButton_2, as after a refused name,
                // pushButton is pressed too so the run does not wait on it.
                ModalRobot::press(rename, "pushButton_2");
                if (alive && alive->isVisible())
                    ModalRobot::press(alive, "pushButton");
            });
        });
        // Every message dialog is recorded; only the delete question with cancel_question set gets
        // cancenBtn, every other one sureBtn.
        robot.on("WarnningDlg", [&](QWidget* message) {
            const QString text = ModalRobot::text_of(message, "label_2");
            end.messages << text;
            ModalRobot::press(message, text == kDeleteQuestion && x.cancel_question ? "cancenBtn" : "sureBtn");
        });
        // One watcher serves all three exchange dialogs; what does not apply to a dialog, such as
        // progress for a load, never matches.
        auto on_exchange = [&](QWidget* dialog) { watch_exchange(dialog, x, end); };
        robot.on("SavePresetDlg", on_exchange);
        robot.on("DeletePresetDlg", on_exchange);
        robot.on("LoadPresetDlg", on_exchange);

        (x.kind == Save ? window().ui.presetSaveBtn : window().ui.presetLoadBtn)->click();
        end.ended = QTest::qWaitFor([this] { return !exchange_dialog(); }, kEndWaitMs);
        return end;
    }

    // Checks the three exchange dialog types in turn; null means none is left among the window's
    // children.
    QWidget* exchange_dialog()
    {
        if (auto* d = window().findChild<SavePresetDlg*>())
            return d;
        if (auto* d = window().findChild<DeletePresetDlg*>())
            return d;
        return window().findChild<LoadPresetDlg*>();
    }

    // A few heartbeats reach the device after the exchange.
    bool heartbeat_runs()
    {
        if (!bench.connected())
            return false;
        // Needs two new heartbeats within 5 s, counted from those already received.
        const int before = bench.device.received_of_type(MessageType::kHeartbeat).size();
        return QTest::qWaitFor(
            [&] { return bench.device.received_of_type(MessageType::kHeartbeat).size() >= before + 2; }, 5000);
    }

    bool heartbeat_silent()
    {
        // Silence counts only once the link is down and heart_timer has stopped; then no heartbeat
        // may arrive during three heartbeat periods.
        if (device_connected || !QTest::qWaitFor([this] { return !window().heart_timer->isActive(); }, 5000))
            return false;
        const int before = bench.device.received_of_type(MessageType::kHeartbeat).size();
        QTest::qWait(3 * bench.setup.window.heartbeat_ms);
        return bench.device.received_of_type(MessageType::kHeartbeat).size() == before;
    }

    // Picks the responder counter from the exchange: deletes, a save whose name differs from the
    // default (its rename step), or a plain save. The rows pass how many requests go unanswered,
    // -1 for none answered, e.g. 2 gives three identical requests. The device lock is held while
    // the options change.
    void set_unanswered(const Exchange& x, int count)
    {
        auto hold = bench.device.lock();
        if (x.kind == Delete)
            presets->unanswered_deletes = count;
        else if (x.name != slot_text(x.index))
            presets->unanswered_renames = count;
        else
            presets->unanswered_saves = count;
    }

    WindowBench bench;
    std::shared_ptr<SimPresetOptions> presets;

private:
    template <typename Fn>
    static void later(QWidget* dialog, Fn fn)
    {
        // The robot must be free to see the dialogs this one opens.
        QTimer::singleShot(0, dialog, fn);
    }

    // Only Save and Delete dialogs have si_exchange_ended; the label is read when it fires. end is
    // captured by reference, so the signal must come while run() is still waiting.
    template <typename Dialog>
    static void note_end(QWidget* dialog, ExchangeEnd& end)
    {
        if (auto* d = qobject_cast<Dialog*>(dialog)) {
            auto* label = d->template findChild<QLabel*>(QStringLiteral("label"));
            QObject::connect(d, &Dialog::si_exchange_ended, d, [&end, label](bool) { end.end_label = label->text(); });
        }
    }

    // -1 for a LoadPresetDlg, which no close_at_progress row uses.
    static int progress_of(QWidget* dialog)
    {
        if (auto* s = qobject_cast<SavePresetDlg*>(dialog))
            return s->progress_value();
        if (auto* d = qobject_cast<DeletePresetDlg*>(dialog))
            return d->progress_value();
        return -1;
    }

    void watch_exchange(QWidget* dialog, const Exchange& x, ExchangeEnd& end)
    {
        note_end<SavePresetDlg>(dialog, end);
        note_end<DeletePresetDlg>(dialog, end);
        auto* poll = new QTimer(dialog);
        // A shared flag lets the non-mutable lambda remember that at_first_request already ran.
        auto first_seen = std::make_shared<bool>(false);
        // Losing the link is checked before closing, and either one stops the poll so it acts
        // once; the timer is owned by the dialog and ends with it.
        QObject::connect(poll, &QTimer::timeout, dialog, [this, dialog, poll, x, first_seen] {
            const int sent = preset_requests(bench.device).size();
            if (sent > 0 && !*first_seen) {
                *first_seen = true;
                if (x.at_first_request)
                    x.at_first_request();
            }
            if (x.lose_link_after_requests >= 0 && sent >= x.lose_link_after_requests) {
                poll->stop();
                // Uses the pseudo-terminal's port name, as a device removal would.
                emit window().si_dev_removed(bench.pty.port_name());
            } else if ((x.close_at_progress >= 0 && progress_of(dialog) == x.close_at_progress)
                       || (x.close_after_requests >= 0 && sent >= x.close_after_requests)) {
                poll->stop();
                dialog->close();
            }
        });
        poll->start(10);
    }
};

// One entry per position code, true where the strip's menu action is enabled.
QList<bool> enabled_positions(const OutSettingWidget* strip)
{
    QList<bool> out;
    for (int code = 0; code < OutSettingWidget::kPositionCount; ++code)
        out << strip->position_action(code)->isEnabled();
    return out;
}

} // namespace

class TestPresetWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // info.txt is read and written in the working directory, so it is moved into the temporary
        // one; init() deletes the file so no test sees another's saved settings.
        QDir::setCurrent(dir_.path());
        // The first dialog painted in the process loads the fonts, which under
        // the thread checker holds the GUI thread past a re-send interval.
        TavroResources::init();
        SavePresetDlg warm_up(0, QStringLiteral("预置"), false);
        warm_up.show();
        warm_up.grab();
    }
    void init() { QFile::remove(QStringLiteral("info.txt")); }

    // Each exchange with the frames the device receives, how it ends, the
    // title after it and whether the heartbeat runs again.
    void exchanges_data()
    {
        // unanswered: requests left unanswered, -1 for none answered; progress: values the
        // responder reports, empty for its own; stall: the read-back stalls and the short watchdog
        // wait is used; the close columns use -1 for none.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("unanswered");
        QTest::addColumn<QList<int>>("progress");
        QTest::addColumn<bool>("stall");
        QTest::addColumn<bool>("other_model");
        QTest::addColumn<int>("close_at_progress");
        QTest::addColumn<int>("close_after_requests");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QList<QByteArray>>("frames");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("end_label");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("connected_after");

        // A null QString as end_label skips that check; as name for load and delete rows it is not
        // used.
        const QList<int> usual;
        const QStringList none;
        const QString kept;
        const QString room = QStringLiteral("《客厅》abc");
        const QString night = QStringLiteral("夜间");
        const QByteArray del2 = delete_request(2);
        const QByteArray del5 = delete_request(5);
        const QList<QByteArray> readback = {ReadBackSequence::kDeviceInfoRequest, ReadBackSequence::kChannelsRequest,
                                            ReadBackSequence::kMixerRequest, ReadBackSequence::kEqRequest};
        const QByteArray channels = ReadBackSequence::kChannelsRequest;
        const QStringList load_failed{QStringLiteral("加载设备参数出错")};
        const QStringList wrong_model{QStringLiteral("加载设备参数出错，型号不匹配")};

        // The name equals the default, so only the save request is sent.
        QTest::newRow("save, name kept")
            << int(Save) << 0 << slot_text(0) << 0 << usual << false << false << -1 << -1 << false
            << QList<QByteArray>{hex("5A11")} << none << kept << title(slot_text(0)) << true;
        QTest::newRow("save, new name")
            << int(Save) << 3 << room << 0 << usual << false << false << -1 << -1 << false
            << QList<QByteArray>{PresetRequests::rename(3, room), hex("5A14")} << none << kept << title(room) << true;
        // Two renames go unanswered, so the third is answered and the save follows: three rename
        // requests, then one save.
        QTest::newRow("save, name missed twice")
            << int(Save) << 1 << night << 2 << usual << false << false << -1 << -1 << false
            << QList<QByteArray>{PresetRequests::rename(1, night), PresetRequests::rename(1, night),
                                 PresetRequests::rename(1, night), hex("5A12")}
            << none << kept << title(night) << true;
        // Never answered: the save goes out six times, the dialog ends on its timeout label and no
        // preset becomes current, but the link stays up.
        QTest::newRow("save times out after six sends")
            << int(Save) << 2 << slot_text(2) << -1 << usual << false << false << -1 << -1 << false
            << QVector<QByteArray>(6, hex("5A13")).toList() << none << QStringLiteral("超时") << kNoPresetTitle
            << true;
        // The naming step is never answered; the watcher closes the dialog after three rename
        // requests, so no save is sent.
        QTest::newRow("save closed while naming")
            << int(Save) << 4 << QStringLiteral("a") << -1 << usual << false << false << -1 << 3 << false
            << QVector<QByteArray>(3, PresetRequests::rename(4, QStringLiteral("a"))).toList() << none << kept
            << kNoPresetTitle << true;
        // The responder reports 30 and 60; the dialog is closed when it reads 60, after the only
        // save request, and the title is not set.
        QTest::newRow("save closed half-way")
            << int(Save) << 5 << slot_text(5) << 0 << QList<int>{30, 60} << false << false << 60 << -1 << false
            << QList<QByteArray>{hex("5A16")} << none << kept << kNoPresetTitle << true;
        // The load request is followed by the four read-back requests.
        QTest::newRow("load")
            << int(Load) << 4 << kept << 0 << usual << false << false << -1 << -1 << false
            << QList<QByteArray>{PresetRequests::load(4)} + readback << none << kept << title(slot_text(4)) << true;
        // The read-back stalls at the channels request, which goes out four times; the load then
        // fails with a message and the link is dropped.
        QTest::newRow("load stalls")
            << int(Load) << 2 << kept << 0 << usual << true << false << -1 << -1 << false
            << QList<QByteArray>{PresetRequests::load(2), ReadBackSequence::kDeviceInfoRequest, channels, channels,
                                 channels, channels}
            << load_failed << kept << kNoPresetTitle << false;
        // The device reports another model, so the read-back stops after the device info request
        // and the link is dropped.
        QTest::newRow("load from another model")
            << int(Load) << 2 << kept << 0 << usual << false << true << -1 << -1 << false
            << QList<QByteArray>{PresetRequests::load(2), ReadBackSequence::kDeviceInfoRequest} << wrong_model
            << kept << kNoPresetTitle << false;
        QTest::newRow("delete")
            << int(Delete) << 2 << kept << 0 << usual << false << false << -1 << -1 << false
            << QList<QByteArray>{del2} << QStringList{kDeleteQuestion} << kept << kNoPresetTitle << true;
        QTest::newRow("delete missed twice")
            << int(Delete) << 5 << kept << 2 << usual << false << false << -1 << -1 << false
            << QList<QByteArray>{del5, del5, del5} << QStringList{kDeleteQuestion} << kept << kNoPresetTitle << true;
        // Closed when progress reaches 50, after the only request.
        QTest::newRow("delete closed half-way")
            << int(Delete) << 1 << kept << 0 << QList<int>{50} << false << false << 50 << -1 << false
            << QList<QByteArray>{delete_request(1)} << QStringList{kDeleteQuestion} << kept << kNoPresetTitle
            << true;
        // Cancelling the question sends nothing.
        QTest::newRow("delete cancelled")
            << int(Delete) << 0 << kept << 0 << usual << false << false << -1 << -1 << true << QList<QByteArray>{}
            << QStringList{kDeleteQuestion} << kept << kNoPresetTitle << true;
    }
    void exchanges()
    {
        QFETCH(int, kind);
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(int, unanswered);
        QFETCH(QList<int>, progress);
        QFETCH(bool, stall);
        QFETCH(bool, other_model);
        QFETCH(int, close_at_progress);
        QFETCH(int, close_after_requests);
        QFETCH(bool, cancel);
        QFETCH(QList<QByteArray>, frames);
        QFETCH(QStringList, messages);
        QFETCH(QString, end_label);
        QFETCH(QString, title);
        QFETCH(bool, connected_after);

        PresetWindow w(stall ? kStallWatchdogMs : kResendMs);
        QVERIFY(w.connect());
        Exchange x;
        x.kind = static_cast<Kind>(kind);
        x.index = index;
        x.name = name;
        x.cancel_question = cancel;
        x.close_at_progress = close_at_progress;
        x.close_after_requests = close_after_requests;
        w.set_unanswered(x, unanswered);
        {
            auto hold = w.bench.device.lock();
            // Progress values and the stall step are changed under the device lock.
            if (!progress.isEmpty())
                (x.kind == Delete ? w.presets->delete_progress : w.presets->save_progress) = progress;
            if (stall)
                w.bench.readback->stall_step = 1;
        }
        if (other_model) {
            SimFaults faults;
            faults.other_model = true;
            w.bench.device.set_faults(faults);
        }

        const ExchangeEnd end = w.run(x);
        QVERIFY(end.ended);
        QCOMPARE(preset_requests(w.bench.device), frames);
        QCOMPARE(end.messages, messages);
        if (!end_label.isNull())
            QCOMPARE(end.end_label, end_label);
        QCOMPARE(w.window().ui.bankLab->text(), title);
        // When a preset is shown, current_preset_name must be the name the title displays.
        QCOMPARE(title == kNoPresetTitle ? kNoPresetTitle : QStringLiteral("当前音效：") + w.window().current_preset_name,
                 title);
        // A surviving link must resume heartbeats and send nothing more of the exchange; otherwise
        // heartbeats must stop and the link button show its unconnected text.
        if (connected_after) {
            QVERIFY(w.heartbeat_runs());
            // Nothing more of the exchange once it has ended.
            QCOMPARE(preset_requests(w.bench.device), frames);
        } else {
            QVERIFY(w.heartbeat_silent());
            QCOMPARE(w.window().ui.devLinkBtn->text(), QStringLiteral("未连接"));
        }
    }

    // The link goes while the exchange runs: its dialog ends saying so,
    // and a link opened again later receives nothing of it.
    void lost_link_ends_the_exchange_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("end_label");
        QTest::newRow("save, naming") << int(Save) << 1 << QStringLiteral("新名") << QStringList() << kNotConnected;
        QTest::newRow("save, saving") << int(Save) << 2 << slot_text(2) << QStringList() << kNotConnected;
        QTest::newRow("delete") << int(Delete) << 3 << QString() << QStringList{kDeleteQuestion} << kNotConnected;
        // The load dialog notes no end label, so the column is a null QString, which end.end_label
        // keeps.
        QTest::newRow("load") << int(Load) << 0 << QString() << QStringList{QStringLiteral("加载设备参数出错")}
                              << QString();
    }
    void lost_link_ends_the_exchange()
    {
        QFETCH(int, kind);
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(QStringList, messages);
        QFETCH(QString, end_label);
        PresetWindow w(kStallWatchdogMs);
        QVERIFY(w.connect());
        Exchange x;
        x.kind = static_cast<Kind>(kind);
        x.index = index;
        x.name = name;
        // Every request goes unanswered and the read-back stalls, so each exchange is still
        // running when the third request is seen and the link goes.
        x.lose_link_after_requests = 3;
        w.set_unanswered(x, -1);
        {
            auto hold = w.bench.device.lock();
            w.bench.readback->stall_step = 1;
        }

        const ExchangeEnd end = w.run(x);
        QVERIFY(end.ended);
        QCOMPARE(end.messages, messages);
        QCOMPARE(end.end_label, end_label);
        QTRY_VERIFY(!device_connected);
        QCOMPARE(w.window().ui.devLinkBtn->text(), QStringLiteral("未连接"));
        QVERIFY(!w.window().ui.devLinkBtn->isChecked());

        {
            auto hold = w.bench.device.lock();
            // The stall is cleared before reconnecting so the new link's read-back can finish.
            w.bench.readback->stall_step = -1;
        }
        w.window().ui.devLinkBtn->click();
        QTRY_VERIFY_WITH_TIMEOUT(w.bench.connected(), kEndWaitMs);
        w.bench.device.clear_log();
        // Three re-send intervals: a leftover exchange would have re-sent in that time.
        QTest::qWait(3 * kResendMs);
        QCOMPARE(preset_requests(w.bench.device), QList<QByteArray>());
        QVERIFY(w.heartbeat_runs());
    }

    // A frame that arrives just after the pause stops the long-exchange
    // timer; the device then goes silent. The save's own re-sends keep the
    // link watched, so the loss ends the save.
    void device_silent_during_a_save()
    {
        PresetWindow w;
        // Set before connect() so the window is built with a long-exchange wait of three re-send
        // intervals.
        w.bench.setup.window.long_op_ms = 3 * kResendMs;
        QVERIFY(w.connect());
        Exchange x;
        x.kind = Save;
        x.index = 2;
        x.name = QStringLiteral("静音");
        w.set_unanswered(x, -1);
        x.at_first_request = [&w] {
            // The device is fed a frame to get its reply before it goes silent; that reply is then
            // handed to the host directly, so the window receives one frame just after the first
            // request and nothing more.
            const QByteArray heartbeat_reply = w.bench.device.receive(hex("AA88024002" "44"));
            SimFaults silent;
            silent.silent = true;
            w.bench.device.set_faults(silent);
            w.bench.pty.send_to_host(heartbeat_reply);
        };
        const ExchangeEnd end = w.run(x);
        QVERIFY(end.ended);
        QCOMPARE(end.end_label, kNotConnected);
        QVERIFY(!device_connected);
        // At least one re-send followed the first request.
        QVERIFY(preset_requests(w.bench.device).size() >= 2);
    }

    // A name reaches the device only when every character arrives as itself
    // and its bytes fit; the names the device reports back are decoded.
    void name_rules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("7 Han") << QStringLiteral("夜间模式客厅用") << QString();
        QTest::newRow("punctuation and Latin") << QStringLiteral("【夜】！abc") << QString();
        // Seven Han characters fit, an eighth is too long, and so are seven punctuation marks plus
        // a letter; é and an emoji get the other refusal.
        QTest::newRow("8 Han") << QStringLiteral("夜间模式客厅用车") << QStringLiteral("名称过长");
        QTest::newRow("7 punctuation and a letter") << QString(7, QChar(0x3001)) + 'a' << QStringLiteral("名称过长");
        QTest::newRow("Latin-1 letter") << QStringLiteral("Caf\u00E9") << QStringLiteral("名称含有设备无法保存的字符");
        QTest::newRow("emoji") << QStringLiteral("a\U0001F600") << QStringLiteral("名称含有设备无法保存的字符");
    }
    void name_rules()
    {
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        PresetWindow w;
        QVERIFY(w.connect());
        Exchange x;
        x.kind = Save;
        x.index = 3;
        x.name = name;
        const ExchangeEnd end = w.run(x);
        // A refused name sends nothing, leaves the title unset and keeps the link.
        if (!refusal.isNull()) {
            QCOMPARE(end.messages, QStringList{refusal});
            QCOMPARE(preset_requests(w.bench.device), QList<QByteArray>());
            QCOMPARE(w.window().ui.bankLab->text(), kNoPresetTitle);
            QVERIFY(w.heartbeat_runs());
            return;
        }
        QVERIFY(end.messages.isEmpty());
        QCOMPARE(preset_requests(w.bench.device), (QList<QByteArray>{PresetRequests::rename(3, name), hex("5A14")}));
        // The device keeps the encoded name only up to its first NUL byte, so the expected bytes
        // are cut there too.
        QByteArray stored = PresetName::encode(name);
        if (stored.contains('\0'))
            stored.truncate(stored.indexOf('\0'));
        QCOMPARE(w.bench.device.snapshot().presets[3].name, stored);
        QCOMPARE(w.window().load_picker->slot_name(3), name);
        QCOMPARE(w.window().save_picker->slot_name(3), name);
        QCOMPARE(w.window().ui.bankLab->text(), title(name));
    }

    // Deleting the preset the title shows empties the title; deleting
    // another one leaves it.
    void delete_and_the_title()
    {
        PresetWindow w;
        QVERIFY(w.connect());
        const QString room = QStringLiteral("客厅");
        Exchange save;
        save.kind = Save;
        save.index = 1;
        save.name = room;
        // Saving slot 1 under a name makes it the current preset shown in the title.
        w.run(save);
        QCOMPARE(w.window().ui.bankLab->text(), title(room));

        Exchange other;
        other.kind = Delete;
        other.index = 0;
        // Slot 0 is not the current preset, so its deletion leaves title and name alone.
        w.run(other);
        QCOMPARE(w.window().ui.bankLab->text(), title(room));
        QCOMPARE(w.window().current_preset_name, room);

        Exchange shown = other;
        shown.index = 1;
        w.run(shown);
        QCOMPARE(w.window().ui.bankLab->text(), kNoPresetTitle);
        QVERIFY(w.window().current_preset_name.isEmpty());
        // mid(2) skips the rename and save of the first run, leaving the two delete requests.
        QCOMPARE(preset_requests(w.bench.device).mid(2), (QList<QByteArray>{delete_request(0), delete_request(1)}));
    }

    // After a load every editor shows the preset, and the position menus
    // lock what strips that only ever saw the preset's positions lock.
    void load_refills_every_editor()
    {
        PresetWindow w;
        SimState preset;
        {
            auto hold = w.bench.device.lock();
            // Positions 1 upward are set on the live state before connecting, so each strip first
            // sees those.
            for (int o = 0; o < w.bench.device.state.outputs.size(); ++o)
                w.bench.device.state.outputs[o].position = static_cast<uint8_t>(o + 1);
            preset = w.bench.device.state;
            SimReadBackCheck::vary_state(preset, 11);
            // The stored preset gets varied settings and only two nonzero positions, 24 on output
            // 1 and 19 on output 5.
            for (SimOutput& o : preset.outputs)
                o.position = 0;
            preset.outputs[1].position = 24;
            preset.outputs[5].position = 19;
            w.presets->stored[4] = SimPresetResponder::settings_of(preset);
        }
        QVERIFY(w.connect());
        const QList<OutSettingWidget*> strips = w.window().strips();
        QList<QList<bool>> expected;
        // Expected menus come from fresh strips that only ever saw the preset's positions.
        for (int s = 0; s < strips.size(); ++s) {
            OutSettingWidget fresh(s);
            for (int o = 0; o < preset.outputs.size(); ++o)
                fresh.take_position(o, preset.outputs[o].position);
            expected << enabled_positions(&fresh);
        }
        // Strip 3 must differ before the load, so the later match shows the load changed it.
        QVERIFY(enabled_positions(strips[3]) != expected[3]);

        Exchange x;
        x.kind = Load;
        x.index = 4;
        QVERIFY(w.run(x).messages.isEmpty());

        const QStringList differences = SimReadBackCheck::record_differences(preset);
        // At most ten differences are printed.
        QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 10).join('\n')));
        for (int s = 0; s < strips.size(); ++s) {
            const SimOutput& o = preset.outputs[s];
            auto* gain = strips[s]->findChild<StockDoubleSpinBox*>(QStringLiteral("gainDspin"));
            // Gain is kept as whole and tenth parts offset by 60, e.g. 57 and 5 give -2.5.
            QCOMPARE(gain->value(), o.gain_int + o.gain_tenths / 10.0 - 60);
            QCOMPARE(strips[s]->current_position(), int(o.position));
            QCOMPARE(enabled_positions(strips[s]), expected[s]);
        }
    }

    // Without a link the pickers only say so: no exchange starts and the
    // heartbeat is not paused. They open at the window's scale.
    void unconnected_pickers_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("save") << int(Save);
        QTest::newRow("load") << int(Load);
        QTest::newRow("delete") << int(Delete);
    }
    void unconnected_pickers()
    {
        QFETCH(int, kind);
        PresetWindow w;
        w.bench.build();
        w.window().apply_scaled_style(1530, 913, false);
        Exchange x;
        x.kind = static_cast<Kind>(kind);
        x.index = 2;
        const ExchangeEnd end = w.run(x);
        // The ratio is 1.25, so 350 gives 437.5, shown as 437, and 200 gives 250.
        QCOMPARE(end.picker_size, QSize(437, 250));   // 350 x 200 at 1530 / 1224
        QCOMPARE(end.messages, QStringList{kNotConnected});
        QVERIFY(!w.window().long_op_timer->isActive());
        QCOMPARE(w.window().ui.bankLab->text(), kNoPresetTitle);
    }

private:
    QTemporaryDir dir_;
};

#include "QtThreadSuppressions.h"

int main(int argc, char** argv)
{
    // A full QApplication, since the tests show widgets.
    QApplication app(argc, argv);
    TestPresetWindow t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_preset_window.moc"
