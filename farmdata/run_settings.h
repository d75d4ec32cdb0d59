// The run settings: what the run dialog stores into the farm record before a
// run or a re-summary, shared by the run dialog, the tests and the benchmarks.
//
// Called by: the run sequence (DetermineEmissions, for the run dialog's
// Determine Emissions and the headless driver), the run dialog (Show Output,
// Location, Cancel), tests and benchmarks. Calls:
// CountWeatherYears, platform::ShowMessage.
#pragma once

#include <string>
#include <string_view>

#include "farmdata/farmrecord.h"
#include "records/records.h"
#include "records/table.h"

// Longest weather file or output base name the farm record holds.
inline constexpr int kRunNameLength = kFileNameLength - 1;

// A run simulates at most as many years as the annual tables have slots.
inline constexpr int kMostSimulatedYears = kYearSlots;

// What the run dialog holds: the weather file name (as the run looks it up,
// relative to the current folder), the output base name, the year count the
// user asked for and the unit choice (1 metric, 2 English).
struct RunSettings {
    std::string WeatherFileName;
    std::string OutputBaseName;
    int RequestedYears = 0;
    int UnitSystem = UnitSystemCode::Metric;
};

// What counting a weather file gives: its whole model years (0 when it cannot
// be read) and header values 1, 3 and 5 (0 when it cannot be read), and why
// a run cannot use it.
struct WeatherFileInfo {
    int Years = 0;
    float Latitude = 0.0f;
    float Elevation = 0.0f;
    float RainNitrogen = 0.0f;  // nitrogen in rain [mg/L]
    // The run's refusal when the file holds no year ("The weather file
    // "NAME" was not found in ...", "... is not a regular file", a header value no
    // site can have); empty when Years is above 0.
    std::string Problem;
};

// Why `name` cannot name a run's output files, or an empty text: an empty
// name (the files would be named ".RPT" and so on), one that holds a
// folder separator, "/" or "\" (the files would land outside the data
// folder), or one that begins with a dot (the files would be hidden).
std::string OutputNameProblem(std::string_view name);

// True when `name` holds a folder separator, "/" or "\".
bool HoldsFolderSeparator(std::string_view name);

// Where the run finds the weather file `name`: under its own name (relative
// to the current folder; anything there but a folder), else in the program
// folder. Empty when it is in neither.
std::string FindRunWeatherFile(const std::string& name);

// The run's message for a weather file found in neither place: "The weather
// file "NAME" was not found in FOLDER/ or in the program folder FOLDER/; ...",
// with the whole paths of the two folders it was looked for in; for an empty
// name, that the farm names no weather file.
std::string WeatherNotFoundMessage(const std::string& name);

// Looks the weather file `name` up where the run does (FindRunWeatherFile),
// counts its years and reads its header values; also sets
// SouthernHemisphere when the file can be read. The run dialog and the
// run sequence count a weather file through it.
WeatherFileInfo CountWeatherFile(const std::string& name);

// The years a run simulates: the requested count, but no more than the file
// holds and no more than 26; never below 0.
int SimulatedYears(int requestedYears, int fileYears);

// What a run that simulates fewer years than asked for says of them in the
// warning file: how many years it takes, and why (the weather file `name`
// holds fewer whole years, or a run holds at most 26); empty when it takes
// every year asked for.
std::string FewerYearsWarning(const std::string& name, int requestedYears, int fileYears);

// Stores the settings into the farm record: both names, WeatherFileYears,
// NumberOfYears (SimulatedYears), FirstWeatherYear (the run uses the last
// years of the file), UnitSystem, |header value 1|, header value 3 and
// RainNitrogen (header value 5). RequestedYears is never written. A name
// longer than 39 characters shows "Enter no more than 39 characters.", an
// output name with a folder separator says so (OutputNameProblem), and
// nothing is stored; the result tells whether the settings were stored. An
// empty output name is stored: the run refuses it.
bool StoreRunSettings(FarmRecord& farm, const RunSettings& settings, const WeatherFileInfo& weather);

// Counts the settings' weather file, then stores the settings as above.
bool ApplyRunSettings(FarmRecord& farm, const RunSettings& settings);
