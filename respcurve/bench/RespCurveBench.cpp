// Engine timings beside the reference polar evaluation, and their ratios.
//   respcurve_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "BiquadType.h"
#include "CrossoverPlan.h"
#include "FilterDesign.h"
#include "PolarEvaluator.h"
#include "RespCurveApi.h"

namespace {

constexpr int kPointCount = 1200;
constexpr int kSampleRate = 96000;
constexpr int kLogAxis = 0;
constexpr int kBandCount = 31;
// Nodes 0 to 30 are the bands; the two crossovers follow them, giving 33 nodes.
constexpr int kLowPassNode = 31;
constexpr int kHighPassNode = 32;
constexpr int kNodeCount = 33;
constexpr int kOutputCount = 16;
// Slope 7 means 6 * (7 + 1) = 48 dB/oct.
constexpr int kSlope48 = 7;
constexpr float kBandQ = 2.201f;
// RatioReporter pairs the benchmarks by these name endings.
constexpr char kEngineSuffix[] = "_engine";
constexpr char kPolarSuffix[] = "_polar";

const float kBandFreqs[kBandCount] = {20, 25, 31.5f, 40, 50, 63, 80, 100, 125, 160, 200, 250, 315, 400, 500, 630,
                                      800, 1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000,
                                      12500, 16000, 20000};

// Gains cycle through -12 to 12 dB. For example, band 17 with variant 1 gives (119 + 1) % 25 - 12
// = 8 dB.
float band_gain(int band, int variant) { return static_cast<float>((band * 7 + variant) % 25 - 12); }

// An output as the program holds it: 31 peaking bands, a low-pass and a high-pass.
RespCurveHandle* make_output()
{
    // Nodes are only added here, and their responses stay at 0 dB until load_output sets them.
    RespCurveHandle* h = effectRespCurv_create(kNodeCount, kPointCount, kSampleRate, kLogAxis);
    for (int band = 0; band < kBandCount; ++band) {
        effectRespCurv_add_bqf(h, band);
    }
    effectRespCurv_add_xover(h, kLowPassNode);
    effectRespCurv_add_xover(h, kHighPassNode);
    return h;
}

void load_output(RespCurveHandle* h, int variant)
{
    for (int band = 0; band < kBandCount; ++band) {
        // Every node is set enabled, so the summed line includes all 33.
        effectRespCurv_set_bqf(h, band, 1, respcurve::kPeaking, band_gain(band, variant), kBandQ, kBandFreqs[band]);
    }
    effectRespCurv_set_xover(h, kLowPassNode, 1, respcurve::kLowPassKind, respcurve::kButterworth, 8000.0f + variant,
                             kSlope48);
    effectRespCurv_set_xover(h, kHighPassNode, 1, respcurve::kHighPassKind, respcurve::kLinkwitzRiley,
                             80.0f + variant, kSlope48);
}

// The same work done by the reference evaluation.
class PolarOutput {
public:
    PolarOutput() : axis_(kPointCount), responses_(kNodeCount, std::vector<float>(kPointCount)),
                    scratch_(kPointCount), line_(kPointCount)
    {
        // A one-node handle is made only to read the engine's logarithmic axis, so both sides
        // evaluate the same 1200 frequencies.
        RespCurveHandle* h = effectRespCurv_create(1, kPointCount, kSampleRate, kLogAxis);
        effectRespCurv_get_axisX(h, axis_.data());
        effectRespCurv_destroy(h);
    }

    void set_band(int band, float gain_db)
    {
        respcurve::SectionParams p;
        // Enable stays 0. design_bqf_section copies it to the section, and the polar evaluation
        // ignores it.
        p.type = respcurve::kPeaking;
        p.gain_db = gain_db;
        p.q = kBandQ;
        p.freq_hz = kBandFreqs[band];
        p.sample_rate = kSampleRate;
        respcurve::BiquadSection section = respcurve::BiquadSection::pass_through();
        // Designs the same section that the engine's set_bqf would (kBandQ is above the Q floor),
        // then evaluates it the polar way.
        respcurve::design_bqf_section(section, p);
        PolarEvaluator::evaluate(section, axis_.data(), kPointCount, kSampleRate, responses_[band].data());
    }

    void set_xover(int node, int pass_kind, int alignment, float freq_hz)
    {
        respcurve::XoverParams p;
        p.type = alignment;
        p.slope = kSlope48;
        p.freq_hz = freq_hz;
        p.pass_kind = pass_kind;
        respcurve::BiquadSection sections[respcurve::kXoverSectionCount];
        if (pass_kind == respcurve::kLowPassKind) {
            respcurve::design_lpass_xover(sections, p, kSampleRate);
        } else {
            respcurve::design_hpass_xover(sections, p, kSampleRate);
        }
        std::vector<float>& response = responses_[node];
        std::fill(response.begin(), response.end(), 0.0f);
        // Adding the dB values of the enabled sections matches the engine's product of power
        // ratios.
        for (const respcurve::BiquadSection& section : sections) {
            if (section.enable == 0) {
                continue;
            }
            // scratch_ is reused for every section, so no call allocates.
            PolarEvaluator::evaluate(section, axis_.data(), kPointCount, kSampleRate, scratch_.data());
            for (int i = 0; i < kPointCount; ++i) {
                response[i] += scratch_[i];
            }
        }
    }

