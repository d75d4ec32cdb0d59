// The herd and feeding year.
#include "model/herd/herd_year.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "model/run/simulate_farm.h"
#include "model/herd_state.h"
#include "model/manure_state.h"
#include "records/records.h"

namespace {

// What the stand-in feeding routines saw.
struct Period {
    int number;         // period (dairy) or calendar month (beef)
    float offered;      // pasture offered [kg DM]
    float startStock1;  // the pasture's start stock handed on
};
std::vector<Period> fed;
std::vector<int> updated;

float& Stock(Feed feed) {
    return FDCOW.FeedPropertyTable(FeedProperty::Stock, feed);
}
float& Prop(FeedProperty property, Feed feed) {
    return FDCOW.FeedPropertyTable(property, feed);
}

// Eats half of the pasture offered.
void FeedHalfThePasture(const int& /*farmType*/, const int& /*year*/, const int& period,
                        const float& /*days*/, Table<float, kYearSlots>& /*milk*/,
                        FeedTable<float>& startStocks) {
    fed.push_back({period, Stock(Feed::Pasture), startStocks(Feed::Pasture)});
    Stock(Feed::Pasture) -= 0.5f * Stock(Feed::Pasture);
}

class HerdYearTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitModelState();
        fed.clear();
        updated.clear();
        GENERAL.RunControl.SimulationYear = 1;
        GENERAL.FarmType = FarmTypes::Dairy;
        GENERAL.HeiferHousing = 2;
        FDCOW.NumberOfCows = 100;
        Herd.TotalAnimals = 185.0f;
        HerdFeedingRoutines r{};
        r.UpdateDairyHerd = +[](const int& period) { updated.push_back(period); };
        r.FeedDairyHerd = &FeedHalfThePasture;
        r.FeedBeefHerd = +[](const int&, const int&, const int& month, const float&, float& pasture) {
            fed.push_back({month, pasture, pasture});
        };
        SetHerdFeedingRoutines(r);
    }

    void TearDown() override { SetHerdFeedingRoutines({}); }

    static void ConstantWeather(float mean, float max, float min) {
        for (int d = 1; d <= kDaysPerYear; ++d) {
            GENERAL.WeatherYear.MeanTemperature(d) = mean;
            GENERAL.WeatherYear.MaxTemperature(d) = max;
            GENERAL.WeatherYear.MinTemperature(d) = min;
        }
    }
};

// Days of each month of the weather means: day d is in month int(d / 30.42) + 1.
constexpr int kMonthDays[12] = {30, 30, 31, 30, 31, 30, 30, 31, 30, 31, 30, 31};

TEST_F(HerdYearTest, MonthlyMeansDivideEveryMonthBy30_42Days) {
    ConstantWeather(10.0f, 15.0f, 5.0f);
    SimulateHerdYear();
    for (int m = 1; m <= 12; ++m) {
        const double days = kMonthDays[m - 1];
        // Constant 10 degrees gives 9.862 in a 30-day month and 10.191 in a 31-day one.
        EXPECT_NEAR(Herd.MonthlyMeanTemperature(m), 10.0 * days / 30.42, 2e-5) << m;
        EXPECT_NEAR(Herd.MonthlyMaxTemperature(m), 15.0 * days / 30.42, 2e-5) << m;
        EXPECT_NEAR(Herd.MonthlyMinTemperature(m), 5.0 * days / 30.42, 2e-5) << m;
    }
}

TEST_F(HerdYearTest, IntakeStressIsUncappedOnlyWhenTheMonthsNightsReach20Degrees) {
    // Mean 20 and minimum 20.2 every day: a 30-day month's minimum mean is
    // 19.92 (capped at 1), a 31-day month's 20.59 (1.06 F, no cap).
    ConstantWeather(20.0f, 26.0f, 20.2f);
    struct Case {
        int cooling;
        int heiferHousing;
        double january;  // 30 days
        double march;    // 31 days
    };
    const Case cases[] = {
        {0, 0, 0.9838370686, 0.9863966629},
        {3, 1, 0.9929390467, 1.0249890500},  // a low stress index: above 1
        {3, 2, 1.0, 1.0},                    // housed: no stress
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("cooling " + std::to_string(c.cooling) + ", housing " + std::to_string(c.heiferHousing));
        FDCOW.CoolingLevel = c.cooling;
        GENERAL.HeiferHousing = c.heiferHousing;
        SimulateHerdYear();
        EXPECT_NEAR(Herd.IntakeStressFactor(1), c.january, 1e-5);
        EXPECT_NEAR(Herd.IntakeStressFactor(3), c.march, 1e-5);
        EXPECT_EQ(Herd.IntakeStressFactor(13), 1.0f);
    }
}

