// The feed characteristics and pasture quality dialogs: every field into its
// row value in metric and English units, the feed each dialog edits, the
// purchased-feed lists, edits kept across a change of feed or season, Enter,
// a field without a number, Cancel, and the record byte for byte after OK
// without edits.
#include "ui/sheets/feed_dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cstring>
#include <functional>
#include <memory>

#include "farmdata/farm_file.h"
#include "support/control_names.h"
#include "support/ui_support.h"
#include "ui/num_edit.h"
#include "ui/sheets/pasture_quality.h"

using namespace ui_testing;
using namespace ui_testing::controls;

namespace {

// A farm whose feed values do not survive display rounding and unit
// conversion.
FarmRecord FeedFarm(int unitSystem) {
    FarmRecord farm;
    std::memset(&farm, 0, sizeof farm);
    // Unit system 1 is metric and 2 is English, as the data rows below name them.
    farm.UnitSystem = static_cast<std::int8_t>(unitSystem);
    // FarmType is set to 2 so that no field of the record is left at its zeroed value without
    // reason.
    farm.FarmType = 2;
    // Each of feeds 1 to 10 gets values 1 to 12, all distinct and without a short decimal form.
    // For example, feed 3 value 2 is 3 × 1.111111 + 2 × 0.0370371 = 3.4074072, which no display
    // rounding gives back.
    for (int feed = 1; feed <= 10; ++feed)
        for (int value = 1; value <= 12; ++value)
            farm.FeedProperties(feed, value) = feed * 1.111111f + value * 0.0370371f;
    // Choices 0 to 7 of the crude protein supplements, indexed as (value, choice), the reverse of
    // FeedProperties' (feed, value). Choice 2 value 1 is 30 + 2.6666666 + 0.0123457.
    for (int choice = 0; choice <= 7; ++choice)
        for (int value = 1; value <= 12; ++value)
            farm.CrudeProteinSupplements(value, choice) = 30.0f + choice * 1.3333333f + value * 0.0123457f;
    // Undegradable supplement choices 0 to 12, again indexed as (value, choice).
    for (int choice = 0; choice <= 12; ++choice)
        for (int value = 1; value <= 12; ++value)
            farm.UndegradableSupplements(value, choice) = 40.0f + choice * 1.7777777f + value * 0.0234567f;
    // Five seasons of eleven pasture values each; season 1 value 2 is 3.3333333 + 0.2424242.
    for (int season = 1; season <= 5; ++season)
        for (int value = 1; value <= 11; ++value)
            farm.PastureQuality(season, value) = season * 3.3333333f + value * 0.1212121f;
    farm.PastureIrrigation = 12.345678f;
    // These two names are what the purchased-feed dialog shows for the user's own entries, as the
    // rows of purchasedFeedEdited_data expect.
    std::strcpy(farm.UserCrudeProteinName, "My own meal");
    std::strcpy(farm.UserUndegradableName, "User defined feed");
    // With the other-feed choice at 1, the first other feed is named "Grain" rather than "High
    // quality forage", as purchasedFeedShown checks.
    farm.OtherSupplement = 1;
    return farm;
}

// The lines of a farm's file (the text the writer writes), to see which
// changed.
QStringList FileLines(const FarmRecord& farm) {
    // FarmFileText gives the whole file as one string; splitting on '\n' lets tests name the
    // single lines an edit changes.
    return QString::fromStdString(FarmFileText(farm)).split('\n');
}

// Line numbers (from 1) at which two files differ.
QList<int> ChangedLines(const QStringList& a, const QStringList& b) {
    // Only lines both lists have are compared, so lines added or dropped at the end of one file do
    // not appear in the result.
    QList<int> lines;
    for (int i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) lines << i + 1;
    return lines;
}

// Types back into every number field of a dialog the text it shows, so that
// each reads its text again and re-formats on leaving.
void VisitFields(QDialog& dialog, QWidget* away) {
    // Hidden or disabled fields are skipped because they cannot take typing or focus.
    for (CNumEdit* edit : dialog.findChildren<CNumEdit*>()) {
        if (!edit->isVisible() || !edit->isEnabled()) continue;
        TypeBackShown(edit);
        // Focus goes to `away` after each field, so each field's leave handling runs before the
        // next field is typed into.
        away->setFocus();
    }
}

}  // namespace

