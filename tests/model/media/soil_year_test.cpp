// A whole year of each layered medium under extreme but valid weather (no
// rain, daily downpours on an undrained soil, a frozen winter, heat): every
// value the routines leave in the shared state and the records stays finite,
// no emission turns negative and the housing fractions stay within 0..1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/media/nitrate_movement.h"
#include "soil_fixture.h"

namespace {

using soil_test::Climate;
using soil_test::ResetSoilModel;

// The test's own five year scenarios, not the model's media; the model's enum is always written as
// ::Medium in the routines below so the two do not clash.
enum class Medium { Pasture, BareSoil, DryLot, BeddedPack, Stack };

// The text is used unchanged in both the printed parameter and the generated test name, which
// gtest allows to hold only letters, digits and underscores.
const char* MediumName(Medium m) {
    switch (m) {
        case Medium::Pasture:
            return "Pasture";
        case Medium::BareSoil:
            return "BareSoil";
        case Medium::DryLot:
            return "DryLot";
        case Medium::BeddedPack:
            return "BeddedPack";
        case Medium::Stack:
            return "Stack";
    }
    // Reached only for a value outside the enum, since the switch returns for all five scenarios.
    return "";
}

// The plain average of the day's extremes, e.g. 20 and 10 degC give 15.
float MeanTemperature(int d) {
    return (GENERAL.WeatherYear.MaxTemperature(d) + GENERAL.WeatherYear.MinTemperature(d)) / 2.0f;
}

// The pasture as dung and urine deposits use it: the soil's day, its
// response functions and the nitrous oxide of a urine patch.
void PastureYear() {
    // Set once before the loop, so every day of the year runs with the same herd flag, housing
    // side and a confinement fraction of 0.5.
    Herd.YearStartFlag = 1;
    Chain.Pack.HousingSide = 3;
    for (int d = 1; d <= kDaysPerYear; ++d) Chain.ConfinementFraction(d) = 0.5f;
    const float warmest = MonthlyTmaxTable();
    const float bd = MANURE.SoilTypeTable(SoilRow::BulkDensity, soil_test::kSiteSoil);
    for (int d = 1; d <= kDaysPerYear; ++d) {
        // After the soil day, the profile's field capacity, saturation and top three layers' water
        // are overwritten from that day's recorded series, so the nitrous-oxide call sees the
        // state PastureSoil stored for day d.
        PastureSoil(d, 1, ::Medium::PastureSoil);
        SoilProfile& p = Soil.Profile;
        p.FieldCapacity = Soil.PastureSoilDaily(PastureSoilSeries::FieldCapacity, d);
        p.Saturation = Soil.PastureSoilDaily(PastureSoilSeries::Saturation, d);
        for (int layer = 1; layer <= 3; ++layer)
            p.LayerWater(layer) = Soil.PastureSoilDaily(LayerWaterSeries(layer), d);
        float wfps = Soil.PastureSoilDaily(PastureSoilSeries::Wfps, d);
        // The nitrification rate is the product of three factors: one from the day's mean
        // temperature, a fixed arctan factor, and one from the water-filled pore space; twice this
        // rate is what the layer is given as nitrified.
        const float rate = TemperatureResponse(MeanTemperature(d), warmest, -5.0f, 9.0f, 3.5f) *
                           ArctanResponse(8.5f, 5.0f, 0.56f, 1.0f, 0.45f) *
                           WfpsResponse(::Medium::PastureSoil, wfps);
        Table<float, 5> state{};
        state(LayerGasState::Nitrified) = 2.0f * rate;
        state(LayerGasState::Nitrate) = 15.0f;
        // The day's carbon total is converted with 2.727 and spread over the 15.2 cm layer, which
        // is also the thickness passed in, and over the bulk density read before the loop.
        state(LayerGasState::Co2Carbon) = Soil.LayerDayTotals(d, ::Medium::PastureSoil) * 2.727f / 15.2f / bd;
        state(LayerGasState::Wfps) = wfps;
        state(LayerGasState::Thickness) = 15.2f;
        SoilN2O(::Medium::PastureSoil, d, 0.01f, state, 2, 1);
    }
}

// A soil without plants.
void BareSoilYear() {
    for (int d = 1; d <= kDaysPerYear; ++d) {
        float profileWater, topWater, pet;
        // A leaf area of zero every day.
        SoilWaterBalance(d, 1, ::Medium::PastureSoil, profileWater, topWater, 0.0f, pet);
        (void)TraceGasModifier(d, 1, 0.0f, ::Medium::PastureSoil);
    }
}

// The dry lot as the lot ammonia routine drives it.
void DryLotYear() {
    Chain.Pack.HousingSide = 1;
    Chain.Pack.SideLotKind(1) = 1;
    GENERAL.CowHousing = 1;
    GENERAL.MediumArea(::Medium::LotOrBedding) = 0.5f;
    GENERAL.MediumNutrientTable(MediumNutrient::Nitrogen, ::Medium::LotOrBedding) = 300.0f;
    Chain.Pack.LotFecalNitrogen = 20.0f;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        // Dryness is how far the top layer sits below field capacity, floored at zero. The curve
        // number is quadratic in five times the dryness: 96.895 at field capacity, while a dryness
        // of 0.1 gives 36.486 x 0.25 - 44.786 + 96.895 = 61.23.
        const float dryness = std::max(0.0f, Soil.Profile.FieldCapacity - Soil.Profile.LayerWater(1));
        const float x = 5.0f * dryness;
        Soil.LotCurveNumber = 36.486f * x * x - 89.571f * x + 96.895f;
        // The liquid and ammonium inputs are set anew before every call, because the balance can
        // clear the liquid input, as it does on the start day.
        Soil.LotLiquidInput = 2.0f;
        Soil.Pools.AmmoniumInput(1) = 10.0f;
        float profileWater, topWater, pet;
        SoilWaterBalance(d, 1, ::Medium::LotOrBedding, profileWater, topWater, 0.0f, pet);
        int out;
        LayerNutrientCycling(d, 1, 1, ::Medium::LotOrBedding, out);
    }
}

