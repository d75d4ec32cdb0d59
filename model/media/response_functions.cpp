// Response functions of temperature, water-filled pore space, rain and herd
// size for the layered media and the manure chain.
//
// Called by: PastureSoil, SoilN2O, LayerNutrientCycling, StackGasTransport,
// BeddedPackGases, PastureDeposits, SilageVoc.
// Calls: medium::IsManureMedium.
#include "model/media/response_functions.h"

#include <algorithm>
#include <cmath>

#include "model/herd_state.h"
#include "model/manure_state.h"
#include "model/media/medium_constants.h"
#include "model/soil_state.h"
#include "records/records.h"

namespace {

// The arctan curve uses pi rounded to five decimals.
constexpr float kArctanPi = 3.14159f;

// Sand content of the lot surface: the mean of 62 % and the sand of soil type 12.
constexpr float kLotSandBase = 62.0f;
constexpr float kPackSand = 60.0f;
constexpr float kStackSand = 50.0f;
constexpr float kCoarseSandLimit = 55.0f;  // above it the coarse-texture curves apply

// Parameters of the ten-day temperature curve of the trace-gas modifier.
constexpr float kTraceX0 = 15.4f;
constexpr float kTraceY0 = 11.75f;
constexpr float kTraceStep = 29.7f;
constexpr float kTraceSlope = 0.031f;
constexpr float kTraceReferenceTemperature = 30.0f;
constexpr float kTraceTemperatureFloor = 0.01f;
constexpr float kHeavyRain = 10.0f;  // [mm] rain that raises the kind-1 rain factor

// Herd-size caps.
constexpr int kMaxDairyCows = 20000;
constexpr float kMaxBeefAnimals = 99500.0f;
constexpr float kBeefLinearLimit = 10000.0f;

// State kept between calls.
struct ResponseState {
    float HerdBase;     // herd-size base H of the latest call on an animal farm
    float HerdProduct;  // S: the latest call's factor before TraceGasModifier; kind 2 starts from it
    float WfpsSand;     // sand selected by the last WfpsResponse call [%]
    float TraceSand;    // sand selected by the last TraceGasModifier call [%]
};
ResponseState state{};

float WeatherRain(int day) {
    return GENERAL.WeatherYear.Precipitation(day);
}

}  // namespace

void ResetResponseFunctionState() {
    state = {};
}

bool CurrentSideIsPack() {
    const int side = Chain.Pack.HousingSide;
    return side >= HousingSideCode::Cows && side <= HousingSideCode::Pasture && Chain.Pack.SideLotKind(side) == LotKind::BeddedPack;
}

float SoilSand(int soilType) {
    return MANURE.SoilTypeTable(SoilRow::Sand, soilType);
}

float ArctanResponse(const float& x, const float& x0, const float& y0, const float& step,
                     const float& slope) {
    return ArctanRise(x, x0, y0, step, slope, kArctanPi);
}

float TemperatureResponse(const float& t, const float& tOpt, const float& t0, const float& a,
                          const float& b) {
    if (t0 == tOpt) return 0.0f;
    const float x = (t0 - t) / (t0 - tOpt);
    if (x <= 0.0f) return 0.0f;
    return std::pow(x, a) * std::exp(a * (1.0f - std::pow(x, b)) / b);
}

