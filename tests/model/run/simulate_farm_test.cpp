// The simulation driver and the run set-up.
#include "model/run/simulate_farm.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "farmdata/farmrecord.h"
#include "farmdata/model_messages.h"
#include "farmdata/platform.h"
#include "farmdata/run_settings.h"
#include "farmdata/run_state.h"
#include "farmdata/text.h"
#include "farmdata/warning_file.h"
#include "model/herd_state.h"
#include "model/manure_state.h"
#include "model/soil_state.h"
#include "records/records.h"
#include "test_support.h"
#include "tools/example_farms.h"

namespace {

using testing_support::MessageRecorder;
using testing_support::ScratchFolder;

// ---------------------------------------------------------------------------
// Recording stand-ins for the routines a run calls outside the driver
// ---------------------------------------------------------------------------

// What the stand-in loaders put into the records.
struct LoadedFarm {
    int farmType = FarmTypes::Dairy;
    int years = 1;
    int firstWeatherYear = 1;
    int unitSystem = 1;
    int cows = 100;
    int weatherSummaries = 0;  // entry 4 of the optional-table choices
};

LoadedFarm loaded;
std::vector<std::string> calls;
bool recordsWereClearWhenLoaded = false;
bool yearStartFlagSet = true;
bool stocksFromBeginYear = true;
int failInYear = 0;  // ReadWeatherYear of this year fails like an unreadable weather file

std::string InYear(const char* name) {
    return std::string(name) + " " + std::to_string(GENERAL.RunControl.SimulationYear);
}

bool AllZero(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] != 0) return false;
    }
    return true;
}

constexpr float kHqSilageAmount = 7.0f;  // [t DM] loaded into FeedAmounts

SimulationRoutines RecordingRoutines() {
    SimulationRoutines r{};
    r.LoadHerdInputs = +[](FdcowRecord& fdcow) {
        recordsWereClearWhenLoaded = AllZero(&FDCOW, sizeof FDCOW) && AllZero(&GENERAL, sizeof GENERAL) &&
                                     AllZero(&MANURE, sizeof MANURE);
        calls.push_back("LoadHerdInputs");
        fdcow.NumberOfCows = loaded.cows;
        fdcow.FeedAmounts(Feed::HqSilage) = kHqSilageAmount;
    };
    r.LoadCropInputs = +[](GeneralRecord& general) {
        calls.push_back("LoadCropInputs");
        general.FarmType = loaded.farmType;
        general.RunControl.UnitSystem = loaded.unitSystem;
        general.RunControl.FirstWeatherYear = loaded.firstWeatherYear;
        general.RunControl.NumberOfYears = loaded.years;
        general.OptionalTableFlags(OptionalTable::WeatherSummaries) = loaded.weatherSummaries;
    };
    r.LoadManureInputs = +[](ManureRecord&) { calls.push_back("LoadManureInputs"); };
    r.WriteParameterFile = +[](const std::string& base) { calls.push_back("WriteParameterFile " + base); };
    r.OpenOptionalFile = +[](const std::string& base) { calls.push_back("OpenOptionalFile " + base); };
    r.SetUpDairyHerd = +[] { calls.push_back("SetUpDairyHerd"); };
    r.SetUpBeefHerd = +[] { calls.push_back("SetUpBeefHerd"); };
    r.SetUpHousing = +[] { calls.push_back("SetUpHousing"); };
    r.ReadWeatherYear = +[](const std::string&, GeneralRecord&, int year, int firstYear) {
        if (Herd.YearStartFlag != 1) yearStartFlagSet = false;
        calls.push_back("ReadWeatherYear " + std::to_string(year) + " from " + std::to_string(firstYear));
        if (year == failInYear) {
            platform::ShowMessage("Weather file reading problem");
            throw CUserException();
        }
        GENERAL.WeatherYear.DateCode(1) = static_cast<float>(year);
    };
    r.WriteWeatherSummary = +[](const GeneralRecord& general) {
        EXPECT_EQ(&general, &GENERAL);
        // The year just read.
        EXPECT_EQ(general.WeatherYear.DateCode(1), static_cast<float>(GENERAL.RunControl.SimulationYear));
        calls.push_back(InYear("WriteWeatherSummary"));
    };
    r.SimulateHerdYear = +[] {
        if (FDCOW.FeedPropertyTable(FeedProperty::Stock, Feed::HqSilage) != kHqSilageAmount) {
            stocksFromBeginYear = false;
        }
        // Like the real herd year, leave the stocks in kilograms and the pasture flag raised.
        FDCOW.FeedPropertyTable(FeedProperty::Stock, Feed::HqSilage) *= 1000.0f;
        Herd.YearStartFlag = 2;
        calls.push_back(InYear("SimulateHerdYear"));
    };
    r.SetUpSilos = +[] { calls.push_back(InYear("SetUpSilos")); };
    r.ManureProductionYear = +[] { calls.push_back(InYear("ManureProductionYear")); };
    r.FarmBalanceYear = +[] {
        FDCOW.FeedUseRows(FeedUseRow::MilkOrWeightSold, GENERAL.RunControl.SimulationYear) =
            1000.0f * GENERAL.RunControl.SimulationYear;
        calls.push_back(InYear("FarmBalanceYear"));
    };
    r.WriteSummary = +[](const std::string& base, const int& units, const int& years, GeneralRecord& general,
                         FdcowRecord& fdcow, ManureRecord& manure) {
        EXPECT_EQ(&general, &GENERAL);
        EXPECT_EQ(&fdcow, &FDCOW);
        EXPECT_EQ(&manure, &MANURE);
        calls.push_back("WriteSummary " + base + " units " + std::to_string(units) + " years " +
                        std::to_string(years) + " from " +
                        std::to_string(general.RunControl.FirstWeatherYear));
    };
    r.CloseOptionalFile = +[] {
        calls.push_back("CloseOptionalFile");
        return true;
    };
    return r;
}

