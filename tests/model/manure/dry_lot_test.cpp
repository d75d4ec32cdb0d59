// Dry lot ammonia: the lot surface's hand-worked terms (curve number, wetted
// area, freezing, the hour's surface temperature), the nitrogen of each side
// and day, the lot nitrogen of the year's balance rows, and five years of the
// bundled cow-calf farm with its lots beside published figures.
#include "model/manure/dry_lot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "housing_test_support.h"
#include "model/manure/housing_setup.h"
#include "test_support.h"
#include "tests/model/example_run_support.h"

namespace {

using namespace housing_test;

class DryLotTest : public HousingTest {
protected:
    void SetUp() override {
        HousingTest::SetUp();
        ResetDryLotState();
    }
};

TEST(DryLotSurface, CurveNumberWettedAreaAndFreezingFollowTheirHandWorkedValues) {
    // A wet surface (dryness 0) lets only 1 - 0.96895 of the urine infiltrate.
    EXPECT_FLOAT_EQ(LotCurveNumber(0.0f), 96.895f);
    // 96.895 - 89.571 + 36.486 = 43.81.
    EXPECT_NEAR(LotCurveNumber(1.0f), 43.81f, 1e-4f);

    // The wetted area: free urine over its load, never above 0.95 of the lot.
    EXPECT_FLOAT_EQ(LotWettedArea(1000.0f, 400.0f, 2.0f), 200.0f);
    EXPECT_FLOAT_EQ(LotWettedArea(1000.0f, 4000.0f, 2.0f), 950.0f);
    EXPECT_FLOAT_EQ(LotWettedArea(1000.0f, 0.0f, 2.0f), 0.0f);

    // Freezing: 0.4232 of the urine N enters at 0 degC; all of it from 10 degC.
    const struct {
        float temperature, expected;
    } freezing[] = {
        {0.0f, 0.4232f},
        {-10.0f, 0.4232f * std::exp(-0.901f)},  // 0.17156
        {5.0f, 0.4232f * std::exp(0.4505f)},    // 0.66418
        {9.9f, 1.0f},                           // 1.0325 above 1
        {25.0f, 1.0f},
    };
    for (const auto& c : freezing) {
        EXPECT_NEAR(UrineFreezingFactor(c.temperature), c.expected, 1e-6f) << c.temperature;
    }
}

TEST(DryLotSurface, HourOneStartsTheDayBelowItsMeanTemperature) {
    ClearModelRecords(FDCOW, GENERAL, MANURE);
    WeatherYear& w = GENERAL.WeatherYear;
    w.MaxTemperature(10) = 20.0f;
    w.MinTemperature(10) = 8.0f;
    w.SolarRadiation(10) = 15.0f;
    // Tmax' = 20 + 0.87 (24.07 (1 - exp(-0.57)) + 7) = 35.0347, Tmin' = 6.18.
    const float high = 20.0f + 0.87f * (24.07f * (1.0f - std::exp(-0.038f * 15.0f)) + 0.35f * 20.0f);
    const float low = 8.0f - 1.82f;
    const float mean = (high + low) / 2.0f;
    const float half = (high - low) / 2.0f;
    EXPECT_NEAR(LotSurfaceTemperature(10, 1), mean - std::tanh(1.0f) * half, 1e-4f);
    // The afternoon peak: hour 14 gives f = -tanh(1.8).
    EXPECT_NEAR(LotSurfaceTemperature(10, 14), mean + std::tanh(1.8f) * half, 1e-4f);
    // Hour 24 is back on the evening branch: f = tanh(2.5 / 3.5).
    EXPECT_NEAR(LotSurfaceTemperature(10, 24), mean - std::tanh(2.5f / 3.5f) * half, 1e-4f);
}

// One side of a lot over the year as the housing's pass drives it, with the
// day's TAN `added` to the pool each day; checks the nitrogen of every day.
struct LotYear {
    double Emitted = 0.0;       // from the wetted surface [kg N]
    double SoilEmitted = 0.0;   // from the rest of the lot [kg N]
    double WorstBalance = 0.0;  // largest |start + urine N - end - emitted - infiltrated| [kg N]
    double Lost = 0.0;          // urine N held back by freezing [kg N]
    int BalancedDays = 0;       // days whose urine N all entered the pools
};

LotYear RunLotSide(int side, float area, float added, float urineN, float urine) {
    Chain.Pack.HousingSide = side;
    LotYear year;
    float pool = 0.0f;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        if (d == 1) Soil.MediumDayCount = 1;
        pool += added;
        const float start = pool;
        double emitted = 0.0;
        for (int h = 1; h <= 24; ++h) {
            float temperature = 0.0f;
            float wetted = 0.0f;
            float soil = 0.0f;
            DryLotAmmonia(d, 1, h, urineN, pool, temperature, GENERAL.WeatherYear.Wind(d), area, urine,
                          wetted, soil);
            EXPECT_TRUE(std::isfinite(wetted) && std::isfinite(soil)) << d << " " << h;
            EXPECT_GE(wetted, 0.0f);
            EXPECT_GE(soil, 0.0f);
            pool -= wetted;
            emitted += wetted;
            year.SoilEmitted += soil;
        }
        EXPECT_GE(pool, 0.0f) << d;
        const double infiltrated = Chain.LotTanToStorage(d, side);
        const double missing = start + urineN - pool - emitted - infiltrated;
        // Whatever is missing was held back by freezing, never more than the urine N.
        EXPECT_GE(missing, -1e-4 * (start + urineN)) << d;
        EXPECT_LE(missing, urineN * (1.0 + 1e-5) + 1e-6) << d;
        if (missing < 1e-5 * (start + urineN)) ++year.BalancedDays;
        year.Lost += missing;
        year.Emitted += emitted;
    }
    return year;
}

