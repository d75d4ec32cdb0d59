// Filling the simulation's input members of FDCOW, GENERAL and MANURE from the
// live farm record, and two diagnostic files of the same module.
//
// Called by: LoadModelParameters (at the start of every run and in every
// re-summary, in the order LoadHerdInputs, LoadCropInputs, LoadManureInputs).
// Calls: nothing outside the records (the run set-up has checked the codes
// that the loaders index with before they run).
//
// The loaders read the farm record through `CurrentFarmRecord`. On the way
// they turn the values from the form the user edits (percentages, hundreds of
// litres, months, diameters, list positions) into the form the model computes
// with (fractions, kilograms, days, areas and volumes), merge the chosen
// protein supplements into the feed table and add the built-in feed
// constants. Every call overwrites the members it fills and leaves every
// other member as it was, so a re-summary restores the inputs a run changed
// in place while the run's results stay. LoadHerdInputs also refreshes
// entries 1 to 5 of rows 1 and 3 of the farm record's purchased-feed
// footprints from the purchased feeds' own lines: the only change a run
// makes to the farm record.
#pragma once

#include "records/records.h"

// Highest choices of the two protein-supplement tables (0 is "None").
inline constexpr int kLastCrudeProteinChoice = 7;
inline constexpr int kLastUndegradableChoice = 12;

// Fills FDCOW's herd, feed, beef and adjustment inputs.
void LoadHerdInputs(FdcowRecord& fdcow);

// Fills GENERAL's run control, site codes, grain-crop rows, pasture, forage
// stores and energy inputs.
void LoadCropInputs(GeneralRecord& general);

// Fills MANURE's manure-system codes, store geometry, import and export,
// bedding, digester, stack, soil and rain inputs.
void LoadManureInputs(ManureRecord& manure);

// The day of the year of a beef calving month 1 to 12: month x 30.4 - 15,
// worked in double precision and cut towards zero (1 gives 15, 12 gives 349).
int CalvingDayOfMonth(int month);

// Writes "Emissions.dat" in the current folder: the housing's daily ammonia
// per cow [g/cow/day], one "%10.2f" line per day (0 for a farm without cows).
// No run calls it.
void WriteEmissionsDebugFile(const FdcowRecord& fdcow, const ManureRecord& manure);

// Writes "manureinfo.dat" in the current folder: eleven labelled lines with
// the two manure systems' codes, store area and volume, bedding and shares,
// system 1 then system 2. No run calls it.
void WriteManureInfoDebugFile(const ManureRecord& manure);
