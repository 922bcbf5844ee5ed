// The output strips, the curve rows and the window's menu buttons hold
// their texts and keep their shape at the screen sizes users have, in the
// source language and in English (the longest texts).
#include "AppFont.h"
#include "DeviceData.h"
#include "DeviceGlobals.h"
#include "OutSettingWidget.h"
#include "ScreenMetrics.h"
#include "TAVRO.h"
#include "TavroResources.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

constexpr int kSixteenOutputs = 2;
constexpr int kPositionCodes = 27;
constexpr int kEnglishAction = 2;   // 简体中文, 繁体中文, English
constexpr int kFontDesignSize = 13;
constexpr int kFontDesignWidth = 1920;

// Both names label a fault; the widget must have a parent, as parentWidget() is dereferenced.
QString name_of(const QWidget* w)
{
    return w->objectName() + QLatin1Char('/') + w->parentWidget()->objectName();
}

QRect push_contents(const QPushButton* button)
{
    // The option carries the button's text so the style returns the rect it would lay out that
    // text in.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
}

// Empty when the text (or, without text, the icon) fits the contents rect
// the style gives the button.
QString push_fault(const QPushButton* button)
{
    const QRect room = push_contents(button);
    // A button without text is judged by its icon, in both width and height.
    if (button->text().isEmpty()) {
        const QSize icon = button->iconSize();
        if (icon.width() > room.width() || icon.height() > room.height())
            return QStringLiteral("%1: icon %2x%3 in %4x%5").arg(name_of(button)).arg(icon.width()).arg(icon.height())
                .arg(room.width()).arg(room.height());
        return {};
    }
    const QFontMetrics metrics(button->font());
    const int advance = metrics.horizontalAdvance(button->text());
    if (advance > room.width() || metrics.height() > room.height())
        return QStringLiteral("%1 \"%2\": %3x%4 in %5x%6").arg(name_of(button), button->text()).arg(advance)
            .arg(metrics.height()).arg(room.width()).arg(room.height());
    return {};
}

// The style sheet style centres a menu button's name across the whole
// button and paints the arrow part over its right end.
QString menu_button_fault(const QToolButton* button, const QString& text)
{
    QStyleOptionToolButton option;
    option.initFrom(button);
    option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
    // With the popup and menu features set, the style reports the width of the arrow part as for a
    // menu button.
    option.features = QStyleOptionToolButton::MenuButtonPopup | QStyleOptionToolButton::HasMenu;
    const int arrow =
        button->style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, button).width();
    const QFontMetrics metrics(button->font());
    const int advance = metrics.horizontalAdvance(text);
    // The text is centred across the whole button, so it clears the arrow only with an arrow's
    // width spare on each side: at 120 wide and a 16 arrow, up to 88 pixels of text passes.
    if (advance + 2 * arrow > button->width() || metrics.height() > button->height())
        return QStringLiteral("%1 \"%2\": %3 + 2 x %4 arrow, %5 high, in %6x%7").arg(name_of(button), text).arg(advance)
            .arg(arrow).arg(metrics.height()).arg(button->width()).arg(button->height());
    return {};
}

QString label_fault(const QLabel* label)
{
    const QFontMetrics metrics(label->font());
    // contentsRect leaves out the frame and margins, so the text must fit the room inside them.
    const QRect room = label->contentsRect();
    const int advance = metrics.horizontalAdvance(label->text());
    if (advance > room.width() || metrics.height() > room.height())
        return QStringLiteral("%1 \"%2\": %3x%4 in %5x%6").arg(name_of(label), label->text()).arg(advance)
            .arg(metrics.height()).arg(room.width()).arg(room.height());
    return {};
}

// Empty when w lies wholly inside its parent.
QString outside_fault(const QWidget* w)
{
    // geometry is in parent coordinates, as the parent's rect is, so the two compare directly.
    if (w->parentWidget()->rect().contains(w->geometry()))
        return {};
    const QRect g = w->geometry();
    return QStringLiteral("%1 at %2,%3 %4x%5 leaves its %6x%7 parent").arg(name_of(w)).arg(g.x()).arg(g.y())
        .arg(g.width()).arg(g.height()).arg(w->parentWidget()->width()).arg(w->parentWidget()->height());
}

QStringList menu_texts(const QToolButton* button)
{
    QStringList texts;
    // A button without a menu gives no texts and so adds no checks.
    if (const QMenu* menu = button->menu())
        for (const QAction* action : menu->actions())
            texts << action->text();
    return texts;
}

