// The run dialog: its settings, the run and its failure, the output
// documents, the re-summary and the bar graph values.
#include "ui/run_sim.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <utility>

#include "farmdata/run_state.h"
#include "farmdata/text.h"
#include "farmdata/warning_file.h"
#include "model/farm/farm_balance.h"
#include "model/run/simulate_farm.h"
#include "reports/year_stats.h"
#include "support/ui_support.h"
#include "test_support.h"
#include "ui/file_names.h"
#include "ui/main_frame.h"
#include "ui/nexul_app.h"
#include "ui/report_view.h"
#include "ui/window_placement.h"

using namespace ui_testing;
using testing_support::ScratchFolder;

namespace {

const QString kFatal = QStringLiteral("Fatal Error: Please fix the problem before rerunning the simulation!");
constexpr int kYearsRun = 3;

QString Folder(const ScratchFolder& folder) {
    return QString::fromStdString(folder.path().string()) + QLatin1Char('/');
}

QString RecordText(const char (&field)[kFileNameLength]) {
    return QString::fromStdString(std::string(FieldText(field)));
}

// The year's balances of the real model, then a NaN in the nitrogen balance
// of year 2, as a model fault that no check of the inputs foresaw would
// leave it.
void FarmBalanceYearWithNaNInYearTwo() {
    FarmBalanceYear();
    if (GENERAL.RunControl.SimulationYear == 2)
        MANURE.NitrogenBalanceRows(NitrogenRow::PastureLoss, 2) = std::numeric_limits<float>::quiet_NaN();
}

// The year's balances of the real model, then in year 2 the manure's
// nitrogen half a tonne above what the herd ate, as a model fault that no
// check of the inputs foresaw would leave it.
void FarmBalanceYearCreatingNitrogenInYearTwo() {
    FarmBalanceYear();
    if (GENERAL.RunControl.SimulationYear == 2)
        MANURE.NitrogenBalanceRows(NitrogenRow::ManureProduced, 2) += 500.0f;
}

}  // namespace

class RunSimTest : public QObject {
    Q_OBJECT

    // The run dialog after a run of the farm with its full report.
    CRunSim& RunWithFullReport() {
        CRunSim& run = *m_app->MainFrame()->RunSimDialog();
        run.OnInitDialog();
        run.m_fullReport->click();
        run.OnDetermineEmissions();
        return run;
    }

private slots:
    // Every test starts the application on the example dairy farm (output
    // name "confined") in a data folder of its own, with the bundled weather
    // file beside it, for runs of three years.
    void init() {
        ResultsAvailable = 0;
        WarningFileState = 0;
        BarGraphValues = {};
        m_profile = std::make_unique<ProfileSandbox>();
        m_data = std::make_unique<ScratchFolder>();
        QVERIFY(CopyExampleWeather(Folder(*m_data)));
        QVERIFY(QFile::copy(QStringLiteral(FARM_EXAMPLES_DIR "/dairy_confined.frm"),
                            Folder(*m_data) + "dairy_confined.frm"));
        SetProfileFolders(Folder(*m_data), "dairy_confined.frm");
        m_watcher = std::make_unique<ModalWatcher>();
        m_app = std::make_unique<CNexulApp>(QStringList{QStringLiteral("farm_emissions")});
        QVERIFY(m_app->InitInstance());
        QCOMPARE(FarmLoaded, 1);
        QCOMPARE(m_watcher->messages(), QStringList{});
        m_app->MainFrame()->m_farmRecord.RequestedYears = kYearsRun;
    }
    void cleanup() {
        m_app->MainFrame()->CloseAllWindows();
        m_app.reset();
        m_watcher.reset();
        m_data.reset();
        m_profile.reset();
    }

    // The application started on the example dairy farm, "&Calculate",
    // "Determine Emissions" for three years: the report and summary files are
    // written and open as documents, in the order of the run's outputs.
    void exampleFarmRunOpensTheOutputs() {
        m_app.reset();
        ScratchFolder farmFolder(false);
        const QString farmFile = Folder(farmFolder) + "dairy_confined.frm";
        QVERIFY(QFile::copy(QStringLiteral(FARM_EXAMPLES_DIR "/dairy_confined.frm"), farmFile));
        QVERIFY(CopyExampleWeather(Folder(farmFolder)));
        m_app = std::make_unique<CNexulApp>(QStringList{QStringLiteral("farm_emissions"), farmFile});
        QVERIFY(m_app->InitInstance());
        CMainFrame& frame = *m_app->MainFrame();
        QCOMPARE(FarmLoaded, 1);
        QCOMPARE(QDir::currentPath() + "/", Folder(farmFolder));
        QCOMPARE(FarmFileName, std::string("dairy_confined.frm"));
        frame.m_farmRecord.RequestedYears = kYearsRun;
        m_watcher->clear();

        m_watcher->onNextDialog([](QWidget* dialog) {
            auto* run = qobject_cast<CRunSim*>(dialog);
            QVERIFY(run != nullptr);
            QCOMPARE(run->m_farmNameEdit->text(), QStringLiteral("dairy_confined.frm"));
            run->m_fullReport->click();
            run->m_outputTitleEdit->setText(QStringLiteral("Three years"));
            QTimer::singleShot(0, run->m_determineEmissions, &QPushButton::click);
        });
        frame.Action(Command::Calculate)->trigger();

        QCOMPARE(m_watcher->dialogsSeen(), 1);
        QCOMPARE(m_watcher->messages(), QStringList{});
        QCOMPARE(ResultsAvailable, 1);
        QVERIFY(!frame.RunSimDialog()->isVisible());
        const FarmRecord& farm = frame.m_farmRecord;
        QCOMPARE(farm.NumberOfYears, kYearsRun);
        QCOMPARE(farm.FirstWeatherYear, farm.WeatherFileYears - kYearsRun + 1);
        QCOMPARE(QString::fromStdString(OutputTitle), QStringLiteral("Three years"));
        QCOMPARE(ReportOutputEnabled, 1);
        QCOMPARE(OptionalOutputEnabled, 0);
        QVERIFY(QFileInfo::exists("ChartData.cdt"));
        // The bar graph: the annual housing ammonia per cow.
        QCOMPARE(BarGraphValues(1, 1, 1), 365.0f *
                                              AmmoniaStats(MeanHeadRow(Source::Housing), StatEntry::Mean) /
                                              static_cast<float>(BarGraphAnimalCount(farm)));

        // The run asked for the summary and the full report, so those two
        // files are written and open; no warning was written.
        QCOMPARE(Titles(frame), (QStringList{"FULL OUTPUT - confined.RPT", "SUMMARY OUTPUT - confined.SMR"}));
        const std::string report = testing_support::ReadFile(farmFolder.file("confined.RPT"));
        QVERIFY(report.find("Farm File: dairy_confined.frm") != std::string::npos);
        QVERIFY(report.find("Output Title: Three years") != std::string::npos);
        QVERIFY(QFileInfo(Folder(farmFolder) + "confined.SMR").size() > 0);
        QCOMPARE(frame.Documents().at(1)->GetPathName(), Folder(farmFolder) + "confined.SMR");
    }

