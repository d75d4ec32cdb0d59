// The run settings stored into the farm record before a run.
//
// Called by: the run dialog, the headless run tools, tests and benchmarks.
// Calls: CountWeatherYears, platform::ShowMessage.
#include "farmdata/run_settings.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "farmdata/platform.h"
#include "farmdata/text.h"
#include "farmdata/weather_file.h"

namespace {
constexpr const char* kNameTooLong = "Enter no more than 39 characters.";
}  // namespace

bool HoldsFolderSeparator(std::string_view name) {
    return name.find_first_of("/\\") != std::string_view::npos;
}

std::string OutputNameProblem(std::string_view name) {
    if (name.empty()) return "Please enter an output name: it names the output files.";
    if (HoldsFolderSeparator(name)) {
        return "The output name " + std::string(name) +
               " holds a folder separator; please enter a name without \"/\" or \"\\\": the output files are "
               "written in the data folder.";
    }
    return {};
}

std::string NoWeatherYearMessage(const std::string& fileName) {
    std::error_code error;
    const auto status = std::filesystem::status(fileName, error);
    if (!error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return "The weather file " + fileName + " is not a regular file; please select another weather file.";
    }
    if (LineEndsConvertedToLf(fileName)) {
        return "The weather file " + fileName +
               " holds no whole year: its CR LF line ends were converted to LF, which moves every record. "
               "Please restore the file as it was written (weather files are binary) or select another one.";
    }
    return "The weather file " + fileName + " holds no whole year; please select another weather file.";
}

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
    if (HoldsFolderSeparator(settings.OutputBaseName)) {
        platform::ShowMessage(OutputNameProblem(settings.OutputBaseName));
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
