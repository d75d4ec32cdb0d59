// Response functions of temperature, water-filled pore space, rain and herd
// size, against values worked out by hand from their formulas.
#include "model/media/response_functions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "soil_fixture.h"

namespace {

using soil_test::ResetSoilModel;

class ResponseFunctions : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSoilModel();
        for (int d = 1; d <= kDaysPerYear; ++d) {
            GENERAL.WeatherYear.MaxTemperature(d) = 25.0f;
            GENERAL.WeatherYear.MinTemperature(d) = 15.0f;
            GENERAL.WeatherYear.Precipitation(d) = 0.0f;
        }
    }
};

TEST_F(ResponseFunctions, ArctanResponseMatchesItsReferenceValues) {
    struct Case {
        float x, x0, y0, step, slope, expected;
    };
    const Case cases[] = {
        {30.0f, 15.4f, 11.75f, 29.7f, 0.031f, 20.805467f},  // the trace-gas reference at 30 degC
        {7.5f, 5.0f, 0.56f, 1.0f, 0.45f, 0.9722312f},       // the pH factor of nitrification
        {5.0f, 5.0f, 0.56f, 1.0f, 0.45f, 0.56f},            // centre of the rise
        {-20.0f, 15.4f, 11.75f, 29.7f, 0.031f, -0.4310943f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ArctanResponse(c.x, c.x0, c.y0, c.step, c.slope), c.expected, 2e-5f) << c.x;
    }
}

TEST_F(ResponseFunctions, TemperatureResponseIsABellThatEndsAtItsZeroTemperature) {
    struct Case {
        float t, tOpt, t0, a, b, expected;
    };
    const Case cases[] = {
        {35.0f, 35.0f, -5.0f, 4.5f, 7.0f, 1.0f},           // exactly 1 at the optimum
        {-5.0f, 35.0f, -5.0f, 4.5f, 7.0f, 0.0f},           // exactly 0 at T0
        {-12.0f, 35.0f, -5.0f, 4.5f, 7.0f, 0.0f},          // and beyond it
        {20.0f, 35.0f, -5.0f, 4.5f, 7.0f, 0.2240004f},     // x = 0.625
        {20.0f, 20.0f, 20.0f, 4.5f, 7.0f, 0.0f},           // Topt equals T0
        {28.0f, 32.6f, 71.0f, 20.1f, 0.326f, 0.9584276f},  // stack nitrification up to 28 degC
        {28.0001f, 32.6f, 59.8f, 20.1f, 0.326f, 0.9218623f},
        {60.0f, 32.6f, 59.8f, 20.1f, 0.326f, 0.0f},
        {10.0f, 28.0f, -25.0f, 4.0f, 10.0f, 0.2819333f},  // methane oxidation
    };
    for (const Case& c : cases) {
        // Single precision with exponents near 20: a few parts in a million.
        EXPECT_NEAR(TemperatureResponse(c.t, c.tOpt, c.t0, c.a, c.b), c.expected, 1e-5f)
            << c.t << " " << c.tOpt;
    }
}

TEST_F(ResponseFunctions, WfpsResponseFollowsTheMediumsSandAndCapsItsArgument) {
    MANURE.SoilTypeTable(SoilRow::Sand, soil_test::kSiteSoil) = 40.0f;  // fine site soil
    MANURE.SoilTypeTable(SoilRow::Sand, 12) = 80.0f;                    // lot sand (62 + 80) / 2 = 71
    struct Case {
        Medium medium;
        bool methane;  // the methane-oxidation curve
        int sideKind;  // lot kind of the current side (side 3)
        float wfps, expected;
    };
    const Case cases[] = {
        {Medium::PastureSoil, false, 0, 60.0f, 0.9812169f},   // sand 40: the fine-texture curve
        {Medium::LotOrBedding, false, 0, 60.0f, 0.9380999f},  // lot sand 71: the coarse curve
        {Medium::PastureSoil, false, 2, 60.0f, 0.9380999f},   // a pack side takes sand 60
        {Medium::Stack, false, 2, 60.0f, 0.9812169f},         // the stack rule comes last: sand 50
        {Medium::PastureSoil, false, 0, 120.0f, 0.2847239f},  // capped at 100
        {Medium::Stack, true, 0, 50.0f, 0.1438376f},          // methane curve
        {Medium::Stack, true, 0, 95.0f, 0.0f},                // its negative tail is floored
    };
    Chain.Pack.HousingSide = 3;
    for (const Case& c : cases) {
        Chain.Pack.SideLotKind(3) = c.sideKind;
        float wfps = c.wfps;
        const float response = c.methane ? MethaneOxidationResponse(wfps) : WfpsResponse(c.medium, wfps);
        EXPECT_NEAR(response, c.expected, 2e-6f) << Position(c.medium) << " " << c.methane << " " << c.wfps;
        EXPECT_EQ(wfps, std::min(c.wfps, 100.0f));
    }
}

