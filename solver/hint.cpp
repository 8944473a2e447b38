/*
 * Answers whether a position of play can still reach the room's clear with no life lost, and with
 * which keys. findHint first rejects positions that are not in play or that checkPosition proves
 * lost. It may then try the rest of the room's shipped solution, and after that races one or more
 * seeded searches. playOut replays every candidate way from the position, records the ghost, and
 * keeps the way only if it ends in StateClearPause. hintJson turns a Hint into one JSON line, and
 * positionBytes and readPosition carry a position and its room as a flat byte layout.
 */
#include "solver/hint.h"

#include "session/play.h"
#include "session/room_sets.h"
#include "solver/position_checks.h"
#include "solver/solutions.h"
#include "solver/solver.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Searches side by side need threads, which a browser's worker has not.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool HasThreads = false;
#else
constexpr bool HasThreads = true;
#endif

// Every position blob starts with these four bytes, and readPosition rejects bytes that do not.
constexpr char PositionMagic[4] = {'Z', 'V', 'P', '1'};

// Runs `count` searches from the position, each with its own seed, and
// returns the first that finds a way (or the first one's answer).
SolveResult raceSearches(const EngineState& position, std::uint8_t held,
                         const HintSettings& settings, int count, const std::atomic<bool>* cancel) {
    SolverSettings solver;
    solver.seconds = settings.seconds;
    solver.seed = settings.seed;
    solver.tickBudget = settings.tickBudget;
    // With one search or no threads, the caller's cancel flag is passed straight through and
    // settings.seed is used unchanged.
    if (count <= 1 || !HasThreads) return searchFrom(position, held, solver, {}, cancel);

    // stop is shared by all searches. The first search to solve sets it, and the wait loop sets it
    // when the caller cancels, so the other searches end early.
    std::atomic<bool> stop{false};
    std::mutex lock;
    std::condition_variable finished;
    std::vector<SolveResult> results(static_cast<std::size_t>(count));
    int done = 0;
    int winner = -1;
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) {
        threads.emplace_back([&, i] {
            SolverSettings own = solver;
            // Search i runs with seed + i, so search 0 uses the same seed a single search would.
            own.seed = settings.seed + static_cast<std::uint32_t>(i);
            SolveResult result = searchFrom(position, held, own, {}, &stop);
            // results, winner and done are written under the lock. winner is set only once, so the
            // first search to report Solved wins even if a later one also solves.
            std::lock_guard<std::mutex> hold(lock);
            results[static_cast<std::size_t>(i)] = std::move(result);
            if (results[static_cast<std::size_t>(i)].outcome == SolveOutcome::Solved &&
                winner < 0) {
                winner = i;
                stop = true;
            }
            ++done;
            finished.notify_all();
        });
    }
    {
        std::unique_lock<std::mutex> hold(lock);
        while (done < count) {
            // Waits in 10 ms slices rather than without limit, so the caller's cancel flag, which
            // no search thread watches, is polled while the searches run.
            finished.wait_for(hold, std::chrono::milliseconds(10));
            if (cancel && cancel->load()) stop = true;
        }
    }
    // All threads are joined before results is read, since each lambda captures these locals by
    // reference.
    for (std::thread& t : threads) t.join();
    if (winner >= 0) return results[static_cast<std::size_t>(winner)];
    // With no winner, search 0's result is returned, marked Cancelled if the caller asked to stop.
    SolveResult first = results.front();
    if (cancel && cancel->load()) first.outcome = SolveOutcome::Cancelled;
    return first;
}

// Plays `ticks` from the position: whether they clear the room with no life
// lost, and the ghost of the first of them.
bool playOut(const EngineState& position, std::uint8_t held, const std::vector<ScriptTick>& ticks,
             int ghostTicks, std::vector<GhostStep>& ghost) {
    // The position is replayed on a copy that does not draw, so the caller's state is never
    // changed.
    Game game(nullptr, Drawing::Off);
    game.state() = position;
    std::uint8_t keys = held;
    for (const ScriptTick& tick : ticks) {
        // Key events are built from the keys held before this tick to this tick's keys and repeat,
        // so each tick sends only the changes.
        sendKeys(game, keyEventsBetween({keys, 0}, {tick.held, tick.repeat}));
        keys = tick.held;
        // Shift is read before the tick; a step where it was set before and is clear after is
        // recorded in the ghost as a bomb drop.
        const bool shift = game.KeyState.shift;
        game.tick();
        // A tick that starts a dying count or changes the life count rejects the whole way at
        // once.
        if (game.DyingCounter != 0 || game.Lives != position.Lives) return false;
        if (static_cast<int>(ghost.size()) < ghostTicks)
            ghost.push_back(
                {static_cast<std::int16_t>(game.Player.x), static_cast<std::int16_t>(game.Player.y),
                 static_cast<std::uint8_t>(game.Player.frame), shift && !game.KeyState.shift});
        // The loop stops when play ends for any reason. Only a clear pause counts as success, so
        // running out of ticks while still in play fails.
        if (game.GameState != StatePlay) break;
    }
    return game.GameState == StateClearPause;
}

