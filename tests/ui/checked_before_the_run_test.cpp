// What a new user meets on a 640 x 480 screen before a run: the run dialog
// shows the files a run writes as the output name is typed, and a run
// started from the name field writes those files; the diet and management
// dialogs of a backgrounding farm refuse at their OK what the run would
// refuse (a diet more than a head eats in a day, weight goals between which
// the cattle would gain nothing), saying why, with the focus on the field
// and nothing stored; so does the herd sheet of a backgrounding farm that
// holds cows.
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "farmdata/farm_file.h"
#include "farmdata/run_state.h"
#include "farmdata/text.h"
#include "support/ui_support.h"
#include "test_support.h"
#include "ui/commands.h"
#include "ui/main_frame.h"
#include "ui/num_edit.h"
#include "ui/report_view.h"
#include "ui/run_sim.h"
#include "ui/sheets/animal_dialogs.h"
#include "ui/sheets/diet_dialogs.h"
#include "ui/sheets/herd_sheet.h"

using namespace ui_testing;

namespace {

// The example backgrounding farm (cattle weaned at 250 kg, finished from 380
// to 620 kg) in `units` (1 metric, 2 English).
std::unique_ptr<FarmRecord> BackgroundingFarm(int units) {
    auto farm = std::make_unique<FarmRecord>();
    CNexulFarm reader;
    if (!reader.Read(FARM_EXAMPLES_DIR "/beef_backgrounding.frm", farm.get())) return nullptr;
    farm->UnitSystem = static_cast<std::int8_t>(units);
    return farm;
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

    // The backgrounding diet of the diet dialog, each feed within its own
    // range, in all more than a head eats in a day, is refused at OK with
    // the total and the range in the units shown; the finishing diet too. At
    // the limit the diet is stored.
    void aDietTheRunRefusesIsRefusedAtOk_data() {
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("column");         // 0 backgrounding, 1 finishing
        QTest::addColumn<float>("loaded");       // each feed of the column in the farm [kg]
        QTest::addColumn<QStringList>("typed");  // none: the dialog left as loaded
        QTest::addColumn<QString>("said");       // empty: stored
        const QString refused = QStringLiteral(
            "The %1 diet in all is %2, more than a head eats in a day: its range is 0 to %3, and "
            "the run would stop on it.");
        const QStringList seven{"7", "7", "7", "7", "7"};
        QTest::newRow("backgrounding 35 kg")
            << 1 << 0 << 0.0f << seven
            << refused.arg("backgrounding", "35 kg DM/head/day", "30 kg DM/head/day");
        QTest::newRow("finishing 35 kg")
            << 1 << 1 << 0.0f << seven << refused.arg("finishing", "35 kg DM/head/day", "30 kg DM/head/day");
        QTest::newRow("one feed raised to 35 kg")
            << 1 << 0 << 6.0f << QStringList{"11"}
            << refused.arg("backgrounding", "35 kg DM/head/day", "30 kg DM/head/day");
        QTest::newRow("backgrounding 30 kg")
            << 1 << 0 << 0.0f << QStringList{"6", "6", "6", "6", "6"} << QString();
        QTest::newRow("backgrounding 77.5 lb")
            << 2 << 0 << 0.0f << QStringList{"15.5", "15.5", "15.5", "15.5", "15.5"}
            << refused.arg("backgrounding", "77.5 lb DM/head/day", "66.138 lb DM/head/day");
        // A diet of the farm left as loaded passes, as it came from it.
        QTest::newRow("35 kg as loaded") << 1 << 0 << 7.0f << QStringList() << QString();
    }
    void aDietTheRunRefusesIsRefusedAtOk() {
        QFETCH(int, units);
        QFETCH(int, column);
        QFETCH(float, loaded);
        QFETCH(QStringList, typed);
        QFETCH(QString, said);
        const std::unique_ptr<FarmRecord> farm = BackgroundingFarm(units);
        QVERIFY(farm != nullptr);
        for (int feed = 1; feed <= CDiet::kFeeds; ++feed) farm->BeefAssignedDiet(column + 1, feed) = loaded;
        const QByteArray before = RecordBytes(*farm);
        CDiet dialog(*farm);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        for (int feed = 0; feed < typed.size(); ++feed)
            EnterInto(dialog.m_amountEdits[column][feed], typed[feed]);
        MessageLog log;
        dialog.m_okButton->click();
        if (said.isEmpty()) {
            QCOMPARE(log.messages(), QStringList());
            QVERIFY(!dialog.isVisible());
            QCOMPARE(farm->BeefAssignedDiet(column + 1, 1), typed.isEmpty() ? loaded : typed[0].toFloat());
            return;
        }
        QCOMPARE(log.messages(), QStringList{said});
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.focusWidget(), dialog.m_amountEdits[column][0]);
        QCOMPARE(RecordBytes(*farm), before);
    }

