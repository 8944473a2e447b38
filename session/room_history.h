// What a room has been through since it started, kept so that REWIND can
// play it backwards: copies of the whole state (key frames) and the keys of
// every tick. Any tick's state is the key frame before it played on with the
// keys kept, since a tick does nothing but what its state and keys say.
//
// Key frames lie close together near now and further apart the older they
// get: one every 32 ticks over the last 2048 ticks, one every 64 over the
// 4096 before, and so on, each stretch twice as long as the one after it
// with frames twice as far apart, about 64 frames a stretch. An hour of play
// keeps about 400 of them (3.5 MB); a key is one byte a tick. Should the
// whole pass a budget (12 MiB, about four days of play in one room), the
// oldest stretch is forgotten, and REWIND reaches back as far as what is left.
#pragma once

#include "game/engine.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

struct HistoryShape {
    int frameTicks = 32;                      // ticks between key frames near now
    std::int64_t frameWindow = 2048;          // the stretch with frames that close
    std::size_t maxBytes = 12u * 1024 * 1024; // the most kept before the oldest is forgotten
};

class RoomHistory {
  public:
    explicit RoomHistory(HistoryShape shape = {});
    ~RoomHistory();
    RoomHistory(const RoomHistory&) = delete;
    RoomHistory& operator=(const RoomHistory&) = delete;

    // A room has started: `start` is its state before its first tick.
    void begin(const EngineState& start);
    // Nothing is kept any more.
    void clear();
    bool active() const { return !frames_.empty(); }

    // The ticks played since the room started: the state now is the one after
    // tick ticks(). The oldest tick whose state is still kept is firstTick(),
    // 0 unless the budget made the history forget its beginning.
    std::int64_t ticks() const { return ticks_; }
    std::int64_t firstTick() const { return frames_.empty() ? 0 : frames_.front().tick; }

    // Tick ticks() + 1 is about to run from `before`, its keys included.
    void noteTick(const EngineState& before);

    // The state after tick `tick` (firstTick() to ticks()), replayed from the
    // key frame before it. Its keys are those the next tick ran with.
    void stateAfter(std::int64_t tick, EngineState& out);
    // The keys tick `tick` (firstTick() + 1 to ticks()) ran with.
    KeyStateRecord keysOf(std::int64_t tick) const;

    // Play goes on from the state after `tick`: what came later is forgotten.
    void cutAfter(std::int64_t tick);

    // What the history holds, in bytes, and how many key frames.
    std::size_t bytes() const;
    std::size_t frameCount() const { return frames_.size(); }

  private:
    struct Frame {
        std::int64_t tick;
        std::unique_ptr<EngineState> state;
    };

    void addFrame(std::int64_t tick, const EngineState& state);
    // Removes the frames that are closer together than their age allows.
    void thin();
    // Forgets the oldest stretch while the history is over its budget.
    void keepToBudget();
    // The last frame at or before `tick`.
    std::size_t frameBefore(std::int64_t tick) const;
    std::unique_ptr<EngineState> newState(const EngineState& state);

    HistoryShape shape_;
    std::vector<Frame> frames_; // in tick order
    std::vector<std::unique_ptr<EngineState>> spare_;
    std::deque<std::uint8_t> keys_; // the keys of ticks keysFrom_ + 1 onwards
    std::int64_t keysFrom_ = 0;
    std::int64_t ticks_ = 0;
    Game replay_{nullptr, Drawing::Off};
};

// A tick's keys in one byte, and back.
std::uint8_t packKeys(const KeyStateRecord& keys);
KeyStateRecord unpackKeys(std::uint8_t packed);
