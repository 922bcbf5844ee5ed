#pragma once

#include "SimState.h"

#include <QStringList>

// A device state far from the defaults, and the comparison of the program's
// records with a device state after a read-back.
class SimReadBackCheck {
public:
    // Gives every output, band, mixer cell, source and system switch a value
    // of its own (valid for the protocol; left/right linking stays off so no
    // reply is mirrored onto another output). With whole_db_gains the band
    // gains have no tenths, as band pairs carry them.
    static void vary_state(SimState& state, int seed, bool whole_db_gains = false);

    // "what: record value, device value" for every value of the records and
    // the system switches that differs from the device state; empty when all
    // agree. Reads the records through their accessors.
    static QStringList record_differences(const SimState& state);
};
