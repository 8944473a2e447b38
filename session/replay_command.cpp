/*
 * Runs zommel-replay's command line in-process. runReplay parses the arguments and answers the
 * commands that end at once (help, version, a records check, a picture's frame hash). Otherwise it
 * reads the script, starts a Replay and plays it tick by tick, printing trace lines and writing
 * frame pictures as asked. With a records file, the Replay keeps clears during play; keepClears
 * afterwards proves each one and merges it into the file, which writeAtomically replaces through a
 * temporary file. Every error is one line on err, with exit status 2.
 */
#include "session/replay_command.h"

#include "session/frame_picture.h"
#include "session/records_file.h"
#include "session/replay.h"
#include "session/trace.h"
#include "session/version.h"

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <system_error>

namespace {

const char* const ProgramName = "zommel-replay";

// --check-records: one line for each record; 0 all proven, 1 some refused,
// 2 the file cannot be read at all.
int checkRecords(const std::string& path, std::ostream& out, std::ostream& err) {
    std::string text, error;
    bool missing = false;
    if (!readRecordsFileText(path, text, missing, error)) {
        err << ProgramName << ": " << error << '\n';
        return 2;
    }
    Records records;
    const RecordsReport report = readRecords(text, records);
    // Whole and SomeRefused both list every record; only a file that cannot be taken at all ends
    // here.
    if (report.outcome == RecordsReadOutcome::Unreadable ||
        report.outcome == RecordsReadOutcome::Newer) {
        err << ProgramName << ": the records file " << path << " cannot be read: " << report.problem
            << '\n';
        return 2;
    }
    for (const std::string& line : report.lines) out << line << '\n';
    out.flush();
    // Checked after the flush, so that a failed write of any listed line still gives status 2
    // instead of a partial list with 0 or 1.
    if (!out) {
        err << ProgramName << ": cannot write to standard output\n";
        return 2;
    }
    return report.refused.empty() ? 0 : 1;
}

// Writes `text` to a new file beside `path` and renames it over `path`, so
// that the file is always either the old records or the new ones.
bool writeAtomically(const std::string& path, const std::string& text, std::string& error) {
    const std::string temporary = path + ".new";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    // Each step runs only if the file opened, and fclose runs even after a failed write so that
    // the handle is not left open; ok ends false if any step failed.
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = f && std::fflush(f) == 0 && ok;
    if (f && std::fclose(f) != 0) ok = false;
    std::error_code failed;
    if (ok) std::filesystem::rename(temporary, path, failed);
    if (!ok || failed) {
        // On any failure the temporary is removed and the old file stays as it was; an error from
        // removing it is not reported.
        std::filesystem::remove(temporary, failed);
        error = "cannot write the records file " + path;
        return false;
    }
    return true;
}

// --records: the clears the script made, each proven and kept as the game
// keeps it. A file that is not wholly proven is left as it is.
int keepClears(const std::string& path, const std::vector<RoomRecord>& clears, std::ostream& err) {
    auto fail = [&err](const std::string& message) {
        err << ProgramName << ": " << message << '\n';
        return 2;
    };
    std::string text, error;
    bool missing = false;
    Records records;
    // A missing file counts as empty records; any other read failure stops the run with nothing
    // changed.
    if (readRecordsFileText(path, text, missing, error)) {
        const RecordsReport report = readRecords(text, records);
        // SomeRefused stops here too: writing back only the proven records would drop the refused
        // ones from the file.
        if (report.outcome != RecordsReadOutcome::Whole)
            return fail("the records file " + path + " is left as it is: " +
                        (report.problem.empty() ? "some of its records are refused (see "
                                                  "--check-records)"
                                                : report.problem));
    } else if (!missing) {
        return fail(error);
    }
    bool changed = false;
    // Taken once, so every clear of this run gets the same date.
    const std::string date = recordDateNow();
    for (RoomRecord clear : clears) {
        clear.date = date;
        // Each clear is proven before it is kept. The first that fails ends the run with status 2
        // and nothing written, even for clears added before it.
        const std::string why = proveRecord(clear);
        if (!why.empty()) return fail(describeRecord(clear) + " is not kept: " + why);
        // Built before the move, because clear is moved into addRecord.
        const std::string what =
            describeRecord(clear) + ", " + std::to_string(clear.ticks) + " ticks: ";
        const bool best = addRecord(records, std::move(clear));
        err << ProgramName << ": " << what << (best ? "kept as its best" : "not its best") << '\n';
        changed = changed || best;
    }
    if (clears.empty()) err << ProgramName << ": no room was cleared\n";
    // The file is written when a clear became a best or when the file did not exist, so a run with
    // no best still creates a records file from empty records.
    if ((changed || missing) && !writeAtomically(path, writeRecords(records), error))
        return fail(error);
    return 0;
}

} // namespace

