// Manure production year and nitrogen export.
//
// Called by: SimulateFarm (ManureProductionYear). Calls: ManureYear,
// ManureNitrogenBalance, LotManureShare, YearLotArea, EitherSystemHasStack,
// ModelMessage.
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

// Phosphorus and carbon of straw bedding [kg P, t C per t DM] and of sawdust
// (their nitrogen: manure_production.h).
constexpr float kStrawBeddingP = 0.6f;
constexpr float kStrawBeddingC = 0.4f;
constexpr float kSawdustBeddingP = 0.2f;
constexpr float kSawdustBeddingC = 0.5f;
// Potassium of bedding [kg K per t DM]; carbon of straw [kg C per t DM].
constexpr float kBeddingK = 24.0f;
constexpr float kStrawCarbon = 400.0f;

// Sulfur intake per t of feed DM and unit of the feed sulfur factor [kg S],
// and of organic bedding [kg S per t].
constexpr float kDairySulfurIntake = 2.0f;
constexpr float kBeefSulfurIntake = 1.5f;
constexpr float kBeddingSulfur = 1.4f;
// Dry-matter share of the manure the sulfur content refers to.
constexpr float kSulfurReferenceDm = 0.15f;

// The nitrogen the herd did not excrete that the manure chain took in this
// year: what the soil under the dry lots gave off with their gases and what
// the stacks' added material brought [kg N]. Both arise in the housing and
// the storage, with the housed manure.
float NitrogenBesideExcreta(int year) {
    return MANURE.NitrogenBalanceRows(NitrogenRow::LotSoil, year) +
           MANURE.NitrogenBalanceRows(NitrogenRow::StackAmendment, year);
}

// Whether a loss of the manure's nitrogen arises in the housing or the
// storage.
bool InHousingOrStorage(const ManureNitrogenLoss& loss) {
    return loss.place == Source::Housing || loss.place == Source::Storage ||
           loss.place == Source::HousingAndStorage;
}
bool EveryLoss(const ManureNitrogenLoss&) {
    return true;
}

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

// The year's rows [kg N] of the losses of the manure's nitrogen that
// `counted` takes, added in the order of kManureNitrogenLosses.
float SumLosses(bool (*counted)(const ManureNitrogenLoss&), int year) {
    float sum = 0.0f;
    for (const ManureNitrogenLoss& loss : kManureNitrogenLosses)
        if (counted(loss)) sum += MANURE.NitrogenBalanceRows(loss.row, year);
    return sum;
}

// Live weight that leaves the farm in the year [kg]. On a dairy farm the
// culled cows, surplus heifers and calves, from the herd's head counts
// (DairyLiveWeightSold). A beef farm's herd books each sale and purchase of
// the year with its head and weight: the weight it sold less the weight it
// bought, the net weight the feed-use table prints and the footprints are
// taken per kilogram of.
// Its head counts at the weights of the year's events would count the
// calves and cattle lost as sold, an event the year does not hold at a
// weight of 0, and culled cows at their own weight where the herd sells
// them at the mature weight.
float LiveWeightSold() {
    if (GENERAL.FarmType >= FarmTypes::Beef)
        return FDCOW.FeedUseRows(FeedUseRow::MilkOrWeightSold, GENERAL.RunControl.SimulationYear);
    return DairyLiveWeightSold();
}

// The lot nitrogen per hectare that the lot and pack medium is set up with:
// the year's collected manure nitrogen that lands on lots and packs over this
// year's lot and pack area of both sides, when the farm has a lot and the year
// has manure nitrogen.
void SetLotNitrogen(float manureN) {
    const float lotArea = YearLotArea() / kSquareMetresPerHectare;  // [ha]
    if (!(lotArea > 0.0f && manureN > 0.0f)) return;
    const float lotN = FDCOW.HousedLiveWeight * manureN * LotManureShare();  // [kg N]
    GENERAL.MediumNutrientTable(MediumNutrient::Nitrogen, Medium::LotOrBedding) = lotN / lotArea;
}

// The water fraction of a manure type, at most the 0.99 within which the
// housing set-up keeps the collected manure (warning 74): the wet mass and
// the stacks divide the dry matter by 1 - the fraction, and manure of water
// only has none.
float TypeMoisture(int type) {
    return std::min(MANURE.ManureGroupValues(type), kMaxTypeMoisture);
}

// The year's bedding of the housed herd and, when either system beds on
// organic bedding, that bedding with its nitrogen, phosphorus and carbon
// (sawdust's when either system uses sawdust, straw's otherwise).
struct YearBedding {
    float yb = 0.0f;                  // bedding [t DM]
    float ob = 0.0f;                  // organic bedding [t DM]
    float beddingN = kStrawBeddingN;  // [t N per t DM]
    float beddingP = kStrawBeddingP;  // [kg P per t DM]
    float beddingC = kStrawBeddingC;  // [t C per t DM]
};

