/*
 * Qt tests of the About and statement dialogs of the TAVRO window, each built on a WindowBench
 * with a simulated device. run_about queues its checks on a zero-delay timer before triggering the
 * About action, so they run while the modal dialog is open, and then waits for the dialog to be
 * gone. With a connected device, the dialog's labels, the single device information request and
 * the timers after the dialog ends are checked for an answer, an answer from another model and an
 * early close. Without a device, the labels are empty, the size is fixed and no read-back request
 * is sent. The statement dialog opens as a parentless top-level window of fixed size.
 */
#include "AboutDlg.h"
#include "DeviceGlobals.h"
#include "MessageType.h"
#include "SignalRecorder.h"
#include "StatementDlg.h"
#include "TAVRO.h"
#include "WindowBench.h"
#include "WriteWorker.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <functional>

namespace {

constexpr int kTenOutputs = 0;
// Upper bound for the device's answer or the worker's error to arrive while the dialog is open.
constexpr int kAnswerWaitMs = 5000;
// Long enough for the worker's pause notice and the device's answer to
// have come back after the dialog ended.
constexpr int kAfterEndMs = 600;

QString text_of(QWidget* w, const char* name)
{
    // The label must exist, as the result of findChild is used without a check.
    return w->findChild<QLabel*>(QLatin1String(name))->text();
}

// Runs the About action; `inside` runs while the modal dialog is open and
// closes it.
void run_about(TAVRO& window, const std::function<void(AboutDlg*)>& inside)
{
    bool ran = false;
    // The zero-delay timer fires from the modal dialog's own event loop; ran proves, after trigger
    // returns, that the checks ran while the dialog was open.
    QTimer::singleShot(0, &window, [&] {
        AboutDlg* dialog = window.findChild<AboutDlg*>();
        QVERIFY(dialog);
        QVERIFY(dialog->isModal() && dialog->isVisible());
        ran = true;
        inside(dialog);
        dialog->close();
    });
    window.about_action->trigger();
    QVERIFY(ran);
    // The dialog is gone only some time after close, so its absence is polled.
    QTRY_VERIFY(!window.findChild<AboutDlg*>());
}

} // namespace

class TestAboutWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // Relative paths the window uses resolve inside the temporary directory.
        QDir::setCurrent(dir_.path());
    }
    void about_while_connected_data();
    void about_while_connected();
    void about_without_device();
    void statement_from_the_option_menu();

private:
    QTemporaryDir dir_;
};

// The request goes out once and the heartbeat names show at once; the model
// fills in only from a matching answer; the heartbeat runs again after the
// dialog, however it ended.
void TestAboutWindow::about_while_connected_data()
{
    QTest::addColumn<bool>("other_model");
    QTest::addColumn<bool>("wait_for_answer");
    QTest::addColumn<bool>("model_shown");
    QTest::newRow("answered") << false << true << true;
    QTest::newRow("another model answers with an error") << true << true << false;
    QTest::newRow("closed before the answer") << false << false << false;
}

void TestAboutWindow::about_while_connected()
{
    QFETCH(bool, other_model);
    QFETCH(bool, wait_for_answer);
    QFETCH(bool, model_shown);
    WindowBench bench(kTenOutputs);
    QVERIFY(bench.show_and_connect());
    TAVRO& window = *bench.window;
    QTRY_VERIFY(!window.device_name.isEmpty());
    SimFaults faults;
    faults.other_model = other_model;
    bench.device.set_faults(faults);
    // The log is cleared after connecting, so only requests sent while the About dialog is open
    // are counted below.
    bench.device.clear_log();
    SignalRecorder errors(window.worker, &WriteWorker::si_error);
    const QString model_name = QString::fromLatin1(bench.device.snapshot().identity.info_name);

    QString heartbeat_names, shown_model;
    run_about(window, [&](AboutDlg* dialog) {
        heartbeat_names = text_of(dialog, "appMsg");
        if (model_shown)
            QTRY_VERIFY_WITH_TIMEOUT(!text_of(dialog, "devMsg").isEmpty(), kAnswerWaitMs);
        else if (wait_for_answer)
            QVERIFY(errors.wait_for(1, kAnswerWaitMs));
        shown_model = text_of(dialog, "devMsg");
    });
    // The first label shows the device and MCU names joined with no separator.
    QCOMPARE(heartbeat_names, window.device_name + window.mcu_name);
    QCOMPARE(shown_model, model_shown ? model_name : QString());

    QTest::qWait(kAfterEndMs);
    QVERIFY(window.heart_timer->isActive());
    QVERIFY(!window.long_op_timer->isActive());
    QVERIFY(device_connected);
    // Exactly one read-back request is sent, and it equals the dialog's device information
    // request.
    QCOMPARE(bench.device.received_of_type(MessageType::kReadBack), QList<QByteArray>{AboutDlg::kDeviceInfoRequest});
}

void TestAboutWindow::about_without_device()
{
    WindowBench bench(kTenOutputs, false);
    // The window is built and shown but never connected, so no device answers.
    TAVRO& window = bench.build();
    window.first_show = false;
    window.show();
    QString device_version = QStringLiteral("?"), model = QStringLiteral("?");
    QSize size;
    run_about(window, [&](AboutDlg* dialog) {
        device_version = text_of(dialog, "appMsg");
        model = text_of(dialog, "devMsg");
        size = dialog->size();
        QCOMPARE(dialog->parentWidget(), &window);
        QCOMPARE(text_of(dialog, "label_5"), QStringLiteral("ZE_P_V1.67"));
    });
    QCOMPARE(device_version, QString());
    QCOMPARE(model, QString());
    // The design screen width gives the design scale.
    QCOMPARE(ui_scale.load(), 1.0);
    QCOMPARE(size, QSize(350, 200));
    QVERIFY(!window.heart_timer->isActive());
    QVERIFY(bench.device.received_of_type(MessageType::kReadBack).isEmpty());
}

void TestAboutWindow::statement_from_the_option_menu()
{
    WindowBench bench(kTenOutputs, false);
    TAVRO& window = bench.build();
    window.first_show = false;
    window.show();
    QVERIFY(window.option_menu->actions().contains(window.statement_action));
    window.statement_action->trigger();
    QPointer<StatementDlg> statement;
    // The statement dialog has no parent, so it is looked up among the top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<StatementDlg*>(w))
            statement = s;
    QVERIFY(statement);
    QVERIFY(statement->isVisible());
    QCOMPARE(statement->parentWidget(), nullptr);
    QCOMPARE(statement->size(), QSize(StatementDlg::kWidth, StatementDlg::kHeight));
    statement->close();
    // The QPointer turns null once the closed dialog is deleted, which the poll waits for.
    QTRY_VERIFY(statement.isNull());
}

QTEST_MAIN(TestAboutWindow)
#include "tst_about_window.moc"
