#pragma once

#include <QImage>
#include <QList>
#include <QString>

// Draws every picture of the program's resources. The pictures are drawn
// in code so that they can be changed and redrawn; the results are kept
// under resource/png/.
class PicturePainter {
public:
    struct Picture {
        QString file_name;
        QImage image;
    };

    static QList<Picture> all_pictures();
};
