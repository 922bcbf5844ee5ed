#pragma once

#include <QString>

// The application font. Its family is the program's own; where that family
// is not installed it is mapped to a CJK font, so that Chinese text renders.
class AppFont {
public:
    static const char* const kFamily;
    static const char* const kCjkSubstitute;

    // Registers the mapping (once) and returns the family name to use.
    static QString family();

    // Sets the application font to the family at pixel_size, for every
    // widget class.
    static void apply(int pixel_size);
};
