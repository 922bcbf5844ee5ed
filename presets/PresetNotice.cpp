#include "PresetNotice.h"

#include "WarnningDlg.h"

#include <QPixmap>

namespace {
const char* const kWarningIcon = ":/TAVRO/resource/png/warnning.png";
}

void PresetNotice::show(const QString& text)
{
    auto* notice = new WarnningDlg(nullptr);
    notice->set_icon(QPixmap(QString::fromLatin1(kWarningIcon)));
    notice->set_cancel_visible(false);
    notice->set_text(text);
    notice->exec();
}
