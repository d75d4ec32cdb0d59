// Anaerobic digester: one year of system 1's manure through the digester.
//
// Called by: ManureYear when the farm has a digester. Calls: nothing.
#include "model/manure/digester.h"

#include <algorithm>

#include "model/manure/manure_codes.h"
#include "model/manure_state.h"
#include "records/physical_constants.h"
#include "records/records.h"

namespace {

constexpr float kMethaneEnergy = 5.0e7f;  // [J per kg CH4]
constexpr float kJoulesPerKwh = 3.6e6f;
constexpr float kCo2PerBurntMethane = 2.7437654f;  // [kg CO2 per kg CH4]
constexpr float kWaterHeatingPerMilk = 0.0222f;    // [kWh per kg of milk]
// The degradable share of the volatile solids that converts at most, as a
// share of DegradableVolatileSolids.
constexpr float kDegradableReference = 0.3f;
// Organic N that digestion mineralises, as a share of the TAN coming in.
constexpr float kTanRise = 0.15f;

}  // namespace

// ---------------------------------------------------------------------------
// Reads: MANURE.DigesterParameters; Chain.Manure VolatileSolidsShare and
//        DegradableVolatileSolids; Chain.Daily system 1's carbon;
//        FDCOW.FeedUseRows(FeedUseRow::MilkOrWeightSold) (milk per cow) and
//        NumberOfCows; the year's collected manure.
// Writes: Chain.Daily system 1's dry matter, carbon, TAN and organic N; methane and
//         carbon dioxide series Storage, HousingAndStorage, WholeFarm; CarbonBalanceRows ManureMethane,
//         StorageCarbonDioxide and StorageMethane;
//         Chain.Manure DigesterElectricity, DigesterHeat, DigesterDryMatter,
//         VolatileSolidsShare, DegradableVolatileSolids,
//         ManureOrganicNitrogen; CollectedManureYear, CollectedWetManureYear,
//         CollectedDmShare; manureDm.
// ---------------------------------------------------------------------------
void Digester(const DailySeries& feed, float& manureDm) {
    const int y = GENERAL.RunControl.SimulationYear;
    const AxisTable<float, DigesterValue>& p = MANURE.DigesterParameters;
    ManureState& state = Chain.Manure;
    SystemDailyManure& daily = Chain.Daily;
    DailyEmissionRecord& methane = MANURE.Emissions(Gas::Methane);
    DailyEmissionRecord& carbonDioxide = MANURE.Emissions(Gas::CarbonDioxide);

    const float leakage = p(DigesterValue::Leakage) / 100.0f;
    const float degradableShare = state.DegradableVolatileSolids / kDegradableReference;

    // Conversion of the volatile solids
    const float conversion = std::min(p(DigesterValue::Conversion) / 100.0f, degradableShare);
    const float heatNeed = FDCOW.FeedUseRows(FeedUseRow::MilkOrWeightSold, y) * kWaterHeatingPerMilk *
                           static_cast<float>(FDCOW.NumberOfCows) / static_cast<float>(kDaysPerYear);

    // Daily biogas, energy and what the manure keeps
    float electricity = 0.0f;
    float degradableLeft = 0.0f;
    float resistantLeft = 0.0f;
    float leakedCarbon = 0.0f;
    float co2Carbon = 0.0f;
    float feedSum = 0.0f;
    float dryMatterLeft = 0.0f;
    // The carbon of the biogas of a kg of volatile solids converted [kg C]:
    // its carbon dioxide, and its methane, leaked or burnt to carbon dioxide.
    const float yield = p(DigesterValue::MethaneYield);
    const float gasCarbonPerSolids =
        p(DigesterValue::DigestionCo2) * kCarbonPerCarbonDioxide +
        yield *
            ((1.0f - leakage) * kCo2PerBurntMethane * kCarbonPerCarbonDioxide + leakage * kCarbonPerMethane);
    for (int d = 1; d <= kDaysPerYear; ++d) {
        const float solids = state.VolatileSolidsShare * feed(d);
        // The day's biogas holds at most the carbon of the day's manure: the
        // day converts no more of its volatile solids than that carbon makes.
        float dayConversion = conversion;
        float& carbon = daily.Carbon(d, ManureSystem::First);
        const float gasCarbon = gasCarbonPerSolids * conversion * solids;
        if (gasCarbon > carbon)
            dayConversion = gasCarbon > 0.0f ? conversion * std::max(carbon, 0.0f) / gasCarbon : 0.0f;
        const float produced = yield * dayConversion * solids;
        const float energy = kMethaneEnergy * (1.0f - leakage) * produced / kJoulesPerKwh;
        // Water heating takes its energy first; the generator burns the rest.
        const float heat = std::min(p(DigesterValue::WaterHeating) * energy / 100.0f, heatNeed);
        electricity += std::min(p(DigesterValue::GenerationEfficiency) * (energy - heat),
                                p(DigesterValue::RunTime) * p(DigesterValue::Capacity) * kHoursPerDayF) /
                       100.0f;
        state.DigesterHeat += heat;

        daily.DryMatter(d, ManureSystem::First) -= dayConversion * solids;
        degradableLeft += (degradableShare - dayConversion) * solids;
        resistantLeft += (1.0f - degradableShare) * solids;

        const float co2 = p(DigesterValue::DigestionCo2) * dayConversion * solids +
                          (1.0f - leakage) * kCo2PerBurntMethane * produced;
        carbonDioxide.AddToHousingAndStorage(Source::Storage, d, co2);
        co2Carbon += co2 * kCarbonPerCarbonDioxide;

        const float leaked = produced * leakage;
        methane.AddToHousingAndStorage(Source::Storage, d, leaked);
        leakedCarbon += leaked * kCarbonPerMethane;

        // The carbon the digestate keeps.
        carbon = std::max(0.0f, carbon - co2 * kCarbonPerCarbonDioxide - leaked * kCarbonPerMethane);

        feedSum += feed(d);
        dryMatterLeft += daily.DryMatter(d, ManureSystem::First);
    }

    // The volatile solids of the digestate; a year without digested
    // manure keeps the housed manure's shares.
    const float solidsLeft = degradableLeft + resistantLeft;
    if (dryMatterLeft > 0.0f && solidsLeft > 0.0f) {
        state.VolatileSolidsShare = solidsLeft / dryMatterLeft;
        state.DegradableVolatileSolids = kDegradableReference * degradableLeft / solidsLeft;
    }

    // Converted dry matter [t]
    const float converted = (feedSum - dryMatterLeft) / kKgPerTonne;

    // Carbon
    MANURE.CarbonBalanceRows(CarbonRow::ManureMethane, y) += leakedCarbon;
    MANURE.CarbonBalanceRows(CarbonRow::StorageMethane, y) += leakedCarbon;
    MANURE.CarbonBalanceRows(CarbonRow::StorageCarbonDioxide, y) += co2Carbon;

    // Net electricity
    state.DigesterElectricity = (1.0f - p(DigesterValue::PlantUse) / 100.0f) * electricity;

    // Nitrogen: digestion mineralises organic N into TAN. The organic N
    // of each day falls by the TAN that day gains (what a day lacks is
    // taken from the next days), and the year's organic N by the total.
    float added = 0.0f;
    float owed = 0.0f;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        const float gain = kTanRise * daily.AmmoniacalN(d, ManureSystem::First);
        daily.AmmoniacalN(d, ManureSystem::First) += gain;
        added += gain;
        owed += gain;
        const float taken = std::min(owed, std::max(daily.OrganicN(d, ManureSystem::First), 0.0f));
        daily.OrganicN(d, ManureSystem::First) -= taken;
        owed -= taken;
    }
    state.ManureOrganicNitrogen = std::max(state.ManureOrganicNitrogen - added / kKgPerTonne, 0.0f);

    // Dry matter of the year's manure
    MANURE.CollectedManureYear(y) -= converted;
    state.DigesterDryMatter = converted;
    MANURE.CollectedWetManureYear(y) -= converted;
    if (MANURE.CollectedWetManureYear(y) > 0.0f) {
        MANURE.CollectedDmShare(y) = MANURE.CollectedManureYear(y) / MANURE.CollectedWetManureYear(y);
    }
    manureDm -= converted;
}
