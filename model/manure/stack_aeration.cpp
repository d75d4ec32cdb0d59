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

    // Porosity, permeability and the buoyant flow through each part, the
    // air of each part against the air around or above it.
    const auto moisture =
        FullTable<AxisTable<float, StackPart>>({pack.PackMoistureFraction, pack.StackLowerMoistureFraction});
    const auto waterRatio =
        FullTable<AxisTable<float, StackPart>>({pack.PackWaterRatio, pack.StackLowerWaterRatio});
    const float ambientKelvin = GENERAL.WeatherYear.MeanTemperature(day) + kCelsiusToKelvin;
    const auto kelvin = FullTable<AxisTable<float, StackPart>>(
        {pack.StackPartTemperature(StackPart::Upper) + kCelsiusToKelvin,
         pack.StackPartTemperature(StackPart::Lower) + kCelsiusToKelvin});
    const auto outside = FullTable<AxisTable<float, StackPart>>({ambientKelvin, kelvin(StackPart::Upper)});
    for (StackPart part : Each<StackPart>()) {
        const float porosity =
            StackPorosity(pack.StackDryBulkDensity, waterRatio(part), Soil.ParticleDensity);
        pack.StackAirPorosity(part) = porosity;
        const float diameter = 0.0106f * std::exp(8.2814f * (moisture(part) - 1.0f));
        const float permeability = diameter * diameter / kKozenyCarman * porosity * porosity * porosity /
                                   ((1.0f - porosity) * (1.0f - porosity));
        const float lift = std::max(0.0f, 1.0f - outside(part) / kelvin(part));
        pack.StackPartAirFlow(part) = pack.StackAreas(SideOf(part)) * porosity * permeability *
                                   (kAirDensity / kAirViscosity) * kGravity * lift;
    }
    pack.StackPartAirFlow(StackPart::Lower) *= ambientKelvin / kelvin(StackPart::Upper);
    // The air leaves through the pores of the pile's surface: the gas
    // transport's velocity of that air is the flow over the surface's
    // air-filled share.
    pack.StackSectionFactor = pack.StackAirPorosity(StackPart::Upper);

    // The layers' pore air, the day's air and its oxygen.
    float upperThickness = 0.0f;
    for (int k = 1; k <= kUpperLayers; ++k) upperThickness += profile.LayerThickness(k);
    for (int k = 1; k <= kLowerLayer; ++k) {
        const StackPart part = k <= kUpperLayers ? StackPart::Upper : StackPart::Lower;
        const bool upper = part == StackPart::Upper;
        const float share =
            upper ? (upperThickness > 0.0f ? profile.LayerThickness(k) / upperThickness : 0.0f) : 1.0f;
        const float porosity = pack.StackAirPorosity(part);
        pack.StackOxygenSupply(k) = 0.0f;
        pack.StackPoreVolume(k) = pack.StackVolume * 0.5f * porosity * share;
        pack.StackAirMoles(k) =
            pack.StackPoreVolume(k) /
            (kGasConstant * (pack.StackNodeTemperature(NodeOfLayer(k)) + kCelsiusToKelvin));
        if (pack.PileFormed == 1) {
            pack.LayerOxygenFraction(k) = kFreshOxygen;
            pack.StackOxygenSupply(k) = OxygenOf(pack.StackAirMoles(k));
        }
        pack.StackAirFlow(k) = pack.StackPartAirFlow(part) * kSecondsPerDay * share;
        const float incoming = pack.StackAirFlow(k) / (kGasConstant * ambientKelvin);
        pack.StackOxygenSupply(k) += OxygenOf(incoming);
        pack.StackAirMoles(k) += incoming;
    }
}
