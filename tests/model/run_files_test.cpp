// The files of whole runs through the headless driver: a file name that is
// a link, an output that would be an input, two runs side by side in one
// folder, a run killed mid-way, files that cannot be written and a folder
// that cannot be written. Runs that need a process of their own (another
// user, a file-size limit, a kill, two at once) run in child processes.
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "farmdata/farm_file.h"
#include "farmdata/platform.h"
#include "farmdata/text.h"
#include "test_support.h"
#include "tests/tools/run_farm.h"

namespace {

namespace fs = std::filesystem;
using testing_support::MessageRecorder;
using testing_support::ReadFile;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

const std::string kExamples = FARM_EXAMPLES_DIR "/";
const std::string kCropFarm = kExamples + "crop_farm.frm";        // output name "cropfarm"
const std::string kDairyFarm = kExamples + "dairy_confined.frm";  // output name "confined"
constexpr std::time_t kRunTime = 1700000000;
constexpr const char* kFatalError = "Fatal Error: Please fix the problem before rerunning the simulation!";

std::vector<std::string> With(std::vector<std::string> arguments, const std::vector<std::string>& more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

bool IsTemporary(const fs::path& file) {
    return file.extension() == ".tmp";
}

// The files of `folder`, name by name.
std::map<std::string, std::string> FilesOf(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = ReadFile(entry.path());
    return files;
}

// The files a whole run with `arguments` writes, at the fixed clock.
std::map<std::string, std::string> FilesOfACompleteRun(const std::vector<std::string>& arguments) {
    ScratchFolder folder(false);
    MessageRecorder messages;
    const auto previousClock = platform::SetClock([] { return kRunTime; });
    const int status = run_farm::RunFarm(With(arguments, {"--dir", folder.path().string()}), kExamples);
    platform::SetClock(previousClock);
    EXPECT_EQ(status, run_farm::kSuccess) << ::testing::PrintToString(messages.messages());
    return FilesOf(folder.path());
}

// The driver in a child process. `prepare` runs in the child first (false:
// the child ends with status kCannotStart); the message boxes come back
// through a pipe.
constexpr int kCannotStart = 125;

struct ChildOutcome {
    int status = -1;  // the driver's exit status, -1 when a signal ended it
    int signal = 0;
    std::vector<std::string> messages;
};

class ChildRun {
public:
    ChildRun(const std::vector<std::string>& arguments, const std::function<bool()>& prepare,
             const std::string& programFolder = kExamples) {
        int channel[2];
        if (::pipe(channel) != 0) return;
        std::fflush(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(channel[0]);
            if (prepare && !prepare()) ::_exit(kCannotStart);
            const int out = channel[1];
            platform::SetMessageHandler([out](const std::string& text) {
                const std::string record = text + '\0';
                if (::write(out, record.data(), record.size()) < 0) ::_exit(kCannotStart);
            });
            ::_exit(run_farm::RunFarm(arguments, programFolder));
        }
        ::close(channel[1]);
        channel_ = channel[0];
    }
    ChildRun(const ChildRun&) = delete;
    ChildRun& operator=(const ChildRun&) = delete;
    ~ChildRun() { Wait(); }

    ChildOutcome Wait() {
        if (channel_ >= 0) {
            char buffer[4096];
            for (ssize_t n; (n = ::read(channel_, buffer, sizeof buffer)) > 0;)
                received_.append(buffer, static_cast<std::size_t>(n));
            ::close(channel_);
            channel_ = -1;
        }
        if (pid_ > 0) {
            int wait = 0;
            if (::waitpid(pid_, &wait, 0) == pid_) {
                if (WIFEXITED(wait)) outcome_.status = WEXITSTATUS(wait);
                if (WIFSIGNALED(wait)) outcome_.signal = WTERMSIG(wait);
            }
            pid_ = -1;
            for (std::size_t start = 0, end; (end = received_.find('\0', start)) != std::string::npos;
                 start = end + 1)
                outcome_.messages.push_back(received_.substr(start, end - start));
        }
        return outcome_;
    }

private:
    pid_t pid_ = -1;
    int channel_ = -1;
    std::string received_;
    ChildOutcome outcome_;
};

// In the child: the reports' clock stands still, so that two runs of one
// farm write the same files.
bool FixedClock() {
    platform::SetClock([] { return kRunTime; });
    return true;
}

// ---- Links and inputs -----------------------------------------------------------------

// Every output file whose name is a link to a file outside the data folder:
// the run replaces the link by its own file and never writes through it.
TEST(RunFiles, AnOutputNamedByALinkReplacesTheLinkAndLeavesItsTargetAlone) {
    const std::map<std::string, std::string> complete =
        FilesOfACompleteRun({kCropFarm, "--years", "1", "--all-tables"});
    for (const char* name :
         {"cropfarm.PAR", "cropfarm.OPT", "cropfarm.RPT", "cropfarm.SMR", "ChartData.cdt", "warning.msg"}) {
        SCOPED_TRACE(name);
        ScratchFolder scratch;
        fs::create_directory(scratch.file("data"));
        fs::create_directory(scratch.file("elsewhere"));
        WriteFile(scratch.file("elsewhere/kept.txt"), "a file outside the data folder\n");
        fs::create_symlink("../elsewhere/kept.txt", scratch.file("data") / name);

        MessageRecorder messages;
        const auto previousClock = platform::SetClock([] { return kRunTime; });
        const int status =
            run_farm::RunFarm({kCropFarm, "--years", "1", "--all-tables", "--dir", "data"}, kExamples);
        platform::SetClock(previousClock);
        ASSERT_EQ(status, run_farm::kSuccess) << ::testing::PrintToString(messages.messages());
        EXPECT_EQ(ReadFile(scratch.file("elsewhere/kept.txt")), "a file outside the data folder\n");
        EXPECT_FALSE(fs::is_symlink(fs::symlink_status(scratch.file("data") / name)));
        EXPECT_TRUE(FilesOf(scratch.file("data")) == complete);
    }
}

// Writes a copy of the example crop farm that names `weather` and `output`.
void WriteCropFarm(const fs::path& file, const char* weather, const char* output) {
    auto farm = std::make_unique<FarmRecord>();
    CNexulFarm reader;
    ASSERT_TRUE(reader.Read(kCropFarm, farm.get()));
    CopyText(farm->WeatherFileName, weather);
    CopyText(farm->OutputBaseName, output);
    CNexulFarm writer;
    ASSERT_TRUE(writer.Write(file.string(), farm.get()));
}

// A run in which an output file would be the farm, weather or message file,
// by its own name, through a link or as a second name of the same file, is
// refused before it writes anything; the input stays as it was.
TEST(RunFiles, ARunWhoseOutputWouldBeAnInputIsRefused) {
    const std::string weather = kExamples + "dairy_region.wth";
    const struct {
        const char* what;
        const char* farm;  // the farm file run, in the data folder
        std::function<void(const fs::path& data, const fs::path& program)> make;
        const char* input;   // the input, in the data folder or (message file) the program folder
        const char* output;  // the output file named in the message
        const char* remedy;
    } cases[] = {
        {"the farm file as the parameter file", "cropfarm.PAR",
         [](const fs::path& data, const fs::path&) { fs::copy_file(kCropFarm, data / "cropfarm.PAR"); },
         "cropfarm.PAR", "cropfarm.PAR", "Please enter another output name."},
        {"the weather file as the optional file", "farm.frm",
         [&weather](const fs::path& data, const fs::path&) {
             WriteCropFarm(data / "farm.frm", "wx.OPT", "wx");
             fs::copy_file(weather, data / "wx.OPT");
         },
         "wx.OPT", "wx.OPT", "Please enter another output name."},
        {"the weather file as the chart data file", "farm.frm",
         [&weather](const fs::path& data, const fs::path&) {
             WriteCropFarm(data / "farm.frm", "ChartData.cdt", "cropfarm");
             fs::copy_file(weather, data / "ChartData.cdt");
         },
         "ChartData.cdt", "ChartData.cdt", "Please give the weather file another name."},
        {"the farm file under a second name", "farm.frm",
         [](const fs::path& data, const fs::path&) {
             WriteCropFarm(data / "farm.frm", "dairy_region.wth", "second");
             fs::create_hard_link(data / "farm.frm", data / "second.RPT");
         },
         "farm.frm", "second.RPT", "Please enter another output name."},
        {"the message file through a link", "farm.frm",
         [](const fs::path& data, const fs::path& program) {
             WriteCropFarm(data / "farm.frm", "dairy_region.wth", "msg");
             fs::create_symlink(program / "Ostravin.err", data / "msg.SMR");
         },
         "Ostravin.err", "msg.SMR", "Please enter another output name."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder scratch;
        const fs::path data = scratch.file("data");
        const fs::path program = scratch.file("program");
        fs::create_directory(data);
        fs::create_directory(program);
        fs::copy_file(kExamples + "Ostravin.err", program / "Ostravin.err");
        fs::copy_file(weather, program / "dairy_region.wth");
        c.make(data, program);
        const fs::path input = std::string(c.input) == "Ostravin.err" ? program / c.input : data / c.input;
        const std::string before = ReadFile(input);
        const auto entriesBefore = FilesOf(data);

        MessageRecorder messages;
        const int status = run_farm::RunFarm(
            {(data / c.farm).string(), "--years", "1", "--all-tables", "--dir", data.string()},
            program.string() + "/");
        EXPECT_EQ(status, run_farm::kFailure);
        const std::string kind = std::string(c.input) == "Ostravin.err"
                                     ? "message file"
                                     : (std::string(c.input) == c.farm ? "farm file" : "weather file");
        const std::string inputAsNamed = kind == "message file" ? program.string() + "/Ostravin.err"
                                         : kind == "farm file"  ? (data / c.farm).string()
                                                                : std::string(c.input);
        EXPECT_EQ(
            messages.messages(),
            (std::vector<std::string>{"The output file " + std::string(c.output) + " is the " + kind + " " +
                                          inputAsNamed + ": the run would overwrite it. " + c.remedy,
                                      kFatalError}));
        EXPECT_EQ(ReadFile(input), before);
        EXPECT_TRUE(FilesOf(data) == entriesBefore) << "the run wrote or removed a file";
    }
}

// ---- Runs side by side, runs killed -------------------------------------------------

// Two runs of one output name in one folder at the same time (each waits
// until both have started): every file the folder holds afterwards is
// wholly the file of one of them, and no temporary file is left.
TEST(RunFiles, TwoRunsSideBySideInOneFolderLeaveEveryFileWholeFromOneRun) {
    const std::vector<std::string> first = {kDairyFarm, "--years", "1", "--all-tables"};
    const std::vector<std::string> second = {kDairyFarm, "--years", "2", "--all-tables", "--english"};
    const std::map<std::string, std::string> firstFiles = FilesOfACompleteRun(first);
    const std::map<std::string, std::string> secondFiles = FilesOfACompleteRun(second);
    ASSERT_NE(firstFiles.at("confined.PAR"), secondFiles.at("confined.PAR"));

    constexpr int kRounds = 3;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ScratchFolder scratch;
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        // Each child waits until the parent lets both go.
        auto waitForStart = [&start] {
            ::close(start[1]);
            char go;
            while (::read(start[0], &go, 1) > 0) {
            }
            ::close(start[0]);
            return FixedClock();
        };
        ChildRun one(With(first, {"--dir", scratch.path().string()}), waitForStart);
        ChildRun two(With(second, {"--dir", scratch.path().string()}), waitForStart);
        ::close(start[0]);
        ::close(start[1]);
        const ChildOutcome oneOutcome = one.Wait();
        const ChildOutcome twoOutcome = two.Wait();
        EXPECT_EQ(oneOutcome.status, run_farm::kSuccess) << ::testing::PrintToString(oneOutcome.messages);
        EXPECT_EQ(twoOutcome.status, run_farm::kSuccess) << ::testing::PrintToString(twoOutcome.messages);

        const std::map<std::string, std::string> files = FilesOf(scratch.path());
        EXPECT_EQ(files.size(), firstFiles.size());
        for (const auto& [name, text] : files) {
            SCOPED_TRACE(name);
            ASSERT_EQ(firstFiles.count(name), 1u);
            EXPECT_TRUE(text == firstFiles.at(name) || text == secondFiles.at(name))
                << "a file mixed from both runs, or cut short";
        }
    }
}

// A run killed mid-way (in the child, as the report file's header asks for
// the time, after the parameter file is complete and while the optional,
// report and warning files are being written) leaves no final name holding a
// part of a file, nor an earlier run's file; the next run in the folder
// removes the temporary files that the killed run left.
TEST(RunFiles, ARunKilledMidwayLeavesNoPartialFileAndTheNextRunClearsUp) {
    const std::vector<std::string> arguments = {kCropFarm, "--years", "2", "--all-tables"};
    const std::map<std::string, std::string> complete = FilesOfACompleteRun(arguments);
    ScratchFolder scratch;
    for (const char* name : {"cropfarm.PAR", "cropfarm.OPT", "cropfarm.RPT", "cropfarm.SMR", "ChartData.cdt"})
        WriteFile(scratch.file(name), "an earlier run's file\n");

    ChildRun killed(With(arguments, {"--dir", scratch.path().string()}), [] {
        // The parameter file asks twice (date and time), the report file next.
        platform::SetClock([] {
            static int calls = 0;
            if (++calls > 2) std::raise(SIGKILL);
            return kRunTime;
        });
        return true;
    });
    const ChildOutcome outcome = killed.Wait();
    ASSERT_EQ(outcome.signal, SIGKILL) << "status " << outcome.status;

    int temporaries = 0;
    for (const auto& [name, text] : FilesOf(scratch.path())) {
        SCOPED_TRACE(name);
        if (IsTemporary(name)) {
            ++temporaries;
            continue;
        }
        ASSERT_EQ(complete.count(name), 1u);
        EXPECT_TRUE(text == complete.at(name)) << "a partial or earlier file under a final name";
    }
    EXPECT_GE(temporaries, 3) << "the optional, report and warning files were being written";

    MessageRecorder messages;
    const auto previousClock = platform::SetClock([] { return kRunTime; });
    const int status = run_farm::RunFarm(With(arguments, {"--dir", scratch.path().string()}), kExamples);
    platform::SetClock(previousClock);
    ASSERT_EQ(status, run_farm::kSuccess) << ::testing::PrintToString(messages.messages());
    EXPECT_TRUE(FilesOf(scratch.path()) == complete) << "a temporary file left, or a file not the run's";
}

// ---- Files and folders that cannot be written ---------------------------------------

// Every output file of a run that cannot be written ends the run with status
// 1 and a message that names the file and the reason, and leaves neither the
// file nor its temporary file: a full disk (a limit on the size of the files
// the child writes) or a folder of the file's name.
TEST(RunFiles, AnOutputFileThatCannotBeWrittenEndsWithStatusOne) {
    const struct {
        const char* farm;
        const char* years;
        const char* outputs;
        const char* folder;  // a folder in the file's place
        rlim_t sizeLimit;    // the largest file the child may write, 0: no limit
        const char* file;
        const char* message;  // and the reason: "File too large" or "Is a directory"
    } cases[] = {
        {"crop_farm.frm", "1", "P", nullptr, 512, "cropfarm.PAR",
         "Could not write Parameter Output file!\ncropfarm.PAR: File too large"},
        {"crop_farm.frm", "1", "R", nullptr, 512, "cropfarm.RPT",
         "Could not write Report Output file!\ncropfarm.RPT: File too large"},
        {"crop_farm.frm", "1", "S", nullptr, 512, "cropfarm.SMR",
         "Could not write Summary Output file!\ncropfarm.SMR: File too large"},
        // Files that fill the disk after tables already flushed: the flush
        // that failed gives the reason, though the close that follows it
        // writes what is left.
        {"dairy_confined.frm", "1", "R", nullptr, 8192, "confined.RPT",
         "Could not write Report Output file!\nconfined.RPT: File too large"},
        {"dairy_confined.frm", "1", "S", nullptr, 4096, "confined.SMR",
         "Could not write Summary Output file!\nconfined.SMR: File too large"},
        {"crop_farm.frm", "1", "", nullptr, 512, "ChartData.cdt",
         "Could not write Chart Data file!\nChartData.cdt: File too large"},
        // The optional file is closed after the chart data file is written.
        {"dairy_confined.frm", "3", "O", nullptr, 100000, "confined.OPT",
         "Could not write Optional Output file!\nconfined.OPT: File too large"},
        {"crop_farm.frm", "1", "OPRS", "warning.msg", 0, nullptr,
         "Could not open Warning Output file!\nwarning.msg: Is a directory"},
        {"crop_farm.frm", "1", "OPRS", "cropfarm.RPT", 0, nullptr,
         "Could not open Report Output file!\ncropfarm.RPT: Is a directory"},
        {"crop_farm.frm", "1", "OPRS", "ChartData.cdt", 0, nullptr,
         "Could not open Chart Data file!\nChartData.cdt: Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        ScratchFolder scratch;
        if (c.folder != nullptr) fs::create_directories(scratch.file(c.folder) / "kept");
        const rlim_t limit = c.sizeLimit;
        ChildRun run({kExamples + c.farm, "--years", c.years, "--all-tables", "--outputs", c.outputs, "--dir",
                      scratch.path().string()},
                     [limit] { return limit == 0 || testing_support::LimitFileSizeAsAProgramMeetsIt(limit); });
        const ChildOutcome outcome = run.Wait();
        EXPECT_EQ(outcome.status, run_farm::kFailure);
        ASSERT_EQ(outcome.messages.size(), 2u) << ::testing::PrintToString(outcome.messages);
        EXPECT_EQ(outcome.messages[0], c.message);
        EXPECT_EQ(outcome.messages[1], kFatalError);
        if (c.file != nullptr) {
            EXPECT_FALSE(fs::exists(scratch.file(c.file)));
        }
        for (const auto& entry : fs::directory_iterator(scratch.path()))
            EXPECT_FALSE(IsTemporary(entry.path())) << entry.path();
        if (c.folder != nullptr) {
            EXPECT_TRUE(fs::exists(scratch.file(c.folder) / "kept"));
        }
    }
}

// A run that fails after some of its files are complete (the chart data
// file, written after the report, summary and parameter files, goes beyond
// the disk's room) leaves none of them: no set of outputs passes for its
// result. The earlier run's files of those names were deleted when the run
// began, as ever; the warning file stays.
TEST(RunFiles, ARunThatFailsLeavesNoneOfItsOutputFiles) {
    ScratchFolder scratch;
    const std::vector<std::string> arguments = {kCropFarm, "--years", "1", "--all-tables", "--dir",
                                                scratch.path().string()};
    {
        ChildRun earlier(arguments, FixedClock);
        ASSERT_EQ(earlier.Wait().status, run_farm::kSuccess);
    }
    // Room for every file but the chart data file (68 kB a year).
    ChildRun run(arguments, [] { return testing_support::LimitFileSizeAsAProgramMeetsIt(20000); });
    const ChildOutcome outcome = run.Wait();
    EXPECT_EQ(outcome.status, run_farm::kFailure);
    EXPECT_EQ(outcome.messages, (std::vector<std::string>{
                                    "Could not write Chart Data file!\nChartData.cdt: File too large", kFatalError}));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(scratch.path())) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"warning.msg"});
}

