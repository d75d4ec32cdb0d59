// The ration and diet tables of one feeding period (dairy) or month (beef).
//
// The herd's feeding writes them (model/herd_state.h keeps this run's pair in
// `Herd`), and the optional file prints them; both sides know the tables by
// these types, so the reports need nothing of the model to print them.
// Indices count from 1 (see table.h).
#pragma once

#include "records/feeds.h"
#include "records/table.h"

// Most portions one animal group can be fed in within a period: one for each
// home-grown feed (1-8) that runs out, and the last.
inline constexpr int kMostPortionsPerGroup = 9;
// Rows of the ration and diet tables of one feeding period (dairy) or month
// (beef): every portion of the six groups has its own row.
inline constexpr int kRationRows = 6 * kMostPortionsPerGroup;

// Columns of the diet table (`DietTable(column, row)`), one row per portion of
// a group; the optional file prints all but 3 and 19.
namespace DietColumn {
enum : int {
    Group = 1,                // animal group of the row; 0 = row not used
    Portion = 2,              // portion of the group [%]
    Forage = 3,               // forage share [%]
    NetEnergy = 4,            // [Mcal/kg DM]
    Ndf = 5,
    Roughage = 6,             // roughage value
    CrudeProtein = 7,
    Degradability = 8,
    DegradableProtein = 9,
    UndegradableProtein = 10,
    Adip = 11,
    Phosphorus = 12,
    BodyWeight = 13,          // [kg]
    Gain = 14,                // body weight change [kg/day]
    FibreCapacity = 15,       // intake capacity [% of BW]
    Intake = 16,              // dry matter intake [kg/day]
    Milk = 17,                // [kg/day]
    MilkFat = 18,             // [%]
    DryMatterShare = 19,      // dry-matter share of the ration as fed
};
}  // namespace DietColumn

using RationTableType =
    Table2<float, kAxisCount<Feed>, kRationRows, 1, Feed>;  // [feed][row] kg DM per animal and day
using DietTableType = Table2<float, 19, kRationRows>;    // [column][row] (DietColumn)
