// The manure export across its whole range, on every example farm: in each
// form of the list (line 112 value 7: raw manure, separated solids, compost)
// the share exported (line 116 value 9) rises from none to all of the
// collected manure, and each farm runs two years (farm_variants.h) at each
// share. Every run either ends normally with its books kept as its report
// prints them (report_books.h), or is refused with a model message that
// names the values it cannot simulate (a compost export on a farm without a
// stack may be); a run the model's check of its books stops (message 92) or
// whose results are no numbers (message 89) fails, as a crash, a hang or a
// stop without a message does. Across the shares of a form the manure keeps
// its nitrogen and its dry matter (farm_variants::ExpectExportLadder): the
// N available to crops and the field's volatile N move by minus the N the
// export carries, the field's loss falls by no more than that, an export
// that carries carbon carries nitrogen, and the manure's DM lies in 0-100 %
// (a raw export leaves it as it was).
//
// The shares: every whole percent with 0.1 and 0.5 %. Each farm and form is
// a shard of its own. The normal build runs the shares kCheckedShares and one
// in kCiStride of the others, drawn from the commit
// (farm_variants::SliceOf); the sanitizer build runs kCheckedShares on one
// farm and form in kSanitizedStride; with the environment variable
// FARM_EXPORT_SWEEP_ALL set every share runs on every farm. Each shard
// prints its counts and a line of figures a share.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "farmdata/farm_file.h"
#include "tests/model/child_runs.h"
#include "tests/model/farm_variants.h"
#include "tools/example_farms.h"

namespace {

// The shares every build runs [% of the collected manure]: the small, the
// middle and the top of the range.
constexpr double kCheckedShares[] = {0.0, 0.1, 1.0, 10.0, 50.0, 90.0, 99.0, 100.0};
constexpr std::size_t kCiStride = 10;
constexpr std::size_t kSanitizedStride = 8;
constexpr int kForms = 3;

constexpr int kBooksMessage = 92;
constexpr int kNonFiniteMessage = 89;

bool All() {
    return testing_support::SwitchedOn("FARM_EXPORT_SWEEP_ALL");
}

// Every share of the sweep: 0, 0.1, 0.5 and every whole percent to 100.
std::vector<double> EveryShare() {
    std::vector<double> shares{0.0, 0.1, 0.5};
    for (int percent = 1; percent <= 100; ++percent) shares.push_back(percent);
    return shares;
}

// The shares a run of the sweep takes, rising.
std::vector<double> TakenShares(const farm_variants::Slice& slice) {
    const std::vector<double> every = EveryShare();
    std::vector<double> taken(std::begin(kCheckedShares), std::end(kCheckedShares));
    if (!child_runs::kSanitized) {
        for (const double* share : farm_variants::EveryNth(every, slice.stride, slice.offset))
            taken.push_back(*share);
    }
    std::sort(taken.begin(), taken.end());
    taken.erase(std::unique(taken.begin(), taken.end()), taken.end());
    return taken;
}

farm_variants::Slice SweepSlice() {
    return farm_variants::SliceOf(All() ? 1 : child_runs::kSanitized ? kSanitizedStride : kCiStride);
}

// The sweep's shares: the checked ones among every share, and the slice of
// the others.
TEST(ExportSweepCases, TakeTheCheckedSharesAndASliceOfTheOthers) {
    const std::vector<double> every = EveryShare();
    EXPECT_EQ(every.size(), 103u);
    for (const double share : kCheckedShares)
        EXPECT_NE(std::find(every.begin(), every.end(), share), every.end()) << share;
    farm_variants::Slice slice;
    slice.stride = 10;
    slice.offset = 4;
    const std::vector<double> taken = TakenShares(slice);
    EXPECT_TRUE(std::is_sorted(taken.begin(), taken.end()));
    for (const double share : kCheckedShares)
        EXPECT_NE(std::find(taken.begin(), taken.end(), share), taken.end()) << share;
    if (!child_runs::kSanitized) {
        // 2, 12, ..., 92 (the fifth of the shares, and every tenth after).
        EXPECT_NE(std::find(taken.begin(), taken.end(), 2.0), taken.end());
        EXPECT_NE(std::find(taken.begin(), taken.end(), 92.0), taken.end());
        EXPECT_EQ(std::find(taken.begin(), taken.end(), 3.0), taken.end());
    }
}

class ExportSweep : public testing::TestWithParam<int> {};

TEST_P(ExportSweep, EveryShareKeepsTheManuresNitrogenAndDryMatter) {
    const int ladder = GetParam();
    const example_farms::ExampleFarm& farm = example_farms::kExampleFarms[ladder / kForms];
    const int form = ladder % kForms;
    const farm_variants::Slice slice = SweepSlice();
    std::printf("%s\n", slice.Text("export sweep").c_str());
    if (child_runs::kSanitized && static_cast<std::size_t>(ladder) % slice.stride != slice.offset) {
        std::printf("export sweep: %s, %s, outside this slice\n", farm.fileName,
                    farm_variants::kExportFormNames[form]);
        return;
    }
    const std::vector<farm_variants::Change> formChange = farm_variants::ChangesAt({{112, 7, double(form)}});
    const std::string what = std::string(farm.fileName) + ", " + farm_variants::kExportFormNames[form];

    farm_variants::Tally tally;
    std::vector<farm_variants::Outcome> outcomes;
    const std::vector<double> shares = TakenShares(slice);
    outcomes.reserve(shares.size());
    std::vector<farm_variants::ExportRun> runs;
    for (const double share : shares) {
        std::vector<farm_variants::Change> changes = formChange;
        const std::vector<farm_variants::Change> shareChange = farm_variants::ChangesAt({{116, 9, share}});
        changes.insert(changes.end(), shareChange.begin(), shareChange.end());
        const std::string at = farm_variants::Describe(farm.fileName, changes);
        outcomes.push_back(farm_variants::Run(farm, changes));
        const farm_variants::Outcome& outcome = outcomes.back();
        tally.Count(outcome);
        if (!farm_variants::ExpectEndedWithBooksKept(outcome, at)) continue;
        if (!outcome.clean && outcome.bookFaults.empty()) {
            const int number = farm_variants::FatalMessageNumber(outcome.messages);
            EXPECT_TRUE(outcome.refused) << at << " stopped without a message";
            EXPECT_TRUE(number != 0 && number != kBooksMessage && number != kNonFiniteMessage &&
                        outcome.messages.find("line ") != std::string::npos)
                << at << " was stopped by message " << number
                << ", not one that names its values: " << outcome.messages;
        }
        if (outcome.clean || outcome.refused) runs.push_back({share, &outcome});
    }
    const std::string table =
        farm_variants::ExpectExportLadder(what, form, runs, farm.make().ImportedManure > 0.0f);
    tally.Print("export sweep " + what);
    std::printf("%s", table.c_str());
}

INSTANTIATE_TEST_SUITE_P(FarmsAndForms, ExportSweep,
                         testing::Range(0,
                                        static_cast<int>(std::size(example_farms::kExampleFarms)) * kForms));

}  // namespace
