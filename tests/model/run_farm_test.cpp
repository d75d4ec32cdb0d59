// The headless driver: its arguments, its exit status, and whole runs of the
// example farms through it.
#include "tests/model/example_run_support.h"
#include "tests/tools/run_farm.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "farmdata/farm_file.h"
#include "farmdata/model_messages.h"
#include "model/farm/farm_balance.h"
#include "model/herd/herd_year.h"
#include "model/manure/manure_production.h"
#include "model/herd_state.h"
#include "model/manure_state.h"
#include "model/run/simulate_farm.h"
#include "records/records.h"
#include "test_support.h"
#include "tests/model/report_books.h"
#include "tools/example_farms.h"
#include "tools/random_farms.h"

namespace {

using testing_support::MessageRecorder;
using testing_support::ScratchFolder;

const std::string kProgramFolder = FARM_EXAMPLES_DIR "/";

int RunDriver(const std::vector<std::string>& arguments) {
    const std::string previous = platform::ProgDir();
    const int status = run_farm::RunFarm(arguments, kProgramFolder);
    platform::SetProgDir(previous);
    return status;
}

// Writes a farm file of a plain record that names `weather` and `outputName`,
// as the writer lays it out; also one the reader refuses (a name the save
// would not write), for the run's own refusal.
void WriteFarm(const std::filesystem::path& file, const char* weather, const char* outputName = "plain") {
    auto farm = std::make_unique<FarmRecord>();
    std::memset(static_cast<void*>(farm.get()), 0, sizeof(FarmRecord));
    CopyText(farm->WeatherFileName, weather);
    CopyText(farm->OutputBaseName, outputName);
    farm->FarmType = FarmTypes::Crop;
    farm->UnitSystem = 1;
    farm->SoilType = 1;
    farm->SoilAcidity = 1;
    testing_support::WriteFile(file, FarmFileText(*farm));
}

// A value typed by hand in place of column `column` of line `line` of a
// saved farm file (a line of twelve columns of eight characters), where the
// writer would refuse it; nothing is typed without a text.
struct Typed {
    int line = 0;
    int column = 0;
    const char* text = nullptr;
};

// What a save and run of a farm came to: whether the writer saved the farm,
// the driver's status and the messages the run gave.
struct SavedRun {
    bool saved = false;
    int status = -1;
    std::vector<std::string> messages;
};

// Saves the example farm `fileName` with `change` made to its record, and
// `typed` then typed into the saved file, in a scratch folder, and runs it
// there for `years` years through the driver. The records stay as the run
// left them.
SavedRun SaveAndRun(const std::string& fileName, const std::function<void(FarmRecord&)>& change, int years,
                    const Typed& typed = {}) {
    FarmRecord farm = example_run::ExampleFarmNamed(fileName).make();
    change(farm);
    SavedRun run;
    ScratchFolder scratch;
    const std::filesystem::path file = scratch.file("farm.frm");
    CNexulFarm writer;
    run.saved = writer.Write(file.string(), &farm);
    if (!run.saved) return run;
    if (typed.text) {
        std::string text = testing_support::ReadFile(file);
        std::size_t start = 0;
        for (int line = 1; line < typed.line; ++line) start = text.find('\n', start) + 1;
        const std::size_t column = start + static_cast<std::size_t>(typed.column - 1) * 8;
        text.replace(column, 8, typed.text);
        testing_support::WriteFile(file, text);
    }
    MessageRecorder messages;
    run.status =
        RunDriver({file.string(), "--years", std::to_string(years), "--dir", scratch.path().string()});
    run.messages = messages.messages();
    return run;
}

// Every 4-byte word of the three records holds an int or a float, and the
// records' ints are never negative, so a word that reads as a non-finite
// float is a NaN or an infinity. Returns the byte offsets of such words.
template <typename Record>
std::vector<std::size_t> NonFiniteWords(const Record& record) {
    static_assert(sizeof(Record) % sizeof(float) == 0);
    std::vector<std::size_t> offsets;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    for (std::size_t offset = 0; offset < sizeof(Record); offset += sizeof(float)) {
        float value;
        std::memcpy(&value, bytes + offset, sizeof value);
        if (!std::isfinite(value)) offsets.push_back(offset);
    }
    return offsets;
}

TEST(RunFarm, BadArgumentsEndWithStatusTwo) {
    MessageRecorder messages;
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--english"},
        {"farm.frm", "--years"},
        {"farm.frm", "--years", "three"},
        {"farm.frm", "--years", "-1"},
        {"farm.frm", "--dir"},
        {"farm.frm", "--save"},
        {"farm.frm", "--fast"},
        {"farm.frm", "--outputs"},
        {"farm.frm", "--outputs", "RX"},
        {"one.frm", "two.frm"},
    };
    for (const auto& arguments : cases) {
        messages.clear();
        EXPECT_EQ(RunDriver(arguments), run_farm::kBadArguments) << ::testing::PrintToString(arguments);
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_NE(messages.messages()[0].find("Usage: run_farm"), std::string::npos);
    }
    // A number of years outside what --years takes names the range: no
    // year (a run of none is refused), or more than 1000. The range is the
    // one the check holds to: 1 and 1000 themselves are taken.
    for (const char* years : {"0", "1001"}) {
        messages.clear();
        EXPECT_EQ(RunDriver({"farm.frm", "--years", years}), run_farm::kBadArguments);
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].substr(0, messages.messages()[0].find('\n')),
                  std::string("--years needs a whole number of years from 1 to 1000 (a run takes at most 26 of "
                              "them): ") +
                      years);
    }
    for (const char* years : {"1", "1000"}) {
        run_farm::Options options;
        EXPECT_TRUE(run_farm::ParseArguments({"farm.frm", "--years", years}, options)) << years;
        EXPECT_EQ(options.years, std::atoi(years));
    }
}

// --help and -h print the usage on the standard output, say nothing else
// and run nothing, wherever they stand.
TEST(RunFarm, HelpPrintsTheUsageAndEndsWithStatusZero) {
    MessageRecorder messages;
    ScratchFolder scratch;
    const std::vector<std::vector<std::string>> cases = {
        {"--help"}, {"-h"}, {"farm.frm", "--help"}, {"-h", "farm.frm", "--years", "1"}};
    for (const auto& arguments : cases) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        messages.clear();
        ::testing::internal::CaptureStdout();
        const int status = RunDriver(arguments);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), std::string(run_farm::kUsage) + "\n");
        EXPECT_EQ(status, run_farm::kSuccess);
        EXPECT_TRUE(messages.messages().empty()) << messages.messages().front();
    }
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
}

TEST(RunFarm, AFarmFileThatCannotBeReadEndsWithStatusOne) {
    MessageRecorder messages;
    ScratchFolder scratch;
    EXPECT_EQ(RunDriver({"missing.frm"}), run_farm::kFailure);
    EXPECT_FALSE(messages.messages().empty());
}

TEST(RunFarm, SaveWritesTheFarmBackWithoutRunning) {
    MessageRecorder messages;
    ScratchFolder scratch;
    WriteFarm(scratch.file("farm.frm"), "site.wth");
    // The reader gives the plain record its defaults; from then on a saved
    // farm reads and saves back unchanged.
    EXPECT_EQ(RunDriver({"farm.frm", "--save", "copy.frm"}), run_farm::kSuccess);
    EXPECT_EQ(RunDriver({"copy.frm", "--save", "again.frm"}), run_farm::kSuccess);
    const std::string copy = testing_support::ReadFile(scratch.file("copy.frm"));
    EXPECT_EQ(copy.rfind("NEXUL FARM INPUT FILE\nSIMULATION INFORMATION\nsite.wth:\n", 0), 0u);
    EXPECT_TRUE(copy == testing_support::ReadFile(scratch.file("again.frm")));
    EXPECT_FALSE(std::filesystem::exists(scratch.file("warning.msg")));
    EXPECT_FALSE(std::filesystem::exists(scratch.file("ChartData.cdt")));
}

TEST(RunFarm, AFatalErrorInTheRunEndsWithStatusOne) {
    MessageRecorder messages;
    ScratchFolder scratch;
    // The last day of the bundled weather with a solar radiation of 999.9:
    // the run stops in its last year.
    std::string weather = testing_support::ReadFile(FARM_EXAMPLES_DIR "/dairy_region.wth");
    weather.replace(weather.size() - 43 + 5, 6, " 999.9");
    std::filesystem::create_directory(scratch.file("out"));
    testing_support::WriteFile(scratch.file("out/damaged.wth"), weather);
    WriteFarm(scratch.file("farm.frm"), "damaged.wth");
    EXPECT_EQ(RunDriver({"farm.frm", "--dir", "out", "--years", "1"}), run_farm::kFailure);
    ASSERT_EQ(messages.messages().size(), 2u) << ::testing::PrintToString(messages.messages());
    EXPECT_EQ(messages.messages()[0].rfind(
                  "Weather file reading problem: 05\nDay 23365 (line 9491), solar radiation", 0),
              0u)
        << messages.messages()[0];
    EXPECT_EQ(messages.messages().back(),
              "Fatal Error: Please fix the problem before rerunning the simulation!");
    // The driver leaves the caller's folder as it found it.
    EXPECT_EQ(std::filesystem::current_path(), scratch.path());
}

