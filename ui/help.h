// Help: the program's help pages (built in, one HTML page per topic number),
// the help window that shows them, F1 in a dialog, and the context-help mode
// of Shift+F1 and the toolbar's "?" button, in which the next click shows the
// help of what was clicked.
//
// Topic numbers: 0 and 98351 the contents, 98337 the user help, 98339 the
// reference manual; a command's topic is 0x10000 + its id, a dialog's or
// window's 0x20000 + its template id (the run dialog 148 has 131220). An input
// sheet has the page of the command that opens it, which describes all its
// pages. A topic without a page of its own shows the contents.
//
// Called by: CMainFrame (help commands, context help), every dialog and input
// sheet (F1).
// Calls: QTextBrowser.
#pragma once

#include <QString>
#include <functional>

class QAction;
class QDialog;
class QWidget;

inline constexpr int kHelpContentsTopic = 98351;
inline constexpr int kUserHelpTopic = 98337;
inline constexpr int kReferenceManualTopic = 98339;
inline constexpr int kCommandTopicBase = 0x10000;
inline constexpr int kWindowTopicBase = 0x20000;

// The topic of a command and of a dialog or window template.
constexpr int CommandHelpTopic(int command) {
    return kCommandTopicBase + command;
}
constexpr int DialogHelpTopic(int templateId) {
    return kWindowTopicBase + templateId;
}

// The input sheets: the topics of "Herd Information", "Feed Information" and
// "Manure Information".
inline constexpr int kHerdSheetHelpTopic = CommandHelpTopic(32776);
inline constexpr int kFeedSheetHelpTopic = CommandHelpTopic(32807);
inline constexpr int kManureSheetHelpTopic = CommandHelpTopic(32779);

// The page of a topic (":/help/<topic>.html"), or the contents page when the
// topic has none.
QString HelpPage(int topic);
bool HasHelpPage(int topic);

// Shows a topic: through the replaceable handler when one is set (tests
// record the topics), else in the help window.
using HelpHandler = std::function<void(int topic)>;
HelpHandler SetHelpHandler(HelpHandler handler);
void ShowHelpTopic(int topic);

// The help window, while one is open.
QWidget* HelpWindow();

// The topic a widget carries, or that of the nearest parent that carries one;
// 0 when none does. A command (its action) may carry the topic of the page
// that describes it.
void SetHelpTopic(QWidget* widget, int topic);
void SetHelpTopic(QAction* action, int topic);
int HelpTopicOf(const QWidget* widget);

// Gives a dialog (or sheet) a topic: F1 anywhere in it shows the topic, and
// Shift+F1 enters context help, in which a click on any of its fields shows
// the topic too.
void InstallWindowHelp(QDialog* dialog, int topic);
// The same with its template's topic.
void InstallDialogHelp(QDialog* dialog, int templateId);

// Context help: the cursor turns into a question mark and the next click
// shows the help of the widget clicked (its topic, or that of its toolbar
// command) instead of acting on it; Esc leaves the mode.
void EnterContextHelpMode();
bool InContextHelpMode();
