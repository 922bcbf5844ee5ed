/*
 * Drives WarnningDlg, a modal dialog with confirm, cancel and clear buttons found by their object
 * names. It checks the dialog's default texts, three presets built by make_dialog, and which
 * signal each button emits. It also checks Return and Enter handling, the fixed size scaled by the
 * global ui_scale, and word wrap of long text. Each dialog is held through a QPointer, and
 * QTRY_VERIFY waits for that pointer to become null, which proves the dialog deleted itself on
 * close. Tests that call exec() queue their click or key with a zero-delay timer, so it runs
 * inside the modal event loop.
 */
#include "DeviceGlobals.h"
#include "TavroResources.h"
#include "WarnningDlg.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// Passed through the test data as an int; any value other than kNotice and kQuestion selects the
// reset preset.
enum Setup { kNotice, kQuestion, kResetQuestion };

// Spies on the three signals from construction, so a signal emitted while the dialog closes is
// still counted.
struct Spies {
    explicit Spies(WarnningDlg* dialog)
        : sure(dialog, &WarnningDlg::si_sure), cancel(dialog, &WarnningDlg::si_cancel),
          clear(dialog, &WarnningDlg::si_clear)
    {
    }
    // Encodes the signal counts as letters in a fixed order: one si_sure gives "s", one si_cancel
    // gives "c", and no signal at all gives "".
    QString fired() const
    {
        QString which;
        which += QString(sure.count(), QLatin1Char('s'));
        which += QString(cancel.count(), QLatin1Char('c'));
        which += QString(clear.count(), QLatin1Char('x'));
        return which;
    }
    QSignalSpy sure;
    QSignalSpy cancel;
    QSignalSpy clear;
};

WarnningDlg* make_dialog(int setup)
{
    // Created without a parent; the dialog is destroyed only by its own delete-on-close.
    auto* dialog = new WarnningDlg(nullptr);
    dialog->set_icon(QPixmap(QStringLiteral(":/TAVRO/resource/png/warnning.png")));
    switch (setup) {
    case kNotice:
        dialog->set_text(QStringLiteral("设备连接失败"));
        // The notice preset shows the confirm button alone.
        dialog->set_cancel_visible(false);
        break;
    case kQuestion:
        dialog->set_text(QStringLiteral("是否恢复出厂设置"));
        dialog->set_cancel_text(QStringLiteral("否"));
        dialog->set_sure_text(QStringLiteral("是"));
        break;
    default:
        dialog->setup_reset_question();
        break;
    }
    return dialog;
}

QPushButton* button(WarnningDlg* dialog, const char* name)
{
    // Returns null when no child button has that name; "cancenBtn" and "clearbtn" must be spelled
    // as they are in the dialog.
    return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
}

} // namespace

class TestWarnningDlg : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void fresh_dialog_shows_two_buttons();
    void each_button_emits_its_signal_and_closes_data();
    void each_button_emits_its_signal_and_closes();
    void reset_question_sets_its_texts();
    void enter_presses_a_harmless_button_data();
    void enter_presses_a_harmless_button();
    void fixed_size_follows_ui_scale_data();
    void fixed_size_follows_ui_scale();
    void long_text_wraps();
};

void TestWarnningDlg::initTestCase()
{
    TavroResources::init();
}

void TestWarnningDlg::fresh_dialog_shows_two_buttons()
{
    QPointer<WarnningDlg> dialog = new WarnningDlg(nullptr);
    dialog->show();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("警告"));
    // "label_2" holds the message and "label" the icon, which has no pixmap until set_icon is
    // called.
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("label_2"))->text(), QStringLiteral("Text"));
    QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("label"))->pixmap(Qt::ReturnByValue).isNull());
    // The clear button is hidden until the reset preset shows it.
    QVERIFY(!button(dialog, "clearbtn")->isVisible());
    QCOMPARE(button(dialog, "cancenBtn")->text(), QStringLiteral("取消"));
    QCOMPARE(button(dialog, "sureBtn")->text(), QStringLiteral("确认"));
    QVERIFY(button(dialog, "cancenBtn")->isVisible());
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(!(dialog->windowFlags() & Qt::WindowContextHelpButtonHint));
    dialog->close();
    QTRY_VERIFY(dialog.isNull());
}

void TestWarnningDlg::each_button_emits_its_signal_and_closes_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<QByteArray>("pressed"); // empty: the title-bar close
    QTest::addColumn<QString>("fired");      // s sure, c cancel, x clear

    QTest::newRow("notice confirm") << int(kNotice) << QByteArray("sureBtn") << "s";
    QTest::newRow("notice closed") << int(kNotice) << QByteArray() << "";
    QTest::newRow("question yes") << int(kQuestion) << QByteArray("sureBtn") << "s";
    QTest::newRow("question no") << int(kQuestion) << QByteArray("cancenBtn") << "c";
    QTest::newRow("reset clear") << int(kResetQuestion) << QByteArray("clearbtn") << "x";
    QTest::newRow("reset default") << int(kResetQuestion) << QByteArray("cancenBtn") << "c";
    // In the reset preset the confirm button reads "取消" yet still emits si_sure.
    QTest::newRow("reset cancel") << int(kResetQuestion) << QByteArray("sureBtn") << "s";
    QTest::newRow("reset closed") << int(kResetQuestion) << QByteArray() << "";
}

