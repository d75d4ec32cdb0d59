// The year's books catch faults put where the model works its figures out,
// upstream of what the books read: the example confined dairy run for a year
// with one routine of the model wrapped to misbook as a fault would, and the
// run stopped by the books' check naming the book the fault breaks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/herd/dairy_herd.h"
#include "model/herd/herd_year.h"
#include "model/herd_state.h"
#include "model/manure/manure_production.h"
#include "model/run/simulate_farm.h"
#include "records/records.h"
#include "test_support.h"
#include "tests/model/example_run_support.h"

namespace {

// Months whose milk no longer takes its nitrogen from the excreta: each
// period fed as the model feeds it, its milk's nitrogen then excreted too.
void FeedWithoutMilkNitrogen(const int& farmType, const int& year, const int& period, const float& days,
                             Table<float, kYearSlots>& milk, FeedTable<float>& stocks) {
    FeedDairyHerd(farmType, year, period, days, milk, stocks);
    Herd.MonthlyExcretedN(period, ExcretedNitrogen::Total) += Herd.MonthlyKeptN(period, KeptNitrogen::Milk);
}

// Months that take the nitrogen of the weight the herd gained twice.
void FeedTakingGrowthTwice(const int& farmType, const int& year, const int& period, const float& days,
                           Table<float, kYearSlots>& milk, FeedTable<float>& stocks) {
    FeedDairyHerd(farmType, year, period, days, milk, stocks);
    Herd.MonthlyExcretedN(period, ExcretedNitrogen::Total) -= Herd.MonthlyKeptN(period, KeptNitrogen::Growth);
}

// A manure chain that takes in 1.5 times the urine's nitrogen, nearly all of
// it TAN, of what the herd excreted: the months it reads hold the extra
// while it runs, and lose it again after.
void ChainWithHalfAsMuchUrineAgain() {
    Table<float, kExcretionMonths> extra{};
    for (int m = 1; m <= kExcretionMonths; ++m) {
        extra(m) = 0.5f * (Herd.MonthlyExcretedN(m, ExcretedNitrogen::Total) -
                           Herd.MonthlyExcretedN(m, ExcretedNitrogen::Fecal));
        Herd.MonthlyExcretedN(m, ExcretedNitrogen::Total) += extra(m);
    }
    ManureProductionYear();
    for (int m = 1; m <= kExcretionMonths; ++m) Herd.MonthlyExcretedN(m, ExcretedNitrogen::Total) -= extra(m);
}

// A herd year whose housed share is taken of one period's herd: 1.31 of the
// year's live weight housed, or 0.89 of a herd that never grazes.
void HerdYearHousing(float share) {
    SimulateHerdYear();
    FDCOW.HousedLiveWeight = share;
}

struct Fault {
    const char* what;
    HerdFeedingRoutines feeding;
    std::function<void()> manureYear;  // in place of ManureProductionYear, when set
    std::function<void()> herdYear;    // in place of SimulateHerdYear, when set
    const char* book;                  // the book the stop names first
};

std::function<void()> installedManureYear;
std::function<void()> installedHerdYear;

TEST(BookFaults, AFaultUpstreamOfABookStopsTheRunNamingTheBook) {
    const Fault faults[] = {
        {"months whose milk no longer takes its nitrogen",
         {nullptr, &FeedWithoutMilkNitrogen, nullptr},
         {},
         {},
         "the herd's nitrogen"},
        {"months that take the growth's nitrogen twice",
         {nullptr, &FeedTakingGrowthTwice, nullptr},
         {},
         {},
         "the herd's nitrogen"},
        {"a chain that takes in half the urine's TAN again",
         {},
         &ChainWithHalfAsMuchUrineAgain,
         {},
         "the nitrogen the manure chain received"},
        {"a housed share of 1.31", {}, {}, [] { HerdYearHousing(1.31f); }, "the manure's dry matter"},
        {"a housed share of 0.89 for a herd that never grazes",
         {},
         {},
         [] { HerdYearHousing(0.89f); },
         "the manure's dry matter"},
    };
    const std::string stop = testing_support::ShippedMessageWording(92);
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.what);
        installedManureYear = fault.manureYear;
        installedHerdYear = fault.herdYear;
        SimulationRoutines routines{};
        if (fault.manureYear) routines.ManureProductionYear = [] { installedManureYear(); };
        if (fault.herdYear) routines.SimulateHerdYear = [] { installedHerdYear(); };
        const SimulationRoutines previous = SetSimulationRoutines(routines);
        const HerdFeedingRoutines previousFeeding = SetHerdFeedingRoutines(fault.feeding);
        testing_support::ScratchFolder folder;
        std::vector<std::string> messages;
        const int status =
            example_run::RunExampleFarmInto("dairy_confined.frm", 1, folder.path(), {}, messages);
        SetHerdFeedingRoutines(previousFeeding);
        SetSimulationRoutines(previous);
        EXPECT_EQ(status, run_farm::kFailure);
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages[0].rfind(stop + " 1, " + fault.book + ":", 0), 0u) << messages[0];
    }
    // The same farm without a fault keeps its books.
    testing_support::ScratchFolder folder;
    std::vector<std::string> messages;
    EXPECT_EQ(example_run::RunExampleFarmInto("dairy_confined.frm", 1, folder.path(), {}, messages),
              run_farm::kSuccess)
        << ::testing::PrintToString(messages);
}

}  // namespace
