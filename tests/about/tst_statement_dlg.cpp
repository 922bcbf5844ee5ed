/*
 * Tests the frameless statement window, the translation catalogues shared with the about dialog,
 * and dragging. The window test checks a fixed 400 x 650 size at every UI scale, the title, the
 * wrapped policy text and the resizable scroll area. It also checks that the close button destroys
 * the window. The catalogue test loads each compiled catalogue and reads one label from each
 * dialog. The drag test sends a press, move and release at a chosen child and checks whether the
 * window moved by the drag offset.
 */
#include "AboutDlg.h"
#include "DeviceGlobals.h"
#include "StatementDlg.h"
#include "TavroResources.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTranslator>

class TestStatementDlg : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TavroResources::init(); }

    void window_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("design width") << 1.0;
        QTest::newRow("wider screen") << 1.6;
    }
    void window()
    {
        QFETCH(double, scale);
        // ui_scale is global state read by the dialog; it is set back to 1.0 at the end so the
        // following rows and tests start from the design scale.
        ui_scale = scale;
        QPointer<StatementDlg> dlg = new StatementDlg;
        dlg->show();
        // Unlike the about dialog, this size does not grow with ui_scale.
        QCOMPARE(dlg->size(), QSize(400, 650));
        QCOMPARE(dlg->minimumSize(), dlg->maximumSize());
        QVERIFY(dlg->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(dlg->findChild<QLabel*>(QStringLiteral("label_title"))->text(), QStringLiteral("声明"));
        auto* text = dlg->findChild<QLabel*>(QStringLiteral("label"));
        QVERIFY(text->wordWrap());
        QVERIFY(text->text().startsWith(QStringLiteral("Privacy Policy")));
        QVERIFY(dlg->findChild<QScrollArea*>(QStringLiteral("scrollArea"))->widgetResizable());
        auto* close = dlg->findChild<QPushButton*>(QStringLiteral("closeBtn"));
        QVERIFY(!close->icon().isNull());
        // Clicking close is expected to destroy the window, so the QPointer turns null.
        close->click();
        QTRY_VERIFY(dlg.isNull());
        ui_scale = 1.0;
    }

    // The texts of both windows are in the three catalogues.
    void catalogues_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("version");
        QTest::newRow("Simplified Chinese") << ":/TAVRO/Translation_zh_Hans.qm" << QStringLiteral("声明")
                                            << QStringLiteral("软件版本：");
        // Plain literals suffice for the English row because its strings are ASCII.
        QTest::newRow("English") << ":/TAVRO/Translation_en.qm" << "Statement" << "SoftWare version:";
        QTest::newRow("Traditional Chinese") << ":/TAVRO/Translation_zh_Hant.qm" << QStringLiteral("聲明")
                                             << QStringLiteral("軟體版本：");
    }
    void catalogues()
    {
        QFETCH(QString, resource);
        QFETCH(QString, title);
        QFETCH(QString, version);
        QTranslator translator;
        QVERIFY(translator.load(resource));
        // The translator is installed before either dialog is built, so their constructors already
        // read translated texts.
        QCoreApplication::installTranslator(&translator);
        StatementDlg statement;
        // label_4 is the caption in front of the about dialog's software version.
        AboutDlg about(nullptr, 1.0);
        QCOMPARE(statement.findChild<QLabel*>(QStringLiteral("label_title"))->text(), title);
        QCOMPARE(about.findChild<QLabel*>(QStringLiteral("label_4"))->text(), version);
        // Removed before the stack translator is destroyed, so later rows do not look up strings
        // in a dead object.
        QCoreApplication::removeTranslator(&translator);
    }

    // The window follows a drag only when the press hits its title.
    void drag_data()
    {
        QTest::addColumn<QString>("start_on");
        QTest::addColumn<bool>("moves");
        QTest::newRow("title") << QStringLiteral("label_title") << true;
        QTest::newRow("statement text") << QStringLiteral("scrollArea") << false;
        QTest::newRow("close button") << QStringLiteral("closeBtn") << false;
    }
    void drag()
    {
        QFETCH(QString, start_on);
        QFETCH(bool, moves);
        StatementDlg dlg;
        // A known start position, so the expected position after the drag is exact.
        dlg.move(100, 100);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        const QPoint before = dlg.pos();
        auto* target = dlg.findChild<QWidget*>(start_on);
        // The press lands 3 px inside the target's left edge at half its height, in window
        // coordinates.
        const QPoint press = target->mapTo(&dlg, QPoint(3, target->height() / 2));
        const QPoint offset(40, 25);
        // Presses on child widgets that ignore them reach the window, as the
        // title label does; sent to the window directly, they behave alike.
        QMouseEvent down(QEvent::MouseButtonPress, press, dlg.mapToGlobal(press), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&dlg, &down);
        QMouseEvent drag(QEvent::MouseMove, press + offset, dlg.mapToGlobal(press) + offset, Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&dlg, &drag);
        QMouseEvent up(QEvent::MouseButtonRelease, press + offset, dlg.mapToGlobal(press) + offset, Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&dlg, &up);
        // Only a press on the title moves the window, and then by exactly the mouse offset.
        QCOMPARE(dlg.pos(), moves ? before + offset : before);
        // The cursor shape is an arrow once the button is released, in every row.
        QCOMPARE(dlg.cursor().shape(), Qt::ArrowCursor);
    }
};

QTEST_MAIN(TestStatementDlg)
#include "tst_statement_dlg.moc"
