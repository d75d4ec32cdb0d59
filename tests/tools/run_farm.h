// The headless run of one farm, for the end-to-end tests and the benchmarks:
//
//   run_farm FARM.frm [--years N] [--english] [--all-tables] [--outputs OPRS]
//            [--dir DIR] [--save COPY.frm]
//
// Reads the farm file, makes DIR current (default: the current folder),
// stores the run settings into the farm record as the run dialog does (the
// weather file looked up where the run looks it up: the current folder, then
// the program folder), switches every output on with the default table
// choices, begins the run's files (BeginRunFiles: an output that would be
// the farm, weather or message file is refused before anything is written),
// runs SimulateFarm and closes the warning file. --outputs names the output
// files switched on instead of all four: O optional, P parameter, R report,
// S summary ("" none). With --all-tables every table of the report, summary
// and parameter files and every optional table is chosen (in the farm record
// held in memory, never saved), so that a run shows every balance it keeps.
// Message boxes go to stderr. With --save the farm record is written back
// through the farm-file writer to COPY.frm right after reading, and nothing
// is run.
//
// Exit status: 0 success, 1 the farm file cannot be read or written, the
// weather file is not found, is no regular file or holds no year a run can
// use, a fatal error ends the run or an output file cannot be written, 2 bad
// arguments.
//
// Header only, so that the tests run the same driver in their own process and
// then look at the model records it leaves.
#pragma once

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "farmdata/farm_file.h"
#include "farmdata/farmrecord.h"
#include "farmdata/platform.h"
#include "farmdata/run_settings.h"
#include "farmdata/run_state.h"
#include "farmdata/text.h"
#include "model/core/simulate_farm.h"
#include "reports/end_of_run.h"
#include "reports/run_files.h"

namespace run_farm {

inline constexpr int kSuccess = 0;
inline constexpr int kFailure = 1;
inline constexpr int kBadArguments = 2;

inline constexpr const char* kUsage =
    "Usage: run_farm FARM.frm [--years N] [--english] [--all-tables] [--outputs OPRS] [--dir DIR] "
    "[--save COPY.frm]";

struct Options {
    std::string farmFile;
    int years = -1;  // -1: the farm record's requested years
    bool english = false;
    bool allTables = false;
    std::string outputs = "OPRS";  // the output files switched on
    std::string folder;
    std::string saveAs;
};

// Parses the arguments (without the program name). False on a bad argument,
// after saying why.
inline bool ParseArguments(const std::vector<std::string>& arguments, Options& options) {
    auto fail = [](const std::string& why) {
        platform::ShowMessage(why + "\n" + kUsage);
        return false;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) return false;
            out = arguments[++i];
            return true;
        };
        if (argument == "--english") {
            options.english = true;
        } else if (argument == "--all-tables") {
            options.allTables = true;
        } else if (argument == "--years") {
            std::string text;
            if (!value(text)) return fail("--years needs a number of years.");
            char* end = nullptr;
            errno = 0;
            const long years = std::strtol(text.c_str(), &end, 10);
            if (text.empty() || *end != '\0' || errno != 0 || years < 0 || years > 1000) {
                return fail("--years needs a whole number of years from 0: " + text);
            }
            options.years = static_cast<int>(years);
        } else if (argument == "--outputs") {
            if (!value(options.outputs) || options.outputs.find_first_not_of("OPRS") != std::string::npos) {
                return fail("--outputs takes the letters O, P, R and S.");
            }
        } else if (argument == "--dir") {
            if (!value(options.folder) || options.folder.empty()) return fail("--dir needs a folder.");
        } else if (argument == "--save") {
            if (!value(options.saveAs) || options.saveAs.empty()) return fail("--save needs a file name.");
        } else if (argument.rfind("--", 0) == 0) {
            return fail("Unknown option " + argument);
        } else if (options.farmFile.empty()) {
            options.farmFile = argument;
        } else {
            return fail("Only one farm file can be run: " + argument);
        }
    }
    if (options.farmFile.empty()) return fail("No farm file given.");
    return true;
}