// A run environment: a scratch folder as the current folder holding the
// weather file, the message file's folder as the program folder, a farm
// record and the recording stand-ins.
class RunTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::WriteFile(scratch_.file("site.wth"), "weather");
        std::memset(static_cast<void*>(&farm_), 0, sizeof farm_);
        // Every farm has a farm type, a soil type, units and a soil acidity,
        // each from 1; the stand-in loaders give the run its own farm type.
        farm_.FarmType = 1;
        farm_.SoilType = 1;
        farm_.UnitSystem = 1;
        farm_.SoilAcidity = 1;
        CopyText(farm_.WeatherFileName, "site.wth");
        CopyText(farm_.OutputBaseName, "base");
        previousFarm_ = CurrentFarmRecord;
        CurrentFarmRecord = &farm_;
        previousProgDir_ = platform::ProgDir();
        platform::SetProgDir(FARM_EXAMPLES_DIR "/");
        loaded = LoadedFarm{};
        calls.clear();
        recordsWereClearWhenLoaded = false;
        yearStartFlagSet = true;
        stocksFromBeginYear = true;
        failInYear = 0;
        SetSimulationRoutines(RecordingRoutines());
    }

    void TearDown() override {
        SetSimulationRoutines({});
        CurrentFarmRecord = previousFarm_;
        platform::SetProgDir(previousProgDir_);
    }

    // Garbage in every record and block, so that a run that does not clear
    // them shows.
    static void DirtyTheModel() {
        std::memset(static_cast<void*>(&FDCOW), 0x41, sizeof FDCOW);
        std::memset(static_cast<void*>(&GENERAL), 0x41, sizeof GENERAL);
        std::memset(static_cast<void*>(&MANURE), 0x41, sizeof MANURE);
        std::memset(static_cast<void*>(&Herd), 0x41, sizeof Herd);
        std::memset(static_cast<void*>(&Chain), 0x41, sizeof Chain);
        std::memset(static_cast<void*>(&Soil), 0x41, sizeof Soil);
    }

    ScratchFolder scratch_;
    FarmRecord farm_;
    FarmRecord* previousFarm_ = nullptr;
    std::string previousProgDir_;
};

std::vector<std::string> YearCalls(int year, bool weatherSummary = false) {
    const std::string y = std::to_string(year);
    std::vector<std::string> steps = {"ReadWeatherYear " + y + " from 5", "SimulateHerdYear " + y,
                                      "SetUpSilos " + y, "ManureProductionYear " + y, "FarmBalanceYear " + y};
    if (weatherSummary) steps.insert(steps.begin() + 1, "WriteWeatherSummary " + y);
    return steps;
}

// ---------------------------------------------------------------------------
// SimulateFarm
// ---------------------------------------------------------------------------

