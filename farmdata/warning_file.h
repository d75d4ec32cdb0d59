// The warning file of the current run and its state.
//
// The report writers open it at the start of a run and close it at the end;
// the model-message lookup appends one line per warning while it is open.
#pragma once

#include <cstdio>

// Name of the warning file, in the current folder.
inline constexpr const char* kWarningFileName = "warning.msg";

// State values of `WarningFileState`.
inline constexpr int kWarningFileOpened = 7;   // opened for this run, nothing written yet
inline constexpr int kWarningWritten = 6;      // at least one warning written

// The open warning file, or null.
inline std::FILE* WarningFile = nullptr;
inline int WarningFileState = 0;
