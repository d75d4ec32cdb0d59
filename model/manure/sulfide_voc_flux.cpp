// Hydrogen sulfide and VOC surface flux.
//
// Called by: the barn floors, the slatted-floor pit, liquid storage, field
// application, pasture deposits. Calls: LiquidFilmCoefficient,
// GasFilmCoefficient.
#include "model/manure/sulfide_voc_flux.h"

#include <cmath>

#include "model/manure/ammonia_flux.h"
#include "model/manure/manure_codes.h"
#include "model/manure_state.h"
#include "records/physical_constants.h"
#include "records/records.h"

namespace {

// Resistance of the pit under a slatted floor [s/m].
constexpr float kPitSulfideResistance = 9200000.0f;
constexpr float kBottomLoadedCrustResistance = 460000.0f;  // [s/m]

// Wind from which the liquid film is stirred by the wind [m/s].
constexpr float kWindDrivenLiquidFilm = 3.25f;
// Fetch-to-depth ratio of the surface in the wind-driven liquid film.
constexpr float kFetchToDepth = 10.0f;
// Activity coefficient of the hydrosulfide ion.
constexpr float kHydrosulfideActivity = 0.7f;
// Background hydrogen sulfide of the air [kg/m3].
constexpr float kBackgroundSulfide = 1e-8f;

// Activity coefficient of the dissociated VOC anion.
constexpr float kVocAnionActivity = 0.74f;

float SulfideResistance(int kind, ManureSystem system) {
    if (kind == SurfaceKind::SlattedFloorPit) return kPitSulfideResistance;
    if (kind != SurfaceKind::LiquidStorage) return 0.0f;
    const int storageType = MANURE.ManureSystemCodes.StorageType(system);
    const bool bottomLoaded =
        storageType == StorageTypeCode::BottomLoadedPit || storageType == StorageTypeCode::BottomLoadedTank;
    if (bottomLoaded && Chain.ManureMoisture(system) < kCrustMoisture) {
        return kBottomLoadedCrustResistance;
    }
    if (storageType >= 1 && storageType <= StorageTypeCode::kCount)
        return SulfideCoverResistance(storageType);
    return 0.0f;
}

}  // namespace

// ---------------------------------------------------------------------------
// Reads: MANURE.ManureSystemCodes.StorageType and Chain.ManureMoisture of
//        `system` (kind 3 only).
// Writes: nothing.
// ---------------------------------------------------------------------------
float SulfideFlux(const int& kind, const float& sulfide, const float& airTemperature,
                  const float& liquidTemperature, const float& wind, const float& pH, ManureSystem system) {
    const float ta = airTemperature + kCelsiusToKelvin;
    const float tl = liquidTemperature + kCelsiusToKelvin;
    const float r = SulfideResistance(kind, system);

    // Humid air at a relative humidity of 0.5 and 760 mm of mercury.
    const float density =
        (353.0f / ta) * (760.0f - 0.3783f * 0.5f * std::exp(0.0596f * ta - 14.6135f)) / 760.0f;
    // Viscosity of air (Sutherland) and of water.
    const float airViscosity = 1.8325e-5f * (416.16f / (ta + 120.0f)) * std::pow(ta / 296.16f, 1.5f);
    const float tr = tl / 647.1f;
    const float x = (1.0f - tr) * (1.0f - tr) / tr;
    const float waterViscosity = 4.56705e-5f * std::pow(tr, -(1.77f * std::pow(x, -0.25f) + 2.95f * x));
    // Diffusivities in water: hydrogen sulfide and the reference compound.
    const float d1 = 6.225e-11f * tl / waterViscosity;
    const float d2 = 3.103e-11f * tl / waterViscosity;
    // Diffusivity of hydrogen sulfide in air at 1 atm.
    const float volumes = std::pow(20.96f, 1.0f / 3.0f) + std::pow(20.1f, 1.0f / 3.0f);
    const float airDiffusivity =
        1e-7f * std::pow(ta, 1.75f) * std::pow(0.0638254806f, 0.5f) / (volumes * volumes);

    // Gas film.
    const float schmidt = (airViscosity / density) / airDiffusivity;
    const float frictionVelocity = 0.02f * std::pow(wind, 1.5f);
    const float kg = 0.001f + 0.0462f * frictionVelocity * std::pow(schmidt, -0.67f);
    // Liquid film: still below the switch wind, wind-driven from it on.
    const float diffusivityRatio = std::pow(d1 / d2, 2.0f / 3.0f);
    const float kl = wind < kWindDrivenLiquidFilm
                         ? 2.78e-6f * diffusivityRatio
                         : (2.605e-9f * kFetchToDepth + 1.277e-7f) * (wind * wind) * diffusivityRatio;

    // Henry's constant (liquid over gas) and dissociation.
    const float henry = std::pow(10.0f, -149.873f - 0.02587f * tl + 5749.0f / tl + 56.055f * std::log10(tl));
    const float ka = std::exp(std::log(1.26e-7f) - 2606.6655f * (1.0f / tl - 0.00335401646f));
    const float hydrogen = std::pow(10.0f, -pH);
    const float undissociated = hydrogen / (hydrogen + ka / kHydrosulfideActivity);
    const float free = undissociated * sulfide;

    const float overall = 1.0f / (henry / kg + 1.0f / kl + r);
    const float flux = kSecondsPerHour * overall * (free - henry * kBackgroundSulfide);
    return flux > 0.0f ? flux : 0.0f;
}

// ---------------------------------------------------------------------------
// Reads and writes nothing but its arguments.
// ---------------------------------------------------------------------------
void VocFlux(const float& temperature, const float& wind, const VocGroupValues& concentrations,
             const float& pH, const float& depth, const float& resistance, const float& timeStep,
             VocGroupValues& emissions) {
    if (!(depth > 0.0f)) {
        emissions = {};
        return;
    }
    const float tk = temperature + kCelsiusToKelvin;
    const float kl = LiquidFilmCoefficient(tk);
    const float kg = GasFilmCoefficient(tk, wind);
    const float hydrogen = std::pow(10.0f, -pH);

    // The groups' dissociation constants, worked out once.
    static const VocGroupValues kDissociation = [] {
        VocGroupValues ka;
        for (int g = 1; g <= 5; ++g) ka(g) = std::pow(10.0f, -VocGroupPka(g));
        return ka;
    }();
    for (int g = 1; g <= 5; ++g) {
        const float ka = kDissociation(g);
        const float volatileShare = 1.0f - ka / (kVocAnionActivity * hydrogen + ka);
        const float henry = std::pow(10.0f, VocHenryA(g) - VocHenryB(g) / tk);
        const float overall = 1.0f / (henry / kg + 1.0f / kl + resistance);
        // 1 - exp(-x), evaluated without the cancellation of a short step.
        emissions(g) = concentrations(g) * depth * -std::expm1(-volatileShare * timeStep * overall / depth);
    }
}

void BookManureVoc(Source vocSource, int d, const VocGroupValues& emitted) {
    MANURE.Emissions(Gas::Voc).AddToFarm(vocSource, d, OzoneWeightedVoc(emitted));
    for (int g = 1; g <= ManureVocGroup::kCount; ++g) {
        MANURE.VocGroupTotals(g + ManureVocGroup::kTotalsOffset) += emitted(g);
    }
}
