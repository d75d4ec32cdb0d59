// CBargraph: the three bar charts of the run's emissions per animal.
#include "ui/charts/bar_graph.h"

#include <QAbstractAxis>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QHorizontalStackedBarSeries>
#include <QImage>
#include <QLegend>
#include <QPainter>
#include <QResizeEvent>
#include <QTransform>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "farmdata/run_state.h"
#include "records/records.h"
#include "ui/charts/chart_style.h"

using namespace chart_style;

namespace {

constexpr int kImageWidth = 1000;
constexpr int kImageHeight = 600;
constexpr const char* kImageFile = "multistacked_hbar.png";
// The window's size [dialog units].
constexpr int kWindowWidthDlu = 663;
constexpr int kWindowHeightDlu = 365;

struct SourceStyle {
    QColor colour;
    const char* name;
};
// Slots 1-4 of BarGraphValues.
const SourceStyle kSources[4] = {{QColor(0xd1, 0x00, 0x00), "Housing"},
                                 {QColor(0x96, 0x4b, 0x00), "Manure storage"},
                                 {QColor(0x90, 0xee, 0x90), "Field"},
                                 {QColor(0x00, 0x80, 0x00), "Grazing"}};
const char* const kGasNames[3] = {"Ammonia", "Methane", "Nitrous oxide"};
// The value axis' digits: dark on the grey, 10 points on the chart at its
// own size, and on screen at least as large as the window's text.
const QColor kAxisDigitColour(0x00, 0x00, 0x00);
constexpr double kAxisDigitPixels = 10.0 * 96.0 / 72.0;

QFont AxisDigitFont(double pixels) {
    return ChartFont(pixels);
}

// The legend of chart 3 below its value axis: at (280, 130), or lower when
// the axis' digits, grown for a small window, reach further down.
const QRectF kLegendPlace(280, 130, 560, 40);
// The room [pixels] between the plot area and the top of the value axis'
// digits' line: the axis' tick and the padding of its labels (4 pixels),
// and a pixel to spare.
constexpr double kDigitsOffset = 5.0;

// Plot area: left 160, width 800, height 100; top 100 under chart 1's
// title, 10 on the others.
QRectF PlotArea(int gas) {
    return QRectF(160, gas == 1 ? 100 : 10, 800, 100);
}

// A text item of the chart whose top centre lies at `topCentre`.
void AddCentredText(QChart& chart, const QString& text, const QFont& font, QPointF topCentre) {
    auto* item = new QGraphicsSimpleTextItem(text, &chart);
    item->setFont(font);
    item->setBrush(kWhite);
    item->setPos(topCentre.x() - item->boundingRect().width() / 2.0, topCentre.y());
}

}  // namespace

BarGraphBasis BarGraphBasisOf(int cows, int farmType) {
    // A crop farm's bars are the farm's own emissions (BarGraphAnimalCount).
    if (farmType == FarmTypes::Crop) return BarGraphBasis::PerFarm;
    return cows == 0 ? BarGraphBasis::PerAnimalProduced : BarGraphBasis::PerCow;
}

QString BarGraphUnitLabel(int units, int cows, int farmType) {
    const QLatin1String mass(units == UnitSystemCode::English ? "lb" : "kg");
    switch (BarGraphBasisOf(cows, farmType)) {
        case BarGraphBasis::PerFarm:
            return QStringLiteral("Average annual %1 / farm").arg(mass);
        case BarGraphBasis::PerAnimalProduced:
            return QStringLiteral("Average annual %1 / animal produced").arg(mass);
        default:
            return QStringLiteral("Average annual %1/cow").arg(mass);
    }
}

QString BarGraphCaption(BarGraphBasis basis, bool previousShown) {
    const QString per = basis == BarGraphBasis::PerFarm             ? QStringLiteral("per Farm")
                        : basis == BarGraphBasis::PerAnimalProduced ? QStringLiteral("per Animal Produced")
                                                                    : QStringLiteral("per Cow");
    return QStringLiteral("Annual Emissions %1: %2")
        .arg(per, previousShown ? QStringLiteral("This Run (Upper Bars) and the Previous Run (Lower Bars)")
                                : QStringLiteral("This Run Only (No Comparable Previous Run)"));
}

bool MatchBarGraphUnits(int units, BarGraphBasis basis) {
    const bool comparable = units == BarGraphUnits && basis == BarGraphBasisShown;
    if (!comparable)
        for (int gas = 1; gas <= 3; ++gas)
            for (int slot = 1; slot <= 4; ++slot) BarGraphValues(2, gas, slot) = 0.0f;
    BarGraphUnits = units;
    BarGraphBasisShown = basis;
    return comparable;
}

