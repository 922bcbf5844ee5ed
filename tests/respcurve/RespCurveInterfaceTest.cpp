/*
 * Qt Test checks of the engine's C interface through its effectRespCurv_ calls. Before each test
 * function and data row, init builds a four-node handle on a 64-point log axis: node 0 a +6 dB
 * peak at 1 kHz, node 1 a 24 dB/oct Butterworth high-pass at 80 Hz, node 2 never added, node 3
 * added as a biquad but not designed; cleanup destroys it. Results are read back through the
 * getters and compared exactly, either with fixed values or with a second handle given the same
 * calls. Failing calls are stored as Call closures in a data table so one body checks both the -1
 * return and that nothing readable changed.
 */
#include "RespCurveInterfaceTest.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "FilterCodes.h"

using namespace FilterCodes;
using Call = std::function<int32_t(RespCurveHandle*)>;
// Registered so closures can be carried in a QTest data column.
Q_DECLARE_METATYPE(Call)

namespace {

// Node indices below refer to the roles init gives them; a handle from make_handle has its own
// layout.
constexpr int kNodes = 4;
constexpr int kPoints = 64;
constexpr int kRate = 96000;
// Axis mode 0 is logarithmic; the axis tests show any other value gives a linear axis.
constexpr int kLogAxis = 0;
constexpr int kLinearAxis = 1;
constexpr int kBiquad = 0;
constexpr int kXover = 1;
// Never added as either kind: set_bqf accepts it, the crossover calls refuse it.
constexpr int kFresh = 2;
// Added as a biquad, but init gives it no design.
constexpr int kUnsetBiquad = 3;
// Every refused call returns this.
constexpr int kFailed = -1;

using Points = std::vector<float>;
using HandlePtr = std::unique_ptr<RespCurveHandle, decltype(&effectRespCurv_destroy)>;

// The handle is owned by a unique_ptr with destroy as deleter, so reference handles are freed even
// when a QCOMPARE returns from the test early.
HandlePtr make_handle(int nodes, int points, int axis_mode = kLogAxis)
{
    return HandlePtr(effectRespCurv_create(nodes, points, kRate, axis_mode), &effectRespCurv_destroy);
}

// The getters take no length, so points must be the count the handle was created with; the return
// code is ignored, leaving zeros if the call fails.
Points axis_of(RespCurveHandle* h, int points = kPoints)
{
    Points axis(points);
    effectRespCurv_get_axisX(h, axis.data());
    return axis;
}

Points line_of(RespCurveHandle* h, int points = kPoints)
{
    Points line(points);
    effectRespCurv_get_line(h, line.data());
    return line;
}

Points node_of(RespCurveHandle* h, int node, int points = kPoints)
{
    Points line(points);
    effectRespCurv_get_nodeline(h, node, line.data());
    return line;
}

// Everything a caller can read back from a handle.
std::vector<Points> snapshot(RespCurveHandle* h)
{
    // Axis, summed line, then each node's line, so comparing two snapshots covers everything a
    // caller can read.
    std::vector<Points> all{axis_of(h), line_of(h)};
    for (int node = 0; node < kNodes; ++node) {
        all.push_back(node_of(h, node));
    }
    return all;
}

// Exact comparison; a NaN never counts as equal.
bool all_equal(const Points& values, float expected)
{
    for (float v : values) {
        if (v != expected) {
            return false;
        }
    }
    return true;
}

// An axis that differs from the handle's own.
Points other_axis()
{
    // A linear axis from 30 Hz to 30 + 250 * 63 = 15780 Hz, all below half of kRate.
    Points axis(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        axis[i] = 30.0f + 250.0f * i;
    }
    return axis;
}

void add_failure(const char* name, Call call)
{
    QTest::newRow(name) << call;
}

} // namespace

void RespCurveInterfaceTest::init()
{
    // Each test starts from this same four-node state.
    handle_ = effectRespCurv_create(kNodes, kPoints, kRate, kLogAxis);
    QVERIFY(handle_ != nullptr);
    QCOMPARE(effectRespCurv_add_bqf(handle_, kBiquad), 0);
    QCOMPARE(effectRespCurv_add_xover(handle_, kXover), 0);
    QCOMPARE(effectRespCurv_add_bqf(handle_, kUnsetBiquad), 0);
    // Type 9 is Peaking; the reference handles in later tests repeat this exact call.
    QCOMPARE(effectRespCurv_set_bqf(handle_, kBiquad, 1, Peaking, 6.0f, 1.0f, 1000.0f), 0);
    // Arguments are node, enable, pass kind, alignment, frequency and slope step; slope 3 is 24
    // dB/oct.
    QCOMPARE(effectRespCurv_set_xover(handle_, kXover, 1, HighPassKind, Butterworth, 80.0f, 3), 0);
}

