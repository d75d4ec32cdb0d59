// The stack's loading, contents, amendment, turning, aeration and hourly
// ammonia on small piles worked by hand.
#include "model/manure/stacked_manure.h"

#include <gtest/gtest.h>

#include "manure_test_support.h"
#include "model/manure/manure_codes.h"
#include "model/manure/stack_aeration.h"
#include "model/manure/stack_contents.h"
#include "model/manure/stack_loading.h"
#include "model/media/stack_gas.h"

namespace {

TEST(StackAmendment, WorkedAmounts) {
    // 50 kg N and 1000 kg C brought to 25 with straw (0.4 % N, C:N 105).
    EXPECT_FLOAT_EQ(AmendmentAmount(1000.0f, 50.0f, 25.0f, 0.4f, 105.0f), 781.25f);
    // 10 kg N and 400 kg C (C:N 40) brought to 25 with the nitrogen
    // amendment (100 % N, C:N 15): (400 - 250) / (25 - 15) = 15 kg.
    EXPECT_FLOAT_EQ(AmendmentAmount(400.0f, 10.0f, 25.0f, 100.0f, 15.0f), 15.0f);
    // Nothing when the amount is negative or undefined.
    EXPECT_EQ(AmendmentAmount(1000.0f, 35.0f, 25.0f, 0.4f, 105.0f), 0.0f);  // C:N 28.6: between 25 and 30
    EXPECT_EQ(AmendmentAmount(1000.0f, 50.0f, 25.0f, 0.4f, 25.0f), 0.0f);   // the material's own ratio
    EXPECT_EQ(AmendmentAmount(1000.0f, 50.0f, 25.0f, 0.0f, 105.0f), 0.0f);  // no nitrogen in it
}

TEST(StackAeration, PorosityFloor) {
    EXPECT_FLOAT_EQ(StackPorosity(900.0f, 1.0f, 1.37f), 0.01f);
    EXPECT_NEAR(StackPorosity(200.0f, 1.5f, 1.37f), 1.0f - 500.0f / 1370.0f, 1e-6f);
}

class StackTest : public ManureChainTest {
protected:
    // One period of system `system`'s stack over the whole year; the pile's
    // pools in both parts of period 1.
    void Pile(ManureSystem system, float organicN, float carbon, float dryMatter) {
        PackState& pack = Chain.Pack;
        pack.StackSystem = system;
        pack.StackPeriodCount = 1;
        pack.MineralShare = 0.15f;
        Soil.ParticleDensity = 1.37f;
        for (const StackPart part : Each<StackPart>()) {
            pack.StackOrganicN(1, part) = organicN / 2.0f;
            pack.StackCarbon1(1, part) = carbon / 2.0f;
            pack.StackDryMatter(1, part) = dryMatter / 2.0f;
        }
        pack.StackNitrogenShare(1) = organicN / dryMatter;
    }

