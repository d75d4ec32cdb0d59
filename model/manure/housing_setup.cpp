// Housing and bedding set-up of a run.
//
// Called by: SimulateFarm (SetUpHousing); ManureProductionYear and the
// housing emissions (the side shares, whether the farm stacks its manure).
// Calls: LotKindOfHousing, CowExcretionShare, StopForFarmValue,
// StopNamingFarmValues, FarmFileFieldOf, FarmFileLineOf, FarmValueText,
// CurrentFarm, FarmMember, ModelMessage, numio::Format.
#include "model/manure/housing_setup.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "farmdata/farm_file.h"
#include "farmdata/model_messages.h"
#include "farmdata/numio.h"
#include "farmdata/run_state.h"
#include "model/herd_state.h"
#include "model/manure/manure_codes.h"
#include "model/manure/young_stock.h"
#include "model/manure_state.h"
#include "model/media/medium_constants.h"
#include "records/physical_constants.h"
#include "records/records.h"

namespace {

// Message numbers of the set-up.
constexpr int kNoPackBeddingMessage = 72;
constexpr int kLotSoilMessage = 86;  // fatal: a lot soil value the soil routines cannot take
constexpr int kManureMoistureMessage = 74;
constexpr int kCompostWithoutStack = 102;  // fatal: compost exported without a stack to make it in

// Manure dry matter excreted per kg of live weight and day [kg DM].
constexpr float kManurePerLiveWeight = 0.0116f;
// Bedding per kg of live weight: the bedding rate [kg per animal and day]
// over this figure [kg].
constexpr float kBeddingLiveWeight = 635.6f;
// Manure volume factors: high-forage herds, feedlots of finishing cattle.
constexpr float kHighForageManureFactor = 1.1f;
constexpr float kFeedlotManureFactor = 0.5f;
// Liquid-slurry systems lose half of their share of the manure without bedding.
constexpr float kLiquidSlurryKept = 0.5f;
// Highest water fraction of collected manure.
constexpr float kMaxManureMoisture = 0.99f;
// Manure sulfur per unit of the feed sulfur factor [kg S per t at 15 % DM].
constexpr float kSulfurPerFeedFactor = 0.6f;

// Whole share of the herd's manure that a housing code puts on its lot or pack.
float LotShareOfHousing(int housingCode) {
    switch (housingCode) {
        case HousingCode::DryLot:
        case HousingCode::BeddedPack:
            return 1.0f;
        case HousingCode::FreeStallAndLot:
            return 0.5f;
        default:
            return 0.0f;
    }
}

void Message(int number) {
    ModelMessage(number, 0, 0, " ", 1);
}

// A bedded-pack side takes the bedding of the other manure system when its
// own system has none.
void BeddingForBeddedPacks() {
    const ManureSystem cows = BeddingSystemOfSide(HousingSideCode::Cows);
    const ManureSystem heifers = BeddingSystemOfSide(HousingSideCode::Heifers);
    auto copyBedding = [](ManureSystem from, ManureSystem to) {
        MANURE.BeddingAmount(to) = MANURE.BeddingAmount(from);
        for (AnimalGroup g : Each<AnimalGroup>()) MANURE.BeddingType(g, to) = MANURE.BeddingType(g, from);
    };
    if (GENERAL.CowHousing == HousingCode::BeddedPack && MANURE.BeddingAmount(cows) == 0.0f) {
        if (MANURE.BeddingAmount(heifers) > 0.0f) {
            copyBedding(heifers, cows);
        } else {
            Message(kNoPackBeddingMessage);
        }
    }
    if (GENERAL.HeiferHousing == HousingCode::BeddedPack && MANURE.BeddingAmount(heifers) == 0.0f) {
        if (MANURE.BeddingAmount(cows) > 0.0f) {
            copyBedding(cows, heifers);
        } else {
            Message(kNoPackBeddingMessage);
        }
    }
}

// A water fraction kept within 0 and 0.99; `outside` is set when it was not.
float WithinMoistureBounds(float moisture, bool& outside) {
    if (moisture >= 0.0f && moisture <= kMaxManureMoisture) return moisture;
    outside = true;
    return moisture > kMaxManureMoisture ? kMaxManureMoisture : 0.0f;
}

// Water fraction of collected manure whose manure alone has the dry-matter
// share `dryShare`, with bedding Vb beside manure Vx. Without manure the
// bedding has nothing to dilute and the manure's own water fraction stands.
float CollectedManureMoisture(float vx, float vb, float dryShare) {
    if (!(vx > 0.0f)) return 1.0f - dryShare;
    return 1.0f - (vx + vb) / (vx / dryShare);
}

// The soil of the lots (soil type 12, column 12 of the soil lines 11 to 22)
// that a dry lot or bedded pack mixes with the manure: its organic matter
// enters the texture and soil-carbon equations as a percentage of the soil
// (0 to 100), its sand the gas responses as a percentage that is not
// negative (above 100 it only counts as coarse). Under a dry lot the soil's
// organic matter also mineralises into the lot's ammonium: the manure's
// books take the soil's share of the lot's gases as an input of its own, so
// that a soil of any organic matter leaves the manure's nitrogen as it is.
// A value outside (a hand-edited file) stops the run, naming its line and
// value. Checked only when a housing side has a lot. (Its
// drainage, a share of the water above field capacity a day, has its range
// in the farm-file reader's table, which the run's start holds a farm with a
// lot to.)
void CheckLotSoil() {
    const bool lots = LotKindOfHousing(GENERAL.CowHousing) != LotKind::None ||
                      LotKindOfHousing(GENERAL.HeiferHousing) != LotKind::None;
    if (!lots || Herd.TotalAnimals == 0.0f) return;
    const struct {
        SoilRow row;
        float most;
        const char* name;
    } limits[] = {
        {SoilRow::OrganicMatter, 100.0f, "organic matter"},
        {SoilRow::Sand, std::numeric_limits<float>::infinity(), "sand"},
    };
    for (const auto& limit : limits) {
        const float value = MANURE.SoilTypeTable(limit.row, medium::kLotSoilType);
        if (!(value >= 0.0f && value <= limit.most))
            StopForFarmValue(kLotSoilMessage,
                             FarmMember("SoilTable", Position(limit.row), medium::kLotSoilType), limit.name,
                             value);
    }
}

// Compost is made in a stack: a farm that exports a share of its collected
// manure as compost with neither manure system stacking its manure would
// take the manure's dry matter and carbon off the farm while its nitrogen
// stayed on the fields, and the year can only warn (message 73). The run
// stops before its first year, naming the export and both systems' storage.
// A farm that collects no manure exports none.
void CheckCompostExport() {
    const ManureRecord& m = MANURE;
    const ManureSystemCodes& codes = m.ManureSystemCodes;
    const bool collects = GENERAL.FarmType >= FarmTypes::Beef ||
                          codes.CollectionMethod(ManureSystem::First) != CollectionCode::None;
    if (Herd.TotalAnimals == 0.0f || !collects || m.ManureExportForm != ExportFormCode::Compost ||
        !(m.ImportExportValues(ImportExport::ExportPercent) > 0.0f) || EitherSystemHasStack())
        return;
    auto value = [](const char* member) {
        const std::optional<FarmFileField> field = FarmFileFieldOf(member);
        return FarmValueText(field ? field->valueIn(CurrentFarm()) : 0.0);
    };
    const std::string text = numio::Format(
        "export form %s, line %d manure exported %s %%, line %d storage type %s and storage period %s, "
        "line %d second storage type %s and second storage period %s, line %d second system share %s %%",
        value("ExportForm"), FarmFileLineOf("ExportedManure"), value("ExportedManure"),
        FarmFileLineOf("StorageType"), value("StorageType"), value("StoragePeriod"),
        FarmFileLineOf("StorageType2"), value("StorageType2"), value("StoragePeriod2"),
        FarmFileLineOf("SecondSystemShare"), value("SecondSystemShare"));
    StopNamingFarmValues(kCompostWithoutStack, FarmFileLineOf("ExportForm"), text,
                         {"ExportForm", "ExportedManure", "StorageType", "StoragePeriod", "StorageType2",
                          "StoragePeriod2", "SecondSystemShare"});
}

// Separated solids leave at most 99 % of the collected manure: the water
// they leave behind carries what remains of the manure to the fields. The
// share is held there before the first day, so that every reader of the
// export percent (the stores' and the stacks' emptying, the field's spread
// mass and ammonium, the year's balance) takes the same share from the
// first year on, and 100 % runs as 99 % does.
void HoldSeparatedSolidsExport() {
    ManureRecord& m = MANURE;
    float& exportPercent = m.ImportExportValues(ImportExport::ExportPercent);
    if (m.ManureExportForm == ExportFormCode::SeparatedSolids)
        exportPercent = std::min(exportPercent, kMostSeparatedSolidsPercent);
}

}  // namespace

