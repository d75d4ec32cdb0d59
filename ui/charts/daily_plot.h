// CChartView, the daily emission plot: the chosen series of the left pane
// drawn as a line over the 365 days of the model year, with its own axes,
// ticks, labels and titles. One routine, DrawPlot, draws it on the screen, on
// the printer and in print preview; only the page layout differs. The whole
// plot is always shown: on a narrow screen its x labels stand closer and its
// titles take more lines, so that its texts keep the window's text size, and
// on a window or page too small even for that, DrawWholePlot scales the
// drawing down, its margins left out, instead of cutting it. The view's least
// size keeps its labels kLeastTextHeight high.
//
// Called by: CChartFrame (the right pane), CProbPlot (repaint, "Print").
// Calls: QPainter, the printing seam (ui/printing); reads the left pane's
// CDailyEmissionSet and chosen series through PlotPane.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTransform>
#include <QWidget>
#include <cstdint>

#include "ui/charts/daily_emission_set.h"

class QFont;
class QPaintDevice;
class QPainter;
class QPrinter;

// Divisions of the y axis and cells of the x axis (13 cells of 28 days).
inline constexpr int kPlotDivisions = 5;
// The least line height [pixels] of the plot's texts on screen: the view's
// smallest size keeps them this tall (a window smaller than that scrolls).
inline constexpr int kLeastTextHeight = 5;
inline constexpr int kPlotCells = 13;
inline constexpr int kPlotDays = 365;

// The y-axis step: the first number of the 1-2-5 progression (1, 2, 5, 10,
// 15, ... 5000000 as the nice-number table lists them, then 10000000,
// 20000000, 50000000, ...) at least (max - min + divisions - 1) / divisions,
// so that `divisions` steps reach `max`. At least 1; finite for every range
// an int series can span.
std::int64_t AxisStep(std::int64_t max, std::int64_t min, int divisions = kPlotDivisions);

// The decimals of the y labels: those the step (hundredths) needs to print
// every tick's value exactly (a step of 25 prints 0.00, 0.25, 0.50 ...; 750
// prints 0.0, 7.5, 15.0 ...; 2500 prints 0, 25, 50 ...). A series with no
// value above 0 keeps whole numbers: its labels all read 0.
int AxisLabelDecimals(std::int64_t step, std::int64_t max);
// A y label: `value` hundredths printed in kilograms (or pounds) per day,
// "%6.*f" with `decimals`.
QString AxisLabel(std::int64_t value, int decimals);

// The plot area: on a printer the printable page less one eighth of its width
// at the left and right and one eighth of its height at the top and bottom,
// but no more than half as high as it is wide (the plot keeps about the
// shape it has on screen rather than stretch down a portrait page); on
// screen the client rectangle less one twentieth of its width at the left
// and right and one eighth of its height at the top and bottom.
QRect SetPrintArea(const QRect& page, bool printing);

// The width [device units] of the plot's line on `device`: 2 pixels on
// screen, and on paper as thick as 2 pixels of a 96 dpi screen (about half a
// millimetre), not 2 printer dots. The axes are drawn half as thick.
int PlotLineWidth(const QPaintDevice* device, bool printing);

// Where the axes stand, from the plot area and the size of the text "0".
struct PlotLayout {
    QRect area;
    int chW = 0;  // width of "0" [device units]
    int chH = 0;  // height of "0" [device units]
    QSize extent;
    int cellWidth = 0;   // one x interval (28 days)
    int cellHeight = 0;  // one y interval (one axis step)
    QPoint origin;       // lower left corner of the axes
    QRect bounds;        // what the drawing's texts and axes cover
};
// On screen an x interval is 56 units, or on an area too narrow for that
// what the area leaves the axis, down to 3.5 widths of "0" (the x labels at
// their own size, half a digit apart). `extraTitleLines` title lines beyond the
// file's and the series' one each lower the plot by a line each.
PlotLayout LayoutPlot(const QRect& area, int chW, int chH, bool printing, int extraTitleLines = 0);

// The x of day `day` (0..365): day 0 on the y axis, day 365 on the last tick.
int DayX(const PlotLayout& layout, int day);

// The y of a value (hundredths, fractions kept), origin y - value x cell
// height / step rounded; kept within a few million units of the origin so
// that the painter is never handed an unusable coordinate.
int ValueY(const PlotLayout& layout, double value, std::int64_t min, std::int64_t step);

// What one drawing shows: the series' values (hundredths per day, as the
// chart data file holds them), its title, the chart data file's title, or the
// reason there is nothing to plot.
struct PlotContent {
    const double* data = nullptr;
    int pointCount = kPlotDays;
    QString seriesTitle;
    QString fileTitle;
    QString problem;  // not empty: the plot shows only this
};

