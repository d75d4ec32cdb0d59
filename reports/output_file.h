// Opening, closing and removing the output files of a run, with every
// failure told: a run whose files cannot be written ends as a failure
// instead of leaving a missing, partial or old file that looks like its
// result.
//
// An output file is written to a temporary file beside it (a
// FileReplacement) and renamed into place when it is closed complete, so its
// name never holds a part of a file, and a link of that name is replaced,
// never followed. Closing a file that could not be written, or discarding
// one (a run that failed), removes the temporary file.
//
// Each failure shows one message that names the kind of file, the file and
// the reason the system gives, in the form of the open messages:
//   "Could not open Report Output file!\nFARM.RPT: Is a directory"
//   "Could not write Report Output file!\nFARM.RPT: No space left on device"
//   "Could not delete the old Report Output file!\nFARM.RPT: Operation not permitted"
// A file that cannot be created or deleted because the folder cannot be
// written says so instead:
//   "The folder /data/farms cannot be written (Permission denied); the run
//    writes its output files there."
//
// A write to a C stream that fails sets the stream's error flag, which stays
// set, so checking the flag and the flush when a file is closed covers every
// write made to it.
//
// Called by: the report, summary, optional, parameter, chart data and warning
// file writers; the report, optional and parameter files are kept in a
// RunOutputFile. Calls: FileReplacement, platform::ShowMessage.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "farmdata/file_replacement.h"

// The kinds of output file, as the messages name them.
inline constexpr std::string_view kReportKind = "Report Output";
inline constexpr std::string_view kSummaryKind = "Summary Output";
inline constexpr std::string_view kOptionalKind = "Optional Output";
inline constexpr std::string_view kParameterKind = "Parameter Output";
inline constexpr std::string_view kWarningKind = "Warning Output";
inline constexpr std::string_view kChartDataKind = "Chart Data";
// Any of a run's files, renamed together at its end (HeldRenames).
inline constexpr std::string_view kRunOutputKind = "Output";

// Opens output file `name` for writing through `replacement`: returns the
// stream of a new temporary file beside it. With `append` the temporary file
// starts with the text of an earlier file of that name (a regular file; a
// link is not followed), so that the run's text follows it. When the file
// cannot be opened (a folder of that name, a folder that cannot be written)
// shows "Could not open <kind> file!" with the file and the reason, or the
// folder's message, and throws CUserException.
std::FILE* OpenOutputFile(const std::string& name, bool append, std::string_view kind,
                          FileReplacement& replacement);

// Closes `file` when it is open and leaves it null; then renames its
// temporary file into place (a stream opened otherwise is only closed).
// True when every write to it, the close and the rename succeeded (or
// nothing was open); otherwise removes the temporary file, shows "Could not
// write <kind> file!" with the file and the reason and returns false. Never
// throws, so that it also closes the files of a run that has already failed.
bool CloseOutputFile(std::FILE*& file, FileReplacement& replacement, const std::string& name,
                     std::string_view kind);

// CloseOutputFile on the normal way of a run: a file that could not be
// written throws CUserException after its message.
void FinishOutputFile(std::FILE*& file, FileReplacement& replacement, const std::string& name,
                      std::string_view kind);

// Closes `file` when it is open and leaves it null, and removes its
// temporary file: the file of a run that failed never takes the place of
// an earlier one. Shows nothing and never throws.
void DiscardOutputFile(std::FILE*& file, FileReplacement& replacement);

// Removes an old output file of `name`, so that no earlier run's file is
// taken for this run's, and the temporary files of it that killed runs left
// behind. A folder of that name is no output file and stays. A file that
// cannot be removed shows "Could not delete the old <kind> file!" with the
// file and the reason (or the folder's message) and throws CUserException.
void RemoveOldOutputFile(const std::string& name, std::string_view kind);

// Shows that output file `name` could not be written, with the reason that
// the error number `error` gives when it is not 0, and throws CUserException.
[[noreturn]] void FailOutputFile(const std::string& name, std::string_view kind, int error);

// An output file that the run keeps open while its writers add to it (the
// report, optional and parameter files): the kind its messages name, the
// ending of its name, the open stream (null while the file is not being
// written, so that every writer returns at once), the name it was opened
// under and the temporary file it is written to.
struct RunOutputFile {
    std::string_view kind;
    std::string_view ending;
    std::FILE* stream = nullptr;
    std::string name;
    FileReplacement replacement;

    RunOutputFile(std::string_view fileKind, std::string_view nameEnding) : kind(fileKind), ending(nameEnding) {}

    // The file's name: the first 39 characters of `outputBase` (the longest
    // base name the farm record holds, kRunNameLength) and the ending, in
    // the current folder.
    std::string FileName(const std::string& outputBase) const;

    // Discards a file left open by a failed run; then, when `wanted`, opens
    // the file of `outputBase` (OpenOutputFile, after the text of an earlier
    // one with `append`), else removes an old file of its name
    // (RemoveOldOutputFile). Throws CUserException after the message of a
    // file that cannot be opened or removed.
    void Open(const std::string& outputBase, bool wanted, bool append);

    // CloseOutputFile of the stream: true unless a write, the close or the
    // rename failed (shown).
    bool Close();

    // DiscardOutputFile of the stream.
    void Discard();
};
