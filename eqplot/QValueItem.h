#pragma once

#include <qcustomplot.h>

class QTimer;

// One of the two Q handles beside a selected band: a 7 x 7 pixel outlined
// square. Dragging it sideways reports the cursor's x; while held it repeats
// the last x every 500 ms and once more at release, for the device.
class QValueItem : public QCPItemRect {
    Q_OBJECT
public:
    explicit QValueItem(QCustomPlot* plot);

    bool pressed = false;
    QTimer* send_timer;
    double last_pixel_x = 0;   // kept across drags

signals:
    void si_qvalue_changed(double pixelP_x);
    void si_dll_qvalue_changed(double pixelP_x);

protected:
    void mousePressEvent(QMouseEvent* event, const QVariant& details) override;
    void mouseMoveEvent(QMouseEvent* event, const QPointF& startPos) override;
    void mouseReleaseEvent(QMouseEvent* event, const QPointF& startPos) override;
};
