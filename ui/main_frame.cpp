// CMainFrame: the main window, its commands, profile and placement.
// Called by: CNexulApp, CRunSim, CInpFile, the chart windows. Calls: CNexulFarm, CRunSim, the
// report documents, the profile, ChooseFile and the other file names (file_names.h), the help
// service, the window placement (window_placement.h), the icons (toolbar_icons.h), the printing
// seam (ui/printing), FindRunWeatherFile, FarmFileText, FieldText, CopyText, platform::ShowMessage,
// platform::SetProgDir, platform::SetMessageHandler, platform::Now.
#include "ui/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

#include "farmdata/platform.h"
#include "farmdata/run_settings.h"
#include "farmdata/run_state.h"
#include "farmdata/text.h"
#include "records/records.h"
#include "ui/charts/bar_graph.h"
#include "ui/charts/daily_emissions.h"
#include "ui/charts/daily_plot.h"
#include "ui/charts/footprint.h"
#include "ui/dialogs/input_file.h"
#include "ui/file_names.h"
#include "ui/help.h"
#include "ui/printing/print_seam.h"
#include "ui/profile.h"
#include "ui/report_view.h"
#include "ui/run_sim.h"
#include "ui/sheets/feed_sheet.h"
#include "ui/sheets/herd_sheet.h"
#include "ui/sheets/manure_sheet.h"
#include "ui/toolbar_icons.h"
#include "ui/window_placement.h"

namespace {

constexpr const char* kSimulationSection = "VELK Simulation";
constexpr const char* kWindowSection = "Window Size";
constexpr const char* kDefaultFarmFile = "FARM.FRM";
// The window's rectangle when the profile holds none (left, top, right, bottom).
const QRect kDefaultWindowRect(QPoint(50, 50), QPoint(900 - 1, 600 - 1));
constexpr int kStatusIntervalMs = 1000;
constexpr int kClockSeconds = 10;
constexpr int kDairyToolBar = 128;
constexpr int kBeefToolBar = 130;
constexpr int kCropFarm = 1;
constexpr int kDairyFarm = 2;
constexpr int kBeefFarm = 3;
constexpr int kBackgroundingFarm = 4;
// One past the last unit system code (English): the Metric Units command
// steps the code up by one and wraps from here back to metric.
constexpr int kPastLastUnitSystem = UnitSystemCode::English + 1;
// Templates of the windows that commands open (their help pages).
constexpr int kInputSelectionTemplate = 102;
constexpr int kRunDialogTemplate = 148;
constexpr int kDailyEmissionTemplate = 120;
constexpr int kAboutBoxTemplate = 100;
// The input sheets' help pages are those of the commands that open them.
static_assert(kHerdSheetHelpTopic == CommandHelpTopic(Command::HerdInformation));
static_assert(kFeedSheetHelpTopic == CommandHelpTopic(Command::FeedInformation));
static_assert(kManureSheetHelpTopic == CommandHelpTopic(Command::ManureInformation));

}  // namespace

// ---- Pure helpers ------------------------------------------------------------

QString FormatWindowRect(const QRect& rect) {
    return QString::asprintf("%04d %04d %04d %04d", rect.left(), rect.top(), rect.left() + rect.width(),
                             rect.top() + rect.height());
}

bool ParseWindowRect(const QString& text, QRect& rect) {
    const QStringList fields = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() != 4) return false;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = fields[i].toInt(&ok);
        if (!ok) return false;
    }
    rect = QRect(QPoint(values[0], values[1]), QPoint(values[2] - 1, values[3] - 1));
    return true;
}

QRect VisibleWindowRect(const QRect& rect, const QRect& available, const QRect& fallback) {
    const bool usable = rect.isValid() && rect.width() >= 100 && rect.height() >= 100 &&
                        (!available.isValid() || available.intersects(rect));
    return FitInside(usable ? rect : fallback, available);
}

bool CommandEnabledByRule(int command, int farmLoaded, int farmType) {
    switch (command) {
        case Command::FeedInformation:
        case Command::HerdInformation:
            return farmLoaded != 0 && farmType != kCropFarm;
        // Without a farm loaded the record holds no farm to edit (none was
        // read, or the one read failed its checks), so no sheet opens on it.
        case Command::ManureInformation:
        case Command::SaveFarmFile:
        case Command::Calculate:
        case Command::Figures:
            return farmLoaded != 0;
        default:
            return true;
    }
}

QString FarmPaneText(int farmType, const QString& farmFileName) {
    if (farmFileName.isEmpty()) return QStringLiteral("None");
    const char* prefix = "";
    if (farmType == kCropFarm) prefix = "Crop:";
    if (farmType == kDairyFarm) prefix = "Dairy:";
    // Both beef farms, the cow-calf farm and the backgrounding farm.
    if (farmType == kBeefFarm || farmType == kBackgroundingFarm) prefix = "Beef:";
    return QString::fromLatin1(prefix) + QStringLiteral("   ") + farmFileName + QStringLiteral("  ");
}

QString ClockText(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    char text[128];
    const std::size_t length = std::strftime(text, sizeof text, "%I %M %S %p %A, %b %d, %Y ", &local);
    return QString::fromLocal8Bit(text, static_cast<qsizetype>(length));
}

// ---- Construction ---------------------------------------------------------------

CMainFrame::CMainFrame() {
    setObjectName("mainFrame");
    setWindowTitle(QString::fromLatin1(kApplicationName));
    // Every window of the program, dialogs included, shows the program's icon.
    QApplication::setWindowIcon(ApplicationIcon());
    setWindowIcon(QApplication::windowIcon());
    // The profile and the farm it names.
    LoadProfile();
    m_recentFiles = LoadRecentFileList();
    m_units = UnitSystemCode::Metric;
    CurrentFarmRecord = &m_farmRecord;

    // Creation: the document area, commands, menus, toolbar, status bar.
    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName("mdiArea");
    setCentralWidget(m_mdiArea);
    m_mdiArea->viewport()->installEventFilter(this);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &CMainFrame::OnSubWindowActivated);
    CreateActions();
    CreateMenus();
    m_wndToolBar = addToolBar(QStringLiteral("Standard"));
    m_wndToolBar->setObjectName("mainToolBar");
    LoadToolBar(kDairyToolBar);
    CreateStatusBar();

    m_runSimDialog = new CRunSim(this);
    MarkFarmSaved();
    UpdateCommandUI();
}

CMainFrame::~CMainFrame() {
    // Document windows still open are destroyed after the frame's own part:
    // their activation must no longer call the frame's handlers.
    disconnect(m_mdiArea, nullptr, this, nullptr);
    delete HelpWindow();
    // E2 and E3: placement and profile.
    SaveWindowPlacement();
    SaveProfile();
    if (CurrentFarmRecord == &m_farmRecord) CurrentFarmRecord = nullptr;
}

void CMainFrame::LoadProfile() {
    // No farm is loaded yet.
    FarmLoaded = 0;
    ProfileFarmFound = 0;
    // Program and data folders.
    m_progDir = GetProfileString(kSimulationSection, "ProgDir");
    m_dataDir = GetProfileString(kSimulationSection, "DataDir");
    if (m_progDir.isEmpty()) {
        // A first start: the program folder is the executable's, and the
        // data folder the one the program was started in, where the user
        // works (the run script starts it in the folder of the farms), not
        // the folder the program was built or installed in.
        m_progDir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
        m_dataDir = QDir::currentPath();
    }
    if (!m_progDir.endsWith(QLatin1Char('/'))) m_progDir += QLatin1Char('/');
    if (!m_dataDir.isEmpty() && !m_dataDir.endsWith(QLatin1Char('/'))) m_dataDir += QLatin1Char('/');
    platform::SetProgDir(m_progDir.toStdString());
    // The start-up farm.
    m_farmFileName = GetProfileString(kSimulationSection, "FarmFile", kDefaultFarmFile);
    const QString farmPath = ResolveFileName(m_dataDir + m_farmFileName);
    m_startUpFarmPath = farmPath;
    // Read it when it is there; a farm that fails to read is not loaded.
    if (!m_farmFileName.isEmpty() && QFileInfo(farmPath).isFile() && ReadFarmFile(farmPath, m_farmRecord)) {
        FarmLoaded = 1;
        ProfileFarmFound = 1;
        SetFarmFileLocation(farmPath);
        m_farmFileName = FileNameOf(farmPath);
        FarmFileName = m_farmFileName.toStdString();
    }
    // The data folder becomes current.
    if (!m_dataDir.isEmpty()) QDir::setCurrent(m_dataDir);
    // The sound and bar graph switches.
    SoundCtrl = GetProfileInt(kSimulationSection, "SoundCtrl", 0);
    BarGraphCtrl = GetProfileInt(kSimulationSection, "BarGraphCtrl", 0);
}