// A weather name that is no regular file, or a weather file whose line ends
// were converted or whose header is damaged, holds no year: the run is
// refused before anything is written.
TEST(RunFarm, AWeatherFileWithoutAWholeYearEndsWithStatusOne) {
    ScratchFolder scratch;
    testing_support::WriteFile(
        scratch.file("converted.wth"),
        testing_support::WithLineFeedsOnly(testing_support::ReadFile(FARM_EXAMPLES_DIR "/dairy_region.wth")));
    // The bundled weather with a nitrogen in rain of 1e30 (the header's last value).
    std::string rain = testing_support::ReadFile(FARM_EXAMPLES_DIR "/dairy_region.wth");
    rain.replace(29, 6, "  1e30");
    testing_support::WriteFile(scratch.file("rain.wth"), rain);
    // The same with an elevation one byte longer, and with a station code of
    // three letters and a blank ("ABC 43.60").
    std::string longer = testing_support::ReadFile(FARM_EXAMPLES_DIR "/dairy_region.wth");
    longer.replace(19, 7, "  1300.0");
    testing_support::WriteFile(scratch.file("longer.wth"), longer);
    std::string code = testing_support::ReadFile(FARM_EXAMPLES_DIR "/dairy_region.wth");
    code.replace(0, 12, "ABC 43.60   ");
    testing_support::WriteFile(scratch.file("code.wth"), code);
    // The bundled file of 31-byte LF records with its line ends made CR LF.
    std::string crlf;
    for (const char c : testing_support::ReadFile(FARM_EXAMPLES_DIR "/dairy_region_31.wth"))
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    testing_support::WriteFile(scratch.file("crlf.wth"), crlf);
    const struct {
        const char* weather;
        std::string message;
    } cases[] = {
        {"/dev/null",
         "The weather file /dev/null is not a regular file; please select another weather file."},
        {"rain.wth",
         "The weather file rain.wth: header value 5 (nitrogen in rain) is 1e+30, outside 0 to 50 mg/L; "
         "please "
         "correct its header or select another weather file."},
        {"converted.wth",
         "The weather file converted.wth holds no whole year: its CR LF line ends were converted to LF, "
         "which "
         "moves every record. Please restore the file as it was written (weather files are binary) or select "
         "another one."},
        {"crlf.wth",
         "The weather file crlf.wth holds no whole year: its LF line ends were converted to CR LF, "
         "which moves every record. Please restore the file as it was written (weather files are "
         "binary) or select another one."},
        {"longer.wth",
         "The weather file longer.wth: its header (line 1) is 38 bytes long with its line break; it "
         "must be 37; please correct its header or select another weather file."},
        {"code.wth",
         "The weather file code.wth: its station code \"ABC 4\" (the header's first 5 characters) cuts into "
         "\"43.60\"; please correct its header or select another weather file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weather);
        MessageRecorder messages;
        WriteFarm(scratch.file("farm.frm"), c.weather);
        EXPECT_EQ(RunDriver({"farm.frm"}), run_farm::kFailure);
        EXPECT_EQ(messages.messages(), std::vector<std::string>{c.message});
        EXPECT_FALSE(std::filesystem::exists(scratch.file("warning.msg")));
        EXPECT_FALSE(std::filesystem::exists(scratch.file("ChartData.cdt")));
    }
}

// A weather file of the 25 whole years before the last of the bundled 26: a
// run that asks for 26 simulates those 25 and says so in the warning file
// and on the terminal, as a southern file of 6 calendar years (5 model
// years, July to June) does for 25 years asked; one that asks for 25 of the
// 25 says nothing.
TEST(RunFarm, ARunOfFewerYearsThanAskedForSaysHowManyItTakes) {
    const std::string region = testing_support::ReadFile(FARM_EXAMPLES_DIR "/dairy_region.wth");
    const std::string shortened = region.substr(0, region.size() - 365 * 43);
    const std::string southern = testing_support::ReadFile(FARM_EXAMPLES_DIR "/southern_pasture.wth");
    const struct {
        const char* name;
        const std::string& weather;
        const char* years;
        int simulated;
        std::string said;  // on the terminal and, after "Year 1: ", in the warning file
    } cases[] = {
        {"short", shortened, "26", 25,
         "The weather file farm.wth holds 25 whole years, fewer than the 26 asked for: the run simulates "
         "those 25 years."},
        {"every year of the file", shortened, "25", 25, ""},
        {"southern", southern, "25", 5,
         "The weather file farm.wth holds 5 whole years, fewer than the 25 asked for: the run simulates "
         "those 5 years."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch;
        testing_support::WriteFile(scratch.file("farm.wth"), c.weather);
        WriteFarm(scratch.file("farm.frm"), "farm.wth");
        MessageRecorder messages;
        ::testing::internal::CaptureStderr();
        const int status = RunDriver({"farm.frm", "--years", c.years, "--outputs", ""});
        const std::string said = ::testing::internal::GetCapturedStderr();
        ASSERT_EQ(status, run_farm::kSuccess);
        EXPECT_TRUE(messages.messages().empty()) << messages.messages().front();
        EXPECT_EQ(GENERAL.RunControl.NumberOfYears, c.simulated);
        EXPECT_EQ(said, c.said.empty() ? "" : "run_farm: " + c.said + "\n");
        EXPECT_EQ(testing_support::ReadFile(scratch.file("warning.msg")),
                  c.said.empty() ? "" : "Year 1: " + c.said + "\n");
    }
}

// The calendar years of the optional file's weather summaries, in order.
std::vector<int> WeatherSummaryYears(const std::string& optionalFile) {
    const std::string title = "Weather summary for year";
    std::vector<int> years;
    for (std::size_t at = optionalFile.find(title); at != std::string::npos;
         at = optionalFile.find(title, at + 1))
        years.push_back(std::atoi(optionalFile.c_str() + at + title.size()));
    return years;
}

// The bundled weather files damaged in ways that leave a run going. A run
// takes the last whole years of the file: one that ends within a year takes
// the years before that one, or leaves out the days after its last whole
// year, and says so with the years it takes; blank lines at its end hold no
// day and are named as blank lines; a record damaged in a year the run does
// not use moves no year and says nothing.
TEST(RunFarm, AWeatherFileThatEndsWithinAYearSaysWhichYearsTheRunTakes) {
    const std::string region = testing_support::ReadFile(FARM_EXAMPLES_DIR "/dairy_region.wth");
    const std::string southern = testing_support::ReadFile(FARM_EXAMPLES_DIR "/southern_pasture.wth");
    // Both hold 43-byte records from line 2 on: dairy_region.wth the years
    // 1998 to 2023 (lines 2 to 9491), southern_pasture.wth 2018 to 2023.
    constexpr std::size_t kRecord = 43;
    auto line = [](std::size_t n) { return 37 + (n - 2) * kRecord; };
    const std::string cut = region.substr(0, region.size() - 10);
    std::string nul = region;
    nul[line(3) + 9] = '\0';
    std::string swapped = region;
    swapped.replace(line(11), kRecord, region, line(12), kRecord);
    swapped.replace(line(12), kRecord, region, line(11), kRecord);
    std::string badCode = region;
    badCode.replace(line(20), 5, "98x19");
    const struct {
        const char* name;
        std::string weather;
        std::string warnings;
        std::vector<int> years;
    } cases[] = {
        {"the last 10 bytes cut",
         cut,
         "Year 1: The weather file dairy_region.wth ends within a year, after 364 of its days (lines 9127 to "
         "9490) and a last line cut short: line 9491 holds 33 bytes, not 43. The run takes whole years only: "
         "it simulates years 24 and 25 of the file (2021 and 2022).\n",
         {2021, 2022}},
        {"100 days after the last year",
         region + region.substr(line(2), 100 * kRecord),
         "Year 1: The weather file dairy_region.wth ends within a year, after 100 of its days (lines 9492 to "
         "9591). The run takes whole years only: it simulates years 25 and 26 of the file (2022 and 2023).\n",
         {2022, 2023}},
        {"one byte after the last year",
         region + "\x1a",
         "Year 1: The weather file dairy_region.wth ends within a year with a last line cut short: line 9492 "
         "holds 1 byte, not 43. The run takes whole years only: it simulates years 25 and 26 of the file "
         "(2022 and 2023).\n",
         {2022, 2023}},
        {"a blank line after the last year",
         region + "\n",
         "Year 1: The weather file dairy_region.wth ends with a blank line (line 9492) after its last whole "
         "year, "
         "which the run leaves out: it simulates years 25 and 26 of the file (2022 and 2023).\n",
         {2022, 2023}},
        {"blank lines of white space after the last year",
         region + "\r\n  \r\n\t",
         "Year 1: The weather file dairy_region.wth ends with 3 blank lines (lines 9492 to 9494) after its "
         "last "
         "whole year, which the run leaves out: it simulates years 25 and 26 of the file (2022 and 2023).\n",
         {2022, 2023}},
        {"a blank line after a last line cut short",
         region + region.substr(line(2), 2 * kRecord + 10) + "\r\n\r\n",
         "Year 1: The weather file dairy_region.wth ends within a year, after 2 of its days (lines 9492 to "
         "9493) and a last line cut short: line 9494 holds 12 bytes, not 43, then a blank line (line 9495). "
         "The "
         "run takes whole years only: it simulates years 25 and 26 of the file (2022 and 2023).\n",
         {2022, 2023}},
        {"a southern file cut short",
         southern.substr(0, southern.size() - 10),
         "Year 1: The weather file dairy_region.wth ends within a year, after 364 of its days (lines 1827 to "
         "2190) and a last line cut short: line 2191 holds 33 bytes, not 43. The run takes whole years only: "
         "it simulates years 3 and 4 of the file (July 2020 to June 2022).\n",
         {2020, 2021}},
        {"a NUL byte in a year not used", nul, "", {2022, 2023}},
        {"two days swapped in a year not used", swapped, "", {2022, 2023}},
        {"a bad date code in a year not used", badCode, "", {2022, 2023}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch(false);
        testing_support::WriteFile(scratch.file("dairy_region.wth"), c.weather);
        MessageRecorder messages;
        ASSERT_EQ(RunDriver({FARM_EXAMPLES_DIR "/crop_farm.frm", "--years", "2", "--all-tables", "--dir",
                             scratch.path().string()}),
                  run_farm::kSuccess);
        EXPECT_TRUE(messages.messages().empty()) << messages.messages().front();
        EXPECT_EQ(testing_support::ReadFile(scratch.file("warning.msg")), c.warnings);
        EXPECT_EQ(WeatherSummaryYears(testing_support::ReadFile(scratch.file("cropfarm.OPT"))), c.years);
    }
}

// A farm file with a code outside its list reads, and its run stops with
// status 1 before any output file is written, the message naming the line,
// the column, the code and its list.
TEST(RunFarm, ACodeOutsideItsListEndsTheRunWithStatusOne) {
    ScratchFolder scratch;
    FarmRecord farm = example_farms::DairyConfined();
    CopyText(farm.OutputBaseName, "coded");
    farm.StorageType = 9;
    CNexulFarm writer;
    ASSERT_TRUE(writer.Write(scratch.file("farm.frm").string(), &farm));
    MessageRecorder messages;
    EXPECT_EQ(RunDriver({"farm.frm", "--years", "1"}), run_farm::kFailure);
    const std::vector<std::string> expected = {
        "A code of the farm file is not one of its list; the farm cannot be simulated: line 112 column 5 "
        "storage "
        "type 9 (codes 1 to 7)",
        "Fatal Error: Please fix the problem before rerunning the simulation!"};
    EXPECT_EQ(messages.messages(), expected);
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path()))
        EXPECT_NE(entry.path().filename().string().rfind("coded", 0), 0u) << entry.path();
}

// A weather file that is not there stops the run with status 1 before
// anything is written, whatever the message file holds (none, empty,
// damaged, or one that makes message 2 a warning), and the message says
// where it was looked for.
TEST(RunFarm, AMissingWeatherFileAlwaysEndsWithStatusOne) {
    ScratchFolder scratch;
    ScratchFolder programFolder(false);
    const std::string folder = programFolder.path().string() + "/";
    WriteFarm(scratch.file("farm.frm"), "nowhere.wth");
    for (const char* contents :
         {static_cast<const char*>(nullptr), "", "no numbers\n", "1   2 No weather file\n"}) {
        SCOPED_TRACE(contents == nullptr ? "no message file" : contents);
        std::filesystem::remove(programFolder.file("Ostravin.err"));
        if (contents != nullptr) testing_support::WriteFile(programFolder.file("Ostravin.err"), contents);
        MessageRecorder messages;
        const std::string previous = platform::ProgDir();
        EXPECT_EQ(run_farm::RunFarm({"farm.frm", "--years", "1"}, folder), run_farm::kFailure);
        platform::SetProgDir(previous);
        EXPECT_EQ(messages.messages(),
                  std::vector<std::string>{"The weather file \"nowhere.wth\" was not found in " +
                                           scratch.path().string() + "/ or in the program folder " + folder +
                                           "; please put it in one of them or select another weather file."});
        EXPECT_FALSE(std::filesystem::exists(scratch.file("warning.msg")));
        EXPECT_FALSE(std::filesystem::exists(scratch.file("plain.SMR")));
        EXPECT_FALSE(std::filesystem::exists(scratch.file("ChartData.cdt")));
    }
}

// A farm whose weather file name is empty (line 3 is ":") is told that it
// names none, and the run ends with status 1.
TEST(RunFarm, AFarmThatNamesNoWeatherFileIsToldSo) {
    ScratchFolder scratch;
    WriteFarm(scratch.file("farm.frm"), "");
    ASSERT_NE(testing_support::ReadFile(scratch.file("farm.frm")).find("SIMULATION INFORMATION\n:\n"),
              std::string::npos);
    MessageRecorder messages;
    EXPECT_EQ(RunDriver({"farm.frm", "--years", "1"}), run_farm::kFailure);
    EXPECT_EQ(
        messages.messages(),
        std::vector<std::string>{"The farm names no weather file (line 3 of the farm file holds no name); "
                                 "please select a weather file."});
}

// A weather file that is a FIFO is refused at once: opening it for reading
// would wait for ever for a writer.
TEST(RunFarm, AWeatherFileThatIsAFifoIsRefusedAtOnce) {
    ScratchFolder scratch;
    ASSERT_EQ(mkfifo("pipe.wth", 0600), 0);
    WriteFarm(scratch.file("farm.frm"), "pipe.wth");
    const std::optional<std::string> seen = testing_support::TextFromChild(
        [] {
            MessageRecorder messages;
            std::string text = std::to_string(RunDriver({"farm.frm", "--years", "1"}));
            for (const std::string& message : messages.messages()) text += "\n" + message;
            return text;
        },
        1);
    ASSERT_TRUE(seen.has_value()) << "a run on a FIFO weather file does not end within a second";
    EXPECT_EQ(*seen,
              "1\nThe weather file pipe.wth is not a regular file; please select another weather file.");
}

// An empty output name (saved as a blank line 4) never names files ".RPT"
// or "\n.RPT", and one with a folder separator never writes outside the data
// folder: the run ends with status 1 and a message, and no file is written.
TEST(RunFarm, AnOutputNameThatCannotNameTheFilesEndsWithStatusOne) {
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"", "Please enter an output name: it names the output files."},
        {"../out",
         "Farm File: farm.frm not a valid farm file: the output name ../out on line 4 holds a folder "
         "separator; the output files are written in the data folder."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch;
        std::filesystem::create_directory(scratch.file("data"));
        WriteFarm(scratch.file("data/farm.frm"), "dairy_region.wth", c.name);
        std::filesystem::current_path(scratch.file("data"));
        MessageRecorder messages;
        EXPECT_EQ(RunDriver({"farm.frm", "--years", "1"}), run_farm::kFailure);
        ASSERT_FALSE(messages.messages().empty());
        EXPECT_EQ(messages.messages()[0], c.message);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch.path()))
            EXPECT_EQ(entry.path().filename().string().find(".RPT"), std::string::npos) << entry.path();
        std::filesystem::current_path(scratch.path());
    }
}

