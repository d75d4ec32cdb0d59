// Start-up, shut-down and the main frame: the profile, the farm named there or
// on the command line, the weather check, the commands and the placement.
#include "ui/main_frame.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <memory>

#include "farmdata/run_state.h"
#include "farmdata/text.h"
#include "model/run/run_sequence.h"
#include "support/print_answers.h"
#include "support/ui_support.h"
#include "test_support.h"
#include "ui/charts/daily_emissions.h"
#include "ui/file_names.h"
#include "ui/nexul_app.h"
#include "ui/printing/print_seam.h"
#include "ui/profile.h"
#include "ui/report_view.h"
#include "ui/run_sim.h"
#include "ui/window_placement.h"

using namespace ui_testing;
using testing_support::ScratchFolder;

namespace {

// Stands for the message that asks for a farm file when the profile's farm
// file, FARM.FRM in the data folder, is not there.
const QString kSelectFarm = QStringLiteral("%S");

// One start of the application on a profile sandbox; shut down on destruction.
struct Started {
    explicit Started(const QStringList& arguments = {}) {
        app = std::make_unique<CNexulApp>(QStringList{QStringLiteral("farm_emissions")} + arguments);
        ok = app->InitInstance();
    }
    ~Started() { ShutDown(); }
    void ShutDown() {
        if (!app) return;
        app->MainFrame()->close();
        app->ExitInstance();
        app.reset();
    }
    CMainFrame& frame() const { return *app->MainFrame(); }

    std::unique_ptr<CNexulApp> app;
    bool ok = false;
};

QString Folder(const ScratchFolder& folder) {
    return QString::fromStdString(folder.path().string()) + QLatin1Char('/');
}

// The profile names a dairy farm of 100 cows, "FARM.FRM", in `data`, beside
// its weather file.
bool ProfileDairyFarm(const ScratchFolder& data) {
    if (!CopyExampleWeather(Folder(data))) return false;
    if (!WriteFarm(Folder(data) + "FARM.FRM", SmallFarm("dairy_region.wth", "PROF", 2, 100, 3))) return false;
    SetProfileFolders(Folder(data));
    return true;
}

}  // namespace

class MainFrameTest : public FreshProfileTest {
    Q_OBJECT

private slots:
    // The start-up matrix: which farm ends up loaded, the messages on the
    // way, FarmLoaded and the toolbar.
    void startUp_data() {
        QTest::addColumn<int>("profileFarmType");      // 0: no profile farm
        QTest::addColumn<int>("commandLineFarmType");  // 0: no command line
        QTest::addColumn<bool>("profileWeather");
        QTest::addColumn<bool>("commandLineWeather");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("farmLoaded");
        QTest::addColumn<int>("toolBar");
        QTest::addColumn<int>("cows");
        QTest::addColumn<QString>("farmPane");

        // The weather check's message, naming the farm's folder and the
        // program folder.
        const QString missing = QStringLiteral("%M");
        QTest::newRow("nothing") << 0 << 0 << true << true << QStringList{kSelectFarm} << 0 << 128 << 0
                                 << "None";
        QTest::newRow("profile dairy") << 2 << 0 << true << true << QStringList{} << 1 << 128 << 100
                                       << "Dairy:   FARM.FRM  ";
        QTest::newRow("profile beef") << 3 << 0 << true << true << QStringList{} << 1 << 130 << 100
                                      << "Beef:   FARM.FRM  ";
        QTest::newRow("profile crop") << 1 << 0 << true << true << QStringList{} << 1 << 128 << 100
                                      << "Crop:   FARM.FRM  ";
        // The farm read from the command line is the farm in use: no other
        // is asked for.
        QTest::newRow("command line only")
            << 0 << 2 << true << true << QStringList{} << 1 << 128 << 60 << "Dairy:   cmd.frm  ";
        QTest::newRow("command line replaces profile")
            << 2 << 4 << true << true << QStringList{} << 1 << 130 << 60 << "Beef:   cmd.frm  ";
        // A farm whose weather file is missing stays loaded: Location in
        // Calculate can fetch one for it. The farm in use is checked once,
        // and since nothing ran, its message is the only one.
        QTest::newRow("profile weather missing")
            << 2 << 0 << false << true << QStringList{missing} << 1 << 128 << 100 << "Dairy:   FARM.FRM  ";
        QTest::newRow("command line weather missing")
            << 0 << 2 << true << false << QStringList{missing} << 1 << 128 << 60 << "Dairy:   cmd.frm  ";
        QTest::newRow("command line weather missing, profile farm")
            << 2 << 2 << true << false << QStringList{missing} << 1 << 128 << 60 << "Dairy:   cmd.frm  ";
        QTest::newRow("profile weather missing, command line farm")
            << 2 << 2 << false << true << QStringList{} << 1 << 128 << 60 << "Dairy:   cmd.frm  ";
    }
    void startUp() {
        QFETCH(int, profileFarmType);
        QFETCH(int, commandLineFarmType);
        QFETCH(bool, profileWeather);
        QFETCH(bool, commandLineWeather);
        QFETCH(QStringList, messages);
        QFETCH(int, farmLoaded);
        QFETCH(int, toolBar);
        QFETCH(int, cows);
        QFETCH(QString, farmPane);

        ScratchFolder data;
        ScratchFolder other(false);
        QVERIFY(CopyExampleWeather(Folder(data)));
        if (profileFarmType != 0) {
            const char* weather = profileWeather ? "dairy_region.wth" : "absent.wth";
            QVERIFY(
                WriteFarm(Folder(data) + "FARM.FRM", SmallFarm(weather, "PROF", profileFarmType, 100, 3)));
        }
        SetProfileFolders(Folder(data));
        QStringList arguments;
        if (commandLineFarmType != 0) {
            QVERIFY(CopyExampleWeather(Folder(other)));
            const char* weather = commandLineWeather ? "dairy_region.wth" : "absent.wth";
            QVERIFY(
                WriteFarm(Folder(other) + "cmd.frm", SmallFarm(weather, "CMD", commandLineFarmType, 60, 3)));
            arguments << Folder(other) + "cmd.frm";
        }
        // Table choices changed in an earlier session are back at their defaults.
        ReportTableChoice(ReportChoice::FeedUse) = 1;

        Started started(arguments);
        QVERIFY(started.ok);
        QStringList expected;
        // The farm checked is the command line's when there is one, in its folder.
        const QString farmFolder = commandLineFarmType != 0 ? Folder(other) : Folder(data);
        for (const QString& message : messages)
            expected << QString(message)
                            .replace("%M",
                                     WeatherMissingMessage("absent.wth", farmFolder, TestProgramFolder()))
                            .replace("%S", SelectFarmMessage(Folder(data) + "FARM.FRM", false));
        QCOMPARE(m_watcher->messages(), expected);
        QCOMPARE(FarmLoaded, farmLoaded);
        QCOMPARE(started.frame().ToolBarResource(), toolBar);
        QCOMPARE(started.frame().m_farmRecord.Cows, cows);
        QCOMPARE(ReportTableChoice(ReportChoice::FeedUse), 0);
        QCOMPARE(ReportTableChoice(ReportChoice::Ammonia), 1);
        QCOMPARE(CurrentFarmRecord, &started.frame().m_farmRecord);
        QCOMPARE(started.frame().Action(Command::Calculate)->isEnabled(), farmLoaded == 1);
        QCOMPARE(started.frame().Action(Command::ManureInformation)->isEnabled(), farmLoaded == 1);
        QCOMPARE(started.frame().FarmPane()->text(), farmPane);
    }

