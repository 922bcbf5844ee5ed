#include "AppFont.h"
#include "BqfItem.h"
#include "DeviceData.h"
#include "PlotFixture.h"
#include "QHandleGeometry.h"
#include "QValueItem.h"
#include "ReferenceCurve.h"
#include "ScreenMetrics.h"
#include "ValueStrItem.h"

#include <QtTest>
#include <cmath>

namespace {

// The main window is 1224 x 730 on a 1920-pixel-wide screen and scales with
// the screen's width; the graph takes this much of it there.
constexpr int kDesignScreenWidth = 1920;
constexpr int kDesignFontPx = 13;
constexpr int kDesignWindowWidth = 1224;
constexpr double kWindowPerScreen = 1224.0 / 1920.0;
constexpr double kGraphWidthPerWindow = 1131.0 / 1224.0;
constexpr double kGraphHeightPerWindow = 240.0 / 730.0;
constexpr double kWindowAspect = 730.0 / 1224.0;

constexpr int kFirstBand = 0;

// The graph in the main window as it lays it out, opened and maximised.
constexpr QSize kOpenedGraph1920(1131, 240);
constexpr QSize kMaximisedGraph1920(1777, 356);
constexpr QSize kOpenedGraph1280(752, 158);
constexpr QSize kMaximisedGraph1280(1183, 237);
constexpr QSize kOpenedGraph1366(802, 169);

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

QString describe(const QPointF& p)
{
    return QString("(%1, %2)").arg(p.x()).arg(p.y());
}

// A screen, the graph's size in the window on it and the window's font.
struct GraphState {
    QString name;
    QSize screen;
    QSize graph;
    int font = kDesignFontPx;
};

// The graph's size in the main window, opened and maximised, as the window
// lays it out on each screen.
GraphState opened_on(const QSize& screen, const QSize& graph)
{
    return {QString("opened at %1").arg(screen.width()), screen, graph,
            screen.width() * kDesignFontPx / kDesignScreenWidth};
}

GraphState maximised_on(const QSize& screen, const QSize& graph)
{
    GraphState state = opened_on(screen, graph);
    state.name = QString("maximised at %1").arg(screen.width());
    // The maximised window's scale is the screen's over the window's design width.
    state.font = screen.width() * kDesignFontPx / kDesignWindowWidth;
    return state;
}

// The graph takes the new size and its labels the new font, as the window
// gives them; the queued replots run until none is left.
void apply_state(CustomEqPlot& plot, const GraphState& state)
{
    ScreenMetrics::set_override(state.screen);
    AppFont::apply(state.font);
    plot.resize(state.graph);
    plot.set_label_pixel_size(state.font);
    for (int pass = 0; pass < 10; ++pass)
        QCoreApplication::processEvents();
}

// Where the handles and the value text belong for the selected band point's
// pixel place now: the handles o pixels from it (the left one) and -o - 7
// (the right one), 15 pixels below a cut and above a boost; the value text
// 32 pixels below, or above near the bottom, and kept 88 pixels in from an
// end of the frequency axis when it comes within 85.
QString misplaced_band_decorations(const CustomEqPlot& plot, int top)
{
    const BqfItem* point = plot.selected_point;
    const QPointF p = point->position->pixelPosition();
    const double o = qhandle::offset_for_q(point->q_value);
    const double dy = point->position->value() < 0 ? -15 : 15;
    const double left_end = plot.xAxis->coordToPixel(20);
    const double right_end = plot.xAxis->coordToPixel(top);
    double text_x = p.x();
    if (text_x - left_end < 85)
        text_x = left_end + 88;
    else if (right_end - text_x < 85)
        text_x = right_end - 88;
    const double text_y = plot.yAxis->coordToPixel(-12) - p.y() < 34 ? p.y() - 32 : p.y() + 32;
    const struct {
        const char* what;
        QPointF at;
        QPointF expected;
    } places[] = {
        {"left handle, top left", plot.left_q_handle->topLeft->pixelPosition(), p + QPointF(o, dy)},
        {"left handle, bottom right", plot.left_q_handle->bottomRight->pixelPosition(), p + QPointF(o + 7, dy + 7)},
        {"right handle, top left", plot.right_q_handle->topLeft->pixelPosition(), p + QPointF(-7 - o, dy)},
        {"right handle, bottom right", plot.right_q_handle->bottomRight->pixelPosition(), p + QPointF(-o, dy + 7)},
        {"value text", plot.value_text->position->pixelPosition(), QPointF(text_x, text_y)},
    };
    QStringList faults;
    for (const auto& place : places)
        if (std::fabs(place.at.x() - place.expected.x()) > 1e-6 || std::fabs(place.at.y() - place.expected.y()) > 1e-6)
            faults << QString("%1 at %2, not %3").arg(place.what, describe(place.at), describe(place.expected));
    return faults.join("; ");
}

// Replots that run after one replot with nothing changed: none.
int replots_after_an_idle_replot(CustomEqPlot& plot)
{
    plot.selected_point->glow_timer->stop();   // it repaints on its own
    int replots = 0;
    const QMetaObject::Connection count =
        QObject::connect(&plot, &QCustomPlot::beforeReplot, [&replots] { ++replots; });
    plot.replot();
    for (int pass = 0; pass < 10; ++pass)
        QCoreApplication::processEvents();
    QObject::disconnect(count);
    plot.selected_point->glow_timer->start();
    return replots - 1;
}

// The Q a 2-pixel drag of a handle gives, outward or inward, from a press
// inside it. The point is first moved onto the nearest whole pixel, as a
// layout might move it, so that the drag's whole pixels lie as far from it at
// every size; band and Q are then put back.
float q_of_handle_drag(PlotFixture& f, int output, bool left, bool outward)
{
    CustomEqPlot& plot = f.graph();
    BqfItem* point = plot.selected_point;
    const int band = point->bqf_id;
    const float q = point->q_value;
    const float freq = static_cast<float>(point->position->key());
    const double gain = point->position->value();
    const double whole_x = qRound(point->position->pixelPosition().x());
    point->position->setCoords(plot.xAxis->pixelToCoord(whole_x), gain);
    const QValueItem* handle = left ? plot.left_q_handle : plot.right_q_handle;
    const QPoint press = handle->topLeft->pixelPosition().toPoint() + QPoint(3, 3);
    const int away = left ? -2 : 2;
    const QPoint to = press + QPoint(outward ? away : -away, 0);
    f.move(press);
    f.press(press);
    f.move(to, Qt::LeftButton);
    f.release(to);
    const float dragged = point->q_value;
    set_band_q_linked(output, band, q);
    plot.set_band(output, band, 1, freq, q, static_cast<float>(gain));
    return dragged;
}

// A drag places the handles anew for its Q, so only the first drag after a
// change of size can meet handles left where they were.
QVector<float> q_of_handle_drags(PlotFixture& f, int output)
{
    QVector<float> qs;
    for (bool left : {true, false})
        for (bool outward : {true, false})
            qs << q_of_handle_drag(f, output, left, outward);
    return qs;
}

} // namespace

