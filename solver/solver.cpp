#include "solver/solver.h"

#include "session/play.h"
#include "solver/room_checks.h"
#include "solver/state_store.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <unordered_map>

namespace {

using Clock = std::chrono::steady_clock;

// The moves of the search. Each runs from one standing place to the next:
// the arrow is held until she stands aligned on something again (a step, a
// climb, or a step followed by a fall), and a bomb is dropped with SHIFT in
// the move's first tick, standing or while stepping.
enum Move : std::uint8_t {
    StepLeft,
    StepRight,
    StepUp,
    StepDown,
    WaitShort,
    WaitLong,
    Bomb,
    BombLeft,
    BombRight,
    BombUp,
    BombDown,
    MoveCount,
};

constexpr int WaitShortTicks = 2;
constexpr int WaitLongTicks = 10;
constexpr int MaxMoveTicks = 40; // a fall from the top of a room to its floor takes 24

// How likely each move is drawn: walking and climbing most, bombs often enough.
constexpr double MoveWeights[MoveCount] = {6, 6, 5, 5, 2, 2, 2, 1, 1, 1, 1};
// How likely a walk goes on with the move before.
constexpr double RepeatChance = 0.55;
// A stone with one apple fewer taken than the best is this much less likely picked.
constexpr double LevelFactor = 0.3;
constexpr int MinWalk = 4, MaxWalk = 40; // moves played from a stone

std::uint8_t arrowOf(Move move) {
    switch (move) {
    case StepLeft:
    case BombLeft:
        return KeyLeft;
    case StepRight:
    case BombRight:
        return KeyRight;
    case StepUp:
    case BombUp:
        return KeyUp;
    case StepDown:
    case BombDown:
        return KeyDown;
    default:
        return 0;
    }
}

// The keys of one tick, as a script word holds them; kept by the million, so
// in two bytes rather than a whole ScriptTick.
struct Keys {
    std::uint8_t held = 0, repeat = 0;
};

// A piece of a game: the ticks played after its parent's piece.
struct Piece {
    std::int32_t parent; // -1: the room start
    std::uint32_t first; // into the key pool
    std::uint32_t count;
};

// A place she has stood with so many apples taken and so many enemies shut
// in, and the quickest game found that brought her there.
struct Stone {
    std::uint32_t state;
    std::int32_t piece;
    std::int32_t ticks;
    std::uint8_t held; // the script keys held after its last tick
    std::int32_t taken;
    std::uint32_t chosen = 0;
};

enum class After { Standing, Dead, Cleared };

class Search {
  public:
    Search(const EngineState& start, std::uint8_t held, const SolverSettings& settings)
        : store_(start), settings_(settings), random_(settings.seed) {
        game_.state() = start;
        held_ = held;
        applesTotal_ = start.ApplesLeft;
        progress_.applesTotal = applesTotal_;
        addStone(-1, 0, held);
        if (!settings.guide.empty()) followGuide();
    }

    SolveResult run(const std::function<void(const SolverProgress&)>& progress,
                    const std::atomic<bool>* cancel) {
        const auto began = Clock::now();
        auto lastReport = began;
        SolveResult result;
        for (std::uint64_t walk = 0;; ++walk) {
            if ((walk & 63) == 0) {
                const auto now = Clock::now();
                progress_.seconds = std::chrono::duration<double>(now - began).count();
                progress_.stones = stones_.size();
                if (progress && now - lastReport >= std::chrono::seconds(1)) {
                    lastReport = now;
                    progress(progress_);
                }
                if (cancel && cancel->load()) {
                    result.outcome = SolveOutcome::Cancelled;
                    break;
                }
                if (progress_.seconds >= settings_.seconds ||
                    (settings_.tickBudget && progress_.ticks >= settings_.tickBudget)) {
                    result.outcome = SolveOutcome::NotFound;
                    break;
                }
                rebuildWeights();
            }
            if (walkFrom(pickStone())) {
                result.outcome = SolveOutcome::Solved;
                result.ticks = solution_;
                break;
            }
        }
        progress_.seconds = std::chrono::duration<double>(Clock::now() - began).count();
        progress_.stones = stones_.size();
        result.progress = progress_;
        return result;
    }

  private:
    // ---- playing ----

    void playTick(Keys keys) {
        if (keys.held != held_ || keys.repeat) {
            sendKeys(game_, keyEventsBetween({held_, 0}, {keys.held, keys.repeat}));
            held_ = keys.held;
        }
        game_.tick();
        walkKeys_.push_back(keys);
        ++progress_.ticks;
    }

    bool standing() const {
        return aligned(game_.Player.x) && aligned(game_.Player.y) && game_.heroineHeld();
    }

