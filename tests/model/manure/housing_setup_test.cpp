// Housing and bedding set-up of a run: bedding of bedded packs, bedding per
// group, the herd's manure volume and the part outside housing, the water
// fractions of the collected manure, stacks and sulfur.
#include "model/manure/housing_setup.h"

#include <gtest/gtest.h>

#include <cmath>

#include "manure_test_support.h"
#include "model/manure/manure_codes.h"

namespace {

// Sums of a few hundred thousand kilograms in single precision: a relative
// 1e-5 holds the rounding and catches any wrong factor.
void ExpectRelative(float actual, double expected, const char* what) {
    EXPECT_NEAR(actual, expected, 1e-5 * std::fabs(expected) + 1e-6) << what;
}

class HousingSetUpTest : public ManureChainTest {
protected:
    // A dairy herd of 185 head: groups 1-4 cows, 5 young and 6 older heifers.
    // Group 4 (dry cows) is the heaviest but never sets the reference weight.
    static void DairyHerd() {
        GENERAL.FarmType = FarmTypes::Dairy;
        const float heads[6][2] = {{10, 20}, {0, 30}, {0, 20}, {0, 20}, {0, 40}, {0, 35}};
        const float weight[6] = {600, 650, 680, 700, 300, 500};
        for (AnimalGroup g : Each<AnimalGroup>()) {
            FDCOW.GroupTraits(Trait::Animals, g, TraitSlot::FirstLactation) = heads[Position(g) - 1][0];
            FDCOW.GroupTraits(Trait::Animals, g, TraitSlot::LaterLactation) = heads[Position(g) - 1][1];
            FDCOW.GroupTraits(Trait::BodyWeight, g, TraitSlot::Group) = weight[Position(g) - 1];
        }
        Herd.TotalAnimals = 185.0f;
        FDCOW.NumberOfCows = 100;
        FDCOW.ForageUseCode = 0;
        FDCOW.FeedSulfurFactor = 1.0f;
        MANURE.SystemShare(ManureSystem::First) = 0.75f;
        MANURE.SystemShare(ManureSystem::Second) = 0.25f;
        MANURE.BeddingAmount(ManureSystem::First) = 2.0f;
        MANURE.BeddingAmount(ManureSystem::Second) = 4.0f;
        const int bedding[6] = {BeddingCode::Sawdust, BeddingCode::Straw, BeddingCode::ManureSolids,
                                BeddingCode::None,    BeddingCode::Sand,  BeddingCode::ChoppedStraw};
        for (AnimalGroup g : Each<AnimalGroup>())
            MANURE.BeddingType(g, ManureSystem::First) = bedding[Position(g) - 1];
        MANURE.ManureGroupValues = {{0.3f, 0.8f, 0.87f, 0.9f, 0.94f}};
        MANURE.ManureType(ManureSystem::First) = ManureTypeCode::Slurry;
        MANURE.ManureType(ManureSystem::Second) = ManureTypeCode::Solid;
        ManureSystemCodes& codes = MANURE.ManureSystemCodes;
        codes.CollectionMethod(ManureSystem::First) = CollectionCode::ScraperLoader;
        codes.CollectionMethod(ManureSystem::Second) = CollectionCode::ScraperLoader;
        codes.StorageType(ManureSystem::First) = StorageTypeCode::TopLoadedTank;
        codes.StoragePeriod(ManureSystem::First) = StoragePeriodCode::SixMonths;
        codes.StorageArea(ManureSystem::First) = 700.0f;
        codes.StorageVolume(ManureSystem::First) = 2800.0f;
        codes.StorageType(ManureSystem::Second) = StorageTypeCode::Stack;
        codes.StoragePeriod(ManureSystem::Second) = StoragePeriodCode::NineMonths;
        // Half-day grazing of the older heifers over a six-month season.
        GENERAL.PastureAvailable = 100.0f;
        GENERAL.PastureGrowthCurve = 3;
        GENERAL.GrazingTimeCode = 2;
        GENERAL.GrazingGroupsCode = 1;
        // 10 % of the collected solids exported, 50 t of manure at 20 % DM imported.
        MANURE.ImportExportValues(ImportExport::ExportPercent) = 10.0f;
        MANURE.ImportExportValues(ImportExport::ImportedAmount) = 0.5f;
        MANURE.ImportExportValues(ImportExport::ImportedDryMatter) = 20.0f;
    }
};

TEST_F(HousingSetUpTest, DairyHerdGetsItsBeddingManureAndWaterFractions) {
    DairyHerd();
    SetUpHousing();

    // Bedding rate 0.75 x 2 + 0.25 x 4 = 2.5 kg; reference weight 650 kg;
    // groups bedded with none or manure solids get nothing, sand does.
    const double bedding[6] = {25.269230769230766, 27.375, 0.0, 0.0, 16.846153846153843, 24.56730769230769};
    for (AnimalGroup g : Each<AnimalGroup>()) ExpectRelative(MANURE.GroupBedding(g), bedding[Position(g) - 1], "group bedding");
    ExpectRelative(MANURE.YearBeddingDryMatter(), 94.0576923076923, "year's bedding");

    // Vm = 94600 kg x (0.0116 + 2.5 / 635.6) x 365 x 1.1 = 589984 kg; half-day
    // grazing of heifers in a six-month season puts 0.8 x 0.083 x 6 x 0.4 / 2 of it outside.
    ExpectRelative(Chain.Manure.PastureManureVolume, 47009.91872955368, "outside housing");
    ExpectRelative(MANURE.TotalManureHandled(), 545686.5196917092, "manure handled");

    ExpectRelative(Chain.ManureMoisture(ManureSystem::First), 0.8660923157049543, "system 1 water");
    ExpectRelative(Chain.ManureMoisture(ManureSystem::Second), 0.7321846314099086, "system 2 water");
    ExpectRelative(Chain.MixedManureMoisture, 0.8326153946311929, "both systems' water");

    // System 2's nine-month stack holds 0.75 of its collected manure; system
    // 1's tank keeps the dimensions of the farm file.
    ExpectRelative(MANURE.ManureSystemCodes.StorageVolume(ManureSystem::Second), 380.1410865119999,
                   "stack volume");
    ExpectRelative(MANURE.ManureSystemCodes.StorageArea(ManureSystem::Second), 190.07054325599995,
                   "stack area");
    EXPECT_EQ(MANURE.ManureSystemCodes.StorageVolume(ManureSystem::First), 2800.0f);
    EXPECT_EQ(MANURE.ManureSystemCodes.StorageArea(ManureSystem::First), 700.0f);

    EXPECT_FLOAT_EQ(Chain.Manure.ManureSulfurContent, 0.6f);
    EXPECT_EQ(Warnings("Year"), 0);
}

TEST_F(HousingSetUpTest, StacksAreSizedForTheirStoragePeriod) {
    const struct {
        int period;
        double share;  // of the year's collected manure of the system
    } cases[] = {
        {StoragePeriodCode::TwelveMonths, 1.0},
        {StoragePeriodCode::NineMonths, 0.75},
        {StoragePeriodCode::SixMonths, 0.5833333},
        {StoragePeriodCode::FourMonths, 0.5833333},
        {StoragePeriodCode::None, 0.0},
    };
    for (const auto& c : cases) {
        ResetRecords();
        DairyHerd();
        MANURE.ManureSystemCodes.StoragePeriod(ManureSystem::Second) = c.period;
        SetUpHousing();
        ExpectRelative(MANURE.ManureSystemCodes.StorageVolume(ManureSystem::Second),
                       380.1410865119999 / 0.75 * c.share, "stack volume by period");
    }
}

TEST_F(HousingSetUpTest, LiquidSlurryLosesHalfItsShareOfTheManureWithoutBedding) {
    DairyHerd();
    MANURE.ManureType(ManureSystem::First) = ManureTypeCode::LiquidSlurry;
    GENERAL.PastureAvailable = 0.0f;
    SetUpHousing();
    // Vm - 0.5 Vx share(1) with Vx = 0.0116 x 94600 x 365; the water fraction
    // keeps its form with Vx and Vb both scaled by 1 - 0.5 x 0.75.
    const double vm = 589983.9197986154 - 0.5 * 0.0116 * 94600 * 365 * 0.75;
    ExpectRelative(MANURE.TotalManureHandled(), 0.9 * vm + 10000.0, "manure handled");
    ExpectRelative(Chain.ManureMoisture(ManureSystem::First), 1.0 - 0.06 * 1.3390768428198567,
                   "liquid-slurry water");
}

TEST_F(HousingSetUpTest, BeddedPackTakesTheBeddingOfTheOtherSystem) {
    DairyHerd();
    GENERAL.CowHousing = HousingCode::BeddedPack;
    GENERAL.HeiferHousing = HousingCode::BeddedPack;
    MANURE.BeddingAmount(ManureSystem::First) = 0.0f;
    for (AnimalGroup g : Each<AnimalGroup>())
        MANURE.BeddingType(g, ManureSystem::Second) = BeddingCode::Straw;
    SetUpHousing();
    EXPECT_EQ(MANURE.BeddingAmount(ManureSystem::First), 4.0f);
    for (AnimalGroup g : Each<AnimalGroup>())
        EXPECT_EQ(MANURE.BeddingType(g, ManureSystem::First), BeddingCode::Straw) << Position(g);
    EXPECT_EQ(Warnings("pack-without-bedding"), 0);

    // Heifers on a pack with bedding only in system 1.
    ResetRecords();
    DairyHerd();
    GENERAL.HeiferHousing = HousingCode::BeddedPack;
    MANURE.BeddingAmount(ManureSystem::Second) = 0.0f;
    SetUpHousing();
    EXPECT_EQ(MANURE.BeddingAmount(ManureSystem::Second), 2.0f);
    EXPECT_EQ(MANURE.BeddingType(DairyGroup::EarlyLactation, ManureSystem::Second), BeddingCode::Sawdust);
    EXPECT_EQ(MANURE.BeddingType(DairyGroup::LateLactation, ManureSystem::Second), BeddingCode::ManureSolids);
}

TEST_F(HousingSetUpTest, BeddedPacksWithoutAnyBeddingAreReportedOncePerSide) {
    DairyHerd();
    GENERAL.CowHousing = HousingCode::BeddedPack;
    GENERAL.HeiferHousing = HousingCode::BeddedPack;
    MANURE.BeddingAmount(ManureSystem::First) = 0.0f;
    MANURE.BeddingAmount(ManureSystem::Second) = 0.0f;
    SetUpHousing();
    EXPECT_EQ(Warnings("pack-without-bedding"), 2);
    EXPECT_EQ(MANURE.YearBeddingDryMatter(), 0.0f);
}

TEST_F(HousingSetUpTest, WaterFractionStaysWithinBoundsWithAWarning) {
    // Dry manure (30 % water) under 5 kg of bedding a head would be wetter
    // than nothing: 1 - 0.7 (1 + 5 / 7.37296) = -0.175.
    DairyHerd();
    MANURE.ManureType(ManureSystem::First) = ManureTypeCode::Dry;
    MANURE.ManureType(ManureSystem::Second) = ManureTypeCode::Dry;
    MANURE.BeddingAmount(ManureSystem::First) = 5.0f;
    MANURE.BeddingAmount(ManureSystem::Second) = 5.0f;
    SetUpHousing();
    for (ManureSystem s : Each<ManureSystem>()) EXPECT_EQ(Chain.ManureMoisture(s), 0.0f) << Position(s);
    EXPECT_EQ(Chain.MixedManureMoisture, 0.0f);
    EXPECT_EQ(Warnings("moisture-outside"), 1);

    // Manure of no dry matter would divide the stack by zero.
    ResetRecords();
    DairyHerd();
    MANURE.ManureGroupValues(ManureTypeCode::Solid) = 1.0f;
    SetUpHousing();
    EXPECT_FLOAT_EQ(Chain.ManureMoisture(ManureSystem::Second), 0.99f);
    EXPECT_TRUE(std::isfinite(MANURE.ManureSystemCodes.StorageVolume(ManureSystem::Second)));
    EXPECT_EQ(Warnings("moisture-outside"), 2);  // one more
}

// The lots' soil (soil type 12) enters the texture and soil-carbon
// equations of a dry lot or bedded pack as percentages: one outside them
// stops the run at set-up, naming its line; without a lot the column is not
// used and the run goes on. (Its drainage is held to its range by the run's
// start, from the farm-file reader's table.)
TEST_F(HousingSetUpTest, ALotSoilValueOutsideItsRangeStopsAFarmWithALot) {
    struct Case {
        SoilRow row;
        float value;
        const char* named;
    };
    const Case cases[] = {
        {SoilRow::OrganicMatter, 700.0f, "line 16 organic matter 700"},
        {SoilRow::Sand, -999.0f, "line 20 sand -999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        for (const int housing : {HousingCode::DryLot, HousingCode::FreeStallNatural}) {
            SetUp();
            DairyHerd();
            GENERAL.CowHousing = housing;
            MANURE.SoilTypeTable(c.row, 12) = c.value;
            if (housing == HousingCode::DryLot) {
                testing_support::ExpectStopNaming([] { SetUpHousing(); }, c.named);
            } else {
                EXPECT_NO_THROW(SetUpHousing());
            }
        }
    }
}

TEST_F(HousingSetUpTest, FarmWithoutAnimalsTakesItsManureFromImports) {
    MANURE.ManureSystemCodes.CollectionMethod(ManureSystem::First) = CollectionCode::Flush;
    MANURE.ManureSystemCodes.CollectionMethod(ManureSystem::Second) = CollectionCode::HandScraping;
    MANURE.ImportExportValues(ImportExport::ImportedAmount) = 2.0f;
    MANURE.ImportExportValues(ImportExport::ImportedDryMatter) = 25.0f;
    SetUpHousing();
    EXPECT_EQ(MANURE.ManureSystemCodes.CollectionMethod(ManureSystem::First), CollectionCode::None);
    EXPECT_EQ(MANURE.ManureSystemCodes.CollectionMethod(ManureSystem::Second), CollectionCode::None);
    for (ManureSystem s : Each<ManureSystem>())
        EXPECT_FLOAT_EQ(Chain.ManureMoisture(s), 0.75f) << Position(s);
    EXPECT_FLOAT_EQ(Chain.MixedManureMoisture, 0.75f);
    EXPECT_FLOAT_EQ(MANURE.TotalManureHandled(), 50000.0f);

    // Imported manure with no dry matter given is held at 0.99.
    MANURE.ImportExportValues(ImportExport::ImportedDryMatter) = 0.0f;
    SetUpHousing();
    EXPECT_FLOAT_EQ(Chain.MixedManureMoisture, 0.99f);
    EXPECT_EQ(Warnings("moisture-outside"), 0);
}

TEST_F(HousingSetUpTest, GrazingRulesSetTheManureOutsideHousing) {
    const double vm = 589983.9197986154;
    const double season = 0.8 * vm * 0.083 * 6;
    const struct {
        const char* name;
        int time, groups;
        double expected;
    } cases[] = {
        {"quarter days, heifers", 1, 0, season * 0.4 / 3},
        {"full days in the season, all heifers and dry cows", 3, 3, season * 0.4 / 1},
        {"half days, dry cows", 2, 4, season * 0.2 / 2},
        {"half days, all cows", 2, 6, season / 2},
        {"full days all year", 4, 8, 0.85 * vm},
    };
    for (const auto& c : cases) {
        ResetRecords();
        DairyHerd();
        GENERAL.GrazingTimeCode = c.time;
        GENERAL.GrazingGroupsCode = c.groups;
        SetUpHousing();
        ExpectRelative(Chain.Manure.PastureManureVolume, c.expected, c.name);
    }
}

TEST_F(HousingSetUpTest, BeefHerdCountsItsMonthlyGroups) {
    GENERAL.FarmType = FarmTypes::Beef;
    Herd.TotalAnimals = 60.0f;
    Herd.HerdBreedRow = 2;
    Herd.MatureCowWeight = 550.0f;
    FDCOW.BeefBreedTable(BeefBreedRow::MatureWeight, 2) = 600.0f;  // the reference weight
    FDCOW.ForageUseCode = 1;
    FDCOW.NumberOfCows = 40;
    FDCOW.NumberOfFinishing = 20;
    MANURE.SystemShare(ManureSystem::First) = 1.0f;
    MANURE.BeddingAmount(ManureSystem::First) = 3.0f;
    MANURE.BeddingType(DairyGroup::LateLactation, ManureSystem::First) =
        BeddingCode::Straw;  // only the cows are bedded
    MANURE.ManureGroupValues = {{0.3f, 0.8f, 0.87f, 0.9f, 0.94f}};
    MANURE.ManureType(ManureSystem::First) = ManureTypeCode::Solid;
    MANURE.ManureType(ManureSystem::Second) = ManureTypeCode::Solid;
    for (int month = 1; month <= 12; ++month) {
        Herd.BeefGroupTables(BeefTable::Animals, month, DairyGroup::LateLactation) = 40.0f;  // cows
        Herd.BeefGroupTables(BeefTable::BodyWeight, month, DairyGroup::LateLactation) = 600.0f;
        Herd.BeefGroupTables(BeefTable::Animals, month, DairyGroup::OlderHeifers) = month <= 6 ? 20.0f : 0.0f;  // finishing cattle
        Herd.BeefGroupTables(BeefTable::BodyWeight, month, DairyGroup::OlderHeifers) = 450.0f;
    }
    SetUpHousing();
    // Cows: 40 x 600 / 600 x 3 kg x 30.4 days a month over 12 months.
    ExpectRelative(MANURE.GroupBedding(DairyGroup::LateLactation), 12 * 40 * 3 * 30.4 / 1000, "cows' bedding");
    EXPECT_EQ(MANURE.GroupBedding(DairyGroup::OlderHeifers), 0.0f);
    // Am = 40 x 600 + 6 months x 20 x 450 / 12 = 28500 kg; finishing cattle
    // do not outnumber the cows, so the volume stays whole.
    ExpectRelative(MANURE.TotalManureHandled(), 28500 * (0.0116 + 3 / 635.6) * 365, "manure handled");
}

TEST(CowManureShare, SplitsTheExcretionBetweenTheSides) {
    ClearModelRecords(FDCOW, GENERAL, MANURE);
    GENERAL.FarmType = FarmTypes::Dairy;
    GENERAL.CowHousing = HousingCode::DryLot;
    GENERAL.HeiferHousing = HousingCode::FreeStallAndLot;
    FDCOW.NumberOfCows = 100;
    FDCOW.NumberOfOlderHeifers = 40;
    FDCOW.NumberOfYoungHeifers = 35;
    // f = 0.6 x 100 / (0.6 x 100 + 0.4 x 75) = 2 / 3.
    EXPECT_FLOAT_EQ(CowManureShare(), 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(LotManureShare(), 2.0f / 3.0f + 0.5f / 3.0f);

    GENERAL.FarmType = FarmTypes::BeefBackgrounding;
    EXPECT_EQ(CowManureShare(), 0.0f);
    EXPECT_FLOAT_EQ(LotManureShare(), 0.5f);
}

}  // namespace
