// The coded members of the farm record and the lists they choose from.
//
// Called by: the run set-up. Calls: FarmFilePlaceOf.
#include "farmdata/farm_codes.h"

#include <functional>
#include <vector>

#include "farmdata/farm_file.h"

namespace {

// Farm types (line 5, column 8).
constexpr int kDairyFarm = 2;
constexpr int kFirstBeefFarm = 3;

bool HasHerd(const FarmRecord& farm) {
    return farm.FarmType >= kDairyFarm;
}

bool IsDairy(const FarmRecord& farm) {
    return farm.FarmType == kDairyFarm;
}

bool IsBeef(const FarmRecord& farm) {
    return farm.FarmType >= kFirstBeefFarm;
}

// The second manure system handles manure only when it takes a share of it.
bool UsesSecondSystem(const FarmRecord& farm) {
    return HasHerd(farm) && farm.SecondSystemShare > 0.0f;
}

bool Always(const FarmRecord&) {
    return true;
}

// One coded member: the member as the farm-file reader names it (its line
// and column come from the reader's table), its list first..last, and the
// farms that use it.
struct Code {
    std::string member;
    const char* what;
    int first;
    int last;
    bool (*used)(const FarmRecord&);
    std::function<long long(const FarmRecord&)> value;
};

std::string Indexed(const char* member, int k) {
    return std::string(member) + "(" + std::to_string(k) + ")";
}

// The codes, in file order.
std::vector<Code> Codes() {
    std::vector<Code> codes;
    codes.push_back({"SoilType", "soil type", 1, 12, Always, [](const FarmRecord& f) { return f.SoilType; }});
    for (int k = 1; k <= 7; ++k) {
        codes.push_back({Indexed("OptionalTables", k), "optional table switch", 0, 1, Always,
                         [k](const FarmRecord& f) { return f.OptionalTables(k); }});
    }
    codes.push_back({"PastureGrowingSeason", "pasture growing season", 1, 7, HasHerd,
                     [](const FarmRecord& f) { return f.PastureGrowingSeason; }});
    codes.push_back({"GrazingAnimals", "grazing animals", 0, 8, IsDairy,
                     [](const FarmRecord& f) { return f.GrazingAnimals; }});
    codes.push_back({"TimeOnPasture", "time on pasture", 1, 4, HasHerd,
                     [](const FarmRecord& f) { return f.TimeOnPasture; }});
    for (int k = 1; k <= 8; ++k) {
        codes.push_back({Indexed("ForageStoreType", k), "forage store type", 0, 5, Always,
                         [k](const FarmRecord& f) { return f.ForageStoreType(k); }});
    }
    // Seven dairy breeds; the beef breed table holds ten.
    codes.push_back({"Breed", "dairy breed", 1, 7, IsDairy, [](const FarmRecord& f) { return f.Breed; }});
    codes.push_back({"Breed", "beef breed", 1, 10, IsBeef, [](const FarmRecord& f) { return f.Breed; }});
    codes.push_back({"LactationGroupCount", "lactation group count", 1, 3, IsDairy,
                     [](const FarmRecord& f) { return f.LactationGroupCount; }});
    codes.push_back({"CalvingMonth", "beef calving month", 1, 12, IsBeef,
                     [](const FarmRecord& f) { return f.CalvingMonth; }});
    codes.push_back({"CollectionMethod", "collection method", 1, 6, HasHerd,
                     [](const FarmRecord& f) { return f.CollectionMethod; }});
    codes.push_back(
        {"ManureType", "manure type", 1, 5, HasHerd, [](const FarmRecord& f) { return f.ManureType; }});
    codes.push_back(
        {"StorageType", "storage type", 1, 7, HasHerd, [](const FarmRecord& f) { return f.StorageType; }});
    codes.push_back({"Digester", "digester", 0, 1, HasHerd, [](const FarmRecord& f) { return f.Digester; }});
    codes.push_back({"CollectionMethod2", "second collection method", 1, 6, UsesSecondSystem,
                     [](const FarmRecord& f) { return f.CollectionMethod2; }});
    for (int g = 1; g <= 6; ++g) {
        codes.push_back({Indexed("BeddingType", g), "bedding type", 1, 6, HasHerd,
                         [g](const FarmRecord& f) { return f.BeddingType(g); }});
    }
    for (int g = 1; g <= 6; ++g) {
        codes.push_back({Indexed("BeddingType2", g), "second bedding type", 1, 6, UsesSecondSystem,
                         [g](const FarmRecord& f) { return f.BeddingType2(g); }});
    }
    codes.push_back({"ManureType2", "second manure type", 1, 5, UsesSecondSystem,
                     [](const FarmRecord& f) { return f.ManureType2; }});
    codes.push_back({"StorageType2", "second storage type", 1, 7, UsesSecondSystem,
                     [](const FarmRecord& f) { return f.StorageType2; }});
    // Months from 0, January.
    codes.push_back({"CompostStartMonth", "compost start month", 0, 11, HasHerd,
                     [](const FarmRecord& f) { return f.CompostStartMonth; }});
    return codes;
}

std::string ListText(int first, int last) {
    if (last == first + 1) return std::to_string(first) + " or " + std::to_string(last);
    return std::to_string(first) + " to " + std::to_string(last);
}

}  // namespace

std::optional<FarmCodeOutsideList> FirstCodeOutsideList(const FarmRecord& farm) {
    static const std::vector<Code> codes = Codes();
    for (const Code& code : codes) {
        if (!code.used(farm)) continue;
        const long long value = code.value(farm);
        if (value >= code.first && value <= code.last) continue;
        const FarmFilePlace place = FarmFilePlaceOf(code.member);
        return FarmCodeOutsideList{place.line, place.column, code.what, value,
                                   ListText(code.first, code.last)};
    }
    return std::nullopt;
}
