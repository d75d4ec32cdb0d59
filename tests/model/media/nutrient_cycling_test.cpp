// The layered carbon and nitrogen cycling of dry lots, bedded packs and stacks,
// with the medium state set directly as the manure chain would set it.
#include "model/media/nutrient_cycling.h"

#include <gtest/gtest.h>

#include <cmath>

#include "soil_fixture.h"

namespace {

using soil_test::Climate;
using soil_test::ResetSoilModel;

constexpr float kLotArea = 0.5f;      // [ha]
constexpr float kStackArea = 0.002f;  // [ha]

// The lot's profile at half saturation, without drainage.
void DryLotSide() {
    Chain.Pack.HousingSide = 1;
    Chain.Pack.SideLotKind(1) = 1;
    GENERAL.CowHousing = 1;
    GENERAL.HeiferHousing = 1;
    GENERAL.MediumArea(Medium::LotOrBedding) = kLotArea;
    SoilProfile& p = Soil.Profile;
    p.LayerCount = 4;
    p.LayerThickness = Table<float, kMaxLayers>{{3.0f, 4.6f, 7.6f, 84.8f, 0.0f}};
    p.Saturation = 0.18f;
    p.FieldCapacity = 0.09f;
    for (int i = 1; i <= 4; ++i) p.LayerWater(i) = 0.09f;
}

// A pack of four layers on the cows' side.
void PackSide(float temperature) {
    soil_test::PlaceBeddedPack(1);
    Chain.Pack.PackWaterFilledFraction = 0.5f;
    for (StackNode node : Each<StackNode>()) Chain.Pack.StackNodeTemperature(node) = temperature;
    SoilProfile& p = Soil.Profile;
    p.Saturation = 0.7f;
    p.FieldCapacity = 0.35f;
    for (int i = 1; i <= 4; ++i) p.LayerWater(i) = 0.35f;
}

// A stack of five layers in its only storage period, without air or carbon.
void StackMedium(float temperature) {
    soil_test::PlaceStack(kStackArea);
    PackState& pack = Chain.Pack;
    pack.StackSystem = ManureSystem::First;
    Soil.MediumDayCount = 2;
    for (int k = 1; k <= 5; ++k) {
        Soil.Profile.LayerWater(k) = 0.3f;
        pack.LayerMoistureFraction(k) = 0.6f;
        pack.LayerOxygenFraction(k) = 0.21f;
    }
    for (StackNode node : Each<StackNode>()) pack.StackNodeTemperature(node) = temperature;
}

void Cycle(int day, int startDay, int input, Medium code) {
    int out = 99;
    LayerNutrientCycling(day, startDay, input, code, out);
}

void ConstantWeather(float temperature, float rain) {
    for (int d = 1; d <= kDaysPerYear; ++d) {
        GENERAL.WeatherYear.MaxTemperature(d) = temperature;
        GENERAL.WeatherYear.MinTemperature(d) = temperature;
        GENERAL.WeatherYear.Precipitation(d) = rain;
    }
}

class LayerCycling : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSoilModel(Climate::NoRain);
        ConstantWeather(15.0f, 0.0f);
    }
};

TEST_F(LayerCycling, DryLotSetUpStartsBothLayerGroupsAt150WhateverTheLoad) {
    for (float lotN : {50.0f, 400.0f}) {
        SetUp();
        DryLotSide();
        GENERAL.MediumNutrientTable(MediumNutrient::Nitrogen, Medium::LotOrBedding) = lotN;
        Soil.Pools.AmmoniumInput(1) = 7.0f;
        int out = 99;
        LayerNutrientCycling(5, 5, 1, Medium::LotOrBedding, out);
        EXPECT_EQ(out, 0);
        EXPECT_EQ(Soil.Pools.NitrateLower, 150.0f) << lotN;
        EXPECT_EQ(Soil.Pools.AmmoniumInput(1), 0.0f);  // the set-up discards the day's input
        EXPECT_EQ(Soil.ParticleDensity, 1.89f);
        EXPECT_EQ(Soil.Profile.PropertySoilType, 12);
        // The year's lot manure N is booked as organic and ammoniacal N (TAN share 0.5).
        EXPECT_NEAR(MANURE.NitrogenBalanceRows(NitrogenRow::LotOrganic, 1), 0.5f * lotN * kLotArea, 1e-4f);
        EXPECT_NEAR(MANURE.NitrogenBalanceRows(NitrogenRow::LotMineral, 1), 0.5f * lotN * kLotArea, 1e-4f);
    }
}

