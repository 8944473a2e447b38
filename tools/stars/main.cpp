// zommel-room-stars: measures every shipped room again (its committed
// solution, a fresh search, what it holds), writes the stars table and says
// whether the sets' order still holds.
//
//   zommel-room-stars <assets-dir>
//
// Reads assets/rooms and assets/solutions, writes assets/rooms/stars.tsv.
#include "session/replay.h"
#include "session/room_sets.h"
#include "solver/room_difficulty.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// Generous, since a busy machine searches slower; the ticks searched are the
// same however long it takes.
constexpr double SearchSeconds = 1200;

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    text = bytes.str();
    return bool(in);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: zommel-room-stars <assets-dir>\n";
        return 2;
    }
    const std::string assets = argv[1];
    std::vector<ShippedSet> sets = shippedSets(); // the ids and names; stars measured anew
    std::ostringstream table;
    table << "# Every shipped room's stars and the figures they are worked out from\n"
          << "# (see solver/room_difficulty.h). Written by zommel-room-stars; do not edit.\n"
          << StarsTableHeading << '\n';
    bool failed = false;
    for (ShippedSet& set : sets) {
        const bool original = set.id == OriginalSetId;
        for (int room = 1; room <= RoomsPerSet; ++room) {
            ReplayOptions start;
            start.room = room;
            if (!original) start.roomsFile = assets + "/rooms/" + set.id + ".zom";
            char file[32];
            std::snprintf(file, sizeof file, "room%02d.txt", room);
            const std::string path = assets + "/solutions/" + (original ? "" : set.id + "/") + file;
            RoomFigures figures;
            countRoomContents(set.rooms.data() + (room - 1) * RoomBytes, figures);
            std::string text, why;
            Script script;
            ScriptError bad;
            if (!readFile(path, text) || !parseScript(text, script, bad)) {
                std::cerr << path << ": cannot be read as a script\n";
                return 1;
            }
            if (!measureSolution(start, script, figures, why) ||
                !measureSearch(start, SearchSeconds, figures, why)) {
                std::cerr << set.id << " room " << room << ": " << why << '\n';
                return 1;
            }
            set.stars[room - 1] = difficultyStars(figures);
            table << starsTableLine(set.id, room, figures) << '\n';
            std::cout << set.id << " room " << room << ": " << set.stars[room - 1] << " stars ("
                      << difficultyPoints(figures) << " points)\n"
                      << std::flush;
        }
        if (original) continue;
        for (const std::string& problem : starOrderProblems(set)) {
            std::cerr << problem << '\n';
            failed = true;
        }
    }
    for (std::size_t i = 2; i < sets.size(); ++i)
        if (starMedian(sets[i]) <= starMedian(sets[i - 1])) {
            std::cerr << sets[i].name << "'s median stars " << starMedian(sets[i])
                      << " are not above " << sets[i - 1].name << "'s " << starMedian(sets[i - 1])
                      << '\n';
            failed = true;
        }
    std::ofstream out(assets + "/rooms/stars.tsv", std::ios::binary);
    out << table.str();
    if (!out.flush()) {
        std::cerr << assets << "/rooms/stars.tsv: cannot be written\n";
        return 1;
    }
    return failed ? 1 : 0;
}
