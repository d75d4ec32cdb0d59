// Dung and urine on pasture: the emissions of the grazing herd and of the
// dung and urine it leaves outside, in four passes over the year: urine-patch
// ammonia with the pasture soil's nitrification and nitrous oxide; enteric and
// manure methane; respiration carbon dioxide; hydrogen sulfide and VOC.
//
// Called by: ManureYear when the farm has pasture months.
// Calls: HourlyAirTemperature, AmmoniaFlux, PastureSoil, TemperatureResponse, WfpsResponse,
// ArctanResponse, MonthlyTmaxTable, SoilN2O, SulfideFlux, VocFlux, BookManureVoc,
// InfiltrationCapacity, AdjustedEntericMethane.
#include "model/manure/pasture_deposits.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "model/herd_state.h"
#include "model/manure/ammonia_flux.h"
#include "model/manure/hourly_temperature.h"
#include "model/manure/manure_codes.h"
#include "model/manure/sulfide_voc_flux.h"
#include "model/manure_state.h"
#include "model/media/medium_constants.h"
#include "model/media/pasture_soil.h"
#include "model/media/response_functions.h"
#include "model/media/soil_nitrogen.h"
#include "model/media/soil_water.h"
#include "model/soil_state.h"
#include "records/physical_constants.h"
#include "records/records.h"

