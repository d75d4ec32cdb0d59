// Anaerobic digester: a year of system 1's manure through the digester, its
// conversion cap, its energy, and the dry matter, carbon and nitrogen it
// books.
#include "model/manure/digester.h"

#include <gtest/gtest.h>

#include "storage_test_support.h"

namespace {

using storage_test::DailySum;
using storage_test::SeriesSum;

constexpr int kYear = 1;

class DigesterTest : public ManureChainTest {
protected:
    void SetUp() override {
        ManureChainTest::SetUp();
        storage_test::HousedSlurryYear();
        for (int d = 1; d <= kDaysPerYear; ++d) feed_(d) = Chain.Daily.DryMatter(d, ManureSystem::First);
        // 2 % leakage, 0.32 kg CH4 and 0.9 kg CO2 per kg VS converted, 40 %
        // conversion, 60 kW at 32 %, 90 % run time, 15 % for water heating,
        // 20 % used by the plant; 10 000 kg of milk a cow.
        MANURE.DigesterParameters = {{2.0f, 0.32f, 0.9f, 40.0f, 60.0f, 32.0f, 0.0f, 90.0f, 15.0f, 20.0f}};
        FDCOW.FeedUseRows(FeedUseRow::MilkOrWeightSold, kYear) = 10000.0f;
        MANURE.CollectedDmShare(kYear) = 0.1f;
    }
    DailySeries feed_{};
};

TEST_F(DigesterTest, ConservesDryMatterCarbonAndNitrogenAsBooked) {
    float manureDm = 500.0f;
    const double tanBefore = DailySum(Chain.Daily.AmmoniacalN, ManureSystem::First);
    const double organicBefore = DailySum(Chain.Daily.OrganicN, ManureSystem::First);
    const double yearOrganicBefore = Chain.Manure.ManureOrganicNitrogen;
    Digester(feed_, manureDm);

    // Dry matter: 40 % of the 0.85 x 1370 kg of volatile solids a day go.
    const double solids = 0.85 * 1370.0 * 365.0;
    const double converted = 0.4 * solids;
    EXPECT_NEAR(1370.0 * 365.0 - DailySum(Chain.Daily.DryMatter, ManureSystem::First), converted,
                1e-5 * converted);
    EXPECT_NEAR(500.0 - manureDm, converted / 1000.0, 1e-3);
    EXPECT_NEAR(MANURE.CollectedManureYear(kYear), 500.0 - converted / 1000.0, 1e-3);
    EXPECT_NEAR(MANURE.CollectedWetManureYear(kYear), 5000.0 - converted / 1000.0, 1e-3);
    EXPECT_NEAR(MANURE.CollectedDmShare(kYear),
                MANURE.CollectedManureYear(kYear) / MANURE.CollectedWetManureYear(kYear), 1e-6);
    // What is left: (0.2 / 0.3 - 0.4) degradable and 1/3 resistant solids.
    const double left = (2.0 / 3.0 - 0.4 + 1.0 / 3.0) * solids;
    EXPECT_NEAR(Chain.Manure.VolatileSolidsShare, left / DailySum(Chain.Daily.DryMatter, ManureSystem::First),
                1e-5);
    EXPECT_NEAR(Chain.Manure.DegradableVolatileSolids, 0.3 * (2.0 / 3.0 - 0.4) * solids / left, 1e-5);

    // Methane 0.32 x the converted solids, 2 % of it leaking to the storage
    // series; the rest burnt: 0.9 kg CO2 per kg converted plus 2.744 per kg burnt.
    const double methane = 0.32 * converted;
    EXPECT_NEAR(SeriesSum(Gas::Methane, Source::Storage), 0.02 * methane, 1e-5 * methane);
    const double co2 = 0.9 * converted + 0.98 * 2.7437654 * methane;
    EXPECT_NEAR(SeriesSum(Gas::CarbonDioxide, Source::Storage), co2, 1e-5 * co2);
    EXPECT_NEAR(MANURE.CarbonBalanceRows(CarbonRow::ManureMethane, kYear), 0.75 * 0.02 * methane,
                1e-5 * methane);
    EXPECT_NEAR(MANURE.CarbonBalanceRows(CarbonRow::StorageMethane, kYear), 0.75 * 0.02 * methane,
                1e-5 * methane);
    EXPECT_NEAR(MANURE.CarbonBalanceRows(CarbonRow::StorageCarbonDioxide, kYear), 12.0 / 44.0 * co2,
                1e-5 * co2);

    // Nitrogen: TAN 15 % higher, organic N lower by the same, day and year.
    const double added = 0.15 * tanBefore;
    EXPECT_NEAR(DailySum(Chain.Daily.AmmoniacalN, ManureSystem::First), tanBefore + added, 1e-5 * tanBefore);
    EXPECT_NEAR(DailySum(Chain.Daily.OrganicN, ManureSystem::First), organicBefore - added,
                1e-5 * organicBefore);
    EXPECT_NEAR(Chain.Manure.ManureOrganicNitrogen, yearOrganicBefore - added / 1000.0, 1e-5);

    // Energy: water heating first, electricity from the rest, the plant's 20 % off.
    const double energyPerDay = 5.0e7 * 0.98 * 0.32 * 0.4 * 0.85 * 1370.0 / 3.6e6;
    const double heatPerDay = std::min(0.15 * energyPerDay, 10000.0 * 0.0222 * 100.0 / 365.0);
    EXPECT_NEAR(Chain.Manure.DigesterHeat, 365.0 * heatPerDay, 1e-4 * 365.0 * heatPerDay);
    const double electricity = 365.0 * std::min(0.32 * (energyPerDay - heatPerDay), 0.9 * 60.0 * 24.0);
    EXPECT_NEAR(Chain.Manure.DigesterElectricity, 0.8 * electricity, 1e-4 * electricity);
}

// The biogas holds no more carbon than the manure fed: with 100 kg of
// carbon in a day's manure whose converted solids would make biogas of 226
// kg of carbon (0.32 kg of methane and 0.9 kg of carbon dioxide per kg of
// the 0.4 x 0.85 x 1370 kg converted), the digester converts 100 / 226 of
// that, and its digestate keeps no carbon.
TEST_F(DigesterTest, BiogasHoldsNoMoreCarbonThanTheManureFed) {
    storage_test::SetDailyCarbon(100.0f);
    float manureDm = 500.0f;
    Digester(feed_, manureDm);
    const double solids = 0.4 * 0.85 * 1370.0;  // converted a day without the limit [kg]
    const double gasCarbon =
        solids * (0.9 * 12.0 / 44.0 + 0.32 * (0.98 * 2.7437654 * 12.0 / 44.0 + 0.02 * 0.75));
    ASSERT_GT(gasCarbon, 200.0);
    EXPECT_NEAR(storage_test::CarbonGivenOff(), 365.0 * 100.0, 1e-4 * 365.0 * 100.0);
    EXPECT_NEAR(DailySum(Chain.Daily.Carbon, ManureSystem::First), 0.0, 1e-2);
    const double converted = 365.0 * solids * 100.0 / gasCarbon;
    EXPECT_NEAR(1370.0 * 365.0 - DailySum(Chain.Daily.DryMatter, ManureSystem::First), converted,
                1e-4 * converted);
    EXPECT_NEAR(500.0 - manureDm, converted / 1000.0, 1e-3);

    // With carbon to spare the digestate keeps what the biogas leaves.
    ResetRecords();
    storage_test::HousedSlurryYear();
    MANURE.DigesterParameters = {{2.0f, 0.32f, 0.9f, 40.0f, 60.0f, 32.0f, 0.0f, 90.0f, 15.0f, 20.0f}};
    manureDm = 500.0f;
    Digester(feed_, manureDm);
    EXPECT_NEAR(storage_test::CarbonGivenOff(), 365.0 * gasCarbon, 1e-4 * 365.0 * gasCarbon);
    EXPECT_NEAR(DailySum(Chain.Daily.Carbon, ManureSystem::First),
                365.0 * (storage_test::kDailyCarbon - gasCarbon), 1e-4 * 365.0 * gasCarbon);
}

TEST_F(DigesterTest, ConversionNeverExceedsTwoThirdsOfTheSolids) {
    MANURE.DigesterParameters(DigesterValue::Conversion) = 95.0f;
    float manureDm = 500.0f;
    Digester(feed_, manureDm);
    // DegradableVolatileSolids 0.2 caps the conversion at 0.2 / 0.3 = 0.667;
    // nothing degradable is left.
    const double solids = 0.85 * 1370.0 * 365.0;
    EXPECT_NEAR(1370.0 * 365.0 - DailySum(Chain.Daily.DryMatter, ManureSystem::First), 0.2f / 0.3f * solids,
                1e-5 * solids);
    EXPECT_NEAR(Chain.Manure.DegradableVolatileSolids, 0.0, 1e-5);
}

TEST_F(DigesterTest, ElectricityIsCappedByTheGenerator) {
    MANURE.DigesterParameters(DigesterValue::Capacity) = 10.0f;  // 10 kW x 90 % x 24 h = 216 kWh a day
    MANURE.DigesterParameters(DigesterValue::WaterHeating) = 0.0f;
    float manureDm = 500.0f;
    Digester(feed_, manureDm);
    EXPECT_NEAR(Chain.Manure.DigesterElectricity, 0.8 * 365.0 * 216.0, 1e-2);
    EXPECT_EQ(Chain.Manure.DigesterHeat, 0.0f);
}

TEST_F(DigesterTest, FullLeakageGivesNoEnergy) {
    MANURE.DigesterParameters(DigesterValue::Leakage) = 100.0f;
    float manureDm = 500.0f;
    Digester(feed_, manureDm);
    const double converted = 0.4 * 0.85 * 1370.0 * 365.0;
    EXPECT_EQ(Chain.Manure.DigesterElectricity, 0.0f);
    EXPECT_EQ(Chain.Manure.DigesterHeat, 0.0f);
    EXPECT_NEAR(SeriesSum(Gas::Methane, Source::Storage), 0.32 * converted, 1e-5 * converted);
    // Only the digestion's own carbon dioxide, none of combustion.
    EXPECT_NEAR(SeriesSum(Gas::CarbonDioxide, Source::Storage), 0.9 * converted, 1e-5 * converted);
}

TEST_F(DigesterTest, NoCollectedManureLeavesTheSharesAndStaysFinite) {
    // All manure on pasture: nothing to digest, nothing divided by zero.
    feed_ = {};
    for (int d = 1; d <= kDaysPerYear; ++d) Chain.Daily.DryMatter(d, ManureSystem::First) = 0.0f;
    float manureDm = 0.0f;
    Digester(feed_, manureDm);
    EXPECT_EQ(Chain.Manure.VolatileSolidsShare, 0.85f);
    EXPECT_EQ(Chain.Manure.DegradableVolatileSolids, 0.2f);
    EXPECT_EQ(manureDm, 0.0f);
    EXPECT_EQ(Chain.Manure.DigesterElectricity, 0.0f);
    EXPECT_TRUE(storage_test::AllSeriesFinite());
}

}  // namespace
