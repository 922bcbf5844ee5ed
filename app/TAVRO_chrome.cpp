// The frameless window's own chrome (drag, minimise, maximise, fade-out
// close), the scaling of the whole interface to the window width, and the
// held-slider and source-button handling of the event filter.
#include "TAVRO.h"

#include "CustomEqPlot.h"
#include "DeviceGlobals.h"
#include "EqSettingWidget.h"
#include "MenuButtonWidth.h"
#include "ScaledRoom.h"
#include "ScreenMetrics.h"
#include "StyleSheetScaler.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <algorithm>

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
// The crossover panels' gaps and radio circles as designed.
constexpr int kPanelSpacing = 4;
const QMargins kPanelMargins(10, 5, 10, 5);
constexpr int kRadioCircle = 14;
constexpr int kBandSpacing = 2;   // between the band editors and beside them
// The handles' travels in the window as drawn.
constexpr int kMasterSliderTravel = 98;
constexpr int kCrossoverSliderTravel = 65;
const char* const kRadioCircleSheet = "QRadioButton::indicator{width:%1px;height:%1px;border-radius:%2px;}";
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
    ui.eqPlot->set_label_pixel_size(font.pixelSize());

    StyleSheetScaler::apply_to_application(scale);

    if (centre) {
        resize(width, height);
        move((ScreenMetrics::width() - width) / 2, (ScreenMetrics::height() - height) / 2);
    }
    if (!windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint))
        setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    apply_scaled_sizes();
    keep_title_and_master_room();
    emit si_ResizeWindow(width);
    keep_panel_text_room();   // after the band editors have sized their rows
}

void TAVRO::apply_scaled_sizes()
{
    const double scale = ui_scale;
    const int master_width = int(scale * kMasterBoxWidth);
    ui.mainVolSpin->setMinimumWidth(master_width);
    ui.mainVol_muteBtn->setMinimumWidth(master_width);
    const int check_size = int(scale * kCheckSize);
    const int icon_size = std::min(kCheckIconSize, check_size);
    int rows_height = 0;
    for (int n = 1; n <= kCurveRows; ++n) {
        auto* check = findChild<QPushButton*>(QStringLiteral("check%1").arg(n));
        auto* label = findChild<QLabel*>(QStringLiteral("check%1Lab").arg(n));
        auto* row = findChild<QWidget*>(QStringLiteral("checkwidget%1").arg(n));
        if (!check || !label || !row)
            continue;
        check->setFixedSize(check_size, check_size);
        // A button smaller than its icon draws no icon at all.
        check->setIconSize(QSize(icon_size, icon_size));
        // The label is never lower or narrower than its name in its font,
        // or the strokes are cut at the edges.
        label->ensurePolished();
        const QFontMetrics metrics(label->font());
        const int label_height = std::max(int(scale * kCheckLabelHeight), metrics.height());
        label->setFixedSize(std::max(int(scale * kCheckLabelWidth), metrics.horizontalAdvance(label->text())),
                            label_height);
        const int row_height = std::max(int(scale * kCheckRowHeight), label_height);
        row->setMinimumSize(int(scale * kCheckRowWidth), row_height);
        if (!row->isHidden())
            rows_height += (rows_height > 0 ? ui.outListVlay->spacing() : 0) + row_height;
    }
    // Rows that grew to their labels' line keep their height; the list
    // scrolls.
    ui.outCheckListArea->setFixedHeight(std::max(int(scale * kCurveListHeights[model_index]), rows_height));
}

int TAVRO::shrunk_below_design(int size) const
{
    return ScaledRoom::shrunk_below_design(size, ui_scale);
}

// On a short window the title bar is lower than the logo and the master
// column leaves the mute button less height than its icon: the logo shrinks
// with the window, the button keeps the height its style asks.
void TAVRO::keep_title_and_master_room()
{
    const QPixmap logo(QString::fromLatin1(kLogoPicture));
    const int logo_height = shrunk_below_design(logo.height());
    ui.logoLab->setPixmap(logo_height < logo.height() ? logo.scaledToHeight(logo_height, Qt::SmoothTransformation)
                                                      : logo);
    ScaledRoom::keep_style_height({ui.mainVol_muteBtn});
    ScaledRoom::keep_slider_travel(ui.mainVolSlider, kMasterSliderTravel, ui_scale);
}

