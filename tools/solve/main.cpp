// zommel-solve: finds input that clears a room, or shows that none can.
#include "solver/solve_command.h"

#include <iostream>

int main(int argc, char* argv[]) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return runSolve(args, std::cout, std::cerr);
}
