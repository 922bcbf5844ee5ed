/*
 * Sets one application-wide font family at a given pixel size. The first call to family(), which
 * apply also makes, maps that family to a CJK substitute so Chinese text renders.
 */
#include "AppFont.h"

#include <QApplication>
#include <QFont>

const char* const AppFont::kFamily = "Microsoft Yahei";
const char* const AppFont::kCjkSubstitute = "WenQuanYi Micro Hei";

QString AppFont::family()
{
    static const bool mapped = [] {
        QFont::insertSubstitution(QString::fromLatin1(kFamily), QString::fromLatin1(kCjkSubstitute));
        return true;
    }();
    Q_UNUSED(mapped);
    return QString::fromLatin1(kFamily);
}

void AppFont::apply(int pixel_size)
{
    QFont font(family());
    font.setPixelSize(pixel_size);
    QApplication::setFont(font);
}