namespace {

// ---------------------------------------------------------------------------
// Constants
// ---------------------------------------------------------------------------
constexpr float kPatchPh = 8.0f;  // urine patch and deposited manure
constexpr float kTanShareOfUrineN = 0.71f;
constexpr float kGrazingDayLimit = 0.9999f;  // a day below this confinement puts animals out
// With no rain 0.55 of the urine stays on the surface.
constexpr float kSurfaceShare = 0.55f;
// Nitrification of the patch TAN: 0.15 a day, times the responses to
// temperature (-5 degC and the warmest month, shape 9 and 3.5), water-filled
// pore space and the fixed pH of the pasture soil.
constexpr float kNitrificationRate = 0.15f;
constexpr float kNitrificationZero = -5.0f;  // [degC]
constexpr float kTemperatureShapeA = 9.0f;
constexpr float kTemperatureShapeB = 3.5f;
constexpr float kConcentrationPerArea = 10.0f;  // mg N/kg x thickness x BD per kg N/ha
constexpr int kGasLayers = 3;                   // the pasture layers of the soil gases
// Methane.
constexpr float kManureMethanePerDm = 0.76f;  // [kg CH4 per t of manure DM]
// Respiration carbon dioxide per head: 0.42 DMI - 1.4 + 0.045 BW^0.75 [kg/day].
constexpr float kRespirationPerIntake = 0.42f;
constexpr float kRespirationOffset = 1.4f;
constexpr float kRespirationPerWeight = 0.045f;
// Hydrogen sulfide and VOC of the deposited manure.
constexpr float kWetPerDryManure = 6.0f;
constexpr float kExposedAreaPerTonne = 3.0f;  // [m2 per t of wet manure]
constexpr float kDepositedSulfide = 0.001f;   // [kg S/m3]
constexpr float kSulfideLiquidPh = 7.0f;
constexpr float kSulfideShareOfManure = 0.001f;    // at most this much of the wet manure a day [t]
constexpr float kVocDepth = 0.05f;                 // [m]
constexpr float kVocResistancePerDay = 200000.0f;  // [s/m]
constexpr int kVocExposureDays = 15;
// VOC content of the deposited wet manure by manure VOC group [kg/t].
constexpr auto PastureVocConcentration = FullTable<VocGroupValues>({20.0f, 5.0f, 0.2f, 3.0f, 0.2f});

PastureYear year{};

bool GrazingDay(int day) {
    return Chain.ConfinementFraction(day) < kGrazingDayLimit && Herd.MonthlyUrine(MonthOfDay(day)) > 0.0f;
}

// ---------------------------------------------------------------------------
// Pass 1: urine-patch ammonia and the pasture soil's nitrogen
// ---------------------------------------------------------------------------
void AmmoniaAndSoilNitrogen() {
    const WeatherYear& weather = GENERAL.WeatherYear;
    const int simulationYear = GENERAL.RunControl.SimulationYear;
    DailyEmissionRecord& ammonia = MANURE.Emissions(Gas::Ammonia);
    const float curveNumber = MANURE.SoilTypeTable(SoilRow::CurveNumber, GENERAL.SoilType);
    const float capacity = InfiltrationCapacity(curveNumber);  // IC [mm]
    const float bulkDensity = MANURE.SoilTypeTable(SoilRow::BulkDensity, GENERAL.SoilType);
    const float warmest = MonthlyTmaxTable();  // Topt [degC]
    const float phFactor = ArctanResponse(8.5f, 5.0f, 0.56f, 1.0f, 0.45f);

    float soilTan = 0.0f;        // Ns: TAN of the urine patches' soil [kg N]
    float concentration = 0.0f;  // Cs: a whole number [kg N/ha of patch]
    float patchArea = 0.0f;      // Ay: the year's urine-patch area [m2]
    float nitrate = 0.0f;        // nitrate of the patches' soil [kg N]
    bool soilStarted = false;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        const float cf = Chain.ConfinementFraction(d);
        const float outside = 1.0f - cf;
        const float rain = weather.Precipitation(d);
        float surface = 0.0f;      // S [kg N]
        float infiltrated = 0.0f;  // Ti [kg N]
        float ammoniaN = 0.0f;     // NH3 of the day [kg N]

        // The urine patches of a grazing day.
        if (GrazingDay(d)) {
            const int m = MonthOfDay(d);
            const float infiltratedShare = UrineInfiltratedShare(curveNumber, rain);  // f
            const float fecalN = Herd.MonthlyExcretedN(m, ExcretedNitrogen::Fecal);
            const float urineN = Herd.MonthlyExcretedN(m, ExcretedNitrogen::Total) - fecalN;
            const float deposited =
                (kTanShareOfFecalN * fecalN + kTanShareOfUrineN * urineN) * outside;  // Tn
            const float urine = outside * (1.0f - infiltratedShare) * kLitresPerCubicMetre *
                                Herd.MonthlyUrine(m) / kDaysPerMonth;  // U [litres]
            const float area = urine / capacity;       // Ap [m2]
            patchArea += area;
            surface = deposited * (1.0f - infiltratedShare);
            infiltrated = deposited * infiltratedShare;
            year.DepositedTan += deposited;
            year.UrineN += urineN * outside;
            year.ExcretedN += Herd.MonthlyExcretedN(m, ExcretedNitrogen::Total) * outside;
            const float wind = weather.Wind(d);
            const float tan = area > 0.0f ? (surface / (capacity + rain)) / area : 0.0f;
            for (int h = 1; h <= kHoursPerDay; ++h) {
                const float temperature = HourlyAirTemperature(d, h);
                const float flux =
                    AmmoniaFlux(SurfaceKind::Pasture, temperature, wind, tan, kPatchPh, ManureSystem::First);
                const float loss = std::min(area * flux, surface);
                surface = std::max(surface - loss, 0.0f);
                ammoniaN += loss;
            }
            const float nh3 = kAmmoniaPerNitrogen * ammoniaN;
            ammonia.Series(Source::Grazing, d) = nh3;
            ammonia.Series(Source::WholeFarm, d) += nh3;
            soilStarted = true;
        }

        // The pasture soil, every day from the first grazing day on.
        if (soilStarted) {
            soilTan += infiltrated + surface;
            year.SoilTanInput += infiltrated + surface;
            const float patchHectares = patchArea / kSquareMetresPerHectare;
            const float exact = patchHectares > 0.0f ? soilTan / patchHectares : 0.0f;
            concentration = std::trunc(exact);
            year.TruncatedN += (exact - concentration) * patchHectares;

            PastureSoil(d, 1, Medium::PastureSoil);
            SoilProfile& profile = Soil.Profile;
            profile.FieldCapacity = Soil.PastureSoilDaily(PastureSoilSeries::FieldCapacity, d);
            profile.Saturation = Soil.PastureSoilDaily(PastureSoilSeries::Saturation, d);
            for (int layer = 1; layer <= kGasLayers; ++layer) {
                profile.LayerWater(layer) = Soil.PastureSoilDaily(LayerWaterSeries(layer), d);
            }

            // Nitrification of the patches' TAN [kg N/ha of patch].
            float wfps = Soil.PastureSoilDaily(PastureSoilSeries::Wfps, d);  // a copy: the response caps its argument
            const float nitrified =
                concentration * kNitrificationRate *
                TemperatureResponse(weather.MeanTemperature(d), warmest, kNitrificationZero,
                                    kTemperatureShapeA, kTemperatureShapeB) *
                WfpsResponse(Medium::PastureSoil, wfps) * phFactor;
            const float remaining = std::max(concentration - nitrified, 0.0f);
            concentration = std::trunc(remaining);
            year.TruncatedN += (remaining - concentration) * patchHectares;
            year.NitrifiedN += nitrified * patchHectares;

            // The soil gases of the patches: nitrified N, the patches' nitrate,
            // the day's carbon dioxide of the pasture layers, their water-filled
            // pore space and thickness.
            const float pastureArea = GENERAL.MediumArea(Medium::PastureSoil);
            // A: the patches' share of the pasture; the year's patches can
            // add up to more than the pasture, which they then cover once.
            const float share = pastureArea > 0.0f ? std::min(1.0f, patchHectares / pastureArea) : 0.0f;
            year.LargestPatchShare = std::max(year.LargestPatchShare, share);
            nitrate += nitrified * patchHectares;
            float thickness = 0.0f;
            for (int layer = 1; layer <= kGasLayers; ++layer) thickness += profile.LayerThickness(layer);
            const float massPerConcentration = thickness * bulkDensity / kConcentrationPerArea;
            Table<float, 5> gas;
            gas(LayerGasState::Nitrified) = nitrified;
            gas(LayerGasState::Nitrate) = patchHectares > 0.0f && massPerConcentration > 0.0f
                                              ? nitrate / patchHectares / massPerConcentration
                                              : 0.0f;
            gas(LayerGasState::Co2Carbon) = thickness > 0.0f && bulkDensity > 0.0f
                                                ? Soil.LayerDayTotals(d, Medium::PastureSoil) *
                                                      medium::kCo2ToCarbon / thickness / bulkDensity
                                                : 0.0f;
            gas(LayerGasState::Wfps) = std::min(100.0f, Soil.PastureSoilDaily(PastureSoilSeries::Wfps, d));
            gas(LayerGasState::Thickness) = thickness;
            SoilN2O(Medium::PastureSoil, d, share, gas, 2, 1);

            // Nitrous oxide N alone (the gas N also holds nitric oxide) and dinitrogen.
            const float farm = share * pastureArea;  // the patches [ha]
            const float dinitrogen = Soil.SoilGasNitrogenTotal - Soil.SoilGasNitrogen;
            MANURE.ManureFlowRows(ManureFlowRow::Gaseous, simulationYear) +=
                farm * (Soil.SoilNitrousOxideN + dinitrogen);
            MANURE.ManureFlowRows(ManureFlowRow::NitrousOxideN, simulationYear) +=
                farm * Soil.SoilNitrousOxideN;
            year.NitrousOxideN += farm * Soil.SoilNitrousOxideN;
            // The nitrate denitrified or turned into gas leaves the patches' pool.
            nitrate = std::max(
                0.0f, nitrate - farm * std::max(0.0f, Soil.SoilGasNitrogenTotal - Soil.AmmoniumNitricOxideN));
            soilTan = concentration * patchHectares;
        }

        // The year's pasture losses.
        MANURE.NitrogenBalanceRows(NitrogenRow::PastureLoss, simulationYear) += ammoniaN;
        year.AmmoniaN += ammoniaN;
    }
}

