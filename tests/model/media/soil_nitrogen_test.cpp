// Nitrification and denitrification gases of a layer and the diffusivity model.
#include "model/media/soil_nitrogen.h"

#include <gtest/gtest.h>

#include <cmath>

#include "soil_fixture.h"

namespace {

using soil_test::ResetSoilModel;

// Loam layer of 15 cm at bulk density 1.4: 2.1 kg/ha per mg/kg.
constexpr float kThickness = 15.0f;
constexpr float kMassPerConcentration = kThickness * 1.4f * 0.1f;

Table<float, 5> LayerState(float nitrified, float nitrate, float co2, float wfps) {
    Table<float, 5> s{};
    s(LayerGasState::Nitrified) = nitrified;
    s(LayerGasState::Nitrate) = nitrate;
    s(LayerGasState::Co2Carbon) = co2;
    s(LayerGasState::Wfps) = wfps;
    s(LayerGasState::Thickness) = kThickness;
    return s;
}

class SoilNitrogen : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSoilModel(soil_test::Climate::NoRain);
        Soil.Profile.FieldCapacity = 0.26f;
        Soil.Profile.Saturation = 0.47f;
        for (float& area : GENERAL.MediumArea) area = 2.0f;
    }
    static float NoRow(int row) { return MANURE.NitrogenBalanceRows(AxisAt<NitrogenRow>(row), 1); }
    static float N2oSeries(Source series, int day) {
        return MANURE.Emissions(Gas::NitrousOxide).Series(series, day);
    }
    // Nitric oxide to N2O ratio of a soil layer at this water-filled pore space.
    static float NoRatio(float wfps) {
        const float porosity = 1.0f - 1.4f / 2.65f;
        const float d = SoilGasDiffusivity(0.26f, wfps / 100.0f, porosity);
        return 8.0f + (18.0f / 3.1415927f) * std::atan(3.1415927f * 0.75f * (10.0f * d - 1.86f));
    }
};

TEST_F(SoilNitrogen, GasDiffusivityOfDryWetAndPartlyFilledMedia) {
    struct Case {
        float fieldCapacity, wfps, porosity, expected;
    };
    const Case cases[] = {
        {0.26f, 0.0f, 0.47f, 0.1911716f},                                    // dry medium
        {0.26f, 0.4f, 0.47f, 0.1423670f}, {0.26f, 0.8f, 0.47f, 0.0115447f},  // water between the aggregates
        {0.26f, 1.0f, 0.47f, 0.0f},                                          // saturated: no gas path
        {0.3f, 0.5f, 0.3f, 0.0f},  // no pores between the aggregates
        {0.0f, 0.5f, 0.0f, 0.0f},  // no pores at all
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SoilGasDiffusivity(c.fieldCapacity, c.wfps, c.porosity), c.expected, 2e-6f) << c.wfps;
    }
}

TEST_F(SoilNitrogen, NitrificationGasesComeFromNitrateThenAmmonium) {
    // No nitrate, so no denitrification: the day's gases are nitrification's.
    // N2O is 1 % of the nitrified N; NO is Rno times it, taken from the
    // ammonium once the nitrate is gone.
    Soil.Pools.Ammonium = 5.0f;
    Table<float, 5> state = LayerState(5.0f, 0.01f, 40.0f, 60.0f);
    SoilN2O(Medium::PastureSoil, 100, 1.0f, state, 1, 1);
    const float n2o = 0.01f * 1.571f * 5.0f;
    const float no = NoRatio(60.0f) * 0.01f * 5.0f;
    EXPECT_EQ(state(LayerGasState::Nitrate), 0.0f);
    EXPECT_NEAR(Soil.SoilGasNitrogen, 0.6364f * n2o + no, 1e-5f);
    EXPECT_NEAR(Soil.SoilGasNitrogenTotal, Soil.SoilGasNitrogen, 1e-6f);
    EXPECT_NEAR(Soil.AmmoniumNitricOxideN, no, 1e-5f);
    EXPECT_NEAR(Soil.Pools.Ammonium, 5.0f - no, 1e-5f);
    EXPECT_NEAR(NoRow(27), 2.0f * no, 2e-5f);
    EXPECT_NEAR(N2oSeries(Source::Field, 100), 2.0f * n2o, 1e-6f);

    // With hardly any ammonium the NO is limited to what the layer holds.
    SetUp();
    Soil.Pools.Ammonium = 0.01f;
    state = LayerState(5.0f, 0.0f, 40.0f, 60.0f);
    SoilN2O(Medium::PastureSoil, 100, 1.0f, state, 1, 1);
    EXPECT_NEAR(Soil.AmmoniumNitricOxideN, 0.01f, 1e-7f);
    EXPECT_NEAR(Soil.Pools.Ammonium, 0.0f, 1e-7f);
    EXPECT_EQ(state(LayerGasState::Nitrate), 0.0f);

    // Mode 2 has no ammonium of its own.
    SetUp();
    Soil.Pools.Ammonium = 5.0f;
    state = LayerState(5.0f, 0.0f, 40.0f, 60.0f);
    SoilN2O(Medium::PastureSoil, 100, 1.0f, state, 2, 1);
    EXPECT_EQ(Soil.AmmoniumNitricOxideN, 0.0f);
    EXPECT_EQ(Soil.Pools.Ammonium, 5.0f);
}

