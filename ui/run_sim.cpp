// CRunSim: the run dialog, its settings, the run and its results.
// Called by: CMainFrame. Calls: DetermineEmissions, ReissueSummary,
// EndFailedRun, CountWeatherFile, StoreRunSettings, FieldText,
// FarmHost::OpenReportDocument, the file names (file_names.h), the window
// placement (window_placement.h), the help service, platform::ShowMessage.
#include "ui/run_sim.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "farmdata/platform.h"
#include "farmdata/run_settings.h"
#include "farmdata/run_state.h"
#include "farmdata/text.h"
#include "farmdata/warning_file.h"
#include "farmdata/weather_file.h"
#include "model/run/run_sequence.h"
#include "model/run/simulate_farm.h"
#include "reports/end_of_run.h"
#include "reports/year_stats.h"
#include "ui/charts/bar_graph.h"
#include "ui/charts/footprint.h"
#include "ui/dialogs/table_choices.h"
#include "ui/file_names.h"
#include "ui/help.h"
#include "ui/commands.h"
#include "ui/farm_host.h"
#include "ui/profile.h"
#include "ui/report_view.h"
#include "ui/window_placement.h"

namespace {

// The value every construction gives the four output switches (on).
constexpr int kOutputOn = 6;
// SetRunCursor's state for the wait cursor.
constexpr int kWaitCursor = 6;
// Longest output base name [characters].
constexpr int kBaseNameLength = 8;
// Longest output title [characters].
constexpr int kTitleLength = 80;

// Output document kinds of SetOutputDocTitle.
enum OutputKind { kOptional = 1, kReport = 2, kSummary = 3, kWarning = 4, kParameters = 5 };

// The run dialog's template (its help topic).
constexpr int kRunSimTemplate = 148;

// Characters of the years line that the dialog widens for; a longer
// message wraps.
constexpr int kYearsLineCharacters = 80;

// The scroll area of the years line asks for the width that shows its line
// on one line, up to about 80 characters (a wrapped label asks for less: the
// ordinary line would wrap); its height is set by CRunSim::FitYearsLine.
class YearsLineArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override {
        const auto* line = qobject_cast<const QLabel*>(widget());
        if (line == nullptr) return QSize(0, height());
        const QFontMetrics metrics = line->fontMetrics();
        const int oneLine =
            std::min(metrics.horizontalAdvance(line->text()), kYearsLineCharacters * metrics.averageCharWidth());
        // A character more than the text's advance: the label wraps a line
        // that only just fits.
        const int width = std::max(line->sizeHint().width(), oneLine + metrics.averageCharWidth() +
                                                                 2 * line->margin() + 2 * line->frameWidth());
        return QSize(width, height());
    }
};

}  // namespace

// ---- Bar graph values ----------------------------------------------------------

int BarGraphAnimalCount(const FarmRecord& farm) {
    // A crop farm keeps no animals, whatever herd counts its record holds:
    // its bars are the farm's own emissions.
    if (farm.FarmType == FarmTypes::Crop) return 1;
    int count = farm.YoungHeifers;
    if (farm.Cows > 0) {
        count = farm.Cows;
    } else if (farm.FinishingCattle > 0) {
        count = farm.FinishingCattle;
    } else if (farm.OlderHeifers + farm.Stockers > 0) {
        count = farm.OlderHeifers + farm.Stockers;
    }
    return count > 0 ? count : 1;
}

void FillBarGraphValues(const FarmRecord& farm) {
    // Reads: herd counts (48/1-3, 59/1-2), AmmoniaStats, MethaneStats,
    // NitrousOxideStats. Writes: BarGraphValues.
    const float count = static_cast<float>(BarGraphAnimalCount(farm));
    for (int gas = 1; gas <= 3; ++gas)
        for (int slot = 1; slot <= 4; ++slot) BarGraphValues(2, gas, slot) = BarGraphValues(1, gas, slot);

    const YearStats<12>* stats[3] = {&AmmoniaStats, &MethaneStats, &NitrousOxideStats};
    for (int gas = 1; gas <= 3; ++gas) {
        const YearStats<12>& s = *stats[gas - 1];
        auto mean = [&s](Source source) { return s(MeanHeadRow(source), StatEntry::Mean); };
        BarGraphValues(1, gas, 1) = kDaysPerYearF * mean(Source::Housing) / count;
        BarGraphValues(1, gas, 2) = kDaysPerYearF * mean(Source::Storage) / count;
        // Field; nitrous oxide adds the indirect emission kept in the
        // housing-and-storage series.
        const float field =
            gas == 3 ? mean(Source::Field) + mean(Source::HousingAndStorage) : mean(Source::Field);
        BarGraphValues(1, gas, 3) = kDaysPerYearF * field / count;
        BarGraphValues(1, gas, 4) = kDaysPerYearF * mean(Source::Grazing) / count;
    }
}

