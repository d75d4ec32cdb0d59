// The pasture soil: its yearly set-up and the daily carbon dioxide curves.
#include "model/media/pasture_soil.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "soil_fixture.h"

namespace {

using soil_test::ResetSoilModel;

class PastureSoilTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSoilModel(soil_test::Climate::DairyRegion);
        Herd.YearStartFlag = 1;
    }
    // The day's carbon dioxide divided by its trace-gas modifier: the base curve.
    static float Base(int day) {
        return Soil.LayerDayTotals(day, Medium::PastureSoil) /
               TraceGasModifier(day, 1, 0.0f, Medium::PastureSoil);
    }
};

TEST_F(PastureSoilTest, PastureAreaIsFiveTimesTheHeadCount) {
    PastureSoil(1, 1, Medium::PastureSoil);
    EXPECT_EQ(GENERAL.MediumArea(Medium::PastureSoil), 925.0f);  // 100 cows, 40 older and 45 young heifers

    // Beef: cattle and half the heifers, whole head.
    SetUp();
    GENERAL.FarmType = FarmTypes::Beef;
    FDCOW.NumberOfCows = 50;
    FDCOW.NumberOfStockers = 30;
    FDCOW.NumberOfFinishing = 20;
    FDCOW.NumberOfOlderHeifers = 11;
    FDCOW.NumberOfYoungHeifers = 10;
    PastureSoil(120, 1, Medium::PastureSoil);
    EXPECT_EQ(GENERAL.MediumArea(Medium::PastureSoil), 550.0f);
}

TEST_F(PastureSoilTest, YearlySetUpRunsTheWaterBalanceOnceAndKeepsEachDay) {
    PastureSoil(150, 1, Medium::PastureSoil);
    EXPECT_EQ(Herd.YearStartFlag, 2);

    // The profile is left at day 365 of the yearly run.
    const SoilProfile& p = Soil.Profile;
    const float bd = MANURE.SoilTypeTable(SoilRow::BulkDensity, soil_test::kSiteSoil);
    const float wfps = 100.0f * (p.LayerWater(1) * 3.0f + p.LayerWater(2) * 4.6f + p.LayerWater(3) * 7.6f) /
                       15.2f / (1.0f - bd / 2.65f);
    EXPECT_NEAR(Soil.PastureSoilDaily(PastureSoilSeries::Wfps, 365), wfps, 1e-4f);
    EXPECT_EQ(Soil.PastureSoilDaily(PastureSoilSeries::FieldCapacity, 365), p.FieldCapacity);
    EXPECT_EQ(Soil.PastureSoilDaily(PastureSoilSeries::Saturation, 365), p.Saturation);
    for (int layer = 1; layer <= 3; ++layer) {
        EXPECT_EQ(Soil.PastureSoilDaily(LayerWaterSeries(layer), 365), p.LayerWater(layer));
    }
    // Rain shows in the days after it.
    float wettest = 0.0f, driest = 100.0f;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        wettest = std::max(wettest, Soil.PastureSoilDaily(PastureSoilSeries::Wfps, d));
        driest = std::min(driest, Soil.PastureSoilDaily(PastureSoilSeries::Wfps, d));
    }
    EXPECT_GT(wettest, driest);

    // A later call of the year does not run the year again.
    const float before = Soil.PastureSoilDaily(PastureSoilSeries::Layer1Water, 200);
    for (int d = 1; d <= kDaysPerYear; ++d) GENERAL.WeatherYear.Precipitation(d) = 60.0f;
    PastureSoil(151, 1, Medium::PastureSoil);
    EXPECT_EQ(Soil.PastureSoilDaily(PastureSoilSeries::Layer1Water, 200), before);
    EXPECT_EQ(Herd.YearStartFlag, 2);
}

TEST_F(PastureSoilTest, GrazingFromTheFirstOfJanuaryFollowsTheDayOfYearCurve) {
    Chain.ConfinementFraction(1) = 0.5f;
    PastureSoil(1, 1, Medium::PastureSoil);
    EXPECT_NEAR(Base(1), 1097.6925f, 2e-2f);
    PastureSoil(120, 1, Medium::PastureSoil);
    EXPECT_NEAR(Base(120), 616.0357f, 2e-2f);
    PastureSoil(121, 1, Medium::PastureSoil);
    EXPECT_NEAR(Base(121), 573.1893f, 2e-2f);
}

TEST_F(PastureSoilTest, GrazingThatStartsLaterFollowsTheCallCount) {
    PastureSoil(100, 1, Medium::PastureSoil);
    EXPECT_NEAR(Base(100), 74.9151f, 1e-3f);
    PastureSoil(101, 1, Medium::PastureSoil);
    EXPECT_NEAR(Base(101), 74.7436f, 1e-3f);
    // A second call on the same day advances the count.
    PastureSoil(101, 1, Medium::PastureSoil);
    EXPECT_NEAR(Base(101), 74.5725f, 1e-3f);
}

}  // namespace
