// Realistic farms: the example farms with their quantities scaled, as a farm
// a little or much larger, richer or leaner than the example is. Each
// quantity of the farm file (every value that is no code, switch, count of
// years or spare value, and that the example does not hold at 0) is taken
// one at a time at 0.7 and 1.4 times the example's value, and 500 seeded
// variants scale 3 to 10 quantities at once by 0.7 to 1.4 each: every one of
// them is a farm that must run, so each must end normally and keep the books
// its report prints (report_books.h); a refusal or a stop fails the test.
// Further out, each quantity is taken one at a time at half and at twice the
// example's value: such a farm may be refused with a message (a weaning
// weight from a mature weight that no farm can hold), but none may trip the
// model's check of its books, nor end normally with books that its report
// does not keep, nor crash, hang or stop without a message. A value scaled
// beyond the range its field takes (a share above 100 %) is left out. Each
// variant runs two years in a child process (farm_variants.h).
//
// CI runs one variant in kCiStride of each kind, over a few shards; with the
// environment variable FARM_REALISTIC_FARMS_ALL set every variant runs
// (outside CI). Each shard prints its counts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "farmdata/farm_file.h"
#include "test_support.h"
#include "tests/model/child_runs.h"
#include "tests/model/farm_variants.h"
#include "tools/example_farms.h"
#include "tools/random_farms.h"

