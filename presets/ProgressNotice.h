#pragma once

#include <QString>

class QLabel;

// A failure shown in red on a progress dialog's label, held for a while with
// the GUI thread blocked before the dialog closes.
class ProgressNotice {
public:
    static void show(QLabel* label, const QString& text, int hold_ms);
};
