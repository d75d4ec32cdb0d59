// The run settings stored into the farm record: the year count capped at the
// weather file's years and at 26, the first weather year, the units, the
// weather header values and the two names.
#include "farmdata/run_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "farmdata/text.h"
#include "farmdata/weather_file.h"
#include "test_support.h"

namespace {

using testing_support::MessageRecorder;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

TEST(RunSettings, SimulatedYearsAndFirstWeatherYear) {
    const struct {
        int requested, fileYears, years, first;
    } cases[] = {
        {10, 26, 10, 17},                   // the run uses the last years of the file
        {26, 26, 26, 1},  {40, 26, 26, 1},  // no more than the file holds
        {30, 31, 26, 6},                    // and no more than the 26 year slots
        {5, 3, 3, 1},     {5, 0, 0, 1},     // no weather file: nothing to simulate
        {-2, 26, 0, 27},
    };
    for (const auto& c : cases) {
        FarmRecord farm{};
        RunSettings settings{"site.wth", "run", c.requested, 1};
        WeatherFileInfo weather{c.fileYears, 0.0f, 0.0f, 0.0f, {}};
        ASSERT_TRUE(StoreRunSettings(farm, settings, weather));
        EXPECT_EQ(farm.WeatherFileYears, c.fileYears);
        EXPECT_EQ(farm.NumberOfYears, c.years) << c.requested << " of " << c.fileYears;
        EXPECT_EQ(farm.FirstWeatherYear, c.first) << c.requested << " of " << c.fileYears;
    }
}

// A run that takes fewer years than asked for says how many and why; one
// that takes them all says nothing.
TEST(RunSettings, FewerYearsThanAskedForAreSaid) {
    const struct {
        int requested, fileYears;
        const char* warning;
    } cases[] = {
        {26, 25,
         "The weather file site.wth holds 25 whole years, fewer than the 26 asked for: the run simulates "
         "those "
         "25 years."},
        {3, 1,
         "The weather file site.wth holds 1 whole year, fewer than the 3 asked for: the run simulates that "
         "year."},
        {30, 40,
         "The run simulates 26 years, the most a run holds, of the 30 asked for: the last 26 years of the "
         "weather file site.wth, years 15 to 40."},
        {25, 26, ""},
        {26, 26, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FewerYearsWarning("site.wth", c.requested, c.fileYears), c.warning)
            << c.requested << " of " << c.fileYears;
    }
}

// The bundled weather file counted from the current folder: its years and
// header values reach the record; the requested years stay as the file had
// them.
TEST(RunSettings, ApplyCountsTheWeatherFile) {
    ScratchFolder folder;
    std::filesystem::copy_file(std::string(FARM_EXAMPLES_DIR) + "/dairy_region.wth", "dairy_region.wth");
    const int savedHemisphere = SouthernHemisphere;

    FarmRecord farm{};
    farm.RequestedYears = 7;
    ASSERT_TRUE(ApplyRunSettings(farm, {"dairy_region.wth", "CONFINED", 30, 2}));
    EXPECT_EQ(FieldText(farm.WeatherFileName), "dairy_region.wth");
    EXPECT_EQ(FieldText(farm.OutputBaseName), "CONFINED");
    EXPECT_EQ(farm.WeatherFileYears, 26);
    EXPECT_EQ(farm.NumberOfYears, 26);
    EXPECT_EQ(farm.FirstWeatherYear, 1);
    EXPECT_EQ(farm.UnitSystem, 2);
    EXPECT_EQ(farm.RequestedYears, 7);
    EXPECT_FLOAT_EQ(farm.WeatherLatitude, 43.6f);
    EXPECT_FLOAT_EQ(farm.WeatherElevation, 300.0f);
    EXPECT_FLOAT_EQ(farm.RainNitrogen, 0.9f);
    SouthernHemisphere = savedHemisphere;
}

// A southern file has one year less; its negative latitude is kept as its
// absolute value.
TEST(RunSettings, SouthernFile) {
    ScratchFolder folder;
    std::filesystem::copy_file(std::string(FARM_EXAMPLES_DIR) + "/southern_pasture.wth", "south.wth");
    const int savedHemisphere = SouthernHemisphere;
    FarmRecord farm{};
    ASSERT_TRUE(ApplyRunSettings(farm, {"south.wth", "SOUTH", 3, 1}));
    EXPECT_EQ(farm.WeatherFileYears, 5);
    EXPECT_EQ(farm.NumberOfYears, 3);
    EXPECT_EQ(farm.FirstWeatherYear, 3);
    EXPECT_FLOAT_EQ(farm.WeatherLatitude, 37.8f);
    EXPECT_FLOAT_EQ(farm.RainNitrogen, 0.5f);
    SouthernHemisphere = savedHemisphere;
}

TEST(RunSettings, MissingWeatherFileGivesNoYears) {
    ScratchFolder folder;
    FarmRecord farm{};
    farm.RainNitrogen = 3.0f;
    ASSERT_TRUE(ApplyRunSettings(farm, {"absent.wth", "RUN", 10, 1}));
    EXPECT_EQ(farm.WeatherFileYears, 0);
    EXPECT_EQ(farm.NumberOfYears, 0);
    EXPECT_EQ(farm.FirstWeatherYear, 1);
    EXPECT_FLOAT_EQ(farm.RainNitrogen, 0.0f);
}

// A name the record cannot hold is refused whole: nothing is stored.
TEST(RunSettings, NamesLongerThan39CharactersAreRefused) {
    MessageRecorder boxes;
    const std::string fits(39, 'w');
    const std::string tooLong(40, 'w');
    for (const auto& [weather, base] :
         {std::pair{tooLong, std::string("RUN")}, std::pair{std::string("a.wth"), tooLong}}) {
        FarmRecord farm{};
        EXPECT_FALSE(StoreRunSettings(farm, {weather, base, 5, 2}, {10, 1.0f, 2.0f, 3.0f, {}}));
        EXPECT_EQ(FieldText(farm.WeatherFileName), "");
        EXPECT_EQ(farm.NumberOfYears, 0);
        EXPECT_EQ(farm.UnitSystem, 0);
    }
    ASSERT_EQ(boxes.messages().size(), 2u);
    EXPECT_EQ(boxes.messages()[0], "Enter no more than 39 characters.");

    FarmRecord farm{};
    EXPECT_TRUE(StoreRunSettings(farm, {fits, fits, 5, 1}, {10, 1.0f, 2.0f, 3.0f, {}}));
    EXPECT_EQ(FieldText(farm.WeatherFileName), fits);
    EXPECT_EQ(FieldText(farm.OutputBaseName), fits);
}

// An output name with a folder separator would put the files outside the
// data folder: it is refused whole. An empty one is stored (the run refuses
// it), so that Cancel keeps what the dialog holds.
TEST(RunSettings, OutputNamesWithAFolderSeparatorAreRefused) {
    MessageRecorder boxes;
    for (const std::string base : {"../OUT", "/TMP/A", "A\\B"}) {
        SCOPED_TRACE(base);
        boxes.clear();
        FarmRecord farm{};
        EXPECT_FALSE(StoreRunSettings(farm, {"a.wth", base, 5, 2}, {10, 1.0f, 2.0f, 3.0f, {}}));
        EXPECT_EQ(FieldText(farm.OutputBaseName), "");
        EXPECT_EQ(farm.UnitSystem, 0);
        EXPECT_EQ(boxes.messages(), std::vector<std::string>{OutputNameProblem(base)});
        EXPECT_EQ(OutputNameProblem(base),
                  "The output name " + base +
                      " holds a folder separator; please enter a name without \"/\" or "
                      "\"\\\": the output files are written in the data folder.");
    }
    FarmRecord farm{};
    EXPECT_TRUE(StoreRunSettings(farm, {"a.wth", "", 5, 2}, {10, 1.0f, 2.0f, 3.0f, {}}));
    EXPECT_EQ(OutputNameProblem(""), "Please enter an output name: it names the output files.");
}

// A name that begins with a dot would name hidden files (".A.SMR"); a dot
// further on names the files as any other character does.
TEST(RunSettings, OutputNamesThatBeginWithADotAreRefused) {
    for (const std::string base : {".A", "..", "."}) {
        SCOPED_TRACE(base);
        EXPECT_EQ(OutputNameProblem(base), "The output name " + base +
                                               " begins with a dot, which would make its files hidden (" +
                                               base + ".SMR); please enter a name that does not begin with a dot.");
    }
    for (const std::string base : {"A.", "A.B", "A..B"}) EXPECT_EQ(OutputNameProblem(base), "") << base;
}

// The weather file is looked for where the run looks for it: in the current
// folder, then in the program folder; when it holds no year, the problem says
// why in the words of the run's refusal, and a file found nowhere is named
// with the folders it was looked for in.
TEST(RunSettings, SaysWhereAWeatherFileWasLookedForAndWhyItHoldsNoYear) {
    ScratchFolder folder;
    ScratchFolder programFolder(false);
    const std::string savedProgDir = platform::ProgDir();
    const int savedHemisphere = SouthernHemisphere;
    platform::SetProgDir(programFolder.path().string() + "/");
    WriteFile("converted.wth",
              std::string("SITE1  40.50 -77.90  350.0  0  1.25\n") + "01001  10.0  20.0   5.0   0.0\n");
    WriteFile("empty.wth", "");
    std::filesystem::create_directory("folder.wth");
    std::filesystem::copy_file(std::string(FARM_EXAMPLES_DIR) + "/southern_pasture.wth",
                               programFolder.file("south.wth"));
    const std::string here = folder.path().string() + "/";
    const std::string there = programFolder.path().string() + "/";

    const struct {
        const char* name;
        int years;
        std::string problem;
    } cases[] = {
        {"/dev/null", 0,
         "The weather file /dev/null is not a regular file; please select another weather file."},
        {"folder.wth", 0,
         "The weather file folder.wth is not a regular file; please select another weather file."},
        {"converted.wth", 0,
         "The weather file converted.wth holds no whole year: its CR LF line ends were converted to LF, "
         "which moves every record. Please restore the file as it was written (weather files are binary) "
         "or select another one."},
        {"empty.wth", 0,
         "The weather file empty.wth holds no whole year; please select another weather file."},
        {"missing.wth", 0,
         "The weather file \"missing.wth\" was not found in " + here + " or in the program folder " + there +
             "; please put it in one of them or select another weather file."},
        {"sub/missing.wth", 0,
         "The weather file \"sub/missing.wth\" was not found in " + here + "sub/ or in the program folder " +
             there + "sub/; please put it in one of them or select another weather file."},
        // A name read with a blank at its end (line 3 "south.wth :"): the
        // quotes show the blank.
        {"south.wth ", 0,
         "The weather file \"south.wth \" was not found in " + here + " or in the program folder " + there +
             "; please put it in one of them or select another weather file."},
        // A farm whose line 3 holds no name is looked for nowhere.
        {"", 0,
         "The farm names no weather file (line 3 of the farm file holds no name); please select a weather "
         "file."},
        // Only in the program folder: counted there.
        {"south.wth", 5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WeatherFileInfo weather = CountWeatherFile(c.name);
        EXPECT_EQ(weather.Years, c.years);
        EXPECT_EQ(weather.Problem, c.problem);
    }
    EXPECT_EQ(FindRunWeatherFile("south.wth"), there + "south.wth");
    EXPECT_EQ(FindRunWeatherFile("folder.wth"), "");

    // With the program folder the current folder, one folder is named.
    platform::SetProgDir(here);
    EXPECT_EQ(CountWeatherFile("missing.wth").Problem,
              "The weather file \"missing.wth\" was not found in " + here +
                  "; please put it there or select another weather file.");
    platform::SetProgDir(savedProgDir);
    SouthernHemisphere = savedHemisphere;
}

}  // namespace