// The regular files of `folder` by name with their text, and its folders by
// name with the names they hold.
std::map<std::string, std::string> FolderContents(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string& held = contents[entry.path().filename().string()];
        if (!entry.is_directory()) {
            held = ReadFile(entry.path());
            continue;
        }
        held = "a folder holding:";
        for (const auto& inner : fs::directory_iterator(entry.path()))
            held += " " + inner.path().filename().string();
    }
    return contents;
}

// Runs the confined dairy for a year in `folder` with every table chosen, the
// outputs `outputs` names (O, P, R, S) on and, with `append`, the parameter,
// report and summary files appended to.
RunOutcome RunDairyInFolder(const fs::path& folder, const std::string& outputs, bool append) {
    auto farm = std::make_unique<FarmRecord>();
    CNexulFarm reader;
    EXPECT_TRUE(reader.Read(kDairyFarm, farm.get()));
    platform::SetProgDir(kExamples);
    RunRequest request;
    request.Farm = farm.get();
    request.FarmFile = kDairyFarm;
    request.Folder = folder.string();
    request.Settings.WeatherFileName = std::string(FieldText(farm->WeatherFileName));
    request.Settings.OutputBaseName = std::string(FieldText(farm->OutputBaseName));
    request.Settings.RequestedYears = 1;
    request.Settings.UnitSystem = UnitSystemCode::Metric;
    request.OptionalOutput = outputs.find('O') != std::string::npos;
    request.ParameterOutput = outputs.find('P') != std::string::npos;
    request.ReportOutput = outputs.find('R') != std::string::npos;
    request.SummaryOutput = outputs.find('S') != std::string::npos;
    FarmFileName = "dairy_confined.frm";
    run_farm::ChooseEveryTable(*farm);
    ReportTableChoice(ReportChoice::Append) = append ? 1 : 0;
    SummaryTableChoice(SummaryChoice::Append) = append ? 1 : 0;
    ParameterTableChoice(ParameterChoice::Append) = append ? 1 : 0;
    return DetermineEmissions(request);
}

