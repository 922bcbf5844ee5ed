#pragma once

#include "CustomEqPlot.h"

#include <QPoint>
#include <QSize>
#include <QVector>
#include <memory>

class BqfItem;

// Fresh records of a model and a graph at the main window's size on a
// 1920 x 1080 screen (or at the given size), shown offscreen so that pixel
// positions are real.
class PlotFixture {
public:
    explicit PlotFixture(int model = 0, QSize screen = QSize(1920, 1080), QSize size = QSize(1224, 730));
    ~PlotFixture();

    CustomEqPlot& graph() { return *plot_; }
    // Makes the output the edited one, as the main window does.
    void select(int output);

    BqfItem* point(int id) const;
    QPoint pixel_of_point(int id) const;
    QPoint pixel(double freq, double gain) const;
    QVector<double> curve_values(int output) const;

    // Mouse events delivered to the plot as the window system would.
    void move(const QPoint& to, Qt::MouseButtons buttons = Qt::NoButton);
    void press(const QPoint& at);
    void release(const QPoint& at);
    // Hover onto the point, press, one move to the target, release.
    void drag(const QPoint& from, const QPoint& to);

private:
    std::unique_ptr<CustomEqPlot> plot_;
};

class EmissionLog;
// Watches every signal of the graph, named as declared.
void watch_graph_signals(EmissionLog& log, CustomEqPlot* plot);