// ---------------------------------------------------------------------------
// The grazing herd of a day: its enteric methane [kg CH4/day] and its
// respiration [kg CO2/day], for the whole herd, before the share of the day
// spent outside
// ---------------------------------------------------------------------------
float GrazingEntericMethane(int d) {
    const int farmType = GENERAL.FarmType;
    assert(farmType >= 1 && farmType <= 4 && "PastureDeposits: FarmType out of range");
    const float ceiling = EntericMethaneCeiling(std::clamp(farmType, 1, 4));
    const int m = GroupTablesMonthly() ? MonthOfDay(d) : 1;
    float enteric = 0.0f;  // Ent [kg/day]
    for (AnimalGroup g : Each<AnimalGroup>()) {
        const float rate = kMethaneRateBase -
                           kMethaneRatePerRatio * Herd.GroupMonthTables(MonthTable::CarbohydrateRatio, g, m);
        const float perAnimal =
            ceiling * (1.0f - std::exp(-rate * Herd.GroupMonthTables(MonthTable::EnergyIntake, g, m))) *
            kMethanePerEnergy;
        enteric += AdjustedEntericMethane(perAnimal, FDCOW.GrazingMethaneAdjustment,
                                          Herd.GroupMonthTables(MonthTable::Intake, g, m)) *
                   Herd.GroupMonthTables(MonthTable::Animals, g, m);
    }
    return enteric;
}

