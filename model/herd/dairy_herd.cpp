// The dairy herd by feeding periods: the herd set up from week-by-week
// lactation and growth curves once a run, the seasonal herd rebuilt at the
// start of each period, and the feeding of the six groups in a fixed order.
//
// Called by: SimulateFarm (SetUpDairyHerd), SimulateHerdYear
// (UpdateDairyHerd, FeedDairyHerd), InitModelState (ResetDairyHerdState).
// Calls: FeedDairyGroup (dairy_feeding.cpp), WriteFeedNutrientTable,
// WriteRationTable, WriteDietTable (optional_file.cpp), StopForFarmValue,
// StopForFarmValues, StopNamingFarmValues, FarmMember, FarmFileValue,
// FarmFileLineOf, FarmValueText, numio::Format, ResetDairyFeedingState.
#include "model/herd/dairy_herd.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "farmdata/farm_file.h"
#include "farmdata/farmrecord.h"
#include "farmdata/model_messages.h"
#include "farmdata/numio.h"
#include "model/herd/dairy_feeding.h"
#include "model/herd/ration_lp.h"
#include "model/herd_state.h"
#include "records/records.h"
#include "reports/optional_file.h"

namespace {

// ---------------------------------------------------------------------------
// Constants
// ---------------------------------------------------------------------------
constexpr float kReferenceCowWeight = 690.0f;  // [kg] mature weight of the curves' reference cow
constexpr float kCalfWeightFactor = 43.0f;     // [kg] calf birth weight per unit weight ratio
constexpr int kLastMilkWeek = 47;              // set-up: weeks with milk
constexpr int kDryFromWeek = 44;               // update: weeks from here on give no milk
constexpr float kFlattenedFrom = 9000.0f;      // [kg/cow/year] targets above it flatten the curves
constexpr float kFirstLactationLift = 3.5f;    // [kg/day] flattening after the peak
constexpr float kLaterLactationLift = 4.5f;
constexpr float kExtraHeiferShare = 1.5f;  // older heifers per unit ExtraHeiferRate and cow
constexpr float kExtraCalfRate = 0.04f;
constexpr auto kLossRates =
    FullTable<AxisTable<float, AnimalGroup>>({0.1f, 0.02f, 0.05f, 0.02f, 0.02f, 0.02f});
constexpr float kCurveScaleFactor = 0.9904f;  // planned milk share of the target
constexpr int kTotalWeeks = 43;               // weeks of the blended lactation total
constexpr float kHeiferGainDays = 730.0f;     // days from birth to calving of a heifer
// Weeks of lactation at the start of months 1-12 after calving.
constexpr auto kPeriodStartWeek = FullTable<Table<int, 12>>({1, 5, 9, 14, 18, 22, 27, 31, 36, 40, 44, 49});
constexpr int kSpringCalvingOffset = 3;  // periods from January to the spring calving month - 1
constexpr int kFallCalvingOffset = 9;
constexpr float kPregnancyStartWeek = 10.4f;
constexpr int kHeiferWeightsUntilWeek = 38;  // the class weights follow the herd before this week
constexpr int kYoungHeifersFromWeek = 13;    // young heifers are fed from this week of the cows

constexpr int kWeightNotAboveZero = 81;  // fatal: a body weight of the farm file not above 0
constexpr int kHeifersLosingWeight = 98;  // fatal: young heifers heavier than the older heifers
constexpr int kLiveWeightBought = 101;    // fatal: a herd that would buy more live weight than it sells

constexpr TraitSlot kFirst = TraitSlot::FirstLactation;  // slots of GroupTraits
constexpr TraitSlot kLater = TraitSlot::LaterLactation;
constexpr TraitSlot kGroup = TraitSlot::Group;

// ---------------------------------------------------------------------------
// State kept from period to period and year to year by UpdateDairyHerd
// ---------------------------------------------------------------------------
struct SeasonalState {
    float curveScale;      // k
    float lactationTotal;  // T, blended 43-week total [kg]
    float peakMilk;        // blended peak daily milk [kg/day]
    float heiferGain;      // h [kg/day]
    float yearlingWeight;  // Y [kg]
};
SeasonalState seasonal{};

// ---------------------------------------------------------------------------
// The curves of one lactation week
// ---------------------------------------------------------------------------

// Breed values the curves are scaled with.
struct Breed {
    float weightRatio;  // W: mature weight / 690 kg
    float milkFat;      // F [%]
    float intake;       // I: intake capacity factor
};

Breed BreedValues() {
    const int b = FDCOW.DairyBreed;
    return {FDCOW.DairyBreedTable(DairyBreedRow::MatureWeight, b) / kReferenceCowWeight, FDCOW.DairyBreedTable(DairyBreedRow::MilkFat, b),
            FDCOW.DairyBreedTable(DairyBreedRow::IntakeCapacity, b)};
}

// Daily milk of lactation week n, first and later lactations [kg/day].
float FirstMilk(float n) {
    return 24.12f * std::pow(n, 0.1782f) / std::exp(0.02095f * n);
}
float LaterMilk(float n) {
    return 33.95f * std::pow(n, 0.2208f) / std::exp(0.03395f * n);
}
// Milk fat of week n [%].
float MilkFat(const Breed& b, float n) {
    return b.milkFat * 1.4286f * std::pow(n, -0.24f) * std::exp(0.016f * n);
}
// Body weight curves of first and later lactations [kg]: x = n + 1.71 (first)
// or n + 1.57 (later) gives week n, one less gives the week before.
float FirstWeight(const Breed& b, float x) {
    return b.weightRatio * 567.0f * std::pow(x, -0.073f) * std::exp(0.00869f * x);
}
float LaterWeight(const Breed& b, float x) {
    return b.weightRatio * 690.0f * std::pow(x, -0.0803f) * std::exp(0.0072f * x);
}
// Fibre intake capacity of week n [% of body weight].
float FirstCapacity(const Breed& b, float n) {
    return b.intake * 0.564f * std::pow(n + 0.857f, 0.36f) / std::exp(0.0186f * (n + 0.857f));
}
float LaterCapacity(const Breed& b, float n) {
    return b.intake * 0.388f * std::pow(n + 3.0f, 0.588f) / std::exp(0.0277f * (n + 3.0f));
}

// The week's body weights, their daily change and the fibre capacities of
// both slots. The change is kept from the week before in the last week of the
// cycle, so the object lives across the weeks it is advanced through.
struct WeekBody {
    Table<float, 2, 1, TraitSlot> weight{};  // the two lactation slots
    Table<float, 2, 1, TraitSlot> change{};
    Table<float, 2, 1, TraitSlot> capacity{};

