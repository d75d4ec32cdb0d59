// A bundled example farm run for several years through the headless driver
// in a scratch folder, leaving the model records for the test to read.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "farmdata/platform.h"
#include "model/records.h"
#include "test_support.h"
#include "tests/tools/run_farm.h"

namespace example_run {

// Runs examples/`name` for `years` years; the run must succeed.
inline void RunExampleFarm(const char* name, int years) {
    testing_support::ScratchFolder scratch;
    testing_support::MessageRecorder messages;
    const std::string previous = platform::ProgDir();
    const int status = run_farm::RunFarm({std::string(FARM_EXAMPLES_DIR "/") + name, "--years",
                                          std::to_string(years), "--dir", scratch.path().string()},
                                         FARM_EXAMPLES_DIR "/");
    platform::SetProgDir(previous);
    ASSERT_EQ(status, run_farm::kSuccess) << ::testing::PrintToString(messages.messages());
    EXPECT_EQ(GENERAL.RunControl.SimulationYear, years + 1);
}

}  // namespace example_run
