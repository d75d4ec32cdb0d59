// The beef herd by months: set-up of the calendar and growth curves, body
// composition and fibre capacity, the monthly feeding driver and the moves of
// the groups into the next month.
//
// Called by: SimulateFarm (SetUpBeefHerd), SimulateHerdYear (FeedBeefHerd),
// FeedBeefYear (CheckBackgroundingWeightSold), InitModelState
// (ResetBeefHerdState).
// Calls: BeefGrowth, BeefMonthlyGrowth, AllocateBeefPasture, FeedBeefGroup,
// SuckleBeefCalves, UpdateBeefGroup, StopForFarmValue, StopForFarmValues,
// StopNamingFarmValues, RationInputsText, RationInputMembers, HerdGroupName,
// FarmFileValue, FarmMember, FarmFileLineOf, FarmValueText, numio::Format,
// BackgroundingStageWithoutGain, ReportModelMessage, WriteFeedNutrientTable,
// WriteRationTable, WriteDietTable.
#include "model/herd/beef_herd.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "farmdata/farm_codes.h"
#include "farmdata/farm_file.h"
#include "farmdata/farmrecord.h"
#include "farmdata/model_messages.h"
#include "farmdata/numio.h"
#include "farmdata/platform.h"
#include "model/herd/beef_feeding.h"
#include "model/herd/beef_requirements.h"
#include "model/herd/ration_lp.h"
#include "model/herd_state.h"
#include "records/physical_constants.h"
#include "records/records.h"
#include "reports/optional_file.h"

namespace {

// ---------------------------------------------------------------------------
// Constants
// ---------------------------------------------------------------------------

constexpr int kWeightBeyondCurve = 83;  // fatal: a weight the growth curve cannot take
constexpr int kWeaningBeyondMature = 88;  // fatal: a weaning weight of the mature weight or more
constexpr int kWeaningAgeBelowZero = 90;  // fatal: a cow-calf farm's weaning age below 0
constexpr int kNoWeightGained = 93;       // fatal: backgrounding cattle leave no heavier than they came
constexpr int kYoungStockNotRaised = 95;  // fatal: a cow-calf farm keeps young stock its cows do not raise
constexpr int kAllWeightLost = 96;        // fatal: beef cattle would lose all their weight within a month
constexpr int kCattleKeptNowhere = 99;    // fatal: beef cattle neither housed nor on a pasture that grows
constexpr int kCowsOnBackgroundingFarm = 100;  // fatal: cows on a farm that buys its cattle

// Growth model.
constexpr float kCurveExponent = 1.0f;         // c
constexpr float kCowMilkCondition = 5.0f;      // condition value of the milk curve's peak
constexpr float kMaturityThreshold = 0.7f;     // share of mature empty weight where fattening starts
constexpr float kMilkCurveRate = 0.11764706f;  // per week; the peak falls in week 8.5
constexpr float kCalfScale = 1.05f;            // s1 without a weaning-weight goal
constexpr float kPostWeaningTargetAge = 730.0f;  // [days] age at 0.8 of mature weight
constexpr float kFinishingGainFall = 0.9f;       // each finishing month gains 0.9 of the last
// N(n): mean of 0.9^j over the first n finishing months, so that falling gains
// still add up to the planned total.
constexpr auto kFinishingGainNormaliser =
    FullTable<Table<float, 8>>({1.0f, 0.95f, 0.903f, 0.86f, 0.819f, 0.781f, 0.745f, 0.712f});
constexpr int kLastFallingGainMonths = 6;    // longer periods gain evenly
constexpr float kShortFinishingAge = 21.0f;  // [months] older cattle gain evenly
constexpr float kCalfScoreMonths = 3.0f;     // calves score 3.5 while m < cm + 3

// Loss rates of the groups, times the farm's mortality factor: the calves
// lose 1 - 0.844 / (1 + the extra heifer rate); the others a share a year,
// or a share for each month of their stocker, backgrounding or finishing
// period.
constexpr float kCalfLossScale = 0.844f;
constexpr float kYoungHeiferLossPerYear = 0.005f;
constexpr float kCowLossPerYear = 0.02f;
constexpr float kYearlingLossPerYear = 0.02f;
constexpr float kStockerLossPerMonth = 0.002f;
constexpr float kFeedlotLossPerMonth = 0.0026f;  // backgrounding and finishing

// Weight of the cows: first-lactation cows at 0.8 of the mature weight,
// older cows at 0.72 of it over 0.79265 [kg per kg].
constexpr float kFirstLactationCowWeight = 0.8f;
constexpr float kOlderCowWeight = 0.72f;
constexpr float kOlderCowWeightDivisor = 0.79265f;

// Ages of the calendar [days]: a calf older than 360 days is the calf born in
// the calving month (age 0); a stocker older than 600 days one weaned this
// year; finishing cattle older than two years a year younger, and again at
// or beyond the age limit, 760 days when finishing ends at 24 months or
// later, 699 otherwise.
constexpr int kCalfAgeWrap = 360;
constexpr int kStockerAgeWrap = 600;
constexpr int kFinishingAgeWrap = 730;
constexpr float kLateFinishingAge = 24.0f;  // [months]
constexpr float kLateFinishingAgeLimit = 760.0f;
constexpr float kEarlyFinishingAgeLimit = 699.0f;
// The months of an age count 30 days: the finishing months, the month of
// weaning, and the span of a month's gain.
constexpr int kAgeMonthDays = 30;
constexpr float kAgeMonthDaysF = 30.0f;
// A stocker period counts months of 31 days.
constexpr float kStockerMonthDays = 31.0f;
// A yearling of the i-th month after calving is a year and i months old,
// the half day rounding its age to the nearest day.
constexpr float kYearlingAgeOffset = 365.5f;
// The ages a backgrounding farm's cattle are fed at [days].
constexpr float kBackgroundingAge = 240.0f;
constexpr float kFinishingAge = 400.0f;

// Gain caps of the feeding month [kg/day].
constexpr float kFinishingGainCap = 3.0f;
constexpr float kGainCap = 1.6f;
// Cow body condition: target score 5.5 as weight per kg fat-free empty weight.
constexpr float kScoreFiveAndAHalfShare = 0.7062511f;  // 0.891 (1 - 0.0377 x 5.5)
constexpr int kCowCatchUpMonths = 9;      // the target applies within this many months of calving
constexpr float kCalfFeedingAge = 60.0f;  // [days] calves eat feed from this age on

// ---------------------------------------------------------------------------
// State kept for the run
// ---------------------------------------------------------------------------

struct BeefHerdState {
    BeefHerdValues values;
    // The month's ration and diet tables and their row counter.
    RationTableType rationTable;
    DietTableType dietTable;
    int tableRow;
};

BeefHerdState state{};

// ---------------------------------------------------------------------------
// Table access, [month][group]
// ---------------------------------------------------------------------------

float& T(BeefTable table, int m, AnimalGroup g) {
    return Herd.BeefGroupTables(table, m, g);
}
float& N(int m, AnimalGroup g) {
    return T(BeefTable::Animals, m, g);
}
float& W(int m, AnimalGroup g) {
    return T(BeefTable::BodyWeight, m, g);
}
float& Planned(int m, AnimalGroup g) {
    return T(BeefTable::PlannedWeight, m, g);
}
float& Gain(int m, AnimalGroup g) {
    return T(BeefTable::TargetGain, m, g);
}
float& Age(int m, AnimalGroup g) {
    return T(BeefTable::AgeDays, m, g);
}
float& FatFree(int m, AnimalGroup g) {
    return T(BeefTable::FatFreeWeight, m, g);
}
float& GainShare(int m, AnimalGroup g) {
    return T(BeefTable::FatFreeGainShare, m, g);
}
float& Transfer(BeefTransfer table, int m, AnimalGroup g) {
    return Herd.BeefTransfers(table, m, g);
}

// Group `to` takes group `from`'s weight, age, fat-free weight and gain share
// of month m.
void TakeOver(AnimalGroup to, AnimalGroup from, int m) {
    W(m, to) = W(m, from);
    Age(m, to) = Age(m, from);
    FatFree(m, to) = FatFree(m, from);
    GainShare(m, to) = GainShare(m, from);
}

float Flag(BeefOption option, AnimalGroup g) {
    return static_cast<float>(FDCOW.BeefManagement(option, g));
}

// ---------------------------------------------------------------------------
// The growth curve W(t) = Wb + s MW (1 - exp(-k t))^c
// ---------------------------------------------------------------------------
struct GrowthCurve {
    float birthWeight;   // Wb [kg]
    float matureWeight;  // MW [kg]
    float rate;          // k [1/day]

