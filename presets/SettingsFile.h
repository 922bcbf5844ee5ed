#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <optional>
#include <utility>

// The settings file "./info.txt": seven key::value fields separated by
// ";" and CR LF, read by position. The five last-used paths, the language
// and the link type live in the globals of DeviceGlobals.h; this class
// moves them between the globals and the file.
class SettingsFile {
public:
    enum Field {
        kOtaPath = 0,
        kLoadLocalPath,
        kLoadWholePath,
        kSaveLocalPath,
        kSaveWholePath,
        kLanguage,
        kLinkType,
        kFieldCount
    };

    static const char* const kDefaultPath;

    explicit SettingsFile(QString path = QString::fromLatin1(kDefaultPath));

    // Reads the file. A missing file reads as empty; false only when the
    // file exists but cannot be opened (every field then stays unset).
    bool read();

    // The value of a field, or nothing when its section is empty or absent.
    std::optional<QString> text_field(int field) const;
    // A number field: nothing when its section is empty or absent, 0 when
    // its value is no whole number.
    std::optional<int> number_field(int field) const;

    // Reads the file into the globals and normalises the link type. Returns
    // the link type whose menu action is to be checked (1 serial, 2 HID),
    // or nothing when the file could not be read.
    std::optional<int> load_into_globals();

    // The language for a title shown before the globals are loaded: 0 when
    // the field is empty or absent.
    int language_or_default() const;

    // The file text built from the current globals.
    static QByteArray compose_from_globals();
    // Replaces the file with the current globals. The new text is written
    // to a temporary file first, so a failed write leaves the old file.
    bool save_from_globals() const;

private:
    QString path_;
    QVector<QString> sections_;
};

// The writer the settings-changing handlers call after storing a value.
void save_settings();
