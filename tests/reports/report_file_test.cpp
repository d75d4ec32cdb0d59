// The report file: header, file handling and the annual tables read back
// column by column.
#include "reports/report_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "farmdata/run_state.h"
#include "farmdata/text.h"
#include "reports/end_of_run.h"
#include "reports/unit_conversion.h"
#include "reports/year_stats.h"
#include "test_support.h"

namespace {

using testing_support::LocalTime;
using testing_support::MessageRecorder;
using testing_support::ReadFile;
using testing_support::ScopedLocale;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

// Three years are enough to fill the mean, SD and CV rows, and since every test value rises by one
// a year, the mean equals the year-2 value.
constexpr int kYears = 3;

// getline drops each newline, and a trailing newline adds no empty line; a header starting with a
// newline gives an empty first line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Year rows and the three statistic rows of the table whose title holds `key`.
struct PrintedTable {
    std::vector<std::string> years;
    std::vector<std::string> stats;  // Mean, SD, CV
};

// Searches from the first line whose text holds key; if none does, the check fails and empty rows
// are returned.
PrintedTable FindTable(const std::vector<std::string>& lines, const std::string& key, int years) {
    PrintedTable table;
    std::size_t i = 0;
    while (i < lines.size() && lines[i].find(key) == std::string::npos) ++i;
    EXPECT_LT(i, lines.size()) << "no table titled " << key;
    // Collects the first years year rows after the title; the title and column heads fail the
    // test, since their first four characters after the tab are not all digits and spaces.
    for (; i < lines.size() && static_cast<int>(table.years.size()) < years; ++i) {
        // A year row starts "\t%4d ".
        const std::string& line = lines[i];
        // Year 1 printed as a tab, 3 spaces, 1 and a space passes, with the digit at position 4
        // and the space at 5; a row starting with Mean fails because M is not a digit.
        if (line.size() > 6 && line[0] == '\t' && line[5] == ' ' && line[4] != ' ' &&
            line.substr(1, 4).find_first_not_of(" 0123456789") == std::string::npos)
            table.years.push_back(line);
    }
    // The search for the statistic rows continues after the last year row, taking the first three
    // rows that start with Mean, SD or CV.
    for (; i < lines.size() && table.stats.size() < 3; ++i) {
        const std::string head = lines[i].substr(0, 6);
        if (head == "\tMean " || head == "\t  SD " || head == "\t  CV ") table.stats.push_back(lines[i]);
    }
    return table;
}

// The numbers of a row cut at the cells' fixed positions: cell i takes
// widths[i] + 1 characters from position 6 on.
std::vector<double> Cells(const std::string& line, const std::vector<int>& widths) {
    std::vector<double> cells;
    std::size_t start = 6;
    for (int w : widths) {
        cells.push_back(std::stod(line.substr(start, static_cast<std::size_t>(w) + 1)));
        start += static_cast<std::size_t>(w) + 1;
    }
    return cells;
}

// The printed length of a row: 6 + the sum of (width + 1); twelve gas cells of 8 give 6 + 12 x 9 =
// 114.
std::size_t LineLength(const std::vector<int>& widths) {
    std::size_t length = 6;
    for (int w : widths) length += static_cast<std::size_t>(w) + 1;
    return length;
}

class ReportFile : public ::testing::Test {
protected:
    void SetUp() override {
        CurrentFarmRecord = farm.get();
        farm->FarmType = FarmTypes::Dairy;
        CopyText(farm->WeatherFileName, "site.wth");
        FarmFileName = "dairy.frm";
        OutputTitle.clear();
        ReportOutputEnabled = 1;
        // Clearing every choice turns off Append too, so each open replaces the file unless a test
        // asks for append.
        ReportTableChoice = {};
        previousClock = platform::SetClock([this] { return now; });
    }
    void TearDown() override {
        CloseReportFile();
        platform::SetClock(previousClock);
        CurrentFarmRecord = nullptr;
        FarmFileName.clear();
        OutputTitle.clear();
        ReportOutputEnabled = 0;
        ReportTableChoice = {};
    }