QString CleanBaseName(const QString& text) {
    // Leading blanks go: the farm file reads its output name from the first
    // character that is no blank, so a name written with them would not
    // read back as the name the files were given.
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == QLatin1Char(' ')) ++start;
    QString name = text.mid(start, kBaseNameLength);
    qsizetype end = name.size();
    // A dot in the first place is kept, for the run to refuse (its files
    // would be hidden); else the first dot, and the first blank, end the
    // name.
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot > 0) end = std::min(end, dot);
    const qsizetype blank = name.indexOf(QLatin1Char(' '));
    if (blank > 0) end = std::min(end, blank);
    return name.left(end);
}

// ---- Construction ----------------------------------------------------------------

CRunSim::CRunSim(QWidget* parent) : QDialog(parent) {
    // Every construction switches the four outputs on and clears the stop request.
    OptionalOutputEnabled = kOutputOn;
    ReportOutputEnabled = kOutputOn;
    SummaryOutputEnabled = kOutputOn;
    ParameterOutputEnabled = kOutputOn;
    RunStopRequested = 0;

    setWindowTitle(QStringLiteral("Determine Emissions"));
    setObjectName("runSimDialog");

    auto makeEdit = [this](const char* name, bool readOnly, int maxLength) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setReadOnly(readOnly);
        if (maxLength > 0) edit->setMaxLength(maxLength);
        return edit;
    };
    auto makeButton = [this](const char* name, const QString& text) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(name);
        button->setAutoDefault(false);
        return button;
    };
    auto makeCheck = [this](const char* name, const QString& text) {
        auto* check = new QCheckBox(text, this);
        check->setObjectName(name);
        return check;
    };

    m_farmNameEdit = makeEdit("farmName", true, kRunNameLength);
    m_location = makeButton("location", QStringLiteral("Location  "));
    m_weatherNameEdit = makeEdit("weatherName", true, kRunNameLength);
    // The field holds no more than the files are named by, and is no wider.
    m_baseNameEdit = makeEdit("baseName", false, kBaseNameLength);
    m_baseNameEdit->setMaximumWidth(
        m_baseNameEdit->fontMetrics().horizontalAdvance(QString(kBaseNameLength + 1, QLatin1Char('W'))));
    m_metric = new QRadioButton(QStringLiteral("Metric"), this);
    m_metric->setObjectName("metric");
    m_english = new QRadioButton(QStringLiteral("English"), this);
    m_english->setObjectName("english");
    m_summaryReport = makeCheck("summaryReport", QStringLiteral("Summary report"));
    m_fullReport = makeCheck("fullReport", QStringLiteral("Full report"));
    m_inputParameters = makeCheck("inputParameters", QStringLiteral("Input parameters"));
    m_optionalDetails = makeCheck("optionalDetails", QStringLiteral("Optional details"));
    m_summaryNameEdit = makeEdit("summaryName", true, 0);
    m_reportNameEdit = makeEdit("reportName", true, 0);
    m_parameterNameEdit = makeEdit("parameterName", true, 0);
    m_optionalNameEdit = makeEdit("optionalName", true, 0);
    m_summaryTables = makeButton("summaryTables", QStringLiteral("Summary tables"));
    m_reportTables = makeButton("reportTables", QStringLiteral("Report tables"));
    m_parameterTables = makeButton("parameterTables", QStringLiteral("Parameter tables"));
    m_optionalTables = makeButton("optionalTables", QStringLiteral("Optional tables"));
    m_outputTitleEdit = makeEdit("outputTitle", false, kTitleLength);
    m_determineEmissions = makeButton("determineEmissions", QStringLiteral("Determine Emissions"));
    m_determineEmissions->setDefault(true);
    m_showOutput = makeButton("showOutput", QStringLiteral("Show Output"));
    m_cancel = makeButton("cancel", QStringLiteral("Cancel"));
    m_yearsShown = new QLabel(this);
    m_yearsShown->setObjectName("yearsShown");
    // It says why a weather file holds no year, which can take a few lines.
    m_yearsShown->setTextFormat(Qt::PlainText);
    m_yearsShown->setWordWrap(true);
    // On a small screen a long message scrolls inside the line, so that the
    // rest of the dialog stays on the screen. The line is never narrower
    // than its longest word.
    m_yearsArea = new YearsLineArea(this);
    m_yearsArea->setObjectName("yearsArea");
    m_yearsArea->setFrameShape(QFrame::NoFrame);
    m_yearsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_yearsArea->setWidgetResizable(true);
    m_yearsArea->setWidget(m_yearsShown);
    // The line shows on the dialog's own background, as any label.
    m_yearsArea->viewport()->setAutoFillBackground(false);
    m_yearsShown->setAutoFillBackground(false);
    m_yearsArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    InstallDialogHelp(this, kRunSimTemplate);

    // Layout: files, units, outputs with their tables, title, buttons.
    auto* files = new QGroupBox(QStringLiteral(" Files Selected"), this);
    auto* filesGrid = new QGridLayout(files);
    filesGrid->addWidget(new QLabel(QStringLiteral("Farm "), files), 0, 0);
    filesGrid->addWidget(m_farmNameEdit, 0, 1);
    filesGrid->addWidget(m_location, 1, 0);
    filesGrid->addWidget(m_weatherNameEdit, 1, 1);
    filesGrid->addWidget(m_yearsArea, 2, 1);
    filesGrid->addWidget(new QLabel(QStringLiteral("Output"), files), 3, 0);
    filesGrid->addWidget(m_baseNameEdit, 3, 1, Qt::AlignLeft);

    auto* units = new QGroupBox(QStringLiteral(" Measurement Units "), this);
    auto* unitsLayout = new QVBoxLayout(units);
    unitsLayout->addWidget(m_metric);
    unitsLayout->addWidget(m_english);
    unitsLayout->addStretch();

    auto* outputs = new QGroupBox(QStringLiteral(" Output Requested"), this);
    auto* outputsGrid = new QGridLayout(outputs);
    const std::initializer_list<std::tuple<QCheckBox*, QLineEdit*, QPushButton*>> rows = {
        {m_summaryReport, m_summaryNameEdit, m_summaryTables},
        {m_fullReport, m_reportNameEdit, m_reportTables},
        {m_inputParameters, m_parameterNameEdit, m_parameterTables},
        {m_optionalDetails, m_optionalNameEdit, m_optionalTables}};
    int row = 0;
    for (const auto& [check, edit, tables] : rows) {
        outputsGrid->addWidget(check, row, 0);
        outputsGrid->addWidget(edit, row, 1);
        outputsGrid->addWidget(tables, row, 2);
        ++row;
    }

    auto* title = new QGroupBox(QStringLiteral(" Output Title "), this);
    auto* titleLayout = new QVBoxLayout(title);
    titleLayout->addWidget(m_outputTitleEdit);

    auto* top = new QHBoxLayout;
    // The units take the width they ask for and the files the rest, which
    // is at least what the years line asks for (a ratio of stretch factors
    // would give the files less than that and wrap the line).
    top->addWidget(files, 1);
    top->addWidget(units, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_determineEmissions);
    buttons->addWidget(m_showOutput);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(outputs);
    layout->addWidget(title);
    layout->addLayout(buttons);

    // Message map.
    connect(m_determineEmissions, &QPushButton::clicked, this, &CRunSim::OnDetermineEmissions);
    connect(m_showOutput, &QPushButton::clicked, this, &CRunSim::OnShowOutput);
    connect(m_optionalTables, &QPushButton::clicked, this, &CRunSim::OnOptionalTables);
    connect(m_reportTables, &QPushButton::clicked, this, &CRunSim::OnReportTables);
    connect(m_summaryTables, &QPushButton::clicked, this, &CRunSim::OnSummaryTables);
    connect(m_parameterTables, &QPushButton::clicked, this, &CRunSim::OnParameterTables);
    connect(m_location, &QPushButton::clicked, this, &CRunSim::OnLocation);
    connect(m_cancel, &QPushButton::clicked, this, &CRunSim::OnCancelButton);
    connect(m_optionalDetails, &QCheckBox::clicked, this, &CRunSim::OnOptionalDetails);
    connect(m_fullReport, &QCheckBox::clicked, this, &CRunSim::OnFullReport);
    connect(m_summaryReport, &QCheckBox::clicked, this, &CRunSim::OnSummaryReport);
    connect(m_inputParameters, &QCheckBox::clicked, this, &CRunSim::OnInputParameters);
    connect(m_metric, &QRadioButton::clicked, this, &CRunSim::OnMetric);
    connect(m_english, &QRadioButton::clicked, this, &CRunSim::OnEnglish);
    m_baseNameEdit->installEventFilter(this);
    // The base name is typed in upper case, and the file names follow it as
    // it is typed: what the dialog shows is what a run started now writes.
    // The field keeps the text as typed (a blank or dot may be followed by
    // more) until it is left.
    connect(m_baseNameEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            const int cursor = m_baseNameEdit->cursorPosition();
            m_baseNameEdit->setText(upper);
            m_baseNameEdit->setCursorPosition(cursor);
        }
        SetOutputFileNames(CleanBaseName(upper));
    });
}

