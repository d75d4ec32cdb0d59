// Oxygen transport, decomposition, carbon dioxide and methane of a manure stack.
//
// Called by: LayerNutrientCycling.
// Calls: TemperatureResponse, WfpsResponse.
#include "model/media/stack_gas.h"

#include <algorithm>
#include <cmath>

#include "model/manure_state.h"
#include "model/media/medium_constants.h"
#include "model/media/response_functions.h"
#include "model/soil_state.h"
#include "records/physical_constants.h"
#include "records/records.h"

namespace {

constexpr float kAmbientOxygen = 0.21f;  // oxygen mole fraction of fresh air
constexpr float kOxygenHalfSaturation = 0.02f;
constexpr float kRespiratoryQuotient = 1.25f;
constexpr float kOxygenMolesPerKg = 31.25f;
constexpr float kDecayConstant = 0.00237f;  // composting temperature curve
constexpr float kReferenceMaxTemperature = 60.0f;
constexpr float kBoostDelay = 2.0f;       // [days] after turning
constexpr float kBoostDecay = 0.1f;       // [1/day]
constexpr float kHotTemperature = 40.0f;  // [degC] the thermophilic decomposers' range
constexpr float kWaterDensity = 1000.0f;  // [kg/m3]
// Water formed by respiration [mol H2O per mol C respired].
constexpr float kWaterMolesPerCarbon = 0.9f;

struct StackGasState {
    int DaysSinceTurning;
    // Of the last sub-step of the day, by layer.
    Table<float, kStackLayers> Respired;  // R [kg C]
    Table<float, kStackLayers> PathwayA;  // P [kg]
    Table<float, kStackLayers> PathwayB;  // M [kg]
    float LastTemperature;                // of the last layer handled [degC]
    int MostSteps;                        // the most sub-steps of a day since the reset
};
StackGasState state{};

// Oxygen mole fraction of `oxygen` kg in `moles` of gas, at most ambient. Without
// gas any oxygen holds the fraction at ambient; without oxygen it is 0.
float MoleFraction(float oxygen, float moles) {
    if (moles > 0.0f) return std::min(kAmbientOxygen, oxygen * kOxygenMolesPerKg / moles);
    return oxygen > 0.0f ? kAmbientOxygen : 0.0f;
}

float OxygenFactor(float x) {
    return (x / (x + kOxygenHalfSaturation)) * (0.23f / kAmbientOxygen);
}

// Methane temperature factor, never below 0.
float MethaneTemperatureFactor(float t) {
    float f = t <= 30.0f ? t * std::exp((t - 30.0f) / 50.0f) / 30.0f + 0.1f
                         : 30.0f * std::exp((30.0f - t) / 50.0f) / t + 0.1f;
    return std::max(0.0f, std::min(1.0f, f));
}

}  // namespace

void ResetStackGasState() {
    state = {};
}

int MostStackSubSteps() {
    return state.MostSteps;
}

