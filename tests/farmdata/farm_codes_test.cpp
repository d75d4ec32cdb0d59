// The codes of the farm record and their lists: a code outside its list is
// found with its line and column, only where the farm uses it.
#include "farmdata/farm_codes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "tools/example_farms.h"
#include "tools/random_farms.h"

namespace {

// "line L column C: <what> <code> (codes <list>)", or "" for no code outside
// its list.
std::string Found(const FarmRecord& farm) {
    const std::optional<FarmCodeOutsideList> outside = FirstCodeOutsideList(farm);
    if (!outside) return "";
    return "line " + std::to_string(outside->line) + " column " + std::to_string(outside->column) + ": " +
           outside->what + " " + std::to_string(outside->code) + " (codes " + outside->allowed + ")";
}

std::int8_t Byte(int code) {
    return static_cast<std::int8_t>(code);
}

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
             f.GrazingAnimals = 9;
             f.LactationGroupCount = 0;
         },
         ""},
        {"the codes of a second system that takes no manure", DairyConfined,
         [](FarmRecord& f) {
             f.SecondSystemShare = 0.0f;
             f.CollectionMethod2 = 0;
             f.ManureType2 = 0;
             f.StorageType2 = 0;
             f.BeddingType2(6) = 0;
         },
         ""},
        // ... but a second system with a share of the manure uses them.
        {"a second manure type 0", DairyConfined,
         [](FarmRecord& f) {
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FarmRecord farm = c.farm();
        c.change(farm);
        EXPECT_EQ(Found(farm), c.found);
    }
}

// The bundled farms and the random farms of the run tests, drawn within
// every list, use no code outside its list.
TEST(FarmCodes, TheExampleAndRandomFarmsUseOnlyCodesOfTheirLists) {
    for (const example_farms::ExampleFarm& example : example_farms::kExampleFarms) {
        EXPECT_EQ(Found(example.make()), "") << example.fileName;
    }
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        EXPECT_EQ(Found(random_farms::RandomFarm(seed)), "") << "random farm " << seed;
    }
}

}  // namespace
