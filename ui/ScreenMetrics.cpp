#include "ScreenMetrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <atomic>

namespace {
// Used while no screen is known (no platform screen at all).
constexpr QSize kFallbackSize(1920, 1080);

std::atomic<int> override_width{0};
std::atomic<int> override_height{0};
}

QSize ScreenMetrics::size()
{
    if (override_width.load() > 0)
        return QSize(override_width.load(), override_height.load());
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return kFallbackSize;
    // Physical pixels, as the sizing formulas expect.
    return screen->geometry().size() * screen->devicePixelRatio();
}

int ScreenMetrics::width()
{
    return size().width();
}

int ScreenMetrics::height()
{
    return size().height();
}

void ScreenMetrics::set_override(QSize size)
{
    override_height = size.height();
    override_width = size.width();
}

void ScreenMetrics::clear_override()
{
    override_width = 0;
    override_height = 0;
}
