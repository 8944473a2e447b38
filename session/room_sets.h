// The room sets that come with the game: the ten built-in rooms and four
// graded sets (TRAINING, EASY, MEDIUM, HARD) whose rooms are the files of
// assets/rooms, built into every program. Each set has a stable id, its file
// name ("training"), by which settings, links and records name it.
#pragma once

#include "game/engine.h"
#include "game/rooms.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The id of the built-in rooms (the set a new game from the title plays).
inline constexpr std::string_view OriginalSetId = "original";

// Difficulty is shown as one to five stars.
inline constexpr int MinStars = 1;
inline constexpr int MaxStars = 5;

struct ShippedSet {
    std::string id;   // "original", "training", "easy", "medium", "hard"
    std::string name; // as the chooser shows it: "TRAINING"
    std::array<std::string, RoomsPerSet> titles{}; // empty for the built-in rooms
    std::array<int, RoomsPerSet> stars{};          // MinStars to MaxStars each
    RoomSet rooms{};
};

// Every set, the built-in rooms first and then in rising difficulty.
const std::vector<ShippedSet>& shippedSets();

// The set with this id, or nullptr.
const ShippedSet* findShippedSet(std::string_view id);

// The index in shippedSets() of the set with this id, or -1.
int shippedSetIndex(std::string_view id);

// The id of the shipped set a game plays: the built-in rooms', or a graded
// set's when the set it plays (PLAY EDIT, a link) holds that set's rooms.
// Empty for any other set, and for TEST PLAY.
std::string playedShippedSet(const EngineState& game);

// The stars table as it is stored (assets/rooms/stars.tsv): one line per
// room, "set room stars" and then the figures they were worked out from.
// Reads the stars of every room it names into `sets` (matched by id).
// False with the line and what is wrong when the table cannot be read.
bool readStarsTable(std::string_view text, std::vector<ShippedSet>& sets, std::string& error);