TEST_F(RunTest, RunsTheStepsInOrderForZeroOneAndThreeYears) {
    struct Case {
        int farmType;
        int years;
        const char* herdSetUp;  // null: no herd
        bool weatherSummaries;  // chosen: written after each year's weather is read
    };
    const Case cases[] = {
        {FarmTypes::Dairy, 0, "SetUpDairyHerd", true},
        {FarmTypes::Dairy, 1, "SetUpDairyHerd", false},
        {FarmTypes::Dairy, 3, "SetUpDairyHerd", true},
        {FarmTypes::Crop, 1, nullptr, true},
        {FarmTypes::Beef, 3, "SetUpBeefHerd", false},
        {FarmTypes::BeefBackgrounding, 1, "SetUpBeefHerd", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("farm type " + std::to_string(c.farmType) + ", " + std::to_string(c.years) + " years");
        DirtyTheModel();
        calls.clear();
        loaded.farmType = c.farmType;
        loaded.years = c.years;
        loaded.firstWeatherYear = 5;
        loaded.weatherSummaries = c.weatherSummaries ? 1 : 0;

        SimulateFarm();

        std::vector<std::string> expected = {"LoadHerdInputs", "LoadCropInputs", "LoadManureInputs",
                                             "WriteParameterFile base", "OpenOptionalFile base"};
        if (c.herdSetUp) expected.push_back(c.herdSetUp);
        expected.push_back("SetUpHousing");
        for (int y = 1; y <= c.years; ++y) {
            const auto year = YearCalls(y, c.weatherSummaries);
            expected.insert(expected.end(), year.begin(), year.end());
        }
        expected.push_back("WriteSummary base units 1 years " + std::to_string(c.years) + " from 5");
        expected.push_back("CloseOptionalFile");
        EXPECT_EQ(calls, expected);
        EXPECT_EQ(GENERAL.RunControl.SimulationYear, c.years + 1);
        EXPECT_TRUE(recordsWereClearWhenLoaded);
    }
    // Every year started with the pasture flag raised and BeginYear's stocks.
    EXPECT_TRUE(yearStartFlagSet);
    EXPECT_TRUE(stocksFromBeginYear);
}

TEST_F(RunTest, ReadsTheYearCountOnceAndNeverPassesTheYearSlots) {
    // A year balance that changes the member does not change the run.
    SimulationRoutines r = RecordingRoutines();
    r.FarmBalanceYear = +[] {
        calls.push_back(InYear("FarmBalanceYear"));
        GENERAL.RunControl.NumberOfYears = 1;
    };
    SetSimulationRoutines(r);
    loaded.years = 3;
    SimulateFarm();
    EXPECT_EQ(GENERAL.RunControl.SimulationYear, 4);

    // More years than the annual tables hold: the first 26 run.
    SetSimulationRoutines(RecordingRoutines());
    calls.clear();
    loaded.years = 30;
    SimulateFarm();
    EXPECT_EQ(GENERAL.RunControl.SimulationYear, kYearSlots + 1);
    EXPECT_EQ(calls.back(), "CloseOptionalFile");
    EXPECT_EQ(calls[calls.size() - 2], "WriteSummary base units 1 years 26 from 1");
}

TEST_F(RunTest, AFatalErrorInAYearUnwindsTheRunWithoutTheSummary) {
    MessageRecorder messages;
    loaded.years = 3;
    loaded.firstWeatherYear = 5;
    loaded.weatherSummaries = 1;
    failInYear = 2;
    EXPECT_THROW(SimulateFarm(), CUserException);

    std::vector<std::string> expected = {
        "LoadHerdInputs",        "LoadCropInputs", "LoadManureInputs", "WriteParameterFile base",
        "OpenOptionalFile base", "SetUpDairyHerd", "SetUpHousing"};
    const auto year1 = YearCalls(1, true);
    expected.insert(expected.end(), year1.begin(), year1.end());
    expected.push_back("ReadWeatherYear 2 from 5");  // no summary of a year that was not read
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(messages.messages(), std::vector<std::string>{"Weather file reading problem"});
    // What the run wrote by then stays in the records.
    EXPECT_EQ(FDCOW.FeedUseRows(FeedUseRow::MilkOrWeightSold, 1), 1000.0f);
}

TEST_F(RunTest, AWeatherFileFoundNowhereStopsTheRunBeforeAnythingIsLoaded) {
    MessageRecorder messages;
    CopyText(farm_.WeatherFileName, "nowhere.wth");
    EXPECT_THROW(SimulateFarm(), CUserException);
    EXPECT_TRUE(calls.empty());
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].rfind("Weather file not found", 0), 0u) << messages.messages()[0];
}

// The loaders look the supplements up in their tables: a code outside its
// list stops the run before they run.
TEST_F(RunTest, ACodeOutsideItsListStopsTheRunBeforeAnythingIsLoaded) {
    farm_.CrudeProteinSupplement = 8;
    testing_support::ExpectStopNaming([] { SimulateFarm(); }, "line 49 column 1 crude protein supplement 8");
    EXPECT_TRUE(calls.empty());
}

// ---------------------------------------------------------------------------
// ReissueSummary
// ---------------------------------------------------------------------------

// The farm record may have been replaced since the run: its codes are
// checked again before the loaders run.
TEST_F(RunTest, TheReissueOfAFarmWithACodeOutsideItsListStopsBeforeAnythingIsLoaded) {
    loaded.years = 1;
    SimulateFarm();
    calls.clear();
    farm_.UndegradableSupplement = 13;
    testing_support::ExpectStopNaming([] { ReissueSummary(); },
                                      "line 49 column 2 undegradable supplement 13");
    EXPECT_TRUE(calls.empty());
}

TEST_F(RunTest, TheReissueReportsTheYearsOfTheLastRunInTheNewUnits) {
    loaded.years = 3;
    loaded.firstWeatherYear = 5;
    SimulateFarm();

    // The dialog has since changed the unit choice and the year count.
    calls.clear();
    loaded.unitSystem = 2;
    loaded.years = 7;
    loaded.firstWeatherYear = 1;
    CopyText(farm_.OutputBaseName, "again");
    ReissueSummary();

    EXPECT_EQ(calls, (std::vector<std::string>{"LoadHerdInputs", "LoadCropInputs", "LoadManureInputs",
                                               "WriteSummary again units 2 years 3 from 5"}));
    EXPECT_EQ(RunFiles.ReissueOutputBase, "again");
    // Results are reported, not simulated again: they stay as the run left them.
    EXPECT_EQ(FDCOW.FeedUseRows(FeedUseRow::MilkOrWeightSold, 3), 3000.0f);
    EXPECT_EQ(GENERAL.RunControl.SimulationYear, 4);
}

TEST_F(RunTest, AWeatherFileGoneBeforeTheReissueStopsItBeforeAnythingIsWritten) {
    MessageRecorder messages;
    loaded.years = 2;
    SimulateFarm();
    std::filesystem::remove(scratch_.file("site.wth"));
    calls.clear();

    EXPECT_THROW(ReissueSummary(), CUserException);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(messages.messages().size(), 1u);
}

