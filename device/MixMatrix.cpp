/*
 * Keeps the mixer routing cells, percent per row and output, sized from the model's output and
 * mixer-input counts, and fills them from per-speaker-type default tables. Every method takes a
 * DeviceLock itself, and nested calls (fill_defaults into reset into apply_speaker_type into
 * write_cell) take it again while it is held. Cells outside the sized rows read as 0 and ignore
 * writes.
 */
#include "MixMatrix.h"

#include "DeviceData.h"
#include "DeviceLock.h"
#include "DeviceTables.h"

namespace {
// Low, ble and coax each have one row per stereo side.
constexpr int kStereoRows = 2;
// Default table layout: high-input cells from byte 0, then low left/right at 10 and 11, ble at 12
// and 13, coax at 14 and 15; for example coax right is byte 15.
constexpr int kLowLeftByte = 10;
}

MixMatrix::MixMatrix(int input_source_code, int mix_source_code)
    : input_source(input_source_code), mix_source(mix_source_code)
{
    fill_defaults();
}

void MixMatrix::fill_defaults()
{
    DeviceLock hold;
    // One zero cell per output in every row until reset fills the defaults.
    const QVector<uint8_t> row(output_count(), 0);
    high = Rows(mixer_input_count(), row);
    low = Rows(kStereoRows, row);
    ble = Rows(kStereoRows, row);
    coax = Rows(kStereoRows, row);
    // The defaults depend on each channel's speaker type, so they are applied only after all rows
    // are sized.
    reset();
}

void MixMatrix::reset()
{
    DeviceLock hold;
    // Walks channel_list rather than output_count; outputs beyond the row size are dropped by
    // write_cell.
    for (int o = 0; o < channel_list.size(); ++o)
        apply_speaker_type(o, channel_list[o]->speaker_type);
}

void MixMatrix::apply_speaker_type(int o, int code)
{
    DeviceLock hold;
    const auto& r = mix_defaults_for(code);
    for (int i = 0; i < high.size(); ++i)
        write_cell(high, i, o, r[i]);
    for (int side = 0; side < kStereoRows; ++side) {
        write_cell(low, side, o, r[kLowLeftByte + side]);
        write_cell(ble, side, o, r[kLowLeftByte + 2 + side]);
        write_cell(coax, side, o, r[kLowLeftByte + 4 + side]);
    }
}

void MixMatrix::read_cell(const Rows& rows, int row, int o, uint8_t& value)
{
    DeviceLock hold;
    // Negative or too-large indices on either axis read as 0.
    const bool inside = row >= 0 && row < rows.size() && o >= 0 && o < rows[row].size();
    value = inside ? rows[row][o] : 0;
}

void MixMatrix::write_cell(Rows& rows, int row, int o, int value)
{
    DeviceLock hold;
    // The value is cut to 8 bits, so 300 stores 44.
    if (row >= 0 && row < rows.size() && o >= 0 && o < rows[row].size())
        rows[row][o] = static_cast<uint8_t>(value);
}

void MixMatrix::get_high(int input, int o, uint8_t& value) const { read_cell(high, input, o, value); }
void MixMatrix::get_low(int row, int o, uint8_t& value) const { read_cell(low, row, o, value); }
void MixMatrix::get_ble(int row, int o, uint8_t& value) const { read_cell(ble, row, o, value); }
void MixMatrix::get_coax(int row, int o, uint8_t& value) const { read_cell(coax, row, o, value); }
void MixMatrix::set_high(int input, int o, int value) { write_cell(high, input, o, value); }
void MixMatrix::set_low(int row, int o, int value) { write_cell(low, row, o, value); }
void MixMatrix::set_ble(int row, int o, int value) { write_cell(ble, row, o, value); }
void MixMatrix::set_coax(int row, int o, int value) { write_cell(coax, row, o, value); }