    void Advance(const Breed& b, int week) {
        const float n = static_cast<float>(week);
        weight(kFirst) = FirstWeight(b, n + 1.71f);
        weight(kLater) = LaterWeight(b, n + 1.57f);
        if (week < kLactationCycleWeeks) {
            change(kFirst) = (weight(kFirst) - FirstWeight(b, n + 0.71f)) / 7.0f;
            change(kLater) = (weight(kLater) - LaterWeight(b, n + 0.57f)) / 7.0f;
        }
        capacity(kFirst) = FirstCapacity(b, n);
        capacity(kLater) = LaterCapacity(b, n);
    }
};

// The traits from milk to weight change of group g's two lactation slots := 0.
void ClearCowSlots(AnimalGroup g) {
    for (TraitSlot slot : Each(kFirst, kLater)) {
        for (Trait t : Each(Trait::Milk, Trait::WeightChange)) FDCOW.GroupTraits(t, g, slot) = 0.0f;
    }
}

// Adds the week's body weight, change and capacity, divided by `weeks`, to
// the two lactation slots.
void AddBody(AnimalGroup g, const WeekBody& body, float weeks) {
    auto& traits = FDCOW.GroupTraits;
    for (TraitSlot slot : Each(kFirst, kLater)) {
        traits(Trait::BodyWeight, g, slot) += body.weight(slot) / weeks;
        traits(Trait::WeightChange, g, slot) += body.change(slot) / weeks;
        traits(Trait::FibreCapacity, g, slot) += body.capacity(slot) / weeks;
    }
}

// The group slot of group g: the animals of the two lactation slots, and,
// when there are any, the traits from milk to weight change as their
// animal-weighted means.
void BlendGroupSlot(AnimalGroup g) {
    auto& traits = FDCOW.GroupTraits;
    const float first = traits(Trait::Animals, g, kFirst);
    const float later = traits(Trait::Animals, g, kLater);
    const float animals = first + later;
    traits(Trait::Animals, g, kGroup) = animals;
    if (animals > 0.0f) {
        for (Trait t : Each(Trait::Milk, Trait::WeightChange)) {
            traits(t, g, kGroup) = (first * traits(t, g, kFirst) + later * traits(t, g, kLater)) / animals;
        }
    }
}

float LargestLaterWeight() {
    float largest = 0.0f;
    for (AnimalGroup g : Each(DairyGroup::EarlyLactation, DairyGroup::LateLactation)) largest = std::max(largest, FDCOW.GroupTraits(Trait::BodyWeight, g, kLater));
    return largest;
}

bool NoHerd() {
    return FDCOW.NumberOfCows + FDCOW.NumberOfOlderHeifers + FDCOW.NumberOfYoungHeifers == 0;
}

// The body weights of the farm file that the requirements take roots and
// powers of: the breed's mature weight (line 54, the breed's column) and the
// two heifer groups' weights (column 4 of lines 52 and 53). One that is not
// above 0 (a hand-edited file) stops the run, naming its line and value; so
// do young heifers heavier than the older heifers, naming both.
void CheckDairyHerdValues() {
    const struct {
        float weight;
        std::string member;
        const char* name;
    } weights[] = {
        {FDCOW.DairyBreedTable(DairyBreedRow::MatureWeight, FDCOW.DairyBreed),
         FarmMember("DairyBreedTable", Position(DairyBreedRow::MatureWeight), FDCOW.DairyBreed),
         "breed body weight"},
        {FDCOW.GroupTraits(Trait::BodyWeight, DairyGroup::YoungHeifers, TraitSlot::Group),
         FarmMember("HeiferTraits", 1, Position(Trait::BodyWeight)), "young heifer weight"},
        {FDCOW.GroupTraits(Trait::BodyWeight, DairyGroup::OlderHeifers, TraitSlot::Group),
         FarmMember("HeiferTraits", 2, Position(Trait::BodyWeight)), "older heifer weight"},
    };
    for (const auto& w : weights) {
        if (!(w.weight > 0.0f)) StopForFarmValue(kWeightNotAboveZero, w.member, w.name, w.weight);
    }
    // The young heifers grow into the older heifers. Heavier young heifers
    // would lose weight as they grow, and the live weight the farm sells
    // (young heifers not raised on at their weight, older heifers at theirs)
    // falls below none for a herd of more older than young heifers: the run
    // stops, naming both weights, either of which may be the one out of place.
    const auto& young = weights[1];
    const auto& older = weights[2];
    if (young.weight > older.weight) {
        StopForFarmValues(kHeifersLosingWeight, young.member, young.name, young.weight, older.member, older.name,
                          older.weight);
    }
    // The share of first-lactation cows splits every cow group in two: one
    // outside 0 to 100 % gives a negative number of cows to the other part.
    const float p = FDCOW.FirstLactationPercent;
    if (!(p >= 0.0f && p <= 100.0f))
        StopForFarmValue(kShareOutOfRangeMessage, "FirstLactationPercent", "first-lactation %", p);
}

// The live weight the herd sells is the weight of its cows culled, heifers
// and calves beyond those it keeps, less the weight of those it buys
// (DairyLiveWeightSold). Each class grows into the next, so a herd whose
// classes weigh each no less than the one before sells at least its calves;
// a herd that buys replacements heavier than the cows it culls (older
// heifers of a weight above the mature cows') or keeps young heifers lighter
// than its calves can buy more than it sells, and its nitrogen and carbon in
// meat would fall below none, to be taken as fed. Where the weights of the
// classes hold for the whole run (every calving strategy but spring and
// fall calving, whose herd of each period weighs what its own growth curves
// give), the set-up stops the run, naming the weights, the counts and the
// live weight of each class sold or bought.
void CheckDairyLiveWeightSold() {
    if (FDCOW.CalvingStrategy == 1 || FDCOW.CalvingStrategy == 2) return;
    const float sold = DairyLiveWeightSold();
    if (!(sold < 0.0f)) return;
    const float cows = static_cast<float>(FDCOW.NumberOfCows);
    const float replaced = cows * FDCOW.FirstLactationPercent / 100.0f;
    const float older = static_cast<float>(FDCOW.NumberOfOlderHeifers);
    const float young = static_cast<float>(FDCOW.NumberOfYoungHeifers);
    const int b = FDCOW.DairyBreed;
    const std::string olderWeight = FarmMember("HeiferTraits", 2, Position(Trait::BodyWeight));
    const std::string youngWeight = FarmMember("HeiferTraits", 1, Position(Trait::BodyWeight));
    const std::string matureWeight = FarmMember("DairyBreedTable", Position(DairyBreedRow::MatureWeight), b);
    const std::string text = numio::Format(
        "older heifer weight %s, line %d young heifer weight %s, line %d breed body weight %s, line %d cows %s, "
        "older heifers %s, young heifers %s and line %d first-lactation %% %s: the herd would sell %.1f kg of "
        "live weight a year (head sold, below 0 bought: %.1f cows culled at %.1f kg, %.1f older heifers at "
        "%.1f kg, %.1f young heifers at %.1f kg, %.1f calves at %.1f kg)",
        FarmValueText(FarmFileValue(olderWeight)), FarmFileLineOf(youngWeight),
        FarmValueText(FarmFileValue(youngWeight)), FarmFileLineOf(matureWeight),
        FarmValueText(FarmFileValue(matureWeight)), FarmFileLineOf("Cows"), FarmValueText(FarmFileValue("Cows")),
        FarmValueText(FarmFileValue("OlderHeifers")), FarmValueText(FarmFileValue("YoungHeifers")),
        FarmFileLineOf("FirstLactationPercent"), FarmValueText(FarmFileValue("FirstLactationPercent")),
        static_cast<double>(sold), static_cast<double>(replaced), static_cast<double>(Herd.MatureCowWeight),
        static_cast<double>(older - replaced), static_cast<double>(Herd.OlderHeiferWeight),
        static_cast<double>(young - older), static_cast<double>(Herd.YoungHeiferWeight),
        static_cast<double>(cows - young), static_cast<double>(Herd.CalfWeight));
    StopNamingFarmValues(kLiveWeightBought, FarmFileLineOf(olderWeight), text,
                         {olderWeight, youngWeight, matureWeight, "Cows", "OlderHeifers", "YoungHeifers",
                          "FirstLactationPercent"});
}

}  // namespace

