/*
 * Tests the firmware file dialog `UpgradeDlg`, and the part of `UpgradeFlow` that opens it. The
 * checks cover the window's fixed properties, the browse button's hover icon, the file chooser
 * hook, the translation catalogues, and the update button, which depends on `device_connected`.
 * Modal runs are driven by `ModalAnswerer`: it polls for the active modal widget, runs the handler
 * registered for that class, and records and answers message dialogs. Signals are checked
 * afterwards with `QSignalSpy`.
 */
#include "DeviceGlobals.h"
#include "ModalAnswerer.h"
#include "TavroResources.h"
#include "UpgradeDlg.h"
#include "UpgradeFlow.h"
#include "WriteWorker.h"

#include <QIcon>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

namespace {

QPushButton* button(QWidget* w, const char* name) { return w->findChild<QPushButton*>(QString::fromLatin1(name)); }
QLineEdit* path_field(QWidget* w) { return w->findChild<QLineEdit*>(QStringLiteral("lineEdit")); }

// Icons are compared as rendered 24×24 images, because two `QIcon` objects built from the same
// file do not compare equal.
QImage icon_image(const QIcon& icon) { return icon.pixmap(QSize(24, 24)).toImage(); }

struct ChooserCall {
    QString caption;
    QString start;
};

} // namespace

