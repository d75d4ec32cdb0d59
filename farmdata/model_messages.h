// Numbered model messages: looks a message number up in the message file and
// either stops the run (fatal kind) or appends a warning line for the year.
//
// Called by: the simulation routines (ModelMessage), GetRunFileNames
// (ReportModelMessage). Calls: platform::ShowMessage, platform::ProgDir,
// FarmFileLineOf, the warning file of warning_file.h.
//
// The message file "Ostravin.err" lives in the program folder. One message a
// line: the kind (0 fatal, anything else a warning) and the message number
// as two whole numbers, then the message text from the seventh character on:
//
//     0   2 The weather file was not found ...
//     1  40 No feasible ration for animal group
//
// A fatal message is shown in a message box and ends the run with
// CUserException; a warning becomes the line "Year <year>: <message>" of the
// open warning file and the run goes on. The warnings of a simulated year are
// held and written when the year ends (or the warning file closes), each
// once: one that came several times ends with "(<count> times)". So a
// warning raised on every day or ration of a year cannot flood the file.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// File name of the message file, in the program folder.
inline constexpr const char* kMessageFileName = "Ostravin.err";

// The message file: kMessageFileName in the program folder.
std::string MessageFilePath();

// The wording of message `number` as the message file holds it, before what
// a call adds to it; empty when the file cannot be read or has no such
// message. Tests that expect a message take its wording from here.
std::string MessageWording(int number);

// Length of the caller text that is added to a message when the caller
// does not give a longer length.
inline constexpr int kExtraTextLength = 27;

// Number of the message that several routines give: the fatal message of a
// share or rate that the herd model cannot take.
inline constexpr int kShareOutOfRangeMessage = 84;

// The year that a message of the run's set-up names.
inline constexpr int kSetUpYear = 1;

// The simulation's message routine: passes number, value, year and text on to
// ReportModelMessage. A text that starts with a blank adds nothing to the
// message; any other adds its first `textLength` characters (at least the
// first kExtraTextLength, fewer when it ends earlier), so that a text
// carrying a value is never cut. May throw CUserException.
void ModelMessage(int number, int value, int year, const char* text, int textLength);

// Looks message `number` up in the message file and acts on its kind. A value
// other than 0 and the caller text (its first `textLength` characters, unless
// it starts with a blank) are added to the line's text. May throw
// CUserException. A message file that is not found, is not a regular file
// (it is then never opened) or holds no numbered line is said in a message
// box once a run; every message then leaves a line in the warning file and
// the run goes on.
void ReportModelMessage(int number, int value, int year, std::string_view text,
                        std::size_t textLength = kExtraTextLength);

// A farm-file value in a message: the shortest digits that read back as the
// same number, in fixed notation and whole (1234567 as "1234567", 123456.75
// as "123456.75", 0.1f as "0.1", never "1.23457e+06"). A value that a float
// holds exactly is written as that float.
std::string FarmValueText(double value);

// Names the place where the user changes the farm-file value of `member`
// (named as FarmFileField names it, "WeaningWeight", "BeefBreedTable(1,3)"),
// as the user walks to it and reads its field's label; empty when no place
// edits it. The desktop application installs one; the model's own runs and
// tests have none.
using FarmValueNamer = std::function<std::string(std::string_view member)>;

// Installs the namer of the fatal messages that name farm-file values and
// returns the previous one; an empty one names nothing.
FarmValueNamer SetFarmValueNamer(FarmValueNamer namer);

// Stops the run at set-up for a farm-file value that the model cannot
// simulate: fatal message `number` with the line of `member` (named as
// FarmFileField names it, FarmFileLineOf) as its value and "<what> <value>"
// as its text, so that the box names the line, what the value is and the
// value ("...: line 62 mature weight 0"). The text is not cut, and the value
// is given whole (FarmValueText). When the message file cannot be read the
// message itself is silent; the run stops all the same, since the model
// cannot go on with the value. `after`, when given, follows the value
// ("<what> <value><after>": its unit and what it falls short of).
//
// The box shown names where the value is changed, when an installed namer
// names it: a paragraph after the message, "To change it: <place>.". Without
// a namer, or for a member it does not name, the text is the message alone.
// Always throws CUserException.
[[noreturn]] void StopForFarmValue(int number, std::string_view member, std::string_view what, double value,
                                   std::string_view after = {});

// Stops the run as StopForFarmValue for two farm-file values that break a
// rule between them, naming both with their lines ("...: line 64 birth
// weight 32, line 62 mature weight 0.0001"), so that the message names the
// value the user changed, whichever of the two it was; the paragraph names
// the place of each ("To change them: <place>; <place>."), a place once.
// Always throws CUserException.
[[noreturn]] void StopForFarmValues(int number, std::string_view member, std::string_view what, double value,
                                    std::string_view otherMember, std::string_view otherWhat,
                                    double otherValue);

// Stops the run at set-up with fatal message `number`, the line of `member`
// as its value and `text` added whole ("column 9 soil type 13 (codes 1 to
// 12)"), naming the place of `member` as StopForFarmValue does. Always
// throws CUserException.
[[noreturn]] void StopForFarmPlace(int number, std::string_view member, std::string_view text);

// Stops the run with fatal message `number`, `value` (the farm-file line of
// the value the text names first) as its value and `text` added whole,
// naming the places of the farm-file values of `members` as
// StopForFarmValues does: for a stop that several values of the farm lead
// to, such as the feeds and feeding levels of a ration. Always throws
// CUserException.
[[noreturn]] void StopNamingFarmValues(int number, int value, std::string_view text,
                                       const std::vector<std::string>& members);

// The warnings held for the year so far, each as the line it makes in the
// warning file, without the line end, in the order they first came ("Year 2:
// No feasible ration was found; the last solution is fed to animal group 4
// (12 times)"); empty while the warning file is closed. A check at the year's
// end names them as the warnings that led to what it found.
std::vector<std::string> HeldWarningLines();

// Writes the held warnings of the year to the warning file, in the order
// they first came, each once ("Year 2: <message> (<count> times)" for one
// that came more than once), and starts a new year. Called when a simulated
// year ends and before the warning file is closed, also when a run fails.
void WriteHeldWarnings();

// The warnings WriteHeldWarnings has written since the run began, each time
// it came counted.
long long WarningsWritten();

// Forgets that a missing message file has already been reported in a message
// box, so that the next run reports it again, and the warnings written.
// Called by the run initialisation.
void ResetModelMessageState();