TEST_F(DryLotTest, EachDaysNitrogenIsEmittedInfiltratedOrCarriedOver) {
    // Warm weather: nothing freezes, so pool at the start + urine N = pool at
    // the end + emitted N + infiltrated N on every day, and the infiltrated
    // N is what goes to storage.
    HousedDairyFarm(HousingCode::DryLot, HousingCode::DryLot);
    ConstantWeather(18.0f, 12.0f, 3.0f);
    for (int d = 1; d <= kDaysPerYear; ++d) GENERAL.WeatherYear.Precipitation(d) = d % 7 == 0 ? 12.0f : 0.0f;
    SetUpHousingYear();
    const float area = CurrentHousingLayout().HousingAreas(HousingArea::CowLot);
    const LotYear warm = RunLotSide(HousingSideCode::Cows, area, 4.0f, 20.0f, 2.0f);
    EXPECT_EQ(warm.BalancedDays, kDaysPerYear);
    EXPECT_GT(warm.Emitted, 0.0);
    EXPECT_GT(warm.SoilEmitted, 0.0);

    // The generated year of the dairy region: winter days hold urine N back.
    ResetRecords();
    ResetDryLotState();
    HousedDairyFarm(HousingCode::DryLot, HousingCode::DryLot);
    SetUpHousingYear();
    const LotYear region =
        RunLotSide(HousingSideCode::Heifers, CurrentHousingLayout().HousingAreas(HousingArea::HeiferLot), 2.0f, 10.0f, 1.0f);
    EXPECT_GT(region.Lost, 0.0);
    EXPECT_LT(region.BalancedDays, kDaysPerYear);
    EXPECT_GT(region.BalancedDays, 150);
}

TEST_F(DryLotTest, ADayWithoutLiquidEmitsNothingFromTheSurfaceAndCarriesThePool) {
    HousedDairyFarm(HousingCode::DryLot, HousingCode::None);
    ConstantWeather(18.0f, 12.0f, 3.0f);
    SetUpHousingYear();
    const float area = CurrentHousingLayout().HousingAreas(HousingArea::CowLot);
    Chain.Pack.HousingSide = HousingSideCode::Cows;
    // TAN left on the surface, and days without urine or rain.
    for (int d = 1; d <= kDaysPerYear; ++d) GENERAL.WeatherYear.Precipitation(d) = 0.0f;
    float pool = 30.0f;
    for (int d = 1; d <= 4; ++d) {
        const float urineN = 0.0f;
        const float urine = 0.0f;
        const float start = pool;
        double emitted = 0.0;
        for (int h = 1; h <= 24; ++h) {
            float temperature = 0.0f, wetted = 0.0f, soil = 0.0f;
            DryLotAmmonia(d, 1, h, urineN, pool, temperature, GENERAL.WeatherYear.Wind(d), area, urine,
                          wetted, soil);
            ASSERT_TRUE(std::isfinite(wetted) && std::isfinite(soil) && std::isfinite(pool)) << d << " " << h;
            EXPECT_EQ(wetted, 0.0f) << d << " " << h;
            pool -= wetted;
            emitted += wetted;
        }
        EXPECT_NEAR(start + urineN, pool + emitted + Chain.LotTanToStorage(d, 1), 1e-5f) << d;
        EXPECT_GT(pool, 0.0f) << d;
    }

    // A side without lot area is skipped: no ammonia, nothing written.
    float pool2 = 5.0f, temperature = 3.0f, wetted = -1.0f, soil = -1.0f;
    Chain.LotTanToStorage(5, 1) = -1.0f;
    const float before = GENERAL.MediumArea(Medium::LotOrBedding);
    for (int h = 1; h <= 24; ++h) {
        DryLotAmmonia(5, 1, h, 10.0f, pool2, temperature, 3.0f, 0.0f, 1.0f, wetted, soil);
    }
    EXPECT_EQ(wetted, 0.0f);
    EXPECT_EQ(soil, 0.0f);
    EXPECT_EQ(pool2, 5.0f);
    EXPECT_EQ(temperature, 3.0f);
    EXPECT_EQ(GENERAL.MediumArea(Medium::LotOrBedding), before);
    EXPECT_EQ(Chain.LotTanToStorage(5, 1), -1.0f);
}

