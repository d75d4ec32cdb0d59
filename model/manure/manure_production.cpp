// Manure production year and nitrogen export.
//
// Called by: SimulateFarm (ManureProductionYear). Calls: ManureYear,
// ManureNitrogenBalance, LotManureShare, ModelMessage.
#include "model/manure/manure_production.h"

#include <algorithm>

#include "farmdata/model_messages.h"
#include "model/herd_state.h"
#include "model/manure/housing_emissions.h"
#include "model/manure/housing_setup.h"
#include "model/manure/manure_codes.h"
#include "model/manure/manure_year.h"
#include "model/manure_state.h"
#include "records/physical_constants.h"
#include "records/records.h"

namespace {

constexpr int kStorageTooSmallMessage = 68;
constexpr int kNoStackForCompostMessage = 73;
constexpr float kMaxTypeMoisture = 0.99f;  // highest water fraction of a manure type taken

// Nitrogen, phosphorus and carbon of straw bedding [t N, kg P, t C per t DM]
// and of sawdust.
constexpr float kStrawBeddingN = 0.00688f;
constexpr float kStrawBeddingP = 0.6f;
constexpr float kStrawBeddingC = 0.4f;
constexpr float kSawdustBeddingN = 0.001f;
constexpr float kSawdustBeddingP = 0.2f;
constexpr float kSawdustBeddingC = 0.5f;
// Potassium of bedding [kg K per t DM]; carbon of straw [kg C per t DM].
constexpr float kBeddingK = 24.0f;
constexpr float kStrawCarbon = 400.0f;

// Protein of the beef herd's milk by breed 1-9 [% of milk].
constexpr float kBeefBreedProtein[9] = {3.3f, 3.8f, 3.8f, 3.8f, 3.8f, 3.8f, 3.8f, 3.8f, 3.8f};

// Sulfur intake per t of feed DM and unit of the feed sulfur factor [kg S],
// and of organic bedding [kg S per t].
constexpr float kDairySulfurIntake = 2.0f;
constexpr float kBeefSulfurIntake = 1.5f;
constexpr float kBeddingSulfur = 1.4f;
// Dry-matter share of the manure the sulfur content refers to.
constexpr float kSulfurReferenceDm = 0.15f;

// The nitrogen balance rows of the volatile and gaseous losses of housing
// and storage that the manure's nitrogen after losses leaves out.
constexpr int kManureLossRows[] = {
    NitrogenRow::HousingLoss,        NitrogenRow::StorageLoss,        NitrogenRow::FieldLoss,
    NitrogenRow::PastureLoss,        NitrogenRow::HousingNitricOxide, NitrogenRow::HousingDinitrogen,
    NitrogenRow::StorageNitricOxide, NitrogenRow::StorageDinitrogen,  NitrogenRow::ChainOtherLoss};
constexpr int kHousingStorageLossRows[] = {NitrogenRow::HousingLoss,       NitrogenRow::StorageLoss,
                                           NitrogenRow::HousingOtherLoss,  NitrogenRow::HousingNitricOxide,
                                           NitrogenRow::HousingDinitrogen, NitrogenRow::StorageNitricOxide,
                                           NitrogenRow::StorageDinitrogen, NitrogenRow::ChainOtherLoss};

void Message(int number, int year) {
    ModelMessage(number, 0, year, " ", 1);
}

// The year's nitrous oxide of housing and storage [kg N2O].
float HousingStorageNitrousOxide() {
    const DailyEmissionRecord& n2o = MANURE.Emissions(Gas::NitrousOxide);
    float sum = 0.0f;
    for (int d = 1; d <= kDaysPerYear; ++d)
        sum += n2o.Series(Source::Housing, d) + n2o.Series(Source::Storage, d);
    return sum;
}

template <std::size_t N>
float SumRows(const int (&rows)[N], int year) {
    float sum = 0.0f;
    for (int row : rows) sum += MANURE.NitrogenBalanceRows(row, year);
    return sum;
}

// Live weight that leaves the farm in the year [kg]: culled cows, surplus
// heifers, stockers and finished cattle, calves; on a backgrounding farm
// the weight its cattle gain.
float LiveWeightSold() {
    const float w1 = Herd.MatureCowWeight;
    const float w2 = Herd.OlderHeiferWeight;
    const float w3 = Herd.YoungHeiferWeight;
    const float w4 = Herd.FeederCattleWeight;
    const float w5 = Herd.FinishedCattleWeight;
    const float w6 = Herd.CalfWeight;
    const float cows = static_cast<float>(FDCOW.NumberOfCows);
    const float h1 = static_cast<float>(FDCOW.NumberOfOlderHeifers);
    const float h2 = static_cast<float>(FDCOW.NumberOfYoungHeifers);
    const float b1 = static_cast<float>(FDCOW.NumberOfStockers);
    const float b2 = static_cast<float>(FDCOW.NumberOfFinishing);
    if (GENERAL.FarmType == FarmTypes::BeefBackgrounding) return (w5 - w4) * b2 + (w4 - w3) * (h1 + b1);
    const float replaced = cows * FDCOW.FirstLactationPercent / 100.0f;
    return w1 * replaced + w2 * (h1 - replaced) + w3 * (h2 - h1 - b1) + w4 * (b1 - b2) + w5 * b2 +
           w6 * (cows - h2);
}

// The lot nitrogen per hectare that the lot and pack medium is set up with:
// the year's collected manure nitrogen that lands on lots and packs over this
// year's lot and pack area of both sides, when the farm has a lot and the year
// has manure nitrogen.
void SetLotNitrogen(float manureN) {
    const float lotArea = YearLotArea() / kSquareMetresPerHectare;  // [ha]
    if (!(lotArea > 0.0f && manureN > 0.0f)) return;
    const float lotN = FDCOW.HousedLiveWeight * manureN * LotManureShare();  // [kg N]
    GENERAL.MediumNutrientTable(8, Medium::LotOrBedding) = lotN / lotArea;
}

bool EitherSystemHasStack() {
    const ManureSystemCodes& codes = MANURE.ManureSystemCodes;
    for (int s = 1; s <= 2; ++s) {
        if (codes.StorageType(s) == StorageTypeCode::Stack && MANURE.SystemShare(s) > 0.0f &&
            codes.StoragePeriod(s) > 0) {
            return true;
        }
    }
    return false;
}

// Dry-matter share of the collected manure once the exported solids are out.
void RemoveExportedSolids(int year, float exported) {
    const float wet = MANURE.CollectedWetManureYear(year);
    MANURE.CollectedDmShare(year) = (MANURE.CollectedDmShare(year) * wet - exported) / wet;
}

}  // namespace