    std::string Report() const { return ReadFile("farm.RPT"); }

    ScratchFolder folder;
    ScopedLocale locale{"C"};
    MessageRecorder messages;
    std::unique_ptr<FarmRecord> farm = std::make_unique<FarmRecord>();
    std::time_t now = LocalTime(2024, 3, 5, 12, 5, 9);  // a Tuesday, five past noon
    platform::Clock previousClock;
};

// Title lines are written as given: the percent sign here comes through unchanged.
TEST_F(ReportFile, HeaderNamesDateTimeFilesAndTitle) {
    OutputTitle = "Base run, 100% grazing";
    OpenReportFile("farm");
    CloseReportFile();
    EXPECT_EQ(Report(),
              "\n\tDate: 03/05/2024 TUE  Time: 12:05:09 PM\n"
              "\t   Farm File:    dairy.frm\n"
              "\tWeather File:     site.wth\n"
              "\tOutput Title: Base run, 100% grazing\n");
    EXPECT_TRUE(messages.messages().empty());

    OutputTitle.clear();
    OpenReportFile("farm");
    CloseReportFile();
    // Without a title the header is an empty line, then the date, farm and weather lines: 4 lines.
    EXPECT_EQ(Lines(Report()).size(), 4u) << "no title line without a title";
}

// Hour 0 prints as 00 AM, 12 as 12 PM and 13 as 01 PM; the weekday follows the date (3 March 2024
// is a Sunday).
TEST(ReportClock, HoursTwelveHourStyleAndWeekdays) {
    struct Case {
        int day, hour, minute;
        const char* date;
        const char* time;
    };
    const Case cases[] = {
        {5, 0, 30, "03/05/2024 TUE", "00:30:07 AM"},  // half past midnight keeps hour 0
        {5, 11, 59, "03/05/2024 TUE", "11:59:07 AM"}, {3, 12, 5, "03/03/2024 SUN", "12:05:07 PM"},
        {9, 13, 0, "03/09/2024 SAT", "01:00:07 PM"},  {4, 23, 59, "03/04/2024 MON", "11:59:07 PM"},
    };
    for (const Case& c : cases) {
        const std::time_t t = LocalTime(2024, 3, c.day, c.hour, c.minute, 7);
        // Not a fixture test, so each case restores the previous clock itself.
        const auto previous = platform::SetClock([t] { return t; });
        EXPECT_EQ(FormatDate(), c.date);
        EXPECT_EQ(FormatTimeOfDay(), c.time) << c.hour << ":" << c.minute;
        platform::SetClock(previous);
    }
}

TEST_F(ReportFile, AppendFlagAddsASecondRunBehindTheFirst) {
    ReportTableChoice(ReportChoice::Append) = 1;
    OpenReportFile("farm");
    CloseReportFile();
    const std::string first = Report();
    // A new time makes the second header tell from the first.
    now = LocalTime(2024, 3, 6, 8, 0, 0);
    OpenReportFile("farm");
    CloseReportFile();
    const std::string both = Report();
    // With Append on, the first run is kept byte for byte and the second header follows it
    // directly.
    ASSERT_EQ(both.substr(0, first.size()), first);
    const std::string secondDate = "\n\tDate: 03/06/2024 WED  Time: 08:00:00 AM\n";
    EXPECT_EQ(both.substr(first.size(), secondDate.size()), secondDate);

    ReportTableChoice(ReportChoice::Append) = 0;  // replaces the file
    OpenReportFile("farm");
    CloseReportFile();
    // With Append off the file again holds one header only.
    EXPECT_EQ(Report().size(), first.size());

    // A link of the report's name is neither read nor written through: the
    // report starts afresh in its place.
    std::filesystem::remove("farm.RPT");
    WriteFile("elsewhere.txt", "not a report\n");
    std::filesystem::create_symlink("elsewhere.txt", "farm.RPT");
    ReportTableChoice(ReportChoice::Append) = 1;
    OpenReportFile("farm");
    CloseReportFile();
    EXPECT_EQ(Report().size(), first.size());
    // The link itself is gone, and the file it pointed to still holds its text.
    EXPECT_FALSE(std::filesystem::is_symlink(std::filesystem::symlink_status("farm.RPT")));
    EXPECT_EQ(ReadFile("elsewhere.txt"), "not a report\n");
}

TEST_F(ReportFile, SwitchedOffDeletesAnOldReportAndWritesNothing) {
    WriteFile("farm.RPT", "an earlier run\n");
    ReportOutputEnabled = 0;
    OpenReportFile("farm");
    // A table written while output is off writes nothing and does not bring the file back.
    const auto fdcow = std::make_unique<FdcowRecord>();
    WriteFeedUseTable(1, kYears, *fdcow);
    CloseReportFile();
    EXPECT_FALSE(std::filesystem::exists("farm.RPT"));
}

TEST_F(ReportFile, BaseNameIsCutTo39Characters) {
    const std::string base(45, 'b');
    OpenReportFile(base);
    CloseReportFile();
    // The base name is cut to 39 characters before .RPT is added.
    EXPECT_TRUE(std::filesystem::exists(std::string(39, 'b') + ".RPT"));
}

TEST_F(ReportFile, AFileThatCannotBeOpenedEndsTheRunAndTheTablesSkipIt) {
    // The failed open records one message with the path and the system's reason, then throws
    // CUserException.
    EXPECT_THROW(OpenReportFile("no-such-folder/farm"), CUserException);
    const auto manure = std::make_unique<ManureRecord>();
    WriteAmmoniaTable(1, kYears, *manure, AmmoniaStats);  // no file: returns at once
    // With no file open, closing still returns true.
    EXPECT_TRUE(CloseReportFile());
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0],
              "Could not open Report Output file!\nno-such-folder/farm.RPT: No such file or directory");
}

