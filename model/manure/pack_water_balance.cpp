// Layer water balance of packs and stacks.
//
// Called by: BeddedPackAmmonia, ManureStack. Calls: CurveNumberRunoff.
#include "model/manure/pack_water_balance.h"

#include <algorithm>
#include <cmath>

#include "model/manure_state.h"
#include "model/media/medium_constants.h"
#include "model/media/soil_water.h"
#include "model/soil_state.h"
#include "records/physical_constants.h"
#include "records/records.h"

namespace {

constexpr int kLowerLayer = 5;
// Water [kg] of a layer per unit of volumetric content, thickness [cm] and area [m2].
constexpr float kKgPerCmM2 = 10.0f;
// Drainage: a share of the water above field capacity, once the layer holds
// more than field capacity plus this margin.
constexpr float kDrainShare = 0.8f;
constexpr float kDrainMargin = 0.003f;
// Water per kg of dry matter at a wet-basis moisture of 15 % (the stack's
// evaporation leaves at least this) and of 5 % (redistribution leaves at
// least this).
constexpr float kEvaporationFloor = 0.1764706f;
constexpr float kRedistributionFloor = 0.05263158f;
// Share of the lower part's saturated content held by its residue.
constexpr float kRetainedShare = 0.5f * 0.6f;

float ShareOf(float num, float den) {
    return den > 0.0f ? num / den : 0.0f;
}

}  // namespace

float PackConductivity(float m) {
    const float e = 5884.0933f * std::pow(m, 5.0f) - 1751.8914f * std::pow(m, 6.0f) -
                    8097.7993f * std::pow(m, 4.0f) + 5863.6104f * std::pow(m, 3.0f) - 2380.1074f * m * m +
                    540.0676f * m - 60.6448f;
    return std::exp(e) / kSecondsPerDay / 100.0f;
}

float PackSaturation(float bulkDensity, float particleDensity) {
    const float saturation = particleDensity > 0.0f
                                 ? 1.0f - (bulkDensity / kKgPerCubicMetrePerGramPerCm3) / particleDensity
                                 : 1.0f;
    return std::max(kLeastPackSaturation, saturation);
}

namespace {

// One day's water of the layers of a pack or of a stack's period: their dry
// matter and water [kg], their volumetric contents, the water lost above
// saturation and the rain entering a stack.
struct LayerWaterDay {
    PackState& pack = Chain.Pack;
    SoilProfile& profile = Soil.Profile;
    const bool stack;
    const int n;
    const int index;
    const float area;  // [m2]
    const Table<float, kMaxLayers>& thick = profile.LayerThickness;
    float upperThickness = 0.0f;       // of layers 1-4 [cm]
    Table<float, kMaxLayers> dm{};     // dry matter of each layer [kg]
    Table<float, kMaxLayers> w{};      // water of each layer [kg]
    Table<float, kMaxLayers> theta{};  // its volumetric content
    float overflow = 0.0f;             // water lost above saturation [kg]
    float infiltration = 0.0f;         // rain entering the stack [cm]

    LayerWaterDay(bool isStack, int layers, int period, float surface)
        : stack(isStack), n(layers), index(period), area(surface) {}

    float kgPerContent(int k) const { return thick(k) * area * kKgPerCmM2; }
    void saturationOf(float bulkDensity) {
        profile.Saturation = PackSaturation(bulkDensity, Soil.ParticleDensity);
        profile.FieldCapacity = 0.5f * profile.Saturation;
    }
    void contentsFromWater() {
        for (int k = 1; k <= n; ++k) theta(k) = ShareOf(w(k), kgPerContent(k));
    }

    void SetDryMatter() {
        // The layers' dry matter: the upper part's by thickness (their own sum,
        // so that thin layers of a shallow pack make no dry matter or water),
        // the lower part's its own.
        for (int k = 1; k <= 4; ++k) upperThickness += thick(k);
        for (int k = 1; k <= 4; ++k)
            dm(k) = pack.StackDryMatter(index, StackPart::Upper) * ShareOf(thick(k), upperThickness);
        if (stack) dm(kLowerLayer) = pack.StackDryMatter(index, StackPart::Lower);
    }

    // The layers' water: on the medium's first day from the pack's or
    // part's water, else yesterday's; the saturated content and field
    // capacity.
    void StartWater() {
        // First day of the medium: the layers from the pack's or part's water.
        if (Soil.MediumDayCount == 1) {
            profile.WiltingPoint = 0.0f;
            for (int k = 1; k <= 4; ++k)
                w(k) = pack.StackWater(index, StackPart::Upper) * ShareOf(thick(k), upperThickness);
            if (stack) w(kLowerLayer) = pack.StackWater(index, StackPart::Lower);
        } else {
            for (int k = 1; k <= n; ++k) w(k) = pack.StackLayerWater(k);
        }

        // Saturated content and field capacity.
        if (Soil.MediumDayCount == 1 || stack) {
            saturationOf(pack.StackDryBulkDensity);
        } else {
            profile.FieldCapacity = 0.5f * profile.Saturation;
        }
    }

