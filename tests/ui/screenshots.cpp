// Takes the screenshots of the documentation: the main window after a run of
// a farm, the run dialog, the print preview of its summary report, the input
// selection, a table choice, the about box,
// the bar graph after a second run, the three footprint charts, the pages of
// the herd and facility sheet with its breed, management and diet dialogs (in
// English units, on the bundled dairy and backgrounding beef farms), of the
// feed and pasture sheet with its dialogs and the silo pictures (in English
// units, on the bundled grazing dairy), of the manure sheet with its
// digester and compost dialogs with the sheet's help page, and the daily
// hydrogen sulfide plot of the last run with its print preview, as PNG files.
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
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "farmdata/farm_file.h"
#include "support/ui_support.h"
#include "ui/charts/bar_graph.h"
#include "ui/charts/daily_emissions.h"
#include "ui/charts/footprint.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/input_file.h"
#include "ui/dialogs/table_choices.h"
#include "ui/help.h"
#include "ui/main_frame.h"
#include "ui/nexul_app.h"
#include "ui/printing/print_seam.h"
#include "ui/run_sim.h"
#include "ui/sheets/animal_dialogs.h"
#include "ui/sheets/diet_dialogs.h"
#include "ui/sheets/feed_dialogs.h"
#include "ui/sheets/feed_sheet.h"
#include "ui/sheets/herd_sheet.h"
#include "ui/sheets/manure_dialogs.h"
#include "ui/sheets/manure_sheet.h"
#include "ui/sheets/pasture_quality.h"
#include "ui/sheets/silo_dialog.h"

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

// Shows a dialog and saves it; false when it cannot be saved.
bool GrabDialog(QDialog& dialog, const QString& path) {
    dialog.show();
    QTest::qWait(200);
    const bool saved = dialog.grab().save(path);
    dialog.reject();
    return saved;
}

