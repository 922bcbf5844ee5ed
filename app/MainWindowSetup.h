#pragma once

#include "LinkTimings.h"
#include "PresetTimings.h"
#include "SceneTimings.h"
#include "SerialPortList.h"
#include "UpgradeDlg.h"
#include "UpgradeTimings.h"

// The waits of the main window. The program keeps these values; tests
// shorten them.
struct MainWindowTimings {
    int heartbeat_ms = 2000;       // heartbeat tick while connected
    int heart_out_ms = 30000;      // no valid frame after an armed tick: link lost
    int long_op_ms = 35000;        // no valid frame during a long exchange: link lost
    int held_send_ms = 500;        // sends of a held slider
    int worker_join_ms = 12000;    // the longest wait for the worker at exit
    int readback_watchdog_ms = 3000;   // stall watchdog of a read-back
    int reset_readback_delay_ms = 3000;   // the device restarts after a factory reset
    int port_poll_ms = 1000;       // serial port arrival and removal
};

// What the main window is built with besides the model: its waits, the
// link's waits, the preset and scene exchanges' waits and where serial ports are
// listed from.
struct MainWindowSetup {
    MainWindowTimings window;
    LinkTimings link;
    PresetTimings presets;
    SceneTimings scenes;
    SerialPortLister ports = SerialPortList::system_ports;

    // ---- firmware upgrade ----
    UpgradeTimings upgrade;
    // Asks for the firmware image; empty: the system's open-file dialog.
    UpgradeDlg::FileChooser choose_firmware_file;
};
