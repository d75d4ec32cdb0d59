// Helpers shared by the tests: a recorder of message boxes, a scratch folder
// that becomes the current folder, and locale pinning.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "farmdata/platform.h"

namespace testing_support {

// Records every message box shown while it lives, and restores the previous
// handler afterwards.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    const std::vector<std::string>& messages() const { return messages_; }
    void clear() { messages_.clear(); }

private:
    std::vector<std::string> messages_;
    platform::MessageHandler previous_;
};

// A fresh, empty folder under the system's temporary folder. It becomes the
// current folder while the object lives (the previous one is restored) and is
// removed afterwards.
class ScratchFolder {
public:
    explicit ScratchFolder(bool makeCurrent = true);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path file(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
    bool current_;
};

// Sets LC_ALL for its lifetime and restores "C" afterwards. `available()` is
// false when the machine lacks the locale.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* name);
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;
    bool available() const { return available_; }

private:
    bool available_;
};

// While it lives, model messages come from the shipped message file (the
// program folder is examples/) and warnings go to a fresh warning file in the
// current folder; afterwards the file is closed and the program folder and
// warning state are as before.
class ShippedMessages {
public:
    ShippedMessages();
    ~ShippedMessages();
    ShippedMessages(const ShippedMessages&) = delete;
    ShippedMessages& operator=(const ShippedMessages&) = delete;

    // The warning lines written so far.
    std::string Warnings() const;

private:
    std::string savedProgDir_;
};

// The wording of model message `number` in the shipped message file
// (examples/), before what a call adds to it: what a test expects a message
// to start with. The calling test fails when the file has no such message.
std::string ShippedMessageWording(int number);

// Runs `step` with the shipped message file: it must stop the run
// (CUserException) after one message box, and that box must hold `named`
// (for a farm value the model cannot simulate: "line L what value").
template <typename Step>
void ExpectStopNaming(Step&& step, const std::string& named);

// From now on no file that the process writes may grow beyond `bytes`: a
// write past it fails with "File too large", as on a full disk, instead of
// ending the process. False when the limit cannot be set.
bool LimitFileSize(rlim_t bytes);

// The limit alone, as one set from outside on a running program: no file may
// grow beyond `bytes`, and the signal of a write past it stays as the
// program left it. False when the limit cannot be set.
bool LimitFileSizeOnly(rlim_t bytes);

// As a user's program meets a file size limit (one set on its process from
// outside): no file may grow beyond `bytes`, and the signal of a write past
// it (SIGXFSZ) is at its default, which ends the process unless the program
// itself ignores it. For a child process that then starts the program's
// own entry point. False when the limit cannot be set.
bool LimitFileSizeAsAProgramMeetsIt(rlim_t bytes);

// LimitFileSize while it lives; the limit before is restored afterwards.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

// A local time for the reports' clock (platform::SetClock).
std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second);

// Runs `step` in a child process and returns the text it gives, or nothing
// when the child did not end by itself within `seconds` (an alarm ends it) or
// crashed. For a step that would block or loop for ever if a fault came back
// (a FIFO opened for reading, /dev/zero read line by line): the test then
// fails instead of hanging. Nothing the child does reaches the parent but
// that text.
std::optional<std::string> TextFromChild(const std::function<std::string()>& step, unsigned seconds);

// Whole file as a string (binary).
std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& text);
// The names of the entries of `folder`, sorted.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder);

// What converting the line ends of `text` from CR LF to LF (as git or an
// editor may do) makes of it.
std::string WithLineFeedsOnly(std::string text);

// The first "nan" or "inf" in `text` (in any case, with the sign before it)
// that stands apart from letters, as printf writes a value that is no
// number; empty when there is none ("influence" and "financial" hold none).
std::string FirstNotANumber(const std::string& text);

// A model message as the warning file logged it.
struct LoggedMessage {
    int number;
    int value;
    int year;
    bool operator==(const LoggedMessage&) const = default;
};
void PrintTo(const LoggedMessage& m, std::ostream* os);

// Catches model messages while it lives: a message file in a scratch folder
// (which becomes the current folder and the program folder) makes every
// message number 1-999 a warning whose text is "M<number>", and an open
// warning file takes the lines "Year <year>: M<number> <value> ...". The
// previous program folder and warning-file state are restored afterwards.
class ModelMessageLog {
public:
    ModelMessageLog();
    ~ModelMessageLog();
    ModelMessageLog(const ModelMessageLog&) = delete;
    ModelMessageLog& operator=(const ModelMessageLog&) = delete;

    // Every message reported so far; the log starts afresh.
    std::vector<LoggedMessage> Take();

private:
    void Close();

    ScratchFolder folder_;
    std::string previousProgDir_;
    int previousState_;
};

template <typename Step>
void ExpectStopNaming(Step&& step, const std::string& named) {
    ShippedMessages messages;
    MessageRecorder boxes;
    EXPECT_THROW(step(), CUserException);
    ASSERT_EQ(boxes.messages().size(), 1u) << named;
    EXPECT_NE(boxes.messages()[0].find(named), std::string::npos) << boxes.messages()[0];
}

// Whether the environment variable `name` is set to anything but "" or "0":
// the switches that run a sweep or a test whole in place of its slice.
inline bool SwitchedOn(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' && std::string(value) != "0";
}

}  // namespace testing_support
