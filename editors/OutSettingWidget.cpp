#include "OutSettingWidget.h"

#include "DeviceData.h"
#include "DeviceGlobals.h"
#include "MenuButtonWidth.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kGainSliderScale = 10.0;   // the slider carries gain x 10
constexpr double kMinGainDb = -60.0;        // shown as "off"
constexpr double kMaxGainDb = 0.0;
const QList<int> kGainTicks = {-600, -500, -400, -300, -200, -100, 0};
constexpr int kMuteIconSize = 14;

constexpr double kCmPerMs = 34.6;
constexpr double kInchPerCm = 0.3937008;
constexpr double kMaxDelayMs = 20.0;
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
// The frame's share of the strip's width: column stretches 5, 100, 5.
constexpr int kStripSideShare = 10;
constexpr int kStripSideTotal = 110;

constexpr int kMenuMinWidth = 90;
constexpr int kMenuItemPadding = 28;
constexpr int kMenuIndicatorSize = 18;
constexpr int kMenuFontSize = 12;

const char* const kVoiceIcon = ":/TAVRO/resource/png/voice.png";
const char* const kMuteIcon = ":/TAVRO/resource/png/mute.png";
const char* const kCheckedButtonSheet =
    "QPushButton::checked{background-color:qlineargradient(x1:0, y1:0, x2:0, y2:1,stop:0 #f54a4a,stop:1 #b12323) }";
const char* const kDelayBoxSheet = "QDoubleSpinBox{background-color:#010001;border-radius:3px;}";

// %1 minimum width, %2 item padding, %3 indicator size, %4 font size.
const char* const kMenuSheet =
    "QMenu::indicator{width: %3px;height: %3px;}        "
    "QMenu::indicator:checked{image:url(:/TAVRO/resource/png/checked.png);}        "
    "QMenu::indicator:checked:enabled:selected{image:url(:/TAVRO/resource/png/checked_hover.png);}        "
    "QMenu::indicator:checked:disabled{image:url(:/TAVRO/resource/png/checked_disabled.png);}        "
    "QMenu{background-color:#353942;border: 0;padding:0; min-width:%1px;}        "
    "QMenu::item{color: white;font-size:%4px;padding: 2px %2px 2px %2px;margin: 2px 1px;}        "
    "QMenu::item:selected{border:0;background:#04266c;}        "
    "QMenu::item:exclusive:disabled{color: white;background:#646464;font-size:%4px;padding: 2px %2px 2px "
    "2px;margin: 2px 1px;}        "
    "QMenu::item:exclusive:selected{color: white;background:#646464;font-size:%4px;padding: 2px %2px 2px "
    "2px;margin: 2px 1px;}        "
    "QMenu::item:non-exclusive:disabled{color: gray;background:#353942;}        "
    "QMenu::item:non-exclusive:disabled:selected{color: gray;background:#353942;}";

