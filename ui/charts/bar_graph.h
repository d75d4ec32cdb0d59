// CBargraph, the bar graph window shown after a run: three horizontal
// stacked bar charts of the annual ammonia, methane and nitrous oxide
// emission per animal, split into housing, manure storage, field and
// grazing, the current run's bar above the previous run's when that was in
// the same units and on the same basis, as its caption says. It opens beside the main window (PlaceChartWindow). Each chart is also
// written to "multistacked_hbar.png" in the current folder (the file ends up
// holding the nitrous oxide chart).
//
// Called by: CRunSim::ShowBarGraph, which fills BarGraphValues. Calls:
// QChartView and the chart series and axes of Qt, the chart style
// (chart_style.h); reads BarGraphValues, ResultsUnits and the farm
// record's cow count.
#pragma once

#include <QChartView>
#include <QDialog>
#include <QRectF>
#include <QSize>
#include <QString>

#include "records/table.h"

class QChart;

// What the bars are measured per: a cow, an animal produced (a farm without
// cows), or the farm (a crop farm, which keeps no animals). None before the
// first drawing.
enum class BarGraphBasis { None, PerCow, PerAnimalProduced, PerFarm };

// The basis of a farm with `cows` cows of farm type `farmType`.
BarGraphBasis BarGraphBasisOf(int cows, int farmType);

// The bar graph window's caption: what the bars are measured per, and
// whether the lower bars show the previous run ("This Run (Upper Bars) and
// the Previous Run (Lower Bars)") or there was none on the same basis and in
// the same units to compare ("This Run Only (No Comparable Previous Run)").
QString BarGraphCaption(BarGraphBasis basis, bool previousShown);

// Annual emission per animal of the bar graph: [run 1 current, 2 previous]
// [gas 1 ammonia, 2 methane, 3 nitrous oxide][slot 1 housing, 2 manure
// storage, 3 field, 4 grazing, 5 unused] [kg or lb per animal and year].
inline Table3<float, 2, 3, 5> BarGraphValues{};

// The unit system (1 metric, 2 English) of the bars at the last drawing;
// 0 before the first.
inline int BarGraphUnits = 0;

// The basis of the bars at the last drawing.
inline BarGraphBasis BarGraphBasisShown = BarGraphBasis::None;

// The text under the title: the annual emission per cow, or per animal
// produced on a farm without cows, or per farm on a crop farm (farm type
// 1), which keeps no animals, in kg or (units 2) lb.
QString BarGraphUnitLabel(int units, int cows, int farmType);

// Zeroes the previous run's bars unless they are in `units` and on `basis`
// (BarGraphUnits and BarGraphBasisShown, as the last drawing left them),
// then records both: a run is compared only with one of the same units and
// basis. True when the previous run's bars are kept.
bool MatchBarGraphUnits(int units, BarGraphBasis basis);

// The chart of one gas (1 ammonia, 2 methane, 3 nitrous oxide) from
// BarGraphValues, laid out for a 1000 x 600 pixel image: the title and the
// unit label on chart 1, the legend on chart 3. The caller owns it.
QChart* MakeGasChart(int gas, const QString& unitLabel);

// Renders `chart` into a `width` x `height` image and saves it as PNG;
// false when the file cannot be written.
bool SaveChartImage(QChart& chart, int width, int height, const QString& fileName);

// A chart viewer that lays its chart out at the chart's full size and shows
// it scaled to the viewer's size: in a window made smaller for a small
// screen the whole chart shows, smaller, with its texts and legend; the
// axes' digits grow in the chart to stay as large as the window's text, and
// the plot area gives up height at its foot for them and for a legend placed
// below them, which moves down to keep clear of them.
class CScaledChartView : public QChartView {
    Q_OBJECT

public:
    CScaledChartView(const QSize& fullSize, QWidget* parent);
    // Shows `chart` (the viewer owns it from then on) at the viewer's size.
    void SetScaledChart(QChart* chart);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitChart();
    QSize m_fullSize;
    QRectF m_plotArea;  // the chart's plot area at its full size
};

class CBargraph : public QDialog {
    Q_OBJECT

public:
    // Modeless, deletes itself when closed.
    explicit CBargraph(QWidget* parent = nullptr);

    // Draws the three charts into the viewers and the image file.
    void DrawGraphs();
    void OnInitDialog();
    // Hides and destroys the window (Escape, the close box).
    void OnCancel();
    void reject() override { OnCancel(); }

    CScaledChartView* m_chart1;  // 1229: ammonia
    CScaledChartView* m_chart2;  // 1230: methane
    CScaledChartView* m_chart3;  // 1231: nitrous oxide
};
