// The herd and feeding year: feeds, weather means and heat stress of the
// year, twelve feeding periods of the dairy herd or months of the beef herd,
// and the year's feed production, use, purchases and sales.
//
// Called by: SimulateFarm, once every simulated year after BeginYear;
// BeginYear (BuildMonthlyPasture).
// Calls: UpdateDairyHerd and FeedDairyHerd (dairy), FeedBeefHerd (beef).
#pragma once

#include "records/feeds.h"
#include "records/table.h"

// Share of the year's pasture growth in each calendar month, by grazing-season
// curve 1-7 (`PastureGrowthCurve`). Curve 3 sums to 1.02.
inline constexpr auto PastureGrowthShares = FullTable<Table2<float, 7, 12>>({
    {0, 0, 0, 0, 0.25f, 0.25f, 0.25f, 0.25f, 0, 0, 0, 0},
    {0, 0, 0, 0.16f, 0.22f, 0.22f, 0.2f, 0.2f, 0, 0, 0, 0},
    {0, 0, 0, 0.13f, 0.19f, 0.19f, 0.17f, 0.16f, 0.18f, 0, 0, 0},
    {0, 0, 0, 0.13f, 0.16f, 0.15f, 0.14f, 0.14f, 0.14f, 0.14f, 0, 0},
    {0, 0, 0, 0.13f, 0.14f, 0.13f, 0.12f, 0.12f, 0.12f, 0.13f, 0.11f, 0},
    {0, 0, 0, 0.13f, 0.12f, 0.11f, 0.11f, 0.11f, 0.11f, 0.12f, 0.11f, 0.08f},
    {0.05f, 0.06f, 0.07f, 0.09f, 0.12f, 0.11f, 0.1f, 0.09f, 0.09f, 0.08f, 0.07f, 0.07f},
});

// The share of curve `curve` in calendar month `month`; 0 for a curve outside
// 1-7 (a crop farm has curve 0): no pasture grows.
float PastureGrowthShare(int curve, int month);

// The column of `PastureSeasonTable` that holds calendar month `month`:
// 27 April and May, 28 June, 29 July and August, 30 September to November,
// 31 December to March.
int PastureSeasonColumn(int month);

// The pasture the herd is offered in the year, built at its start.
// Reads: PastureAvailable, PastureGrowthCurve, PastureSeasonTable.
// Writes: MonthlyPasture properties 1-14 of every calendar month (property 1
//        the month's growth [kg DM], the others the season's qualities), and
//        the pasture's phosphorus and potassium in FeedPropertyTable (June's).
// The fibre of the rest of the pasture carries over from the month before
// when a month's effective particles are 1 or more; ResetHerdYearState
// forgets it.
void BuildMonthlyPasture();

// Runs the herd and feeding part of one simulated year.
// Reads: FarmType, SimulationYear, WeatherYear (max, mean, min temperature),
//        FeedPropertyTable, MonthlyPasture, PastureAvailable,
//        PastureGrowthCurve, GroupTraits, NumberOfCows, CalvingStrategy,
//        CalvingDay, HeiferHousing, CoolingLevel, BeefGroupTables,
//        BeefTransfers, HerdMilkByYear, PhosphorusSupplement, TotalAnimals.
// Writes: CarbonBalanceRows Feed and CropsProduced, SilageState ForageFed,
//        the four forage rows of ForageYearRows, the monthly temperature
//        means, IntakeStressFactor, the beef year-start tables, GroupTraits'
//        group slot, FeedPropertyTable (derived fibre, merged forages, stocks in
//        kg, use), StartStock, GroupAnimals, GroupPlannedMilk, the year's herd
//        accumulators, FeedUseRows ForageProduced to Further.
void SimulateHerdYear();

// Forgets the derived-fibre fraction that the year-1 feed set-up carries from
// one feed to the next and the pasture fibre BuildMonthlyPasture carries from
// one month to the next. Called by InitModelState.
void ResetHerdYearState();

// The feeding routines SimulateHerdYear calls. They are the model's own unless
// replaced; tests put stand-ins in their place to watch the feeding calendar
// and the pasture bookkeeping.
struct HerdFeedingRoutines {
    void (*UpdateDairyHerd)(const int& period);
    void (*FeedDairyHerd)(const int& farmType, const int& year, const int& period, const float& periodDays,
                          Table<float, kYearSlots>& herdMilkByYear, FeedTable<float>& startStocks);
    void (*FeedBeefHerd)(const int& farmType, const int& year, const int& month, const float& days,
                         float& pasture);
};

// Installs the routines and returns the previous ones; a null entry stands for
// the model's own routine.
HerdFeedingRoutines SetHerdFeedingRoutines(const HerdFeedingRoutines& routines);
