// The optional output file (output base name + ".OPT"): the detail tables
// that the model writes while it runs, at the moment their numbers exist.
//
// Called by: SimulateFarm (OpenOptionalFile, CloseOptionalFile, and the
// weather summary after each year's weather is read), EndFailedRunFiles
// (DiscardOptionalFile), FeedDairyHerd and FeedBeefHerd (the feed, ration and
// diet tables), ManureYear (the VOC group table).
// Calls: the output-file helpers.
//
// Which tables appear is the farm record's `OptionalTables` (farm-file line
// 6): 1 feed nutrients, 2 rations and diets, 3 resource inputs, 4 weather
// summaries, 5 VOC groups, 6 and 7 no table. The file has no header and is
// always written afresh; it takes its name when it is closed complete. Every
// table writer writes nothing while no file is open.
#pragma once

#include <string>

#include "records/ration_tables.h"
#include "records/records.h"
#include "records/table.h"

// The optional file's name: the first 39 characters of the output base name
// and ".OPT", in the current folder.
std::string OptionalFileName(const std::string& outputBase);

// Whether a run writes the optional file: some optional table is chosen in
// the live farm record and the optional output is on.
bool OptionalFileWanted();

// Opens the optional file afresh when any optional table is chosen and
// the optional output is on; otherwise removes an old file of that name. A
// file that cannot be created ("Could not open Optional Output file!") or an
// old one that cannot be deleted is shown with its name and ends the run with
// CUserException (output_file.h). Marks the resource statistics as not yet
// this run's.
void OpenOptionalFile(const std::string& outputBase);

// Writes the resource-input table when it is chosen and this run's summary
// has computed its statistics, then closes the optional file if it is open.
// Safe to call at any time, and never throws. False, after "Could not write
// Optional Output file!" with its name, when a write to it or the close failed.
bool CloseOptionalFile();

// Closes the optional file of a run that failed, if it is open, without
// putting it in place.
void DiscardOptionalFile();

// The nutrient constituents of all 13 feeds, from the feed property table;
// only in simulated year 1. Farm type and diet table are not used.
void WriteFeedNutrientTable(const int& farmType, const int& year, const DietTableType& dietTable,
                            const FeedPropertyTable& feedPropertyTable);

// The ration of each animal group for feeding period (dairy) or month (beef)
// `period` of `year`: one line for every row of the tables that holds a group
// (diet-table column 1 above 0). A period of 365 days is titled as the year.
void WriteRationTable(const int& farmType, const int& period, const int& year, const float& periodDays,
                      const RationTableType& rationTable, const DietTableType& dietTable);

// The diet constituents of each animal group, one line for every row of the
// diet table whose group is at least 1. The feed property table is not used.
void WriteDietTable(const int& farmType, const int& year, const DietTableType& dietTable,
                    const FeedPropertyTable& feedPropertyTable);

// The year's volatile organic compound groups: `totals` holds the year's
// unweighted emission of the four silage groups (entries 1-4) and the five
// manure groups (entries 5-9) [kg]; printed in pounds when the farm record's
// units are English.
void WriteVocGroupTable(const int& year, const Table<float, 10>& totals);

// The monthly and annual weather of the year that ReadWeatherYear has just
// stored in general.WeatherYear, in the run's units (general.RunControl).
// SimulateFarm writes it after reading each year's weather when the weather
// summaries are chosen (general.OptionalTableFlags(WeatherSummaries) above 0).
void WriteWeatherSummary(const GeneralRecord& general);

// The energy use and greenhouse gases of the resource inputs: the means of
// `ResourceEnergyStats` and `ResourceGhgStats`, which hold the run's units.
// Every input whose energy or emission is not 0 has a row, credits too, and
// then the total, which those rows add up to.
void WriteResourceInputTable();
