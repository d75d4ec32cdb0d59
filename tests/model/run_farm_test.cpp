// The headless driver: its arguments, its exit status, and whole runs of the
// example farms through it.
#include "tests/tools/run_farm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "farmdata/farm_file.h"
#include "model/herd_state.h"
#include "model/manure_state.h"
#include "model/records.h"
#include "test_support.h"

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

// Writes a farm file of a plain record that names `weather`.
void WriteFarm(const std::filesystem::path& file, const char* weather) {
    auto farm = std::make_unique<FarmRecord>();
    std::memset(static_cast<void*>(farm.get()), 0, sizeof(FarmRecord));
    CopyText(farm->WeatherFileName, weather);
    CopyText(farm->OutputBaseName, "plain");
    farm->FarmType = FarmTypes::Crop;
    farm->UnitSystem = 1;
    farm->SoilType = 1;
    CNexulFarm writer;
    ASSERT_TRUE(writer.Write(file.string(), farm.get()));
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
    WriteFarm(scratch.file("farm.frm"), "nowhere.wth");
    std::filesystem::create_directory(scratch.file("out"));
    EXPECT_EQ(RunDriver({"farm.frm", "--dir", "out"}), run_farm::kFailure);
    ASSERT_FALSE(messages.messages().empty());
    EXPECT_EQ(messages.messages().back(),
              "Fatal Error: Please fix the problem before rerunning the simulation!");
    // The driver leaves the caller's folder as it found it.
    EXPECT_EQ(std::filesystem::current_path(), scratch.path());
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
    ASSERT_EQ(RunDriver({farm.string(), "--years", "3", "--dir", scratch.path().string()}),
              run_farm::kSuccess)
        << ::testing::PrintToString(messages.messages());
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

TEST(RunFarm, TheSameFarmRunTwiceGivesIdenticalRecordsAndFiles) {
    const auto previousClock = platform::SetClock([] { return std::time_t{1700000000}; });
    const std::string farm = FARM_EXAMPLES_DIR "/dairy_confined.frm";
    auto runInto = [&farm](const ScratchFolder& folder) {
        MessageRecorder messages;
        EXPECT_EQ(RunDriver({farm, "--years", "2", "--dir", folder.path().string()}), run_farm::kSuccess);
        std::string records;
        records.append(reinterpret_cast<const char*>(&FDCOW), sizeof FDCOW);
        records.append(reinterpret_cast<const char*>(&GENERAL), sizeof GENERAL);
        records.append(reinterpret_cast<const char*>(&MANURE), sizeof MANURE);
        return records;
    };
    ScratchFolder first(false);
    ScratchFolder second(false);
    const std::string firstRecords = runInto(first);
    const std::string secondRecords = runInto(second);
    platform::SetClock(previousClock);

    EXPECT_TRUE(firstRecords == secondRecords);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(first.path())) {
        const auto name = entry.path().filename();
        SCOPED_TRACE(name.string());
        EXPECT_TRUE(testing_support::ReadFile(entry.path()) ==
                    testing_support::ReadFile(second.path() / name));
        ++files;
    }
    EXPECT_GT(files, 0);
}

}  // namespace
