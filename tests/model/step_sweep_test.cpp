// Every number of every example farm moved by a small step: each value of
// the farm-file reader's table (FarmFileReadFields) that is a number (no
// code of a list, no switch, no count of years, no spare value) is moved in
// turn by one part in a thousand, to the last place its column prints (a
// whole number by one; a 0 to its smallest step; a 0 that stands for a
// default from the default; down where up leaves the value's range), and
// the farm runs two years (farm_variants.h) against the example as it is.
// A step that small is no change of the farm a user would notice, so it
// may not move the farm's headline results (the farm's ammonia, methane and
// nitrous oxide, the N available to crops and the carbon, fossil-energy and
// water footprints, each year) by more than kLargestMove of their value
// beyond the share by which the step moved the value itself (one head more
// in a herd of 50 may move them by 4 %): a larger move is a cliff, unless
// it is one of the steps the model itself sets, listed in kModelSteps with
// the rule that sets it. Nor may the step stop the run (with the books'
// message 92 least of all) but where a listed rule stops it with its own
// message, and a run that ends normally keeps its books as its report
// prints them (report_books.h).
//
// The runs share out among shards of one or two farms each, which run the
// examples they move once; CTest spreads the shards over the cores. The
// normal build runs every kCiStride-th step (the sanitizer build every
// kSanitizedStride-th); with the environment variable FARM_STEP_SWEEP_ALL
// set every step runs (outside CI), and each move beyond kLargestMove is
// printed, listed or not. Each shard prints its counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "farmdata/farm_file.h"
#include "farmdata/numio.h"
#include "tests/model/child_runs.h"
#include "tests/model/farm_variants.h"
#include "tools/example_farms.h"