// The manure production table: built afresh from the manure chain's annual
// values for the simulated years only, masses in the run's units.
TEST(ManureProductionYears, BuiltInBothUnitsForTheSimulatedYearsOnly) {
    const auto manure = std::make_unique<ManureRecord>();
    ManureRecord& m = *manure;
    // Year 1: 100 t of collected DM, 800 t wet manure and 20 t DM on pasture; the nutrient shares
    // apply to the collected DM.
    m.CollectedManureYear(1) = 100.0f;
    m.CollectedWetManureYear(1) = 800.0f;
    m.PastureManureYear(1) = 20.0f;
    m.ManureNutrientContent(1, 1) = 0.045f;
    m.ManureNutrientContent(2, 1) = 0.0125f;
    m.ManureNutrientContent(3, 1) = 0.03f;
    m.CollectedDmShare(1) = 0.125f;
    m.CollectedManureYear(2) = 999.0f;  // behind the simulated years
    // The eight columns: housing DM, wet mass, pasture DM, total 100 + 20 = 120, N 4.5, P2O5 1.25,
    // K2O 3, and the DM share as 12.5 percent.
    const float metric[8] = {100.0f,          800.0f,           20.0f,          120.0f,
                             0.045f * 100.0f, 0.0125f * 100.0f, 0.03f * 100.0f, 12.5f};

    using enum ManureProductionRow;
    AnnualRows<ManureProductionRow> table{};
    // Position 20 lies past the eight built columns; giving it a value shows the build clears the
    // whole table.
    const ManureProductionRow unused = AxisAt<ManureProductionRow>(20);
    table(unused, 1) = 7.0f;  // built afresh: an old value does not stay
    BuildManureProductionYears(1, 1, m, table);
    for (ManureProductionRow c : Each(HousingDm, DmShare))
        EXPECT_EQ(table(c, 1), metric[Position(c) - 1]) << "column " << Position(c);
    // Years beyond the count given stay zero, so the 999 of year 2 is not read.
    EXPECT_EQ(table(HousingDm, 2), 0.0f);
    EXPECT_EQ(table(unused, 1), 0.0f);

    BuildManureProductionYears(2, 1, m, table);
    for (ManureProductionRow c : Each(HousingDm, TotalDm))
        EXPECT_EQ(table(c, 1), metric[Position(c) - 1] * 1.1023f) << "column " << Position(c);
    for (ManureProductionRow c : Each(Nitrogen, DmShare))
        EXPECT_EQ(table(c, 1), metric[Position(c) - 1]) << "column " << Position(c);
    EXPECT_EQ(m.CollectedManureYear(1), 100.0f) << "the record stays metric";

    // A year count beyond the 26 slots builds the 26.
    BuildManureProductionYears(1, 40, m, table);
    // A count of 40 is held to the 26 slots, so year 2 is built and takes its 999.
    EXPECT_EQ(table(HousingDm, 2), 999.0f);
}

