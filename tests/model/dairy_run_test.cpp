// Three years of the example dairy farm through the headless driver: after
// every feeding period no stock of the farm's own feeds is below zero, each
// year's milk per cow is within 5 % of the target (the farm's feed is ample),
// and the lactating cows eat and excrete what such herds do.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/herd/dairy_herd.h"
#include "model/herd/herd_year.h"
#include "model/herd_state.h"
#include "records/records.h"
#include "test_support.h"
#include "tests/tools/run_farm.h"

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

}  // namespace
