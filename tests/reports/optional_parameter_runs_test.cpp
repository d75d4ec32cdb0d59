// Whole runs of the bundled farms with every optional table and parameter
// section chosen: the tables appear when the model writes them, and neither
// file holds a non-number or an unprinted format in either unit system.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "farmdata/farm_file.h"
#include "farmdata/text.h"
#include "farmdata/weather_file.h"
#include "test_support.h"
#include "tests/tools/run_farm.h"

namespace {

using testing_support::MessageRecorder;
using testing_support::ReadFile;
using testing_support::ScratchFolder;

struct RunFiles {
    std::string optional;
    std::string parameters;
    std::string base;
};

// Runs the farm file as `run_farm --all-tables` does (every optional table
// and parameter section chosen) in the current folder; returns the optional
// and parameter files it wrote.
RunFiles RunAllTablesHere(const std::string& farmFile, int years, bool english) {
    MessageRecorder messages;
    std::vector<std::string> arguments = {farmFile, "--years", std::to_string(years), "--all-tables"};
    if (english) arguments.push_back("--english");
    const std::string previous = platform::ProgDir();
    const int status = run_farm::RunFarm(arguments, FARM_EXAMPLES_DIR "/");
    platform::SetProgDir(previous);
    EXPECT_EQ(status, run_farm::kSuccess) << ::testing::PrintToString(messages.messages());

    auto farm = std::make_unique<FarmRecord>();
    CNexulFarm file;
    EXPECT_TRUE(file.Read(farmFile, farm.get()));
    RunFiles files;
    files.base = std::string(FieldText(farm->OutputBaseName));
    files.optional = ReadFile(files.base + ".OPT");
    files.parameters = ReadFile(files.base + ".PAR");
    return files;
}

// The same for an example farm, in a scratch folder.
RunFiles RunWithAllTables(const std::string& example, int years, bool english) {
    ScratchFolder scratch;
    return RunAllTablesHere(std::string(FARM_EXAMPLES_DIR "/") + example, years, english);
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(OptionalTablesOfARun, DairyFeedNutrientsInEveryPeriodOfYearOneOnly) {
    const RunFiles files = RunWithAllTables("dairy_confined.frm", 2, false);
    const std::string& text = files.optional;
    EXPECT_EQ(Count(text, "NUTRIENT CONSTITUENTS OF ALL FEEDS"), 12);
    EXPECT_EQ(Count(text, "RATION OF EACH ANIMAL GROUP FOR"), 24);
    EXPECT_EQ(Count(text, "DIET CONSTITUENTS FOR EACH ANIMAL GROUP FOR YEAR 2"), 12);
    EXPECT_EQ(Count(text, "Weather summary for year"), 2);
    EXPECT_EQ(Count(text, "of each volatile organic compound group for year"), 2);
    EXPECT_EQ(Count(text, "Energy use and GHG emissions during the manufacture"), 1);
    // The table order of a year: weather; per period feeds, ration, diet; VOC.
    const auto weather = text.find("Weather summary for year");
    const auto feeds = text.find("NUTRIENT CONSTITUENTS OF ALL FEEDS");
    const auto ration = text.find("RATION OF EACH ANIMAL GROUP FOR JANUARY OF YEAR 1");
    const auto diet = text.find("DIET CONSTITUENTS FOR EACH ANIMAL GROUP FOR YEAR 1");
    const auto voc = text.find("of each volatile organic compound group for year 1.");
    EXPECT_LT(weather, feeds);
    EXPECT_LT(feeds, ration);
    EXPECT_LT(ration, diet);
    EXPECT_LT(diet, voc);
    // Year 2 starts with its weather, after the last feed nutrient table.
    EXPECT_LT(text.rfind("NUTRIENT CONSTITUENTS OF ALL FEEDS"),
              text.find("Weather summary for year", weather + 1));
    EXPECT_GT(text.rfind("Energy use and GHG emissions"),
              text.rfind("of each volatile organic compound group"));
}

TEST(OptionalTablesOfARun, BeefFeedNutrientsOnceInJune) {
    const RunFiles files = RunWithAllTables("beef_cow_calf.frm", 1, false);
    const std::string& text = files.optional;
    ASSERT_EQ(Count(text, "NUTRIENT CONSTITUENTS OF ALL FEEDS"), 1);
    const auto feeds = text.find("NUTRIENT CONSTITUENTS OF ALL FEEDS");
    const auto nextRation = text.find("RATION OF EACH ANIMAL GROUP FOR", feeds);
    const std::string june = "RATION OF EACH ANIMAL GROUP FOR JUNE OF YEAR 1\n";
    EXPECT_EQ(text.compare(nextRation, june.size(), june), 0);
    EXPECT_EQ(Count(text, "RATION OF EACH ANIMAL GROUP FOR"), 12);
    // The parameter file of a beef farm has the beef herd form and its management table.
    EXPECT_NE(files.parameters.find("ANIMAL MANAGEMENT PARAMETERS"), std::string::npos);
    EXPECT_NE(files.parameters.find("\tFirst laction cows"), std::string::npos);
}

// The cow-calf farm on the southern-hemisphere weather file, whose model year
// runs from July: the parameter file names the calving month (3) as the
// ration titles name that month of the model year, and each row of the
// weather summary holds the days of the month it names.
TEST(OptionalTablesOfARun, SouthernYearNamesAndAveragesItsOwnMonths) {
    ScratchFolder scratch;
    const int savedHemisphere = SouthernHemisphere;
    auto farm = std::make_unique<FarmRecord>();
    CNexulFarm file;
    ASSERT_TRUE(file.Read(FARM_EXAMPLES_DIR "/beef_cow_calf.frm", farm.get()));
    ASSERT_EQ(farm->CalvingMonth, 3);
    ASSERT_TRUE(CopyText(farm->WeatherFileName, "southern_pasture.wth"));
    ASSERT_TRUE(file.Write("southern_cow_calf.frm", farm.get()));
    const RunFiles files = RunAllTablesHere("southern_cow_calf.frm", 1, false);
    SouthernHemisphere = savedHemisphere;

    EXPECT_NE(
        files.parameters.find("\tCalving month                                              September\n"),
        std::string::npos)
        << files.parameters;
    EXPECT_NE(files.optional.find("RATION OF EACH ANIMAL GROUP FOR JULY OF YEAR 1\n"), std::string::npos);
    EXPECT_NE(files.optional.find("RATION OF EACH ANIMAL GROUP FOR SEPTEMBER OF YEAR 1\n"),
              std::string::npos);

    // The daily maximum temperature and rain of the one model year run: the
    // weather file's last whole model year, 182 records into its file year.
    std::ifstream weather(FARM_EXAMPLES_DIR "/southern_pasture.wth");
    std::string line;
    std::getline(weather, line);  // header
    std::vector<double> maximum, rain;
    for (double date, radiation, mean, high, low, precipitation, wind;
         std::getline(weather, line) &&
         std::sscanf(line.c_str(), "%lf %lf %lf %lf %lf %lf %lf", &date, &radiation, &mean, &high, &low,
                     &precipitation, &wind) == 7;) {
        maximum.push_back(high);
        rain.push_back(precipitation);
    }
    const std::size_t modelYears = maximum.size() / 365 - 1;
    const std::size_t dayOne = 365 * (modelYears - 1) + 182;

    struct Month {
        const char* name;
        int days;
    };
    const Month months[12] = {{"July", 31},     {"August", 31},   {"September", 30}, {"October", 31},
                              {"November", 30}, {"December", 31}, {"January", 31},   {"February", 28},
                              {"March", 31},    {"April", 30},    {"May", 31},       {"June", 30}};
    const std::string& text = files.optional;
    std::size_t at = text.find("Weather summary for year");
    ASSERT_NE(at, std::string::npos);
    std::size_t day = dayOne;
    for (const Month& m : months) {
        double expectedMaximum = 0.0, expectedRain = 0.0;
        for (int i = 0; i < m.days; ++i, ++day) {
            expectedMaximum += maximum[day] / m.days;
            expectedRain += rain[day];
        }
        at = text.find(std::string("\n      ") + m.name + " ", at);
        ASSERT_NE(at, std::string::npos) << m.name;
        char name[16];
        double radiation, mean, high, low, total, wind;
        ASSERT_EQ(std::sscanf(text.c_str() + at, "%15s %lf %lf %lf %lf %lf %lf", name, &radiation, &mean,
                              &high, &low, &total, &wind),
                  7)
            << m.name;
        EXPECT_NEAR(high, expectedMaximum, 0.0051) << m.name;
        EXPECT_NEAR(total, expectedRain, 0.051) << m.name;
    }
}

// The rows of the resource-input table that ends an optional file: each
// row's label and its two numbers, energy and greenhouse gases.
struct ResourceLine {
    std::string label;
    double energy;
    double ghg;
};

std::vector<ResourceLine> ResourceTableLines(const std::string& optional) {
    std::vector<ResourceLine> rows;
    const auto title = optional.find("Energy use and GHG emissions during the manufacture");
    if (title == std::string::npos) return rows;
    std::istringstream table(optional.substr(title));
    for (std::string line; std::getline(table, line);) {
        if (line.rfind("       ", 0) != 0) continue;  // a title, heading or rule
        std::istringstream words(line);
        std::vector<std::string> word;
        for (std::string w; words >> w;) word.push_back(w);
        if (word.size() < 3) continue;
        ResourceLine row{};
        for (std::size_t k = 0; k + 2 < word.size(); ++k) row.label += (k > 0 ? " " : "") + word[k];
        row.energy = std::stod(word[word.size() - 2]);
        row.ghg = std::stod(word.back());
        rows.push_back(row);
    }
    return rows;
}

// The resource-input table shows what each input adds to the total of the
// inputs, and that total: the rows it shows add up to the total it shows, in
// energy and in greenhouse gases, whether the farm buys its electricity,
// sells what its digester makes beyond its use, or sells so much solar power
// that the sale takes off all that the other inputs burden.
struct ResourceCase {
    const char* what;
    const char* farm;
    float solarPanels;  // -1: as the example farm has
    bool english;
    bool electricitySold;  // the electricity row is a credit
};

void ExpectResourceRowsAddUpToTheTotal(const ResourceCase& c) {
    ScratchFolder scratch;
    auto farm = std::make_unique<FarmRecord>();
    CNexulFarm file;
    ASSERT_TRUE(file.Read(std::string(FARM_EXAMPLES_DIR "/") + c.farm, farm.get()));
    if (c.solarPanels >= 0) farm->SolarPanels = c.solarPanels;
    ASSERT_TRUE(file.Write("resources.frm", farm.get()));
    const std::vector<ResourceLine> rows =
        ResourceTableLines(RunAllTablesHere("resources.frm", 2, c.english).optional);

    ASSERT_GE(rows.size(), 2u) << "no inputs, or no total";
    const ResourceLine& total = rows.back();
    ASSERT_EQ(total.label, "Total");
    double energy = 0.0, ghg = 0.0;
    bool electricity = false;
    for (std::size_t k = 0; k + 1 < rows.size(); ++k) {
        energy += rows[k].energy;
        ghg += rows[k].ghg;
        if (rows[k].label != "Electricity") continue;
        electricity = true;
        EXPECT_EQ(rows[k].energy < 0, c.electricitySold) << rows[k].energy;
        EXPECT_EQ(rows[k].ghg < 0, c.electricitySold) << rows[k].ghg;
    }
    EXPECT_TRUE(electricity) << "no electricity row";
    // Every number is printed rounded to a whole unit: half a unit each.
    const double rounding = 0.5 * static_cast<double>(rows.size());
    EXPECT_NEAR(energy, total.energy, rounding) << "energy";
    EXPECT_NEAR(ghg, total.ghg, rounding) << "greenhouse gases";
    EXPECT_GE(total.energy, 0.0);
    EXPECT_GE(total.ghg, 0.0);
}

TEST(OptionalTablesOfARun, ResourceRowsAddUpToTheTotalShown) {
    const ResourceCase cases[] = {
        {"confined dairy", "dairy_confined.frm", -1, false, false},
        {"confined dairy in English units", "dairy_confined.frm", -1, true, false},
        {"digester selling power", "dairy_slatted_digester.frm", -1, false, true},
        {"9,000 solar panels", "dairy_confined.frm", 9000, false, true},
        {"9,000 solar panels in English units", "dairy_confined.frm", 9000, true, true},
    };
    for (const ResourceCase& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectResourceRowsAddUpToTheTotal(c);
    }
}

struct Example {
    std::string farm;
    bool english;
};

// Every bundled farm, in both unit systems.
std::vector<Example> EveryExample() {
    std::vector<std::string> farms;
    for (const auto& entry : std::filesystem::directory_iterator(FARM_EXAMPLES_DIR)) {
        if (entry.path().extension() == ".frm") farms.push_back(entry.path().filename().string());
    }
    std::sort(farms.begin(), farms.end());
    std::vector<Example> examples;
    for (const std::string& farm : farms) {
        examples.push_back({farm, false});
        examples.push_back({farm, true});
    }
    return examples;
}

// The files' check finds printf's texts of values that are no number, and
// only those.
TEST(FirstNotANumber, FindsWhatPrintfWritesForNoNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"\t  12.5  -nan  3.0", "-nan"}, {"1.0 inf\n", "inf"},     {"NaN", "NaN"}, {"x\t+INF", "+INF"},
        {"influence financial", ""},     {"infant 0.25 nano", ""},
    };
    for (const auto& [text, found] : cases) EXPECT_EQ(testing_support::FirstNotANumber(text), found) << text;
}

