// The feed and pasture sheet: every field into its FarmRecord member in
// metric and English units, the lists and their codes, the record byte for
// byte after OK without edits (also through the dialogs), Cancel, codes
// outside their lists kept, the dialogs each button opens and what they
// write, the silo pairs, and the main frame's command.
#include "ui/sheets/feed_sheet.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <cstring>
#include <functional>

#include "support/control_names.h"
#include "support/frame_command.h"
#include "support/ui_support.h"
#include "ui/num_edit.h"
#include "ui/sheets/feed_dialogs.h"
#include "ui/sheets/pasture_quality.h"
#include "ui/sheets/silo_dialog.h"

using namespace ui_testing;
using namespace ui_testing::controls;

namespace {

// A farm whose values do not survive display rounding and unit conversion.
FarmRecord OddFarm(int unitSystem) {
    FarmRecord farm;
    // memset clears the padding bytes as well as the members, so byte-for-byte comparisons of two
    // records see only changes to members.
    std::memset(&farm, 0, sizeof farm);
    // 1 selects the metric rows below and 2 the English rows, where masses are scaled by 1.1023.
    farm.UnitSystem = static_cast<std::int8_t>(unitSystem);
    farm.FarmType = 2;
    // Indices run 1 to 12 and each amount carries a fraction, e.g. FeedAmounts(6) = 60.123456. A
    // sheet that wrote back its rounded display would change the record and fail the byte
    // comparisons.
    for (int value = 1; value <= 12; ++value) farm.FeedAmounts(value) = 10.0f * value + 0.123456f;
    // These codes are list positions: crude protein 4 shows "Soybean meal, 44%" and undegradable 7
    // shows "Fish meal", as pages() checks.
    farm.CrudeProteinSupplement = 4;
    farm.UndegradableSupplement = 7;
    farm.OtherSupplement = 1;
    for (int store = 1; store <= 8; ++store) {
        // Stores 1 to 8 get types 1, 2, 3, 4, 5, 0, 1, 2. The four silo pairs therefore carry
        // different type combinations, including a type-0 store (store 6).
        farm.ForageStoreType(store) = store % 6;
        for (int value = 1; value <= 7; ++value)
            farm.ForageStoreData(store, value) = store * 1.7777777f + value * 0.3333333f;
    }
    farm.GrazingAnimals = 3;
    farm.PastureAvailable = 123.456789f;
    farm.PastureGrowingSeason = 4;
    farm.TimeOnPasture = 2;
    farm.SoilType = 5;
    farm.SoilAcidity = 3;
    farm.NitrificationAdjustment = 1.23456f;
    farm.CarbonSequestration = 0.987654f;
    for (int feed = 1; feed <= 10; ++feed)
        for (int value = 1; value <= 12; ++value)
            farm.FeedProperties(feed, value) = feed * 1.111111f + value * 0.0370371f;
    // Choices 0 to 7 match the eight entries of the crude-protein list.
    for (int choice = 0; choice <= 7; ++choice)
        for (int value = 1; value <= 12; ++value)
            farm.CrudeProteinSupplements(value, choice) = 30.0f + choice + value * 0.0123457f;
    // Choices 0 to 12 match the thirteen entries of the undegradable list.
    for (int choice = 0; choice <= 12; ++choice)
        for (int value = 1; value <= 12; ++value)
            farm.UndegradableSupplements(value, choice) = 40.0f + choice + value * 0.0234567f;
    for (int season = 1; season <= 5; ++season)
        for (int value = 1; value <= 11; ++value)
            farm.PastureQuality(season, value) = season * 3.3333333f + value * 0.1212121f;
    farm.PastureIrrigation = 7.654321f;
    // These names appear as the last entry of each supplement list.
    std::strcpy(farm.UserCrudeProteinName, "User defined feed");
    std::strcpy(farm.UserUndegradableName, "My bypass meal");
    // Kind 2 goes with the second produced-feed button, which okWithoutEditsKeepsTheRecord opens.
    // Opening the first button sets the kind to 1.
    farm.ProducedFeedKind = 2;
    return farm;
}

// A member of the record by its address in a record: offset and size.
struct Member {
    // Byte distance of the member from the start of the record.
    std::size_t offset;
    std::size_t size;
};
// The offset comes from subtracting addresses, so member must be a reference into farm itself; a
// reference returned by an accessor such as FeedAmounts is fine. A copy, or a member of another
// record, gives a meaningless offset.
template <typename T>
Member Place(const FarmRecord& farm, const T& member) {
    return {static_cast<std::size_t>(reinterpret_cast<const char*>(&member) -
                                     reinterpret_cast<const char*>(&farm)),
            sizeof member};
}

using Getter = std::function<double(const FarmRecord&)>;

// findChild searches the page's whole child tree by object name. A null result means the name is
// absent, and fields() then reports that name.
QWidget* Control(const CPstSheet& sheet, int page, const QString& name) {
    return sheet.GetPage(page)->findChild<QWidget*>(name);
}

// Opens the modal dialog of a button and hands it to an action.
template <typename Dialog>
bool ClickAndHandle(ModalWatcher& watcher, QAbstractButton* button, std::function<void(Dialog&)> action) {
    bool seen = false;
    watcher.onNextDialog([&](QWidget* widget) {
        auto* dialog = qobject_cast<Dialog*>(widget);
        seen = dialog != nullptr;
        if (dialog == nullptr) {
            widget->close();
            return;
        }
        action(*dialog);
    });
    button->click();
    return seen;
}

}  // namespace