    // Weight goals of a backgrounding farm between which its cattle would
    // gain nothing are refused at the management dialog's OK, naming both in
    // the units shown, with the focus on the weight they leave at; a goal
    // left at 0 takes its default at the run's start, which checks it there,
    // and a cow-calf farm raises its own calves at their own weights.
    void weightGoalsTheRunRefusesAreRefusedAtOk_data() {
        QTest::addColumn<int>("farmType");
        QTest::addColumn<int>("units");
        QTest::addColumn<float>("loaded");       // the initial finish weight of the farm [kg]
        QTest::addColumn<QStringList>("typed");  // weaning, initial finish, final finish; none: as loaded
        QTest::addColumn<int>("focused");        // 1 initial, 2 final finish; 0 stored
        QTest::addColumn<QString>("said");
        QTest::newRow("finish started below weaning")
            << 4 << 1 << 380.0f << QStringList{"250", "240", "620"} << 1
            << "Initial finish: the backgrounding cattle would leave at 240 kg, no heavier than they come at "
               "weaning (250 kg), and the farm would sell no weight it grew: the run would stop on it.";
        QTest::newRow("finish started at weaning")
            << 4 << 1 << 380.0f << QStringList{"250", "250", "620"} << 1
            << "Initial finish: the backgrounding cattle would leave at 250 kg, no heavier than they come at "
               "weaning (250 kg), and the farm would sell no weight it grew: the run would stop on it.";
        QTest::newRow("finished below its start")
            << 4 << 1 << 380.0f << QStringList{"250", "380", "370"} << 2
            << "Final finish: the finishing cattle would leave at 370 kg, no heavier than they come at the "
               "initial finish weight (380 kg), and the farm would sell no weight it grew: the run would "
               "stop "
               "on it.";
        QTest::newRow("in pounds")
            << 4 << 2 << 380.0f << QStringList{"551", "529", "1367"} << 1
            << "Initial finish: the backgrounding cattle would leave at 529 lb, no heavier than they come at "
               "weaning (551 lb), and the farm would sell no weight it grew: the run would stop on it.";
        QTest::newRow("weights that gain")
            << 4 << 1 << 380.0f << QStringList{"250", "380", "620"} << 0 << QString();
        QTest::newRow("weaning by default")
            << 4 << 1 << 380.0f << QStringList{"0", "240", "620"} << 0 << QString();
        // Weights of the farm left as loaded pass, as they came from it.
        QTest::newRow("as loaded") << 4 << 1 << 240.0f << QStringList() << 0 << QString();
        QTest::newRow("cow-calf farm")
            << 3 << 1 << 380.0f << QStringList{"250", "240", "620"} << 0 << QString();
    }
    void weightGoalsTheRunRefusesAreRefusedAtOk() {
        QFETCH(int, farmType);
        QFETCH(int, units);
        QFETCH(float, loaded);
        QFETCH(QStringList, typed);
        QFETCH(int, focused);
        QFETCH(QString, said);
        const std::unique_ptr<FarmRecord> farm = BackgroundingFarm(units);
        QVERIFY(farm != nullptr);
        farm->FarmType = farmType;
        farm->InitialFinishWeight = loaded;
        const QByteArray before = RecordBytes(*farm);
        CBeefMgmt dialog(*farm);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        CNumEdit* const weights[] = {dialog.m_weaningWeightEdit, dialog.m_initialFinishEdit,
                                     dialog.m_finalFinishEdit};
        for (int i = 0; i < typed.size(); ++i) EnterInto(weights[i], typed[i]);
        MessageLog log;
        dialog.m_okButton->click();
        if (focused == 0) {
            QCOMPARE(log.messages(), QStringList());
            QVERIFY(!dialog.isVisible());
            QCOMPARE(farm->InitialFinishWeight, typed.isEmpty() ? loaded : typed[1].toFloat());
            return;
        }
        QCOMPARE(log.messages(), QStringList{said});
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.focusWidget(), weights[focused]);
        QCOMPARE(RecordBytes(*farm), before);
    }

    // A backgrounding farm buys its cattle and keeps no cows. Its herd page
    // offers the cows field only to clear the cows a farm file holds: OK
    // refuses any count but 0, saying why, with the focus on the field and
    // nothing stored, as the run would stop on them; 0 is stored. A
    // backgrounding farm without cows keeps the field disabled, and a
    // cow-calf farm keeps its cows.
    void cowsOnABackgroundingFarmAreRefusedAtTheHerdSheetsOk_data() {
        QTest::addColumn<int>("farmType");
        QTest::addColumn<int>("loaded");  // the cows of the farm
        QTest::addColumn<QString>("typed");  // empty: as loaded
        QTest::addColumn<bool>("editable");
        QTest::addColumn<int>("stored");  // -1: refused
        QTest::newRow("cows as loaded") << 4 << 50 << QString() << true << -1;
        QTest::newRow("cows typed") << 4 << 50 << QStringLiteral("20") << true << -1;
        QTest::newRow("cows cleared") << 4 << 50 << QStringLiteral("0") << true << 0;
        QTest::newRow("no cows") << 4 << 0 << QString() << false << 0;
        QTest::newRow("cow-calf farm") << 3 << 50 << QString() << true << 50;
    }
    void cowsOnABackgroundingFarmAreRefusedAtTheHerdSheetsOk() {
        QFETCH(int, farmType);
        QFETCH(int, loaded);
        QFETCH(QString, typed);
        QFETCH(bool, editable);
        QFETCH(int, stored);
        const std::unique_ptr<FarmRecord> farm = BackgroundingFarm(1);
        QVERIFY(farm != nullptr);
        farm->FarmType = farmType;
        farm->Cows = loaded;
        const QByteArray before = RecordBytes(*farm);
        CHerdSheet sheet(*farm);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        CBeefHerd& page = sheet.m_beefHerd;
        QCOMPARE(page.m_cowsEdit->isEnabled(), editable);
        QCOMPARE(page.m_heifersEdit->isEnabled(), farmType != 4);
        if (!typed.isEmpty()) EnterInto(page.m_cowsEdit, typed);
        MessageLog log;
        sheet.OkButton()->click();
        if (stored >= 0) {
            QCOMPARE(log.messages(), QStringList());
            QVERIFY(!sheet.isVisible());
            QCOMPARE(farm->Cows, stored);
            return;
        }
        QCOMPARE(log.messages(), QStringList{QStringLiteral("Cows: A backgrounding farm buys its cattle and keeps "
                                                            "no cows, and the run would stop on them: enter 0.")});
        QVERIFY(sheet.isVisible());
        QCOMPARE(QApplication::focusWidget(), page.m_cowsEdit);
        QCOMPARE(RecordBytes(*farm), before);
        sheet.reject();
    }
};

UI_TEST_MAIN_ON_SCREEN(CheckedBeforeTheRunTest, 640, 480)

#include "checked_before_the_run_test.moc"
