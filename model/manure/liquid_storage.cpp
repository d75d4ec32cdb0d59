// Liquid manure storage of one manure system over its storage year.
//
// Called by: ManureYear. Calls: AmmoniaFlux, SulfideFlux, VocFlux,
// BookManureVoc, HourlyAirTemperature.
//
// Three passes over the storage year, in this order: nitrogen and ammonia;
// sulfide, methane, nitrous oxide and carbon dioxide; VOC.
#include "model/manure/liquid_storage.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "model/manure/ammonia_flux.h"
#include "model/manure/hourly_temperature.h"
#include "model/manure/manure_codes.h"
#include "model/manure/sulfide_voc_flux.h"
#include "model/manure_state.h"
#include "records/physical_constants.h"
#include "records/records.h"

namespace {

// ---------------------------------------------------------------------------
// Constants
// ---------------------------------------------------------------------------

// The storage year starts on this model day.
constexpr int kFirstStorageModelDay = 100;

// Mineralisation of stored organic N: 0.007 a day at 20 degC and above,
// falling by a factor of 1.2 per degree below.
constexpr float kMineralisationRate = 0.007f;
constexpr float kMineralisationBase = 1.2f;
constexpr float kMineralisationReference = 20.0f;  // [degC]

// pH of the stored manure from its water fraction w: 15.3 - 8.2 w, at most
// 8.5; top-loaded stores mix in air and add 8 - 8 w.
constexpr float kPhIntercept = 15.3f;
constexpr float kPhSlope = 8.2f;
constexpr float kTopLoadedPhRise = 8.0f;
constexpr float kMaxPh = 8.5f;

// Acidification below this factor also cuts the ammonia loss, to 2 x the factor.
constexpr float kAcidifiedBelow = 0.5f;

// Sulfide production: the housed manure's sulfur at 8 % dry matter, and the
// daily rate per degree and at 0 degC.
constexpr float kSulfideDryMatter = 0.08f;
constexpr float kSulfideRatePerDegree = 7.3e-5f;
constexpr float kSulfideRateBase = 0.000315f;

// Methane of the flare: carbon dioxide per kg of burnt methane and of the
// carbon dioxide of the biogas (40 % of it beside 60 % methane).
constexpr float kFlareCo2PerMethane = 2.75f;
constexpr float kBiogasCo2Share = 0.4f;
constexpr float kBiogasMethaneShare = 0.6f;

// Nitrous oxide of solid manure types 1-3 [kg N2O per kg N], of a liquid
// store's TAN concentration [per kg N/m3], and the denitrified N beside it.
constexpr float kSolidManureN2O = 0.007857143f;
constexpr float kTanConcentrationScale = 0.0012f;
constexpr float kDenitrifiedPerN2O = 3.0f;
constexpr float kDenitrifiedPerMethane = 0.23f;  // liquid slurry in a top-loaded store
constexpr float kConfinedShareForN2O = 0.001f;

// Carbon dioxide of the stored volatile solids [kg CO2 per kg VS per degC].
constexpr float kCo2PerSolidsDegree = 7.22e-5f;

// Bottom-loaded stores of manure drier than this keep a crust.
constexpr float kBottomLoadedCrustVocResistance = 10000000.0f;  // [s/m]

// Emptying days by storage period 2-5 (storage days; 0 ends a list).
struct EmptyingDays {
    int nitrogen[2];  // nitrogen, sulfide and VOC pools
    int solids[3];    // volatile-solids pool (methane)
    int midRecord;    // storage day on which the first period's TAN is recorded; 0 none
};
constexpr auto kEmptying = FullTable<Table<EmptyingDays, 4, StoragePeriodCode::FourMonths>>({
    {{1, 183}, {1, 122, 244}, 182},  // 4 months
    {{1, 183}, {1, 183, 0}, 182},    // 6 months
    {{1, 92}, {1, 92, 0}, 91},       // 9 months
    {{1, 0}, {1, 0, 0}, 0},          // 12 months
});

bool TopLoaded(int storageType) {
    return storageType == StorageTypeCode::LinedEarthenPit || storageType == StorageTypeCode::TopLoadedTank;
}

bool IsEmptyingDay(const int* days, int count, int i) {
    for (int k = 0; k < count; ++k) {
        if (days[k] == i) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// State kept for the run: the pools of the store, reset on emptying days,
// and the last hourly sulfide concentration, which reaches the next call's
// first emptying. Both systems use them one after the other.
// ---------------------------------------------------------------------------
struct StoragePools {
    float water;                          // [kg]
    float lost;                           // ammonia N lost since the last emptying [kg N]
    float tan;                            // TAN put in since the last emptying [kg N]
    float organicN;                       // [kg N]
    SulfideStore sulfide;                 // its last concentration reaches the next call
    float solids;                         // volatile solids [kg]
    float destroyed;                      // volatile solids destroyed [kg]
    float carbon;                         // carbon of the manure held [kg C]
    float mass;                           // manure holding the VOC [t]
    VocGroupValues voc;                   // [kg]
    VocGroupValues lastVocConcentration;  // [kg/t]
};
StoragePools Pools{};

// The storage's own inflow of the year.
StorageInflow Inflow{};

}  // namespace

// ---------------------------------------------------------------------------
// The storage year, the manure inflow, the daily amounts of a store and
// their booking, shared with the pit
// ---------------------------------------------------------------------------

int StorageModelDay(int storageDay) {
    const int lastDayOfYear = kDaysPerYear - kFirstStorageModelDay + 1;  // storage day 266
    return storageDay <= lastDayOfYear ? storageDay + kFirstStorageModelDay - 1 : storageDay - lastDayOfYear;
}

float TenDayMeanTemperature(int d, float scale, float floor) {
    float sum = 0.0f;
    for (int k = 1; k <= 10; ++k) {
        const int day = d - k >= 1 ? d - k : d - k + kDaysPerYear;
        sum += std::max(scale * GENERAL.WeatherYear.MeanTemperature(day), floor);
    }
    return sum / 10.0f;
}

// ---------------------------------------------------------------------------
// Reads: Chain.Daily TAN of `system`, Chain.ConfinementFraction;
//        MANURE.SystemShare, CollectedManureYear; FDCOW.HousedLiveWeight.
// Writes: inflow.
// ---------------------------------------------------------------------------
void StoredManureInflow(ManureSystem system, float moisture, StorageInflow& inflow) {
    inflow = {};
    const int y = GENERAL.RunControl.SimulationYear;
    const float housed = FDCOW.HousedLiveWeight;
    int manureDays = 0;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        if (Chain.Daily.AmmoniacalN(d, system) != 0.0f) ++manureDays;
    }
    // No manure days, no housed manure or manure without dry matter bring nothing.
    if (manureDays == 0 || housed <= 0.0f || moisture >= 1.0f) return;
    const float collected = MANURE.CollectedManureYear(y);
    const float days = static_cast<float>(manureDays);
    for (int d = 1; d <= kDaysPerYear; ++d) {
        if (Chain.Daily.AmmoniacalN(d, system) == 0.0f) continue;
        const float x = kKgPerTonne * MANURE.SystemShare(system) * Chain.ConfinementFraction(d) / housed;
        inflow.Water(d) = x * (1.0f / (1.0f - moisture) - 1.0f) * collected / days;
        inflow.Manure(d) = collected * x / (1.0f - moisture) / days;
    }
}

float StoredManurePh(int storageType, float water) {
    const float pH = std::min(kPhIntercept - kPhSlope * water, kMaxPh);
    if (!TopLoaded(storageType)) return pH;
    return std::min(pH + kTopLoadedPhRise - kTopLoadedPhRise * water, kMaxPh);
}

float StoredMethanePotential(float solids, float destroyed, float degradable, float t) {
    const float left = solids - destroyed;
    if (left <= 0.0f) return 0.0f;
    // The degradable share of what is left stays within 0 and 1.
    const float fd = std::clamp((solids * degradable - destroyed) / left, 0.0f, 1.0f);
    const float fr = 1.0f - fd;
    // An Arrhenius form of its own, in joules and kelvin; the media's
    // (nutrient_cycling.cpp) is written otherwise and rounds differently.
    return left * 0.024f * (fd * 1.0f + fr * 0.01f) *
           std::exp(43.33f - 112700.0f / (8.314f * (t + kCelsiusToKelvin)));
}

void TakeFromDay(SystemDays& table, int d, ManureSystem system, float amount, float& owed) {
    const float value = table(d, system) - amount - owed;
    if (value >= 0.0f) {
        table(d, system) = value;
        owed = 0.0f;
    } else {
        table(d, system) = 0.0f;
        owed = -value;
    }
}

float StoredMineralisation(float organicN, float t) {
    return organicN * kMineralisationRate *
           std::min(std::pow(kMineralisationBase, t - kMineralisationReference), 1.0f);
}

float StoredSulfideProduction(float rate, float mass, float t) {
    return rate * mass * std::max(kSulfideRatePerDegree * t + kSulfideRateBase, 0.0f);
}

bool BeginSulfideDay(SulfideStore& store, bool emptying, float manure, float rate, float t) {
    if (emptying) {
        store.mass = store.sulfide = store.emitted = 0.0f;
        Chain.Manure.SulfideAtEmptying = store.concentration;
    }
    store.mass += manure / kKgPerTonne;
    if (!(store.mass > 0.0f)) return false;
    store.sulfide += StoredSulfideProduction(rate, store.mass, t);
    return true;
}

void LoseEmittedSulfide(SulfideStore& store) {
    store.sulfide = std::max(store.sulfide - store.emitted, 0.0f);
    store.concentration = std::max(store.sulfide / store.mass, 0.0f);
}

float StoredNitrousOxide(float factor, float area, float tanConcentration) {
    return factor * area / 1000.0f * tanConcentration / kTanConcentrationScale;
}

float DenitrifiedBeside(float n2o) {
    return kDenitrifiedPerN2O * n2o * kNitrogenPerNitrousOxide;
}

void KeepTanToEmptying(DailySeries& held, int midEmptyingDay) {
    float least = held(kDaysPerYear);
    for (int i = kDaysPerYear; i >= 1; --i) {
        least = std::min(least, held(i));
        held(i) = least;
        // The day before an emptying ends the period before it.
        if (i == midEmptyingDay && i > 1) least = held(i - 1);
    }
}

float TakeStoredNitrogenGases(float& n2o, float& denitrification, float held) {
    const float wanted = n2o * kNitrogenPerNitrousOxide + denitrification;
    const float room = std::max(held, 0.0f);
    if (wanted > room) {
        const float share = wanted > 0.0f ? room / wanted : 0.0f;
        n2o *= share;
        denitrification *= share;
    }
    return n2o * kNitrogenPerNitrousOxide + denitrification;
}

float StoredCarbonDioxide(float solids, float t) {
    return std::max(kCo2PerSolidsDegree * t * solids, 0.0f);
}

float GiveOffStoredCarbon(float& methane, float& carbonDioxide, float& held) {
    const float wanted = methane * kCarbonPerMethane + carbonDioxide * kCarbonPerCarbonDioxide;
    float share = 1.0f;
    if (wanted > held) {
        share = wanted > 0.0f ? std::max(held, 0.0f) / wanted : 0.0f;
        methane *= share;
        carbonDioxide *= share;
    }
    held = std::max(0.0f, held - methane * kCarbonPerMethane - carbonDioxide * kCarbonPerCarbonDioxide);
    return share;
}

float BookStoredNitrousOxide(NitrogenRow balanceRow, Source source, int d, float n2o, float denitrification) {
    const int y = GENERAL.RunControl.SimulationYear;
    const float gone = denitrification + n2o * kNitrogenPerNitrousOxide;
    MANURE.NitrogenBalanceRows(balanceRow, y) += denitrification;
    MANURE.Emissions(Gas::NitrousOxide).AddToFarm(source, d, n2o);
    MANURE.ManureFlowRows(ManureFlowRow::Gaseous, y) += gone;
    MANURE.ManureFlowRows(ManureFlowRow::NitrousOxideN, y) += n2o * kNitrogenPerNitrousOxide;
    return gone;
}

void RecordEmptiedTan(ManureSystem system, const Table<float, 2>& denitrified, bool exportApplies) {
    ManureState& state = Chain.Manure;
    state.TanAtMidEmptying(system) = std::max(state.TanAtMidEmptying(system) - denitrified(1), 0.0f);
    state.TanAtYearEnd(system) = std::max(state.TanAtYearEnd(system) - denitrified(2), 0.0f);
    if (exportApplies) {
        const float kept = 1.0f - MANURE.ImportExportValues(ImportExport::ExportPercent) / 100.0f;
        state.TanAtMidEmptying(system) *= kept;
        state.TanAtYearEnd(system) *= kept;
    }
    state.TanRecorded(system) = 1;
}

void ResetLiquidStorageState() {
    Pools = {};
    Inflow = {};
}

namespace {

// The settings of one system's store for its storage year.
struct StoreSetting {
    ManureSystem system;
    int storageType;
    int manureType;
    float area;                    // [m2]
    const EmptyingDays* emptying;  // of its storage period
    float w;                       // water fraction of its manure type
    float pH;
    bool topLoaded;
};

// Pass 1: nitrogen and ammonia. The pools take the day's organic N, TAN and
// water; the mineralised N turns to TAN; the surface loses ammonia from the
// TAN left. tanOwed and organicOwed [kg N] are what the pit took beyond its
// last day. held [kg N] takes the TAN the store holds at the end of each
// storage day. Returns the organic N mineralised over the year [kg N].
// Writes: the ammonia series of storage; Chain.Manure TanAtMidEmptying,
//         TanAtYearEnd.
float NitrogenAndAmmoniaPass(const StoreSetting& store, float tanOwed, float organicOwed, DailySeries& held) {
    const ManureSystem s = store.system;
    const EmptyingDays& emptying = *store.emptying;
    const float area = store.area;
    const float pH = store.pH;
    ManureState& state = Chain.Manure;
    const WeatherYear& weather = GENERAL.WeatherYear;
    StoragePools& p = Pools;
    const bool incomingConcentration = store.manureType == ManureTypeCode::Slurry && store.topLoaded;
    const bool acidified = MANURE.AcidificationFactor < kAcidifiedBelow;
    float mineralisedYear = 0.0f;
    for (int i = 1; i <= kDaysPerYear; ++i) {
        const int d = StorageModelDay(i);
        const float t = weather.MeanTemperature(d);
        const float u = weather.Wind(d);
        if (IsEmptyingDay(emptying.nitrogen, 2, i)) p.water = p.lost = p.tan = p.organicN = 0.0f;

        const float mineralised = StoredMineralisation(p.organicN, t);
        mineralisedYear += mineralised;
        p.organicN += Chain.Daily.OrganicN(d, s) - mineralised;
        p.tan += Chain.Daily.AmmoniacalN(d, s) + mineralised;
        p.water += Inflow.Water(d);
        if (i == kDaysPerYear) {
            // What the pit took beyond its last day comes out of the year-end pools.
            p.tan -= tanOwed;
            p.organicN = std::max(p.organicN - organicOwed, 0.0f);
        }

        const float available = std::max(p.tan - p.lost, 0.0f);
        float concentration = p.water > 0.0f ? available / p.water : 0.0f;
        if (incomingConcentration) {
            concentration = Inflow.Water(d) > 0.0f ? Chain.Daily.AmmoniacalN(d, s) / Inflow.Water(d) : 0.0f;
        }
        const float flux = AmmoniaFlux(SurfaceKind::LiquidStorage, t, u, concentration, pH, s);
        // The whole surface never loses more than the TAN present.
        float loss = std::min(area * kHoursPerDayF * flux, available);
        if (acidified) loss *= 2.0f * MANURE.AcidificationFactor;
        p.lost += loss;
        MANURE.Emissions(Gas::Ammonia).AddToHousingAndStorage(Source::Storage, d, kAmmoniaPerNitrogen * loss);
        held(i) = p.tan - p.lost;

        if (i == emptying.midRecord) state.TanAtMidEmptying(s) = p.tan - p.lost;
        if (i == kDaysPerYear) state.TanAtYearEnd(s) = p.tan - p.lost;
    }
    return mineralisedYear;
}

// Pass 2: sulfide, methane, nitrous oxide and carbon dioxide, at the ten-day
// mean temperature. tanConcentration [kg N per kg manure] is the year's TAN
// over its manure, sulfideRate the store's sulfide production per kg, held
// [kg N] the TAN the store keeps from each storage day to its next emptying
// (KeepTanToEmptying): its nitrous oxide and N2 take no more of it than is
// left since its last emptying.
// Returns the N booked as denitrified or as nitrous oxide before the mid-year
// recording (1) and after it (2) [kg N].
// Writes: the sulfide, methane, nitrous oxide and carbon dioxide series of
//         storage; NitrogenBalanceRows StorageDinitrogen, ManureFlowRows
//         Gaseous and NitrousOxideN, CarbonBalanceRows ManureMethane,
//         StorageCarbonDioxide and StorageMethane; Chain.Manure.SulfideAtYearEnd.
Table<float, 2> GasPass(const StoreSetting& store, float tanConcentration, float sulfideRate,
                        const DailySeries& held) {
    const ManureSystem s = store.system;
    const int y = GENERAL.RunControl.SimulationYear;
    const int storageType = store.storageType;
    const int manureType = store.manureType;
    const EmptyingDays& emptying = *store.emptying;
    const float area = store.area;
    const float pH = store.pH;
    ManureState& state = Chain.Manure;
    const WeatherYear& weather = GENERAL.WeatherYear;
    StoragePools& p = Pools;
    DailyEmissionRecord& carbonDioxide = MANURE.Emissions(Gas::CarbonDioxide);
    const float degradable =
        state.TotalVolatileSolids > 0.0f ? state.DegradableVolatileSolids / state.TotalVolatileSolids : 0.0f;
    const float solidsKept = 1.0f - MANURE.SolidsRemoved / 100.0f;
    const float flare = MANURE.FlareEfficiency;
    const float share = MANURE.SystemShare(s);
    const float solidN2O = kSolidManureN2O * share *
                           (MANURE.NitrogenBalanceRows(NitrogenRow::ManureProduced, y) -
                            MANURE.NitrogenBalanceRows(NitrogenRow::HousingLoss, y)) /
                           static_cast<float>(kDaysPerYear);
    const float liquidN2O = StoredNitrousOxide(StorageN2OFactor(storageType), area, tanConcentration);
    Table<float, 2> denitrified{};  // N leaving as N2 and N2O before each recording [kg N]
    float gone = 0.0f;              // N left as N2 and N2O since the last emptying [kg N]
    for (int i = 1; i <= kDaysPerYear; ++i) {
        const int d = StorageModelDay(i);
        const float u = weather.Wind(d);
        const float t10 = TenDayMeanTemperature(d, 1.0f, -1.0e30f);
        if (IsEmptyingDay(emptying.nitrogen, 2, i)) gone = 0.0f;

        // Sulfide, hour by hour
        float hourSum = 0.0f;
        if (BeginSulfideDay(p.sulfide, IsEmptyingDay(emptying.nitrogen, 2, i), Inflow.Manure(d), sulfideRate,
                            t10)) {
            for (int h = 1; h <= kHoursPerDay; ++h) {
                LoseEmittedSulfide(p.sulfide);
                const float th = HourlyAirTemperature(d, h);
                const float flux = std::max(
                    SulfideFlux(SurfaceKind::LiquidStorage, p.sulfide.concentration, th, t10, u, pH, s),
                    0.0f);
                p.sulfide.emitted = flux * area;
                hourSum += flux;
            }
        }
        MANURE.Emissions(Gas::HydrogenSulfide).AddToHousingAndStorage(Source::Storage, d, hourSum * area);
        state.SulfideAtYearEnd = p.sulfide.concentration;

        // Volatile solids and the carbon of the manure that holds them; the
        // solids removed before storage take their carbon past the store.
        if (IsEmptyingDay(emptying.solids, 3, i)) p.solids = p.carbon = 0.0f;
        if (p.solids == 0.0f) p.destroyed = 0.0f;
        p.solids += state.VolatileSolidsShare * solidsKept * Chain.Daily.DryMatter(d, s);
        p.carbon += solidsKept * Chain.Daily.Carbon(d, s);

        // Methane and carbon dioxide, what the flare burns among it; their
        // carbon comes out of the carbon the store holds.
        const bool flared = storageType == StorageTypeCode::EnclosedTankFlare;
        const float potential = StoredMethanePotential(p.solids, p.destroyed, degradable, t10);
        float flareCo2 = 0.0f;
        float ch4 = 0.0f;
        if (flared) {
            flareCo2 = flare *
                       (kFlareCo2PerMethane * potential + kBiogasCo2Share * potential / kBiogasMethaneShare) /
                       100.0f;
            ch4 = (1.0f - flare / 100.0f) * potential;
        } else {
            ch4 = MANURE.AcidificationFactor * StorageMethaneFactor(storageType) * potential;
        }
        float co2 = StorageMethaneFactor(storageType) * StoredCarbonDioxide(p.solids, t10) + flareCo2;
        const float given = GiveOffStoredCarbon(ch4, co2, p.carbon);
        // What the flare burns is destroyed as well.
        p.destroyed += kStoredSolidsPerMethane * (flared ? given * potential : ch4);
        MANURE.Emissions(Gas::Methane).AddToHousingAndStorage(Source::Storage, d, ch4);
        MANURE.CarbonBalanceRows(CarbonRow::ManureMethane, y) += ch4 * kCarbonPerMethane;
        MANURE.CarbonBalanceRows(CarbonRow::StorageMethane, y) += ch4 * kCarbonPerMethane;

        // Nitrous oxide and denitrification
        float n2o = 0.0f;
        if (manureType <= ManureTypeCode::SemiSolid) {
            n2o = Chain.ConfinementFraction(d) * solidN2O;
        } else if (Chain.ConfinementFraction(d) * share > kConfinedShareForN2O) {
            n2o = liquidN2O;
        }
        float denitrification = DenitrifiedBeside(n2o);
        if (manureType == ManureTypeCode::LiquidSlurry && store.topLoaded)
            denitrification = kDenitrifiedPerMethane * ch4;
        gone += TakeStoredNitrogenGases(n2o, denitrification, held(i) - gone);
        const float nitrogenGone =
            BookStoredNitrousOxide(NitrogenRow::StorageDinitrogen, Source::Storage, d, n2o, denitrification);
        const bool firstPeriod = emptying.midRecord > 0 && i <= emptying.midRecord;
        denitrified(firstPeriod ? 1 : 2) += nitrogenGone;

        // Carbon dioxide
        carbonDioxide.Series(Source::Storage, d) += co2;
        carbonDioxide.Series(Source::HousingAndStorage, d) += co2;
        MANURE.CarbonBalanceRows(CarbonRow::StorageCarbonDioxide, y) += co2 * kCarbonPerCarbonDioxide;
    }
    return denitrified;
}

// Pass 3: VOC from the store's depth, behind the crust and cover
// resistance. A store of no volume has no depth to emit from.
// Writes: the VOC series of storage; VocGroupTotals;
//         Chain.ManureVocConcentration.
void VocPass(const StoreSetting& store) {
    const ManureSystem s = store.system;
    const int storageType = store.storageType;
    const int manureType = store.manureType;
    const EmptyingDays& emptying = *store.emptying;
    const float area = store.area;
    const float w = store.w;
    const float pH = store.pH;
    const WeatherYear& weather = GENERAL.WeatherYear;
    StoragePools& p = Pools;
    const float depth = area > 0.0f ? MANURE.ManureSystemCodes.StorageVolume(s) / area : 0.0f;
    VocGroupValues base{};
    for (int g = 1; g <= ManureVocGroup::kCount; ++g) base(g) = VocBaseConcentration(g) * (1.0f - w);
    float resistance = VocCrustResistance(manureType) + VocCoverResistance(storageType);
    const bool bottomLoaded =
        storageType == StorageTypeCode::BottomLoadedPit || storageType == StorageTypeCode::BottomLoadedTank;
    if (bottomLoaded && Chain.ManureMoisture(s) < kCrustMoisture)
        resistance = kBottomLoadedCrustVocResistance;
    for (int i = 1; i <= kDaysPerYear; ++i) {
        const int d = StorageModelDay(i);
        const float u = weather.Wind(d);
        if (IsEmptyingDay(emptying.nitrogen, 2, i)) {
            p.mass = 0.0f;
            p.voc = {};
        }
        p.mass += Inflow.Manure(d) / kKgPerTonne;
        for (int g = 1; g <= ManureVocGroup::kCount; ++g)
            p.voc(g) += Inflow.Manure(d) * base(g) / kKgPerTonne;
        VocGroupValues day{};
        if (p.mass > 0.0f) {
            VocGroupValues concentration{};
            for (int g = 1; g <= ManureVocGroup::kCount; ++g) concentration(g) = p.voc(g) / p.mass;
            p.lastVocConcentration = concentration;
            if (depth > 0.0f) {
                for (int h = 1; h <= kHoursPerDay; ++h) {
                    const float th = HourlyAirTemperature(d, h);
                    VocGroupValues e{};
                    VocFlux(th, u, concentration, pH, depth, resistance, kSecondsPerHour, e);
                    for (int g = 1; g <= ManureVocGroup::kCount; ++g) {
                        const float emitted = area * std::min(e(g), p.voc(g) / area);
                        p.voc(g) -= emitted;
                        day(g) += emitted;
                    }
                }
            }
        }
        Chain.ManureVocConcentration = p.lastVocConcentration;
        BookManureVoc(VocSource::ManureStorage, d, day);
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Reads: MANURE.ManureSystemCodes, ManureType, ManureGroupValues,
//        SystemShare, CollectedManureYear, NitrogenBalanceRows ManureProduced
//        and HousingLoss,
//        AcidificationFactor, FlareEfficiency, SolidsRemoved,
//        ManureExportForm, ImportExportValues(ExportPercent); Chain.Daily
//        (the carbon of the system's manure among it),
//        ConfinementFraction, ManureMoisture; Chain.Manure
//        VolatileSolidsShare, DegradableVolatileSolids, TotalVolatileSolids,
//        SulfideProductionBase, PitTanShortfall, PitOrganicNShortfall;
//        FDCOW.HousedLiveWeight; GENERAL.WeatherYear.
// Writes: ammonia, sulfide and methane series Storage, HousingAndStorage,
//         WholeFarm; nitrous oxide series Storage, WholeFarm; carbon dioxide
//         series Storage, HousingAndStorage; VOC series ManureStorage, WholeFarm;
//         NitrogenBalanceRows StorageLoss and StorageDinitrogen; ManureFlowRows
//         Gaseous and NitrousOxideN; CarbonBalanceRows ManureMethane,
//         StorageCarbonDioxide and StorageMethane; VocGroupTotals 5-9; Chain.Manure TanAtMidEmptying,
//         TanAtYearEnd, TanRecorded, SulfideAtEmptying, SulfideAtYearEnd,
//         ManureOrganicNitrogen; Chain.ManureVocConcentration.
// ---------------------------------------------------------------------------
void LiquidStorage(ManureSystem system) {
    const ManureSystem s = system;
    const int y = GENERAL.RunControl.SimulationYear;
    ManureSystemCodes& codes = MANURE.ManureSystemCodes;
    ManureState& state = Chain.Manure;

    // The run set-up has checked the system's codes against their lists.
    assert(codes.StoragePeriod(s) >= StoragePeriodCode::None &&
           codes.StoragePeriod(s) <= StoragePeriodCode::TwelveMonths && "storage period outside its list");
    if (codes.StoragePeriod(s) == StoragePeriodCode::None) return;
    const int storageType = codes.StorageType(s);
    const int manureType = MANURE.ManureType(s);
    const float area = codes.StorageArea(s);
    const EmptyingDays& emptying = kEmptying(codes.StoragePeriod(s));

    // Preparation
    state.TanAtMidEmptying(s) = 0.0f;
    state.TanAtYearEnd(s) = 0.0f;
    const bool afterPit = s == ManureSystem::First;
    const float tanOwed = afterPit ? state.PitTanShortfall : 0.0f;
    const float organicOwed = afterPit ? state.PitOrganicNShortfall : 0.0f;
    float tanYear = -tanOwed;
    for (int d = 1; d <= kDaysPerYear; ++d) tanYear += Chain.Daily.AmmoniacalN(d, s);
    StoredManureInflow(s, Chain.ManureMoisture(s), Inflow);
    const float w = MANURE.ManureGroupValues(manureType);
    const float pH = StoredManurePh(storageType, w);
    const StoreSetting store{s, storageType, manureType, area, &emptying, w, pH, TopLoaded(storageType)};

    DailySeries held{};  // TAN held, then kept to the next emptying, by storage day [kg N]
    const float mineralisedYear = NitrogenAndAmmoniaPass(store, tanOwed, organicOwed, held);
    KeepTanToEmptying(held, emptying.nitrogen[1]);
    state.PitTanShortfall = afterPit ? 0.0f : state.PitTanShortfall;
    state.PitOrganicNShortfall = afterPit ? 0.0f : state.PitOrganicNShortfall;

    // After pass 1
    MANURE.NitrogenBalanceRows(NitrogenRow::StorageLoss, y) +=
        tanYear + mineralisedYear - state.TanAtMidEmptying(s) - state.TanAtYearEnd(s);
    // The year's organic N, worked out from the feed, can be less than the
    // daily organic N mineralised here: it falls to none and no further. The
    // manure's N stays as booked; only its organic share stays within 0 and 1.
    state.ManureOrganicNitrogen = std::max(state.ManureOrganicNitrogen - mineralisedYear / kKgPerTonne, 0.0f);
    float manureYear = 0.0f;
    for (int d = 1; d <= kDaysPerYear; ++d) manureYear += Inflow.Manure(d);
    const float tanConcentration = manureYear > 0.0f ? tanYear / manureYear : 0.0f;
    const float sulfideRate = state.SulfideProductionBase * (1.0f - w) / kSulfideDryMatter;

    const Table<float, 2> denitrified = GasPass(store, tanConcentration, sulfideRate, held);
    // The N booked as denitrified or as nitrous oxide leaves the TAN that
    // reaches the field; the exported share never reaches it.
    RecordEmptiedTan(s, denitrified, MANURE.ManureExportForm != ExportFormCode::NoExport);

    VocPass(store);
}
