// Filling FDCOW, GENERAL and MANURE from a small farm record whose expected
// model values are worked out by hand: conversions, the feed column map and
// built-in constants, the supplements, the footprint refresh, the pasture and
// grain-crop maps, the store geometry, the stack lists, out-of-range codes, a
// second load as in a re-summary, and the two diagnostic files.
#include "farmdata/model_loaders.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "farmdata/run_state.h"
#include "test_support.h"

namespace {

using testing_support::MessageRecorder;
using testing_support::ReadFile;
using testing_support::ScratchFolder;
using testing_support::ShippedMessages;

// A value no loader writes, to see which members a load leaves alone.
constexpr float kUntouched = -7.5f;

// A small dairy farm. Feed lines carry recognisable percentages so that a
// value divided by 100, or not, shows at once.
FarmRecord SmallFarm() {
    FarmRecord farm{};
    farm.NumberOfYears = 3;
    farm.FirstWeatherYear = 24;
    farm.UnitSystem = 2;
    farm.FarmType = 2;
    farm.SoilType = 5;
    for (int k = 1; k <= 7; ++k) farm.OptionalTables(k) = k % 2;  // 1 0 1 0 1 0 1
    farm.SolarPanels = 12;
    farm.ElectricalEfficiencyAdjustment = 1.1f;
    farm.NitrificationAdjustment = 0.9f;

    farm.Cows = 100;
    farm.OlderHeifers = 40;
    farm.YoungHeifers = 42;
    farm.Breed = 2;
    farm.LactationGroupCount = 3;
    farm.SilageHerdCode = 2;
    farm.CowHousing = 6;
    farm.HeiferHousing = -3;  // a code byte read back with its sign
    farm.ForageUse = 1;
    farm.TargetMilk = 100;  // hundreds of litres
    farm.FirstLactationPercent = 35;
    farm.BarnMethaneCapture = 25;
    farm.CalvingMonth = 6;
    farm.HerdPercent1 = 20;
    farm.HerdPercent2 = 100;
    farm.ProteinFeedingLevel = 95;
    farm.HerdPercent4 = 40;
    // Group g gets a crude protein target of g/100 and a herd factor of 1 + g/100, so each group
    // reads back differently: the older heifers' 0.06 shows they are group 6, the late-lactation
    // factor 1.03 shows group 3.
    for (int g = 1; g <= kAnimalGroups; ++g) {
        farm.DietCrudeProteinTarget(g) = 0.01f * g;
        farm.GroupHerdFactors(g) = 1.0f + 0.01f * g;
    }
    // Heifer trait k is 10 + k in row 1 and 20 + k in row 2; the test reads 11 and 16 for young
    // heifers (row 1, traits 1 and 6) and 24 for older heifers (row 2, trait 4).
    for (int k = 1; k <= 6; ++k) {
        farm.HeiferTraits(1, k) = 10.0f + k;
        farm.HeiferTraits(2, k) = 20.0f + k;
    }

    // Feed line of model feed f (rows 1-9 = feeds 2-10, row 10 = fat):
    // column c holds 10 c + row / 10, cost (column 12) 100 + row.
    for (int row = 1; row <= 10; ++row) {
        // E.g. row 7 (dry grain, model feed 8), column 3 holds 30.7, which LoaderTest expects back
        // as Ndf 0.307.
        for (int c = 1; c <= 11; ++c) farm.FeedProperties(row, c) = 10.0f * c + 0.1f * row;
        // The cost column is expected back as entered, e.g. 107 for dry grain on row 7.
        farm.FeedProperties(row, 12) = 100.0f + row;
    }
    // Amounts 1001 to 1012; only entries 1-11 reach FDCOW, so the UDP supplement's amount stays at
    // the cleared 0.
    for (int c = 1; c <= 12; ++c) farm.FeedAmounts(c) = 1000.0f + c;

    // Supplement choices: column c of choice k holds 100 k + c.
    for (int k = 0; k <= 7; ++k)
        for (int c = 1; c <= 12; ++c) farm.CrudeProteinSupplements(c, k) = 100.0f * k + c;
    // The undegradable table holds 2000 + 100 k + c, so its values never meet those of the crude
    // protein table (100 k + c) and a mix-up of the two tables shows at once.
    for (int k = 0; k <= 12; ++k)
        for (int c = 1; c <= 12; ++c) farm.UndegradableSupplements(c, k) = 2000.0f + 100.0f * k + c;
    // Choice 4 makes the CP supplement's crude protein 401/100 and its cost 412; choice 0 still
    // makes the UDP supplement read 2001 to 2012.
    farm.CrudeProteinSupplement = 4;
    farm.UndegradableSupplement = 0;

    // Row r entry e holds 500 r + e: row 2 (1000 + e) is expected back unchanged, while entries
    // 1-5 of rows 1 and 3 are overwritten from feed columns 7 and 8.
    for (int r = 1; r <= 3; ++r)
        for (int e = 1; e <= 12; ++e) farm.PurchasedFeedFootprints(r, e) = 500.0f * r + e;

    // Expected back both as the pasture's irrigation water in FDCOW and as
    // GENERAL.PastureIrrigation, 7 in each.
    farm.PastureIrrigation = 7;
    return farm;
}

// Gives each test a fresh SmallFarm behind CurrentFarmRecord and clears FDCOW, GENERAL and MANURE
// before and after, so a test starts from zeroed model records and leaves nothing behind; a test
// edits farm_ before calling a loader.
class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        farm_ = SmallFarm();
        // CurrentFarmRecord outlives the test, so its old value is kept here and put back in
        // TearDown rather than left pointing at the destroyed farm_.
        savedFarm_ = CurrentFarmRecord;
        CurrentFarmRecord = &farm_;
        // Clearing before the load is what lets a member no loader writes read 0, as pasture's
        // crude protein and the UDP supplement's amount are expected to.
        ClearModelRecords(FDCOW, GENERAL, MANURE);
    }
    void TearDown() override {
        CurrentFarmRecord = savedFarm_;
        ClearModelRecords(FDCOW, GENERAL, MANURE);
    }
    std::string Warnings() const { return messages_.Warnings(); }
    // Indexed property first, feed second, as FDCOW's table is.
    float Property(FeedProperty property, Feed feed) const { return FDCOW.FeedPropertyTable(property, feed); }

    ScratchFolder folder_;
    ShippedMessages messages_;
    MessageRecorder boxes_;
    // The record CurrentFarmRecord points at while a test runs; edits made to it before a loader
    // call are what that loader reads.
    FarmRecord farm_;

