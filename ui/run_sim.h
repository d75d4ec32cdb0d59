// CRunSim, the run dialog "Determine Emissions": it shows the farm and weather
// files of the run, lets the user choose the weather file, the output base
// name and title, the unit system and the output files, runs the whole
// simulation synchronously inside its "Determine Emissions" button, and then
// opens the output files as report documents. "Show Output" re-summarises the
// last run in another unit system without simulating again.
//
// Called by: CMainFrame (&Calculate, Show Output Data, Show Environmental
// Footprints, Close All). Calls: DetermineEmissions (the run sequence),
// ReissueSummary, EndFailedRun, CountWeatherFile, the report documents,
// CBargraph, CFootPrint.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <utility>
#include <vector>

#include "farmdata/farmrecord.h"
#include "farmdata/run_settings.h"
#include "ui/charts/bar_graph.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class CFootPrint;
class FarmHost;
class CNexulDoc;

// The head count that the bar graph divides by: cows, else finishing cattle,
// else older heifers plus stockers, else young heifers; never below 1, and
// 1 on a crop farm, which keeps no animals.
int BarGraphAnimalCount(const FarmRecord& farm);

// Moves the current run's bars to the previous run's and fills the current
// run's from the statistics of the last summary (the Mean of the annual mean
// daily emission of housing, storage, field (nitrous oxide: plus the indirect
// emission) and grazing, times 365, per animal).
void FillBarGraphValues(const FarmRecord& farm);

// The output base name that the base-name edit's text gives: its leading
// blanks dropped, then at most 8 characters, cut before the first blank and
// before the first "." unless that is the first character. A folder
// separator and a dot in the first place stay, for the run to refuse
// (OutputNameProblem).
QString CleanBaseName(const QString& text);

class CRunSim : public QDialog {
    Q_OBJECT

public:
    explicit CRunSim(QWidget* parent = nullptr);

    // Shows the dialog modally, starting from the farm record (OnInitDialog).
    int DoModal();

    void LoadRunSettings();
    // False, after its message, when a name cannot be stored (too long, or
    // an output name with a folder separator): nothing is stored then. A
    // weather file that could not be counted stores its name but leaves the
    // farm's years and weather-header values as they were.
    bool StoreRunSettings();
    void LockControls();
    void UnlockControls();
    void SetRunCursor(int state);
    void ShowBarGraph();
    void ShowFootprints();
    void OpenOutputDocuments();
    void OpenOutputsFromFrame();
    // Takes the output files the run deleted (those it no longer writes)
    // off the main window's recent-file list.
    void ForgetRemovedOutputs();
    // When none of the output files is there to open: why there is nothing
    // to show (no finished run, or a run that wrote none of them), naming
    // the files, or that there are no files to name (no farm loaded, or a
    // farm without an output name); else empty.
    QString NothingToShow() const;
    static void SetOutputDocTitle(CNexulDoc* document, int kind);
    QString ChooseInputFile(int kind);
    void MakeOutputFileNames();
    // Looks the weather file up and counts it as the run finds it: its
    // whole years, header values and, when it holds no year, why.
    void CountWeather(const QString& name);
    // Shows the years requested and the whole years of the weather file, or
    // why it holds none.
    void ShowYears();

    // The unit system (1 metric, 2 English) of the settings last stored, and
    // so of the results of the last run or re-summary.
    int ResultsUnits() const { return m_storedUnits; }

    // Handlers
    void OnInitDialog();
    void OnDetermineEmissions();
    void OnShowOutput();
    void OnLocation();
    void OnCancelButton();
    void OnMetric();
    void OnEnglish();
    void OnOptionalDetails();
    void OnFullReport();
    void OnSummaryReport();
    void OnInputParameters();
    void OnOptionalTables();
    void OnReportTables();
    void OnSummaryTables();
    void OnParameterTables();

    // Controls
    QCheckBox* m_inputParameters;  // 1044
    QCheckBox* m_fullReport;       // 1042
    QCheckBox* m_summaryReport;    // 1041
    QCheckBox* m_optionalDetails;  // 1043

