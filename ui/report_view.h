// Report documents: the run's output files (optional, report, summary and
// parameter files, and the warning file) shown as plain text in child windows
// of the main frame. A document (CNexulDoc) holds the file's path and title;
// its text lives in its view (CNexulView, a plain-text editor in the font and
// tab stops of the user's profile); the child frame (CChildFrame) carries the
// view and a toolbar of Cut, Copy, Paste and Print.
//
// Called by: CMainFrame (opening, closing, the report menu), CRunSim (the
// run's documents), CNexulApp (the shared view settings).
#pragma once

#include <QDialog>
#include <QFont>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTextDocument>

#include "ui/printing/print_seam.h"

class QCheckBox;
class QFontMetrics;
class QLineEdit;
class QToolBar;
class CNexulView;

// The font description of the report views, as the profile holds it.
struct ReportFont {
    int Height = -13;  // negative: character height [pixels]
    int Weight = 400;  // 100 thin .. 400 normal .. 700 bold .. 900
    int Italic = 0;
    int Underline = 0;
    int PitchAndFamily = 0x31;  // low bits 1 fixed pitch; 0x30 modern family
    QString FaceName = QStringLiteral("Courier New");

    QFont ToQFont() const;
};

// The prefix of the warning file's title ("WARNING MESSAGES - warning.msg").
inline constexpr const char* kWarningTitlePrefix = "WARNING MESSAGES - ";

// The title of a report document on `path`: the file's name, and for the
// warning file the title a run gives its window, so that a warning window
// reads the same however it was opened (a run, Tables, the recent-file list).
QString DocumentTitle(const QString& path);

class CNexulDoc : public QObject {
    Q_OBJECT

public:
    explicit CNexulDoc(CNexulView* view);

    // Reads the file's text into the view, as UTF-8 when it is UTF-8, else
    // byte for byte as Latin-1; false (after "Failed to open document.")
    // when the file cannot be read.
    bool OnOpenDocument(const QString& path);
    // Writes the view's text to a file in the encoding it was read in;
    // false (after a message) on failure.
    bool OnSaveDocument(const QString& path);
    // A document without edits whose file has changed since it read or
    // saved it (another window saved over it, a run rewrote it) reads the
    // file again and keeps its title; true when it did.
    bool FollowFile();

    QString GetTitle() const { return m_title; }
    void SetTitle(const QString& title);
    QString GetPathName() const { return m_pathName; }
    bool IsModified() const;

    // The framework's save commands: "&Save" (Save As when the document has
    // no file yet) and "Save &As...". False when nothing was saved. A save
    // over the document's own file that was changed on disk since the
    // document read or saved it (a later run rewrote it) asks first whether
    // to replace it, and No saves nothing. The title keeps what stands
    // before the file's name ("SUMMARY OUTPUT - "), with the name saved to.
    bool DoFileSave();
    bool DoSave(const QString& path, bool replace = true);

    // Asks "Save changes to <title> in <folder>?" (without a file, "Save
    // changes to <title>?") for a modified document, its window brought to
    // the front first (two windows can share a title): Yes saves, No
    // discards; false when the user cancelled (or the save failed), so that
    // the caller stops closing.
    bool SaveModified();

signals:
    void titleChanged(const QString& title);
    // A save wrote the document's text to the file `path` (a whole path).
    void fileWritten(const QString& path);

private:
    // Shows the file's bytes as the view's text, as read: UTF-8 when they
    // are UTF-8, else Latin-1.
    void ShowText(const QByteArray& bytes);
    // What tells that a file was changed: the file (device and inode), its
    // size and its time of change; `exists` false for no file.
    struct FileStamp {
        bool exists = false;
        unsigned long long device = 0;
        unsigned long long inode = 0;
        long long size = 0;
        long long changedSeconds = 0;
        long long changedNanoseconds = 0;
        bool operator==(const FileStamp&) const = default;
    };
    static FileStamp StampOf(const QString& path);
    // True when the save over `path`, the document's own file, may go on:
    // the file is as the document last read or saved it, or the user
    // agreed to replace what it holds now.
    bool MayReplaceChangedFile(const QString& path);

    CNexulView* m_view;
    QString m_pathName;
    QString m_title;
    // The document's file as it was when the document last read or saved it.
    FileStamp m_fileStamp;
    // The text was read as UTF-8, and is saved so; else as Latin-1.
    bool m_utf8 = false;
};

