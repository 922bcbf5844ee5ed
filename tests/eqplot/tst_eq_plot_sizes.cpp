#include "AppFont.h"
#include "BqfItem.h"
#include "DeviceData.h"
#include "PlotFixture.h"
#include "ReferenceCurve.h"
#include "ValueStrItem.h"

#include <QtTest>

namespace {

// The main window is 1224 x 730 on a 1920-pixel-wide screen and scales with
// the screen's width; the graph takes this much of it there.
constexpr int kDesignScreenWidth = 1920;
constexpr int kDesignFontPx = 13;
constexpr double kWindowPerScreen = 1224.0 / 1920.0;
constexpr double kGraphWidthPerWindow = 1131.0 / 1224.0;
constexpr double kGraphHeightPerWindow = 240.0 / 730.0;
constexpr double kWindowAspect = 730.0 / 1224.0;

constexpr int kFirstBand = 0;

const QStringList kGainLabels = {"-12", "-9", "-6", "-3", "0", "3", "6", "9", "12"};

QSize graph_size_in(double window_width)
{
    return QSize(int(window_width * kGraphWidthPerWindow), int(window_width * kWindowAspect * kGraphHeightPerWindow));
}

QSize graph_size_on(int screen_width)
{
    return graph_size_in(screen_width * kWindowPerScreen);
}

void set_band_record(int output, int band, int freq, float gain)
{
    set_band_freq_linked(output, band, freq);
    set_band_gain_linked(output, band, gain);
}

// Where QCustomPlot draws a tick label outside the axis rectangle: beside
// the left axis, vertically centred on its tick; under the bottom axis,
// horizontally centred.
QRect tick_label_rect(const QCPAxis* axis, double tick, const QString& label)
{
    const QFontMetrics metrics(axis->tickLabelFont());
    const QRect size = metrics.boundingRect(0, 0, 0, 0, Qt::TextDontClip | Qt::AlignCenter, label);
    const QRect area = axis->axisRect()->rect();
    const int distance = axis->offset() + qMax(0, axis->tickLengthOut()) + axis->tickLabelPadding();
    const int at = qRound(axis->coordToPixel(tick));
    QRect r(QPoint(0, 0), size.size());
    if (axis->axisType() == QCPAxis::atLeft)
        r.moveTo(area.left() - distance - r.width(), at - r.height() / 2);
    else
        r.moveTo(at - r.width() / 2, area.bottom() + distance);
    return r;
}

// What a point covers: its padded label box and the disc as wide as it.
QRectF point_rect(const BqfItem* point)
{
    const QRect text = QFontMetrics(point->font()).boundingRect(0, 0, 0, 0, Qt::TextDontClip | Qt::AlignCenter,
                                                                point->size_text);
    const QMargins pad = point->padding();
    const double width = text.width() + pad.left() + pad.right();
    const double height = qMax(width, double(text.height() + pad.top() + pad.bottom()));
    const QPointF centre = point->position->pixelPosition();
    return QRectF(centre.x() - width / 2, centre.y() - height / 2, width, height);
}

QString describe(const QRectF& r)
{
    return QString("(%1, %2 %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

// The graph at the size the main window gives it on each screen: both axes
// show all their tick labels, whole, and every point lies inside the axis
// rectangle.
class TestEqPlotSizes : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void axes_and_points_fit_data();
    void axes_and_points_fit();
    void labels_follow_a_new_font_data();
    void labels_follow_a_new_font();

private:
    static void check_axes_and_points(CustomEqPlot& plot, int top);
};

void TestEqPlotSizes::cleanup()
{
    AppFont::apply(kDesignFontPx);
}

void TestEqPlotSizes::axes_and_points_fit_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("model");
    const QSize screens[] = {{1280, 720}, {1366, 768}, {1440, 900}, {1536, 864},
                             {1600, 900}, {1920, 1080}, {2560, 1440}, {3840, 2160}};
    for (const QSize& screen : screens)
        for (int model : {0, 1, 2})
            QTest::addRow("%dx%d, model %d", screen.width(), screen.height(), model) << screen << model;
}

void TestEqPlotSizes::axes_and_points_fit()
{
    QFETCH(QSize, screen);
    QFETCH(int, model);
    AppFont::apply(screen.width() * kDesignFontPx / kDesignScreenWidth);
    PlotFixture f(model, screen, graph_size_on(screen.width()));
    const int top = axis_end_of_model(model);
    const int edited = 0;
    // Points in the four corners of their ranges, the crossovers at both ends.
    set_band_record(edited, kFirstBand, 20, 12.0f);
    set_band_record(edited, kLastBand, top, -12.0f);
    set_hp_freq_linked(edited, 20);
    set_lp_freq_linked(edited, top);
    f.select(edited);
    CustomEqPlot& plot = f.graph();

    check_axes_and_points(plot, top);
}

void TestEqPlotSizes::check_axes_and_points(CustomEqPlot& plot, int top)
{
    for (QCPAxis* axis : {plot.xAxis, plot.yAxis}) {
        QVERIFY(axis->visible());
        QVERIFY(axis->ticks());
        QVERIFY(axis->tickLabels());
    }
    const QVector<double> freq_ticks = plot.xAxis->tickVector();
    QVERIFY(!freq_ticks.isEmpty());
    QCOMPARE(freq_ticks.first(), 20.0);
    QCOMPARE(freq_ticks.last(), double(top));
    QCOMPARE(QStringList(plot.yAxis->tickVectorLabels().toList()), kGainLabels);

    const QRect widget = plot.rect();
    for (QCPAxis* axis : {plot.xAxis, plot.yAxis}) {
        const QVector<double> ticks = axis->tickVector();
        const QVector<QString> labels = axis->tickVectorLabels();
        QRect previous;
        for (int i = 0; i < ticks.size(); ++i) {
            if (labels.at(i).isEmpty())
                continue;
            const QRect r = tick_label_rect(axis, ticks.at(i), labels.at(i));
            QVERIFY2(widget.contains(r),
                     qPrintable(labels.at(i) + " at " + describe(r) + " outside " + describe(widget)));
            QVERIFY2(!r.intersects(previous), qPrintable(labels.at(i) + " runs into the label before it"));
            previous = r;
        }
    }

    const QRectF area = plot.axisRect()->rect();
    for (int id = 0; id <= kHighPassNode; ++id) {
        const QRectF r = point_rect(plot.find_point(id));
        QVERIFY2(area.contains(r),
                 qPrintable(QString("point %1 at %2 outside %3").arg(id).arg(describe(r), describe(area))));
    }
}

// The window's font changes with its scale (maximised, restored, another
// display) while the graph stays: the tick labels, the points' numbers and
// the value text take the new size, the margins make room for the labels
// and the ranges for the points' discs.
void TestEqPlotSizes::labels_follow_a_new_font_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("window_before");
    QTest::addColumn<int>("font_before");
    QTest::addColumn<int>("window_after");
    QTest::addColumn<int>("font_after");
    QTest::newRow("1920 maximised") << QSize(1920, 1080) << 1224 << 13 << 1920 << 20;
    QTest::newRow("1920 restored") << QSize(1920, 1080) << 1920 << 20 << 1224 << 13;
    QTest::newRow("1280 maximised") << QSize(1280, 720) << 816 << 8 << 1280 << 13;
    QTest::newRow("3840 maximised") << QSize(3840, 2160) << 2448 << 26 << 3840 << 40;
}

