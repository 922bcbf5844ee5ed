// Any file as the settings file: read field by field, loaded into the
// globals, written back and read again. Besides the sanitizers it checks
// what the code promises: a number field exists exactly when its text does,
// the link type is normalised to serial or HID, the written text has its
// seven fields and no line break at the end, and what was loaded survives a
// write and a second read unchanged.

#include "DeviceGlobals.h"
#include "FuzzCheck.h"
#include "SettingsFile.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace {

constexpr int kFieldSeparators = SettingsFile::kFieldCount - 1;

Guarded<QString>* const kPathGlobals[] = {&last_ota_path, &last_load_local_path, &last_load_whole_path,
                                          &last_save_local_path, &last_save_whole_path};

QTemporaryDir* work_dir()
{
    static QTemporaryDir* const dir = new QTemporaryDir;
    return dir;
}

void set_globals(const QString& path, int language, int link)
{
    for (Guarded<QString>* global : kPathGlobals)
        *global = path;
    ui_language = language;
    link_type = link;
}

QStringList globals()
{
    QStringList values;
    for (Guarded<QString>* global : kPathGlobals)
        values << global->get();
    values << QString::number(ui_language.load()) << QString::number(link_type.load());
    return values;
}

void write_file(const QString& path, const uint8_t* data, size_t size)
{
    QFile file(path);
    fuzz_require(file.open(QIODevice::WriteOnly), "cannot write the input file");
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
}

QByteArray read_file(const QString& path)
{
    QFile file(path);
    fuzz_require(file.open(QIODevice::ReadOnly), "the written settings file is missing");
    return file.readAll();
}

void check_fields(const SettingsFile& settings)
{
    for (int field = 0; field < SettingsFile::kFieldCount; ++field)
        fuzz_require(settings.text_field(field).has_value() == settings.number_field(field).has_value(),
                     "a number field without its text or the other way round");
    fuzz_require(settings.language_or_default() == settings.number_field(SettingsFile::kLanguage).value_or(0),
                 "the title's language differs from the language field");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    quiet_log();
    fuzz_require(work_dir()->isValid(), "no temporary directory");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = work_dir()->filePath("info.txt");
    write_file(path, data, size);
    set_globals(QStringLiteral("C:/"), 0, 0);

    SettingsFile settings(path);
    fuzz_require(settings.read(), "a readable file refused");
    check_fields(settings);
    const std::optional<int> link = settings.load_into_globals();
    fuzz_require(link.has_value() && (*link == kLinkSerial || *link == kLinkHid) && link_type.load() == *link,
                 "link type neither serial nor HID");
    const QStringList loaded = globals();

    const QByteArray text = SettingsFile::compose_from_globals();
    fuzz_require(text.count(';') == kFieldSeparators, "written text without its seven fields");
    fuzz_require(!text.endsWith('\n') && !text.endsWith('\r'), "written text ends with a line break");
    fuzz_require(settings.save_from_globals(), "settings file not written");
    fuzz_require(read_file(path) == text, "the file differs from the text written");

    set_globals(QStringLiteral("X"), -1, -1);
    fuzz_require(SettingsFile(path).load_into_globals() == link, "written link type read back differently");
    fuzz_require(globals() == loaded, "written values read back differently");
    fuzz_require(SettingsFile::compose_from_globals() == text, "a second write differs from the first");
    return 0;
}
