// One run of a farm from its settings to its output files. Its callers and
// the routines it calls are listed once, in run_sequence.h.
#include "model/run/run_sequence.h"

#include <cerrno>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "farmdata/farm_codes.h"
#include "farmdata/farm_file.h"
#include "farmdata/model_messages.h"
#include "farmdata/platform.h"
#include "farmdata/run_state.h"
#include "farmdata/warning_file.h"
#include "farmdata/weather_file.h"
#include "model/run/simulate_farm.h"
#include "farmdata/file_replacement.h"
#include "reports/end_of_run.h"
#include "reports/output_file.h"
#include "reports/run_files.h"

namespace {

// While a run lasts: every message it shows is kept for its outcome and
// still reaches the handler installed before it; the farm is the live farm
// record. Both are put back when the run ends, and so is the current folder
// when the run entered another one.
class RunScope {
public:
    RunScope(FarmRecord* farm, std::vector<std::string>& messages)
        : previousFarm_(std::exchange(CurrentFarmRecord, farm)) {
        previousHandler_ = platform::SetMessageHandler([this, &messages](const std::string& text) {
            messages.push_back(text);
            previousHandler_(text);
        });
    }
    ~RunScope() {
        if (!previousFolder_.empty()) {
            std::error_code error;
            std::filesystem::current_path(previousFolder_, error);
        }
        platform::SetMessageHandler(std::move(previousHandler_));
        CurrentFarmRecord = previousFarm_;
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

    // Makes `folder` current; false, after saying why, when it cannot be.
    bool Enter(const std::string& folder) {
        std::error_code error;
        const std::filesystem::path previous = std::filesystem::current_path(error);
        if (!error) std::filesystem::current_path(folder, error);
        if (error) {
            platform::ShowMessage("Cannot work in folder " + folder + ": " + error.message());
            return false;
        }
        previousFolder_ = previous;
        return true;
    }

private:
    FarmRecord* previousFarm_;
    platform::MessageHandler previousHandler_;
    std::filesystem::path previousFolder_;
};

// Why the stored settings cannot give a run, or an empty text: an output
// name that cannot name the files (none, one with a folder separator or one
// that begins with a dot: the files would be named ".SMR", land outside the
// data folder or be hidden), a weather file without a whole year (its count
// says why), or a farm that asks for no year (all-zero reports).
std::string RunRefusal(const RunSettings& settings, const WeatherFileInfo& weather) {
    std::string problem = OutputNameProblem(settings.OutputBaseName);
    if (!problem.empty()) return problem;
    if (weather.Years <= 0) return weather.Problem;
    if (settings.RequestedYears <= 0)
        return "The farm file asks for no year to simulate; please give it a number of years.";
    return {};
}

// Why the farm cannot be run as it stands, or an empty text: a value that
// the farm-file reader would refuse (outside the range of its meaning, or
// beyond what its column holds), as a farm file read, saved or edited in the
// sheets never holds one.
std::string FarmRefusal(const FarmRecord& farm) {
    for (const FarmFileProblem& problem : FarmFileProblems(farm))
        if (problem.refused) return "The farm cannot be run: " + problem.text + ".";
    return {};
}

}  // namespace

void EndFailedRun() {
    if (RunStopRequested == 0) platform::ShowMessage(kFatalRunError);
    RunStopRequested = 0;
    EndFailedRunFiles();
}

RunOutcome DetermineEmissions(const RunRequest& request) {
    // Reads: RunStopRequested. Writes: the farm record's run settings,
    // OutputTitle, the four output switches, ResultsAvailable (through the
    // run), CurrentFarmRecord (for the run only).
    RunOutcome outcome;
    if (request.Farm == nullptr) return outcome;
    // The farm file as the run's folder sees it.
    std::string farmFile;
    if (!request.FarmFile.empty()) {
        std::error_code error;
        farmFile = std::filesystem::absolute(request.FarmFile, error).string();
    }
    RunScope scope(request.Farm, outcome.Messages);
    if (!request.Folder.empty() && !scope.Enter(request.Folder)) {
        outcome.End = RunEnd::FolderUnusable;
        return outcome;
    }

    // The farm's own unit system, as its file gives it: the settings below
    // replace it with the units chosen for the run, so a code outside its
    // list is caught here and stops the run where the other codes do.
    const std::optional<FarmCodeOutsideList> fileUnits = CodeOutsideList(*request.Farm, "UnitSystem");

    // The settings, stored into a copy of the farm and checked there: a run
    // refused (a name the record cannot take, a value the reader would
    // refuse, no output name, no year) has said why and leaves the farm and
    // the output title as they were, so that it asks for no save. Only a run
    // that goes on takes the settings into the farm.
    const WeatherFileInfo weather =
        request.Weather ? *request.Weather : CountWeatherFile(request.Settings.WeatherFileName);
    const auto stored = std::make_unique<FarmRecord>(*request.Farm);
    if (!StoreRunSettings(*stored, request.Settings, weather)) return outcome;
    std::string refusal = FarmRefusal(*stored);
    if (refusal.empty()) refusal = RunRefusal(request.Settings, weather);
    if (!refusal.empty()) {
        platform::ShowMessage(refusal);
        return outcome;
    }
    *request.Farm = *stored;
    outcome.SettingsStored = true;
    OutputTitle = request.Title;

    // The output switches, as the dialog's check boxes set them.
    OptionalOutputEnabled = request.OptionalOutput ? 1 : 0;
    ReportOutputEnabled = request.ReportOutput ? 1 : 0;
    SummaryOutputEnabled = request.SummaryOutput ? 1 : 0;
    ParameterOutputEnabled = request.ParameterOutput ? 1 : 0;

    // The run. Its files begin before anything is written: an output over
    // an input, an output whose name a folder holds, a folder that cannot
    // be written and an earlier file that cannot be deleted stop it there.
    // A fatal model message or a file that cannot be written has shown its
    // own message before throwing.
    if (request.Starting) request.Starting();
    ResultsAvailable = 0;
    bool begun = false;
    // The parameter, optional, report, summary and chart data files take
    // their names together once the run has ended well, so that a run that
    // fails leaves none of them (the warning file, begun before, keeps the
    // warnings of a failed run).
    std::optional<HeldRenames> outputs;
    try {
        BeginRunFiles(farmFile);
        begun = true;
        outputs.emplace();
        // A farm that asks for more years than the weather file holds, or
        // than a run holds, runs fewer: the warning file says how many.
        const std::string fewerYears = FewerYearsWarning(request.Settings.WeatherFileName,
                                                         request.Settings.RequestedYears, weather.Years);
        if (!fewerYears.empty()) AppendWarningLine(kSetUpYear, fewerYears);
        // A weather file that ends within a year: the run takes the whole
        // years before that one, not the file's last years.
        const FarmRecord& farm = *request.Farm;
        const std::string partYear = PartYearWarning(FindRunWeatherFile(request.Settings.WeatherFileName),
                                                     request.Settings.WeatherFileName, farm.FirstWeatherYear,
                                                     farm.FirstWeatherYear + farm.NumberOfYears - 1);
        if (!partYear.empty()) AppendWarningLine(kSetUpYear, partYear);
        if (fileUnits) StopForCodeOutsideList(*fileUnits);
        SimulateFarm();
        if (!outputs->Release()) FailOutputFile(outputs->FailedTarget(), kRunOutputKind, errno);
        outputs.reset();
        // A warning that could not be written fails the run like any file.
        if (!CloseWarningFile()) throw CUserException();
        outcome.End = RunEnd::Finished;
    } catch (...) {
        outputs.reset();
        EndFailedRun();
        // A run that failed after its statistics (a chart data file that
        // could not be written) has no results either.
        ResultsAvailable = 0;
        outcome.End = RunEnd::Failed;
    }
    if (begun) outcome.FilesWritten = WrittenRunFiles();
    return outcome;
}
