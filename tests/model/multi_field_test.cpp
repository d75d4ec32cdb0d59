// Several values of an example farm changed at once, each within its range:
// a seeded draw picks an example farm, 3 to 10 of the values the farm-file
// reader holds to a range or a list of codes, and a value for each spread
// over its range (the reader's table, FarmFileReadFields): either end of it
// now and then, else anywhere within it, by the logarithm where it has no
// upper bound (up to 99999, what the sweep of single values takes too). Each
// variant runs two years in a child process (farm_variants.h). A run either
// stops with a message (counted by its kind) or ends normally, and then its
// report keeps the farm's books as report_books.h reads them: a run that
// ends normally with books that do not close is a gap of the model's own
// check (model/run/year_books.h), and one the model's check stops (model
// message 92) is a farm the model accepted and could not simulate without
// making or losing mass: either fails the test, as a crash, a hang, a stop
// without a message or a report row it cannot read do, and so do fewer than
// kLeastCleanShare of the runs ending normally.
//
// CI runs a few hundred variants over a few shards of a few seconds each;
// FARM_MULTI_FIELD_RUNS sets the number of variants (several thousand for a
// large run, outside CI). Each shard prints its counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "farmdata/farm_file.h"
#include "tests/model/child_runs.h"
#include "tests/model/farm_variants.h"
#include "tools/example_farms.h"
#include "tools/random_farms.h"

