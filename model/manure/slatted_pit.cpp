// Slatted floor with pit: one year of the manure pit under a slatted floor.
//
// Called by: ManureYear. Calls: AmmoniaFlux, SulfideFlux, VocFlux,
// BookManureVoc, YoungStockWithYoungHeifers, and the storage year, amounts and
// booking that it shares with the liquid storage (liquid_storage.h).
//
// The pit is the daily-step twin of the liquid storage: the same storage
// year from day 100 and the same pools, emptied on pit days 1 and 183 under
// the barn's fixed conditions (wind 1 m/s, pH 8.2, a crust and the floor as
// cover). It drains into manure system 1: what it loses leaves the TAN that
// system 1 receives day by day, and what it holds at its emptyings is
// recorded for field application.
#include "model/manure/slatted_pit.h"

#include <algorithm>

#include "model/manure/ammonia_flux.h"
#include "model/manure/liquid_storage.h"
#include "model/manure/manure_codes.h"
#include "model/manure/sulfide_voc_flux.h"
#include "model/manure/young_stock.h"
#include "model/manure_state.h"
#include "records/physical_constants.h"
#include "records/records.h"

namespace {

// ---------------------------------------------------------------------------
// Constants
// ---------------------------------------------------------------------------

constexpr ManureSystem kSystem = ManureSystem::First;  // the pit drains into the first manure system
constexpr float kPitMoisture = 0.88f;  // water fraction of the pit manure
constexpr float kPitWind = 1.0f;       // [m/s]
constexpr float kPitPh = 8.2f;
constexpr int kMidEmptyingDay = 183;  // pit days 1 and 183 empty the pit
constexpr int kMidRecordDay = 182;
constexpr float kPitAreaPerCow = 3.5f;         // [m2]
constexpr float kPitAreaPerYoungStock = 2.1f;  // [m2]
// Pit temperature: ten-day mean of 0.75 x the air temperature, at least 12 degC.
constexpr float kPitTemperatureShare = 0.75f;
constexpr float kPitTemperatureFloor = 12.0f;
// Air over the pit and the VOC surface: the pit or 10 degC plus 0.2 x the air.
constexpr float kAirShareOverPit = 0.2f;
constexpr float kVocSurfaceBase = 10.0f;
constexpr float kPitVocResistance = 33000.0f + 10000000.0f;  // [s/m]

constexpr float kPitGasFactor = 0.5f;  // methane and carbon dioxide
constexpr float kPitN2OFactor = 0.4f;

bool IsEmptyingDay(int i) {
    return i == 1 || i == kMidEmptyingDay;
}

// Takes `owed` [kg N], what the last days of the pit year could not give,
// off the days of system 1's daily table before them, the latest first;
// what the whole year cannot give stays owed.
void TakeOwedFromEarlierDays(SystemDays& table, float& owed) {
    for (int i = kDaysPerYear; i >= 1 && owed > 0.0f; --i) {
        float& day = table(StorageModelDay(i), kSystem);
        const float taken = std::min(owed, std::max(day, 0.0f));
        day -= taken;
        owed -= taken;
    }
}

// ---------------------------------------------------------------------------
// State kept for the run: the pools, reset on emptying days, and the last
// sulfide concentration, which reaches next year's first emptying.
// ---------------------------------------------------------------------------
struct PitPools {
    float water, lost, tan, organicN;  // [kg], [kg N]
    SulfideStore sulfide;              // its last concentration reaches next year's first emptying
    float solids, destroyed;           // volatile solids [kg]
    float carbon;                      // carbon of the manure held [kg C]
    float mass;                        // manure holding the VOC [t]
    VocGroupValues voc;                // [kg]
};
PitPools Pools{};
StorageInflow Inflow{};
DailySeries PitTemperature{};

}  // namespace

float SlattedFloorPitArea() {
    float area = 0.0f;
    if (GENERAL.CowHousing == HousingCode::SlattedFloorPit) {
        area += kPitAreaPerCow * static_cast<float>(FDCOW.NumberOfCows);
    }
    if (GENERAL.HeiferHousing == HousingCode::SlattedFloorPit)
        area += kPitAreaPerYoungStock * YoungStockWithYoungHeifers();
    return area;
}

