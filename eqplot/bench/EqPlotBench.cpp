// Timings of the graph's hot paths, offscreen at the main window's size:
//   - one band-point move, from the mouse event to the updated curve data
//     (hover lookup, clamps, engine node, summed line, curve values, Q handles);
//   - one full repaint with 16 curves of 1200 points and the 33 points.
//   QT_QPA_PLATFORM=offscreen eqplot_bench [--benchmark_filter=...]
#include "CustomEqPlot.h"
#include "BqfItem.h"
#include "DeviceData.h"
#include "ScreenMetrics.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

namespace {

constexpr int kWidth = 1224;
constexpr int kHeight = 730;
constexpr int kSixteenOutputs = 2;
constexpr int kDraggedBand = 15;
constexpr int kStepPx = 24;

CustomEqPlot* plot = nullptr;

void fill_records()
{
    // The edited output 0 keeps its points in one row at 0 dB.
    for (int o = 0; o < output_count(); ++o) {
        for (int band = 0; band < kBandCount && o > 0; ++band)
            set_band_gain_linked(o, band, static_cast<float>((band * 7 + o) % 19 - 9));
        set_hp_slope_linked(o, 4);
        set_lp_slope_linked(o, 7);
    }
}

void make_plot()
{
    ScreenMetrics::set_override(QSize(1920, 1080));
    model_index = kSixteenOutputs;
    DeviceData::instance();
    create_device_records();
    fill_records();
    plot = new CustomEqPlot;
    plot->resize(kWidth, kHeight);
    plot->show();
    current_output = 0;
    plot->select_channel(0);
    for (int o = 1; o < output_count(); ++o)
        plot->show_channel_curve(o);
    plot->replot();
}

void send_mouse(QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, plot->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(plot, &event);
}

void BM_BandPointMove(benchmark::State& state)
{
    // Every run starts from the band in the row at 0 dB.
    set_band_gain_linked(0, kDraggedBand, 0.0f);
    plot->set_band(0, kDraggedBand, 1, static_cast<float>(iso_band_freqs[kDraggedBand]), kDefaultBandQ, 0.0f);
    BqfItem* point = plot->find_point(kDraggedBand);
    const QPoint start = point->position->pixelPosition().toPoint();
    send_mouse(QEvent::MouseMove, start, Qt::NoButton);
    send_mouse(QEvent::MouseButtonPress, start, Qt::LeftButton);
    int64_t moves_applied = 0;
    const QMetaObject::Connection counting =
        QObject::connect(plot, &CustomEqPlot::si_bqf_changed, [&moves_applied] { ++moves_applied; });
    // Above the row of points, so that no other point is nearest to the
    // cursor (which would pause the drag).
    int step = 0;
    for (auto _ : state) {
        const int k = step++ % 8;
        const QPoint to = start + QPoint((k - 4) * kStepPx / 2, -(1 + k % 4) * kStepPx);
        send_mouse(QEvent::MouseMove, to, Qt::LeftButton);
        benchmark::DoNotOptimize(plot->current_curve->data()->size());
    }
    send_mouse(QEvent::MouseButtonRelease, start, Qt::NoButton);
    QObject::disconnect(counting);
    if (moves_applied < state.iterations())
        state.SkipWithError("some moves did not reach the point");
    state.counters["curves"] = plot->graphCount();
}
BENCHMARK(BM_BandPointMove)->Unit(benchmark::kMicrosecond);

void BM_Replot16Curves(benchmark::State& state)
{
    for (auto _ : state)
        plot->replot(QCustomPlot::rpImmediateRefresh);
    state.counters["curves"] = plot->graphCount();
    state.counters["points"] = plot->current_curve->data()->size();
}
BENCHMARK(BM_Replot16Curves)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    make_plot();
    benchmark::RunSpecifiedBenchmarks();
    delete plot;
    return 0;
}
