// A band column's value fields (Q, gain, frequency) draw in the typeface
// the form gives their boxes, at the style sheet's scaled pixel size: from
// their first paint on, after values are loaded, and after the window's
// scale changes (maximised and restored), where a restored column draws
// its values exactly as before.
#include "AppFont.h"
#include "DeviceData.h"
#include "EqSettingWidget.h"
#include "StyleSheetScaler.h"
#include "TavroResources.h"

#include <QApplication>
#include <QFontInfo>
#include <QLineEdit>
#include <QtTest>

namespace {

constexpr double kDesignWindowWidth = 1224.0;
constexpr int kDesignFontSize = 13;
constexpr int kDesignScreenWidth = 1920;
constexpr int kBoxFontSize = 9;   // the style sheet's size of the band boxes

QLineEdit* field_of(QAbstractSpinBox* box)
{
    return box->findChild<QLineEdit*>();
}

QList<QAbstractSpinBox*> value_boxes(const EqSettingWidget& editor)
{
    return {editor.q_box(), editor.gain_box(), editor.freq_box()};
}

struct Drawn {
    QString family;
    int pixel_size = 0;
};

Drawn drawn_in(const QFont& font)
{
    const QFontInfo info(font);
    return {info.family(), info.pixelSize()};
}

// The font a field had when it was painted for the first time. A child of
// the field, gone with it.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* field) : QObject(field) { field->installEventFilter(this); }
    bool seen() const { return seen_; }
    QFont font() const { return font_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_ && watched == parent()) {
            seen_ = true;
            font_ = static_cast<QWidget*>(watched)->font();
        }
        return false;
    }

private:
    bool seen_ = false;
    QFont font_;
};

// What the main window does on a scale change: the application font and
// the style sheet at the scale, then the columns sized for the window.
void apply_window_scale(EqSettingWidget& editor, int window_width)
{
    const double scale = window_width / kDesignWindowWidth;
    AppFont::apply(int(scale * kDesignFontSize));
    StyleSheetScaler::apply_to_application(scale);
    editor.sl_ResizeWindow(window_width);
}

int box_pixels_at(int window_width)
{
    return int(window_width / kDesignWindowWidth * kBoxFontSize);
}

QString check_fields(const EqSettingWidget& editor, int pixel_size)
{
    for (QAbstractSpinBox* box : value_boxes(editor)) {
        const QFont font = field_of(box)->font();
        const Drawn field = drawn_in(font);
        const Drawn own = drawn_in(box->font());
        if (font.family() != box->font().family() || field.family != own.family)
            return QStringLiteral("%1: the field asks for \"%2\" and draws in \"%3\", the box's form font is \"%4\" (\"%5\")")
                .arg(box->objectName(), font.family(), field.family, box->font().family(), own.family);
        if (field.pixel_size != pixel_size)
            return QStringLiteral("%1: the field draws at %2 px, the style sheet's size is %3 px")
                .arg(box->objectName())
                .arg(field.pixel_size)
                .arg(pixel_size);
    }
    return QString();
}

} // namespace

class TestBandValueFont : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void fields_draw_in_their_boxes_typeface_data();
    void fields_draw_in_their_boxes_typeface();
};

void TestBandValueFont::initTestCase()
{
    TavroResources::init();
    model_index = 2;
    create_device_records();
}

void TestBandValueFont::cleanupTestCase()
{
    release_device_records();
}

void TestBandValueFont::fields_draw_in_their_boxes_typeface_data()
{
    QTest::addColumn<int>("screen_width");
    QTest::addColumn<int>("freq");
    QTest::addColumn<float>("gain");
    QTest::addColumn<float>("q");
    QTest::newRow("1280, widest values") << 1280 << 20000 << -12.0f << 28.852f;
    QTest::newRow("1366, narrow values") << 1366 << 20 << 0.0f << 0.404f;
    QTest::newRow("1920, widest values") << 1920 << 20000 << -10.8f << 5.764f;
    QTest::newRow("2560, widest values") << 2560 << 12500 << -12.0f << 28.852f;
}

void TestBandValueFont::fields_draw_in_their_boxes_typeface()
{
    QFETCH(int, screen_width);
    QFETCH(int, freq);
    QFETCH(float, gain);
    QFETCH(float, q);
    const int normal_width = screen_width * int(kDesignWindowWidth) / kDesignScreenWidth;
    // The start-up font and style sheet for the screen, as the program sets them.
    AppFont::apply(screen_width * kDesignFontSize / kDesignScreenWidth);
    StyleSheetScaler::apply_to_application(screen_width / kDesignWindowWidth);

    QWidget window;
    auto* editor = new EqSettingWidget(0, &window);
    QList<FirstPaint*> first_paints;
    for (QAbstractSpinBox* box : value_boxes(*editor))
        first_paints << new FirstPaint(field_of(box));
    apply_window_scale(*editor, normal_width);
    window.resize(editor->maximumWidth(), 383);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    for (int i = 0; i < first_paints.size(); ++i) {
        const FirstPaint* paint = first_paints.at(i);
        const QAbstractSpinBox* box = value_boxes(*editor).at(i);
        QVERIFY(paint->seen());
        const Drawn first = drawn_in(paint->font());
        QCOMPARE(first.family, drawn_in(box->font()).family);
        QCOMPARE(paint->font().family(), box->font().family());
        QCOMPARE(first.pixel_size, box_pixels_at(normal_width));
    }

    editor->load_values(freq, gain, q);   // as a read-back refills it
    QApplication::processEvents();
    QString fault = check_fields(*editor, box_pixels_at(normal_width));
    QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("opened: ") + fault));
    QList<QFont> opened;
    for (QAbstractSpinBox* box : value_boxes(*editor))
        opened << field_of(box)->font();

    apply_window_scale(*editor, screen_width);   // maximised
    QApplication::processEvents();
    fault = check_fields(*editor, box_pixels_at(screen_width));
    QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("maximised: ") + fault));

    apply_window_scale(*editor, normal_width);   // restored
    QApplication::processEvents();
    fault = check_fields(*editor, box_pixels_at(normal_width));
    QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("restored: ") + fault));
    const QList<QAbstractSpinBox*> boxes = value_boxes(*editor);
    for (int i = 0; i < boxes.size(); ++i) {
        const QFont restored = field_of(boxes.at(i))->font();
        QVERIFY2(restored == opened.at(i) && restored.letterSpacing() == opened.at(i).letterSpacing(),
                 qPrintable(boxes.at(i)->objectName() + QStringLiteral(" draws otherwise than when opened")));
    }
}

QTEST_MAIN(TestBandValueFont)
#include "tst_band_value_font.moc"
