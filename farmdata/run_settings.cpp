// The run settings stored into the farm record before a run.
//
// Called by: the run sequence, the run dialog, tests and benchmarks.
// Calls: CountWeatherYears, platform::ShowMessage, platform::ProgDir,
// AnythingThere, CopyText.
#include "farmdata/run_settings.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>

#include "farmdata/platform.h"
#include "farmdata/regular_file.h"
#include "farmdata/text.h"
#include "farmdata/weather_file.h"

namespace {
constexpr const char* kNameTooLong = "Enter no more than 39 characters.";
constexpr const char* kNoWeatherFileNamed =
    "The farm names no weather file (line 3 of the farm file holds no name); please select a weather file.";
}  // namespace

// Both separators are refused whatever the platform.
bool HoldsFolderSeparator(std::string_view name) {
    return name.find_first_of("/\\") != std::string_view::npos;
}

// The checks run in order and the first one that fails gives the text. For ".x" the name is not
// empty and holds no separator, so the dot message is returned. An empty result means the name is
// acceptable.
std::string OutputNameProblem(std::string_view name) {
    if (name.empty()) return "Please enter an output name: it names the output files.";
    if (HoldsFolderSeparator(name)) {
        return "The output name " + std::string(name) +
               " holds a folder separator; please enter a name without \"/\" or \"\\\": the output files are "
               "written in the data folder.";
    }
    if (name.front() == '.') {
        return "The output name " + std::string(name) + " begins with a dot, which would make its files hidden (" +
               std::string(name) + ".SMR); please enter a name that does not begin with a dot.";
    }
    return {};
}

std::string FindRunWeatherFile(const std::string& name) {
    // A status error or a directory counts as not there. A FIFO or a device counts as there, and
    // OpenRegularFile refuses it later.
    auto fileThere = [](const std::string& path) {
        std::error_code error;
        const auto status = std::filesystem::status(path, error);
        return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
    };
    if (fileThere(name)) return name;
    // With an empty program folder this looks at the same path again, and it fails again.
    const std::string inProgramFolder = platform::ProgDir() + name;
    if (fileThere(inProgramFolder)) return inProgramFolder;
    return {};
}

std::string WeatherNotFoundMessage(const std::string& name) {
    // An empty name is looked for nowhere: the farm names no weather file.
    if (name.empty()) return kNoWeatherFileNamed;
    // The folder of each place the name was looked for, as a whole path.
    auto folderOf = [](const std::string& path) {
        std::error_code error;
        // Any error from absolute() is not checked. For "w/a.wth" read from /home/u, the folder is
        // "/home/u/w/".
        std::string folder = std::filesystem::absolute(path, error).lexically_normal().parent_path().string();
        if (folder.empty() || folder.back() != '/') folder += '/';
        return folder;
    };
    const std::string here = folderOf(name);
    const std::string inProgramFolder = folderOf(platform::ProgDir() + name);
    // The name in quotes: a blank at its end (line 3 of the farm file is read
    // up to its colon) would not show.
    const std::string notFound = "The weather file \"" + name + "\" was not found in " + here;
    // The two places coincide when the program folder is empty or is the current folder, so only
    // one place is named.
    if (inProgramFolder == here) return notFound + "; please put it there or select another weather file.";
    return notFound + " or in the program folder " + inProgramFolder +
           "; please put it in one of them or select another weather file.";
}

WeatherFileInfo CountWeatherFile(const std::string& name) {
    WeatherFileInfo info;
    const std::string path = FindRunWeatherFile(name);
    // (A folder of that name is there: it is counted, and refused as no
    // regular file.)
    if (path.empty() && !AnythingThere(name)) {
        info.Problem = WeatherNotFoundMessage(name);
        return info;
    }
    info.Years = CountWeatherYears(path.empty() ? name : path, info.Latitude, info.Elevation,
                                   info.RainNitrogen, info.Problem);
    return info;
}

int SimulatedYears(int requestedYears, int fileYears) {
    // For example, 10 requested with 7 in the file gives 7. A negative request gives 0.
    return std::max(0, std::min({requestedYears, fileYears, kMostSimulatedYears}));
}

std::string FewerYearsWarning(const std::string& name, int requestedYears, int fileYears) {
    const int years = SimulatedYears(requestedYears, fileYears);
    // A request of 0 or less, or one the run fully meets, gives no warning.
    if (years >= requestedYears) return {};
    auto count = [](int n) { return std::to_string(n) + (n == 1 ? " year" : " years"); };
    const std::string first = std::to_string(fileYears - years + 1);
    // Years fall short of both the request and the file only when kMostSimulatedYears capped them.
    // In that case the run takes the file's last years, from fileYears - years + 1 on.
    if (years < fileYears) {
        return "The run simulates " + count(years) + ", the most a run holds, of the " +
               std::to_string(requestedYears) + " asked for: the last " + count(years) +
               " of the weather file " + name + ", years " + first + " to " + std::to_string(fileYears) + ".";
    }
    // For 5 requested and 3 in the file, the message ends "the run simulates those 3 years."
    return "The weather file " + name + " holds " + std::to_string(fileYears) +
           (fileYears == 1 ? " whole year" : " whole years") + ", fewer than the " +
           std::to_string(requestedYears) + " asked for: the run simulates " +
           (years == 1 ? std::string("that year.") : "those " + count(years) + ".");
}

bool StoreRunSettings(FarmRecord& farm, const RunSettings& settings, const WeatherFileInfo& weather) {
    // The length check comes before the separator check. On either refusal the record is left
    // untouched.
    if (settings.WeatherFileName.size() > kRunNameLength || settings.OutputBaseName.size() > kRunNameLength) {
        platform::ShowMessage(kNameTooLong);
        return false;
    }
    if (HoldsFolderSeparator(settings.OutputBaseName)) {
        platform::ShowMessage(OutputNameProblem(settings.OutputBaseName));
        return false;
    }
    // CopyText would cut silently, but the lengths were already checked.
    CopyText(farm.WeatherFileName, settings.WeatherFileName);
    CopyText(farm.OutputBaseName, settings.OutputBaseName);
    farm.WeatherFileYears = weather.Years;
    farm.NumberOfYears = SimulatedYears(settings.RequestedYears, weather.Years);
    // With 10 years in the file and 4 simulated, FirstWeatherYear is 7, so the run reads years 7
    // to 10. A file with 0 years gives 0 simulated years starting at 1.
    farm.FirstWeatherYear = weather.Years - farm.NumberOfYears + 1;
    farm.UnitSystem = static_cast<std::int8_t>(settings.UnitSystem);
    // The sign of the latitude is dropped here. The hemisphere comes from the file's flag instead.
    farm.WeatherLatitude = std::fabs(weather.Latitude);
    farm.WeatherElevation = weather.Elevation;
    farm.RainNitrogen = weather.RainNitrogen;
    return true;
}

bool ApplyRunSettings(FarmRecord& farm, const RunSettings& settings) {
    // The weather file is counted before the names are checked. Its hemisphere flag is therefore
    // already set even when storing is refused.
    return StoreRunSettings(farm, settings, CountWeatherFile(settings.WeatherFileName));
}
