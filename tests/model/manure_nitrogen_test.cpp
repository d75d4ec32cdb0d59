// Whole runs of the example farms whose manure takes in or gives off
// nitrogen beside the herd's excreta, each variant run two years in a child
// process (farm_variants.h) and checked by the books its report prints:
//   - every example farm exporting a thousandth of its collected manure, as
//     raw manure and as separated solids: its N available to crops and its
//     field's volatile N loss move by about the nitrogen exported, no more.
//     An export of separated solids of any size once took the grazing
//     herd's manure on pasture out of the crops' nitrogen (the N available
//     to crops of the grazing dairy fell from some 10,700 to 6,500 kg and
//     the field's ammonia N from 880 to 30 kg at a share of 0.1 %), a
//     nitrogen no printed row then held;
//   - the beef farms on dry lots, on a lot soil of any organic matter and
//     mineralisation rate, with a stack's added material and a raw-manure
//     export: every run ends normally. The lot soil's nitrogen and the added
//     material's were once lost as the manure's, so that the manure lost
//     more than it held, the crops got less than none or an export carried
//     less than none, and the run stopped (a soil of more than 35 % organic
//     matter was refused before the first year).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "farmdata/farm_file.h"
#include "tests/model/example_run_support.h"
#include "tests/model/farm_variants.h"
#include "tests/model/report_books.h"
#include "tools/example_farms.h"

