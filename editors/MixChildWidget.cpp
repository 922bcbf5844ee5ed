/*
 * One mixer cell, linking one input to one output through a switch and a percent box. percent_
 * keeps the level even while the cell is off. Each control is updated with the other's signals
 * blocked, so only the user's own action emits si_mix_change. set_state shows a device level
 * without emitting anything. Switching on at level 0 restores MixerRows::kMaxPercent, and typing a
 * level sets the switch to match.
 */
#include "MixChildWidget.h"

#include "MixerRows.h"

#include <QEvent>
#include <QIcon>
#include <QSignalBlocker>

namespace {

constexpr int kIconSize = 11;
const char* const kOnIcon = ":/TAVRO/resource/png/mixenable.png";
const char* const kOffIcon = ":/TAVRO/resource/png/mixdisable.png";

// The switch shows blue when checked, grey when unchecked and a darker blue when checked but
// disabled.
const char* const kButtonSheet =
    "QPushButton{border:1px solid black;}"
    "QPushButton:checked{border:1px solid black;"
    "background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #2da5ff,stop:1 #0066b3);}"
    "QPushButton:!checked{border:none;"
    "background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #767676,stop:1 #2e2e2e);}"
    "QPushButton:checked:disabled{"
    "background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #1b4e73,stop:1 #0c3859);}";
const char* const kBoxSheet =
    "QSpinBox{color:white;background-color:transparent;}QSpinBox:disabled{color:gray;}";
const char* const kFrameSheet =
    "QFrame{background-color: rgb(63, 67, 75);border-radius:4px;}"
    "QFrame:disabled{background-color:#24292e;}";

} // namespace

MixChildWidget::MixChildWidget(QWidget* parent) : QWidget(parent)
{
    ui.setupUi(this);
    ui.pushButton->setStyleSheet(QString::fromLatin1(kButtonSheet));
    ui.pushButton->setFocusPolicy(Qt::NoFocus);
    ui.pushButton->setIconSize(QSize(kIconSize, kIconSize));
    ui.pushButton->setIcon(QIcon(QString::fromLatin1(kOffIcon)));
    ui.spinBox->setStyleSheet(QString::fromLatin1(kBoxSheet));
    // Works with the event filter, which gives wheel steps to the box only once it has focus.
    ui.spinBox->setFocusPolicy(Qt::StrongFocus);
    ui.spinBox->installEventFilter(this);
}

void MixChildWidget::set_state(int percent)
{
    // A level the device reported above 100 would be sent as it is when
    // the cell is switched on again.
    percent_ = MixerRows::clamp_percent(percent);
    {
        const QSignalBlocker button_blocker(ui.pushButton);
        const QSignalBlocker box_blocker(ui.spinBox);
        show_switch(percent_ != 0);
        ui.spinBox->setValue(percent_);
    }
    // The frame's sheet is applied again on every set_state call.
    ui.frame->setStyleSheet(QString::fromLatin1(kFrameSheet));
}

void MixChildWidget::on_pushButton_toggled(bool checked)
{
    // Switching on at 0 would send 0, so the cell takes the full level instead.
    if (checked && percent_ == 0)
        percent_ = MixerRows::kMaxPercent;
    show_switch(checked);
    // When off, the cell sends and shows 0 but keeps percent_. show_level blocks the box, so
    // on_spinBox_valueChanged does not overwrite percent_ with 0.
    const int sent = checked ? percent_ : 0;
    show_level(sent);
    emit si_mix_change(input_id, output_id, cell_kind, sent);
}

void MixChildWidget::on_spinBox_valueChanged(int value)
{
    // A typed 0 turns the switch off with its signals blocked, so on_pushButton_toggled does not
    // run and send a second change.
    percent_ = value;
    {
        const QSignalBlocker blocker(ui.pushButton);
        show_switch(value != 0);
    }
    emit si_mix_change(input_id, output_id, cell_kind, value);
}

bool MixChildWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Scrolling the dialog must not change the levels it passes over; the
    // ignored wheel goes on to the scroll area.
    if (watched == ui.spinBox && event->type() == QEvent::Wheel && !ui.spinBox->hasFocus()) {
        event->ignore();
        // ignore() lets the wheel reach the parent, and returning true keeps it from the box.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MixChildWidget::show_switch(bool on)
{
    ui.pushButton->setChecked(on);
    // setChecked emits toggled unless the caller blocks the button first.
    ui.pushButton->setIcon(QIcon(QString::fromLatin1(on ? kOnIcon : kOffIcon)));
}

void MixChildWidget::show_level(int value)
{
    const QSignalBlocker blocker(ui.spinBox);
    ui.spinBox->setValue(value);
}
