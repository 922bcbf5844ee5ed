#pragma once

#include <QVector>

struct RespCurveHandle;

// The top of the frequency axis: 20000 Hz on the 16-output model.
inline int axis_end_of_model(int model)
{
    return model == 2 ? 20000 : 40000;
}

// The summed line of an engine handle set up as the graph sets up its own:
// 33 nodes, 1200 points, 96000 Hz, log axis from 20 Hz to max_freq.
class ReferenceCurve {
public:
    explicit ReferenceCurve(int max_freq);
    ~ReferenceCurve();
    ReferenceCurve(const ReferenceCurve&) = delete;
    ReferenceCurve& operator=(const ReferenceCurve&) = delete;

    // Every band an enabled peaking filter, each crossover by the code
    // tables of the records.
    void load_records(int output);
    void band(int n, int enable, float gain, float q, float freq);
    void xover(int node, int enable, int pass_kind, int alignment, float freq, int engine_slope);
    QVector<float> line() const;
    // The line as the graph's curve holds it.
    QVector<double> values() const { return widened(line()); }
    static QVector<double> widened(const QVector<float>& line);

    // The line an output's records should give, as the curve holds it.
    static QVector<double> of_records(int output, int max_freq);

private:
    RespCurveHandle* handle_;
    int max_freq_;
};
