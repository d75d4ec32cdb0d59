// Ammonia surface flux and the transfer coefficients it shares.
//
// Called by: the barn floors, the slatted-floor pit, liquid storage, field
// application, pasture deposits; VocFlux uses the coefficients.
// Calls: nothing.
#include "model/manure/ammonia_flux.h"

#include <cmath>

#include "model/manure/manure_codes.h"
#include "records/physical_constants.h"
#include "records/records.h"

namespace {

// Activity coefficient of the ammonium ion.
constexpr float kAmmoniumActivity = 0.74f;
// Resistance of the pit under a slatted floor: a semi-solid crust under a
// covered pit, whatever the system's own codes [s/m].
constexpr float kPitResistance = 400000.0f;

// The extra resistance of a surface [s/m].
float ExtraResistance(int kind, ManureSystem system) {
    if (kind == SurfaceKind::SlattedFloorPit) return kPitResistance;
    if (kind != SurfaceKind::LiquidStorage) return 0.0f;
    const int manureType = MANURE.ManureType(system);
    const int storageType = MANURE.ManureSystemCodes.StorageType(system);
    float r = 0.0f;
    if (manureType >= 1 && manureType <= ManureTypeCode::kCount) r += CrustResistance(manureType);
    if (storageType >= 1 && storageType <= StorageTypeCode::kCount) r += CoverResistance(storageType);
    return r;
}

}  // namespace

float LiquidFilmCoefficient(float kelvin) {
    return 1.417e-12f * std::pow(kelvin, 4.0f);
}

float GasFilmCoefficient(float kelvin, float wind) {
    const float frictionVelocity = 0.02f * std::pow(wind, 1.5f);
    const float diffusivity = 1.139e-9f * std::pow(kelvin, 1.75f);  // ammonia in air [m2/s]
    const float viscosity = 3.768e-7f * std::pow(kelvin, 0.683f);   // dynamic viscosity of air
    const float density = 353.0f / kelvin;                          // air density [kg/m3]
    const float schmidt = (viscosity / density) / diffusivity;
    return 0.001f + 0.0462f * frictionVelocity * std::pow(schmidt, -0.67f);
}

// ---------------------------------------------------------------------------
// Reads: MANURE.ManureType and ManureSystemCodes.StorageType of `system`
//        (kind 3 only).
// Writes: nothing.
// ---------------------------------------------------------------------------
float AmmoniaFlux(const int& kind, const float& temperature, const float& wind, const float& tan,
                  const float& pH, ManureSystem system) {
    const float t = temperature + kCelsiusToKelvin;
    const float r = ExtraResistance(kind, system);

    const float kl = LiquidFilmCoefficient(t);
    // Henry's constant, gas over liquid, and its inverse.
    const float henry = (0.2138f / t) * std::pow(10.0f, 6.123f - 1825.0f / t);
    const float henryInverse = 1.0f / henry;
    // Share of the TAN present as free ammonia.
    const float ka = std::pow(10.0f, 0.05f - 2788.0f / t);
    const float freeShare = 1.0f / (1.0f + std::pow(10.0f, -pH) / (kAmmoniumActivity * ka));
    const float freeAmmonia = kWaterDensity * freeShare * tan;  // [kg N/m3]

    const float kg = GasFilmCoefficient(t, wind);
    const float overall = 1.0f / (henryInverse / kg + 1.0f / kl + r);
    return kSecondsPerHour * overall * freeAmmonia;
}
