// Requirements and predicted intake of one beef group for one month:
// maintenance with activity, acclimatisation, heat and cold stress; growth
// from the equivalent empty body weight; pregnancy; lactation and the milk
// the calves drink; phosphorus.
//
// Called by: FormulateRation. Calls: ActivityEnergy and TissueEnergy
// (requirement_terms.h).
#include "model/herd/beef_requirements.h"

#include <algorithm>
#include <cmath>

#include "model/herd/requirement_terms.h"
#include "model/herd_state.h"
#include "records/physical_constants.h"
#include "records/records.h"

namespace {

// ---------------------------------------------------------------------------
// Constant tables
// ---------------------------------------------------------------------------

// Activity of a day by kind: 1 confined, 2 dry lot, 3 grazing (a fourth
// kind is never chosen).
constexpr auto BeefActivityTable = FullTable<Table<DailyActivity, 4>>({
    {12.0f, 9.0f, 0.5f, 0.001f},
    {15.0f, 9.0f, 1.5f, 0.001f},
    {16.0f, 6.0f, 1.0f, 0.0f},
    {18.0f, 6.0f, 2.0f, 0.0f},
});
constexpr int kConfined = 1;
constexpr int kDryLot = 2;
constexpr int kGrazing = 3;

// Radiation term of the heat index by exposure index 1-8.
constexpr auto HeatRadiationTable =
    FullTable<Table<float, 8>>({15.0f, 12.0f, 10.0f, 6.0f, 0.0f, 0.0f, 0.0f, 0.0f});
constexpr int kGrazedExposure = 3;
constexpr int kHousedExposure = 5;

// Insulation of the hide and the air around the animal.
struct InsulationConstants {
    float heatProduction;
    float mudFactor;
    float hideFactor;
    float hairDepth;         // [cm]
    float windSpeed;         // V
    float relativeHumidity;  // RH [%]
};
constexpr InsulationConstants BeefInsulationConstants{5.0f, 1.0f, 1.0f, 0.64f, 0.4444f, 50.0f};

// ---------------------------------------------------------------------------
// Model constants
// ---------------------------------------------------------------------------

constexpr float kShrinkShare = 0.96f;         // shrunk weight per kg full weight
constexpr float kComfortTemperature = 20.0f;  // [degC] above it the heat index applies
constexpr int kLateLactationDays = 210;
constexpr int kNoPreferenceBreed = 2;             // breed whose cow maintenance keeps its lactation value
constexpr int kEfficientBreed = 9;                // breed with lower maintenance and no heat factor
constexpr float kCowAge = 400.0f;                 // [days] age of a cow for her tissue insulation
constexpr float kCowPregnancyStart = 85.0f;       // [days after calving]
constexpr float kHeiferPregnancyStart = 450.0f;   // [days of age]
constexpr float kLatePregnancy = 187.0f;          // [days] phosphorus for the foetus from here on
constexpr float kMatureReferenceWeight = 478.0f;  // standard reference weights [kg]
constexpr float kGrowingReferenceWeight = 462.0f;
constexpr float kMilkDryMatter = 0.123f;  // kg DM per kg milk
constexpr float kPhosphorusAbsorption = 0.68f;
constexpr float kMicrobialShareOfFinishing = 0.736f;
constexpr float kLeastProteinNeed = 1e-8f;
// Share of the microbial protein credited against the undegradable-protein
// need: one float step above 0.64.
constexpr float kMicrobialProteinCredit = 0.64000005f;
// Lowest net-energy density the intake is derived from [Mcal/kg DM]: a diet
// without energy would divide by zero.
constexpr float kLeastEnergyDensity = 0.01f;

// W^0.75, as the square root of W times the square root of that root.
float MetabolicWeight(float w) {
    const float root = std::sqrt(w);
    return root * std::sqrt(root);
}

// Temperature-humidity index of month x for the exposure's radiation term.
float HeatIndex(int x, float radiation) {
    const float t = Herd.MonthlyMeanTemperature(x);
    const float rh = BeefInsulationConstants.relativeHumidity;
    const float v = BeefInsulationConstants.windSpeed;
    return 27.88f - 0.456f * t + 0.010754f * t * t - 0.4905f * rh + 0.00088f * rh * rh + 1.1507f * v -
           0.126447f * v * v + 0.019876f * t * rh - 0.046313f * t * v + 0.4167f * radiation;
}

}  // namespace