private:
    FarmRecord* savedFarm_ = nullptr;
};

// ---------------------------------------------------------------------------
// LoadHerdInputs
// ---------------------------------------------------------------------------

TEST_F(LoaderTest, HerdScalarsAreConvertedToTheModelsUnits) {
    // Reads the farm record through CurrentFarmRecord, not through an argument.
    LoadHerdInputs(FDCOW);

    // 100 hundreds of litres x 1.032 kg/L in single precision: a little
    // under 10320 kg.
    EXPECT_LT(FDCOW.TargetMilkYield, 10320.0f);
    // The lower bound leaves room only for single-precision rounding below 10320.
    EXPECT_GT(FDCOW.TargetMilkYield, 10319.99f);
    // 1 − 25/100 of barn methane is left after 25 % capture.
    EXPECT_FLOAT_EQ(FDCOW.BarnMethaneFactor, 0.75f);
    EXPECT_EQ(FDCOW.NumberOfCows, 100);
    EXPECT_EQ(FDCOW.NumberOfOlderHeifers, 40);
    EXPECT_EQ(FDCOW.NumberOfYoungHeifers, 42);
    EXPECT_EQ(FDCOW.ForageUseCode, 1);
    EXPECT_FLOAT_EQ(FDCOW.MinimumHayShare, 0.2f);
    EXPECT_FLOAT_EQ(FDCOW.PhosphorusFeedingLevel, 1.0f);
    EXPECT_FLOAT_EQ(FDCOW.ProteinFeedingLevel, 0.95f);
    EXPECT_FLOAT_EQ(FDCOW.FeedSulfurFactor, 0.4f);
    // June's mid-month day; CalvingDay.MidMonthDayInDoublePrecision covers other months.
    EXPECT_EQ(FDCOW.CalvingDay, 167);
    EXPECT_EQ(FDCOW.FeedNutrientTableFlag, 1);
    EXPECT_EQ(FDCOW.RationTableFlag, 0);
    EXPECT_FLOAT_EQ(FDCOW.DietCrudeProteinTarget(DairyGroup::OlderHeifers), 0.06f);
    EXPECT_FLOAT_EQ(FDCOW.MilkRequirementFactors(DairyGroup::LateLactation), 1.03f);

    // Heifer traits land in the group-mean slot of groups 5 and 6 only.
    EXPECT_FLOAT_EQ(FDCOW.GroupTraits(Trait::Animals, DairyGroup::YoungHeifers, TraitSlot::Group), 11.0f);
    EXPECT_FLOAT_EQ(FDCOW.GroupTraits(Trait::WeightChange, DairyGroup::YoungHeifers, TraitSlot::Group),
                    16.0f);
    EXPECT_FLOAT_EQ(FDCOW.GroupTraits(Trait::BodyWeight, DairyGroup::OlderHeifers, TraitSlot::Group), 24.0f);
    // The first-lactation slot of the same trait stays at the cleared 0; only the group-mean slot
    // is filled.
    EXPECT_FLOAT_EQ(FDCOW.GroupTraits(Trait::BodyWeight, DairyGroup::OlderHeifers, TraitSlot::FirstLactation),
                    0.0f);
    EXPECT_FLOAT_EQ(FDCOW.GroupTraits(Trait::MilkFed, DairyGroup::OlderHeifers, TraitSlot::Group), 0.0f);
}

// The expected days fit 15 plus 30.4 for each earlier month, rounded to the nearest day: month 12
// gives 15 + 11 × 30.4 = 349.4, so 349, and month 2 gives 45.4, so 45.
TEST(CalvingDay, MidMonthDayInDoublePrecision) {
    const struct {
        int month;
        int day;
    } cases[] = {{1, 15}, {2, 45}, {6, 167}, {11, 319}, {12, 349}};
    for (const auto& c : cases) EXPECT_EQ(CalvingDayOfMonth(c.month), c.day) << "month " << c.month;
}

TEST_F(LoaderTest, BarnMethaneCaptureBounds) {
    // The two ends of the range: nothing captured leaves a factor of 1, everything captured gives
    // 0.
    for (const auto& [capture, factor] : {std::pair{0.0f, 1.0f}, std::pair{100.0f, 0.0f}}) {
        farm_.BarnMethaneCapture = capture;
        LoadHerdInputs(FDCOW);
        EXPECT_FLOAT_EQ(FDCOW.BarnMethaneFactor, factor) << capture;
    }
}

