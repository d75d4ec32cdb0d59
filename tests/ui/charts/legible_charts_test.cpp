// The charts' texts on an 800 x 600 screen, the window's text beside them:
// the footprint pies' percentages and the daily plot's labels and titles are
// at least as large as the window's text.
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "farmdata/run_state.h"
#include "reports/chart_data_file.h"
#include "reports/year_stats.h"
#include "support/ui_support.h"
#include "ui/charts/daily_emissions.h"
#include "ui/charts/daily_plot.h"
#include "ui/charts/footprint.h"
#include "ui/commands.h"
#include "ui/main_frame.h"

using namespace ui_testing;

namespace {

// Whether a pixel is light enough for the charts' white text: much lighter
// than their grey.
bool WhiteInk(const QColor& pixel) {
    return std::min({pixel.red(), pixel.green(), pixel.blue()}) > 220;
}

}  // namespace

class LegibleChartsTest : public QObject {
    Q_OBJECT

private slots:
    // The three footprints of a dairy, each in the window "Show
    // Environmental Footprints" opens beside the main window, scaled down to
    // the screen: each percentage stands on screen at least as tall as a
    // digit of the window's text.
    void footprintPercentagesAsLargeAsTheWindowsText() {
        ScratchApplication app(true);
        QVERIFY(app.Start());
        CMainFrame& frame = app.Frame();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        frame.m_farmRecord.FarmType = 2;
        frame.m_farmRecord.Cows = 100;
        ResultsAvailable = 1;
        FootprintCycle = 0;
        for (int row = 1; row <= 7; ++row) {
            GhgFootprintStats(AxisAt<GhgRow>(row), StatEntry::Mean) = static_cast<float>(row);
            FossilEnergyStats(AxisAt<FossilEnergyRow>(row), StatEntry::Mean) = static_cast<float>(row);
            WaterUseStats(AxisAt<WaterUseRow>(row), StatEntry::Mean) = static_cast<float>(row);
        }
        GhgFootprintStats(GhgRow::NotForMilk, StatEntry::Mean) = -3.0f;
        // Footprints above none, which the pies share out among the sources.
        GhgFootprintStats(GhgRow::Footprint, StatEntry::Mean) = 0.9f;
        FossilEnergyStats(FossilEnergyRow::Footprint, StatEntry::Mean) = 2.0f;
        WaterUseStats(WaterUseRow::Footprint, StatEntry::Mean) = 0.03f;
        for (int opening = 0; opening < 3; ++opening) {
            auto* window = new CFootPrint(&frame);
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QApplication::processEvents();
            const FootprintChart& chart = window->Shown();
            CPieViewer& viewer = *window->m_chart;
            const double scale = viewer.ImageTransform().m11();
            QVERIFY2(scale < 0.9, qPrintable(QString::number(scale)));  // the chart is shown smaller
            const int digit = QFontMetrics(window->font()).tightBoundingRect(QStringLiteral("0")).height();
            const QImage shown = viewer.grab().toImage();
            const std::vector<SliceLabel> labels = FootprintSliceLabels(chart, window->PercentPixels());
            QVERIFY(labels.size() >= 5);
            for (const SliceLabel& label : labels) {
                const QRect box = viewer.ImageTransform().mapRect(label.box).toAlignedRect();
                const int height = InkedRowsHeight(shown, box, WhiteInk);
                QVERIFY2(height >= digit,
                         qPrintable(QStringLiteral("%1 %2: %3 pixels high beside the window's %4")
                                        .arg(chart.title, label.text)
                                        .arg(height)
                                        .arg(digit)));
            }
            window->close();
            QApplication::processEvents();
        }
        // The image file keeps the chart at its own size.
        QCOMPARE(QImage(app.folder + "legendpie.png").size(), QSize(1000, 800));
        QVERIFY(frame.CloseAllWindows());
    }

    // "Figures" in the main window as it opens on the screen: the plot of
    // every series, its longest title among them, is drawn whole at the
    // window's text size (not scaled down), beside the series buttons.
    void dailyPlotAtTheWindowsTextSize() {
        ScratchApplication app(true);
        QVERIFY(app.Start());
        CMainFrame& frame = app.Frame();
        frame.SetFarmLoaded(1);
        frame.UpdateCommandUI();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        {
            CChartDataFile file((app.folder + "ChartData.cdt").toStdString());
            QVERIFY(file.CreateWithTitle("Confined dairy, three years"));
            ChartSeries series;
            for (int s = 0; s < kChartSeriesCount; ++s) {
                for (int day = 0; day < kPlotDays; ++day)
                    series[static_cast<std::size_t>(day)] = 1000.0f * static_cast<float>(s) + 3.0f * day;
                QVERIFY(file.WriteSeries(series));
            }
            QVERIFY(file.Close());
        }
        frame.Action(Command::Figures)->trigger();
        CChartFrame* chart = frame.ActiveChartFrame();
        QVERIFY(chart != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(chart));
        QVERIFY(!chart->Form()->IsCompact());
        CChartView* view = chart->View();
        QCOMPARE(view->font(), chart->font());
        for (QRadioButton* button : chart->Form()->m_seriesButtons) {
            if (!button->isVisibleTo(chart->Form())) continue;
            button->click();
            view->repaint();
            const QString what =
                button->text() +
                QStringLiteral(" in a plot of %1 x %2").arg(view->width()).arg(view->height());
            QVERIFY2(view->m_lastScale >= 1.0,
                     qPrintable(what + ": scaled " + QString::number(view->m_lastScale)));
            QVERIFY2(QRectF(view->rect())
                         .contains(view->m_lastTransform.mapRect(QRectF(view->m_lastLayout.bounds))),
                     qPrintable(what));
        }
        QVERIFY(frame.CloseAllWindows());
    }
};

UI_TEST_MAIN_ON_SCREEN(LegibleChartsTest, 800, 600)

#include "legible_charts_test.moc"