FarmHost* CRunSim::Host() const {
    return dynamic_cast<FarmHost*>(parentWidget());
}

// ---- Data exchange -----------------------------------------------------------------

void CRunSim::FillControls() {
    m_farmNameEdit->setText(m_farmName);
    m_weatherNameEdit->setText(m_weatherName);
    m_baseNameEdit->setText(m_baseName);
    m_summaryNameEdit->setText(m_summaryName);
    m_reportNameEdit->setText(m_reportName);
    m_optionalNameEdit->setText(m_optionalName);
    m_parameterNameEdit->setText(m_parameterName);
    m_outputTitleEdit->setText(m_outputTitle);
    // No radio button is checked for a choice outside the group.
    m_metric->setAutoExclusive(false);
    m_english->setAutoExclusive(false);
    m_metric->setChecked(m_unitChoice == 0);
    m_english->setChecked(m_unitChoice == 1);
    m_metric->setAutoExclusive(true);
    m_english->setAutoExclusive(true);
}

void CRunSim::ReadControls() {
    m_farmName = m_farmNameEdit->text();
    m_weatherName = m_weatherNameEdit->text();
    // The name the run takes from the field, also while it is being typed.
    m_baseName = CleanBaseName(m_baseNameEdit->text());
    m_summaryName = m_summaryNameEdit->text();
    m_reportName = m_reportNameEdit->text();
    m_optionalName = m_optionalNameEdit->text();
    m_parameterName = m_parameterNameEdit->text();
    m_outputTitle = m_outputTitleEdit->text();
    m_unitChoice = m_metric->isChecked() ? 0 : (m_english->isChecked() ? 1 : -1);
}