TEST_F(DryLotTest, TheYearsLotNitrogenIsBookedOnceOverTheLotArea) {
    // Lots on both sides: each side's set-up books the lot N per hectare over
    // its own area, so rows 11 + 12 = lot N per hectare x the year's lot area.
    const float lotN = 350.0f;  // [kg N/ha]
    const struct {
        int cowCode, heiferCode;
    } cases[] = {{HousingCode::DryLot, HousingCode::DryLot},
                 {HousingCode::DryLot, HousingCode::FreeStallNatural},
                 {HousingCode::FreeStallAndLot, HousingCode::DryLot}};
    for (const auto& c : cases) {
        ResetRecords();
        ResetDryLotState();
        HousedDairyFarm(c.cowCode, c.heiferCode);
        MANURE.ManureTanFraction = 0.3f;
        GENERAL.MediumNutrientTable(MediumNutrient::Nitrogen, Medium::LotOrBedding) = lotN;
        HousingEmissions();
        const HousingLayout& layout = CurrentHousingLayout();
        const float area = layout.HousingAreas(HousingArea::CowLot) + layout.HousingAreas(HousingArea::HeiferLot);
        EXPECT_FLOAT_EQ(YearLotArea(), area) << c.cowCode << " " << c.heiferCode;
        const float rows = MANURE.NitrogenBalanceRows(NitrogenRow::LotOrganic, 1) +
                           MANURE.NitrogenBalanceRows(NitrogenRow::LotMineral, 1);
        EXPECT_NEAR(rows, lotN * area / 10000.0f, 1e-5f * rows) << c.cowCode << " " << c.heiferCode;
        EXPECT_NEAR(MANURE.NitrogenBalanceRows(NitrogenRow::LotMineral, 1), 0.3f * rows, 1e-5f * rows);
    }

    // A bedded pack's unit set-up in the housing books nothing.
    ResetRecords();
    HousedDairyFarm(HousingCode::BeddedPack, HousingCode::FreeStallNatural);
    GENERAL.MediumNutrientTable(MediumNutrient::Nitrogen, Medium::LotOrBedding) = lotN;
    SetUpHousingYear();
    EXPECT_EQ(MANURE.NitrogenBalanceRows(NitrogenRow::LotOrganic, 1), 0.0f);
    EXPECT_EQ(MANURE.NitrogenBalanceRows(NitrogenRow::LotMineral, 1), 0.0f);
    EXPECT_FLOAT_EQ(YearLotArea(), 500.0f);
}

