// CNexulApp, the application object: it sets up the profile, the default
// table choices, the main frame and the run dialog, fills in the platform
// seams of the simulation (message boxes, program folder, the places of the
// farm values a stop names), loads a farm named
// on the command line, checks the weather file of the farm found at start-up
// and plays the start-up sound. At exit it saves the report views' settings.
//
// Called by: main() and the UI tests. Calls: CMainFrame, CNexulView,
// CountWeatherYears, platform::SetMessageHandler.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "farmdata/model_messages.h"
#include "farmdata/platform.h"
#include "ui/sheets/farm_value_places.h"

class CMainFrame;

class CNexulApp : public QObject {
    Q_OBJECT

public:
    // `arguments` as QCoreApplication::arguments() gives them (program first).
    explicit CNexulApp(const QStringList& arguments);
    ~CNexulApp() override;

    // The start-up steps; false only when the main frame cannot be created.
    bool InitInstance();
    // Saves the report views' settings.
    int ExitInstance();
    // Reads the farm file named on the command line into the main frame's
    // record; false when it could not be read.
    bool OpenCommandLineFarm(const QString& path);
    // Portrait for 1, landscape otherwise, on the printer every print
    // command uses (ui/printing/print_seam.h).
    void SetPrinterOrientation(int orientation);
    void OnAppAbout();

    // The current farm file's name and extension is FarmFileName
    // (farmdata/run_state.h): the report file prints it.
    CMainFrame* MainFrame() const { return m_pMainWnd.get(); }

    QString m_chartDataFileName;  // the chart data file of the plots
    int m_printOrientation = 0;   // 1 portrait, else landscape

private:
    QStringList m_commandLine;
    std::unique_ptr<CMainFrame> m_pMainWnd;
    platform::MessageHandler m_previousHandler;
    FarmValueNamer m_previousNamer;      // put back when the application ends
    FarmValuePlaceFinder m_placeFinder;  // the places the installed namer names
    bool m_namerInstalled = false;
};

// The one application object while it exists.
inline CNexulApp* theApp = nullptr;

// Shows a message as a modal box (the text alone and an OK button) owned by
// the active window, else by the main window; the simulation's message seam.
void ShowModalMessage(const std::string& text);
