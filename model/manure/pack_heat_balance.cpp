// Heat balance of packs and stacks.
//
// Called by: BeddedPackAmmonia, ManureStack. Calls: nothing.
#include "model/manure/pack_heat_balance.h"

#include <algorithm>
#include <cmath>

#include "model/manure_state.h"
#include "model/soil_state.h"
#include "records/physical_constants.h"
#include "records/records.h"

namespace {

constexpr float kTopThickness = 1.0f;         // compartment 1 [cm]
constexpr float kWaterHeat = 4180.0f;         // specific heat of water [J/(kg K)]
constexpr float kAirHeat = 1006.0f;           // specific heat of air [J/(kg K)]
constexpr float kLatentHeat = 2.37f;          // [MJ/kg]
constexpr float kDecompositionHeat = 20.0f;   // [MJ/kg C]
constexpr float kAirConductivity = 0.025f;    // [W/(m K)]
constexpr float kConductionDistance = 0.81f;  // between the stack's parts [m]
constexpr float kSearchStep = 1.0f;           // [degC]
constexpr float kPackStart = 30.0f;           // a new pack [degC]
constexpr float kHotStack = 40.0f;            // [degC]
constexpr float kFreezingWindShare = 0.3f;

PackHeatDay last{};

float ShareOf(float num, float den) {
    return den > 0.0f ? num / den : 0.0f;
}

// Raises `t` in search steps until h1 t1 + h t reaches `target`, at least one
// step when the target is above 0; returns the steps taken. A compartment
// without heat capacity keeps its restart value.
int Search(float base, float h, float& t, float target) {
    if (!(target > 0.0f) || !(h > 0.0f)) return 0;
    int steps = 0;
    do {
        t += kSearchStep;
        ++steps;
    } while (base + h * t < target && steps < kMostHeatSearchSteps);
    return steps;
}

}  // namespace

float BarnAirTemperature(float air) {
    if (air > 20.0f) return air - (air - 16.0f) / 7.0f;
    if (air < 6.0f) return air + 4.0f * (6.0f - air) / 7.0f;
    return air;
}

float PackSurfaceWind(float wind, float air) {
    const float u = air <= 0.0f ? kFreezingWindShare * wind : wind;
    const float friction = kVonKarman * u / std::log(11.111112f);
    return friction / kVonKarman * std::log(1.3333334f);
}

const PackHeatDay& LastPackHeatDay() {
    return last;
}

