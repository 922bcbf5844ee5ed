// The frameless window's own chrome (drag, minimise, maximise, fade-out
// close), the scaling of the whole interface to the window width, and the
// held-slider and source-button handling of the event filter.
#include "TAVRO.h"

#include "DeviceGlobals.h"
#include "ScreenMetrics.h"
#include "StyleSheetScaler.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>

namespace {
constexpr double kDesignWidth = 1224.0;
constexpr int kScreenDesignWidth = 1920;
constexpr int kNormalWidth = 1224;
constexpr int kNormalHeight = 730;
constexpr int kFontSize = 13;
constexpr int kFadeOutMs = 1000;
constexpr double kMasterBoxWidth = 295.0 * 110.0 / 300.0 * 0.25;
constexpr int kCheckSize = 12;
constexpr int kCheckLabelWidth = 45;
constexpr int kCheckLabelHeight = 14;
constexpr int kCheckRowWidth = 60;
constexpr int kCheckRowHeight = 15;
constexpr int kCurveListHeights[] = {250, 300, 400};
constexpr int kCurveRows = 16;
}

void TAVRO::apply_scaled_style(int width, int height, bool centre)
{
    scaled_width = width;
    scaled_height = height;
    ui_scale = width / kDesignWidth;
    const double scale = ui_scale;

    QFont font = QApplication::font();
    font.setPixelSize(int(scale * kFontSize));
    QApplication::setFont(font);

    StyleSheetScaler::apply_to_application(scale);

    if (centre) {
        resize(width, height);
        move((ScreenMetrics::width() - width) / 2, (ScreenMetrics::height() - height) / 2);
    }
    if (!windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint))
        setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    apply_scaled_sizes();
    emit si_ResizeWindow(width);
}

void TAVRO::apply_scaled_sizes()
{
    const double scale = ui_scale;
    const int master_width = int(scale * kMasterBoxWidth);
    ui.mainVolSpin->setMinimumWidth(master_width);
    ui.mainVol_muteBtn->setMinimumWidth(master_width);
    for (int n = 1; n <= kCurveRows; ++n) {
        if (auto* check = findChild<QWidget*>(QStringLiteral("check%1").arg(n)))
            check->setFixedSize(int(scale * kCheckSize), int(scale * kCheckSize));
        if (auto* label = findChild<QWidget*>(QStringLiteral("check%1Lab").arg(n)))
            label->setFixedSize(int(scale * kCheckLabelWidth), int(scale * kCheckLabelHeight));
        if (auto* row = findChild<QWidget*>(QStringLiteral("checkwidget%1").arg(n)))
            row->setMinimumSize(int(scale * kCheckRowWidth), int(scale * kCheckRowHeight));
    }
    ui.outCheckListArea->setFixedHeight(int(scale * kCurveListHeights[model_index]));
}

void TAVRO::on_minBtn_clicked()
{
    showMinimized();
}

void TAVRO::on_maxBtn_clicked()
{
    toggle_maximised();
}

void TAVRO::toggle_maximised()
{
    const int screen_width = ScreenMetrics::width();
    if (windowState() != Qt::WindowNoState) {
        showNormal();
        apply_scaled_style(screen_width * kNormalWidth / kScreenDesignWidth,
                           screen_width * kNormalHeight / kScreenDesignWidth, true);
    } else {
        showMaximized();
        apply_scaled_style(screen_width, ScreenMetrics::height(), false);
    }
}

void TAVRO::on_closeBtn_clicked()
{
    fade_out_and_close();
}

void TAVRO::fade_out_and_close()
{
    auto* fade = new QPropertyAnimation(this, "windowOpacity");
    fade->setParent(nullptr);
    fade->setDuration(kFadeOutMs);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, this, [this] {
        // A read-back that began while the window faded goes with it: its
        // dialog would otherwise outlive the window and report a failure
        // for a device the user has left.
        end_read_back_quietly();
        close();
    });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void TAVRO::on_display_changed()
{
    const int w = ScreenMetrics::width();
    const int h = ScreenMetrics::height();
    if (w == known_screen_width && h == known_screen_height && !isMaximized())
        return;
    known_screen_width = w;
    known_screen_height = h;
    showNormal();
    apply_scaled_style(w * kNormalWidth / kScreenDesignWidth, w * kNormalHeight / kScreenDesignWidth, true);
}

// The screen's geometry signals stand in for the system's display-change
// message; a screen added later is watched too.
void TAVRO::watch_screen()
{
    auto watch = [this](QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, this, [this] { on_display_changed(); });
    };
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, watch);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, [this] { on_display_changed(); });
}

bool TAVRO::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this)
        filter_window_event(event);
    else if (watched == ui.logoLab || watched == ui.bankLab)
        filter_title_label_event(event);
    else if (watched == ui.mainVolSlider || watched == ui.hpass_slider || watched == ui.lpass_slider)
        filter_held_slider_event(watched, event);
    else if (watched == ui.mainVol_menuBtn || watched == ui.mixVol_menuBtn)
        return filter_source_button_event(watched, event);
    return QWidget::eventFilter(watched, event);
}

bool TAVRO::filter_window_event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowStateChange:
        window_is_normal = windowState() == Qt::WindowNoState;
        break;
    case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(event);
        drag_pos = press->pos();
        QWidget* hit = childAt(drag_pos);
        drag_from_title = hit == ui.logoLab || hit == ui.bankLab;
        break;
    }
    case QEvent::MouseMove:
        if (window_is_normal && drag_from_title)
            move(pos() + (static_cast<QMouseEvent*>(event)->pos() - drag_pos));
        break;
    case QEvent::MouseButtonRelease:
        setCursor(Qt::ArrowCursor);
        drag_from_title = false;
        break;
    default:
        break;
    }
    return false;
}

bool TAVRO::filter_title_label_event(QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick)
        toggle_maximised();
    return false;
}

bool TAVRO::filter_held_slider_event(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return false;
    if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return false;
    bool* held = &main_gain_held;
    QTimer* timer = main_gain_timer;
    void (TAVRO::*send)() = &TAVRO::sl_timer_mainGain;
    if (watched == ui.hpass_slider) {
        held = &hpass_held;
        timer = hpass_timer;
        send = &TAVRO::sl_timer_hpassFreq;
    } else if (watched == ui.lpass_slider) {
        held = &lpass_held;
        timer = lpass_timer;
        send = &TAVRO::sl_timer_lpassFreq;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        *held = true;
        timer->start();
    } else {
        *held = false;
        timer->stop();
        (this->*send)();
    }
    return false;
}

bool TAVRO::filter_source_button_event(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* button = static_cast<QWidget*>(watched);
    if (!button->hasFocus())
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Down || key == Qt::Key_Up) {
        const int direction = key == Qt::Key_Down ? 1 : 0;
        if (watched == ui.mainVol_menuBtn)
            step_input_source(direction);
        else
            step_mix_source(direction);
    }
    return true;
}
