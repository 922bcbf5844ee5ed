/*
 * Renders a vertical CustomSlider under a style sheet and reads its pixels back to check the tick
 * marks drawn beside the groove. ProbeSlider exposes the style's groove and handle rectangles, so
 * the pixel probes sit at fixed offsets from the groove. The marks are then compared with where
 * the handle stands on each tick value. A second test checks that no marks appear when no tick
 * values are set.
 */
#include "CustomSlider.h"

#include <QImage>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QVector>
#include <algorithm>

namespace {

const QRgb kTick = QColor("#939393").rgb();

// The slider as the forms style it: a thin groove and a handle wider than it.
const char* const kSliderStyle =
    "QSlider::groove:vertical{width:2px;background:black;}"
    "QSlider::handle:vertical{height:24px;margin:0px -6px;background:white;}";

class ProbeSlider : public CustomSlider {
public:
    using CustomSlider::CustomSlider;
    QRect groove() const { return sub_rect(QStyle::SC_SliderGroove); }
    QRect handle() const { return sub_rect(QStyle::SC_SliderHandle); }

private:
    // initStyleOption is protected, so the rectangles are read through a subclass; the option is
    // filled from the slider's current state, so the handle rectangle follows each setValue.
    QRect sub_rect(QStyle::SubControl control) const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_Slider, &option, control, this);
    }
};

// The rows of a column that carry the tick colour.
QVector<int> tick_rows(const QImage& image, int x)
{
    // Rows are scanned top to bottom, so the result is ascending; the spacing check and the
    // comparison with the sorted handle centres depend on that.
    QVector<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        // An exact colour match means pixels blended at a mark's edges never count.
        if (image.pixel(x, y) == kTick)
            rows << y;
    }
    return rows;
}

int tick_length(const QImage& image, int x_from, int x_to, int y)
{
    int length = 0;
    for (int x = x_from; x <= x_to; ++x)
        length += image.pixel(x, y) == kTick ? 1 : 0;
    return length;
}

} // namespace

class TestCustomSlider : public QObject {
    Q_OBJECT
private slots:
    void draws_evenly_spaced_ticks_beside_the_groove();
    void no_ticks_without_values();
};

void TestCustomSlider::draws_evenly_spaced_ticks_beside_the_groove()
{
    ProbeSlider slider;
    slider.setOrientation(Qt::Vertical);
    slider.setStyleSheet(QString::fromLatin1(kSliderStyle));
    slider.setRange(-120, 120);
    // The handle reaches 6px beyond the groove on each side, over the probe columns, so it is kept
    // off every tick row while the image is grabbed.
    slider.setValue(-90); // the handle between two ticks
    slider.resize(40, 280);
    slider.set_tick_values({-120, -60, 0, 60, 120});
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));

    const QImage image = slider.grab().toImage();
    const QRect groove = slider.groove();
    // QRect::right() is the last pixel inside the groove, so left()-5 and right()+6 are both five
    // pixels outside its edges; the probes below use the same symmetric offsets.
    const QVector<int> left = tick_rows(image, groove.left() - 5);
    const QVector<int> right = tick_rows(image, groove.right() + 6);
    QCOMPARE(left.size(), 5);
    QCOMPARE(right, left);
    const int spacing = left[1] - left[0];
    QVERIFY(spacing > 20);
    for (int i = 1; i < left.size(); ++i)
        QVERIFY(qAbs(left[i] - left[i - 1] - spacing) <= 1);
    for (int y : left) {
        // At least 7 of the 8 pixels from two to nine pixels out must be tick-coloured, and the
        // pixel eleven out must not be, which bounds each mark's length.
        QVERIFY(tick_length(image, groove.left() - 9, groove.left() - 2, y) >= 7);
        QVERIFY(tick_length(image, groove.right() + 3, groove.right() + 10, y) >= 7);
        QCOMPARE(image.pixel(groove.left() - 11, y) == kTick, false);
        QCOMPARE(image.pixel(groove.right() + 12, y) == kTick, false);
    }

    // Each mark sits at the centre of the handle standing on a tick value
    // (the list is symmetric, so the direction of the scale does not matter).
    QVector<int> handle_centres;
    for (int v : {-120, -60, 0, 60, 120}) {
        slider.setValue(v);
        handle_centres << slider.handle().top() + slider.handle().height() / 2;
    }
    std::sort(handle_centres.begin(), handle_centres.end());
    for (int i = 0; i < left.size(); ++i)
        QVERIFY2(qAbs(left[i] - handle_centres[i]) <= 1, qPrintable(QString("%1 vs %2").arg(left[i]).arg(handle_centres[i])));
}

void TestCustomSlider::no_ticks_without_values()
{
    ProbeSlider slider;
    slider.setOrientation(Qt::Vertical);
    slider.setStyleSheet(QString::fromLatin1(kSliderStyle));
    slider.setRange(-120, 120);
    slider.resize(40, 280);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    const QImage image = slider.grab().toImage();
    QVERIFY(tick_rows(image, slider.groove().left() - 5).isEmpty());
}

QTEST_MAIN(TestCustomSlider)
#include "tst_custom_slider.moc"