void PackHeatBalance(const int& day, Medium medium, const int& index, const int& compartments) {
    PackState& pack = Chain.Pack;
    const WeatherYear& weather = GENERAL.WeatherYear;
    const bool stack = medium == Medium::Stack;
    const int n = compartments;
    const float air = weather.MeanTemperature(day);
    const float area = GENERAL.MediumArea(medium);  // [ha]
    const bool firstDay = Soil.MediumDayCount == 1;
    last = {};

    // Air density and viscosity.
    const float airKelvin = air + kCelsiusToKelvin;
    const float rho = 353.0f / airKelvin;
    const float mu = 3.768e-7f * std::pow(airKelvin, 0.683f);

    // Compartments: temperature, dry matter and water.
    Table<float, 3> t;
    t(1) = pack.StackNodeTemperature(StackNode::Surface);
    t(2) = pack.StackNodeTemperature(StackNode::Layer1);
    t(3) = pack.StackNodeTemperature(StackNode::Layer5);
    const float depth = pack.PackDepth;
    const float topShare = ShareOf(kTopThickness, Soil.Profile.LayerThickness(1));
    Table<float, 3> dm{};
    Table<float, 3> water{};
    dm(1) = pack.StackDryMatter(index, StackPart::Upper) * std::min(1.0f, ShareOf(kTopThickness, depth));
    dm(2) = pack.StackDryMatter(index, StackPart::Upper) - dm(1);
    water(1) = std::min(1.0f, topShare) * pack.StackLayerWater(1);
    for (int k = 1; k <= 4; ++k) water(2) += pack.StackLayerWater(k);
    water(2) -= water(1);
    if (stack) {
        dm(3) = pack.StackDryMatter(index, StackPart::Lower);
        water(3) = pack.StackWater(index, StackPart::Lower);
    }

    // Microbial carbon of the day before [kg C/ha].
    Table<float, 3> carbon{};
    if (!firstDay) {
        carbon(1) = kCarbonPerCarbonDioxide * topShare * Soil.LayerDayRecord(1, day, medium);
        carbon(2) =
            kCarbonPerCarbonDioxide *
            (Soil.LayerDayRecord(2, day, medium) + Soil.LayerDayRecord(3, day, medium) +
             Soil.LayerDayRecord(4, day, medium) + (1.0f - topShare) * Soil.LayerDayRecord(1, day, medium));
        if (stack) carbon(3) = kCarbonPerCarbonDioxide * Soil.LayerDayRecord(5, day, medium);
    }

    // Start values of a new pack or pile.
    if (!stack && firstDay) t = {{kPackStart, kPackStart, kPackStart}};
    if (stack && (firstDay || pack.PileFormed == 1)) t = {{air + 1.0f, air + 1.0f, air + 1.0f}};

    // Heat capacities [MJ/K]; a compartment without mass has none.
    Table<float, 3> h{};
    for (int c = 1; c <= n; ++c) {
        const float mass = dm(c) + water(c);
        if (!(mass > 0.0f) || !(dm(c) > 0.0f)) continue;
        const float moisture = water(c) / mass;
        const float solidsHeat =
            (0.68298f + 0.025662f * t(c) + 0.01306f * 100.0f * moisture) * kJoulesPerKilojoule;
        h(c) = std::max(0.0f, (dm(c) * solidsHeat + kWaterHeat * water(c)) / 1e6f);
    }
    last.StartHeat = h(1) * t(1) + h(2) * t(2);

    // Microbial heat and evaporation.
    if (!firstDay) {
        Table<float, 3> gain{};
        Table<float, 3> lost{};
        for (int c = 1; c <= n; ++c) gain(c) = kDecompositionHeat * carbon(c) * area;
        Table<float, 3> content;
        for (int c = 1; c <= n; ++c) content(c) = std::max(0.0f, h(c) * t(c));
        // The pack's evaporation or the stack's upper part's: the other is 0.
        const float upperEvaporation = kLatentHeat * (pack.EvaporatedWater(EvaporationSite::Pack) +
                                                      pack.EvaporatedWater(EvaporationSite::StackUpper));
        lost(1) = std::min(content(1), upperEvaporation);
        lost(2) = std::min(std::max(0.0f, upperEvaporation - lost(1)), content(2));
        if (stack) {
            lost(3) = std::min(content(3), kLatentHeat * pack.EvaporatedWater(EvaporationSite::StackLower));
            if (t(3) < kHotStack && pack.StackHeatedFlag == 0) lost(3) = 0.0f;
        }
        for (int c = 1; c <= n; ++c) {
            if (h(c) > 0.0f) t(c) += (gain(c) - lost(c)) / h(c);
        }
        last.Microbial = gain(1) + gain(2);
        last.Evaporation = lost(1) + lost(2);
    }

    // Heat to keep.
    float upperHeat = h(1) * t(1) + h(2) * t(2);
    float lowerHeat = h(3) * t(3);

    // Loss to the surroundings.
    float restart = air + 1.0f;
    if (!stack) {
        const float barn = BarnAirTemperature(air);
        restart = barn + 1.0f;
        const float surfaceWind = PackSurfaceWind(weather.Wind(day), air);
        const float packTemperature = ShareOf(upperHeat, h(1) + h(2));
        pack.StackPartTemperature(StackPart::Upper) = packTemperature;
        const float side = std::sqrt(kSquareMetresPerHectare * area);
        const float film = (packTemperature + barn) / 2.0f + kCelsiusToKelvin;
        const float excess = std::max(0.0f, packTemperature - barn);
        const float grashof = side * side * side * rho * rho * 9.81f * (1.0f / film) * excess / (mu * mu);
        const float reynolds = side * surfaceWind * rho / mu;
        const float coefficient =
            side > 0.0f ? kAirConductivity *
                              (0.13f * std::pow(grashof, 0.33f) + 0.032f * std::pow(reynolds, 0.8f)) / side
                        : 0.0f;
        last.Loss = coefficient * kSquareMetresPerHectare * area * excess * kSecondsPerDay / 1e6f;
        upperHeat = std::max(0.0f, upperHeat - last.Loss);
    } else {
        float upperFlow = 0.0f;
        for (int k = 1; k <= 4; ++k) upperFlow += pack.StackAirFlow(k);
        const float lowerFlow = pack.StackAirFlow(5);
        const float w1 = pack.AirHumidityRatio(StackAirPoint::Ambient, AirCondition::Ambient);
        const float w2 = pack.AirHumidityRatio(StackAirPoint::Upper, AirCondition::Surface);
        const float w3 = pack.AirHumidityRatio(StackAirPoint::Lower, AirCondition::Surface);
        const float dryDensity = pack.DryAirDensity(StackAirPoint::Ambient, AirCondition::Ambient);
        const float water = kWaterHeat / kJoulesPerKilojoule;
        const float dryAir = kAirHeat / kJoulesPerKilojoule;
        last.Loss = upperFlow * dryDensity * (water * (w2 * t(2) - w1 * t(1)) + dryAir * (t(2) - t(1))) /
                    kKilojoulesPerMegajoule;
        const float lowerLoss = lowerFlow * dryDensity *
                                (water * (w3 * t(3) - w2 * t(2)) + dryAir * (t(3) - t(2))) /
                                kKilojoulesPerMegajoule;
        // Remaining heat.
        upperHeat = std::max(0.0f, upperHeat - last.Loss);
        lowerHeat = std::max(0.0f, lowerHeat - lowerLoss);
    }
    last.StoredHeat = upperHeat;
    last.Restart = restart;
    last.StepHeat = h(2);

    // New temperatures by search upward from the restart value.
    t = {{restart, restart, restart}};
    last.RestartHeat = h(1) * t(1) + h(2) * t(2);
    last.Steps = Search(h(1) * t(1), h(2), t(2), upperHeat);
    if (stack) Search(0.0f, h(3), t(3), lowerHeat);
    last.FoundHeat = h(1) * t(1) + h(2) * t(2);

    // Conduction between the stack's parts.
    if (stack && h(2) > 0.0f && h(3) > 0.0f) {
        const float conductivity = (0.5427f * (pack.PackWaterRatio + pack.StackLowerWaterRatio) / 2.0f *
                                        pack.StackDryBulkDensity / kKgPerCubicMetrePerGramPerCm3 +
                                    0.0509f) *
                                   kSecondsPerDay / 1e6f;
        float conducted = (t(3) - t(2)) * conductivity * (pack.StackAreas(StackFace::LowerSide) / 2.0f) /
                          kConductionDistance;
        // A day's conduction brings the two parts at most to their common
        // temperature: a thin upper part over a large lower one would
        // otherwise overshoot it and swing hundreds of degrees beyond.
        const float toCommon = (t(3) - t(2)) * (h(2) * h(3) / (h(2) + h(3)));
        conducted = t(3) > t(2) ? std::min(conducted, toCommon) : std::max(conducted, toCommon);
        t(2) += conducted / h(2);
        t(3) -= conducted / h(3);
    }

    // Write back.
    pack.StackNodeTemperature(StackNode::Surface) = t(1);
    for (StackNode node : Each(StackNode::Layer1, StackNode::Layer4)) pack.StackNodeTemperature(node) = t(2);
    pack.StackPartTemperature(StackPart::Upper) = ShareOf(h(1) * t(1) + h(2) * t(2), h(1) + h(2));
    if (stack) {
        pack.StackNodeTemperature(StackNode::Layer5) = t(3);
        pack.StackPartTemperature(StackPart::Lower) = t(3);
        if (pack.StackNodeTemperature(StackNode::Layer5) > kHotStack) pack.StackHeatedFlag = 1;
    }
}