    // A farm file on the command line that fails to read never replaces the
    // farm in use, and leaves no farm loaded: every sheet and farm command is
    // unavailable, from the menu and the toolbar, the status bar names no
    // file, and Exit has no change to ask about.
    void failedReadLeavesNoFarmLoaded() {
        ScratchFolder data;
        QVERIFY(ProfileDairyFarm(data));
        testing_support::WriteFile(data.file("broken.frm"),
                                   "NEXUL FARM INPUT FILE\nSIMULATION INFORMATION\n");

        Started started({Folder(data) + "broken.frm"});
        CMainFrame& frame = started.frame();
        QCOMPARE(FarmLoaded, 0);
        QCOMPARE(frame.m_farmRecord.Cows, 100);
        QCOMPARE(QString::fromLatin1(FieldText(frame.m_farmRecord.OutputBaseName).data(), 4),
                 QStringLiteral("PROF"));
        QVERIFY(!m_watcher->messages().isEmpty());

        QCOMPARE(frame.FarmPane()->text(), QStringLiteral("None"));
        auto* toolbar = frame.findChild<QToolBar*>("mainToolBar");
        for (int command : {int(Command::FeedInformation), int(Command::HerdInformation),
                            int(Command::ManureInformation), int(Command::SaveFarmFile),
                            int(Command::Calculate)}) {
            QVERIFY2(!frame.Action(command)->isEnabled(), qPrintable(QString::number(command)));
            QVERIFY(!toolbar->widgetForAction(frame.Action(command))->isEnabled());
        }
        m_watcher->clear();
        frame.Action(Command::ManureInformation)->trigger();
        QCOMPARE(m_watcher->dialogsSeen(), 0);
        QVERIFY(frame.Action(Command::SelectInputFiles)->isEnabled());
        QVERIFY(frame.close());
        QCOMPARE(m_watcher->messages(), QStringList{});
    }

    // A farm on the command line that cannot be read, and none in the
    // profile: after the reader's message, start-up asks for a farm file.
    void unreadableCommandLineFarmAsksForOne() {
        ScratchFolder data;
        SetProfileFolders(Folder(data));
        testing_support::WriteFile(data.file("broken.frm"), "NEXUL FARM INPUT FILE\n");
        Started started({Folder(data) + "broken.frm"});
        QCOMPARE(FarmLoaded, 0);
        QVERIFY(m_watcher->messages().size() >= 2);
        QCOMPARE(m_watcher->messages().last(), SelectFarmMessage(Folder(data) + "FARM.FRM", false));
    }

    void brokenProfileFarmIsNotLoaded() {
        ScratchFolder data;
        testing_support::WriteFile(data.file("FARM.FRM"), "not a farm\n");
        SetProfileFolders(Folder(data));

        Started started;
        QCOMPARE(FarmLoaded, 0);
        QCOMPARE(started.frame().m_farmRecord.FarmType, 0);
        QCOMPARE(m_watcher->messages().last(), SelectFarmMessage(Folder(data) + "FARM.FRM", true));
        QVERIFY(!started.frame().Action(Command::SaveFarmFile)->isEnabled());
    }

    // Which start-up farm file was looked for, and where, in the request
    // for a farm file.
    void selectFarmMessage() {
        QCOMPARE(SelectFarmMessage("/data/farms/FARM.FRM", false),
                 QStringLiteral("Please Select a Farm File (Input > Select Input Files): the start-up farm "
                                "file \"/data/farms/FARM.FRM\" was not found."));
        QCOMPARE(SelectFarmMessage("/data/farms/FARM.FRM", true),
                 QStringLiteral("Please Select a Farm File (Input > Select Input Files): the start-up farm "
                                "file \"/data/farms/FARM.FRM\" could not be read."));
        QCOMPARE(SelectFarmMessage("", false),
                 QStringLiteral("Please Select a Farm File (Input > Select Input Files): the profile names "
                                "no start-up farm file."));
    }

    // Names written on Windows may differ in case from the files on disk.
    void namesMatchWithoutCaseOnlyWhenMissing() {
        ScratchFolder data;
        QVERIFY(CopyExampleWeather(Folder(data)));
        QVERIFY(WriteFarm(Folder(data) + "farm.frm", SmallFarm("DAIRY_REGION.WTH", "PROF", 2, 100, 3)));
        SetProfileFolders(Folder(data));

        Started started;
        QCOMPARE(FarmLoaded, 1);
        QCOMPARE(m_watcher->messages(), QStringList{});
        QCOMPARE(QString::fromStdString(std::string(FieldText(started.frame().m_farmRecord.WeatherFileName))),
                 QStringLiteral("dairy_region.wth"));
        QCOMPARE(started.frame().GetFarmFilePath(), QStringLiteral("farm.frm"));
        QCOMPARE(ResolveFileName(Folder(data) + "dairy_region.wth"), Folder(data) + "dairy_region.wth");
        // The name as found is the farm as read, not a change to save.
        QVERIFY(!started.frame().FarmChanged());
    }

    // The profile's settings come back after a restart.
    void profileRoundTrip() {
        ScratchFolder data;
        QVERIFY(ProfileDairyFarm(data));
        WriteProfileInt("VELK Simulation", "BarGraphCtrl", 1);
        WriteProfileString("Window Size", "Rect", "0100 0080 0700 0500");
        WriteProfileInt("Window Size", "tool", 0);
        WriteProfileInt("Settings", "TabStops", 8);
        WriteProfileInt("Font", "Height", -15);
        WriteProfileInt("Font", "Weight", 700);
        WriteProfileString("Font", "FaceName", "DejaVu Sans Mono");
        {
            Started started;
            QCOMPARE(SoundCtrl, 1);
            QCOMPARE(BarGraphCtrl, 1);
            QCOMPARE(started.frame().geometry(), QRect(QPoint(100, 80), QPoint(699, 499)));
            QVERIFY(started.frame().findChild<QToolBar*>("mainToolBar")->isHidden());
            QCOMPARE(CNexulView::m_defaultTabStops, 8);
            QCOMPARE(CNexulView::m_defaultFont.FaceName, QStringLiteral("DejaVu Sans Mono"));
            QCOMPARE(CNexulView::m_defaultFont.Weight, 700);
            started.frame().Action(Command::Sound)->trigger();
            started.frame().Action(Command::Toolbar)->trigger();
            started.frame().setGeometry(QRect(QPoint(120, 90), QPoint(719, 509)));
        }
        QCOMPARE(GetProfileInt("VELK Simulation", "SoundCtrl", -1), 0);
        QCOMPARE(GetProfileInt("VELK Simulation", "BarGraphCtrl", -1), 1);
        QCOMPARE(GetProfileString("VELK Simulation", "FarmFile"), QStringLiteral("FARM.FRM"));
        QCOMPARE(GetProfileString("VELK Simulation", "DataDir"), Folder(data));
        QCOMPARE(GetProfileString("Window Size", "Rect"), QStringLiteral("0120 0090 0720 0510"));
        QCOMPARE(GetProfileInt("Window Size", "tool", -1), 1);
        QCOMPARE(GetProfileInt("Window Size", "max", -1), 0);
        QCOMPARE(GetProfileInt("Settings", "TabStops", -1), 8);
        QCOMPARE(GetProfileInt("Font", "Height", 0), -15);
        QCOMPARE(GetProfileString("Font", "FaceName"), QStringLiteral("DejaVu Sans Mono"));
    }

    // Without profile values the report views use Courier New, -13, 400 and
    // tab stops 16, and exit writes them; a "Height" of 0 counts as absent.
    void reportViewDefaults_data() {
        QTest::addColumn<bool>("zeroHeight");
        QTest::newRow("empty profile") << false;
        QTest::newRow("height 0") << true;
    }
    void reportViewDefaults() {
        QFETCH(bool, zeroHeight);
        ScratchFolder data;
        SetProfileFolders(Folder(data));
        if (zeroHeight) {
            WriteProfileInt("Font", "Height", 0);
            WriteProfileString("Font", "FaceName", "Arial");
            WriteProfileInt("Font", "Weight", 700);
        }
        {
            Started started;
            QCOMPARE(CNexulView::m_defaultFont.FaceName, QStringLiteral("Courier New"));
            CNexulView view;
            QCOMPARE(view.m_displayFont.pixelSize(), 13);
            QCOMPARE(view.m_displayFont.weight(), QFont::Normal);
            QVERIFY(view.m_displayFont.fixedPitch());
            QCOMPARE(view.tabStopDistance(), 16 / 4.0 * QFontMetricsF(view.m_displayFont).averageCharWidth());
        }
        QCOMPARE(GetProfileInt("Font", "Height", 0), -13);
        QCOMPARE(GetProfileInt("Font", "Weight", 0), 400);
        QCOMPARE(GetProfileInt("Font", "PitchAndFamily", 0), 0x31);
        QCOMPARE(GetProfileString("Font", "FaceName"), QStringLiteral("Courier New"));
        QCOMPARE(GetProfileInt("Settings", "TabStops", 0), 16);
    }