// A run in which a file it writes has a folder of its name is refused before
// it writes anything, with the message the file's writer would give: the
// folder and every earlier file of the run's names stay as they were, byte
// for byte, whether the run would have replaced or appended to them, and no
// warning or temporary file of its own is left. A folder in the name of a
// file whose output is off stops nothing.
TEST(RunFiles, AnOutputNameAFolderHoldsRefusesTheRunBeforeItWritesAnything) {
    const std::vector<std::string> names = {"confined.PAR", "confined.OPT",  "confined.RPT",
                                            "confined.SMR", "ChartData.cdt", "warning.msg"};
    const struct {
        const char* folder;
        const char* message;
    } cases[] = {
        {"confined.PAR", "Could not open Parameter Output file!\nconfined.PAR: Is a directory"},
        {"confined.OPT", "Could not open Optional Output file!\nconfined.OPT: Is a directory"},
        {"confined.RPT", "Could not open Report Output file!\nconfined.RPT: Is a directory"},
        {"confined.SMR", "Could not open Summary Output file!\nconfined.SMR: Is a directory"},
        {"ChartData.cdt", "Could not open Chart Data file!\nChartData.cdt: Is a directory"},
        {"warning.msg", "Could not open Warning Output file!\nwarning.msg: Is a directory"},
    };
    MessageRecorder messages;
    for (const auto& c : cases) {
        for (const bool append : {false, true}) {
            SCOPED_TRACE(std::string(c.folder) + (append ? ", appending" : ""));
            ScratchFolder scratch(false);
            fs::create_directories(scratch.file(c.folder) / "kept");
            for (const std::string& name : names)
                if (name != c.folder) WriteFile(scratch.file(name), "An earlier run's " + name + "\n");
            const std::map<std::string, std::string> before = FolderContents(scratch.path());
            messages.clear();
            const RunOutcome outcome = RunDairyInFolder(scratch.path(), "OPRS", append);
            EXPECT_FALSE(outcome.Succeeded());
            EXPECT_TRUE(outcome.FilesWritten.empty()) << ::testing::PrintToString(outcome.FilesWritten);
            EXPECT_EQ(messages.messages(), (std::vector<std::string>{c.message, kFatalError}));
            EXPECT_EQ(FolderContents(scratch.path()), before);
        }
    }

    // The outputs off whose names folders hold: the run writes the others.
    for (const auto& [folder, outputs] :
         {std::pair{"confined.OPT", "PRS"}, std::pair{"confined.PAR", "ORS"},
          std::pair{"confined.RPT", "OPS"}, std::pair{"confined.SMR", "OPR"}}) {
        SCOPED_TRACE(folder);
        ScratchFolder scratch(false);
        fs::create_directories(scratch.file(folder) / "kept");
        messages.clear();
        const RunOutcome outcome = RunDairyInFolder(scratch.path(), outputs, false);
        EXPECT_TRUE(outcome.Succeeded()) << ::testing::PrintToString(messages.messages());
        EXPECT_EQ(outcome.FilesWritten.size(), 5u) << ::testing::PrintToString(outcome.FilesWritten);
        EXPECT_TRUE(fs::exists(scratch.file(folder) / "kept"));
    }
}