TEST_F(HerdYearTest, DerivesFibreInYearOneAndMergesLowRoughageQualities) {
    using enum FeedProperty;
    auto feed = [](Feed f, float stock, float ndf, float protein) {
        Prop(Stock, f) = stock;
        Prop(Ndf, f) = ndf;
        Prop(CrudeProtein, f) = protein;
        Prop(Degradability, f) = 0.6f;
    };
    feed(Feed::HqSilage, 100, 0.40f, 0.18f);  // fine: p10 0.54, p11 0.55, roughage 0.297
    feed(Feed::LqSilage, 50, 0.55f, 0.12f);   // coarse: p10 0.55, p11 0.7
    feed(Feed::HqHay, 20, 0.50f, 0.17f);      // roughage 0.35 and 0.42: fed apart
    feed(Feed::LqHay, 10, 0.60f, 0.10f);
    feed(Feed::GrainCropSilage, 30, 0.45f, 0.08f);
    feed(Feed::DryGrain, 8, 0.10f, 0.09f);
    feed(Feed::PurchasedForage, 0, 0.40f, 0.15f);
    SimulateHerdYear();

    struct Expected {
        Feed feed;
        float p10, p11, p12, p13;
    };
    const Expected expected[] = {
        {Feed::HqHay, 0.5f, 0.7f, 0.5325f, 0.44f},
        {Feed::LqHay, 0.6f, 0.7f, 0.774f, 0.564f},
        {Feed::GrainCropSilage, 0.74f, 0.5f, 0.5685f, 0.426f},
        {Feed::DryGrain, 0, 0, 0.04f, 0.04f},
        {Feed::PurchasedForage, 0.588f, 0.5f, 0.4393f, 0.3576f},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE("feed " + std::to_string(Position(e.feed)));
        EXPECT_NEAR(Prop(EffectiveNdf, e.feed), e.p10, 1e-6);
        EXPECT_NEAR(Prop(EffectiveParticles, e.feed), e.p11, 1e-6);
        EXPECT_NEAR(Prop(Fill, e.feed), e.p12, 1e-6);
        EXPECT_NEAR(Prop(EffectiveFibre, e.feed), e.p13, 1e-6);
    }

    // The silages are one feed now: p10 weighted by stock and particles,
    // everything else by stock.
    for (FeedProperty p : Each(CrudeProtein, Moisture)) {
        EXPECT_EQ(Prop(p, Feed::HqSilage), Prop(p, Feed::LqSilage)) << Position(p);
    }
    EXPECT_NEAR(Prop(EffectiveNdf, Feed::HqSilage), (100 * 0.55 * 0.54 + 50 * 0.7 * 0.55) / (55.0 + 35.0),
                1e-6);
    EXPECT_NEAR(Prop(EffectiveParticles, Feed::HqSilage), 0.6, 1e-6);
    EXPECT_NEAR(Prop(CrudeProtein, Feed::HqSilage), (100 * 0.18 + 50 * 0.12) / 150.0, 1e-6);

    // Year 2 keeps the fibre of year 1.
    Prop(Stock, Feed::DryGrain) = 8;
    Prop(Ndf, Feed::DryGrain) = 0.2f;
    GENERAL.RunControl.SimulationYear = 2;
    SimulateHerdYear();
    EXPECT_NEAR(Prop(Fill, Feed::DryGrain), 0.04f, 1e-6);
}

