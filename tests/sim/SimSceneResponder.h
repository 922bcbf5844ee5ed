#pragma once

#include "SimState.h"

#include <QByteArray>
#include <QList>
#include <array>
#include <memory>

class SimDevice;

// How the simulated device takes part in scene exchanges, and what it got.
// Change and read it under SimDevice::lock().
struct SimSceneOptions {
    // Saving (scene data requests 51 s 00 b 00 t).
    bool data_silent = false;      // requests go unanswered
    int step_shift = 0;            // answers carry step + shift (modulo 5): the wrong step
    bool data_twice = false;       // every answer goes out twice
    // Answers to a scene's last step (block 20, step 4) are kept here instead
    // of being sent, for a test to send late.
    bool hold_last_steps = false;
    QList<QByteArray> held_answers;

    // Loading (90 01 / 90 03, blocks, 90 02 / 90 04).
    int unacked_blocks = 0;        // that many blocks go unacknowledged; negative: all of them
    int ack_block_shift = 0;       // acknowledgements name block + shift

    // What arrived.
    QList<QByteArray> write_commands;                 // the 90 xx commands, in order
    int blocks_received = 0;                          // every block frame
    int writes_completed = 0;                         // end commands that stored a write
    bool write_open = false;
    bool write_whole = false;
    std::array<QByteArray, kSimSceneCount> staged{};  // the scenes of the open write
};

// The simulated device's side of scene files. A save is answered from its
// scenes, 40 bytes per step. A load opens with 90 03 (scene 0) or 90 01
// (scenes 0-6); every block 50 s 00 b 00 00 + 200 bytes is kept aside and
// acknowledged with 53 s 00 b; the matching end command 90 04 or 90 02
// stores the kept scenes. Faults on demand (SimSceneOptions). Installed over
// the read-back responder's answer to scene data requests.
class SimSceneResponder {
public:
    static std::shared_ptr<SimSceneOptions> install(SimDevice& device);
};
