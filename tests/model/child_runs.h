// Whole runs in child processes, for the robustness tests: each farm runs two
// years through the headless driver with every table on, in a child process
// of its own, so that a crash, a sanitizer report or a hang (an alarm ends
// the child) is reported with the farm that caused it, and the next farm
// still runs. The child's message boxes go to a log in its folder.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "farmdata/platform.h"
#include "test_support.h"
#include "tests/tools/run_farm.h"

namespace child_runs {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif

// A two-year run takes well under a second, ten under the sanitizers.
inline constexpr unsigned kSecondsPerRun = kSanitized ? 60 : 20;

inline const std::string kProgramFolder = FARM_EXAMPLES_DIR "/";
inline constexpr const char* kMessageLog = "messages.log";

struct Outcome {
    bool ended = false;  // the child returned a status
    int status = -1;     // run_farm's status
    int signal = 0;      // the signal that ended the child
    std::string messages;
};

// Runs `farmFile` for two years in `folder`, in a child process, with the
// driver's `extraArguments` (as "--english"). After a run that ends
// normally the child calls `afterRun`, when given, with the run's records
// still as the run left them (to write what the files leave out into
// `folder`).
inline Outcome RunInChild(const fs::path& farmFile, const fs::path& folder,
                          const std::function<void()>& afterRun = {},
                          const std::vector<std::string>& extraArguments = {}) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        alarm(kSecondsPerRun);
        const std::string log = (folder / kMessageLog).string();
        platform::SetMessageHandler(
            [log](const std::string& text) { std::ofstream(log, std::ios::app) << text << "\n"; });
        std::vector<std::string> arguments = {farmFile.string(), "--years", "2",
                                              "--all-tables",    "--dir",   folder.string()};
        arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
        const int status = run_farm::RunFarm(arguments, kProgramFolder);
        if (status == run_farm::kSuccess && afterRun) afterRun();
        _exit(status);
    }
    Outcome outcome;
    int wait = 0;
    if (child < 0 || waitpid(child, &wait, 0) != child) return outcome;
    if (WIFEXITED(wait)) {
        outcome.ended = true;
        outcome.status = WEXITSTATUS(wait);
    } else if (WIFSIGNALED(wait)) {
        outcome.signal = WTERMSIG(wait);
    }
    std::error_code error;
    if (fs::exists(folder / kMessageLog, error))
        outcome.messages = testing_support::ReadFile(folder / kMessageLog);
    return outcome;
}

inline bool IsLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// "file: word" for each "nan" or "inf" (any case, also "infinity") that
// stands as a word of its own in an output file of `folder`.
inline std::vector<std::string> NonFiniteNumbers(const fs::path& folder) {
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name == kMessageLog || entry.path().extension() == ".frm") continue;
        std::string text = testing_support::ReadFile(entry.path());
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (std::size_t at = 0; at + 3 <= text.size(); ++at) {
            const std::string_view word(text.data() + at, 3);
            if (word != "nan" && word != "inf") continue;
            if (at > 0 && IsLetter(text[at - 1])) continue;
            std::size_t end = at + 3;
            if (word == "inf" && text.compare(at, 8, "infinity") == 0) end = at + 8;
            if (end < text.size() && IsLetter(text[end])) continue;
            found.push_back(name + ": " + text.substr(at > 8 ? at - 8 : 0, 20));
            break;
        }
    }
    return found;
}

// Fails with `what` when the child crashed or hung.
inline void ExpectEnded(const Outcome& outcome, const std::string& what) {
    EXPECT_TRUE(outcome.ended) << what << " ended by signal " << outcome.signal
                               << (outcome.signal == SIGALRM ? " (no end within the time allowed)" : "");
}

}  // namespace child_runs
