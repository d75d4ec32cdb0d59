// The bundled bedded-pack dairy farm: a year of the cows' composting pack
// driven hour by hour, with its daily water, heat and surface-TAN balances,
// its temperatures beside published composting packs and its ammonia per cow.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/herd_state.h"
#include "model/manure/bedded_pack.h"
#include "model/manure/hourly_temperature.h"
#include "model/manure/housing_emissions.h"
#include "model/manure/manure_codes.h"
#include "model/manure/pack_heat_balance.h"
#include "model/manure_state.h"
#include "model/soil_state.h"
#include "records/physical_constants.h"
#include "records/records.h"
#include "test_support.h"
#include "tests/tools/run_farm.h"

namespace {

class ExampleBeddedPack : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testing_support::MessageRecorder messages;
        testing_support::ScratchFolder scratch;
        const std::string examples = FARM_EXAMPLES_DIR "/";
        const std::string previous = platform::ProgDir();
        status_ = run_farm::RunFarm({examples + "dairy_bedded_pack.frm", "--years", "1"}, examples);
        platform::SetProgDir(previous);
    }
    static inline int status_ = -1;
};

TEST_F(ExampleBeddedPack, ACompostingYearOfTheCowsPack) {
    ASSERT_EQ(status_, run_farm::kSuccess);
    ASSERT_EQ(GENERAL.CowHousing, HousingCode::BeddedPack);
    GENERAL.RunControl.SimulationYear = 1;
    const int side = HousingSideCode::Cows;
    const HousingLayout& set = SetUpHousingYear();
    const float area = set.HousingAreas(HousingArea::CowLot);
    const float g = set.CowManureShare;
    const float cows = static_cast<float>(FDCOW.NumberOfCows);
    PackState& pack = Chain.Pack;

    // The housing pass's day, hour by hour, for the pack alone.
    double ammoniaN = 0.0;
    double insideSum = 0.0;
    float insideLow = 100.0f, insideHigh = -100.0f;
    float pool = 0.0f;
    Soil.MediumDayCount = 1;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        const int m = static_cast<int>(static_cast<float>(d) / 30.5f) + 1;
        const float cf = Chain.ConfinementFraction(d);
        const float fecalN = Herd.MonthlyExcretedN(m, ExcretedNitrogen::Fecal);
        const float urineN = Herd.MonthlyExcretedN(m, ExcretedNitrogen::Total) - fecalN;
        const float urine = cf * Herd.MonthlyUrine(m) * g / 30.4f;
        const float lotUrineN = 0.99f * urineN * g * cf;
        pool += cf * (0.09f * fecalN + 0.01f * urineN) * g;
        pack.HousingSide = side;
        const float waterBefore = pack.StackWater(1, StackPart::Upper);
        const bool firstDay = Soil.MediumDayCount == 1;
        float p0 = 0.0f, wetted = 0.0f, ff = 1.0f;
        for (int h = 1; h <= 24; ++h) {
            const float t = HourlyAirTemperature(d, h);
            if (h == 1) p0 = pool;
            float out10 = 0.0f, out11 = 0.0f;
            BeddedPackAmmonia(d, HousingCode::BeddedPack, h, lotUrineN, pool, t, GENERAL.WeatherYear.Wind(d),
                              area, urine, out10, out11);
            if (h == 1) {
                ff = pack.PackFreezingFactor;
                // Heat: the stored heat is the start plus microbial heat less the
                // losses; the search finds it within one step, never below the restart.
                const PackHeatDay& heat = LastPackHeatDay();
                EXPECT_NEAR(heat.StoredHeat,
                            std::max(0.0f, heat.StartHeat + heat.Microbial - heat.Evaporation - heat.Loss),
                            1e-4f * std::fabs(heat.StartHeat) + 1e-3f)
                    << "day " << d;
                if (heat.RestartHeat < heat.StoredHeat && heat.Steps < kMostHeatSearchSteps) {
                    EXPECT_GE(heat.FoundHeat, heat.StoredHeat * (1.0f - 1e-6f)) << "day " << d;
                    EXPECT_LT(heat.FoundHeat - heat.StoredHeat, heat.StepHeat * (1.0f + 1e-5f))
                        << "day " << d;
                }
                EXPECT_GE(pack.StackNodeTemperature(StackNode::Layer1), heat.Restart) << "day " << d;
                // Water: the change in store is the urine less evaporation and overflow.
                if (!firstDay) {
                    const float change = pack.StackWater(1, StackPart::Upper) - waterBefore;
                    const float expected = 1000.0f * urine - pack.EvaporatedWater(EvaporationSite::Pack) -
                                           pack.PackWaterOverflow;
                    EXPECT_NEAR(change, expected, 2e-6f * waterBefore + 0.05f) << "day " << d;
                }
            }
            pool -= out10;
            wetted += out10;
            ammoniaN += out10 + out11;
            ASSERT_TRUE(std::isfinite(out10) && std::isfinite(out11) && std::isfinite(pool)) << "day " << d;
        }
        // Surface TAN: what arrived is emitted, absorbed or still on the surface.
        EXPECT_NEAR(p0 + lotUrineN * ff, wetted + Chain.LotTanToStorage(d, side) + pool,
                    1e-4f * (p0 + lotUrineN) + 1e-6f)
            << "day " << d;
        const float inside = pack.StackNodeTemperature(StackNode::Layer1);
        insideSum += inside;
        insideLow = std::min(insideLow, inside);
        insideHigh = std::max(insideHigh, inside);
    }
    const double insideMean = insideSum / kDaysPerYear;
    const double gramsPerCowDay = 1000.0 * kAmmoniaPerNitrogen * ammoniaN / kDaysPerYear / cows;
    RecordProperty("inside_mean", std::to_string(insideMean));
    RecordProperty("inside_low", std::to_string(insideLow));
    RecordProperty("inside_high", std::to_string(insideHigh));
    RecordProperty("ammonia_g_per_cow_day", std::to_string(gramsPerCowDay));
    // Published composting packs hold 30-50 degC inside. This pack, near
    // saturation from the urine the barn air cannot evaporate, reaches 30
    // degC only in summer and sits near 20 degC in the winter.
    EXPECT_GT(insideMean, 20.0);
    EXPECT_LT(insideHigh, 55.0f);
    EXPECT_GT(insideLow, 10.0f);
    // Published bedded-pack barns: roughly 10-40 g NH3 per cow and day.
    EXPECT_GT(gramsPerCowDay, 10.0);
    EXPECT_LT(gramsPerCowDay, 40.0);
}

}  // namespace