TEST(RunFarm, AMissingOutputFolderIsABadArgument) {
    MessageRecorder messages;
    ScratchFolder scratch;
    WriteFarm(scratch.file("farm.frm"), "site.wth");
    EXPECT_EQ(RunDriver({"farm.frm", "--dir", "no-such-folder"}), run_farm::kBadArguments);
}

TEST(RunFarm, TheExampleDairyFarmRunsSeveralYearsWithFiniteResults) {
    const std::filesystem::path farm = FARM_EXAMPLES_DIR "/dairy_confined.frm";
    ScratchFolder scratch;
    MessageRecorder messages;
    ::testing::internal::CaptureStderr();
    const int status = RunDriver({farm.string(), "--years", "3", "--dir", scratch.path().string()});
    // A run without warnings says nothing of them.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(status, run_farm::kSuccess) << ::testing::PrintToString(messages.messages());
    EXPECT_EQ(GENERAL.RunControl.NumberOfYears, 3);
    EXPECT_EQ(GENERAL.RunControl.SimulationYear, 4);
    EXPECT_TRUE(NonFiniteWords(FDCOW).empty()) << ::testing::PrintToString(NonFiniteWords(FDCOW));
    EXPECT_TRUE(NonFiniteWords(GENERAL).empty()) << ::testing::PrintToString(NonFiniteWords(GENERAL));
    EXPECT_TRUE(NonFiniteWords(MANURE).empty()) << ::testing::PrintToString(NonFiniteWords(MANURE));
    EXPECT_TRUE(std::filesystem::exists(scratch.file("ChartData.cdt")));
    const std::string report = testing_support::ReadFile(scratch.file("confined.RPT"));
    EXPECT_NE(report.find("Farm File: dairy_confined.frm"), std::string::npos);
    EXPECT_NE(report.find("Weather File: dairy_region.wth"), std::string::npos);
}

TEST(RunFarm, EveryExampleFarmRunsWithFiniteResults) {
    for (const char* name :
         {"dairy_grazing.frm", "beef_cow_calf.frm", "beef_backgrounding.frm", "crop_farm.frm"}) {
        SCOPED_TRACE(name);
        ScratchFolder scratch;
        MessageRecorder messages;
        const std::string farm = std::string(FARM_EXAMPLES_DIR "/") + name;
        ASSERT_EQ(RunDriver({farm, "--years", "2", "--dir", scratch.path().string()}), run_farm::kSuccess)
            << ::testing::PrintToString(messages.messages());
        EXPECT_EQ(GENERAL.RunControl.SimulationYear, 3);
        EXPECT_TRUE(NonFiniteWords(FDCOW).empty());
        EXPECT_TRUE(NonFiniteWords(GENERAL).empty());
        EXPECT_TRUE(NonFiniteWords(MANURE).empty());
    }
}

// Example farms with one value within its range that took results below 0
// where none can be: a feed-efficiency adjustment at the top of its range,
// manure bought in by the thousand tonnes (more nitrogen than the crops
// take), and five thousand young heifers on a hundred cows (more than the
// cows bear calves, far more than the herd needs); cows of the highest peak
// milk their range takes (their urine and their calves' feed below none at
// 99,999 kg a day) and cattle finished in less than half a month (sold
// weighing nothing).
// Every year's annual mean of every emission series stays at 0 or above (but
// the crops' uptake of carbon dioxide and the farm's net biogenic carbon
// dioxide), and so do the manure handled and its energy, the carbon dioxide
// of fuel, lime and urea and the three footprints of milk or net weight sold;
// the nitrogen and carbon leaving in milk and animals too.
TEST(RunFarm, AValueWithinItsRangeLeavesNoEmissionOrFootprintBelowZero) {
    struct Case {
        const char* what;
        const char* farm;
        void (*set)(FarmRecord&);
    };
    const Case cases[] = {
        {"feed efficiency at the top of its range", "dairy_grazing.frm",
         [](FarmRecord& f) { f.FeedEfficiencyAdjustment = 2.0f; }},
        {"1000 x 100 t of manure bought", "dairy_confined.frm",
         [](FarmRecord& f) { f.ImportedManure = 1000.0f; }},
        {"9999 x 100 t of manure bought", "dairy_confined.frm",
         [](FarmRecord& f) { f.ImportedManure = 9999.0f; }},
        {"5000 young heifers", "dairy_confined.frm", [](FarmRecord& f) { f.YoungHeifers = 5000; }},
        {"a peak milk of 100 kg a day", "beef_cow_calf.frm",
         [](FarmRecord& f) { f.BeefBreedTable(BeefBreedRow::PeakMilk, f.Breed) = 100.0f; }},
        {"finishing cattle sold unweighed after 0.001 months", "beef_backgrounding.frm",
         [](FarmRecord& f) { f.FinishingPeriod = 0.001f; }},
        {"finishing cattle sold after 0.3 months", "beef_backgrounding.frm",
         [](FarmRecord& f) { f.FinishingPeriod = 0.3f; }},
        {"finishing cattle sold without a finishing period", "beef_backgrounding.frm",
         [](FarmRecord& f) { f.FinishingPeriod = 0.0f; }},
    };
    constexpr int kYears = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SavedRun run = SaveAndRun(c.farm, c.set, kYears);
        ASSERT_TRUE(run.saved);
        ASSERT_EQ(run.status, run_farm::kSuccess) << ::testing::PrintToString(run.messages);
        for (int y = 1; y <= kYears; ++y) {
            for (Gas gas : {Gas::Ammonia, Gas::HydrogenSulfide, Gas::Methane, Gas::NitrousOxide,
                            Gas::CarbonDioxide, Gas::Voc}) {
                for (Source series : Each<Source>()) {
                    const bool uptake =
                        gas == Gas::CarbonDioxide && (series == Source::Field || series == Source::WholeFarm);
                    if (!uptake) {
                        EXPECT_GE(MANURE.Emissions(gas).YearMean(series, y), 0.0f)
                            << "gas " << Position(gas) << ", series " << Position(series) << ", year " << y;
                    }
                }
            }
            EXPECT_GE(MANURE.CollectedWetManureYear(y), 0.0f) << y;
            EXPECT_GE(GENERAL.ManureEnergyByYear(y), 0.0f) << y;
            EXPECT_GE(MANURE.GhgFootprintRows(GhgRow::AnthropogenicCo2, y), 0.0f) << y;
            EXPECT_GE(MANURE.GhgFootprintRows(GhgRow::Footprint, y), 0.0f) << y;
            EXPECT_GE(GENERAL.WaterUseRows(WaterUseRow::Footprint, y), 0.0f) << y;
            EXPECT_GE(GENERAL.FossilEnergyRows(FossilEnergyRow::Footprint, y), 0.0f) << y;
            EXPECT_GE(MANURE.NitrogenBalanceRows(NitrogenRow::MilkAndMeat, y), 0.0f) << y;
            EXPECT_GE(MANURE.CarbonBalanceRows(CarbonRow::MilkAndAnimals, y), 0.0f) << y;
        }
    }
}

