// Feeding of one dairy group: one portion when the stocks suffice, with the
// draw on the stocks and the intake and excretion bookkeeping balanced;
// several portions when home feeds run out, always ending with no stock
// below zero; the feed shares and feed choices; days pregnant; the housed
// share of the herd; the guards on the carbohydrate ratio and the urine.
#include "model/herd/dairy_feeding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "dairy_test_farm.h"
#include "model/herd/dairy_herd.h"
#include "model/herd_state.h"
#include "records/records.h"
#include "test_support.h"

namespace {

using dairy_test::kPeriodDays;
using testing_support::LoggedMessage;
using testing_support::ModelMessageLog;

constexpr int kPeriod = 3;

float& Stock(Feed feed) {
    return FDCOW.FeedPropertyTable(FeedProperty::Stock, feed);
}
float Property(FeedProperty property, Feed feed) {
    return FDCOW.FeedPropertyTable(property, feed);
}

// Relative closeness of single-precision sums.
void ExpectClose(double expected, double actual, const char* what, double share = 1e-5) {
    EXPECT_NEAR(expected, actual, share * std::fabs(expected) + 1e-9) << what;
}

class DairyFeedingTest : public testing::Test {
protected:
    void SetUp() override {
        dairy_test::SetUpFarm();
        SetUpDairyHerd();
        dairy_test::CopyGroupsForTheYear();
        ResetDairyFeedingState();
    }

    // Feeds group g in period p as the herd routine would: its animals and
    // planned milk from the period's values.
    void FeedGroup(AnimalGroup g, int p = kPeriod, float days = kPeriodDays) {
        FDCOW.GroupTraits(Trait::Animals, g, TraitSlot::Group) = FDCOW.GroupAnimals(g);
        FDCOW.GroupTraits(Trait::Milk, g, TraitSlot::Group) = FDCOW.GroupPlannedMilk(g);
        FeedDairyGroup(g, p, days, Herd.StartStock, Herd.TableRow, Herd.RationTable, Herd.DietTable);
    }

    void SetAnimals(AnimalGroup g, float animals) { FDCOW.GroupAnimals(g) = animals; }

    float Amount(Feed feed, int row) const { return Herd.RationTable(feed, row); }
    float Diet(int column, int row) const { return Herd.DietTable(column, row); }

