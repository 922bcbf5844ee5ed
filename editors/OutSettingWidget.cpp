// The output strip: its set-up, the values shown from the records and its
// size at a window width.
#include "OutSettingWidget.h"

#include "DeviceData.h"
#include "DeviceGlobals.h"
#include "MenuButtonWidth.h"
#include "OutputStripValues.h"
#include "ScaledRoom.h"

#include <QGridLayout>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

using namespace strip_values;

namespace {

constexpr double kMinGainDb = -60.0;        // shown as "off"
constexpr double kMaxGainDb = 0.0;
const QList<int> kGainTicks = {-600, -500, -400, -300, -200, -100, 0};
constexpr int kMuteIconSize = 14;

constexpr int kDelayBoxRange = 10000;
constexpr double kMsStepsPerMs = 48.0;
constexpr int kCmMaxValue = 692;
constexpr int kInchMaxValue = 273;
constexpr double kThousandths = 1000.0;

// Width shares of the strip and its controls at a window width w: w x 1300
// divided by these (130, 72 and 43 pixels at 1224).
constexpr int kWidthNumerator = 1300;
constexpr int kStripWidthDivisor = 12240;
constexpr int kGainBoxWidthDivisor = 22032;
constexpr int kButtonWidthDivisor = 36720;
constexpr double kDesignWidth = 1224.0;
constexpr int kGainSliderTravel = 73;   // the gain handle's travel in the strip as drawn
// The frame's share of the strip's width: column stretches 5, 100, 5.
constexpr int kStripSideShare = 10;
constexpr int kStripSideTotal = 110;

const char* const kCheckedButtonSheet =
    "QPushButton::checked{background-color:qlineargradient(x1:0, y1:0, x2:0, y2:1,stop:0 #f54a4a,stop:1 #b12323) }";
const char* const kDelayBoxSheet = "QDoubleSpinBox{background-color:#010001;border-radius:3px;}";

const char* const kPhaseNormalText = QT_TRANSLATE_NOOP("OutSettingWidget", "正相");
const char* const kPhaseInvertedText = QT_TRANSLATE_NOOP("OutSettingWidget", "反相");

double stored_delay_ms(int output)
{
    float d = 0.0f;
    get_channel_delay(output, d);
    // A delay from the device may lie outside what the box can show.
    if (!(d >= 0.0f))
        return 0.0;
    return std::min(static_cast<double>(d), kMaxDelayMs);
}

int thousandths_truncated(double value)
{
    return static_cast<int>(static_cast<int>(value * kThousandths + 0.5) / kThousandths);
}

} // namespace

OutSettingWidget::OutSettingWidget(int output_index, QWidget* parent) : QWidget(parent), output_index_(output_index)
{
    form_.setupUi(this);
    setup_strip();
    build_position_menu();
    gain_timer_.setParent(this);
    gain_timer_.setInterval(kGainTimerMs);
    gain_timer_.setSingleShot(false);
    connect(&gain_timer_, &QTimer::timeout, this, &OutSettingWidget::sl_timer_gain);
    form_.gainSlider->installEventFilter(this);
}

void OutSettingWidget::setup_strip()
{
    form_.selectBtn->setText(QStringLiteral("OUT%1").arg(output_index_ + 1));
    form_.gainSlider->set_tick_values(kGainTicks);
    form_.muteBtn->setStyleSheet(QString::fromLatin1(kCheckedButtonSheet));
    form_.phaseBtn->setStyleSheet(QString::fromLatin1(kCheckedButtonSheet));
    form_.delayDspin->setStyleSheet(QString::fromLatin1(kDelayBoxSheet));
    form_.muteBtn->setIconSize(QSize(kMuteIconSize, kMuteIconSize));
    form_.muteBtn->setIcon(mute_icon(false));
    form_.gainDspin->setContextMenuPolicy(Qt::NoContextMenu);
    form_.gainDspin->setKeyboardTracking(false);
}
// ---- values shown from the records ----

void OutSettingWidget::show_gain_in_box(double gain)
{
    const QSignalBlocker block(form_.gainDspin);
    form_.gainDspin->setValue(form_.gainDspin->without_negative_zero(gain));
}

void OutSettingWidget::show_gain_on_slider(double gain)
{
    const QSignalBlocker block(form_.gainSlider);
    form_.gainSlider->setValue(static_cast<int>(std::lround(gain * kGainSliderScale)));
}

void OutSettingWidget::show_gain(float gain)
{
    // A gain from the device may lie outside the controls' range.
    const double shown = std::isfinite(gain) ? std::clamp(static_cast<double>(gain), kMinGainDb, kMaxGainDb) : kMinGainDb;
    show_gain_in_box(shown);
    show_gain_on_slider(shown);
}

void OutSettingWidget::show_mute(bool mute)
{
    const QSignalBlocker block(form_.muteBtn);
    form_.muteBtn->setChecked(mute);
    form_.muteBtn->setIcon(mute_icon(mute));
}

void OutSettingWidget::show_phase(bool phase)
{
    const QSignalBlocker block(form_.phaseBtn);
    form_.phaseBtn->setChecked(phase);
    set_phase_text(phase);
}

void OutSettingWidget::set_phase_text(bool phase)
{
    form_.phaseBtn->setText(phase ? tr(kPhaseInvertedText) : tr(kPhaseNormalText));
}

