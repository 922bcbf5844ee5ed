#pragma once

#include <QVector>

struct RespCurveHandle;

// One response-curve engine handle per output of the model, all on the
// graph's axis: 33 nodes (bands 0-30, low-pass 31, high-pass 32), 1200
// points at 96000 Hz. Made once by the graph.
//
// Frequencies are held to the graph's range before they reach the engine:
// a device reply may carry 0 or a frequency above half the sample rate,
// which the engine would leave undesigned (a response of -inf that spoils
// the summed line). For the same reason the line handed out is finite.
class RespCurveSet {
public:
    RespCurveSet();
    ~RespCurveSet();
    RespCurveSet(const RespCurveSet&) = delete;
    RespCurveSet& operator=(const RespCurveSet&) = delete;

    int size() const { return handles.size(); }

    // An output outside the set is ignored.
    void get_axis_x(int output, float* destination) const;
    void get_line(int output, float* destination);
    void set_bqf(int output, int node, int enable, int filter_type, float gain_db, float q, float freq);
    void set_hpass(int output, int enable, int type_code, float freq, int engine_slope);
    void set_lpass(int output, int enable, int type_code, float freq, int engine_slope);

    // Engine alignment of a crossover type code of the records.
    static int engine_alignment(int type_code);

private:
    RespCurveHandle* handle(int output) const;

    QVector<RespCurveHandle*> handles;
};
