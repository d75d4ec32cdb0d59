// Housing emissions of one year: set-up, the hourly ammonia passes of the
// cows' and the heifers' sides, then the barn gases.
//
// Called by: ManureYear. Calls: SoilWaterBalance, LayerNutrientCycling,
// HourlyAirTemperature, BarnFloorTemperature, BarnAirSpeed, FlushCleaned,
// AmmoniaFlux, DryLotAmmonia, BeddedPackAmmonia, BarnMethaneAndCarbonDioxide,
// BarnHydrogenSulfide, BarnVoc, CollectedManureWithoutBedding,
// HousedHerdGasCarbon, GrazingHerdGasCarbon, YoungStockWithOlderHeifers,
// CowExcretionShare, LotKindOfHousing, FloorOfSide, LotOfSide.
#include "model/manure/housing_emissions.h"

#include <algorithm>
#include <cmath>

#include "model/herd_state.h"
#include "model/manure/ammonia_flux.h"
#include "model/manure/barn_gases.h"
#include "model/manure/bedded_pack.h"
#include "model/manure/dry_lot.h"
#include "model/manure/hourly_temperature.h"
#include "model/manure/manure_codes.h"
#include "model/manure/pasture_deposits.h"
#include "model/manure/young_stock.h"
#include "model/manure_state.h"
#include "model/media/nutrient_cycling.h"
#include "model/media/soil_water.h"
#include "model/soil_state.h"
#include "records/physical_constants.h"
#include "records/records.h"