TEST_F(LayerCycling, LotManureDecaysWithTheFoldedArrheniusFactor) {
    struct Case {
        float temperature, arrhenius;
    };
    const Case cases[] = {
        {30.0f, 0.7276862f},  // the peak
        {40.0f, 0.3486385f},  // folded: 60 - 40 = 20
        {20.0f, 0.3486385f},
        {0.0f, 0.0680774f},
    };
    for (const Case& c : cases) {
        SetUp();
        ConstantWeather(c.temperature, 0.0f);
        DryLotSide();
        Chain.Pack.LotFecalNitrogen = 12.0f;
        Cycle(5, 5, 1, Medium::LotOrBedding);
        EXPECT_NEAR(Soil.Pools.FiveDayTemperature, c.temperature, 1e-5f);
        // The day's manure replaced the pools: N = M x 83.04 / 12 per hectare.
        const float manureC = 15.0f * (12.0f * 83.037506f / 12.0f) / kLotArea;
        float wfps = 50.0f;
        const float water = WfpsResponse(Medium::LotOrBedding, wfps);
        EXPECT_NEAR((manureC - Soil.Pools.ManureOrganicC) / manureC, 0.052f * c.arrhenius * water, 2e-6f)
            << c.temperature;
    }

    // On day 1 only that day enters the five-day sum, still over 10.
    SetUp();
    DryLotSide();
    GENERAL.WeatherYear.MaxTemperature(1) = 12.0f;
    GENERAL.WeatherYear.MinTemperature(1) = 4.0f;
    Cycle(1, 1, 1, Medium::LotOrBedding);
    EXPECT_NEAR(Soil.Pools.FiveDayTemperature, 1.6f, 1e-6f);
}

TEST_F(LayerCycling, YearEndKeepsTheMineralNitrogenAboveTheStartingLevelInThePools) {
    // A lot set up on day 365 without manure holds 150 + 150 kg/ha of nitrate
    // and the day's rain N, far above its starting level 0. That nitrogen
    // stays in the pools, which hand it on: none of it is booked as gas, and
    // the set-up day has no layer gases of a previous call. Housing with free
    // stalls and a lot scales the flows by 0.7 per side.
    struct Case {
        int cowHousing, heiferHousing;
        float factor;
    };
    const Case cases[] = {{1, 1, 1.0f}, {4, 1, 0.7f}, {4, 4, 0.49f}};
    for (const Case& c : cases) {
        SetUp();
        DryLotSide();
        GENERAL.CowHousing = c.cowHousing;
        GENERAL.HeiferHousing = c.heiferHousing;
        MANURE.SoilSiteValues(SoilSite::MineralisationRate) = 0.0f;
        GENERAL.WeatherYear.Precipitation(365) = 10.0f;  // 1 mg/L: 0.1 kg N/ha
        Cycle(365, 365, 1, Medium::LotOrBedding);
        const float rainN = 0.1f;
        EXPECT_EQ(MANURE.ManureFlowRows(ManureFlowRow::Gaseous, 1), 0.0f) << c.factor;
        EXPECT_NEAR(Soil.Pools.NitrateUpper + Soil.Pools.NitrateLower + Soil.Pools.Ammonium, 300.0f + rainN,
                    1e-3f);
        EXPECT_NEAR(MANURE.NitrogenBalanceRows(NitrogenRow::Rain, 1), c.factor * kLotArea * rainN, 1e-6f);
        EXPECT_EQ(MANURE.ManureFlowRows(ManureFlowRow::Leached, 1), 0.0f);
        EXPECT_EQ(MANURE.ManureFlowRows(ManureFlowRow::Removed, 1), 0.0f);
    }
}

