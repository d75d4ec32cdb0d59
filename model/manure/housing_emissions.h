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

#include "records/table.h"

// The year's housing set-up, kept from one call to the next and read by the
// barn gases of the same year.
struct HousingLayout {
    float CowManureShare;  // share f of the herd's excretion on the cows' side; heifers 1 - f
    // 1 the cows' barn floor, 2 the heifers' barn floor, 3 the cows' lot or
    // pack, 4 the heifers' lot or pack, after the emitting-area factors [m2].
    Table<float, 4> HousingAreas;
    Table<float, 4> EmittingAreaFactor;  // 0.5 for a floor of housing code 7 or 8, else 1
    Table<float, 2> FloorRemovalShare;   // share of a floor's TAN pool removed at each cleaning, by side
    float YoungStock;                    // young-stock count Y [head]
};

// Simulates the 365 days of the year of both housing sides. Sections 2 to 6
// run only when the housed share of the excretion is above 0 and the housing
// has some area.
// Reads: GENERAL (FarmType, housing codes, WeatherYear, SimulationYear),
//        FDCOW (head counts, months on the farm, HousedLiveWeight),
//        Herd (MonthlyExcretedN, MonthlyUrine), MANURE (CollectedManureYear,
//        PastureManureYear, YearBeddingDryMatter, collection code of system 1,
//        SystemShare), Chain.ConfinementFraction.
// Writes: Chain.Daily (system 1's TAN, both systems' organic N), the ammonia
//         record's series 1, 5 and 6, NitrogenBalanceRows row 2,
//         Chain.Manure.LotResidualTan, Chain.Pack (HousingSide, SideLotKind,
//         SideHeadCount, SideManureShare, LotFecalNitrogen and the pack
//         placeholders), GENERAL.MediumArea(7), Soil.MediumDayCount and
//         medium 7 of Soil.LayerDayRecord; and what the barn gases write.
void HousingEmissions();

// Section 1: the year's housing areas, cows' share, emitting-area factors and
// floor-removal shares, the lot kinds of the sides, and the set-up of the lot
// or pack medium when a side has one. Returns the set-up it also keeps.
const HousingLayout& SetUpHousingYear();

// This year's lot and pack area of both sides [m2] (the housing areas 3 and
// 4 that SetUpHousingYear will set), from the housing codes and head counts;
// changes nothing.
float YearLotArea();

// The set-up of the last call of HousingEmissions or SetUpHousingYear.
const HousingLayout& CurrentHousingLayout();

// Sections 2 and 3: the ammonia pass of housing side 1 (cows) or 2
// (heifers) over the 365 days of the year; the heifers' pass closes with the
// year's housing ammonia row. The cows' pass must run first.
void HousingAmmoniaPass(int side, const HousingLayout& layout);

// Urea hydrolysed in one hour at air temperature `temperature` [degC] from a
// urea concentration `urea` [kg N per t of urine and manure], never more
// than the urea there is [kg N/t].
float UreaHydrolysis(float temperature, float urea);

// The barn climate shared by the floor gases: the floor temperature at air
// temperature `air` [degC], never below -5 degC; the air speed over the floor
// of a side housed on `housingCode` [m/s], half the wind, or for tie stalls,
// ventilated barns and low-emission and slatted floors 0.1 m/s per degree of
// air temperature, at least 0.3 m/s; and whether system 1 is flushed clean.
float BarnFloorTemperature(float air);
float BarnAirSpeed(int housingCode, float air, float wind);
bool FlushCleaned();

// Clears the set-up and the daily arrays the housing keeps between calls.
void ResetHousingEmissionsState();