// The crossover panels' controls and the band editors' captions have an
// Ignored size, so on a short window the layout hands them less than their
// text (or a radio button's circle) needs; each keeps what its style asks.
void TAVRO::keep_panel_text_room()
{
    keep_crossover_panel_room(ui.hpassWidget, ui.hpass_funcBtn);
    keep_crossover_panel_room(ui.lpassWidget, ui.lpass_funcBtn);
    // The 31 band editors are as wide as the window allows; on a small one
    // the gaps between them give the captions and buttons beside them room.
    ui.eqs_hlay->setSpacing(shrunk_below_design(kBandSpacing));
    ui.horizontalLayout_2->setSpacing(shrunk_below_design(kBandSpacing));
    ScaledRoom::keep_text_size({ui.label, ui.label_2, ui.label_3, ui.label_4, ui.label_5, ui.presetLab});
    align_band_captions();
    MenuButtonWidth::scale_arrow(ui.volTypeBtn, ui_scale);
    MenuButtonWidth::scale_arrow(ui.mainVol_menuBtn, ui_scale);
    if (delay_unit_menu)
        show_delay_unit_name();   // fits the unit button to its names
    keep_eq_button_room();
}

// The bypass and EQ-mode buttons change their text with the edited output
// and its bands, long after the scale was set: each keeps room for the
// widest text it may show, so that the band editors beside it stay in
// place whatever it shows.
void TAVRO::keep_eq_button_room()
{
    for (const auto& [button, texts] : eq_button_texts()) {
        button->ensurePolished();
        const QFontMetrics metrics(button->font());
        int widest = metrics.horizontalAdvance(button->text());
        for (const QString& text : texts)
            widest = std::max(widest, metrics.horizontalAdvance(text));
        button->setMinimumSize(widest + 2 * metrics.averageCharWidth(), button->sizeHint().height());
    }
}

// The captions' column is laid out as the band editors' columns beside it:
// the same stretches and at least the same heights, so that on a window
// too short for the design the rows' own heights shift them alike.
void TAVRO::align_band_captions()
{
    const EqSettingWidget* first = find_band_editor(0);
    if (!first)
        return;
    const QBoxLayout* rows = first->rows_layout();
    QBoxLayout* captions = ui.labsLay;
    for (int i = 0; i < rows->count() && i < captions->count(); ++i) {
        const int row_height = rows->itemAt(i)->minimumSize().height();
        captions->setStretch(i, rows->stretch(i));
        QLayoutItem* caption = captions->itemAt(i);
        if (QWidget* label = caption->widget())
            label->setMinimumHeight(std::max(label->minimumHeight(), row_height));
        else if (QSpacerItem* gap = caption->spacerItem())   // beside the sliders: at least as tall, may grow
            gap->changeSize(gap->sizeHint().width(), row_height, gap->sizePolicy().horizontalPolicy(),
                            QSizePolicy::Minimum);
    }
    captions->invalidate();
}

void TAVRO::keep_crossover_panel_room(QWidget* panel, QToolButton* slope_button)
{
    // The panel's gaps are the designed ones where the window has room for
    // them; a small window shrinks them with it before its controls.
    QLayout* column = panel->layout();
    column->setSpacing(shrunk_below_design(kPanelSpacing));
    const QMargins designed = kPanelMargins;
    column->setContentsMargins(designed.left(), shrunk_below_design(designed.top()), designed.right(),
                               shrunk_below_design(designed.bottom()));
    // So do the radio buttons' circles, which the style sheet draws at a
    // size of their own.
    const int circle = shrunk_below_design(kRadioCircle);
    panel->setStyleSheet(circle < kRadioCircle ? QString::fromLatin1(kRadioCircleSheet).arg(circle).arg(circle / 2)
                                               : QString());
    ScaledRoom::keep_style_height(panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    for (QSlider* slider : panel->findChildren<QSlider*>(QString(), Qt::FindDirectChildrenOnly))
        ScaledRoom::keep_slider_travel(slider, kCrossoverSliderTravel, ui_scale);
    QStringList slopes;
    if (const QMenu* menu = slope_button->menu())
        for (const QAction* slope : menu->actions())
            slopes << slope->text();
    MenuButtonWidth::scale_arrow(slope_button, ui_scale);
    const QMargins margins = column->contentsMargins();
    MenuButtonWidth::fit(slope_button, slopes, panel->width() - margins.left() - margins.right());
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