TEST_F(LayerCycling, PackLayersTakeTheDaysManureAndBeddingByThickness) {
    PackSide(45.0f);  // a hot pack decomposes nothing
    Cycle(10, 10, 1, Medium::LotOrBedding);
    const float manureN = 10.0f * 83.037506f * (1.0f + 0.0155f * 3.0f) / 12.0f;
    const float beddingN = 50.0f * 0.004f;
    const float n = (manureN + beddingN) / 0.2f;
    const float carbon = (15.0f * manureN + beddingN * 105.0f) / 0.2f;
    const float thickness[] = {7.0f, 8.0f, 12.5f, 12.5f};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_NEAR(Soil.Pools.LayerOrganicN(i), n * thickness[i - 1] / 40.0f, 1e-3f) << i;
        EXPECT_NEAR(Soil.Pools.LayerManureN(i), n * thickness[i - 1] / 40.0f, 1e-3f) << i;
        EXPECT_NEAR(Soil.Pools.LayerCarbon(i), carbon * thickness[i - 1] / 40.0f, 1e-2f) << i;
    }
    EXPECT_NEAR(Chain.Pack.PackManureCarbonShare, 15.0f * manureN / (15.0f * manureN + beddingN * 105.0f),
                1e-6f);
    EXPECT_EQ(Soil.Pools.NitrateLower, 0.0f);
    EXPECT_EQ(Soil.HousingNitrogenFractions(10, 1, 1), 0.0f);
    EXPECT_EQ(Soil.HousingNitrogenFractions(10, 1, 3), 0.0f);  // no nitrate yet: nothing to divide

    // At 20 degC the layers compost: carbon and manure N fall.
    PackSide(20.0f);
    Cycle(11, 10, 1, Medium::LotOrBedding);
    const float mineralised = Soil.HousingNitrogenFractions(11, 1, 1);
    EXPECT_GT(mineralised, 0.0f);
    EXPECT_LE(mineralised, 1.0f);
    EXPECT_LT(Soil.Pools.LayerCarbon(1), carbon * 7.0f / 40.0f);
    EXPECT_GT(Soil.Pools.Ammonium, 0.0f);
}

TEST_F(LayerCycling, PackSetUpWithTheHousingPlaceholderValuesStaysFinite) {
    // The housing routine sets a pack up once a year with placeholder layers
    // of 0.00001 cm, a depth of 1, bulk density 100 and one unit of manure.
    soil_test::PlaceBeddedPack(1);
    PackState& pack = Chain.Pack;
    pack.PackDepth = 1.0f;
    pack.StackDryBulkDensity = 100.0f;
    pack.PackBeddingDryMatter = 1.0f;
    pack.BeddingNitrogenContent = 0.005f;
    pack.LotFecalNitrogen = 1.0f;
    GENERAL.MediumArea(Medium::LotOrBedding) = 1.0f;
    GENERAL.MediumNutrientTable(MediumNutrient::Nitrogen, Medium::LotOrBedding) = 120.0f;
    for (int i = 1; i <= 4; ++i) {
        Soil.Profile.LayerThickness(i) = 0.00001f;
        Soil.LayerDayRecord(i, 1, Medium::LotOrBedding) = 1.0f;
    }
    Soil.Profile.Saturation = 1.0f;
    Soil.Profile.FieldCapacity = 0.5f;
    int out = 99;
    LayerNutrientCycling(1, 1, 1, Medium::LotOrBedding, out);
    EXPECT_EQ(out, 0);
    EXPECT_EQ(soil_test::NonFiniteWords(Soil), "");
    EXPECT_EQ(soil_test::NonFiniteWords(MANURE), "");
    EXPECT_EQ(soil_test::NonFiniteWords(Chain), "");
}

TEST_F(LayerCycling, StackNitrificationStopsWhenHotOrWithoutOxygen) {
    struct Case {
        const char* name;
        float temperature, oxygen;
        int dayCount;
        bool nitrifies;
    };
    const Case cases[] = {
        {"warm and aerated", 20.0f, 0.21f, 2, true},
        {"above 60 degC", 65.0f, 0.21f, 2, false},
        {"without oxygen", 20.0f, 0.01f, 2, false},
        {"without oxygen on the stack's first day", 20.0f, 0.01f, 1, true},
    };
    for (const Case& c : cases) {
        SetUp();
        StackMedium(c.temperature);
        Soil.MediumDayCount = c.dayCount;
        for (int k = 1; k <= 5; ++k) {
            Soil.Pools.LayerAmmonium(k) = 10.0f;
            Chain.Pack.LayerOxygenFraction(k) = c.oxygen;
        }
        Cycle(10, 1, 0, Medium::Stack);
        // The day's nitrified N is the layers' nitrate (none moved, none before).
        float wfps = 60.0f;
        const float expected = c.nitrifies
                                   ? 10.0f * (0.4f / 1.5f) * WfpsResponse(Medium::Stack, wfps) *
                                         TemperatureResponse(c.temperature, 32.6f, 71.0f, 20.1f, 0.326f) *
                                         ArctanResponse(7.5f, 5.0f, 0.56f, 1.0f, 0.45f)
                                   : 0.0f;
        for (int k = 1; k <= 5; ++k) {
            EXPECT_NEAR(Soil.Pools.LayerNitrate(k), expected, 1e-5f) << c.name << " layer " << k;
        }
    }
}