    After play(Move move) {
        const std::uint8_t arrow = arrowOf(move);
        const bool bomb = move >= Bomb;
        const int wait = move == WaitShort ? WaitShortTicks : move == WaitLong ? WaitLongTicks : 0;
        for (int n = 1;; ++n) {
            Keys keys{arrow, 0};
            if (bomb && n == 1)
                keys = {static_cast<std::uint8_t>(arrow | KeyShift),
                        static_cast<std::uint8_t>(held_ & KeyShift)};
            playTick(keys);
            if (game_.DyingCounter != 0) return After::Dead;
            if (settings_.tickLimit &&
                startTicks_ + static_cast<std::int32_t>(walkKeys_.size()) >= settings_.tickLimit)
                return After::Dead;
            if (game_.GameState == StateClearPause) return After::Cleared;
            if (game_.GameState != StatePlay) return After::Dead;
            if (n >= MaxMoveTicks || (n >= wait && standing())) return After::Standing;
        }
    }

    Move pickMove(Move last) {
        if (last != MoveCount && last <= StepDown &&
            std::bernoulli_distribution(RepeatChance)(random_))
            return last;
        return static_cast<Move>(moveChoice_(random_));
    }

    // ---- stepping stones ----

    // Enemies shut in a one-cell pocket, walls at both sides and something
    // under them: they cannot walk, climb or fall any more, and they can be
    // stood on. Shutting enemies in is progress of its own kind.
    int trappedEnemies() const {
        int trapped = 0;
        const EnemyTableRecord& e = game_.EnemyTable;
        for (int i = 0; i < EnemySlots; ++i) {
            if (e.state[i] == 0 || e.state[i] >= EnemyDyingFirst) continue;
            if (!aligned(e.x[i]) || !aligned(e.y[i])) continue;
            const int c = cellOf(e.x[i]), r = cellOf(e.y[i]);
            if (game_.cell(r, c) == CodeLadder) continue;
            if (game_.cell(r, c - 1) < CodeBrick || game_.cell(r, c + 1) < CodeBrick) continue;
            if (game_.cell(r + 1, c) < CodeLadder && !game_.enemyAt(e.x[i], e.y[i] + CellSize))
                continue;
            ++trapped;
        }
        return trapped;
    }

    // Her cell, rounded down (half a cell above row 0 counts as the guard
    // row), the apples left and the enemies shut in, as one number.
    std::uint32_t keyOf() const {
        const auto x = static_cast<std::uint32_t>(game_.Player.x >> 5) & 15;
        const auto y = static_cast<std::uint32_t>((game_.Player.y >> 5) + 1) & 15;
        return x | y << 4 | static_cast<std::uint32_t>(game_.ApplesLeft) << 8 |
               static_cast<std::uint32_t>(trappedEnemies()) << 16;
    }

    // Saves the walk played since the last piece as a new piece.
    std::int32_t commitWalk() {
        if (walkKeys_.size() == committed_) return piece_;
        pieces_.push_back({piece_, static_cast<std::uint32_t>(pool_.size()),
                           static_cast<std::uint32_t>(walkKeys_.size() - committed_)});
        pool_.insert(pool_.end(), walkKeys_.begin() + static_cast<std::ptrdiff_t>(committed_),
                     walkKeys_.end());
        committed_ = walkKeys_.size();
        piece_ = static_cast<std::int32_t>(pieces_.size() - 1);
        return piece_;
    }

    void addStone(std::int32_t piece, std::int32_t ticks, std::uint8_t held) {
        const std::uint32_t key = keyOf();
        const int taken = applesTotal_ - game_.ApplesLeft;
        const auto found = stoneOf_.find(key);
        if (found == stoneOf_.end()) {
            stoneOf_.emplace(key, static_cast<std::uint32_t>(stones_.size()));
            stones_.push_back({store_.add(game_.state()), piece, ticks, held, taken});
            progress_.applesTaken = std::max(progress_.applesTaken, taken);
            return;
        }
        Stone& stone = stones_[found->second];
        if (ticks >= stone.ticks) return;
        store_.replace(stone.state, game_.state());
        stone.piece = piece;
        stone.ticks = ticks;
        stone.held = held;
    }

    bool wouldImprove() const {
        const auto found = stoneOf_.find(keyOf());
        return found == stoneOf_.end() ||
               startTicks_ + static_cast<std::int32_t>(walkKeys_.size()) <
                   stones_[found->second].ticks;
    }

    void rebuildWeights() {
        cumulative_.resize(stones_.size());
        double sum = 0;
        for (std::size_t i = 0; i < stones_.size(); ++i) {
            const Stone& s = stones_[i];
            sum +=
                std::pow(LevelFactor, progress_.applesTaken - s.taken) / std::sqrt(1.0 + s.chosen);
            cumulative_[i] = sum;
        }
    }

