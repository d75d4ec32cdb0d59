// Takes the screenshots of the documentation: the main window after a run of
// a farm, the run dialog and the pages of the herd and facility sheet (in
// English units, on the bundled dairy and backgrounding beef farms), as PNG
// files.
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
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "farmdata/farm_file.h"
#include "support/ui_support.h"
#include "ui/main_frame.h"
#include "ui/nexul_app.h"
#include "ui/run_sim.h"
#include "ui/sheets/herd_sheet.h"

using namespace ui_testing;

namespace {

// Shows one page of a sheet and saves it; false when it cannot be saved.
bool GrabPage(CPropertySheet& sheet, int page, const QString& path) {
    sheet.show();
    sheet.SetActivePage(page);
    QTest::qWait(200);
    return sheet.grab().save(path);
}

// The herd and facility sheet's pages on a bundled farm in English units.
bool GrabHerdSheet(const QString& farmFile, const QString& output, const QStringList& names) {
    FarmRecord farm{};
    CNexulFarm file;
    if (!file.Read(farmFile.toStdString(), &farm)) return false;
    farm.UnitSystem = 2;
    CHerdSheet sheet(farm);
    bool saved = true;
    for (int page = 0; page < names.size(); ++page)
        saved = GrabPage(sheet, page, output + "/" + names[page]) && saved;
    sheet.reject();
    return saved;
}

}  // namespace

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

    // The herd and facility sheet.
    const bool sheets = GrabHerdSheet(QStringLiteral(FARM_EXAMPLES_DIR "/dairy_confined.frm"), output,
                                      {QStringLiteral("herd_sheet_animals.png"),
                                       QStringLiteral("herd_sheet_facilities.png")}) &&
                        GrabHerdSheet(QStringLiteral(FARM_EXAMPLES_DIR "/beef_backgrounding.frm"), output,
                                      {QStringLiteral("herd_sheet_beef.png")});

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
    return grabbed && saved && sheets ? 0 : 1;
}
