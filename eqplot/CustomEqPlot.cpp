/*
 * Runs the EQ graph widget: it builds the log-frequency and gain axes, two layers above the
 * curves, the Q handles and the value text, then shows each output as a curve named by its output
 * number, taken from curve_set. select_channel creates the edited output's points from the device
 * records and restyles or creates its curve. Hovering selects a point, which hangs the Q handles
 * and value text on it by pixel offsets. Drags come back through the slots: they redraw curve_set,
 * write the records through the linked setters, and the throttled slots later read those records
 * back to send to the device. selected_point, current_curve, curve_set and line_buf are shared by
 * all of these paths.
 */
#include "CustomEqPlot.h"

#include "BqfItem.h"
#include "CurveGraph.h"
#include "DeviceData.h"
#include "PointDragging.h"
#include "QCPAxislog10Ticker.h"
#include "QHandleGeometry.h"
#include "QTable.h"
#include "QValueItem.h"
#include "ValueStrItem.h"
#include "XoverCodes.h"

#include <cmath>

namespace {

// Layer for the Q handles and the value text. setup_plot adds it on top of the point layer, so
// they draw over the points and the curves.
const char* const kInfoLayer = "INFO_LAYER";

const QColor kBackground(QStringLiteral("#32363f"));
const QColor kAxisColor(QStringLiteral("#737577"));
const QColor kEditedCurveColor(2, 136, 255);
const QColor kEditedCurveFill(36, 78, 120, 100);
constexpr int kCurvePenWidth = 2;
// Used by a fixed-step ticker, so gain ticks stay 3 dB apart whatever the widget size or range.
constexpr double kGainTickStepDb = 3.0;
// Log base for the frequency ticker, which places ticks at decades on the log-scaled key axis.
constexpr double kLogBase = 10.0;

// Texts of the crossover points; band points show their index plus one instead.
const char* const kLowPassLabel = "L";
const char* const kHighPassLabel = "H";

// Hover selection picks a point within this many pixels on both axes.
constexpr double kHoverRangePx = 10.0;

// The value text keeps clear of the ends of the axes.
constexpr double kValueTextEdgeZonePx = 85.0;
// A point within 85 px of either end puts its text 88 px inside that end. For example, a point 20
// px from the left end puts the text at left end + 88 rather than at +20.
constexpr double kValueTextEdgeShiftPx = 88.0;
// Vertical distance of the value text from the point. It goes below the point unless the point
// lies within 34 px of the axis bottom. For example, with the bottom at pixel 400 and the point at
// 380, 20 < 34, so the text goes up to 348.
constexpr double kValueTextOffsetPx = 32.0;
constexpr double kValueTextBottomZonePx = 34.0;

// Curves hand their line to the painter as plain segments (CurveGraph),
// which Qt draws on its fast path only with a cap no rounder than square;
// the square caps overlap at every joint, so the line looks round-capped.
QPen curve_pen(const QColor& color)
{
    // Width 2 with square caps. The cap choice is what the comment above relies on.
    return QPen(QBrush(color), kCurvePenWidth, Qt::SolidLine, Qt::SquareCap);
}

QPen axis_pen()
{
    // One-pixel pen shared by the grid, zero line, ticks and base lines of both axes.
    return QPen(QBrush(kAxisColor), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// With lr_link off, or with no partner found, gives kNoPartner. Callers then update only the
// output itself.
int partner_output(int output)
{
    const ChannelData* partner = lr_link ? find_partner_channel(output) : nullptr;
    return partner ? partner->index : kNoPartner;   // index never changes
}

// Crossover points stand at a fixed gain per side, so only their frequency moves on the graph.
double pass_point_gain(int pass_kind)
{
    return pass_kind == kLowPassKind ? kLowPassPointGain : kHighPassPointGain;
}

int pass_point_id(int pass_kind)
{
    return pass_kind == kLowPassKind ? kLowPassNode : kHighPassNode;
}

// Any id other than kLowPassNode maps to the high-pass, so callers pass only crossover ids.
int pass_kind_of(int point_id)
{
    return point_id == kLowPassNode ? kLowPassKind : kHighPassKind;
}

// One crossover side of an output's record.
struct XoverRecord {
    // Values as stored in the record. slope_code 0 is read as disabled in the emitted signals.
    int freq;
    int type_code;
    int slope_code;
};

// Reads one side of the output's crossover record through the getters of that side.
XoverRecord xover_record(int output, int pass_kind)
{
    if (pass_kind == kLowPassKind)
        return {get_lp_freq(output), get_lp_type(output), get_lp_slope(output)};
    return {get_hp_freq(output), get_hp_type(output), get_hp_slope(output)};
}

} // namespace

// Setup order: top_freq is set before place_value_text can use it, and the axes exist before the
// margins are set. Connecting afterLayout makes every replot refit the ranges and move the value
// text.
CustomEqPlot::CustomEqPlot(QWidget* parent) : QCustomPlot(parent)
{
    setMouseTracking(true);   // hover selection needs moves without a button
    const int max_freq = graph_max_freq();
    top_freq = max_freq;
    setup_plot(max_freq);
    set_margins_for_screen();
    max_xover_freq = max_freq;
    connect(this, &QCustomPlot::afterLayout, this, &CustomEqPlot::follow_layout);
    // freq_axis supplies the keys written on a curve's first fill in replot_curve, so it is filled
    // before any curve is drawn.
    curve_set.get_axis_x(0, freq_axis);
    last_q_sent = 0;
}

CustomEqPlot::~CustomEqPlot() = default;

void CustomEqPlot::setup_plot(double max_freq)
{
    setBackground(QBrush(kBackground));
    setup_axes(max_freq);
    // Each new layer goes above the current top one. The points therefore draw over the graphs,
    // and the info layer, added next, draws over the points.
    addLayer(kBqfLayer, layer(layerCount() - 1), QCustomPlot::limAbove);
    addLayer(kInfoLayer, layer(layerCount() - 1), QCustomPlot::limAbove);
    setup_items();
}

void CustomEqPlot::setup_axes(double max_freq)
{
    const QPen pen = axis_pen();
    // Logarithmic ticker to match the log scale set on the axis below.
    QSharedPointer<QCPAxislog10Ticker> freq_ticker(new QCPAxislog10Ticker);
    freq_ticker->setLogBase(kLogBase);
    freq_ticker->setTickStepStrategy(QCPAxisTicker::tssReadability);
    xAxis->setTicker(freq_ticker);
    xAxis->setScaleType(QCPAxis::stLogarithmic);
    xAxis->setRange(kGraphMinFreq, max_freq);
    xAxis->grid()->setPen(pen);
    xAxis->setTickPen(pen);
    xAxis->setBasePen(pen);
    xAxis->setTickLabelColor(kAxisColor);
    xAxis->setSubTicks(false);

    // A fixed step: the range is widened by a few pixels to fit the points,
    // and a step picked from the tick count would then change with the size.
    QSharedPointer<QCPAxisTickerFixed> gain_ticker(new QCPAxisTickerFixed);
    gain_ticker->setTickStep(kGainTickStepDb);
    // ssNone keeps the step at exactly kGainTickStepDb instead of letting the ticker rescale it.
    gain_ticker->setScaleStrategy(QCPAxisTickerFixed::ssNone);
    yAxis->setTicker(gain_ticker);
    yAxis->setScaleType(QCPAxis::stLinear);
    yAxis->setRange(kGraphMinGain, kGraphMaxGain);
    yAxis->grid()->setPen(pen);
    // The 0 dB line uses the grid pen, so it does not stand out from the other gain lines.
    yAxis->grid()->setZeroLinePen(pen);
    yAxis->setTickPen(pen);
    yAxis->setBasePen(pen);
    yAxis->setTickLabelColor(kAxisColor);
    yAxis->setSubTicks(false);
}

void CustomEqPlot::setup_items()
{
    // Created with the plot as parent plot, which registers and later deletes them; they are never
    // removed individually.
    left_q_handle = new QValueItem(this);
    right_q_handle = new QValueItem(this);
    value_text = new ValueStrItem(this);
    for (QCPAbstractItem* item : {static_cast<QCPAbstractItem*>(left_q_handle),
                                  static_cast<QCPAbstractItem*>(right_q_handle),
                                  static_cast<QCPAbstractItem*>(value_text)}) {
        item->setLayer(kInfoLayer);
        item->setVisible(false);   // until a band is selected
    }
    // In pixels: offsets from the selected point once place_q_handles hangs
    // them on it.
    for (QValueItem* handle : {left_q_handle, right_q_handle}) {
        // With ptAbsolute plus the parent anchor set in place_q_handles, the coordinates become
        // pixel offsets from the selected point.
        handle->topLeft->setType(QCPItemPosition::ptAbsolute);
        handle->bottomRight->setType(QCPItemPosition::ptAbsolute);
    }
    value_text->position->setType(QCPItemPosition::ptAbsolute);
    // Each handle gives two signals: a move during the drag, which redraws, and a throttled tick,
    // which reports to the device side.
    connect(left_q_handle, &QValueItem::si_qvalue_changed, this, &CustomEqPlot::sl_lqvalueItem_move);
    connect(left_q_handle, &QValueItem::si_dll_qvalue_changed, this, &CustomEqPlot::sl_timer_lqValue_changed);
    connect(right_q_handle, &QValueItem::si_qvalue_changed, this, &CustomEqPlot::sl_rqvalueItem_move);
    connect(right_q_handle, &QValueItem::si_dll_qvalue_changed, this, &CustomEqPlot::sl_timer_rqValue_changed);
}

bool CustomEqPlot::valid_output(int output) const
{
    // Valid outputs are the indices curve_set holds; other outputs are ignored by select_channel
    // and show_channel_curve.
    return output >= 0 && output < curve_set.size();
}

// ---------------------------------------------------------------------------
// Operations of the main window

void CustomEqPlot::select_channel(int output)
{
    if (!valid_output(output))
        return;
    // graphic_mode is read first because it decides how later drags and cursors behave for this
    // output.
    graphic_mode = get_eq_mode(output);
    // Replaces any existing point set with this output's points. It also emits the band and
    // crossover values for the editors.
    create_points(output);
    current_curve = find_curve(output);
    if (current_curve) {
        current_curve->setPen(curve_pen(kEditedCurveColor));
        current_curve->setBrush(QBrush(kEditedCurveFill));
        replot(rpQueuedReplot);
        return;
    }
    // A new curve is created in the edited colour and refilled from curve_set; an existing one is
    // only restyled, since its data is already current.
    create_channel_curve(output, kEditedCurveColor);
    current_curve = find_curve(output);
    current_curve->setBrush(QBrush(kEditedCurveFill));
    replot_curve(current_curve);
}

void CustomEqPlot::clear_points()
{
    // Walks backwards because removeItem deletes the item and shifts the later indices down.
    for (int i = itemCount() - 1; i >= 0; --i)
        if (qobject_cast<BqfItem*>(item(i)))
            removeItem(i);
    replot(rpQueuedReplot);
    // The selected point was among the deleted items, so the pointer must not survive.
    selected_point = nullptr;
    hide_band_decorations();
    // A point removed while held never sees its release.
    point_dragging = false;
}

void CustomEqPlot::show_channel_curve(int output)
{
    // Returns early when the curve exists, so no two graphs share an output name.
    if (!valid_output(output) || find_curve(output))
        return;
    create_channel_curve(output, channel_color(output));
    replot_curve(find_curve(output));
}

void CustomEqPlot::set_curve_visible(int output, bool visible)
{
    QCPGraph* curve = find_curve(output);
    if (!curve)
        return;
    if (visible) {
        curve->setPen(curve_pen(channel_color(output)));
        curve->setBrush(Qt::NoBrush);
    } else {
        // removeGraph deletes the graph, so current_curve is cleared first to avoid a dangling
        // pointer.
        if (curve == current_curve)
            current_curve = nullptr;
        removeGraph(curve);
    }
    replot(rpQueuedReplot);
}

void CustomEqPlot::refresh_other_curves()
{
    for (int i = 0; i < graphCount(); ++i) {
        QCPGraph* curve = graph(i);
        // Curves are named by output number. Every curve except the edited output's is reloaded
        // from its records and refilled.
        const int output = curve->name().toInt();
        if (output == current_output)
            continue;
        load_curve_nodes(output);
        replot_curve(curve);
    }
}

void CustomEqPlot::set_band(int output, int band, int enable, float freq, float q, float gain)
{
    QCPGraph* curve = find_curve(output);
    // A missing curve or a band index outside 0..kLastBand leaves everything unchanged.
    if (!curve || band < 0 || band > kLastBand)
        return;
    draw_band(output, band, enable, gain, q, freq);
    // The point moves only when it belongs to this output. place_q_handles does nothing unless a
    // band is selected.
    if (BqfItem* point = point_of(output, band)) {
        point->position->setCoords(graph_freq(freq), gain);
        point->q_value = q;
        place_q_handles();
    }
    replot_curve(curve);
}

void CustomEqPlot::select_band(int band)
{
    // Re-selecting the selected band would deselect and reselect it for nothing.
    if (selected_point && selected_point->bqf_id == band)
        return;
    sl_bqfItem_pressed(current_output, band);
}

void CustomEqPlot::set_hpass(int output, int freq, int type_code, int slope_code)
{
    set_crossover_point(output, kHighPassKind, freq, type_code, slope_code);
}

void CustomEqPlot::set_lpass(int output, int freq, int type_code, int slope_code)
{
    set_crossover_point(output, kLowPassKind, freq, type_code, slope_code);
}

void CustomEqPlot::set_crossover_point(int output, int pass_kind, int freq, int type_code, int slope_code)
{
    QCPGraph* curve = find_curve(output);
    if (!curve)
        return;
    draw_xover_linked(output, pass_kind, type_code, slope_code, static_cast<float>(freq));
    const int id = pass_point_id(pass_kind);
    // Moving the point selects it through sl_bqfItem_pressed, which hides the band decorations.
    // Other outputs' points are never touched.
    if (BqfItem* point = point_of(output, id)) {
        point->position->setCoords(graph_freq(static_cast<float>(freq)), pass_point_gain(pass_kind));
        sl_bqfItem_pressed(output, id);
    }
    replot_curve(curve);
}

void CustomEqPlot::hide_q_handles()
{
    // Remembered so that place_q_handles keeps the handles hidden on later selections.
    q_handles_enabled = false;
    left_q_handle->setVisible(false);
    right_q_handle->setVisible(false);
}

void CustomEqPlot::show_q_handles()
{
    q_handles_enabled = true;
    // Without a selected band the handles would stand at a stale place.
    if (!band_selected())
        return;
    left_q_handle->setVisible(true);
    right_q_handle->setVisible(true);
}

QCPGraph* CustomEqPlot::find_curve(int output) const
{
    // Linear search by name; the first matching graph wins.
    const QString name = QString::number(output);
    for (int i = 0; i < graphCount(); ++i)
        if (graph(i)->name() == name)
            return graph(i);
    return nullptr;
}

BqfItem* CustomEqPlot::find_point(int id) const
{
    // Ids are unique because create_points clears any earlier set before making a new one.
    for (BqfItem* point : points())
        if (point->bqf_id == id)
            return point;
    return nullptr;
}

// The points on their layer, in layer order (creation order, ids 0-32).
QList<BqfItem*> CustomEqPlot::points() const
{
    QList<BqfItem*> found;
    // Only items on the point layer are seen, so the Q handles and value text on the info layer
    // never appear here.
    if (QCPLayer* point_layer = layer(kBqfLayer))
        for (QCPLayerable* child : point_layer->children())
            if (BqfItem* point = qobject_cast<BqfItem*>(child))
                found.append(point);
    return found;
}

// Points belong to the edited output; a change of another output moves none.
BqfItem* CustomEqPlot::point_of(int output, int id) const
{
    BqfItem* point = find_point(id);
    return point && point->channel_id == output ? point : nullptr;
}

// The loop reads q_table[i-1] as the upper bound and q_table[i] as the lower, so it expects the
// table in falling order. With neighbours 2.0 and 1.0, for example, 1.5 is equidistant and gives
// 2.0, while 1.3 gives 1.0.
float CustomEqPlot::snap_q_value(float q)
{
    for (int i = kQTableSize - 1; i > 0; --i) {
        const float upper = static_cast<float>(q_table[i - 1]);
        const float lower = static_cast<float>(q_table[i]);
        if (q >= lower && q <= upper)
            return upper - q <= q - lower ? upper : lower;
    }
    return q;
}

// ---------------------------------------------------------------------------
// Points and curves

void CustomEqPlot::create_points(int output)
{
    // Checks for a band id and a crossover id; if either exists, the whole old set is removed
    // first.
    if (find_point(0) || find_point(kHighPassNode))
        clear_points();   // never two sets of ids
    for (int id = 0; id < kCurveNodeCount; ++id) {
        BqfItem* point = make_point(output, id);
        // Ids up to kLastBand are bands; the ids after them are the low-pass and high-pass points.
        if (id <= kLastBand) {
            const BandValues band = read_band(output, id);
            point->setText(QString::number(id + 1));
            point->position->setCoords(graph_freq(static_cast<float>(band.freq)), band.gain);
            point->q_value = band.q;
            // Each point announces its values so the band editor shows this output's bands.
            emit si_bqf_changed(id, band.freq, band.gain, band.q);
            continue;
        }
        const int pass_kind = pass_kind_of(id);
        const XoverRecord x = xover_record(output, pass_kind);
        point->setText(pass_kind == kLowPassKind ? kLowPassLabel : kHighPassLabel);
        point->position->setCoords(graph_freq(static_cast<float>(x.freq)), pass_point_gain(pass_kind));
        // The enable flag is derived from the slope code rather than stored separately.
        emit si_xover_changed(output, x.slope_code != 0, pass_kind, x.type_code, x.freq, x.slope_code);
    }
    emit si_update_passState();
}

BqfItem* CustomEqPlot::make_point(int output, int id)
{
    // Every point feeds the same slots; those slots check that the point is the selected one
    // before acting.
    BqfItem* point = new BqfItem(this);
    connect(point, &BqfItem::si_bqf_pressed, this, &CustomEqPlot::sl_bqfItem_pressed);
    connect(point, &BqfItem::si_bqf_change, this, &CustomEqPlot::sl_bqf_changed);
    connect(point, &BqfItem::si_xover_change, this, &CustomEqPlot::sl_xover_changed);
    connect(point, &BqfItem::si_timer_bqf_change, this, &CustomEqPlot::sl_timer_bqf_changed);
    connect(point, &BqfItem::si_timer_xover_change, this, &CustomEqPlot::sl_timer_xover_changed);
    point->size_text = QString::fromLatin1(kPointSizeText);
    point->setFont(with_label_size(point->font()));
    point->setLayer(kBqfLayer);
    // Not clipped, so a point at the edge of the ranges is still drawn whole.
    point->setClipToAxisRect(false);
    point->setPositionAlignment(Qt::AlignCenter);
    point->setTextAlignment(Qt::AlignCenter);
    // Plot coordinates make the points follow range and size changes without being re-placed.
    point->position->setType(QCPItemPosition::ptPlotCoords);
    point->bqf_id = id;
    point->channel_id = output;
    return point;
}

void CustomEqPlot::create_channel_curve(int output, const QColor& color)
{
    load_curve_nodes(output);
    // The graph registers itself with the plot. Its name, the output number, is the key find_curve
    // and replot_curve use.
    QCPGraph* curve = new CurveGraph(xAxis, yAxis);
    curve->setPen(curve_pen(color));
    curve->setName(QString::number(output));
}

// Every band is drawn as an enabled peaking filter, whatever its record says.
void CustomEqPlot::load_curve_nodes(int output)
{
    for (int band = 0; band < kBandCount; ++band) {
        const BandValues b = read_band(output, band);
        // The crossover sides below take their enable from the record's slope code, unlike the
        // bands.
        curve_set.set_bqf(output, band, 1, kPeakingFilter, b.gain, b.q, static_cast<float>(b.freq));
    }
    for (int pass_kind : {kLowPassKind, kHighPassKind}) {
        const XoverRecord x = xover_record(output, pass_kind);
        draw_xover(output, pass_kind, x.type_code, x.slope_code, static_cast<float>(x.freq));
    }
}

void CustomEqPlot::replot_curve(QCPGraph* curve)
{
    if (!curve)
        return;
    // get_line writes this output's response into line_buf, one value per entry of freq_axis.
    curve_set.get_line(curve->name().toInt(), line_buf);
    QSharedPointer<QCPGraphDataContainer> data = curve->data();
    // Keys were written once from freq_axis with alreadySorted set, so iteration order matches
    // line_buf's order. freq_axis must therefore be ascending.
    if (data->size() == kCurvePointCount) {
        // The axis never changes: only the values are written, in place.
        int i = 0;
        for (auto it = data->begin(); it != data->end(); ++it, ++i)
            it->value = line_buf[i];
    } else {
        QVector<QCPGraphData> points(kCurvePointCount);
        for (int i = 0; i < kCurvePointCount; ++i)
            points[i] = QCPGraphData(freq_axis[i], line_buf[i]);
        // First fill, or a container of another size: the keys and values are rebuilt from
        // freq_axis and line_buf.
        data->set(points, true);
    }
    replot(rpQueuedReplot);
}

void CustomEqPlot::refill_if_shown(int output)
{
    // replot_curve ignores null, so a partner without a shown curve only has its curve_set entry
    // updated.
    replot_curve(find_curve(output));
}

void CustomEqPlot::draw_band(int output, int band, int enable, float gain, float q, float freq)
{
    curve_set.set_bqf(output, band, enable, kPeakingFilter, gain, q, freq);
    const int partner = partner_output(output);
    if (partner == kNoPartner)
        return;
    // The partner gets the same band values in curve_set; its points, if any, are not moved.
    curve_set.set_bqf(partner, band, enable, kPeakingFilter, gain, q, freq);
    refill_if_shown(partner);
}

void CustomEqPlot::draw_xover(int output, int pass_kind, int type_code, int slope_code, float freq)
{
    // The record's slope code carries both the on/off state and the slope the engine uses; the
    // helpers split it.
    const int enable = xover_engine_enable(slope_code);
    const int slope = xover_engine_slope(slope_code);
    if (pass_kind == kLowPassKind)
        curve_set.set_lpass(output, enable, type_code, freq, slope);
    else
        curve_set.set_hpass(output, enable, type_code, freq, slope);
}

void CustomEqPlot::draw_xover_linked(int output, int pass_kind, int type_code, int slope_code, float freq)
{
    draw_xover(output, pass_kind, type_code, slope_code, freq);
    const int partner = partner_output(output);
    if (partner == kNoPartner)
        return;
    draw_xover(partner, pass_kind, type_code, slope_code, freq);
    refill_if_shown(partner);
}

// ---------------------------------------------------------------------------
// Hover selection

// As QCustomPlot::itemAt over every item, but a hidden item is not under the
// cursor: a hidden Q handle must not block the points around it.
QCPAbstractItem* CustomEqPlot::visible_item_at(const QPointF& pos) const
{
    QCPAbstractItem* nearest = nullptr;
    // Starting from selectionTolerance means an item farther away than that is never returned.
    double nearest_distance = selectionTolerance();
    for (int i = 0; i < itemCount(); ++i) {
        QCPAbstractItem* candidate = item(i);
        if (!candidate->realVisibility())
            continue;
        const QCPAxisRect* clip = candidate->clipToAxisRect() ? candidate->clipAxisRect() : nullptr;
        // Clipped items are hit only inside their axis rect. The points are unclipped, so they are
        // always tested.
        if (clip && !clip->rect().contains(pos.toPoint()))
            continue;
        const double distance = candidate->selectTest(pos, false);
        if (distance >= 0 && distance < nearest_distance) {
            nearest = candidate;
            nearest_distance = distance;
        }
    }
    return nearest;
}

void CustomEqPlot::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint cursor = event->pos();
    // Pixel hit-test over visible items only.
    QCPAbstractItem* under = visible_item_at(cursor);
    if (!under) {
        setCursor(Qt::ArrowCursor);
    } else if (under == selected_point) {
        setCursor(cursor_over_selected());
    } else if (under == left_q_handle || under == right_q_handle) {
        setCursor(Qt::SizeHorCursor);
    } else {
        // A drag does not follow the cursor onto another item, and does not
        // give up its selection there.
        if (left_q_handle->pressed || right_q_handle->pressed || point_dragging)
            return;
        hover_select(cursor);
        setCursor(Qt::ArrowCursor);
    }
    // The base class passes the move to the item that holds the press, which is how drags reach
    // the items.
    QCustomPlot::mouseMoveEvent(event);
}

Qt::CursorShape CustomEqPlot::cursor_over_selected() const
{
    // Crossover points move only in frequency. In graphic mode, band points move only in gain.
    if (!selected_point->is_band())
        return Qt::SizeHorCursor;
    return graphic_mode ? Qt::SizeVerCursor : Qt::SizeAllCursor;
}

// Every point in range is selected in turn: the last in layer order stays.
void CustomEqPlot::hover_select(const QPoint& cursor)
{
    for (BqfItem* point : points()) {
        if (point == selected_point)
            continue;
        const QPointF at = point->position->pixelPosition();
        // The range is a 20 px square around the cursor: under 10 px off on each axis, not a
        // circle.
        if (std::fabs(at.x() - cursor.x()) < kHoverRangePx && std::fabs(at.y() - cursor.y()) < kHoverRangePx)
            select_point(point);
    }
}

void CustomEqPlot::select_point(BqfItem* point)
{
    // Deselects the previous point first, so only one point shows as selected.
    if (selected_point)
        selected_point->deselect();
    point->select();
    selected_point = point;
    if (point->is_band()) {
        place_q_handles();
        emit si_bqf_selected(point->bqf_id);
    } else {
        hide_band_decorations();
        // place_q_handles queues the replot for bands; crossovers need one here.
        replot(rpQueuedReplot);
    }
}

void CustomEqPlot::hide_band_decorations()
{
    left_q_handle->setVisible(false);
    right_q_handle->setVisible(false);
    value_text->setVisible(false);
}

bool CustomEqPlot::band_selected() const
{
    return selected_point && selected_point->is_band();
}

// The handles and the value text hang on the selected point by pixel
// offsets, so that they stay beside it wherever a layout puts it (a new
// size, a new label font, new ranges) without a pass of their own. The
// handles' offsets depend only on the Q and the sign of the gain; those of
// the value text on the ends of the axes too, see follow_layout.
void CustomEqPlot::place_q_handles()
{
    if (!band_selected())
        return;
    // The handles follow q_handles_enabled, but the value text is shown for every selected band.
    left_q_handle->setVisible(q_handles_enabled);
    right_q_handle->setVisible(q_handles_enabled);
    value_text->setVisible(true);

    QCPItemPosition* point = selected_point->position;
    // The two handles are mirror images about the point. For example, with o = 20 and size 10, one
    // spans x 20..30 and the other -30..-20. The y span flips with the gain's sign.
    const int o = qhandle::offset_for_q(selected_point->q_value);
    const double dy = point->value() < 0 ? -qhandle::kVerticalOffsetPx : qhandle::kVerticalOffsetPx;
    const double bottom = dy + qhandle::kSizePx;
    const auto hang = [point](QCPItemPosition* corner, double x, double y) {
        corner->setParentAnchor(point);
        corner->setCoords(x, y);
    };
    hang(left_q_handle->topLeft, o, dy);
    hang(left_q_handle->bottomRight, o + qhandle::kSizePx, bottom);
    hang(right_q_handle->topLeft, -qhandle::kSizePx - o, dy);
    hang(right_q_handle->bottomRight, -o, bottom);
    place_value_text();
    // Shows the point's frequency as a whole number, its Q and its gain.
    value_text->set_values(static_cast<int>(point->key()), selected_point->q_value,
                           static_cast<float>(point->value()));
    replot(rpQueuedReplot);
}

// Beside the point, but kept clear of the ends of the axes: the right end is
// the model's top frequency, since on the 16-output model 40000 Hz would lie
// beyond the axis.
void CustomEqPlot::place_value_text()
{
    // Offsets are worked out in pixels now and stored relative to the point. Axis ends move with
    // the layout, so follow_layout recomputes them after each layout.
    const QPointF p = selected_point->position->pixelPosition();
    const double left_end = xAxis->coordToPixel(kGraphMinFreq);
    const double right_end = xAxis->coordToPixel(top_freq);
    double x = p.x();
    if (x - left_end < kValueTextEdgeZonePx)
        x = left_end + kValueTextEdgeShiftPx;
    else if (right_end - x < kValueTextEdgeZonePx)
        x = right_end - kValueTextEdgeShiftPx;
    const double bottom = yAxis->coordToPixel(kGraphMinGain);
    const double y = bottom - p.y() < kValueTextBottomZonePx ? p.y() - kValueTextOffsetPx : p.y() + kValueTextOffsetPx;
    value_text->position->setParentAnchor(selected_point->position);
    value_text->position->setCoords(x - p.x(), y - p.y());
}

// Runs inside every replot, after the layout and before anything is drawn:
// what it moves is drawn by this replot, so it queues none of its own
// unless the ranges change.
void CustomEqPlot::follow_layout()
{
    // May change the ranges, which can move every point.
    fit_ranges_to_points();
    if (band_selected())
        place_value_text();
}

// ---------------------------------------------------------------------------
// Point drags

void CustomEqPlot::sl_bqfItem_pressed(int, int bqf_id)
{
    // The channel argument is ignored; the id is looked up among the current points.
    BqfItem* point = find_point(bqf_id);
    if (!point || point == selected_point)
        return;
    select_point(point);
}

void CustomEqPlot::sl_bqf_changed(int channelId, int bqfId, float freq, float cursor_gain)
{
    // Only the selected band of the edited curve reacts; moves of other points are dropped.
    if (!band_selected() || selected_point->bqf_id != bqfId || !current_curve)
        return;
    // Graphic EQ moves only the gain.
    const float f = graphic_mode ? static_cast<float>(selected_point->position->key()) : freq;
    // The cursor gain is stepped before anything is stored, so the record, point and signals all
    // carry the stepped value.
    const float gain = band_gain_step(cursor_gain);
    const float q = selected_point->q_value;
    draw_band(channelId, bqfId, 1, gain, q, f);
    // The point moves before place_q_handles so the handles and text hang at the new position.
    selected_point->position->setCoords(f, gain);
    replot_curve(current_curve);
    place_q_handles();
    // Stored in the records through the linked setters, where the throttled send reads them back
    // later.
    set_band_gain_linked(channelId, bqfId, gain);
    set_band_freq_linked(channelId, bqfId, static_cast<int>(f));
    emit si_bqf_changed(bqfId, static_cast<int>(f), gain, q);
    emit si_update_passState();
}

void CustomEqPlot::sl_xover_changed(int channelId, int bqfId, float freq)
{
    if (!selected_point || selected_point->is_band() || selected_point->bqf_id != bqfId || !current_curve)
        return;
    const bool low_pass = bqfId == kLowPassNode;
    // The low-pass never goes below the high-pass.
    const float f = low_pass ? std::max(freq, static_cast<float>(get_hp_freq(channelId)))
                             : std::min(freq, static_cast<float>(get_lp_freq(channelId)));
    const int pass_kind = pass_kind_of(bqfId);
    const XoverRecord x = xover_record(channelId, pass_kind);
    // Type and slope come from the record, so a drag changes only the frequency.
    draw_xover_linked(channelId, pass_kind, x.type_code, x.slope_code, f);
    if (low_pass)
        set_lp_freq_linked(channelId, static_cast<int>(f));
    else
        set_hp_freq_linked(channelId, static_cast<int>(f));
    emit si_xover_changed(channelId, x.slope_code != 0, pass_kind, x.type_code, f, x.slope_code);
    selected_point->position->setCoords(f, pass_point_gain(pass_kind));
    replot_curve(current_curve);
}

// ---------------------------------------------------------------------------
// Throttled sends: the values are read back from the records, so a send
// carries what the drag last stored.

void CustomEqPlot::sl_timer_bqf_changed(int channelId, int bqfId)
{
    if (!device_connected)
        return;
    const BandValues band = read_band(channelId, bqfId);
    // Graphic mode sends only the gain, since its frequencies do not move.
    if (graphic_mode)
        emit si_eqGain_up2dev(channelId, bqfId, band.gain);
    else
        emit si_eqFreqGain_up2dev(channelId, bqfId, band.freq, band.gain);
}

void CustomEqPlot::sl_timer_xover_changed(int channelId, int bqfId)
{
    if (!device_connected)
        return;
    if (bqfId == kLowPassNode)
        emit si_channel_lpassfreq_up2dev(channelId, get_lp_freq(channelId));
    else
        emit si_channel_hpassfreq_up2dev(channelId, get_hp_freq(channelId));
}

void CustomEqPlot::sl_timer_lqValue_changed(double pixelP_x)
{
    report_q_tick(Side::Left, pixelP_x);
}

void CustomEqPlot::sl_timer_rqValue_changed(double pixelP_x)
{
    report_q_tick(Side::Right, pixelP_x);
}

// The band editor learns a Q-handle change from these ticks, and only while
// a device is connected.
void CustomEqPlot::report_q_tick(Side side, double pixel_x)
{
    if (!device_connected || !band_selected())
        return;
    const int band = selected_point->bqf_id;
    const float q = read_band(current_output, band).q;
    emit si_eqQvalue_up2dev(current_output, band, q);
    // Position zero only sends the stored Q, with no signal to the editor.
    if (pixel_x == 0)
        return;
    const float unsnapped = handle_q(side, pixel_x);
    // Compared unsnapped, so any move of the handle emits again even when the snapped Q is the
    // same.
    if (unsnapped == last_q_sent)
        return;
    emit si_bqf_changed(band, static_cast<int>(selected_point->position->key()),
                        static_cast<float>(selected_point->position->value()), q);
    last_q_sent = unsnapped;
}

// ---------------------------------------------------------------------------
// Q handles

void CustomEqPlot::sl_lqvalueItem_move(double pixelP_x)
{
    drag_q_handle(Side::Left, pixelP_x);
}

void CustomEqPlot::sl_rqvalueItem_move(double pixelP_x)
{
    drag_q_handle(Side::Right, pixelP_x);
}

float CustomEqPlot::handle_q(Side side, double pixel_x) const
{
    // The distance is measured in pixels from the point: for example, point at 300 and left handle
    // at 260 gives 40; the right handle uses handle minus point.
    const double point_x = selected_point->position->pixelPosition().x();
    return side == Side::Left ? qhandle::left_handle_q(point_x - pixel_x) : qhandle::right_handle_q(pixel_x - point_x);
}

void CustomEqPlot::drag_q_handle(Side side, double pixel_x)
{
    if (!band_selected())
        return;
    const int band = selected_point->bqf_id;
    // The snapped Q is stored in the point and the record before redrawing. place_q_handles then
    // re-hangs the handles at that Q's offset, so they move in table steps.
    const float q = snap_q_value(handle_q(side, pixel_x));
    const float freq = static_cast<float>(selected_point->position->key());
    const float gain = static_cast<float>(selected_point->position->value());
    selected_point->q_value = q;
    set_band_q_linked(current_output, band, q);
    // The partner's record follows through the linked setter; its curve
    // follows here.
    draw_band(current_output, band, 1, gain, q, freq);
    replot_curve(current_curve);
    place_q_handles();
}
