#pragma once

#include <QList>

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
    // where need be.
    static void keep_style_height(const QList<QWidget*>& controls);
};