// Every column of a feed line goes to its property; net energy (column 2)
// and most fed (11) stay as entered, the rest are divided by 100, potassium
// (10, % of dry matter) too. Feed line rows 1-9 are feeds 2-10, row 10 is fat.
TEST_F(LoaderTest, FeedLinesFollowTheColumnMap) {
    LoadHerdInputs(FDCOW);
    // percent marks the columns expected divided by 100.
    const struct {
        int column;
        FeedProperty property;
        bool percent;
    } map[] = {
        {1, FeedProperty::CrudeProtein, true},  {2, FeedProperty::NetEnergy, false},
        {3, FeedProperty::Ndf, true},           {4, FeedProperty::Tdn, true},
        {5, FeedProperty::Degradability, true}, {6, FeedProperty::Adip, true},
        {7, FeedProperty::EffectiveNdf, true},  {8, FeedProperty::EffectiveParticles, true},
        {9, FeedProperty::Phosphorus, true},    {10, FeedProperty::Potassium, true},
        {11, FeedProperty::MostFed, false},
    };
    // row is the feed line: the model feed's position minus 1, with fat on row 10.
    const struct {
        Feed feed;
        int row;
    } feeds[] = {{Feed::HqSilage, 1}, {Feed::DryGrain, 7}, {Feed::PurchasedForage, 9}, {Feed::Fat, 10}};
    for (const auto& f : feeds) {
        for (const auto& m : map) {
            // The same formula SmallFarm filled the line with, e.g. fat's column 10 is 100 + 1 =
            // 101, expected as potassium 1.01.
            const float entered = 10.0f * m.column + 0.1f * f.row;
            EXPECT_FLOAT_EQ(Property(m.property, f.feed), m.percent ? entered / 100.0f : entered)
                << "feed " << Position(f.feed) << " column " << m.column;
        }
        // Column 12 gives the cost, 100 + row, undivided.
        EXPECT_FLOAT_EQ(FDCOW.FeedCostValue(f.feed), 100.0f + f.row) << "feed " << Position(f.feed);
    }
    // Pasture takes nothing from the feed lines.
    EXPECT_FLOAT_EQ(Property(FeedProperty::CrudeProtein, Feed::Pasture), 0.0f);

    // Amounts 1-11 are copied; entry 12 is not.
    EXPECT_FLOAT_EQ(FDCOW.FeedAmounts(Feed::Pasture), 1001.0f);
    // Amount entry 11 (1011) goes to feed 11.
    EXPECT_FLOAT_EQ(FDCOW.FeedAmounts(Feed::CpSupplement), 1011.0f);
    // Entry 12 (1012) is not copied, so the cleared 0 remains.
    EXPECT_FLOAT_EQ(FDCOW.FeedAmounts(Feed::UdpSupplement), 0.0f);
}

// Irrigation keeps column 8 as entered (cm) while EffectiveParticles of the same
// feed holds it divided by 100; the pasture's comes from the pasture inputs.
TEST_F(LoaderTest, IrrigationWaterIsTakenBeforeTheDivision) {
    LoadHerdInputs(FDCOW);
    // Comes from PastureIrrigation (7), not from a feed line.
    EXPECT_FLOAT_EQ(FDCOW.IrrigationWater(Feed::Pasture), 7.0f);
    // Feeds 2 to 9; e.g. dry grain (feed 8, row 7) gets 80.7 cm of water while its
    // EffectiveParticles is 0.807.
    for (const Feed f : Each(Feed::HqSilage, Feed::PurchasedGrain)) {
        const float entered = 80.0f + 0.1f * (Position(f) - 1);
        EXPECT_FLOAT_EQ(FDCOW.IrrigationWater(f), entered) << Position(f);
        EXPECT_FLOAT_EQ(Property(FeedProperty::EffectiveParticles, f), entered / 100.0f) << Position(f);
    }
}

// The chosen supplements become feeds 11 and 12 with the same column map;
// choice 0 ("None") still copies the first entry of its table.
TEST_F(LoaderTest, ChosenSupplementsBecomeFeeds11And12) {
    LoadHerdInputs(FDCOW);
    // Choice 4, column 1: 401, divided like a feed line's crude protein.
    EXPECT_FLOAT_EQ(Property(FeedProperty::CrudeProtein, Feed::CpSupplement), 401.0f / 100.0f);
    EXPECT_FLOAT_EQ(Property(FeedProperty::NetEnergy, Feed::CpSupplement), 402.0f);
    EXPECT_FLOAT_EQ(Property(FeedProperty::MostFed, Feed::CpSupplement), 411.0f);
    EXPECT_FLOAT_EQ(FDCOW.FeedCostValue(Feed::CpSupplement), 412.0f);

    // Choice 0, column 1: 2001; the "None" entry is loaded like any other.
    EXPECT_FLOAT_EQ(Property(FeedProperty::CrudeProtein, Feed::UdpSupplement), 2001.0f / 100.0f);
    EXPECT_FLOAT_EQ(Property(FeedProperty::Potassium, Feed::UdpSupplement), 2010.0f / 100.0f);
    EXPECT_FLOAT_EQ(FDCOW.FeedCostValue(Feed::UdpSupplement), 2012.0f);
    // Choosing "None" raises no warning.
    EXPECT_EQ(Warnings(), "");
}

// Entries 1-5 of footprint rows 1 and 3 of the farm record are refreshed
// from columns 7 and 8 of purchased grain, purchased forage, the chosen
// supplements and fat; FDCOW's row 3 is in tonnes.
TEST_F(LoaderTest, PurchasedFeedFootprintsAreRefreshedInTheFarmRecord) {
    LoadHerdInputs(FDCOW);
    // Column 7 of purchased grain (row 8: 70.8), purchased forage (row 9: 70.9), supplement
    // choices 4 (407) and 0 (2007), and fat (row 10: 71.0).
    const float carbon[5] = {70.8f, 70.9f, 407.0f, 2007.0f, 71.0f};
    // The same five sources read at column 8.
    const float water[5] = {80.8f, 80.9f, 408.0f, 2008.0f, 81.0f};
    for (int e = 1; e <= 5; ++e) {
        EXPECT_FLOAT_EQ(farm_.PurchasedFeedFootprints(1, e), carbon[e - 1]) << e;
        EXPECT_FLOAT_EQ(farm_.PurchasedFeedFootprints(3, e), water[e - 1]) << e;
        EXPECT_FLOAT_EQ(FDCOW.PurchasedFeedFootprints(FeedFootprint::Carbon, e), carbon[e - 1]) << e;
        // FDCOW holds the water row divided by 1000, e.g. 80.8 becomes 0.0808.
        EXPECT_FLOAT_EQ(FDCOW.PurchasedFeedFootprints(FeedFootprint::Water, e), water[e - 1] / 1000.0f) << e;
    }
    // Row 2 keeps SmallFarm's 1000 + e in the farm record and reaches FDCOW unchanged.
    for (int e = 1; e <= 12; ++e) {
        EXPECT_FLOAT_EQ(farm_.PurchasedFeedFootprints(2, e), 1000.0f + e) << e;
        EXPECT_FLOAT_EQ(FDCOW.PurchasedFeedFootprints(FeedFootprint::FossilEnergy, e), 1000.0f + e) << e;
    }
    // Entries 6-12 keep SmallFarm's 500 r + e; only the water row is scaled in FDCOW.
    for (int e = 6; e <= 12; ++e) {
        EXPECT_FLOAT_EQ(farm_.PurchasedFeedFootprints(1, e), 500.0f + e) << e;
        EXPECT_FLOAT_EQ(farm_.PurchasedFeedFootprints(3, e), 1500.0f + e) << e;
        EXPECT_FLOAT_EQ(FDCOW.PurchasedFeedFootprints(FeedFootprint::Water, e), (1500.0f + e) / 1000.0f) << e;
    }
}