void TestEqPlotSizes::labels_follow_a_new_font()
{
    QFETCH(QSize, screen);
    QFETCH(int, window_before);
    QFETCH(int, font_before);
    QFETCH(int, window_after);
    QFETCH(int, font_after);
    const int model = 2;
    AppFont::apply(font_before);
    PlotFixture f(model, screen, graph_size_in(window_before));
    const int top = axis_end_of_model(model);
    set_band_record(0, kFirstBand, 20, 12.0f);
    set_band_record(0, kLastBand, top, -12.0f);
    f.select(0);
    CustomEqPlot& plot = f.graph();

    plot.select_band(kFirstBand);
    const QSizeF disc_before = point_rect(plot.find_point(kFirstBand)).size();

    AppFont::apply(font_after);
    plot.resize(graph_size_in(window_after));
    plot.set_label_pixel_size(font_after);
    plot.replot();
    plot.replot();   // the ranges made room for the points' new size
    for (const QCPAxis* axis : {plot.xAxis, plot.yAxis})
        QCOMPARE(axis->tickLabelFont().pixelSize(), font_after);
    for (int id = 0; id <= kHighPassNode; ++id)
        QCOMPARE(plot.find_point(id)->font().pixelSize(), font_after);
    QVERIFY(plot.value_text->visible());
    QCOMPARE(plot.value_text->font().pixelSize(), font_after);
    const QSizeF disc_after = point_rect(plot.find_point(kFirstBand)).size();
    QCOMPARE(disc_after.toSize(), BqfItem::extent(plot.find_point(kFirstBand)->font(), QStringLiteral("31")));
    if (font_after > font_before)
        QVERIFY2(disc_after.width() > disc_before.width(), "the discs grow with the font");
    else
        QVERIFY2(disc_after.width() < disc_before.width(), "the discs shrink with the font");
    check_axes_and_points(plot, top);

    // Points made after the change (another output selected) take it too.
    f.select(1);
    for (int id = 0; id <= kHighPassNode; ++id)
        QCOMPARE(plot.find_point(id)->font().pixelSize(), font_after);
}

QTEST_MAIN(TestEqPlotSizes)
#include "tst_eq_plot_sizes.moc"
