// The dairy herd by feeding periods.
#include "model/core/dairy_herd.h"

void SetUpDairyHerd() {
    // not yet simulated
}

void UpdateDairyHerd(const int& /*period*/) {
    // not yet simulated
}

void FeedDairyHerd(const int& /*farmType*/, const int& /*year*/, const int& /*period*/,
                   const float& /*periodDays*/, Table<float, kYearSlots>& /*herdMilkByYear*/,
                   Table<float, 13>& /*startStocks*/) {
    // not yet simulated
}

void ResetDairyHerdState() {
    // not yet simulated
}
