// Manure exported from example farms in each form, with the export's values
// changed and run two years in a child process each (farm_variants.h), the
// report read as a user reads it: separated solids carry no more nitrogen
// than the manure holds at any share, compost is refused before the first
// year on a farm without a stack to make it in, and the manure's dry-matter
// share is what the export leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"
#include "tests/model/farm_variants.h"
#include "tests/model/report_books.h"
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

constexpr int kRawManure = 0;
constexpr int kSeparatedSolids = 1;
constexpr int kCompost = 2;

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

// The manure's dry matter [% of the wet manure] of each year of a report.
std::vector<double> ManureDryMatter(const std::string& report) {
    constexpr std::size_t kDryMatter = 7;
    const report_books::ReportTable table =
        report_books::ReadTable(report, "MANURE PRODUCTION:", report_books::manure::kColumns);
    std::vector<double> years;
    for (const report_books::YearRow& row : table.rows) years.push_back(row.values[kDryMatter]);
    return years;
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

struct RefusalCase {
    const char* why;
    const char* farm;
    std::vector<Place> places;
    const char* named;  // what the refusal names; null: the run ends normally
};

// Compost is made in a stack. Exported from a farm whose manure systems
// stack none, the confined dairy's compost took the manure's dry matter and
// its 156 t of carbon off the farm and no nitrogen, its field gave off no
// ammonia and its crops got 25 % more nitrogen, and each year warned of
// "Year 0". Such an export stops before the first year, naming the export
// and both systems' storage; a stack hauled daily stores nothing and makes
// no compost. A farm with a stack in either system, or that exports
// nothing, runs.
TEST(ManureExport, CompostWithoutAStackStopsBeforeTheFirstYear) {
    const RefusalCase cases[] = {
        {"a liquid store", "dairy_confined.frm", Export(kCompost, 100),
         "line 112 export form 2, line 116 manure exported 100 %, line 112 storage type 4 and storage period "
         "3, "
         "line 114 second storage type 1 and second storage period 1, line 118 second system share 0 %"},
        {"an acidified tank", "dairy_acidified_slurry.frm", Export(kCompost, 10), "line 112 storage type 5"},
        {"a digester and its tank", "dairy_slatted_digester.frm", Export(kCompost, 0.1),
         "manure exported 0.1 %"},
        {"a stack hauled daily", "dairy_grazing.frm", With(Export(kCompost, 50), {{112, 4, 1}}),
         "line 112 storage type 1 and storage period 1"},
        {"a stack with no manure, the second system hauled daily", "beef_cow_calf.frm",
         With(Export(kCompost, 20), {{118, 11, 100}}), "second system share 100 %"},
        {"the pack's stack", "dairy_bedded_pack.frm", Export(kCompost, 50), nullptr},
        {"a stack in the second system", "dairy_confined.frm",
         With(Export(kCompost, 50), {{114, 3, 3}, {118, 11, 30}}), nullptr},
        {"compost chosen, nothing exported", "dairy_confined.frm", Export(kCompost, 0), nullptr},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.why);
        if (c.named == nullptr) {
            RunClean(c.farm, c.places);
            continue;
        }
        const std::vector<farm_variants::Change> changes = ChangesAt(c.places);
        const std::string what = farm_variants::Describe(c.farm, changes);
        const farm_variants::Outcome outcome = farm_variants::Run(Example(c.farm), changes);
        ASSERT_TRUE(outcome.ended) << what << " crashed or hung";
        EXPECT_TRUE(outcome.refused) << what << " was not refused";
        EXPECT_EQ(
            outcome.messages.rfind(testing_support::ShippedMessageWording(102) + " 112 export form 2", 0), 0u)
            << what << ": " << outcome.messages;
        EXPECT_NE(outcome.messages.find(c.named), std::string::npos) << what << ": " << outcome.messages;
    }
}