    float Maturity(float t) const { return std::pow(1.0f - std::exp(-rate * t), kCurveExponent); }
    float Weight(float t, float scale = 1.0f) const {
        return birthWeight + scale * matureWeight * Maturity(t);
    }
    // Daily gain over the `span` days from t.
    float Gain(float t, float span, float divisor, float scale = 1.0f) const {
        return scale * matureWeight * (Maturity(t + span) - Maturity(t)) / divisor;
    }
};

// The farm-file values that the growth curve and the requirements take logs,
// roots and powers of, or divide by, checked before the herd is set up. The
// curve W(t) = Wb + MW (1 - exp(-k t)) reaches 0.8 of the mature weight MW at
// two years only when 0 < Wb < 0.8 MW (its rate is -log(1 - (0.8 MW - Wb) / MW)
// / 730); the finishing weights are powered in the requirements (0 stands for
// the default from MW); the calves' loss divides by the heifer replacement
// rate + 1; the share of first-lactation cows splits the cows in two. On a
// cow-calf farm the calves grow on the curve scaled to reach the weaning
// weight: a weaning weight of the mature weight or more is no calf's, and far
// enough above it the calves weigh so many times the mature weight a month
// after birth that the fat their bodies tend to (exp(10 (maturity - 0.6)))
// overflows to infinity and their composition becomes NaN. A value outside
// (a hand-edited file) stops the run, naming its line and value.
void CheckBeefHerdValues() {
    const int b = FDCOW.DairyBreed;
    // The breed table holds a row a line and a column a breed.
    const std::string matureWeight = FarmMember("BeefBreedTable", Position(BeefBreedRow::MatureWeight), b);
    const std::string birthWeight = FarmMember("BeefBreedTable", Position(BeefBreedRow::CalfBirthWeight), b);
    const float mw = FDCOW.BeefBreedTable(BeefBreedRow::MatureWeight, b);
    const float wb = FDCOW.BeefBreedTable(BeefBreedRow::CalfBirthWeight, b);
    if (!(mw > 0.0f)) StopForFarmValue(kWeightBeyondCurve, matureWeight, "mature weight", mw);
    if (!(wb > 0.0f)) StopForFarmValue(kWeightBeyondCurve, birthWeight, "birth weight", wb);
    // Either weight may be the one out of place: both are named.
    if (!(wb < 0.8f * mw)) {
        StopForFarmValues(kWeightBeyondCurve, birthWeight, "birth weight", wb, matureWeight, "mature weight",
                          mw);
    }
    if (!(FDCOW.InitialFinishWeight >= 0.0f))
        StopForFarmValue(kWeightBeyondCurve, "InitialFinishWeight", "start finish weight",
                         FDCOW.InitialFinishWeight);
    if (!(FDCOW.FinalFinishWeight >= 0.0f))
        StopForFarmValue(kWeightBeyondCurve, "FinalFinishWeight", "final finish weight",
                         FDCOW.FinalFinishWeight);
    // No calf is weaned before its birth; far enough below 0 months the
    // curve's maturity at weaning overflows and the calves' weights are NaN.
    if (GENERAL.FarmType == FarmTypes::Beef && FDCOW.WeaningAge < 0)
        StopForFarmValue(kWeaningAgeBelowZero, "WeaningAge", "weaning age", FDCOW.WeaningAge);
    // 0 (no weaning weight) and below leave the curve as it is.
    const float weaning = FDCOW.WeaningWeightGoal;
    if (GENERAL.FarmType == FarmTypes::Beef && !(weaning < mw)) {
        StopForFarmValues(kWeaningBeyondMature, "WeaningWeight", "weaning weight", weaning, matureWeight,
                          "mature weight", mw);
    }
    if (!(FDCOW.ExtraHeiferRate > -1.0f))
        StopForFarmValue(kShareOutOfRangeMessage, "ExtraHeiferRate", "replacement rate",
                         FDCOW.ExtraHeiferRate);
    const float p = FDCOW.FirstLactationPercent;
    if (!(p >= 0.0f && p <= 100.0f))
        StopForFarmValue(kShareOutOfRangeMessage, "FirstLactationPercent", "first-lactation %", p);
}

// Body composition and fibre capacity shared by BeefGrowth and
// BeefMonthlyGrowth.
float FibreBase(float fatFree, float matureEmpty) {
    const float frame = 0.8f * matureEmpty;
    return ((frame - fatFree) * 0.0066f / frame + 0.0148f) * fatFree;
}

float FatFactor(float fatShare) {
    return fatShare <= 0.2f ? 1.0f : (0.36f - fatShare) * 0.2f / 0.16f + 0.8f;
}

float LactationAddition(AnimalGroup g, int m, float base) {
    if (g != BeefGroup::Cows || Age(m, g) >= 210.0f) return 0.0f;
    return std::min(0.122f * T(BeefTable::MilkYield, m, g), 0.3f * base);
}

float TreatmentFactor(AnimalGroup g) {
    const float ionophoreCut = g == BeefGroup::Finishing ? 0.03f : 0.06f;
    return (1.0f - ionophoreCut * Flag(BeefOption::Ionophore, g)) *
           (1.0f + 0.1f * Flag(BeefOption::Implant, g));
}

// Fat-free share of the empty-body gain above the maturity threshold, moved a
// month's way from `share` toward its mature value.
float MatureGainShare(float share, float maturity) {
    const float mature = std::max(0.12f, 1.0f - (0.814f * maturity - 0.157f));
    return share + (mature - share) * 0.01f * kDaysPerMonth;
}

// Lean share of the gain at fat-free weight F and daily gain.
float LeanShare(float fatFree, float matureEmpty, float gain, float leanness) {
    const float q = leanness * std::exp(-0.956f * gain);
    return std::max(0.2f, 0.95f * (1.0f - std::pow(fatFree / (0.75f * matureEmpty), q)));
}

// The weight of cattle that came at `start` and were to leave at `end`
// [kg] after `months` on the farm, their rations formulated for `gain` a
// day (the month's target gain, capped at what cattle can gain) and feeding
// the share `ratio` of it: `end` itself when the rations fed all of the
// gain the weights plan. A stage too short for its gain at the cap leaves
// its cattle lighter than planned: they are sold at the weight their feed
// laid down, not heavier.
float WeightGained(float start, float end, float gain, float months, float ratio) {
    return start + ratio * std::min(end - start, gain * months * kDaysPerMonth);
}

// Mean of the months' intake stress factors over the k months before m, k
// the finishing period in whole months. A finishing shorter than half a
// month still spends its days in the month before the sale, so k is at
// least 1: with none the mean would be 0 and the cattle sold weighing
// nothing.
float StressMean(int m) {
    const int k = std::max(1, static_cast<int>(FDCOW.FinishingPeriod + 0.5f));
    float sum = 0.0f;
    for (int j = 1; j <= k; ++j) sum += Herd.IntakeStressFactor(WrapMonth(m - j));
    return sum / static_cast<float>(k);
}

// The least share of her breed's mature weight a cow can live at: a cow
// wasted to half her mature weight has lost all her fat and much of her
// muscle, and cattle starved further die.
constexpr float kLeastLivingShareOfMature = 0.5f;

// The least weight cattle of group g can live at [kg]: a cow half her
// breed's mature weight, young cattle their breed's weight at birth.
float LeastLivingWeight(AnimalGroup g) {
    const int b = Herd.HerdBreedRow;
    return g == BeefGroup::Cows ? kLeastLivingShareOfMature * FDCOW.BeefBreedTable(BeefBreedRow::MatureWeight, b)
                                : FDCOW.BeefBreedTable(BeefBreedRow::CalfBirthWeight, b);
}

// Cattle of group g whose month m, from weight `w` [kg] at a gain of `gain`
// [kg/day] (below none), would leave them below the least weight they can
// live at, or with no lean weight at all. A cow fed short of her needs
// loses up to a kilogram a day whatever her weight, so on rations that
// cannot meet the needs the cows of a light breed waste away within months;
// a body of no weight has no composition, intake capacity or requirements,
// and its numbers would come out NaN, and one far below its living weight
// would be reported as if it lived. The run stops in that month, naming the
// breed's mature weight, the group, its weight and loss, the month and year,
// the least weight it can live at, and the farm values the rations come
// from (feeds, feed efficiency, protein feeding level, supplements), any of
// which may leave them short.
[[noreturn]] void StopForAllWeightLost(AnimalGroup g, int m, float w, float gain) {
    const int b = Herd.HerdBreedRow;
    const std::string matureWeight = FarmMember("BeefBreedTable", Position(BeefBreedRow::MatureWeight), b);
    const std::string text = numio::Format(
        "mature weight %s: %s weighing %.1f kg would lose %.1f kg (%.2f kg a day) in month %d of year %d, "
        "below the %.1f kg they can live at; %s",
        FarmValueText(FDCOW.BeefBreedTable(BeefBreedRow::MatureWeight, b)), HerdGroupName(g),
        static_cast<double>(w), static_cast<double>(-gain * kDaysPerMonth), static_cast<double>(-gain), m,
        GENERAL.RunControl.SimulationYear, static_cast<double>(LeastLivingWeight(g)),
        RationInputsText(true).c_str());
    std::vector<std::string> members = RationInputMembers();
    members.insert(members.begin(), matureWeight);
    StopNamingFarmValues(kAllWeightLost, FarmFileLineOf(matureWeight), text, members);
}

// ---------------------------------------------------------------------------
// The steps of SetUpBeefHerd
// ---------------------------------------------------------------------------

// The growth plan of the run: the growth curve, the weaning day and weight,
// the yearling weight, the calves' scale of the curve and the daily gains
// after weaning and in finishing.
struct GrowthPlan {
    GrowthCurve curve;
    int weaningDay;         // w [days of age]
    float weaningWeight;    // [kg]
    float yearling;         // Y [kg]
    float calfScale;        // s1
    float postWeaningGain;  // gp [kg/day]
    bool finishing;         // a finishing period
    float finishGain;       // gf [kg/day]
    float finishAge;        // A: age at the end of finishing [months]
    int finishMonths;       // whole months of finishing
};

// Loss rates of the groups: per year, or per stocker, backgrounding or
// finishing period.
void SetLossRates(bool backgrounding) {
    const auto& herd = FDCOW;
    const float f = herd.CattleMortalityFactor;
    auto& loss = Herd.GroupLossRates;
    loss(BeefGroup::Calves) = f * (1.0f - kCalfLossScale / (herd.ExtraHeiferRate + 1.0f));
    loss(BeefGroup::YoungHeifers) = kYoungHeiferLossPerYear * f;
    loss(BeefGroup::Cows) = kCowLossPerYear * f;
    loss(BeefGroup::Stockers) = kStockerLossPerMonth * f * static_cast<float>(herd.StockerPeriod);
    loss(BeefGroup::Yearlings) =
        backgrounding ? kFeedlotLossPerMonth * f * herd.BackgroundingPeriod : kYearlingLossPerYear * f;
    loss(BeefGroup::Finishing) = kFeedlotLossPerMonth * f * herd.FinishingPeriod;
    // A share of the group's animals: a factor that would lose more calves
    // than are born (from some 6.4 on, without extra heifers) loses them
    // all, and a heifer replacement rate below 0 loses none; neither makes
    // the calves fewer than none or more than the cows bear.
    for (AnimalGroup g : Each<AnimalGroup>()) loss(g) = std::clamp(loss(g), 0.0f, 1.0f);
    Herd.ExtraCalfRate = 0.0f;
}

// The young heifers are the yearlings of next year (none on a backgrounding
// farm) and are managed as the yearlings, fed grain only when the calves are.
void ManageYoungHeifersAsYearlings(bool backgrounding) {
    auto& herd = FDCOW;
    herd.NumberOfYoungHeifers = backgrounding ? 0 : herd.NumberOfOlderHeifers;
    for (BeefOption option :
         {BeefOption::Grazed, BeefOption::GrainCropSilage, BeefOption::Implant, BeefOption::Ionophore}) {
        herd.BeefManagement(option, BeefGroup::YoungHeifers) =
            herd.BeefManagement(option, BeefGroup::Yearlings);
    }
    herd.BeefManagement(BeefOption::GrainFed, BeefGroup::YoungHeifers) =
        herd.BeefManagement(BeefOption::GrainFed, BeefGroup::Calves) == 1
            ? herd.BeefManagement(BeefOption::GrainFed, BeefGroup::Yearlings)
            : 0;
}

// The breed row of every beef routine and the share of older cows.
void SetBreedAndCowAges() {
    Herd.HerdBreedRow = FDCOW.DairyBreed;
    Herd.OlderCowShare = 1.0f - FDCOW.FirstLactationPercent / 100.0f;
}

// A backgrounding farm buys its cattle and sells them on: the backgrounding
// cattle come at the weaning weight and leave for finishing at the start
// finish weight, the finishing cattle leave at the final finish weight. A
// stage whose cattle leave no heavier than they came sells less weight than
// it buys, and its footprints per kilogram of weight sold would read as no
// burden: the run stops before its first year, naming both weights (with
// their defaults filled in: the weaning weight of the breed's growth curve,
// the finishing weights from the mature weight).
void CheckBackgroundingGains(float weaningWeight) {
    const auto& herd = FDCOW;
    const std::optional<FarmWeightsWithoutGain> stage =
        BackgroundingStageWithoutGain(herd.NumberOfOlderHeifers, herd.NumberOfFinishing, weaningWeight,
                                      herd.InitialFinishWeight, herd.FinalFinishWeight);
    if (stage) {
        StopForFarmValues(kNoWeightGained, stage->from.member, stage->from.what, stage->from.value,
                          stage->to.member, stage->to.what, stage->to.value);
    }
}

// A backgrounding farm buys its cattle: its backgrounding cattle take the
// yearling heifers' place (group 5) and its herd has no cows of its own. Cows
// laid out on such a farm would buy their replacements into group 5 in the
// month before calving, in place of that month's backgrounding cattle, and
// bear calves that are never weaned or sold, while the farm's housing and
// energy count no cows. The run stops before its first year, naming the
// cows and the farm type.
void CheckBackgroundingFarmKeepsNoCows() {
    const int cows = FDCOW.NumberOfCows;
    if (cows > 0)
        StopForFarmValues(kCowsOnBackgroundingFarm, "Cows", "cows", cows, "FarmType", "farm type", GENERAL.FarmType);
}

// A cow-calf farm raises its young stock: its young heifers (next year's
// yearlings, as many as its yearlings) and its stockers, or its finishing
// cattle when it keeps no stockers, are the calves of its cows that live to
// weaning, and its finishing cattle are its stockers. The moves of the herd
// would buy calves it lacks twice over (as heifer calves and again with the
// stockers), buy feeder cattle again in every month its stockers stand at
// the start finish weight, and sell less weight than it buys: the live
// weight sold, and the nitrogen and carbon leaving in animals, would come
// out below none. A farm that buys its calves is a backgrounding farm. The
// run stops before its first year, naming the counts and what sets the
// calves.
void CheckCowCalfYoungStock() {
    const auto& herd = FDCOW;
    const float loss = Herd.GroupLossRates(BeefGroup::Calves);
    const float calves = static_cast<float>(herd.NumberOfCows) * (1.0f + Herd.ExtraCalfRate) * (1.0f - loss);
    const bool stockers = herd.NumberOfStockers > 0;
    const int kept = stockers ? herd.NumberOfStockers : herd.NumberOfFinishing;
    const char* keptName = stockers ? "stockers" : "finishing cattle";
    const float young = static_cast<float>(herd.NumberOfOlderHeifers) + static_cast<float>(kept);
    std::string text;
    int line = 0;
    if (young > calves) {
        line = FarmFileLineOf("OlderHeifers");
        // The young stock the farm keeps: its heifers, and its stockers or
        // finishing cattle when it keeps any.
        std::string youngStock = "older heifers " + FarmValueText(herd.NumberOfOlderHeifers);
        if (kept > 0) {
            youngStock += numio::Format(" + line %d %s %s%s = %s head", FarmFileLineOf("Stockers"), keptName,
                                   FarmValueText(kept),
                                   stockers ? "" : " (raised from the calves, as the farm keeps no stockers)",
                                   FarmValueText(young));
        }
        text = numio::Format(
            "%s, more than the %.1f calves a year of line %d cows %s (a share of %.3f of the calves lost: line "
            "%d mortality factor %s, replacement rate %s)",
            youngStock, static_cast<double>(calves), FarmFileLineOf("Cows"), FarmValueText(herd.NumberOfCows),
            static_cast<double>(loss), FarmFileLineOf("CattleMortalityFactor"),
            FarmValueText(herd.CattleMortalityFactor), FarmValueText(herd.ExtraHeiferRate));
    } else if (stockers && herd.NumberOfFinishing > herd.NumberOfStockers) {
        line = FarmFileLineOf("FinishingCattle");
        text = numio::Format("finishing cattle %s, more than the line %d stockers %s they are finished from",
                             FarmValueText(herd.NumberOfFinishing), FarmFileLineOf("Stockers"),
                             FarmValueText(herd.NumberOfStockers));
    } else {
        return;
    }
    ReportModelMessage(kYoungStockNotRaised, line, 0, text, text.size());
    throw CUserException();
}

// Finishing weights by default from the mature weight `mw` [kg].
void DefaultFinishingWeights(float mw) {
    auto& herd = FDCOW;
    if (herd.FinalFinishWeight == 0.0f) herd.FinalFinishWeight = 1.05f * mw;
    if (herd.InitialFinishWeight == 0.0f) herd.InitialFinishWeight = 0.62f * herd.FinalFinishWeight;
}

// The weaning age, the growth curve that reaches 0.8 of the mature weight at
// two years, the weaning and yearling weights and the calves' scale (from
// the weaning-weight goal when there is one), the gain after weaning (on a
// cow-calf farm without stockers toward 0.8 of the mature weight at two
// years) and the finishing gain and age.
GrowthPlan PlanGrowth(int farmType, float mw, float wb) {
    const auto& herd = FDCOW;
    GrowthPlan plan{};
    const int w = static_cast<int>(static_cast<float>(herd.WeaningAge) * kDaysPerMonth + 0.5f);
    const float wf = static_cast<float>(w);
    plan.weaningDay = w;

    plan.curve = {wb, mw, 0.0f};
    plan.curve.rate =
        -std::log(1.0f - std::pow((0.8f * mw - wb) / mw, 1.0f / kCurveExponent)) / kPostWeaningTargetAge;

    plan.weaningWeight = wb + kCalfScale * plan.curve.matureWeight * plan.curve.Maturity(wf);
    plan.yearling = plan.curve.Weight(kDaysPerYear);
    plan.calfScale = kCalfScale;
    if (herd.WeaningWeightGoal > 0.0f) {
        plan.weaningWeight = herd.WeaningWeightGoal;
        plan.yearling = 0.95f * herd.WeaningWeightGoal;
        plan.calfScale = (herd.WeaningWeightGoal - wb) / (mw * plan.curve.Maturity(wf));
    }

    const float stockerMonths = static_cast<float>(herd.StockerPeriod);
    plan.postWeaningGain = 0.0f;
    if (stockerMonths + herd.BackgroundingPeriod > 0.0f) {
        plan.postWeaningGain = (herd.InitialFinishWeight - plan.weaningWeight) /
                               ((stockerMonths + herd.BackgroundingPeriod) * kDaysPerMonth);
    }
    if (farmType == FarmTypes::Beef && herd.NumberOfStockers == 0) {
        plan.postWeaningGain = (0.8f * mw - plan.weaningWeight) / (kPostWeaningTargetAge - wf);
    }

    // No finishing period, no finishing gain.
    plan.finishing = herd.FinishingPeriod > 0.0f;
    plan.finishGain = plan.finishing ? (herd.FinalFinishWeight - herd.InitialFinishWeight) /
                                           (herd.FinishingPeriod * kDaysPerMonth)
                                     : 0.0f;
    plan.finishAge = static_cast<float>(herd.WeaningAge + herd.StockerPeriod) + herd.FinishingPeriod;
    plan.finishMonths = static_cast<int>(herd.FinishingPeriod);
    return plan;
}

// Clears every table of months 1-12 and every group and the class weights
// that the monthly feeding records.
void ClearBeefTables() {
    for (BeefTable table : Each<BeefTable>()) {
        for (int m = 1; m <= 12; ++m) {
            for (AnimalGroup g : Each<AnimalGroup>()) T(table, m, g) = 0.0f;
        }
    }
    Herd.YoungHeiferWeight = 0.0f;
    Herd.OlderHeiferWeight = 0.0f;
    Herd.MatureCowWeight = 0.0f;
    Herd.FeederCattleWeight = 0.0f;
    Herd.FinishedCattleWeight = 0.0f;
    Herd.CalfWeight = 0.0f;
}

// What the calendar of the first five groups keeps for every month: each
// group's animals after half its losses (the calves after all of theirs),
// the cows' weight and the lactation curve's factors, and the yearlings'
// ionophore boost.
struct CalendarHerd {
    float calves, youngHeifers, stockers, yearlings;  // [head]
    float cowWeight;                                  // [kg]
    float damAge;                                     // dam-age factor of the milk
    float milkCurve;                                  // a of the lactation curve
    float ionophoreGrowth;                            // h
};

CalendarHerd CalendarHerdOf(float mw, float peakMilk) {
    const auto& herd = FDCOW;
    const auto& loss = Herd.GroupLossRates;
    const float so = Herd.OlderCowShare;
    CalendarHerd c;
    c.calves = static_cast<float>(herd.NumberOfCows) * (1.0f + Herd.ExtraCalfRate) *
               (1.0f - loss(BeefGroup::Calves));
    c.youngHeifers =
        static_cast<float>(herd.NumberOfYoungHeifers) * (1.0f - 0.5f * loss(BeefGroup::YoungHeifers));
    c.stockers = static_cast<float>(herd.NumberOfStockers) * (1.0f - 0.5f * loss(BeefGroup::Stockers));
    c.yearlings = static_cast<float>(herd.NumberOfOlderHeifers) * (1.0f - 0.5f * loss(BeefGroup::Yearlings));
    c.cowWeight =
        (1.0f - so) * kFirstLactationCowWeight * mw + so * kOlderCowWeight * mw / kOlderCowWeightDivisor;
    const float p = herd.FirstLactationPercent;
    c.damAge = (0.74f * p + 0.88f * p + (100.0f - 2.0f * p)) / 100.0f;
    const float peak = (0.375f + 0.125f * kCowMilkCondition) * peakMilk;
    c.milkCurve = 1.0f / (kMilkCurveRate * peak * std::exp(1.0f));
    c.ionophoreGrowth = 1.0f + 0.06f * Flag(BeefOption::Ionophore, BeefGroup::Yearlings);
    return c;
}

// Age [days] of the calves and young heifers in the i-th month after the
// calving month (0 in the calving month itself, i = 12).
int CalfAge(int i) {
    int t = static_cast<int>(kDaysPerMonth * static_cast<float>(i) + 0.5f);
    if (t > kCalfAgeWrap) t -= kDaysPerYear;
    return t;
}

// Calves of month m at age t: suckling until weaning, then on the gain
// after weaning.
void CalfMonth(int m, int t, const GrowthPlan& plan, const CalendarHerd& c) {
    const float tf = static_cast<float>(t);
    const float wf = static_cast<float>(plan.weaningDay);
    N(m, BeefGroup::Calves) = t <= plan.weaningDay ? c.calves : 0.0f;
    if (t > 0) {
        Planned(m, BeefGroup::Calves) = W(m, BeefGroup::Calves) = plan.curve.Weight(tf, plan.calfScale);
        Gain(m, BeefGroup::Calves) = plan.curve.Gain(tf, kAgeMonthDaysF, kDaysPerMonth, plan.calfScale);
        Age(m, BeefGroup::Calves) = tf;
    }
    if (t >= plan.weaningDay) {
        Planned(m, BeefGroup::Calves) = W(m, BeefGroup::Calves) =
            plan.weaningWeight + plan.postWeaningGain * std::max(0.0f, tf - wf);
        Gain(m, BeefGroup::Calves) = plan.postWeaningGain;
        Age(m, BeefGroup::Calves) = tf;
    }
}

// Young heifers of month m at age t, weaned and growing toward their first
// year; in the calving month cm they start again at birth.
void YoungHeiferMonth(int m, int cm, int t, const GrowthPlan& plan, const CalendarHerd& c) {
    const float tf = static_cast<float>(t);
    N(m, BeefGroup::YoungHeifers) = t > plan.weaningDay ? c.youngHeifers : 0.0f;
    Planned(m, BeefGroup::YoungHeifers) = W(m, BeefGroup::YoungHeifers) = plan.curve.Weight(tf);
    if (m == cm) {
        Planned(m, BeefGroup::YoungHeifers) = plan.curve.Weight(kDaysPerYear);
        W(m, BeefGroup::YoungHeifers) = plan.curve.birthWeight;
    }
    Gain(m, BeefGroup::YoungHeifers) = plan.curve.Gain(tf, kAgeMonthDaysF, kDaysPerMonth);
    Age(m, BeefGroup::YoungHeifers) = tf;
}

// Cows of the i-th month after calving: days since calving and the
// lactation curve until weaning.
void CowMonth(int m, int i, const GrowthPlan& plan, const CalendarHerd& c) {
    int t = static_cast<int>(kDaysPerMonth * static_cast<float>(i) + 0.5f);
    if (t >= kDaysPerYear) t -= kDaysPerYear;
    const float tf = static_cast<float>(t);
    float milk = 0.0f;
    if (t <= plan.weaningDay)
        milk = (tf / 7.0f) / (c.milkCurve * std::exp(kMilkCurveRate * tf / 7.0f)) * c.damAge;
    T(BeefTable::MilkYield, m, BeefGroup::Cows) = milk;
    N(m, BeefGroup::Cows) = static_cast<float>(FDCOW.NumberOfCows);
    Planned(m, BeefGroup::Cows) = W(m, BeefGroup::Cows) = c.cowWeight;
    Gain(m, BeefGroup::Cows) = 0.0f;
    Age(m, BeefGroup::Cows) = tf;
}

// Stocker cattle of the i-th month after calving, from weaning for the
// stocker and the backgrounding periods: the months their gain after weaning
// is planned over to the start finish weight. Laid out for the stocker
// period alone, a herd whose stockers take longer would start its first
// year without the stockers weaned the year before, sell none of them that
// year and still keep the calves it weans.
void StockerMonth(int m, int i, const GrowthPlan& plan, const CalendarHerd& c) {
    const int w = plan.weaningDay;
    const float wf = static_cast<float>(w);
    int t = static_cast<int>(kDaysPerMonth * static_cast<float>(i) + 0.5f);
    if (t < w) t += kDaysPerYear;
    if (t > kStockerAgeWrap) t -= kDaysPerYear;
    const float tf = static_cast<float>(t);
    const float months = static_cast<float>(FDCOW.StockerPeriod) + FDCOW.BackgroundingPeriod;
    N(m, BeefGroup::Stockers) = w < t && tf < wf + kStockerMonthDays * months ? c.stockers : 0.0f;
    Planned(m, BeefGroup::Stockers) = W(m, BeefGroup::Stockers) =
        plan.weaningWeight + plan.postWeaningGain * std::max(0.0f, tf - wf);
    Gain(m, BeefGroup::Stockers) = plan.postWeaningGain;
    Age(m, BeefGroup::Stockers) = tf;
}

// Yearling heifers of the i-th month after calving, in their second year;
// in the calving month cm they weigh their one-year weight.
void YearlingMonth(int m, int cm, int i, const GrowthPlan& plan, const CalendarHerd& c) {
    const int t = static_cast<int>(kDaysPerMonth * static_cast<float>(i) + kYearlingAgeOffset);
    const float tf = static_cast<float>(t);
    const float yearling = plan.yearling;
    N(m, BeefGroup::Yearlings) = c.yearlings;
    Planned(m, BeefGroup::Yearlings) = W(m, BeefGroup::Yearlings) =
        yearling + c.ionophoreGrowth * (plan.curve.Weight(tf) - yearling);
    if (m == cm)
        W(m, BeefGroup::Yearlings) =
            yearling + c.ionophoreGrowth * (plan.curve.Weight(kDaysPerYear) - yearling);
    Gain(m, BeefGroup::Yearlings) =
        c.ionophoreGrowth * plan.curve.Gain(tf - 15.0f, kAgeMonthDaysF, kAgeMonthDaysF);
    Age(m, BeefGroup::Yearlings) = tf;
}

// The calendar of the first five groups, from the month after calving (i =
// 1) to the calving month cm itself (i = 12); without young heifers the
// yearlings start the calving month at their one-year weight.
void LayOutCalendar(int cm, const GrowthPlan& plan, const CalendarHerd& c) {
    for (int i = 1; i <= 12; ++i) {
        const int m = WrapMonth(cm + i);
        const int t = CalfAge(i);
        CalfMonth(m, t, plan, c);
        YoungHeiferMonth(m, cm, t, plan, c);
        CowMonth(m, i, plan, c);
        StockerMonth(m, i, plan, c);
        YearlingMonth(m, cm, i, plan, c);
    }
    if (FDCOW.NumberOfYoungHeifers == 0) W(cm, BeefGroup::Yearlings) = plan.yearling;
}

// Age [days] of the finishing cattle on the day counter `day`: beyond two
// years, and again at or beyond the age limit, they are a year younger.
int FinishingAgeOn(float day, float ageLimit) {
    int t = static_cast<int>(day);
    if (t > kFinishingAgeWrap) t -= kDaysPerYear;
    if (static_cast<float>(t) >= ageLimit) t -= kDaysPerYear;
    return t;
}

// The month pm before the first finishing month: the weight after weaning
// at age tf [days] (or the initial finishing weight), gaining the gain after
// weaning.
void StartFinishing(int pm, float tf, const GrowthPlan& plan) {
    const float wf = static_cast<float>(plan.weaningDay);
    const float initialFinish = FDCOW.InitialFinishWeight;
    Planned(pm, BeefGroup::Finishing) = plan.weaningWeight + plan.postWeaningGain * std::max(0.0f, tf - wf);
    if (initialFinish > 0.0f) Planned(pm, BeefGroup::Finishing) = initialFinish;
    Gain(pm, BeefGroup::Finishing) = plan.postWeaningGain;
}

// Target gain of the n-th finishing month m: cattle finishing after 21
// months gain the finishing gain evenly; a finishing of younger cattle
// longer than six months gains it evenly from the month before, pm; a
// shorter one a gain falling by a tenth a month whose mean is the
// finishing gain.
void SetFinishingGain(int m, int pm, int n, const GrowthPlan& plan) {
    const auto& herd = FDCOW;
    const float initialFinish = herd.InitialFinishWeight;
    const float finalFinish = herd.FinalFinishWeight;
    // Falling gains over whole months; never fewer than one month.
    const int fallingMonths = std::max(plan.finishMonths, 1);
    const float normaliser = kFinishingGainNormaliser(std::min(fallingMonths, 8));
    if (plan.finishAge > kShortFinishingAge) {
        Gain(m, BeefGroup::Finishing) = plan.finishGain;
    } else if (herd.FinishingPeriod > kLastFallingGainMonths) {
        Gain(pm, BeefGroup::Finishing) = plan.finishGain;
    } else {
        Gain(pm, BeefGroup::Finishing) =
            ((finalFinish - initialFinish) / (static_cast<float>(fallingMonths) * kDaysPerMonth)) *
            std::pow(kFinishingGainFall, static_cast<float>(n)) / normaliser;
    }
}

// Finishing cattle on a cow-calf farm, month by month from the first
// finishing month fs: their age, the start from the month before fs, the
// head while they are of finishing age, the gain and the weight it makes.
void LayOutCowCalfFinishing(int fs, const GrowthPlan& plan) {
    const auto& herd = FDCOW;
    const float ageLimit =
        plan.finishAge >= kLateFinishingAge ? kLateFinishingAgeLimit : kEarlyFinishingAgeLimit;
    // Finishing cattle on hand in each finishing month: the count less half the losses.
    const float finishingOnHand = static_cast<float>(herd.NumberOfFinishing) *
                                  (1.0f - 0.5f * Herd.GroupLossRates(BeefGroup::Finishing));
    const int weanedMonths = herd.WeaningAge + herd.StockerPeriod;
    float day = static_cast<float>(weanedMonths - 1) * kDaysPerMonth + 0.5f;
    for (int j = fs; j <= fs + 11; ++j) {
        const int n = j - fs;
        const int m = WrapMonth(j);
        const int pm = PrevMonth(m);
        day += kDaysPerMonth;
        const int t = FinishingAgeOn(day, ageLimit);
        const float tf = static_cast<float>(t);
        Age(m, BeefGroup::Finishing) = tf;
        if (j == fs) StartFinishing(pm, tf, plan);
        N(m, BeefGroup::Finishing) =
            t / kAgeMonthDays >= weanedMonths && tf <= kAgeMonthDaysF * plan.finishAge ? finishingOnHand
                                                                                       : 0.0f;
        SetFinishingGain(m, pm, n, plan);
        Planned(m, BeefGroup::Finishing) =
            Planned(pm, BeefGroup::Finishing) + Gain(pm, BeefGroup::Finishing) * kDaysPerMonth;
        W(m, BeefGroup::Finishing) = Planned(m, BeefGroup::Finishing);
    }
}

// The steady throughput of a backgrounding farm: the head in backgrounding
// and in finishing every month, each group's year of cattle after half its
// losses for its period's share of the year.
struct Throughput {
    float inBackground;  // [head]
    float inFinishing;   // [head]
};

Throughput BackgroundingThroughput() {
    const auto& herd = FDCOW;
    const auto& loss = Herd.GroupLossRates;
    const float inBackground = static_cast<float>(herd.NumberOfOlderHeifers) *
                               (1.0f - 0.5f * loss(BeefGroup::Yearlings)) * herd.BackgroundingPeriod / 12.0f;
    const float inFinishing = static_cast<float>(herd.NumberOfFinishing) *
                              (1.0f - 0.5f * loss(BeefGroup::Finishing)) * herd.FinishingPeriod / 12.0f;
    return {inBackground, inFinishing};
}

// Backgrounding and finishing cattle on a backgrounding farm: a steady
// throughput, each group every month for its period's share of the year at
// the mean of its start and end weights.
void LayOutBackgroundingThroughput(const GrowthPlan& plan) {
    const auto& herd = FDCOW;
    const float initialFinish = herd.InitialFinishWeight;
    const float finalFinish = herd.FinalFinishWeight;
    const auto [inBackground, inFinishing] = BackgroundingThroughput();
    for (int m = 1; m <= 12; ++m) {
        N(m, BeefGroup::Yearlings) = inBackground;
        Planned(m, BeefGroup::Yearlings) = W(m, BeefGroup::Yearlings) =
            (initialFinish + plan.weaningWeight) / 2.0f;
        if (herd.BackgroundingPeriod > 0.0f) {
            Gain(m, BeefGroup::Yearlings) =
                ((initialFinish - plan.weaningWeight) / herd.BackgroundingPeriod) / kDaysPerMonth;
        }
        Age(m, BeefGroup::Yearlings) = kBackgroundingAge;
        N(m, BeefGroup::Finishing) = inFinishing;
        Planned(m, BeefGroup::Finishing) = W(m, BeefGroup::Finishing) = (finalFinish + initialFinish) / 2.0f;
        Gain(m, BeefGroup::Finishing) =
            plan.finishing ? ((finalFinish - initialFinish) / herd.FinishingPeriod) / kDaysPerMonth : 0.0f;
        Age(m, BeefGroup::Finishing) = kFinishingAge;
    }
}

// Grain and grazing flags of every month and group; finishing cattle on a
// low-forage diet always get grain.
void SetGrainAndGrazingFlags() {
    for (int m = 1; m <= 12; ++m) {
        for (AnimalGroup g : Each<AnimalGroup>()) {
            T(BeefTable::GrainFed, m, g) = Flag(BeefOption::GrainFed, g);
            if (g == BeefGroup::Finishing && FDCOW.ForageUseCode == 1) T(BeefTable::GrainFed, m, g) = 1.0f;
            T(BeefTable::Grazed, m, g) = Flag(BeefOption::Grazed, g);
        }
    }
}

// Whether the farm's pasture grows in some month of the year: every growth
// curve (pasture growing season 1-7, checked at the run's start) grows in
// some months, so the pasture grows whenever some is available.
bool PastureGrowsInSomeMonth() {
    return GENERAL.PastureAvailable > 0.0f;
}

// Beef cattle that are not housed leave their manure on the pasture: each
// day the share of the herd's live weight kept out of housing goes to the
// pasture's deposits, which a farm whose pasture grows in no month does not
// have. Cattle count as housed, when they do not graze, by the housing code
// of their side (the cows' side for the calves, young heifers and cows; the
// heifers' side for the yearlings or backgrounding cattle and the finishing
// cattle), stockers never, and none when neither manure system hauls manure
// (collection method 1). On such a farm the unhoused cattle's excreta would
// go nowhere: their nitrogen and carbon would leave the books unbooked. The
// set-up stops the run naming what leaves the first group the laid-out year
// keeps without housing, and the pasture available.
void CheckCattleHaveAPlace() {
    if (PastureGrowsInSomeMonth()) return;
    const auto kept = [](AnimalGroup g) {
        float most = 0.0f;
        for (int m = 1; m <= 12; ++m) most = std::max(most, N(m, g));
        return most;
    };
    const auto pasture = [] {
        return numio::Format(", and line %d pasture available %s grows no pasture in any month for them to graze",
                             FarmFileLineOf("PastureAvailable"),
                             FarmValueText(FarmFileValue("PastureAvailable")));
    };
    float herd = 0.0f;
    for (AnimalGroup g : Each<AnimalGroup>()) herd += kept(g);
    if (!(herd > 0.0f)) return;
    const auto& collection = MANURE.ManureSystemCodes.CollectionMethod;
    if (collection(ManureSystem::First) == 1 && collection(ManureSystem::Second) == 1) {
        const std::string text = numio::Format(
            "collection method %d and second collection method %d haul no manure from housing, so that no "
            "cattle count as housed%s",
            collection(ManureSystem::First), collection(ManureSystem::Second), pasture().c_str());
        StopNamingFarmValues(kCattleKeptNowhere, FarmFileLineOf("CollectionMethod"), text,
                             {"CollectionMethod", "CollectionMethod2", "PastureAvailable"});
    }
    if (kept(BeefGroup::Stockers) > 0.0f) {
        const std::string text =
            numio::Format("stockers %s, which are never housed%s", FarmValueText(FDCOW.NumberOfStockers),
                          pasture().c_str());
        StopNamingFarmValues(kCattleKeptNowhere, FarmFileLineOf("Stockers"), text, {"Stockers", "PastureAvailable"});
    }
    // Each side without housing, and its groups with cattle: "the suckling
    // calves (84.4 head), young heifers (18.0 head) and cows (100.0 head)".
    const struct {
        const char* member;
        const char* what;
        int housing;
        std::vector<AnimalGroup> groups;
    } sides[] = {{"CowHousing", "cow housing", GENERAL.CowHousing,
                  {BeefGroup::Calves, BeefGroup::YoungHeifers, BeefGroup::Cows}},
                 {"HeiferHousing", "heifer housing", GENERAL.HeiferHousing,
                  {BeefGroup::Yearlings, BeefGroup::Finishing}}};
    for (const auto& side : sides) {
        if (side.housing > HousingCode::None) continue;
        std::vector<std::string> named;
        for (AnimalGroup g : side.groups) {
            if (kept(g) > 0.0f)
                named.push_back(numio::Format("%s (%.1f head)", HerdGroupName(g), static_cast<double>(kept(g))));
        }
        if (named.empty()) continue;
        std::string cattle = named.front();
        for (std::size_t k = 1; k < named.size(); ++k)
            cattle += (k + 1 == named.size() ? " and " : ", ") + named[k];
        const std::string text =
            numio::Format("%s %d houses the %s nowhere%s", side.what, side.housing, cattle, pasture().c_str());
        StopNamingFarmValues(kCattleKeptNowhere, FarmFileLineOf(side.member), text,
                             {side.member, "PastureAvailable"});
    }
}

}  // namespace

