#pragma once

#include <qcustomplot.h>

class QTimer;

// A draggable point of the edited output on the graph: a band (ids 0-30,
// labels "1" ... "31"), the low-pass (31, "L") or the high-pass (32, "H").
// It does not move itself: a drag reports the cursor's position and the
// graph moves the point. While held it asks every 500 ms, and once more at
// release, for the value to be sent to the device. A selected point glows.
class BqfItem : public QCPItemText {
    Q_OBJECT
public:
    explicit BqfItem(QCustomPlot* plot);
    ~BqfItem() override;

    // The width and height an unselected point covers when drawn in the
    // font: the padded box around the size text, and the disc, as wide as
    // that box.
    static QSize extent(const QFont& font, const QString& size_text);

    bool is_band() const;
    void select();
    void deselect();

    int bqf_id = 0;
    int channel_id = 0;
    float q_value = 0;
    QTimer* glow_timer;
    QTimer* send_timer;
    QString size_text;
    QColor glow_color;
    int glow_phase = 0;
    int glow_step = 10;
    bool glow_rising = true;
    bool pressed = false;
    bool selected = false;

signals:
    void si_bqf_change(int channelId, int bqfId, float freq, float gain);
    void si_xover_change(int channelId, int bqfId, float freq);
    void si_timer_bqf_change(int channelId, int bqfId);
    void si_timer_xover_change(int channelId, int bqfId);
    void si_bqf_pressed(int channelId, int bqf_id);

public slots:
    void sl_dev_trans_timer_timeout();

protected:
    void draw(QCPPainter* painter) override;
    void mousePressEvent(QMouseEvent* event, const QVariant& details) override;
    void mouseMoveEvent(QMouseEvent* event, const QPointF& startPos) override;
    void mouseReleaseEvent(QMouseEvent* event, const QPointF& startPos) override;

private slots:
    void on_glow_timer();
    void on_send_timer();

private:
    void advance_glow();
    void emit_send_request();
    void draw_disc(QCPPainter* painter, const QRect& box);
    void draw_glow(QCPPainter* painter, const QRect& box);
};
