// CFootPrint: the pie chart of one footprint of the last run, drawn with
// QPainter as a tilted pie with a side wall and rounded-edge shading.
#include "ui/charts/footprint.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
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
constexpr int kDairyFarm = 2;
// The window's size [dialog units].
constexpr int kWindowWidthDlu = 667;
constexpr int kWindowHeightDlu = 349;

// The pie: centre, radius across, the tilted radius down, the wall's depth.
constexpr double kCentreX = 300.0;
constexpr double kCentreY = 300.0;
constexpr double kRadius = 200.0;
constexpr double kTiltedRadius = 120.0;
constexpr double kDepth = 30.0;
// Arc points per degree of a slice.
constexpr int kStepsPerDegree = 2;

// The slices' colours, in the order of the sources.
const QColor kSliceColours[] = {QColor(0xff, 0x33, 0x33), QColor(0x33, 0xff, 0x33), QColor(0x66, 0x66, 0xff),
                                QColor(0xff, 0xff, 0x00), QColor(0xff, 0x66, 0xff), QColor(0x33, 0xcc, 0xcc)};
constexpr std::size_t kColours = std::size(kSliceColours);

// The point of the pie's top rim at `degrees` clockwise from twelve o'clock.
QPointF Rim(double degrees, double dropBy = 0.0) {
    const double radians = degrees * std::numbers::pi / 180.0;
    return {kCentreX + kRadius * std::sin(radians), kCentreY - kTiltedRadius * std::cos(radians) + dropBy};
}

// "%5.2f" and the like, filled with the value, the unit and the product.
QString FormatSubtitle(const char* format, double value, const char* unit) {
    char text[160];
    std::snprintf(text, sizeof text, format, value, unit);
    return QString::fromLatin1(text);
}

}  // namespace

FootprintChart MakeFootprintChart(int cycle, int farmType, int cows, int units, int resultsAvailable) {
    // Reads: the means over the years of GhgFootprintStats (the footprint and
    // the sources but the biogenic carbon dioxide), FossilEnergyStats (the
    // footprint and the sources) and WaterUseStats (the footprint and the
    // sources).
    FootprintChart chart;
    const bool english = units == UnitSystemCode::English;
    const char* unit = nullptr;
    double value = 0.0;
    auto slice = [&chart](const char* label, float mean) {
        chart.labels.push_back(QString::fromLatin1(label));
        chart.values.push_back(mean);
    };
    if (cycle == 1) {
        chart.title = QStringLiteral("Carbon Footprint");
        unit = english ? "lb CO2e per lb" : "kg CO2e per kg";
        value = GhgFootprintStats(GhgRow::Footprint, StatEntry::Mean);
        const std::pair<GhgRow, const char*> sources[] = {{GhgRow::Animals, "Cattle emissions"},
                                                          {GhgRow::Manure, "Manure emissions"},
                                                          {GhgRow::Land, "Field emissions"},
                                                          {GhgRow::AnthropogenicCo2, "Engine emissions"},
                                                          {GhgRow::ResourceInputs, "Resource production"}};
        for (const auto& [row, label] : sources) slice(label, GhgFootprintStats(row, StatEntry::Mean));
    } else if (cycle == 2) {
        chart.title = QStringLiteral("Fossil Energy Footprint");
        unit = english ? "MBtu per lb" : "MJ per kg";
        value = FossilEnergyStats(FossilEnergyRow::Footprint, StatEntry::Mean);
        // The sources; the energy not allocated to milk is a deduction.
        for (FossilEnergyRow row : Each(FossilEnergyRow::FeedProduction, FossilEnergyRow::ResourceInputs))
            slice(kFossilEnergyLabels[Position(row) - 1], FossilEnergyStats(row, StatEntry::Mean));
    } else {
        chart.title = QStringLiteral("Water Footprint");
        unit = english ? "lb per lb" : "kg per kg";
        // The stored footprint is in tonnes of water per kilogram of product.
        value = 1000.0 * static_cast<double>(WaterUseStats(WaterUseRow::Footprint, StatEntry::Mean));
        // The sources; the water not allocated to milk is a deduction.
        for (WaterUseRow row : Each(WaterUseRow::FeedProduction, WaterUseRow::PurchasedInputs))
            slice(kWaterUseLabels[Position(row) - 1], WaterUseStats(row, StatEntry::Mean));
    }

    double total = 0.0;
    for (double slice : chart.values) total += slice;
    // No pie without results, or when the sources add up to nothing.
    chart.hasResults = resultsAvailable != 0 && total > 0.0;
    if (!chart.hasResults) {
        chart.subtitle = QStringLiteral("No results");
        return chart;
    }
    if (farmType == kDairyFarm && cows >= 1) {
        chart.subtitle = FormatSubtitle(value >= 10.0 ? "%5.0f %s of fat and protein corrected milk"
                                                      : "%5.2f %s of fat and protein corrected milk",
                                        value, unit);
    } else {
        const char* format = value >= 100.0  ? "%5.0f %s of live weight sold"
                             : value >= 10.0 ? "%5.1f %s of live weight sold"
                                             : "%5.2f %s of live weight sold";
        chart.subtitle = FormatSubtitle(format, value, unit);
    }
    return chart;
}