// ---------------------------------------------------------------------------
// InitModelState: a run never depends on the run before it
// ---------------------------------------------------------------------------

TEST_F(RunTest, TheSameFarmRunTwiceGivesIdenticalRecords) {
    // A pasture whose December-to-March season has effective particles above
    // 1 carries the pasture fibre of the month before into January.
    SimulationRoutines r = RecordingRoutines();
    r.LoadCropInputs = +[](GeneralRecord& general) {
        general.FarmType = FarmTypes::Dairy;
        general.RunControl.NumberOfYears = 1;
        general.RunControl.FirstWeatherYear = 1;
        general.PastureAvailable = 50.0f;
        general.PastureGrowthCurve = 7;
        for (int s = 27; s <= 31; ++s) {
            general.PastureSeasonTable(2, s) = 0.2f;
            general.PastureSeasonTable(4, s) = 0.45f;
            general.PastureSeasonTable(8, s) = 0.3f + 0.01f * s;  // property 10
            general.PastureSeasonTable(9, s) = 0.5f;              // property 11
        }
        general.PastureSeasonTable(9, 31) = 1.25f;
    };
    SetSimulationRoutines(r);

    auto snapshot = [] {
        std::vector<unsigned char> bytes;
        auto add = [&bytes](const void* data, std::size_t size) {
            const auto* p = static_cast<const unsigned char*>(data);
            bytes.insert(bytes.end(), p, p + size);
        };
        add(&FDCOW, sizeof FDCOW);
        add(&GENERAL, sizeof GENERAL);
        add(&MANURE, sizeof MANURE);
        add(&Herd, sizeof Herd);
        add(&Chain, sizeof Chain);
        add(&Soil, sizeof Soil);
        return bytes;
    };
    SimulateFarm();
    const auto first = snapshot();
    const float januaryFill = GENERAL.MonthlyPasture(PastureProperty::Fill, 1);
    SimulateFarm();
    EXPECT_TRUE(first == snapshot());
    // In a fresh run January has no fibre of the month before.
    EXPECT_FLOAT_EQ(januaryFill, GENERAL.MonthlyPasture(PastureProperty::EffectiveNdf, 1) * 1.25f);
}

// ---------------------------------------------------------------------------
// GetRunFileNames
// ---------------------------------------------------------------------------

TEST_F(RunTest, TheWeatherFileIsFoundInTheCurrentFolderThenInTheProgramFolder) {
    std::string weather;
    std::string base;
    GetRunFileNames(weather, base);
    EXPECT_EQ(weather, "site.wth");
    EXPECT_EQ(base, "base");

    // Only in the program folder: named with that folder's whole path, even
    // when that is far longer than a farm-file name.
    ScratchFolder programFolder(false);
    const auto deep = programFolder.path() / "a-program-folder-with-a-long-name" / "bin";
    std::filesystem::create_directories(deep);
    testing_support::WriteFile(deep / "regional.wth", "weather");
    platform::SetProgDir(deep.string() + "/");
    CopyText(farm_.WeatherFileName, "regional.wth");
    GetRunFileNames(weather, base);
    EXPECT_EQ(weather, deep.string() + "/regional.wth");
    EXPECT_GT(weather.size(), 39u);

    // A folder of that name in the current folder is not a weather file.
    std::filesystem::create_directory(scratch_.file("regional.wth"));
    GetRunFileNames(weather, base);
    EXPECT_EQ(weather, deep.string() + "/regional.wth");
}

// An output base name that would name the files ".RPT" and so on, put
// them outside the data folder or hide them, stops the run before anything
// is loaded.
TEST_F(RunTest, AnOutputNameThatCannotNameTheFilesStopsTheRun) {
    for (const char* base : {"", "../out", "/tmp/out", "runs\\out", ".out"}) {
        SCOPED_TRACE(base);
        CopyText(farm_.OutputBaseName, base);
        MessageRecorder messages;
        std::string weather;
        std::string outputBase;
        EXPECT_THROW(GetRunFileNames(weather, outputBase), CUserException);
        EXPECT_EQ(messages.messages(), std::vector<std::string>{OutputNameProblem(base)});
    }
}

TEST_F(RunTest, AWeatherFileFoundNowhereIsModelMessageTwo) {
    // With a message file that makes message 2 a warning the run goes on
    // with the farm record's name.
    ScratchFolder programFolder(false);
    testing_support::WriteFile(programFolder.file("Ostravin.err"), "1   2 No weather file\n");
    platform::SetProgDir(programFolder.path().string() + "/");
    FILE* warnings = std::tmpfile();
    WarningFile = warnings;
    CopyText(farm_.WeatherFileName, "nowhere.wth");
    CopyText(farm_.OutputBaseName, "out");

    std::string weather;
    std::string base;
    GetRunFileNames(weather, base);
    WriteHeldWarnings();
    WarningFile = nullptr;
    EXPECT_EQ(weather, "nowhere.wth");
    EXPECT_EQ(base, "out");
    std::rewind(warnings);
    char line[80] = {};
    ASSERT_NE(std::fgets(line, sizeof line, warnings), nullptr);
    EXPECT_STREQ(line, "Year 0: No weather file \n");
    std::fclose(warnings);
}