void RespCurveInterfaceTest::cleanup()
{
    effectRespCurv_destroy(handle_);
    handle_ = nullptr;
}

void RespCurveInterfaceTest::failing_call_changes_nothing_data()
{
    QTest::addColumn<Call>("call");
    // Static because the closures keep only the raw pointer out; one extra element lets the "one
    // point over" row hand over 65 floats that really exist.
    static Points buffer(kPoints + 1);
    float* out = buffer.data();
    // [=] copies freqs into each closure, so freqs.data() points into that copy and stays valid
    // after this function returns.
    const Points freqs = other_axis();
    // A named null handle, so the null-handle closures ignore the fixture they are handed.
    RespCurveHandle* null = nullptr;

    add_failure("add_bqf: null handle", [=](RespCurveHandle*) { return effectRespCurv_add_bqf(null, 0); });
    add_failure("add_bqf: node -1", [](RespCurveHandle* h) { return effectRespCurv_add_bqf(h, -1); });
    add_failure("add_bqf: node = count", [](RespCurveHandle* h) { return effectRespCurv_add_bqf(h, kNodes); });
    add_failure("add_xover: null handle", [=](RespCurveHandle*) { return effectRespCurv_add_xover(null, 0); });
    add_failure("add_xover: node -1", [](RespCurveHandle* h) { return effectRespCurv_add_xover(h, -1); });
    add_failure("add_xover: node = count", [](RespCurveHandle* h) { return effectRespCurv_add_xover(h, kNodes); });
    add_failure("set_xZone: null handle", [=](RespCurveHandle*) { return effectRespCurv_set_xZone(null, 20, 20000); });
    // A log axis refuses a lower bound at or below 0 Hz, an upper bound of 0 Hz, and NaN.
    add_failure("set_xZone: log axis from 0 Hz", [](RespCurveHandle* h) { return effectRespCurv_set_xZone(h, 0, 20000); });
    add_failure("set_xZone: log axis from -10 Hz", [](RespCurveHandle* h) { return effectRespCurv_set_xZone(h, -10, 20000); });
    add_failure("set_xZone: log axis to 0 Hz", [](RespCurveHandle* h) { return effectRespCurv_set_xZone(h, 20, 0); });
    add_failure("set_xZone: log axis from NaN", [](RespCurveHandle* h) { return effectRespCurv_set_xZone(h, NAN, 20000); });
    add_failure("set_bqf: null handle", [=](RespCurveHandle*) { return effectRespCurv_set_bqf(null, 0, 1, Peaking, 3, 1, 500); });
    add_failure("set_bqf: node -1", [](RespCurveHandle* h) { return effectRespCurv_set_bqf(h, -1, 1, Peaking, 3, 1, 500); });
    add_failure("set_bqf: node = count", [](RespCurveHandle* h) { return effectRespCurv_set_bqf(h, kNodes, 1, Peaking, 3, 1, 500); });
    // A node of the wrong kind is refused even though it exists.
    add_failure("set_bqf: crossover node", [](RespCurveHandle* h) { return effectRespCurv_set_bqf(h, kXover, 1, Peaking, 3, 1, 500); });
    add_failure("set_xover: null handle", [=](RespCurveHandle*) { return effectRespCurv_set_xover(null, 1, 1, 0, 0, 500, 3); });
    add_failure("set_xover: node -1", [](RespCurveHandle* h) { return effectRespCurv_set_xover(h, -1, 1, 0, 0, 500, 3); });
    add_failure("set_xover: node = count", [](RespCurveHandle* h) { return effectRespCurv_set_xover(h, kNodes, 1, 0, 0, 500, 3); });
    add_failure("set_xover: biquad node", [](RespCurveHandle* h) { return effectRespCurv_set_xover(h, kBiquad, 1, 0, 0, 500, 3); });
    // Unlike set_bqf, set_xover does not turn a fresh node into its kind.
    add_failure("set_xover: fresh node", [](RespCurveHandle* h) { return effectRespCurv_set_xover(h, kFresh, 1, 0, 0, 500, 3); });
    add_failure("set_bqf_enable: null handle", [=](RespCurveHandle*) { return effectRespCurv_set_bqf_enable(null, 0, 0); });
    add_failure("set_bqf_enable: node -1", [](RespCurveHandle* h) { return effectRespCurv_set_bqf_enable(h, -1, 0); });
    add_failure("set_bqf_enable: node = count", [](RespCurveHandle* h) { return effectRespCurv_set_bqf_enable(h, kNodes, 0); });
    add_failure("set_bqf_enable: crossover node", [](RespCurveHandle* h) { return effectRespCurv_set_bqf_enable(h, kXover, 0); });
    add_failure("set_xover_enable: null handle", [=](RespCurveHandle*) { return effectRespCurv_set_xover_enable(null, 1, 0); });
    add_failure("set_xover_enable: node -1", [](RespCurveHandle* h) { return effectRespCurv_set_xover_enable(h, -1, 0); });
    add_failure("set_xover_enable: node = count", [](RespCurveHandle* h) { return effectRespCurv_set_xover_enable(h, kNodes, 0); });
    add_failure("set_xover_enable: biquad node", [](RespCurveHandle* h) { return effectRespCurv_set_xover_enable(h, kBiquad, 0); });
    add_failure("set_xover_enable: fresh node", [](RespCurveHandle* h) { return effectRespCurv_set_xover_enable(h, kFresh, 0); });
    add_failure("set_eq_enable: null handle", [=](RespCurveHandle*) { return effectRespCurv_set_eq_enable(null, 0); });
    add_failure("get_axisX: null handle", [=](RespCurveHandle*) { return effectRespCurv_get_axisX(null, out); });
    add_failure("get_axisX: null destination", [](RespCurveHandle* h) { return effectRespCurv_get_axisX(h, nullptr); });
    add_failure("get_line: null handle", [=](RespCurveHandle*) { return effectRespCurv_get_line(null, out); });
    add_failure("get_line: null destination", [](RespCurveHandle* h) { return effectRespCurv_get_line(h, nullptr); });
    add_failure("get_nodeline: null handle", [=](RespCurveHandle*) { return effectRespCurv_get_nodeline(null, 0, out); });
    add_failure("get_nodeline: node -1", [=](RespCurveHandle* h) { return effectRespCurv_get_nodeline(h, -1, out); });
    add_failure("get_nodeline: node = count", [=](RespCurveHandle* h) { return effectRespCurv_get_nodeline(h, kNodes, out); });
    add_failure("get_nodeline: null destination", [](RespCurveHandle* h) { return effectRespCurv_get_nodeline(h, 0, nullptr); });
    add_failure("update_freqs: null handle", [=](RespCurveHandle*) { return effectRespCurv_update_freqs(null, freqs.data(), kPoints); });
    // The frequency count must equal the handle's point count exactly, one short or one over both
    // fail.
    add_failure("update_freqs: one point short", [=](RespCurveHandle* h) { return effectRespCurv_update_freqs(h, freqs.data(), kPoints - 1); });
    add_failure("update_freqs: one point over", [=](RespCurveHandle* h) { return effectRespCurv_update_freqs(h, out, kPoints + 1); });
    add_failure("update_freqs: null source", [](RespCurveHandle* h) { return effectRespCurv_update_freqs(h, nullptr, kPoints); });
}

