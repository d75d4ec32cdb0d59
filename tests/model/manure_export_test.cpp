// Every example farm exporting a thousandth of its collected manure, as raw
// manure and as separated solids: the run ends normally and keeps the books
// its report prints, and its N available to crops and its field's volatile
// N loss move by about the nitrogen exported, no more. An export of
// separated solids of any size once took the grazing herd's manure on
// pasture out of the crops' nitrogen (the N available to crops of the
// grazing dairy fell from some 10,700 to 6,500 kg and the field's ammonia N
// from 880 to 30 kg at a share of 0.1 %), a nitrogen no printed row then
// held. Each variant runs two years in a child process (farm_variants.h).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "farmdata/farm_file.h"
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

FarmFileField FieldAt(int line, int column) {
    for (const FarmFileField& field : FarmFileReadFields()) {
        if (field.line == line && field.column == column) return field;
    }
    ADD_FAILURE() << "no value at line " << line << " column " << column;
    return {};
}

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

TEST(ManureExport, ASmallExportMovesTheCropsNitrogenByLittleWhateverItsForm) {
    const FarmFileField exportForm = FieldAt(112, 7);
    const FarmFileField exportPercent = FieldAt(116, 9);
    const struct {
        const char* name;
        double form;
    } forms[] = {{"raw manure", 0.0}, {"separated solids", 1.0}};
    for (const example_farms::ExampleFarm& farm : example_farms::kExampleFarms) {
        const farm_variants::Outcome none = farm_variants::Run(farm, {});
        ASSERT_TRUE(none.clean) << farm.fileName << ": " << none.messages;
        const CropsNitrogen reference = CropsNitrogenOf(none.report);
        for (const auto& form : forms) {
            const std::vector<Change> changes = {{exportForm, form.form}, {exportPercent, kSmallExport}};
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

}  // namespace