// The herd's books of a run that ended normally, year by year: the herd ate
// no less than none of any feed, it ate at least the nitrogen that left in
// its milk and meat, and its manure holds no less than no nitrogen and its
// excreta no less than no carbon.
void ExpectTheHerdsBooksHold(int years) {
    for (int y = 1; y <= years; ++y) {
        SCOPED_TRACE(y);
        EXPECT_GE(FDCOW.FeedUseRows(FeedUseRow::Intake, y), 0.0f);
        EXPECT_GE(MANURE.NitrogenBalanceRows(NitrogenRow::Fed, y),
                  MANURE.NitrogenBalanceRows(NitrogenRow::MilkAndMeat, y));
        EXPECT_GE(MANURE.NitrogenBalanceRows(NitrogenRow::ManureProduced, y), 0.0f);
        EXPECT_GE(MANURE.CarbonBalanceRows(CarbonRow::ExcretedManure, y), 0.0f);
    }
    for (const Feed f : Each<Feed>()) {
        EXPECT_GE(FDCOW.FeedPropertyTable(FeedProperty::YearUse, f), 0.0f) << "feed " << Position(f);
    }
}

// Example farms with values within their ranges whose runs ended normally
// while the herd's books did not hold: a crude protein target below that of
// every feed (no ration meets it, and the intake of the ration read from a
// programme without a solution, taken as the next prediction, shrank the
// herd's needs and ration from one check to the next until the herd ate next
// to nothing while still giving its milk: 1,258 kg of nitrogen fed against
// 2,125 kg in milk and meat on the confined dairy). Values beyond what their
// meaning allows are refused with the message naming them: a milk
// requirement factor thousands of times the standard need (which took the
// rations below none: -22,458 t of dry matter eaten), a target milk three
// times the highest yields on record, a corn silage with more net energy than
// a dry matter of carbohydrate and protein holds, protein fed at fifteen
// times the recommendation (which left the excreta with less carbon than
// none) and a beef cow's peak milk of thousands of kilograms a day; the
// highest values their ranges take keep the books. A backgrounding farm whose
// cattle would leave a stage no heavier than they came (which sold less
// weight than it bought), or whose assigned diet cannot feed three tenths of
// the planned gain (which sold the planned weight from a diet of 0.001 kg of
// oil a day, its manure nitrogen -4,131 kg), stops before it reports a year;
// so does one whose rations feed its cattle no gain (which sold less weight
// than it bought), and one that keeps cattle in no housing without a pasture
// to take their manure (whose excreta went nowhere).
// A corn silage of 386 % crude protein with the heifers on a bedded pack runs
// on: its pit and store mineralised more organic N than the year's organic N
// worked out from the feed, which fell to -13.55 t and left year 2's lots and
// packs -5,356 kg of organic N, where the run stopped.
TEST(RunFarm, AHerdKeepsItsBooksAtEveryValueItAccepts) {
    struct Case {
        const char* what;
        const char* farm;
        void (*set)(FarmRecord&);
        const char* refused = nullptr;  // a message of the refusal holds this; null: the run ends normally
        Typed typed = {};
    };
    const auto lowProteinTarget = [](FarmRecord& f) {
        for (int g = 1; g <= 6; ++g) f.DietCrudeProteinTarget(g) = 0.08f;
    };
    constexpr int kCornSilage = 5;    // its line of the feed lines
    constexpr int kCrudeProtein = 1;  // the columns of a feed line
    constexpr int kNetEnergy = 2;
    const Case cases[] = {
        {"a crude protein target of 8 % for every group", "dairy_confined.frm", lowProteinTarget},
        {"a crude protein target of 8 % for every grazing group", "dairy_grazing.frm", lowProteinTarget},
        {"a milk requirement factor of 9999.999 and an undegradable protein supplement without energy",
         "dairy_bedded_pack.frm",
         [](FarmRecord& f) {
             f.GroupHerdFactors(3) = 9999.999f;
             f.UndegradableSupplements(kNetEnergy, f.UndegradableSupplement) = 0.0f;
         },
         "milk requirement factor 9999.999 (range 0 to 2)"},
        {"a milk requirement factor of 2 for every group", "dairy_bedded_pack.frm",
         [](FarmRecord& f) {
             for (int g = 1; g <= 6; ++g) f.GroupHerdFactors(g) = 2.0f;
         }},
        {"a target milk of 105,600 litres",
         "dairy_confined.frm",
         [](FarmRecord&) {},
         "(line 50 of the file) is outside its range: 0 to 350.",
         {50, 6, "1056.000"}},
        {"a target milk of 35,000 litres", "dairy_grazing.frm", [](FarmRecord& f) { f.TargetMilk = 350.0f; }},
        {"a corn silage of 5.8 Mcal/kg",
         "dairy_confined.frm",
         [](FarmRecord&) {},
         "(line 76 of the file) is outside its range: 0 to 3.5.",
         {76, kNetEnergy, "   5.800"}},
        {"a corn silage of 3.5 Mcal/kg", "dairy_confined.frm",
         [](FarmRecord& f) { f.FeedProperties(kCornSilage, kNetEnergy) = 3.5f; }},
        // Every feed but fat at the most a feed's net energy takes: 4.5 left
        // the excreta with less carbon than none.
        {"every feed at 3.5 Mcal/kg", "dairy_confined.frm",
         [](FarmRecord& f) {
             for (int feed = 1; feed < 10; ++feed) f.FeedProperties(feed, kNetEnergy) = 3.5f;
         }},
        {"a corn silage of 386 % crude protein with heifers on a bedded pack", "dairy_slatted_digester.frm",
         [](FarmRecord& f) {
             f.FeedProperties(kCornSilage, kCrudeProtein) = 386.099f;
             f.HeiferHousing = 2;
         }},
        {"oil of 11 Mcal/kg fed", "dairy_confined.frm",
         [](FarmRecord& f) {
             f.OtherSupplement = 2;
             f.FeedProperties(FeedLine::Fat, kNetEnergy) = 11.0f;
         }},
        {"protein fed at 1500 % of the recommendation",
         "dairy_confined.frm",
         [](FarmRecord&) {},
         "(line 51 of the file) is outside its range: 0 to 300.",
         {51, 3, "1500.000"}},
        {"protein fed at 300 % of the recommendation", "dairy_grazing.frm",
         [](FarmRecord& f) { f.ProteinFeedingLevel = 300.0f; }},
        // No ration meets its cows' needs: in the second year they would eat
        // less than half the energy they need to keep themselves (they then
        // starved below half their mature weight two months later).
        {"cow-calf protein fed at 300 % of the recommendation", "beef_cow_calf.frm",
         [](FarmRecord& f) { f.ProteinFeedingLevel = 300.0f; },
         "cows in month 9 of year 2 would eat 2.56 kg DM a day holding 4.34 Mcal of net energy at the feeds' own "
         "values, 0.49 of the 8.87 Mcal they need to keep themselves"},
        // Feeds without energy: the herd sold weight its feed could not grow
        // (25,374 kg, its heifers gaining 0.46 kg a day); then its cows
        // starved. Its cows eat the energy of the protein supplement alone.
        {"a cow-calf herd on feeds and pasture without net energy", "beef_cow_calf.frm",
         [](FarmRecord& f) {
             for (int feed = 1; feed <= 10; ++feed) f.FeedProperties(feed, 2) = 0.0f;
             for (int season = 1; season <= 5; ++season) f.PastureQuality(season, 2) = 0.0f;
         },
         "cows in month 3 of year 1 would eat 23.27 kg DM a day holding 3.38 Mcal of net energy at the feeds' own "
         "values, 0.27 of the 12.63 Mcal they need to keep themselves"},
        {"finishing cattle bought at 380 kg and sold at 100 kg", "beef_backgrounding.frm",
         [](FarmRecord& f) { f.FinalFinishWeight = 100.0f; },
         "the herd cannot be simulated: line 68 start finish weight 380, line 68 final finish weight 100"},
        {"finishing cattle sold at 0.001 kg", "beef_backgrounding.frm",
         [](FarmRecord& f) { f.FinalFinishWeight = 0.001f; },
         "line 68 start finish weight 380, line 68 final finish weight 0.001"},
        {"finishing cattle bought at 99999 kg", "beef_backgrounding.frm",
         [](FarmRecord& f) { f.InitialFinishWeight = 99999.0f; },
         "line 68 start finish weight 99999, line 68 final finish weight 620"},
        {"backgrounding cattle bought at 604 kg and moved on at 380 kg", "beef_backgrounding.frm",
         [](FarmRecord& f) { f.WeaningWeight = 604.0f; },
         "the herd cannot be simulated: line 68 weaning weight 604, line 68 start finish weight 380"},
        {"backgrounding cattle bought at 99999 kg", "beef_backgrounding.frm",
         [](FarmRecord& f) { f.WeaningWeight = 99999.0f; },
         "line 68 weaning weight 99999, line 68 start finish weight 380"},
        {"backgrounding cattle bought just below their start finish weight", "beef_backgrounding.frm",
         [](FarmRecord& f) { f.WeaningWeight = 379.999f; }},
        {"a peak milk of 9999 kg a day",
         "beef_cow_calf.frm",
         [](FarmRecord&) {},
         "(line 63 of the file) is outside its range: 0 to 100.",
         {63, 7, "9999.000"}},
        // Every feed at a quarter of its energy: the cattle gained nothing, and
        // the farm sold 2,609 kg of cattle less than it bought (those that
        // died), its nitrogen in milk and meat -73 kg.
        {"backgrounding and finishing cattle on feeds at a quarter of their energy", "beef_backgrounding.frm",
         [](FarmRecord& f) { f.FeedEfficiencyAdjustment = 0.254f; },
         "the herd cannot be simulated: line 57 feed efficiency adjustment 0.254: in year 1 the rations fed the "
         "backgrounding cattle 0.00 and the finishing cattle 0.00 of the gain their weights plan, and the farm "
         "would sell 99367.2 kg of cattle for the 101976.0 kg it bought"},
        {"backgrounding and finishing cattle on feeds at half their energy", "beef_backgrounding.frm",
         [](FarmRecord& f) { f.FeedEfficiencyAdjustment = 0.5f; }},
        // The farm keeps its cattle in no housing and grows no pasture: the
        // cows' and calves' excreta went nowhere (186 kg of nitrogen). A
        // backgrounding farm keeps no cows at all: it buys its cattle.
        {"two cows on a backgrounding farm without cow housing or pasture", "beef_backgrounding.frm",
         [](FarmRecord& f) { f.Cows = 2; }, "the herd cannot be simulated: line 48 cows 2, line 5 farm type 4"},
        {"a backgrounding diet of 0.001 kg of oil a day", "beef_backgrounding.frm",
         [](FarmRecord& f) { f.BeefAssignedDiet(1, 5) = 0.001f; },
         "the herd cannot be simulated: line 69 backgrounding diet 0.001 kg DM a head and day: for a gain of "},
        {"3 kg of forage and 2 kg of grain a day for every group", "beef_backgrounding.frm",
         [](FarmRecord& f) {
             f.BeefAssignedDiet(1, 1) = 3.0f;
             f.BeefAssignedDiet(1, 2) = 2.0f;
         },
         "line 69 backgrounding diet fed to finishing cattle 5"},
        {"99999 kg of oil a day in the backgrounding diet", "beef_backgrounding.frm", [](FarmRecord&) {},
         "(line 69 of the file) is outside its range: 0 to 30.", {69, 5, " 99999.0"}},
        {"99999 kg of oil a day in the finishing diet", "beef_backgrounding.frm", [](FarmRecord&) {},
         "(line 69 of the file) is outside its range: 0 to 30.", {69, 10, " 99999.0"}},
        {"30 kg of forage a day in both diets, the most a diet's feed takes", "beef_backgrounding.frm",
         [](FarmRecord& f) { f.BeefAssignedDiet(1, 1) = f.BeefAssignedDiet(2, 1) = 30.0f; }},
        // Each feed within its 30 kg, but 150 kg a head and day in all.
        {"30 kg of every feed of the backgrounding diet", "beef_backgrounding.frm",
         [](FarmRecord& f) {
             for (int feed = 1; feed <= 5; ++feed) f.BeefAssignedDiet(1, feed) = 30.0f;
         },
         "line 69 column 1 backgrounding diet in all 150 (range 0 to 30 kg DM a head and day)"},
        {"2 kg of oil a day in both diets", "beef_backgrounding.frm",
         [](FarmRecord& f) { f.BeefAssignedDiet(1, 5) = f.BeefAssignedDiet(2, 5) = 2.0f; },
         "line 69 backgrounding diet 2 kg DM a head and day: for a gain of 0.25 kg a day it gives 0 of the 0.04764 "
         "kg of undegradable protein a head and day"},
        {"8 kg of oil and 1 kg of forage a day", "beef_backgrounding.frm",
         [](FarmRecord& f) {
             f.BeefAssignedDiet(1, 5) = f.BeefAssignedDiet(2, 5) = 8.0f;
             f.BeefAssignedDiet(1, 1) = f.BeefAssignedDiet(2, 1) = 1.0f;
         },
         "line 69 finishing diet 9 kg DM a head and day: for a gain of 0.46 kg a day it gives 0.0128 of the "
         "0.01291 kg N of nitrogen a head and day"},
    };
    constexpr int kYears = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SavedRun run = SaveAndRun(c.farm, c.set, kYears, c.typed);
        ASSERT_TRUE(run.saved);
        if (c.refused) {
            EXPECT_EQ(run.status, run_farm::kFailure);
            const std::vector<std::string>& said = run.messages;
            EXPECT_TRUE(std::any_of(said.begin(), said.end(), [&](const std::string& message) {
                return message.find(c.refused) != std::string::npos;
            })) << ::testing::PrintToString(said);
            continue;
        }
        ASSERT_EQ(run.status, run_farm::kSuccess) << ::testing::PrintToString(run.messages);
        ExpectTheHerdsBooksHold(kYears);
    }
}