int CalvingMonth() {
    return WrapMonth(FDCOW.CalvingDay / kCalvingMonthDays + 1);
}

BeefHerdValues& BeefHerdRunValues() {
    return state.values;
}

void ResetBeefHerdState() {
    state = {};
    ResetBeefFeedingState();
}

// ---------------------------------------------------------------------------
// SetUpBeefHerd
// ---------------------------------------------------------------------------
// Reads: FDCOW herd counts, CalvingDay, WeaningAge, StockerPeriod,
// FinishingPeriod, BackgroundingPeriod, the finishing weights,
// WeaningWeightGoal, ForageUseCode, ExtraHeiferRate, CattleMortalityFactor,
// DairyBreed (the beef breed), BeefManagement, BeefBreedTable; FarmType.
// Writes: every row of BeefGroupTables, HerdBreedRow, OlderCowShare, GroupLossRates,
// ExtraCalfRate, the six class weights, NumberOfYoungHeifers, the default
// finishing weights, BeefManagement of group 2, the run values.
void SetUpBeefHerd() {
    const int farmType = GENERAL.FarmType;
    const bool backgrounding = farmType == FarmTypes::BeefBackgrounding;
    // The run set-up has checked the breed (an index of the breed table) and
    // the management switches against their lists.
    assert(FDCOW.DairyBreed >= 1 && FDCOW.DairyBreed <= FDCOW.BeefBreedTable.columns() &&
           "beef breed outside its list");
    CheckBeefHerdValues();

    if (backgrounding) CheckBackgroundingFarmKeepsNoCows();

    SetLossRates(backgrounding);
    ManageYoungHeifersAsYearlings(backgrounding);
    if (farmType == FarmTypes::Beef) CheckCowCalfYoungStock();
    SetBreedAndCowAges();
    const int b = Herd.HerdBreedRow;
    const float mw = FDCOW.BeefBreedTable(BeefBreedRow::MatureWeight, b);
    const float peakMilk = FDCOW.BeefBreedTable(BeefBreedRow::PeakMilk, b);
    const float wb = FDCOW.BeefBreedTable(BeefBreedRow::CalfBirthWeight, b);
    DefaultFinishingWeights(mw);
    const GrowthPlan plan = PlanGrowth(farmType, mw, wb);
    if (backgrounding) CheckBackgroundingGains(plan.weaningWeight);

    ClearBeefTables();
    const int cm = CalvingMonth();
    LayOutCalendar(cm, plan, CalendarHerdOf(mw, peakMilk));
    const int fs = WrapMonth(cm + FDCOW.WeaningAge + FDCOW.StockerPeriod + 1);
    if (farmType == FarmTypes::Beef && plan.finishing) LayOutCowCalfFinishing(fs, plan);
    if (backgrounding) LayOutBackgroundingThroughput(plan);
    SetGrainAndGrazingFlags();
    CheckCattleHaveAPlace();

    state.values = {plan.weaningDay, plan.weaningWeight, plan.yearling, fs};
    BeefGrowth();
}