TEST_F(ResponseFunctions, TraceGasModifierCombinesTenDayTemperatureWaterAndRain) {
    Soil.Profile.Saturation = 0.4f;
    Soil.Profile.LayerWater(1) = 0.2f;
    constexpr float kFt20 = 0.7561365f;  // ten-day mean 20 degC against 30 degC
    constexpr float kFm = 0.9260062f;    // half saturation, sand 40

    // Kind 1 takes the profile's top layer, whatever water is passed.
    EXPECT_NEAR(TraceGasModifier(100, 1, 0.39f, Medium::PastureSoil), kFt20 * kFm, 2e-6f);
    // Kind 2 takes the water given.
    EXPECT_NEAR(TraceGasModifier(100, 2, 0.2f, Medium::PastureSoil), kFt20 * kFm, 2e-6f);

    // Rain of exactly 10 mm keeps the rain factor; above it the day counts 1.5
    // and the moisture factor 1.
    GENERAL.WeatherYear.Precipitation(100) = 10.0f;
    EXPECT_NEAR(TraceGasModifier(100, 1, 0.0f, Medium::PastureSoil), kFt20 * kFm, 2e-6f);
    GENERAL.WeatherYear.Precipitation(100) = 10.1f;
    EXPECT_NEAR(TraceGasModifier(100, 1, 0.0f, Medium::PastureSoil), kFt20 * 1.5f, 2e-6f);

    // Kind 2 uses the short rain pulse: 20 mm today gives 2.3075 exp(-0.208).
    GENERAL.WeatherYear.Precipitation(100) = 20.0f;
    EXPECT_NEAR(TraceGasModifier(100, 2, 0.2f, Medium::PastureSoil), kFt20 * kFm * 1.8741677f, 5e-6f);

    // On a bedded pack: no temperature or rain factor, the pack's water.
    Chain.Pack.HousingSide = 1;
    Chain.Pack.SideLotKind(1) = 2;
    Chain.Pack.PackWaterFilledFraction = 0.3f;
    EXPECT_NEAR(TraceGasModifier(100, 2, 0.2f, Medium::LotOrBedding), 0.5431018f, 2e-6f);
}

TEST_F(ResponseFunctions, TraceGasModifierWrapsToTheYearsEndAndFloorsColdWeather) {
    Soil.Profile.Saturation = 0.4f;
    Soil.Profile.LayerWater(1) = 0.2f;
    // Day 5 averages days 4..1 and 365..360: make only those warm.
    for (int d = 1; d <= kDaysPerYear; ++d) {
        const bool window = d <= 4 || d >= 360;
        GENERAL.WeatherYear.MaxTemperature(d) = window ? 25.0f : -40.0f;
        GENERAL.WeatherYear.MinTemperature(d) = window ? 15.0f : -40.0f;
    }
    EXPECT_NEAR(TraceGasModifier(5, 1, 0.0f, Medium::PastureSoil), 0.7561365f * 0.9260062f, 2e-6f);

    // A ten-day mean of -20 degC takes the floor 0.01 over the 30 degC reference.
    for (int d = 1; d <= kDaysPerYear; ++d) {
        GENERAL.WeatherYear.MaxTemperature(d) = -20.0f;
        GENERAL.WeatherYear.MinTemperature(d) = -20.0f;
    }
    EXPECT_NEAR(TraceGasModifier(200, 1, 0.0f, Medium::PastureSoil), 0.01f / 20.805467f * 0.9260062f, 1e-8f);
}

TEST_F(ResponseFunctions, RainPulsesTakeTheStrongestRecentRain) {
    DailySeries& rain = GENERAL.WeatherYear.Precipitation;
    struct Case {
        float today, yesterday, pulse, shortPulse;
    };
    const Case cases[] = {
        {20.0f, 0.0f, 3.7483355f, 1.8741677f},  // a downpour today
        {15.0f, 0.0f, 2.4997523f, 1.2498755f},  // exactly 15 mm: the middle class
        {5.0f, 0.0f, 2.4997523f, 1.2498755f},   // exactly 5 mm: the middle class
        {4.0f, 0.0f, 1.2518462f, 1.0f},         // a shower
        {0.0f, 0.0f, 1.0f, 1.0f},               // no rain
        {0.0f, 20.0f, 4.615f * std::exp(-0.416f), 2.3075f * std::exp(-0.416f)},
    };
    for (const Case& c : cases) {
        rain(50) = c.today;
        rain(49) = c.yesterday;
        float pulse = -1.0f;
        RainPulse(50, pulse);
        EXPECT_NEAR(pulse, c.pulse, 2e-6f) << c.today << " " << c.yesterday;
        EXPECT_NEAR(ShortRainPulse(50), c.shortPulse, 2e-6f) << c.today << " " << c.yesterday;
    }

    // Early in the year the window holds only the days since day 1.
    rain(1) = 20.0f;
    rain(365) = 20.0f;
    EXPECT_NEAR(ShortRainPulse(2), 2.3075f * std::exp(-0.416f), 2e-6f);
    for (int d = 1; d <= 6; ++d) rain(d) = 0.0f;
    EXPECT_EQ(ShortRainPulse(2), 1.0f);
}

