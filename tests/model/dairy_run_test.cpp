// Three years of the example dairy farm through the headless driver: after
// every feeding period no stock of the farm's own feeds is below zero, each
// year's milk per cow is within 5 % of the target (the farm's feed is ample),
// and the lactating cows eat and excrete what such herds do. And the milk
// whose nitrogen leaves the farm in the manure chain's books is the milk the
// cows' rations gave, period by period and group by group.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "farmdata/farm_file.h"
#include "model/herd/dairy_herd.h"
#include "model/herd/herd_year.h"
#include "model/herd_state.h"
#include "model/manure/manure_production.h"
#include "model/run/simulate_farm.h"
#include "records/records.h"
#include "test_support.h"
#include "tests/tools/run_farm.h"
#include "tools/example_farms.h"

namespace {

// What the lactating groups (1-3) ate and excreted over a year.
struct LactatingYear {
    double cowDays = 0.0;
    double dryMatter = 0.0;  // [kg]
    double excretedN = 0.0;  // nitrogen eaten less milk and gain [kg]
};

struct Watch {
    float lowestStock = 0.0f;
    std::vector<LactatingYear> years;
    GroupTotals<NutrientRow> totalsBefore{};
};
Watch watch;

// The model's FeedDairyHerd, then a look at the stocks and at what the
// period added to the lactating groups' year totals.
void WatchedFeedDairyHerd(const int& farmType, const int& year, const int& period, const float& periodDays,
                          Table<float, kYearSlots>& herdMilkByYear, FeedTable<float>& startStocks) {
    if (period == 1) {
        watch.years.emplace_back();
        watch.totalsBefore = {};
    }
    FeedDairyHerd(farmType, year, period, periodDays, herdMilkByYear, startStocks);
    for (const Feed k : HomeGrownFeeds()) {
        watch.lowestStock = std::min(watch.lowestStock, FDCOW.FeedPropertyTable(FeedProperty::Stock, k));
    }
    LactatingYear& y = watch.years.back();
    const auto& totals = FDCOW.GroupNutrientTotals;
    for (AnimalGroup g : Each(DairyGroup::EarlyLactation, DairyGroup::LateLactation)) {
        const float cows = FDCOW.GroupAnimals(g);
        const float milk = FDCOW.GroupTraits(Trait::MilkFed, g, TraitSlot::Group);
        const float gain = FDCOW.GroupTraits(Trait::WeightChange, g, TraitSlot::Group);
        y.cowDays += cows * periodDays;
        y.dryMatter += (totals(NutrientRow::DryMatter, g) - watch.totalsBefore(NutrientRow::DryMatter, g)) * 1000.0;
        y.excretedN += (totals(NutrientRow::Nitrogen, g) - watch.totalsBefore(NutrientRow::Nitrogen, g)) * 1000.0 -
                       periodDays * cows * (0.0055 * milk + 0.0275 * gain);
    }
    watch.totalsBefore = totals;
}

TEST(DairyRun, ExampleDairyFarmKeepsItsStocksAndMeetsItsMilkTarget) {
    testing_support::ScratchFolder scratch;
    watch = Watch{};
    const std::string programFolder = platform::ProgDir();
    const HerdFeedingRoutines previous = SetHerdFeedingRoutines({nullptr, WatchedFeedDairyHerd, nullptr});
    const int status =
        run_farm::RunFarm({FARM_EXAMPLES_DIR "/dairy_confined.frm", "--years", "3"}, FARM_EXAMPLES_DIR "/");
    SetHerdFeedingRoutines(previous);
    platform::SetProgDir(programFolder);
    ASSERT_EQ(run_farm::kSuccess, status);

    EXPECT_GE(watch.lowestStock, 0.0f);
    ASSERT_EQ(3u, watch.years.size());
    const float target = FDCOW.TargetMilkYield;
    for (int year = 1; year <= 3; ++year) {
        SCOPED_TRACE(year);
        const double milkPerCow = Herd.HerdMilkByYear(year) / FDCOW.NumberOfCows;
        EXPECT_NEAR(target, milkPerCow, 0.05 * target);
        const LactatingYear& y = watch.years[year - 1];
        const std::string slot = std::to_string(year);
        testing::Test::RecordProperty("milk_per_cow_" + slot, std::to_string(milkPerCow));
        testing::Test::RecordProperty("lactating_dmi_kg_per_day_" + slot,
                                      std::to_string(y.dryMatter / y.cowDays));
        testing::Test::RecordProperty("lactating_excreted_n_kg_per_day_" + slot,
                                      std::to_string(y.excretedN / y.cowDays));
        EXPECT_GT(y.dryMatter / y.cowDays, 0.0);
        EXPECT_GT(y.excretedN / y.cowDays, 0.0);
    }
}

// The milk of each year: what the cows' rations gave and what their targets
// planned, summed over the periods and the cow groups as FeedDairyHerd left
// them [kg], the nitrogen of the milk given at each group's fat, and the
// nitrogen the manure chain booked as leaving in milk [kg N].
struct MilkYear {
    double fed = 0.0;
    double planned = 0.0;
    double fedN = 0.0;
    double chainN = 0.0;
};
std::vector<MilkYear> milkYears;

void MilkWatchedFeedDairyHerd(const int& farmType, const int& year, const int& period,
                              const float& periodDays, Table<float, kYearSlots>& herdMilkByYear,
                              FeedTable<float>& startStocks) {
    if (period == 1) milkYears.emplace_back();
    FeedDairyHerd(farmType, year, period, periodDays, herdMilkByYear, startStocks);
    MilkYear& y = milkYears.back();
    for (AnimalGroup g : Each(DairyGroup::EarlyLactation, DairyGroup::DryCows)) {
        const double cowDays = static_cast<double>(FDCOW.GroupAnimals(g)) * periodDays;
        const double fed = cowDays * FDCOW.GroupTraits(Trait::MilkFed, g, TraitSlot::Group);
        const double fat = FDCOW.GroupTraits(Trait::MilkFat, g, TraitSlot::Group);
        y.fed += fed;
        y.planned += cowDays * FDCOW.GroupPlannedMilk(g);
        y.fedN += fed * (1.9 + 0.4 * fat) / 638.0;
    }
}

// The model's ManureProductionYear with no live weight sold beside the milk
// (the class weights at 0 while it runs), so that the nitrogen it books as
// leaving in milk and animals is the milk's.
void MilkWatchedManureProductionYear() {
    float* weights[] = {&Herd.MatureCowWeight,    &Herd.OlderHeiferWeight,    &Herd.YoungHeiferWeight,
                        &Herd.FeederCattleWeight, &Herd.FinishedCattleWeight, &Herd.CalfWeight};
    float kept[std::size(weights)];
    for (std::size_t i = 0; i < std::size(weights); ++i) {
        kept[i] = *weights[i];
        *weights[i] = 0.0f;
    }
    const int y = GENERAL.RunControl.SimulationYear;
    const float before = MANURE.ManureFlowRows(ManureFlowRow::NitrogenSold, y);
    ManureProductionYear();
    milkYears.back().chainN = MANURE.ManureFlowRows(ManureFlowRow::NitrogenSold, y) - before;
    for (std::size_t i = 0; i < std::size(weights); ++i) *weights[i] = kept[i];
}

// How a year's milk stands to its plan: fed short of it, fed as planned, or
// (seasonal calving) planned period by period from the milk fed before.
enum class Plan { Short, Met, Following };

struct MilkCase {
    const char* name;
    FarmRecord (*make)();
    int calvingStrategy;  // -1: the farm's own
    Plan plan;
};

class MilkLeavingInTheBooks : public testing::TestWithParam<MilkCase> {};

TEST_P(MilkLeavingInTheBooks, IsTheMilkTheRationsGave) {
    const MilkCase& c = GetParam();
    testing_support::ScratchFolder scratch;
    FarmRecord farm = c.make();
    if (c.calvingStrategy >= 0) farm.CalvingStrategy = c.calvingStrategy;
    const std::string file = scratch.file("farm.frm").string();
    ASSERT_TRUE(CNexulFarm().Write(file, &farm));

    milkYears.clear();
    const std::string programFolder = platform::ProgDir();
    const HerdFeedingRoutines previousHerd =
        SetHerdFeedingRoutines({nullptr, MilkWatchedFeedDairyHerd, nullptr});
    SimulationRoutines watched{};
    watched.ManureProductionYear = MilkWatchedManureProductionYear;
    const SimulationRoutines previousRun = SetSimulationRoutines(watched);
    const int status = run_farm::RunFarm({file, "--years", "2"}, FARM_EXAMPLES_DIR "/");
    SetSimulationRoutines(previousRun);
    SetHerdFeedingRoutines(previousHerd);
    platform::SetProgDir(programFolder);
    ASSERT_EQ(run_farm::kSuccess, status);
    ASSERT_EQ(2u, milkYears.size());

    for (int year = 1; year <= 2; ++year) {
        SCOPED_TRACE(year);
        const MilkYear& y = milkYears[year - 1];
        // The summary's milk is the milk the rations gave.
        EXPECT_NEAR(Herd.HerdMilkByYear(year), y.fed, 1e-5 * y.fed);
        if (c.plan == Plan::Met) {
            EXPECT_NEAR(y.fed, y.planned, 1e-6 * y.planned);
        } else if (c.plan == Plan::Short) {
            EXPECT_LT(y.fed, 0.99 * y.planned);
        }
        // The chain counts the year's 365 days where the summary counts twelve
        // periods of 30.4166: 2 parts in a million apart.
        EXPECT_NEAR(y.chainN, y.fedN, 1e-5 * y.fedN);
    }
    if (c.plan == Plan::Met) {
        // A herd fed as planned leaves the nitrogen of its planned milk, as it
        // always did: each group's head count at its daily target and fat over
        // the year's 365 days, to the last bit.
        float planned = 0.0f;
        for (AnimalGroup g : Each(DairyGroup::EarlyLactation, DairyGroup::LateLactation)) {
            const float heads = FDCOW.GroupTraits(Trait::Animals, g, TraitSlot::FirstLactation) +
                                FDCOW.GroupTraits(Trait::Animals, g, TraitSlot::LaterLactation);
            const float milk = heads * FDCOW.GroupTraits(Trait::Milk, g, TraitSlot::Group) * 365.0f;
            planned +=
                milk * ((1.9f + 0.4f * FDCOW.GroupTraits(Trait::MilkFat, g, TraitSlot::Group)) / 638.0f);
        }
        EXPECT_EQ(static_cast<float>(milkYears[1].chainN), planned);
    }
}

// The grazing farm's early-lactation cows are fed less milk than planned in
// the winter periods, and mid and late lactation follow them; under seasonal
// calving the cows move through the groups, one group a period, and the
// early-lactation cows' milk fed sets the plan of the periods after them; the
// confined farm is fed as planned.
INSTANTIATE_TEST_SUITE_P(
    Herds, MilkLeavingInTheBooks,
    testing::Values(MilkCase{"RationsSupportLessThanPlanned", example_farms::DairyGrazing, -1, Plan::Short},
                    MilkCase{"SpringCalving", example_farms::DairyConfined, 1, Plan::Following},
                    MilkCase{"FallCalving", example_farms::DairyGrazing, 2, Plan::Following},
                    MilkCase{"FedAsPlanned", example_farms::DairyConfined, -1, Plan::Met}),
    [](const testing::TestParamInfo<MilkCase>& info) { return std::string(info.param.name); });

}  // namespace