void TestWarnningDlg::each_button_emits_its_signal_and_closes()
{
    QFETCH(int, setup);
    QFETCH(QByteArray, pressed);
    QFETCH(QString, fired);

    QPointer<WarnningDlg> dialog = make_dialog(setup);
    Spies spies(dialog);
    bool open_when_fired = false;
    // Each lambda records whether the dialog was still visible when the signal came; it tests the
    // QPointer first in case the dialog is already gone.
    connect(dialog, &WarnningDlg::si_sure, [&] { open_when_fired = dialog && dialog->isVisible(); });
    connect(dialog, &WarnningDlg::si_cancel, [&] { open_when_fired = dialog && dialog->isVisible(); });
    connect(dialog, &WarnningDlg::si_clear, [&] { open_when_fired = dialog && dialog->isVisible(); });
    if (pressed.isEmpty()) {
        // Closing through QWidget::close stands in for the title-bar button and must emit none of
        // the three signals.
        QTimer::singleShot(0, dialog, &QWidget::close);
    } else {
        QPushButton* target = button(dialog, pressed.constData());
        QVERIFY(target);
        // The button is the timer's context, so the click is dropped if the button is destroyed
        // first; visibility is checked because a hidden button still accepts click().
        QTimer::singleShot(0, target, [target] {
            QVERIFY(target->isVisible());
            target->click();
        });
    }
    // Blocks in the dialog's own event loop until it closes; the queued timer fires inside that
    // loop.
    dialog->exec();

    QCOMPARE(spies.fired(), fired);
    // A signal was seen while the dialog was still visible exactly when one was expected.
    QCOMPARE(open_when_fired, !fired.isEmpty()); // the caller's slot runs before the close
    QTRY_VERIFY(dialog.isNull());
}

void TestWarnningDlg::reset_question_sets_its_texts()
{
    QPointer<WarnningDlg> dialog = make_dialog(kResetQuestion);
    dialog->show();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("重置输出"));
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("label_2"))->text(), QStringLiteral("输出配置清空或恢复默认"));
    QVERIFY(!dialog->findChild<QLabel*>(QStringLiteral("label"))->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(button(dialog, "clearbtn")->isVisible());
    QCOMPARE(button(dialog, "clearbtn")->text(), QStringLiteral("清空"));
    QCOMPARE(button(dialog, "cancenBtn")->text(), QStringLiteral("默认"));
    // In this preset the cancel button reads "默认" and the confirm button reads "取消".
    QCOMPARE(button(dialog, "sureBtn")->text(), QStringLiteral("取消"));
    dialog->close();
    QTRY_VERIFY(dialog.isNull());
}

void TestWarnningDlg::enter_presses_a_harmless_button_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

void TestWarnningDlg::enter_presses_a_harmless_button()
{
    QFETCH(int, key);
    QPointer<WarnningDlg> dialog = make_dialog(kResetQuestion);
    Spies spies(dialog);
    // The timer has no context object and runs inside exec(). The key goes to the focused widget,
    // or to the dialog itself when nothing has focus.
    QTimer::singleShot(0, [&] {
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : dialog.data(), Qt::Key(key));
    });
    dialog->exec();
    // "取消" (the confirm button in this preset) only closes.
    QCOMPARE(spies.fired(), QStringLiteral("s"));
    QTRY_VERIFY(dialog.isNull());
}

void TestWarnningDlg::fixed_size_follows_ui_scale_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("size");
    // The base size is 400 by 200 scaled by ui_scale and truncated. For 1632/1224 ≈ 1.3333 that
    // gives 533.3 → 533 and 266.7 → 266.
    QTest::newRow("1.0") << 1.0 << QSize(400, 200);
    QTest::newRow("1.5") << 1.5 << QSize(600, 300);
    QTest::newRow("1.333") << 1632 / 1224.0 << QSize(533, 266);
}

void TestWarnningDlg::fixed_size_follows_ui_scale()
{
    QFETCH(double, scale);
    QFETCH(QSize, size);
    // ui_scale is a global read when the dialog is built, so it must be set before make_dialog.
    ui_scale = scale;
    QPointer<WarnningDlg> dialog = make_dialog(kNotice);
    dialog->show();
    QCOMPARE(dialog->size(), size);
    // Equal minimum and maximum sizes show the size is fixed, not just the initial one.
    QCOMPARE(dialog->minimumSize(), size);
    QCOMPARE(dialog->maximumSize(), size);
    dialog->close();
    QTRY_VERIFY(dialog.isNull());
    // Put back to 1.0 so dialogs built later in the run use the unscaled size.
    ui_scale = 1.0;
}

void TestWarnningDlg::long_text_wraps()
{
    QPointer<WarnningDlg> dialog = make_dialog(kNotice);
    const QString text = QStringLiteral(
        "Please do not bridge the connection machine in stereo mode, otherwise the machine may not work properly!");
    dialog->set_text(text);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    auto* label = dialog->findChild<QLabel*>(QStringLiteral("label_2"));
    const QFontMetrics metrics(label->font());
    // Proves that the text could not fit on a single line of the dialog's width.
    QVERIFY(metrics.horizontalAdvance(text) > dialog->width()); // one line would be cut
    // The label must not force the dialog wider than it is.
    QVERIFY(label->minimumSizeHint().width() <= dialog->width());
    // At its actual width the label needs at least two lines of height, which shows the text
    // wraps.
    QVERIFY(label->heightForWidth(label->width()) >= 2 * metrics.height());
    dialog->close();
    QTRY_VERIFY(dialog.isNull());
}

QTEST_MAIN(TestWarnningDlg)
#include "tst_warnning_dlg.moc"
