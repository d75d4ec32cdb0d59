// Liquid manure storage: a storage year of steady slurry under each storage
// period and type, whose nitrogen, carbon and VOC add up to their series and
// rows, with hand-worked pH, acidification, flare and emptying cases.
#include "model/manure/liquid_storage.h"

#include <gtest/gtest.h>

#include <cmath>

#include "storage_test_support.h"

namespace {

using storage_test::SeriesSum;

constexpr int kYear = 1;

class LiquidStorageTest : public ManureChainTest {
protected:
    void SetUp() override {
        ManureChainTest::SetUp();
        ResetLiquidStorageState();
        storage_test::HousedSlurryYear();
    }
    void TearDown() override {
        ResetLiquidStorageState();
        ManureChainTest::TearDown();
    }
    // Runs system 1's storage on a fresh copy of the fixture with `change`
    // applied, and returns the methane (or ammonia) of model day d.
    template <typename Change>
    float DayAfterRun(Gas gas, int d, Change change) {
        ResetRecords();
        ResetLiquidStorageState();
        storage_test::HousedSlurryYear();
        change();
        LiquidStorage(ManureSystem::First);
        return MANURE.Emissions(gas).Series(Source::Storage, d);
    }
};

TEST(StoredManurePh, FollowsTheWaterAndTopLoading) {
    EXPECT_NEAR(StoredManurePh(StorageTypeCode::BottomLoadedPit, 0.9f), 7.92f, 1e-5f);
    EXPECT_NEAR(StoredManurePh(StorageTypeCode::TopLoadedTank, 0.9f), 8.5f, 1e-6f);
    // 15.3 - 8.2 x 0.94 = 7.592, plus 8 - 8 x 0.94 = 0.48 in a top-loaded pit.
    EXPECT_NEAR(StoredManurePh(StorageTypeCode::LinedEarthenPit, 0.94f), 8.072f, 1e-5f);
    EXPECT_NEAR(StoredManurePh(StorageTypeCode::CoveredTankOrPit, 0.3f), 8.5f, 1e-6f);
}

TEST(StorageYear, StartsOnDay100AndWraps) {
    EXPECT_EQ(StorageModelDay(1), 100);
    EXPECT_EQ(StorageModelDay(266), 365);
    EXPECT_EQ(StorageModelDay(267), 1);
    EXPECT_EQ(StorageModelDay(365), 99);
}

struct StorageCase {
    const char* name;
    int period;
    int storageType;
    int manureType;
    float exportPercent;
    float area = 700.0f;  // [m2]
};

class LiquidStorageBalance : public LiquidStorageTest, public ::testing::WithParamInterface<StorageCase> {};

// The storage's nitrogen: TAN in + mineralised N = the ammonia row + the
// denitrified and nitrous-oxide N + the TAN recorded at the two emptyings
// (before export), which is never below none, so that no store loses more
// N than it received; its carbon rows and VOC groups add up to its series.
TEST_P(LiquidStorageBalance, NitrogenCarbonAndVocAddUp) {
    const StorageCase& c = GetParam();
    MANURE.ManureSystemCodes.StoragePeriod(ManureSystem::First) = c.period;
    MANURE.ManureSystemCodes.StorageType(ManureSystem::First) = c.storageType;
    MANURE.ManureType(ManureSystem::First) = c.manureType;
    MANURE.ImportExportValues(ImportExport::ExportPercent) = c.exportPercent;
    MANURE.ManureSystemCodes.StorageArea(ManureSystem::First) = c.area;
    const double organicBefore = Chain.Manure.ManureOrganicNitrogen;
    LiquidStorage(ManureSystem::First);
    const ManureState& state = Chain.Manure;

    const double tanIn = 35.0 * 365.0;
    const double mineralised = 1000.0 * (organicBefore - state.ManureOrganicNitrogen);
    EXPECT_GT(mineralised, 0.0);
    const double ammoniaN = MANURE.NitrogenBalanceRows(NitrogenRow::StorageLoss, kYear);
    const double n2oN = 28.0 / 44.0 * SeriesSum(Gas::NitrousOxide, Source::Storage);
    const double denitrified = MANURE.NitrogenBalanceRows(NitrogenRow::StorageDinitrogen, kYear);
    const double kept = 1.0 - c.exportPercent / 100.0;
    const double recorded =
        (state.TanAtMidEmptying(ManureSystem::First) + state.TanAtYearEnd(ManureSystem::First)) / kept;
    EXPECT_NEAR(tanIn + mineralised, ammoniaN + denitrified + n2oN + recorded, 2e-5 * tanIn) << c.name;
    EXPECT_NEAR(SeriesSum(Gas::Ammonia, Source::Storage), 1.216 * ammoniaN, 2e-5 * ammoniaN) << c.name;
    EXPECT_NEAR(MANURE.ManureFlowRows(ManureFlowRow::Gaseous, kYear), denitrified + n2oN,
                1e-4 * (denitrified + n2oN) + 1e-3);
    EXPECT_NEAR(MANURE.ManureFlowRows(ManureFlowRow::NitrousOxideN, kYear), n2oN, 1e-4 * n2oN + 1e-3);
    EXPECT_EQ(state.TanRecorded(ManureSystem::First), 1);

    // Carbon: methane in rows 16 and 22, carbon dioxide (with the flare's) in 21.
    const double methane = SeriesSum(Gas::Methane, Source::Storage);
    EXPECT_GT(methane, 0.0);
    EXPECT_NEAR(MANURE.CarbonBalanceRows(CarbonRow::ManureMethane, kYear), 0.75 * methane, 1e-5 * methane)
        << c.name;
    EXPECT_NEAR(MANURE.CarbonBalanceRows(CarbonRow::StorageMethane, kYear), 0.75 * methane, 1e-5 * methane)
        << c.name;
    const double co2 = SeriesSum(Gas::CarbonDioxide, Source::Storage);
    EXPECT_NEAR(MANURE.CarbonBalanceRows(CarbonRow::StorageCarbonDioxide, kYear), 12.0 / 44.0 * co2,
                1e-5 * co2)
        << c.name;
    EXPECT_DOUBLE_EQ(SeriesSum(Gas::CarbonDioxide, Source::HousingAndStorage), co2);
    for (Gas gas : {Gas::Ammonia, Gas::HydrogenSulfide, Gas::Methane}) {
        EXPECT_DOUBLE_EQ(SeriesSum(gas, Source::WholeFarm), SeriesSum(gas, Source::Storage)) << c.name;
    }
    EXPECT_GT(SeriesSum(Gas::HydrogenSulfide, Source::Storage), 0.0) << c.name;

    // VOC: the weighted groups are the storage series.
    const double voc = SeriesSum(Gas::Voc, VocSource::ManureStorage);
    EXPECT_GT(voc, 0.0) << c.name;
    EXPECT_NEAR(voc, storage_test::WeightedManureVoc(), 1e-5 * voc) << c.name;
    EXPECT_DOUBLE_EQ(SeriesSum(Gas::Voc, VocSource::WholeFarm), voc);
    EXPECT_TRUE(storage_test::AllSeriesFinite());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LiquidStorageBalance,
    ::testing::Values(StorageCase{"SixMonthTopLoadedTank", StoragePeriodCode::SixMonths,
                                  StorageTypeCode::TopLoadedTank, ManureTypeCode::Slurry, 0.0f},
                      StorageCase{"FourMonthBottomLoadedPit", StoragePeriodCode::FourMonths,
                                  StorageTypeCode::BottomLoadedPit, ManureTypeCode::Slurry, 0.0f},
                      StorageCase{"NineMonthCoveredWithExport", StoragePeriodCode::NineMonths,
                                  StorageTypeCode::CoveredTankOrPit, ManureTypeCode::LiquidSlurry, 20.0f},
                      StorageCase{"YearFlaredTank", StoragePeriodCode::TwelveMonths,
                                  StorageTypeCode::EnclosedTankFlare, ManureTypeCode::Slurry, 0.0f},
                      StorageCase{"LiquidSlurryInEarthenPit", StoragePeriodCode::SixMonths,
                                  StorageTypeCode::LinedEarthenPit, ManureTypeCode::LiquidSlurry, 0.0f},
                      StorageCase{"SemiSolidInBottomLoadedTank", StoragePeriodCode::SixMonths,
                                  StorageTypeCode::BottomLoadedTank, ManureTypeCode::SemiSolid, 0.0f},
                      // Stores so vast that their nitrous oxide (1.7 g N2O per m2 a day) and
                      // the N2 beside it (three times its N) would take more TAN than the
                      // 35 kg a day they receive; in the vaster one the ammonia of later
                      // days takes most of the TAN as well.
                      StorageCase{"VastSixMonthPit", StoragePeriodCode::SixMonths,
                                  StorageTypeCode::BottomLoadedPit, ManureTypeCode::Slurry, 0.0f, 1.0e4f},
                      StorageCase{"VastYearPit", StoragePeriodCode::TwelveMonths,
                                  StorageTypeCode::BottomLoadedPit, ManureTypeCode::Slurry, 0.0f, 1.0e4f},
                      StorageCase{"VasterPitLosingMostAsAmmonia", StoragePeriodCode::SixMonths,
                                  StorageTypeCode::BottomLoadedPit, ManureTypeCode::Slurry, 0.0f, 3.0e4f}),
    [](const ::testing::TestParamInfo<StorageCase>& info) { return std::string(info.param.name); });

// A store gives off no more carbon than its manure brought: a hot year of
// manure that holds little carbon (5 kg a day in 1370 kg of dry matter),
// whose stored solids would give off over a hundred kg of carbon a day as
// methane and carbon dioxide (the flare's among it), in each kind of store.
TEST_P(LiquidStorageBalance, GivesOffNoMoreCarbonThanItsManureHolds) {
    const StorageCase& c = GetParam();
    MANURE.ManureSystemCodes.StoragePeriod(ManureSystem::First) = c.period;
    MANURE.ManureSystemCodes.StorageType(ManureSystem::First) = c.storageType;
    MANURE.ManureType(ManureSystem::First) = c.manureType;
    storage_test::HotYear(30.0f);
    constexpr float kCarbonPerDay = 5.0f;
    storage_test::SetDailyCarbon(kCarbonPerDay);
    LiquidStorage(ManureSystem::First);
    const double carbonIn = 365.0 * kCarbonPerDay;
    const double givenOff = storage_test::CarbonGivenOff();
    EXPECT_GT(givenOff, 0.5 * carbonIn) << c.name;
    EXPECT_LE(givenOff, carbonIn * (1.0 + 1e-5)) << c.name;
    // What it gives off is in its series, as it books them.
    EXPECT_NEAR(givenOff,
                0.75 * SeriesSum(Gas::Methane, Source::Storage) +
                    12.0 / 44.0 * SeriesSum(Gas::CarbonDioxide, Source::Storage),
                1e-5 * carbonIn)
        << c.name;
    EXPECT_TRUE(storage_test::AllSeriesFinite());
}

TEST_F(LiquidStorageTest, TwelveMonthStoreRecordsEverythingAtYearEnd) {
    MANURE.ManureSystemCodes.StoragePeriod(ManureSystem::First) = StoragePeriodCode::TwelveMonths;
    LiquidStorage(ManureSystem::First);
    EXPECT_EQ(Chain.Manure.TanAtMidEmptying(ManureSystem::First), 0.0f);
    EXPECT_GT(Chain.Manure.TanAtYearEnd(ManureSystem::First), 0.0f);
}

TEST_F(LiquidStorageTest, FourMonthStoreEmptiesItsSolidsThreeTimes) {
    // The volatile solids are emptied on storage days 122 and 244 (model days
    // 221 and 343) as well: the methane of those days drops.
    MANURE.ManureSystemCodes.StoragePeriod(ManureSystem::First) = StoragePeriodCode::FourMonths;
    LiquidStorage(ManureSystem::First);
    const auto& ch4 = MANURE.Emissions(Gas::Methane);
    EXPECT_LT(ch4.Series(Source::Storage, 221), 0.1f * ch4.Series(Source::Storage, 220));
    EXPECT_LT(ch4.Series(Source::Storage, 343), 0.1f * ch4.Series(Source::Storage, 342));
    // A six-month store goes on filling through day 221.
    const float fourMonths = ch4.Series(Source::Storage, 221);
    EXPECT_GT(DayAfterRun(Gas::Methane, 221, [] {}), 10.0f * fourMonths);
}

TEST_F(LiquidStorageTest, AcidificationCutsAmmoniaAndMethane) {
    // On the first storage day (model day 100) the pools are the same: the
    // acidified store loses 0.66 of the ammonia and 0.33 of the methane.
    const auto bottomLoaded = [] {
        MANURE.ManureSystemCodes.StorageType(ManureSystem::First) = StorageTypeCode::BottomLoadedPit;
    };
    const auto acidified = [&] {
        bottomLoaded();
        MANURE.AcidificationFactor = 0.33f;
    };
    const float nh3 = DayAfterRun(Gas::Ammonia, 100, bottomLoaded);
    const float ch4 = DayAfterRun(Gas::Methane, 100, bottomLoaded);
    EXPECT_GT(nh3, 0.0f);
    EXPECT_NEAR(DayAfterRun(Gas::Ammonia, 100, acidified), 0.66f * nh3, 1e-5f * nh3);
    EXPECT_NEAR(DayAfterRun(Gas::Methane, 100, acidified), 0.33f * ch4, 1e-5f * ch4);
}

TEST_F(LiquidStorageTest, FlareLeavesAFifthOfTheMethaneAndStillDestroysTheSolids) {
    // A flare burning 80 % leaves 0.2 of what an open store of factor 1 emits,
    // on every day of the year, since both destroy the solids of the whole
    // potential; its carbon dioxide goes to the storage series.
    const auto open = [] {
        MANURE.ManureSystemCodes.StorageType(ManureSystem::First) = StorageTypeCode::BottomLoadedPit;
    };
    const auto flared = [] {
        MANURE.ManureSystemCodes.StorageType(ManureSystem::First) = StorageTypeCode::EnclosedTankFlare;
    };
    for (int d : {100, 180, 281, 282, 20, 99}) {
        const float openCh4 = DayAfterRun(Gas::Methane, d, open);
        const float openCo2 = MANURE.Emissions(Gas::CarbonDioxide).Series(Source::Storage, d);
        const float flaredCh4 = DayAfterRun(Gas::Methane, d, flared);
        EXPECT_NEAR(flaredCh4, 0.2f * openCh4, 2e-5f * openCh4) << "day " << d;
        // Flare CO2: 0.8 x (2.75 + 0.4 / 0.6) x the potential, plus 0.05 x the solids' CO2.
        const float potential = openCh4;
        const float solidsCo2 = openCo2;  // factor 1 of the open store
        EXPECT_NEAR(MANURE.Emissions(Gas::CarbonDioxide).Series(Source::Storage, d),
                    0.8f * (2.75f + 0.4f / 0.6f) * potential + 0.05f * solidsCo2, 1e-4f * solidsCo2)
            << "day " << d;
    }
}

TEST_F(LiquidStorageTest, AmmoniaNeverExceedsTheTanPresent) {
    // A vast, warm, windy store of little manure would lose more than it
    // holds at the transfer rate: each day's loss stays within the TAN.
    MANURE.ManureSystemCodes.StorageArea(ManureSystem::First) = 1.0e7f;
    MANURE.ManureSystemCodes.StorageType(ManureSystem::First) = StorageTypeCode::BottomLoadedPit;
    MANURE.ManureType(ManureSystem::First) = ManureTypeCode::LiquidSlurry;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        GENERAL.WeatherYear.MeanTemperature(d) = 30.0f;
        GENERAL.WeatherYear.Wind(d) = 8.0f;
    }
    const double organicBefore = Chain.Manure.ManureOrganicNitrogen;
    LiquidStorage(ManureSystem::First);
    const double mineralised = 1000.0 * (organicBefore - Chain.Manure.ManureOrganicNitrogen);
    EXPECT_LE(MANURE.NitrogenBalanceRows(NitrogenRow::StorageLoss, kYear), 35.0 * 365.0 + mineralised + 1e-2);
    EXPECT_GE(Chain.Manure.TanAtMidEmptying(ManureSystem::First), 0.0f);
    EXPECT_GE(Chain.Manure.TanAtYearEnd(ManureSystem::First), 0.0f);
    EXPECT_TRUE(storage_test::AllSeriesFinite());
}

