// The two young-stock counts side by side, and the cows' share of the
// excretion that rests on the first: the barn counts the older heifers, the
// stored manure the young heifers, each with the stocker and finishing cattle
// for their months on the farm.
#include "model/manure/young_stock.h"

#include <gtest/gtest.h>

#include "manure_test_support.h"
#include "records/records.h"

namespace {

struct YoungStockCase {
    const char* name;
    int farmType;
    float withOlderHeifers;
    float withYoungHeifers;
    float cowShare;
};

TEST(YoungStock, CountsEachHeiferClassWithTheBeefCattleForTheirMonths) {
    // 40 older and 42 young heifers; 30 stockers for 6 months (15 kept all
    // year) and 24 finishing cattle for 4.5 months (9); a backgrounding farm
    // keeps its heifers 3 months of the year. The cows' share weighs 100
    // cows at 0.6 against 0.4 x (the young heifers + the young stock with the
    // older heifers): 60 / (60 + 0.4 x (42 + 64)).
    const YoungStockCase cases[] = {
        {"dairy", FarmTypes::Dairy, 40.0f + 15.0f + 9.0f, 42.0f + 15.0f + 9.0f, 60.0f / 102.4f},
        {"beef", FarmTypes::Beef, 40.0f + 15.0f + 9.0f, 42.0f + 15.0f + 9.0f, 60.0f / 102.4f},
        {"backgrounding", FarmTypes::BeefBackgrounding, 10.0f + 15.0f + 9.0f, 10.5f + 15.0f + 9.0f, 0.0f},
    };
    for (const YoungStockCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearModelRecords(FDCOW, GENERAL, MANURE);
        GENERAL.FarmType = c.farmType;
        SetHerdWithEveryYoungStock();
        EXPECT_FLOAT_EQ(YoungStockWithOlderHeifers(), c.withOlderHeifers);
        EXPECT_FLOAT_EQ(YoungStockWithYoungHeifers(), c.withYoungHeifers);
        EXPECT_FLOAT_EQ(CowExcretionShare(), c.cowShare);
    }
    ClearModelRecords(FDCOW, GENERAL, MANURE);
}

TEST(YoungStock, FarmWithoutAnimalsGivesTheCowsNoShare) {
    ClearModelRecords(FDCOW, GENERAL, MANURE);
    GENERAL.FarmType = FarmTypes::Dairy;
    EXPECT_EQ(YoungStockWithOlderHeifers(), 0.0f);
    EXPECT_EQ(YoungStockWithYoungHeifers(), 0.0f);
    EXPECT_EQ(CowExcretionShare(), 0.0f);
}

}  // namespace
