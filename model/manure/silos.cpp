// Silo set-up: the silos of the year's forage stores.
//
// Called by: SimulateFarm once per simulated year. Calls: SilageVoc,
// StopForFarmValue, FarmMember.
#include "model/manure/silos.h"

#include <cmath>

#include "farmdata/farm_file.h"
#include "farmdata/model_messages.h"
#include "model/manure/manure_codes.h"
#include "model/manure/silage_voc.h"
#include "model/manure_state.h"
#include "records/physical_constants.h"
#include "records/records.h"

namespace {

// ---------------------------------------------------------------------------
// Constants
// ---------------------------------------------------------------------------

// The forage stores come in pairs, one pair for each silage feed fed out of
// the silos (SiloForage order).
constexpr int kPairs = kAxisCount<SiloForage>;
constexpr int kStoresPerPair = 2;
constexpr int kHmGrainPair = 4;  // pairs 1-3 hold hay-crop and corn silage
constexpr int kCornSilagePair = 3;

// Silo kind and the codes of the first and the second store of each pair.
constexpr auto kPairKind =
    FullTable<AxisTable<int, SiloForage>>({SiloKindCode::HayCropSilage, SiloKindCode::HayCropSilage,
                                           SiloKindCode::CornSilage, SiloKindCode::HighMoistureGrain});
constexpr auto kStoreCode = FullTable<Table2<int, kPairs, kStoresPerPair, 1, SiloForage>>({
    {SiloStoreCode::HqSilageFirst, SiloStoreCode::HqSilageSecond},
    {SiloStoreCode::LqSilageFirst, SiloStoreCode::LqSilageSecond},
    {SiloStoreCode::CornSilageFirst, SiloStoreCode::CornSilageSecond},
    {SiloStoreCode::HmGrainFirst, SiloStoreCode::HmGrainSecond},
});

// Values of a store's row of GENERAL.ForageStoreData.
constexpr int kDiameterOrWidth = 2;
constexpr int kHeightOrDepth = 3;

// Fatal model message of a store dimension below 0.
constexpr int kDimensionBelowZero = 85;

// Hay-crop and corn silage. In a bunker: dry matter 0.32 and a wet density
// of a + b / dry matter; the open face is 0.8 of width x depth.
constexpr float kBunkerSilageDryMatter = 0.32f;
constexpr float kBunkerFaceShare = 0.8f;
constexpr float kHayCropBunkerDensityBase = 496.0f;  // [kg/m3]
constexpr float kHayCropBunkerDensitySlope = 45.9f;  // [kg/m3]
constexpr float kCornBunkerDensityBase = 595.0f;     // [kg/m3]
constexpr float kCornBunkerDensitySlope = 55.1f;     // [kg/m3]
// In a tower (and in every other store): dry matter 0.35; the dry matter
// density grows with the silo's height, (350 - 150 exp(-0.07 (H - 9.1)))
// x 0.92 [kg DM/m3], the wet density being that over the dry matter.
constexpr float kTowerSilageDryMatter = 0.35f;
constexpr float kTowerDensityTop = 350.0f;     // [kg DM/m3]
constexpr float kTowerDensityRange = 150.0f;   // [kg DM/m3]
constexpr float kTowerDensityRate = 0.07f;     // [1/m]
constexpr float kTowerReferenceHeight = 9.1f;  // [m]
constexpr float kTowerDensityFactor = 0.92f;
constexpr float kPressedBagDensity = 550.0f;  // [kg/m3]
constexpr float kBaleDensity = 450.0f;        // [kg/m3]

// High-moisture grain: dry matter 0.7; in a tower the wet density is
// (621 + 2.53 H) / 0.7, in a bunker 2390 - 2100 x 0.7 (920 kg/m3), in a
// bag or bale 900 kg/m3.
constexpr float kGrainDryMatter = 0.7f;
constexpr float kGrainTowerDensityBase = 621.0f;     // [kg DM/m3]
constexpr float kGrainTowerDensitySlope = 2.53f;     // [kg DM/m3 per m]
constexpr float kGrainBunkerDensityBase = 2390.0f;   // [kg/m3]
constexpr float kGrainBunkerDensitySlope = 2100.0f;  // [kg/m3]
constexpr float kGrainBagDensity = 900.0f;           // [kg/m3]

constexpr int kMixerSizeCode = 2;

// The dry matter, wet density and face area of one store.
struct SiloLayout {
    float DryMatter;
    float Density;   // [kg/m3]
    float FaceArea;  // [m2]
};

float CircleArea(float diameter) {
    const float radius = diameter / 2.0f;
    return kPiFourDecimals * (radius * radius);
}

// Hay-crop or corn silage (pairs 1-3) in a store of type t with diameter or
// width D and height or depth H.
SiloLayout SilageLayout(int pair, int t, float D, float H) {
    if (t == SiloTypeCode::Bunker) {
        const float density =
            pair == kCornSilagePair
                ? kCornBunkerDensityBase + kCornBunkerDensitySlope / kBunkerSilageDryMatter
                : kHayCropBunkerDensityBase + kHayCropBunkerDensitySlope / kBunkerSilageDryMatter;
        return {kBunkerSilageDryMatter, density, kBunkerFaceShare * D * H};
    }
    float density =
        (kTowerDensityTop - kTowerDensityRange * std::exp(-kTowerDensityRate * (H - kTowerReferenceHeight))) *
        kTowerDensityFactor / kTowerSilageDryMatter;
    if (t == SiloTypeCode::PressedBag) density = kPressedBagDensity;
    if (t == SiloTypeCode::Bale) density = kBaleDensity;
    return {kTowerSilageDryMatter, density, CircleArea(D)};
}

// High-moisture grain (pair 4) in a store of type t.
SiloLayout GrainLayout(int t, float D, float H) {
    if (t < SiloTypeCode::Bunker) {
        return {kGrainDryMatter, (kGrainTowerDensityBase + kGrainTowerDensitySlope * H) / kGrainDryMatter,
                CircleArea(D)};
    }
    if (t == SiloTypeCode::Bunker) {
        return {kGrainDryMatter, kGrainBunkerDensityBase - kGrainBunkerDensitySlope * kGrainDryMatter, D * H};
    }
    return {kGrainDryMatter, kGrainBagDensity, CircleArea(D)};
}

}  // namespace