// ---------------------------------------------------------------------------
// SetUpDairyHerd
// ---------------------------------------------------------------------------
void SetUpDairyHerd() {
    // --- No herd: nothing to set up
    if (NoHerd()) return;
    CheckDairyHerdValues();

    auto& traits = FDCOW.GroupTraits;
    const float cows = static_cast<float>(FDCOW.NumberOfCows);
    const float P = FDCOW.FirstLactationPercent;
    const Breed breed = BreedValues();
    const float W = breed.weightRatio;

    // --- Extra heifers, loss rates
    // A negative rate raises fewer heifers, never fewer than none.
    FDCOW.NumberOfOlderHeifers =
        std::max(0, static_cast<int>(static_cast<float>(FDCOW.NumberOfOlderHeifers) +
                                     kExtraHeiferShare * FDCOW.ExtraHeiferRate * cows));
    Herd.ExtraCalfRate = kExtraCalfRate;
    for (AnimalGroup g : Each<AnimalGroup>())
        Herd.GroupLossRates(g) = FDCOW.CattleMortalityFactor * kLossRates(g);

    // --- Week bounds of groups 1-4
    Table<int, 5, 0> bound{};
    for (AnimalGroup g : Each(DairyGroup::EarlyLactation, DairyGroup::LateLactation)) {
        const int i = Position(g);
        bound(i) = static_cast<int>(
            static_cast<float>(bound(i - 1)) +
            static_cast<float>(kLactationCycleWeeks) * FDCOW.LactationGroupShares(g) / 100.0f + 0.5f);
    }
    bound(Position(DairyGroup::DryCows)) = kLactationCycleWeeks;

    // --- Curves averaged over each group's weeks
    const bool flatten = FDCOW.TargetMilkYield > kFlattenedFrom;
    float peak1 = 0.0f;
    float peak2 = 0.0f;
    float yearMilk = 0.0f;  // M: yearly milk of one average cow [kg]
    WeekBody body;
    for (AnimalGroup g : Each(DairyGroup::EarlyLactation, DairyGroup::DryCows)) {
        ClearCowSlots(g);
        const int first = bound(Position(g) - 1) + 1;
        const int last = bound(Position(g));
        const float weeks = static_cast<float>(last - first + 1);
        for (int week = first; week <= last; ++week) {
            const float n = static_cast<float>(week);
            if (week <= kLastMilkWeek) {
                float y1 = FirstMilk(n);
                float y2 = LaterMilk(n);
                if (flatten) {
                    peak1 = std::max(peak1, y1);
                    peak2 = std::max(peak2, y2);
                    y1 = std::min(peak1, y1 + kFirstLactationLift);
                    y2 = std::min(peak2, y2 + kLaterLactationLift);
                }
                traits(Trait::Milk, g, kFirst) += y1 / weeks;
                traits(Trait::Milk, g, kLater) += y2 / weeks;
            }
            const float fat = IsLactating(g) ? MilkFat(breed, n) : 0.0f;
            traits(Trait::MilkFat, g, kFirst) += fat / weeks;
            traits(Trait::MilkFat, g, kLater) += fat / weeks;
            body.Advance(breed, week);
            AddBody(g, body, weeks);
        }
        const float S = FDCOW.LactationGroupShares(g);
        yearMilk += S * 3.65f *
                    (P * traits(Trait::Milk, g, kFirst) / 100.0f +
                     (1.0f - P / 100.0f) * traits(Trait::Milk, g, kLater));
        traits(Trait::Animals, g, kFirst) = P * S * cows / 10000.0f;
        traits(Trait::Animals, g, kLater) = (1.0f - P / 100.0f) * S * cows / 100.0f;
    }

    // --- One late-lactation group for everything but fresh first-lactation cows
    if (FDCOW.CalvingStrategy == 3) {
        traits(Trait::Animals, DairyGroup::LateLactation, kFirst) += traits(Trait::Animals, DairyGroup::DryCows, kFirst);
        traits(Trait::Animals, DairyGroup::DryCows, kFirst) = 0.0f;
        traits(Trait::Animals, DairyGroup::LateLactation, kLater) =
            traits(Trait::Animals, DairyGroup::EarlyLactation, kLater) + traits(Trait::Animals, DairyGroup::MidLactation, kLater) +
            traits(Trait::Animals, DairyGroup::LateLactation, kLater) + traits(Trait::Animals, DairyGroup::DryCows, kLater);
        for (AnimalGroup g : {DairyGroup::EarlyLactation, DairyGroup::MidLactation, DairyGroup::DryCows}) traits(Trait::Animals, g, kLater) = 0.0f;
    }

    // --- Heifers
    traits(Trait::Animals, DairyGroup::YoungHeifers, kLater) = static_cast<float>(FDCOW.NumberOfYoungHeifers);
    traits(Trait::Animals, DairyGroup::OlderHeifers, kLater) = static_cast<float>(FDCOW.NumberOfOlderHeifers);
    for (AnimalGroup g : Each(DairyGroup::YoungHeifers, DairyGroup::OlderHeifers)) {
        traits(Trait::BodyWeight, g, kGroup) *= W;
        traits(Trait::WeightChange, g, kGroup) *= W;
    }

    // --- Milk of the lactating groups scaled to the target
    if (yearMilk > 0.0f) {
        for (AnimalGroup g : Each(DairyGroup::EarlyLactation, DairyGroup::LateLactation)) {
            for (TraitSlot slot : Each(kFirst, kLater)) {
                traits(Trait::Milk, g, slot) =
                    traits(Trait::Milk, g, slot) * FDCOW.TargetMilkYield / yearMilk;
            }
        }
    }

    // --- Group values
    for (AnimalGroup g : Each<AnimalGroup>()) {
        if (IsMatureCow(g)) {
            BlendGroupSlot(g);
        } else {
            traits(Trait::Animals, g, kGroup) =
                traits(Trait::Animals, g, kFirst) + traits(Trait::Animals, g, kLater);
        }
    }

    // --- Weights of the herd's classes
    Herd.CalfBirthWeight = kCalfWeightFactor * W;
    Herd.CalfWeight = Herd.CalfBirthWeight;
    if (FDCOW.NumberOfCows == 0) {
        Herd.YoungHeiferWeight =
            (traits(Trait::BodyWeight, DairyGroup::YoungHeifers, kGroup) + traits(Trait::BodyWeight, DairyGroup::OlderHeifers, kGroup)) / 2.0f;
        Herd.OlderHeiferWeight = traits(Trait::BodyWeight, DairyGroup::EarlyLactation, kFirst);
    } else {
        Herd.YoungHeiferWeight = traits(Trait::BodyWeight, DairyGroup::YoungHeifers, kGroup);
        Herd.OlderHeiferWeight = traits(Trait::BodyWeight, DairyGroup::OlderHeifers, kGroup);
    }
    Herd.MatureCowWeight = LargestLaterWeight();
    CheckDairyLiveWeightSold();
}

