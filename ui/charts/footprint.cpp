// CFootPrint: the pie chart of one footprint of the last run, drawn with
// QPainter as a tilted pie with a side wall and rounded-edge shading.
#include "ui/charts/footprint.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>
#include <vector>

#include "farmdata/run_state.h"
#include "records/records.h"
#include "reports/summary_file.h"
#include "reports/year_stats.h"
#include "ui/charts/chart_style.h"

using namespace chart_style;

namespace {

constexpr const char* kImageFile = "legendpie.png";
// The window's size [dialog units].
constexpr int kWindowWidthDlu = 667;
constexpr int kWindowHeightDlu = 349;

// The pie: centre, radius across, the tilted radius down, the wall's depth.
constexpr double kCentreX = 300.0;
constexpr double kCentreY = 300.0;
constexpr double kRadius = 200.0;
constexpr double kTiltedRadius = 120.0;
constexpr double kDepth = 30.0;
// How many steps a percentage may move each way, across and down or up, to
// find a free place.
constexpr int kAcrossSteps = 12;
constexpr int kDownSteps = 60;
// The legend's left edge, the left edge of its colour boxes and the top of
// its first row.
constexpr double kLegendLeft = 600.0;
constexpr double kLegendBoxLeft = 608.0;
constexpr double kLegendTop = 208.0;
// The window's least size [pixels]: the chart at two fifths.
constexpr int kLeastWidth = 400;
constexpr int kLeastHeight = 320;
// Arc points per degree of a slice.
constexpr int kStepsPerDegree = 2;

// The colour of each source the three footprints name, by its name in the
// summary file: one a meaning, so that a source named in two footprints
// keeps its colour and no colour stands for two sources.
struct NamedColour {
    const char* label;
    QColor colour;
};
const NamedColour kSourceColours[] = {
    // Carbon.
    {"Animal emissions", QColor(0xff, 0x33, 0x33)},
    {"Manure emissions", QColor(0x99, 0x66, 0x33)},
    {"Direct and indirect land emissions", QColor(0x33, 0xff, 0x33)},
    {"Anthropogenic carbon dioxide emission", QColor(0xff, 0xff, 0x00)},
    // Carbon and fossil energy.
    {"Production of resource inputs", QColor(0xff, 0x66, 0xff)},
    // Fossil energy and water.
    {"Feed production", QColor(0x00, 0x99, 0x00)},
    // Fossil energy.
    {"Animal feeding", QColor(0xff, 0x99, 0x33)},
    {"Manure handling", QColor(0xcc, 0x99, 0x66)},
    {"Milking and milk cooling", QColor(0x66, 0xcc, 0xff)},
    {"Animal housing ventilation and lighting", QColor(0x99, 0x66, 0xff)},
    // Water.
    {"Drinking", QColor(0x33, 0x66, 0xff)},
    {"Animal cooling", QColor(0x33, 0xcc, 0xcc)},
    {"Parlor and equipment cleaning", QColor(0xcc, 0xcc, 0xff)},
    {"Purchased feed and resource inputs", QColor(0xcc, 0x33, 0x99)},
};

// The point of the pie's top rim at `degrees` clockwise from twelve o'clock.
QPointF Rim(double degrees, double dropBy = 0.0) {
    const double radians = degrees * std::numbers::pi / 180.0;
    return {kCentreX + kRadius * std::sin(radians), kCentreY - kTiltedRadius * std::cos(radians) + dropBy};
}

// A drawn slice: its source's place in the chart, its angles clockwise from
// twelve o'clock [degrees] and its share of the positive total [%].
struct Slice {
    std::size_t source;
    double start, sweep, share;
};

// Whether the chart's `i`th row is the deduction, which is never drawn.
bool IsDeduction(const FootprintChart& chart, std::size_t i) {
    return i < chart.deductions.size() && chart.deductions[i];
}

// The positive sources' slices, clockwise from twelve o'clock.
std::vector<Slice> PieSlices(const FootprintChart& chart) {
    double positive = 0.0;
    for (std::size_t i = 0; i < chart.values.size(); ++i)
        if (chart.values[i] > 0.0 && !IsDeduction(chart, i)) positive += chart.values[i];
    std::vector<Slice> slices;
    double angle = 0.0;
    for (std::size_t i = 0; i < chart.values.size(); ++i) {
        const double slice = chart.values[i];
        if (!(slice > 0.0) || IsDeduction(chart, i)) continue;
        const double sweep = 360.0 * slice / positive;
        slices.push_back({i, angle, sweep, 100.0 * slice / positive});
        angle += sweep;
    }
    return slices;
}

// The colour of the chart's `i`th source.
QColor SourceColour(const FootprintChart& chart, std::size_t i) {
    return i < chart.colours.size() ? chart.colours[i] : QColor();
}

// Whether `box` covers part of the pie, its top or its wall: points along
// its edges are tried.
bool OnPie(const QRectF& box) {
    constexpr int kPoints = 8;
    for (int i = 0; i <= kPoints; ++i) {
        const double x = box.left() + box.width() * i / kPoints;
        const double y = box.top() + box.height() * i / kPoints;
        for (const QPointF& p : {QPointF(x, box.top()), QPointF(x, box.bottom()), QPointF(box.left(), y),
                                 QPointF(box.right(), y)}) {
            const double across = (p.x() - kCentreX) / kRadius;
            if (std::abs(across) > 1.0) continue;
            const double half = kTiltedRadius * std::sqrt(1.0 - across * across);
            if (p.y() >= kCentreY - half && p.y() <= kCentreY + kDepth + half) return true;
        }
    }
    return false;
}

QFont PercentFont(double pixels) {
    return ChartFont(pixels, true);
}

// "%5.2f" and the like, filled with the value, the unit and the product.
QString FormatSubtitle(const char* format, double value, const char* unit) {
    char text[160];
    std::snprintf(text, sizeof text, format, value, unit);
    return QString::fromLatin1(text);
}

QFont LegendFont() {
    return PointFont(20);
}

}  // namespace

