// Barn methane, carbon dioxide, hydrogen sulfide and VOC of one year: the
// daily housed manure and its volatile solids, the enteric methane of the
// housed animals, the methane of floors, lots and packs, the carbon dioxide
// of respiration and manure, and the hourly hydrogen sulfide and VOC of
// floors and lots.
//
// Called by: HousingEmissions, after the ammonia passes. Calls:
// HourlyAirTemperature, BarnFloorTemperature, BarnAirSpeed, FlushCleaned,
// SulfideFlux, VocFlux.
#pragma once

#include "model/manure/housing_layout.h"
#include "records/records.h"

// Enteric methane of one head of animal group `group` (1-6) in month `month`
// of the group tables [kg CH4 per head and day], before any barn capture; 0
// for a group without animals: the model's (ModelledEntericMethane) under
// the confined methane adjustment (AdjustedEntericMethane).
// Reads: Herd.GroupMonthTables; GENERAL.FarmType; FDCOW.ForageUseCode (the
//        animal type of beef herds), ConfinedMethaneAdjustment.
float EntericMethane(AnimalGroup group, int month);

// The model's enteric methane of one head, as EntericMethane without the
// adjustment [kg CH4 per head and day].
// Reads: Herd.GroupMonthTables; GENERAL.FarmType; FDCOW.ForageUseCode.
float ModelledEntericMethane(AnimalGroup group, int month);

// Daily housed manure dry matter, volatile solids, enteric and manure
// methane, then respiration and manure carbon dioxide. housedCarbon is the
// carbon of the year's housed manure [kg C]; each day's manure holds its
// share by dry matter, and the manure's methane and carbon dioxide of the
// day come out of it, at most all of it. What they leave is the carbon the
// day's manure hands to system 1.
// Reads: Herd.GroupMonthTables; GENERAL (FarmType, housing codes,
//        WeatherYear, SimulationYear); FDCOW (HousedLiveWeight,
//        ConfinedMethaneAdjustment, BarnMethaneFactor, ForageUseCode);
//        MANURE (CollectedManureYear, YearBeddingDryMatter, bedding of
//        group 1 in system 1); Chain.ConfinementFraction.
// Writes: Chain.Daily dry matter and carbon of system 1; Chain.Manure VolatileSolidsShare,
//         DailyHousingVolatileSolids, DegradableVolatileSolids,
//         TotalVolatileSolids; series Housing, HousingAndStorage and WholeFarm of
//         the methane record and Housing and HousingAndStorage of the carbon
//         dioxide record; CarbonBalanceRows ManureRespiration,
//         AnimalRespiration, EntericMethane, ManureMethane and HousingMethane.
void BarnMethaneAndCarbonDioxide(const HousingLayout& layout, float housedCarbon);

// The carbon of the enteric methane and the respiration of the housed
// herd over the year [kg C], as BarnMethaneAndCarbonDioxide books them
// (CarbonBalanceRows EntericMethane and AnimalRespiration); changes nothing.
// Reads: as BarnMethaneAndCarbonDioxide, without the manure.
float HousedHerdGasCarbon();

// Daily hydrogen sulfide of floors and lots with an hourly transfer.
// Reads: Chain.Manure.ManureSulfurContent, Chain.Daily dry matter of system 1,
//        Chain.ConfinementFraction; GENERAL housing codes and WeatherYear;
//        MANURE collection code of system 1 and SystemShare.
// Writes: series Housing, HousingAndStorage and WholeFarm of the hydrogen sulfide record;
//         Chain.Manure.SulfideProductionBase.
void BarnHydrogenSulfide(const HousingLayout& layout);

// The five manure VOC groups of floors and lots with an hourly transfer from
// the day's manure pool.
// Reads: GENERAL housing codes, WeatherYear and SimulationYear;
//        FDCOW.HousedLiveWeight; MANURE (CollectedManureYear,
//        YearBeddingDryMatter, collection code of system 1, SystemShare);
//        Chain.ConfinementFraction.
// Writes: series HousingManure and WholeFarm of the VOC record; MANURE.VocGroupTotals 5-9;
//         Chain.ManureVocConcentration.
void BarnVoc(const HousingLayout& layout);

// The herd's own dry matter in the manure collected in `year` [t], as the
// barn's methane, VOC and floor ammonia take it: the collected manure less
// the year's bedding, never less than none.
//
// The bedded pack's first filling takes the collected manure less the
// housed share H (HousedLiveWeight) of the year's bedding instead. The
// year's bedding YB is already the housed share of the groups' bedding, and
// the collected manure H (Mx + YB) holds H of it again: the pack's
// collected - H YB is the herd's own housed dry matter H Mx, while this one,
// collected - YB, is H Mx - (1 - H) YB, less by the bedding of the days out
// and below none for a herd on pasture most of the year, where it is held
// at none. Held there it makes nothing: the barn sees less manure than the
// herd leaves, never more. The two agree for a herd housed all year; taking
// the pack's here would move the results of the housed example dairies
// (whose H is 1 to the last digits of a float) and of the grazing dairy
// (H 0.56: 123 t of the herd's 150 t a year) more.
float CollectedManureWithoutBedding(int year);
