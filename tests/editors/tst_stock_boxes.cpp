/*
 * Checks two behaviours of the stock editor boxes. A click into an unfocused box selects its whole
 * text. The spin box kinds report the Left and Right keys through their own signals, and the keys
 * still move the cursor. Each test row builds a Fixture for one kind, and the Fixture keeps the
 * QLineEdit that actually holds the text, so both tests read the selection and the cursor the same
 * way for every kind.
 */
#include "DelayDoubleSpinBox.h"
#include "StockDoubleSpinBox.h"
#include "StockLineEdit.h"
#include "StockSpinBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

namespace {

enum Kind { kLineEdit, kSpinBox, kDoubleSpinBox, kDelaySpinBox };

// A box of the kind holding "123", next to a plain line edit that can take
// the focus away from it.
struct Fixture {
    // The kind comes from a test row, and any value other than the first three builds a
    // DelayDoubleSpinBox. The plain edit is added to the layout first, above the box.
    explicit Fixture(int kind)
    {
        auto* layout = new QVBoxLayout(&window);
        other = new QLineEdit(&window);
        layout->addWidget(other);
        switch (kind) {
        case kLineEdit: {
            auto* edit = new StockLineEdit(&window);
            edit->setText(QStringLiteral("123"));
            box = edit;
            line = edit;
            break;
        }
        case kSpinBox: {
            auto* spin = new StockSpinBox(&window);
            spin->setRange(0, 1000);
            spin->setValue(123);
            box = spin;
            // A spin box shows its text in an inner QLineEdit, found here as its child, and the
            // tests read the selection and cursor from that child.
            line = spin->findChild<QLineEdit*>();
            break;
        }
        case kDoubleSpinBox: {
            auto* spin = new StockDoubleSpinBox(&window);
            spin->setRange(0, 1000);
            // With no decimals the text reads "123" rather than "123.00", so every kind compares
            // against the same string.
            spin->setDecimals(0);
            spin->setValue(123);
            box = spin;
            line = spin->findChild<QLineEdit*>();
            break;
        }
        default: {
            auto* spin = new DelayDoubleSpinBox(&window);
            spin->setRange(0, 1000);
            spin->setDecimals(0);
            spin->setValue(123);
            box = spin;
            line = spin->findChild<QLineEdit*>();
            break;
        }
        }
        layout->addWidget(box);
    }

    QWidget window;
    QLineEdit* other = nullptr;
    QWidget* box = nullptr;
    QLineEdit* line = nullptr;
};

} // namespace

class TestStockBoxes : public QObject {
    Q_OBJECT
private slots:
    void focus_selects_the_whole_text_data();
    void focus_selects_the_whole_text();
    void left_and_right_keys_are_reported_data();
    void left_and_right_keys_are_reported();
};

void TestStockBoxes::focus_selects_the_whole_text_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("line edit") << int(kLineEdit);
    QTest::newRow("spin box") << int(kSpinBox);
    QTest::newRow("double spin box") << int(kDoubleSpinBox);
    QTest::newRow("delay spin box") << int(kDelaySpinBox);
}

void TestStockBoxes::focus_selects_the_whole_text()
{
    QFETCH(int, kind);
    Fixture f(kind);
    f.window.show();
    QApplication::setActiveWindow(&f.window);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    // Focus moves to the other edit first, so the click below is a focus change into the box. The
    // empty selection checked next shows that any later selection comes from that click.
    f.other->setFocus();
    QTRY_VERIFY(f.other->hasFocus());
    QVERIFY(f.line->selectedText().isEmpty());

    // A click places the cursor first; the selection must win over it.
    QTest::mouseClick(f.line, Qt::LeftButton, Qt::NoModifier, QPoint(2, f.line->height() / 2));
    // QTRY_COMPARE polls, so the whole-text selection may arrive after the click's own cursor
    // placement has been handled.
    QTRY_COMPARE(f.line->selectedText(), QStringLiteral("123"));
}

void TestStockBoxes::left_and_right_keys_are_reported_data()
{
    // The plain line edit has no such signals, so only the spin box kinds are rows here.
    QTest::addColumn<int>("kind");
    QTest::newRow("spin box") << int(kSpinBox);
    QTest::newRow("double spin box") << int(kDoubleSpinBox);
    QTest::newRow("delay spin box") << int(kDelaySpinBox);
}

void TestStockBoxes::left_and_right_keys_are_reported()
{
    QFETCH(int, kind);
    Fixture f(kind);
    QSignalSpy left(f.box, SIGNAL(si_SpinBoxKeyLeft()));
    QSignalSpy right(f.box, SIGNAL(si_SpinBoxKeyRight()));
    QVERIFY(left.isValid() && right.isValid());
    // Position 3 is the end of "123", so Left can move the cursor to 2 and Right can move it back
    // to 3.
    f.line->setCursorPosition(3);

    // Keys are sent straight to the box, and the window is never shown in this test.
    QTest::keyClick(f.box, Qt::Key_Left);
    QCOMPARE(left.count(), 1);
    QCOMPARE(right.count(), 0);
    QCOMPARE(f.line->cursorPosition(), 2); // the key still reached the box

    QTest::keyClick(f.box, Qt::Key_Right);
    QCOMPARE(left.count(), 1);
    QCOMPARE(right.count(), 1);
    QCOMPARE(f.line->cursorPosition(), 3);

    // Up is neither key, so the total of both spies stays at 2.
    QTest::keyClick(f.box, Qt::Key_Up);
    QCOMPARE(left.count() + right.count(), 2);
}

QTEST_MAIN(TestStockBoxes)
#include "tst_stock_boxes.moc"