std::vector<FootprintLegendRow> FootprintLegend(const FootprintChart& chart, int width) {
    // Measured as the chart draws them: on an image.
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&device);
    const QFont font = LegendFont();
    painter.setFont(font);
    const double lineHeight = QFontMetricsF(font, &device).height() + 6.0;
    const double box = lineHeight * 0.5;
    const double textLeft = kLegendBoxLeft + box + 10.0;
    const double textWidth = width - 10.0 - textLeft;
    std::vector<FootprintLegendRow> rows;
    double top = kLegendTop;
    for (std::size_t row = 0; row < chart.labels.size(); ++row) {
        if (!FootprintRowDrawn(chart, row)) continue;
        const QRectF wrapped =
            painter.boundingRect(QRectF(textLeft, top, textWidth, 0.0), Qt::TextWordWrap, chart.labels[row]);
        const double rowHeight = std::max(lineHeight, wrapped.height() + 6.0);
        rows.push_back({row, QRectF(kLegendBoxLeft, top + (lineHeight - box) / 2.0, box, box),
                        QRectF(textLeft, top, textWidth, rowHeight)});
        top += rowHeight;
    }
    return rows;
}

QColor FootprintSourceColour(const QString& label) {
    for (const NamedColour& named : kSourceColours)
        if (label == QLatin1String(named.label)) return named.colour;
    return {};
}

bool FootprintRowDrawn(const FootprintChart& chart, std::size_t row) {
    return chart.hasResults && row < chart.values.size() && chart.values[row] > 0.0 &&
           !IsDeduction(chart, row);
}

double ShownPercentPixels(double scale, const QFont& text) {
    return ShownTextPixels(scale, text, kPercentPixels, PercentFont);
}

