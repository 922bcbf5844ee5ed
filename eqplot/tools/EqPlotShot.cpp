// Draws the graph offscreen with a few bands and both crossovers set, and
// saves it as a PNG.
//   eqplot_shot [file.png]      (default /tmp/eqplot_shot.png)
#include "CustomEqPlot.h"
#include "DeviceData.h"
#include "ScreenMetrics.h"

#include <QApplication>
#include <cstdio>

namespace {

constexpr int kWidth = 1224;
constexpr int kHeight = 730;
constexpr int kEditedOutput = 2;
constexpr int kSelectedBand = 17;
constexpr int kLinkwitzRiley = 0;
// Slope code 4 reaches the engine as slope 3 (24 dB/oct); code 7 reaches it as its 48 dB/oct slope
// 7.
constexpr int kSlope24 = 4;
constexpr int kSlope48 = 7;

struct Band {
    int index;
    int freq;
    float gain;
    float q;
};

void fill_records()
{
    // Band 17, at 1000 Hz, is the one selected later, so its value text reads
    // "1000Hz4.362Q-6.5dB".
    const Band bands[] = {{3, 40, 5.5f, 1.409f}, {9, 160, -4.0f, 2.201f}, {17, 1000, -6.5f, 4.362f},
                          {23, 4000, 3.0f, 1.031f}, {27, 10000, -2.5f, 2.201f}};
    for (const Band& b : bands) {
        set_band_freq_linked(kEditedOutput, b.index, b.freq);
        set_band_gain_linked(kEditedOutput, b.index, b.gain);
        set_band_q_linked(kEditedOutput, b.index, b.q);
    }
    // Both crossovers lie inside the 20 to 40000 Hz axis of model 0, so neither is switched off as
    // an axis end.
    set_hp_freq_linked(kEditedOutput, 60);
    set_hp_type_linked(kEditedOutput, kLinkwitzRiley);
    set_hp_slope_linked(kEditedOutput, kSlope24);
    set_lp_freq_linked(kEditedOutput, 12000);
    set_lp_type_linked(kEditedOutput, kLinkwitzRiley);
    set_lp_slope_linked(kEditedOutput, kSlope48);
}

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is made, since the platform plugin is chosen when it starts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/eqplot_shot.png");
    // A fixed 1920 x 1080 makes set_margins_for_screen give one step, at least 40 and 30 pixels,
    // on any host.
    ScreenMetrics::set_override(QSize(1920, 1080));
    // Model 0 is not the 16-output model, so the frequency axis runs to 40000 Hz.
    model_index = 0;
    DeviceData::instance();
    create_device_records();
    // The records must exist before they can be filled.
    fill_records();

    CustomEqPlot plot;
    plot.resize(kWidth, kHeight);
    plot.show();
    current_output = kEditedOutput;
    plot.select_channel(kEditedOutput);
    plot.show_channel_curve(0);
    plot.show_channel_curve(4);
    plot.replot();
    plot.select_band(kSelectedBand);
    plot.replot();
    // A failed save exits with 1 and names the path on stderr.
    if (!plot.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    // On success the path goes to stdout.
    std::printf("%s\n", qPrintable(path));
    return 0;
}
