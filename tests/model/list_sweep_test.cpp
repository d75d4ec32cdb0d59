// Every code of every list the farm file holds, on every example farm: each
// value that the farm-file reader's table (FarmFileReadFields) gives a list
// of codes is set in turn to every code of its list (the breed's dairy list
// on a dairy farm, its beef list on a beef farm), and each such farm runs
// two years (farm_variants.h) alone, with a manure export of 0, 0.1, 10, 50
// and 100 % of the collected solids in each export form of the list, and
// with an import of manure (the crop farm's dairy slurry). A code of a list
// is a choice the user makes in a dialog, so every such farm either runs to
// its end with its books kept as its report prints them (report_books.h), or
// stops with a model message that names the values it cannot simulate: a
// run the model's check of its books stops (message 92) or whose results
// are no numbers (message 89) fails, as a crash, a hang or a stop without
// a message does.
//
// A tenth of a percent of the solids exported is a small export: against
// the same farm without an export in the same form, it ends the same way
// (both normally or both refused; but compost exported from a farm that
// stacks none of its manure is refused at any share, message 102, where
// none exported runs) and moves none of its headline results
// (farm_variants.h: the farm's ammonia, methane and nitrous oxide, the N
// available to crops and the footprints) by more than kLargestSmallMove of
// its value, so that the form of an export cannot switch a part of the
// farm's nitrogen on or off. Across the
// shares of each form, to the top of the range, the manure keeps its
// nitrogen and its dry matter (farm_variants::ExpectExportLadder: what an
// export moves, it moves by what it carries). The export sweep
// (export_sweep_test.cpp) takes every share on the examples as they are.
//
// The runs of one example code share a shard; the shards spread over the
// cores under CTest. The normal build runs one code in kCiStride (the
// sanitizer build one in kSanitizedStride), from an offset drawn from the
// commit (farm_variants::SliceOf, which prints how to run the slice again);
// with the environment variable FARM_LIST_SWEEP_ALL set every code runs
// (outside CI). Each shard prints its counts: runs, clean ends, refusals by
// message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "farmdata/farm_file.h"
#include "tests/model/child_runs.h"
#include "tests/model/farm_variants.h"
#include "tools/example_farms.h"

