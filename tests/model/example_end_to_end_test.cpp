// End-to-end runs of every bundled farm, in metric and in English units,
// through the headless driver with every output switch on and every table
// chosen, for two weather years: the files the switches ask for are written
// and the run gives no model warning; the statistics rows of the report agree
// with its year rows; the chart data file holds the last year's daily records;
// the carbon-dioxide-equivalent record and the housing-plus-storage and
// whole-farm series are the sums they stand for; and the manure's nitrogen
// closes: what the herd excretes (with the manure imported) is lost from
// housing, storage, field and pasture, denitrified, left to the crops or
// exported, and the report's nitrogen balance books each kilogram once.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "example_run_support.h"
#include "model/manure_state.h"
#include "records/records.h"
#include "reports/chart_data_file.h"
#include "test_support.h"

namespace {

constexpr int kYears = 2;

struct Example {
    const char* farm;
    const char* outputBase;
    bool english;
};

const Example kExamples[] = {
    {"dairy_confined.frm", "confined", false},
    {"dairy_confined.frm", "confined", true},
    {"dairy_grazing.frm", "grazing", false},
    {"dairy_grazing.frm", "grazing", true},
    {"dairy_bedded_pack.frm", "pack", false},
    {"dairy_bedded_pack.frm", "pack", true},
    {"beef_cow_calf.frm", "cowcalf", false},
    {"beef_cow_calf.frm", "cowcalf", true},
    {"beef_backgrounding.frm", "feedlot", false},
    {"beef_backgrounding.frm", "feedlot", true},
    {"crop_farm.frm", "cropfarm", false},
    {"crop_farm.frm", "cropfarm", true},
    {"dairy_slatted_digester.frm", "slatdige", false},
    {"dairy_slatted_digester.frm", "slatdige", true},
    {"dairy_acidified_slurry.frm", "acidslur", false},
    {"dairy_acidified_slurry.frm", "acidslur", true},
};

void PrintTo(const Example& example, std::ostream* out) {
    *out << example.farm << (example.english ? " (English units)" : " (metric units)");
}

// ---------------------------------------------------------------------------
// The report's tables: year rows and their statistics
// ---------------------------------------------------------------------------

// One printed number and the half unit of its last printed digit.
struct Cell {
    double value;
    double halfUnit;
};

// The cells of a table row after its first field ("   1", "Mean", "  SD").
std::vector<Cell> Cells(const std::string& rest) {
    std::vector<Cell> cells;
    std::istringstream words(rest);
    std::string word;
    while (words >> word) {
        char* end = nullptr;
        const double value = std::strtod(word.c_str(), &end);
        if (end == word.c_str() || *end != '\0') return {};  // not a row of numbers
        const auto point = word.find('.');
        const int decimals = point == std::string::npos ? 0 : static_cast<int>(word.size() - point - 1);
        cells.push_back({value, 0.5 * std::pow(10.0, -decimals)});
    }
    return cells;
}

// A row "\t<label> <numbers>": its label (trimmed) and cells.
bool SplitRow(const std::string& line, std::string& label, std::vector<Cell>& cells) {
    if (line.size() < 6 || line[0] != '\t') return false;
    label = line.substr(1, 5);
    label.erase(0, label.find_first_not_of(' '));
    label.erase(label.find_last_not_of(' ') + 1);
    cells = Cells(line.substr(6));
    return !label.empty() && !cells.empty();
}

struct StatTable {
    int firstLine;                         // of its year 1 row, counted from 1
    std::vector<std::vector<Cell>> years;  // rows 1..kYears
    std::vector<Cell> mean, sd, cv;
};

// Every table of year rows 1..kYears followed, within a few lines, by its
// "Mean", "SD" and "CV" rows.
std::vector<StatTable> StatTables(const std::string& report) {
    std::vector<std::string> lines;
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::vector<StatTable> tables;
    std::string label;
    std::vector<Cell> cells;
    for (std::size_t i = 0; i + kYears < lines.size(); ++i) {
        if (!SplitRow(lines[i], label, cells) || label != "1") continue;
        StatTable table{static_cast<int>(i + 1), {cells}, {}, {}, {}};
        std::size_t j = i + 1;
        for (int y = 2; y <= kYears && j < lines.size(); ++y, ++j) {
            if (!SplitRow(lines[j], label, cells) || label != std::to_string(y)) break;
            table.years.push_back(cells);
        }
        if (static_cast<int>(table.years.size()) != kYears) continue;
        for (std::size_t k = j; k < std::min(lines.size(), j + 4); ++k) {
            if (SplitRow(lines[k], label, cells) && label == "Mean" && k + 2 < lines.size()) {
                table.mean = cells;
                if (SplitRow(lines[k + 1], label, cells) && label == "SD") table.sd = cells;
                if (SplitRow(lines[k + 2], label, cells) && label == "CV") table.cv = cells;
                break;
            }
        }
        if (!table.mean.empty()) tables.push_back(table);
        i = j - 1;
    }
    return tables;
}

// The mean is the plain mean of the years, the standard deviation the
// population one (divided by the number of years), the coefficient of
// variation 100 x SD / |mean|. Each printed figure may be off by half a unit
// of its last digit, and so may each year's; the bounds below carry those
// roundings through each formula (the population SD moves by at most the
// largest change of a value).
void ExpectStatisticsOfTheYears(const StatTable& table) {
    SCOPED_TRACE("table whose year 1 row is line " + std::to_string(table.firstLine));
    const std::size_t columns = table.mean.size();
    ASSERT_EQ(table.sd.size(), columns);
    ASSERT_EQ(table.cv.size(), columns);
    for (const auto& row : table.years) ASSERT_EQ(row.size(), columns);
    for (std::size_t c = 0; c < columns; ++c) {
        SCOPED_TRACE("column " + std::to_string(c + 1));
        double sum = 0.0, yearHalfUnit = 0.0;
        for (const auto& row : table.years) {
            sum += row[c].value;
            yearHalfUnit = std::max(yearHalfUnit, row[c].halfUnit);
        }
        const double mean = sum / kYears;
        double squares = 0.0;
        for (const auto& row : table.years) squares += (row[c].value - mean) * (row[c].value - mean);
        const double sd = std::sqrt(squares / kYears);
        const Cell& printedMean = table.mean[c];
        const Cell& printedSd = table.sd[c];
        const Cell& printedCv = table.cv[c];
        const double slack = 1e-6 * (std::fabs(mean) + 1.0);
        EXPECT_NEAR(printedMean.value, mean, printedMean.halfUnit + yearHalfUnit + slack);
        EXPECT_NEAR(printedSd.value, sd, printedSd.halfUnit + yearHalfUnit + slack);
        // The CV from the printed mean and SD, where the mean is far enough
        // from 0 for their roundings to leave it a figure.
        const double m = std::fabs(printedMean.value);
        if (m > 20.0 * printedMean.halfUnit) {
            const double cv = 100.0 * printedSd.value / m;
            const double bound =
                printedCv.halfUnit +
                100.0 * (printedSd.halfUnit / (m - printedMean.halfUnit) +
                         printedSd.value * printedMean.halfUnit / (m * (m - printedMean.halfUnit)));
            EXPECT_NEAR(printedCv.value, cv, bound + 1e-6);
        }
    }
}

// ---------------------------------------------------------------------------
// The daily records of the last year
// ---------------------------------------------------------------------------

float Day(Gas gas, Source series, int day) {
    return MANURE.Emissions(gas).Series(series, day);
}

// The chart data file holds, for days 1-365 of the last year, 100 times the
// kilograms a day of the records it names (metric in either unit system),
// each printed with two decimals; day 366 and the three annual series are 0.
void ExpectChartDataOfTheRecords(const std::filesystem::path& file) {
    CChartDataFile chart(file.string());
    std::string title;
    ASSERT_TRUE(chart.OpenWithTitle(title));
    // Every day at 100 times its kilograms; the net whole-farm carbon
    // dioxide only when above 0.
    auto hundredfold = [](float kg) { return kg * 100.0; };
    auto positive = [](float kg) { return kg > 0.0f ? kg * 100.0 : 0.0; };
    struct ChartSource {
        Gas gas;
        Source series;
        double (*stored)(float);
    };
    const ChartSource sources[14] = {
        {Gas::Methane, Source::HousingAndStorage, hundredfold},
        {Gas::Methane, Source::WholeFarm, hundredfold},
        {Gas::Voc, VocSource::Silo, hundredfold},
        {Gas::Voc, VocSource::WholeFarm, hundredfold},
        {Gas::CarbonDioxide, Source::HousingAndStorage, hundredfold},
        {Gas::CarbonDioxide, Source::WholeFarm, positive},
        {Gas::Co2Equivalent, Source::HousingAndStorage, hundredfold},
        {Gas::Co2Equivalent, Source::WholeFarm, hundredfold},
        {Gas::CarbonDioxide, Source::HousingAndStorage, hundredfold},
        {Gas::CarbonDioxide, Source::WholeFarm, positive},
        {Gas::Ammonia, Source::HousingAndStorage, hundredfold},
        {Gas::Ammonia, Source::WholeFarm, hundredfold},
        {Gas::HydrogenSulfide, Source::HousingAndStorage, hundredfold},
        {Gas::HydrogenSulfide, Source::WholeFarm, hundredfold},
    };
    ChartSeries values{};
    for (int s = 0; s < kChartSeriesCount; ++s) {
        SCOPED_TRACE("chart series " + std::to_string(s));
        ASSERT_TRUE(chart.ReadSeries(values));
        for (int d = 1; d <= kDaysPerYear; ++d) {
            const double expected =
                s < 14 ? sources[s].stored(Day(sources[s].gas, sources[s].series, d)) : 0.0;
            ASSERT_NEAR(values[d - 1], expected, 0.005 + 1e-6 * std::fabs(expected)) << "day " << d;
        }
        EXPECT_EQ(values[kChartSeriesValues - 1], 0.0f);
    }
    EXPECT_TRUE(chart.Close());
}

// Every series and day of the carbon-dioxide-equivalent record is 27 x
// methane + 273 x nitrous oxide.
void ExpectCo2Equivalents() {
    for (Source s : Each<Source>()) {
        for (int d = 1; d <= kDaysPerYear; ++d) {
            const double expected = 27.0 * Day(Gas::Methane, s, d) + 273.0 * Day(Gas::NitrousOxide, s, d);
            ASSERT_NEAR(Day(Gas::Co2Equivalent, s, d), expected, 1e-5 * std::fabs(expected) + 1e-6)
                << "series " << Position(s) << ", day " << d;
        }
    }
}

// Whether `total` is the sum of `series` of `gas` on day d, to single-precision
// rounding of the terms (the field's carbon dioxide uptake and the grazing's
// respiration nearly cancel).
::testing::AssertionResult SumOfSeries(float total, Gas gas, std::initializer_list<Source> series, int d) {
    double sum = 0.0, magnitude = std::fabs(total);
    for (Source s : series) {
        sum += Day(gas, s, d);
        magnitude += std::fabs(Day(gas, s, d));
    }
    if (std::fabs(total - sum) <= 1e-6 * (magnitude + 1.0)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "gas " << Position(gas) << ", day " << d << ": " << total << " against the sum " << sum;
}

// Series 5 and 6 as the records define them, day by day:
//   ammonia, hydrogen sulfide, methane: 5 = housing + storage, 6 = 5 + field + grazing;
//   nitrous oxide: 5 the indirect emission, the same every day; 6 = 1 + 2 + 3 + 4 + 5;
//   carbon dioxide: 5 = housing + storage, 6 = 5 + grazing + field (the crops' uptake);
//   volatile organic compounds: 6 = silo + silage feeding + housing manure + storage + field and pasture.
void ExpectSeriesFiveAndSix() {
    using enum Source;
    for (Gas gas : {Gas::Ammonia, Gas::HydrogenSulfide, Gas::Methane, Gas::CarbonDioxide}) {
        for (int d = 1; d <= kDaysPerYear; ++d) {
            ASSERT_TRUE(SumOfSeries(Day(gas, HousingAndStorage, d), gas, {Housing, Storage}, d));
            ASSERT_TRUE(SumOfSeries(Day(gas, WholeFarm, d), gas, {Housing, Storage, Field, Grazing}, d));
        }
    }
    const Gas n2o = Gas::NitrousOxide;
    const Source indirect = HousingAndStorage;  // nitrous oxide's indirect emission
    for (int d = 1; d <= kDaysPerYear; ++d) {
        ASSERT_GE(Day(n2o, indirect, d), 0.0f);
        ASSERT_TRUE(SumOfSeries(Day(n2o, indirect, d), n2o, {indirect}, 1))
            << "the indirect emission, day " << d;
        ASSERT_TRUE(
            SumOfSeries(Day(n2o, WholeFarm, d), n2o, {Housing, Storage, Field, Grazing, indirect}, d));
        ASSERT_TRUE(SumOfSeries(Day(Gas::Voc, VocSource::WholeFarm, d), Gas::Voc,
                                {VocSource::Silo, VocSource::SilageFeeding, VocSource::HousingManure,
                                 VocSource::ManureStorage, VocSource::FieldAndPasture},
                                d));
    }
}

// ---------------------------------------------------------------------------
// The manure's nitrogen
// ---------------------------------------------------------------------------

// The nitrogen the manure chain takes out of the manure, year by year: what
// is left after its losses is the nitrogen available to crops, less what is
// exported. Not in this balance, because they are booked on the crops'
// nitrogen after it was set: the cropland ammonia the year balance adds to
// the field row, the leaching of row 15 and the field's nitrous oxide.

float NB(int row, int year) {
    return MANURE.NitrogenBalanceRows(AxisAt<NitrogenRow>(row), year);
}

// The year's nitrous oxide of a series [kg N2O], from its annual mean.
double YearNitrousOxide(Source series, int year) {
    return kDaysPerYear * double(MANURE.Emissions(Gas::NitrousOxide).YearMean(series, year));
}

struct NitrogenBalance {
    double produced;         // manure N produced + imported + taken in beside the excreta [kg N]
    double housing;          // volatile loss from housing
    double storage;          // volatile loss from storage
    double field;            // volatile loss of the manure spread (the cropland ammonia apart)
    double pasture;          // volatile loss on pasture
    double denitrified;      // nitric oxide, dinitrogen and nitrous oxide N of housing and storage
    double crops;            // N available to crops
    double exported;         // N in manure exported
    double croplandAmmonia;  // the field row's cropland ammonia of the manure's N, booked after
    double gap() const {
        return produced - housing - storage - field - croplandAmmonia - pasture - denitrified - crops -
               exported;
    }
};

// The report's nitrogen balance, as a reader adds it up: the volatile losses
// of housing, storage, field (the manure's cropland ammonia included, which
// the N available to crops no longer holds) and pasture, the N available to
// crops and the N denitrified (row 16) each book nitrogen that left the
// manure at one place only, so together they hold no more than the manure N
// produced and imported, to within 1 % (the nitrous oxide and dinitrogen of
// the pasture's soil, a few kilograms, are booked in row 16 while the crops'
// N is counted without them).
void ExpectReportedNitrogenCountedOnce(int y, const NitrogenBalance& n) {
    const double denitrified = NB(16, y);
    EXPECT_LE(denitrified, double(NB(1, y))) << "N denitrified against the manure N produced";
    const double columns = double(NB(2, y)) + NB(3, y) + NB(4, y) + NB(5, y) + NB(6, y) + denitrified;
    EXPECT_LE(columns, 1.01 * n.produced + 1.0)
        << "housing, storage, field, pasture, crops and denitrified against the manure N";
}

NitrogenBalance ManureNitrogen(int y) {
    NitrogenBalance n{};
    // Beside the manure N produced and imported, the nitrogen the herd did
    // not excrete: what the dry lots' soil gave off, the stacks' added
    // material.
    n.produced = double(NB(1, y)) + Chain.Manure.ImportedManureN + NB(7, y) + NB(10, y);
    n.housing = NB(2, y);
    n.storage = NB(3, y);
    n.pasture = NB(5, y);
    // Row 14 holds the volatile losses of rows 2-5 as the manure chain left
    // them; the year balance then adds the cropland ammonia to row 4.
    n.field = double(NB(14, y)) - NB(2, y) - NB(3, y) - NB(5, y);
    n.croplandAmmonia = NB(4, y) - n.field;
    constexpr double kNPerN2O = 28.0 / 44.0;
    n.denitrified = double(NB(23, y)) + NB(24, y) + NB(25, y) + NB(26, y) + NB(31, y) +
                    kNPerN2O * (YearNitrousOxide(Source::Housing, y) + YearNitrousOxide(Source::Storage, y));
    n.crops = NB(6, y);
    n.exported = NB(19, y);
    return n;
}

// ---------------------------------------------------------------------------
// The runs
// ---------------------------------------------------------------------------

class ExampleEndToEnd : public ::testing::TestWithParam<Example> {};

TEST_P(ExampleEndToEnd, TwoYearsWithEverySwitchAndTable) {
    const Example& example = GetParam();
    testing_support::ScratchFolder scratch;
    std::vector<std::string> options = {"--all-tables"};
    if (example.english) options.push_back("--english");
    std::vector<std::string> messages;
    const int status =
        example_run::RunExampleFarmInto(example.farm, kYears, scratch.path(), options, messages);
    ASSERT_EQ(status, run_farm::kSuccess) << ::testing::PrintToString(messages);
    EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(messages);

    // Every file the switches ask for, and a warning file left empty.
    const std::string base = example.outputBase;
    for (const std::string& name :
         {base + ".PAR", base + ".OPT", base + ".RPT", base + ".SMR", std::string(kChartDataFileName)}) {
        std::error_code error;
        EXPECT_GT(std::filesystem::file_size(scratch.file(name), error), 0u) << name;
    }
    EXPECT_EQ(testing_support::ReadFile(scratch.file("warning.msg")), "") << "model warnings";
    const std::string report = testing_support::ReadFile(scratch.file(base + ".RPT"));
    const std::string summary = testing_support::ReadFile(scratch.file(base + ".SMR"));
    EXPECT_EQ(testing_support::FirstNotANumber(report), "");
    EXPECT_EQ(testing_support::FirstNotANumber(summary), "");

    {
        SCOPED_TRACE("statistics rows");
        const std::vector<StatTable> tables = StatTables(report);
        // Feed use, manure, nitrogen, the carbon balance and six gases, each
        // read whole.
        std::size_t meanRows = 0;
        for (std::size_t at = report.find("\n\tMean"); at != std::string::npos;
             at = report.find("\n\tMean", at + 1))
            ++meanRows;
        EXPECT_EQ(meanRows, 10u);
        EXPECT_EQ(tables.size(), meanRows);
        for (const StatTable& table : tables) ExpectStatisticsOfTheYears(table);
    }
    {
        SCOPED_TRACE("chart data");
        ExpectChartDataOfTheRecords(scratch.file(kChartDataFileName));
    }
    {
        SCOPED_TRACE("carbon dioxide equivalents");
        ExpectCo2Equivalents();
    }
    {
        SCOPED_TRACE("series 5 and 6");
        ExpectSeriesFiveAndSix();
    }
    for (int y = 1; y <= kYears; ++y) {
        SCOPED_TRACE("the manure's nitrogen, year " + std::to_string(y));
        const NitrogenBalance n = ManureNitrogen(y);
        EXPECT_NEAR(n.gap(), 0.0, 0.005 * n.produced + 1.0);
        EXPECT_GE(n.croplandAmmonia, -0.001 * n.produced)
            << "the field row below the manure's own field loss";
        ExpectReportedNitrogenCountedOnce(y, n);
    }
}

// The output switches of the run dialog decide which files a run leaves: a
// file switched off is removed (an old one of that name included), one
// switched on is written afresh, and the chart data and warning files are
// written whatever the switches.
TEST(ExampleOutputSwitches, EachFileIsWrittenOnlyWhenItsSwitchIsOn) {
    const char* const kFiles = "OPRS";
    const std::string names[4] = {"grazing.OPT", "grazing.PAR", "grazing.RPT", "grazing.SMR"};
    for (const std::string outputs : {"", "O", "P", "R", "S", "OPRS"}) {
        SCOPED_TRACE("--outputs \"" + outputs + "\"");
        testing_support::ScratchFolder scratch;
        for (const std::string& name : names) testing_support::WriteFile(scratch.file(name), "stale");
        testing_support::WriteFile(scratch.file(kChartDataFileName), "stale");
        std::vector<std::string> messages;
        ASSERT_EQ(example_run::RunExampleFarmInto("dairy_grazing.frm", 1, scratch.path(),
                                                  {"--outputs", outputs}, messages),
                  run_farm::kSuccess)
            << ::testing::PrintToString(messages);
        for (int k = 0; k < 4; ++k) {
            const bool on = outputs.find(kFiles[k]) != std::string::npos;
            EXPECT_EQ(std::filesystem::exists(scratch.file(names[k])), on) << names[k];
            if (on) {
                EXPECT_NE(testing_support::ReadFile(scratch.file(names[k])), "stale") << names[k];
            }
        }
        EXPECT_EQ(testing_support::ReadFile(scratch.file(kChartDataFileName)).rfind("stale", 0),
                  std::string::npos);
        EXPECT_TRUE(std::filesystem::exists(scratch.file("warning.msg")));
    }
}

INSTANTIATE_TEST_SUITE_P(Farms, ExampleEndToEnd, ::testing::ValuesIn(kExamples),
                         [](const ::testing::TestParamInfo<Example>& info) {
                             return std::string(info.param.outputBase) +
                                    (info.param.english ? "_English" : "_Metric");
                         });

}  // namespace