// ---------------------------------------------------------------------------
// UpdateDairyHerd
// ---------------------------------------------------------------------------
void UpdateDairyHerd(const int& period) {
    // --- No herd: nothing to update
    if (NoHerd()) return;

    auto& traits = FDCOW.GroupTraits;
    const float cows = static_cast<float>(FDCOW.NumberOfCows);
    const float P = FDCOW.FirstLactationPercent;
    const Breed breed = BreedValues();
    const float W = breed.weightRatio;
    const float target = FDCOW.TargetMilkYield;
    const float fedToEarly = traits(Trait::MilkFed, DairyGroup::EarlyLactation, kGroup);

    // --- Clear the cow groups
    for (AnimalGroup g : Each(DairyGroup::EarlyLactation, DairyGroup::DryCows)) {
        FDCOW.GroupAnimals(g) = 0.0f;
        FDCOW.GroupPlannedMilk(g) = 0.0f;
        for (TraitSlot slot : Each(kFirst, kGroup)) {
            for (Trait t : Each(Trait::Animals, Trait::WeightChange)) traits(t, g, slot) = 0.0f;
        }
    }

    // --- Lactation total and peak, renewed in period 1
    if (period == 1) {
        float T1 = 0.0f;
        float T2 = 0.0f;
        seasonal.peakMilk = 0.0f;
        for (int week = 1; week <= kTotalWeeks; ++week) {
            const float n = static_cast<float>(week);
            T1 += 7.0f * FirstMilk(n);
            T2 += 7.0f * LaterMilk(n);
            seasonal.peakMilk =
                std::max(seasonal.peakMilk, P * FirstMilk(n) / 100.0f + (1.0f - P / 100.0f) * LaterMilk(n));
        }
        seasonal.lactationTotal = P * T1 / 100.0f + (1.0f - P / 100.0f) * T2;
        if (fedToEarly == 0.0f) {
            seasonal.curveScale = std::min(1.0f, kCurveScaleFactor * target / seasonal.lactationTotal);
        }
    }

    // --- Month since calving, lactation week and group of the period
    int m = period - (FDCOW.CalvingStrategy == 1 ? kSpringCalvingOffset : kFallCalvingOffset);
    if (m < 1) m += 12;
    const int w = kPeriodStartWeek(m);
    AnimalGroup G = DairyGroup::DryCows;
    if (w <= 8) {
        G = DairyGroup::EarlyLactation;
    } else if (w <= 20) {
        G = DairyGroup::MidLactation;
    } else if (w <= 43) {
        G = DairyGroup::LateLactation;
    }

    // --- Curve scale: to the target before the peak, to the early-lactation result after it
    if (w < 10) seasonal.curveScale = kCurveScaleFactor * target / seasonal.lactationTotal;
    if (w >= 9 && w <= 13) seasonal.curveScale = fedToEarly / seasonal.peakMilk;
    const float k = seasonal.curveScale;

    // --- The four weeks of the period
    WeekBody body;
    for (int week = w; week <= w + 3; ++week) {
        const float n = static_cast<float>(week);
        if (week < kDryFromWeek) {
            traits(Trait::Milk, G, kFirst) += k * FirstMilk(n) / 4.0f;
            traits(Trait::Milk, G, kLater) += k * LaterMilk(n) / 4.0f;
            traits(Trait::MilkFat, G, kFirst) += MilkFat(breed, n) / 4.0f;
            traits(Trait::MilkFat, G, kLater) += MilkFat(breed, n) / 4.0f;
        }
        body.Advance(breed, week);
        AddBody(G, body, 4.0f);
    }

    // --- Animals
    traits(Trait::Animals, G, kFirst) = P * cows / 100.0f;
    traits(Trait::Animals, G, kLater) = (1.0f - P / 100.0f) * cows;

    // --- Calves and heifers
    if (period == 1) {
        Herd.CalfBirthWeight = kCalfWeightFactor * W;
        seasonal.heiferGain = W * 567.0f * std::pow(2.71f, -0.073f) * std::exp(0.0235499f) / kHeiferGainDays;
        seasonal.yearlingWeight = Herd.CalfBirthWeight + 1.1f * seasonal.heiferGain * kDaysPerYearF;
    }
    const float h = seasonal.heiferGain;
    const float weekDays = 7.0f * static_cast<float>(w);
    traits(Trait::WeightChange, DairyGroup::YoungHeifers, kGroup) = 1.1f * h;
    traits(Trait::WeightChange, DairyGroup::OlderHeifers, kGroup) = 0.9f * h;
    traits(Trait::BodyWeight, DairyGroup::YoungHeifers, kGroup) = Herd.CalfBirthWeight + 1.1f * h * weekDays;
    traits(Trait::BodyWeight, DairyGroup::OlderHeifers, kGroup) = seasonal.yearlingWeight + 0.9f * h * weekDays;

    // --- Group value and the period's herd
    BlendGroupSlot(G);
    FDCOW.GroupAnimals(G) = cows;
    FDCOW.GroupAnimals(DairyGroup::YoungHeifers) = w < kYoungHeifersFromWeek ? 0.0f : static_cast<float>(FDCOW.NumberOfYoungHeifers);
    FDCOW.GroupAnimals(DairyGroup::OlderHeifers) = static_cast<float>(FDCOW.NumberOfOlderHeifers);
    FDCOW.GroupPlannedMilk(G) = traits(Trait::Milk, G, kGroup);

    // --- Pregnancy of the herd
    Herd.DaysPregnant = std::max(0.0f, (static_cast<float>(w) - kPregnancyStartWeek) * 7.0f);

    // --- Weights of the herd's classes, until week 37
    if (w < kHeiferWeightsUntilWeek) {
        Herd.YoungHeiferWeight = traits(Trait::BodyWeight, DairyGroup::YoungHeifers, kGroup);
        Herd.OlderHeiferWeight = traits(Trait::BodyWeight, DairyGroup::OlderHeifers, kGroup);
        Herd.MatureCowWeight =
            FDCOW.NumberOfCows == 0 ? LargestLaterWeight() : traits(Trait::BodyWeight, G, kGroup);
        Herd.CalfWeight = Herd.CalfBirthWeight;
    }
}

