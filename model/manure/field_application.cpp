// Field application of one manure system over one year.
//
// Called by: ManureYear. Calls: AmmoniaFlux, VocFlux, BookManureVoc.
//
// The storage period decides when manure is spread: every day, or in
// spreading windows that empty the store. The application method decides
// the ammonia lost at spreading and whether manure stays on the surface; the
// incorporation decides how long the film on the soil gives off ammonia and
// VOC. All emissions of the manure spread on a day are booked on that day.
#include "model/manure/field_application.h"

#include <algorithm>
#include <cmath>

#include "model/manure/ammonia_flux.h"
#include "model/manure/manure_codes.h"
#include "model/manure/sulfide_voc_flux.h"
#include "model/manure_state.h"
#include "records/physical_constants.h"
#include "records/records.h"

namespace {

// ---------------------------------------------------------------------------
// Constants
// ---------------------------------------------------------------------------

// Days to incorporation by incorporation code 1-4.
constexpr auto kIncorporationDays = FullTable<Table<int, 4>>({1, 2, 5, 15});
constexpr int kMaxSurfaceDays = 15;
constexpr float kStepDays = 0.08f;  // length of a surface step [day]

// Surface pH: 8.9 - 0.3 per step, at least 7.0.
constexpr float kSurfacePhStart = 8.9f;
constexpr float kSurfacePhStep = 0.3f;
constexpr float kSurfacePhMinimum = 7.0f;

// The manure film: held depth [mm] (band spreading holds more), the share of
// the applied depth that liquid slurry holds, the thinnest film liquid [mm].
constexpr float kHeldDepth = 0.3f;
constexpr float kBandHeldDepth = 0.4f;
constexpr float kLiquidSlurryHeldShare = 0.05f;
constexpr float kMinimumFilmLiquid = 0.001f;
// Manure of no dry matter would have no film: its water is taken as this.
constexpr float kMaxManureWater = 0.99f;

// Evaporation from the film: the day's radiation / 30 x 0.6 of its liquid;
// infiltration at most 0.7 of what evaporation leaves, and
// exp(6.95 - 31.9 H0 / (L + H0)).
constexpr float kRadiationScale = 30.0f;
constexpr float kEvaporationShare = 0.6f;
constexpr float kInfiltrationShare = 0.7f;
constexpr float kInfiltrationA = 6.95f;
constexpr float kInfiltrationB = 31.9f;

// Ammonia lost at spreading, by application method 1-4, and whether the
// manure then stays on the surface.
constexpr auto kSpreadingLoss = FullTable<Table<float, 4>>({0.05f, 0.0f, 0.01f, 0.1f});

// Field methane from the applied TAN: the factors of the decay series.
constexpr float kMethaneDecay = 0.6939f;  // [1/day]
constexpr float kTanScale = 0.035f / 1000.0f;
constexpr float kMethaneRatio = 2.02f;
constexpr float kMethaneSpan = 9.43f - 7.8f;
constexpr float kMethaneShare = 0.17f;
constexpr float kMethaneBase = 0.026f;
constexpr float kMethaneFactor = 0.032f;

// The VOC layer: at least 1.2 mm of liquid, 0.01 m deep.
constexpr float kMinimumVocLiquid = 1.2f;
constexpr float kVocDepth = 0.01f;

// Manure spread on a day before this one takes the sulfide of the last
// emptying; from it on, the sulfide of the year end.
constexpr int kYearEndSulfideFrom = 190;

// A spreading window: its days and the share of the batch's area.
struct Window {
    int first;
    int last;
};

bool InWindow(const Window& w, int d) {
    return d >= w.first && d <= w.last;
}

constexpr Window kSpringWindow{91, 100};
// The three windows of the four-month pattern, in the order of the year.
constexpr auto kFourMonthWindows = FullTable<Table<Window, 3>>({{91, 97}, {211, 217}, {331, 337}});
constexpr Window kSixMonthAutumnWindow{271, 280};
constexpr Window kNineMonthSummerWindow{186, 195};
// Days whose manure the autumn window of the six-month pattern spreads.
constexpr int kSummerHalfFirst = 91;
constexpr int kSummerHalfLast = 271;

int WeatherDay(int d, int k) {
    int e = static_cast<int>(static_cast<float>(d) + kStepDays * static_cast<float>(k));
    if (e > kDaysPerYear) e -= kDaysPerYear;
    return e;
}

bool ForcedSixMonthPattern() {
    const int cows = GENERAL.CowHousing;
    const int heifers = GENERAL.HeiferHousing;
    const bool pit = cows == HousingCode::SlattedFloorPit || heifers == HousingCode::SlattedFloorPit;
    const bool pack = cows == HousingCode::BeddedPack || heifers == HousingCode::BeddedPack;
    const ManureSystemCodes& codes = MANURE.ManureSystemCodes;
    return (codes.StoragePeriod(ManureSystem::First) == StoragePeriodCode::None && (pit || pack)) ||
           (pack && codes.StoragePeriod(ManureSystem::Second) == StoragePeriodCode::None);
}

// The film's evaporation and infiltration over a step [mm/day].
void FilmWater(int e, float liquid, float held, float& evaporation, float& infiltration) {
    evaporation = GENERAL.WeatherYear.SolarRadiation(e) / kRadiationScale * kEvaporationShare * liquid;
    infiltration = std::min(kInfiltrationShare * (liquid - evaporation),
                            std::exp(kInfiltrationA - kInfiltrationB * held / (liquid + held)));
}

}  // namespace

