#pragma once

#include <QStringList>

class QCustomPlot;
class QWidget;

// Whether what a window shows is whole: every visible label, button,
// check box, radio button and line edit under a widget holds its text in
// the rectangle its style gives that text, with no glyph cut by an edge
// and none covered by a control stacked above it; check boxes and radio
// buttons show their indicator at its size. Each fault is one line that
// names the widget, its text and the needed against the available size.
namespace text_fit {

QStringList check_widgets(QWidget* root);

// The graph: both axes with their tick labels inside the plot, and every
// visible band point inside the area it is clipped to.
QStringList check_plot(QCustomPlot* plot);

} // namespace text_fit