// A pasture's net energy is held to 10 Mcal/kg DM where a feed's is held to
// 5: the grazing dairy with every season's pasture at 10 runs, and its
// report keeps its books, the carbon book among them (a richer pasture is
// eaten less, its carbon counted with the grass).
TEST(RunFarm, AGrazingFarmOnPastureOfTheMostNetEnergyKeepsItsBooks) {
    std::string text = testing_support::ReadFile(FARM_EXAMPLES_DIR "/dairy_grazing.frm");
    std::size_t start = 0;
    for (int line = 1; line <= 36; ++line) {
        if (line >= 32) text.replace(start + 8, 8, "  10.000");  // the season's net energy, column 2
        start = text.find('\n', start) + 1;
    }
    ScratchFolder scratch;
    testing_support::WriteFile(scratch.file("farm.frm"), text);
    MessageRecorder messages;
    ASSERT_EQ(RunDriver({scratch.file("farm.frm").string(), "--years", "3", "--all-tables", "--dir",
                         scratch.path().string()}),
              run_farm::kSuccess)
        << ::testing::PrintToString(messages.messages());
    EXPECT_EQ(report_books::BookFaults(testing_support::ReadFile(scratch.file("grazing.RPT"))),
              std::vector<std::string>{});
}

// A backgrounding farm that specifies its diets feeds them as they are, and
// sells the weight they feed: diets that meet the cattle's needs sell the
// weight the farm's target weights plan (as the example, whose rations the
// programme formulates), poorer ones less, the poorest least. (The weight
// sold stayed at the planned 141,533 kg whatever the diet: with 3 kg of
// forage and 2 of grain a day the farm fed 8,316 kg of nitrogen instead of
// 23,585.)
TEST(RunFarm, ABackgroundingFarmSellsTheWeightItsDietsFeed) {
    struct Diets {
        const char* what;
        std::array<float, 5> backgrounding, finishing;  // kg DM a day: forage, grain, supplements, oil
    };
    const Diets diets[] = {
        {"formulated by the programme", {}, {}},
        {"rich diets", {8.0f, 6.0f, 1.0f, 0.5f, 0.0f}, {4.0f, 11.0f, 1.0f, 0.5f, 0.0f}},
        {"diets short of energy", {2.0f, 5.0f, 0.3f, 0.0f, 0.0f}, {1.5f, 9.0f, 0.3f, 0.0f, 0.0f}},
        {"poorer diets", {5.0f, 3.0f, 0.3f, 0.0f, 0.0f}, {2.0f, 8.0f, 0.3f, 0.0f, 0.0f}},
    };
    constexpr int kYears = 2;
    std::vector<float> sold;
    for (const Diets& d : diets) {
        SCOPED_TRACE(d.what);
        const auto setDiets = [&d](FarmRecord& farm) {
            for (int k = 1; k <= 5; ++k) {
                farm.BeefAssignedDiet(1, k) = d.backgrounding[k - 1];
                farm.BeefAssignedDiet(2, k) = d.finishing[k - 1];
            }
        };
        const SavedRun run = SaveAndRun("beef_backgrounding.frm", setDiets, kYears);
        ASSERT_TRUE(run.saved);
        ASSERT_EQ(run.status, run_farm::kSuccess) << ::testing::PrintToString(run.messages);
        ExpectTheHerdsBooksHold(kYears);
        sold.push_back(FDCOW.FeedUseRows(FeedUseRow::MilkOrWeightSold, kYears));
    }
    EXPECT_EQ(sold[1], sold[0]);
    EXPECT_LT(sold[2], sold[1]);
    EXPECT_LT(sold[3], sold[2]);
    EXPECT_GT(sold[3], 0.0f);
}

// The output files of a run left in `folder` (every file but the farm and
// weather files, the warning file and the parameter file, which a run writes
// from the farm's inputs before it simulates), by name, and the first file
// of the folder that holds NaN or infinity ("" when none does).
std::vector<std::string> OutputFiles(const std::filesystem::path& folder) {
    std::vector<std::string> outputs;
    for (const std::string& name : testing_support::FolderEntries(folder)) {
        const std::string extension = std::filesystem::path(name).extension().string();
        if (extension != ".frm" && extension != ".wth" && extension != ".PAR" && name != "warning.msg")
            outputs.push_back(name);
    }
    return outputs;
}
std::string FileWithNotANumber(const std::filesystem::path& folder) {
    for (const std::string& name : testing_support::FolderEntries(folder)) {
        if (!testing_support::FirstNotANumber(testing_support::ReadFile(folder / name)).empty()) return name;
    }
    return "";
}

// Runs the cow-calf farm saved as cowcalf.frm in `scratch` for two years
// beside the bundled weather file. With `named` "" the run ends normally with
// finite results; else it stops with the message `stop` followed by `named`
// and the fatal error, and leaves no output file.
void ExpectCowCalfRunEndsOrStops(const ScratchFolder& scratch, const std::string& stop, const char* named) {
    std::filesystem::copy_file(FARM_EXAMPLES_DIR "/dairy_region.wth", scratch.file("dairy_region.wth"));
    MessageRecorder messages;
    const int status =
        RunDriver({scratch.file("cowcalf.frm").string(), "--years", "2", "--dir", scratch.path().string()});
    EXPECT_EQ(FileWithNotANumber(scratch.path()), "");
    if (*named == '\0') {
        EXPECT_EQ(status, run_farm::kSuccess) << ::testing::PrintToString(messages.messages());
        EXPECT_TRUE(NonFiniteWords(FDCOW).empty());
        EXPECT_TRUE(NonFiniteWords(MANURE).empty());
        return;
    }
    EXPECT_EQ(status, run_farm::kFailure);
    ASSERT_EQ(messages.messages().size(), 2u) << ::testing::PrintToString(messages.messages());
    EXPECT_EQ(messages.messages()[0], stop + named);
    EXPECT_EQ(messages.messages()[1], "Fatal Error: Please fix the problem before rerunning the simulation!");
    EXPECT_EQ(OutputFiles(scratch.path()), std::vector<std::string>{});
}

