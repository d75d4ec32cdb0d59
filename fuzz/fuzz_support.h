// Shared by the fuzz targets: the fuzzer's bytes as a file the readers can
// open, and message boxes that go nowhere.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "farmdata/platform.h"

namespace fuzz {

// A folder of this process under the temporary folder, made at the first
// input and removed when the fuzzer ends.
class ScratchFolder {
public:
    ScratchFolder()
        : path_(std::filesystem::temp_directory_path() / ("farm-fuzz-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path_);
        platform::SetMessageHandler([](const std::string&) {});
    }
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline const std::filesystem::path& Folder() {
    static const ScratchFolder folder;
    return folder.path();
}

// Writes `size` bytes to `name` in Folder() and returns its path.
inline std::string WriteInput(const char* name, const std::uint8_t* data, std::size_t size) {
    const std::string path = (Folder() / name).string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);
    return path;
}

}  // namespace fuzz