namespace {

using farm_variants::Change;
using farm_variants::Headline;

constexpr int kShards = child_runs::kSanitized ? 2 : 16;
constexpr std::size_t kCiStride = 20;
constexpr std::size_t kSanitizedStride = 400;

// The step: one part in a thousand of the value.
constexpr double kStep = 0.001;
// The most a step may move a headline result, as a share of its value,
// beyond the share by which the step moved the value.
constexpr double kLargestMove = 0.02;

bool All() {
    const char* all = std::getenv("FARM_STEP_SWEEP_ALL");
    return all != nullptr && *all != '\0' && std::string(all) != "0";
}

// Whether `field` holds a number: no code of a list, no switch (a whole
// number without a range), no value of the years line, no spare value.
bool IsNumber(const FarmFileField& field) {
    constexpr int kYearsLine = 5;
    if (!field.codes.empty() || (field.integer && !field.range) || field.line == kYearsLine) return false;
    return field.member.rfind("Spare", 0) != 0;
}

// The last place the column of `field` prints: 1 for whole numbers, 0.001
// for "%8.3f".
double SmallestStep(const FarmFileField& field) {
    if (field.integer) return 1.0;
    const std::size_t point = field.format.find('.');
    const int places = point == std::string::npos ? 0 : std::atoi(field.format.c_str() + point + 1);
    return std::pow(10.0, -places);
}

// One number of one example moved by a step.
struct StepCase {
    const example_farms::ExampleFarm* farm = nullptr;
    FarmFileField field;
    double from = 0.0;  // the value the run takes (a 0 that stands for a default: the default)
    double to = 0.0;
};

// The value of `field` a step from `value`, or none where no step stays
// within its range.
std::optional<double> Stepped(const FarmFileField& field, double value) {
    const double step = SmallestStep(field);
    auto rounded = [step](double v) { return std::round(v / step) * step; };
    auto same = [&field](double a, double b) {
        return field.integer ? a == b : static_cast<float>(a) == static_cast<float>(b);
    };
    const double from = rounded(value);
    for (const double direction : {1.0, -1.0}) {
        double to = rounded(from * (1.0 + direction * kStep));
        if (same(to, from)) to = from + direction * step;
        if (!field.range || field.range->Holds(to)) return to;
    }
    return std::nullopt;
}

const std::vector<StepCase>& Cases() {
    static const std::vector<StepCase> cases = [] {
        std::vector<StepCase> all;
        for (const example_farms::ExampleFarm& example : example_farms::kExampleFarms) {
            const FarmRecord farm = example.make();
            for (const FarmFileField& field : FarmFileReadFields()) {
                if (!IsNumber(field)) continue;
                double from = field.valueIn(farm);
                if (from == 0.0 && field.zeroMeans) from = *field.zeroMeans;
                if (const std::optional<double> to = Stepped(field, from))
                    all.push_back({&example, field, from, *to});
            }
        }
        return all;
    }();
    return cases;
}

// The steps the model itself sets: a value at which a rule of the model
// changes what it does, with the rule in words. A step is listed where it
// leaves or crosses `at`, on the farm named (every farm where none is), for
// the members `member` names ('*' stands for any index); where the rule
// leaves a farm the model cannot simulate, the step stops the run with
// model message `stop` (0: the run ends normally, its results moved).
struct ModelStep {
    std::string_view farm;
    std::string_view member;  // named as FarmFileField names it
    double at;
    int stop;
    std::string_view rule;
};
constexpr std::string_view kStoredSilageRule =
    "A beef farm with grain-crop silage and no other silage plans its stored forage to cover all the forage "
    "its "
    "pasture does not; with any other silage (high or low quality) the stores cover only their share of it, "
    "and hay takes the rest.";
constexpr ModelStep kModelSteps[] = {
    {"", "PastureAvailable", 0, 0,
     "A farm with pasture sends the groups its grazing code names out for the hours its time on pasture "
     "gives in every month the pasture grows, however little grows, so that part of their manure falls on "
     "the pasture, and plans its stored forage to cover the herd with a tenth to spare; a farm without "
     "pasture keeps its herd housed and plans by what its stores cover."},
    {"", "DietCrudeProteinTarget(*)", 0, 97,
     "A diet crude protein of 0 leaves the ration programme to balance the protein fractions; any other "
     "value is the crude protein the diet must hold, and a diet of 0.1 % crude protein is one no feeds "
     "make, so the ration cannot feed the group."},
    {"", "WeaningWeight", 0, 96,
     "A weaning weight of 0 weans the calves at the weight the breed's growth curve gives at the weaning "
     "age; any other value is the weight they are weaned at, and calves weaned at a gram lose all their "
     "weight."},
    {"", "BeefAssignedDiet(*)", 0, 94,
     "A backgrounding diet of no feed leaves the ration programme to feed the cattle; a diet with any "
     "amount is fed as it is, and a gram of feed a head feeds no gain."},
    {"", "*Supplements(*,0)", 0, 0,
     "The supplement choice None feeds the first row of its table, of zeros and with no most fed: a feed "
     "of no protein, energy or cost that no ration takes; any nutrient in that row makes it a feed the "
     "ration takes at no cost and in any amount."},
    {"beef_backgrounding.frm", "Cows", 0, 100,
     "A backgrounding farm buys its cattle and keeps no cows: its herd has no group for them, so the run "
     "stops on a single cow before its first year."},
    {"beef_backgrounding.frm", "FeedAmounts(2)", 0, 0, kStoredSilageRule},
    {"beef_backgrounding.frm", "FeedAmounts(3)", 0, 0, kStoredSilageRule},
};

// Whether `member` is one that `pattern` names: '*' stands for any run of
// characters.
bool Names(std::string_view pattern, std::string_view member) {
    if (pattern.empty()) return member.empty();
    if (pattern.front() == '*') {
        for (std::size_t k = 0; k <= member.size(); ++k)
            if (Names(pattern.substr(1), member.substr(k))) return true;
        return false;
    }
    return !member.empty() && pattern.front() == member.front() && Names(pattern.substr(1), member.substr(1));
}

const ModelStep* ListedStep(const StepCase& c) {
    for (const ModelStep& step : kModelSteps) {
        const bool farm = step.farm.empty() || step.farm == c.farm->fileName;
        const bool crosses = std::min(c.from, c.to) <= step.at && step.at <= std::max(c.from, c.to);
        if (farm && crosses && Names(step.member, c.field.member)) return &step;
    }
    return nullptr;
}

std::string Describe(const StepCase& c) {
    return numio::Format("%s line %d value %d (%s) %s -> %s", c.farm->fileName, c.field.line, c.field.column,
                         c.field.member.c_str(), FarmValueText(c.from).c_str(), FarmValueText(c.to).c_str());
}

// The steps a run takes: all, or one in the stride of its build.
std::vector<const StepCase*> Taken() {
    return farm_variants::EveryNth(Cases(), All()                    ? 1
                                            : child_runs::kSanitized ? kSanitizedStride
                                                                     : kCiStride);
}

// The steps: one part in a thousand to the column's last place, a 0 to the
// smallest step, within the range.
TEST(StepSweepCases, MoveEachNumberBySmallStepWithinItsRange) {
    std::printf("step sweep: %zu steps on the example farms\n", Cases().size());
    struct Case {
        const char* member;
        double value;
        std::optional<double> stepped;
    };
    const Case cases[] = {
        {"Cows", 100, 101},                    // a whole number: by one
        {"Cows", 0, 1},                        //
        {"TargetMilk", 100, 100.1},            // one part in a thousand
        {"TargetMilk", 0.32, 0.321},           // to the last place printed
        {"TargetMilk", 0, 0.001},              //
        {"FirstLactationPercent", 100, 99.9},  // down where up leaves the range
    };
    for (const Case& c : cases) {
        const std::optional<FarmFileField> field = FarmFileFieldOf(c.member);
        ASSERT_TRUE(field.has_value()) << c.member;
        const std::optional<double> stepped = Stepped(*field, c.value);
        ASSERT_EQ(stepped.has_value(), c.stepped.has_value()) << c.member << " " << c.value;
        if (stepped) {
            EXPECT_NEAR(*stepped, *c.stepped, 1e-9) << c.member << " " << c.value;
        }
    }
}

// A step is the model's own where it leaves or crosses the value the rule
// steps at, on the farm and the members the list names.
TEST(StepSweepCases, ListTheModelsOwnStepsOnlyWhereTheyStep) {
    struct Case {
        const char* farm;
        const char* member;
        double from;
        double to;
        bool listed;
    };
    const Case cases[] = {
        {"dairy_confined.frm", "PastureAvailable", 0, 0.001, true},
        {"dairy_grazing.frm", "PastureAvailable", 400, 400.4, false},
        {"dairy_grazing.frm", "DietCrudeProteinTarget(3)", 0, 0.001, true},
        {"beef_cow_calf.frm", "UndegradableSupplements(2,0)", 0, 0.001, true},
        {"beef_cow_calf.frm", "UndegradableSupplements(2,10)", 0, 0.001, false},
        {"beef_backgrounding.frm", "FeedAmounts(2)", 0, 0.001, true},
        {"dairy_grazing.frm", "FeedAmounts(2)", 0, 0.001, false},
    };
    for (const Case& c : cases) {
        const example_farms::ExampleFarm* farm = nullptr;
        for (const example_farms::ExampleFarm& example : example_farms::kExampleFarms)
            if (std::string_view(example.fileName) == c.farm) farm = &example;
        ASSERT_NE(farm, nullptr) << c.farm;
        StepCase step{farm, {}, c.from, c.to};
        step.field.member = c.member;
        EXPECT_EQ(ListedStep(step) != nullptr, c.listed) << c.farm << " " << c.member;
    }
}

// The example runs of this process, one a farm.
const farm_variants::Outcome& ExampleRun(const example_farms::ExampleFarm& farm) {
    static std::map<std::string, farm_variants::Outcome> runs;
    auto found = runs.find(farm.fileName);
    if (found == runs.end()) found = runs.emplace(farm.fileName, farm_variants::Run(farm, {})).first;
    return found->second;
}

class StepSweep : public testing::TestWithParam<int> {};

TEST_P(StepSweep, NoSmallStepMovesAHeadlineResultButTheModelsOwn) {
    const std::vector<const StepCase*> taken = Taken();
    const std::size_t first = taken.size() * static_cast<std::size_t>(GetParam()) / kShards;
    const std::size_t last = taken.size() * static_cast<std::size_t>(GetParam() + 1) / kShards;
    farm_variants::Tally tally;
    int listed = 0;
    int jumps = 0;
    for (std::size_t j = first; j < last; ++j) {
        const StepCase& c = *taken[j];
        const farm_variants::Outcome& example = ExampleRun(*c.farm);
        ASSERT_TRUE(example.clean) << c.farm->fileName << " did not run: " << example.messages;
        const std::string what = Describe(c);
        const farm_variants::Outcome outcome = farm_variants::Run(*c.farm, {Change{c.field, c.to}});
        tally.Count(outcome);
        if (!farm_variants::ExpectEndedWithBooksKept(outcome, what)) continue;
        const ModelStep* step = ListedStep(c);
        if (!outcome.clean) {
            EXPECT_TRUE(outcome.refused) << what << " stopped without a message";
            const int number = farm_variants::FatalMessageNumber(outcome.messages);
            if (step != nullptr && step->stop == number) {
                ++listed;
                if (All())
                    std::printf("step: %s stopped with message %d\n  listed: %s\n", what.c_str(), number,
                                std::string(step->rule).c_str());
                continue;
            }
            ++jumps;
            if (All()) std::printf("step: %s stopped the run: %s", what.c_str(), outcome.messages.c_str());
            ADD_FAILURE() << what << " stopped the run: " << outcome.messages;
            continue;
        }
        const double share = c.from == 0.0 ? 0.0 : std::fabs(c.to - c.from) / std::fabs(c.from);
        std::string moves;
        for (const std::string& move :
             farm_variants::MovedHeadlines(example.headlines, outcome.headlines, kLargestMove + share))
            moves += "\n  " + move;
        if (moves.empty()) continue;
        if (step != nullptr) {
            ++listed;
        } else {
            ++jumps;
        }
        if (All()) {
            std::printf("step: %s%s%s\n", what.c_str(), moves.c_str(),
                        step != nullptr ? ("\n  listed: " + std::string(step->rule)).c_str() : "");
        }
        EXPECT_TRUE(step != nullptr) << what << " moved its headline results:" << moves;
    }
    tally.Print("step sweep shard " + std::to_string(GetParam()));
    std::printf("  moved beyond %g or stopped: %d at the model's own steps, %d elsewhere\n", kLargestMove,
                listed, jumps);
}

INSTANTIATE_TEST_SUITE_P(Shards, StepSweep, testing::Range(0, kShards));

}  // namespace
