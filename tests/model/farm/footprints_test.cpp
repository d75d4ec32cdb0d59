// The farm's yearly water use, fossil energy and its carbon, energy and water footprints.
#include "model/farm/footprints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/herd_state.h"
#include "model/manure_state.h"
#include "records/records.h"

namespace {

// Results go to this year slot; it is not slot 1, so a routine that writes or reads the wrong slot shows.
constexpr int kYear = 2;

// The routines work in single precision; the expected values were worked out in double precision from
// the same inputs. Sums of a dozen terms up to 1e6 in float keep a relative error well below 2e-5.
void ExpectClose(float actual, double expected, const std::string& what) {
    EXPECT_NEAR(actual, expected, 2e-5 * std::fabs(expected) + 1e-4) << what;
}

float& Water(WaterRow row) {
    return GENERAL.WaterBlock(row, kYear);
}

class FootprintTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearModelRecords(FDCOW, GENERAL, MANURE);
        Herd = {};
        Chain = {};
        GENERAL.RunControl.SimulationYear = kYear;
        GENERAL.ElectricalEfficiencyAdjustment = 1.0f;
        MANURE.SoilAcidity = 1;
        MANURE.ManureSystemCodes.CollectionMethod(ManureSystem::First) = 1;
        MANURE.ManureSystemCodes.CollectionMethod(ManureSystem::Second) = 1;
        MANURE.SystemShare(ManureSystem::First) = 1.0f;
    }

    static void SetFeed(Feed feed, float use, float crudeProtein = 0, float phosphorus = 0,
                        float potassium = 0, float stock = 0) {
        FDCOW.FeedPropertyTable(FeedProperty::YearUse, feed) = use;
        FDCOW.FeedPropertyTable(FeedProperty::CrudeProtein, feed) = crudeProtein;
        FDCOW.FeedPropertyTable(FeedProperty::Phosphorus, feed) = phosphorus;
        FDCOW.FeedPropertyTable(FeedProperty::Potassium, feed) = potassium;
        FDCOW.FeedPropertyTable(FeedProperty::Stock, feed) = stock;
    }

    static void SetHerd(int cows, int olderHeifers, int youngHeifers, int stockers = 0, int finishing = 0) {
        FDCOW.NumberOfCows = cows;
        FDCOW.NumberOfOlderHeifers = olderHeifers;
        FDCOW.NumberOfYoungHeifers = youngHeifers;
        FDCOW.NumberOfStockers = stockers;
        FDCOW.NumberOfFinishing = finishing;
    }

    static float Carbon(int row) { return MANURE.GhgFootprintRows(AxisAt<GhgRow>(row), kYear); }
    static float WaterRow(int row) { return GENERAL.WaterUseRows(AxisAt<WaterUseRow>(row), kYear); }
    static float EnergyRow(int row) { return GENERAL.FossilEnergyRows(AxisAt<FossilEnergyRow>(row), kYear); }
    static float ResourceGhg(int row) { return MANURE.ResourceGhgRows(AxisAt<ResourceRow>(row), kYear); }
    static float ResourceEnergy(int row) { return MANURE.ResourceEnergyRows(AxisAt<ResourceRow>(row), kYear); }

    static float RunFootprints() {
        float milkShare = -1.0f;
        FarmFootprints(kYear, milkShare);
        return milkShare;
    }

    // A 100-cow confinement dairy farm of about 10,000 kg of milk per cow: home-grown alfalfa silage,
    // hay, corn silage and grain, bought grain and protein, a free-stall barn with scraped manure.
    static void SetUpHundredCowDairy() {
        GENERAL.FarmType = FarmTypes::Dairy;
        SetHerd(100, 45, 40);
        SetFeed(Feed::HqSilage, 260, 0.20f, 0.0030f, 0.025f);
        SetFeed(Feed::HqHay, 40, 0.18f, 0.0028f, 0.024f);
        SetFeed(Feed::LqHay, 30, 0.12f, 0.0022f, 0.018f);
        SetFeed(Feed::GrainCropSilage, 330, 0.08f, 0.0022f, 0.011f, 15000);
        SetFeed(Feed::HmGrain, 70, 0.09f, 0.0030f, 0.004f);
        SetFeed(Feed::DryGrain, 50, 0.09f, 0.0030f, 0.004f);
        SetFeed(Feed::PurchasedGrain, 60, 0, 0, 0, -60000);
        SetFeed(Feed::CpSupplement, 55, 0, 0, 0, -55000);
        SetFeed(Feed::UdpSupplement, 10, 0, 0, 0, -10000);
        SetFeed(Feed::Fat, 5, 0, 0, 0, -5000);
        FDCOW.FeedUseRows(FeedUseRow::MilkOrWeightSold, kYear) = 10000;  // milk per cow [kg]
        FDCOW.FeedUseRows(FeedUseRow::Minerals, kYear) = -6;             // minerals bought [t]
        const float footprints[3][9] = {{0.45f, 0.3f, 0.8f, 0.9f, 1.5f, 1.0f, 0.1f, 1.2f, 0},
                                        {3.0f, 2.0f, 6.0f, 7.0f, 10.0f, 5.0f, 1.0f, 8.0f, 0},
                                        {0.0002f, 0.0001f, 0.0003f, 0.0003f, 0.0005f, 0, 0, 0.0003f, 0}};
        for (FeedFootprint r : Each<FeedFootprint>())
            for (int k = 1; k <= 9; ++k) FDCOW.PurchasedFeedFootprints(r, k) = footprints[Position(r) - 1][k - 1];
        Chain.Manure.BeddingBought = 20;
        Herd.CalfWeight = 45;
        Herd.YoungHeiferWeight = 250;
        Herd.OlderHeiferWeight = 500;
        Herd.MatureCowWeight = 650;
        const float losses[6] = {0.1f, 0.02f, 0.05f, 0.02f, 0.02f, 0.02f};
        for (AnimalGroup g : Each<AnimalGroup>()) Herd.GroupLossRates(g) = losses[Position(g) - 1];
        Herd.ExtraCalfRate = 0.04f;
        FDCOW.FirstLactationPercent = 35;
        FDCOW.ExtraHeiferRate = 0.1f;
        FDCOW.DairyBreed = 1;
        FDCOW.DairyBreedTable(DairyBreedRow::MilkFat, 1) = 3.7f;
        FDCOW.HousedLiveWeight = 1.0f;
        GENERAL.CowHousing = 3;
        GENERAL.HeiferHousing = 3;
        FDCOW.MiscElectricityUse = 150;
        MANURE.ManureSystemCodes.CollectionMethod(ManureSystem::First) = 5;
        MANURE.ManureAnnualRows(ManureAnnualRow::CollectedDm, kYear) = 330;
        MANURE.ManureAnnualRows(ManureAnnualRow::Handled, kYear) = 3300;
        MANURE.ManureAnnualRows(ManureAnnualRow::Nitrogen, kYear) = 0.045f;
        MANURE.ManureAnnualRows(ManureAnnualRow::Phosphate, kYear) = 0.016f;
        MANURE.ManureAnnualRows(ManureAnnualRow::Potash, kYear) = 0.035f;
        MANURE.SoilAcidity = 2;
        MANURE.CarbonBalanceRows(CarbonRow::FeedSold, kYear) = 6000;
        MANURE.CarbonBalanceRows(CarbonRow::MilkAndAnimals, kYear) = 70000;
        MANURE.CarbonBalanceRows(CarbonRow::CropsProduced, kYear) = 318000;
        MANURE.CarbonBalanceRows(CarbonRow::EntericMethane, kYear) = 14000;
        MANURE.CarbonBalanceRows(CarbonRow::ManureMethane, kYear) = 3000;
        const float nitrousOxide[5] = {0.005f, 0.04f, 0.45f, 0, 0.12f};
        for (Source s : Each(Source::Housing, Source::HousingAndStorage))
            MANURE.Emissions(Gas::NitrousOxide).YearMean(s, kYear) = nitrousOxide[Position(s) - 1];
        for (int d = 1; d <= kDaysPerYear; ++d) {
            GENERAL.WeatherYear.MaxTemperature(d) = d >= 100 && d < 160 ? 28.0f : 15.0f;
            GENERAL.WeatherYear.SolarRadiation(d) = 15.0f;
        }
        GENERAL.WeatherYear.MaxTemperature(201) = 25.0f;  // not a hot day
        Water(WaterRow::Drinking) = 4700;
    }

    // The whole footprint tables of the year: every value must be a number.
    static void ExpectAllFinite() {
        for (int r = 1; r <= 22; ++r) EXPECT_TRUE(std::isfinite(Carbon(r))) << "carbon row " << r;
        for (int r = 1; r <= 10; ++r) {
            EXPECT_TRUE(std::isfinite(WaterRow(r))) << "water row " << r;
            EXPECT_TRUE(std::isfinite(ResourceGhg(r))) << "resource row " << r;
            EXPECT_TRUE(std::isfinite(ResourceEnergy(r))) << "resource energy row " << r;
        }
        for (int r = 1; r <= 20; ++r) EXPECT_TRUE(std::isfinite(EnergyRow(r))) << "energy row " << r;
    }
};

