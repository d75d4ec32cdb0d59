// The dairy herd by feeding periods: herd structure and lactation curves for
// the run, the seasonal herd of each period and the feeding of the six groups.
//
// Called by: SimulateFarm (SetUpDairyHerd), SimulateHerdYear (UpdateDairyHerd,
// FeedDairyHerd), InitModelState (ResetDairyHerdState).
// Calls: FeedDairyGroup and the optional-file tables.
//
// Groups: 1 early, 2 mid, 3 late lactation, 4 dry cows, 5 young heifers,
// 6 older heifers. Slots of GroupTraits (TraitSlot): the first-lactation
// cows, the later lactations and the group (sum of animals, animal-weighted
// traits).
#pragma once

#include "records/feeds.h"
#include "records/table.h"

// Weeks of the lactation cycle, from calving to the next calving.
inline constexpr int kLactationCycleWeeks = 56;

// Sets up the dairy herd for the run: group sizes, loss rates, lactation
// weeks of the groups and their milk, fat, body weight and intake capacity.
// Called once per run on a dairy farm, after ResetAnnualSummaries.
// Reads: NumberOfCows, NumberOfOlderHeifers, NumberOfYoungHeifers,
// TargetMilkYield, FirstLactationPercent, DairyBreed, DairyBreedTable,
// CalvingStrategy, LactationGroupShares, ExtraHeiferRate,
// CattleMortalityFactor, the heifer traits of GroupTraits' group slot.
// Writes: NumberOfOlderHeifers, GroupTraits Animals to WeightChange, GroupLossRates,
// ExtraCalfRate, CalfBirthWeight, CalfWeight, YoungHeiferWeight,
// OlderHeiferWeight, MatureCowWeight. The farm codes the dairy routines index
// tables with, DairyBreed (1-7), GrazingGroupsCode (0-8) and GrazingTimeCode
// (1-4), are taken as the run set-up has checked them.
void SetUpDairyHerd();

// The seasonal herd of feeding period `period` (1-12) under spring or fall
// calving: the groups' lactation weeks, animals and planned milk.
// Reads: the herd inputs of SetUpDairyHerd, GroupTraits MilkFed of group 1.
// Writes: GroupTraits of groups 1-4 and the heifers' group slot, GroupAnimals,
// GroupPlannedMilk, DaysPregnant, CalfBirthWeight and, up to lactation week
// 37, YoungHeiferWeight, OlderHeiferWeight, MatureCowWeight, CalfWeight.
void UpdateDairyHerd(const int& period);

// Feeds the six groups for one feeding period of `periodDays` days, drawing
// every feed out of the feed stocks (FeedProperty::Stock, kg) and
// adding the period's milk, as each group was fed, to `herdMilkByYear(year)`
// and, group by group, to the year's milk planned, fed and its nitrogen
// (Herd.PlannedMilkOfYear, FedMilkOfYear, FedMilkNitrogenOfYear). `startStocks`: the
// pasture offered at the start of the period, the other feeds' stocks at the
// start of the year [kg DM]; read only.
// Reads: GroupAnimals, GroupPlannedMilk, FeedNutrientTableFlag,
// RationTableFlag. Writes: GroupTraits' group slot (Animals, Milk), the ration and
// diet tables (cleared at the end), and what FeedDairyGroup writes.
void FeedDairyHerd(const int& farmType, const int& year, const int& period, const float& periodDays,
                   Table<float, kYearSlots>& herdMilkByYear, FeedTable<float>& startStocks);

// The least and the most milk fat [%] of the farm's breed in any week of
// its lactation curve. A group's fat is the mean of the fats of the weeks it
// holds, so the milk of every group and period lies between the two.
struct MilkFatRange {
    float least;
    float most;
};
MilkFatRange LactationMilkFatRange();

// Forgets what the dairy herd and group-feeding routines keep from one call
// to the next, so that a run never depends on the run before it. Called by
// InitModelState.
void ResetDairyHerdState();
