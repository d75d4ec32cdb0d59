// Feeding of one dairy group for one feeding period: the forages and grain
// chosen from the farm's stocks, the ration of each portion of the group,
// and what the animals eat, drink and excrete.
//
// Called by: FeedDairyHerd (dairy_herd.cpp), InitModelState through
// ResetDairyHerdState (ResetDairyFeedingState).
// Calls: FormulateRation (ration_lp.cpp), ModelMessage.
#pragma once

#include "model/herd_state.h"
#include "records/table.h"

// Feeds group `group` (1-6) for period `period` (1-12, also the month of the
// monthly tables) of `periodDays` days, in portions: each portion chooses its
// feeds, has its ration formulated into the next row of the ration and diet
// tables, and feeds as many of the group's remaining animals as the stocks of
// feeds 1-8 allow for the whole period. A feed that runs out is set to 0 and
// the next portion does without it. A portion's milk and growth take their
// nitrogen out of what it ate, as far as that reaches: it excretes the rest,
// never less than none, and at most all of it in the feces. Called only for
// a group with animals.
// `startStocks`: the pasture at the start of the period, the other feeds'
// stocks at the start of the year [kg DM]; read only.
// Reads: GroupAnimals, GroupTraits' group slot, FeedPropertyTable, CalvingStrategy,
// DaysPregnant, NumberOfCows, GroupPhosphorusRequirement, CowHousing,
// HeiferHousing, GrazingGroupsCode, GrazingTimeCode, MonthlyPasture,
// MonthlyMaxTemperature, SimulationYear.
// Writes: GroupDaysPregnant, feed stocks (FeedProperty::Stock), GroupTraits Animals
// (counted down to 0) and MilkFed, GroupNutrientTotals, GroupTdnTotals,
// PhosphorusSupplement, HousedLiveWeight (with LiveWeightFed and
// HousedLiveWeightFed, its sums), the drinking-water row of the water
// block, ManurePhosphorusIndex, MonthlyUrine, MonthlyExcretedN, MonthlyKeptN, BodyNitrogenGivenUp,
// GroupMonthTables tables 1-8, the table rows it fills.
void FeedDairyGroup(const AnimalGroup& group, const int& period, const float& periodDays,
                    const FeedTable<float>& startStocks, int& tableRow, RationTableType& rationTable,
                    DietTableType& dietTable);

// Chooses the feeds of the next portion of group `group`: the shares of the
// forage taken as silage, grain-crop silage, grazing and hay (fractions), and
// the silage, hay and grain feeds (feed numbers). A stock at or below 0 counts
// as empty. Reads: GroupAnimals and GroupTraits' group slot of all groups,
// ForageUseCode, MinimumHayShare, CalvingStrategy, the feed stocks and fill
// values, PastureAvailable, GrazingGroupsCode, GrazingTimeCode.
void SelectFeeds(const AnimalGroup& group, const FeedTable<float>& startStocks, float& silageShare,
                 float& grainCropSilageShare, float& grazingShare, float& hayShare, Feed& silageFeed,
                 Feed& hayFeed, Feed& grainFeed);

// Forgets the pasture fill carried from one call to the next. Called by
// ResetDairyHerdState.
void ResetDairyFeedingState();