namespace {

using farm_variants::Change;

constexpr int kShards = 8;
constexpr int kCombinations = 500;
constexpr std::uint32_t kFirstSeed = 770000;
// CI runs one variant in this many (the sanitizer build one in eight times as many).
constexpr int kCiStride = child_runs::kSanitized ? 160 : 20;

bool All() {
    return testing_support::SwitchedOn("FARM_REALISTIC_FARMS_ALL");
}

// Whether `field` holds a quantity: no code or switch (a list of codes, or
// a whole number without a range), no value of the years line and no
// spare value.
bool IsQuantity(const FarmFileField& field) {
    constexpr int kYearsLine = 5;
    if (!field.codes.empty() || (field.integer && !field.range) || field.line == kYearsLine) return false;
    return field.member.rfind("Spare", 0) != 0;
}

const std::vector<FarmFileField>& Quantities() {
    static const std::vector<FarmFileField> fields = [] {
        std::vector<FarmFileField> all;
        for (const FarmFileField& field : FarmFileReadFields())
            if (IsQuantity(field)) all.push_back(field);
        return all;
    }();
    return fields;
}

// `field` of `farm` scaled by `factor`, whole where the file holds whole
// numbers, to three decimals else; none when that leaves the field's range
// or does not change the value.
std::optional<Change> Scaled(const FarmRecord& farm, const FarmFileField& field, double factor) {
    const double value = field.valueIn(farm);
    double scaled = value * factor;
    scaled = field.integer ? std::round(scaled) : std::round(scaled * 1000.0) / 1000.0;
    if (scaled == value || (field.range && !field.range->Holds(scaled))) return std::nullopt;
    return Change{field, scaled};
}

struct Variant {
    const example_farms::ExampleFarm* farm = nullptr;
    std::vector<Change> changes;
};

// Every example farm with each of its quantities at each of `factors` times its value.
std::vector<Variant> OneAtATime(std::initializer_list<double> factors) {
    std::vector<Variant> all;
    for (const example_farms::ExampleFarm& example : example_farms::kExampleFarms) {
        const FarmRecord farm = example.make();
        for (const FarmFileField& field : Quantities()) {
            for (const double factor : factors) {
                if (const std::optional<Change> change = Scaled(farm, field, factor))
                    all.push_back({&example, {*change}});
            }
        }
    }
    return all;
}

// The combination of seed `seed`: an example farm with 3 to 10 of its
// quantities scaled by 0.7 to 1.4 each.
Variant Combination(std::uint32_t seed) {
    random_farms::Draw d(seed);
    constexpr int kExamples = static_cast<int>(std::size(example_farms::kExampleFarms));
    Variant variant;
    variant.farm = &example_farms::kExampleFarms[d.Int(0, kExamples - 1)];
    const FarmRecord farm = variant.farm->make();
    const std::vector<FarmFileField>& fields = Quantities();
    const int count = d.Int(3, 10);
    for (int tries = 0; static_cast<int>(variant.changes.size()) < count && tries < 1000; ++tries) {
        const FarmFileField& field =
            fields[static_cast<std::size_t>(d.Int(0, static_cast<int>(fields.size()) - 1))];
        const double factor = d.Real(0.7f, 1.4f);
        bool taken = false;
        for (const Change& change : variant.changes) taken = taken || change.field.member == field.member;
        if (taken) continue;
        if (const std::optional<Change> change = Scaled(farm, field, factor))
            variant.changes.push_back(*change);
    }
    return variant;
}

// The realistic variants: each quantity at 0.7 and 1.4 times its value, then
// the combinations.
const std::vector<Variant>& Realistic() {
    static const std::vector<Variant> variants = [] {
        std::vector<Variant> all = OneAtATime({0.7, 1.4});
        for (int k = 0; k < kCombinations; ++k)
            all.push_back(Combination(kFirstSeed + static_cast<std::uint32_t>(k)));
        return all;
    }();
    return variants;
}

// Each quantity at half and at twice its value.
const std::vector<Variant>& HalfAndTwice() {
    static const std::vector<Variant> variants = OneAtATime({0.5, 2.0});
    return variants;
}

// Scaling keeps every value within its range, changes it and takes no code.
TEST(RealisticFarmsDraw, ScalesQuantitiesWithinTheirRanges) {
    std::printf("realistic farms: %zu quantities, %zu realistic variants, %zu at half and twice\n",
                Quantities().size(), Realistic().size(), HalfAndTwice().size());
    EXPECT_GT(HalfAndTwice().size(), 1000u);
    for (const std::vector<Variant>* variants : {&Realistic(), &HalfAndTwice()}) {
        for (const Variant& variant : *variants) {
            ASSERT_FALSE(variant.changes.empty()) << variant.farm->fileName;
            const FarmRecord farm = variant.farm->make();
            for (const Change& change : variant.changes) {
                EXPECT_TRUE(IsQuantity(change.field)) << change.field.member;
                EXPECT_NE(change.value, change.field.valueIn(farm)) << change.field.member;
                if (change.field.range) {
                    EXPECT_TRUE(change.field.range->Holds(change.value)) << change.field.member;
                }
            }
        }
    }
}

// Runs shard `shard` of `variants` and checks each run: it ended, and a
// stop came with a message; a run that ended normally keeps its report's
// books; none broke the model's check of its books; and, where `mustRun`,
// none was refused at all.
void RunShard(const std::vector<Variant>& variants, int shard, bool mustRun, const std::string& what) {
    const int stride = All() ? 1 : kCiStride;
    farm_variants::Tally tally;
    for (std::size_t j = static_cast<std::size_t>(shard); j * stride < variants.size(); j += kShards) {
        const Variant& variant = variants[j * stride];
        const std::string described = farm_variants::Describe(variant.farm->fileName, variant.changes);
        const farm_variants::Outcome outcome = farm_variants::Run(*variant.farm, variant.changes);
        tally.Count(outcome);
        EXPECT_TRUE(outcome.ended) << described << " crashed or hung";
        if (!outcome.ended) continue;
        EXPECT_TRUE(outcome.clean || outcome.refused) << described << " stopped without a message";
        EXPECT_FALSE(farm_variants::BrokeItsBooks(outcome))
            << described << " broke its books: " << outcome.messages;
        if (mustRun) {
            EXPECT_FALSE(outcome.refused) << described << " was refused: " << outcome.messages;
        }
        std::string faults;
        for (const std::string& fault : outcome.bookFaults) faults += "\n  " + fault;
        EXPECT_TRUE(outcome.bookFaults.empty())
            << described << " ended normally with books that do not close:" << faults;
        EXPECT_FALSE(outcome.clean && outcome.unread) << described << " has report rows that cannot be read";
        if (All() && outcome.refused)
            std::printf("refused: %s: %s\n", described.c_str(), outcome.messages.c_str());
    }
    tally.Print(what + " shard " + std::to_string(shard));
}

class RealisticFarms : public testing::TestWithParam<int> {};

TEST_P(RealisticFarms, EveryRunEndsNormallyAndKeepsItsBooks) {
    RunShard(Realistic(), GetParam(), true, "realistic farms");
}

TEST_P(RealisticFarms, AtHalfAndTwiceEveryRunKeepsItsBooksOrStopsWithAMessage) {
    RunShard(HalfAndTwice(), GetParam(), false, "farms at half and twice");
}

INSTANTIATE_TEST_SUITE_P(Shards, RealisticFarms, testing::Range(0, kShards));

}  // namespace
