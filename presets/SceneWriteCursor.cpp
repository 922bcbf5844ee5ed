/*
 * Tracks a scene write block by block. take_ack accepts only the acknowledgement of the block that
 * is waiting, clears the re-send count, and either moves to the next block or marks the write
 * complete at kWrittenProgress. After a scene's last block it moves on to block 0 of the next
 * scene. count_resend counts towards the failure limit.
 */
#include "SceneWriteCursor.h"

#include "SceneFileRules.h"

namespace {
constexpr int kLastBlock = SceneFileRules::kBlocksPerScene - 1;
}

SceneWriteCursor::SceneWriteCursor(int scene_count) : scene_count_(scene_count) {}

int SceneWriteCursor::total_blocks() const
{
    return scene_count_ * SceneFileRules::kBlocksPerScene;
}

SceneWriteCursor::Ack SceneWriteCursor::take_ack(int scene, int block)
{
    // Once complete, every acknowledgement is Other and nothing changes.
    if (complete_ || scene != scene_ || block != block_)
        return Ack::Other;
    resends_ = 0;
    if (scene_ == scene_count_ - 1 && block_ == kLastBlock) {
        complete_ = true;
        progress_ = kWrittenProgress;
        return Ack::Last;
    }
    const int acknowledged = scene_ * SceneFileRules::kBlocksPerScene + block_ + 1;
    // Integer division rounds down. For example, with 2 scenes of B blocks each, acknowledging
    // scene 0 block B-1 gives acknowledged B, so progress is B*50/(2B) = 25.
    progress_ = acknowledged * kWrittenProgress / total_blocks();
    if (block_ == kLastBlock) {
        ++scene_;
        block_ = 0;
    } else {
        ++block_;
    }
    return Ack::Next;
}

bool SceneWriteCursor::count_resend()
{
    ++resends_;
    // True on the tenth call after the last accepted acknowledgement, and on every call after
    // that.
    return resends_ >= kMaxResends;
}
