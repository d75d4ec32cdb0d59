// CMainFrame, the application's main window: a multiple-document frame with
// the menus, the dairy or beef toolbar, a status bar with a farm pane and a
// clock, and the program's commands. It owns the one live farm record and the
// farm-file reader and writer, keeps the program and data folders and the
// current farm file, loads and saves the profile settings, checks that a
// farm's weather file can be found, and restores and saves its placement.
//
// Called by: CNexulApp (start-up), CRunSim and CInpFile through FarmHost
// (data folder, units, documents, the farm chosen), a chart window's Close
// All (closeAllRequested). Calls: CNexulFarm, CRunSim, the report documents,
// the profile, ChooseFile, CHerdSheet, CPstSheet; asks the application for
// its about box (aboutRequested) and tells it the plots' chart data file
// (chartDataFileOpened).
#pragma once

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPair>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <ctime>
#include <string>

#include "farmdata/farm_file.h"
#include "farmdata/farmrecord.h"
#include "records/records.h"
#include "ui/commands.h"
#include "ui/farm_host.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;
class CChartFrame;
class CChildFrame;
class CNexulDoc;
class CRunSim;
class PrintableWindow;

// The window rectangle of the profile key "Rect": "%04d %04d %04d %04d" with
// left, top, right and bottom. Reading takes four whitespace-separated
// numbers, so that negative and five-digit coordinates read back; false when
// the text does not hold four numbers.
QString FormatWindowRect(const QRect& rect);
bool ParseWindowRect(const QString& text, QRect& rect);
// Where the main window opens: the rectangle, or `fallback` when it is too
// small or shows nothing of `available`, made no larger than `available` and
// moved as little as needed to lie wholly inside it.
QRect VisibleWindowRect(const QRect& rect, const QRect& available, const QRect& fallback);

// The command-update rule of a command for the given farm state: true when
// it is enabled.
bool CommandEnabledByRule(int command, int farmLoaded, int farmType);

// The farm pane's text: "Crop:", "Dairy:" or "Beef:" (cow-calf and
// backgrounding farms) by farm type (none for a type outside the list), then
// the farm file name, or "None" without a farm file.
QString FarmPaneText(int farmType, const QString& farmFileName);

// The recent-file list of the report menu: the profile's section "Recent File
// List" with the keys "File1" to "File4", the last opened file first, each
// file once, by its whole path (a name alone in the profile is taken from
// the current folder).
inline constexpr const char* kRecentFileSection = "Recent File List";
inline constexpr int kRecentFileCount = 4;
QStringList LoadRecentFileList();
void SaveRecentFileList(const QStringList& files);
// The list with `path` (made absolute) put first, once (an entry that names
// the same file goes), at most four long.
QStringList AddRecentFile(QStringList files, const QString& path);
// The menu text of entry `index` (from 1): "&1 " and the file's whole path;
// "&" shows as itself.
QString RecentFileMenuText(int index, const QString& file);

// "Arrange Icons": the places of minimised windows of the given sizes in an
// area: in a row along the bottom from the left, further rows above it.
QList<QPoint> IconPositions(const QSize& area, const QList<QSize>& icons);

// What Save Farm File says after writing the farm file `name` into `folder`
// (which ends with "/"): "Farm File: NAME written successfully!", and, when a
// run would not find the farm's weather file, which file it looks for.
QString FarmSavedMessage(const QString& name, const QString& weatherName, bool weatherFound,
                         const QString& folder);

// What start-up says when the farm file of the profile (`startUpFarm`, a
// path; empty when the profile names none) was not loaded: "Please Select a
// Farm File", where to do it, and which file was looked for and where, not
// found or (`fileThere`) not read.
QString SelectFarmMessage(const QString& startUpFarm, bool fileThere);

// What the weather check says when the farm's weather file `name` is in
// neither of the folders it was looked for in: "Weather file not found: ",
// the name, each folder (the farm's folder `farmFolder`, then the program
// folder; only where an absolute name says), and how to choose another.
// Both folders end in "/".
QString WeatherMissingMessage(const QString& name, const QString& farmFolder, const QString& programFolder);

// The clock pane's text: the local time as "%I %M %S %p %A, %b %d, %Y ".
QString ClockText(std::time_t time);

class CMainFrame : public QMainWindow, public FarmHost {
    Q_OBJECT

public:
    CMainFrame();
    ~CMainFrame() override;

    // ---- Services for the other windows -----------------------------------
    QString GetProgDir() const { return m_progDir; }
    QString GetDataDir() const override { return m_dataDir; }
    void SetDataDir(const QString& folder) override;
    void SetFarmFilePath(const QString& name) override { m_farmFileName = name; }
    QString GetFarmFilePath() const { return m_farmFileName; }
    void SetFarmLoaded(int loaded) { FarmLoaded = loaded; }
    int FarmType() const override { return m_farmType; }
    FarmRecord& LiveFarm() override { return m_farmRecord; }
    void SetUnits(int units) override { m_units = units; }

