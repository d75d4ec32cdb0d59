// The headless run of one farm, for the end-to-end tests and the benchmarks:
//
//   run_farm FARM.frm [--years N] [--english] [--all-tables] [--outputs OPRS]
//            [--dir DIR] [--save COPY.frm]
//   run_farm --help
//
// Reads the farm file, chooses the default tables and runs the farm through
// the run sequence of the run dialog's "Determine Emissions"
// (DetermineEmissions) in DIR (default: the current folder), with the farm's
// own weather file and output name, the years asked for and the unit choice.
// Every output is switched on; --outputs names the output files switched on
// instead of all four: O optional, P parameter, R report, S summary (""
// none). With --all-tables every table of the report, summary and parameter
// files and every optional table is chosen (in the farm record held in
// memory, never saved), so that a run shows every balance it keeps. Message
// boxes go to stderr. With --save the farm record is written back through the
// farm-file writer to COPY.frm right after reading, and nothing is run.
// --help (or -h) prints the usage on the standard output and runs nothing.
//
// A run that ends normally but simulated fewer years than asked for (the
// weather file holds fewer whole years, or a run holds at most 26) says so on
// stderr, as its warning file does; one that wrote warnings says how many,
// and the warning file that holds them.
//
// Exit status: 0 success (also after --help), 1 the farm file cannot be read or written, the run
// is refused as the run dialog refuses it (no output name, a weather file not
// found, no regular file or holding no year a run can use, no year to
// simulate), a fatal error ends the run or an output file cannot be written,
// 2 bad arguments (also --years 0, and a DIR that cannot be entered).
//
// Header only, so that the tests run the same driver in their own process and
// then look at the model records it leaves.
#pragma once

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "farmdata/farm_file.h"
#include "farmdata/farmrecord.h"
#include "farmdata/model_messages.h"
#include "farmdata/platform.h"
#include "farmdata/run_settings.h"
#include "farmdata/run_state.h"
#include "farmdata/text.h"
#include "farmdata/warning_file.h"
#include "model/run/run_sequence.h"

namespace run_farm {

inline constexpr int kSuccess = 0;
inline constexpr int kFailure = 1;
inline constexpr int kBadArguments = 2;
// The years --years takes: at least one (a run of no year is refused, as
// the run dialog refuses a farm that asks for none), and at most 1000; a run
// takes at most kYearSlots of them, and says so in its warning file, as it
// does for a farm file that asks for more.
inline constexpr long kFewestYearsAsked = 1;
inline constexpr long kMostYearsAsked = 1000;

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
    bool help = false;  // --help or -h: print the usage only
};

// The folder of the running program `argv0`, ending in "/": the build puts
// the message file and the bundled weather files there.
inline std::string ProgramFolder(const char* argv0) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) self = std::filesystem::absolute(argv0, error);
    std::string folder = self.parent_path().string();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// Parses the arguments (without the program name). False on a bad argument,
// after saying why. --help or -h ends the parsing: nothing else is needed.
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
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            return true;
        }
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
            if (text.empty() || *end != '\0' || errno != 0 || years < kFewestYearsAsked ||
                years > kMostYearsAsked) {
                return fail("--years needs a whole number of years from " + std::to_string(kFewestYearsAsked) +
                            " to " + std::to_string(kMostYearsAsked) + " (a run takes at most " +
                            std::to_string(kYearSlots) + " of them): " + text);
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
    for (ReportChoice entry : Each<ReportChoice>())
        ReportTableChoice(entry) = entry == ReportChoice::Append ? 0 : 1;
    for (SummaryChoice entry : Each<SummaryChoice>())
        SummaryTableChoice(entry) = entry == SummaryChoice::Append ? 0 : 1;
    for (ParameterChoice entry : Each(ParameterChoice::Feeds, ParameterChoice::Manure))
        ParameterTableChoice(entry) = 1;
    ParameterTableChoice(ParameterChoice::Append) = 0;
    for (int entry = 1; entry <= farm.OptionalTables.size(); ++entry) farm.OptionalTables(entry) = 1;
}

// The whole driver. `programFolder` holds the message file (and possibly the
// weather file); it ends in "/".
inline int RunFarm(const std::vector<std::string>& arguments, const std::string& programFolder) {
    // A write beyond a file size limit fails with its reason, as on a full
    // disk, and the run or save fails as it then does, instead of the
    // process ending with a temporary file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    platform::SetProgDir(programFolder);
    Options options;
    if (!ParseArguments(arguments, options)) return kBadArguments;
    if (options.help) {
        std::printf("%s\n", kUsage);
        return kSuccess;
    }

    auto farm = std::make_unique<FarmRecord>();
    CNexulFarm farmFile;
    if (!farmFile.Read(options.farmFile, farm.get())) return kFailure;
    if (!options.saveAs.empty()) return farmFile.Write(options.saveAs, farm.get()) ? kSuccess : kFailure;
    // The farm's own names, the years and units asked for, the outputs
    // asked for (all of them by default).
    RunRequest request;
    request.Farm = farm.get();
    request.FarmFile = options.farmFile;
    request.Folder = options.folder;
    request.Settings.WeatherFileName = std::string(FieldText(farm->WeatherFileName));
    request.Settings.OutputBaseName = std::string(FieldText(farm->OutputBaseName));
    request.Settings.RequestedYears = options.years >= 0 ? options.years : farm->RequestedYears;
    request.Settings.UnitSystem = options.english ? UnitSystemCode::English : UnitSystemCode::Metric;
    auto on = [&options](char output) { return options.outputs.find(output) != std::string::npos; };
    request.OptionalOutput = on('O');
    request.ParameterOutput = on('P');
    request.ReportOutput = on('R');
    request.SummaryOutput = on('S');
    FarmFileName = std::filesystem::path(options.farmFile).filename().string();
    SetDefaultTableChoices();
    if (options.allTables) ChooseEveryTable(*farm);

    switch (DetermineEmissions(request).End) {
        case RunEnd::Finished:
            // A run of fewer years than asked for says so, in the words of
            // its warning file: the results stand for the years it took.
            if (const std::string fewerYears =
                    FewerYearsWarning(request.Settings.WeatherFileName, request.Settings.RequestedYears,
                                      farm->WeatherFileYears);
                !fewerYears.empty())
                std::fprintf(stderr, "run_farm: %s\n", fewerYears.c_str());
            // A run that wrote warnings says so, as the run dialog's warning
            // file does: the results stand, but the user should read them.
            if (const long long warnings = WarningsWritten(); warnings > 0) {
                const std::filesystem::path file =
                    std::filesystem::absolute(std::filesystem::path(options.folder) / kWarningFileName);
                std::fprintf(stderr, "run_farm: the run wrote %lld warning%s to %s\n", warnings,
                             warnings == 1 ? "" : "s", file.string().c_str());
            }
            return kSuccess;
        case RunEnd::FolderUnusable:
            return kBadArguments;
        case RunEnd::Refused:
        case RunEnd::Failed:
            break;
    }
    return kFailure;
}

}  // namespace run_farm