class TestUpgradeDlg : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TavroResources::init(); }
    // `update` sets `device_connected` per row, so it is reset after each test.
    void cleanup() { device_connected = false; }

    void window()
    {
        // The dialog is heap-allocated because cancelling deletes it. The final `QTRY_VERIFY`
        // waits for the `QPointer` to turn null.
        QPointer<UpgradeDlg> dlg = new UpgradeDlg;
        QCOMPARE(dlg->windowTitle(), QStringLiteral("固件升级"));
        QCOMPARE(dlg->size(), QSize(350, 237));
        QCOMPARE(dlg->minimumSize(), dlg->maximumSize());
        QVERIFY(!(dlg->windowFlags() & Qt::WindowContextHelpButtonHint));
        QCOMPARE(button(dlg, "cancelBtn")->text(), QStringLiteral("取消"));
        QCOMPARE(button(dlg, "updateBtn")->text(), QStringLiteral("更新"));
        dlg->show();
        button(dlg, "cancelBtn")->click();
        QTRY_VERIFY(dlg.isNull());
    }

    void hover_changes_the_icon()
    {
        UpgradeDlg dlg;
        QPushButton* browse = button(&dlg, "pushButton");
        // Hover events are sent straight to the button. It should show `kHoverIcon` on enter and
        // go back to `kIcon` on leave.
        QEvent enter(QEvent::HoverEnter);
        QApplication::sendEvent(browse, &enter);
        QCOMPARE(icon_image(browse->icon()), icon_image(QIcon(QString::fromLatin1(UpgradeDlg::kHoverIcon))));
        QEvent leave(QEvent::HoverLeave);
        QApplication::sendEvent(browse, &leave);
        QCOMPARE(icon_image(browse->icon()), icon_image(QIcon(QString::fromLatin1(UpgradeDlg::kIcon))));
    }

    // Browsing starts from the path in the field and stores the answer, an
    // empty one too; the flow keeps it in last_ota_path.
    void browse_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("a file chosen") << QStringLiteral("/images/fw 2.bin");
        // An empty answer stands for a cancelled chooser. It is still shown, emitted and stored.
        QTest::newRow("cancelled") << QString();
    }
    void browse()
    {
        QFETCH(QString, answer);
        last_ota_path = QStringLiteral("/images/fw 1.bin");
        WriteWorker worker;
        UpgradeFlow flow(&worker);
        QList<ChooserCall> calls;
        // The hook replaces the platform file dialog, so no native modal opens. It records the
        // caption and start path and returns the row's answer.
        flow.set_file_chooser([&](QWidget*, const QString& caption, const QString& start) {
            calls.append({caption, start});
            return answer;
        });
        QSignalSpy saved(&flow, &UpgradeFlow::si_save_filename);
        // `si_heart_pause` starts every upgrade, so a count of zero proves browsing began none.
        QSignalSpy upgrades(&flow, &UpgradeFlow::si_heart_pause);
        ModalAnswerer answerer;
        QString shown;
        answerer.on("UpgradeDlg", [&](QWidget* dlg) {
            button(dlg, "pushButton")->click();
            shown = path_field(dlg)->text();
            dlg->close();
        });
        flow.open_upgrade_dialog();

        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first().caption, QStringLiteral("选择固件文件"));
        QCOMPARE(calls.first().start, QStringLiteral("/images/fw 1.bin"));
        QCOMPARE(shown, answer);
        // Exactly one save is emitted, and it carries the answer even when empty.
        QCOMPARE(saved.count(), 1);
        QCOMPARE(saved.first().first().toString(), answer);
        QCOMPARE(last_ota_path.get(), answer);
        QCOMPARE(upgrades.count(), 0);
    }

    // The upgrade texts are in the three catalogues, in their contexts.
    void catalogues_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("install");
        QTest::addColumn<QString>("failed");
        QTest::newRow("Simplified Chinese") << ":/TAVRO/Translation_zh_Hans.qm" << QStringLiteral("固件升级")
            << QStringLiteral("文件已写入请等待升级完成......") << QStringLiteral("固件升级失败,设备回复的包序号错误");
        QTest::newRow("English") << ":/TAVRO/Translation_en.qm" << "Firmware update"
            << "The file has been written, please wait for the upgrade to finish......"
            << "Firmware upgrade failed, the device answered with a wrong block number";
        QTest::newRow("Traditional Chinese") << ":/TAVRO/Translation_zh_Hant.qm" << QStringLiteral("韌體升級")
            << QStringLiteral("檔案已寫入請等待升級完成......") << QStringLiteral("韌體升級失敗,設備回覆的包序號錯誤");
    }
    void catalogues()
    {
        QFETCH(QString, resource);
        QFETCH(QString, title);
        QFETCH(QString, install);
        QFETCH(QString, failed);
        QTranslator translator;
        QVERIFY(translator.load(resource));
        QCoreApplication::installTranslator(&translator);
        UpgradeDlg dlg;
        QCOMPARE(dlg.windowTitle(), title);
        // The install text is looked up in the `UpgradeProgressDlg` context straight from the
        // translator, so that dialog need not be built.
        QCOMPARE(translator.translate("UpgradeProgressDlg", "文件已写入请等待升级完成......"), install);
        // `result_text(false, 1)` gives the wrong-block failure text that each row expects.
        QCOMPARE(UpgradeFlow::result_text(false, 1), failed);
        // The translator is removed before it goes out of scope at the end of the row.
        QCoreApplication::removeTranslator(&translator);
    }

    void update_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::newRow("not connected") << false;
        QTest::newRow("connected") << true;
    }
    void update()
    {
        QFETCH(bool, connected);
        device_connected = connected;
        QPointer<UpgradeDlg> dlg = new UpgradeDlg;
        QSignalSpy upgrades(dlg.data(), &UpgradeDlg::si_device_upgrade);
        QSignalSpy saved(dlg.data(), &UpgradeDlg::si_save_filename);
        ModalAnswerer answerer;
        bool open_after_click = false;
        answerer.on("UpgradeDlg", [&](QWidget* w) {
            path_field(w)->setText(QStringLiteral("typed.bin"));
            button(w, "updateBtn")->click();
            // Recorded right after the click, while the dialog is still open. Both rows expect
            // true, so update never closes the dialog itself. When not connected, the click's
            // warning is answered by the `answerer` during this call.
            open_after_click = w->isVisible();
            w->close();
        });
        dlg->exec();

        QCOMPARE(answerer.messages, connected ? QStringList() : QStringList{"设备未连接"});
        // Only a connected click emits `si_device_upgrade`, carrying the typed path. Update never
        // emits `si_save_filename`.
        QCOMPARE(upgrades.count(), connected ? 1 : 0);
        if (connected)
            QCOMPARE(upgrades.first().first().toString(), QStringLiteral("typed.bin"));
        QCOMPARE(saved.count(), 0);
        QVERIFY(open_after_click);
        // `w->close()` ended `exec()`, and the dialog deletes itself afterwards.
        QTRY_VERIFY(dlg.isNull());
    }
};

QTEST_MAIN(TestUpgradeDlg)
#include "tst_upgrade_dlg.moc"