void ResetSlattedFloorPitState() {
    Pools = {};
    Inflow = {};
    PitTemperature = {};
}

// ---------------------------------------------------------------------------
// Reads: GENERAL housing codes, FarmType, WeatherYear; FDCOW head counts and
//        months, HousedLiveWeight; MANURE SystemShare, CollectedManureYear,
//        ManureExportForm, ImportExportValues(ExportPercent); Chain.Daily of system 1,
//        ConfinementFraction; Chain.Manure VolatileSolidsShare,
//        DegradableVolatileSolids, TotalVolatileSolids, SulfideProductionBase.
// Writes: ammonia, sulfide, methane series Housing, HousingAndStorage,
//         WholeFarm; nitrous oxide series Housing, WholeFarm; carbon dioxide
//         series Housing, HousingAndStorage; VOC series HousingManure, WholeFarm;
//         NitrogenBalanceRows HousingLoss and HousingDinitrogen; ManureFlowRows
//         Gaseous and NitrousOxideN; CarbonBalanceRows ManureRespiration,
//         ManureMethane and HousingMethane; VocGroupTotals 5-9; Chain.Daily TAN, organic N and
//         carbon of the first system; Chain.Manure TanAtMidEmptying, TanAtYearEnd and
//         TanRecorded of the first system, SulfideAtEmptying, SulfideAtYearEnd,
//         ManureOrganicNitrogen, PitTanShortfall, PitOrganicNShortfall;
//         Chain.ManureVocConcentration.
// ---------------------------------------------------------------------------
void SlattedFloorPit() {
    const int y = GENERAL.RunControl.SimulationYear;
    const float area = SlattedFloorPitArea();
    // A pit without animals over it has no surface.
    if (area <= 0.0f) return;
    ManureState& state = Chain.Manure;
    SystemDailyManure& daily = Chain.Daily;
    const WeatherYear& weather = GENERAL.WeatherYear;
    PitPools& p = Pools;
    DailyEmissionRecord& carbonDioxide = MANURE.Emissions(Gas::CarbonDioxide);

    // Preparation
    float tanYear = 0.0f;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        tanYear += daily.AmmoniacalN(d, kSystem);
        PitTemperature(d) = TenDayMeanTemperature(d, kPitTemperatureShare, kPitTemperatureFloor);
    }
    StoredManureInflow(kSystem, kPitMoisture, Inflow);

    // Pass 1: nitrogen and ammonia. The day's mineralised N joins the TAN
    // that system 1 receives and leaves its organic N; the ammonia lost
    // leaves its TAN. A day that cannot give what is taken owes it to the
    // next days.
    float mineralisedYear = 0.0f;
    float organicOwed = 0.0f;
    float tanOwed = 0.0f;
    DailySeries held{};  // TAN held, then kept to the next emptying, by pit day [kg N]
    for (int i = 1; i <= kDaysPerYear; ++i) {
        const int d = StorageModelDay(i);
        const float tp = PitTemperature(d);
        if (IsEmptyingDay(i)) p.water = p.lost = p.tan = p.organicN = 0.0f;

        const float mineralised = StoredMineralisation(p.organicN, tp);
        mineralisedYear += mineralised;
        p.organicN += daily.OrganicN(d, kSystem) - mineralised;
        p.tan += daily.AmmoniacalN(d, kSystem) + mineralised;
        p.water += Inflow.Water(d);
        TakeFromDay(daily.OrganicN, d, kSystem, mineralised, organicOwed);

        const float available = std::max(p.tan - p.lost, 0.0f);
        const float concentration = p.water > 0.0f ? available / p.water : 0.0f;
        const float flux =
            AmmoniaFlux(SurfaceKind::SlattedFloorPit, tp, kPitWind, concentration, kPitPh, kSystem);
        const float loss = std::min(area * kHoursPerDayF * flux, available);
        p.lost += loss;
        MANURE.Emissions(Gas::Ammonia).AddToHousingAndStorage(Source::Housing, d, kAmmoniaPerNitrogen * loss);
        TakeFromDay(daily.AmmoniacalN, d, kSystem, loss - mineralised, tanOwed);
        held(i) = p.tan - p.lost;

        if (i == kMidRecordDay) state.TanAtMidEmptying(kSystem) = p.tan - p.lost;
        if (i == kDaysPerYear) state.TanAtYearEnd(kSystem) = p.tan - p.lost;
    }

    // After pass 1
    KeepTanToEmptying(held, kMidEmptyingDay);
    MANURE.NitrogenBalanceRows(NitrogenRow::HousingLoss, y) +=
        tanYear + mineralisedYear - state.TanAtMidEmptying(kSystem) - state.TanAtYearEnd(kSystem);
    // The year's organic N, worked out from the feed, can be less than the
    // daily organic N mineralised here: it falls to none and no further. The
    // manure's N stays as booked; only its organic share stays within 0 and 1.
    state.ManureOrganicNitrogen = std::max(state.ManureOrganicNitrogen - mineralisedYear / kKgPerTonne, 0.0f);
    float tanLeft = 0.0f;
    float manureYear = 0.0f;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        tanLeft += daily.AmmoniacalN(d, kSystem);
        manureYear += Inflow.Manure(d);
    }
    const float tanConcentration = manureYear > 0.0f ? (tanLeft - tanOwed) / manureYear : 0.0f;
    const float sulfideRate = state.SulfideProductionBase;

    // Pass 2: sulfide, methane, nitrous oxide and carbon dioxide, daily
    const float degradable =
        state.TotalVolatileSolids > 0.0f ? state.DegradableVolatileSolids / state.TotalVolatileSolids : 0.0f;
    // The pit's nitrous oxide depends on the year's TAN only: the same every
    // day, as long as the TAN the pit keeps to its next emptying holds it.
    const float fullN2O = StoredNitrousOxide(kPitN2OFactor, area, tanConcentration);
    Table<float, 2> denitrified{};
    float gone = 0.0f;      // N left as N2 and N2O since the last emptying [kg N]
    float givenOff = 0.0f;  // carbon of the pit's methane and carbon dioxide [kg C]
    for (int i = 1; i <= kDaysPerYear; ++i) {
        const int d = StorageModelDay(i);
        const float tp = PitTemperature(d);
        if (IsEmptyingDay(i)) gone = 0.0f;

        // Sulfide; the pool loses what the pit gave off the day before.
        float h2s = 0.0f;
        if (BeginSulfideDay(p.sulfide, IsEmptyingDay(i), Inflow.Manure(d), sulfideRate, tp)) {
            LoseEmittedSulfide(p.sulfide);
            const float air = tp + kAirShareOverPit * weather.MeanTemperature(d);
            h2s = kHoursPerDayF *
                  std::max(SulfideFlux(SurfaceKind::SlattedFloorPit, p.sulfide.concentration, air, tp,
                                       kPitWind, kPitPh, kSystem),
                           0.0f) *
                  area;
        }
        p.sulfide.emitted = h2s;
        MANURE.Emissions(Gas::HydrogenSulfide).AddToHousingAndStorage(Source::Housing, d, h2s);
        state.SulfideAtYearEnd = p.sulfide.concentration;

        // Volatile solids and the carbon of the manure that holds them
        if (IsEmptyingDay(i)) p.solids = p.carbon = 0.0f;
        if (p.solids == 0.0f) p.destroyed = 0.0f;
        p.solids += state.VolatileSolidsShare * daily.DryMatter(d, kSystem);
        p.carbon += daily.Carbon(d, kSystem);

        // Methane and carbon dioxide; their carbon comes out of the carbon
        // the pit holds.
        float ch4 = kPitGasFactor * StoredMethanePotential(p.solids, p.destroyed, degradable, tp);
        float co2 = kPitGasFactor * StoredCarbonDioxide(p.solids, tp);
        GiveOffStoredCarbon(ch4, co2, p.carbon);
        givenOff += ch4 * kCarbonPerMethane + co2 * kCarbonPerCarbonDioxide;
        p.destroyed += kStoredSolidsPerMethane * ch4;
        MANURE.Emissions(Gas::Methane).AddToHousingAndStorage(Source::Housing, d, ch4);
        MANURE.CarbonBalanceRows(CarbonRow::ManureMethane, y) += ch4 * kCarbonPerMethane;
        MANURE.CarbonBalanceRows(CarbonRow::HousingMethane, y) += ch4 * kCarbonPerMethane;

        // Nitrous oxide and denitrification, out of the TAN the pit keeps;
        // their N leaves the TAN that system 1 receives.
        float n2o = fullN2O;
        float denitrification = DenitrifiedBeside(n2o);
        gone += TakeStoredNitrogenGases(n2o, denitrification, held(i) - gone);
        const float nitrogenGone =
            BookStoredNitrousOxide(NitrogenRow::HousingDinitrogen, Source::Housing, d, n2o, denitrification);
        denitrified(i <= kMidRecordDay ? 1 : 2) += nitrogenGone;
        TakeFromDay(daily.AmmoniacalN, d, kSystem, nitrogenGone, tanOwed);

        // Carbon dioxide
        carbonDioxide.Series(Source::Housing, d) += co2;
        carbonDioxide.Series(Source::HousingAndStorage, d) += co2;
        MANURE.CarbonBalanceRows(CarbonRow::ManureRespiration, y) += co2 * kCarbonPerCarbonDioxide;
    }
    // What the year's last days still owe comes out of the days before them.
    TakeOwedFromEarlierDays(daily.AmmoniacalN, tanOwed);
    TakeOwedFromEarlierDays(daily.OrganicN, organicOwed);
    state.PitTanShortfall = tanOwed;
    state.PitOrganicNShortfall = organicOwed;
    // The carbon the pit gave off leaves what system 1 receives, every day
    // alike.
    float carbonIn = 0.0f;
    for (int d = 1; d <= kDaysPerYear; ++d) carbonIn += daily.Carbon(d, kSystem);
    if (carbonIn > 0.0f) {
        const float kept = std::max(0.0f, carbonIn - givenOff) / carbonIn;
        for (int d = 1; d <= kDaysPerYear; ++d) daily.Carbon(d, kSystem) *= kept;
    }

    // The TAN recorded at the emptyings: without what left as N2 and N2O,
    // and without the exported share, whatever the export form.
    RecordEmptiedTan(kSystem, denitrified, true);

    // Pass 3: VOC, one hourly step a day scaled to the day
    VocGroupValues base{};
    for (int g = 1; g <= ManureVocGroup::kCount; ++g)
        base(g) = VocBaseConcentration(g) * (1.0f - kPitMoisture);
    for (int i = 1; i <= kDaysPerYear; ++i) {
        const int d = StorageModelDay(i);
        if (IsEmptyingDay(i)) {
            p.mass = 0.0f;
            p.voc = {};
        }
        p.mass += Inflow.Manure(d) / kKgPerTonne;
        for (int g = 1; g <= ManureVocGroup::kCount; ++g)
            p.voc(g) += Inflow.Manure(d) * base(g) / kKgPerTonne;
        const float depth = p.mass / area;
        VocGroupValues day{};
        if (p.mass > 0.0f) {
            VocGroupValues concentration{};
            for (int g = 1; g <= ManureVocGroup::kCount; ++g) concentration(g) = p.voc(g) / p.mass;
            const float surface = kVocSurfaceBase + kAirShareOverPit * weather.MeanTemperature(d);
            VocGroupValues e{};
            VocFlux(surface, kPitWind, concentration, kPitPh, depth, kPitVocResistance, kSecondsPerHour, e);
            for (int g = 1; g <= ManureVocGroup::kCount; ++g) {
                // A day never gives off more than the pit holds.
                const float emitted = area * std::min(kHoursPerDayF * e(g), p.voc(g) / area);
                p.voc(g) -= emitted;
                day(g) = emitted;
            }
            Chain.ManureVocConcentration = concentration;
        }
        BookManureVoc(VocSource::HousingManure, d, day);
    }
}
