// Robustness of whole runs: random valid farms and hand-edited farm files.
//
// Each farm runs two years through the headless driver with every table on,
// in a child process of its own, so that a crash, a sanitizer report or a
// hang (an alarm ends the child) is reported with the seed of the farm that
// caused it, and the next farm still runs.
//   - Random valid farms (tools/random_farms.h): the run must end normally
//     and no output file may hold a NaN or an infinity; but the farms listed
//     in kSeedsThatBreakTheirBooks, which the model cannot simulate without
//     creating or losing nitrogen or carbon today, may instead stop with the
//     message of the books' check (model message 92) alone.
//   - Mutated example farms: the run either ends normally with no NaN or
//     infinity in its files, or stops with a message box; under the
//     sanitizers no undefined behaviour (signed overflow included) and no
//     invalid memory access may occur on the way.
// The farms are shared out among shards so that CTest runs them in parallel;
// the sanitizer build runs fewer random farms (the mutated farms all run).
#include "tools/random_farms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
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

// The random farms on which the model breaks a book, and stops the run
// naming it (model/run/year_books.h):
//   - dairy herds that no ration the programme finds can feed, month after
//     month, for most of their groups. Such a herd still breathes out what
//     its body weight gives (its respiration follows its maintenance, and
//     the model keeps no body store to draw it from), so its methane,
//     respiration and milk hold more carbon than it ate: its excreted carbon
//     falls below none (1009, 1034, 1045, 1196, 1296, 1380, and 1353, whose
//     herd eats next to nothing);
//   - manure chains that give off more nitrogen than they received, so that
//     what is left to the crops, or the pasture's share of it that an export
//     of the housed manure leaves out, is below none; a floor at none hid
//     them (1018, 1027, 1068, 1077, 1366);
//   - herds whose records excrete less than none in a month (1217), or whose
//     feces hold less than none (1208).
constexpr std::uint32_t kSeedsThatBreakTheirBooks[] = {1009, 1018, 1034, 1045, 1068, 1077,
                                                       1196, 1208, 1217, 1296, 1353, 1366};

// The random cow-calf farms whose rations fall so short of their cows' needs
// that the cows would waste below half their mature weight, the least a cow
// can live at: the run stops in that month (model/herd/beef_herd.cpp).
constexpr std::uint32_t kSeedsWhoseCowsStarve[] = {1027, 1121, 1138, 1144, 1184, 1199, 1206,
                                                   1209, 1297, 1299, 1305, 1312, 1321, 1380};
constexpr int kStarvingMessage = 96;

// The random farms that end normally, the model's check of their books
// kept, whose report prints more manure N produced and N in milk and meat
// than 1.03 x the N fed and the most nitrogen bedding of the manure it
// prints can hold (6.88 kg a tonne of its dry matter): the report prints
// neither the farm's own bedding nor its nitrogen.
constexpr std::uint32_t kSeedsWhoseReportHoldsMoreBeddingNitrogen[] = {1073, 1088, 1136, 1268, 1323};

// The books' check's message.
constexpr int kBooksMessage = 92;

template <std::size_t N>
bool Listed(const std::uint32_t (&seeds)[N], std::uint32_t seed) {
    return std::find(std::begin(seeds), std::end(seeds), seed) != std::end(seeds);
}

class RandomFarms : public testing::TestWithParam<int> {};

TEST_P(RandomFarms, RunTwoYearsWithFiniteOutputs) {
    const std::string booksMessage = testing_support::ShippedMessageWording(kBooksMessage);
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
        if (Listed(kSeedsThatBreakTheirBooks, seed) && outcome.status == run_farm::kFailure) {
            EXPECT_EQ(outcome.messages.rfind(booksMessage, 0), 0u) << what << ": " << outcome.messages;
            EXPECT_EQ(outcome.messages.find(booksMessage, 1), std::string::npos)
                << what << ": " << outcome.messages;
            continue;
        }
        if (Listed(kSeedsWhoseCowsStarve, seed)) {
            EXPECT_EQ(outcome.status, run_farm::kFailure) << what;
            EXPECT_EQ(outcome.messages.rfind(testing_support::ShippedMessageWording(kStarvingMessage), 0), 0u)
                << what << ": " << outcome.messages;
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
        for (const std::string& fault : report_books::BookFaults(
                 report, farm_variants::ImportedManureN(random_farms::RandomFarm(seed)))) {
            const bool bedding = fault.find("the herd's nitrogen") != std::string::npos &&
                                 Listed(kSeedsWhoseReportHoldsMoreBeddingNitrogen, seed);
            if (!bedding) faults += "\n  " + fault;
        }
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
