// Barn methane, carbon dioxide, hydrogen sulfide and VOC of one year.
//
// Called by: HousingEmissions. Calls: HourlyAirTemperature,
// BarnFloorTemperature, BarnAirSpeed, FlushCleaned, SulfideFlux, VocFlux,
// OzoneWeightedVoc, AdjustedEntericMethane.
#include "model/manure/barn_gases.h"

#include <algorithm>
#include <cmath>

#include "model/herd_state.h"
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

// Volatile-solids share of the excreted dry matter by animal group.
constexpr auto kVolatileSolidsShare =
    FullTable<AxisTable<float, AnimalGroup>>({0.84f, 0.84f, 0.84f, 0.86f, 0.87f, 0.87f});

// Tie stalls capture barn methane only while the animals are in, days 61-329.
constexpr int kTieStallFirstDay = 61;
constexpr int kTieStallLastDay = 329;

// Housed manure: degradable and total volatile solids shares.
constexpr float kDegradableVolatileSolids = 0.2f;
constexpr float kTotalVolatileSolids = 0.48f;
// Methane potential of volatile solids [m3 CH4/kg VS] and methane density [kg/m3].
constexpr float kMethanePotential = 0.24f;
constexpr float kMethaneDensity = 0.67f;
// Share of a side's volatile solids in a bedded pack, and on the lot of free
// stalls with a dry lot.
constexpr float kPackVolatileSolids = 0.6f;
constexpr float kHalf = 0.5f;
constexpr float kMaxPackConversion = 80.0f;  // [%]

// Sulfide: area factor of a floor by housing code 0-8; a dry lot's area counts 0.2.
constexpr auto kSulfideAreaFactor =
    FullTable<Table<float, 9, 0>>({1.0f, 0.2f, 1.5f, 1.0f, 0.0f, 1.0f, 1.0f, 0.7f, 0.7f});
constexpr float kLotSulfideAreaFactor = 0.2f;
constexpr float kCodeFourFloorSulfideFactor = 1.0f;
constexpr float kManurePh = 8.0f;
constexpr float kReferenceDryMatter = 0.15f;  // sulfur is given per t of manure at 15 % DM
constexpr float kSulfurPerSulfide = 0.941f;   // [kg S per kg H2S]

// VOC content of the manure by manure VOC group [kg per t of manure DM].
constexpr auto kVocContent = FullTable<VocGroupValues>({20.0f, 5.0f, 0.2f, 3.0f, 0.2f});
constexpr float kVocManureDryMatter = 0.14f;  // dry-matter share of the day's wet manure
constexpr float kLotVocFactor = 0.7f;         // per side with free stalls and a dry lot
constexpr float kVocLayerDepth = 0.05f;       // [m]

float GroupValue(MonthTable table, AnimalGroup group, int month) {
    return Herd.GroupMonthTables(table, group, month);
}

// Whether a side's barn methane capture works on day d: mechanically
// ventilated barns every day, tie stalls from day 61 to day 329.
bool CapturesMethane(int code, int d) {
    return code == HousingCode::FreeStallMechanical ||
           (code == HousingCode::TieStall && d >= kTieStallFirstDay && d <= kTieStallLastDay);
}

// Manure methane of one side [kg CH4/day]: share of the volatile solids on
// its lot or pack, or the floor rate over its floor area.
// packTemperature: the temperature that drives a bedded pack's conversion.
float SideManureMethane(int code, float share, float floorArea, float volatileSolids, float packTemperature,
                        float lotConversion, float floorRate, float captureFactor) {
    switch (code) {
        case HousingCode::DryLot:
            return share * volatileSolids * kMethanePotential * kMethaneDensity * lotConversion / 100.0f;
        case HousingCode::BeddedPack: {
            const float packConversion =
                std::min(kMaxPackConversion, std::max(0.0f, 7.114f * std::exp(0.0884f * packTemperature)));
            return share * kPackVolatileSolids * volatileSolids * kMethanePotential * kMethaneDensity *
                   packConversion / 100.0f;
        }
        case HousingCode::FreeStallAndLot:
            return floorRate * kHalf * floorArea / kGramsPerKilogram +
                   share * kHalf * volatileSolids * kMethanePotential * kMethaneDensity * lotConversion /
                       100.0f;
        default: {
            const float methane = floorRate * floorArea / kGramsPerKilogram;
            const bool captured = code == HousingCode::TieStall || code == HousingCode::FreeStallMechanical;
            return captured ? methane * captureFactor : methane;
        }
    }
}