// QTEST_MAIN runs each private slot as a test, and each *_data slot feeds rows to the slot of the
// same name.
class FeedSheetTest : public QObject {
    Q_OBJECT

private slots:
    void pages() {
        FarmRecord farm = OddFarm(1);
        CPstSheet sheet(farm);
        QCOMPARE(sheet.windowTitle(), QStringLiteral("Feed and Pasture Information"));
        QCOMPARE(sheet.TabControl()->count(), 2);
        QCOMPARE(sheet.TabControl()->tabText(0), QStringLiteral("Feeds"));
        QCOMPARE(sheet.TabControl()->tabText(1), QStringLiteral("Pasture/Soil"));
        QVERIFY(sheet.OkButton()->isDefault());
        // OK is the default button and the sheet has no Apply button.
        QVERIFY(sheet.findChild<QPushButton*>(QString::fromLatin1(kApplyButton)) == nullptr);
        // The supplement lists: "None", the listed ones, the user's own.
        sheet.SetActivePage(0);
        auto* crude = qobject_cast<QComboBox*>(Control(sheet, 0, feeds::kCrudeProteinSupplement));
        auto* undegradable = qobject_cast<QComboBox*>(Control(sheet, 0, feeds::kUndegradableSupplement));
        // The crude-protein list has "None" at position 0, six listed feeds, then the user's own
        // feed at 7. The undegradable list likewise ends with the user's name, at 12.
        QCOMPARE(crude->count(), 8);
        QCOMPARE(crude->itemText(0), QStringLiteral("None"));
        QCOMPARE(crude->itemText(4), QStringLiteral("Soybean meal, 44%"));
        QCOMPARE(crude->itemText(7), QStringLiteral("User defined feed"));
        QCOMPARE(undegradable->count(), 13);
        QCOMPARE(undegradable->itemText(11), QStringLiteral("Soybean seed, roasted"));
        QCOMPARE(undegradable->itemText(12), QStringLiteral("My bypass meal"));
        QCOMPARE(undegradable->currentText(), QStringLiteral("Fish meal"));
    }