// Writes: MANURE.YearBeddingDryMatter, Chain.Manure.OrganicBedding.
YearBedding SetYearBedding(float h) {
    ManureRecord& m = MANURE;
    const float share1 = m.SystemShare(ManureSystem::First);
    const float share2 = m.SystemShare(ManureSystem::Second);
    auto bedding = [&](ManureSystem system) { return m.BeddingType(kFirstGroup, system); };
    YearBedding b;
    float groupBedding = 0.0f;
    for (AnimalGroup g : Each<AnimalGroup>()) groupBedding += m.GroupBedding(g);
    b.yb = h * groupBedding;
    m.YearBeddingDryMatter() = b.yb;
    if ((bedding(ManureSystem::First) > BeddingCode::Sand && share1 > 0.0f) ||
        (bedding(ManureSystem::Second) > BeddingCode::Sand && share2 > 0.0f)) {
        b.ob = b.yb;
        if ((bedding(ManureSystem::Second) == BeddingCode::Sawdust && share2 > 0.0f) ||
            (bedding(ManureSystem::First) == BeddingCode::Sawdust && share1 > 0.0f)) {
            b.beddingN = kSawdustBeddingN;
            b.beddingP = kSawdustBeddingP;
            b.beddingC = kSawdustBeddingC;
        }
    }
    Chain.Manure.OrganicBedding = b.ob;
    return b;
}

// The dry matter the herd excretes in the year [t] (none without animals,
// nor on a dairy farm that collects no manure), and the collected, wet and
// pasture manure it makes with the bedding yb [t DM].
// Writes: MANURE CollectedManureYear, CollectedWetManureYear,
//         CollectedDmShare, PastureManureYear of the year.
float CollectYearManure(float h, float intake, float digested, float yb) {
    ManureRecord& m = MANURE;
    const ManureSystemCodes& codes = m.ManureSystemCodes;
    const int y = GENERAL.RunControl.SimulationYear;
    const int farmType = GENERAL.FarmType;
    const bool dairy = farmType == FarmTypes::Dairy;
    const float share1 = m.SystemShare(ManureSystem::First);
    const float share2 = m.SystemShare(ManureSystem::Second);
    float mx = 0.0f;  // excreted dry matter [t]
    const bool hasManure = Herd.TotalAnimals > 0.0f &&
                           ((dairy && codes.CollectionMethod(ManureSystem::First) != CollectionCode::None) ||
                            farmType >= FarmTypes::Beef);
    if (hasManure) {
        mx = ExcretedDryMatter(intake, digested, Herd.MonthlyUrine(kYearSumMonth));
        m.CollectedManureYear(y) = h * (mx + yb);
        const float dryShare = share1 * (1.0f - TypeMoisture(m.ManureType(ManureSystem::First))) +
                               share2 * (1.0f - TypeMoisture(m.ManureType(ManureSystem::Second)));
        m.CollectedWetManureYear(y) = h * (mx / dryShare + yb);
        m.CollectedDmShare(y) = 1.0f - Chain.MixedManureMoisture;
        m.PastureManureYear(y) = std::max(0.0f, (1.0f - h) * (mx + yb));
        // Liquid slurry is wet as slurry.
        const float wc = m.CollectedWetManureYear(y);
        const float slurryMoisture = TypeMoisture(ManureTypeCode::Slurry);
        if (m.ManureType(ManureSystem::First) == ManureTypeCode::LiquidSlurry && share1 > 0.0f) {
            m.CollectedWetManureYear(y) = wc * share2 + share1 * h * (mx / (1.0f - slurryMoisture) + yb);
        }
        if (m.ManureType(ManureSystem::Second) == ManureTypeCode::LiquidSlurry && share2 > 0.0f) {
            m.CollectedWetManureYear(y) = wc * share1 + share2 * h * (mx / (1.0f - slurryMoisture) + yb);
        }
    } else {
        m.CollectedManureYear(y) = 0.0f;
        m.CollectedWetManureYear(y) = 0.0f;
        m.PastureManureYear(y) = 0.0f;
        m.CollectedDmShare(y) = 1.0f;
    }
    return mx;
}

// Nutrients entering the manure from feed and organic bedding.
struct NutrientsIn {
    float nIn;  // nitrogen of feed and bedding [t N]
    float nx;   // nitrogen beside the feces' [t N]
    float pIn;  // phosphorus [kg P]
};

// Writes: Chain.Manure.ManureOrganicNitrogen; MANURE NitrogenBalanceRows
//         OwnBedding and CarbonBalanceRows OwnBedding of the year.
NutrientsIn ManureNutrientsIn(float nitrogenIntake, float phosphorusIntake, float fecalN,
                              const YearBedding& b) {
    ManureRecord& m = MANURE;
    const int y = GENERAL.RunControl.SimulationYear;
    const float ob = b.ob;
    const float beddingN = b.beddingN;
    const float beddingP = b.beddingP;
    const float beddingC = b.beddingC;
    const float nIn = kManureNitrogenPerNitrogenEaten * nitrogenIntake + beddingN * ob;  // [t N]
    const float nx = 0.03f * nitrogenIntake + beddingN * ob;   // [t N]
    Chain.Manure.ManureOrganicNitrogen = fecalN + nx;
    m.NitrogenBalanceRows(NitrogenRow::OwnBedding, y) = kKgPerTonne * beddingN * ob;
    const float pIn = 1030.0f * phosphorusIntake + Herd.PhosphorusSupplement + beddingP * ob;  // [kg P]
    m.CarbonBalanceRows(CarbonRow::OwnBedding, y) = kKgPerTonne * beddingC * ob;
    return {nIn, nx, pIn};
}

