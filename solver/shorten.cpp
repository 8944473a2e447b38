#include "solver/shorten.h"

#include "session/play.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <queue>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int MaxMoveTicks = 40; // as in the search: a fall from the top to the floor takes 24
constexpr int LongestCut = 24;   // the most moves left out at once
constexpr int ShortcutTries = 8; // later visits of a place tried per quickest walk
// The ticks one search around the best way may play before the next starts.
constexpr std::uint64_t RoundTicks = 1'000'000;
// Rounds in a row that find nothing quicker before the search starts afresh
// from the room start, for a way of another shape.
constexpr int StaleRounds = 12;
constexpr std::uint8_t Arrows = KeyUp | KeyDown | KeyLeft | KeyRight;
constexpr std::int32_t NoLimit = std::numeric_limits<std::int32_t>::max();
constexpr std::uint64_t NoBudget = std::numeric_limits<std::uint64_t>::max();

// One move of a way: an arrow (or none) held from one standing place to the
// next, with SHIFT in its first tick for a bomb. A move cut short by a change
// of keys in mid-air keeps its exact length instead.
struct Move {
    std::uint8_t arrow = 0;
    bool bomb = false;
    bool untilStanding = true;
    std::int32_t ticks = 0; // how long it took when last played
};

enum class After { Standing, Dead, Cleared, TooLong };

// Her place as one number, the guard row above row 0 included.
int placeOf(const Game& game) {
    return (cellOf(game.Player.y + CellSize)) * RoomColumns + cellOf(game.Player.x);
}
constexpr int PlaceCount = (RoomRows + 1) * RoomColumns;

// A game played move by move, counting every tick played.
class MovePlayer {
  public:
    explicit MovePlayer(std::uint64_t& played) : played_(played) {}

    void restore(const EngineState& state, std::uint8_t held, std::int32_t ticks) {
        game.state() = state;
        held_ = held;
        ticks_ = ticks;
    }
    std::uint8_t held() const { return held_; }
    std::int32_t ticks() const { return ticks_; }

    bool standing() const {
        return aligned(game.Player.x) && aligned(game.Player.y) && game.heroineHeld();
    }

    void playTick(const ScriptTick& keys) {
        if (keys.held != held_ || keys.repeat)
            sendKeys(game, keyEventsBetween(ScriptTick{held_, 0, 0, 0}, keys));
        held_ = keys.held;
        game.tick();
        ++ticks_;
        ++played_;
    }

    // Plays `move`; a clear counts only in fewer than `limit` ticks from the
    // room start. The keys played go to `keys` when given.
    After play(const Move& move, std::int32_t limit, std::vector<ScriptTick>* keys = nullptr) {
        for (int n = 1;; ++n) {
            ScriptTick k{move.arrow, 0, 0, 0};
            if (move.bomb && n == 1) {
                k.held |= KeyShift;
                k.repeat = held_ & KeyShift;
            }
            playTick(k);
            if (keys) keys->push_back(k);
            if (game.DyingCounter != 0) return After::Dead;
            if (game.GameState == StateClearPause)
                return ticks_ < limit ? After::Cleared : After::TooLong;
            if (game.GameState != StatePlay) return After::Dead;
            if (ticks_ + 1 >= limit) return After::TooLong;
            const bool over =
                move.untilStanding ? standing() || n >= MaxMoveTicks : n >= move.ticks;
            if (over) return After::Standing;
        }
    }

    Game game{nullptr, Drawing::Off};

  private:
    std::uint64_t& played_;
    std::uint8_t held_ = 0;
    std::int32_t ticks_ = 0;
};

bool shiftPressed(const std::vector<ScriptTick>& ticks, std::size_t t) {
    if (!(ticks[t].held & KeyShift)) return false;
    return t == 0 || !(ticks[t - 1].held & KeyShift) || (ticks[t].repeat & KeyShift);
}

