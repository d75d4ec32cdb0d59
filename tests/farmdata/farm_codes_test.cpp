// The codes of the farm record and their lists: a code outside its list is
// found with its line and column, only where the farm uses it.
#include "farmdata/farm_codes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "farmdata/farm_file.h"
#include "test_support.h"
#include "tools/example_farms.h"
#include "tools/random_farms.h"

namespace {

// "line L column C: <what> <code> (codes <list>)", or "" for no code outside
// its list.
std::string Found(const FarmRecord& farm) {
    const std::optional<FarmCodeOutsideList> outside = FirstCodeOutsideList(farm);
    if (!outside) return "";
    return "line " + std::to_string(outside->line) + " column " + std::to_string(outside->column) + ": " +
           outside->what + " " + outside->code + " (codes " + outside->allowed + ")";
}

// Narrows an int to the type of the one-byte fields. The cases pass only small codes such as -1, 0
// or 9, which keep their value.
std::int8_t Byte(int code) {
    return static_cast<std::int8_t>(code);
}

// Each case names the farm it starts from, one change to make to it and the text expected. The
// text is "" where the changed code still lies inside its list or the farm does not use it. Codes
// at both ends of a list are tried: soil type 12 passes and 13 fails.
TEST(FarmCodes, FindsACodeOutsideItsListWhereTheFarmUsesIt) {
    struct Case {
        const char* what;
        FarmRecord (*farm)();
        std::function<void(FarmRecord&)> change;
        std::string found;
    };
    using namespace example_farms;
    const Case cases[] = {
        {"soil type 0", DairyConfined, [](FarmRecord& f) { f.SoilType = 0; },
         "line 5 column 9: soil type 0 (codes 1 to 12)"},
        {"soil type 13", DairyConfined, [](FarmRecord& f) { f.SoilType = 13; },
         "line 5 column 9: soil type 13 (codes 1 to 12)"},
        {"soil type -1 on a crop farm", CropFarm, [](FarmRecord& f) { f.SoilType = -1; },
         "line 5 column 9: soil type -1 (codes 1 to 12)"},
        {"soil type 12", DairyConfined, [](FarmRecord& f) { f.SoilType = 12; }, ""},
        {"optional table switch 2", DairyConfined, [](FarmRecord& f) { f.OptionalTables(7) = 2; },
         "line 6 column 7: optional table switch 2 (codes 0 or 1)"},
        {"optional table switch -1", CropFarm, [](FarmRecord& f) { f.OptionalTables(1) = -1; },
         "line 6 column 1: optional table switch -1 (codes 0 or 1)"},
        {"pasture growing season 8", DairyGrazing, [](FarmRecord& f) { f.PastureGrowingSeason = 8; },
         "line 30 column 1: pasture growing season 8 (codes 1 to 7)"},
        {"pasture growing season 0 on a beef farm", BeefCowCalf,
         [](FarmRecord& f) { f.PastureGrowingSeason = 0; },
         "line 30 column 1: pasture growing season 0 (codes 1 to 7)"},
        {"grazing animals 9", DairyGrazing, [](FarmRecord& f) { f.GrazingAnimals = 9; },
         "line 30 column 2: grazing animals 9 (codes 0 to 8)"},
        {"grazing animals -1", DairyConfined, [](FarmRecord& f) { f.GrazingAnimals = -1; },
         "line 30 column 2: grazing animals -1 (codes 0 to 8)"},
        {"time on pasture 5", DairyGrazing, [](FarmRecord& f) { f.TimeOnPasture = 5; },
         "line 30 column 3: time on pasture 5 (codes 1 to 4)"},
        {"time on pasture 0", BeefBackgrounding, [](FarmRecord& f) { f.TimeOnPasture = 0; },
         "line 30 column 3: time on pasture 0 (codes 1 to 4)"},
        {"forage store type 9", DairyConfined, [](FarmRecord& f) { f.ForageStoreType(8) = 9; },
         "line 38 column 8: forage store type 9 (codes 0 to 5)"},
        {"forage store type -1 on a crop farm", CropFarm, [](FarmRecord& f) { f.ForageStoreType(3) = -1; },
         "line 38 column 3: forage store type -1 (codes 0 to 5)"},
        {"dairy breed 8", DairyConfined, [](FarmRecord& f) { f.Breed = 8; },
         "line 48 column 4: dairy breed 8 (codes 1 to 7)"},
        {"dairy breed 0", DairyGrazing, [](FarmRecord& f) { f.Breed = 0; },
         "line 48 column 4: dairy breed 0 (codes 1 to 7)"},
        {"beef breed 10, the last of the beef breed table", BeefCowCalf, [](FarmRecord& f) { f.Breed = 10; },
         ""},
        {"beef breed 11", BeefCowCalf, [](FarmRecord& f) { f.Breed = 11; },
         "line 48 column 4: beef breed 11 (codes 1 to 10)"},
        {"lactation group count 0", DairyConfined, [](FarmRecord& f) { f.LactationGroupCount = 0; },
         "line 48 column 5: lactation group count 0 (codes 1 to 3)"},
        {"lactation group count 127", DairyConfined, [](FarmRecord& f) { f.LactationGroupCount = 127; },
         "line 48 column 5: lactation group count 127 (codes 1 to 3)"},
        {"beef calving month 13", BeefCowCalf, [](FarmRecord& f) { f.CalvingMonth = 13; },
         "line 59 column 3: beef calving month 13 (codes 1 to 12)"},
        {"beef calving month 0", BeefBackgrounding, [](FarmRecord& f) { f.CalvingMonth = 0; },
         "line 59 column 3: beef calving month 0 (codes 1 to 12)"},
        {"collection method 9", DairyConfined, [](FarmRecord& f) { f.CollectionMethod = Byte(9); },
         "line 112 column 1: collection method 9 (codes 1 to 6)"},
        {"collection method 0", BeefCowCalf, [](FarmRecord& f) { f.CollectionMethod = Byte(0); },
         "line 112 column 1: collection method 0 (codes 1 to 6)"},
        {"manure type 9", DairyConfined, [](FarmRecord& f) { f.ManureType = Byte(9); },
         "line 112 column 3: manure type 9 (codes 1 to 5)"},
        {"storage type 0", DairyConfined, [](FarmRecord& f) { f.StorageType = 0; },
         "line 112 column 5: storage type 0 (codes 1 to 7)"},
        {"storage type 99", DairySlattedDigester, [](FarmRecord& f) { f.StorageType = 99; },
         "line 112 column 5: storage type 99 (codes 1 to 7)"},
        {"digester 5", DairySlattedDigester, [](FarmRecord& f) { f.Digester = 5; },
         "line 112 column 9: digester 5 (codes 0 or 1)"},
        {"digester -1", DairyConfined, [](FarmRecord& f) { f.Digester = -1; },
         "line 112 column 9: digester -1 (codes 0 or 1)"},
        {"bedding type 0 of group 4", DairyConfined, [](FarmRecord& f) { f.BeddingType(4) = Byte(0); },
         "line 113 column 4: bedding type 0 (codes 1 to 6)"},
        {"bedding type 9", DairyBeddedPack, [](FarmRecord& f) { f.BeddingType(1) = Byte(9); },
         "line 113 column 1: bedding type 9 (codes 1 to 6)"},
        {"compost start month 12", DairyBeddedPack, [](FarmRecord& f) { f.CompostStartMonth = 12; },
         "line 114 column 12: compost start month 12 (codes 0 to 11)"},
        {"compost start month 0, January", DairyBeddedPack, [](FarmRecord& f) { f.CompostStartMonth = 0; },
         ""},
        {"the first of two codes outside their lists, in file order", DairyConfined,
         [](FarmRecord& f) {
             f.StorageType = 0;
             f.Breed = 0;
         },
         "line 48 column 4: dairy breed 0 (codes 1 to 7)"},

        // Where the farm does not use a code, nothing stands for it.
        {"a crop farm's herd and manure codes", CropFarm,
         [](FarmRecord& f) {
             // None of these codes is read on a crop farm, so even Digester 5 and compost start
             // month 13, both outside lists tried above, give no line.
             f.Breed = 0;
             f.LactationGroupCount = 0;
             f.PastureGrowingSeason = 0;
             f.TimeOnPasture = 0;
             f.CollectionMethod = 0;
             f.ManureType = 0;
             f.StorageType = 0;
             f.Digester = 5;
             for (int g = 1; g <= 6; ++g) f.BeddingType(g) = 0;
             f.CompostStartMonth = 13;
             f.CalvingMonth = 0;
         },
         ""},
        {"a dairy farm's beef calving month", DairyConfined, [](FarmRecord& f) { f.CalvingMonth = 0; }, ""},
        {"a beef farm's grazing animals and lactation groups", BeefCowCalf,
         [](FarmRecord& f) {
             // Grazing animals 9 and no lactation groups pass on a beef farm, though the same
             // values fail on the dairy farms above.
             f.GrazingAnimals = 9;
             f.LactationGroupCount = 0;
         },
         ""},
        {"the codes of a second system that takes no manure", DairyConfined,
         [](FarmRecord& f) {
             // With no share of the manure, the second system's collection, storage and bedding go
             // unchecked, even with codes of 0.
             f.SecondSystemShare = 0.0f;
             f.CollectionMethod2 = 0;
             f.StorageType2 = 0;
             f.BeddingType2(6) = 0;
         },
         ""},
        // ... save its manure type, which gives the water of its manure on
        // every farm with a herd, and its bedding, which a bedded pack takes.
        {"the manure type of a second system that takes no manure", DairyConfined,
         [](FarmRecord& f) {
             f.SecondSystemShare = 0.0f;
             f.ManureType2 = 6;
         },
         "line 114 column 2: second manure type 6 (codes 1 to 5)"},
        {"the bedding type of a second system beside a heifers' pack", DairyConfined,
         [](FarmRecord& f) {
             f.SecondSystemShare = 0.0f;
             f.HeiferHousing = 2;
             f.BeddingType2(1) = Byte(9);
         },
         "line 113 column 7: second bedding type 9 (codes 1 to 6)"},
        {"the bedding type of a second system beside a cows' pack", DairyBeddedPack,
         [](FarmRecord& f) {
             f.SecondSystemShare = 0.0f;
             // Here the pack comes from the DairyBeddedPack farm itself, so only the share is
             // changed before the bedding.
             f.BeddingType2(1) = Byte(0);
         },
         "line 113 column 7: second bedding type 0 (codes 1 to 6)"},
        // ... but a second system with a share of the manure uses them.
        {"a second manure type 0", DairyConfined,
         [](FarmRecord& f) {
             // With a share of 30, each code of the second system is checked the way the first
             // system's codes are.
             f.SecondSystemShare = 30.0f;
             f.ManureType2 = 0;
         },
         "line 114 column 2: second manure type 0 (codes 1 to 5)"},
        {"a second bedding type 7", DairyConfined,
         [](FarmRecord& f) {
             f.SecondSystemShare = 30.0f;
             f.BeddingType2(6) = Byte(7);
         },
         "line 113 column 12: second bedding type 7 (codes 1 to 6)"},
        {"a second collection method 0", DairyConfined,
         [](FarmRecord& f) {
             f.SecondSystemShare = 30.0f;
             f.CollectionMethod2 = 0;
         },
         "line 112 column 12: second collection method 0 (codes 1 to 6)"},
        {"a second storage type 8", DairyConfined,
         [](FarmRecord& f) {
             f.SecondSystemShare = 30.0f;
             f.StorageType2 = 8;
         },
         "line 114 column 4: second storage type 8 (codes 1 to 7)"},
    };
    // Every case starts from a fresh farm, returned by value from its factory, so no change leaks
    // into the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FarmRecord farm = c.farm();
        c.change(farm);
        EXPECT_EQ(Found(farm), c.found);
    }
}

