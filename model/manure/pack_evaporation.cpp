// Surface evaporation and air humidity of packs and stacks.
//
// Called by: BeddedPackAmmonia, ManureStack. Calls: nothing.
#include "model/manure/pack_evaporation.h"

#include <algorithm>
#include <cmath>

#include "model/manure_state.h"
#include "model/soil_state.h"
#include "records/english_units.h"
#include "records/physical_constants.h"
#include "records/records.h"

namespace {

constexpr float kAtmosphere = 101325.0f;      // [Pa]
constexpr float kDryAirGasConstant = 286.9f;  // [J/(kg K)]
constexpr float kWaterToAirMolarRatio = 0.622f;
// A wet surface raises the pack's surface humidity by this many points at
// saturation.
constexpr float kSurfaceHumidityRise = 40.55f;
// The largest vapour pressure of the humidity ratio, on the scale of a total
// pressure of 100.
constexpr float kMostVapourPressure = 95.0f;
// Wind over the pack in a barn, and over a roofed stack.
constexpr float kShelteredWindShare = 0.5f;
constexpr int kStackUnderRoof = 1;
constexpr int kStackUnderTarp = 2;

// Humidity ratio, dry-air density and vapour density of air at `celsius`
// with relative humidity `rh` [%].
struct AirState {
    float HumidityRatio;  // [kg/kg]
    float DryDensity;     // [kg/m3]
    float VapourDensity;  // [kg/m3]
};

AirState Air(float celsius, float rh) {
    const float es = std::min(100.0f, 0.50806f * std::exp(0.02525f * (kFahrenheitPerCelsiusDegree * celsius +
                                                                      kFahrenheitAtFreezing)));
    const float kelvin = celsius + kCelsiusToKelvin;
    const float saturation = std::exp(77.345f + 0.0057f * kelvin - 7235.0f / kelvin) / std::pow(kelvin, 8.2f);
    const float e = std::min(kMostVapourPressure, rh / 100.0f * es);
    const float ratio = kWaterToAirMolarRatio * e / (100.0f - e);
    const float vapourPressure = rh / 100.0f * saturation;
    const float dryDensity = (kAtmosphere - vapourPressure) / (kDryAirGasConstant * kelvin);
    return {ratio, dryDensity, ratio * dryDensity};
}

}  // namespace

float AmbientRelativeHumidity(float mean, float maximum, float minimum, float rain, float wind,
                              float radiation, float daysSinceRain) {
    const float rh = 95.12932f - 1.61694f * mean - 0.51473f * maximum + 2.065952f * minimum +
                     0.333915f * rain - 0.82365f * wind - 0.48686f * radiation - 0.41371f * daysSinceRain;
    return std::min(rh, 100.0f);
}