// ---------------------------------------------------------------------------
// BeefGrowth
// ---------------------------------------------------------------------------
// Reads: BeefGroupTables BodyWeight, TargetGain, AgeDays, MilkYield;
// BeefBreedTable; BeefManagement.
// Writes: BeefGroupTables FiberCapacity, FatFreeWeight, FatFreeGainShare of
// months 1-12.
void BeefGrowth() {
    const int b = Herd.HerdBreedRow;
    const float matureEmpty = kEmptyBodyShare * FDCOW.BeefBreedTable(BeefBreedRow::MatureWeight, b);
    const float fibreFactor = FDCOW.BeefBreedTable(BeefBreedRow::FibreCapacity, b);
    const float leanness = FDCOW.BeefBreedTable(BeefBreedRow::Leanness, b);
    const float so = Herd.OlderCowShare;
    const int cm = CalvingMonth();
    for (int m = 1; m <= 12; ++m) {
        for (AnimalGroup g : Each<AnimalGroup>()) {
            const float w = W(m, g);
            // An entry without weight (calves in the calving month) has no body.
            if (w <= 0.0f) {
                T(BeefTable::FiberCapacity, m, g) = 0.0f;
                FatFree(m, g) = 0.0f;
                GainShare(m, g) = 0.0f;
                continue;
            }
            // Condition score
            float score = 5.0f;
            if (g == BeefGroup::Calves && cm < m &&
                static_cast<float>(m) < static_cast<float>(cm) + kCalfScoreMonths) {
                score = 3.5f;
            }
            if (g == BeefGroup::Cows && m == cm) score = so * 5.5f + (1.0f - so) * 6.5f;
            // Empty and fat-free weight, maturity
            const float empty = kEmptyBodyShare * w;
            const float fatFree = empty * (1.0f - kFatPerScore * score);
            FatFree(m, g) = fatFree;
            const float maturity = empty / matureEmpty;
            // Fat-free share of the gain
            const float lean = LeanShare(fatFree, matureEmpty, Gain(m, g), leanness);
            if (maturity >= kMaturityThreshold) {
                GainShare(m, g) = MatureGainShare(lean * fatFree / w, maturity);
            } else {
                GainShare(m, g) = lean * fatFree / empty;
            }
            // Fibre intake capacity [% of body weight]
            const float base = FibreBase(std::trunc(fatFree), matureEmpty);
            const float fat = FatFactor(kFatPerScore * score);
            T(BeefTable::FiberCapacity, m, g) =
                fibreFactor * 100.0f * TreatmentFactor(g) * (base * fat + LactationAddition(g, m, base)) / w;
        }
    }
}