    // A dairy farm of 100 cows housed on `cowCode` and 40 heifers in free
    // stalls, all housed all year, into system 1.
    static void DairyFarm(int cowCode) {
        GENERAL.FarmType = FarmTypes::Dairy;
        GENERAL.CowHousing = cowCode;
        GENERAL.HeiferHousing = HousingCode::FreeStallNatural;
        FDCOW.NumberOfCows = 100;
        FDCOW.NumberOfYoungHeifers = 40;
        MANURE.SystemShare(ManureSystem::First) = 1.0f;
        MANURE.CollectedManureYear(1) = 730.0f;
        for (int m = 1; m <= 12; ++m) Herd.MonthlyExcretedN(m, ExcretedNitrogen::Fecal) = 20.0f;
        for (int d = 1; d <= kDaysPerYear; ++d) Chain.ConfinementFraction(d) = 1.0f;
    }
};

TEST_F(StackTest, FormingAFirstSystemPileWithStraw) {
    Pile(ManureSystem::First, 50.0f, 1000.0f, 2000.0f);
    MANURE.StackAddedMaterial = 1;
    SetAmendmentCarbonShare(ManureSystem::First);
    Soil.MediumDayCount = 1;
    StackContents(StackContentsMode::Form, 1, 0);
    const PackState& pack = Chain.Pack;
    // Straw to a C:N of 25: 781.25 kg of straw with 3.125 kg of N.
    EXPECT_FLOAT_EQ(pack.StackSolids(StackSolid::Added, 1), 781.25f);
    EXPECT_FLOAT_EQ(pack.StackOrganicN(1, StackPart::Upper) + pack.StackOrganicN(1, StackPart::Lower),
                    53.125f);
    const float carbon = pack.StackCarbon1(1, StackPart::Upper) + pack.StackCarbon1(1, StackPart::Lower) +
                         pack.StackCarbon3(1, StackPart::Upper) + pack.StackCarbon3(1, StackPart::Lower);
    EXPECT_FLOAT_EQ(carbon / 53.125f, 25.0f);
    // Water 1.5 times the dry matter, each part holding half of every pool.
    const float dm = pack.StackDryMatter(1, StackPart::Upper) + pack.StackDryMatter(1, StackPart::Lower);
    EXPECT_FLOAT_EQ(pack.StackWater(1, StackPart::Upper) + pack.StackWater(1, StackPart::Lower), 1.5f * dm);
    EXPECT_FLOAT_EQ(pack.StackWater(1, StackPart::Upper), pack.StackWater(1, StackPart::Lower));
    EXPECT_EQ(pack.PileFormed, 1);
    // Geometry: 2000 kg of manure solids at 175 kg/m3 and the straw at 135 kg/m3.
    const float volume = 2000.0f / 175.0f + 781.25f / 135.0f;
    EXPECT_NEAR(pack.StackVolume, volume, 1e-3f);
    EXPECT_NEAR(pack.StackAreas(StackFace::Top), volume / 2.625f * 3.94f, 1e-3f);
    EXPECT_FLOAT_EQ(pack.PackDepth, 33.4f);
    EXPECT_LE(pack.StackDryBulkDensity, 1370.0f);
}

TEST_F(StackTest, DensitiesAreCappedOnFormingAndDaily) {
    // Dense solids: the cap is 1000 times the particle density when formed ...
    Pile(ManureSystem::First, 10.0f, 150.0f, 1000.0f);
    Soil.ParticleDensity = 0.1f;
    Soil.MediumDayCount = 1;
    StackContents(StackContentsMode::Form, 1, 0);
    EXPECT_FLOAT_EQ(Chain.Pack.StackDryBulkDensity, 100.0f);
    EXPECT_FLOAT_EQ(Chain.Pack.StackWetBulkDensity, 100.0f);
    // ... and 2300 kg/m3 on the daily updates, with a residue of its own density.
    GENERAL.MediumArea(Medium::Stack) = 1.0f;
    Soil.Pools.LayerMicrobialC(1) = 1e6f;
    Soil.MediumDayCount = 2;
    StackContents(StackContentsMode::Static, 1, 2);
    EXPECT_LE(Chain.Pack.StackDryBulkDensity, 2300.0f);
    EXPECT_LE(Chain.Pack.StackWetBulkDensity, 2300.0f);
    EXPECT_GT(Soil.ParticleDensity, 1.37f);
}

TEST_F(StackTest, ATurnedPileIsTurnedOnTheTenthHotOrCoolDayAndTheThirtiethOnceTwiceTurnedCool) {
    Pile(ManureSystem::Second, 50.0f, 1000.0f, 2000.0f);
    MANURE.StackOptions(StackOption::MaxTurningTemperature) = 0;  // hot: 60 degC
    MANURE.StackOptions(StackOption::MinTurningTemperature) = 0;  // cool: 40 degC
    Chain.Pack.PileManagement = 1;
    Soil.MediumDayCount = 2;
    const auto daysToTurning = [](float temperature) {
        Chain.Pack.StackNodeTemperature(StackNode::Layer5) = temperature;
        for (int day = 1; day <= 40; ++day) {
            StackContents(StackContentsMode::Turned, 1, day);
            if (Chain.Pack.PileFormed == 1) return day;
        }
        return 0;
    };
    EXPECT_EQ(daysToTurning(65.0f), 10);
    EXPECT_EQ(daysToTurning(30.0f), 10);
    EXPECT_EQ(daysToTurning(30.0f), 10);
    EXPECT_EQ(Chain.Pack.TurningCounters(TurningCount::CoolTurnings), 2);
    EXPECT_EQ(daysToTurning(30.0f), 30);
    EXPECT_EQ(daysToTurning(50.0f), 0);  // between the two: never turned
    // A static pile is never turned.
    Chain.Pack.PileManagement = 0;
    EXPECT_EQ(daysToTurning(65.0f), 0);
}

TEST_F(StackTest, FreeStallLoadingHasNoAmmoniacalNAndSplitsItsCarbon) {
    DairyFarm(HousingCode::FreeStallNatural);
    PackState& pack = Chain.Pack;
    pack.StackSystem = ManureSystem::First;
    pack.StackPeriodCount = 2;
    pack.StackPeriodLength = {{180, 185, 0}};
    pack.StackPeriodRanges(1) = {1, {{{91, 270}, {0, 0}}}};
    pack.StackPeriodRanges(2) = {2, {{{271, 365}, {1, 90}}}};
    StackLoading();
    for (int p = 1; p <= 2; ++p) {
        EXPECT_EQ(pack.StackTan(p, StackPart::Upper) + pack.StackTan(p, StackPart::Lower), 0.0f);
        EXPECT_EQ(pack.StackNitrateN(p, StackPart::Upper), 0.0f);
        EXPECT_EQ(pack.StackCarbon2(p, StackPart::Upper), 0.0f);
        EXPECT_FLOAT_EQ(pack.StackCarbon1(p, StackPart::Upper) / pack.StackCarbon3(p, StackPart::Upper),
                        0.86f / 0.14f);
        EXPECT_FLOAT_EQ(pack.StackOrganicN(p, StackPart::Upper), pack.StackOrganicN(p, StackPart::Lower));
    }
    // The pile of period 2 holds period 1's manure: its carbon is 15 times
    // the organic N exactly, and its N all that the cows excreted.
    const StackLoadSums& sums = LastStackLoadSums();
    const float carbon = pack.StackCarbon1(2, StackPart::Upper) + pack.StackCarbon1(2, StackPart::Lower) +
                         pack.StackCarbon3(2, StackPart::Upper) + pack.StackCarbon3(2, StackPart::Lower);
    EXPECT_FLOAT_EQ(carbon, 15.0f * sums.OrganicN(1, 3));
    EXPECT_NEAR(pack.StackOrganicN(2, StackPart::Upper) + pack.StackOrganicN(2, StackPart::Lower),
                180.0f * 0.91f * 20.0f, 0.05f);
    EXPECT_NEAR(pack.StackDryMatter(2, StackPart::Upper) + pack.StackDryMatter(2, StackPart::Lower),
                180.0f * 2000.0f, 1.0f);
}

TEST_F(StackTest, LotLoadingConservesCarbonAndBooksItsNitrogen) {
    DairyFarm(HousingCode::BeddedPack);
    for (int d = 1; d <= kDaysPerYear; ++d) {
        Chain.LotTanToStorage(d, 1) = 5.0f;
        Soil.HousingNitrogenFractions(d, 1, 1) = 0.1f;  // mineralised
        Soil.HousingNitrogenFractions(d, 1, 2) = 0.2f;  // nitrified
        Soil.HousingNitrogenFractions(d, 1, 3) = 0.5f;  // denitrified
    }
    PackState& pack = Chain.Pack;
    pack.StackSystem = ManureSystem::First;
    pack.StackPeriodCount = 1;
    pack.StackPeriodLength(1) = 365;
    pack.StackPeriodRanges(1) = {2, {{{91, 365}, {1, 90}}}};
    StackLoading();
    const StackLoadSums& sums = LastStackLoadSums();
    double carbonIn = 0.0;
    for (int c = 1; c <= 3; ++c) carbonIn += sums.Carbon(1, c);
    double carbon = 0.0;
    for (const StackPart part : Each<StackPart>())
        carbon += pack.StackCarbon1(1, part) + pack.StackCarbon2(1, part) + pack.StackCarbon3(1, part);
    EXPECT_NEAR(carbon, carbonIn, 1e-6 * carbonIn);
    // Nitrogen: the lot's TAN and mineralised N, less what denitrified.
    double lotN = 0.0, otherN = sums.OrganicN(1, 3);
    for (int s = 1; s <= 2; ++s) lotN += sums.OrganicN(1, s) + sums.Tan(1, s);
    double booked = 0.0;
    for (const StackPart part : Each<StackPart>())
        booked += pack.StackOrganicN(1, part) + pack.StackTan(1, part) + pack.StackNitrateN(1, part);
    double mineralised = 0.0;
    for (int s = 1; s <= 2; ++s) mineralised += sums.Tan(1, s) + sums.OrganicN(1, s) * 0.1;
    EXPECT_NEAR(booked, otherN + lotN - mineralised * 0.2 * 0.5, 1e-4 * booked);
}

TEST(StackAmmoniaHourTest, TheFluxIsTheFallOfTheLayersTan) {
    // A warm pile with more TAN below: the air carries ammonia up.
    Table<float, kStackLayers> tan{{10.0f, 20.0f, 40.0f, 80.0f, 160.0f}};  // [kg N/ha]
    const Table<float, kStackLayers> water{{50.0f, 80.0f, 130.0f, 300.0f, 600.0f}};
    const Table<float, kStackLayers> temperature{{30.0f, 40.0f, 45.0f, 50.0f, 55.0f}};
    const Table<float, kStackLayers> airFlow{{5.0f, 8.0f, 12.0f, 30.0f, 40.0f}};
    const float area = 0.002f;
    const StackLayerGas gas = StackGasState(tan, water, temperature, area, 10.0f);
    double before = 0.0;
    for (int l = 1; l <= kStackLayers; ++l) before += tan(l) * area;
    Table<float, kStackLayers> flux{};
    StackAmmoniaHour(gas, airFlow, area, tan, flux);
    double after = 0.0, emitted = 0.0;
    for (int l = 1; l <= kStackLayers; ++l) {
        after += tan(l) * area;
        emitted += flux(l);
        EXPECT_GE(flux(l), 0.0f);
    }
    EXPECT_GT(emitted, 0.0);
    EXPECT_NEAR(before - after, emitted, 1e-6 * before);
    // A layer without water holds no solution and gives nothing by gradient.
    const Table<float, kStackLayers> dry{};
    EXPECT_EQ(StackGasState(tan, dry, temperature, area, 10.0f).FreeAmmonia(3), 0.0f);
}

}  // namespace

