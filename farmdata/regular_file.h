// The input files the run reads (weather and message files) are read only
// when they are regular files: opening a FIFO waits for a writer that may
// never come, and a device such as /dev/zero never ends.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

// True when `name` is a regular file, following links.
inline bool IsRegularFile(const std::string& name) {
    std::error_code error;
    return std::filesystem::is_regular_file(name, error);
}

// True when something (a file, folder, FIFO or device) is there under `name`.
inline bool AnythingThere(const std::string& name) {
    std::error_code error;
    return std::filesystem::exists(name, error);
}