// ---------------------------------------------------------------------------
// A whole year of a typical dairy farm, against the year worked out by hand
// ---------------------------------------------------------------------------

TEST_F(FootprintTest, HundredCowDairyYearMatchesTheHandWorkedAccount) {
    SetUpHundredCowDairy();
    const float milkShare = RunFootprints();

    struct Expected {
        const char* what;
        float actual;
        double expected;
    };
    const Expected fuelAndPower[] = {
        {"diesel [L]", GENERAL.DieselUseByYear(kYear), 10484},
        {"other fuel [L]", GENERAL.OtherFuelByYear(kYear), 2105.263},
        {"electricity bought [kWh]", GENERAL.PurchasedElectricityByYear(kYear), 110710},
        {"feed production [MJ]", GENERAL.FeedProductionEnergyByYear(kYear), 240149},
        {"feeding [MJ]", GENERAL.FeedingEnergyByYear(kYear), 130442},
        {"manure handling [MJ]", GENERAL.ManureEnergyByYear(kYear), 48463.8},
        {"milking [MJ]", GENERAL.MilkingEnergyByYear(kYear), 278000},
        {"housing [MJ]", GENERAL.HousingEnergyByYear(kYear), 200556},
        {"cleaning water [t]", Water(WaterRow::Cleaning), 912.5},
        {"cooling water [t]", Water(WaterRow::Cooling), 180},
        {"milk correction factor", FDCOW.MilkCorrectionFactor, 0.95433566},
        {"milk share", milkShare, 0.89182975},
    };
    for (const Expected& e : fuelAndPower) ExpectClose(e.actual, e.expected, e.what);

    // The production of each resource; the farm's own inputs (rows 1 to 6) count for the share of the
    // crops it keeps, 1 - 6000 / 318000, in their rows as in the total.
    const double resourceGhg[9] = {6608.305, 46498.2, 33181.6, 3266.855, 5263.8,
                                   354,      96623.2, 7000,    197000.2};
    const double resourceEnergy[9] = {48247.56, 232491, 185991.6, 78394.86, 164077.5,
                                      11859,    687488, 12500,    1407445};
    const double kept = 1.0 - 6000.0 / 318000.0;
    for (int r = 1; r <= 9; ++r) {
        const double share = r <= 6 ? kept : 1.0;
        ExpectClose(ResourceGhg(r), share * resourceGhg[r - 1], "resource GHG row " + std::to_string(r));
        ExpectClose(ResourceEnergy(r), share * resourceEnergy[r - 1],
                    "resource energy row " + std::to_string(r));
    }

    // The manure supplies 1255.8 kg more nitrogen than the crops take: no urea, and no urea saved.
    const double carbon[22] = {504000,   112484,   55951.61,  -256666.7, 53992.87,  197000.2,
                               666762,   923428.7, -99887.51, 0.6230912, 0.8629471, 54.5792,
                               12.18112, 6.059115, -27.79497, 5.847,     21.33356,  56.93869,
                               12.70772, 0,        8.097773,  22.25582};
    for (int r = 1; r <= 22; ++r) ExpectClose(Carbon(r), carbon[r - 1], "carbon row " + std::to_string(r));

    const double water[8] = {0, 4700, 180, 912.5, 2565.281, -904.0633, 8357.781, 0.007810373};
    for (int r = 1; r <= 8; ++r) ExpectClose(WaterRow(r), water[r - 1], "water row " + std::to_string(r));

    const double energy[17] = {235617.9,  130442,   48463.8,  278000,   200556, 1407445,
                               -248848.3, 2300524,  2.149847, 0,        0,      10.24192,
                               5.670099,  2.106642, 12.0842,  8.717839, 61.1793};
    for (int r = 1; r <= 17; ++r) ExpectClose(EnergyRow(r), energy[r - 1], "energy row " + std::to_string(r));

    // Only the year's slot is written.
    for (int slot = 1; slot <= kYearSlots; ++slot) {
        if (slot == kYear) continue;
        EXPECT_EQ(MANURE.GhgFootprintRows(GhgRow::Footprint, slot), 0.0f) << slot;
        EXPECT_EQ(GENERAL.WaterUseRows(WaterUseRow::Total, slot), 0.0f) << slot;
        EXPECT_EQ(GENERAL.FossilEnergyRows(FossilEnergyRow::Total, slot), 0.0f) << slot;
        EXPECT_EQ(GENERAL.DieselUseByYear(slot), 0.0f) << slot;
    }
}