// A bedded pack whose water and temperature follow the weather.
void BeddedPackYear(bool saturated) {
    soil_test::PlaceBeddedPack(2);
    PackState& pack = Chain.Pack;
    SoilProfile& p = Soil.Profile;
    // Saturation is 1 - 0.25 / 1.04, about 0.76, and field capacity is half of it.
    p.Saturation = 1.0f - 0.25f / 1.04f;
    p.FieldCapacity = 0.5f * p.Saturation;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        // The count is 1 only on the first day and 2 on every later day.
        Soil.MediumDayCount = d == 1 ? 1 : 2;
        // When not saturated, the fill is 0.3 plus a 40th of the day's rain, capped at 1: 10 mm
        // gives 0.55, and 28 mm or more fills the pack.
        const float wet =
            saturated ? 1.0f : std::min(1.0f, 0.3f + GENERAL.WeatherYear.Precipitation(d) / 40.0f);
        for (int k = 1; k <= 4; ++k) {
            p.LayerWater(k) = wet * p.Saturation;
            // The flux changes sign each day and grows with depth; on an even day layer 3 gets
            // +1.5.
            Soil.LayerWaterFlux(k) = (d % 2 == 0 ? 1.0f : -1.0f) * 0.5f * static_cast<float>(k);
        }
        pack.PackWaterFilledFraction = wet;
        for (StackNode node : Each<StackNode>())
            pack.StackNodeTemperature(node) = MeanTemperature(d) + 4.0f * static_cast<float>(Position(node));
        Soil.Pools.AmmoniumInput(1) = 20.0f;
        int out;
        LayerNutrientCycling(d, 1, 1, ::Medium::LotOrBedding, out);
    }
}

// A stack of one storage period, turned monthly, warmed by its decomposition.
void StackYear(bool saturated) {
    soil_test::PlaceStack(0.003f);
    PackState& pack = Chain.Pack;
    pack.StackSystem = ManureSystem::Second;
    MANURE.StackOptions(StackOption::Cover) = 1;
    pack.PileManagement = 1;
    pack.StackOrganicN(1, StackPart::Upper) = 300.0f;
    pack.StackOrganicN(1, StackPart::Lower) = 300.0f;
    pack.StackTan(1, StackPart::Upper) = 100.0f;
    pack.StackTan(1, StackPart::Lower) = 100.0f;
    pack.StackNitrateN(1, StackPart::Upper) = 5.0f;
    pack.StackNitrateN(1, StackPart::Lower) = 5.0f;
    pack.StackCarbon1(1, StackPart::Upper) = 4000.0f;
    pack.StackCarbon1(1, StackPart::Lower) = 4000.0f;
    pack.StackPeriodMass(1, StackPart::Upper) = 5000.0f;
    pack.StackPeriodMass(1, StackPart::Lower) = 5000.0f;
    pack.StackSectionFactor = 0.5f;
    SoilProfile& p = Soil.Profile;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        Soil.MediumDayCount = d == 1 ? 1 : 2;
        // The pile is formed on days 1, 31, 61 and so on, and it counts as heated from day 21.
        pack.PileFormed = d % 30 == 1 ? 1 : 0;
        pack.StackHeatedFlag = d > 20 ? 1 : 0;
        pack.StackPartAirFlow(StackPart::Upper) = 0.002f;
        pack.StackPartAirFlow(StackPart::Lower) = 0.001f;
        // The pore air, water and oxygen are rewritten before each call, so every day starts from
        // the same layer state, either near saturation or at 0.6 moisture.
        for (int k = 1; k <= 5; ++k) {
            pack.StackPoreVolume(k) = 0.2f;
            pack.StackAirMoles(k) = 2.0f;
            pack.StackLayerWater(k) = 100.0f;
            pack.StackOxygenSupply(k) = 0.3f;
            pack.LayerMoistureFraction(k) = saturated ? 0.95f : 0.6f;
            p.LayerWater(k) = saturated ? p.Saturation : 0.3f;
            Soil.LayerWaterFlux(k) = 0.8f;
        }
        for (StackNode node : Each<StackNode>())
            pack.StackNodeTemperature(node) = MeanTemperature(d) + 8.0f * static_cast<float>(Position(node));
        int out;
        LayerNutrientCycling(d, 1, 0, ::Medium::Stack, out);
    }
}