// ---------------------------------------------------------------------------
// BeefMonthlyGrowth
// ---------------------------------------------------------------------------
// Reads: BeefGroupTables BodyWeight, TargetGain, AgeDays, MilkYield,
// FatFreeWeight, FatFreeGainShare, MeanGainRatio of the month.
// Writes: FatFreeGainShare of the month; BodyWeight, FiberCapacity,
// FatFreeWeight, FatFreeGainShare of the next month.
void BeefMonthlyGrowth(const AnimalGroup& group, const int& month) {
    const AnimalGroup g = group;
    const int m = month;
    const float w = W(m, g);
    if (w <= 0.0f) return;
    const int n = NextMonth(m);
    const int b = Herd.HerdBreedRow;
    const float matureEmpty = kEmptyBodyShare * FDCOW.BeefBreedTable(BeefBreedRow::MatureWeight, b);

    // Maturity and the fat the body tends to at it
    const float empty = kEmptyBodyShare * w;
    const float maturity = empty / matureEmpty;
    const float a1 = std::exp(-10.0f * (maturity - 0.6f));
    const float a2 = std::exp(10.0f * (maturity - 0.6f));
    const float targetFat = (3.0f * a1 + (41.9f * maturity - 16.8f) * a2) / (a1 + a2);  // [%]
    const float targetFatFree = empty * (1.0f - targetFat / 100.0f);

    // Gain the rations supported
    const float meanRatio = T(BeefTable::MeanGainRatio, m, g);
    const float gain = g == BeefGroup::Cows ? Gain(m, g) - (1.0f - meanRatio) : Gain(m, g) * meanRatio;

    // Fat-free share of the gain
    const float fatFree = FatFree(m, g);
    if (maturity >= kMaturityThreshold) {
        GainShare(m, g) = MatureGainShare(GainShare(m, g), maturity);
    } else {
        GainShare(m, g) = LeanShare(fatFree, matureEmpty, gain, FDCOW.BeefBreedTable(BeefBreedRow::Leanness, b)) * fatFree / empty;
    }

    // Next month's weights, the composition moving toward its target
    const float rate = std::max(
        0.001f,
        (std::min(maturity, 1.0f) - kMaturityThreshold) * 0.002f / (1.0f - kMaturityThreshold) + 0.001f);
    const float dailyFatFree = GainShare(m, g) * gain * kEmptyBodyShare + rate * (targetFatFree - fatFree);
    FatFree(n, g) = fatFree + kDaysPerMonth * dailyFatFree;
    GainShare(n, g) = GainShare(m, g);
    W(n, g) = w + kDaysPerMonth * gain;
    const bool wasted = gain < 0.0f && W(n, g) < LeastLivingWeight(g);
    if (wasted || W(n, g) <= 0.0f || FatFree(n, g) <= 0.0f) StopForAllWeightLost(g, m, w, gain);

    // Next month's fibre intake capacity
    const float nextFatFree = FatFree(n, g);
    const float nextWeight = W(n, g);
    if (nextFatFree <= 0.0f || nextWeight <= 0.0f) {
        T(BeefTable::FiberCapacity, n, g) = 0.0f;
        return;
    }
    const float base = FibreBase(nextFatFree, matureEmpty);
    const float fat = FatFactor((kEmptyBodyShare * nextWeight - nextFatFree) / nextFatFree);
    T(BeefTable::FiberCapacity, n, g) = FDCOW.BeefBreedTable(BeefBreedRow::FibreCapacity, b) * 100.0f * TreatmentFactor(g) *
                                        (base * fat + LactationAddition(g, n, base)) / nextWeight;
}