    // The pack's surface: urine `input` [t] in, evaporation [kg/m2] out as
    // far as layer 1 holds water.
    void PackSurface(float input, float evaporation) {
        pack.EvaporatedWater(EvaporationSite::Pack) = evaporation * area;
        pack.EvaporatedWater(EvaporationSite::StackUpper) = 0.0f;
        const float net = kKgPerTonne * input - evaporation * area;
        if (net >= 0.0f) {
            w(1) += net;
        } else {
            const float taken = std::min(w(1), -net);
            w(1) = std::max(0.0f, w(1) - taken);
            pack.EvaporatedWater(EvaporationSite::Pack) = taken + kKgPerTonne * input;
        }
    }

    // The stack's evaporation: the upper part from layers 1-3 down to 15 %
    // moisture, the lower part likewise; condensation only offsets it.
    void StackEvaporation() {
        float demand = std::max(0.0f, pack.EvaporatedWater(EvaporationSite::StackUpper) -
                                          pack.CondensedWater(EvaporationSite::StackUpper));
        float upperGiven = 0.0f;
        for (int k = 1; k <= 3; ++k) {
            const float available = std::max(0.0f, w(k) - kEvaporationFloor * dm(k));
            const float layerGives = std::min(demand, available);
            w(k) -= layerGives;
            upperGiven += layerGives;
            demand = std::max(0.0f, demand - available);
        }
        pack.EvaporatedWater(EvaporationSite::StackUpper) = upperGiven;
        const float lowerDemand = std::max(0.0f, pack.EvaporatedWater(EvaporationSite::StackLower) -
                                                     pack.CondensedWater(EvaporationSite::StackLower));
        const float lowerAvailable = std::max(0.0f, w(kLowerLayer) - kEvaporationFloor * dm(kLowerLayer));
        pack.EvaporatedWater(EvaporationSite::StackLower) = std::min(lowerDemand, lowerAvailable);
        w(kLowerLayer) -= pack.EvaporatedWater(EvaporationSite::StackLower);
    }

    // Rain of `day` on an open stack through the curve-number runoff.
    void RainOnStack(int day) {
        contentsFromWater();
        const float dryness = 5.0f * std::max(0.0f, profile.FieldCapacity - theta(1));
        const float curveNumber = 96.895f - 89.571f * dryness + 36.486f * dryness * dryness;
        const float rain = GENERAL.WeatherYear.Precipitation(day);
        float runoff = 0.0f;
        CurveNumberRunoff(Medium::Stack, curveNumber, curveNumber, curveNumber, curveNumber, n, thick, theta,
                          profile.Saturation, profile.FieldCapacity, profile.WiltingPoint, rain, runoff);
        infiltration = 0.1f * std::max(0.0f, rain - runoff);
    }

    // Drainage from layer to layer, rain entering layer 1.
    void Drain() {
        contentsFromWater();
        float x = infiltration;  // water passing down [cm]
        for (int k = 1; k <= n - 1; ++k) {
            if (stack) saturationOf(k == 4 ? pack.StackWetBulkDensity : pack.StackDryBulkDensity);
            const float sat = profile.Saturation;
            const float fc = profile.FieldCapacity;
            const float room = (sat - theta(k)) * thick(k);
            float d;
            if (x == 0.0f || x <= room) {
                theta(k) += x / thick(k);
                d = theta(k) > fc + kDrainMargin ? kDrainShare * (theta(k) - fc) * thick(k) : 0.0f;
                if (theta(k + 1) >= sat) d = 0.0f;
                if (theta(k + 1) + d / thick(k + 1) >= sat) d = (sat - theta(k + 1)) * thick(k + 1);
                theta(k) -= d / thick(k);
                x = d;
            } else {
                d = kDrainShare * (sat - fc) * thick(k);
                theta(k) = sat - d / thick(k);
                x = (x - room) + d;
            }
            if (k == n - 1) {
                const float filled = theta(n) + x / thick(n);
                theta(n) = std::min(sat, filled);
                overflow += (filled - theta(n)) * kgPerContent(n);
            }
            Soil.LayerWaterFlux(k) = 10.0f * d;
            if (k == 3) profile.Layer3Drainage = 10.0f * d;
        }
        Soil.LayerWaterFlux(n) = 0.0f;
    }

    // No layer holds more than saturation; nothing leaves the bottom.
    void HoldAtSaturation() {
        for (int k = 1; k <= n; ++k) {
            const float held = std::min(theta(k), profile.Saturation);
            overflow += (theta(k) - held) * kgPerContent(k);
            theta(k) = held;
            w(k) = theta(k) * kgPerContent(k);
        }
        profile.BottomDrainage = 0.0f;
    }