    // A weather file that is not there: the model's message, then exactly one
    // fatal-error box; the dialog stays open and usable, no results.
    void fatalErrorKeepsTheDialogUsable() {
        CMainFrame& frame = *m_app->MainFrame();
        CRunSim& run = *frame.RunSimDialog();
        run.show();
        run.OnInitDialog();
        QVERIFY(QFile::remove(Folder(*m_data) + "dairy_region.wth"));
        m_watcher->clear();
        run.OnDetermineEmissions();

        QCOMPARE(m_watcher->messages().size(), 2);
        QVERIFY2(m_watcher->messages().first().startsWith("Weather file not found"),
                 qPrintable(m_watcher->messages().first()));
        QCOMPARE(m_watcher->messages().last(), kFatal);
        QVERIFY(run.isVisible());
        QCOMPARE(run.m_running, 0);
        QCOMPARE(ResultsAvailable, 0);
        QVERIFY(WarningFile == nullptr);
        QVERIFY(QApplication::overrideCursor() == nullptr);
        for (QWidget* control :
             std::initializer_list<QWidget*>{run.m_determineEmissions, run.m_showOutput, run.m_location,
                                             run.m_baseNameEdit, run.m_metric, run.m_fullReport})
            QVERIFY(control->isEnabled());
        QVERIFY(Titles(frame).isEmpty());

        // "Show Output" with no output file says there is no finished run
        // to show, and the dialog stays.
        m_watcher->clear();
        run.OnShowOutput();
        QCOMPARE(m_watcher->messages(),
                 QStringList{"There is no finished run to show: none of the output files confined.OPT, "
                             "confined.RPT, confined.SMR and confined.PAR is in " +
                             QDir::toNativeSeparators(QDir::currentPath()) + "."});
        QVERIFY(run.isVisible());
        QVERIFY(Titles(frame).isEmpty());

        // It opens only files that exist, without re-summarising.
        testing_support::WriteFile(m_data->file("confined.SMR"), "old summary\n");
        run.OnShowOutput();
        QCOMPARE(Titles(frame), QStringList{"SUMMARY OUTPUT - confined.SMR"});
        QCOMPARE(testing_support::ReadFile(m_data->file("confined.SMR")), std::string("old summary\n"));
    }

    // A year whose results are not finite stops the run at its end: the
    // model's message naming the year and the result, then the one
    // fatal-error box; no results, no document opens, and no report,
    // summary or chart data file is left to pass for the run's.
    void aYearWhoseResultsAreNotFiniteFailsTheRun() {
        CMainFrame& frame = *m_app->MainFrame();
        CRunSim& run = *frame.RunSimDialog();
        run.show();
        run.OnInitDialog();
        m_watcher->clear();
        SimulationRoutines routines{};
        routines.FarmBalanceYear = &FarmBalanceYearWithNaNInYearTwo;
        SetSimulationRoutines(routines);
        run.m_determineEmissions->click();
        SetSimulationRoutines({});

        QCOMPARE(
            m_watcher->messages(),
            (QStringList{"A result of a simulated year is not a number or is infinite, and no output file "
                         "may hold it; the run stops: year 2 nitrogen balance row 5",
                         kFatal}));
        QCOMPARE(GENERAL.RunControl.SimulationYear, 2);
        QVERIFY(run.isVisible());
        QVERIFY(run.m_determineEmissions->isEnabled());
        QCOMPARE(ResultsAvailable, 0);
        QVERIFY(Titles(frame).isEmpty());
        for (const char* name :
             {"confined.RPT", "confined.SMR", "confined.OPT", "confined.PAR", "ChartData.cdt"})
            QVERIFY2(!QFileInfo::exists(Folder(*m_data) + name), name);
        run.reject();
    }

    // A year that breaks its books stops the run at its end as any refused
    // run does: the model's message naming the year and the book, then the
    // one fatal-error box; no results, no document opens, and no report,
    // summary or chart data file is left to pass for the run's.
    void aYearThatBreaksItsBooksFailsTheRun() {
        CMainFrame& frame = *m_app->MainFrame();
        CRunSim& run = *frame.RunSimDialog();
        run.show();
        run.OnInitDialog();
        m_watcher->clear();
        SimulationRoutines routines{};
        routines.FarmBalanceYear = &FarmBalanceYearCreatingNitrogenInYearTwo;
        SetSimulationRoutines(routines);
        run.m_determineEmissions->click();
        SetSimulationRoutines({});

        QCOMPARE(m_watcher->messages().size(), 2);
        const QString books = m_watcher->messages().first();
        QVERIFY2(books.startsWith(QString::fromStdString(testing_support::ShippedMessageWording(92)) +
                                  " 2, the nitrogen the manure chain received:\n   N the housing received + "),
                 qPrintable(books));
        QVERIFY2(books.contains("\nthe manure's nitrogen:\n   manure N produced + imported manure N + N the lot "
                                "soil gave off + N of the stacks' added material = "),
                 qPrintable(books));
        QVERIFY2(books.contains(" kg N,\n   not the ammonia N of housing, storage, field and pasture + "),
                 qPrintable(books));
        QCOMPARE(m_watcher->messages().last(), kFatal);
        QCOMPARE(GENERAL.RunControl.SimulationYear, 2);
        QVERIFY(run.isVisible());
        QVERIFY(run.m_determineEmissions->isEnabled());
        QCOMPARE(ResultsAvailable, 0);
        QVERIFY(Titles(frame).isEmpty());
        for (const char* name :
             {"confined.RPT", "confined.SMR", "confined.OPT", "confined.PAR", "ChartData.cdt"})
            QVERIFY2(!QFileInfo::exists(Folder(*m_data) + name), name);
        run.reject();
    }

    // An output file that cannot be written, or that would be the farm
    // file, fails the run: its message names the file, then the one
    // fatal-error box; the dialog stays open and usable, without results, no
    // file opens as the run's result and the farm file is as it was.
    void unwritableOutputFailsTheRun_data() {
        QTest::addColumn<QString>("file");
        // "full": the disk fills (a limit on the size of the files written);
        // "folder": a folder in the file's place; "farm": a second name of
        // the farm file.
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QString>("message");
        QTest::newRow("summary on a full disk") << "confined.SMR"
                                                << "full"
                                                << "Could not write Summary Output file!\nconfined.SMR";
        QTest::newRow("warning file in place of a folder")
            << "warning.msg"
            << "folder"
            << "Could not open Warning Output file!\nwarning.msg: Is a directory";
        QTest::newRow("summary that is the farm file") << "confined.SMR"
                                                       << "farm"
                                                       << "The output file confined.SMR is the farm file "
                                                          "%1dairy_confined.frm: the run would overwrite it. "
                                                          "Please enter another output name.";
    }
    void unwritableOutputFailsTheRun() {
        QFETCH(QString, file);
        QFETCH(QString, spoil);
        QFETCH(QString, message);
        message = message.arg(Folder(*m_data));
        const std::filesystem::path path = m_data->file(file.toStdString());
        const std::filesystem::path farmFile = m_data->file("dairy_confined.frm");
        const std::string farm = testing_support::ReadFile(farmFile);
        if (spoil == "folder") std::filesystem::create_directories(path / "kept");
        if (spoil == "farm") std::filesystem::create_hard_link(farmFile, path);
        CMainFrame& frame = *m_app->MainFrame();
        CRunSim& run = *frame.RunSimDialog();
        run.show();
        run.OnInitDialog();
        m_watcher->clear();
        {
            std::unique_ptr<testing_support::FileSizeLimit> limit;
            if (spoil == "full") limit = std::make_unique<testing_support::FileSizeLimit>(512);
            run.m_determineEmissions->click();
        }
        QCOMPARE(testing_support::ReadFile(farmFile), farm);

        QCOMPARE(m_watcher->messages().size(), 2);
        QVERIFY2(m_watcher->messages().first().startsWith(message),
                 qPrintable(m_watcher->messages().first()));
        QCOMPARE(m_watcher->messages().last(), kFatal);
        QVERIFY(run.isVisible());
        QVERIFY(run.m_determineEmissions->isEnabled());
        QCOMPARE(ResultsAvailable, 0);
        QVERIFY(WarningFile == nullptr);
        QVERIFY(Titles(frame).isEmpty());
        run.reject();
    }

