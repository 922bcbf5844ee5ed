// The menus of the title bar and of the tool buttons, in the order their
// handlers rely on: slope codes 1-7 then OFF, delay units ms/cm/inch.
// The menus have no parent widget (they are popups of their buttons); each
// owns its actions, and the window deletes the menus when it ends.
#include "TAVRO.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {
const char* const kSlopeTexts[] = {"6dB/Oct",  "12dB/Oct", "18dB/Oct", "24dB/Oct",
                                   "30dB/Oct", "36dB/Oct", "48dB/Oct", "OFF"};
}

QList<QMenu*> TAVRO::menus() const
{
    return {file_menu,         option_menu,     language_menu,    link_type_menu,  input_source_menu,
            mix_source_menu,   delay_unit_menu, hpass_slope_menu, lpass_slope_menu};
}

void TAVRO::build_menus()
{
    build_file_menu();
    build_option_menu();
    build_link_type_menu();
    build_source_menus();
    build_delay_unit_menu();
    build_slope_menus();
    // The link type and the statement have no menu of their own: they sit
    // in the option menu, so neither needs the settings file to be reached.
    option_menu->addSeparator();
    option_menu->addAction(link_type_action);
    option_menu->addAction(statement_action);
}

void TAVRO::build_file_menu()
{
    file_menu = new QMenu;
    auto add = [this](const QString& text, void (TAVRO::*handler)()) {
        auto* action = new QAction(text, file_menu);
        action->setEnabled(false);
        file_menu->addAction(action);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    load_local_action = add(tr("加载 电脑上场景文件"), &TAVRO::sl_load_loacl_scene);
    save_local_action = add(tr("另存为 电脑上场景文件"), &TAVRO::sl_saveas_loacl_scene);
    load_whole_action = add(tr("加载 整机场景"), &TAVRO::sl_load_whole_scene);
    save_whole_action = add(tr("保存 整机场景"), &TAVRO::sl_save_whole_scene);
    load_local_action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    save_local_action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    for (QAction* action : {load_local_action, save_local_action}) {
        action->setShortcutVisibleInContextMenu(true);
        // A menu that is not open delivers no shortcut: the window carries
        // the two actions as well, so Ctrl+O and Ctrl+S work while it has
        // the focus (and stay disabled while the actions are).
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    ui.fileBtn->setMenu(file_menu);

    statement_action = new QAction(tr("声明"), file_menu);
    connect(statement_action, &QAction::triggered, this, &TAVRO::sl_ShowStatementDlg);
}

void TAVRO::build_option_menu()
{
    option_menu = new QMenu;
    language_action = new QAction(tr("语言"), option_menu);
    option_menu->addAction(language_action);
    auto add = [this](const QString& text, void (TAVRO::*handler)()) {
        auto* action = new QAction(text, option_menu);
        option_menu->addAction(action);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    senior_action = add(tr("高级"), &TAVRO::sl_senior_setting);
    upgrade_action = add(tr("固件升级"), &TAVRO::sl_upgrade);
    factory_action = add(tr("恢复出厂设置"), &TAVRO::sl_factory_reset);
    about_action = add(tr("关于"), &TAVRO::sl_about);

    language_menu = new QMenu;
    language_group = new QActionGroup(language_menu);
    language_group->setExclusive(true);
    for (const QString& text : {tr("简体中文"), tr("繁体中文"), tr("English")}) {
        auto* action = new QAction(text, language_menu);
        action->setCheckable(true);
        language_group->addAction(action);
        language_menu->addAction(action);
        connect(action, &QAction::triggered, this, &TAVRO::sl_language_change);
        language_actions << action;
    }
    language_actions.at(0)->setChecked(true);
    language_action->setMenu(language_menu);
    ui.optionBtn->setMenu(option_menu);
}

void TAVRO::build_link_type_menu()
{
    link_type_menu = new QMenu;
    link_type_action = new QAction(tr("连接方式"), link_type_menu);
    link_type_group = new QActionGroup(link_type_menu);
    link_type_group->setExclusive(true);
    uart_action = new QAction(QStringLiteral("UART"), link_type_menu);
    hid_action = new QAction(QStringLiteral("HID"), link_type_menu);
    for (QAction* action : {uart_action, hid_action}) {
        action->setCheckable(true);
        link_type_group->addAction(action);
        link_type_menu->addAction(action);
        connect(action, &QAction::triggered, this, &TAVRO::sl_LinkType_change);
    }
    link_type_action->setMenu(link_type_menu);
}

void TAVRO::build_source_menus()
{
    input_source_menu = new QMenu;
    for (const QString& text : {tr("高电平"), tr("低电平"), tr("播放器"), tr("蓝牙"), tr("光纤"), tr("同轴")}) {
        QAction* action = input_source_menu->addAction(text);
        connect(action, &QAction::triggered, this, &TAVRO::sl_inputSource_change);
    }
    ui.mainVol_menuBtn->setMenu(input_source_menu);

    mix_source_menu = new QMenu;
    for (const QString& text : {tr("高电平"), tr("低电平"), tr("蓝牙"), tr("光纤"), tr("同轴"), tr("关闭")}) {
        QAction* action = mix_source_menu->addAction(text);
        connect(action, &QAction::triggered, this, &TAVRO::sl_mixSource_change);
    }
    ui.mixVol_menuBtn->setMenu(mix_source_menu);
}

void TAVRO::build_delay_unit_menu()
{
    delay_unit_menu = new QMenu;
    for (const QString& text : {tr("毫秒"), tr("厘米"), tr("英寸")}) {
        QAction* action = delay_unit_menu->addAction(text);
        connect(action, &QAction::triggered, this, &TAVRO::sl_delay_unit_change);
    }
    ui.volTypeBtn->setMenu(delay_unit_menu);
}

void TAVRO::build_slope_menus()
{
    hpass_slope_menu = new QMenu;
    lpass_slope_menu = new QMenu;
    for (const char* text : kSlopeTexts) {
        QAction* high = hpass_slope_menu->addAction(QString::fromLatin1(text));
        connect(high, &QAction::triggered, this, &TAVRO::sl_hpass_slope_change);
        QAction* low = lpass_slope_menu->addAction(QString::fromLatin1(text));
        connect(low, &QAction::triggered, this, &TAVRO::sl_lpass_slope_change);
    }
    ui.hpass_funcBtn->setMenu(hpass_slope_menu);
    ui.lpass_funcBtn->setMenu(lpass_slope_menu);
}