// The housed herd of day d: its enteric methane after the barn's capture
// [kg CH4/day], the carbon the methane adjustment removed from it (Ac) [kg
// C/day], its intake (S1) [kg DM/day] and the volatile solids of its intake
// (S2, with Ac) [kg VS/day]; for the whole herd, before the housed share of
// the day.
struct HousedHerdDay {
    float enteric = 0.0f;
    float adjustedAway = 0.0f;
    float intake = 0.0f;
    float solids = 0.0f;
};

HousedHerdDay HousedHerd(int d) {
    const int cowCode = GENERAL.CowHousing;
    const int heiferCode = GENERAL.HeiferHousing;
    const float adjustment = FDCOW.ConfinedMethaneAdjustment;
    const float capture = FDCOW.BarnMethaneFactor;
    // Month of the group tables
    const int month = GroupTablesMonthly() ? ThirtyDayMonthOfDay(d) : 1;
    HousedHerdDay day;
    for (AnimalGroup g : Each<AnimalGroup>()) {
        const float animals = GroupValue(MonthTable::Animals, g, month);
        const float groupIntake = GroupValue(MonthTable::Intake, g, month);
        day.intake += animals * groupIntake;
        day.solids += animals * groupIntake * kVolatileSolidsShare(g);
        if (animals == 0.0f) continue;
        const float modelled = ModelledEntericMethane(g, month);
        const float q = AdjustedEntericMethane(modelled, adjustment, groupIntake);
        day.adjustedAway += (modelled - q) * animals * kCarbonPerMethane;
        const int code = IsMatureCow(g) ? cowCode : heiferCode;
        day.enteric += q * animals * (CapturesMethane(code, d) ? capture : 1.0f);
    }
    day.solids += day.adjustedAway;
    return day;
}

// Respiration of the whole herd on day d [kg CO2/day], before the housed
// share of the day.
float HerdRespiration(int d) {
    const int month = GroupTablesMonthly() ? MonthOfDay(d) : 1;
    float respiration = 0.0f;
    for (AnimalGroup g : Each<AnimalGroup>()) {
        respiration += (0.42f * GroupValue(MonthTable::Intake, g, month) - 1.4f +
                        0.045f * std::pow(GroupValue(MonthTable::BodyWeight, g, month), 0.75f)) *
                       GroupValue(MonthTable::Animals, g, month);
    }
    return respiration;
}

// The dry matter of the manure leaving housing over the year [t]: organic
// bedding leaves housing with the manure; sand and manure solids do not.
float ManureLeavingHousing(int year) {
    const bool organicBedding = MANURE.BeddingType(kFirstGroup, ManureSystem::First) > BeddingCode::Sand;
    return organicBedding ? MANURE.CollectedManureYear(year) : CollectedManureWithoutBedding(year);
}

// The day's manure leaving housing, system 1's dry matter before the split
// [kg DM]: the confined share of the year's manure leaving housing; none on
// a day whose group tables hold no intake.
float HousedDryMatter(int d, float leaving, float intake) {
    if (!(intake > 0.0f)) return 0.0f;
    return Chain.ConfinementFraction(d) * kKgPerTonne * leaving / FDCOW.HousedLiveWeight / kDaysPerYearF;
}

// What a barn gives off of the carbon its manure holds [kg C]: `wanted`,
// at most `held`, which loses it.
float TakeCarbon(float wanted, float& held) {
    const float taken = std::clamp(wanted, 0.0f, std::max(held, 0.0f));
    held -= taken;
    return taken;
}