void PackEvaporation(const int& day, Medium medium, const int& mode, float& evaporation) {
    PackState& pack = Chain.Pack;
    SoilProfile& profile = Soil.Profile;
    const WeatherYear& weather = GENERAL.WeatherYear;

    // Clear the day's results; count the days since rain.
    pack.EvaporatedWater = {};
    pack.CondensedWater = {};
    profile.DaysSinceRain += 1.0f;
    if (weather.Precipitation(day) > 0.0f) profile.DaysSinceRain = 0.0f;
    if (GENERAL.RunControl.SimulationYear == 1 && Soil.MediumDayCount == 1) profile.DaysSinceRain = 0.0f;

    // Ambient relative humidity.
    const float rh = AmbientRelativeHumidity(
        weather.MeanTemperature(day), weather.MaxTemperature(day), weather.MinTemperature(day),
        weather.Precipitation(day), weather.Wind(day), weather.SolarRadiation(day), profile.DaysSinceRain);

    // Relative humidity at the surface.
    float surfaceRh = 100.0f;
    if (mode == EvaporationMode::Pack) {
        const float wetness = profile.Saturation > 0.0f ? profile.LayerWater(1) / profile.Saturation : 0.0f;
        surfaceRh = std::min(100.0f, rh + kSurfaceHumidityRise * wetness);
    }

    // Temperatures of the air path and the air at each point.
    AxisTable<float, StackAirPoint> temperature;
    temperature(StackAirPoint::Ambient) = weather.MeanTemperature(day);
    temperature(StackAirPoint::Upper) = pack.StackNodeTemperature(StackNode::Layer1);
    temperature(StackAirPoint::Lower) = pack.StackNodeTemperature(StackNode::Layer5);
    temperature(StackAirPoint::Leaving) = pack.StackNodeTemperature(StackNode::Layer1);
    const StackAirPoint last =
        mode == EvaporationMode::Pack ? StackAirPoint::Ambient : StackAirPoint::Leaving;
    AxisTable<float, StackAirPoint> vapour{};  // vapour density at the surface's humidity [kg/m3]
    float ambientVapour = 0.0f;
    for (StackAirPoint point : Each(StackAirPoint::Ambient, last)) {
        const AirState surface = Air(temperature(point), surfaceRh);
        pack.AirHumidityRatio(point, AirCondition::Surface) = surface.HumidityRatio;
        pack.DryAirDensity(point, AirCondition::Surface) = surface.DryDensity;
        vapour(point) = surface.VapourDensity;
        if (point == StackAirPoint::Ambient) {
            const AirState ambient = Air(temperature(point), rh);
            pack.AirHumidityRatio(point, AirCondition::Ambient) = ambient.HumidityRatio;
            pack.DryAirDensity(point, AirCondition::Ambient) = ambient.DryDensity;
            ambientVapour = ambient.VapourDensity;
        }
    }

    // Air properties at the last point.
    const float kelvin = temperature(last) + kCelsiusToKelvin;
    const float diffusivity = 1.139e-9f * std::pow(kelvin, 1.75f);
    const float viscosity = 3.768e-7f * std::pow(kelvin, 0.683f);
    const float density = 353.0f / kelvin;
    const float schmidt = viscosity / density / diffusivity;

    // Wind over the surface.
    float wind = weather.Wind(day);
    if (medium == Medium::LotOrBedding) wind *= kShelteredWindShare;
    if (medium == Medium::Stack) {
        if (MANURE.StackOptions(StackOption::Cover) == kStackUnderRoof) wind *= kShelteredWindShare;
        if (MANURE.StackOptions(StackOption::Cover) == kStackUnderTarp) wind = 0.0f;
    }

    // Mass transfer from the surface.
    const float transfer = 0.00684f * std::exp(0.08794f * wind) * std::pow(schmidt, -0.67f);
    evaporation = transfer * (vapour(StackAirPoint::Ambient) - ambientVapour) * kSecondsPerDay;
    if (mode == EvaporationMode::Pack) return;

    // The stack: the surface's water, then the air rising through the pile.
    pack.EvaporatedWater(EvaporationSite::StackUpper) = evaporation * pack.StackAreas(StackFace::UpperSide);
    AxisTable<float, StackAirPoint> kelvins;
    for (StackAirPoint point : Each<StackAirPoint>()) kelvins(point) = temperature(point) + kCelsiusToKelvin;
    float volume = pack.StackAirFlow(5);  // air entering the lower part [m3/day]
    float carried = ambientVapour;        // its vapour density [kg/m3]
    float upperFlow = 0.0f;
    for (int k = 1; k <= 4; ++k) upperFlow += pack.StackAirFlow(k);
    for (StackAirPoint point : Each(StackAirPoint::Upper, StackAirPoint::Leaving)) {
        float in = carried * volume;
        volume = volume * kelvins(point) / kelvins(Shifted(point, -1));
        if (point == StackAirPoint::Leaving) {
            in += ambientVapour * upperFlow;
            volume += upperFlow * kelvins(StackAirPoint::Leaving) / kelvins(StackAirPoint::Ambient);
        }
        carried = vapour(point);
        const float out = carried * volume;
        const EvaporationSite part =
            point == StackAirPoint::Lower ? EvaporationSite::StackLower : EvaporationSite::StackUpper;
        pack.EvaporatedWater(part) += std::max(0.0f, out - in);
        pack.CondensedWater(part) += std::max(0.0f, in - out);
    }
}