TEST_F(HerdYearTest, AnEmptyForageLosesItsQualityAndNeverMerges) {
    using enum FeedProperty;
    Prop(Stock, Feed::HqSilage) = 100;
    Prop(Ndf, Feed::HqSilage) = 0.40f;
    Prop(CrudeProtein, Feed::HqSilage) = 0.18f;
    Prop(Stock, Feed::LqSilage) = 0;
    for (FeedProperty p : Each(CrudeProtein, EffectiveParticles)) Prop(p, Feed::LqSilage) = 0.5f;
    SimulateHerdYear();
    for (FeedProperty p : Each(CrudeProtein, EffectiveParticles)) {
        EXPECT_EQ(Prop(p, Feed::LqSilage), p == Degradability ? 0.5f : 0.0f) << Position(p);
    }
    EXPECT_FLOAT_EQ(Prop(CrudeProtein, Feed::HqSilage), 0.18f);
}

TEST_F(HerdYearTest, DairyPeriodsOfferTheMonthsPastureAndKeepLeftOversOnlyInGrowthMonths) {
    GENERAL.PastureAvailable = 40.0f;  // [t DM], curve 1: 10 t a month from May to August
    GENERAL.PastureGrowthCurve = 1;
    for (int s = 27; s <= 31; ++s) GENERAL.PastureSeasonTable(3, s) = 1.5f;  // net energy
    FDCOW.CalvingStrategy = 1;
    BeginYear();
    SimulateHerdYear();

    const float offered[12] = {0, 0, 0, 0, 10000, 15000, 17500, 18750, 0, 0, 0, 0};
    ASSERT_EQ(fed.size(), 12u);
    for (int p = 1; p <= 12; ++p) {
        EXPECT_EQ(fed[p - 1].number, p);
        EXPECT_EQ(fed[p - 1].offered, offered[p - 1]) << p;
        EXPECT_EQ(fed[p - 1].startStock1, offered[p - 1]) << p;
    }
    EXPECT_EQ(updated, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // Half of May to August's offers was eaten.
    EXPECT_FLOAT_EQ(FDCOW.FeedUseRows(FeedUseRow::Grazed, 1), 30.625f);
    EXPECT_FLOAT_EQ(MANURE.CarbonBalanceRows(CarbonRow::CropsProduced, 1), 0.4f * 30625.0f);
    EXPECT_NEAR(Prop(FeedProperty::Tdn, Feed::Pasture), (0.12 + 1.5) / 0.0245 / 100, 1e-6);

    // Random calving updates no herd.
    updated.clear();
    FDCOW.CalvingStrategy = 0;
    BeginYear();
    SimulateHerdYear();
    EXPECT_TRUE(updated.empty());
}

TEST_F(HerdYearTest, BeefMonthsStartInTheCalvingMonth) {
    GENERAL.FarmType = FarmTypes::Beef;
    FDCOW.CalvingDay = 200;
    FDCOW.NumberOfCows = 5;
    for (int m = 1; m <= 12; ++m) {
        Herd.BeefGroupTables(BeefTable::Animals, m, DairyGroup::OlderHeifers) = 10.0f;      // animals
        Herd.BeefGroupTables(BeefTable::BodyWeight, m, DairyGroup::OlderHeifers) = 400.0f;  // body weight [kg]
        Herd.BeefTransfers(BeefTransfer::SoldHead, m, DairyGroup::OlderHeifers) = 3.0f;
        Herd.BeefGroupTables(BeefTable::GainRatio, m, DairyGroup::MidLactation) = 0.5f;
    }
    HerdFeedingRoutines r{};
    r.FeedBeefHerd = +[](const int&, const int&, const int& month, const float& days, float& pasture) {
        EXPECT_FLOAT_EQ(days, 30.4166f);
        fed.push_back({month, pasture, pasture});
    };
    SetHerdFeedingRoutines(r);
    SimulateHerdYear();

    std::vector<int> months;
    for (const Period& p : fed) months.push_back(p.number);
    EXPECT_EQ(months, (std::vector<int>{7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}));
    // The year starts with the cows counted, everyone to feed, full gains
    // and no transfers.
    EXPECT_EQ(Herd.BeefGroupTables(BeefTable::Animals, 4, DairyGroup::LateLactation), 5.0f);
    EXPECT_EQ(Herd.BeefGroupTables(BeefTable::AnimalsToFeed, 4, DairyGroup::LateLactation), 5.0f);
    EXPECT_EQ(Herd.BeefGroupTables(BeefTable::AnimalsToFeed, 4, DairyGroup::OlderHeifers), 10.0f);
    EXPECT_EQ(Herd.BeefGroupTables(BeefTable::GainRatio, 4, DairyGroup::MidLactation), 1.0f);
    EXPECT_EQ(Herd.BeefGroupTables(BeefTable::MeanGainRatio, 4, DairyGroup::MidLactation), 1.0f);
    EXPECT_EQ(Herd.BeefTransfers(BeefTransfer::SoldHead, 4, DairyGroup::OlderHeifers), 0.0f);
}

// A dairy period's feeding: draws on-farm and purchased feeds, records intake,
// minerals, milk and excretion.
void FeedAPeriod(const int&, const int& year, const int& period, const float&, Table<float, kYearSlots>& milk,
                 FeedTable<float>&) {
    Stock(Feed::HqSilage) -= 1000.0f;
    Stock(Feed::PurchasedGrain) -= 500.0f;
    Stock(Feed::CpSupplement) -= 100.0f;
    Stock(Feed::Fat) -= 10.0f;
    FDCOW.GroupNutrientTotals(NutrientRow::DryMatter, DairyGroup::EarlyLactation) += 1.5f;  // [t DM]
    FDCOW.GroupTdnTotals(NutrientRow::DryMatter, DairyGroup::MidLactation) += 1.0f;
    Herd.PhosphorusSupplement += 2.0f;  // [kg]
    milk(year) += 60000.0f;
    Herd.MonthlyUrine(period) += 3.0f;
    Herd.MonthlyExcretedN(period, ExcretedNitrogen::Fecal) += 1.0f;
    Herd.MonthlyExcretedN(period, ExcretedNitrogen::Total) += 2.0f;
}

TEST_F(HerdYearTest, BooksTheYearsFeedProductionUseAndSales) {
    const auto stocks =
        FullTable<HomeGrownFeedTable<float>>({0, 100, 0, 20, 0, 30, 5, 8});  // [t DM] feeds 1-8
    for (const Feed f : HomeGrownFeeds()) Stock(f) = stocks(f);
    // The groups at the start of the year: first and later lactation.
    for (AnimalGroup g : Each(DairyGroup::EarlyLactation, DairyGroup::YoungHeifers)) {
        FDCOW.GroupTraits(Trait::Animals, g, TraitSlot::FirstLactation) = 30.0f;
        FDCOW.GroupTraits(Trait::Animals, g, TraitSlot::LaterLactation) = 60.0f;
        FDCOW.GroupTraits(Trait::Milk, g, TraitSlot::FirstLactation) = 25.0f;
        FDCOW.GroupTraits(Trait::Milk, g, TraitSlot::LaterLactation) = 35.0f;
    }
    HerdFeedingRoutines r{};
    r.FeedDairyHerd = &FeedAPeriod;
    SetHerdFeedingRoutines(r);
    SimulateHerdYear();

    const float expected[20] = {120,   30, 5,        8,      0,        88,   20,  30, 5, 2,
                                -1.2f, 0,  -0.2172f, -0.12f, 18.2172f, 7200, 138, 7,  0, 0};
    for (FeedUseRow row : Each<FeedUseRow>()) {
        EXPECT_NEAR(FDCOW.FeedUseRows(row, 1), expected[Position(row) - 1], 1e-4) << "row " << Position(row);
    }
    EXPECT_FLOAT_EQ(Prop(FeedProperty::YearUse, Feed::HqSilage), 12.0f);
    EXPECT_FLOAT_EQ(Prop(FeedProperty::YearUse, Feed::PurchasedGrain), 6.0f);
    EXPECT_FLOAT_EQ(Prop(FeedProperty::YearUse, Feed::CpSupplement), 1.2f);
    EXPECT_EQ(Prop(FeedProperty::YearUse, Feed::Fat), 0.0f);
    EXPECT_EQ(Herd.MonthlyUrine(kYearSumMonth), 36.0f);
    EXPECT_EQ(Herd.MonthlyExcretedN(kYearSumMonth, ExcretedNitrogen::Fecal), 12.0f);
    EXPECT_EQ(Herd.MonthlyExcretedN(kYearSumMonth, ExcretedNitrogen::Total), 24.0f);
    EXPECT_EQ(FDCOW.GroupNutrientTotals(NutrientRow::DryMatter, kWholeHerd), 18.0f);
    EXPECT_EQ(FDCOW.GroupTdnTotals(NutrientRow::DryMatter, kWholeHerd), 12.0f);
    // Carbon of the stored feeds (163 t) and of the feed used, fat bought included.
    EXPECT_FLOAT_EQ(MANURE.CarbonBalanceRows(CarbonRow::CropsProduced, 1), 0.4f * 163000.0f);
    EXPECT_FLOAT_EQ(MANURE.CarbonBalanceRows(CarbonRow::Feed, 1), 0.4f * 19200.0f + 0.7f * 120.0f);
    // The forage rows get the stored forages.
    EXPECT_EQ(GENERAL.ForageYearRows(ForageYearRow::HqHay, 1), 20.0f);
    // Groups: lactating groups plan the mean milk of their cows; heifers none.
    EXPECT_EQ(FDCOW.GroupAnimals(DairyGroup::MidLactation), 90.0f);
    EXPECT_FLOAT_EQ(FDCOW.GroupPlannedMilk(DairyGroup::DryCows), (30 * 25 + 60 * 35) / 90.0f);
    EXPECT_EQ(FDCOW.GroupPlannedMilk(DairyGroup::YoungHeifers), 0.0f);
    EXPECT_EQ(FDCOW.GroupPlannedMilk(DairyGroup::OlderHeifers), 0.0f);
}

// A month's feces hold at most what the month excreted, and the urine the
// rest: a herd fed so far short of its needs that its fecal nitrogen, worked
// out from its intake, exceeds what it excreted passes all of it in the
// feces, and no nitrogen is added to make up the difference. A month that
// excreted less than none keeps no fecal nitrogen and is left below none for
// the year's books to refuse; a month whose groups sum to more than their
// fecal nitrogen keeps both as they are.
TEST_F(HerdYearTest, AMonthsFecesHoldAtMostWhatItExcreted) {
    struct Month {
        float fecal, total;          // as the groups' feeding books them
        float keptFecal, keptTotal;  // as the year keeps them
    };
    // Months 1-4 in turn: fed short, fed below none, two groups that sum above
    // their fecal nitrogen, and a month fed as planned.
    static constexpr Month kMonths[] = {{1.0f, 0.25f, 0.25f, 0.25f},
                                        {1.0f, -3.0f, 0.0f, -3.0f},
                                        {2.0f, 3.0f, 2.0f, 3.0f},
                                        {1.5f, 6.0f, 1.5f, 6.0f}};
    HerdFeedingRoutines r{};
    r.FeedDairyHerd = +[](const int&, const int&, const int& period, const float&, Table<float, kYearSlots>&,
                          FeedTable<float>&) {
        const Month& month = kMonths[(period - 1) % 4];
        Herd.MonthlyExcretedN(period, ExcretedNitrogen::Fecal) += month.fecal;
        Herd.MonthlyExcretedN(period, ExcretedNitrogen::Total) += month.total;
    };
    SetHerdFeedingRoutines(r);
    SimulateHerdYear();
    float fecal = 0.0f;
    float total = 0.0f;
    for (int m = 1; m <= 12; ++m) {
        const Month& month = kMonths[(m - 1) % 4];
        EXPECT_EQ(Herd.MonthlyExcretedN(m, ExcretedNitrogen::Fecal), month.keptFecal) << m;
        EXPECT_EQ(Herd.MonthlyExcretedN(m, ExcretedNitrogen::Total), month.keptTotal) << m;
        fecal += month.keptFecal;
        total += month.keptTotal;
    }
    EXPECT_EQ(Herd.MonthlyExcretedN(13, ExcretedNitrogen::Fecal), fecal);
    EXPECT_EQ(Herd.MonthlyExcretedN(13, ExcretedNitrogen::Total), total);
}

TEST_F(HerdYearTest, AFarmWithoutAnimalsSellsItsWholeStocks) {
    GENERAL.FarmType = FarmTypes::Crop;
    Herd.TotalAnimals = 0.0f;
    FDCOW.NumberOfCows = 0;
    Stock(Feed::HqSilage) = 60.0f;
    Stock(Feed::DryGrain) = 25.0f;
    SimulateHerdYear();
    EXPECT_TRUE(fed.empty());
    EXPECT_EQ(FDCOW.FeedUseRows(FeedUseRow::SilageSold, 1), 60.0f);
    EXPECT_EQ(FDCOW.FeedUseRows(FeedUseRow::DryGrainSold, 1), 25.0f);
    EXPECT_EQ(FDCOW.FeedUseRows(FeedUseRow::Minerals, 1), 0.0f);  // minerals are never sold
    EXPECT_EQ(FDCOW.FeedUseRows(FeedUseRow::MilkOrWeightSold, 1), 0.0f);
    EXPECT_EQ(Prop(FeedProperty::YearUse, Feed::HqSilage), 0.0f);
}

// The herd eats 1 t of high-quality silage, 2 t of grain-crop silage and
// 0.5 t of high-moisture grain in each of its twelve periods or months.
void EatSilage() {
    Stock(Feed::HqSilage) -= 1000.0f;
    Stock(Feed::GrainCropSilage) -= 2000.0f;
    Stock(Feed::HmGrain) -= 500.0f;
}

// The silos feed out over the year what the herd ate of each silage, the
// amount produced less the amount sold: silage sold at the year's end gives
// off no VOC on the farm.
TEST_F(HerdYearTest, TheSilosFeedOutTheSilageProducedLessSold) {
    struct Case {
        const char* name;
        int farmType;
        float animals;
        float produced[4];  // [t DM] high- and low-quality silage, grain-crop silage, HM grain
        float fed[4];       // [t DM]
    };
    const Case cases[] = {
        {"a dairy farm selling part of each", FarmTypes::Dairy, 185.0f, {100, 40, 30, 10}, {12, 0, 24, 6}},
        {"a dairy farm selling none", FarmTypes::Dairy, 185.0f, {12, 0, 24, 6}, {12, 0, 24, 6}},
        {"a beef farm selling part of each", FarmTypes::Beef, 185.0f, {100, 40, 30, 10}, {12, 0, 24, 6}},
        {"a crop farm selling all", FarmTypes::Crop, 0.0f, {100, 40, 30, 10}, {0, 0, 0, 0}},
    };
    const Feed feeds[4] = {Feed::HqSilage, Feed::LqSilage, Feed::GrainCropSilage, Feed::HmGrain};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        HerdFeedingRoutines r{};
        r.FeedDairyHerd = +[](const int&, const int&, const int&, const float&, Table<float, kYearSlots>&,
                              FeedTable<float>&) { EatSilage(); };
        r.FeedBeefHerd = +[](const int&, const int&, const int&, const float&, float&) { EatSilage(); };
        SetHerdFeedingRoutines(r);
        GENERAL.FarmType = c.farmType;
        Herd.TotalAnimals = c.animals;
        for (int i = 0; i < 4; ++i) Stock(feeds[i]) = c.produced[i];
        SimulateHerdYear();
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(Chain.Silage.ForageFed(AxisAt<SiloForage>(i + 1)), c.fed[i])
                << "feed " << Position(feeds[i]);
        // What the silos feed out and what the year's table books as sold make
        // up what the farm produced.
        EXPECT_FLOAT_EQ(Chain.Silage.ForageFed(SiloForage::HqSilage) + Chain.Silage.ForageFed(SiloForage::LqSilage) +
                            FDCOW.FeedUseRows(FeedUseRow::SilageSold, 1),
                        c.produced[0] + c.produced[1]);
        EXPECT_FLOAT_EQ(Chain.Silage.ForageFed(SiloForage::GrainCropSilage) + FDCOW.FeedUseRows(FeedUseRow::GrainCropSilageSold, 1),
                        c.produced[2]);
        EXPECT_FLOAT_EQ(Chain.Silage.ForageFed(SiloForage::HmGrain) + FDCOW.FeedUseRows(FeedUseRow::HmGrainSold, 1),
                        c.produced[3]);
    }
}

