// The farm's books under the herd's and the soil's adjustment factors: the
// bundled farms run through the headless driver with one factor far above
// the model's, and their report's carbon balance read back. The carbon the
// methane carries comes out of the feed's, and the manure the herd excretes
// carries none less than none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "farmdata/farm_file.h"
#include "farmdata/platform.h"
#include "test_support.h"
#include "tests/model/example_run_support.h"
#include "tests/tools/run_farm.h"
#include "tools/example_farms.h"

namespace {

using testing_support::MessageRecorder;
using testing_support::ScratchFolder;

constexpr int kYears = 2;

// The year rows of the report table titled `title` (its first line's words
// after the tab): each row's numbers after its year, "Mean" ending them.
std::vector<std::vector<double>> YearRows(const std::string& report, const std::string& title) {
    std::vector<std::vector<double>> rows;
    const std::size_t at = report.find(title);
    if (at == std::string::npos) return rows;
    std::istringstream lines(report.substr(at));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string first;
        if (!(words >> first)) continue;
        if (first == "Mean") break;
        char* end = nullptr;
        const long year = std::strtol(first.c_str(), &end, 10);
        if (*end != '\0' || year < 1) continue;
        std::vector<double> values;
        for (double value; words >> value;) values.push_back(value);
        rows.push_back(values);
    }
    return rows;
}

// Runs the example `farmName` with `set` applied, for two years with every
// table chosen, and returns its report; the run must end normally.
std::string RunChanged(const char* farmName, void (*set)(FarmRecord&)) {
    FarmRecord farm = example_run::ExampleFarmNamed(farmName).make();
    set(farm);
    ScratchFolder scratch;
    const std::filesystem::path file = scratch.file("farm.frm");
    CNexulFarm writer;
    EXPECT_TRUE(writer.Write(file.string(), &farm));
    MessageRecorder messages;
    const std::string previous = platform::ProgDir();
    const int status = run_farm::RunFarm(
        {file.string(), "--years", std::to_string(kYears), "--all-tables", "--dir", scratch.path().string()},
        FARM_EXAMPLES_DIR "/");
    platform::SetProgDir(previous);
    EXPECT_EQ(status, run_farm::kSuccess) << ::testing::PrintToString(messages.messages());
    return testing_support::ReadFile(scratch.file(std::string(farm.OutputBaseName) + ".RPT"));
}

// A methane adjustment many times the model's, on the housed herds (confined
// methane) and on the grazing ones: the enteric methane's carbon was taken
// wholly out of the excreted manure, which went below none from some 12 to
// 20 times the model's methane on, and past the feed's whole carbon at 100
// times it. The methane now carries at most what cattle are measured to give
// off, and the books hold in every year of the report's carbon balance:
// the methane's carbon is at most the feed's and the excreted manure's at
// least none.
TEST(AdjustmentBooks, AMethaneAdjustmentTakesNoMoreCarbonIntoMethaneThanTheFeedLeaves) {
    struct Case {
        const char* what;
        const char* farm;
        void (*set)(FarmRecord&);
    };
    const Case cases[] = {
        {"confined dairy, 12 x the housed methane", "dairy_confined.frm",
         [](FarmRecord& f) { f.ConfinedMethaneAdjustment = 12.0f; }},
        {"confined dairy, 100 x the housed methane", "dairy_confined.frm",
         [](FarmRecord& f) { f.ConfinedMethaneAdjustment = 100.0f; }},
        {"backgrounding, 17.5 x the housed methane", "beef_backgrounding.frm",
         [](FarmRecord& f) { f.ConfinedMethaneAdjustment = 17.5f; }},
        {"cow-calf, 16 x the grazing methane", "beef_cow_calf.frm",
         [](FarmRecord& f) { f.GrazingMethaneAdjustment = 16.0f; }},
        {"grazing dairy, 20.5 x the grazing methane", "dairy_grazing.frm",
         [](FarmRecord& f) { f.GrazingMethaneAdjustment = 20.5f; }},
        {"grazing dairy, 100 x both", "dairy_grazing.frm",
         [](FarmRecord& f) { f.ConfinedMethaneAdjustment = f.GrazingMethaneAdjustment = 100.0f; }},
    };
    // Columns of the carbon balance after the year: imported manure, feed,
    // the respiration of feed, manure and animals, methane, excreted manure...
    constexpr std::size_t kFeed = 1, kMethane = 5, kExcreted = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::vector<double>> years = YearRows(RunChanged(c.farm, c.set), "CARBON BALANCE");
        ASSERT_EQ(years.size(), static_cast<std::size_t>(kYears));
        for (const std::vector<double>& year : years) {
            ASSERT_EQ(year.size(), 10u);
            EXPECT_LE(year[kMethane], year[kFeed]);
            EXPECT_GE(year[kExcreted], 0.0);
        }
    }
}

}  // namespace