// A farm saved with --save that cannot be written whole (a full disk: a
// limit on the size of the files the child writes) ends with status 1 and a
// message that gives the reason; the farm file of that name stays as it was
// and no temporary file is left.
TEST(RunFiles, ASaveOnAFullDiskSaysWhyAndLeavesTheFileAlone) {
    ScratchFolder scratch;
    const std::string copy = scratch.file("copy.frm").string();
    WriteFile(copy, "the user's farm\n");
    ChildRun run({kExamples + "dairy_confined.frm", "--save", copy},
                 [] { return testing_support::LimitFileSizeAsAProgramMeetsIt(512); });
    const ChildOutcome outcome = run.Wait();
    EXPECT_EQ(outcome.status, run_farm::kFailure);
    const std::string failed =
        "Farm File: " + copy + " was not saved: writing it failed; nothing was changed.\n" + copy;
    EXPECT_EQ(outcome.messages, std::vector<std::string>{failed + ": File too large"});
    EXPECT_EQ(ReadFile(copy), "the user's farm\n");
    EXPECT_EQ(FilesOf(scratch.path()).size(), 1u) << "a temporary file left";
}

// Runs the driver in the current folder in a child process of the
// unprivileged user nobody when this process is root; status kCannotStart
// when the child cannot become nobody or reach the folder.
ChildOutcome RunAsNobody(const std::vector<std::string>& arguments, const std::string& programFolder) {
    const fs::path folder = fs::current_path();
    const bool root = ::geteuid() == 0;
    ChildRun run(
        arguments,
        [root, folder] {
            constexpr uid_t kNobody = 65534;
            if (root && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
                return false;
            return ::access(folder.c_str(), R_OK | X_OK) == 0;
        },
        programFolder);
    return run.Wait();
}

// Runs the driver in a child process that cannot write to the current
// folder: a root process writes anywhere, so as root the child runs as the
// unprivileged user nobody; anyone else loses the folder's write permission.
ChildOutcome RunInReadOnlyFolder(const std::vector<std::string>& arguments,
                                 const std::string& programFolder) {
    const fs::path folder = fs::current_path();
    const bool root = ::geteuid() == 0;
    if (!root) fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
    const ChildOutcome outcome = RunAsNobody(arguments, programFolder);
    if (!root) fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
    return outcome;
}

// Copies what a run of the example crop farm reads into the current folder,
// where every user can read it.
void CopyCropFarmInputs(const ScratchFolder& scratch) {
    for (const char* name : {"crop_farm.frm", "dairy_region.wth", "Ostravin.err"})
        fs::copy_file(kExamples + name, scratch.file(name));
}

// Runs the driver in the current folder in a child process that sees the
// folder mounted read-only (a mount namespace of its own); status
// kCannotStart when the system allows no such mount.
ChildOutcome RunOnReadOnlyMount(const std::vector<std::string>& arguments, const std::string& programFolder) {
    const std::string folder = fs::current_path().string();
    ChildRun run(
        arguments,
        [folder] {
            return ::unshare(CLONE_NEWNS) == 0 &&
                   ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                   ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                   ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) ==
                       0 &&
                   ::chdir(folder.c_str()) == 0;  // the current folder on the new mount
        },
        programFolder);
    return run.Wait();
}

