// Whether a footprint window shows its chart whole: the whole image inside
// the chart viewer, so every row of the legend (its colour box and its
// label), and the last row's colour box drawn where the viewer shows it.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <cstdlib>
#include <vector>

#include "ui/charts/footprint.h"

namespace ui_testing {

// Empty when the chart shows whole; else what is cut.
inline QString FootprintChartCut(CFootPrint& window) {
    const FootprintChart& chart = window.Shown();
    CPieViewer& viewer = *window.m_chart;
    const QRectF shown(viewer.rect());
    const QRectF image = viewer.ImageTransform().mapRect(QRectF(viewer.Image().rect()));
    if (!shown.adjusted(-0.5, -0.5, 0.5, 0.5).contains(image))
        return QStringLiteral("%1: the chart shows at %2,%3 %4 x %5 in a viewer of %6 x %7")
            .arg(chart.title)
            .arg(image.x())
            .arg(image.y())
            .arg(image.width())
            .arg(image.height())
            .arg(viewer.width())
            .arg(viewer.height());
    const std::vector<FootprintLegendRow> legend = FootprintLegend(chart, viewer.Image().width());
    for (std::size_t row = 0; row < legend.size(); ++row) {
        const QRectF place = viewer.ImageTransform().mapRect(legend[row].box.united(legend[row].text));
        if (!shown.contains(place))
            return QStringLiteral("%1: legend row \"%2\" at %3,%4 %5 x %6 in a viewer of %7 x %8")
                .arg(chart.title, chart.labels[legend[row].row])
                .arg(place.x())
                .arg(place.y())
                .arg(place.width())
                .arg(place.height())
                .arg(viewer.width())
                .arg(viewer.height());
    }
    if (legend.empty()) return {};
    // The last row's colour box, as the chart image has it, where the
    // viewer shows it.
    const QPointF box = legend.back().box.center();
    const QColor drawn = viewer.Image().pixelColor(box.toPoint());
    const QColor seen = viewer.grab().toImage().pixelColor(viewer.ImageTransform().map(box).toPoint());
    if (std::abs(drawn.red() - seen.red()) > 12 || std::abs(drawn.green() - seen.green()) > 12 ||
        std::abs(drawn.blue() - seen.blue()) > 12)
        return QStringLiteral("%1: the box of \"%2\" shows %3, drawn %4")
            .arg(chart.title, chart.labels[legend.back().row], seen.name(), drawn.name());
    return {};
}

}  // namespace ui_testing
