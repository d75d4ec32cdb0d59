// The layered water balance: profile set-up, runoff, evaporation stages and a
// balance that closes every day of a year.
#include "model/media/soil_water.h"

#include <gtest/gtest.h>

#include <cmath>

#include "soil_fixture.h"

namespace {

using soil_test::Climate;
using soil_test::ProfileWater;
using soil_test::ResetSoilModel;

// One call of the balance, outputs discarded.
void Step(int day, int startDay, Medium code, float leafArea = 0.0f) {
    float profileWater, topWater, pet;
    SoilWaterBalance(day, startDay, code, profileWater, topWater, leafArea, pet);
}

class SoilWater : public ::testing::Test {
protected:
    void SetUp() override { ResetSoilModel(Climate::NoRain); }
};

TEST_F(SoilWater, SetUpDerivesTheSoilProfileFromItsTexture) {
    Step(1, 1, Medium::PastureSoil);
    const SoilProfile& p = Soil.Profile;
    // Loam of sand 40 % and clay 20 %.
    EXPECT_NEAR(p.Saturation, 0.4690074f, 1e-6f);
    EXPECT_NEAR(p.FieldCapacity, 0.2624661f, 2e-6f);
    EXPECT_NEAR(p.WiltingPoint, 0.1252011f, 2e-6f);
    EXPECT_EQ(p.ProfileDepth, 100.0f);  // 150 mm of available water would need 109 cm
    EXPECT_EQ(p.LayerCount, 5);
    EXPECT_EQ(p.PropertySoilType, soil_test::kSiteSoil);
    EXPECT_NEAR(p.LayerThickness(5), 64.8f, 1e-5f);
    EXPECT_EQ(Soil.ParticleDensity, 2.65f);
    const float range = p.FieldCapacity - p.WiltingPoint;
    EXPECT_NEAR(p.TopAvailableCapacity, 10.0f * range * 15.2f, 1e-4f);
    EXPECT_NEAR(p.LowerAvailableCapacity, 10.0f * range * 84.8f, 1e-3f);
}

TEST_F(SoilWater, SetUpOfTheLotSurface) {
    Soil.LotLiquidInput = 7.0f;
    Soil.LotCurveNumber = 99.0f;
    GENERAL.WeatherYear.Precipitation(1) = 50.0f;
    Step(1, 1, Medium::LotOrBedding);
    const SoilProfile& p = Soil.Profile;
    EXPECT_EQ(p.LayerCount, 4);
    EXPECT_EQ(p.PropertySoilType, 12);
    EXPECT_NEAR(p.LayerThickness(4), 84.8f, 1e-5f);
    EXPECT_EQ(p.ProfileDepth, 100.0f);
    EXPECT_EQ(Soil.ParticleDensity, 1.89f);
    EXPECT_EQ(p.WiltingPoint, 0.0f);
    // Porosity 1 - 1.7 / 1.89 plus 0.4 of the organic fraction (1.5 + 22.09) / 2 x 0.0172.
    EXPECT_NEAR(p.Saturation, 0.1816891f, 1e-6f);
    EXPECT_NEAR(p.FieldCapacity, 0.5f * p.Saturation, 1e-7f);
    // The start day clears the liquid input and has no runoff.
    EXPECT_EQ(Soil.LotLiquidInput, 0.0f);
    EXPECT_EQ(LastSoilWaterDay().Input, 50.0f);
    EXPECT_EQ(LastSoilWaterDay().Runoff, 0.0f);

    // The next day the lot's own curve number applies.
    GENERAL.WeatherYear.Precipitation(2) = 50.0f;
    Step(2, 1, Medium::LotOrBedding);
    EXPECT_NEAR(LastSoilWaterDay().Runoff, 47.04767f, 1e-3f);
}

TEST_F(SoilWater, StartingWaterFollowsTheAutumnRain) {
    // No evaporation on the start day, so the deep layers keep their start.
    GENERAL.WeatherYear.SolarRadiation(1) = 0.0f;
    GENERAL.WeatherYear.SolarRadiation(200) = 0.0f;
    struct Case {
        float autumnRain;  // each of days 276-365 [mm]
        int startDay;
        float fill;  // share of the available range
    };
    const Case cases[] = {
        {0.0f, 1, 0.0f},    // a dry autumn starts at the wilting point
        {20.0f, 1, 1.0f},   // enough rain starts at field capacity
        {0.0f, 200, 0.3f},  // a start after day 150: 30 % whatever the rain
        {20.0f, 200, 0.3f},
    };
    for (const Case& c : cases) {
        for (int d = 276; d <= kDaysPerYear; ++d) GENERAL.WeatherYear.Precipitation(d) = c.autumnRain;
        Step(c.startDay, c.startDay, Medium::PastureSoil);
        const SoilProfile& p = Soil.Profile;
        const float expected = p.WiltingPoint + c.fill * (p.FieldCapacity - p.WiltingPoint);
        // Only the minimum transpiration (about 0.01 mm) leaves layer 5.
        EXPECT_NEAR(p.LayerWater(5), expected, 1e-4f) << c.autumnRain << " " << c.startDay;
    }
}

TEST_F(SoilWater, CurveNumberRunoff) {
    const Table<float, kMaxLayers> thickness{{3.0f, 4.6f, 7.6f, 20.0f, 64.8f}};
    Table<float, kMaxLayers> water{};
    const float fc = 0.26f, wp = 0.12f, sat = 0.47f;
    constexpr float kCn1 = 34.853077f, kCn2 = 54.55f, kCn3 = 74.06557f;
    struct Case {
        const char* name;
        Medium code;
        float fixedCn, theta, input, expected;
    };
    const Case cases[] = {
        {"no input", Medium::PastureSoil, 0.0f, 0.2f, 0.0f, 0.0f},
        {"below the initial abstraction", Medium::LotOrBedding, 70.0f, 0.0f, 21.7f, 0.0f},
        {"just above it", Medium::LotOrBedding, 70.0f, 0.0f, 22.0f, 0.000479f},
        {"a curve number of 0 is 0.99", Medium::Stack, 0.0f, 0.0f, 100.0f, 0.0f},
        {"dry soil: the dry curve number", Medium::PastureSoil, 0.0f, wp, 100.0f, 0.0530512f},
        {"soil at field capacity: the average curve number", Medium::PastureSoil, 0.0f, fc, 100.0f,
         12.351694f},
    };
    for (const Case& c : cases) {
        for (int i = 1; i <= 5; ++i) water(i) = c.theta;
        float runoff = -1.0f;
        CurveNumberRunoff(c.code, kCn1, kCn2, kCn3, c.fixedCn, 5, thickness, water, sat, fc, wp, c.input,
                          runoff);
        EXPECT_NEAR(runoff, c.expected, 2e-4f * (1.0f + c.expected)) << c.name;
    }
}

// The soil's curve number, 0 to 100, is taken to the profile's average curve
// number as 1.882 CN - 86.6, which leaves 0 to 100 below 46 and above 99.15:
// there a day's runoff went below none (water from nowhere) or beyond the
// day's rain. Every day's runoff stays within none and the day's input.
TEST(SoilWaterCurveNumbers, EveryCurveNumberRunsOffNoLessThanNoneAndNoMoreThanTheInput) {
    for (const float curveNumber : {0.0f, 30.0f, 46.0f, 88.0f, 99.5f, 100.0f}) {
        SCOPED_TRACE(curveNumber);
        ResetSoilModel(Climate::DailyDownpour);
        MANURE.SoilTypeTable(SoilRow::CurveNumber, soil_test::kSiteSoil) = curveNumber;
        for (int d = 1; d <= kDaysPerYear; ++d) {
            Step(d, 1, Medium::PastureSoil);
            const SoilWaterDay& day = LastSoilWaterDay();
            ASSERT_GE(day.Runoff, 0.0f) << "day " << d;
            ASSERT_LE(day.Runoff, day.Input) << "day " << d;
        }
    }
}

TEST_F(SoilWater, WetTopLayerEvaporatesHalfUnderStage1OnSoilAndAllOnTheLot) {
    // Autumn rain fills both profiles to field capacity; the day itself is
    // dull and dry, so the evaporation stays within the stage-1 limit.
    for (int d = 276; d <= kDaysPerYear; ++d) GENERAL.WeatherYear.Precipitation(d) = 20.0f;
    GENERAL.WeatherYear.SolarRadiation(1) = 3.0f;
    float profileWater, topWater, pet;

    SoilWaterBalance(1, 1, Medium::PastureSoil, profileWater, topWater, 0.0f, pet);
    ASSERT_GT(pet, 0.0f);
    EXPECT_NEAR(Soil.Profile.SoilEvaporationToday, 0.5f * pet, 1e-6f);

    SoilWaterBalance(1, 1, Medium::LotOrBedding, profileWater, topWater, 0.0f, pet);
    EXPECT_NEAR(Soil.Profile.SoilEvaporationToday, pet, 1e-6f);
}

TEST_F(SoilWater, ShallowSoilsAndClayFreeSoilsGetAUsableProfile) {
    // 20 mm of available water would make the profile 14.6 cm deep: the
    // fifth layer keeps a minimum thickness instead of a negative one.
    MANURE.SoilTypeTable(SoilRow::AvailableWater, soil_test::kSiteSoil) = 20.0f;
    Step(1, 1, Medium::PastureSoil);
    EXPECT_EQ(Soil.Profile.LayerThickness(5), 1.0f);
    EXPECT_NEAR(Soil.Profile.ProfileDepth, 36.2f, 1e-5f);

    // A sand without clay: the clay term of the saturation vanishes.
    MANURE.SoilTypeTable(SoilRow::Clay, soil_test::kSiteSoil) = 0.0f;
    MANURE.SoilTypeTable(SoilRow::Sand, soil_test::kSiteSoil) = 90.0f;
    Step(1, 1, Medium::PastureSoil);
    EXPECT_NEAR(Soil.Profile.Saturation, 0.266741f, 1e-6f);
    EXPECT_GT(Soil.Profile.Saturation, Soil.Profile.FieldCapacity);
    for (int d = 2; d <= kDaysPerYear; ++d) Step(d, 1, Medium::PastureSoil);
    EXPECT_TRUE(std::isfinite(ProfileWater()));
}

// The balance of every day: change in storage = input - runoff - drainage -
// evaporation - uptake. Single-precision rounding of some hundred millimetres
// of stored water over the day's steps stays well below 0.005 mm.
struct BalanceCase {
    const char* name;
    Medium code;
    Climate climate;
    float drainage;     // drainage coefficient of the profile's soil
    float liquidInput;  // put on the lot each day [mm]
};

void PrintTo(const BalanceCase& c, std::ostream* os) {
    *os << c.name;
}

class SoilWaterYear : public ::testing::TestWithParam<BalanceCase> {};

TEST_P(SoilWaterYear, WaterBalanceClosesEveryDay) {
    const BalanceCase& c = GetParam();
    ResetSoilModel(c.climate);
    const int soilType = c.code == Medium::PastureSoil ? soil_test::kSiteSoil : 12;
    MANURE.SoilTypeTable(SoilRow::Drainage, soilType) = c.drainage;
    // A wet autumn, so the profile starts full.
    for (int d = 300; d <= kDaysPerYear; ++d) GENERAL.WeatherYear.Precipitation(d) += 40.0f;
    Soil.LotCurveNumber = 85.0f;

    float totalDrainage = 0.0f;
    Step(1, 1, c.code, 1.0f);
    for (int d = 2; d <= kDaysPerYear; ++d) {
        const float before = ProfileWater();
        Soil.LotLiquidInput = c.liquidInput;
        const float leafArea = 4.0f * std::exp(-std::pow((static_cast<float>(d) - 200.0f) / 65.0f, 2.0f));
        Step(d, 1, c.code, leafArea);
        const SoilWaterDay& day = LastSoilWaterDay();
        const SoilProfile& p = Soil.Profile;
        const float expected =
            day.Input - day.Runoff - p.BottomDrainage - p.SoilEvaporationToday - day.Uptake;
        ASSERT_NEAR(ProfileWater() - before, expected, 5e-3f) << c.name << " day " << d;
        ASSERT_GE(p.BottomDrainage, 0.0f);
        for (int i = 1; i <= p.LayerCount; ++i) {
            ASSERT_LE(p.LayerWater(i), p.Saturation + 1e-6f) << "layer " << i << " day " << d;
        }
        totalDrainage += p.BottomDrainage;
    }
    if (c.climate == Climate::DailyDownpour) {
        EXPECT_GT(totalDrainage, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    PastureAndLot, SoilWaterYear,
    ::testing::Values(
        BalanceCase{"pasture", Medium::PastureSoil, Climate::DairyRegion, 0.5f, 0.0f},
        BalanceCase{"southern pasture", Medium::PastureSoil, Climate::SouthernPasture, 0.5f, 0.0f},
        BalanceCase{"pasture in downpours, slow drainage", Medium::PastureSoil, Climate::DailyDownpour, 0.05f,
                    0.0f},
        BalanceCase{"pasture in a frozen winter", Medium::PastureSoil, Climate::FrozenWinter, 0.5f, 0.0f},
        BalanceCase{"lot with urine", Medium::LotOrBedding, Climate::DairyRegion, 0.6f, 3.0f},
        BalanceCase{"lot in downpours, slow drainage", Medium::LotOrBedding, Climate::DailyDownpour, 0.05f,
                    10.0f},
        BalanceCase{"dry lot without rain", Medium::LotOrBedding, Climate::NoRain, 0.6f, 0.0f}),
    [](const ::testing::TestParamInfo<BalanceCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

}  // namespace