// ---- Opening: the farm's settings, the outputs asked for, the weather count -----------

int CRunSim::DoModal() {
    OnInitDialog();
    return exec();
}

void CRunSim::OnInitDialog() {
    // The farm record's run settings.
    LoadRunSettings();
    // Only the summary report is asked for at every opening.
    m_summaryReport->setChecked(true);
    m_fullReport->setChecked(false);
    m_inputParameters->setChecked(false);
    m_optionalDetails->setChecked(false);
    m_keptTitle = m_outputTitle;
    // The weather file's years and header values.
    m_weatherName = m_weatherNameEdit->text();
    CountWeather(m_weatherName);
    // The output file names, the dialog centred on its owner, the focus.
    FillControls();
    ShowYears();
    MakeOutputFileNames();
    if (QWidget* owner = parentWidget()) {
        SizeToScreen();
        CentreOnOwner(*this, *owner->window());
    }
    // The focus on the first field a user types in, the output name (the
    // farm and weather fields before it are read-only), its text selected
    // so that a name typed at once replaces it.
    m_baseNameEdit->setFocus(Qt::TabFocusReason);
    m_baseNameEdit->selectAll();
}

void CRunSim::LoadRunSettings() {
    // Reads: weather file name (line 3), output base name (line 4),
    // RequestedYears (5/1), UnitSystem (5/6).
    if (CurrentFarmRecord == nullptr) return;
    const FarmRecord& farm = *CurrentFarmRecord;
    m_weatherName = FieldFileName(farm.WeatherFileName);
    m_baseName = FieldFileName(farm.OutputBaseName);
    m_summaryName = m_baseName + ".SMR";
    m_reportName = m_baseName + ".RPT";
    m_optionalName = m_baseName + ".OPT";
    m_parameterName = m_baseName + ".PAR";
    m_requestedYears = farm.RequestedYears;
    m_unitChoice = farm.UnitSystem - 1;
    if (ResultsAvailable == 0) m_storedUnits = m_unitChoice + 1;
    FillControls();
}

// ---- Choosing the weather file, naming the output files -------------------------------

QString CRunSim::ChooseInputFile(int kind) {
    if (kind != 1) return {};
    const FarmHost* host = Host();
    return ChooseWeatherFile(this, host != nullptr ? host->GetDataDir() : QString());
}

void CRunSim::OnLocation() {
    const QString current = QDir::currentPath();
    const QString name = ChooseInputFile(1);
    if (!name.isEmpty()) {
        m_weatherNameEdit->setText(name);
        CountWeather(name);
        ReadControls();
        // The weather file is kept as it is chosen; the output name typed
        // goes into the farm with a run, and Cancel drops it.
        RunSettings settings = Settings();
        if (CurrentFarmRecord != nullptr)
            settings.OutputBaseName = std::string(FieldText(CurrentFarmRecord->OutputBaseName));
        StoreSettings(settings);
        ShowYears();
    }
    QDir::setCurrent(current);
}

void CRunSim::CountWeather(const QString& name) {
    // The weather file is looked up and counted as the run finds it: in the
    // current folder, else in the program folder.
    const WeatherFileInfo weather = CountWeatherFile(name.toStdString());
    m_yearsAvailable = weather.Years;
    m_weatherProblem = QString::fromStdString(weather.Problem);
    // A file that cannot be read leaves the header values as they were.
    if (weather.Problem.empty()) {
        m_weatherHeader[0] = weather.Latitude;
        m_weatherHeader[1] = weather.Elevation;
        m_weatherHeader[2] = weather.RainNitrogen;
    }
}