// The rest of the room's shipped solution from where it passes through the
// position, if that clears the room from the position. The solution is
// played from the room's start; each tick where she stands where she stands
// now, with the same apples left and the same bricks and holes, is a place
// to go on from, the ones whose whole state is the position's first.
bool followShippedSolution(const EngineState& position, std::uint8_t held, int ghostTicks,
                           std::vector<ScriptTick>& way, std::vector<GhostStep>& ghost) {
    // Each try plays up to the rest of the room; a few are enough.
    constexpr int MostTries = 8;
    // An empty set name means the position is not from a shipped set, so there is no solution to
    // follow.
    const std::string set = playedShippedSet(position);
    Script solution;
    if (set.empty() || !shippedSolution(set, position.RoomIndex, solution)) return false;
    Game game(nullptr, Drawing::Off);
    game.state() = position;
    startShippedSolutionRoom(game, set);
    std::vector<std::int64_t> exact, near;
    std::uint8_t keys = 0;
    // At t = 0 the state is compared before any keys are sent, so a position equal to the start
    // matches t = 0 and the whole solution is tried.
    for (std::int64_t t = 0; t < solution.ticks && game.GameState == StatePlay; ++t) {
        if (t > 0) {
            const ScriptTick tick = solution.at(t);
            sendKeys(game, keyEventsBetween({keys, 0}, tick));
            keys = tick.held;
            game.tick();
        }
        // A candidate needs her exact pixel place, the same apples left and a play map equal byte
        // for byte. The enemy and bomb tables only decide the order of the tries.
        if (game.Player.x != position.Player.x || game.Player.y != position.Player.y ||
            game.ApplesLeft != position.ApplesLeft ||
            std::memcmp(game.PlayMap, position.PlayMap, sizeof position.PlayMap) != 0)
            continue;
        const bool same =
            std::memcmp(&game.EnemyTable, &position.EnemyTable, sizeof position.EnemyTable) == 0 &&
            std::memcmp(&game.BombTable, &position.BombTable, sizeof position.BombTable) == 0;
        (same ? exact : near).push_back(t);
    }
    // exact now holds the exact matches first and the near ones after, each group in tick order,
    // so the likeliest replays are tried first.
    exact.insert(exact.end(), near.begin(), near.end());
    // At most MostTries candidates are played out: with 3 exact and 10 near matches, the 3 exact
    // ones and the first 5 near ones are tried.
    for (std::size_t i = 0; i < exact.size() && i < MostTries; ++i) {
        std::vector<ScriptTick> rest;
        // The rest starts one tick after the match, because the matched tick's keys have already
        // led to this state.
        for (std::int64_t t = exact[i] + 1; t <= solution.ticks; ++t)
            rest.push_back(solution.at(t));
        // The ghost is cleared before each try and after the last failure, so a failed try never
        // leaves part of a ghost behind.
        ghost.clear();
        if (playOut(position, held, rest, ghostTicks, ghost)) {
            way = std::move(rest);
            return true;
        }
    }
    ghost.clear();
    return false;
}

} // namespace

Hint findHint(const EngineState& position, std::uint8_t held, const HintSettings& settings,
              const std::atomic<bool>* cancel) {
    const auto began = Clock::now();
    Hint hint;
    hint.applesLeft = position.ApplesLeft;
    // finish stamps the outcome and the time since entry, so the checks, the shipped solution and
    // the searches are all counted in seconds.
    auto finish = [&](HintOutcome outcome) {
        hint.outcome = outcome;
        hint.seconds = std::chrono::duration<double>(Clock::now() - began).count();
        return hint;
    };
    // probe holds a copy of the position because checkPosition reads a Game, not a bare state.
    Game probe(nullptr, Drawing::Off);
    probe.state() = position;
    if (position.GameState != StatePlay) {
        hint.reason = "no room is being played";
        return finish(HintOutcome::NotInPlay);
    }
    if (position.DyingCounter != 0) {
        hint.reason = "she is losing a life";
        return finish(HintOutcome::NotInPlay);
    }
    const std::vector<RoomProblem> problems = checkPosition(probe);
    if (!problems.empty()) {
        // Only the first problem's text becomes the reason.
        hint.reason = problems.front().text;
        return finish(HintOutcome::Lost);
    }

    if (settings.followShippedSolution &&
        followShippedSolution(position, held, settings.ghostTicks, hint.ticks, hint.ghost))
        return finish(HintOutcome::Found);

    // Reached when following the shipped solution is off, or no shipped solution fits;
    // settings.searches sets how many searches race.
    const SolveResult found = raceSearches(position, held, settings, settings.searches, cancel);
    if (found.outcome == SolveOutcome::Cancelled) return finish(HintOutcome::Cancelled);
    // A solved way that fails the replay is reported as NotFound, and any ghost it recorded is
    // cleared, the same as when no way is found.
    if (found.outcome != SolveOutcome::Solved ||
        !playOut(position, held, found.ticks, settings.ghostTicks, hint.ghost)) {
        hint.ghost.clear();
        char text[96];
        std::snprintf(text, sizeof text, "no way on found in %g s", settings.seconds);
        hint.reason = text;
        return finish(HintOutcome::NotFound);
    }
    hint.ticks = found.ticks;
    return finish(HintOutcome::Found);
}