    // A run that would end in nameless files or all-zero reports is refused
    // with a message before anything is opened or written.
    void refusedRuns_data() {
        QTest::addColumn<QString>("weather");
        QTest::addColumn<QString>("baseName");
        QTest::addColumn<int>("years");
        QTest::addColumn<QString>("message");
        const QString noYear = QStringLiteral(" holds no whole year; please select another weather file.");
        QTest::newRow("empty output name")
            << "dairy_region.wth"
            << "" << kYearsRun << "Please enter an output name: it names the output files.";
        QTest::newRow("a farm file as weather")
            << "dairy_confined.frm"
            << "confined" << kYearsRun << "The weather file dairy_confined.frm" + noYear;
        QTest::newRow("empty weather file")
            << "empty.wth"
            << "confined" << kYearsRun << "The weather file empty.wth" + noYear;
        QTest::newRow("missing weather file")
            << "gone.wth"
            << "confined" << kYearsRun
            << "The weather file \"gone.wth\" was not found in <data> or in "
               "the program folder <program>; please put "
               "it in one of them or select another weather file.";
        QTest::newRow("output name with a folder separator")
            << "dairy_region.wth"
            << "/TMP/A" << kYearsRun
            << "The output name /TMP/A holds a folder separator; please enter a name without \"/\" or "
               "\"\\\": "
               "the output files are written in the data folder.";
        QTest::newRow("weather file with its line ends converted")
            << "converted.wth"
            << "confined" << kYearsRun
            << "The weather file converted.wth holds no whole year: its CR LF line ends were converted to "
               "LF, "
               "which moves every record. Please restore the file as it was written (weather files are "
               "binary) "
               "or select another one.";
        QTest::newRow("no year asked for")
            << "dairy_region.wth"
            << "confined" << 0
            << "The farm file asks for no year to simulate; please give it a number of years.";
    }
    void refusedRuns() {
        QFETCH(QString, weather);
        QFETCH(QString, baseName);
        QFETCH(int, years);
        QFETCH(QString, message);
        message.replace("<data>", Folder(*m_data)).replace("<program>", TestProgramFolder());
        testing_support::WriteFile(m_data->file("empty.wth"), "");
        testing_support::WriteFile(m_data->file("converted.wth"),
                                   testing_support::WithLineFeedsOnly(
                                       testing_support::ReadFile(FARM_EXAMPLES_DIR "/dairy_region.wth")));
        CMainFrame& frame = *m_app->MainFrame();
        CopyText(frame.m_farmRecord.WeatherFileName, weather.toStdString());
        frame.m_farmRecord.RequestedYears = years;
        CRunSim& run = *frame.RunSimDialog();
        run.show();
        run.OnInitDialog();
        run.m_baseNameEdit->setText(baseName);
        run.MakeOutputFileNames();
        // The weather count says why the weather file holds no year.
        QCOMPARE(run.m_yearsShown->text(),
                 weather == "dairy_region.wth"
                     ? QStringLiteral("Years: %1 requested, 26 in the weather file").arg(years)
                     : QStringLiteral("Years: %1 requested. %2").arg(years).arg(message));
        m_watcher->clear();
        run.m_determineEmissions->click();
        QCOMPARE(m_watcher->messages(), QStringList{message});
        QVERIFY(run.isVisible());
        QCOMPARE(ResultsAvailable, 0);
        QVERIFY(!QFileInfo::exists(Folder(*m_data) + "confined.SMR"));
        QVERIFY(!QFileInfo::exists(Folder(*m_data) + ".SMR"));
        QVERIFY(!QFileInfo::exists(Folder(*m_data) + "warning.msg"));
        QVERIFY(run.m_determineEmissions->isEnabled());
        run.reject();
    }

    // After "Save Farm File" into another folder the weather file is not in
    // the folder the run looks in: the weather count and the run's refusal
    // say it was not found and name the folders it was looked for in, and
    // nothing is written there.
    void weatherFileNotFoundAfterSavingIntoAnotherFolder() {
        CMainFrame& frame = *m_app->MainFrame();
        ScratchFolder scratch(false);
        // A folder with a long name, so that the message takes several lines.
        const QString other = Folder(scratch) + "farms saved for the spring meeting/the confined dairy/";
        QVERIFY(QDir().mkpath(other));
        const FileChooser previous =
            SetFileChooser([&](const FileRequest&) { return other + "dairy_confined.frm"; });
        m_watcher->clear();
        // The weather file is not copied beside it.
        m_watcher->answerNext(QMessageBox::No);
        frame.Action(Command::SaveFarmFile)->trigger();
        SetFileChooser(previous);
        QCOMPARE(m_watcher->messages(),
                 QStringList{FarmSavedMessage("dairy_confined.frm", "dairy_region.wth", false, other) +
                             "\nCopy \"" + Folder(*m_data) + "dairy_region.wth\" into " + other + " now?"});

        const QString notFound = "The weather file \"dairy_region.wth\" was not found in " + other +
                                 " or in the program folder " + TestProgramFolder() +
                                 "; please put it in one of them or select another weather file.";
        m_watcher->clear();
        m_watcher->onNextDialog([&](QWidget* dialog) {
            auto* run = qobject_cast<CRunSim*>(dialog);
            QVERIFY(run != nullptr);
            // The refusal leaves the dialog open; it is closed afterwards.
            QTimer::singleShot(0, run, [run] {
                run->m_determineEmissions->click();
                if (run->isVisible()) run->reject();
            });
            QCOMPARE(run->m_yearsShown->text(),
                     QStringLiteral("Years: %1 requested. ").arg(kYearsRun) + notFound);
            // The dialog as it opens makes room for every line of the message.
            const QLabel* line = run->m_yearsShown;
            const QRect text = line->fontMetrics().boundingRect(
                QRect(0, 0, line->contentsRect().width(), 100000), Qt::TextWordWrap, line->text());
            QVERIFY(text.height() > 3 * line->fontMetrics().height());
            QVERIFY2(text.height() <= line->contentsRect().height(),
                     qPrintable(QStringLiteral("%1 of %2 pixels shown")
                                    .arg(line->contentsRect().height())
                                    .arg(text.height())));
            QVERIFY(run->rect().contains(QRect(line->mapTo(run, QPoint(0, 0)), line->size())));
        });
        frame.Action(Command::Calculate)->trigger();
        QCOMPARE(m_watcher->dialogsSeen(), 1);
        QCOMPARE(m_watcher->messages(), QStringList{notFound});
        QCOMPARE(ResultsAvailable, 0);
        QVERIFY(QDir(other).entryList(QDir::Files) == QStringList{"dairy_confined.frm"});
    }

    // The four table buttons open their dialogs.
    void tableButtons() {
        CRunSim& run = *m_app->MainFrame()->RunSimDialog();
        run.show();
        run.OnInitDialog();
        QStringList titles;
        for (QPushButton* button :
             {run.m_summaryTables, run.m_reportTables, run.m_parameterTables, run.m_optionalTables}) {
            QVERIFY(button->isEnabled());
            m_watcher->onNextDialog([&](QWidget* dialog) {
                titles << dialog->windowTitle();
                QTimer::singleShot(0, dialog, [dialog] { static_cast<QDialog*>(dialog)->reject(); });
            });
            button->click();
        }
        QCOMPARE(titles,
                 (QStringList{"Summary Tables", "Report Tables", "Parameter Tables", "Optional Tables"}));
        run.reject();
    }

    // A change of units after a run re-summarises once; "Show Output" again
    // without a change only opens the documents.
    void resummaryInEnglishUnits() {
        CMainFrame& frame = *m_app->MainFrame();
        CRunSim& run = RunWithFullReport();
        QCOMPARE(ResultsAvailable, 1);
        const float metric = AmmoniaStats(MeanHeadRow(Source::Housing), StatEntry::Mean);
        const std::string metricSummary = testing_support::ReadFile(m_data->file("confined.SMR"));
        QVERIFY(metricSummary.find("kg/cow") != std::string::npos);
        QVERIFY(metricSummary.find("lb/cow") == std::string::npos);
        frame.CloseAllWindows();

        run.OnInitDialog();
        run.m_english->click();
        QCOMPARE(frame.m_units, 2);
        QCOMPARE(int(frame.m_farmRecord.UnitSystem), 2);
        run.OnShowOutput();
        QCOMPARE(m_watcher->messages(), QStringList{});
        QCOMPARE(run.ResultsUnits(), 2);
        QVERIFY(std::fabs(AmmoniaStats(MeanHeadRow(Source::Housing), StatEntry::Mean) - metric * 2.2046f) <=
                1e-4f * std::fabs(metric));
        QCOMPARE(Titles(frame), (QStringList{"FULL OUTPUT - confined.RPT", "SUMMARY OUTPUT - confined.SMR"}));
        const std::string englishSummary = testing_support::ReadFile(m_data->file("confined.SMR"));
        QVERIFY(englishSummary.find("lb/cow") != std::string::npos);
        QVERIFY(englishSummary.find("kg/cow") == std::string::npos);
        frame.CloseAllWindows();

        // No further change: the documents open, nothing is written again.
        QVERIFY(QFile::remove(Folder(*m_data) + "confined.SMR"));
        run.OnInitDialog();
        run.OnShowOutput();
        QVERIFY(!QFileInfo::exists("confined.SMR"));
        QCOMPARE(Titles(frame), QStringList{"FULL OUTPUT - confined.RPT"});
    }

