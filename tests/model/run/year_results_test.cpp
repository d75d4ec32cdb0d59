// The check of a simulated year's results for values that are not finite.
#include "model/run/year_results.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "farmdata/platform.h"
#include "model/herd_state.h"
#include "model/run/simulate_farm.h"
#include "records/records.h"
#include "test_support.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

class YearResultsTest : public ::testing::Test {
protected:
    void SetUp() override { InitModelState(); }
    void TearDown() override { InitModelState(); }
};

// A value that is not finite anywhere the reports take a year's results
// from is found and named, in whichever year slot, row, series or day it
// stands; the year checked is the only one looked at, so that a run is
// stopped in the year the value appears.
TEST_F(YearResultsTest, NamesTheFirstResultOfTheYearThatIsNotFinite) {
    struct Case {
        const char* what;
        float* place;
        float value;
        int year;           // the year checked
        const char* named;  // "": nothing found
    };
    const Case cases[] = {
        {"feed use, first row", &FDCOW.FeedUseRows(FeedUseRow::ForageProduced, 2), kNaN, 2, "feed use row 1"},
        {"nitrogen balance, NaN", &MANURE.NitrogenBalanceRows(NitrogenRow::PastureLoss, 2), kNaN, 2,
         "nitrogen balance row 5"},
        {"carbon balance, last row", &MANURE.CarbonBalanceRows(CarbonRow::kCount, 1), -kInfinity, 1,
         "carbon balance row 30"},
        {"resource energy in the last year slot", &MANURE.ResourceEnergyRows(ResourceRow::kCount, kYearSlots),
         kInfinity, kYearSlots, "resource energy row 10"},
        {"water by source", &GENERAL.WaterBlock(WaterRow::kCount, 3), kNaN, 3, "water by source row 12"},
        {"milk of the herd", &Herd.HerdMilkByYear(2), kInfinity, 2, "milk"},
        {"purchased electricity", &GENERAL.PurchasedElectricityByYear(4), kNaN, 4, "purchased electricity"},
        {"a VOC group", &MANURE.VocGroupTotals(9), kNaN, 1, "VOC group 9"},
        {"ammonia's yearly mean of the whole farm",
         &MANURE.Emissions(Gas::Ammonia).YearMean(Source::WholeFarm, 2), kNaN, 2, "ammonia yearly row 12"},
        {"the last day of the whole farm's CO2 equivalents",
         &MANURE.Emissions(Gas::Co2Equivalent).Series(Source::WholeFarm, kDaysPerYear), kInfinity, 1,
         "CO2 equivalents whole farm day 365"},
        {"the first day of the silo's VOC", &MANURE.Emissions(Gas::Voc).Series(VocSource::Silo, 1), kNaN, 1,
         "VOC silo day 1"},
        {"another year's slot", &MANURE.NitrogenBalanceRows(NitrogenRow::PastureLoss, 3), kNaN, 2, ""},
        {"the largest float", &MANURE.NitrogenBalanceRows(NitrogenRow::PastureLoss, 2),
         std::numeric_limits<float>::max(), 2, ""},
    };
    EXPECT_EQ(NonFiniteYearResult(1), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float kept = *c.place;
        *c.place = c.value;
        EXPECT_EQ(NonFiniteYearResult(c.year), c.named);
        *c.place = kept;
    }
}

// A year that holds such a value stops the run with the shipped fatal
// message naming the year and the result; a clean year goes on.
TEST_F(YearResultsTest, AYearThatIsNotFiniteStopsTheRunNamingTheYearAndTheResult) {
    EXPECT_NO_THROW(CheckYearResults(2));
    MANURE.Emissions(Gas::Methane).Series(Source::Storage, 200) = kNaN;
    testing_support::ExpectStopNaming([] { CheckYearResults(2); },
                                      "the run stops: year 2 methane storage day 200");
}

// Without a message file that can make the message fatal the run stops all
// the same: a run whose results are not numbers must not end normally.
TEST_F(YearResultsTest, TheRunStopsAlsoWhenTheMessageFileCannotSayIt) {
    testing_support::ScratchFolder programFolder(false);
    const std::string previous = platform::ProgDir();
    platform::SetProgDir(programFolder.path().string() + "/");
    testing_support::MessageRecorder boxes;
    MANURE.NitrogenBalanceRows(NitrogenRow::ManureProduced, 1) = kNaN;
    EXPECT_THROW(CheckYearResults(1), CUserException);
    platform::SetProgDir(previous);
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_NE(boxes.messages()[0].find("Model message 89 could not be shown"), std::string::npos)
        << boxes.messages()[0];
}

}  // namespace
