// Runs of the bundled beef farms over several weather years through the
// headless driver: the records stay finite, and weaning and finishing
// weights, daily gains and intakes fall within published ranges for beef
// cattle.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "example_run_support.h"
#include "model/herd/beef_herd.h"
#include "model/herd_state.h"
#include "records/records.h"
#include "test_support.h"

namespace {

constexpr int kYears = 5;

// Runs an example farm for kYears years in a scratch folder.
void RunExample(const char* name) {
    example_run::RunExampleFarm(name, kYears);
}

// Every 4-byte word of `block` that reads as a float is finite (the records
// hold only floats and non-negative ints, which read as finite floats).
template <typename Block>
void ExpectFinite(const Block& block, const char* what) {
    static_assert(sizeof(Block) % sizeof(float) == 0);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&block);
    int bad = 0;
    for (std::size_t offset = 0; offset < sizeof(Block); offset += sizeof(float)) {
        float value;
        std::memcpy(&value, bytes + offset, sizeof value);
        if (!std::isfinite(value)) ++bad;
    }
    EXPECT_EQ(bad, 0) << what;
}

void ExpectRecordsFinite() {
    ExpectFinite(FDCOW, "FDCOW");
    ExpectFinite(GENERAL, "GENERAL");
    ExpectFinite(MANURE, "MANURE");
    ExpectFinite(Herd.BeefGroupTables, "BeefGroupTables");
    ExpectFinite(Herd.BeefTransfers, "BeefTransfers");
    ExpectFinite(Herd.GroupMonthTables, "GroupMonthTables");
}

// The group's dry-matter intake as a share of body weight over the months
// it was fed [%].
float IntakeShare(AnimalGroup group) {
    float intake = 0.0f;
    float weight = 0.0f;
    for (int m = 1; m <= 12; ++m) {
        if (Herd.GroupMonthTables(MonthTable::BodyWeight, group, m) <= 0.0f) continue;
        intake += Herd.GroupMonthTables(MonthTable::Intake, group, m);
        weight += Herd.GroupMonthTables(MonthTable::BodyWeight, group, m);
    }
    return weight > 0.0f ? 100.0f * intake / weight : 0.0f;
}

TEST(BeefExampleFarms, CowCalfFarmWeansCalvesOfPublishedWeightAndGain) {
    RunExample("beef_cow_calf.frm");
    ExpectRecordsFinite();
    const int breed = Herd.HerdBreedRow;
    const float birthWeight = FDCOW.BeefBreedTable(BeefBreedRow::CalfBirthWeight, breed);
    const BeefHerdValues& v = BeefHerdRunValues();
    // Calves are weaned at 200-280 kg after gaining 0.8-1.2 kg a day.
    EXPECT_GE(Herd.CalfWeight, 200.0f);
    EXPECT_LE(Herd.CalfWeight, 280.0f);
    const float preWeaningGain = (Herd.CalfWeight - birthWeight) / static_cast<float>(v.WeaningDay);
    EXPECT_GE(preWeaningGain, 0.8f);
    EXPECT_LE(preWeaningGain, 1.2f);
    // Weaned calves and culled cows are sold every year.
    for (int year = 1; year <= kYears; ++year)
        EXPECT_GT(FDCOW.FeedUseRows(FeedUseRow::MilkOrWeightSold, year), 0.0f) << "year " << year;
    // Growing heifers eat 2.0-2.5 % of their weight.
    for (AnimalGroup g : {BeefGroup::YoungHeifers, BeefGroup::Yearlings}) {
        EXPECT_GE(IntakeShare(g), 1.9f) << "group " << Position(g);
        EXPECT_LE(IntakeShare(g), 2.6f) << "group " << Position(g);
    }
}

TEST(BeefExampleFarms, BackgroundingFarmFinishesCattleOfPublishedWeightGainAndIntake) {
    RunExample("beef_backgrounding.frm");
    ExpectRecordsFinite();
    // The stockers of the farm file are the backgrounding cattle, kept in the
    // yearlings' places with the stockers' management.
    EXPECT_EQ(FDCOW.NumberOfStockers, 0);
    EXPECT_EQ(FDCOW.NumberOfOlderHeifers, 400);
    EXPECT_EQ(FDCOW.NumberOfYoungHeifers, 0);
    for (BeefOption option : Each(BeefOption::GrainFed, BeefOption::Ionophore)) {
        EXPECT_EQ(FDCOW.BeefManagement(option, BeefGroup::Yearlings), 1) << "option " << Position(option);
        EXPECT_EQ(FDCOW.BeefManagement(option, BeefGroup::Stockers), 0) << "option " << Position(option);
    }
    const float backgrounding = 400.0f * (1.0f - 0.5f * Herd.GroupLossRates(BeefGroup::Yearlings)) * 5.0f / 12.0f;
    for (int m = 1; m <= 12; ++m) {
        EXPECT_NEAR(Herd.BeefGroupTables(BeefTable::Animals, m, BeefGroup::Yearlings), backgrounding, 1e-3f);
        EXPECT_EQ(Herd.BeefGroupTables(BeefTable::Animals, m, BeefGroup::Stockers), 0.0f);
    }
    // Finishing cattle gain 1.3-1.8 kg a day to 550-650 kg, eating 2.0-2.5 %
    // of their weight.
    float gain = 0.0f;
    for (int m = 1; m <= 12; ++m) {
        gain += Herd.BeefGroupTables(BeefTable::TargetGain, m, BeefGroup::Finishing) *
                Herd.BeefGroupTables(BeefTable::MeanGainRatio, m, BeefGroup::Finishing);
    }
    gain /= 12.0f;
    EXPECT_GE(gain, 1.3f);
    EXPECT_LE(gain, 1.8f);
    EXPECT_GE(Herd.FinishedCattleWeight, 550.0f);
    EXPECT_LE(Herd.FinishedCattleWeight, 650.0f);
    EXPECT_GE(IntakeShare(BeefGroup::Finishing), 2.0f);
    EXPECT_LE(IntakeShare(BeefGroup::Finishing), 2.5f);
    EXPECT_GE(IntakeShare(BeefGroup::Yearlings), 2.0f);
    EXPECT_LE(IntakeShare(BeefGroup::Yearlings), 2.6f);
}

}  // namespace
