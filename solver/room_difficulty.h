// How hard a room is, shown as one to five stars, worked out only from
// figures anyone can measure again: the committed solution (its length in
// ticks, the bombs it drops), the solver's search (ticks played, with its
// fixed seed, until it found its first way through) and what the room holds.
//
//   points = solution ticks / 200 + bombs / 20
//          + max(0, log2(search ticks / 16384))
//          + 0.15 x apples + 0.5 x apples in bricks + 1.5 x enemies
//   stars  = 1, plus one for each of 4, 7, 10 and 15 points reached
//
// The table of every shipped room's figures and stars is assets/rooms/stars.tsv,
// written by `cmake --build build --target regenerate-stars`.
#pragma once

#include "session/replay_options.h"
#include "session/room_sets.h"
#include "session/script.h"

#include <cstdint>
#include <string>
#include <vector>

struct RoomFigures {
    std::int64_t solutionTicks = 0; // the length of the committed solution
    int bombs = 0;                  // the bombs it drops
    std::uint64_t searchTicks = 0;  // ticks the search played until its first solution
    int apples = 0;                 // every apple, in a brick or not
    int applesInBricks = 0;
    int enemies = 0;
};

// The points at which a room earns its second to fifth star.
inline constexpr double StarPoints[MaxStars - MinStars] = {4, 7, 10, 15};

double difficultyPoints(const RoomFigures& figures);
int difficultyStars(const RoomFigures& figures);

// Counts the apples, apples in bricks and enemies of a room (192 cells).
void countRoomContents(const std::uint8_t* room, RoomFigures& figures);

// Replays `script` from the start `start` gives and notes its length and the
// bombs it drops. False, saying why, unless it clears the room with no life lost.
bool measureSolution(const ReplayOptions& start, const Script& script, RoomFigures& figures,
                     std::string& why);

// Solves the room again with the solver's fixed seed and notes the ticks its
// search played. False, saying why, when no solution is found in `seconds`.
bool measureSearch(const ReplayOptions& start, double seconds, RoomFigures& figures,
                   std::string& why);

// One line of the stars table: "set room stars" and then the figures, tab-separated.
std::string starsTableLine(const std::string& set, int room, const RoomFigures& figures);
// The heading line of the table, naming its columns.
extern const char* const StarsTableHeading;
// Reads the figures of one line of the table; false if it is not such a line.
bool readStarsTableLine(const std::string& line, std::string& set, int& room, int& stars,
                        RoomFigures& figures);

// What breaks the order of a set's rooms: within a set the stars never fall
// by more than one from a room to the next. One sentence per fault, none when
// the order holds.
std::vector<std::string> starOrderProblems(const ShippedSet& set);
// The median of a set's stars (the mean of the middle two).
double starMedian(const ShippedSet& set);