// The beef cow-calf example with its weaning weight (line 68, column 6; 0
// there, none) set. A weaning weight far above the mature weight (600 kg)
// scaled the calves' growth curve so far that their body composition turned
// NaN in their first month, and the run ended normally with NaN in its
// report, summary and chart data: such a weight, typed in its column or
// wider than it, and any of the mature weight or more, stops the run before
// it writes a result, naming the line. One just below runs with finite
// results.
TEST(RunFarm, ACowCalfWeaningWeightOfTheMatureWeightOrMoreStopsTheRun) {
    struct Case {
        const char* typed;  // in place of the column's "   0.000"
        const char* named;  // "": the run ends normally
    };
    const Case cases[] = {
        {"1500.000", "line 68 weaning weight 1500, line 62 mature weight 600"},
        {" 2000.000", "line 68 weaning weight 2000, line 62 mature weight 600"},
        {" 600.000", "line 68 weaning weight 600, line 62 mature weight 600"},
        {" 599.000", ""},
    };
    const std::string example = testing_support::ReadFile(FARM_EXAMPLES_DIR "/beef_cow_calf.frm");
    std::size_t line68 = 0;
    for (int line = 1; line < 68; ++line) line68 = example.find('\n', line68) + 1;
    const std::size_t column6 = line68 + 5 * 8;
    ASSERT_EQ(example.substr(column6, 8), "   0.000");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ScratchFolder scratch(false);
        std::string farm = example;
        farm.replace(column6, 8, c.typed);
        testing_support::WriteFile(scratch.file("cowcalf.frm"), farm);
        ExpectCowCalfRunEndsOrStops(
            scratch,
            "A weaning weight of the farm file is not below the mature weight, which no "
            "calf weighs at weaning; the cow-calf herd cannot be simulated: ",
            c.named);
    }
}

// The beef cow-calf example with a breed of the lightest mature weight its
// field takes (100 kg) and a feed efficiency adjustment of 0.1: no ration
// the programme finds at a tenth of the feeds' energy meets the cows'
// needs, and a cow fed short of them loses up to a kilogram a day whatever
// her weight. Cows of 89 kg (fed protein at 300 %) were left with none
// within months, and the run stopped at the year's end on the NaN that made
// of every table of the herd; it then stopped in the month they would lose
// the rest of their weight, when they weighed 2.8 kg. It now stops in the
// month the loss would leave them below half their mature weight, the least
// a cow can live at, naming the breed's mature weight and the farm values
// the rations come from, among them the feed efficiency adjustment, and
// leaves no output file: so do the breed's own cows, in the second year,
// while the 100 kg breed fed its needs runs to its end with finite results.
TEST(RunFarm, BeefCattleThatWouldLoseAllTheirWeightStopTheRunInThatMonth) {
    struct Case {
        const char* what;
        float matureWeight;    // [kg]; 0: the breed's own
        float feedEfficiency;  // the adjustment of the feeds' net energy
        const char* named;     // "": the run ends normally
    };
    const Case cases[] = {
        {"100 kg cows fed at a tenth of the feeds' energy", 100.0f, 0.1f,
         "line 62 mature weight 100: cows weighing 61.5 kg would lose 27.4 kg (0.90 kg a day) in month 4 of "
         "year 1, below the 50.0 kg they can live at; their rations come from the feeds (lines 72 to 107) and "
         "the pasture seasons (lines 32 to 36), line 57 feed efficiency adjustment 0.1, line 51 protein feeding "
         "level 100 %, line 49 crude protein supplement 3, undegradable protein supplement 0, other supplement 0"},
        {"100 kg cows fed at the feeds' energy", 100.0f, 1.0f, ""},
        {"the breed's cows fed at a tenth of the feeds' energy", 0.0f, 0.1f,
         "line 62 mature weight 600: cows weighing 314.3 kg would lose 27.4 kg (0.90 kg a day) in month 11 of "
         "year 2, below the 300.0 kg they can live at; their rations come from the feeds (lines 72 to 107) and "
         "the pasture seasons (lines 32 to 36), line 57 feed efficiency adjustment 0.1, line 51 protein feeding "
         "level 100 %, line 49 crude protein supplement 3, undegradable protein supplement 0, other supplement 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FarmRecord farm = example_farms::BeefCowCalf();
        if (c.matureWeight > 0.0f)
            farm.BeefBreedTable(BeefBreedRow::MatureWeight, farm.Breed) = c.matureWeight;
        farm.FeedEfficiencyAdjustment = c.feedEfficiency;
        ScratchFolder scratch(false);
        ASSERT_TRUE(CNexulFarm().Write(scratch.file("cowcalf.frm").string(), &farm));
        ExpectCowCalfRunEndsOrStops(
            scratch,
            "Beef cattle would lose all their weight in a month on rations short of their "
            "needs (feeds and feeding levels that meet them, or a heavier breed, keep "
            "them); the herd cannot be simulated: ",
            c.named);
    }
}

// The confined dairy with its feeds' net energy counted twice (a feed
// efficiency adjustment of 2, the most its field takes) and no crude
// protein supplement: no ration the programme finds meets the lactating
// cows' protein at half the feed, and the ration it kept fed them some 2 kg
// of dry matter a day while they breathed out and gave milk as their
// weights and needs ask. The run ended normally with 3 % of the carbon
// eaten excreted (the example: 32 %), or stopped on the carbon book, naming
// the feeds but not the herd's values that were changed; fed protein at
// 300 % as well, it stopped with -5,865 kg of carbon excreted. It now stops
// in the first month a group's ration holds less than half the energy the
// group needs to keep itself, at the feeds' own net energy, naming the
// group, month and year, the body weight its need follows and the farm
// values the rations come from, and the box names where each is changed.
// At twice the feeds' energy with the
// supplement the herd is fed and keeps its books.
TEST(RunFarm, AGroupFedFarBelowWhatKeepsItStopsTheRunNamingTheRationsValues) {
    struct Case {
        const char* what;
        std::function<void(FarmRecord&)> set;
        const char* named;  // "": the run ends normally
    };
    const std::string stop =
        "A group of the herd would be fed less than half the energy it needs to keep itself (feeds, "
        "supplements and feeding levels that meet its needs keep it fed); the herd cannot be simulated: line ";
    const Case cases[] = {
        {"feeds' energy counted twice without a crude protein supplement",
         [](FarmRecord& f) {
             f.FeedEfficiencyAdjustment = 2.0f;
             f.CrudeProteinSupplement = 0;
         },
         "57 feed efficiency adjustment 2: early-lactation cows in month 1 of year 1 would eat 2.21 kg DM a day "
         "holding 3.92 Mcal of net energy at the feeds' own values, 0.34 of the 11.36 Mcal they need to keep "
         "themselves (line 54 breed body weight 680); their rations come from the feeds (lines 72 to 107) and the pasture seasons (lines 32 to "
         "36), line 51 protein feeding level 100 %, line 49 crude protein supplement 0, undegradable protein "
         "supplement 9, other supplement 1"},
        {"the same, with protein fed at 300 %",
         [](FarmRecord& f) {
             f.FeedEfficiencyAdjustment = 2.0f;
             f.CrudeProteinSupplement = 0;
             f.ProteinFeedingLevel = 300.0f;
         },
         "57 feed efficiency adjustment 2: early-lactation cows in month 1 of year 1 would eat 2.02 kg DM a day "
         "holding 3.58 Mcal of net energy at the feeds' own values, 0.32 of the 11.36 Mcal they need to keep "
         "themselves (line 54 breed body weight 680); their rations come from the feeds (lines 72 to 107) and the pasture seasons (lines 32 to "
         "36), line 51 protein feeding level 300 %, line 49 crude protein supplement 0, undegradable protein "
         "supplement 9, other supplement 1"},
        {"feeds' energy counted twice with the supplement", [](FarmRecord& f) { f.FeedEfficiencyAdjustment = 2.0f; },
         ""},
    };
    const std::vector<std::string> places = {
        "FeedProperties(1,2)",    "PastureQuality(1,2)",    "FeedEfficiencyAdjustment", "ProteinFeedingLevel",
        "CrudeProteinSupplement", "UndegradableSupplement", "OtherSupplement",  "DairyBreedTable(1,2)"};
    // A namer that names every member's place, put back however the test ends.
    struct InstalledNamer {
        FarmValueNamer previous =
            SetFarmValueNamer([](std::string_view member) { return "the place of " + std::string(member); });
        ~InstalledNamer() { SetFarmValueNamer(previous); }
    } namer;
    constexpr int kYears = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SavedRun run = SaveAndRun("dairy_confined.frm", c.set, kYears);
        ASSERT_TRUE(run.saved);
        if (*c.named == '\0') {
            ASSERT_EQ(run.status, run_farm::kSuccess) << ::testing::PrintToString(run.messages);
            ExpectTheHerdsBooksHold(kYears);
            continue;
        }
        EXPECT_EQ(run.status, run_farm::kFailure);
        ASSERT_EQ(run.messages.size(), 2u) << ::testing::PrintToString(run.messages);
        std::string placesParagraph = "\n\nTo change them: ";
        for (std::size_t i = 0; i < places.size(); ++i)
            placesParagraph += (i > 0 ? "; the place of " : "the place of ") + places[i];
        EXPECT_EQ(run.messages[0], stop + c.named + placesParagraph + ".");
    }
}

// `text`, a farm file as a save writes it, with column `column` of line
// `line` (its 4, 5, 7 or 8 places) replaced by `typed`, or with the whole
// line replaced when `column` is 0.
std::string WithTyped(const std::string& text, int line, int column, const std::string& typed) {
    std::size_t begin = 0;
    for (int n = 1; n < line; ++n) begin = text.find('\n', begin) + 1;
    const std::size_t end = text.find('\n', begin);
    const std::string body = text.substr(begin, end - begin);
    std::string edited = typed;
    if (column > 0) {
        const std::vector<std::size_t> starts = random_farms::FieldStarts(line, body);
        const auto k = static_cast<std::size_t>(column - 1);
        const std::size_t to = k + 1 < starts.size() ? starts[k + 1] : body.size();
        edited = body.substr(0, starts[k]) + typed + body.substr(to);
    }
    return text.substr(0, begin) + edited + text.substr(end);
}