// The routine the year's milk and animals come from: the model's own, or a
// stand-in a test installs.
MilkAndAnimalsRoutine milkAndAnimalsRoutine = nullptr;

}  // namespace

MilkAndAnimals MilkAndAnimalsOfYear() {
    MilkAndAnimals out;
    float milk = 0.0f;   // [kg]
    float milkN = 0.0f;  // [kg N]
    if (GENERAL.FarmType < FarmTypes::Beef) {
        // The milk the cows' rations gave over the year, group by group (the
        // milk the summary reports), and its nitrogen. Groups that stay the
        // same all year (no seasonal calving) count the year's 365 days of
        // their daily target, as much of it as their rations gave (a ration
        // gives at most its target; the share is held at 1 against the
        // rounding of a group's mean over its portions); under seasonal
        // calving the herd moves through the groups, and each group's milk
        // is what it was fed in the periods it held the cows.
        const bool seasonal = FDCOW.CalvingStrategy == 1 || FDCOW.CalvingStrategy == 2;
        for (AnimalGroup g : Each(DairyGroup::EarlyLactation, DairyGroup::DryCows)) {
            float groupMilk = Herd.FedMilkOfYear(g);
            float groupN = Herd.FedMilkNitrogenOfYear(g);
            if (!seasonal) {
                const float heads = FDCOW.GroupTraits(Trait::Animals, g, TraitSlot::FirstLactation) +
                                    FDCOW.GroupTraits(Trait::Animals, g, TraitSlot::LaterLactation);
                const float planned = Herd.PlannedMilkOfYear(g);
                const float given = planned > 0.0f ? std::min(1.0f, Herd.FedMilkOfYear(g) / planned) : 1.0f;
                groupMilk = heads * FDCOW.GroupPlannedMilk(g) * static_cast<float>(kDaysPerYear) * given;
                groupN =
                    groupMilk * MilkNitrogenShare(FDCOW.GroupTraits(Trait::MilkFat, g, TraitSlot::Group));
            }
            milk += groupMilk;
            milkN += groupN;
        }
    }
    const float lw = LiveWeightSold();
    out.milk = milk;
    out.milkN = milkN;
    out.lw = lw;
    out.an = milkN + kLiveWeightNitrogen * lw;      // nitrogen leaving in milk and animals [kg]
    out.ap = 0.0009f * 0.9f * milk + 0.0072f * lw;  // [kg P]
    out.ak = 0.0014f * milk + 0.002f * lw;          // [kg K]
    out.as = 0.0003f * milk + 0.0015f * lw;         // [kg S]
    out.carbon = kMilkCarbonPerNitrogen * milkN + kLiveWeightCarbon * lw;
    return out;
}

MilkAndAnimalsRoutine SetMilkAndAnimalsRoutine(MilkAndAnimalsRoutine routine) {
    const MilkAndAnimalsRoutine previous = milkAndAnimalsRoutine;
    milkAndAnimalsRoutine = routine;
    return previous;
}