// ---------------------------------------------------------------------------
// Reads: FDCOW.HousedLiveWeight, GroupNutrientTotals and GroupTdnTotals (herd
//        column), GroupTraits, head counts, FirstLactationPercent,
//        HerdOptionValue4 (feed sulfur factor); Herd.TotalAnimals,
//        MonthlyUrine, PhosphorusSupplement, the class weights, BeefGroupTables,
//        HerdBreedRow; GENERAL.FarmType, OwnStrawSupply, MediumArea(7);
//        MANURE GroupBedding, BeddingType, SystemShare, ManureType,
//        ManureGroupValues, ManureSystemCodes, ManureFactors (finishing),
//        TotalManureHandled, the nitrogen loss rows and the nitrous oxide of
//        housing and storage; Chain.ManureMoisture, PastureManureVolume.
// Writes: Herd.MonthlyExcretedN; MANURE YearBeddingDryMatter, the year's
//         collected, wet, pasture manure and dry-matter share, nutrient
//         contents and amounts, ManureTanFraction, AnimalPhosphorusYear,
//         NitrogenBalanceRows 1, 6, 30, ManureFlowRows 1, 2, 10, 11, 19, 20,
//         CarbonBalanceRows 2, 9, 10, 13, 20, 23, the stacks' storage volume
//         and area; GENERAL.MediumNutrientTable(8, 7); Chain.Manure
//         OrganicBedding, BeddingBought, ManureOrganicNitrogen,
//         ManureSulfurContent, FieldLossShare and the export and import.
// ---------------------------------------------------------------------------
void ManureProductionYear() {
    ManureRecord& m = MANURE;
    ManureState& state = Chain.Manure;
    ManureSystemCodes& codes = m.ManureSystemCodes;
    const int y = GENERAL.RunControl.SimulationYear;
    const int farmType = GENERAL.FarmType;
    const bool dairy = farmType == FarmTypes::Dairy;
    const float h = FDCOW.HousedLiveWeight;
    const float share1 = m.SystemShare(1);
    const float share2 = m.SystemShare(2);
    // The water fraction of a manure type, at most the 0.99 within which the
    // housing set-up keeps the collected manure (warning 74): the wet mass
    // and the stacks divide the dry matter by 1 - the fraction, and manure of
    // water only has none.
    auto typeMoisture = [&m](int type) { return std::min(m.ManureGroupValues(type), kMaxTypeMoisture); };
    auto bedding = [&m](int system) { return m.BeddingType(1, system); };

    const float intake = FDCOW.GroupNutrientTotals(1, 7);            // I [t DM]
    const float nitrogenIntake = FDCOW.GroupNutrientTotals(2, 7);    // [t N]
    const float phosphorusIntake = FDCOW.GroupNutrientTotals(3, 7);  // [t P]
    const float potassiumIntake = FDCOW.GroupNutrientTotals(4, 7);   // [t K]
    const float fecalN = FDCOW.GroupNutrientTotals(5, 7);            // [t N]
    const float digested = FDCOW.GroupTdnTotals(1, 7);               // [t DM]
    const float straw = GENERAL.OwnStrawSupply;                      // S [t]

    // Bedding
    float groupBedding = 0.0f;
    for (int g = 1; g <= kAnimalGroups; ++g) groupBedding += m.GroupBedding(g);
    const float yb = h * groupBedding;
    m.YearBeddingDryMatter() = yb;
    float beddingN = kStrawBeddingN;
    float beddingP = kStrawBeddingP;
    float beddingC = kStrawBeddingC;
    float ob = 0.0f;  // organic bedding [t DM]
    if ((bedding(1) > BeddingCode::Sand && share1 > 0.0f) ||
        (bedding(2) > BeddingCode::Sand && share2 > 0.0f)) {
        ob = yb;
        if ((bedding(2) == BeddingCode::Sawdust && share2 > 0.0f) ||
            (bedding(1) == BeddingCode::Sawdust && share1 > 0.0f)) {
            beddingN = kSawdustBeddingN;
            beddingP = kSawdustBeddingP;
            beddingC = kSawdustBeddingC;
        }
    }
    state.OrganicBedding = ob;

    // Manure quantities
    float mx = 0.0f;  // excreted dry matter [t]
    const bool hasManure =
        Herd.TotalAnimals > 0.0f &&
        ((dairy && codes.CollectionMethod(1) != CollectionCode::None) || farmType >= FarmTypes::Beef);
    if (hasManure) {
        mx = intake - digested + 0.03f * intake + 0.057f * Herd.MonthlyUrine(13);
        m.CollectedManureYear(y) = h * (mx + yb);
        const float dryShare =
            share1 * (1.0f - typeMoisture(m.ManureType(1))) + share2 * (1.0f - typeMoisture(m.ManureType(2)));
        m.CollectedWetManureYear(y) = h * (mx / dryShare + yb);
        m.CollectedDmShare(y) = 1.0f - Chain.ManureMoisture(3);
        m.PastureManureYear(y) = std::max(0.0f, (1.0f - h) * (mx + yb));
        // Liquid slurry is wet as slurry.
        const float wc = m.CollectedWetManureYear(y);
        const float slurryMoisture = typeMoisture(ManureTypeCode::Slurry);
        if (m.ManureType(1) == ManureTypeCode::LiquidSlurry && share1 > 0.0f) {
            m.CollectedWetManureYear(y) = wc * share2 + share1 * h * (mx / (1.0f - slurryMoisture) + yb);
        }
        if (m.ManureType(2) == ManureTypeCode::LiquidSlurry && share2 > 0.0f) {
            m.CollectedWetManureYear(y) = wc * share1 + share2 * h * (mx / (1.0f - slurryMoisture) + yb);
        }
    } else {
        m.CollectedManureYear(y) = 0.0f;
        m.CollectedWetManureYear(y) = 0.0f;
        m.PastureManureYear(y) = 0.0f;
        m.CollectedDmShare(y) = 1.0f;
    }
    const float collectedDm = m.CollectedManureYear(y);  // Dc, for next year's stacks

    // Nutrients entering the manure
    const float nIn = 1.03f * nitrogenIntake + beddingN * ob;  // [t N]
    const float nx = 0.03f * nitrogenIntake + beddingN * ob;   // [t N]
    state.ManureOrganicNitrogen = fecalN + nx;
    m.NitrogenBalanceRows(NitrogenRow::OwnBedding, y) = 1000.0f * beddingN * ob;
    const float pIn = 1030.0f * phosphorusIntake + Herd.PhosphorusSupplement + beddingP * ob;  // [kg P]
    m.CarbonBalanceRows(CarbonRow::OwnBedding, y) = 1000.0f * beddingC * ob;

    // Milk and animals
    float milk = 0.0f;      // [kg]
    float milkN = 0.0f;     // [kg N]
    float beefGain = 0.0f;  // [kg]
    float beefN = 0.0f;     // [kg N]
    if (farmType < FarmTypes::Beef) {
        for (int g = DairyGroup::EarlyLactation; g <= DairyGroup::LateLactation; ++g) {
            const float heads = FDCOW.GroupTraits(Trait::Animals, g, Trait::kFirstLactationSlot) +
                                FDCOW.GroupTraits(Trait::Animals, g, Trait::kLaterLactationSlot);
            const float groupMilk = heads * FDCOW.GroupTraits(Trait::Milk, g, Trait::kGroupSlot) *
                                    static_cast<float>(kDaysPerYear);
            milk += groupMilk;
            milkN += groupMilk *
                     ((1.9f + 0.4f * FDCOW.GroupTraits(Trait::MilkFat, g, Trait::kGroupSlot)) / 638.0f);
        }
    } else {
        for (int month = 1; month <= 12; ++month) {
            beefGain += Herd.BeefGroupTables(BeefTable::Animals, month, BeefGroup::Cows) *
                        Herd.BeefGroupTables(BeefTable::TargetGain, month, BeefGroup::Cows) * kDaysPerMonth;
        }
        const int breed = Herd.HerdBreedRow;
        const float protein = breed >= 1 && breed <= 9 ? kBeefBreedProtein[breed - 1] : 0.0f;
        beefN = beefGain * protein / 625.0f;
    }
    const float lw = LiveWeightSold();
    float an = milkN + 0.028f * lw;                         // nitrogen leaving in milk and animals [kg]
    const float ap = 0.0009f * 0.9f * milk + 0.0072f * lw;  // [kg P]
    const float ak = 0.0014f * milk + 0.002f * lw;          // [kg K]
    const float as = 0.0003f * milk + 0.0015f * lw;         // [kg S]

    // Beef finishing adjustment
    Table2<float, 13, 2>& excreted = Herd.MonthlyExcretedN;
    if (m.ManureFactors(1) > 0.0f) {
        const float nf =
            m.ManureFactors(2) * m.ManureFactors(3) * static_cast<float>(FDCOW.NumberOfFinishing);
        if (farmType == FarmTypes::Beef) {
            for (int month = 1; month <= 12; ++month) {
                if (Herd.BeefGroupTables(BeefTable::Animals, month, BeefGroup::Calves) > 0.0f)
                    excreted(month, 2) -= nf / 1000.0f / kDaysPerMonth;
            }
        } else if (farmType == FarmTypes::BeefBackgrounding) {
            for (int month = 1; month <= 12; ++month) {
                excreted(month, 2) -= nf / 1000.0f / static_cast<float>(kDaysPerYear);
            }
        }
        excreted(13, 2) -= nf / 1000.0f / 12.0f;
        an += nf / 1000.0f;
    }

    // Bedding nitrogen joins the excreta
    for (int month = 1; month <= 12; ++month) {
        if (excreted(month, 2) > 0.0f) {
            excreted(month, 1) += 1000.0f * nx / static_cast<float>(kDaysPerYear);
            excreted(month, 2) += 1000.0f * nx / static_cast<float>(kDaysPerYear);
        }
    }
    excreted(13, 1) += 1000.0f * nx / kDaysPerMonth;
    excreted(13, 2) += 1000.0f * nx / kDaysPerMonth;

    // Flows of bedding, feed and animals
    const float bought = std::max(0.0f, ob - straw);   // BP [t]
    const float surplus = std::max(0.0f, straw - ob);  // BS [t]
    state.BeddingBought = bought;
    m.ManureFlowRows(ManureFlowRow::NitrogenBought, y) = 1000.0f * beddingN * bought;
    m.ManureFlowRows(ManureFlowRow::NitrogenSold, y) += an;
    m.ManureFlowRows(ManureFlowRow::PhosphorusBought, y) = Herd.PhosphorusSupplement + beddingP * bought;
    m.ManureFlowRows(ManureFlowRow::PhosphorusSold, y) = ap + beddingP * surplus;
    m.ManureFlowRows(ManureFlowRow::PotassiumBought, y) =
        std::max(0.0f, 10.0f * intake - 1000.0f * potassiumIntake) + kBeddingK * bought;
    m.ManureFlowRows(ManureFlowRow::PotassiumSold, y) = ak + kBeddingK * surplus;
    m.CarbonBalanceRows(CarbonRow::Feed, y) += 1000.0f * beddingC * ob;
    m.CarbonBalanceRows(CarbonRow::BeddingBought, y) = 1000.0f * beddingC * bought;
    m.CarbonBalanceRows(CarbonRow::CropsProduced, y) += kStrawCarbon * straw;
    m.CarbonBalanceRows(CarbonRow::FeedSold, y) += kStrawCarbon * surplus;

    // Mineral nitrogen start value
    const float handled = m.TotalManureHandled();
    if (y == 1 && GENERAL.MediumArea(Medium::LotOrBedding) > 0.0f && handled > 0.0f) {
        const float pasture = state.PastureManureVolume;
        m.ManureMineralNShare() = (0.3f * (handled - pasture) + 0.6f * pasture) / handled;
    }

    // The manure year
    float manureDm = m.CollectedManureYear(y) + m.PastureManureYear(y);  // M [t]
    float nitrogen = 0.0f;                                               // N [kg]
    float phosphorus = 0.0f;                                             // P [kg]
    float potassium = 0.0f;                                              // K [kg]
    float mineralShare = 0.0f;
    if (manureDm > 0.0f) {
        an += beefN;
        const float nitrogenLeft = nIn - an / 1000.0f;
        mineralShare = nitrogenLeft != 0.0f ? 1.0f - state.ManureOrganicNitrogen / nitrogenLeft : 0.0f;
        m.NitrogenBalanceRows(NitrogenRow::ManureProduced, y) = 1000.0f * nIn - an;
        SetLotNitrogen(m.NitrogenBalanceRows(NitrogenRow::ManureProduced, y));

        float fieldExtra = 0.0f;
        ManureYear(mineralShare, fieldExtra, manureDm);

        nitrogen = std::max(0.0f, m.NitrogenBalanceRows(NitrogenRow::ManureProduced, y) -
                                      SumRows(kManureLossRows, y) -
                                      kNitrogenPerNitrousOxide * HousingStorageNitrousOxide());
        if (nitrogen > 0.0f) {
            m.ManureMineralNShare() =
                std::max(0.0f, (nitrogen - 1000.0f * state.ManureOrganicNitrogen) / nitrogen);
        }
        phosphorus = pIn - ap - 0.00093f * beefGain;
        const float feedPotassium = (dairy ? 0.01f : 0.006f) * intake;  // Ks
        const float kIn = std::max(feedPotassium, potassiumIntake) + 0.024f * ob + 0.03f * potassiumIntake;
        potassium = 1000.0f * kIn - ak - 0.0015f * beefGain;
    } else {
        m.ManureMineralNShare() = 0.3f;
        state.FieldLossShare = 0.0f;
    }

    // Export and import
    ManureNitrogenBalance(manureDm, nitrogen, phosphorus, potassium, mineralShare);

    // Stacks for next year
    if (codes.CollectionMethod(1) != CollectionCode::None) {
        for (int s = 1; s <= 2; ++s) {
            if (codes.StorageType(s) != StorageTypeCode::Stack) continue;
            const int period = codes.StoragePeriod(s);
            const float divisor = period == StoragePeriodCode::TwelveMonths ? 2.0f
                                  : period == StoragePeriodCode::FourMonths ? 6.0f
                                                                            : 4.0f;
            codes.StorageVolume(s) =
                collectedDm * m.SystemShare(s) / (1.0f - typeMoisture(m.ManureType(s))) / divisor;
            codes.StorageArea(s) = codes.StorageVolume(s) / 2.0f;
        }
    }

    // Contents and sulfur
    const float sulfurIn =
        1.03f * (dairy ? kDairySulfurIntake : kBeefSulfurIntake) * FDCOW.HerdOptionValue4 * intake +
        kBeddingSulfur * ob;
    const float referenceManure = mx / kSulfurReferenceDm + ob;
    if (manureDm > 0.0f) {
        m.ManureNutrientContent(1, y) = 0.001f * nitrogen / manureDm;
        m.ManureNutrientContent(2, y) = 0.0023f * phosphorus / manureDm;
        m.ManureNutrientContent(3, y) = 0.0012f * potassium / manureDm;
    }
    if (manureDm > 0.0f || farmType == FarmTypes::BeefBackgrounding) {
        // Without manure to refer to, the content of the last year stays.
        if (referenceManure != 0.0f) state.ManureSulfurContent = (sulfurIn - as) / referenceManure;
    } else {
        state.ManureSulfurContent = 0.0f;
    }

    // Year rows
    m.ManureNutrientYear(1, y) = 0.001f * nitrogen;
    m.ManureNutrientYear(2, y) = 0.0023f * phosphorus;
    m.ManureNutrientYear(3, y) = 0.0012f * potassium;
    m.NitrogenBalanceRows(NitrogenRow::AvailableToCrops, y) = nitrogen;
    m.AnimalPhosphorusYear(y) = ap;
    m.CarbonBalanceRows(CarbonRow::MilkAndAnimals, y) = 12.0f * milkN + 0.228f * lw;

    // Liquid-storage capacity
    for (int s = 1; s <= 2; ++s) {
        const int period = codes.StoragePeriod(s);
        const float days =
            period == StoragePeriodCode::FourMonths ? 120.0f : 90.0f * static_cast<float>(period) - 90.0f;
        if (codes.StorageType(s) > StorageTypeCode::Stack && period > StoragePeriodCode::None &&
            m.CollectedWetManureYear(y) * m.SystemShare(s) > 360.0f * codes.StorageVolume(s) / days) {
            Message(kStorageTooSmallMessage, y);
        }
    }
}

