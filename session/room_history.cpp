/*
 * Keeps enough of a room's past to rebuild any kept tick: whole engine states at chosen ticks (key
 * frames) and one packed key byte per tick, replayed from the nearest earlier frame in a private
 * Game. begin must run first. After that, noteTick records each tick, and on every frameTicks-th
 * tick it adds a frame, thins the older ones and trims to the byte budget. stateAfter replays, and
 * cutAfter drops what came after a tick. States freed by clear, thin, keepToBudget and cutAfter go
 * to spare_, and newState reuses them before it allocates.
 */
#include "session/room_history.h"

#include <algorithm>
#include <bit>

namespace {

// Going back further than this from a key frame, the ticks between are kept
// as new key frames on the way, so that the next steps back are short.
constexpr int FramesLaidDown = 16;

} // namespace

// The bits from the lowest are up, right, down, left, shift, any and space, and unpackKeys reads
// them in the same order: up with left packs to 9.
std::uint8_t packKeys(const KeyStateRecord& k) {
    return static_cast<std::uint8_t>((k.up ? 1 : 0) | (k.right ? 2 : 0) | (k.down ? 4 : 0) |
                                     (k.left ? 8 : 0) | (k.shift ? 16 : 0) | (k.any ? 32 : 0) |
                                     (k.space ? 64 : 0));
}

KeyStateRecord unpackKeys(std::uint8_t p) {
    KeyStateRecord k;
    k.up = p & 1;
    k.right = (p >> 1) & 1;
    k.down = (p >> 2) & 1;
    k.left = (p >> 3) & 1;
    k.shift = (p >> 4) & 1;
    k.any = (p >> 5) & 1;
    k.space = (p >> 6) & 1;
    return k;
}

RoomHistory::RoomHistory(HistoryShape shape) : shape_(shape) {}

RoomHistory::~RoomHistory() = default;

void RoomHistory::begin(const EngineState& start) {
    clear();
    addFrame(0, start);
}

void RoomHistory::clear() {
    for (Frame& f : frames_) spare_.push_back(std::move(f.state));
    frames_.clear();
    keys_.clear();
    keysFrom_ = 0;
    ticks_ = 0;
}

std::unique_ptr<EngineState> RoomHistory::newState(const EngineState& state) {
    std::unique_ptr<EngineState> kept;
    if (spare_.empty()) {
        kept = std::make_unique<EngineState>(state);
    } else {
        kept = std::move(spare_.back());
        spare_.pop_back();
        *kept = state;
    }
    return kept;
}

void RoomHistory::addFrame(std::int64_t tick, const EngineState& state) {
    const auto at = std::upper_bound(frames_.begin(), frames_.end(), tick,
                                     [](std::int64_t t, const Frame& f) { return t < f.tick; });
    // A frame already at this tick wins and the new state is not stored, so replays that lay
    // frames down never duplicate a tick.
    if (at != frames_.begin() && std::prev(at)->tick == tick) return;
    frames_.insert(at, Frame{tick, newState(state)});
}

void RoomHistory::noteTick(const EngineState& before) {
    if (frames_.empty()) return;
    // The state given is the one after tick ticks_: with frameTicks 32, the frame added at ticks_
    // 32 holds the state after tick 32. Tick 0's frame comes from begin.
    if (ticks_ > 0 && ticks_ % shape_.frameTicks == 0) {
        addFrame(ticks_, before);
        thin();
        keepToBudget();
    }
    keys_.push_back(packKeys(before.KeyState));
    ++ticks_;
}

// A frame `age` ticks old may lie 2^n frameTicks from the next, n the
// number of whole windows (1, 2, 4, ... of them) it is past.
void RoomHistory::thin() {
    // With the default shape, a frame 3000 ticks old gives windows 3000/2048 + 1 = 2 and a shift
    // of bit_width(2) - 1 = 1, so the spacing is 64: a frame at tick 96 goes and one at 128 stays.
    // The first frame is never tested and the newest always stays.
    if (frames_.size() < 3) return;
    const std::int64_t now = frames_.back().tick;
    auto keep = frames_.begin() + 1;
    for (auto f = frames_.begin() + 1; f != frames_.end(); ++f) {
        const std::int64_t age = now - f->tick;
        const auto windows = static_cast<std::uint64_t>(age / shape_.frameWindow + 1);
        const std::int64_t spacing = std::int64_t(shape_.frameTicks)
                                     << (std::bit_width(windows) - 1);
        if (f + 1 == frames_.end() || f->tick % spacing == 0)
            *keep++ = std::move(*f);
        else
            spare_.push_back(std::move(f->state));
    }
    frames_.erase(keep, frames_.end());
    // A few spare states are enough to take the next frames from.
    if (spare_.size() > FramesLaidDown * 2) spare_.resize(FramesLaidDown * 2);
}

void RoomHistory::keepToBudget() {
    // At least two frames stay. Keys older than the new first frame are dropped with it, which
    // keeps keysFrom_ equal to firstTick().
    while (bytes() > shape_.maxBytes && frames_.size() > 2) {
        spare_.push_back(std::move(frames_.front().state));
        frames_.erase(frames_.begin());
        while (keysFrom_ < frames_.front().tick) {
            keys_.pop_front();
            ++keysFrom_;
        }
    }
}

std::size_t RoomHistory::frameBefore(std::int64_t tick) const {
    const auto at = std::upper_bound(frames_.begin(), frames_.end(), tick,
                                     [](std::int64_t t, const Frame& f) { return t < f.tick; });
    return static_cast<std::size_t>(at - frames_.begin()) - 1;
}

KeyStateRecord RoomHistory::keysOf(std::int64_t tick) const {
    // The keys of tick t sit at t - keysFrom_ - 1, so t runs from keysFrom_ + 1 to ticks_.
    return unpackKeys(keys_[static_cast<std::size_t>(tick - keysFrom_ - 1)]);
}

void RoomHistory::stateAfter(std::int64_t tick, EngineState& out) {
    tick = std::clamp(tick, firstTick(), ticks_);
    const Frame& from = frames_[frameBefore(tick)];
    const std::int64_t start = from.tick;
    // Far from a key frame, new ones are laid down on the way.
    std::int64_t every = 0;
    // With frameTicks 32 and a gap of 2000 ticks, 2000 / 16 = 125 is rounded down to 96, so frames
    // land on multiples of 96 short of the target.
    if (tick - start > 2 * shape_.frameTicks) {
        every = std::max<std::int64_t>(shape_.frameTicks, (tick - start) / FramesLaidDown);
        every -= every % shape_.frameTicks;
    }
    replay_.state() = *from.state;
    for (std::int64_t t = start + 1; t <= tick; ++t) {
        replay_.KeyState = keysOf(t);
        replay_.tick();
        if (every && t % every == 0 && t < tick) addFrame(t, replay_.state());
    }
    out = replay_.state();
    // This matches noteTick's `before`, which carries the keys of the tick about to run. At ticks_
    // there is no next tick, so no keys are set.
    if (tick < ticks_) out.KeyState = keysOf(tick + 1);
}

void RoomHistory::cutAfter(std::int64_t tick) {
    tick = std::clamp(tick, firstTick(), ticks_);
    while (frames_.size() > 1 && frames_.back().tick > tick) {
        spare_.push_back(std::move(frames_.back().state));
        frames_.pop_back();
    }
    keys_.resize(static_cast<std::size_t>(tick - keysFrom_));
    ticks_ = tick;
}

std::size_t RoomHistory::bytes() const {
    // Spare states count toward the budget too, which is why thin caps spare_.
    return (frames_.size() + spare_.size()) * sizeof(EngineState) + keys_.size();
}