// A data folder that cannot be written (no write permission for the user
// who runs, or a file system mounted read-only): the run cannot create its
// first file, so it ends at once with status 1 and says that the folder
// cannot be written and why, whether or not an earlier warning file is
// there; the files of an earlier run stay as they were and the run does not
// pass for a success.
TEST(RunFiles, AReadOnlyFolderEndsWithStatusOneSayingSo) {
    const struct {
        const char* what;
        ChildOutcome (*run)(const std::vector<std::string>&, const std::string&);
        const char* reason;
    } ways[] = {
        {"no write permission", RunInReadOnlyFolder, "Permission denied"},
        {"a read-only mount", RunOnReadOnlyMount, "Read-only file system"},
    };
    for (const auto& way : ways) {
        for (const bool earlierWarnings : {false, true}) {
            SCOPED_TRACE(std::string(way.what) + (earlierWarnings ? ", an earlier warning file" : ""));
            ScratchFolder scratch;
            CopyCropFarmInputs(scratch);
            WriteFile(scratch.file("cropfarm.SMR"), "an earlier run\n");
            if (earlierWarnings) WriteFile(scratch.file("warning.msg"), "Year 1: an earlier warning\n");
            fs::permissions(scratch.path(), fs::perms::others_read | fs::perms::others_exec,
                            fs::perm_options::add);

            const ChildOutcome run =
                way.run({"crop_farm.frm", "--years", "1"}, scratch.path().string() + "/");
            if (run.status == kCannotStart) {
                std::cout << "[ SKIPPED  ] " << way.what << ": not possible here\n";
                continue;
            }
            EXPECT_EQ(run.status, run_farm::kFailure);
            EXPECT_EQ(run.messages, (std::vector<std::string>{"The folder " + scratch.path().string() +
                                                                  " cannot be written (" + way.reason +
                                                                  "); the run writes its output files there.",
                                                              kFatalError}));
            EXPECT_EQ(ReadFile(scratch.file("cropfarm.SMR")), "an earlier run\n");
            EXPECT_EQ(fs::exists(scratch.file("warning.msg")), earlierWarnings);
        }
    }
}

