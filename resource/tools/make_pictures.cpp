// Writes every picture of the resources into the directory given as the
// only argument.
#include "PicturePainter.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <cstdio>

int main(int argc, char* argv[])
{
    // Set before the application is created, so the program runs with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Exactly one argument is needed. The directory must already exist, since nothing here creates
    // it.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    int failures = 0;
    for (const PicturePainter::Picture& picture : PicturePainter::all_pictures()) {
        const QString path = out.filePath(picture.file_name);
        QImageWriter writer(path);
        // A failed write is reported and counted, and the remaining pictures are still written.
        // The exit status is 1 if any write failed.
        if (!writer.write(picture.image)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
