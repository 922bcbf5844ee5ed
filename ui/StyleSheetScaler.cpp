/*
 * Reads the shared stylesheet as whitespace-separated words joined by line feeds, takes the
 * application palette colour from a fixed offset in that text, and rescales its pixel font sizes
 * by a factor before installing both.
 */
#include "StyleSheetScaler.h"

#include <QApplication>
#include <QFile>
#include <QPalette>
#include <QStringList>
#include <QTextCodec>
#include <QTextStream>

const char* const StyleSheetScaler::kResource = ":/TAVRO/resource/qss/bluestyle.qss";

namespace {
// "QPalette{background:" is 20 characters long, the colour name 7.
constexpr int kPaletteColourPos = 20;
constexpr int kPaletteColourLength = 7;

const int kSizesLargestFirst[] = {15, 13, 10, 9};
const int kSizesSmallestFirst[] = {9, 10, 13, 15};

QString pixel_key(int size)
{
    return QStringLiteral(":%1px").arg(size);
}
}

QString StyleSheetScaler::join_words(QIODevice& device)
{
    QTextStream stream(&device);
    stream.setCodec(QTextCodec::codecForLocale());
    QStringList words;
    QString word;
    while (true) {
        stream >> word;
        if (word.isEmpty())
            break;
        words << word;
    }
    return words.join(QLatin1Char('\n'));
}

std::optional<QString> StyleSheetScaler::load_joined(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return join_words(file);
}

QColor StyleSheetScaler::palette_colour(const QString& joined)
{
    // For joined text that begins "QPalette{background:#rrggbb;}", this takes characters 20 to 26,
    // which are the "#rrggbb".
    return QColor(joined.mid(kPaletteColourPos, kPaletteColourLength));
}

QString StyleSheetScaler::rescale_pixel_sizes(QString text, double factor)
{
    // When growing, 1.5 turns 10 into 15 only after 15 has already become 22; when shrinking, 0.7
    // turns 13 into 9 only after 9 has already become 6, so no size is scaled twice. Results
    // truncate, so 13 × 1.5 gives 19.
    const auto& sizes = factor > 1.0 ? kSizesLargestFirst : kSizesSmallestFirst;
    for (int size : sizes)
        text.replace(pixel_key(size), pixel_key(static_cast<int>(factor * size)));
    return text;
}

bool StyleSheetScaler::apply_to_application(double factor)
{
    const std::optional<QString> joined = load_joined();
    if (!joined)
        return false;
    QApplication::setPalette(QPalette(palette_colour(*joined)));
    qApp->setStyleSheet(rescale_pixel_sizes(*joined, factor));
    return true;
}
