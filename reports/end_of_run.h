// The end of a run: the summary of the annual results (units, statistics,
// report and summary files, chart data file) and the warning file that
// collects the run's non-fatal model messages.
//
// Called by: SimulateFarm and ReissueSummary (WriteSummary); the run dialog
// (OpenWarningFile, CloseWarningFile).
// Calls: unit_conversion, year_stats, report_file, summary_file, chart_data_file.
#pragma once

#include <string>

#include "records/records.h"

// Converts the annual results to the run's units, computes their statistics,
// writes the report and summary files, converts back to metric (the records
// are left exactly as they came), sets `ResultsAvailable` and writes
// "ChartData.cdt" with the output title. A file that cannot be written is
// shown with its name ("Could not write Chart Data file!" for the chart data)
// and ends the run with CUserException; the records are metric again even
// when a writer throws.
void WriteSummary(const std::string& outputBase, const int& unitSystem, const int& numberOfYears,
                  GeneralRecord& general, FdcowRecord& fdcow, ManureRecord& manure);

// Deletes an old "warning.msg" and creates it afresh (a temporary file that
// takes the name when it is closed). `WarningFileState` is 7 when it is open
// and 0 when it could not be deleted or created, never a previous run's
// value; then "Could not open Warning Output file!" (or "Could not delete the
// old ...", or that the folder cannot be written) is shown and CUserException
// thrown: a run cannot start without its warning file.
void OpenWarningFile();

// Writes the warnings held for the year (WriteHeldWarnings), closes the
// warning file if it is open and puts it in place; never throws.
// False, after "Could not write Warning Output file!" with its name, when a
// warning could not be written to it or the close failed.
bool CloseWarningFile();