// Refusals of a value typed into an example farm, from the reader and from
// the start of the run, through the headless driver:
// - a value outside its range on a line below two lines that are alike (soil
//   rows 13 and 14, the beef options of lines 60 and 61) is refused for its
//   range, not as a line repeated (no line was added: the next section's
//   title stands in its place);
// - the start of the run quotes a value or code as typed, never in %g's six
//   digits, and a heifer weight of 0, which the herd cannot take, is refused
//   by its range "above 0";
// - the farm's own unit system must be 1 or 2, though the run's settings
//   replace it with the units chosen for the run;
// - a misspelt section title names its line, the title and what it holds.
// A value within its range reads and runs.
TEST(RunFarm, RefusalsNameTheValueAsTypedAndItsRange) {
    const std::string kFatal = "Fatal Error: Please fix the problem before rerunning the simulation!";
    const std::string kCode =
        "A code of the farm file is not one of its list; the farm cannot be simulated: line ";
    const std::string kRange =
        "A value of the farm file is outside the range its meaning allows on this farm; the farm cannot be "
        "simulated: line ";
    struct Case {
        const char* farm;
        int line;
        int column;  // 0: the whole line
        std::string typed;
        std::vector<std::string> messages;  // none: the farm runs
    };
    const Case cases[] = {
        {"crop_farm.frm", 25, 1, "  14.500",
         {"Value 14.500 in column 1 of line 15 of SOIL INFORMATION (line 25 of the file) is outside its range: 0 "
          "to 14."}},
        {"crop_farm.frm", 25, 1, "  14.000", {}},
        {"beef_backgrounding.frm", 68, 9, " 101.000",
         {"Value 101.000 in column 9 of line 21 of HERD INFORMATION (line 68 of the file) is outside its range: 0 "
          "to 100."}},
        {"beef_backgrounding.frm", 68, 10, "  10.001",
         {"Value 10.001 in column 10 of line 21 of HERD INFORMATION (line 68 of the file) is outside its range: "
          "0 to 10."}},
        {"beef_backgrounding.frm", 69, 1, "  -1.000",
         {"Value -1.000 in column 1 of line 22 of HERD INFORMATION (line 69 of the file) is outside its range: 0 "
          "to 30."}},
        {"beef_backgrounding.frm", 69, 1, "  30.500",
         {"Value 30.500 in column 1 of line 22 of HERD INFORMATION (line 69 of the file) is outside its range: 0 "
          "to 30."}},
        {"dairy_confined.frm", 68, 9, " 101.000",
         {"Value 101.000 in column 9 of line 21 of HERD INFORMATION (line 68 of the file) is outside its range: 0 "
          "to 100."}},
        // Values beyond the bounds the reader once set, which real farms hold.
        {"beef_backgrounding.frm", 68, 10, "   6.000", {}},
        // Values and codes quoted as typed at the start of the run.
        {"beef_cow_calf.frm", 68, 7, "2000.001",
         {kCode + "68 column 7 beta agonist 2000.001 (codes 0 or 1)", kFatal}},
        {"dairy_confined.frm", 52, 5, "12345.678",
         {kRange + "52 column 5 heifer intake capacity 12345.678 (range 0 to 100)", kFatal}},
        {"dairy_grazing.frm", 30, 1, "12345678",
         {kCode + "30 column 1 pasture growing season 12345678 (codes 1 to 7)", kFatal}},
        {"dairy_confined.frm", 112, 5, "99999999",
         {kCode + "112 column 5 storage type 99999999 (codes 1 to 7)", kFatal}},
        {"dairy_confined.frm", 53, 4, "   0.000",
         {kRange + "53 column 4 heifer weight 0 (range above 0)", kFatal}},
        {"dairy_confined.frm", 54, 2, "  99.999",
         {kRange + "54 column 2 mature weight 99.999 (range 100 or more)", kFatal}},
        // The chosen breed's intake capacity, within a quarter of the
        // standard breed's; another breed's is not looked at.
        {"dairy_confined.frm", 56, 2, "   0.002",
         {kRange + "56 column 2 intake capacity 0.002 (range 0.75 to 1.25)", kFatal}},
        {"dairy_confined.frm", 56, 2, "   1.250", {}},
        {"dairy_confined.frm", 56, 3, "   0.002", {}},
        // The farm's own unit system.
        {"dairy_confined.frm", 5, 6, "       0", {kCode + "5 column 6 unit system 0 (codes 1 or 2)", kFatal}},
        {"crop_farm.frm", 5, 6, "       3", {kCode + "5 column 6 unit system 3 (codes 1 or 2)", kFatal}},
        {"crop_farm.frm", 5, 6, "       2", {}},
        // A misspelt section title.
        {"dairy_confined.frm", 47, 0, "HERD INFORMATON",
         {"Problem in HERD INFORMATION data section of farm file: line 47 of the file should hold the title HERD "
          "INFORMATION but holds \"HERD INFORMATON\"."}},
        {"beef_cow_calf.frm", 111, 0, " MANURE INFORMATION",
         {"Problem in MANURE INFORMATION data section of farm file: line 111 of the file should hold the title "
          "MANURE INFORMATION but holds \" MANURE INFORMATION\"."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.farm) + " line " + std::to_string(c.line) + " column " +
                     std::to_string(c.column) + " \"" + c.typed + "\"");
        ScratchFolder scratch(false);
        const std::string example = testing_support::ReadFile(std::string(FARM_EXAMPLES_DIR "/") + c.farm);
        testing_support::WriteFile(scratch.file("typed.frm"), WithTyped(example, c.line, c.column, c.typed));
        MessageRecorder messages;
        const int status = RunDriver(
            {scratch.file("typed.frm").string(), "--years", "2", "--dir", scratch.path().string()});
        EXPECT_EQ(status, c.messages.empty() ? run_farm::kSuccess : run_farm::kFailure);
        EXPECT_EQ(messages.messages(), c.messages);
        EXPECT_EQ(FileWithNotANumber(scratch.path()), "");
    }
}

// The year's balances of the real model, then a NaN on day 100 of the whole
// farm's ammonia in year 2, as a model fault that no check of the inputs
// foresaw would leave it.
void FarmBalanceYearWithNaNInYearTwo() {
    FarmBalanceYear();
    if (GENERAL.RunControl.SimulationYear == 2)
        MANURE.Emissions(Gas::Ammonia).Series(Source::WholeFarm, 100) =
            std::numeric_limits<float>::quiet_NaN();
}

// Whatever makes a year's result NaN, the run stops at the end of that year
// with the message naming the year and the result: it fails, the year after
// is never simulated, and no output file is left, let alone one holding NaN.
TEST(RunFarm, AYearWhoseResultsAreNotFiniteFailsTheRun) {
    ScratchFolder scratch(false);
    MessageRecorder messages;
    SimulationRoutines routines{};
    routines.FarmBalanceYear = &FarmBalanceYearWithNaNInYearTwo;
    SetSimulationRoutines(routines);
    const int status = RunDriver({FARM_EXAMPLES_DIR "/crop_farm.frm", "--years", "3", "--all-tables", "--dir",
                                  scratch.path().string()});
    SetSimulationRoutines({});

    EXPECT_EQ(status, run_farm::kFailure);
    EXPECT_EQ(GENERAL.RunControl.SimulationYear, 2);
    EXPECT_EQ(
        messages.messages(),
        (std::vector<std::string>{"A result of a simulated year is not a number or is infinite, and no "
                                  "output file may hold it; the run stops: year 2 ammonia whole farm day 100",
                                  "Fatal Error: Please fix the problem before rerunning the simulation!"}));
    EXPECT_EQ(OutputFiles(scratch.path()), std::vector<std::string>{});
    EXPECT_EQ(FileWithNotANumber(scratch.path()), "");
}

// The year's balances of the real model, a warning on every day of the
// year, and in year 2 the manure giving off a thousand tonnes of carbon as
// methane that it never held, as a model fault that no check of the inputs
// foresaw would leave it.
void FarmBalanceYearCreatingCarbonInYearTwo() {
    for (int day = 1; day <= 365; ++day) ModelMessage(40, 3, GENERAL.RunControl.SimulationYear, " ", 1);
    FarmBalanceYear();
    if (GENERAL.RunControl.SimulationYear == 2)
        MANURE.CarbonBalanceRows(CarbonRow::ManureMethane, 2) += 1000.0f;  // [t C]
}

// A year that breaks its books stops the run at its end with the message
// naming the year, the book, both its sides and the year's warnings: the
// driver's exit status says the run failed, the year after is never
// simulated, and no output file is left to pass for the run's results; the
// warning file keeps the warnings that led there.
TEST(RunFarm, AYearThatBreaksItsBooksFailsTheRun) {
    ScratchFolder scratch(false);
    MessageRecorder messages;
    SimulationRoutines routines{};
    routines.FarmBalanceYear = &FarmBalanceYearCreatingCarbonInYearTwo;
    SetSimulationRoutines(routines);
    const int status = RunDriver({FARM_EXAMPLES_DIR "/crop_farm.frm", "--years", "3", "--all-tables", "--dir",
                                  scratch.path().string()});
    SetSimulationRoutines({});

    EXPECT_EQ(status, run_farm::kFailure);
    EXPECT_EQ(GENERAL.RunControl.SimulationYear, 2);
    ASSERT_EQ(messages.messages().size(), 2u);
    const std::string& books = messages.messages()[0];
    EXPECT_EQ(
        books.rfind(testing_support::ShippedMessageWording(92) +
                        " 2, the manure's carbon:\n   manure methane C + manure respiration C + storage carbon dioxide C + "
                    "exported manure C = 1000000.0 + ",
                    0),
        0u)
        << books;
    EXPECT_NE(
        books.find(" kg C,\n   more than excreted C + own bedding C + imported manure C = 0.0 + 0.0 + "
                   "32000.0 = 32000.0 kg C.\n"
                   "   It comes from the manure handling, its bedding, stores, export and import (MANURE "
                   "INFORMATION, lines 112 to 119) and the net energy and digestible nutrients of the feeds "
                   "(FEED INFORMATION, lines 72 to 107) and of the pasture seasons (PASTURE INFORMATION, lines "
                   "32 to 36).\n"
                   "The warnings of year 2 (warning.msg):\n"
                   "   Year 2: No feasible ration was found; the last solution is fed to animal group 3 "
                   "(365 times)"),
        std::string::npos)
        << books;
    EXPECT_EQ(messages.messages()[1], "Fatal Error: Please fix the problem before rerunning the simulation!");
    EXPECT_EQ(OutputFiles(scratch.path()), std::vector<std::string>{});
    EXPECT_EQ(
        testing_support::ReadFile(scratch.file("warning.msg")),
        "Year 1: No feasible ration was found; the last solution is fed to animal group 3 (365 times)\n"
        "Year 2: No feasible ration was found; the last solution is fed to animal group 3 (365 times)\n");
}

