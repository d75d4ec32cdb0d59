// The dairy herd by feeding periods: herd structure and lactation curves for
// the run, the seasonal herd of each period and the feeding of the six groups.
//
// Called by: SimulateFarm (SetUpDairyHerd), SimulateHerdYear (UpdateDairyHerd,
// FeedDairyHerd), InitModelState (ResetDairyHerdState).
// Calls: FeedDairyGroup and the optional-file tables.
#pragma once

#include "model/table.h"

// Sets up the dairy herd for the run: group sizes, loss rates, lactation
// weeks of the groups and their milk, fat, body weight and intake capacity.
// Called once per run on a dairy farm, after ResetAnnualSummaries.
void SetUpDairyHerd();

// The seasonal herd of feeding period `period` (1-12) under spring or fall
// calving: the groups' lactation weeks, animals and planned milk.
void UpdateDairyHerd(const int& period);

// Feeds the six groups for one feeding period of `periodDays` days, drawing
// every feed out of the feed stocks (property 1 of FeedPropertyTable, kg) and
// adding the period's milk to `herdMilkByYear(year)`. `startStocks`: entry 1
// the pasture offered at the start of the period, entries 2-13 the feeds'
// stocks at the start of the year [kg DM]; read only.
void FeedDairyHerd(const int& farmType, const int& year, const int& period, const float& periodDays,
                   Table<float, kYearSlots>& herdMilkByYear, Table<float, 13>& startStocks);

// Forgets what the dairy herd routines keep from one call to the next, so
// that a run never depends on the run before it. Called by InitModelState.
void ResetDairyHerdState();