TEST_F(LiquidStorageTest, StoreWithoutManureOrDepthStaysQuietAndFinite) {
    // No TAN reaches the system: no manure days, nothing stored, no sulfide.
    for (int d = 1; d <= kDaysPerYear; ++d) {
        Chain.Daily.AmmoniacalN(d, ManureSystem::First) = 0.0f;
        Chain.Daily.OrganicN(d, ManureSystem::First) = 0.0f;
        Chain.Daily.DryMatter(d, ManureSystem::First) = 0.0f;
    }
    LiquidStorage(ManureSystem::First);
    EXPECT_EQ(SeriesSum(Gas::HydrogenSulfide, Source::Storage), 0.0);
    EXPECT_EQ(SeriesSum(Gas::Voc, VocSource::ManureStorage), 0.0);
    EXPECT_EQ(Chain.Manure.TanAtYearEnd(ManureSystem::First), 0.0f);
    EXPECT_TRUE(storage_test::AllSeriesFinite());

    // A store of no volume has no depth for its VOC.
    ResetRecords();
    storage_test::HousedSlurryYear();
    MANURE.ManureSystemCodes.StorageVolume(ManureSystem::First) = 0.0f;
    LiquidStorage(ManureSystem::First);
    EXPECT_EQ(SeriesSum(Gas::Voc, VocSource::ManureStorage), 0.0);
    EXPECT_GT(SeriesSum(Gas::Ammonia, Source::Storage), 0.0);
    EXPECT_TRUE(storage_test::AllSeriesFinite());
}

