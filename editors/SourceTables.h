#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The input-source and mix-source menus of the function bar as codes: the
// code of each menu entry, the entry of each code, which entries one side
// disables on the other, and the colour of the mix-source button.
class SourceTables {
public:
    static constexpr int kEntryCount = 6;

    static constexpr int kHighLevel = 5;
    static constexpr int kLowLevel = 4;
    static constexpr int kPlayer = 1;
    static constexpr int kBluetooth = 2;
    static constexpr int kOptical = 6;
    static constexpr int kCoaxial = 8;
    static constexpr int kMixOff = 254;
    static constexpr int kUnchanged = 255;   // in a source command

    static constexpr int kStepUp = 0;
    static constexpr int kStepDown = 1;

    // Code of a menu entry; the first entry's code for an index outside the menu.
    static int input_code_at(int index);
    static int mix_code_at(int index);
    // Menu entry of a code; 0 ("高电平") for a code the menu does not list.
    static int input_index_of(int code);
    static int mix_index_of(int code);

    // Enabled state of every mix-menu entry once the input source is `input_code`.
    static QVector<bool> mix_entries_enabled(int input_code);
    // Enabled state of every input-menu entry once the mix source is `mix_code`.
    static QVector<bool> input_entries_enabled(int mix_code);

    // Stylesheet of the mix-source button for the two sources.
    static QString mix_button_style(int input_code, int mix_code);

    // The entry a keyboard step lands on: the first entry whose text holds
    // `text`, then its neighbour (kStepUp the previous, kStepDown the next,
    // wrapping), disabled neighbours skipped by searching again from their
    // text (an entry without an enabled flag counts as enabled). -1 when no
    // entry holds `text` or every step meets a disabled one.
    static int step_entry(const QStringList& texts, const QVector<bool>& enabled, const QString& text,
                          int direction);
};
