// The warning file of the current run and its state.
//
// The report writers open it at the start of a run and close it at the end;
// the model-message lookup, the weather reader and the run sequence append
// one line per warning while it is open.
#pragma once

#include <cstdio>
#include <string_view>

// Name of the warning file, in the current folder.
inline constexpr const char* kWarningFileName = "warning.msg";

// State values of `WarningFileState`.
inline constexpr int kWarningFileOpened = 7;   // opened for this run, nothing written yet
inline constexpr int kWarningWritten = 6;      // at least one warning written

// The open warning file, or null.
inline std::FILE* WarningFile = nullptr;
inline int WarningFileState = 0;

// Appends "Year <year>: <message>" and a line break to the open warning file
// and marks it as holding a warning. Nothing happens while it is closed.
inline void AppendWarningLine(int year, std::string_view message) {
    if (WarningFile == nullptr) return;
    std::fprintf(WarningFile, "Year %d: %.*s\n", year, static_cast<int>(message.size()), message.data());
    WarningFileState = kWarningWritten;
}
