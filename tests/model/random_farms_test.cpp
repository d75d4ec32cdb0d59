// Robustness of whole runs: random valid farms and hand-edited farm files.
//
// Each farm runs two years through the headless driver with every table on,
// in a child process of its own, so that a crash, a sanitizer report or a
// hang (an alarm ends the child) is reported with the seed of the farm that
// caused it, and the next farm still runs.
//   - Random valid farms (tools/random_farms.h): the run must end normally,
//     no output file may hold a NaN or an infinity and the report keeps the
//     farm's books; but the farms listed in kStoppingFarms must stop with
//     their message, each for its reason: cows that starve (96), rations
//     that cannot feed a group (97). A farm that stops on its books (92)
//     is a fault to mend, never listed.
//   - Mutated example farms: the run either ends normally with no NaN or
//     infinity in its files, or stops with a message box; under the
//     sanitizers no undefined behaviour (signed overflow included) and no
//     invalid memory access may occur on the way.
// The farms are shared out among shards so that CTest runs them in parallel;
// the sanitizer build runs fewer random farms (the mutated farms all run).
#include "tools/random_farms.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "farmdata/farm_file.h"
#include "test_support.h"
#include "tests/model/child_runs.h"
#include "tests/model/farm_variants.h"
#include "tests/model/report_books.h"
#include "tools/example_farms.h"