void RespCurveInterfaceTest::failing_call_changes_nothing()
{
    QFETCH(Call, call);
    // Reading state before and after checks the refused call had no side effect on the axis or any
    // line.
    const std::vector<Points> before = snapshot(handle_);
    QCOMPARE(call(handle_), kFailed);
    QVERIFY(snapshot(handle_) == before);
}

void RespCurveInterfaceTest::create_refuses_bad_arguments_data()
{
    QTest::addColumn<int>("nodes");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("axis_mode");
    // Fewer than two points, negative nodes or a non-positive rate are refused; zero nodes are
    // accepted, as the next test shows.
    QTest::newRow("one point, log") << 1 << 1 << kRate << kLogAxis;
    QTest::newRow("one point, linear") << 1 << 1 << kRate << kLinearAxis;
    QTest::newRow("no points") << 1 << 0 << kRate << kLogAxis;
    QTest::newRow("negative points") << 1 << -5 << kRate << kLogAxis;
    QTest::newRow("negative nodes") << -1 << kPoints << kRate << kLogAxis;
    QTest::newRow("sample rate 0") << 1 << kPoints << 0 << kLogAxis;
    QTest::newRow("negative sample rate") << 1 << kPoints << -48000 << kLinearAxis;
}

void RespCurveInterfaceTest::create_refuses_bad_arguments()
{
    QFETCH(int, nodes);
    QFETCH(int, points);
    QFETCH(int, rate);
    QFETCH(int, axis_mode);
    QVERIFY(effectRespCurv_create(nodes, points, rate, axis_mode) == nullptr);
}

