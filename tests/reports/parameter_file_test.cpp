// The parameter file: when it is written, appended or removed, its header,
// and the exact line that each kind of farm input gives, worked out by hand.
#include "reports/parameter_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "farmdata/run_state.h"
#include "farmdata/text.h"
#include "farmdata/weather_file.h"
#include "records/records.h"
#include "test_support.h"

namespace {

using testing_support::LocalTime;
using testing_support::MessageRecorder;
using testing_support::ReadFile;
using testing_support::ScopedLocale;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

// A dairy farm whose every code names something in the file's lists.
void PlainDairyFarm(FarmRecord& farm) {
    // Assigning a fresh FarmRecord clears whatever the previous case changed, so each case in the
    // change table starts from the same farm and differs from it by one change only.
    farm = FarmRecord{};
    farm.FarmType = FarmTypes::Dairy;
    // UnitSystem 1 gives the metric lines (t, kg, liter) that the cases expect; the cases that set
    // 2 expect the English ones (ton, lb, feet).
    farm.UnitSystem = 1;
    farm.SoilType = 4;
    farm.SoilAcidity = 1;
    farm.PastureGrowingSeason = 3;
    farm.TimeOnPasture = 2;
    farm.Breed = 2;
    // The weight sits in the breed-2 column to match Breed = 2; in English units the 680 kg prints
    // as 1499 lb (680 x 2.2046 = 1499.1).
    farm.DairyBreedTable(DairyBreedRow::MatureWeight, 2) = 680.0f;
    // The metric line prints this as 9500 liter/cow/year, and the English line as 21614
    // lb/cow/year.
    farm.TargetMilk = 95.0f;
    farm.CowHousing = 5;
    farm.HeiferHousing = 5;
    farm.CollectionMethod = 3;
    farm.ApplicationMethod = 3;
    farm.ManureType = 4;
    farm.StoragePeriod = 3;
    farm.StorageType = 3;
    farm.Incorporation = 2;
    farm.BeddingType(1) = 4;
    farm.CrudeProteinSupplement = 4;
    farm.CalvingMonth = 3;
}

// Each test writes farm.PAR into a scratch folder with the C locale and a pinned clock, so dates
// and decimal points are fixed; the run globals it sets are reset in TearDown.
class ParameterFile : public ::testing::Test {
protected:
    void SetUp() override {
        PlainDairyFarm(*farm);
        // WriteParameterFile reads the farm through this global, so it must point at the fixture's
        // farm before any file is written.
        CurrentFarmRecord = farm.get();
        // With the switch on, WriteParameterFile writes the file; with it off, it removes an
        // existing one.
        ParameterOutputEnabled = 1;
        SetDefaultTableChoices();
        OutputTitle.clear();
        // SetClock returns the clock it replaces, kept for TearDown; the lambda reads now on every
        // call rather than copying it once.
        previousClock = platform::SetClock([this] { return now; });
    }
    void TearDown() override {
        // The file is closed first, before the globals are reset, so a test that stopped early
        // leaves no open file to the next test.
        CloseParameterFile();
        platform::SetClock(previousClock);
        CurrentFarmRecord = nullptr;
        ParameterOutputEnabled = 0;
        SetDefaultTableChoices();
        OutputTitle.clear();
    }

    // Writes with base name farm and returns the whole file, so a test can compare it exactly or
    // search it.
    std::string Written() {
        WriteParameterFile("farm");
        return ReadFile("farm.PAR");
    }