QImage RenderFootprint(const FootprintChart& chart, int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(kBackground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // Title and subtitle, centred at the top.
    painter.setPen(kWhite);
    painter.setFont(PointFont(QStringLiteral("Arial"), 30, true));
    painter.drawText(QRectF(0, 4, width, 50), Qt::AlignHCenter | Qt::AlignTop, chart.title);
    painter.setFont(PointFont(QStringLiteral("Arial"), 22));
    painter.drawText(QRectF(0, 60, width, 40), Qt::AlignHCenter | Qt::AlignTop, chart.subtitle);

    // Legend: every source, drawn or not; a label too long for one line wraps.
    const QFont legendFont = PointFont(QStringLiteral("Arial"), 20);
    painter.setFont(legendFont);
    const double lineHeight = QFontMetricsF(legendFont).height() + 6.0;
    const double box = lineHeight * 0.5;
    const double textLeft = 608.0 + box + 10.0;
    const double textWidth = width - 10.0 - textLeft;
    double top = 200.0 + 8.0;
    for (std::size_t i = 0; i < chart.labels.size(); ++i) {
        const QRectF wrapped =
            painter.boundingRect(QRectF(textLeft, top, textWidth, 0.0), Qt::TextWordWrap, chart.labels[i]);
        const double rowHeight = std::max(lineHeight, wrapped.height() + 6.0);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(kSliceColours[i % kColours]);
        painter.drawRect(QRectF(608.0, top + (lineHeight - box) / 2.0, box, box));
        painter.setPen(kWhite);
        painter.drawText(QRectF(textLeft, top, textWidth, rowHeight), Qt::AlignVCenter | Qt::TextWordWrap,
                         chart.labels[i]);
        top += rowHeight;
    }
    if (!chart.hasResults) return image;

    // The slices: positive values only, clockwise from twelve o'clock.
    double positive = 0.0;
    for (double slice : chart.values)
        if (slice > 0.0) positive += slice;
    struct Slice {
        std::size_t source;
        double start, sweep, share;
    };
    std::vector<Slice> slices;
    double angle = 0.0;
    for (std::size_t i = 0; i < chart.values.size(); ++i) {
        const double slice = chart.values[i];
        if (!(slice > 0.0)) continue;
        const double sweep = 360.0 * slice / positive;
        slices.push_back({i, angle, sweep, 100.0 * slice / positive});
        angle += sweep;
    }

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
        const QColor colour = kSliceColours[slice.source % kColours];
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
        const QColor colour = kSliceColours[slice.source % kColours];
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

    // Percentages beside the slices, one decimal.
    painter.setFont(PointFont(QStringLiteral("Arial"), 10, true));
    painter.setPen(kWhite);
    for (const Slice& slice : slices) {
        const double middle = slice.start + slice.sweep / 2.0;
        const double radians = middle * std::numbers::pi / 180.0;
        const bool front = std::cos(radians) < 0.0;
        const QPointF at(kCentreX + (kRadius + 36.0) * std::sin(radians),
                         kCentreY - (kTiltedRadius + 26.0) * std::cos(radians) + (front ? kDepth : 0.0));
        char text[32];
        std::snprintf(text, sizeof text, "%.1f%%", slice.share);
        painter.drawText(QRectF(at.x() - 50.0, at.y() - 12.0, 100.0, 24.0), Qt::AlignCenter,
                         QString::fromLatin1(text));
    }
    return image;
}

void CPieViewer::SetImage(const QImage& image) {
    m_image = image;
    update();
}

void CPieViewer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    if (m_fullSize.isValid() && (width() < m_fullSize.width() || height() < m_fullSize.height())) {
        const double scale = std::min(static_cast<double>(width()) / m_fullSize.width(),
                                      static_cast<double>(height()) / m_fullSize.height());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(scale, scale);
    }
    painter.drawImage(QPointF(0, 0), m_image);
}

CFootPrint::CFootPrint(QWidget* parent) : QDialog(parent) {
    SetUpChartWindow(*this, QStringLiteral("footprint1064"), kWindowWidthDlu, kWindowHeightDlu);
    m_chart = new CPieViewer(this);
    m_chart->setObjectName(QStringLiteral("chart1228"));
    m_chart->SetFullSize(QSize(DluX(kWindowWidthDlu), DluY(kWindowHeightDlu)));
    m_chart->setGeometry(rect());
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
    m_chart->SetImage(image);
}