    // Data exchange members
    QString m_farmName;
    QString m_weatherName;
    QString m_reportName;
    QString m_summaryName;
    QString m_optionalName;
    QString m_baseName;
    QString m_outputTitle;
    QString m_parameterName;
    int m_unitChoice = -1;  // 0 metric, 1 English, -1 none
    int m_requestedYears = 0;
    int m_running = 0;
    int m_storedUnits = 0;
    float m_weatherHeader[3] = {0.0f, 0.0f, 0.0f};
    // The open result windows (they delete themselves when closed).
    QPointer<CBargraph> m_pBargraph;
    QPointer<CFootPrint> m_pFootPrint;
    int m_yearsAvailable = 0;
    // Why the weather file holds no year a run can use; empty when it holds one.
    QString m_weatherProblem;
    // The output title the next opening shows after Cancel: the one shown
    // at this opening, or the title of a run that took the settings since.
    QString m_keptTitle;

    QLineEdit* m_farmNameEdit;          // 1031
    QLineEdit* m_weatherNameEdit;       // 1033
    QLineEdit* m_baseNameEdit;          // 1037
    QLineEdit* m_summaryNameEdit;       // 1144
    QLineEdit* m_reportNameEdit;        // 1145
    QLineEdit* m_optionalNameEdit;      // 1146
    QLineEdit* m_parameterNameEdit;     // 1147
    QLineEdit* m_outputTitleEdit;       // 1017
    QRadioButton* m_metric;             // 1010
    QRadioButton* m_english;            // 1011
    QPushButton* m_location;            // 1000
    QPushButton* m_summaryTables;       // 1021
    QPushButton* m_reportTables;        // 1018
    QPushButton* m_parameterTables;     // 1022
    QPushButton* m_optionalTables;      // 1020
    QPushButton* m_determineEmissions;  // 1015
    QPushButton* m_showOutput;          // 1016
    QPushButton* m_cancel;              // 1004
    QLabel* m_yearsShown;               // the years requested and available
    QScrollArea* m_yearsArea;           // holds the years line; scrolls a line too long for the screen

    // Cancel, Esc and the close box: the dialog closes and keeps nothing
    // typed in it since it opened or since a run took its settings (a
    // refused run took none).
    void reject() override;

protected:
    // Enter moves the focus to the next control; only the buttons act.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A narrower dialog wraps the years line into more lines: it is given
    // the height they need.
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Gives the years line, which wraps, the height its text needs at its
    // width, so that the dialog makes room for every line of it; as much of
    // that height as the screen leaves room for beside the rest of the
    // dialog, the rest of the line scrolling.
    void FitYearsLine();
    bool m_fittingYearsLine = false;
    // Resizes the dialog to its size hint, no larger than the screen's
    // available area allows and no smaller than its least size.
    void SizeToScreen();
    // The run settings the dialog holds, and its count of the weather file.
    RunSettings Settings() const;
    // StoreRunSettings of `settings`.
    bool StoreSettings(const RunSettings& settings);
    WeatherFileInfo CountedWeather() const;
    // Data exchange: members to controls and back.
    void FillControls();
    void ReadControls();
    // The end of a failed re-summary: as a failed run ends (the fatal-error
    // box unless a stop was asked for, the output files closed), then the
    // cursor and the controls back.
    void EndFailedRun();
    // Runs `step` (the re-summary) inside an exception guard; false when it
    // failed.
    template <typename Step>
    bool Guarded(Step step);
    // The four output file names of `baseName`, into their members and
    // fields.
    void SetOutputFileNames(const QString& baseName);
    void EnableNameEdits();
    void CreateBarGraphWindow();
    void CreateFootprintWindow();
    // The output files there are to open, with their kinds, in the order
    // they open: optional, report, summary, parameters, then the warning
    // file after a run that wrote a warning.
    std::vector<std::pair<QString, int>> OutputsToOpen() const;
    // The window open on the warning file, unless it holds edits, shows the
    // file as the last run left it, also when it is empty.
    void RefreshWarningDocument();
    // The window that opened the dialog, when it holds the farm in use.
    FarmHost* Host() const;
};