class CNexulView : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit CNexulView(QWidget* parent = nullptr);

    CNexulDoc* GetDocument() const { return m_document; }

    // The settings every report view shares (profile sections "Settings"
    // and "Font"); read at start-up, written back at exit.
    static void LoadSettings();
    static void SaveSettings();
    static int m_defaultTabStops;  // quarters of the average character width
    static ReportFont m_defaultFont;

    QFont m_displayFont;

protected:
    // Alt with a character is a key of the menus or of the main window
    // (Alt+C is Calculate's): the report takes no text from it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    CNexulDoc* m_document;
};

// Finds `text` after the cursor of `view` (before it with FindBackward) and
// selects it; past the end (or the start) the search goes on from the other
// end of the text, up to the cursor. False when the text is nowhere.
bool FindText(QPlainTextEdit* view, const QString& text, QTextDocument::FindFlags flags);

// The message of a search that found nothing: Cannot find "text".
QString NotFoundMessage(const QString& text);

// The find and replace dialog of a report view (the edit view's own commands).
class CFindReplaceDialog : public QDialog {
    Q_OBJECT

public:
    CFindReplaceDialog(CNexulView* view, bool replace, QWidget* parent = nullptr);

    // Finds the next occurrence after the cursor (before it when searching
    // up), wrapping around the text; false, after the not-found message,
    // when there is none. The search is kept for "Find Next" (F3).
    bool FindNext();
    // "Find Next" without the dialog: repeats the last search in `view`;
    // false when nothing was searched for yet or nothing was found.
    static bool FindAgain(CNexulView* view);
    void ReplaceCurrent();
    int ReplaceAll();

    QLineEdit* m_findText;
    QLineEdit* m_replaceText;
    QCheckBox* m_matchCase;
    QCheckBox* m_wholeWord;
    QCheckBox* m_searchUp;

private:
    QTextDocument::FindFlags Flags(bool direction) const;

    CNexulView* m_view;
    static QString s_lastText;
    static QTextDocument::FindFlags s_lastFlags;
};

// The window shows its document's title, marked ("*") while the document
// holds edits that are not saved.
class CChildFrame : public QMdiSubWindow, public PrintableWindow {
    Q_OBJECT

public:
    explicit CChildFrame(QWidget* parent = nullptr);

    // Printing: the view's text in its display font, paged as the printer's
    // page layout allows. The document's name is its file's ("FARM.RPT"), or
    // its title when it has no file.
    QString PrintDocumentName() const override;
    void PaintPages(QPrinter* printer) override;

    CNexulView* GetView() const { return m_view; }
    CNexulDoc* GetDocument() const { return m_view->GetDocument(); }

    // "&Close": as the close box, a modified document asks whether to save
    // (SaveModified), and Cancel (or a save that fails) keeps the window
    // open with its edits. False when the window stays.
    bool OnFileClose();

    // What the window's title shows after its document's, in brackets:
    // "in /farms/a" (the folder that tells it from a window of the same
    // title) and "file deleted"; none for a plain title.
    void SetTitleNotes(const QStringList& notes);

    // The title as the window's title bar shows it in `width` pixels of
    // `metrics` (FittedReportTitle).
    QString TitleBarText(const QFontMetrics& metrics, int width) const;
    // The least width at which the window's title bar shows the file's
    // name, its state and the edit mark whole.
    int TitleBarNeeds() const;
    // The least height at which the window shows its title bar, its
    // toolbar and two lines of its text.
    int LeastTileHeight() const;

    QToolBar* m_wndToolBar;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowTitle();

    CNexulView* m_view;
    QStringList m_titleNotes;
};

// The text of a report window's title that fits `width` pixels in
// `metrics`. The title is the document's title (a run's prefix and the
// file's name, "SUMMARY OUTPUT - feedlot.SMR"), then its notes in brackets
// and the edit mark ("*") when `modified`. Where the whole title does not
// fit, the folder note ("in /farms/a") gives way first to its last part
// ("in …/a"), then the prefix, then the folder; then the other notes ("file
// deleted") are shortened at their end and left out, while the file's name
// and the edit mark stay whole; a name too long even alone is shortened at
// the end of its stem, its extension kept ("warn….msg").
QString FittedReportTitle(const QString& title, const QString& fileName, const QStringList& notes,
                          bool modified, const QFontMetrics& metrics, int width);
