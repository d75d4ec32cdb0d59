// The coded members of the farm record and the lists they choose from, and
// the ranges that hold only on some farms, as the farm-file reader's table
// gives them.
//
// Called by: the run set-up. Calls: FarmFileCheckedFields, FarmFilePlaceOf,
// FarmValueText, numio::Format.
#include "farmdata/farm_codes.h"

#include <cmath>
#include <vector>

#include "farmdata/farm_file.h"
#include "farmdata/model_messages.h"
#include "farmdata/numio.h"

namespace {

// Farm types (line 5, column 8).
constexpr int kDairyFarm = 2;
constexpr int kFirstBeefFarm = 3;
constexpr int kBackgroundingFarm = 4;
// The housing codes of a dry lot, a bedded pack and free stalls with a dry
// lot (line 48, columns 10 and 11).
constexpr int kDryLotHousing = 1;
constexpr int kBeddedPackHousing = 2;
constexpr int kFreeStallAndLotHousing = 4;

// Whether a side housed under `code` lives on a lot's or a pack's soil.
bool OnLot(int code) {
    return code == kDryLotHousing || code == kBeddedPackHousing || code == kFreeStallAndLotHousing;
}

bool HasHerd(const FarmRecord& farm) {
    return farm.FarmType >= kDairyFarm;
}

bool IsDairy(const FarmRecord& farm) {
    return farm.FarmType == kDairyFarm;
}

bool IsBeef(const FarmRecord& farm) {
    return farm.FarmType >= kFirstBeefFarm;
}

// Whether `farm` uses the value of `field` under `use`. The second manure
// system handles manure only when it takes a share of it; a bedded pack
// takes the second system's bedding for the heifers' side, and for the
// cows' side when the first system has no bedding amount; the soil of the
// lots (soil type 12) lies under a dry lot or a bedded pack; a breed table's
// column is the breed of that number.
bool Uses(const FarmRecord& farm, FarmUse use, const FarmFileField& field) {
    switch (use) {
        case FarmUse::EveryFarm:
            return true;
        case FarmUse::Herd:
            return HasHerd(farm);
        case FarmUse::Dairy:
            return IsDairy(farm);
        case FarmUse::Beef:
            return IsBeef(farm);
        case FarmUse::SecondSystem:
            return HasHerd(farm) && farm.SecondSystemShare > 0.0f;
        case FarmUse::BeddedPack:
            return HasHerd(farm) &&
                   (farm.CowHousing == kBeddedPackHousing || farm.HeiferHousing == kBeddedPackHousing);
        case FarmUse::Lot:
            return HasHerd(farm) && (OnLot(farm.CowHousing) || OnLot(farm.HeiferHousing));
        case FarmUse::ChosenDairyBreed:
            return IsDairy(farm) && field.column == farm.Breed;
        case FarmUse::ChosenBeefBreed:
            return IsBeef(farm) && field.column == farm.Breed;
    }
    return false;
}

const std::vector<FarmFileField>& Fields() {
    static const std::vector<FarmFileField> fields = FarmFileCheckedFields();
    return fields;
}

std::string ListText(const FarmFileCodes& codes) {
    if (codes.last == codes.first + 1) return numio::Format("%d or %d", codes.first, codes.last);
    return numio::Format("%d to %d", codes.first, codes.last);
}

// The code of `field` in `farm` when the farm uses it and it lies outside
// its list.
std::optional<FarmCodeOutsideList> OutsideList(const FarmRecord& farm, const FarmFileField& field) {
    for (const FarmFileCodes& codes : field.codes) {
        if (!Uses(farm, codes.use, field)) continue;
        const double value = field.valueIn(farm);
        // A code held in a float (the beta agonist switch) is a whole number too.
        if (value == std::floor(value) && value >= codes.first && value <= codes.last) continue;
        return FarmCodeOutsideList{field.member, field.line,           field.column,
                                   codes.what,   FarmValueText(value), ListText(codes)};
    }
    return std::nullopt;
}

}  // namespace

std::optional<FarmCodeOutsideList> FirstCodeOutsideList(const FarmRecord& farm) {
    for (const FarmFileField& field : Fields()) {
        if (std::optional<FarmCodeOutsideList> outside = OutsideList(farm, field)) return outside;
    }
    return std::nullopt;
}

std::optional<FarmCodeOutsideList> CodeOutsideList(const FarmRecord& farm, std::string_view member) {
    for (const FarmFileField& field : Fields()) {
        if (field.member == member) return OutsideList(farm, field);
    }
    return std::nullopt;
}

std::optional<FarmValueOutsideRange> FirstValueOutsideRange(const FarmRecord& farm) {
    for (const FarmFileField& field : Fields()) {
        if (!field.range || field.range->use == FarmUse::EveryFarm) continue;
        if (!Uses(farm, field.range->use, field)) continue;
        const double value = field.valueIn(farm);
        if (field.range->Holds(value)) continue;
        return FarmValueOutsideRange{field.member,      field.line,           field.column,
                                     field.range->what, FarmValueText(value), field.range->Text()};
    }
    return std::nullopt;
}

std::optional<FarmValueOutsideRange> BeefDietBeyondIntake(const FarmRecord& farm) {
    if (farm.FarmType != kBackgroundingFarm) return std::nullopt;
    const struct {
        const char* first;  // the member of the diet's first feed
        const char* name;
    } diets[] = {{"BeefAssignedDiet(1,1)", "backgrounding diet in all"},
                 {"BeefAssignedDiet(2,1)", "finishing diet in all"}};
    for (int diet = 1; diet <= 2; ++diet) {
        double total = 0.0;
        for (int feed = 1; feed <= 5; ++feed) total += farm.BeefAssignedDiet(diet, feed);
        if (total <= kMostBeefDietIntake) continue;
        const FarmFilePlace place = FarmFilePlaceOf(diets[diet - 1].first);
        return FarmValueOutsideRange{
            diets[diet - 1].first,
            place.line,
            place.column,
            diets[diet - 1].name,
            FarmValueText(total),
            numio::Format("0 to %s kg DM a head and day", FarmValueText(kMostBeefDietIntake))};
    }
    return std::nullopt;
}

std::optional<FarmWeightsWithoutGain> BackgroundingStageWithoutGain(int backgroundingCattle,
                                                                    int finishingCattle, float weaningWeight,
                                                                    float initialFinishWeight,
                                                                    float finalFinishWeight) {
    const FarmValueNamed weaning{"WeaningWeight", "weaning weight", weaningWeight};
    const FarmValueNamed initial{"InitialFinishWeight", "start finish weight", initialFinishWeight};
    const FarmValueNamed final{"FinalFinishWeight", "final finish weight", finalFinishWeight};
    if (backgroundingCattle > 0 && !(weaningWeight < initialFinishWeight))
        return FarmWeightsWithoutGain{weaning, initial};
    if (finishingCattle > 0 && !(initialFinishWeight < finalFinishWeight))
        return FarmWeightsWithoutGain{initial, final};
    return std::nullopt;
}
