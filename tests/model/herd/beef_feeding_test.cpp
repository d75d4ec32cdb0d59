// Feeding of the beef groups: pasture and silage allocation without and with
// demand, forage shares and feed choice, and a group fed in portions as the
// farm's feeds run out, with its intakes, excretion, water and housing.
#include "model/herd/beef_feeding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "beef_test_farm.h"
#include "model/herd/beef_requirements.h"
#include "model/herd/ration_lp.h"
#include "model/herd_state.h"
#include "records/records.h"
#include "test_support.h"

namespace {

using beef_test::SetCowCalfFarm;

float& Stock(Feed feed) {
    return FDCOW.FeedPropertyTable(FeedProperty::Stock, feed);
}
float& Beef(BeefTable table, int m, AnimalGroup g) {
    return Herd.BeefGroupTables(table, m, g);
}

// The herd set up, stocks in kilograms, pasture of month m offered.
void PrepareMonth(int m) {
    SetUpBeefHerd();
    for (const Feed f : Each(Feed::Pasture, Feed::UdpSupplement))
        Stock(f) = beef_test::YearStocks(f) * 1000.0f;
    for (PastureProperty p : Each<PastureProperty>())
        FDCOW.FeedPropertyTable(OfferedFeedProperty(p), Feed::Pasture) = GENERAL.MonthlyPasture(p, m);
    FDCOW.FeedPropertyTable(FeedProperty::Tdn, Feed::Pasture) = 0.64f;
    for (int mm = 1; mm <= 12; ++mm) {
        for (AnimalGroup g : Each<AnimalGroup>()) {
            Beef(BeefTable::AnimalsToFeed, mm, g) = Beef(BeefTable::Animals, mm, g);
            Beef(BeefTable::GainRatio, mm, g) = 1.0f;
            Beef(BeefTable::MeanGainRatio, mm, g) = 1.0f;
        }
    }
}

class BeefFeedingTest : public ::testing::Test {
protected:
    void SetUp() override { SetCowCalfFarm(); }
};

// ---------------------------------------------------------------------------
// AllocateBeefPasture
// ---------------------------------------------------------------------------

TEST_F(BeefFeedingTest, MonthWithoutDemandGrazesWhateverPastureThereIs) {
    FDCOW.NumberOfCows = 0;
    FDCOW.NumberOfOlderHeifers = 0;
    FDCOW.NumberOfStockers = 0;
    FDCOW.NumberOfFinishing = 0;
    PrepareMonth(3);
    const int cm = CalvingMonth();
    AllocateBeefPasture(cm);
    const BeefPastureState& a = BeefPastureAllocation();
    EXPECT_EQ(a.BeefGrazingShare, 0.0f);  // no pasture in March
    // No demand at all: the year's pasture exceeds it, the stores are not needed.
    EXPECT_EQ(a.StoredForageCoverage, 0.0f);
    EXPECT_EQ(a.SilageReserve, 0.0f);
    Stock(Feed::Pasture) = 5000.0f;
    AllocateBeefPasture(cm);
    EXPECT_EQ(a.BeefGrazingShare, 1.0f);
}

TEST_F(BeefFeedingTest, YearsDemandEqualToThePastureLeavesTheStoresFullCoverage) {
    PrepareMonth(3);
    const int cm = CalvingMonth();
    for (int m = 1; m <= 12; ++m) GENERAL.MonthlyPasture(PastureProperty::Growth, m) = 0.0f;
    FDCOW.FeedPropertyTable(FeedProperty::Tdn, Feed::Pasture) = 0.5f;
    AllocateBeefPasture(cm);
    BeefPastureState& a = BeefPastureAllocation();
    float demand = 0.0f;
    for (int m = 1; m <= 12; ++m) demand += a.BeefForageDemandByMonth(m);
    ASSERT_GT(demand, 0.0f);
    // All the year's pasture in June, exactly the year's demand in TDN.
    GENERAL.MonthlyPasture(PastureProperty::Growth, 6) = 2.0f * demand;
    AllocateBeefPasture(cm);
    EXPECT_EQ(a.StoredForageCoverage, 1.0f);
    for (const Feed f : {Feed::HqSilage, Feed::LqSilage, Feed::GrainCropSilage}) Stock(f) = 0.0f;
    AllocateBeefPasture(cm);
    EXPECT_EQ(a.StoredForageCoverage, 0.0f);
    EXPECT_TRUE(std::isfinite(a.BeefGrazingShare));
}

TEST_F(BeefFeedingTest, StoresCoverTheirShareOfTheDemandBeyondPasture) {
    PrepareMonth(3);
    const int cm = CalvingMonth();
    for (int m = 1; m <= 12; ++m) GENERAL.MonthlyPasture(PastureProperty::Growth, m) = 0.0f;
    for (const Feed f : {Feed::HqSilage, Feed::LqSilage, Feed::GrainCropSilage}) Stock(f) = 0.0f;
    AllocateBeefPasture(cm);
    BeefPastureState& a = BeefPastureAllocation();
    float demand = 0.0f;
    for (int m = 1; m <= 12; ++m) demand += a.BeefForageDemandByMonth(m);
    // Silage worth a quarter of the demand.
    const float tdn = FDCOW.FeedPropertyTable(FeedProperty::Tdn, Feed::HqSilage);
    Stock(Feed::HqSilage) = 0.25f * demand / tdn;
    AllocateBeefPasture(cm);
    EXPECT_NEAR(a.StoredForageCoverage, 0.25f, 1e-4f);
    EXPECT_NEAR(a.SilageReserve, std::min(a.SilageSupply, a.SilageReserve), 1e-6f);
    // Only grain-crop silage: full coverage whatever its amount.
    Stock(Feed::HqSilage) = 0.0f;
    Stock(Feed::GrainCropSilage) = 1000.0f;
    AllocateBeefPasture(cm);
    EXPECT_EQ(a.StoredForageCoverage, 1.0f);
    // Outside the calving month the coverage stays as set.
    Stock(Feed::GrainCropSilage) = 0.0f;
    AllocateBeefPasture(NextMonth(cm));
    EXPECT_EQ(a.StoredForageCoverage, 1.0f);
}

TEST_F(BeefFeedingTest, GrazingShareIsThePastureOverTheMonthsDemand) {
    PrepareMonth(6);
    AllocateBeefPasture(CalvingMonth());
    const BeefPastureState& a = BeefPastureAllocation();
    Stock(Feed::Pasture) = 1000.0f;
    AllocateBeefPasture(6);
    EXPECT_GT(a.BeefGrazingShare, 0.0f);
    EXPECT_LT(a.BeefGrazingShare, 1.0f);
    const float share = a.BeefGrazingShare;
    Stock(Feed::Pasture) = 2000.0f;
    AllocateBeefPasture(6);
    EXPECT_NEAR(a.BeefGrazingShare, 2.0f * share, 1e-5f);
    Stock(Feed::Pasture) = 1e9f;
    AllocateBeefPasture(6);
    EXPECT_EQ(a.BeefGrazingShare, 1.0f);
}

// ---------------------------------------------------------------------------
// SelectBeefFeeds
// ---------------------------------------------------------------------------

struct Choice {
    float silage = 0, grainCropSilage = 0, pasture = 0, hay = 0;
    Feed silageFeed{}, hayFeed{}, grainFeed{};
};

Choice Select(AnimalGroup group) {
    Choice c;
    float unused = 0.0f;
    SelectBeefFeeds(group, unused, c.silage, c.grainCropSilage, c.pasture, c.hay, c.silageFeed, c.hayFeed,
                    c.grainFeed, 1);
    return c;
}

struct StockCase {
    std::string name;
    float pasture, hqSilage, lqSilage, hqHay, lqHay, grainCropSilage, hmGrain, dryGrain;
    float coverage, grazing;
};

TEST_F(BeefFeedingTest, ForageSharesAlwaysMakeUpTheWholeMix) {
    const StockCase cases[] = {
        {"ample stores, full coverage, grazing", 5e3f, 5e4f, 5e4f, 1e4f, 1e4f, 8e4f, 0, 5e4f, 1.0f, 0.4f},
        {"ample stores, no coverage, no pasture", 0, 5e4f, 5e4f, 1e4f, 1e4f, 8e4f, 0, 5e4f, 0.0f, 0.0f},
        {"grain-crop silage only", 0, 0, 0, 0, 0, 8e4f, 5e3f, 0, 1.0f, 0.0f},
        {"hay only", 0, 0, 0, 1e4f, 0, 0, 0, 0, 0.3f, 0.0f},
        {"nothing but pasture", 5e3f, 0, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f},
        {"little coverage", 2e3f, 1e3f, 0, 0, 2e3f, 1e3f, 0, 0, 0.2f, 0.3f},
    };
    for (const StockCase& c : cases) {
        SCOPED_TRACE(c.name);
        PrepareMonth(6);
        const auto stocks = FullTable<HomeGrownFeedTable<float>>(
            {c.pasture, c.hqSilage, c.lqSilage, c.hqHay, c.lqHay, c.grainCropSilage, c.hmGrain, c.dryGrain});
        for (const Feed f : HomeGrownFeeds()) Stock(f) = stocks(f);
        BeefPastureState& a = BeefPastureAllocation();
        a.StoredForageCoverage = c.coverage;
        a.BeefGrazingShare = c.grazing;
        for (AnimalGroup g : Each<AnimalGroup>()) {
            a.SilageReserve = 0.0f;
            const Choice s = Select(g);
            EXPECT_NEAR(s.silage + s.grainCropSilage + s.pasture + s.hay, 1.0f, 1e-6f) << "group " << Position(g);
            for (float share : {s.silage, s.grainCropSilage, s.pasture, s.hay}) {
                EXPECT_GE(share, 0.0f) << "group " << Position(g);
                EXPECT_LE(share, 1.0f) << "group " << Position(g);
            }
        }
    }
}

TEST_F(BeefFeedingTest, GrainCropSilageAndSilageShareTheForageLeftAfterGrazing) {
    PrepareMonth(6);
    BeefPastureState& a = BeefPastureAllocation();
    a.StoredForageCoverage = 1.0f;
    a.BeefGrazingShare = 0.25f;
    a.SilageReserve = 0.0f;
    Stock(Feed::Pasture) = 1000.0f;
    FDCOW.BeefManagement(BeefOption::Grazed, BeefGroup::Finishing) =
        1;  // finishing cattle graze and eat grain-crop silage
    const Choice s = Select(BeefGroup::Finishing);
    EXPECT_FLOAT_EQ(s.pasture, 0.25f);
    EXPECT_NEAR(s.silage + s.grainCropSilage, 0.75f, 1e-6f);
    EXPECT_EQ(s.hay, 0.0f);
    // In proportion to the two stores' TDN.
    const auto& t = FDCOW.FeedPropertyTable;
    const float silage = Stock(Feed::HqSilage) * t(FeedProperty::Tdn, Feed::HqSilage) +
                         Stock(Feed::LqSilage) * t(FeedProperty::Tdn, Feed::LqSilage);
    const float cornSilage = Stock(Feed::GrainCropSilage) * t(FeedProperty::Tdn, Feed::GrainCropSilage);
    EXPECT_NEAR(s.silage / s.grainCropSilage, silage / cornSilage, 1e-4f);
}

TEST_F(BeefFeedingTest, GroupsNotGrazedOrWithoutPastureGetNoGrazingShare) {
    PrepareMonth(6);
    BeefPastureState& a = BeefPastureAllocation();
    a.BeefGrazingShare = 0.6f;
    a.StoredForageCoverage = 1.0f;
    Stock(Feed::Pasture) = 1000.0f;
    EXPECT_FLOAT_EQ(Select(BeefGroup::Cows).pasture, 0.6f);
    EXPECT_EQ(Select(BeefGroup::Finishing).pasture, 0.0f);  // finishing cattle are not grazed
    Stock(Feed::Pasture) = 0.0f;
    const Choice s = Select(BeefGroup::Cows);
    EXPECT_EQ(s.pasture, 0.0f);
    EXPECT_FLOAT_EQ(s.silage, 1.0f);
}

TEST_F(BeefFeedingTest, FeedsAreSwitchedToThoseInStock) {
    struct Case {
        std::string name;
        AnimalGroup group;
        float hqSilage, lqSilage, hqHay, lqHay, hmGrain, dryGrain;
        Feed silageFeed, hayFeed, grainFeed;
    };
    const Case cases[] = {
        {"cows prefer low-quality forages", BeefGroup::Cows, 1e3f, 1e3f, 1e3f, 1e3f, 1e3f, 1e3f,
         Feed::LqSilage, Feed::LqHay, Feed::HmGrain},
        {"growing cattle prefer high-quality forages", BeefGroup::Yearlings, 1e3f, 1e3f, 1e3f, 1e3f, 0, 1e3f,
         Feed::HqSilage, Feed::HqHay, Feed::DryGrain},
        {"cows switch to what is left", BeefGroup::Cows, 1e3f, 0, 1e3f, 0, 0, 0, Feed::HqSilage, Feed::HqHay,
         Feed::PurchasedGrain},
        {"stockers switch to what is left", BeefGroup::Stockers, 0, 1e3f, 0, 1e3f, 0, 0, Feed::LqSilage,
         Feed::LqHay, Feed::PurchasedGrain},
        {"heifers switch to what is left", BeefGroup::YoungHeifers, 0, 1e3f, 0, 1e3f, 0, 0, Feed::LqSilage,
         Feed::LqHay, Feed::PurchasedGrain},
        {"no hay on the farm: purchased forage", BeefGroup::Calves, 1e3f, 0, 0, 0, 0, 0, Feed::HqSilage,
         Feed::PurchasedForage, Feed::PurchasedGrain},
        {"used-up stocks count as none", BeefGroup::Cows, 1e3f, -1e-6f, 0, 1e3f, -1e-6f, 1e3f, Feed::HqSilage,
         Feed::LqHay, Feed::DryGrain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrepareMonth(6);
        Stock(Feed::HqSilage) = c.hqSilage;
        Stock(Feed::LqSilage) = c.lqSilage;
        Stock(Feed::HqHay) = c.hqHay;
        Stock(Feed::LqHay) = c.lqHay;
        Stock(Feed::HmGrain) = c.hmGrain;
        Stock(Feed::DryGrain) = c.dryGrain;
        const Choice s = Select(c.group);
        EXPECT_EQ(s.silageFeed, c.silageFeed);
        EXPECT_EQ(s.hayFeed, c.hayFeed);
        EXPECT_EQ(s.grainFeed, c.grainFeed);
    }
}

// ---------------------------------------------------------------------------
// FeedBeefGroup
// ---------------------------------------------------------------------------

struct Tables {
    RationTableType ration{};
    DietTableType diet{};
    int row = 0;
};

void FeedGroup(AnimalGroup group, int month, Tables& t) {
    float pasture = 0.0f;
    FeedBeefGroup(group, month, 30.4166f, pasture, t.row, t.ration, t.diet);
}

TEST_F(BeefFeedingTest, GroupIsFedInPortionsAsTheFarmsFeedsRunOut) {
    PrepareMonth(12);
    AllocateBeefPasture(CalvingMonth());
    AllocateBeefPasture(12);
    // Little of the cows' silage and hay: each runs out within the month.
    Stock(Feed::LqSilage) = 2000.0f;
    Stock(Feed::HqSilage) = 1500.0f;
    Stock(Feed::LqHay) = 3000.0f;
    Stock(Feed::HqHay) = 0.0f;
    FeedTable<float> before{};
    for (const Feed f : Each<Feed>()) before(f) = Stock(f);
    Tables t;
    FeedGroup(BeefGroup::Cows, 12, t);

    EXPECT_GE(t.row, 3);
    EXPECT_EQ(Beef(BeefTable::AnimalsToFeed, 12, BeefGroup::Cows), 0.0f);
    float portions = 0.0f;
    for (int r = 1; r <= t.row; ++r) {
        EXPECT_EQ(t.diet(1, r), 3.0f);
        portions += t.diet(2, r);
    }
    EXPECT_NEAR(portions, 100.0f, 1e-3f);
    // The farm's feeds are used up exactly; bought feeds are drawn below zero.
    for (const Feed f : {Feed::LqSilage, Feed::HqSilage, Feed::LqHay})
        EXPECT_EQ(Stock(f), 0.0f) << "feed " << Position(f);
    EXPECT_LT(Stock(Feed::PurchasedForage), 0.0f);
    // Dry matter eaten is what left the stocks (tonnes; float sums of
    // kilograms, within 0.01 %).
    float drawn = 0.0f;
    for (const Feed f : Each<Feed>()) drawn += before(f) - Stock(f);
    EXPECT_NEAR(FDCOW.GroupNutrientTotals(NutrientRow::DryMatter, BeefGroup::Cows) * 1000.0f, drawn, 1e-4f * drawn);
    // Each portion's intake and the month's mean intake.
    float intake = 0.0f;
    for (int r = 1; r <= t.row; ++r) intake += t.diet(16, r) * t.diet(2, r) / 100.0f;
    EXPECT_NEAR(Herd.GroupMonthTables(MonthTable::Intake, BeefGroup::Cows, 12), intake, 1e-4f);
    EXPECT_NEAR(drawn, intake * 30.4166f * Beef(BeefTable::Animals, 12, BeefGroup::Cows), 1e-3f * drawn);
}

TEST_F(BeefFeedingTest, GroupWithoutARowLeftIsReportedAndTheLoopEnds) {
    testing_support::ScratchFolder folder;
    testing_support::ShippedMessages messages;
    PrepareMonth(12);
    AllocateBeefPasture(CalvingMonth());
    AllocateBeefPasture(12);
    Tables t;
    t.row = kRationRows;  // every row of the month already taken
    const float before = Stock(Feed::LqHay);
    FeedGroup(BeefGroup::Cows, 12, t);
    EXPECT_EQ(t.row, kRationRows);
    EXPECT_EQ(Stock(Feed::LqHay), before);
    EXPECT_EQ(FDCOW.GroupNutrientTotals(NutrientRow::DryMatter, BeefGroup::Cows), 0.0f);
    EXPECT_EQ(Beef(BeefTable::AnimalsToFeed, 12, BeefGroup::Cows), Beef(BeefTable::Animals, 12, BeefGroup::Cows));
    EXPECT_EQ(messages.Warnings(),
              "Year 1: The feed stocks cannot feed the rest of the period's animals of group 3 \n");
}

// The cows' milk stays in the herd (their calves drink it): the excreta hold
// what the groups ate less what their growth lays down.
TEST_F(BeefFeedingTest, ExcretedNitrogenIsTheEatenNitrogenLessWhatGrowthKeeps) {
    PrepareMonth(6);
    AllocateBeefPasture(CalvingMonth());
    AllocateBeefPasture(6);
    Stock(Feed::Pasture) = 50e3f;
    Tables t;
    for (AnimalGroup g : {BeefGroup::Cows, BeefGroup::Calves, BeefGroup::Yearlings, BeefGroup::Finishing})
        FeedGroup(g, 6, t);
    float eatenPerDay = 0.0f;  // [kg N/day]
    float keptPerDay = 0.0f;
    for (AnimalGroup g : {BeefGroup::Cows, BeefGroup::Calves, BeefGroup::Yearlings, BeefGroup::Finishing}) {
        eatenPerDay += FDCOW.GroupNutrientTotals(NutrientRow::Nitrogen, g) * 1000.0f / 30.4166f;
        const float ratio = Beef(BeefTable::MeanGainRatio, 6, g);
        const float gain = g == BeefGroup::Cows ? Beef(BeefTable::TargetGain, 6, g) - (1.0f - ratio)
                                                : Beef(BeefTable::TargetGain, 6, g) * ratio;
        keptPerDay += Beef(BeefTable::Animals, 6, g) * 0.0275f * gain;
    }
    EXPECT_NEAR(Herd.MonthlyExcretedN(6, ExcretedNitrogen::Total), eatenPerDay - keptPerDay, 1e-3f * eatenPerDay);
    EXPECT_GT(Herd.MonthlyExcretedN(6, ExcretedNitrogen::Fecal), 0.2f * Herd.MonthlyExcretedN(6, ExcretedNitrogen::Total));
    EXPECT_LT(Herd.MonthlyExcretedN(6, ExcretedNitrogen::Fecal), Herd.MonthlyExcretedN(6, ExcretedNitrogen::Total));
    EXPECT_GT(Herd.MonthlyUrine(6), 0.0f);
    EXPECT_GT(GENERAL.WaterBlock(WaterRow::Drinking, 1), 0.0f);
    EXPECT_EQ(MANURE.ManurePhosphorusIndex(1), 2.0f);
    for (AnimalGroup g : {BeefGroup::Cows, BeefGroup::Calves, BeefGroup::Yearlings, BeefGroup::Finishing}) {
        const float ratio = Herd.GroupMonthTables(MonthTable::CarbohydrateRatio, g, 6);
        EXPECT_GT(ratio, 0.0f);
        EXPECT_LE(ratio, 3.03f);
        EXPECT_EQ(Herd.GroupMonthTables(MonthTable::Animals, g, 6), Beef(BeefTable::Animals, 6, g));
        EXPECT_EQ(Herd.GroupMonthTables(MonthTable::BodyWeight, g, 6), Beef(BeefTable::BodyWeight, 6, g));
    }
    EXPECT_EQ(Herd.GroupMonthTables(MonthTable::FedAfterFirstMonth, BeefGroup::Calves, 1),
              1.0f);  // groups fed after month 1
}

// The gain that the nitrogen of the excreta leaves out is the gain the
// ration feeds: the target gain times the group's mean gain ratio, for a
// cow her target less the share the ration misses (below 0 she loses
// weight and gives its nitrogen to her excreta). The target gain was taken
// before, so that a group fed short of it excreted less nitrogen than it
// did not lay down.
TEST_F(BeefFeedingTest, ExcretedNitrogenLeavesOutTheGainTheRationFeeds) {
    struct Case {
        const char* name;
        AnimalGroup group;
        int month;
        float ratio;  // the group's gain ratio as its feeding starts
    };
    const Case cases[] = {
        {"yearlings from four tenths of their gain", BeefGroup::Yearlings, 6, 0.4f},
        {"dry cows from the whole of theirs", BeefGroup::Cows, 12, 1.0f},
        {"dry cows from six tenths of it", BeefGroup::Cows, 12, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        PrepareMonth(c.month);
        AllocateBeefPasture(CalvingMonth());
        AllocateBeefPasture(c.month);
        Stock(Feed::Pasture) = 50e3f;
        Beef(BeefTable::GainRatio, c.month, c.group) = c.ratio;
        ASSERT_EQ(Beef(BeefTable::MilkYield, c.month, c.group), 0.0f);
        Tables t;
        FeedGroup(c.group, c.month, t);
        const float target = Beef(BeefTable::TargetGain, c.month, c.group);
        const float ratio = Beef(BeefTable::MeanGainRatio, c.month, c.group);
        EXPECT_LE(ratio, c.ratio);
        const float gain = c.group == BeefGroup::Cows ? target - (1.0f - ratio) : target * ratio;
        const float n = Beef(BeefTable::Animals, c.month, c.group);
        const float eatenPerDay =
            FDCOW.GroupNutrientTotals(NutrientRow::Nitrogen, c.group) * 1000.0f / 30.4166f;
        EXPECT_NEAR(Herd.MonthlyExcretedN(c.month, ExcretedNitrogen::Total), eatenPerDay - n * 0.0275f * gain,
                    1e-4f * eatenPerDay);
    }
}

// The urine equation takes 0.35 l off a cow's urine for every kg of her milk:
// a cow of far more milk than her feed's terms hold passes none, never less
// than none, so that the month's urine, and the manure it joins, stay at 0 or
// above. Her calves, on more milk than they need, excrete no less than no
// fecal nitrogen.
TEST_F(BeefFeedingTest, ACowOfFarMoreMilkThanHerFeedHoldsPassesNoUrine) {
    testing_support::ScratchFolder folder;
    testing_support::ShippedMessages messages;
    const struct {
        float milk;  // of the cows in month 6 [kg/day]
        bool urine;  // the cows pass urine
    } cases[] = {{8.0f, true}, {99999.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.milk);
        SetUp();
        PrepareMonth(6);
        AllocateBeefPasture(CalvingMonth());
        AllocateBeefPasture(6);
        Stock(Feed::Pasture) = 50e3f;
        Beef(BeefTable::MilkYield, 6, BeefGroup::Cows) = c.milk;
        Tables t;
        FeedGroup(BeefGroup::Cows, 6, t);
        if (c.urine) {
            EXPECT_GT(Herd.MonthlyUrine(6), 0.0f);
        } else {
            EXPECT_EQ(Herd.MonthlyUrine(6), 0.0f);
        }
        FeedGroup(BeefGroup::Calves, 6, t);
        EXPECT_GT(Herd.MonthlyUrine(6), 0.0f);  // the calves'
        EXPECT_GE(FDCOW.GroupNutrientTotals(NutrientRow::FecalNitrogen, BeefGroup::Calves), 0.0f);
    }
}

TEST_F(BeefFeedingTest, CalvesLivingOnMilkDrinkWaterForTheirNeedAlone) {
    PrepareMonth(4);
    AllocateBeefPasture(CalvingMonth());
    AllocateBeefPasture(4);
    // A light calf on plenty of milk needs no feed.
    Beef(BeefTable::BodyWeight, 4, BeefGroup::Calves) = 70.0f;
    Beef(BeefTable::FatFreeWeight, 4, BeefGroup::Calves) = 0.891f * 70.0f * (1.0f - 0.0377f * 5.0f);
    Beef(BeefTable::AgeDays, 4, BeefGroup::Calves) = 60.0f;
    Beef(BeefTable::MilkYield, 4, BeefGroup::Cows) = 12.0f;
    Tables t;
    FeedGroup(BeefGroup::Calves, 4, t);
    ASSERT_EQ(t.row, 1);
    EXPECT_FLOAT_EQ(t.diet(16, 1), 1e-5f);
    EXPECT_EQ(t.diet(19, 1), 0.0f);
    const float n = Beef(BeefTable::Animals, 4, BeefGroup::Calves);
    const float temperature = Herd.MonthlyMeanTemperature(4);
    const float need = 0.9f + 0.067f * 70.0f + 0.0034f * temperature + 0.017f * temperature * temperature;
    EXPECT_NEAR(GENERAL.WaterBlock(WaterRow::Drinking, 1), 1.05f * need * n * 30.4166f / 1000.0f, 1e-4f);
    EXPECT_TRUE(std::isfinite(Herd.MonthlyUrine(4)));
    EXPECT_TRUE(std::isfinite(Herd.GroupMonthTables(MonthTable::EnergyIntake, BeefGroup::Calves, 4)));
    EXPECT_EQ(Herd.GroupMonthTables(MonthTable::CarbohydrateRatio, BeefGroup::Calves, 4),
              3.03f);  // nothing of the second fraction eaten
}

TEST_F(BeefFeedingTest, HousedLiveWeightCountsGroupsKeptInHousing) {
    struct Case {
        std::string name;
        AnimalGroup group;
        int month;
        int cowHousing, heiferHousing;
        int collection;  // of both manure systems
        bool housed;
    };
    const Case cases[] = {
        {"cows in winter", BeefGroup::Cows, 12, 1, 0, 2, true},
        {"cows without housing", BeefGroup::Cows, 12, 0, 1, 2, false},
        {"cows on pasture in summer", BeefGroup::Cows, 6, 1, 1, 2, false},
        {"finishing cattle, not grazed, in summer", BeefGroup::Finishing, 6, 0, 1, 2, true},
        {"stockers are never counted", BeefGroup::Stockers, 12, 1, 1, 2, false},
        {"no manure hauled", BeefGroup::Cows, 12, 1, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetCowCalfFarm();
        GENERAL.CowHousing = c.cowHousing;
        GENERAL.HeiferHousing = c.heiferHousing;
        MANURE.ManureSystemCodes.CollectionMethod(ManureSystem::First) = c.collection;
        MANURE.ManureSystemCodes.CollectionMethod(ManureSystem::Second) = c.collection;
        PrepareMonth(c.month);
        AllocateBeefPasture(CalvingMonth());
        AllocateBeefPasture(c.month);
        Beef(BeefTable::Animals, c.month, c.group) = 10.0f;
        Beef(BeefTable::AnimalsToFeed, c.month, c.group) = 10.0f;
        FDCOW.HousedLiveWeight = 0.0f;
        Herd.LiveWeightFed = 0.0f;
        Herd.HousedLiveWeightFed = 0.0f;
        Tables t;
        FeedGroup(c.group, c.month, t);
        EXPECT_FLOAT_EQ(Herd.LiveWeightFed, 10.0f * Beef(BeefTable::BodyWeight, c.month, c.group));
        EXPECT_EQ(FDCOW.HousedLiveWeight, c.housed ? 1.0f : 0.0f);
    }
}

// The housed share is of the live weight of every portion as it was fed,
// not of the group tables at the year's end, whose first months the last
// month's growth overwrites with next year's weights: 10 cows of 600 kg
// housed in winter and 10 of 500 kg grazing in summer are housed at 6/11,
// whatever the tables hold afterwards.
TEST_F(BeefFeedingTest, HousedShareIsOfTheLiveWeightAsItWasFed) {
    SetCowCalfFarm();
    GENERAL.CowHousing = 1;
    for (const auto& [month, weight] : {std::pair{12, 600.0f}, std::pair{6, 500.0f}}) {
        PrepareMonth(month);
        AllocateBeefPasture(CalvingMonth());
        AllocateBeefPasture(month);
        Beef(BeefTable::Animals, month, BeefGroup::Cows) = 10.0f;
        Beef(BeefTable::AnimalsToFeed, month, BeefGroup::Cows) = 10.0f;
        Beef(BeefTable::BodyWeight, month, BeefGroup::Cows) = weight;
        Tables t;
        FeedGroup(BeefGroup::Cows, month, t);
    }
    Beef(BeefTable::BodyWeight, 12, BeefGroup::Cows) = 450.0f;
    EXPECT_FLOAT_EQ(FDCOW.HousedLiveWeight, 6.0f / 11.0f);
}

// Requirements that ask the ration for nothing: the model's own, with no
// energy, protein or feed asked of the ration and no maintenance stated.
void NoNeeds(const AnimalGroup& group, const int& month, const int& mode, const float& pastureShare,
             const float& energyDensity, float& milk, float& requirementOutput, const float& intake) {
    BeefRequirements(group, month, mode, pastureShare, energyDensity, milk, requirementOutput, intake);
    Herd.MaintenanceEnergy = 0.0f;
    Beef(BeefTable::EnergyNeed, month, group) = 0.0f;
    Beef(BeefTable::DegradableProteinNeed, month, group) = 0.0f;
    Beef(BeefTable::UndegradableProteinNeed, month, group) = 1e-8f;
    Beef(BeefTable::PredictedIntake, month, group) = 0.0f;
}

// Yearlings fed nothing, or fed feeds too poor to keep energy in tissue
// (every feed's net energy counted at a quarter, none above 0.5 Mcal a
// kilogram), gain nothing: their month's mean gain ratio is 0, the diet
// rows hold no gain, and what they excrete is what they ate. The ration of
// feeds too poor to grow on was one of nothing: the requirements'
// quotient of the retained energy by the diet's net energy for gain, below
// 0, took the predicted intake and the microbial protein below none. They
// gained 0.25 to 0.9 kg a day all the same, laying down nitrogen they never
// ate, and their fecal nitrogen, of the microbial protein below none, fell
// below none too. The microbial protein is now of an intake of none or
// more, and the feces hold no more than the cattle excrete.
TEST_F(BeefFeedingTest, YearlingsFedNothingOrFeedsTooPoorToGrowOnGainNothing) {
    struct Case {
        const char* name;
        float feedEfficiency;
        BeefRequirementRoutine requirements;  // null: the model's own
        bool fed;                             // the ration holds feed
    };
    const Case cases[] = {
        {"fed nothing", 1.0f, NoNeeds, false},
        {"fed feeds too poor to grow on", 0.25f, nullptr, true},
    };
    testing_support::ScratchFolder folder;
    testing_support::ShippedMessages messages;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        PrepareMonth(6);
        AllocateBeefPasture(CalvingMonth());
        AllocateBeefPasture(6);
        Stock(Feed::Pasture) = 0.0f;
        FDCOW.FeedEfficiencyAdjustment = c.feedEfficiency;
        const RequirementRoutines previous = SetRequirementRoutines({nullptr, c.requirements});
        Tables t;
        FeedGroup(BeefGroup::Yearlings, 6, t);
        SetRequirementRoutines(previous);
        ASSERT_GE(t.row, 1);
        ASSERT_GT(Beef(BeefTable::TargetGain, 6, BeefGroup::Yearlings), 0.0f);
        float intake = 0.0f;
        for (int r = 1; r <= t.row; ++r) {
            intake += t.diet(DietColumn::Intake, r);
            EXPECT_EQ(t.diet(DietColumn::Gain, r), 0.0f) << "row " << r;
        }
        EXPECT_EQ(intake > 1e-3f, c.fed);
        EXPECT_EQ(Beef(BeefTable::MeanGainRatio, 6, BeefGroup::Yearlings), 0.0f);
        EXPECT_GE(Herd.MicrobialProtein, 0.0f);
        const float eatenPerDay =
            FDCOW.GroupNutrientTotals(NutrientRow::Nitrogen, BeefGroup::Yearlings) * 1000.0f / 30.4166f;
        const float total = Herd.MonthlyExcretedN(6, ExcretedNitrogen::Total);
        const float fecal = Herd.MonthlyExcretedN(6, ExcretedNitrogen::Fecal);
        EXPECT_NEAR(total, eatenPerDay, 1e-4f * eatenPerDay + 1e-6f);
        EXPECT_GE(fecal, 0.0f);
        EXPECT_LE(fecal, total);
        EXPECT_GE(FDCOW.GroupNutrientTotals(NutrientRow::FecalNitrogen, BeefGroup::Yearlings), 0.0f);
    }
}

// Calves too young to eat grow on their dams' milk, and lay down no more
// nitrogen than it brings them: on the milk of their month they take the
// nitrogen of their target gain from the cows' excreta; with their dams
// giving no milk they grew all the same, taking nitrogen from excreta that
// never held it, and now gain nothing.
TEST_F(BeefFeedingTest, SucklingCalvesGrowNoMoreThanTheirDamsMilkFeeds) {
    const struct {
        float milk;  // of the cows [kg/day]
        bool grow;
    } cases[] = {{8.0f, true}, {0.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.milk);
        SetUp();
        PrepareMonth(4);
        Beef(BeefTable::MilkYield, 4, BeefGroup::Cows) = c.milk;
        const float calves = Beef(BeefTable::Animals, 4, BeefGroup::Calves);
        const float target = Beef(BeefTable::TargetGain, 4, BeefGroup::Calves);
        ASSERT_GT(calves * target, 0.0f);
        Herd.MonthlyExcretedN(4, ExcretedNitrogen::Total) = 100.0f;
        SuckleBeefCalves(4);
        EXPECT_FLOAT_EQ(Herd.MonthlyExcretedN(4, ExcretedNitrogen::Total),
                        c.grow ? 100.0f - calves * 0.0275f * target : 100.0f);
        EXPECT_EQ(Beef(BeefTable::MeanGainRatio, 4, BeefGroup::Calves), c.grow ? 1.0f : 0.0f);
    }
}

TEST_F(BeefFeedingTest, MeanGainRatioWeighsThePortionsByTheirAnimals) {
    PrepareMonth(12);
    AllocateBeefPasture(CalvingMonth());
    AllocateBeefPasture(12);
    Stock(Feed::LqSilage) = 2000.0f;
    Stock(Feed::HqSilage) = 0.0f;
    Tables t;
    FeedGroup(BeefGroup::Yearlings, 12, t);
    ASSERT_GE(t.row, 2);
    // Every portion ran at the gain ratio the group had when it was fed; the
    // last portion's ratio stays in the table.
    const float mean = Beef(BeefTable::MeanGainRatio, 12, BeefGroup::Yearlings);
    EXPECT_GT(mean, 0.0f);
    EXPECT_LE(mean, 1.0f);
    EXPECT_GE(mean, Beef(BeefTable::GainRatio, 12, BeefGroup::Yearlings) - 1e-6f);
}

}  // namespace
