// Numbered model messages: message-file lookup, fatal stop or warning line.
//
// Called by: the simulation routines (ModelMessage), GetRunFileNames
// (ReportModelMessage). Calls: platform::ShowMessage, platform::ProgDir,
// numio::Scan / numio::Format, FarmFileLineOf, OpenRegularFile; writes
// WarningFile and WarningFileState.
#include "farmdata/model_messages.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "farmdata/farm_file.h"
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

// The warnings written to the warning file since the run began.
long long warningsWritten = 0;

// Names where a farm-file value is changed; installed by the application.
FarmValueNamer& Namer() {
    static FarmValueNamer namer;
    return namer;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// What the message file says about one message number.
struct Lookup {
    bool anyLine = false;  // at least one numbered line was read
    bool found = false;    // a line numbered as asked was read
    int kind = 0;
    std::string wording;  // of the line found, as the file holds it
    std::string message;
};

// The warnings of the simulated year, held until the year ends or the
// warning file closes, so that a warning raised on every step of the year
// (a ration programme that fails each day) is written once with the number
// of times it came. They are kept in the order they first came.
struct HeldWarning {
    int year = 0;
    std::string message;
    long long count = 0;
};

// At most this many different warnings are held in a year; any further kind
// is only counted, so that no input can make the warning file large.
constexpr std::size_t kMostHeldWarnings = 200;

// Index of a call in `byCall` that went to the count of unlisted warnings.
constexpr std::size_t kUnlisted = static_cast<std::size_t>(-1);

struct WarningHold {
    std::FILE* file = nullptr;  // the warning file the held warnings go to
    std::vector<HeldWarning> warnings;
    // The held warning of each call seen (number, value, year and caller
    // text), so that a repeated call is counted without reading the message
    // file again, and of each warning line.
    std::unordered_map<std::string, std::size_t> byCall;
    std::unordered_map<std::string, std::size_t> byLine;
    long long unlisted = 0;  // warnings beyond kMostHeldWarnings kinds
    int unlistedYear = 0;    // the year of the first of them

    void Clear() {
        warnings.clear();
        byCall.clear();
        byLine.clear();
        unlisted = 0;
        unlistedYear = 0;
    }
};

WarningHold& Hold() {
    static WarningHold hold;
    return hold;
}

// The held warnings belong to the warning file open when they came: a file
// closed and another opened (without WriteHeldWarnings) drops them.
WarningHold& HoldForOpenFile() {
    WarningHold& hold = Hold();
    if (hold.file != WarningFile) {
        hold.Clear();
        hold.file = WarningFile;
    }
    return hold;
}

// The key of a call of ReportModelMessage.
std::string CallKey(int number, int value, int year, std::string_view extraText) {
    std::string key = std::to_string(number) + ' ' + std::to_string(value) + ' ' + std::to_string(year) + ' ';
    key.append(extraText);
    return key;
}

// Counts a repeat of a call already held this year; false when the call is
// new (or the warning file is closed).
bool CountRepeatedCall(const std::string& callKey) {
    if (WarningFile == nullptr) return false;
    WarningHold& hold = HoldForOpenFile();
    const auto found = hold.byCall.find(callKey);
    if (found == hold.byCall.end()) return false;
    if (found->second == kUnlisted) {
        ++hold.unlisted;
    } else {
        ++hold.warnings[found->second].count;
    }
    return true;
}

// Holds the warning "Year <year>: <message>" of call `callKey` for the open
// warning file and marks the file as holding a warning. Nothing happens
// while the warning file is closed.
void WriteWarningLine(const std::string& callKey, int year, const std::string& message) {
    if (WarningFile == nullptr) return;
    WarningHold& hold = HoldForOpenFile();
    WarningFileState = kWarningWritten;
    std::string line = std::to_string(year) + ' ' + message;
    const auto same = hold.byLine.find(line);
    if (same != hold.byLine.end()) {
        ++hold.warnings[same->second].count;
        hold.byCall.emplace(callKey, same->second);
        return;
    }
    if (hold.warnings.size() >= kMostHeldWarnings) {
        if (hold.unlisted == 0) hold.unlistedYear = year;
        ++hold.unlisted;
        hold.byCall.emplace(callKey, kUnlisted);
        return;
    }
    hold.warnings.push_back({year, message, 1});
    hold.byLine.emplace(std::move(line), hold.warnings.size() - 1);
    hold.byCall.emplace(callKey, hold.warnings.size() - 1);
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
            result.found = true;
            result.kind = kind;
            result.wording.assign(text);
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
void ReportUnreadableMessageFile(const std::string& callKey, int number, int value, int year,
                                 const std::string& path, const char* problem) {
    if (!missingFileReported) {
        missingFileReported = true;
        platform::ShowMessage(numio::Format("Message File: %s %s.\nModel message %d could not be shown.",
                                            path, problem, number));
    }
    WriteWarningLine(
        callKey, year,
        numio::Format("Model message %d (value %d): message file %s %s", number, value, path, problem));
}

// The paragraph that names where the values of `members` are changed, each
// place once: "\n\nTo change it: <place>." ("them" for more places); empty
// without a namer or when it names none of them.
std::string PlacesParagraph(const std::vector<std::string_view>& members) {
    const FarmValueNamer& namer = Namer();
    if (!namer || members.size() == 0) return {};
    std::vector<std::string> places;
    for (std::string_view member : members) {
        std::string place = namer(member);
        if (!place.empty() && std::find(places.begin(), places.end(), place) == places.end())
            places.push_back(std::move(place));
    }
    if (places.empty()) return {};
    std::string paragraph = places.size() == 1 ? "\n\nTo change it: " : "\n\nTo change them: ";
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (i > 0) paragraph += "; ";
        paragraph += places[i];
    }
    return paragraph + '.';
}

// ReportModelMessage for a message that names the farm-file values of
// `members`: a fatal one shown in a box names where they are changed.
void ReportNamingFarmValues(int number, int value, int year, std::string_view text, std::size_t textLength,
                            const std::vector<std::string_view>& members) {
    // Extra text: the caller text's first 27 characters (or textLength),
    // unless it starts with a blank.
    std::string_view extraText;
    if (!text.empty() && text.front() != ' ') extraText = text.substr(0, textLength);

    // A warning that came before in this year is only counted.
    const std::string callKey = CallKey(number, value, year, extraText);
    if (CountRepeatedCall(callKey)) return;

    // Look the number up; the file is closed before acting on it.
    // Only a regular file is read: a device such as /dev/zero would never
    // end, and a FIFO would block the run.
    const std::string path = MessageFilePath();
    Lookup lookup;
    {
        bool notRegular = false;
        FileHandle file(OpenRegularFile(path, "r", notRegular));
        if (notRegular) {
            ReportUnreadableMessageFile(callKey, number, value, year, path, "is not a regular file");
            return;
        }
        if (!file) {
            ReportUnreadableMessageFile(callKey, number, value, year, path, "not found");
            return;
        }
        lookup = FindMessage(file.get(), number, value, extraText);
    }
    if (!lookup.anyLine) {
        ReportUnreadableMessageFile(callKey, number, value, year, path, "holds no messages");
        return;
    }

    // Fatal: message box, then the run ends.
    if (lookup.kind == kFatalKind) {
        platform::ShowMessage(lookup.message + PlacesParagraph(members));
        throw CUserException();
    }

    // Warning: one line in the warning file while it is open.
    WriteWarningLine(callKey, year, lookup.message);
}

}  // namespace

