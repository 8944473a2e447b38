// The hint worker's module: the solver on its own, for a Web Worker, so that
// the page never waits on a search. The page hands it the position its game
// gives (zv_hint_position) and gets back the answer as one line of JSON
// (solver/hint.h's hintJson): the outcome, the reason, the ghost's steps
// [x, y, frame, bomb] in playfield pixels and the keys as a script.
#include "solver/hint.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>

namespace {

std::string answer; // the last answer handed out
Room testRoom{};    // the room a test play's position reads

} // namespace

extern "C" {

// A way on from the `size` bytes at `bytes`, searched for at most `seconds`.
// The text stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* zv_hint(const std::uint8_t* bytes, int size, double seconds) {
    EngineState position;
    std::uint8_t held = 0;
    if (size <= 0 ||
        !readPosition(bytes, static_cast<std::size_t>(size), position, testRoom, held)) {
        answer =
            R"({"outcome":"notinplay","seconds":0,"ticks":0,"reason":"the position cannot be read","ghost":[],"script":""})";
        return answer.c_str();
    }
    HintSettings settings;
    settings.seconds = seconds > 0 ? seconds : settings.seconds;
    answer = hintJson(findHint(position, held, settings), held);
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void* zv_alloc(int size) {
    return std::malloc(size > 0 ? static_cast<std::size_t>(size) : 1);
}
EMSCRIPTEN_KEEPALIVE void zv_free(void* p) {
    std::free(p);
}

} // extern "C"
