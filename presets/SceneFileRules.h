#pragma once

#include <QByteArray>
#include <QString>

// The scene files as pure rules: which kind holds how many scenes under
// which suffix, the model id in the file name, and whether a file's content
// is a scene file of the current model.
//
// A scene file is the model header followed by 4200 bytes per scene: one
// scene in a "*.zess" file, seven in a "*.zeas" file.
class SceneFileRules {
public:
    enum class Kind { Local, Whole };

    static constexpr int kHeaderSize = 10;
    static constexpr int kBlockSize = 200;
    static constexpr int kBlocksPerScene = 21;
    static constexpr int kSceneSize = kBlockSize * kBlocksPerScene;
    static constexpr int kLocalSceneCount = 1;
    static constexpr int kWholeSceneCount = 7;

    static int scene_count(Kind kind);
    // "zess" or "zeas", without the dot.
    static QString suffix(Kind kind);
    // The size of a complete file of that kind.
    static int file_size(Kind kind);

    // Whether the path carries the model id anywhere (folders included).
    static bool has_model_id(const QString& path, const QString& model_id);

    // The name a scene file is saved under. A path that carries the id
    // stays as it is; otherwise "_" and the id go in front of the file
    // name's scene suffix. The scene suffix is added when the file name
    // does not end with it; dots in folders and earlier dots in the file
    // name are kept.
    static QString name_with_model_id(const QString& path, const QString& model_id, Kind kind);

    enum class Content {
        Ok,
        WrongHeader,   // not the current model's header (or no header known)
        WrongSize,     // the header is right, but shorter than that kind
    };
    // Whether the bytes of a file are a complete scene file of that kind for
    // the model whose header is given.
    static Content check_content(const QByteArray& content, const QByteArray& model_magic, Kind kind);
};
