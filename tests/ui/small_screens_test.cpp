// The application on small screens, as a new user meets it: the main window,
// the run dialog, the bar graph, the footprint windows, the beef management
// and pasture quality dialogs, the print set-up and print preview, the daily
// plot in a tile, the report windows tiled in the main window, the about box
// and the message boxes all lie wholly on the screen's available area, title
// bar included, and show their contents whole. The program runs on a 640 x
// 480 screen, and again on 800 x 600 ("--screen=800x600", see
// CMakeLists.txt).
//
// The offscreen platform tells of no title bar: where a window's frame is
// not known, the placement assumes one (WindowFrameMargins), and the tests
// ask that room for it is left above each window's contents.
#include <QAbstractButton>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontMetrics>
#include <QFileInfo>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "farmdata/run_state.h"
#include "farmdata/text.h"
#include "reports/chart_data_file.h"
#include "reports/year_stats.h"
#include "sheets/dialog_farm.h"
#include "support/control_names.h"
#include "support/footprint_chart.h"
#include "support/ui_support.h"
#include "ui/charts/bar_graph.h"
#include "ui/charts/daily_emissions.h"
#include "ui/charts/daily_plot.h"
#include "ui/dialogs/about_box.h"
#include "ui/file_names.h"
#include "ui/main_frame.h"
#include "ui/nexul_app.h"
#include "ui/printing/print_seam.h"
#include "ui/profile.h"
#include "ui/report_view.h"
#include "ui/run_sim.h"
#include "ui/sheets/animal_dialogs.h"
#include "ui/sheets/pasture_quality.h"
#include "ui/sheets/silo_dialog.h"
#include "ui/window_placement.h"

using namespace ui_testing;

namespace {

QRect Available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

QString Describe(const QRect& r) {
    return QStringLiteral("%1 x %2 at (%3, %4) on %5 x %6")
        .arg(r.width())
        .arg(r.height())
        .arg(r.x())
        .arg(r.y())
        .arg(Available().width())
        .arg(Available().height());
}

// A control's rectangle on the screen.
QRect OnScreen(const QWidget& control) {
    return QRect(control.mapToGlobal(QPoint(0, 0)), control.size());
}

// Whether `window` lies on the screen with room above its contents for its
// title bar: its frame, as the placement takes it, inside the available
// area; a message saying where it lies when not.
QString OffScreen(const QWidget& window) {
    const QRect outer = window.geometry().marginsAdded(WindowFrameMargins(window));
    const bool onScreen = Available().contains(outer) &&
                          window.geometry().top() - Available().top() >= TitleBarAllowance(window);
    return onScreen ? QString() : QStringLiteral("contents ") + Describe(window.geometry());
}

// Runs `check` on the next dialog that opens, then closes it.
template <class Check>
void OnNextModal(ModalWatcher& watcher, Check check) {
    watcher.onNextDialog([check](QWidget* modal) {
        check(modal);
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    });
}

// Footprints of a dairy as a run leaves them: each source's mean above 0 and
// the share not allocated to milk production below it.
void SetDairyFootprints() {
    ResultsAvailable = 1;
    ResultsUnits = 1;
    FootprintCycle = 0;
    for (int row = 1; row <= Position(GhgRow::ResourceInputs); ++row)
        GhgFootprintStats(AxisAt<GhgRow>(row), StatEntry::Mean) = static_cast<float>(row);
    GhgFootprintStats(GhgRow::NotForMilk, StatEntry::Mean) = -2.0f;
    GhgFootprintStats(GhgRow::Footprint, StatEntry::Mean) = 0.95f;
    for (int row = 1; row <= Position(FossilEnergyRow::ResourceInputs); ++row)
        FossilEnergyStats(AxisAt<FossilEnergyRow>(row), StatEntry::Mean) = static_cast<float>(row);
    FossilEnergyStats(FossilEnergyRow::NotForMilk, StatEntry::Mean) = -2.0f;
    FossilEnergyStats(FossilEnergyRow::Footprint, StatEntry::Mean) = 4.3f;
    for (int row = 1; row <= Position(WaterUseRow::PurchasedInputs); ++row)
        WaterUseStats(AxisAt<WaterUseRow>(row), StatEntry::Mean) = static_cast<float>(row);
    WaterUseStats(WaterUseRow::NotForMilk, StatEntry::Mean) = -2.0f;
    WaterUseStats(WaterUseRow::Footprint, StatEntry::Mean) = 0.5f;
}

// Whether a pixel is dark enough for text: near black, as no bar colour is.
bool DarkInk(const QColor& pixel) {
    return std::max({pixel.red(), pixel.green(), pixel.blue()}) < 80;
}

// The weather file of a farm that cannot be run: no folder holds it, so the
// run dialog's years line says at length that it is not found.
constexpr const char* kMissingWeather = "missing_weather_station_1999.wth";

}  // namespace