// Every table filled with values that tell their place: 100 x column (or
// row) + year, so a wrong column map, a wrong gas or a shifted cell shows.
class ReportTables : public ReportFile {
protected:
    void SetUp() override {
        ReportFile::SetUp();
        for (int y = 1; y <= kYears; ++y) {
            // A value shows its place: feed row 3 in year 2 is 302.
            for (FeedUseRow c : Each<FeedUseRow>()) fdcow->FeedUseRows(c, y) = 100.0f * Position(c) + y;
            for (ManureProductionRow c : Each<ManureProductionRow>())
                productionYears(c, y) = 100.0f * Position(c) + y;
            for (NitrogenRow r : Each<NitrogenRow>()) manure->NitrogenBalanceRows(r, y) = 100.0f * Position(r) + y;
            for (CarbonRow r : Each<CarbonRow>()) manure->CarbonBalanceRows(r, y) = 100.0f * Position(r) + y;
            for (Gas gas : Each<Gas>())
                for (int r = 1; r <= 12; ++r)
                    manure->Emissions(gas).Head(r, y) = 10000.0f * Position(gas) + 100.0f * r + y;
        }
        // These counts appear in the titles: the dairy title names cows, yearling and older
        // heifers; the beef title counts 40 + 35 + 12 = 87 young stock and 7 feeders.
        fdcow->NumberOfCows = 120;
        fdcow->NumberOfYoungHeifers = 40;
        fdcow->NumberOfOlderHeifers = 35;
        fdcow->NumberOfStockers = 12;
        fdcow->NumberOfFinishing = 7;
        // The dairy table prints milk times this factor, so the milk column shows double its
        // stored value.
        fdcow->MilkCorrectionFactor = 2.0f;
        // The statistics are built from the filled years before any table is written, as the
        // writers take them ready made.
        ComputeYearStats(fdcow->FeedUseRows, kYears, fdcow->FeedUseStats);
        ComputeYearStats(productionYears, kYears, productionStats);
        ComputeYearStats(manure->NitrogenBalanceRows, kYears, nitrogenStats);
        ComputeYearStats(manure->CarbonBalanceRows, kYears, carbonStats);
        for (Gas gas : Each<Gas>()) ComputeYearStats(manure->Emissions(gas).Head, kYears, gasStats(gas));
    }

public:  // read by the cases' writers
    std::unique_ptr<FdcowRecord> fdcow = std::make_unique<FdcowRecord>();
    std::unique_ptr<ManureRecord> manure = std::make_unique<ManureRecord>();
    AnnualRows<ManureProductionRow> productionYears{};
    RowStats<ManureProductionRow> productionStats{};
    RowStats<NitrogenRow> nitrogenStats{};
    RowStats<CarbonRow> carbonStats{};
    AxisTable<YearStats<12>, Gas> gasStats{};
};

