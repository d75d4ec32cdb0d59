// The ration linear programme: five feed columns, nine constraint rows, a
// dense big-M simplex, and the dairy and beef loops around it.
//
// Called by: FeedDairyGroup, FeedBeefGroup; the beef herd's stops
// (RationInputsText, RationInputMembers, HerdGroupName).
// Calls: DairyRequirements, BeefRequirements (through the installed
// requirement routines), ModelMessage, BreedMilkEntry, StopForFarmValue,
// StopNamingFarmValues, FarmMember, FarmFileFieldOf, FarmFileLineOf,
// FarmValueText, numio::Format.
#include "model/herd/ration_lp.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "farmdata/farm_file.h"
#include "farmdata/model_messages.h"
#include "farmdata/numio.h"
#include "farmdata/run_state.h"
#include "model/herd/beef_requirements.h"
#include "model/herd/dairy_requirements.h"
#include "model/herd_state.h"
#include "records/physical_constants.h"
#include "records/records.h"

namespace {

// ---------------------------------------------------------------------------
// Solver constants
// ---------------------------------------------------------------------------

// Tableau entries at most this large are set to zero after a row update.
constexpr double kPivotZero = 1e-8;
// Start of the running minimum of the ratio test; larger ratios never leave.
constexpr double kNoRatio = 99e8;
// A column enters only when its reduced cost is below minus this share of
// the magnitudes it was summed from. With artificials basic those terms carry
// the big M, whose rounding residue would otherwise pass for a reduced cost.
constexpr double kReducedCostTolerance = 1e-13;
// Levels within this share of the largest right-hand side are rounding
// residue: an artificial there counts as out of the basis and a feed amount
// there reads as zero.
constexpr double kLevelTolerance = 1e-11;

// ---------------------------------------------------------------------------
// Ration constants
// ---------------------------------------------------------------------------

constexpr int kMaxIntakeChecks = 10;      // dairy fixed-point solutions per call
constexpr int kMaxBeefPasses = 100;       // beef requirement evaluations per call
constexpr float kMilkStep = 0.995f;       // milk target kept per infeasible try
constexpr float kLowestMilk = 1.0f;       // [kg/day] no milk steps at or below
constexpr float kGainStep = 0.95f;        // gain ratio kept per step
constexpr float kLowestGainRatio = 0.3f;  // no infeasibility steps at or below
constexpr float kLowestGrainGainRatio = 0.1f;
constexpr double kIntakeChange = 0.01;   // relative intake change that repeats the requirements
constexpr float kNoLimit = 100.0f;       // [kg DM/day] limit of a feed without a maximum
constexpr float kNoRequirement = 1e-5f;  // calf requirement treated as none
constexpr float kLeastIntake = 1e-5f;    // smallest intake written to the diet table
constexpr double kGainNitrogen = 0.028;  // [kg N per kg of live weight gained]

// Message numbers.
constexpr int kNoFeasibleRation = 40;
constexpr int kUnknownRowType = 41;
constexpr int kNegativeRightHandSide = 42;
constexpr int kNothingEnters = 43;
constexpr int kPassLimit = 44;
constexpr int kUnbreakableTie = 45;
constexpr int kNothingLeaves = 46;
constexpr int kDietFeedsNoGain = 94;  // fatal: a specified diet cannot feed three tenths of the gain
constexpr int kGroupUnfed = 97;       // fatal: a ration far below what its group needs to keep itself

// A ration that cannot feed its group: the run stops when a group's ration
// holds less than this share of the net energy the group needs to keep
// itself (its maintenance, with its activity, cold and heat stress), the
// ration's energy taken at the feeds' own net energy, with the milk a
// suckling calf drinks. The feeds' own values are those of the feed tables,
// without the feed efficiency adjustment (which lets the programme count
// every feed's energy that many times, so that it feeds that much less) and
// without an ionophore's gain: the herd's respiration, methane and milk
// follow its weights and needs, not its feed, so a herd fed this far below
// its maintenance would breathe out carbon it never ate, and its weights
// would no longer follow what it is fed. On the realistic farms (every
// example farm with each quantity at 0.7 and at 1.4 times its value, and
// 500 with several scaled at once) no group eats less than 0.70 of its
// maintenance (cows losing condition on rations that miss their needs);
// the last solution kept of a programme that no feed, supplement or
// feeding level lets meet the group's needs holds a fifth to less than a
// half of it.
constexpr float kLeastShareOfMaintenance = 0.5f;

// The messages of the ration programme name the simulated year, as every
// warning of the year does, so that the warning file tells in which year a
// ration met them (and counts them by year).
void Message(int number, int value) {
    ModelMessage(number, value, GENERAL.RunControl.SimulationYear, " ", 1);
}

RequirementRoutines& InstalledRoutines() {
    static RequirementRoutines routines{DairyRequirements, BeefRequirements};
    return routines;
}

// Whether an artificial column is basic at a level above rounding residue.
bool ArtificialLeft(int rowCount, const LpRowValues& b, const LpColumnValues& c, const LpRowIndex& basis,
                    double zeroLevel) {
    for (int i = 1; i <= rowCount; ++i) {
        if (c(basis(i)) == ArtificialPenalty && std::fabs(b(i)) > zeroLevel) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// The five columns of one call
// ---------------------------------------------------------------------------

// Feed slots: 1-4 make up the forage mix x1; 5-8 are x2..x5.
constexpr int kSlots = 8;

struct FeedSlotValues {
    float netEnergy;  // [Mcal/kg DM]
    float fill;
    float fibre;  // effective fibre
    float crudeProtein;
    float degradableProtein;
    float undegradableProtein;  // digestible undegradable protein
    float proteinFactor;
};

// Coefficients of the five columns x1..x5 (x1 the forage mix).
struct RationColumns {
    Table<FeedSlotValues, kLpStructural> feed;
    Table<double, kLpStructural> cost;  // c1..c5, maximised
};

FeedSlotValues SlotValues(int slot, Feed feed, AnimalGroup group, bool beefFarm) {
    const auto& table = FDCOW.FeedPropertyTable;
    FeedSlotValues v{};
    v.netEnergy = FDCOW.FeedEfficiencyAdjustment * table(FeedProperty::NetEnergy, feed);
    if (beefFarm && FDCOW.BeefManagement(BeefOption::Ionophore, group) == 1) v.netEnergy *= kIonophoreEnergy;
    v.fill = table(FeedProperty::Fill, feed) / FDCOW.FeedDigestibilityAdjustment;
    v.fibre = table(FeedProperty::EffectiveFibre, feed);
    v.crudeProtein = table(FeedProperty::CrudeProtein, feed);
    const float degradability = table(FeedProperty::Degradability, feed);
    v.degradableProtein = v.crudeProtein * degradability;
    // Share of the crude protein bound to fibre and unavailable: forages hold more.
    const float unavailable = (slot <= 4 ? 0.7f : 0.4f) * table(FeedProperty::Adip, feed);
    v.undegradableProtein = v.crudeProtein - v.degradableProtein - unavailable * v.crudeProtein;
    v.proteinFactor = degradability + 0.15f + 0.87f * (1.0f - degradability - unavailable);
    return v;
}

float CostValue(Feed feed) {
    return FDCOW.FeedCostValue(feed);
}

// Whether `group` is the backgrounding cattle: the beef group of the yearling
// replacement heifers holds them on a backgrounding farm.
bool IsBackgroundingCattle(AnimalGroup group, int farmType) {
    return group == BeefGroup::Yearlings && farmType == FarmTypes::BeefBackgrounding;
}

// Gathers the columns from the feeds on hand.
RationColumns GatherColumns(AnimalGroup group, const float shares[4], const Feed slotFeeds[kSlots],
                            bool dairyFarm, bool beefFarm) {
    Table<FeedSlotValues, kSlots> slot;
    for (int s = 1; s <= kSlots; ++s) slot(s) = SlotValues(s, slotFeeds[s - 1], group, beefFarm);

    // Objective weights of the forage slots: forage is favoured, except under
    // low forage use for the groups that are meant to eat grain instead.
    const int farmType = GENERAL.FarmType;
    const bool lowForageGroup =
        (dairyFarm && IsLactating(group)) || (beefFarm && group == BeefGroup::Finishing) ||
        (IsBackgroundingCattle(group, farmType) && FDCOW.NumberOfFinishing == 0);
    float weight[4] = {-3.0f, 0.0f, 0.0f, 0.0f};
    if (FDCOW.ForageUseCode == 1 && lowForageGroup) std::fill(weight, weight + 4, 1.0f);

    // Cost values per kg DM of grain, both supplements and fat.
    const auto& table = FDCOW.FeedPropertyTable;
    float grainCost;
    if (table(FeedProperty::Stock, Feed::HmGrain) > 0.0f) {
        grainCost = 0.6f * CostValue(Feed::DryGrain);
    } else if (table(FeedProperty::Stock, Feed::DryGrain) > 0.0f) {
        grainCost = CostValue(Feed::DryGrain);
    } else {
        grainCost = CostValue(Feed::PurchasedGrain);
    }
    const float costWeight[4] = {grainCost / kKgPerTonne, CostValue(Feed::CpSupplement) / kKgPerTonne,
                                 CostValue(Feed::UdpSupplement) / kKgPerTonne,
                                 -CostValue(Feed::Fat) / kKgPerTonne};

    RationColumns columns{};
    FeedSlotValues& mix = columns.feed(1);
    float mixWeight = 0.0f;
    for (int s = 1; s <= 4; ++s) {
        const float share = shares[s - 1];
        mix.netEnergy += share * slot(s).netEnergy;
        mix.fill += share * slot(s).fill;
        mix.fibre += share * slot(s).fibre;
        mix.crudeProtein += share * slot(s).crudeProtein;
        mix.degradableProtein += share * slot(s).degradableProtein;
        mix.undegradableProtein += share * slot(s).undegradableProtein;
        mix.proteinFactor += share * slot(s).proteinFactor;
        mixWeight += share * weight[s - 1];
    }
    columns.cost(1) = -mixWeight;
    for (int j = 2; j <= kLpStructural; ++j) {
        columns.feed(j) = slot(j + 3);
        columns.cost(j) = -costWeight[j - 2];
    }
    return columns;
}

// Senses of the nine rows: fill <=, fibre >=, energy =, degradable protein
// >=, protein >= (= on crude protein under a target), four limits <=.
constexpr auto kRationRowTypes =
    FullTable<LpRowIndex>({RowType::LessOrEqual, RowType::GreaterOrEqual, RowType::Equal,
                           RowType::GreaterOrEqual, RowType::GreaterOrEqual, RowType::LessOrEqual,
                           RowType::LessOrEqual, RowType::LessOrEqual, RowType::LessOrEqual});

// The most of each bought feed that a solution may hold, the right-hand
// sides of rows 6-9 in this order [kg DM/animal/day].
enum class FeedLimit : int {
    PurchasedGrain = 1,
    CpSupplement = 2,
    UdpSupplement = 3,
    Fat = 4,
    kCount = Fat,
};
constexpr int kFirstLimitRow = 6;

// Right-hand sides and settings of one solution.
struct ProgrammeSettings {
    double capacity, energy, degradableProtein, protein;  // rows 1, 3, 4, 5
    AxisTable<double, FeedLimit> limits;                  // rows 6-9
    double fibreMinimum;                                  // q
    double levelFactor;                                   // k
    bool proteinTarget;                                   // row 5 is crude protein, =
    bool dairyFat;                                        // the dairy fat column
};

// One solution's structural amounts [kg DM/animal/day], x(1)..x(5).
using RationAmounts = Table<double, kLpStructural>;

double Intake(const RationAmounts& x) {
    return x(1) + x(2) + x(3) + x(4) + x(5);
}

// Builds the tableau afresh, solves it and reads x1..x5. Returns the status.
int SolveRation(const RationColumns& columns, const ProgrammeSettings& set, RationAmounts& x) {
    LpTableau A{};
    LpRowValues b{};
    LpColumnValues c{};
    LpRowIndex basis{};
    LpRowIndex ownColumn{};
    LpRowIndex rowTypes = kRationRowTypes;
    if (set.proteinTarget) rowTypes(5) = RowType::Equal;

    const double k = set.levelFactor;
    for (int j = 1; j <= kLpStructural; ++j) {
        const FeedSlotValues& f = columns.feed(j);
        A(1, j) = f.fill;
        A(2, j) = f.fibre - set.fibreMinimum;
        A(3, j) = f.netEnergy - 0.7 * k * f.proteinFactor * f.crudeProtein;
        A(4, j) = f.degradableProtein + 0.15 * f.crudeProtein;
        A(5, j) = set.proteinTarget ? f.crudeProtein : 0.87 * f.undegradableProtein;
        c(j) = columns.cost(j);
    }
    for (int j = 2; j <= kLpStructural; ++j) A(4 + j, j) = 1.0;
    if (set.dairyFat) {
        const double ne = columns.feed(5).netEnergy;
        A(3, 5) = ne - 0.0206 * ne * k;
        A(4, 5) = 6.25 * ne * 0.01 / 0.9;
        A(5, 5) = set.proteinTarget ? static_cast<double>(columns.feed(5).crudeProtein) : -0.04 * ne;
    }
    b(1) = set.capacity;
    b(3) = set.energy;
    b(4) = set.degradableProtein;
    b(5) = set.protein;
    for (FeedLimit limit : Each<FeedLimit>()) b(kFirstLimitRow - 1 + Position(limit)) = set.limits(limit);

    int columnCount = kLpStructural;
    for (int row = 1; row <= kLpRows; ++row)
        AddSlackColumns(A, b, c, basis, ownColumn, rowTypes, row, columnCount);
    int status = 0;
    SolveSimplex(kLpRows, columnCount, A, b, c, basis, ownColumn, rowTypes, status);

    x = {};
    for (int i = 1; i <= kLpRows; ++i) {
        if (basis(i) >= 1 && basis(i) <= kLpStructural) x(basis(i)) = std::max(0.0, b(i));
    }
    return status;
}

// Net-energy density of a solution [Mcal/kg DM].
float EnergyDensity(const RationColumns& columns, const RationAmounts& x, double intake) {
    double energy = 0.0;
    for (int j = 1; j <= kLpStructural; ++j) energy += x(j) * columns.feed(j).netEnergy;
    return static_cast<float>(energy / intake);
}

bool IntakeMoved(double intake, float predicted) {
    return intake > 0.0 && std::fabs(intake - predicted) / intake > kIntakeChange;
}

// The dairy loop: requirements and solution until the intake settles, the
// milk target of a lactating group lowered while no ration exists.
// Returns the milk fed [kg/cow/day]; x holds the ration.
float DairyRation(AnimalGroup group, int period, float pastureShare, const RationColumns& columns,
                  float energyDensity, float& requirementOutput, RationAmounts& x) {
    auto& rows = Herd.DairyRequirementRows;
    const float plannedMilk = FDCOW.GroupTraits(Trait::Milk, group, TraitSlot::Group);
    const float purchasedGrainMost = FDCOW.FeedPropertyTable(FeedProperty::MostFed, Feed::PurchasedGrain);
    const float cpSupplementMost = FDCOW.FeedPropertyTable(FeedProperty::MostFed, Feed::CpSupplement);
    const float udpSupplementMost = FDCOW.FeedPropertyTable(FeedProperty::MostFed, Feed::UdpSupplement);
    const float fatMost = FDCOW.FeedPropertyTable(FeedProperty::MostFed, Feed::Fat);
    const bool proteinTarget = FDCOW.DietCrudeProteinTarget(group) != 0.0f;

    float milk = plannedMilk;
    int mode = 0;
    float intake = 0.0f;
    float levelFactor = 0.0f;
    for (int checks = 1;; ++checks) {
        bool infeasible = false;
        for (;;) {
            InstalledRoutines().dairy(group, period, mode, pastureShare, energyDensity, milk,
                                      requirementOutput, intake, rows, levelFactor);
            // Supplement limits scale with the ratio of adjusted to predicted intake.
            const double ratio = Herd.IntakeAdjustmentRatio;
            ProgrammeSettings set{};
            set.capacity = rows(DairyRequirementRow::IntakeCapacity, group);
            set.energy = rows(DairyRequirementRow::NetEnergy, group);
            set.degradableProtein = rows(DairyRequirementRow::DegradableProtein, group);
            set.protein = rows(DairyRequirementRow::UndegradableProtein, group);
            const double grainShare = group == DairyGroup::MidLactation ? 0.7 : group == DairyGroup::LateLactation ? 0.4 : 1.0;
            set.limits(FeedLimit::PurchasedGrain) = purchasedGrainMost > 0.0f ? purchasedGrainMost / ratio * grainShare : kNoLimit;
            set.limits(FeedLimit::CpSupplement) = cpSupplementMost > 0.0f ? cpSupplementMost / ratio : kNoLimit;
            set.limits(FeedLimit::UdpSupplement) = udpSupplementMost > 0.0f ? udpSupplementMost / ratio : kNoLimit;
            set.limits(FeedLimit::Fat) = 0.0;
            if (FDCOW.OtherSupplementCode == 2) {
                if (group == DairyGroup::EarlyLactation) set.limits(FeedLimit::Fat) = fatMost / ratio;
                if (group == DairyGroup::MidLactation) set.limits(FeedLimit::Fat) = 0.5 * fatMost / ratio;
            }
            set.fibreMinimum = 0.21;
            set.levelFactor = levelFactor;
            set.proteinTarget = proteinTarget;
            set.dairyFat = true;

            if (SolveRation(columns, set, x) != -1) break;
            if (IsLactating(group) && milk > kLowestMilk) {
                milk = kMilkStep * milk;
                continue;
            }
            Message(kNoFeasibleRation, Position(group));
            infeasible = true;
            break;
        }

        // The intake fixed point follows feasible solutions only: a
        // programme without a solution leaves a ration that misses the
        // group's needs, and its intake, taken as the next prediction,
        // would shrink the needs and the ration with them from one check to
        // the next, down to a herd fed next to nothing.
        const double dmi = Intake(x);
        if (!infeasible && IntakeMoved(dmi, rows(DairyRequirementRow::Intake, group)) &&
            checks < kMaxIntakeChecks) {
            energyDensity = EnergyDensity(columns, x, dmi);
            intake = static_cast<float>(dmi);
            mode = 2;
            milk = plannedMilk;
            continue;
        }
        break;
    }

    if (IsLactating(group)) {
        for (int j = 1; j <= kLpStructural; ++j) x(j) *= Herd.IntakeAdjustmentRatio;
    }
    return milk;
}

// What ration x gives of the needs that a gain [kg/day] moves, against
// those needs: the energy and, without a crude protein target, the
// undegradable protein (rows 3 and 5 of the programme, their coefficients
// as SolveRation sets them), and the nitrogen the gain lays down, as the
// year's books count it in the weight sold. (The degradable protein the
// rumen needs follows the intake, not the gain.)
struct GainFeeding {
    double energy = 0.0, energyNeeded = 0.0;              // [Mcal/day]
    double undegradable = 0.0, undegradableNeeded = 0.0;  // [kg/day]; needed 0 with a protein target
    double nitrogen = 0.0, nitrogenNeeded = 0.0;          // [kg N/day]

    bool Feeds() const {
        return energy >= energyNeeded && undegradable >= undegradableNeeded && nitrogen >= nitrogenNeeded;
    }
    // The first need the ration falls short of: "<what> of the <needed> <unit> ...".
    std::string Shortfall() const {
        const char* what = "net energy";
        double given = energy, needed = energyNeeded;
        const char* unit = "Mcal";
        if (energy >= energyNeeded) {
            const bool protein = undegradable < undegradableNeeded;
            what = protein ? "undegradable protein" : "nitrogen";
            given = protein ? undegradable : nitrogen;
            needed = protein ? undegradableNeeded : nitrogenNeeded;
            unit = protein ? "kg" : "kg N";
        }
        return numio::Format("it gives %.4g of the %.4g %s of %s a head and day", given, needed, unit, what);
    }
};

GainFeeding FeedingOfGain(const RationColumns& columns, const ProgrammeSettings& set, const RationAmounts& x,
                          double gain) {
    GainFeeding fed;
    for (int j = 1; j <= kLpStructural; ++j) {
        const FeedSlotValues& f = columns.feed(j);
        fed.energy += (f.netEnergy - 0.7 * set.levelFactor * f.proteinFactor * f.crudeProtein) * x(j);
        fed.undegradable += 0.87 * f.undegradableProtein * x(j);
        fed.nitrogen += f.crudeProtein / kProteinPerNitrogen * x(j);
    }
    fed.energyNeeded = set.energy;
    fed.undegradableNeeded = set.proteinTarget ? 0.0 : set.protein;
    fed.nitrogenNeeded = kGainNitrogen * gain;
    return fed;
}

// A specified diet that cannot feed its cattle three tenths of the gain
// their weights plan: the run stops, naming the diet's line, its amount
// [kg DM per head and day], the gain it was to feed and what it gives of
// the first need it falls short of.
[[noreturn]] void StopForUnfedDiet(AnimalGroup group, const float* diet, const GainFeeding& fed, double gain) {
    const bool finishingDiet = diet == FDCOW.BeefAssignedDiet.row(BeefDiet::Finishing);
    float amount = 0.0f;
    for (int f = 1; f <= kLpStructural; ++f) amount += diet[f - 1];
    const char* what = finishingDiet                   ? "finishing diet"
                       : group == BeefGroup::Finishing ? "backgrounding diet fed to finishing cattle"
                                                       : "backgrounding diet";
    // The diet's first feed stands for the diet (both diets share a line).
    const BeefDiet named = finishingDiet ? BeefDiet::Finishing : BeefDiet::Backgrounding;
    StopForFarmValue(kDietFeedsNoGain, FarmMember("BeefAssignedDiet", Position(named), 1), what, amount,
                     numio::Format(" kg DM a head and day: for a gain of %.2f kg a day %s", gain,
                                   fed.Shortfall().c_str()));
}

// The specified diet of a farm-type-4 group, or null: the finishing diet for
// finishing cattle when it has amounts, otherwise the backgrounding diet.
const float* SpecifiedDiet(AnimalGroup group) {
    if (GENERAL.FarmType != FarmTypes::BeefBackgrounding) return nullptr;
    auto amounts = [](BeefDiet diet) {
        float sum = 0.0f;
        for (int f = 1; f <= 5; ++f) sum += FDCOW.BeefAssignedDiet(diet, f);
        return sum;
    };
    if (group == BeefGroup::Finishing && amounts(BeefDiet::Finishing) > 0.0f)
        return FDCOW.BeefAssignedDiet.row(BeefDiet::Finishing);
    if (amounts(BeefDiet::Backgrounding) > 0.0f) return FDCOW.BeefAssignedDiet.row(BeefDiet::Backgrounding);
    return nullptr;
}

// The beef loop: requirements and solution until the intake settles, the
// group's gain ratio lowered while no ration exists and while a group not
// meant to eat grain is fed grain. Returns the milk from the requirement
// routine; x holds the ration.
float BeefRation(AnimalGroup group, int month, float pastureShare, const RationColumns& columns, float energyDensity,
                 float& requirementOutput, RationAmounts& x) {
    auto& tables = Herd.BeefGroupTables;
    float& gainRatio = tables(BeefTable::GainRatio, month, group);
    const auto& feeds = FDCOW.FeedPropertyTable;
    const int supplementCode = FDCOW.OtherSupplementCode;

    ProgrammeSettings set{};
    const float purchasedGrainMost = feeds(FeedProperty::MostFed, Feed::PurchasedGrain);
    set.limits(FeedLimit::PurchasedGrain) = purchasedGrainMost > 0.0f ? purchasedGrainMost : kNoLimit;
    if (supplementCode == 0 && group != BeefGroup::Finishing) set.limits(FeedLimit::PurchasedGrain) = kNoLimit;
    const float cpSupplementMost = feeds(FeedProperty::MostFed, Feed::CpSupplement);
    const float udpSupplementMost = feeds(FeedProperty::MostFed, Feed::UdpSupplement);
    set.limits(FeedLimit::CpSupplement) = cpSupplementMost > 0.0f ? cpSupplementMost : kNoLimit;
    set.limits(FeedLimit::UdpSupplement) = udpSupplementMost > 0.0f ? udpSupplementMost : kNoLimit;
    set.limits(FeedLimit::Fat) = group == BeefGroup::Finishing && supplementCode == 2 ? feeds(FeedProperty::MostFed, Feed::Fat) : 0.0f;
    const bool finishingDiet =
        FDCOW.ForageUseCode == 1 &&
        (group == BeefGroup::Finishing || IsBackgroundingCattle(group, GENERAL.FarmType));
    set.fibreMinimum = finishingDiet ? 0.077 * FDCOW.FinishingFibreFactor : 0.2;
    set.levelFactor = 1.0;
    set.proteinTarget = FDCOW.DietCrudeProteinTarget(group) != 0.0f;
    set.dairyFat = false;

    RationColumns programme = columns;
    if (supplementCode == 0 && group != BeefGroup::Finishing) programme.cost(1) = 0.0;

    float milk = 0.0f;
    int mode = 0;
    float intake = 0.0f;
    const float* diet = SpecifiedDiet(group);
    for (int passes = 1;; ++passes) {
        InstalledRoutines().beef(group, month, mode, pastureShare, energyDensity, milk, requirementOutput,
                                 intake);
        bool infeasible = false;
        set.capacity = tables(BeefTable::IntakeCapacity, month, group);
        set.energy = tables(BeefTable::EnergyNeed, month, group);
        set.degradableProtein = tables(BeefTable::DegradableProteinNeed, month, group);
        set.protein = tables(BeefTable::UndegradableProteinNeed, month, group);

        if (diet != nullptr) {
            // The specified diet is fed as it is; below, the gain it feeds.
            for (int j = 1; j <= kLpStructural; ++j) x(j) = diet[j - 1];
        } else {
            int status = 0;
            if (group == BeefGroup::Calves && tables(BeefTable::EnergyNeed, month, group) <= kNoRequirement &&
                tables(BeefTable::UndegradableProteinNeed, month, group) <= kNoRequirement) {
                x = {};  // a calf living on milk alone
            } else {
                status = SolveRation(programme, set, x);
            }
            if (status == -1) {
                if (gainRatio > kLowestGainRatio) {
                    gainRatio *= kGainStep;
                    mode = 0;
                    continue;
                }
                Message(kNoFeasibleRation, Position(group));
                infeasible = true;
            }
        }

        // Fixed point on intake (on feasible solutions only, as for dairy
        // groups). Then a specified diet that misses the energy, protein or
        // nitrogen of the group's gain feeds less of it: the gain ratio
        // falls as for a programme without a solution, and a diet that
        // cannot feed three tenths of the gain stops the run. Otherwise hold back the gain of
        // a group that is not meant to be fed grain but was given it by the
        // programme (a specified diet is fed as it is, grain or none).
        const double dmi = Intake(x);
        if (!infeasible && IntakeMoved(dmi, tables(BeefTable::PredictedIntake, month, group))) {
            energyDensity = EnergyDensity(columns, x, dmi);
            intake = static_cast<float>(dmi);
            mode = 2;
        } else {
            mode = 0;
            if (diet != nullptr) {
                const double gain = gainRatio * tables(BeefTable::TargetGain, month, group);
                const GainFeeding fed = FeedingOfGain(programme, set, x, gain);
                if (!fed.Feeds()) {
                    if (gainRatio <= kLowestGainRatio) StopForUnfedDiet(group, diet, fed, gain);
                    gainRatio *= kGainStep;
                    mode = 1;
                }
            } else if (tables(BeefTable::GrainFed, month, group) == 0.0f && x(2) > 0.0 &&
                       gainRatio > kLowestGrainGainRatio) {
                gainRatio *= kGainStep;
                mode = 1;
            }
        }
        if (passes > kMaxBeefPasses) mode = 0;
        if (mode == 0) break;
    }
    return milk;
}

// The net energy the ration `x` of the forage `shares` and `slotFeeds`
// holds at the feeds' own values [Mcal/animal/day].
double OwnNetEnergy(const RationAmounts& x, const float (&shares)[4], const Feed (&slotFeeds)[kSlots]) {
    const auto energy = [](Feed feed) {
        return static_cast<double>(FDCOW.FeedPropertyTable(FeedProperty::NetEnergy, feed));
    };
    double forage = 0.0;
    for (int s = 1; s <= 4; ++s) forage += shares[s - 1] * energy(slotFeeds[s - 1]);
    double supplied = x(1) * forage;
    for (int j = 2; j <= kLpStructural; ++j) supplied += x(j) * energy(slotFeeds[j + 2]);
    return supplied;
}

// The farm value a group's maintenance follows, its body weight: the dairy
// breed's body weight for the cows, each heifer group's own weight, and on
// a beef farm the breed's mature weight, from which every group's weights
// grow.
struct WeightInput {
    std::string member;
    const char* name;
    float value;
};
WeightInput GroupWeightInput(AnimalGroup group) {
    if (GENERAL.FarmType != FarmTypes::Dairy) {
        const int b = Herd.HerdBreedRow;
        return {FarmMember("BeefBreedTable", Position(BeefBreedRow::MatureWeight), b), "mature weight",
                FDCOW.BeefBreedTable(BeefBreedRow::MatureWeight, b)};
    }
    if (group == DairyGroup::YoungHeifers || group == DairyGroup::OlderHeifers) {
        const bool young = group == DairyGroup::YoungHeifers;
        return {FarmMember("HeiferTraits", young ? 1 : 2, Position(Trait::BodyWeight)),
                young ? "young heifer weight" : "older heifer weight",
                FDCOW.GroupTraits(Trait::BodyWeight, group, TraitSlot::Group)};
    }
    return {FarmMember("DairyBreedTable", Position(DairyBreedRow::MatureWeight), FDCOW.DairyBreed),
            "breed body weight", FDCOW.DairyBreedTable(DairyBreedRow::MatureWeight, FDCOW.DairyBreed)};
}

// Stops the run when the ration `x` of `group` in `period` holds less than
// kLeastShareOfMaintenance of the group's maintenance (as its requirement
// routine left it in the herd state), naming the group, the month and year,
// what the ration holds against the need, the body weight the need follows
// and the farm-file values the rations come from.
void CheckRationFeedsGroup(AnimalGroup group, int period, const RationAmounts& x, const float (&shares)[4],
                           const Feed (&slotFeeds)[kSlots]) {
    const double maintenance = Herd.MaintenanceEnergy;
    const double milk = Herd.MilkEnergy;
    const double feed = OwnNetEnergy(x, shares, slotFeeds);
    if (!(feed + milk < kLeastShareOfMaintenance * maintenance)) return;
    const WeightInput weight = GroupWeightInput(group);
    const std::string drunk =
        milk > 0.0 ? numio::Format(" and %.2f Mcal of their dams' milk", milk) : std::string();
    const std::string text = numio::Format(
        "feed efficiency adjustment %s: %s in month %d of year %d would eat %.2f kg DM a day holding %.2f Mcal of "
        "net energy at the feeds' own values%s, %.2f of the %.2f Mcal they need to keep themselves (line %d %s "
        "%s); %s",
        FarmValueText(FarmFileValue("FeedEfficiencyAdjustment")), HerdGroupName(group), period,
        GENERAL.RunControl.SimulationYear, Intake(x), feed, drunk, (feed + milk) / maintenance, maintenance,
        FarmFileLineOf(weight.member), weight.name, FarmValueText(weight.value), RationInputsText(false).c_str());
    std::vector<std::string> members = RationInputMembers();
    members.push_back(weight.member);
    StopNamingFarmValues(kGroupUnfed, FarmFileLineOf("FeedEfficiencyAdjustment"), text, members);
}

}  // namespace

// ---------------------------------------------------------------------------
// The farm values a ration comes from
// ---------------------------------------------------------------------------
const char* HerdGroupName(AnimalGroup group) {
    static constexpr const char* kDairy[kAnimalGroups] = {"early-lactation cows", "mid-lactation cows",
                                                          "late-lactation cows",  "dry cows",
                                                          "young heifers",        "older heifers"};
    static constexpr const char* kBeef[kAnimalGroups] = {"suckling calves", "young heifers",    "cows",
                                                         "stockers",        "yearling heifers", "finishing cattle"};
    const int k = Position(group) - 1;
    if (GENERAL.FarmType == FarmTypes::Dairy) return kDairy[k];
    if (GENERAL.FarmType == FarmTypes::BeefBackgrounding && group == BeefGroup::Yearlings)
        return "backgrounding cattle";
    return kBeef[k];
}

double FarmFileValue(std::string_view member) {
    const std::optional<FarmFileField> field = FarmFileFieldOf(member);
    return field ? field->valueIn(CurrentFarm()) : 0.0;
}

std::string RationInputsText(bool withFeedEfficiency) {
    const std::string feedEfficiency =
        withFeedEfficiency ? numio::Format("line %d feed efficiency adjustment %s, ",
                                           FarmFileLineOf("FeedEfficiencyAdjustment"),
                                           FarmValueText(FarmFileValue("FeedEfficiencyAdjustment")))
                           : std::string();
    return numio::Format(
        "their rations come from the feeds (lines %d to %d) and the pasture seasons (lines %d to %d), %sline %d "
        "protein feeding level %s %%, line %d crude protein supplement %s, undegradable protein supplement %s, "
        "other supplement %s",
        FarmFileLineOf("FeedProperties(1,1)"), FarmFileLineOf("UndegradableSupplements(1,12)"),
        FarmFileLineOf("PastureQuality(1,1)"), FarmFileLineOf("PastureQuality(5,1)"), feedEfficiency,
        FarmFileLineOf("ProteinFeedingLevel"), FarmValueText(FarmFileValue("ProteinFeedingLevel")),
        FarmFileLineOf("CrudeProteinSupplement"), FarmValueText(FarmFileValue("CrudeProteinSupplement")),
        FarmValueText(FarmFileValue("UndegradableSupplement")), FarmValueText(FarmFileValue("OtherSupplement")));
}

std::vector<std::string> RationInputMembers() {
    return {"FeedProperties(1,2)",    "PastureQuality(1,2)",    "FeedEfficiencyAdjustment", "ProteinFeedingLevel",
            "CrudeProteinSupplement", "UndegradableSupplement", "OtherSupplement"};
}

// ---------------------------------------------------------------------------
// AddSlackColumns
// ---------------------------------------------------------------------------
void AddSlackColumns(LpTableau& A, LpRowValues& b, LpColumnValues& c, LpRowIndex& basis,
                     LpRowIndex& ownColumn, LpRowIndex& rowTypes, const int& row, int& columnCount) {
    ++columnCount;
    basis(row) = columnCount;
    ownColumn(row) = columnCount;

    // A negative right-hand side: report it, then state the row the other
    // way round so that its auxiliary column starts at a feasible level.
    if (b(row) < 0.0) {
        Message(kNegativeRightHandSide, row);
        for (int k = 1; k < columnCount; ++k) A(row, k) = -A(row, k);
        b(row) = -b(row);
        if (rowTypes(row) == RowType::LessOrEqual) {
            rowTypes(row) = RowType::GreaterOrEqual;
        } else if (rowTypes(row) == RowType::GreaterOrEqual) {
            rowTypes(row) = RowType::LessOrEqual;
        }
    }

    switch (rowTypes(row)) {
        case RowType::LessOrEqual:  // slack
            A(row, columnCount) = 1.0;
            c(columnCount) = 0.0;
            break;
        case RowType::Equal:  // artificial
            A(row, columnCount) = 1.0;
            c(columnCount) = ArtificialPenalty;
            break;
        case RowType::GreaterOrEqual:  // artificial, then surplus
            A(row, columnCount) = 1.0;
            c(columnCount) = ArtificialPenalty;
            ++columnCount;
            A(row, columnCount) = -1.0;
            c(columnCount) = 0.0;
            break;
        default:
            Message(kUnknownRowType, row);
            break;
    }
}

// ---------------------------------------------------------------------------
// SolveSimplex
// ---------------------------------------------------------------------------
void SolveSimplex(const int& rowCount, const int& columnCount, LpTableau& A, LpRowValues& b,
                  LpColumnValues& c, LpRowIndex& basis, LpRowIndex& /*ownColumn*/, LpRowIndex& /*rowTypes*/,
                  int& status) {
    const int m = rowCount;
    const int n = columnCount;
    const int passLimit = 4 * m + 1;
    status = 0;

    double largestLevel = 1.0;
    for (int i = 1; i <= m; ++i) largestLevel = std::max(largestLevel, std::fabs(b(i)));
    const double zeroLevel = kLevelTolerance * largestLevel;

    // Every way out: an artificial still basic above rounding residue means
    // there is no solution, whatever message came before; levels within
    // rounding of zero are returned as zero.
    auto finish = [&] {
        if (ArtificialLeft(m, b, c, basis, zeroLevel)) status = -1;
        for (int i = 1; i <= m; ++i) {
            if (std::fabs(b(i)) <= zeroLevel) b(i) = 0.0;
        }
    };

    for (int pass = 1;;) {
        // Pricing: the most negative reduced cost enters, ties to the lower column.
        int q = 0;
        double best = 0.0;
        for (int j = 1; j <= n; ++j) {
            double z = 0.0;
            double magnitude = std::fabs(c(j));
            for (int i = 1; i <= m; ++i) {
                const double term = A(i, j) * c(basis(i));
                z += term;
                magnitude += std::fabs(term);
            }
            const double d = z - c(j);
            if (d < -kReducedCostTolerance * magnitude && (q == 0 || d < best)) {
                q = j;
                best = d;
            }
        }
        if (q == 0) {
            if (pass == 1) Message(kNothingEnters, 0);
            finish();
            return;
        }

        // Ratio test, exact ties broken lexicographically.
        int p = 0;
        double least = kNoRatio;
        for (int i = 1; i <= m; ++i) {
            if (A(i, q) <= 0.0) continue;
            const double ratio = b(i) / A(i, q);
            if (ratio < least) {
                p = i;
                least = ratio;
            } else if (ratio == least && p != 0) {
                bool decided = false;
                for (int k = 1; k <= n && !decided; ++k) {
                    const double chosen = A(p, k) / A(p, q);
                    const double other = A(i, k) / A(i, q);
                    if (other < chosen) p = i;
                    decided = other != chosen;
                }
                if (!decided) {
                    // The first tied row is the message's value, the
                    // second follows in its text.
                    const std::string second = "and row " + std::to_string(i);
                    ModelMessage(kUnbreakableTie, p, GENERAL.RunControl.SimulationYear, second.c_str(),
                                 static_cast<int>(second.size()));
                    finish();
                    return;
                }
            }
        }
        if (p == 0) {
            Message(kNothingLeaves, q);
            finish();
            return;
        }

        // Pivot on (p, q).
        basis(p) = q;
        Table<double, kLpRows> g;
        for (int i = 1; i <= m; ++i) g(i) = A(i, q);
        for (int k = 1; k <= n; ++k) A(p, k) /= g(p);
        b(p) /= g(p);
        for (int i = 1; i <= m; ++i) {
            if (i == p) continue;
            b(i) -= b(p) * g(i);
            if (g(i) == 0.0) continue;
            for (int k = 1; k <= n; ++k) {
                if (A(p, k) == 0.0) continue;
                A(i, k) -= A(p, k) * g(i);
                if (std::fabs(A(i, k)) <= kPivotZero) A(i, k) = 0.0;
            }
        }

        ++pass;
        if (pass > passLimit) {
            Message(kPassLimit, 0);
            finish();
            status = -1;
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// FormulateRation
// ---------------------------------------------------------------------------
// Reads: FDCOW feed properties, costs, codes and group traits; GENERAL farm
// type and year; the requirement rows (DairyRequirementRows,
// IntakeAdjustmentRatio, or the beef requirement tables).
// Writes: the ration and diet table rows, GroupTraits milk fed (dairy),
// BeefGainRatio (beef).
void FormulateRation(const AnimalGroup& group, const int& period, const float& silageShare,
                     const float& grainCropSilageShare, const float& pastureShare, const float& hayShare,
                     const Feed& silageFeed, const Feed& hayFeed, const Feed& grainFeed, int& tableRow,
                     RationTableType& rationTable, DietTableType& dietTable, float& requirementOutput) {
    const bool dairyFarm = GENERAL.FarmType == FarmTypes::Dairy;
    const bool beefFarm = GENERAL.FarmType >= FarmTypes::Beef;

    // --- Set-up: the five columns from the feeds on hand
    const float shares[4] = {pastureShare, silageShare, hayShare, grainCropSilageShare};
    const Feed slotFeeds[kSlots] = {Feed::Pasture,         silageFeed, hayFeed,
                                    Feed::GrainCropSilage, grainFeed,  Feed::CpSupplement,
                                    Feed::UdpSupplement,   Feed::Fat};
    const RationColumns columns = GatherColumns(group, shares, slotFeeds, dairyFarm, beefFarm);

    // --- Starting energy density of the diet
    const float grainEnergy = columns.feed(2).netEnergy;
    const float forageEnergy = columns.feed(1).netEnergy;
    float energyDensity = forageEnergy;
    if (dairyFarm) {
        energyDensity = 0.4f * grainEnergy + 0.6f * forageEnergy;
    } else if (group == BeefGroup::Finishing && FDCOW.ForageUseCode == 1) {
        energyDensity = 0.9f * grainEnergy + 0.1f * forageEnergy;
    }

    // --- Solve; the requirement routine leaves the group's maintenance
    RationAmounts x{};
    float milk = 0.0f;
    Herd.MaintenanceEnergy = 0.0f;
    Herd.MilkEnergy = 0.0f;
    if (dairyFarm) {
        milk = DairyRation(group, period, pastureShare, columns, energyDensity, requirementOutput, x);
    } else {
        milk = BeefRation(group, period, pastureShare, columns, energyDensity, requirementOutput, x);
    }

    // --- A ration far below the group's maintenance stops the run
    CheckRationFeedsGroup(group, period, x, shares, slotFeeds);

    // --- The ration and diet rows
    ++tableRow;
    const int r = tableRow;
    rationTable(Feed::Pasture, r) = static_cast<float>(x(1) * pastureShare);
    rationTable(silageFeed, r) = static_cast<float>(x(1) * silageShare);
    rationTable(hayFeed, r) = static_cast<float>(x(1) * hayShare);
    rationTable(Feed::GrainCropSilage, r) = static_cast<float>(x(1) * grainCropSilageShare);
    if (x(2) > 0.0) rationTable(grainFeed, r) = static_cast<float>(x(2));
    rationTable(Feed::CpSupplement, r) = static_cast<float>(x(3));
    rationTable(Feed::UdpSupplement, r) = static_cast<float>(x(4));
    rationTable(Feed::Fat, r) = static_cast<float>(x(5));
    dietTable(DietColumn::Intake, r) = std::max(static_cast<float>(Intake(x)), kLeastIntake);
    dietTable(DietColumn::Milk, r) = milk;
    if (dairyFarm) {
        FDCOW.GroupTraits(Trait::MilkFed, group, TraitSlot::Group) = milk;
    } else {
        const int breed = BreedMilkEntry(Herd.HerdBreedRow);
        dietTable(DietColumn::MilkFat, r) = milk > 0.0f ? BreedMilkFat(breed) : 0.0f;
    }
}

RequirementRoutines SetRequirementRoutines(RequirementRoutines routines) {
    const RequirementRoutines previous = InstalledRoutines();
    InstalledRoutines() = {routines.dairy ? routines.dairy : DairyRequirements,
                           routines.beef ? routines.beef : BeefRequirements};
    return previous;
}
