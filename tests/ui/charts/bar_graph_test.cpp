// The bar graph window: its charts from BarGraphValues, the units label, the
// previous run's bars cleared by a change of units, the image file and the
// window's life beside the run dialog.
#include "ui/charts/bar_graph.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QHorizontalStackedBarSeries>
#include <QImage>
#include <QLegend>
#include <QTest>
#include <QValueAxis>
#include <cmath>

#include "farmdata/run_state.h"
#include "test_support.h"
#include "ui/run_sim.h"

using testing_support::ScratchFolder;

namespace {

QHorizontalStackedBarSeries* Series(QChart& chart) {
    return qobject_cast<QHorizontalStackedBarSeries*>(chart.series().value(0));
}

QStringList Texts(QChart& chart) {
    QStringList texts;
    for (QGraphicsItem* item : chart.childItems())
        if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item)) texts << text->text();
    return texts;
}

void FillRun(int run, float base) {
    for (int gas = 1; gas <= 3; ++gas)
        for (int slot = 1; slot <= 4; ++slot) BarGraphValues(run, gas, slot) = base + 10.0f * gas + slot;
}

}  // namespace

class BarGraphTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        BarGraphValues = {};
        BarGraphUnits = 0;
        ResultsUnits = 1;
        m_farm = FarmRecord{};
        m_farm.Cows = 100;
        CurrentFarmRecord = &m_farm;
        m_folder = std::make_unique<ScratchFolder>(true);
    }
    void cleanup() {
        CurrentFarmRecord = nullptr;
        m_folder.reset();
    }

    void unitLabel_data() {
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("cows");
        QTest::addColumn<int>("farmType");
        QTest::addColumn<QString>("label");
        QTest::newRow("metric, cows") << 1 << 5 << 2 << "Average annual kg/cow";
        QTest::newRow("metric, no cows") << 1 << 0 << 2 << "Average annual kg / animal produced";
        QTest::newRow("English, cows") << 2 << 5 << 2 << "Average annual lb/cow";
        QTest::newRow("English, no cows") << 2 << 0 << 4 << "Average annual lb / animal produced";
        QTest::newRow("no units yet") << 0 << 5 << 3 << "Average annual kg/cow";
        // A crop farm keeps no animals: its bars are the farm's.
        QTest::newRow("crop farm") << 1 << 0 << 1 << "Average annual kg / farm";
        QTest::newRow("crop farm, English") << 2 << 0 << 1 << "Average annual lb / farm";
        QTest::newRow("crop farm holding cows") << 1 << 5 << 1 << "Average annual kg / farm";
    }
    void unitLabel() {
        QFETCH(int, units);
        QFETCH(int, cows);
        QFETCH(int, farmType);
        QFETCH(QString, label);
        QCOMPARE(BarGraphUnitLabel(units, cows, farmType), label);
    }

    // Each chart holds the current run's four sources in the upper bar and
    // the previous run's in the lower, in the sources' names and colours;
    // chart 1 carries the title and units, chart 3 the legend.
    void chartsShowBothRuns() {
        FillRun(1, 100.0f);
        FillRun(2, 200.0f);
        const char* const gases[3] = {"Ammonia", "Methane", "Nitrous oxide"};
        const QStringList names{"Housing", "Manure storage", "Field", "Grazing"};
        const QColor colours[4] = {QColor(0xd10000), QColor(0x964b00), QColor(0x90ee90), QColor(0x008000)};
        for (int gas = 1; gas <= 3; ++gas) {
            std::unique_ptr<QChart> chart(MakeGasChart(gas, QStringLiteral("Average annual kg/cow")));
            QHorizontalStackedBarSeries* series = Series(*chart);
            QVERIFY(series != nullptr);
            QCOMPARE(series->count(), 4);
            for (int slot = 1; slot <= 4; ++slot) {
                QBarSet* set = series->barSets().at(slot - 1);
                QCOMPARE(set->label(), names[slot - 1]);
                QCOMPARE(set->color(), colours[slot - 1]);
                QCOMPARE(set->at(0), static_cast<qreal>(BarGraphValues(2, gas, slot)));  // lower: previous
                QCOMPARE(set->at(1), static_cast<qreal>(BarGraphValues(1, gas, slot)));  // upper: current
            }
            QVERIFY(Texts(*chart).contains(QString::fromLatin1(gases[gas - 1])));
            QCOMPARE(Texts(*chart).contains("Gaseous Emissions"), gas == 1);
            QCOMPARE(Texts(*chart).contains("Average annual kg/cow"), gas == 1);
            QCOMPARE(chart->legend()->isVisible(), gas == 3);
            QCOMPARE(chart->plotArea(), QRectF(160, gas == 1 ? 100 : 10, 800, 100));
            // The value axis reaches past the longer stack.
            auto* axis = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).value(0));
            QVERIFY(axis != nullptr);
            QVERIFY(axis->max() >= 4.0 * 200.0 + 40.0 * gas + 10.0);
        }
    }

    // Nothing emitted: the value axis still spans a range, no NaN bounds.
    void allZeroBarsKeepASpan() {
        std::unique_ptr<QChart> chart(MakeGasChart(2, QString()));
        auto* axis = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).value(0));
        QVERIFY(axis != nullptr);
        QVERIFY(std::isfinite(axis->min()) && std::isfinite(axis->max()));
        QVERIFY(axis->max() - axis->min() > 0.0);
        QVERIFY(SaveChartImage(*chart, 1000, 600, QStringLiteral("multistacked_hbar.png")));
    }

    // The first drawing and a change of units zero the previous run's bars;
    // the same units keep them.
    void unitChangeClearsThePreviousBars() {
        FillRun(1, 1.0f);
        FillRun(2, 2.0f);
        MatchBarGraphUnits(1);  // first drawing (BarGraphUnits was 0)
        QCOMPARE(BarGraphValues(2, 3, 4), 0.0f);
        QCOMPARE(BarGraphUnits, 1);
        FillRun(2, 2.0f);
        MatchBarGraphUnits(1);
        QCOMPARE(BarGraphValues(2, 3, 4), 2.0f + 34.0f);
        MatchBarGraphUnits(2);
        for (int gas = 1; gas <= 3; ++gas)
            for (int slot = 1; slot <= 4; ++slot) QCOMPARE(BarGraphValues(2, gas, slot), 0.0f);
        QCOMPARE(BarGraphValues(1, 1, 1), 12.0f);
        QCOMPARE(BarGraphUnits, 2);
    }

    // The window: three viewers at their places, the image of the last
    // chart (1000 x 600 PNG), and closing it with Cancel destroys it and
    // clears the run dialog's pointer.
    void windowDrawsAndClosesItself() {
        CRunSim run;
        FillRun(1, 5.0f);
        BarGraphUnits = 1;
        run.ShowBarGraph();  // the current run moves down, no statistics -> new bars 0
        QVERIFY(run.m_pBargraph != nullptr);
        CBargraph& window = *run.m_pBargraph;
        QVERIFY(window.isVisible());
        QCOMPARE(window.windowTitle(), QString::fromLatin1(kBarGraphCaption));
        QVERIFY(Texts(*window.m_chart1->chart()).contains("Gaseous Emissions"));
        QCOMPARE(Series(*window.m_chart2->chart())->barSets().at(0)->at(0), 26.0);
        QVERIFY(window.m_chart1->geometry().bottom() < window.m_chart2->geometry().top());
        QVERIFY(window.m_chart2->geometry().bottom() < window.m_chart3->geometry().top());
        QImage image;
        QVERIFY(image.load(QStringLiteral("multistacked_hbar.png"), "PNG"));
        QCOMPARE(image.size(), QSize(1000, 600));
        QVERIFY(testing_support::ReadFile(m_folder->file("multistacked_hbar.png"))
                    .rfind("\x89PNG\r\n\x1a\n", 0) == 0);

        // A second window replaces the first.
        QPointer<CBargraph> first = run.m_pBargraph;
        run.ShowBarGraph();
        QVERIFY(first.isNull());
        QVERIFY(run.m_pBargraph != nullptr);
        QTest::keyClick(run.m_pBargraph, Qt::Key_Escape);
        QTRY_VERIFY(run.m_pBargraph.isNull());
    }

private:
    FarmRecord m_farm{};
    std::unique_ptr<ScratchFolder> m_folder;
};

QTEST_MAIN(BarGraphTest)
#include "bar_graph_test.moc"