// Housed manure, volatile solids and methane. The manure's methane comes
// out of the carbon of the day's housed manure, housedCarbon [kg C] over
// the year spread over the days by their dry matter, and never more.
void ManureAndMethane(const HousingLayout& layout, float housedCarbon) {
    ManureState& state = Chain.Manure;
    SystemDailyManure& daily = Chain.Daily;
    DailyEmissionRecord& methane = MANURE.Emissions(Gas::Methane);
    const int year = GENERAL.RunControl.SimulationYear;
    const int cowCode = GENERAL.CowHousing;
    const int heiferCode = GENERAL.HeiferHousing;
    const float capture = FDCOW.BarnMethaneFactor;
    const float f = layout.CowManureShare;
    const float cowFloor = layout.HousingAreas(HousingArea::CowFloor);
    const float heiferFloor = layout.HousingAreas(HousingArea::HeiferFloor);
    const float leaving = ManureLeavingHousing(year);

    // The carbon of a kg of the housed manure's dry matter [kg C/kg DM].
    float housedDryMatter = 0.0f;
    for (int d = 1; d <= kDaysPerYear; ++d)
        housedDryMatter += HousedDryMatter(d, leaving, HousedHerd(d).intake);
    const float carbonPerDryMatter =
        housedDryMatter > 0.0f ? std::max(housedCarbon, 0.0f) / housedDryMatter : 0.0f;

    state.VolatileSolidsShare = 0.0f;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        const float cf = Chain.ConfinementFraction(d);

        // Enteric methane, intake and volatile solids of the housed herd
        const HousedHerdDay herd = HousedHerd(d);
        const float enteric = herd.enteric;  // Ec [kg CH4/day]
        const float intake = herd.intake;    // S1 [kg DM/day]
        const float solids = herd.solids;    // S2 [kg VS/day]

        // Volatile solids share and the day's housed manure dry matter. The carbon the adjustment
        // adds to the enteric methane comes off the manure's volatile solids, and what it takes off
        // the methane joins them. The added methane is at most what cattle are measured to give off
        // (AdjustedEntericMethane), some 3 % of what they eat, and the manure keeps the rest of its
        // volatile solids, 0.84 of the intake or more.
        if (intake > 0.0f) {
            state.VolatileSolidsShare = solids / intake;
            daily.DryMatter(d, ManureSystem::First) = HousedDryMatter(d, leaving, intake);
            daily.Carbon(d, ManureSystem::First) =
                carbonPerDryMatter * daily.DryMatter(d, ManureSystem::First);
        }

        // Volatile solids of the day
        const float volatileSolids = state.VolatileSolidsShare * daily.DryMatter(d, ManureSystem::First);
        state.DailyHousingVolatileSolids = volatileSolids;
        state.DegradableVolatileSolids = kDegradableVolatileSolids;
        state.TotalVolatileSolids = kTotalVolatileSolids;

        // Manure methane of both sides
        const float air = GENERAL.WeatherYear.MeanTemperature(d);
        const float manureTemperature = std::max(0.0f, 0.9f * air + 5.0f);
        const float lotConversion = std::max(0.0f, 0.0625f * air + 0.25f);  // [%]
        const float floorRate = std::max(0.0f, 0.13f * manureTemperature);  // [g CH4/m2/day]
        float manureMethane =
            SideManureMethane(cowCode, f, cowFloor, volatileSolids, air, lotConversion, floorRate, capture) +
            SideManureMethane(heiferCode, 1.0f - f, heiferFloor, volatileSolids, manureTemperature,
                              lotConversion, floorRate, capture);
        // The day's manure methane holds at most the carbon of the day's manure.
        if (manureMethane * cf * kCarbonPerMethane > daily.Carbon(d, ManureSystem::First)) {
            manureMethane = cf > 0.0f ? daily.Carbon(d, ManureSystem::First) / cf / kCarbonPerMethane : 0.0f;
        }
        TakeCarbon(manureMethane * cf * kCarbonPerMethane, daily.Carbon(d, ManureSystem::First));

        // Methane record
        const float housing = (enteric + manureMethane) * cf;
        methane.Series(Source::Housing, d) = housing;
        methane.Series(Source::HousingAndStorage, d) = housing + methane.Series(Source::Grazing, d);
        methane.Series(Source::WholeFarm, d) = housing + methane.Series(Source::Grazing, d);

        // Carbon rows
        MANURE.CarbonBalanceRows(CarbonRow::EntericMethane, year) += enteric * cf * kCarbonPerMethane;
        MANURE.CarbonBalanceRows(CarbonRow::ManureMethane, year) += manureMethane * cf * kCarbonPerMethane;
        MANURE.CarbonBalanceRows(CarbonRow::HousingMethane, year) += manureMethane * cf * kCarbonPerMethane;
    }
}

