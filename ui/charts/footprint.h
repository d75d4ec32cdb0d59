// CFootPrint, the footprint chart window: a tilted pie of how the sources
// share the last run's carbon, fossil energy or water footprint, in turn, one
// footprint per opening, with the footprint per unit of product under the
// title; the caption names the footprint. It opens beside the main window
// (PlaceChartWindow) and may be resized: the chart shows whole, scaled to
// it, its percentages drawn as large as the window's text. Its legend names
// the slices drawn, each source in one colour in every footprint. The chart
// is also written to "legendpie.png" in the current folder, at its own size.
//
// Called by: CRunSim::ShowFootprints. Calls: QPainter, the chart style
// (chart_style.h); reads the statistics arrays, ResultsAvailable, ResultsUnits
// and the farm record's type and cows.
#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <vector>

// Which footprint the next opening shows: 1 carbon, 2 fossil energy,
// 0 water; advanced before each drawing.
inline int FootprintCycle = 0;

// One footprint as the chart shows it.
struct FootprintChart {
    QString title;
    // The footprint per unit of product, as the summary file gives it (also
    // when there is no pie), or "No results" when there are no results.
    QString subtitle;
    // The sources, in the order of their rows: carbon five (animals, manure,
    // land, anthropogenic carbon dioxide, resource production; biogenic
    // carbon dioxide is not one), fossil energy six and water five, named as
    // in the summary file, then, as the summary file lists it after them,
    // the share not allocated to milk production (a dairy's deduction from
    // the sources, below zero).
    // Only the rows the summary file lists, those whose mean is not 0.
    std::vector<QString> labels;
    std::vector<double> values;
    // Each one's colour, by what it names (FootprintSourceColour): a source
    // has its colour on every farm and in every footprint that names it.
    std::vector<QColor> colours;
    // True for the deduction: never drawn, and no part of the sources'
    // total.
    std::vector<bool> deductions;
    // False when the pie has nothing to share out: no results, or sources
    // that add up to 0 or less.
    bool hasResults = false;
};

// The colour of the source a footprint names `label` (as the summary file
// names it): one colour a meaning across the three footprints, "Feed
// production" and "Production of resource inputs" alike in each footprint
// that names them, and no colour for two meanings. An invalid colour for a
// label that names no drawn source (the share not allocated to milk).
QColor FootprintSourceColour(const QString& label);

// The footprint of `cycle` from the statistics of the last summary (unit
// system `units`, 1 metric, 2 English) on a farm of `farmType` with `cows`.
// With `resultsAvailable` 0 the subtitle says "No results".
FootprintChart MakeFootprintChart(int cycle, int farmType, int cows, int units, int resultsAvailable);

// Whether the chart's `row` is drawn: a source above 0 (not the deduction)
// of a chart with results.
bool FootprintRowDrawn(const FootprintChart& chart, std::size_t row);

// The pixel size of the slices' percentages on a chart drawn at its own
// size: 10 points, in bold.
inline constexpr double kPercentPixels = 10.0 * 96.0 / 72.0;

// Draws the pie: title, subtitle, the positive sources' slices with their
// percentages (of the positive total, one decimal) in a font of
// `percentPixels` pixels and a legend of what is drawn: each slice's colour
// and name.
QImage RenderFootprint(const FootprintChart& chart, int width = 1000, int height = 800,
                       double percentPixels = kPercentPixels);

// A slice's percentage as the pie shows it: its text, its place, the point
// of the slice's rim it belongs to, and whether it was moved from beside the
// rim (a line then ties it to the slice).
struct SliceLabel {
    QString text;
    QRectF box;
    QPointF rim;
    bool moved = false;
};

// The percentages of the positive slices, in their order, in a font of
// `percentPixels` pixels: beside each slice's rim where there is room, else
// moved up or down to the nearest place where they cover neither one
// another nor the pie, between the subtitle and the legend.
std::vector<SliceLabel> FootprintSliceLabels(const FootprintChart& chart,
                                             double percentPixels = kPercentPixels);

// A row of the legend: the chart's row it names, its colour box and its
// text, wrapped where the label is too long for one line.
struct FootprintLegendRow {
    std::size_t row = 0;
    QRectF box, text;
};

// The legend's rows on a chart `width` wide, one a drawn slice
// (FootprintRowDrawn), in the order of the chart's rows, from the top of the
// legend down.
std::vector<FootprintLegendRow> FootprintLegend(const FootprintChart& chart, int width = 1000);

// The pixel size of the percentages on a chart shown at `scale` (screen
// pixels an image pixel) beside text in the font `text`: at least the
// chart's own, and on screen at least as large as that text, its digits as
// tall as the text's.
double ShownPercentPixels(double scale, const QFont& text);

// Shows an image whole, scaled to the widget (up or down, keeping its
// proportions) and centred in it.
class CPieViewer : public QWidget {
public:
    using QWidget::QWidget;
    void SetImage(const QImage& image);
    const QImage& Image() const { return m_image; }
    // Where the image's points show in the widget.
    QTransform ImageTransform() const;
    // Called whenever the widget is resized.
    std::function<void()> m_resized;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage m_image;
};

class CFootPrint : public QDialog {
    Q_OBJECT

public:
    // Modeless; draws the next footprint of the cycle at once and deletes
    // itself when closed.
    explicit CFootPrint(QWidget* parent = nullptr);

    void OnInitDialog();
    // Escape and the close box hide and destroy the window.
    void reject() override {
        hide();
        deleteLater();
    }
    // Advances FootprintCycle and draws that footprint.
    void DrawFootprint();
    // The footprint shown.
    const FootprintChart& Shown() const { return m_shown; }
    // The pixel size of the percentages in the image shown.
    double PercentPixels() const { return m_percentPixels; }

    CPieViewer* m_chart;  // 1228

private:
    // Draws the chart shown for the viewer's size: its percentages as large
    // as the window's text (ShownPercentPixels).
    void ShowForViewerSize();

    FootprintChart m_shown;
    double m_percentPixels = kPercentPixels;
};
