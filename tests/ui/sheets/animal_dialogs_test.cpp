// The breed and management dialogs: every field into its FarmRecord member in
// metric and English units, range refusals with the framework's messages and
// the focus back in the field, Cancel, the record byte for byte after OK
// without edits, breed codes without a column, the management grid's fixed
// boxes and the young heifers' values, the beta-agonist flag, and the writes
// kept after a Cancel of the herd sheet.
#include "ui/sheets/animal_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <limits>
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

// The enumerator values 0, 1 and 2 double as indexes into the titles array in titles(), so their
// order has to match that array's order.
enum Kind { kDairyChar, kBeefChar, kBeefMgmt };

// Every value other than kDairyChar and kBeefChar falls through to the management dialog. The
// dialog holds the farm by reference, so a write on OK lands in the caller's record.
std::unique_ptr<CDialog> MakeDialog(int kind, FarmRecord& farm) {
    switch (kind) {
        case kDairyChar:
            return std::make_unique<CDairyChar>(farm);
        case kBeefChar:
            return std::make_unique<CBeefChar>(farm);
        default:
            return std::make_unique<CBeefMgmt>(farm);
    }
}

// The dairy dialog gets farm type 2, and both beef dialogs get 3. Each test builds its farm with
// this type, so the dialog under test sees a farm of its own kind.
int FarmTypeOf(int kind) {
    return kind == kDairyChar ? 2 : 3;
}

// The control is found by object name among all descendants. The result is null when no child has
// that name, which the tests check with QVERIFY before using it.
QWidget* Control(const QWidget* dialog, const QString& name) {
    return dialog->findChild<QWidget*>(name);
}

// Types into a field, or clicks a check box (typed is then ignored).
void Enter(QWidget* control, const QString& typed) {
    // qobject_cast gives null for anything that is not a check box, so a line edit or a combo box
    // falls through to EnterInto.
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
        box->click();
        return;
    }
    EnterInto(control, typed);
}

// Clicking the button emits the same signal as a real press, so the dialog runs its checks and its
// write to the record just as it would for a user.
void PressOk(const QWidget* dialog) {
    qobject_cast<QPushButton*>(Control(dialog, kOkButton))->click();
}

}  // namespace