// Carbon dioxide of respiration and of the housed manure; the manure's
// comes out of the carbon its methane left in the day's manure, and never
// more.
void CarbonDioxide() {
    DailyEmissionRecord& co2 = MANURE.Emissions(Gas::CarbonDioxide);
    const int year = GENERAL.RunControl.SimulationYear;
    const float collected = MANURE.CollectedManureYear(year);
    const float housed = FDCOW.HousedLiveWeight;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        const float cf = Chain.ConfinementFraction(d);

        // Respiration [kg CO2/day]
        const float respiration = HerdRespiration(d);

        // Manure carbon dioxide [kg CO2/day]
        float manure = 0.0f;
        if (respiration > 0.0f) {
            const float dryMatter = collected * kKgPerTonne * cf / housed / kDaysPerYearF;
            const float air = GENERAL.WeatherYear.MeanTemperature(d);
            manure = std::max(0.0f, 19.2f * air + 6.5f) * 0.46f * dryMatter / kGramsPerKilogram;
        }
        float& carbon = Chain.Daily.Carbon(d, ManureSystem::First);
        if (manure * cf * kCarbonPerCarbonDioxide > carbon) {
            manure = cf > 0.0f ? std::max(carbon, 0.0f) / cf / kCarbonPerCarbonDioxide : 0.0f;
        }
        TakeCarbon(manure * cf * kCarbonPerCarbonDioxide, carbon);

        // Carbon dioxide record
        co2.Series(Source::Housing, d) = (respiration + manure) * cf;
        co2.Series(Source::HousingAndStorage, d) = co2.Series(Source::Housing, d);

        // Carbon rows
        MANURE.CarbonBalanceRows(CarbonRow::ManureRespiration, year) += manure * cf * kCarbonPerCarbonDioxide;
        MANURE.CarbonBalanceRows(CarbonRow::AnimalRespiration, year) +=
            respiration * cf * kCarbonPerCarbonDioxide;
    }
}

}  // namespace

float CollectedManureWithoutBedding(int year) {
    return std::max(0.0f, MANURE.CollectedManureYear(year) - MANURE.YearBeddingDryMatter());
}

float EntericMethane(AnimalGroup group, int month) {
    return AdjustedEntericMethane(ModelledEntericMethane(group, month), FDCOW.ConfinedMethaneAdjustment,
                                  GroupValue(MonthTable::Intake, group, month));
}

float ModelledEntericMethane(AnimalGroup group, int month) {
    const auto t = [group, month](MonthTable table) { return GroupValue(table, group, month); };
    const float animals = t(MonthTable::Animals);
    if (animals == 0.0f) return 0.0f;
    const int farmType = GENERAL.FarmType;
    if (farmType == FarmTypes::BeefBackgrounding && FDCOW.ForageUseCode == 1) {
        const float intake = t(MonthTable::Intake);
        float grams =
            0.21f * t(MonthTable::BodyWeight) + 10.1f + 0.36f * intake * intake - 69.2f * t(MonthTable::Fat);
        // The two diet terms divide by the third beef diet value; a group
        // whose diet has none of it goes without them.
        const float divisor = t(MonthTable::Ndf);
        if (divisor != 0.0f) {
            grams += 13.0f * t(MonthTable::CrudeProtein) / divisor -
                     4.9f * t(MonthTable::Carbohydrate2Intake) / divisor;
        }
        // The diet's terms reach below 0 for diets far outside the
        // equation's range (a fibre near 0 divides them, or much fat);
        // an animal then gives off none, never less than none.
        return std::max(0.0f, grams) / kGramsPerKilogram;
    }
    if (farmType == FarmTypes::BeefBackgrounding) {
        const float intake = t(MonthTable::Intake);
        const float diet = t(MonthTable::Fat);
        const float grams = 0.12f * t(MonthTable::BodyWeight) + 71.5f + 0.1f * intake * intake * intake -
                            244.8f * diet * diet * diet;
        return std::max(0.0f, grams) / kGramsPerKilogram;
    }
    const float rate = kMethaneRateBase - kMethaneRatePerRatio * t(MonthTable::CarbohydrateRatio);
    const int type = std::clamp(farmType, 1, 4);
    return EntericMethaneCeiling(type) * (1.0f - std::exp(-rate * t(MonthTable::EnergyIntake))) *
           kMethanePerEnergy;
}

// ---------------------------------------------------------------------------
// Reads and writes: see the header.
// ---------------------------------------------------------------------------
void BarnMethaneAndCarbonDioxide(const HousingLayout& layout, float housedCarbon) {
    ManureAndMethane(layout, housedCarbon);
    CarbonDioxide();
}

// ---------------------------------------------------------------------------
// Reads: see the header.
// ---------------------------------------------------------------------------
float HousedHerdGasCarbon() {
    float carbon = 0.0f;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        const float cf = Chain.ConfinementFraction(d);
        carbon += HousedHerd(d).enteric * cf * kCarbonPerMethane +
                  HerdRespiration(d) * cf * kCarbonPerCarbonDioxide;
    }
    return carbon;
}

