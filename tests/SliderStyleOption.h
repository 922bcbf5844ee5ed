#pragma once

#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

// The style option a slider paints and hit-tests with, at its current
// position, for tests that find its handle as the style places it.
inline QStyleOptionSlider slider_style_option(const QSlider* slider)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.subControls = QStyle::SC_All;
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    option.tickPosition = slider->tickPosition();
    option.tickInterval = slider->tickInterval();
    if (slider->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    option.upsideDown = slider->orientation() == Qt::Vertical ? !slider->invertedAppearance()
                                                               : slider->invertedAppearance();
    return option;
}
