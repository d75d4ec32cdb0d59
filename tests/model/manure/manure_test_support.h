// Fixture shared by the manure-chain tests: cleared records and state, a
// message file of our own in the program folder and an open warning file, so
// that a test can count the warnings a routine reports.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "farmdata/model_messages.h"
#include "farmdata/platform.h"
#include "farmdata/warning_file.h"
#include "model/herd_state.h"
#include "model/manure/manure_year.h"
#include "model/manure_state.h"
#include "model/soil_state.h"
#include "records/records.h"
#include "test_support.h"

class ManureChainTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetRecords();
        savedProgDir_ = platform::ProgDir();
        platform::SetProgDir(folder_.path().string() + "/");
        testing_support::WriteFile(folder_.file(kMessageFileName),
                                   "1  68 storage-too-small\n"
                                   "1  72 pack-without-bedding\n"
                                   "1  73 compost-without-stack\n"
                                   "1  74 moisture-outside\n");
        ResetModelMessageState();
        WarningFile = std::fopen(folder_.file(kWarningFileName).string().c_str(), "w");
        ASSERT_NE(WarningFile, nullptr);
        WarningFileState = kWarningFileOpened;
    }

    void TearDown() override {
        WriteHeldWarnings();
        if (WarningFile != nullptr) std::fclose(WarningFile);
        WarningFile = nullptr;
        WarningFileState = 0;
        platform::SetProgDir(savedProgDir_);
        ResetModelMessageState();
    }

    // Cleared records and model state, simulated year 1.
    static void ResetRecords() {
        ClearModelRecords(FDCOW, GENERAL, MANURE);
        Herd = {};
        Chain = {};
        Soil = {};
        ResetManureYearState();
        GENERAL.RunControl.SimulationYear = 1;
    }

    // Warnings of the warning file that carry `text`: a line that came
    // several times in a year counts its "(N times)".
    int Warnings(const std::string& text) {
        WriteHeldWarnings();
        std::fflush(WarningFile);
        const std::string all = testing_support::ReadFile(folder_.file(kWarningFileName));
        int count = 0;
        for (std::size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) {
            const std::string line = all.substr(at, all.find('\n', at) - at);
            const std::size_t times = line.rfind(" (");
            count += times != std::string::npos && line.ends_with(" times)") ? std::atoi(line.c_str() + times + 2)
                                                                             : 1;
        }
        return count;
    }

private:
    testing_support::ScratchFolder folder_{false};
    std::string savedProgDir_;
};

// A herd with every class of young stock: 100 cows, 40 older and 42 young
// heifers, 30 stockers for 6 months and 24 finishing cattle for 4.5 months,
// and a backgrounding period of 3 months.
inline void SetHerdWithEveryYoungStock() {
    FDCOW.NumberOfCows = 100;
    FDCOW.NumberOfOlderHeifers = 40;
    FDCOW.NumberOfYoungHeifers = 42;
    FDCOW.NumberOfStockers = 30;
    FDCOW.StockerPeriod = 6;
    FDCOW.NumberOfFinishing = 24;
    FDCOW.FinishingPeriod = 4.5f;
    FDCOW.BackgroundingPeriod = 3.0f;
}