TEST_F(FootprintTest, ChartSharesAddUpToAHundredWithSequestrationAndBiogenicUptake) {
    SetUpHundredCowDairy();
    GENERAL.CarbonSequestration = 40;  // [t C] turns the land emissions negative
    RunFootprints();
    ASSERT_LT(Carbon(3), 0.0f);
    ASSERT_LT(Carbon(4), 0.0f);
    EXPECT_NEAR(Carbon(18) + Carbon(19) + Carbon(21) + Carbon(22), 100.0f, 1e-3f);
    EXPECT_EQ(Carbon(20), 0.0f);
    float energyShares = 0.0f;
    for (int k = 12; k <= 17; ++k) energyShares += EnergyRow(k);
    EXPECT_NEAR(energyShares, 100.0f, 1e-3f);
}

// ---------------------------------------------------------------------------
// Water
// ---------------------------------------------------------------------------

TEST_F(FootprintTest, CleaningWaterStepsUpAtHundredAndThreeHundredCows) {
    GENERAL.FarmType = FarmTypes::Dairy;
    const struct {
        int cows;
        float litresPerCowAndDay;
    } cases[] = {{0, 15}, {99, 15}, {100, 25}, {299, 25}, {300, 35}, {1000, 35}};
    for (const auto& c : cases) {
        FDCOW.NumberOfCows = c.cows;
        FarmWaterUse();
        EXPECT_FLOAT_EQ(Water(WaterRow::Cleaning), c.litresPerCowAndDay * c.cows * 365 / 1000.0f) << c.cows;
    }
}