QString SelectFarmMessage(const QString& startUpFarm, bool fileThere) {
    QString message = QStringLiteral("Please Select a Farm File (Input > Select Input Files): ");
    if (startUpFarm.isEmpty()) return message + QStringLiteral("the profile names no start-up farm file.");
    return message + QStringLiteral("the start-up farm file \"%1\" %2.")
                         .arg(QDir::toNativeSeparators(QFileInfo(startUpFarm).absoluteFilePath()),
                              fileThere ? QStringLiteral("could not be read") : QStringLiteral("was not found"));
}

QString CMainFrame::SelectFarmMessage() const {
    const bool there = !m_startUpFarmPath.isEmpty() && QFileInfo(m_startUpFarmPath).isFile();
    return ::SelectFarmMessage(FileNameOf(m_startUpFarmPath).isEmpty() ? QString() : m_startUpFarmPath, there);
}

void CMainFrame::SaveProfile() {
    WriteProfileString(kSimulationSection, "ProgDir", m_progDir);
    WriteProfileString(kSimulationSection, "DataDir", m_dataDir);
    WriteProfileString(kSimulationSection, "FarmFile", FileNameOf(m_farmFileName));
    WriteProfileInt(kSimulationSection, "SoundCtrl", SoundCtrl);
    WriteProfileInt(kSimulationSection, "BarGraphCtrl", BarGraphCtrl);
}

void CMainFrame::SetDataDir(const QString& folder) {
    m_dataDir = folder;
    if (!m_dataDir.isEmpty() && !m_dataDir.endsWith(QLatin1Char('/'))) m_dataDir += QLatin1Char('/');
}

QAction* CMainFrame::AddAction(int command, const QString& text, const QString& statusTip) {
    auto* action = new QAction(text, this);
    action->setObjectName(QStringLiteral("command%1").arg(command));
    // Context help finds a toolbar button's command by it.
    action->setProperty("command", command);
    // Toolbar images stay out of the menus.
    action->setIconVisibleInMenu(false);
    action->setStatusTip(statusTip);
    m_actions.insert(command, action);
    return action;
}

