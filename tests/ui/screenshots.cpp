// Takes the screenshots of the documentation from runs a user can repeat:
// the run dialog, the main window after the run, the print preview of its
// summary report, its three footprint charts and its daily hydrogen sulfide
// plot with the plot's print preview, for a run of a farm as it is (the
// years it asks for, with the full report and the title "Confined dairy");
// the input selection, a table choice and the about box; the bar graph after
// a run of the bundled acidified-slurry dairy that follows it; the pages of
// the herd and facility sheet with its breed, management and diet dialogs (in
// English units, on the bundled dairy and backgrounding beef farms), of the
// feed and pasture sheet with its dialogs and the silo pictures (in English
// units, on the bundled grazing dairy), and of the manure sheet with its
// digester and compost dialogs and the sheet's help page (in English units,
// on the bundled dairy), as PNG files.
//
//   ui_screenshots <output folder> [farm file]
//
// Run it under a display (xvfb-run -a ... for a virtual one). Without a farm
// file it takes the bundled dairy farm, dairy_confined.frm; the farm runs
// beside the bundled weather file and the acidified-slurry dairy. The
// profile and the data folder live in temporary folders, so the user's own
// stay untouched. It exits when it has taken every picture: with 0 when
// each was saved, else with 1 after naming those it could not take.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "farmdata/farm_file.h"
#include "farmdata/run_state.h"
#include "support/ui_support.h"
#include "ui/charts/bar_graph.h"
#include "ui/charts/daily_emissions.h"
#include "ui/charts/footprint.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/input_file.h"
#include "ui/dialogs/table_choices.h"
#include "ui/file_names.h"
#include "ui/help.h"
#include "ui/main_frame.h"
#include "ui/nexul_app.h"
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

// The pictures of one run of the program: each is saved into the output
// folder, and those that could not be taken are named on the error output.
class Album {
public:
    explicit Album(QString folder) : m_folder(std::move(folder)) {}

    // Saves what the widget shows (nothing when there is no widget).
    void Take(QWidget* widget, const QString& name) {
        if (widget == nullptr || !widget->grab().save(m_folder + QLatin1Char('/') + name)) Missed(name);
    }
    void Missed(const QString& name) { Fail(QStringLiteral("could not take ") + name); }
    void Fail(const QString& what) {
        std::fprintf(stderr, "ui_screenshots: %s\n", qPrintable(what));
        ++m_failures;
    }
    bool Complete() const { return m_failures == 0; }

private:
    QString m_folder;
    int m_failures = 0;
};

// Shows one page of a sheet and saves it.
void TakePage(Album& album, CPropertySheet& sheet, int page, const QString& name) {
    sheet.show();
    sheet.SetActivePage(page);
    QTest::qWait(200);
    album.Take(&sheet, name);
}

// Shows a dialog, saves it and closes it.
void TakeDialog(Album& album, QDialog& dialog, const QString& name) {
    dialog.show();
    QTest::qWait(200);
    album.Take(&dialog, name);
    dialog.reject();
}

// A bundled farm in English units; false (with the pictures named missed)
// when it cannot be read.
bool ReadEnglishFarm(const char* file, FarmRecord& farm, Album& album, const QStringList& pictures) {
    CNexulFarm reader;
    if (!reader.Read(std::string(FARM_EXAMPLES_DIR "/") + file, &farm)) {
        for (const QString& name : pictures) album.Missed(name);
        return false;
    }
    farm.UnitSystem = 2;
    return true;
}

// The herd and facility sheet's pages on a bundled farm in English units.
void TakeHerdSheet(Album& album, const char* file, const QStringList& pages) {
    FarmRecord farm{};
    if (!ReadEnglishFarm(file, farm, album, pages)) return;
    CHerdSheet sheet(farm);
    for (int page = 0; page < pages.size(); ++page) TakePage(album, sheet, page, pages[page]);
    sheet.reject();
}