// A weather file found nowhere stops the run before anything is loaded or
// written, whatever the message file holds: a message file that makes
// message 2 a warning, or that cannot say what it is, is followed by the
// run's own message, which names the folders looked in.
TEST_F(RunTest, AWeatherFileFoundNowhereAlwaysStopsTheRun) {
    ScratchFolder programFolder(false);
    const std::string folder = programFolder.path().string() + "/";
    const std::string messageFile = folder + "Ostravin.err";
    platform::SetProgDir(folder);
    CopyText(farm_.WeatherFileName, "nowhere.wth");
    const std::string notFound = WeatherNotFoundMessage("nowhere.wth");
    EXPECT_NE(notFound.find(" was not found in " + scratch_.path().string() + "/ or in the program folder " +
                            folder),
              std::string::npos)
        << notFound;
    const struct {
        const char* name;
        const char* contents;  // null: no message file
        std::vector<std::string> boxes;
    } cases[] = {
        {"message 2 a warning", "1   2 No weather file\n", {notFound}},
        {"no message file",
         nullptr,
         {"Message File: " + messageFile + " not found.\nModel message 2 could not be shown.", notFound}},
        {"an empty message file",
         "",
         {"Message File: " + messageFile + " holds no messages.\nModel message 2 could not be shown.",
          notFound}},
        {"a damaged message file",
         "\x01\x02 no numbers here\n",
         {"Message File: " + messageFile + " holds no messages.\nModel message 2 could not be shown.",
          notFound}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(messageFile);
        if (c.contents != nullptr) testing_support::WriteFile(messageFile, c.contents);
        calls.clear();
        MessageRecorder boxes;
        EXPECT_THROW(SimulateFarm(), CUserException);
        EXPECT_EQ(boxes.messages(), c.boxes);
        EXPECT_EQ(calls, std::vector<std::string>{});
    }
}

// ---------------------------------------------------------------------------
// InitFarmType
// ---------------------------------------------------------------------------

class FarmTypeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearModelRecords(FDCOW, GENERAL, MANURE);
        Herd = {};
        FDCOW.NumberOfCows = 100;
        FDCOW.NumberOfOlderHeifers = 40;
        FDCOW.NumberOfYoungHeifers = 45;
        FDCOW.NumberOfStockers = 30;
        FDCOW.NumberOfFinishing = 20;
        Herd.HerdBreedRow = 7;
        Herd.FeederCattleWeight = 300.0f;
        Herd.FinishedCattleWeight = 600.0f;
        Herd.GroupMonthTables(MonthTable::CarbohydrateRatio, DairyGroup::MidLactation, 6) = 9.0f;
        GENERAL.MediumArea(Medium::LotOrBedding) = 2.0f;
        GENERAL.CowHousing = 3;
        for (ManureSystem system : Each<ManureSystem>())
            MANURE.ManureSystemCodes.CollectionMethod(system) = 4;
    }
};