// Test cases for the three feed dialogs. Each case builds its own record with FeedFarm and checks
// it either cell by cell, byte by byte, or by the lines of its file text.
class FeedDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // ---- The produced feed ---------------------------------------------------------

    // One row per field and feed kind: typed text, row value, stored value.
    void producedFeedFields_data() {
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        QTest::addColumn<float>("stored");
        // Every field is tested once in metric (1) and once in English (2); the unit suffix keeps
        // the row names distinct.
        for (int units : {1, 2}) {
            const bool e = units == 2;
            const char* u = e ? " English" : " metric";
            auto row = [&](const char* name, int kind, const char* control, const char* typed, int value,
                           float stored) {
                QTest::newRow(qPrintable(QLatin1String(name) + u))
                    << units << kind << control << typed << value << stored;
            };
            // The value column is the row index within FeedProperties for that field: crude
            // protein 1, net energy 2, NDF 3, degradable protein 5, ADIP 6, irrigation 8.
            row("crude protein", 1, produced_feed::kCrudeProtein, "17.25", 1, 17.25f);
            row("degradable protein", 2, produced_feed::kDegradableProtein, "65", 5, 65.0f);
            row("ADIP", 3, produced_feed::kAdip, "7.5", 6, 7.5f);
            // Net energy typed per pound is stored per kilogram: 0.8 × 2.2046 = 1.76368 in
            // English, and 0.8 unchanged in metric.
            row("net energy", 5, produced_feed::kNetEnergy, "0.8", 2, e ? 0.8f * 2.2046f : 0.8f);
            row("NDF", 6, produced_feed::kNdf, "42.1", 3, 42.1f);
            // Irrigation typed in inches is stored divided by 0.39370078, so 10 inches becomes
            // 25.4.
            row("irrigation", 7, produced_feed::kIrrigation, "10", 8, e ? 10.0f / 0.39370078f : 10.0f);
        }
    }
    void producedFeedFields() {
        QFETCH(int, units);
        QFETCH(int, kind);
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(int, value);
        QFETCH(float, stored);
        FarmRecord farm = FeedFarm(units);
        farm.ProducedFeedKind = kind;
        // The expected record differs from the starting one in this single cell. Comparing all
        // bytes therefore shows that the dialog wrote nothing else.
        FarmRecord expected = farm;
        expected.FeedProperties(kind, value) = stored;
        // The dialog edits `farm` in place; the checks after OK read the same object.
        CFeedParam dialog(farm);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Feed Characteristics"));
        // InitDialog fills the fields without showing the dialog, so no window or focus is needed
        // for this case.
        dialog.InitDialog();
        // The field is found by its object name, taken from the control-name constants.
        EnterInto(dialog.findChild<QWidget*>(control), typed);
        dialog.m_okButton->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // This cell check gives a plainer failure than the byte comparison that follows.
        QCOMPARE(farm.FeedProperties(kind, value), stored);
        QVERIFY2(RecordBytes(farm) == RecordBytes(expected),
                 qPrintable(ByteDifferences(RecordBytes(farm), RecordBytes(expected))));
    }

    void producedFeedShown() {
        FarmRecord farm = FeedFarm(2);
        farm.ProducedFeedKind = 5;
        // In English, net energy 1.6 Mcal/kg should show as 1.6 / 2.2046 ≈ 0.726 with three
        // decimals. Irrigation 25.4 should show as 10.0 inches.
        farm.FeedProperties(5, 2) = 1.6f;
        farm.FeedProperties(5, 8) = 25.4f;
        CFeedParam dialog(farm);
        dialog.InitDialog();
        QCOMPARE(dialog.m_feedName->text(), QStringLiteral("    Corn Silage"));
        // Field 3 is the net energy field and field 5 the irrigation field, by their order in
        // m_edits.
        QCOMPARE(dialog.m_edits[3]->text().trimmed(), CNumEdit::FormatFixed(1.6f / 2.2046f, 0, 3));
        QCOMPARE(dialog.m_edits[5]->text().trimmed(), QStringLiteral("10.0"));
        QCOMPARE(dialog.m_energyUnit->text(), QStringLiteral("Mcal/lb DM"));
        QCOMPARE(dialog.m_irrigationUnit->text(), QStringLiteral("inches"));
        // The leading spaces belong to the names and are compared as they are.
        const QStringList names = {"High Quality Silage", " Low Quality Silage", "  High Quality Hay",
                                   "  Low Quality Hay",   "    Corn Silage",     "High Moisture Grain",
                                   "     Dry Grain",      "Low Quality Silage"};
        for (int kind = 1; kind <= 8; ++kind) QCOMPARE(CFeedParam::FeedName(kind), names[kind - 1]);
        // Kind 0 gives the same name as kind 8.
        QCOMPARE(CFeedParam::FeedName(0), QStringLiteral("Low Quality Silage"));
    }

    // A kind outside 1-7 reads and writes no row.
    void unknownKindWritesNothing() {
        FarmRecord farm = FeedFarm(1);
        farm.ProducedFeedKind = 9;
        // The snapshot is taken before the dialog exists, so any write by InitDialog or OK would
        // show in the comparison.
        const QByteArray before = RecordBytes(farm);
        CFeedParam dialog(farm);
        dialog.InitDialog();
        // A valid number is typed, so OK accepts; the unchanged bytes then come from the kind
        // alone.
        EnterInto(dialog.m_edits[0], "12");
        dialog.m_okButton->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(RecordBytes(farm), before);
    }

    // No default button: Enter moves to the next field; OK stores; a field
    // without a number is refused with the focus in it; Cancel writes nothing.
    void producedFeedKeys() {
        // Collects the messages the dialogs give while the log exists, so a refusal can be checked
        // without a window waiting for an answer.
        MessageLog log;
        FarmRecord farm = FeedFarm(1);
        farm.ProducedFeedKind = 1;
        const QByteArray before = RecordBytes(farm);
        CFeedParam dialog(farm);
        dialog.show();
        // The dialog must be shown and active for the focus checks below to mean anything.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.m_edits[0]->setFocus();
        EnterInto(dialog.m_edits[0], "1.2.3");
        QVERIFY(!dialog.m_okButton->isDefault());
        dialog.m_okButton->click();
        // The refusal names the field by its label.
        QCOMPARE(log.messages(), QStringList{"Crude protein: Enter a number."});
        QVERIFY(dialog.isVisible());
        // QTRY_COMPARE waits through the event loop, since the focus may only come back after
        // queued events are handled.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog.m_edits[0]));
        QCOMPARE(RecordBytes(farm), before);
        // Enter moves on to the next field (the one left keeps "1.2.3", which
        // is no number, for OK to refuse again).
        QTest::keyClick(dialog.m_edits[0], Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog.m_edits[1]));
        // Leaving a field without a number keeps its text as typed rather than replacing it.
        QCOMPARE(dialog.m_edits[0]->text().trimmed(), QStringLiteral("1.2.3"));
        QCOMPARE(RecordBytes(farm), before);
        dialog.m_cancelButton->click();
        // Cancel rejects even with a bad field pending, and the record stays as before.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(RecordBytes(farm), before);
    }

    // ---- The purchased feeds ---------------------------------------------------------

    // Which list and feed the dialog edits, by the page's entries.
    void purchasedFeedEdited_data() {
        // The two entries are the page's choices of crude protein and undegradable feed; -1 means
        // none chosen.
        QTest::addColumn<int>("crudeEntry");
        QTest::addColumn<int>("undegradableEntry");
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("otherShown");
        QTest::addColumn<int>("line");  // the farm-file line an edit changes
        QTest::newRow("Soybean meal, 44%") << 3 << -1 << 0 << 3 << "Soybean meal, 44%" << false << 91;
        QTest::newRow("the user's own crude protein") << 6 << -1 << 0 << 6 << "My own meal" << false << 94;
        // With no entry chosen, the dialog falls back to the other-feed list (2), item 0, named
        // "Grain" because OtherSupplement is 1.
        QTest::newRow("crude protein None") << -1 << -1 << 2 << 0 << "Grain" << true << 79;
        QTest::newRow("Fish meal") << -1 << 6 << 1 << 6 << "Fish meal" << false << 102;
        QTest::newRow("the user's undegradable")
            << -1 << 11 << 1 << 11 << "User defined feed" << false << 107;
        QTest::newRow("undegradable None") << -1 << -1 << 2 << 0 << "Grain" << true << 79;
        // Entry 9 is past the seven crude protein items, so it falls back to the other list, like
        // None.
        QTest::newRow("outside the list") << 9 << -1 << 2 << 0 << "Grain" << true << 79;
    }
    void purchasedFeedEdited() {
        QFETCH(int, crudeEntry);
        QFETCH(int, undegradableEntry);
        QFETCH(int, list);
        QFETCH(int, item);
        QFETCH(QString, name);
        QFETCH(bool, otherShown);
        QFETCH(int, line);
        FarmRecord farm = FeedFarm(1);
        const QStringList before = FileLines(farm);
        CFeedParameter dialog(farm);
        // The entries are set before the dialog is shown, because the checks just after show
        // expect the list and item they select.
        dialog.m_crudeProteinEntry = crudeEntry;
        dialog.m_undegradableEntry = undegradableEntry;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.m_editList, list);
        QCOMPARE(dialog.m_editItem, item);
        QCOMPARE(dialog.m_feedName->text(), name);
        // The other list and its label appear only when the dialog edits an other feed. The crude
        // protein and undegradable lists stay hidden in every row.
        QCOMPARE(dialog.m_lists[CFeedParameter::kOtherList]->isVisible(), otherShown);
        QCOMPARE(dialog.m_listLabels[CFeedParameter::kOtherList]->isVisible(), otherShown);
        QVERIFY(!dialog.m_lists[CFeedParameter::kCrudeProteinList]->isVisible());
        QVERIFY(!dialog.m_lists[CFeedParameter::kUndegradableList]->isVisible());
        if (otherShown) QVERIFY(dialog.m_listLabels[CFeedParameter::kOtherList]->isEnabled());
        EnterInto(dialog.m_edits[0], "55.5");
        dialog.m_okButton->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Exactly one file line, the one named in the data row, may differ after the edit.
        QCOMPARE(ChangedLines(before, FileLines(farm)), QList<int>{line});
    }

    // One row per field of the purchased-feed dialog (on "Fish meal").
    void purchasedFeedFields_data() {
        QTest::addColumn<int>("units");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        QTest::addColumn<float>("stored");
        for (int units : {1, 2}) {
            const bool e = units == 2;
            const char* u = e ? " English" : " metric";
            auto row = [&](const char* name, const char* control, const char* typed, int value,
                           float stored) {
                QTest::newRow(qPrintable(QLatin1String(name) + u))
                    << units << control << typed << value << stored;
            };
            // The value indices are the same as for the produced feed, plus maximum fed at 11 and
            // the two footprints at 7 and 8.
            row("crude protein", purchased_feed::kCrudeProtein, "62.5", 1, 62.5f);
            row("degradable protein", purchased_feed::kDegradableProtein, "40", 5, 40.0f);
            row("ADIP", purchased_feed::kAdip, "3.25", 6, 3.25f);
            row("net energy", purchased_feed::kNetEnergy, "0.9", 2, e ? 0.9f * 2.2046f : 0.9f);
            row("NDF", purchased_feed::kNdf, "12", 3, 12.0f);
            // Maximum fed typed in pounds is stored in kilograms: 2.5 / 2.2046 ≈ 1.134.
            row("maximum fed", purchased_feed::kMaximumFed, "2.5", 11, e ? 2.5f / 2.2046f : 2.5f);
            // The footprints are stored as typed in both unit systems, since their units are
            // ratios of like weights (kg/kg or lb/lb).
            row("carbon footprint", purchased_feed::kCarbonFootprint, "1.25", 7, 1.25f);
            row("water use footprint", purchased_feed::kWaterFootprint, "0.5", 8, 0.5f);
        }
    }
    void purchasedFeedFields() {
        QFETCH(int, units);
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(int, value);
        QFETCH(float, stored);
        FarmRecord farm = FeedFarm(units);
        FarmRecord expected = farm;
        // Undegradable entry 6, "Fish meal", is stored in choice column 7.
        expected.UndegradableSupplements(value, 7) = stored;
        CFeedParameter dialog(farm);
        dialog.m_undegradableEntry = 6;
        dialog.InitDialog();
        EnterInto(dialog.findChild<QWidget*>(control), typed);
        dialog.m_okButton->click();
        QVERIFY2(RecordBytes(farm) == RecordBytes(expected),
                 qPrintable(ByteDifferences(RecordBytes(farm), RecordBytes(expected))));
    }

    void purchasedFeedShown() {
        for (int units : {1, 2}) {
            FarmRecord farm = FeedFarm(units);
            // Crude protein entry 3 reads choice column 4, so these two cells are the ones the
            // dialog shows.
            farm.CrudeProteinSupplements(2, 4) = 1.6f;
            farm.CrudeProteinSupplements(11, 4) = 2.0f;
            CFeedParameter dialog(farm);
            dialog.m_crudeProteinEntry = 3;
            dialog.InitDialog();
            const float factor = units == 2 ? 2.2046f : 1.0f;
            QCOMPARE(dialog.m_edits[3]->text().trimmed(), CNumEdit::FormatFixed(1.6f / factor, 0, 3));
            // Maximum fed 2.0 kg shows as 2.0 × 2.2046 = 4.409 lb in English, and as 2.000 in
            // metric.
            QCOMPARE(dialog.m_edits[5]->text().trimmed(),
                     units == 2 ? QStringLiteral("4.409") : QStringLiteral("2.000"));
            const QStringList units1 = {"Mcal/kg DM", "kg DM/cow/day", "kg CO2e/kg DM", "kg H2O/kg DM"};
            const QStringList units2 = {"Mcal/lb DM", "lb DM/cow/day", "lb CO2e/lb DM", "lb H2O/lb DM"};
            for (int i = 0; i < 4; ++i)
                QCOMPARE(dialog.m_unitLabels[i]->text(), (units == 2 ? units2 : units1)[i]);
        }
        // The first other feed is "High quality forage" with the other-feed choice 0.
        for (int choice : {0, 1, 2}) {
            FarmRecord farm = FeedFarm(1);
            farm.OtherSupplement = choice;
            CFeedParameter dialog(farm);
            dialog.InitDialog();
            QListWidget* other = dialog.m_lists[CFeedParameter::kOtherList];
            // The other list has three feeds whatever the other-feed choice; only the name of the
            // first depends on it.
            QCOMPARE(other->count(), 3);
            QCOMPARE(other->item(0)->text(),
                     choice == 0 ? QStringLiteral("High quality forage") : QStringLiteral("Grain"));
            QCOMPARE(other->item(2)->text(), QStringLiteral("Animal/vegetable oil"));
            // The crude protein and undegradable lists hold 7 and 12 items, one fewer than the
            // choice columns FeedFarm fills.
            QCOMPARE(dialog.m_lists[CFeedParameter::kCrudeProteinList]->count(), 7);
            QCOMPARE(dialog.m_lists[CFeedParameter::kUndegradableList]->count(), 12);
        }
    }

    // Edits of one other feed are kept when another is chosen, and stored on OK.
    void otherFeedsKeepTheirEdits() {
        // English units, so the maximum fed typed as 3 is stored as 3 / 2.2046.
        FarmRecord farm = FeedFarm(2);
        CFeedParameter dialog(farm);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QListWidget* other = dialog.m_lists[CFeedParameter::kOtherList];
        EnterInto(dialog.m_edits[0], "11");
        // Choosing row 2 must keep the crude protein typed for row 0 rather than drop it.
        other->setCurrentRow(2);
        QCOMPARE(dialog.m_feedName->text(), QStringLiteral("Animal/vegetable oil"));
        EnterInto(dialog.m_edits[5], "3");
        other->setCurrentRow(0);
        // The kept edit comes back formatted to two decimals.
        QCOMPARE(dialog.m_edits[0]->text().trimmed(), QStringLiteral("11.00"));
        dialog.m_okButton->click();
        // Other-list rows 0 and 2 are stored as feeds 8 and 10 of FeedProperties.
        QCOMPARE(farm.FeedProperties(8, 1), 11.0f);
        QCOMPARE(farm.FeedProperties(10, 11), 3.0f / 2.2046f);
        // A field without a number keeps the feed on screen.
        MessageLog log;
        CFeedParameter again(farm);
        again.show();
        QVERIFY(QTest::qWaitForWindowActive(&again));
        // The ADIP field is emptied, so moving to another feed must be refused.
        EnterInto(again.m_edits[2], "");
        QListWidget* list = again.m_lists[CFeedParameter::kOtherList];
        list->setCurrentRow(1);
        QCOMPARE(log.messages(), QStringList{"Acid detergent insoluble protein: Enter a number."});
        // After the refusal, both the list's current row and the item the dialog edits stay on the
        // first feed.
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(again.m_editItem, 0);
        // Focus on the list highlights its label.
        again.m_listLabels[CFeedParameter::kOtherList]->setEnabled(false);
        // A number is typed first, so the focus move to the list is not refused.
        EnterInto(again.m_edits[2], "5");
        list->setFocus();
        QTRY_VERIFY(again.m_listLabels[CFeedParameter::kOtherList]->isEnabled());
        // Reject closes the dialog without storing the ADIP edit.
        again.reject();
    }

    // ---- Pasture quality ----------------------------------------------------------------

    void pastureFields_data() {
        QTest::addColumn<int>("units");
        // Season rows run 1 to 5 in the data; the dialog's m_season counts from 0.
        QTest::addColumn<int>("season");  // row 1-5
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        QTest::addColumn<float>("stored");
        for (int units : {1, 2}) {
            const bool e = units == 2;
            const char* u = e ? " English" : " metric";
            auto row = [&](const char* name, int season, const char* control, const char* typed, int value,
                           float stored) {
                QTest::newRow(qPrintable(QLatin1String(name) + u))
                    << units << season << control << typed << value << stored;
            };
            // Pasture value indices: crude protein 1, net energy 2, NDF 3, TDN 4, degradable
            // protein 5, ADIP 6.
            row("crude protein early spring", 1, pasture_quality::kCrudeProtein, "22.5", 1, 22.5f);
            row("degradable protein late spring", 2, pasture_quality::kDegradableProtein, "70", 5, 70.0f);
            row("ADIP summer", 3, pasture_quality::kAdip, "6", 6, 6.0f);
            row("net energy early fall", 4, pasture_quality::kNetEnergy, "0.7", 2, e ? 0.7f * 2.2046f : 0.7f);
            row("TDN late fall", 5, pasture_quality::kTdn, "61.5", 4, 61.5f);
            row("NDF summer", 3, pasture_quality::kNdf, "48.5", 3, 48.5f);
        }
    }
    void pastureFields() {
        QFETCH(int, units);
        QFETCH(int, season);
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(int, value);
        QFETCH(float, stored);
        FarmRecord farm = FeedFarm(units);
        FarmRecord expected = farm;
        expected.PastureQuality(season, value) = stored;
        CPastureQuality dialog(farm);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // Season 1 is shown when the dialog opens, so only the others need a click on their list
        // item.
        if (season > 1) {
            // The click lands on the item's centre in the viewport, as a user's click would.
            const QRect place = dialog.m_seasonList->visualItemRect(dialog.m_seasonList->item(season - 1));
            QTest::mouseClick(dialog.m_seasonList->viewport(), Qt::LeftButton, {}, place.center());
        }
        // Checks that the click did change the season before typing, so the edit goes to the
        // intended row.
        QCOMPARE(dialog.m_season, season - 1);
        EnterInto(dialog.findChild<QWidget*>(control), typed);
        dialog.m_okButton->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY2(RecordBytes(farm) == RecordBytes(expected),
                 qPrintable(ByteDifferences(RecordBytes(farm), RecordBytes(expected))));
    }

    // A value changed, then typed back as the field first showed it once
    // another season or feed has been shown, stores what the record held, bit
    // for bit: 1.65 Mcal/kg shows as 0.748 Mcal/lb, which would go back as
    // 1.649, and fibre 40.125 shows as 40.13.
    void aValueTypedBackAsShownKeepsItsBits_data() {
        QTest::addColumn<bool>("pasture");  // else the other feeds
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("units");
        for (int units : {1, 2}) {
            const char* u = units == 2 ? " English" : " metric";
            // The field numbers index m_edits: 3 is net energy in both dialogs, 4 is TDN for
            // pasture and fibre for the other feeds, and 5 is maximum fed.
            QTest::newRow(qPrintable(QStringLiteral("pasture net energy") + u)) << true << 3 << units;
            QTest::newRow(qPrintable(QStringLiteral("other feed net energy") + u)) << false << 3 << units;
            QTest::newRow(qPrintable(QStringLiteral("other feed maximum fed") + u)) << false << 5 << units;
            QTest::newRow(qPrintable(QStringLiteral("pasture digestible nutrients") + u)) << true << 4 << units;
            QTest::newRow(qPrintable(QStringLiteral("other feed fibre") + u)) << false << 4 << units;
        }
    }
    void aValueTypedBackAsShownKeepsItsBits() {
        QFETCH(bool, pasture);
        QFETCH(int, field);
        QFETCH(int, units);
        MessageLog log;
        FarmRecord farm = FeedFarm(units);
        // Values whose shown digits do not give them back.
        farm.PastureQuality(1, 2) = 1.65f;
        farm.FeedProperties(8, 2) = 1.6504f;
        // Maximum fed 2.5 kg shows in English as a rounded pound figure.
        farm.FeedProperties(8, 11) = 2.5f;
        farm.PastureQuality(1, 4) = 72.125f;
        farm.FeedProperties(8, 3) = 40.125f;
        // Every field tested sits on season 1 or other feed 0, and the whole record must match
        // this snapshot after OK.
        const QByteArray before = RecordBytes(farm);
        // Holds either dialog type; `edit`, `ok` and `show` are taken from whichever one is built.
        std::unique_ptr<QDialog> dialog;
        CNumEdit* edit = nullptr;
        QPushButton* ok = nullptr;
        std::function<void(int)> show;
        if (pasture) {
            auto* quality = new CPastureQuality(farm);
            dialog.reset(quality);
            edit = quality->m_edits[field];
            ok = quality->m_okButton;
            // Focus goes to the list before the row changes, so the list's focus handling runs as
            // it does when a user clicks.
            show = [quality](int row) {
                quality->m_seasonList->setFocus();
                quality->m_seasonList->setCurrentRow(row);
            };
        } else {
            auto* feeds = new CFeedParameter(farm);
            dialog.reset(feeds);
            edit = feeds->m_edits[field];
            ok = feeds->m_okButton;
            show = [feeds](int row) {
                feeds->m_lists[CFeedParameter::kOtherList]->setFocus();
                feeds->m_lists[CFeedParameter::kOtherList]->setCurrentRow(row);
            };
        }
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        show(0);
        // The text first shown is what gets typed back later.
        const QString shown = edit->text().trimmed();
        edit->setFocus();
        EnterInto(edit, "1");
        show(1);
        // Going to another row and back makes the dialog keep the typed 1 and show it again, so
        // the field no longer holds its first text.
        show(0);
        // The field now shows 1, so the retyped shown text is a real second edit.
        QCOMPARE(edit->text().trimmed().toFloat(), 1.0f);
        edit->setFocus();
        EnterInto(edit, shown);
        ok->click();
        // An empty log shows that no step along the way was refused.
        QCOMPARE(log.messages(), QStringList());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // Typing the first-shown text must give back the stored bits, not the value the rounded
        // digits parse to.
        QVERIFY2(RecordBytes(farm) == before, qPrintable(ByteDifferences(RecordBytes(farm), before)));
    }

    // An edit of a season survives choosing another season and coming back,
    // and is stored in that season's line.
    void pastureEditSurvivesASeasonChange() {
        FarmRecord farm = FeedFarm(1);
        const QStringList before = FileLines(farm);
        CPastureQuality dialog(farm);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Pasture Quality"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QListWidget* seasons = dialog.m_seasonList;
        // Clicks a season item at its centre, going through the list's own mouse handling.
        auto click = [&](int row) {
            const QRect place = seasons->visualItemRect(seasons->item(row));
            QTest::mouseClick(seasons->viewport(), Qt::LeftButton, {}, place.center());
        };
        QCOMPARE(dialog.m_seasonName->text(), QStringLiteral("Early spring"));
        // Pasture values show with two decimals.
        QCOMPARE(dialog.m_edits[0]->text().trimmed(), CNumEdit::FormatFixed(farm.PastureQuality(1, 1), 0, 2));
        dialog.m_edits[0]->setFocus();
        EnterInto(dialog.m_edits[0], "19.75");
        // Irrigation is one value for all seasons, so this edit is not tied to the season shown.
        EnterInto(dialog.m_irrigationEdit, "20");
        click(2);
        QCOMPARE(dialog.m_seasonName->text(), QStringLiteral("Summer"));
        QCOMPARE(dialog.m_edits[0]->text().trimmed(), CNumEdit::FormatFixed(farm.PastureQuality(3, 1), 0, 2));
        // The typed irrigation stays in its field.
        QCOMPARE(dialog.m_irrigationEdit->text().trimmed(), QStringLiteral("20.0"));
        click(0);
        QCOMPARE(dialog.m_seasonName->text(), QStringLiteral("Early spring"));
        QCOMPARE(dialog.m_edits[0]->text().trimmed(), QStringLiteral("19.75"));
        // A double click moves on to the first field.
        click(4);
        const QRect place = seasons->visualItemRect(seasons->item(4));
        // The item is clicked once, then double-clicked at the same point.
        QTest::mouseDClick(seasons->viewport(), Qt::LeftButton, {}, place.center());
        QCOMPARE(dialog.m_seasonName->text(), QStringLiteral("Late fall and winter"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog.m_edits[0]));
        // Enter in a field presses OK.
        QTest::keyClick(dialog.m_edits[0], Qt::Key_Return);
        // Unlike the feed characteristics dialog, where Enter moves on to the next field, Enter
        // here accepts the dialog.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(farm.PastureQuality(1, 1), 19.75f);
        QCOMPARE(farm.PastureIrrigation, 20.0f);
        // Only the early spring quality line (29) and the irrigation line (32) change. Summer and
        // late fall were shown but not edited, so their lines stay.
        QCOMPARE(ChangedLines(before, FileLines(farm)), (QList<int>{29, 32}));
    }

    void pastureEnglishUnits() {
        FarmRecord farm = FeedFarm(2);
        farm.PastureQuality(1, 2) = 1.5f;
        farm.PastureIrrigation = 25.4f;
        CPastureQuality dialog(farm);
        dialog.InitDialog();
        // 1.5 Mcal/kg shows as 1.5 / 2.2046 ≈ 0.680 per pound.
        QCOMPARE(dialog.m_edits[3]->text().trimmed(), CNumEdit::FormatFixed(1.5f / 2.2046f, 0, 3));
        QCOMPARE(dialog.m_irrigationEdit->text().trimmed(), QStringLiteral("10.0"));
        QCOMPARE(dialog.m_energyUnit->text(), QStringLiteral("Mcal/lb DM"));
        QCOMPARE(dialog.m_irrigationUnit->text(), QStringLiteral("inches"));
        EnterInto(dialog.m_irrigationEdit, "12");
        dialog.m_okButton->click();
        // 12 inches is stored as 12 / 0.39370078 = 30.48.
        QCOMPARE(farm.PastureIrrigation, 12.0f / 0.39370078f);
        // The net energy left alone keeps its bits.
        QCOMPARE(farm.PastureQuality(1, 2), 1.5f);
    }

    void pastureNotANumberAndCancel() {
        MessageLog log;
        FarmRecord farm = FeedFarm(1);
        const QByteArray before = RecordBytes(farm);
        CPastureQuality dialog(farm);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // Field 4 is total digestible nutrients, the label named in the refusal.
        dialog.m_edits[4]->setFocus();
        EnterInto(dialog.m_edits[4], "");
        dialog.m_okButton->click();
        QCOMPARE(log.messages(), QStringList{"Total digestible nutrients: Enter a number."});
        QVERIFY(dialog.isVisible());
        QCOMPARE(RecordBytes(farm), before);
        // A valid number typed after the refusal is still thrown away by Cancel.
        EnterInto(dialog.m_edits[4], "50");
        dialog.m_cancelButton->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(RecordBytes(farm), before);
    }

    // A field emptied, then a click on another season: the click brings the
    // focus to the season list, whose check refuses it, and then would
    // change the season; the refusal is shown once, the season and the
    // focus stay. Once the field holds a number, the click moves on.
    void pastureSeasonClickRefusedOnce() {
        MessageLog log;
        FarmRecord farm = FeedFarm(2);
        CPastureQuality dialog(farm);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QListWidget* seasons = dialog.m_seasonList;
        const QPoint summer = seasons->visualItemRect(seasons->item(2)).center();
        // Field 3 is net energy of lactation.
        CNumEdit* energy = dialog.m_edits[3];
        energy->setFocus();
        EnterInto(energy, "");
        // The season highlighted in the list is the one the fields show.
        auto highlighted = [seasons] {
            // Pending events are handled first, so the selection read is the one the list ends up
            // with after the click.
            QCoreApplication::processEvents();
            QList<int> rows;
            for (QListWidgetItem* item : seasons->selectedItems()) rows.append(seasons->row(item));
            return rows;
        };
        QTest::mouseClick(seasons->viewport(), Qt::LeftButton, {}, summer);
        QCOMPARE(log.messages(), QStringList{"Net energy of lactation: Enter a number."});
        QCOMPARE(dialog.m_season, 0);
        // Both the dialog's season and the list's current row stay on early spring, so the list
        // and the fields agree.
        QCOMPARE(seasons->currentRow(), 0);
        QCOMPARE(highlighted(), QList<int>{0});
        QCOMPARE(dialog.m_seasonName->text(), QStringLiteral("Early spring"));
        // The focus goes back to the emptied field rather than staying on the list.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(energy));
        EnterInto(energy, "0.7");
        QTest::mouseClick(seasons->viewport(), Qt::LeftButton, {}, summer);
        // The second click adds no message: the log still holds only the first refusal.
        QCOMPARE(log.messages(), QStringList{"Net energy of lactation: Enter a number."});
        QCOMPARE(dialog.m_seasonName->text(), QStringLiteral("Summer"));
        QCOMPARE(highlighted(), QList<int>{2});
    }

    // ---- OK without edits -------------------------------------------------------------

    void okWithoutEditsKeepsTheRecord() {
        for (int units : {1, 2}) {
            FarmRecord farm = FeedFarm(units);
            // Kind 4 is "Low Quality Hay", within the kinds 1 to 7 the dialog reads and writes.
            farm.ProducedFeedKind = 4;
            const QByteArray before = RecordBytes(farm);
            {
                CFeedParam dialog(farm);
                dialog.show();
                QVERIFY(QTest::qWaitForWindowActive(&dialog));
                // Every visible field is retyped as shown, then OK is pressed; the scope ends the
                // dialog before the next one opens on the same record.
                VisitFields(dialog, dialog.m_okButton);
                dialog.m_okButton->click();
            }
            {
                CPastureQuality dialog(farm);
                dialog.show();
                QVERIFY(QTest::qWaitForWindowActive(&dialog));
                // Each season is made current and its fields revisited, so values of all seasons
                // pass through display and back.
                for (int season = 0; season < kPastureSeasons; ++season) {
                    dialog.m_seasonList->setFocus();
                    dialog.m_seasonList->setCurrentRow(season);
                    VisitFields(dialog, dialog.m_seasonList);
                }
                dialog.m_okButton->click();
            }
            // Entry -1 edits the other feeds; entry 2 edits crude protein choice 2.
            for (int entry : {-1, 2}) {
                CFeedParameter dialog(farm);
                dialog.m_crudeProteinEntry = entry;
                dialog.show();
                QVERIFY(QTest::qWaitForWindowActive(&dialog));
                // The three other feeds are only reachable when no crude protein entry is chosen.
                for (int row = 0; row < 3 && entry < 0; ++row) {
                    dialog.m_lists[CFeedParameter::kOtherList]->setCurrentRow(row);
                    VisitFields(dialog, dialog.m_okButton);
                }
                VisitFields(dialog, dialog.m_okButton);
                dialog.m_okButton->click();
            }
            // After all three dialogs in this unit system, the record must be byte for byte as it
            // started.
            QVERIFY2(RecordBytes(farm) == before, qPrintable(ByteDifferences(RecordBytes(farm), before)));
        }
    }
};

// QTEST_MAIN provides main, creating the application and running every private slot as a test. The
// moc include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(FeedDialogsTest)
#include "feed_dialogs_test.moc"
