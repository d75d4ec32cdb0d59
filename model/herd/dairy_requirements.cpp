// Requirements and predicted intake of one dairy group: a factorial model of
// net energy (maintenance with activity, acclimatisation, cold and heat
// stress; milk; pregnancy; growth; body reserves), metabolizable protein and
// phosphorus, turned into the right-hand sides of the group's ration
// programme.
//
// Called by: FormulateRation (ration_lp.cpp). Calls: ActivityEnergy and
// TissueEnergy (requirement_terms.h).
//
// Energies are Mcal per animal and day, metabolizable protein g per day,
// phosphorus g per day, protein amounts handed to the ration kg per day.
// Everything is worked in single precision.
#include "model/herd/dairy_requirements.h"

#include <algorithm>
#include <cmath>

#include "model/herd/requirement_terms.h"
#include "model/herd_state.h"
#include "records/physical_constants.h"
#include "records/records.h"

namespace {

// ---------------------------------------------------------------------------
// Fixed values of the model
// ---------------------------------------------------------------------------
constexpr float kRelativeHumidity = 50.0f;  // [%]
constexpr float kWindSpeed = 0.4444f;
constexpr float kHairDepth = 0.64f;
constexpr float kCriticalHeatProduction = 5.0f;
constexpr float kHeiferBreedFactor = 1.068f;
constexpr float kMilkPhosphorus = 0.9f;       // [g P per kg milk]
constexpr float kComfortTemperature = 20.0f;  // [degC] heat stress and acclimatisation above it

constexpr float kShrinkFactor = 0.96f;      // shrunk / full body weight
constexpr float kEmptyBodyFactor = 0.891f;  // empty / shrunk body weight
constexpr float kCowMaintenance = 0.073f;   // [Mcal/kg^0.75]
constexpr float kMilkProteinEfficiency = 0.65f;
constexpr float kMicrobialUndegradable = 0.64000005f;  // digestible share of microbial protein

// High-quality forage diets: fibre coefficient of the intake capacity.
constexpr float kForageFibreCoefficient = 0.02f;
constexpr float kSupplementedFibreCoefficient = 0.01025f;

// Activity by code 1 housed, 2 dry lot, 3 grazing: the day's activity (hours
// standing, position changes, flat and sloped distance walked [km]) and the
// sun term of the comfort index, by activity kind 1-3 (kHousedActivity,
// kDryLotActivity, kGrazingActivity).
struct Activity {
    DailyActivity day;
    float sun;
};
constexpr auto kActivity = FullTable<Table<Activity, 3>>({
    {{12.0f, 9.0f, 0.5f, 0.001f}, 0.0f},
    {{15.0f, 9.0f, 1.5f, 0.001f}, 10.0f},
    {{16.0f, 6.0f, 1.0f, 0.0f}, 10.0f},
});
constexpr int kHousedActivity = 1;
constexpr int kDryLotActivity = 2;
constexpr int kGrazingActivity = 3;

// Body condition score of a group.
float ConditionScore(AnimalGroup group) {
    if (group == DairyGroup::EarlyLactation || group == DairyGroup::MidLactation) return 3.4f;
    if (group == DairyGroup::DryCows) return 5.5f;
    return 5.0f;
}

// Comfort (temperature-humidity) index of a month mean temperature T.
float ComfortIndex(float T, float sun) {
    const float RH = kRelativeHumidity;
    const float Wd = kWindSpeed;
    return 27.88f - 0.456f * T + 0.010754f * T * T - 0.4905f * RH + 0.00088f * RH * RH + 1.1507f * Wd -
           0.126447f * Wd * Wd + 0.019876f * T * RH - 0.046313f * T * Wd + 0.4167f * sun;
}

}  // namespace

