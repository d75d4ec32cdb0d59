// Realistic farms: the example farms with their quantities scaled, as a farm
// a little or much larger, richer or leaner than the example is. Each
// quantity of the farm file (every value that is no code, switch, count of
// years or spare value, and that the example does not hold at 0) is taken
// one at a time at half and at twice the example's value, and 500 seeded
// variants scale 3 to 10 quantities at once by 0.7 to 1.4 each; a value
// scaled beyond the range its field takes (a share above 100 %) is left
// out. Each variant runs two years in a child process (farm_variants.h).
// None may trip the model's check of its books, nor end normally with
// books that its report does not keep (report_books.h), nor crash, hang or
// stop without a message. A run the model refuses at its start for a pair
// of values that no farm can hold (a weaning weight from a mature weight)
// is counted by its message.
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
    const char* all = std::getenv("FARM_REALISTIC_FARMS_ALL");
    return all != nullptr && *all != '\0' && std::string(all) != "0";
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

// Every example farm with each of its quantities at half and at twice its value.
const std::vector<Variant>& OneAtATime() {
    static const std::vector<Variant> variants = [] {
        std::vector<Variant> all;
        for (const example_farms::ExampleFarm& example : example_farms::kExampleFarms) {
            const FarmRecord farm = example.make();
            for (const FarmFileField& field : Quantities()) {
                for (const double factor : {0.5, 2.0}) {
                    if (const std::optional<Change> change = Scaled(farm, field, factor))
                        all.push_back({&example, {*change}});
                }
            }
        }
        return all;
    }();
    return variants;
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

// The variants run: the one-at-a-time ones, then the combinations.
std::vector<Variant> Variants() {
    std::vector<Variant> all = OneAtATime();
    for (int k = 0; k < kCombinations; ++k)
        all.push_back(Combination(kFirstSeed + static_cast<std::uint32_t>(k)));
    return all;
}

// Scaling keeps every value within its range, changes it and takes no code.
TEST(RealisticFarmsDraw, ScalesQuantitiesWithinTheirRanges) {
    std::printf("realistic farms: %zu quantities, %zu variants one at a time\n", Quantities().size(),
                OneAtATime().size());
    EXPECT_GT(OneAtATime().size(), 1000u);
    for (const Variant& variant : Variants()) {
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

class RealisticFarms : public testing::TestWithParam<int> {};

TEST_P(RealisticFarms, EveryRunKeepsItsBooks) {
    static const std::vector<Variant> variants = Variants();
    const int stride = All() ? 1 : kCiStride;
    farm_variants::Tally tally;
    for (std::size_t j = static_cast<std::size_t>(GetParam()); j * stride < variants.size(); j += kShards) {
        const Variant& variant = variants[j * stride];
        const std::string what = farm_variants::Describe(variant.farm->fileName, variant.changes);
        const farm_variants::Outcome outcome = farm_variants::Run(*variant.farm, variant.changes);
        tally.Count(outcome);
        EXPECT_TRUE(outcome.ended) << what << " crashed or hung";
        if (!outcome.ended) continue;
        EXPECT_TRUE(outcome.clean || outcome.refused) << what << " stopped without a message";
        EXPECT_EQ(farm_variants::MessageKind(outcome.messages).rfind("A book of nitrogen or carbon", 0),
                  std::string::npos)
            << what << " broke its books: " << outcome.messages;
        std::string faults;
        for (const std::string& fault : outcome.bookFaults) faults += "\n  " + fault;
        EXPECT_TRUE(outcome.bookFaults.empty())
            << what << " ended normally with books that do not close:" << faults;
        if (All() && outcome.refused)
            std::printf("refused: %s: %s\n", what.c_str(), outcome.messages.c_str());
    }
    tally.Print("realistic farms shard " + std::to_string(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Shards, RealisticFarms, testing::Range(0, kShards));

}  // namespace
