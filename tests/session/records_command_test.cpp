// zommel-replay and the records file: --records keeps the clears a script
// makes as the game keeps them, --check-records proves every record and
// says which are refused, and a file that is damaged or forged is never
// written over.
#include "tests/session/replay_helpers.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <regex>
#include <sstream>

namespace {

// Reads the whole file so that its bytes can be compared before and after a run.
std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The unnamed stream truncates the file and is closed at the end of this statement, so the text is
// wholly on disk before the next run reads it.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

// Set at build time; the solution is found by going three directories up from the golden
// directory. The tick counts beside the paths are the ones the steps expect.
const std::string Golden = ZOMMEL_REPLAY_GOLDEN_DIR;
const std::string RoomOneClear = Golden + "/room1_clear.script";                      // 363 ticks
const std::string RoomOneSolution = Golden + "/../../../assets/solutions/room01.txt"; // 301

TEST(RecordsCommand, KeepsTheBestClearAndProvesIt) {
    QTemporaryDir dir;
    const std::string file = dir.filePath("records.json").toStdString();
    // `said` is searched for as a regex in the standard error of the run that keeps the clear;
    // `ticks` must follow "proven, " in the check's output.
    struct Step {
        std::string script;
        const char* said;
        const char* ticks; // of the best afterwards
    };
    // 363 is kept first, 301 replaces it as faster, and 363 again changes nothing, so the best
    // stays at 301.
    const Step steps[] = {
        {RoomOneClear, "room 1 of original .*, 363 ticks: kept as its best", "363 ticks"},
        {RoomOneSolution, "301 ticks: kept as its best", "301 ticks"},
        {RoomOneClear, "363 ticks: not its best", "301 ticks"},
    };
    for (const Step& s : steps) {
        const RunOutput kept =
            runReplayWith({"--room", "1", "--script", s.script, "--records", file});
        EXPECT_EQ(kept.status, 0) << kept.err;
        EXPECT_TRUE(std::regex_search(kept.err, std::regex(s.said))) << kept.err;
        const RunOutput checked = runReplayWith({"--check-records", file});
        EXPECT_EQ(checked.status, 0) << checked.err;
        // Exactly one line each time: the three runs leave a single best for room 1, not one
        // record per run.
        ASSERT_EQ(checked.lines().size(), 1u) << checked.out;
        EXPECT_NE(checked.out.find(std::string("proven, ") + s.ticks), std::string::npos)
            << checked.out;
    }
}

TEST(RecordsCommand, RefusesForgedAndDamagedFilesAndLeavesThemAlone) {
    QTemporaryDir dir;
    const std::string file = dir.filePath("records.json").toStdString();
    ASSERT_EQ(runReplayWith({"--room", "1", "--script", RoomOneClear, "--records", file}).status,
              0);
    const std::string good = fileText(file);

    // The 12 characters of "ticks": 363 become 362, while the keys still last 363 ticks.
    std::string forged = good;
    forged.replace(forged.find("\"ticks\": 363"), 12, "\"ticks\": 362");
    struct Case {
        const char* name;
        std::string text;
        int status;
        // Status 1: the file was read but a record was refused. Status 2: the file was not read at
        // all.
        const char* said; // on standard output for 1, standard error for 2
    };
    // The cut-short text loses its last 40 bytes, "newer" claims version 9, and "[1, 2, 3]" is
    // valid JSON that is no records file.
    const Case cases[] = {
        {"forged", forged, 1, "room 1 of original \\([0-9a-f]{16}\\): refused, its keys last 363"},
        {"cut short", good.substr(0, good.size() - 40), 2, "cannot be read: .*cut short"},
        {"newer", "{\"format\": \"zommel-records\", \"version\": 9, \"rooms\": [], \"scores\": []}",
         2, "newer version"},
        {"no records", "[1, 2, 3]", 2, "no records file"},
    };
    for (const Case& c : cases) {
        writeText(file, c.text);
        const RunOutput checked = runReplayWith({"--check-records", file});
        EXPECT_EQ(checked.status, c.status) << c.name;
        const std::string& said = c.status == 1 ? checked.out : checked.err;
        EXPECT_TRUE(std::regex_search(said, std::regex(c.said))) << c.name << ": " << said;
        // Keeping a clear does not write over a file it cannot wholly prove.
        const RunOutput kept =
            runReplayWith({"--room", "1", "--script", RoomOneSolution, "--records", file});
        EXPECT_EQ(kept.status, 2) << c.name;
        EXPECT_NE(kept.err.find("left as it is"), std::string::npos) << c.name << ": " << kept.err;
        EXPECT_EQ(fileText(file), c.text) << c.name;
    }
    // A path that was never written is also status 2.
    EXPECT_EQ(runReplayWith({"--check-records", dir.filePath("none.json").toStdString()}).status,
              2);
}

} // namespace