namespace {

struct RangeCase {
    ManureSystem system;
    int storagePeriod, startMonth;
    int periods;
    int first1, last1, first2, last2;  // the last period's ranges
};

class StackPeriods : public ManureChainTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(StackPeriods, RangesOfTheLastPeriodAndAnEmptyPileStoresNothing) {
    const RangeCase& c = GetParam();
    MANURE.ManureSystemCodes.StoragePeriod(c.system) = c.storagePeriod;
    MANURE.SystemShare(c.system) = 1.0f;
    MANURE.StackOptions(StackOption::StartMonth) = c.startMonth;
    Chain.Manure.TanAtYearEnd(c.system) = 7.0f;
    ManureStack(c.system);
    const PackState& pack = Chain.Pack;
    ASSERT_EQ(pack.StackPeriodCount, c.periods);
    const StackPeriodRange& last = pack.StackPeriodRanges(c.periods);
    EXPECT_EQ(last.Days(1, SegmentEnd::FirstDay), c.first1);
    EXPECT_EQ(last.Days(1, SegmentEnd::LastDay), c.last1);
    if (c.first2 > 0) {
        ASSERT_EQ(last.Count, 2);
        EXPECT_EQ(last.Days(2, SegmentEnd::FirstDay), c.first2);
        EXPECT_EQ(last.Days(2, SegmentEnd::LastDay), c.last2);
    } else {
        EXPECT_EQ(last.Count, 1);
    }
    // No manure: every pile is skipped, and the emptying holds no TAN.
    EXPECT_EQ(Chain.Manure.TanAtYearEnd(c.system), 0.0f);
    EXPECT_EQ(MANURE.NitrogenBalanceRows(NitrogenRow::StorageLoss, 1), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    StackStoragePeriods, StackPeriods,
    ::testing::Values(RangeCase{ManureSystem::First, StoragePeriodCode::TwelveMonths, 3, 1, 91, 365, 1, 90},
                      RangeCase{ManureSystem::Second, StoragePeriodCode::TwelveMonths, 3, 1, 91, 365, 1, 90},
                      RangeCase{ManureSystem::Second, StoragePeriodCode::TwelveMonths, 0, 1, 1, 365, 0, 0},
                      RangeCase{ManureSystem::First, StoragePeriodCode::SixMonths, 0, 2, 271, 365, 1, 90},
                      RangeCase{ManureSystem::First, StoragePeriodCode::NineMonths, 0, 2, 271, 365, 1, 90},
                      RangeCase{ManureSystem::First, StoragePeriodCode::FourMonths, 0, 3, 331, 365, 1, 90}));

}  // namespace