// ---------------------------------------------------------------------------
// Reads: Chain.Silage.ForageFed, GENERAL.ForageStoreType and
//        GENERAL.ForageStoreData.
// Writes: MANURE.VocGroupTotals (all ten to 0), the silo records of
//         Chain.Silage, Chain.Silage.MixerSizeCode; through SilageVoc the
//         VOC series, the silage work arrays and VocGroupTotals 1-4.
// ---------------------------------------------------------------------------
void SetUpSilos() {
    auto& silage = Chain.Silage;

    // Every simulated year starts its VOC group totals here, before the
    // silos and the manure year add to them.
    MANURE.VocGroupTotals = {};

    // A silo record for every store whose feed the farm feeds out this year.
    int count = 0;
    for (int pair = 1; pair <= kPairs; ++pair) {
        const SiloForage forage = AxisAt<SiloForage>(pair);
        const float feedOut = kKgPerTonne * silage.ForageFed(forage) / kDaysPerYearF;  // [kg DM/day]
        if (!(feedOut > 0.0f)) continue;
        for (int store = 1; store <= kStoresPerPair; ++store) {
            const int k = kStoresPerPair * (pair - 1) + store;
            const int t = GENERAL.ForageStoreType(k);
            const float D = GENERAL.ForageStoreData(k, kDiameterOrWidth);
            const float H = GENERAL.ForageStoreData(k, kHeightOrDepth);
            const SiloLayout layout =
                pair == kHmGrainPair ? GrainLayout(t, D, H) : SilageLayout(pair, t, D, H);
            if (!(layout.FaceArea > 0.0f)) continue;
            ++count;
            silage.SiloKind(count) = kPairKind(forage);
            silage.SiloCode(count) = kStoreCode(forage, store);
            silage.SiloType(count) = t;
            silage.SiloDryMatter(count) = layout.DryMatter;
            silage.SiloDensity(count) = layout.Density;
            silage.SiloFaceArea(count) = layout.FaceArea;
            silage.SiloFeedOutRate(count) = feedOut;
        }
    }
    silage.SiloCount = count;

    // The mixer's size.
    silage.MixerSizeCode = kMixerSizeCode;

    // The silage emissions of each silo in turn.
    for (int n = 1; n <= count; ++n) SilageVoc(n);
}

void CheckSiloDimensions() {
    for (int k = 1; k <= GENERAL.ForageStoreType.size(); ++k) {
        const int type = GENERAL.ForageStoreType(k);
        if (type <= SiloTypeCode::None || type > SiloTypeCode::kLast) continue;
        const float width = GENERAL.ForageStoreData(k, kDiameterOrWidth);
        const float height = GENERAL.ForageStoreData(k, kHeightOrDepth);
        if (!(width >= 0.0f))
            StopForFarmValue(kDimensionBelowZero, FarmMember("ForageStoreData", k, kDiameterOrWidth),
                             "silo width", width);
        if (!(height >= 0.0f))
            StopForFarmValue(kDimensionBelowZero, FarmMember("ForageStoreData", k, kHeightOrDepth),
                             "silo height", height);
    }
}