// The codes that ran as another choice, or as their first choice with only
// a warning: each is now refused where the farm uses it.
TEST(FarmCodes, FindsEveryCodedFieldOutsideItsList) {
    // These cases carry no name of their own; the expected text serves as the trace. Cases that
    // expect "" are therefore told apart only by where they stand in the list.
    struct Case {
        FarmRecord (*farm)();
        std::function<void(FarmRecord&)> change;
        std::string found;
    };
    using namespace example_farms;
    const Case cases[] = {
        {DairyConfined, [](FarmRecord& f) { f.CowHousing = Byte(9); },
         "line 48 column 10: cow housing 9 (codes 0 to 8)"},
        {BeefCowCalf, [](FarmRecord& f) { f.CowHousing = Byte(-1); },
         "line 48 column 10: cow housing -1 (codes 0 to 8)"},
        {DairyConfined, [](FarmRecord& f) { f.HeiferHousing = Byte(9); },
         "line 48 column 11: heifer housing 9 (codes 0 to 8)"},
        {DairyConfined, [](FarmRecord& f) { f.ForageUse = Byte(2); },
         "line 48 column 8: forage use 2 (codes 0 or 1)"},
        {CropFarm, [](FarmRecord& f) { f.UnitSystem = Byte(0); },
         "line 5 column 6: unit system 0 (codes 1 or 2)"},
        {DairyConfined, [](FarmRecord& f) { f.UnitSystem = Byte(3); },
         "line 5 column 6: unit system 3 (codes 1 or 2)"},
        {DairyConfined, [](FarmRecord& f) { f.CrudeProteinSupplement = 8; },
         "line 49 column 1: crude protein supplement 8 (codes 0 to 7)"},
        {BeefBackgrounding, [](FarmRecord& f) { f.UndegradableSupplement = 13; },
         "line 49 column 2: undegradable supplement 13 (codes 0 to 12)"},
        {DairyConfined, [](FarmRecord& f) { f.OtherSupplement = 3; },
         "line 49 column 3: other supplement 3 (codes 0 to 2)"},
        {DairyConfined, [](FarmRecord& f) { f.CalvingStrategy = 4; },
         "line 49 column 4: calving strategy 4 (codes 0 to 3)"},
        {DairyConfined, [](FarmRecord& f) { f.CalvingStrategy = 3; }, ""},
        {BeefCowCalf, [](FarmRecord& f) { f.CoolingLevel = 4; },
         "line 49 column 6: cooling level 4 (codes 0 to 3)"},
        {BeefCowCalf, [](FarmRecord& f) { f.BeefManagement(1, 1) = 2; },
         "line 59 column 7: beef option 2 (codes 0 or 1)"},
        {BeefCowCalf, [](FarmRecord& f) { f.BeefManagement(5, 6) = -1; },
         "line 61 column 12: beef option -1 (codes 0 or 1)"},
        {BeefCowCalf, [](FarmRecord& f) { f.BetaAgonist = 2.0f; },
         "line 68 column 7: beta agonist 2 (codes 0 or 1)"},
        {BeefBackgrounding, [](FarmRecord& f) { f.BetaAgonist = 0.5f; },
         "line 68 column 7: beta agonist 0.5 (codes 0 or 1)"},
        {DairyConfined, [](FarmRecord& f) { f.ApplicationMethod = Byte(5); },
         "line 112 column 2: application method 5 (codes 1 to 4)"},
        {BeefCowCalf, [](FarmRecord& f) { f.StoragePeriod = Byte(0); },
         "line 112 column 4: storage period 0 (codes 1 to 5)"},
        {DairyConfined, [](FarmRecord& f) { f.Incorporation = 5; },
         "line 112 column 6: incorporation 5 (codes 1 to 4)"},
        {DairyConfined, [](FarmRecord& f) { f.ExportForm = 3; },
         "line 112 column 7: export form 3 (codes 0 to 2)"},
        {CropFarm, [](FarmRecord& f) { f.ImportType = 4; }, "line 112 column 8: import type 4 (codes 0 to 3)"},
        {CropFarm, [](FarmRecord& f) { f.SoilAcidity = 7; },
         "line 112 column 10: soil acidity 7 (codes 1 to 6)"},
        {DairyConfined, [](FarmRecord& f) { f.TurningTemperatureMax = 3; },
         "line 114 column 7: turning temperature max 3 (codes 0 to 2)"},
        {DairyConfined, [](FarmRecord& f) { f.TurningTemperatureMin = -1; },
         "line 114 column 8: turning temperature min -1 (codes 0 to 2)"},
        {DairyConfined, [](FarmRecord& f) { f.StackCover = 3; },
         "line 114 column 11: stack cover 3 (codes 0 to 2)"},
        {DairyConfined, [](FarmRecord& f) { f.PileTurned = 2; }, "line 115 column 1: pile turned 2 (codes 0 or 1)"},
        {DairyConfined, [](FarmRecord& f) { f.AddedMaterial = 5; },
         "line 115 column 4: added material 5 (codes 0 to 4)"},
        {DairyAcidifiedSlurry, [](FarmRecord& f) { f.ManureAcidification = Byte(2); },
         "line 115 column 5: acidification 2 (codes 0 or 1)"},
        {DairyConfined,
         [](FarmRecord& f) {
             // The second application method, storage period and incorporation count only when the
             // second system has a share of the manure, so each of these cases sets 30 first.
             f.SecondSystemShare = 30.0f;
             f.ApplicationMethod2 = Byte(0);
         },
         "line 114 column 1: second application method 0 (codes 1 to 4)"},
        {DairyConfined,
         [](FarmRecord& f) {
             f.SecondSystemShare = 30.0f;
             f.StoragePeriod2 = Byte(6);
         },
         "line 114 column 3: second storage period 6 (codes 1 to 5)"},
        {DairyConfined,
         [](FarmRecord& f) {
             f.SecondSystemShare = 30.0f;
             f.Incorporation2 = 0;
         },
         "line 114 column 5: second incorporation 0 (codes 1 to 4)"},
        // The stack targets keep their own rule, and a crop farm has no herd
        // codes, beef options or compost choices.
        {DairyConfined,
         [](FarmRecord& f) {
             // Moisture 5 and C:N -1 pass here, while the example farm test holds the bundled
             // farms' targets to 0 to 4.
             f.TargetMoisture = 5;
             f.TargetCarbonNitrogen = -1;
         },
         ""},
        {CropFarm,
         [](FarmRecord& f) {
             // A crop farm reads none of these, so even values far outside their lists give no
             // line.
             f.CowHousing = Byte(9);
             f.ForageUse = Byte(2);
             f.CoolingLevel = 9;
             f.BetaAgonist = 3.0f;
             f.BeefManagement(1, 1) = 5;
             f.StackCover = 7;
             f.PileTurned = 2;
             f.ManureAcidification = Byte(3);
         },
         ""},
        // The supplement choices are looked up in their tables on every farm.
        {CropFarm, [](FarmRecord& f) { f.CrudeProteinSupplement = 99; },
         "line 49 column 1: crude protein supplement 99 (codes 0 to 7)"},
        {CropFarm, [](FarmRecord& f) { f.UndegradableSupplement = -1; },
         "line 49 column 2: undegradable supplement -1 (codes 0 to 12)"},
        {DairyConfined,
         [](FarmRecord& f) {
             // A dairy farm reads neither the beta agonist nor the beef options, so these values
             // pass here although they fail on beef farms.
             f.BetaAgonist = 2.0f;
             f.BeefManagement(1, 1) = 5;
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.found);
        FarmRecord farm = c.farm();
        c.change(farm);
        EXPECT_EQ(Found(farm), c.found);
    }
}

// "line L column C: <what> <value> (range <range>)", or "".
std::string Beyond(const FarmRecord& farm) {
    // Built the same way as Found, but for FirstValueOutsideRange: the first value past its range,
    // with the range as text such as "range 100 or more" or "range 0 to 2".
    const std::optional<FarmValueOutsideRange> beyond = FirstValueOutsideRange(farm);
    if (!beyond) return "";
    return "line " + std::to_string(beyond->line) + " column " + std::to_string(beyond->column) + ": " +
           beyond->what + " " + beyond->value + " (range " + beyond->range + ")";
}

// The weights of a breed count only for the farm's own breed.
TEST(FarmCodes, FindsABreedWeightNoCowHasForTheFarmsBreed) {
    struct Case {
        FarmRecord (*farm)();
        std::function<void(FarmRecord&)> change;
        std::string found;
    };
    using namespace example_farms;
    const Case cases[] = {
        {DairyConfined,
         [](FarmRecord& f) {
             f.Breed = 2;
             f.DairyBreedTable(DairyBreedRow::MatureWeight, 2) = 0.001f;
         },
         "line 54 column 2: mature weight 0.001 (range 100 or more)"},
        {DairyGrazing,
         [](FarmRecord& f) {
             f.Breed = 7;
             // The floor is 100 itself, so 99.999 fails, while the next case shows 2500 passing.
             f.DairyBreedTable(DairyBreedRow::MatureWeight, 7) = 99.999f;
         },
         "line 54 column 7: mature weight 99.999 (range 100 or more)"},
        {DairyGrazing,
         [](FarmRecord& f) {
             f.Breed = 7;
             f.DairyBreedTable(DairyBreedRow::MatureWeight, 7) = 2500.0f;
         },
         ""},
        {DairyConfined,
         [](FarmRecord& f) {
             f.Breed = 2;
             f.DairyBreedTable(DairyBreedRow::MatureWeight, 3) = 0.001f;
         },
         ""},
        {BeefCowCalf, [](FarmRecord& f) { f.DairyBreedTable(DairyBreedRow::MatureWeight, f.Breed) = 0.001f; }, ""},
        {BeefCowCalf, [](FarmRecord& f) { f.BeefBreedTable(BeefBreedRow::MatureWeight, f.Breed) = 50.0f; },
         "line 62 column 7: mature weight 50 (range 100 or more)"},
        {BeefBackgrounding, [](FarmRecord& f) { f.BeefBreedTable(BeefBreedRow::CalfBirthWeight, f.Breed) = 0.0f; },
         "line 64 column 7: birth weight 0 (range 5 or more)"},
        {CropFarm, [](FarmRecord& f) { f.BeefBreedTable(BeefBreedRow::CalfBirthWeight, 1) = 0.0f; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.found);
        FarmRecord farm = c.farm();
        c.change(farm);
        EXPECT_EQ(Beyond(farm), c.found);
    }
}

// The heifers' traits count on dairy farms only, the groups' milk
// requirement factors on farms with a herd: beyond their ranges a run's
// footprints would fall below 0.
TEST(FarmCodes, FindsAHerdValueBeyondAnyHerd) {
    struct Case {
        FarmRecord (*farm)();
        std::function<void(FarmRecord&)> change;
        std::string found;
    };
    using namespace example_farms;
    const Case cases[] = {
        // The herd set-up takes roots and ratios of a heifer's weight.
        {DairyConfined, [](FarmRecord& f) { f.HeiferTraits(2, 4) = 0.0f; },
         "line 53 column 4: heifer weight 0 (range above 0)"},
        {DairyConfined, [](FarmRecord& f) { f.HeiferTraits(2, 4) = 2500.0f; }, ""},
        {DairyConfined, [](FarmRecord& f) { f.HeiferTraits(1, 5) = 101.0f; },
         "line 52 column 5: heifer intake capacity 101 (range 0 to 100)"},
        {DairyGrazing, [](FarmRecord& f) { f.HeiferTraits(2, 6) = -0.5f; },
         "line 53 column 6: heifer gain -0.5 (range 0 or more)"},
        {DairyGrazing, [](FarmRecord& f) { f.HeiferTraits(2, 6) = 5.5f; }, ""},
        {DairyConfined, [](FarmRecord& f) { f.HeiferTraits(1, 6) = 5.0f; }, ""},
        {BeefCowCalf, [](FarmRecord& f) { f.HeiferTraits(2, 4) = 2500.0f; }, ""},
        {DairyConfined, [](FarmRecord& f) { f.GroupHerdFactors(3) = -100.5f; },
         "line 51 column 7: milk requirement factor -100.5 (range 0 to 2)"},
        {BeefBackgrounding, [](FarmRecord& f) { f.GroupHerdFactors(6) = -1.0f; },
         "line 51 column 10: milk requirement factor -1 (range 0 to 2)"},
        // Twice the standard need of a kilogram of milk is beyond any cow's
        // milk; thousands of times it took the rations below none.
        {DairyConfined, [](FarmRecord& f) { f.GroupHerdFactors(3) = 8466.0f; },
         "line 51 column 7: milk requirement factor 8466 (range 0 to 2)"},
        {DairyConfined, [](FarmRecord& f) { f.GroupHerdFactors(1) = 2.001f; },
         "line 51 column 5: milk requirement factor 2.001 (range 0 to 2)"},
        {DairyConfined, [](FarmRecord& f) { f.GroupHerdFactors(1) = 2.0f; }, ""},
        {CropFarm, [](FarmRecord& f) { f.GroupHerdFactors(1) = 99999.0f; }, ""},
        // Fewer extra heifers than none would take the older heifers below 0;
        // on a beef farm the same value is a replacement rate, checked apart.
        {DairyConfined, [](FarmRecord& f) { f.ExtraHeiferRate = -999.0f; },
         "line 68 column 3: extra heifers per cow -999 (range 0 or more)"},
        {DairyConfined, [](FarmRecord& f) { f.ExtraHeiferRate = 0.5f; }, ""},
        {BeefCowCalf, [](FarmRecord& f) { f.ExtraHeiferRate = -0.5f; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.found);
        FarmRecord farm = c.farm();
        c.change(farm);
        EXPECT_EQ(Beyond(farm), c.found);
    }
}

// The soil of the lots (soil type 12) drains at most all its water above
// field capacity a day, on a farm that keeps a side of its herd on a dry
// lot or a bedded pack; elsewhere the column is not used.
TEST(FarmCodes, FindsALotSoilDrainingMoreThanItsWaterWhereTheFarmHasALot) {
    struct Case {
        FarmRecord (*farm)();
        std::function<void(FarmRecord&)> change;
        std::string found;
    };
    using namespace example_farms;
    const auto drainage = [](float value) { return [value](FarmRecord& f) { f.SoilTable(12, 12) = value; }; };
    const Case cases[] = {
        {BeefBackgrounding, drainage(1.2f), "line 22 column 12: lot soil drainage 1.2 (range 0 to 1)"},
        {BeefCowCalf, drainage(1.001f), "line 22 column 12: lot soil drainage 1.001 (range 0 to 1)"},
        {DairyBeddedPack, drainage(99999.0f), "line 22 column 12: lot soil drainage 99999 (range 0 to 1)"},
        {BeefCowCalf, drainage(1.0f), ""},
        {DairyBeddedPack, drainage(0.0f), ""},
        // Free stalls with a dry lot keep the cows on the lot half the time.
        {DairyConfined,
         [](FarmRecord& f) {
             // Setting heifer housing to 4 is enough to make DairyConfined's lot soil count, so
             // 1.2 is found here but passes on the unchanged DairyConfined farm below.
             f.HeiferHousing = 4;
             f.SoilTable(12, 12) = 1.2f;
         },
         "line 22 column 12: lot soil drainage 1.2 (range 0 to 1)"},
        // No side on a lot: the lots' soil is not used.
        {DairyConfined, drainage(1.2f), ""},
        {CropFarm, drainage(1.2f), ""},
        // The other soils' drainage is bounded below only.
        {BeefBackgrounding, [](FarmRecord& f) { f.SoilTable(12, 11) = 1.2f; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.found);
        FarmRecord farm = c.farm();
        c.change(farm);
        EXPECT_EQ(Beyond(farm), c.found);
    }
}

// The bundled farms and the random farms of the run tests, drawn within
// every list, use no code outside its list and no value outside its range:
// they read, and their breeds' weights are a cow's.
TEST(FarmCodes, TheExampleAndRandomFarmsUseOnlyCodesOfTheirLists) {
    // One scratch file is written and read back for every farm below.
    testing_support::ScratchFolder folder;
    const std::string file = folder.file("farm.frm").string();
    // Writes the farm's file text, reads it back with a fresh reader and returns "" when the read
    // succeeds, or else the first message the recorder caught. The recorder is made anew on each
    // call.
    auto reads = [&file](const FarmRecord& farm) {
        testing_support::MessageRecorder boxes;
        testing_support::WriteFile(file, FarmFileText(farm));
        FarmRecord back{};
        CNexulFarm reader;
        return reader.Read(file, &back) ? std::string() : boxes.messages().front();
    };
    // Each bundled farm must pass both checks and also read back from the text written for it.
    for (const example_farms::ExampleFarm& example : example_farms::kExampleFarms) {
        EXPECT_EQ(Found(example.make()), "") << example.fileName;
        EXPECT_EQ(Beyond(example.make()), "") << example.fileName;
        EXPECT_EQ(reads(example.make()), "") << example.fileName;
    }
    // Seeds 1 to 400 give 400 random farms, each held to the same three checks, and every failure
    // prints its seed.
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        const FarmRecord farm = random_farms::RandomFarm(seed);
        EXPECT_EQ(Found(farm), "") << "random farm " << seed;
        EXPECT_EQ(Beyond(farm), "") << "random farm " << seed;
        EXPECT_EQ(reads(farm), "") << "random farm " << seed;
    }
}

}  // namespace
