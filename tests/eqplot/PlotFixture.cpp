/*
 * Sets up one shown CustomEqPlot over freshly created device records and gives tests pixel-level
 * access to it. The constructor first resets the screen override and the shared globals (model,
 * link, connection, current output, dragging). Only then are the records and the graph made. The
 * destructor undoes these steps in reverse, so no state from one test reaches the next. The
 * select, point and pixel helpers read the graph, and the mouse helpers drive it with events the
 * way the window system would.
 */
#include "PlotFixture.h"

#include "BqfItem.h"
#include "EmissionLog.h"
#include "DeviceData.h"
#include "PointDragging.h"
#include "ScreenMetrics.h"

#include <QApplication>
#include <QMouseEvent>
#include <QtTest>

PlotFixture::PlotFixture(int model, QSize screen, QSize size)
{
    // The override is set before the graph exists, so the graph is built for the given screen.
    ScreenMetrics::set_override(screen);
    // Records left by an earlier fixture are dropped before new ones are made for the model set on
    // the next line.
    release_device_records();
    model_index = model;
    lr_link = false;
    device_connected = false;
    current_output = 0;
    point_dragging = false;
    DeviceData::instance();
    create_device_records();
    plot_ = std::make_unique<CustomEqPlot>();
    plot_->resize(size);
    plot_->show();
    if (!QTest::qWaitForWindowExposed(plot_.get()))
        qWarning("graph not exposed");
    plot_->replot();   // lays out the axis rectangle
}

PlotFixture::~PlotFixture()
{
    // The graph is destroyed before the records are released and the screen override is cleared,
    // which reverses the constructor's order.
    plot_.reset();
    release_device_records();
    ScreenMetrics::clear_override();
}

void PlotFixture::select(int output)
{
    // The shared current output is set before select_channel. The replot afterwards puts the new
    // points at their pixel positions.
    current_output = output;
    plot_->select_channel(output);
    plot_->replot();
}

BqfItem* PlotFixture::point(int id) const
{
    return plot_->find_point(id);
}

QPoint PlotFixture::pixel_of_point(int id) const
{
    return point(id)->position->pixelPosition().toPoint();
}

QPoint PlotFixture::pixel(double freq, double gain) const
{
    return QPointF(plot_->xAxis->coordToPixel(freq), plot_->yAxis->coordToPixel(gain)).toPoint();
}

QVector<double> PlotFixture::curve_values(int output) const
{
    QVector<double> values;
    const QCPGraph* curve = plot_->find_curve(output);
    // An output with no curve gives an empty vector.
    if (!curve)
        return values;
    for (auto it = curve->data()->constBegin(); it != curve->data()->constEnd(); ++it)
        values.append(it->value);
    return values;
}

void PlotFixture::move(const QPoint& to, Qt::MouseButtons buttons)
{
    // The event is built by hand so that the held buttons travel with the move, which a drag needs
    // between its press and release.
    QMouseEvent event(QEvent::MouseMove, to, plot_->mapToGlobal(to), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(plot_.get(), &event);
}

void PlotFixture::press(const QPoint& at)
{
    QTest::mousePress(plot_.get(), Qt::LeftButton, Qt::NoModifier, at);
}

void PlotFixture::release(const QPoint& at)
{
    QTest::mouseRelease(plot_.get(), Qt::LeftButton, Qt::NoModifier, at);
}

void PlotFixture::drag(const QPoint& from, const QPoint& to)
{
    // The move before the press places the pointer over the point first.
    move(from);
    press(from);
    move(to, Qt::LeftButton);
    release(to);
}

// Each name is the signal's declared name, so EmissionLog::names() can be compared with plain
// strings.
void watch_graph_signals(EmissionLog& log, CustomEqPlot* plot)
{
    log.watch(plot, "si_bqf_changed", &CustomEqPlot::si_bqf_changed);
    log.watch(plot, "si_xover_changed", &CustomEqPlot::si_xover_changed);
    log.watch(plot, "si_bqf_selected", &CustomEqPlot::si_bqf_selected);
    log.watch(plot, "si_update_passState", &CustomEqPlot::si_update_passState);
    log.watch(plot, "si_eqGain_up2dev", &CustomEqPlot::si_eqGain_up2dev);
    log.watch(plot, "si_eqQvalue_up2dev", &CustomEqPlot::si_eqQvalue_up2dev);
    log.watch(plot, "si_eqFreq_up2dev", &CustomEqPlot::si_eqFreq_up2dev);
    log.watch(plot, "si_eqFreqGain_up2dev", &CustomEqPlot::si_eqFreqGain_up2dev);
    log.watch(plot, "si_channel_hpassfreq_up2dev", &CustomEqPlot::si_channel_hpassfreq_up2dev);
    log.watch(plot, "si_channel_lpassfreq_up2dev", &CustomEqPlot::si_channel_lpassfreq_up2dev);
}