// The report's manure dry matter after an export: raw manure leaves at the
// manure's share and leaves it as it was; separated solids leave a thinner
// manure, the thinner the more of them leave. The whole collected dry matter
// over the wet manure left printed the confined dairy's 10.83 % as 1,083.10 %
// with 99 % of its raw manure exported, and 42,751,796 % with all its solids
// separated.
TEST(ManureExport, TheReportsManureDryMatterIsWhatTheExportLeaves) {
    for (const char* farm : {"dairy_confined.frm", "dairy_bedded_pack.frm"}) {
        SCOPED_TRACE(farm);
        const std::vector<double> none = ManureDryMatter(RunClean(farm, Export(kRawManure, 0)).report);
        ASSERT_EQ(none.size(), 2u);
        for (const double share : {50.0, 99.0}) {
            SCOPED_TRACE(share);
            EXPECT_EQ(ManureDryMatter(RunClean(farm, Export(kRawManure, share)).report), none)
                << "raw manure";
        }
        std::vector<double> before = none;
        for (const double share : {10.0, 50.0, 100.0}) {
            SCOPED_TRACE(share);
            const std::vector<double> solids =
                ManureDryMatter(RunClean(farm, Export(kSeparatedSolids, share)).report);
            ASSERT_EQ(solids.size(), none.size());
            for (std::size_t y = 0; y < none.size(); ++y) {
                EXPECT_LT(solids[y], before[y]) << "separated solids, year " << y + 1;
                EXPECT_GT(solids[y], 0.0) << "separated solids, year " << y + 1;
            }
            before = solids;
        }
    }
}

// The report without its second line, the date and time of the run.
std::string Undated(const std::string& report) {
    const std::size_t first = report.find('\n');
    const std::size_t second = first == std::string::npos ? first : report.find('\n', first + 1);
    return second == std::string::npos ? report : report.substr(0, first) + report.substr(second);
}

// Separated solids leave at most 99 % of the collected manure. The year's
// balance held the share there, but the stores, the stacks and the field
// had read 100 % before it did: the confined dairy's field gave off half
// the volatile N of 99 % (59 kg N in place of 119) with the same N
// exported, and its crops lost what the field did not give off. All the
// solids now run as 99 % of them do, to the last figure of the report.
TEST(ManureExport, AllTheSolidsSeparatedRunAsNinetyNinePercent) {
    for (const char* farm : {"dairy_confined.frm", "dairy_slatted_digester.frm", "dairy_acidified_slurry.frm"}) {
        SCOPED_TRACE(farm);
        const farm_variants::Outcome most = RunClean(farm, Export(kSeparatedSolids, 99));
        const farm_variants::Outcome all = RunClean(farm, Export(kSeparatedSolids, 100));
        ASSERT_FALSE(most.report.empty());
        EXPECT_TRUE(Undated(all.report) == Undated(most.report)) << "the reports differ";
    }
}

// Neighbouring shares at the top of the range, each run ending normally
// with its books kept: the N available to crops and the field's volatile N
// move together by minus the N exported more, and the field's loss falls by
// no more than that (farm_variants::ExpectExportLadder). The bedded-pack
// dairy exporting all its manure raw or as compost exported, by the float
// rounding of 100 % of the manure, a millionth of a tonne of organic N more
// than the manure held: the rounding left of the manure's N was given a
// mineral share of 2.15, and the next year's pack started from -14,459 kg of
// organic N, where the run stopped (message 92). Separated solids leave
// their liquid on the farm, but the field spreads none of the export's share
// of the manure: the cropland's ammonia, held to the ammoniacal N the field
// left, fell from 97 % of the slatted-digester dairy's solids on with the
// share (94 kg N a step) where the solids carried 25 kg N more, and the
// crops gained nitrogen from a larger export.
TEST(ManureExport, NeighbouringSharesAtTheTopMoveByTheNitrogenExported) {
    const struct {
        const char* farm;
        int form;
        std::vector<double> shares;
    } cases[] = {
        {"dairy_bedded_pack.frm", kRawManure, {98, 99, 100}},
        {"dairy_bedded_pack.frm", kCompost, {98, 99, 100}},
        {"dairy_slatted_digester.frm", kSeparatedSolids, {92, 97, 98, 99}},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.farm) + ", " + farm_variants::kExportFormNames[c.form];
        SCOPED_TRACE(what);
        std::vector<farm_variants::Outcome> outcomes;
        outcomes.reserve(c.shares.size());
        for (const double share : c.shares) outcomes.push_back(RunClean(c.farm, Export(c.form, share)));
        std::vector<farm_variants::ExportRun> runs;
        for (std::size_t i = 0; i < c.shares.size(); ++i) {
            if (!outcomes[i].clean) break;
            runs.push_back({c.shares[i], &outcomes[i]});
        }
        ASSERT_EQ(runs.size(), c.shares.size());
        farm_variants::ExpectExportLadder(what, c.form, runs, false);
    }
}

}  // namespace