// The feed and pasture sheet's pages, the dialogs opened from them and the
// silo pictures, on the bundled grazing dairy in English units.
void TakeFeedSheet(Album& album) {
    const QStringList pictures{"feed_sheet_feeds.png",  "feed_sheet_pasture.png",
                               "feed_characteristics_produced.png", "feed_characteristics_purchased.png",
                               "pasture_quality.png",   "silo_dialog.png",
                               "silo_icons.png"};
    FarmRecord farm{};
    if (!ReadEnglishFarm("dairy_grazing.frm", farm, album, pictures)) return;
    {
        CPstSheet sheet(farm);
        TakePage(album, sheet, 0, "feed_sheet_feeds.png");
        TakePage(album, sheet, 1, "feed_sheet_pasture.png");
        sheet.reject();
    }
    farm.ProducedFeedKind = 5;
    CFeedParam produced(farm);
    TakeDialog(album, produced, "feed_characteristics_produced.png");
    CFeedParameter purchased(farm);
    TakeDialog(album, purchased, "feed_characteristics_purchased.png");
    CPastureQuality pasture(farm);
    TakeDialog(album, pasture, "pasture_quality.png");
    const float stave[7] = {0.0f, 6.0f, 18.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    const float bunker[7] = {0.0f, 12.0f, 3.5f, 0.0f, 0.0f, 0.0f, 0.0f};
    CSiloDlg silos(2, kStaveSilo, stave, kBunkerSilo, bunker);
    TakeDialog(album, silos, "silo_dialog.png");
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
    album.Take(&strip, "silo_icons.png");
}

// The breed, management and diet dialogs of the herd sheet on the bundled
// dairy and backgrounding beef farms in English units.
void TakeHerdDialogs(Album& album) {
    FarmRecord dairy{};
    FarmRecord beef{};
    if (ReadEnglishFarm("dairy_confined.frm", dairy, album, {"animal_dialog.png", "diet_protein_dialog.png"})) {
        CDairyChar animal(dairy);
        TakeDialog(album, animal, "animal_dialog.png");
        CDietProtein protein(dairy);
        TakeDialog(album, protein, "diet_protein_dialog.png");
    }
    if (ReadEnglishFarm("beef_backgrounding.frm", beef, album,
                        {"beef_breed_dialog.png", "management_dialog.png", "diet_protein_dialog_beef.png",
                         "diet_dialog.png"})) {
        CBeefChar breed(beef);
        TakeDialog(album, breed, "beef_breed_dialog.png");
        CBeefMgmt management(beef);
        TakeDialog(album, management, "management_dialog.png");
        CDietProtein protein(beef);
        TakeDialog(album, protein, "diet_protein_dialog_beef.png");
        CDiet diet(beef);
        TakeDialog(album, diet, "diet_dialog.png");
    }
}

// The manure sheet's pages, its digester and compost dialogs and its help
// page on the bundled confined dairy in English units.
void TakeManureSheet(Album& album) {
    const QStringList pictures{"manure_sheet_first.png", "manure_sheet_second.png", "manure_sheet_import.png",
                               "digester_dialog.png",    "compost_dialog.png",      "help_manure_sheet.png"};
    FarmRecord farm{};
    if (!ReadEnglishFarm("dairy_confined.frm", farm, album, pictures)) return;
    {
        CManSheet sheet(farm);
        TakePage(album, sheet, 0, "manure_sheet_first.png");
        TakePage(album, sheet, 1, "manure_sheet_second.png");
        TakePage(album, sheet, 2, "manure_sheet_import.png");
        sheet.reject();
    }
    CAnaDigester digester(farm);
    TakeDialog(album, digester, "digester_dialog.png");
    CCompstWndrw compost(farm);
    TakeDialog(album, compost, "compost_dialog.png");
    // The sheet's help page, as F1 in the sheet shows it.
    ShowHelpTopic(kManureSheetHelpTopic);
    QWidget* help = HelpWindow();
    if (help != nullptr) {
        help->resize(760, 860);
        QTest::qWait(300);
    }
    album.Take(help, "help_manure_sheet.png");
    if (help != nullptr) help->close();
}

// The title typed for the first run, and the bundled farm whose run the bar
// graph shows above the first run's.
constexpr const char* kFirstRunTitle = "Confined dairy";
constexpr const char* kSecondFarm = "dairy_acidified_slurry.frm";

// The main window, its documents, dialogs and charts, driven through its
// commands: a run of the farm in the data folder as it is (the run dialog,
// the main window with its reports, the print preview, the footprints and
// the daily plot of that run), then a run of kSecondFarm, chosen with
// "Select Input Files" from the same folder, for the bar graph.
void TakeApplication(Album& album, ModalWatcher& watcher, const QString& farm) {
    const QStringList pictures{"run_dialog.png",    "main_window.png",       "report_print_preview.png",
                               "input_selection.png", "report_tables.png",   "about_box.png",
                               "bar_graph.png",     "footprint_carbon.png",  "footprint_energy.png",
                               "footprint_water.png", "daily_plot.png",      "daily_plot_preview.png"};
    CNexulApp app(QStringList{QStringLiteral("farm_emissions"), farm});
    if (!app.InitInstance()) {
        for (const QString& name : pictures) album.Missed(name);
        return;
    }
    CMainFrame& frame = *app.MainFrame();
    frame.resize(1000, 680);

    // The run dialog as it opens, then a run with the full report.
    bool runDialogTaken = false;
    watcher.onNextDialog([&](QWidget* dialog) {
        auto* run = qobject_cast<CRunSim*>(dialog);
        run->m_fullReport->click();
        run->m_outputTitleEdit->setText(QString::fromLatin1(kFirstRunTitle));
        QTimer::singleShot(300, run, [&, run] {
            album.Take(run, "run_dialog.png");
            runDialogTaken = true;
            run->m_determineEmissions->click();
        });
    });
    frame.Action(Command::Calculate)->trigger();
    if (!runDialogTaken) album.Missed("run_dialog.png");
    // The main window once the documents have painted.
    QTest::qWait(500);
    album.Take(&frame, "main_window.png");

    // The print preview of the summary, the document opened last, as it
    // opens (its page fitted to the width), at a size for the page.
    bool previewTaken = false;
    watcher.onNextDialog([&](QWidget* dialog) {
        dialog->resize(820, 900);
        QTest::qWait(400);
        album.Take(dialog, "report_print_preview.png");
        previewTaken = true;
        qobject_cast<QDialog*>(dialog)->reject();
    });
    frame.UpdateCommandUI();
    frame.Action(Command::PrintPreview)->trigger();
    if (!previewTaken) album.Missed("report_print_preview.png");
    frame.CloseAllWindows();

    // The three footprints of the run in the order of their cycle.
    CRunSim& run = *frame.RunSimDialog();
    for (const char* name : {"footprint_carbon.png", "footprint_energy.png", "footprint_water.png"}) {
        frame.Action(Command::ShowFootprints)->trigger();
        QTest::qWait(200);
        album.Take(run.m_pFootPrint, QString::fromLatin1(name));
    }

    // The daily plot of the run's hydrogen sulfide from housing and storage
    // in the main window, then its print preview.
    frame.CloseAllWindows();
    frame.resize(1240, 760);
    frame.Action(Command::Figures)->trigger();
    CChartFrame* plot = frame.ActiveChartFrame();
    if (plot == nullptr) {
        album.Missed("daily_plot.png");
        album.Missed("daily_plot_preview.png");
    } else {
        plot->showMaximized();
        plot->Form()->m_seriesButtons[12]->click();
        QTest::qWait(300);
        album.Take(&frame, "daily_plot.png");
        bool plotPreviewTaken = false;
        watcher.onNextDialog([&](QWidget* dialog) {
            dialog->resize(900, 980);
            QTest::qWait(500);
            album.Take(dialog, "daily_plot_preview.png");
            plotPreviewTaken = true;
            qobject_cast<QDialog*>(dialog)->reject();
        });
        plot->OnFilePrintPreview();
        if (!plotPreviewTaken) album.Missed("daily_plot_preview.png");
    }
    frame.CloseAllWindows();
    frame.resize(1000, 680);

    // The dialogs as they open on the farm.
    auto takeOpened = [&](QDialog& dialog, const QString& name) {
        dialog.show();
        QApplication::processEvents();
        album.Take(&dialog, name);
        dialog.close();
    };
    {
        CInpFile input(&frame.m_farmRecord, &frame);
        takeOpened(input, "input_selection.png");
        CRptTables tables(&frame);
        takeOpened(tables, "report_tables.png");
        CAboutBox about(&frame);
        takeOpened(about, "about_box.png");
    }

    // The second farm, chosen as a user chooses it; the first run's changes
    // to the farm in use (its run settings) are let go without the question.
    frame.MarkFarmSaved();
    const QString second = QFileInfo(farm).absolutePath() + QLatin1Char('/') + QLatin1String(kSecondFarm);
    const FileChooser chooser = SetFileChooser([&](const FileRequest&) { return second; });
    watcher.onNextDialog([](QWidget* dialog) {
        auto* input = qobject_cast<CInpFile*>(dialog);
        if (input == nullptr) return;
        input->m_farmButton->click();
        input->m_ok->click();
    });
    frame.Action(Command::SelectInputFiles)->trigger();
    SetFileChooser(chooser);
    if (QFileInfo(QString::fromStdString(FarmFileName)).fileName() != QLatin1String(kSecondFarm)) {
        album.Fail(QStringLiteral("could not choose ") + QLatin1String(kSecondFarm));
        album.Missed("bar_graph.png");
    } else {
        // Its run, as it is: the bar graph shows it above the first run. The
        // run dialog is the one of the first run, so the watcher, which
        // answers each dialog once, leaves it alone: a timer presses its
        // button.
        QTimer::singleShot(300, run.m_determineEmissions, &QPushButton::click);
        frame.Action(Command::Calculate)->trigger();
        QTest::qWait(300);
        album.Take(run.m_pBargraph, "bar_graph.png");
    }
    // The program closes as on Exit; the runs' changes to the farm are let
    // go without the question.
    frame.CloseAllWindows();
    frame.MarkFarmSaved();
    if (!frame.close()) album.Fail(QStringLiteral("the main window did not close"));
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: ui_screenshots <output folder> [farm file]\n");
        return 2;
    }
    const QString output = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    if (!QDir().mkpath(output)) {
        std::fprintf(stderr, "ui_screenshots: cannot create the folder %s\n", qPrintable(output));
        return 1;
    }
    QTemporaryDir data;
    ProfileSandbox profile;
    const QString source = argc > 2 ? QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath()
                                    : QStringLiteral(FARM_EXAMPLES_DIR "/dairy_confined.frm");
    const QString farm = data.filePath(QFileInfo(source).fileName());
    if (!data.isValid() || !QFile::copy(source, farm) || !CopyExampleWeather(data.path()) ||
        !QFile::copy(QStringLiteral(FARM_EXAMPLES_DIR "/") + QLatin1String(kSecondFarm),
                     data.filePath(QLatin1String(kSecondFarm)))) {
        std::fprintf(stderr, "ui_screenshots: cannot copy %s, %s and their weather into a data folder\n",
                     qPrintable(source), kSecondFarm);
        return 1;
    }
    SetProfileFolders(data.path());

    Album album(output);
    TakeHerdSheet(album, "dairy_confined.frm", {"herd_sheet_animals.png", "herd_sheet_facilities.png"});
    TakeHerdSheet(album, "beef_backgrounding.frm", {"herd_sheet_beef.png"});
    TakeFeedSheet(album);
    TakeHerdDialogs(album);
    TakeManureSheet(album);
    // The application's own windows, driven from the event loop as a user
    // would; the loop ends when the last picture is taken.
    ModalWatcher watcher;
    QTimer::singleShot(0, &application, [&] {
        TakeApplication(album, watcher, farm);
        QCoreApplication::exit(0);
    });
    QApplication::exec();
    return album.Complete() ? 0 : 1;
}