TEST_F(SoilNitrogen, NoNitrificationMeansNoNitricOxide) {
    Soil.Pools.Ammonium = 5.0f;
    Table<float, 5> state = LayerState(0.0f, 30.0f, 60.0f, 85.0f);
    SoilN2O(Medium::PastureSoil, 100, 1.0f, state, 1, 1);
    EXPECT_EQ(NoRow(27), 0.0f);
    EXPECT_EQ(Soil.AmmoniumNitricOxideN, 0.0f);
    EXPECT_EQ(Soil.Pools.Ammonium, 5.0f);
    // Denitrification still gives N2O and N2 in a wet soil.
    EXPECT_GT(N2oSeries(Source::Field, 100), 0.0f);
    EXPECT_GT(NoRow(28), 0.0f);
    EXPECT_GT(Soil.SoilGasNitrogenTotal, Soil.SoilGasNitrogen);
}

TEST_F(SoilNitrogen, LittleNitrateGivesNoDenitrification) {
    Table<float, 5> state = LayerState(0.0f, 0.09f, 60.0f, 85.0f);
    SoilN2O(Medium::PastureSoil, 100, 1.0f, state, 1, 1);
    EXPECT_EQ(Soil.SoilGasNitrogenTotal, 0.0f);
    EXPECT_EQ(N2oSeries(Source::Field, 100), 0.0f);
    EXPECT_EQ(state(LayerGasState::Nitrate), 0.09f);  // the callers book denitrification
}

TEST_F(SoilNitrogen, WetLayersRespireMore) {
    // Above the threshold water-filled pore space state 3 rises in place.
    Table<float, 5> state = LayerState(0.0f, 10.0f, 50.0f, 95.0f);
    SoilN2O(Medium::PastureSoil, 100, 1.0f, state, 1, 1);
    EXPECT_GT(state(LayerGasState::Co2Carbon), 50.0f);
    state = LayerState(0.0f, 10.0f, 50.0f, 30.0f);
    SoilN2O(Medium::PastureSoil, 100, 1.0f, state, 1, 1);
    EXPECT_EQ(state(LayerGasState::Co2Carbon), 50.0f);
}

TEST_F(SoilNitrogen, HeavyRainRaisesTheNitricOxideOfSoilsButNotOfPacks) {
    struct Case {
        Medium code;
        int lotKind;
        float expectedRatio;
        int noRow;
    };
    const Case cases[] = {
        {Medium::PastureSoil, 0, 3.7483355f, 27},  // 20 mm today, nothing else that week
        {Medium::LotOrBedding, 2, 1.0f, 23},       // a bedded pack has a roof
    };
    for (const Case& c : cases) {
        float rows[2];
        for (int wet = 0; wet <= 1; ++wet) {
            SetUp();
            Chain.Pack.HousingSide = 1;
            Chain.Pack.SideLotKind(1) = c.lotKind;
            Chain.Pack.StackDryBulkDensity = 1400.0f;
            GENERAL.WeatherYear.Precipitation(100) = wet ? 20.0f : 0.0f;
            Soil.Pools.Ammonium = 50.0f;
            Soil.Pools.LayerAmmonium(1) = 50.0f;
            Table<float, 5> state = LayerState(2.0f, 30.0f, 0.0f, 40.0f);
            SoilN2O(c.code, 100, 1.0f, state, 1, 1);
            rows[wet] = NoRow(c.noRow);
        }
        ASSERT_GT(rows[0], 0.0f);
        EXPECT_NEAR(rows[1] / rows[0], c.expectedRatio, 1e-4f) << Position(c.code);
    }
}

