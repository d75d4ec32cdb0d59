// The input files (farm, weather and message files) are read only when they
// are regular files: opening a FIFO waits for a writer that may never come,
// and a device such as /dev/zero never ends.
#pragma once

#include <cstdio>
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

// Opens `name` for reading with the stdio `mode` ("r" or "rb") when it is a
// regular file. A name that leads to anything else is never opened in a way
// that can wait: it is refused after a look at its status, and a file put in
// its place after that look is opened without waiting and refused when the
// open file turns out not to be regular. Returns null with `notRegular` set
// then; null with `notRegular` clear (and errno) when the file cannot be
// opened, or is not there.
std::FILE* OpenRegularFile(const std::string& name, const char* mode, bool& notRegular);
