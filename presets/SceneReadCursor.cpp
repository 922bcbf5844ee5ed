/*
 * Tracks a scene save's read position as scene, block and step. Each position is ordered through
 * one flat index, so an answer compares against the request with one number: earlier ones are
 * stale, later or invalid ones wrong. Progress is raised per finished block for one scene and per
 * finished scene for several.
 */
#include "SceneReadCursor.h"

#include "MessageType.h"
#include "SceneFileRules.h"

namespace {
constexpr int kLastBlock = SceneFileRules::kBlocksPerScene - 1;
constexpr int kLocalProgressPerBlock = 5;
constexpr int kWholeProgressPerScene = 15;
constexpr int kCompleteProgress = 100;
constexpr int kInvalidIndex = -1;
} // namespace

SceneReadCursor::SceneReadCursor(int scene_count) : scene_count_(scene_count) {}

int SceneReadCursor::index_of(int scene, int block, int step) const
{
    if (scene < 0 || scene >= scene_count_ || block < 0 || block > kLastBlock || step < 0
        || step >= kStepsPerBlock)
        return kInvalidIndex;
    // Scene 1, block 2, step 3: (1 * 21 + 2) * 5 + 3 = 118.
    return (scene * SceneFileRules::kBlocksPerScene + block) * kStepsPerBlock + step;
}

SceneReadCursor::Answer SceneReadCursor::take_answer(int scene, int block, int step)
{
    if (done_)
        return Answer::Stale;
    const int answer = index_of(scene, block, step);
    const int asked = index_of(scene_, block_, step_);
    if (answer == kInvalidIndex || answer > asked)
        return Answer::Wrong;
    if (answer < asked)
        return Answer::Stale;
    // Only the answer asked for clears the re-send count, so the limit counts re-sends of one
    // request.
    resends_ = 0;
    advance();
    return done_ ? Answer::Done : Answer::Next;
}

void SceneReadCursor::advance()
{
    if (++step_ < kStepsPerBlock)
        return;
    step_ = 0;
    // Block 19 of a single scene gives 5 * 20 = 100; the last block's 105 is replaced by 100 when
    // done.
    if (scene_count_ == SceneFileRules::kLocalSceneCount)
        progress_ = kLocalProgressPerBlock * (block_ + 1);
    if (++block_ <= kLastBlock)
        return;
    block_ = 0;
    if (scene_count_ != SceneFileRules::kLocalSceneCount)
        progress_ = kWholeProgressPerScene * (scene_ + 1);
    if (++scene_ < scene_count_)
        return;
    // The position stays on the last step, so request() still encodes a valid position, and done_
    // turns every later answer into Stale.
    scene_ = scene_count_ - 1;
    block_ = kLastBlock;
    step_ = kStepsPerBlock - 1;
    progress_ = kCompleteProgress;
    done_ = true;
}

QByteArray SceneReadCursor::request() const
{
    QByteArray r(6, '\0');
    r[0] = static_cast<char>(MessageType::kSceneRequest);
    r[1] = static_cast<char>(scene_);
    r[3] = static_cast<char>(block_);
    r[5] = static_cast<char>(step_);
    return r;
}

bool SceneReadCursor::take_resend()
{
    if (resends_ >= kMaxResends)
        return false;
    ++resends_;
    return true;
}