int SurfaceStepCount(int incorporationCode) {
    const int days = std::min(kIncorporationDays(incorporationCode) - 1, kMaxSurfaceDays);
    return static_cast<int>(static_cast<float>(days) / kStepDays + 2.0f);
}

float SurfacePh(int k) {
    return std::max(kSurfacePhStart - kSurfacePhStep * static_cast<float>(k), kSurfacePhMinimum);
}

FieldBatch SpreadBatch(int d, float tan, int method, int steps, float held, float freeLiquid, float area) {
    const WeatherYear& weather = GENERAL.WeatherYear;
    FieldBatch batch{kSpreadingLoss(method) * tan, 0.0f, 0.0f};
    float onSurface = tan - batch.loss;
    float liquid = freeLiquid;
    for (int k = 1; k <= steps; ++k) {
        const int e = WeatherDay(d, k);
        float evaporation = 0.0f;
        float infiltration = 0.0f;
        FilmWater(e, liquid, held, evaporation, infiltration);
        // The loss of the whole film; with no area to spread over, the limit
        // of area x flux, which does not depend on the area.
        const float flux =
            area > 0.0f
                ? area * AmmoniaFlux(SurfaceKind::FieldApplied, weather.MeanTemperature(e), weather.Wind(e),
                                     onSurface / liquid / area, SurfacePh(k), ManureSystem::First)
                : AmmoniaFlux(SurfaceKind::FieldApplied, weather.MeanTemperature(e), weather.Wind(e),
                              onSurface / liquid, SurfacePh(k), ManureSystem::First);
        const float stepLoss = std::min(onSurface, flux * kStepDays * kHoursPerDayF);
        // Ammonia and infiltration take TAN off the surface; infiltration
        // never puts any back.
        const float infiltrated =
            std::min(std::max(onSurface * infiltration / liquid * kStepDays, 0.0f), onSurface - stepLoss);
        batch.loss += stepLoss;
        batch.infiltrated += infiltrated;
        onSurface -= stepLoss + infiltrated;
        liquid = std::max(liquid - (evaporation + infiltration - weather.Precipitation(e)) * kStepDays,
                          kMinimumFilmLiquid);
    }
    // Injected manure goes into the soil at once.
    if (method == ApplicationCode::Injection) {
        batch.infiltrated += onSurface;
        onSurface = 0.0f;
    }
    batch.remaining = onSurface;
    return batch;
}

int SpreadingScheme(ManureSystem system) {
    if (ForcedSixMonthPattern()) return StoragePeriodCode::SixMonths;
    const int period = MANURE.ManureSystemCodes.StoragePeriod(system);
    // A system that should store but whose store did not run is hauled daily.
    if (period > StoragePeriodCode::None && Chain.Manure.TanRecorded(system) == 0)
        return StoragePeriodCode::None;
    return period;
}