void CRunSim::ShowYears() {
    if (!m_weatherProblem.isEmpty())
        m_yearsShown->setText(
            QStringLiteral("Years: %1 requested. %2").arg(m_requestedYears).arg(m_weatherProblem));
    else
        m_yearsShown->setText(QStringLiteral("Years: %1 requested, %2 in the weather file")
                                  .arg(m_requestedYears)
                                  .arg(m_yearsAvailable));
    // The area asks for the width of the line it now shows: the layout
    // keeps the size it asked for before until told.
    m_yearsArea->updateGeometry();
    FitYearsLine();
    // An open dialog whose line took more or fewer lines takes the height
    // they need, and stays wholly on the screen.
    if (isVisible() && !m_fittingYearsLine) {
        SizeToScreen();
        KeepOnScreen(*this);
    }
}

void CRunSim::SizeToScreen() {
    // As large as the contents ask for, up to the screen's available area
    // (QWidget::adjustSize stops at two thirds of the screen, which wraps the
    // years line on a small screen and leaves room unused below it).
    QSize size = sizeHint();
    const QRect area = AvailableScreenArea(*this);
    if (area.isValid()) size = size.boundedTo(area.size().shrunkBy(WindowFrameMargins(*this)));
    resize(size.expandedTo(minimumSizeHint()));
}

void CRunSim::FitYearsLine() {
    QLabel& line = *m_yearsShown;
    const int margins = 2 * line.margin();
    const int frame = line.frameWidth() * 2;
    const int bar = m_yearsArea->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_yearsArea);
    // The line is never narrower than its longest word.
    const int least = line.minimumSizeHint().width();
    // The line's height for its text at a width, measured here: a wrapped
    // label inside a scroll area tells the layout no height for its width.
    // The line has its width once the dialog is shown.
    if (!isVisible()) {
        m_yearsArea->setMinimumWidth(least);
        return;
    }
    auto heightAt = [&](int width) {
        const QRect text = line.fontMetrics().boundingRect(
            QRect(0, 0, std::max(1, std::max(width, least) - margins - frame), 1 << 20), Qt::TextWordWrap,
            line.text());
        return text.height() + margins + frame;
    };
    const int width = m_yearsArea->width();
    int lineHeight = heightAt(width);
    int shown = lineHeight;
    bool scrolls = false;
    // The screen's room for the line: the available area's height less the
    // rest of the dialog at its least height, its frame included.
    const QRect area = AvailableScreenArea(*this);
    if (area.isValid()) {
        const int rest = FrameSize(*this, minimumSizeHint()).height() - m_yearsArea->minimumHeight();
        const int oneLine = line.fontMetrics().height() + margins + frame;
        const int room = std::max(oneLine, area.height() - rest);
        // A scroll bar beside the text makes it narrower, and taller.
        if (lineHeight > room) {
            lineHeight = heightAt(width - bar);
            shown = room;
            scrolls = true;
        }
    }
    if (line.minimumHeight() != lineHeight) line.setMinimumHeight(lineHeight);
    const int areaWidth = least + (scrolls ? bar : 0);
    if (m_yearsArea->height() != shown || m_yearsArea->minimumHeight() != shown ||
        m_yearsArea->minimumWidth() != areaWidth) {
        m_yearsArea->setMinimumWidth(areaWidth);
        m_yearsArea->setFixedHeight(shown);
        // Laid out at once, so that the dialog's least size counts it (the
        // dialog grows to it here, and comes back without fitting again).
        const QScopedValueRollback<bool> fitting(m_fittingYearsLine, true);
        for (QLayout* box : {m_yearsArea->parentWidget()->layout(), layout()}) {
            box->invalidate();
            box->activate();
        }
    }
}

void CRunSim::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Laid out now, before it appears: the years line as tall as its text
    // needs at its width (as the screen allows), the dialog as tall as that
    // makes it and no taller, whatever line an earlier opening showed,
    // centred on its owner and wholly on the screen.
    FitYearsLine();
    SizeToScreen();
    // The dialog's width can differ from the one the line was fitted at, and
    // so the line's height, and the dialog's with it.
    FitYearsLine();
    SizeToScreen();
    if (const QWidget* owner = parentWidget()) CentreOnOwner(*this, *owner->window());
}

void CRunSim::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (!m_fittingYearsLine) FitYearsLine();
}

void CRunSim::MakeOutputFileNames() {
    m_baseName = CleanBaseName(m_baseNameEdit->text());
    // Only the name controls are refilled: text typed elsewhere stays.
    m_baseNameEdit->setText(m_baseName);
    SetOutputFileNames(m_baseName);
    EnableNameEdits();
}

void CRunSim::SetOutputFileNames(const QString& baseName) {
    m_summaryName = baseName + ".SMR";
    m_reportName = baseName + ".RPT";
    m_parameterName = baseName + ".PAR";
    m_optionalName = baseName + ".OPT";
    m_summaryNameEdit->setText(m_summaryName);
    m_reportNameEdit->setText(m_reportName);
    m_parameterNameEdit->setText(m_parameterName);
    m_optionalNameEdit->setText(m_optionalName);
}

