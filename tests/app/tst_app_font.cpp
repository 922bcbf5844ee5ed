/*
 * Checks that AppFont::apply sets the application font family and pixel size. When the substitute
 * CJK font is installed, it also checks that the family actually matched is that substitute and
 * that it covers Chinese UI strings.
 */
#include "AppFont.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

class TestAppFont : public QObject {
    Q_OBJECT
private slots:
    void sets_family_and_pixel_size();
    void renders_chinese_text();
};

void TestAppFont::sets_family_and_pixel_size()
{
    AppFont::apply(13);
    QCOMPARE(QApplication::font().family(), QStringLiteral("Microsoft Yahei"));
    QCOMPARE(QApplication::font().pixelSize(), 13);
}

void TestAppFont::renders_chinese_text()
{
    // Without the substitute font the check below could not hold, so the test is skipped.
    if (!QFontDatabase().families().contains(QString::fromLatin1(AppFont::kCjkSubstitute)))
        QSKIP("the CJK font of the install command is not installed");
    AppFont::apply(13);
    const QFont font = QApplication::font();
    // QFontInfo reports the family that was actually matched, not the one requested.
    QCOMPARE(QFontInfo(font).family(), QString::fromLatin1(AppFont::kCjkSubstitute));
    const QFontMetrics metrics(font);
    // Characters from both Simplified and Traditional Chinese labels; a failure message names the
    // missing character.
    for (QChar c : QStringLiteral("型号选择型號選擇警告确认"))
        QVERIFY2(metrics.inFont(c), qPrintable(QString(c)));
}

QTEST_MAIN(TestAppFont)
#include "tst_app_font.moc"
