// The interface language: the translation at start, the switch from the
// language menu, and the texts re-set when it changes.
#include "TAVRO.h"

#include "DeviceData.h"
#include "DeviceGlobals.h"
#include "OutSettingWidget.h"
#include "PresetLoadDlg.h"
#include "PresetSaveDlg.h"
#include "SettingsFile.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QTranslator>
#include <utility>

namespace {
// kCatalogues is indexed by ui_language, kLanguageOfAction by the position of an action in the
// language menu.
constexpr int kLanguageCount = 3;
// By ui_language: 0 Simplified Chinese, 1 English, 2 Traditional Chinese.
const char* const kCatalogues[kLanguageCount] = {":/TAVRO/Translation_zh_Hans.qm", ":/TAVRO/Translation_en.qm",
                                                 ":/TAVRO/Translation_zh_Hant.qm"};
// The menu lists 简体中文, 繁体中文, English.
constexpr int kLanguageOfAction[kLanguageCount] = {0, 2, 1};

// Matches the context in every QT_TRANSLATE_NOOP below, so form_tr finds those texts in the loaded
// catalogue.
const char* const kFormContext = "TAVROClass";
// The full-width colon of the bank title is the same in every language.
const QString kBankColon = QStringLiteral("：");
constexpr int kBridgedOutput = 1;   // the second output follows the first when bridged
// The value get_eq_mode gives for a graphic EQ.
constexpr int kGraphicEq = 1;

// Looks texts up under the form's context rather than TAVRO's tr context, which holds a separate
// set of entries.
QString form_tr(const char* text)
{
    return QCoreApplication::translate(kFormContext, text);
}

// Only labels and buttons get the text; any other widget type is passed over without notice.
void set_widget_text(QWidget* widget, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
}

// Inverse of kLanguageOfAction: language 1 (English) gives action 2, language 2 gives action 1,
// and a value outside 0 to 2 gives -1.
int action_of_language(int language)
{
    for (int a = 0; a < kLanguageCount; ++a)
        if (kLanguageOfAction[a] == language)
            return a;
    return -1;
}

void set_action_texts(QMenu* menu, const QStringList& texts)
{
    const QList<QAction*> actions = menu->actions();
    // Texts pair with actions by position and the shorter list ends the loop, so extra actions
    // keep their old text.
    for (int i = 0; i < actions.size() && i < texts.size(); ++i)
        actions.at(i)->setText(texts.at(i));
}
}

void TAVRO::install_start_translator()
{
    const int language = ui_language;
    const int action = action_of_language(language);
    // An unknown stored language loads no catalogue and checks no menu action.
    if (action < 0)
        return;
    // The index is known to be 0 to 2 here, since action_of_language found it.
    translator->load(QString::fromLatin1(kCatalogues[language]));
    QApplication::installTranslator(translator);
    language_actions.at(action)->setChecked(true);
}

void TAVRO::sl_language_change()
{
    // A sender that is not one of the language actions gives -1, and only the settings are saved.
    const int action = language_actions.indexOf(qobject_cast<QAction*>(sender()));
    if (action >= 0) {
        const int language = kLanguageOfAction[action];
        translator->load(QString::fromLatin1(kCatalogues[language]));
        // Installed once: installing again without removing would list the
        // same translator once more on every switch.
        QApplication::removeTranslator(translator);
        // Installing makes Qt send LanguageChange to the windows, which reaches changeEvent and
        // retranslate_window.
        QApplication::installTranslator(translator);
        ui_language = language;
    }
    // Saved on every call, also when no language changed.
    save_settings();
}

void TAVRO::changeEvent(QEvent* event)
{
    // The texts are re-set before the base class sees the event.
    if (event->type() == QEvent::LanguageChange)
        retranslate_window();
    QWidget::changeEvent(event);
}