int runReplay(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err) {
    auto fail = [&err](const std::string& message) {
        err << ProgramName << ": " << message << '\n';
        return 2;
    };

    ReplayOptions options;
    std::string error;
    if (!parseReplayArguments(args, options, error)) return fail(error + " (see --help)");
    if (options.help) {
        out << ReplayUsage;
        return 0;
    }
    if (options.version) {
        out << ProgramName << ' ' << ZOMMEL_VERSION << '\n';
        return 0;
    }

    // The records check and the frame hash each end the run before any script is read or any game
    // is started.
    if (options.checkRecords) return checkRecords(*options.checkRecords, out, err);

    if (options.hashPng) {
        Surface picture(0, 0);
        if (!readPicture(*options.hashPng, picture, error)) return fail(error);
        if (picture.width() != FrameWidth || picture.height() != FrameHeight)
            return fail("the picture " + *options.hashPng + " is " +
                        std::to_string(picture.width()) + " x " + std::to_string(picture.height()) +
                        ", not a frame of " + std::to_string(FrameWidth) + " x " +
                        std::to_string(FrameHeight));
        char hash[24];
        // Sixteen hex digits, a newline and the terminator fit the 24-byte buffer.
        std::snprintf(hash, sizeof hash, "%016llx\n",
                      static_cast<unsigned long long>(pictureFrameHash(picture)));
        out << hash;
        out.flush();
        return out ? 0 : fail("cannot write to standard output");
    }

    Script script;
    if (options.scriptFile && !readScript(*options.scriptFile, in, script, error))
        return fail(error);

    if (options.framesDir) {
        std::error_code failed;
        // The is_directory check also refuses a path that exists but is not a directory.
        std::filesystem::create_directories(*options.framesDir, failed);
        if (failed || !std::filesystem::is_directory(*options.framesDir))
            return fail("cannot create the frame directory " + *options.framesDir);
    }

    Replay replay;
    // Records must be asked for before start(), as Replay requires.
    if (options.recordsFile) replay.keepRecords();
    if (!replay.start(options, error)) return fail(error);
    const Game& game = replay.game();

    if (options.trace) out << traceLine(game, 0, false) << '\n';
    // --ticks overrides the script's length; e.g. --ticks 0 plays nothing and leaves only the
    // tick-0 trace line and the start frame.
    const std::int64_t ticks = options.ticks >= 0 ? options.ticks : script.ticks;
    for (std::int64_t t = 1; t <= ticks; ++t) {
        const bool ran = replay.tick(script, t);
        if (options.trace) out << traceLine(game, t, ran) << '\n';
        if (options.framesDir) {
            char name[32];
            // Tick 12 is written as DIR/000012.png; tick 0 gets no file.
            std::snprintf(name, sizeof name, "/%06lld.png", static_cast<long long>(t));
            if (!writeFramePicture(game, *options.framesDir + name, error)) return fail(error);
        }
    }
    // The last frame is the one after the final tick, or the start frame when no tick ran.
    if (options.pngFile && !writeFramePicture(game, *options.pngFile, error)) return fail(error);
    if (options.recordsFile) {
        // Records are merged only after every frame and picture has been written, so a failure
        // before this leaves the records file untouched.
        const int status = keepClears(*options.recordsFile, replay.clearsKept(), err);
        if (status != 0) return status;
    }

    out.flush();
    // One check at the end covers every trace line, since the writes to out are not checked one by
    // one.
    if (!out) return fail("cannot write the trace to standard output");
    return 0;
}
