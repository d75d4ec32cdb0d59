// Every value the farm-file reader stores, set in turn to 0, 0.001, 99999,
// 1e6, -1 and -999 in an example farm: each such farm runs two years in a
// child process (tests/model/child_runs.h) and must either end normally with
// no NaN or infinity in its files, or stop with a message box saying why. A
// crash, an assertion, a hang or a run that fails without a message fails the
// test, naming the line, the column and the value.
//
// The runs are shared out among shards of a few seconds each, so that CTest
// spreads them over the cores. The normal build sweeps one dairy and one beef
// example farm; the sanitizer build runs every 50th of those runs. With the
// environment variable FARM_FIELD_SWEEP_ALL_FARMS set, every example farm is
// swept (about 50,000 runs, outside CI), and each shard prints its counts:
// runs, clean ends and refusals with a message.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "farmdata/farm_file.h"
#include "test_support.h"
#include "tests/model/child_runs.h"
#include "tools/example_farms.h"
#include "tools/random_farms.h"

namespace {

namespace fs = std::filesystem;
using child_runs::kSanitized;

constexpr int kShards = kSanitized ? 32 : 160;
// The sanitizer build runs one case in this many.
constexpr std::size_t kSanitizedStride = 50;

// The farms of the sweep in CI: one dairy, one beef.
constexpr const char* kSweptFarms[] = {"dairy_confined.frm", "beef_backgrounding.frm"};

// The value written into a field: as a blank-separated number, on a line of
// whole numbers (none for 0.001), and for the lines whose numbers are read as
// fields of 8 characters: on a line of touching zero-padded numbers as 8
// characters, on the others as a blank and 7 characters (the reader takes up
// to 8 characters after the blanks, so a number must not run into the next).
struct SweepValue {
    const char* blankSeparated;
    const char* integer;
    const char* zeroPadded;
    const char* blankLed;
};
constexpr SweepValue kValues[] = {
    {"0", "0", "0000.000", "   0.000"},         {"0.001", nullptr, "0000.001", "   0.001"},
    {"99999", "99999", "99999.00", " 99999.0"}, {"1000000", "1000000", "1000000.", " 1000000"},
    {"-1", "-1", "-001.000", "  -1.000"},       {"-999", "-999", "-999.000", " -999.00"},
};

struct SweepCase {
    std::string farm;
    FarmFileField field;
    std::string value;  // the text put in the field's place
};

bool AllFarms() {
    const char* all = std::getenv("FARM_FIELD_SWEEP_ALL_FARMS");
    return all != nullptr && *all != '\0' && std::string(all) != "0";
}

// Line `number` (from 1) of `text`, without its line break.
std::string LineOf(const std::string& text, int number) {
    std::size_t begin = 0;
    for (int n = 1; n < number; ++n) begin = text.find('\n', begin) + 1;
    return text.substr(begin, text.find('\n', begin) - begin);
}

const std::vector<SweepCase>& Cases() {
    static const std::vector<SweepCase> cases = [] {
        std::vector<std::string> farms;
        if (AllFarms()) {
            for (const example_farms::ExampleFarm& example : example_farms::kExampleFarms)
                farms.emplace_back(example.fileName);
        } else {
            farms.assign(std::begin(kSweptFarms), std::end(kSweptFarms));
        }
        const std::vector<FarmFileField> fields = FarmFileReadFields();
        std::vector<SweepCase> all;
        for (const std::string& farm : farms) {
            const std::string text = testing_support::ReadFile(fs::path(FARM_EXAMPLES_DIR) / farm);
            for (const FarmFileField& field : fields) {
                const bool zeroPadded = LineOf(text, field.line).find(' ') == std::string::npos;
                for (const SweepValue& value : kValues) {
                    const char* written = !field.fixedWidth
                                              ? (field.integer ? value.integer : value.blankSeparated)
                                          : zeroPadded ? value.zeroPadded
                                                       : value.blankLed;
                    if (written != nullptr) all.push_back(SweepCase{farm, field, written});
                }
            }
        }
        return all;
    }();
    return cases;
}

// `text` (a farm file) with the value of `field` replaced by `value`. A
// blank-separated number keeps a blank on each side (later numbers of the
// line may move, which their reading allows); a fixed-width one takes the
// field's 8 characters exactly.
std::string WithValue(const std::string& text, const FarmFileField& field, const std::string& value) {
    std::size_t begin = 0;
    for (int n = 1; n < field.line; ++n) begin = text.find('\n', begin) + 1;
    const std::size_t end = text.find('\n', begin);
    const std::string line = text.substr(begin, end - begin);
    const std::vector<std::size_t> starts = random_farms::FieldStarts(field.line, line);
    const auto column = static_cast<std::size_t>(field.column - 1);
    const std::size_t from = starts.at(column);
    const std::size_t to = column + 1 < starts.size() ? starts[column + 1] : line.size();
    const std::string replacement = field.fixedWidth ? value : " " + value + " ";
    return text.substr(0, begin) + line.substr(0, from) + replacement + line.substr(to) + text.substr(end);
}

std::string Describe(const SweepCase& c) {
    return c.farm + " line " + std::to_string(c.field.line) + " value " + std::to_string(c.field.column) +
           " (" + c.field.member + ") = " + c.value;
}

class FieldSweep : public testing::TestWithParam<int> {};

TEST_P(FieldSweep, EveryValueRunsCleanOrStopsWithAMessage) {
    const std::vector<SweepCase>& cases = Cases();
    int runs = 0;
    int clean = 0;
    int refused = 0;
    std::string farmName;
    std::string farmText;
    const std::size_t stride = kSanitized ? kSanitizedStride : 1;
    for (std::size_t j = static_cast<std::size_t>(GetParam()); j * stride < cases.size(); j += kShards) {
        const SweepCase& c = cases[j * stride];
        if (c.farm != farmName) {
            farmName = c.farm;
            farmText = testing_support::ReadFile(fs::path(FARM_EXAMPLES_DIR) / farmName);
        }
        testing_support::ScratchFolder folder(false);
        const fs::path file = folder.file("swept.frm");
        testing_support::WriteFile(file, WithValue(farmText, c.field, c.value));
        const child_runs::Outcome outcome = child_runs::RunInChild(file, folder.path());
        const std::string what = Describe(c);
        ++runs;
        child_runs::ExpectEnded(outcome, what);
        if (!outcome.ended) continue;
        if (outcome.status != run_farm::kSuccess) {
            EXPECT_EQ(outcome.status, run_farm::kFailure) << what;
            EXPECT_FALSE(outcome.messages.empty()) << what << " stopped without a message";
            if (!outcome.messages.empty()) ++refused;
            if (AllFarms()) std::printf("refused: %s: %s", what.c_str(), outcome.messages.c_str());
            continue;
        }
        const std::vector<std::string> nonFinite = child_runs::NonFiniteNumbers(folder.path());
        EXPECT_TRUE(nonFinite.empty())
            << what << " wrote " << nonFinite.size() << " files with NaN or infinity, "
            << (nonFinite.empty() ? "" : nonFinite[0]);
        if (nonFinite.empty()) ++clean;
    }
    std::printf("field sweep shard %d: runs %d, clean %d, refused %d\n", GetParam(), runs, clean, refused);
}

INSTANTIATE_TEST_SUITE_P(Shards, FieldSweep, testing::Range(0, kShards));

}  // namespace