    void load(int variant)
    {
        for (int band = 0; band < kBandCount; ++band) {
            set_band(band, band_gain(band, variant));
        }
        set_xover(kLowPassNode, respcurve::kLowPassKind, respcurve::kButterworth, 8000.0f + variant);
        set_xover(kHighPassNode, respcurve::kHighPassKind, respcurve::kLinkwitzRiley, 80.0f + variant);
    }

    // Summing is the same work as the engine's; only the evaluation differs.
    const float* line()
    {
        // The engine also checks enable flags, but every node here is loaded enabled, so the two
        // sums agree.
        std::fill(line_.begin(), line_.end(), 0.0f);
        for (const std::vector<float>& response : responses_) {
            for (int i = 0; i < kPointCount; ++i) {
                line_[i] += response[i];
            }
        }
        return line_.data();
    }

private:
    std::vector<float> axis_;
    std::vector<std::vector<float>> responses_;
    std::vector<float> scratch_;
    std::vector<float> line_;
};

void biquad_node_engine(benchmark::State& state)
{
    RespCurveHandle* h = make_output();
    int variant = 0;
    // Band 17 is the 1000 Hz band. The gain changes every iteration, so each iteration designs and
    // evaluates anew.
    for (auto _ : state) {
        effectRespCurv_set_bqf(h, 17, 1, respcurve::kPeaking, band_gain(17, ++variant), kBandQ, 1000.0f);
    }
    effectRespCurv_destroy(h);
}

void biquad_node_polar(benchmark::State& state)
{
    PolarOutput output;
    int variant = 0;
    for (auto _ : state) {
        output.set_band(17, band_gain(17, ++variant));
    }
}

void crossover_48db_engine(benchmark::State& state)
{
    RespCurveHandle* h = make_output();
    int variant = 0;
    for (auto _ : state) {
        // The corner moves through 8000 to 8099 Hz, and each step redesigns four sections.
        effectRespCurv_set_xover(h, kLowPassNode, 1, respcurve::kLowPassKind, respcurve::kButterworth,
                                 8000.0f + (++variant % 100), kSlope48);
    }
    effectRespCurv_destroy(h);
}

void crossover_48db_polar(benchmark::State& state)
{
    PolarOutput output;
    int variant = 0;
    for (auto _ : state) {
        output.set_xover(kLowPassNode, respcurve::kLowPassKind, respcurve::kButterworth, 8000.0f + (++variant % 100));
    }
}

void summed_line_33_engine(benchmark::State& state)
{
    // Times only the summing of 33 stored responses. It has no polar twin, so no ratio is printed
    // for it.
    RespCurveHandle* h = make_output();
    load_output(h, 0);
    std::vector<float> line(kPointCount);
    for (auto _ : state) {
        effectRespCurv_get_line(h, line.data());
        benchmark::DoNotOptimize(line.data());
    }
    effectRespCurv_destroy(h);
}

void reload_16x33_engine(benchmark::State& state)
{
    std::vector<RespCurveHandle*> outputs;
    for (int o = 0; o < kOutputCount; ++o) {
        outputs.push_back(make_output());
    }
    std::vector<float> line(kPointCount);
    int variant = 0;
    // Each iteration reloads all 33 nodes of each of the 16 outputs and sums each output's line.
    for (auto _ : state) {
        ++variant;
        for (RespCurveHandle* h : outputs) {
            load_output(h, variant % 100);
            effectRespCurv_get_line(h, line.data());
            benchmark::DoNotOptimize(line.data());
        }
    }
    for (RespCurveHandle* h : outputs) {
        effectRespCurv_destroy(h);
    }
}

void reload_16x33_polar(benchmark::State& state)
{
    // Sixteen default-built outputs, each holding its own copy of the axis.
    std::vector<PolarOutput> outputs(kOutputCount);
    int variant = 0;
    for (auto _ : state) {
        ++variant;
        for (PolarOutput& output : outputs) {
            output.load(variant % 100);
            benchmark::DoNotOptimize(output.line());
        }
    }
}

// Prints each engine/polar pair's ratio after the usual console table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Only plain iteration runs without errors are kept, so aggregate rows from
            // repetitions never overwrite a time.
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                // The adjusted time is in each benchmark's own unit. Every pair shares its unit
                // (microseconds, or milliseconds for reload), so the ratio is unit-free.
                times_[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto& entry : times_) {
            const std::string& name = entry.first;
            const std::string::size_type at = name.find(kEngineSuffix);
            if (at == std::string::npos) {
                continue;
            }
            // For example, biquad_node_engine is matched with biquad_node_polar.
            const std::string polar = name.substr(0, at) + kPolarSuffix;
            const auto found = times_.find(polar);
            // A zero engine time is skipped so that nothing is divided by it.
            if (found != times_.end() && entry.second > 0.0) {
                std::printf("%-28s polar / engine = %.1f\n", name.substr(0, at).c_str(), found->second / entry.second);
            }
        }
    }

private:
    std::map<std::string, double> times_;
};

} // namespace

// Microseconds for single-node work, milliseconds for the 16-output reloads.
BENCHMARK(biquad_node_engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(biquad_node_polar)->Unit(benchmark::kMicrosecond);
BENCHMARK(crossover_48db_engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(crossover_48db_polar)->Unit(benchmark::kMicrosecond);
BENCHMARK(summed_line_33_engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(reload_16x33_engine)->Unit(benchmark::kMillisecond);
BENCHMARK(reload_16x33_polar)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Flags the library does not recognise end the run with status 1 before any benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