    // Redistribution between neighbouring layers along their water
    // concentration.
    void Redistribute() {
        for (int k = 1; k <= n - 1; ++k) {
            Table<float, kMaxLayers> c{};
            const auto concentration = [&](int j) { return ShareOf(w(j) * 100.0f, area * thick(j)); };
            c(k) = concentration(k);
            c(k + 1) = concentration(k + 1);
            const bool down = c(k + 1) - c(k) < 0.0f;
            const int src = down ? k : k + 1;
            const int sink = down ? k + 1 : k;
            const float sign = down ? 1.0f : -1.0f;
            const float conductivity = PackConductivity(ShareOf(w(src), w(src) + dm(src)));

            float retained = 0.0f;
            float retainedConcentration = 0.0f;
            if (stack) {
                saturationOf(src == kLowerLayer || sink == kLowerLayer ? pack.StackWetBulkDensity
                                                                       : pack.StackDryBulkDensity);
                if (src == kLowerLayer) {
                    const float residue =
                        Soil.Pools.LayerMicrobialN(kLowerLayer) +
                        medium::kResidueMassPerCarbon * Soil.Pools.LayerMicrobialC(kLowerLayer);
                    const float ratio = ShareOf(GENERAL.MediumArea(Medium::Stack) * residue,
                                                pack.StackDryMatter(pack.StackPeriod, StackPart::Lower));
                    profile.WiltingPoint = profile.Saturation * kRetainedShare * ratio;
                    retained = profile.WiltingPoint * kgPerContent(kLowerLayer);
                    retainedConcentration = ShareOf(retained * 100.0f, area * thick(kLowerLayer));
                }
            }
            const float available = std::max(0.0f, w(src) - retained - kRedistributionFloor * dm(src));
            const float push = kSecondsPerDay * conductivity *
                               std::max(0.0f, (c(src) - retainedConcentration - c(sink)) * area);
            float flow = std::min(available, push);
            const float capacity = profile.Saturation * kgPerContent(sink);
            if (w(sink) + flow > capacity) flow = std::max(0.0f, capacity - w(sink));
            const float sinkBefore = w(sink);
            w(src) -= flow;
            w(sink) += flow;
            c(src) = concentration(src);
            c(sink) = concentration(sink);
            if (c(sink) > c(src)) {
                // Overshoot: both layers end at one concentration.
                const float total = w(src) + w(sink);
                w(sink) = total / (thick(src) / thick(sink) + 1.0f);
                w(src) = w(sink) * thick(src) / thick(sink);
                flow = w(sink) - sinkBefore;
            }
            Soil.LayerWaterFlux(src) += sign * ShareOf(flow, area);
        }
    }

    // The contents and the books of the pack or upper part and of the
    // stack's lower part.
    void BookWater() {
        // Contents, never above saturation.
        for (int k = 1; k <= n; ++k) {
            profile.LayerWater(k) = std::min(profile.Saturation, ShareOf(w(k), kgPerContent(k)));
            pack.StackLayerWater(k) = w(k);
        }

        // Books of the pack or upper part.
        float upperWater = 0.0f;
        float upperDm = 0.0f;
        float filledDepth = 0.0f;
        for (int k = 1; k <= 4; ++k) {
            upperWater += w(k);
            upperDm += dm(k);
            filledDepth += profile.LayerWater(k) * thick(k);
        }
        pack.StackWater(index, StackPart::Upper) = upperWater;
        if (stack) pack.StackWater(index, StackPart::Lower) = w(kLowerLayer);
        pack.PackMoistureFraction = ShareOf(upperWater, upperDm + upperWater);
        for (int k = 1; k <= n; ++k) pack.LayerMoistureFraction(k) = ShareOf(w(k), w(k) + dm(k));
        // The soil routines' water-filled pore space of the pack: the water
        // depth of layers 1-4 over their pore depth.
        pack.PackWaterFilledFraction = ShareOf(filledDepth, profile.Saturation * upperThickness);
        pack.PackWaterOverflow = overflow;

        // The stack's lower part and water ratios.
        if (stack) {
            pack.StackLowerMoistureFraction = ShareOf(w(kLowerLayer), dm(kLowerLayer) + w(kLowerLayer));
            pack.PackWaterRatio = ShareOf(upperWater, upperDm);
            pack.StackLowerWaterRatio = ShareOf(w(kLowerLayer), dm(kLowerLayer));
        }
    }
};

}  // namespace

void PackWaterBalance(const int& day, const float& input, const float& evaporation, const float& area,
                      Medium medium, const int& index, const int& layers) {
    const bool stack = medium == Medium::Stack;
    LayerWaterDay water(stack, layers, index, area);
    water.SetDryMatter();
    water.StartWater();
    if (!stack) {
        water.PackSurface(input, evaporation);
    } else {
        water.StackEvaporation();
        // Rain on an open stack (system 1's always, system 2's without roof or tarp).
        if (Chain.Pack.StackSystem == ManureSystem::First || MANURE.StackOptions(StackOption::Cover) == 0)
            water.RainOnStack(day);
        // Water formed by decomposition.
        for (int k = 1; k <= layers; ++k) water.w(k) += Chain.Pack.LayerWaterGain(k);
    }
    water.Drain();
    water.HoldAtSaturation();
    water.Redistribute();
    water.BookWater();
}