namespace {

// ---------------------------------------------------------------------------
// Constants
// ---------------------------------------------------------------------------

// Floor and lot areas per head [m2].
constexpr float kCowLotArea = 60.0f;             // dry lot, cows and dairy young stock
constexpr float kBeefYoungStockLotArea = 25.0f;  // dry lot, beef young stock
constexpr float kCowPackArea = 5.0f;             // bedded pack, cows
constexpr float kYoungStockPackArea = 3.0f;      // bedded pack, young stock
constexpr float kCowTieStallArea = 1.2f;
constexpr float kCowFreeStallArea = 3.5f;
constexpr float kOlderHeiferTieStallArea = 1.0f;
constexpr float kYoungHeiferTieStallArea = 0.8f;
constexpr float kOlderHeiferFreeStallArea = 2.5f;
constexpr float kYoungHeiferFreeStallArea = 2.0f;
constexpr float kBeefYoungStockFloorArea = 2.4f;
constexpr float kBeefYoungStockTieStallArea = 1.2f;

// Share of the emitting floor of a low-emission or slatted floor.
constexpr float kHalfEmittingFloor = 0.5f;
// Share of a floor's TAN pool removed at each cleaning: scraped, flushed.
constexpr float kScrapedRemoval = 0.9f;
constexpr float kFlushedRemoval = 0.98f;

// The excreta: urea is 0.7 of the urine N; TAN of 0.09 of the fecal N and
// 0.01 of the urine N; organic N 0.91 of the fecal and 0.29 of the urine N;
// the lot takes 0.99 of the urine N.
constexpr float kUreaShareOfUrineN = 0.7f;
constexpr float kTanShareOfUrineN = 0.01f;
constexpr float kOrganicShareOfUrineN = 0.29f;
constexpr float kLotShareOfUrineN = 0.99f;
// A flush system adds this much water to the floor's urine.
constexpr float kFlushUrineFactor = 1.2f;
// Dry-matter share of the fresh manure on the floor.
constexpr float kFreshManureDryMatter = 0.2f;
// The heifers' pass hands on at least this share of the day's TAN.
constexpr float kMinimumTanShare = 0.01f;

// Urea hydrolysis: Michaelis-Menten maximum rate and half-saturation
// constant, each A exp(-B / T).
constexpr float kUreaseVmaxFactor = 3.915e9f;
constexpr float kUreaseVmaxEnergy = 6463.0f;  // [K]
constexpr float kUreaseKmFactor = 3.371e8f;
constexpr float kUreaseKmEnergy = 5914.0f;  // [K]

// ---------------------------------------------------------------------------
// State kept from one call to the next
// ---------------------------------------------------------------------------
HousingLayout layout{};
DailySeries tanDay{};           // the day's excreted TAN of the housed herd [kg N]
DailySeries cowTanLoss{};       // the cows' side's TAN loss of the day [kg N]
DailySeries housingAmmoniaN{};  // the day's housing ammonia of both sides [kg N]

bool LotOrPack(int code) {
    return code == HousingCode::DryLot || code == HousingCode::BeddedPack ||
           code == HousingCode::FreeStallAndLot;
}

bool BeefFarm() {
    return GENERAL.FarmType == FarmTypes::Beef || GENERAL.FarmType == FarmTypes::BeefBackgrounding;
}

// The open-lot area of each side's dry lot [m2]: 60 m2 a cow; the heifers'
// side 60 m2 a heifer, or on beef farms 25 m2 a head of young stock.
float CowLotArea() {
    return kCowLotArea * static_cast<float>(FDCOW.NumberOfCows);
}
float HeiferLotArea(float youngStock) {
    const float heifers =
        static_cast<float>(FDCOW.NumberOfOlderHeifers) + static_cast<float>(FDCOW.NumberOfYoungHeifers);
    return BeefFarm() ? kBeefYoungStockLotArea * youngStock : kCowLotArea * heifers;
}

// The bedded-pack area of each side [m2]: 5 m2 a cow, 3 m2 a heifer (beef
// farms: a head of young stock).
float CowPackArea() {
    return kCowPackArea * static_cast<float>(FDCOW.NumberOfCows);
}
float HeiferPackArea(float youngStock) {
    const float heifers =
        static_cast<float>(FDCOW.NumberOfOlderHeifers) + static_cast<float>(FDCOW.NumberOfYoungHeifers);
    return kYoungStockPackArea * (BeefFarm() ? youngStock : heifers);
}

// The lot or pack medium of the year: its water profile, and for a bedded
// pack its carbon and nitrogen from one unit of manure and bedding.
void SetUpLotMedium() {
    PackState& pack = Chain.Pack;
    pack.LotFecalNitrogen = 0.0f;
    GENERAL.MediumArea(Medium::LotOrBedding) = 1.0f;
    float profileWater = 0.0f;
    float topWater = 0.0f;
    float evapotranspiration = 0.0f;
    SoilWaterBalance(1, 1, Medium::LotOrBedding, profileWater, topWater, 0.0f, evapotranspiration);
    if (pack.SideLotKind(HousingSideCode::Cows) != LotKind::BeddedPack && pack.SideLotKind(HousingSideCode::Heifers) != LotKind::BeddedPack) return;

    // A pack of one unit of manure and bedding in four thin layers, until the
    // pack's own first day builds it from the year's manure and bedding.
    SoilProfile& profile = Soil.Profile;
    for (int layer = 1; layer <= 4; ++layer) {
        profile.LayerThickness(layer) = 1e-5f;
        Soil.LayerDayRecord(layer, 1, Medium::LotOrBedding) = 1.0f;
    }
    pack.StackDryBulkDensity = 100.0f;
    profile.Saturation = 1.0f;
    profile.FieldCapacity = 0.5f;
    pack.PackDepth = 1.0f;
    pack.PackBeddingDryMatter = 1.0f;
    pack.BeddingNitrogenContent = 0.005f;
    pack.LotFecalNitrogen = 1.0f;
    // The unit medium set up here books no lot nitrogen: the lot's or pack's
    // own set-up on the first day of each side's pass books the year's lot
    // nitrogen over that side's area.
    const int year = GENERAL.RunControl.SimulationYear;
    const float organicN = MANURE.NitrogenBalanceRows(NitrogenRow::LotOrganic, year);
    const float mineralN = MANURE.NitrogenBalanceRows(NitrogenRow::LotMineral, year);
    int out = 0;
    LayerNutrientCycling(1, 1, 1, Medium::LotOrBedding, out);
    MANURE.NitrogenBalanceRows(NitrogenRow::LotOrganic, year) = organicN;
    MANURE.NitrogenBalanceRows(NitrogenRow::LotMineral, year) = mineralN;
}

// The heifers' pass starts the medium's daily gas records afresh.
void ClearLotMediumRecords() {
    for (int d = 1; d <= kDaysPerYear; ++d) {
        Soil.LayerDayTotals(d, Medium::LotOrBedding) = 0.0f;
        for (int layer = 1; layer <= 4; ++layer) Soil.LayerDayRecord(layer, d, Medium::LotOrBedding) = 0.0f;
    }
}

}  // namespace

