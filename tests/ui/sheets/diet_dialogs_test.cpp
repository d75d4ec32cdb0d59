// The diet dialogs: every field into its FarmRecord member in metric and
// English units, the limits with the framework's messages and the focus
// back in the field (30 kg whatever the units), the beef labels and the
// fixed rows of backgrounding farms, Cancel, the record byte for byte after
// OK without edits, and the writes kept after a Cancel of the herd sheet.
#include "ui/sheets/diet_dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "sheets/dialog_farm.h"
#include "support/control_names.h"
#include "support/ui_support.h"
#include "ui/num_edit.h"
#include "ui/sheets/herd_sheet.h"

using namespace ui_testing;
using namespace dialog_testing;
using namespace ui_testing::controls;

namespace {

enum Kind { kDietProtein, kDiet };

// Any kind other than kDietProtein builds a CDiet. The result is typed as CDialog so that the
// table-driven tests can call InitDialog and result the same way on both dialogs.
std::unique_ptr<CDialog> MakeDialog(int kind, FarmRecord& farm) {
    if (kind == kDietProtein) return std::make_unique<CDietProtein>(farm);
    return std::make_unique<CDiet>(farm);
}

// Searches the whole widget tree by object name and returns nullptr when nothing matches, so
// PressOk and the lambdas below dereference it only for names the dialogs are expected to have.
QWidget* Control(const QWidget* dialog, const QString& name) {
    return dialog->findChild<QWidget*>(name);
}

// QPushButton::click emits clicked without moving the keyboard focus. Refusals that depend on a
// field losing focus are tested with keys or mouse clicks instead.
void PressOk(const QWidget* dialog) {
    qobject_cast<QPushButton*>(Control(dialog, kOkButton))->click();
}

}  // namespace

