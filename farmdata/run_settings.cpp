// The run settings stored into the farm record before a run.
//
// Called by: the run dialog, the headless run tools, tests and benchmarks.
// Calls: CountWeatherYears, platform::ShowMessage.
#include "farmdata/run_settings.h"

#include <algorithm>
#include <cmath>

#include "farmdata/platform.h"
#include "farmdata/text.h"
#include "farmdata/weather_file.h"

namespace {
constexpr const char* kNameTooLong = "Enter no more than 39 characters.";
}  // namespace

WeatherFileInfo CountWeatherFile(const std::string& fileName) {
    WeatherFileInfo info;
    info.Years = CountWeatherYears(fileName, info.HeaderValue1, info.HeaderValue3, info.HeaderValue5);
    return info;
}

int SimulatedYears(int requestedYears, int fileYears) {
    return std::max(0, std::min({requestedYears, fileYears, kMostSimulatedYears}));
}

bool StoreRunSettings(FarmRecord& farm, const RunSettings& settings, const WeatherFileInfo& weather) {
    if (settings.WeatherFileName.size() > kRunNameLength || settings.OutputBaseName.size() > kRunNameLength) {
        platform::ShowMessage(kNameTooLong);
        return false;
    }
    CopyText(farm.WeatherFileName, settings.WeatherFileName);
    CopyText(farm.OutputBaseName, settings.OutputBaseName);
    farm.WeatherFileYears = weather.Years;
    farm.NumberOfYears = SimulatedYears(settings.RequestedYears, weather.Years);
    farm.FirstWeatherYear = weather.Years - farm.NumberOfYears + 1;
    farm.UnitSystem = static_cast<std::int8_t>(settings.UnitSystem);
    farm.WeatherHeaderValue1 = std::fabs(weather.HeaderValue1);
    farm.WeatherHeaderValue3 = weather.HeaderValue3;
    farm.RainNitrogen = weather.HeaderValue5;
    return true;
}

bool ApplyRunSettings(FarmRecord& farm, const RunSettings& settings) {
    return StoreRunSettings(farm, settings, CountWeatherFile(settings.WeatherFileName));
}