FootprintChart MakeFootprintChart(int cycle, int farmType, int cows, int units, int resultsAvailable) {
    // Reads: the means over the years of GhgFootprintStats (the footprint and
    // the sources but the biogenic carbon dioxide), FossilEnergyStats (the
    // footprint and the sources) and WaterUseStats (the footprint and the
    // sources).
    FootprintChart chart;
    const bool english = units == UnitSystemCode::English;
    const char* unit = nullptr;
    double value = 0.0;
    // A row the summary file leaves out (a mean of 0) is no slice and is not
    // in the legend. The share not allocated to milk is a deduction from the
    // sources, as the summary file lists it: no slice.
    auto slice = [&chart](const char* label, float mean, bool deduction) {
        if (mean == 0.0f) return;
        chart.labels.push_back(QString::fromLatin1(label));
        chart.values.push_back(mean);
        chart.colours.push_back(deduction ? QColor() : FootprintSourceColour(chart.labels.back()));
        chart.deductions.push_back(deduction);
    };
    if (cycle == 1) {
        chart.title = QStringLiteral("Carbon Footprint");
        unit = english ? "lb CO2e per lb" : "kg CO2e per kg";
        value = GhgFootprintStats(GhgRow::Footprint, StatEntry::Mean);
        // Rows 1-3, 5 and 6, then 9; row 4, the biogenic carbon dioxide, is
        // not shown.
        for (const auto& [row, label] : kGreenhouseGasLabels)
            slice(label, GhgFootprintStats(row, StatEntry::Mean), row == GhgRow::NotForMilk);
    } else if (cycle == 2) {
        chart.title = QStringLiteral("Fossil Energy Footprint");
        unit = english ? "MBtu per lb" : "MJ per kg";
        value = FossilEnergyStats(FossilEnergyRow::Footprint, StatEntry::Mean);
        for (FossilEnergyRow row : Each(FossilEnergyRow::FeedProduction, FossilEnergyRow::NotForMilk))
            slice(kFossilEnergyLabels(row), FossilEnergyStats(row, StatEntry::Mean),
                  row == FossilEnergyRow::NotForMilk);
    } else {
        chart.title = QStringLiteral("Water Footprint");
        unit = english ? "lb per lb" : "kg per kg";
        // The stored footprint is in tonnes of water per kilogram of product.
        value = 1000.0 * static_cast<double>(WaterUseStats(WaterUseRow::Footprint, StatEntry::Mean));
        for (WaterUseRow row : Each(WaterUseRow::FeedProduction, WaterUseRow::NotForMilk))
            slice(kWaterUseLabels(row), WaterUseStats(row, StatEntry::Mean), row == WaterUseRow::NotForMilk);
    }

    double total = 0.0;
    for (std::size_t i = 0; i < chart.values.size(); ++i)
        if (!IsDeduction(chart, i)) total += chart.values[i];
    // No pie without results, when the sources add up to nothing, or when
    // the footprint is none (a crop farm's): a pie shares the footprint out
    // among its sources, and a footprint of none has no shares to show.
    chart.hasResults = resultsAvailable != 0 && total > 0.0 && value > 0.0;
    if (resultsAvailable == 0) {
        chart.subtitle = QStringLiteral("No results");
        return chart;
    }
    // The footprint as the summary file gives it, per unit of the farm's
    // product, whether or not there is a pie: corrected milk on a dairy
    // farm with cows, the feed a crop farm grows, else the weight sold.
    if (farmType == FarmTypes::Dairy && cows >= 1) {
        chart.subtitle = FormatSubtitle(value >= 10.0 ? "%5.0f %s of fat and protein corrected milk"
                                                      : "%5.2f %s of fat and protein corrected milk",
                                        value, unit);
    } else if (farmType == FarmTypes::Crop) {
        const char* format = value >= 100.0  ? "%5.0f %s of feed"
                             : value >= 10.0 ? "%5.1f %s of feed"
                                             : "%5.2f %s of feed";
        chart.subtitle = FormatSubtitle(format, value, unit);
    } else {
        const char* format = value >= 100.0  ? "%5.0f %s of live weight sold"
                             : value >= 10.0 ? "%5.1f %s of live weight sold"
                                             : "%5.2f %s of live weight sold";
        chart.subtitle = FormatSubtitle(format, value, unit);
    }
    return chart;
}

