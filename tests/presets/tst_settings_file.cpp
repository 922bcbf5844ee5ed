/*
 * Checks how SettingsFile moves the five remembered paths, ui_language and link_type between the
 * device globals and a semicolon-separated info.txt. Each test gets a fresh temporary directory
 * and known before-values in the globals from init(). It writes raw bytes with the helpers, then
 * calls load_into_globals, read with language_or_default, save_from_globals or save_settings, and
 * compares the globals or the bytes on disk. The reading rows fix that fields are taken by
 * position, not by key, so a stray ';' shifts every later field.
 */
#include "DeviceGlobals.h"
#include "SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Values the globals hold before a read, so that "left unchanged" shows.
const QStringList kBeforePaths = {"P0", "P1", "P2", "P3", "P4"};
// Outside the values the reading rows supply (0, 1, 2 and 5), so a row that expects 9 proves the
// language field was left alone.
constexpr int kBeforeLanguage = 9;
// A successful read turns 0 into 1, so the unreadable-file test can tell from a remaining 0 that
// normalising was skipped.
constexpr int kBeforeLinkType = 0;
// Sentinel content meaning "write no file"; no real row uses these bytes, and the test bodies
// compare against its UTF-8 form.
const QString kMissing = QStringLiteral("<missing>");
// The embedded \0 ends the first value early; sizeof minus one drops only the array's own
// terminator, so the bytes after the NUL are still written and the reader must ignore them.
const char kNulContent[] = "otaFileName::C:/a\0;\r\nload_loacl_sceneFileName::C:/b;\r\nlanguage::1";

// Same order as the first five fields of the file, which set_globals and path_globals both rely
// on.
Guarded<QString>* const kPathGlobals[] = {&last_ota_path, &last_load_local_path, &last_load_whole_path,
                                          &last_save_local_path, &last_save_whole_path};

// Needs at least five paths; only the first five are stored, each at the matching kPathGlobals
// entry.
void set_globals(const QStringList& paths, int language, int link)
{
    for (int i = 0; i < 5; ++i)
        *kPathGlobals[i] = paths[i];
    ui_language = language;
    link_type = link;
}

QStringList path_globals()
{
    QStringList paths;
    for (Guarded<QString>* global : kPathGlobals)
        paths << global->get();
    return paths;
}

// Joins with the writer's separator and adds none after the last field, so {"a::1", "b::2"} gives
// "a::1;\r\nb::2", the shape save_from_globals produces.
QByteArray file_of(const QStringList& fields)
{
    return fields.join(QStringLiteral(";\r\n")).toUtf8();
}

// A complete seven-field file in the writer's key order, with only the ota path, language and link
// values varied per row.
QByteArray spec_file(const QString& ota, const QString& language, const QString& link)
{
    return file_of({"otaFileName::" + ota, "load_loacl_sceneFileName::C:/l1.zess",
                    "load_whole_sceneFileName::C:/l2.zeas", "save_loacl_sceneFileName::C:/s1.zess",
                    "save_whole_sceneFileName::C:/s2.zeas", "language::" + language, "LinkType::" + link});
}

// A failed open fails the test through QVERIFY and returns before writing.
void write_bytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Each slot runs after init(), so every test and data row starts with an empty directory and the
// before-values in the globals.
class TestSettingsFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void reads_fields_by_position_data();
    void reads_fields_by_position();
    void unreadable_file_changes_nothing();
    void language_for_the_model_title_data();
    void language_for_the_model_title();
    void writes_the_exact_bytes();
    void written_file_reads_back();
    void save_settings_writes_the_working_directory_file();

private:
    QString path() const { return dir_->filePath("info.txt"); }
    // Held by pointer so init() can replace it per test; the previous directory and its files go
    // with the old object.
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestSettingsFile::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    set_globals(kBeforePaths, kBeforeLanguage, kBeforeLinkType);
}