void CRunSim::EnableNameEdits() {
    m_optionalNameEdit->setEnabled(m_optionalDetails->isChecked());
    m_summaryNameEdit->setEnabled(m_summaryReport->isChecked());
    m_parameterNameEdit->setEnabled(m_inputParameters->isChecked());
    m_reportNameEdit->setEnabled(m_fullReport->isChecked());
}

void CRunSim::OnOptionalDetails() {
    m_optionalNameEdit->setEnabled(m_optionalDetails->isChecked());
}

void CRunSim::OnFullReport() {
    m_reportNameEdit->setEnabled(m_fullReport->isChecked());
}

void CRunSim::OnSummaryReport() {
    m_summaryNameEdit->setEnabled(m_summaryReport->isChecked());
}

void CRunSim::OnInputParameters() {
    m_parameterNameEdit->setEnabled(m_inputParameters->isChecked());
}

// ---- Storing the settings into the farm record ----------------------------------------

RunSettings CRunSim::Settings() const {
    RunSettings settings;
    settings.WeatherFileName = m_weatherName.toStdString();
    settings.OutputBaseName = m_baseName.toStdString();
    settings.RequestedYears = m_requestedYears;
    settings.UnitSystem = m_unitChoice + 1;
    return settings;
}

WeatherFileInfo CRunSim::CountedWeather() const {
    WeatherFileInfo weather;
    weather.Years = m_yearsAvailable;
    weather.Latitude = m_weatherHeader[0];
    weather.Elevation = m_weatherHeader[1];
    weather.RainNitrogen = m_weatherHeader[2];
    weather.Problem = m_weatherProblem.toStdString();
    return weather;
}

bool CRunSim::StoreRunSettings() {
    return StoreSettings(Settings());
}

bool CRunSim::StoreSettings(const RunSettings& settings) {
    // Writes: weather file name, output base name, WeatherFileYears,
    // NumberOfYears, FirstWeatherYear, UnitSystem and the three weather-header
    // fields. RequestedYears is never written.
    if (CurrentFarmRecord == nullptr) return false;
    FarmRecord& farm = *CurrentFarmRecord;
    // A weather file that could not be counted gives no years or header
    // values: the farm keeps those it has, rather than 0 years from 1.
    const int fileYears = farm.WeatherFileYears;
    const int firstYear = farm.FirstWeatherYear;
    const int simulatedYears = farm.NumberOfYears;
    const float header[3] = {farm.WeatherLatitude, farm.WeatherElevation, farm.RainNitrogen};
    if (!::StoreRunSettings(farm, settings, CountedWeather())) return false;
    if (!m_weatherProblem.isEmpty()) {
        farm.WeatherFileYears = fileYears;
        farm.FirstWeatherYear = firstYear;
        farm.NumberOfYears = simulatedYears;
        farm.WeatherLatitude = header[0];
        farm.WeatherElevation = header[1];
        farm.RainNitrogen = header[2];
    }
    m_storedUnits = settings.UnitSystem;
    return true;
}

void CRunSim::OnMetric() {
    ReadControls();
    if (CurrentFarmRecord != nullptr)
        CurrentFarmRecord->UnitSystem = static_cast<std::int8_t>(m_unitChoice + 1);
    if (FarmHost* host = Host()) host->SetUnits(m_unitChoice + 1);
}

void CRunSim::OnEnglish() {
    OnMetric();
}

// ---- The run: controls locked, the run sequence, its end ------------------------------

void CRunSim::LockControls() {
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_optionalDetails, m_fullReport, m_summaryReport, m_inputParameters, m_location,
             m_determineEmissions, m_baseNameEdit, m_metric, m_english, m_showOutput, m_optionalTables,
             m_reportTables, m_summaryTables, m_parameterTables})
        control->setEnabled(false);
    m_running = 1;
    repaint();
}

void CRunSim::UnlockControls() {
    m_running = 0;
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_optionalDetails, m_fullReport, m_summaryReport, m_inputParameters, m_location,
             m_determineEmissions, m_baseNameEdit, m_metric, m_english, m_showOutput, m_optionalTables,
             m_reportTables, m_summaryTables, m_parameterTables})
        control->setEnabled(true);
    repaint();
}

void CRunSim::SetRunCursor(int state) {
    if (state == kWaitCursor) {
        if (QApplication::overrideCursor() == nullptr) QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
    }
}

template <typename Step>
bool CRunSim::Guarded(Step step) {
    // A fatal model message or a weather-file error has shown its own box
    // before throwing; nothing may leave the button's handler.
    try {
        step();
        return true;
    } catch (const CUserException&) {
    } catch (const std::exception&) {
    } catch (...) {
    }
    EndFailedRun();
    return false;
}

