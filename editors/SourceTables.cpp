/*
 * Maps the function bar's source menus between entry indices and source codes, and works out which
 * entries one menu disables on the other. Each menu is a fixed array of six codes in display
 * order. The Exclusion tables list, for a code held by one side, the code the other side may not
 * take. Lookups fall back to entry 0 for anything unknown, and step_entry walks the entry texts to
 * find a keyboard neighbour.
 */
#include "SourceTables.h"

#include <array>

namespace {

using Codes = std::array<int, SourceTables::kEntryCount>;

constexpr Codes kInputCodes = {SourceTables::kHighLevel, SourceTables::kLowLevel, SourceTables::kPlayer,
                               SourceTables::kBluetooth, SourceTables::kOptical,  SourceTables::kCoaxial};
constexpr Codes kMixCodes = {SourceTables::kHighLevel, SourceTables::kLowLevel, SourceTables::kBluetooth,
                             SourceTables::kOptical,   SourceTables::kCoaxial,  SourceTables::kMixOff};

// One exclusion: while this side holds `own`, the other menu's entry
// `blocked` (a code of that menu) is disabled.
struct Exclusion {
    int own;
    int blocked;
};
// A player input disables Bluetooth in the mix menu, and optical and coaxial each exclude the same
// code on the other side; kMixBlocksInput is the mirror image.
constexpr std::array<Exclusion, 3> kInputBlocksMix = {{{SourceTables::kPlayer, SourceTables::kBluetooth},
                                                       {SourceTables::kOptical, SourceTables::kOptical},
                                                       {SourceTables::kCoaxial, SourceTables::kCoaxial}}};
constexpr std::array<Exclusion, 3> kMixBlocksInput = {{{SourceTables::kBluetooth, SourceTables::kPlayer},
                                                       {SourceTables::kOptical, SourceTables::kOptical},
                                                       {SourceTables::kCoaxial, SourceTables::kCoaxial}}};

const char* const kSameSourceStyle = "QToolButton{color:red;}";
const char* const kPlayerWithBluetoothStyle = "QToolButton{color:gray;}";
const char* const kNormalStyle = "QToolButton{color:#f4f4f4;}";

int code_at(const Codes& codes, int index)
{
    // An index outside the menu, such as -1 or 6, yields the first entry's code, kHighLevel in
    // both menus.
    return index >= 0 && index < SourceTables::kEntryCount ? codes[index] : codes[0];
}

int index_of(const Codes& codes, int code)
{
    for (int i = 0; i < SourceTables::kEntryCount; ++i)
        if (codes[i] == code)
            return i;
    // A code the menu lacks, such as kUnchanged or kMixOff in the input menu, maps to entry 0.
    return 0;
}

QVector<bool> entries_enabled(const Codes& other_codes, const std::array<Exclusion, 3>& rules, int own_code)
{
    QVector<bool> enabled(SourceTables::kEntryCount, true);
    for (const Exclusion& rule : rules)
        if (rule.own == own_code)
            enabled[index_of(other_codes, rule.blocked)] = false;
    return enabled;
}

int first_holding(const QStringList& texts, const QString& text)
{
    for (int i = 0; i < texts.size(); ++i)
        if (texts[i].contains(text, Qt::CaseSensitive))
            return i;
    return -1;
}

} // namespace

int SourceTables::input_code_at(int index) { return code_at(kInputCodes, index); }
int SourceTables::mix_code_at(int index) { return code_at(kMixCodes, index); }
int SourceTables::input_index_of(int code) { return index_of(kInputCodes, code); }
int SourceTables::mix_index_of(int code) { return index_of(kMixCodes, code); }

QVector<bool> SourceTables::mix_entries_enabled(int input_code)
{
    return entries_enabled(kMixCodes, kInputBlocksMix, input_code);
}

QVector<bool> SourceTables::input_entries_enabled(int mix_code)
{
    return entries_enabled(kInputCodes, kMixBlocksInput, mix_code);
}

QString SourceTables::mix_button_style(int input_code, int mix_code)
{
    // A shared source wins over the player/Bluetooth case, so input kOptical with mix kOptical
    // turns the button red.
    if (input_code == mix_code)
        return QString::fromLatin1(kSameSourceStyle);
    if (input_code == kPlayer && mix_code == kBluetooth)
        return QString::fromLatin1(kPlayerWithBluetoothStyle);
    return QString::fromLatin1(kNormalStyle);
}

int SourceTables::step_entry(const QStringList& texts, const QVector<bool>& enabled, const QString& text,
                             int direction)
{
    const int n = texts.size();
    QString wanted = text;
    // Every entry may be passed once; a menu with all neighbours disabled
    // would otherwise search for ever.
    for (int tries = 0; tries < n; ++tries) {
        const int at = first_holding(texts, wanted);
        if (at < 0)
            return -1;
        // Up wraps to the previous entry: with n = 6 and at = 0, (0 + 5) % 6 = 5, the last entry.
        const int next = direction == kStepUp ? (at + n - 1) % n : (at + 1) % n;
        // Entries past the end of a shorter enabled vector count as enabled.
        if (next >= enabled.size() || enabled[next])
            return next;
        // The next pass searches by the disabled entry's own text, and first_holding returns the
        // first entry that contains it, so the walk continues from there.
        wanted = texts[next];
    }
    return -1;
}
