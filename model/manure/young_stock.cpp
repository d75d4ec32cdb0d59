// The young stock of a farm and the cows' share of the excretion.
//
// Called by: SetUpHousingYear, YearLotArea, CowManureShare, StackLoading,
// SlattedFloorPitArea.
// Calls: nothing.
#include "model/manure/young_stock.h"

#include "model/herd_state.h"
#include "records/records.h"

namespace {

constexpr float kMonthsPerYear = 12.0f;

// Weights of a cow and of a head of young stock in the cows' share.
constexpr float kCowWeight = 0.6f;
constexpr float kYoungStockWeight = 0.4f;

// `heifers` head of one class of heifers (on a backgrounding farm for their
// months on the farm), plus the stocker and finishing cattle for their
// months on the farm [head].
float YoungStock(int heifers) {
    const float stockers = static_cast<float>(FDCOW.NumberOfStockers * FDCOW.StockerPeriod) / kMonthsPerYear;
    const float finishing =
        static_cast<float>(FDCOW.NumberOfFinishing) * FDCOW.FinishingPeriod / kMonthsPerYear;
    const float kept = GENERAL.FarmType == FarmTypes::BeefBackgrounding
                           ? static_cast<float>(heifers) * FDCOW.BackgroundingPeriod / kMonthsPerYear
                           : static_cast<float>(heifers);
    return kept + stockers + finishing;
}

}  // namespace

float YoungStockWithOlderHeifers() {
    return YoungStock(FDCOW.NumberOfOlderHeifers);
}

float YoungStockWithYoungHeifers() {
    return YoungStock(FDCOW.NumberOfYoungHeifers);
}

float CowExcretionShare() {
    if (GENERAL.FarmType == FarmTypes::BeefBackgrounding) return 0.0f;
    const float cows = static_cast<float>(FDCOW.NumberOfCows);
    const float weighted =
        kCowWeight * cows +
        kYoungStockWeight * (static_cast<float>(FDCOW.NumberOfYoungHeifers) + YoungStockWithOlderHeifers());
    return weighted > 0.0f ? kCowWeight * cows / weighted : 0.0f;
}