// A shared folder (everyone may write, only the owner may delete: the
// sticky bit) that holds an earlier run's file of another user: the run
// cannot delete it, so it ends at once with status 1 and says which file
// and why, and the file stays.
TEST(RunFiles, AnEarlierFileThatCannotBeDeletedEndsWithStatusOne) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can leave a file of another user";
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"warning.msg",
         "Could not delete the old Warning Output file!\nwarning.msg: Operation not permitted"},
        {"cropfarm.RPT",
         "Could not delete the old Report Output file!\ncropfarm.RPT: Operation not permitted"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ScratchFolder scratch;
        CopyCropFarmInputs(scratch);
        WriteFile(scratch.file(c.file), "an earlier run of another user\n");
        fs::permissions(scratch.path(), fs::perms::all | fs::perms::sticky_bit);

        const ChildOutcome run =
            RunAsNobody({"crop_farm.frm", "--years", "1"}, scratch.path().string() + "/");
        if (run.status == kCannotStart) GTEST_SKIP() << "no unprivileged user can reach " << scratch.path();
        EXPECT_EQ(run.status, run_farm::kFailure);
        EXPECT_EQ(run.messages, (std::vector<std::string>{c.message, kFatalError}));
        EXPECT_EQ(ReadFile(scratch.file(c.file)), "an earlier run of another user\n");
    }
}

}  // namespace
