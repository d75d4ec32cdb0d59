// Conversion of the annual results to English units for the statistics, the
// report and the summary file, and back to metric afterwards.
//
// The way back restores the copy of the converted tables that the way out
// kept, so the records hold exactly their metric values again (multiplying
// and dividing by the same single-precision factor does not always give the
// same float back, and repeated re-summaries would drift).
//
// Called by: WriteSummary (end_of_run.cpp).
// Calls: nothing outside this unit.
#pragma once

#include "records/english_units.h"
#include "records/records.h"

// Unit system 2 converts, in place:
//   GENERAL: ForageYearRows columns 1, 6, 11, 16 of the simulated years (t -> ton);
//            WaterUseRows rows 1-7 (t -> ton), FossilEnergyRows rows 1-8 (MJ -> kBtu)
//            and row 9 (MJ/kg -> kBtu/lb), all slots.
//   FDCOW:   FeedUseRows columns 1-15, 17, 18 (t -> ton) and 16 (kg -> lb), simulated years.
//   MANURE:  NitrogenBalanceRows rows 1-30 but 20 (kg -> lb), CarbonBalanceRows rows 1-15
//            (t -> ton), the heads of the seven emission records (kg -> lb),
//            GhgFootprintRows rows 1-9 and ResourceGhgRows rows 1-10 (kg -> lb),
//            ResourceEnergyRows rows 1-10 (MJ -> kBtu), all slots.
// Any other unit system changes nothing.
void ConvertGeneralToEnglish(int unitSystem, int numberOfYears, GeneralRecord& general);
void ConvertFdcowToEnglish(int unitSystem, int numberOfYears, FdcowRecord& fdcow);
void ConvertManureToEnglish(int unitSystem, int numberOfYears, ManureRecord& manure);

// The way back, for the same record: restores the tables kept by the way out.
// Without a kept copy of that record the values are divided by the factors.
void ConvertGeneralToMetric(int unitSystem, int numberOfYears, GeneralRecord& general);
void ConvertFdcowToMetric(int unitSystem, int numberOfYears, FdcowRecord& fdcow);
void ConvertManureToMetric(int unitSystem, int numberOfYears, ManureRecord& manure);

// Drops any kept copy (run initialisation).
void ResetUnitConversionState();
