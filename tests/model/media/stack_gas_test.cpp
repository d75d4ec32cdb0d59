// One day inside a manure stack: sub-daily steps, decomposition with the
// decomposers' nitrogen, carbon dioxide and methane.
#include "model/media/stack_gas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "soil_fixture.h"

namespace {

using soil_test::ResetSoilModel;

constexpr float kArea = 0.002f;  // A8 [ha]
constexpr int kDay = 150;
constexpr float kCo2PerC = 3.6666667f;
constexpr float kRate30 = 0.0084569f;   // composting rate at 30 degC
constexpr float kRateMax = 0.0419465f;  // the rate after a turning

// A well-aerated stack: plenty of oxygen, one step a day unless stated.
void AeratedStack(float temperature) {
    ResetSoilModel(soil_test::Climate::NoRain);
    PackState& pack = Chain.Pack;
    GENERAL.MediumArea(Medium::Stack) = kArea;
    Soil.Profile.LayerThickness = Table<float, kMaxLayers>{{3.0f, 4.6f, 7.6f, 18.2f, 33.4f}};
    for (int k = 1; k <= 5; ++k) {
        pack.StackPoreVolume(k) = 0.2f;
        pack.StackAirMoles(k) = 100.0f;  // pore volume x 31.25 / moles = 0.0625: one step
        pack.StackLayerWater(k) = 50.0f;
        pack.StackOxygenSupply(k) = 5.0f;
        pack.LayerMoistureFraction(k) = 0.6f;
    }
    for (StackNode node : Each<StackNode>()) pack.StackNodeTemperature(node) = temperature;
    pack.StackPeriod = 1;
    pack.StackPeriodCount = 1;
}

void SetLayers(float carbon, float organic, float ammonium, float nitrate) {
    for (int k = 1; k <= 5; ++k) {
        Soil.Pools.LayerCarbon(k) = carbon;
        Soil.Pools.LayerOrganicN(k) = organic;
        Soil.Pools.LayerAmmonium(k) = ammonium;
        Soil.Pools.LayerNitrate(k) = nitrate;
    }
}

float Co2(int layer) {
    return Soil.LayerDayRecord(layer, kDay, Medium::Stack);
}
float Methane() {
    return MANURE.Emissions(Gas::Methane).Series(Source::Storage, kDay);
}

float StackNitrogen() {
    const LayerPools& p = Soil.Pools;
    float n = 0.0f;
    for (int k = 1; k <= 5; ++k)
        n += p.LayerOrganicN(k) + p.LayerAmmonium(k) + p.LayerNitrate(k) + p.LayerMicrobialN(k);
    return n;
}

// Carbon in the layers and the decomposers plus the carbon respired [kg C/ha].
float StackCarbon() {
    const LayerPools& p = Soil.Pools;
    float c = 0.0f;
    for (int k = 1; k <= 5; ++k) c += p.LayerCarbon(k) + p.LayerMicrobialC(k) + Co2(k) / kCo2PerC;
    return c;
}

TEST(StackGas, SubDailyStepsFollowThePoreAirAndAreCapped) {
    // Only the top layer holds carbon, and the layers below keep ample
    // oxygen, so the top layer's carbon decays by the rate in every step.
    struct Case {
        const char* name;
        float moles;  // gas of each layer; the pore volume is 1 m3 in all
        int steps;
    };
    const Case cases[] = {
        {"ratio below 1: one step", 100.0f, 1},
        {"ratio 3.7: three steps", 31.25f / 3.7f / 5.0f, 3},
        {"ratio of a million: the capped count", 31.25f / 1e6f / 5.0f, kMaxStackSubSteps},
        {"no gas at all: the capped count", 0.0f, kMaxStackSubSteps},
    };
    for (const Case& c : cases) {
        AeratedStack(30.0f);
        for (int k = 1; k <= 5; ++k) {
            Chain.Pack.StackAirMoles(k) = c.moles;
            Chain.Pack.StackOxygenSupply(k) = 100.0f;
        }
        SetLayers(0.0f, 100.0f, 100.0f, 100.0f);
        Soil.Pools.LayerCarbon(1) = 1000.0f;
        StackGasTransport(kDay, 1);
        const float decayed = 1000.0f * (1.0f - std::pow(1.0f - kRate30, static_cast<float>(c.steps)));
        EXPECT_NEAR(Co2(1), decayed * 0.76f * kCo2PerC, 2e-3f * decayed) << c.name;
        EXPECT_EQ(soil_test::NonFiniteWords(Soil), "") << c.name;
        EXPECT_EQ(soil_test::NonFiniteWords(Chain), "") << c.name;
    }
}

TEST(StackGas, DecompositionSpeedsUpTwoDaysAfterTurning) {
    AeratedStack(30.0f);
    // The turning day resets the count: 0, then 1 (no boost), then 2 (the
    // full boost to the maximum rate), then decaying by exp(-0.1) a day.
    const float expected[] = {kRate30, kRate30, kRateMax, kRate30 + (kRateMax - kRate30) * std::exp(-0.1f)};
    for (int call = 0; call < 4; ++call) {
        Chain.Pack.PileFormed = call == 0 ? 1 : 0;
        SetLayers(1000.0f, 100.0f, 100.0f, 100.0f);
        Soil.LayerDayRecord(1, kDay, Medium::Stack) = 0.0f;
        StackGasTransport(kDay, 1);
        EXPECT_NEAR(Co2(1), 1000.0f * expected[call] * 0.76f * kCo2PerC, 1e-3f) << call;
    }

    // Hot layers: no boost from 60 degC, nothing decomposes above about 70.2 degC.
    for (float t : {65.0f, 71.0f}) {
        AeratedStack(t);
        Chain.Pack.PileFormed = 1;
        StackGasTransport(kDay, 1);
        Chain.Pack.PileFormed = 0;
        StackGasTransport(kDay + 1, 1);
        SetLayers(1000.0f, 100.0f, 100.0f, 100.0f);
        StackGasTransport(kDay, 1);  // two days after turning
        const float rate =
            std::max(0.0f, 0.00237f * (std::pow(1.066f, t - 10.0f) - std::pow(1.21f, t - 50.0f)));
        EXPECT_NEAR(Co2(1), 1000.0f * rate * 0.88f * kCo2PerC, 2e-3f) << t;
    }
}

TEST(StackGas, DecompositionConservesNitrogenAndCarbon) {
    struct Case {
        const char* name;
        float organic, ammonium, nitrate;
    };
    const Case cases[] = {
        {"organic and mineral N", 50.0f, 20.0f, 20.0f},
        {"little N: decomposition cut to the N", 0.001f, 0.0f, 0.0001f},
        {"organic N only", 50.0f, 0.0f, 0.0f},
        {"scarce organic N only", 0.0001f, 0.0f, 0.0f},
        {"ammonium only", 0.0f, 50.0f, 0.0f},
        {"scarce ammonium only", 0.0f, 0.0001f, 0.0f},
        {"nitrate only", 0.0f, 0.0f, 50.0f},
    };
    for (const Case& c : cases) {
        AeratedStack(30.0f);
        for (int k = 1; k <= 5; ++k) Chain.Pack.StackAirMoles(k) = 31.25f / 3.7f / 5.0f;  // three steps
        SetLayers(5000.0f, c.organic, c.ammonium, c.nitrate);
        const float nitrogen = StackNitrogen();
        const float carbon = StackCarbon();
        const float organic = 5.0f * c.organic;
        StackGasTransport(kDay, 1);
        EXPECT_NEAR(StackNitrogen(), nitrogen, 1e-5f * nitrogen + 1e-9f) << c.name;
        EXPECT_NEAR(StackCarbon(), carbon, 1e-5f * carbon) << c.name;
        EXPECT_GT(Co2(1), 0.0f) << c.name;

        // The decomposers take their N out of the organic N when it is scarce.
        if (c.ammonium == 0.0f && c.nitrate == 0.0f) {
            float microbial = 0.0f, left = 0.0f;
            for (int k = 1; k <= 5; ++k) {
                microbial += Soil.Pools.LayerMicrobialN(k);
                left += Soil.Pools.LayerOrganicN(k);
            }
            EXPECT_GT(microbial, 0.0f) << c.name;
            EXPECT_NEAR(left + microbial + Soil.Pools.LayerAmmonium(1) + Soil.Pools.LayerAmmonium(2) +
                            Soil.Pools.LayerAmmonium(3) + Soil.Pools.LayerAmmonium(4) +
                            Soil.Pools.LayerAmmonium(5),
                        organic, 1e-5f * organic)
                << c.name;
        }
    }

    // Carbon without any nitrogen does not decompose.
    AeratedStack(30.0f);
    SetLayers(5000.0f, 0.0f, 0.0f, 0.0f);
    StackGasTransport(kDay, 1);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(Soil.Pools.LayerCarbon(k), 5000.0f);
        EXPECT_EQ(Co2(k), 0.0f);
    }
    EXPECT_EQ(Methane(), 0.0f);
}

