// The windows the program places open wholly inside the screen's available
// area, on a small screen and with the main window reaching past its edges:
// the help window (F1 in the main window and in a dialog), the run dialog,
// the bar graph and the footprint window, each made smaller where the
// screen is too small for it. Their title bars too: the offscreen platform
// tells of none, so a title bar's height is assumed above each window.
#include "ui/window_placement.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QDialog>
#include <QDialogButtonBox>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "support/ui_support.h"
#include "test_support.h"
#include "ui/charts/bar_graph.h"
#include "ui/charts/footprint.h"
#include "ui/help.h"
#include "ui/main_frame.h"
#include "ui/nexul_app.h"
#include "ui/run_sim.h"

using namespace ui_testing;

namespace {

// The offscreen platform's one screen in this test: smaller than the help
// window's and the chart windows' own sizes.
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

QRect Available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

QString Describe(const QRect& r) {
    return QStringLiteral("%1 x %2 at (%3, %4)").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// Where `window`'s frame, as the placement takes it, leaves the screen, or
// its contents leave no room above them for a title bar; empty when neither.
QString OffScreen(const QWidget& window) {
    const QRect outer = window.geometry().marginsAdded(WindowFrameMargins(window));
    const bool onScreen = Available().contains(outer) &&
                          window.geometry().top() - Available().top() >= TitleBarAllowance(window);
    return onScreen ? QString() : QStringLiteral("contents ") + Describe(window.geometry());
}

// The application on the example dairy, its main window reaching past the
// screen's lower right corner.
struct PlacementApp : ScratchApplication {
    PlacementApp() : ScratchApplication(true) {
        ready = Start();
        if (!ready) return;
        Frame().setGeometry(kScreenWidth / 2, kScreenHeight / 2, 700, 500);
        ready = QTest::qWaitForWindowExposed(&Frame());
    }
    ~PlacementApp() {
        if (QWidget* help = HelpWindow()) help->close();
        if (ready) Frame().CloseAllWindows();
    }

    bool ready = false;
};

}  // namespace

class WindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(Available(), QRect(0, 0, kScreenWidth, kScreenHeight)); }

    // A frame is moved as little as needed, and first made no larger than
    // the area.
    void fitInside_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("fitted");
        const QRect area(0, 0, 640, 480);
        QTest::newRow("inside stays") << QRect(10, 20, 300, 200) << QRect(10, 20, 300, 200);
        QTest::newRow("past the lower right") << QRect(500, 400, 300, 200) << QRect(340, 280, 300, 200);
        QTest::newRow("past the upper left") << QRect(-50, -10, 300, 200) << QRect(0, 0, 300, 200);
        QTest::newRow("taller than the area") << QRect(100, 300, 300, 600) << QRect(100, 0, 300, 480);
        QTest::newRow("larger every way") << QRect(-20, 40, 900, 700) << area;
    }
    void fitInside() {
        QFETCH(QRect, frame);
        QFETCH(QRect, fitted);
        QCOMPARE(FitInside(frame, QRect(0, 0, 640, 480)), fitted);
        QCOMPARE(FitInside(frame, QRect()), frame);
    }

    // A frame the window system tells of without a title bar (none, or a
    // thin border all round) has a title bar's height added on top; one with
    // a title bar is taken as told; a frameless window has none.
    void assumedTitleBar() {
        QDialog dialog;
        const int bar = TitleBarAllowance(dialog);
        QVERIFY(bar >= 16);
        const QMargins unshown = WindowFrameMargins(dialog);
        QVERIFY(unshown.top() >= bar);
        dialog.resize(200, 100);
        dialog.move(0, 0);
        KeepOnScreen(dialog);
        QCOMPARE(dialog.geometry().top(), unshown.top());
        QVERIFY2(OffScreen(dialog).isEmpty(), qPrintable(OffScreen(dialog)));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(WindowFrameMargins(dialog).top() >= bar);
        KeepOnScreen(dialog);
        QVERIFY2(OffScreen(dialog).isEmpty(), qPrintable(OffScreen(dialog)));

        QDialog frameless(nullptr, Qt::FramelessWindowHint);
        QCOMPARE(WindowFrameMargins(frameless), QMargins());
    }

    // A dialog of Qt's taller than the screen: what lies above its buttons
    // scrolls, the buttons stay whole on the screen.
    void tallDialogScrollsAboveItsButtons() {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* tall = new QWidget;
        tall->setMinimumSize(300, kScreenHeight + 200);
        layout->addWidget(tall);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        layout->addWidget(buttons);
        FitDialogToScreen(dialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY2(OffScreen(dialog).isEmpty(), qPrintable(OffScreen(dialog)));
        QVERIFY(qobject_cast<QScrollArea*>(tall->parentWidget()->parentWidget()) != nullptr);
        const QRect inside(dialog.mapToGlobal(QPoint(0, 0)), dialog.size());
        for (QAbstractButton* button : buttons->buttons())
            QVERIFY(inside.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())));
        // The contents keep their width beside the scroll bar.
        QVERIFY(dialog.width() >= 300);
    }

    // F1 in the main window and in a modal dialog near the screen's edge:
    // the help window lies on the screen, made smaller to fit it.
    void helpWindow() {
        PlacementApp placement;
        QVERIFY(placement.ready);
        CMainFrame& frame = placement.Frame();
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        frame.Action(Command::HelpContents)->trigger();
        QWidget* help = HelpWindow();
        QVERIFY(help != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QVERIFY2(Available().contains(help->frameGeometry()), qPrintable(Describe(help->frameGeometry())));
        QVERIFY2(OffScreen(*help).isEmpty(), qPrintable(OffScreen(*help)));
        help->close();
        QTRY_VERIFY(HelpWindow() == nullptr);

        bool checked = false;
        placement.watcher.onNextDialog([&](QWidget* dialog) {
            const auto close = qScopeGuard([dialog] { qobject_cast<QDialog*>(dialog)->reject(); });
            dialog->move(Available().bottomRight() - QPoint(dialog->width() / 2, dialog->height() / 2));
            ShowHelpTopic(kHelpContentsTopic);
            QWidget* opened = HelpWindow();
            QVERIFY(opened != nullptr);
            QVERIFY(QTest::qWaitForWindowExposed(opened));
            QCOMPARE(opened->parentWidget(), dialog);
            QVERIFY2(Available().contains(opened->frameGeometry()),
                     qPrintable(Describe(opened->frameGeometry())));
            QVERIFY2(OffScreen(*opened).isEmpty(), qPrintable(OffScreen(*opened)));
            opened->close();
            checked = true;
        });
        frame.Action(Command::Calculate)->trigger();
        QVERIFY(checked);
    }

    // The run dialog, centred on a main window that reaches past the
    // screen's corner, lies on the screen.
    void runDialog() {
        PlacementApp placement;
        QVERIFY(placement.ready);
        QRect shown;
        placement.watcher.onNextDialog([&](QWidget* dialog) {
            const auto close = qScopeGuard([dialog] { qobject_cast<QDialog*>(dialog)->reject(); });
            QVERIFY(qobject_cast<CRunSim*>(dialog) != nullptr);
            shown = dialog->frameGeometry();
            QVERIFY2(OffScreen(*dialog).isEmpty(), qPrintable(OffScreen(*dialog)));
        });
        placement.Frame().Action(Command::Calculate)->trigger();
        QVERIFY(shown.isValid());
        QVERIFY2(Available().contains(shown), qPrintable(Describe(shown)));
    }

    // The bar graph and the footprint window, larger than the screen at
    // their own size, open smaller and on it, their charts with them.
    void chartWindows() {
        PlacementApp placement;
        QVERIFY(placement.ready);
        CMainFrame& frame = placement.Frame();
        auto* bars = new CBargraph(&frame);
        bars->show();
        QVERIFY(QTest::qWaitForWindowExposed(bars));
        QVERIFY2(Available().contains(bars->frameGeometry()), qPrintable(Describe(bars->frameGeometry())));
        QVERIFY2(OffScreen(*bars).isEmpty(), qPrintable(OffScreen(*bars)));
        QVERIFY(bars->width() < 900);
        QCOMPARE(bars->m_chart1->width(), bars->width());
        QVERIFY(bars->m_chart3->geometry().bottom() < bars->height());
        bars->close();

        auto* footprint = new CFootPrint(&frame);
        footprint->show();
        QVERIFY(QTest::qWaitForWindowExposed(footprint));
        QVERIFY2(Available().contains(footprint->frameGeometry()),
                 qPrintable(Describe(footprint->frameGeometry())));
        QVERIFY2(OffScreen(*footprint).isEmpty(), qPrintable(OffScreen(*footprint)));
        QVERIFY(footprint->width() < 900);
        QCOMPARE(footprint->m_chart->size(), footprint->size());
        footprint->close();
    }
};

UI_TEST_MAIN_ON_SCREEN(WindowPlacementTest, kScreenWidth, kScreenHeight)

#include "window_placement_test.moc"