    // After a restart the results of the last run are not held: English
    // units chosen, "Show Output" runs the farm again and writes the files
    // there, the report and the summary, in English units.
    void englishUnitsAfterARestartRewriteTheFiles() {
        CMainFrame& frame = *m_app->MainFrame();
        CRunSim& run = RunWithFullReport();
        QCOMPARE(ResultsAvailable, 1);
        frame.CloseAllWindows();
        ResultsAvailable = 0;  // as a new start finds it

        run.OnInitDialog();
        run.m_english->click();
        run.OnShowOutput();
        QCOMPARE(m_watcher->messages(), QStringList{});
        QCOMPARE(ResultsAvailable, 1);
        const std::string summary = testing_support::ReadFile(m_data->file("confined.SMR"));
        QVERIFY(summary.find("lb/cow") != std::string::npos && summary.find("kg/cow") == std::string::npos);
        const std::string report = testing_support::ReadFile(m_data->file("confined.RPT"));
        QVERIFY(report.find("(lb)") != std::string::npos && report.find("(kg)") == std::string::npos);
        QCOMPARE(Titles(frame), (QStringList{"FULL OUTPUT - confined.RPT", "SUMMARY OUTPUT - confined.SMR"}));
    }

    // A run with the full report, then one without: the second run deletes
    // the report it no longer writes, and the recent-file list no longer
    // offers it; the summary, written by both, stays listed.
    void recentFilesForgetADeletedReport() {
        CMainFrame& frame = *m_app->MainFrame();
        CRunSim& run = *frame.RunSimDialog();
        run.OnInitDialog();
        run.m_fullReport->click();
        run.OnDetermineEmissions();
        const QString report = QDir::toNativeSeparators(Folder(*m_data) + "confined.RPT");
        const QString summary = QDir::toNativeSeparators(Folder(*m_data) + "confined.SMR");
        QVERIFY2(frame.RecentFiles().contains(report), qPrintable(frame.RecentFiles().join('\n')));
        frame.CloseAllWindows();

        run.OnInitDialog();
        QVERIFY(!run.m_fullReport->isChecked());
        run.OnDetermineEmissions();
        QCOMPARE(m_watcher->messages(), QStringList{});
        QVERIFY(!QFileInfo::exists(Folder(*m_data) + "confined.RPT"));
        QVERIFY2(!frame.RecentFiles().contains(report), qPrintable(frame.RecentFiles().join('\n')));
        QVERIFY2(frame.RecentFiles().contains(summary), qPrintable(frame.RecentFiles().join('\n')));
        // The menu's entries follow the list.
        for (QAction* action : frame.findChildren<QAction*>())
            QVERIFY2(!action->text().contains(QLatin1String("confined.RPT")), qPrintable(action->text()));
    }

    // A re-summary with the documents still open shows the new files in the
    // windows already open, not in stale copies beside them.
    void resummaryRefreshesOpenDocuments() {
        CMainFrame& frame = *m_app->MainFrame();
        CRunSim& run = *frame.RunSimDialog();
        run.OnInitDialog();
        run.OnDetermineEmissions();
        QCOMPARE(Titles(frame), QStringList{"SUMMARY OUTPUT - confined.SMR"});
        CNexulDoc* summary = frame.Documents().at(0);

        run.OnInitDialog();
        run.m_english->click();
        run.OnShowOutput();
        QCOMPARE(Titles(frame), QStringList{"SUMMARY OUTPUT - confined.SMR"});
        QCOMPARE(frame.Documents().at(0), summary);
        const QString text = qobject_cast<CNexulView*>(summary->parent())->toPlainText();
        QVERIFY(text.contains("lb/cow"));
        QVERIFY(!text.contains("kg/cow"));

        // A second run refreshes it again.
        run.OnInitDialog();
        run.m_metric->click();
        run.OnDetermineEmissions();
        QCOMPARE(Titles(frame), QStringList{"SUMMARY OUTPUT - confined.SMR"});
        QVERIFY(qobject_cast<CNexulView*>(summary->parent())->toPlainText().contains("kg/cow"));
    }

    // Another farm loaded after a run: its results are gone, so a change of
    // units no longer re-summarises the old run with the new farm's inputs.
    void anotherFarmDropsTheResults() {
        CMainFrame& frame = *m_app->MainFrame();
        CRunSim& run = *frame.RunSimDialog();
        run.OnInitDialog();
        run.OnDetermineEmissions();
        QCOMPARE(ResultsAvailable, 1);
        frame.CloseAllWindows();

        frame.ReplaceFarmRecord(SmallFarm("dairy_region.wth", "BEEF", 3, 0, kYearsRun));
        QCOMPARE(ResultsAvailable, 0);
        QCOMPARE(frame.FarmType(), 3);
        run.OnInitDialog();
        run.m_english->click();
        run.OnShowOutput();
        QVERIFY(!QFileInfo::exists("BEEF.SMR"));
        QVERIFY(Titles(frame).isEmpty());
    }

