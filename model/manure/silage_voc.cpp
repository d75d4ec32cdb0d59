// Silage VOC emissions of one silo over its feeding season.
//
// Each compound is followed as a concentration in thin layers of silage: at
// the silo face (three layers, the face being fresh at the start of each
// day), in the feed mixer (one release per load) and in the feed bunk (two
// layers). It moves from a deeper layer to the one above and from the top
// layer into the air with the transfer coefficients of SilageVolatilization.
// A day's three stages together give off at most the compound that the day's
// feed-out holds.
//
// Called by: SetUpSilos. Calls: SilageVolatilization (its formulas, on the
// day's vapour pressures), SilageLayerStep, ArctanResponse, PartnerStoreCode,
// IsFirstStoreOfPair.
#include "model/manure/silage_voc.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <initializer_list>

#include "model/manure/manure_codes.h"
#include "model/media/response_functions.h"
#include "records/physical_constants.h"
#include "records/records.h"

namespace {

// ---------------------------------------------------------------------------
// Constants
// ---------------------------------------------------------------------------

constexpr int kMaxLayers = kSilageLayers;

// Molar masses [g/mol] and Antoine constants A, B, C (mmHg, degC).
constexpr auto kMolarMass = FullTable<CompoundValues>({60.05f, 46.07f, 88.11f, 44.05f});
constexpr auto kAntoine = FullTable<Table2<float, 3, kSilageCompounds>>({
    {7.5596f, 8.20417f, 7.10179f, 6.56149f},
    {1644.05f, 1642.89f, 1244.95f, 822.89f},
    {233.524f, 230.3f, 217.9f, 203.251f},
});
constexpr int kAntoineA = 1;
constexpr int kAntoineB = 2;
constexpr int kAntoineC = 3;
constexpr float kMmHgPerAtmosphere = 760.0f;
// Layer thicknesses scale with the vapour pressures at 0 degC.
constexpr float kThicknessReferenceTemperature = 0.0f;  // [degC]

// Initial concentrations in the silage by SiloKind row [g per g DM].
constexpr auto kInitialConcentration = FullTable<Table2<float, 5, kSilageCompounds>>({
    {0.022f, 0.0094f, 0.0015f, 0.00059f},  // 1 corn silage
    {0.027f, 0.0029f, 0.0005f, 0.0005f},
    {0.028f, 0.003f, 0.0005f, 0.00002f},  // 3 hay-crop silage
    {0.038f, 0.0056f, 0.0005f, 0.00043f},
    {0.005f, 0.002f, 0.0005f, 0.0001f},  // 5 high-moisture grain
});

// Mixer load by MixerSizeCode 1-5 [kg].
constexpr auto kMixerLoad = FullTable<Table<float, 5>>({7000.0f, 8500.0f, 12000.0f, 2000.0f, 4000.0f});

// SilageVolatilization: Raoult's law partition with water at 1000 / 18 mol
// per kg, the gas constant [atm m3 / (mol K)], the solids' particle density
// [kg/m3] and the friction velocity's floor [m/s].
constexpr float kWaterMolesPerKg = kGramsPerKilogram / kWaterMolarMass;
constexpr float kGasConstant = 8.2057e-5f;
constexpr float kParticleDensity = 1600.0f;
constexpr float kMinFrictionVelocity = 0.002f;
// Surface transfer 0.1625 u* + 0.0002 - 0.1257 u*^2 [m/s].
constexpr float kSurfaceTransferSlope = 0.1625f;
constexpr float kSurfaceTransferBase = 0.0002f;
constexpr float kSurfaceTransferCurve = 0.1257f;
// Diffusivity in deeper layers (7.82 u* + 0.0256) x 0.0001 x eps^(10/3) / phi^2 [m2/s].
constexpr float kDiffusivitySlope = 7.82f;
constexpr float kDiffusivityBase = 0.0256f;
constexpr float kDiffusivityScale = 0.0001f;
constexpr float kPorosityExponent = 10.0f / 3.0f;

// Silo face.
constexpr float kFaceFactor = 1.37f;               // face area over the silo's section
constexpr float kShelteredKindFaceFactor = 1.18f;  // corn silage and high-moisture grain
constexpr float kFaceWetDensityShare = 0.95f;
constexpr float kFaceDepth = 1.0f;  // [m]
constexpr float kFaceWindShare = 0.7f;
constexpr float kMinFaceWind = 0.1f;         // [m/s]
constexpr float kShelteredFaceWind = 0.01f;  // towers and bales [m/s]
constexpr float kFrictionPerWind = 0.02f;    // u* = 0.02 w^1.5
constexpr float kFrictionWindExponent = 1.5f;
// Thickness coefficients a1 = max(0.0047, 0.0092095 - 1.47e-05 x rho)
// + 1053.6 rho^-1.668 u*, a2 = 40.486 rho^-1.336 [m]. The density term of
// a1 would fall below zero from a dry matter density of about 626 kg/m3 (a
// tall tower of high-moisture grain); it keeps the least thickness of the
// feed bunk's surface layer, so that the face's top layer never holds a
// negative mass.
constexpr float kLeastLayer1Thickness = 0.0047f;  // of the density term, face and bunk [m]
constexpr float kFaceLayer1Base = 0.0092095f;
constexpr float kFaceLayer1Density = 1.47e-05f;
constexpr float kFaceLayer1Friction = 1053.6f;
constexpr float kFaceLayer1Exponent = -1.668f;
constexpr float kFaceLayer2Scale = 40.486f;
constexpr float kFaceLayer2Exponent = -1.336f;

constexpr int kBeefStepHours = 3;  // farms of FarmType above 2

// Mixer: the load over 100 / dry matter gives its volume.
constexpr float kMixerPercent = 100.0f;
constexpr float kLoadRounding = 0.9f;
// Loads of a day whose flux is added one by one, as a farm's few loads are;
// the identical fluxes of any further loads are added as one product.
constexpr float kLoadsAddedOneByOne = 100.0f;

// Feed bunk.
constexpr float kBunkDryMatter = 0.55f;
constexpr float kBunkDensity = 160.0f;  // [kg DM/m3]
constexpr float kBunkDepth = 0.15f;     // [m]
// Barn wind: from the weather station's log profile down to the bunk.
constexpr float kStationProfile = 11.1111116f;
constexpr float kBarnProfile = 1.3333334f;
constexpr float kBunkHeight = 1.2f;             // [m]
constexpr float kBunkRoughness = 0.15f / 4.0f;  // [m]
constexpr float kBarnWindPerDegree = 0.1f;
constexpr float kMinBarnWind = 0.3f;  // [m/s]
// Thickness coefficient b1 = max(0.0047, 0.0123375 - 5.87e-05 x 160)
// + (1.469 - 0.263 ln 160) u* [m].
constexpr float kBunkLayer1Base = 0.0123375f;
constexpr float kBunkLayer1Density = 5.87e-05f;
constexpr float kBunkLayer1Friction = 1.469f;
constexpr float kBunkLayer1LogDensity = 0.263f;
constexpr int kBeefBunkSteps = 2;
// Share of the bunk still covered by feed: 1 - ArctanResponse(hours).
constexpr float kEatenX0 = 2.0f;
constexpr float kEatenY0 = 0.1f;
constexpr float kEatenStep = 2.1f;
constexpr float kEatenSlope = 0.04f;
constexpr float kMinExposedShare = 0.1f;
constexpr float kLotBunkLaterShare = 0.5f;  // beef farms with a dry lot or no housing

float Friction(float wind) {
    return kFrictionPerWind * std::pow(wind, kFrictionWindExponent);
}

// Whether a layer holds compound m, that is whether its molality c / molar
// mass x DM / (1 - DM) is above 0. With a dry matter of 0.01 or more a
// concentration above 1e-30 g/kg always gives a positive molality, so only
// a smaller one needs the divisions.
constexpr float kSurelyHeld = 1e-30f;
constexpr float kSureDryMatter = 0.01f;
bool HoldsCompound(float c, int m, float dm) {
    return (c > kSurelyHeld && dm >= kSureDryMatter) || c / kMolarMass(m) * dm / (1.0f - dm) > 0.0f;
}

// The vapour pressures of the four compounds at `temperature` [atm].
CompoundValues VapourPressures(float temperature) {
    CompoundValues pressure;
    for (int m = 1; m <= kSilageCompounds; ++m) pressure(m) = SilageVapourPressure(m, temperature);
    return pressure;
}

// SilageVolatilization on the vapour pressures of the temperature.
void Volatilize(float dryMatter, int m, float density, float temperature, float& frictionVelocity, int layer,
                float halfThickness, const CompoundValues& pressure, float& transfer, float& gasFraction,
                float& airPorosity) {
    // Liquid-to-gas concentration ratio from Raoult's law (the molality cancels).
    const float partition = kWaterMolesPerKg * kGasConstant * (temperature + kCelsiusToKelvin) / pressure(m);

    // Wet density, water share, total and air-filled porosity.
    const float wetDensity = density / dryMatter;
    const float water = 1.0f - dryMatter;
    const float porosity = 1.0f - density / kParticleDensity;
    airPorosity = std::max(0.0f, porosity - water * wetDensity / kParticleDensity);

    // Friction velocity and the vapour pressure relative to ethanol's.
    frictionVelocity = std::max(kMinFrictionVelocity, frictionVelocity);
    const float u = frictionVelocity;
    const float ratio = pressure(m) / pressure(SilageCompound::Ethanol);

    const float capacity = partition * wetDensity * water + airPorosity;
    if (layer == 1) {
        // The surface layer.
        transfer =
            std::max(
                0.0f,
                (kSurfaceTransferSlope * u + kSurfaceTransferBase - kSurfaceTransferCurve * u * u) * ratio) /
            capacity;
    } else {
        // Deeper layers: diffusion over the half thickness.
        const float diffusivity = (kDiffusivitySlope * u + kDiffusivityBase) * kDiffusivityScale * ratio *
                                  std::pow(airPorosity, kPorosityExponent) / (porosity * porosity);
        transfer = diffusivity / capacity / halfThickness;
    }

    // Gas fraction.
    gasFraction = 1.0f / capacity;
}

// The day's transfer coefficients of the layers of every compound: they
// depend on the temperature, the wind and the layer, not on the step.
void DayTransfer(SilageLayers& layers, const SilageMedium& medium, float temperature, float& frictionVelocity,
                 const CompoundValues& pressure) {
    for (int m = 1; m <= kSilageCompounds; ++m) {
        for (int j = 1; j <= layers.Count(m); ++j) {
            float gas = 0.0f;
            float air = 0.0f;
            Volatilize(medium.DryMatter, m, medium.Density, temperature, frictionVelocity, j,
                       layers.Thickness(j, m) / 2.0f, pressure, layers.Transfer(j, m), gas, air);
        }
    }
}

// Layers taking part: 3; 2 when the third is empty; 1 when the second is too.
int ActiveFaceLayers(float second, float third) {
    if (third > 0.0f) return 3;
    return second > 0.0f ? 2 : 1;
}

// The days of silo n's feeding season. With both stores of its pair laid
// out as silos, the first store feeds days 1-182 and the second days
// 183-365; a single silo of a pair feeds all year.
struct Season {
    int First;
    int Last;
};
constexpr int kFirstHalfLastDay = 182;

Season FeedingSeason(int n) {
    const auto& silage = Chain.Silage;
    const int partner = PartnerStoreCode(silage.SiloCode(n));
    bool partnerIsSilo = false;
    for (int i = 1; i <= silage.SiloCount; ++i)
        partnerIsSilo = partnerIsSilo || silage.SiloCode(i) == partner;
    if (!partnerIsSilo) return {1, kDaysPerYear};
    return IsFirstStoreOfPair(silage.SiloCode(n)) ? Season{1, kFirstHalfLastDay}
                                                  : Season{kFirstHalfLastDay + 1, kDaysPerYear};
}

// The shares q1-q4 of the day's removed slab of depth r [m] that come from
// face layers 1-3 (thicknesses d1-d3) and from the fresh silage behind them.
Table<float, 4> RemovedShares(float r, float d1, float d2, float d3) {
    if (r <= d1) return {{1.0f, 0.0f, 0.0f, 0.0f}};
    if (r <= d1 + d2) return {{d1 / r, (r - d1) / r, 0.0f, 0.0f}};
    if (r <= d1 + d2 + d3) return {{d1 / r, d2 / r, (r - d1 - d2) / r, 0.0f}};
    return {{d1 / r, d2 / r, d3 / r, (r - d1 - d2 - d3) / r}};
}

// The friction velocity over the feed bunk [m/s] by the housing code.
float BunkFriction(int housing, float wind, float temperature) {
    if (housing < HousingCode::BeddedPack) return Friction(wind);
    if (housing == HousingCode::BeddedPack || housing == HousingCode::FreeStallAndLot ||
        housing == HousingCode::FreeStallNatural) {
        // The station's wind brought down to the barn and over the bunk.
        const float stationFriction = kVonKarman * wind / std::log(kStationProfile);
        const float barnWind = stationFriction / kVonKarman * std::log(kBarnProfile);
        return kVonKarman * barnWind / std::log(kBunkHeight / kBunkRoughness);
    }
    return Friction(std::max(kMinBarnWind, kBarnWindPerDegree * temperature));
}

}  // namespace