struct TableCase {
    const char* name;
    const char* titleKey;
    // One width per printed cell, used to cut the row and to check its length.
    std::vector<int> widths;
    // The value expected in printed column i (0-based) of year y.
    std::function<double(int i, int y)> value;
    // Writes the table given the unit system, the year count and the fixture.
    std::function<void(int units, int years, ReportTables&)> write;
};

TEST_F(ReportTables, EveryTableReadsBackInItsRowsAndColumns) {
    // Each gas table prints 12 cells 8 wide, one per emission series.
    const std::vector<int> gasWidths(12, 8);
    auto gas = [](Gas g) {
        return [g](int i, int y) { return 10000.0 * Position(g) + 100.0 * (i + 1) + y; };
    };
    // The other N to the manure (column 12) is rows 33 + 7 + 10.
    const int nitrogenRows[] = {13, 1, 2, 3, 4, 5, 6, 15, 16, 18, 20, 0, 19};
    const TableCase cases[] = {
        {"feed use (dairy)",
         "FEED USE AND MILK PRODUCTION",
         {8, 7, 7, 7, 7, 8, 7, 7, 7, 7, 6, 6, 6, 6, 6, 8},
         [](int i, int y) { return i == 15 ? 2.0 * (1600 + y) : 100.0 * (i + 1) + y; },
         [](int u, int n, ReportTables& t) { WriteFeedUseTable(u, n, *t.fdcow); }},
        {"manure production",
         "MANURE PRODUCTION",
         {9, 8, 8, 8, 8, 8, 8, 7},
         [](int i, int y) { return 100.0 * (i + 1) + y; },
         [](int u, int n, ReportTables& t) {
             WriteManureProductionTable(u, n, t.productionYears, t.productionStats);
         }},
        {"nitrogen balance", "NITROGEN BALANCE", std::vector<int>(13, 9),
         [&](int i, int y) { return i == 11 ? 5000.0 + 3 * y : 100.0 * nitrogenRows[i] + y; },
         [](int u, int n, ReportTables& t) { WriteNitrogenBalanceTable(u, n, *t.manure, t.nitrogenStats); }},
        {"carbon balance, direct columns", "CARBON BALANCE", std::vector<int>(10, 9),
         [](int i, int y) {
             // Printed column i shows carbon row rows[i]; the two zeros mark computed columns.
             const int rows[] = {1, 2, 5, 6, 7, 0, 14, 10, 11, 0};
             // Methane in year 1 is 1501 + 1601 = 3102.
             if (i == 5) return 3100.0 + 2 * y;                    // methane: rows 15 + 16
             // In year 1 the net balance is 302 - 7007 = -6705.
             if (i == 9) return 300.0 + 2 * y - (7000.0 + 7 * y);  // net farm balance
             return 100.0 * rows[i] + y;
         },
         [](int u, int n, ReportTables& t) { WriteCarbonBalanceTable(u, n, *t.manure, t.carbonStats); }},
        {"ammonia", "AMMONIA EMISSIONS", gasWidths, gas(Gas::Ammonia),
         [](int u, int n, ReportTables& t) { WriteAmmoniaTable(u, n, *t.manure, t.gasStats[Gas::Ammonia]); }},
        {"hydrogen sulfide", "HYDROGEN SULFIDE EMISSIONS", gasWidths, gas(Gas::HydrogenSulfide),
         [](int u, int n, ReportTables& t) {
             WriteHydrogenSulfideTable(u, n, *t.manure, t.gasStats[Gas::HydrogenSulfide]);
         }},
        {"VOC", "VOLATILE ORGANIC COMPOUND EMISSIONS", gasWidths, gas(Gas::Voc),
         [](int u, int n, ReportTables& t) { WriteVocTable(u, n, *t.manure, t.gasStats[Gas::Voc]); }},
        {"methane", "METHANE EMISSIONS", gasWidths, gas(Gas::Methane),
         [](int u, int n, ReportTables& t) { WriteMethaneTable(u, n, *t.manure, t.gasStats[Gas::Methane]); }},
        {"nitrous oxide", "NITROUS OXIDE EMISSIONS", gasWidths, gas(Gas::NitrousOxide),
         [](int u, int n, ReportTables& t) {
             WriteNitrousOxideTable(u, n, *t.manure, t.gasStats[Gas::NitrousOxide]);
         }},
        {"biogenic CO2", "BIOGENIC CARBON DIOXIDE EMISSIONS", gasWidths, gas(Gas::CarbonDioxide),
         [](int u, int n, ReportTables& t) {
             WriteBiogenicCo2Table(u, n, *t.manure, t.gasStats[Gas::CarbonDioxide]);
         }},
    };

    // Each case opens a fresh report, with Append off, writes one table in metric units and reads
    // it back.
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.name);
        OpenReportFile("farm");
        c.write(1, kYears, *this);
        CloseReportFile();
        const PrintedTable table = FindTable(Lines(Report()), c.titleKey, kYears);
        ASSERT_EQ(table.years.size(), static_cast<std::size_t>(kYears));
        ASSERT_EQ(table.stats.size(), 3u);
        for (int y = 1; y <= kYears; ++y) {
            const std::string& line = table.years[static_cast<std::size_t>(y - 1)];
            // An exact length proves no cell is missing, extra or widened.
            EXPECT_EQ(line.size(), LineLength(c.widths)) << line;
            // A year row starts with a tab, three spaces, the year and a space.
            EXPECT_EQ(line.substr(0, 6), "\t   " + std::to_string(y) + " ");
            const std::vector<double> cells = Cells(line, c.widths);
            for (std::size_t i = 0; i < cells.size(); ++i)
                EXPECT_DOUBLE_EQ(cells[i], c.value(static_cast<int>(i), y))
                    << "column " << i + 1 << ", year " << y;
        }
        for (const std::string& line : table.stats) EXPECT_EQ(line.size(), LineLength(c.widths)) << line;
        // The mean of years 1, 2, 3 is the year-2 value.
        const std::vector<double> means = Cells(table.stats[0], c.widths);
        for (std::size_t i = 0; i < means.size(); ++i)
            EXPECT_NEAR(means[i], c.value(static_cast<int>(i), 2), 0.06) << "mean of column " << i + 1;
    }
}

