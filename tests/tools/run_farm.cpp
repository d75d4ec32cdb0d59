// run_farm: runs one farm without the desktop application (see run_farm.h).
#include "run_farm.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

// The folder of this program, ending in "/": the build puts the message file
// there.
std::string ProgramFolder(const char* argv0) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) self = std::filesystem::absolute(argv0, error);
    std::string folder = self.parent_path().string();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::vector<std::string> arguments(argv + 1, argv + argc);
        return run_farm::RunFarm(arguments, ProgramFolder(argv[0]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "run_farm: %s\n", e.what());
        return run_farm::kFailure;
    }
}
