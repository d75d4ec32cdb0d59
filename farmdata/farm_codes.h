// The codes of the farm record that choose one of a list (a soil type, a
// breed, a manure type...), with the farm-file line and column of each and
// the codes its list holds, and the values whose range holds only on some
// farms (the mature weight of the farm's breed). The farm-file reader's
// table holds both; the ranges that hold on every farm the reader checks
// itself.
//
// Called by: the run set-up (CheckFarmCodes), the beef herd set-up
// (BackgroundingStageWithoutGain), the diet and beef management dialogs,
// tests.
// Calls: FarmFileCheckedFields.
//
// A code outside its list would run the farm as something it is not: the
// model takes many codes as indexes or compares them with one value of the
// list, so 13 as a soil type, or 8 as a dairy breed, runs as another choice
// or as none. The model's routines take the codes checked here as they
// stand, so the check runs before the farm record is copied into the model
// records. Only the codes that the farm uses are checked: a crop farm has
// no herd and no manure handling (but its supplement choices are looked up
// in their tables all the same), the second manure system is used only when
// it takes a share of the manure (but its manure type gives the water of
// its manure on every farm with a herd, and its bedding is a bedded pack's),
// and the beef calving month and beef breeds belong to beef farms. Codes
// that the model translates through a rule of its own (the stack targets: a
// code outside 0 to 4 leaves the target as it was) and codes that no
// routine reads are not checked.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "farmdata/farmrecord.h"

// A code of the farm record outside its list: where it stands in the farm
// file, the member it fills (named as FarmFileField names it), what it is
// ("soil type"), the code as the farm holds it (its shortest digits that
// read back as it, FarmValueText: "12345678", never "1.23457e+07"), and the
// codes of its list as text ("1 to 12").
struct FarmCodeOutsideList {
    std::string member;
    int line = 0;
    int column = 0;
    std::string what;
    std::string code;
    std::string allowed;
};

// A value outside the range it takes on the farm: where it stands and the
// member it fills, what it is ("mature weight"), the value as
// FarmCodeOutsideList gives a code, and the range as text ("100 or more").
struct FarmValueOutsideRange {
    std::string member;
    int line = 0;
    int column = 0;
    std::string what;
    std::string value;
    std::string range;
};

// The first code (in file order) that `farm` uses and that lies outside its
// list, or nothing. The farm type itself is checked by the run set-up first:
// which codes are used depends on it.
std::optional<FarmCodeOutsideList> FirstCodeOutsideList(const FarmRecord& farm);

// The code that fills `member` (named as FarmFileField names it,
// "UnitSystem") when `farm` uses it and it lies outside its list, or
// nothing.
std::optional<FarmCodeOutsideList> CodeOutsideList(const FarmRecord& farm, std::string_view member);

// The first value (in file order) outside a range that holds only on some
// farms, on a farm that uses it, or nothing.
std::optional<FarmValueOutsideRange> FirstValueOutsideRange(const FarmRecord& farm);

// The most dry matter a head of beef cattle can eat in a day [kg]: the diet
// dialog's limit, already twice a finishing steer's whole intake (some 12 to
// 15 kg DM a day). Diets of tonnes a head fed their cattle more carbon than
// the manure chain could book, and diets of 30 kg of each of five feeds fed
// 150 kg a head and day.
inline constexpr double kMostBeefDietIntake = 30.0;

// The first diet a backgrounding farm assigns its cattle (line 69: the
// backgrounding diet, then the finishing diet) whose feeds add up to more
// than a head can eat in a day, as a value of the diet's first column, or
// nothing.
std::optional<FarmValueOutsideRange> BeefDietBeyondIntake(const FarmRecord& farm);

// A value of the farm as a check names it: the member it fills (named as
// FarmFileField names it), what it is and the value.
struct FarmValueNamed {
    std::string member;
    std::string what;
    float value = 0.0f;
};

// Two weights of a backgrounding farm between which its cattle would gain
// nothing: the backgrounding cattle come at the weaning weight and leave at
// the start finish weight, the finishing cattle leave at the final finish
// weight, and a stage whose cattle leave no heavier than they came sells
// less weight than it buys.
struct FarmWeightsWithoutGain {
    FarmValueNamed from;  // the weight the cattle come at
    FarmValueNamed to;    // the weight they leave at
};

// The first stage of a backgrounding farm that keeps cattle in it and whose
// cattle would leave no heavier than they came, or nothing: the
// backgrounding stage (`backgroundingCattle` head, from `weaningWeight` to
// `initialFinishWeight`), then the finishing stage (`finishingCattle` head,
// from `initialFinishWeight` to `finalFinishWeight`) [kg]. The weights are
// those the run takes, its defaults filled in for weights the farm leaves at
// 0. The run's herd set-up stops on it; the management dialog refuses it at
// its OK.
std::optional<FarmWeightsWithoutGain> BackgroundingStageWithoutGain(int backgroundingCattle,
                                                                    int finishingCattle, float weaningWeight,
                                                                    float initialFinishWeight,
                                                                    float finalFinishWeight);
