#pragma once

#include <QList>

class QSlider;
class QWidget;

// Room for the controls of a layout drawn for the design size, on a window
// of another size.
class ScaledRoom {
public:
    // A designed size in pixels that the window's scale may shrink but
    // never grows, and never to nothing.
    static int shrunk_below_design(int designed, double scale);

    // Controls with an Ignored height get what the layout leaves them, and
    // on a short window that is less than their text or icon needs: each
    // keeps at least the height its style asks for, above a designed cap
    // where need be. Each run starts again from the designed height, so
    // that what a larger font or a longer text needed does not stay.
    static void keep_style_height(const QList<QWidget*>& controls);

    // Each control keeps at least the size its text asks for, measured
    // from its designed minimum as above.
    static void keep_text_size(const QList<QWidget*>& controls);

    // The slider's handle, and the margins that set it on the groove,
    // follow the scale below the design size; the slider keeps the room for
    // its handle to travel at least half its designed travel at the scale.
    static void keep_slider_travel(QSlider* slider, int designed_travel, double scale);
};