void CRunSim::EndFailedRun() {
    ::EndFailedRun();
    SetRunCursor(0);
    UnlockControls();
}

void CRunSim::OnDetermineEmissions() {
    // The settings and choices of the dialog make the run's request: the
    // farm in use and its file, the weather file as counted when it was
    // chosen, the output name, title, units and switches.
    ReadControls();
    if (CurrentFarmRecord == nullptr) return;
    RunRequest request;
    request.Farm = CurrentFarmRecord;
    if (FarmHost* host = Host()) request.FarmFile = host->FarmFileLocation().toStdString();
    request.Settings = Settings();
    request.Weather = CountedWeather();
    request.Title = m_outputTitle.left(kTitleLength).toStdString();
    request.ReportOutput = m_fullReport->isChecked();
    request.OptionalOutput = m_optionalDetails->isChecked();
    request.SummaryOutput = m_summaryReport->isChecked();
    request.ParameterOutput = m_inputParameters->isChecked();
    request.Starting = [this] {
        LockControls();
        SetRunCursor(kWaitCursor);
    };
    // A refused run leaves the dialog as it was; a run that began gives the
    // controls back whether it finished or not, and after a failure the
    // dialog stays open.
    const RunOutcome outcome = DetermineEmissions(request);
    if (outcome.SettingsStored) {
        m_storedUnits = request.Settings.UnitSystem;
        m_keptTitle = m_outputTitle;
    }
    if (outcome.End == RunEnd::Finished || outcome.End == RunEnd::Failed) {
        SetRunCursor(0);
        UnlockControls();
    }
    // A failed run opens no document, but it has rewritten the warning file
    // with the warnings written before it stopped.
    if (outcome.End == RunEnd::Failed) {
        RefreshWarningDocument();
        ForgetRemovedOutputs();
    }
    if (!outcome.Succeeded()) return;
    if (BarGraphCtrl == 0) ShowBarGraph();
    OpenOutputDocuments();
}

// ---- The bar graph and footprint windows ----------------------------------------------

void CRunSim::ShowBarGraph() {
    accept();
    if (CurrentFarmRecord != nullptr) FillBarGraphValues(*CurrentFarmRecord);
    if (m_pBargraph) delete m_pBargraph;
    CreateBarGraphWindow();
}

// The result windows belong to the main window, so that they stay above it
// and outlive this dialog's modal loop.
void CRunSim::CreateBarGraphWindow() {
    m_pBargraph = new CBargraph(parentWidget() != nullptr ? parentWidget() : this);
    m_pBargraph->show();
}

void CRunSim::ShowFootprints() {
    if (m_pFootPrint) delete m_pFootPrint;
    CreateFootprintWindow();
}

void CRunSim::CreateFootprintWindow() {
    m_pFootPrint = new CFootPrint(parentWidget() != nullptr ? parentWidget() : this);
    m_pFootPrint->show();
}

// ---- Opening the output files as documents --------------------------------------------

void CRunSim::SetOutputDocTitle(CNexulDoc* document, int kind) {
    static const char* const kPrefixes[] = {"",
                                            "OPTIONAL OUTPUT - ",
                                            "FULL OUTPUT - ",
                                            "SUMMARY OUTPUT - ",
                                            kWarningTitlePrefix,
                                            "INPUT PARAMETERS - "};
    if (document == nullptr || kind < kOptional || kind > kParameters) return;
    // The prefix goes before the file's name, the title a document is given
    // on opening (the warning file's already carries its prefix).
    document->SetTitle(QString::fromLatin1(kPrefixes[kind]) + QFileInfo(document->GetPathName()).fileName());
}

void CRunSim::OpenOutputDocuments() {
    accept();
    ReadControls();
    OpenOutputsFromFrame();
}

std::vector<std::pair<QString, int>> CRunSim::OutputsToOpen() const {
    std::vector<std::pair<QString, int>> files;
    const std::pair<const QString*, int> outputs[] = {{&m_optionalName, kOptional},
                                                      {&m_reportName, kReport},
                                                      {&m_summaryName, kSummary},
                                                      {&m_parameterName, kParameters}};
    for (const auto& [name, kind] : outputs)
        if (QFileInfo(*name).isFile()) files.emplace_back(*name, kind);
    if (WarningFileState == kWarningWritten && QFileInfo(QString::fromLatin1(kWarningFileName)).isFile())
        files.emplace_back(QString::fromLatin1(kWarningFileName), kWarning);
    return files;
}

void CRunSim::ForgetRemovedOutputs() {
    FarmHost* host = Host();
    if (host == nullptr) return;
    // A run deletes an output file it no longer writes: the recent-file
    // list offers it no more.
    for (const QString* name : {&m_optionalName, &m_reportName, &m_summaryName, &m_parameterName})
        if (!name->isEmpty()) host->ForgetRemovedFile(*name);
    host->ForgetRemovedFile(QString::fromLatin1(kWarningFileName));
}

