// Dung and urine on pasture: the urine patches' infiltration and ammonia,
// the pasture soil's nitrogen and nitrous oxide, the methane ceilings,
// hydrogen sulfide on the share of the day outside, the pasture rows against
// their daily series, and five years of the bundled grazing farms beside
// published figures.
#include "model/manure/pasture_deposits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "housing_test_support.h"
#include "model/manure/hourly_temperature.h"
#include "model/manure/sulfide_voc_flux.h"
#include "test_support.h"
#include "tests/model/example_run_support.h"

namespace {

using namespace housing_test;

// A dairy herd outside for the share 1 - `confinement` of every day of the
// grazing season (days 100-300), on the site loam, with 100 t of manure DM
// deposited on the pasture over the year.
class PastureTest : public HousingTest {
protected:
    void SetUp() override {
        HousingTest::SetUp();
        ResetPastureSoilState();
        HousedDairyFarm(HousingCode::TieStall, HousingCode::TieStall);
        soil_test::SetSoilColumn(soil_test::kSiteSoil, soil_test::kLoam);
        GENERAL.SoilType = soil_test::kSiteSoil;
        FDCOW.GrazingMethaneAdjustment = 1.0f;
        MANURE.PastureManureYear(1) = 100.0f;
        Herd.YearStartFlag = 1;
        Graze(0.5f);
    }