    // One row per field: page, control, typed text (a list position for a
    // combo box), the member and what it holds after OK.
    void fields_data() {
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("member");
        QTest::addColumn<double>("stored");
        // Each field is tried in both unit systems. Row names get " metric" or " English" appended
        // so they stay unique.
        for (int units : {1, 2}) {
            // English masses are typed in the larger unit and stored divided by 1.1023, so 100
            // typed becomes about 90.72 stored. Metric stores what is typed.
            const float mass = units == 2 ? 1.1023f : 1.0f;
            const char* u = units == 1 ? " metric" : " English";
            auto row = [&](const char* name, int page, const char* control, const char* typed,
                           const char* member, double stored) {
                QTest::newRow(qPrintable(QLatin1String(name) + u))
                    << units << page << control << typed << member << stored;
            };
            const char* feedNames[7] = {"HQ silage",   "LQ silage", "HQ hay",   "LQ hay",
                                        "corn silage", "HM grain",  "dry grain"};
            // The seven amount controls write FeedAmounts 2 to 8 in order. Corn silage (index 4)
            // is therefore FeedAmounts(6), and high-moisture grain is FeedAmounts(7).
            for (int feed = 0; feed < 7; ++feed) {
                const char* control = feeds::kAmounts[feed];
                const QByteArray member = "FeedAmounts " + QByteArray::number(feed + 2);
                row(feedNames[feed], 0, control, "100", member, double(100.0f / mass));
            }
            // For the supplement lists and the grazing list, the stored code equals the list
            // position, including 0 for "None".
            row("crude protein urea", 0, feeds::kCrudeProteinSupplement, "6", "CrudeProteinSupplement", 6);
            row("crude protein none", 0, feeds::kCrudeProteinSupplement, "0", "CrudeProteinSupplement", 0);
            row("undegradable user's", 0, feeds::kUndegradableSupplement, "12", "UndegradableSupplement", 12);
            row("other grain and oil", 0, feeds::kOtherSupplement, "2", "OtherSupplement", 2);
            row("other HQ forage", 0, feeds::kOtherSupplement, "0", "OtherSupplement", 0);
            row("grazing all animals", 1, pasture::kGrazingAnimals, "8", "GrazingAnimals", 8);
            row("grazing older heifers", 1, pasture::kGrazingAnimals, "0", "GrazingAnimals", 0);
            row("pasture", 1, pasture::kPastureAvailable, "250", "PastureAvailable", double(250.0f / mass));
            // Season, time on pasture, soil type and acidity store the position plus one. Position
            // 0 gives code 1, and position 6 gives code 7 (12 months).
            row("season 4 months", 1, pasture::kGrowingSeason, "0", "PastureGrowingSeason", 1);
            row("season 12 months", 1, pasture::kGrowingSeason, "6", "PastureGrowingSeason", 7);
            row("time full days all year", 1, pasture::kTimeOnPasture, "3", "TimeOnPasture", 4);
            row("time quarter days", 1, pasture::kTimeOnPasture, "0", "TimeOnPasture", 1);
            row("soil shallow loamy sand", 1, pasture::kSoilType, "11", "SoilType", 12);
            row("soil deep clay loam", 1, pasture::kSoilType, "0", "SoilType", 1);
            row("acidity very acidic", 1, pasture::kSoilAcidity, "5", "SoilAcidity", 6);
            // Nitrification is stored as typed in both systems, while sequestration is divided by
            // 1.1023 in English.
            row("nitrification", 1, pasture::kNitrification, "1.5", "NitrificationAdjustment", 1.5);
            row("sequestration", 1, pasture::kSequestration, "2.5", "CarbonSequestration",
                double(2.5f / mass));
        }
    }
    void fields() {
        QFETCH(int, units);
        QFETCH(int, page);
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, member);
        QFETCH(double, stored);
        MessageLog log;
        FarmRecord farm = OddFarm(units);
        const QByteArray before = RecordBytes(farm);
        // Maps each row's member name to where the member lies in the record and how to read it.
        // These serve the value check and the range of bytes allowed to change.
        const QMap<QString, std::pair<Member, Getter>> members = {
            {"CrudeProteinSupplement",
             {Place(farm, farm.CrudeProteinSupplement), [](auto& f) { return f.CrudeProteinSupplement; }}},
            {"UndegradableSupplement",
             {Place(farm, farm.UndegradableSupplement), [](auto& f) { return f.UndegradableSupplement; }}},
            {"OtherSupplement",
             {Place(farm, farm.OtherSupplement), [](auto& f) { return f.OtherSupplement; }}},
            {"GrazingAnimals", {Place(farm, farm.GrazingAnimals), [](auto& f) { return f.GrazingAnimals; }}},
            {"PastureAvailable",
             {Place(farm, farm.PastureAvailable), [](auto& f) { return f.PastureAvailable; }}},
            {"PastureGrowingSeason",
             {Place(farm, farm.PastureGrowingSeason), [](auto& f) { return f.PastureGrowingSeason; }}},
            {"TimeOnPasture", {Place(farm, farm.TimeOnPasture), [](auto& f) { return f.TimeOnPasture; }}},
            {"SoilType", {Place(farm, farm.SoilType), [](auto& f) { return f.SoilType; }}},
            {"SoilAcidity", {Place(farm, farm.SoilAcidity), [](auto& f) { return f.SoilAcidity; }}},
            {"NitrificationAdjustment",
             {Place(farm, farm.NitrificationAdjustment), [](auto& f) { return f.NitrificationAdjustment; }}},
            {"CarbonSequestration",
             {Place(farm, farm.CarbonSequestration), [](auto& f) { return f.CarbonSequestration; }}},
        };
        std::pair<Member, Getter> target;
        // Names like "FeedAmounts 6" carry the 1-based index after the space.
        if (member.startsWith("FeedAmounts")) {
            const int value = member.section(' ', 1).toInt();
            target = {Place(farm, farm.FeedAmounts(value)),
                      [value](auto& f) { return f.FeedAmounts(value); }};
        } else {
            // An unknown member name fails the row and reports that name.
            QVERIFY2(members.contains(member), qPrintable(member));
            target = members.value(member);
        }
        // The sheet edits farm in place, so the results are read from farm after OK.
        CPstSheet sheet(farm);
        QVERIFY(sheet.SetActivePage(page));
        QWidget* field = Control(sheet, page, control);
        QVERIFY2(field != nullptr, qPrintable(control));
        // The typed text goes into an edit, or chooses a list position in a combo box.
        EnterInto(field, typed);
        QVERIFY(sheet.OnOkButton());
        // OK must succeed without logging any message.
        QCOMPARE(log.messages(), QStringList());
        // The expected values were computed in float (e.g. 100.0f / 1.1023f), so both sides are
        // narrowed to float before comparing.
        QCOMPARE(float(target.second(farm)), float(stored));
        // Nothing else changed.
        const QByteArray after = RecordBytes(farm);
        // The expected bytes are the old record with only the target member's bytes taken from the
        // new one. Any other changed byte, padding included, fails the check, and ByteDifferences
        // lists where.
        QByteArray expected = before;
        const Member place = target.first;
        expected.replace(int(place.offset), int(place.size), after.mid(int(place.offset), int(place.size)));
        QVERIFY2(after == expected, qPrintable(ByteDifferences(after, expected)));
    }

    // What the pages show of the record, and the English unit labels.
    void shown() {
        for (int units : {1, 2}) {
            FarmRecord farm = OddFarm(units);
            // In English, 100 is shown as 100 × 1.1023 = 110.23 through FormatFixed; that shown
            // number, 110, is typed back below.
            farm.FeedAmounts(6) = 100.0f;
            // Code 1 is list position 0, "Deep clay loam". Season code 7 is position 6, "12", and
            // grazing code 0 is "Older heifers".
            farm.SoilType = 1;
            farm.PastureGrowingSeason = 7;
            farm.GrazingAnimals = 0;
            CPstSheet sheet(farm);
            sheet.resize(700, 500);
            sheet.SetActivePage(0);
            const float mass = units == 2 ? 1.1023f : 1.0f;
            QCOMPARE(qobject_cast<QLineEdit*>(Control(sheet, 0, feeds::kCornSilage))->text().trimmed(),
                     CNumEdit::FormatFixed(100.0f * mass, 0, 0));
            for (const char* unit : feeds::kAmountUnits)
                QCOMPARE(qobject_cast<QLabel*>(Control(sheet, 0, unit))->text(),
                         units == 2 ? QStringLiteral("ton DM") : QStringLiteral("t DM"));
            sheet.SetActivePage(1);
            QCOMPARE(qobject_cast<QComboBox*>(Control(sheet, 1, pasture::kSoilType))->currentText(),
                     QStringLiteral("Deep clay loam"));
            QCOMPARE(qobject_cast<QComboBox*>(Control(sheet, 1, pasture::kGrowingSeason))->currentText(),
                     QStringLiteral("12"));
            QCOMPARE(qobject_cast<QComboBox*>(Control(sheet, 1, pasture::kGrazingAnimals))->currentText(),
                     QStringLiteral("Older heifers"));
            QCOMPARE(qobject_cast<QLabel*>(Control(sheet, 1, pasture::kPastureUnit))->text(),
                     units == 2 ? QStringLiteral("ton DM") : QStringLiteral("t DM"));
            // The sequestration label differs in more than the mass unit: "t carbon" in metric,
            // "ton carbon/year" in English.
            QCOMPARE(qobject_cast<QLabel*>(Control(sheet, 1, pasture::kSequestrationUnit))->text(),
                     units == 2 ? QStringLiteral("ton carbon/year") : QStringLiteral("t carbon"));
            // The number shown typed again is no edit; another is stored
            // divided by 1.1023.
            sheet.SetActivePage(0);
            // Retyping the shown "110" must leave exactly 100 rather than store 110 / 1.1023 ≈
            // 99.79. Text equal to the display counts as no edit.
            EnterInto(Control(sheet, 0, feeds::kCornSilage), units == 2 ? "110" : "100");
            // 120 differs from what is shown, so English stores 120 / 1.1023 ≈ 108.86.
            EnterInto(Control(sheet, 0, feeds::kHighMoistureGrain), "120");
            QVERIFY(sheet.OnOkButton());
            QCOMPARE(farm.FeedAmounts(6), 100.0f);
            QCOMPARE(farm.FeedAmounts(7), units == 2 ? 120.0f / 1.1023f : 120.0f);
        }
    }

    // Opening the sheet, visiting its pages, opening its dialogs and
    // pressing OK everywhere leaves the record byte for byte as it was.
    void okWithoutEditsKeepsTheRecord() {
        for (int units : {1, 2}) {
            MessageLog log;
            ModalWatcher watcher;
            FarmRecord farm = OddFarm(units);
            const QByteArray before = RecordBytes(farm);
            CPstSheet sheet(farm);
            // The sheet is shown and active so that the focus moves below reach real widgets and
            // produce focus-out events.
            sheet.show();
            QVERIFY(QTest::qWaitForWindowActive(&sheet));
            // Page 0 is visited twice, so a page entered a second time is covered too.
            for (int page : {0, 1, 0}) {
                QVERIFY(sheet.SetActivePage(page));
                // Each edit gets focus and then loses it to OK without any text change. Leaving an
                // edit must not turn its rounded display into a stored value.
                for (QLineEdit* edit : sheet.GetPage(page)->findChildren<QLineEdit*>()) {
                    edit->setFocus();
                    sheet.OkButton()->setFocus();
                }
            }
            // The silo pairs, a produced feed (the one the record names), the
            // purchased feeds and the pasture quality, each with OK.
            for (int pair = 0; pair < 4; ++pair)
                QVERIFY(ClickAndHandle<CSiloDlg>(watcher, sheet.m_pasture1.m_siloButtons[pair],
                                                 [](CSiloDlg& d) { d.m_okButton->click(); }));
            // Button 1 is the produced feed for ProducedFeedKind 2, so opening it leaves that code
            // as it is, whereas button 0 would set it to 1.
            QVERIFY(ClickAndHandle<CFeedParam>(watcher, sheet.m_pasture1.m_feedButtons[1],
                                               [](CFeedParam& d) { d.m_okButton->click(); }));
            for (QPushButton* button :
                 {sheet.m_pasture1.m_crudeProteinButton, sheet.m_pasture1.m_undegradableButton,
                  sheet.m_pasture1.m_otherButton})
                QVERIFY(ClickAndHandle<CFeedParameter>(watcher, button,
                                                       [](CFeedParameter& d) { d.m_okButton->click(); }));
            QVERIFY(sheet.SetActivePage(1));
            QVERIFY(ClickAndHandle<CPastureQuality>(watcher, sheet.m_pasture2.m_qualityButton,
                                                    [](CPastureQuality& d) { d.m_okButton->click(); }));
            QVERIFY(sheet.OnOkButton());
            QCOMPARE(log.messages(), QStringList());
            QVERIFY2(RecordBytes(farm) == before, qPrintable(ByteDifferences(RecordBytes(farm), before)));
            // A sheet never shown stores what it loaded.
            CPstSheet unshown(farm);
            QVERIFY(unshown.OnOkButton());
            QVERIFY2(RecordBytes(farm) == before, qPrintable(ByteDifferences(RecordBytes(farm), before)));
        }
    }

    void cancelStoresNothing() {
        ModalWatcher watcher;
        FarmRecord farm = OddFarm(2);
        const QByteArray before = RecordBytes(farm);
        CPstSheet sheet(farm);
        sheet.SetActivePage(0);
        // Page edits, a combo choice and a silo dialog's OK are all made before Cancel.
        EnterInto(Control(sheet, 0, feeds::kHighQualitySilage), "55");
        EnterInto(Control(sheet, 0, feeds::kCrudeProteinSupplement), "1");
        // A silo pair changed in its dialog reaches only the page.
        QVERIFY(ClickAndHandle<CSiloDlg>(watcher, sheet.m_pasture1.m_siloButtons[2], [](CSiloDlg& d) {
            EnterInto(d.m_typeCombo[0], "4");
            d.m_okButton->click();
        }));
        QCOMPARE(sheet.m_pasture1.m_storeTypes[4], 4);
        sheet.SetActivePage(1);
        EnterInto(Control(sheet, 1, pasture::kSoilType), "2");
        EnterInto(Control(sheet, 1, pasture::kNitrification), "3");
        sheet.CancelButton()->click();
        // The result is Rejected and the record is unchanged, so the silo dialog's OK reached only
        // the page, not farm.
        QCOMPARE(sheet.result(), int(QDialog::Rejected));
        QVERIFY2(RecordBytes(farm) == before, qPrintable(ByteDifferences(RecordBytes(farm), before)));
    }

    // What the dialogs opened from the pages wrote on their own OK stays when
    // the sheet is cancelled.
    void dialogWritesSurviveCancel() {
        ModalWatcher watcher;
        FarmRecord farm = OddFarm(1);
        CPstSheet sheet(farm);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowActive(&sheet));
        sheet.SetActivePage(0);
        // Produced-feed and purchased-feed dialogs write into farm on their own OK, before and
        // regardless of the sheet's OK.
        QVERIFY(ClickAndHandle<CFeedParam>(watcher, sheet.m_pasture1.m_feedButtons[0], [](CFeedParam& d) {
            QCOMPARE(d.m_feedName->text(), QStringLiteral("High Quality Silage"));
            EnterInto(d.m_edits[0], "18.5");
            d.m_okButton->click();
        }));
        // Opening the first produced-feed button has already set ProducedFeedKind to 1, with no
        // sheet OK.
        QCOMPARE(farm.ProducedFeedKind, 1);
        QVERIFY(
            ClickAndHandle<CFeedParameter>(watcher, sheet.m_pasture1.m_otherButton, [](CFeedParameter& d) {
                // The other-feeds button edits feed 8; edit index 6 is its seventh property,
                // FeedProperties(8, 7).
                EnterInto(d.m_edits[6], "0.75");
                d.m_okButton->click();
            }));
        sheet.SetActivePage(1);
        QVERIFY(ClickAndHandle<CPastureQuality>(watcher, sheet.m_pasture2.m_qualityButton,
                                                [](CPastureQuality& d) {
                                                    // Edit 0 of the quality dialog is PastureQuality(1,
                                                    // 1).
                                                    EnterInto(d.m_edits[0], "21");
                                                    d.m_okButton->click();
                                                }));
        // A dialog cancelled writes nothing.
        QVERIFY(ClickAndHandle<CPastureQuality>(watcher, sheet.m_pasture2.m_qualityButton,
                                                [](CPastureQuality& d) {
                                                    EnterInto(d.m_edits[0], "99");
                                                    d.m_cancelButton->click();
                                                }));
        sheet.CancelButton()->click();
        // Each dialog write survives the sheet's Cancel.
        QCOMPARE(farm.FeedProperties(1, 1), 18.5f);
        QCOMPARE(farm.FeedProperties(8, 7), 0.75f);
        QCOMPARE(farm.PastureQuality(1, 1), 21.0f);
    }

    // The supplement buttons open the purchased feeds on the chosen supplement
    // (as the page shows it, before the sheet's OK), or on the other feeds.
    void supplementButtons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("combo");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("item");
        // Each row gives the button, the combo, the position chosen on the page, then the expected
        // list and item. A listed crude-protein supplement opens list 0 at position minus one (4
        // gives item 3), and an undegradable one opens list 1 (1 gives item 0). "None" and the
        // other-feeds button open list 2, item 0.
        QTest::newRow("Soybean meal, 44%")
            << feeds::kCrudeProteinButton << feeds::kCrudeProteinSupplement << 4 << 0 << 3;
        QTest::newRow("crude protein None")
            << feeds::kCrudeProteinButton << feeds::kCrudeProteinSupplement << 0 << 2 << 0;
        QTest::newRow("Blood meal") << feeds::kUndegradableButton << feeds::kUndegradableSupplement << 1 << 1
                                    << 0;
        QTest::newRow("undegradable None")
            << feeds::kUndegradableButton << feeds::kUndegradableSupplement << 0 << 2 << 0;
        // The other-feeds button ignores the crude-protein choice of 4.
        QTest::newRow("Other") << feeds::kOtherButton << feeds::kCrudeProteinSupplement << 4 << 2 << 0;
    }
    void supplementButtons() {
        QFETCH(QString, button);
        QFETCH(QString, combo);
        QFETCH(int, position);
        QFETCH(int, list);
        QFETCH(int, item);
        ModalWatcher watcher;
        FarmRecord farm = OddFarm(1);
        CPstSheet sheet(farm);
        sheet.SetActivePage(0);
        // The record still holds crude protein 4 and undegradable 7. The "None" and "Blood meal"
        // rows therefore show that the button follows the page, not the record.
        EnterInto(Control(sheet, 0, combo), QString::number(position));
        // The -9 values remain, and fail the comparisons, if the action never ran.
        int edited[2] = {-9, -9};
        QVERIFY(ClickAndHandle<CFeedParameter>(watcher, qobject_cast<QPushButton*>(Control(sheet, 0, button)),
                                               [&](CFeedParameter& d) {
                                                   edited[0] = d.m_editList;
                                                   edited[1] = d.m_editItem;
                                                   d.m_cancelButton->click();
                                               }));
        QCOMPARE(edited[0], list);
        QCOMPARE(edited[1], item);
    }

    // A silo button hands its pair of stores to the dialog and takes the
    // types and dimensions back; a cancelled dialog changes nothing.
    void siloPairs() {
        ModalWatcher watcher;
        for (int pair = 0; pair < 4; ++pair) {
            FarmRecord farm = OddFarm(2);
            // A copy kept unchanged for the expectations, since the sheet writes into farm.
            const FarmRecord original = farm;
            CPstSheet sheet(farm);
            sheet.SetActivePage(0);
            QCOMPARE(sheet.m_pasture1.m_siloButtons[pair]->objectName(),
                     QString::fromLatin1(feeds::kSiloButtons[pair]));
            // The pair's first store, 1-based: pair 0 gives stores 1 and 2, pair 3 gives stores 7
            // and 8.
            const int first = 2 * pair + 1;
            QVERIFY(ClickAndHandle<CSiloDlg>(watcher, sheet.m_pasture1.m_siloButtons[pair], [&](CSiloDlg& d) {
                QCOMPARE(d.m_type[0], original.ForageStoreType(first));
                QCOMPARE(d.m_type[1], original.ForageStoreType(first + 1));
                // The dialog's dimension [s][j] is ForageStoreData of store s, value j + 2. This
                // English record shows lengths multiplied by 3.2808.
                QCOMPARE(d.m_dimension[1][1].shown, original.ForageStoreData(first + 1, 3) * 3.2808f);
                // Changing the second type and then cancelling must leave the page's type for
                // store first + 1, held at zero-based index first.
                EnterInto(d.m_typeCombo[1], "0");
                d.m_cancelButton->click();
            }));
            QCOMPARE(sheet.m_pasture1.m_storeTypes[first], original.ForageStoreType(first + 1));
            QVERIFY(ClickAndHandle<CSiloDlg>(watcher, sheet.m_pasture1.m_siloButtons[pair], [](CSiloDlg& d) {
                EnterInto(d.m_typeCombo[0], "3");
                // 40 typed in English is stored as 40 / 3.2808 ≈ 12.19 in ForageStoreData(first,
                // 2).
                EnterInto(d.m_dimensionEdit[0][0], "40");
                EnterInto(d.m_typeCombo[1], "5");
                d.m_okButton->click();
            }));
            QVERIFY(sheet.OnOkButton());
            FarmRecord expected = original;
            expected.ForageStoreType(first) = 3;
            expected.ForageStoreData(first, 2) = 40.0f / 3.2808f;
            expected.ForageStoreType(first + 1) = 5;
            // Switching the second store to type 5 is expected to set its value 2 to 1.5 and its
            // value 3 to 0. Its other values stay as they were.
            expected.ForageStoreData(first + 1, 2) = 1.5f;
            expected.ForageStoreData(first + 1, 3) = 0.0f;
            // Full-record comparison, so only the pair's own members may change.
            QVERIFY2(RecordBytes(farm) == RecordBytes(expected),
                     qPrintable(ByteDifferences(RecordBytes(farm), RecordBytes(expected))));
        }
    }

    // Codes outside their lists stay unless the user changes that list.
    void codesOutsideTheirListsKept() {
        FarmRecord farm = OddFarm(1);
        // None of these codes has a position in its list (crude protein stops at 7, season codes
        // start at 1), so every combo box shows no selection.
        farm.CrudeProteinSupplement = 8;
        farm.UndegradableSupplement = -1;
        farm.OtherSupplement = 3;
        farm.GrazingAnimals = 9;
        farm.PastureGrowingSeason = 0;
        farm.TimeOnPasture = 5;
        farm.SoilType = -56;
        farm.SoilAcidity = 7;
        const QByteArray before = RecordBytes(farm);
        CPstSheet sheet(farm);
        for (int page : {0, 1}) {
            sheet.SetActivePage(page);
            for (QComboBox* combo : sheet.GetPage(page)->findChildren<QComboBox*>())
                QVERIFY2(combo->currentIndex() == -1, qPrintable(combo->objectName()));
        }
        // OK with no list touched must write back the same codes, not anything taken from an empty
        // selection.
        QVERIFY(sheet.OnOkButton());
        QVERIFY2(RecordBytes(farm) == before, qPrintable(ByteDifferences(RecordBytes(farm), before)));
    }

    // The main frame's command opens the sheet on its farm, on dairy and beef
    // farms but not on crop farms.
    void mainFrameCommand() {
        // Starts the application with its main frame; a failed start stops the test.
        FrameCommandApp app;
        QVERIFY(app.Started());
        CMainFrame& frame = app.Frame();
        frame.m_farmRecord = OddFarm(1);
        // The command opens the sheet on the frame's own record, so the nitrification typed there
        // reaches m_farmRecord after OK.
        QVERIFY(app.RunSheetCommand<CPstSheet>(&CMainFrame::OnFeedInformation, [](CPstSheet& sheet) {
            sheet.SetActivePage(1);
            EnterInto(sheet.m_pasture2.m_nitrificationEdit, "0.8");
            sheet.OkButton()->click();
        }));
        QCOMPARE(frame.m_farmRecord.NitrificationAdjustment, 0.8f);
        // The sheet commands on the menu: enabled on a dairy or beef farm,
        // not on a crop farm.
        FarmLoaded = 1;
        // Type 1 is the crop farm here: both sheet commands are disabled for it and enabled for
        // types 2 and 3.
        for (int type : {1, 2, 3}) {
            frame.m_farmType = type;
            frame.UpdateCommandUI();
            QCOMPARE(frame.Action(Command::FeedInformation)->isEnabled(), type != 1);
            QCOMPARE(frame.Action(Command::HerdInformation)->isEnabled(), type != 1);
        }
    }
};

// The moc output is included because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(FeedSheetTest)
#include "feed_sheet_test.moc"
