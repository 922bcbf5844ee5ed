#pragma once

#include <QByteArray>

// Where a scene save stands: the scene, block and step whose data the
// device is asked for next, how often that request went out again, and the
// progress shown. Only the answer asked for moves it on, so it stays in step
// with the worker's collector, which keeps only that answer.
class SceneReadCursor {
public:
    static constexpr int kStepsPerBlock = 5;
    static constexpr int kMaxResends = 10;

    enum class Answer {
        Next,    // the answer asked for; the next request is due
        Done,    // the answer asked for, and the last one
        Stale,   // an answer already taken (a late duplicate): nothing to do
        Wrong,   // an answer not asked for: the request is due again
    };

    explicit SceneReadCursor(int scene_count);

    Answer take_answer(int scene, int block, int step);

    // 51 ss 00 bb 00 tt for the position asked for next.
    QByteArray request() const;

    // Counts one more sending of the same request; false once the request
    // has gone out again kMaxResends times (it is not to be sent then).
    bool take_resend();

    int scene() const { return scene_; }
    int block() const { return block_; }
    int step() const { return step_; }
    int resends() const { return resends_; }
    int progress() const { return progress_; }
    bool done() const { return done_; }

private:
    int index_of(int scene, int block, int step) const;
    void advance();

    int scene_count_;
    int scene_ = 0;
    int block_ = 0;
    int step_ = 0;
    int resends_ = 0;
    int progress_ = 0;
    bool done_ = false;
};