QChart* MakeGasChart(int gas, const QString& unitLabel) {
    auto* chart = new QChart;
    chart->setBackgroundBrush(kBackground);
    chart->setBackgroundPen(QPen(kBackground));
    chart->setBackgroundRoundness(0);
    chart->setDropShadowEnabled(false);
    // No margins: the plot area is fixed, and the room below it is the value
    // axis' own. With the chart's margins taken from that room, a font of
    // widely spaced lines left the axis too little for its digits, which it
    // then showed as "...".
    chart->setMargins(QMargins());
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setPlotArea(PlotArea(gas));
    // A transparent plot area with a white edge.
    chart->setPlotAreaBackgroundVisible(true);
    chart->setPlotAreaBackgroundBrush(Qt::NoBrush);
    chart->setPlotAreaBackgroundPen(QPen(kWhite));

    // Two categories: the previous run at the bottom, the current run above it.
    auto* series = new QHorizontalStackedBarSeries;
    for (int slot = 1; slot <= 4; ++slot) {
        auto* set = new QBarSet(QString::fromLatin1(kSources[slot - 1].name));
        set->setColor(kSources[slot - 1].colour);
        set->setBorderColor(kSources[slot - 1].colour);
        *set << static_cast<qreal>(BarGraphValues(2, gas, slot))
             << static_cast<qreal>(BarGraphValues(1, gas, slot));
        series->append(set);
    }
    chart->addSeries(series);

    auto* categories = new QBarCategoryAxis;
    categories->append({QStringLiteral("previous"), QStringLiteral("current")});
    categories->setLabelsVisible(false);
    categories->setGridLineVisible(false);
    categories->setLinePen(QPen(kWhite));
    chart->addAxis(categories, Qt::AlignLeft);
    series->attachAxis(categories);

    // The value axis spans both stacks; all-zero bars still get a span.
    double low = 0.0;
    double high = 0.0;
    for (int run = 1; run <= 2; ++run) {
        double negative = 0.0;
        double positive = 0.0;
        for (int slot = 1; slot <= 4; ++slot) {
            const double value = BarGraphValues(run, gas, slot);
            (value < 0.0 ? negative : positive) += value;
        }
        low = std::min(low, negative);
        high = std::max(high, positive);
    }
    if (!(high - low > 0.0)) high = 1.0;
    auto* values = new QValueAxis;
    values->setRange(low, high);
    values->applyNiceNumbers();
    values->setLinePen(QPen(kWhite));
    values->setLabelsColor(kAxisDigitColour);
    values->setLabelsFont(AxisDigitFont(kAxisDigitPixels));
    values->setGridLineColor(QColor(0xc0, 0xc0, 0xc0));
    values->setLabelFormat(QStringLiteral("%g"));
    chart->addAxis(values, Qt::AlignBottom);
    series->attachAxis(values);

    // The gas name beside the bars, level.
    auto* name = new QGraphicsSimpleTextItem(QString::fromLatin1(kGasNames[gas - 1]), chart);
    name->setFont(PointFont(15));
    name->setBrush(kWhite);
    const QRectF plot = PlotArea(gas);
    const QRectF box = name->boundingRect();
    name->setPos(plot.left() - 8.0 - box.width(), plot.center().y() - box.height() / 2.0);

    if (gas == 1) {
        // The chart's own title has no place once the plot area is fixed.
        AddCentredText(*chart, QStringLiteral("Gaseous Emissions"),
                       PointFont(30, true), QPointF(500, 4));
        AddCentredText(*chart, unitLabel, PointFont(20), QPointF(500, 50));
    }
    QLegend* legend = chart->legend();
    if (gas == 3) {
        legend->detachFromChart();
        legend->setAlignment(Qt::AlignLeft);
        legend->setBackgroundVisible(false);
        legend->setLabelColor(kWhite);
        legend->setFont(PointFont(15));
        legend->setGeometry(kLegendPlace);
        legend->setVisible(true);
    } else {
        legend->setVisible(false);
    }
    return chart;
}

bool SaveChartImage(QChart& chart, int width, int height, const QString& fileName) {
    // The chart is lent to a scene of the image's size and handed back.
    QGraphicsScene scene;
    QGraphicsItem* oldParent = chart.parentItem();
    QGraphicsScene* oldScene = chart.scene();
    if (oldScene != nullptr) oldScene->removeItem(&chart);
    scene.addItem(&chart);
    chart.setGeometry(QRectF(0, 0, width, height));
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(kBackground);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        scene.render(&painter, QRectF(0, 0, width, height), QRectF(0, 0, width, height));
    }
    scene.removeItem(&chart);
    if (oldScene != nullptr) {
        oldScene->addItem(&chart);
        chart.setParentItem(oldParent);
    }
    return SavePngFile(image, fileName);
}

CScaledChartView::CScaledChartView(const QSize& fullSize, QWidget* parent)
    : QChartView(parent), m_fullSize(fullSize) {}

void CScaledChartView::SetScaledChart(QChart* chart) {
    // The viewer keeps its size: it does not grow to the chart's least size.
    const QSize shown = size();
    m_plotArea = chart->plotArea();
    setChart(chart);
    setMinimumSize(0, 0);
    resize(shown);
    FitChart();
}

void CScaledChartView::resizeEvent(QResizeEvent* event) {
    // The chart keeps its full size; only the scale follows the viewer.
    QGraphicsView::resizeEvent(event);
    FitChart();
}

