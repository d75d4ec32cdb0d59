// Every number of every example farm moved by a small step both ways: each
// value of the farm-file reader's table (FarmFileReadFields) that is a
// number (no code of a list, no switch, no count of years, no spare value)
// is moved in turn up and down by one part in a thousand, to the last place
// its column prints (a whole number by one; a 0 to its smallest step; a 0
// that stands for a default from the default; each way that stays within
// the value's range), and the farm runs two years (farm_variants.h) against
// the example as it is.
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
// prints them (report_books.h). A listed step ends as its entry says: it
// stops the run with the message named, or ends normally and moves each of
// the headline results named.
//
// The runs share out among shards of one or two farms each, which run the
// examples they move once; CTest spreads the shards over the cores. The
// normal build runs one step in kCiStride (the sanitizer build one in
// kSanitizedStride), from an offset drawn from the commit
// (farm_variants::SliceOf, which prints how to run the slice again); with
// the environment variable FARM_STEP_SWEEP_ALL set every step runs (outside
// CI), and each move beyond kLargestMove is printed, listed or not. Each
// shard prints its counts.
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
constexpr std::size_t kCiStride = 40;
constexpr std::size_t kSanitizedStride = 800;

// The step: one part in a thousand of the value.
constexpr double kStep = 0.001;
// The most a step may move a headline result, as a share of its value,
// beyond the share by which the step moved the value.
constexpr double kLargestMove = 0.02;

bool All() {
    return testing_support::SwitchedOn("FARM_STEP_SWEEP_ALL");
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

// The value of `field` a step up (`direction` 1) or down (-1) from
// `value`, or none where that step leaves its range.
std::optional<double> Stepped(const FarmFileField& field, double value, double direction) {
    const double step = SmallestStep(field);
    auto rounded = [step](double v) { return std::round(v / step) * step; };
    auto same = [&field](double a, double b) {
        return field.integer ? a == b : static_cast<float>(a) == static_cast<float>(b);
    };
    const double from = rounded(value);
    double to = rounded(from * (1.0 + direction * kStep));
    if (same(to, from)) to = from + direction * step;
    if (field.range && !field.range->Holds(to)) return std::nullopt;
    return to;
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
                for (const double direction : {1.0, -1.0}) {
                    if (const std::optional<double> to = Stepped(field, from, direction))
                        all.push_back({&example, field, from, *to});
                }
            }
        }
        return all;
    }();
    return cases;
}

// The headline results a listed step moves, as a set of bits.
constexpr unsigned Moving(std::initializer_list<Headline> headlines) {
    unsigned bits = 0;
    for (const Headline h : headlines) bits |= 1u << static_cast<unsigned>(h);
    return bits;
}
constexpr unsigned kNoMove = 0;

// The values a rule of the model sets apart from the others: those above
// its value, those below it, or any but its value.
enum class Apart { Above, Below, Other };

// The steps the model itself sets: a value at which a rule of the model
// changes what it does, with the rule in words. The rule treats the values
// `apart` sets apart from `at` alike, and the others alike; a step is
// listed where it goes from one kind to the other, on the farms named
// (every farm where none is), for the members `member` names ('*' stands
// for any index). The
// step ends as the entry says: where the rule leaves a farm the model
// cannot simulate, it stops the run with model message `stop`; else (0)
// the run ends normally and the step moves each headline result of `moves`
// beyond the tolerance (others may move with them: the rule changes what
// the farm does).
struct ModelStep {
    std::string_view farms;   // the example files, "" for every farm
    std::string_view member;  // named as FarmFileField names it; several between blanks
    double at;
    Apart apart;
    int stop;
    unsigned moves;
    std::string_view rule;
};
constexpr std::string_view kDairies =
    "dairy_confined.frm dairy_grazing.frm dairy_bedded_pack.frm dairy_slatted_digester.frm "
    "dairy_acidified_slurry.frm";
constexpr std::string_view kCrudeProteinRule =
    "A diet crude protein of 0 leaves the ration programme to balance the protein fractions; any other "
    "value is the crude protein the diet must hold, and a diet of 0.1 % crude protein is one no feeds "
    "make, so the ration cannot feed the group (a group the farm keeps: the dairies' six, the cow-calf "
    "farm's cows, young stock and finishers, the backgrounding farm's stockers and finishers).";
constexpr std::string_view kStoredSilageRule =
    "A beef farm with grain-crop silage and no other silage plans its stored forage to cover all the forage "
    "its pasture does not; with any other silage (high or low quality) the stores cover only their share of "
    "it, and hay takes the rest.";