namespace {

// The water response of `medium`, or of methane oxidation when
// `methaneOxidation` (its curve replaces the medium's).
float WaterFilledResponse(Medium medium, bool methaneOxidation, float& wfps) {
    if (wfps > 100.0f) wfps = 100.0f;

    // Sand content; the pack rule and then the stack rule override the medium's.
    if (!medium::IsManureMedium(medium)) {
        state.WfpsSand = SoilSand(GENERAL.SoilType);
    } else if (medium == Medium::LotOrBedding) {
        state.WfpsSand = (kLotSandBase + SoilSand(medium::kLotSoilType)) / 2.0f;
    }
    if (CurrentSideIsPack()) state.WfpsSand = kPackSand;
    if (medium == Medium::Stack) state.WfpsSand = kStackSand;

    const float w = wfps / 100.0f;
    float a, b, p, q;
    if (state.WfpsSand > kCoarseSandLimit) {
        a = w / 0.5f;
        b = (w - 1.5f) / -1.0f;
        p = 2.25f;
        q = 4.5f;
    } else {
        a = w / 0.65f;
        b = (w - 1.2f) / -0.5500001f;
        p = 2.954545f;
        q = 2.5f;
    }
    if (methaneOxidation) {
        a = w / 0.15f;
        b = (w - 0.9f) / -0.75f;
        p = 1.0f;
        q = 5.0f;
    }
    // Above 90 % the methane curve's second factor turns negative; a rate
    // factor is never below 0.
    return std::max(0.0f, std::pow(a, p) * std::pow(b, q));
}

}  // namespace

// Reads: GENERAL.SoilType, MANURE.SoilTypeTable (sand), Chain.Pack.HousingSide
// and SideLotKind.
float WfpsResponse(Medium medium, float& wfps) {
    return WaterFilledResponse(medium, false, wfps);
}

float MethaneOxidationResponse(float& wfps) {
    return WaterFilledResponse(Medium::Stack, true, wfps);
}

// Reads: GENERAL.WeatherYear (maximum and minimum temperature of the ten days
// before `day`, rain of the day), GENERAL.SoilType, MANURE.SoilTypeTable,
// Soil.Profile (LayerWater(1), Saturation), Chain.Pack (HousingSide,
// SideLotKind, PackWaterFilledFraction).
float TraceGasModifier(const int& day, const int& kind, const float& water, Medium medium) {
    const WeatherYear& weather = GENERAL.WeatherYear;

    // Mean temperature of the ten days before today, wrapping to the end of
    // the same weather year.
    float tenDay = 0.0f;
    for (int i = 1; i <= 10; ++i) {
        int d = day - i;
        if (d < 1) d += kDaysPerYear;
        tenDay += (weather.MaxTemperature(d) + weather.MinTemperature(d)) / 20.0f;
    }
    float ft = std::max(ArctanResponse(tenDay, kTraceX0, kTraceY0, kTraceStep, kTraceSlope),
                        kTraceTemperatureFloor) /
               ArctanResponse(kTraceReferenceTemperature, kTraceX0, kTraceY0, kTraceStep, kTraceSlope);

    // Relative water of the medium; a profile without pore space holds none.
    const float saturation = Soil.Profile.Saturation;
    const float wet = (kind == 2) ? water : Soil.Profile.LayerWater(1);
    float w = saturation > 0.0f ? std::min(wet, saturation) / saturation : 0.0f;

    const bool pack = CurrentSideIsPack();
    if (!medium::IsManureMedium(medium)) {
        state.TraceSand = SoilSand(GENERAL.SoilType);
    } else if (medium == Medium::LotOrBedding) {
        state.TraceSand = (kLotSandBase + SoilSand(medium::kLotSoilType)) / 2.0f;
    }
    if (pack) {
        state.TraceSand = kPackSand;
        w = Chain.Pack.PackWaterFilledFraction;
    }
    w = std::min(w, 1.27f);
    w = std::max(w, 0.0012f);

    float fm;
    if (state.TraceSand > kCoarseSandLimit) {
        fm = std::pow((w - 1.7f) / -1.1500001f, 6.648115f) * std::pow((w + 0.007f) / 0.55700004f, 3.22f);
    } else {
        fm = std::pow((w - 1.27f) / -0.66999996f, 3.1776884f) * std::pow((w - 0.0012f) / 0.5988f, 2.84f);
    }
    if (pack) ft = 1.0f;

    float fr;
    if (kind == 1) {
        fr = 1.0f;
        if (weather.Precipitation(day) > kHeavyRain) {
            fr = 1.5f;
            fm = 1.0f;
        }
    } else {
        fr = ShortRainPulse(day);
    }
    if (medium == Medium::LotOrBedding && pack) fr = 1.0f;

    return ft * fm * fr;
}

