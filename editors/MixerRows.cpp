/*
 * Maps mixer grid rows to a kind and an input, and reads and writes mix_matrix cells while holding
 * DeviceLock. High-level rows come first, one per mixer input, followed by two rows for each
 * stereo kind in kind order. The row arithmetic therefore depends on kLow, kBluetooth and kCoaxial
 * being consecutive. When mix_matrix is null, store does nothing and level gives 0.
 */
#include "MixerRows.h"

#include "DeviceData.h"
#include "SourceTables.h"

#include <algorithm>

namespace {
constexpr int kLeft = 0;
constexpr int kRight = 1;
}

int MixerRows::row_count()
{
    return mixer_input_count() + kStereoRowCount;
}

MixerRows::Row MixerRows::row_at(int row)
{
    const int high_rows = mixer_input_count();
    if (row < 0 || row >= row_count())
        return Row{};
    if (row < high_rows)
        return Row{kHigh, row};
    const int stereo = row - high_rows;
    // With 8 high rows, row 11 gives stereo 3, which is kind kLow + 1 = kBluetooth on the right
    // side.
    return Row{kLow + stereo / 2, stereo % 2 == 0 ? kLeft : kRight};
}

int MixerRows::first_row_of(int kind)
{
    // With 8 high rows, kCoaxial starts at 8 + 2 × 2 = 12.
    return kind == kHigh ? 0 : mixer_input_count() + 2 * (kind - kLow);
}

std::optional<MixerRows::Span> MixerRows::enabled_rows(int input_source)
{
    const auto stereo = [](int kind) { return Span{first_row_of(kind), first_row_of(kind) + kRight}; };
    switch (input_source) {
    case SourceTables::kHighLevel: return Span{0, mixer_input_count() - 1};
    case SourceTables::kLowLevel: return stereo(kLow);
    case SourceTables::kPlayer:
    case SourceTables::kBluetooth: return stereo(kBluetooth);
    case SourceTables::kOptical:
    case SourceTables::kCoaxial: return stereo(kCoaxial);
    default: return std::nullopt;
    }
}

int MixerRows::clamp_percent(int percent)
{
    return std::clamp(percent, kMinPercent, kMaxPercent);
}

int MixerRows::level(int kind, int input, int output)
{
    DeviceLock hold;
    if (!mix_matrix)
        return kMinPercent;
    uint8_t value = 0;
    switch (kind) {
    case kHigh: mix_matrix->get_high(input, output, value); break;
    case kLow: mix_matrix->get_low(input, output, value); break;
    case kBluetooth: mix_matrix->get_ble(input, output, value); break;
    case kCoaxial: mix_matrix->get_coax(input, output, value); break;
    default: break;
    }
    // The stored byte can be as large as 255; clamping turns any value above 100 into 100.
    return clamp_percent(value);
}

void MixerRows::store(int kind, int input, int output, int percent)
{
    DeviceLock hold;
    if (!mix_matrix)
        return;
    const int value = clamp_percent(percent);
    switch (kind) {
    case kHigh: mix_matrix->set_high(input, output, value); break;
    case kLow: mix_matrix->set_low(input, output, value); break;
    case kBluetooth: mix_matrix->set_ble(input, output, value); break;
    case kCoaxial: mix_matrix->set_coax(input, output, value); break;
    default: break;
    }
}