void CMainFrame::CreateActions() {
    struct Entry {
        int command;
        const char* text;
        const char* tip;
        void (CMainFrame::*handler)();
    };
    const Entry entries[] = {
        {Command::SelectInputFiles, "&Select Input Files", "Select the farm and weather files",
         &CMainFrame::OnSelectInputFiles},
        {Command::FeedInformation, "Feed Information", "Modify the feed and pasture information",
         &CMainFrame::OnFeedInformation},
        {Command::HerdInformation, "Herd Information", "Modify the animal and facility information",
         &CMainFrame::OnHerdInformation},
        {Command::ManureInformation, "Manure Information", "Modify the manure handling information",
         &CMainFrame::OnManureInformation},
        {Command::SaveFarmFile, "S&ave Farm File", "Save the farm parameters in a farm file",
         &CMainFrame::OnSaveFarmFile},
        {Command::Calculate, "&Calculate", "Run the simulation", &CMainFrame::OnCalculate},
        {Command::Tables, "Tables", "Open an output file", &CMainFrame::OnTables},
        {Command::Figures, "Figures", "Plot the daily emissions", &CMainFrame::OnFigures},
        {Command::ShowOutputData, "Show Output Data", "Open the output files of the last run",
         &CMainFrame::OnShowOutputData},
        {Command::ShowFootprints, "Show Environmental Footprints", "Show the footprints of the last run",
         &CMainFrame::OnShowFootprints},
        {Command::BarGraph, "Bar Graph", "Show the bar graph after a run", &CMainFrame::OnBarGraph},
        {Command::Sound, "&Sound", "Switch the sounds on or off", &CMainFrame::OnSound},
        {Command::MetricUnits, "Metric &Units", "Switch between metric and English units",
         &CMainFrame::OnMetricUnits},
        {Command::Toolbar, "&Toolbar", "Show or hide the toolbar", &CMainFrame::OnToolbar},
        {Command::StatusBar, "Status &Bar", "Show or hide the status bar", &CMainFrame::OnStatusBar},
        {Command::UserHelp, "&User Help", "Help on using the program", &CMainFrame::OnUserHelp},
        {Command::ReferenceManual, "&Reference Manual", "The model's reference manual",
         &CMainFrame::OnReferenceManual},
        {Command::HelpContents, "Help Contents", "List the help topics", &CMainFrame::OnHelpContents},
        {Command::About, "&About the Model", "Program information, version and copyright",
         &CMainFrame::OnAbout},
    };
    for (const Entry& entry : entries) {
        QAction* action =
            AddAction(entry.command, QString::fromLatin1(entry.text), QString::fromLatin1(entry.tip));
        const auto handler = entry.handler;
        connect(action, &QAction::triggered, this, [this, handler] {
            (this->*handler)();
            UpdateCommandUI();
        });
    }
    for (int command :
         {Command::BarGraph, Command::Sound, Command::MetricUnits, Command::Toolbar, Command::StatusBar})
        m_actions.value(command)->setCheckable(true);
    // Context help on a command shows the page that describes it: the user
    // help, or the page of the window the command opens.
    for (QAction* action : std::as_const(m_actions)) SetHelpTopic(action, kUserHelpTopic);
    SetHelpTopic(m_actions.value(Command::SelectInputFiles), DialogHelpTopic(kInputSelectionTemplate));
    SetHelpTopic(m_actions.value(Command::Calculate), DialogHelpTopic(kRunDialogTemplate));
    SetHelpTopic(m_actions.value(Command::Figures), DialogHelpTopic(kDailyEmissionTemplate));
    SetHelpTopic(m_actions.value(Command::About), DialogHelpTopic(kAboutBoxTemplate));
    SetHelpTopic(m_actions.value(Command::ReferenceManual), kReferenceManualTopic);
    SetHelpTopic(m_actions.value(Command::HelpContents), kHelpContentsTopic);

    // Files and windows.
    connect(AddAction(Command::FileClose, "&Close", "Close the active document"), &QAction::triggered, this,
            [this] {
                // Only the window active when the command came: closing it
                // activates the one behind, which stays open.
                QMdiSubWindow* active = m_mdiArea->activeSubWindow();
                if (auto* child = qobject_cast<CChildFrame*>(active))
                    child->OnFileClose();
                else if (auto* chart = qobject_cast<CChartFrame*>(active))
                    chart->close();
                UpdateCommandUI();
            });
    // Close All, like Close, goes to the active window's own handler: a
    // chart window's asks this window to close them all (closeAllRequested).
    connect(AddAction(Command::CloseAll, "Close &All", "Close all documents"), &QAction::triggered, this,
            [this] {
                if (auto* chart = qobject_cast<CChartFrame*>(m_mdiArea->activeSubWindow()))
                    chart->OnCloseAll();
                else
                    CloseAllWindows();
                UpdateCommandUI();
            });
    QAction* print = AddAction(Command::Print, "&Print...\tCtrl+P", "Print the active document");
    print->setShortcut(QKeySequence::Print);
    connect(print, &QAction::triggered, this, &CMainFrame::OnFilePrint);
    connect(AddAction(Command::PrintPreview, "Print Pre&view", "Display full pages"), &QAction::triggered,
            this, &CMainFrame::OnFilePrintPreview);
    connect(AddAction(Command::PrintSetup, "P&rint Setup...", "Change the printer and printing options"),
            &QAction::triggered, this, &CMainFrame::OnFilePrintSetup);
    connect(AddAction(Command::Exit, "E&xit", "Quit the application"), &QAction::triggered, this,
            &QWidget::close);
    QAction* newDocument = AddAction(Command::FileNew, "&New", "Create a new document");
    newDocument->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(newDocument, &QAction::triggered, this, [this] {
        auto* child = new CChildFrame;
        child->GetDocument()->SetTitle(QStringLiteral("Ravo%1").arg(m_mdiArea->subWindowList().size() + 1));
        m_mdiArea->addSubWindow(child);
        child->show();
    });
    QAction* open = AddAction(Command::FileOpen, "&Open...", "Open an existing document");
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(open, &QAction::triggered, this, [this] {
        FileRequest request;
        request.parent = this;
        request.caption = QStringLiteral("Open");
        request.filter = QStringLiteral("All Files (*);;CORLANT (*.CDT *.cdt)");
        const QString path = ChooseFile(request);
        if (!path.isEmpty()) OpenDocumentFile(path);
    });
    QAction* save = AddAction(Command::FileSave, "&Save\tCtrl+S", "Save the active document");
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(save, &QAction::triggered, this, [this] {
        if (CChildFrame* child = ActiveChild()) child->GetDocument()->DoFileSave();
    });
    connect(AddAction(Command::FileSaveAs, "Save &As...", "Save the active document with a new name"),
            &QAction::triggered, this, [this] {
                if (CChildFrame* child = ActiveChild()) child->GetDocument()->DoSave(QString());
            });
    addAction(newDocument);
    addAction(open);
    addAction(save);

    // The edit commands of the report views.
    struct EditEntry {
        int command;
        const char* text;
        const char* tip;
        QKeySequence::StandardKey key;
        void (QPlainTextEdit::*slot)();
    };
    const EditEntry edits[] = {
        {Command::EditUndo, "&Undo\tCtrl+Z", "Undo the last action", QKeySequence::Undo,
         &QPlainTextEdit::undo},
        {Command::EditCut, "Cu&t\tCtrl+X", "Cut the selection and put it on the Clipboard", QKeySequence::Cut,
         &QPlainTextEdit::cut},
        {Command::EditCopy, "&Copy\tCtrl+C", "Copy the selection and put it on the Clipboard",
         QKeySequence::Copy, &QPlainTextEdit::copy},
        {Command::EditPaste, "&Paste\tCtrl+V", "Insert Clipboard contents", QKeySequence::Paste,
         &QPlainTextEdit::paste},
        {Command::EditSelectAll, "Select &All", "Select the entire document", QKeySequence::SelectAll,
         &QPlainTextEdit::selectAll},
    };
    for (const EditEntry& entry : edits) {
        QAction* action =
            AddAction(entry.command, QString::fromLatin1(entry.text), QString::fromLatin1(entry.tip));
        const auto slot = entry.slot;
        connect(action, &QAction::triggered, this, [this, slot] {
            if (CChildFrame* child = ActiveChild()) (child->GetView()->*slot)();
        });
    }
    connect(AddAction(Command::EditClear, "&Delete\tDel", "Erase the selection"), &QAction::triggered, this,
            [this] {
                if (CChildFrame* child = ActiveChild()) child->GetView()->textCursor().removeSelectedText();
            });
    auto findDialog = [this](bool replace) {
        CChildFrame* child = ActiveChild();
        if (child == nullptr) return;
        auto* dialog = new CFindReplaceDialog(child->GetView(), replace, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
    };
    QAction* find = AddAction(Command::EditFind, "&Find...", "Find the specified text");
    find->setShortcut(QKeySequence::Find);
    connect(find, &QAction::triggered, this, [findDialog] { findDialog(false); });
    connect(AddAction(Command::EditReplace, "&Replace...", "Replace specific text with different text"),
            &QAction::triggered, this, [findDialog] { findDialog(true); });
    QAction* findNext = AddAction(Command::EditRepeat, "Find &Next\tF3", "Repeat the last find");
    findNext->setShortcut(QKeySequence(Qt::Key_F3));
    // Ctrl+F and F3 reach a report view whichever menu shows.
    addAction(find);
    addAction(findNext);
    connect(findNext, &QAction::triggered, this, [this] {
        if (auto* dialog = findChild<CFindReplaceDialog*>())
            dialog->FindNext();
        else if (CChildFrame* child = ActiveChild())
            CFindReplaceDialog::FindAgain(child->GetView());
    });
    connect(AddAction(Command::WindowCascade, "&Cascade", "Arrange windows so they overlap"),
            &QAction::triggered, m_mdiArea, [this] { m_mdiArea->cascadeSubWindows(); });
    connect(AddAction(Command::WindowTile, "&Tile", "Arrange windows as non-overlapping tiles"),
            &QAction::triggered, this, &CMainFrame::TileWindows);
    connect(AddAction(Command::WindowArrange, "&Arrange Icons", "Arrange icons at the bottom of the window"),
            &QAction::triggered, this, &CMainFrame::ArrangeIcons);
    QAction* help = AddAction(Command::Help, "Help", "Display the help contents");
    help->setShortcut(QKeySequence(Qt::Key_F1));
    // A chart window shows its own page.
    connect(help, &QAction::triggered, this, [this] {
        if (CChartFrame* chart = ActiveChartFrame())
            chart->OnHelp();
        else
            WinHelp(0);
    });
    addAction(help);
    QAction* contextHelp = AddAction(Command::ContextHelp, "Context Help",
                                     "Display help for clicked on buttons, menus and windows");
    contextHelp->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
    connect(contextHelp, &QAction::triggered, this, [] { EnterContextHelpMode(); });
    addAction(contextHelp);
}

void CMainFrame::CreateMenus() {
    auto action = [this](int command) { return m_actions.value(command); };
    auto addMenu = [this](QList<QMenu*>& list, const QString& title) {
        auto* menu = new QMenu(title, this);
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
        list.append(menu);
        return menu;
    };
    auto addOptions = [&](QList<QMenu*>& list, const QString& title) {
        QMenu* options = addMenu(list, title);
        for (int command :
             {Command::BarGraph, Command::Sound, Command::MetricUnits, Command::Toolbar, Command::StatusBar})
            options->addAction(action(command));
    };
    auto addHelp = [&](QList<QMenu*>& list) {
        QMenu* help = addMenu(list, QStringLiteral("&Help"));
        help->addAction(action(Command::UserHelp));
        help->addAction(action(Command::ReferenceManual));
        help->addAction(action(Command::About));
    };

    // Menu 128 of the main frame.
    QMenu* files = addMenu(m_mainMenus, QStringLiteral("&Files"));
    files->addAction(action(Command::FileClose));
    files->addAction(action(Command::CloseAll));
    files->addAction(action(Command::Print));
    files->addAction(action(Command::PrintSetup));
    files->addSeparator();
    files->addAction(action(Command::Exit));
    QMenu* input = addMenu(m_mainMenus, QStringLiteral("&Input"));
    input->addAction(action(Command::SelectInputFiles));
    QMenu* modify = input->addMenu(QStringLiteral("Modify &Farm Parameters "));
    modify->addAction(action(Command::FeedInformation));
    modify->addAction(action(Command::HerdInformation));
    modify->addAction(action(Command::ManureInformation));
    input->addAction(action(Command::SaveFarmFile));
    // "&Calculate" stands on the menu bar itself (no menu), without the
    // toolbar's image.
    m_calculateOnMenuBar = new QAction(action(Command::Calculate)->text(), this);
    m_calculateOnMenuBar->setObjectName("calculateOnMenuBar");
    m_calculateOnMenuBar->setStatusTip(action(Command::Calculate)->statusTip());
    connect(m_calculateOnMenuBar, &QAction::triggered, action(Command::Calculate), &QAction::trigger);
    connect(action(Command::Calculate), &QAction::enabledChanged, m_calculateOnMenuBar, &QAction::setEnabled);
    m_mainMenus.append(nullptr);
    QMenu* output = addMenu(m_mainMenus, QStringLiteral("O&utput"));
    output->addAction(action(Command::Tables));
    output->addAction(action(Command::Figures));
    addOptions(m_mainMenus, QStringLiteral("&Options"));
    addHelp(m_mainMenus);

    // Menu 129 of the report frames.
    QMenu* reportFiles = addMenu(m_reportMenus, QStringLiteral("&Files"));
    QAction* openReports = reportFiles->addAction(QStringLiteral("&Open Reports"));
    openReports->setStatusTip(action(Command::Tables)->statusTip());
    connect(openReports, &QAction::triggered, action(Command::Tables), &QAction::trigger);
    reportFiles->addAction(action(Command::FileClose));
    reportFiles->addAction(action(Command::FileSave));
    reportFiles->addAction(action(Command::FileSaveAs));
    reportFiles->addAction(action(Command::Print));
    reportFiles->addAction(action(Command::PrintPreview));
    reportFiles->addAction(action(Command::PrintSetup));
    m_recentSeparator = reportFiles->addSeparator();
    m_recentMenu = reportFiles;
    reportFiles->addSeparator();
    reportFiles->addAction(action(Command::Exit));
    UpdateRecentFileMenu();
    QMenu* edit = addMenu(m_reportMenus, QStringLiteral("&Edit"));
    for (int command :
         std::initializer_list<int>{Command::EditUndo, 0, Command::EditCut, Command::EditCopy,
                                    Command::EditPaste, Command::EditClear, 0, Command::EditFind,
                                    Command::EditRepeat, Command::EditReplace, 0, Command::EditSelectAll}) {
        if (command == 0)
            edit->addSeparator();
        else
            edit->addAction(action(command));
    }
    addOptions(m_reportMenus, QStringLiteral("&Options"));
    QMenu* window = addMenu(m_reportMenus, QStringLiteral("&Window"));
    window->addAction(action(Command::WindowCascade));
    window->addAction(action(Command::WindowTile));
    window->addAction(action(Command::WindowArrange));
    QAction* closeAll = window->addAction(QStringLiteral("C&lose All"));
    closeAll->setStatusTip(action(Command::CloseAll)->statusTip());
    connect(closeAll, &QAction::triggered, action(Command::CloseAll), &QAction::trigger);
    connect(window, &QMenu::aboutToShow, this, [this, window] { UpdateWindowMenu(window); });
    addHelp(m_reportMenus);

    // Menu 151 of the chart windows.
    QMenu* chartFiles = addMenu(m_chartMenus, QStringLiteral("&Files"));
    for (int command :
         {Command::FileClose, Command::CloseAll, Command::Print, Command::PrintPreview, Command::PrintSetup})
        chartFiles->addAction(action(command));
    chartFiles->addSeparator();
    chartFiles->addAction(action(Command::Exit));
    QMenu* chartOutput = addMenu(m_chartMenus, QStringLiteral("O&utput"));
    chartOutput->addAction(action(Command::Tables));
    chartOutput->addAction(action(Command::Figures));
    QMenu* chartWindow = addMenu(m_chartMenus, QStringLiteral("&Window"));
    chartWindow->addAction(action(Command::WindowCascade));
    chartWindow->addAction(action(Command::WindowTile));
    chartWindow->addAction(closeAll);
    connect(chartWindow, &QMenu::aboutToShow, this, [this, chartWindow] { UpdateWindowMenu(chartWindow); });
    addHelp(m_chartMenus);

    ShowReportMenus(false);
}

void CMainFrame::ShowReportMenus(bool report) {
    ShowMenus(report ? m_reportMenus : m_mainMenus);
}

void CMainFrame::ShowMenus(const QList<QMenu*>& menus) {
    QMenuBar* bar = menuBar();
    bar->clear();
    for (QMenu* menu : menus) {
        if (menu == nullptr)
            bar->addAction(m_calculateOnMenuBar);
        else
            bar->addMenu(menu);
    }
}

void CMainFrame::UpdateWindowMenu(QMenu* menu) {
    for (QAction* action : menu->actions()) {
        if (!action->property("windowList").toBool()) continue;
        menu->removeAction(action);
        delete action;
    }
    QList<QMdiSubWindow*> windows;
    // A closed window stays in the area's list until it is deleted.
    for (QMdiSubWindow* window : m_mdiArea->subWindowList(QMdiArea::CreationOrder))
        if (!window->isHidden()) windows.append(window);
    if (windows.isEmpty()) return;
    menu->addSeparator()->setProperty("windowList", true);
    QMdiSubWindow* active = m_mdiArea->activeSubWindow();
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* window = windows.at(i);
        const QString title = ShownTitle(*window).replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The first nine are chosen by their digit.
        const QString text = (i < 9 ? QStringLiteral("&%1 %2") : QStringLiteral("%1 %2")).arg(i + 1).arg(title);
        QAction* entry = menu->addAction(text);
        entry->setObjectName(QStringLiteral("window%1").arg(i + 1));
        entry->setProperty("windowList", true);
        entry->setStatusTip(QStringLiteral("Activate this window"));
        entry->setCheckable(true);
        entry->setChecked(window == active);
        connect(entry, &QAction::triggered, this, [this, target = QPointer<QMdiSubWindow>(window)] {
            if (target == nullptr) return;
            if (target->isMinimized()) target->showNormal();
            m_mdiArea->setActiveSubWindow(target);
            UpdateCommandUI();
        });
    }
}

