// Nitrate moving with the water between layers, and the bedded pack's
// carbon dioxide production by bedding and farm.
#include "model/media/nitrate_movement.h"

#include <gtest/gtest.h>

#include "soil_fixture.h"

namespace {

using soil_test::ResetSoilModel;

class NitrateMovement : public ::testing::Test {
protected:
    void SetUp() override { ResetSoilModel(); }
};

TEST_F(NitrateMovement, LayerNitrateFollowsTheWaterFlux) {
    struct Case {
        const char* name;
        Medium code;
        int layers;
        Table<float, 5> flux;
        Table<float, 5> expected;
    };
    const Case cases[] = {
        // A full flux moves 60 %, half a flux 30 % (of what arrived from above
        // too), none when exactly 0; rising water lifts nitrate in a pack.
        {"pack",
         Medium::LotOrBedding,
         4,
         {{1.0f, 0.5f, 0.0f, -2.0f, 0.0f}},
         {{4.0f, 11.2f, 20.8f, 4.0f, 10.0f}}},
        // Nothing rises in a stack, nor out of the top layer; the last layer keeps its nitrate.
        {"stack", Medium::Stack, 5, {{-1.0f, 2.0f, -1.0f, 0.0f, 1.0f}}, {{10.0f, 4.0f, 16.0f, 10.0f, 10.0f}}},
    };
    for (const Case& c : cases) {
        for (int i = 1; i <= 5; ++i) {
            Soil.Pools.LayerNitrate(i) = 10.0f;
            Soil.LayerWaterFlux(i) = c.flux(i);
        }
        float leached = -7.0f;
        NitrateLeaching(10, 1, 2, c.layers, 1.0f, leached, 0.0f, 0.0f, c.code);
        for (int i = 1; i <= 5; ++i)
            EXPECT_NEAR(Soil.Pools.LayerNitrate(i), c.expected(i), 1e-5f) << c.name << i;
        EXPECT_EQ(leached, -7.0f) << c.name;  // not written for layered media
    }
}

TEST_F(NitrateMovement, DryLotLeachesWithTheDrainageOutOfLayerThree) {
    Soil.Profile.PropertySoilType = 12;  // sand 80 %: 0.6 + 0.2 x 0.8 of the nitrate moves
    Soil.Pools.NitrateUpper = 100.0f;
    struct Case {
        float drainage, expected;
    };
    const Case cases[] = {{0.0f, 0.0f}, {0.5f, 38.0f}, {1.0f, 76.0f}, {4.0f, 76.0f}};
    for (const Case& c : cases) {
        Soil.Profile.Layer3Drainage = c.drainage;
        float leached = -1.0f;
        NitrateLeaching(10, 1, 1, 4, 1.7f, leached, 0.0f, 0.0f, Medium::LotOrBedding);
        EXPECT_NEAR(leached, c.expected, 1e-4f) << c.drainage;
    }
    EXPECT_EQ(Soil.Pools.NitrateUpper, 100.0f);  // the caller takes it out
}

TEST_F(NitrateMovement, BeddedPackGasesByFarmBeddingAndAmount) {
    Chain.Pack.HousingSide = 2;
    Chain.Pack.SideLotKind(2) = 2;
    Chain.Pack.PackWaterFilledFraction = 0.3f;  // the pack's moisture factor is then 0.5431018
    Chain.Pack.LotFecalNitrogen = 20.0f;
    Chain.Pack.PackBeddingDryMatter = 100.0f;
    Chain.Pack.BeddingNitrogenContent = 0.004f;
    Chain.Pack.BeddingCarbonNitrogenRatio = 105.0f;
    GENERAL.MediumArea(Medium::LotOrBedding) = 0.1f;
    struct Case {
        const char* name;
        int farmType, bedding;
        float amount, manureFactor, upper, lower;
    };
    const Case cases[] = {
        {"dairy, manure solids, ln 1 = 0", FarmTypes::Dairy, 2, 1.0f, 1.0004f, 0.01f, 0.0143f},
        {"dairy, sand", FarmTypes::Dairy, 3, 2.0f, 1.0004f, 0.0170137f, 0.0119942f},
        {"dairy, straw: quadratic lower layers", FarmTypes::Dairy, 5, 2.0f, 1.031f, 0.0042137f, 0.0195f},
        {"dairy, a negative fraction is 0", FarmTypes::Dairy, 2, 20.0f, 1.0004f, 0.0f,
         0.0143f - 0.0008f * 2.9957323f},
        {"beef, chopped straw", FarmTypes::BeefBackgrounding, 6, 3.0f, 1.1065f, 0.0036f, 0.01393f},
        {"no bedding", FarmTypes::Dairy, 1, 2.0f, 0.0f, 0.0f, 0.0f},
        {"dairy without an amount", FarmTypes::Dairy, 4, 0.0f, 0.0f, 0.0f, 0.0f},
        {"beef without an amount", FarmTypes::Beef, 4, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        GENERAL.FarmType = c.farmType;
        MANURE.BeddingType(DairyGroup::EarlyLactation, ManureSystem::Second) = c.bedding;
        MANURE.BeddingAmount(ManureSystem::Second) = c.amount;
        BeddedPackGases(40);
        const float carbon = (20.0f * 83.037506f * c.manureFactor / 12.0f * 15.0f + 42.0f) / 0.1f;
        for (int k = 1; k <= 4; ++k) {
            const float expected = carbon * (k <= 2 ? c.upper : c.lower) * 0.5431018f;
            EXPECT_NEAR(Soil.LayerDayRecord(k, 40, Medium::LotOrBedding), expected, 1e-5f * (1.0f + expected))
                << c.name << " " << k;
        }
    }
}

}  // namespace