Q_DECLARE_METATYPE(QVector<GraphState>)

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
    void band_decorations_follow_the_point_data();
    void band_decorations_follow_the_point();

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

// The selected band's Q handles and value text stay where the rule puts them
// for the point's pixel place, whatever moves the point on screen: a
// maximise and its restore, a display change, a new label size. A drag of a
// handle reads the Q from where the handle is drawn, as before the change;
// hidden handles stay hidden; nothing queues a replot while nothing moves.
void TestEqPlotSizes::band_decorations_follow_the_point_data()
{
    const QSize full_hd(1920, 1080);
    const QSize small(1280, 720);
    const QSize laptop(1366, 768);
    const GraphState opened_1920 = opened_on(full_hd, kOpenedGraph1920);
    const GraphState maximised_1920 = maximised_on(full_hd, kMaximisedGraph1920);
    const GraphState opened_1280 = opened_on(small, kOpenedGraph1280);
    const GraphState maximised_1280 = maximised_on(small, kMaximisedGraph1280);
    const GraphState opened_1366 = opened_on(laptop, kOpenedGraph1366);
    GraphState larger_labels = opened_1920;
    larger_labels.name = "opened at 1920, labels of 20 px";
    larger_labels.font = 20;

    QTest::addColumn<int>("model");
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("freq");
    QTest::addColumn<float>("gain");
    QTest::addColumn<bool>("graphic");
    QTest::addColumn<QVector<GraphState>>("states");
    QTest::newRow("1920: maximised and restored") << 2 << 12 << 315 << -8.4f << false
                                                 << QVector<GraphState>{opened_1920, maximised_1920, opened_1920};
    QTest::newRow("1280: maximised, near 20 Hz") << 0 << 3 << 40 << 7.5f << false
                                                 << QVector<GraphState>{opened_1280, maximised_1280};
    QTest::newRow("display change, near the top end and the bottom")
        << 2 << 29 << 16000 << -11.5f << false << QVector<GraphState>{opened_1920, opened_1366, maximised_1920};
    QTest::newRow("new label size") << 1 << 17 << 1000 << 6.0f << false
                                    << QVector<GraphState>{opened_1920, larger_labels};
    QTest::newRow("graphic EQ, maximised") << 2 << 12 << 315 << -8.4f << true
                                           << QVector<GraphState>{opened_1920, maximised_1920};
}