// Each private slot is a test function, and a slot ending in _data supplies the rows for the test
// of the same name without that suffix.
class AnimalDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void titles() {
        const char* titles[] = {"Animal", "Breed", "Management options"};
        // The kind is used directly as the index into titles, which is why the enum order matters.
        for (int kind : {kDairyChar, kBeefChar, kBeefMgmt}) {
            FarmRecord farm = OddDialogFarm(FarmTypeOf(kind), 1);
            auto dialog = MakeDialog(kind, farm);
            // The dialog is never shown here. The title must already be set once the dialog has
            // been constructed.
            QCOMPARE(dialog->windowTitle(), QLatin1String(titles[kind]));
            auto* ok = qobject_cast<QPushButton*>(Control(dialog.get(), kOkButton));
            // OK must be the default button because refusals() and okWithoutEditsKeepsTheRecord()
            // press Return to trigger it.
            QVERIFY(ok != nullptr && ok->isDefault());
            QCOMPARE(ok->text(), QStringLiteral("OK"));
            QVERIFY(Control(dialog.get(), kCancelButton) != nullptr);
        }
    }

    // One row per field: dialog, unit system, control, typed text (a check
    // box is clicked), the member and what it holds after OK.
    void fields_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("units");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("member");
        QTest::addColumn<double>("stored");
        // Units 1 is metric and units 2 is English. In English units, masses are typed in pounds
        // and stored divided by 2.2046. For example, typing 650 stores 650/2.2046 ≈ 294.8 in the
        // member.
        for (int units : {1, 2}) {
            // The expected value is computed in float, so it equals the float member exactly once
            // both are widened to double for QCOMPARE.
            const float f = units == 2 ? 2.2046f : 1.0f;
            const char* u = units == 1 ? "metric" : "English";
            // Each row name combines the kind, the control name and the unit system, so every name
            // stays unique across both unit systems.
            auto row = [&](int kind, const char* control, const char* typed, const char* member,
                           double stored) {
                QTest::newRow(QStringLiteral("%1 %2 %3")
                                  .arg(kind)
                                  .arg(QLatin1String(control), QLatin1String(u))
                                  .toLatin1())
                    << kind << units << control << typed << member << stored;
            };
            // The dairy breed 3's column and the adjustments.
            row(kDairyChar, animal::kBodyWeight, "650", "DairyBreedTable(1,3)", 650.0f / f);
            // Milk fat is not divided by f: it is expected to store 3.75 in both unit systems,
            // like the unitless adjustment factors below it.
            row(kDairyChar, animal::kMilkFat, "3.75", "DairyBreedTable(2,3)", 3.75f);
            row(kDairyChar, animal::kIntakeCapacity, "1.1", "DairyBreedTable(3,3)", 1.1f);
            row(kDairyChar, animal::kConfinedMethane, "0.9", "ConfinedMethaneAdjustment", 0.9f);
            row(kDairyChar, animal::kGrazingMethane, "1.05", "GrazingMethaneAdjustment", 1.05f);
            row(kDairyChar, animal::kFeedEfficiency, "0.95", "FeedEfficiencyAdjustment", 0.95f);
            row(kDairyChar, animal::kDigestibility, "1.2", "FeedDigestibilityAdjustment", 1.2f);
            row(kDairyChar, animal::kMortality, "1.5", "CattleMortalityFactor", 1.5f);
            // The beef breed 3's column.
            row(kBeefChar, breed::kCowWeight, "600", "BeefBreedTable(1,3)", 600.0f / f);
            // Peak milk is converted like a mass (kg/day against lb/day), while the next three
            // breed factors are stored as typed.
            row(kBeefChar, breed::kPeakMilk, "9.5", "BeefBreedTable(2,3)", 9.5f / f);
            row(kBeefChar, breed::kBirthWeight, "38.5", "BeefBreedTable(3,3)", 38.5f / f);
            row(kBeefChar, breed::kMaintenance, "1.1", "BeefBreedTable(4,3)", 1.1f);
            row(kBeefChar, breed::kFibreIntake, "0.8", "BeefBreedTable(5,3)", 0.8f);
            row(kBeefChar, breed::kLeanness, "7.25", "BeefBreedTable(6,3)", 7.25f);
            // Periods and weight goals.
            row(kBeefMgmt, management::kWeaningAge, "8", "WeaningAge", 8);
            // Zero is accepted for the stocker period, whose range in refusals_data is 0 to 11.
            row(kBeefMgmt, management::kStockerPeriod, "0", "StockerPeriod", 0);
            row(kBeefMgmt, management::kBackgroundingPeriod, "2.5", "BackgroundingPeriod", 2.5f);
            row(kBeefMgmt, management::kFinishingPeriod, "11", "FinishingPeriod", 11.0f);
            row(kBeefMgmt, management::kWeaningWeight, "250", "WeaningWeight", 250.0f / f);
            row(kBeefMgmt, management::kInitialFinishWeight, "320", "InitialFinishWeight", 320.0f / f);
            row(kBeefMgmt, management::kFinalFinishWeight, "560", "FinalFinishWeight", 560.0f / f);
            // The beta agonist, ticked in the farm, cleared.
            row(kBeefMgmt, management::kBetaAgonist, "", "BetaAgonist", 0.0f);
        }
        // Every box of the grid that can be changed, clicked: the option of
        // its row flips for the group of its column.
        const int groups[5] = {3, 1, 5, 4, 6};
        // Options 1 to 5 are the grid's rows and the five columns map to groups through groups[].
        // Group 2 appears in no column, so no box writes it.
        for (int option = 1; option <= 5; ++option)
            for (int column = 0; column < 5; ++column) {
                // These are the fixed boxes that managementGrid() expects to be disabled: option 4
                // in the first three columns and option 5 in the first two. They get no row here.
                if ((option == 4 && column < 3) || (option == 5 && column < 2)) continue;
                const int group = groups[column];
                const char* box = management::kOptionBoxes[option - 1][column];
                // A box row always uses metric units and no typed text. Its expected value is the
                // flip of the farm's (option + group) % 2. For example, option 1 in column 0 is
                // group 3, which holds (1+3)%2 = 0, so the box is expected to store 1.
                QTest::newRow(QStringLiteral("box %1").arg(QLatin1String(box)).toLatin1())
                    << int(kBeefMgmt) << 1 << box << QString()
                    << QStringLiteral("BeefManagement(%1,%2)").arg(option).arg(group)
                    << double(1 - (option + group) % 2);
            }
    }
    // The dialog is initialised but never shown, so no focus change takes place. Only typing
    // followed by a programmatic OK is tested.
    void fields() {
        QFETCH(int, kind);
        QFETCH(int, units);
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, member);
        QFETCH(double, stored);
        MessageLog log;
        FarmRecord farm = OddDialogFarm(FarmTypeOf(kind), units);
        // The snapshot is taken before the dialog exists, so a write made by the constructor or by
        // InitDialog would also show up as a difference.
        const QByteArray before = RecordBytes(farm);
        auto dialog = MakeDialog(kind, farm);
        dialog->InitDialog();
        QWidget* field = Control(dialog.get(), control);
        QVERIFY(field != nullptr);
        QVERIFY(field->isEnabled());
        Enter(field, typed);
        PressOk(dialog.get());
        QCOMPARE(log.messages(), QStringList());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        const Member place = MemberNamed(member);
        QCOMPARE(ValueOf(farm, place), stored);
        // Nothing else changed.
        const QByteArray after = RecordBytes(farm);
        // The after-record must equal the before-record with only this member's 4 bytes replaced.
        // Any other changed byte fails the check, and ByteDifferences lists those bytes.
        QVERIFY2(after == WithMemberOf(before, after, place),
                 qPrintable(ByteDifferences(after, WithMemberOf(before, after, place))));
    }

    // Masses in pounds in English units, with their unit labels.
    void massesShownInTheFarmUnits() {
        // All three dialogs are built on the same farm of type 2. Each check compares the
        // displayed text against the stored value times f, formatted with the same
        // CNumEdit::FormatFixed call.
        for (int units : {1, 2}) {
            const float f = units == 2 ? 2.2046f : 1.0f;
            const QString kg = units == 2 ? "lb" : "kg";
            FarmRecord farm = OddDialogFarm(2, units);
            farm.DairyBreedTable(DairyBreedRow::MatureWeight, 3) = 600.0f;
            CDairyChar dairy(farm);
            dairy.InitDialog();
            QCOMPARE(dairy.m_bodyWeightEdit->text().trimmed(), CNumEdit::FormatFixed(600.0f * f, 0, 0));
            QCOMPARE(dairy.m_bodyWeightUnit->text(), kg);
            QCOMPARE(dairy.m_milkFatEdit->text().trimmed(), QStringLiteral("4.08"));

            // Breed 3 is the farm's breed, so this cell is the one the beef breed dialog shows.
            farm.BeefBreedTable(BeefBreedRow::PeakMilk, 3) = 10.0f;
            CBeefChar beef(farm);
            beef.InitDialog();
            QCOMPARE(beef.m_peakMilkEdit->text().trimmed(), CNumEdit::FormatFixed(10.0f * f, 0, 1));
            QCOMPARE(beef.m_peakMilkUnit->text(),
                     units == 2 ? QStringLiteral("lb/day") : QStringLiteral("kg/day"));
            QCOMPARE(beef.m_cowWeightUnit->text(), kg);
            QCOMPARE(beef.m_birthWeightUnit->text(), kg);

            // The management dialog sees the farm as OddDialogFarm left it, apart from the two
            // breed cells changed above.
            CBeefMgmt management(farm);
            management.InitDialog();
            // Every label in m_weightUnits must show the farm's mass unit, not just the first.
            for (QLabel* unit : management.m_weightUnits) QCOMPARE(unit->text(), kg);
            QCOMPARE(management.m_weaningWeightEdit->text().trimmed(),
                     CNumEdit::FormatFixed(222.222f * f, 0, 0));
            // The backgrounding and weaning-age texts are compared untrimmed and do not depend on
            // the unit system: the period is expected as "3.3333" and the integer age as "7".
            QCOMPARE(management.m_backgroundingEdit->text(), QStringLiteral("3.3333"));
            QCOMPARE(management.m_weaningAgeEdit->text(), QStringLiteral("7"));
        }
    }

    // A value outside its range: the framework's message, the focus back in
    // the field, nothing written, the dialog still open.
    void refusals_data() {
        // The controls and typed lists run in parallel: the i-th text is entered into the i-th
        // control, in that order.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("controls");
        QTest::addColumn<QStringList>("typed");
        // The focus column names the field that must hold focus after the refusal, which is not
        // always the last one typed.
        QTest::addColumn<QString>("focus");  // the field refused
        QTest::addColumn<QString>("message");
        // The message names the field refused.
        auto factor = [](const char* label) {
            // Every adjustment factor shares the same range of 0.75 to 1.25, so only the label in
            // front of the message changes.
            return QString::fromLatin1(label) + ": Enter a number between 0.75 and 1.25.";
        };
        // The control and typed lists are copied into the row. The focus name is stored as a
        // QString column through its const char* value.
        auto row = [](const char* name, int kind, QStringList controls, QStringList typed, const char* focus,
                      const QString& message) {
            QTest::newRow(name) << kind << controls << typed << focus << message;
        };
        // Both an over-range value (9) and an under-range value (1.5) give the same message, which
        // states the whole range.
        row("milk fat 9", kDairyChar, {animal::kMilkFat}, {"9"}, animal::kMilkFat,
            "Fat content of milk produced: Enter a number between 2 and 8.");
        row("milk fat 1.5", kDairyChar, {animal::kMilkFat}, {"1.5"}, animal::kMilkFat,
            "Fat content of milk produced: Enter a number between 2 and 8.");
        row("intake capacity", kDairyChar, {animal::kIntakeCapacity}, {"1.3"}, animal::kIntakeCapacity,
            factor("Feed intake capacity"));
        row("digestibility", kDairyChar, {animal::kDigestibility}, {"0.5"}, animal::kDigestibility,
            factor("Feed digestibility"));
        // An emptied field gives a message without a range.
        row("emptied body weight", kDairyChar, {animal::kBodyWeight}, {""}, animal::kBodyWeight,
            "Mature cow body weight: Enter a number.");
        row("leanness 5", kBeefChar, {breed::kLeanness}, {"5"}, breed::kLeanness,
            "Genetic factor for carcass leanness: Enter a number between 6 and 8.");
        row("maintenance", kBeefChar, {breed::kMaintenance}, {"1.3"}, breed::kMaintenance,
            factor("Genetic influence on maintenance energy requirement"));
        row("fibre intake", kBeefChar, {breed::kFibreIntake}, {"0.7"}, breed::kFibreIntake,
            factor("Genetic influence on fiber intake capacity"));
        // The first failed check in the order of exchange stops it.
        row("fibre before leanness", kBeefChar, {breed::kLeanness, breed::kFibreIntake}, {"5", "0.7"},
            breed::kFibreIntake, factor("Genetic influence on fiber intake capacity"));
        // Here digestibility 2 is also out of its 0.75–1.25 range, yet only the milk-fat message
        // is expected. The check order, not the typing order, decides which field is reported.
        row("dairy fat before digestibility", kDairyChar, {animal::kDigestibility, animal::kMilkFat},
            {"2", "9"}, animal::kMilkFat, "Fat content of milk produced: Enter a number between 2 and 8.");
        row("weaning 0", kBeefMgmt, {management::kWeaningAge}, {"0"}, management::kWeaningAge,
            "Age at weaning: Enter an integer between 1 and 8.");
        row("weaning 9", kBeefMgmt, {management::kWeaningAge}, {"9"}, management::kWeaningAge,
            "Age at weaning: Enter an integer between 1 and 8.");
        // Text that is not a number, and a fraction in an integer field, both give "Enter an
        // integer." without the range.
        row("weaning words", kBeefMgmt, {management::kWeaningAge}, {"two"}, management::kWeaningAge,
            "Age at weaning: Enter an integer.");
        row("weaning fraction", kBeefMgmt, {management::kWeaningAge}, {"2.5"}, management::kWeaningAge,
            "Age at weaning: Enter an integer.");
        row("stocker 12", kBeefMgmt, {management::kStockerPeriod}, {"12"}, management::kStockerPeriod,
            "Stocker period: Enter an integer between 0 and 11.");
        row("stocker -1", kBeefMgmt, {management::kStockerPeriod}, {"-1"}, management::kStockerPeriod,
            "Stocker period: Enter an integer between 0 and 11.");
        row("backgrounding 11.5", kBeefMgmt, {management::kBackgroundingPeriod}, {"11.5"},
            management::kBackgroundingPeriod, "Backgrounding period: Enter a number between 0 and 11.");
        row("backgrounding words", kBeefMgmt, {management::kBackgroundingPeriod}, {"x"},
            management::kBackgroundingPeriod, "Backgrounding period: Enter a number.");
        row("finishing 0.5", kBeefMgmt, {management::kFinishingPeriod}, {"0.5"}, management::kFinishingPeriod,
            "Finishing period: Enter a number between 1 and 11.");
    }
    // English units (2) are used for every refusal. None of the refused fields is converted, so
    // the typed values are the ones the dialog checks.
    void refusals() {
        QFETCH(int, kind);
        QFETCH(QStringList, controls);
        QFETCH(QStringList, typed);
        QFETCH(QString, focus);
        QFETCH(QString, message);
        MessageLog log;
        FarmRecord farm = OddDialogFarm(FarmTypeOf(kind), 2);
        const QByteArray before = RecordBytes(farm);
        auto dialog = MakeDialog(kind, farm);
        // The dialog has to be shown and active for setFocus and the final focus check to have any
        // meaning.
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QWidget* last = nullptr;
        // Focus is moved into each field before typing, so the focus leaves the previous field.
        // The empty log at the next check shows that leaving a field raises no message on its own.
        for (int i = 0; i < controls.size(); ++i) {
            last = Control(dialog.get(), controls[i]);
            QVERIFY(last != nullptr);
            last->setFocus();
            Enter(last, typed[i]);
        }
        QCOMPARE(log.messages(), QStringList());
        // Enter presses OK.
        QTest::keyClick(last, Qt::Key_Return);
        // There is exactly one message, even when two fields are out of range.
        QCOMPARE(log.messages(), QStringList{message});
        QVERIFY(dialog->isVisible());
        QVERIFY2(RecordBytes(farm) == before, qPrintable(ByteDifferences(RecordBytes(farm), before)));
        // QTRY_COMPARE keeps polling until its timeout, so focus that returns to the field only
        // after events are processed still passes.
        QTRY_COMPARE(QApplication::focusWidget(), Control(dialog.get(), focus));
        // The dialog is closed explicitly, because a refused OK leaves it open.
        dialog->reject();
    }

    // Opening a dialog, typing back what every field shows and pressing OK leaves the
    // record byte for byte as it was, in both unit systems.
    void okWithoutEditsKeepsTheRecord_data() {
        // This runs every dialog in both unit systems, giving six rows.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("units");
        for (int kind : {kDairyChar, kBeefChar, kBeefMgmt})
            for (int units : {1, 2})
                QTest::newRow(QStringLiteral("dialog %1 units %2").arg(kind).arg(units).toLatin1())
                    << kind << units;
    }
    // The farm's values do not survive display rounding. The test therefore passes only if OK
    // leaves alone every member whose field text was not changed.
    void okWithoutEditsKeepsTheRecord() {
        QFETCH(int, kind);
        QFETCH(int, units);
        MessageLog log;
        FarmRecord farm = OddDialogFarm(FarmTypeOf(kind), units);
        // A beta-agonist flag the box shows ticked, and disabled boxes holding
        // values other than 0 and 1.
        farm.BetaAgonist = 2.75f;
        // These values sit in boxes that are disabled, which this test never clicks. A 5 and a -1
        // must come back unchanged rather than normalised to 0 or 1.
        farm.BeefManagement(4, 3) = 5;
        farm.BeefManagement(5, 1) = -1;
        const QByteArray before = RecordBytes(farm);
        auto dialog = MakeDialog(kind, farm);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        auto* ok = qobject_cast<QPushButton*>(Control(dialog.get(), kOkButton));
        // Disabled edits, such as the breed fields for a breed without a column, are skipped
        // because they cannot be typed into.
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
            if (edit->isEnabled()) TypeBackShown(edit);
            ok->setFocus();  // leaving a number field re-formats it
        }
        // Return on the dialog goes to the default button, OK.
        QTest::keyClick(dialog.get(), Qt::Key_Return);
        QCOMPARE(log.messages(), QStringList());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY2(RecordBytes(farm) == before, qPrintable(ByteDifferences(RecordBytes(farm), before)));
    }

    // Every edit gets "1" and every box is clicked. After Cancel the record must be unchanged, so
    // the dialogs write only on OK.
    void cancelWritesNothing() {
        for (int kind : {kDairyChar, kBeefChar, kBeefMgmt}) {
            FarmRecord farm = OddDialogFarm(FarmTypeOf(kind), 2);
            const QByteArray before = RecordBytes(farm);
            auto dialog = MakeDialog(kind, farm);
            dialog->InitDialog();
            // EnterInto is called even on disabled edits. Their text makes no difference here,
            // because Cancel discards everything.
            for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) EnterInto(edit, "1");
            for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) box->click();
            qobject_cast<QPushButton*>(Control(dialog.get(), kCancelButton))->click();
            QCOMPARE(dialog->result(), int(QDialog::Rejected));
            QVERIFY2(RecordBytes(farm) == before, qPrintable(ByteDifferences(RecordBytes(farm), before)));
        }
    }

    // A breed code outside the breed list has no column: the breed fields
    // stay empty and disabled, and OK writes nothing of the breed tables.
    void breedWithoutColumn() {
        // INT_MIN is included to cover the most negative breed code, where negation or indexing
        // arithmetic on the code could overflow.
        const int low = std::numeric_limits<int>::min();
        // The farm fills dairy columns 1–9 and beef columns 1–10. Codes 8 to 10 therefore have
        // data in the record, yet the dialogs must still treat them as having no column.
        for (int breed : {0, -1, 8, 9, 10, low}) {
            FarmRecord farm = OddDialogFarm(2, 2);
            farm.Breed = breed;
            const QByteArray before = RecordBytes(farm);
            CDairyChar dairy(farm);
            dairy.InitDialog();
            // The dairy dialog knows breeds 1–7 and the beef dialog knows 1–8. Of the codes tried,
            // only 8 counts as known, and only for beef.
            const bool known = breed >= 1 && breed <= 7;
            QCOMPARE(dairy.m_bodyWeightEdit->isEnabled(), known);
            QCOMPARE(dairy.m_milkFatEdit->isEnabled(), known);
            QCOMPARE(dairy.m_intakeCapacityEdit->isEnabled(), known);
            // The adjustment fields do not depend on the breed and stay enabled.
            QVERIFY(dairy.m_digestibilityEdit->isEnabled());
            // For a breed without a column, the body-weight field must be blank rather than show a
            // value from some other column.
            if (!known) QCOMPARE(dairy.m_bodyWeightEdit->text().trimmed(), QString());
            EnterInto(dairy.m_mortalityEdit, "1.1");
            dairy.m_okButton->click();
            QCOMPARE(dairy.result(), int(QDialog::Accepted));
            const QByteArray after = RecordBytes(farm);
            const Member mortality = MemberNamed("CattleMortalityFactor");
            QCOMPARE(ValueOf(farm, mortality), double(1.1f));
            // Only the mortality member may change. On failure the message names the breed code
            // that broke the check.
            QVERIFY2(after == WithMemberOf(before, after, mortality), qPrintable(QString::number(breed)));

            FarmRecord beefFarm = OddDialogFarm(3, 2);
            beefFarm.Breed = breed;
            const QByteArray beefBefore = RecordBytes(beefFarm);
            CBeefChar beef(beefFarm);
            beef.InitDialog();
            const bool beefKnown = breed >= 1 && breed <= 8;
            // The beef dialog's line edits are all breed fields, so all of them follow beefKnown
            // together.
            for (QLineEdit* edit : beef.findChildren<QLineEdit*>()) QCOMPARE(edit->isEnabled(), beefKnown);
            beef.m_okButton->click();
            QCOMPARE(beef.result(), int(QDialog::Accepted));
            // No field is edited, so even for the known breed 8 the beef OK writes nothing.
            QVERIFY(RecordBytes(beefFarm) == beefBefore);
        }
    }

    // The management grid: the fixed boxes show the record and cannot be
    // changed; the young heifers' values (no box) pass through.
    void managementGrid() {
        // The farm holds group 2 at 7 in every option, and every other cell holds (option + group)
        // % 2.
        FarmRecord farm = OddDialogFarm(3, 1);
        // Column 0 maps to group 3. Its growth implant box is fixed and must show this 1 as
        // ticked.
        farm.BeefManagement(4, 3) = 1;  // cows' growth implant
        farm.BeefManagement(5, 1) = 0;  // calves' ionophore
        farm.BeefManagement(4, 5) = 2;  // replacement heifers' growth implant
        CBeefMgmt dialog(farm);
        dialog.InitDialog();
        // The dialog has 26 check boxes, and the loop below expects every one except the five
        // fixed grid boxes to be enabled.
        QCOMPARE(dialog.findChildren<QCheckBox*>().size(), 26);
        // The growth implant of the first three columns, the ionophore of the first two.
        const auto& boxes = management::kOptionBoxes;
        // These box names are the same five cells that fields_data skips.
        const QStringList fixed = {boxes[3][0], boxes[3][1], boxes[3][2], boxes[4][0], boxes[4][1]};
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
            QCOMPARE(box->isEnabled(), !fixed.contains(box->objectName()));
        // Option 4 in column 0 is the cows' implant (group 3). Option 5 in column 1 is group 1
        // holding 0. Option 4 in column 2 is group 5, where the value 2 is expected to show
        // ticked.
        auto* cowsImplant = qobject_cast<QCheckBox*>(Control(&dialog, boxes[3][0]));
        QVERIFY(cowsImplant->isChecked());
        QVERIFY(!qobject_cast<QCheckBox*>(Control(&dialog, boxes[4][1]))->isChecked());
        QVERIFY(qobject_cast<QCheckBox*>(Control(&dialog, boxes[3][2]))->isChecked());
        cowsImplant->click();  // a disabled box does not change
        // Every changeable box clicked.
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
            if (box->isEnabled()) box->click();
        dialog.m_okButton->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Group 2 has no box, so its 7s must pass through OK unchanged.
        for (int option = 1; option <= 5; ++option) QCOMPARE(farm.BeefManagement(option, 2), 7);
        // The fixed boxes keep their stored values, including the 2, which is not rewritten as 1.
        QCOMPARE(farm.BeefManagement(4, 3), 1);
        QCOMPARE(farm.BeefManagement(5, 1), 0);
        // Group 5 is column 2, whose implant box is fixed, so the 2 stays.
        QCOMPARE(farm.BeefManagement(4, 5), 2);
        QCOMPARE(farm.BeefManagement(1, 3), 1 - (1 + 3) % 2);
        // The loop over enabled boxes also clicks the beta-agonist box, which clears the farm's
        // 1.0. The amount in BetaAgonistValue stays as it was.
        QCOMPARE(farm.BetaAgonist, 0.0f);
        QCOMPARE(farm.BetaAgonistValue, 0.321f);
    }

    // The beta-agonist flag is a float: a value is truncated for the box, and
    // a changed box writes 0.0 or 1.0.
    void betaAgonistFlag_data() {
        // stored is the flag put in the record, ticked is the box state expected after InitDialog,
        // and afterClick is the value expected after one click and OK.
        QTest::addColumn<float>("stored");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<float>("afterClick");
        QTest::newRow("1.0") << 1.0f << true << 0.0f;
        QTest::newRow("0.0") << 0.0f << false << 1.0f;
        // 0.7 truncates to 0, so the box starts clear and one click writes 1.0.
        QTest::newRow("0.7") << 0.7f << false << 1.0f;
        QTest::newRow("2.5") << 2.5f << true << 0.0f;
        // -1.5 truncates to -1, which is nonzero, so the box shows ticked and a click writes 0.0.
        QTest::newRow("-1.5") << -1.5f << true << 0.0f;
        QTest::newRow("huge") << 3.0e10f << true << 0.0f;
        QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << true << 0.0f;
    }
    // A metric farm of type 3 is used, and only the beta-agonist box is touched before OK.
    void betaAgonistFlag() {
        QFETCH(float, stored);
        QFETCH(bool, ticked);
        QFETCH(float, afterClick);
        FarmRecord farm = OddDialogFarm(3, 1);
        farm.BetaAgonist = stored;
        CBeefMgmt dialog(farm);
        dialog.InitDialog();
        // The ticked state comes from the truncated value, not from comparing the float with 1.0.
        QCOMPARE(dialog.m_betaAgonistBox->isChecked(), ticked);
        dialog.m_betaAgonistBox->click();
        dialog.m_okButton->click();
        QCOMPARE(farm.BetaAgonist, afterClick);
    }

    // The dialogs write into the record on their own OK: a Cancel of the
    // herd sheet afterwards keeps what they wrote. Reopening the breed dialog
    // after choosing another breed edits that breed's column.
    void writesKeptAfterSheetCancel() {
        // The watcher runs a callback on the next modal dialog. This lets the test act inside a
        // dialog whose open call blocks until the dialog closes.
        ModalWatcher watcher;
        // The callback must be registered before the button that opens the dialog is clicked,
        // because the click does not return until the dialog has closed.
        auto typeAndOk = [&](const char* control, const QString& typed) {
            // The control name and the typed text are captured by value, so the callback still
            // holds them when it runs after this lambda has returned.
            watcher.onNextDialog([control, typed](QWidget* dialog) {
                Enter(Control(dialog, control), typed);
                PressOk(dialog);
            });
        };
        // The dialogs and the checks that follow both use metric units here, so 4.5 and 5.5 are
        // stored as typed.
        FarmRecord dairy = OddDialogFarm(2, 1);
        {
            // The sheet lives in a block so it is destroyed after its Cancel and before the record
            // is checked.
            CHerdSheet sheet(dairy);
            sheet.SetActivePage(0);
            // The checks below expect column 2 after "1" is entered in the combo, and column 6
            // (with Breed 6) after "5". Each reopened breed dialog edits the column of the breed
            // chosen just before it.
            EnterInto(sheet.m_herdFacility.m_breedCombo, "1");
            typeAndOk(animal::kMilkFat, "4.5");
            sheet.m_herdFacility.m_characteristicsButton->click();
            EnterInto(sheet.m_herdFacility.m_breedCombo, "5");
            typeAndOk(animal::kMilkFat, "5.5");
            sheet.m_herdFacility.m_characteristicsButton->click();
            // Cancelling the sheet must not undo what the two dialogs already wrote into the
            // record on their own OK.
            sheet.CancelButton()->click();
        }
        // Both breed dialogs have to have opened. Otherwise the callbacks never ran and the values
        // below were never typed.
        QCOMPARE(watcher.dialogsSeen(), 2);
        QCOMPARE(dairy.DairyBreedTable(DairyBreedRow::MilkFat, 2), 4.5f);
        QCOMPARE(dairy.DairyBreedTable(DairyBreedRow::MilkFat, 6), 5.5f);
        // Breed also holds the second choice after the sheet's Cancel.
        QCOMPARE(dairy.Breed, 6);

        // Farm type 4 is used for the herd sheet's beef page, with English units. Leanness is
        // unitless and weaning age is an integer, so neither is converted.
        FarmRecord beef = OddDialogFarm(4, 2);
        {
            CHerdSheet sheet(beef);
            sheet.SetActivePage(0);
            // Entering "6" is expected to make the breed dialog edit column 7, as the check at the
            // end shows.
            EnterInto(sheet.m_beefHerd.m_breedCombo, "6");
            typeAndOk(breed::kLeanness, "7.5");
            sheet.m_beefHerd.m_breedButton->click();
            typeAndOk(management::kWeaningAge, "5");
            sheet.m_beefHerd.m_managementButton->click();
            sheet.CancelButton()->click();
        }
        // Both dialogs opened from the beef page wrote on their own OK, and the sheet's Cancel
        // kept those writes.
        QCOMPARE(beef.BeefBreedTable(BeefBreedRow::Leanness, 7), 7.5f);
        QCOMPARE(beef.WeaningAge, 5);
    }
};

// QTEST_MAIN creates the application object that the widgets need and runs every private slot,
// feeding each _data slot's rows into its test.
QTEST_MAIN(AnimalDialogsTest)
#include "animal_dialogs_test.moc"