    // Declared first, the folder is destroyed after every other member.
    ScratchFolder folder;
    ScopedLocale locale{"C"};
    MessageRecorder messages;
    std::unique_ptr<FarmRecord> farm = std::make_unique<FarmRecord>();
    // 09:05:09 on a Tuesday; the header prints it as 03/05/2024 TUE and 09:05:09 AM.
    std::time_t now = LocalTime(2024, 3, 5, 9, 5, 9);
    platform::Clock previousClock;
};

// The rule that frames section headers: a tab, 83 underscores and a blank line.
const std::string kS83 = "\t" + std::string(83, '_') + "\n\n";

TEST_F(ParameterFile, HeaderWithPinnedClockAndTitleAsText) {
    // Unread selects no section on its own, so the file holds only the header.
    ChooseOnly(ParameterTableChoice, {ParameterChoice::Unread});
    // The title's percent signs and %s come out unchanged, so it is written as text and not used
    // as a format.
    OutputTitle = "Base run, 100% grazing %s";
    EXPECT_EQ(Written(),
              "\n\tDate: 03/05/2024 TUE  Time: 09:05:09 AM\n\tOutput Title: Base run, 100% grazing %s\n");
    OutputTitle.clear();
    // With an empty title the Output Title line is left out and the header ends after the time.
    EXPECT_EQ(Written(), "\n\tDate: 03/05/2024 TUE  Time: 09:05:09 AM\n");
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(ParameterFile, WrittenAppendedOrRemovedAsSwitchAndAppendFlagSay) {
    ChooseOnly(ParameterTableChoice, {ParameterChoice::Unread});
    const std::string header = "\n\tDate: 03/05/2024 TUE  Time: 09:05:09 AM\n";

    // Without the append choice an existing file is replaced, so old is gone.
    WriteFile("farm.PAR", "old\n");
    EXPECT_EQ(Written(), header);  // not appended: afresh

    ParameterTableChoice(ParameterChoice::Append) = 1;
    WriteFile("farm.PAR", "old\n");
    EXPECT_EQ(Written(), "old\n" + header);  // appended

    // A switched-off run deletes the file even with append on.
    ParameterOutputEnabled = 0;  // switched off, append still on: removed
    WriteParameterFile("farm");
    EXPECT_FALSE(std::filesystem::exists("farm.PAR"));

    ParameterOutputEnabled = 1;
    // A base name of 45 characters is cut to 39 before .PAR is added.
    EXPECT_EQ(ParameterFileName(std::string(45, 'p')), std::string(39, 'p') + ".PAR");
    // A folder that does not exist makes the open fail: one message with the path and the system's
    // reason is recorded, then CUserException is thrown.
    EXPECT_THROW(WriteParameterFile("no_such_folder/farm"), CUserException);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0],
              "Could not open Parameter Output file!\nno_such_folder/farm.PAR: No such file or directory");
}

TEST_F(ParameterFile, ChoicesPickSectionsInTheirOrder) {
    struct Case {
        std::initializer_list<ParameterChoice> choice;
        std::vector<const char*> sections;
    };
    using enum ParameterChoice;
    // Feeds brings two sections, feeds and silos; for this dairy farm Herd never brings the animal
    // management section, which the check of all sections below also requires.
    const Case cases[] = {
        {{Feeds, SoilAndPasture, Herd, Manure, Unread},
         {"NUTRIENT CONSTITUENTS OF ALL FEEDS", "SILO PARAMETERS", "SOIL AND PASTURE PARAMETERS",
          "HERD AND FACILITY PARAMETERS", "MANURE PARAMETERS"}},
        {{SoilAndPasture, Unread}, {"SOIL AND PASTURE PARAMETERS"}},
        {{Herd, Manure}, {"HERD AND FACILITY PARAMETERS", "MANURE PARAMETERS"}},
    };
    const char* all[] = {"NUTRIENT CONSTITUENTS OF ALL FEEDS", "SILO PARAMETERS",
                         "SOIL AND PASTURE PARAMETERS",        "HERD AND FACILITY PARAMETERS",
                         "ANIMAL MANAGEMENT PARAMETERS",       "MANURE PARAMETERS"};
    for (const Case& c : cases) {
        ChooseOnly(ParameterTableChoice, c.choice);
        const std::string text = Written();
        // Each section must be found after the one before it, so the sections follow the fixed
        // order whatever order the choices were given in.
        std::size_t previous = 0;
        for (const char* section : c.sections) {
            const auto at = text.find(section);
            EXPECT_NE(at, std::string::npos) << section;
            EXPECT_GT(at, previous) << section;
            previous = at;
        }
        // Every section that was not listed must be missing from the text.
        for (const char* section : all) {
            const bool chosen = std::find(c.sections.begin(), c.sections.end(), section) != c.sections.end();
            if (!chosen) {
                EXPECT_EQ(text.find(section), std::string::npos) << section;
            }
        }
    }
}

// One farm change and the exact line it gives.
struct Change {
    // Shown when the case fails, along with the whole file.
    const char* what;
    // Applied to a freshly reset plain dairy farm.
    std::function<void(FarmRecord&)> change;
    // The exact line, tabs and newline included, that must appear somewhere in the file.
    const char* line;
};