// ---------------------------------------------------------------------------
// CheckBackgroundingWeightSold
// ---------------------------------------------------------------------------
// A backgrounding farm sells the weight its cattle gained on it: the cattle
// leave each stage at the weight their rations fed (BackgroundingMonth).
// Rations too poor in energy to lay any down (a feed efficiency adjustment
// far below 1 takes every diet below the energy that keeps some in tissue)
// leave them at the weight they came, and the cattle that die on the farm
// are bought and never sold: the farm would sell less weight than it
// bought. That is what starved cattle do, but the farm's product is the
// weight it sells: its nitrogen and carbon in animals would come out below
// none, and its footprints per kilogram sold would read as no burden. As
// before the first year for weights that plan no gain, the run stops.
void CheckBackgroundingWeightSold(int year) {
    if (GENERAL.FarmType != FarmTypes::BeefBackgrounding) return;
    float sold = 0.0f;
    float bought = 0.0f;
    for (AnimalGroup g : Each<AnimalGroup>()) {
        for (int m = 1; m <= 12; ++m) {
            sold += Transfer(BeefTransfer::SoldHead, m, g) * Transfer(BeefTransfer::SoldWeight, m, g);
            bought += Transfer(BeefTransfer::BoughtHead, m, g) * Transfer(BeefTransfer::BoughtWeight, m, g);
        }
    }
    if (!(bought > 0.0f) || sold - bought > 0.0f) return;
    const auto fed = [](AnimalGroup g) {
        float sum = 0.0f;
        for (int m = 1; m <= 12; ++m) sum += T(BeefTable::MeanGainRatio, m, g);
        return sum / 12.0f;
    };
    const std::string text = numio::Format(
        "feed efficiency adjustment %s: in year %d the rations fed the backgrounding cattle %.2f and the "
        "finishing cattle %.2f of the gain their weights plan, and the farm would sell %.1f kg of cattle for the "
        "%.1f kg it bought; %s",
        FarmValueText(FarmFileValue("FeedEfficiencyAdjustment")), year,
        static_cast<double>(fed(BeefGroup::Yearlings)), static_cast<double>(fed(BeefGroup::Finishing)),
        static_cast<double>(sold), static_cast<double>(bought), RationInputsText(false).c_str());
    StopNamingFarmValues(kNoWeightGained, FarmFileLineOf("FeedEfficiencyAdjustment"), text,
                         RationInputMembers());
}

