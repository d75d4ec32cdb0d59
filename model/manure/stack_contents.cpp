// Stack contents, amendment and turning.
//
// Called by: ManureStack. Calls: BookNitrogenBesideExcreta.
#include "model/manure/stack_contents.h"

#include <algorithm>

#include "model/manure_state.h"
#include "model/media/medium_constants.h"
#include "model/media/nutrient_cycling.h"
#include "model/soil_state.h"
#include "records/physical_constants.h"
#include "records/records.h"

namespace {

// Thickness [cm] and shares of the first resistant carbon and of the
// amendment, by stack layer 1-5 counted from the surface.
constexpr auto kLayerThickness =
    FullTable<Table<float, kStackLayers>>({3.0f, 4.6f, 7.6f, 18.2f, 33.4f});  // [cm]
// Each part's first resistant carbon is split over the five layers by these shares, which sum to
// 1, so no carbon is lost or made when a new pile is laid out.
constexpr auto kCarbon1LayerShare =
    FullTable<Table<float, kStackLayers>>({0.02f, 0.02f, 0.28f, 0.24f, 0.44f});
// Layers 1 and 2 get none of the amendment's carbon. Layers 3 to 5 take all of it, since the
// shares sum to 1, which is why the amendment loop starts at layer 3.
constexpr auto kAmendmentLayerShare =
    FullTable<Table<float, kStackLayers>>({0.0f, 0.0f, 0.05f, 0.375f, 0.575f});
// Looked up by the turning options plus 1: option 0, 1 and 2 give 60, 65 and 70 degC as the lower
// layer's hot mark.
constexpr auto kHotTurning = FullTable<Table<float, 3>>({60.0f, 65.0f, 70.0f});  // by option index 0-2 [degC]
constexpr auto kCoolTurning = FullTable<Table<float, 3>>({40.0f, 45.0f, 50.0f});  // [degC]
// Resistant-carbon share of the amendment by added-material code 1-5.
constexpr auto kAddedMaterialCarbon = FullTable<Table<float, 5>>({0.12f, 0.12f, 0.12f, 0.4f, 0.12f});
// The first system's straw and the nitrogen amendment: N [%], C:N,
// moisture [%], bulk density [g/cm3], resistant-carbon share.
constexpr auto kStraw = FullTable<AxisTable<float, AmendmentProperty>>({0.4f, 105.0f, 10.0f, 0.135f, 0.12f});
// Replaces the whole material, resistant share included, whenever the pile's C:N is above
// kHighRatio.
constexpr auto kNitrogenAmendment =
    FullTable<AxisTable<float, AmendmentProperty>>({100.0f, 15.0f, 55.0f, 0.8f, 0.14f});
// A material whose N percent equals this mark adds no dry matter of its own. Its solids are
// instead scaled from the pile's N share, and after the first medium day it adds nothing at all.
constexpr float kNitrogenMark = 100.0f;
constexpr float kFirstSystemTarget = 25.0f;
constexpr float kHighRatio = 30.0f;              // a pile above it takes the nitrogen amendment
constexpr float kFirstSystemWaterRatio = 1.5f;   // water per kg of dry matter
constexpr float kSolidsDensity = 175.0f;         // volatile and mineral solids [kg/m3]
constexpr float kResidueDensity = 2300.0f;       // [kg/m3]
constexpr float kResidueParticleDensity = 2.3f;  // [g/cm3]
constexpr float kReferenceVolume = 2.625f;                        // [m3]
constexpr auto kReferenceAreas = FullTable<AxisTable<float, StackFace>>({3.94f, 4.6f, 3.26f});  // [m2]
constexpr int kShortLimit = 10;                                   // days
constexpr int kLongLimit = 30;

float ShareOf(float num, float den) {
    return den > 0.0f ? num / den : 0.0f;
}

}  // namespace

// Solves (carbon + a n r) / (nitrogen + a n) = target for the amount a, giving a = (carbon -
// target N) / (n (target - r)). Example: carbon 400, N 10, target 25 with the nitrogen amendment
// (n 1, r 15) gives 150 / 10 = 15 kg, and (400 + 225) / 25 = 25. A zero divisor, or a negative
// amount (a material whose C:N is above the target cannot lower the pile's ratio), gives 0.
float AmendmentAmount(float carbon, float nitrogen, float target, float nitrogenPercent,
                      float materialRatio) {
    const float n = nitrogenPercent / 100.0f;
    const float divisor = target * n - materialRatio * n;
    if (divisor == 0.0f) return 0.0f;
    const float amount = (carbon - target * nitrogen) / divisor;
    return amount > 0.0f ? amount : 0.0f;
}