namespace {

using farm_variants::Change;

constexpr int kShards = child_runs::kSanitized ? 4 : 48;
constexpr std::size_t kCiStride = 48;
constexpr std::size_t kSanitizedStride = 960;

// The export shares [% of the collected solids], rising from none to the
// top of the range, and the one of them that is a small export, compared
// with none.
constexpr double kExportShares[] = {0.0, 0.1, 10.0, 50.0, 100.0};
constexpr double kSmallExport = 0.1;
// The most a small export may move a headline result, as a share of its
// value without the export.
constexpr double kLargestSmallMove = 0.02;

// The fatal messages that report no value the run cannot simulate: a year's
// books that do not close, and a result that is no number.
constexpr int kBooksMessage = 92;
constexpr int kNonFiniteMessage = 89;
// The refusal of compost exported without a stack to make it in.
constexpr int kCompostWithoutStack = 102;

bool All() {
    return testing_support::SwitchedOn("FARM_LIST_SWEEP_ALL");
}

const FarmFileField& FieldOf(const std::string& member) {
    static std::map<std::string, FarmFileField> kept;
    auto found = kept.find(member);
    if (found == kept.end()) {
        const std::optional<FarmFileField> field = FarmFileFieldOf(member);
        EXPECT_TRUE(field.has_value()) << member;
        found = kept.emplace(member, field.value_or(FarmFileField{})).first;
    }
    return found->second;
}

bool IsDairyList(FarmUse use) {
    return use == FarmUse::Dairy || use == FarmUse::ChosenDairyBreed;
}
bool IsBeefList(FarmUse use) {
    return use == FarmUse::Beef || use == FarmUse::ChosenBeefBreed;
}

// The codes `field` takes on a farm of `farmType`: those of its lists for
// the farm's kind, or of all its lists where none is of the farm's kind.
std::vector<int> CodesOn(const FarmFileField& field, int farmType) {
    constexpr int kDairy = 2;
    int first = 0;
    int last = -1;
    for (const bool anyList : {false, true}) {
        for (const FarmFileCodes& codes : field.codes) {
            const bool other = (IsDairyList(codes.use) && farmType != kDairy) ||
                               (IsBeefList(codes.use) && farmType <= kDairy);
            if (other && !anyList) continue;
            first = last < first ? codes.first : std::min(first, codes.first);
            last = std::max(last, codes.last);
        }
        if (last >= first) break;
    }
    std::vector<int> all;
    for (int code = first; code <= last; ++code) all.push_back(code);
    return all;
}

// One code of one list field on one example farm.
struct ListCase {
    const example_farms::ExampleFarm* farm = nullptr;
    FarmFileField field;
    int code = 0;
};

const std::vector<ListCase>& Cases() {
    static const std::vector<ListCase> cases = [] {
        std::vector<ListCase> all;
        for (const example_farms::ExampleFarm& example : example_farms::kExampleFarms) {
            const int farmType = example.make().FarmType;
            for (const FarmFileField& field : FarmFileReadFields()) {
                if (field.codes.empty()) continue;
                for (const int code : CodesOn(field, farmType)) all.push_back({&example, field, code});
            }
        }
        return all;
    }();
    return cases;
}

// The manure the crop farm imports each year, in the file's unit.
double ImportedManure() {
    for (const example_farms::ExampleFarm& example : example_farms::kExampleFarms) {
        const FarmRecord farm = example.make();
        if (farm.ImportedManure > 0.0f) return farm.ImportedManure;
    }
    ADD_FAILURE() << "no example farm imports manure";
    return 0.0;
}

// A run of a case: the code alone, with an export, or with an import.
struct Variant {
    std::vector<Change> changes;
    int exportForm = -1;  // the export's form, -1 without an export share set
    double share = 0.0;   // the share exported [%]
};

std::vector<Variant> VariantsOf(const ListCase& c) {
    const FarmFileField& form = FieldOf("ExportForm");
    const FarmFileField& share = FieldOf("ExportedManure");
    const Change code{c.field, static_cast<double>(c.code)};
    std::vector<Variant> all{{{code}}};
    std::vector<int> forms = CodesOn(form, c.farm->make().FarmType);
    if (c.field.member == form.member) forms = {c.code};
    for (const int f : forms) {
        for (const double s : kExportShares) {
            Variant variant{{code, {share, s}}, f, s};
            if (c.field.member != form.member) variant.changes.push_back({form, static_cast<double>(f)});
            all.push_back(variant);
        }
    }
    all.push_back({{code, {FieldOf("ImportedManure"), ImportedManure()}}});
    return all;
}

std::string Describe(const ListCase& c, const Variant& variant) {
    return farm_variants::Describe(c.farm->fileName, variant.changes);
}

// The slice of the cases a run takes: all, or one in the stride of its
// build from the commit's offset.
farm_variants::Slice Slice() {
    return farm_variants::SliceOf(All() ? 1 : child_runs::kSanitized ? kSanitizedStride : kCiStride);
}

std::vector<const ListCase*> Taken() {
    const farm_variants::Slice slice = Slice();
    return farm_variants::EveryNth(Cases(), slice.stride, slice.offset);
}

// The list sweep covers every list: each list field's codes on each farm,
// both breed lists, and the three export forms.
TEST(ListSweepCases, TakeEveryCodeOfEveryListOnEveryFarm) {
    std::size_t fields = 0;
    std::size_t runs = 0;
    for (const FarmFileField& field : FarmFileReadFields()) fields += field.codes.empty() ? 0 : 1;
    for (const ListCase& c : Cases()) runs += VariantsOf(c).size();
    std::printf("list sweep: %zu list fields, %zu codes on the example farms, %zu runs\n", fields,
                Cases().size(), runs);
    const FarmFileField& breed = FieldOf("Breed");
    EXPECT_EQ(CodesOn(breed, 2), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(CodesOn(breed, 3).size(), 10u);
    EXPECT_EQ(CodesOn(FieldOf("ExportForm"), 2), (std::vector<int>{0, 1, 2}));
    // Alone, five shares in each of three forms, and an import.
    const ListCase soil{&example_farms::kExampleFarms[0], FieldOf("SoilType"), 3};
    EXPECT_EQ(VariantsOf(soil).size(), 17u);
    const ListCase form{&example_farms::kExampleFarms[0], FieldOf("ExportForm"), 1};
    EXPECT_EQ(VariantsOf(form).size(), 7u);
}

class ListSweep : public testing::TestWithParam<int> {};

TEST_P(ListSweep, EveryCodeRunsCleanOrStopsWithANamedMessage) {
    std::printf("%s\n", Slice().Text("list sweep").c_str());
    const std::vector<const ListCase*> taken = Taken();
    farm_variants::Tally tally;
    for (std::size_t j = static_cast<std::size_t>(GetParam()); j < taken.size(); j += kShards) {
        const ListCase& c = *taken[j];
        const std::vector<Variant> variants = VariantsOf(c);
        std::vector<farm_variants::Outcome> outcomes;
        for (const Variant& variant : variants) {
            const std::string what = Describe(c, variant);
            outcomes.push_back(farm_variants::Run(*c.farm, variant.changes));
            const farm_variants::Outcome& outcome = outcomes.back();
            tally.Count(outcome);
            if (!farm_variants::ExpectEndedWithBooksKept(outcome, what)) continue;
            if (outcome.clean || !outcome.bookFaults.empty()) continue;
            const int number = farm_variants::FatalMessageNumber(outcome.messages);
            EXPECT_TRUE(outcome.refused) << what << " stopped without a message";
            EXPECT_TRUE(number != 0 && number != kBooksMessage && number != kNonFiniteMessage &&
                        outcome.messages.find("line ") != std::string::npos)
                << what << " was stopped by message " << number
                << ", not one that names its values: " << outcome.messages;
            if (All() && outcome.refused)
                std::printf("refused: %s: %s", what.c_str(), outcome.messages.c_str());
        }
        // A small export against none in the same form.
        for (std::size_t k = 0; k < variants.size(); ++k) {
            if (variants[k].share != kSmallExport) continue;
            for (std::size_t none = 0; none < variants.size(); ++none) {
                if (variants[none].share != 0.0 || variants[none].exportForm != variants[k].exportForm)
                    continue;
                const farm_variants::Outcome& small = outcomes[k];
                const farm_variants::Outcome& without = outcomes[none];
                const std::string what = Describe(c, variants[k]);
                if (small.refused && without.clean &&
                    farm_variants::FatalMessageNumber(small.messages) == kCompostWithoutStack)
                    continue;
                EXPECT_EQ(small.clean, without.clean)
                    << what << (small.clean ? " ended normally" : " was refused") << ", without the export "
                    << (without.clean ? "it ended normally" : "it was refused: " + without.messages)
                    << small.messages;
                if (!small.clean || !without.clean) continue;
                std::string moves;
                for (const std::string& move :
                     farm_variants::MovedHeadlines(without.headlines, small.headlines, kLargestSmallMove))
                    moves += "\n  " + move;
                EXPECT_TRUE(moves.empty())
                    << what << " moved its headline results from those without the export:" << moves;
            }
        }
        // Each form's shares, rising.
        std::map<int, std::vector<farm_variants::ExportRun>> ladders;
        for (std::size_t k = 0; k < variants.size(); ++k) {
            if (variants[k].exportForm < 0 || !(outcomes[k].clean || outcomes[k].refused)) continue;
            ladders[variants[k].exportForm].push_back({variants[k].share, &outcomes[k]});
        }
        const bool importsManure = c.farm->make().ImportedManure > 0.0f;
        for (const auto& [form, runs] : ladders) {
            const std::string what =
                farm_variants::Describe(c.farm->fileName, {Change{c.field, static_cast<double>(c.code)}}) +
                ", " + farm_variants::kExportFormNames[form];
            const std::string figures = farm_variants::ExpectExportLadder(what, form, runs, importsManure);
            if (All()) std::printf("%s:\n%s", what.c_str(), figures.c_str());
        }
    }
    tally.Print("list sweep shard " + std::to_string(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Shards, ListSweep, testing::Range(0, kShards));

}  // namespace
