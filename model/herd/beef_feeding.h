// Feeding of the beef groups in one month: the pasture and silage shares of
// the groups, the choice of forages and grain, and the group's portions with
// what the animals eat and excrete.
//
// Called by: FeedBeefHerd. Calls: FormulateRation (with BeefRequirements),
// ModelMessage.
#pragma once

#include "model/herd/ration_lp.h"
#include "records/records.h"
#include "records/table.h"

// The pasture and stored-forage allocation, kept for the run: set in the
// calving month (demand by month, supplies, coverage) or every month.
struct BeefPastureState {
    float BeefGrazingShare;      // share of the month's forage demand the pasture covers, 0-1
    float StoredForageCoverage;  // share of the year's demand beyond pasture the stores cover, 0-1
    float SilageReserve;         // silage kept for the groups not fed grain-crop silage [kg TDN]
    Table<float, 12> BeefForageDemandByMonth;  // forage demand of the herd [kg TDN]
    float SilageSupply;                        // S1: silage stocks of the calving month [kg TDN]
    float GrainCropSilageSupply;               // S2: grain-crop silage stock of the calving month [kg TDN]
};

// The allocation of the current run (tests may set it).
BeefPastureState& BeefPastureAllocation();

// Divides the pasture and the silages among the groups for `month`.
// Reads: BeefGroupTables Animals, PlannedWeight, TargetGain (all months),
// FeedPropertyTable stocks and TDN of feeds 1, 2, 3, 6, MonthlyPasture
// growth, BeefManagement, NumberOfCows, CalvingDay, ForageUseCode, the mature
// cow weight.
void AllocateBeefPasture(const int& month);

// Chooses the forage shares (fractions of the forage mix, summing to 1) and
// the silage, hay and grain feeds of one portion of `group`. `pasture` and
// `month` are not used. Lowers SilageReserve to the silage on hand.
void SelectBeefFeeds(const AnimalGroup& group, float& pasture, float& silageShare,
                     float& grainCropSilageShare, float& pastureShare, float& hayShare, Feed& silageFeed,
                     Feed& hayFeed, Feed& grainFeed, const int& month);

// Feeds every animal of `group` in `month` (`days` long) in portions, each
// with its own ration row (tableRow is the month's row counter), and books
// feed use, intakes, phosphorus supplement, excretion, drinking water,
// urine, the housed live weight and GroupMonthTables. `pasture` is not used.
void FeedBeefGroup(const AnimalGroup& group, const int& month, const float& days, float& pasture, int& tableRow,
                   RationTableType& rationTable, DietTableType& dietTable);

// Calves too young to eat live on their dams' milk in `month`: the milk's
// nitrogen stays in the herd's excreta (FeedBeefGroup leaves it in the
// cows'), less what the calves' gain lays down of it, which is no more than
// the milk brings them: where it brings less, the calves' mean gain ratio of
// the month falls to the gain the milk feeds.
void SuckleBeefCalves(const int& month);

// Forgets the allocation of the last run. Called by ResetBeefHerdState.
void ResetBeefFeedingState();
