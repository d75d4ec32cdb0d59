// The files of a run as a whole: checks before the run, clean-up after a
// failed one.
// Called by: the run sequence (DetermineEmissions, EndFailedRun). Calls:
// OpenWarningFile, CloseWarningFile, RemoveOldOutputFile, the writers' file
// names and discard functions (parameter_file, optional_file, report_file,
// summary_file), FindRunWeatherFile, OutputNameProblem, MessageFilePath,
// FieldText.
#include "reports/run_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "farmdata/model_messages.h"
#include "farmdata/platform.h"
#include "farmdata/run_settings.h"
#include "farmdata/run_state.h"
#include "farmdata/text.h"
#include "farmdata/warning_file.h"
#include "reports/chart_data_file.h"
#include "reports/end_of_run.h"
#include "reports/optional_file.h"
#include "reports/output_file.h"
#include "reports/parameter_file.h"
#include "reports/report_file.h"
#include "reports/summary_file.h"

namespace {

struct OutputName {
    std::string name;
    std::string_view kind;
    bool namedByBase;  // the output base name names it, else its name is fixed
    bool kept;         // this run appends to it, or opens it itself
    bool written;      // this run writes it (its output is on)
};

// Every file a run may write.
std::vector<OutputName> RunOutputNames(const std::string& base) {
    return {
        {ParameterFileName(base), kParameterKind, true,
         ParameterOutputEnabled != 0 && ParameterFileAppended(), ParameterOutputEnabled != 0},
        {OptionalFileName(base), kOptionalKind, true, false, OptionalFileWanted()},
        {ReportFileName(base), kReportKind, true, ReportOutputEnabled != 0 && ReportFileAppended(),
         ReportOutputEnabled != 0},
        {SummaryFileName(base), kSummaryKind, true, SummaryOutputEnabled != 0 && SummaryFileAppended(),
         SummaryOutputEnabled != 0},
        {kChartDataFileName, kChartDataKind, false, false, true},
        // Opened afresh by OpenWarningFile.
        {kWarningFileName, kWarningKind, false, true, true},
    };
}

struct InputFile {
    std::string path;
    const char* what;
};

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Why the run would write over one of its inputs, or an empty text.
std::string OutputOverInput(const std::vector<OutputName>& outputs, const std::vector<InputFile>& inputs) {
    for (const InputFile& input : inputs) {
        struct stat read;
        if (input.path.empty() || ::stat(input.path.c_str(), &read) != 0) continue;
        for (const OutputName& output : outputs) {
            struct stat written;
            if (::stat(output.name.c_str(), &written) != 0 || !SameFile(read, written)) continue;
            const std::string remedy = output.namedByBase
                                           ? "Please enter another output name."
                                           : "Please give the " + std::string(input.what) + " another name.";
            return "The output file " + output.name + " is the " + input.what + " " + input.path +
                   ": the run would overwrite it. " + remedy;
        }
    }
    return {};
}

// The message of the first file the run writes whose name a folder holds,
// or an empty text. No file can take that name, and the run would fail only
// when it came to that file, after writing the files before it.
std::string OutputTakenByFolder(const std::vector<OutputName>& outputs) {
    for (const OutputName& output : outputs) {
        struct stat status;
        if (!output.written || ::lstat(output.name.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
            continue;
        return "Could not open " + std::string(output.kind) + " file!\n" + output.name + ": " +
               std::strerror(EISDIR);
    }
    return {};
}

}  // namespace

void BeginRunFiles(const std::string& farmFile) {
    // Reads: the live farm record's output base name and weather file name,
    // the four output switches and the append entries of the table choices.
    const std::string base(FieldText(CurrentFarm().OutputBaseName));
    const std::string weatherFile = FindRunWeatherFile(std::string(FieldText(CurrentFarm().WeatherFileName)));
    const std::vector<OutputName> outputs = RunOutputNames(base);

    // 1. Names that cannot serve, outputs over inputs, names held by folders.
    std::string problem = OutputNameProblem(base);
    if (problem.empty()) {
        problem = OutputOverInput(
            outputs,
            {{farmFile, "farm file"}, {weatherFile, "weather file"}, {MessageFilePath(), "message file"}});
    }
    if (problem.empty()) problem = OutputTakenByFolder(outputs);
    if (!problem.empty()) {
        platform::ShowMessage(problem);
        throw CUserException();
    }

    // 2. The first file created.
    OpenWarningFile();

    // 3. The earlier run's files.
    for (const OutputName& output : outputs)
        if (!output.kept) RemoveOldOutputFile(output.name, output.kind);
}

std::vector<std::string> WrittenRunFiles() {
    // Reads: the live farm record's output base name, the four output
    // switches and the append entries of the table choices.
    std::vector<std::string> written;
    for (const OutputName& output : RunOutputNames(std::string(FieldText(CurrentFarm().OutputBaseName)))) {
        struct stat file;
        if (::stat(output.name.c_str(), &file) == 0 && S_ISREG(file.st_mode)) written.push_back(output.name);
    }
    return written;
}

void EndFailedRunFiles() {
    DiscardParameterFile();
    DiscardOptionalFile();
    DiscardReportFile();
    CloseWarningFile();
}
