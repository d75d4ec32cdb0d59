// Housing set-up and barn ammonia: urea hydrolysis, the housing areas and
// shares of each housing code, the nitrogen of the ammonia passes, the lot
// and pack sides, and the years or months in which housing passes all its
// TAN on.
#include "model/manure/housing_emissions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "housing_test_support.h"
#include "model/manure/barn_gases.h"
#include "records/physical_constants.h"

namespace {

using namespace housing_test;

using HousingEmissionsTest = HousingTest;

TEST(UreaHydrolysis, FollowsTheMichaelisMentenRateAndNeverExceedsTheUrea) {
    // Worked by hand: Vmax = 3.915e9 exp(-6463 / T), Km = 3.371e8 exp(-5914 / T),
    // r = min(Vmax U / (Km + U), U).
    const struct {
        float temperature, urea, expected;
    } cases[] = {
        {20.0f, 1.75f, 0.78148188f},  // Vmax 1.04221, Km 0.583867
        {5.0f, 1.75f, 0.28533007f},   // Vmax 0.317403, Km 0.196711
        {30.0f, 0.02f, 0.02f},        // the rate 0.0373 would take more urea than there is
        {20.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(UreaHydrolysis(c.temperature, c.urea), c.expected, 2e-6f * (1.0f + c.expected))
            << c.temperature << " degC, " << c.urea;
    }
}

TEST_F(HousingEmissionsTest, SetUpGivesEachHousingCodeItsAreasSharesAndLotKind) {
    // 100 cows, 40 older and 45 young heifers: f = 60 / (60 + 0.4 x 85) = 0.638298.
    const float dairyShare = 60.0f / (60.0f + 0.4f * 85.0f);
    struct Case {
        const char* name;
        int farmType, cowCode, heiferCode, collection;
        float areas[4];    // after the emitting-area factors [m2]
        float removal[2];  // floor removal share of each side; lots and packs are never cleaned
        int lotKinds[2];
        float f;
    };
    const Case cases[] = {
        {"free stalls, scraped", 2, 5, 5, 3, {350, 190, 0, 0}, {0.9f, 0.9f}, {0, 0}, dairyShare},
        {"free stalls, flushed", 2, 6, 6, 6, {350, 190, 0, 0}, {0.98f, 0.98f}, {0, 0}, dairyShare},
        // Tie stalls: the cows always lose 98 %, the heifers 90 % even when flushed.
        {"tie stalls, flushed", 2, 3, 3, 6, {120, 76, 0, 0}, {0.98f, 0.9f}, {0, 0}, dairyShare},
        // Codes 7 and 8 emit from half their floor.
        {"low-emission floors", 2, 7, 7, 3, {175, 95, 0, 0}, {0.9f, 0.9f}, {0, 0}, dairyShare},
        {"slatted floors, flushed", 2, 8, 8, 6, {175, 95, 0, 0}, {0.9f, 0.9f}, {0, 0}, dairyShare},
        // A dairy farm's unhoused cows still get a floor; unhoused heifers none.
        {"no housing", 2, 0, 0, 3, {350, 0, 0, 0}, {0.9f, 0.9f}, {0, 0}, dairyShare},
        {"dry lots", 2, 1, 1, 3, {0, 0, 6000, 5100}, {-1, -1}, {1, 1}, dairyShare},
        {"bedded packs", 2, 2, 2, 3, {0, 0, 500, 255}, {-1, -1}, {2, 2}, dairyShare},
        {"free stalls and dry lots", 2, 4, 4, 3, {350, 190, 6000, 5100}, {0.9f, 0.9f}, {1, 1}, dairyShare},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetRecords();
        HousedDairyFarm(c.cowCode, c.heiferCode);
        GENERAL.FarmType = c.farmType;
        MANURE.ManureSystemCodes.CollectionMethod(ManureSystem::First) = c.collection;
        const HousingLayout& set = SetUpHousingYear();
        for (int i = 1; i <= 4; ++i) EXPECT_NEAR(set.HousingAreas(AxisAt<HousingArea>(i)), c.areas[i - 1], 1e-3f) << "area " << i;
        for (int k = 1; k <= 2; ++k) {
            if (c.removal[k - 1] >= 0.0f) {
                EXPECT_FLOAT_EQ(set.FloorRemovalShare(k), c.removal[k - 1]) << "removal " << k;
            }
            EXPECT_EQ(Chain.Pack.SideLotKind(k), c.lotKinds[k - 1]) << "lot kind " << k;
        }
        EXPECT_FLOAT_EQ(set.CowManureShare, c.f);
        const bool medium = c.lotKinds[0] > 0 || c.lotKinds[1] > 0;
        EXPECT_EQ(GENERAL.MediumArea(Medium::LotOrBedding), medium ? 1.0f : 0.0f);
    }
}

TEST_F(HousingEmissionsTest, BeefSetUpHousesTheYoungStockByTheirMonthsOnTheFarm) {
    HousedDairyFarm(HousingCode::None, HousingCode::BeddedPack);
    GENERAL.FarmType = FarmTypes::Beef;
    FDCOW.NumberOfCows = 80;
    FDCOW.NumberOfOlderHeifers = 12;
    FDCOW.NumberOfYoungHeifers = 10;
    FDCOW.NumberOfStockers = 30;
    FDCOW.StockerPeriod = 6;
    FDCOW.NumberOfFinishing = 50;
    FDCOW.FinishingPeriod = 7.2f;
    // Y = 12 + 30 x 6 / 12 + 50 x 7.2 / 12 = 57 head.
    const HousingLayout& set = SetUpHousingYear();
    EXPECT_FLOAT_EQ(set.YoungStock, 57.0f);
    EXPECT_FLOAT_EQ(set.HousingAreas(HousingArea::HeiferLot), 3.0f * 57.0f);  // the pack
    EXPECT_FLOAT_EQ(set.HousingAreas(HousingArea::HeiferFloor), 2.4f * 57.0f);  // and a floor beside it
    EXPECT_EQ(set.CowManureShare, 0.0f);                 // unhoused cows leave all to the young stock
    EXPECT_FLOAT_EQ(Chain.Pack.SideHeadCount(2), 57.0f);
    EXPECT_EQ(Chain.Pack.HousingSide, HousingSideCode::Heifers);
    // The pack medium starts from its placeholders.
    EXPECT_EQ(Chain.Pack.PackDepth, 1.0f);
    EXPECT_EQ(Chain.Pack.StackDryBulkDensity, 100.0f);
    EXPECT_EQ(Chain.Pack.LotFecalNitrogen, 1.0f);
    EXPECT_EQ(Soil.Profile.LayerThickness(3), 1e-5f);

    // Backgrounding farms count the older heifers by their months and give the cows no share.
    GENERAL.FarmType = FarmTypes::BeefBackgrounding;
    GENERAL.CowHousing = HousingCode::FreeStallNatural;
    GENERAL.HeiferHousing = HousingCode::DryLot;
    FDCOW.BackgroundingPeriod = 4.0f;
    const HousingLayout& background = SetUpHousingYear();
    EXPECT_FLOAT_EQ(background.YoungStock, 12.0f * 4.0f / 12.0f + 15.0f + 30.0f);
    EXPECT_FLOAT_EQ(background.HousingAreas(HousingArea::HeiferLot), 25.0f * 49.0f);
    EXPECT_EQ(background.CowManureShare, 0.0f);
}

// The barn floors of both sides over a year: every day's excreted TAN is
// either lost as ammonia or handed to the manure systems, and the year's
// housing row is the ammonia series in nitrogen.
TEST_F(HousingEmissionsTest, FloorTanIsEmittedOrHandedOnAndTheRowMatchesTheSeries) {
    struct Case {
        const char* name;
        int cowCode, heiferCode, collection;
        bool grazing;
    };
    const Case cases[] = {
        {"free stalls", 5, 5, 3, false},    {"mechanically ventilated, flushed", 6, 6, 6, false},
        {"tie stalls", 3, 3, 3, false},     {"low-emission floors", 7, 7, 3, false},
        {"slatted floors", 8, 8, 3, false}, {"free stalls with summer grazing", 5, 5, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetRecords();
        HousedDairyFarm(c.cowCode, c.heiferCode);
        MANURE.ManureSystemCodes.CollectionMethod(ManureSystem::First) = c.collection;
        MANURE.SystemShare(ManureSystem::First) = 0.7f;
        MANURE.SystemShare(ManureSystem::Second) = 0.3f;
        if (c.grazing) {
            // Out all day from May to September, half the day in April and October.
            for (int d = 91; d <= 304; ++d) Chain.ConfinementFraction(d) = d < 122 || d > 274 ? 0.5f : 0.0f;
        }
        HousingEmissions();

        double lostN = 0.0;
        for (int d = 1; d <= kDaysPerYear; ++d) {
            const float cf = Chain.ConfinementFraction(d);
            const float nh3 = MANURE.Emissions(Gas::Ammonia).Series(Source::Housing, d);
            ASSERT_GE(nh3, 0.0f) << d;
            // Housed TAN is 0.09 fecal N + 0.71 urine N; a tenth of a gram of rounding.
            EXPECT_NEAR(Chain.Daily.AmmoniacalN(d, ManureSystem::First) + nh3 / kAmmoniaPerNitrogen,
                        DayTan(cf), 1e-4f)
                << d;
            EXPECT_EQ(MANURE.Emissions(Gas::Ammonia).Series(Source::HousingAndStorage, d), nh3);
            EXPECT_EQ(MANURE.Emissions(Gas::Ammonia).Series(Source::WholeFarm, d), nh3);
            const float organicN = cf * (0.91f * kFecalN + 0.29f * (kTotalN - kFecalN));
            EXPECT_NEAR(Chain.Daily.OrganicN(d, ManureSystem::First), 0.7f * organicN, 1e-4f) << d;
            EXPECT_NEAR(Chain.Daily.OrganicN(d, ManureSystem::Second), 0.3f * organicN, 1e-4f) << d;
            lostN += nh3 / kAmmoniaPerNitrogen;
        }
        // Summed in single precision: 1e-5 of the year's loss.
        const float row = MANURE.NitrogenBalanceRows(NitrogenRow::HousingLoss, 1);
        EXPECT_NEAR(row * kAmmoniaPerNitrogen, YearSum(Gas::Ammonia, Source::Housing), 1e-5 * row + 1e-3);
        EXPECT_NEAR(row, lostN, 1e-5 * row + 1e-3);
        EXPECT_GT(row, 0.0f);
    }
}

// A herd on pasture most of the year may collect less dry matter than its
// bedding (the year's bedding being counted whole, the collected manure only
// in its housed share): the floor then takes no manure of the herd's own, and
// loses no less ammonia than none.
TEST_F(HousingEmissionsTest, AFloorThatCollectsLessThanItsBeddingLosesNoLessThanNone) {
    HousedDairyFarm(HousingCode::FreeStallNatural, HousingCode::FreeStallNatural);
    MANURE.YearBeddingDryMatter() = 2.0f * MANURE.CollectedManureYear(1);
    MANURE.PastureManureYear(1) = 2.0f * MANURE.CollectedManureYear(1);
    HousingEmissions();
    for (int d = 1; d <= kDaysPerYear; ++d)
        ASSERT_GE(MANURE.Emissions(Gas::Ammonia).Series(Source::Housing, d), 0.0f) << d;
    EXPECT_GE(MANURE.NitrogenBalanceRows(NitrogenRow::HousingLoss, 1), 0.0f);
}

TEST_F(HousingEmissionsTest, HalfEmittingFloorsLoseLessThanFreeStalls) {
    const auto yearLoss = [this](int code) {
        ResetRecords();
        HousedDairyFarm(code, code);
        HousingEmissions();
        return MANURE.NitrogenBalanceRows(NitrogenRow::HousingLoss, 1);
    };
    const float freeStalls = yearLoss(HousingCode::FreeStallNatural);
    const float lowEmission = yearLoss(HousingCode::LowEmissionFloor);
    EXPECT_LT(lowEmission, 0.8f * freeStalls);
    EXPECT_GT(lowEmission, 0.2f * freeStalls);
}

TEST_F(HousingEmissionsTest, AMonthWithoutUrinePassesItsWholeTanOnAndRestartsThePools) {
    HousedDairyFarm(HousingCode::FreeStallNatural, HousingCode::FreeStallNatural);
    Herd.MonthlyUrine(3) = 0.0f;  // days 61-91
    HousingEmissions();
    for (int d = 61; d <= 91; ++d) {
        EXPECT_EQ(MANURE.Emissions(Gas::Ammonia).Series(Source::Housing, d), 0.0f) << d;
        EXPECT_NEAR(Chain.Daily.AmmoniacalN(d, ManureSystem::First), DayTan(1.0f), 1e-4f) << d;
    }
    EXPECT_GT(MANURE.Emissions(Gas::Ammonia).Series(Source::Housing, 60), 0.0f);
    EXPECT_GT(MANURE.Emissions(Gas::Ammonia).Series(Source::Housing, 92), 0.0f);
}

TEST_F(HousingEmissionsTest, LotAndPackSidesKeepTheirTanForDailyHaulingButCodeFourLotsDoNot) {
    // Cows on a dry lot, heifers on a bedded pack: each side keeps its share
    // of the TAN less what its surface lost.
    HousedDairyFarm(HousingCode::DryLot, HousingCode::BeddedPack);
    MANURE.BeddingType(DairyGroup::EarlyLactation, ManureSystem::Second) = BeddingCode::Sawdust;
    MANURE.BeddingAmount(ManureSystem::Second) = 5.0f;
    HousingEmissions();
    double dayTan = 0.0;
    for (int d = 1; d <= kDaysPerYear; ++d) dayTan += DayTan(1.0f);
    const double housingN = MANURE.NitrogenBalanceRows(NitrogenRow::HousingLoss, 1);
    EXPECT_GT(housingN, 0.0);
    EXPECT_LT(Chain.Manure.LotResidualTan(ManureSystem::First), dayTan);
    EXPECT_GE(Chain.Manure.LotResidualTan(ManureSystem::First), dayTan - housingN - 1e-3 * dayTan);
    EXPECT_EQ(Chain.Manure.LotResidualTan(ManureSystem::Second), 0.0f);
    EXPECT_LT(Chain.Daily.AmmoniacalN(200, ManureSystem::First), DayTan(1.0f));
    // The side's lot manure of the last day: the year's fecal N x the heifers' share.
    const float f = CurrentHousingLayout().CowManureShare;
    EXPECT_FLOAT_EQ(Chain.Pack.LotFecalNitrogen, 12.0f * kFecalN * (1.0f - f));
    EXPECT_EQ(Chain.Pack.HousingSide, HousingSideCode::Heifers);
    EXPECT_FLOAT_EQ(Chain.Pack.SideManureShare(2), 1.0f - f);
    EXPECT_EQ(Soil.MediumDayCount, 2);  // the pack's first day has passed

    // Free stalls with dry lots: the floors emit, and nothing is kept for hauling.
    ResetRecords();
    HousedDairyFarm(HousingCode::FreeStallAndLot, HousingCode::FreeStallAndLot);
    HousingEmissions();
    EXPECT_EQ(Chain.Manure.LotResidualTan(ManureSystem::First), 0.0f);
    EXPECT_GT(MANURE.NitrogenBalanceRows(NitrogenRow::HousingLoss, 1), 0.0f);
}

TEST_F(HousingEmissionsTest, NothingIsSimulatedWithoutHousedManureOrHousing) {
    const auto nothingWritten = [] {
        for (Gas gas : {Gas::Ammonia, Gas::HydrogenSulfide, Gas::Methane, Gas::CarbonDioxide, Gas::Voc}) {
            for (Source s : Each<Source>())
                EXPECT_EQ(YearSum(gas, s), 0.0) << Position(gas) << " " << Position(s);
        }
        EXPECT_EQ(MANURE.NitrogenBalanceRows(NitrogenRow::HousingLoss, 1), -1.0f);
        EXPECT_EQ(Chain.Daily.AmmoniacalN(100, ManureSystem::First), 0.0f);
        EXPECT_EQ(Chain.Daily.DryMatter(100, ManureSystem::First), 0.0f);
    };
    // A herd kept outside all year.
    HousedDairyFarm(HousingCode::FreeStallNatural, HousingCode::FreeStallNatural);
    FDCOW.HousedLiveWeight = 0.0f;
    MANURE.NitrogenBalanceRows(NitrogenRow::HousingLoss, 1) = -1.0f;
    HousingEmissions();
    nothingWritten();

    // A beef farm without housing has no floor.
    ResetRecords();
    HousedDairyFarm(HousingCode::None, HousingCode::None);
    GENERAL.FarmType = FarmTypes::Beef;
    MANURE.NitrogenBalanceRows(NitrogenRow::HousingLoss, 1) = -1.0f;
    HousingEmissions();
    nothingWritten();
}

}  // namespace
