// The close of a simulated year: whole-farm nitrogen, phosphorus, potassium
// and carbon balances, cropland nitrous oxide and ammonia, leaching, indirect
// nitrous oxide, net biogenic carbon dioxide, the carbon-dioxide-equivalent
// record, the annual statistics of every daily series and the footprints.
//
// Called by: SimulateFarm, last in every simulated year.
// Calls: AnnualSeriesStats, FarmFootprints (footprints.h).
#pragma once

#include "records/records.h"

// Closes the year `SimulationYear`.
// Reads: FeedPropertyTable (year-end stocks in kg, crude protein, fibre, use,
//        phosphorus, potassium), the herd's nitrogen eaten
//        (GroupNutrientTotals row 2, column 7), SoilType, NitrificationAdjustment,
//        CarbonSequestration, WeatherYear precipitation, ImportExportValues,
//        the manure chain's ManureState entries and the balance rows it
//        booked, the daily emission series.
// Writes: NitrogenBalanceRows, ManureFlowRows, NutrientFlowRows and
//        CarbonBalanceRows of the year (carbon rows 1-16 end in tonnes), the
//        cropland and indirect terms of the ammonia and nitrous oxide series,
//        the carbon dioxide field and farm series, the whole CO2-equivalent
//        record's series, the heads of all seven records, the footprints.
void FarmBalanceYear();

// The annual maximum (head row 2k - 1) and mean (head row 2k) of each series
// k of one daily emission record, in the column `SimulationYear`, from the
// record's daily series.
void AnnualSeriesStats(DailyEmissionRecord& record);

// The footprint routine FarmBalanceYear calls: FarmFootprints unless replaced.
// Tests put a stand-in in its place to see what the footprints read.
using FootprintRoutine = void (*)(const int& year, float& milkShare);

// Installs the routine and returns the previous one; null stands for
// FarmFootprints.
FootprintRoutine SetFootprintRoutine(FootprintRoutine routine);