void ModelMessage(int number, int value, int year, const char* text, int textLength) {
    // The caller text reaches the message whole when the caller gives its
    // length (a text that carries a value, which must not be cut), else its
    // first kExtraTextLength characters. Nothing is read past its end.
    const std::size_t most = static_cast<std::size_t>(std::max(textLength, kExtraTextLength));
    std::size_t length = 0;
    if (text != nullptr) {
        while (length < most && text[length] != '\0') ++length;
    }
    ReportModelMessage(number, value, year, std::string_view(text == nullptr ? "" : text, length), length);
}

std::string MessageFilePath() {
    return platform::ProgDir() + kMessageFileName;
}

std::string MessageWording(int number) {
    bool notRegular = false;
    FileHandle file(OpenRegularFile(MessageFilePath(), "r", notRegular));
    if (!file) return {};
    const Lookup lookup = FindMessage(file.get(), number, 0, {});
    return lookup.found ? lookup.wording : std::string();
}

void ReportModelMessage(int number, int value, int year, std::string_view text, std::size_t textLength) {
    ReportNamingFarmValues(number, value, year, text, textLength, {});
}

std::string FarmValueText(double value) {
    // A value the record holds as a float reads back from its float's
    // shortest digits (0.1f as "0.1", not "0.100000001490116").
    char text[400];
    const auto asFloat = static_cast<float>(value);
    const std::to_chars_result written =
        static_cast<double>(asFloat) == value
            ? std::to_chars(text, text + sizeof text, asFloat, std::chars_format::fixed)
            : std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (written.ec != std::errc()) return numio::Format("%g", value);
    return std::string(text, written.ptr);
}