void RespCurveInterfaceTest::smallest_handles_work()
{
    // Zero nodes with two points: the line is all zeros, node 0 does not exist, and the axis spans
    // the default 10 Hz to 20 kHz.
    HandlePtr no_nodes = make_handle(0, 2);
    QVERIFY(no_nodes);
    QCOMPARE(line_of(no_nodes.get(), 2), Points(2, 0.0f));
    QCOMPARE(effectRespCurv_add_bqf(no_nodes.get(), 0), kFailed);
    QCOMPARE(axis_of(no_nodes.get(), 2), (Points{10.0f, 20000.0f}));
}

void RespCurveInterfaceTest::null_handle_calls_are_harmless()
{
    effectRespCurv_destroy(nullptr);
    // The only call here that returns 0 for a null handle.
    QCOMPARE(effectRespCurv_ChangeViewMode(nullptr, 1), 0);
    const std::vector<Points> before = snapshot(handle_);
    // On a live handle it also changes nothing a caller can read.
    QCOMPARE(effectRespCurv_ChangeViewMode(handle_, 0), 0);
    QVERIFY(snapshot(handle_) == before);
}

void RespCurveInterfaceTest::node_kind_decides_which_setters_apply()
{
    // A fresh node becomes a biquad node on its first set_bqf.
    QCOMPARE(effectRespCurv_set_bqf(handle_, kFresh, 1, Peaking, -4.0f, 2.0f, 300.0f), 0);
    QCOMPARE(effectRespCurv_set_bqf_enable(handle_, kFresh, 0), 0);
    // Once it is a biquad node, the crossover setters refuse it.
    QCOMPARE(effectRespCurv_set_xover_enable(handle_, kFresh, 0), kFailed);
    QCOMPARE(effectRespCurv_set_xover(handle_, kFresh, 1, LowPassKind, Butterworth, 300.0f, 1), kFailed);

    // Changing kind back and forth.
    QCOMPARE(effectRespCurv_add_xover(handle_, kBiquad), 0);
    QCOMPARE(effectRespCurv_set_bqf(handle_, kBiquad, 1, Peaking, 3.0f, 1.0f, 500.0f), kFailed);
    // Low-pass Bessel at 48 dB/oct is accepted on the converted node.
    QCOMPARE(effectRespCurv_set_xover(handle_, kBiquad, 1, LowPassKind, Bessel, 5000.0f, 7), 0);
    QCOMPARE(effectRespCurv_add_bqf(handle_, kXover), 0);
    QCOMPARE(effectRespCurv_set_xover(handle_, kXover, 1, LowPassKind, Bessel, 5000.0f, 7), kFailed);
    QCOMPARE(effectRespCurv_set_bqf(handle_, kXover, 1, Peaking, 3.0f, 1.0f, 500.0f), 0);
}

void RespCurveInterfaceTest::axis_points_data()
{
    QTest::addColumn<int>("axis_mode");
    QTest::addColumn<bool>("set_range");
    QTest::addColumn<float>("low");
    QTest::addColumn<float>("high");
    QTest::addColumn<float>("step");   // linear axes
    QTest::addColumn<float>("last");
    // A log axis created without a range spans 10 Hz to 20 kHz.
    QTest::newRow("log, at creation") << kLogAxis << false << 10.0f << 20000.0f << 0.0f << 20000.0f;
    QTest::newRow("log, 20 Hz to 20 kHz") << kLogAxis << true << 20.0f << 20000.0f << 0.0f << 20000.0f;
    // Step (20000 - 10) / 1199 is 16.672226; 10 + 1199 * step in float gives 19999.998, so the
    // last point is computed like the others, not pinned to 20 kHz.
    QTest::newRow("linear, at creation") << kLinearAxis << false << 10.0f << 20000.0f << 16.672226f << 19999.998f;
    // Mode 5 still gives a linear axis; 23980 / 1199 is exactly 20, so the last point lands
    // exactly on 23980.
    QTest::newRow("linear, any mode but 0") << 5 << true << 0.0f << 23980.0f << 20.0f << 23980.0f;
}

