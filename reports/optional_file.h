// The optional output file (output base name + ".OPT"): the detail tables
// that the model writes while it runs.
//
// Called by: SimulateFarm (OpenOptionalFile, CloseOptionalFile), the run
// dialog after a failed run (CloseOptionalFile), ManureYear (the VOC group
// table). Calls: nothing yet.
#pragma once

#include <string>

#include "model/table.h"

// Opens the optional file afresh when any optional table is chosen and the
// optional output is on, else removes an old file of that name.
void OpenOptionalFile(const std::string& outputBase);

// Writes the resource-input table when it is chosen, then closes the optional
// file if it is open.
void CloseOptionalFile();

// The year's volatile organic compound groups: `totals` holds the year's
// unweighted emission of the four silage groups (entries 1-4) and the five
// manure groups (entries 5-9) [kg].
void WriteVocGroupTable(const int& year, const Table<float, 10>& totals);