float GrazingRespiration(int d) {
    const int m = GroupTablesMonthly() ? ThirtyDayMonthOfDay(d) : 1;
    float respiration = 0.0f;  // R [kg CO2/day]
    for (AnimalGroup g : Each<AnimalGroup>()) {
        const float intake = Herd.GroupMonthTables(MonthTable::Intake, g, m);
        const float weight = Herd.GroupMonthTables(MonthTable::BodyWeight, g, m);
        respiration += (kRespirationPerIntake * intake - kRespirationOffset +
                        kRespirationPerWeight * std::pow(weight, 0.75f)) *
                       Herd.GroupMonthTables(MonthTable::Animals, g, m);
    }
    return respiration;
}

// ---------------------------------------------------------------------------
// Pass 2: methane of the grazing animals and of their manure
// ---------------------------------------------------------------------------
void Methane() {
    const int simulationYear = GENERAL.RunControl.SimulationYear;
    DailyEmissionRecord& methane = MANURE.Emissions(Gas::Methane);
    const float manure =
        kManureMethanePerDm *
        (MANURE.CollectedManureYear(simulationYear) + MANURE.PastureManureYear(simulationYear)) /
        static_cast<float>(kDaysPerYear);  // Man [kg/day]
    for (int d = 1; d <= kDaysPerYear; ++d) {
        const float outside = 1.0f - Chain.ConfinementFraction(d);
        const float enteric = GrazingEntericMethane(d);  // Ent [kg/day]
        methane.Series(Source::Field, d) += manure * outside;
        methane.Series(Source::Grazing, d) += enteric * outside;
        methane.Series(Source::WholeFarm, d) += (enteric + manure) * outside;
        MANURE.CarbonBalanceRows(CarbonRow::EntericMethane, simulationYear) +=
            enteric * outside * kCarbonPerMethane;
        MANURE.CarbonBalanceRows(CarbonRow::ManureMethane, simulationYear) +=
            manure * outside * kCarbonPerMethane;
        MANURE.CarbonBalanceRows(CarbonRow::FieldAndPastureMethane, simulationYear) +=
            manure * outside * kCarbonPerMethane;
    }
}

// ---------------------------------------------------------------------------
// Pass 3: respiration carbon dioxide of the grazing animals
// ---------------------------------------------------------------------------
void CarbonDioxide() {
    const int simulationYear = GENERAL.RunControl.SimulationYear;
    DailyEmissionRecord& carbonDioxide = MANURE.Emissions(Gas::CarbonDioxide);
    for (int d = 1; d <= kDaysPerYear; ++d) {
        const float respiration = GrazingRespiration(d);  // R [kg CO2/day]
        const float outside = respiration * (1.0f - Chain.ConfinementFraction(d));
        carbonDioxide.Series(Source::Grazing, d) = outside;
        MANURE.CarbonBalanceRows(CarbonRow::AnimalRespiration, simulationYear) +=
            outside * kCarbonPerCarbonDioxide;
    }
}

// ---------------------------------------------------------------------------
// Pass 4: hydrogen sulfide and VOC of the deposited manure
// ---------------------------------------------------------------------------
void SulfideAndVoc() {
    const WeatherYear& weather = GENERAL.WeatherYear;
    const int simulationYear = GENERAL.RunControl.SimulationYear;
    DailyEmissionRecord& sulfide = MANURE.Emissions(Gas::HydrogenSulfide);
    const float manureDm =
        MANURE.CollectedManureYear(simulationYear) + MANURE.PastureManureYear(simulationYear);  // [t/year]
    for (int d = 1; d <= kDaysPerYear; ++d) {
        // The day's deposited wet manure and its exposed area; the
        // share of the day outside is in the manure, so it is applied once.
        const float wet = (1.0f - Chain.ConfinementFraction(d)) * kWetPerDryManure * manureDm /
                          static_cast<float>(kDaysPerYear);  // W [t]
        const float exposed = kExposedAreaPerTonne * wet;    // Aw [m2]
        const float wind = weather.Wind(d);

        // Hydrogen sulfide; a day without manure outside has none.
        if (!(wet > 0.0f)) {
            sulfide.Series(Source::Grazing, d) = 0.0f;
            continue;
        }
        float flux = 0.0f;
        for (int h = 1; h <= kHoursPerDay; ++h) {
            const float temperature = HourlyAirTemperature(d, h);
            flux += SulfideFlux(SurfaceKind::Pasture, kDepositedSulfide, temperature, temperature, wind,
                                kSulfideLiquidPh, ManureSystem::First);
        }
        const float hydrogenSulfide = std::min(kSulfideShareOfManure * wet, exposed * flux);
        sulfide.Series(Source::Grazing, d) = hydrogenSulfide;
        sulfide.Series(Source::WholeFarm, d) += hydrogenSulfide;

        // VOC over the 15 days the manure lies exposed.
        VocGroupValues mass;
        for (int g = 1; g <= 5; ++g) mass(g) = wet * PastureVocConcentration(g);
        VocGroupValues emitted{};
        float resistance = 0.0f;
        for (int k = 1; k <= kVocExposureDays; ++k) {
            const int e = std::min(d + k - 1, kDaysPerYear);
            resistance += kVocResistancePerDay;
            VocGroupValues concentration;
            for (int g = 1; g <= 5; ++g) concentration(g) = mass(g) / wet;
            VocGroupValues step;
            VocFlux(weather.MeanTemperature(e), wind, concentration, kPatchPh, kVocDepth, resistance,
                    kSecondsPerDay, step);
            for (int g = 1; g <= 5; ++g) {
                const float perArea = std::min(step(g), mass(g) / exposed);
                mass(g) -= exposed * perArea;
                emitted(g) += exposed * perArea;
            }
        }
        BookManureVoc(VocSource::FieldAndPasture, d, emitted);
    }
}

}  // namespace