    void windowRect_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("profile format")
            << "0050 0050 0900 0600" << true << QRect(QPoint(50, 50), QPoint(899, 599));
        QTest::newRow("negative, five digits")
            << "-1000 0020 10000 0600" << true << QRect(QPoint(-1000, 20), QPoint(9999, 599));
        QTest::newRow("three numbers") << "0050 0050 0900" << false << QRect();
        QTest::newRow("not numbers") << "left top right bottom" << false << QRect();
    }
    void windowRect() {
        QFETCH(QString, text);
        QFETCH(bool, parsed);
        QFETCH(QRect, rect);
        QRect read;
        QCOMPARE(ParseWindowRect(text, read), parsed);
        if (!parsed) return;
        QCOMPARE(read, rect);
        QCOMPARE(FormatWindowRect(read), text);
    }

    void offScreenWindowComesBack() {
        const QRect screen(0, 0, 1920, 1080);
        const QRect fallback(QPoint(50, 50), QPoint(899, 599));
        QCOMPARE(VisibleWindowRect(QRect(-5000, -5000, 800, 600), screen, fallback), fallback);
        // A window mostly off the screen comes back wholly on it, moved as
        // little as needed; one larger than the screen is made smaller.
        QCOMPARE(VisibleWindowRect(QRect(1800, 900, 800, 600), screen, fallback), QRect(1120, 480, 800, 600));
        QCOMPARE(VisibleWindowRect(QRect(100, 100, 800, 600), screen, fallback), QRect(100, 100, 800, 600));
        QCOMPARE(VisibleWindowRect(QRect(-50, 20, 2500, 900), screen, fallback), QRect(0, 20, 1920, 900));
        QCOMPARE(VisibleWindowRect(QRect(10, 10, 20, 20), screen, fallback), fallback);
        QCOMPARE(VisibleWindowRect(QRect(10, 10, 20, 20), QRect(0, 0, 640, 480), fallback),
                 QRect(0, 0, 640, 480));
    }

    void commandRules_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("farmLoaded");
        QTest::addColumn<int>("farmType");
        QTest::addColumn<bool>("enabled");
        for (int command : {int(Command::Calculate), int(Command::SaveFarmFile), int(Command::Figures)}) {
            QTest::addRow("%d without farm", command) << command << 0 << 2 << false;
            QTest::addRow("%d crop farm", command) << command << 1 << 1 << true;
        }
        for (int command : {int(Command::FeedInformation), int(Command::HerdInformation)}) {
            QTest::addRow("%d without farm", command) << command << 0 << 2 << false;
            QTest::addRow("%d crop farm", command) << command << 1 << 1 << false;
            QTest::addRow("%d beef farm", command) << command << 1 << 3 << true;
        }
        QTest::newRow("manure without farm") << int(Command::ManureInformation) << 0 << 2 << false;
        QTest::newRow("manure crop farm") << int(Command::ManureInformation) << 1 << 1 << true;
        QTest::newRow("tables without farm") << int(Command::Tables) << 0 << 0 << true;
        QTest::newRow("output data without farm") << int(Command::ShowOutputData) << 0 << 0 << true;
    }
    void commandRules() {
        QFETCH(int, command);
        QFETCH(int, farmLoaded);
        QFETCH(int, farmType);
        QFETCH(bool, enabled);
        QCOMPARE(CommandEnabledByRule(command, farmLoaded, farmType), enabled);
    }

    void farmPane_data() {
        QTest::addColumn<int>("farmType");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("crop") << 1 << "A.FRM"
                              << "Crop:   A.FRM  ";
        QTest::newRow("dairy") << 2 << "A.FRM"
                               << "Dairy:   A.FRM  ";
        QTest::newRow("beef") << 3 << "A.FRM"
                              << "Beef:   A.FRM  ";
        // A backgrounding farm is a beef farm too.
        QTest::newRow("beef with backgrounding") << 4 << "A.FRM"
                                                 << "Beef:   A.FRM  ";
        QTest::newRow("no farm type of the list") << 5 << "A.FRM"
                                                  << "   A.FRM  ";
        QTest::newRow("no farm file") << 2 << ""
                                      << "None";
    }
    void farmPane() {
        QFETCH(int, farmType);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QCOMPARE(FarmPaneText(farmType, name), text);
    }

    void clockFormat() {
        // 14:05:09 on Wednesday 2 July 2025, local time.
        std::tm local{};
        local.tm_year = 125;
        local.tm_mon = 6;
        local.tm_mday = 2;
        local.tm_hour = 14;
        local.tm_min = 5;
        local.tm_sec = 9;
        local.tm_isdst = -1;
        QCOMPARE(ClockText(std::mktime(&local)), QStringLiteral("02 05 09 PM Wednesday, Jul 02, 2025 "));
    }

    void metricUnitsToggle() {
        ScratchFolder data;
        QVERIFY(ProfileDairyFarm(data));
        Started started;
        CMainFrame& frame = started.frame();
        QAction* units = frame.Action(Command::MetricUnits);
        QVERIFY(units->isChecked());
        units->trigger();
        QCOMPARE(frame.m_units, 2);
        QCOMPARE(int(frame.m_farmRecord.UnitSystem), 2);
        QVERIFY(!units->isChecked());
        units->trigger();
        QCOMPARE(frame.m_units, 1);
        QCOMPARE(int(frame.m_farmRecord.UnitSystem), 1);
        QCOMPARE(frame.FarmPane()->text(), QStringLiteral("Dairy:   FARM.FRM  "));
    }

    // The help commands show their topics in the help window.
    void helpTopics() {
        ScratchFolder data;
        SetProfileFolders(Folder(data));
        Started started;
        CMainFrame& frame = started.frame();
        const std::pair<int, const char*> topics[] = {{Command::UserHelp, "User help"},
                                                      {Command::ReferenceManual, "Reference manual"},
                                                      {Command::HelpContents, "Ostravin help"},
                                                      {Command::Help, "Ostravin help"}};
        for (const auto& [command, heading] : topics) {
            QVERIFY(frame.Action(command)->isEnabled());
            frame.Action(command)->trigger();
            QList<QTextBrowser*> browsers;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* browser = qobject_cast<QTextBrowser*>(widget)) browsers << browser;
            QCOMPARE(browsers.size(), 1);
            QVERIFY(browsers.front()->isVisible());
            QVERIFY2(browsers.front()->toPlainText().startsWith(QString::fromLatin1(heading)),
                     qPrintable(browsers.front()->toPlainText().left(40)));
        }
    }

    // Save Farm File that cannot write the file says, once, what failed and
    // why, in the system's words: a folder in the way (the file cannot be
    // opened), a file size limit reached (as a full disk) at the start of
    // the file or at its end (writing it failed); the file and the farm's
    // name and folder stay as they were.
    void failedSaveSaysWhy_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder in the way") << "folder"
                                           << "Is a directory";
        QTest::newRow("no room at the start") << "512"
                                              << "File too large";
        QTest::newRow("no room at the end") << "end"
                                            << "File too large";
    }
    void failedSaveSaysWhy() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        ScratchFolder data;
        ScratchFolder target(false);
        QVERIFY(ProfileDairyFarm(data));
        Started started;
        CMainFrame& frame = started.frame();
        const QString path = Folder(target) + "saved.frm";
        if (kind == "folder")
            QVERIFY(QDir(Folder(target)).mkdir("saved.frm"));
        else
            testing_support::WriteFile(target.file("saved.frm"), "the user's farm\n");
        const FileChooser previous = SetFileChooser([&](const FileRequest&) { return path; });
        m_watcher->clear();
        {
            // The limit ends the room a byte before the file's end, or at 512 bytes.
            std::unique_ptr<testing_support::FileSizeLimit> limit;
            if (kind != "folder")
                limit = std::make_unique<testing_support::FileSizeLimit>(
                    kind == "end" ? FarmFileText(frame.m_farmRecord).size() - 1 : 512);
            frame.Action(Command::SaveFarmFile)->trigger();
        }
        SetFileChooser(previous);
        const QString failed =
            kind == "folder"
                ? path + " could not be opened for writing!"
                : "Farm File: " + path + " was not saved: writing it failed; nothing was changed.";
        QCOMPARE(m_watcher->messages(), QStringList{failed + "\n" + path + ": " + reason});
        if (kind != "folder")
            QCOMPARE(QString::fromStdString(testing_support::ReadFile(target.file("saved.frm"))),
                     QStringLiteral("the user's farm\n"));
        QCOMPARE(QDir(Folder(target)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"saved.frm"});
        QCOMPARE(frame.GetFarmFilePath(), QStringLiteral("FARM.FRM"));
        QCOMPARE(frame.GetDataDir(), Folder(data));
    }

    // "S&ave Farm File" opens in the farm's folder, writes where the user
    // chose and makes that folder the data folder, and so the current one.
    // Saved where its weather file is not, it says which file a run of it
    // will look for and offers to copy the one it had there (declined here).
    void saveFarmFile() {
        ScratchFolder data;
        ScratchFolder target(false);
        QVERIFY(ProfileDairyFarm(data));
        Started started;
        CMainFrame& frame = started.frame();
        m_watcher->clear();
        QString proposed;
        QString folder;
        const FileChooser previous = SetFileChooser([&](const FileRequest& request) {
            proposed = request.initialName;
            folder = request.initialFolder;
            return Folder(target) + "copy.frm";
        });
        frame.m_farmRecord.Cows = 123;
        m_watcher->answerNext(QMessageBox::No);
        frame.Action(Command::SaveFarmFile)->trigger();
        QCOMPARE(proposed, QStringLiteral("FARM.FRM"));
        QCOMPARE(folder, Folder(data));
        QCOMPARE(
            m_watcher->messages(),
            QStringList{FarmSavedMessage("copy.frm", "dairy_region.wth", false, Folder(target)) +
                        "\nCopy \"" + Folder(data) + "dairy_region.wth\" into " + Folder(target) + " now?"});
        QVERIFY(!QFileInfo::exists(Folder(target) + "dairy_region.wth"));
        QCOMPARE(QDir::currentPath() + "/", Folder(target));
        QCOMPARE(frame.GetDataDir(), Folder(target));
        QCOMPARE(frame.GetFarmFilePath(), QStringLiteral("copy.frm"));
        QCOMPARE(FarmFileName, std::string("copy.frm"));
        FarmRecord back{};
        QVERIFY(frame.ReadFarmFile(Folder(target) + "copy.frm", back));
        QCOMPARE(back.Cows, 123);

        // Saved again beside its weather file: only that it was written.
        QVERIFY(CopyExampleWeather(Folder(target)));
        m_watcher->clear();
        frame.Action(Command::SaveFarmFile)->trigger();
        QCOMPARE(folder, Folder(target));
        QCOMPARE(m_watcher->messages(), QStringList{"Farm File: copy.frm written successfully!"});

        // A target that cannot be written: the message, and the name and
        // folders stay.
        ScratchFolder third(false);
        QVERIFY(QDir(Folder(third)).mkdir("taken.frm"));
        SetFileChooser([&](const FileRequest&) { return Folder(third) + "taken.frm"; });
        m_watcher->clear();
        frame.Action(Command::SaveFarmFile)->trigger();
        QCOMPARE(m_watcher->messages(),
                 QStringList{Folder(third) + "taken.frm could not be opened for writing!\n" + Folder(third) +
                             "taken.frm: Is a directory"});
        QCOMPARE(frame.GetFarmFilePath(), QStringLiteral("copy.frm"));
        QCOMPARE(frame.GetDataDir(), Folder(target));
        SetFileChooser(previous);
    }

    // A farm saved into a folder without its weather file can be run after a
    // restart without leaving the program: the save offers to copy the
    // weather file beside it; declined, the next start names both folders it
    // looked in and keeps the farm loaded, and Location in Calculate copies
    // the weather file of the old folder beside the farm. The run then writes
    // its outputs beside the farm.
    void savedElsewhereRunsAfterARestart_data() {
        QTest::addColumn<bool>("copyAtSave");
        QTest::newRow("copied at the save") << true;
        QTest::newRow("fetched with Location after the restart") << false;
    }
    void savedElsewhereRunsAfterARestart() {
        QFETCH(bool, copyAtSave);
        ResultsAvailable = 0;
        ScratchFolder data;
        ScratchFolder scratch(false);
        const QString elsewhere = Folder(scratch) + "elsewhere/";
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(ProfileExampleDairy(Folder(data)));
        const QString weather = Folder(data) + "dairy_region.wth";
        {
            Started started;
            QCOMPARE(FarmLoaded, 1);
            const FileChooser previous =
                SetFileChooser([&](const FileRequest&) { return elsewhere + "my_farm.frm"; });
            m_watcher->clear();
            m_watcher->answerNext(copyAtSave ? QMessageBox::Yes : QMessageBox::No);
            started.frame().Action(Command::SaveFarmFile)->trigger();
            SetFileChooser(previous);
            QCOMPARE(m_watcher->messages(),
                     QStringList{FarmSavedMessage("my_farm.frm", "dairy_region.wth", false, elsewhere) +
                                 "\nCopy \"" + weather + "\" into " + elsewhere + " now?"});
        }
        QCOMPARE(QFileInfo::exists(elsewhere + "dairy_region.wth"), copyAtSave);

        // The restart: the profile's farm, loaded, its weather file missing
        // or not.
        m_watcher->clear();
        Started again;
        CMainFrame& frame = again.frame();
        QCOMPARE(m_watcher->messages(), copyAtSave
                                            ? QStringList{}
                                            : QStringList{WeatherMissingMessage("dairy_region.wth", elsewhere,
                                                                                TestProgramFolder())});
        QCOMPARE(FarmLoaded, 1);
        QCOMPARE(frame.FarmPane()->text(), QStringLiteral("Dairy:   my_farm.frm  "));
        QVERIFY(frame.Action(Command::Calculate)->isEnabled());

        // Calculate, Location (without the weather file), Determine Emissions.
        frame.m_farmRecord.RequestedYears = 1;
        const FileChooser previous = SetFileChooser([&](const FileRequest&) { return weather; });
        m_watcher->clear();
        bool closedAfterTheRun = false;
        m_watcher->onNextDialog([&](QWidget* dialog) {
            auto* run = qobject_cast<CRunSim*>(dialog);
            QVERIFY(run != nullptr);
            QTimer::singleShot(0, run, [&, run] {
                if (!copyAtSave) run->m_location->click();
                run->m_determineEmissions->click();
                closedAfterTheRun = !run->isVisible();
                if (run->isVisible()) run->reject();
            });
        });
        frame.Action(Command::Calculate)->trigger();
        SetFileChooser(previous);
        QCOMPARE(m_watcher->messages(),
                 copyAtSave ? QStringList{} : QStringList{WeatherOfOtherFolderQuestion(weather, elsewhere)});
        QVERIFY(closedAfterTheRun);
        QCOMPARE(ResultsAvailable, 1);
        QVERIFY(QFileInfo::exists(elsewhere + "confined.SMR"));
        QCOMPARE(testing_support::ReadFile((elsewhere + "dairy_region.wth").toStdString()),
                 testing_support::ReadFile(weather.toStdString()));
        frame.CloseAllWindows();
    }

    // The weather check's message names each folder it looked in, once.
    void weatherMissingMessage_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("programFolder");
        QTest::addColumn<QString>("expected");
        const QString advice =
            "; please select another weather file with Location in Calculate (one of another folder is "
            "copied into /farms/a/) or copy one there.";
        QTest::newRow("two folders") << "w.wth"
                                     << "/prog/"
                                     << "Weather file not found: \"w.wth\" is neither in the farm's folder "
                                        "/farms/a/ nor in the program folder /prog/" +
                                            advice;
        QTest::newRow("the farm's folder is the program folder")
            << "w.wth"
            << "/farms/a/"
            << "Weather file not found: \"w.wth\" is not in the farm's folder /farms/a/, which is the "
               "program folder" +
                   advice;
        QTest::newRow("whole path") << "/old/w.wth"
                                    << "/prog/"
                                    << "Weather file not found: \"/old/w.wth\" is not there" + advice;
        QTest::newRow("no name") << ""
                                 << "/prog/"
                                 << "Weather file not found: the farm names none (line 3 of the farm file "
                                    "holds no name)" +
                                        advice;
    }
    void weatherMissingMessage() {
        QFETCH(QString, name);
        QFETCH(QString, programFolder);
        QFETCH(QString, expected);
        QCOMPARE(WeatherMissingMessage(name, "/farms/a/", programFolder), expected);
    }

    // A save never replaces a good farm file with one the reader refuses:
    // a value outside its range (one that no sheet takes, put into the farm
    // in use) is named in words with its range before anything is written,
    // "written successfully" is not said, the file stays byte for byte and
    // no temporary file is left; the farm in use keeps the value. Exit's
    // "Save changes" takes the same way and stays. Calculate refuses the
    // farm too, naming the same value.
    void saveNeverReplacesAGoodFileWithOneTheReaderRefuses() {
        ScratchFolder data;
        QVERIFY(ProfileDairyFarm(data));
        const QString farmFile = Folder(data) + "FARM.FRM";
        const std::string original = testing_support::ReadFile(farmFile.toStdString());
        Started started;
        CMainFrame& frame = started.frame();
        frame.m_farmRecord.FeedProperties(5, 3) = 150.0f;
        const FileChooser previous = SetFileChooser([&](const FileRequest&) { return farmFile; });
        const QString refusal =
            "Farm File: " + farmFile +
            " was not saved: the farm would not read back from it as it is. Nothing was written; the file is "
            "as it was.\nThe value 150.000 in column 3 of line 6 of FEED INFORMATION (line 76 of the file) is "
            "outside its range: 0 to 100.";
        m_watcher->clear();
        frame.Action(Command::SaveFarmFile)->trigger();
        QCOMPARE(m_watcher->messages(), QStringList{refusal});
        QCOMPARE(testing_support::ReadFile(farmFile.toStdString()), original);
        QCOMPARE(QDir(Folder(data)).entryList(QDir::Files),
                 (QStringList{QStringLiteral("dairy_region.wth"), QStringLiteral("FARM.FRM")}));
        QCOMPARE(frame.m_farmRecord.FeedProperties(5, 3), 150.0f);
        QVERIFY(frame.FarmChanged());

        // The run refuses the farm before it begins.
        m_watcher->clear();
        {
            MessageLog log;
            RunRequest request;
            request.Farm = &frame.m_farmRecord;
            request.Folder = data.path().string();
            request.Settings.WeatherFileName = "dairy_region.wth";
            request.Settings.OutputBaseName = "PROF";
            request.Settings.RequestedYears = 1;
            const RunOutcome outcome = DetermineEmissions(request);
            QCOMPARE(outcome.End, RunEnd::Refused);
            QCOMPARE(log.messages(),
                     QStringList{"The farm cannot be run: the value 150.000 in column 3 of line 6 of FEED "
                                 "INFORMATION (line 76 of the file) is outside its range: 0 to 100."});
        }

        // Exit: Save refuses the same way, and the application stays.
        m_watcher->clear();
        m_watcher->answerNext(QMessageBox::Save);
        frame.Action(Command::Exit)->trigger();
        QCOMPARE(m_watcher->messages(),
                 (QStringList{"Save changes to the farm file " + farmFile + "?", refusal}));
        QVERIFY(frame.isVisible());
        QCOMPARE(testing_support::ReadFile(farmFile.toStdString()), original);
        SetFileChooser(previous);
        m_watcher->answerNext(QMessageBox::Discard);
    }

    // A farm saved into another folder is the one the next start opens.
    void savedFarmOpensAtTheNextStart() {
        ScratchFolder data;
        ScratchFolder other(false);
        QVERIFY(ProfileDairyFarm(data));
        QVERIFY(CopyExampleWeather(Folder(other)));
        {
            Started started;
            const FileChooser previous =
                SetFileChooser([&](const FileRequest&) { return Folder(other) + "my_farm2.frm"; });
            started.frame().Action(Command::SaveFarmFile)->trigger();
            SetFileChooser(previous);
        }
        QCOMPARE(GetProfileString("VELK Simulation", "DataDir"), Folder(other));
        QCOMPARE(GetProfileString("VELK Simulation", "FarmFile"), QStringLiteral("my_farm2.frm"));
        m_watcher->clear();
        Started again;
        QCOMPARE(m_watcher->messages(), QStringList{});
        QCOMPARE(FarmLoaded, 1);
        QCOMPARE(again.frame().FarmPane()->text(), QStringLiteral("Dairy:   my_farm2.frm  "));
        QVERIFY(again.frame().Action(Command::Calculate)->isEnabled());
    }

    // Other file dialogs (a document opened or saved elsewhere) leave the
    // data folder and the current folder as they were: the next run finds
    // its weather file, and Save Farm File opens in the farm's folder.
    void otherFileDialogsLeaveTheDataFolder() {
        ScratchFolder data;
        ScratchFolder elsewhere(false);
        QVERIFY(ProfileDairyFarm(data));
        testing_support::WriteFile(elsewhere.file("OLD.SMR"), "summary\n");
        Started started;
        CMainFrame& frame = started.frame();
        const FileChooser previous =
            SetFileChooser([&](const FileRequest&) { return Folder(elsewhere) + "OLD.SMR"; });
        frame.Action(Command::FileOpen)->trigger();
        QCOMPARE(frame.Documents().size(), 1);
        SetFileChooser([&](const FileRequest&) { return Folder(elsewhere) + "copy.txt"; });
        QVERIFY(frame.Documents().front()->DoSave(QString(), true));
        QVERIFY(QFileInfo::exists(Folder(elsewhere) + "copy.txt"));
        QCOMPARE(QDir::currentPath() + "/", Folder(data));
        QCOMPARE(frame.GetDataDir(), Folder(data));

        CRunSim& run = *frame.RunSimDialog();
        run.OnInitDialog();
        QCOMPARE(run.m_weatherProblem, QString());
        QString folder;
        SetFileChooser([&](const FileRequest& request) {
            folder = request.initialFolder;
            return QString();
        });
        frame.Action(Command::SaveFarmFile)->trigger();
        QCOMPARE(folder, Folder(data));
        SetFileChooser(previous);
    }

    // Exit and the close box ask before a changed farm is lost: Save writes it
    // into its own file and quits, Discard quits without writing, Cancel
    // stays, and so does a save that fails. An unchanged farm quits at once.
    void quittingAsksAboutAChangedFarm_data() {
        QTest::addColumn<QString>("edit");  // "", "cows" (as a dialog stores) or "units" (the command)
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closeBox");  // else Files > Exit
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("quits");
        QTest::addColumn<int>("cowsOnDisk");
        QTest::addColumn<QStringList>("messages");  // %F stands for the data folder
        const QString asked = QStringLiteral("Save changes to the farm file %FFARM.FRM?");
        const QStringList none;
        QTest::newRow("unchanged, close box") << "" << int(QMessageBox::NoButton) << true << false << true << 100
                                              << none;
        QTest::newRow("unchanged, Exit") << "" << int(QMessageBox::NoButton) << false << false << true << 100
                                         << none;
        QTest::newRow("save") << "cows" << int(QMessageBox::Save) << true << false << true << 123
                              << QStringList{asked, "Farm File: FARM.FRM written successfully!"};
        QTest::newRow("discard") << "units" << int(QMessageBox::Discard) << false << false << true << 100
                                 << QStringList{asked};
        QTest::newRow("stay") << "cows" << int(QMessageBox::Cancel) << true << false << false << 100
                              << QStringList{asked};
        QTest::newRow("save fails")
            << "cows" << int(QMessageBox::Save) << false << true << false << 100
            << QStringList{asked,
                           "%FFARM.FRM could not be opened for writing!\n%FFARM.FRM: Permission denied"};
    }
    void quittingAsksAboutAChangedFarm() {
        QFETCH(QString, edit);
        QFETCH(int, answer);
        QFETCH(bool, closeBox);
        QFETCH(bool, readOnly);
        QFETCH(bool, quits);
        QFETCH(int, cowsOnDisk);
        QFETCH(QStringList, messages);
        ScratchFolder data;
        QVERIFY(ProfileDairyFarm(data));
        const QString farmFile = Folder(data) + "FARM.FRM";
        Started started;
        CMainFrame& frame = started.frame();
        QVERIFY(frame.isVisible());
        QVERIFY(!frame.FarmChanged());
        if (edit == "cows") frame.m_farmRecord.Cows = 123;
        if (edit == "units") frame.Action(Command::MetricUnits)->trigger();
        QCOMPARE(frame.FarmChanged(), !edit.isEmpty());
        if (readOnly) QVERIFY(QFile::setPermissions(farmFile, QFile::ReadOwner | QFile::ReadGroup));
        m_watcher->clear();
        if (answer != QMessageBox::NoButton) m_watcher->answerNext(QMessageBox::StandardButton(answer));

        if (closeBox)
            frame.close();
        else
            frame.Action(Command::Exit)->trigger();

        QCOMPARE(m_watcher->messages(), messages.replaceInStrings("%F", Folder(data)));
        QCOMPARE(frame.isVisible(), !quits);
        FarmRecord onDisk{};
        CNexulFarm reader;
        QVERIFY(reader.Read(farmFile.toStdString(), &onDisk));
        QCOMPARE(onDisk.Cows, cowsOnDisk);
        // A farm that stays keeps its changes; a saved one has none left.
        if (!quits) QCOMPARE(frame.m_farmRecord.Cows, 123);
        QCOMPARE(frame.FarmChanged(), !quits || answer == QMessageBox::Discard);
        QFile::setPermissions(farmFile, QFile::ReadOwner | QFile::WriteOwner);
        m_watcher->answerNext(QMessageBox::Discard);
    }

    // Close All and closing the main window ask about modified documents;
    // Cancel stops closing and keeps the edits.
    void closingAsksAboutEdits() {
        ScratchFolder data;
        testing_support::WriteFile(data.file("A.SMR"), "alpha\n");
        testing_support::WriteFile(data.file("B.SMR"), "beta\n");
        SetProfileFolders(Folder(data));
        Started started;
        CMainFrame& frame = started.frame();
        CNexulDoc* first = frame.OpenReportDocument(Folder(data) + "A.SMR");
        QVERIFY(frame.OpenReportDocument(Folder(data) + "B.SMR") != nullptr);
        QVERIFY(first != nullptr);
        qobject_cast<CNexulView*>(first->parent())->appendPlainText("edited");
        m_watcher->clear();

        m_watcher->answerNext(QMessageBox::Cancel);
        QVERIFY(!frame.CloseAllWindows());
        const QString asked =
            "Save changes to A.SMR in " + QFileInfo(Folder(data) + "A.SMR").absolutePath() + "?";
        QCOMPARE(m_watcher->messages(), QStringList{asked});
        QCOMPARE(frame.Documents().size(), 1);

        m_watcher->answerNext(QMessageBox::Cancel);
        QVERIFY(!frame.close());
        QVERIFY(frame.isVisible());
        QCOMPARE(frame.Documents().size(), 1);

        m_watcher->answerNext(QMessageBox::Yes);
        QVERIFY(frame.CloseAllWindows());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(frame.Documents().size(), 0);
        QCOMPARE(QString::fromStdString(testing_support::ReadFile(data.file("A.SMR"))),
                 QStringLiteral("alpha\n\nedited"));
    }

    // Output > Tables lists every file a run writes for reading, the warning
    // file among them, in either case of its extension, and opens the one
    // chosen with its title.
    void tablesListsEveryOutputFile() {
        ScratchFolder data;
        SetProfileFolders(Folder(data));
        testing_support::WriteFile(data.file("warning.msg"), "Year 1: a warning\n");
        Started started;
        CMainFrame& frame = started.frame();
        QString filter;
        const FileChooser previous = SetFileChooser([&](const FileRequest& request) {
            filter = request.filter;
            return Folder(data) + "warning.msg";
        });
        frame.Action(Command::Tables)->trigger();
        SetFileChooser(previous);
        const QString patterns = filter.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0);
        auto listed = [&](const QString& name) {
            for (const QString& pattern : patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern))
                        .match(name)
                        .hasMatch())
                    return true;
            return false;
        };
        for (const char* name : {"confined.SMR", "confined.RPT", "confined.PAR", "confined.OPT",
                                 "warning.msg", "old.smr", "OLD.MSG"})
            QVERIFY2(listed(QLatin1String(name)), qPrintable(QLatin1String(name) + " not in " + filter));
        QVERIFY(!listed(QStringLiteral("ChartData.cdt")));
        QCOMPARE(frame.Documents().size(), 1);
        QCOMPARE(frame.Documents().front()->GetTitle(), QStringLiteral("WARNING MESSAGES - warning.msg"));
    }

    // Files > Close of an edited report asks as the close box does, for the
    // report and for the warnings window alike: Cancel keeps the window and
    // its edit, No closes it without saving, Yes saves. After a Cancel on
    // the exit question a maximized window still shows its edit mark.
    void fileCloseAsksAboutEdits_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::newRow("summary") << "confined.SMR"
                                 << "confined.SMR";
        QTest::newRow("warnings") << "warning.msg"
                                  << "WARNING MESSAGES - warning.msg";
    }
    void fileCloseAsksAboutEdits() {
        QFETCH(QString, name);
        QFETCH(QString, title);
        ScratchFolder data;
        testing_support::WriteFile(data.file(name.toStdString()), "alpha\n");
        SetProfileFolders(Folder(data));
        Started started;
        CMainFrame& frame = started.frame();
        frame.show();
        CNexulDoc* document = frame.OpenReportDocument(Folder(data) + name);
        QVERIFY(document != nullptr);
        auto* view = qobject_cast<CNexulView*>(document->parent());
        view->appendPlainText("edited");
        const QString question =
            "Save changes to " + title + " in " + QFileInfo(Folder(data) + name).absolutePath() + "?";
        m_watcher->clear();

        m_watcher->answerNext(QMessageBox::Cancel);
        frame.Action(Command::FileClose)->trigger();
        QCOMPARE(m_watcher->messages(), QStringList{question});
        QCOMPARE(frame.Documents().size(), 1);
        QVERIFY(document->IsModified());

        // Maximized, the windows' titles stand in the main window's. With
        // an unedited window on top, the exit question closes that one and
        // brings the edited one up, maximized: after its Cancel the main
        // window's title still marks the edit.
        auto* area = frame.findChild<QMdiArea*>();
        auto* child = qobject_cast<CChildFrame*>(area->activeSubWindow());
        QVERIFY(child != nullptr);
        testing_support::WriteFile(data.file("other.RPT"), "beta\n");
        QVERIFY(frame.OpenReportDocument(Folder(data) + "other.RPT") != nullptr);
        area->activeSubWindow()->showMaximized();
        QTRY_VERIFY(ShownTitle(frame).contains("[other.RPT]"));
        m_watcher->clear();
        m_watcher->answerNext(QMessageBox::Cancel);
        QVERIFY(!frame.close());
        QCOMPARE(m_watcher->messages(), QStringList{question});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(frame.Documents().size(), 1);
        QVERIFY(child->isMaximized());
        QVERIFY(document->IsModified());
        QCOMPARE(ShownTitle(*child), title + "*");
        QVERIFY2(ShownTitle(frame).contains("[" + title + "*]"), qPrintable(ShownTitle(frame)));
        // Saved, the mark goes; edited again, it comes back.
        QVERIFY(document->DoFileSave());
        QVERIFY2(ShownTitle(frame).contains("[" + title + "]"), qPrintable(ShownTitle(frame)));
        view->appendPlainText("edited");
        QVERIFY2(ShownTitle(frame).contains("[" + title + "*]"), qPrintable(ShownTitle(frame)));
        testing_support::WriteFile(data.file(name.toStdString()), "alpha\n");

        m_watcher->clear();
        m_watcher->answerNext(QMessageBox::No);
        frame.Action(Command::FileClose)->trigger();
        QCOMPARE(m_watcher->messages(), QStringList{question});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(frame.Documents().size(), 0);
        QCOMPARE(QString::fromStdString(testing_support::ReadFile(data.file(name.toStdString()))),
                 QStringLiteral("alpha\n"));

        document = frame.OpenReportDocument(Folder(data) + name);
        QVERIFY(document != nullptr);
        qobject_cast<CNexulView*>(document->parent())->appendPlainText("kept");
        m_watcher->clear();
        m_watcher->answerNext(QMessageBox::Yes);
        frame.Action(Command::FileClose)->trigger();
        QCOMPARE(m_watcher->messages(), QStringList{question});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(frame.Documents().size(), 0);
        QCOMPARE(QString::fromStdString(testing_support::ReadFile(data.file(name.toStdString()))),
                 QStringLiteral("alpha\n\nkept"));
    }

    // Print, Print Preview and Print Setup act on the active document window
    // and are grayed without one; the page set-up holds for the next print.
    void printCommands() {
        ScratchFolder data;
        std::string text;
        for (int line = 1; line <= 90; ++line) text += "\tline " + std::to_string(line) + "\n";
        testing_support::WriteFile(data.file("A.RPT"), text);
        SetProfileFolders(Folder(data));
        Started started;
        CMainFrame& frame = started.frame();
        PrintAnswers answers;
        const int commands[] = {Command::Print, Command::PrintPreview, Command::PrintSetup};
        for (int command : commands) QVERIFY(!frame.Action(command)->isEnabled());

        QVERIFY(frame.OpenReportDocument(Folder(data) + "A.RPT") != nullptr);
        frame.UpdateCommandUI();
        for (int command : commands) QVERIFY(frame.Action(command)->isEnabled());

        answers.acceptPageSetup = false;
        frame.Action(Command::PrintSetup)->trigger();
        QCOMPARE(SharedPrinter().pageLayout().orientation(), QPageLayout::Portrait);
        answers.acceptPageSetup = true;
        frame.Action(Command::PrintSetup)->trigger();
        QCOMPARE(answers.pageSetups, 2);
        QCOMPARE(SharedPrinter().pageLayout().orientation(), QPageLayout::Landscape);

        // No printer: the PDF file's name is asked for; a cancel prints nothing.
        frame.Action(Command::Print)->trigger();
        QCOMPARE(answers.pdfRequests, 1);
        QCOMPARE(answers.lastProposedPdfName, QStringLiteral("A.pdf"));
        QVERIFY(QDir(Folder(data)).entryList({"*.pdf"}).isEmpty());
        answers.pdfFileName = Folder(data) + "A.pdf";
        frame.Action(Command::Print)->trigger();
        const int pages = PdfPageCount(answers.pdfFileName);
        QVERIFY(pages >= 2);  // 90 lines do not fit a landscape page

        frame.Action(Command::PrintPreview)->trigger();
        QCOMPARE(answers.previews, 1);
        QCOMPARE(answers.previewPages, pages);
        QCOMPARE(answers.previewOrientation, QPageLayout::Landscape);

        // The next start begins in portrait again.
        started.ShutDown();
        Started again;
        QCOMPARE(SharedPrinter().pageLayout().orientation(), QPageLayout::Portrait);
    }

    // The recent-file list of the report menu: the last four files opened,
    // the last first, kept in the profile across restarts; a file that has
    // gone is dropped from it when chosen.
    void recentFileList() {
        ScratchFolder data;
        for (const char* name : {"A.SMR", "B.SMR", "C.SMR", "D.SMR", "E.SMR"})
            testing_support::WriteFile(data.file(name), std::string(name) + "\n");
        SetProfileFolders(Folder(data));
        auto native = [&](const char* name) { return QDir::toNativeSeparators(Folder(data) + name); };
        {
            Started started;
            CMainFrame& frame = started.frame();
            QVERIFY(frame.RecentFiles().isEmpty());
            for (const char* name : {"A.SMR", "B.SMR", "C.SMR", "D.SMR", "E.SMR", "B.SMR"})
                QVERIFY(frame.OpenReportDocument(Folder(data) + name) != nullptr);
            const QStringList expected{native("B.SMR"), native("E.SMR"), native("D.SMR"), native("C.SMR")};
            QCOMPARE(frame.RecentFiles(), expected);
            QCOMPARE(GetProfileString(kRecentFileSection, "File1"), native("B.SMR"));
            QCOMPARE(GetProfileString(kRecentFileSection, "File4"), native("C.SMR"));
            auto* first = frame.findChild<QAction*>("recentFile1");
            QVERIFY(first != nullptr);
            QCOMPARE(first->text(), "&1 " + native("B.SMR"));
        }
        FlushProfile();
        Started started;
        CMainFrame& frame = started.frame();
        QCOMPARE(frame.RecentFiles(),
                 (QStringList{native("B.SMR"), native("E.SMR"), native("D.SMR"), native("C.SMR")}));
        frame.findChild<QAction*>("recentFile3")->trigger();
        QCOMPARE(frame.Documents().size(), 1);
        QCOMPARE(frame.Documents().at(0)->GetTitle(), QStringLiteral("D.SMR"));
        QCOMPARE(frame.RecentFiles().first(), native("D.SMR"));

        QVERIFY(QFile::remove(Folder(data) + "C.SMR"));
        m_watcher->clear();
        frame.findChild<QAction*>("recentFile4")->trigger();
        QCOMPARE(m_watcher->messages(), QStringList{"Failed to open document."});
        QCOMPARE(frame.RecentFiles(), (QStringList{native("D.SMR"), native("B.SMR"), native("E.SMR")}));
        QCOMPARE(GetProfileString(kRecentFileSection, "File4"), QString());
        QVERIFY(frame.findChild<QAction*>("recentFile4") == nullptr);
    }

    // Ctrl+F opens the find dialog on the active report, F3 repeats the search.
    void findKeys() {
        ScratchFolder data;
        testing_support::WriteFile(data.file("A.SMR"), "ammonia\nmethane\nammonia\n");
        SetProfileFolders(Folder(data));
        Started started;
        CMainFrame& frame = started.frame();
        QVERIFY(frame.OpenReportDocument(Folder(data) + "A.SMR") != nullptr);
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        QTest::keyClick(&frame, Qt::Key_F, Qt::ControlModifier);
        auto* find = frame.findChild<CFindReplaceDialog*>();
        QVERIFY(find != nullptr && find->isVisible());
        find->m_findText->setText("ammonia");
        QVERIFY(find->FindNext());
        find->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(frame.findChild<CFindReplaceDialog*>() == nullptr);
        CNexulView* view = frame.ActiveChild()->GetView();
        QCOMPARE(view->textCursor().blockNumber(), 0);
        QTest::keyClick(&frame, Qt::Key_F3);
        QCOMPARE(view->textCursor().blockNumber(), 2);
        view->document()->setModified(false);
    }

    // Menu texts: every file by its whole path; an ampersand shows as itself.
    void recentFileMenuText() {
        QCOMPARE(RecentFileMenuText(2, "/data/farm/B&W.RPT"), QStringLiteral("&2 /data/farm/B&&W.RPT"));
        QCOMPARE(RecentFileMenuText(1, "/data/other/A.RPT"), QStringLiteral("&1 /data/other/A.RPT"));
    }

    // One file is listed once, by its whole path: a name alone or a path
    // through ".." or a link in the profile (an older list) is read as the
    // whole path from the data folder, and opening the file again by another
    // such path moves its one entry first.
    void recentFilesAreWholePathsOnce() {
        ScratchFolder data;
        testing_support::WriteFile(data.file("A.SMR"), "a\n");
        testing_support::WriteFile(data.file("B.SMR"), "b\n");
        QVERIFY(QFile::link(Folder(data) + "A.SMR", Folder(data) + "link.SMR"));
        SetProfileFolders(Folder(data));
        const QString sub = QFileInfo(Folder(data)).dir().dirName();
        WriteProfileString(kRecentFileSection, "File1", "A.SMR");
        WriteProfileString(kRecentFileSection, "File2", Folder(data) + "../" + sub + "/A.SMR");
        WriteProfileString(kRecentFileSection, "File3", Folder(data) + "B.SMR");
        WriteProfileString(kRecentFileSection, "File4", Folder(data) + "link.SMR");
        FlushProfile();
        auto native = [&](const char* name) { return QDir::toNativeSeparators(Folder(data) + name); };
        Started started;
        CMainFrame& frame = started.frame();
        QCOMPARE(frame.RecentFiles(), (QStringList{native("A.SMR"), native("B.SMR")}));
        QVERIFY(frame.OpenReportDocument(Folder(data) + "B.SMR") != nullptr);
        QVERIFY(frame.OpenReportDocument(Folder(data) + "link.SMR") != nullptr);
        QCOMPARE(frame.RecentFiles(), (QStringList{native("link.SMR"), native("B.SMR")}));
        QCOMPARE(frame.findChild<QAction*>("recentFile2")->text(), "&2 " + native("B.SMR"));
        frame.CloseAllWindows();
    }

    // Opening a file that is open already shows it as it is now, in the same
    // window; a window with the user's edits is kept, the file opens beside.
    void reopeningRefreshes() {
        ScratchFolder data;
        testing_support::WriteFile(data.file("A.SMR"), "first\n");
        SetProfileFolders(Folder(data));
        Started started;
        CMainFrame& frame = started.frame();
        CNexulDoc* document = frame.OpenReportDocument(Folder(data) + "A.SMR");
        QVERIFY(document != nullptr);
        testing_support::WriteFile(data.file("A.SMR"), "second\n");
        QCOMPARE(frame.OpenReportDocument(Folder(data) + "A.SMR"), document);
        QCOMPARE(frame.Documents().size(), 1);
        auto* view = qobject_cast<CNexulView*>(document->parent());
        QCOMPARE(view->toPlainText(), QStringLiteral("second\n"));

        view->appendPlainText("edited");
        CNexulDoc* beside = frame.OpenReportDocument(Folder(data) + "A.SMR");
        QVERIFY(beside != nullptr && beside != document);
        QCOMPARE(frame.Documents().size(), 2);
        QVERIFY(view->toPlainText().contains("edited"));
        view->document()->setModified(false);
    }

    // "Arrange Icons": minimised windows in a row along the bottom from the
    // left, a full row continuing above.
    void iconPositions() {
        const QList<QSize> icons(5, QSize(160, 30));
        const QList<QPoint> positions = IconPositions(QSize(500, 400), icons);
        const QList<QPoint> expected{{0, 370}, {160, 370}, {320, 370}, {0, 340}, {160, 340}};
        QCOMPARE(positions, expected);
        // An area narrower than one icon still takes one per row.
        QCOMPARE(IconPositions(QSize(100, 400), QList<QSize>(2, QSize(160, 30))),
                 (QList<QPoint>{{0, 370}, {0, 340}}));
    }
    void arrangeIcons() {
        ScratchFolder data;
        for (const char* name : {"A.SMR", "B.SMR", "C.SMR"})
            testing_support::WriteFile(data.file(name), "x\n");
        SetProfileFolders(Folder(data));
        Started started;
        CMainFrame& frame = started.frame();
        QList<QMdiSubWindow*> windows;
        for (const char* name : {"A.SMR", "B.SMR", "C.SMR"}) {
            QVERIFY(frame.OpenReportDocument(Folder(data) + name) != nullptr);
            windows.append(frame.MdiArea()->activeSubWindow());
        }
        for (int i = 0; i < 3; ++i) {
            windows[i]->showMinimized();
            windows[i]->move(40 * i + 17, 11 * i);
        }
        frame.UpdateCommandUI();
        QVERIFY(frame.Action(Command::WindowArrange)->isEnabled());
        frame.Action(Command::WindowArrange)->trigger();
        const int bottom = frame.MdiArea()->viewport()->height();
        int x = 0;
        for (QMdiSubWindow* window : windows) {
            QCOMPARE(window->geometry().bottom() + 1, bottom);
            QCOMPARE(window->x(), x);
            x += window->width();
        }
    }

    // Files > Close closes the active window only, a report over a chart
    // window or a chart window over a report: the window behind stays open.
    // Close All closes them all, through the chart window's own handler
    // when it is on top. The main window can be destroyed with both open.
    void closeClosesOnlyTheActiveWindow() {
        ScratchFolder data;
        testing_support::WriteFile(data.file("A.RPT"), "report\n");
        SetProfileFolders(Folder(data));
        Started started;
        CMainFrame& frame = started.frame();
        const QString report = Folder(data) + "A.RPT";
        const QString chart = Folder(data) + "ChartData.cdt";
        for (const bool reportOnTop : {true, false}) {
            if (reportOnTop) {
                QVERIFY(frame.OpenChartDocument(chart, chart) != nullptr);
                QVERIFY(frame.OpenReportDocument(report) != nullptr);
            } else {
                QVERIFY(frame.OpenReportDocument(report) != nullptr);
                QVERIFY(frame.OpenChartDocument(chart, chart) != nullptr);
            }
            QMdiSubWindow* front = frame.MdiArea()->activeSubWindow();
            QCOMPARE(qobject_cast<CChildFrame*>(front) != nullptr, reportOnTop);
            frame.UpdateCommandUI();
            frame.Action(Command::FileClose)->trigger();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const QList<QMdiSubWindow*> left = frame.MdiArea()->subWindowList();
            QCOMPARE(left.size(), 1);
            QCOMPARE(qobject_cast<CChildFrame*>(left.first()) != nullptr, !reportOnTop);
            QVERIFY(left.first()->isVisible());
            QVERIFY(frame.CloseAllWindows());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // Files > Close All closes every document window, whichever is
        // active; a chart window on top takes it through its own handler.
        for (const bool chartOnTop : {true, false}) {
            QVERIFY(frame.OpenReportDocument(report) != nullptr);
            QVERIFY(frame.OpenChartDocument(chart, chart) != nullptr);
            if (!chartOnTop) QVERIFY(frame.OpenReportDocument(report) != nullptr);
            auto* chartFrame = qobject_cast<CChartFrame*>(frame.MdiArea()->activeSubWindow());
            QCOMPARE(chartFrame != nullptr, chartOnTop);
            int chartAsked = 0;
            if (chartFrame != nullptr)
                QObject::connect(chartFrame, &CChartFrame::closeAllRequested, [&chartAsked] { ++chartAsked; });
            frame.UpdateCommandUI();
            frame.Action(Command::CloseAll)->trigger();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(frame.MdiArea()->subWindowList().isEmpty());
            QCOMPARE(chartAsked, chartOnTop ? 1 : 0);
        }
        // The main window destroyed while both are open (no close first)
        // takes them with it without calling its own handlers.
        QVERIFY(frame.OpenReportDocument(report) != nullptr);
        QVERIFY(frame.OpenChartDocument(chart, chart) != nullptr);
        started.app.reset();
    }

    // The Window menu (of the report and of the chart windows) lists the open
    // document windows, the active one checked; choosing one makes it the
    // active window, restored when it was minimised.
    void windowMenuListsTheWindows() {
        ScratchFolder data;
        for (const char* name : {"A.SMR", "B&C.SMR"})
            testing_support::WriteFile(data.file(name), "x\n");
        SetProfileFolders(Folder(data));
        Started started;
        CMainFrame& frame = started.frame();
        QVERIFY(frame.OpenReportDocument(Folder(data) + "A.SMR") != nullptr);
        QMdiSubWindow* first = frame.MdiArea()->activeSubWindow();
        QVERIFY(frame.OpenReportDocument(Folder(data) + "B&C.SMR") != nullptr);
        QMdiSubWindow* second = frame.MdiArea()->activeSubWindow();
        QVERIFY(frame.OpenChartDocument(Folder(data) + "ChartData.cdt", Folder(data) + "ChartData.cdt"));
        QMdiSubWindow* chart = frame.MdiArea()->activeSubWindow();
        QVERIFY(chart != nullptr && chart != second);

        // The windows of the Window menu on the menu bar now: text, checked.
        auto listed = [&frame] {
            QMenu* window = nullptr;
            for (QAction* action : frame.menuBar()->actions())
                if (action->text() == QStringLiteral("&Window")) window = action->menu();
            QList<QPair<QString, bool>> entries;
            if (window == nullptr) return entries;
            emit window->aboutToShow();
            for (QAction* action : window->actions())
                if (action->property("windowList").toBool() && !action->isSeparator())
                    entries.append({action->text(), action->isChecked()});
            return entries;
        };
        auto choose = [&frame](const QString& text) {
            for (QAction* action : frame.findChildren<QAction*>())
                if (action->property("windowList").toBool() && action->text() == text) {
                    action->trigger();
                    return;
                }
        };
        const QString chartEntry = "&3 " + chart->windowTitle();
        using Entries = QList<QPair<QString, bool>>;
        QCOMPARE(listed(), (Entries{{"&1 A.SMR", false}, {"&2 B&&C.SMR", false}, {chartEntry, true}}));

        choose("&1 A.SMR");
        QCOMPARE(frame.MdiArea()->activeSubWindow(), first);
        QCOMPARE(listed(), (Entries{{"&1 A.SMR", true}, {"&2 B&&C.SMR", false}, {chartEntry, false}}));

        second->showMinimized();
        choose("&2 B&&C.SMR");
        QCOMPARE(frame.MdiArea()->activeSubWindow(), second);
        QVERIFY(!second->isMinimized());

        // A closed window is no longer listed.
        first->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(listed(), (Entries{{"&1 B&&C.SMR", true}, {"&2 " + chart->windowTitle(), false}}));
    }
};

QTEST_MAIN(MainFrameTest)
#include "main_frame_test.moc"
