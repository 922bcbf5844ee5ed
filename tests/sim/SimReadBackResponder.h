#pragma once

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <memory>

class SimDevice;

// How the simulated device answers a read-back, switchable while it runs
// (change it under SimDevice::lock()).
struct SimReadBackOptions {
    uint8_t output_type = 0x01;   // 0x01 or 0x02 for the output replies
    uint8_t mixer_type = 0x11;    // 0x10 or 0x11 for the mixer and source replies
    bool band_pairs = false;      // EQ bands two by two (whole-dB gains only)
    // Requests of this step (0 device information, 1 outputs, 2 mixer, 3 EQ)
    // go unanswered: stall_requests of them, or every one when negative.
    int stall_step = -1;
    int stall_requests = -1;
};

// The simulated device's answers to the four read-back requests and to the
// scene data requests, made from its own state:
//   F0 00 FF FF  device information (its model, or another with other_model)
//   F0 01 F1 FF  one output reply per output, then the system reply
//   F0 02 FF FF  the sources, each output's high-level and other rows, F0 02 FF FF
//   F0 03 F1 A0  every band of every output (or band pairs), F0 03 F1 00
//   51 s 00 b 00 t  the 40 bytes of step t of block b of scene s
class SimReadBackResponder {
public:
    static constexpr int kSceneAnswerSize = 40;

    static std::shared_ptr<SimReadBackOptions> install(SimDevice& device);

    // The answers themselves (the caller holds the device's lock).
    static QList<QByteArray> device_info(const SimDevice& device);
    static QList<QByteArray> outputs(const SimDevice& device, const SimReadBackOptions& options);
    static QList<QByteArray> mixer(const SimDevice& device, const SimReadBackOptions& options);
    static QList<QByteArray> eq(const SimDevice& device, const SimReadBackOptions& options);
    static QList<QByteArray> scene_answer(const SimDevice& device, const QByteArray& request);
};