// Reads: see the header. Writes: column `group` of `rows`,
// IntakeAdjustmentRatio, DietTdnShare, MicrobialProtein, MaintenanceEnergy,
// MilkEnergy, GroupPhosphorusRequirement(group).
void DairyRequirements(const AnimalGroup& group, const int& period, const int& intakeMode, const float& grazingShare,
                       const float& energyDensity, const float& milk, float& fecalProtein,
                       const float& intake, DairyRequirementTable& rows, float& levelFactor) {
    const AnimalGroup g = group;
    const int m = period;
    const auto& traits = FDCOW.GroupTraits;
    const float BW = traits(Trait::BodyWeight, g, TraitSlot::Group);
    const float F = traits(Trait::MilkFat, g, TraitSlot::Group);
    const float FIC = traits(Trait::FibreCapacity, g, TraitSlot::Group);
    const float G = traits(Trait::WeightChange, g, TraitSlot::Group);
    const float M = milk;
    const float DP = Herd.GroupDaysPregnant;
    const float CBW = Herd.CalfBirthWeight;
    const float MW = Herd.MatureCowWeight;
    const float PL = FDCOW.ProteinFeedingLevel;
    // A diet without energy would leave every quotient below undefined.
    const float E = std::max(energyDensity, kLeastDietEnergyDensity);

    // --- Intake factors
    float c = kForageFibreCoefficient;
    float f = 1.0f;
    if (FDCOW.OtherSupplementCode != 0) {
        c = kSupplementedFibreCoefficient;
        f = FDCOW.MilkRequirementFactors(g);
    }

    // --- Shrunk weight, condition and maintenance coefficient
    const float SBW = kShrinkFactor * BW;
    const float CS = ConditionScore(g);
    const float a =
        IsMatureCow(g) ? kCowMaintenance : (0.8f + 0.05f * (CS - 1.0f)) * kCowMaintenance * kHeiferBreedFactor;

    // --- Activity
    int code = grazingShare > 0.0f ? kGrazingActivity : kHousedActivity;
    if ((IsHeifer(g) && GENERAL.HeiferHousing == HousingCode::DryLot) ||
        (IsMatureCow(g) && GENERAL.CowHousing == HousingCode::DryLot)) {
        code = kDryLotActivity;
    }
    const Activity& act = kActivity(code);
    const float A = ActivityEnergy(act.day, BW);

    // --- Previous month's temperature and heat stress of this month
    const int previous = m == 1 ? 12 : m - 1;
    const float previousMean = Herd.MonthlyMeanTemperature(previous);
    const float Tp = previousMean <= kComfortTemperature ? previousMean : ComfortIndex(previousMean, act.sun);
    const float Tm = Herd.MonthlyMeanTemperature(m);
    float H = 1.0f;
    float Hm = 1.0f;
    if (Tm > kComfortTemperature) {
        const float I = ComfortIndex(Tm, act.sun);
        const float K = (119.62f - 0.9708f * I) / 100.0f;
        H = Herd.MonthlyMinTemperature(m) >= kComfortTemperature ? 0.95f * K : 0.75f * (1.0f - K) + K;
        Hm = 1.09857f - 0.01343f * I + 0.000457f * I * I;
    }

    // --- Maintenance with acclimatisation
    const float Ta = (88.426f - 0.785f * Tp + 0.0116f * Tp * Tp - 77.0f) / kKilocaloriesPerMegacalorie;
    const float metabolicWeight = std::sqrt(SBW) * std::sqrt(std::sqrt(SBW));  // SBW^0.75
    const float NEm = metabolicWeight * (a + Ta) + A;

    // --- Cold stress and total maintenance
    const float SA = 0.09f * std::pow(SBW, 0.67f);
    const float EI = 7.36f - 0.296f * kWindSpeed + 2.55f * kHairDepth;
    const float TI = g == DairyGroup::YoungHeifers ? 5.1875f + 0.3125f * CS : 5.25f + 0.75f * CS;
    const float IN = EI + TI;
    const float LCT = 39.0f - 0.85f * kCriticalHeatProduction * IN;
    const float C = LCT > Tm ? SA * (LCT - Tm) / IN : 0.0f;
    const float NEmt = (NEm + 0.68f * C) * Hm;
    Herd.MaintenanceEnergy = NEmt;
    Herd.MilkEnergy = 0.0f;

    // --- Maintenance protein; milk energy and protein
    const float MPm = 3.8f * metabolicWeight;
    const float Lm = f * M * (kMilkEnergyPerFat * F + kMilkEnergyBase) / kLactationEnergyEfficiency;
    const float milkProtein = kMilkProteinPerFat * F + kMilkProteinBase;  // [%]
    const float MPl = f * 10.0f * milkProtein * M / kMilkProteinEfficiency;

    // --- Pregnancy
    float Pe = 0.0f;  // energy
    float Pp = 0.0f;  // protein
    float Pg = 0.0f;  // gravid gain
    float Pw = 0.0f;  // conceptus weight
    if (DP > 190.0f) {
        Pe = (0.00318f * DP - 0.0352f) * (CBW / 45.0f) / 0.14f;
        Pp = (0.69f * DP - 69.2f) * (CBW / 45.0f) / 0.33f;
        Pg = 0.665f * CBW / 45.0f;
        Pw = (18.0f + 0.665f * (DP - 190.0f)) * CBW / 45.0f;
    } else if (DP > 0.0f) {
        Pe = (CBW / 0.13f) * (0.05855f - 9.96e-05f * DP) * std::exp(0.03233f * DP - 2.75e-05f * DP * DP) /
             kKilocaloriesPerMegacalorie;
        Pp = 12.5f * CBW * (0.001669f - 2.11e-06f * DP) * std::exp(0.0278f * DP - 1.76e-05f * DP * DP);
        Pg = 0.1f * CBW / 45.0f;
    }

    // --- Growth
    const float R = g == DairyGroup::YoungHeifers ? 462.0f : 478.0f;
    const float Q = SBW * R / (kShrinkFactor * MW);
    float Qe = kEmptyBodyFactor * Q;
    if (g == DairyGroup::OlderHeifers) Qe -= Pw;
    float Gr = 0.0f;  // reserve change [kg/day]
    float Gs = 0.0f;  // shrunk gain [kg/day]
    if (IsMatureCow(g)) {
        Gr = G;
    } else {
        Gs = kShrinkFactor * G;
    }
    if (Pg > 0.0f) Gs = std::max(0.0f, Gs - Pg);
    float RE = 0.0f;  // retained energy
    float NP = 0.0f;  // net protein
    if (Gs > 0.0f) {
        RE = 0.0635f * std::pow(Qe, 0.75f) * std::pow(0.956f * Gs, 1.097f);
        // The gain's protein falls as its energy rises: for a gain of
        // thousands of kg a day, or a heifer far heavier than her breed's
        // mature cows, the energy would outweigh the protein and leave less
        // than none, which no gain holds.
        NP = std::max(0.0f, Gs * (268.0f - 29.4f * RE / Gs));
    }
    const float Lp = DP > 259.0f ? 276.7f : 0.0f;
    const float MPg = NP / (0.834f - 0.00114f * std::min(Q, R)) + Lp;

    // --- Body reserves; metabolizable protein
    const float Er = TissueEnergy(CS);
    const float Re = Gr < 0.0f ? Er * Gr / 0.785f : Er * Gr / 0.75f;
    const float MP = MPm + MPg + MPl + Pp;

    // --- Intake from the requirements
    const float Eg = 0.9067f * E - 0.4578f;  // NEg density
    const float Em = 1.095f * E + 0.751f;    // ME density
    // The growth quotients exist only for energy retained on a diet that can
    // support growth at all (Eg above 0).
    const float Im = NEmt / E;
    float Dr = Im;
    if (RE > 0.0f && Eg > 0.0f) Dr += RE / Eg;
    Dr += Pe / Em + Re / Em + Lm / Em;
    if (g == DairyGroup::OlderHeifers && Pe > 0.0f && Eg > 0.0f) Dr += 0.13f * Pe / Eg;
    const float D = intakeMode < 2 ? Dr : intake;

    // --- Intake level and adjustment ratios
    if (IsMatureCow(g)) {
        levelFactor = Im > 0.0f ? 0.92f / (1.0f - 0.04f * (Dr / Im - 1.0f)) : 0.92f;
    } else {
        levelFactor = 1.0f;
    }
    // The intake with the milk energy not scaled by f, over the intake.
    if (D > 0.0f) {
        const float unscaledMilk =
            f != 0.0f ? Lm / (Em * f)
                      : M * (kMilkEnergyPerFat * F + kMilkEnergyBase) / kLactationEnergyEfficiency / Em;
        Herd.IntakeAdjustmentRatio = (D - Lm / Em + unscaledMilk) / D;
    } else {
        Herd.IntakeAdjustmentRatio = 1.0f;
    }

    // --- Digestibility and microbial protein
    const float Td = 0.31f * E + 0.2f;
    const float Mc = 0.13f * Td * D;
    Herd.DietTdnShare = Td;
    Herd.MicrobialProtein = Mc;

    // --- Phosphorus [g/day]
    const float urinaryP = 0.002f * BW;
    const float fecalP = IsMatureCow(g) ? D * 1.0f : D * 0.8f;
    const float milkP = IsMatureCow(g) ? kMilkPhosphorus * M : 0.0f;
    float growthP = 0.0f;
    if (!IsMatureCow(g) && BW > 0.0f) {
        growthP = (1.2f + 4.635f * std::pow(MW, 0.22f) * std::pow(BW, -0.22f)) * Gs / kShrinkFactor;
    }
    float pregnancyP = 0.0f;
    if (DP >= 190.0f) {
        const float before = DP - 1.0f;
        pregnancyP = 0.02743f * std::exp((0.05527f - 7.5e-05f * DP) * DP) -
                     0.02743f * std::exp((0.05527f - 7.5e-05f * before) * before);
    }
    Herd.GroupPhosphorusRequirement(g) =
        FDCOW.PhosphorusFeedingLevel * (urinaryP + fecalP + milkP + growthP + pregnancyP);

    // --- Requirement rows
    rows(DairyRequirementRow::IntakeCapacity, g) = H * c * FIC * BW;
    if (IsMatureCow(g)) {
        rows(DairyRequirementRow::NetEnergy, g) =
            levelFactor * (0.9794f * E * Dr - 0.7f * PL * MP / kGramsPerKilogram);
    } else {
        rows(DairyRequirementRow::NetEnergy, g) =
            std::max(0.0f, E * Dr - 0.7f * PL * (MP / kGramsPerKilogram + 0.471f * Mc));
    }
    rows(DairyRequirementRow::DegradableProtein, g) = PL * Mc / 0.9f;
    const float target = FDCOW.DietCrudeProteinTarget(g);
    float& protein = rows(DairyRequirementRow::UndegradableProtein, g);
    protein = target == 0.0f ? std::max(1e-08f, PL * (MP / kGramsPerKilogram - kMicrobialUndegradable * Mc))
                             : target * D;
    const auto& feeds = FDCOW.FeedPropertyTable;
    if (feeds(FeedProperty::CrudeProtein, Feed::CpSupplement) == 0.0f &&
        feeds(FeedProperty::CrudeProtein, Feed::UdpSupplement) == 0.0f) {
        protein = 1e-08f;
    }
    rows(DairyRequirementRow::Intake, g) = D;

    // --- Fecal protein [kg/day]
    // The metabolic fecal protein of the indigestible dry matter: a diet rich enough in energy
    // (pasture or feed of more than about 2.6 Mcal NE per kg DM) is digested beyond its dry matter
    // by the digestibility equation, and its indigestible share is then none, never less than none.
    fecalProtein = (0.8f * Mc - kMicrobialUndegradable * Mc) +
                   0.25f * (MP / kGramsPerKilogram - kMicrobialUndegradable * Mc) +
                   0.09f * std::max(0.0f, 1.0f - Td) * D;
}