// The milk mean and SD print doubled by the factor (the mean rounded to a whole number), while the
// CV, being a ratio, prints unchanged and the record keeps its stored values.
TEST_F(ReportTables, CorrectedMilkIsPrintedScaledWhileItsCvAndTheRecordStayAsTheyWere) {
    const float milkMean = fdcow->FeedUseStats(FeedUseRow::MilkOrWeightSold, StatEntry::Mean);
    const float milkSd = fdcow->FeedUseStats(FeedUseRow::MilkOrWeightSold, StatEntry::StandardDeviation);
    const float milkCv = fdcow->FeedUseStats(FeedUseRow::MilkOrWeightSold, StatEntry::CoefficientOfVariation);
    const float storedYear2 = fdcow->FeedUseRows(FeedUseRow::MilkOrWeightSold, 2);

    OpenReportFile("farm");
    WriteFeedUseTable(1, kYears, *fdcow);
    CloseReportFile();

    const std::vector<int> widths = {8, 7, 7, 7, 7, 8, 7, 7, 7, 7, 6, 6, 6, 6, 6, 8};
    const PrintedTable table = FindTable(Lines(Report()), "FEED USE AND MILK PRODUCTION", kYears);
    ASSERT_EQ(table.stats.size(), 3u);
    EXPECT_DOUBLE_EQ(Cells(table.stats[0], widths)[15], std::round(2.0 * milkMean));
    EXPECT_NEAR(Cells(table.stats[1], widths)[15], 2.0 * milkSd, 0.05);
    EXPECT_NEAR(Cells(table.stats[2], widths)[15], milkCv, 0.05);
    EXPECT_EQ(fdcow->FeedUseRows(FeedUseRow::MilkOrWeightSold, 2), storedYear2);
    EXPECT_EQ(fdcow->FeedUseStats(FeedUseRow::MilkOrWeightSold, StatEntry::Mean), milkMean);
}