// ---------------------------------------------------------------------------
// The monthly pasture
// ---------------------------------------------------------------------------

class MonthlyPastureTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitModelState();
        GENERAL.RunControl.SimulationYear = 2;
        GENERAL.PastureAvailable = 40.0f;  // [t DM]
        GENERAL.PastureGrowthCurve = 1;
        // Each season's values tell the season and the row apart.
        for (int s = 27; s <= 31; ++s) {
            for (int r = 1; r <= 15; ++r) GENERAL.PastureSeasonTable(r, s) = 0.01f * r + 0.001f * (s - 26);
        }
    }

    static float P(PastureProperty property, int month) { return GENERAL.MonthlyPasture(property, month); }
};

TEST_F(MonthlyPastureTest, BuildsEveryMonthsPastureFromItsSeason) {
    BuildMonthlyPasture();
    // Season column of each calendar month.
    const int season[13] = {0, 31, 31, 31, 27, 27, 28, 29, 29, 30, 30, 30, 31};
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE("month " + std::to_string(m));
        const int s = season[m];
        auto row = [s](int r) { return GENERAL.PastureSeasonTable(r, s); };
        using enum PastureProperty;
        // Season row of each property taken as it is.
        const std::pair<PastureProperty, int> copied[] = {
            {CrudeProtein, 2}, {NetEnergy, 3},    {Ndf, 4},          {Tdn, 5},
            {Degradability, 6}, {Adip, 7},        {EffectiveNdf, 8}, {EffectiveParticles, 9},
            {Moisture, 10}};
        for (const auto& [property, r] : copied) EXPECT_EQ(P(property, m), row(r)) << r;
        EXPECT_FLOAT_EQ(P(Carbohydrate1, m), 0.55f * row(4));
        EXPECT_FLOAT_EQ(P(Carbohydrate2, m), 0.48f * (1.0f - row(4) - row(2) - 0.14f));
        const double F = (row(4) - double(row(8)) * row(9)) / (1.0 - row(9));
        EXPECT_NEAR(P(Fill, m), row(8) * row(9) + 0.4 * (1.0 - row(9)) * F, 1e-6);
        EXPECT_NEAR(P(EffectiveFibre, m), row(8) * row(9) + 0.7 * (1.0 - row(9)) * F, 1e-6);
    }
}