float YearLotArea() {
    const float youngStock = YoungStockWithOlderHeifers();
    float area = 0.0f;
    switch (GENERAL.CowHousing) {
        case HousingCode::DryLot:
        case HousingCode::FreeStallAndLot:
            area += CowLotArea();
            break;
        case HousingCode::BeddedPack:
            area += CowPackArea();
            break;
        default:
            break;
    }
    switch (GENERAL.HeiferHousing) {
        case HousingCode::DryLot:
        case HousingCode::FreeStallAndLot:
            area += HeiferLotArea(youngStock);
            break;
        case HousingCode::BeddedPack:
            area += HeiferPackArea(youngStock);
            break;
        default:
            break;
    }
    return area;
}

float UreaHydrolysis(float temperature, float urea) {
    const float kelvin = temperature + kCelsiusToKelvin;
    const float vmax = kUreaseVmaxFactor * std::exp(-kUreaseVmaxEnergy / kelvin);
    const float km = kUreaseKmFactor * std::exp(-kUreaseKmEnergy / kelvin);
    return std::min(vmax * urea / (km + urea), urea);
}

const HousingLayout& CurrentHousingLayout() {
    return layout;
}

void ResetHousingEmissionsState() {
    layout = {};
    tanDay = {};
    cowTanLoss = {};
    housingAmmoniaN = {};
}

