// The footprint chart: the cycle of footprints, their subtitles for each
// farm kind and unit system, slices that are negative or all zero, the image
// file, and the PNG files of the bar graph and the footprint chart after a
// run of the example dairy farm.
#include "ui/charts/footprint.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "farmdata/run_state.h"
#include "reports/year_stats.h"
#include "support/ui_support.h"
#include "test_support.h"
#include "ui/charts/bar_graph.h"
#include "ui/main_frame.h"
#include "ui/nexul_app.h"
#include "ui/run_sim.h"

using namespace ui_testing;
using testing_support::ScratchFolder;

namespace {

constexpr int kCrop = 1, kDairy = 2, kBeef = 3;
using Slices = std::array<float, 5>;

// Every source row k of the three footprints holds k, the share not
// allocated to milk -k (a dairy's deduction); the footprints per unit of
// product are given.
void SetStats(float carbon, float energy, float water) {
    GhgFootprintStats = {};
    FossilEnergyStats = {};
    WaterUseStats = {};
    for (int row = 1; row <= 7; ++row) {
        GhgFootprintStats(AxisAt<GhgRow>(row), StatEntry::Mean) = static_cast<float>(row);
        FossilEnergyStats(AxisAt<FossilEnergyRow>(row), StatEntry::Mean) = static_cast<float>(row);
        WaterUseStats(AxisAt<WaterUseRow>(row), StatEntry::Mean) = static_cast<float>(row);
    }
    GhgFootprintStats(GhgRow::NotForMilk, StatEntry::Mean) =
        -static_cast<float>(Position(GhgRow::NotForMilk));
    FossilEnergyStats(FossilEnergyRow::NotForMilk, StatEntry::Mean) =
        -static_cast<float>(Position(FossilEnergyRow::NotForMilk));
    WaterUseStats(WaterUseRow::NotForMilk, StatEntry::Mean) =
        -static_cast<float>(Position(WaterUseRow::NotForMilk));
    GhgFootprintStats(GhgRow::Footprint, StatEntry::Mean) = carbon;
    FossilEnergyStats(FossilEnergyRow::Footprint, StatEntry::Mean) = energy;
    WaterUseStats(WaterUseRow::Footprint, StatEntry::Mean) = water;
}

// The rows of one footprint section of a summary file, from the section's
// heading to `end`: label and mean, the deduction of what is not allocated
// to milk among them.
std::vector<std::pair<QString, double>> SummarySources(const QString& summary, const QString& heading,
                                                       const QString& end) {
    const qsizetype from = summary.indexOf(heading);
    const qsizetype to = summary.indexOf(end, from);
    std::vector<std::pair<QString, double>> rows;
    if (from < 0 || to < 0) return rows;
    for (const QString& line : summary.mid(from, to - from).split(QLatin1Char('\n'))) {
        // "\t   " + the label padded to 40 + the unit and the mean; the
        // footprint per product is indented further.
        if (!line.startsWith(QStringLiteral("\t   ")) || line.size() < 45 || line[4] == QLatin1Char(' '))
            continue;
        const QString label = line.mid(4, 40).trimmed();
        const QStringList rest = line.mid(44).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (rest.size() >= 2) rows.emplace_back(label, rest[1].toDouble());
    }
    return rows;
}

// Runs the farm in use for `years` years as Calculate and Determine
// Emissions do, the run dialog answered by `watcher`.
void RunFromTheDialog(CMainFrame& frame, ModalWatcher& watcher, int years) {
    frame.m_farmRecord.RequestedYears = years;
    watcher.onNextDialog([](QWidget* dialog) {
        auto* run = qobject_cast<CRunSim*>(dialog);
        QVERIFY(run != nullptr);
        QTimer::singleShot(0, run->m_determineEmissions, &QPushButton::click);
    });
    frame.Action(Command::Calculate)->trigger();
}

bool IsPng(const QString& path, QSize size) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.read(8) != QByteArray("\x89PNG\r\n\x1a\n", 8)) return false;
    QImage image;
    return image.load(path, "PNG") && image.size() == size;
}

}  // namespace

class FootprintTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        FootprintCycle = 0;
        ResultsAvailable = 1;
        ResultsUnits = 1;
        SetStats(0.95f, 4.321f, 0.5f);
    }

    // Titles, units and number formats of every footprint, farm kind and
    // unit system.
    void subtitles_data() {
        QTest::addColumn<int>("cycle");
        QTest::addColumn<int>("farmType");
        QTest::addColumn<int>("cows");
        QTest::addColumn<int>("units");
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("dairy carbon below 10") << 1 << kDairy << 100 << 1 << 0.953f << "Carbon Footprint"
                                               << " 0.95 kg CO2e per kg of fat and protein corrected milk";
        QTest::newRow("dairy carbon 10 or more") << 1 << kDairy << 100 << 2 << 12.6f << "Carbon Footprint"
                                                 << "   13 lb CO2e per lb of fat and protein corrected milk";
        QTest::newRow("dairy energy, English") << 2 << kDairy << 100 << 2 << 2.5f << "Fossil Energy Footprint"
                                               << " 2.50 MBtu per lb of fat and protein corrected milk";
        QTest::newRow("dairy without cows") << 2 << kDairy << 0 << 1 << 5.0f << "Fossil Energy Footprint"
                                            << " 5.00 MJ per kg of live weight sold";
        QTest::newRow("beef carbon 10 to 100") << 1 << kBeef << 0 << 1 << 12.34f << "Carbon Footprint"
                                               << " 12.3 kg CO2e per kg of live weight sold";
        QTest::newRow("beef energy 100 or more")
            << 2 << kBeef << 0 << 2 << 123.4f << "Fossil Energy Footprint"
            << "  123 MBtu per lb of live weight sold";
        // The water footprint row is in thousands: 0.5 shows as 500.
        QTest::newRow("beef water") << 0 << 4 << 0 << 1 << 0.5f << "Water Footprint"
                                    << "  500 kg per kg of live weight sold";
        QTest::newRow("dairy water, English") << 0 << kDairy << 80 << 2 << 0.0042f << "Water Footprint"
                                              << " 4.20 lb per lb of fat and protein corrected milk";
        // A crop farm's footprints are per kg of the feed it grows, as its
        // summary file gives them ("kg/kg feed").
        QTest::newRow("crop carbon") << 1 << kCrop << 0 << 1 << 0.5f << "Carbon Footprint"
                                     << " 0.50 kg CO2e per kg of feed";
        QTest::newRow("crop energy 10 to 100, English")
            << 2 << kCrop << 0 << 2 << 12.34f << "Fossil Energy Footprint" << " 12.3 MBtu per lb of feed";
        QTest::newRow("crop water") << 0 << kCrop << 0 << 1 << 0.5f << "Water Footprint"
                                    << "  500 kg per kg of feed";
    }
    void subtitles() {
        QFETCH(int, cycle);
        QFETCH(int, farmType);
        QFETCH(int, cows);
        QFETCH(int, units);
        QFETCH(float, value);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        SetStats(value, value, value);
        const FootprintChart chart = MakeFootprintChart(cycle, farmType, cows, units, 1);
        QCOMPARE(chart.title, title);
        QCOMPARE(chart.subtitle, subtitle);
        QVERIFY(chart.hasResults);
    }

    // Slices: each footprint's sources. Carbon leaves out the biogenic carbon
    // dioxide (row 4); fossil energy has rows 1-6, water rows 1-5, each with
    // its label in the summary file; the share not allocated to milk (carbon
    // row 9, fossil energy row 7, water row 6) follows them, below zero, as
    // the summary lists it: a deduction, in the legend but no slice.
    void slices_data() {
        QTest::addColumn<int>("cycle");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QStringList>("labels");
        const QString notForMilk = QStringLiteral("Not allocated to milk production");
        QTest::newRow("carbon") << 1 << QList<int>{1, 2, 3, 5, 6, -9}
                                << QStringList{"Animal emissions",
                                               "Manure emissions",
                                               "Direct and indirect land emissions",
                                               "Anthropogenic carbon dioxide emission",
                                               "Production of resource inputs",
                                               notForMilk};
        QTest::newRow("fossil energy") << 2 << QList<int>{1, 2, 3, 4, 5, 6, -7}
                                       << QStringList{"Feed production",
                                                      "Animal feeding",
                                                      "Manure handling",
                                                      "Milking and milk cooling",
                                                      "Animal housing ventilation and lighting",
                                                      "Production of resource inputs",
                                                      notForMilk};
        QTest::newRow("water") << 0 << QList<int>{1, 2, 3, 4, 5, -6}
                               << QStringList{"Feed production",
                                              "Drinking",
                                              "Animal cooling",
                                              "Parlor and equipment cleaning",
                                              "Purchased feed and resource inputs",
                                              notForMilk};
    }
    void slices() {
        QFETCH(int, cycle);
        QFETCH(QList<int>, rows);
        QFETCH(QStringList, labels);
        const FootprintChart chart = MakeFootprintChart(cycle, kDairy, 1, 1, 1);
        QCOMPARE(static_cast<qsizetype>(chart.values.size()), rows.size());
        QCOMPARE(static_cast<qsizetype>(chart.labels.size()), labels.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const auto at = static_cast<std::size_t>(i);
            QCOMPARE(chart.labels[at], labels[i]);
            QCOMPARE(chart.values[at], static_cast<double>(rows[i]));
            QCOMPARE(static_cast<bool>(chart.deductions[at]), i == rows.size() - 1);
        }
        // The deduction is no part of the pie: the percentages are those of
        // the sources.
        const std::vector<SliceLabel> percentages = FootprintSliceLabels(chart);
        QCOMPARE(static_cast<qsizetype>(percentages.size()), rows.size() - 1);
        double shares = 0.0;
        for (const SliceLabel& label : percentages) shares += label.text.chopped(1).toDouble();
        QVERIFY2(std::abs(shares - 100.0) < 0.5, qPrintable(QString::number(shares)));
        QCOMPARE(RenderFootprint(chart).size(), QSize(1000, 800));
    }

    // A dairy's water pie as the walk met it: the water not allocated to
    // milk production (-3,490 Mg) is no slice, and the legend, which names
    // what is drawn, names only the five sources, each with its slice's
    // colour; no legend box has a colour no slice has.
    void waterLegendNamesWhatIsDrawn() {
        const Slices sources{29000.0f, 4145.0f, 150.0f, 912.0f, 2578.0f};
        for (WaterUseRow row : Each(WaterUseRow::FeedProduction, WaterUseRow::PurchasedInputs))
            WaterUseStats(row, StatEntry::Mean) = sources[static_cast<std::size_t>(Position(row) - 1)];
        WaterUseStats(WaterUseRow::NotForMilk, StatEntry::Mean) = -3490.0f;
        const FootprintChart chart = MakeFootprintChart(0, kDairy, 100, 1, 1);
        QVERIFY(chart.hasResults);
        QCOMPARE(chart.labels.back(), QStringLiteral("Not allocated to milk production"));
        QVERIFY(chart.deductions.back());
        QVERIFY(!FootprintRowDrawn(chart, chart.labels.size() - 1));
        QCOMPARE(FootprintSliceLabels(chart).size(), std::size_t{5});
        const std::vector<FootprintLegendRow> legend = FootprintLegend(chart);
        QStringList named;
        for (const FootprintLegendRow& row : legend) named << chart.labels[row.row];
        QCOMPARE(named, (QStringList{"Feed production", "Drinking", "Animal cooling",
                                     "Parlor and equipment cleaning", "Purchased feed and resource inputs"}));
        // Each box has its slice's colour, as drawn: a colour of the pie.
        const QImage image = RenderFootprint(chart);
        for (const FootprintLegendRow& row : legend) {
            const QColor box = image.pixelColor(row.box.center().toPoint());
            QCOMPARE(box, chart.colours[row.row]);
            QVERIFY2(box == FootprintSourceColour(chart.labels[row.row]), qPrintable(chart.labels[row.row]));
        }
        // Below the last row, no box.
        const QColor below = image.pixelColor(legend.back().box.center().toPoint() + QPoint(0, 60));
        QCOMPARE(below, QColor(0x96, 0x96, 0x96));
    }

    // One colour a meaning across the three footprints: a source that two
    // footprints name keeps its colour ("Feed production" in fossil energy
    // and water, "Production of resource inputs" in carbon and fossil
    // energy), and no colour names two sources; a source of 0, which the
    // summary file does not list, moves no other source's colour.
    void oneColourAMeaning() {
        QMap<QString, QColor> colourOf;
        QMap<QRgb, QString> meaningOf;
        for (int cycle : {1, 2, 0}) {
            const FootprintChart chart = MakeFootprintChart(cycle, kDairy, 1, 1, 1);
            for (std::size_t row = 0; row < chart.labels.size(); ++row) {
                if (!FootprintRowDrawn(chart, row)) continue;
                const QString& label = chart.labels[row];
                const QColor colour = chart.colours[row];
                QVERIFY2(colour.isValid(), qPrintable(label));
                if (colourOf.contains(label)) QCOMPARE(colour, colourOf.value(label));
                if (meaningOf.contains(colour.rgb())) QCOMPARE(label, meaningOf.value(colour.rgb()));
                colourOf.insert(label, colour);
                meaningOf.insert(colour.rgb(), label);
            }
        }
        QCOMPARE(colourOf.size(), 14);
        QCOMPARE(colourOf.value("Feed production"), FootprintSourceColour("Feed production"));
        // No slice has the background's grey.
        QVERIFY(!meaningOf.contains(QColor(0x96, 0x96, 0x96).rgb()));
    }

    // A source of 0, which the summary file does not list, is neither slice
    // nor legend entry; the others keep their colours.
    void sourceOfZeroLeftOut() {
        WaterUseStats(WaterUseRow::FeedProduction, StatEntry::Mean) = 0.0f;  // feed production, as on a farm that buys its feed
        const FootprintChart chart = MakeFootprintChart(0, kDairy, 1, 1, 1);
        QCOMPARE(static_cast<qsizetype>(chart.labels.size()), 5);
        QVERIFY(std::find(chart.labels.begin(), chart.labels.end(), QStringLiteral("Feed production")) ==
                chart.labels.end());
        QCOMPARE(chart.labels.front(), QStringLiteral("Drinking"));
        QCOMPARE(chart.values.front(), 2.0);
        QCOMPARE(chart.colours.front(), FootprintSourceColour("Drinking"));
        QCOMPARE(FootprintLegend(chart).size(), std::size_t{4});
    }

    // The percentages of small slices side by side cover neither one another
    // nor the legend: each is moved to a free place near its slice.
    void percentagesApart_data() {
        QTest::addColumn<Slices>("slices");
        QTest::newRow("a dairy's water") << Slices{0.0f, 4145, 150, 912, 25785};
        QTest::newRow("small slices first") << Slices{1, 2, 1, 3, 900};
        QTest::newRow("small slices last") << Slices{900, 1, 2, 1, 3};
        QTest::newRow("small slices either side of twelve") << Slices{1, 500, 500, 1, 2};
        QTest::newRow("small slices at six") << Slices{250, 1, 2, 1, 250};
    }
    void percentagesApart() {
        QFETCH(Slices, slices);
        for (WaterUseRow row : Each(WaterUseRow::FeedProduction, WaterUseRow::PurchasedInputs))
            WaterUseStats(row, StatEntry::Mean) = slices[static_cast<std::size_t>(Position(row) - 1)];
        const FootprintChart chart = MakeFootprintChart(0, kDairy, 1, 1, 1);
        // At the chart's own size, and as large as the window's text in the
        // smallest window (a 12-pixel font shown at two fifths).
        for (const double pixels : {kPercentPixels, ShownPercentPixels(0.4, QFont())}) {
            const std::vector<SliceLabel> labels = FootprintSliceLabels(chart, pixels);
            QCOMPARE(labels.size(), static_cast<std::size_t>(
                                        std::count(chart.deductions.begin(), chart.deductions.end(), false)));
            for (std::size_t i = 0; i < labels.size(); ++i) {
                const QRectF& box = labels[i].box;
                QVERIFY2(QRectF(0, 100, 600, 700).contains(box), qPrintable(labels[i].text));
                for (std::size_t j = 0; j < i; ++j)
                    QVERIFY2(!box.intersects(labels[j].box),
                             qPrintable(labels[i].text + " on " + labels[j].text));
                // Near its slice: within a few lines of its rim.
                QVERIFY2(std::abs(box.center().y() - labels[i].rim.y()) < 160.0, qPrintable(labels[i].text));
            }
        }
    }

    // Three windows in a row show carbon, fossil energy and water, the
    // fourth carbon again; each writes "legendpie.png" at 1000 x 800.
    void windowsCycleTheFootprints() {
        ScratchFolder folder;
        FarmRecord farm{};
        farm.FarmType = kDairy;
        farm.Cows = 100;
        CurrentFarmRecord = &farm;
        const QStringList titles{"Carbon Footprint", "Fossil Energy Footprint", "Water Footprint",
                                 "Carbon Footprint"};
        for (const QString& title : titles) {
            auto window = std::make_unique<CFootPrint>();
            QCOMPARE(window->Shown().title, title);
            QCOMPARE(window->m_chart->Image().size(), QSize(1000, 800));
        }
        QVERIFY(IsPng(QStringLiteral("legendpie.png"), QSize(1000, 800)));
        CurrentFarmRecord = nullptr;
    }

    // Negative or all-zero sources, or no results yet: no pie or the
    // positive slices only, never a NaN in any text. Results without a pie
    // still give the footprint, as the summary file does; "No results" is
    // only for a run without results.
    void noNanFromOddSlices_data() {
        QTest::addColumn<Slices>("slices");
        QTest::addColumn<int>("results");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("all zero") << Slices{0, 0, 0, 0, 0} << 1 << false;
        QTest::newRow("negative total") << Slices{1, -3, 0, 0, 0} << 1 << false;
        QTest::newRow("one negative") << Slices{4, -1, 0, 2, 1} << 1 << true;
        QTest::newRow("no results yet") << Slices{1, 1, 1, 1, 1} << 0 << false;
    }
    void noNanFromOddSlices() {
        QFETCH(Slices, slices);
        QFETCH(int, results);
        QFETCH(bool, drawn);
        SetStats(0.5f, 0.0f, 0.0f);
        const GhgRow rows[5] = {GhgRow::Animals, GhgRow::Manure, GhgRow::Land, GhgRow::AnthropogenicCo2,
                                GhgRow::ResourceInputs};
        for (int i = 0; i < 5; ++i)
            GhgFootprintStats(rows[i], StatEntry::Mean) = slices[static_cast<std::size_t>(i)];
        const FootprintChart chart = MakeFootprintChart(1, kDairy, 10, 1, results);
        QCOMPARE(chart.hasResults, drawn);
        QCOMPARE(chart.subtitle, results == 0 ? QStringLiteral("No results")
                                              : QStringLiteral(" 0.50 kg CO2e per kg of fat and protein corrected milk"));
        QVERIFY(!chart.subtitle.contains("nan", Qt::CaseInsensitive));
        QVERIFY(!chart.subtitle.contains("inf", Qt::CaseInsensitive));
        // Renders without trouble either way.
        const QImage image = RenderFootprint(chart);
        QCOMPARE(image.size(), QSize(1000, 800));
    }

    // The labels follow the units the results were summarised in, not the
    // farm record's unit byte.
    void unitsFollowTheResults() {
        ScratchFolder folder;
        FarmRecord farm{};
        farm.FarmType = kBeef;
        farm.UnitSystem = 1;
        CurrentFarmRecord = &farm;
        ResultsUnits = 2;
        FootprintCycle = 1;  // the next is fossil energy
        CFootPrint window;
        QVERIFY(window.Shown().subtitle.contains("MBtu per lb"));
        CurrentFarmRecord = nullptr;
    }

    // The application on the example dairy farm: a run shows the bar graph,
    // "Show Environmental Footprints" the carbon footprint; both images lie
    // in the data folder as PNG at their sizes. Each image's name was a link
    // to a file outside the data folder: the image replaces the link, and
    // the file it pointed to stays as it was.
    void exampleDairyRunWritesBothImages() {
        ProfileSandbox profile;
        // The run makes the data folder current; the test's own comes back
        // with the folder's end.
        ScratchFolder data;
        ScratchFolder elsewhere(false);
        const QString folder = QString::fromStdString(data.path().string()) + "/";
        testing_support::WriteFile(elsewhere.file("kept.png"), "not a chart\n");
        for (const char* image : {"multistacked_hbar.png", "legendpie.png"})
            std::filesystem::create_symlink(elsewhere.file("kept.png"), data.file(image));
        QVERIFY(ProfileExampleDairy(folder));
        ModalWatcher watcher;
        ResultsAvailable = 0;
        BarGraphCtrl = 0;
        {
            CNexulApp app(QStringList{QStringLiteral("farm_emissions")});
            QVERIFY(app.InitInstance());
            CMainFrame& frame = *app.MainFrame();
            QVERIFY(frame.Action(Command::ShowFootprints)->isEnabled());
            RunFromTheDialog(frame, watcher, 2);
            QCOMPARE(ResultsAvailable, 1);
            QVERIFY(frame.RunSimDialog()->m_pBargraph != nullptr);
            QVERIFY(frame.RunSimDialog()->m_pBargraph->isVisible());
            QVERIFY(IsPng(folder + "multistacked_hbar.png", QSize(1000, 600)));
            QVERIFY(BarGraphValues(1, 1, 1) > 0.0f);  // housing ammonia per cow

            frame.Action(Command::ShowFootprints)->trigger();
            QVERIFY(frame.RunSimDialog()->m_pFootPrint != nullptr);
            const FootprintChart& shown = frame.RunSimDialog()->m_pFootPrint->Shown();
            QCOMPARE(shown.title, QStringLiteral("Carbon Footprint"));
            QVERIFY(shown.hasResults);
            QVERIFY(shown.subtitle.endsWith("kg CO2e per kg of fat and protein corrected milk"));
            QVERIFY(IsPng(folder + "legendpie.png", QSize(1000, 800)));
            for (const char* image : {"multistacked_hbar.png", "legendpie.png"})
                QVERIFY(!std::filesystem::is_symlink(std::filesystem::symlink_status(data.file(image))));
            QCOMPARE(testing_support::ReadFile(elsewhere.file("kept.png")), std::string("not a chart\n"));

            // Fossil energy and water: the pie shares the sources of the
            // summary file as the summary's rows share their sum.
            QFile file(folder + "confined.SMR");
            QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
            const QString summary = QString::fromLatin1(file.readAll());
            const QString sections[][2] = {{"\tFossil energy Use", "\tGreenhouse Gas Emissions"},
                                           {"\tWater Use", "\tFossil energy Use"},
                                           {"\tGreenhouse Gas Emissions", "Carbon footprint"}};
            for (const auto& section : sections) {
                frame.Action(Command::ShowFootprints)->trigger();
                const FootprintChart& pie = frame.RunSimDialog()->m_pFootPrint->Shown();
                const auto rows = SummarySources(summary, section[0], section[1]);
                QVERIFY2(rows.size() >= 4, qPrintable(section[0]));
                double summaryTotal = 0.0, pieTotal = 0.0;
                for (const auto& row : rows) summaryTotal += row.second;
                for (double slice : pie.values) pieTotal += slice;
                // The pie names what the summary names, no more.
                QCOMPARE(pie.labels.size(), rows.size());
                std::size_t drawn = 0;
                for (std::size_t i = 0; i < pie.values.size(); ++i) {
                    ++drawn;
                    const auto row = std::find_if(rows.begin(), rows.end(),
                                                  [&](const auto& r) { return r.first == pie.labels[i]; });
                    QVERIFY2(row != rows.end(), qPrintable(pie.labels[i]));
                    QVERIFY2(std::abs(pie.values[i] / pieTotal - row->second / summaryTotal) < 5e-4,
                             qPrintable(pie.labels[i]));
                }
                QCOMPARE(drawn, rows.size());
            }
            frame.CloseAllWindows();
        }
    }

    // The example crop farm after a run: each footprint window gives the
    // footprint as the summary file's footprint section does, the same
    // value per kg of feed, also where no source has a share and there is
    // no pie (fossil energy and water): never "No results" after a run, nor
    // the live weight a crop farm does not sell.
    void exampleCropFarmSaysWhatItsSummarySays() {
        ScratchApplication started;
        QVERIFY(CopyExampleWeather(started.folder));
        QVERIFY(QFile::copy(QStringLiteral(FARM_EXAMPLES_DIR "/crop_farm.frm"), started.folder + "crop_farm.frm"));
        SetProfileFolders(started.folder, QStringLiteral("crop_farm.frm"));
        ResultsAvailable = 0;
        BarGraphCtrl = 1;
        QVERIFY(started.Start());
        CMainFrame& frame = started.Frame();
        RunFromTheDialog(frame, started.watcher, 2);
        QCOMPARE(ResultsAvailable, 1);
        QFile file(started.folder + "cropfarm.SMR");
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString summary = QString::fromLatin1(file.readAll());

        // "\t      Carbon footprint    kg/kg feed    0.00    0.00": the
        // footprint's name, its unit over the product's and the mean.
        const QMap<QString, QString> names{{"Carbon Footprint", "Carbon footprint"},
                                           {"Fossil Energy Footprint", "Fossil energy footprint"},
                                           {"Water Footprint", "Blue water footprint"}};
        for (int opening = 0; opening < 3; ++opening) {
            frame.Action(Command::ShowFootprints)->trigger();
            const FootprintChart& shown = frame.RunSimDialog()->m_pFootPrint->Shown();
            const QRegularExpression line(R"(\t +)" + names.value(shown.title) +
                                          R"( +(\S+)/(\S+) (\S+) +(\S+) +\S+\n)");
            const QRegularExpressionMatch row = line.match(summary);
            QVERIFY2(row.hasMatch(), qPrintable(shown.title));
            const QStringList words = shown.subtitle.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            QVERIFY2(words.size() >= 2, qPrintable(shown.subtitle));
            QCOMPARE(words.at(0).toDouble(), row.captured(4).toDouble());
            QCOMPARE(words.at(1), row.captured(1));
            QVERIFY2(shown.subtitle.endsWith(" per " + row.captured(2) + " of " + row.captured(3)),
                     qPrintable(shown.subtitle + " / " + row.captured(0)));
            // A footprint of none is shared out among no sources: no pie.
            QVERIFY2(!shown.hasResults, qPrintable(shown.title));
        }
        frame.CloseAllWindows();
    }
};

QTEST_MAIN(FootprintTest)
#include "footprint_test.moc"
