// A bought feed on hand at the year's start (line 71, values 9 to 12 of the
// farm file) was bought: the farm is charged for it, and credited for what is
// left of it at the year's end as sold. The herd eats the same whatever is on
// hand, so more on hand is only more bought and more sold: on a dairy, a beef
// and a crop farm, raising the amount on hand step by step never lowers the
// carbon, fossil-energy or water footprint, the nitrogen, phosphorus and
// potassium bought count all that was on hand, and the farm's balances of
// nitrogen, phosphorus, potassium and carbon stay as they are with none on
// hand. (The last column, the undegradable-protein supplement, is kept in
// the farm file but the model takes none of it.)
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "records/physical_constants.h"
#include "records/records.h"
#include "test_support.h"
#include "tests/tools/run_farm.h"

namespace {

constexpr int kYears = 2;
constexpr int kFeedLine = 71;
constexpr int kColumnWidth = 8;  // "%08.3f"

// The amounts on hand, rising, in the file's unit [10 t DM]: none, less than
// the herds eat in a year, about what they eat, and far more.
constexpr double kAmountsOnHand[] = {0.0, 0.5, 5.0, 15.0, 30.0, 300.0};

struct Case {
    const char* farm;
    Feed feed;  // 9 purchased grain, 10 purchased hay, 11 and 12 the protein supplements
};

const Case kCases[] = {
    {"dairy_confined.frm", Feed::PurchasedGrain},    {"dairy_confined.frm", Feed::PurchasedForage},
    {"dairy_confined.frm", Feed::CpSupplement},      {"dairy_confined.frm", Feed::UdpSupplement},
    {"dairy_grazing.frm", Feed::PurchasedForage},    {"beef_cow_calf.frm", Feed::PurchasedForage},
    {"beef_backgrounding.frm", Feed::PurchasedGrain}, {"beef_backgrounding.frm", Feed::CpSupplement},
    {"crop_farm.frm", Feed::PurchasedGrain},
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.farm << " feed " << Position(c.feed);
}

// The example farm's text with `amount` of feed `feed` on hand.
std::string WithFeedOnHand(const std::string& text, Feed feed, double amount) {
    std::size_t at = 0;
    for (int line = 1; line < kFeedLine; ++line) at = text.find('\n', at) + 1;
    char column[16];
    std::snprintf(column, sizeof column, "%08.3f", amount);
    std::string result = text;
    result.replace(at + static_cast<std::size_t>((Position(feed) - 1) * kColumnWidth), kColumnWidth, column);
    return result;
}

// What one year of a run leaves in the records.
struct YearFigures {
    float carbonFootprint;        // [kg CO2e/kg product]
    float carbonWithBiogenic;     // [kg CO2e/kg product]
    float fossilEnergyFootprint;  // [MJ/kg product]
    float waterFootprint;         // [kg/kg product]
    float resourceGhg;            // [kg CO2e]
    float feedNitrogenBought;     // [kg N]
    float feedNitrogenSold;       // [kg N]
    float nitrogenBought, nitrogenSold, nitrogenSurplus;       // [kg N]
    float phosphorusBought, phosphorusSold, phosphorusBalance;  // [kg P]
    float potassiumBought, potassiumSold, potassiumBalance;     // [kg K]
    float feedCarbon, ownCropsSoldCarbon, cropCarbon;           // [t C]
};

YearFigures ReadYear(int y) {
    auto flow = [y](ManureFlowRow row) { return MANURE.ManureFlowRows(row, y); };
    auto carbon = [y](CarbonRow row) { return MANURE.CarbonBalanceRows(row, y); };
    return {MANURE.GhgFootprintRows(GhgRow::Footprint, y),
            MANURE.GhgFootprintRows(GhgRow::FootprintWithBiogenic, y),
            GENERAL.FossilEnergyRows(FossilEnergyRow::Footprint, y),
            GENERAL.WaterUseRows(WaterUseRow::Footprint, y),
            MANURE.ResourceGhgRows(ResourceRow::Total, y),
            MANURE.NitrogenBalanceRows(NitrogenRow::FeedBought, y),
            MANURE.NitrogenBalanceRows(NitrogenRow::FeedSold, y),
            flow(ManureFlowRow::NitrogenBought),
            flow(ManureFlowRow::NitrogenSold),
            flow(ManureFlowRow::NitrogenSurplus),
            flow(ManureFlowRow::PhosphorusBought),
            flow(ManureFlowRow::PhosphorusSold),
            flow(ManureFlowRow::PhosphorusBalance),
            flow(ManureFlowRow::PotassiumBought),
            flow(ManureFlowRow::PotassiumSold),
            flow(ManureFlowRow::PotassiumBalance),
            carbon(CarbonRow::Feed),
            carbon(CarbonRow::FeedSold),
            carbon(CarbonRow::CropsProduced)};
}

struct FarmRun {
    std::vector<YearFigures> years;  // by year, from 1
    float onHand;                          // the feed on hand at each year's start in the model [kg DM]
    float protein, phosphorus, potassium;  // of the feed on hand [share of DM]
};

// Runs `c`'s farm with `amount` of its feed on hand and reads its years.
FarmRun RunWithFeedOnHand(const Case& c, double amount) {
    testing_support::ScratchFolder scratch;
    const std::filesystem::path file = scratch.file("on_hand.frm");
    const std::string text =
        testing_support::ReadFile(std::filesystem::path(FARM_EXAMPLES_DIR) / c.farm);
    testing_support::WriteFile(file, WithFeedOnHand(text, c.feed, amount));
    testing_support::MessageRecorder boxes;
    const int status = run_farm::RunFarm(
        {file.string(), "--years", std::to_string(kYears), "--dir", scratch.path().string()},
        FARM_EXAMPLES_DIR "/");
    EXPECT_EQ(status, run_farm::kSuccess) << ::testing::PrintToString(boxes.messages());
    EXPECT_FLOAT_EQ(FDCOW.FeedAmounts(c.feed), static_cast<float>(c.feed < Feed::UdpSupplement ? 10.0 * amount : 0.0))
        << "the farm's feeds on hand [t DM]; the model takes none of the last column";
    FarmRun run;
    for (int y = 1; y <= kYears; ++y) run.years.push_back(ReadYear(y));
    run.onHand = kKgPerTonne * FDCOW.FeedAmounts(c.feed);
    run.protein = FDCOW.FeedPropertyTable(FeedProperty::CrudeProtein, c.feed);
    run.phosphorus = FDCOW.FeedPropertyTable(FeedProperty::Phosphorus, c.feed);
    run.potassium = FDCOW.FeedPropertyTable(FeedProperty::Potassium, c.feed);
    return run;
}

// Stocks of hundreds of tonnes drawn down period by period, and the rows
// that add them up, round in their last places: a value is the same as its
// reference within a share of `scale`, the size of the flows it comes from,
// and within `wholeUnits` for a row cut to whole kilograms.
void ExpectSame(double value, double reference, double scale, const char* what, double wholeUnits = 0.0) {
    EXPECT_NEAR(value, reference, 1e-5 * std::fabs(scale) + wholeUnits + 1e-3) << what;
}
void ExpectNotBelow(double value, double reference, const char* what) {
    EXPECT_GE(value, reference - 2e-5 * std::fabs(reference)) << what;
}

class BoughtFeedOnHand : public ::testing::TestWithParam<Case> {};

TEST_P(BoughtFeedOnHand, MoreOnHandNeverLowersAFootprintAndTheBalancesClose) {
    const Case& c = GetParam();
    const FarmRun none = RunWithFeedOnHand(c, 0.0);
    FarmRun previous = none;
    for (double amount : kAmountsOnHand) {
        if (amount == 0.0) continue;
        SCOPED_TRACE("on hand " + std::to_string(10.0 * amount) + " t DM");
        const FarmRun run = RunWithFeedOnHand(c, amount);
        const double onHand = run.onHand;
        for (int y = 1; y <= kYears; ++y) {
            SCOPED_TRACE("year " + std::to_string(y));
            const YearFigures& now = run.years[y - 1];
            const YearFigures& before = previous.years[y - 1];
            const YearFigures& base = none.years[y - 1];

            // More bought never makes the farm cleaner.
            ExpectNotBelow(now.carbonFootprint, before.carbonFootprint, "carbon footprint");
            ExpectNotBelow(now.carbonWithBiogenic, before.carbonWithBiogenic, "with biogenic CO2");
            ExpectNotBelow(now.fossilEnergyFootprint, before.fossilEnergyFootprint, "fossil energy");
            ExpectNotBelow(now.waterFootprint, before.waterFootprint, "water footprint");
            ExpectNotBelow(now.resourceGhg, before.resourceGhg, "resource inputs");

            // All that was on hand was bought.
            EXPECT_GE(now.feedNitrogenBought, 0.99999 * onHand * run.protein / kProteinPerNitrogen);
            EXPECT_GE(now.phosphorusBought, 0.99999 * onHand * run.phosphorus);
            EXPECT_GE(now.potassiumBought, 0.99999 * onHand * run.potassium);

            // What is bought beyond what the herd eats is sold: the farm keeps
            // the same of each nutrient, and its balances close as without.
            ExpectSame(now.feedNitrogenBought - now.feedNitrogenSold,
                       base.feedNitrogenBought - base.feedNitrogenSold, now.feedNitrogenBought,
                       "feed N bought less sold");
            ExpectSame(now.nitrogenBought - now.nitrogenSold, base.nitrogenBought - base.nitrogenSold,
                       now.nitrogenBought, "N bought less sold");
            ExpectSame(now.nitrogenSurplus, base.nitrogenSurplus, now.nitrogenBought, "N surplus", 1.0);
            ExpectSame(now.phosphorusBought - now.phosphorusSold, base.phosphorusBought - base.phosphorusSold,
                       now.phosphorusBought, "P bought less sold");
            ExpectSame(now.phosphorusBalance, base.phosphorusBalance, now.phosphorusBought, "P balance");
            ExpectSame(now.potassiumBought - now.potassiumSold, base.potassiumBought - base.potassiumSold,
                       now.potassiumBought, "K bought less sold");
            ExpectSame(now.potassiumBalance, base.potassiumBalance, now.potassiumBought, "K balance");

            // The carbon of a bought feed is what the herd ate of it; the
            // carbon sold is the farm's own crops, beside the crops it grew.
            ExpectSame(now.feedCarbon, base.feedCarbon, base.feedCarbon, "feed carbon");
            ExpectSame(now.ownCropsSoldCarbon, base.ownCropsSoldCarbon, base.cropCarbon, "own crops sold");
            ExpectSame(now.cropCarbon, base.cropCarbon, base.cropCarbon, "crops produced");
        }
        previous = run;
    }
}

INSTANTIATE_TEST_SUITE_P(Feeds, BoughtFeedOnHand, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.farm;
                             name = name.substr(0, name.find('.')) + "_feed" +
                                    std::to_string(Position(info.param.feed));
                             return name;
                         });

}  // namespace