// Draws the plot in the painter's units; `page` is the client rectangle on
// screen or the printable page on a printer. Returns the layout it used.
PlotLayout DrawPlot(QPainter& painter, const QRect& page, bool printing, const PlotContent& content);

// The smallest page that holds the whole plot (texts and axes) in `font` on
// `device`. The titles are centred as the layout centres them, in as many
// lines as the page's width needs; a word too long for the page needs a
// wider one.
QSize PlotPageSize(const QFont& font, const QPaintDevice* device, bool printing, const PlotContent& content);

// The size of what the whole plot covers (its texts and axes, PlotLayout's
// bounds) when it is drawn on a page of PlotPageSize: the plot scaled down
// leaves its margins out.
QSize PlotBoundsSize(const QFont& font, const QPaintDevice* device, bool printing,
                     const PlotContent& content);

// Draws the whole plot on `page`: on a page smaller than PlotPageSize the
// plot is scaled down (its texts with it) to fit, centred, rather than cut:
// the scale fits what the plot covers on a page of that size, its margins
// left out, into the page, and the plot is laid out to fill the page's room
// at that scale. The scale used (1 at most) goes to `scale`, the mapping from
// the layout's units to the page's to `transform`; the layout returned is in
// the units before scaling.
PlotLayout DrawWholePlot(QPainter& painter, const QRect& page, bool printing, const PlotContent& content,
                         double* scale = nullptr, QTransform* transform = nullptr);

// The printable page of a printer in device units, as the painter of that
// printer addresses it.
QRect PrintablePage(const QPrinter& printer);

// The pane beside the plot (CProbPlot) as the plot sees it: the data set,
// the chosen series, where the plot tells the points it drew, and the widget
// that takes the focus from the plot.
class PlotPane {
public:
    virtual const CDailyEmissionSet& PlotData() const = 0;
    virtual int ChosenSeries() const = 0;
    virtual void SetPlottedPoints(int count) = 0;
    virtual QWidget* FocusWidget() = 0;

protected:
    ~PlotPane() = default;
};

class CChartView : public QWidget {
    Q_OBJECT

public:
    explicit CChartView(QWidget* parent = nullptr);

    // The left pane that holds the data.
    void SetForm(PlotPane* form) { m_form = form; }

    // Draws the whole plot into `painter` (screen or printer), scaled down
    // when `page` is too small for it; the fields are prepared from the left
    // pane first.
    void OnDraw(QPainter& painter, const QRect& page, bool printing);
    // The size that shows the whole plot unscaled.
    QSize sizeHint() const override;
    // The smallest size at which the chosen series is drawn with texts at
    // least kLeastTextHeight tall (LeastPlotScale).
    QSize minimumSizeHint() const override;
    // The scale below which the plot's texts would be too small to read.
    double LeastPlotScale() const;
    // The line height of the plot's texts [pixels] when the chosen series is
    // drawn in a view of `size`.
    double TextHeightIn(const QSize& size) const;
    // The line height of the plot's texts [pixels] drawn at their size, that
    // of the window's text.
    int TextHeight() const;
    // Works out the smallest size again (the data set was loaded, another
    // series chosen or the font changed).
    void UpdateLeastSize();
    // With no hint the view takes the chosen series' smallest size and
    // repaints; with one nothing happens.
    void OnUpdate(QObject* sender, int hint, QObject* hintObject);
    // The plot prints on one page.
    int OnPreparePrinting() const { return 1; }
    // Prints the plot on the program's printer: the print dialog (or, with no
    // printer installed, the PDF file's name), then one page. False when
    // cancelled.
    bool PrintChart();
    // Shows the page in the print preview window.
    void PreviewChart();
    // Draws the plot as one page on `printer` (the print and preview routine).
    void PrintTo(QPrinter& printer);

    // The name of the printed document (its file's name).
    QString m_documentName;

    // Fields prepared before every drawing.
    const double* m_data = nullptr;
    int m_seriesCount = 0;
    int m_pointCount = 0;
    int m_kind = 0;
    QString m_seriesTitle;
    QString m_fileTitle;
    PlotLayout m_lastLayout;
    double m_lastScale = 1.0;
    // Maps m_lastLayout's units to the view's (or the page's) pixels.
    QTransform m_lastTransform;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Takes the fields from the left pane (the chosen series).
    void SetPointCount();
    PlotContent Content() const;
    // The fields as SetPointCount sets them, without changing the view.
    PlotContent ChosenContent() const;

    // The content of series `series` as SetPointCount would prepare it.
    PlotContent SeriesContent(int series) const;

    PlotPane* m_form = nullptr;
    QSize m_leastSize;
    // The chosen series' PlotPageSize and PlotBoundsSize on screen.
    QSize m_wholeSize;
    QSize m_boundsSize;
};