QImage RenderFootprint(const FootprintChart& chart, int width, int height, double percentPixels) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(kBackground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // Title and subtitle, centred at the top.
    painter.setPen(kWhite);
    painter.setFont(PointFont(30, true));
    painter.drawText(QRectF(0, 4, width, 50), Qt::AlignHCenter | Qt::AlignTop, chart.title);
    painter.setFont(PointFont(22));
    painter.drawText(QRectF(0, 60, width, 40), Qt::AlignHCenter | Qt::AlignTop, chart.subtitle);

    // Legend: the slices drawn; a label too long for one line wraps.
    painter.setFont(LegendFont());
    for (const FootprintLegendRow& row : FootprintLegend(chart, width)) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(SourceColour(chart, row.row));
        painter.drawRect(row.box);
        painter.setPen(kWhite);
        painter.drawText(row.text, Qt::AlignVCenter | Qt::TextWordWrap, chart.labels[row.row]);
    }
    if (!chart.hasResults) return image;

    const std::vector<Slice> slices = PieSlices(chart);

    // The side wall: the front half of the rim (90 to 270 degrees) dropped by the depth.
    for (const Slice& slice : slices) {
        const double from = std::max(slice.start, 90.0);
        const double to = std::min(slice.start + slice.sweep, 270.0);
        if (to <= from) continue;
        QPainterPath wall;
        const int steps = std::max(2, static_cast<int>((to - from) * kStepsPerDegree));
        wall.moveTo(Rim(from));
        for (int s = 1; s <= steps; ++s) wall.lineTo(Rim(from + (to - from) * s / steps));
        for (int s = steps; s >= 0; --s) wall.lineTo(Rim(from + (to - from) * s / steps, kDepth));
        wall.closeSubpath();
        const QColor colour = SourceColour(chart, slice.source);
        QLinearGradient shade(kCentreX - kRadius, 0, kCentreX + kRadius, 0);
        shade.setColorAt(0.0, colour.darker(170));
        shade.setColorAt(0.45, colour.darker(115));
        shade.setColorAt(1.0, colour.darker(190));
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(shade);
        painter.drawPath(wall);
    }

    // The top faces with rounded-edge shading: light inside, darker at the rim.
    for (const Slice& slice : slices) {
        QPainterPath face;
        face.moveTo(kCentreX, kCentreY);
        const int steps = std::max(2, static_cast<int>(slice.sweep * kStepsPerDegree));
        for (int s = 0; s <= steps; ++s) face.lineTo(Rim(slice.start + slice.sweep * s / steps));
        face.closeSubpath();
        const QColor colour = SourceColour(chart, slice.source);
        QRadialGradient shade(QPointF(kCentreX, kCentreY), kRadius);
        shade.setColorAt(0.0, colour.lighter(115));
        shade.setColorAt(0.75, colour);
        shade.setColorAt(1.0, colour.darker(135));
        painter.save();
        // The gradient follows the tilt of the pie.
        painter.translate(0, kCentreY);
        painter.scale(1.0, kTiltedRadius / kRadius);
        painter.translate(0, -kCentreY);
        QTransform untilt;
        untilt.translate(0, kCentreY);
        untilt.scale(1.0, kRadius / kTiltedRadius);
        untilt.translate(0, -kCentreY);
        painter.setPen(QPen(Qt::black, 1.0 * kRadius / kTiltedRadius));
        painter.setBrush(shade);
        painter.drawPath(untilt.map(face));
        painter.restore();
    }

    // Percentages beside the slices, one decimal; one moved away from its
    // slice is tied to it by a line.
    painter.setFont(PercentFont(percentPixels));
    for (const SliceLabel& label : FootprintSliceLabels(chart, percentPixels)) {
        if (label.moved) {
            painter.setPen(QPen(kWhite, 1));
            const QPointF end(std::clamp(label.rim.x(), label.box.left(), label.box.right()),
                              label.rim.y() < label.box.top() ? label.box.top() : label.box.bottom());
            painter.drawLine(label.rim, end);
        }
        painter.setPen(kWhite);
        painter.drawText(label.box, Qt::AlignCenter, label.text);
    }
    return image;
}

