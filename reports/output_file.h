// Opening, closing and removing the output files of a run, with every
// failure told: a run whose files cannot be written ends as a failure
// instead of leaving a missing, partial or old file that looks like its
// result.
//
// Each failure shows one message that names the kind of file, the file and
// the reason the system gives, in the form of the open messages:
//   "Could not open Report Output file!\nFARM.RPT: Permission denied"
//   "Could not write Report Output file!\nFARM.RPT: No space left on device"
//   "Could not delete the old Report Output file!\nFARM.RPT: Permission denied"
// `kind` is the file's kind as the messages name it ("Report Output",
// "Summary Output", "Optional Output", "Parameter Output", "Warning Output",
// "Chart Data").
//
// A write to a C stream that fails sets the stream's error flag, which stays
// set, so checking the flag and the flush when a file is closed covers every
// write made to it.
//
// Called by: the report, summary, optional, parameter, chart data and warning
// file writers. Calls: platform::ShowMessage.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// Opens output file `name` with the fopen `mode`. When it cannot be opened,
// shows "Could not open <kind> file!" with the file and the reason and
// throws CUserException.
std::FILE* OpenOutputFile(const std::string& name, const char* mode, std::string_view kind);

// Closes `file` when it is open and leaves it null. True when every write to
// it and the close succeeded (or nothing was open); otherwise shows "Could
// not write <kind> file!" with the file and the reason and returns false.
// Never throws, so that it also closes the files of a run that has already
// failed.
bool CloseOutputFile(std::FILE*& file, const std::string& name, std::string_view kind);

// CloseOutputFile on the normal way of a run: a file that could not be
// written throws CUserException after its message.
void FinishOutputFile(std::FILE*& file, const std::string& name, std::string_view kind);

// Removes an old output file of `name` (an output switched off), so that no
// earlier run's file is taken for this run's. A file that exists and cannot
// be removed shows "Could not delete the old <kind> file!" with the file and
// the reason and throws CUserException.
void RemoveOldOutputFile(const std::string& name, std::string_view kind);

// Shows that output file `name` could not be written, with the reason that
// the error number `error` gives when it is not 0, and throws CUserException.
[[noreturn]] void FailOutputFile(const std::string& name, std::string_view kind, int error);