    // Reads a farm file into `target`. The file is read into a copy that
    // replaces `target` only when the whole file was read, so a failed read
    // never leaves a half-read farm behind (the reader has shown its message).
    bool ReadFarmFile(const QString& path, FarmRecord& target);
    bool WriteFarmFile(const QString& path, const FarmRecord& source);
    // Makes `farm` the farm in use: the live record, its type and units; the
    // results of an earlier run no longer belong to it.
    void ReplaceFarmRecord(const FarmRecord& farm) override;

    // ---- Unsaved changes ------------------------------------------------------
    // The farm as it was last read or saved is kept as the text a save would
    // write; MarkFarmSaved takes it again from the farm in use.
    void MarkFarmSaved();
    // True when a farm is loaded and saving it now would write other bytes
    // than the farm as it was last read or saved.
    bool FarmChanged() const;
    // Before the farm in use is quit or replaced: when it has changed, asks
    // "Save changes to the farm file PATH?", PATH the file it was read from
    // or last saved to, with its folder (a farm of the same name may lie in
    // another folder), with Save (written to that file, as Save Farm File
    // writes it), Discard and Cancel. True when the caller may go on:
    // nothing changed, the farm was saved, or the changes were let go.
    bool QuerySaveFarm(QWidget* parent = nullptr) override;
    // The farm file the farm in use was read from or last saved to (a whole
    // path; empty when there is none).
    QString FarmFileLocation() const override { return m_farmFileLocation; }
    void SetFarmFileLocation(const QString& path);

    // Start-up's message when the profile's farm was not loaded.
    QString SelectFarmMessage() const;

    // Finds the record's weather file, in the current folder (the farm's) or
    // else in the program folder (then the record names that path). Not
    // found: WeatherMissingMessage and CUserException.
    void CheckWeatherFile();

    // Closes every document window, asking to save each modified document;
    // false when the user cancelled (the rest stay open).
    bool CloseAllWindows();
    QString ChooseOutputFile();
    // Shows a help topic (98337 user help, 98339 reference manual, 98351 and
    // 0 the contents) in the help window (ui/help.h).
    void WinHelp(int topic);

    // Opens a file as a document of its type (File > Open, the recent-file
    // list): a chart data file (".CDT") as a chart window that plots it, any
    // other as a report document. The report document, or null for a chart
    // or when the file cannot be read.
    CNexulDoc* OpenDocumentFile(const QString& path);
    // The report document type: opens a file as a report document in a child
    // window and puts it first in the recent-file list; null when it cannot
    // be read. The windows that show the same file unchanged are refreshed
    // from the file and the last of them activated instead of opening
    // another one.
    CNexulDoc* OpenReportDocument(const QString& path) override;
    // Every window open on the file without edits shows the file as it is now.
    CNexulDoc* RefreshOpenDocument(const QString& path) override;
    // The visible report window of a file, or null.
    CChildFrame* FindOpenDocument(const QString& path) const;
    // Every visible report window of a file, in the order they were opened.
    QList<CChildFrame*> OpenWindowsOn(const QString& path) const;
    // The recent-file list, the last opened first; a document opened puts
    // its file first.
    const QStringList& RecentFiles() const { return m_recentFiles; }
    void AddToRecentFileList(const QString& path);
    void ForgetRemovedFile(const QString& path) override;
    // "Arrange Icons": lines up the minimised document windows along the
    // bottom of the document area.
    void ArrangeIcons();
    // The open report documents, in the order they were opened.
    QList<CNexulDoc*> Documents() const;
    CChildFrame* ActiveChild() const;
    // The active document window when it prints (report and chart windows).
    PrintableWindow* ActivePrintable() const;
    // The chart document type: opens `path` as a chart window that plots the
    // chart data file `dataFile`; null when it cannot be built.
    CChartFrame* OpenChartDocument(const QString& path, const QString& dataFile);
    CChartFrame* ActiveChartFrame() const;

    // Loads toolbar 128 (crop and dairy farms) or 130 (beef farms).
    void LoadToolBar(int resource);
    int ToolBarResource() const { return m_toolBarResource; }
    // The toolbar for the record's farm type.
    void LoadToolBarForFarm();

    // First showing: the placement and bars of the profile.
    void ShowFirstTime();
    // Writes "Rect", "icon", "max", "tool" and "status".
    void SaveWindowPlacement();
    void SaveProfile();

    // The idle-time command update: enable states, check marks, status panes.
    void UpdateCommandUI();
    QAction* Action(int command) const { return m_actions.value(command); }
    CRunSim* RunSimDialog() const { return m_runSimDialog; }
    QLabel* FarmPane() const { return m_farmPane; }
    QMdiArea* MdiArea() const { return m_mdiArea; }