    static void Graze(float confinement, int first = 100, int last = 300) {
        for (int d = 1; d <= kDaysPerYear; ++d) {
            Chain.ConfinementFraction(d) = d >= first && d <= last ? confinement : 1.0f;
        }
    }
};

TEST(PastureUrine, WithoutRainFortyFivePercentOfTheUrineTanInfiltrates) {
    // CN 75: IC = 16.48 - 0.1458 x 75 = 5.545 mm.
    EXPECT_FLOAT_EQ(UrineInfiltratedShare(75.0f, 0.0f), 0.45f);
    EXPECT_FLOAT_EQ(UrineInfiltratedShare(40.0f, 0.0f), 0.45f);
    // Rain raises it: as much rain as the capacity halves the surface share.
    EXPECT_NEAR(UrineInfiltratedShare(75.0f, 5.545f), 1.0f - 0.275f, 1e-6f);
    EXPECT_NEAR(UrineInfiltratedShare(75.0f, 50.0f), 1.0f - 0.55f * 5.545f / 55.545f, 1e-6f);
}

TEST_F(PastureTest, UrinePatchAmmoniaComesFromTheSurfaceTanAndTheRestEntersTheSoil) {
    for (int d = 1; d <= kDaysPerYear; ++d) GENERAL.WeatherYear.Precipitation(d) = 0.0f;
    PastureDeposits();
    const PastureYear& year = LastPastureYear();
    // 201 grazing days, half of each outside.
    const float urineN = kTotalN - kFecalN;
    const float tan = 201.0f * 0.5f * (0.09f * kFecalN + 0.71f * urineN);
    EXPECT_NEAR(year.DepositedTan, tan, 1e-5f * tan);
    EXPECT_NEAR(year.UrineN, 201.0f * 0.5f * urineN, 1e-3f);
    EXPECT_NEAR(year.ExcretedN, 201.0f * 0.5f * kTotalN, 1e-3f);
    // Without rain only the surface's 55 % can be lost; what is left joins the soil.
    EXPECT_GT(year.AmmoniaN, 0.0f);
    EXPECT_LE(year.AmmoniaN, 0.55f * tan * (1.0f + 1e-6f));
    EXPECT_NEAR(year.AmmoniaN + year.SoilTanInput, tan, 1e-4f * tan);
    // The soil TAN is a whole number of kg N per ha: the fractions dropped and
    // the N nitrified never exceed what entered.
    EXPECT_GT(year.TruncatedN, 0.0f);
    EXPECT_GT(year.NitrifiedN, 0.0f);
    EXPECT_LE(year.TruncatedN + year.NitrifiedN, year.SoilTanInput);
    // Only grazing days emit.
    EXPECT_EQ(MANURE.Emissions(Gas::Ammonia).Series(Source::Grazing, 99), 0.0f);
    EXPECT_GT(MANURE.Emissions(Gas::Ammonia).Series(Source::Grazing, 150), 0.0f);
}

TEST_F(PastureTest, PastureRowsEqualTheirDailySeries) {
    PastureDeposits();
    // Ammonia: row 5 x 1.216 = the grazing series; the whole farm's series gains the same.
    EXPECT_NEAR(MANURE.NitrogenBalanceRows(NitrogenRow::PastureLoss, 1) * 1.216,
                YearSum(Gas::Ammonia, Source::Grazing), 1e-4 * YearSum(Gas::Ammonia, Source::Grazing));
    EXPECT_NEAR(YearSum(Gas::Ammonia, Source::WholeFarm), YearSum(Gas::Ammonia, Source::Grazing), 1e-3);
    // Methane carbon: enteric in row 15, manure in rows 16 and 24.
    EXPECT_NEAR(MANURE.CarbonBalanceRows(CarbonRow::EntericMethane, 1),
                0.75 * YearSum(Gas::Methane, Source::Grazing),
                1e-5 * MANURE.CarbonBalanceRows(CarbonRow::EntericMethane, 1));
    EXPECT_NEAR(MANURE.CarbonBalanceRows(CarbonRow::ManureMethane, 1),
                0.75 * YearSum(Gas::Methane, Source::Field),
                1e-5 * MANURE.CarbonBalanceRows(CarbonRow::ManureMethane, 1));
    EXPECT_FLOAT_EQ(MANURE.CarbonBalanceRows(CarbonRow::FieldAndPastureMethane, 1),
                    MANURE.CarbonBalanceRows(CarbonRow::ManureMethane, 1));
    // Respiration carbon dioxide carbon in row 7.
    EXPECT_NEAR(MANURE.CarbonBalanceRows(CarbonRow::AnimalRespiration, 1),
                12.0 / 44.0 * YearSum(Gas::CarbonDioxide, Source::Grazing),
                1e-4 * MANURE.CarbonBalanceRows(CarbonRow::AnimalRespiration, 1));
    // Nitrous oxide: the field series holds the patches' N2O, whose nitrogen
    // alone is in row 37 (the nitric oxide of the soil gases is in row 27).
    const double n2oN = 28.0 / 44.0 * YearSum(Gas::NitrousOxide, Source::Field);
    EXPECT_GT(n2oN, 0.0);
    EXPECT_NEAR(MANURE.ManureFlowRows(ManureFlowRow::NitrousOxideN, 1), n2oN, 1e-3 * n2oN);
    EXPECT_NEAR(LastPastureYear().NitrousOxideN, MANURE.ManureFlowRows(ManureFlowRow::NitrousOxideN, 1),
                1e-6);
    // Without ammonium in the pasture's pool the nitric oxide of
    // denitrification takes the denitrified N, so row 6 (N2O-N and N2) holds
    // little beyond row 37.
    EXPECT_GT(MANURE.NitrogenBalanceRows(NitrogenRow::SoilNitricOxide, 1), 0.0f);
    EXPECT_GE(MANURE.ManureFlowRows(ManureFlowRow::Gaseous, 1),
              MANURE.ManureFlowRows(ManureFlowRow::NitrousOxideN, 1));
    // VOC: the weighted groups are the day's series.
    const double weighted =
        0.27 * MANURE.VocGroupTotals(5) + 0.46 * MANURE.VocGroupTotals(6) + 0.571 * MANURE.VocGroupTotals(7);
    EXPECT_GT(weighted, 0.0);
    EXPECT_NEAR(YearSum(Gas::Voc, VocSource::FieldAndPasture), weighted, 1e-4 * weighted);
    EXPECT_NEAR(YearSum(Gas::Voc, VocSource::WholeFarm), weighted, 1e-4 * weighted);
    // No group emits more than the deposited manure held.
    const double wet = 6.0 * 0.5 * 201.0 * (kCollectedManure + 100.0) / 365.0;
    const float content[] = {20.0f, 5.0f, 0.2f, 3.0f, 0.2f};
    for (int g = 1; g <= 5; ++g) EXPECT_LE(MANURE.VocGroupTotals(g + 4), wet * content[g - 1]) << g;
}

TEST_F(PastureTest, EntericMethaneReachesTheFarmTypesCeiling) {
    // Group 1 alone: 40 cows eating 280 MJ on a diet ratio of 1.375, out half
    // of day 150: k = 0.0045 - 0.0011 x 1.375 = 0.0029875.
    for (AnimalGroup g : Each(DairyGroup::MidLactation, DairyGroup::OlderHeifers)) SetGroup(g, {0, 0, 0, 0, 0});
    const float grazing = 1.0f - std::exp(-0.0029875f * 280.0f);  // 0.566769
    const float manure = 0.76f * (kCollectedManure + 100.0f) / 365.0f;
    const struct {
        int farmType;
        float ceiling;
    } cases[] = {{FarmTypes::Dairy, 45.98f}, {FarmTypes::Beef, 36.8f}, {FarmTypes::BeefBackgrounding, 36.8f}};
    for (const auto& c : cases) {
        MANURE.Emissions(Gas::Methane).Series = {};
        GENERAL.FarmType = c.farmType;
        Herd.YearStartFlag = 1;
        PastureDeposits();
        const float enteric = c.ceiling * grazing * 0.018f * 40.0f * 0.5f;
        EXPECT_NEAR(MANURE.Emissions(Gas::Methane).Series(Source::Grazing, 150), enteric, 1e-5f * enteric)
            << c.farmType;
        EXPECT_NEAR(MANURE.Emissions(Gas::Methane).Series(Source::Field, 150), 0.5f * manure, 1e-6f);
        EXPECT_EQ(MANURE.Emissions(Gas::Methane).Series(Source::Grazing, 20), 0.0f);
    }
}

// The grazing methane adjustment scales the model's enteric methane, and
// raises it at most to the most cattle are measured to give off, 0.0398 kg
// per kg of dry matter eaten: its carbon never passes the feed's (0.4 kg per
// kg of dry matter), whatever the factor.
TEST_F(PastureTest, AGrazingAdjustmentRaisesTheMethaneAtMostToWhatCattleGiveOff) {
    // Group 1 alone: 40 cows eating 24.5 kg DM and 280 MJ, out half of day 150:
    // 45.98 x (1 - exp(-0.0029875 x 280)) x 0.018 = 0.46908636 kg a head at
    // factor 1, at most 0.0398 x 24.5 = 0.9751 kg.
    for (AnimalGroup g : Each(DairyGroup::MidLactation, DairyGroup::OlderHeifers)) SetGroup(g, {0, 0, 0, 0, 0});
    const struct {
        float adjustment;
        float perHead;  // [kg CH4 per head and day]
    } cases[] = {{0.5f, 0.23454318f}, {1.0f, 0.46908636f}, {1.5f, 0.70362954f}, {30.0f, 0.9751f}, {1000.0f, 0.9751f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.adjustment);
        MANURE.Emissions(Gas::Methane).Series = {};
        MANURE.CarbonBalanceRows = {};
        FDCOW.GrazingMethaneAdjustment = c.adjustment;
        Herd.YearStartFlag = 1;
        PastureDeposits();
        const float grazing = c.perHead * 40.0f * 0.5f;
        EXPECT_NEAR(MANURE.Emissions(Gas::Methane).Series(Source::Grazing, 150), grazing, 1e-5f * grazing);
        // The books of the year: 201 half days outside, each eating 0.5 x 40 x 24.5 kg of dry matter.
        const float fed = 201.0f * 0.5f * 40.0f * 24.5f;
        EXPECT_NEAR(MANURE.CarbonBalanceRows(CarbonRow::EntericMethane, 1), 201.0f * grazing * 12.0f / 16.0f,
                    1e-4f * 201.0f * grazing);
        EXPECT_LE(MANURE.CarbonBalanceRows(CarbonRow::EntericMethane, 1), 0.4f * fed);
    }
}

TEST_F(PastureTest, HydrogenSulfideTakesTheShareOutsideOnce) {
    // Half a day outside deposits half the manure: half the sulfide of a day
    // all outside, not a quarter.
    Graze(0.0f, 150, 150);
    for (int d = 151; d <= kDaysPerYear; ++d) Chain.ConfinementFraction(d) = 0.5f;
    GENERAL.WeatherYear = {};
    ConstantWeather(15.0f, 10.0f, 3.0f);
    PastureDeposits();
    const DailyEmissionRecord& sulfide = MANURE.Emissions(Gas::HydrogenSulfide);
    const float allDay = sulfide.Series(Source::Grazing, 150);
    const float halfDay = sulfide.Series(Source::Grazing, 200);
    ASSERT_GT(allDay, 0.0f);
    EXPECT_NEAR(halfDay / allDay, 0.5f, 1e-5f);
    // Worked out: W = 6 x 1000 t / 365, Aw = 3 W, H = min(0.001 W, Aw x the day's flux).
    const float wet = 6.0f * (kCollectedManure + 100.0f) / 365.0f;
    float flux = 0.0f;
    for (int h = 1; h <= 24; ++h) {
        const float t = HourlyAirTemperature(150, h);
        flux += SulfideFlux(5, 0.001f, t, t, 3.0f, 7.0f, ManureSystem::First);
    }
    EXPECT_NEAR(allDay, std::min(0.001f * wet, 3.0f * wet * flux), 1e-6f * allDay);
    EXPECT_FLOAT_EQ(sulfide.Series(Source::WholeFarm, 150), allDay);
}

TEST_F(PastureTest, ThePatchesCoverThePastureAtMostOnce) {
    PastureDeposits();
    EXPECT_GT(LastPastureYear().LargestPatchShare, 0.0f);
    EXPECT_LT(LastPastureYear().LargestPatchShare, 1.0f);

    // A thousand times the urine and its nitrogen (the patches' soil TAN per
    // ha as before): the year's patches add up to more than the pasture, whose
    // soil gases then come from the whole pasture, no more.
    ResetRecords();
    ResetPastureSoilState();
    ResetSoilNitrogenState();
    ResetResponseFunctionState();
    SetUp();
    for (int m = 1; m <= 13; ++m) {
        Herd.MonthlyUrine(m) *= 1000.0f;
        Herd.MonthlyExcretedN(m, ExcretedNitrogen::Fecal) *= 1000.0f;
        Herd.MonthlyExcretedN(m, ExcretedNitrogen::Total) *= 1000.0f;
    }
    PastureDeposits();
    const PastureYear& year = LastPastureYear();
    EXPECT_EQ(year.LargestPatchShare, 1.0f);
    const double n2oN = 28.0 / 44.0 * YearSum(Gas::NitrousOxide, Source::Field);
    EXPECT_TRUE(std::isfinite(n2oN));
    EXPECT_GT(n2oN, 0.0);
    EXPECT_NEAR(MANURE.ManureFlowRows(ManureFlowRow::NitrousOxideN, 1), n2oN, 1e-3 * n2oN);
    EXPECT_LE(MANURE.ManureFlowRows(ManureFlowRow::NitrousOxideN, 1),
              MANURE.ManureFlowRows(ManureFlowRow::Gaseous, 1));
}

TEST_F(PastureTest, AYearHousedAllDayWritesNothingAndCallsNoSoil) {
    Graze(1.0f);
    MANURE.NitrogenBalanceRows(NitrogenRow::PastureLoss, 1) = 0.0f;
    PastureDeposits();
    EXPECT_EQ(Herd.YearStartFlag, 1);  // the pasture soil was not set up
    EXPECT_EQ(MANURE.NitrogenBalanceRows(NitrogenRow::PastureLoss, 1), 0.0f);
    for (Gas gas : {Gas::Ammonia, Gas::Methane, Gas::NitrousOxide, Gas::CarbonDioxide, Gas::HydrogenSulfide,
                    Gas::Voc}) {
        for (Source s : Each<Source>())
            EXPECT_EQ(YearSum(gas, s), 0.0) << Position(gas) << " " << Position(s);
    }
}

TEST_F(PastureTest, ThePastureIsASoilWhateverLotKindAStackLeft) {
    PastureDeposits();
    const float n2o = MANURE.ManureFlowRows(ManureFlowRow::NitrousOxideN, 1);

    ResetRecords();
    ResetPastureSoilState();
    ResetSoilNitrogenState();
    ResetResponseFunctionState();
    SetUp();
    Chain.Pack.HousingSide = 3;
    Chain.Pack.SideLotKind(3) = LotKind::BeddedPack;  // as a stack leaves it
    PastureDeposits();
    EXPECT_EQ(Chain.Pack.HousingSide, HousingSideCode::Pasture);
    EXPECT_EQ(Chain.Pack.SideLotKind(3), LotKind::None);
    EXPECT_FLOAT_EQ(MANURE.ManureFlowRows(ManureFlowRow::NitrousOxideN, 1), n2o);
}

// ---------------------------------------------------------------------------
// The bundled grazing farms.
// ---------------------------------------------------------------------------

constexpr int kYears = 5;

struct GrazingFigures {
    double AmmoniaShare;   // urine-patch ammonia N per urine N [%]
    double NitrousShare;   // pasture N2O-N per excreta N outside [%]
    double MethanePerCow;  // grazing enteric methane [kg per cow and year]
    double TruncatedN;     // soil TAN dropped by whole numbers [kg N per year]
};

GrazingFigures RunGrazingExample(const char* name) {
    example_run::RunExampleFarm(name, kYears);
    for (Gas gas : Each<Gas>()) {
        for (Source s : Each<Source>()) {
            for (int d = 1; d <= kDaysPerYear; ++d) {
                EXPECT_TRUE(std::isfinite(MANURE.Emissions(gas).Series(s, d)))
                    << Position(gas) << " " << Position(s) << " " << d;
            }
        }
    }
    const PastureYear& year = LastPastureYear();
    GrazingFigures f{};
    f.AmmoniaShare = year.UrineN > 0.0f ? 100.0 * year.AmmoniaN / year.UrineN : 0.0;
    f.NitrousShare = year.ExcretedN > 0.0f ? 100.0 * year.NitrousOxideN / year.ExcretedN : 0.0;
    f.MethanePerCow = YearSum(Gas::Methane, Source::Grazing) / FDCOW.NumberOfCows;
    f.TruncatedN = year.TruncatedN;
    std::printf(
        "%s, year %d: urine-patch NH3-N %.1f %% of urine N; pasture N2O-N %.2f %% of excreta N; "
        "grazing enteric CH4 %.1f kg per cow; excreta N outside %.0f kg, deposited TAN %.0f kg, "
        "soil TAN input %.0f kg, nitrified %.0f kg; whole-number soil TAN drops %.1f kg N\n",
        name, kYears, f.AmmoniaShare, f.NitrousShare, f.MethanePerCow, year.ExcretedN, year.DepositedTan,
        year.SoilTanInput, year.NitrifiedN, f.TruncatedN);
    return f;
}

TEST(PastureExampleFarms, GrazingDairyAndCowCalfFarmsWithinPublishedRanges) {
    // Published: urine-patch ammonia 3-52 % of urine N; pasture N2O-N about
    // 0.2-2 % of excreta N.
    struct Case {
        const char* farm;
        double leastMethanePerCow;  // [kg per cow outside part of the year]
    };
    for (const Case& c : {Case{"dairy_grazing.frm", 20.0}, Case{"beef_cow_calf.frm", 10.0}}) {
        SCOPED_TRACE(c.farm);
        const GrazingFigures f = RunGrazingExample(c.farm);
        EXPECT_GT(f.AmmoniaShare, 3.0);
        EXPECT_LT(f.AmmoniaShare, 52.0);
        EXPECT_GT(f.NitrousShare, 0.05);
        EXPECT_LT(f.NitrousShare, 3.0);
        EXPECT_GT(f.MethanePerCow, c.leastMethanePerCow);
    }
}

}  // namespace
