#pragma once

#include <qcustomplot.h>

// A response curve on the graph: a QCPGraph whose line is handed to the
// painter as one batch of segments, leaving out those wholly above or below
// the axis rectangle. A curve of 1200 points redrawn at every step of a drag
// costs a fraction of a millisecond this way; drawn as a polyline through
// Qt's wide-line stroker, or segment by segment, it costs several.
class CurveGraph : public QCPGraph {
    Q_OBJECT
public:
    CurveGraph(QCPAxis* key_axis, QCPAxis* value_axis);

protected:
    void drawLinePlot(QCPPainter* painter, const QVector<QPointF>& lines) const override;

private:
    mutable QVector<QLineF> segments;   // kept to draw without allocating
};
