#pragma once

#include <QStringList>

class QToolButton;

// A centred menu button with an Ignored width gets the width its size hint
// asks for, and that hint is taken with the form's small font, not the one
// the style sheet draws with: the name it shows would be clipped. fit()
// widens the button to the widest of texts, within its parent.
class MenuButtonWidth {
public:
    static void fit(QToolButton* button, const QStringList& texts);
};