namespace {

// Beef finishing adjustment: the nitrogen the finishing cattle put into
// their bodies, Nf = rate [g N per kg] x weight [kg] x head [g], leaves the
// excreta once over the days they are on the farm (the months with calves on
// a cow-calf farm, every month on a backgrounding farm) and joins the
// nitrogen leaving in animals, an [kg], once. The months' rows are kg N a
// day, so each such month gives up Nf / 1000 / (its days x the months), and
// the year's row stays the sum of its months. What the months give up is
// growth the cattle kept.
// Writes: Herd.MonthlyExcretedN (total rows), Herd.MonthlyKeptN (growth),
//         Chain.Manure.FinishingNitrogen.
void AdjustForFinishing(float& an) {
    const ManureRecord& m = MANURE;
    const int farmType = GENERAL.FarmType;
    auto& excreted = Herd.MonthlyExcretedN;
    if (!(m.ManureFactors(ManureFactor::Finishing) > 0.0f)) return;
    const bool cowCalf = farmType == FarmTypes::Beef;
    if (!cowCalf && farmType != FarmTypes::BeefBackgrounding) return;
    auto onFarm = [&](int month) {
        return !cowCalf || Herd.BeefGroupTables(BeefTable::Animals, month, BeefGroup::Calves) > 0.0f;
    };
    int months = 0;
    for (int month = 1; month <= kExcretionMonths; ++month) months += onFarm(month) ? 1 : 0;
    if (months == 0) return;
    const float nf = m.ManureFactors(ManureFactor::FinishingRate) *
                     m.ManureFactors(ManureFactor::FinishingWeight) *
                     static_cast<float>(FDCOW.NumberOfFinishing);
    const float nitrogen = nf / kGramsPerKilogram;  // [kg N]
    const float perDay = nitrogen / (kDaysPerMonth * static_cast<float>(months));
    float year = 0.0f;
    for (int month = 1; month <= kExcretionMonths; ++month) {
        if (onFarm(month)) {
            excreted(month, ExcretedNitrogen::Total) -= perDay;
            Herd.MonthlyKeptN(month, KeptNitrogen::Growth) += perDay;
        }
        year += excreted(month, ExcretedNitrogen::Total);
    }
    excreted(kYearSumMonth, ExcretedNitrogen::Total) = year;
    Chain.Manure.FinishingNitrogen = nitrogen;
    an += nitrogen;
}

// Bedding nitrogen nx [t N] joins the excreta of every month with excreted
// nitrogen, and of the year's row.
// Writes: Herd.MonthlyExcretedN.
void AddBeddingNitrogen(float nx) {
    auto& excreted = Herd.MonthlyExcretedN;
    for (int month = 1; month <= 12; ++month) {
        if (excreted(month, ExcretedNitrogen::Total) > 0.0f) {
            excreted(month, ExcretedNitrogen::Fecal) += kKgPerTonne * nx / static_cast<float>(kDaysPerYear);
            excreted(month, ExcretedNitrogen::Total) += kKgPerTonne * nx / static_cast<float>(kDaysPerYear);
        }
    }
    excreted(kYearSumMonth, ExcretedNitrogen::Fecal) += kKgPerTonne * nx / kDaysPerMonth;
    excreted(kYearSumMonth, ExcretedNitrogen::Total) += kKgPerTonne * nx / kDaysPerMonth;
}

// Flows of bedding bought and sold, of feed potassium and of milk and
// animals, straw [t] being the farm's own straw.
// Writes: Chain.Manure.BeddingBought; MANURE ManureFlowRows of the nitrogen,
//         phosphorus and potassium bought and sold, and CarbonBalanceRows Feed,
//         FeedSold, CropsProduced and BeddingBought of the year.
void BookBeddingFeedAndAnimalFlows(float intake, float potassiumIntake, float straw, const YearBedding& b,
                                   const MilkAndAnimals& out) {
    ManureRecord& m = MANURE;
    const int y = GENERAL.RunControl.SimulationYear;
    const float ob = b.ob;
    const float bought = std::max(0.0f, ob - straw);   // BP [t]
    const float surplus = std::max(0.0f, straw - ob);  // BS [t]
    Chain.Manure.BeddingBought = bought;
    m.ManureFlowRows(ManureFlowRow::NitrogenBought, y) = kKgPerTonne * b.beddingN * bought;
    m.ManureFlowRows(ManureFlowRow::NitrogenSold, y) += out.an;
    m.ManureFlowRows(ManureFlowRow::PhosphorusBought, y) = Herd.PhosphorusSupplement + b.beddingP * bought;
    m.ManureFlowRows(ManureFlowRow::PhosphorusSold, y) = out.ap + b.beddingP * surplus;
    m.ManureFlowRows(ManureFlowRow::PotassiumBought, y) =
        std::max(0.0f, 10.0f * intake - kKgPerTonne * potassiumIntake) + kBeddingK * bought;
    m.ManureFlowRows(ManureFlowRow::PotassiumSold, y) = out.ak + kBeddingK * surplus;
    m.CarbonBalanceRows(CarbonRow::Feed, y) += kKgPerTonne * b.beddingC * ob;
    m.CarbonBalanceRows(CarbonRow::BeddingBought, y) = kKgPerTonne * b.beddingC * bought;
    m.CarbonBalanceRows(CarbonRow::CropsProduced, y) += kStrawCarbon * straw;
    m.CarbonBalanceRows(CarbonRow::FeedSold, y) += kStrawCarbon * surplus;
}

// The mineral share of the manure nitrogen the first year starts from, on a
// farm with lots or packs: 0.3 of the housed manure's, 0.6 of the pasture's.
// Writes: MANURE.ManureMineralNShare.
void SetFirstMineralShare() {
    ManureRecord& m = MANURE;
    const float handled = m.TotalManureHandled();
    if (GENERAL.RunControl.SimulationYear == 1 && GENERAL.MediumArea(Medium::LotOrBedding) > 0.0f &&
        handled > 0.0f) {
        const float pasture = Chain.Manure.PastureManureVolume;
        m.ManureMineralNShare() = (0.3f * (handled - pasture) + 0.6f * pasture) / handled;
    }
}

// The year's manure nutrients after the losses of housing and storage.
struct ManureNutrients {
    float nitrogen = 0.0f;    // N [kg]
    float phosphorus = 0.0f;  // P [kg]
    float potassium = 0.0f;   // K [kg]
    float mineralShare = 0.0f;
};

// Runs the daily manure chain over the year's manure, manureDm [t], when
// there is any, and returns its nutrients after the losses; without manure
// the mineral share is 0.3 and no nitrogen is lost, spread or grazed.
// Writes: MANURE NitrogenBalanceRows ManureProduced, ManureMineralNShare,
//         the lot's nitrogen in MediumNutrientTable; Chain.Manure.FieldLossShare,
//         SpreadTanLeft, PastureTanLeft, ImportedTanSpread, ImportedFieldLoss,
//         HousedNitrogenReceived, PastureNitrogenReceived, DigesterDryMatter; all that
//         ManureYear writes.
ManureNutrients RunManureYear(float& manureDm, const NutrientsIn& in, const MilkAndAnimals& out, float intake,
                              float potassiumIntake, float ob) {
    ManureRecord& m = MANURE;
    ManureState& state = Chain.Manure;
    const int y = GENERAL.RunControl.SimulationYear;
    const bool dairy = GENERAL.FarmType == FarmTypes::Dairy;
    ManureNutrients year;
    if (manureDm > 0.0f) {
        const float nitrogenLeft = in.nIn - out.an / kKgPerTonne;
        year.mineralShare = nitrogenLeft != 0.0f ? 1.0f - state.ManureOrganicNitrogen / nitrogenLeft : 0.0f;
        m.NitrogenBalanceRows(NitrogenRow::ManureProduced, y) = kKgPerTonne * in.nIn - out.an;
        SetLotNitrogen(m.NitrogenBalanceRows(NitrogenRow::ManureProduced, y));

        float fieldExtra = 0.0f;
        ManureYear(year.mineralShare, fieldExtra, manureDm);

        // What the losses leave of the manure N produced and the nitrogen
        // the chain took in beside it, not floored: a chain that lost more
        // than it received is for the year's books to refuse, not to be
        // hidden.
        const float nitrogen = m.NitrogenBalanceRows(NitrogenRow::ManureProduced, y) + NitrogenBesideExcreta(y) -
                               SumLosses(EveryLoss, y) -
                               kNitrogenPerNitrousOxide * HousingStorageNitrousOxide();
        if (nitrogen > 0.0f) {
            m.ManureMineralNShare() =
                std::max(0.0f, (nitrogen - kKgPerTonne * state.ManureOrganicNitrogen) / nitrogen);
        }
        year.nitrogen = nitrogen;
        year.phosphorus = in.pIn - out.ap;
        const float feedPotassium = (dairy ? 0.01f : 0.006f) * intake;  // Ks
        const float kIn = std::max(feedPotassium, potassiumIntake) + 0.024f * ob + 0.03f * potassiumIntake;
        year.potassium = kKgPerTonne * kIn - out.ak;
    } else {
        m.ManureMineralNShare() = 0.3f;
        state.FieldLossShare = 0.0f;
        state.SpreadTanLeft = 0.0f;
        state.SeparatedLiquidTan = 0.0f;
        state.PastureTanLeft = 0.0f;
        state.ImportedTanSpread = 0.0f;
        state.ImportedFieldLoss = 0.0f;
        state.HousedNitrogenReceived = 0.0f;
        state.PastureNitrogenReceived = 0.0f;
        state.DigesterDryMatter = 0.0f;
    }
    return year;
}

// Sizes the stacks of both systems for next year from this year's collected
// manure, collectedDm [t DM], as it was before export: a store of half, a
// sixth or a quarter of the year's wet manure by storage period, 2 m deep.
// Writes: MANURE.ManureSystemCodes StorageVolume, StorageArea.
void SizeNextYearStacks(float collectedDm) {
    ManureRecord& m = MANURE;
    ManureSystemCodes& codes = m.ManureSystemCodes;
    if (codes.CollectionMethod(ManureSystem::First) != CollectionCode::None) {
        for (ManureSystem s : Each<ManureSystem>()) {
            if (codes.StorageType(s) != StorageTypeCode::Stack) continue;
            const int period = codes.StoragePeriod(s);
            const float divisor = period == StoragePeriodCode::TwelveMonths ? 2.0f
                                  : period == StoragePeriodCode::FourMonths ? 6.0f
                                                                            : 4.0f;
            codes.StorageVolume(s) =
                collectedDm * m.SystemShare(s) / (1.0f - TypeMoisture(m.ManureType(s))) / divisor;
            codes.StorageArea(s) = codes.StorageVolume(s) / 2.0f;
        }
    }
}

// The sulfur content of the manure: the sulfur of feed and organic bedding,
// less what leaves in milk and animals (as [kg S]), over the manure at the
// reference dry matter of the excreta, mx [t], and the organic bedding,
// ob [t].
// Writes: Chain.Manure.ManureSulfurContent.
void SetSulfurContent(float manureDm, float intake, float mx, float ob, float as) {
    ManureState& state = Chain.Manure;
    const bool dairy = GENERAL.FarmType == FarmTypes::Dairy;
    const float sulfurIn =
        1.03f * (dairy ? kDairySulfurIntake : kBeefSulfurIntake) * FDCOW.FeedSulfurFactor * intake +
        kBeddingSulfur * ob;
    const float referenceManure = mx / kSulfurReferenceDm + ob;
    if (manureDm > 0.0f || GENERAL.FarmType == FarmTypes::BeefBackgrounding) {
        // Without manure to refer to, the content of the last year stays.
        if (referenceManure != 0.0f) state.ManureSulfurContent = (sulfurIn - as) / referenceManure;
    } else {
        state.ManureSulfurContent = 0.0f;
    }
}

// The year's nutrient contents and amounts of the manure.
// Writes: MANURE ManureNutrientContent (with manure), ManureNutrientYear,
//         NitrogenBalanceRows AvailableToCrops, AnimalPhosphorusYear.
void BookYearRows(float manureDm, const ManureNutrients& year, const MilkAndAnimals& out) {
    ManureRecord& m = MANURE;
    const int y = GENERAL.RunControl.SimulationYear;
    const float nitrogen = year.nitrogen;
    const float phosphorus = year.phosphorus;
    const float potassium = year.potassium;
    if (manureDm > 0.0f) {
        m.ManureNutrientContent(1, y) = 0.001f * nitrogen / manureDm;
        m.ManureNutrientContent(2, y) = 0.0023f * phosphorus / manureDm;
        m.ManureNutrientContent(3, y) = 0.0012f * potassium / manureDm;
    }
    m.ManureNutrientYear(1, y) = 0.001f * nitrogen;
    m.ManureNutrientYear(2, y) = 0.0023f * phosphorus;
    m.ManureNutrientYear(3, y) = 0.0012f * potassium;
    m.NitrogenBalanceRows(NitrogenRow::AvailableToCrops, y) = nitrogen;
    m.AnimalPhosphorusYear(y) = out.ap;
}

// Message 68 for each liquid storage whose volume holds less than its
// storage period's share of the year's wet manure, naming the manure system
// and the page of the manure sheet that sets its storage.
void CheckLiquidStorageCapacity() {
    const ManureRecord& m = MANURE;
    const ManureSystemCodes& codes = m.ManureSystemCodes;
    const int y = GENERAL.RunControl.SimulationYear;
    for (ManureSystem s : Each<ManureSystem>()) {
        const int period = codes.StoragePeriod(s);
        const float days =
            period == StoragePeriodCode::FourMonths ? 120.0f : 90.0f * static_cast<float>(period) - 90.0f;
        if (codes.StorageType(s) > StorageTypeCode::Stack && period > StoragePeriodCode::None &&
            m.CollectedWetManureYear(y) * m.SystemShare(s) > 360.0f * codes.StorageVolume(s) / days) {
            ModelMessage(
                kStorageTooSmallMessage, Position(s), y,
                s == ManureSystem::First ? "(the \"First system\" page)" : "(the \"Second system\" page)",
                kExtraTextLength);
        }
    }
}

}  // namespace

