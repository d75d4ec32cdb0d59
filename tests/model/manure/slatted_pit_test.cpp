// Slatted floor with pit: its area, a pit year whose nitrogen adds up and
// leaves system 1's daily TAN, and its fixed barn conditions.
#include "model/manure/slatted_pit.h"

#include <gtest/gtest.h>

#include "model/manure/liquid_storage.h"
#include "storage_test_support.h"

namespace {

using storage_test::DailySum;
using storage_test::SeriesSum;

constexpr int kYear = 1;

class SlattedPitTest : public ManureChainTest {
protected:
    void SetUp() override {
        ManureChainTest::SetUp();
        ResetSlattedFloorPitState();
        storage_test::HousedSlurryYear();
        GENERAL.CowHousing = HousingCode::SlattedFloorPit;
        GENERAL.HeiferHousing = HousingCode::FreeStallNatural;
    }
    void TearDown() override {
        ResetSlattedFloorPitState();
        ResetLiquidStorageState();
        ManureChainTest::TearDown();
    }
};

struct AreaCase {
    const char* name;
    int farmType;
    int cowHousing;
    int heiferHousing;
    float expected;
};

class PitArea : public SlattedPitTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(PitArea, FollowsTheAnimalsOnSlats) {
    const AreaCase& c = GetParam();
    GENERAL.FarmType = c.farmType;
    GENERAL.CowHousing = c.cowHousing;
    GENERAL.HeiferHousing = c.heiferHousing;
    SetHerdWithEveryYoungStock();
    EXPECT_NEAR(SlattedFloorPitArea(), c.expected, 1e-3f) << c.name;
}

// Young stock: the young heifers, as the stack counts them (42; on a
// backgrounding farm 42 x 3 / 12), not the 40 older ones; each plus 30 x 6 /
// 12 stockers and 24 x 4.5 / 12 finishing cattle.
INSTANTIATE_TEST_SUITE_P(
    Cases, PitArea,
    ::testing::Values(AreaCase{"CowsOnly", FarmTypes::Dairy, 8, 5, 350.0f},
                      AreaCase{"DairyHeifersOnly", FarmTypes::Dairy, 5, 8, 2.1f * (42.0f + 15.0f + 9.0f)},
                      AreaCase{"Both", FarmTypes::Dairy, 8, 8, 350.0f + 2.1f * (42.0f + 15.0f + 9.0f)},
                      AreaCase{"BeefYoungStock", FarmTypes::Beef, 3, 8, 2.1f * (42.0f + 15.0f + 9.0f)},
                      AreaCase{"Backgrounding", FarmTypes::BeefBackgrounding, 0, 8,
                               2.1f * (10.5f + 15.0f + 9.0f)},
                      AreaCase{"NoSlats", FarmTypes::Dairy, 5, 5, 0.0f}),
    [](const ::testing::TestParamInfo<AreaCase>& info) { return std::string(info.param.name); });

TEST_F(SlattedPitTest, NitrogenAddsUpAndLeavesSystemOnesTan) {
    const double organicBefore = Chain.Manure.ManureOrganicNitrogen;
    const double dailyOrganicBefore = DailySum(Chain.Daily.OrganicN, ManureSystem::First);
    SlattedFloorPit();
    const ManureState& state = Chain.Manure;
    const double tanIn = 35.0 * 365.0;
    const double mineralised = 1000.0 * (organicBefore - state.ManureOrganicNitrogen);
    EXPECT_GT(mineralised, 0.0);
    const double ammoniaN = MANURE.NitrogenBalanceRows(NitrogenRow::HousingLoss, kYear);
    const double denitrified = MANURE.NitrogenBalanceRows(NitrogenRow::HousingDinitrogen, kYear);
    const double n2oN = 28.0 / 44.0 * SeriesSum(Gas::NitrousOxide, Source::Housing);
    EXPECT_GT(ammoniaN, 0.0);
    EXPECT_GT(n2oN, 0.0);

    // TAN in + mineralised N = the pit's ammonia row + its N2 and N2O + the
    // TAN at its two emptyings.
    const double recorded =
        state.TanAtMidEmptying(ManureSystem::First) + state.TanAtYearEnd(ManureSystem::First);
    EXPECT_NEAR(tanIn + mineralised, ammoniaN + denitrified + n2oN + recorded, 2e-5 * tanIn);
    EXPECT_NEAR(SeriesSum(Gas::Ammonia, Source::Housing), 1.216 * ammoniaN, 2e-5 * ammoniaN);
    EXPECT_EQ(state.TanRecorded(ManureSystem::First), 1);

    // What system 1 receives: the pit's mineralised N joins its TAN and
    // leaves its organic N; the pit's losses leave its TAN. No day is negative.
    EXPECT_NEAR(DailySum(Chain.Daily.AmmoniacalN, ManureSystem::First),
                tanIn + mineralised - ammoniaN - denitrified - n2oN, 2e-5 * tanIn);
    EXPECT_NEAR(DailySum(Chain.Daily.OrganicN, ManureSystem::First), dailyOrganicBefore - mineralised,
                2e-5 * dailyOrganicBefore);
    for (int d = 1; d <= kDaysPerYear; ++d) {
        EXPECT_GE(Chain.Daily.AmmoniacalN(d, ManureSystem::First), 0.0f) << d;
        EXPECT_GE(Chain.Daily.OrganicN(d, ManureSystem::First), 0.0f) << d;
    }

    // Its nitrous oxide does not follow the weather; its gases are housing's.
    const auto& n2o = MANURE.Emissions(Gas::NitrousOxide);
    for (int d = 2; d <= kDaysPerYear; ++d)
        EXPECT_EQ(n2o.Series(Source::Housing, d), n2o.Series(Source::Housing, 1));
    const double methane = SeriesSum(Gas::Methane, Source::Housing);
    EXPECT_NEAR(MANURE.CarbonBalanceRows(CarbonRow::ManureMethane, kYear), 0.75 * methane, 1e-5 * methane);
    EXPECT_NEAR(MANURE.CarbonBalanceRows(CarbonRow::HousingMethane, kYear), 0.75 * methane, 1e-5 * methane);
    const double co2 = SeriesSum(Gas::CarbonDioxide, Source::Housing);
    EXPECT_NEAR(MANURE.CarbonBalanceRows(CarbonRow::ManureRespiration, kYear), 12.0 / 44.0 * co2, 1e-5 * co2);
    EXPECT_EQ(SeriesSum(Gas::Methane, Source::Storage), 0.0);
    EXPECT_GT(SeriesSum(Gas::HydrogenSulfide, Source::Housing), 0.0);

    // VOC: the weighted groups are the housing-manure series, and no group
    // gives off more than the pit received.
    const double voc = SeriesSum(Gas::Voc, VocSource::HousingManure);
    EXPECT_GT(voc, 0.0);
    EXPECT_NEAR(voc, storage_test::WeightedManureVoc(), 1e-5 * voc);
    const double wetManure = 5000.0;  // t: 500 t of dry matter at 88 % water would be 4167 t
    for (int g = 1; g <= 5; ++g) {
        EXPECT_LE(MANURE.VocGroupTotals(g + 4), VocBaseConcentration(g) * 0.12 * wetManure) << g;
    }
    EXPECT_TRUE(storage_test::AllSeriesFinite());
}

// A pit under 2,000 cows (7,000 m2) of manure whose TAN is ten times as
// concentrated (the fixture's TAN in 50 t of dry matter) would lose some 8 t
// of N as nitrous oxide and N2 beside the 13 t its ammonia takes, 6 t more
// than its 14 t of TAN: they take only the TAN it keeps to each emptying.
// Under 500 cows its last days lose more than they received, which the days
// before them give. The pit loses no more N than it received, what it holds
// at its emptyings is what is left, and system 1 receives that, owing nothing.
TEST_F(SlattedPitTest, NitrousOxideAndDinitrogenTakeAtMostTheTanItKeeps) {
    for (int cows : {2000, 500}) {
        SCOPED_TRACE(cows);
        ResetRecords();
        ResetSlattedFloorPitState();
        storage_test::HousedSlurryYear();
        GENERAL.CowHousing = HousingCode::SlattedFloorPit;
        FDCOW.NumberOfCows = cows;
        MANURE.CollectedManureYear(kYear) = 50.0f;
        const double organicBefore = Chain.Manure.ManureOrganicNitrogen;
        const double dailyOrganicBefore = DailySum(Chain.Daily.OrganicN, ManureSystem::First);
        SlattedFloorPit();
        const ManureState& state = Chain.Manure;
        const double mineralised = 1000.0 * (organicBefore - state.ManureOrganicNitrogen);
        const double in = 35.0 * 365.0 + mineralised;
        const double ammoniaN = MANURE.NitrogenBalanceRows(NitrogenRow::HousingLoss, kYear);
        const double gases = MANURE.NitrogenBalanceRows(NitrogenRow::HousingDinitrogen, kYear) +
                             28.0 / 44.0 * SeriesSum(Gas::NitrousOxide, Source::Housing);
        EXPECT_GT(gases, 0.05 * in);
        EXPECT_LE(ammoniaN + gases, in * (1.0 + 1e-5));
        const double recorded =
            state.TanAtMidEmptying(ManureSystem::First) + state.TanAtYearEnd(ManureSystem::First);
        EXPECT_NEAR(recorded, in - ammoniaN - gases, 2e-5 * in);
        EXPECT_NEAR(DailySum(Chain.Daily.AmmoniacalN, ManureSystem::First), in - ammoniaN - gases, 2e-5 * in);
        EXPECT_NEAR(DailySum(Chain.Daily.OrganicN, ManureSystem::First), dailyOrganicBefore - mineralised,
                    2e-5 * dailyOrganicBefore);
        EXPECT_LE(state.PitTanShortfall, 1e-5 * in);
        EXPECT_LE(state.PitOrganicNShortfall, 1e-5 * in);
    }
}

// The year's organic N of the manure, worked out from the feed, can be less
// than the daily organic N the pit and the store behind it mineralise (here
// 0.1 t against 11 t): it falls to none and no further in each.
TEST_F(SlattedPitTest, YearsOrganicNitrogenFallsToNoneAndNoFurther) {
    Chain.Manure.ManureOrganicNitrogen = 0.1f;
    SlattedFloorPit();
    EXPECT_EQ(Chain.Manure.ManureOrganicNitrogen, 0.0f);
    Chain.Manure.ManureOrganicNitrogen = 0.1f;
    LiquidStorage(ManureSystem::First);
    EXPECT_EQ(Chain.Manure.ManureOrganicNitrogen, 0.0f);
}

TEST_F(SlattedPitTest, StorageBehindThePitDoesNotMineraliseItsNitrogenAgain) {
    // Without the pit the storage mineralises the organic N it receives.
    double organic = Chain.Manure.ManureOrganicNitrogen;
    LiquidStorage(ManureSystem::First);
    const double storageAlone = organic - Chain.Manure.ManureOrganicNitrogen;

    // Behind the pit it receives the TAN the pit leaves (the pit's ammonia
    // lost) and less organic N, so it mineralises less.
    ResetRecords();
    ResetLiquidStorageState();
    storage_test::HousedSlurryYear();
    GENERAL.CowHousing = HousingCode::SlattedFloorPit;
    organic = Chain.Manure.ManureOrganicNitrogen;
    SlattedFloorPit();
    const double pitMineralised = 1000.0 * (organic - Chain.Manure.ManureOrganicNitrogen);
    const double received = DailySum(Chain.Daily.AmmoniacalN, ManureSystem::First);
    EXPECT_LT(received, 35.0 * 365.0 + pitMineralised -
                            MANURE.NitrogenBalanceRows(NitrogenRow::HousingLoss, kYear) + 1e-2);
    organic = Chain.Manure.ManureOrganicNitrogen;
    const float pitAmmonia = MANURE.NitrogenBalanceRows(NitrogenRow::HousingLoss, kYear);
    LiquidStorage(ManureSystem::First);
    EXPECT_LT(organic - Chain.Manure.ManureOrganicNitrogen, storageAlone);
    // The pit's rows stay the pit's.
    EXPECT_EQ(MANURE.NitrogenBalanceRows(NitrogenRow::HousingLoss, kYear), pitAmmonia);
    EXPECT_TRUE(storage_test::AllSeriesFinite());
}

// The pit gives off no more carbon than its manure brought, and what it
// gives off leaves the carbon that system 1 receives: a hot year of manure
// holding 2 kg of carbon a day, whose stored solids would give off far more.
TEST_F(SlattedPitTest, GivesOffNoMoreCarbonThanItsManureHoldsAndPassesOnTheRest) {
    storage_test::HotYear(35.0f);
    constexpr float kCarbonPerDay = 2.0f;
    storage_test::SetDailyCarbon(kCarbonPerDay);
    SlattedFloorPit();
    const double carbonIn = 365.0 * kCarbonPerDay;
    const double givenOff = storage_test::CarbonGivenOff();
    EXPECT_GT(givenOff, 0.5 * carbonIn);
    EXPECT_LE(givenOff, carbonIn * (1.0 + 1e-5));
    EXPECT_NEAR(DailySum(Chain.Daily.Carbon, ManureSystem::First), carbonIn - givenOff, 1e-4 * carbonIn);
    for (int d = 1; d <= kDaysPerYear; ++d) EXPECT_GE(Chain.Daily.Carbon(d, ManureSystem::First), 0.0f) << d;
}

TEST_F(SlattedPitTest, PitNeverColderThanTwelveDegrees) {
    // 0.75 x 5 degC and 0.75 x -20 degC both stay below 12: the same pit year.
    const auto run = [](float airTemperature) {
        ResetRecords();
        ResetSlattedFloorPitState();
        storage_test::HousedSlurryYear();
        GENERAL.CowHousing = HousingCode::SlattedFloorPit;
        for (int d = 1; d <= kDaysPerYear; ++d) GENERAL.WeatherYear.MeanTemperature(d) = airTemperature;
        SlattedFloorPit();
        return std::pair{SeriesSum(Gas::Methane, Source::Housing), SeriesSum(Gas::Ammonia, Source::Housing)};
    };
    const auto mild = run(5.0f);
    const auto cold = run(-20.0f);
    EXPECT_GT(mild.first, 0.0);
    EXPECT_DOUBLE_EQ(cold.first, mild.first);
    EXPECT_DOUBLE_EQ(cold.second, mild.second);
}

TEST_F(SlattedPitTest, PitWithoutAnimalsIsSkipped) {
    FDCOW.NumberOfCows = 0;
    SlattedFloorPit();
    EXPECT_EQ(SeriesSum(Gas::Ammonia, Source::Housing), 0.0);
    EXPECT_EQ(Chain.Manure.TanRecorded(ManureSystem::First), 0);
    EXPECT_EQ(DailySum(Chain.Daily.AmmoniacalN, ManureSystem::First), 35.0 * 365.0);
    EXPECT_TRUE(storage_test::AllSeriesFinite());
}

}  // namespace
