// The application on small screens, as a new user meets it: the main window,
// the run dialog, the bar graph, the beef management dialog and the message
// boxes all lie wholly on the screen's available area and show their
// contents whole. The program runs on a 640 x 480 screen, and again on
// 800 x 600 ("--screen=800x600", see CMakeLists.txt).
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <vector>

#include "farmdata/text.h"
#include "sheets/dialog_farm.h"
#include "support/ui_support.h"
#include "ui/charts/bar_graph.h"
#include "ui/main_frame.h"
#include "ui/nexul_app.h"
#include "ui/profile.h"
#include "ui/run_sim.h"
#include "ui/sheets/animal_dialogs.h"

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

    // The bar graph, made smaller for the screen, shows each chart whole:
    // the plot area with its bars and axes, the title, the unit label, the
    // gas names and the legend lie inside their viewers.
    void barGraphScaledWithItsWindow() {
        ScratchApplication app(true);
        QVERIFY(app.Start());
        CMainFrame& frame = app.Frame();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        for (int gas = 1; gas <= 3; ++gas)
            for (int slot = 1; slot <= 4; ++slot) BarGraphValues(1, gas, slot) = 2.0f * slot;
        auto* bars = new CBargraph(&frame);
        const auto close = qScopeGuard([bars] { bars->close(); });
        bars->show();
        QVERIFY(QTest::qWaitForWindowExposed(bars));
        QVERIFY2(Available().contains(bars->frameGeometry()), qPrintable(Describe(bars->frameGeometry())));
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
        }
        // Title, unit label and the three gas names.
        QCOMPARE(texts, 5);
        QVERIFY(bars->m_chart3->chart()->legend()->isVisible());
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