void TAVRO::retranslate_window()
{
    // The form goes first because retranslate_states then sets p_geqBtn from the mode, over the
    // fixed text the form list gives it.
    retranslate_form();
    retranslate_states();
    retranslate_source_menus();
    ui.devLinkBtn->setText(ui.devLinkBtn->isChecked() ? tr("已连接") : tr("未连接"));
    ui.modelBtn->setText(amp_mode != 0 ? tr("处理器模式") : tr("功放+处理器模式"));
    ui.btgBtn->setText(btg_on ? tr("桥接") : tr("立体声"));
    // The second strip is disabled while bridged; a missing strip is skipped.
    if (OutSettingWidget* second = find_strip(kBridgedOutput))
        second->setEnabled(!btg_on);
    retranslate_menu_actions();
    if (load_picker)
        load_picker->retranslate();
    if (save_picker)
        save_picker->retranslate();
    // Empty strip slots are skipped.
    for (OutSettingWidget* strip : strips())
        if (strip)
            strip->retranslate_position_menu();
    keep_panel_text_room();   // the new texts are wider or narrower
}

void TAVRO::retranslate_form()
{
    // The window title, the model name, the "dB" suffix, the output labels
    // and the slope buttons are not among these: they are set from data.
    const std::pair<QWidget*, const char*> texts[] = {
        {ui.fileBtn, QT_TRANSLATE_NOOP("TAVROClass", "文件")},
        {ui.optionBtn, QT_TRANSLATE_NOOP("TAVROClass", "选项")},
        {ui.mixerBtn, QT_TRANSLATE_NOOP("TAVROClass", "混音")},
        {ui.presetLab, QT_TRANSLATE_NOOP("TAVROClass", "预置")},
        {ui.presetLoadBtn, QT_TRANSLATE_NOOP("TAVROClass", "调用")},
        {ui.presetSaveBtn, QT_TRANSLATE_NOOP("TAVROClass", "存储")},
        {ui.mainVolLab_2, QT_TRANSLATE_NOOP("TAVROClass", "主音源")},
        {ui.mainVol_menuBtn, QT_TRANSLATE_NOOP("TAVROClass", "高电平")},
        {ui.mixVolLab, QT_TRANSLATE_NOOP("TAVROClass", "混音音源")},
        {ui.mixVol_menuBtn, QT_TRANSLATE_NOOP("TAVROClass", "关闭")},
        {ui.modelLab, QT_TRANSLATE_NOOP("TAVROClass", "模式选择")},
        {ui.outResetBtn, QT_TRANSLATE_NOOP("TAVROClass", "重置输出")},
        {ui.outLinkBtn, QT_TRANSLATE_NOOP("TAVROClass", "输出联调")},
        {ui.mainVolLab, QT_TRANSLATE_NOOP("TAVROClass", "主音量")},
        {ui.unitLab, QT_TRANSLATE_NOOP("TAVROClass", "单位")},
        {ui.hpass_typeLab, QT_TRANSLATE_NOOP("TAVROClass", "高通类型")},
        {ui.lpass_typeLab, QT_TRANSLATE_NOOP("TAVROClass", "低通类型")},
        {ui.hpass_butterBtn, QT_TRANSLATE_NOOP("TAVROClass", "巴特沃斯")},
        {ui.hpass_besselBtn, QT_TRANSLATE_NOOP("TAVROClass", "贝塞尔")},
        {ui.hpass_linkBtn, QT_TRANSLATE_NOOP("TAVROClass", "宁克-锐")},
        {ui.lpass_butterBtn, QT_TRANSLATE_NOOP("TAVROClass", "巴特沃斯")},
        {ui.lpass_besselBtn, QT_TRANSLATE_NOOP("TAVROClass", "贝塞尔")},
        {ui.lpass_linkBtn, QT_TRANSLATE_NOOP("TAVROClass", "宁克-锐")},
        {ui.hpass_funcLab, QT_TRANSLATE_NOOP("TAVROClass", "高通斜率")},
        {ui.lpass_funcLab, QT_TRANSLATE_NOOP("TAVROClass", "低通斜率")},
        {ui.hpass_ffreqLab, QT_TRANSLATE_NOOP("TAVROClass", "高通频率")},
        {ui.lpass_freqLab, QT_TRANSLATE_NOOP("TAVROClass", "低通频率")},
        {ui.label, QT_TRANSLATE_NOOP("TAVROClass", "直通")},
        {ui.label_2, QT_TRANSLATE_NOOP("TAVROClass", "Q值")},
        {ui.label_3, QT_TRANSLATE_NOOP("TAVROClass", "增益")},
        {ui.label_4, QT_TRANSLATE_NOOP("TAVROClass", "频率")},
        {ui.eqResetBtn, QT_TRANSLATE_NOOP("TAVROClass", "重置")},
        {ui.p_geqBtn, QT_TRANSLATE_NOOP("TAVROClass", "参量")},
    };
    // QT_TRANSLATE_NOOP only marks a text and yields its source; the translation is looked up
    // here, at run time.
    for (const auto& entry : texts)
        set_widget_text(entry.first, form_tr(entry.second));
    // The special value text shows when the spin box is at its minimum.
    ui.mainVolSpin->setSpecialValueText(form_tr(QT_TRANSLATE_NOOP("TAVROClass", "关闭")));
    const QString hertz = form_tr(QT_TRANSLATE_NOOP("TAVROClass", "Hz"));
    ui.hpass_freq_spin->setSuffix(hertz);
    ui.lpass_freqSpin->setSuffix(hertz);
}

