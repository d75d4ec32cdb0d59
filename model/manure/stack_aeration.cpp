// Stack aeration.
//
// Called by: ManureStack. Calls: nothing.
#include "model/manure/stack_aeration.h"

#include <algorithm>
#include <cmath>

#include "model/manure_state.h"
#include "model/soil_state.h"
#include "records/physical_constants.h"
#include "records/records.h"

namespace {

constexpr float kAirDensity = 1.225f;       // [kg/m3]
constexpr float kAirViscosity = 1.783e-5f;  // [Pa s]
constexpr float kGravity = 9.8f;            // [m/s2]
constexpr float kGasConstant = 8.2058e-5f;  // [m3 atm/(mol K)]
constexpr float kAirMolarMass = 28.85f;     // [g/mol]
constexpr float kOxygenMassShare = 0.23f;
constexpr float kFreshOxygen = 0.21f;  // oxygen volume share of fresh pore air
constexpr float kKozenyCarman = 60.0f;
constexpr float kLeastPorosity = 0.01f;
constexpr int kUpperLayers = 4;
constexpr int kLowerLayer = 5;

// Oxygen [kg] of `moles` of air.
float OxygenOf(float moles) {
    return kOxygenMassShare * kAirMolarMass * moles / kGramsPerKilogram;
}

}  // namespace

float StackPorosity(float dryDensity, float waterRatio, float particleDensity) {
    const float water = dryDensity * waterRatio;
    const float filled = particleDensity > 0.0f
                             ? (dryDensity + water) / (kKgPerCubicMetrePerGramPerCm3 * particleDensity)
                             : 1.0f;
    return std::max(kLeastPorosity, 1.0f - std::min(1.0f, filled));
}

void StackAeration(const int& day, const int& /*firstDay*/) {
    PackState& pack = Chain.Pack;
    const SoilProfile& profile = Soil.Profile;

    // Porosity, permeability and the buoyant flow through each part.
    const Table<float, 2> moisture{{pack.PackMoistureFraction, pack.StackLowerMoistureFraction}};
    const Table<float, 2> waterRatio{{pack.PackWaterRatio, pack.StackLowerWaterRatio}};
    const Table<float, 3> kelvin{{GENERAL.WeatherYear.MeanTemperature(day) + kCelsiusToKelvin,
                                  pack.StackPartTemperature(1) + kCelsiusToKelvin,
                                  pack.StackPartTemperature(2) + kCelsiusToKelvin}};
    for (int k = 1; k <= 2; ++k) {
        const float porosity = StackPorosity(pack.StackDryBulkDensity, waterRatio(k), Soil.ParticleDensity);
        pack.StackAirPorosity(k) = porosity;
        const float diameter = 0.0106f * std::exp(8.2814f * (moisture(k) - 1.0f));
        const float permeability = diameter * diameter / kKozenyCarman * porosity * porosity * porosity /
                                   ((1.0f - porosity) * (1.0f - porosity));
        const float lift = std::max(0.0f, 1.0f - kelvin(k) / kelvin(k + 1));
        pack.StackPartAirFlow(k) = pack.StackAreas(k + 1) * porosity * permeability *
                                   (kAirDensity / kAirViscosity) * kGravity * lift;
    }
    pack.StackPartAirFlow(2) *= kelvin(1) / kelvin(2);
    // The air leaves through the pores of the pile's surface: the gas
    // transport's velocity of that air is the flow over the surface's
    // air-filled share.
    pack.StackSectionFactor = pack.StackAirPorosity(1);

    // The layers' pore air, the day's air and its oxygen.
    float upperThickness = 0.0f;
    for (int k = 1; k <= kUpperLayers; ++k) upperThickness += profile.LayerThickness(k);
    for (int k = 1; k <= kLowerLayer; ++k) {
        const bool upper = k <= kUpperLayers;
        const float share =
            upper ? (upperThickness > 0.0f ? profile.LayerThickness(k) / upperThickness : 0.0f) : 1.0f;
        const float porosity = pack.StackAirPorosity(upper ? 1 : 2);
        pack.StackOxygenSupply(k) = 0.0f;
        pack.StackPoreVolume(k) = pack.StackVolume * 0.5f * porosity * share;
        pack.StackAirMoles(k) =
            pack.StackPoreVolume(k) / (kGasConstant * (pack.StackNodeTemperature(k + 1) + kCelsiusToKelvin));
        if (pack.PileFormed == 1) {
            pack.LayerOxygenFraction(k) = kFreshOxygen;
            pack.StackOxygenSupply(k) = OxygenOf(pack.StackAirMoles(k));
        }
        pack.StackAirFlow(k) = pack.StackPartAirFlow(upper ? 1 : 2) * kSecondsPerDay * share;
        const float incoming = pack.StackAirFlow(k) / (kGasConstant * kelvin(1));
        pack.StackOxygenSupply(k) += OxygenOf(incoming);
        pack.StackAirMoles(k) += incoming;
    }
}
