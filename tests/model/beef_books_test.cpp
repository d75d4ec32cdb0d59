// The beef herd's books at values that broke them: the cow-calf farm with
// some of its values changed, or a random farm, each run two years in a
// child process (farm_variants.h) and its books read from its report
// (report_books.h): the herd's nitrogen, manure N produced + N in milk and
// meat = 1.03 x N fed + the farm's own bedding, and no flow below none; or
// refused at its start with a message naming its values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "farmdata/farm_file.h"
#include "tests/model/example_run_support.h"
#include "tests/model/farm_variants.h"
#include "tests/model/report_books.h"
#include "tools/example_farms.h"
#include "tools/random_farms.h"

namespace {

using farm_variants::Change;
using farm_variants::ChangesAt;
using farm_variants::Place;

constexpr const char* kCowCalfFarm = "beef_cow_calf.frm";

const example_farms::ExampleFarm& CowCalfFarm() { return example_run::ExampleFarmNamed(kCowCalfFarm); }

// Farms that run to their end: every year of the report keeps the herd's
// books.
TEST(BeefBooks, AFarmThatRunsKeepsTheHerdsBooksInItsReport) {
    struct Case {
        const char* why;
        std::vector<Place> places;
    };
    const Case cases[] = {
        // The cows put on condition before calving; the manure took the
        // nitrogen of their gain off and no row booked it (herd N
        // 10,335 kg against 10,356 kg).
        {"cows that put on condition", {{88, 7, 0.092}, {11, 6, 1.108}, {59, 9, 0}, {61, 10, 1}}},
        // Young stock the cows raise: steers kept as stockers for five
        // months and finished, or finished from weaning.
        {"stockers and finishing cattle of its own calves", {{59, 1, 60}, {59, 2, 60}, {59, 5, 5}}},
        {"finishing cattle of its own calves", {{59, 2, 60}}},
    };
    for (const Case& c : cases) {
        const std::vector<Change> changes = ChangesAt(c.places);
        const std::string what = std::string(c.why) + ": " + farm_variants::Describe(kCowCalfFarm, changes);
        const farm_variants::Outcome outcome = farm_variants::Run(CowCalfFarm(), changes);
        ASSERT_TRUE(outcome.ended) << what << " crashed or hung";
        EXPECT_TRUE(outcome.clean) << what << " did not end normally: " << outcome.messages;
        std::string faults;
        for (const std::string& fault : outcome.bookFaults) faults += "\n  " + fault;
        EXPECT_TRUE(outcome.bookFaults.empty()) << what << " broke its books:" << faults;
    }
}

// Stockers whose gain to the start finish weight is planned over a stocker
// period and a backgrounding period longer than it stay on the farm for
// both. Kept for the stocker period alone, a year started without the
// stockers weaned the year before and sold none of them while it kept its
// calves: the random farm of seed 1204 (1,102 stockers of a month and 8.2
// months of backgrounding) sold -9,699 kg net in its first year and broke its
// books, and the cow-calf farm below 46,407 kg and then 10,963 kg. Both keep
// their books now and sell the same weight every year.
TEST(BeefBooks, StockersKeptOverTheirBackgroundingSellTheSameWeightEveryYear) {
    const example_farms::ExampleFarm randomFarm = {"random farm 1204",
                                                   [] { return random_farms::RandomFarm(1204); }};
    struct Case {
        const example_farms::ExampleFarm& farm;
        std::vector<Place> places;
    };
    const Case cases[] = {
        {randomFarm, {}},
        {CowCalfFarm(), {{59, 1, 60}, {59, 2, 60}, {59, 5, 1}, {68, 5, 8}}},
    };
    for (const Case& c : cases) {
        const std::vector<Change> changes = ChangesAt(c.places);
        const std::string what = farm_variants::Describe(c.farm.fileName, changes);
        const farm_variants::Outcome outcome = farm_variants::Run(c.farm, changes);
        ASSERT_TRUE(outcome.ended) << what << " crashed or hung";
        EXPECT_TRUE(outcome.clean) << what << " did not end normally: " << outcome.messages;
        std::string faults;
        for (const std::string& fault : outcome.bookFaults) faults += "\n  " + fault;
        EXPECT_TRUE(outcome.bookFaults.empty()) << what << " broke its books:" << faults;
        const report_books::ReportTable feedUse =
            report_books::ReadTable(outcome.report, "FEED USE AND", report_books::feed::kColumns);
        const std::vector<double>* first = report_books::YearValues(feedUse, 1);
        const std::vector<double>* second = report_books::YearValues(feedUse, 2);
        if (first == nullptr || second == nullptr) {
            ADD_FAILURE() << what << ": no weight sold in its report";
            continue;
        }
        const double sold1 = (*first)[report_books::feed::kMilkOrWeight];
        const double sold2 = (*second)[report_books::feed::kMilkOrWeight];
        EXPECT_GT(sold1, 0.0) << what;
        EXPECT_NEAR(sold1, sold2, 0.02 * sold2) << what << ": net weight sold in years 1 and 2";
    }
}

// A cow-calf farm that keeps more young stock than its cows raise would buy
// the calves it lacks twice over and sell less weight than it buys (net
// weight sold -343 kg, and -12,771,921 kg with 53,330 stockers on 100 cows;
// the nitrogen and carbon leaving in animals below none): it is refused at
// the run's start, naming the values that set the counts, and only the
// young stock it keeps.
TEST(BeefBooks, ACowCalfFarmThatWouldBuyItsCalvesIsRefusedNamingItsValues) {
    struct Case {
        const char* why;
        std::vector<Place> places;
        const char* named;
        const char* notNamed;  // a count the message must not list
    };
    const Case cases[] = {
        {"53,330 stockers on 100 cows",
         {{59, 1, 53330}},
         "line 48 older heifers 18 + line 59 stockers 53330 = 53348 head, more than the",
         "finishing cattle"},
        {"a mortality that loses most calves",
         {{110, 1, 12.711}, {68, 10, 6.029}, {5, 6, 2}, {21, 8, 21.024}},
         "the 5.9 calves a year of line 48 cows 100 (a share of 0.941 of the calves lost: line 68 mortality "
         "factor 6.029",
         "finishing cattle"},
        // Without stockers or finishing cattle the heifers alone are named.
        {"200 older heifers on 100 cows", {{48, 2, 200}}, "line 48 older heifers 200, more than the", "+ line"},
        // Without stockers the finishing cattle are raised from the calves.
        {"90 finishing cattle without stockers",
         {{59, 2, 90}},
         "line 48 older heifers 18 + line 59 finishing cattle 90 (raised from the calves, as the farm keeps no "
         "stockers) = 108 head, more than the",
         "stockers 0"},
    };
    for (const Case& c : cases) {
        const std::vector<Change> changes = ChangesAt(c.places);
        const std::string what = std::string(c.why) + ": " + farm_variants::Describe(kCowCalfFarm, changes);
        const farm_variants::Outcome outcome = farm_variants::Run(CowCalfFarm(), changes);
        ASSERT_TRUE(outcome.ended) << what << " crashed or hung";
        EXPECT_TRUE(outcome.refused) << what << " was not refused";
        EXPECT_EQ(outcome.messages.rfind("A cow-calf farm keeps more young stock than its own calves", 0), 0u)
            << what << ": " << outcome.messages;
        EXPECT_NE(outcome.messages.find(c.named), std::string::npos) << what << ": " << outcome.messages;
        EXPECT_EQ(outcome.messages.find(c.notNamed), std::string::npos) << what << ": " << outcome.messages;
    }
}

}  // namespace
