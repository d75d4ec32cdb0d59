// The bundled example farms: each file is what the writer makes of its
// definition, reads, fills the model records without a warning and saves
// back unchanged; its run settings are what the run dialog stores for the
// bundled weather file; its codes lie inside their lists and the factors
// that multiply are not 0.
#include "tools/example_farms.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "farmdata/farm_file.h"
#include "farmdata/model_loaders.h"
#include "farmdata/run_settings.h"
#include "farmdata/run_state.h"
#include "farmdata/text.h"
#include "farmdata/weather_file.h"
#include "test_support.h"

namespace {

using example_farms::ExampleFarm;
using example_farms::kExampleFarms;
using testing_support::MessageRecorder;
using testing_support::ReadFile;
using testing_support::ScratchFolder;
using testing_support::ShippedMessages;

// Joins FARM_EXAMPLES_DIR, a macro the build defines, to a bare name with a slash, so "a.frm"
// becomes "<dir>/a.frm". The tests read the checked-in copies through this path, while a bare name
// handed to the writer names a file in the current folder.
std::string ExamplePath(const char* fileName) {
    return std::string(FARM_EXAMPLES_DIR) + "/" + fileName;
}

// A test may point the global CurrentFarmRecord at a farm of its own and fill the shared records
// FDCOW, GENERAL and MANURE. SetUp and TearDown put the pointer back and empty those records, so
// no test sees another test's farm or loaded values.
class ExampleFarmTest : public ::testing::Test {
protected:
    // Keeps whatever farm was current before the test. A test can leave the global pointing at a
    // FarmRecord on its own stack, and that record ends with the test.
    void SetUp() override { savedFarm_ = CurrentFarmRecord; }
    void TearDown() override {
        CurrentFarmRecord = savedFarm_;
        // Empties the records the loaders filled, after the pointer is restored, so the next test
        // starts from cleared model records.
        ClearModelRecords(FDCOW, GENERAL, MANURE);
    }

