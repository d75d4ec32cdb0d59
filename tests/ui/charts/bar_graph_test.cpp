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
        BarGraphBasisShown = BarGraphBasis::None;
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

    // The first drawing, a change of units and a change of basis zero the
    // previous run's bars; the same units on the same basis keep them.
    void unitChangeClearsThePreviousBars() {
        FillRun(1, 1.0f);
        FillRun(2, 2.0f);
        auto cleared = [] {
            for (int gas = 1; gas <= 3; ++gas)
                for (int slot = 1; slot <= 4; ++slot)
                    if (BarGraphValues(2, gas, slot) != 0.0f) return false;
            return true;
        };
        const BarGraphBasis cow = BarGraphBasis::PerCow;
        QVERIFY(!MatchBarGraphUnits(1, cow));  // first drawing (BarGraphUnits was 0)
        QVERIFY(cleared());
        QCOMPARE(BarGraphUnits, 1);
        FillRun(2, 2.0f);
        QVERIFY(MatchBarGraphUnits(1, cow));
        QCOMPARE(BarGraphValues(2, 3, 4), 2.0f + 34.0f);
        QVERIFY(!MatchBarGraphUnits(2, cow));
        QVERIFY(cleared());
        QCOMPARE(BarGraphValues(1, 1, 1), 12.0f);
        QCOMPARE(BarGraphUnits, 2);
        for (const BarGraphBasis other : {BarGraphBasis::PerFarm, BarGraphBasis::PerAnimalProduced, cow}) {
            FillRun(2, 2.0f);
            QVERIFY(!MatchBarGraphUnits(2, other));
            QVERIFY(cleared());
            QCOMPARE(BarGraphBasisShown, other);
        }
    }

    void caption_data() {
        QTest::addColumn<int>("cows");
        QTest::addColumn<int>("farmType");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<QString>("caption");
        const QString both = QStringLiteral(": This Run (Upper Bars) and the Previous Run (Lower Bars)");
        const QString only = QStringLiteral(": This Run Only (No Comparable Previous Run)");
        QTest::newRow("dairy") << 100 << 2 << true << "Annual Emissions per Cow" + both;
        QTest::newRow("dairy, first run") << 100 << 2 << false << "Annual Emissions per Cow" + only;
        QTest::newRow("backgrounding") << 0 << 4 << true << "Annual Emissions per Animal Produced" + both;
        QTest::newRow("crop farm") << 0 << 1 << true << "Annual Emissions per Farm" + both;
        QTest::newRow("crop farm holding cows") << 5 << 1 << false << "Annual Emissions per Farm" + only;
    }
    void caption() {
        QFETCH(int, cows);
        QFETCH(int, farmType);
        QFETCH(bool, previous);
        QFETCH(QString, caption);
        QCOMPARE(BarGraphCaption(BarGraphBasisOf(cows, farmType), previous), caption);
    }

    // Runs compared like with like: a crop farm run after a dairy shows no
    // lower bars (the dairy's were per cow, the crop farm's are per farm),
    // and its caption says the bars are per farm with no previous run to
    // compare; a second crop run shows the first below it.
    void aCropRunAfterADairyShowsNoDairyBars() {
        CRunSim run;
        auto lowerBars = [&run] {
            QList<qreal> bars;
            for (CScaledChartView* view : {run.m_pBargraph->m_chart1, run.m_pBargraph->m_chart2,
                                           run.m_pBargraph->m_chart3})
                for (QBarSet* set : Series(*view->chart())->barSets()) bars << set->at(0);
            return bars;
        };
        const QList<qreal> none(12, 0.0);
        run.ShowBarGraph();  // the dairy's run: no statistics, bars 0
        FillRun(1, 5.0f);    // as if its run had given these
        m_farm.FarmType = 1;
        run.ShowBarGraph();
        QCOMPARE(lowerBars(), none);
        QCOMPARE(run.m_pBargraph->windowTitle(),
                 QStringLiteral("Annual Emissions per Farm: This Run Only (No Comparable Previous Run)"));
        QVERIFY(Texts(*run.m_pBargraph->m_chart1->chart()).contains("Average annual kg / farm"));

        FillRun(1, 7.0f);
        run.ShowBarGraph();
        QCOMPARE(lowerBars().value(0), 7.0 + 11.0);
        QCOMPARE(run.m_pBargraph->windowTitle(),
                 QStringLiteral("Annual Emissions per Farm: This Run (Upper Bars) and the Previous Run (Lower "
                                "Bars)"));
        run.m_pBargraph->OnCancel();
    }

    // The window: three viewers at their places, the image of the last
    // chart (1000 x 600 PNG), and closing it with Cancel destroys it and
    // clears the run dialog's pointer.
    void windowDrawsAndClosesItself() {
        CRunSim run;
        FillRun(1, 5.0f);
        BarGraphUnits = 1;
        BarGraphBasisShown = BarGraphBasis::PerCow;
        run.ShowBarGraph();  // the current run moves down, no statistics -> new bars 0
        QVERIFY(run.m_pBargraph != nullptr);
        CBargraph& window = *run.m_pBargraph;
        QVERIFY(window.isVisible());
        QCOMPARE(window.windowTitle(),
                 QStringLiteral("Annual Emissions per Cow: This Run (Upper Bars) and the Previous Run (Lower Bars)"));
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