float ExcretedDryMatter(float intake, float digested, float urine) {
    return intake - std::min(digested, intake) + 0.03f * intake + 0.057f * urine;
}

// ---------------------------------------------------------------------------
// Reads: FDCOW.HousedLiveWeight, GroupNutrientTotals and GroupTdnTotals (herd
//        column), GroupTraits, GroupPlannedMilk, CalvingStrategy, head counts,
//        FirstLactationPercent,
//        FeedSulfurFactor; Herd.TotalAnimals, PlannedMilkOfYear,
//        FedMilkOfYear, FedMilkNitrogenOfYear,
//        MonthlyUrine, PhosphorusSupplement, the class weights, BeefGroupTables
//        (the calves' months); FeedUseRows MilkOrWeightSold of the year (beef
//        farms); GENERAL.FarmType, OwnStrawSupply, MediumArea(LotOrBedding);
//        MANURE GroupBedding, BeddingType, SystemShare, ManureType,
//        ManureGroupValues, ManureSystemCodes, ManureFactors (finishing),
//        TotalManureHandled, the nitrogen loss rows and the nitrous oxide of
//        housing and storage; Chain.ManureMoisture, PastureManureVolume.
// Writes: Herd.MonthlyExcretedN; MANURE YearBeddingDryMatter, the year's
//         collected, wet, pasture manure and dry-matter share, nutrient
//         contents and amounts, ManureTanFraction, AnimalPhosphorusYear,
//         NitrogenBalanceRows ManureProduced, AvailableToCrops and OwnBedding,
//         ManureFlowRows of the nitrogen, phosphorus and potassium bought and
//         sold, CarbonBalanceRows Feed, FeedSold, MilkAndAnimals,
//         CropsProduced, OwnBedding and BeddingBought, the stacks' storage
//         volume and area; the lot's nitrogen in GENERAL.MediumNutrientTable; Chain.Manure
//         OrganicBedding, BeddingBought, ManureOrganicNitrogen,
//         ManureSulfurContent, FieldLossShare, the export and import, and
//         what the year sold: MilkNitrogenSold, LiveWeightSold and
//         FinishingNitrogen.
// ---------------------------------------------------------------------------
void ManureProductionYear() {
    const int y = GENERAL.RunControl.SimulationYear;
    const float h = FDCOW.HousedLiveWeight;
    const float intake = FDCOW.GroupNutrientTotals(NutrientRow::DryMatter, kWholeHerd);           // I [t DM]
    const float nitrogenIntake = FDCOW.GroupNutrientTotals(NutrientRow::Nitrogen, kWholeHerd);   // [t N]
    const float phosphorusIntake = FDCOW.GroupNutrientTotals(NutrientRow::Phosphorus, kWholeHerd); // [t P]
    const float potassiumIntake = FDCOW.GroupNutrientTotals(NutrientRow::Potassium, kWholeHerd);  // [t K]
    const float fecalN = FDCOW.GroupNutrientTotals(NutrientRow::FecalNitrogen, kWholeHerd);           // [t N]
    const float digested = FDCOW.GroupTdnTotals(NutrientRow::DryMatter, kWholeHerd);              // [t DM]
    const float straw = GENERAL.OwnStrawSupply;                      // S [t]

    const YearBedding bedding = SetYearBedding(h);
    const float mx = CollectYearManure(h, intake, digested, bedding.yb);  // excreted dry matter [t]
    const float collectedDm = MANURE.CollectedManureYear(y);              // Dc, for next year's stacks
    const NutrientsIn in = ManureNutrientsIn(nitrogenIntake, phosphorusIntake, fecalN, bedding);
    MilkAndAnimals out = milkAndAnimalsRoutine != nullptr ? milkAndAnimalsRoutine() : MilkAndAnimalsOfYear();
    Chain.Manure.MilkNitrogenSold = out.milkN;
    Chain.Manure.LiveWeightSold = out.lw;
    Chain.Manure.FinishingNitrogen = 0.0f;
    AdjustForFinishing(out.an);
    AddBeddingNitrogen(in.nx);
    BookBeddingFeedAndAnimalFlows(intake, potassiumIntake, straw, bedding, out);
    SetFirstMineralShare();

    // The carbon of milk and animals, before the manure chain takes the
    // manure's carbon from what the herd leaves of its feed's.
    MANURE.CarbonBalanceRows(CarbonRow::MilkAndAnimals, y) = out.carbon;
    Chain.Manure.ManureCarbon = 0.0f;
    Chain.Manure.CollectedManureCarbon = 0.0f;

    float manureDm = MANURE.CollectedManureYear(y) + MANURE.PastureManureYear(y);  // M [t]
    ManureNutrients year = RunManureYear(manureDm, in, out, intake, potassiumIntake, bedding.ob);
    ManureNitrogenBalance(manureDm, year.nitrogen, year.phosphorus, year.potassium, year.mineralShare);

    SizeNextYearStacks(collectedDm);
    SetSulfurContent(manureDm, intake, mx, bedding.ob, out.as);
    BookYearRows(manureDm, year, out);
    CheckLiquidStorageCapacity();
}