TEST_F(FootprintTest, CoolingWaterCountsOnlyHotDaysAndOnFeedlotsOnlyDryOnes) {
    const struct {
        const char* what;
        int farmType;
        float maxTemperature;
        float precipitation;
        float litresPerHead;  // on each of the ten marked days
    } cases[] = {
        {"dairy, hot", FarmTypes::Dairy, 25.5f, 10, 30},
        {"dairy, exactly 25", FarmTypes::Dairy, 25.0f, 0, 0},
        {"backgrounding, hot and dry", FarmTypes::BeefBackgrounding, 30, 1.9f, 45},
        {"backgrounding, exactly 2 mm", FarmTypes::BeefBackgrounding, 30, 2.0f, 0},
        {"backgrounding, exactly 25", FarmTypes::BeefBackgrounding, 25.0f, 0, 0},
        {"beef", FarmTypes::Beef, 35, 0, 0},
        {"crop", FarmTypes::Crop, 35, 0, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        GENERAL.FarmType = c.farmType;
        SetHerd(80, 50, 20, 0, 30);  // 80 cows, or 50 backgrounding + 30 finishing cattle
        for (int d = 1; d <= kDaysPerYear; ++d) GENERAL.WeatherYear.MaxTemperature(d) = 20;
        for (int d = 200; d < 210; ++d) {
            GENERAL.WeatherYear.MaxTemperature(d) = c.maxTemperature;
            GENERAL.WeatherYear.Precipitation(d) = c.precipitation;
        }
        FarmWaterUse();
        EXPECT_NEAR(Water(WaterRow::Cooling), 10 * 80 * c.litresPerHead / 1000.0f, 1e-3f) << c.what;
        if (c.farmType != FarmTypes::Dairy) {
            EXPECT_EQ(Water(WaterRow::Cleaning), 0.0f) << c.what;
        }
    }
}

TEST_F(FootprintTest, IrrigationWaterFollowsTheFeedGrownAndPartLeavesInSoldFeed) {
    GENERAL.FarmType = FarmTypes::Dairy;
    FDCOW.IrrigationWater(Feed::HqSilage) = 5;          // [cm]
    FDCOW.IrrigationWater(Feed::GrainCropSilage) = 10;  // [cm]
    FDCOW.IrrigationWater(Feed::PurchasedGrain) = 50;   // bought feed is not irrigated here
    SetFeed(Feed::HqSilage, 100);
    SetFeed(Feed::GrainCropSilage, 180);
    SetFeed(Feed::PurchasedGrain, 500);
    MANURE.CarbonBalanceRows(CarbonRow::FeedSold, kYear) = 1000;       // carbon of the feed sold
    MANURE.CarbonBalanceRows(CarbonRow::CropsProduced, kYear) = 4000;  // carbon of the crops grown
    RunFootprints();
    // 100 t/ha/cm x 5 cm x 100 t / 10 t/ha + 100 x 10 cm x 180 t / 18 t/ha
    EXPECT_FLOAT_EQ(Water(WaterRow::Irrigation), 15000);
    EXPECT_FLOAT_EQ(Water(WaterRow::ExportedFeed), 3750);
    EXPECT_FLOAT_EQ(WaterRow(1), 11250);
    // Irrigation pumping: 0.034 L of diesel per t of water, 37.7 MJ per litre, three quarters on the farm
    const float pumping = 0.034f * 15000 * 37.7f;
    const float fieldWork = (6 * 100 + 8 * 180) * 37.7f;
    EXPECT_NEAR(EnergyRow(1), (pumping + fieldWork) * 0.75f, 0.5f);

    const struct {
        const char* what;
        int farmType;
        float cropCarbon;
    } noExport[] = {{"crop farm", FarmTypes::Crop, 4000}, {"no crop carbon", FarmTypes::Dairy, 0}};
    for (const auto& c : noExport) {
        Water(WaterRow::Irrigation) = 0;
        GENERAL.FarmType = c.farmType;
        MANURE.CarbonBalanceRows(CarbonRow::CropsProduced, kYear) = c.cropCarbon;
        FarmWaterUse();
        EXPECT_FLOAT_EQ(Water(WaterRow::Irrigation), 15000) << c.what;
        EXPECT_EQ(Water(WaterRow::ExportedFeed), 0.0f) << c.what;
    }
}

// ---------------------------------------------------------------------------
// Fossil energy
// ---------------------------------------------------------------------------

TEST_F(FootprintTest, FuelAndElectricityFollowTheFarmType) {
    // One set of records, four farm types: each takes its own field work, feeding, housing and
    // grain-processing rates.
    SetFeed(Feed::Pasture, 50);
    SetFeed(Feed::HqSilage, 100);
    SetFeed(Feed::DryGrain, 20);
    SetFeed(Feed::PurchasedGrain, 30);
    SetFeed(Feed::PurchasedForage, 40);
    SetHerd(60, 20, 15, 10, 30);
    FDCOW.FinishingPeriod = 6;
    FDCOW.BackgroundingPeriod = 4;
    FDCOW.HousedLiveWeight = 0.8f;
    FDCOW.MiscElectricityUse = 100;
    FDCOW.FeedUseRows(FeedUseRow::MilkOrWeightSold, kYear) = 8000;
    GENERAL.CowHousing = 3;
    GENERAL.HeiferHousing = 6;
    GENERAL.ElectricalEfficiencyAdjustment = 1.1f;

    const struct {
        const char* what;
        int farmType;
        double diesel, electricity, housing, otherFuel, feeding;
    } cases[] = {
        {"crop", FarmTypes::Crop, 1792.5, 0, 0, 0, 31283.25},
        {"dairy", FarmTypes::Dairy, 1792.5, 54736, 88416, 1010.526, 31283.25},
        {"beef", FarmTypes::Beef, 2124.5, 24530, 80280, 0, 14393.65},
        {"backgrounding", FarmTypes::BeefBackgrounding, 1720.5, 7370, 24120, 700, 57883.25},
    };
    for (const auto& c : cases) {
        GENERAL.FarmType = c.farmType;
        GENERAL.FeedingEnergyByYear(kYear) = 0;
        GENERAL.FeedProductionEnergyByYear(kYear) = 0;
        GENERAL.HousingEnergyByYear(kYear) = 0;
        FarmEnergyUse();
        ExpectClose(GENERAL.DieselUseByYear(kYear), c.diesel, std::string(c.what) + " diesel");
        ExpectClose(GENERAL.PurchasedElectricityByYear(kYear), c.electricity, std::string(c.what) + " power");
        ExpectClose(GENERAL.HousingEnergyByYear(kYear), c.housing, std::string(c.what) + " housing");
        ExpectClose(GENERAL.OtherFuelByYear(kYear), c.otherFuel, std::string(c.what) + " other fuel");
        ExpectClose(GENERAL.FeedingEnergyByYear(kYear), c.feeding, std::string(c.what) + " feeding");
        // Grain drying: 452.40002 MJ per t of dry grain; field fuel apart from the herd's share
        ExpectClose(GENERAL.FeedProductionEnergyByYear(kYear),
                    452.40002 * 20 + 37.7 * (4 * 50 + 6 * 100 + 5 * 20) +
                        37.7 * (c.farmType == FarmTypes::Beef                ? 9.0 * 100
                                : c.farmType == FarmTypes::BeefBackgrounding ? 1.2 * 40
                                                                             : 2.0 * 60),
                    std::string(c.what) + " feed production");
    }
    ExpectClose(GENERAL.MilkingEnergyByYear(kYear), 129120, "dairy milking energy stays");
}

TEST_F(FootprintTest, GrainProcessingFuelStartsAboveThousandFinishingCattle) {
    SetFeed(Feed::DryGrain, 20);
    SetFeed(Feed::PurchasedGrain, 30);
    const struct {
        const char* what;
        int farmType;
        int finishing;
        float otherFuel;
    } cases[] = {
        {"beef, 1000 finishing", FarmTypes::Beef, 1000, 0},
        {"beef, 1001 finishing", FarmTypes::Beef, 1001, 12 * 50},
        // The records still hold the large feedlot: a dairy or crop farm burns none all the same.
        {"dairy after a feedlot", FarmTypes::Dairy, 2000, 0},
        {"crop after a feedlot", FarmTypes::Crop, 2000, 0},
        {"backgrounding, any herd", FarmTypes::BeefBackgrounding, 5, 14 * 50},
    };
    for (const auto& c : cases) {
        GENERAL.FarmType = c.farmType;
        FDCOW.NumberOfFinishing = c.finishing;
        const float feedingBefore = GENERAL.FeedingEnergyByYear(kYear);
        FarmEnergyUse();
        EXPECT_FLOAT_EQ(GENERAL.OtherFuelByYear(kYear), c.otherFuel) << c.what;
        const float feedingFuel = 1.3f * 50 * 37.7f;  // dry and bought grain, at the same rate everywhere
        EXPECT_NEAR(GENERAL.FeedingEnergyByYear(kYear) - feedingBefore, feedingFuel + 38 * c.otherFuel, 0.05f)
            << c.what;
    }
}

// Electricity generated beyond the farm's use is sold: the electricity rows are a credit, which takes
// off the resource totals at most what the other inputs burden, so that neither they nor a footprint
// fall below 0 however many panels the farm has. The electricity rows hold the credit the totals take,
// and the farm's own inputs their share of the crops kept, so that rows 1 to 8 add up to row 9.
TEST_F(FootprintTest, SolarAndDigesterPowerComeOffTheElectricityBought) {
    const double use = 110710;             // the farm's own use [kWh]
    const double kept = 0.98113208;        // share of the crops kept
    const double otherGhg = 151379.31;     // the other inputs: 48,674.56 kg CO2e of the farm's own for
    const double otherEnergy = 1179340.4;  // the crops kept, all 103,623.2 bought; 488,570.5 and 699,988 MJ
    const struct {
        const char* what;
        float panels, digester;
        double bought;
        double ghgElectricity, energyElectricity;  // resource rows 2 [kg CO2e], [MJ]
        double ghgTotal, energyTotal;              // resource rows 9 [kg CO2e], [MJ]
    } cases[] = {
        {"no generation", 0, 0, use, 0.42 * use * kept, 2.1 * use * kept, 197000.2, 1407445},
        // 365 days x 0.2 x 0.96 x 1.1 x 0.95 x 20 MJ/m2 x 1.94 m2 x 10 panels / 3.6
        {"ten solar panels", 10, 0, use - 7892.9547, 0.42 * (use - 7892.9547) * kept,
         2.1 * (use - 7892.9547) * kept, 193747.75, 1391182.1},
        // The other inputs less the electricity sold for the crops kept.
        {"digester makes more than the farm uses", 0, 150000, use - 150000, 0.42 * (use - 150000) * kept,
         2.1 * (use - 150000) * kept, 135188.93, 1098388},
        // The sale of 678,585 kWh outweighs all the other inputs: 128,249 kg CO2e and 218,802 MJ more.
        // The totals take off the sale only what the other inputs burden.
        {"a thousand solar panels", 1000, 0, use - 789295.47, -otherGhg, -otherEnergy, 0, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        SetUpHundredCowDairy();
        for (int d = 1; d <= kDaysPerYear; ++d) GENERAL.WeatherYear.SolarRadiation(d) = 20;
        GENERAL.SolarPanels = c.panels;
        Chain.Manure.DigesterElectricity = c.digester;
        RunFootprints();
        ExpectClose(GENERAL.PurchasedElectricityByYear(kYear), c.bought, c.what);
        ExpectClose(ResourceGhg(2), c.ghgElectricity, c.what);
        ExpectClose(ResourceEnergy(2), c.energyElectricity, c.what);
        ExpectClose(ResourceGhg(9), c.ghgTotal, std::string(c.what) + ", resources");
        ExpectClose(ResourceEnergy(9), c.energyTotal, std::string(c.what) + ", resource energy");
        double ghgRows = 0, energyRows = 0;
        for (int r = 1; r <= 8; ++r) {
            ghgRows += ResourceGhg(r);
            energyRows += ResourceEnergy(r);
        }
        EXPECT_NEAR(ghgRows, ResourceGhg(9), 0.05) << c.what << ": the resource rows add up to their total";
        EXPECT_NEAR(energyRows, ResourceEnergy(9), 0.5) << c.what << ": and so do the energy rows";
        EXPECT_EQ(Carbon(6), ResourceGhg(9)) << c.what;
        EXPECT_EQ(EnergyRow(6), ResourceEnergy(9)) << c.what;
        EXPECT_GT(Carbon(11), 0.0f) << c.what;
        EXPECT_GT(EnergyRow(9), 0.0f) << c.what;
    }
}

TEST_F(FootprintTest, ManureHandlingTakesEachSystemsCollectionMethodAndShare) {
    GENERAL.FarmType = FarmTypes::Dairy;
    MANURE.ManureAnnualRows(ManureAnnualRow::Handled, kYear) = 1000;  // [t] handled
    MANURE.ManureSystemCodes.CollectionMethod(ManureSystem::First) = 3;   // 1 L/t, no electricity
    MANURE.ManureSystemCodes.CollectionMethod(ManureSystem::Second) = 6;  // 0.4 L/t and 0.6 kWh/t
    MANURE.SystemShare(ManureSystem::First) = 0.6f;
    MANURE.SystemShare(ManureSystem::Second) = 0.4f;
    FarmEnergyUse();
    EXPECT_NEAR(GENERAL.DieselUseByYear(kYear), 760, 1e-3f);
    EXPECT_NEAR(GENERAL.ManureEnergyByYear(kYear), 37.7f * 760 + 3.6f * 240, 0.01f);
    // The manure electricity is in its energy row, not in the electricity bought.
    EXPECT_EQ(GENERAL.PurchasedElectricityByYear(kYear), 0.0f);

    // An unused second system whose collection code was left at 0 adds nothing.
    MANURE.ManureSystemCodes.CollectionMethod(ManureSystem::Second) = 0;
    MANURE.SystemShare(ManureSystem::Second) = 0.0f;
    FarmEnergyUse();
    EXPECT_NEAR(GENERAL.ManureEnergyByYear(kYear), 37.7f * 600, 0.01f);
}

// ---------------------------------------------------------------------------
// Resources brought in
// ---------------------------------------------------------------------------

TEST_F(FootprintTest, MachineryScalesDownWithHerdSizeBetweenLimits) {
    GENERAL.FarmType = FarmTypes::Dairy;
    MANURE.ManureAnnualRows(ManureAnnualRow::Handled, kYear) =
        1000;  // 0.17 kg of machinery per t handled, scaled
    const struct {
        int cows;
        float scale;
    } cases[] = {{0, 1.0f}, {100, 1.0f}, {500, 0.76f}, {1000, 0.46f}, {1500, 0.46f}};
    for (const auto& c : cases) {
        FDCOW.NumberOfCows = c.cows;
        RunFootprints();
        EXPECT_NEAR(ResourceGhg(3), 7.6f * 0.17f * c.scale * 1000, 1e-2f) << c.cows;
        EXPECT_NEAR(ResourceEnergy(3), 42.6f * 0.17f * c.scale * 1000, 1e-1f) << c.cows;
    }

    // The scale applies to the silages and hays, not to pasture, grain or bought feed.
    FDCOW.NumberOfCows = 1000;
    MANURE.ManureAnnualRows(ManureAnnualRow::Handled, kYear) = 0;
    SetFeed(Feed::HqSilage, 10);
    SetFeed(Feed::HmGrain, 10);
    RunFootprints();
    EXPECT_NEAR(ResourceGhg(3), 7.6f * (5.5f * 0.46f * 10 + 3 * 10), 1e-3f);
}

// Urea is spread for the nitrogen the manure leaves the crops short of; manure beyond the crops' need
// saves no urea beyond it, however much is bought in, so the carbon dioxide of urea is never below 0.
TEST_F(FootprintTest, ManureNitrogenBeyondTheCropsNeedSavesNoUreaBeyondIt) {
    GENERAL.FarmType = FarmTypes::Beef;
    SetFeed(Feed::GrainCropSilage, 100, 0.08f);  // needs 1400 x 100 x 0.08 / 6.25 = 1792 kg N
    const struct {
        const char* what;
        float manureDm;  // housed manure [t DM] of 5 % N, of which 0.7 is usable
        float urea;      // fertiliser N bought as urea [kg]
    } cases[] = {
        {"no manure", 0, 1792},
        {"manure short of the need", 40, 1792 - 1400},
        {"manure of 3500 kg N", 100, 0},
        {"manure bought in by the thousand tonnes", 100000, 0},
    };
    for (const auto& c : cases) {
        MANURE.ManureAnnualRows(ManureAnnualRow::CollectedDm, kYear) = c.manureDm;
        MANURE.ManureAnnualRows(ManureAnnualRow::Nitrogen, kYear) = 0.05f;
        RunFootprints();
        const float fuelCo2 = 2.7f * GENERAL.DieselUseByYear(kYear);
        EXPECT_NEAR(Carbon(5), fuelCo2 + 3.6666667f * 0.1f * c.urea, 0.05f) << c.what;
        EXPECT_NEAR(ResourceGhg(4), 3.9f * c.urea, 0.05f) << c.what;
        EXPECT_NEAR(ResourceEnergy(4), 30.0f * c.urea, 0.5f) << c.what;
    }

    // Crops with 18 % crude protein or more need no fertiliser nitrogen.
    MANURE.ManureAnnualRows(ManureAnnualRow::Nitrogen, kYear) = 0;
    SetFeed(Feed::HqSilage, 100, 0.18f);
    RunFootprints();
    EXPECT_NEAR(ResourceGhg(4), 3.9f * 1792, 0.05f);
}

TEST_F(FootprintTest, LimeFollowsSoilAcidityAndLegumes) {
    GENERAL.FarmType = FarmTypes::Beef;
    // High-quality hay, 90 t DM at the lime yield of 9 t/ha: 10 ha limed every third year.
    const struct {
        const char* what;
        int acidity;
        float crudeProtein;
        float limePerYear;  // [kg]
    } cases[] = {
        {"neutral", 1, 0.19f, 0},
        {"neutral, legume", 1, 0.2f, 0},
        {"slightly acidic", 2, 0.19f, 2242.0f * 10 / 3},
        {"slightly acidic, legume", 2, 0.2f, 1121.0f * 2 * 10 / 3},
        {"moderately acidic", 3, 0.19f, 942.0f * 4 * 10 / 3},
        {"moderately acidic, legume", 3, 0.25f, 1121.0f * 4 * 10 / 3},
        {"very acidic", 6, 0.19f, 942.0f * 12 * 10 / 3},
    };
    for (const auto& c : cases) {
        MANURE.SoilAcidity = c.acidity;
        SetFeed(Feed::HqHay, 90, c.crudeProtein);
        RunFootprints();
        EXPECT_NEAR(ResourceGhg(4), 14 * 0.001f * c.limePerYear, 1e-3f) << c.what;
        EXPECT_NEAR(ResourceEnergy(4), 450 * 0.001f * c.limePerYear, 1e-2f) << c.what;
    }
}

TEST_F(FootprintTest, BoughtFeedAddsItsBurdenAndFeedLeftOverSubtracts) {
    GENERAL.FarmType = FarmTypes::Beef;
    FDCOW.PurchasedFeedFootprints(FeedFootprint::Carbon, 1) = 0.5f;    // purchased grain [kg CO2e/kg]
    FDCOW.PurchasedFeedFootprints(FeedFootprint::FossilEnergy, 1) = 4.0f;    // [MJ/kg]
    FDCOW.PurchasedFeedFootprints(FeedFootprint::Water, 1) = 0.001f;  // [t/kg]
    FDCOW.PurchasedFeedFootprints(FeedFootprint::Carbon, 6) = 1.0f;    // minerals
    FDCOW.PurchasedFeedFootprints(FeedFootprint::Carbon, 7) = 0.1f;    // bedding
    const struct {
        const char* what;
        float grainStock, minerals, bedding;
        float ghg, energy, water;
    } cases[] = {
        {"grain bought", -1000, 0, 0, 500, 4000, 1},
        {"grain left over", 1000, 0, 0, -500, -4000, -1},
        {"minerals bought", 0, -2, 0, 2000, 0, 0},
        {"bedding bought", 0, 0, 3, 300, 0, 0},
    };
    for (const auto& c : cases) {
        FDCOW.FeedPropertyTable(FeedProperty::Stock, Feed::PurchasedGrain) = c.grainStock;
        FDCOW.FeedUseRows(FeedUseRow::Minerals, kYear) = c.minerals;
        Chain.Manure.BeddingBought = c.bedding;
        RunFootprints();
        EXPECT_FLOAT_EQ(ResourceGhg(7), c.ghg) << c.what;
        EXPECT_FLOAT_EQ(ResourceEnergy(7), c.energy) << c.what;
        EXPECT_FLOAT_EQ(WaterRow(5), c.water) << c.what;
        EXPECT_FLOAT_EQ(ResourceGhg(9), c.ghg) << c.what;
    }
}

TEST_F(FootprintTest, SurplusHeifersAreTakenOffTheMilkNotBookedAsAResource) {
    SetUpHundredCowDairy();
    FDCOW.ExtraHeiferRate = 0;  // none of the 45 older heifers is an extra one: all are raised to calve
    Herd.GroupLossRates(DairyGroup::YoungHeifers) = 0.04f;
    RunFootprints();
    // 500 x (35 - 0.96 x 45) + 250 x (45 - 0.98 x 40) = -2650 kg of live weight
    const float surplus = -2650;
    EXPECT_EQ(ResourceGhg(8), 0.0f) << "no replacement animals in the resources";
    EXPECT_EQ(ResourceEnergy(8), 0.0f);
    const double others = 197000.2 - 7000;  // the hand-worked resources without the replacement animals
    ExpectClose(ResourceGhg(9), others, "resources without the surplus");
    const float milkShare = 0.89182975f;
    ExpectClose(Carbon(9), -(1 - milkShare) * Carbon(8) + 14 * surplus, "not allocated to milk");
    ExpectClose(WaterRow(6), -(1 - milkShare) * WaterRow(7) + 0.07f * surplus, "water not allocated");
    ExpectClose(EnergyRow(7), -(1 - milkShare) * EnergyRow(8) + 25 * surplus, "energy not allocated");

    // The farm's own burden per kg of replacement animal replaces the default.
    FDCOW.PurchasedFeedFootprints(FeedFootprint::Carbon, 9) = 10;
    RunFootprints();
    ExpectClose(Carbon(9), -(1 - milkShare) * Carbon(8) + 10 * surplus, "farm's own replacement burden");
}

// The milk's share of the burden stays within 0 and 1, and what is not allocated to milk (the meat's
// share and the surplus heifers' credit) takes off at most the farm's whole burden: no footprint of
// milk falls below 0, however many young heifers the herd keeps.
TEST_F(FootprintTest, MilkCarriesNoLessThanNoneOfTheBurden) {
    const struct {
        const char* what;
        int youngHeifers;
        float firstLactationPercent;
        float milkShare;
        bool allCredited;  // the surplus heifers' credit takes the whole burden off the milk
        float replacementBurden = 0;  // per kg of replacement live weight in each footprint; 0 the default
    } cases[] = {
        {"the hundred-cow dairy", 40, 35, 0.89182975f, false},
        // 500 x (35 - 0.98 x 30) + 250 x (30 - 0.98 x 50) = -1950 kg of surplus heifers, and 45 kg x
        // (100 x 1.04 x 0.9 - 50) of calves sold: the default burden of the surplus takes off a part,
        // one of 99,999 a kg would take off many times the whole burden.
        {"50 young heifers", 50, 35, 0.89516915f, false},
        {"50 young heifers, replacements at 99999 a kg", 50, 35, 0.89516915f, true, 99999},
        // Calves sold: 45 kg x (100 x 1.04 x 0.9 - 5000) is less than none; none are sold, and
        // 500 x (35 - 0.98 x 30) + 250 x (30 - 0.98 x 5000) kg of surplus heifers outweigh the burden.
        {"5000 young heifers of 100 cows", 5000, 35, 0.91002637f, true},
        // Cows culled: 650 kg x 100 x (0.02 - 0.05) is less than none; none are culled.
        {"fewer cows replaced than lost", 40, 2, 0.97807062f, false},
    };
    for (const auto& c : cases) {
        SetUp();
        SetUpHundredCowDairy();
        FDCOW.NumberOfYoungHeifers = c.youngHeifers;
        FDCOW.FirstLactationPercent = c.firstLactationPercent;
        for (FeedFootprint r : Each<FeedFootprint>()) FDCOW.PurchasedFeedFootprints(r, 9) = c.replacementBurden;
        EXPECT_NEAR(RunFootprints(), c.milkShare, 1e-6f) << c.what;
        const struct {
            const char* what;
            float total, notAllocated, footprint;
        } footprints[] = {
            {"carbon", Carbon(8), Carbon(9), Carbon(11)},
            {"water", WaterRow(7), WaterRow(6), WaterRow(8)},
            {"fossil energy", EnergyRow(8), EnergyRow(7), EnergyRow(9)},
        };
        for (const auto& f : footprints) {
            EXPECT_GE(f.notAllocated, -f.total) << c.what << ", " << f.what;
            EXPECT_GE(f.footprint, 0.0f) << c.what << ", " << f.what;
            if (c.allCredited) {
                EXPECT_EQ(f.notAllocated, -f.total) << c.what << ", " << f.what;
                EXPECT_EQ(f.footprint, 0.0f) << c.what << ", " << f.what;
            } else {
                EXPECT_GT(f.footprint, 0.0f) << c.what << ", " << f.what;
            }
        }
        EXPECT_GE(Carbon(10), 0.0f) << c.what << ", with the biogenic carbon dioxide";
    }
}

// ---------------------------------------------------------------------------
// Milk correction and the milk share
// ---------------------------------------------------------------------------

TEST_F(FootprintTest, MilkCorrectionFactorFollowsTheDairyBreedsFatOnDairyFarmsOnly) {
    const struct {
        const char* what;
        int farmType;
        int breed;
        float fat;
        float factor;
    } cases[] = {
        {"3.7 % fat", FarmTypes::Dairy, 1, 3.7f, 0.954336f},
        {"4.0 % fat", FarmTypes::Dairy, 2, 4.0f, 1.000567f},
        {"4.9 % fat", FarmTypes::Dairy, 3, 4.9f, 1.139262f},
        // A beef breed row past the dairy breed table, and a crop farm: no milk to correct.
        {"beef breed 10", FarmTypes::Beef, 10, 4.0f, 1.0f},
        {"crop farm", FarmTypes::Crop, 1, 4.0f, 1.0f},
        {"dairy breed missing", FarmTypes::Dairy, 0, 4.0f, 1.0f},
    };
    for (const auto& c : cases) {
        GENERAL.FarmType = c.farmType;
        FDCOW.DairyBreed = c.breed;
        if (c.breed >= 1 && c.breed <= 9) FDCOW.DairyBreedTable(DairyBreedRow::MilkFat, c.breed) = c.fat;
        RunFootprints();
        EXPECT_NEAR(FDCOW.MilkCorrectionFactor, c.factor, 1e-5f) << c.what;
    }
}

TEST_F(FootprintTest, OnlyADairyFarmWithCowsSplitsItsBurdenWithMeat) {
    SetUpHundredCowDairy();
    EXPECT_NEAR(RunFootprints(), 0.89182975f, 1e-6f);

    for (int farmType : {FarmTypes::Crop, FarmTypes::Beef, FarmTypes::BeefBackgrounding}) {
        SetUp();
        SetUpHundredCowDairy();
        GENERAL.FarmType = farmType;
        EXPECT_EQ(RunFootprints(), 1.0f) << farmType;
        EXPECT_EQ(Carbon(9), 0.0f) << "written on dairy farms only";
    }
}

TEST_F(FootprintTest, DairyFarmWithoutCowsReportsPerKgOfReplacementWeight) {
    SetUpHundredCowDairy();
    SetHerd(0, 30, 40);
    RunFootprints();
    // Replacement weight: 500 x (0 - 0.98 x 30) + 250 x (30 - 0.98 x 40) = -17000 kg
    const float replacement = -17000;
    EXPECT_EQ(ResourceGhg(8), 0.0f);  // no cows: no replacements bought
    ExpectClose(Carbon(10), -Carbon(7) / replacement, "with biogenic");
    ExpectClose(Carbon(11), -Carbon(8) / replacement, "carbon footprint");
    ExpectClose(WaterRow(8), -WaterRow(7) / replacement, "water footprint");
    ExpectClose(EnergyRow(9), -EnergyRow(8) / replacement, "energy footprint");
    EXPECT_EQ(RunFootprints(), 1.0f);
}

TEST_F(FootprintTest, BeefAndCropFarmsReportPerKgOfWeightSoldAndCropDryMatter) {
    SetUpHundredCowDairy();
    GENERAL.FarmType = FarmTypes::Beef;
    FDCOW.FeedUseRows(FeedUseRow::MilkOrWeightSold, kYear) = 20000;  // net live weight sold [kg]
    RunFootprints();
    ExpectClose(Carbon(10), Carbon(7) / 20000, "beef with biogenic");
    ExpectClose(Carbon(11), Carbon(8) / 20000, "beef carbon");
    ExpectClose(WaterRow(8), WaterRow(7) / 20000, "beef water");
    ExpectClose(EnergyRow(9), EnergyRow(8) / 20000, "beef energy");

    GENERAL.FarmType = FarmTypes::Crop;
    RunFootprints();
    const float cropDryMatter = 318000 / 0.4f;
    EXPECT_EQ(Carbon(10), 0.0f);
    EXPECT_EQ(Carbon(11), 0.0f);
    ExpectClose(Carbon(4), -6000 * 44.0 / 12, "a crop farm's biogenic carbon leaves in the crops sold");
    ExpectClose(WaterRow(8), WaterRow(7) / cropDryMatter, "crop water");
    ExpectClose(EnergyRow(9), EnergyRow(8) / cropDryMatter, "crop energy");
}

// ---------------------------------------------------------------------------
// Years without a product, without energy or without anything
// ---------------------------------------------------------------------------

TEST_F(FootprintTest, IntensitiesAndSharesWithoutADivisorAreZero) {
    const struct {
        const char* what;
        void (*prepare)();
    } cases[] = {
        {"dairy without milk", [] { FDCOW.FeedUseRows(FeedUseRow::MilkOrWeightSold, kYear) = 0; }},
        {"dairy whose cows give no milk, calves or culls",
         [] {
             FDCOW.FeedUseRows(FeedUseRow::MilkOrWeightSold, kYear) = 0;
             Herd.CalfWeight = 0;
             Herd.MatureCowWeight = 0;
         }},
        {"beef farm that sold nothing",
         [] {
             GENERAL.FarmType = FarmTypes::Beef;
             FDCOW.FeedUseRows(FeedUseRow::MilkOrWeightSold, kYear) = 0;
         }},
        // Cattle sold lighter than they were bought, or fewer: no net weight to lay the burden on, and
        // no burden turned into a credit by dividing it by less than none.
        {"beef farm that sold less weight than it bought",
         [] {
             GENERAL.FarmType = FarmTypes::Beef;
             FDCOW.FeedUseRows(FeedUseRow::MilkOrWeightSold, kYear) = -20000;
         }},
        {"backgrounding farm that sold less weight than it bought",
         [] {
             GENERAL.FarmType = FarmTypes::BeefBackgrounding;
             FDCOW.FeedUseRows(FeedUseRow::MilkOrWeightSold, kYear) = -0.5f;
         }},
        {"crop farm without crops",
         [] {
             GENERAL.FarmType = FarmTypes::Crop;
             MANURE.CarbonBalanceRows(CarbonRow::CropsProduced, kYear) = 0;
         }},
        {"dairy without cows or replacement weight",
         [] {
             SetHerd(0, 0, 0);
             Herd.OlderHeiferWeight = 0;
             Herd.YoungHeiferWeight = 0;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        SetUpHundredCowDairy();
        c.prepare();
        const float milkShare = RunFootprints();
        EXPECT_TRUE(std::isfinite(milkShare));
        EXPECT_GE(milkShare, 0.0f);
        EXPECT_LE(milkShare, 1.0f);
        ExpectAllFinite();
        EXPECT_EQ(Carbon(10), 0.0f);
        EXPECT_EQ(Carbon(11), 0.0f);
        EXPECT_EQ(WaterRow(8), 0.0f);
        EXPECT_EQ(EnergyRow(9), 0.0f);
    }
}

TEST_F(FootprintTest, AnEmptyYearGivesZerosEverywhere) {
    GENERAL.FarmType = FarmTypes::Dairy;
    EXPECT_EQ(RunFootprints(), 1.0f);
    ExpectAllFinite();
    for (int r = 12; r <= 22; ++r) EXPECT_EQ(Carbon(r), 0.0f) << r;
    for (int r = 12; r <= 17; ++r) EXPECT_EQ(EnergyRow(r), 0.0f) << r;
}

}  // namespace