void TestEqPlotSizes::band_decorations_follow_the_point()
{
    QFETCH(int, model);
    QFETCH(int, band);
    QFETCH(int, freq);
    QFETCH(float, gain);
    QFETCH(bool, graphic);
    QFETCH(QVector<GraphState>, states);
    const int output = 0;
    const int top = axis_end_of_model(model);
    const GraphState& first = states.first();
    AppFont::apply(first.font);
    PlotFixture f(model, first.screen, first.graph);
    CustomEqPlot& plot = f.graph();
    plot.set_label_pixel_size(first.font);
    set_band_record(output, band, freq, gain);
    f.select(output);
    if (graphic)
        plot.hide_q_handles();
    plot.select_band(band);
    apply_state(plot, first);
    QCOMPARE(misplaced_band_decorations(plot, top), QString());
    const QVector<float> first_drags = graphic ? QVector<float>() : q_of_handle_drags(f, output);
    for (float q : first_drags)
        QVERIFY2(q != plot.selected_point->q_value, "a drag missed its handle");

    // Every fault of every state, so that one run shows them all.
    QStringList faults;
    for (const GraphState& state : states.mid(1)) {
        const QPointF before = plot.selected_point->position->pixelPosition();
        apply_state(plot, state);
        QVERIFY2(plot.selected_point->position->pixelPosition() != before,
                 qPrintable(state.name + ": the point should have moved on screen"));
        const QString misplaced = misplaced_band_decorations(plot, top);
        if (!misplaced.isEmpty())
            faults << state.name + ": " + misplaced;
        if (plot.left_q_handle->visible() == graphic || plot.right_q_handle->visible() == graphic)
            faults << state.name + (graphic ? ": a hidden handle is shown" : ": a handle is hidden");
        if (!plot.value_text->visible())
            faults << state.name + ": the value text is hidden";
        if (const int more = replots_after_an_idle_replot(plot))
            faults << state.name + QString(": %1 replots after an idle one").arg(more);
        if (graphic)
            continue;
        const QVector<float> drags = q_of_handle_drags(f, output);
        for (int i = 0; i < drags.size(); ++i)
            if (drags.at(i) != first_drags.at(i))
                faults << QString("%1: drag %2 gives Q %3, not %4 as at first")
                              .arg(state.name)
                              .arg(i)
                              .arg(drags.at(i))
                              .arg(first_drags.at(i));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(QString("%1 faults:\n").arg(faults.size()) + faults.join("\n")));

    // A crossover point selected: the band's decorations stay hidden at a new size.
    plot.select_band(kLowPassNode);
    apply_state(plot, first);
    QVERIFY(!plot.left_q_handle->visible());
    QVERIFY(!plot.right_q_handle->visible());
    QVERIFY(!plot.value_text->visible());
}

QTEST_MAIN(TestEqPlotSizes)
#include "tst_eq_plot_sizes.moc"
