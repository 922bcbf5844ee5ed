#pragma once

#include <QString>

// A notice of the preset dialogs: the message dialog with the warning icon
// and only its confirm button, run modally.
class PresetNotice {
public:
    static void show(const QString& text);
};