    // ---- Command handlers ---------------------------------------------------
    void OnSelectInputFiles();
    void OnFeedInformation();
    void OnHerdInformation();
    void OnManureInformation();
    void OnSaveFarmFile();
    void OnCalculate();
    void OnTables();
    void OnFigures();
    void OnShowOutputData();
    void OnShowFootprints();
    void OnBarGraph();
    void OnSound();
    void OnMetricUnits();
    void OnToolbar();
    void OnStatusBar();
    void OnUserHelp();
    void OnReferenceManual();
    void OnHelpContents();
    void OnAbout();
    // Print, Print Preview and Print Setup (ui/printing/print_seam.h).
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnFilePrintSetup();

    // ---- Members ------------------------------------------------------------
    FarmRecord m_farmRecord{};
    int m_units = UnitSystemCode::Metric;
    int m_firstShow = 1;
    QString m_progDir;
    QString m_dataDir;
    QString m_farmFileName;
    int m_farmType = 0;
    CNexulFarm m_farmFile;

signals:
    // Help > About: the application shows its about box.
    void aboutRequested();
    // Figures: the chart data file the plots now show.
    void chartDataFileOpened(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void LoadProfile();
    void CreateActions();
    void CreateMenus();
    void CreateStatusBar();
    QAction* AddAction(int command, const QString& text, const QString& statusTip);
    void OnSubWindowActivated(QMdiSubWindow* window);
    // Marks this window's title ("*") exactly while the active document
    // window is maximized with unsaved edits.
    void KeepEditMark();
    void ShowReportMenus(bool report);
    // Tile: the document windows side by side in the document area as it
    // is (the main window keeps its size), clear of the row of minimized
    // windows, in rows of about as many windows as there are rows: in fewer
    // columns where a report window's title bar would be too narrow for its
    // file's name and state, as long as each row keeps room for a report's
    // title bar, toolbar and two lines (a chart window's least height), and
    // in more where the rows would be lower than that, as long as the title
    // bars keep their room.
    void TileWindows();
    // Tiles the windows again for the document area's new size while they
    // stand as Tile left them.
    void FollowTiles();
    void ShowMenus(const QList<QMenu*>& menus);
    // The end of a Window menu: the open document windows, numbered, the
    // active one checked; choosing one activates it.
    void UpdateWindowMenu(QMenu* menu);
    void HideResultWindows(bool footprintsToo);
    void RemoveFromRecentFileList(const QString& path);
    // The save dialog of Save Farm File; the chosen path or empty.
    QString ChooseFarmFileName();
    // Writes the farm to `path` with the messages of Save Farm File; on
    // success the file is the farm's file and the farm counts as saved.
    bool SaveFarmTo(const QString& path);
    // Where a run now finds the farm's weather file (a whole path), or empty.
    QString RunWeatherLocation() const;
    // Save Farm File's message after writing `name` into `folder` (the data
    // folder now). When a run would not find the weather file there but found
    // it before the save, at `weatherBefore`, the message asks whether to copy
    // that file into the folder (never over a file there).
    void ReportFarmSaved(const QString& name, const QString& folder, const QString& weatherBefore);
    void UpdateRecentFileMenu();
    // Shows the file anew in every window on it that holds no edits; the
    // last of them (titled by the file's name again), or null.
    CChildFrame* RefreshUneditedWindows(const QString& path);
    // Gives each report window the note its title needs to be told apart:
    // its number among the windows of one file, the folder of its file where
    // another window shows the same title for a file of another folder, and
    // a mark where its file is gone.
    void UpdateReportWindowNotes();
    // Every report window without edits whose file changed since it read it
    // reads it again (CNexulDoc::FollowFile); then the notes.
    void FollowChangedFiles();

    QMdiArea* m_mdiArea;
    // The windows Tile placed and where, while they stand there.
    QList<QPair<QPointer<QMdiSubWindow>, QRect>> m_tiles;
    QToolBar* m_wndToolBar;
    int m_toolBarResource = 0;
    QLabel* m_farmPane;
    QLabel* m_clockPane;
    QTimer* m_statusTimer;
    QTimer* m_clockTimer;
    QHash<int, QAction*> m_actions;
    QList<QMenu*> m_mainMenus;
    QList<QMenu*> m_reportMenus;
    QList<QMenu*> m_chartMenus;
    QAction* m_calculateOnMenuBar;
    CRunSim* m_runSimDialog;
    QStringList m_recentFiles;
    QString m_farmFileLocation;
    // The farm file the profile named at start-up, as looked for.
    QString m_startUpFarmPath;
    std::string m_savedFarmText;
    QMenu* m_recentMenu = nullptr;
    QAction* m_recentSeparator = nullptr;
    QList<QAction*> m_recentActions;
};