void RespCurveInterfaceTest::axis_points()
{
    QFETCH(int, axis_mode);
    QFETCH(bool, set_range);
    QFETCH(float, low);
    QFETCH(float, high);
    QFETCH(float, step);
    QFETCH(float, last);
    const int points = 1200;
    HandlePtr h = make_handle(1, points, axis_mode);
    if (set_range) {
        QCOMPARE(effectRespCurv_set_xZone(h.get(), low, high), 0);
    }
    const Points axis = axis_of(h.get(), points);
    QCOMPARE(axis.front(), low);
    QCOMPARE(axis.back(), last);
    if (axis_mode == kLogAxis) {
        // For 20 Hz to 20 kHz over 1200 points the ratio is 1000^(1/1199), about 1.005778.
        const double ratio = std::pow(double(high) / double(low), 1.0 / (points - 1));
        for (int i = 1; i < points; ++i) {
            QVERIFY(std::fabs(axis[i] / axis[i - 1] - ratio) < 1e-6);
        }
    } else {
        for (int i = 1; i < points; ++i) {
            // The expected value is computed the same way, step * i + low in float.
            QCOMPARE(axis[i], step * float(i) + low);
        }
    }
}

void RespCurveInterfaceTest::tiny_q_is_replaced()
{
    // The response for Q 0.667 is the reference the tiny and negative Q values must reproduce
    // exactly.
    QCOMPARE(effectRespCurv_set_bqf(handle_, kBiquad, 1, Peaking, 6.0f, 0.667f, 1000.0f), 0);
    const Points fallback = node_of(handle_, kBiquad);
    // 0.0001f itself lies just below 0.0001 once widened.
    for (float q : {0.0f, 0.0001f, -2.0f}) {
        QCOMPARE(effectRespCurv_set_bqf(handle_, kBiquad, 1, Peaking, 6.0f, q, 1000.0f), 0);
        QCOMPARE(node_of(handle_, kBiquad), fallback);
    }
    // 0.00011 is above the limit, so it is used as given and the response differs.
    QCOMPARE(effectRespCurv_set_bqf(handle_, kBiquad, 1, Peaking, 6.0f, 0.00011f, 1000.0f), 0);
    QVERIFY(node_of(handle_, kBiquad) != fallback);
}

void RespCurveInterfaceTest::refused_biquad_keeps_coefficients_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<float>("freq");
    // Frequencies at or above 48 kHz, half of kRate, and type codes outside 0 to 13 are refused.
    QTest::newRow("at half the sample rate") << int(Peaking) << 48000.0f;
    QTest::newRow("above half the sample rate") << int(Peaking) << 70000.0f;
    QTest::newRow("type 14") << 14 << 500.0f;
    QTest::newRow("type -1") << -1 << 500.0f;
}

// The node keeps its coefficients but its response is still recomputed: on a
// new axis it reads what the old design gives there.
void RespCurveInterfaceTest::refused_biquad_keeps_coefficients()
{
    QFETCH(int, type);
    QFETCH(float, freq);
    const Points axis = other_axis();
    // The axis moves first so the recomputation after the refusal is visible.
    QCOMPARE(effectRespCurv_update_freqs(handle_, axis.data(), kPoints), 0);
    // Returns 0 despite the refusal; -9 dB at Q 4 would give a different line had it been
    // designed.
    QCOMPARE(effectRespCurv_set_bqf(handle_, kBiquad, 1, type, -9.0f, 4.0f, freq), 0);

    HandlePtr reference = make_handle(1, kPoints);
    effectRespCurv_update_freqs(reference.get(), axis.data(), kPoints);
    // The reference repeats the peak from init on the same axis.
    effectRespCurv_set_bqf(reference.get(), 0, 1, Peaking, 6.0f, 1.0f, 1000.0f);
    QCOMPARE(node_of(handle_, kBiquad), node_of(reference.get(), 0));
}

