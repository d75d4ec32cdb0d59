// CNexulApp: start-up and shut-down of the application.
// Called by: main(), the UI tests. Calls: CMainFrame, CNexulView, CountWeatherYears,
// platform::SetMessageHandler, SetFarmValueNamer, FarmValuePlaceFinder, PlayStartSound, CAboutBox,
// CaptionWidth, FlushProfile, the file names (file_names.h), FieldText, SharedPrinter,
// platform::ShowMessage.
#include "ui/nexul_app.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QPrinter>
#include <clocale>
#include <csignal>

#include "farmdata/model_messages.h"
#include "farmdata/run_state.h"
#include "farmdata/text.h"
#include "farmdata/weather_file.h"
#include "ui/dialogs/about_box.h"
#include "ui/file_names.h"
#include "ui/main_frame.h"
#include "ui/printing/print_seam.h"
#include "ui/profile.h"
#include "ui/report_view.h"
#include "ui/sheets/farm_value_places.h"
#include "ui/sound.h"
#include "ui/window_placement.h"

namespace {

constexpr int kPortrait = 1;

}  // namespace

void ShowModalMessage(const std::string& text) {
    // The box belongs to the window the user is in (a dialog, the main
    // window), which becomes active again when the box closes: the next key
    // goes where the one before went (Enter in Find looks again), never to
    // a report behind the dialog.
    QWidget* owner = QApplication::activeWindow();
    if (owner == nullptr || !owner->isVisible()) owner = theApp != nullptr ? theApp->MainFrame() : nullptr;
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kApplicationName), QString::fromStdString(text),
                    QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    // A short message makes a narrow box: it is kept wide enough for its
    // caption, which the title bar would otherwise cut.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(CaptionWidth(box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
}

CNexulApp::CNexulApp(const QStringList& arguments) : m_commandLine(arguments) {
    theApp = this;
}

CNexulApp::~CNexulApp() {
    // The frame saves its placement and the profile as it goes.
    m_pMainWnd.reset();
    FlushProfile();
    if (m_previousHandler) platform::SetMessageHandler(m_previousHandler);
    if (m_namerInstalled) SetFarmValueNamer(std::move(m_previousNamer));
    theApp = nullptr;
}

bool CNexulApp::InitInstance() {
    // The C runtime's locale is the user's (the report files follow it).
    std::setlocale(LC_ALL, "");
    // A write beyond a file size limit fails with its reason ("File too
    // large"), as on a full disk, rather than ending the program with the
    // farm's edits unsaved and a temporary file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    // The first argument after the program is a farm file. A relative path
    // means what the user typed: it is read from the folder the program was
    // started in, before the main frame makes the data folder current.
    const QString commandLineFarm =
        m_commandLine.size() > 1 && !m_commandLine.at(1).isEmpty()
            ? QDir::cleanPath(QDir::current().absoluteFilePath(m_commandLine.at(1)))
            : QString();
    // The profile's key.
    QCoreApplication::setOrganizationName(QString::fromLatin1(kRegistryKey));
    QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationName));
    // Table choices and names.
    SetDefaultTableChoices();
    FarmFileName.clear();
    m_chartDataFileName.clear();
    // The simulation's message boxes: modal, owned by the main window.
    m_previousHandler = platform::SetMessageHandler(ShowModalMessage);
    // A stop of the model that names a farm value names too where the user
    // changes it, in the sheets and dialogs as they show the farm in use;
    // they are built once for the farm as it stands, not for each stop or
    // value.
    m_previousNamer = SetFarmValueNamer([this](std::string_view member) {
        const CMainFrame* frame = MainFrame();
        return frame != nullptr ? m_placeFinder.Place(frame->m_farmRecord, member).toStdString()
                                : std::string();
    });
    m_namerInstalled = true;

    // 5.-6. The main frame with its report document type; it loads the profile.
    m_pMainWnd = std::make_unique<CMainFrame>();
    CMainFrame& frame = *m_pMainWnd;
    connect(&frame, &CMainFrame::aboutRequested, this, &CNexulApp::OnAppAbout);
    connect(&frame, &CMainFrame::chartDataFileOpened, this,
            [this](const QString& name) { m_chartDataFileName = name; });

    // 7.-8. A farm named on the command line.
    const bool commandLineFarmRead = !commandLineFarm.isEmpty() && OpenCommandLineFarm(commandLineFarm);
    // The toolbar of the farm type.
    frame.LoadToolBarForFarm();
    // The main window at its stored place.
    frame.ShowFirstTime();
    // The report views' font and tab stops.
    CNexulView::LoadSettings();
    // The printer starts in portrait.
    m_printOrientation = kPortrait;
    SetPrinterOrientation(kPortrait);
    // The weather file of the farm in use, the command line's or else the
    // profile's, checked once: a missing one is said in one box.
    if (commandLineFarmRead || ProfileFarmFound == 1) {
        try {
            frame.CheckWeatherFile();
        } catch (const CUserException&) {
            // The message has named the folders looked in; nothing ran, so
            // nothing else is said. The farm stays loaded, so that its
            // weather file can be chosen (Location in Calculate, which
            // fetches one from another folder) and the farm run without
            // leaving the program; the run dialog shows the file as not
            // found until then. No start-up sound.
            frame.m_units = frame.m_farmRecord.UnitSystem;
            frame.MarkFarmSaved();
            frame.UpdateCommandUI();
            return true;
        }
        frame.m_units = frame.m_farmRecord.UnitSystem;
    } else {
        // Neither the command line's farm nor the profile's is in use.
        platform::ShowMessage(frame.SelectFarmMessage().toStdString());
    }
    // The farm as read (with its weather file found) is the farm unchanged.
    frame.MarkFarmSaved();
    // The help pages are built into the program (CMainFrame::WinHelp).
    // Sets SouthernHemisphere for the month tables.
    float latitude = 0.0f;
    float elevation = 0.0f;
    float rainNitrogen = 0.0f;
    CountWeatherYears(std::string(FieldText(frame.m_farmRecord.WeatherFileName)), latitude, elevation, rainNitrogen);
    // The start-up sound, unless switched off.
    PlayStartSound(frame.GetProgDir());
    frame.UpdateCommandUI();
    return true;
}

bool CNexulApp::OpenCommandLineFarm(const QString& path) {
    CMainFrame& frame = *m_pMainWnd;
    const QString file = ResolveFileName(path);
    if (!frame.ReadFarmFile(file, frame.m_farmRecord)) {
        FarmLoaded = 0;
        return false;
    }
    // The farm's folder becomes current and is the data folder from now on,
    // where its weather file is chosen and its outputs are written.
    QDir::setCurrent(FolderOf(file));
    frame.SetDataDir(FolderOf(file));
    frame.SetFarmFileLocation(file);
    FarmLoaded = 1;
    ResultsAvailable = 0;
    // Its weather file is checked with the rest of start-up (InitInstance).
    frame.m_units = frame.m_farmRecord.UnitSystem;
    FarmFileName = FileNameOf(file).toStdString();
    frame.SetFarmFilePath(FileNameOf(file));
    return true;
}

void CNexulApp::SetPrinterOrientation(int orientation) {
    SharedPrinter().setPageOrientation(orientation == kPortrait ? QPageLayout::Portrait
                                                                : QPageLayout::Landscape);
}

void CNexulApp::OnAppAbout() {
    CAboutBox about(m_pMainWnd.get(), m_pMainWnd != nullptr ? m_pMainWnd->GetProgDir() : QString());
    about.exec();
}

int CNexulApp::ExitInstance() {
    CNexulView::SaveSettings();
    FlushProfile();
    return 0;
}
