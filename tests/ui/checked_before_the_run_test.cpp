// What a new user meets on a 640 x 480 screen before a run: the run dialog
// shows the files a run writes as the output name is typed, and a run
// started from the name field writes those files.
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "farmdata/run_state.h"
#include "farmdata/text.h"
#include "support/ui_support.h"
#include "test_support.h"
#include "ui/commands.h"
#include "ui/main_frame.h"
#include "ui/report_view.h"
#include "ui/run_sim.h"

using namespace ui_testing;

namespace {

QStringList Titles(const CMainFrame& frame) {
    QStringList titles;
    for (const CNexulDoc* document : frame.Documents()) titles << document->GetTitle();
    return titles;
}

}  // namespace

class CheckedBeforeTheRunTest : public QObject {
    Q_OBJECT

private slots:
    // The output name typed into its field ("my farm"): the four file names
    // show the files of the name the run takes ("MY") at every key, and
    // Determine Emissions pressed while the field still holds the focus runs
    // the farm into those files and stores that name in the farm.
    void theFileNamesFollowTheOutputNameAsItIsTyped() {
        ScratchApplication started(true);
        QVERIFY(started.Start());
        CMainFrame& frame = started.Frame();
        frame.m_farmRecord.RequestedYears = 1;
        started.watcher.clear();

        QStringList shown;
        bool focusKept = false;
        started.watcher.onNextDialog([&](QWidget* dialog) {
            auto* run = qobject_cast<CRunSim*>(dialog);
            QVERIFY(run != nullptr);
            run->m_fullReport->click();
            run->m_baseNameEdit->setFocus();
            run->m_baseNameEdit->selectAll();
            QTest::keyClicks(run->m_baseNameEdit, "my f");
            shown << run->m_summaryNameEdit->text() << run->m_reportNameEdit->text()
                  << run->m_parameterNameEdit->text() << run->m_optionalNameEdit->text();
            QTest::keyClicks(run->m_baseNameEdit, "arm");
            focusKept = run->focusWidget() == run->m_baseNameEdit;
            shown << run->m_baseNameEdit->text() << run->m_summaryNameEdit->text();
            QTimer::singleShot(0, run->m_determineEmissions, &QPushButton::click);
        });
        frame.Action(Command::Calculate)->trigger();

        QCOMPARE(started.watcher.dialogsSeen(), 1);
        QCOMPARE(shown, (QStringList{"MY.SMR", "MY.RPT", "MY.PAR", "MY.OPT", "MY FARM", "MY.SMR"}));
        QVERIFY(focusKept);
        QCOMPARE(started.watcher.messages(), QStringList());
        QCOMPARE(ResultsAvailable, 1);
        QCOMPARE(FieldText(frame.m_farmRecord.OutputBaseName), std::string_view("MY"));
        QVERIFY(QFileInfo::exists(started.folder + "MY.RPT"));
        QVERIFY(QFileInfo::exists(started.folder + "MY.SMR"));
        QVERIFY(!QFileInfo::exists(started.folder + "MY FARM.SMR"));
        QCOMPARE(Titles(frame), (QStringList{"FULL OUTPUT - MY.RPT", "SUMMARY OUTPUT - MY.SMR"}));
    }
};

UI_TEST_MAIN_ON_SCREEN(CheckedBeforeTheRunTest, 640, 480)

#include "checked_before_the_run_test.moc"