class Polisher {
  public:
    // It stops once `played` reaches `until` or at `deadline`.
    Polisher(const EngineState& start, std::uint64_t until, Clock::time_point deadline,
             std::uint64_t& played)
        : start_(start), until_(until), deadline_(deadline), played_(played), player_(played) {}

    // Cuts `ticks` into moves; false unless they, played as moves, clear the room.
    bool load(const std::vector<ScriptTick>& ticks) {
        player_.restore(start_, 0, 0);
        std::size_t first = 0;
        for (std::size_t t = 0; t < ticks.size(); ++t) {
            const ScriptTick& k = ticks[t];
            player_.playTick(k);
            const bool last = t + 1 == ticks.size();
            const bool stands = player_.standing();
            const int length = static_cast<int>(t - first + 1);
            const bool keysChange = !last && ((ticks[t + 1].held & Arrows) != (k.held & Arrows) ||
                                              shiftPressed(ticks, t + 1));
            if (last || stands || length == MaxMoveTicks || keysChange) {
                moves_.push_back({static_cast<std::uint8_t>(ticks[first].held & Arrows),
                                  shiftPressed(ticks, first), stands || length == MaxMoveTicks,
                                  length});
                first = t + 1;
            }
        }
        best_ = NoLimit;
        return replayFrom(0) && best_ <= static_cast<std::int32_t>(ticks.size());
    }

    void run() {
        for (bool better = true; better && !spent();) {
            better = false;
            for (std::size_t k = 0; k < moves_.size() && !spent(); ++k) {
                while (!spent() && shortcut(k)) better = true;
                for (std::size_t length = 1;
                     length <= LongestCut && k + length <= moves_.size() && !spent(); ++length) {
                    if (tryFrom(k,
                                std::vector<Move>(moves_.begin() + static_cast<long>(k + length),
                                                  moves_.end()),
                                best_)) {
                        better = true;
                        length = 0;
                    }
                }
            }
        }
        dropUselessBombs();
    }

    const std::vector<ScriptTick>& keys() const { return keys_; }

  private:
    bool spent() const { return played_ >= until_ || Clock::now() >= deadline_; }

    // Plays the moves from move `k` on, keeping the game before each; true
    // when they clear the room.
    bool replayFrom(std::size_t k) {
        states_.resize(k + 1);
        held_.resize(k + 1);
        at_.resize(k + 1);
        if (k == 0) {
            states_[0] = start_;
            held_[0] = 0;
            at_[0] = 0;
        }
        keys_.resize(static_cast<std::size_t>(at_[k]));
        player_.restore(states_[k], held_[k], at_[k]);
        for (std::size_t m = k; m < moves_.size(); ++m) {
            const After after = player_.play(moves_[m], NoLimit, &keys_);
            moves_[m].ticks = player_.ticks() - at_[m];
            if (after == After::Cleared) {
                moves_.resize(m + 1);
                best_ = player_.ticks();
                return true;
            }
            if (after != After::Standing) return false;
            states_.push_back(player_.game.state());
            held_.push_back(player_.held());
            at_.push_back(player_.ticks());
        }
        return false;
    }

    // Replaces the moves from `k` on with `tail` if the room is then cleared
    // in fewer than `limit` ticks.
    bool tryFrom(std::size_t k, std::vector<Move> tail, std::int32_t limit) {
        player_.restore(states_[k], held_[k], at_[k]);
        for (const Move& move : tail) {
            const After after = player_.play(move, limit);
            if (after == After::Cleared) {
                moves_.resize(k);
                moves_.insert(moves_.end(), tail.begin(), tail.end());
                replayFrom(k);
                return true;
            }
            if (after != After::Standing) return false;
        }
        return false;
    }