// ---------------------------------------------------------------------------
// BeefRequirements
// ---------------------------------------------------------------------------
// Writes at (month, group) of BeefGroupTables: IntakeCapacity, EnergyNeed,
// DegradableProteinNeed, UndegradableProteinNeed, PredictedIntake,
// PhosphorusNeed; and Herd.GroupDaysPregnant, DietTdnShare, MicrobialProtein,
// MaintenanceEnergy, MilkEnergy.
void BeefRequirements(const AnimalGroup& group, const int& month, const int& mode, const float& /*pastureShare*/,
                      const float& energyDensity, float& milk, float& /*requirementOutput*/,
                      const float& intake) {
    auto& tables = Herd.BeefGroupTables;
    const AnimalGroup g = group;
    const int m = month;
    const int b = Herd.HerdBreedRow;
    const int milkEntry = BreedMilkEntry(b);
    const auto& breed = FDCOW.BeefBreedTable;
    const bool beefFarm = GENERAL.FarmType == FarmTypes::Beef;  // yearlings are replacement heifers

    const float w = tables(BeefTable::BodyWeight, m, g);
    const float age = tables(BeefTable::AgeDays, m, g);
    const float w75 = MetabolicWeight(w);

    // --- Body condition
    const float bcs = ((w - tables(BeefTable::FatFreeWeight, m, g) / kEmptyBodyShare) / w) / kFatPerScore;

    // --- Maintenance coefficient [Mcal/kg^0.75]
    float a1;
    if (g == BeefGroup::Cows) {
        a1 = 0.084f * breed(BeefBreedRow::Maintenance, b);
        if (age > kLateLactationDays && b != kNoPreferenceBreed) a1 = 0.07f * breed(BeefBreedRow::Maintenance, b);
    } else {
        const float r = b == 1 ? 1.068f : 1.0f;
        a1 = (0.8f + 0.05f * (bcs - 1.0f)) * 0.07f * r * breed(BeefBreedRow::Maintenance, b);
    }
    if (b == kEfficientBreed) a1 *= 0.91f;

    // --- Activity and exposure
    int kind = kConfined;
    int exposure = kHousedExposure;
    if (tables(BeefTable::Grazed, m, g) > 0.0f) {
        kind = kGrazing;
        exposure = kGrazedExposure;
    }
    const bool dryLot = (g >= BeefGroup::Stockers && GENERAL.HeiferHousing == HousingCode::DryLot) ||
                        (g == BeefGroup::Cows && GENERAL.CowHousing == HousingCode::DryLot);
    if (dryLot) {
        kind = kDryLot;
        exposure = std::clamp(FDCOW.CoolingLevel + 1, 1, HeatRadiationTable.size());
    }
    const float activity = ActivityEnergy(BeefActivityTable(kind), w / kShrinkShare);

    // --- Acclimatisation to last month, heat stress of this month
    const float radiation = HeatRadiationTable(exposure);
    const int p = m == 1 ? 12 : m - 1;
    const float lastMean = Herd.MonthlyMeanTemperature(p);
    const float tp = lastMean <= kComfortTemperature ? lastMean : HeatIndex(p, radiation);
    const float a2 = (88.426f - 0.785f * tp + 0.0116f * tp * tp - 77.0f) / kKilocaloriesPerMegacalorie;
    float heat = 1.0f;
    if (Herd.MonthlyMeanTemperature(m) > kComfortTemperature) {
        const float thi = HeatIndex(m, radiation);
        heat = 1.09857f - 0.01343f * thi + 0.000457f * thi * thi;
    }
    if (b == kEfficientBreed) heat = 1.0f;

    // --- Basal maintenance [Mcal/day]
    const float basal = w75 * (a1 + a2) + activity;

    // --- Cold stress below the lower critical temperature
    const auto& ins = BeefInsulationConstants;
    const float area = 0.09f * std::pow(w, 0.67f);
    const float external =
        (7.36f - 0.296f * ins.windSpeed + 2.55f * ins.hairDepth) * ins.mudFactor * ins.hideFactor;
    const float insulationAge = g == BeefGroup::Cows ? kCowAge : age;
    float tissue;
    if (insulationAge < 30.0f) {
        tissue = 2.5f;
    } else if (insulationAge <= 183.0f) {
        tissue = 6.5f;
    } else if (insulationAge <= 363.0f) {
        tissue = 5.1875f + 0.3125f * bcs;
    } else {
        tissue = 5.25f + 0.75f * bcs;
    }
    const float insulation = external + tissue;
    const float lowerCritical = 39.0f - insulation * ins.heatProduction * 0.85f;
    const float warmest = Herd.MonthlyMaxTemperature(m);
    const float coldStress = lowerCritical > warmest ? area * (lowerCritical - warmest) / insulation : 0.0f;

    // --- Maintenance energy and protein
    const float maintenance = (basal + 0.68f * coldStress) * heat;
    const float maintenanceProtein = 3.8f * w75;  // [g/day]

    // --- Lactation
    milk = tables(BeefTable::MilkYield, m, g);
    const float milkFat = BreedMilkFat(milkEntry);
    const float milkProtein = BreedMilkProtein(milkEntry);
    const float lactation =
        milk * (kMilkEnergyBase + kMilkEnergyPerFat * milkFat) / kLactationEnergyEfficiency;
    const float lactationProtein = 10.0f * milkProtein * milk / 0.65f;  // [g/day]

    // --- Pregnancy of cows and replacement heifers
    const float calfBirthWeight = breed(BeefBreedRow::CalfBirthWeight, b);
    float daysPregnant = 0.0f;
    if (g == BeefGroup::Cows) {
        daysPregnant = std::max(0.0f, tables(BeefTable::AgeDays, m, BeefGroup::Cows) - kCowPregnancyStart);
    } else if (g == BeefGroup::Yearlings && beefFarm) {
        daysPregnant =
            std::max(0.0f, tables(BeefTable::AgeDays, m, BeefGroup::Yearlings) - kHeiferPregnancyStart);
    }
    Herd.GroupDaysPregnant = daysPregnant;
    float pregnancy = 0.0f;
    float pregnancyProtein = 0.0f;  // [g/day]
    if (daysPregnant > 0.0f) {
        const float t = daysPregnant;
        pregnancy = (calfBirthWeight / 0.13f) * (0.05855f - 0.0000996f * t) *
                    std::exp(0.03233f * t - 0.0000275f * t * t) / kKilocaloriesPerMegacalorie;
        pregnancyProtein = calfBirthWeight * (0.001669f - 0.00000211f * t) *
                           std::exp(0.0278f * t - 0.0000176f * t * t) * 12.5f;
    }

    // --- Growth, or the energy of tissue lost
    const bool matureFrame = g == BeefGroup::Cows || (g == BeefGroup::Yearlings && beefFarm);
    const float referenceWeight = matureFrame ? kMatureReferenceWeight : kGrowingReferenceWeight;
    const float finalWeight = matureFrame ? breed(BeefBreedRow::MatureWeight, b) : FDCOW.FinalFinishWeight;
    const float equivalentShrunk = w * referenceWeight / finalWeight;
    const float equivalentEmpty = kEmptyBodyShare * equivalentShrunk;
    const float gainRatio = tables(BeefTable::GainRatio, m, g);
    const float targetGain = tables(BeefTable::TargetGain, m, g);
    const float gain = g == BeefGroup::Cows ? targetGain - (1.0f - gainRatio) : gainRatio * targetGain;
    float retained = 0.0f;       // RE [Mcal/day]
    float growthProtein = 0.0f;  // NPg [g/day]
    if (gain > 0.0f) {
        retained = 0.0635f * std::pow(equivalentEmpty, 0.75f) * std::pow(0.956f * gain, 1.097f);
        growthProtein = gain * (268.0f - 29.4f * retained / gain);
    }
    const float growthMp = growthProtein / (0.834f - 0.00114f * std::min(equivalentShrunk, referenceWeight));
    const float tissueLost = gain < 0.0f ? TissueEnergy(bcs) * gain / 0.6f : 0.0f;

    // --- Metabolisable protein [g/day]
    const float mp = maintenanceProtein + growthMp + lactationProtein + pregnancyProtein;

    // --- Intake that meets the energy needs
    const float d = std::max(energyDensity, kLeastEnergyDensity);
    const float ionophore = FDCOW.BeefManagement(BeefOption::Ionophore, g) == 1 ? kIonophoreEnergy : 1.0f;
    const float fg = GrowthEnergyDensity(d, ionophore);
    const float fm = 1.095f * d / ionophore + 0.751f;
    // The growth quotients exist only on a diet that can support growth at
    // all (fg above 0): below some 0.5 Mcal a kilogram a diet keeps no energy
    // in tissue, and its quotient below 0 would take the intake, and the
    // microbial protein with it, below none. A body whose lost tissue gives
    // more than its needs eats nothing, never less than nothing.
    float required = maintenance / d + (pregnancy + tissueLost + lactation) / fm;
    if (retained > 0.0f && fg > 0.0f) required += retained / fg;
    if (g == BeefGroup::Yearlings && beefFarm && pregnancy > 0.0f && fg > 0.0f) required += 0.13f * pregnancy / fg;
    required = std::max(0.0f, required);
    const float used = mode == 2 ? intake : required;

    // --- Microbial protein, of an intake of none or more
    Herd.DietTdnShare = 0.31f * d / ionophore + 0.2f;
    float microbial = 0.13f * Herd.DietTdnShare * std::max(0.0f, used);
    if (g == BeefGroup::Finishing) microbial *= kMicrobialShareOfFinishing;

    // --- Calves: the milk they drink
    float milkEnergy = 0.0f;
    float milkProteinCredit = 0.0f;  // [kg/day]
    float feedIntake = used;
    if (g == BeefGroup::Calves) {
        milk = tables(BeefTable::MilkYield, m, BeefGroup::Cows);
        const float milkDm = kMilkDryMatter * milk;
        const float x = 0.82f * (0.3512f + 0.0962f * milkFat) / kMilkDryMatter;
        milkEnergy = milkDm * std::max(0.0f, 1.37f * x - 0.138f * x * x + 0.0105f * x * x * x - 1.12f);
        milkProteinCredit = milkProtein / 100.0f * milk;
        // A calf whose dam gives more milk than its whole need eats no
        // feed, never less than none.
        if (mode != 2) feedIntake = std::max(0.0f, used - milkDm);
        microbial = 0.13f * Herd.DietTdnShare * feedIntake;
    }
    Herd.MicrobialProtein = microbial;
    Herd.MaintenanceEnergy = maintenance;
    Herd.MilkEnergy = milkEnergy;

    // --- Phosphorus [g/day]
    const float pMaintenance = 0.016f * w / kPhosphorusAbsorption;
    const float pLactation = g == BeefGroup::Cows ? 0.9f * milk / kPhosphorusAbsorption : 0.0f;
    const float pPregnancy =
        (g == BeefGroup::Cows || g == BeefGroup::Yearlings) && daysPregnant > kLatePregnancy
            ? 0.08444444f * calfBirthWeight / kPhosphorusAbsorption
            : 0.0f;
    const float pGrowth = 0.039f * growthProtein / kPhosphorusAbsorption;
    tables(BeefTable::PhosphorusNeed, m, g) =
        g == BeefGroup::Calves
            ? 0.0f
            : FDCOW.PhosphorusFeedingLevel * (pMaintenance + pLactation + pPregnancy + pGrowth);

    // --- Right-hand sides of the ration programme
    const float pl = FDCOW.ProteinFeedingLevel;
    float capacity = tables(BeefTable::FiberCapacity, m, g) / 100.0f * w / kShrinkShare;
    if (g == BeefGroup::Finishing && FDCOW.BeefManagement(BeefOption::GrainFed, BeefGroup::Finishing) == 0)
        capacity = 100.0f;
    tables(BeefTable::IntakeCapacity, m, g) = capacity;
    tables(BeefTable::EnergyNeed, m, g) =
        std::max(0.0f, d * required - milkEnergy - 0.7f * pl * (mp / kGramsPerKilogram + 0.471f * microbial));
    tables(BeefTable::DegradableProteinNeed, m, g) = pl * microbial / 0.9f;
    const float target = FDCOW.DietCrudeProteinTarget(g);
    tables(BeefTable::UndegradableProteinNeed, m, g) =
        target == 0.0f ? std::max(kLeastProteinNeed, pl * (mp / kGramsPerKilogram - 0.8f * milkProteinCredit -
                                                           kMicrobialProteinCredit * microbial))
                       : target * used;
    tables(BeefTable::PredictedIntake, m, g) = feedIntake;
}