    // A re-summary that fails ends like a failed run: one fatal-error box,
    // the dialog open and usable, no document.
    void failedResummaryIsCaught() {
        CMainFrame& frame = *m_app->MainFrame();
        CRunSim& run = *frame.RunSimDialog();
        run.OnInitDialog();
        run.OnDetermineEmissions();
        QCOMPARE(ResultsAvailable, 1);
        frame.CloseAllWindows();
        run.show();
        run.OnInitDialog();
        run.m_english->click();
        QVERIFY(QFile::remove(Folder(*m_data) + "dairy_region.wth"));
        m_watcher->clear();
        run.OnShowOutput();
        QCOMPARE(m_watcher->messages().size(), 2);
        QVERIFY(m_watcher->messages().first().startsWith("Weather file not found"));
        QCOMPARE(m_watcher->messages().last(), kFatal);
        QVERIFY(run.isVisible());
        QVERIFY(run.m_showOutput->isEnabled());
        QVERIFY(Titles(frame).isEmpty());
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // The warning file opens last, and only when the run wrote a warning.
    void warningFileOnlyAfterWarnings() {
        CMainFrame& frame = *m_app->MainFrame();
        CRunSim& run = *frame.RunSimDialog();
        run.OnInitDialog();
        testing_support::WriteFile(m_data->file("confined.SMR"), "summary\n");
        testing_support::WriteFile(m_data->file("warning.msg"), "Year 1: an old warning\n");
        WarningFileState = kWarningFileOpened;
        run.OpenOutputsFromFrame();
        QCOMPARE(Titles(frame), QStringList{"SUMMARY OUTPUT - confined.SMR"});
        frame.CloseAllWindows();

        WarningFileState = kWarningWritten;
        run.OpenOutputsFromFrame();
        QCOMPARE(Titles(frame),
                 (QStringList{"SUMMARY OUTPUT - confined.SMR", "WARNING MESSAGES - warning.msg"}));
    }

    // A run without warnings after one with warnings rewrites the warning
    // file empty: the window still open on it shows the empty file, in the
    // same window and under the same title, whether the run finished or
    // failed (a full disk); a window holding the user's edits keeps them.
    void warningWindowFollowsTheNextRun_data() {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("edited");
        QTest::newRow("next run finishes") << false << false;
        QTest::newRow("next run fails") << true << false;
        QTest::newRow("window with edits") << false << true;
    }
    void warningWindowFollowsTheNextRun() {
        QFETCH(bool, fails);
        QFETCH(bool, edited);
        CMainFrame& frame = *m_app->MainFrame();
        CRunSim& run = *frame.RunSimDialog();
        FarmRecord& farm = frame.m_farmRecord;
        // A liquid storage far too small for the year's manure: a warning
        // every year.
        const float diameter = farm.StorageDiameter;
        farm.StorageDiameter = 1.0f;
        run.OnInitDialog();
        run.OnDetermineEmissions();
        QCOMPARE(Titles(frame),
                 (QStringList{"SUMMARY OUTPUT - confined.SMR", "WARNING MESSAGES - warning.msg"}));
        CNexulDoc* warnings = frame.Documents().at(1);
        auto* view = qobject_cast<CNexulView*>(warnings->parent());
        QCOMPARE(view->toPlainText().count("A liquid manure storage is too small"), kYearsRun);
        if (edited) view->appendPlainText(QStringLiteral("my note"));
        const QString shown = view->toPlainText();

        farm.StorageDiameter = diameter;
        run.OnInitDialog();
        m_watcher->clear();
        {
            std::unique_ptr<testing_support::FileSizeLimit> limit;
            if (fails) limit = std::make_unique<testing_support::FileSizeLimit>(512);
            run.OnDetermineEmissions();
        }
        QCOMPARE(ResultsAvailable, fails ? 0 : 1);
        QCOMPARE(m_watcher->messages().size(), fails ? 2 : 0);
        QCOMPARE(QFileInfo(Folder(*m_data) + "warning.msg").size(), 0);
        QCOMPARE(frame.Documents().size(), 2);
        QCOMPARE(frame.Documents().at(1), warnings);
        QCOMPARE(warnings->GetTitle(), QStringLiteral("WARNING MESSAGES - warning.msg"));
        QCOMPARE(view->toPlainText(), edited ? shown : QString());
        QCOMPARE(warnings->IsModified(), edited);
    }

    // With the user's edits in the first warning window, the next run with
    // warnings opens a second one; every later run refreshes that second
    // window (a run with warnings opens no third), and a run that writes no
    // warning, finished or failed, empties it, while the edited window
    // keeps its text. The two share their title, their windows numbered as
    // they opened, and only the edited one is marked ("*"); the exit
    // question about it brings it to the front; the
    // file reopened from the recent-file list has the title a run gives it.
    void everyUneditedWarningWindowFollows_data() {
        QTest::addColumn<bool>("fails");
        QTest::newRow("last run finishes") << false;
        QTest::newRow("last run fails") << true;
    }
    void everyUneditedWarningWindowFollows() {
        QFETCH(bool, fails);
        CMainFrame& frame = *m_app->MainFrame();
        CRunSim& run = *frame.RunSimDialog();
        FarmRecord& farm = frame.m_farmRecord;
        const float diameter = farm.StorageDiameter;
        auto runWith = [&](float storageDiameter, bool failing) {
            farm.StorageDiameter = storageDiameter;
            run.OnInitDialog();
            std::unique_ptr<testing_support::FileSizeLimit> limit;
            if (failing) limit = std::make_unique<testing_support::FileSizeLimit>(512);
            run.OnDetermineEmissions();
        };
        auto text = [](CNexulDoc* document) {
            return qobject_cast<CNexulView*>(document->parent())->toPlainText();
        };
        runWith(1.0f, false);
        CNexulDoc* first = frame.Documents().at(1);
        qobject_cast<CNexulView*>(first->parent())->appendPlainText(QStringLiteral("my note"));
        const QString edited = text(first);
        runWith(1.0f, false);
        QCOMPARE(frame.Documents().size(), 3);
        CNexulDoc* second = frame.Documents().at(2);
        QCOMPARE(second->GetTitle(), QStringLiteral("WARNING MESSAGES - warning.msg"));
        QVERIFY(!text(second).isEmpty());
        runWith(1.0f, false);
        QCOMPARE(frame.Documents().size(), 3);

        m_watcher->clear();
        runWith(diameter, fails);
        QCOMPARE(ResultsAvailable, fails ? 0 : 1);
        QCOMPARE(QFileInfo(Folder(*m_data) + "warning.msg").size(), 0);
        QCOMPARE(frame.Documents().size(), 3);
        QCOMPARE(text(second), QString());
        QCOMPARE(second->GetTitle(), QStringLiteral("WARNING MESSAGES - warning.msg"));
        QCOMPARE(text(first), edited);
        QCOMPARE(first->GetTitle(), QStringLiteral("WARNING MESSAGES - warning.msg"));
        auto window = [](CNexulDoc* document) {
            QObject* owner = document;
            while (owner != nullptr && qobject_cast<CChildFrame*>(owner) == nullptr) owner = owner->parent();
            return qobject_cast<CChildFrame*>(owner);
        };
        QVERIFY(window(first) != nullptr && window(second) != nullptr);
        QCOMPARE(ShownTitle(*window(first)), QStringLiteral("WARNING MESSAGES - warning.msg (window 1)*"));
        QCOMPARE(ShownTitle(*window(second)), QStringLiteral("WARNING MESSAGES - warning.msg (window 2)"));

        // Exit: one question, about the edited window, which is in front;
        // Cancel keeps it.
        frame.MdiArea()->setActiveSubWindow(window(second));
        m_watcher->clear();
        m_watcher->answerNext(QMessageBox::Cancel);
        QVERIFY(!frame.CloseAllWindows());
        QApplication::processEvents();
        QCOMPARE(m_watcher->messages(),
                 QStringList{"Save changes to WARNING MESSAGES - warning.msg in " +
                             QFileInfo(Folder(*m_data) + "warning.msg").absolutePath() + "?"});
        QCOMPARE(frame.Documents(), QList<CNexulDoc*>{first});
        QCOMPARE(frame.MdiArea()->activeSubWindow(), window(first));

        // The file reopened from the recent-file list: the same title, in a
        // window of its own beside the edited one.
        QAction* recent = nullptr;
        for (QAction* action : frame.findChildren<QAction*>())
            if (action->objectName().startsWith(QStringLiteral("recentFile")) &&
                action->text().endsWith(QStringLiteral("warning.msg")))
                recent = action;
        QVERIFY(recent != nullptr);
        recent->trigger();
        QCOMPARE(Titles(frame).count(QStringLiteral("WARNING MESSAGES - warning.msg")), 2);
    }

    // Each opening starts from the record with only "Summary report" ticked.
    void openingResetsTheChoices() {
        CRunSim& run = *m_app->MainFrame()->RunSimDialog();
        run.OnInitDialog();
        QCOMPARE(run.m_weatherNameEdit->text(), QStringLiteral("dairy_region.wth"));
        QCOMPARE(run.m_baseNameEdit->text(), QStringLiteral("confined"));
        QCOMPARE(run.m_summaryNameEdit->text(), QStringLiteral("confined.SMR"));
        QVERIFY(run.m_metric->isChecked());
        QVERIFY(run.m_yearsAvailable >= kYearsRun);
        for (QCheckBox* box : {run.m_fullReport, run.m_inputParameters, run.m_optionalDetails})
            box->setChecked(true);
        run.m_summaryReport->setChecked(false);
        run.OnInitDialog();
        QVERIFY(run.m_summaryReport->isChecked());
        QVERIFY(!run.m_fullReport->isChecked());
        QVERIFY(!run.m_inputParameters->isChecked());
        QVERIFY(!run.m_optionalDetails->isChecked());
        QVERIFY(run.m_summaryNameEdit->isEnabled());
        QVERIFY(!run.m_reportNameEdit->isEnabled());
    }

    void baseNames_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("base");
        QTest::newRow("extension") << "FARM.X"
                                   << "FARM";
        QTest::newRow("too long") << "ABCDEFGHIJ"
                                  << "ABCDEFGH";
        // Leading blanks go (the farm file reads a name from its first
        // character that is no blank); a dot left first stays, with what
        // follows it, for the run to refuse.
        QTest::newRow("leading blank") << " XY Z"
                                       << "XY";
        QTest::newRow("leading blanks") << "   ABCDE"
                                        << "ABCDE";
        QTest::newRow("leading dot") << ".A.B"
                                     << ".A.B";
        QTest::newRow("blank before a dot") << " .AB"
                                            << ".AB";
        QTest::newRow("blanks only") << "   "
                                     << "";
        QTest::newRow("blank") << "AB CD"
                               << "AB";
        QTest::newRow("dot past eight") << "ABCDEFGH.X"
                                        << "ABCDEFGH";
        // A folder separator stays, for the run to refuse with its message.
        QTest::newRow("parent folder") << "../X"
                                       << "../X";
        QTest::newRow("absolute path") << "/TMP/A"
                                       << "/TMP/A";
        QTest::newRow("backslash") << "A\\B"
                                   << "A\\B";
    }
    void baseNames() {
        QFETCH(QString, typed);
        QFETCH(QString, base);
        QCOMPARE(CleanBaseName(typed), base);
    }