void TestSettingsFile::reads_fields_by_position_data()
{
    QTest::addColumn<QByteArray>("content"); // kMissing: no file at all
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("link");

    const QStringList spec_paths = {"C:/fw/a.bin", "C:/l1.zess", "C:/l2.zeas", "C:/s1.zess", "C:/s2.zeas"};
    // Even with no file the returned and stored link value is 1, while paths and language keep
    // their before-values.
    QTest::newRow("missing file") << kMissing.toUtf8() << kBeforePaths << kBeforeLanguage << 1;
    QTest::newRow("empty file") << QByteArray() << kBeforePaths << kBeforeLanguage << 1;
    QTest::newRow("all fields, HID") << spec_file("C:/fw/a.bin", "1", "2") << spec_paths << 1 << 2;
    // Keys are ignored here: the sixth field "k::2" supplies language 2 and the seventh,
    // "otaFileName::2", supplies link 2.
    QTest::newRow("other keys, other order")
        << file_of({"x::A", "LinkType::B", "y::C", "z::D", "language::E", "k::2", "otaFileName::2"})
        << QStringList{"A", "B", "C", "D", "E"} << 2 << 2;
    QTest::newRow("bytes after NUL ignored")
        << QByteArray(kNulContent, sizeof kNulContent - 1)
        << QStringList{"C:/a", "P1", "P2", "P3", "P4"} << kBeforeLanguage << 1;
    // Splitting on ';' turns "C:/a;b/fw.bin" into "C:/a" and "b/fw.bin"; the latter has no '::',
    // so field 1 is empty, each path moves one place later, the language field gets "C:/s2.zeas"
    // (not a number, so 0) and the link field gets the "1" of the language entry.
    QTest::newRow("';' in a path shifts every later field")
        << spec_file("C:/a;b/fw.bin", "1", "2")
        << QStringList{"C:/a", "", "C:/l1.zess", "C:/l2.zeas", "C:/s1.zess"} << 0 << 1;
    // A section that holds text but no '::' sets its path to empty and language to 0, unlike the
    // truly empty sections of the "empty sections" row, which change nothing.
    QTest::newRow("no '::' reads as empty or 0")
        << file_of({"otaFileName", "load_loacl_sceneFileName::C:/l1.zess", "x", "y", "z", "language", "LinkType"})
        << QStringList{"", "C:/l1.zess", "", "", ""} << 0 << 1;
    // Only the text between the first and second '::' counts: "C:/a::b" gives "C:/a" and "2::9"
    // gives 2. The four empty entries still become "\r\n" sections after joining, so their paths
    // are set to empty.
    QTest::newRow("value between first and second '::'")
        << file_of({"otaFileName::C:/a::b", "", "", "", "", "language::2::9", "LinkType::2::1"})
        << QStringList{"C:/a", "", "", "", ""} << 2 << 2;
    // Six separators and nothing else: every section is empty, so no global changes, yet the link
    // still comes back as 1.
    QTest::newRow("empty sections keep the globals") << QByteArray(";;;;;;") << kBeforePaths << kBeforeLanguage << 1;
    // Language 5 is kept as read, while a link value that is not a number falls back to 1.
    QTest::newRow("language 5 kept, not a number is 0")
        << spec_file("C:/fw/a.bin", "5", "x") << spec_paths << 5 << 1;
    QTest::newRow("language not a number") << spec_file("C:/fw/a.bin", "abc", "2") << spec_paths << 0 << 2;
    // Across these rows only 2 survives as a link type; 0, 7 and 1 all end as 1, and the returned
    // value matches.
    QTest::newRow("LinkType 0") << spec_file("C:/fw/a.bin", "0", "0") << spec_paths << 0 << 1;
    QTest::newRow("LinkType 7") << spec_file("C:/fw/a.bin", "0", "7") << spec_paths << 0 << 1;
    QTest::newRow("LinkType 1") << spec_file("C:/fw/a.bin", "0", "1") << spec_paths << 0 << 1;
    // Whitespace around the number, a line break included, is trimmed before it is read.
    QTest::newRow("LinkType with line break after it") << spec_file("C:/fw/a.bin", "0", "2\r\n") << spec_paths << 0 << 2;
    QTest::newRow("LinkType with blanks") << spec_file("C:/fw/a.bin", "0", " 2 ") << spec_paths << 0 << 2;
    // Only six fields: the absent seventh gives link 1, and the unrelated keys on fields 1 to 4
    // are again ignored.
    QTest::newRow("LinkType missing")
        << file_of({"otaFileName::C:/fw/a.bin", "a::C:/l1.zess", "b::C:/l2.zeas", "c::C:/s1.zess", "d::C:/s2.zeas",
                    "language::1"})
        << spec_paths << 1 << 1;
    QTest::newRow("UTF-8 path") << spec_file(QStringLiteral("D:/固件/升级.bin"), "2", "1")
                                << QStringList{QStringLiteral("D:/固件/升级.bin"), "C:/l1.zess", "C:/l2.zeas",
                                               "C:/s1.zess", "C:/s2.zeas"}
                                << 2 << 1;
}

void TestSettingsFile::reads_fields_by_position()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, paths);
    QFETCH(int, language);
    QFETCH(int, link);

    const bool missing = content == kMissing.toUtf8();
    if (!missing)
        write_bytes(path(), content);

    SettingsFile settings(path());
    // The returned value is the normalised link type and must equal what ends up in link_type.
    const std::optional<int> checked = settings.load_into_globals();
    QVERIFY(checked.has_value());
    QCOMPARE(*checked, link);
    QCOMPARE(path_globals(), paths);
    QCOMPARE(ui_language.load(), language);
    QCOMPARE(link_type.load(), link);
    // Reading never creates or changes the file.
    QCOMPARE(QFile::exists(path()), !missing);
    if (!missing) {
        QFile file(path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
    }
}