void TAVRO::retranslate_states()
{
    ui.eqRecoveryBtn->setText(ui.eqRecoveryBtn->isChecked() ? form_tr(QT_TRANSLATE_NOOP("TAVROClass", "直通"))
                                                            : form_tr(QT_TRANSLATE_NOOP("TAVROClass", "恢复")));
    // The graphic text comes from TAVRO's context and the parametric one from the form's, so each
    // needs its own catalogue entry.
    ui.p_geqBtn->setText(get_eq_mode(current_output) == kGraphicEq
                             ? tr("图示")
                             : form_tr(QT_TRANSLATE_NOOP("TAVROClass", "参量")));
    // The order must match the actions of delay_unit_menu; show_delay_unit_name then shows the
    // chosen unit with the new text.
    const QStringList units = {tr("毫秒"), tr("厘米"), tr("英寸")};
    set_action_texts(delay_unit_menu, units);
    show_delay_unit_name();
    // An empty preset name shows the translated default in its place.
    ui.bankLab->setText(tr("当前音效") + kBankColon +
                        (current_preset_name.isEmpty() ? tr("自定义") : current_preset_name));
}

QList<QPair<QPushButton*, QStringList>> TAVRO::eq_button_texts() const
{
    return {
        {ui.eqResetBtn, {form_tr(QT_TRANSLATE_NOOP("TAVROClass", "重置"))}},
        {ui.eqRecoveryBtn,
         {form_tr(QT_TRANSLATE_NOOP("TAVROClass", "直通")), form_tr(QT_TRANSLATE_NOOP("TAVROClass", "恢复"))}},
        {ui.p_geqBtn, {form_tr(QT_TRANSLATE_NOOP("TAVROClass", "参量")), tr("参量"), tr("图示")}},
    };
}

void TAVRO::retranslate_source_menus()
{
    // The lists follow each menu's action order: the player entry is only in the input menu, and
    // the off entry is last in the mix menu.
    set_action_texts(input_source_menu,
                     {tr("高电平"), tr("低电平"), tr("播放器"), tr("蓝牙"), tr("光纤"), tr("同轴")});
    set_action_texts(mix_source_menu, {tr("高电平"), tr("低电平"), tr("蓝牙"), tr("光纤"), tr("同轴"), tr("关闭")});
    // Applied again so the current sources are shown with the new action texts.
    sl_update_inputSource(uchar(get_input_source()), uchar(get_mix_source()));
}

void TAVRO::retranslate_menu_actions()
{
    load_local_action->setText(tr("加载 电脑上场景文件"));
    save_local_action->setText(tr("另存为 电脑上场景文件"));
    load_whole_action->setText(tr("加载 整机场景"));
    save_whole_action->setText(tr("保存 整机场景"));
    statement_action->setText(tr("声明"));
    language_action->setText(tr("语言"));
    link_type_action->setText(tr("连接方式"));
    // Same order as the menu, which kLanguageOfAction maps to languages 0, 2 and 1.
    const QStringList languages = {tr("简体中文"), tr("繁体中文"), tr("English")};
    for (int i = 0; i < language_actions.size() && i < languages.size(); ++i)
        language_actions.at(i)->setText(languages.at(i));
    senior_action->setText(tr("高级"));
    upgrade_action->setText(tr("固件升级"));
    factory_action->setText(tr("恢复出厂设置"));
    about_action->setText(tr("关于"));
}