    // Typing the base name: upper case, at most eight characters; leaving the
    // edit rebuilds the names.
    void typingTheBaseName() {
        CRunSim& run = *m_app->MainFrame()->RunSimDialog();
        run.OnInitDialog();
        run.m_baseNameEdit->clear();
        QTest::keyClicks(run.m_baseNameEdit, "farm.x");
        QCOMPARE(run.m_baseNameEdit->text(), QStringLiteral("FARM.X"));
        QFocusEvent leave(QEvent::FocusOut);
        QApplication::sendEvent(run.m_baseNameEdit, &leave);
        QCOMPARE(run.m_baseNameEdit->text(), QStringLiteral("FARM"));
        QCOMPARE(run.m_reportNameEdit->text(), QStringLiteral("FARM.RPT"));
        QCOMPARE(run.m_parameterNameEdit->text(), QStringLiteral("FARM.PAR"));
        QCOMPARE(run.m_optionalNameEdit->text(), QStringLiteral("FARM.OPT"));
        QCOMPARE(run.m_summaryNameEdit->text(), QStringLiteral("FARM.SMR"));

        // The files get the first eight characters, and so does the field:
        // what it shows is what the files are called.
        run.m_baseNameEdit->clear();
        QTest::keyClicks(run.m_baseNameEdit, "a_very_long_name");
        QCOMPARE(run.m_baseNameEdit->text(), QStringLiteral("A_VERY_L"));
        QApplication::sendEvent(run.m_baseNameEdit, &leave);
        QCOMPARE(run.m_baseNameEdit->text(), QStringLiteral("A_VERY_L"));
        QCOMPARE(run.m_summaryNameEdit->text(), QStringLiteral("A_VERY_L.SMR"));
    }

    // Enter moves on; it never starts a run.
    void enterMovesTheFocus() {
        CRunSim& run = *m_app->MainFrame()->RunSimDialog();
        run.show();
        run.OnInitDialog();
        QVERIFY(QTest::qWaitForWindowActive(&run));
        run.m_baseNameEdit->setFocus();
        QTest::keyClick(run.m_baseNameEdit, Qt::Key_Return);
        QVERIFY(run.focusWidget() != run.m_baseNameEdit);
        QCOMPARE(ResultsAvailable, 0);
        QVERIFY(run.isVisible());
        QCOMPARE(m_watcher->messages(), QStringList{});
        run.reject();
    }

    void yearsStored_data() {
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("available");
        QTest::addColumn<int>("simulated");
        QTest::addColumn<int>("first");
        QTest::newRow("short file") << 10 << 6 << 6 << 1;
        QTest::newRow("long file") << 10 << 25 << 10 << 16;
        QTest::newRow("more than the year slots") << 30 << 30 << 26 << 5;
        QTest::newRow("unreadable file") << 10 << 0 << 0 << 1;
    }
    void yearsStored() {
        QFETCH(int, requested);
        QFETCH(int, available);
        QFETCH(int, simulated);
        QFETCH(int, first);
        CRunSim& run = *m_app->MainFrame()->RunSimDialog();
        run.OnInitDialog();
        run.m_requestedYears = requested;
        run.m_yearsAvailable = available;
        run.m_weatherHeader[0] = -41.5f;
        run.m_weatherHeader[1] = 3.0f;
        run.m_weatherHeader[2] = 0.8f;
        run.StoreRunSettings();
        const FarmRecord& farm = *CurrentFarmRecord;
        QCOMPARE(farm.NumberOfYears, simulated);
        QCOMPARE(farm.FirstWeatherYear, first);
        QCOMPARE(farm.WeatherFileYears, available);
        QCOMPARE(farm.RequestedYears, kYearsRun);  // never written
        QCOMPARE(farm.WeatherLatitude, 41.5f);
        QCOMPARE(farm.WeatherElevation, 3.0f);
        QCOMPARE(farm.RainNitrogen, 0.8f);
    }

    // "Location": a weather file of the data folder is taken and stored at
    // once; one from elsewhere is copied into the data folder when the user
    // agrees, else refused. The current folder stays.
    void location() {
        CMainFrame& frame = *m_app->MainFrame();
        CRunSim& run = *frame.RunSimDialog();
        run.OnInitDialog();
        ScratchFolder elsewhere(false);
        QVERIFY(CopyExampleWeather(Folder(*m_data), "other.wth"));
        QVERIFY(CopyExampleWeather(Folder(elsewhere), "far.wth"));
        const QString current = QDir::currentPath();

        const FileChooser previous = SetFileChooser([&](const FileRequest& request) {
            if (!request.filter.startsWith(QStringLiteral("Weather Files"))) return QString();
            return Folder(elsewhere) + "far.wth";
        });
        m_watcher->answerNext(QMessageBox::No);
        run.OnLocation();
        const QString question = WeatherOfOtherFolderQuestion(Folder(elsewhere) + "far.wth", Folder(*m_data));
        QCOMPARE(question, "Please select a weather file from the same folder as the farm file, " +
                               Folder(*m_data) + ": a run looks for it there.\nCopy \"" + Folder(elsewhere) +
                               "far.wth\" into " + Folder(*m_data) + " and use it?");
        QCOMPARE(m_watcher->messages(), QStringList{question});
        QCOMPARE(RecordText(frame.m_farmRecord.WeatherFileName), QStringLiteral("dairy_region.wth"));
        QVERIFY(!QFileInfo::exists(Folder(*m_data) + "far.wth"));
        QCOMPARE(QDir::currentPath(), current);

        m_watcher->clear();
        run.OnLocation();
        QCOMPARE(m_watcher->messages(), QStringList{question});
        QCOMPARE(run.m_weatherNameEdit->text(), QStringLiteral("far.wth"));
        QCOMPARE(RecordText(frame.m_farmRecord.WeatherFileName), QStringLiteral("far.wth"));
        QVERIFY(frame.m_farmRecord.WeatherFileYears > 0);
        QVERIFY(QFileInfo::exists(Folder(*m_data) + "far.wth"));
        QCOMPARE(QDir::currentPath(), current);

        SetFileChooser([&](const FileRequest&) { return Folder(*m_data) + "other.wth"; });
        run.OnLocation();
        QCOMPARE(run.m_weatherNameEdit->text(), QStringLiteral("other.wth"));
        QCOMPARE(RecordText(frame.m_farmRecord.WeatherFileName), QStringLiteral("other.wth"));
        QVERIFY(frame.m_farmRecord.WeatherFileYears > 0);
        QCOMPARE(QDir::currentPath(), current);
        SetFileChooser(previous);
    }

