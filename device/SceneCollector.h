#pragma once

#include <QByteArray>
#include <QString>

// Gathers the scene data answers of a scene save and writes the scene file.
// It works on the worker's own members (the collected bytes and the two
// arming flags), so that a connection start that empties the collected
// bytes also starts the collection over.
//
// Only the answer expected next is kept: scene, block and step in order and
// exactly kAnswerDataSize data bytes. Duplicated, late, early or wrong-length
// answers change nothing, so the file is always the header plus the device's
// data in order. The position expected next follows from the bytes collected.
class SceneCollector {
public:
    static constexpr int kAnswerDataSize = 40;
    static constexpr int kStepsPerBlock = 5;
    static constexpr int kBlocksPerScene = 21;
    static constexpr int kLocalSceneCount = 1;    // "*.zess": scene 0
    static constexpr int kWholeSceneCount = 7;    // "*.zeas": scenes 0-6
    static constexpr int kSaveLocal = 1;          // arming types of sl_ready_saveScene
    static constexpr int kSaveWhole = 2;

    struct Position {
        int scene = 0;
        int block = 0;
        int step = 0;
        bool operator==(const Position& other) const
        {
            return scene == other.scene && block == other.block && step == other.step;
        }
    };

    enum class Outcome {
        NotLast,       // not the armed save's last answer: nothing written
        Saved,         // the last answer completed the data; the file is written
        Failed,        // the last answer came but the data are incomplete, or
                       // the file could not be written
    };

    SceneCollector(QByteArray& collected, bool& local_armed, bool& whole_armed);

    // Empties the collected bytes; type 1 arms the single-scene save, type 2
    // the whole-device save, any other type leaves the flags as they are.
    void arm(int type);

    // One scene data answer. Keeps it when it is the one expected next; when
    // it is the armed save's last answer and every answer before it was kept,
    // writes the file (only when its own data were whole) and disarms that
    // save. A last answer that comes out of turn (a stale one of an earlier
    // save) ends nothing.
    Outcome take_answer(const Position& answer, const QByteArray& data,
                        const QString& path, const QByteArray& header);

    // The answer expected next for a save of scene_count scenes.
    Position expected_next() const;

    // The complete data size of a save of scene_count scenes.
    static int scene_data_size(int scene_count);
    static Position last_answer(int scene_count);

    // Writes header and data to path atomically: the target is replaced only
    // when every byte was written.
    static bool write_file(const QString& path, const QByteArray& header, const QByteArray& data);

    // The save has ended on the host's side (done, given up or closed):
    // answers arriving later are not collected and write nothing.
    void disarm();

private:
    int armed_scene_count() const;

    QByteArray& collected_;
    bool& local_armed_;
    bool& whole_armed_;
};