void CMainFrame::TileWindows() {
    // Qt's own tiling would grow the main window, past the screen's edge,
    // until every window had its least size; here the windows share the
    // document area as it is.
    const QRect viewport = m_mdiArea->viewport()->rect();
    QRect area = viewport;
    QList<QMdiSubWindow*> tiled;
    for (QMdiSubWindow* window : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isVisible()) continue;
        if (!window->isMinimized()) {
            tiled.append(window);
        } else if (window->geometry().bottom() == viewport.bottom()) {
            // The row of minimized windows along the bottom stays clear.
            area.setBottom(std::min(area.bottom(), window->geometry().top() - 1));
        }
    }
    m_tiles.clear();
    const int count = static_cast<int>(tiled.size());
    if (count == 0 || area.height() <= 0) return;
    // The width the titles need and the height a window needs at least.
    int needed = 0;
    int leastHeight = 0;
    for (QMdiSubWindow* window : std::as_const(tiled)) {
        if (window->isMaximized()) window->showNormal();
        const auto* child = qobject_cast<CChildFrame*>(window);
        if (child != nullptr) needed = std::max(needed, child->TitleBarNeeds());
        leastHeight = std::max(
            leastHeight, child != nullptr ? child->LeastTileHeight() : window->minimumSizeHint().height());
    }
    // As Qt tiles them, in rows of about as many windows as there are rows;
    // fewer columns where a window would be too narrow for its title, as
    // long as each row keeps a window's least height, and more where the
    // rows would be lower than that, as long as the titles keep their width.
    auto rows = [count](int c) { return (count + c - 1) / c; };
    auto tileWidth = [&area](int c) { return area.width() / c; };
    auto tileHeight = [&](int c) { return area.height() / rows(c); };
    int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    while (columns > 1 && tileWidth(columns) < needed && tileHeight(columns - 1) >= leastHeight) --columns;
    while (tileHeight(columns) < leastHeight && columns < count && tileWidth(columns + 1) >= needed) {
        // The next count of columns that takes a row away.
        int more = columns + 1;
        while (more < count && rows(more) == rows(columns)) ++more;
        if (tileWidth(more) < needed) break;
        columns = more;
    }
    const QList<QRect> tiles = TileGrid(area, count, columns);
    for (int i = 0; i < count; ++i) {
        tiled.at(i)->setGeometry(tiles.at(i));
        m_tiles.append({tiled.at(i), tiled.at(i)->geometry()});
    }
}

void CMainFrame::FollowTiles() {
    // The windows follow the document area's size while they stand as Tile
    // left them: none moved, sized, minimized, opened or closed since.
    if (m_tiles.isEmpty()) return;
    qsizetype shown = 0;
    for (QMdiSubWindow* window : m_mdiArea->subWindowList())
        if (window->isVisible() && !window->isMinimized()) ++shown;
    if (shown != m_tiles.size()) {
        m_tiles.clear();
        return;
    }
    for (const auto& [window, place] : std::as_const(m_tiles)) {
        if (window == nullptr || !window->isVisible() || window->isMinimized() || window->geometry() != place) {
            m_tiles.clear();
            return;
        }
    }
    TileWindows();
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_mdiArea->viewport() && event->type() == QEvent::Resize) FollowTiles();
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::OnSubWindowActivated(QMdiSubWindow* window) {
    KeepEditMark();
    if (qobject_cast<CChartFrame*>(window) != nullptr)
        ShowMenus(m_chartMenus);
    else
        ShowReportMenus(qobject_cast<CChildFrame*>(window) != nullptr);
    UpdateCommandUI();
}

void CMainFrame::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("statusBar");
    // Farm and clock panes stand right of a stretch; menu and toolbar tips
    // cover all three while they show.
    bar->addWidget(new QWidget(bar), 1);
    m_farmPane = new QLabel(bar);
    m_farmPane->setObjectName("farmPane");
    m_farmPane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_clockPane = new QLabel(bar);
    m_clockPane->setObjectName("clockPane");
    m_clockPane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bar->addWidget(m_farmPane);
    bar->addWidget(m_clockPane);
    // Both timers run the idle-time update that refreshes the panes.
    m_statusTimer = new QTimer(this);
    m_statusTimer->start(kStatusIntervalMs);
    connect(m_statusTimer, &QTimer::timeout, this, &CMainFrame::UpdateCommandUI);
    m_clockTimer = new QTimer(this);
    m_clockTimer->start(kClockSeconds * 1000);
    connect(m_clockTimer, &QTimer::timeout, this, &CMainFrame::UpdateCommandUI);
}