    // The quickest walks from where she stands before move `k` to every place
    // she can walk or climb to; the moves between that place's later visits
    // are replaced by the walk where the room is still cleared. True if so.
    bool shortcut(std::size_t k) {
        player_.restore(states_[k], held_[k], at_[k]);
        if (!player_.standing()) return false;

        struct Node {
            EngineState state;
            std::uint8_t held;
            std::int32_t ticks;
            std::int32_t parent;
            std::uint8_t arrow;
            int place;
        };
        const int home = placeOf(player_.game);
        std::vector<Node> nodes{{states_[k], held_[k], at_[k], -1, 0, home}};
        std::vector<std::int32_t> quickest(PlaceCount, NoLimit), nodeAt(PlaceCount, -1);
        quickest[home] = at_[k];
        nodeAt[home] = 0;
        using Entry = std::pair<std::int32_t, std::int32_t>; // ticks, node
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
        open.push({at_[k], 0});
        std::int32_t clearNode = -1, clearArrow = 0;
        std::int32_t clearTicks = best_;
        while (!open.empty() && !spent()) {
            const auto [ticks, index] = open.top();
            open.pop();
            if (ticks > quickest[nodes[static_cast<std::size_t>(index)].place]) continue;
            for (std::uint8_t arrow : {KeyLeft, KeyRight, KeyUp, KeyDown}) {
                const Node& from = nodes[static_cast<std::size_t>(index)];
                player_.restore(from.state, from.held, from.ticks);
                const After after = player_.play({arrow, false, true, 0}, clearTicks);
                if (after == After::Cleared) {
                    clearTicks = player_.ticks();
                    clearNode = index;
                    clearArrow = arrow;
                }
                if (after != After::Standing || !player_.standing()) continue;
                const int place = placeOf(player_.game);
                if (player_.ticks() >= quickest[place]) continue;
                quickest[place] = player_.ticks();
                nodes.push_back(
                    {player_.game.state(), player_.held(), player_.ticks(), index, arrow, place});
                nodeAt[place] = static_cast<std::int32_t>(nodes.size() - 1);
                open.push({player_.ticks(), nodeAt[place]});
            }
        }
        auto walkTo = [&nodes](std::int32_t node) {
            std::vector<Move> walk;
            for (; nodes[static_cast<std::size_t>(node)].parent >= 0;
                 node = nodes[static_cast<std::size_t>(node)].parent)
                walk.push_back({nodes[static_cast<std::size_t>(node)].arrow, false, true, 0});
            std::reverse(walk.begin(), walk.end());
            return walk;
        };
        if (clearNode >= 0) {
            std::vector<Move> walk = walkTo(clearNode);
            walk.push_back({static_cast<std::uint8_t>(clearArrow), false, true, 0});
            if (tryFrom(k, walk, best_)) return true;
        }

        // The later visits, the most ticks saved first.
        std::vector<std::pair<std::int32_t, std::size_t>> visits;
        for (std::size_t j = k + 1; j < states_.size(); ++j) {
            player_.restore(states_[j], held_[j], at_[j]);
            if (!player_.standing()) continue;
            const int place = placeOf(player_.game);
            if (nodeAt[place] >= 0 && quickest[place] < at_[j])
                visits.push_back({at_[j] - quickest[place], j});
        }
        std::stable_sort(visits.begin(), visits.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        if (visits.size() > ShortcutTries) visits.resize(ShortcutTries);
        for (const auto& [saved, j] : visits) {
            player_.restore(states_[j], held_[j], at_[j]);
            std::vector<Move> tail = walkTo(nodeAt[placeOf(player_.game)]);
            tail.insert(tail.end(), moves_.begin() + static_cast<long>(j), moves_.end());
            if (tryFrom(k, tail, best_)) return true;
        }
        return false;
    }

    // Bombs whose leaving out clears the room as soon.
    void dropUselessBombs() {
        for (std::size_t k = 0; k < moves_.size() && !spent(); ++k) {
            if (!moves_[k].bomb) continue;
            std::vector<Move> tail(moves_.begin() + static_cast<long>(k), moves_.end());
            tail.front().bomb = false;
            tryFrom(k, tail, best_ + 1);
        }
    }

    const EngineState& start_;
    std::uint64_t until_;
    Clock::time_point deadline_;
    std::uint64_t& played_;
    MovePlayer player_;

    std::vector<Move> moves_;
    // Before each move: the game, the keys held and the ticks played.
    std::vector<EngineState> states_;
    std::vector<std::uint8_t> held_;
    std::vector<std::int32_t> at_;
    std::vector<ScriptTick> keys_; // the whole way's keys
    std::int32_t best_ = NoLimit;
};

// Polishes `ticks` until `played`, which counts the ticks it plays, reaches
// `until`, or until `deadline`.
std::vector<ScriptTick> polish(const EngineState& start, const std::vector<ScriptTick>& ticks,
                               std::uint64_t until, Clock::time_point deadline,
                               std::uint64_t& played) {
    Polisher polisher(start, until, deadline, played);
    if (!polisher.load(ticks)) return ticks;
    polisher.run();
    return polisher.keys();
}

} // namespace