TEST_F(FarmTypeTest, CountsTheAnimalsOfEachFarmType) {
    struct Case {
        int farmType;
        float totalAnimals;
        int olderHeifers;
        int stockers;
        int finishing;
        int breedRow;
    };
    const Case cases[] = {
        {FarmTypes::Crop, 0, 0, 30, 20, 1},
        {FarmTypes::Dairy, 185, 40, 0, 0, 1},
        {FarmTypes::Beef, 235, 40, 30, 20, 7},
        // The stockers are the backgrounding cattle, carried in the yearling places.
        {FarmTypes::BeefBackgrounding, 235, 30, 0, 20, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("farm type " + std::to_string(c.farmType));
        SetUp();
        GENERAL.FarmType = c.farmType;
        InitFarmType();
        EXPECT_EQ(Herd.TotalAnimals, c.totalAnimals);
        EXPECT_EQ(FDCOW.NumberOfOlderHeifers, c.olderHeifers);
        EXPECT_EQ(FDCOW.NumberOfStockers, c.stockers);
        EXPECT_EQ(FDCOW.NumberOfFinishing, c.finishing);
        EXPECT_EQ(Herd.HerdBreedRow, c.breedRow);
        EXPECT_EQ(Herd.GroupMonthTables(MonthTable::CarbohydrateRatio, DairyGroup::MidLactation, 6), 0.0f);
        EXPECT_EQ(GENERAL.MediumArea(Medium::LotOrBedding), 0.0f);
        // Housed beef cattle keep their manure collection.
        EXPECT_EQ(MANURE.ManureSystemCodes.CollectionMethod(ManureSystem::Second),
                  c.farmType == FarmTypes::Crop ? 1 : 4);
    }
}

// A farm type outside 1-4 (a hand-edited file) would run a dairy as a beef
// farm or with no herd set-up at all: it stops the run at once, naming the
// line and the value.
TEST_F(FarmTypeTest, AFarmTypeOutsideTheFourStopsTheRunNamingIt) {
    for (const int farmType : {0, 5, -1, 64}) {
        SCOPED_TRACE(farmType);
        SetUp();
        GENERAL.FarmType = farmType;
        testing_support::ExpectStopNaming([] { InitFarmType(); },
                                          "line 5 farm type " + std::to_string(farmType));
        EXPECT_EQ(FDCOW.NumberOfCows, 100);  // nothing set up for a type
    }
}

// A code outside its list (a hand-edited file) would run the farm as
// another choice or as none, or index past a table: like the farm type, it
// stops the run, naming its line and column, the code and the codes of its
// list. The routines that read these codes take them as they stand, so each
// is refused on the farms whose routines read it.
TEST(FarmCodesCheck, ACodeOutsideItsListStopsTheRunNamingIt) {
    struct Case {
        FarmRecord (*farm)();
        std::function<void(FarmRecord&)> change;
        std::string named;
    };
    using namespace example_farms;
    auto byte = [](int code) { return static_cast<std::int8_t>(code); };
    const Case cases[] = {
        {DairyConfined, [](FarmRecord& f) { f.SoilType = 13; },
         "A code of the farm file is not one of its list; the farm cannot be simulated: line 5 column 9 soil "
         "type 13 (codes 1 to 12)"},
        // The loaders: the supplements on every farm, the calving month on beef farms.
        {CropFarm, [](FarmRecord& f) { f.CrudeProteinSupplement = 8; },
         "line 49 column 1 crude protein supplement 8 (codes 0 to 7)"},
        {DairyConfined, [](FarmRecord& f) { f.UndegradableSupplement = -1; },
         "line 49 column 2 undegradable supplement -1 (codes 0 to 12)"},
        {BeefCowCalf, [](FarmRecord& f) { f.CalvingMonth = 13; },
         "line 59 column 3 beef calving month 13 (codes 1 to 12)"},
        // The dairy herd.
        {DairyConfined, [](FarmRecord& f) { f.Breed = 8; }, "line 48 column 4 dairy breed 8 (codes 1 to 7)"},
        {DairyGrazing, [](FarmRecord& f) { f.GrazingAnimals = 9; },
         "line 30 column 2 grazing animals 9 (codes 0 to 8)"},
        {DairyGrazing, [](FarmRecord& f) { f.TimeOnPasture = 0; },
         "line 30 column 3 time on pasture 0 (codes 1 to 4)"},
        // The beef herd.
        {BeefCowCalf, [](FarmRecord& f) { f.Breed = 11; }, "line 48 column 4 beef breed 11 (codes 1 to 10)"},
        {BeefBackgrounding, [](FarmRecord& f) { f.BeefManagement(5, 4) = 2; },
         "line 61 column 10 beef option 2 (codes 0 or 1)"},
        // The housing, the bedded pack, the stores and the field.
        {BeefCowCalf, [byte](FarmRecord& f) { f.CowHousing = byte(-48); },
         "line 48 column 10 cow housing -48 (codes 0 to 8)"},
        {DairyConfined, [byte](FarmRecord& f) { f.HeiferHousing = byte(9); },
         "line 48 column 11 heifer housing 9 (codes 0 to 8)"},
        {DairyBeddedPack, [byte](FarmRecord& f) { f.BeddingType(1) = byte(7); },
         "line 113 column 1 bedding type 7 (codes 1 to 6)"},
        {DairyBeddedPack, [byte](FarmRecord& f) { f.BeddingType2(1) = byte(7); },
         "line 113 column 7 second bedding type 7 (codes 1 to 6)"},
        {DairyConfined, [byte](FarmRecord& f) { f.ManureType2 = byte(0); },
         "line 114 column 2 second manure type 0 (codes 1 to 5)"},
        {BeefCowCalf, [byte](FarmRecord& f) { f.StoragePeriod = byte(6); },
         "line 112 column 4 storage period 6 (codes 1 to 5)"},
        {DairyConfined, [](FarmRecord& f) { f.StorageType = 8; },
         "line 112 column 5 storage type 8 (codes 1 to 7)"},
        {DairyConfined, [byte](FarmRecord& f) { f.ApplicationMethod = byte(0); },
         "line 112 column 2 application method 0 (codes 1 to 4)"},
        {DairyConfined, [](FarmRecord& f) { f.Incorporation = 5; },
         "line 112 column 6 incorporation 5 (codes 1 to 4)"},
        // The stack and the compost pile.
        {DairyConfined, [](FarmRecord& f) { f.CompostStartMonth = 12; },
         "line 114 column 12 compost start month 12 (codes 0 to 11)"},
        {DairyConfined, [](FarmRecord& f) { f.PileTurned = 2; },
         "line 115 column 1 pile turned 2 (codes 0 or 1)"},
        {DairyConfined, [](FarmRecord& f) { f.TurningTemperatureMax = 3; },
         "line 114 column 7 turning temperature max 3 (codes 0 to 2)"},
        {DairyConfined, [](FarmRecord& f) { f.TurningTemperatureMin = -1; },
         "line 114 column 8 turning temperature min -1 (codes 0 to 2)"},
        {DairyConfined, [](FarmRecord& f) { f.AddedMaterial = 5; },
         "line 115 column 4 added material 5 (codes 0 to 4)"},
        // The silos, on every farm.
        {CropFarm, [](FarmRecord& f) { f.ForageStoreType(2) = 6; },
         "line 38 column 2 forage store type 6 (codes 0 to 5)"},
    };
    FarmRecord* const previous = CurrentFarmRecord;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        FarmRecord farm = c.farm();
        CurrentFarmRecord = &farm;
        EXPECT_NO_THROW(CheckFarmCodes());
        c.change(farm);
        testing_support::ExpectStopNaming([] { CheckFarmCodes(); }, c.named);
    }
    CurrentFarmRecord = previous;
}

