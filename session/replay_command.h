// zommel-replay as a function, so that tests run the whole program in-process.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// Arguments without the program name, the script's standard input, the
// trace's standard output and the messages' standard error. Returns the exit
// status: 0 done, 2 on any error.
int runReplay(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err);