// ---------------------------------------------------------------------------
// Reads: the Antoine constants of Chain.Silage.
// ---------------------------------------------------------------------------
float SilageVapourPressure(int compound, float temperature) {
    const auto& antoine = Chain.Silage.AntoineConstants;
    return std::pow(10.0f, antoine(kAntoineA, compound) -
                               antoine(kAntoineB, compound) / (antoine(kAntoineC, compound) + temperature)) /
           kMmHgPerAtmosphere;
}

// ---------------------------------------------------------------------------
// Reads: the Antoine constants of Chain.Silage.
// Writes: nothing but its arguments.
// ---------------------------------------------------------------------------
void SilageVolatilization(const float& dryMatter, const int& compound, const float& density,
                          const float& temperature, float& frictionVelocity, const float& /*molality*/,
                          const int& layer, const float& halfThickness, const int& /*stageKind*/,
                          const int& /*siloType*/, float& transfer, float& gasFraction, float& airPorosity) {
    Volatilize(dryMatter, compound, density, temperature, frictionVelocity, layer, halfThickness,
               VapourPressures(temperature), transfer, gasFraction, airPorosity);
}

// ---------------------------------------------------------------------------
// Writes: nothing but its arguments.
// ---------------------------------------------------------------------------
CompoundValues SilageLayerStep(SilageLayers& layers, const SilageMedium& medium, const float& hours) {
    auto& c = layers.Concentration;
    const auto& depth = layers.Thickness;
    const float dm = medium.DryMatter;
    const float rho = medium.Density;
    const float area = medium.Area;
    CompoundValues emitted;
    for (int m = 1; m <= kSilageCompounds; ++m) {
        float above = 0.0f;  // concentration in the water of the layer above [g/m3]
        for (int j = 1; j <= layers.Count(m); ++j) {
            const float k = HoldsCompound(c(j, m), m, dm) ? layers.Transfer(j, m) : 0.0f;
            const float liquid = c(j, m) * dm / (1.0f - dm) * kGramsPerKilogram;  // [g/m3]
            const float mass = c(j, m) * rho * depth(j, m) * area;                // [g]
            float flux;
            if (j == 1) {
                flux = std::min(mass, k * liquid * kSecondsPerHour * area * hours);
                emitted(m) = flux;
            } else {
                flux = std::min(mass, k * std::max(0.0f, liquid - above) * kSecondsPerHour * area);
                c(j - 1, m) =
                    (c(j - 1, m) * rho * area * depth(j - 1, m) + flux) / (area * depth(j - 1, m) * rho);
            }
            c(j, m) = std::max(0.0f, mass - flux) / (area * depth(j, m) * rho);
            above = liquid;
        }
    }
    return emitted;
}