// A fault upstream of one side of each book of the year's check, in year 2
// of a run of the confined dairy, as a model fault that no check of the
// inputs foresaw would leave it: the herd's records excreting in a month
// half the year's N fed more, the carbon of milk and animals changed
// after the manure chain took its carbon from the herd, a store giving off
// ammonia its row never booked, the manure giving off carbon it never held,
// a month excreting less than none, the manure handled below none. Each
// stops the run in year 2 naming its book; the years before it keep theirs.
void InYearTwo(void (*step)(), void (*fault)()) {
    step();
    if (GENERAL.RunControl.SimulationYear == 2) fault();
}
void (*faultOfCase)() = nullptr;
void HerdYearWithFault() {
    InYearTwo(&SimulateHerdYear, faultOfCase);
}
void ManureYearWithFault() {
    InYearTwo(&ManureProductionYear, faultOfCase);
}

TEST(RunFarm, AFaultUpstreamOfEitherSideOfABookStopsTheRunNamingThatBook) {
    struct Case {
        const char* what;
        bool herdYear;  // the fault follows the herd year, else the manure year
        void (*fault)();
        const char* book;
    };
    const Case cases[] = {
        {"a month of the herd's records excreting half the year's N fed more", true,
         [] {
             const float fed = 1000.0f * FDCOW.GroupNutrientTotals(NutrientRow::Nitrogen, kWholeHerd);  // [kg]
             Herd.MonthlyExcretedN(6, ExcretedNitrogen::Total) += 0.5f * fed / 30.4f;
         },
         "the herd's nitrogen:"},
        {"the carbon of milk and animals changed after the chain took the herd's", false,
         [] { MANURE.CarbonBalanceRows(CarbonRow::MilkAndAnimals, 2) += 20000.0f; }, "the herd's carbon:"},
        {"a store giving off 500 kg of ammonia that no row booked", false,
         [] { MANURE.Emissions(Gas::Ammonia).Series(Source::Storage, 100) += 500.0f; }, "the manure's nitrogen:"},
        {"the manure giving off a thousand tonnes of carbon it never held", false,
         [] { MANURE.CarbonBalanceRows(CarbonRow::ManureMethane, 2) += 1.0e6f; }, "the manure's carbon:"},
        {"a month excreting less than none", true,
         [] {
             const float month = Herd.MonthlyExcretedN(3, ExcretedNitrogen::Total);
             Herd.MonthlyExcretedN(3, ExcretedNitrogen::Total) = -1.0f;
             Herd.MonthlyExcretedN(4, ExcretedNitrogen::Total) += month + 1.0f;
         },
         "a month below none:\n   excreted N of month 3 = -1.0 kg N a day"},
        {"the manure handled below none", false, [] { MANURE.CollectedWetManureYear(2) = -100.0f; },
         "a flow below none:\n   manure handled = -100.0 t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder scratch(false);
        MessageRecorder messages;
        SimulationRoutines routines{};
        faultOfCase = c.fault;
        if (c.herdYear) {
            routines.SimulateHerdYear = &HerdYearWithFault;
        } else {
            routines.ManureProductionYear = &ManureYearWithFault;
        }
        SetSimulationRoutines(routines);
        const int status = RunDriver({FARM_EXAMPLES_DIR "/dairy_confined.frm", "--years", "3", "--dir",
                                      scratch.path().string()});
        SetSimulationRoutines({});
        EXPECT_EQ(status, run_farm::kFailure);
        EXPECT_EQ(GENERAL.RunControl.SimulationYear, 2);
        ASSERT_FALSE(messages.messages().empty());
        EXPECT_NE(messages.messages()[0].find(std::string("the run stops: year 2, ")), std::string::npos)
            << messages.messages()[0];
        EXPECT_NE(messages.messages()[0].find(c.book), std::string::npos) << messages.messages()[0];
    }
}

// A dairy feeding its herd protein at three times the recommendation (line
// 51, column 3): no ration of the year meets the needs of any group, and
// every one of them warns so. Each warning is written once a year, naming
// the simulated year, with that year's count, so the file stays small.
TEST(RunFarm, AWarningOfEveryRationIsWrittenOnceAYear) {
    const struct {
        const char* farm;
        int years;
        int rations;  // of a group in a year: one a feeding period
    } cases[] = {
        {"dairy_acidified_slurry.frm", 2, 12},
        {"dairy_grazing.frm", 3, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.farm);
        ScratchFolder scratch(false);
        std::string farm = testing_support::ReadFile(std::string(FARM_EXAMPLES_DIR "/") + c.farm);
        std::size_t line51 = 0;
        for (int line = 1; line < 51; ++line) line51 = farm.find('\n', line51) + 1;
        const std::size_t column = line51 + 2 * 8;
        ASSERT_EQ(farm.substr(column, 8), " 100.000");
        farm.replace(column, 8, " 300.000");
        testing_support::WriteFile(scratch.file("herd.frm"), farm);
        std::filesystem::copy_file(FARM_EXAMPLES_DIR "/dairy_region.wth", scratch.file("dairy_region.wth"));
        MessageRecorder messages;
        ::testing::internal::CaptureStderr();
        const int status = RunDriver({scratch.file("herd.frm").string(), "--years", std::to_string(c.years),
                                      "--dir", scratch.path().string()});
        const std::string said = ::testing::internal::GetCapturedStderr();
        ASSERT_EQ(status, run_farm::kSuccess);
        // The run says how many warnings it wrote and where: one a ration of
        // each of the six groups, every year.
        EXPECT_NE(said.find("run_farm: the run wrote " + std::to_string(6 * c.rations * c.years) +
                            " warnings to " + std::filesystem::absolute(scratch.file("warning.msg")).string() +
                            "\n"),
                  std::string::npos)
            << said;
        const std::string warnings = testing_support::ReadFile(scratch.file("warning.msg"));
        EXPECT_LT(warnings.size(), 10000u);
        EXPECT_EQ(warnings.find("Year 0:"), std::string::npos) << warnings;
        // Once in each year, under that year, for every group.
        for (int year = 1; year <= c.years; ++year) {
            for (int group = 1; group <= 6; ++group) {
                SCOPED_TRACE(::testing::Message() << "year " << year << ", group " << group);
                const std::string repeated =
                    "Year " + std::to_string(year) +
                    ": No feasible ration was found; the last solution is fed to animal group " +
                    std::to_string(group) + " (";
                const std::size_t first = warnings.find(repeated);
                ASSERT_NE(first, std::string::npos) << warnings;
                EXPECT_EQ(std::atol(warnings.c_str() + first + repeated.size()), c.rations);
                EXPECT_EQ(warnings.find(repeated, first + 1), std::string::npos);
            }
        }
    }
}

// A warning raised on every day of the year, then a year whose results are
// not finite: the run fails in its second year and the warning file still
// holds that year's warnings, each once.
void FarmBalanceYearWarningEveryDay() {
    for (int day = 1; day <= 365; ++day) ModelMessage(40, 3, GENERAL.RunControl.SimulationYear, " ", 1);
    FarmBalanceYearWithNaNInYearTwo();
}

TEST(RunFarm, AFailedRunWritesTheWarningsOfItsLastYear) {
    ScratchFolder scratch(false);
    MessageRecorder messages;
    SimulationRoutines routines{};
    routines.FarmBalanceYear = &FarmBalanceYearWarningEveryDay;
    SetSimulationRoutines(routines);
    const int status =
        RunDriver({FARM_EXAMPLES_DIR "/crop_farm.frm", "--years", "3", "--dir", scratch.path().string()});
    SetSimulationRoutines({});
    EXPECT_EQ(status, run_farm::kFailure);
    EXPECT_EQ(
        testing_support::ReadFile(scratch.file("warning.msg")),
        "Year 1: No feasible ration was found; the last solution is fed to animal group 3 (365 times)\n"
        "Year 2: No feasible ration was found; the last solution is fed to animal group 3 (365 times)\n");
}

// Every unit's state is cleared at the start of a run (InitModelState): a
// run of a farm gives the same records and files whichever farms ran before
// it in the process. Every example farm runs twice, in two passes, so that a
// unit whose reset is missing shows wherever an example farm reaches it, also
// when the farm before it left the state behind.
TEST(RunFarm, TheSameFarmRunTwiceGivesIdenticalRecordsAndFiles) {
    const auto previousClock = platform::SetClock([] { return std::time_t{1700000000}; });
    std::vector<std::string> farms;
    for (const std::string& name : testing_support::FolderEntries(FARM_EXAMPLES_DIR)) {
        if (std::filesystem::path(name).extension() == ".frm") farms.push_back(name);
    }
    ASSERT_GE(farms.size(), 8u);
    auto runInto = [](const std::string& farm, const ScratchFolder& folder) {
        MessageRecorder messages;
        EXPECT_EQ(RunDriver({std::string(FARM_EXAMPLES_DIR "/") + farm, "--years", "2", "--dir",
                             folder.path().string()}),
                  run_farm::kSuccess);
        std::string records;
        records.append(reinterpret_cast<const char*>(&FDCOW), sizeof FDCOW);
        records.append(reinterpret_cast<const char*>(&GENERAL), sizeof GENERAL);
        records.append(reinterpret_cast<const char*>(&MANURE), sizeof MANURE);
        return records;
    };
    std::vector<std::unique_ptr<ScratchFolder>> firstFolders;
    std::vector<std::string> firstRecords;
    for (const std::string& farm : farms) {
        firstFolders.push_back(std::make_unique<ScratchFolder>(false));
        firstRecords.push_back(runInto(farm, *firstFolders.back()));
    }
    for (std::size_t k = 0; k < farms.size(); ++k) {
        SCOPED_TRACE(farms[k]);
        ScratchFolder second(false);
        EXPECT_TRUE(runInto(farms[k], second) == firstRecords[k]);
        const std::filesystem::path first = firstFolders[k]->path();
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(first)) {
            const auto name = entry.path().filename();
            SCOPED_TRACE(name.string());
            EXPECT_TRUE(testing_support::ReadFile(entry.path()) ==
                        testing_support::ReadFile(second.path() / name));
            ++files;
        }
        EXPECT_GT(files, 0);
    }
    platform::SetClock(previousClock);
}

}  // namespace