// Reads: GENERAL.WeatherYear.Precipitation of the week up to `day`.
void RainPulse(const int& day, float& result) {
    float largest = 0.0f;
    for (int k = std::max(1, day - 6); k <= day; ++k) {
        const float n = static_cast<float>(day - k + 1);
        const float rain = WeatherRain(k);
        float v;
        if (rain > 15.0f) {
            v = 4.615f * std::exp(-0.208f * n);
        } else if (rain >= 5.0f) {
            v = 3.67f * std::exp(-0.384f * n);
        } else if (rain > 0.0f) {
            v = 2.8f * std::exp(-0.805f * n);
        } else {
            v = 1.0f;
        }
        largest = std::max(largest, v);
    }
    result = largest;
}

// Reads: GENERAL.WeatherYear.Precipitation of the four days up to `day`.
float ShortRainPulse(const int& day) {
    float largest = 0.0f;
    for (int k = std::max(1, day - 3); k <= day; ++k) {
        const float n = static_cast<float>(day - k + 1);
        const float rain = WeatherRain(k);
        float v;
        if (rain > 15.0f) {
            v = 2.3075f * std::exp(-0.208f * n);
        } else if (rain >= 5.0f) {
            v = 1.835f * std::exp(-0.384f * n);
        } else {
            v = 1.0f;
        }
        largest = std::max(largest, v);
    }
    return largest;
}

// Reads: GENERAL.WeatherYear.MaxTemperature.
float MonthlyTmaxTable() {
    const DailySeries& tmax = GENERAL.WeatherYear.MaxTemperature;
    float warmest = 0.0f;
    for (int start = 1; start <= kDaysPerYear - 29; ++start) {
        float sum = 0.0f;
        for (int d = start; d < start + 30; ++d) sum += tmax(d);
        warmest = std::max(warmest, sum / 30.0f);
    }
    return warmest;
}

// Reads: GENERAL.FarmType, FDCOW head counts and months on the farm,
// Herd.MonthlyExcretedN(kYearSumMonth, ExcretedNitrogen::Fecal). Keeps H and S between calls.
void HerdSizeFactor(Medium medium, const int& day, const float& water, const int& kind, float& result) {
    // Herd-size base; a crop farm keeps the last one.
    const int farmType = GENERAL.FarmType;
    if (farmType == FarmTypes::Dairy) {
        const int cows = std::min(FDCOW.NumberOfCows, kMaxDairyCows);
        // A dairy without cows has no herd to scale by.
        state.HerdBase = cows > 0 ? 187.01f - 18.24f * std::log(static_cast<float>(cows)) : 0.0f;
    } else if (farmType == FarmTypes::Beef || farmType == FarmTypes::BeefBackgrounding) {
        float animals = (static_cast<float>(FDCOW.NumberOfOlderHeifers) * FDCOW.BackgroundingPeriod +
                         static_cast<float>(FDCOW.NumberOfStockers * FDCOW.StockerPeriod) +
                         static_cast<float>(FDCOW.NumberOfFinishing) * FDCOW.FinishingPeriod) /
                        12.0f;
        animals = std::min(animals, kMaxBeefAnimals);
        state.HerdBase =
            animals <= kBeefLinearLimit ? 92.967f - 0.0062f * animals : 36.218f * std::exp(-3e-05f * animals);
    }

    if (kind == 1) {
        state.HerdProduct = state.HerdBase * Herd.MonthlyExcretedN(kYearSumMonth, ExcretedNitrogen::Fecal);
    } else {
        // Without manure (a product of 0) there is nothing to scale.
        state.HerdProduct =
            state.HerdProduct > 0.0f ? std::max(3.5047f - 0.26f * std::log(state.HerdProduct), 1.0f) : 0.0f;
    }
    result = state.HerdProduct * TraceGasModifier(day, kind, water, medium);
}
