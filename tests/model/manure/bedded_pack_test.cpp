// The bedded pack's formulas and the pack physics: absorbed share, wetted
// area, barn air and wind, the layer water balance's surface and drainage
// rules, the heat search, the stack's conduction, and a code check.
#include "model/manure/bedded_pack.h"

#include <gtest/gtest.h>

#include <cmath>

#include "manure_test_support.h"
#include "model/manure/manure_codes.h"
#include "model/manure/pack_evaporation.h"
#include "model/manure/pack_heat_balance.h"
#include "model/manure/pack_water_balance.h"

namespace {

TEST(BeddedPackFormulas, AbsorbedShareWettedAreaBarnAirAndWind) {
    // Bedding holding more than half the day's urine absorbs half of it; no
    // urine also gives the most.
    EXPECT_FLOAT_EQ(PackAbsorbedShare(3000.0f, 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(PackAbsorbedShare(500.0f, 2.0f), 0.25f);
    EXPECT_FLOAT_EQ(PackAbsorbedShare(500.0f, 0.0f), 0.5f);
    // 2 t of urine, a quarter absorbed: 1500 kg at 0.8 (16.48 - 0.1458 x 75) kg/m2.
    EXPECT_NEAR(PackWettedArea(0.25f, 2.0f, 1000.0f), 1500.0f / (0.8f * (16.48f - 0.1458f * 75.0f)), 1e-3f);
    EXPECT_FLOAT_EQ(PackWettedArea(0.0f, 50.0f, 500.0f), 500.0f);

    // Barn air: 27 degC pulled towards 16, 2 degC lifted towards 6, in between unchanged.
    EXPECT_NEAR(BarnAirTemperature(27.0f), 25.43f, 0.005f);
    EXPECT_NEAR(BarnAirTemperature(2.0f), 4.29f, 0.005f);
    EXPECT_FLOAT_EQ(BarnAirTemperature(12.0f), 12.0f);
    // On freezing days the pack sees 0.3 of the wind.
    EXPECT_FLOAT_EQ(PackSurfaceWind(4.0f, 0.0f), 0.3f * PackSurfaceWind(4.0f, 1.0f));
    EXPECT_NEAR(PackSurfaceWind(4.0f, 5.0f), 4.0f * std::log(1.3333334f) / std::log(11.111112f), 1e-6f);

    EXPECT_EQ(DayBefore(1), 365);
    EXPECT_EQ(DayBefore(200), 199);
    // Denser solids than their particles keep a little pore space.
    EXPECT_FLOAT_EQ(PackSaturation(1200.0f, 1.04f), kLeastPackSaturation);
    EXPECT_NEAR(PackSaturation(312.0f, 1.04f), 0.7f, 1e-6f);
}

class PackWaterTest : public ManureChainTest {
protected:
    // A pack of four 5-cm layers on 10 m2 whose solids give a saturated
    // content of 0.6 and a field capacity of 0.3, on a later day.
    void SetUp() override {
        ManureChainTest::SetUp();
        for (int k = 1; k <= 4; ++k) Soil.Profile.LayerThickness(k) = 5.0f;
        Chain.Pack.StackDryBulkDensity = 480.0f;
        Soil.ParticleDensity = 1.2f;
        Soil.Profile.Saturation = 0.6f;
        Chain.Pack.StackDryMatter(1, StackPart::Upper) = 400.0f;
        Soil.MediumDayCount = 2;
    }
    static constexpr float kArea = 10.0f;
    void Run(float urine, float evaporation) {
        const int day = 100, index = 1, layers = 4;
        const Medium medium = Medium::LotOrBedding;
        PackWaterBalance(day, urine, evaporation, kArea, medium, index, layers);
    }
};

TEST_F(PackWaterTest, EvaporationBeyondTheTopLayerTakesWhatItHolds) {
    Chain.Pack.StackLayerWater = {{20.0f, 60.0f, 60.0f, 60.0f, 0.0f}};
    Run(0.01f, 5.0f);  // 10 kg of urine in, 50 kg of evaporation demanded
    EXPECT_FLOAT_EQ(Chain.Pack.EvaporatedWater(EvaporationSite::Pack), 20.0f + 10.0f);
    EXPECT_FLOAT_EQ(Chain.Pack.StackLayerWater(1) + Chain.Pack.StackLayerWater(2) +
                        Chain.Pack.StackLayerWater(3) + Chain.Pack.StackLayerWater(4),
                    180.0f);
    EXPECT_FLOAT_EQ(Chain.Pack.StackWater(1, StackPart::Upper), 180.0f);
}

TEST_F(PackWaterTest, ALayerAtFieldCapacityPlusTheMarginDoesNotDrain) {
    const float perContent = 5.0f * kArea * 10.0f;  // kg per unit of content
    for (const float above : {0.0f, 0.01f}) {
        const float content = 0.3f + 0.003f + above;
        Chain.Pack.StackLayerWater = {
            {content * perContent, content * perContent, 0.2f * perContent, 0.2f * perContent, 0.0f}};
        Run(0.0f, 0.0f);
        if (above == 0.0f) {
            EXPECT_EQ(Soil.LayerWaterFlux(1), 0.0f);
        } else {
            EXPECT_NEAR(Soil.LayerWaterFlux(1), 10.0f * 0.8f * (content - 0.3f) * 5.0f, 1e-4f);
        }
        EXPECT_EQ(Chain.Pack.PackWaterOverflow, 0.0f);
    }
}

TEST_F(PackWaterTest, WaterAboveSaturationIsBookedAsOverflow) {
    const float perContent = 5.0f * kArea * 10.0f;
    Chain.Pack.StackLayerWater = {
        {0.6f * perContent, 0.6f * perContent, 0.6f * perContent, 0.6f * perContent, 0.0f}};
    const float before = 4.0f * 0.6f * perContent;
    Run(0.05f, 1.0f);  // 50 kg in, 10 kg evaporated
    float after = 0.0f;
    for (int k = 1; k <= 4; ++k) after += Chain.Pack.StackLayerWater(k);
    EXPECT_NEAR(Chain.Pack.PackWaterOverflow, 40.0f, 1e-3f);
    EXPECT_NEAR(after - before, 50.0f - 10.0f - Chain.Pack.PackWaterOverflow, 1e-3f);
    EXPECT_FLOAT_EQ(Chain.Pack.PackWaterFilledFraction, 1.0f);
}

TEST(PackHeatSearch, FoundTemperaturesAreWithinOneStepAndNeverBelowTheRestart) {
    Chain = {};
    Soil = {};
    GENERAL = {};
    // A warm pack of 120 t of dry matter on 0.05 ha on a 15 degC day with 30 kg of CO2 a hectare in each
    // layer.
    GENERAL.WeatherYear.MeanTemperature(99) = 15.0f;
    GENERAL.WeatherYear.Wind(99) = 2.0f;
    GENERAL.MediumArea(Medium::LotOrBedding) = 0.05f;
    Soil.MediumDayCount = 2;
    for (int k = 1; k <= 4; ++k) {
        Soil.Profile.LayerThickness(k) = 10.0f;
        Soil.LayerDayRecord(k, 99, Medium::LotOrBedding) = 3000.0f;
        Chain.Pack.StackLayerWater(k) = 50000.0f;
    }
    Chain.Pack.PackDepth = 40.0f;
    Chain.Pack.StackDryMatter(1, StackPart::Upper) = 120000.0f;
    Chain.Pack.EvaporatedWater(EvaporationSite::Pack) = 300.0f;
    for (StackNode node : Each<StackNode>()) Chain.Pack.StackNodeTemperature(node) = 35.0f;
    const int day = 99, index = 1, compartments = 2;
    const Medium medium = Medium::LotOrBedding;
    PackHeatBalance(day, medium, index, compartments);
    const PackHeatDay& heat = LastPackHeatDay();
    EXPECT_NEAR(heat.StoredHeat, heat.StartHeat + heat.Microbial - heat.Evaporation - heat.Loss,
                1e-4f * heat.StartHeat);
    EXPECT_GT(heat.Steps, 0);
    EXPECT_LT(heat.RestartHeat, heat.StoredHeat);
    EXPECT_GE(heat.FoundHeat, heat.StoredHeat);
    EXPECT_LT(heat.FoundHeat - heat.StoredHeat, heat.StepHeat);
    EXPECT_FLOAT_EQ(Chain.Pack.StackNodeTemperature(StackNode::Surface), BarnAirTemperature(15.0f) + 1.0f);
    EXPECT_GE(Chain.Pack.StackNodeTemperature(StackNode::Layer1),
              Chain.Pack.StackNodeTemperature(StackNode::Surface) + 1.0f);

    // A pack without solids has no heat capacity: it stays at the restart value.
    Chain.Pack.StackDryMatter(1, StackPart::Upper) = 0.0f;
    PackHeatBalance(day, medium, index, compartments);
    EXPECT_EQ(LastPackHeatDay().Steps, 0);
    EXPECT_FLOAT_EQ(Chain.Pack.StackNodeTemperature(StackNode::Layer1), BarnAirTemperature(15.0f) + 1.0f);
}

// Conduction between a stack's parts brings them at most to their common
// temperature: a thin warm upper part over a large cool lower one, with a
// wide, wet, dense pile between them, ends no cooler than the lower part,
// where a day's step of conduction alone would take it far below it.
TEST(PackHeatConduction, AStacksPartsMeetAtMostAtTheirCommonTemperature) {
    Chain = {};
    Soil = {};
    GENERAL = {};
    const int day = 99, index = 1, compartments = 3;
    GENERAL.WeatherYear.MeanTemperature(day) = 15.0f;
    GENERAL.MediumArea(Medium::Stack) = 2.0f;
    Soil.MediumDayCount = 2;
    Soil.Profile.LayerThickness(1) = 10.0f;
    PackState& pack = Chain.Pack;
    pack.PackDepth = 40.0f;
    pack.StackDryMatter(index, StackPart::Upper) = 200.0f;  // the upper part [kg]
    pack.StackDryMatter(index, StackPart::Lower) = 200000.0f;
    pack.StackWater(index, StackPart::Lower) = 400000.0f;
    for (int k = 1; k <= 4; ++k) pack.StackLayerWater(k) = 100.0f;
    pack.PackWaterRatio = 2.0f;
    pack.StackLowerWaterRatio = 2.0f;
    pack.StackDryBulkDensity = 800.0f;
    pack.StackAreas(StackFace::LowerSide) = 20000.0f;
    pack.StackNodeTemperature(StackNode::Surface) = 60.0f;
    pack.StackNodeTemperature(StackNode::Layer1) = 60.0f;
    pack.StackNodeTemperature(StackNode::Layer5) = 20.0f;
    PackHeatBalance(day, Medium::Stack, index, compartments);
    const float upper = pack.StackNodeTemperature(StackNode::Layer1);
    const float lower = pack.StackNodeTemperature(StackNode::Layer5);
    EXPECT_GE(upper, lower - 1e-3f);
    EXPECT_GT(lower, 20.0f);
    EXPECT_LT(upper, 60.0f);
    for (int layer = 1; layer <= 4; ++layer) EXPECT_EQ(pack.StackNodeTemperature(NodeOfLayer(layer)), upper) << layer;
    EXPECT_EQ(pack.StackPartTemperature(StackPart::Lower), lower);
}

TEST(PackEvaporationDays, RainRestartsTheDryDaysAndHumidityIsCapped) {
    Chain = {};
    Soil = {};
    GENERAL = {};
    GENERAL.RunControl.SimulationYear = 2;
    Soil.MediumDayCount = 2;
    Soil.Profile.DaysSinceRain = 6.0f;
    Soil.Profile.Saturation = 0.6f;
    Soil.Profile.LayerWater(1) = 0.6f;
    WeatherYear& w = GENERAL.WeatherYear;
    w.MeanTemperature(10) = 20.0f;
    w.MaxTemperature(10) = 26.0f;
    w.MinTemperature(10) = 14.0f;
    w.Wind(10) = 2.0f;
    w.SolarRadiation(10) = 20.0f;
    float evaporation = 0.0f;
    const int day = 10, mode = EvaporationMode::Pack;
    const Medium medium = Medium::LotOrBedding;
    PackEvaporation(day, medium, mode, evaporation);
    EXPECT_EQ(Soil.Profile.DaysSinceRain, 7.0f);
    EXPECT_GT(evaporation, 0.0f);
    w.Precipitation(10) = 3.0f;
    PackEvaporation(day, medium, mode, evaporation);
    EXPECT_EQ(Soil.Profile.DaysSinceRain, 0.0f);
    // A cold wet day sits above 100 % by the regression and is held there.
    EXPECT_EQ(AmbientRelativeHumidity(0.0f, 2.0f, -2.0f, 40.0f, 0.0f, 2.0f, 0.0f), 100.0f);
}

}  // namespace