constexpr ModelStep kModelSteps[] = {
    {"dairy_confined.frm dairy_bedded_pack.frm dairy_slatted_digester.frm dairy_acidified_slurry.frm",
     "PastureAvailable", 0, Apart::Other, 0, Moving({Headline::Ammonia}),
     "A farm with pasture sends the groups its grazing code names out for the hours its time on pasture "
     "gives in every month the pasture grows, however little grows, so that part of their manure falls on "
     "the pasture, and plans its stored forage to cover the herd with a tenth to spare; a farm without "
     "pasture keeps its herd housed and plans by what its stores cover."},
    {kDairies, "DietCrudeProteinTarget(*)", 0, Apart::Other, 97, kNoMove, kCrudeProteinRule},
    {"beef_cow_calf.frm",
     "DietCrudeProteinTarget(1) DietCrudeProteinTarget(2) DietCrudeProteinTarget(3) "
     "DietCrudeProteinTarget(5)",
     0, Apart::Other, 97, kNoMove, kCrudeProteinRule},
    {"beef_backgrounding.frm", "DietCrudeProteinTarget(5) DietCrudeProteinTarget(6)", 0, Apart::Other, 97,
     kNoMove, kCrudeProteinRule},
    {"beef_cow_calf.frm", "WeaningWeight", 0, Apart::Other, 96, kNoMove,
     "A weaning weight of 0 weans the calves at the weight the breed's growth curve gives at the weaning "
     "age; any other value is the weight they are weaned at, and calves weaned at a gram lose all their "
     "weight."},
    {"beef_backgrounding.frm", "BeefAssignedDiet(*)", 0, Apart::Other, 94, kNoMove,
     "A backgrounding diet of no feed leaves the ration programme to feed the cattle; a diet with any "
     "amount is fed as it is, and a gram of feed a head feeds no gain."},
    {"beef_cow_calf.frm", "UndegradableSupplements(1,0) UndegradableSupplements(2,0)", 0, Apart::Other, 0,
     Moving({Headline::Energy, Headline::Water}),
     "The supplement choice None feeds the first row of its table, of zeros and with no most fed: a feed "
     "of no protein, energy or cost that no ration takes; any nutrient in that row makes it a feed the "
     "ration takes at no cost and in any amount (the cow-calf farm's cows and young stock, whose "
     "supplement is None, take it)."},
    {"beef_cow_calf.frm", "UndegradableSupplements(12,0)", 0, Apart::Below, 0,
     Moving({Headline::Energy, Headline::Water}),
     "The supplement choice None is a feed of nothing that no ration takes at its price of 0, nor at any "
     "price above it; at a price below none (a feed the farm is paid to take, as a by-product may be) the "
     "ration takes it in any amount, as it has no most fed (the cow-calf farm's cows and young stock, whose "
     "supplement is None)."},
    {"beef_backgrounding.frm", "Cows", 0, Apart::Other, 100, kNoMove,
     "A backgrounding farm buys its cattle and keeps no cows: its herd has no group for them, so the run "
     "stops on a single cow before its first year."},
    {"beef_backgrounding.frm", "FeedAmounts(2) FeedAmounts(3)", 0, Apart::Other, 0,
     Moving({Headline::NitrousOxide}), kStoredSilageRule},
    {"dairy_grazing.frm beef_cow_calf.frm", "PastureQuality(*,3)", 50, Apart::Below, 0,
     Moving({Headline::Ammonia, Headline::AvailableNitrogen}),
     "A grassland crop (the pasture and the silages and hays) of less than 50 % fibre is not fertilised: "
     "a grazed pasture whose season falls below it is grazed without the fertiliser nitrogen its protein "
     "would otherwise call for, so that the cropland's ammonia, which rises with the manure nitrogen above "
     "the fertiliser's, rises, and the N available to crops falls."},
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

// Whether a step from `from` to `to` goes from one side of the rule's
// value to the other.
bool Crosses(const ModelStep& step, double from, double to) {
    auto apart = [&step](double v) {
        switch (step.apart) {
            case Apart::Above:
                return v > step.at;
            case Apart::Below:
                return v < step.at;
            case Apart::Other:
                break;
        }
        return v != step.at;
    };
    return apart(from) != apart(to);
}

// Whether one of the words of `patterns` names `member`.
bool NamesAny(std::string_view patterns, std::string_view member) {
    while (!patterns.empty()) {
        const std::size_t blank = patterns.find(' ');
        if (Names(patterns.substr(0, blank), member)) return true;
        patterns = blank == std::string_view::npos ? std::string_view() : patterns.substr(blank + 1);
    }
    return false;
}

const ModelStep* ListedStep(const StepCase& c) {
    for (const ModelStep& step : kModelSteps) {
        const bool farm = step.farms.empty() || step.farms.find(c.farm->fileName) != std::string_view::npos;
        if (farm && Crosses(step, c.from, c.to) && NamesAny(step.member, c.field.member)) return &step;
    }
    return nullptr;
}

std::string Describe(const StepCase& c) {
    return numio::Format("%s line %d value %d (%s) %s -> %s", c.farm->fileName, c.field.line, c.field.column,
                         c.field.member.c_str(), FarmValueText(c.from).c_str(), FarmValueText(c.to).c_str());
}

// The slice of the steps a run takes: all, or one in the stride of its
// build from the commit's offset.
farm_variants::Slice Slice() {
    return farm_variants::SliceOf(All() ? 1 : child_runs::kSanitized ? kSanitizedStride : kCiStride);
}

std::vector<const StepCase*> Taken() {
    const farm_variants::Slice slice = Slice();
    return farm_variants::EveryNth(Cases(), slice.stride, slice.offset);
}

// The steps: one part in a thousand to the column's last place, a 0 to the
// smallest step, up and down, within the range.
TEST(StepSweepCases, MoveEachNumberBySmallStepsBothWaysWithinItsRange) {
    std::size_t down = 0;
    for (const StepCase& c : Cases()) down += c.to < c.from ? 1 : 0;
    std::printf("step sweep: %zu steps on the example farms, %zu up and %zu down\n", Cases().size(),
                Cases().size() - down, down);
    struct Case {
        const char* member;
        double value;
        double direction;
        std::optional<double> stepped;
    };
    const Case cases[] = {
        {"Cows", 100, 1, 101},                            // a whole number: by one
        {"Cows", 100, -1, 99},                            //
        {"Cows", 0, 1, 1},                                //
        {"Cows", 0, -1, std::nullopt},                    // none below the range
        {"TargetMilk", 100, 1, 100.1},                    // one part in a thousand
        {"TargetMilk", 100, -1, 99.9},                    //
        {"TargetMilk", 0.32, 1, 0.321},                   // to the last place printed
        {"TargetMilk", 0.32, -1, 0.319},                  //
        {"TargetMilk", 0, 1, 0.001},                      //
        {"FirstLactationPercent", 100, 1, std::nullopt},  // none above the range
        {"FirstLactationPercent", 100, -1, 99.9},         //
    };
    for (const Case& c : cases) {
        const std::optional<FarmFileField> field = FarmFileFieldOf(c.member);
        ASSERT_TRUE(field.has_value()) << c.member;
        const std::optional<double> stepped = Stepped(*field, c.value, c.direction);
        ASSERT_EQ(stepped.has_value(), c.stepped.has_value())
            << c.member << " " << c.value << " " << c.direction;
        if (stepped) {
            EXPECT_NEAR(*stepped, *c.stepped, 1e-9) << c.member << " " << c.value << " " << c.direction;
        }
    }
}

// A step is the model's own where it goes from one side of the value the
// rule steps at to the other, on the farm and the members the list names;
// each entry names values of the farm file.
TEST(StepSweepCases, ListTheModelsOwnStepsOnlyWhereTheyStep) {
    for (const ModelStep& step : kModelSteps) {
        bool named = false;
        for (const FarmFileField& field : FarmFileReadFields())
            named = named || NamesAny(step.member, field.member);
        EXPECT_TRUE(named) << step.member << " names no value of the farm file";
    }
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
        // The pasture's fibre: 50 % and above is fertilised, below it not.
        {"dairy_grazing.frm", "PastureQuality(3,3)", 50, 49.95, true},
        {"dairy_grazing.frm", "PastureQuality(3,3)", 50, 50.05, false},
        {"dairy_grazing.frm", "PastureQuality(3,3)", 50.05, 49.999, true},
        {"dairy_grazing.frm", "PastureQuality(2,3)", 45, 44.955, false},
        {"dairy_grazing.frm", "PastureQuality(3,2)", 50, 49.95, false},
        // A price below none, not above it.
        {"beef_cow_calf.frm", "UndegradableSupplements(12,0)", 0, -0.001, true},
        {"beef_cow_calf.frm", "UndegradableSupplements(12,0)", 0, 0.001, false},
        // Only on the farms named, for the members named.
        {"beef_backgrounding.frm", "PastureAvailable", 0, 0.001, false},
        {"beef_cow_calf.frm", "DietCrudeProteinTarget(4)", 0, 0.001, false},
        {"beef_cow_calf.frm", "DietCrudeProteinTarget(5)", 0, 0.001, true},
    };
    for (const Case& c : cases) {
        const example_farms::ExampleFarm* farm = nullptr;
        for (const example_farms::ExampleFarm& example : example_farms::kExampleFarms)
            if (std::string_view(example.fileName) == c.farm) farm = &example;
        ASSERT_NE(farm, nullptr) << c.farm;
        ASSERT_TRUE(FarmFileFieldOf(c.member).has_value()) << c.member;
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

// The names of the headline results of `bits`.
std::string HeadlineNames(unsigned bits) {
    std::string names;
    for (std::size_t h = 0; h < farm_variants::kHeadlines; ++h) {
        if ((bits & (1u << h)) == 0) continue;
        names += std::string(names.empty() ? "" : ", ") + farm_variants::kHeadlineNames[h];
    }
    return names.empty() ? "none" : names;
}

// The headline results that moved from `before` to `after` by more than
// `largest` of their value in some year, as bits.
unsigned MovedBits(const farm_variants::Headlines& before, const farm_variants::Headlines& after,
                   double largest) {
    unsigned bits = 0;
    for (std::size_t y = 0; y < std::min(before.size(), after.size()); ++y) {
        for (std::size_t h = 0; h < farm_variants::kHeadlines; ++h) {
            if (std::fabs(after[y][h] - before[y][h]) > largest * std::fabs(before[y][h])) bits |= 1u << h;
        }
    }
    return bits;
}

TEST_P(StepSweep, NoSmallStepMovesAHeadlineResultButTheModelsOwn) {
    const farm_variants::Slice slice = Slice();
    std::printf("%s\n", slice.Text("step sweep").c_str());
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
        const std::string rule = step != nullptr ? "\n  listed: " + std::string(step->rule) : "";
        if (!outcome.clean) {
            EXPECT_TRUE(outcome.refused) << what << " stopped without a message";
            const int number = farm_variants::FatalMessageNumber(outcome.messages);
            if (All())
                std::printf("step: %s stopped with message %d%s\n", what.c_str(), number, rule.c_str());
            if (step != nullptr && step->stop != 0) {
                ++listed;
                EXPECT_EQ(number, step->stop) << what << " is listed as stopping with message " << step->stop
                                              << ": " << outcome.messages;
                continue;
            }
            ++jumps;
            ADD_FAILURE() << what << " stopped the run"
                          << (step != nullptr ? ", listed as ending normally" : "") << ": "
                          << outcome.messages;
            continue;
        }
        const double share = c.from == 0.0 ? 0.0 : std::fabs(c.to - c.from) / std::fabs(c.from);
        const unsigned moved = MovedBits(example.headlines, outcome.headlines, kLargestMove + share);
        std::string moves;
        for (const std::string& move :
             farm_variants::MovedHeadlines(example.headlines, outcome.headlines, kLargestMove + share))
            moves += "\n  " + move;
        if (All() && (moved != 0 || step != nullptr))
            std::printf("step: %s moved %s%s%s\n", what.c_str(), HeadlineNames(moved).c_str(), moves.c_str(),
                        rule.c_str());
        if (step != nullptr) {
            ++listed;
            EXPECT_EQ(step->stop, 0) << what << " is listed as stopping with message " << step->stop
                                     << ", it ended normally";
            EXPECT_EQ(HeadlineNames(moved & step->moves), HeadlineNames(step->moves))
                << what << " is listed as moving " << HeadlineNames(step->moves) << ", it moved "
                << HeadlineNames(moved) << ":" << moves;
            continue;
        }
        if (moved == 0) continue;
        ++jumps;
        ADD_FAILURE() << what << " moved its headline results:" << moves;
    }
    tally.Print("step sweep shard " + std::to_string(GetParam()));
    std::printf("  at the model's own steps: %d; moved beyond %g or stopped elsewhere: %d\n", listed,
                kLargestMove, jumps);
}

INSTANTIATE_TEST_SUITE_P(Shards, StepSweep, testing::Range(0, kShards));

}  // namespace