// On a beef form the weight column prints the stored row-16 value, 1601 in year 1, with no
// correction factor.
TEST_F(ReportTables, BeefFormCountsYoungStockAndPrintsWeightUnscaled) {
    farm->FarmType = FarmTypes::BeefBackgrounding;
    OpenReportFile("farm");
    WriteFeedUseTable(1, kYears, *fdcow);
    CloseReportFile();
    const std::string text = Report();
    EXPECT_NE(
        text.find(
            "\n\tFEED USE AND NET ANIMAL GAIN:  Dry matter ( t ) consumed and net animal weight sold "
            "(kg) for 120 cows,  87 young stock,\n  \t                               and   7 feeders.\n"),
        std::string::npos);
    const std::vector<int> widths = {8, 7, 7, 7, 7, 8, 7, 7, 7, 7, 6, 6, 6, 6, 6, 8};
    const PrintedTable table = FindTable(Lines(text), "FEED USE AND NET ANIMAL GAIN", kYears);
    ASSERT_EQ(table.years.size(), 3u);
    EXPECT_DOUBLE_EQ(Cells(table.years[0], widths)[15], 1601.0);
}

TEST_F(ReportTables, CarbonBalanceRowsBalanceInBothUnitSystems) {
    // Row 16 (manure methane) is not among the rows converted to English
    // units, so the table converts it for the methane column.
    manure->CarbonBalanceRows(CarbonRow::ManureMethane, 1) = 50.0f;
    // Runs once for each unit system, writing afresh each time.
    for (int units : {1, 2}) {
        SCOPED_TRACE(units);
        OpenReportFile("farm");
        WriteCarbonBalanceTable(units, kYears, *manure, carbonStats);
        CloseReportFile();
        const std::vector<int> widths(10, 9);
        const PrintedTable table = FindTable(Lines(Report()), "CARBON BALANCE", kYears);
        ASSERT_EQ(table.years.size(), 3u);
        const std::vector<double> year1 = Cells(table.years[0], widths);
        // Only the methane row set here is converted; row 15 prints 1501 in both units since this
        // table does not convert it.
        const double factor = units == 2 ? 1.1023f : 1.0;
        // Year-1 methane is 1501 + 50 = 1551 in metric and 1501 + 55.1 = 1556.1 in English units.
        EXPECT_NEAR(year1[5], 1501 + 50 * factor, 0.5);
        // Inputs = respiration + methane + milk and animals + exported manure + net
        // (printed whole, so within the rounding of the cells).
        double outputs = 0;
        for (int i : {2, 3, 4, 5, 7, 8, 9}) outputs += year1[static_cast<std::size_t>(i)];
        // The balance holds within 1 since every cell is rounded to a whole number.
        EXPECT_NEAR(year1[0] + year1[1], outputs, 1.0);
        // The computed columns carry statistics of their own year values.
        const double methaneMean = (1501 + 1502 + 1503 + (50 + 1602 + 1603) * factor) / 3;
        EXPECT_NEAR(Cells(table.stats[0], widths)[5], methaneMean, 0.5);
    }
}

