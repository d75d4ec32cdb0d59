/*
 * Test helpers, mostly scoped objects whose constructors change process-wide state and whose
 * destructors put it back. That state covers the message handler, a fresh temporary folder as the
 * working directory, the C locale, the program folder used for message files, the warning file and
 * the file size limit with its SIGXFSZ handling. Besides these there is a runner that executes a
 * step in a forked child and returns its text through a pipe, and small file helpers.
 * ModelMessageLog writes a message file in which message n reads "Mn", then parses the warning
 * file back into number, value and year entries.
 */
#include "test_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "farmdata/model_messages.h"
#include "farmdata/warning_file.h"

namespace testing_support {

MessageRecorder::MessageRecorder() {
    // The handler captures this and appends each message to this recorder until the destructor
    // reinstalls the handler that was in place before.
    previous_ = platform::SetMessageHandler([this](const std::string& text) { messages_.push_back(text); });
}

MessageRecorder::~MessageRecorder() {
    platform::SetMessageHandler(previous_);
}

ScratchFolder::ScratchFolder(bool makeCurrent) : current_(makeCurrent) {
    // The counter is shared by every ScratchFolder in the process, and together with the pid it
    // makes the name unique. The loop tries the next number while create_directory reports that
    // the name already exists.
    static std::atomic<int> counter{0};
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        path_ = base / ("farm-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        if (std::filesystem::create_directory(path_)) break;
    }
    if (current_) {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
}

ScratchFolder::~ScratchFolder() {
    // The error_code overloads keep the destructor from throwing. The old working directory is
    // restored before the folder is removed, so the removed folder is never the current one.
    std::error_code ignored;
    if (current_) std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

ScopedLocale::ScopedLocale(const char* name) {
    // available_ records whether the locale exists on this system. The destructor always sets "C",
    // not the locale that was set before.
    available_ = std::setlocale(LC_ALL, name) != nullptr;
}

ScopedLocale::~ScopedLocale() {
    std::setlocale(LC_ALL, "C");
}

ShippedMessages::ShippedMessages() : savedProgDir_(platform::ProgDir()) {
    platform::SetProgDir(FARM_EXAMPLES_DIR);
    ResetModelMessageState();
    // The warning file is opened by kWarningFileName relative to the working directory. Failure
    // throws, so no test runs without a warning file.
    WarningFile = std::fopen(kWarningFileName, "w");
    if (WarningFile == nullptr) throw std::runtime_error("cannot open the warning file");
    WarningFileState = kWarningFileOpened;
}

ShippedMessages::~ShippedMessages() {
    // Held warnings are written before the file is closed, so none are lost.
    WriteHeldWarnings();
    std::fclose(WarningFile);
    WarningFile = nullptr;
    WarningFileState = 0;
    ResetModelMessageState();
    platform::SetProgDir(savedProgDir_);
}

std::string ShippedMessages::Warnings() const {
    // Held warnings are written and the stream is flushed, so the file read back contains
    // everything reported so far.
    WriteHeldWarnings();
    std::fflush(WarningFile);
    return ReadFile(kWarningFileName);
}

std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // tm_isdst -1 lets mktime decide whether daylight saving applies. Year and month are shifted
    // to tm's bases: 2020 becomes 120, January becomes 0.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

std::optional<std::string> TextFromChild(const std::function<std::string()>& step, unsigned seconds) {
    int channel[2];
    if (pipe(channel) != 0) return std::nullopt;
    // Flushing before fork keeps buffered stdio output from being written twice, once by each
    // process.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // The alarm ends a step that hangs. The child then dies by signal, and the parent returns
        // nullopt. _exit skips exit handlers and stdio flushing in the child.
        alarm(seconds);
        const std::string text = step();
        std::size_t written = 0;
        while (written < text.size()) {
            const ssize_t n = write(channel[1], text.data() + written, text.size() - written);
            if (n <= 0) _exit(2);
            written += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    close(channel[1]);
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    // The child's end closes when it exits, also when the alarm ends it.
    while (child > 0 && (n = read(channel[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    close(channel[0]);
    int status = 0;
    // nullopt when fork failed, when the child ended by a signal, or when its exit status was
    // non-zero (2 for a failed write to the pipe).
    if (child < 0 || waitpid(child, &status, 0) != child) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

bool LimitFileSize(rlim_t bytes) {
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    return LimitFileSizeOnly(bytes);
}

bool LimitFileSizeOnly(rlim_t bytes) {
    rlimit size{};
    if (::getrlimit(RLIMIT_FSIZE, &size) != 0) return false;
    // Only the soft limit changes and the hard limit is kept, so a value above the hard limit
    // makes setrlimit fail and the call return false.
    size.rlim_cur = bytes;
    return ::setrlimit(RLIMIT_FSIZE, &size) == 0;
}

bool LimitFileSizeAsAProgramMeetsIt(rlim_t bytes) {
    if (!LimitFileSize(bytes)) return false;
    // Restores the default SIGXFSZ action, so exceeding the limit ends the process as it would a
    // program with no handler.
    std::signal(SIGXFSZ, SIG_DFL);
    return true;
}

// Saves the current limit and handler, which the destructor restores. A limit that cannot be set
// is recorded as a non-fatal test failure.
FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    if (!LimitFileSize(bytes)) ADD_FAILURE() << "the file size limit cannot be set";
}

FileSizeLimit::~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
}

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode, so the bytes come back without line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + path.string());
    out << text;
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Sorted, so the result does not depend on the order in which the directory is iterated.
    std::sort(names.begin(), names.end());
    return names;
}

std::string WithLineFeedsOnly(std::string text) {
    // Removes the \r of each \r\n pair. A lone \r stays.
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
    return text;
}

// Returns the first "nan" or "inf", in any case and with a sign directly before it, that no letter
// touches on either side. For example, "x=-NaN," gives "-NaN", while the "nan" in "banana" is
// skipped. Returns an empty string when there is none.
std::string FirstNotANumber(const std::string& text) {
    auto letter = [&](std::size_t at) { return std::isalpha(static_cast<unsigned char>(text[at])) != 0; };
    for (std::size_t at = 0; at + 3 <= text.size(); ++at) {
        std::string word = text.substr(at, 3);
        for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (word != "nan" && word != "inf") continue;
        if ((at > 0 && letter(at - 1)) || (at + 3 < text.size() && letter(at + 3))) continue;
        const std::size_t start = at > 0 && (text[at - 1] == '-' || text[at - 1] == '+') ? at - 1 : at;
        return text.substr(start, at + 3 - start);
    }
    return {};
}

void PrintTo(const LoggedMessage& m, std::ostream* os) {
    *os << "{" << m.number << ", " << m.value << ", " << m.year << "}";
}

ModelMessageLog::ModelMessageLog() : previousProgDir_(platform::ProgDir()), previousState_(WarningFileState) {
    std::string lines;
    for (int number = 1; number <= 999; ++number) {
        char line[32];
        // Message 5, for example, becomes "1   5 M5", so the wording of every message number from
        // 1 to 999 is "M" plus that number.
        std::snprintf(line, sizeof line, "1 %3d M%d\n", number, number);  // text from the 7th character
        lines += line;
    }
    WriteFile(folder_.file("Ostravin.err"), lines);
    platform::SetProgDir(folder_.path().string() + "/");
    WarningFile = std::fopen("warning.msg", "w");
    WarningFileState = kWarningFileOpened;
}

ModelMessageLog::~ModelMessageLog() {
    Close();
    platform::SetProgDir(previousProgDir_);
    WarningFileState = previousState_;
}

std::vector<LoggedMessage> ModelMessageLog::Take() {
    Close();
    std::vector<LoggedMessage> messages;
    const std::string text = ReadFile(folder_.file("warning.msg"));
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        LoggedMessage m{0, 0, 0};
        // At least the year and the number must match. The value is optional and stays 0 when it
        // is missing.
        if (std::sscanf(line.c_str(), "Year %d: M%d %d", &m.year, &m.number, &m.value) >= 2) {
            // A warning that came several times in a year is written once
            // with its count: it is logged that many times.
            long long times = 1;
            // A trailing " (N times)" repeats the entry. For example, "Year 2: M14 3 (4 times)"
            // yields four entries {14, 3, 2}.
            const std::size_t count = line.rfind(" (");
            if (count != std::string::npos && line.ends_with(" times)"))
                times = std::atoll(line.c_str() + count + 2);
            for (long long k = 0; k < times; ++k) messages.push_back(m);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Reopening with "w" empties the file, so the next Take sees only warnings reported after this
    // one.
    WarningFile = std::fopen("warning.msg", "w");
    return messages;
}

void ModelMessageLog::Close() {
    WriteHeldWarnings();
    // The null check and the reset make Close safe to call again, as the destructor does after
    // Take.
    if (WarningFile) std::fclose(WarningFile);
    WarningFile = nullptr;
}

std::string ShippedMessageWording(int number) {
    const std::string savedProgDir = platform::ProgDir();
    // The program folder is switched to the examples only while the wording is looked up. A
    // missing wording is a non-fatal failure, and the empty text is still returned.
    platform::SetProgDir(FARM_EXAMPLES_DIR);
    std::string wording = MessageWording(number);
    platform::SetProgDir(savedProgDir);
    EXPECT_FALSE(wording.empty()) << "the shipped message file has no message " << number;
    return wording;
}

}  // namespace testing_support