// ---------------------------------------------------------------------------
// Reads: GENERAL FarmType and housing codes; FDCOW head counts, StockerPeriod,
//        FinishingPeriod, BackgroundingPeriod; MANURE collection code of
//        system 1.
// Writes: the layout; Chain.Manure.LotResidualTan; Chain.Pack HousingSide,
//         SideLotKind, SideHeadCount, SideManureShare and, with a lot or
//         pack, LotFecalNitrogen and the pack placeholders; GENERAL.MediumArea(LotOrBedding);
//         and what the medium's set-up writes.
// ---------------------------------------------------------------------------
const HousingLayout& SetUpHousingYear() {
    const int farmType = GENERAL.FarmType;
    const bool beef = BeefFarm();
    const int cowCode = GENERAL.CowHousing;
    const int heiferCode = GENERAL.HeiferHousing;
    const float floorRemoval = FlushCleaned() ? kFlushedRemoval : kScrapedRemoval;
    PackState& pack = Chain.Pack;
    layout = {};

    // Young stock and the cows' share
    const float cows = static_cast<float>(FDCOW.NumberOfCows);
    const float olderHeifers = static_cast<float>(FDCOW.NumberOfOlderHeifers);
    const float youngHeifers = static_cast<float>(FDCOW.NumberOfYoungHeifers);
    const float y = YoungStockWithOlderHeifers();
    float f = CowExcretionShare();

    // Emitting-area factors; the year's areas and lot TAN start at zero
    layout.EmittingAreaFactor = {{cowCode > HousingCode::FreeStallMechanical ? kHalfEmittingFloor : 1.0f,
                                  heiferCode > HousingCode::FreeStallMechanical ? kHalfEmittingFloor : 1.0f,
                                  1.0f, 1.0f}};
    Chain.Manure.LotResidualTan = {};
    // The stack loads only this year's lot and pack nitrogen.
    Chain.LotTanToStorage = {};
    Soil.HousingNitrogenFractions = {};
    GENERAL.MediumArea(Medium::LotOrBedding) = 0.0f;
    pack.SideLotKind(HousingSideCode::Cows) = LotKindOfHousing(cowCode);
    pack.SideLotKind(HousingSideCode::Heifers) = LotKindOfHousing(heiferCode);
    auto& area = layout.HousingAreas;

    // Cows' side (lot and pack pools are never cleaned)
    switch (cowCode) {
        case HousingCode::DryLot:
            area(HousingArea::CowLot) = CowLotArea();
            pack.HousingSide = HousingSideCode::Cows;
            break;
        case HousingCode::BeddedPack:
            area(HousingArea::CowLot) = CowPackArea();
            pack.SideHeadCount(HousingSideCode::Cows) = cows;
            pack.SideManureShare(HousingSideCode::Cows) = f;
            pack.HousingSide = HousingSideCode::Cows;
            break;
        case HousingCode::TieStall:
            layout.FloorRemovalShare(HousingSideCode::Cows) = kFlushedRemoval;
            area(HousingArea::CowFloor) = kCowTieStallArea * cows;
            break;
        case HousingCode::SlattedFloorPit:
            layout.FloorRemovalShare(HousingSideCode::Cows) = kScrapedRemoval;
            area(HousingArea::CowFloor) = kCowFreeStallArea * cows;
            break;
        default:  // none, free stalls, free stalls and dry lot, low-emission floor
            layout.FloorRemovalShare(HousingSideCode::Cows) = floorRemoval;
            if (cowCode > HousingCode::None) area(HousingArea::CowFloor) = kCowFreeStallArea * cows;
            if (cowCode == HousingCode::FreeStallAndLot) {
                area(HousingArea::CowLot) = CowLotArea();
                pack.HousingSide = HousingSideCode::Cows;
            }
            break;
    }
    if (farmType == FarmTypes::Dairy && cowCode == HousingCode::None) area(HousingArea::CowFloor) = kCowFreeStallArea * cows;

    // Heifers' side
    const float heifers = olderHeifers + youngHeifers;
    const float lotArea = HeiferLotArea(y);
    const float freeStallArea =
        kOlderHeiferFreeStallArea * olderHeifers + kYoungHeiferFreeStallArea * youngHeifers;
    switch (heiferCode) {
        case HousingCode::DryLot:
            area(HousingArea::HeiferLot) = lotArea;
            pack.HousingSide = HousingSideCode::Heifers;
            break;
        case HousingCode::BeddedPack:
            area(HousingArea::HeiferLot) = HeiferPackArea(y);
            pack.SideHeadCount(HousingSideCode::Heifers) = beef ? y : heifers;
            pack.SideManureShare(HousingSideCode::Heifers) = 1.0f - f;
            pack.HousingSide = HousingSideCode::Heifers;
            break;
        case HousingCode::TieStall:
            layout.FloorRemovalShare(HousingSideCode::Heifers) = kScrapedRemoval;
            area(HousingArea::HeiferFloor) = kOlderHeiferTieStallArea * olderHeifers + kYoungHeiferTieStallArea * youngHeifers;
            break;
        case HousingCode::SlattedFloorPit:
            layout.FloorRemovalShare(HousingSideCode::Heifers) = kScrapedRemoval;
            area(HousingArea::HeiferFloor) = freeStallArea;
            break;
        default:
            layout.FloorRemovalShare(HousingSideCode::Heifers) = floorRemoval;
            if (heiferCode > HousingCode::None) area(HousingArea::HeiferFloor) = freeStallArea;
            if (heiferCode == HousingCode::FreeStallAndLot) {
                area(HousingArea::HeiferLot) = lotArea;
                pack.HousingSide = HousingSideCode::Heifers;
            }
            break;
    }

    // Beef farms: the young stock's floor; unhoused cows leave all excretion to the heifers' side
    if (beef) {
        if (heiferCode == HousingCode::BeddedPack || heiferCode > HousingCode::TieStall) {
            area(HousingArea::HeiferFloor) = kBeefYoungStockFloorArea * y;
        } else if (heiferCode == HousingCode::TieStall) {
            area(HousingArea::HeiferFloor) = kBeefYoungStockTieStallArea * y;
        }
        if (cowCode == HousingCode::None) f = 0.0f;
    }
    layout.CowManureShare = f;
    layout.YoungStock = y;

    // Emitting areas
    for (HousingArea a : Each<HousingArea>()) area(a) *= layout.EmittingAreaFactor(a);

    // Lot or pack medium
    if (LotOrPack(cowCode) || LotOrPack(heiferCode)) SetUpLotMedium();
    return layout;
}

