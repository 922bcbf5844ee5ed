/*
 * Pure rules over scene file names and bytes, with no file access. A file's size comes from the
 * header plus its scene count times the scene size. Saving puts the model id in front of the
 * name's scene suffix. Content passes only when it starts with a model header of the expected
 * length and is at least as long as a file of its kind.
 */
#include "SceneFileRules.h"

namespace {
const QLatin1String kIdSeparator("_");
const QLatin1Char kSuffixDot('.');

// Where the file name starts: after the last folder separator of either kind.
int file_name_start(const QString& path)
{
    // With no separator, both searches give -1 and the name starts at 0; for "a\\b/c.zess" the
    // later '/' wins, so the name starts at 'c'.
    return qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1;
}
} // namespace

int SceneFileRules::scene_count(Kind kind)
{
    return kind == Kind::Local ? kLocalSceneCount : kWholeSceneCount;
}

QString SceneFileRules::suffix(Kind kind)
{
    return QString::fromLatin1(kind == Kind::Local ? "zess" : "zeas");
}

int SceneFileRules::file_size(Kind kind)
{
    // Local: 10 + 1 * 4200 = 4210 bytes; Whole: 10 + 7 * 4200 = 29410 bytes.
    return kHeaderSize + scene_count(kind) * kSceneSize;
}

bool SceneFileRules::has_model_id(const QString& path, const QString& model_id)
{
    // An empty id never counts as carried, whatever the path.
    return !model_id.isEmpty() && path.contains(model_id, Qt::CaseSensitive);
}

QString SceneFileRules::name_with_model_id(const QString& path, const QString& model_id, Kind kind)
{
    if (path.isEmpty())
        return path;
    const QString dotted_suffix = kSuffixDot + suffix(kind);
    const int name_start = file_name_start(path);
    const bool has_suffix = path.size() - name_start >= dotted_suffix.size()
        && path.endsWith(dotted_suffix, Qt::CaseInsensitive);
    // The suffix is matched without regard to case and kept as typed: with id "M1", "a/Show.ZESS"
    // becomes "a/Show_M1.ZESS" and "a/show" becomes "a/show_M1.zess".
    const QString stem = has_suffix ? path.left(path.size() - dotted_suffix.size()) : path;
    const QString kept_suffix = has_suffix ? path.right(dotted_suffix.size()) : dotted_suffix;
    if (has_model_id(path, model_id))
        return stem + kept_suffix;
    return stem + kIdSeparator + model_id + kept_suffix;
}

SceneFileRules::Content SceneFileRules::check_content(const QByteArray& content, const QByteArray& model_magic,
                                                      Kind kind)
{
    // A header of the wrong length, an empty one included, rejects every content.
    if (model_magic.size() != kHeaderSize || !content.startsWith(model_magic))
        return Content::WrongHeader;
    // Blocks are cut from the first file_size bytes; bytes after them are never sent.
    if (content.size() < file_size(kind))
        return Content::WrongSize;
    return Content::Ok;
}