// Chooses every table of the report, summary and parameter files (each
// file replaced, not appended to) and every optional table of the farm.
inline void ChooseEveryTable(FarmRecord& farm) {
    for (int entry = 1; entry < ReportTableChoice.size(); ++entry) ReportTableChoice(entry) = 1;
    ReportTableChoice(ReportTableChoice.size()) = 0;
    for (int entry = 1; entry < SummaryTableChoice.size(); ++entry) SummaryTableChoice(entry) = 1;
    SummaryTableChoice(SummaryTableChoice.size()) = 0;
    constexpr int kParameterTables = 4;
    for (int entry = 1; entry <= kParameterTables; ++entry) ParameterTableChoice(entry) = 1;
    ParameterTableChoice(kParameterTables + 1) = 0;
    for (int entry = 1; entry <= farm.OptionalTables.size(); ++entry) farm.OptionalTables(entry) = 1;
}

// Restores the current folder and the farm-record pointer when the run ends.
class RunScope {
public:
    RunScope() : previousFarm_(CurrentFarmRecord) {
        std::error_code error;
        previousFolder_ = std::filesystem::current_path(error);
    }
    ~RunScope() {
        CurrentFarmRecord = previousFarm_;
        std::error_code error;
        if (!previousFolder_.empty()) std::filesystem::current_path(previousFolder_, error);
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    FarmRecord* previousFarm_;
    std::filesystem::path previousFolder_;
};

// The whole driver. `programFolder` holds the message file (and possibly the
// weather file); it ends in "/".
inline int RunFarm(const std::vector<std::string>& arguments, const std::string& programFolder) {
    platform::SetProgDir(programFolder);
    Options options;
    if (!ParseArguments(arguments, options)) return kBadArguments;

    auto farm = std::make_unique<FarmRecord>();
    CNexulFarm farmFile;
    if (!farmFile.Read(options.farmFile, farm.get())) return kFailure;
    if (!options.saveAs.empty()) return farmFile.Write(options.saveAs, farm.get()) ? kSuccess : kFailure;

    // The farm file as the run's folder sees it.
    std::error_code absolute;
    const std::string farmPath = std::filesystem::absolute(options.farmFile, absolute).string();
    RunScope scope;
    if (!options.folder.empty()) {
        std::error_code error;
        std::filesystem::current_path(options.folder, error);
        if (error) {
            platform::ShowMessage("Cannot work in folder " + options.folder + ": " + error.message());
            return kBadArguments;
        }
    }

    // The run dialog's settings: the farm's own names, the years asked for,
    // the unit choice.
    RunSettings settings;
    settings.WeatherFileName = std::string(FieldText(farm->WeatherFileName));
    settings.OutputBaseName = std::string(FieldText(farm->OutputBaseName));
    settings.RequestedYears = options.years >= 0 ? options.years : farm->RequestedYears;
    settings.UnitSystem = options.english ? 2 : 1;
    // A weather file that is not found or holds no year a run can use is
    // refused, as the run dialog refuses it.
    const WeatherFileInfo weather = CountWeatherFile(settings.WeatherFileName);
    if (!weather.Problem.empty()) {
        platform::ShowMessage(weather.Problem);
        return kFailure;
    }
    if (!StoreRunSettings(*farm, settings, weather)) return kFailure;

    // The outputs asked for (all of them by default), as the run dialog's
    // check boxes set them.
    CurrentFarmRecord = farm.get();
    FarmFileName = std::filesystem::path(options.farmFile).filename().string();
    auto on = [&options](char output) { return options.outputs.find(output) != std::string::npos ? 1 : 0; };
    OptionalOutputEnabled = on('O');
    ParameterOutputEnabled = on('P');
    ReportOutputEnabled = on('R');
    SummaryOutputEnabled = on('S');
    SetDefaultTableChoices();
    if (options.allTables) ChooseEveryTable(*farm);
    ResultsAvailable = 0;

    // A run whose files cannot be written fails like any other.
    int status = kSuccess;
    try {
        BeginRunFiles(farmPath);
        SimulateFarm();
        if (!CloseWarningFile()) throw CUserException();
    } catch (const CUserException&) {
        platform::ShowMessage("Fatal Error: Please fix the problem before rerunning the simulation!");
        EndFailedRunFiles();
        status = kFailure;
    }
    return status;
}

}  // namespace run_farm