std::vector<ScriptTick> polishSolution(const EngineState& start,
                                       const std::vector<ScriptTick>& ticks,
                                       std::uint64_t tickBudget) {
    std::uint64_t played = 0;
    return polish(start, ticks, tickBudget ? tickBudget : NoBudget, Clock::time_point::max(),
                  played);
}

SolveResult shortenSolution(const EngineState& start, const std::vector<ScriptTick>& found,
                            const SolverSettings& settings,
                            const std::function<void(const SolverProgress&)>& progress,
                            const std::atomic<bool>* cancel) {
    const auto began = Clock::now();
    auto seconds = [&began] { return std::chrono::duration<double>(Clock::now() - began).count(); };
    const auto deadline =
        began + std::chrono::duration_cast<Clock::duration>(
                    std::chrono::duration<double>(std::min(settings.seconds, 1e9)));
    const std::uint64_t until = settings.tickBudget ? settings.tickBudget : NoBudget;
    std::uint64_t played = 0;
    auto over = [&] {
        return played >= until || Clock::now() >= deadline || (cancel && cancel->load());
    };

    SolveResult result;
    result.outcome = SolveOutcome::Solved;
    result.progress.applesTotal = result.progress.applesTaken = start.ApplesLeft;
    // The best way of the present start, and how many rounds in a row found
    // nothing quicker.
    std::vector<ScriptTick> line = polish(start, found, until, deadline, played);
    result.ticks = line;
    int stale = 0;
    for (std::uint32_t round = 1; !over(); ++round) {
        // A fresh search from the room start once the best way seems as
        // short as searching around it makes it; else a search around it.
        const bool restart = stale >= StaleRounds;
        SolverSettings search = settings;
        search.seed = settings.seed + round;
        search.seconds = settings.seconds - seconds();
        search.tickBudget = restart ? until - played : std::min(RoundTicks, until - played);
        if (!restart) {
            search.tickLimit = static_cast<std::int32_t>(line.size());
            search.guide = line;
        }
        const std::uint64_t before = played;
        const double secondsBefore = seconds();
        const auto best = static_cast<std::int32_t>(result.ticks.size());
        auto report = [&](const SolverProgress& p) {
            SolverProgress whole = p;
            whole.seconds += secondsBefore;
            whole.ticks += before;
            whole.bestTicks = best;
            progress(whole);
        };
        const SolveResult quicker = solveRoom(
            start, search, progress ? std::function<void(const SolverProgress&)>(report) : nullptr,
            cancel);
        played += quicker.progress.ticks;
        ++stale;
        if (quicker.outcome != SolveOutcome::Solved) continue;
        std::vector<ScriptTick> shorter =
            over() ? quicker.ticks : polish(start, quicker.ticks, until, deadline, played);
        if (restart || shorter.size() < line.size()) {
            line = std::move(shorter);
            stale = 0;
        }
        if (line.size() < result.ticks.size()) result.ticks = line;
    }
    if (cancel && cancel->load()) result.outcome = SolveOutcome::Cancelled;
    result.progress.seconds = seconds();
    result.progress.ticks = played;
    result.progress.bestTicks = static_cast<std::int32_t>(result.ticks.size());
    return result;
}