// Built-in carbohydrate and moisture values of feeds 1 and 7-12, none for fat.
TEST_F(LoaderTest, BuiltInFeedConstants) {
    LoadHerdInputs(FDCOW);
    const struct {
        Feed feed;
        // p5, p6 and p14 are the expected Carbohydrate1, Carbohydrate2 and Moisture.
        float p5, p6, p14;
    } builtIn[] = {
        {Feed::Pasture, 0.37f, 0.15f, 0.8f},          {Feed::HmGrain, 0.004f, 0.52f, 0.28f},
        {Feed::DryGrain, 0.036f, 0.68f, 0.15f},       {Feed::PurchasedGrain, 0.036f, 0.68f, 0.15f},
        {Feed::PurchasedForage, 0.37f, 0.15f, 0.12f}, {Feed::CpSupplement, 0.0f, 0.0f, 0.15f},
        {Feed::UdpSupplement, 0.0f, 0.0f, 0.15f},     {Feed::Fat, 0.0f, 0.0f, 0.0f},
    };
    for (const auto& b : builtIn) {
        EXPECT_FLOAT_EQ(Property(FeedProperty::Carbohydrate1, b.feed), b.p5) << Position(b.feed);
        EXPECT_FLOAT_EQ(Property(FeedProperty::Carbohydrate2, b.feed), b.p6) << Position(b.feed);
        EXPECT_FLOAT_EQ(Property(FeedProperty::Moisture, b.feed), b.p14) << Position(b.feed);
    }
    // Feeds left out of the list above still get a built-in moisture, checked for one silage and
    // one hay.
    EXPECT_FLOAT_EQ(Property(FeedProperty::Moisture, Feed::HqSilage), 0.65f);
    EXPECT_FLOAT_EQ(Property(FeedProperty::Moisture, Feed::LqHay), 0.12f);
}

// Carbohydrate fractions of silages, hays and grain-crop silage from their
// fibre N and crude protein P, with the switch of factors above N = 0.5.
TEST_F(LoaderTest, CarbohydrateFractionsFromFibreAndProtein) {
    const struct {
        const char* name;
        Feed feed;
        // Only these two inputs vary; every other column keeps SmallFarm's value.
        float ndf, cp;  // entered [% DM]
        float p5, p6;   // worked out by hand
    } cases[] = {
        {"silage at 50 % NDF takes the low-fibre factors", Feed::HqSilage, 50, 18, 0.41f, 0.1780f},
        {"silage at 51 % NDF takes the high-fibre factors", Feed::LqSilage, 51, 18, 0.3264f, 0.1235f},
        {"hay at 45 % NDF", Feed::HqHay, 45, 17, 0.351f, 0.1728f},
        {"hay with 60 % NDF and 35 % CP gets no second fraction", Feed::LqHay, 60, 35, 0.366f, 0.0f},
        {"grain-crop silage", Feed::GrainCropSilage, 42, 8, 0.2604f, 0.344f},
    };
    for (const auto& c : cases) {
        // Feed line row is the feed's position minus 1; column 3 holds NDF and column 1 crude
        // protein, both in % of dry matter.
        farm_.FeedProperties(Position(c.feed) - 1, 3) = c.ndf;
        farm_.FeedProperties(Position(c.feed) - 1, 1) = c.cp;
    }
    LoadHerdInputs(FDCOW);
    for (const auto& c : cases) {
        // A 1e-6 tolerance allows for single-precision rounding of the hand-worked values.
        EXPECT_NEAR(Property(FeedProperty::Carbohydrate1, c.feed), c.p5, 1e-6f) << c.name;
        EXPECT_NEAR(Property(FeedProperty::Carbohydrate2, c.feed), c.p6, 1e-6f) << c.name;
    }
}

