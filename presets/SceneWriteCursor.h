#pragma once

// Where a scene write stands: the scene and block sent last and waiting for
// the device's acknowledgement, how often it went out again without one, and
// the progress of the write (0-50; the read-back that follows fills the
// rest). Re-sends of the start command count with those of the blocks.
class SceneWriteCursor {
public:
    static constexpr int kMaxResends = 10;
    static constexpr int kWrittenProgress = 50;

    enum class Ack {
        Next,    // the block sent was acknowledged; the next one is due
        Last,    // the last block was acknowledged; the write is complete
        Other,   // an acknowledgement of another block: nothing moves on
    };

    explicit SceneWriteCursor(int scene_count);

    Ack take_ack(int scene, int block);

    // Counts one more sending of the current block (or start command);
    // true once that makes kMaxResends: the write has failed.
    bool count_resend();

    int scene() const { return scene_; }
    int block() const { return block_; }
    int resends() const { return resends_; }
    int progress() const { return progress_; }
    int total_blocks() const;

private:
    int scene_count_;
    int scene_ = 0;
    int block_ = 0;
    int resends_ = 0;
    int progress_ = 0;
    bool complete_ = false;
};