class EveryExampleFarm : public ::testing::TestWithParam<Example> {};

TEST_P(EveryExampleFarm, FilesHoldNoNonNumberAndNoDoubledPercent) {
    const Example example = GetParam();
    const RunFiles files = RunWithAllTables(example.farm, 1, example.english);
    for (const std::string* text : {&files.optional, &files.parameters}) {
        const char* which = text == &files.optional ? ".OPT" : ".PAR";
        EXPECT_FALSE(text->empty()) << which;
        EXPECT_EQ(testing_support::FirstNotANumber(*text), "") << which;
        EXPECT_EQ(text->find("%%"), std::string::npos) << which;
    }
    // Every code of the bundled farms has its name (a crop farm has no breed).
    if (example.farm != "crop_farm.frm") {
        EXPECT_EQ(files.parameters.find("Undefined (code"), std::string::npos);
    }
    EXPECT_NE(files.optional.find("Weather summary for year"), std::string::npos);
    EXPECT_NE(files.parameters.find("MANURE PARAMETERS"), std::string::npos);
    const char* windUnit = example.english ? "(mi/h)" : "(m/s)";
    EXPECT_NE(files.optional.find(windUnit), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(BothUnits, EveryExampleFarm, ::testing::ValuesIn(EveryExample()),
                         [](const ::testing::TestParamInfo<Example>& info) {
                             const std::string farm = info.param.farm.substr(0, info.param.farm.find('.'));
                             return farm + (info.param.english ? "_English" : "_Metric");
                         });

}  // namespace
