#pragma once

#include <QVector>
#include <cstdint>

// The device-wide routing record: sources and the four matrices of percent
// by (row, output). Cells outside the model's size read as 0 and are not
// written. Field access needs a DeviceLock; the methods take it themselves.
class MixMatrix {
public:
    using Rows = QVector<QVector<uint8_t>>;

    MixMatrix(int input_source_code, int mix_source_code);

    void fill_defaults();
    void reset();
    void apply_speaker_type(int o, int code);

    void get_high(int input, int o, uint8_t& value) const;
    void get_low(int row, int o, uint8_t& value) const;
    void get_ble(int row, int o, uint8_t& value) const;
    void get_coax(int row, int o, uint8_t& value) const;
    void set_high(int input, int o, int value);
    void set_low(int row, int o, int value);
    void set_ble(int row, int o, int value);
    void set_coax(int row, int o, int value);

    int32_t input_source;
    int32_t mix_source;
    Rows high;
    Rows low;
    Rows ble;
    Rows coax;

private:
    static void read_cell(const Rows& rows, int row, int o, uint8_t& value);
    static void write_cell(Rows& rows, int row, int o, int value);
};