// ---------------------------------------------------------------------------
// Reads and writes: see the header.
// ---------------------------------------------------------------------------
void BarnHydrogenSulfide(const HousingLayout& layout) {
    ManureState& state = Chain.Manure;
    DailyEmissionRecord& sulfide = MANURE.Emissions(Gas::HydrogenSulfide);
    const int cowCode = GENERAL.CowHousing;
    const int heiferCode = GENERAL.HeiferHousing;
    const float sulfur = state.ManureSulfurContent;
    const bool flush = FlushCleaned();
    const float share1 = MANURE.SystemShare(ManureSystem::First);
    const float share2 = MANURE.SystemShare(ManureSystem::Second);
    const auto& area = layout.HousingAreas;

    // Emitting floor and lot areas [m2]
    float floorArea = kSulfideAreaFactor(cowCode) * area(HousingArea::CowFloor) + kSulfideAreaFactor(heiferCode) * area(HousingArea::HeiferFloor);
    float lotArea = 0.0f;
    if (cowCode == HousingCode::DryLot) lotArea += kLotSulfideAreaFactor * area(HousingArea::CowLot);
    if (heiferCode == HousingCode::DryLot) lotArea += kLotSulfideAreaFactor * area(HousingArea::HeiferLot);
    if (cowCode == HousingCode::FreeStallAndLot) {
        floorArea += kCodeFourFloorSulfideFactor * area(HousingArea::CowFloor) / 2.0f;
        lotArea += kLotSulfideAreaFactor * area(HousingArea::CowLot) / 2.0f;
    }
    if (heiferCode == HousingCode::FreeStallAndLot) {
        floorArea += kCodeFourFloorSulfideFactor * area(HousingArea::HeiferFloor) / 2.0f;
        lotArea += kLotSulfideAreaFactor * area(HousingArea::HeiferLot) / 2.0f;
    }

    state.SulfideProductionBase = 0.0f;
    float housedDryMatter = 0.0f;  // the year's housed manure dry matter [kg]
    for (int d = 1; d <= kDaysPerYear; ++d) {
        const float cf = Chain.ConfinementFraction(d);
        const float wind = GENERAL.WeatherYear.Wind(d);

        // Manure temperature and sulfide concentration [kg S/m3]
        const float manureTemperature =
            std::max(0.0f, 0.63f * GENERAL.WeatherYear.MeanTemperature(d) + 11.0f);
        const float warmth = (manureTemperature + 5.0f) * 0.0033f;
        float concentration =
            sulfur * warmth * warmth * (1.0f - std::exp(0.75f * (manureTemperature - 45.0f)));
        if (flush) {
            concentration = concentration * share2 + sulfur * (0.0074f * manureTemperature + 0.125f) * share1;
        }

        // The hours' flux of floors and lots [kg/m2/day]; an area that
        // emits nothing needs no flux.
        float floorFlux = 0.0f;
        float lotFlux = 0.0f;
        for (int h = 1; h <= kHoursPerDay; ++h) {
            const float air = HourlyAirTemperature(d, h);
            if (floorArea > 0.0f) {
                const float speed = BarnAirSpeed(cowCode, air, wind);
                floorFlux += SulfideFlux(SurfaceKind::BarnFloor, concentration, BarnFloorTemperature(air),
                                         manureTemperature, speed, kManurePh, ManureSystem::First);
            }
            if (lotArea > 0.0f) {
                lotFlux += SulfideFlux(SurfaceKind::BarnFloor, concentration, air, manureTemperature, wind,
                                       kManurePh, ManureSystem::First);
            }
        }

        // The day's hydrogen sulfide [kg/day]
        const float h2s = cf * (floorArea * floorFlux + lotArea * lotFlux);

        // Sulfur left in the manure
        const float dryMatter = Chain.Daily.DryMatter(d, ManureSystem::First);
        state.SulfideProductionBase +=
            (sulfur / kReferenceDryMatter) * 0.001f * dryMatter - kSulfurPerSulfide * h2s;
        housedDryMatter += dryMatter;

        // Hydrogen sulfide record
        sulfide.Series(Source::Housing, d) = h2s;
        sulfide.Series(Source::HousingAndStorage, d) = h2s;
        sulfide.Series(Source::WholeFarm, d) = h2s;
    }

    // Sulfur left per t of housed manure at 15 % dry matter; a year that
    // housed no manure leaves none.
    const float housedManure = housedDryMatter / kReferenceDryMatter / kKgPerTonne;
    state.SulfideProductionBase = housedManure > 0.0f ? state.SulfideProductionBase / housedManure : 0.0f;
}