// ---------------------------------------------------------------------------
// Reads: GENERAL housing codes, WeatherYear wind, SimulationYear;
//        FDCOW.HousedLiveWeight; Herd MonthlyExcretedN and MonthlyUrine;
//        MANURE CollectedManureYear, PastureManureYear, YearBeddingDryMatter,
//        collection code of system 1, SystemShare; Chain.ConfinementFraction.
// Writes: Chain.Daily TAN of system 1 and organic N of both systems; the
//         ammonia record's series Housing, HousingAndStorage and WholeFarm; the first system's
//         Chain.Manure.LotResidualTan;
//         Chain.Pack HousingSide and LotFecalNitrogen; Soil.MediumDayCount and
//         (heifers) medium 7 of the layer day records; NitrogenBalanceRows
//         row 2 (heifers).
// ---------------------------------------------------------------------------
void HousingAmmoniaPass(int side, const HousingLayout& set) {
    const bool cowsSide = side == HousingSideCode::Cows;
    const int code = cowsSide ? GENERAL.CowHousing : GENERAL.HeiferHousing;
    const float g = cowsSide ? set.CowManureShare : 1.0f - set.CowManureShare;
    const float floorArea = set.HousingAreas(FloorOfSide(side));
    const float lotArea = set.HousingAreas(LotOfSide(side));
    const float factor = set.EmittingAreaFactor(FloorOfSide(side));
    const float removal = set.FloorRemovalShare(side);
    const int floorKind = cowsSide ? SurfaceKind::BarnFloor : SurfaceKind::SecondBarnFloor;
    const bool flush = FlushCleaned();
    const float share1 = MANURE.SystemShare(ManureSystem::First);
    const float share2 = MANURE.SystemShare(ManureSystem::Second);
    const float housed = FDCOW.HousedLiveWeight;
    const int year = GENERAL.RunControl.SimulationYear;
    const float collected = MANURE.CollectedManureYear(year);
    const float manureAndPasture = collected + MANURE.PastureManureYear(year);
    const float bedding = MANURE.YearBeddingDryMatter();
    const float manureYear = CollectedManureWithoutBedding(year);  // the manure's own dry matter [t]
    float fecalYear = 0.0f;
    for (int month = 1; month <= 12; ++month) fecalYear += Herd.MonthlyExcretedN(month, ExcretedNitrogen::Fecal);
    const DailySeries& confinement = Chain.ConfinementFraction;
    SystemDailyManure& daily = Chain.Daily;
    DailyEmissionRecord& ammonia = MANURE.Emissions(Gas::Ammonia);
    PackState& pack = Chain.Pack;

    float floorPool = 0.0f;  // P: TAN on the barn floor [kg N]
    float lotPool = 0.0f;    // Q: TAN on the lot or pack surface [kg N]
    for (int d = 1; d <= kDaysPerYear; ++d) {
        // The medium's day count; the heifers' pass clears its gas records
        if (d == 1) {
            Soil.MediumDayCount = 1;
            if (!cowsSide) ClearLotMediumRecords();
        }

        // The day's excreta
        const float wind = GENERAL.WeatherYear.Wind(d);
        const int m = MonthOfDay(d);
        const float cf = confinement(d);
        const float fecalN = Herd.MonthlyExcretedN(m, ExcretedNitrogen::Fecal);
        const float urineN = Herd.MonthlyExcretedN(m, ExcretedNitrogen::Total) - fecalN;
        const float urea = kUreaShareOfUrineN * urineN;
        const float excretedTan = kTanShareOfFecalN * fecalN + kTanShareOfUrineN * urineN;
        if (cowsSide) tanDay(d) = (excretedTan + urea) * cf;
        float loss = 0.0f;      // L: the side's TAN loss [kg N]
        float ammoniaN = 0.0f;  // N: the side's ammonia N [kg N]
        float lotSoilN = 0.0f;  // O: ammonia N of the lot or pack beyond its surface pool [kg N]

        // The hours of a housed day with urine
        const float monthUrine = Herd.MonthlyUrine(m);
        if (floorArea + lotArea > 0.0f && monthUrine > 0.0f) {
            float urine = factor * cf * monthUrine * g / kDaysPerMonth;
            if (flush) urine = urine * share2 + kFlushUrineFactor * urine * share1;
            const float organicN = kOrganicShareOfFecalN * fecalN + kOrganicShareOfUrineN * urineN;
            daily.OrganicN(d, ManureSystem::First) = cf * share1 * organicN;
            daily.OrganicN(d, ManureSystem::Second) = cf * share2 * organicN;
            const float manure = (cf / housed) * manureYear * g / kDaysPerYearF / kFreshManureDryMatter;
            float added = factor * cf * excretedTan * g;
            if (code == HousingCode::FreeStallAndLot) added *= 0.5f;
            floorPool = added + (1.0f - removal) * floorPool;
            lotPool = added + lotPool;
            const float urea0 = factor * urea /
                                (factor * monthUrine / kDaysPerMonth +
                                 (manureAndPasture - bedding) / kDaysPerYearF / kFreshManureDryMatter);
            float ureaNow = urea0;
            float urineSoFar = 0.0f;   // Va [t]
            float manureSoFar = 0.0f;  // Wa [t]
            pack.LotFecalNitrogen = fecalYear * g * cf;
            const float lotUrineN = kLotShareOfUrineN * urineN * g * cf;

            for (int h = 1; h <= kHoursPerDay; ++h) {
                float temperature = HourlyAirTemperature(d, h);
                const float hydrolysed = UreaHydrolysis(temperature, ureaNow);
                ureaNow = (ureaNow * static_cast<float>(h - 1) + urea0) / static_cast<float>(h) - hydrolysed;
                urineSoFar += urine / kHoursPerDayF;
                manureSoFar += manure / kHoursPerDayF;
                const float pH = flush && (h == 1 || h == 8 || h == 16)
                                     ? kFloorFlushPh
                                     : kFloorFlushPh + kFloorPhRiseOutsideFlushing;
                floorPool += manureSoFar * hydrolysed;
                // A day without urine on the floor has no liquid to emit from.
                const float tanConcentration =
                    urineSoFar > 0.0f ? floorPool / urineSoFar / kKgPerTonne : 0.0f;
                const float airSpeed = BarnAirSpeed(code, temperature, wind);
                const float floorTemperature = BarnFloorTemperature(temperature);

                float surfaceN = 0.0f;  // out1: from the wetted surface [kg N]
                float beyondN = 0.0f;   // out2: from the rest of the lot or pack [kg N]
                if (code == HousingCode::DryLot || code == HousingCode::BeddedPack) {
                    pack.HousingSide = side;
                    if (code == HousingCode::DryLot) {
                        DryLotAmmonia(d, code, h, lotUrineN, lotPool, temperature, wind, lotArea, urine,
                                      surfaceN, beyondN);
                    } else {
                        BeddedPackAmmonia(d, code, h, lotUrineN, lotPool, temperature, wind, lotArea, urine,
                                          surfaceN, beyondN);
                    }
                    lotPool -= surfaceN;
                    loss += surfaceN;
                    lotSoilN += beyondN;
                    ammoniaN = loss + lotSoilN;
                } else if (code == HousingCode::FreeStallAndLot) {
                    pack.HousingSide = side;
                    DryLotAmmonia(d, 1, h, lotUrineN / 2.0f, lotPool, temperature, wind, lotArea,
                                  urine / 2.0f, surfaceN, beyondN);
                    const float floorN =
                        std::min(cf * floorArea *
                                     AmmoniaFlux(SurfaceKind::BarnFloor, floorTemperature, airSpeed,
                                                 tanConcentration, pH, ManureSystem::First),
                                 floorPool);
                    floorPool -= floorN;
                    lotPool -= surfaceN;
                    loss += surfaceN + floorN;
                    lotSoilN += beyondN;
                    ammoniaN = loss + lotSoilN;
                } else {
                    const float floorN = std::min(cf * floorArea *
                                                      AmmoniaFlux(floorKind, floorTemperature, airSpeed,
                                                                  tanConcentration, pH, ManureSystem::First),
                                                  floorPool);
                    floorPool -= floorN;
                    ammoniaN = loss + floorN;
                    loss = ammoniaN;
                }
            }
            // The TAN left on lots and packs, for daily hauling.
            if (code == HousingCode::DryLot || code == HousingCode::BeddedPack) {
                Chain.Manure.LotResidualTan(ManureSystem::First) += std::max(0.0f, g * tanDay(d) - loss);
            }
        } else {
            // No housed urine: the pools start again empty
            floorPool = 0.0f;
            lotPool = 0.0f;
        }

        // TAN to the manure systems
        if (cowsSide) {
            daily.AmmoniacalN(d, ManureSystem::First) = tanDay(d) - loss;
            cowTanLoss(d) = loss;
        } else {
            daily.AmmoniacalN(d, ManureSystem::First) =
                std::max(tanDay(d) - cowTanLoss(d) - loss, kMinimumTanShare * tanDay(d));
        }

        // Ammonia record and the day's housing ammonia N
        const float nh3 = kAmmoniaPerNitrogen * ammoniaN;
        ammonia.AddToHousingAndStorage(Source::Housing, d, nh3);
        housingAmmoniaN(d) = cowsSide ? ammoniaN : housingAmmoniaN(d) + ammoniaN;
    }

    // Close of the heifers' pass: the year's housing volatile loss.
    if (!cowsSide) {
        float sum = 0.0f;
        for (int d = 1; d <= kDaysPerYear; ++d) sum += housingAmmoniaN(d);
        MANURE.NitrogenBalanceRows(NitrogenRow::HousingLoss, year) = sum;
    }
}

