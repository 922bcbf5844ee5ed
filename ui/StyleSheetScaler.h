#pragma once

#include <QColor>
#include <QString>
#include <optional>

class QIODevice;

// The shared stylesheet, read as whitespace-separated words joined by line
// feeds, its palette colour and its font sizes rescaled to a factor.
class StyleSheetScaler {
public:
    static const char* const kResource;

    // The resource text joined word by word, or nothing when it cannot be read.
    static std::optional<QString> load_joined(const QString& path = QString::fromLatin1(kResource));
    static QString join_words(QIODevice& device);

    // The colour named by the first rule, "QPalette{background:#rrggbb;}".
    static QColor palette_colour(const QString& joined);

    // Replaces ":15px", ":13px", ":10px" and ":9px" by the size times
    // factor, in an order that never rescales a value twice.
    static QString rescale_pixel_sizes(QString text, double factor);

    // Sets the application palette and the rescaled stylesheet; false
    // (nothing changed) when the resource cannot be read.
    static bool apply_to_application(double factor);
};
