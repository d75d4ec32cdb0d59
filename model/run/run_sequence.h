// One run of a farm from its settings to its output files, the only way a
// farm is run: "Determine Emissions" in the run dialog and the headless
// driver of the tests, scripts and benchmarks both hand it a request and act
// on its outcome, so that every whole-run test runs what the user runs.
//
// In order: enters the run's folder, counts the weather file (unless the
// caller counted it), stores the run settings into a copy of the farm record
// and refuses a farm holding a value the farm-file reader would refuse (named
// in words, with its range), a run without an output name, a whole year of
// weather or a year to simulate (a refused run leaves the farm record as it
// was), takes the settings into the farm record, switches the outputs,
// begins the run's files (an output that would be an input, an output whose
// name a folder holds and a folder that cannot be written are refused there,
// before anything is written, and the earlier files of the run's names
// deleted), says in the warning file
// how many years the run takes when that is fewer than asked for, and which
// years it takes when the weather file ends within a year, runs
// SimulateFarm and closes the warning file. A run that fails says so with the fatal-error
// text and removes its half-written files. Every message reaches the user
// through platform::ShowMessage.
//
// Called by: CRunSim::OnDetermineEmissions (and CRunSim's end of a failed
// re-summary: EndFailedRun), run_farm::RunFarm. Calls: in the run's order,
// platform::SetMessageHandler, CodeOutsideList, CountWeatherFile,
// StoreRunSettings, FarmFileProblems, OutputNameProblem, BeginRunFiles,
// HeldRenames, FewerYearsWarning, AppendWarningLine, FindRunWeatherFile,
// PartYearWarning, StopForCodeOutsideList, SimulateFarm,
// HeldRenames::Release, FailOutputFile, CloseWarningFile, EndFailedRunFiles,
// WrittenRunFiles, and platform::ShowMessage for every message of its own.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "farmdata/farmrecord.h"
#include "farmdata/run_settings.h"

// What the user asked for: the farm, its file, the folder, the settings of
// the run dialog, the output title and the four output switches.
struct RunRequest {
    // The farm to run; the live farm record (CurrentFarmRecord) while the
    // run lasts, the one before it afterwards. A null farm is not run.
    FarmRecord* Farm = nullptr;
    // The file the farm was read from, which no output file may be (relative
    // names are taken from the current folder, before Folder is entered);
    // empty for a farm without a file.
    std::string FarmFile;
    // The folder the run reads its weather file in and writes its files to;
    // empty: the current folder. The current folder is restored at the end.
    std::string Folder;
    // The weather file name, output base name, years asked for and units.
    RunSettings Settings;
    // The caller's count of the weather file (the run dialog counts it when
    // it opens and when a weather file is chosen, and shows it); without
    // one the run counts it in its folder.
    std::optional<WeatherFileInfo> Weather;
    // The output title printed in the output files.
    std::string Title;
    bool OptionalOutput = false;
    bool ReportOutput = false;
    bool SummaryOutput = false;
    bool ParameterOutput = false;
    // Called once the run is accepted, just before it writes anything (the
    // run dialog locks its controls and shows the wait cursor).
    std::function<void()> Starting;
};

// How a run ended.
enum class RunEnd {
    Finished,        // every output written; the results are available
    FolderUnusable,  // the run's folder could not be entered
    Refused,         // settings that cannot be stored, or a run refused before it began
    Failed,          // the run began and stopped: its message, then the fatal-error text
};

struct RunOutcome {
    RunEnd End = RunEnd::Refused;
    // True when the settings went into the farm record: a run that began
    // (finished or failed). A run refused before it began (or an unusable
    // folder, a null farm) leaves the farm record as it was.
    bool SettingsStored = false;
    // Every message the run showed, in order.
    std::vector<std::string> Messages;
    // The output files the run wrote (or appended to) and left in its
    // folder, by name, in the order parameter, optional, report, summary,
    // chart data, warning file; empty for a run that never began.
    std::vector<std::string> FilesWritten;

    bool Succeeded() const { return End == RunEnd::Finished; }
};

// The text that ends every failed run or re-summary.
inline constexpr const char* kFatalRunError =
    "Fatal Error: Please fix the problem before rerunning the simulation!";

// Runs the farm as `request` asks and tells how it ended. The farm's own
// unit system, which the settings replace with the units chosen for the
// run, must be one of its list (1 metric, 2 English): else the run stops
// at its start with message 87, as for any other code.
RunOutcome DetermineEmissions(const RunRequest& request);

// The end of a run or re-summary that failed: the fatal-error text unless a
// stop was asked for (the stop request is then cleared), the half-written
// files discarded and the warning file closed (EndFailedRunFiles). Never
// throws.
void EndFailedRun();