namespace {

// The carbon of the year's manure [kg C]: the carbon of the feed eaten
// less what the herd gave off as enteric methane and respiration, in the
// barn and on pasture, and what left in milk and animals (the year's
// excreted carbon, as the year's close books it), plus the carbon of the
// organic bedding; never below none.
float YearManureCarbon() {
    const int y = GENERAL.RunControl.SimulationYear;
    const float excreted = FeedCarbonEaten() - MANURE.CarbonBalanceRows(CarbonRow::MilkAndAnimals, y) -
                           HousedHerdGasCarbon() - GrazingHerdGasCarbon();
    return std::max(0.0f, excreted + MANURE.CarbonBalanceRows(CarbonRow::OwnBedding, y));
}

}  // namespace

// ---------------------------------------------------------------------------
// Reads and writes: see the header.
// ---------------------------------------------------------------------------
void HousingEmissions() {
    // The carbon of the year's manure, whether or not the farm houses it:
    // the year's books compare it with the excreted carbon of the year's close.
    Chain.Manure.ManureCarbon = YearManureCarbon();

    // Set-up
    const HousingLayout& set = SetUpHousingYear();
    const auto& area = set.HousingAreas;
    if (!(FDCOW.HousedLiveWeight > 0.0f) || !(area(HousingArea::CowFloor) + area(HousingArea::HeiferFloor) + area(HousingArea::CowLot) + area(HousingArea::HeiferLot) > 0.0f)) return;

    // Ammonia of the cows' side, then of the heifers' side
    HousingAmmoniaPass(HousingSideCode::Cows, set);
    HousingAmmoniaPass(HousingSideCode::Heifers, set);

    // The excreta's nitrogen the housing took in: the day's TAN and organic N.
    float received = 0.0f;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        received += tanDay(d) + Chain.Daily.OrganicN(d, ManureSystem::First) +
                    Chain.Daily.OrganicN(d, ManureSystem::Second);
    }
    Chain.Manure.HousedNitrogenReceived = received;

    // Manure, volatile solids, methane and carbon dioxide; the housed share
    // of the manure's carbon goes into the barn.
    BarnMethaneAndCarbonDioxide(set, FDCOW.HousedLiveWeight * Chain.Manure.ManureCarbon);
    // Hydrogen sulfide
    BarnHydrogenSulfide(set);
    // Volatile organic compounds
    BarnVoc(set);
}
