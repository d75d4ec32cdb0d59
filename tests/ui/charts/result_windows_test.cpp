// The bar graph and footprint windows after a run: their captions say what
// they show, they stay owned by the main window, and they open beside it,
// not over the reports the run has just opened; on a screen without room
// beside it they cover as little of the document area as they can. The
// footprint windows show their whole chart.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "farmdata/run_state.h"
#include "support/footprint_chart.h"
#include "support/ui_support.h"
#include "test_support.h"
#include "ui/charts/bar_graph.h"
#include "ui/charts/chart_style.h"
#include "ui/charts/footprint.h"
#include "ui/main_frame.h"
#include "ui/nexul_app.h"
#include "ui/report_view.h"
#include "ui/run_sim.h"

using namespace ui_testing;
using testing_support::ScratchFolder;

namespace {

// The screen the offscreen platform shows in this test: an ordinary desktop.
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

QRect DocumentArea(const CMainFrame& frame) {
    const QWidget* area = frame.MdiArea();
    return QRect(area->mapToGlobal(QPoint(0, 0)), area->size());
}

}  // namespace

class ResultWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // Beside the owner where the screen has room, on the first side of right,
    // below, left and above that has it; else where the least of the
    // document area is covered.
    void position_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QRect>("documents");
        QTest::addColumn<QPoint>("position");
        const QRect desktop(0, 0, 1920, 1080);
        QTest::newRow("room to the right") << desktop << QRect(48, 48, 854, 554) << QRect(50, 120, 850, 460)
                                           << QPoint(902, 48);
        QTest::newRow("room below only") << desktop << QRect(1000, 0, 900, 400) << QRect(1000, 60, 900, 300)
                                         << QPoint(920, 400);
        QTest::newRow("room to the left only")
            << desktop << QRect(1000, 100, 900, 900) << QRect(1000, 160, 900, 800) << QPoint(0, 100);
        QTest::newRow("room above only") << desktop << QRect(500, 600, 900, 480) << QRect(500, 660, 900, 400)
                                         << QPoint(500, 0);
        // A maximised main window: over its menus rather than its documents.
        QTest::newRow("no room") << desktop << desktop << QRect(0, 60, 1920, 1000) << QPoint(920, 0);
        // A screen narrower than the window: its left edge on the screen's.
        QTest::newRow("small screen") << QRect(0, 0, 800, 800) << QRect(50, 50, 850, 550)
                                      << QRect(50, 100, 850, 500) << QPoint(0, 200);
    }
    void position() {
        QFETCH(QRect, screen);
        QFETCH(QRect, owner);
        QFETCH(QRect, documents);
        QFETCH(QPoint, position);
        QCOMPARE(chart_style::ChartWindowPosition(QSize(1000, 600), owner, documents, screen), position);
    }

    // The application on the example dairy farm: a run opens its reports
    // and the bar graph, then the footprints open one after another; each
    // chart window is captioned with what it shows, belongs to the main
    // window and lies beside it, clear of the reports.
    void windowsAfterARun() {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        if (screen.width() < kScreenWidth || screen.height() < kScreenHeight)
            QSKIP("needs a screen of 1920 x 1080 (the offscreen platform's of this test)");
        ProfileSandbox profile;
        ScratchFolder data(false);
        const QString folder = QString::fromStdString(data.path().string()) + "/";
        QVERIFY(ProfileExampleDairy(folder));
        ModalWatcher watcher;
        ResultsAvailable = 0;
        BarGraphCtrl = 0;
        FootprintCycle = 0;
        CNexulApp app(QStringList{QStringLiteral("farm_emissions")});
        QVERIFY(app.InitInstance());
        CMainFrame& frame = *app.MainFrame();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        frame.m_farmRecord.RequestedYears = 1;
        watcher.onNextDialog([](QWidget* dialog) {
            auto* run = qobject_cast<CRunSim*>(dialog);
            QVERIFY(run != nullptr);
            run->m_fullReport->click();
            QTimer::singleShot(0, run->m_determineEmissions, &QPushButton::click);
        });
        frame.Action(Command::Calculate)->trigger();
        QCOMPARE(ResultsAvailable, 1);
        QCOMPARE(frame.Documents().size(), 2);

        auto checkBeside = [&](QDialog* window, const QString& caption) {
            QVERIFY(window != nullptr);
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QCOMPARE(window->windowTitle(), caption);
            QCOMPARE(window->parentWidget(), &frame);
            const QRect place = window->frameGeometry();
            QVERIFY2(screen.contains(place), qPrintable(QStringLiteral("%1,%2").arg(place.x()).arg(place.y())));
            QVERIFY(!place.intersects(frame.frameGeometry()));
            QVERIFY(!place.intersects(DocumentArea(frame)));
        };
        // The application's first run: no earlier one to compare.
        checkBeside(frame.RunSimDialog()->m_pBargraph,
                    BarGraphCaption(BarGraphBasis::PerCow, false));
        for (const char* footprint : {"Carbon", "Fossil Energy", "Water"}) {
            frame.Action(Command::ShowFootprints)->trigger();
            CFootPrint* window = frame.RunSimDialog()->m_pFootPrint;
            checkBeside(window, QString::fromLatin1(footprint) + " Footprint of the Last Run");
            // The whole chart, the dairy's last legend row among it.
            QCOMPARE(window->Shown().labels.back(), QStringLiteral("Not allocated to milk production"));
            QVERIFY2(FootprintChartCut(*window).isEmpty(), qPrintable(FootprintChartCut(*window)));
        }
        frame.CloseAllWindows();
    }
};

// The offscreen platform's screen is made as large as an ordinary desktop's,
// so that a chart window fits beside the main window.
UI_TEST_MAIN_ON_SCREEN(ResultWindowsTest, kScreenWidth, kScreenHeight)

#include "result_windows_test.moc"