void CRunSim::OpenOutputsFromFrame() {
    FarmHost* host = Host();
    if (host == nullptr) return;
    ForgetRemovedOutputs();
    bool warningOpened = false;
    for (const auto& [name, kind] : OutputsToOpen()) {
        SetOutputDocTitle(host->OpenReportDocument(name), kind);
        warningOpened = warningOpened || kind == kWarning;
    }
    // A run without warnings leaves an empty warning file: a window still
    // open on it shows that, not the warnings of an earlier run.
    if (!warningOpened) RefreshWarningDocument();
}

void CRunSim::RefreshWarningDocument() {
    if (FarmHost* host = Host())
        SetOutputDocTitle(host->RefreshOpenDocument(QString::fromLatin1(kWarningFileName)), kWarning);
}

QString CRunSim::NothingToShow() const {
    if (!OutputsToOpen().empty()) return {};
    // Without an output name the names are extensions alone (".SMR"), which
    // no run writes: there is no file to name.
    const bool unnamed = m_summaryName.lastIndexOf(QLatin1Char('.')) == 0;
    if (unnamed && FarmLoaded == 0)
        return QStringLiteral(
            "There is no finished run to show: no farm is loaded (Input > Select Input Files "
            "chooses one).");
    if (unnamed)
        return QStringLiteral(
            "There is no finished run to show: the farm has no output name (line 4 of the "
            "farm file), which names its output files.");
    const QString files = QStringLiteral("%1, %2, %3 and %4")
                              .arg(m_optionalName, m_reportName, m_summaryName, m_parameterName);
    if (ResultsAvailable == 1)
        return QStringLiteral("There is no output to show: the last run wrote none of the output files %1.")
            .arg(files);
    return QStringLiteral("There is no finished run to show: none of the output files %1 is in %2.")
        .arg(files, QDir::toNativeSeparators(QDir::currentPath()));
}

// ---- Show Output: a re-summary in other units, then the documents ---------------------

void CRunSim::OnShowOutput() {
    if (ResultsAvailable == 1) {
        ReadControls();
        if (m_storedUnits != m_unitChoice + 1) {
            if (!StoreRunSettings()) return;
            const bool done = Guarded([this] {
                SetRunCursor(kWaitCursor);
                ReissueSummary();
                SetRunCursor(0);
            });
            if (!done) return;
        }
    } else if (!OutputsToOpen().empty()) {
        // The results of the run that wrote the files are not held after a
        // restart: with other units chosen, the farm is run again and the
        // files there are written anew in those units.
        ReadControls();
        if (m_storedUnits != m_unitChoice + 1) {
            m_optionalDetails->setChecked(QFileInfo(m_optionalName).isFile());
            m_fullReport->setChecked(QFileInfo(m_reportName).isFile());
            m_summaryReport->setChecked(QFileInfo(m_summaryName).isFile());
            m_inputParameters->setChecked(QFileInfo(m_parameterName).isFile());
            OnDetermineEmissions();
            return;
        }
    }
    // With nothing to open the dialog says so and stays.
    const QString nothing = NothingToShow();
    if (!nothing.isEmpty()) {
        platform::ShowMessage(nothing.toStdString());
        return;
    }
    accept();
    OpenOutputsFromFrame();
}

// ---- Cancel (or stop a run) and the table choice dialogs ------------------------------

void CRunSim::OnCancelButton() {
    // Cancel keeps nothing the dialog holds and checks nothing (the weather
    // file chosen and the unit system were stored when they were chosen).
    if (m_running != 1) {
        reject();
        return;
    }
    const auto answer = QMessageBox::question(this, QString::fromLatin1(kApplicationName),
                                              QStringLiteral("Do you really want to stop the simulation?"),
                                              QMessageBox::Yes | QMessageBox::No);
    repaint();
    if (answer == QMessageBox::Yes) {
        UnlockControls();
        RunStopRequested = 1;
    }
}

void CRunSim::reject() {
    m_outputTitle = m_keptTitle;
    QDialog::reject();
}

void CRunSim::OnOptionalTables() {
    if (CurrentFarmRecord == nullptr) return;
    COptDlg dialog(CurrentFarmRecord, this);
    dialog.exec();
}

void CRunSim::OnReportTables() {
    CRptTables dialog(this);
    dialog.exec();
}

void CRunSim::OnSummaryTables() {
    CSmrDlg dialog(this);
    dialog.exec();
}

void CRunSim::OnParameterTables() {
    CParTbl dialog(this);
    dialog.exec();
}

// ---- Keys ------------------------------------------------------------------------------

void CRunSim::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CRunSim::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_baseNameEdit && event->type() == QEvent::FocusOut) MakeOutputFileNames();
    return QDialog::eventFilter(watched, event);
}