// Series 5 of the nitrous oxide record holds the indirect emission, not
// housing plus storage as for the other gases: its header says so, over the
// same pair of columns.
TEST_F(ReportTables, NitrousOxideHeaderNamesTheIndirectEmission) {
    OpenReportFile("farm");
    // The methane table is written first, to show that the housing-plus-storage heading used there
    // does not carry into the nitrous oxide table.
    WriteMethaneTable(1, kYears, *manure, gasStats[Gas::Methane]);
    WriteNitrousOxideTable(1, kYears, *manure, gasStats[Gas::NitrousOxide]);
    CloseReportFile();
    const std::string text = Report();
    const std::size_t nitrousAt = text.find("NITROUS OXIDE EMISSIONS");
    ASSERT_NE(nitrousAt, std::string::npos);
    const std::string methane = text.substr(0, nitrousAt);
    const std::string nitrous = text.substr(nitrousAt);
    EXPECT_NE(methane.find("Housing+storage"), std::string::npos);
    EXPECT_EQ(nitrous.find("Housing+storage"), std::string::npos);
    const std::string header =
        "\t           Housing       Manure storage          Field            Grazing     Indirect sources    "
        "     Total \n";
    const std::size_t headerAt = nitrous.find(header);
    ASSERT_NE(headerAt, std::string::npos);
    // Column pair 5 takes characters 78 to 95 of a line (a tab, the year, four
    // pairs of 9-character cells before it).
    const std::size_t label = header.find("Indirect sources");
    // Pair 5 begins after the tab, the year and eight cells of 9: 6 + 72 = 78.
    EXPECT_GE(label, 6u + 8u * 9u);
    // The label, 16 characters long, must end by 6 + 90 = 96, the end of the pair.
    EXPECT_LE(label + 16u, 6u + 10u * 9u);
}

// In English units the masses are titled ton and the milk and volatile losses lb.
TEST_F(ReportTables, EnglishUnitWordsInTheTitles) {
    OpenReportFile("farm");
    WriteFeedUseTable(2, kYears, *fdcow);
    WriteManureProductionTable(2, kYears, productionYears, productionStats);
    WriteNitrogenBalanceTable(2, kYears, *manure, nitrogenStats);
    WriteCarbonBalanceTable(2, kYears, *manure, carbonStats);
    WriteBiogenicCo2Table(2, kYears, *manure, gasStats[Gas::CarbonDioxide]);
    CloseReportFile();
    const std::string text = Report();
    for (const char* expected : {
             "Dry matter (ton) consumed by 120 lactating cows,  40 yearling heifers, and  35 heifers over 1 "
             "year old\n",
             "and energy corrected milk production (lb/cow).\n",
             "\t         DM(ton)  WM(ton)  DM(ton)  DM(ton)    N       P2O5      K2O     DM \n",
             "volatile losses from the farm (lb).\n",
             "emissions from the production system (ton).\n",
             "net emissions from the production system (lb).\n",
         })
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

TEST_F(ReportTables, WriteSummaryWritesTheChosenTablesInOrder) {
    // The unit conversion state is reset before and after, so the test starts from it and leaves
    // it reset.
    ResetUnitConversionState();
    // Manure production; the greenhouse gas entry writes the three greenhouse gases.
    ChooseOnly(ReportTableChoice, {ReportChoice::ManureProduction, ReportChoice::Greenhouse});
    auto general = std::make_unique<GeneralRecord>();
    WriteSummary("farm", 1, kYears, *general, *fdcow, *manure);
    const std::string text = Report();
    const std::size_t manureAt = text.find("MANURE PRODUCTION");
    const std::size_t methaneAt = text.find("METHANE EMISSIONS");
    const std::size_t nitrousAt = text.find("NITROUS OXIDE EMISSIONS");
    const std::size_t co2At = text.find("BIOGENIC CARBON DIOXIDE EMISSIONS");
    EXPECT_LT(manureAt, methaneAt);
    EXPECT_LT(methaneAt, nitrousAt);
    EXPECT_LT(nitrousAt, co2At);
    EXPECT_NE(co2At, std::string::npos);
    // Tables that were not chosen are not written.
    EXPECT_EQ(text.find("FEED USE"), std::string::npos);
    EXPECT_EQ(text.find("AMMONIA"), std::string::npos);

    ChooseOnly(ReportTableChoice, {ReportChoice::CarbonDioxide});  // selects nothing
    WriteSummary("farm", 1, kYears, *general, *fdcow, *manure);
    // The second call rewrites the file, which holds only the 4 header lines.
    EXPECT_EQ(Lines(Report()).size(), 4u);
    ResetUnitConversionState();
}

}  // namespace
