// Nitrate movement between layers and the bedded pack's gas production.
//
// Called by: LayerNutrientCycling.
// Calls: TraceGasModifier, SoilSand.
#include "model/media/nitrate_movement.h"

#include <algorithm>
#include <cmath>

#include "model/manure_state.h"
#include "model/media/medium_constants.h"
#include "model/media/response_functions.h"
#include "model/soil_state.h"
#include "records/records.h"

namespace {

constexpr float kMoveShare = 0.6f;      // share of a layer's nitrate moved by a reference flux
constexpr float kSandMoveShare = 0.2f;  // extra share per unit sand fraction (dry lot)
constexpr float kReferenceFlux = 1.0f;  // [mm]

// Regression coefficients of the layer production fractions:
// a2, a1, a0 for layers 1-2, then for layers 3-4. Rows 1-5 dairy, 6-10 beef,
// by bedding: manure solids, sand, sawdust, straw, chopped straw.
struct PackRegression {
    float Upper[3];
    float Lower[3];
};
constexpr auto kPackRegression = FullTable<Table<PackRegression, 10>>({
    {{0.0f, -0.004f, 0.01f}, {0.0f, -0.0008f, 0.0143f}},
    {{0.0f, -0.002f, 0.0184f}, {0.0f, 0.0023f, 0.0104f}},
    {{0.0f, -0.003f, 0.008f}, {0.0f, -0.004f, 0.0202f}},
    {{0.0f, -0.002f, 0.0056f}, {0.0f, -0.0008f, 0.0211f}},
    {{0.0f, -0.005f, 0.011f}, {0.0f, -0.0008f, 0.02f}},
    {{0.0002f, -0.0028f, 0.0093f}, {0.0f, -0.0007f, 0.0223f}},
    {{0.0001f, -0.0014f, 0.0142f}, {0.0002f, -0.001f, 0.001f}},
    {{0.0002f, -0.0022f, 0.0073f}, {0.0f, -0.0011f, 0.0143f}},
    {{0.0001f, -0.0013f, 0.0048f}, {0.0f, -0.001f, 0.0158f}},
    {{0.0003f, -0.0033f, 0.0108f}, {-3e-05f, 0.0004f, 0.013f}},
});

float Quadratic(const float (&c)[3], float x) {
    return std::max(0.0f, c[0] * x * x + c[1] * x + c[2]);
}
float Logarithmic(const float (&c)[3], float x) {
    return std::max(0.0f, c[0] + c[1] * std::log(x) + c[2]);
}

}  // namespace

// Reads: Soil.Pools.NitrateUpper, Soil.Profile (Layer3Drainage,
// PropertySoilType), MANURE.SoilTypeTable (sand), Soil.LayerWaterFlux.
// Writes: Soil.Pools.LayerNitrate (mode 2).
void NitrateLeaching([[maybe_unused]] const int& day, [[maybe_unused]] const int& startDay, const int& mode,
                     const int& layerCount, [[maybe_unused]] const float& bulkDensity, float& leached,
                     [[maybe_unused]] const float& bottomRemoval, [[maybe_unused]] const float& spreadRemoval,
                     Medium medium) {
    if (mode == 1) {
        // Dry lot: the upper group's nitrate moves with the drainage out of layer 3.
        const SoilProfile& p = Soil.Profile;
        const float moveShare = kMoveShare + kSandMoveShare * (SoilSand(p.PropertySoilType) / 100.0f);
        leached = p.Layer3Drainage > 0.0f ? Soil.Pools.NitrateUpper * moveShare *
                                                std::min(1.0f, p.Layer3Drainage / kReferenceFlux)
                                          : 0.0f;
        return;
    }

    // Pack or stack: each layer in turn passes nitrate down, or up where the
    // water rises (never in a stack); nitrate moved into a layer can move on
    // when that layer's turn comes.
    Table<float, kMaxLayers>& nitrate = Soil.Pools.LayerNitrate;
    for (int i = 1; i <= layerCount; ++i) {
        const float flux = Soil.LayerWaterFlux(i);
        const float n = nitrate(i);
        if (flux >= 0.0f && i < layerCount) {
            const float share = std::min(1.0f, std::max(0.0f, flux / kReferenceFlux));
            const float moved = flux == 0.0f ? 0.0f : std::min(n, n * kMoveShare * share);
            nitrate(i + 1) += moved;
            nitrate(i) = std::max(0.0f, n - moved);
        } else if (flux < 0.0f && i > 1 && medium != Medium::Stack) {
            const float share = std::min(1.0f, std::max(0.0f, -flux / kReferenceFlux));
            const float moved = std::min(n, n * kMoveShare * share);
            nitrate(i - 1) += moved;
            nitrate(i) = std::max(0.0f, n - moved);
        }
    }
}

