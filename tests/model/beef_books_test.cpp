// The beef herd's books at values that broke them: the cow-calf and the
// backgrounding farm with some of their values changed, each run two years
// in a child process (farm_variants.h) and its books read from its report
// (report_books.h): the herd's nitrogen, manure N produced + N in milk and
// meat = 1.03 x N fed + the farm's own bedding, and no flow below none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "farmdata/farm_file.h"
#include "tests/model/farm_variants.h"
#include "tools/example_farms.h"

namespace {

using farm_variants::Change;

const example_farms::ExampleFarm& Example(const std::string& fileName) {
    for (const example_farms::ExampleFarm& example : example_farms::kExampleFarms)
        if (fileName == example.fileName) return example;
    ADD_FAILURE() << "no example farm " << fileName;
    return example_farms::kExampleFarms[0];
}

// The value of the farm file at [line, column] set to `value`.
struct Place {
    int line;
    int column;
    double value;
};

std::vector<Change> Changes(const std::vector<Place>& places) {
    std::vector<Change> changes;
    for (const Place& place : places) {
        bool found = false;
        for (const FarmFileField& field : FarmFileReadFields()) {
            if (field.line == place.line && field.column == place.column) {
                changes.push_back({field, place.value});
                found = true;
                break;
            }
        }
        EXPECT_TRUE(found) << "no value at [" << place.line << "," << place.column << "]";
    }
    return changes;
}

// Farms that run to their end: every year of the report keeps the herd's
// books.
TEST(BeefBooks, AFarmThatRunsKeepsTheHerdsBooksInItsReport) {
    struct Case {
        const char* why;
        const char* farm;
        std::vector<Place> places;
    };
    const Case cases[] = {
        // The cows put on condition before calving; the manure took the
        // nitrogen of their gain off and no row booked it (herd N
        // 10,335 kg against 10,356 kg).
        {"cows that put on condition",
         "beef_cow_calf.frm",
         {{88, 7, 0.092}, {11, 6, 1.108}, {59, 9, 0}, {61, 10, 1}}},
    };
    for (const Case& c : cases) {
        const std::vector<Change> changes = Changes(c.places);
        const std::string what = std::string(c.why) + ": " + farm_variants::Describe(c.farm, changes);
        const farm_variants::Outcome outcome = farm_variants::Run(Example(c.farm), changes);
        ASSERT_TRUE(outcome.ended) << what << " crashed or hung";
        EXPECT_TRUE(outcome.clean) << what << " did not end normally: " << outcome.messages;
        std::string faults;
        for (const std::string& fault : outcome.bookFaults) faults += "\n  " + fault;
        EXPECT_TRUE(outcome.bookFaults.empty()) << what << " broke its books:" << faults;
    }
}

}  // namespace