    ModelMessageLog log_;
};

// ---------------------------------------------------------------------------
// FeedDairyGroup
// ---------------------------------------------------------------------------

// Early lactation with fat allowed, every feed ample: one portion; what
// leaves the stocks is what the group ate, feed by feed; excreted nitrogen
// is nitrogen eaten less milk and gain.
TEST_F(DairyFeedingTest, AmpleStocksFeedTheGroupInOnePortionAndBalance) {
    FDCOW.OtherSupplementCode = 2;
    FeedTable<float> before{};
    for (const Feed k : Each<Feed>()) before(k) = Stock(k);
    FeedGroup(DairyGroup::EarlyLactation);

    const float n = FDCOW.GroupAnimals(DairyGroup::EarlyLactation);
    ASSERT_EQ(1, Herd.TableRow);
    EXPECT_EQ(1.0f, Diet(1, 1));
    EXPECT_FLOAT_EQ(100.0f, Diet(2, 1));
    EXPECT_EQ(0.0f, FDCOW.GroupTraits(Trait::Animals, DairyGroup::EarlyLactation, TraitSlot::Group));
    EXPECT_FLOAT_EQ(FDCOW.GroupPlannedMilk(DairyGroup::EarlyLactation),
                    FDCOW.GroupTraits(Trait::MilkFed, DairyGroup::EarlyLactation, TraitSlot::Group));

    double drawn = 0.0;
    double energy = 0.0;  // net energy of feeds 1-12 [Mcal/day]
    for (const Feed k : Each<Feed>()) {
        SCOPED_TRACE(Position(k));
        const double fall = before(k) - Stock(k);
        ExpectClose(Amount(k, 1) * kPeriodDays * n, fall, "stock fall", 1e-4);
        drawn += fall;
        if (k <= Feed::UdpSupplement) energy += Property(FeedProperty::NetEnergy, k) * Amount(k, 1);
    }
    const auto& totals = FDCOW.GroupNutrientTotals;
    ExpectClose(drawn / 1000.0, totals(NutrientRow::DryMatter, DairyGroup::EarlyLactation), "dry matter eaten [t]", 1e-4);
    const float I = Diet(16, 1);
    ExpectClose(I * kPeriodDays * n / 1000.0, totals(NutrientRow::DryMatter, DairyGroup::EarlyLactation), "intake x days x animals [t]", 1e-4);

    // Fat was fed but does not count in the energy intake.
    EXPECT_GT(Amount(Feed::Fat, 1), 0.0f);
    const auto& months = Herd.GroupMonthTables;
    ExpectClose(energy * 4.187 / 0.644, months(MonthTable::EnergyIntake, DairyGroup::EarlyLactation, kPeriod),
                "energy intake [MJ ME]", 1e-4);

    const float m = FDCOW.GroupTraits(Trait::MilkFed, DairyGroup::EarlyLactation, TraitSlot::Group);
    const float G = FDCOW.GroupTraits(Trait::WeightChange, DairyGroup::EarlyLactation, TraitSlot::Group);
    ExpectClose(totals(NutrientRow::Nitrogen, DairyGroup::EarlyLactation) * 1000.0 / kPeriodDays - 0.0055 * n * m - 0.0275 * n * G,
                Herd.MonthlyExcretedN(kPeriod, ExcretedNitrogen::Total), "excreted N [kg/day]", 1e-4);
    ExpectClose(totals(NutrientRow::FecalNitrogen, DairyGroup::EarlyLactation) * 1000.0 / kPeriodDays, Herd.MonthlyExcretedN(kPeriod, ExcretedNitrogen::Fecal), "fecal N [kg/day]");
    EXPECT_GT(Herd.MonthlyExcretedN(kPeriod, ExcretedNitrogen::Total), Herd.MonthlyExcretedN(kPeriod, ExcretedNitrogen::Fecal));

    EXPECT_EQ(n, months(MonthTable::Animals, DairyGroup::EarlyLactation, kPeriod));
    ExpectClose(I, months(MonthTable::Intake, DairyGroup::EarlyLactation, kPeriod), "intake table");
    EXPECT_EQ(FDCOW.GroupTraits(Trait::BodyWeight, DairyGroup::EarlyLactation, TraitSlot::Group),
              months(MonthTable::BodyWeight, DairyGroup::EarlyLactation, kPeriod));
    ExpectClose(
        std::min(3.03,
                 months(MonthTable::Carbohydrate2Intake, DairyGroup::EarlyLactation, kPeriod) /
                     double(months(MonthTable::Carbohydrate1Intake, DairyGroup::EarlyLactation, kPeriod))),
        months(MonthTable::CarbohydrateRatio, DairyGroup::EarlyLactation, kPeriod), "carbohydrate ratio");
    EXPECT_EQ(1.0f, months(MonthTable::FedAfterFirstMonth, DairyGroup::EarlyLactation, 1));
    EXPECT_GT(Herd.MonthlyUrine(kPeriod), 0.0f);
    EXPECT_GT(GENERAL.WaterBlock(WaterRow::Drinking, 1), 0.0f);
    EXPECT_TRUE(log_.Take().empty());
}

// High-moisture grain for 40 of 100 cows: the first portion feeds 40 cows
// with it and empties it, the second feeds the other 60 on dry grain; the
// group's milk fed is the animal-weighted mean of the portions.
TEST_F(DairyFeedingTest, GrainRunningOutSplitsTheGroupIntoPortions) {
    SetAnimals(DairyGroup::LateLactation, 100.0f);
    const FdcowRecord fdcow = FDCOW;
    const HerdState herd = Herd;
    FeedGroup(DairyGroup::LateLactation);
    const float grain = Amount(Feed::HmGrain, 1);
    ASSERT_GT(grain, 0.0f);
    FDCOW = fdcow;
    Herd = herd;
    ResetDairyFeedingState();
    Stock(Feed::HmGrain) = 40.0f * kPeriodDays * grain;

    FeedGroup(DairyGroup::LateLactation);
    ASSERT_EQ(2, Herd.TableRow);
    EXPECT_NEAR(40.0f, Diet(2, 1), 1e-3);
    EXPECT_NEAR(60.0f, Diet(2, 2), 1e-3);
    EXPECT_EQ(0.0f, Stock(Feed::HmGrain));
    EXPECT_EQ(0.0f, Amount(Feed::HmGrain, 2));
    EXPECT_GT(Amount(Feed::DryGrain, 2), 0.0f);
    const float mean = (Diet(2, 1) * Diet(17, 1) + Diet(2, 2) * Diet(17, 2)) / 100.0f;
    EXPECT_NEAR(mean, FDCOW.GroupTraits(Trait::MilkFed, DairyGroup::LateLactation, TraitSlot::Group), 1e-4);
    ExpectClose(FDCOW.GroupTraits(Trait::BodyWeight, DairyGroup::LateLactation, TraitSlot::Group),
                Herd.GroupMonthTables(MonthTable::BodyWeight, DairyGroup::LateLactation, kPeriod), "weight");
}

// Every home forage and grain short: the group is fed in portions, one for
// each feed that runs out, the last on bought hay and grain. No stock of
// feeds 1-8 ends below zero and the portions add up to the whole group.
TEST_F(DairyFeedingTest, ShortStocksFeedTheGroupInPortionsUntilAllAreFed) {
    for (const Feed k : Each(Feed::HqSilage, Feed::DryGrain)) Stock(k) = 2000.0f;
    FeedGroup(DairyGroup::LateLactation);
    ASSERT_GT(Herd.TableRow, 1);
    EXPECT_LE(Herd.TableRow, kMostPortionsPerGroup);
    float portions = 0.0f;
    for (int r = 1; r <= Herd.TableRow; ++r) {
        EXPECT_EQ(3.0f, Diet(1, r));
        portions += Diet(2, r);
    }
    EXPECT_NEAR(100.0f, portions, 1e-3);
    for (const Feed k : HomeGrownFeeds()) EXPECT_GE(Stock(k), 0.0f) << "feed " << Position(k);
    const int last = Herd.TableRow;
    EXPECT_GT(Amount(Feed::PurchasedForage, last), 0.0f);
    EXPECT_GT(Amount(Feed::PurchasedGrain, last), 0.0f);
    EXPECT_EQ(0.0f, FDCOW.GroupTraits(Trait::Animals, DairyGroup::LateLactation, TraitSlot::Group));
    EXPECT_TRUE(log_.Take().empty());
}

// With no row left in the tables the group is not fed further: a warning,
// never a write past the tables.
TEST_F(DairyFeedingTest, FullTablesEndTheGroupWithAWarning) {
    Herd.TableRow = kRationRows;
    FeedGroup(DairyGroup::MidLactation);
    EXPECT_EQ(kRationRows, Herd.TableRow);
    EXPECT_EQ(0.0f, FDCOW.GroupTraits(Trait::Animals, DairyGroup::MidLactation, TraitSlot::Group));
    EXPECT_EQ(0.0f, FDCOW.GroupTraits(Trait::MilkFed, DairyGroup::MidLactation, TraitSlot::Group));
    EXPECT_EQ(log_.Take(), (std::vector<LoggedMessage>{{47, 2, 1}}));
}

TEST_F(DairyFeedingTest, DaysPregnantFollowTheCalvingStrategy) {
    Herd.DaysPregnant = 123.0f;
    struct Case {
        int strategy;
        float days[6];
    };
    const Case cases[] = {
        {0, {0, 0, 60, 250, 0, 91}},
        {3, {0, 0, 0, 250, 0, 91}},
        {1, {123, 123, 123, 123, 0, 123}},
        {2, {123, 123, 123, 123, 0, 123}},
    };
    for (const Case& c : cases) {
        FDCOW.CalvingStrategy = c.strategy;
        for (AnimalGroup g : Each<AnimalGroup>()) {
            SCOPED_TRACE(testing::Message() << "strategy " << c.strategy << " group " << Position(g));
            if (FDCOW.GroupAnimals(g) == 0.0f) SetAnimals(g, 10.0f);
            Herd.TableRow = 0;
            FeedGroup(g);
            EXPECT_EQ(c.days[Position(g) - 1], Herd.GroupDaysPregnant);
        }
    }
}

// The housed share of the herd's live weight over the year so far: the
// portions' live weight, each weighted by its share of the period in
// housing, over the live weight of all the portions fed.
TEST_F(DairyFeedingTest, HousedShareOfTheHerdFollowsGrazingAndHousing) {
    struct Case {
        const char* name;
        std::function<void()> farm;
        float days;
        double housed;  // after group 4 is fed once
    };
    const Case cases[] = {
        {"housed", [] {}, kPeriodDays, 1.0},
        {"grazing half the day in a growth month",
         [] {
             GENERAL.GrazingGroupsCode = 1;
             GENERAL.GrazingTimeCode = 2;
             GENERAL.MonthlyPasture(PastureProperty::Growth, kPeriod) = 5000.0f;
             Stock(Feed::Pasture) = 5000.0f;
         },
         kPeriodDays, 0.6},
        {"no housing, grazing all day",
         [] {
             GENERAL.CowHousing = 0;
             GENERAL.HeiferHousing = 0;
             GENERAL.GrazingTimeCode = 4;
         },
         kPeriodDays, 0.15},
        {"the year as one period", [] {}, 365.0f, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.farm();
        FeedGroup(DairyGroup::DryCows, kPeriod, c.days);
        ExpectClose(c.housed, FDCOW.HousedLiveWeight, "housed share");
    }
}

// A herd whose live weight changes from period to period, as a seasonally
// calving herd's does, is housed by the share of the year's live weight fed,
// not of the first period's herd: a herd that never grazes is housed at
// exactly 1 however its weight changes, and one that grazes half the day in
// one period at the share of the live weight fed in that period.
TEST_F(DairyFeedingTest, HousedShareIsOfTheYearsLiveWeightFedWhateverThePeriodsHerd) {
    const double dryCows = FDCOW.GroupAnimals(DairyGroup::DryCows);
    const double weight = FDCOW.GroupTraits(Trait::BodyWeight, DairyGroup::DryCows, TraitSlot::Group);
    // Period 1 feeds the dry cows, period 2 three times as many.
    auto feedTwoPeriods = [&] {
        FeedGroup(DairyGroup::DryCows, 1);
        SetAnimals(DairyGroup::DryCows, 3.0f * static_cast<float>(dryCows));
        Herd.TableRow = 0;
        FeedGroup(DairyGroup::DryCows, 2);
    };
    feedTwoPeriods();
    EXPECT_EQ(1.0f, FDCOW.HousedLiveWeight);
    EXPECT_FLOAT_EQ(static_cast<float>(4.0 * dryCows * weight), Herd.LiveWeightFed);

    SetUp();
    GENERAL.GrazingGroupsCode = 1;
    GENERAL.GrazingTimeCode = 2;
    GENERAL.MonthlyPasture(PastureProperty::Growth, 2) = 5000.0f;
    Stock(Feed::Pasture) = 50000.0f;
    feedTwoPeriods();
    ExpectClose((1.0 + 3.0 * 0.6) / 4.0, FDCOW.HousedLiveWeight, "housed share");
}

// When no feed fed carries the fraction the carbohydrate ratio divides by,
// the ratio takes its ceiling of 3.03.
TEST_F(DairyFeedingTest, CarbohydrateRatioWithoutItsDivisorIsTheCeiling) {
    for (const Feed k : Each<Feed>()) FDCOW.FeedPropertyTable(FeedProperty::Carbohydrate1, k) = 0.0f;
    FeedGroup(DairyGroup::DryCows);
    EXPECT_EQ(0.0f, Herd.GroupMonthTables(MonthTable::Carbohydrate1Intake, DairyGroup::DryCows, kPeriod));
    EXPECT_FLOAT_EQ(3.03f,
                    Herd.GroupMonthTables(MonthTable::CarbohydrateRatio, DairyGroup::DryCows, kPeriod));
}

// Heifers without a body weight (a farm file without heifer traits) have no
// urine; nothing they book is undefined.
TEST_F(DairyFeedingTest, HeifersWithoutBodyWeightBookNoUrineAndNoUndefinedValue) {
    FDCOW.GroupTraits(Trait::BodyWeight, DairyGroup::YoungHeifers, TraitSlot::Group) = 0.0f;
    FeedGroup(DairyGroup::YoungHeifers);
    EXPECT_EQ(0.0f, Herd.MonthlyUrine(kPeriod));
    for (MonthTable t : Each(MonthTable::Animals, MonthTable::FedAfterFirstMonth))
        EXPECT_TRUE(std::isfinite(Herd.GroupMonthTables(t, DairyGroup::YoungHeifers, kPeriod)))
            << Position(t);
    for (NutrientRow row : Each<NutrientRow>())
        EXPECT_TRUE(std::isfinite(FDCOW.GroupNutrientTotals(row, DairyGroup::YoungHeifers))) << Position(row);
    EXPECT_TRUE(std::isfinite(Herd.MonthlyExcretedN(kPeriod, ExcretedNitrogen::Total)));
    EXPECT_TRUE(std::isfinite(GENERAL.WaterBlock(WaterRow::Drinking, 1)));
    EXPECT_TRUE(std::isfinite(FDCOW.HousedLiveWeight));
    EXPECT_TRUE(std::isfinite(Herd.PhosphorusSupplement));
}

// What a group excretes is what it ate less what its milk and growth took,
// never less than none, and at most all of it leaves in the feces (the
// requirements estimate the fecal N from the group's needs and the diet's
// indigestible dry matter, not from the N eaten), so that a month's excreted
// N holds its fecal N without a floor that adds nitrogen:
//   - a diet of half the usual protein fed at 30 % of the recommended
//     protein gives the planned milk, and the feces hold all that is left;
//   - a diet without protein makes no milk and no growth;
//   - a heifer gain no ration can feed takes no more N than was eaten.
TEST_F(DairyFeedingTest, ExcretaKeepTheNitrogenEaten) {
    struct Case {
        const char* name;
        AnimalGroup group;
        std::function<void()> farm;
        bool plannedMilk;  // the milk fed is the plan, the excreta what it leaves
    };
    auto scaleProtein = [](float factor) {
        for (const Feed k : Each<Feed>()) FDCOW.FeedPropertyTable(FeedProperty::CrudeProtein, k) *= factor;
    };
    const Case cases[] = {
        {"protein-poor diet at a low protein feeding level", DairyGroup::LateLactation,
         [=] {
             scaleProtein(0.45f);
             FDCOW.ProteinFeedingLevel = 0.3f;
         },
         true},
        {"diet without protein", DairyGroup::LateLactation, [=] { scaleProtein(0.0f); }, false},
        {"heifer gain beyond any ration", DairyGroup::OlderHeifers,
         [] {
             FDCOW.GroupTraits(Trait::WeightChange, DairyGroup::OlderHeifers, TraitSlot::Group) = 99999.0f;
         },
         false},
    };
    const FdcowRecord fdcow = FDCOW;
    const HerdState herd = Herd;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FDCOW = fdcow;
        Herd = herd;
        ResetDairyFeedingState();
        c.farm();
        FeedGroup(c.group);
        ASSERT_EQ(1, Herd.TableRow);

        // [kg N/day]
        const float n = FDCOW.GroupAnimals(c.group);
        const auto& totals = FDCOW.GroupNutrientTotals;
        const double eaten = totals(NutrientRow::Nitrogen, c.group) * 1000.0 / kPeriodDays;
        const float m = FDCOW.GroupTraits(Trait::MilkFed, c.group, TraitSlot::Group);
        const double milkN = 0.0055 * n * m;
        const double gainN = 0.0275 * n * FDCOW.GroupTraits(Trait::WeightChange, c.group, TraitSlot::Group);
        const float total = Herd.MonthlyExcretedN(kPeriod, ExcretedNitrogen::Total);
        const float fecal = Herd.MonthlyExcretedN(kPeriod, ExcretedNitrogen::Fecal);
        EXPECT_GE(fecal, 0.0f);
        EXPECT_LE(fecal, total);
        ExpectClose(totals(NutrientRow::FecalNitrogen, c.group) * 1000.0 / kPeriodDays, fecal,
                    "fecal N of the year");
        EXPECT_EQ(m, Diet(17, 1));
        if (c.plannedMilk) {
            EXPECT_EQ(FDCOW.GroupPlannedMilk(c.group), m);
            ExpectClose(eaten - milkN - gainN, total, "excreted N", 1e-4);
            EXPECT_GT(total, 0.0f);
            EXPECT_EQ(fecal, total);
        } else {
            // All the N eaten went into the growth it could feed; none was
            // left for milk.
            EXPECT_EQ(0.0f, m);
            EXPECT_EQ(0.0f, total);
            EXPECT_EQ(0.0f, fecal);
        }
        log_.Take();
    }
}

// ---------------------------------------------------------------------------
// SelectFeeds
// ---------------------------------------------------------------------------

// Start stocks: silage 550 t, grain-crop silage 500 t, hay 120 t, 1170 t in
// all; with pasture on the farm the coverage is 1.1, so the silage share is
// 1.1 (1 - gz) 550 / 1170 and the grain-crop silage share 1.1 (1 - gz) 500 /
// 1170 unless a stock is used up.
TEST_F(DairyFeedingTest, FeedSharesFollowTheStocksGrazingAndLeastHay) {
    struct Case {
        const char* name;
        int group;
        std::function<void()> farm;
        double silage, grainCropSilage, grazing, hay;
    };
    const auto grazing = [](int groupsCode, int timeCode) {
        return [=] {
            GENERAL.GrazingGroupsCode = groupsCode;
            GENERAL.GrazingTimeCode = timeCode;
            Stock(Feed::Pasture) = 1.0e6f;
        };
    };
    const Case cases[] = {
        {"stored forages", 1, [] {}, 0.517094, 0.470085, 0, 0.012821},
        {"silage used up", 1, [] { Stock(Feed::HqSilage) = Stock(Feed::LqSilage) = 0; }, 0, 0.523810, 0,
         0.476190},
        {"grain-crop silage used up", 1, [] { Stock(Feed::GrainCropSilage) = 0; }, 0.902985, 0, 0, 0.097015},
        {"least hay 0.2, lactating", 1, [] { FDCOW.MinimumHayShare = 0.2f; }, 0.329915, 0.470085, 0, 0.2},
        {"least hay 0.2, older heifers", 6, [] { FDCOW.MinimumHayShare = 0.2f; }, 0.517094, 0.470085, 0,
         0.012821},
        {"lactating, all-day grazing on ample pasture", 1, grazing(8, 4), 0, 0, 1, 0},
        {"lactating, quarter-day grazing", 1, grazing(8, 1), 0.387821, 0.352564, 0.25, 0.009615},
        {"dry cows, half-day grazing", 4, grazing(1, 2), 0.258547, 0.235043, 0.5, 0.006410},
        {"dry cows graze fully on any pasture", 4,
         [] {
             GENERAL.GrazingGroupsCode = 4;
             GENERAL.GrazingTimeCode = 4;
             Stock(Feed::Pasture) = 1.0f;
         },
         0, 0, 1, 0},
        {"dry cows where only lactating cows graze", 4, grazing(5, 4), 0.517094, 0.470085, 0, 0.012821},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        GENERAL.PastureAvailable = 1.0f;
        c.farm();
        float s = -1, q = -1, gz = -1, y = -1;
        Feed silageFeed{}, hayFeed{}, grainFeed{};
        SelectFeeds(AxisAt<AnimalGroup>(c.group), Herd.StartStock, s, q, gz, y, silageFeed, hayFeed, grainFeed);
        EXPECT_NEAR(c.silage, s, 2e-6);
        EXPECT_NEAR(c.grainCropSilage, q, 2e-6);
        EXPECT_NEAR(c.grazing, gz, 2e-6);
        EXPECT_NEAR(c.hay, y, 2e-6);
    }
}

TEST_F(DairyFeedingTest, FeedChoiceSwitchesAroundEmptyStocks) {
    struct Case {
        const char* name;
        int group;
        std::function<void()> farm;
        Feed silage, hay, grain;
    };
    const Case cases[] = {
        {"lactating cows", 1, [] {}, Feed::HqSilage, Feed::HqHay, Feed::HmGrain},
        {"dry cows", 4, [] {}, Feed::LqSilage, Feed::LqHay, Feed::HmGrain},
        {"high-quality silage used up", 2, [] { Stock(Feed::HqSilage) = 0; }, Feed::LqSilage, Feed::HqHay,
         Feed::HmGrain},
        {"low-quality silage used up", 5, [] { Stock(Feed::LqSilage) = 0; }, Feed::HqSilage, Feed::LqHay,
         Feed::HmGrain},
        {"both silages used up", 5, [] { Stock(Feed::HqSilage) = Stock(Feed::LqSilage) = 0; }, Feed::LqSilage,
         Feed::LqHay, Feed::HmGrain},
        {"high-quality hay used up", 3, [] { Stock(Feed::HqHay) = 0; }, Feed::HqSilage, Feed::LqHay,
         Feed::HmGrain},
        {"no hay", 6, [] { Stock(Feed::HqHay) = Stock(Feed::LqHay) = 0; }, Feed::LqSilage,
         Feed::PurchasedForage, Feed::HmGrain},
        {"high-moisture grain a hair below zero", 1, [] { Stock(Feed::HmGrain) = -1e-3f; }, Feed::HqSilage,
         Feed::HqHay, Feed::DryGrain},
        {"no home-grown grain", 1, [] { Stock(Feed::HmGrain) = Stock(Feed::DryGrain) = 0; }, Feed::HqSilage,
         Feed::HqHay, Feed::PurchasedGrain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.farm();
        float s, q, gz, y;
        Feed silageFeed{}, hayFeed{}, grainFeed{};
        SelectFeeds(AxisAt<AnimalGroup>(c.group), Herd.StartStock, s, q, gz, y, silageFeed, hayFeed, grainFeed);
        EXPECT_EQ(c.silage, silageFeed);
        EXPECT_EQ(c.hay, hayFeed);
        EXPECT_EQ(c.grain, grainFeed);
    }
}

}  // namespace