TEST_F(ParameterFile, EachInputGivesItsLine) {
    // Each expected line is worked out by hand from the change and the plain farm.
    const Change changes[] = {
        {"100 cows", [](FarmRecord& f) { f.Cows = 100; },
         "\t\tCows                                                    100\n"},
        {"a storage of 10 m x 3 m",
         [](FarmRecord& f) {
             // The 10 m diameter and 3 m depth hold 3.1416 x 5 x 5 x 3 = 235.6 cubic metres,
             // printed as 236 t.
             f.StorageDiameter = 10.0f;
             f.StorageDepth = 3.0f;
         },
         "\t\tStorage capacity                                 236 t\n"},
        {"the same storage in English units",
         [](FarmRecord& f) {
             // The same 235.6 t times 1.1023 is 259.7, printed as 260 ton.
             f.UnitSystem = 2;
             f.StorageDiameter = 10.0f;
             f.StorageDepth = 3.0f;
         },
         "\t\tStorage capacity                                 260 ton\n"},
        {"purchased grain from its own feed line, not the grain-crop line",
         [](FarmRecord& f) {
             // Properties 1 to 6 and 9 are printed in order; the other five are zero and have no
             // column, and purchased grain shows --- for its amount.
             const float grain[12] = {10.5f, 0.95f, 11.3f, 82.5f, 55.5f, 6.5f, 0, 0, 0.35f, 0, 0, 0};
             for (int v = 1; v <= 12; ++v) {
                 // Feed row 8 is printed; grain-crop row 2 is filled with 99 so that reading the
                 // wrong row would show.
                 f.FeedProperties(8, v) = grain[v - 1];
                 f.GrainCropProperties(2, v) = 99.0f;
             }
         },
         "\tPurchased grain           ---   10.5    0.95   11.3   82.5   55.5    6.5   0.35\n"},
        {"a farm feed in English units",
         [](FarmRecord& f) {
             // 250 t times 1.1023 is 275.6, printed 276 ton DM; the energy 0.75 Mcal/kg divided by
             // 2.2046 is 0.34 Mcal/lb.
             f.UnitSystem = 2;
             f.FeedAmounts(6) = 250.0f;
             const float silage[12] = {8.3f, 0.75f, 45.5f, 70.5f, 60.5f, 8.5f, 0, 0, 0.25f, 0, 0, 0};
             for (int v = 1; v <= 12; ++v) f.FeedProperties(5, v) = silage[v - 1];
         },
         "\tCorn silage               276    8.3    0.34   45.5   70.5   60.5    8.5   0.25\n"},
        {"the feed amounts in metric tonnes", [](FarmRecord&) {},
         "\t    Feed                (t DM)  (%DM) (Mcal/kg) (%DM)  (%DM) (%CP)  (%CP)  (%DM)\n"},
        {"the feed amounts in short tons", [](FarmRecord& f) { f.UnitSystem = 2; },
         "\t    Feed              (ton DM)  (%DM) (Mcal/lb) (%DM)  (%DM) (%CP)  (%CP)  (%DM)\n"},
        {"a supplement name cut to 22 characters",
         [](FarmRecord& f) {
             // The printed name is exactly 22 characters, and the supplement's protein comes from
             // row 1 of the supplement table.
             f.UndegradableSupplement = 9;
             f.UndegradableSupplements(1, 9) = 44.5f;
         },
         "\tSoybean meal, expeller    ---   44.5    0.00    0.0    0.0    0.0    0.0   0.00\n"},
        {"a supplement choice outside the list", [](FarmRecord& f) { f.CrudeProteinSupplement = 99; },
         "\tUndefined (code 99)       ---    0.0    0.00    0.0    0.0    0.0    0.0   0.00\n"},
        {"an English silo",
         [](FarmRecord& f) {
             // Store 5 prints as Grain crop silage (1); 12 m is 39.37 ft and 4 m is 13.12 ft
             // (times 3.2808).
             f.UnitSystem = 2;
             f.ForageStoreType(5) = 3;
             f.ForageStoreData(5, 2) = 12.0f;
             f.ForageStoreData(5, 3) = 4.0f;
         },
         "\tGrain crop silage (1)     Bunker silo        39.37           13.12\n"},
        {"English pasture",
         [](FarmRecord& f) {
             // 120 t times 1.1023 is 132.3, printed 132 ton DM.
             f.UnitSystem = 2;
             f.PastureAvailable = 120.0f;
         },
         "\tPasture availble during grazing season               132 ton DM\n"},
        {"English body weight", [](FarmRecord& f) { f.UnitSystem = 2; },
         "\tMature body weight                                       1499 lb\n"},
        {"English milk", [](FarmRecord& f) { f.UnitSystem = 2; },
         "\tTarget milk production                                  21614 lb/cow/year\n"},
        {"metric milk", [](FarmRecord&) {},
         "\tTarget milk production                                   9500 liter/cow/year\n"},
        {"cow housing 7", [](FarmRecord& f) { f.CowHousing = 7; },
         "\t\tCow housing                              Low emission floor\n"},
        {"heifer housing 7", [](FarmRecord& f) { f.HeiferHousing = 7; },
         "\t\tHeifer housing                           Free stall with low emission floor\n"},
        {"cow housing 8", [](FarmRecord& f) { f.CowHousing = 8; },
         "\t\tCow housing                              Slatted floor with pit\n"},
        {"a housing byte read back as -56", [](FarmRecord& f) { f.HeiferHousing = -56; },
         "\t\tHeifer housing                           Undefined (code -56)\n"},
        {"calving strategy 3", [](FarmRecord& f) { f.CalvingStrategy = 3; },
         "\tCalving strategy                                      Undefined (code 3)\n"},
        {"dairy breed 9, beyond the names", [](FarmRecord& f) { f.Breed = 9; },
         "\tAnimal type                                             Undefined (code 9)\n"},
        {"a breed of 0 on a crop farm",
         [](FarmRecord& f) {
             // On a crop farm the breed line is padded wider than the dairy line above.
             f.FarmType = FarmTypes::Crop;
             f.Breed = 0;
         },
         "\tAnimal type                                                Undefined (code 0)\n"},
        {"no breed weight on a crop farm",
         [](FarmRecord& f) {
             // With no breed chosen the mature weight prints as 0 kg.
             f.FarmType = FarmTypes::Crop;
             f.Breed = 0;
         },
         "\t\tMature cow body weight                                     0 kg\n"},
        {"calving month 0 on a crop farm",
         [](FarmRecord& f) {
             // Month 0 is outside the twelve names, so it prints as undefined.
             f.FarmType = FarmTypes::Crop;
             f.CalvingMonth = 0;
         },
         "\tCalving month                                              Undefined (code 0)\n"},
        {"collection 4 is the vacuum scraper", [](FarmRecord& f) { f.CollectionMethod = 4; },
         "\tManure collection method                        Scraper with vacuum loading\n"},
        {"manure type 1 is dry manure", [](FarmRecord& f) { f.ManureType = 1; },
         "\tManure type                                     Dry (70% DM)\n"},
        {"manure type 5", [](FarmRecord& f) { f.ManureType = 5; },
         "\tManure type                                     Liquid_slurry (5 - 7% DM)\n"},
        {"storage period 4 is nine months", [](FarmRecord& f) { f.StoragePeriod = 4; },
         "\t\tMethod                                      9 month storage\n"},
        {"storage period 5", [](FarmRecord& f) { f.StoragePeriod = 5; },
         "\t\tMethod                                      12 month storage\n"},
        {"bedding 6", [](FarmRecord& f) { f.BeddingType(1) = 6; },
         "\t\tType                                        Chopped straw\n"},
        {"English bedding amount",
         [](FarmRecord& f) {
             // 2.5 kg times 2.2046 is 5.51 lb/day.
             f.UnitSystem = 2;
             f.BeddingAmount = 2.5f;
         },
         "\t\tAmount of beddding per mature animal            5.51 lb/day\n"},
        {"English imported manure",
         [](FarmRecord& f) {
             // The stored 1.5 prints as 165 ton in English units.
             f.UnitSystem = 2;
             f.ImportedManure = 1.5f;
         },
         "\t\tQuantity                                         165 ton\n"},
        {"organic nitrogen as a share of the total nitrogen",
         [](FarmRecord& f) {
             // Imported manure must be non-zero for the imported manure block, and with it this
             // line, to be written.
             f.ImportedManure = 1.5f;
             f.ImportedOrganicNitrogen = 55.0f;
         },
         "\t\tOrganic nitrogen content                       55.00 % of total N\n"},
        {"the digester's conversion efficiency",
         [](FarmRecord& f) {
             // The digester block is written only with a digester chosen; parameter 4 is the
             // efficiency shown.
             f.Digester = 1;
             f.DigesterParameters(4) = 42.0f;
         },
         "\t\tVolatile soilds conversion efficiency           42.0 % of initial volatile solids\n"},
        {"a beef farm's cow practices",
         [](FarmRecord& f) {
             // Setting rows 2 and 4 of column 3 turns the second and fourth entries of the Cows
             // row to Yes.
             f.FarmType = FarmTypes::Beef;
             f.BeefManagement(2, 3) = 1;
             f.BeefManagement(4, 3) = 1;
         },
         "\tCows                  No          Yes           No           Yes            No\n"},
    };
    // Resetting before each change keeps changes from adding up; a failure prints the whole file
    // to show what was written instead.
    for (const Change& c : changes) {
        PlainDairyFarm(*farm);
        c.change(*farm);
        const std::string text = Written();
        EXPECT_NE(text.find(c.line), std::string::npos) << c.what << "\n" << text;
    }
}