class SmallScreensTest : public QObject {
    Q_OBJECT

private slots:
    // On a fresh profile and with a rectangle saved while the window was
    // dragged mostly off the screen, the main window opens wholly on it.
    void mainWindowOpensOnTheScreen_data() {
        QTest::addColumn<QString>("rect");
        QTest::newRow("fresh profile") << QString();
        QTest::newRow("dragged past the lower right") << "0500 0380 1350 0930";
        QTest::newRow("dragged past the upper left") << "-0700 -0300 0150 0250";
    }
    void mainWindowOpensOnTheScreen() {
        QFETCH(QString, rect);
        ScratchApplication app(true);
        if (!rect.isEmpty()) WriteProfileString("Window Size", "Rect", rect);
        QVERIFY(app.Start());
        CMainFrame& frame = app.Frame();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QVERIFY2(Available().contains(frame.frameGeometry()), qPrintable(Describe(frame.frameGeometry())));
        QVERIFY2(OffScreen(frame).isEmpty(), qPrintable(OffScreen(frame)));
        QVERIFY(frame.statusBar()->isVisible());
        QVERIFY(Available().contains(OnScreen(*frame.statusBar())));
    }

    // A farm whose weather file is not found: the years line says so at
    // length, and the dialog with its buttons and output title lies on the
    // screen, with the main window as it opens and maximised.
    void runDialogWithALongYearsLine_data() {
        QTest::addColumn<bool>("maximised");
        QTest::newRow("normal") << false;
        QTest::newRow("maximised") << true;
    }
    void runDialogWithALongYearsLine() {
        QFETCH(bool, maximised);
        ScratchApplication app(true);
        QVERIFY(app.Start());
        CMainFrame& frame = app.Frame();
        if (maximised) frame.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        CopyText(frame.m_farmRecord.WeatherFileName, kMissingWeather);
        bool checked = false;
        app.watcher.onNextDialog([&](QWidget* dialog) {
            auto* run = qobject_cast<CRunSim*>(dialog);
            QVERIFY(run != nullptr);
            const auto close = qScopeGuard([run] { run->reject(); });
            QVERIFY(run->m_yearsShown->text().contains(QLatin1String(kMissingWeather)));
            QVERIFY2(Available().contains(run->frameGeometry()), qPrintable(Describe(run->frameGeometry())));
            for (QWidget* control : std::initializer_list<QWidget*>{
                     run->m_determineEmissions, run->m_showOutput, run->m_cancel, run->m_outputTitleEdit})
                QVERIFY2(Available().contains(OnScreen(*control)),
                         qPrintable(control->objectName() + ": " + Describe(OnScreen(*control))));
            // Nothing is squeezed below its least height: the line stays above
            // the output name.
            QVERIFY2(run->height() >= run->minimumSizeHint().height(),
                     qPrintable(QStringLiteral("%1 of %2 pixels")
                                    .arg(run->height())
                                    .arg(run->minimumSizeHint().height())));
            QVERIFY(OnScreen(*run->m_yearsShown->parentWidget()).bottom() <
                    OnScreen(*run->m_baseNameEdit).top());
            // The whole message is there, scrolled into view where the
            // screen leaves no room for all of it.
            const QLabel& line = *run->m_yearsShown;
            const QRect text = line.fontMetrics().boundingRect(
                QRect(0, 0, line.contentsRect().width(), 1 << 20), Qt::TextWordWrap, line.text());
            QVERIFY(text.height() <= line.contentsRect().height());
            checked = true;
        });
        frame.Action(Command::Calculate)->trigger();
        QVERIFY(checked);
    }

    // The years line gets the room the screen has: the ordinary line shows
    // on one line, unscrolled, and a long message scrolls only when the
    // dialog already takes the screen's whole height.
    void runDialogGivesTheYearsLineTheScreensRoom_data() {
        QTest::addColumn<bool>("missingWeather");
        QTest::newRow("ordinary line") << false;
        QTest::newRow("weather file not found") << true;
    }
    void runDialogGivesTheYearsLineTheScreensRoom() {
        QFETCH(bool, missingWeather);
        ScratchApplication app(true);
        QVERIFY(app.Start());
        CMainFrame& frame = app.Frame();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        if (missingWeather) CopyText(frame.m_farmRecord.WeatherFileName, kMissingWeather);
        bool checked = false;
        app.watcher.onNextDialog([&](QWidget* dialog) {
            auto* run = qobject_cast<CRunSim*>(dialog);
            QVERIFY(run != nullptr);
            const auto close = qScopeGuard([run] { run->reject(); });
            const QLabel& line = *run->m_yearsShown;
            const bool scrolls = line.height() > run->m_yearsArea->viewport()->height();
            // The frame as placed, with the title bar it is given room for.
            const QRect placed = run->geometry().marginsAdded(WindowFrameMargins(*run));
            const QString sizes = QStringLiteral("line %1 px in %2 px, dialog %3")
                                      .arg(line.height())
                                      .arg(run->m_yearsArea->viewport()->height())
                                      .arg(Describe(placed));
            if (missingWeather) {
                if (scrolls) QVERIFY2(placed.height() >= Available().height(), qPrintable(sizes));
            } else {
                QVERIFY2(!scrolls, qPrintable(sizes));
                QVERIFY2(line.height() < 2 * line.fontMetrics().lineSpacing(), qPrintable(sizes));
                QVERIFY2(line.fontMetrics().horizontalAdvance(line.text()) <= line.contentsRect().width(),
                         qPrintable(line.text() + ": " + sizes));
            }
            checked = true;
        });
        frame.Action(Command::Calculate)->trigger();
        QVERIFY(checked);
    }

