// The run sequence as its callers see it: a request in, an outcome out. The
// whole-run tests go through it by way of the run dialog and run_farm; these
// check what only the outcome tells, what it puts back for its caller, and a
// stop asked for while a failed run's message is shown.
#include "model/run/run_sequence.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "farmdata/farm_file.h"
#include "farmdata/platform.h"
#include "farmdata/run_state.h"
#include "farmdata/text.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScratchFolder;

const std::string kCropFarm = FARM_EXAMPLES_DIR "/crop_farm.frm";  // output name "cropfarm"

// The example crop farm, read from its file, and a one-year request for it
// in the folder `folder`, with the summary and the full report on.
struct CropFarmRun {
    explicit CropFarmRun(const fs::path& folder) {
        previousProgramFolder = platform::ProgDir();
        platform::SetProgDir(FARM_EXAMPLES_DIR "/");
        CNexulFarm reader;
        EXPECT_TRUE(reader.Read(kCropFarm, farm.get()));
        request.Farm = farm.get();
        request.FarmFile = kCropFarm;
        request.Folder = folder.string();
        request.Settings.WeatherFileName = std::string(FieldText(farm->WeatherFileName));
        request.Settings.OutputBaseName = std::string(FieldText(farm->OutputBaseName));
        request.Settings.RequestedYears = 1;
        request.ReportOutput = true;
        request.SummaryOutput = true;
        request.Starting = [this] { ++starts; };
        SetDefaultTableChoices();
    }
    ~CropFarmRun() { platform::SetProgDir(previousProgramFolder); }

    std::unique_ptr<FarmRecord> farm = std::make_unique<FarmRecord>();
    RunRequest request;
    int starts = 0;
    std::string previousProgramFolder;
};

// The farm file copied to the name of the report file, and run from there.
void FarmFileAsReport(CropFarmRun& run, const fs::path& data) {
    fs::copy_file(kCropFarm, data / "cropfarm.RPT");
    run.request.FarmFile = (data / "cropfarm.RPT").string();
}

// A finished run lists the files it wrote (the earlier files of switched-off
// outputs are gone, not listed), and gives its caller back the folder, the
// live farm record and the message handler it had.
TEST(RunSequence, AFinishedRunListsItsFilesAndPutsBackWhatItBorrowed) {
    ScratchFolder scratch;
    fs::create_directory(scratch.file("out"));
    for (const char* earlier : {"cropfarm.PAR", "cropfarm.OPT"})
        testing_support::WriteFile(scratch.file("out") / earlier, "an earlier run\n");
    CropFarmRun run(scratch.file("out"));
    FarmRecord other{};
    CurrentFarmRecord = &other;
    testing_support::MessageRecorder messages;

    const RunOutcome outcome = DetermineEmissions(run.request);
    EXPECT_EQ(outcome.End, RunEnd::Finished) << ::testing::PrintToString(outcome.Messages);
    EXPECT_TRUE(outcome.SettingsStored);
    EXPECT_EQ(run.starts, 1);
    EXPECT_EQ(outcome.FilesWritten,
              (std::vector<std::string>{"cropfarm.RPT", "cropfarm.SMR", "ChartData.cdt", "warning.msg"}));
    EXPECT_FALSE(fs::exists(scratch.file("out/cropfarm.PAR")));
    EXPECT_EQ(ResultsAvailable, 1);
    EXPECT_EQ(run.farm->NumberOfYears, 1);

    EXPECT_EQ(fs::current_path(), scratch.path());
    EXPECT_EQ(CurrentFarmRecord, &other);
    CurrentFarmRecord = nullptr;
    platform::ShowMessage("after the run");
    EXPECT_EQ(messages.messages(), std::vector<std::string>{"after the run"});
}