TEST_F(LiquidStorageTest, SulfideConcentrationsReachTheField) {
    // A twelve-month store empties once, on its first day: it hands on the
    // concentration the call before left (0 in the run's first call); the
    // year end the last one computed.
    MANURE.ManureSystemCodes.StoragePeriod(ManureSystem::First) = StoragePeriodCode::TwelveMonths;
    LiquidStorage(ManureSystem::First);
    EXPECT_EQ(Chain.Manure.SulfideAtEmptying, 0.0f);
    const float yearEnd = Chain.Manure.SulfideAtYearEnd;
    EXPECT_GT(yearEnd, 0.0f);
    LiquidStorage(ManureSystem::First);
    EXPECT_EQ(Chain.Manure.SulfideAtEmptying, yearEnd);
    for (int g = 1; g <= 5; ++g) EXPECT_GT(Chain.ManureVocConcentration(g), 0.0f) << g;
}

TEST_F(LiquidStorageTest, SulfideStoreHandsOnItsConcentrationAndLosesWhatItGaveOff) {
    // The store the storage steps hour by hour and the pit day by day. An
    // emptying day hands on the concentration reached and starts empty; a
    // day without manure forms no sulfide and leaves the concentration.
    SulfideStore store{2.0f, 5.0f, 1.0f, 0.75f};
    EXPECT_FALSE(BeginSulfideDay(store, true, 0.0f, 1.0f, 20.0f));
    EXPECT_EQ(Chain.Manure.SulfideAtEmptying, 0.75f);
    EXPECT_EQ(store.mass, 0.0f);
    EXPECT_EQ(store.sulfide, 0.0f);
    EXPECT_EQ(store.emitted, 0.0f);
    EXPECT_EQ(store.concentration, 0.75f);

    // 2 t of manure at 20 degC form 1 x 2 x (7.3e-5 x 20 + 0.000315) = 0.00355
    // kg; a step that gave off 0.001 kg leaves 0.00255 kg in 2 t.
    ASSERT_TRUE(BeginSulfideDay(store, false, 2000.0f, 1.0f, 20.0f));
    EXPECT_FLOAT_EQ(store.mass, 2.0f);
    EXPECT_FLOAT_EQ(store.sulfide, 0.00355f);
    store.emitted = 0.001f;
    LoseEmittedSulfide(store);
    EXPECT_FLOAT_EQ(store.concentration, 0.001275f);
    // Giving off more than it holds empties the sulfide, never below none.
    store.emitted = 1.0f;
    LoseEmittedSulfide(store);
    EXPECT_EQ(store.concentration, 0.0f);
    EXPECT_EQ(store.sulfide, 0.0f);
    // The next day keeps its manure and forms sulfide again.
    ASSERT_TRUE(BeginSulfideDay(store, false, 0.0f, 1.0f, 20.0f));
    EXPECT_FLOAT_EQ(store.sulfide, 0.00355f);
}

}  // namespace