namespace {

// Escapes quote, backslash and control bytes for a JSON string; bytes from 0x80 up are copied as
// they are.
void appendEscaped(std::string& out, const std::string& text) {
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += ch;
        }
    }
}

// Cancelled falls through to the return after the switch, which also answers for any value outside
// the listed cases.
const char* outcomeName(HintOutcome outcome) {
    switch (outcome) {
    case HintOutcome::Found:
        return "found";
    case HintOutcome::Lost:
        return "lost";
    case HintOutcome::NotFound:
        return "notfound";
    case HintOutcome::NotInPlay:
        return "notinplay";
    case HintOutcome::Cancelled:
        break;
    }
    return "cancelled";
}

} // namespace

std::string hintJson(const Hint& hint, std::uint8_t held) {
    char head[128];
    // Seconds get three decimals, so 0.4217 becomes 0.422. ticks is the number of ScriptTick
    // entries, which is zero unless a way was found.
    std::snprintf(head, sizeof head, "{\"outcome\":\"%s\",\"seconds\":%.3f,\"ticks\":%zu,",
                  outcomeName(hint.outcome), hint.seconds, hint.ticks.size());
    std::string json = head;
    json += "\"reason\":\"";
    appendEscaped(json, hint.reason);
    json += "\",\"ghost\":[";
    for (std::size_t i = 0; i < hint.ghost.size(); ++i) {
        const GhostStep& g = hint.ghost[i];
        char step[48];
        // Each step is an array of four numbers, with a comma before every step but the first;
        // bomb is written as 1 or 0.
        std::snprintf(step, sizeof step, "%s[%d,%d,%d,%d]", i ? "," : "", g.x, g.y, g.frame,
                      g.bomb ? 1 : 0);
        json += step;
    }
    json += "],\"script\":\"";
    // The script is written only for Found; every other outcome gives an empty string.
    if (hint.outcome == HintOutcome::Found) appendEscaped(json, solutionScript(hint.ticks, held));
    json += "\"}";
    return json;
}

std::vector<std::uint8_t> positionBytes(const EngineState& position, std::uint8_t held) {
    // probe provides the room source the state plays, read through roomSource().
    Game probe(nullptr, Drawing::Off);
    probe.state() = position;
    const std::uint32_t size = sizeof(EngineState);
    // Layout: four magic bytes, the state size as a native uint32, the raw state, RoomBytes of
    // room source, then the held keys byte. A state of S bytes gives 4 + 4 + S + RoomBytes + 1
    // bytes.
    std::vector<std::uint8_t> bytes(sizeof PositionMagic + sizeof size + size + RoomBytes + 1);
    std::uint8_t* out = bytes.data();
    std::memcpy(out, PositionMagic, sizeof PositionMagic);
    out += sizeof PositionMagic;
    std::memcpy(out, &size, sizeof size);
    out += sizeof size;
    std::memcpy(out, &position, size);
    out += size;
    std::memcpy(out, probe.roomSource(), RoomBytes);
    out += RoomBytes;
    *out = held;
    return bytes;
}

bool readPosition(const std::uint8_t* bytes, std::size_t size, EngineState& position,
                  Room& testRoom, std::uint8_t& held) {
    const std::uint32_t stateSize = sizeof(EngineState);
    // The total length is checked first, so every read below stays in bounds; a writer with a
    // different EngineState size fails here or at the stored size check.
    if (!bytes || size != sizeof PositionMagic + sizeof stateSize + stateSize + RoomBytes + 1)
        return false;
    std::uint32_t written = 0;
    std::memcpy(&written, bytes + sizeof PositionMagic, sizeof written);
    if (std::memcmp(bytes, PositionMagic, sizeof PositionMagic) != 0 || written != stateSize)
        return false;
    const std::uint8_t* in = bytes + sizeof PositionMagic + sizeof written;
    std::memcpy(&position, in, stateSize);
    in += stateSize;
    std::memcpy(testRoom.data(), in, RoomBytes);
    in += RoomBytes;
    held = *in;
    // The pointer copied in with the state's bytes is the writer's. It is replaced by testRoom's
    // data in test play, and by null otherwise, so testRoom must outlive position.
    position.TestRoom = position.PlayMode == ModeTestPlay ? testRoom.data() : nullptr;
    return true;
}
