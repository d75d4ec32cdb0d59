// A bundled example farm run for several years through the headless driver
// in a scratch folder, leaving the model records for the test to read.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "farmdata/platform.h"
#include "records/records.h"
#include "test_support.h"
#include "tests/tools/run_farm.h"
#include "tools/example_farms.h"

namespace example_run {

// The example farm of file name `name`; a name no example farm has fails the
// test and gives the first.
inline const example_farms::ExampleFarm& ExampleFarmNamed(std::string_view name) {
    for (const example_farms::ExampleFarm& example : example_farms::kExampleFarms)
        if (name == example.fileName) return example;
    ADD_FAILURE() << "no example farm " << name;
    return example_farms::kExampleFarms[0];
}

// Runs examples/`name` for `years` years with the driver's further `options`
// (such as "--all-tables" or "--english"), writing its files into `folder`.
// Returns the driver's exit status; `messages` gets the message boxes shown.
inline int RunExampleFarmInto(const char* name, int years, const std::filesystem::path& folder,
                              const std::vector<std::string>& options, std::vector<std::string>& messages) {
    testing_support::MessageRecorder recorder;
    const std::string previous = platform::ProgDir();
    std::vector<std::string> arguments = {std::string(FARM_EXAMPLES_DIR "/") + name, "--years",
                                          std::to_string(years), "--dir", folder.string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const int status = run_farm::RunFarm(arguments, FARM_EXAMPLES_DIR "/");
    platform::SetProgDir(previous);
    messages = recorder.messages();
    return status;
}

// Runs examples/`name` for `years` years in a scratch folder; the run must succeed.
inline void RunExampleFarm(const char* name, int years) {
    testing_support::ScratchFolder scratch;
    std::vector<std::string> messages;
    ASSERT_EQ(RunExampleFarmInto(name, years, scratch.path(), {}, messages), run_farm::kSuccess)
        << ::testing::PrintToString(messages);
    EXPECT_EQ(GENERAL.RunControl.SimulationYear, years + 1);
}

}  // namespace example_run
