#pragma once

#include <QSize>

// The size of the primary screen in pixels, on which every size of the
// program is based. Tests may replace it.
class ScreenMetrics {
public:
    static int width();
    static int height();
    static QSize size();

    // Replaces the screen size until clear_override() is called.
    static void set_override(QSize size);
    static void clear_override();
};
