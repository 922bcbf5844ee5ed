/*
 * Tests the about dialog in two ways: its fixed-size window at several UI scales, and its device
 * query against a simulated device. The simulated device is reached over a pseudo-terminal through
 * a real write worker. The window test checks the scaled size, title, version text, picture and
 * empty message labels, and that closing destroys the dialog. The query test opens the link, then
 * sets faults on the device, then wires the dialog's request signal to the worker and the worker's
 * answer back to the dialog. It then checks the shown texts, how often the end hook runs and which
 * read-back requests reached the device.
 */
#include "AboutDlg.h"
#include "DeviceGlobals.h"
#include "LinkBench.h"
#include "MessageType.h"
#include "SignalRecorder.h"
#include "SimDevice.h"
#include "SimPty.h"
#include "SimReadBackResponder.h"
#include "TavroResources.h"
#include "TsanHandover.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

namespace {

// Upper bound for the worker to report that the serial link to the pseudo-terminal is open.
constexpr int kOpenWaitMs = 20000;
constexpr int kAnswerWaitMs = 5000;
// Pause taken after the link opens; in rows where no model must appear, it is also the time
// allowed for an answer that must not come.
constexpr int kSettleMs = 400;

// Looks the label up by object name and dereferences it unchecked, so each name used here must
// exist in the dialog's form.
QString text_of(QWidget* w, const char* name) { return w->findChild<QLabel*>(QString::fromLatin1(name))->text(); }

} // namespace

class TestAboutDlg : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TavroResources::init(); }
    void cleanup() { device_connected = false; }

    void window_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QSize>("size");
        // Size follows the 350 x 200 design size times the scale, with fractions dropped: 350 *
        // 0.77 = 269.5 gives 269 and 200 * 0.77 = 154.
        QTest::newRow("design width") << 1.0 << QSize(350, 200);
        QTest::newRow("wider screen") << 1.5 << QSize(525, 300);
        QTest::newRow("narrower screen, cut to whole pixels") << 0.77 << QSize(269, 154);
    }
    void window()
    {
        QFETCH(double, scale);
        QFETCH(QSize, size);
        // A QPointer, because closing is expected to destroy the dialog; the pointer then reads
        // null, which the end of the test waits for.
        QPointer<AboutDlg> dlg = new AboutDlg(nullptr, scale);
        dlg->show();
        QCOMPARE(dlg->size(), size);
        // Equal minimum and maximum sizes mean the user cannot resize the window.
        QCOMPARE(dlg->minimumSize(), dlg->maximumSize());
        QVERIFY(!(dlg->windowFlags() & Qt::WindowContextHelpButtonHint));
        QCOMPARE(dlg->windowTitle(), QStringLiteral("AboutDlg"));
        QCOMPARE(text_of(dlg, "label_5"), QStringLiteral("ZE_P_V1.67"));
        auto* picture = dlg->findChild<QLabel*>(QStringLiteral("label"));
        // The picture is scaled to fill its label exactly.
        QCOMPARE(picture->pixmap(Qt::ReturnByValue).size(), picture->size());
        QVERIFY(text_of(dlg, "appMsg").isEmpty());
        QVERIFY(text_of(dlg, "devMsg").isEmpty());
        dlg->close();
        QTRY_VERIFY(dlg.isNull());
    }

    // Wired to a real worker as the main window wires it: while connected
    // the dialog asks once for the device information and shows the
    // heartbeat names at once; the model fills in when the device answers
    // with the right model. The end hook (the heartbeat's resume) runs once
    // whenever the dialog asked, answered or not.
    void device_query_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("other_model");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<bool>("model_shown");
        // Columns are connected, other_model, silent, model_shown: only a connected device of the
        // right model that answers leads to a shown model.
        QTest::newRow("answered") << true << false << false << true;
        QTest::newRow("another model answers") << true << true << false << false;
        QTest::newRow("closed before any answer") << true << false << true << false;
        QTest::newRow("not connected") << false << false << false << false;
    }
    void device_query()
    {
        QFETCH(bool, connected);
        QFETCH(bool, other_model);
        QFETCH(bool, silent);
        QFETCH(bool, model_shown);
        SimDevice device(model_index);
        SimReadBackResponder::install(device);
        SimPty pty(device);
        LinkBench bench(kLinkSerial, {pty.port_name()});
        // The recorder exists before the open request is posted, so the open result cannot be
        // missed.
        SignalRecorder opened(bench.worker(), &WriteWorker::si_open_res);
        bench.post("sl_dev_linked");
        QVERIFY(opened.wait_for(1, kOpenWaitMs));
        QTest::qWait(kSettleMs);
        SimFaults faults;
        faults.other_model = other_model;
        faults.silent = silent;
        // Faults are set after the link is open, so they apply to the dialog's query and not to
        // opening the link.
        device.set_faults(faults);
        // Clearing the log makes the request count at the end cover only what the dialog sent.
        device.clear_log();
        device_connected = connected;
        // The expected device text is the model name the simulated device itself reports.
        const QString model_name = QString::fromLatin1(device.snapshot().identity.info_name);

        QPointer<AboutDlg> dlg = new AboutDlg(nullptr, 1.0);
        QObject::connect(dlg, &AboutDlg::si_get_devmsg, bench.worker(), &WriteWorker::sl_request_data);
        QObject::connect(bench.worker(), &WriteWorker::si_dev_msg, dlg, &AboutDlg::sl_set_devmsg);
        // The worker thread reads these connections when it runs the request.
        hand_over_connections_of(dlg);
        // The hook captures this local by reference, so the dialog must be gone before the test
        // returns, which the wait after close ensures.
        int ends = 0;
        dlg->set_end_hook([&ends] { ++ends; });
        SignalRecorder errors(bench.worker(), &WriteWorker::si_error);
        // The two parts are joined as given, so " MCU-3" with its leading blank yields "DSP-10
        // MCU-3".
        const bool asked = dlg->query_device(QStringLiteral("DSP-10"), QStringLiteral(" MCU-3"));
        QCOMPARE(asked, connected);
        QCOMPARE(text_of(dlg, "appMsg"), connected ? QStringLiteral("DSP-10 MCU-3") : QString());
        dlg->show();
        // Each row waits on what it can observe: the model text, the worker's error, or a plain
        // pause when nothing should happen.
        if (model_shown)
            QTRY_VERIFY_WITH_TIMEOUT(!text_of(dlg, "devMsg").isEmpty(), kAnswerWaitMs);
        else if (other_model)
            QVERIFY(errors.wait_for(1, kAnswerWaitMs));
        else
            QTest::qWait(kSettleMs);
        QCOMPARE(text_of(dlg, "devMsg"), model_shown ? model_name : QString());
        // The end hook must not run while the dialog is still open, whatever the device did.
        QCOMPARE(ends, 0);
        dlg->close();

        QTRY_VERIFY(dlg.isNull());
        // Closing runs the hook exactly once, and only if a request was sent.
        QCOMPARE(ends, connected ? 1 : 0);
        const QList<QByteArray> requests = device.received_of_type(MessageType::kReadBack);
        // A connected dialog sends exactly one read-back request, byte for byte the dialog's
        // device-info request.
        QCOMPARE(requests, connected ? QList<QByteArray>{AboutDlg::kDeviceInfoRequest} : QList<QByteArray>{});
        // The wrong model makes the worker emit si_error with 2 as its first argument; value()
        // yields an empty variant, read as 0, if no error came.
        if (other_model)
            QCOMPARE(errors.calls().value(0).value(0).toInt(), 2);
    }
};

QTEST_MAIN(TestAboutDlg)
#include "tst_about_dlg.moc"