// The calving month is a month of the model year, named as the herd page and
// the ration titles name it: from July on a southern-hemisphere weather file.
TEST_F(ParameterFile, CalvingMonthNamedInTheModelYear) {
    struct Case {
        int southern, month;
        const char* name;
    };
    // On a southern-hemisphere weather file a model month is named six months on: 1 is July, 3
    // September, 7 January and 12 June.
    const Case cases[] = {{0, 3, "March"},     {0, 12, "December"}, {1, 1, "July"},
                          {1, 3, "September"}, {1, 7, "January"},   {1, 12, "June"}};
    // SouthernHemisphere is a run global, so it is saved here and restored after the loop.
    const int savedHemisphere = SouthernHemisphere;
    for (const Case& c : cases) {
        SouthernHemisphere = c.southern;
        // A beef farm is used here, and the expected line is padded as on the crop farm above.
        farm->FarmType = FarmTypes::Beef;
        farm->CalvingMonth = c.month;
        const std::string line =
            std::string("\tCalving month                                              ") + c.name + "\n";
        EXPECT_NE(Written().find(line), std::string::npos) << c.southern << " " << c.month;
    }
    SouthernHemisphere = savedHemisphere;
}

TEST_F(ParameterFile, FormsAndBlocksFollowFarmTypeAndConditions) {
    // A crop farm has the beef form and no management table.
    farm->FarmType = FarmTypes::Crop;
    std::string text = Written();
    // First laction cows is spelled as the file prints it.
    EXPECT_NE(text.find("\tFirst laction cows"), std::string::npos);
    EXPECT_EQ(text.find("ANIMAL MANAGEMENT PARAMETERS"), std::string::npos);
    // Without conditions: primary system only; four supplement lines, no farm feeds, eight silos.
    EXPECT_EQ(text.find("Secondary System"), std::string::npos);
    EXPECT_EQ(text.find("Imported manure"), std::string::npos);
    EXPECT_EQ(text.find("Exported manure"), std::string::npos);
    EXPECT_EQ(text.find("Anaerobic digester"), std::string::npos);
    EXPECT_EQ(text.find("Animal/vegetable oil"), std::string::npos);
    // Four supplement lines are printed: three named ones and a None line.
    EXPECT_NE(text.find("\tSoybean meal, 44%         ---"), std::string::npos);
    EXPECT_NE(text.find("\tNone                      ---"), std::string::npos);
    // A store with no storage still prints its line, with zeros.
    EXPECT_NE(text.find("\tHigh moisture grain (2)   No storage          0.00            0.00\n"),
              std::string::npos);
    // Metric energy is in Mcal/kg, and no doubled percent sign reaches the file.
    EXPECT_NE(text.find("(%DM) (Mcal/kg) (%DM)"), std::string::npos);
    EXPECT_EQ(text.find("%%"), std::string::npos);

    // Backgrounding brings the management table; a second-system share, exported manure and a
    // second other supplement each add their block.
    farm->FarmType = FarmTypes::BeefBackgrounding;
    farm->SecondSystemShare = 30.0f;
    farm->ExportedManure = 20.0f;
    farm->OtherSupplement = 2;
    text = Written();
    EXPECT_NE(text.find("ANIMAL MANAGEMENT PARAMETERS"), std::string::npos);
    // The secondary-system heading is framed by rule lines above and below.
    EXPECT_NE(text.find(kS83 + "\tSecondary System                                    Value\n" + kS83),
              std::string::npos);
    EXPECT_NE(
        text.find(kS83 +
                  "\n\tExported manure\n\t\tQuantity                                          20 % of that "
                  "collected\n\t\tForm                                        Fresh manure\n"),
        std::string::npos);
    // Other supplement 2 adds the oil line that the crop farm above lacked.
    EXPECT_NE(text.find("\tAnimal/vegetable oil      ---"), std::string::npos);
    EXPECT_EQ(text.find("%%"), std::string::npos);
}

}  // namespace
