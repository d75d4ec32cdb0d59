// The manure's carbon book on the slatted-floor dairy with its digester and
// flared tank: farms whose manure gave off more carbon than it came in as
// (its methane, respiration, the stores' carbon dioxide and the exported
// manure's carbon above the excreted, bedding and imported carbon), each
// a variant of the example with values set within their ranges, run two
// years in a child process (farm_variants.h). Each must end normally with
// the books its report prints kept (report_books.h): the barn, the digester,
// the pit and the stores give off no more carbon than their manure holds,
// and the exported manure takes its share of the carbon they leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "farmdata/farm_file.h"
#include "tests/model/example_run_support.h"
#include "tests/model/farm_variants.h"
#include "tools/example_farms.h"

namespace {

using farm_variants::Change;
using farm_variants::ChangesAt;
using farm_variants::Place;

struct Case {
    const char* why;
    std::vector<Place> values;
};

const example_farms::ExampleFarm& SlattedDigester() {
    return example_run::ExampleFarmNamed("dairy_slatted_digester.frm");
}

TEST(ManureCarbonBooks, StoresAndExportGiveOffNoMoreCarbonThanTheManureHolds) {
    const Case cases[] = {
        // The herd needs half the feed: its excreta hold 17 t of carbon in
        // 213 t of dry matter, and the digester's biogas alone held 39 t.
        {"feed efficiency 2", {{57, 10, 2}}},
        {"feed efficiency 1.589, with other feeds",
         {{105, 9, 17.587}, {78, 7, 0.023}, {48, 5, 3}, {57, 10, 1.589}, {110, 11, 2.21}}},
        {"feeds that leave little excreted carbon",
         {{97, 7, 99999},
          {71, 1, 4329.205},
          {77, 2, 3.5},
          {108, 3, 0},
          {71, 3, 36496.27},
          {20, 2, 99999},
          {113, 11, 2}}},
        // The exported manure took its share of the carbon that the stores
        // had given off already.
        {"all the manure exported", {{116, 9, 100}}},
        {"59 % exported", {{12, 4, 0.002}, {116, 9, 59.02}, {102, 2, 3.5}, {15, 2, 0}}},
        // The digester's biogas held more carbon than the manure it came
        // from: its carbon dioxide and methane per kg of solids converted at
        // the most the reader takes (found at 7.7 and 47.3 kg of carbon
        // dioxide and 2233 kg of methane, which it now refuses).
        {"digestion carbon dioxide 2.8 kg per kg of solids", {{117, 12, 2.8}, {16, 10, 4.541}}},
        {"digestion carbon dioxide 2.8 kg per kg of solids, with other feeds",
         {{107, 2, 3.5}, {79, 9, 0}, {117, 12, 2.8}}},
        {"methane yield 1 kg per kg of solids",
         {{117, 11, 1}, {113, 6, 6}, {63, 5, 9.594}, {71, 8, 1656.939}}},
        {"methane and carbon dioxide both at the most", {{117, 11, 1}, {117, 12, 2.8}}},
        // The barn's manure carbon dioxide of tonnes of sand bedding a day.
        {"35 t of sand bedding an animal a day",
         {{16, 3, 99.661}, {103, 9, 100}, {95, 5, 27.588}, {117, 1, 34610.977}, {35, 3, 0}}},
        {"376 kg of sand bedding an animal a day",
         {{60, 7, 0},
          {15, 4, 116.22},
          {117, 1, 376.49},
          {41, 2, 0.019},
          {8, 1, 3222.846},
          {14, 10, 672.838},
          {81, 6, 0},
          {71, 4, 4.147}}},
    };
    const example_farms::ExampleFarm& farm = SlattedDigester();
    for (const Case& c : cases) {
        const std::vector<Change> changes = ChangesAt(c.values);
        const std::string what = std::string(c.why) + ": " + farm_variants::Describe(farm.fileName, changes);
        const farm_variants::Outcome outcome = farm_variants::Run(farm, changes);
        ASSERT_TRUE(outcome.ended) << what << " crashed or hung";
        EXPECT_FALSE(outcome.refused) << what << " stopped: " << outcome.messages;
        std::string faults;
        for (const std::string& fault : outcome.bookFaults) faults += "\n  " + fault;
        EXPECT_TRUE(outcome.clean) << what << " ended with books that do not close:" << faults;
    }
}

}  // namespace
