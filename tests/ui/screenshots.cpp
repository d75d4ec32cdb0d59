// Takes the screenshots of the documentation: the main window after a run of
// a farm and the run dialog, as PNG files.
//
//   ui_screenshots <output folder> [farm file]
//
// Run it under a display (xvfb-run -a ... for a virtual one). Without a farm
// file it takes the bundled dairy farm; the farm runs for three years beside
// the bundled weather file. The profile lives in a temporary folder, so the
// user's own stays untouched.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "support/ui_support.h"
#include "ui/main_frame.h"
#include "ui/nexul_app.h"
#include "ui/run_sim.h"

using namespace ui_testing;

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: ui_screenshots <output folder> [farm file]\n");
        return 2;
    }
    const QString output = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    QDir().mkpath(output);
    QTemporaryDir data;
    ProfileSandbox profile;
    QString farm = argc > 2 ? QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath()
                            : QStringLiteral(FARM_EXAMPLES_DIR "/dairy_confined.frm");
    QFile::copy(farm, data.filePath(QFileInfo(farm).fileName()));
    farm = data.filePath(QFileInfo(farm).fileName());
    CopyExampleWeather(data.path());
    SetProfileFolders(data.path());

    ModalWatcher watcher;
    CNexulApp app(QStringList{QStringLiteral("farm_emissions"), farm});
    if (!app.InitInstance()) return 1;
    CMainFrame& frame = *app.MainFrame();
    frame.resize(1000, 680);
    frame.m_farmRecord.RequestedYears = 3;

    // The run dialog as it opens, then a run with the full report.
    bool grabbed = false;
    watcher.onNextDialog([&](QWidget* dialog) {
        auto* run = qobject_cast<CRunSim*>(dialog);
        run->m_fullReport->click();
        run->m_outputTitleEdit->setText(QStringLiteral("Confined dairy, three years"));
        QTimer::singleShot(300, run, [&, run] {
            grabbed = run->grab().save(output + "/run_dialog.png");
            run->m_determineEmissions->click();
        });
    });
    frame.Action(Command::Calculate)->trigger();
    // The main window once the documents have painted (quitting closes it).
    bool saved = false;
    QTimer::singleShot(500, &application, [&] {
        saved = frame.grab().save(output + "/main_window.png");
        frame.CloseAllWindows();
        QApplication::quit();
    });
    QApplication::exec();
    return grabbed && saved ? 0 : 1;
}
