#pragma once

#include <QString>
#include <functional>

class QWidget;

// What the scene flows ask of the user and of the program outside the
// device exchange: the file dialogs, the message dialog and the settings
// writer. The program uses defaults(); tests put their own in.
class SceneFlowHooks {
public:
    // Returns the chosen path, or an empty text when the user cancelled.
    using FileChooser = std::function<QString(const QString& caption, const QString& start, const QString& filter)>;
    // A question with the cancel button shown: true when confirmed.
    using Question = std::function<bool(const QString& text)>;
    // A message with the cancel button hidden.
    using Message = std::function<void(const QString& text)>;

    FileChooser choose_save_file;
    FileChooser choose_open_file;
    Question confirm;
    Message warn;
    std::function<void()> save_settings;

    // The system's file dialogs parented to window, the program's message
    // dialog with the warning icon, and the settings file.
    static SceneFlowHooks defaults(QWidget* window);

    static bool confirm_with_dialog(const QString& text);
    static void warn_with_dialog(const QString& text);
};