// Only a second-system pile with an added-material code above 0 takes its own code's share. Every
// other case takes code 1's 0.12. The forming step keeps this share when it loads the straw or the
// user's values.
void SetAmendmentCarbonShare(ManureSystem system) {
    const int code = MANURE.StackAddedMaterial;
    Chain.Pack.AddedMaterialProperties(AmendmentProperty::ResistantCarbon) =
        system == ManureSystem::Second && code > 0 ? kAddedMaterialCarbon(code) : kAddedMaterialCarbon(1);
}

// mode chooses between forming a pile, a turning day and other days. p indexes the pile in every
// pool table.
void StackContents(const int& mode, const int& p, const int& /*day*/) {
    PackState& pack = Chain.Pack;
    SoilProfile& profile = Soil.Profile;
    const bool forming = mode == StackContentsMode::Form;
    // Each entry points to a pool's table indexed by pile and stack part. Writing through it at
    // the end changes the pile's stored pools.
    const StackPoolTables pools = pack.StackPools();
    using enum StackPool;

    // Totals of the pools over both parts.
    AxisTable<float, StackPool> t;
    // The working totals t are changed by the amendment and then split back over the two parts
    // only when the pile is formed or turned.
    for (const StackPool pool : Each<StackPool>())
        t(pool) = (*pools(pool))(p, StackPart::Upper) + (*pools(pool))(p, StackPart::Lower);

    // Solids of the pile.
    const float mineralShare = pack.MineralShare;
    // A new pile's dry matter is split by the mineral share. Its water is cleared here, and the
    // amendment step below sets it from the target moisture.
    if (forming) {
        pack.StackSolids(StackSolid::Volatile, p) = t(DryMatter) * (1.0f - mineralShare);
        pack.StackSolids(StackSolid::Mineral, p) = t(DryMatter) * mineralShare;
        t(Water) = 0.0f;
    } else {
        // On other days the mineral solids are taken as what both parts hold. The volatile solids
        // are the rest of the dry matter, and the added material no longer counts separately.
        const float mineral =
            pack.StackMineralSolids(p, StackPart::Upper) + pack.StackMineralSolids(p, StackPart::Lower);
        pack.StackSolids(StackSolid::Volatile, p) = t(DryMatter) - mineral;
        pack.StackSolids(StackSolid::Mineral, p) = mineral;
        pack.StackSolids(StackSolid::Added, p) = 0.0f;
    }

    // C:N of the pile; a pile without N has no finite ratio.
    const float nitrogen = t(OrganicN) + t(Tan) + t(NitrateN);
    const float carbon = t(Carbon1) + t(Carbon2) + t(Carbon3);
    // A pile with carbon but no N gets kHighRatio + 1 (31), so it is given the nitrogen amendment.
    // A pile with neither gets 0.
    const float ratio = nitrogen > 0.0f ? carbon / nitrogen : (carbon > 0.0f ? kHighRatio + 1.0f : 0.0f);

    // The layers' share of the decomposable carbon on a new pile.
    if (Soil.MediumDayCount == 1) {
        // On the pile's first medium day each layer's share of the part's first carbon is set
        // afresh.
        for (const StackPart part : Each<StackPart>()) {
            for (int layer = 1; layer <= kStackLayers; ++layer) {
                pack.StackLayerCarbon1(part, layer) = kCarbon1LayerShare(layer) * pack.StackCarbon1(p, part);
            }
        }
    }

    // Turning of a turned compost pile.
    pack.PileFormed = 0;
    // Forming counts as a pile laid out with fresh air, and it clears the heated flag.
    if (forming) {
        pack.PileFormed = 1;
        pack.StackHeatedFlag = 0;
    }
    // Only a turned compost pile on a turning day is checked. The hot and cool marks come from the
    // options, and the lower layer's temperature is compared with them.
    if (pack.PileManagement == 1 && mode == StackContentsMode::Turned) {
        const float hot = kHotTurning(MANURE.StackOptions(StackOption::MaxTurningTemperature) + 1);
        const float cool = kCoolTurning(MANURE.StackOptions(StackOption::MinTurningTemperature) + 1);
        const float lower = pack.StackNodeTemperature(StackNode::Layer5);
        AxisTable<int, TurningCount>& counters = pack.TurningCounters;
        int& hotDays = counters(TurningCount::HotDays);
        int& coolDays = counters(TurningCount::CoolDays);
        int& coolTurnings = counters(TurningCount::CoolTurnings);
        // A cool pile waits 30 days once it has been turned cool more than once. Otherwise the
        // limit is 10 days.
        const int limit = lower < cool && coolTurnings > 1 ? kLongLimit : kShortLimit;
        if (lower > hot) ++hotDays;
        if (lower < cool) ++coolDays;
        // The day counters are not reset between spells, so they count qualifying days since the
        // last turning. A turning happens on the day a counter reaches the limit while the layer
        // is still beyond its mark.
        if ((hotDays == limit && lower > hot) || (coolDays == limit && lower < cool)) {
            // A turning remixes the two parts below but adds no amendment, which only a forming
            // does.
            pack.PileFormed = 1;
            pack.StackHeatedFlag = 0;
            hotDays = 0;
            coolDays = 0;
            if (lower < cool) ++coolTurnings;
        }
    }

    // The amendment of a new pile.
    const ManureSystem system = pack.StackSystem;
    // The amendment and water are set only on a new pile.
    if (forming) {
        AxisTable<float, AmendmentProperty>& material = pack.AddedMaterialProperties;
        if (system == ManureSystem::First) {
            const float share = material(AmendmentProperty::ResistantCarbon);
            material = kStraw;
            material(AmendmentProperty::ResistantCarbon) = share;
        } else {
            material(AmendmentProperty::Nitrogen) = MANURE.AddedMaterialValues(AddedMaterial::Nitrogen);
            material(AmendmentProperty::CarbonNitrogen) =
                MANURE.AddedMaterialValues(AddedMaterial::CarbonNitrogen);
            material(AmendmentProperty::Moisture) = MANURE.AddedMaterialValues(AddedMaterial::Moisture);
            material(AmendmentProperty::Density) = MANURE.AddedMaterialValues(AddedMaterial::Density);
        }
        if (ratio > kHighRatio) material = kNitrogenAmendment;
        const float target =
            system == ManureSystem::First ? kFirstSystemTarget : MANURE.StackTargetCarbonNitrogen;
        const float nitrogenPercent = material(AmendmentProperty::Nitrogen);
        const float materialRatio = material(AmendmentProperty::CarbonNitrogen);
        const float resistantShare = material(AmendmentProperty::ResistantCarbon);
        const float n = nitrogenPercent / 100.0f;
        float amount = MANURE.StackAddedMaterial == 0
                           ? 0.0f
                           : AmendmentAmount(carbon, nitrogen, target, nitrogenPercent, materialRatio);
        // A pure-nitrogen material is added only on the pile's first medium day.
        if (Soil.MediumDayCount > 1 && nitrogenPercent == kNitrogenMark) amount = 0.0f;
        // Example: 15 kg of the nitrogen amendment brings 15 x 1 x 15 = 225 kg of carbon.
        const float addedCarbon = amount * n * materialRatio;
        const float organicBefore = t(OrganicN);
        t(OrganicN) += amount * n;
        // Kept as a running total over piles. The same N is booked as an input beside the herd's
        // excreta.
        Chain.Manure.PilesAddedNitrogen += t(OrganicN) - organicBefore;
        // Nitrogen the herd did not excrete: an input of the manure's own.
        BookNitrogenBesideExcreta(NitrogenRow::StackAmendment, amount * n);
        // The added carbon splits between the decomposable and the resistant pools by the
        // material's resistant share.
        t(Carbon1) += addedCarbon * (1.0f - resistantShare);
        t(Carbon3) += addedCarbon * resistantShare;
        // Each part gets half of the decomposable added carbon, spread over layers 3 to 5.
        for (const StackPart part : Each<StackPart>()) {
            for (int layer = 3; layer <= kStackLayers; ++layer) {
                pack.StackLayerCarbon1(part, layer) +=
                    addedCarbon * (1.0f - resistantShare) * kAmendmentLayerShare(layer) / 2.0f;
            }
        }
        float volatileAdded = 0.0f;
        float mineralAdded = 0.0f;
        // A material below the mark counts as added solids. A pure-nitrogen material is instead
        // turned into manure-like solids by dividing by the pile's N share, and gives nothing when
        // that share is 0.
        if (nitrogenPercent < kNitrogenMark) {
            volatileAdded = amount;
            pack.StackSolids(StackSolid::Added, p) += amount;
        } else if (pack.StackNitrogenShare(p) > 0.0f) {
            volatileAdded = amount / pack.StackNitrogenShare(p) * (1.0f - mineralShare);
            mineralAdded = amount / pack.StackNitrogenShare(p) * mineralShare;
            pack.StackSolids(StackSolid::Volatile, p) += volatileAdded;
            pack.StackSolids(StackSolid::Mineral, p) += mineralAdded;
        }
        t(VolatileSolids) += volatileAdded;
        t(MineralSolids) += mineralAdded;
        t(DryMatter) = t(VolatileSolids) + t(MineralSolids);
        const float moisture = MANURE.StackTargetMoisture;
        // The first system holds 1.5 kg of water per kg of dry matter. The second gives water a
        // share equal to the target moisture of the wet mass: 100 kg of dry matter at 60 % takes
        // 150 kg. A target of 100 % gives 0.
        t(Water) = system == ManureSystem::First ? kFirstSystemWaterRatio * t(DryMatter)
                                                 : ShareOf(t(DryMatter) * moisture, 100.0f - moisture);
    }

    // Water of the pile.
    pack.StackSolidsWater(p) = t(Water);

    const float volatileSolids = pack.StackSolids(StackSolid::Volatile, p);
    const float mineralSolids = pack.StackSolids(StackSolid::Mineral, p);
    const float added = pack.StackSolids(StackSolid::Added, p);
    if (forming) {
        // Geometry of the new pile.
        for (int layer = 1; layer <= kStackLayers; ++layer)
            profile.LayerThickness(layer) = kLayerThickness(layer);
        profile.LayerCount = kStackLayers;
        // The upper part is layers 1 to 4, 33.4 cm in all, as thick as the lower layer 5. This
        // matches the even split of the pools between the parts.
        pack.PackDepth = kLayerThickness(1) + kLayerThickness(2) + kLayerThickness(3) + kLayerThickness(4);
        pack.StackLowerDepth = kLayerThickness(5);
        const float density = pack.AddedMaterialProperties(AmendmentProperty::Density);
        // Solids fill 1 m3 per 175 kg, and the added material fills its own bulk density in g/cm3
        // scaled to kg/m3. Example: 350 kg of solids and no amendment make 2 m3.
        const float volume = (volatileSolids + mineralSolids) / kSolidsDensity +
                             (density > 0.0f ? added / (kKgPerCubicMetrePerGramPerCm3 * density) : 0.0f);
        pack.StackVolume = volume;
        // The faces scale linearly with volume, so a 5.25 m3 pile has twice the reference areas.
        for (StackFace face : Each<StackFace>())
            pack.StackAreas(face) = volume / kReferenceVolume * kReferenceAreas(face);
        GENERAL.MediumArea(Medium::Stack) = pack.StackAreas(StackFace::Top) / kSquareMetresPerHectare;
        // Both bulk densities are capped at the solids' particle density.
        const float cap = kKgPerCubicMetrePerGramPerCm3 * Soil.ParticleDensity;
        pack.StackDryBulkDensity = std::min(cap, ShareOf(volatileSolids + mineralSolids + added, volume));
        pack.StackWetBulkDensity =
            std::min(cap, ShareOf(volatileSolids + mineralSolids + added + pack.StackSolidsWater(p), volume));
    } else {
        // The day's decomposed residue leaves the volatile solids.
        float residue = 0.0f;
        // The day's decomposed residue is the layers' microbial N plus their microbial carbon as
        // mass, scaled by the stack's area.
        for (int layer = 1; layer <= kStackLayers; ++layer) {
            residue += Soil.Pools.LayerMicrobialN(layer) +
                       medium::kResidueMassPerCarbon * Soil.Pools.LayerMicrobialC(layer);
        }
        residue *= GENERAL.MediumArea(Medium::Stack);
        float& volatileLeft = pack.StackSolids(StackSolid::Volatile, p);
        // Volatile solids never drop below 0.
        volatileLeft = std::max(0.0f, volatileLeft - residue);
        const float solids = volatileLeft + mineralSolids;
        const float volume = solids / kSolidsDensity + residue / kResidueDensity;
        pack.StackDryBulkDensity = std::min(kResidueDensity, ShareOf(solids + residue, volume));
        pack.StackWetBulkDensity =
            std::min(kResidueDensity, ShareOf(solids + added + pack.StackSolidsWater(p) + residue, volume));
        // The particle density becomes the mass-weighted mean of the pile's solids and the
        // residue. With no mass, the stack value is kept.
        Soil.ParticleDensity =
            solids + residue > 0.0f
                ? (medium::kStackParticleDensity * solids + kResidueParticleDensity * residue) /
                      (solids + residue)
                : medium::kStackParticleDensity;
    }

    // Forming and turning mix the two parts.
    if (pack.PileFormed > 0) {
        // Forming and turning put half of every pool total in each part.
        for (const StackPool pool : Each<StackPool>()) {
            (*pools(pool))(p, StackPart::Upper) = t(pool) / 2.0f;
            (*pools(pool))(p, StackPart::Lower) = t(pool) / 2.0f;
        }
        // Each layer's first carbon is set to the mean of the two parts.
        for (int layer = 1; layer <= kStackLayers; ++layer) {
            const float mean = (pack.StackLayerCarbon1(StackPart::Upper, layer) +
                                pack.StackLayerCarbon1(StackPart::Lower, layer)) /
                               2.0f;
            pack.StackLayerCarbon1(StackPart::Upper, layer) = mean;
            pack.StackLayerCarbon1(StackPart::Lower, layer) = mean;
        }
    }
}