// ---------------------------------------------------------------------------
// Reads: MANURE.ImportExportValues, ManureExportForm, the year's collected,
//        wet and pasture manure, NitrogenBalanceRows ManureProduced and the
//        housing's and storage's losses (kManureNitrogenLosses), the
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
        kKgPerTonne * imported * importedDm * m.ImportExportValues(ImportExport::ImportedNitrogen) / 100.0f;
    state.ImportedManureP =
        kKgPerTonne * imported * importedDm * m.ImportExportValues(ImportExport::ImportedPhosphorus) / 100.0f;
    state.ImportedManureK =
        kKgPerTonne * imported * importedDm * m.ImportExportValues(ImportExport::ImportedPotassium) / 100.0f;
    state.ExportedManureDm = 0.0f;

    // Nitrogen remaining after the losses of housing and storage: of the
    // housed share of the manure N produced and the nitrogen the housing and
    // storage took in beside it.
    const float housingStorageLoss =
        SumLosses(InHousingOrStorage, y) + kNitrogenPerNitrousOxide * HousingStorageNitrousOxide();
    const float remaining = m.NitrogenBalanceRows(NitrogenRow::ManureProduced, y) * h + NitrogenBesideExcreta(y) -
                            housingStorageLoss;

    // Export: the housed manure's dry matter and the nitrogen, phosphorus
    // and potassium that leave with it, whatever its form and share. The
    // manure deposited on pasture is never exported and stays with its
    // nutrients in the manure the crops (the grazed pasture among them) are
    // given, as it does without an export: from no export to a small one the
    // crops' nitrogen moves by the nitrogen exported, not by the pasture's.
    const float collected = m.CollectedManureYear(y);
    const float pasture = m.PastureManureYear(y);
    float exported = 0.0f;    // E [t DM]
    bool solidsOnly = false;  // the export takes dry matter and no water
    if (collected > 0.0f && exportPercent > 0.0f) {
        if (form == ExportFormCode::SeparatedSolids)
            exportPercent = std::min(exportPercent, kMostSeparatedSolidsPercent);
        // The share first: all of the manure exported is then all of it to
        // the last bit, where the collected manure times 100 over 100 could
        // round above what was collected and export organic N it never held.
        exported = collected * (exportPercent / 100.0f);
        manureDm -= exported;
        const float nPerKg = remaining / collected / kKgPerTonne;
        auto exportRawManure = [&] {
            state.ExportedManureN = kKgPerTonne * exported * nPerKg;
            state.ExportedManureP = exported * phosphorus / (collected + pasture);
            state.ExportedManureK = exported * potassium / (collected + pasture);
        };
        switch (form) {
            case ExportFormCode::RawManure:
                exportRawManure();
                break;
            case ExportFormCode::SeparatedSolids: {
                // The solids carry their share of their dry matter as N, P
                // and K, but never more than the housed manure holds: of its
                // N, what its housing, storage and field losses leave it; of
                // its P and K, its share of the manure's. Solids richer than
                // the manure they leave would take nitrogen no book holds.
                const float housedShare = collected / (collected + pasture);
                const float housedFieldLoss =
                    m.NitrogenBalanceRows(NitrogenRow::FieldLoss, y) - state.ImportedFieldLoss;
                const float mostN = std::max(0.0f, remaining - housedFieldLoss);
                const float mostP = std::max(0.0f, phosphorus * housedShare);
                const float mostK = std::max(0.0f, potassium * housedShare);
                const bool sand = m.BeddingType(kFirstGroup, ManureSystem::First) == BeddingCode::Sand ||
                                  (m.BeddingType(kFirstGroup, ManureSystem::Second) == BeddingCode::Sand &&
                                   m.SystemShare(ManureSystem::Second) > 0.0f);
                float shareN = sand ? 0.008f : 0.014f;
                float shareP = sand ? 0.0015f : 0.003f;
                float shareK = 0.004f;
                auto given = [&](ImportExport entry, float& share) {
                    if (m.ImportExportValues(entry) > 0.0f) share = m.ImportExportValues(entry) / 100.0f;
                };
                given(ImportExport::ExportNitrogen, shareN);
                given(ImportExport::ExportPhosphorus, shareP);
                given(ImportExport::ExportPotassium, shareK);
                state.ExportedManureN = std::min(kKgPerTonne * exported * shareN, mostN);
                state.ExportedManureP = std::min(kKgPerTonne * exported * shareP, mostP);
                state.ExportedManureK = std::min(kKgPerTonne * exported * shareK, mostK);
                solidsOnly = true;
                break;
            }
            case ExportFormCode::Compost:
                if (EitherSystemHasStack()) {
                    exportRawManure();
                } else {
                    Message(kNoStackForCompostMessage, y);
                }
                break;
            case ExportFormCode::NoExport:
                state.ExportedManureN = 0.0f;
                state.ExportedManureP = 0.0f;
                state.ExportedManureK = 0.0f;
                solidsOnly = true;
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
        m.ImportExportValues(ImportExport::ImportedOrganicN) / 100.0f * state.ImportedManureN / kKgPerTonne;
    if (total > 0.0f) organic += state.ManureOrganicNitrogen * ((total - exported) / total);
    state.ManureOrganicNitrogen = organic;

    // Dry-matter share of the manure handled, imports included: the dry
    // matter left over the wet manure left. Raw manure and compost leave
    // as the manure is, at its share, and leave the share as it was;
    // separated solids take their dry matter out of the wet manure and leave
    // a thinner manure, as the digester's gas does. The collected wet
    // manure is the one the share gives its dry matter. Without collected
    // manure there is no share to dilute: it stays at 1 (an import alone
    // would otherwise give a share of 0).
    const float share = m.CollectedDmShare(y);
    if (collected > 0.0f && share > 0.0f) {
        const float importedSolids = imported * importedDm;  // [t DM]
        const float wet =
            (solidsOnly ? collected / share - exported : (collected - exported) / share) + 100.0f * imported;
        if (wet > 0.0f) m.CollectedDmShare(y) = (collected - exported + importedSolids) / wet;
    }

    // Manure nutrients after export and import
    // An export of all the manure leaves none, and the nitrogen the year's
    // sums leave of it is their rounding, of no mineral share: the manure
    // the lots and packs receive next year keeps the share it had.
    nitrogen = nitrogen + state.ImportedManureN - state.ExportedManureN;
    const bool manureLeft = total - exported > 0.0f || state.ImportedManureN > 0.0f;
    if (nitrogen > 0.0f && manureLeft) {
        m.ManureMineralNShare() =
            std::max(0.0f, (nitrogen - kKgPerTonne * state.ManureOrganicNitrogen) / nitrogen);
    }
    phosphorus = std::max(0.0f, phosphorus + state.ImportedManureP - state.ExportedManureP);
    potassium = std::max(0.0f, potassium + state.ImportedManureK - state.ExportedManureK);
    state.NetImportedManureN = state.ImportedManureN - state.ExportedManureN;
}