void StackGasTransport(const int& day, [[maybe_unused]] const int& startDay) {
    PackState& pack = Chain.Pack;
    LayerPools& pools = Soil.Pools;
    const SoilProfile& profile = Soil.Profile;
    const float area = GENERAL.MediumArea(Medium::Stack);  // A8 [ha]

    // 1. Time steps from the pore air against its gas.
    float thickness = 0.0f;
    float poreVolume = 0.0f;
    float gas = 0.0f;
    for (int j = 1; j <= kStackLayers; ++j) {
        thickness += profile.LayerThickness(j);
        poreVolume += pack.StackPoreVolume(j);
        gas += pack.StackAirMoles(j);
    }
    Table<float, kStackLayers> volume;  // V of each layer [m3]
    Table<float, kStackLayers> water;   // W of each layer [m3]
    float volumeSum = 0.0f;
    for (int k = 1; k <= kStackLayers; ++k) {
        volume(k) = thickness > 0.0f ? poreVolume * profile.LayerThickness(k) / thickness : 0.0f;
        water(k) = pack.StackLayerWater(k) / kWaterDensity;
        volumeSum += volume(k);
    }
    // Without gas in the pores the ratio has no finite value: pore volume
    // alone gives the most steps, nothing at all a single step. The steps are
    // capped; the day's oxygen is then spread over the capped steps.
    float stepShare;
    if (gas > 0.0f) {
        stepShare = std::max(1.0f, volumeSum * kOxygenMolesPerKg / gas);
    } else {
        stepShare = volumeSum > 0.0f ? static_cast<float>(kMaxStackSubSteps) : 1.0f;
    }
    stepShare = std::min(stepShare, static_cast<float>(kMaxStackSubSteps));
    const int steps = static_cast<int>(stepShare);
    state.MostSteps = std::max(state.MostSteps, steps);

    // 2. Days since turning.
    state.DaysSinceTurning += 1;
    if (pack.PileFormed == 1) state.DaysSinceTurning = 0;
    const float daysSinceTurning = static_cast<float>(state.DaysSinceTurning);

    for (int k = 1; k <= kStackLayers; ++k) pack.LayerWaterGain(k) = 0.0f;

    // 3. Sub-daily steps.
    const float maxRate = std::max(0.0f, kDecayConstant * (std::pow(1.066f, 50.0f) - std::pow(1.21f, 10.0f)));
    for (int step = 1; step <= steps; ++step) {
        float oxygenSum = 0.0f;
        for (int j = 1; j <= kStackLayers; ++j) oxygenSum += pack.StackOxygenSupply(j);
        float oxygen = oxygenSum / stepShare;  // Os [kg]

        for (int k = 1; k <= kStackLayers; ++k) {
            // Oxygen fraction of the layer's pore air.
            float gasBelow = 0.0f, volumeBelow = 0.0f, waterBelow = 0.0f;
            for (int j = k; j <= kStackLayers; ++j) {
                gasBelow += pack.StackAirMoles(j);
                volumeBelow += volume(j);
                waterBelow += water(j);
            }
            float x;
            if (k == 1) {
                x = kAmbientOxygen;
            } else {
                const float inAir = volumeBelow + waterBelow > 0.0f
                                        ? (oxygen / (volumeBelow + waterBelow)) * volumeBelow
                                        : 0.0f;
                x = MoleFraction(inAir, gasBelow);
            }
            const float fO2 = OxygenFactor(x);
            const float fMoisture =
                std::max(0.0f, std::min(1.0f, 5.0f * pack.LayerMoistureFraction(k) - 1.0f));

            // Decomposition rate, with its boost after a turning.
            const float t = pack.StackNodeTemperature(k + 1);
            const float kT =
                std::max(0.0f, kDecayConstant * (std::pow(1.066f, t - 10.0f) - std::pow(1.21f, t - 50.0f)));
            const float kMax = t >= kReferenceMaxTemperature ? 0.0f : maxRate;
            const float rate = daysSinceTurning >= kBoostDelay
                                   ? kT + std::max(0.0f, kMax - kT) *
                                              std::exp(-kBoostDecay * (daysSinceTurning - kBoostDelay))
                                   : kT;

            // Decomposers: C:N and respired share.
            float yc = 50.0f, y = 0.88f;
            if (t < kHotTemperature && (pack.PileManagement == 0 || pack.StackHeatedFlag == 0)) {
                yc = 25.0f;
                y = 0.76f;
            }

            // Decomposed carbon, limited by the step's oxygen.
            float& carbon = pools.LayerCarbon(k);
            float decomposed = carbon * area * fMoisture * rate * fO2;  // D [kg C]
            float respired = decomposed * y;
            const float limit =
                respired == 0.0f
                    ? 1.0f
                    : std::min(1.0f, oxygen / (respired * kOxygenPerCarbon / kRespiratoryQuotient));
            decomposed *= limit;

            float& organic = pools.LayerOrganicN(k);
            float& ammonium = pools.LayerAmmonium(k);
            float& nitrate = pools.LayerNitrate(k);
            if (nitrate + organic + ammonium > 0.0f && decomposed > 0.0f && volume(k) > 0.0f) {
                // The decomposers' nitrogen [kg N/ha].
                const float cd = decomposed / area;
                const float demand = cd / yc;
                float uptake;
                if (organic > 0.0f && nitrate + ammonium > 0.0f) {
                    const float released =
                        std::min(organic, decomposed / medium::kManureCarbonNitrogen / area);
                    organic = std::max(0.0f, organic - released);
                    const float unmet = std::max(0.0f, demand - nitrate);
                    const float nitrateBefore = nitrate;
                    nitrate = std::max(0.0f, nitrate - demand);
                    if (released >= unmet) {
                        ammonium += released - unmet;
                        uptake = demand;
                    } else {
                        // demand + released - unmet, which is the nitrate and the
                        // released N the decomposers could take, without the
                        // cancellation of the large demand.
                        uptake = nitrateBefore + released;
                        decomposed = std::max(0.0f, decomposed - (cd - yc * uptake) * area);
                    }
                } else if (organic > 0.0f) {
                    const float q = std::min(organic, decomposed / medium::kManureCarbonNitrogen / area);
                    // The decomposers' N comes out of the organic N in both
                    // branches, so the stack's nitrogen is conserved.
                    organic = std::max(0.0f, organic - q);
                    if (cd / q <= yc) {
                        ammonium += std::max(0.0f, q - demand);
                        uptake = demand;
                    } else {
                        uptake = q;
                    }
                } else {
                    if (cd / std::max(1e-10f, nitrate) > yc) {
                        const float fromAmmonium = std::min(ammonium, demand - nitrate);
                        ammonium = std::max(0.0f, ammonium - fromAmmonium);
                        if (ammonium > 0.0f) {
                            uptake = demand;
                        } else {
                            uptake = nitrate + fromAmmonium;
                            decomposed = std::max(0.0f, decomposed - (cd - yc * uptake) * area);
                        }
                    } else {
                        uptake = demand;
                    }
                    nitrate = std::max(0.0f, nitrate - uptake);
                }

                // Carbon: respired as carbon dioxide, the rest to the decomposers.
                carbon = std::max(0.0f, carbon - decomposed / area);
                respired = decomposed * y;
                const float co2 = respired / area * kCo2PerCarbon;
                Soil.LayerDayRecord(k, day, Medium::Stack) += co2;
                Soil.LayerDayTotals(day, Medium::Stack) += co2;
                pools.LayerMicrobialN(k) += uptake;
                pools.LayerMicrobialC(k) += (decomposed - respired) / area;

                // Oxygen left for the layers below and held in this one.
                oxygen = std::max(0.0f, oxygen - respired * kOxygenPerCarbon / kRespiratoryQuotient);
                float& held = pack.StackOxygenSupply(k);
                const float space = water(k) + volume(k);
                held = space > 0.0f ? (oxygen / space) * water(k) : 0.0f;
                x = MoleFraction(held, pack.StackAirMoles(k));
                if (x >= kAmbientOxygen) held = kAmbientOxygen * pack.StackAirMoles(k) / kOxygenMolesPerKg;

                // Water formed and the two pathway amounts.
                pack.LayerWaterGain(k) +=
                    (respired / kCarbonMolarMass) * kWaterMolesPerCarbon * kWaterMolarMass;
                const bool cool = t < kHotTemperature;
                const float ya = cool ? 0.65f : 0.78f;
                const float yb = cool ? 0.76f : 0.86f;
                const float za = 0.79f;
                const float zb = 2.75f;
                state.Respired(k) = respired;
                state.PathwayA(k) = respired / 12.0f / y / za * ya;
                state.PathwayB(k) = respired / 12.0f / y / zb * yb * 16.0f;
            } else {
                state.Respired(k) = 0.0f;
                state.PathwayA(k) = 0.0f;
                state.PathwayB(k) = 0.0f;
            }
            pack.LayerOxygenFraction(k) = x;
            state.LastTemperature = t;
        }
    }

    // 4. Period tables of the stack [kg for the whole stack].
    const int period = pack.StackPeriod;
    auto save = [&](StackPeriodTable& table, const Table<float, kMaxLayers>& layers) {
        table(period, 1) = (layers(1) + layers(2) + layers(3) + layers(4)) * area;
        table(period, 2) = layers(5) * area;
    };
    save(pack.StackTan, pools.LayerAmmonium);
    save(pack.StackNitrateN, pools.LayerNitrate);
    save(pack.StackOrganicN, pools.LayerOrganicN);
    save(pack.StackCarbon1, pools.LayerCarbon);

    // 5. Methane, produced in each layer and oxidised on its way up.
    const float flow = pack.StackPartAirFlow(1) + pack.StackPartAirFlow(2);
    const float section = area * kSquareMetresPerHectare * pack.StackSectionFactor;
    float bypass;
    if (flow == 0.0f) {
        bypass = 0.0f;
    } else if (section > 0.0f) {
        const float velocity = flow / section * kSecondsPerHour;
        bypass = std::min(1.0f, 0.0003f * std::exp(16.365f * velocity));
    } else {
        bypass = 1.0f;  // flow through no section: the velocity's limit lets everything pass
    }
    const float t = state.LastTemperature;
    const float fT = MethaneTemperatureFactor(t);
    const float oxidationTemperature = TemperatureResponse(t, 28.0f, -25.0f, 4.0f, 10.0f);
    const float production = pack.PileManagement == 1 ? 0.037f : 0.075f;
    float methaneCarbon = 0.0f;
    for (int k = kStackLayers; k >= 1; --k) {
        const float made = state.Respired(k) * production * fT;
        const float x = pack.LayerOxygenFraction(k);
        const float fo = std::max(0.0f, OxygenFactor(x));
        pack.LayerOxygenFactor(k) = fo;
        float wfps = 100.0f * pack.LayerMoistureFraction(k);
        const float oxidised = methaneCarbon * fo * WfpsResponse(Medium::MethaneResponse, wfps) *
                               oxidationTemperature * (1.0f - bypass);
        pack.StackOxygenSupply(k) =
            std::max(0.0f, pack.StackOxygenSupply(k) -
                               oxidised / kCarbonMolarMass * kOxygenMolesPerMethane * kOxygenMolarMass);
        methaneCarbon = std::max(0.0f, methaneCarbon - oxidised) + made;
    }
    const float methane = methaneCarbon * kMethaneMolarMass / kCarbonMolarMass;
    MANURE.Emissions(Gas::Methane).AddToHousingAndStorage(Source::Storage, day, methane);
    MANURE.CarbonBalanceRows(16, GENERAL.RunControl.SimulationYear) += methaneCarbon;

    // 6. Mass the stack loses to respiration and its pathways.
    float body = 0.0f;
    for (int k = 1; k <= 4; ++k) body += state.Respired(k) + state.PathwayA(k) + state.PathwayB(k);
    const float top = state.Respired(5) + state.PathwayA(5) + state.PathwayB(5);
    pack.StackPeriodMass(period, 1) = std::max(0.0f, pack.StackPeriodMass(period, 1) - body);
    pack.StackPeriodMass(period, 2) = std::max(0.0f, pack.StackPeriodMass(period, 2) - top);
}