std::vector<SliceLabel> FootprintSliceLabels(const FootprintChart& chart, double percentPixels) {
    std::vector<SliceLabel> labels;
    if (!chart.hasResults) return labels;
    const QFontMetricsF metrics(PercentFont(percentPixels));
    // The labels stay clear of one another, above the pie's foot and left
    // of the legend.
    const QRectF allowed(0.0, 100.0, kLegendLeft, kCentreY + kTiltedRadius + kDepth + 170.0);
    for (const Slice& slice : PieSlices(chart)) {
        const double middle = slice.start + slice.sweep / 2.0;
        const double radians = middle * std::numbers::pi / 180.0;
        const bool front = std::cos(radians) < 0.0;
        const double drop = front ? kDepth : 0.0;
        const QPointF at(kCentreX + (kRadius + 36.0) * std::sin(radians),
                         kCentreY - (kTiltedRadius + 26.0) * std::cos(radians) + drop);
        char text[32];
        std::snprintf(text, sizeof text, "%.1f%%", slice.share);
        SliceLabel label;
        label.text = QString::fromLatin1(text);
        label.rim = Rim(middle, drop);
        const QSizeF size(metrics.horizontalAdvance(label.text) + 6.0, metrics.height() + 2.0);
        const QRectF natural(at - QPointF(size.width() / 2.0, size.height() / 2.0), size);
        // A label on another's place moves to the nearest free place, by
        // steps of half its width across and a third of its height down or
        // up; of places equally near, the one away from the pie's middle.
        const double away = at.y() < kCentreY + drop / 2.0 ? -1.0 : 1.0;
        const QSizeF step(size.width() / 2.0, size.height() / 3.0);
        auto free = [&](const QRectF& box) {
            if (!allowed.contains(box) || OnPie(box)) return false;
            return std::none_of(labels.begin(), labels.end(),
                                [&](const SliceLabel& other) { return other.box.intersects(box); });
        };
        label.box = natural;
        if (!free(natural)) {
            double nearest = -1.0;
            for (int across = -kAcrossSteps; across <= kAcrossSteps; ++across) {
                for (int down = -kDownSteps; down <= kDownSteps; ++down) {
                    const QPointF shift(across * step.width(), away * down * step.height());
                    // Outward first: a step inward counts a little more.
                    const double distance = std::hypot(shift.x(), shift.y()) + (down < 0 ? 0.5 : 0.0);
                    if (nearest >= 0.0 && distance >= nearest) continue;
                    const QRectF box = natural.translated(shift);
                    if (!free(box)) continue;
                    nearest = distance;
                    label.box = box;
                }
            }
        }
        label.moved = label.box != natural;
        labels.push_back(label);
    }
    return labels;
}

void CPieViewer::SetImage(const QImage& image) {
    m_image = image;
    update();
}

QTransform CPieViewer::ImageTransform() const {
    QTransform transform;
    if (m_image.isNull()) return transform;
    const double scale = std::min(static_cast<double>(width()) / m_image.width(),
                                  static_cast<double>(height()) / m_image.height());
    transform.translate((width() - scale * m_image.width()) / 2.0,
                        (height() - scale * m_image.height()) / 2.0);
    transform.scale(scale, scale);
    return transform;
}

void CPieViewer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(ImageTransform());
    painter.drawImage(QPointF(0, 0), m_image);
}

void CPieViewer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_resized) m_resized();
}

CFootPrint::CFootPrint(QWidget* parent) : QDialog(parent) {
    // The window opens at its own size, or smaller on a small screen, and
    // may be resized and maximized: the chart follows its size.
    SetUpChartWindow(*this, QStringLiteral("footprint1064"), kWindowWidthDlu, kWindowHeightDlu,
                     QSize(kLeastWidth, kLeastHeight));
    m_chart = new CPieViewer(this);
    m_chart->setObjectName(QStringLiteral("chart1228"));
    m_chart->m_resized = [this] { ShowForViewerSize(); };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_chart);
    OnInitDialog();
}

void CFootPrint::OnInitDialog() {
    DrawFootprint();
}

void CFootPrint::DrawFootprint() {
    // Reads: ResultsAvailable, ResultsUnits, the farm record's farm type
    // (5/8) and cows (48/1). Writes: FootprintCycle.
    FootprintCycle = FootprintCycle + 1;
    if (FootprintCycle == 3) FootprintCycle = 0;
    const FarmRecord& farm = CurrentFarm();
    m_shown = MakeFootprintChart(FootprintCycle, farm.FarmType, farm.Cows, ResultsUnits, ResultsAvailable);
    // The caption says which footprint the window shows.
    setWindowTitle(m_shown.title + QStringLiteral(" of the Last Run"));
    const QImage image = RenderFootprint(m_shown);
    // A file that cannot be written only costs the image.
    SavePngFile(image, QString::fromLatin1(kImageFile));
    m_percentPixels = kPercentPixels;
    m_chart->SetImage(image);
    ShowForViewerSize();
}

void CFootPrint::ShowForViewerSize() {
    // Reads: the window's font. The image keeps its size; only its
    // percentages grow where it is shown smaller than its own size.
    if (m_chart->Image().isNull()) return;
    const double pixels = ShownPercentPixels(m_chart->ImageTransform().m11(), m_chart->font());
    if (pixels == m_percentPixels) return;
    m_percentPixels = pixels;
    m_chart->SetImage(RenderFootprint(m_shown, m_chart->Image().width(), m_chart->Image().height(), pixels));
}
