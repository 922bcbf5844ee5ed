#pragma once

#include "EqGraphConstants.h"
#include "RespCurveSet.h"

#include <qcustomplot.h>

class BqfItem;
class QValueItem;
class ValueStrItem;

// The EQ graph: the response of the edited output (its 31 bands and its
// crossover) as a filled curve with 33 draggable points and two Q handles,
// and on request the curves of other outputs in their own colours. Values
// come from the device records; drags write them back through the linked
// setters and hand them on for the device. GUI thread only.
class CustomEqPlot : public QCustomPlot {
    Q_OBJECT
public:
    explicit CustomEqPlot(QWidget* parent = nullptr);
    ~CustomEqPlot() override;

    void select_channel(int output);
    void clear_points();
    void show_channel_curve(int output);
    void set_curve_visible(int output, bool visible);
    void refresh_other_curves();
    void set_band(int output, int band, int enable, float freq, float q, float gain);
    void select_band(int band);
    void set_hpass(int output, int freq, int type_code, int slope_code);
    void set_lpass(int output, int freq, int type_code, int slope_code);
    void hide_q_handles();
    void show_q_handles();
    // Every text of the graph at this pixel size: both axes' tick labels,
    // with the margins they need, the points' numbers, with discs measured
    // in it, and the value text.
    void set_label_pixel_size(int pixels);

    QCPGraph* find_curve(int output) const;
    BqfItem* find_point(int id) const;
    QList<BqfItem*> points() const;

    // The nearest entry of the Q table, the larger on a tie; a Q outside
    // the table is returned as it is.
    static float snap_q_value(float q);

    // State shared with the main window, which sets graphic_mode itself
    // when the edited output's EQ mode is switched.
    QCPGraph* current_curve = nullptr;
    BqfItem* selected_point = nullptr;
    QValueItem* left_q_handle = nullptr;
    QValueItem* right_q_handle = nullptr;
    ValueStrItem* value_text = nullptr;
    RespCurveSet curve_set;
    float last_q_sent = 0;
    bool q_handles_enabled = true;
    int graphic_mode = 0;
    float freq_axis[kCurvePointCount];
    float line_buf[kCurvePointCount];

signals:
    void si_bqf_changed(int bqf_id, int freq, float gain, float q);
    void si_xover_changed(int channel_id, int enable, int type, int function, float freq, int slope);
    void si_bqf_selected(int bqf_id);
    void si_update_passState();
    void si_eqGain_up2dev(int channel_id, int bqf_id, float gain);
    void si_eqQvalue_up2dev(int channel_id, int bqf_id, float qValue);
    void si_eqFreq_up2dev(int channel_id, int bqf_id, int freq);
    void si_eqFreqGain_up2dev(int channel_id, int bqf_id, int freq, float gain);
    void si_channel_hpassfreq_up2dev(int channel_id, int freq);
    void si_channel_lpassfreq_up2dev(int channel_id, int freq);

public slots:
    void sl_bqfItem_pressed(int channelId, int bqf_id);
    void sl_bqf_changed(int channelId, int bqfId, float freq, float gain);
    void sl_xover_changed(int channelId, int bqfId, float freq);
    void sl_timer_bqf_changed(int channelId, int bqfId);
    void sl_timer_xover_changed(int channelId, int bqfId);
    void sl_timer_lqValue_changed(double pixelP_x);
    void sl_timer_rqValue_changed(double pixelP_x);
    void sl_lqvalueItem_move(double pixelP_x);
    void sl_rqvalueItem_move(double pixelP_x);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    enum class Side { Left, Right };

    double top_freq = kGraphMaxFreqOther;   // the model's end of the frequency axis
    int label_pixel_size = 0;               // none set: the fonts of their time

    QFont with_label_size(QFont font) const;
    void set_margins_for_screen();
    QMargins tick_label_room() const;
    void fit_ranges_to_points();
    void follow_layout();
    QSize largest_point_extent() const;
    void setup_plot(double max_freq);
    void setup_axes(double max_freq);
    void setup_items();
    bool valid_output(int output) const;

    void create_points(int output);
    BqfItem* make_point(int output, int id);
    BqfItem* point_of(int output, int id) const;
    void create_channel_curve(int output, const QColor& color);
    void load_curve_nodes(int output);
    void replot_curve(QCPGraph* curve);
    void refill_if_shown(int output);

    void draw_band(int output, int band, int enable, float gain, float q, float freq);
    void draw_xover(int output, int pass_kind, int type_code, int slope_code, float freq);
    void draw_xover_linked(int output, int pass_kind, int type_code, int slope_code, float freq);
    void set_crossover_point(int output, int pass_kind, int freq, int type_code, int slope_code);

    QCPAbstractItem* visible_item_at(const QPointF& pos) const;
    void hover_select(const QPoint& cursor);
    Qt::CursorShape cursor_over_selected() const;
    void select_point(BqfItem* point);
    void hide_band_decorations();
    void place_q_handles();
    void place_value_text();

    bool band_selected() const;
    float handle_q(Side side, double pixel_x) const;
    void drag_q_handle(Side side, double pixel_x);
    void report_q_tick(Side side, double pixel_x);
};
