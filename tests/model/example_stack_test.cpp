// The bundled farms' manure stacks through the headless driver: the stack's
// ammonia against its stored nitrogen, methane against the volatile solids'
// potential, nitrous oxide per kg of N and the peak pile temperature beside
// published solid-manure stacks and compost piles; the year's ammonia row
// against the daily ammonia; the gas transport far below its sub-step cap.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/herd_state.h"
#include "model/manure/manure_codes.h"
#include "model/manure/stack_loading.h"
#include "model/manure/stacked_manure.h"
#include "model/manure_state.h"
#include "model/media/stack_gas.h"
#include "model/soil_state.h"
#include "records/records.h"
#include "test_support.h"
#include "tests/tools/run_farm.h"

namespace {

struct StackFigures {
    double AmmoniaShareOfN;    // of the N loaded into the piles
    double AmmoniaShareOfTan;  // of the TAN loaded plus what formed in the piles
    double MethaneShare;       // of the volatile solids' methane potential
    double N2oPerN;            // kg N2O-N per kg N loaded
    double PeakLower, PeakUpper;
    int Steps;
};

void RunFarm(const char* farm) {
    testing_support::MessageRecorder messages;
    testing_support::ScratchFolder scratch;
    const std::string examples = FARM_EXAMPLES_DIR "/";
    const std::string previous = platform::ProgDir();
    ASSERT_EQ(run_farm::RunFarm({examples + farm, "--years", "1"}, examples), run_farm::kSuccess);
    platform::SetProgDir(previous);
    GENERAL.RunControl.SimulationYear = 1;
}

// The system's stack run again on the year's records, alone in the storage series.
StackFigures Stack(ManureSystem system) {
    MANURE.NitrogenBalanceRows(NitrogenRow::StorageLoss, 1) = 0.0f;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        for (Gas gas : Each<Gas>()) MANURE.Emissions(gas).Series(Source::Storage, d) = 0.0f;
        Soil.LayerDayTotals(d, Medium::Stack) = 0.0f;
        for (int l = 1; l <= 5; ++l) Soil.LayerDayRecord(l, d, Medium::Stack) = 0.0f;
    }
    ResetStackGasState();
    ManureStack(system);
    const StackLoadSums& sums = LastStackLoadSums();
    const PackState& pack = Chain.Pack;
    double tan = 0.0, n = 0.0, vs = 0.0, endTan = 0.0;
    for (int p = 1; p <= pack.StackPeriodCount; ++p) {
        for (int c = 1; c <= 3; ++c) {
            tan += sums.Tan(p, c);
            n += sums.Tan(p, c) + sums.OrganicN(p, c);
        }
        vs += pack.StackSolids(StackSolid::Volatile, p) + pack.StackSolids(StackSolid::Added, p);
        endTan += pack.StackPeriodEndTan(p);
    }
    double methane = 0.0, n2o = 0.0, daily = 0.0;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        methane += MANURE.Emissions(Gas::Methane).Series(Source::Storage, d);
        n2o += MANURE.Emissions(Gas::NitrousOxide).Series(Source::Storage, d);
        daily += pack.DailyStackAmmonia(d);
    }
    const double row = MANURE.NitrogenBalanceRows(NitrogenRow::StorageLoss, 1);
    EXPECT_NEAR(row, daily, 1e-5 * daily);
    StackFigures f{};
    f.AmmoniaShareOfN = row / n;
    f.AmmoniaShareOfTan = row / (tan + row + endTan);
    f.MethaneShare = methane / (vs * 0.24 * 0.67);
    f.N2oPerN = n2o * 28.0 / 44.0 / n;
    f.PeakLower = LastStackTemperatures().PeakLower;
    f.PeakUpper = LastStackTemperatures().PeakUpper;
    f.Steps = MostStackSubSteps();
    return f;
}

void Record(const char* name, const StackFigures& f) {
    const auto put = [&](const char* what, double value) {
        ::testing::Test::RecordProperty(std::string(name) + "_" + what, std::to_string(value));
    };
    put("nh3_of_n", f.AmmoniaShareOfN);
    put("nh3_of_tan", f.AmmoniaShareOfTan);
    put("ch4_of_potential", f.MethaneShare);
    put("n2o_n_per_n", f.N2oPerN);
    put("peak_lower", f.PeakLower);
    put("peak_upper", f.PeakUpper);
    put("steps", f.Steps);
}

TEST(ExampleStack, TheGrazingDairysSolidManureStack) {
    RunFarm("dairy_grazing.frm");
    const StackFigures f = Stack(ManureSystem::First);
    Record("grazing", f);
    EXPECT_GT(f.AmmoniaShareOfN, 0.0);
    EXPECT_LT(f.AmmoniaShareOfN, 0.3);
    EXPECT_GT(f.MethaneShare, 0.005);
    EXPECT_LT(f.MethaneShare, 0.15);
    EXPECT_GT(f.N2oPerN, 0.001);
    EXPECT_LT(f.N2oPerN, 0.03);
    EXPECT_GT(f.PeakLower, 40.0);
    EXPECT_LT(f.PeakLower, 80.0);
    EXPECT_LT(f.Steps, kMaxStackSubSteps / 100);
}

TEST(ExampleStack, ATurnedCompostPileOfTheGrazingDairy) {
    RunFarm("dairy_grazing.frm");
    // The whole manure to the second system: a turned compost pile formed in
    // April with straw to a C:N of 30 and 60 % moisture, for twelve months.
    MANURE.SystemShare(ManureSystem::First) = 0.0f;
    MANURE.SystemShare(ManureSystem::Second) = 1.0f;
    MANURE.ManureSystemCodes.StorageType(ManureSystem::Second) = StorageTypeCode::Stack;
    MANURE.ManureSystemCodes.StoragePeriod(ManureSystem::Second) = StoragePeriodCode::TwelveMonths;
    MANURE.StackOptions(StackOption::StartMonth) = 3;  // April
    MANURE.StackOptions(StackOption::Turned) = 1;  // turned
    MANURE.StackTargetCarbonNitrogen = 30.0f;
    MANURE.StackTargetMoisture = 60.0f;
    MANURE.StackAddedMaterial = 1;
    MANURE.AddedMaterialValues = {{0.5f, 80.0f, 12.0f, 0.1f}};
    const StackFigures f = Stack(ManureSystem::Second);
    Record("compost", f);
    EXPECT_EQ(Chain.Pack.StackPeriodRanges(1).Days(1, SegmentEnd::FirstDay), 91);
    EXPECT_GT(f.AmmoniaShareOfN, 0.0);
    EXPECT_LT(f.AmmoniaShareOfN, 0.4);
    EXPECT_LT(f.MethaneShare, 0.15);
    EXPECT_GT(f.PeakLower, 40.0);
    EXPECT_LT(f.Steps, kMaxStackSubSteps / 100);
}

TEST(ExampleStack, TheBeddedPackFarmsStack) {
    RunFarm("dairy_bedded_pack.frm");
    const StackFigures f = Stack(ManureSystem::First);
    Record("packstack", f);
    EXPECT_GT(f.AmmoniaShareOfTan, 0.0);
    EXPECT_LT(f.AmmoniaShareOfTan, 0.5);
    EXPECT_LT(f.Steps, kMaxStackSubSteps / 100);
}

}  // namespace