// Each way a run ends early: whether it stored the settings and began, the
// messages it showed (each also reaching the handler installed before it),
// and no file listed as written.
TEST(RunSequence, ARunThatEndsEarlySaysHowAndWritesNothing) {
    const struct {
        const char* what;
        // Spoils the request or the data folder `data`.
        void (*spoil)(CropFarmRun& run, const fs::path& data);
        bool stopDuringMessage;  // the user stops the run while its first message is shown
        RunEnd end;
        bool stored;
        int starts;
        std::vector<std::string> messages;  // "<data>" stands for the data folder
    } cases[] = {
        {"a folder that is not there",
         [](CropFarmRun& run, const fs::path& data) { run.request.Folder = (data / "missing").string(); },
         false,
         RunEnd::FolderUnusable,
         false,
         0,
         {"Cannot work in folder <data>/missing: No such file or directory"}},
        {"no year asked for",
         [](CropFarmRun& run, const fs::path&) { run.request.Settings.RequestedYears = 0; },
         false,
         RunEnd::Refused,
         false,
         0,
         {"The farm file asks for no year to simulate; please give it a number of years."}},
        {"an output name that begins with a dot, in other units and with another weather file",
         [](CropFarmRun& run, const fs::path&) {
             run.request.Settings.OutputBaseName = ".Q";
             run.request.Settings.UnitSystem = UnitSystemCode::English;
             run.request.Settings.WeatherFileName = "dairy_region_31.wth";
         },
         false,
         RunEnd::Refused,
         false,
         0,
         {"The output name .Q begins with a dot, which would make its files hidden (.Q.SMR); please enter a "
          "name that does not begin with a dot."}},
        {"an output over the farm file",
         FarmFileAsReport,
         false,
         RunEnd::Failed,
         true,
         1,
         {"The output file cropfarm.RPT is the farm file <data>/cropfarm.RPT: the run would overwrite it. "
          "Please enter another output name.",
          kFatalRunError}},
        {"the same, stopped by the user while its message is shown",
         FarmFileAsReport,
         true,
         RunEnd::Failed,
         true,
         1,
         {"The output file cropfarm.RPT is the farm file <data>/cropfarm.RPT: the run would overwrite it. "
          "Please enter another output name."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder scratch;
        CropFarmRun run(scratch.path());
        c.spoil(run, scratch.path());
        std::vector<std::string> expected = c.messages;
        for (std::string& message : expected)
            if (const auto at = message.find("<data>"); at != std::string::npos)
                message.replace(at, 6, scratch.path().string());

        std::vector<std::string> shown;
        const bool stop = c.stopDuringMessage;
        const platform::MessageHandler previous =
            platform::SetMessageHandler([&shown, stop](const std::string& text) {
                shown.push_back(text);
                if (stop) RunStopRequested = 1;
            });
        ResultsAvailable = 1;
        OutputTitle = "the last run's";
        run.request.Title = "this run's";
        const auto before = std::make_unique<FarmRecord>(*run.farm);
        const RunOutcome outcome = DetermineEmissions(run.request);
        platform::SetMessageHandler(previous);

        EXPECT_EQ(outcome.End, c.end);
        EXPECT_EQ(outcome.SettingsStored, c.stored);
        EXPECT_EQ(run.starts, c.starts);
        EXPECT_EQ(outcome.Messages, expected);
        EXPECT_EQ(shown, expected);
        EXPECT_TRUE(outcome.FilesWritten.empty()) << ::testing::PrintToString(outcome.FilesWritten);
        EXPECT_EQ(RunStopRequested, 0);
        // A run that began and failed leaves no results; one refused before
        // it began leaves the last run's.
        EXPECT_EQ(ResultsAvailable, c.starts == 0 ? 1 : 0);
        EXPECT_EQ(fs::current_path(), scratch.path());
        EXPECT_TRUE(fs::is_regular_file(kCropFarm));
        // A run refused before it began leaves the farm and the output
        // title as they were: there is nothing to save.
        if (!c.stored) {
            EXPECT_EQ(FarmFileText(*run.farm), FarmFileText(*before));
            EXPECT_EQ(run.farm->NumberOfYears, before->NumberOfYears);
            EXPECT_EQ(run.farm->WeatherLatitude, before->WeatherLatitude);
            EXPECT_EQ(run.farm->WeatherElevation, before->WeatherElevation);
            EXPECT_EQ(run.farm->RainNitrogen, before->RainNitrogen);
            EXPECT_EQ(OutputTitle, "the last run's");
        } else {
            EXPECT_EQ(OutputTitle, "this run's");
        }
    }
    ResultsAvailable = 0;
    OutputTitle.clear();
}

}  // namespace
