#include "solver/solutions.h"

#include "game/rooms.h"

#include <cstddef>

// The files of assets/solutions, as the build embeds them.
#define ZOMMEL_SOLUTION(n)                                                                         \
    extern const unsigned char SolutionRoom##n[];                                                  \
    extern const std::size_t SolutionRoom##n##_size;
ZOMMEL_SOLUTION(01)
ZOMMEL_SOLUTION(02)
ZOMMEL_SOLUTION(03)
ZOMMEL_SOLUTION(04)
ZOMMEL_SOLUTION(05)
ZOMMEL_SOLUTION(06)
ZOMMEL_SOLUTION(07)
ZOMMEL_SOLUTION(08)
ZOMMEL_SOLUTION(09)
ZOMMEL_SOLUTION(10)
#undef ZOMMEL_SOLUTION

namespace {

struct Text {
    const unsigned char* bytes;
    const std::size_t* size;
};

const Text Solutions[RoomsPerSet] = {
    {SolutionRoom01, &SolutionRoom01_size}, {SolutionRoom02, &SolutionRoom02_size},
    {SolutionRoom03, &SolutionRoom03_size}, {SolutionRoom04, &SolutionRoom04_size},
    {SolutionRoom05, &SolutionRoom05_size}, {SolutionRoom06, &SolutionRoom06_size},
    {SolutionRoom07, &SolutionRoom07_size}, {SolutionRoom08, &SolutionRoom08_size},
    {SolutionRoom09, &SolutionRoom09_size}, {SolutionRoom10, &SolutionRoom10_size},
};

} // namespace

std::string_view builtInSolutionText(int room) {
    if (room < 0 || room >= RoomsPerSet) return {};
    return {reinterpret_cast<const char*>(Solutions[room].bytes), *Solutions[room].size};
}

bool builtInSolution(int room, Script& script) {
    const std::string_view text = builtInSolutionText(room);
    ScriptError error;
    return !text.empty() && parseScript(text, script, error);
}
