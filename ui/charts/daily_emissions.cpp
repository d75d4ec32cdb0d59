// The daily emission chart window: the document, the form of series buttons
// and the split child window.
#include "ui/charts/daily_emissions.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "farmdata/run_state.h"
#include "records/records.h"
#include "ui/help.h"
#include "ui/toolbar_icons.h"

namespace {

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
// The characters the series list shows at least; a longer name is elided
// where the row is short of room.
constexpr int kListLeastCharacters = 12;

// A scroll area that asks for the whole size of what it shows (a plain one
// asks for no more than a few dozen lines of text), so that it scrolls only
// when its window cannot give it that.
class WholeScrollArea : public QScrollArea {
public:
    explicit WholeScrollArea(QWidget* contents) {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setWidget(contents);
    }
    QSize sizeHint() const override {
        return widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) +
               QSize(2 * frameWidth(), 2 * frameWidth());
    }
};

}  // namespace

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
    m_group = new QGroupBox(QStringLiteral(" Plot"));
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
    // The buttons scroll in their group when the window is too short for
    // them all; "Print" below them stays in view.
    m_seriesScroller = new WholeScrollArea(m_group);
    m_seriesScroller->setObjectName(QStringLiteral("seriesScroller"));
    m_seriesScroller->setParent(this);
    m_seriesScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_seriesScroller->setMinimumWidth(m_group->minimumSizeHint().width());
    layout->addWidget(m_seriesScroller, 0, Qt::AlignTop);
    // The row: the series list (in a narrow window only), "Print" and the
    // program's icon.
    m_seriesList = new QComboBox(this);
    m_seriesList->setObjectName(QStringLiteral("seriesList"));
    for (int series : kVisibleOrder) m_seriesList->addItem(QString::fromLatin1(kButtonTexts[series]), series);
    // The list takes what the row has to spare; a narrow one elides.
    m_seriesList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_seriesList->setMinimumContentsLength(kListLeastCharacters);
    m_seriesList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_seriesList->hide();
    m_print = new QPushButton(QStringLiteral("Print"), this);
    m_print->setObjectName(QStringLiteral("print"));
    auto* printRow = new QHBoxLayout;
    printRow->addWidget(m_seriesList, 1);
    printRow->addWidget(m_print);
    // The program's icon, as tall as the button beside it.
    auto* icon = new QLabel(this);
    const int iconSize = m_print->sizeHint().height();
    icon->setPixmap(ApplicationIcon().pixmap(iconSize, iconSize));
    printRow->addWidget(icon);
    printRow->addStretch(0);
    layout->addLayout(printRow);
    layout->addStretch(1);

    for (QAbstractButton* button : m_buttons->buttons())
        connect(button, &QAbstractButton::clicked, this, &CProbPlot::OnSeriesChosen);
    connect(m_seriesList, &QComboBox::activated, this, [this](int index) {
        const int series = m_seriesList->itemData(index).toInt();
        if (series == m_series) return;
        m_seriesButtons[static_cast<std::size_t>(series)]->setChecked(true);
        OnSeriesChosen();
    });
    connect(m_print, &QPushButton::clicked, this, &CProbPlot::OnPrint);
    OnCreate();
}

void CProbPlot::SetCompact(bool compact) {
    m_compact = compact;
    m_seriesScroller->setVisible(!compact);
    m_seriesList->setVisible(compact);
    ShowChoiceInList();
}

void CProbPlot::ShowChoiceInList() {
    const int index = m_seriesList->findData(m_series);
    if (index >= 0) m_seriesList->setCurrentIndex(index);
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
    ShowChoiceInList();
}

void CProbPlot::OnSeriesChosen() {
    DoDataExchange(true);
    ShowChoiceInList();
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
    connect(m_document, &CChartDoc::titleChanged, this, &QWidget::setWindowTitle);
}