    // "Location" with a weather file whose name is longer than the farm file
    // holds: refused with a message that names the file and the field's
    // button (a letter outside ASCII counts as the bytes it takes); the
    // farm keeps its weather file.
    void locationRefusesALongName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("length");
        QTest::newRow("40 characters") << QString(36, QLatin1Char('w')) + ".wth"
                                       << "40 characters";
        QTest::newRow("38 letters in 40 bytes") << "m\u00e9t\u00e9o" + QString(29, QLatin1Char('w')) + ".wth"
                                                << "40 bytes in UTF-8";
    }
    void locationRefusesALongName() {
        QFETCH(QString, name);
        QFETCH(QString, length);
        CMainFrame& frame = *m_app->MainFrame();
        CRunSim& run = *frame.RunSimDialog();
        run.OnInitDialog();
        QVERIFY(CopyExampleWeather(Folder(*m_data), name));
        const FileChooser previous =
            SetFileChooser([&](const FileRequest&) { return Folder(*m_data) + name; });
        m_watcher->clear();
        run.OnLocation();
        SetFileChooser(previous);
        QCOMPARE(m_watcher->messages(), QStringList{"Location: the weather file name \"" + name + "\" is " +
                                                    length + " long. Enter no more than 39 characters."});
        QCOMPARE(run.m_weatherNameEdit->text(), QStringLiteral("dairy_region.wth"));
        QCOMPARE(RecordText(frame.m_farmRecord.WeatherFileName), QStringLiteral("dairy_region.wth"));
    }

    // "Cancel", like Esc, closes the dialog and keeps nothing it holds, and
    // checks nothing: an output name with a folder separator is not refused
    // once the dialog has gone, with nowhere left to mend it.
    void cancelKeepsNothing_data() {
        QTest::addColumn<bool>("escape");
        QTest::addColumn<QString>("typed");
        QTest::newRow("Cancel") << false << "DROPPED";
        QTest::newRow("Cancel, folder separator") << false << "A/B";
        QTest::newRow("Esc") << true << "DROPPED";
    }
    void cancelKeepsNothing() {
        QFETCH(bool, escape);
        QFETCH(QString, typed);
        CMainFrame& frame = *m_app->MainFrame();
        CRunSim& run = *frame.RunSimDialog();
        frame.MarkFarmSaved();
        run.show();
        run.OnInitDialog();
        run.m_baseNameEdit->setText(typed);
        m_watcher->clear();
        if (escape)
            QTest::keyClick(&run, Qt::Key_Escape);
        else
            run.OnCancelButton();
        QVERIFY(!run.isVisible());
        QCOMPARE(m_watcher->messages(), QStringList{});
        QCOMPARE(RecordText(frame.m_farmRecord.OutputBaseName), QStringLiteral("confined"));
        QVERIFY(!frame.FarmChanged());
    }

    // A run refused for its output name, typed as a user types it, changes
    // nothing: the farm is as it was (there is nothing to save at exit), and
    // after Cancel the next opening shows the name and title it showed
    // before. A weather file chosen with "Location" is kept as it is chosen,
    // without the name typed.
    void aRefusedRunChangesNothing() {
        CMainFrame& frame = *m_app->MainFrame();
        frame.MarkFarmSaved();
        QVERIFY(CopyExampleWeather(Folder(*m_data), "other.wth"));
        const FileChooser previous =
            SetFileChooser([&](const FileRequest&) { return Folder(*m_data) + "other.wth"; });
        struct Shown {
            QString name;
            QString title;
        };
        // Opens the dialog through "&Calculate", notes what it shows, does
        // `act` and cancels (the watcher takes each dialog once: the run
        // dialog, opened again, is driven from the event loop of its
        // opening).
        auto open = [&](std::function<void(CRunSim&)> act) {
            Shown shown;
            CRunSim* run = frame.RunSimDialog();
            QTimer::singleShot(0, run, [&shown, run, act] {
                QVERIFY(run->isVisible());
                shown = {run->m_baseNameEdit->text(), run->m_outputTitleEdit->text()};
                act(*run);
                run->m_cancel->click();
            });
            frame.Action(Command::Calculate)->trigger();
            return shown;
        };
        auto typeNameAndTitle = [](CRunSim& run) {
            run.m_baseNameEdit->clear();
            QTest::keyClicks(run.m_baseNameEdit, ".q");
            run.m_outputTitleEdit->clear();
            QTest::keyClicks(run.m_outputTitleEdit, "Refused");
        };

        m_watcher->clear();
        const Shown first = open([&](CRunSim& run) {
            typeNameAndTitle(run);
            run.m_determineEmissions->click();
        });
        QCOMPARE(m_watcher->messages(),
                 QStringList{"The output name .Q begins with a dot, which would make its files hidden "
                             "(.Q.SMR); please enter a name that does not begin with a dot."});
        QCOMPARE(first.name, QStringLiteral("confined"));
        QCOMPARE(RecordText(frame.m_farmRecord.OutputBaseName), QStringLiteral("confined"));
        QVERIFY(!frame.FarmChanged());
        QVERIFY(!QFileInfo::exists(Folder(*m_data) + ".Q.SMR"));

        m_watcher->clear();
        const Shown second = open([&](CRunSim& run) {
            typeNameAndTitle(run);
            run.m_location->click();
        });
        QCOMPARE(second.name, first.name);
        QCOMPARE(second.title, first.title);
        QCOMPARE(m_watcher->messages(), QStringList{});
        QCOMPARE(RecordText(frame.m_farmRecord.OutputBaseName), QStringLiteral("confined"));
        QCOMPARE(RecordText(frame.m_farmRecord.WeatherFileName), QStringLiteral("other.wth"));

        const Shown third = open([](CRunSim&) {});
        QCOMPARE(third.name, first.name);
        QCOMPARE(third.title, first.title);
        SetFileChooser(previous);
    }

    // The dialog opens with the focus on the output name, the first field a
    // user types in, its text selected: the first keys typed name the run.
    void theFirstKeysTypedNameTheOutput() {
        CMainFrame& frame = *m_app->MainFrame();
        QString focused;
        QString name;
        QString summary;
        m_watcher->onNextDialog([&](QWidget* dialog) {
            auto* run = qobject_cast<CRunSim*>(dialog);
            QVERIFY(run != nullptr);
            QTimer::singleShot(0, run, [&, run] {
                QVERIFY(QTest::qWaitForWindowActive(run));
                QWidget* focus = QApplication::focusWidget();
                focused = focus != nullptr ? focus->objectName() : QString();
                if (focus != nullptr) QTest::keyClicks(focus, "mine");
                name = run->m_baseNameEdit->text();
                summary = run->m_summaryNameEdit->text();
                run->m_cancel->click();
            });
        });
        frame.Action(Command::Calculate)->trigger();
        QCOMPARE(focused, QStringLiteral("baseName"));
        QCOMPARE(name, QStringLiteral("MINE"));
        QCOMPARE(summary, QStringLiteral("MINE.SMR"));
    }

    // Opening the dialog on a farm whose weather file has gone stores no
    // years: with nothing chosen the farm has not changed. A weather file
    // that holds no year is refused at "Location" with the weather reader's
    // message: the farm keeps its weather file and its years.
    void weatherThatCannotBeCountedStoresNoYears() {
        CMainFrame& frame = *m_app->MainFrame();
        CRunSim& run = *frame.RunSimDialog();
        frame.MarkFarmSaved();
        const FarmRecord before = frame.m_farmRecord;
        QVERIFY(before.WeatherFileYears > 0);
        QVERIFY(QFile::remove(Folder(*m_data) + "dairy_region.wth"));
        run.show();
        run.OnInitDialog();
        QVERIFY(!run.m_weatherProblem.isEmpty());
        run.OnCancelButton();
        QVERIFY(!frame.FarmChanged());

        testing_support::WriteFile(m_data->file("empty.wth"), "");
        const FileChooser previous =
            SetFileChooser([&](const FileRequest&) { return Folder(*m_data) + "empty.wth"; });
        run.show();
        run.OnInitDialog();
        m_watcher->clear();
        run.OnLocation();
        SetFileChooser(previous);
        QCOMPARE(m_watcher->messages(),
                 QStringList{"The weather file " + Folder(*m_data) +
                             "empty.wth holds no whole year; please select another weather file."});
        run.close();
        const FarmRecord& farm = frame.m_farmRecord;
        QCOMPARE(RecordText(farm.WeatherFileName), QStringLiteral("dairy_region.wth"));
        QCOMPARE(farm.WeatherFileYears, before.WeatherFileYears);
        QCOMPARE(farm.FirstWeatherYear, before.FirstWeatherYear);
        QCOMPARE(farm.NumberOfYears, before.NumberOfYears);
        QCOMPARE(farm.WeatherLatitude, before.WeatherLatitude);
        QCOMPARE(farm.RainNitrogen, before.RainNitrogen);
    }

    // A run that wrote none of the output files: "Show Output" says so and
    // the dialog stays.
    void showOutputAfterARunWithoutOutputs() {
        CMainFrame& frame = *m_app->MainFrame();
        CRunSim& run = *frame.RunSimDialog();
        run.show();
        run.OnInitDialog();
        run.m_summaryReport->click();
        run.OnDetermineEmissions();
        QCOMPARE(ResultsAvailable, 1);
        QVERIFY(Titles(frame).isEmpty());
        run.show();
        run.OnInitDialog();
        m_watcher->clear();
        run.OnShowOutput();
        QCOMPARE(m_watcher->messages(),
                 QStringList{"There is no output to show: the last run wrote none of the output files "
                             "confined.OPT, confined.RPT, confined.SMR and confined.PAR."});
        QVERIFY(run.isVisible());
        run.close();
    }

    // "Show Output Data" switches all four outputs on and opens what exists;
    // with nothing there it says there is no finished run to show.
    void showOutputDataFromTheFrame() {
        CMainFrame& frame = *m_app->MainFrame();
        m_watcher->clear();
        frame.Action(Command::ShowOutputData)->trigger();
        QCOMPARE(m_watcher->messages().size(), 1);
        QVERIFY2(m_watcher->messages().first().startsWith("There is no finished run to show: none of the "
                                                          "output files confined.OPT, confined.RPT,"),
                 qPrintable(m_watcher->messages().first()));
        QVERIFY(Titles(frame).isEmpty());

        ReportOutputEnabled = 0;
        testing_support::WriteFile(m_data->file("confined.PAR"), "parameters\n");
        testing_support::WriteFile(m_data->file("confined.RPT"), "report\n");
        frame.Action(Command::ShowOutputData)->trigger();
        QCOMPARE(Titles(frame),
                 (QStringList{"FULL OUTPUT - confined.RPT", "INPUT PARAMETERS - confined.PAR"}));
        for (int enabled :
             {OptionalOutputEnabled, ReportOutputEnabled, SummaryOutputEnabled, ParameterOutputEnabled})
            QCOMPARE(enabled, 6);
        frame.CloseAllWindows();

        // Without an output name there are no files to name ("confined.SMR"
        // becomes ".SMR"), nor without a farm loaded.
        std::fill(std::begin(frame.m_farmRecord.OutputBaseName), std::end(frame.m_farmRecord.OutputBaseName),
                  '\0');
        const std::pair<int, QString> cases[] = {
            {1,
             "There is no finished run to show: the farm has no output name (line 4 of the farm file), "
             "which names its output files."},
            {0,
             "There is no finished run to show: no farm is loaded (Input > Select Input Files chooses "
             "one)."}};
        for (const auto& [loaded, message] : cases) {
            FarmLoaded = loaded;
            m_watcher->clear();
            frame.Action(Command::ShowOutputData)->trigger();
            QCOMPARE(m_watcher->messages(), QStringList{message});
        }
        FarmLoaded = 1;
    }

    void animalCount_data() {
        QTest::addColumn<int>("farmType");
        QTest::addColumn<int>("cows");
        QTest::addColumn<int>("olderHeifers");
        QTest::addColumn<int>("youngHeifers");
        QTest::addColumn<int>("stockers");
        QTest::addColumn<int>("finishing");
        QTest::addColumn<int>("count");
        QTest::newRow("cows") << 2 << 50 << 20 << 10 << 0 << 30 << 50;
        QTest::newRow("beef without cows") << 3 << 0 << 20 << 10 << 5 << 30 << 30;
        QTest::newRow("heifers and stockers") << 4 << 0 << 20 << 10 << 5 << 0 << 25;
        QTest::newRow("young heifers") << 2 << 0 << 0 << 10 << 0 << 0 << 10;
        QTest::newRow("no animals") << 2 << 0 << 0 << 0 << 0 << 0 << 1;
        // A crop farm keeps none, whatever its record holds.
        QTest::newRow("crop farm holding cows") << 1 << 50 << 20 << 10 << 0 << 30 << 1;
    }
    void animalCount() {
        QFETCH(int, farmType);
        QFETCH(int, cows);
        QFETCH(int, olderHeifers);
        QFETCH(int, youngHeifers);
        QFETCH(int, stockers);
        QFETCH(int, finishing);
        QFETCH(int, count);
        FarmRecord farm{};
        farm.FarmType = farmType;
        farm.Cows = cows;
        farm.OlderHeifers = olderHeifers;
        farm.YoungHeifers = youngHeifers;
        farm.Stockers = stockers;
        farm.FinishingCattle = finishing;
        QCOMPARE(BarGraphAnimalCount(farm), count);
    }

    // Slots by source per animal and year; nitrous oxide adds the indirect
    // emission to the field; the last run moves to the previous run's bars.
    void barGraphValues() {
        FarmRecord farm{};
        farm.Cows = 73;
        AmmoniaStats = {};
        MethaneStats = {};
        NitrousOxideStats = {};
        AmmoniaStats(MeanHeadRow(Source::Housing), StatEntry::Mean) = 1.0f;
        AmmoniaStats(MeanHeadRow(Source::Storage), StatEntry::Mean) = 2.0f;
        AmmoniaStats(MeanHeadRow(Source::Field), StatEntry::Mean) = 3.0f;
        AmmoniaStats(MeanHeadRow(Source::Grazing), StatEntry::Mean) = 4.0f;
        AmmoniaStats(MeanHeadRow(Source::HousingAndStorage), StatEntry::Mean) = 100.0f;
        NitrousOxideStats(MeanHeadRow(Source::Field), StatEntry::Mean) = 1.0f;
        NitrousOxideStats(MeanHeadRow(Source::HousingAndStorage), StatEntry::Mean) = 0.5f;
        FillBarGraphValues(farm);
        QCOMPARE(BarGraphValues(1, 1, 1), 5.0f);
        QCOMPARE(BarGraphValues(1, 1, 2), 10.0f);
        QCOMPARE(BarGraphValues(1, 1, 3), 15.0f);
        QCOMPARE(BarGraphValues(1, 1, 4), 20.0f);
        QCOMPARE(BarGraphValues(1, 3, 3), 7.5f);
        QCOMPARE(BarGraphValues(1, 2, 1), 0.0f);

        AmmoniaStats(MeanHeadRow(Source::Housing), StatEntry::Mean) = 2.0f;
        FillBarGraphValues(farm);
        QCOMPARE(BarGraphValues(1, 1, 1), 10.0f);
        QCOMPARE(BarGraphValues(2, 1, 1), 5.0f);
        QCOMPARE(BarGraphValues(2, 3, 3), 7.5f);
    }

private:
    std::unique_ptr<ProfileSandbox> m_profile;
    std::unique_ptr<ScratchFolder> m_data;
    std::unique_ptr<ModalWatcher> m_watcher;
    std::unique_ptr<CNexulApp> m_app;
};

QTEST_MAIN(RunSimTest)
#include "run_sim_test.moc"
