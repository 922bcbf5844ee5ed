#pragma once

#include "SimState.h"

#include <QByteArray>
#include <QList>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

// Faults the simulated device shows on demand.
struct SimFaults {
    bool silent = false;          // records what it receives, answers nothing
    bool echo_only = false;       // sends back every byte it receives, nothing else
    int delay_ms = 0;             // the transports wait this long before answering
    QByteArray junk_before;       // sent ahead of every answer
    bool bad_checksum = false;    // answers go out with a wrong SUM
    int split_size = 0;           // the serial transport sends answers in pieces this long
    int split_pause_ms = 5;       // between two pieces
    bool other_model = false;     // the device information names another model
};

// A model of the amplifier: the device side of the protocol without any I/O.
// Host frames (AA 88 LEN payload SUM) go in through receive(); each checked
// frame is recorded and handed to the responder of its message type, which
// may change the state and returns the payloads to answer with; these are
// framed (55 88) and returned, the faults applied.
//
// Thread safety: receive() and every method below take the device's lock;
// responders run under it. Code touching `state` directly while a transport
// runs holds lock() (or uses snapshot()).
class SimDevice {
public:
    // Returns the payloads of the answer (message type first), or none.
    // `payload` is the received payload, message type first.
    using Responder = std::function<QList<QByteArray>(SimDevice&, const QByteArray& payload)>;

    explicit SimDevice(int model = 0);

    QByteArray receive(const QByteArray& bytes_from_host);

    void set_responder(uint8_t type, Responder responder);
    // The responder of that type, empty when none (for add-ons that extend it).
    Responder responder(uint8_t type) const;

    // Faults.
    void set_faults(const SimFaults& faults);
    SimFaults faults() const;
    void drop_next_replies(int count);    // answers swallowed, frame by frame
    // The serial transport's pieces of one answer (split_size applied).
    QList<QByteArray> pieces(const QByteArray& answer) const;

    // The model number the device reports: its own, or another one while
    // the other_model fault is set.
    int reported_model() const;

    // Every checked host frame received, whole (AA 88 ... SUM), in order.
    QList<QByteArray> received_frames() const;
    // Their payloads (message type first).
    QList<QByteArray> received_payloads() const;
    // Payloads of one message type only.
    QList<QByteArray> received_of_type(uint8_t type) const;
    int rejected_frames() const;          // bad checksum
    void clear_log();
    // Waits until at least `count` frames have been received.
    bool wait_for_frames(int count, int timeout_ms) const;

    SimState snapshot() const;
    std::unique_lock<std::recursive_mutex> lock() const;

    // Back to the state of a new device of the same model.
    void reset_state();

    SimState state;

private:
    QList<QByteArray> take_frames();
    QByteArray answer_for(const QByteArray& payload);
    QByteArray apply_reply_faults(const QByteArray& frame);

    mutable std::recursive_mutex mutex_;
    mutable std::condition_variable_any frame_arrived_;
    std::array<Responder, 256> responders_{};
    SimFaults faults_;
    int drop_count_ = 0;
    QByteArray inbox_;
    QList<QByteArray> frames_;
    int rejected_ = 0;
};