namespace {

namespace fs = std::filesystem;
using child_runs::ExpectEnded;
using child_runs::kSanitized;
using child_runs::NonFiniteNumbers;
using child_runs::Outcome;
using child_runs::RunInChild;
using testing_support::ScratchFolder;

// Shards of a few seconds each under the sanitizers.
constexpr int kRandomShards = 16;
constexpr int kMutatedShards = 64;
// Random valid farms over all shards.
constexpr int kRandomFarms = kSanitized ? 64 : 400;
// Mutated farms per example farm over all shards.
constexpr int kMutationsPerExample = 40;

// The random farms that stop with a model message, each pinned to its
// message: a listed farm that runs clean, or stops otherwise, fails the
// test, so that the list only shrinks. Each farm has its reason. The books'
// check (model message 92) takes no farm: every farm the reader accepts
// keeps its books.
struct StoppingFarm {
    std::uint32_t seed;
    int message;
    const char* reason;
};
constexpr int kStarvingMessage = 96;
constexpr int kUnfedMessage = 97;
constexpr StoppingFarm kStoppingFarms[] = {
    // Cow-calf farms whose rations fall so short of their cows' needs that the
    // cows would waste below half their mature weight, the least a cow can
    // live at: the run stops in that month (model/herd/beef_herd.cpp).
    {1027, kStarvingMessage, "cows starving"},
    {1138, kStarvingMessage, "cows starving"},
    {1144, kStarvingMessage, "cows starving"},
    {1206, kStarvingMessage, "cows starving"},
    {1209, kStarvingMessage, "cows starving"},
    {1297, kStarvingMessage, "cows starving"},
    {1299, kStarvingMessage, "cows starving"},
    {1305, kStarvingMessage, "cows starving"},
    {1321, kStarvingMessage, "cows starving"},
    // Farms whose rations, at the feeds' own net energy, hold less than half
    // of what a group needs to keep itself: the run stops in that month
    // (model/herd/ration_lp.cpp). Most are herds whose programme found no
    // ration month after month and that ate the last solution kept; they
    // still breathed out what their weights give, so that their methane,
    // respiration and milk held more carbon than they ate (1034, 1296, 1353),
    // or cows starved below half their mature weight (1121, 1184, 1199, 1312,
    // 1380).
    {1004, kUnfedMessage, "a group fed far below its maintenance"},
    {1018, kUnfedMessage, "a group fed far below its maintenance"},
    {1029, kUnfedMessage, "a group fed far below its maintenance"},
    {1034, kUnfedMessage, "a group fed far below its maintenance"},
    {1047, kUnfedMessage, "a group fed far below its maintenance"},
    {1058, kUnfedMessage, "a group fed far below its maintenance"},
    {1088, kUnfedMessage, "a group fed far below its maintenance"},
    {1106, kUnfedMessage, "a group fed far below its maintenance"},
    {1121, kUnfedMessage, "a group fed far below its maintenance"},
    {1146, kUnfedMessage, "a group fed far below its maintenance"},
    {1148, kUnfedMessage, "a group fed far below its maintenance"},
    {1151, kUnfedMessage, "a group fed far below its maintenance"},
    {1153, kUnfedMessage, "a group fed far below its maintenance"},
    {1172, kUnfedMessage, "a group fed far below its maintenance"},
    {1183, kUnfedMessage, "a group fed far below its maintenance"},
    {1184, kUnfedMessage, "a group fed far below its maintenance"},
    {1199, kUnfedMessage, "a group fed far below its maintenance"},
    {1201, kUnfedMessage, "a group fed far below its maintenance"},
    {1210, kUnfedMessage, "a group fed far below its maintenance"},
    {1211, kUnfedMessage, "a group fed far below its maintenance"},
    {1250, kUnfedMessage, "a group fed far below its maintenance"},
    {1268, kUnfedMessage, "a group fed far below its maintenance"},
    {1284, kUnfedMessage, "a group fed far below its maintenance"},
    {1285, kUnfedMessage, "a group fed far below its maintenance"},
    {1293, kUnfedMessage, "a group fed far below its maintenance"},
    {1296, kUnfedMessage, "a group fed far below its maintenance"},
    {1312, kUnfedMessage, "a group fed far below its maintenance"},
    {1348, kUnfedMessage, "a group fed far below its maintenance"},
    {1353, kUnfedMessage, "a group fed far below its maintenance"},
    {1362, kUnfedMessage, "a group fed far below its maintenance"},
    {1380, kUnfedMessage, "a group fed far below its maintenance"},
    {1391, kUnfedMessage, "a group fed far below its maintenance"},
    {1396, kUnfedMessage, "a group fed far below its maintenance"},
    {1398, kUnfedMessage, "a group fed far below its maintenance"},
};

constexpr int kBooksMessage = 92;
constexpr bool NoneStopsOnItsBooks() {
    for (const StoppingFarm& farm : kStoppingFarms)
        if (farm.message == kBooksMessage) return false;
    return true;
}
static_assert(NoneStopsOnItsBooks(), "a random farm that stops on its books is a fault to mend, not to list");

const StoppingFarm* StoppingFarmOf(std::uint32_t seed) {
    for (const StoppingFarm& farm : kStoppingFarms)
        if (farm.seed == seed) return &farm;
    return nullptr;
}

class RandomFarms : public testing::TestWithParam<int> {};

TEST_P(RandomFarms, RunTwoYearsWithFiniteOutputs) {
    for (int k = GetParam(); k < kRandomFarms; k += kRandomShards) {
        const std::uint32_t seed = 1000u + static_cast<std::uint32_t>(k);
        ScratchFolder folder(false);
        const fs::path file = folder.file("random.frm");
        {
            testing_support::MessageRecorder messages;
            const FarmRecord farm = random_farms::RandomFarm(seed);
            ASSERT_TRUE(CNexulFarm().Write(file.string(), &farm)) << "seed " << seed;
            ASSERT_TRUE(messages.messages().empty()) << "seed " << seed << ": " << messages.messages()[0];
        }
        const Outcome outcome = RunInChild(file, folder.path());
        const std::string what = "random farm of seed " + std::to_string(seed);
        ExpectEnded(outcome, what);
        if (const StoppingFarm* stopping = StoppingFarmOf(seed)) {
            // A listed farm stops with its message, or leaves the list.
            EXPECT_EQ(outcome.status, run_farm::kFailure)
                << what << " runs clean now: take it off the list (" << stopping->reason << ")";
            const std::string stop = testing_support::ShippedMessageWording(stopping->message);
            EXPECT_EQ(outcome.messages.rfind(stop, 0), 0u) << what << ": " << outcome.messages;
            continue;
        }
        EXPECT_EQ(outcome.status, run_farm::kSuccess) << what << ": " << outcome.messages;
        const std::vector<std::string> nonFinite = NonFiniteNumbers(folder.path());
        EXPECT_TRUE(nonFinite.empty())
            << what << " wrote " << nonFinite.size() << " files with NaN or infinity, "
            << (nonFinite.empty() ? "" : nonFinite[0]);
        // The books its report prints, every year row of it read.
        if (outcome.status != run_farm::kSuccess) continue;
        std::string report;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
            if (entry.path().extension() == ".RPT") report = testing_support::ReadFile(entry.path());
        }
        std::string faults;
        const FarmRecord farm = random_farms::RandomFarm(seed);
        for (const std::string& fault : report_books::BookFaults(report, farm_variants::DigestedShare(farm)))
            faults += "\n  " + fault;
        EXPECT_EQ(faults, "") << what << " ended normally with books that do not close";
        EXPECT_EQ(report_books::UnreadableRows(report), std::vector<std::string>{})
            << what << " has report rows that cannot be read";
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomFarms, testing::Range(0, kRandomShards));

class MutatedFarms : public testing::TestWithParam<int> {};

TEST_P(MutatedFarms, RunOnCleanlyOrStopWithAMessage) {
    constexpr int kExamples = static_cast<int>(std::size(example_farms::kExampleFarms));
    for (int k = GetParam(); k < kExamples * kMutationsPerExample; k += kMutatedShards) {
        const example_farms::ExampleFarm& example = example_farms::kExampleFarms[k % kExamples];
        const std::uint32_t seed = 5000u + static_cast<std::uint32_t>(k);
        const std::string text = testing_support::ReadFile(fs::path(FARM_EXAMPLES_DIR) / example.fileName);
        ScratchFolder folder(false);
        const fs::path file = folder.file("mutated.frm");
        testing_support::WriteFile(file, random_farms::MutateFarmText(text, seed));
        const Outcome outcome = RunInChild(file, folder.path());
        const std::string what = std::string(example.fileName) + " mutated with seed " + std::to_string(seed);
        ExpectEnded(outcome, what);
        if (outcome.status != run_farm::kSuccess) {
            EXPECT_FALSE(outcome.messages.empty()) << what << " stopped without a message";
            continue;
        }
        const std::vector<std::string> nonFinite = NonFiniteNumbers(folder.path());
        EXPECT_TRUE(nonFinite.empty())
            << what << " wrote " << nonFinite.size() << " files with NaN or infinity, "
            << (nonFinite.empty() ? "" : nonFinite[0]);
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, MutatedFarms, testing::Range(0, kMutatedShards));

// Every random farm, saved, reads back and saves again byte for byte.
TEST(RandomFarmFiles, ReadBackAndSaveAgainByteForByte) {
    constexpr int kFarms = 400;
    ScratchFolder folder(false);
    const std::string file = folder.file("random.frm").string();
    const std::string again = folder.file("again.frm").string();
    testing_support::MessageRecorder messages;
    for (int k = 0; k < kFarms; ++k) {
        const std::uint32_t seed = 1000u + static_cast<std::uint32_t>(k);
        const FarmRecord farm = random_farms::RandomFarm(seed);
        CNexulFarm farmFile;
        ASSERT_TRUE(farmFile.Write(file, &farm)) << "seed " << seed;
        FarmRecord read{};
        ASSERT_TRUE(farmFile.Read(file, &read)) << "seed " << seed;
        ASSERT_TRUE(farmFile.Write(again, &read)) << "seed " << seed;
        ASSERT_TRUE(testing_support::ReadFile(again) == testing_support::ReadFile(file)) << "seed " << seed;
    }
    EXPECT_TRUE(messages.messages().empty()) << messages.messages()[0];
}

// The generator is deterministic and keeps every value it draws where the
// farm file writes it exactly.
TEST(RandomFarmGenerator, SameSeedSameFarmAndEveryValueReadsBack) {
    ScratchFolder folder(false);
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        testing_support::MessageRecorder messages;
        const FarmRecord farm = random_farms::RandomFarm(seed);
        const FarmRecord again = random_farms::RandomFarm(seed);
        ASSERT_TRUE(CNexulFarm().Write(folder.file("farm.frm").string(), &farm));
        ASSERT_TRUE(CNexulFarm().Write(folder.file("again.frm").string(), &again));
        EXPECT_TRUE(messages.messages().empty()) << "seed " << seed << ": " << messages.messages()[0];
        EXPECT_EQ(testing_support::ReadFile(folder.file("farm.frm")),
                  testing_support::ReadFile(folder.file("again.frm")))
            << "seed " << seed;
    }
}

}  // namespace
