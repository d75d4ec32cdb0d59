// Stack loading: what each storage period's pile of the stacked manure
// system holds when it is formed, from the year's daily manure of the herd,
// with the manure that passed a lot or a bedded pack transformed by what
// happened to it there.
//
// Called by: ManureStack. Calls: YoungStockWithYoungHeifers.
#pragma once

#include "records/table.h"

// Fills the period pools of every storage period of the year.
// Reads: GENERAL FarmType, housing codes, SimulationYear; FDCOW head counts
//        and beef months; Chain.ConfinementFraction, Chain.LotTanToStorage;
//        Herd.MonthlyExcretedN; MANURE SystemShare, CollectedManureYear;
//        Soil.HousingNitrogenFractions; Chain.Pack StackSystem,
//        StackPeriodCount, StackPeriodRanges, StackPeriodLength.
// Writes: Chain.Pack StackOrganicN, StackTan, StackNitrateN, StackCarbon1-3,
//         StackVolatileSolids, StackMineralSolids, StackDryMatter (every
//         period, both parts), MineralShare, StackNitrogenShare, and clears
//         StackSolids and StackSolidsWater.
void StackLoading();

// The loading's sums of the last call, by period and source (1 cows on lots
// or packs, 2 young stock on lots or packs, 3 other housing) [kg N, kg].
struct StackLoadSums {
    Table2<float, 3, 3> OrganicN;
    Table2<float, 3, 3> Tan;
    Table2<float, 3, 3> DryMatter;
    Table2<float, 3, 3> Carbon;
};
const StackLoadSums& LastStackLoadSums();