void OutSettingWidget::load_values(int index, float gain, float delay_ms, bool mute, bool phase)
{
    if (index != output_index_)
        return;
    show_gain(gain);
    show_delay(delay_ms);
    show_mute(mute);
    show_phase(phase);
}

// The delay in the current unit as it is, off the unit's grid.
void OutSettingWidget::show_delay(float delay_ms)
{
    const QSignalBlocker block(form_.delayDspin);
    form_.delayDspin->setValue(delay_in_unit(delay_ms, delay_unit));
}

void OutSettingWidget::set_delay_unit(int unit)
{
    DelayDoubleSpinBox* box = form_.delayDspin;
    const QSignalBlocker block(box);
    const double d = stored_delay_ms(output_index_);
    box->setRange(0, kDelayBoxRange);
    switch (unit) {
    case DelayDoubleSpinBox::kUnitCm:
        box->set_step_index(thousandths_truncated(delay_in_unit(d, unit)));
        box->setSuffix(QStringLiteral("cm"));
        box->setDecimals(0);
        box->set_max_value(kCmMaxValue);
        box->set_step(1);
        break;
    case DelayDoubleSpinBox::kUnitInch:
        // 20 ms is 272.4 inch, but the longest delay must show as the
        // largest value of the grid.
        box->set_step_index(d == kMaxDelayMs ? kInchMaxValue : thousandths_truncated(delay_in_unit(d, unit)));
        box->setSuffix(QStringLiteral("inch"));
        box->setDecimals(0);
        box->set_max_value(kInchMaxValue);
        box->set_step(1);
        break;
    default:
        unit = DelayDoubleSpinBox::kUnitMs;
        box->set_step_index(static_cast<int>(d * kMsStepsPerMs + 0.5));
        box->setSuffix(QStringLiteral("ms"));
        box->setDecimals(3);
        box->set_max_value(DelayDoubleSpinBox::kMsMaxValue);
        box->set_step(DelayDoubleSpinBox::kMsStep);
        break;
    }
    box->set_unit(unit);
}

void OutSettingWidget::set_link_marked(bool on)
{
    const QSignalBlocker block(form_.selectBtn);
    form_.selectBtn->setChecked(on);
}

void OutSettingWidget::set_select_enabled(bool on)
{
    form_.menuBtn->setEnabled(on);
}

void OutSettingWidget::sl_ResizeWindow(int iWidth)
{
    const int a = iWidth * kWidthNumerator;
    strip_width_ = a / kStripWidthDivisor;
    setMinimumWidth(strip_width_);
    setMaximumWidth(strip_width_);
    form_.gainDspin->setMinimumWidth(a / kGainBoxWidthDivisor);
    form_.gainDspin->setMaximumWidth(a / kGainBoxWidthDivisor);
    for (QWidget* button : {static_cast<QWidget*>(form_.muteBtn), static_cast<QWidget*>(form_.phaseBtn)}) {
        button->setMinimumWidth(a / kButtonWidthDivisor);
        button->setMaximumWidth(a / kButtonWidthDivisor);
    }
    keep_text_heights();
    const double scale = iWidth / kDesignWidth;
    ScaledRoom::keep_slider_travel(form_.gainSlider, kGainSliderTravel, scale);
    MenuButtonWidth::scale_arrow(form_.menuBtn, scale);
    fit_position_button(form_.menuBtn->text());
    apply_menu_style(scale);
}

// A widget not shown yet tells no layout of its new minimum, and a shown
// one tells only its own: the strip's grid would go on placing the frame by
// the name before, so that a long name (in English at 1366 x 768) got its
// room one change late, or never when the name came after the first show,
// and a short one kept the room of the long one. Each layout from the
// button up to the strip's grid measures again, and a shown strip is laid
// out anew at once (one not shown yet is when it is shown).
void OutSettingWidget::fit_position_button(const QString& name)
{
    MenuButtonWidth::fit(form_.menuBtn, {name}, frame_inner_width());
    form_.menuLayout->invalidate();
    form_.verticalLayout_3->invalidate();
    form_.frame->updateGeometry();
    layout()->invalidate();
    if (isVisible())
        layout()->activate();
}

// The frame's inner width at the strip's width, as the layout will give it
// once it has laid the strip out. Every fit of the position button measures
// it so, and never the button's own width, which it may already have grown.
int OutSettingWidget::frame_inner_width() const
{
    if (strip_width_ <= 0)
        return form_.frame->contentsRect().width();
    const auto* grid = qobject_cast<const QGridLayout*>(layout());
    const int spacing = grid ? std::max(0, grid->horizontalSpacing()) : 0;
    const int columns = strip_width_ - 2 * spacing;   // the frame and the two sides
    const int frame = columns - kStripSideShare * columns / kStripSideTotal;
    return frame - 2 * form_.frame->frameWidth();
}

// The controls have an Ignored height, so when the strip is short the
// column's spacers take the height first and a button is left thinner than
// its text or icon; each keeps at least the height its style needs.
// The gain box's design height cap is kept while the font fits under it.
void OutSettingWidget::keep_text_heights()
{
    // The gain box's height cap is for the design size; a large font needs more.
    ScaledRoom::keep_style_height({form_.selectBtn, form_.menuBtn, form_.gainDspin, form_.muteBtn, form_.phaseBtn,
                                   form_.delayDspin});
}