float UrineInfiltratedShare(float curveNumber, float rain) {
    const float capacity = InfiltrationCapacity(curveNumber);
    return 1.0f - kSurfaceShare * capacity / (capacity + rain);
}

const PastureYear& LastPastureYear() {
    return year;
}

// ---------------------------------------------------------------------------
// Reads: Chain.ConfinementFraction; Herd (MonthlyExcretedN, MonthlyUrine,
//        GroupMonthTables tables 1 and 4-8); FDCOW.GrazingMethaneAdjustment;
//        GENERAL (FarmType, SoilType, WeatherYear, SimulationYear,
//        MediumArea(PastureSoil)); MANURE (SoilTypeTable, CollectedManureYear,
//        PastureManureYear); Soil.PastureSoilDaily, LayerDayTotals(6) and
//        the gases SoilN2O leaves.
// Writes: Chain.Pack.HousingSide = Pasture and SideLotKind(Pasture) = None; the ammonia,
//         methane, carbon dioxide, hydrogen sulfide and VOC records (series
//         as the passes say) and, through SoilN2O, the nitrous oxide record;
//         NitrogenBalanceRows PastureLoss; ManureFlowRows Gaseous and
//         NitrousOxideN; CarbonBalanceRows AnimalRespiration, EntericMethane,
//         ManureMethane and FieldAndPastureMethane; VocGroupTotals 5-9;
//         Soil.Profile (the pasture day's water); the year's sums;
//         Chain.Manure.PastureTanLeft and PastureNitrogenReceived.
// ---------------------------------------------------------------------------
int PastureMonthCount() {
    int n = 0;
    for (int month = 1; month <= 12; ++month) {
        if (GENERAL.MonthlyPasture(PastureProperty::Growth, month) > 0.0f) ++n;
    }
    return n;
}

float GrazingHerdGasCarbon() {
    if (PastureMonthCount() < 1) return 0.0f;
    float carbon = 0.0f;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        const float outside = 1.0f - Chain.ConfinementFraction(d);
        carbon += GrazingEntericMethane(d) * outside * kCarbonPerMethane +
                  GrazingRespiration(d) * outside * kCarbonPerCarbonDioxide;
    }
    return carbon;
}

void PastureDeposits() {
    // Preparation: the soil routines simulate side 3, the pasture, which is a
    // soil, whatever lot kind a stack left on that side.
    PackState& pack = Chain.Pack;
    pack.HousingSide = HousingSideCode::Pasture;
    pack.SideLotKind(HousingSideCode::Pasture) = LotKind::None;
    year = {};

    // The urine patches need the farm's soil, whose type indexes the soil table.
    const int soilType = GENERAL.SoilType;
    if (soilType >= 1 && soilType <= MANURE.SoilTypeTable.columns()) AmmoniaAndSoilNitrogen();
    Chain.Manure.PastureTanLeft = year.DepositedTan - year.AmmoniaN;
    Chain.Manure.PastureNitrogenReceived = year.ExcretedN;
    Methane();
    CarbonDioxide();
    SulfideAndVoc();
}
