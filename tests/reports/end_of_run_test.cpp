// The end of a run: WriteSummary's units, statistics and chart data file,
// and the warning file.
#include "reports/end_of_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "farmdata/run_state.h"
#include "farmdata/warning_file.h"
#include "reports/chart_data_file.h"
#include "reports/unit_conversion.h"
#include "reports/year_stats.h"
#include "test_support.h"

namespace {

using testing_support::MessageRecorder;
using testing_support::ReadFile;
using testing_support::ScopedLocale;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

// Copies a record byte for byte into a new heap object, so that any later change to a whole record
// can be detected with SameBytes.
template <typename R>
std::unique_ptr<R> ByteCopy(const R& r) {
    auto copy = std::make_unique<R>();
    std::memcpy(static_cast<void*>(copy.get()), &r, sizeof r);
    return copy;
}

template <typename R>
bool SameBytes(const R& a, const R& b) {
    // Compares every one of the sizeof bytes, so equality means nothing in the record was altered.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class EndOfRun : public ::testing::Test {
protected:
    void SetUp() override {
        // Conversion state and all report switches are reset first, so no test sees another test's
        // units or tables.
        ResetUnitConversionState();
        ReportOutputEnabled = 1;
        // Turns on every report table except Append.
        for (ReportChoice entry : Each<ReportChoice>())
            ReportTableChoice(entry) = entry == ReportChoice::Append ? 0 : 1;
        ResultsAvailable = 0;
        OutputTitle = "Three years";

        // Three simulated years of results; the values do not survive x * f / f.
        for (int y = 1; y <= 3; ++y) {
            // k is the year, 1 to 3. For rows linear in k, the mean over the years is the year-2
            // value; for example, 101.3 * 2 = 202.6 for HqSilage.
            const float k = static_cast<float>(y);
            general->ForageYearRows(ForageYearRow::HqSilage, y) = 101.3f * k;
            general->WaterUseRows(WaterUseRow::FeedProduction, y) = 4321.7f + 0.37f * k;
            general->FossilEnergyRows(FossilEnergyRow::Footprint, y) = 3.3f + 0.1f * k;
            fdcow->FeedUseRows(FeedUseRow::MilkOrWeightSold, y) = 9123.1f + 7.7f * k;
            manure->NitrogenBalanceRows(NitrogenRow::ManureProduced, y) = 1234.56f * k;
            manure->NitrogenBalanceRows(NitrogenRow::AnimalEfficiency, y) = 25.0f;
            manure->CarbonBalanceRows(CarbonRow::ImportedManure, y) = 11.11f * k;
            manure->Emissions(Gas::Ammonia).YearMean(Source::Housing, y) = 10.0f * (2 * k - 1);  // 10, 30, 50
            manure->Emissions(Gas::Methane).YearMean(Source::WholeFarm, y) = 333.3f + k;
            manure->GhgFootprintRows(GhgRow::Animals, y) = 700000.7f * k;
            manure->CollectedManureYear(y) = 300.0f + k;
            manure->CollectedDmShare(y) = 0.125f;
        }
        // Every day of whole-farm ammonia is 12.5 kg, which the chart file shows as 1250.00.
        for (int day = 1; day <= kDaysPerYear; ++day)
            manure->Emissions(Gas::Ammonia).Series(Source::WholeFarm, day) = 12.5f;
    }
    void TearDown() override {
        // These globals outlive the fixture, so they are cleared here.
        ReportOutputEnabled = 0;
        ReportTableChoice = {};
        ResultsAvailable = 0;
        OutputTitle.clear();
        ResetUnitConversionState();
    }

    // Units 1 give metric output and 2 English, as the tests below expect. Three years are
    // summarised for the farm named "farm", whose files are farm.RPT and farm.SMR.
    void Summarise(int units) { WriteSummary("farm", units, 3, *general, *fdcow, *manure); }

    ScratchFolder folder;
    // Pins the C locale so that numbers in the chart file use a decimal point.
    ScopedLocale locale{"C"};
    std::unique_ptr<GeneralRecord> general = std::make_unique<GeneralRecord>();
    std::unique_ptr<FdcowRecord> fdcow = std::make_unique<FdcowRecord>();
    std::unique_ptr<ManureRecord> manure = std::make_unique<ManureRecord>();
};

TEST_F(EndOfRun, EnglishSummaryLeavesTheRecordsByteIdentical) {
    const auto g0 = ByteCopy(*general);
    const auto f0 = ByteCopy(*fdcow);
    const auto m0 = ByteCopy(*manure);

    Summarise(2);

    // Apart from the two statistics members the summary writes, every byte is back.
    g0->ForageYearStats = general->ForageYearStats;
    f0->FeedUseStats = fdcow->FeedUseStats;
    EXPECT_TRUE(SameBytes(*general, *g0));
    EXPECT_TRUE(SameBytes(*fdcow, *f0));
    // The values do not survive multiplying and dividing by a factor, so restoring them by
    // dividing again would fail this check; only the exact metric bytes pass.
    EXPECT_TRUE(SameBytes(*manure, *m0));
    // The statistics hold the run's units (float rounding of the sums aside).
    EXPECT_FLOAT_EQ(AmmoniaStats(MeanHeadRow(Source::Housing), StatEntry::Mean), 30.0f * 2.2046f);
    // Population deviation, sqrt((400 + 0 + 400) / 3), as a percent of the mean 30. The ratio has
    // no unit, so the factor cancels.
    EXPECT_FLOAT_EQ(AmmoniaStats(MeanHeadRow(Source::Housing), StatEntry::CoefficientOfVariation),
                    100.0f * std::sqrt(800.0f / 3) / 30.0f);
    EXPECT_FLOAT_EQ(general->ForageYearStats(ForageYearRow::HqSilage, StatEntry::Mean), 202.6f * 1.1023f);
    EXPECT_FLOAT_EQ(fdcow->FeedUseStats(FeedUseRow::MilkOrWeightSold, StatEntry::Mean), (9123.1f + 15.4f) * 2.2046f);
    // Efficiency is a ratio and stays at 25 in either unit system.
    EXPECT_FLOAT_EQ(NitrogenBalanceStats(NitrogenRow::AnimalEfficiency, StatEntry::Mean), 25.0f);
    EXPECT_FLOAT_EQ(FossilEnergyStats(FossilEnergyRow::Footprint, StatEntry::Mean), 3.5f * 0.42991924f);
    EXPECT_FLOAT_EQ(CarbonBalanceStats(CarbonRow::ImportedManure, StatEntry::Mean), 22.22f * 1.1023f);
    EXPECT_FLOAT_EQ(ManureProductionStats(ManureProductionRow::HousingDm, StatEntry::Mean), 302.0f * 1.1023f);
    // A share of 0.125 is reported as 12.5 percent, with no unit factor.
    EXPECT_FLOAT_EQ(ManureProductionStats(ManureProductionRow::DmShare, StatEntry::Mean), 12.5f);
    EXPECT_EQ(ResultsAvailable, 1);
}

TEST_F(EndOfRun, AMetricResummaryReportsWhatAMetricRunReports) {
    Summarise(1);
    // Snapshot of the metric statistics and chart file, to compare after an English summary has
    // run in between.
    const YearStats<12> methane = MethaneStats;
    const RowStats<FeedUseRow> feedUse = fdcow->FeedUseStats;
    const RowStats<GhgRow> ghg = GhgFootprintStats;
    const std::string chart = ReadFile(kChartDataFileName);

    Summarise(2);
    // The English summary does change the statistics, so the matches that follow are not trivial.
    EXPECT_NE(std::memcmp(&MethaneStats, &methane, sizeof methane), 0);
    Summarise(1);
    // Back in metric, every snapshot matches byte for byte, so nothing from the English run
    // lingers.
    EXPECT_EQ(std::memcmp(&MethaneStats, &methane, sizeof methane), 0);
    EXPECT_EQ(std::memcmp(&fdcow->FeedUseStats, &feedUse, sizeof feedUse), 0);
    EXPECT_EQ(std::memcmp(&GhgFootprintStats, &ghg, sizeof ghg), 0);
    EXPECT_EQ(ReadFile(kChartDataFileName), chart);
}

TEST_F(EndOfRun, ChartDataFileIsWrittenInMetricWhateverTheSwitches) {
    ReportOutputEnabled = 0;
    // A sentinel value: with the report off, these tables are not computed, so it must survive.
    CarbonBalanceStats(CarbonRow::ImportedManure, StatEntry::Mean) = -1.0f;  // only the report's balance tables compute it
    WriteFile(kChartDataFileName, "stale");

    // Units 2 still give metric chart values, so 12.5 kg at 100 times reads 1250.00.
    Summarise(2);

    EXPECT_EQ(ResultsAvailable, 1);
    EXPECT_EQ(CarbonBalanceStats(CarbonRow::ImportedManure, StatEntry::Mean), -1.0f);
    std::istringstream in(ReadFile(kChartDataFileName));
    std::string line;
    int count = 0;
    std::string title, ammonia;
    while (std::getline(in, line)) {
        if (count == 0) title = line;
        if (count == 1 + 11 * 5) ammonia = line;  // series 11, whole-farm ammonia
        ++count;
    }
    EXPECT_EQ(count, 86);
    EXPECT_EQ(title, "Three years");
    EXPECT_EQ(ammonia.substr(0, 21), "   1250.00    1250.00");
}

TEST_F(EndOfRun, NoYearsGivesZeroStatisticsAndStillAChartFile) {
    // With zero years, the statistics come out as exact zeros, so a mean or deviation over no
    // years gives no NaN.
    WriteSummary("farm", 1, 0, *general, *fdcow, *manure);
    EXPECT_EQ(AmmoniaStats(MeanHeadRow(Source::Housing), StatEntry::Mean), 0.0f);
    EXPECT_EQ(AmmoniaStats(MeanHeadRow(Source::Housing), StatEntry::CoefficientOfVariation), 0.0f);
    EXPECT_TRUE(std::filesystem::exists(kChartDataFileName));
}

// A report, summary or chart data file that cannot be written (a full disk:
// a limit on the size of the files written; a folder in its place) ends the
// summary with a message that names it and leaves neither the file nor its
// temporary file; the records are metric again.
TEST_F(EndOfRun, AFileThatCannotBeWrittenEndsTheSummaryNamingIt) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        bool report;       // the report file is on (else the summary comes first)
        rlim_t sizeLimit;  // the largest file that may be written, 0: no limit
        bool folder;       // a folder in the file's place
        const char* file;
        const char* message;
    };
    // With the report off, the summary is the first file written. A folder in place of the report
    // fails at opening, but in place of the chart data it fails at writing, as the expected
    // messages show.
    const Case cases[] = {
        {"report on a full disk", true, 1, false, "farm.RPT",
         "Could not write Report Output file!\nfarm.RPT"},
        {"summary on a full disk", false, 1, false, "farm.SMR",
         "Could not write Summary Output file!\nfarm.SMR"},
        {"chart data in place of a folder", true, 0, true, "ChartData.cdt",
         "Could not write Chart Data file!\nChartData.cdt: Is a directory"},
        {"report in place of a folder", true, 0, true, "farm.RPT",
         "Could not open Report Output file!\nfarm.RPT: Is a directory"},
    };
    // Summary output is on, so the summary file is among the files written.
    SummaryOutputEnabled = 1;
    const auto g0 = ByteCopy(*general);
    const auto m0 = ByteCopy(*manure);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scratch folder is emptied between cases so that one case's leftovers do not steer
        // the next.
        for (const auto& entry : fs::directory_iterator(fs::current_path())) fs::remove_all(entry.path());
        ReportOutputEnabled = c.report ? 1 : 0;
        if (c.folder) fs::create_directories(fs::path(c.file) / "kept");
        MessageRecorder messages;
        {
            std::unique_ptr<testing_support::FileSizeLimit> limit;
            // A one-byte limit on written files makes writing fail, as on a full disk.
            if (c.sizeLimit != 0) limit = std::make_unique<testing_support::FileSizeLimit>(c.sizeLimit);
            EXPECT_THROW(Summarise(2), CUserException);
        }
        // The failed file is gone unless a folder held its place, and that folder is left as it
        // was.
        EXPECT_EQ(fs::is_directory(c.file), c.folder);
        EXPECT_EQ(fs::exists(c.file), c.folder);
        // No temporary file may remain after the failure.
        for (const auto& entry : fs::directory_iterator(fs::current_path()))
            EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
        // The kind and the name of the file, then the reason when the system gave one.
        ASSERT_EQ(messages.messages().size(), 1u);
        // A prefix match, since the message may carry more after the expected text.
        EXPECT_EQ(messages.messages()[0].rfind(c.message, 0), 0u) << messages.messages()[0];
        // Even after a failure, the general record is back apart from its statistics, and the
        // manure record is back whole.
        g0->ForageYearStats = general->ForageYearStats;
        EXPECT_TRUE(SameBytes(*general, *g0));
        EXPECT_TRUE(SameBytes(*manure, *m0));
    }
    SummaryOutputEnabled = 0;
}

class WarningFileTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The warning file and its state are globals, so they are closed and reset after each
        // test.
        CloseWarningFile();
        WarningFileState = 0;
    }
    ScratchFolder folder;
    MessageRecorder messages;
};

TEST_F(WarningFileTest, EachRunStartsWithAFreshEmptyFile) {
    WriteFile(kWarningFileName, "Year 1: an earlier run's warning\n");
    // Marks state left by an earlier run, which opening must replace.
    WarningFileState = kWarningWritten;  // the earlier run wrote a warning

    // Opening empties the old file and sets the state to opened.
    OpenWarningFile();
    ASSERT_NE(WarningFile, nullptr);
    EXPECT_EQ(WarningFileState, kWarningFileOpened);
    CloseWarningFile();
    EXPECT_EQ(WarningFile, nullptr);
    CloseWarningFile();  // closing twice is harmless
    EXPECT_EQ(ReadFile(kWarningFileName), "");
    // A normal open and close reports nothing to the user.
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(WarningFileTest, AFolderInItsPlaceEndsTheRunAndNoOldStateShows) {
    std::filesystem::create_directories(std::string(kWarningFileName) + "/blocked");
    WarningFileState = kWarningWritten;

    EXPECT_THROW(OpenWarningFile(), CUserException);

    EXPECT_EQ(WarningFile, nullptr);
    // The earlier run's written state is cleared even though opening failed.
    EXPECT_NE(WarningFileState, kWarningWritten);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0], "Could not open Warning Output file!\nwarning.msg: Is a directory");
    // The folder and its contents are left untouched.
    EXPECT_TRUE(std::filesystem::exists(std::string(kWarningFileName) + "/blocked"));
}

// A warning lost on a full disk (the file is /dev/full) is told when the
// file is closed.
TEST_F(WarningFileTest, AWarningThatCannotBeWrittenIsToldAtTheClose) {
    // /dev/full opens normally, but writes to it fail with no space left.
    WarningFile = std::fopen("/dev/full", "w");
    ASSERT_NE(WarningFile, nullptr);
    // The line may sit in the stream's buffer, so its loss shows up only when closing flushes it.
    std::fputs("Year 1: a warning\n", WarningFile);
    // Closing returns false, still clears the handle, and tells the user once, naming the file and
    // the system's reason.
    EXPECT_FALSE(CloseWarningFile());
    EXPECT_EQ(WarningFile, nullptr);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0],
              "Could not write Warning Output file!\nwarning.msg: No space left on device");
    // With nothing open, closing returns true and reports nothing.
    EXPECT_TRUE(CloseWarningFile());  // nothing open any more
}

}  // namespace