void CMainFrame::LoadToolBar(int resource) {
    m_toolBarResource = resource;
    const bool beef = resource == kBeefToolBar;
    m_wndToolBar->clear();
    // 0: a separator; -1: the separator of toolbar 130 only.
    const int buttons[] = {Command::SelectInputFiles,
                           Command::SaveFarmFile,
                           0,
                           Command::MetricUnits,
                           0,
                           Command::FeedInformation,
                           Command::HerdInformation,
                           Command::ManureInformation,
                           0,
                           Command::Calculate,
                           0,
                           Command::ShowFootprints,
                           Command::ShowOutputData,
                           -1,
                           Command::Figures,
                           0,
                           Command::CloseAll,
                           Command::Print,
                           0,
                           Command::HelpContents,
                           Command::ContextHelp};
    for (const int command : buttons) {
        if (command == 0 || (command == -1 && beef)) {
            m_wndToolBar->addSeparator();
            continue;
        }
        if (command == -1) continue;
        QAction* action = m_actions.value(command);
        action->setIcon(ToolIcon(CommandIconName(command), beef ? kBeefTileColour : kDairyTileColour));
        m_wndToolBar->addAction(action);
    }
}

void CMainFrame::LoadToolBarForFarm() {
    LoadToolBar(m_farmRecord.FarmType < kBeefFarm ? kDairyToolBar : kBeefToolBar);
}

// ---- C. Command update and status panes ---------------------------------------------

void CMainFrame::UpdateCommandUI() {
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        const int command = it.key();
        it.value()->setEnabled(CommandEnabledByRule(command, FarmLoaded, m_farmType));
    }
    const bool child = ActiveChild() != nullptr;
    // The print commands act on the active document window; the main menu,
    // shown without one, has them grayed.
    const bool printable = ActivePrintable() != nullptr;
    for (int command : {Command::Print, Command::PrintPreview, Command::PrintSetup})
        m_actions.value(command)->setEnabled(printable);
    for (int command : {Command::FileClose, Command::FileSave, Command::FileSaveAs, Command::EditUndo,
                        Command::EditCut, Command::EditCopy, Command::EditPaste, Command::EditClear,
                        Command::EditFind, Command::EditRepeat, Command::EditReplace, Command::EditSelectAll})
        m_actions.value(command)->setEnabled(child);
    if (ActiveChartFrame() != nullptr) m_actions.value(Command::FileClose)->setEnabled(true);
    m_actions.value(Command::BarGraph)->setChecked(BarGraphCtrl == 0);
    m_actions.value(Command::Sound)->setChecked(SoundCtrl == 0);
    m_actions.value(Command::MetricUnits)->setChecked(m_units == UnitSystemCode::Metric);
    m_actions.value(Command::Toolbar)->setChecked(!m_wndToolBar->isHidden());
    m_actions.value(Command::StatusBar)->setChecked(!statusBar()->isHidden());
    // The panes; without a farm loaded no file is named.
    m_farmPane->setText(
        FarmPaneText(m_farmType, FarmLoaded != 0 ? QString::fromStdString(FarmFileName) : QString()));
    const QString clock = ClockText(platform::Now());
    m_clockPane->setMinimumWidth(m_clockPane->fontMetrics().horizontalAdvance(clock) + 8);
    m_clockPane->setText(clock);
}

// ---- Farm file services ----------------------------------------------------------------

bool CMainFrame::ReadFarmFile(const QString& path, FarmRecord& target) {
    auto copy = std::make_unique<FarmRecord>(target);
    if (!m_farmFile.Read(path.toStdString(), copy.get())) return false;
    target = *copy;
    m_farmType = target.FarmType;
    return true;
}

bool CMainFrame::WriteFarmFile(const QString& path, const FarmRecord& source) {
    try {
        return m_farmFile.Write(path.toStdString(), &source);
    } catch (const std::exception&) {
        return false;
    }
}

void CMainFrame::ReplaceFarmRecord(const FarmRecord& farm) {
    m_farmRecord = farm;
    m_farmType = farm.FarmType;
    m_units = farm.UnitSystem;
    ResultsAvailable = 0;
}

void CMainFrame::CheckWeatherFile() {
    // Reads and may write: the weather file name (line 3).
    const QString current = QDir::currentPath();
    const QString name = FieldFileName(m_farmRecord.WeatherFileName);
    if (FileFound(name)) {
        const QString found = ResolveFileName(name);
        if (found != name) CopyText(m_farmRecord.WeatherFileName, found.toStdString());
        return;
    }
    const QString path = m_progDir + name;
    if (FileFound(path)) {
        CopyText(m_farmRecord.WeatherFileName, ResolveFileName(path).toStdString());
        return;
    }
    QDir::setCurrent(current);
    const QString farmFolder = current.endsWith(QLatin1Char('/')) ? current : current + QLatin1Char('/');
    platform::ShowMessage(WeatherMissingMessage(name, farmFolder, m_progDir).toStdString());
    throw CUserException();
}

QString WeatherMissingMessage(const QString& name, const QString& farmFolder, const QString& programFolder) {
    const QString folder = QDir::toNativeSeparators(farmFolder);
    // The name in quotes, so that a blank at its end shows. An absolute name
    // is looked for only where it says, a relative one from the farm's
    // folder and then from the program folder.
    QString message = QStringLiteral("Weather file not found: \"%1\" ").arg(name);
    if (name.isEmpty())
        message = QStringLiteral(
            "Weather file not found: the farm names none (line 3 of the farm file holds no name)");
    else if (QFileInfo(name).isAbsolute())
        message += QStringLiteral("is not there");
    else if (SameFolder(farmFolder, programFolder))
        message += QStringLiteral("is not in the farm's folder %1, which is the program folder").arg(folder);
    else
        message += QStringLiteral("is neither in the farm's folder %1 nor in the program folder %2")
                       .arg(folder, QDir::toNativeSeparators(programFolder));
    return message + QStringLiteral(
                         "; please select another weather file with Location in Calculate (one of another "
                         "folder is copied into %1) or copy one there.")
                         .arg(folder);
}

// ---- E. Placement -------------------------------------------------------------------

void CMainFrame::ShowFirstTime() {
    if (m_firstShow == 0) {
        show();
        return;
    }
    m_firstShow = 0;
    QRect rect = kDefaultWindowRect;
    const QString text = GetProfileString(kWindowSection, "Rect");
    if (!text.isEmpty() && !ParseWindowRect(text, rect)) rect = kDefaultWindowRect;
    // On the screen that holds the rectangle's centre, else the primary one.
    const QScreen* screen = QGuiApplication::screenAt(rect.center());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    // "Rect" holds the window's contents; their frame, title bar included,
    // lies on the screen (a frame not yet known is assumed, see
    // WindowFrameMargins).
    const QMargins frame = WindowFrameMargins(*this);
    rect =
        VisibleWindowRect(rect.marginsAdded(frame), screen != nullptr ? screen->availableGeometry() : QRect(),
                          kDefaultWindowRect.marginsAdded(frame))
            .marginsRemoved(frame);
    const bool icon = GetProfileInt(kWindowSection, "icon", 0) != 0;
    const bool max = GetProfileInt(kWindowSection, "max", 0) != 0;
    m_wndToolBar->setVisible(GetProfileInt(kWindowSection, "tool", 1) != 0);
    statusBar()->setVisible(GetProfileInt(kWindowSection, "status", 1) != 0);
    setGeometry(rect);
    Qt::WindowStates state = Qt::WindowNoState;
    if (icon)
        state = max ? (Qt::WindowMinimized | Qt::WindowMaximized) : Qt::WindowMinimized;
    else if (max)
        state = Qt::WindowMaximized;
    setWindowState(state);
    show();
    // The window system's frame is known once the window shows: the frame
    // too lies inside the available area.
    if (state == Qt::WindowNoState) KeepOnScreen(*this);
}

void CMainFrame::SaveWindowPlacement() {
    const Qt::WindowStates state = windowState();
    const bool minimized = state.testFlag(Qt::WindowMinimized);
    const bool maximized = state.testFlag(Qt::WindowMaximized);
    QRect rect = (minimized || maximized) ? normalGeometry() : geometry();
    if (!rect.isValid()) rect = geometry();
    WriteProfileString(kWindowSection, "Rect", FormatWindowRect(rect));
    WriteProfileInt(kWindowSection, "icon", minimized ? 1 : 0);
    WriteProfileInt(kWindowSection, "max", maximized ? 1 : 0);
    WriteProfileInt(kWindowSection, "tool", m_wndToolBar->isHidden() ? 0 : 1);
    WriteProfileInt(kWindowSection, "status", statusBar()->isHidden() ? 0 : 1);
}