bool EitherSystemHasStack() {
    const ManureSystemCodes& codes = MANURE.ManureSystemCodes;
    for (ManureSystem s : Each<ManureSystem>()) {
        if (codes.StorageType(s) == StorageTypeCode::Stack && MANURE.SystemShare(s) > 0.0f &&
            codes.StoragePeriod(s) > StoragePeriodCode::None) {
            return true;
        }
    }
    return false;
}

float CowManureShare() {
    if (GENERAL.FarmType >= FarmTypes::Beef && GENERAL.CowHousing == HousingCode::None) return 0.0f;
    return CowExcretionShare();
}

float LotManureShare() {
    const float f = CowManureShare();
    return LotShareOfHousing(GENERAL.CowHousing) * f + LotShareOfHousing(GENERAL.HeiferHousing) * (1.0f - f);
}

// ---------------------------------------------------------------------------
// Reads: GENERAL housing codes, FarmType, PastureAvailable, PastureGrowthCurve
//        (grazing season), GrazingTimeCode, GrazingGroupsCode; Herd.TotalAnimals,
//        MatureCowWeight, HerdBreedRow, BeefGroupTables (animals, body weight);
//        FDCOW.GroupTraits, BeefBreedTable, ForageUseCode (animal type), head
//        counts, FeedSulfurFactor; MANURE bedding amounts
//        and codes, ManureType, ManureSystemCodes, SystemShare,
//        ManureGroupValues (water fraction by manure type), ImportExportValues.
// Writes: MANURE GroupBedding, YearBeddingDryMatter, TotalManureHandled, the
//         stacks' storage volume and area, bedding of a pack without it,
//         both collection codes of a farm without animals;
//         Chain.ManureMoisture; Chain.Manure.PastureManureVolume,
//         ManureSulfurContent; the export percent of separated solids, held
//         at 99.
// ---------------------------------------------------------------------------
void SetUpHousing() {
    ManureRecord& m = MANURE;
    ManureSystemCodes& codes = m.ManureSystemCodes;
    ManureState& state = Chain.Manure;
    const int farmType = GENERAL.FarmType;
    const float share1 = m.SystemShare(ManureSystem::First);
    const float share2 = m.SystemShare(ManureSystem::Second);
    auto typeMoisture = [&](ManureSystem system) { return m.ManureGroupValues(m.ManureType(system)); };
    CheckLotSoil();
    HoldSeparatedSolidsExport();
    CheckCompostExport();

    // Bedding for bedded packs
    BeddingForBeddedPacks();

    float am = 0.0f;  // the herd's animal mass [kg]
    float vm = 0.0f;  // yearly manure volume [kg DM]
    bool moistureOutside = false;
    state.PastureManureVolume = 0.0f;

    if (Herd.TotalAnimals == 0.0f) {
        // Farm without animals: the manure is the imported manure
        codes.CollectionMethod(ManureSystem::First) = CollectionCode::None;
        codes.CollectionMethod(ManureSystem::Second) = CollectionCode::None;
        m.YearBeddingDryMatter() = 0.0f;
        const float imported = std::min(1.0f - m.ImportExportValues(ImportExport::ImportedDryMatter) / 100.0f,
                                        kMaxManureMoisture);
        for (ManureSystem s : Each<ManureSystem>())
            Chain.ManureMoisture(s) = WithinMoistureBounds(imported, moistureOutside);
        Chain.MixedManureMoisture = WithinMoistureBounds(imported, moistureOutside);
    } else {
        // Bedding per group
        for (AnimalGroup g : Each<AnimalGroup>()) m.GroupBedding(g) = 0.0f;
        m.YearBeddingDryMatter() = 0.0f;
        const float rb = share1 * m.BeddingAmount(ManureSystem::First) +
                         share2 * m.BeddingAmount(ManureSystem::Second);  // bedding rate
        if (farmType != FarmTypes::Dairy) {
            const int breed = Herd.HerdBreedRow;
            const float breedWeight =
                breed >= 1 && breed <= FDCOW.BeefBreedTable.columns() ? FDCOW.BeefBreedTable(BeefBreedRow::MatureWeight, breed) : 0.0f;
            const float wr = std::max(Herd.MatureCowWeight, breedWeight);
            for (AnimalGroup g : Each<AnimalGroup>()) {
                for (int month = 1; month <= 12; ++month) {
                    const float heads = Herd.BeefGroupTables(BeefTable::Animals, month, g);
                    const float weight = Herd.BeefGroupTables(BeefTable::BodyWeight, month, g);
                    am += heads * weight / 12.0f;
                    if (m.BeddingType(g, ManureSystem::First) > BeddingCode::ManureSolids && wr > 0.0f) {
                        m.GroupBedding(g) += (heads * weight / wr) * rb * kDaysPerMonth / kKgPerTonne;
                    }
                }
                m.YearBeddingDryMatter() += m.GroupBedding(g);
            }
        } else {
            float wr = 0.0f;
            for (AnimalGroup g : {DairyGroup::EarlyLactation, DairyGroup::MidLactation, DairyGroup::YoungHeifers,
                          DairyGroup::OlderHeifers})
                wr = std::max(wr, FDCOW.GroupTraits(Trait::BodyWeight, g, TraitSlot::Group));
            for (AnimalGroup g : Each<AnimalGroup>()) {
                const float heads = FDCOW.GroupTraits(Trait::Animals, g, TraitSlot::FirstLactation) +
                                    FDCOW.GroupTraits(Trait::Animals, g, TraitSlot::LaterLactation);
                const float mass = heads * FDCOW.GroupTraits(Trait::BodyWeight, g, TraitSlot::Group);
                am += mass;
                if (m.BeddingType(g, ManureSystem::First) > BeddingCode::ManureSolids && wr > 0.0f) {
                    m.GroupBedding(g) = (mass / wr) * rb * static_cast<float>(kDaysPerYear) / kKgPerTonne;
                }
                m.YearBeddingDryMatter() += m.GroupBedding(g);
            }
        }

        // Manure volume
        vm = am * (kManurePerLiveWeight + rb / kBeddingLiveWeight) * static_cast<float>(kDaysPerYear);
        if (FDCOW.ForageUseCode == 0) vm *= kHighForageManureFactor;
        if (farmType >= FarmTypes::Beef && FDCOW.ForageUseCode == 1 &&
            FDCOW.NumberOfFinishing > FDCOW.NumberOfCows + FDCOW.NumberOfStockers) {
            vm *= kFeedlotManureFactor;
        }

        // Volume deposited outside housing
        if (GENERAL.PastureAvailable > 0.0f) {
            float outside = 0.8f * vm * 0.083f * static_cast<float>(GENERAL.PastureGrowthCurve + 3);
            if (farmType == FarmTypes::Dairy) {
                const int time = GENERAL.GrazingTimeCode;
                if (time != 4) {
                    if (GENERAL.GrazingGroupsCode < 4) {
                        outside *= 0.4f;
                    } else if (GENERAL.GrazingGroupsCode == 4) {
                        outside *= 0.2f;
                    }
                    outside /= static_cast<float>(4 - time);
                } else {
                    outside = 0.85f * vm;
                }
            } else if (farmType >= FarmTypes::Beef &&
                       ((GENERAL.CowHousing == HousingCode::None &&
                         GENERAL.HeiferHousing == HousingCode::None) ||
                        codes.CollectionMethod(ManureSystem::First) == CollectionCode::None)) {
                outside = vm;
            }
            state.PastureManureVolume = outside;
        }

        // Volumes without and with bedding
        const float days = static_cast<float>(kDaysPerYear);
        float vx = kManurePerLiveWeight * am * days;
        float vb = days * am * rb / kBeddingLiveWeight;

        // Liquid slurry
        for (ManureSystem s : Each<ManureSystem>()) {
            if (m.ManureType(s) != ManureTypeCode::LiquidSlurry) continue;
            const float share = m.SystemShare(s);
            vm -= kLiquidSlurryKept * vx * share;
            vx *= 1.0f - kLiquidSlurryKept * share;
            vb *= 1.0f - kLiquidSlurryKept * share;
        }

        // Water fractions
        const float dryShare = (1.0f - typeMoisture(ManureSystem::First)) * share1 +
                               (1.0f - typeMoisture(ManureSystem::Second)) * share2;
        Chain.MixedManureMoisture =
            WithinMoistureBounds(CollectedManureMoisture(vx, vb, dryShare), moistureOutside);
        for (ManureSystem s : Each<ManureSystem>()) {
            Chain.ManureMoisture(s) = WithinMoistureBounds(
                CollectedManureMoisture(vx, vb, 1.0f - typeMoisture(s)), moistureOutside);
        }
    }
    if (moistureOutside) Message(kManureMoistureMessage);

    // Manure handled in the year
    const float pasture = state.PastureManureVolume;
    m.TotalManureHandled() =
        (1.0f - m.ImportExportValues(ImportExport::ExportPercent) / 100.0f) * (vm - pasture) +
        kKgPerTonne * m.ImportExportValues(ImportExport::ImportedAmount) *
            m.ImportExportValues(ImportExport::ImportedDryMatter) +
        pasture;

    // Stacks, sized for the collected manure of their storage period
    for (ManureSystem s : Each<ManureSystem>()) {
        if (codes.StorageType(s) != StorageTypeCode::Stack) continue;
        if (codes.CollectionMethod(ManureSystem::First) != CollectionCode::None) {
            const float collected =
                m.SystemShare(s) * (vm - pasture) / (1.0f - Chain.ManureMoisture(s)) / kKgPerTonne;
            float k = 0.0f;
            switch (codes.StoragePeriod(s)) {
                case StoragePeriodCode::TwelveMonths:
                    k = 1.0f;
                    break;
                case StoragePeriodCode::NineMonths:
                    k = 0.75f;
                    break;
                case StoragePeriodCode::FourMonths:
                case StoragePeriodCode::SixMonths:
                    k = 0.5833333f;
                    break;
                default:
                    k = 0.0f;
                    break;
            }
            codes.StorageVolume(s) = k * collected;
        }
        codes.StorageArea(s) = codes.StorageVolume(s) / 2.0f;
    }

    // Sulfur content of the manure
    state.ManureSulfurContent = kSulfurPerFeedFactor * FDCOW.FeedSulfurFactor;
}
