#pragma once

#include <QStringList>

class QToolButton;

// A centred menu button with an Ignored width gets the width its size hint
// asks for, and that hint is taken with the form's small font, not the one
// the style sheet draws with: the name it shows would be clipped. fit()
// widens the button to the widest of texts and its arrow part, with some
// air where the parent (or the given room) allows.
class MenuButtonWidth {
public:
    static void fit(QToolButton* button, const QStringList& texts);
    static void fit(QToolButton* button, const QStringList& texts, int room);
    // The style sheet's arrow part has a fixed width; on a window smaller
    // than designed it shrinks with the window like the text beside it.
    static void scale_arrow(QToolButton* button, double scale);
};
