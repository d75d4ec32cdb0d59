// Numbered model messages: message-file lookup, fatal stop or warning line.
//
// Called by: the simulation routines (ModelMessage), GetRunFileNames
// (ReportModelMessage). Calls: platform::ShowMessage, platform::ProgDir,
// numio::Scan / numio::Format; writes WarningFile and WarningFileState.
#include "farmdata/model_messages.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "farmdata/numio.h"
#include "farmdata/platform.h"
#include "farmdata/regular_file.h"
#include "farmdata/warning_file.h"

namespace {

// The message file is read in pieces of at most this many characters.
constexpr int kPieceLength = 198;

// The message text starts at the seventh character of its line.
constexpr std::size_t kTextColumn = 6;

// Kind of a fatal message.
constexpr int kFatalKind = 0;

// Set once the missing or empty message file has been reported in a message
// box during this run, so that a warning raised every feeding period does not
// bring up a box every time.
bool missingFileReported = false;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// What the message file says about one message number.
struct Lookup {
    bool anyLine = false;  // at least one numbered line was read
    int kind = 0;
    std::string message;
};

// Appends "Year <year>: <message>" to the open warning file and marks it as
// holding a warning. Nothing happens while the warning file is closed.
void WriteWarningLine(int year, const std::string& message) {
    if (WarningFile == nullptr) return;
    const std::string line = numio::Format("Year %d: %s\n", year, message);
    std::fputs(line.c_str(), WarningFile);
    WarningFileState = kWarningWritten;
}

// Reads the message file from the top and stops at the first line numbered
// `number`. A line that does not start with two numbers keeps the kind and
// number of the line before it; with no match the last line read decides.
Lookup FindMessage(std::FILE* file, int number, int value, std::string_view extraText) {
    Lookup result;
    int kind = 0;
    int lineNumber = 0;
    bool numbered = false;  // a numbered line has been read
    std::string lastText;

    char piece[kPieceLength + 1];
    while (std::fgets(piece, sizeof piece, file) != nullptr) {
        // Drop the line break (and the carriage return of a CRLF file).
        std::size_t length = std::strlen(piece);
        if (length > 0 && piece[length - 1] == '\n') {
            --length;
            if (length > 0 && piece[length - 1] == '\r') --length;
        }
        const std::string_view line(piece, length);

        int lineKind = 0;
        int lineMessage = 0;
        if (numio::Scan(line, "%d %d", &lineKind, &lineMessage) == 2) {
            kind = lineKind;
            lineNumber = lineMessage;
            numbered = true;
        }
        // A line too short to reach the text column has an empty text.
        const std::string_view text =
            line.size() > kTextColumn ? line.substr(kTextColumn) : std::string_view();

        if (numbered && lineNumber == number) {
            result.anyLine = true;
            result.kind = kind;
            result.message = value != 0 ? numio::Format("%s %d %s", text, value, extraText)
                                        : numio::Format("%s %s", text, extraText);
            return result;
        }
        lastText.assign(text);
    }

    // No match: the last line read gives its own kind and text. A file without
    // a single numbered line tells nothing about any message.
    result.anyLine = numbered;
    result.kind = kind;
    result.message = std::move(lastText);
    return result;
}

// The message file cannot tell what message `number` is (`problem` says why:
// "not found", "is not a regular file", "holds no messages"): say so once per
// run in a message box and leave a line for every such message in the warning
// file, so that a fatal condition never passes without a trace. The run goes
// on, since the kind of the message is unknown.
void ReportUnreadableMessageFile(int number, int value, int year, const std::string& path,
                                 const char* problem) {
    if (!missingFileReported) {
        missingFileReported = true;
        platform::ShowMessage(numio::Format("Message File: %s %s.\nModel message %d could not be shown.",
                                            path, problem, number));
    }
    WriteWarningLine(
        year, numio::Format("Model message %d (value %d): message file %s %s", number, value, path, problem));
}

}  // namespace

void ModelMessage(int number, int value, int year, const char* text, int /*textLength*/) {
    // Only the first characters of the text can reach the message: read no
    // further than that, nor past the text's end.
    std::size_t length = 0;
    if (text != nullptr) {
        while (length < static_cast<std::size_t>(kExtraTextLength) && text[length] != '\0') ++length;
    }
    ReportModelMessage(number, value, year, std::string_view(text == nullptr ? "" : text, length));
}

std::string MessageFilePath() {
    return platform::ProgDir() + kMessageFileName;
}

void ReportModelMessage(int number, int value, int year, std::string_view text, std::size_t textLength) {
    // Extra text: the caller text's first 27 characters (or textLength),
    // unless it starts with a blank.
    std::string_view extraText;
    if (!text.empty() && text.front() != ' ') extraText = text.substr(0, textLength);

    // Look the number up; the file is closed before acting on it.
    // Only a regular file is read: a device such as /dev/zero would never
    // end, and a FIFO would block the run.
    const std::string path = MessageFilePath();
    Lookup lookup;
    {
        bool notRegular = false;
        FileHandle file(OpenRegularFile(path, "r", notRegular));
        if (notRegular) {
            ReportUnreadableMessageFile(number, value, year, path, "is not a regular file");
            return;
        }
        if (!file) {
            ReportUnreadableMessageFile(number, value, year, path, "not found");
            return;
        }
        lookup = FindMessage(file.get(), number, value, extraText);
    }
    if (!lookup.anyLine) {
        ReportUnreadableMessageFile(number, value, year, path, "holds no messages");
        return;
    }

    // Fatal: message box, then the run ends.
    if (lookup.kind == kFatalKind) {
        platform::ShowMessage(lookup.message);
        throw CUserException();
    }

    // Warning: one line in the warning file while it is open.
    WriteWarningLine(year, lookup.message);
}

void StopForFarmValue(int number, int line, std::string_view what, double value) {
    ReportModelMessage(number, line, 0, numio::Format("%s %g", what, value));
    throw CUserException();
}

void StopForFarmValues(int number, int line, std::string_view what, double value, int otherLine,
                       std::string_view otherWhat, double otherValue) {
    const std::string text = numio::Format("%s %g, line %d %s %g", what, value, otherLine, otherWhat, otherValue);
    ReportModelMessage(number, line, 0, text, text.size());
    throw CUserException();
}

void ResetModelMessageState() {
    missingFileReported = false;
}