TEST_F(LoaderTest, BeefInputsKeepTheirShape) {
    // March: 15 + 2 × 30.4 = 75.8 rounds to the expected CalvingDay 76.
    farm_.CalvingMonth = 3;
    farm_.Stockers = 80;
    farm_.FinishingCattle = 120;
    farm_.WeaningAge = 7;
    farm_.StockerPeriod = 5;
    farm_.FinishingPeriod = 6.5f;
    farm_.BackgroundingPeriod = 4.5f;
    farm_.WeaningWeight = 250;
    farm_.BeefAssignedDiet(1, 2) = 3.5f;
    farm_.BeefAssignedDiet(2, 5) = 0.2f;
    // Option row 4 is expected as the implant option, set here for the finishing group only.
    farm_.BeefManagement(4, Position(BeefGroup::Finishing)) = 1;
    // Both breed tables are expected back as entered, undivided.
    farm_.BeefBreedTable(BeefBreedRow::CalfBirthWeight, 10) = 38;
    farm_.DairyBreedTable(DairyBreedRow::MilkFat, 9) = 4.9f;
    LoadHerdInputs(FDCOW);

    EXPECT_EQ(FDCOW.CalvingDay, 76);
    EXPECT_EQ(FDCOW.NumberOfStockers, 80);
    EXPECT_EQ(FDCOW.NumberOfFinishing, 120);
    EXPECT_FLOAT_EQ(FDCOW.FinishingPeriod, 6.5f);
    EXPECT_FLOAT_EQ(FDCOW.WeaningWeightGoal, 250.0f);
    EXPECT_FLOAT_EQ(FDCOW.BeefAssignedDiet(BeefDiet::Backgrounding, 2), 3.5f);
    EXPECT_FLOAT_EQ(FDCOW.BeefAssignedDiet(BeefDiet::Finishing, 5), 0.2f);
    EXPECT_EQ(FDCOW.BeefManagement(BeefOption::Implant, BeefGroup::Finishing), 1);
    EXPECT_FLOAT_EQ(FDCOW.BeefBreedTable(BeefBreedRow::CalfBirthWeight, 10), 38.0f);
    EXPECT_FLOAT_EQ(FDCOW.DairyBreedTable(DairyBreedRow::MilkFat, 9), 4.9f);
}

// A second load, as in a re-summary, restores the inputs a run changed in
// place, gives the same feed table (nothing divided twice) and keeps the
// run's results.
TEST_F(LoaderTest, ASecondLoadRestoresInputsAndKeepsResults) {
    LoadHerdInputs(FDCOW);
    // A copy of the whole table after one load, to compare the second load against cell by cell.
    const FeedPropertyTable first = FDCOW.FeedPropertyTable;

    FDCOW.NumberOfOlderHeifers += 15;  // the dairy set-up adds heifers
    // Stock is a run result kept in the feed table, so the second load must leave it.
    FDCOW.FeedPropertyTable(FeedProperty::Stock, Feed::HqSilage) = -350.0f;
    FDCOW.FeedUseRows(FeedUseRow::MilkOrWeightSold, 2) = 10100.0f;  // a result of year 2
    LoadHerdInputs(FDCOW);

    EXPECT_EQ(FDCOW.NumberOfOlderHeifers, 40);
    EXPECT_FLOAT_EQ(FDCOW.FeedUseRows(FeedUseRow::MilkOrWeightSold, 2), 10100.0f);
    EXPECT_FLOAT_EQ(FDCOW.FeedPropertyTable(FeedProperty::Stock, Feed::HqSilage), -350.0f);
    // Exact equality: a property divided by 100 once more would differ, e.g. silage's NDF 0.301
    // would become 0.00301.
    for (FeedProperty p : Each(FeedProperty::CrudeProtein, FeedProperty::MostFed))
        for (const Feed f : Each<Feed>())
            EXPECT_EQ(FDCOW.FeedPropertyTable(p, f), first(p, f))
                << "property " << Position(p) << " feed " << Position(f);
}

// ---------------------------------------------------------------------------
// LoadCropInputs
// ---------------------------------------------------------------------------

TEST_F(LoaderTest, RunControlSiteCodesAndEnergy) {
    // Set before the load; the loader leaves it, so 4 is expected back.
    GENERAL.RunControl.SimulationYear = 4;
    LoadCropInputs(GENERAL);
    EXPECT_EQ(GENERAL.RunControl.NumberOfYears, 3);
    EXPECT_EQ(GENERAL.RunControl.FirstWeatherYear, 24);
    EXPECT_EQ(GENERAL.RunControl.UnitSystem, 2);
    EXPECT_EQ(GENERAL.RunControl.SimulationYear, 4);
    EXPECT_EQ(GENERAL.SoilType, 5);
    EXPECT_EQ(GENERAL.FarmType, 2);
    EXPECT_EQ(GENERAL.CowHousing, 6);
    // The negative code keeps its sign in GENERAL.
    EXPECT_EQ(GENERAL.HeiferHousing, -3);
    EXPECT_EQ(GENERAL.LactationGroupCount, 3);
    EXPECT_EQ(GENERAL.SilageHerdCode, 2);
    // SmallFarm set table k to k % 2.
    for (OptionalTable table : Each<OptionalTable>())
        EXPECT_EQ(GENERAL.OptionalTableFlags(table), Position(table) % 2) << Position(table);
    EXPECT_FLOAT_EQ(GENERAL.SolarPanels, 12.0f);
    EXPECT_FLOAT_EQ(GENERAL.ElectricalEfficiencyAdjustment, 1.1f);
    EXPECT_FLOAT_EQ(GENERAL.NitrificationAdjustment, 0.9f);
    EXPECT_FLOAT_EQ(GENERAL.PastureIrrigation, 7.0f);
}

// Grain-crop columns go to their own properties; columns 4 and 5 change
// nothing, Carbohydrate1 and Carbohydrate2 hold the built-in values.
TEST_F(LoaderTest, GrainCropRowsFollowTheirOwnMap) {
    // Row r column c holds 10 c + r, e.g. row 2 column 9 is 92, expected as Moisture 0.92.
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 12; ++c) farm_.GrainCropProperties(r, c) = 10.0f * c + r;
    LoadCropInputs(GENERAL);
    const struct {
        int column;
        FeedProperty property;
        bool percent;
    } map[] = {
        {1, FeedProperty::CrudeProtein, true},  {2, FeedProperty::NetEnergy, false},
        {3, FeedProperty::Ndf, true},           {6, FeedProperty::Tdn, true},
        {7, FeedProperty::Degradability, true}, {8, FeedProperty::Adip, true},
        {9, FeedProperty::Moisture, true},      {10, FeedProperty::YearUse, true},
        {11, FeedProperty::Phosphorus, false},  {12, FeedProperty::Potassium, false},
    };
    // Grain-crop rows keep the same row number in GENERAL.
    for (int r = 1; r <= 5; ++r) {
        for (const auto& m : map) {
            const float entered = 10.0f * m.column + r;
            EXPECT_FLOAT_EQ(GENERAL.GrainCropProperties(m.property, r),
                            m.percent ? entered / 100.0f : entered)
                << "row " << r << " column " << m.column;
        }
    }
    // Built-in per row, whatever was entered in columns 4 and 5.
    const float p5[5] = {0.28f, 0.004f, 0.036f, 0.036f, 0.036f};
    const float p6[5] = {0.31f, 0.52f, 0.68f, 0.68f, 0.68f};
    for (int r = 1; r <= 5; ++r) {
        EXPECT_FLOAT_EQ(GENERAL.GrainCropProperties(FeedProperty::Carbohydrate1, r), p5[r - 1]) << r;
        EXPECT_FLOAT_EQ(GENERAL.GrainCropProperties(FeedProperty::Carbohydrate2, r), p6[r - 1]) << r;
    }
}