// A farm type outside the four decides no codes: the check stops the run on
// it before it looks at any code.
TEST(FarmCodesCheck, AFarmTypeOutsideTheFourStopsTheCheckFirst) {
    FarmRecord farm = example_farms::DairyConfined();
    farm.FarmType = 5;
    farm.Breed = 0;
    FarmRecord* const previous = CurrentFarmRecord;
    CurrentFarmRecord = &farm;
    testing_support::ExpectStopNaming([] { CheckFarmCodes(); }, "line 5 farm type 5");
    CurrentFarmRecord = previous;
}

TEST_F(FarmTypeTest, ACropFarmHasNoHerdAndNoManureHandling) {
    GENERAL.FarmType = FarmTypes::Crop;
    GENERAL.LactationGroupCount = 3;
    GENERAL.PastureGrowthCurve = 4;
    FDCOW.DairyBreed = 5;
    FDCOW.TargetMilkYield = 9000.0f;
    FDCOW.MilkRequirementFactors(DairyGroup::OlderHeifers) = 0.5f;
    FDCOW.GroupTraits(Trait::Milk, DairyGroup::EarlyLactation, TraitSlot::Group) = 30.0f;
    FDCOW.LactationGroupShares(DairyGroup::DryCows) = 15.0f;
    MANURE.ManureType(ManureSystem::Second) = 4;
    MANURE.ManureSystemCodes.StorageType(ManureSystem::Second) = 5;
    MANURE.BeddingType(DairyGroup::OlderHeifers, ManureSystem::Second) = 5;
    MANURE.BeddingAmount(ManureSystem::First) = 3.0f;
    MANURE.ManureFactors(ManureFactor::FinishingWeight) = 0.2f;

    InitFarmType();

    EXPECT_EQ(FDCOW.NumberOfCows, 0);
    EXPECT_EQ(FDCOW.NumberOfYoungHeifers, 0);
    EXPECT_EQ(GENERAL.LactationGroupCount, 1);
    EXPECT_EQ(GENERAL.PastureGrowthCurve, 0);
    EXPECT_EQ(FDCOW.DairyBreed, 1);
    EXPECT_EQ(FDCOW.ForageUseCode, 1);
    EXPECT_EQ(FDCOW.OtherSupplementCode, 1);
    EXPECT_EQ(FDCOW.TargetMilkYield, 0.0f);
    EXPECT_EQ(FDCOW.PhosphorusFeedingLevel, 1.0f);
    EXPECT_EQ(FDCOW.MilkRequirementFactors(DairyGroup::OlderHeifers), 1.0f);
    EXPECT_EQ(FDCOW.GroupTraits(Trait::Milk, DairyGroup::EarlyLactation, TraitSlot::Group), 0.0f);
    EXPECT_EQ(FDCOW.LactationGroupShares(DairyGroup::DryCows), 0.0f);
    EXPECT_EQ(MANURE.ManureType(ManureSystem::Second), 1);
    EXPECT_EQ(MANURE.ManureSystemCodes.StorageType(ManureSystem::Second), 1);
    EXPECT_EQ(MANURE.BeddingType(DairyGroup::OlderHeifers, ManureSystem::Second), 1);
    EXPECT_EQ(MANURE.BeddingAmount(ManureSystem::First), 0.0f);
    EXPECT_EQ(MANURE.ManureFactors(ManureFactor::FinishingWeight), 0.0f);
}

TEST_F(FarmTypeTest, BeefFarmsSettleCollectionBetaAgonistAndBackgroundingManagement) {
    // A cow-calf farm without housing hauls no manure.
    GENERAL.FarmType = FarmTypes::Beef;
    GENERAL.CowHousing = 0;
    FDCOW.NumberOfStockers = 0;
    FDCOW.NumberOfFinishing = 0;
    FDCOW.BetaAgonist = 1.0f;
    InitFarmType();
    EXPECT_EQ(MANURE.ManureSystemCodes.CollectionMethod(ManureSystem::First), 1);
    EXPECT_EQ(MANURE.ManureSystemCodes.CollectionMethod(ManureSystem::Second), 1);
    EXPECT_FLOAT_EQ(FDCOW.BetaAgonistValue, 0.175f);

    // A value given stays; the stockers' options 2-5 move to the backgrounding group.
    SetUp();
    GENERAL.FarmType = FarmTypes::BeefBackgrounding;
    FDCOW.BetaAgonist = 1.0f;
    FDCOW.BetaAgonistValue = 0.2f;
    for (BeefOption option : Each<BeefOption>()) FDCOW.BeefManagement(option, DairyGroup::DryCows) = 1;
    InitFarmType();
    EXPECT_FLOAT_EQ(FDCOW.BetaAgonistValue, 0.2f);
    EXPECT_EQ(MANURE.ManureSystemCodes.CollectionMethod(ManureSystem::First), 4);
    EXPECT_EQ(FDCOW.BeefManagement(BeefOption::Grazed, DairyGroup::DryCows),
              1);  // grazing stays with group 4
    EXPECT_EQ(FDCOW.BeefManagement(BeefOption::Grazed, DairyGroup::YoungHeifers), 0);
    for (BeefOption option : Each(BeefOption::GrainFed, BeefOption::Ionophore)) {
        EXPECT_EQ(FDCOW.BeefManagement(option, DairyGroup::DryCows), 0) << Position(option);
        EXPECT_EQ(FDCOW.BeefManagement(option, DairyGroup::YoungHeifers), 1) << Position(option);
    }
}

