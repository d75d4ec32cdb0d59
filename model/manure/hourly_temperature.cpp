// Hourly air temperature from the day's maximum and minimum.
//
// Called by: the barn floors, liquid storage and pasture deposits.
// Calls: nothing.
#include "model/manure/hourly_temperature.h"

#include <cmath>

#include "records/records.h"

// ---------------------------------------------------------------------------
// Reads: GENERAL.WeatherYear maximum and minimum temperature of `day` and of
//        the next day.
// Writes: nothing.
// ---------------------------------------------------------------------------
float HourlyAirTemperature(const int& day, const int& hour) {
    const WeatherYear& weather = GENERAL.WeatherYear;
    const int next = day == kDaysPerYear ? 1 : day + 1;
    const float h = static_cast<float>(hour);

    if (hour <= 4) {
        // The evening curve of the day before carried on (hour 1 stands for
        // hour 25), with this day's own maximum and minimum.
        const float mean = (weather.MaxTemperature(day) + weather.MinTemperature(day)) / 2.0f;
        const float halfRange = (weather.MaxTemperature(day) - weather.MinTemperature(day)) / 2.0f;
        return mean - halfRange * std::tanh((h - 16.5f + 19.0f) / 3.5f);
    }
    if (hour <= 14) {
        // Rising from the early-morning minimum to the afternoon maximum.
        const float mean = (weather.MaxTemperature(day) + weather.MinTemperature(day)) / 2.0f;
        const float halfRange = (weather.MaxTemperature(day) - weather.MinTemperature(day)) / 2.0f;
        return mean + halfRange * std::tanh((h - 4.5f - 5.0f) / 2.5f);
    }
    // Falling towards the next day's minimum.
    const float mean = (weather.MaxTemperature(day) + weather.MinTemperature(next)) / 2.0f;
    const float halfRange = (weather.MaxTemperature(day) - weather.MinTemperature(next)) / 2.0f;
    return mean - halfRange * std::tanh((h - 16.5f - 5.0f) / 3.5f);
}
