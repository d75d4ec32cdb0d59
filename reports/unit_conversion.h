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
//   GENERAL: the four forage rows of ForageYearRows of the simulated years (t -> ton);
//            WaterUseRows FeedProduction to Total (t -> ton), FossilEnergyRows
//            FeedProduction to Total (MJ -> kBtu) and Footprint (MJ/kg -> kBtu/lb), all slots.
//   FDCOW:   FeedUseRows ForageProduced to Intake, ForageSold and GrainSold (t -> ton) and
//            MilkOrWeightSold (kg -> lb), simulated years.
//   MANURE:  NitrogenBalanceRows ManureProduced to OwnBedding but AnimalEfficiency,
//            and ImportedManure (kg -> lb), CarbonBalanceRows ImportedManure to EntericMethane (t -> ton),
//            the heads of the seven emission records (kg -> lb), GhgFootprintRows
//            Animals to NotForMilk and ResourceGhgRows (kg -> lb), ResourceEnergyRows
//            (MJ -> kBtu), all slots.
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