// ---------------------------------------------------------------------------
// Reads: silo record `silo` and MixerSizeCode of Chain.Silage, GENERAL's
//        weather, FarmType, SilageHerdCode, CowHousing and HeiferHousing,
//        FDCOW.FeedUseRows(FeedUseRow::Intake) of the simulated year.
// Writes: Chain.Silage.AntoineConstants, the silage work arrays of
//         Chain.Manure, series Silo, SilageFeeding and WholeFarm of the VOC record for the season's
//         days, MANURE.VocGroupTotals 1-4.
// ---------------------------------------------------------------------------
void SilageVoc(const int& silo) {
    auto& silage = Chain.Silage;
    auto& work = Chain.Manure;
    assert(silo >= 1 && silo <= silage.SiloCount && "SilageVoc: silo number out of range");
    const auto& weather = GENERAL.WeatherYear;
    auto& voc = MANURE.Emissions(Gas::Voc).Series;

    // Antoine constants; the layer thicknesses scale with the vapour
    // pressures at 0 degC, ethanol being the reference compound.
    for (int i = kAntoineA; i <= kAntoineC; ++i) {
        for (int m = 1; m <= kSilageCompounds; ++m) silage.AntoineConstants(i, m) = kAntoine(i, m);
    }
    const CompoundValues referencePressure = VapourPressures(kThicknessReferenceTemperature);
    const float ethanolPressure = referencePressure(SilageCompound::Ethanol);

    // The silo's values.
    const int kind = silage.SiloKind(silo);
    const int type = silage.SiloType(silo);
    const float faceFactor = (kind == SiloKindCode::CornSilage || kind == SiloKindCode::HighMoistureGrain)
                                 ? kShelteredKindFaceFactor
                                 : kFaceFactor;
    const float dm = silage.SiloDryMatter(silo);
    const float wetDensity = kFaceWetDensityShare * silage.SiloDensity(silo);
    const float faceArea = silage.SiloFaceArea(silo) * faceFactor;
    const float feedOut = silage.SiloFeedOutRate(silo);
    const float rho = dm * wetDensity;  // dry matter density of the face [kg/m3]
    const SilageMedium face{dm, rho, faceArea};
    const bool shelteredFace = type < SiloTypeCode::Bunker || type == SiloTypeCode::Bale;

    const bool beef = GENERAL.FarmType > FarmTypes::Dairy;
    const int hours = beef ? kBeefStepHours : 1;
    const float h = static_cast<float>(hours);
    const int faceSteps = kHoursPerDay / hours;
    const int bunkSteps = beef ? kBeefBunkSteps : kHoursPerDay / hours;

    // The silage's share of the herd's ration. With no feed intake there is
    // no ration to mix or to put in the bunk: the share is 0 and the silage
    // leaves by the face alone.
    const float intake = FDCOW.FeedUseRows(FeedUseRow::Intake, GENERAL.RunControl.SimulationYear);
    const float dailyIntake = intake * kKgPerTonne / kDaysPerYearF;  // [kg DM/day]
    const bool fed = dailyIntake > 0.0f;
    const float share = fed ? feedOut / dailyIntake : 0.0f;
    const bool mixer = fed && GENERAL.SilageHerdCode >= 2;

    // The bunk lies where the cows are housed, or the heifers when the cows
    // have no housing.
    const int housing = GENERAL.CowHousing != HousingCode::None ? GENERAL.CowHousing : GENERAL.HeiferHousing;
    const float bunkArea = fed ? feedOut / share / h / kBunkDensity / kBunkDepth : 0.0f;  // [m2]

    // The feeding season.
    const Season season = FeedingSeason(silo);

    // What holds for every day: the face's second thickness coefficient and
    // the density term of its first, the bunk's area still covered by feed
    // at each step, and the mass of each compound in the day's feed-out [kg].
    const float a1Density = std::max(kLeastLayer1Thickness, kFaceLayer1Base - kFaceLayer1Density * rho);
    const float a1Friction = kFaceLayer1Friction * std::pow(rho, kFaceLayer1Exponent);
    const float a2 = kFaceLayer2Scale * std::pow(rho, kFaceLayer2Exponent);
    Table<float, kHoursPerDay> exposedArea{};
    for (int s = 1; s <= bunkSteps; ++s) {
        const float x = s == 1 ? 1.0f : static_cast<float>(s) * h;
        exposedArea(s) =
            bunkArea *
            std::min(1.0f, std::max(kMinExposedShare,
                                    1.0f - ArctanResponse(x, kEatenX0, kEatenY0, kEatenStep, kEatenSlope)));
        if (beef && housing < HousingCode::BeddedPack) {
            exposedArea(s) = s == 1 ? bunkArea : bunkArea * kLotBunkLaterShare;
        }
    }
    const float bunkLogDensity = std::log(kBunkDensity);
    CompoundValues fedOut;
    for (int m = 1; m <= kSilageCompounds; ++m) fedOut(m) = feedOut * kInitialConcentration(kind, m);

    // Each day of the season.
    for (int d = season.First; d <= season.Last; ++d) {
        const float T = weather.MeanTemperature(d);
        const CompoundValues pressure = VapourPressures(T);
        CompoundValues faceOwn{};
        CompoundValues mixingOwn{};
        CompoundValues bunkOwn{};
        CompoundValues removed{};  // concentration Q of the silage leaving the face [g/g DM]

        // The silo face, fresh at the first step.
        const float faceWind =
            shelteredFace ? kShelteredFaceWind : kFaceWindShare * std::max(kMinFaceWind, weather.Wind(d));
        float faceFriction = Friction(faceWind);
        const float a1 = a1Density + a1Friction * faceFriction;
        SilageLayers layers;
        for (int m = 1; m <= kSilageCompounds; ++m) {
            layers.Thickness(1, m) = a1 * ethanolPressure / referencePressure(m);
            layers.Thickness(2, m) = a2 * ethanolPressure / referencePressure(m);
            layers.Thickness(3, m) =
                std::max(0.0f, kFaceDepth - layers.Thickness(1, m) - layers.Thickness(2, m));
            layers.Count(m) = ActiveFaceLayers(layers.Thickness(2, m), layers.Thickness(3, m));
            for (int j = 1; j <= kMaxLayers; ++j)
                layers.Concentration(j, m) = kGramsPerKilogram * kInitialConcentration(kind, m);
        }
        DayTransfer(layers, face, T, faceFriction, pressure);
        // The steps.
        for (int s = 1; s <= faceSteps; ++s) {
            const CompoundValues flux = SilageLayerStep(layers, face, h);
            for (int m = 1; m <= kSilageCompounds; ++m) faceOwn(m) += flux(m) / kGramsPerKilogram;
        }
        // The day's removed slab.
        const float r = (feedOut / dm) / (wetDensity * faceArea) / h;
        for (int m = 1; m <= kSilageCompounds; ++m) {
            const Table<float, 4> q =
                RemovedShares(r, layers.Thickness(1, m), layers.Thickness(2, m), layers.Thickness(3, m));
            float concentration = 0.0f;
            for (int j = 1; j <= kMaxLayers; ++j)
                concentration += layers.Concentration(j, m) / kGramsPerKilogram * q(j);
            removed(m) = concentration + kInitialConcentration(kind, m) * q(4);
        }

        // The mixer: each load gives off part of what it holds; the
        // silage of the later loads is that left in the first. Every
        // later load starts from the same silage and gives off the same
        // flux, so beyond the first hundred they are counted at once: a
        // herd of any size takes the same time, and no count of loads is
        // converted to an int.
        if (mixer) {
            const float volume = kMixerLoad(silage.MixerSizeCode) / (kMixerPercent / dm);
            const float loads = std::floor(feedOut / (kMixerPercent / dm) / volume / share + kLoadRounding);
            for (int m = 1; m <= kSilageCompounds && loads >= 1.0f; ++m) {
                float transfer = 0.0f;
                float gas = 0.0f;
                float air = 0.0f;
                Volatilize(dm, m, rho, T, faceFriction, 1, 0.0f, pressure, transfer, gas, air);
                // One load of silage of concentration removed(m): its flux
                // [g] and the concentration it leaves [g/g DM].
                auto mixLoad = [&](float& left) {
                    const float c = kGramsPerKilogram * removed(m);
                    const float mass = c * kMixerPercent * volume;
                    const float flux =
                        std::min(mass, c * dm / (1.0f - dm) * kGramsPerKilogram * gas * volume * air);
                    left = std::max(0.0f, mass - flux) / (kMixerPercent * volume) / kGramsPerKilogram;
                    return flux;
                };
                float left = 0.0f;
                mixingOwn(m) += mixLoad(left) / kGramsPerKilogram;
                removed(m) = left;
                if (loads < 2.0f) continue;
                const float later = mixLoad(left) / kGramsPerKilogram;
                for (float load = 2.0f; load <= std::min(loads, kLoadsAddedOneByOne); load += 1.0f)
                    mixingOwn(m) += later;
                if (loads > kLoadsAddedOneByOne) mixingOwn(m) += (loads - kLoadsAddedOneByOne) * later;
            }
        }

        // The feed bunk, holding the ration with the silage's share.
        if (fed) {
            float bunkFriction = BunkFriction(housing, weather.Wind(d), T);
            const float b1 =
                std::max(kLeastLayer1Thickness, kBunkLayer1Base - kBunkLayer1Density * kBunkDensity) +
                (kBunkLayer1Friction - kBunkLayer1LogDensity * bunkLogDensity) * bunkFriction;
            SilageLayers bunk;
            for (int m = 1; m <= kSilageCompounds; ++m) {
                bunk.Thickness(1, m) = b1 * ethanolPressure / referencePressure(m);
                bunk.Thickness(2, m) = std::max(0.0f, kBunkDepth - bunk.Thickness(1, m));
                bunk.Count(m) = bunk.Thickness(2, m) > 0.0f ? 2 : 1;
                const float fresh = kGramsPerKilogram * removed(m) * share;
                bunk.Concentration(1, m) = fresh;
                bunk.Concentration(2, m) = fresh;
            }
            DayTransfer(bunk, {kBunkDryMatter, kBunkDensity, bunkArea}, T, bunkFriction, pressure);
            for (int s = 1; s <= bunkSteps; ++s) {
                const CompoundValues flux =
                    SilageLayerStep(bunk, {kBunkDryMatter, kBunkDensity, exposedArea(s)}, h);
                for (int m = 1; m <= kSilageCompounds; ++m) bunkOwn(m) += flux(m) / kGramsPerKilogram;
            }
        }

        // The silage gives off no more of a compound than the day's feed-out
        // holds. The face starts each day fresh and the mixer and the bunk
        // count the compound over the whole ration, so the three stages
        // together can exceed it. The feed-out passes the face, the mixer and
        // the bunk in turn: each stage gives off at most what the ones before
        // left of it (all of it when a face too vast for the float range
        // gives no number).
        for (int m = 1; m <= kSilageCompounds; ++m) {
            float left = fedOut(m);
            for (float* stage : {&faceOwn(m), &mixingOwn(m), &bunkOwn(m)}) {
                if (!(*stage <= left)) *stage = left;
                left -= *stage;
            }
        }

        // The day's results: the work arrays of all silos so far, the VOC
        // series from them, the group totals from this silo's own emissions.
        float siloSeries = 0.0f;
        float feedingSeries = 0.0f;
        for (int m = 1; m <= kSilageCompounds; ++m) {
            work.SilageFaceEmission(d, m) += faceOwn(m);
            work.SilageMixingEmission(d, m) += mixingOwn(m);
            work.SilageBunkEmission(d, m) += bunkOwn(m);
            siloSeries += kSilageOzoneWeight(m) * work.SilageFaceEmission(d, m);
            feedingSeries +=
                kSilageOzoneWeight(m) * (work.SilageMixingEmission(d, m) + work.SilageBunkEmission(d, m));
            MANURE.VocGroupTotals(m) += faceOwn(m) + mixingOwn(m) + bunkOwn(m);
        }
        voc(VocSource::Silo, d) = siloSeries;
        voc(VocSource::SilageFeeding, d) = feedingSeries;
        voc(VocSource::WholeFarm, d) = siloSeries + feedingSeries;
    }
}