TEST(StackGas, MethaneIsMadeFromRespirationAndOxidisedOnItsWayUp) {
    const float fT20 = 0.6458205f;  // methane temperature factor at 20 degC
    auto respired = [](int layer) { return Co2(layer) / kCo2PerC * kArea; };

    // Made in layer 1 only: it leaves without oxidation.
    for (int turned : {0, 1}) {
        AeratedStack(20.0f);
        Chain.Pack.PileManagement = turned;
        SetLayers(0.0f, 100.0f, 100.0f, 100.0f);
        Soil.Pools.LayerCarbon(1) = 5000.0f;
        StackGasTransport(kDay, 1);
        const float made = respired(1) * (turned ? 0.037f : 0.075f) * fT20;
        EXPECT_NEAR(Methane(), made * 16.0f / 12.0f, 1e-6f * (1.0f + made)) << turned;
        EXPECT_EQ(MANURE.Emissions(Gas::Methane).Series(Source::HousingAndStorage, kDay), Methane());
        EXPECT_EQ(MANURE.Emissions(Gas::Methane).Series(Source::WholeFarm, kDay), Methane());
        EXPECT_NEAR(MANURE.CarbonBalanceRows(CarbonRow::ManureMethane, 1), made, 1e-6f * (1.0f + made));
    }

    // Made in layer 5: each aerated layer above oxidises a share; a strong
    // flow through the surface lets it all pass.
    float wfps = 60.0f;
    const float share =
        MethaneOxidationResponse(wfps) * TemperatureResponse(20.0f, 28.0f, -25.0f, 4.0f, 10.0f);
    for (bool bypass : {false, true}) {
        AeratedStack(20.0f);
        SetLayers(0.0f, 100.0f, 100.0f, 100.0f);
        Soil.Pools.LayerCarbon(5) = 5000.0f;
        Chain.Pack.StackPartAirFlow(StackPart::Upper) = bypass ? 0.01f : 0.0f;
        Chain.Pack.StackSectionFactor = 0.001f;
        StackGasTransport(kDay, 1);
        const float made = respired(5) * 0.075f * fT20;
        const float expected = bypass ? made : made * std::pow(1.0f - share, 4.0f);
        EXPECT_NEAR(Methane(), expected * 16.0f / 12.0f, 1e-5f * (1.0f + made)) << bypass;
        if (!bypass) {
            EXPECT_LT(Methane(), made * 16.0f / 12.0f);
        }
    }

    // Frozen layers still respire a little but make no (negative) methane.
    AeratedStack(-10.0f);
    SetLayers(5000.0f, 100.0f, 100.0f, 100.0f);
    StackGasTransport(kDay, 1);
    EXPECT_GT(Co2(1), 0.0f);
    EXPECT_EQ(Methane(), 0.0f);
}

