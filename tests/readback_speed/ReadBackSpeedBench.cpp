// Timings of the read-back of the 16-output model, offscreen:
//   - BM_ReadBackFrames: every answer frame of a read-back decoded, written
//     into the records and counted by the read-back dialog, all in this one
//     thread (the worker's share and the GUI thread's together), per frame;
//   - BM_EditorRefresh: the refill at the end of a read-back (every strip,
//     the 31 band editors, the crossover controls and the graph);
//   - BM_WholeReadBack: a whole read-back against the simulated device over a
//     pseudo-terminal, the worker in its own thread, ending with the refill;
//     the serial pause after every request is set to 0 (a fixed wait).
//   QT_QPA_PLATFORM=offscreen readback_bench [--benchmark_filter=...]
#include "DeviceData.h"
#include "FrameCodec.h"
#include "LinkProcessDlg.h"
#include "SimReadBackResponder.h"
#include "WindowBench.h"
#include "WriteWorker.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>

namespace {

constexpr int kSixteenOutputs = 2;
constexpr int kOpenWaitMs = 20000;
constexpr int kReadBackWaitMs = 30000;

WindowBench* bench = nullptr;
QList<QByteArray> answer_frames;   // one read-back's answers, frame by frame

void drop_messages(QtMsgType, const QMessageLogContext&, const QString&) {}

QList<QByteArray> split_frames(const QByteArray& bytes)
{
    QList<QByteArray> frames;
    int at = 0;
    while (at + FrameCodec::kOverhead <= bytes.size()) {
        const int size = FrameCodec::kOverhead + static_cast<uint8_t>(bytes.at(at + FrameCodec::kHeaderSize));
        frames << bytes.mid(at, size);
        at += size;
    }
    return frames;
}

void collect_answers()
{
    SimDevice& device = bench->device;
    for (const QByteArray& request : {ReadBackSequence::kDeviceInfoRequest, ReadBackSequence::kChannelsRequest,
                                      ReadBackSequence::kMixerRequest, ReadBackSequence::kEqRequest})
        answer_frames << split_frames(device.receive(FrameCodec::host_frame(request)));
    device.clear_log();
}

// The read-back dialog wired to a worker as after a connection.
void wire(LinkProcessDlg* dlg, WriteWorker* w)
{
    QObject::connect(w, &WriteWorker::si_dev_msg, dlg, &LinkProcessDlg::sl_dev_msg);
    QObject::connect(w, &WriteWorker::si_reload_outChannel_data, dlg, &LinkProcessDlg::sl_out_channel_data);
    QObject::connect(w, &WriteWorker::si_channel_load_success, dlg, &LinkProcessDlg::sl_channel_load_success);
    QObject::connect(w, &WriteWorker::si_reload_source, dlg, &LinkProcessDlg::sl_mix_source);
    QObject::connect(w, &WriteWorker::si_reload_mix_high_data, dlg, &LinkProcessDlg::sl_mix_high_data);
    QObject::connect(w, &WriteWorker::si_reload_mix_blc_data, dlg, &LinkProcessDlg::sl_mix_blc_data);
    QObject::connect(w, &WriteWorker::si_Mix_load_success, dlg, &LinkProcessDlg::sl_mix_blc_data_success);
    QObject::connect(w, &WriteWorker::si_reload_eq_data, dlg, &LinkProcessDlg::sl_eq_data_load);
    QObject::connect(w, &WriteWorker::si_Eq_data_success, dlg, &LinkProcessDlg::sl_Eq_data_success);
    QObject::connect(w, &WriteWorker::si_error, dlg, &LinkProcessDlg::si_load_error);
    QObject::connect(dlg, &LinkProcessDlg::si_request_devdata, w, &WriteWorker::sl_request_data);
}

void BM_ReadBackFrames(benchmark::State& state)
{
    TAVRO& window = *bench->window;
    WriteWorker worker;   // in this thread: every connection below is direct
    QObject::connect(&worker, &WriteWorker::si_Receive, &window, &TAVRO::sl_Receive);
    for (auto _ : state) {
        state.PauseTiming();
        auto* dlg = new LinkProcessDlg;
        wire(dlg, &worker);
        dlg->show();
        state.ResumeTiming();
        for (const QByteArray& frame : answer_frames)
            worker.sl_receive_msg_HID(frame);
        state.PauseTiming();
        if (!dlg->sequence().finished())
            state.SkipWithError("the read-back did not end");
        delete dlg;
        state.ResumeTiming();
    }
    state.counters["frames"] = answer_frames.size();
    state.counters["per_frame"] =
        benchmark::Counter(double(answer_frames.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}

void BM_EditorRefresh(benchmark::State& state)
{
    TAVRO& window = *bench->window;
    for (auto _ : state) {
        window.refill_editors_from_records();
        benchmark::DoNotOptimize(window.ui.eqPlot->current_curve);
    }
    state.counters["per_frame"] =
        benchmark::Counter(double(answer_frames.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}

void BM_WholeReadBack(benchmark::State& state)
{
    TAVRO& window = *bench->window;
    for (auto _ : state) {
        QPointer<LinkProcessDlg> dlg = new LinkProcessDlg;
        wire(dlg, window.worker);
        bool done = false;
        QObject::connect(dlg, &LinkProcessDlg::si_data_readyed, &window, [&] {
            done = true;
            delete dlg.data();
            window.refill_editors_from_records();
        });
        QObject::connect(dlg, &LinkProcessDlg::si_load_error, &window, [&] { delete dlg.data(); });
        dlg->show();
        QElapsedTimer clock;
        clock.start();
        while (dlg && clock.elapsed() < kReadBackWaitMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!done) {
            delete dlg.data();
            state.SkipWithError("the read-back did not end");
            break;
        }
    }
}

BENCHMARK(BM_ReadBackFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeReadBack)->Unit(benchmark::kMillisecond)->UseRealTime();

bool open_link()
{
    TAVRO& w = bench->build();
    w.show();
    QSignalSpy opened(w.worker, &WriteWorker::si_open_res);
    emit w.si_dev_opens();
    if (!opened.wait(kOpenWaitMs) || !opened.first().first().toBool())
        return false;
    device_connected = true;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    // The log lines of every frame go to a file in the program; here they
    // would only measure the terminal.
    qInstallMessageHandler(drop_messages);
    benchmark::Initialize(&argc, argv);
    {
        WindowBench window_bench(kSixteenOutputs);
        bench = &window_bench;
        SimReadBackResponder::install(window_bench.device);
        window_bench.setup.link.serial_pause_ms = 0;
        if (!open_link())
            return 1;
        collect_answers();
        benchmark::RunSpecifiedBenchmarks();
        device_connected = false;
        bench = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