// ---------------------------------------------------------------------------
// Reads: MANURE.ManureSystemCodes, ManureType, IncorporationCode,
//        ManureGroupValues, SystemShare, CollectedManureYear,
//        CollectedWetManureYear, ManureExportForm, ImportExportValues,
//        NitrogenBalanceRows ManureProduced and FieldLoss; GENERAL housing
//        codes and WeatherYear;
//        Chain.Daily TAN of the system, ManureMoisture,
//        ManureVocConcentration; Chain.Manure TanAtMidEmptying,
//        TanAtYearEnd, TanRecorded, SulfideAtEmptying, SulfideAtYearEnd.
// Writes: ammonia, sulfide and methane series Field, WholeFarm; VOC series FieldAndPasture, WholeFarm;
//         NitrogenBalanceRows FieldLoss; CarbonBalanceRows ManureMethane and
//         FieldAndPastureMethane; VocGroupTotals 5-9; Chain.Manure
//         TanAtMidEmptying, TanAtYearEnd, FieldLossShare,
//         FieldNitrogenFraction, SpreadTanLeft, ImportedTanSpread and
//         ImportedFieldLoss (added to).
// ---------------------------------------------------------------------------
void FieldApplication(const float& importedN, ManureSystem system, float carbon) {
    const ManureSystem s = system;
    const int y = GENERAL.RunControl.SimulationYear;
    ManureRecord& m = MANURE;
    ManureSystemCodes& codes = m.ManureSystemCodes;
    ManureState& state = Chain.Manure;
    const WeatherYear& weather = GENERAL.WeatherYear;
    DailyEmissionRecord& ammonia = m.Emissions(Gas::Ammonia);
    DailyEmissionRecord& sulfide = m.Emissions(Gas::HydrogenSulfide);
    DailyEmissionRecord& methane = m.Emissions(Gas::Methane);

    const int method = codes.ApplicationMethod(s);
    const float share = m.SystemShare(s);
    const float exportPercent = m.ImportExportValues(ImportExport::ExportPercent);
    const float kept = m.ManureExportForm == ExportFormCode::NoExport ? 1.0f : 1.0f - exportPercent / 100.0f;

    // Preparation
    // The system's share of the imported TAN. The TAN left on lots and
    // packs is part of the daily TAN that housing hands on, so the daily
    // TAN and what stores recorded from it already hold it.
    const float importedTan = 10.0f * m.ImportExportValues(ImportExport::ImportedAmount) *
                              m.ImportExportValues(ImportExport::ImportedDryMatter) *
                              m.ImportExportValues(ImportExport::ImportedNitrogen) *
                              (1.0f - m.ImportExportValues(ImportExport::ImportedOrganicN) / 100.0f) * share;
    float yearTan = 0.0f;
    float summerTan = 0.0f;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        const float tan = Chain.Daily.AmmoniacalN(d, s) * kept;
        yearTan += tan;
        if (d >= kSummerHalfFirst && d <= kSummerHalfLast) summerTan += tan;
    }
    if (m.ManureExportForm == ExportFormCode::SeparatedSolids && kept > 0.0f)
        state.SeparatedLiquidTan += yearTan * (1.0f - kept) / kept;

    // Scheme. The six-month pattern forced by a pit or a pack spreads
    // what the system holds: what its store recorded, or its year of TAN
    // when none ran, with its imports; the spring window the manure of the
    // winter half, the autumn window the rest.
    const int scheme = SpreadingScheme(s);
    float& mid = state.TanAtMidEmptying(s);
    float& end = state.TanAtYearEnd(s);
    if (ForcedSixMonthPattern()) {
        const float held = (state.TanRecorded(s) != 0 ? mid + end : yearTan) + importedTan;
        end = std::clamp(held - summerTan, 0.0f, held);
        mid = held - end;
    } else if (scheme > StoragePeriodCode::None) {
        end += importedTan;
    }

    // The manure film: held depth, applied depth and free liquid [mm].
    const float water = std::min(m.ManureGroupValues(m.ManureType(s)), kMaxManureWater);
    float held = method == ApplicationCode::Band ? kBandHeldDepth : kHeldDepth;
    const float applied = held / (1.0f - water);
    if (m.ManureType(s) == ManureTypeCode::LiquidSlurry) held = kLiquidSlurryHeldShare * applied;
    const float freeLiquid = std::max(applied - held, kMinimumFilmLiquid);
    // Injected manure has no surface: no steps.
    const int steps = method == ApplicationCode::Injection ? 0 : SurfaceStepCount(m.IncorporationCode(s));
    const float windowImport = importedN;

    // Spreading days of the scheme and the TAN of each [kg N/day]
    int batchDays = kDaysPerYear;
    DailySeries spreadTan{};
    DailySeries spreadShare{};  // share of the year's spread manure mass
    switch (scheme) {
        case StoragePeriodCode::None:
            for (int d = 1; d <= kDaysPerYear; ++d) {
                spreadTan(d) = Chain.Daily.AmmoniacalN(d, s) * kept + importedTan / kDaysPerYear;
                spreadShare(d) = 1.0f / kDaysPerYear;
            }
            break;
        case StoragePeriodCode::FourMonths: {
            batchDays = 21;
            const float amounts[3] = {(end + windowImport / 2.0f) * 0.67f, (end + mid + windowImport) * 0.33f,
                                      (mid + windowImport / 2.0f) * 0.67f};
            for (int w = 1; w <= 3; ++w) {
                for (int d = kFourMonthWindows(w).first; d <= kFourMonthWindows(w).last; ++d) {
                    spreadTan(d) = amounts[w - 1] / 7.0f;
                    spreadShare(d) = 1.0f / 21.0f;
                }
            }
            break;
        }
        case StoragePeriodCode::SixMonths:
        case StoragePeriodCode::NineMonths: {
            batchDays = mid == 0.0f ? 10 : 20;
            const Window second =
                scheme == StoragePeriodCode::SixMonths ? kSixMonthAutumnWindow : kNineMonthSummerWindow;
            for (int d = 1; d <= kDaysPerYear; ++d) {
                if (InWindow(kSpringWindow, d)) {
                    spreadTan(d) = (end + windowImport / 2.0f) / 10.0f;
                    spreadShare(d) = 1.0f / 20.0f;
                } else if (InWindow(second, d)) {
                    spreadTan(d) = (mid + windowImport / 2.0f) / 10.0f;
                    spreadShare(d) = 1.0f / 20.0f;
                }
            }
            break;
        }
        default:  // twelve months
            batchDays = 10;
            for (int d = kSpringWindow.first; d <= kSpringWindow.last; ++d) {
                spreadTan(d) = (end + windowImport) / 10.0f;
                spreadShare(d) = 1.0f / 10.0f;
            }
            break;
    }
    const float dayArea =
        kKgPerTonne * m.CollectedWetManureYear(y) * share / applied / static_cast<float>(batchDays);

    // Ammonia, day by day
    DailySeries surfaceTan{};  // the TAN that stays on the surface after spreading [kg N]
    float yearLoss = 0.0f;
    float available = 0.0f;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        const float tan = spreadTan(d);
        if (tan <= 0.0f) continue;
        available += tan;
        const FieldBatch batch = SpreadBatch(d, tan, method, steps, held, freeLiquid, dayArea);
        surfaceTan(d) = tan - kSpreadingLoss(method) * tan;
        const float loss = batch.loss;
        yearLoss += loss;
        ammonia.AddToFarm(Source::Field, d, kAmmoniaPerNitrogen * loss);
    }
    state.FieldLossShare = available > 0.0f ? yearLoss / available : 0.0f;
    state.SpreadTanLeft += available - yearLoss;
    state.ImportedTanSpread += importedTan;
    // The imported manure's share of the loss is its share of the TAN spread.
    if (available > 0.0f) state.ImportedFieldLoss += yearLoss * importedTan / available;
    m.NitrogenBalanceRows(NitrogenRow::FieldLoss, y) += yearLoss;
    const float nitrogenBase = m.NitrogenBalanceRows(NitrogenRow::ManureProduced, y) + importedN;
    const float fieldLoss =
        s == ManureSystem::First ? yearLoss : m.NitrogenBalanceRows(NitrogenRow::FieldLoss, y);
    state.FieldNitrogenFraction = nitrogenBase > 0.0f ? fieldLoss / nitrogenBase : 0.0f;

    // Manure spread for the other gases [t]
    const float moisture = std::min(Chain.ManureMoisture(s), kMaxManureWater);
    const float wetManure = m.CollectedManureYear(y) * share / (1.0f - moisture);
    const float spread = wetManure * (1.0f - exportPercent / 100.0f) +
                         100.0f * m.ImportExportValues(ImportExport::ImportedAmount) * share;
    if (method == ApplicationCode::Injection) return;  // nothing on the surface

    const int incorporationDays = kIncorporationDays(m.IncorporationCode(s));
    const float freeWater = applied - held;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        const float mass = spread * spreadShare(d);
        if (mass <= 0.0f) continue;

        // Hydrogen sulfide of the stored manure
        const float concentration =
            d < kYearEndSulfideFrom ? state.SulfideAtEmptying : state.SulfideAtYearEnd;
        sulfide.AddToFarm(Source::Field, d, mass * concentration);

        // Methane, decaying over the days to incorporation
        const float b = (surfaceTan(d) / kTanScale) / (mass * kKgPerTonne) / kMethaneRatio * kMethaneSpan;
        float ch4 = 0.0f;
        for (int j = 1; j <= incorporationDays; ++j) {
            ch4 += (b / std::exp(kMethaneDecay * static_cast<float>(j - 1)) * kMethaneShare + kMethaneBase) *
                   kMethaneFactor * mass * kKgPerTonne / (applied * kSquareMetresPerHectare);
        }
        // The day's methane holds at most the carbon of the day's manure:
        // manure whose stores gave off the most of its carbon gives off
        // little more on the field.
        ch4 = std::min(ch4, std::max(carbon, 0.0f) * spreadShare(d) / kCarbonPerMethane);
        methane.AddToFarm(Source::Field, d, ch4);
        m.CarbonBalanceRows(CarbonRow::ManureMethane, y) += ch4 * kCarbonPerMethane;
        m.CarbonBalanceRows(CarbonRow::FieldAndPastureMethane, y) += ch4 * kCarbonPerMethane;

        // VOC of the film, step by step; no area, nothing given off
        VocGroupValues day{};
        if (dayArea > 0.0f && freeWater > 0.0f) {
            VocGroupValues left{};
            for (int g = 1; g <= ManureVocGroup::kCount; ++g)
                left(g) = mass * Chain.ManureVocConcentration(g);
            float liquid = std::max(freeWater, kMinimumVocLiquid);
            for (int k = 1; k <= steps; ++k) {
                const int e = WeatherDay(d, k);
                VocGroupValues c{};
                for (int g = 1; g <= ManureVocGroup::kCount; ++g)
                    c(g) = left(g) / (mass * liquid / freeWater);
                VocGroupValues emitted{};
                VocFlux(weather.MeanTemperature(e), weather.Wind(e), c, SurfacePh(k), kVocDepth, 0.0f,
                        kStepDays * kSecondsPerDay, emitted);
                float evaporation = 0.0f;
                float infiltration = 0.0f;
                FilmWater(e, liquid, held, evaporation, infiltration);
                for (int g = 1; g <= ManureVocGroup::kCount; ++g) {
                    const float perArea = std::min(emitted(g), left(g) / dayArea);
                    day(g) += dayArea * perArea;
                    left(g) = std::max(
                        left(g) * (1.0f - kStepDays * infiltration / liquid) - dayArea * perArea, 0.0f);
                }
                liquid =
                    std::max(liquid + (weather.Precipitation(e) - infiltration - evaporation) * kStepDays,
                             kMinimumFilmLiquid);
            }
        }
        BookManureVoc(VocSource::FieldAndPasture, d, day);
    }
}
