// Housing emissions of one year: the set-up of the cows' and the heifers'
// housing, the hourly ammonia of their barn floors, dry lots and bedded packs,
// and the daily housed manure handed to the manure systems
// (SystemDailyManure); then the barn methane, carbon dioxide, hydrogen
// sulfide and VOC of barn_gases.h.
//
// Called by: ManureYear. Calls: SoilWaterBalance and LayerNutrientCycling
// (the lot or pack medium's set-up), HourlyAirTemperature, AmmoniaFlux,
// DryLotAmmonia, BeddedPackAmmonia, BarnMethaneAndCarbonDioxide,
// BarnHydrogenSulfide, BarnVoc.
#pragma once

#include "model/manure/housing_layout.h"

// Simulates the 365 days of the year of both housing sides. The daily passes
// (ammonia, methane and carbon dioxide, hydrogen sulfide, VOC) run only when the housed share of the
// excretion is above 0 and the housing has some area. Reads: GENERAL (FarmType, housing codes, WeatherYear,
// SimulationYear),
//        FDCOW (head counts, months on the farm, HousedLiveWeight),
//        Herd (MonthlyExcretedN, MonthlyUrine), MANURE (CollectedManureYear,
//        PastureManureYear, YearBeddingDryMatter, collection code of system 1,
//        SystemShare), Chain.ConfinementFraction.
// Writes: Chain.Daily (system 1's TAN, both systems' organic N), the ammonia
//         record's series Housing, HousingAndStorage and WholeFarm, NitrogenBalanceRows HousingLoss,
//         Chain.Manure.LotResidualTan and HousedNitrogenReceived, Chain.Pack (HousingSide, SideLotKind,
//         SideHeadCount, SideManureShare, LotFecalNitrogen and the pack
//         placeholders), GENERAL.MediumArea(LotOrBedding), Soil.MediumDayCount and
//         medium 7 of Soil.LayerDayRecord; and what the barn gases write.
void HousingEmissions();

// The year's set-up: housing areas, cows' share, emitting-area factors and
// floor-removal shares, the lot kinds of the sides, and the set-up of the lot
// or pack medium when a side has one. Returns the set-up it also keeps.
const HousingLayout& SetUpHousingYear();

// This year's lot and pack area of both sides [m2] (the housing areas 3 and
// 4 that SetUpHousingYear will set), from the housing codes and head counts;
// changes nothing.
float YearLotArea();

// The set-up of the last call of HousingEmissions or SetUpHousingYear.
const HousingLayout& CurrentHousingLayout();

// The ammonia pass of housing side 1 (cows) or 2
// (heifers) over the 365 days of the year; the heifers' pass closes with the
// year's housing ammonia row. The cows' pass must run first.
void HousingAmmoniaPass(int side, const HousingLayout& layout);

// Urea hydrolysed in one hour at air temperature `temperature` [degC] from a
// urea concentration `urea` [kg N per t of urine and manure], never more
// than the urea there is [kg N/t].
float UreaHydrolysis(float temperature, float urea);

// Clears the set-up and the daily arrays the housing keeps between calls.
void ResetHousingEmissionsState();