const char* const kPositionNames[OutSettingWidget::kPositionCount] = {
    QT_TRANSLATE_NOOP("OutSettingWidget", "空"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "前左高频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "前左中频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "前左低频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "前左中高"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "前左中低"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "前左全频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "前右高频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "前右中频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "前右低频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "前右中高"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "前右中低"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "前右全频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "后左高频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "后左低频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "后左全频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "后右高频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "后右低频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "后右全频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "中置高频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "中置低频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "中置全频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "左超低频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "右超低频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "超低频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "后左中频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "后右中频"),
};

const char* const kNoneText = QT_TRANSLATE_NOOP("OutSettingWidget", "空");
const char* const kFrontText = QT_TRANSLATE_NOOP("OutSettingWidget", "前置");
const char* const kRearText = QT_TRANSLATE_NOOP("OutSettingWidget", "后置");
const char* const kCentreText = QT_TRANSLATE_NOOP("OutSettingWidget", "中置");
const char* const kSubwooferMenuText = QT_TRANSLATE_NOOP("OutSettingWidget", "超低");
const char* const kLeftText = QT_TRANSLATE_NOOP("OutSettingWidget", "左");
const char* const kRightText = QT_TRANSLATE_NOOP("OutSettingWidget", "右");
const char* const kTweeterText = QT_TRANSLATE_NOOP("OutSettingWidget", "高频");
const char* const kMidrangeText = QT_TRANSLATE_NOOP("OutSettingWidget", "中频");
const char* const kWooferText = QT_TRANSLATE_NOOP("OutSettingWidget", "低频");
const char* const kMidHighText = QT_TRANSLATE_NOOP("OutSettingWidget", "中高频");
const char* const kMidLowText = QT_TRANSLATE_NOOP("OutSettingWidget", "中低频");
const char* const kFullText = QT_TRANSLATE_NOOP("OutSettingWidget", "全频");
const char* const kGainOffText = QT_TRANSLATE_NOOP("OutSettingWidget", "关闭");
const char* const kPhaseNormalText = QT_TRANSLATE_NOOP("OutSettingWidget", "正相");
const char* const kPhaseInvertedText = QT_TRANSLATE_NOOP("OutSettingWidget", "反相");

constexpr int kNoPosition = 0;

// The entries of one side of a place, by speaker kind.
struct FrontSide {
    int t, m, w, mh, ml, f;   // tweeter, midrange, woofer, mid-high, mid-low, full
};
struct RearSide {
    int t, m, w, f;
};
constexpr FrontSide kFrontLeft{1, 2, 3, 4, 5, 6};
constexpr FrontSide kFrontRight{7, 8, 9, 10, 11, 12};
constexpr RearSide kRearLeft{13, 25, 14, 15};
constexpr RearSide kRearRight{16, 26, 17, 18};
constexpr int kCentreTweeter = 19;
constexpr int kCentreWoofer = 20;
constexpr int kCentreFull = 21;
constexpr int kLeftSubwoofer = 22;
constexpr int kRightSubwoofer = 23;
constexpr int kSubwoofer = 24;

bool in_front(const FrontSide& s, int code)
{
    return code == s.t || code == s.m || code == s.w || code == s.mh || code == s.ml || code == s.f;
}

bool in_rear(const RearSide& s, int code)
{
    return code == s.t || code == s.m || code == s.w || code == s.f;
}

const FrontSide* front_side_of(int code)
{
    if (in_front(kFrontLeft, code))
        return &kFrontLeft;
    if (in_front(kFrontRight, code))
        return &kFrontRight;
    return nullptr;
}

const RearSide* rear_side_of(int code)
{
    if (in_rear(kRearLeft, code))
        return &kRearLeft;
    if (in_rear(kRearRight, code))
        return &kRearRight;
    return nullptr;
}

bool is_centre(int code) { return code >= kCentreTweeter && code <= kCentreFull; }
bool is_subwoofer(int code) { return code >= kLeftSubwoofer && code <= kSubwoofer; }

// The entries of the side a position belongs to.
QList<int> side_of(int code)
{
    if (const FrontSide* s = front_side_of(code))
        return {s->t, s->m, s->w, s->mh, s->ml, s->f};
    if (const RearSide* s = rear_side_of(code))
        return {s->t, s->m, s->w, s->f};
    if (is_centre(code))
        return {kCentreTweeter, kCentreWoofer, kCentreFull};
    if (is_subwoofer(code))
        return {kLeftSubwoofer, kRightSubwoofer, kSubwoofer};
    return {};
}

// Entries of the same side whose range overlaps a position held by another
// output (the position itself not included).
QList<int> excluded_by(int code)
{
    if (const FrontSide* s = front_side_of(code)) {
        if (code == s->t)
            return {s->mh, s->f};
        if (code == s->m)
            return {s->mh, s->ml, s->f};
        if (code == s->w)
            return {s->ml, s->f};
        if (code == s->mh)
            return {s->t, s->m, s->ml, s->f};
        if (code == s->ml)
            return {s->m, s->mh, s->w, s->f};
        return {s->t, s->m, s->w, s->mh, s->ml};
    }
    if (const RearSide* s = rear_side_of(code)) {
        if (code == s->f)
            return {s->t, s->m, s->w};
        return {s->f};
    }
    if (is_centre(code))
        return code == kCentreFull ? QList<int>{kCentreTweeter, kCentreWoofer} : QList<int>{kCentreFull};
    if (is_subwoofer(code))
        return code == kSubwoofer ? QList<int>{kLeftSubwoofer, kRightSubwoofer} : QList<int>{kSubwoofer};
    return {};
}

double stored_delay_ms(int output)
{
    float d = 0.0f;
    get_channel_delay(output, d);
    // A delay from the device may lie outside what the box can show.
    if (!(d >= 0.0f))
        return 0.0;
    return std::min(static_cast<double>(d), kMaxDelayMs);
}

// A delay in ms in the box's unit (0 ms, 1 cm, 2 inch; any other shows ms),
// and back.
double delay_in_unit(double ms, int unit)
{
    if (unit == DelayDoubleSpinBox::kUnitCm)
        return ms * kCmPerMs;
    if (unit == DelayDoubleSpinBox::kUnitInch)
        return ms * kCmPerMs * kInchPerCm;
    return ms;
}

double delay_to_ms(double shown, int unit)
{
    if (unit == DelayDoubleSpinBox::kUnitCm)
        return shown / kCmPerMs;
    if (unit == DelayDoubleSpinBox::kUnitInch)
        return shown / kCmPerMs / kInchPerCm;
    return shown;
}

QIcon mute_icon(bool mute)
{
    return QIcon(QString::fromLatin1(mute ? kMuteIcon : kVoiceIcon));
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

QString OutSettingWidget::speaker_position_name(int code)
{
    return valid_speaker_position(code) ? tr(kPositionNames[code]) : QString();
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

// ---- edits ----

void OutSettingWidget::on_selectBtn_toggled(bool checked)
{
    if (checked) {
        emit si_channel_selecte(output_index_);
        return;
    }
    // Only selecting another output unmarks this one.
    set_link_marked(true);
}

void OutSettingWidget::clear_stored_mute()
{
    set_channel_mute(output_index_, 0);
    show_mute(false);
}

void OutSettingWidget::on_gainDspin_valueChanged(double value)
{
    value = form_.gainDspin->drop_negative_zero(value);
    show_gain_on_slider(value);
    const float gain = static_cast<float>(value);
    set_channel_gain(output_index_, gain);
    if (get_channel_mute(output_index_))
        clear_stored_mute();
    // The box sends whether or not a device is connected; the worker writes
    // nothing without an open link.
    emit si_up2dev_gain(output_index_, gain);
    if (lr_link)
        emit si_linkout_update_gain(output_index_, gain);
}

void OutSettingWidget::on_gainSlider_valueChanged(int value)
{
    const double gain_db = value / kGainSliderScale;
    show_gain_in_box(gain_db);
    const float gain = static_cast<float>(gain_db);
    set_channel_gain(output_index_, gain);
    if (form_.muteBtn->isChecked())
        clear_stored_mute();
    if (lr_link)
        emit si_linkout_update_gain(output_index_, gain);
    // A held slider is sent by gain_timer_ and at release.
    if (!slider_held_ && device_connected)
        emit si_up2dev_gain(output_index_, gain);
}

void OutSettingWidget::on_muteBtn_toggled(bool checked)
{
    set_channel_mute(output_index_, checked ? 1 : 0);
    if (device_connected)
        emit si_up2dev_mute(output_index_, checked);
    form_.muteBtn->setIcon(mute_icon(checked));
}

void OutSettingWidget::on_phaseBtn_toggled(bool checked)
{
    set_channel_phase(output_index_, checked ? 1 : 0);
    if (device_connected)
        emit si_up2dev_phase(output_index_, checked);
    set_phase_text(checked);
}

void OutSettingWidget::on_delayDspin_valueChanged(double value)
{
    const float delay = static_cast<float>(std::min(delay_to_ms(value, delay_unit), kMaxDelayMs));
    set_channel_delay(output_index_, delay);
    if (device_connected)
        emit si_up2dev_delay(output_index_, delay);
}

// ---- held slider ----

bool OutSettingWidget::bridged_second_output() const
{
    // In bridge mode the second output follows the first; its strip is
    // disabled, but mouse presses still reach this filter.
    constexpr int kBridgedOutput = 1;
    return output_index_ == kBridgedOutput && btg_on;
}

void OutSettingWidget::slider_pressed()
{
    if (bridged_second_output())
        return;
    slider_held_ = true;
    gain_timer_.start();
}

void OutSettingWidget::slider_released()
{
    slider_held_ = false;
    gain_timer_.stop();
    if (!bridged_second_output())
        sl_timer_gain();
}

bool OutSettingWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == form_.gainSlider) {
        const QEvent::Type type = event->type();
        // A double click is a press too: the slider starts a drag on it.
        const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
        const bool release = type == QEvent::MouseButtonRelease;
        if ((press || release) && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            if (press)
                slider_pressed();
            else
                slider_released();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OutSettingWidget::sl_timer_gain()
{
    if (form_.muteBtn->isChecked())
        clear_stored_mute();
    if (!device_connected)
        return;
    float gain = 0.0f;
    get_channel_gain(output_index_, gain);
    emit si_up2dev_gain(output_index_, gain);
}

void OutSettingWidget::sl_ResizeWindow(int iWidth)
{
    const int a = iWidth * kWidthNumerator;
    setMinimumWidth(a / kStripWidthDivisor);
    setMaximumWidth(a / kStripWidthDivisor);
    form_.gainDspin->setMinimumWidth(a / kGainBoxWidthDivisor);
    form_.gainDspin->setMaximumWidth(a / kGainBoxWidthDivisor);
    for (QWidget* button : {static_cast<QWidget*>(form_.muteBtn), static_cast<QWidget*>(form_.phaseBtn)}) {
        button->setMinimumWidth(a / kButtonWidthDivisor);
        button->setMaximumWidth(a / kButtonWidthDivisor);
    }
    keep_text_heights();
    MenuButtonWidth::scale_arrow(form_.menuBtn, iWidth / kDesignWidth);
    MenuButtonWidth::fit(form_.menuBtn, {form_.menuBtn->text()}, frame_inner_width());
    apply_menu_style(iWidth / kDesignWidth);
}

// The frame's inner width, before the layout has given it its new width.
int OutSettingWidget::frame_inner_width() const
{
    return width() - kStripSideShare * width() / kStripSideTotal - 2 * form_.frame->frameWidth();
}

// The controls have an Ignored height, so when the strip is short the
// column's spacers take the height first and a button is left thinner than
// its text or icon; each keeps at least the height its style needs.
// The gain box's design height cap is kept while the font fits under it.
void OutSettingWidget::keep_text_heights()
{
    for (QWidget* control : {static_cast<QWidget*>(form_.selectBtn), static_cast<QWidget*>(form_.menuBtn),
                             static_cast<QWidget*>(form_.gainDspin), static_cast<QWidget*>(form_.muteBtn),
                             static_cast<QWidget*>(form_.phaseBtn), static_cast<QWidget*>(form_.delayDspin)}) {
        control->ensurePolished();
        const int needed = control->sizeHint().height();
        control->setMinimumHeight(needed);
        // The gain box's cap is for the design size; a large font needs more.
        if (control->maximumHeight() < needed)
            control->setMaximumHeight(needed);
    }
}

// ---- position menu ----

QMenu* OutSettingWidget::new_position_menu()
{
    auto* menu = new QMenu(this);
    menus_.append(menu);
    return menu;
}

QAction* OutSettingWidget::add_header(QMenu* menu, QActionGroup* group, const char* text)
{
    QAction* header = menu->addAction(tr(text));
    header->setCheckable(true);
    header->setEnabled(false);
    group->addAction(header);
    menu_texts_.append({header, text});
    return header;
}

void OutSettingWidget::add_positions(QMenu* menu, const QList<MenuPosition>& entries)
{
    auto* group = new QActionGroup(this);
    group->setExclusive(false);   // one entry per holding output may be checked
    for (const MenuPosition& entry : entries) {
        QAction* action = menu->addAction(tr(entry.text));
        action->setCheckable(true);
        group->addAction(action);
        position_actions_[entry.code] = action;
        menu_texts_.append({action, entry.text});
        connect(action, &QAction::triggered, this, position_slot(entry.code));
    }
}

// The slot of each position entry, by code.
OutSettingWidget::PositionSlot OutSettingWidget::position_slot(int code)
{
    static const PositionSlot by_code[kPositionCount] = {
        &OutSettingWidget::sl_null_act,
        &OutSettingWidget::sl_front_left_tweeter,
        &OutSettingWidget::sl_front_left_midrange,
        &OutSettingWidget::sl_front_left_woofer,
        &OutSettingWidget::sl_front_left_midrange_tweeter,
        &OutSettingWidget::sl_front_left_midrange_woofer,
        &OutSettingWidget::sl_front_left_full,
        &OutSettingWidget::sl_front_right_tweeter,
        &OutSettingWidget::sl_front_right_midrange,
        &OutSettingWidget::sl_front_right_woofer,
        &OutSettingWidget::sl_front_right_midrange_tweeter,
        &OutSettingWidget::sl_front_right_midrange_woofer,
        &OutSettingWidget::sl_front_right_full,
        &OutSettingWidget::sl_rear_left_tweeter,
        &OutSettingWidget::sl_rear_left_woofer,
        &OutSettingWidget::sl_rear_left_full,
        &OutSettingWidget::sl_rear_right_tweeter,
        &OutSettingWidget::sl_rear_right_woofer,
        &OutSettingWidget::sl_rear_right_full,
        &OutSettingWidget::sl_ctweeter,
        &OutSettingWidget::sl_cwoofer,
        &OutSettingWidget::sl_cfull,
        &OutSettingWidget::sl_l_subwoofer,
        &OutSettingWidget::sl_r_subwoofer,
        &OutSettingWidget::sl_f_subwoofer,
        &OutSettingWidget::sl_rear_left_midrange,
        &OutSettingWidget::sl_rear_right_midrange,
    };
    return by_code[code];
}

void OutSettingWidget::build_position_menu()
{
    QMenu* top = new_position_menu();
    QMenu* front = new_position_menu();
    QMenu* rear = new_position_menu();
    QMenu* centre = new_position_menu();
    QMenu* subwoofer = new_position_menu();

    QAction* none = top->addAction(tr(kNoneText));
    position_actions_[kNoPosition] = none;
    menu_texts_.append({none, kNoneText});
    connect(none, &QAction::triggered, this, position_slot(kNoPosition));
    const std::pair<QMenu*, const char*> submenus[] = {
        {front, kFrontText}, {rear, kRearText}, {centre, kCentreText}, {subwoofer, kSubwooferMenuText}};
    for (const auto& [menu, text] : submenus) {
        QAction* carrier = top->addMenu(menu);
        carrier->setText(tr(text));
        menu_texts_.append({carrier, text});
    }

    // Each side of a place has its own group under a header of its side.
    auto* front_headers = new QActionGroup(this);
    for (const auto& [side, header] : {std::pair{kFrontLeft, kLeftText}, std::pair{kFrontRight, kRightText}}) {
        add_header(front, front_headers, header);
        add_positions(front, {{side.t, kTweeterText}, {side.m, kMidrangeText}, {side.w, kWooferText},
                              {side.mh, kMidHighText}, {side.ml, kMidLowText}, {side.f, kFullText}});
    }
    auto* rear_headers = new QActionGroup(this);
    for (const auto& [side, header] : {std::pair{kRearLeft, kLeftText}, std::pair{kRearRight, kRightText}}) {
        add_header(rear, rear_headers, header);
        add_positions(rear, {{side.t, kTweeterText}, {side.m, kMidrangeText}, {side.w, kWooferText},
                             {side.f, kFullText}});
    }
    add_positions(centre, {{kCentreTweeter, kTweeterText}, {kCentreWoofer, kWooferText}, {kCentreFull, kFullText}});
    add_positions(subwoofer, {{kLeftSubwoofer, kPositionNames[kLeftSubwoofer]},
                              {kRightSubwoofer, kPositionNames[kRightSubwoofer]},
                              {kSubwoofer, kPositionNames[kSubwoofer]}});

    apply_menu_style(1.0);
    form_.menuBtn->setMenu(top);
    connect(form_.menuBtn, &QToolButton::clicked, this, &OutSettingWidget::sl_menuBtn_clicked);
}

void OutSettingWidget::apply_menu_style(double scale)
{
    auto scaled = [scale](int size) { return QString::number(static_cast<int>(scale * size)); };
    const QString sheet = QString::fromLatin1(kMenuSheet)
                              .arg(scaled(kMenuMinWidth), scaled(kMenuItemPadding), scaled(kMenuIndicatorSize),
                                   scaled(kMenuFontSize));
    for (QMenu* menu : menus_)
        menu->setStyleSheet(sheet);
}

void OutSettingWidget::sl_menuBtn_clicked()
{
    form_.menuBtn->showMenu();
}

QAction* OutSettingWidget::position_action(int code) const
{
    return valid_speaker_position(code) ? position_actions_[code] : nullptr;
}

int OutSettingWidget::position_of_action(const QAction* action) const
{
    if (!action)
        return -1;
    const auto it = std::find(position_actions_.begin(), position_actions_.end(), action);
    return it == position_actions_.end() ? -1 : static_cast<int>(it - position_actions_.begin());
}

int OutSettingWidget::current_position() const
{
    return current_action_ ? position_of_action(current_action_) : kNoPosition;
}

void OutSettingWidget::choose_position(int code)
{
    if (current_action_)
        emit si_channel_type_changed(output_index_, position_of_action(current_action_), false);
    current_action_ = position_action(code);
    emit si_channel_type_changed(output_index_, code, true);
}

void OutSettingWidget::take_position(int channel_id, int code)
{
    if (channel_id != output_index_) {
        mark_position_taken(code);
        return;
    }
    if (current_action_)
        current_action_->setChecked(false);
    current_action_ = position_action(code);
    if (current_action_)
        current_action_->setChecked(true);
    show_position_name(speaker_position_name(code));
}

void OutSettingWidget::clear_position(int channel_id, int code)
{
    if (channel_id != output_index_) {
        release_position(code);
        return;
    }
    if (current_action_ && position_action(code) == current_action_)
        current_action_->setChecked(false);
    current_action_ = nullptr;
    show_position_name(QString());
}

void OutSettingWidget::set_position_enabled(int code, bool on)
{
    if (QAction* action = position_action(code))
        action->setEnabled(on);
}

bool OutSettingWidget::position_enabled(int code) const
{
    const QAction* action = position_action(code);
    return action && action->isEnabled();
}

void OutSettingWidget::mark_position_taken(int code)
{
    QAction* action = position_action(code);
    if (!action)
        return;
    action->setChecked(true);
    action->setEnabled(false);
    if (code == kNoPosition) {
        action->setEnabled(true);
        return;
    }
    for (int excluded : excluded_by(code))
        set_position_enabled(excluded, false);
}

void OutSettingWidget::release_position(int code)
{
    QAction* action = position_action(code);
    if (!action)
        return;
    action->setChecked(false);
    action->setEnabled(true);
    if (code == kNoPosition)
        return;
    if (front_side_of(code))
        release_front(code);
    else if (rear_side_of(code))
        release_rear(code);
    else if (is_centre(code))
        release_centre(code);
    else
        release_subwoofer(code);
    free_side_if_unheld(code);
}

// The neighbours of a released front entry are judged by their enabled
// state on this strip, not by the positions held.
void OutSettingWidget::release_front(int code)
{
    const FrontSide& s = *front_side_of(code);
    auto enable = [this](std::initializer_list<int> codes) {
        for (int c : codes)
            set_position_enabled(c, true);
    };
    if (code == s.f) {
        enable({s.t, s.m, s.w, s.mh, s.ml});
        return;
    }
    if (code == s.t) {
        if (position_enabled(s.m) && position_enabled(s.ml))
            enable({s.mh});
    } else if (code == s.m) {
        if (position_enabled(s.t))
            enable({s.mh});
        if (position_enabled(s.w))
            enable({s.ml});
    } else if (code == s.w) {
        if (position_enabled(s.m) && position_enabled(s.mh))
            enable({s.ml});
    } else if (code == s.mh) {
        enable({s.t, s.m, s.ml});
    } else if (code == s.ml) {
        enable({s.m, s.w, s.mh});
    }
    if (position_enabled(s.t) && position_enabled(s.m) && position_enabled(s.w) && position_enabled(s.mh)
        && position_enabled(s.ml))
        enable({s.f});
}

void OutSettingWidget::release_rear(int code)
{
    const RearSide& s = *rear_side_of(code);
    if (code == s.f) {
        for (int c : {s.t, s.m, s.w})
            set_position_enabled(c, true);
        return;
    }
    if (position_enabled(s.t) && position_enabled(s.m) && position_enabled(s.w))
        set_position_enabled(s.f, true);
}

void OutSettingWidget::release_centre(int code)
{
    if (code == kCentreFull) {
        set_position_enabled(kCentreTweeter, true);
        set_position_enabled(kCentreWoofer, true);
    } else if (position_enabled(kCentreTweeter) && position_enabled(kCentreWoofer)) {
        set_position_enabled(kCentreFull, true);
    }
}

void OutSettingWidget::release_subwoofer(int code)
{
    if (code == kSubwoofer) {
        set_position_enabled(kLeftSubwoofer, true);
        set_position_enabled(kRightSubwoofer, true);
    } else if (position_enabled(code == kLeftSubwoofer ? kRightSubwoofer : kLeftSubwoofer)) {
        set_position_enabled(kSubwoofer, true);
    }
}

// The neighbour rules can leave entries blocking each other (mid-high
// waiting for mid-low and the other way round) after every position that
// excluded them is gone. Once no other output holds anything on the side,
// the whole side is free again.
void OutSettingWidget::free_side_if_unheld(int code)
{
    const QList<int> side = side_of(code);
    for (int c : side) {
        const QAction* action = position_action(c);
        if (action && action->isChecked() && action != current_action_)
            return;
    }
    for (int c : side)
        set_position_enabled(c, true);
}

void OutSettingWidget::reset_position_menu()
{
    for (int code = kNoPosition + 1; code < kPositionCount; ++code) {
        position_actions_[code]->setChecked(false);
        position_actions_[code]->setEnabled(true);
    }
    current_action_ = nullptr;
}

void OutSettingWidget::retranslate_position_menu()
{
    for (const MenuText& entry : menu_texts_)
        entry.action->setText(tr(entry.source));
    form_.gainDspin->setSpecialValueText(tr(kGainOffText));
    set_phase_text(form_.phaseBtn->isChecked());
    if (current_action_)
        show_position_name(speaker_position_name(current_position()));
}

void OutSettingWidget::show_position_name(const QString& name)
{
    form_.menuBtn->setText(name);
    MenuButtonWidth::fit(form_.menuBtn, {name});
}

void OutSettingWidget::sl_null_act() { choose_position(kNoPosition); }
void OutSettingWidget::sl_front_left_tweeter() { choose_position(kFrontLeft.t); }
void OutSettingWidget::sl_front_left_midrange() { choose_position(kFrontLeft.m); }
void OutSettingWidget::sl_front_left_woofer() { choose_position(kFrontLeft.w); }
void OutSettingWidget::sl_front_left_midrange_tweeter() { choose_position(kFrontLeft.mh); }
void OutSettingWidget::sl_front_left_midrange_woofer() { choose_position(kFrontLeft.ml); }
void OutSettingWidget::sl_front_left_full() { choose_position(kFrontLeft.f); }
void OutSettingWidget::sl_front_right_tweeter() { choose_position(kFrontRight.t); }
void OutSettingWidget::sl_front_right_midrange() { choose_position(kFrontRight.m); }
void OutSettingWidget::sl_front_right_woofer() { choose_position(kFrontRight.w); }
void OutSettingWidget::sl_front_right_midrange_tweeter() { choose_position(kFrontRight.mh); }
void OutSettingWidget::sl_front_right_midrange_woofer() { choose_position(kFrontRight.ml); }
void OutSettingWidget::sl_front_right_full() { choose_position(kFrontRight.f); }
void OutSettingWidget::sl_rear_left_tweeter() { choose_position(kRearLeft.t); }
void OutSettingWidget::sl_rear_left_woofer() { choose_position(kRearLeft.w); }
void OutSettingWidget::sl_rear_left_full() { choose_position(kRearLeft.f); }
void OutSettingWidget::sl_rear_right_tweeter() { choose_position(kRearRight.t); }
void OutSettingWidget::sl_rear_right_woofer() { choose_position(kRearRight.w); }
void OutSettingWidget::sl_rear_right_full() { choose_position(kRearRight.f); }
void OutSettingWidget::sl_ctweeter() { choose_position(kCentreTweeter); }
void OutSettingWidget::sl_cwoofer() { choose_position(kCentreWoofer); }
void OutSettingWidget::sl_cfull() { choose_position(kCentreFull); }
void OutSettingWidget::sl_l_subwoofer() { choose_position(kLeftSubwoofer); }
void OutSettingWidget::sl_r_subwoofer() { choose_position(kRightSubwoofer); }
void OutSettingWidget::sl_f_subwoofer() { choose_position(kSubwoofer); }
void OutSettingWidget::sl_rear_left_midrange() { choose_position(kRearLeft.m); }
void OutSettingWidget::sl_rear_right_midrange() { choose_position(kRearRight.m); }
