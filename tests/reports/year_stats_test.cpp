// Statistics over the simulated years: mean, population standard deviation
// and coefficient of variation per column.
#include "reports/year_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// years fills slots 1..years.size(), while numberOfYears says how many of them the statistics
// read. It can be smaller, and then the later slots must be ignored.
struct StatsCase {
    std::string name;
    std::vector<float> years;  // slots 1..n
    int numberOfYears;
    float mean, sd, cv;
};

// Lets gtest print a failing case by its name instead of by its bytes.
void PrintTo(const StatsCase& c, std::ostream* os) {
    *os << c.name;
}

class YearStatsCases : public ::testing::TestWithParam<StatsCase> {};

TEST_P(YearStatsCases, MeanSdAndCv) {
    const StatsCase& c = GetParam();
    // Slots behind the simulated years hold NaN: any read of them would show.
    AnnualTable<1> table;
    // Every slot of column 1 starts as NaN, so any read past the given years would turn the result
    // into NaN.
    for (float& v : table.v[0]) v = std::numeric_limits<float>::quiet_NaN();
    for (std::size_t i = 0; i < c.years.size(); ++i) table(1, static_cast<int>(i) + 1) = c.years[i];

    // Value-initialised, so no output slot holds leftover data before the computation.
    YearStats<1> stats{};
    ComputeYearStats(table, c.numberOfYears, stats);

    // Tolerance: single-precision rounding of the sums.
    EXPECT_NEAR(stats(1, StatEntry::Mean), c.mean, 1e-5f * (1 + std::fabs(c.mean)));
    EXPECT_NEAR(stats(1, StatEntry::StandardDeviation), c.sd, 1e-5f * (1 + c.sd));
    // The coefficient of variation is a percentage of the mean's magnitude. For 10 and 30: mean
    // 20, population sd sqrt((100 + 100) / 2) = 10, cv 10 / 20 * 100 = 50. A zero mean gives cv 0
    // rather than a division by zero.
    EXPECT_NEAR(stats(1, StatEntry::CoefficientOfVariation), c.cv, 1e-4f * (1 + c.cv));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, YearStatsCases,
    ::testing::Values(StatsCase{"OneYear", {42.5f}, 1, 42.5f, 0.0f, 0.0f},
                      StatsCase{"PopulationSdDividesByN", {10.0f, 30.0f}, 2, 20.0f, 10.0f, 50.0f},
                      StatsCase{"AllZeros", {0.0f, 0.0f, 0.0f}, 3, 0.0f, 0.0f, 0.0f},
                      StatsCase{"NegativeMeanGivesPositiveCv", {-10.0f, -30.0f}, 2, -20.0f, 10.0f, 50.0f},
                      StatsCase{"SlotsBeyondTheYearsIgnored",
                                {1.0f, 2.0f, 3.0f, 1000.0f, -7.0f},
                                3,
                                2.0f,
                                0.81649658f,
                                40.824829f},
                      StatsCase{"NoYearsGivesZerosNotNaN", {}, 0, 0.0f, 0.0f, 0.0f},
                      StatsCase{"ZeroMeanWithSpreadHasCvZero", {-5.0f, 5.0f}, 2, 0.0f, 5.0f, 0.0f},
                      // Squares of 1e20 are beyond float: the sd is still finite.
                      StatsCase{"HugeValuesKeepAFiniteSd", {3.0e20f, 1.0e20f}, 2, 2.0e20f, 1.0e20f, 50.0f}),
    [](const ::testing::TestParamInfo<StatsCase>& info) { return info.param.name; });

TEST(YearStats, ColumnsAreIndependentAndLaidOutColumnByThree) {
    // Column c, year y at c * 26 + y - 1; stats of column c at c * 3.
    AnnualTable<3> table{};
    for (int y = 1; y <= 4; ++y) {
        table(1, y) = 1.0f;
        table(2, y) = static_cast<float>(y);  // 1 2 3 4
        table(3, y) = 100.0f * y;
    }
    // The output has room for two columns, so only columns 1 and 2 of the three-column table are
    // summarised.
    YearStats<2> stats{};
    ComputeYearStats(table, 4, stats);  // only the first two columns
    EXPECT_EQ(stats(1, 1), 1.0f);
    EXPECT_EQ(stats(1, 2), 0.0f);
    EXPECT_EQ(stats(2, 1), 2.5f);
    // Column 2 holds 1..4: mean 2.5, deviations of 1.5 and 0.5 squared and averaged give 1.25, sd
    // sqrt(1.25).
    EXPECT_FLOAT_EQ(stats(2, 2), std::sqrt(1.25f));
    // Column 2's stats start at flat index 3 (column index 1 times 3), so data()[3] is its mean.
    EXPECT_EQ(stats.data()[3], 2.5f);

    // Two columns of five slots each, with only the first two slots read per column. The 99s show
    // that no other slot is. Column 0: 2 and 4 give mean 3. Column 1: 6 and 8 give mean 7 and sd 1
    // at out[4].
    float raw[2 * 5] = {2, 4, 99, 99, 99, 6, 8, 99, 99, 99};
    float out[6] = {};
    ComputeYearStats(2, raw, 2, out, 5);
    EXPECT_EQ(out[0], 3.0f);
    EXPECT_EQ(out[3], 7.0f);
    EXPECT_EQ(out[4], 1.0f);
}