TEST_F(MonthlyPastureTest, GrowsPastureByTheCurvesMonths) {
    struct Case {
        int curve;
        float growth[12];  // [kg DM] of 40 t
    };
    const Case cases[] = {
        {1, {0, 0, 0, 0, 10000, 10000, 10000, 10000, 0, 0, 0, 0}},
        {7, {2000, 2400, 2800, 3600, 4800, 4400, 4000, 3600, 3600, 3200, 2800, 2800}},
        {0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  // a crop farm
    };
    for (const Case& c : cases) {
        GENERAL.PastureGrowthCurve = c.curve;
        BuildMonthlyPasture();
        for (int m = 1; m <= 12; ++m) {
            EXPECT_FLOAT_EQ(P(PastureProperty::Growth, m), c.growth[m - 1]) << c.curve << " " << m;
        }
    }
}

TEST_F(MonthlyPastureTest, KeepsThePastureFibreOfTheMonthBeforeWhenParticlesReachOne) {
    // December to March: effective particles 1.25, so F is not formed there.
    GENERAL.PastureSeasonTable(9, 31) = 1.25f;
    BuildMonthlyPasture();
    // A fresh run has no fibre from before in January ...
    using enum PastureProperty;
    EXPECT_FLOAT_EQ(P(Fill, 1), P(EffectiveNdf, 1) * 1.25f);
    // ... December keeps November's, and next year's January December's.
    const auto november = [](int r) { return GENERAL.PastureSeasonTable(r, 30); };
    const float F = (november(4) - november(8) * november(9)) / (1.0f - november(9));
    EXPECT_NEAR(P(Fill, 12), P(EffectiveNdf, 12) * 1.25f + 0.4f * (1.0f - 1.25f) * F, 1e-6);
    BuildMonthlyPasture();
    EXPECT_NEAR(P(EffectiveFibre, 1), P(EffectiveNdf, 1) * 1.25f + 0.7f * (1.0f - 1.25f) * F, 1e-6);
}

}  // namespace