TEST(StackGas, PeriodTablesAndMassFollowTheDay) {
    AeratedStack(20.0f);
    SetLayers(0.0f, 10.0f, 20.0f, 30.0f);
    Soil.Pools.LayerCarbon(5) = 5000.0f;
    Chain.Pack.StackPeriodMass(1, StackPart::Upper) = 100.0f;
    Chain.Pack.StackPeriodMass(1, StackPart::Lower) = 100.0f;
    StackGasTransport(kDay, 1);
    const LayerPools& p = Soil.Pools;
    auto upper = [](const Table<float, kMaxLayers>& t) { return (t(1) + t(2) + t(3) + t(4)) * kArea; };
    EXPECT_NEAR(Chain.Pack.StackOrganicN(1, StackPart::Upper), upper(p.LayerOrganicN), 1e-7f);
    EXPECT_NEAR(Chain.Pack.StackTan(1, StackPart::Upper), upper(p.LayerAmmonium), 1e-7f);
    EXPECT_NEAR(Chain.Pack.StackNitrateN(1, StackPart::Upper), upper(p.LayerNitrate), 1e-7f);
    EXPECT_NEAR(Chain.Pack.StackCarbon1(1, StackPart::Lower), p.LayerCarbon(5) * kArea, 1e-6f);
    EXPECT_NEAR(Chain.Pack.StackTan(1, StackPart::Lower), p.LayerAmmonium(5) * kArea, 1e-7f);

    // Only the lower part respired: it loses the carbon, its by-product and its methane.
    const float r = Co2(5) / kCo2PerC * kArea;
    const float lost = r + r / 12.0f / 0.76f / 0.79f * 0.65f + r / 12.0f / 0.76f / 2.75f * 0.76f * 16.0f;
    EXPECT_EQ(Chain.Pack.StackPeriodMass(1, StackPart::Upper), 100.0f);
    EXPECT_NEAR(100.0f - Chain.Pack.StackPeriodMass(1, StackPart::Lower), lost, 1e-5f);
    // Respiration makes water: 0.9 x 18 / 12 kg per kg of carbon.
    EXPECT_NEAR(Chain.Pack.LayerWaterGain(5), r / 12.0f * 0.9f * 18.0f, 1e-6f);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_GE(Chain.Pack.LayerOxygenFraction(k), 0.0f);
        EXPECT_LE(Chain.Pack.LayerOxygenFraction(k), 0.21f);
    }
}

TEST(StackGas, AStackWithoutAirOrAreaStaysDefined) {
    for (float area : {kArea, 0.0f}) {
        AeratedStack(30.0f);
        GENERAL.MediumArea(Medium::Stack) = area;
        for (int k = 1; k <= 5; ++k) {
            Chain.Pack.StackPoreVolume(k) = 0.0f;
            Chain.Pack.StackAirMoles(k) = 0.0f;
            Chain.Pack.StackLayerWater(k) = 0.0f;
        }
        SetLayers(5000.0f, 10.0f, 10.0f, 10.0f);
        StackGasTransport(kDay, 1);
        EXPECT_EQ(soil_test::NonFiniteWords(Soil), "") << area;
        EXPECT_EQ(soil_test::NonFiniteWords(Chain), "") << area;
        EXPECT_EQ(soil_test::NonFiniteWords(MANURE), "") << area;
    }
}

}  // namespace