TEST_F(ResponseFunctions, MonthlyTmaxTableFindsTheWarmestThirtyDays) {
    DailySeries& tmax = GENERAL.WeatherYear.MaxTemperature;
    for (int d = 1; d <= kDaysPerYear; ++d) tmax(d) = -3.0f;
    EXPECT_EQ(MonthlyTmaxTable(), 0.0f);  // never below 0

    for (int d = 200; d <= 229; ++d) tmax(d) = 33.0f;
    tmax(230) = 36.0f;
    EXPECT_NEAR(MonthlyTmaxTable(), (29.0f * 33.0f + 36.0f) / 30.0f, 1e-5f);  // days 201-230
    // The last window ends on day 365.
    for (int d = 336; d <= kDaysPerYear; ++d) tmax(d) = 40.0f;
    EXPECT_NEAR(MonthlyTmaxTable(), 40.0f, 1e-5f);
}

TEST_F(ResponseFunctions, HerdSizeFactorScalesByHerdAndFecalNitrogen) {
    // The modifier of kind 1 and kind 2 for these conditions.
    Soil.Profile.Saturation = 0.4f;
    Soil.Profile.LayerWater(1) = 0.2f;
    const float modifier1 = TraceGasModifier(100, 1, 0.2f, Medium::LotOrBedding);
    const float modifier2 = TraceGasModifier(100, 2, 0.2f, Medium::LotOrBedding);
    const float fecalN = Herd.MonthlyExcretedN(kYearSumMonth, ExcretedNitrogen::Fecal);

    struct Case {
        int farmType, cows, finishing;
        float base;
    };
    const Case cases[] = {
        {FarmTypes::Dairy, 30000, 0, 6.370387f},  // capped at 20000 cows
        {FarmTypes::Dairy, 100, 0, 187.01f - 18.24f * std::log(100.0f)},
        {FarmTypes::Beef, 0, 10000, 30.967f},      // N = 10000: still the linear branch
        {FarmTypes::Beef, 0, 120000, 1.8304397f},  // capped at 99500
    };
    for (const Case& c : cases) {
        GENERAL.FarmType = c.farmType;
        FDCOW.NumberOfCows = c.cows;
        FDCOW.NumberOfOlderHeifers = 0;
        FDCOW.NumberOfStockers = 0;
        FDCOW.NumberOfFinishing = c.finishing;
        FDCOW.FinishingPeriod = 12.0f;
        float result = 0.0f;
        HerdSizeFactor(Medium::LotOrBedding, 100, 0.2f, 1, result);
        const float product = c.base * fecalN;
        EXPECT_NEAR(result, product * modifier1, 2e-4f * product) << c.cows << " " << c.finishing;

        // Kind 2 works on the product kind 1 left.
        HerdSizeFactor(Medium::LotOrBedding, 100, 0.2f, 2, result);
        const float second = std::max(3.5047f - 0.26f * std::log(product), 1.0f);
        EXPECT_NEAR(result, second * modifier2, 2e-5f) << c.cows << " " << c.finishing;
    }

    // A crop farm keeps the last herd base.
    GENERAL.FarmType = FarmTypes::Crop;
    float result = 0.0f;
    HerdSizeFactor(Medium::LotOrBedding, 100, 0.2f, 1, result);
    EXPECT_NEAR(result, 1.8304397f * fecalN * modifier1, 2e-4f);
}

TEST_F(ResponseFunctions, HerdSizeFactorOfAnEmptyHerdIsZero) {
    FDCOW.NumberOfCows = 0;
    Soil.Profile.Saturation = 0.4f;
    float result = -1.0f;
    HerdSizeFactor(Medium::LotOrBedding, 100, 0.2f, 1, result);
    EXPECT_EQ(result, 0.0f);
    HerdSizeFactor(Medium::LotOrBedding, 100, 0.2f, 2, result);
    EXPECT_EQ(result, 0.0f);
}

}  // namespace