void RespCurveInterfaceTest::refused_xover_keeps_sections_data()
{
    QTest::addColumn<int>("pass_kind");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("slope");
    // Pass kinds outside 0 to 1, slopes outside 0 to 7 and alignments outside the plan, each with
    // the others valid.
    QTest::newRow("pass kind 2") << 2 << int(Bessel) << 1;
    QTest::newRow("pass kind -1") << -1 << int(Bessel) << 1;
    QTest::newRow("slope 8") << int(LowPassKind) << int(Bessel) << 8;
    QTest::newRow("slope -1") << int(HighPassKind) << int(Bessel) << -1;
    QTest::newRow("alignment 8") << int(LowPassKind) << 8 << 1;
    QTest::newRow("alignment -1") << int(HighPassKind) << -1 << 1;
    QTest::newRow("alignment far out") << int(HighPassKind) << 1000000 << 1;
}

void RespCurveInterfaceTest::refused_xover_keeps_sections()
{
    QFETCH(int, pass_kind);
    QFETCH(int, alignment);
    QFETCH(int, slope);
    const Points axis = other_axis();
    QCOMPARE(effectRespCurv_update_freqs(handle_, axis.data(), kPoints), 0);
    // Returns 0 although the crossover keeps the sections init designed.
    QCOMPARE(effectRespCurv_set_xover(handle_, kXover, 1, pass_kind, alignment, 3000.0f, slope), 0);

    HandlePtr reference = make_handle(1, kPoints);
    effectRespCurv_add_xover(reference.get(), 0);
    effectRespCurv_update_freqs(reference.get(), axis.data(), kPoints);
    // The reference repeats the crossover from init.
    effectRespCurv_set_xover(reference.get(), 0, 1, HighPassKind, Butterworth, 80.0f, 3);
    QCOMPARE(node_of(handle_, kXover), node_of(reference.get(), 0));
}

void RespCurveInterfaceTest::pass_through_alignment_is_flat_data()
{
    QTest::addColumn<int>("pass_kind");
    QTest::addColumn<int>("slope");
    QTest::newRow("low-pass, 6 dB/oct") << int(LowPassKind) << 0;
    QTest::newRow("high-pass, 48 dB/oct") << int(HighPassKind) << 7;
    // Slope 8 is accepted here because the pass-through alignment ignores the slope.
    QTest::newRow("slope 8") << int(LowPassKind) << 8;
}

void RespCurveInterfaceTest::pass_through_alignment_is_flat()
{
    QFETCH(int, pass_kind);
    QFETCH(int, slope);
    QCOMPARE(effectRespCurv_set_xover(handle_, kXover, 1, pass_kind, PassThrough, 1000.0f, slope), 0);
    // Exactly 0 dB at every point.
    QVERIFY(all_equal(node_of(handle_, kXover), 0.0f));
}

// Chosen for the engine: a section that never got a design passes the signal
// unchanged rather than turning the node into minus infinity.
void RespCurveInterfaceTest::never_designed_biquad_is_flat()
{
    // 60 kHz is above half of kRate, so this first design of node 2 is refused and the node has no
    // coefficients.
    QCOMPARE(effectRespCurv_set_bqf(handle_, kFresh, 1, Peaking, 6.0f, 1.0f, 60000.0f), 0);
    QVERIFY(all_equal(node_of(handle_, kFresh), 0.0f));
    // Type 99 is refused too, and node 3 has had no design before.
    QCOMPARE(effectRespCurv_set_bqf(handle_, kUnsetBiquad, 1, 99, 6.0f, 1.0f, 1000.0f), 0);
    QVERIFY(all_equal(node_of(handle_, kUnsetBiquad), 0.0f));
    // The summed line stays finite even with undesigned nodes included.
    QVERIFY(std::isfinite(line_of(handle_).front()));
}

