#pragma once

#include "DeviceData.h"
#include "DeviceGlobals.h"
#include "OutSettingWidget.h"
#include "OutputStripSync.h"
#include "SliderStyleOption.h"

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QList>
#include <QMouseEvent>
#include <QObject>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <memory>
#include <vector>

// Fresh records of one model and its strips, wired as the main window wires
// the position notices. The globals a strip reads start from their defaults.
class StripFixture {
public:
    explicit StripFixture(int strip_count = 4, int model = 0)
    {
        release_device_records();
        model_index = model;
        device_connected = false;
        lr_link = false;
        btg_on = false;
        delay_unit = 0;
        current_output = 0;
        DeviceData::instance();
        create_device_records();
        for (int i = 0; i < strip_count; ++i) {
            owned_.push_back(std::make_unique<OutSettingWidget>(i));
            strips.append(owned_.back().get());
        }
        for (OutSettingWidget* strip : strips)
            QObject::connect(strip, &OutSettingWidget::si_channel_type_changed, strip,
                             [this](int channel_id, int type, bool selected) {
                                 OutputStripSync::apply_position_notice(strips, channel_id, type, selected);
                             });
    }
    ~StripFixture()
    {
        owned_.clear();
        device_connected = false;
        lr_link = false;
        btg_on = false;
        delay_unit = 0;
        release_device_records();
    }
    StripFixture(const StripFixture&) = delete;
    StripFixture& operator=(const StripFixture&) = delete;

    OutSettingWidget* strip(int i) const { return strips.at(i); }

    // Shows every output's stored position on every strip, as the main
    // window's refresh does.
    void take_stored_positions() const
    {
        for (int i = 0; i < strips.size(); ++i)
            for (OutSettingWidget* s : strips)
                s->take_position(i, get_speaker_type(i));
    }

    QList<OutSettingWidget*> strips;

private:
    std::vector<std::unique_ptr<OutSettingWidget>> owned_;
};

// A left-button press, double click or release on the slider's handle, where
// a press starts a drag and leaves the value alone (a press on the groove
// would page the slider towards the pointer).
inline void mouse_on_handle(QSlider* slider, QEvent::Type type)
{
    const QStyleOptionSlider option = slider_style_option(slider);
    const QPoint at = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center();
    const bool release = type == QEvent::MouseButtonRelease;
    QMouseEvent event(type, at, slider->mapToGlobal(at), Qt::LeftButton, release ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(slider, &event);
}

// Replaces the box's text by typing and confirms it with Return.
inline void type_into(QAbstractSpinBox* box, const QString& text)
{
    box->findChild<QLineEdit*>()->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

inline float stored_gain(int output)
{
    float gain = 99.0f;
    get_channel_gain(output, gain);
    return gain;
}
