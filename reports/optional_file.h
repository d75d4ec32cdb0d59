// The optional output file (output base name + ".OPT"): the detail tables
// that the model writes while it runs.
//
// Called by: SimulateFarm (OpenOptionalFile, CloseOptionalFile), the run
// dialog after a failed run (CloseOptionalFile), FeedDairyHerd and
// FeedBeefHerd (the feed, ration and diet tables), ManureYear (the VOC group
// table). Calls: nothing yet.
#pragma once

#include <string>

#include "model/herd_state.h"
#include "model/records.h"
#include "model/table.h"

// Opens the optional file afresh when any optional table is chosen and the
// optional output is on, else removes an old file of that name.
void OpenOptionalFile(const std::string& outputBase);

// Writes the resource-input table when it is chosen, then closes the optional
// file if it is open.
void CloseOptionalFile();

// The nutrient constituents of all 13 feeds, from the feed property table.
// Writes nothing unless the optional file is open. The diet table is not used.
void WriteFeedNutrientTable(const int& farmType, const int& year, const DietTableType& dietTable,
                            const FeedPropertyTable& feedPropertyTable);

// The ration of each animal group for feeding period (dairy) or month (beef)
// `period` of `year`, one line for every row of the tables that holds a group
// (diet-table column 1 above 0); a period of 365 days is titled as the year.
// Writes nothing unless the optional file is open.
void WriteRationTable(const int& farmType, const int& period, const int& year, const float& periodDays,
                      const RationTableType& rationTable, const DietTableType& dietTable);

// The diet constituents of each animal group, one line for every row of the
// diet table that holds a group. Writes nothing unless the optional file is
// open. The feed property table is not used.
void WriteDietTable(const int& farmType, const int& year, const DietTableType& dietTable,
                    const FeedPropertyTable& feedPropertyTable);

// The year's volatile organic compound groups: `totals` holds the year's
// unweighted emission of the four silage groups (entries 1-4) and the five
// manure groups (entries 5-9) [kg].
void WriteVocGroupTable(const int& year, const Table<float, 10>& totals);
