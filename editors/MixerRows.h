#pragma once

#include <optional>

// The rows of the mixer grid, top to bottom: the high-level inputs of the
// model, then left and right of the low-level, player/Bluetooth and
// optical/coaxial inputs; and the cell levels of mix_matrix they show.
class MixerRows {
public:
    // Cell kinds, as the cells and the dialog's signals carry them.
    static constexpr int kHigh = 0;
    static constexpr int kLow = 1;
    static constexpr int kBluetooth = 2;
    static constexpr int kCoaxial = 3;

    static constexpr int kStereoRowCount = 6;   // two rows for each of the three stereo inputs
    static constexpr int kMinPercent = 0;
    static constexpr int kMaxPercent = 100;

    struct Row {
        int kind = kHigh;
        int input = 0;   // high-level input, or 0 left / 1 right
    };
    struct Span {
        int first;
        int last;
    };

    static int row_count();
    // The row's kind and input; a row outside the grid reads as the first.
    static Row row_at(int row);
    static int first_row_of(int kind);

    // The rows an input source code enables (every other row is disabled);
    // nothing for a code that leaves the rows as they are.
    static std::optional<Span> enabled_rows(int input_source);

    static int clamp_percent(int percent);
    // A cell of mix_matrix, within 0-100 whatever the device stored.
    static int level(int kind, int input, int output);
    static void store(int kind, int input, int output, int percent);
};
