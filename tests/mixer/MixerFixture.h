#pragma once

#include "DeviceData.h"
#include "DeviceGlobals.h"
#include "MixChildWidget.h"
#include "MixWidgetDlg.h"
#include "MixerRows.h"
#include "StockSpinBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Fresh records of one model (every global the mixer reads at its start
// value) and a mixer dialog over them, kept alive while the fixture lives.
class MixerFixture {
public:
    explicit MixerFixture(int model = 0, int input_source = kInitialInputSource)
    {
        release_device_records();
        model_index = model;
        device_connected = false;
        DeviceData::instance();
        create_device_records();
        set_input_source(input_source);
    }
    ~MixerFixture()
    {
        delete dialog;
        device_connected = false;
        release_device_records();
    }
    MixerFixture(const MixerFixture&) = delete;
    MixerFixture& operator=(const MixerFixture&) = delete;

    MixWidgetDlg* open(double scale = 1.0)
    {
        delete dialog;
        dialog = new MixWidgetDlg(nullptr, scale);
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        dialog->show();
        return dialog;
    }

    MixWidgetDlg* dialog = nullptr;
};

inline QPushButton* switch_of(MixChildWidget* cell) { return cell->findChild<QPushButton*>("pushButton"); }

// Types over the box's text; every key press is a new level (Return would
// announce the level once more).
inline void type_level(MixChildWidget* cell, const QString& text)
{
    StockSpinBox* box = cell->spin_box();
    box->setFocus();
    box->findChild<QLineEdit*>()->selectAll();
    QTest::keyClicks(box, text);
}

inline int stored_level(int kind, int input, int output)
{
    DeviceLock hold;
    uint8_t value = 0;
    switch (kind) {
    case MixerRows::kHigh: mix_matrix->get_high(input, output, value); break;
    case MixerRows::kLow: mix_matrix->get_low(input, output, value); break;
    case MixerRows::kBluetooth: mix_matrix->get_ble(input, output, value); break;
    default: mix_matrix->get_coax(input, output, value); break;
    }
    return value;
}
