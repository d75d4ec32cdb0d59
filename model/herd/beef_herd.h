// The beef herd by months: the calendar and growth of the six beef groups,
// set up once per run from the calving month, the feeding of one month, and
// the monthly moves between groups (weaning, sales, purchases, growth).
//
// Beef groups: 1 suckling calves, 2 young heifers, 3 cows, 4 stocker cattle,
// 5 yearling replacement heifers (backgrounding cattle on farm type 4),
// 6 finishing cattle.
//
// Called by: SimulateFarm (SetUpBeefHerd), SimulateHerdYear (FeedBeefHerd),
// InitModelState (ResetBeefHerdState).
// Calls: AllocateBeefPasture, FeedBeefGroup (beef_feeding.h),
// ReportModelMessage, WriteFeedNutrientTable, WriteRationTable, WriteDietTable.
#pragma once

#include "records/records.h"

// Month m wrapped into 1-12 (0 is 12, 13 is 1, and so on).
constexpr int WrapMonth(int m) {
    return ((m - 1) % 12 + 12) % 12 + 1;
}
constexpr int NextMonth(int m) {
    return WrapMonth(m + 1);
}
constexpr int PrevMonth(int m) {
    return WrapMonth(m - 1);
}

// The calving month 1-12 of a calving day of the year (CalvingDay div 30 + 1).
int CalvingMonth();

// Values of the herd calendar that the monthly moves read again.
struct BeefHerdValues {
    int WeaningDay;           // [days of age]
    float WeaningWeight;      // [kg]
    float YearlingWeight;     // Y, weight of a heifer at one year [kg]
    int FinishingStartMonth;  // month the stockers move to finishing
};

// The values of the current run (tests may change them).
BeefHerdValues& BeefHerdRunValues();

// Sets up the beef herd for the run: loss rates, default finishing weights,
// the growth calendar of every group from the calving month and the beef
// group tables. Called once per run on farm types 3 and 4.
// Reads: FDCOW herd counts, periods, weights, BeefManagement, BeefBreedTable,
//        FarmType. Writes: every row of BeefGroupTables, HerdBreedRow,
//        OlderCowShare, GroupLossRates, ExtraCalfRate, the six class
//        weights (cleared), NumberOfYoungHeifers, the default finishing
//        weights, group 2's BeefManagement flags.
void SetUpBeefHerd();

// Body composition and fibre intake capacity of every group and month from
// the set-up weights and gains: BeefGroupTables FiberCapacity, FatFreeWeight
// and FatFreeGainShare.
void BeefGrowth();

// Carries one group's weight and body composition from `month` into the next
// month with the gain its rations supported: table 19 of the month, tables 3,
// 5, 18 and 19 of the next month. Nothing happens for a group without weight.
// Cattle that the month would leave with no weight or no lean weight at all
// stop the run (fatal message 96, naming the breed's mature weight, the
// group, its weight and loss, the month and the year): throws CUserException.
void BeefMonthlyGrowth(const AnimalGroup& group, const int& month);

// Stops the run at the end of `year`'s feeding on a backgrounding farm whose
// cattle the rations fed so little gain that it would sell no more weight
// than it bought (fatal message 93, naming the feed efficiency adjustment,
// the year, the share of the planned gain fed to each stage, the weights
// sold and bought and the farm values the rations come from): throws
// CUserException. Nothing on other farms, nor on one that bought no cattle.
void CheckBackgroundingWeightSold(int year);

// Feeds the beef herd for calendar month `month` (1-12) of `days` days,
// drawing every feed out of the feed stocks (FeedProperty::Stock, kg),
// then moves the groups into the next month and writes the month's
// optional tables. `pasture` is the pasture offered [kg DM] (not used).
void FeedBeefHerd(const int& farmType, const int& year, const int& month, const float& days, float& pasture);

// Moves `group` from `month` into the next month: weaning, moves between
// groups, sales and purchases (BeefTransfers), growth, the animals to feed.
void UpdateBeefGroup(const AnimalGroup& group, const int& month);

// Forgets what the beef herd and feeding routines keep from one call to the
// next, so that a run never depends on the run before it. Called by
// InitModelState.
void ResetBeefHerdState();
