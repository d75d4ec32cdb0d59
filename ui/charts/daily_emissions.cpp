// The daily emission chart window: the data set, the document, the form of
// series buttons and the split child window.
#include "ui/charts/daily_emissions.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "farmdata/run_state.h"
#include "ui/charts/daily_plot.h"
#include "ui/help.h"
#include "ui/main_frame.h"
#include "ui/nexul_app.h"
#include "ui/toolbar_icons.h"

namespace {

const char* const kSeriesTitles[kChartSeriesCount] = {
    "Daily methane emission from animal housing and manure storage",
    "Daily methane emission from production system",
    "Daily smog forming VOC emission from silos",
    "Daily smog forming VOC emission from production system",
    "Daily carbon dioxide emission from animal housing and manure storage",
    "Daily net carbon dioxide emission from production system",
    "Daily greenhouse gas emission (CO2e) from animal housing and manure storage",
    "Daily net greenhouse gas emission (CO2e) from production system",
    "      ",
    "      ",
    "Daily ammonia emission from animal housing and manure storage",
    "Daily ammonia emission from production system",
    "Daily hydrogen sulfide emission from animal housing and manure storage",
    "Daily hydrogen sulfide emission from production system",
    "      ",
    "      ",
    "      ",
};

const char* const kButtonTexts[kChartSeriesCount] = {
    "Facility methane emission",
    "Farm methane emission",
    "Silage VOC emission",
    "Farm VOC emission",
    "Facility carbon dioxide emission",
    "Net farm carbon dioxide emission",
    "Facility greenhouse gas emission",
    "Net farm greenhouse gas emission",
    "Daily facility CO2 emission",
    "Daily farm CO2 emission",
    "Facility ammonia emission",
    "Farm ammonia emission",
    "Facility hydrogen sulfide emission",
    "Farm hydrogen sulfide emission",
    "",
    "",
    "",
};

// The visible buttons from top to bottom; the others are hidden.
constexpr int kVisibleOrder[] = {10, 11, 12, 13, 2, 3, 0, 1, 4, 6, 7};

constexpr int kEnglishUnits = 2;

}  // namespace

// ---- CDailyEmissionSet ----------------------------------------------------------

CDailyEmissionSet::CDailyEmissionSet() {
    for (int s = 0; s < kChartSeriesCount; ++s) m_seriesTitles[s] = QString::fromLatin1(kSeriesTitles[s]);
}

bool CDailyEmissionSet::Load(const QString& path, int units) {
    const bool english = units == kEnglishUnits;
    const double factor = english ? kChartPoundsPerKilogram : 1.0;
    const QString suffix = english ? QStringLiteral(" (lb)") : QStringLiteral(" (kg)");
    for (int s = 0; s < kChartSeriesCount; ++s) {
        m_values[s].fill(0);
        m_kind[s] = s < kDailySeriesCount ? 1 : 2;
        m_seriesTitles[s] = QString::fromLatin1(kSeriesTitles[s]) + suffix;
    }
    m_problem.clear();

    // Read the whole file first: nothing is stored unless all of it reads.
    std::vector<ChartSeries> read(kChartSeriesCount);
    std::string title;
    CChartDataFile file(path.toStdString());
    const QString name = path;
    if (!file.OpenWithTitle(title)) {
        m_problem = QStringLiteral("No daily emission data in %1: run the simulation first.").arg(name);
        return false;
    }
    std::strncpy(m_title, title.c_str(), kChartTitleLength);
    m_title[kChartTitleLength] = '\0';
    for (int s = 0; s < kChartSeriesCount; ++s) {
        if (!file.ReadSeries(read[s])) {
            m_problem =
                QStringLiteral("%1 is malformed: series %2 is incomplete or holds more than its numbers.")
                    .arg(name)
                    .arg(s + 1);
            m_title[0] = '\0';
            return false;
        }
    }
    file.Close();

    // Values as whole hundredths, truncated toward zero; a value that is not
    // finite or does not fit an int makes the file malformed.
    constexpr double kLowest = std::numeric_limits<int>::min();
    constexpr double kHighest = std::numeric_limits<int>::max();
    for (int s = 0; s < kChartSeriesCount; ++s) {
        const int count = s < kDailySeriesCount ? kChartSeriesValues : kAnnualValues;
        for (int i = 0; i < count; ++i) {
            const double value = std::trunc(static_cast<double>(read[s][i]) * factor);
            if (!std::isfinite(value) || value < kLowest || value > kHighest) {
                for (auto& series : m_values) series.fill(0);
                m_title[0] = '\0';
                m_problem = QStringLiteral(
                                "%1 is malformed: value %2 of series %3 is not a number the plot can hold.")
                                .arg(name)
                                .arg(i + 1)
                                .arg(s + 1);
                return false;
            }
            m_values[s][i] = static_cast<int>(value);
        }
    }
    return true;
}

// ---- CChartDoc ------------------------------------------------------------------

bool CChartDoc::OnOpenDocument(const QString& path) {
    m_pathName = path;
    SetTitle(QFileInfo(path).fileName());
    return true;
}

void CChartDoc::SetTitle(const QString& title) {
    m_title = title;
    emit titleChanged(title);
}