// Season s fills column 26 + s; row 8 repeats row 4 (column 3), column 7 of
// a pasture-quality line is not used, net energy stays undivided; rows 1-13
// are cleared first while rows 14 and 15 keep their other columns.
TEST_F(LoaderTest, PastureSeasonTable) {
    // Season s column c holds 100 s + c.
    for (int s = 1; s <= 5; ++s)
        for (int c = 1; c <= 11; ++c) farm_.PastureQuality(s, c) = 100.0f * s + c;
    farm_.PastureAvailable = 250;
    farm_.CarbonSequestration = 1.5f;
    farm_.PastureGrowingSeason = 4;
    farm_.GrazingAnimals = 8;
    farm_.TimeOnPasture = 3;
    // Every cell starts as kUntouched so the test can tell cells written or cleared from cells
    // left alone.
    for (int r = 1; r <= 15; ++r)
        for (int c = 1; c <= 31; ++c) GENERAL.PastureSeasonTable(r, c) = kUntouched;
    LoadCropInputs(GENERAL);

    const Table2<float, 15, 31>& table = GENERAL.PastureSeasonTable;
    const struct {
        int row, column;
        bool percent;
    } map[] = {{2, 1, true}, {3, 2, false}, {4, 3, true},  {5, 4, true},   {6, 5, true},  {7, 6, true},
               {8, 3, true}, {9, 8, true},  {10, 9, true}, {14, 10, true}, {15, 11, true}};
    for (int s = 1; s <= 5; ++s) {
        for (const auto& m : map) {
            // E.g. season 2, rows 4 and 8: column 3 is 203, both expected as 2.03 in table column
            // 28; row 3 keeps net energy 202 undivided.
            const float entered = 100.0f * s + m.column;
            EXPECT_FLOAT_EQ(table(m.row, 26 + s), m.percent ? entered / 100.0f : entered)
                << "season " << s << " row " << m.row;
        }
        // Rows 1, 11 and 13 get no column of the quality line, so they keep the 0 of the clearing.
        EXPECT_FLOAT_EQ(table(1, 26 + s), 0.0f);
        EXPECT_FLOAT_EQ(table(11, 26 + s), 0.0f);
        EXPECT_FLOAT_EQ(table(13, 26 + s), 0.0f);
    }
    // Outside the season columns, rows 1-13 are cleared to 0 as well.
    EXPECT_FLOAT_EQ(table(1, 1), 0.0f);
    EXPECT_FLOAT_EQ(table(13, 26), 0.0f);
    // Rows 14 and 15 are written only in columns 27-31; their other columns keep kUntouched.
    EXPECT_FLOAT_EQ(table(14, 1), kUntouched);
    EXPECT_FLOAT_EQ(table(15, 26), kUntouched);

    EXPECT_FLOAT_EQ(GENERAL.PastureAvailable, 250.0f);
    EXPECT_FLOAT_EQ(GENERAL.CarbonSequestration, 1.5f);
    // PastureGrowingSeason, GrazingAnimals and TimeOnPasture are expected under these other names.
    EXPECT_EQ(GENERAL.PastureGrowthCurve, 4);
    EXPECT_EQ(GENERAL.GrazingGroupsCode, 8);
    EXPECT_EQ(GENERAL.GrazingTimeCode, 3);
}

TEST_F(LoaderTest, ForageStoresKeepTheirEighthValue) {
    for (int k = 1; k <= 8; ++k) {
        // k % 6 gives types 1-5, 0, 1, 2, so type 0 and repeated types are both covered.
        farm_.ForageStoreType(k) = k % 6;
        for (int v = 1; v <= 7; ++v) farm_.ForageStoreData(k, v) = 10.0f * k + v;
        // The eighth value is set in GENERAL beforehand, to check the loader copies values 1-7
        // only.
        GENERAL.ForageStoreData(k, 8) = kUntouched;
    }
    LoadCropInputs(GENERAL);
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(GENERAL.ForageStoreType(k), k % 6);
        for (int v = 1; v <= 7; ++v) EXPECT_FLOAT_EQ(GENERAL.ForageStoreData(k, v), 10.0f * k + v);
        EXPECT_FLOAT_EQ(GENERAL.ForageStoreData(k, 8), kUntouched);
    }
}

// ---------------------------------------------------------------------------
// LoadManureInputs
// ---------------------------------------------------------------------------

