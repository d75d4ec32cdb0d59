// Dung and urine on pasture: ammonia, soil nitrogen and nitrous oxide,
// methane, carbon dioxide, hydrogen sulfide and VOC of the grazing herd.
//
// Called by: ManureYear when the farm has pasture months. Calls: PastureSoil,
// SoilN2O, the response functions, AmmoniaFlux, SulfideFlux, VocFlux,
// BookManureVoc, HourlyAirTemperature.
#pragma once

// The year's emissions of the herd outside and of its dung and urine on the
// pasture, in four passes over days 1-365: urine-patch ammonia and the
// pasture soil's nitrogen, methane, respiration carbon dioxide, hydrogen
// sulfide and VOC; each follows the share of the day outside housing,
// 1 - ConfinementFraction. Sets HousingSide to 3 (pasture), whose lot kind is
// none. Without a soil type of the soil table (1-12) the urine patches and
// the pasture soil are not simulated.
void PastureDeposits();

// Number of months with pasture growth; the manure year runs PastureDeposits
// on a farm with one or more.
int PastureMonthCount();

// The carbon of the enteric methane and the respiration of the grazing herd
// over the year [kg C], as PastureDeposits books them (CarbonBalanceRows
// EntericMethane and AnimalRespiration); 0 on a farm without pasture months,
// where it does not run. Changes nothing.
// Reads: GENERAL.MonthlyPasture, FarmType; Herd.GroupMonthTables;
//        FDCOW.GrazingMethaneAdjustment; Chain.ConfinementFraction.
float GrazingHerdGasCarbon();

// Nitrogen sums of the last PastureDeposits year [kg N for the farm].
struct PastureYear {
    float ExcretedN;          // dung and urine N deposited outside
    float UrineN;             // urine N deposited outside
    float DepositedTan;       // TAN of the deposited dung and urine
    float AmmoniaN;           // urine-patch ammonia N
    float SoilTanInput;       // TAN entering the patches' soil (infiltrated and left on the surface)
    float NitrifiedN;         // nitrified in the patches' soil
    float NitrousOxideN;      // nitrous oxide N of the patches
    float TruncatedN;         // dropped by keeping the soil TAN a whole number of kg N per ha
    float LargestPatchShare;  // the largest share of the pasture the patches covered (at most 1)
};
const PastureYear& LastPastureYear();

// Share of a urine patch's TAN that infiltrates on a day with `rain` [mm] into
// a soil of curve number `curveNumber`: 1 - 0.55 IC / (IC + rain) with the
// infiltration capacity IC = 16.48 - 0.1458 CN [mm]; 0.45 without rain.
float UrineInfiltratedShare(float curveNumber, float rain);