// ---------------------------------------------------------------------------
// Reads: MANURE.ImportExportValues, ManureExportForm, the year's collected,
//        wet and pasture manure, NitrogenBalanceRows 1-3, 22-26, 31, the
//        nitrous oxide of housing and storage, BeddingType, SystemShare,
//        ManureSystemCodes; FDCOW.HousedLiveWeight.
// Writes: Chain.Manure imported and exported N, P, K, ExportedManureDm,
//         NetImportedManureN, ManureOrganicNitrogen; MANURE.CollectedDmShare,
//         ManureTanFraction, the export percent (held at 99 for separated
//         solids).
// ---------------------------------------------------------------------------
void ManureNitrogenBalance(float& manureDm, float& nitrogen, float& phosphorus, float& potassium,
                           float& /*mineralShare*/) {
    ManureRecord& m = MANURE;
    ManureState& state = Chain.Manure;
    const int y = GENERAL.RunControl.SimulationYear;
    const float h = FDCOW.HousedLiveWeight;
    const float imported = m.ImportExportValues(ImportExport::ImportedAmount);  // [hundreds of t]
    const float importedDm = m.ImportExportValues(ImportExport::ImportedDryMatter);
    float& exportPercent = m.ImportExportValues(ImportExport::ExportPercent);
    const int form = m.ManureExportForm;

    // Imported nutrients
    state.ImportedManureN =
        1000.0f * imported * importedDm * m.ImportExportValues(ImportExport::ImportedNitrogen) / 100.0f;
    state.ImportedManureP =
        1000.0f * imported * importedDm * m.ImportExportValues(ImportExport::ImportedPhosphorus) / 100.0f;
    state.ImportedManureK =
        1000.0f * imported * importedDm * m.ImportExportValues(ImportExport::ImportedPotassium) / 100.0f;
    state.ExportedManureDm = 0.0f;

    // Nitrogen remaining after the losses of housing and storage
    const float housingStorageLoss =
        SumRows(kHousingStorageLossRows, y) + kNitrogenPerNitrousOxide * HousingStorageNitrousOxide();
    const float remaining = m.NitrogenBalanceRows(NitrogenRow::ManureProduced, y) * h - housingStorageLoss;

    // Export
    const float collected = m.CollectedManureYear(y);
    const float pasture = m.PastureManureYear(y);
    float exported = 0.0f;  // E [t DM]
    if (collected > 0.0f && exportPercent > 0.0f) {
        if (form == ExportFormCode::SeparatedSolids) exportPercent = std::min(exportPercent, 99.0f);
        exported = collected * exportPercent / 100.0f;
        manureDm -= exported;
        const float nPerKg = remaining / collected / 1000.0f;
        auto exportRawManure = [&] {
            state.ExportedManureN = 1000.0f * exported * nPerKg;
            state.ExportedManureP = exported * phosphorus / (collected + pasture);
            state.ExportedManureK = exported * potassium / (collected + pasture);
        };
        auto leavePastureOut = [&] {
            manureDm -= pasture;
            nitrogen *= h;
            phosphorus *= h;
            potassium *= h;
        };
        switch (form) {
            case ExportFormCode::RawManure:
                exportRawManure();
                break;
            case ExportFormCode::SeparatedSolids: {
                const bool sand = m.BeddingType(1, 1) == BeddingCode::Sand ||
                                  (m.BeddingType(1, 2) == BeddingCode::Sand && m.SystemShare(2) > 0.0f);
                float shareN = sand ? 0.008f : 0.014f;
                float shareP = sand ? 0.0015f : 0.003f;
                float shareK = 0.004f;
                auto given = [&m](int entry, float& share) {
                    if (m.ImportExportValues(entry) > 0.0f) share = m.ImportExportValues(entry) / 100.0f;
                };
                given(ImportExport::ExportNitrogen, shareN);
                given(ImportExport::ExportPhosphorus, shareP);
                given(ImportExport::ExportPotassium, shareK);
                state.ExportedManureN = 1000.0f * exported * shareN;
                state.ExportedManureP = 1000.0f * exported * shareP;
                state.ExportedManureK = 1000.0f * exported * shareK;
                RemoveExportedSolids(y, exported);
                leavePastureOut();
                break;
            }
            case ExportFormCode::Compost:
                if (EitherSystemHasStack()) {
                    exportRawManure();
                } else {
                    Message(kNoStackForCompostMessage, 0);
                }
                break;
            case ExportFormCode::NoExport:
                leavePastureOut();
                state.ExportedManureN = 0.0f;
                state.ExportedManureP = 0.0f;
                state.ExportedManureK = 0.0f;
                RemoveExportedSolids(y, exported);
                break;
            default:
                break;
        }
    } else {
        state.ExportedManureN = 0.0f;
        state.ExportedManureP = 0.0f;
        state.ExportedManureK = 0.0f;
    }
    state.ExportedManureDm = exported;

    // Organic nitrogen
    const float total = collected + pasture;
    float organic =
        m.ImportExportValues(ImportExport::ImportedOrganicN) / 100.0f * state.ImportedManureN / 1000.0f;
    if (total > 0.0f) organic += state.ManureOrganicNitrogen * (1.0f - exported / total);
    state.ManureOrganicNitrogen = organic;

    // Dry-matter share of the manure handled, imports included. Without
    // collected manure there is no share to dilute: it stays at 1 (an
    // import alone would otherwise give a share of 0).
    if (collected > 0.0f && m.CollectedDmShare(y) > 0.0f) {
        const float wet = (collected - exported) / m.CollectedDmShare(y) + 100.0f * imported;
        if (wet > 0.0f) m.CollectedDmShare(y) = collected / wet;
    }

    // Manure nutrients after export and import
    nitrogen = std::max(0.0f, nitrogen + state.ImportedManureN - state.ExportedManureN);
    if (nitrogen > 0.0f) {
        m.ManureMineralNShare() =
            std::max(0.0f, (nitrogen - 1000.0f * state.ManureOrganicNitrogen) / nitrogen);
    }
    phosphorus = std::max(0.0f, phosphorus + state.ImportedManureP - state.ExportedManureP);
    potassium = std::max(0.0f, potassium + state.ImportedManureK - state.ExportedManureK);
    state.NetImportedManureN = state.ImportedManureN - state.ExportedManureN;
}
