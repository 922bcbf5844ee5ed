/*
 * A QCPGraph whose line drawing skips segments that cannot be seen. A pair with a NaN coordinate
 * leaves a gap. A pair lying wholly above, or wholly below, the clip rectangle widened by the
 * pen's reach is dropped. The rest go out in one drawLines call.
 */
#include "CurveGraph.h"

#include <cmath>

CurveGraph::CurveGraph(QCPAxis* key_axis, QCPAxis* value_axis) : QCPGraph(key_axis, value_axis)
{
}

void CurveGraph::drawLinePlot(QCPPainter* painter, const QVector<QPointF>& lines) const
{
    if (painter->pen().style() == Qt::NoPen || painter->pen().color().alpha() == 0)
        return;
    applyDefaultAntialiasingHint(painter);
    // A segment further than the pen's reach outside the rectangle is unseen.
    const double reach = painter->pen().widthF() + 1;
    const QRect area = clipRect();
    const double top = area.top() - reach;
    const double bottom = area.bottom() + reach;
    // segments is a member reused across paints, so it is emptied first.
    segments.clear();
    for (int i = 1; i < lines.size(); ++i) {
        const QPointF& a = lines[i - 1];
        const QPointF& b = lines[i];
        if (std::isnan(a.y()) || std::isnan(b.y()) || std::isnan(a.x()) || std::isnan(b.x()))
            continue;   // a gap in the line
        // Only vertical culling is done; a segment far to the left or right is still drawn.
        if ((a.y() < top && b.y() < top) || (a.y() > bottom && b.y() > bottom))
            continue;
        segments.append(QLineF(a, b));
    }
    painter->drawLines(segments);
}
