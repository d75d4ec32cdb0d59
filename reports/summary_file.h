// The summary file (output base name + ".SMR"): annual feed use, emissions
// per animal and per farm, and the footprints, as means over the years.
//
// Called by: WriteSummary (end_of_run.cpp).
// Calls: nothing outside the reports.
#pragma once

#include <string>

#include "model/records.h"

// Writes the whole summary file from the statistics arrays, or deletes an old
// summary file when the summary report is switched off.
void WriteSummaryFile(const GeneralRecord& general, const FdcowRecord& fdcow, const ManureRecord& manure,
                      const std::string& outputBase);