// ---------------------------------------------------------------------------
// ResetAnnualSummaries
// ---------------------------------------------------------------------------

TEST(ResetAnnualSummaries, SetsTheLactationSharesByGroupCount) {
    struct Case {
        int groups;
        float shares[4];
    };
    const Case cases[] = {
        {1, {0, 85, 0, 15}},   {2, {0, 42, 43, 15}},  {3, {16, 23, 46, 15}},
        {0, {10, 20, 30, 15}}, {4, {10, 20, 30, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("groups " + std::to_string(c.groups));
        ClearModelRecords(FDCOW, GENERAL, MANURE);
        FDCOW.LactationGroupShares = {{10, 20, 30, 15}};
        GENERAL.LactationGroupCount = c.groups;
        ResetAnnualSummaries();
        for (AnimalGroup g : Each(DairyGroup::EarlyLactation, DairyGroup::DryCows)) EXPECT_EQ(FDCOW.LactationGroupShares(g), c.shares[Position(g) - 1]) << Position(g);
    }
}

TEST(ResetAnnualSummaries, ClearsFeedUseRowsOneToSeventeenAndAllManureRows) {
    ClearModelRecords(FDCOW, GENERAL, MANURE);
    for (int y = 1; y <= kYearSlots; ++y) {
        for (FeedUseRow row : Each<FeedUseRow>()) FDCOW.FeedUseRows(row, y) = 1.0f;
        for (ManureAnnualRow row : Each<ManureAnnualRow>()) MANURE.ManureAnnualRows(row, y) = 1.0f;
    }
    ResetAnnualSummaries();
    for (int y : {1, 13, kYearSlots}) {
        EXPECT_EQ(FDCOW.FeedUseRows(FeedUseRow::ForageSold, y), 0.0f);
        EXPECT_EQ(FDCOW.FeedUseRows(FeedUseRow::GrainSold, y), 1.0f);
        EXPECT_EQ(MANURE.ManureAnnualRows(ManureAnnualRow::kCount, y), 0.0f);
    }
}

// ---------------------------------------------------------------------------
// BeginYear
// ---------------------------------------------------------------------------

class BeginYearTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitModelState();
        GENERAL.RunControl.SimulationYear = 2;
    }
};

TEST_F(BeginYearTest, ResetsStocksPastureMineralsAndTheYearsSeries) {
    for (const Feed f : Each(Feed::Pasture, Feed::UdpSupplement)) FDCOW.FeedAmounts(f) = 10.0f * Position(f);
    FDCOW.FeedPropertyTable(FeedProperty::Stock, Feed::Fat) = -500.0f;
    GENERAL.PastureSeasonTable(14, 28) = 0.004f;  // phosphorus, already a fraction
    GENERAL.PastureSeasonTable(15, 28) = 0.025f;
    for (int y = 1; y <= 3; ++y) GENERAL.ForageYearRows(ForageYearRow::kCount, y) = 5.0f;
    for (Gas gas : Each<Gas>()) {
        MANURE.Emissions(gas).Series(Source::WholeFarm, 365) = 1.0f;
        MANURE.Emissions(gas).YearMean(Source::WholeFarm, 1) = 2.0f;
    }
    Chain.Manure.DailyTable(365, 12) = 3.0f;

    BeginYear();

    for (const Feed f : Each(Feed::Pasture, Feed::UdpSupplement))
        EXPECT_EQ(FDCOW.FeedPropertyTable(FeedProperty::Stock, f), 10.0f * Position(f));
    EXPECT_EQ(FDCOW.FeedPropertyTable(FeedProperty::Stock, Feed::Fat), 0.0f);
    EXPECT_EQ(FDCOW.FeedPropertyTable(FeedProperty::Phosphorus, Feed::Pasture), 0.004f);
    EXPECT_EQ(FDCOW.FeedPropertyTable(FeedProperty::Potassium, Feed::Pasture), 0.025f);
    EXPECT_EQ(GENERAL.ForageYearRows(ForageYearRow::kCount, 1), 5.0f);
    EXPECT_EQ(GENERAL.ForageYearRows(ForageYearRow::kCount, 2), 0.0f);
    EXPECT_EQ(GENERAL.ForageYearRows(ForageYearRow::kCount, 3), 5.0f);
    for (Gas gas : Each<Gas>()) {
        EXPECT_EQ(MANURE.Emissions(gas).Series(Source::WholeFarm, 365),
                  gas == Gas::Co2Equivalent ? 1.0f : 0.0f)
            << Position(gas);
        EXPECT_EQ(MANURE.Emissions(gas).YearMean(Source::WholeFarm, 1), 2.0f) << Position(gas);
    }
    EXPECT_EQ(Chain.Manure.DailyTable(365, 12), 0.0f);
}

}  // namespace
