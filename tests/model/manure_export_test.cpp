// Manure exported from example farms in each form, with the export's values
// changed and run two years in a child process each (farm_variants.h), the
// report read as a user reads it: separated solids carry no more nitrogen
// than the manure holds at any share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/model/farm_variants.h"
#include "tools/example_farms.h"

namespace {

using farm_variants::ChangesAt;
using farm_variants::Place;

const example_farms::ExampleFarm& Example(const std::string& name) {
    for (const example_farms::ExampleFarm& example : example_farms::kExampleFarms)
        if (name == example.fileName) return example;
    ADD_FAILURE() << "no example farm " << name;
    return example_farms::kExampleFarms[0];
}

constexpr int kSeparatedSolids = 1;

// The export of `share` % of the collected solids in `form`.
std::vector<Place> Export(int form, double share) {
    return {{112, 7, static_cast<double>(form)}, {116, 9, share}};
}

// `places` with `more` after them.
std::vector<Place> With(std::vector<Place> places, const std::vector<Place>& more) {
    places.insert(places.end(), more.begin(), more.end());
    return places;
}

// A run that must end normally with its books kept, not stopped by them.
farm_variants::Outcome RunClean(const std::string& farm, const std::vector<Place>& places) {
    const std::vector<farm_variants::Change> changes = ChangesAt(places);
    const std::string what = farm_variants::Describe(farm, changes);
    const farm_variants::Outcome outcome = farm_variants::Run(Example(farm), changes);
    farm_variants::ExpectEndedWithBooksKept(outcome, what);
    EXPECT_FALSE(farm_variants::BrokeItsBooks(outcome)) << what << ": " << outcome.messages;
    EXPECT_TRUE(outcome.clean && !outcome.refused) << what << ": " << outcome.messages;
    return outcome;
}

// Separated solids carry 1.4 % of their dry matter as nitrogen (0.8 % with
// sand bedding), whatever the manure holds. The bedded-pack dairy's manure,
// bedded on sawdust or straw, holds less: from 58 % of its solids exported
// (45 % with straw) the solids took more nitrogen than the pack and its
// stack left, and the run stopped on a year's N available to crops below
// none (-59.2 kg N at 58 %, -8,684.5 kg at 99 %). The solids now carry at
// most what the manure holds: every share up to 99 % runs with its books
// kept, and the crops' nitrogen falls with the share down to none.
TEST(ManureExport, SeparatedSolidsCarryNoMoreNitrogenThanTheManureHolds) {
    const struct {
        const char* why;
        std::vector<Place> bedding;
    } farms[] = {
        {"sawdust bedding", {}},
        {"straw bedding", {{113, 1, 5}, {113, 2, 5}, {113, 3, 5}, {113, 4, 5}, {113, 5, 5}, {113, 6, 5}}},
    };
    for (const auto& farm : farms) {
        SCOPED_TRACE(farm.why);
        std::vector<double> before;  // the N available to crops of the share before, each year
        for (const double share : {30.0, 45.0, 58.0, 80.0, 99.0}) {
            SCOPED_TRACE(share);
            const farm_variants::Outcome outcome =
                RunClean("dairy_bedded_pack.frm", With(Export(kSeparatedSolids, share), farm.bedding));
            std::vector<double> available;
            for (const auto& year : outcome.headlines) {
                const double n = year[static_cast<std::size_t>(farm_variants::Headline::AvailableNitrogen)];
                EXPECT_GE(n, -0.5) << "N available to crops below none";
                available.push_back(n);
            }
            for (std::size_t y = 0; y < before.size() && y < available.size(); ++y)
                EXPECT_LE(available[y], before[y] + 1.0)
                    << "year " << y + 1 << ": more N for the crops at a larger share";
            before = available;
        }
    }
}

}  // namespace