// Reads: Chain.Pack (HousingSide, LotFecalNitrogen, PackBeddingDryMatter,
// BeddingNitrogenContent, BeddingCarbonNitrogenRatio), MANURE (BeddingType,
// BeddingAmount), GENERAL (FarmType, MediumArea(LotOrBedding)), Soil.Profile.LayerWater.
// Writes: Soil.LayerDayRecord(1-4, day, LotOrBedding).
void BeddedPackGases(const int& day) {
    const PackState& pack = Chain.Pack;
    const int side = pack.HousingSide;
    const bool housing = side == HousingSideCode::Cows || side == HousingSideCode::Heifers;  // a pack belongs to the cows' or the heifers' housing
    const float amount = housing ? MANURE.BeddingAmount(BeddingSystemOfSide(side)) : 0.0f;
    const int bedding =
        housing ? MANURE.BeddingType(kFirstGroup, BeddingSystemOfSide(side)) : BeddingCode::None;
    const float area = GENERAL.MediumArea(Medium::LotOrBedding);

    // A pack without bedding has no production fractions (no regression row
    // and no logarithm of the amount); nor does a pack without area.
    if (bedding <= BeddingCode::None || bedding > BeddingCode::ChoppedStraw || amount <= 0.0f ||
        area <= 0.0f) {
        for (int k = 1; k <= kPackLayers; ++k) Soil.LayerDayRecord(k, day, Medium::LotOrBedding) = 0.0f;
        return;
    }

    // Regression row and manure multiplier by farm and bedding.
    const bool beef = GENERAL.FarmType == FarmTypes::Beef || GENERAL.FarmType == FarmTypes::BeefBackgrounding;
    int row;
    float multiplier;
    if (!beef) {
        row = bedding - 1;
        multiplier = bedding > BeddingCode::Sand ? 1.0f + medium::kDairyPackBeddingFactor * amount
                                                 : medium::kDairyPackManureFactor;
    } else {
        row = bedding + 4;
        multiplier = bedding > BeddingCode::Sand ? 1.0f + medium::kBeefPackBeddingFactor * amount
                                                 : medium::kBeefPackManureFactor;
    }
    const PackRegression& r = kPackRegression(row);

    // Layer fractions.
    float upper, lower;
    if (!beef) {
        upper = Logarithmic(r.Upper, amount);
        lower = bedding > BeddingCode::Sawdust ? Quadratic(r.Lower, amount) : Logarithmic(r.Lower, amount);
    } else {
        upper = Quadratic(r.Upper, amount);
        lower = Quadratic(r.Lower, amount);
    }

    // Carbon of the day's manure and bedding per area.
    const float carbon =
        ((pack.LotFecalNitrogen * medium::kManurePerFecalN * multiplier) / 12.0f *
             medium::kManureCarbonNitrogen +
         pack.PackBeddingDryMatter * pack.BeddingNitrogenContent * pack.BeddingCarbonNitrogenRatio) /
        area;

    // Water of the layers; a dry surface layer takes the second layer's.
    Table<float, kPackLayers> water;
    for (int k = 1; k <= kPackLayers; ++k) water(k) = Soil.Profile.LayerWater(k);
    if (water(1) == 0.0f) water(1) = water(2);

    for (int k = 1; k <= kPackLayers; ++k) {
        const float fraction = k <= 2 ? upper : lower;
        Soil.LayerDayRecord(k, day, Medium::LotOrBedding) =
            carbon * fraction * TraceGasModifier(day, 2, water(k), Medium::LotOrBedding);
    }
}