    std::size_t pickStone() {
        if (cumulative_.empty()) return 0;
        const double at = std::uniform_real_distribution<double>(0, cumulative_.back())(random_);
        return static_cast<std::size_t>(
            std::lower_bound(cumulative_.begin(), cumulative_.end(), at) - cumulative_.begin());
    }

    // Plays the guide up to its last tick, keeping a stone wherever it stands.
    void followGuide() {
        const std::vector<ScriptTick>& guide = settings_.guide;
        for (std::size_t t = 0; t + 1 < guide.size(); ++t) {
            playTick({guide[t].held, guide[t].repeat});
            if (game_.DyingCounter != 0 || game_.GameState != StatePlay) return;
            if (standing() && wouldImprove())
                addStone(commitWalk(), static_cast<std::int32_t>(walkKeys_.size()), held_);
        }
    }

    // Plays on from stone `index`; true when the room is cleared.
    bool walkFrom(std::size_t index) {
        Stone& stone = stones_[index];
        ++stone.chosen;
        store_.load(stone.state, game_.state());
        held_ = stone.held;
        piece_ = stone.piece;
        startTicks_ = stone.ticks;
        walkKeys_.clear();
        committed_ = 0;

        const int moves = std::uniform_int_distribution<int>(MinWalk, MaxWalk)(random_);
        Move last = MoveCount;
        for (int m = 0; m < moves; ++m) {
            last = pickMove(last);
            switch (play(last)) {
            case After::Dead:
                return false;
            case After::Cleared:
                finish();
                return true;
            case After::Standing:
                break;
            }
            if (wouldImprove()) {
                const std::int32_t piece = commitWalk();
                addStone(piece, startTicks_ + static_cast<std::int32_t>(walkKeys_.size()), held_);
            }
        }
        return false;
    }

    void finish() {
        std::vector<Keys> keys(walkKeys_.begin() + static_cast<std::ptrdiff_t>(committed_),
                               walkKeys_.end());
        std::vector<const Piece*> chain;
        for (std::int32_t p = piece_; p >= 0; p = pieces_[p].parent) chain.push_back(&pieces_[p]);
        std::vector<Keys> all;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            all.insert(all.end(), pool_.begin() + (*it)->first,
                       pool_.begin() + (*it)->first + (*it)->count);
        all.insert(all.end(), keys.begin(), keys.end());
        solution_.clear();
        for (const Keys& k : all) solution_.push_back(ScriptTick{k.held, k.repeat, 0, 0});
    }

    Game game_{nullptr, Drawing::Off};
    StateStore store_;
    SolverSettings settings_;
    std::mt19937 random_;
    std::discrete_distribution<int> moveChoice_{std::begin(MoveWeights), std::end(MoveWeights)};
    int applesTotal_ = 0;

    std::vector<Stone> stones_;
    std::unordered_map<std::uint32_t, std::uint32_t> stoneOf_;
    std::vector<double> cumulative_;
    std::vector<Piece> pieces_;
    std::vector<Keys> pool_;

    // The walk in progress.
    std::uint8_t held_ = 0;
    std::int32_t piece_ = -1;
    std::int32_t startTicks_ = 0;
    std::vector<Keys> walkKeys_;
    std::size_t committed_ = 0;

    std::vector<ScriptTick> solution_;
    SolverProgress progress_;
};

} // namespace

SolveResult solveRoom(const EngineState& start, const SolverSettings& settings,
                      const std::function<void(const SolverProgress&)>& progress,
                      const std::atomic<bool>* cancel) {
    Game probe(nullptr, Drawing::Off);
    probe.state() = start;
    const std::vector<RoomProblem> problems = checkRoom(probe.roomSource());
    if (!problems.empty()) {
        SolveResult result;
        result.outcome = SolveOutcome::Impossible;
        result.reason = problems.front().text;
        result.progress.applesTotal = start.ApplesLeft;
        return result;
    }
    return searchFrom(start, 0, settings, progress, cancel);
}

SolveResult searchFrom(const EngineState& start, std::uint8_t held, const SolverSettings& settings,
                       const std::function<void(const SolverProgress&)>& progress,
                       const std::atomic<bool>* cancel) {
    Search search(start, held, settings);
    SolveResult result = search.run(progress, cancel);
    result.progress.applesTotal = start.ApplesLeft;
    return result;
}

std::string solutionScript(const std::vector<ScriptTick>& ticks, std::uint8_t held) {
    ScriptWriter writer(held);
    std::string text;
    ScriptTick previous{held, 0, 0, 0};
    for (const ScriptTick& tick : ticks) {
        for (const KeyEvent& e : keyEventsBetween(previous, tick)) writer.keyEvent(e);
        previous = ScriptTick{tick.held, 0, 0, 0};
        text += writer.tick();
    }
    text += writer.finish();
    return text;
}
