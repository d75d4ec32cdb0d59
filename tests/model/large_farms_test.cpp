// Farms far larger than the examples: a farm that a real enterprise keeps is
// never refused for its size. Every example farm with its counts and
// farm-wide amounts a hundred times (herd, solar panels, pasture, feed
// stocks, manure bought in, the floor of its manure stores and silos), a
// single-site dairy of 12,000 cows with the young stock such a herd raises,
// and a dairy at counts ten thousand times the example's (a million cows,
// metric and English), are saved, read back without a message and run two
// years to a normal end, with no NaN or infinity in any output file, and
// with every table of the report, summary, optional and parameter files
// readable: each data row splits into its table's numbers, in its columns
// (tests/model/report_tables.h). Each run is a child process of its own
// (tests/model/child_runs.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "farmdata/farm_file.h"
#include "test_support.h"
#include "tests/model/child_runs.h"
#include "tests/model/report_tables.h"
#include "tools/example_farms.h"

namespace {

namespace fs = std::filesystem;
using child_runs::ExpectEnded;
using child_runs::NonFiniteNumbers;
using child_runs::Outcome;
using child_runs::RunInChild;
using testing_support::MessageRecorder;
using testing_support::ScratchFolder;

// The farm `farm` with its counts and farm-wide amounts `times` times: the
// animals, the solar panels, the pasture and the carbon it stores, the feed
// stocks and the manure bought in; the diameters of its manure stores and
// the widths of its silos grow by the root of `times`, so that they hold
// `times` as much. What a head, a hectare or a kilogram takes is kept.
FarmRecord Scaled(FarmRecord farm, int times) {
    const auto factor = static_cast<float>(times);
    const float side = std::sqrt(factor);
    farm.Cows *= times;
    farm.OlderHeifers *= times;
    farm.YoungHeifers *= times;
    farm.Stockers *= times;
    farm.FinishingCattle *= times;
    farm.SolarPanels *= factor;
    farm.PastureAvailable *= factor;
    farm.CarbonSequestration *= factor;
    for (int f = 1; f <= farm.FeedAmounts.size(); ++f) farm.FeedAmounts(f) *= factor;
    farm.ImportedManure *= factor;
    farm.StorageDiameter *= side;
    farm.StorageDiameter2 *= side;
    for (int store = 1; store <= 8; ++store) farm.ForageStoreData(store, 2) *= side;
    return farm;
}

// Saves `farm`, reads it back and runs it two years with the driver's
// `extraArguments`; every step must pass, and every table of its output
// files must be readable. With `everyTable` the run must have written every
// kind of table.
void ExpectReadsAndRuns(const FarmRecord& farm, const std::string& what,
                        const std::vector<std::string>& extraArguments = {}, bool everyTable = false) {
    ScratchFolder folder(false);
    const fs::path file = folder.file("large.frm");
    {
        MessageRecorder messages;
        ASSERT_TRUE(CNexulFarm().Write(file.string(), &farm)) << what;
        FarmRecord read{};
        EXPECT_TRUE(CNexulFarm().Read(file.string(), &read)) << what;
        ASSERT_TRUE(messages.messages().empty()) << what << ": " << messages.messages()[0];
    }
    const Outcome outcome = RunInChild(file, folder.path(), {}, extraArguments);
    ExpectEnded(outcome, what);
    EXPECT_EQ(outcome.status, run_farm::kSuccess) << what << ": " << outcome.messages;
    const std::vector<std::string> nonFinite = NonFiniteNumbers(folder.path());
    EXPECT_TRUE(nonFinite.empty()) << what
                                   << " wrote NaN or infinity: " << (nonFinite.empty() ? "" : nonFinite[0]);

    std::vector<std::string> found;
    const std::vector<std::string> faults = report_tables::TableFaults(folder.path(), found);
    EXPECT_TRUE(faults.empty()) << what << ": " << faults.size() << " unreadable rows, the first "
                                << (faults.empty() ? "" : faults[0]);
    if (!everyTable) return;
    for (const report_tables::TableShape& shape : report_tables::kTableShapes) {
        const std::string table = std::string(shape.ending) + " " + std::string(shape.title);
        EXPECT_NE(std::find(found.begin(), found.end(), table), found.end()) << what << " wrote no " << table;
    }
    for (std::string_view title : report_tables::kListTitles) {
        const std::string table = ".PAR " + std::string(title);
        EXPECT_NE(std::find(found.begin(), found.end(), table), found.end()) << what << " wrote no " << table;
    }
}

TEST(LargeFarms, EveryExampleFarmAHundredTimesAsLargeReadsAndRuns) {
    for (const example_farms::ExampleFarm& example : example_farms::kExampleFarms) {
        ExpectReadsAndRuns(Scaled(example.make(), 100), std::string(example.fileName) + " a hundredfold");
    }
}

// 12,000 cows raise some 0.4 young heifers a cow: 5040 young and 4800
// older heifers, with the feed stocks of such a herd.
TEST(LargeFarms, ADairyOfTwelveThousandCowsReadsAndRuns) {
    FarmRecord farm = Scaled(example_farms::DairyConfined(), 120);
    farm.Cows = 12000;
    farm.OlderHeifers = 4800;
    farm.YoungHeifers = 5040;
    ExpectReadsAndRuns(farm, "a dairy of 12,000 cows", {}, true);
}

// A million cows with their young stock and feed stocks: numbers of eight
// and more digits in every table.
TEST(LargeFarms, ADairyOfAMillionCowsWritesTablesThatSplitIntoTheirNumbers) {
    const FarmRecord farm = Scaled(example_farms::DairyConfined(), 10000);
    ExpectReadsAndRuns(farm, "a dairy of a million cows", {}, true);
    ExpectReadsAndRuns(farm, "a dairy of a million cows in English units", {"--english"}, true);
}

}  // namespace
