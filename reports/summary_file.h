// The summary file (output base name + ".SMR"): annual feed use, emissions
// per animal and per farm, and the footprints, as means over the years.
//
// Called by: WriteSummary (end_of_run.cpp).
// Calls: the output-file helpers; reads the statistics arrays (year_stats.h),
// the live farm record and the run state (run_state.h).
#pragma once

#include <string>
#include <utility>

#include "records/records.h"

// The summary file's name: the output base name and ".SMR", in the current
// folder.
std::string SummaryFileName(const std::string& outputBase);

// With `SummaryOutputEnabled` set: writes the summary file (SummaryFileName;
// after the text of an earlier one when the Append entry of `SummaryTableChoice` is 1,
// else afresh; put in place once it is complete) from the
// statistics arrays, in the units of GENERAL's run control, with the sections
// the choice selects. Otherwise deletes an old summary file. A file that
// cannot be opened ("Could not open Summary Output file!"), written or
// deleted is shown with its name and ends the run with CUserException
// (output_file.h).
// Per-animal values divide by the farm record's animal count: its cows, else
// the young stock of its farm type, never less than 1.
void WriteSummaryFile(const GeneralRecord& general, const FdcowRecord& fdcow, const ManureRecord& manure,
                      const std::string& outputBase);

// The labels of the footprint section's water-use rows 1-6, fossil-energy
// rows 1-7 and greenhouse gas rows (row 4, the net biogenic carbon dioxide,
// is not shown); the footprint chart names its slices by them.
inline constexpr auto kWaterUseLabels =
    FullTable<Table<const char*, Position(WaterUseRow::NotForMilk), 1, WaterUseRow>>(
        {"Feed production", "Drinking", "Animal cooling", "Parlor and equipment cleaning",
         "Purchased feed and resource inputs", "Not allocated to milk production"});
inline constexpr auto kFossilEnergyLabels =
    FullTable<Table<const char*, Position(FossilEnergyRow::NotForMilk), 1, FossilEnergyRow>>(
        {"Feed production", "Animal feeding", "Manure handling", "Milking and milk cooling",
         "Animal housing ventilation and lighting", "Production of resource inputs",
         "Not allocated to milk production"});
inline constexpr std::pair<GhgRow, const char*> kGreenhouseGasLabels[6] = {
    {GhgRow::Animals, "Animal emissions"},
    {GhgRow::Manure, "Manure emissions"},
    {GhgRow::Land, "Direct and indirect land emissions"},
    {GhgRow::AnthropogenicCo2, "Anthropogenic carbon dioxide emission"},
    {GhgRow::ResourceInputs, "Production of resource inputs"},
    {GhgRow::NotForMilk, "Not allocated to milk production"}};
