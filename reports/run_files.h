// The files of a run as a whole: what is checked and cleared before a run
// writes anything, and what becomes of the files of a run that failed.
//
// A run writes, in the current folder, its parameter, optional, report and
// summary files (named by the output base name), "ChartData.cdt" and
// "warning.msg", each through a temporary file that takes the file's name
// when it is complete (output_file.h).
//
// Called by: the run sequence (DetermineEmissions, EndFailedRun), before
// SimulateFarm (BeginRunFiles), at its end (WrittenRunFiles) and after a run
// that failed (EndFailedRunFiles).
// Calls: OpenWarningFile, CloseWarningFile, RemoveOldOutputFile, the writers'
// file names and discard functions, platform::ShowMessage.
#pragma once

#include <string>
#include <vector>

// Before the run writes anything, in this order:
//  1. refuses an output base name (of the live farm record) that cannot
//     name the files (OutputNameProblem), and a run in which an output file
//     would be the farm file `farmFile`, the weather file (the live farm
//     record's, where the run finds it) or the message file: the same file,
//     found by device and inode, whatever its spelling or the links to it.
//     The message names both files, and the run would have overwritten the
//     input. Then refuses a run in which a file it writes (its output on)
//     has a folder of its name: "Could not open <kind> file!\n<name>: Is a
//     directory", in the form of the writers' open messages, before the
//     files written ahead of it would be;
//  2. opens the warning file, the first file the run creates, so that a
//     folder that cannot be written stops the run here and says so;
//  3. deletes the earlier files of the run's names, so that none of them
//     passes for this run's (a file this run appends to stays), with the
//     temporary files that killed runs left of them.
// Shows its message and throws CUserException when the run cannot go on.
// An empty `farmFile` (a farm that has no file) is not compared.
void BeginRunFiles(const std::string& farmFile);

// After BeginRunFiles, at the end of a run: the run's output files that
// are in the current folder, by name, in the order parameter, optional,
// report, summary, chart data, warning file. BeginRunFiles deleted the
// earlier ones, so these are the files the run wrote or appended to.
std::vector<std::string> WrittenRunFiles();

// After a run that failed: discards the parameter, optional and report files
// still open (a half-written file never takes its name) and closes the
// warning file, which keeps the warnings written before the failure. Never
// throws.
void EndFailedRunFiles();