TEST_F(LoaderTest, ManureSystemCodesLandInTheirEntries) {
    // The two systems get different codes so that a swap between them shows.
    farm_.CollectionMethod = 5;
    farm_.ApplicationMethod = 2;
    farm_.ManureType = 4;
    farm_.StoragePeriod = 3;
    farm_.StorageType = 6;
    farm_.Incorporation = 4;
    farm_.CollectionMethod2 = 3;
    farm_.ApplicationMethod2 = 3;
    farm_.ManureType2 = 2;
    farm_.StoragePeriod2 = 5;
    farm_.StorageType2 = 1;
    farm_.Incorporation2 = 2;
    farm_.ExportForm = 2;
    for (int g = 1; g <= kAnimalGroups; ++g) {
        // Group g gets bedding g in the first system and 7 − g in the second.
        farm_.BeddingType(g) = static_cast<std::int8_t>(g);
        farm_.BeddingType2(g) = static_cast<std::int8_t>(7 - g);
    }
    LoadManureInputs(MANURE);

    const ManureSystemCodes& codes = MANURE.ManureSystemCodes;
    EXPECT_EQ(codes.CollectionMethod(ManureSystem::First), 5);
    EXPECT_EQ(codes.CollectionMethod(ManureSystem::Second), 3);
    EXPECT_EQ(codes.ApplicationMethod(ManureSystem::First), 2);
    EXPECT_EQ(codes.ApplicationMethod(ManureSystem::Second), 3);
    EXPECT_EQ(codes.StoragePeriod(ManureSystem::First), 3);
    EXPECT_EQ(codes.StoragePeriod(ManureSystem::Second), 5);
    EXPECT_EQ(codes.StorageType(ManureSystem::First), 6);
    EXPECT_EQ(codes.StorageType(ManureSystem::Second), 1);
    EXPECT_EQ(MANURE.ManureType(ManureSystem::First), 4);
    EXPECT_EQ(MANURE.ManureType(ManureSystem::Second), 2);
    EXPECT_EQ(MANURE.IncorporationCode(ManureSystem::First), 4);
    EXPECT_EQ(MANURE.IncorporationCode(ManureSystem::Second), 2);
    EXPECT_EQ(MANURE.ManureExportForm, 2);
    for (AnimalGroup g : Each<AnimalGroup>()) {
        EXPECT_EQ(MANURE.BeddingType(g, ManureSystem::First), Position(g));
        EXPECT_EQ(MANURE.BeddingType(g, ManureSystem::Second), 7 - Position(g));
    }
}

// Round stores in single precision with pi as 3.1416.
TEST_F(LoaderTest, StoreGeometry) {
    const struct {
        float diameter, depth, area, volume;
    } cases[] = {{2, 1, 3.1416f, 3.1416f}, {0, 4, 0, 0}, {30, 4, 706.86f, 2827.44f}};
    for (const auto& c : cases) {
        farm_.StorageDiameter = c.diameter;
        farm_.StorageDepth = c.depth;
        // Both stores get the same size, so one expected pair checks each system.
        farm_.StorageDiameter2 = c.diameter;
        farm_.StorageDepth2 = c.depth;
        LoadManureInputs(MANURE);
        for (ManureSystem s : Each<ManureSystem>()) {
            EXPECT_FLOAT_EQ(MANURE.ManureSystemCodes.StorageArea(s), c.area) << c.diameter;
            EXPECT_FLOAT_EQ(MANURE.ManureSystemCodes.StorageVolume(s), c.volume) << c.diameter;
        }
    }
}

TEST_F(LoaderTest, SharesAcidificationAndStackLists) {
    // 25 % to the second system leaves 0.75 for the first.
    farm_.SecondSystemShare = 25;
    // List positions: acidification 1 gives 0.33, moisture position 4 gives 65 and C:N position 0
    // gives 20.
    farm_.ManureAcidification = 1;
    farm_.TargetMoisture = 4;
    farm_.TargetCarbonNitrogen = 0;
    LoadManureInputs(MANURE);
    EXPECT_FLOAT_EQ(MANURE.SystemShare(ManureSystem::First), 0.75f);
    EXPECT_FLOAT_EQ(MANURE.SystemShare(ManureSystem::Second), 0.25f);
    EXPECT_FLOAT_EQ(MANURE.AcidificationFactor, 0.33f);
    EXPECT_FLOAT_EQ(MANURE.StackTargetMoisture, 65.0f);
    EXPECT_FLOAT_EQ(MANURE.StackTargetCarbonNitrogen, 20.0f);

    // A list position outside 0-4 leaves the target as it was.
    farm_.ManureAcidification = 0;
    // Positions 5 and −1 lie outside the list, so the 65 and 20 from the first load stay, while
    // acidification 0 gives a factor of 1.0.
    farm_.TargetMoisture = 5;
    farm_.TargetCarbonNitrogen = -1;
    LoadManureInputs(MANURE);
    EXPECT_FLOAT_EQ(MANURE.AcidificationFactor, 1.0f);
    EXPECT_FLOAT_EQ(MANURE.StackTargetMoisture, 65.0f);
    EXPECT_FLOAT_EQ(MANURE.StackTargetCarbonNitrogen, 20.0f);
}

