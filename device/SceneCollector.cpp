/*
 * Collects scene-write answers into a caller-owned buffer and writes the scene file once the last
 * one is in. arm picks local or whole mode and empties the buffer; take_answer appends only an
 * answer at the position expected from the bytes collected so far. At the last position it disarms
 * and writes through QSaveFile. The buffer and both armed flags are references to caller storage,
 * which must outlive the collector.
 */
#include "SceneCollector.h"

#include <QDebug>
#include <QSaveFile>

namespace {
constexpr int kAnswersPerScene = SceneCollector::kStepsPerBlock * SceneCollector::kBlocksPerScene;
}

SceneCollector::SceneCollector(QByteArray& collected, bool& local_armed, bool& whole_armed)
    : collected_(collected), local_armed_(local_armed), whole_armed_(whole_armed)
{
}

void SceneCollector::arm(int type)
{
    collected_.clear();
    // Any other type still empties the buffer but leaves both flags as they were.
    if (type == kSaveLocal) {
        local_armed_ = true;
        whole_armed_ = false;
    } else if (type == kSaveWhole) {
        whole_armed_ = true;
        local_armed_ = false;
    }
}

int SceneCollector::armed_scene_count() const
{
    if (local_armed_)
        return kLocalSceneCount;
    if (whole_armed_)
        return kWholeSceneCount;
    return 0;
}

void SceneCollector::disarm()
{
    local_armed_ = false;
    whole_armed_ = false;
}

int SceneCollector::scene_data_size(int scene_count)
{
    return scene_count * kAnswersPerScene * kAnswerDataSize;
}

SceneCollector::Position SceneCollector::last_answer(int scene_count)
{
    return Position{scene_count - 1, kBlocksPerScene - 1, kStepsPerBlock - 1};
}

SceneCollector::Position SceneCollector::expected_next() const
{
    // The position follows from the count of stored answers; with 4 steps and 2 blocks (8 per
    // scene), 11 answers make the next one scene 1, block 0, step 3.
    const int answers = collected_.size() / kAnswerDataSize;
    return Position{answers / kAnswersPerScene, answers % kAnswersPerScene / kStepsPerBlock,
                    answers % kStepsPerBlock};
}

SceneCollector::Outcome SceneCollector::take_answer(const Position& answer, const QByteArray& data,
                                                    const QString& path, const QByteArray& header)
{
    const int scene_count = armed_scene_count();
    // While nothing is armed every answer is ignored.
    if (scene_count == 0)
        return Outcome::NotLast;
    const int complete_size = scene_data_size(scene_count);
    // An out-of-turn answer is neither stored nor taken as the last, even when it carries the last
    // position.
    const bool in_turn = collected_.size() < complete_size && answer == expected_next();
    // An in-turn answer of the wrong size is not stored, so the expected position does not advance
    // and later answers are out of turn.
    if (in_turn && data.size() == kAnswerDataSize)
        collected_.append(data);
    if (!in_turn || !(answer == last_answer(scene_count)))
        return Outcome::NotLast;

    // Disarming comes first, so both the incomplete and the write-failure outcomes end the
    // collection.
    disarm();
    if (collected_.size() != complete_size) {
        qDebug().noquote() << QString("scene file not written, data incomplete: %1").arg(path);
        return Outcome::Failed;
    }
    return write_file(path, header, collected_) ? Outcome::Saved : Outcome::Failed;
}

bool SceneCollector::write_file(const QString& path, const QByteArray& header, const QByteArray& data)
{
    QSaveFile file(path);
    // A short write of either part fails; commit runs only after both are complete, and an
    // uncommitted QSaveFile leaves any existing file unchanged.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(header) == header.size()
        && file.write(data) == data.size() && file.commit();
    if (!written)
        qDebug().noquote() << QString("scene file not written: %1 %2").arg(path, file.errorString());
    return written;
}