TEST_F(SoilNitrogen, EachMediumBooksItsOwnSeriesAndRows) {
    struct Case {
        Medium code;
        int lotKind;
        Source series;
        int noRow;
    };
    const Case cases[] = {
        {Medium::PastureSoil, 0, Source::Field, 27},
        {Medium::LotOrBedding, 1, Source::Housing, 23},
        {Medium::LotOrBedding, 2, Source::Housing, 23},
        {Medium::Stack, 2, Source::Storage, 25},
    };
    for (const Case& c : cases) {
        SetUp();
        GENERAL.MediumArea(c.code) = 3.0f;
        Chain.Pack.HousingSide = c.code == Medium::Stack ? 3 : 1;
        Chain.Pack.SideLotKind(Chain.Pack.HousingSide) = c.lotKind;
        Chain.Pack.StackDryBulkDensity = 600.0f;
        Chain.Pack.StackPeriod = 2;
        Chain.Pack.StackPeriodMass(2, StackPart::Upper) = 1000.0f;
        Chain.Pack.StackPeriodMass(2, StackPart::Lower) = 1000.0f;
        Soil.Pools.Ammonium = 20.0f;
        Soil.Pools.LayerAmmonium(2) = 20.0f;
        Table<float, 5> state = LayerState(3.0f, 40.0f, 80.0f, 80.0f);
        SoilN2O(c.code, 100, 0.5f, state, 1, 2);

        // Farm totals are the per-hectare gases times the area factor and area.
        const float farm = 0.5f * 3.0f;
        const float n2oN = Soil.SoilGasNitrogen;  // N2O-N + NO-N per hectare
        const float no = NoRow(c.noRow) / farm;
        const float n2 = NoRow(c.noRow + 1) / farm;
        EXPECT_NEAR(N2oSeries(c.series, 100) / farm * 0.6364f + no, n2oN, 1e-4f) << Position(c.code);
        EXPECT_NEAR(n2 + n2oN, Soil.SoilGasNitrogenTotal, 1e-4f) << Position(c.code);
        EXPECT_EQ(N2oSeries(Source::WholeFarm, 100), N2oSeries(c.series, 100));
        float others = 0.0f;
        for (Source s : Each(Source::Housing, Source::Grazing)) {
            if (s != c.series) others += N2oSeries(s, 100);
        }
        for (int row = 23; row <= 28; ++row) {
            if (row != c.noRow && row != c.noRow + 1) others += NoRow(row);
        }
        EXPECT_EQ(others, 0.0f) << Position(c.code);

        // A stack layer's nitrous oxide N leaves the stack body.
        const float bodyLoss = 1000.0f - Chain.Pack.StackPeriodMass(2, StackPart::Upper);
        if (c.code == Medium::Stack) {
            EXPECT_NEAR(bodyLoss, N2oSeries(c.series, 100) * 28.0f / 44.0f, 1e-4f);
            EXPECT_EQ(Chain.Pack.StackPeriodMass(2, StackPart::Lower), 1000.0f);
        } else {
            EXPECT_EQ(bodyLoss, 0.0f);
        }
        // A pack or stack layer keeps its own ammonium.
        if (c.lotKind == 2) {
            EXPECT_EQ(Soil.Pools.LayerAmmonium(2), Soil.Pools.Ammonium);
        }
    }
}

TEST_F(SoilNitrogen, EmptyLayersGiveNoGasesAndNoUndefinedValues) {
    struct Case {
        float nitrate, co2;
    };
    // Nothing at all, and nitrate without any respiration.
    const Case cases[] = {{0.0f, 0.0f}, {25.0f, 0.0f}};
    for (Medium code : {Medium::PastureSoil, Medium::LotOrBedding, Medium::Stack}) {
        for (const Case& c : cases) {
            SetUp();
            Chain.Pack.HousingSide = 3;
            Chain.Pack.SideLotKind(3) = 2;
            Chain.Pack.StackDryBulkDensity = 500.0f;
            Chain.Pack.StackPeriod = 1;
            Table<float, 5> state = LayerState(0.0f, c.nitrate, c.co2, 70.0f);
            SoilN2O(code, 10, 1.0f, state, 1, 1);
            EXPECT_TRUE(std::isfinite(Soil.SoilGasNitrogenTotal)) << Position(code);
            EXPECT_EQ(soil_test::NonFiniteWords(MANURE), "") << Position(code);
            if (c.nitrate == 0.0f) {
                EXPECT_EQ(Soil.SoilGasNitrogenTotal, 0.0f) << Position(code);
            }
        }
    }

    // A pack without solids or a layer without thickness holds nothing.
    Chain.Pack.HousingSide = 1;
    Chain.Pack.SideLotKind(1) = 2;
    Chain.Pack.StackDryBulkDensity = 0.0f;
    Table<float, 5> state = LayerState(2.0f, 30.0f, 50.0f, 70.0f);
    SoilN2O(Medium::LotOrBedding, 10, 1.0f, state, 1, 1);
    EXPECT_EQ(Soil.SoilGasNitrogenTotal, 0.0f);
    EXPECT_EQ(soil_test::NonFiniteWords(MANURE), "");
}

}  // namespace