FarmValueNamer SetFarmValueNamer(FarmValueNamer namer) {
    return std::exchange(Namer(), std::move(namer));
}

void StopForFarmValue(int number, std::string_view member, std::string_view what, double value,
                      std::string_view after) {
    const std::string text = numio::Format("%s %s%s", what, FarmValueText(value), after);
    ReportNamingFarmValues(number, FarmFileLineOf(member), 0, text, text.size(), {member});
    throw CUserException();
}

void StopForFarmValues(int number, std::string_view member, std::string_view what, double value,
                       std::string_view otherMember, std::string_view otherWhat, double otherValue) {
    const std::string text = numio::Format("%s %s, line %d %s %s", what, FarmValueText(value),
                                           FarmFileLineOf(otherMember), otherWhat, FarmValueText(otherValue));
    ReportNamingFarmValues(number, FarmFileLineOf(member), 0, text, text.size(), {member, otherMember});
    throw CUserException();
}

void StopForFarmPlace(int number, std::string_view member, std::string_view text) {
    ReportNamingFarmValues(number, FarmFileLineOf(member), 0, text, text.size(), {member});
    throw CUserException();
}

void StopNamingFarmValues(int number, int value, std::string_view text, const std::vector<std::string>& members) {
    const std::vector<std::string_view> named(members.begin(), members.end());
    ReportNamingFarmValues(number, value, 0, text, text.size(), named);
    throw CUserException();
}

// The lines of the warning file: "Year 2: <message>", or "Year 2: <message>
// (<count> times)" for one that came more than once, then the count of the
// warnings beyond the kinds listed.
std::vector<std::string> HeldWarningLines() {
    const WarningHold& hold = Hold();
    std::vector<std::string> lines;
    if (WarningFile == nullptr || hold.file != WarningFile) return lines;
    for (const HeldWarning& warning : hold.warnings) {
        if (warning.count == 1) {
            lines.push_back(numio::Format("Year %d: %s", warning.year, warning.message));
        } else {
            // The message ends with a blank when it has no caller text.
            std::string_view message = warning.message;
            while (message.ends_with(' ')) message.remove_suffix(1);
            lines.push_back(numio::Format("Year %d: %s (%lld times)", warning.year, message, warning.count));
        }
    }
    if (hold.unlisted > 0) {
        lines.push_back(
            numio::Format("Year %d: %lld more warnings came that are not listed: a year lists at most %d "
                          "different warnings.",
                          hold.unlistedYear, hold.unlisted, static_cast<int>(kMostHeldWarnings)));
    }
    return lines;
}

void WriteHeldWarnings() {
    WarningHold& hold = Hold();
    if (WarningFile != nullptr && hold.file == WarningFile) {
        for (const HeldWarning& warning : hold.warnings) warningsWritten += warning.count;
        warningsWritten += hold.unlisted;
    }
    for (const std::string& line : HeldWarningLines()) {
        std::fputs(line.c_str(), WarningFile);
        std::fputc('\n', WarningFile);
    }
    hold.Clear();
    hold.file = WarningFile;
}

long long WarningsWritten() {
    return warningsWritten;
}

void ResetModelMessageState() {
    missingFileReported = false;
    warningsWritten = 0;
}