// ---------------------------------------------------------------------------
// UpdateBeefGroup
// ---------------------------------------------------------------------------
namespace {

// One group's move from month m into the next month n: the months of the
// calendar it turns on, the herd counts and the sales and purchases it
// books.
struct MonthMove {
    const FdcowRecord& herd = FDCOW;
    const AnimalGroup g;
    const int m;
    const int n = NextMonth(m);
    const int p = PrevMonth(m);
    const bool beefFarm = GENERAL.FarmType == FarmTypes::Beef;
    BeefHerdValues& v = state.values;
    const int cm = CalvingMonth();
    const int t2 = WrapMonth((herd.CalvingDay + v.WeaningDay) / kCalvingMonthDays + 2);
    const float calvingMonths =
        static_cast<float>(herd.CalvingDay) / static_cast<float>(kCalvingMonthDays) + 0.5f;
    const int mw = WrapMonth(static_cast<int>(calvingMonths + static_cast<float>(herd.WeaningAge)));
    const int c0 = WrapMonth(static_cast<int>(calvingMonths));
    const int c1 = PrevMonth(c0);
    const AxisTable<float, AnimalGroup>& loss = Herd.GroupLossRates;
    const float so = Herd.OlderCowShare;
    const float cows = static_cast<float>(herd.NumberOfCows);
    const float youngHeifers = static_cast<float>(herd.NumberOfYoungHeifers);
    const float olderHeifers = static_cast<float>(herd.NumberOfOlderHeifers);
    const float stockers = static_cast<float>(herd.NumberOfStockers);
    const float finishing = static_cast<float>(herd.NumberOfFinishing);
    const float calvesSurviving = cows * (1.0f + Herd.ExtraCalfRate) * (1.0f - loss(BeefGroup::Calves));

    MonthMove(AnimalGroup group, int month) : g(group), m(month) {}

    static void sell(int month, AnimalGroup group, float head, float weight) {
        Transfer(BeefTransfer::SoldHead, month, group) = head;
        Transfer(BeefTransfer::SoldWeight, month, group) = weight;
    }
    static void buy(int month, AnimalGroup group, float head, float weight) {
        Transfer(BeefTransfer::BoughtHead, month, group) = head;
        Transfer(BeefTransfer::BoughtWeight, month, group) = weight;
    }
    static void clearSales(AnimalGroup group) {
        for (int j = 1; j <= 12; ++j) Transfer(BeefTransfer::SoldHead, j, group) = 0.0f;
    }

    // Calves: weaning into young heifers and stockers, the rest sold.
    void Calves() {
        if (Age(m, BeefGroup::Calves) < static_cast<float>(v.WeaningDay)) {
            N(n, BeefGroup::Calves) = N(m, BeefGroup::Calves);
        } else {
            if (herd.NumberOfYoungHeifers > 0) {
                N(n, BeefGroup::YoungHeifers) = youngHeifers * (1.0f - 0.5f * loss(BeefGroup::YoungHeifers));
                TakeOver(BeefGroup::YoungHeifers, BeefGroup::Calves, n);
            }
            if (herd.NumberOfStockers > 0) {
                N(n, BeefGroup::Stockers) = stockers * (1.0f - 0.5f * loss(BeefGroup::Stockers));
                TakeOver(BeefGroup::Stockers, BeefGroup::Calves, n);
            }
            const float kept = herd.NumberOfStockers == 0 ? finishing : stockers;
            sell(m, BeefGroup::Calves, std::max(0.0f, N(m, BeefGroup::Calves) - youngHeifers - kept),
                 W(m, BeefGroup::Calves));
            N(n, BeefGroup::Calves) = 0.0f;
            Herd.CalfWeight = W(m, BeefGroup::Calves);
        }
    }

    // Young heifers: yearlings from the calving month; heifer calves bought.
    void YoungHeifers() {
        if (m == cm) {
            N(n, BeefGroup::Yearlings) = olderHeifers * (1.0f - 0.5f * loss(BeefGroup::Yearlings));
            TakeOver(BeefGroup::Yearlings, BeefGroup::YoungHeifers, n);
            sell(m, BeefGroup::YoungHeifers, std::max(0.0f, youngHeifers - olderHeifers),
                 W(m, BeefGroup::YoungHeifers));
            N(n, BeefGroup::YoungHeifers) = 0.0f;
            Herd.YoungHeiferWeight = W(m, BeefGroup::YoungHeifers);
        } else {
            N(n, BeefGroup::YoungHeifers) = N(m, BeefGroup::YoungHeifers);
        }
        if (m == t2) {
            buy(p, BeefGroup::YoungHeifers, std::max(0.0f, youngHeifers - calvesSurviving),
                W(p, BeefGroup::Calves));
            Herd.CalfWeight = W(p, BeefGroup::Calves);
        }
    }

    // Stockers: grow until the finishing weight, then move to finishing.
    void Stockers() {
        if (W(m, BeefGroup::Stockers) < herd.InitialFinishWeight - 1.0f && m != mw) {
            N(n, BeefGroup::Stockers) = N(m, BeefGroup::Stockers);
            if (beefFarm) N(n, BeefGroup::Finishing) = 0.0f;
        } else {
            N(m, BeefGroup::Finishing) = finishing * (1.0f - 0.5f * loss(BeefGroup::Finishing));
            TakeOver(BeefGroup::Finishing, BeefGroup::Stockers, m);
            clearSales(BeefGroup::Stockers);
            sell(m, BeefGroup::Stockers,
                 std::max(0.0f, (1.0f - loss(BeefGroup::Stockers)) * stockers - finishing),
                 W(m, BeefGroup::Stockers));
            Herd.FeederCattleWeight = W(m, BeefGroup::Stockers);
            if (herd.NumberOfCows == 0) W(mw, BeefGroup::Stockers) = Planned(mw, BeefGroup::Stockers);
            v.FinishingStartMonth = m;
        }
        if (static_cast<int>(Age(m, BeefGroup::Stockers) / kAgeMonthDaysF) ==
            v.WeaningDay / kAgeMonthDays + 1) {
            buy(p, BeefGroup::Stockers, std::max(0.0f, stockers + youngHeifers - calvesSurviving),
                W(p, BeefGroup::Stockers));
            Herd.YoungHeiferWeight = W(p, BeefGroup::Stockers);
        }
    }

    // Yearling heifers on a cow-calf farm: surplus sold before calving.
    void Yearlings() {
        N(n, BeefGroup::Yearlings) = N(m, BeefGroup::Yearlings);
        if (m == c1) {
            clearSales(BeefGroup::Yearlings);
            sell(m, BeefGroup::Yearlings,
                 std::max(0.0f, (1.0f - loss(BeefGroup::Yearlings)) * olderHeifers - (1.0f - so) * cows),
                 W(m, BeefGroup::Yearlings));
            Herd.OlderHeiferWeight = W(m, BeefGroup::Yearlings);
            if (herd.NumberOfYoungHeifers == 0) TakeOver(BeefGroup::Yearlings, BeefGroup::YoungHeifers, n);
        } else if (m == cm) {
            buy(m, BeefGroup::Yearlings, std::max(0.0f, olderHeifers - youngHeifers),
                W(m, BeefGroup::Yearlings));
            Herd.YoungHeiferWeight = W(m, BeefGroup::Yearlings);
        }
    }

    // Finishing cattle on a cow-calf farm: sold at the final weight.
    void Finishing() {
        if (W(m, BeefGroup::Finishing) < herd.FinalFinishWeight - 1.0f) {
            N(n, BeefGroup::Finishing) = N(m, BeefGroup::Finishing);
        } else {
            clearSales(BeefGroup::Finishing);
            sell(m, BeefGroup::Finishing,
                 N(m, BeefGroup::Finishing) * (1.0f - 0.5f * loss(BeefGroup::Finishing)),
                 W(m, BeefGroup::Finishing));
            Herd.FinishedCattleWeight = W(m, BeefGroup::Finishing);
            for (int k = 0; k < 5; ++k) {
                const int month5 = WrapMonth(n + k);
                if (month5 != v.FinishingStartMonth) N(month5, BeefGroup::Finishing) = 0.0f;
            }
        }
        if (m == v.FinishingStartMonth) {
            const float bought =
                herd.NumberOfStockers == 0
                    ? std::max(0.0f, finishing - calvesSurviving)
                    : std::max(0.0f, finishing - (1.0f - loss(BeefGroup::Stockers)) * stockers);
            buy(m, BeefGroup::Stockers, bought, W(m, BeefGroup::Stockers));
            Herd.FeederCattleWeight = W(m, BeefGroup::Stockers);
        }
    }

