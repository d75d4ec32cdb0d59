// The optional output file (output base name + ".OPT"): the detail tables
// that the model writes while it runs.
//
// Called by: ManureYear (the VOC group table). Calls: nothing yet.
#pragma once

#include "model/table.h"

// The year's volatile organic compound groups: `totals` holds the year's
// unweighted emission of the four silage groups (entries 1-4) and the five
// manure groups (entries 5-9) [kg].
void WriteVocGroupTable(const int& year, const Table<float, 10>& totals);