namespace {

using farm_variants::Change;

constexpr int kShards = child_runs::kSanitized ? 2 : 4;
constexpr int kCiVariants = child_runs::kSanitized ? 24 : 320;
constexpr std::uint32_t kFirstSeed = 760000;
// The least share of the runs that end normally: values spread over their
// whole ranges (a tenth of them at an end of their range) stop some farms
// with a message, but a model that refused most of them would no longer be
// tested by them.
constexpr double kLeastCleanShare = 0.5;

// The most a value without an upper bound is drawn to, in the file's unit.
constexpr double kLargest = 99999.0;

int Variants() {
    const char* runs = std::getenv("FARM_MULTI_FIELD_RUNS");
    if (runs != nullptr && std::atoi(runs) > 0) return std::atoi(runs);
    return kCiVariants;
}

// The values the reader holds to a range or to codes: those a draw within
// its range can set.
const std::vector<FarmFileField>& Fields() {
    static const std::vector<FarmFileField> fields = [] {
        std::vector<FarmFileField> all;
        for (const FarmFileField& field : FarmFileReadFields()) {
            if (field.range || !field.codes.empty()) all.push_back(field);
        }
        return all;
    }();
    return fields;
}

// The codes `field` may hold on a farm of `farmType`: the list of the
// farm's kind, else the first.
const FarmFileCodes& CodesOn(const FarmFileField& field, int farmType) {
    for (const FarmFileCodes& codes : field.codes) {
        if ((codes.use == FarmUse::Dairy || codes.use == FarmUse::ChosenDairyBreed) && farmType == 2)
            return codes;
        if ((codes.use == FarmUse::Beef || codes.use == FarmUse::ChosenBeefBreed) && farmType >= 3)
            return codes;
    }
    return field.codes.front();
}

// A value of `field` spread over its range: each end with a chance of an
// eighth, else uniform within a bounded range and uniform in its logarithm
// above 0.001 within an open one; whole where the file holds whole numbers,
// to three decimals else.
double DrawValue(random_farms::Draw& d, const FarmFileField& field, int farmType) {
    if (!field.range) {
        const FarmFileCodes& codes = CodesOn(field, farmType);
        return d.Int(codes.first, codes.last);
    }
    const FarmFileRange& range = *field.range;
    const double low = range.lowOpen ? range.low + 0.001 : range.low;
    const double high = range.high ? *range.high : kLargest;
    double value = 0.0;
    const double pick = d.Real(0.0f, 1.0f);
    if (pick < 0.125) {
        value = low;
    } else if (pick < 0.25) {
        value = high;
    } else if (range.high) {
        value = d.Real(static_cast<float>(low), static_cast<float>(high));
    } else {
        value = d.LogReal(static_cast<float>(std::max(low, 0.001)), static_cast<float>(high));
    }
    value = field.integer ? std::round(value) : std::round(value * 1000.0) / 1000.0;
    return std::clamp(value, std::ceil(low * 1000.0) / 1000.0, high);
}

// The variant of seed `seed`: its example farm and 3 to 10 values, each of
// a different field.
struct Variant {
    const example_farms::ExampleFarm* farm = nullptr;
    std::vector<Change> changes;
};

Variant DrawVariant(std::uint32_t seed) {
    random_farms::Draw d(seed);
    constexpr int kExamples = static_cast<int>(std::size(example_farms::kExampleFarms));
    Variant variant;
    variant.farm = &example_farms::kExampleFarms[d.Int(0, kExamples - 1)];
    const int farmType = variant.farm->make().FarmType;
    const int count = d.Int(3, 10);
    const std::vector<FarmFileField>& fields = Fields();
    while (static_cast<int>(variant.changes.size()) < count) {
        const FarmFileField& field =
            fields[static_cast<std::size_t>(d.Int(0, static_cast<int>(fields.size()) - 1))];
        bool taken = false;
        for (const Change& change : variant.changes) taken = taken || change.field.member == field.member;
        if (taken) continue;
        variant.changes.push_back({field, DrawValue(d, field, farmType)});
    }
    return variant;
}

// The draw keeps every value within its field's range or codes, changes 3
// to 10 different fields, and gives the same variant for the same seed.
TEST(MultiFieldDraw, KeepsEveryValueWithinItsRangeOrCodes) {
    for (std::uint32_t seed = kFirstSeed; seed < kFirstSeed + 200; ++seed) {
        const Variant variant = DrawVariant(seed);
        const int farmType = variant.farm->make().FarmType;
        EXPECT_GE(variant.changes.size(), 3u);
        EXPECT_LE(variant.changes.size(), 10u);
        for (const Change& change : variant.changes) {
            const FarmFileField& field = change.field;
            if (field.range) {
                EXPECT_TRUE(field.range->Holds(change.value)) << field.member << " " << change.value;
            } else {
                const FarmFileCodes& codes = CodesOn(field, farmType);
                EXPECT_GE(change.value, codes.first) << field.member;
                EXPECT_LE(change.value, codes.last) << field.member;
            }
        }
        EXPECT_EQ(farm_variants::Describe(variant.farm->fileName, variant.changes),
                  farm_variants::Describe(DrawVariant(seed).farm->fileName, DrawVariant(seed).changes));
    }
}

class MultiField : public testing::TestWithParam<int> {};

TEST_P(MultiField, EveryRunEndsWithItsBooksKeptOrStopsWithAMessage) {
    farm_variants::Tally tally;
    for (int k = GetParam(); k < Variants(); k += kShards) {
        const std::uint32_t seed = kFirstSeed + static_cast<std::uint32_t>(k);
        const Variant variant = DrawVariant(seed);
        const std::string what = "seed " + std::to_string(seed) + ": " +
                                 farm_variants::Describe(variant.farm->fileName, variant.changes);
        const farm_variants::Outcome outcome = farm_variants::Run(*variant.farm, variant.changes);
        tally.Count(outcome);
        EXPECT_TRUE(outcome.ended) << what << " crashed or hung";
        if (!outcome.ended) continue;
        if (!outcome.clean && !outcome.refused && outcome.bookFaults.empty()) {
            ADD_FAILURE() << what << " stopped without a message";
            continue;
        }
        EXPECT_FALSE(farm_variants::BrokeItsBooks(outcome)) << what << " broke its books: " << outcome.messages;
        std::string faults;
        for (const std::string& fault : outcome.bookFaults) faults += "\n  " + fault;
        EXPECT_TRUE(outcome.bookFaults.empty())
            << what << " ended normally with books that do not close:" << faults;
        EXPECT_FALSE(outcome.clean && outcome.unread) << what << " has report rows that cannot be read";
        if (std::getenv("FARM_MULTI_FIELD_RUNS") != nullptr && outcome.refused)
            std::printf("refused: %s: %s\n", what.c_str(), outcome.messages.c_str());
    }
    tally.Print("multi-field shard " + std::to_string(GetParam()));
    // Values spread over their whole ranges: most such farms still run.
    EXPECT_GE(tally.clean, kLeastCleanShare * tally.runs) << "too few runs ended normally";
}

INSTANTIATE_TEST_SUITE_P(Shards, MultiField, testing::Range(0, kShards));

}  // namespace
