// The desktop's records file: kept across runs, written whole or not at all,
// a damaged, cut short, newer or forged file moved aside with a message and
// the proven records kept, a full disk that loses nothing already kept, and
// IMPORT and EXPORT of the same file.
#include "session/records_file.h"
#include "session/replay.h"
#include "widgets/records_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/resource.h>

namespace {

const std::string Golden = ZOMMEL_REPLAY_GOLDEN_DIR;

std::string fileText(const QString& path) {
    std::ifstream in(path.toStdString());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const QString& path, const std::string& text) {
    std::ofstream(path.toStdString()) << text;
}

// Room 1 cleared by `script` (a file), as the game keeps it.
RoomRecord roomOneBy(const std::string& script) {
    ReplayOptions options;
    std::string error;
    EXPECT_TRUE(parseReplayArguments({"--room", "1", "--script", script}, options, error));
    Script keys;
    std::istringstream none;
    EXPECT_TRUE(readScript(script, none, keys, error)) << error;
    Replay replay(Drawing::Off);
    replay.keepRecords();
    EXPECT_TRUE(replay.start(options, error));
    for (std::int64_t t = 1; t <= keys.ticks; ++t) replay.tick(keys, t);
    EXPECT_EQ(replay.clearsKept().size(), 1u);
    RoomRecord r = replay.clearsKept().at(0);
    r.date = "2026-12-13T09:30:00Z";
    return r;
}

RoomRecord slowClear() {
    return roomOneBy(Golden + "/room1_clear.script"); // 363 ticks
}
RoomRecord quickClear() {
    return roomOneBy(Golden + "/../../../assets/solutions/room01.txt"); // 301 ticks
}

QStringList asideFiles(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList({"records.json.refused-*"}, QDir::Files);
}

TEST(RecordsStore, KeepsTheBestAcrossRuns) {
    QTemporaryDir dir;
    const QString path = dir.filePath("zommel/records.json");
    {
        RecordsStore store(path);
        EXPECT_TRUE(store.load().isEmpty()); // no file yet: nothing to say
        QString message;
        EXPECT_TRUE(store.addClear(slowClear(), message));
        EXPECT_TRUE(message.isEmpty()) << message.toStdString();
        EXPECT_FALSE(store.addClear(slowClear(), message)); // no quicker
        EXPECT_TRUE(store.addClear(quickClear(), message));
    }
    RecordsStore again(path);
    EXPECT_TRUE(again.load().isEmpty());
    ASSERT_EQ(again.records().rooms.size(), 1u);
    EXPECT_EQ(again.records().rooms[0].ticks, 301);
}

TEST(RecordsStore, AnUntrustedFileIsMovedAsideAndTheProvenRecordsKept) {
    Records two;
    addRecord(two, slowClear());
    RoomRecord assisted = quickClear();
    assisted.assisted = true;
    addRecord(two, assisted);
    const std::string good = writeRecords(two);
    std::string forged = good;
    forged.replace(forged.find("\"ticks\": 363"), 12, "\"ticks\": 360");

    struct Case {
        const char* name;
        std::string text;
        const char* told;
        std::size_t kept;
    };
    const Case cases[] = {
        {"forged", forged, "refused", 1},
        {"cut short", good.substr(0, good.size() / 3), "cut short", 0},
        {"newer", "{\"format\": \"zommel-records\", \"version\": 2}", "newer version", 0},
        {"not records", "\x89PNG\r\n", "cannot be used", 0},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("records.json");
        writeText(path, c.text);
        RecordsStore store(path);
        const QString told = store.load().join('\n');
        EXPECT_TRUE(told.contains(c.told)) << c.name << ": " << told.toStdString();
        EXPECT_EQ(store.records().rooms.size(), c.kept) << c.name;
        const QStringList aside = asideFiles(dir);
        ASSERT_EQ(aside.size(), 1) << c.name;
        EXPECT_EQ(fileText(dir.filePath(aside[0])), c.text) << c.name;
        EXPECT_TRUE(told.contains(aside[0])) << c.name;
        // What was proven is the file now.
        RecordsStore again(path);
        EXPECT_TRUE(again.load().isEmpty()) << c.name;
        EXPECT_EQ(again.records().rooms.size(), c.kept) << c.name;
    }
}

// A disk that takes no more bytes: the file keeps its records, the game its new one.
TEST(RecordsStore, AFullDiskLosesNothingKept) {
    QTemporaryDir dir;
    const QString path = dir.filePath("records.json");
    RecordsStore store(path);
    store.load();
    QString message;
    ASSERT_TRUE(store.addClear(slowClear(), message));
    const std::string before = fileText(path);

    const RoomRecord quick = quickClear();
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit tiny = old;
    tiny.rlim_cur = 100; // bytes: far less than a record
    setrlimit(RLIMIT_FSIZE, &tiny);
    const bool kept = store.addClear(quick, message);
    setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_TRUE(kept);
    EXPECT_TRUE(message.contains("cannot be saved")) << message.toStdString();
    EXPECT_EQ(fileText(path), before);
    EXPECT_EQ(store.records().rooms[0].ticks, 301);
    // Once there is room again the next save writes the whole records.
    EXPECT_TRUE(store.save(message)) << message.toStdString();
    RecordsStore again(path);
    again.load();
    EXPECT_EQ(again.records().rooms[0].ticks, 301);
}

TEST(RecordsStore, ExportAndImportMoveTheSameRecords) {
    QTemporaryDir dir;
    RecordsStore here(dir.filePath("here/records.json"));
    here.load();
    QString message;
    here.addClear(quickClear(), message);
    here.addGame(ScoreEntry{"original", 3500, 1, "2026-12-13T09:31:00Z", "ANNA"}, message);
    const QString moved = dir.filePath("moved.json");
    ASSERT_TRUE(here.exportTo(moved, message)) << message.toStdString();

    RecordsStore there(dir.filePath("there/records.json"));
    there.load();
    there.addClear(slowClear(), message);
    int taken = 0;
    const QStringList told = there.import(moved, taken);
    EXPECT_EQ(taken, 2) << told.join('\n').toStdString(); // the quicker clear and the game
    EXPECT_EQ(writeRecords(there.records()), writeRecords(here.records()));
    // Importing again takes nothing.
    there.import(moved, taken);
    EXPECT_EQ(taken, 0);

    // A forged record is refused, named, and the rest taken.
    std::string forged = fileText(moved);
    forged.replace(forged.find("\"ticks\": 301"), 12, "\"ticks\": 299");
    writeText(moved, forged);
    RecordsStore fresh(dir.filePath("fresh/records.json"));
    fresh.load();
    const QString said = fresh.import(moved, taken).join('\n');
    EXPECT_EQ(taken, 1) << said.toStdString();
    EXPECT_TRUE(said.contains("refused")) << said.toStdString();
    writeText(moved, forged.substr(0, 100));
    EXPECT_TRUE(fresh.import(moved, taken).join('\n').contains("cannot be imported"));
    EXPECT_EQ(taken, 0);
}

} // namespace
