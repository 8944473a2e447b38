// zommel-solve as a function, so that tests run the whole program in-process.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The usage text, for --help.
extern const char* const SolveUsage;

// Exit statuses of zommel-solve.
enum SolveStatus {
    SolveFound = 0,      // the script is on standard output
    SolveNotFound = 1,   // nothing found in the time given
    SolveBadInput = 2,   // a bad argument or room-set file
    SolveImpossible = 3, // the room cannot be cleared, and why
};

// Arguments without the program name; the script goes to `out`, messages and
// progress lines to `err`. Returns the exit status.
int runSolve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
