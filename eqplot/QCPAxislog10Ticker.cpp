#include "QCPAxislog10Ticker.h"

#include <array>

namespace {

struct Tick {
    double freq;
    const char* label;
};

constexpr std::array<Tick, 29> kTicks = {{
    {20, "20"}, {30, ""}, {40, ""}, {50, "50"}, {60, ""}, {70, ""}, {80, ""}, {90, ""},
    {100, "100"}, {200, "200"}, {300, ""}, {400, ""}, {500, "500"}, {600, ""}, {700, ""}, {800, ""}, {900, ""},
    {1000, "1K"}, {2000, "2K"}, {3000, ""}, {4000, ""}, {5000, "5K"}, {6000, ""}, {7000, ""}, {8000, ""},
    {9000, ""}, {10000, "10K"}, {20000, "20K"}, {40000, "40K"},
}};

// QCustomPlot trims the ticks to the visible range before it asks for the
// labels, so a label is looked up by its tick rather than by its place.
QString label_of(double tick)
{
    for (const Tick& t : kTicks)
        if (t.freq == tick)
            return QString::fromLatin1(t.label);
    return QString();
}

} // namespace

QVector<double> QCPAxislog10Ticker::createTickVector(double, const QCPRange&)
{
    QVector<double> ticks;
    ticks.reserve(static_cast<int>(kTicks.size()));
    for (const Tick& t : kTicks)
        ticks.append(t.freq);
    return ticks;
}

QVector<QString> QCPAxislog10Ticker::createLabelVector(const QVector<double>& ticks, const QLocale&, QChar, int)
{
    QVector<QString> labels;
    labels.reserve(ticks.size());
    for (double tick : ticks)
        labels.append(label_of(tick));
    return labels;
}
