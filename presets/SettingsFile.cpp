/*
 * Keeps the settings as one text of key::value sections split on ';'. read() keeps the raw
 * sections, and fields are found by position rather than by key, so kKeys must follow the Field
 * enum's order. load_into_globals copies the non-empty sections into the globals and settles the
 * link type on HID or serial. compose_from_globals writes every field back from the globals in
 * that same order, and save_from_globals writes the result through QSaveFile.
 */
#include "SettingsFile.h"

#include "DeviceGlobals.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

const char* const SettingsFile::kDefaultPath = "./info.txt";

namespace {

const char* const kKeys[SettingsFile::kFieldCount] = {
    "otaFileName",
    "load_loacl_sceneFileName",
    "load_whole_sceneFileName",
    "save_loacl_sceneFileName",
    "save_whole_sceneFileName",
    "language",
    "LinkType",
};

const char* const kKeySeparator = "::";
// It begins with the section separator, so read() splits out one section per field. The CR LF
// stays at the front of the next section, for example "\r\nlanguage::1", which is harmless because
// only the text after "::" is used.
const char* const kFieldSeparator = ";\r\n";
const QChar kSectionSeparator(';');

// Null for the language and link-type fields; callers pass only path fields here.
Guarded<QString>* path_global(int field)
{
    switch (field) {
    case SettingsFile::kOtaPath: return &last_ota_path;
    case SettingsFile::kLoadLocalPath: return &last_load_local_path;
    case SettingsFile::kLoadWholePath: return &last_load_whole_path;
    case SettingsFile::kSaveLocalPath: return &last_save_local_path;
    case SettingsFile::kSaveWholePath: return &last_save_whole_path;
    default: return nullptr;
    }
}

QString field_value(int field)
{
    if (field == SettingsFile::kLanguage)
        return QString::number(ui_language.load());
    if (field == SettingsFile::kLinkType)
        return QString::number(link_type.load());
    // Reached only for the five path fields, because the two number fields return above.
    return path_global(field)->get();
}

} // namespace

SettingsFile::SettingsFile(QString path) : path_(std::move(path)) {}

bool SettingsFile::read()
{
    sections_.clear();
    QFile file(path_);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    const int nul = bytes.indexOf('\0');
    // Anything after the first NUL byte is dropped before decoding.
    if (nul >= 0)
        bytes.truncate(nul);
    const QStringList sections = QString::fromUtf8(bytes).split(kSectionSeparator);
    sections_ = sections.toVector();
    return true;
}

std::optional<QString> SettingsFile::text_field(int field) const
{
    if (field < 0 || field >= sections_.size() || sections_[field].isEmpty())
        return std::nullopt;
    // Returns the text between the first and second "::". A value holding "::" is cut at that
    // point, and a section without "::" yields an empty string rather than nothing.
    return sections_[field].section(QLatin1String(kKeySeparator), 1, 1);
}

std::optional<int> SettingsFile::number_field(int field) const
{
    const std::optional<QString> text = text_field(field);
    if (!text)
        return std::nullopt;
    return text->trimmed().toInt(nullptr, 10);
}

std::optional<int> SettingsFile::load_into_globals()
{
    if (!read())
        return std::nullopt;
    for (int field = kOtaPath; field <= kSaveWholePath; ++field) {
        if (const std::optional<QString> text = text_field(field))
            *path_global(field) = *text;
    }
    if (const std::optional<int> language = number_field(kLanguage))
        ui_language = *language;
    if (const std::optional<int> link = number_field(kLinkType))
        link_type = *link;
    // Any other value, including an unset one, falls back to serial.
    if (link_type.load() != kLinkHid)
        link_type = kLinkSerial;
    return link_type.load();
}

int SettingsFile::language_or_default() const
{
    return number_field(kLanguage).value_or(0);
}

QByteArray SettingsFile::compose_from_globals()
{
    QString text;
    for (int field = 0; field < kFieldCount; ++field) {
        if (field > 0)
            text += QLatin1String(kFieldSeparator);
        text += QLatin1String(kKeys[field]) + QLatin1String(kKeySeparator) + field_value(field);
    }
    return text.toUtf8();
}

bool SettingsFile::save_from_globals() const
{
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(compose_from_globals());
    return file.commit();
}

void save_settings()
{
    // Writes to the default path; the result is not checked.
    SettingsFile().save_from_globals();
}