TEST_F(LayerCycling, RainNitrogenOfStacksCountsUnlessACoveredSecondSystem) {
    struct Case {
        ManureSystem system;
        int cover;
        bool counted;
    };
    const Case cases[] = {{ManureSystem::First, 1, true},
                          {ManureSystem::Second, 1, false},
                          {ManureSystem::Second, 2, false},
                          {ManureSystem::Second, 0, true}};
    for (const Case& c : cases) {
        SetUp();
        ConstantWeather(15.0f, 10.0f);
        StackMedium(65.0f);  // no nitrification
        Chain.Pack.StackSystem = c.system;
        MANURE.StackOptions(StackOption::Cover) = c.cover;
        Cycle(365, 1, 0, Medium::Stack);  // the last day of the stack's year
        const float expected = c.counted ? kStackArea * 1.0f * 0.01f * 10.0f : 0.0f;
        EXPECT_NEAR(MANURE.NitrogenBalanceRows(NitrogenRow::Rain, 1), expected, 1e-9f)
            << Position(c.system) << " " << c.cover;
        // Rain N never enters a stack's layers.
        for (int k = 1; k <= 5; ++k) EXPECT_EQ(Soil.Pools.LayerNitrate(k), 0.0f);
    }
}

TEST_F(LayerCycling, StackReloadsItsLayersFromThePeriodTables) {
    for (int dayCount : {1, 2}) {
        SetUp();
        StackMedium(65.0f);
        Soil.MediumDayCount = dayCount;
        Chain.Pack.StackPeriod = 2;
        Chain.Pack.StackPeriodCount = 2;
        Chain.Pack.StackOrganicN(2, StackPart::Upper) = 33.4f;  // layers 1-4, 33.4 cm together
        Chain.Pack.StackOrganicN(2, StackPart::Lower) = 10.0f;  // layer 5
        Chain.Pack.StackTan(2, StackPart::Upper) = 66.8f;
        Chain.Pack.StackTan(2, StackPart::Lower) = 4.0f;
        for (int k = 1; k <= 5; ++k) {
            Soil.Pools.LayerMicrobialN(k) = static_cast<float>(k);  // 15 in all
            Soil.Pools.LayerOrganicN(k) = 99.0f;
        }
        Cycle(120, 120, 0, Medium::Stack);
        const float thickness[] = {3.0f, 4.6f, 7.6f, 18.2f, 33.4f};
        for (int k = 1; k <= 4; ++k) {
            EXPECT_NEAR(Soil.Pools.LayerOrganicN(k), thickness[k - 1] / kStackArea, 1e-2f) << k;
            EXPECT_NEAR(Soil.Pools.LayerAmmonium(k), 2.0f * thickness[k - 1] / kStackArea, 2e-2f) << k;
        }
        EXPECT_NEAR(Soil.Pools.LayerOrganicN(5), 10.0f / kStackArea, 1e-2f);
        // The decomposers are mixed through the stack, or start afresh on its first day.
        for (int k = 1; k <= 5; ++k) {
            const float expected = dayCount == 1 ? 0.0f : 15.0f * thickness[k - 1] / 66.8f;
            EXPECT_NEAR(Soil.Pools.LayerMicrobialN(k), expected, 1e-5f) << dayCount << " " << k;
        }
        // The stack is handled as a pack on side 3 and stays marked so.
        EXPECT_EQ(Chain.Pack.HousingSide, 3);
        EXPECT_EQ(Chain.Pack.SideLotKind(3), 2);
    }
}

}  // namespace