bool CChartFrame::OnCreateClient(const QString& dataFile) {
    m_scroller = new QScrollArea;
    m_scroller->setObjectName(QStringLiteral("chartScroller"));
    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setWidgetResizable(true);
    m_splitter = new QSplitter(Qt::Horizontal);
    m_splitter->setChildrenCollapsible(false);
    m_form = new CProbPlot;
    m_view = new CChartView;
    m_view->m_documentName = PrintDocumentName();
    m_form->SetView(m_view);
    m_view->SetForm(m_form);
    m_splitter->addWidget(m_form);
    m_splitter->addWidget(m_view);
    m_scroller->setWidget(m_splitter);
    setWidget(m_scroller);
    m_scroller->installEventFilter(this);

    // Reads: the farm's unit byte (line 5, value 6).
    const int units = CurrentFarmRecord != nullptr ? int{CurrentFarmRecord->UnitSystem} : int{UnitSystemCode::Metric};
    m_form->m_data.Load(dataFile, units);
    m_view->UpdateLeastSize();

    // The form keeps its full width and a tenth more; the plot takes the rest.
    const int formWidth = m_form->sizeHint().width();
    m_formWidth = formWidth + formWidth / 10;
    m_form->setMinimumWidth(m_formWidth);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({m_formWidth, std::max(1, width() - m_formWidth)});
    ArrangePanes();
    return true;
}

void CChartFrame::ArrangePanes() {
    if (m_splitter == nullptr) return;
    const QSize room = m_scroller->size();
    const int plotWidth = room.width() - m_formWidth - m_splitter->handleWidth();
    // The form stands beside the plot only where the plot keeps its texts
    // there at the window's text size; else it is a row above the plot.
    const bool compact =
        plotWidth < 1 || m_view->TextHeightIn(QSize(plotWidth, room.height())) < m_view->TextHeight();
    if (compact == m_form->IsCompact()) return;
    m_form->SetCompact(compact);
    m_form->setMinimumWidth(compact ? 0 : m_formWidth);
    m_splitter->setOrientation(compact ? Qt::Vertical : Qt::Horizontal);
    const int formSize = compact ? m_form->sizeHint().height() : m_formWidth;
    const int whole = compact ? room.height() : room.width();
    m_splitter->setSizes({formSize, std::max(1, whole - formSize - m_splitter->handleWidth())});
}

QSize CChartFrame::sizeHint() const {
    // The window's frame and title bar around the panes' own size (a scroll
    // area offers less).
    const QSize frame = QMdiSubWindow::sizeHint() - (m_scroller != nullptr ? m_scroller->sizeHint() : QSize());
    return m_splitter != nullptr ? frame + m_splitter->sizeHint() : QMdiSubWindow::sizeHint();
}

void CChartFrame::FitIntoArea() {
    if (m_area == nullptr || isMaximized() || isMinimized()) return;
    const QRect area = m_area->rect();
    if (area.contains(geometry())) return;
    const QSize size = geometry().size().boundedTo(area.size()).expandedTo(minimumSizeHint());
    const int x = std::clamp(geometry().x(), 0, std::max(0, area.width() - size.width()));
    const int y = std::clamp(geometry().y(), 0, std::max(0, area.height() - size.height()));
    setGeometry(QRect(QPoint(x, y), size));
}

bool CChartFrame::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange) {
        if (m_area != nullptr) m_area->removeEventFilter(this);
        m_area = parentWidget();
        if (m_area != nullptr) m_area->installEventFilter(this);
    }
    return QMdiSubWindow::event(event);
}

bool CChartFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_area && event->type() == QEvent::Resize) FitIntoArea();
    if (watched == m_scroller && event->type() == QEvent::Resize) ArrangePanes();
    return QMdiSubWindow::eventFilter(watched, event);
}

void CChartFrame::OnFilePrint() {
    if (m_view != nullptr) m_view->PrintChart();
}

void CChartFrame::OnFilePrintPreview() {
    if (m_view != nullptr) m_view->PreviewChart();
}

QString CChartFrame::PrintDocumentName() const {
    return QFileInfo(m_document->GetPathName()).fileName();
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
    emit closeAllRequested();
}

CChartFrame* OpenChartDocument(const QString& path, const QString& dataFile) {
    auto* frame = new CChartFrame;
    if (!frame->GetDocument()->OnOpenDocument(path) || !frame->OnCreateClient(dataFile)) {
        delete frame;
        return nullptr;
    }
    return frame;
}
