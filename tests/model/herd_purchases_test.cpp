// Herds that would buy more than they sell, refused before their first
// year, each an example farm with some of its values changed and run two
// years in a child process (farm_variants.h): cows on a backgrounding farm,
// whose replacements took the place of the cattle it buys (model message
// 100), and a dairy that buys replacements heavier than the cows it culls,
// or keeps young heifers lighter than its calves, and would sell a live
// weight below none (model message 101). The farms beside them run and keep
// their books.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "farmdata/farm_file.h"
#include "test_support.h"
#include "tests/model/example_run_support.h"
#include "tests/model/farm_variants.h"
#include "tools/example_farms.h"

namespace {

using farm_variants::ChangesAt;
using farm_variants::Place;

struct Case {
    const char* why;
    const char* farm;
    std::vector<Place> places;
    int message;        // 0: the run ends normally with its books kept
    const char* named;  // what the message names
};

void ExpectRefusedOrClean(const Case& c) {
    const std::vector<farm_variants::Change> changes = ChangesAt(c.places);
    const std::string what = std::string(c.why) + ": " + farm_variants::Describe(c.farm, changes);
    const farm_variants::Outcome outcome = farm_variants::Run(example_run::ExampleFarmNamed(c.farm), changes);
    ASSERT_TRUE(outcome.ended) << what << " crashed or hung";
    EXPECT_FALSE(farm_variants::BrokeItsBooks(outcome)) << what << ": " << outcome.messages;
    if (c.message == 0) {
        EXPECT_TRUE(outcome.clean && !outcome.refused) << what << ": " << outcome.messages;
        std::string faults;
        for (const std::string& fault : outcome.bookFaults) faults += "\n  " + fault;
        EXPECT_TRUE(outcome.bookFaults.empty()) << what << " broke its books:" << faults;
        return;
    }
    EXPECT_TRUE(outcome.refused) << what << " was not refused";
    EXPECT_EQ(outcome.messages.rfind(testing_support::ShippedMessageWording(c.message), 0), 0u)
        << what << ": " << outcome.messages;
    EXPECT_NE(outcome.messages.find(c.named), std::string::npos) << what << ": " << outcome.messages;
}

// A backgrounding farm buys its cattle: with 50 cows (and their housing) it
// bought 366.7 of its 400 backgrounding cattle a year, the cows'
// replacements taking the rest of the month's purchase, and never sold
// their calves. Cows stop it before its first year, named with the farm
// type; without them it runs.
TEST(HerdPurchases, CowsOnABackgroundingFarmStopItsRun) {
    const Case cases[] = {
        {"50 cows", "beef_backgrounding.frm", {{48, 1, 50}, {48, 10, 3}}, 100,
         "line 48 cows 50, line 5 farm type 4"},
        {"100 cows without their housing", "beef_backgrounding.frm", {{48, 1, 100}}, 100,
         "line 48 cows 100, line 5 farm type 4"},
        {"no cows", "beef_backgrounding.frm", {{48, 1, 0}}, 0, ""},
    };
    for (const Case& c : cases) ExpectRefusedOrClean(c);
}

// A dairy that raises no heifers buys its replacements: at 60 % first-
// lactation cows and older heifers of 750 kg (739.1 kg for its breed, more
// than the 666.0 kg of the cows it culls) it sold -150 kg of live weight a
// year, and at 100 % and 900 kg -17,858 kg, its meat N -500 kg, and ended
// normally. Young heifers lighter than its calves do the same. Such a herd
// stops before its first year, naming the weights, the counts and what each
// class sells; heavier replacements that the herd's sales still outweigh,
// and spring calving, whose herd weighs what its growth curves give, run.
TEST(HerdPurchases, ADairyThatWouldBuyMoreLiveWeightThanItSellsStopsItsRun) {
    const Case cases[] = {
        {"replacements bought heavier than the cows culled", "dairy_confined.frm",
         {{50, 5, 60}, {48, 2, 0}, {48, 3, 0}, {53, 4, 750}}, 101,
         "line 53 older heifer weight 750, line 52 young heifer weight 200, line 54 breed body weight 680, line 48 "
         "cows 100, older heifers 0, young heifers 0 and line 50 first-lactation % 60: the herd would sell -149.9 "
         "kg of live weight a year (head sold, below 0 bought: 60.0 cows culled at 666.0 kg, -60.0 older heifers "
         "at 739.1 kg, 0.0 young heifers at 197.1 kg, 100.0 calves at 42.4 kg)"},
        {"every cow replaced by a bought heifer of 900 kg", "dairy_confined.frm",
         {{50, 5, 100}, {48, 2, 0}, {48, 3, 0}, {53, 4, 900}}, 101,
         "the herd would sell -17857.6 kg of live weight a year"},
        {"young heifers lighter than the calves", "dairy_confined.frm",
         {{48, 1, 10}, {48, 2, 0}, {48, 3, 500}, {52, 4, 30}}, 101,
         "-3.5 older heifers at 443.5 kg, 500.0 young heifers at 29.6 kg, -490.0 calves at 42.4 kg"},
        {"heavier replacements, most of them raised", "dairy_confined.frm", {{53, 4, 750}}, 0, ""},
        {"replacements bought at the farm's heifer weight", "dairy_confined.frm",
         {{50, 5, 60}, {48, 2, 0}, {48, 3, 0}}, 0, ""},
        {"heavier replacements bought under spring calving", "dairy_confined.frm",
         {{49, 4, 1}, {50, 5, 60}, {48, 2, 0}, {48, 3, 0}, {53, 4, 750}}, 0, ""},
    };
    for (const Case& c : cases) ExpectRefusedOrClean(c);
}

}  // namespace
