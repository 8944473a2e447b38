/*
 * Maps a set id and a room index to the solution script text linked into the program, and parses
 * that text on request. The macros first declare, for each of five prefixes, ten external byte
 * arrays with their sizes, then build a table that pairs each set id with pointers to its ten
 * texts. Lookups scan that table by id and index it by room. Restarting a room for its solution
 * depends on the set: the original set's rooms start as a new game starts them, and any other
 * set's rooms start from freshly reset random numbers.
 */
#include "solver/solutions.h"

#include "game/rooms.h"
#include "session/room_sets.h"

#include <cstddef>

// The files of assets/solutions, as the build embeds them.
#define ZOMMEL_SOLUTION(name)                                                                      \
    extern const unsigned char name[];                                                             \
    extern const std::size_t name##_size;
// The ten names are made by pasting the suffixes 01 to 10 onto the prefix, so each embedded asset
// must carry exactly such a name or the link fails.
#define ZOMMEL_SOLUTIONS(prefix)                                                                   \
    ZOMMEL_SOLUTION(prefix##01)                                                                    \
    ZOMMEL_SOLUTION(prefix##02)                                                                    \
    ZOMMEL_SOLUTION(prefix##03)                                                                    \
    ZOMMEL_SOLUTION(prefix##04)                                                                    \
    ZOMMEL_SOLUTION(prefix##05)                                                                    \
    ZOMMEL_SOLUTION(prefix##06)                                                                    \
    ZOMMEL_SOLUTION(prefix##07)                                                                    \
    ZOMMEL_SOLUTION(prefix##08)                                                                    \
    ZOMMEL_SOLUTION(prefix##09)                                                                    \
    ZOMMEL_SOLUTION(prefix##10)
ZOMMEL_SOLUTIONS(SolutionRoom)
ZOMMEL_SOLUTIONS(Solution_training_)
ZOMMEL_SOLUTIONS(Solution_easy_)
ZOMMEL_SOLUTIONS(Solution_medium_)
ZOMMEL_SOLUTIONS(Solution_hard_)
#undef ZOMMEL_SOLUTIONS
#undef ZOMMEL_SOLUTION

namespace {

// The size is held by address, so building the table only needs the address of the size defined
// elsewhere; its value is read at lookup time.
struct Text {
    const unsigned char* bytes;
    const std::size_t* size;
};

struct SetSolutions {
    std::string_view id;
    // Indexed by room from 0; entry 0 is the text whose name ends in 01.
    Text rooms[RoomsPerSet];
};

#define ZOMMEL_TEXT(name)                                                                          \
    { name, &name##_size }
#define ZOMMEL_SET(id, prefix)                                                                     \
    {                                                                                              \
        id, {                                                                                      \
            ZOMMEL_TEXT(prefix##01), ZOMMEL_TEXT(prefix##02), ZOMMEL_TEXT(prefix##03),             \
                ZOMMEL_TEXT(prefix##04), ZOMMEL_TEXT(prefix##05), ZOMMEL_TEXT(prefix##06),         \
                ZOMMEL_TEXT(prefix##07), ZOMMEL_TEXT(prefix##08), ZOMMEL_TEXT(prefix##09),         \
                ZOMMEL_TEXT(prefix##10)                                                            \
        }                                                                                          \
    }
// The first entry whose id matches wins, so ids must differ; the order matters only for that scan.
const SetSolutions Solutions[] = {
    ZOMMEL_SET(OriginalSetId, SolutionRoom), ZOMMEL_SET("training", Solution_training_),
    ZOMMEL_SET("easy", Solution_easy_),      ZOMMEL_SET("medium", Solution_medium_),
    ZOMMEL_SET("hard", Solution_hard_),
};
#undef ZOMMEL_SET
#undef ZOMMEL_TEXT

} // namespace

// The room is checked before the scan, so an out-of-range room or an unknown id gives an empty
// view. For example, ("easy", 2) passes the first two entries and returns Solution_easy_03 with
// its size.
std::string_view shippedSolutionText(std::string_view setId, int room) {
    if (room < 0 || room >= RoomsPerSet) return {};
    for (const SetSolutions& set : Solutions)
        if (set.id == setId)
            return {reinterpret_cast<const char*>(set.rooms[room].bytes), *set.rooms[room].size};
    return {};
}

// An empty text counts as none and is not parsed; the parse error's details are dropped, so a
// broken text shows only as false.
bool shippedSolution(std::string_view setId, int room, Script& script) {
    const std::string_view text = shippedSolutionText(setId, room);
    ScriptError error;
    return !text.empty() && parseScript(text, script, error);
}

std::string_view builtInSolutionText(int room) {
    return shippedSolutionText(OriginalSetId, room);
}

bool builtInSolution(int room, Script& script) {
    return shippedSolution(OriginalSetId, room, script);
}

// For the original set the game's current RoomIndex is restarted as a solution room; for any other
// set the random numbers are reset first, so startRoom begins the room from a new game's numbers.
void startShippedSolutionRoom(Game& game, std::string_view setId) {
    if (setId == OriginalSetId) {
        game.startSolutionRoom(game.RoomIndex);
        return;
    }
    game.resetRandomNumbers();
    game.startRoom();
}
