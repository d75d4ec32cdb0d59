// run_farm: runs one farm without the desktop application (see run_farm.h).
#include "run_farm.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    try {
        const std::vector<std::string> arguments(argv + 1, argv + argc);
        return run_farm::RunFarm(arguments, run_farm::ProgramFolder(argv[0]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "run_farm: %s\n", e.what());
        return run_farm::kFailure;
    }
}