    // A weather file counted in the open dialog whose years line takes more lines
    // grows the open dialog, which stays wholly on the screen, also when it
    // stood at the screen's bottom edge.
    void runDialogStaysOnTheScreenAsItGrows() {
        ScratchApplication app(true);
        QVERIFY(app.Start());
        CMainFrame& frame = app.Frame();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // A weather file of a few days, which holds no whole year.
        QFile whole(app.folder + "dairy_region.wth");
        QVERIFY(whole.open(QIODevice::ReadOnly));
        QByteArray days;
        for (int line = 0; line < 40; ++line) days += whole.readLine();
        testing_support::WriteFile(app.data.file("a_few_days_of_weather.wth"), days.toStdString());

        CRunSim& run = *frame.RunSimDialog();
        run.OnInitDialog();
        run.show();
        QVERIFY(QTest::qWaitForWindowExposed(&run));
        const auto close = qScopeGuard([&] { run.hide(); });
        run.move(run.x(), Available().bottom() + 1 - run.frameGeometry().height());
        const int before = run.height();
        // ("Location" refuses such a file: the open dialog counts it.)
        run.CountWeather(app.folder + "a_few_days_of_weather.wth");
        run.ShowYears();
        QVERIFY(!run.m_weatherProblem.isEmpty());
        QVERIFY2(run.height() > before, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(run.height())));
        QVERIFY2(Available().contains(run.frameGeometry()), qPrintable(Describe(run.frameGeometry())));
    }

    // Each opening is as tall as the years line it shows needs: after a long
    // line, a short one leaves no empty space.
    void runDialogSizedForTheLineItShows() {
        ScratchApplication app(true);
        QVERIFY(app.Start());
        CMainFrame& frame = app.Frame();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        char found[sizeof frame.m_farmRecord.WeatherFileName];
        std::memcpy(found, frame.m_farmRecord.WeatherFileName, sizeof found);
        // Opened as "Calculate" opens it, without waiting in its own loop.
        CRunSim& run = *frame.RunSimDialog();
        auto openingHeight = [&](const char* weather) {
            std::memcpy(frame.m_farmRecord.WeatherFileName, found, sizeof found);
            if (weather != nullptr) CopyText(frame.m_farmRecord.WeatherFileName, weather);
            run.OnInitDialog();
            run.show();
            const int height = QTest::qWaitForWindowExposed(&run) ? run.height() : 0;
            run.hide();
            return height;
        };
        const int shortLine = openingHeight(nullptr);
        const int longLine = openingHeight(kMissingWeather);
        QVERIFY(shortLine > 0);
        QVERIFY2(longLine > shortLine, qPrintable(QStringLiteral("%1, %2").arg(longLine).arg(shortLine)));
        QCOMPARE(openingHeight(nullptr), shortLine);
    }

    // An output name typed with a blank before it: the blank goes, the run
    // writes BP.SMR, and Save Farm File saves the farm, which reads back
    // with the name the files were given. A name that still begins with a
    // dot is refused at Determine Emissions with the reason, and the dialog
    // stays open on the screen, having written no hidden file.
    void outputNameTypedWithABlankOrADotFirst() {
        ScratchApplication app(true);
        QVERIFY(app.Start());
        CMainFrame& frame = app.Frame();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        frame.m_farmRecord.RequestedYears = 1;
        struct Typed {
            const char* keys;
            const char* summary;  // the file name the dialog shows
            bool runs;
        };
        // Opened as "Calculate" opens it, without waiting in its own loop.
        CRunSim& run = *frame.RunSimDialog();
        for (const Typed typed : {Typed{" bp x", "BP.SMR", true}, Typed{".a.b", ".A.B.SMR", false}}) {
            app.watcher.clear();
            run.OnInitDialog();
            run.show();
            QVERIFY(QTest::qWaitForWindowExposed(&run));
            run.m_baseNameEdit->setFocus();
            run.m_baseNameEdit->clear();
            QTest::keyClicks(run.m_baseNameEdit, QString::fromLatin1(typed.keys));
            const QString shown = run.m_summaryNameEdit->text();
            run.m_determineEmissions->click();
            const bool closedAfterTheRun = !run.isVisible();
            const QString place = OffScreen(run);
            run.hide();
            QCOMPARE(shown, QString::fromLatin1(typed.summary));
            QCOMPARE(closedAfterTheRun, typed.runs);
            QVERIFY(QFileInfo::exists(app.folder + typed.summary) == typed.runs);
            if (!typed.runs) {
                QCOMPARE(app.watcher.messages(),
                         QStringList{"The output name .A.B begins with a dot, which would make its files hidden "
                                     "(.A.B.SMR); please enter a name that does not begin with a dot."});
                QVERIFY2(place.isEmpty(), qPrintable(place));
                QVERIFY(QDir(app.folder).entryList({QStringLiteral(".A*")}, QDir::Hidden | QDir::Files).isEmpty());
                continue;
            }
            frame.CloseAllWindows();
            const FileChooser previous =
                SetFileChooser([&](const FileRequest&) { return app.folder + "saved.frm"; });
            app.watcher.clear();
            frame.Action(Command::SaveFarmFile)->trigger();
            SetFileChooser(previous);
            QCOMPARE(app.watcher.messages(), QStringList{"Farm File: saved.frm written successfully!"});
            FarmRecord back{};
            QVERIFY(frame.ReadFarmFile(app.folder + "saved.frm", back));
            QCOMPARE(std::string(FieldText(back.OutputBaseName)), std::string("BP"));
        }
    }

    // The bar graph, made smaller for the screen, shows each chart whole:
    // the plot area with its bars and axes, the title, the unit label, the
    // gas names and the legend lie inside their viewers; below each chart's
    // bars the value axis' digits stand dark on the grey, at least as tall
    // on screen as a digit of the window's text (an axis that has no room
    // for them shows "..."). The bars hold the magnitudes of real runs: a
    // dairy's per cow, with its methane of some 250 kg (three-digit axis
    // labels) and its nitrous oxide below 2 kg (decimals), the same in
    // pounds, and a crop farm's per farm in thousands.
    void barGraphScaledWithItsWindow_data() {
        QTest::addColumn<QList<float>>("values");  // ammonia, methane, nitrous oxide; slots 1-4 each
        QTest::newRow("dairy, kg per cow")
            << QList<float>{18.4f, 9.6f, 7.2f, 0.0f, 181.0f, 71.3f, 0.4f, 0.0f, 0.12f, 0.65f, 1.9f, 0.0f};
        QTest::newRow("dairy, lb per cow")
            << QList<float>{40.6f, 21.2f, 15.9f, 0.0f, 399.0f, 157.2f, 0.9f, 0.0f, 0.26f, 1.43f, 4.2f, 0.0f};
        QTest::newRow("crop farm, kg per farm")
            << QList<float>{0.0f, 0.0f, 1840.0f, 0.0f, 0.0f, 0.0f, 12.5f, 0.0f, 0.0f, 0.0f, 265.0f, 0.0f};
    }
    void barGraphScaledWithItsWindow() {
        QFETCH(QList<float>, values);
        ScratchApplication app(true);
        QVERIFY(app.Start());
        CMainFrame& frame = app.Frame();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        for (int gas = 1; gas <= 3; ++gas)
            for (int slot = 1; slot <= 4; ++slot) {
                BarGraphValues(1, gas, slot) = values.at((gas - 1) * 4 + slot - 1);
                BarGraphValues(2, gas, slot) = 0.0f;
            }
        auto* bars = new CBargraph(&frame);
        const auto close = qScopeGuard([bars] { bars->close(); });
        bars->show();
        QVERIFY(QTest::qWaitForWindowExposed(bars));
        QVERIFY2(Available().contains(bars->frameGeometry()), qPrintable(Describe(bars->frameGeometry())));
        const int digit = QFontMetrics(bars->font()).tightBoundingRect(QStringLiteral("0")).height();
        int texts = 0;
        for (QChartView* view :
             std::initializer_list<QChartView*>{bars->m_chart1, bars->m_chart2, bars->m_chart3}) {
            QChart& chart = *view->chart();
            const QRect viewer = view->viewport()->rect();
            auto shown = [&](const QRectF& scene) { return view->mapFromScene(scene).boundingRect(); };
            QVERIFY2(viewer.contains(shown(chart.mapRectToScene(chart.plotArea()))),
                     qPrintable(view->objectName()));
            for (QGraphicsItem* item : chart.childItems())
                if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item)) {
                    QVERIFY2(viewer.contains(shown(text->sceneBoundingRect())), qPrintable(text->text()));
                    ++texts;
                }
            if (chart.legend()->isVisible())
                QVERIFY2(viewer.contains(shown(chart.legend()->sceneBoundingRect())),
                         qPrintable(view->objectName()));
            // The digits, down to the legend where the chart has one.
            QVERIFY2(view->transform().m11() < 0.9, qPrintable(QString::number(view->transform().m11())));
            const QRectF plot = chart.plotArea();
            const double foot =
                chart.legend()->isVisible() ? chart.legend()->geometry().top() : view->sceneRect().bottom();
            const int height = InkedRowsHeight(view->grab().toImage(),
                                               shown(QRectF(plot.left() - 20.0, plot.bottom() + 2.0,
                                                            plot.width() + 40.0, foot - plot.bottom() - 2.0)),
                                               DarkInk);
            QVERIFY2(height >= digit, qPrintable(QStringLiteral("%1: digits %2 pixels high beside the window's %3")
                                                     .arg(view->objectName())
                                                     .arg(height)
                                                     .arg(digit)));
        }
        // Title, unit label and the three gas names.
        QCOMPARE(texts, 5);
        QVERIFY(bars->m_chart3->chart()->legend()->isVisible());
    }

    // The three footprint windows of a dairy show their whole chart, the
    // last legend row ("Not allocated to milk production") among it, on the
    // screen as they open, and still whole when the window is made larger.
    void footprintChartWhole() {
        ScratchApplication app(true);
        QVERIFY(app.Start());
        CMainFrame& frame = app.Frame();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        SetDairyFootprints();
        for (const char* title : {"Carbon Footprint", "Fossil Energy Footprint", "Water Footprint"}) {
            auto* window = new CFootPrint(&frame);
            const auto close = qScopeGuard([window] { window->close(); });
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QCOMPARE(window->Shown().title, QString::fromLatin1(title));
            QCOMPARE(window->Shown().labels.back(), QStringLiteral("Not allocated to milk production"));
            QVERIFY2(OffScreen(*window).isEmpty(), qPrintable(OffScreen(*window)));
            QVERIFY2(FootprintChartCut(*window).isEmpty(), qPrintable(FootprintChartCut(*window)));
            // Made larger, the chart grows with the window, whole.
            const double scale = window->m_chart->ImageTransform().m11();
            window->showMaximized();
            QTRY_VERIFY(window->width() > Available().width() * 9 / 10);
            QTRY_VERIFY2(window->m_chart->ImageTransform().m11() > scale,
                         qPrintable(QStringLiteral("%1 x %2, chart %3 x %4")
                                        .arg(window->width())
                                        .arg(window->height())
                                        .arg(window->m_chart->width())
                                        .arg(window->m_chart->height())));
            QVERIFY2(FootprintChartCut(*window).isEmpty(), qPrintable(FootprintChartCut(*window)));
        }
    }

    // Feed Information > Silos, in English units as in metric: the silo
    // dialog opens wholly on the screen, title bar included, with its
    // pictures at their size.
    void siloDialogOnTheScreen_data() {
        QTest::addColumn<int>("units");
        QTest::newRow("metric") << 1;
        QTest::newRow("English") << 2;
    }
    void siloDialogOnTheScreen() {
        QFETCH(int, units);
        ScratchApplication app(true);
        QVERIFY(app.Start());
        CMainFrame& frame = app.Frame();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        frame.m_farmRecord.UnitSystem = static_cast<std::int8_t>(units);
        QString place;
        bool checked = false;
        app.watcher.onNextDialog([&](QWidget* sheet) {
            auto* silos = sheet->findChild<QPushButton*>(QLatin1String(controls::feeds::kSiloButtons[0]));
            QVERIFY(silos != nullptr);
            OnNextModal(app.watcher, [&](QWidget* dialog) {
                auto* silo = qobject_cast<CSiloDlg*>(dialog);
                QVERIFY(silo != nullptr);
                QVERIFY(QTest::qWaitForWindowExposed(silo));
                QApplication::processEvents();
                place = OffScreen(*silo);
                for (CSiloIcon* icon : silo->findChildren<CSiloIcon*>()) QCOMPARE(icon->width(), 72);
                checked = true;
            });
            // The silo dialog runs in the sheet's loop; the sheet closes after it.
            QTimer::singleShot(0, sheet, [silos, sheet] {
                silos->click();
                qobject_cast<QDialog*>(sheet)->reject();
            });
        });
        frame.Action(Command::FeedInformation)->trigger();
        QTRY_VERIFY(checked);
        QVERIFY2(place.isEmpty(), qPrintable(place));
    }

    // The beef management dialog's column headers wrap at the width the
    // screen leaves and are as tall as their lines.
    void managementHeadersWhole() {
        FarmRecord farm = dialog_testing::OddDialogFarm(3, 1);
        CBeefMgmt dialog(farm);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY2(Available().contains(dialog.frameGeometry()), qPrintable(Describe(dialog.frameGeometry())));
        int headers = 0;
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            if (!label->wordWrap()) continue;
            ++headers;
            const QRect needed = label->fontMetrics().boundingRect(
                QRect(0, 0, label->contentsRect().width(), 1 << 20), Qt::TextWordWrap, label->text());
            QVERIFY2(needed.height() <= label->contentsRect().height(),
                     qPrintable(QStringLiteral("%1: %2 of %3 pixels")
                                    .arg(label->text())
                                    .arg(label->contentsRect().height())
                                    .arg(needed.height())));
            QVERIFY2(needed.width() <= label->contentsRect().width(), qPrintable(label->text()));
        }
        QCOMPARE(headers, 6);
    }

    // Pasture Quality shows each season's name whole in its list.
    void pastureSeasonNamesWhole() {
        FarmRecord farm = dialog_testing::OddDialogFarm(2, 1);
        CPastureQuality dialog(farm);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY2(OffScreen(dialog).isEmpty(), qPrintable(OffScreen(dialog)));
        QListWidget& seasons = *dialog.m_seasonList;
        QCOMPARE(seasons.count(), kPastureSeasons);
        for (int row = 0; row < seasons.count(); ++row) {
            const QListWidgetItem& item = *seasons.item(row);
            const QRect place = seasons.visualItemRect(&item);
            const int needed = seasons.fontMetrics().horizontalAdvance(item.text());
            QVERIFY2(seasons.viewport()->rect().contains(place), qPrintable(item.text()));
            QVERIFY2(
                needed <= place.width(),
                qPrintable(
                    QStringLiteral("%1: %2 of %3 pixels").arg(item.text()).arg(place.width()).arg(needed)));
        }
    }

    // Files > Print Setup: the page set-up lies on the screen with OK and
    // Cancel whole in view; what does not fit above them scrolls.
    void printSetupButtonsInReach() {
        ScratchApplication app(true);
        QVERIFY(app.Start());
        CMainFrame& frame = app.Frame();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        bool checked = false;
        OnNextModal(app.watcher, [&](QWidget* modal) {
            auto* dialog = qobject_cast<QPageSetupDialog*>(modal);
            QVERIFY(dialog != nullptr);
            QVERIFY2(OffScreen(*dialog).isEmpty(), qPrintable(OffScreen(*dialog)));
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            QVERIFY(buttons != nullptr);
            const QRect inside = OnScreen(*dialog);
            for (QDialogButtonBox::StandardButton which : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel}) {
                QAbstractButton* button = buttons->button(which);
                QVERIFY(button != nullptr && button->isVisible());
                QVERIFY2(inside.contains(OnScreen(*button)),
                         qPrintable(button->text() + ": " + Describe(OnScreen(*button))));
            }
            checked = true;
        });
        // As the command runs it (a report window is active then).
        PrintSetup(&frame);
        QVERIFY(checked);
    }

    // The print preview fills the screen's available area, title bar
    // included, its page fitted to the width (read at more than half its
    // size, not as a strip) and its tool bar whole: every button in view,
    // Print among them, none behind the bar's extension button.
    void printPreviewFillsTheScreen() {
        ScratchApplication app(true);
        QVERIFY(app.Start());
        CMainFrame& frame = app.Frame();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        bool checked = false;
        OnNextModal(app.watcher, [&](QWidget* modal) {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(modal);
            QVERIFY(preview != nullptr);
            QVERIFY2(OffScreen(*preview).isEmpty(), qPrintable(OffScreen(*preview)));
            QCOMPARE(preview->geometry().marginsAdded(WindowFrameMargins(*preview)), Available());
            auto* page = preview->findChild<QPrintPreviewWidget*>();
            QVERIFY(page != nullptr);
            QCOMPARE(page->zoomMode(), QPrintPreviewWidget::FitToWidth);
            QVERIFY2(page->zoomFactor() > 0.5, qPrintable(QString::number(page->zoomFactor())));
            auto* tools = preview->findChild<QToolBar*>();
            QVERIFY(tools != nullptr);
            QVERIFY2(
                tools->sizeHint().width() <= tools->width(),
                qPrintable(
                    QStringLiteral("a bar of %1 in %2").arg(tools->sizeHint().width()).arg(tools->width())));
            for (QAction* action : tools->actions()) {
                if (action->isSeparator()) continue;
                QWidget* button = tools->widgetForAction(action);
                QVERIFY(button != nullptr);
                QVERIFY2(button->isVisible(), qPrintable(action->text()));
                QVERIFY2(OnScreen(*tools).contains(OnScreen(*button)), qPrintable(action->text()));
            }
            for (auto* extension : tools->findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
                QVERIFY(!extension->isVisible());
            checked = true;
        });
        PreviewDocument(&frame, QStringLiteral("FARM.RPT"), [](QPrinter* printer) {
            QPainter painter(printer);
            painter.drawText(100, 100, QStringLiteral("A page"));
        });
        QVERIFY(checked);
    }

    // Window > Tile with the daily plot among the report windows of a run,
    // two to four windows: the plot's tile shows the whole year scaled down,
    // days 1 to 365 and the titles whole, the series list and "Print" in
    // view above it, and nothing scrolls (no scroll bar in the window, none
    // in the plot).
    void tiledDailyPlotShowsTheYear() {
        ScratchApplication app(true);
        QVERIFY(app.Start());
        CMainFrame& frame = app.Frame();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        const QString chartFile = app.folder + "ChartData.cdt";
        {
            CChartDataFile file(chartFile.toStdString());
            QVERIFY(file.CreateWithTitle("Small screen"));
            ChartSeries series;
            for (int s = 0; s < kChartSeriesCount; ++s) {
                for (int day = 0; day < kPlotDays; ++day) series[day] = 100.0f * static_cast<float>(s) + day;
                QVERIFY(file.WriteSeries(series));
            }
            QVERIFY(file.Close());
        }
        CChartFrame* chart = frame.OpenChartDocument(chartFile, chartFile);
        QVERIFY(chart != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(chart));
        for (const char* name : {"A.SMR", "warning.msg", "B.RPT"}) {
            QFile text(app.folder + name);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("Report text\n");
            text.close();
            QVERIFY(frame.OpenDocumentFile(app.folder + name) != nullptr);
            frame.Action(Command::WindowTile)->trigger();
            QApplication::processEvents();
            const QString tile = QStringLiteral("%1 windows: a tile of %2 x %3")
                                     .arg(frame.MdiArea()->subWindowList().size())
                                     .arg(chart->width())
                                     .arg(chart->height());
            QScrollArea* panes = chart->PaneScroller();
            QVERIFY2(panes->horizontalScrollBar()->maximum() == 0, qPrintable(tile));
            QVERIFY2(panes->verticalScrollBar()->maximum() == 0, qPrintable(tile));
            const QRect shown = OnScreen(*panes->viewport());
            CProbPlot* form = chart->Form();
            QVERIFY2(form->IsCompact(), qPrintable(tile));
            QVERIFY2(shown.contains(OnScreen(*form->m_seriesList)), qPrintable(tile));
            QVERIFY2(shown.contains(OnScreen(*form->m_print)), qPrintable(tile));
            CChartView* view = chart->View();
            QVERIFY2(shown.contains(OnScreen(*view)), qPrintable(tile));
            view->repaint();
            const PlotLayout& layout = view->m_lastLayout;
            const QTransform& place = view->m_lastTransform;
            // What the plot covers, the titles among it, lies in the view.
            QVERIFY2(QRectF(view->rect()).contains(place.mapRect(QRectF(layout.bounds))), qPrintable(tile));
            // The line from day 1 to day 365.
            for (int day : {1, kPlotDays}) {
                const QPointF at = place.map(QPointF(DayX(layout, day), layout.origin.y()));
                QVERIFY2(
                    QRectF(view->rect()).contains(at),
                    qPrintable(
                        tile +
                        QStringLiteral(": day %1 at x %2 of %3").arg(day).arg(at.x()).arg(view->width())));
            }
            QVERIFY2(QFontMetrics(view->font(), view).height() * view->m_lastScale >= kLeastTextHeight - 0.05,
                     qPrintable(tile));
        }
        QVERIFY(frame.CloseAllWindows());
    }

    // Window > Tile with seven report windows open: the main window keeps
    // its size, wholly on the screen with its status bar, and the windows
    // share its document area: each lies inside it, none over another, each
    // with room for its title bar, toolbar and two lines, and its scroll bar
    // on the screen. Made larger, the main window's area is shared again.
    void tiledReportsShareTheMainWindow() {
        ScratchApplication app(true);
        QVERIFY(app.Start());
        CMainFrame& frame = app.Frame();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        const QRect before = frame.geometry();
        for (int i = 1; i <= 7; ++i) {
            // Lines wider than a tile: each window scrolls across.
            const QString name = app.folder + QStringLiteral("R%1.RPT").arg(i);
            testing_support::WriteFile(name.toStdString(), std::string(200, 'x') + std::string(60, '\n'));
            QVERIFY(frame.OpenDocumentFile(name) != nullptr);
        }
        auto shared = [&frame]() -> QString {
            const QRect room = frame.MdiArea()->viewport()->rect();
            const QList<QMdiSubWindow*> windows = frame.MdiArea()->subWindowList();
            int bottom = 0;
            for (QMdiSubWindow* window : windows) {
                const QString place = ShownTitle(*window) + ": " + Describe(window->geometry());
                if (!room.contains(window->geometry())) return place + " outside the area";
                for (QMdiSubWindow* other : windows)
                    if (other != window && window->geometry().intersects(other->geometry()))
                        return place + " over " + ShownTitle(*other);
                auto* child = qobject_cast<CChildFrame*>(window);
                if (child == nullptr || window->height() < child->LeastTileHeight()) return place + " too low";
                QScrollBar* across = child->GetView()->horizontalScrollBar();
                if (!across->isVisible() || !Available().contains(OnScreen(*across)))
                    return place + ": its scroll bar at " + Describe(OnScreen(*across));
                bottom = std::max(bottom, window->geometry().bottom());
            }
            if (bottom != room.bottom()) return QStringLiteral("the area's foot left empty");
            return {};
        };
        frame.Action(Command::WindowTile)->trigger();
        QApplication::processEvents();
        QCOMPARE(frame.geometry(), before);
        QVERIFY2(OffScreen(frame).isEmpty(), qPrintable(OffScreen(frame)));
        QVERIFY(Available().contains(OnScreen(*frame.statusBar())));
        // (The scroll bars show once the windows are laid out.)
        QString problem;
        QTRY_VERIFY2((problem = shared()).isEmpty(), qPrintable(problem));
        frame.showMaximized();
        QTRY_VERIFY(frame.geometry() != before);
        QTRY_VERIFY2((problem = shared()).isEmpty(), qPrintable(problem));
        QVERIFY(frame.CloseAllWindows());
    }

    // Help > About the Model, at the program's text size and at a larger
    // one: the about box lies on the screen with its figures and buttons in
    // view, and its description shows every line; where the screen is too
    // low for all of them (the larger text at 640 x 480) it scrolls, and the
    // box takes the screen's height, to within a line.
    void aboutBoxShowsItsDescription_data() {
        QTest::addColumn<int>("textPixels");  // 0: the program's own size
        QTest::newRow("program's text") << 0;
        QTest::newRow("larger text") << 24;
    }
    void aboutBoxShowsItsDescription() {
        QFETCH(int, textPixels);
        ScratchApplication app(true);
        QVERIFY(app.Start());
        CMainFrame& frame = app.Frame();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        const QFont programFont = QApplication::font();
        const auto restore = qScopeGuard([&] { QApplication::setFont(programFont); });
        if (textPixels > 0) {
            QFont larger = programFont;
            larger.setPixelSize(textPixels);
            QApplication::setFont(larger);
        }
        bool checked = false;
        OnNextModal(app.watcher, [&](QWidget* modal) {
            auto* about = qobject_cast<CAboutBox*>(modal);
            QVERIFY(about != nullptr);
            QVERIFY2(OffScreen(*about).isEmpty(), qPrintable(OffScreen(*about)));
            for (QWidget* control : std::initializer_list<QWidget*>{about->m_memory, about->m_diskSpace,
                                                                     about->m_helpContents, about->m_acknowledge,
                                                                     about->m_cancel})
                QVERIFY2(OnScreen(*about).contains(OnScreen(*control)),
                         qPrintable(control->objectName() + ": " + Describe(OnScreen(*control))));
            // The label holds every line at its width, and the area shows
            // it all or scrolls over all of it.
            const QLabel& text = *about->m_purpose;
            const QRect needed = text.fontMetrics().boundingRect(
                QRect(0, 0, text.contentsRect().width(), 1 << 20), Qt::TextWordWrap, text.text());
            const QString sizes = QStringLiteral("%1 pixels of text in a label of %2, shown in %3; box %4")
                                      .arg(needed.height())
                                      .arg(text.height())
                                      .arg(about->m_purposeArea->viewport()->height())
                                      .arg(Describe(about->geometry()));
            QVERIFY2(needed.height() <= text.contentsRect().height(), qPrintable(sizes));
            const QScrollBar& bar = *about->m_purposeArea->verticalScrollBar();
            QCOMPARE(bar.maximum(), std::max(0, text.height() - about->m_purposeArea->viewport()->height()));
            const QRect placed = about->geometry().marginsAdded(WindowFrameMargins(*about));
            if (bar.maximum() > 0)
                QVERIFY2(placed.height() > Available().height() - text.fontMetrics().lineSpacing(),
                         qPrintable(sizes));
            if (textPixels == 0) QVERIFY2(bar.maximum() == 0, qPrintable(sizes));
            checked = true;
        });
        frame.Action(Command::About)->trigger();
        QVERIFY(checked);
    }

    // A refusal of the data exchange ("Enter a number.", "Enter an
    // integer."), the program's shortest message boxes, has room for the
    // program's name on its title bar beside the window's icon and its
    // three buttons, each as wide as the bar is high.
    void shortMessageShowsItsCaption_data() {
        QTest::addColumn<QString>("message");
        QTest::newRow("number") << "Enter a number.";
        QTest::newRow("integer") << "Enter an integer.";
    }
    void shortMessageShowsItsCaption() {
        QFETCH(QString, message);
        QString caption;
        int width = 0;
        int needed = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            caption = box->windowTitle();
            width = box->width();
            QFont title = box->font();
            title.setBold(true);
            const int bar = box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box);
            needed = QFontMetrics(title).horizontalAdvance(caption) + 4 * bar;
            box->accept();
        });
        ShowModalMessage(message.toStdString());
        QCOMPARE(caption, QStringLiteral("Ostravin"));
        QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 of %2 pixels").arg(width).arg(needed)));
        QVERIFY(width <= Available().width());
    }
};

// The screen is 640 x 480 unless "--screen=WIDTHxHEIGHT" says otherwise.
int main(int argc, char** argv) {
    int width = 640;
    int height = 480;
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i) {
        int w = 0;
        int h = 0;
        if (std::sscanf(argv[i], "--screen=%dx%d", &w, &h) == 2) {
            width = w;
            height = h;
            continue;
        }
        arguments.push_back(argv[i]);
    }
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    QTemporaryDir screenFolder;
    UseOffscreenScreen(screenFolder, width, height);
    QApplication application(count, arguments.data());
    SmallScreensTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, count, arguments.data());
}

#include "small_screens_test.moc"