// Making info.txt a directory gives a path that exists but cannot be opened; load_into_globals
// then returns nullopt and leaves every global as it was.
void TestSettingsFile::unreadable_file_changes_nothing()
{
    // A directory in place of the file exists but cannot be read as one.
    QVERIFY(QDir(dir_->path()).mkdir("info.txt"));
    SettingsFile settings(path());
    QCOMPARE(settings.load_into_globals(), std::optional<int>());
    QCOMPARE(path_globals(), kBeforePaths);
    QCOMPARE(ui_language.load(), kBeforeLanguage);
    QCOMPARE(link_type.load(), kBeforeLinkType); // not normalised either
}

// Language comes from field 5 with no range check; a missing file, a value that is not a number or
// an absent field gives 0.
void TestSettingsFile::language_for_the_model_title_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("language");
    QTest::newRow("missing") << kMissing.toUtf8() << 0;
    QTest::newRow("English") << spec_file("C:/", "1", "1") << 1;
    QTest::newRow("Traditional") << spec_file("C:/", "2", "1") << 2;
    QTest::newRow("out of range kept") << spec_file("C:/", "7", "1") << 7;
    QTest::newRow("not a number") << spec_file("C:/", "en", "1") << 0;
    QTest::newRow("field 5 missing") << file_of({"a::1", "b::1", "c::1"}) << 0;
}

void TestSettingsFile::language_for_the_model_title()
{
    QFETCH(QByteArray, content);
    QFETCH(int, language);
    if (content != kMissing.toUtf8())
        write_bytes(path(), content);
    SettingsFile settings(path());
    // read() returns true in each of these rows, the missing file included.
    QVERIFY(settings.read());
    QCOMPARE(settings.language_or_default(), language);
    QCOMPARE(ui_language.load(), kBeforeLanguage); // the title reader stores nothing
}

void TestSettingsFile::writes_the_exact_bytes()
{
    set_globals({"C:/fw/a.bin", "C:/l1.zess", "C:/l2.zeas", "C:/s1.zess", "C:/s2.zeas"}, 1, 2);
    // An older, longer file must leave no trace.
    write_bytes(path(), QByteArray(500, 'x'));
    QVERIFY(SettingsFile(path()).save_from_globals());

    QFile file(path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes, QByteArray("otaFileName::C:/fw/a.bin;\r\n"
                               "load_loacl_sceneFileName::C:/l1.zess;\r\n"
                               "load_whole_sceneFileName::C:/l2.zeas;\r\n"
                               "save_loacl_sceneFileName::C:/s1.zess;\r\n"
                               "save_whole_sceneFileName::C:/s2.zeas;\r\n"
                               "language::1;\r\n"
                               "LinkType::2"));
    // Seven fields give six separators, so a trailing ';' or a leftover from the 500-byte file
    // would change this count.
    QCOMPARE(bytes.count(';'), 6);
    // No temporary file is left beside it.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"info.txt"});
}

// Round trip of a UTF-8 path, an empty path, a path with a space and a bare "C:/" through the
// file, with language 2 and link 1.
void TestSettingsFile::written_file_reads_back()
{
    const QStringList paths = {QStringLiteral("D:/场景/本地.zess"), "", "C:/l2.zeas", "C:/s 1.zess", "C:/"};
    set_globals(paths, 2, 1);
    QVERIFY(SettingsFile(path()).save_from_globals());
    QVERIFY(QFile(path()).size() > 0);

    // Back to the before-values so that only the file can supply the expected ones.
    set_globals(kBeforePaths, kBeforeLanguage, kBeforeLinkType);
    QCOMPARE(SettingsFile(path()).load_into_globals(), std::optional<int>(1));
    // An empty value still has its key, so it is read back as empty.
    QCOMPARE(path_globals(), paths);
    QCOMPARE(ui_language.load(), 2);
}

// save_settings takes no path and writes info.txt in the working directory, so the test switches
// into the temporary directory and switches back right after; path() is absolute, so the check
// still finds the file.
void TestSettingsFile::save_settings_writes_the_working_directory_file()
{
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir_->path()));
    set_globals(kBeforePaths, 0, 1);
    save_settings();
    QDir::setCurrent(previous);
    QFile file(path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // P0 is the first of kBeforePaths, set just above.
    QVERIFY(file.readAll().startsWith("otaFileName::P0;\r\n"));
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settings_file.moc"