void CScaledChartView::FitChart() {
    if (chart() == nullptr || m_fullSize.isEmpty()) return;
    const double across = static_cast<double>(width()) / m_fullSize.width();
    const double down = static_cast<double>(height()) / m_fullSize.height();
    // The axes' digits, shown smaller with the chart, as large as the
    // window's text on screen.
    const QFont digits =
        AxisDigitFont(ShownTextPixels(std::min(across, down), font(), kAxisDigitPixels, AxisDigitFont));
    for (QAbstractAxis* axis : chart()->axes())
        if (axis->labelsFont() != digits) axis->setLabelsFont(digits);
    // The digits' line below the plot area and, where the chart has one,
    // the legend below it, all within the chart: the plot area gives up
    // height at its foot when the grown digits need it. The line is
    // measured as a text item's box, as the axis measures its labels.
    QGraphicsTextItem line;
    line.setFont(digits);
    line.setPlainText(QStringLiteral("0"));
    const double digitsRoom = kDigitsOffset + line.boundingRect().height();
    QLegend* legend = chart()->legend();
    const bool legendBelow = legend->isVisible() && !legend->isAttachedToChart();
    // A pixel at the chart's foot to spare, which the scaling may round
    // into the row below the viewer.
    double foot = m_fullSize.height() - 1.0;
    if (legendBelow)
        foot -= std::max(kLegendPlace.height(),
                         legend->effectiveSizeHint(Qt::PreferredSize, QSizeF(kLegendPlace.width(), -1.0)).height());
    QRectF plot = m_plotArea;
    plot.setBottom(std::max(plot.top() + 1.0, std::min(plot.bottom(), foot - digitsRoom)));
    if (chart()->plotArea() != plot) chart()->setPlotArea(plot);
    if (legendBelow) {
        QRectF place = kLegendPlace;
        place.moveTop(std::max(kLegendPlace.top(), plot.bottom() + digitsRoom));
        if (legend->geometry() != place) legend->setGeometry(place);
    }
    chart()->setGeometry(QRectF(QPointF(0, 0), m_fullSize));
    setSceneRect(QRectF(QPointF(0, 0), m_fullSize));
    setTransform(QTransform::fromScale(across, down));
}

CBargraph::CBargraph(QWidget* parent) : QDialog(parent) {
    SetUpChartWindow(*this, QStringLiteral("barGraph1065"), kWindowWidthDlu, kWindowHeightDlu);
    struct Viewer {
        CScaledChartView** member;
        const char* name;
        int top, height;
    };
    const Viewer viewers[3] = {{&m_chart1, "chart1229", 0, 141},
                               {&m_chart2, "chart1230", 146, 88},
                               {&m_chart3, "chart1231", 240, 116}};
    // The window's share of its full size, below 1 on a small screen: the
    // viewers and their charts shrink with it.
    const double scale = static_cast<double>(width()) / DluX(kWindowWidthDlu);
    auto scaled = [scale](int dlu) { return static_cast<int>(std::lround(DluY(dlu) * scale)); };
    for (const Viewer& viewer : viewers) {
        auto* view = new CScaledChartView(QSize(DluX(kWindowWidthDlu), DluY(viewer.height)), this);
        view->setObjectName(QString::fromLatin1(viewer.name));
        view->setRenderHint(QPainter::Antialiasing);
        view->setFrameShape(QFrame::NoFrame);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setBackgroundBrush(kBackground);
        view->setGeometry(0, scaled(viewer.top), width(), scaled(viewer.height));
        *viewer.member = view;
    }
    OnInitDialog();
}

void CBargraph::OnInitDialog() {
    DrawGraphs();
}

void CBargraph::OnCancel() {
    hide();
    deleteLater();
}

void CBargraph::DrawGraphs() {
    // Reads: ResultsUnits, the farm record's farm type (5/8) and cow count
    // (48/1). Writes: BarGraphValues (run 2 after a change of units or
    // basis), BarGraphUnits, BarGraphBasisShown.
    const BarGraphBasis basis = BarGraphBasisOf(CurrentFarm().Cows, CurrentFarm().FarmType);
    const bool previousShown = MatchBarGraphUnits(ResultsUnits, basis);
    // The bars carry no run names, so the caption tells them apart.
    setWindowTitle(BarGraphCaption(basis, previousShown));
    const QString label = BarGraphUnitLabel(ResultsUnits, CurrentFarm().Cows, CurrentFarm().FarmType);
    CScaledChartView* views[3] = {m_chart1, m_chart2, m_chart3};
    for (int gas = 1; gas <= 3; ++gas) {
        QChart* chart = MakeGasChart(gas, label);
        // Each chart overwrites the file; a file that cannot be written only
        // costs the image.
        SaveChartImage(*chart, kImageWidth, kImageHeight, QString::fromLatin1(kImageFile));
        QChart* old = views[gas - 1]->chart();
        views[gas - 1]->SetScaledChart(chart);
        delete old;
    }
}