namespace {

using farm_variants::Change;

constexpr double kSmallExport = 0.1;  // [% of the collected manure's dry matter]
// A thousandth of the manure exported moves the crops' nitrogen and the
// field's loss by no more than a hundredth of theirs, and the report's whole
// kilograms by their rounding.
constexpr double kMostShift = 0.01;
constexpr double kRounding = 2.0;  // [kg N]

// The N available to crops and the field's volatile N loss over the report's
// years [kg N].
struct CropsNitrogen {
    double available = 0.0;
    double field = 0.0;
};

CropsNitrogen CropsNitrogenOf(const std::string& report) {
    namespace rb = report_books;
    const rb::ReportTable table = rb::ReadTable(report, "NITROGEN BALANCE", rb::nitrogen::kColumns);
    CropsNitrogen sum;
    for (const rb::YearRow& row : table.rows) {
        sum.available += row.values[rb::nitrogen::kAvailable];
        sum.field += row.values[rb::nitrogen::kField];
    }
    return sum;
}

TEST(ManureNitrogen, ASmallExportMovesTheCropsNitrogenByLittleWhateverItsForm) {
    const struct {
        const char* name;
        double form;
    } forms[] = {{"raw manure", 0.0}, {"separated solids", 1.0}};
    for (const example_farms::ExampleFarm& farm : example_farms::kExampleFarms) {
        const farm_variants::Outcome none = farm_variants::Run(farm, {});
        ASSERT_TRUE(none.clean) << farm.fileName << ": " << none.messages;
        const CropsNitrogen reference = CropsNitrogenOf(none.report);
        for (const auto& form : forms) {
            // The export form [112,7] and its share [116,9].
            const std::vector<Change> changes =
                farm_variants::ChangesAt({{112, 7, form.form}, {116, 9, kSmallExport}});
            const std::string what = farm_variants::Describe(farm.fileName, changes) + " (" + form.name + ")";
            const farm_variants::Outcome outcome = farm_variants::Run(farm, changes);
            EXPECT_TRUE(outcome.clean) << what << ": " << outcome.messages;
            for (const std::string& fault : outcome.bookFaults) ADD_FAILURE() << what << ": " << fault;
            if (!outcome.clean) continue;
            const CropsNitrogen exported = CropsNitrogenOf(outcome.report);
            EXPECT_NEAR(exported.available, reference.available, kMostShift * reference.available + kRounding)
                << what << ": N available to crops against no export";
            EXPECT_NEAR(exported.field, reference.field, kMostShift * reference.field + kRounding)
                << what << ": the field's volatile N loss against no export";
        }
    }
}

// The dry lots' soil (soil type 12, line 16 column 12) of 0 to 100 % organic
// matter, mineralising at the site's rate (line 27 column 3) up to 2,000 times
// the examples' 50, the first system's stack amended with straw (line 115
// column 4) and a raw-manure export of up to 35 % (line 116 column 9).
TEST(ManureNitrogen, LotSoilAndAddedMaterialNitrogenIsAnInputOfItsOwn) {
    const struct {
        double organicMatter, mineralisation, addedMaterial, exportPercent;
    } cases[] = {
        {0.0, 50.0, 0.0, 0.0},    {35.0, 50.0, 0.0, 0.0},    {100.0, 50.0, 0.0, 0.0},
        {1.0, 1000.0, 0.0, 0.0},  {100.0, 1000.0, 0.0, 0.0}, {100.0, 2739.0, 0.0, 0.0},
        {1.0, 50.0, 1.0, 15.0},   {1.0, 50.0, 1.0, 35.0},    {100.0, 1000.0, 1.0, 35.0},
    };
    for (const char* name : {"beef_backgrounding.frm", "beef_cow_calf.frm"}) {
        const example_farms::ExampleFarm* farm = &example_run::ExampleFarmNamed(name);
        for (const auto& c : cases) {
            const std::vector<Change> changes = farm_variants::ChangesAt({{16, 12, c.organicMatter},
                                                                          {27, 3, c.mineralisation},
                                                                          {115, 4, c.addedMaterial},
                                                                          {116, 9, c.exportPercent}});
            const std::string what = farm_variants::Describe(name, changes);
            const farm_variants::Outcome outcome = farm_variants::Run(*farm, changes);
            EXPECT_TRUE(outcome.clean) << what << ": " << outcome.messages;
            for (const std::string& fault : outcome.bookFaults) ADD_FAILURE() << what << ": " << fault;
        }
    }
}

// Every example farm's nitrogen balance, read from its report as a user
// reads it, closes within 1 % in every year, in metric and in English units,
// with no export and with 10 and 50 % of the collected manure exported as
// raw manure, separated solids and compost (the export form [112,7], its
// share [116,9]): the manure N produced and the other N to the manure (the
// imported manure's, the dry lots' soil's and the stacks' added material's)
// are the housing, storage, field and pasture volatile losses, the N
// denitrified, the manure N exported and the N available to crops. Before
// these two columns were printed, the beef farms' lot soil gave the manure
// 4.6-6.6 % of the manure N produced that stood in no column, and an export's
// N in none.
TEST(ManureNitrogen, TheReportsNitrogenBalanceClosesAsPrintedAtEveryExport) {
    namespace rb = report_books;
    // Runs refused before their first year with these messages print no
    // balance; they are counted and named at the end.
    const std::map<int, const char*> otherFaults = {
        {102, "compost exported from a farm that stacks none of its manure"},
    };
    const struct {
        const char* name;
        double code;
    } forms[] = {{"raw manure", 0.0}, {"separated solids", 1.0}, {"compost", 2.0}};
    const struct {
        const char* name;
        std::vector<std::string> arguments;
    } units[] = {{"metric", {}}, {"English", {"--english"}}};
    int runs = 0, closed = 0;
    double largestGap = 0.0;  // [% of the larger side]
    std::string skipped;
    for (const example_farms::ExampleFarm& farm : example_farms::kExampleFarms) {
        for (const auto& form : forms) {
            for (double share : {0.0, 10.0, 50.0}) {
                const std::vector<Change> changes =
                    farm_variants::ChangesAt({{112, 7, form.code}, {116, 9, share}});
                for (const auto& unit : units) {
                    const std::string what = farm_variants::Describe(farm.fileName, changes) + " (" +
                                             form.name + ", " + unit.name + ")";
                    const farm_variants::Outcome outcome = farm_variants::Run(farm, changes, unit.arguments);
                    ++runs;
                    ASSERT_TRUE(outcome.ended) << what << " crashed or hung";
                    if (outcome.refused) {
                        const int number = farm_variants::FatalMessageNumber(outcome.messages);
                        const auto other = otherFaults.find(number);
                        EXPECT_NE(other, otherFaults.end()) << what << ": " << outcome.messages;
                        if (other != otherFaults.end())
                            skipped +=
                                "\n  " + what + ": message " + std::to_string(number) + ", " + other->second;
                        continue;
                    }
                    EXPECT_EQ(rb::UnreadableRows(outcome.report), std::vector<std::string>{}) << what;
                    const rb::ReportTable table =
                        rb::ReadTable(outcome.report, "NITROGEN BALANCE:", rb::nitrogen::kColumns);
                    ASSERT_FALSE(table.rows.empty()) << what;
                    bool yearsClose = true;
                    for (const rb::YearRow& row : table.rows) {
                        const rb::ManureNitrogen n = rb::ManureNitrogenOf(row.values);
                        yearsClose = yearsClose && rb::ManureNitrogenCloses(n);
                        largestGap = std::max(largestGap, 100.0 * std::fabs(n.out - n.in) /
                                                              std::max({std::fabs(n.in), std::fabs(n.out), 1.0}));
                        EXPECT_TRUE(rb::ManureNitrogenCloses(n))
                            << what << ", year " << row.year
                            << ": housing + storage + field + pasture volatile losses + denitrified + "
                               "manure N exported + N available to crops = "
                            << n.out << ", manure N produced + other N to manure = " << n.in;
                    }
                    closed += yearsClose ? 1 : 0;
                }
            }
        }
    }
    std::printf("%d runs, %d closing within %g %% in every year (the largest gap %.3f %%); stopped on other "
                "faults:%s\n",
                runs, closed, 100.0 * rb::kManureNitrogenClosure, largestGap,
                skipped.empty() ? " none" : skipped.c_str());
}

}  // namespace