// ---------------------------------------------------------------------------
// Reads and writes: see the header.
// ---------------------------------------------------------------------------
void BarnVoc(const HousingLayout& layout) {
    DailyEmissionRecord& voc = MANURE.Emissions(Gas::Voc);
    const int year = GENERAL.RunControl.SimulationYear;
    const int cowCode = GENERAL.CowHousing;
    const int heiferCode = GENERAL.HeiferHousing;
    const bool flush = FlushCleaned();
    const float share1 = MANURE.SystemShare(ManureSystem::First);
    const float share2 = MANURE.SystemShare(ManureSystem::Second);
    const float housed = FDCOW.HousedLiveWeight;
    const float manureYear = CollectedManureWithoutBedding(year);  // the manure's own dry matter [t]
    const float floorArea = layout.HousingAreas(HousingArea::CowFloor) + layout.HousingAreas(HousingArea::HeiferFloor);
    const float lotArea = layout.HousingAreas(HousingArea::CowLot) + layout.HousingAreas(HousingArea::HeiferLot);
    float factor = 1.0f;
    if (cowCode == HousingCode::FreeStallAndLot) factor *= kLotVocFactor;
    if (heiferCode == HousingCode::FreeStallAndLot) factor *= kLotVocFactor;

    // One surface's hour: the emission per m2, capped by the pool over the
    // area, leaves the pool.
    const auto emit = [factor](VocGroupValues& out, VocGroupValues& pool, VocGroupValues& emitted,
                               float area) {
        for (int k = 1; k <= ManureVocGroup::kCount; ++k) {
            out(k) = factor * std::min(out(k), pool(k) / area);
            pool(k) -= out(k) * area;
            emitted(k) += out(k) * area;
        }
    };

    for (int d = 1; d <= kDaysPerYear; ++d) {
        // The day starts with an empty pool
        VocGroupValues pool{};
        VocGroupValues emitted{};
        float manureSoFar = 0.0f;  // Wa [t]
        const float wind = GENERAL.WeatherYear.Wind(d);

        // Wet manure of the day [t]
        const float manure =
            (Chain.ConfinementFraction(d) / housed) * manureYear / kDaysPerYearF / kVocManureDryMatter;

        // The hours
        for (int h = 1; h <= kHoursPerDay; ++h) {
            const float pH = flush && (h == 1 || h == 8 || h == 16)
                                 ? kManurePh * share2 + kFloorFlushPh * share1
                                 : kManurePh;
            const float air = HourlyAirTemperature(d, h);
            const float speed = BarnAirSpeed(cowCode, air, wind);
            manureSoFar += manure / kHoursPerDayF;
            VocGroupValues concentration{};
            for (int k = 1; k <= ManureVocGroup::kCount; ++k) {
                pool(k) += kVocManureDryMatter * kVocContent(k) * manure / kHoursPerDayF;
                // No manure yet, nothing dissolved.
                concentration(k) = manureSoFar > 0.0f ? pool(k) / manureSoFar : 0.0f;
            }
            VocGroupValues out{};
            if (floorArea > 0.0f) {
                VocFlux(BarnFloorTemperature(air), speed, concentration, pH, kVocLayerDepth, 0.0f,
                        kSecondsPerHour, out);
                emit(out, pool, emitted, floorArea);
            }
            if (lotArea > 0.0f) {
                VocFlux(air, wind, concentration, pH, kVocLayerDepth, 0.0f, kSecondsPerHour, out);
                emit(out, pool, emitted, lotArea);
            }
        }

        // Concentration of the manure leaving housing [kg/t]
        for (int k = 1; k <= ManureVocGroup::kCount; ++k) {
            Chain.ManureVocConcentration(k) = manureSoFar > 0.0f ? pool(k) / manureSoFar : 0.0f;
        }

        // VOC record, ozone-weighted
        const float weighted = OzoneWeightedVoc(emitted);
        voc.Series(VocSource::HousingManure, d) = weighted;
        voc.Series(VocSource::WholeFarm, d) += weighted;

        // The year's group totals
        for (int k = 1; k <= ManureVocGroup::kCount; ++k) {
            MANURE.VocGroupTotals(k + ManureVocGroup::kTotalsOffset) += emitted(k);
        }
    }
}
