// The end of a run: the summary of the annual results (units, statistics,
// report and summary files, chart data file) and the warning file that
// collects the run's non-fatal model messages.
//
// Called by: SimulateFarm and ReissueSummary (WriteSummary); the run dialog
// (OpenWarningFile, CloseWarningFile).
// Calls: unit_conversion, year_stats, report_file, summary_file, chart_data_file.
#pragma once

#include <string>

#include "model/records.h"

// Converts the annual results to the run's units, computes their statistics,
// writes the report and summary files, converts back to metric (the records
// are left exactly as they came), sets `ResultsAvailable` and writes
// "ChartData.cdt" with the output title. The records are metric again even
// when a writer throws.
void WriteSummary(const std::string& outputBase, const int& unitSystem, const int& numberOfYears,
                  GeneralRecord& general, FdcowRecord& fdcow, ManureRecord& manure);

// Deletes an old "warning.msg" and creates it afresh. `WarningFileState` is 7
// when it is open and 0 when it could not be created ("Could not open Warning
// Output file!"), never a previous run's value.
void OpenWarningFile();

// Closes the warning file if it is open.
void CloseWarningFile();