// ---- CProbPlot ------------------------------------------------------------------

CProbPlot::CProbPlot(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("probPlot"));
    auto* layout = new QVBoxLayout(this);
    m_group = new QGroupBox(QStringLiteral(" Plot"), this);
    auto* groupLayout = new QVBoxLayout(m_group);
    m_buttons = new QButtonGroup(this);
    m_buttons->setExclusive(true);
    for (int s = 0; s < kChartSeriesCount; ++s) {
        auto* button = new QRadioButton(QString::fromLatin1(kButtonTexts[s]), this);
        button->setObjectName(QStringLiteral("series%1").arg(kFirstSeriesButton + s));
        m_buttons->addButton(button, s);
        m_seriesButtons[s] = button;
        button->hide();
    }
    for (int s : kVisibleOrder) {
        m_seriesButtons[s]->setParent(m_group);
        groupLayout->addWidget(m_seriesButtons[s]);
        m_seriesButtons[s]->show();
    }
    layout->addWidget(m_group);
    m_print = new QPushButton(QStringLiteral("Print"), this);
    m_print->setObjectName(QStringLiteral("print"));
    auto* printRow = new QHBoxLayout;
    printRow->addWidget(m_print);
    auto* icon = new QLabel(this);
    icon->setPixmap(ApplicationIcon().pixmap(32, 32));
    printRow->addWidget(icon);
    printRow->addStretch(1);
    layout->addLayout(printRow);
    layout->addStretch(1);

    for (QAbstractButton* button : m_buttons->buttons())
        connect(button, &QAbstractButton::clicked, this, &CProbPlot::OnSeriesChosen);
    connect(m_print, &QPushButton::clicked, this, &CProbPlot::OnPrint);
    OnCreate();
}

void CProbPlot::OnCreate() {
    m_series = kInitialSeries;
    DoDataExchange(false);
}

void CProbPlot::DoDataExchange(bool save) {
    if (save) {
        m_series = m_buttons->checkedId();
        return;
    }
    if (m_series >= 0 && m_series < kChartSeriesCount) m_seriesButtons[m_series]->setChecked(true);
}

void CProbPlot::OnSeriesChosen() {
    DoDataExchange(true);
    if (m_view != nullptr) m_view->OnUpdate(this, 0, nullptr);
}

void CProbPlot::OnPrint() {
    if (m_view != nullptr) m_view->PrintChart();
}

// ---- CChartFrame ----------------------------------------------------------------

CChartFrame::CChartFrame(QWidget* parent) : QMdiSubWindow(parent), m_document(new CChartDoc(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("chartFrame"));
    setWindowTitle(QStringLiteral("Probability Distribution"));
    setWindowIcon(ToolIcon(QStringLiteral("figures"), kDairyTileColour));
    SetHelpTopic(this, DialogHelpTopic(kChartFormTemplate));
    connect(m_document, &CChartDoc::titleChanged, this, [this](const QString& title) {
        setWindowTitle(title);
        if (m_view != nullptr) m_view->m_documentName = title;
    });
}

bool CChartFrame::OnCreateClient(const QString& dataFile) {
    m_splitter = new QSplitter(Qt::Horizontal);
    m_splitter->setChildrenCollapsible(false);
    m_form = new CProbPlot;
    m_view = new CChartView;
    m_view->m_documentName = m_document->GetTitle();
    m_form->SetView(m_view);
    m_view->SetForm(m_form);
    m_splitter->addWidget(m_form);
    m_splitter->addWidget(m_view);
    setWidget(m_splitter);

    // Reads: the farm's unit byte (line 5, value 6).
    const int units = CurrentFarmRecord != nullptr ? CurrentFarmRecord->UnitSystem : 1;
    m_form->m_data.Load(dataFile, units);

    // The form keeps its full width and a tenth more; the plot takes the rest.
    const int formWidth = m_form->sizeHint().width();
    const int column0 = formWidth + formWidth / 10;
    m_form->setMinimumWidth(column0);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({column0, std::max(1, width() - column0)});
    return true;
}

void CChartFrame::OnFilePrint() {
    if (m_view != nullptr) m_view->PrintChart();
}

void CChartFrame::OnFilePrintPreview() {
    if (m_view != nullptr) m_view->PreviewChart();
}

QString CChartFrame::PrintDocumentName() const {
    return m_document->GetTitle();
}

int CChartFrame::PrintPageCount() const {
    return m_view != nullptr ? m_view->OnPreparePrinting() : 1;
}

void CChartFrame::PaintPages(QPrinter* printer) {
    if (m_view != nullptr) m_view->PrintTo(*printer);
}

void CChartFrame::OnHelp() {
    ShowHelpTopic(DialogHelpTopic(kChartFormTemplate));
}

void CChartFrame::OnCloseAll() {
    if (theApp != nullptr && theApp->MainFrame() != nullptr) theApp->MainFrame()->CloseAllWindows();
}

CChartFrame* OpenChartDocument(const QString& path, const QString& dataFile) {
    auto* frame = new CChartFrame;
    if (!frame->GetDocument()->OnOpenDocument(path) || !frame->OnCreateClient(dataFile)) {
        delete frame;
        return nullptr;
    }
    return frame;
}