    // These members are built before SetUp and destroyed after TearDown, so they span the whole
    // test. The tests expect boxes_ to hold no message and messages_ to report no warning.
    ScratchFolder folder_;
    ShippedMessages messages_;
    MessageRecorder boxes_;

private:
    FarmRecord* savedFarm_ = nullptr;
};

// The checked-in files are the writer's output for the definitions, byte for
// byte (regenerate with: make_farms examples).
TEST_F(ExampleFarmTest, FilesAreWhatTheWriterMakesOfTheDefinitions) {
    CNexulFarm writer;
    for (const ExampleFarm& example : kExampleFarms) {
        SCOPED_TRACE(example.fileName);
        const FarmRecord farm = example.make();
        // Writes to the bare name in the current folder, then compares the whole text with the
        // checked-in copy. EXPECT_TRUE on == prints no diff, only the regenerate hint.
        ASSERT_TRUE(writer.Write(example.fileName, &farm));
        EXPECT_TRUE(ReadFile(example.fileName) == ReadFile(ExamplePath(example.fileName)))
            << "regenerate with: make_farms examples";
    }
    // Checked once, after every example. The text after << is evaluated only when the expectation
    // fails, so front() is reached only when at least one message was recorded.
    EXPECT_TRUE(boxes_.messages().empty()) << boxes_.messages().front();
}

// Read, loaded into the model records as a run does (which refreshes the
// purchased-feed footprints) and saved: the file comes back unchanged, and
// the load warns about nothing.
TEST_F(ExampleFarmTest, EveryFarmReadsLoadsAndSavesBackUnchanged) {
    CNexulFarm farmFile;
    for (const ExampleFarm& example : kExampleFarms) {
        SCOPED_TRACE(example.fileName);
        const std::string original = ReadFile(ExamplePath(example.fileName));
        // A fresh record for each example, so nothing read for the last farm carries into this
        // one.
        FarmRecord farm{};
        ASSERT_TRUE(farmFile.Read(ExamplePath(example.fileName), &farm));

        // The loaders are passed only the shared records, so the farm is made current first.
        // TearDown restores the global after the test.
        CurrentFarmRecord = &farm;
        // Empties the records before each load so that values from the previous example cannot
        // remain in them.
        ClearModelRecords(FDCOW, GENERAL, MANURE);
        LoadHerdInputs(FDCOW);
        LoadCropInputs(GENERAL);
        LoadManureInputs(MANURE);
        // Compares against a fresh make() of the definition, because the load itself may change
        // the farm that was read.
        EXPECT_EQ(GENERAL.FarmType, example.make().FarmType);

        // Saves the loaded farm as the load left it and needs its bytes to match the checked-in
        // file. So whatever the load refreshes must already be what the file holds.
        ASSERT_TRUE(farmFile.Write("saved.frm", &farm));
        EXPECT_TRUE(ReadFile("saved.frm") == original);
    }
    // Checked after the loop, so a warning from any one farm fails the test.
    EXPECT_EQ(messages_.Warnings(), "");
    EXPECT_TRUE(boxes_.messages().empty()) << boxes_.messages().front();
}

// Each farm names the bundled weather file and holds the run settings the
// run dialog stores for it with the farm's own year count.
TEST_F(ExampleFarmTest, RunSettingsMatchTheBundledWeatherFile) {
    // Puts a copy of the bundled weather file in the current folder under its bare name, the name
    // the settings pass on. copy_file with no options throws if that file is already there.
    std::filesystem::copy_file(ExamplePath(example_farms::kWeatherFile), example_farms::kWeatherFile);
    // The global is saved here and put back after the loop, so applying each farm's settings
    // leaves it as it was before the test.
    const int savedHemisphere = SouthernHemisphere;
    for (const ExampleFarm& example : kExampleFarms) {
        SCOPED_TRACE(example.fileName);
        const FarmRecord farm = example.make();
        // ApplyRunSettings writes into this copy. farm stays as the definition made it, so each
        // expectation compares what the dialog stores with what the file holds.
        FarmRecord stored = farm;
        // Built from the farm's own fields, in this order: weather file, output base name,
        // requested years, unit system.
        const RunSettings settings{std::string(FieldText(farm.WeatherFileName)),
                                   std::string(FieldText(farm.OutputBaseName)), farm.RequestedYears,
                                   farm.UnitSystem};
        ASSERT_TRUE(ApplyRunSettings(stored, settings));
        EXPECT_EQ(stored.WeatherFileYears, farm.WeatherFileYears);
        EXPECT_EQ(stored.FirstWeatherYear, farm.FirstWeatherYear);
        // The run length stored must be the farm's own requested year count.
        EXPECT_EQ(stored.NumberOfYears, farm.RequestedYears);
        EXPECT_LE(FieldText(farm.OutputBaseName).size(), 8u);  // the run dialog's limit
    }
    SouthernHemisphere = savedHemisphere;
}

// Every code a later routine uses as an index lies inside its list, and
// every factor that multiplies a result is not 0.
TEST_F(ExampleFarmTest, CodesLieInTheirListsAndFactorsAreNotZero) {
    for (const ExampleFarm& example : kExampleFarms) {
        SCOPED_TRACE(example.fileName);
        const FarmRecord f = example.make();
        // Farm types run from 1 to 4, and here 3 and 4 count as beef. For example, type 2 allows
        // dairy breeds 1 to 7 and type 3 allows beef breeds 1 to 8. The flag also picks which
        // breed table below is read at the farm's breed.
        const bool beef = f.FarmType >= 3;
        const struct {
            const char* name;
            int value, low, high;
        } codes[] = {
            {"farm type", f.FarmType, 1, 4},
            {"soil type", f.SoilType, 1, 12},
            {"unit system", f.UnitSystem, 1, 2},
            {"breed", f.Breed, 1, beef ? 8 : 7},
            {"lactation groups", f.LactationGroupCount, 1, 3},
            {"cow housing", f.CowHousing, 0, 8},
            {"heifer housing", f.HeiferHousing, 0, 8},
            {"forage use", f.ForageUse, 0, 1},
            {"crude-protein supplement", f.CrudeProteinSupplement, 0, kLastCrudeProteinChoice},
            {"undegradable supplement", f.UndegradableSupplement, 0, kLastUndegradableChoice},
            {"other supplement", f.OtherSupplement, 0, 2},
            {"calving strategy", f.CalvingStrategy, 0, 2},
            {"cooling level", f.CoolingLevel, 0, 3},
            {"calving month", f.CalvingMonth, 1, 12},
            {"growing season", f.PastureGrowingSeason, 1, 7},
            {"grazing animals", f.GrazingAnimals, 0, 8},
            {"time on pasture", f.TimeOnPasture, 1, 4},
            {"collection", f.CollectionMethod, 2, 6},
            {"collection 2", f.CollectionMethod2, 2, 6},
            {"application", f.ApplicationMethod, 1, 4},
            {"application 2", f.ApplicationMethod2, 1, 4},
            {"manure type", f.ManureType, 1, 5},
            {"manure type 2", f.ManureType2, 1, 5},
            {"storage period", f.StoragePeriod, 1, 5},
            {"storage period 2", f.StoragePeriod2, 1, 5},
            {"storage type", f.StorageType, 1, 7},
            {"storage type 2", f.StorageType2, 1, 7},
            {"incorporation", f.Incorporation, 1, 4},
            {"incorporation 2", f.Incorporation2, 1, 4},
            {"soil acidity", f.SoilAcidity, 1, 6},
            {"export form", f.ExportForm, 0, 2},
            {"target moisture", f.TargetMoisture, 0, 4},
            {"target C:N", f.TargetCarbonNitrogen, 0, 4},
        };
        // Each code is checked at both ends of its list, and the row's name tells which field
        // failed.
        for (const auto& c : codes) {
            EXPECT_GE(c.value, c.low) << c.name;
            EXPECT_LE(c.value, c.high) << c.name;
        }
        // Forage stores 1 to 8 take codes 0 to 5. Bedding and the milk requirement factor are
        // checked over groups 1 to 6.
        for (int k = 1; k <= 8; ++k) {
            EXPECT_GE(f.ForageStoreType(k), 0) << "store " << k;
            EXPECT_LE(f.ForageStoreType(k), 5) << "store " << k;
        }
        for (int g = 1; g <= 6; ++g) {
            EXPECT_GE(f.BeddingType(g), 1) << "bedding " << g;
            EXPECT_LE(f.BeddingType(g), 6) << "bedding " << g;
            EXPECT_GE(f.BeddingType2(g), 1) << "bedding 2 " << g;
            EXPECT_LE(f.BeddingType2(g), 6) << "bedding 2 " << g;
            EXPECT_NE(f.GroupHerdFactors(g), 0.0f) << "milk requirement factor " << g;
        }

        const struct {
            const char* name;
            float value;
        } factors[] = {
            {"electrical efficiency", f.ElectricalEfficiencyAdjustment},
            {"nitrification", f.NitrificationAdjustment},
            {"phosphorus feeding", f.HerdPercent2},
            {"protein feeding", f.ProteinFeedingLevel},
            {"feed sulfur", f.HerdPercent4},
            {"finishing fibre", f.FinishingFibreFactor},
            {"digestibility", f.FeedDigestibilityAdjustment},
            {"feed efficiency", f.FeedEfficiencyAdjustment},
            {"confined methane", f.ConfinedMethaneAdjustment},
            {"grazing methane", f.GrazingMethaneAdjustment},
            {"mortality", f.CattleMortalityFactor},
            {"flare", f.FlareEfficiency},
            {"dairy breed weight", f.DairyBreedTable(DairyBreedRow::MatureWeight, beef ? 1 : f.Breed)},
            {"dairy breed intake", f.DairyBreedTable(DairyBreedRow::IntakeCapacity, beef ? 1 : f.Breed)},
            {"beef breed weight", f.BeefBreedTable(BeefBreedRow::MatureWeight, beef ? f.Breed : 1)},
            {"beef maintenance", f.BeefBreedTable(BeefBreedRow::Maintenance, beef ? f.Breed : 1)},
            {"beef fibre intake", f.BeefBreedTable(BeefBreedRow::FibreCapacity, beef ? f.Breed : 1)},
            {"beef leanness", f.BeefBreedTable(BeefBreedRow::Leanness, beef ? f.Breed : 1)},
        };
        for (const auto& factor : factors) EXPECT_NE(factor.value, 0.0f) << factor.name;
        // Manure types 1 to 5 each need water above 0, which is stricter than the not-zero rule
        // for the factors above.
        for (int t = 1; t <= 5; ++t) EXPECT_GT(f.ManureGroupValues(t), 0.0f) << "manure water " << t;
        if (beef) {
            EXPECT_GT(f.FinishingPeriod, 0.0f) << "finishing gain divides by the period";
            // A finishing gain needs the final weight to be above the starting one.
            EXPECT_GT(f.FinalFinishWeight, f.InitialFinishWeight);
        }
    }
}

}  // namespace