TEST(YearStats, SummaryFillsEveryArrayFromItsTable) {
    auto general = std::make_unique<GeneralRecord>();
    auto fdcow = std::make_unique<FdcowRecord>();
    auto manure = std::make_unique<ManureRecord>();
    AnnualRows<ManureProductionRow> manureYears{};
    // Two years whose values encode where they come from.
    for (int y = 1; y <= 2; ++y) {
        // Year values of base and 3 * base give a mean of 2 * base. For example, forage 10 and 30
        // give 20. Each base marks which table feeds which stats array.
        const float k = y == 1 ? 1.0f : 3.0f;  // mean 2 x the base value
        general->ForageYearRows(ForageYearRow::LqHay, y) = 10 * k;
        manureYears(ManureProductionRow::kCount, y) = 20 * k;
        fdcow->FeedUseRows(FeedUseRow::ConcentrateSold, y) = 30 * k;
        manure->NitrogenBalanceRows(NitrogenRow::kCount, y) = 40 * k;
        manure->Emissions(Gas::Ammonia).YearMean(Source::WholeFarm, y) = 50 * k;
        manure->Emissions(Gas::HydrogenSulfide).YearMaximum(Source::Housing, y) = 60 * k;
        manure->Emissions(Gas::Methane).YearMean(Source::Housing, y) = 70 * k;
        manure->Emissions(Gas::NitrousOxide).YearMaximum(Source::Storage, y) = 80 * k;
        manure->Emissions(Gas::CarbonDioxide).YearMean(Source::Storage, y) = 90 * k;
        manure->Emissions(Gas::Voc).YearMaximum(VocSource::HousingManure, y) = 100 * k;
        manure->GhgFootprintRows(GhgRow::ChartResources, y) = 110 * k;
        general->WaterUseRows(WaterUseRow::kCount, y) = 120 * k;
        general->FossilEnergyRows(FossilEnergyRow::kCount, y) = 130 * k;
        manure->ResourceGhgRows(ResourceRow::kCount, y) = 140 * k;
        manure->ResourceEnergyRows(ResourceRow::kCount, y) = 150 * k;
        manure->CarbonBalanceRows(CarbonRow::EntericMethane, y) = 160 * k;
        manure->CarbonBalanceRows(CarbonRow::kCount, y) = 170 * k;
    }
    // Some results land in record members (ForageYearStats, FeedUseStats), others in free stats
    // arrays that this call fills.
    ComputeSummaryStats(2, *general, *fdcow, *manure, manureYears);
    EXPECT_EQ(general->ForageYearStats(ForageYearRow::LqHay, 1), 20.0f);
    EXPECT_EQ(ManureProductionStats(ManureProductionRow::kCount, 1), 40.0f);
    EXPECT_EQ(fdcow->FeedUseStats(FeedUseRow::ConcentrateSold, 1), 60.0f);
    EXPECT_EQ(NitrogenBalanceStats(NitrogenRow::kCount, 1), 80.0f);
    EXPECT_EQ(AmmoniaStats(MeanHeadRow(Source::WholeFarm), 1), 100.0f);
    EXPECT_EQ(HydrogenSulfideStats(MaximumHeadRow(Source::Housing), 1), 120.0f);
    EXPECT_EQ(MethaneStats(MeanHeadRow(Source::Housing), 1), 140.0f);
    EXPECT_EQ(NitrousOxideStats(MaximumHeadRow(Source::Storage), 1), 160.0f);
    EXPECT_EQ(BiogenicCo2Stats(MeanHeadRow(Source::Storage), 1), 180.0f);
    EXPECT_EQ(VocStats(MaximumHeadRow(VocSource::HousingManure), 1), 200.0f);
    EXPECT_EQ(GhgFootprintStats(GhgRow::ChartResources, 1), 220.0f);
    EXPECT_EQ(WaterUseStats(WaterUseRow::kCount, 1), 240.0f);
    EXPECT_EQ(FossilEnergyStats(FossilEnergyRow::kCount, 1), 260.0f);
    EXPECT_EQ(ResourceGhgStats(ResourceRow::kCount, 1), 280.0f);
    EXPECT_EQ(ResourceEnergyStats(ResourceRow::kCount, 1), 300.0f);

    // The carbon stats are cleared first, so the checks below can only pass if
    // ComputeCarbonBalanceStats wrote them.
    CarbonBalanceStats = {};
    ComputeCarbonBalanceStats(2, *manure);
    EXPECT_EQ(CarbonBalanceStats(CarbonRow::EntericMethane, 1), 320.0f);
    // Entry 3 is the cv: 160 and 480 give mean 320, sd 160, cv 160 / 320 * 100 = 50.
    EXPECT_EQ(CarbonBalanceStats(CarbonRow::EntericMethane, 3), 50.0f);
    EXPECT_EQ(CarbonBalanceStats(CarbonRow::kCount, 1), 340.0f);
}

}  // namespace