// Each private slot is a Qt Test function. A slot named x_data fills the rows that x reads back
// with QFETCH, in the order the columns were added.
class DietDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // The dialogs are built without InitDialog. OK must be the default button because the refusals
    // test relies on Return in a field pressing OK.
    void titles() {
        FarmRecord farm = OddDialogFarm(4, 1);
        CDietProtein protein(farm);
        QCOMPARE(protein.windowTitle(), QStringLiteral("Diet crude protein"));
        QVERIFY(protein.m_okButton->isDefault());
        CDiet diet(farm);
        QCOMPARE(diet.windowTitle(), QStringLiteral("Dietary crude protein"));
        QVERIFY(diet.m_okButton->isDefault());
    }

    // One row per field: dialog, farm type, unit system, control, typed
    // text, the member and what it holds after OK.
    void fields_data() {
        // The columns must be added in the same order as the << values of each newRow.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("farmType");
        QTest::addColumn<int>("units");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("member");
        QTest::addColumn<double>("stored");
        // Indexed by column - 1: column 1 takes the backgrounding names and column 2 the finishing
        // names, each read at feed - 1 for feeds 1 to 5.
        const char* const* dietFields[2] = {diet::kBackgrounding, diet::kFinishing};
        for (int units : {1, 2}) {
            // Pounds per kilogram in English units. The stored kilograms are the typed text
            // divided by f, so 10.5 lb becomes 10.5 / 2.2046 ≈ 4.763 kg. The expected value is
            // computed in float so it matches the float member exactly.
            const float f = units == 2 ? 2.2046f : 1.0f;
            for (int group = 1; group <= 6; ++group)
                for (int type : {2, 3, 4}) {
                    // On backgrounding farms groups 1 to 3 are disabled (see proteinLabels), so no
                    // row types into them. That leaves 6 × 3 − 3 = 15 protein rows per unit
                    // system.
                    if (type == 4 && group <= 3) continue;  // fixed rows
                    QTest::newRow(QStringLiteral("protein group %1 type %2 units %3")
                                      .arg(group)
                                      .arg(type)
                                      .arg(units)
                                      .toLatin1())
                        << int(kDietProtein) << type << units << diet_protein::kGroups[group - 1] << "18"
                        << QStringLiteral("DietCrudeProteinTarget(%1)").arg(group) << double(18.0f / 100.0f);
                }
            // 2 columns × 5 feeds gives 10 diet rows per unit system, always on a backgrounding
            // farm. The protein rows store a percentage as a fraction whatever the units: 18
            // becomes 0.18.
            for (int column = 1; column <= 2; ++column)
                for (int feed = 1; feed <= 5; ++feed)
                    QTest::newRow(QStringLiteral("diet %1 feed %2 units %3")
                                      .arg(column)
                                      .arg(feed)
                                      .arg(units)
                                      .toLatin1())
                        << int(kDiet) << 4 << units << dietFields[column - 1][feed - 1] << "10.5"
                        << QStringLiteral("BeefAssignedDiet(%1,%2)").arg(column).arg(feed)
                        << double(10.5f / f);
        }
        // Zero leaves the protein to the fractions and the diet to the model.
        QTest::newRow("protein 0") << int(kDietProtein) << 2 << 1 << diet_protein::kGroups[0] << "0"
                                   << "DietCrudeProteinTarget(1)" << 0.0;
        // 30 is the inclusive upper limit for protein, tried in English units on the last group.
        QTest::newRow("protein 30") << int(kDietProtein) << 3 << 2 << diet_protein::kGroups[5] << "30"
                                    << "DietCrudeProteinTarget(6)" << double(30.0f / 100.0f);
        // Zero pounds must store exactly 0, not a rounding remainder of the conversion.
        QTest::newRow("diet 0") << int(kDiet) << 4 << 2 << diet::kFinishing[4] << "0"
                                << "BeefAssignedDiet(2,5)" << 0.0;
        // 35 lb is 15.9 kg, within the 30 kg limit (and the diet in all,
        // 28.2 kg, within a head's intake).
        QTest::newRow("diet 35 lb") << int(kDiet) << 4 << 2 << diet::kBackgrounding[4] << "35"
                                    << "BeefAssignedDiet(1,5)" << double(35.0f / 2.2046f);
    }
    // The record is snapshotted before the dialog exists, so the comparison also catches writes
    // made by the constructor or InitDialog.
    void fields() {
        QFETCH(int, kind);
        QFETCH(int, farmType);
        QFETCH(int, units);
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, member);
        QFETCH(double, stored);
        MessageLog log;
        FarmRecord farm = OddDialogFarm(farmType, units);
        const QByteArray before = RecordBytes(farm);
        auto dialog = MakeDialog(kind, farm);
        // InitDialog fills the controls from the record. The dialog is never shown, so typing and
        // OK run without a window.
        dialog->InitDialog();
        QWidget* field = Control(dialog.get(), control);
        QVERIFY(field != nullptr && field->isEnabled());
        EnterInto(field, typed);
        PressOk(dialog.get());
        // An empty log means OK raised no message, so nothing was refused.
        QCOMPARE(log.messages(), QStringList());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        const Member place = MemberNamed(member);
        QCOMPARE(ValueOf(farm, place), stored);
        const QByteArray after = RecordBytes(farm);
        // The expected bytes combine the snapshot with the named member taken from after OK. A
        // change anywhere else in the record makes them differ, and ByteDifferences lists where.
        QVERIFY2(after == WithMemberOf(before, after, place),
                 qPrintable(ByteDifferences(after, WithMemberOf(before, after, place))));
    }

    // Both unit systems run on a backgrounding farm. m_proteinEdits[3] is group 4 (zero-based),
    // where 0.18 must show as a percentage with one decimal.
    void shownValuesAndUnits() {
        for (int units : {1, 2}) {
            const float f = units == 2 ? 2.2046f : 1.0f;
            FarmRecord farm = OddDialogFarm(4, units);
            farm.DietCrudeProteinTarget(4) = 0.18f;
            farm.BeefAssignedDiet(1, 1) = 10.0f;
            CDietProtein protein(farm);
            protein.InitDialog();
            QCOMPARE(protein.m_proteinEdits[3]->text().trimmed(), QStringLiteral("18.0"));
            CDiet diet(farm);
            diet.InitDialog();
            // The expected text comes from CNumEdit::FormatFixed rather than a literal, so the
            // check follows that formatter's rounding. In English units 10 kg is 22.046 lb before
            // formatting.
            QCOMPARE(diet.m_amountEdits[0][0]->text().trimmed(), CNumEdit::FormatFixed(10.0f * f, 0, 2));
            for (QLabel* unit : diet.m_units)
                QCOMPARE(unit->text(),
                         units == 2 ? QStringLiteral("lb DM/head/day") : QStringLiteral("kg DM/head/day"));
        }
    }

    // The labels of each farm kind; groups 1-3 fixed on backgrounding farms.
    void proteinLabels_data() {
        QTest::addColumn<int>("farmType");
        QTest::addColumn<QStringList>("labels");
        // Rows with an index below this one must be disabled, both label and edit. 0 means all six
        // rows are enabled.
        QTest::addColumn<int>("firstEnabled");  // rows before it are disabled
        const QStringList dairy = {"Early lactation group", "Mid lactation group", "Late lactation group",
                                   "Dry cow group",         "Young heifer group",  "Older heifer group"};
        // A crop farm (type 1) shows the same six labels as a dairy farm.
        QTest::newRow("crop") << 1 << dairy << 0;
        QTest::newRow("dairy") << 2 << dairy << 0;
        QTest::newRow("beef") << 3 << QStringList{"Calves :",
                                                  "Young heifers :",
                                                  "Cows :",
                                                  "Stocker cattle :",
                                                  "Older replacement heifers :",
                                                  "Finishing cattle :"}
                              << 0;
        // Differs from beef only in row 5's label and in the first three rows being disabled.
        QTest::newRow("backgrounding")
            << 4 << QStringList{"Calves :",         "Young heifers :",        "Cows :",
                                "Stocker cattle :", "Backgrounding cattle :", "Finishing cattle :"}
            << 3;
    }
    void proteinLabels() {
        QFETCH(int, farmType);
        QFETCH(QStringList, labels);
        QFETCH(int, firstEnabled);
        FarmRecord farm = OddDialogFarm(farmType, 1);
        CDietProtein dialog(farm);
        dialog.InitDialog();
        for (int row = 0; row < 6; ++row) {
            auto* label = qobject_cast<QLabel*>(Control(&dialog, diet_protein::kLabels[row]));
            QCOMPARE(label->text(), labels[row]);
            QCOMPARE(label->isEnabled(), row >= firstEnabled);
            QCOMPARE(dialog.m_proteinEdits[row]->isEnabled(), row >= firstEnabled);
        }
    }

    // A value beyond its limit: the framework's message, the focus back in
    // the field, nothing written, the dialog still open.
    void refusals_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("units");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // The message names the field refused.
        auto thirty = [](const char* label) {
            return QString::fromLatin1(label) + ": Enter a number between 0 and 30.";
        };
        QTest::newRow("protein 31") << int(kDietProtein) << 1 << diet_protein::kGroups[0] << "31"
                                    << thirty("Calves");
        QTest::newRow("protein 31 English")
            << int(kDietProtein) << 2 << diet_protein::kGroups[5] << "31" << thirty("Finishing cattle");
        // An emptied field gets the plain number message, which names no range.
        QTest::newRow("protein emptied") << int(kDietProtein) << 1 << diet_protein::kGroups[3] << ""
                                         << "Stocker cattle: Enter a number.";
        QTest::newRow("background 35")
            << int(kDiet) << 1 << diet::kBackgrounding[0] << "35" << thirty("Forage (Background)");
        QTest::newRow("finish 35") << int(kDiet) << 1 << diet::kFinishing[1] << "35"
                                   << thirty("Grain (Finish)");
        QTest::newRow("finish oil 30.01")
            << int(kDiet) << 1 << diet::kFinishing[4] << "30.01" << thirty("Animal/vegetable oil (Finish)");
        // 30 kg are 66.138 lb: the field of two decimals takes 66.13 at most.
        QTest::newRow("finish 67 lb") << int(kDiet) << 2 << diet::kFinishing[0] << "67"
                                      << "Forage (Finish): Enter a number between 0 and 66.13.";
        // 66.14 lb is 66.14 / 2.2046 ≈ 30.0009 kg, just beyond 30 kg. This is why the named bound
        // is 66.13.
        QTest::newRow("background 66.14 lb")
            << int(kDiet) << 2 << diet::kBackgrounding[4] << "66.14"
            << "Animal/vegetable oil (Background): Enter a number between 0 and 66.13.";
    }
    void refusals() {
        QFETCH(int, kind);
        QFETCH(int, units);
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        MessageLog log;
        // A beef farm, so every protein group is enabled and any control in the table can take
        // focus.
        FarmRecord farm = OddDialogFarm(3, units);
        const QByteArray before = RecordBytes(farm);
        auto dialog = MakeDialog(kind, farm);
        dialog->show();
        // The window must be active for setFocus and the focus checks below to mean anything.
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QWidget* field = Control(dialog.get(), control);
        field->setFocus();
        EnterInto(field, typed);
        QTest::keyClick(field, Qt::Key_Return);  // Enter presses OK
        // Exactly one message: the refusal must not be reported twice.
        QCOMPARE(log.messages(), QStringList{message});
        QVERIFY(dialog->isVisible());
        QVERIFY2(RecordBytes(farm) == before, qPrintable(ByteDifferences(RecordBytes(farm), before)));
        // QTRY_COMPARE polls, since the focus may return to the field only after queued events
        // run.
        QTRY_COMPARE(QApplication::focusWidget(), field);
        // Closes the dialog that is still open before it is destroyed.
        dialog->reject();
    }

    // Opening a dialog, typing back what every field shows and pressing OK leaves the
    // record byte for byte as it was; untouched values at the limits and
    // the fixed rows' values outside them are never refused.
    void okWithoutEditsKeepsTheRecord_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("farmType");
        QTest::addColumn<int>("units");
        // 2 dialogs × 3 farm types × 2 unit systems gives 12 rows.
        for (int kind : {kDietProtein, kDiet})
            for (int type : {2, 3, 4})
                for (int units : {1, 2})
                    QTest::newRow(QStringLiteral("dialog %1 type %2 units %3")
                                      .arg(kind)
                                      .arg(type)
                                      .arg(units)
                                      .toLatin1())
                        << kind << type << units;
    }
    void okWithoutEditsKeepsTheRecord() {
        QFETCH(int, kind);
        QFETCH(int, farmType);
        QFETCH(int, units);
        MessageLog log;
        FarmRecord farm = OddDialogFarm(farmType, units);
        // 30 kg and 30 % (0.3) sit exactly at their limits and must pass when typed back
        // unchanged.
        farm.BeefAssignedDiet(1, 2) = 20.0f;
        farm.BeefAssignedDiet(2, 2) = 30.0f;
        farm.DietCrudeProteinTarget(3) = 0.3f;
        // 0.45 is 45 %, beyond the limit. The row is disabled, so it is not typed back, and OK
        // must leave it alone.
        if (farmType == 4) farm.DietCrudeProteinTarget(1) = 0.45f;  // fixed row
        const QByteArray before = RecordBytes(farm);
        auto dialog = MakeDialog(kind, farm);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        auto* ok = qobject_cast<QPushButton*>(Control(dialog.get(), kOkButton));
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
            // Moving focus to OK after each field makes every field lose focus before the next one
            // is edited, as a user tabbing through would.
            if (edit->isEnabled()) TypeBackShown(edit);
            ok->setFocus();
        }
        // Return on the dialog triggers its default OK button.
        QTest::keyClick(dialog.get(), Qt::Key_Return);
        QCOMPARE(log.messages(), QStringList());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // Passes only if each shown text converts back to exactly the stored float, for example
        // pounds shown at two decimals.
        QVERIFY2(RecordBytes(farm) == before, qPrintable(ByteDifferences(RecordBytes(farm), before)));
    }

    void cancelWritesNothing() {
        for (int kind : {kDietProtein, kDiet}) {
            FarmRecord farm = OddDialogFarm(4, 2);
            const QByteArray before = RecordBytes(farm);
            auto dialog = MakeDialog(kind, farm);
            dialog->InitDialog();
            // "12" is entered into every edit, disabled ones included, so any write on Cancel
            // would show up in the bytes.
            for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) EnterInto(edit, "12");
            qobject_cast<QPushButton*>(Control(dialog.get(), kCancelButton))->click();
            QCOMPARE(dialog->result(), int(QDialog::Rejected));
            QVERIFY2(RecordBytes(farm) == before, qPrintable(ByteDifferences(RecordBytes(farm), before)));
        }
    }

    // The diet dialogs write into the record on their own OK: a Cancel of
    // the herd sheet afterwards keeps what they wrote, and the beef page
    // judges the diet the dialog wrote.
    void writesKeptAfterSheetCancel() {
        // Each handler is registered before the button click that opens its dialog, and it types
        // and presses OK inside that dialog.
        ModalWatcher watcher;
        auto typeAndOk = [&](QStringList controls, const QString& typed) {
            // controls and typed are captured by value because the handler runs after typeAndOk
            // has returned.
            watcher.onNextDialog([controls, typed](QWidget* dialog) {
                for (const QString& control : controls) EnterInto(Control(dialog, control), typed);
                PressOk(dialog);
            });
        };
        FarmRecord dairy = OddDialogFarm(2, 1);
        {
            // Each sheet lives in its own block, so it is destroyed before its record is checked.
            CHerdSheet sheet(dairy);
            sheet.SetActivePage(0);
            typeAndOk({diet_protein::kGroups[2]}, "16.5");
            sheet.m_herdFacility.m_proteinButton->click();
            sheet.CancelButton()->click();
        }
        QCOMPARE(dairy.DietCrudeProteinTarget(3), 16.5f / 100.0f);

        FarmRecord beef = OddDialogFarm(4, 1);
        beef.WeaningWeight = 200.0f;
        beef.InitialFinishWeight = 300.0f;
        beef.FinalFinishWeight = 500.0f;
        {
            CHerdSheet sheet(beef);
            // The sheet is shown here because isVisible on the warning label is true only when all
            // its ancestors are visible.
            sheet.show();
            QVERIFY(QTest::qWaitForWindowExposed(&sheet));
            typeAndOk({diet_protein::kGroups[3]}, "14");
            sheet.m_beefHerd.m_proteinButton->click();
            // 5 x 3 kg of background diet: above 2.9 % of 250 kg.
            typeAndOk({diet::kBackgrounding[0], diet::kBackgrounding[1], diet::kBackgrounding[2],
                       diet::kBackgrounding[3], diet::kBackgrounding[4], diet::kFinishing[0],
                       diet::kFinishing[1], diet::kFinishing[2], diet::kFinishing[3], diet::kFinishing[4]},
                      "3");
            sheet.m_beefHerd.m_dietButton->click();
            QVERIFY(sheet.m_beefHerd.m_dietWarning->isVisible());
            // All zero: the model formulates the diets, no warning.
            typeAndOk({diet::kBackgrounding[0], diet::kBackgrounding[1], diet::kBackgrounding[2],
                       diet::kBackgrounding[3], diet::kBackgrounding[4], diet::kFinishing[0],
                       diet::kFinishing[1], diet::kFinishing[2], diet::kFinishing[3], diet::kFinishing[4]},
                      "0");
            sheet.m_beefHerd.m_dietButton->click();
            QVERIFY(!sheet.m_beefHerd.m_dietWarning->isVisible());
            // Only background forage changes. The other nine fields keep the zeros written by the
            // previous dialog.
            typeAndOk({diet::kBackgrounding[0]}, "4.25");
            sheet.m_beefHerd.m_dietButton->click();
            sheet.CancelButton()->click();
        }
        // One dialog on the dairy sheet and four on the beef sheet.
        QCOMPARE(watcher.dialogsSeen(), 5);
        QCOMPARE(beef.DietCrudeProteinTarget(4), 14.0f / 100.0f);
        QCOMPARE(beef.BeefAssignedDiet(1, 1), 4.25f);
        // Still 0: the all-zero dialog overwrote the 3 kg, and the last dialog did not touch the
        // finishing column.
        QCOMPARE(beef.BeefAssignedDiet(2, 1), 0.0f);
    }
};

// Generates main, which creates the QApplication and runs every slot. The .moc include is needed
// because Q_OBJECT is declared in this .cpp.
QTEST_MAIN(DietDialogsTest)
#include "diet_dialogs_test.moc"
