// The interface language: the translation at start, the switch from the
// language menu, and the texts re-set when it changes.
#include "TAVRO.h"

#include "DeviceGlobals.h"
#include "SettingsFile.h"

#include <QAction>
#include <QApplication>
#include <QTranslator>

namespace {
constexpr int kLanguageCount = 3;
// By ui_language: 0 Simplified Chinese, 1 English, 2 Traditional Chinese.
const char* const kCatalogues[kLanguageCount] = {":/TAVRO/Translation_zh_Hans.qm", ":/TAVRO/Translation_en.qm",
                                                 ":/TAVRO/Translation_zh_Hant.qm"};
// The menu lists 简体中文, 繁体中文, English.
constexpr int kLanguageOfAction[kLanguageCount] = {0, 2, 1};

int action_of_language(int language)
{
    for (int a = 0; a < kLanguageCount; ++a)
        if (kLanguageOfAction[a] == language)
            return a;
    return -1;
}
}

void TAVRO::install_start_translator()
{
    const int language = ui_language;
    const int action = action_of_language(language);
    if (action < 0)
        return;
    translator->load(QString::fromLatin1(kCatalogues[language]));
    QApplication::installTranslator(translator);
    language_actions.at(action)->setChecked(true);
}

void TAVRO::sl_language_change()
{
    const int action = language_actions.indexOf(qobject_cast<QAction*>(sender()));
    if (action >= 0) {
        const int language = kLanguageOfAction[action];
        translator->load(QString::fromLatin1(kCatalogues[language]));
        QApplication::installTranslator(translator);
        ui_language = language;
    }
    save_settings();
}

void TAVRO::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
}