void settle(QWidget& window)
{
    // Pending events go first, then the layout is forced, then the events it posts, so sizes are
    // final before anything is measured.
    QApplication::processEvents();
    window.layout()->activate();
    QApplication::processEvents();
}

} // namespace

class TestWindowTextFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void controls_hold_their_texts_data();
    void controls_hold_their_texts();

private:
    QTemporaryDir dir_;
};

void TestWindowTextFit::initTestCase()
{
    TavroResources::init();
    QVERIFY(dir_.isValid());
    // Relative paths resolve inside the temporary directory, which goes with the test object.
    QDir::setCurrent(dir_.path());
}

void TestWindowTextFit::cleanup()
{
    // Each row sets its own screen size, so the override is dropped before the next row.
    ScreenMetrics::clear_override();
}

void TestWindowTextFit::controls_hold_their_texts_data()
{
    QTest::addColumn<int>("screen_width");
    QTest::addColumn<bool>("english");
    // Eight widths in each language, 16 rows named as "1366 zh" or "1366 en".
    for (int width : {1280, 1366, 1440, 1536, 1600, 1920, 2560, 3840})
        for (bool english : {false, true})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(width).arg(english ? "en" : "zh"))) << width << english;
}

void TestWindowTextFit::controls_hold_their_texts()
{
    QFETCH(int, screen_width);
    QFETCH(bool, english);
    // A 16:9 screen: 1366 gives 12294 / 16 = 768.
    ScreenMetrics::set_override(QSize(screen_width, screen_width * 9 / 16));
    AppFont::apply(screen_width * kFontDesignSize / kFontDesignWidth);   // as the program starts
    // The window is then built over fresh records of the sixteen-output model.
    release_device_records();
    model_index = kSixteenOutputs;
    TAVRO window;
    window.first_show = false;   // no link wanted here
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (english)
        window.language_actions.at(kEnglishAction)->trigger();
    settle(window);

    QStringList faults;
    // Faults are collected, not failed at once, so one run reports every control that does not
    // fit.
    auto note = [&faults](const QString& fault) {
        if (!fault.isEmpty())
            faults << fault;
    };
    for (int output = 0; output < output_count(); ++output) {
        OutSettingWidget* strip = window.find_strip(output);
        for (const char* name : {"selectBtn", "muteBtn", "phaseBtn"}) {
            auto* button = strip->findChild<QPushButton*>(QLatin1String(name));
            note(push_fault(button));
            note(outside_fault(button));
        }
        for (const char* name : {"gainDspin", "delayDspin", "menuBtn"}) {
            auto* control = strip->findChild<QWidget*>(QLatin1String(name));
            note(outside_fault(control));
            // For the spin boxes and the menu button only the height of one text line is checked
            // here.
            if (control->height() < QFontMetrics(control->font()).height())
                note(QStringLiteral("%1: %2 high for a %3 line").arg(name_of(control)).arg(control->height())
                         .arg(QFontMetrics(control->font()).height()));
        }
    }
    // Every position name on the first strip, as its own output takes it.
    OutSettingWidget* first = window.find_strip(0);
    auto* position_button = first->findChild<QToolButton*>(QStringLiteral("menuBtn"));
    for (int code = 0; code < kPositionCodes; ++code) {
        first->take_position(0, code);
        // Settled after each code so the button shows the new name in its final layout before it
        // is measured.
        settle(window);
        note(menu_button_fault(position_button, position_button->text()));
        note(outside_fault(position_button));
    }
    // Each button is judged against every text of its menu, not only the one it shows.
    for (QToolButton* button : {window.ui.volTypeBtn, window.ui.hpass_funcBtn, window.ui.lpass_funcBtn})
        for (const QString& text : menu_texts(button))
            note(menu_button_fault(button, text));
    // The check rows are numbered from 1 in their object names, check1 up to the output count.
    for (int row = 1; row <= output_count(); ++row) {
        note(push_fault(window.findChild<QPushButton*>(QStringLiteral("check%1").arg(row))));
        note(label_fault(window.findChild<QLabel*>(QStringLiteral("check%1Lab").arg(row))));
    }
    // Shut down before the verdict, since a failing QVERIFY2 returns from the test at once.
    window.shutdown();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestWindowTextFit)
#include "tst_window_text_fit.moc"