// The feed and pasture sheet's pages, the dialogs opened from them and the
// silo pictures, on a bundled farm in English units.
bool GrabFeedSheet(const QString& farmFile, const QString& output) {
    FarmRecord farm{};
    CNexulFarm file;
    if (!file.Read(farmFile.toStdString(), &farm)) return false;
    farm.UnitSystem = 2;
    bool saved = true;
    {
        CPstSheet sheet(farm);
        saved = GrabPage(sheet, 0, output + "/feed_sheet_feeds.png") && saved;
        saved = GrabPage(sheet, 1, output + "/feed_sheet_pasture.png") && saved;
        sheet.reject();
    }
    farm.ProducedFeedKind = 5;
    CFeedParam produced(farm);
    saved = GrabDialog(produced, output + "/feed_characteristics_produced.png") && saved;
    CFeedParameter purchased(farm);
    saved = GrabDialog(purchased, output + "/feed_characteristics_purchased.png") && saved;
    CPastureQuality pasture(farm);
    saved = GrabDialog(pasture, output + "/pasture_quality.png") && saved;
    const float stave[7] = {0.0f, 6.0f, 18.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    const float bunker[7] = {0.0f, 12.0f, 3.5f, 0.0f, 0.0f, 0.0f, 0.0f};
    CSiloDlg silos(2, kStaveSilo, stave, kBunkerSilo, bunker);
    saved = GrabDialog(silos, output + "/silo_dialog.png") && saved;
    // The six pictures side by side, as the silo buttons draw them.
    QWidget strip;
    auto* row = new QHBoxLayout(&strip);
    for (int type = kNoStorage; type <= kBaleSilage; ++type) {
        auto* icon = new CSiloIcon(&strip);
        icon->SetIconId(kFirstSiloIcon + type);
        icon->setFixedSize(72, 72);
        row->addWidget(icon);
    }
    strip.show();
    QTest::qWait(200);
    saved = strip.grab().save(output + "/silo_icons.png") && saved;
    return saved;
}

// The breed, management and diet dialogs of the herd sheet on the bundled
// dairy and backgrounding beef farms in English units.
bool GrabHerdDialogs(const QString& output) {
    FarmRecord dairy{};
    FarmRecord beef{};
    CNexulFarm file;
    if (!file.Read(FARM_EXAMPLES_DIR "/dairy_confined.frm", &dairy) ||
        !file.Read(FARM_EXAMPLES_DIR "/beef_backgrounding.frm", &beef))
        return false;
    dairy.UnitSystem = beef.UnitSystem = 2;
    CDairyChar animal(dairy);
    CDietProtein dairyProtein(dairy);
    CBeefChar breed(beef);
    CBeefMgmt management(beef);
    CDietProtein beefProtein(beef);
    CDiet diet(beef);
    bool saved = GrabDialog(animal, output + "/animal_dialog.png");
    saved = GrabDialog(dairyProtein, output + "/diet_protein_dialog.png") && saved;
    saved = GrabDialog(breed, output + "/beef_breed_dialog.png") && saved;
    saved = GrabDialog(management, output + "/management_dialog.png") && saved;
    saved = GrabDialog(beefProtein, output + "/diet_protein_dialog_beef.png") && saved;
    return GrabDialog(diet, output + "/diet_dialog.png") && saved;
}

// The manure sheet's pages and its digester and compost dialogs on a bundled
// farm in English units.
bool GrabManureSheet(const QString& farmFile, const QString& output) {
    FarmRecord farm{};
    CNexulFarm file;
    if (!file.Read(farmFile.toStdString(), &farm)) return false;
    farm.UnitSystem = 2;
    bool saved = true;
    {
        CManSheet sheet(farm);
        saved = GrabPage(sheet, 0, output + "/manure_sheet_first.png") && saved;
        saved = GrabPage(sheet, 1, output + "/manure_sheet_second.png") && saved;
        saved = GrabPage(sheet, 2, output + "/manure_sheet_import.png") && saved;
        sheet.reject();
    }
    CAnaDigester digester(farm);
    saved = GrabDialog(digester, output + "/digester_dialog.png") && saved;
    CCompstWndrw compost(farm);
    saved = GrabDialog(compost, output + "/compost_dialog.png") && saved;
    // The sheet's help page, as F1 in the sheet shows it.
    ShowHelpTopic(kManureSheetHelpTopic);
    if (QWidget* help = HelpWindow()) {
        help->resize(760, 860);
        QTest::qWait(300);
        saved = help->grab().save(output + "/help_manure_sheet.png") && saved;
        help->close();
    } else {
        saved = false;
    }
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
                                      {QStringLiteral("herd_sheet_beef.png")}) &&
                        GrabFeedSheet(QStringLiteral(FARM_EXAMPLES_DIR "/dairy_grazing.frm"), output) &&
                        GrabHerdDialogs(output) &&
                        GrabManureSheet(QStringLiteral(FARM_EXAMPLES_DIR "/dairy_confined.frm"), output);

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
    bool charts = false;
    QTimer::singleShot(500, &application, [&] {
        saved = frame.grab().save(output + "/main_window.png");
        // The print preview of the summary, the document opened last.
        PrintDialogs previewShown;
        previewShown.preview = [&](QPrinter& printer, QWidget* parent, const PagePainter& paint) {
            QPrintPreviewDialog preview(&printer, parent);
            QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                             [&paint](QPrinter* target) { paint(target); });
            preview.resize(820, 900);
            preview.show();
            QTest::qWait(400);
            saved = preview.grab().save(output + "/report_print_preview.png") && saved;
        };
        PrintDialogs previous = SetPrintDialogs(std::move(previewShown));
        frame.UpdateCommandUI();
        frame.Action(Command::PrintPreview)->trigger();
        SetPrintDialogs(std::move(previous));
        frame.CloseAllWindows();
        // The dialogs as they open on the farm.
        auto grabDialog = [&](QDialog& dialog, const char* name) {
            dialog.show();
            QApplication::processEvents();
            saved = dialog.grab().save(output + "/" + name) && saved;
            dialog.close();
        };
        CInpFile input(&frame.m_farmRecord, &frame);
        grabDialog(input, "input_selection.png");
        CRptTables tables(&frame);
        grabDialog(tables, "report_tables.png");
        CAboutBox about(&frame);
        grabDialog(about, "about_box.png");
        // A second run, so that the bar graph shows the previous run's bars
        // (two years this time, so that they differ).
        frame.m_farmRecord.RequestedYears = 2;
        // The run dialog is the one of the first run, so the watcher, which
        // answers each dialog once, leaves it alone: a timer presses its button.
        CRunSim& run = *frame.RunSimDialog();
        QTimer::singleShot(300, run.m_determineEmissions, &QPushButton::click);
        frame.Action(Command::Calculate)->trigger();
        QTest::qWait(300);
        charts = run.m_pBargraph != nullptr && run.m_pBargraph->grab().save(output + "/bar_graph.png");
        frame.CloseAllWindows();
        // The three footprints in the order of their cycle.
        for (const char* name : {"footprint_carbon.png", "footprint_energy.png", "footprint_water.png"}) {
            frame.Action(Command::ShowFootprints)->trigger();
            QTest::qWait(200);
            charts = run.m_pFootPrint != nullptr &&
                     run.m_pFootPrint->grab().save(output + "/" + QString::fromLatin1(name)) && charts;
        }
        // The daily plot of the last run's hydrogen sulfide from housing and
        // storage in the main window, then its print preview.
        frame.CloseAllWindows();
        frame.resize(1240, 760);
        frame.Action(Command::Figures)->trigger();
        CChartFrame* plot = frame.ActiveChartFrame();
        if (plot != nullptr) {
            plot->showMaximized();
            plot->Form()->m_seriesButtons[12]->click();
            QTest::qWait(300);
            charts = frame.grab().save(output + "/daily_plot.png") && charts;
            bool previewed = false;
            watcher.onNextDialog([&](QWidget* dialog) {
                dialog->resize(900, 980);
                QTest::qWait(500);
                previewed = dialog->grab().save(output + "/daily_plot_preview.png");
                qobject_cast<QDialog*>(dialog)->reject();
            });
            plot->OnFilePrintPreview();
            charts = previewed && charts;
        } else {
            charts = false;
        }
        QApplication::quit();
    });
    QApplication::exec();
    return grabbed && saved && sheets && charts ? 0 : 1;
}