void CMainFrame::KeepEditMark() {
    // A maximized window's title stands in this window's, with its edit
    // mark. The area keeps that mark in step with the window's edits, but
    // a window that comes up maximized in place of another (the one closed
    // above it, or the one a question brings to the front) loses it when
    // the other takes its mark away: this window's mark is always the
    // active window's, when that one is maximized.
    const QMdiSubWindow* active = m_mdiArea->activeSubWindow();
    const bool marked = active != nullptr && active->isMaximized() && active->isWindowModified() &&
                        windowTitle().contains(QLatin1String("[*]"));
    if (isWindowModified() != marked) setWindowModified(marked);
}

void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ModifiedChange) KeepEditMark();
    // Back in the program (from another one that may have changed a file
    // a report window shows): the windows follow their files.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FollowChangedFiles();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Exit and the close box: a changed farm is saved or let go first, then
    // every document closes; a Cancel on either question keeps the program
    // running.
    if (!QuerySaveFarm() || !CloseAllWindows()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

// ---- Documents ------------------------------------------------------------------------

CNexulDoc* CMainFrame::OpenDocumentFile(const QString& path) {
    // A chart data file opens as a chart document that plots it.
    if (path.endsWith(QStringLiteral(".cdt"), Qt::CaseInsensitive)) {
        OpenChartDocument(path, path);
        return nullptr;
    }
    return OpenReportDocument(path);
}

CChildFrame* CMainFrame::FindOpenDocument(const QString& path) const {
    const QList<CChildFrame*> open = OpenWindowsOn(path);
    return open.isEmpty() ? nullptr : open.constFirst();
}

QList<CChildFrame*> CMainFrame::OpenWindowsOn(const QString& path) const {
    const QString wanted = QFileInfo(path).absoluteFilePath();
    QList<CChildFrame*> open;
    for (QMdiSubWindow* window : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        auto* child = qobject_cast<CChildFrame*>(window);
        if (child != nullptr && !child->isHidden() && child->GetDocument()->GetPathName() == wanted)
            open.append(child);
    }
    return open;
}

CChildFrame* CMainFrame::RefreshUneditedWindows(const QString& path) {
    // Every window on the file that holds no edits shows it as it is now;
    // each keeps its title, but the one returned, the last opened, is titled
    // by the file afresh (its caller titles it by what the file is).
    CChildFrame* last = nullptr;
    QString lastTitle;
    for (CChildFrame* child : OpenWindowsOn(path)) {
        CNexulDoc* document = child->GetDocument();
        if (document->IsModified()) continue;
        const QString title = document->GetTitle();
        if (!document->OnOpenDocument(path)) continue;
        if (last != nullptr) last->GetDocument()->SetTitle(lastTitle);
        lastTitle = title;
        last = child;
    }
    return last;
}

CNexulDoc* CMainFrame::OpenReportDocument(const QString& path) {
    // The windows of the same file that are open and unchanged show the file
    // as it is now (a second run or a re-summary rewrote it), and the last
    // of them comes to the front; windows with the user's edits are left
    // alone, and when every window holds edits the file opens beside them.
    if (QFileInfo(path).isFile()) {
        if (CChildFrame* open = RefreshUneditedWindows(path)) {
            AddToRecentFileList(path);
            m_mdiArea->setActiveSubWindow(open);
            return open->GetDocument();
        }
    }
    auto* child = new CChildFrame;
    if (!child->GetDocument()->OnOpenDocument(path)) {
        delete child;
        RemoveFromRecentFileList(path);
        return nullptr;
    }
    AddToRecentFileList(path);
    m_mdiArea->addSubWindow(child);
    // Its title, once given, and its closing may change what tells the
    // report windows apart. A save of it may leave another window on the
    // file showing text the file no longer holds.
    connect(child->GetDocument(), &CNexulDoc::titleChanged, this, &CMainFrame::UpdateReportWindowNotes);
    connect(child, &QObject::destroyed, this, &CMainFrame::UpdateReportWindowNotes, Qt::QueuedConnection);
    connect(child->GetDocument(), &CNexulDoc::fileWritten, this, &CMainFrame::FollowChangedFiles);
    // A new document window takes most of the area, a step below and right
    // of the one before.
    constexpr int kCascadeStep = 24;
    const int step = kCascadeStep * (static_cast<int>(m_mdiArea->subWindowList().size() - 1) % 8);
    child->setGeometry(step, step, m_mdiArea->width() * 3 / 4, m_mdiArea->height() * 3 / 4);
    child->show();
    UpdateReportWindowNotes();
    return child->GetDocument();
}

CNexulDoc* CMainFrame::RefreshOpenDocument(const QString& path) {
    // Edits of the user's are left alone, and a file that is gone keeps the
    // text last shown.
    if (!QFileInfo(path).isFile()) return nullptr;
    CChildFrame* open = RefreshUneditedWindows(path);
    return open != nullptr ? open->GetDocument() : nullptr;
}

// ---- Recent files -----------------------------------------------------------------------

namespace {

// A recent file as the list holds it: its whole path (a name alone, as an
// older profile may hold it, from the current folder), in native separators.
QString RecentFilePath(const QString& path) {
    return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

// True when both name the same file (one may be a link to the other).
bool SameRecentFile(const QString& a, const QString& b) {
    if (a == b) return true;
    const QString first = QFileInfo(a).canonicalFilePath();
    return !first.isEmpty() && first == QFileInfo(b).canonicalFilePath();
}

}  // namespace

QStringList LoadRecentFileList() {
    QStringList files;
    for (int i = 1; i <= kRecentFileCount; ++i) {
        const QString file = GetProfileString(kRecentFileSection, QStringLiteral("File%1").arg(i));
        if (file.isEmpty()) continue;
        const QString path = RecentFilePath(file);
        if (std::none_of(files.cbegin(), files.cend(),
                         [&](const QString& listed) { return SameRecentFile(listed, path); }))
            files.append(path);
    }
    return files;
}

void SaveRecentFileList(const QStringList& files) {
    for (int i = 1; i <= kRecentFileCount; ++i)
        WriteProfileString(kRecentFileSection, QStringLiteral("File%1").arg(i), files.value(i - 1));
}

QStringList AddRecentFile(QStringList files, const QString& path) {
    const QString file = RecentFilePath(path);
    files.removeIf([&](const QString& listed) { return SameRecentFile(listed, file); });
    files.prepend(file);
    while (files.size() > kRecentFileCount) files.removeLast();
    return files;
}

QString RecentFileMenuText(int index, const QString& file) {
    // Every file by its whole path, so that one file always shows the same
    // way and files of the same name in different folders are told apart.
    return QStringLiteral("&%1 %2").arg(index).arg(
        QDir::toNativeSeparators(file).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

void CMainFrame::AddToRecentFileList(const QString& path) {
    m_recentFiles = AddRecentFile(m_recentFiles, path);
    SaveRecentFileList(m_recentFiles);
    UpdateRecentFileMenu();
}

void CMainFrame::RemoveFromRecentFileList(const QString& path) {
    const QString file = RecentFilePath(path);
    if (m_recentFiles.removeIf([&](const QString& listed) { return SameRecentFile(listed, file); }) == 0)
        return;
    SaveRecentFileList(m_recentFiles);
    UpdateRecentFileMenu();
}

void CMainFrame::ForgetRemovedFile(const QString& path) {
    if (QFileInfo::exists(path)) return;
    RemoveFromRecentFileList(path);
    UpdateReportWindowNotes();
}

void CMainFrame::FollowChangedFiles() {
    for (QMdiSubWindow* window : m_mdiArea->subWindowList(QMdiArea::CreationOrder))
        if (auto* child = qobject_cast<CChildFrame*>(window); child != nullptr && !child->isHidden())
            child->GetDocument()->FollowFile();
    UpdateReportWindowNotes();
}

void CMainFrame::UpdateReportWindowNotes() {
    QList<CChildFrame*> reports;
    for (QMdiSubWindow* window : m_mdiArea->subWindowList(QMdiArea::CreationOrder))
        if (auto* child = qobject_cast<CChildFrame*>(window); child != nullptr && !child->isHidden())
            reports.append(child);
    for (CChildFrame* child : std::as_const(reports)) {
        const CNexulDoc* document = child->GetDocument();
        const QString path = document->GetPathName();
        QStringList notes;
        // Two windows of one file (the file reopened while the first held
        // edits): each is numbered in the order they were opened.
        if (!path.isEmpty()) {
            qsizetype sameFile = 0;
            qsizetype place = 0;
            for (CChildFrame* other : std::as_const(reports)) {
                if (other->GetDocument()->GetPathName() != path) continue;
                ++sameFile;
                if (other == child) place = sameFile;
            }
            if (sameFile > 1) notes.append(QStringLiteral("window %1").arg(place));
        }
        // Two farms of one output name in two folders: the folders tell
        // "FULL OUTPUT - confined.RPT" from "FULL OUTPUT - confined.RPT".
        const bool sameTitleElsewhere = std::any_of(reports.cbegin(), reports.cend(), [&](CChildFrame* other) {
            const CNexulDoc* shown = other->GetDocument();
            return other != child && shown->GetTitle() == document->GetTitle() &&
                   FolderOf(shown->GetPathName()) != FolderOf(path);
        });
        if (!path.isEmpty() && sameTitleElsewhere)
            notes.append(QStringLiteral("in ") + QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
        // A later run deleted the file (an output it no longer writes): the
        // window keeps the text it showed, marked as no file's.
        if (!path.isEmpty() && !QFileInfo::exists(path)) notes.append(QStringLiteral("file deleted"));
        child->SetTitleNotes(notes);
    }
}

void CMainFrame::UpdateRecentFileMenu() {
    if (m_recentMenu == nullptr) return;
    for (QAction* action : std::as_const(m_recentActions)) {
        m_recentMenu->removeAction(action);
        delete action;
    }
    m_recentActions.clear();
    QAction* before = m_recentMenu->actions().value(m_recentMenu->actions().indexOf(m_recentSeparator) + 1);
    for (int i = 0; i < m_recentFiles.size(); ++i) {
        const QString file = m_recentFiles.at(i);
        auto* action = new QAction(RecentFileMenuText(i + 1, file), m_recentMenu);
        action->setObjectName(QStringLiteral("recentFile%1").arg(i + 1));
        action->setStatusTip(QStringLiteral("Open this document"));
        connect(action, &QAction::triggered, this, [this, file] {
            OpenDocumentFile(file);
            UpdateCommandUI();
        });
        m_recentMenu->insertAction(before, action);
        m_recentActions.append(action);
    }
    // One separator between Print Setup and Exit while the list is empty.
    m_recentSeparator->setVisible(!m_recentFiles.isEmpty());
}

// ---- Arrange Icons ----------------------------------------------------------------------

QList<QPoint> IconPositions(const QSize& area, const QList<QSize>& icons) {
    QList<QPoint> positions;
    int x = 0;
    int bottom = area.height();
    int rowHeight = 0;
    for (const QSize& icon : icons) {
        if (x > 0 && x + icon.width() > area.width()) {
            // The row is full: the next one stands above it.
            bottom -= rowHeight;
            x = 0;
            rowHeight = 0;
        }
        positions.append(QPoint(x, bottom - icon.height()));
        x += icon.width();
        rowHeight = std::max(rowHeight, icon.height());
    }
    return positions;
}

void CMainFrame::ArrangeIcons() {
    QList<QMdiSubWindow*> minimized;
    QList<QSize> sizes;
    for (QMdiSubWindow* window : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (window->isHidden() || !window->isMinimized()) continue;
        minimized.append(window);
        sizes.append(window->size());
    }
    const QList<QPoint> positions = IconPositions(m_mdiArea->viewport()->size(), sizes);
    for (int i = 0; i < minimized.size(); ++i) minimized[i]->move(positions[i]);
}

QList<CNexulDoc*> CMainFrame::Documents() const {
    QList<CNexulDoc*> documents;
    for (QMdiSubWindow* window : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        // A closed window stays in the list until it is deleted.
        auto* child = qobject_cast<CChildFrame*>(window);
        if (child != nullptr && !child->isHidden()) documents.append(child->GetDocument());
    }
    return documents;
}

CChildFrame* CMainFrame::ActiveChild() const {
    return qobject_cast<CChildFrame*>(m_mdiArea->activeSubWindow());
}

PrintableWindow* CMainFrame::ActivePrintable() const {
    return dynamic_cast<PrintableWindow*>(m_mdiArea->activeSubWindow());
}

CChartFrame* CMainFrame::ActiveChartFrame() const {
    return qobject_cast<CChartFrame*>(m_mdiArea->activeSubWindow());
}

CChartFrame* CMainFrame::OpenChartDocument(const QString& path, const QString& dataFile) {
    CChartFrame* chart = ::OpenChartDocument(path, dataFile);
    if (chart == nullptr) return nullptr;
    connect(chart, &CChartFrame::closeAllRequested, this, &CMainFrame::CloseAllWindows);
    m_mdiArea->addSubWindow(chart);
    // The window fills the document area, so that all of it is in view (the
    // plot scales down, or the panes scroll inside the window, when the area
    // is small); before the area has a usable size it opens at the size that
    // shows the plot unscaled.
    const QSize area = m_mdiArea->viewport()->size();
    const QSize least = chart->minimumSizeHint();
    const bool usable = area.width() >= least.width() && area.height() >= least.height();
    chart->setGeometry(QRect(QPoint(0, 0), usable ? area : chart->sizeHint()));
    chart->show();
    return chart;
}

bool CMainFrame::CloseAllWindows() {
    // I. A hidden bar graph window shows again.
    if (m_runSimDialog->m_pBargraph) m_runSimDialog->m_pBargraph->show();
    // The active (topmost) window first, as the user sees them.
    QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList(QMdiArea::StackingOrder);
    std::reverse(windows.begin(), windows.end());
    for (QMdiSubWindow* window : windows) {
        if (window->isHidden()) continue;
        if (auto* child = qobject_cast<CChildFrame*>(window)) {
            if (!child->OnFileClose()) return false;
        } else {
            window->close();
        }
    }
    return true;
}

QString CMainFrame::ChooseOutputFile() {
    FileRequest request;
    request.kind = FileRequest::Open;
    request.parent = this;
    request.caption = QStringLiteral("Open");
    // File names on disk may be upper or lower case.
    // The warning file of a run is one of its outputs too.
    request.filter =
        QStringLiteral("Output Files (*.smr *.rpt *.par *.opt *.msg *.SMR *.RPT *.PAR *.OPT *.MSG)");
    return ChooseFile(request);
}

void CMainFrame::HideResultWindows(bool footprintsToo) {
    if (m_runSimDialog->m_pBargraph) m_runSimDialog->m_pBargraph->hide();
    if (footprintsToo && m_runSimDialog->m_pFootPrint) m_runSimDialog->m_pFootPrint->hide();
}

// ---- Commands ---------------------------------------------------------------------------

void CMainFrame::OnSelectInputFiles() {
    HideResultWindows(true);
    // The dialog's OK asks about a changed farm before another one replaces it.
    CInpFile dialog(&m_farmRecord, this);
    dialog.exec();
    // The dialog's own result is not consulted: only its OK button stores.
    if (dialog.m_stored != 1) return;
    try {
        CheckWeatherFile();
    } catch (const CUserException&) {
        // The message has been shown; the run dialog refuses a weather file
        // it cannot read.
    }
    // A farm read in the dialog is the farm as read; another weather file for
    // the farm in use is a change of it.
    if (dialog.FarmRead()) {
        SetFarmFileLocation(dialog.FarmFolder() + dialog.m_farmName);
        MarkFarmSaved();
    }
    m_units = m_farmRecord.UnitSystem;
    FarmLoaded = 1;
    m_farmType = m_farmRecord.FarmType;
    LoadToolBarForFarm();
}

void CMainFrame::OnFeedInformation() {
    // The sheet's OK stores its pages.
    CPstSheet sheet(m_farmRecord, this);
    sheet.DoModal();
}

void CMainFrame::OnHerdInformation() {
    CHerdSheet sheet(m_farmRecord, this);
    // The sheet's OK has stored its pages; storing them again writes the same values.
    if (sheet.DoModal() == QDialog::Accepted) sheet.StorePages();
}

void CMainFrame::OnManureInformation() {
    CManSheet sheet(m_farmRecord, this);
    // The sheet's OK has stored its pages; storing them again writes the same values.
    if (sheet.DoModal() == QDialog::Accepted) sheet.StorePages();
}

QString CMainFrame::ChooseFarmFileName() {
    FileRequest request;
    request.kind = FileRequest::Save;
    request.parent = this;
    request.caption = QStringLiteral("Save As");
    request.initialName = FileNameOf(m_farmFileName);
    request.filter = QStringLiteral("Farm Files (*.frm)");
    request.defaultSuffix = QStringLiteral("FRM");
    // In the farm's own folder, whatever folder another dialog was in.
    request.initialFolder = m_farmFileLocation.isEmpty() ? m_dataDir : FolderOf(m_farmFileLocation);
    return ChooseFile(request);
}

QString FarmSavedMessage(const QString& name, const QString& weatherName, bool weatherFound,
                         const QString& folder) {
    QString message = QStringLiteral("Farm File: %1 written successfully!").arg(name);
    if (weatherFound) return message;
    // A relative name is looked for in the farm's folder, an absolute one
    // where it says.
    const QString lookedFor =
        QDir::toNativeSeparators(QFileInfo(weatherName).isAbsolute() ? weatherName : folder + weatherName);
    return message + QStringLiteral(
                         "\nIts weather file is not there: a run of it looks for \"%1\". Please copy the "
                         "weather file into %2 or choose another with Location in Calculate.")
                         .arg(lookedFor, QDir::toNativeSeparators(folder));
}

QString CMainFrame::RunWeatherLocation() const {
    const std::string found = FindRunWeatherFile(std::string(FieldText(m_farmRecord.WeatherFileName)));
    return found.empty() ? QString() : QFileInfo(QString::fromStdString(found)).absoluteFilePath();
}

void CMainFrame::ReportFarmSaved(const QString& name, const QString& folder, const QString& weatherBefore) {
    const QString weather = FieldFileName(m_farmRecord.WeatherFileName);
    const bool weatherFound = weather.isEmpty() || !RunWeatherLocation().isEmpty();
    const QString message = FarmSavedMessage(name, weather, weatherFound, folder);
    if (weatherFound || weatherBefore.isEmpty()) {
        platform::ShowMessage(message.toStdString());
        return;
    }
    // The weather file the farm had is in the folder it was saved from: the
    // user may have it copied beside the farm, so that its runs find it.
    const QString target = QDir(folder).absoluteFilePath(weather);
    const auto answer = QMessageBox::question(this, QString::fromLatin1(kApplicationName),
                                              message + QStringLiteral("\nCopy \"%1\" into %2 now?")
                                                            .arg(QDir::toNativeSeparators(weatherBefore),
                                                                 QDir::toNativeSeparators(FolderOf(target))),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes) return;
    const QString problem = CopyWeatherFile(weatherBefore, target, false);
    if (!problem.isEmpty()) platform::ShowMessage(problem.toStdString());
}

bool CMainFrame::SaveFarmTo(const QString& path) {
    const QString name = FileNameOf(path);
    // A failure is said once: by the writer, which tells what failed and
    // why, else here.
    bool told = false;
    platform::MessageHandler shown;
    shown = platform::SetMessageHandler([&told, &shown](const std::string& text) {
        told = true;
        shown(text);
    });
    const bool written = WriteFarmFile(path, m_farmRecord);
    platform::SetMessageHandler(shown);
    if (!written) {
        if (!told)
            platform::ShowMessage(("Farm File: " + name + " was not written successfully!").toStdString());
        return false;
    }
    // The farm's folder is the data folder from now on, as when a farm is
    // chosen: its runs find the weather file and write their outputs there,
    // and the next start opens it from there.
    const QString weatherBefore = RunWeatherLocation();
    const QString folder = FolderOf(path);
    SetDataDir(folder);
    QDir::setCurrent(folder);
    ReportFarmSaved(name, folder, weatherBefore);
    m_farmFileName = name;
    FarmFileName = name.toStdString();
    SetFarmFileLocation(path);
    MarkFarmSaved();
    UpdateRecentFileMenu();
    return true;
}

void CMainFrame::OnSaveFarmFile() {
    const QString path = ChooseFarmFileName();
    if (path.isEmpty()) return;
    SaveFarmTo(path);
}

// ---- Unsaved changes ----------------------------------------------------------------

void CMainFrame::MarkFarmSaved() {
    m_savedFarmText = FarmFileText(m_farmRecord);
}

bool CMainFrame::FarmChanged() const {
    return FarmLoaded == 1 && FarmFileText(m_farmRecord) != m_savedFarmText;
}

void CMainFrame::SetFarmFileLocation(const QString& path) {
    m_farmFileLocation = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

bool CMainFrame::QuerySaveFarm(QWidget* parent) {
    if (!FarmChanged()) return true;
    const QString file = m_farmFileLocation.isEmpty() ? FileNameOf(m_farmFileName)
                                                      : QDir::toNativeSeparators(m_farmFileLocation);
    const auto answer = QMessageBox::question(
        parent != nullptr ? parent : this, QString::fromLatin1(kApplicationName),
        QStringLiteral("Save changes to the farm file %1?").arg(file),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Discard) return true;
    if (answer != QMessageBox::Save) return false;
    // A farm without a file of its own is saved where the user chooses.
    const QString path = m_farmFileLocation.isEmpty() ? ChooseFarmFileName() : m_farmFileLocation;
    return !path.isEmpty() && SaveFarmTo(path);
}

void CMainFrame::OnCalculate() {
    CRunSim& dialog = *m_runSimDialog;
    dialog.m_farmName = m_farmFileName;
    dialog.m_weatherName = FieldFileName(m_farmRecord.WeatherFileName);
    const QString base = FieldFileName(m_farmRecord.OutputBaseName);
    dialog.m_summaryName = base + ".SMR";
    dialog.m_reportName = base + ".RPT";
    dialog.m_optionalName = base + ".OPT";
    dialog.DoModal();
}

void CMainFrame::OnTables() {
    HideResultWindows(true);
    const QString current = QDir::currentPath();
    const QString path = ChooseOutputFile();
    if (!path.isEmpty()) OpenReportDocument(path);
    QDir::setCurrent(current);
}

void CMainFrame::OnFigures() {
    HideResultWindows(true);
    emit chartDataFileOpened(QString::fromLatin1(kChartDataFileName));
    const QString name = QString::fromLatin1(kChartDataFileName);
    if (CChartFrame* chart = OpenChartDocument(name, name))
        chart->GetDocument()->SetTitle(QStringLiteral("Daily Emissions"));
}

void CMainFrame::OnShowOutputData() {
    HideResultWindows(true);
    CRunSim outputs(this);
    const QString base = FieldFileName(m_farmRecord.OutputBaseName);
    outputs.m_summaryName = base + ".SMR";
    outputs.m_reportName = base + ".RPT";
    outputs.m_optionalName = base + ".OPT";
    outputs.m_parameterName = base + ".PAR";
    const QString nothing = outputs.NothingToShow();
    if (!nothing.isEmpty()) {
        platform::ShowMessage(nothing.toStdString());
        return;
    }
    outputs.OpenOutputsFromFrame();
}

void CMainFrame::OnShowFootprints() {
    HideResultWindows(false);
    m_runSimDialog->ShowFootprints();
}

void CMainFrame::OnBarGraph() {
    if (BarGraphCtrl <= 0) {
        if (m_runSimDialog->m_pBargraph) m_runSimDialog->m_pBargraph->hide();
        BarGraphCtrl = 1;
    } else {
        BarGraphCtrl = 0;
    }
}

void CMainFrame::OnSound() {
    SoundCtrl = SoundCtrl >= 1 ? 0 : 1;
}

void CMainFrame::OnMetricUnits() {
    m_units = m_units + 1;
    if (m_units == kPastLastUnitSystem) m_units = UnitSystemCode::Metric;
    m_farmRecord.UnitSystem = static_cast<std::int8_t>(m_units);
}

void CMainFrame::OnToolbar() {
    m_wndToolBar->setVisible(m_wndToolBar->isHidden());
}

void CMainFrame::OnStatusBar() {
    statusBar()->setVisible(statusBar()->isHidden());
}

void CMainFrame::WinHelp(int topic) {
    ShowHelpTopic(topic);
}

void CMainFrame::OnUserHelp() {
    WinHelp(kUserHelpTopic);
}

void CMainFrame::OnReferenceManual() {
    WinHelp(kReferenceManualTopic);
}

void CMainFrame::OnHelpContents() {
    WinHelp(kHelpContentsTopic);
}

void CMainFrame::OnFilePrint() {
    if (PrintableWindow* window = ActivePrintable()) PrintWindow(*window, this);
}

void CMainFrame::OnFilePrintPreview() {
    if (PrintableWindow* window = ActivePrintable()) PreviewWindow(*window, this);
}

void CMainFrame::OnFilePrintSetup() {
    PrintSetup(this);
}

void CMainFrame::OnAbout() {
    emit aboutRequested();
}