    // A backgrounding farm, whatever the group: a twelfth of the year's
    // throughput every month, the finished cattle at the final weight times
    // the mean intake stress over the finishing period. Each stage's cattle
    // gain on the farm what the month's rations fed them over the stage's
    // days: the share of the month's target gain that the group's mean gain
    // ratio stands for, a day of the stage (the planned gain when the
    // rations met the needs and cattle can gain it in the stage). The
    // finishing cattle that came from backgrounding start that much lighter
    // than the start finish weight.
    void BackgroundingMonth() {
        const float stress = StressMean(m);
        const Throughput throughput = BackgroundingThroughput();
        const float backgroundingRatio = T(BeefTable::MeanGainRatio, m, BeefGroup::Yearlings);
        const float finishingRatio = T(BeefTable::MeanGainRatio, m, BeefGroup::Finishing);
        const float backgrounded =
            WeightGained(v.WeaningWeight, herd.InitialFinishWeight, Gain(m, BeefGroup::Yearlings),
                         herd.BackgroundingPeriod, backgroundingRatio);
        const float fromBackgrounding = std::max(0.0f, (1.0f - loss(BeefGroup::Yearlings)) * olderHeifers +
                                                           (1.0f - loss(BeefGroup::Stockers)) * stockers);
        const float backgroundedShare =
            finishing > 0.0f ? std::min(1.0f, fromBackgrounding / finishing) : 0.0f;
        N(m, BeefGroup::Yearlings) = throughput.inBackground;
        W(m, BeefGroup::Yearlings) = Planned(m, BeefGroup::Yearlings);
        N(m, BeefGroup::Finishing) = throughput.inFinishing;
        W(m, BeefGroup::Finishing) = Planned(m, BeefGroup::Finishing) * Herd.IntakeStressFactor(m);
        if (herd.NumberOfOlderHeifers > 0) {
            buy(m, BeefGroup::Yearlings, olderHeifers / 12.0f, v.WeaningWeight);
            Herd.YoungHeiferWeight = v.WeaningWeight;
        }
        buy(m, BeefGroup::Finishing,
            std::max(0.0f, finishing - (1.0f - loss(BeefGroup::Yearlings)) * olderHeifers -
                               (1.0f - loss(BeefGroup::Stockers)) * stockers) /
                12.0f,
            herd.InitialFinishWeight);
        sell(m, BeefGroup::Yearlings,
             std::max(0.0f, (1.0f - loss(BeefGroup::Yearlings)) * olderHeifers / 12.0f -
                                (1.0f + loss(BeefGroup::Finishing)) * finishing / 12.0f),
             backgrounded);
        Herd.FeederCattleWeight = backgrounded;
        // Without a finishing period the cattle gain nothing here: they leave
        // at the weight they were bought at.
        Herd.FinishedCattleWeight =
            WeightGained(herd.InitialFinishWeight, herd.FinalFinishWeight * stress,
                         Gain(m, BeefGroup::Finishing), herd.FinishingPeriod, finishingRatio) -
            backgroundedShare * (herd.InitialFinishWeight - backgrounded);
        sell(m, BeefGroup::Finishing, (1.0f - loss(BeefGroup::Finishing)) * finishing / 12.0f,
             Herd.FinishedCattleWeight);
    }

    // Cows: culled after weaning; replacements bought for the calving.
    void Cows() {
        const float age = Age(m, BeefGroup::Cows);
        if (age > 216.0f && age <= 246.0f) {
            // The cows replaced less those lost: a herd that loses more cows
            // than it replaces culls none.
            const float culled = std::max(0.0f, (1.0f - so) - loss(BeefGroup::Cows)) * N(m, BeefGroup::Cows);
            sell(m, BeefGroup::Cows, culled, FDCOW.BeefBreedTable(BeefBreedRow::MatureWeight, Herd.HerdBreedRow));
            N(n, BeefGroup::Cows) = N(m, BeefGroup::Cows) - culled;
            const float score = so * 5.5f + (1.0f - so) * 6.5f;
            FatFree(n, BeefGroup::Cows) =
                W(n, BeefGroup::Cows) * kEmptyBodyShare * (1.0f - kFatPerScore * score);
            Herd.MatureCowWeight = W(m, BeefGroup::Cows);
        }
        // The month before the calving month, January calving included.
        if (m == WrapMonth(herd.CalvingDay / kCalvingMonthDays)) {
            buy(m, BeefGroup::Yearlings,
                std::max(0.0f, (1.0f - so) * cows - (1.0f - loss(BeefGroup::Yearlings)) * olderHeifers),
                W(m, BeefGroup::Yearlings));
            Herd.OlderHeiferWeight = W(m, BeefGroup::Yearlings);
        }
    }
};

}  // namespace

// Reads: BeefGroupTables, the herd counts and periods, the run values,
// GroupLossRates, OlderCowShare, ExtraCalfRate, IntakeStressFactor.
// Writes: BeefGroupTables Animals, BodyWeight, AgeDays, AnimalsToFeed,
// FatFreeWeight, FatFreeGainShare (and through growth FiberCapacity),
// BeefTransfers, the six class weights, FinishingStartMonth.
void UpdateBeefGroup(const AnimalGroup& group, const int& month) {
    MonthMove move(group, month);
    const AnimalGroup g = group;
    const int m = month;
    const int n = move.n;

    // --- The cows start the calving month at their planned weight
    if (m == move.cm) W(m, BeefGroup::Cows) = Planned(m, BeefGroup::Cows);

    // --- Growth into next month
    if (move.beefFarm && !(g == BeefGroup::Stockers && m == move.mw)) BeefMonthlyGrowth(g, m);

    // --- The group's own move
    if (g == BeefGroup::Calves) move.Calves();
    if (g == BeefGroup::YoungHeifers) move.YoungHeifers();
    if (g == BeefGroup::Stockers) move.Stockers();
    if (g == BeefGroup::Yearlings && move.beefFarm) move.Yearlings();
    if (g == BeefGroup::Finishing && move.beefFarm) move.Finishing();
    if (GENERAL.FarmType == FarmTypes::BeefBackgrounding) move.BackgroundingMonth();

    // --- The cows stay
    N(n, BeefGroup::Cows) = N(m, BeefGroup::Cows);
    if (g == BeefGroup::Cows) move.Cows();

    // --- Animals to feed next month
    for (AnimalGroup g : Each<AnimalGroup>()) T(BeefTable::AnimalsToFeed, n, g) = N(n, g);
}

// ---------------------------------------------------------------------------
// FeedBeefHerd
// ---------------------------------------------------------------------------
// Reads: BeefGroupTables, CalvingDay, BeefManagement, the optional-table flags.
// Writes: BeefGroupTables TargetGain and GrainFed (gain caps, cow condition), and through the
// routines it calls the feed stocks, intakes, excretion, transfers and the
// next month's groups.
void FeedBeefHerd(const int& farmType, const int& year, const int& month, const float& days, float& pasture) {
    const int m = month;
    const int n = NextMonth(m);
    const int cm = CalvingMonth();

    // --- Target gains: at least the planned weight of next month, capped
    for (AnimalGroup g : Each<AnimalGroup>()) {
        if (m != cm) Gain(m, g) = std::max(Gain(m, g), (Planned(n, g) - W(m, g)) / kDaysPerMonth);
        Gain(m, g) = std::min(Gain(m, g), g == BeefGroup::Finishing ? kFinishingGainCap : kGainCap);
    }

    // --- Pasture and silage for the month
    AllocateBeefPasture(m);

    // --- Cows, with a condition target before calving
    auto& rationTable = state.rationTable;
    auto& dietTable = state.dietTable;
    int& tableRow = state.tableRow;
    if (N(m, BeefGroup::Cows) > 0.0f) {
        const float empty = kEmptyBodyShare * W(m, BeefGroup::Cows);
        const float score = ((empty - FatFree(m, BeefGroup::Cows)) / empty) / kFatPerScore;
        const float daysToCalving = static_cast<float>(kDaysPerYear) - Age(m, BeefGroup::Cows);
        const int monthsToCalving = static_cast<int>(daysToCalving / kDaysPerMonth);
        Gain(m, BeefGroup::Cows) = 0.0f;
        T(BeefTable::GrainFed, m, BeefGroup::Cows) = Flag(BeefOption::GrainFed, BeefGroup::Cows);
        if (monthsToCalving < kCowCatchUpMonths &&
            score < 5.6f - 0.2f * static_cast<float>(monthsToCalving)) {
            const float targetWeight = FatFree(m, BeefGroup::Cows) / kScoreFiveAndAHalfShare;
            const float catchUp = monthsToCalving <= 2 ? 1.0f : 2.0f;
            Gain(m, BeefGroup::Cows) = (targetWeight - W(m, BeefGroup::Cows)) * catchUp / daysToCalving;
            T(BeefTable::GrainFed, m, BeefGroup::Cows) = 1.0f;
        }
        FeedBeefGroup(BeefGroup::Cows, m, days, pasture, tableRow, rationTable, dietTable);
    }

    // --- Calves old enough to eat (younger ones live on milk), then the growing groups
    if (N(m, BeefGroup::Calves) > 0.0f) {
        if (Age(m, BeefGroup::Calves) >= kCalfFeedingAge) {
            FeedBeefGroup(BeefGroup::Calves, m, days, pasture, tableRow, rationTable, dietTable);
        } else {
            SuckleBeefCalves(m);
        }
    }
    for (AnimalGroup g : {BeefGroup::YoungHeifers, BeefGroup::Yearlings, BeefGroup::Stockers, BeefGroup::Finishing}) {
        if (N(m, g) > 0.0f) FeedBeefGroup(g, m, days, pasture, tableRow, rationTable, dietTable);
    }

    // --- Into next month
    for (AnimalGroup g : {BeefGroup::Stockers, BeefGroup::Finishing, BeefGroup::Yearlings, BeefGroup::YoungHeifers,
                  BeefGroup::Calves, BeefGroup::Cows}) {
        if (N(m, g) > 0.0f) UpdateBeefGroup(g, m);
    }

    // --- Optional tables
    if (FDCOW.FeedNutrientTableFlag == 1 && year == 1 && m == 6) {
        WriteFeedNutrientTable(farmType, year, dietTable, FDCOW.FeedPropertyTable);
    }
    if (FDCOW.RationTableFlag == 1) {
        WriteRationTable(farmType, month, year, days, rationTable, dietTable);
        WriteDietTable(farmType, year, dietTable, FDCOW.FeedPropertyTable);
    }

    // --- The tables live for one month
    rationTable = {};
    dietTable = {};
    tableRow = 0;
}
