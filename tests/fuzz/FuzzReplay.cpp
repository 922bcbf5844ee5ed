// Runs a fuzz target once on every input named (files, or directories of
// them), without libFuzzer: the corpus and the crash cases as an ordinary
// test of any build.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

QStringList inputs_named(int argc, char** argv)
{
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        const QString name = QString::fromLocal8Bit(argv[i]);
        if (!QFileInfo(name).isDir()) {
            files << name;
            continue;
        }
        const QDir dir(name);
        for (const QString& entry : dir.entryList(QDir::Files, QDir::Name))
            files << dir.filePath(entry);
    }
    return files;
}

} // namespace

int main(int argc, char** argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    const QStringList files = inputs_named(argc, argv);
    for (const QString& name : files) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(name));
            return 1;
        }
        const QByteArray bytes = file.readAll();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
    }
    std::printf("%d inputs run\n", static_cast<int>(files.size()));
    std::fflush(stdout);
    return files.isEmpty() ? 1 : 0;
}