TEST_F(LoaderTest, ManureValuesAreCopiedInOrder) {
    // Values 1-10 follow the order of the ImportExport entries, so each entry's value equals its
    // position.
    farm_.ImportedManure = 1;
    farm_.ImportedDryMatter = 2;
    farm_.ImportedNitrogen = 3;
    farm_.ImportedOrganicNitrogen = 4;
    farm_.ImportedPhosphorus = 5;
    farm_.ImportedPotassium = 6;
    farm_.ExportedManure = 7;
    for (int k = 1; k <= 3; ++k) farm_.ImportExportExtra(k) = 7.0f + k;
    for (int k = 1; k <= 10; ++k) farm_.DigesterParameters(k) = 20.0f + k;
    // Expected back as the stack options 1, 2, 2, 9, 1 in the order set here.
    farm_.TurningTemperatureMax = 1;
    farm_.TurningTemperatureMin = 2;
    farm_.StackCover = 2;
    farm_.CompostStartMonth = 9;
    farm_.PileTurned = 1;
    farm_.AddedMaterial = 3;
    farm_.AddedMaterialNitrogen = 0.2f;
    farm_.AddedMaterialCarbonNitrogen = 400;
    farm_.AddedMaterialMoisture = 30;
    farm_.AddedMaterialDensity = 0.25f;
    farm_.FlareEfficiency = 80;
    farm_.SolidsRemoved = 15;
    farm_.RainNitrogen = 0.8f;
    LoadManureInputs(MANURE);

    for (ImportExport entry : Each<ImportExport>())
        EXPECT_FLOAT_EQ(MANURE.ImportExportValues(entry), static_cast<float>(Position(entry)))
            << Position(entry);
    for (DigesterValue v : Each<DigesterValue>())
        EXPECT_FLOAT_EQ(MANURE.DigesterParameters(v), 20.0f + Position(v)) << Position(v);
    const int options[5] = {1, 2, 2, 9, 1};
    for (StackOption option : Each<StackOption>())
        EXPECT_EQ(MANURE.StackOptions(option), options[Position(option) - 1]) << Position(option);
    EXPECT_EQ(MANURE.StackAddedMaterial, 3);
    EXPECT_FLOAT_EQ(MANURE.AddedMaterialValues(AddedMaterial::CarbonNitrogen), 400.0f);
    EXPECT_FLOAT_EQ(MANURE.AddedMaterialValues(AddedMaterial::Density), 0.25f);
    EXPECT_FLOAT_EQ(MANURE.FlareEfficiency, 80.0f);
    EXPECT_FLOAT_EQ(MANURE.SolidsRemoved, 15.0f);
    EXPECT_FLOAT_EQ(MANURE.RainNitrogen, 0.8f);
}

// Soil rows 1-12 and 13-16 of the farm record fill rows 1-12 and 19-22;
// rows 13-18 are left alone.
TEST_F(LoaderTest, SoilTypeTableRows) {
    // Row r column t holds 100 r + t.
    for (int r = 1; r <= 16; ++r)
        for (int t = 1; t <= 12; ++t) farm_.SoilTable(r, t) = 100.0f * r + t;
    for (int t = 1; t <= 12; ++t)
        for (int r = 13; r <= 18; ++r) MANURE.SoilTypeTable(AxisAt<SoilRow>(r), t) = kUntouched;
    for (int k = 1; k <= 4; ++k) farm_.SoilSiteValues(k) = 0.5f * k;
    LoadManureInputs(MANURE);
    for (int t = 1; t <= 12; ++t) {
        for (int r = 1; r <= 12; ++r)
            EXPECT_FLOAT_EQ(MANURE.SoilTypeTable(AxisAt<SoilRow>(r), t), 100.0f * r + t);
        for (int r = 13; r <= 18; ++r)
            EXPECT_FLOAT_EQ(MANURE.SoilTypeTable(AxisAt<SoilRow>(r), t), kUntouched);
        // Farm rows 13-16 move down by 6, e.g. farm row 13 column 1 (1301) lands in row 19.
        for (int r = 19; r <= 22; ++r)
            EXPECT_FLOAT_EQ(MANURE.SoilTypeTable(AxisAt<SoilRow>(r), t), 100.0f * (r - 6) + t);
    }
    // 0.5 × 3: the third site value.
    EXPECT_FLOAT_EQ(MANURE.SoilSiteValues(SoilSite::MineralisationRate), 1.5f);
}

// ---------------------------------------------------------------------------
// Diagnostic files
// ---------------------------------------------------------------------------

TEST_F(LoaderTest, DiagnosticFiles) {
    FDCOW.NumberOfCows = 100;
    // 2.5 kg of housing ammonia on day 1 for 100 cows fits the 25.00 printed, 2.5 × 1000 / 100.
    MANURE.Emissions(Gas::Ammonia).Series(Source::Housing, 1) = 2.5f;  // kg/day
    MANURE.Emissions(Gas::Ammonia).Series(Source::Housing, 365) = 3.25f;
    WriteEmissionsDebugFile(FDCOW, MANURE);
    const std::string emissions = ReadFile("Emissions.dat");
    // One line per day, each a 10-wide field plus a newline.
    EXPECT_EQ(emissions.size(), 365u * 11u);
    // Day 2 was never set, so it prints 0.00.
    EXPECT_EQ(emissions.substr(0, 22), "     25.00\n      0.00\n");
    // The last line is day 365: 3.25 × 1000 / 100 = 32.50.
    EXPECT_EQ(emissions.substr(364 * 11), "     32.50\n");

    FDCOW.NumberOfCows = 0;  // a farm without cows writes zeros
    WriteEmissionsDebugFile(FDCOW, MANURE);
    // With no cows, day 1 prints 0.00 rather than a per-cow value.
    EXPECT_EQ(ReadFile("Emissions.dat").substr(0, 11), "      0.00\n");

    // Set straight in MANURE, not loaded from the farm, to check only the writer.
    MANURE.ManureSystemCodes.CollectionMethod(ManureSystem::First) = 5;
    MANURE.ManureSystemCodes.CollectionMethod(ManureSystem::Second) = 3;
    MANURE.ManureSystemCodes.StorageArea(ManureSystem::First) = 706.86f;
    MANURE.SystemShare(ManureSystem::First) = 0.75f;
    MANURE.SystemShare(ManureSystem::Second) = 0.25f;
    WriteManureInfoDebugFile(MANURE);
    const std::string info = ReadFile("manureinfo.dat");
    // Each line holds a tab, a label and one column per system; the second store's area, never
    // set, prints 0.00.
    EXPECT_EQ(info.substr(0, info.find('\n') + 1), "\t  Collection method          5          3\n");
    EXPECT_NE(info.find("\t  Storage area (m2)        706.86       0.00 \n"), std::string::npos);
    EXPECT_NE(info.find("\t  System share               0.75       0.25 \n"), std::string::npos);
    int lines = 0;
    for (char ch : info) lines += ch == '\n';
    // The file holds 11 lines in all.
    EXPECT_EQ(lines, 11);
}

}  // namespace
