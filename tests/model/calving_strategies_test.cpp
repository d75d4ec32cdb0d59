// Every dairy example farm under each calving strategy, with and without an
// export of separated solids: the run ends normally and keeps the books its
// report prints; a herd that never grazes leaves no manure on pasture; and
// the manure's dry matter per tonne of feed eaten stays within 2 % of the
// same farm calving all year round where the manure is the herd's excreta
// (each variant's figure is printed). Under seasonal calving the herd's live
// weight changes from period to period, and a housed share taken of one
// period's herd once passed 1 (more manure housed than the herd excreted)
// or stayed short of it (manure on a pasture the farm does not have); an
// export of the housed solids then took more nitrogen than the manure had.
// Each variant runs two years in a child process (farm_variants.h).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "farmdata/farm_file.h"
#include "records/records.h"
#include "tests/model/farm_variants.h"
#include "tests/model/report_books.h"
#include "tools/example_farms.h"

namespace {

using farm_variants::Change;

constexpr int kAllYear = 0;
constexpr int kStrategies[] = {1, 2, 3};
constexpr int kSeparatedSolids = 1;
constexpr double kExportPercents[] = {0.0, 5.0, 20.0};
constexpr double kMostDryMatterShift = 0.02;

FarmFileField FieldAt(int line, int column) {
    for (const FarmFileField& field : FarmFileReadFields()) {
        if (field.line == line && field.column == column) return field;
    }
    ADD_FAILURE() << "no value at line " << line << " column " << column;
    return {};
}

// The manure dry matter per tonne of feed eaten over the report's years, and
// the manure left on pasture [t DM].
struct Manure {
    double perIntake = 0.0;
    double pasture = 0.0;
};

Manure ManureOf(const std::string& report) {
    namespace rb = report_books;
    const rb::ReportTable feed = rb::ReadTable(report, "FEED USE AND MILK PRODUCTION", rb::feed::kColumns);
    const rb::ReportTable manure = rb::ReadTable(report, "MANURE PRODUCTION", rb::manure::kColumns);
    double intake = 0.0;
    double dryMatter = 0.0;
    Manure out;
    for (const rb::YearRow& row : manure.rows) {
        const std::vector<double>* fed = rb::YearValues(feed, row.year);
        if (fed == nullptr) continue;
        intake += (*fed)[rb::feed::kIntake];
        dryMatter += row.values[rb::manure::kTotalDm];
        out.pasture += row.values[rb::manure::kPastureDm];
    }
    out.perIntake = intake > 0.0 ? dryMatter / intake : 0.0;
    return out;
}

bool IsDairy(const example_farms::ExampleFarm& farm) {
    return std::string(farm.fileName).rfind("dairy_", 0) == 0;
}

TEST(CalvingStrategies, EveryDairyExampleRunsKeepsItsManureAndLeavesNoneOnAPastureItLacks) {
    const FarmFileField strategy = FieldAt(49, 4);
    const FarmFileField exportForm = FieldAt(112, 7);
    const FarmFileField exportPercent = FieldAt(116, 9);
    for (const example_farms::ExampleFarm& farm : example_farms::kExampleFarms) {
        if (!IsDairy(farm)) continue;
        // A grazing herd's diet, and so what it excretes of a tonne eaten,
        // follows the seasons' pasture, which a calving season moves; a
        // bedded pack's manure is mostly bedding, laid by the cows' weight,
        // not by what they eat.
        const FarmRecord record = farm.make();
        const bool grazes = record.PastureAvailable > 0.0f;
        const bool packed = record.CowHousing == HousingCode::BeddedPack;
        for (const double percent : kExportPercents) {
            std::vector<Change> changes;
            if (percent > 0.0) changes = {{exportForm, kSeparatedSolids}, {exportPercent, percent}};
            changes.push_back({strategy, kAllYear});
            const farm_variants::Outcome allYear = farm_variants::Run(farm, changes);
            ASSERT_TRUE(allYear.clean)
                << farm_variants::Describe(farm.fileName, changes) << ": " << allYear.messages;
            const Manure reference = ManureOf(allYear.report);
            for (const int calving : kStrategies) {
                changes.back() = {strategy, static_cast<double>(calving)};
                const std::string what = farm_variants::Describe(farm.fileName, changes);
                const farm_variants::Outcome outcome = farm_variants::Run(farm, changes);
                EXPECT_TRUE(outcome.clean) << what << ": " << outcome.messages;
                for (const std::string& fault : outcome.bookFaults) ADD_FAILURE() << what << ": " << fault;
                if (!outcome.clean) continue;
                const Manure manure = ManureOf(outcome.report);
                std::printf(
                    "%s: manure %.4f t DM a t of feed eaten, %+.2f %% against calving all year; "
                    "%.1f t DM on pasture\n",
                    what.c_str(), manure.perIntake, 100.0 * (manure.perIntake / reference.perIntake - 1.0),
                    manure.pasture);
                if (grazes) continue;
                EXPECT_EQ(manure.pasture, 0.0) << what << " left manure on a pasture it lacks";
                if (packed) continue;
                EXPECT_NEAR(manure.perIntake, reference.perIntake, kMostDryMatterShift * reference.perIntake)
                    << what << ": manure dry matter per tonne of feed eaten, against calving all year";
            }
        }
    }
}

}  // namespace
