#include "session/replay_command.h"

#include "session/frame_picture.h"
#include "session/replay.h"
#include "session/trace.h"
#include "session/version.h"

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <system_error>

namespace {

const char* const ProgramName = "zommel-replay";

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

    if (options.hashPng) {
        Surface picture(0, 0);
        if (!readPicture(*options.hashPng, picture, error)) return fail(error);
        if (picture.width() != FrameWidth || picture.height() != FrameHeight)
            return fail("the picture " + *options.hashPng + " is " +
                        std::to_string(picture.width()) + " x " + std::to_string(picture.height()) +
                        ", not a frame of " + std::to_string(FrameWidth) + " x " +
                        std::to_string(FrameHeight));
        char hash[24];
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
        std::filesystem::create_directories(*options.framesDir, failed);
        if (failed || !std::filesystem::is_directory(*options.framesDir))
            return fail("cannot create the frame directory " + *options.framesDir);
    }

    Replay replay;
    if (!replay.start(options, error)) return fail(error);
    const Game& game = replay.game();

    if (options.trace) out << traceLine(game, 0, false) << '\n';
    const std::int64_t ticks = options.ticks >= 0 ? options.ticks : script.ticks;
    for (std::int64_t t = 1; t <= ticks; ++t) {
        const bool ran = replay.tick(script, t);
        if (options.trace) out << traceLine(game, t, ran) << '\n';
        if (options.framesDir) {
            char name[32];
            std::snprintf(name, sizeof name, "/%06lld.png", static_cast<long long>(t));
            if (!writeFramePicture(game, *options.framesDir + name, error)) return fail(error);
        }
    }
    if (options.pngFile && !writeFramePicture(game, *options.pngFile, error)) return fail(error);

    out.flush();
    if (!out) return fail("cannot write the trace to standard output");
    return 0;
}
