/*
 * Builds the list of sets that come with the program once, on first use. The built-in rooms come
 * first, then the four embedded graded sets, each with its name and room titles from its text and
 * its stars from an embedded table. Lookups by id scan the list in order. playedShippedSet tells a
 * graded set by comparing a loaded set's rooms with each set's rooms.
 */
#include "session/room_sets.h"

#include <cstddef>
#include <cstdlib>
#include <sstream>

// The files of assets/rooms, as the build embeds them.
#define ZOMMEL_SHIPPED_SET(name)                                                                   \
    extern const unsigned char RoomSet_##name##_zom[];                                             \
    extern const std::size_t RoomSet_##name##_zom_size;                                            \
    extern const unsigned char RoomSet_##name##_txt[];                                             \
    extern const std::size_t RoomSet_##name##_txt_size;
// Token pasting forms the symbol names, so training declares RoomSet_training_zom,
// RoomSet_training_zom_size and the matching _txt pair.
ZOMMEL_SHIPPED_SET(training)
ZOMMEL_SHIPPED_SET(easy)
ZOMMEL_SHIPPED_SET(medium)
ZOMMEL_SHIPPED_SET(hard)
#undef ZOMMEL_SHIPPED_SET
extern const unsigned char RoomSetStars[];
extern const std::size_t RoomSetStars_size;

namespace {

// Sizes are reached through pointers to the extern size objects.
struct Embedded {
    const char* id;
    const unsigned char* rooms;
    const std::size_t* roomsSize;
    const unsigned char* names;
    const std::size_t* namesSize;
};

#define ZOMMEL_SHIPPED_SET(name)                                                                   \
    {                                                                                              \
#name, RoomSet_##name##_zom, &RoomSet_##name##_zom_size, RoomSet_##name##_txt,             \
            &RoomSet_##name##_txt_size                                                             \
    }
// The order here is the order the sets follow the built-in one in shippedSets().
const Embedded Graded[] = {
    ZOMMEL_SHIPPED_SET(training),
    ZOMMEL_SHIPPED_SET(easy),
    ZOMMEL_SHIPPED_SET(medium),
    ZOMMEL_SHIPPED_SET(hard),
};
#undef ZOMMEL_SHIPPED_SET

std::string_view textOf(const unsigned char* bytes, std::size_t size) {
    return {reinterpret_cast<const char*>(bytes), size};
}

// The name file of a set: its name on the first line, then the rooms' titles.
void readNames(std::string_view text, ShippedSet& set) {
    std::istringstream lines{std::string(text)};
    std::string line;
    // Because n starts at -1, the first line becomes the name and the next ten become titles 0 to
    // 9. Later lines are ignored, missing ones leave their titles empty, and a trailing carriage
    // return is dropped.
    for (int n = -1; n < RoomsPerSet && std::getline(lines, line); ++n) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        (n < 0 ? set.name : set.titles[n]) = line;
    }
}

std::vector<ShippedSet> makeSets() {
    std::vector<ShippedSet> sets(1);
    sets[0].id = OriginalSetId;
    sets[0].name = "ORIGINAL";
    sets[0].rooms = BuiltInRoomSet;
    for (const Embedded& embedded : Graded) {
        ShippedSet& set = sets.emplace_back();
        set.id = embedded.id;
        readNames(textOf(embedded.names, *embedded.namesSize), set);
        // The build refuses a set file that is not exactly one set.
        for (int i = 0; i < RoomSetBytes; ++i) set.rooms[i] = embedded.rooms[i];
    }
    // Rooms that the table does not name keep MinStars.
    for (ShippedSet& set : sets) set.stars.fill(MinStars);
    std::string error;
    // A bad table is not reported here: error goes unused, and the lines before the bad one have
    // already been applied.
    readStarsTable(textOf(RoomSetStars, RoomSetStars_size), sets, error);
    return sets;
}

} // namespace

const std::vector<ShippedSet>& shippedSets() {
    // The list is built on the first call only, and later calls return the same list.
    static const std::vector<ShippedSet> sets = makeSets();
    return sets;
}

int shippedSetIndex(std::string_view id) {
    const std::vector<ShippedSet>& sets = shippedSets();
    for (std::size_t i = 0; i < sets.size(); ++i)
        if (sets[i].id == id) return static_cast<int>(i);
    return -1;
}

const ShippedSet* findShippedSet(std::string_view id) {
    const int index = shippedSetIndex(id);
    return index < 0 ? nullptr : &shippedSets()[index];
}

bool readStarsTable(std::string_view text, std::vector<ShippedSet>& sets, std::string& error) {
    std::istringstream lines{std::string(text)};
    std::string line;
    // Lines are numbered from 1 for messages. Blank lines and lines starting with '#' are skipped,
    // and fields after the third are ignored. For example, "easy 3 4" sets the easy set's stars[2]
    // to 4.
    for (int number = 1; std::getline(lines, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string id;
        int room = 0, stars = 0;
        if (!(fields >> id >> room >> stars) || room < 1 || room > RoomsPerSet ||
            stars < MinStars || stars > MaxStars) {
            error = "line " + std::to_string(number) + ": not \"set room stars ...\"";
            return false;
        }
        bool found = false;
        // Every set with this id is updated, not only the first.
        for (ShippedSet& set : sets)
            if (set.id == id) {
                set.stars[room - 1] = stars;
                found = true;
            }
        if (!found) {
            error = "line " + std::to_string(number) + ": no set '" + id + "'";
            return false;
        }
    }
    return true;
}

std::string playedShippedSet(const EngineState& game) {
    if (game.PlayMode == ModeBuiltIn) return std::string(OriginalSetId);
    if (game.PlayMode != ModeLoadedSet) return {};
    // The original set is skipped here, so a loaded set equal to the built-in rooms gives an empty
    // id unless a graded set holds the same rooms.
    for (const ShippedSet& set : shippedSets())
        if (set.id != OriginalSetId && set.rooms == game.LoadedRoomSet) return set.id;
    return {};
}