void RespCurveInterfaceTest::summed_line_follows_enables()
{
    // Node 3 gets a real low shelf so three nodes contribute to the sum.
    QCOMPARE(effectRespCurv_set_bqf(handle_, kUnsetBiquad, 1, LowShelf, -3.0f, 0.7f, 200.0f), 0);
    const Points eq = node_of(handle_, kBiquad);
    const Points xover = node_of(handle_, kXover);
    const Points shelf = node_of(handle_, kUnsetBiquad);
    Points sum(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        // The exact vector comparison needs the float additions in the same order as the engine's
        // sum.
        sum[i] = 0.0f + eq[i] + xover[i] + shelf[i];   // index order
    }
    QCOMPARE(line_of(handle_), sum);

    // The EQ switch drops the biquad nodes from the sum but keeps the crossover.
    QCOMPARE(effectRespCurv_set_eq_enable(handle_, 0), 0);
    QCOMPARE(line_of(handle_), xover);
    QCOMPARE(effectRespCurv_set_eq_enable(handle_, 1), 0);

    QCOMPARE(effectRespCurv_set_xover_enable(handle_, kXover, 0), 0);
    QCOMPARE(effectRespCurv_set_bqf_enable(handle_, kUnsetBiquad, 0), 0);
    // With the crossover and shelf off, only the peak remains.
    QCOMPARE(line_of(handle_), eq);
    // A disabled node keeps its own line.
    QCOMPARE(node_of(handle_, kXover), xover);

    QCOMPARE(effectRespCurv_set_bqf_enable(handle_, kBiquad, 0), 0);
    // With every node off the summed line is all zeros.
    QVERIFY(all_equal(line_of(handle_), 0.0f));

    // set_bqf and set_xover take the enable they are given.
    QCOMPARE(effectRespCurv_set_xover(handle_, kXover, 1, HighPassKind, Butterworth, 80.0f, 3), 0);
    // Re-sending the crossover with enable 1 turns it back on: the line is the crossover alone
    // again.
    QCOMPARE(line_of(handle_), xover);
}

void RespCurveInterfaceTest::update_freqs_moves_axis_only()
{
    const Points eq_before = node_of(handle_, kBiquad);
    const Points axis = other_axis();
    QCOMPARE(effectRespCurv_update_freqs(handle_, axis.data(), kPoints), 0);
    // The axis is replaced by the given values.
    QCOMPARE(axis_of(handle_), axis);
    // Node lines are not recomputed: they still hold the response on the old axis.
    QCOMPARE(node_of(handle_, kBiquad), eq_before);

    // The next design recomputes on the new axis and matches a handle that had that axis from the
    // start.
    QCOMPARE(effectRespCurv_set_bqf(handle_, kBiquad, 1, Peaking, 6.0f, 1.0f, 1000.0f), 0);
    HandlePtr reference = make_handle(1, kPoints);
    effectRespCurv_update_freqs(reference.get(), axis.data(), kPoints);
    effectRespCurv_set_bqf(reference.get(), 0, 1, Peaking, 6.0f, 1.0f, 1000.0f);
    QCOMPARE(node_of(handle_, kBiquad), node_of(reference.get(), 0));
}

void RespCurveInterfaceTest::set_xzone_recomputes_set_nodes()
{
    // Before any node is set only the axis changes.
    HandlePtr unset = make_handle(2, kPoints);
    // Node 1 is a crossover node, but neither node is ever designed.
    effectRespCurv_add_xover(unset.get(), 1);
    QCOMPARE(effectRespCurv_set_xZone(unset.get(), 100.0f, 1000.0f), 0);
    QCOMPARE(axis_of(unset.get()).back(), 1000.0f);
    // Both lines stay at 0 after the range change.
    QVERIFY(all_equal(node_of(unset.get(), 0), 0.0f) && all_equal(node_of(unset.get(), 1), 0.0f));

    // Set nodes follow the new range; nodes never set stay at 0.
    QCOMPARE(effectRespCurv_set_xZone(handle_, 20.0f, 2000.0f), 0);
    // The reference has its range set before its nodes are designed, so equal lines show set_xZone
    // recomputed the existing designs.
    HandlePtr reference = make_handle(2, kPoints);
    effectRespCurv_add_xover(reference.get(), 1);
    effectRespCurv_set_xZone(reference.get(), 20.0f, 2000.0f);
    effectRespCurv_set_bqf(reference.get(), 0, 1, Peaking, 6.0f, 1.0f, 1000.0f);
    effectRespCurv_set_xover(reference.get(), 1, 1, HighPassKind, Butterworth, 80.0f, 3);
    QCOMPARE(node_of(handle_, kBiquad), node_of(reference.get(), 0));
    QCOMPARE(node_of(handle_, kXover), node_of(reference.get(), 1));
    // Node 3, added but never designed, still reads 0.
    QVERIFY(all_equal(node_of(handle_, kUnsetBiquad), 0.0f));
}

// No QApplication is created; the tests need no event loop.
QTEST_APPLESS_MAIN(RespCurveInterfaceTest)