// The soil under the lots gives off its own nitrogen (what its organic matter
// mineralises, the nitrate it starts the year with) with the lots' ammonia
// and other gases, at its share of the pools they leave: never below none,
// never more than the lots give off, and the more of them the richer and
// faster the soil, so that what the manure gives off on the lots stays
// within what the herd brought the housing on a soil of any organic matter.
TEST_F(DryLotTest, TheLotSoilGivesOffItsShareOfTheLotsGasesWhateverItsOrganicMatter) {
    const struct {
        float organicMatter;  // [%]
        float rate;           // the site's mineralisation rate
    } cases[] = {{0.0f, 0.0f}, {1.0f, 50.0f}, {35.0f, 50.0f}, {100.0f, 50.0f}, {100.0f, 1000.0f},
                 {100.0f, 100000.0f}};
    double previous = 0.0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.organicMatter << " % organic matter, rate " << c.rate);
        ResetRecords();
        ResetDryLotState();
        HousedDairyFarm(HousingCode::DryLot, HousingCode::DryLot);
        MANURE.SoilTypeTable(SoilRow::OrganicMatter, 12) = c.organicMatter;
        MANURE.SoilSiteValues(SoilSite::MineralisationRate) = c.rate;
        GENERAL.MediumNutrientTable(MediumNutrient::Nitrogen, Medium::LotOrBedding) = 350.0f;
        HousingEmissions();
        double nitrousOxide = 0.0;
        for (int d = 1; d <= kDaysPerYear; ++d)
            nitrousOxide += MANURE.Emissions(Gas::NitrousOxide).Series(Source::Housing, d);
        const double gases = MANURE.NitrogenBalanceRows(NitrogenRow::HousingLoss, 1) +
                             MANURE.NitrogenBalanceRows(NitrogenRow::HousingNitricOxide, 1) +
                             MANURE.NitrogenBalanceRows(NitrogenRow::HousingDinitrogen, 1) +
                             28.0 / 44.0 * nitrousOxide;
        const double soil = MANURE.NitrogenBalanceRows(NitrogenRow::LotSoil, 1);
        std::printf("%5.1f %% organic matter, rate %8.0f: the lots give off %.1f kg N, %.1f of it the soil's\n",
                    c.organicMatter, c.rate, gases, soil);
        EXPECT_GT(soil, 0.0);
        EXPECT_LE(soil, gases * (1.0 + 1e-4));
        EXPECT_GE(soil, previous) << "a richer or faster soil gives off less of its own";
        EXPECT_LE(gases - soil, Chain.Manure.HousedNitrogenReceived) << "the manure gives off more than it brought";
        previous = soil;
    }
}

// ---------------------------------------------------------------------------
// The bundled cow-calf farm: dry lots on both sides in winter.
// ---------------------------------------------------------------------------

constexpr int kYears = 5;

TEST(DryLotExampleFarm, CowCalfLotsRunCleanAndEmitWithinPublishedRanges) {
    example_run::RunExampleFarm("beef_cow_calf.frm", kYears);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_EQ(GENERAL.CowHousing, HousingCode::DryLot);
    ASSERT_EQ(GENERAL.HeiferHousing, HousingCode::DryLot);

    for (int y = 1; y <= kYears; ++y) {
        for (NitrogenRow row : Each<NitrogenRow>()) {
            EXPECT_TRUE(std::isfinite(MANURE.NitrogenBalanceRows(row, y))) << Position(row) << " " << y;
        }
        // The lot's own set-up books the year's lot manure N, every year.
        const float lotN = MANURE.NitrogenBalanceRows(NitrogenRow::LotOrganic, y) +
                           MANURE.NitrogenBalanceRows(NitrogenRow::LotMineral, y);
        EXPECT_GT(lotN, 0.0f) << y;
    }
    for (Gas gas : Each<Gas>()) {
        for (Source s : Each<Source>()) {
            for (int d = 1; d <= kDaysPerYear; ++d) {
                ASSERT_TRUE(std::isfinite(MANURE.Emissions(gas).Series(s, d)))
                    << Position(gas) << " " << Position(s) << " " << d;
            }
        }
    }

    // Ammonia of the last year's housed days per head on the lots.
    const int year = kYears;
    double ammonia = 0.0;
    double headDays = 0.0;
    const float head =
        static_cast<float>(FDCOW.NumberOfCows + FDCOW.NumberOfOlderHeifers + FDCOW.NumberOfYoungHeifers);
    for (int d = 1; d <= kDaysPerYear; ++d) {
        ammonia += MANURE.Emissions(Gas::Ammonia).Series(Source::Housing, d);
        headDays += Chain.ConfinementFraction(d) * head;
    }
    ASSERT_GT(headDays, 0.0);
    const double perHead = 1000.0 * ammonia / headDays;  // [g NH3/head/day]
    const double excretedShare = MANURE.NitrogenBalanceRows(NitrogenRow::HousingLoss, year) /
                                 MANURE.NitrogenBalanceRows(NitrogenRow::ManureProduced, year);
    std::printf(
        "cow-calf lots, year %d: %.1f g NH3 per head and housed day; housing NH3-N %.1f %% of manure N\n",
        year, perHead, 100.0 * excretedShare);
    // Published open lots: feedlot cattle 50-200 g NH3/head/day, beef cows on
    // winter dry lots lower; 30-60 % of excreted N (winter lower).
    EXPECT_GT(perHead, 10.0);
    EXPECT_LT(perHead, 250.0);
}

}  // namespace