// ---------------------------------------------------------------------------
// FeedDairyHerd
// ---------------------------------------------------------------------------
void FeedDairyHerd(const int& farmType, const int& year, const int& period, const float& periodDays,
                   Table<float, kYearSlots>& herdMilkByYear, FeedTable<float>& startStocks) {
    auto& traits = FDCOW.GroupTraits;

    // --- The period's animals and planned milk
    for (AnimalGroup g : Each<AnimalGroup>()) {
        traits(Trait::Animals, g, kGroup) = FDCOW.GroupAnimals(g);
        traits(Trait::Milk, g, kGroup) = FDCOW.GroupPlannedMilk(g);
    }

    auto feed = [&](AnimalGroup g) {
        if (traits(Trait::Animals, g, kGroup) > 0.0f) {
            FeedDairyGroup(g, period, periodDays, startStocks, Herd.TableRow, Herd.RationTable,
                           Herd.DietTable);
        }
    };

    // --- Dry cows, older and young heifers, early lactation
    for (AnimalGroup g : {DairyGroup::DryCows, DairyGroup::OlderHeifers, DairyGroup::YoungHeifers, DairyGroup::EarlyLactation}) feed(g);

    // --- Mid and late lactation follow early lactation's shortfall
    const float fed = traits(Trait::MilkFed, DairyGroup::EarlyLactation, kGroup);
    const float planned = traits(Trait::Milk, DairyGroup::EarlyLactation, kGroup);
    if (fed < planned) {
        const float r = fed / planned;
        traits(Trait::Milk, DairyGroup::MidLactation, kGroup) *= r;
        traits(Trait::Milk, DairyGroup::LateLactation, kGroup) *= r;
    }

    // --- Mid and late lactation
    for (AnimalGroup g : {DairyGroup::MidLactation, DairyGroup::LateLactation}) feed(g);

    // --- Optional tables
    if (FDCOW.FeedNutrientTableFlag == 1 && year == 1) {
        WriteFeedNutrientTable(farmType, year, Herd.DietTable, FDCOW.FeedPropertyTable);
    }
    if (FDCOW.RationTableFlag == 1) {
        WriteRationTable(farmType, period, year, periodDays, Herd.RationTable, Herd.DietTable);
        WriteDietTable(farmType, year, Herd.DietTable, FDCOW.FeedPropertyTable);
    }

    // --- Empty tables for the next period
    Herd.RationTable = {};
    Herd.DietTable = {};
    Herd.TableRow = 0;

    // --- The period's milk, as each group was fed, with its plan and its nitrogen
    for (AnimalGroup g : Each(DairyGroup::EarlyLactation, DairyGroup::DryCows)) {
        const float fed = FDCOW.GroupAnimals(g) * traits(Trait::MilkFed, g, kGroup) * periodDays;
        herdMilkByYear(year) += fed;
        Herd.FedMilkOfYear(g) += fed;
        Herd.FedMilkNitrogenOfYear(g) += fed * MilkNitrogenShare(traits(Trait::MilkFat, g, kGroup));
        Herd.PlannedMilkOfYear(g) += FDCOW.GroupAnimals(g) * FDCOW.GroupPlannedMilk(g) * periodDays;
    }
}

MilkFatRange LactationMilkFatRange() {
    const Breed breed = BreedValues();
    MilkFatRange range{MilkFat(breed, 1.0f), MilkFat(breed, 1.0f)};
    for (int week = 2; week <= kLactationCycleWeeks; ++week) {
        const float fat = MilkFat(breed, static_cast<float>(week));
        range.least = std::min(range.least, fat);
        range.most = std::max(range.most, fat);
    }
    return range;
}

void ResetDairyHerdState() {
    seasonal = {};
    ResetDairyFeedingState();
}