struct YearCase {
    Medium medium;
    Climate climate;
};

// Lets gtest print a failing parameter as its scenario and climate name.
void PrintTo(const YearCase& c, std::ostream* os) {
    *os << MediumName(c.medium) << " " << soil_test::ClimateName(c.climate);
}

class LayeredMediumYear : public ::testing::TestWithParam<YearCase> {};

TEST_P(LayeredMediumYear, StaysFiniteAndNonNegative) {
    const YearCase& c = GetParam();
    ResetSoilModel(c.climate);
    // Daily downpours on soils that do not drain: saturated profiles.
    const bool saturated = c.climate == Climate::DailyDownpour;
    if (saturated) {
        MANURE.SoilTypeTable(SoilRow::Drainage, soil_test::kSiteSoil) = 0.0f;
        MANURE.SoilTypeTable(SoilRow::Drainage, 12) = 0.0f;
    }
    switch (c.medium) {
        case Medium::Pasture:
            PastureYear();
            break;
        case Medium::BareSoil:
            BareSoilYear();
            break;
        case Medium::DryLot:
            DryLotYear();
            break;
        case Medium::BeddedPack:
            BeddedPackYear(saturated);
            break;
        case Medium::Stack:
            StackYear(saturated);
            break;
    }

    // An empty string from NonFiniteWords is the pass condition for each shared structure.
    EXPECT_EQ(soil_test::NonFiniteWords(Soil), "");
    EXPECT_EQ(soil_test::NonFiniteWords(MANURE), "");
    EXPECT_EQ(soil_test::NonFiniteWords(Chain), "");
    for (int d = 1; d <= kDaysPerYear; ++d) {
        for (Source s : Each<Source>()) {
            ASSERT_GE(MANURE.Emissions(Gas::NitrousOxide).Series(s, d), 0.0f) << d;
            ASSERT_GE(MANURE.Emissions(Gas::Methane).Series(s, d), 0.0f) << d;
        }
        // The fraction is tested in one combined condition, so a NaN fails it as well, since every
        // comparison with NaN is false.
        for (int side = 1; side <= 3; ++side) {
            for (int kind = 1; kind <= 3; ++kind) {
                const float f = Soil.HousingNitrogenFractions(d, side, kind);
                ASSERT_TRUE(f >= 0.0f && f <= 1.0f) << d << " " << side << " " << kind;
            }
        }
    }
    // The media are active: nitrous oxide everywhere but on the bare soil,
    // methane from the stack.
    float n2o = 0.0f, methane = 0.0f;
    // Whole-farm totals over the year show whether the medium produced anything at all.
    for (int d = 1; d <= kDaysPerYear; ++d) {
        n2o += MANURE.Emissions(Gas::NitrousOxide).Series(Source::WholeFarm, d);
        methane += MANURE.Emissions(Gas::Methane).Series(Source::WholeFarm, d);
    }
    if (c.medium != Medium::BareSoil) {
        EXPECT_GT(n2o, 0.0f);
    }
    if (c.medium == Medium::Stack) {
        EXPECT_GT(methane, 0.0f);
    }
    // Layer water at the year's end must lie between none and saturation, with 1e-6 of slack for
    // rounding.
    for (int i = 1; i <= Soil.Profile.LayerCount; ++i) {
        EXPECT_GE(Soil.Profile.LayerWater(i), 0.0f);
        EXPECT_LE(Soil.Profile.LayerWater(i), Soil.Profile.Saturation + 1e-6f);
    }
}

std::vector<YearCase> AllYearCases() {
    // Every scenario under every climate: 5 x 6 = 30 cases.
    std::vector<YearCase> cases;
    for (Medium m : {Medium::Pasture, Medium::BareSoil, Medium::DryLot, Medium::BeddedPack, Medium::Stack}) {
        for (Climate c : {Climate::DairyRegion, Climate::SouthernPasture, Climate::NoRain,
                          Climate::DailyDownpour, Climate::FrozenWinter, Climate::Hot}) {
            cases.push_back({m, c});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ExtremeWeather, LayeredMediumYear, ::testing::ValuesIn(AllYearCases()),
                         [](const ::testing::TestParamInfo<YearCase>& info) {
                             // The name joins the scenario and climate names, e.g. "Pasture"
                             // followed by the climate's name.
                             return std::string(MediumName(info.param.medium)) +
                                    soil_test::ClimateName(info.param.climate);
                         });

}  // namespace
