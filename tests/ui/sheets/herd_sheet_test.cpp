// The herd and facility sheet: every field into its FarmRecord member in
// metric and English units, range refusals with the framework's messages and
// the focus back in the field, Cancel, the record byte for byte after OK
// without edits, codes outside their lists kept, the breed written at once,
// the calving month, the beef diet warning and the main frame's command.
#include "ui/sheets/herd_sheet.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <cstddef>
#include <cstring>
#include <limits>
#include <memory>

#include "farmdata/platform.h"
#include "farmdata/weather_file.h"
#include "support/control_names.h"
#include "support/frame_command.h"
#include "support/sheet_fixture.h"
#include "support/ui_support.h"
#include "ui/num_edit.h"

using namespace ui_testing;
using namespace ui_testing::controls;

namespace {

// A farm whose values do not survive display rounding and unit conversion:
// whatever the sheet writes back without an edit must be these bits.
FarmRecord OddFarm(int farmType, int unitSystem) {
    FarmRecord farm;
    std::memset(&farm, 0, sizeof farm);
    farm.FarmType = farmType;
    farm.UnitSystem = static_cast<std::int8_t>(unitSystem);
    farm.Cows = farmType == 4 ? 0 : 123;  // a backgrounding farm keeps no cows: its page refuses any
    farm.OlderHeifers = 45;
    farm.YoungHeifers = 41;
    farm.Breed = 2;
    farm.TargetMilk = 87.654321f;
    farm.FirstLactationPercent = 33.3333f;
    farm.CalvingStrategy = 1;
    farm.ForageUse = 1;
    farm.ProteinFeedingLevel = 97.77f;
    farm.Stockers = 210;
    farm.FinishingCattle = 199;
    farm.CalvingMonth = 4;
    farm.CowHousing = 6;
    farm.HeiferHousing = 2;
    farm.MiscElectricityUse = 123.456f;
    farm.SolarPanels = 2.5f;
    farm.BarnMethaneCapture = 12.345f;
    farm.ManureAcidification = 1;
    farm.ElectricalEfficiencyAdjustment = 0.987654f;
    farm.CoolingLevel = 2;
    farm.WeaningWeight = 200.0f;
    farm.InitialFinishWeight = 300.0f;
    farm.FinalFinishWeight = 500.0f;
    return farm;
}

// The record members the sheet writes, by name.
const QMap<QString, RecordMember>& Members() {
    static const QMap<QString, RecordMember> members = {
        {"Cows", {offsetof(FarmRecord, Cows), 4, 'i'}},
        {"OlderHeifers", {offsetof(FarmRecord, OlderHeifers), 4, 'i'}},
        {"YoungHeifers", {offsetof(FarmRecord, YoungHeifers), 4, 'i'}},
        {"Breed", {offsetof(FarmRecord, Breed), 4, 'i'}},
        {"TargetMilk", {offsetof(FarmRecord, TargetMilk), 4, 'f'}},
        {"FirstLactationPercent", {offsetof(FarmRecord, FirstLactationPercent), 4, 'f'}},
        {"CalvingStrategy", {offsetof(FarmRecord, CalvingStrategy), 4, 'i'}},
        {"ForageUse", {offsetof(FarmRecord, ForageUse), 1, 'b'}},
        {"ProteinFeedingLevel", {offsetof(FarmRecord, ProteinFeedingLevel), 4, 'f'}},
        {"Stockers", {offsetof(FarmRecord, Stockers), 4, 'i'}},
        {"FinishingCattle", {offsetof(FarmRecord, FinishingCattle), 4, 'i'}},
        {"CalvingMonth", {offsetof(FarmRecord, CalvingMonth), 4, 'i'}},
        {"CowHousing", {offsetof(FarmRecord, CowHousing), 1, 'b'}},
        {"HeiferHousing", {offsetof(FarmRecord, HeiferHousing), 1, 'b'}},
        {"MiscElectricityUse", {offsetof(FarmRecord, MiscElectricityUse), 4, 'f'}},
        {"SolarPanels", {offsetof(FarmRecord, SolarPanels), 4, 'f'}},
        {"BarnMethaneCapture", {offsetof(FarmRecord, BarnMethaneCapture), 4, 'f'}},
        {"ManureAcidification", {offsetof(FarmRecord, ManureAcidification), 1, 'b'}},
        {"ElectricalEfficiencyAdjustment", {offsetof(FarmRecord, ElectricalEfficiencyAdjustment), 4, 'f'}},
    };
    return members;
}

double ValueOf(const FarmRecord& farm, const RecordMember& member) {
    return RecordValue(farm, member.offset, member.kind);
}

}  // namespace

class HerdSheetTest : public QObject {
    Q_OBJECT

private slots:
    void pagesByFarmType_data() {
        QTest::addColumn<int>("farmType");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("dairy") << 2 << QStringList{"Animals", "Facilities"};
        QTest::newRow("beef") << 3 << QStringList{"Herd/Facilities", "Facilities"};
        QTest::newRow("backgrounding") << 4 << QStringList{"Herd/Facilities", "Facilities"};
    }
    void pagesByFarmType() {
        QFETCH(int, farmType);
        QFETCH(QStringList, captions);
        FarmRecord farm = OddFarm(farmType, 1);
        CHerdSheet sheet(farm);
        QCOMPARE(sheet.windowTitle(), QStringLiteral("Animal and Facility Information"));
        QCOMPARE(TabTexts(sheet), captions);
        // No Apply and no Help: the sheet's buttons are OK and Cancel.
        QCOMPARE(sheet.OkButton()->text(), QStringLiteral("OK"));
        QVERIFY(sheet.OkButton()->isDefault());
        QVERIFY(sheet.findChild<QPushButton*>(QString::fromLatin1(kApplyButton)) == nullptr);
    }

    // One row per field: farm type, unit system, page, control, what is typed
    // (a list position for a combo box), the member and what it holds after OK.
    void fields_data() {
        QTest::addColumn<int>("farmType");
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("member");
        QTest::addColumn<double>("stored");
        for (int units : {1, 2}) {
            const char* u = units == 1 ? "metric" : "English";
            auto row = [&](const char* name, int type, int page, const char* control, const char* typed,
                           const char* member, double stored) {
                QTest::newRow(QStringLiteral("%1 %2").arg(QLatin1String(name), QLatin1String(u)).toLatin1())
                    << type << units << page << control << typed << member << stored;
            };
            row("dairy cows", 2, 0, herd::kCows, "150", "Cows", 150);
            row("dairy older heifers", 2, 0, herd::kOlderHeifers, "5000", "OlderHeifers", 5000);
            row("dairy young heifers", 2, 0, herd::kYoungHeifers, "0", "YoungHeifers", 0);
            row("dairy breed Jersey", 2, 0, herd::kBreed, "6", "Breed", 7);
            row("dairy first lactation", 2, 0, herd::kFirstLactation, "35", "FirstLactationPercent", 35);
            row("dairy calving fall", 2, 0, herd::kCalvingStrategy, "2", "CalvingStrategy", 2);
            row("dairy forage high", 2, 0, herd::kForageUse, "0", "ForageUse", 0);
            row("dairy protein", 2, 0, herd::kProteinLevel, "110", "ProteinFeedingLevel", 110);
            row("beef cows", 3, 0, herd::kCows, "250", "Cows", 250);
            row("beef heifers", 3, 0, herd::kOlderHeifers, "60", "OlderHeifers", 60);
            row("beef stockers", 3, 0, herd::kStockers, "300", "Stockers", 300);
            row("beef finishing", 4, 0, herd::kFinishing, "450", "FinishingCattle", 450);
            row("beef breed user defined", 3, 0, herd::kBreed, "7", "Breed", 8);
            row("beef first lactation", 3, 0, herd::kFirstLactation, "18", "FirstLactationPercent", 18);
            row("beef forage low", 4, 0, herd::kForageUse, "1", "ForageUse", 1);
            row("beef protein", 3, 0, herd::kProteinLevel, "90", "ProteinFeedingLevel", 90);
            for (int type : {2, 3}) {
                const char* kind = type == 2 ? "dairy" : "beef";
                auto facility = [&](const char* name, const char* control, const char* typed,
                                    const char* member, double stored) {
                    QTest::newRow(QStringLiteral("%1 %2 %3")
                                      .arg(QLatin1String(kind), QLatin1String(name), QLatin1String(u))
                                      .toLatin1())
                        << type << units << 1 << control << typed << member << stored;
                };
                facility("cow housing pit", facilities::kCowHousing, "8", "CowHousing", 8);
                facility("heifer housing", facilities::kHeiferHousing, "7", "HeiferHousing", 7);
                facility("misc electricity", facilities::kMiscElectricity, "250.5", "MiscElectricityUse",
                         250.5);
                facility("solar panels", facilities::kSolarPanels, "24", "SolarPanels", 24);
                facility("methane capture", facilities::kMethaneCapture, "100", "BarnMethaneCapture", 100);
                facility("acidification no", facilities::kAcidification, "0", "ManureAcidification", 0);
                facility("electricity use", facilities::kElectricityUse, "1.25",
                         "ElectricalEfficiencyAdjustment", 1.25);
            }
        }
        // The milk target: shown x milk factor / 100 per cow and year.
        QTest::newRow("dairy milk metric") << 2 << 1 << 0 << herd::kMilkProduction << "9500"
                                           << "TargetMilk" << 95.0;
        QTest::newRow("dairy milk English") << 2 << 2 << 0 << herd::kMilkProduction << "20000"
                                            << "TargetMilk" << double(20000.0f * 0.439532f / 100.0f);
    }
    void fields() {
        QFETCH(int, farmType);
        QFETCH(int, units);
        QFETCH(int, page);
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, member);
        QFETCH(double, stored);
        SheetOnFarm<CHerdSheet> opened(OddFarm(farmType, units));
        QVERIFY2(EnterOnPage(opened.sheet, page, control, typed), qPrintable(control));
        QVERIFY(opened.sheet.OnOkButton());
        QCOMPARE(opened.log.messages(), QStringList());
        const RecordMember place = Members().value(member);
        QCOMPARE(float(ValueOf(opened.farm, place)), float(stored));
        // Nothing else changed.
        QCOMPARE(opened.Changes({place}), QString());
    }

    void milkTargetShownInTheFarmUnits() {
        for (int units : {1, 2}) {
            FarmRecord farm = OddFarm(2, units);
            farm.TargetMilk = 90.0f;
            CHerdSheet sheet(farm);
            sheet.resize(600, 400);
            sheet.SetActivePage(0);
            const float shown = 9000.0f / (units == 2 ? 0.439532f : 1.0f);
            QCOMPARE(sheet.m_herdFacility.m_milkEdit->text().trimmed(), CNumEdit::FormatFixed(shown, 0, 0));
            QCOMPARE(sheet.m_herdFacility.m_milkUnit->text(),
                     units == 2 ? QStringLiteral("lbs/cow/year") : QStringLiteral("liters/cow/year"));
        }
    }

    // The milk target is held within 100-35000 litres per cow and year in
    // either unit: in English units the same amounts in pounds, and a target
    // stored at a bound passes untouched.
    void milkLimit_data() {
        QTest::addColumn<int>("units");
        QTest::addColumn<float>("target");   // stored, hundreds of litres
        QTest::addColumn<QString>("typed");  // empty: left as shown
        QTest::addColumn<QString>("message");
        QTest::addColumn<float>("stored");
        const QString metric = "Target milk production: Enter a number between 100 and 35000.";
        const QString english = "Target milk production: Enter a number between 228 and 79630.";
        QTest::newRow("metric least") << 1 << 90.0f << "100"
                                      << "" << 1.0f;
        QTest::newRow("metric most") << 1 << 90.0f << "35000"
                                     << "" << 350.0f;
        QTest::newRow("metric below") << 1 << 90.0f << "99" << metric << 90.0f;
        QTest::newRow("metric above") << 1 << 90.0f << "35001" << metric << 90.0f;
        QTest::newRow("pounds least") << 2 << 90.0f << "228"
                                      << "" << 228.0f * 0.439532f / 100.0f;
        QTest::newRow("pounds most") << 2 << 90.0f << "79630"
                                     << "" << 79630.0f * 0.439532f / 100.0f;
        QTest::newRow("pounds 40000") << 2 << 90.0f << "40000"
                                      << "" << 40000.0f * 0.439532f / 100.0f;
        QTest::newRow("pounds below") << 2 << 90.0f << "227" << english << 90.0f;
        QTest::newRow("pounds above") << 2 << 90.0f << "79631" << english << 90.0f;
        QTest::newRow("35000 litres untouched") << 2 << 350.0f << ""
                                                << "" << 350.0f;
        QTest::newRow("100 litres untouched") << 2 << 1.0f << ""
                                              << "" << 1.0f;
    }
    void milkLimit() {
        QFETCH(int, units);
        QFETCH(float, target);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(float, stored);
        MessageLog log;
        FarmRecord farm = OddFarm(2, units);
        farm.TargetMilk = target;
        CHerdSheet sheet(farm);
        QVERIFY(sheet.SetActivePage(0));
        if (!typed.isEmpty()) EnterInto(sheet.m_herdFacility.m_milkEdit, typed);
        QCOMPARE(sheet.OnOkButton(), message.isEmpty());
        QCOMPARE(log.messages(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(farm.TargetMilk, stored);
    }

    // "Select all, type -5" in a number field stores 5: Ctrl+A selects the
    // old number and the sign is still refused.
    void selectAllReplacesTheNumber() {
        MessageLog log;
        FarmRecord farm = OddFarm(2, 1);
        CHerdSheet sheet(farm);
        QVERIFY(ShowActive(sheet));
        CNumEdit* cows = sheet.m_herdFacility.m_cowsEdit;
        cows->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), cows);
        cows->setCursorPosition(cows->text().size() - 1);
        QTest::keyClick(cows, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(cows, QStringLiteral("-5"));
        QTest::keyClick(cows, Qt::Key_Return);
        QCOMPARE(log.messages(), QStringList());
        QVERIFY(!sheet.isVisible());
        QCOMPARE(farm.Cows, 5);
    }

    // A value outside its range: the framework's message, the focus back in
    // the field, nothing stored, the sheet still open; on OK and when
    // leaving the page alike.
    void refusals_data() {
        QTest::addColumn<int>("farmType");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");  // on OK
        // On leaving the page, after the field re-formatted its text as it
        // lost the focus; empty: the page may be left.
        QTest::addColumn<QString>("leaving");
        // In English units: 100-35000 litres in pounds, the whole pounds within them.
        const QString milkBounds = "Target milk production: Enter a number between 228 and 79630.";
        auto row = [](const char* name, int type, int page, const char* control, const char* typed,
                      const QString& message, const QString& leaving) {
            QTest::newRow(name) << type << page << control << typed << message << leaving;
        };
        row("milk 227", 2, 0, herd::kMilkProduction, "227", milkBounds, milkBounds);
        row("milk 79631", 2, 0, herd::kMilkProduction, "79631", milkBounds, milkBounds);
        row("cows", 2, 0, herd::kCows, "100000", "Cows: Enter an integer between 0 and 99999.",
            "Cows: Enter an integer between 0 and 99999.");
        // A head count holds no more than the cow count's column of the farm file.
        row("older heifers", 2, 0, herd::kOlderHeifers, "100000",
            "Older heifers: Enter an integer between 0 and 99999.",
            "Older heifers: Enter an integer between 0 and 99999.");
        row("young heifers", 2, 0, herd::kYoungHeifers, "100000",
            "Young heifers: Enter an integer between 0 and 99999.",
            "Young heifers: Enter an integer between 0 and 99999.");
        row("first lactation", 2, 0, herd::kFirstLactation, "91",
            "First lactation animals: Enter a number between 0 and 90.",
            "First lactation animals: Enter a number between 0 and 90.");
        // An emptied field stays empty when it loses the focus.
        row("emptied milk", 2, 0, herd::kMilkProduction, "", "Target milk production: Enter a number.",
            "Target milk production: Enter a number.");
        // "1.2.3" is no number: the field keeps it when it loses the focus.
        row("two points", 2, 1, facilities::kMiscElectricity, "1.2.3",
            "Miscellaneous electricity use: Enter a number.",
            "Miscellaneous electricity use: Enter a number.");
        row("methane capture", 3, 1, facilities::kMethaneCapture, "101",
            "Barn methane capture: Enter a number between 0 and 100.",
            "Barn methane capture: Enter a number between 0 and 100.");
        row("negative stockers", 3, 0, herd::kStockers, "-5",
            "Stocker cattle: Enter an integer between 0 and 99999.",
            "Stocker cattle: Enter an integer between 0 and 99999.");
        row("finishing words", 3, 0, herd::kFinishing, "ten", "Finishing cattle: Enter an integer.",
            "Finishing cattle: Enter an integer.");
        row("beef share", 4, 0, herd::kFirstLactation, "120",
            "First lactation cows: Enter a number between 0 and 100.",
            "First lactation cows: Enter a number between 0 and 100.");
    }
    void refusals() {
        QFETCH(int, farmType);
        QFETCH(int, page);
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, leaving);
        SheetOnFarm<CHerdSheet> opened(OddFarm(farmType, 2));
        CHerdSheet& sheet = opened.sheet;
        const QStringList& messages = opened.log.messages();
        QVERIFY(ShowActive(sheet));
        QWidget* field = FocusOnPage(sheet, page, control);
        QVERIFY(field != nullptr);
        EnterInto(field, typed);
        QCOMPARE(messages, QStringList());
        // OK (Enter in the field presses it).
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(messages, QStringList{message});
        QVERIFY(sheet.isVisible());
        QCOMPARE(opened.Changes(), QString());
        QTRY_COMPARE(QApplication::focusWidget(), field);
        // Leaving the page is refused the same way.
        sheet.TabControl()->setCurrentIndex(1 - page);
        if (leaving.isEmpty()) {
            QCOMPARE(messages, QStringList{message});
            QCOMPARE(sheet.GetActiveIndex(), 1 - page);
        } else {
            QCOMPARE(messages, (QStringList{message, leaving}));
            QCOMPARE(sheet.TabControl()->currentIndex(), page);
            QCOMPARE(sheet.GetActiveIndex(), page);
            QTRY_COMPARE(QApplication::focusWidget(), field);
        }
        QCOMPARE(opened.Changes(), QString());
        sheet.reject();
    }

    // Opening the sheet, visiting its pages and pressing OK leaves the
    // record byte for byte as it was, in both unit systems.
    void okWithoutEditsKeepsTheRecord_data() {
        QTest::addColumn<int>("farmType");
        QTest::addColumn<int>("units");
        for (int type : {2, 3, 4})
            for (int units : {1, 2})
                QTest::newRow(QStringLiteral("type %1 units %2").arg(type).arg(units).toLatin1())
                    << type << units;
    }
    void okWithoutEditsKeepsTheRecord() {
        QFETCH(int, farmType);
        QFETCH(int, units);
        // Every field of both pages visited (leaving a number field
        // re-formats it), the pages stored once more as the main frame does,
        // and a sheet whose pages were never shown.
        SheetOnFarm<CHerdSheet> opened(OddFarm(farmType, units));
        QCOMPARE(opened.OkWithoutEdits({0, 1, 0}), QString());
    }

    void cancelStoresNothing() {
        for (int type : {2, 4}) {
            FarmRecord farm = OddFarm(type, 2);
            const QByteArray before = RecordBytes(farm);
            CHerdSheet sheet(farm);
            sheet.SetActivePage(0);
            EnterInto(PageControl(sheet, 0, herd::kFirstLactation), "12");
            EnterInto(PageControl(sheet, 0, herd::kForageUse), "0");
            sheet.SetActivePage(1);
            EnterInto(PageControl(sheet, 1, facilities::kCowHousing), "3");
            EnterInto(PageControl(sheet, 1, facilities::kSolarPanels), "40");
            sheet.CancelButton()->click();
            QCOMPARE(sheet.result(), int(QDialog::Rejected));
            QVERIFY2(RecordBytes(farm) == before, qPrintable(ByteDifferences(RecordBytes(farm), before)));
        }
    }

    // Codes outside their lists stay unless the user changes that list; the
    // breed buttons need a breed.
    void codesOutsideTheirListsKept() {
        const int low = std::numeric_limits<int>::min();
        for (int type : {2, 3}) {
            for (int breed : {0, 9, -3, low}) {
                FarmRecord farm = OddFarm(type, 1);
                farm.Breed = breed;
                farm.CalvingStrategy = 3;
                farm.ForageUse = -56;
                farm.CowHousing = 9;
                farm.HeiferHousing = -1;
                farm.ManureAcidification = 2;
                const QByteArray before = RecordBytes(farm);
                CHerdSheet sheet(farm);
                sheet.SetActivePage(0);
                auto* breedList = qobject_cast<QComboBox*>(PageControl(sheet, 0, herd::kBreed));
                QCOMPARE(breedList->currentIndex(), -1);
                QWidget* breedButton =
                    PageControl(sheet, 0, type == 2 ? herd::kAnimalButton : herd::kBreedButton);
                QVERIFY(!breedButton->isEnabled());
                sheet.SetActivePage(1);
                QCOMPARE(
                    qobject_cast<QComboBox*>(PageControl(sheet, 1, facilities::kCowHousing))->currentIndex(),
                    -1);
                QVERIFY(sheet.OnOkButton());
                QVERIFY2(RecordBytes(farm) == before, qPrintable(ByteDifferences(RecordBytes(farm), before)));
                // Picking a breed enables its button.
                breedList->setCurrentIndex(0);
                QVERIFY(breedButton->isEnabled());
            }
        }
    }

    // The breed chosen when the breed dialog opens is written at once and
    // stays after Cancel.
    void breedWrittenAtOnce() {
        ModalWatcher watcher;  // cancels the breed dialog
        for (int type : {2, 3}) {
            FarmRecord farm = OddFarm(type, 1);
            CHerdSheet sheet(farm);
            sheet.SetActivePage(0);
            EnterInto(PageControl(sheet, 0, herd::kBreed), "3");
            EnterInto(PageControl(sheet, 0, herd::kFirstLactation), "10");
            qobject_cast<QPushButton*>(
                PageControl(sheet, 0, type == 2 ? herd::kAnimalButton : herd::kBreedButton))
                ->click();
            QCOMPARE(farm.Breed, 4);
            sheet.CancelButton()->click();
            QCOMPARE(farm.Breed, 4);
            QCOMPARE(farm.FirstLactationPercent, 33.3333f);
        }
    }

    void backgroundingPage() {
        for (int type : {3, 4}) {
            FarmRecord farm = OddFarm(type, 1);
            CHerdSheet sheet(farm);
            sheet.show();
            QVERIFY(QTest::qWaitForWindowExposed(&sheet));
            const CBeefHerd& page = sheet.m_beefHerd;
            QCOMPARE(page.m_dietButton->isVisible(), type == 4);
            QCOMPARE(page.m_cowsEdit->isEnabled(), type != 4);
            QCOMPARE(page.m_heifersEdit->isEnabled(), type != 4);
            QCOMPARE(page.m_cowsLabel->isEnabled(), type != 4);
            QCOMPARE(page.m_heifersLabel->isEnabled(), type != 4);
            QVERIFY(!page.m_dietWarning->isVisible());
            QVERIFY(!sheet.m_herdFeed.m_electricityEdit->isVisible());
            sheet.reject();
        }
    }

    // The stocker and finishing counts, plain fields, stand right-aligned as
    // the number fields of the beef page do (those pad their numbers).
    void beefCountsRightAligned() {
        FarmRecord farm = OddFarm(3, 1);
        CHerdSheet sheet(farm);
        const CBeefHerd& page = sheet.m_beefHerd;
        for (const QLineEdit* edit : {page.m_stockersEdit, page.m_finishingEdit})
            QVERIFY2(edit->alignment() & Qt::AlignRight, qPrintable(edit->objectName()));
    }

    // The calving month steps round the year with the scroll bar's arrows and
    // is stored as the month number.
    void calvingMonthSteps() {
        FarmRecord farm = OddFarm(3, 1);
        farm.CalvingMonth = 12;
        CHerdSheet sheet(farm);
        sheet.SetActivePage(0);
        QLineEdit* field = qobject_cast<QLineEdit*>(PageControl(sheet, 0, herd::kCalvingMonth));
        QScrollBar* arrows = qobject_cast<QScrollBar*>(PageControl(sheet, 0, herd::kCalvingMonthArrows));
        QVERIFY(field != nullptr && arrows != nullptr);
        QVERIFY(field->isReadOnly());
        QCOMPARE(field->text(), QStringLiteral("  December  "));
        arrows->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(field->text(), QStringLiteral("  January   "));
        arrows->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        arrows->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(field->text(), QStringLiteral("  November  "));
        for (int step = 0; step < 5; ++step) arrows->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(sheet.m_beefHerd.m_calvingMonth, 4);
        // Leaving the page and coming back keeps the month.
        QVERIFY(sheet.SetActivePage(1));
        QVERIFY(sheet.SetActivePage(0));
        QCOMPARE(field->text(), QStringLiteral("  April     "));
        QVERIFY(sheet.OnOkButton());
        QCOMPARE(farm.CalvingMonth, 4);
        // On a southern-hemisphere farm the model year starts in July.
        const int hemisphere = SouthernHemisphere;
        SouthernHemisphere = 1;
        farm.CalvingMonth = 1;
        CHerdSheet southern(farm);
        southern.SetActivePage(0);
        SouthernHemisphere = hemisphere;
        QCOMPARE(qobject_cast<QLineEdit*>(PageControl(southern, 0, herd::kCalvingMonth))->text(),
                 QStringLiteral("  July      "));
    }

    void beefDietWarning_data() {
        QTest::addColumn<float>("background");  // kg DM/head/day, spread over the five feeds
        QTest::addColumn<float>("finish");
        QTest::addColumn<float>("weaning");
        QTest::addColumn<bool>("warning");
        // Background weight (200 + 300) / 2 = 250: bounds 5 and 7.25.
        QTest::newRow("background 5") << 5.0f << 0.0f << 200.0f << false;
        QTest::newRow("background 8") << 8.0f << 0.0f << 200.0f << true;
        QTest::newRow("background 4.9") << 4.9f << 0.0f << 200.0f << true;
        QTest::newRow("none assigned") << 0.0f << 0.0f << 200.0f << false;
        // Weaning weight 0: background weight 0.6 x 300 = 180, bounds 3.6 and 5.22.
        QTest::newRow("weaning 0, 5") << 5.0f << 0.0f << 0.0f << false;
        QTest::newRow("weaning 0, 5.3") << 5.3f << 0.0f << 0.0f << true;
        QTest::newRow("weaning 0, 3.5") << 3.5f << 0.0f << 0.0f << true;
        // Finish weight (300 + 500) / 2 = 400: bounds 7.6 and 11.2.
        QTest::newRow("finish 9") << 0.0f << 9.0f << 200.0f << false;
        QTest::newRow("finish 7") << 0.0f << 7.0f << 200.0f << true;
        QTest::newRow("finish 12") << 0.0f << 12.0f << 200.0f << true;
    }
    void beefDietWarning() {
        QFETCH(float, background);
        QFETCH(float, finish);
        QFETCH(float, weaning);
        QFETCH(bool, warning);
        ModalWatcher watcher;  // cancels the diet dialog
        FarmRecord farm = OddFarm(4, 1);
        farm.WeaningWeight = weaning;
        for (int feed = 1; feed <= 5; ++feed) {
            farm.BeefAssignedDiet(1, feed) = background / 5.0f;
            farm.BeefAssignedDiet(2, feed) = finish / 5.0f;
        }
        QCOMPARE(BeefDietInadequate(farm), warning);
        // After "Specify diet" the page shows the warning or hides it.
        CHerdSheet sheet(farm);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        sheet.m_beefHerd.m_dietButton->click();
        QCOMPARE(sheet.m_beefHerd.m_dietWarning->isVisible(), warning);
        sheet.reject();
    }

    // The main frame's command opens the sheet on its farm and keeps what OK stored.
    void mainFrameCommand() {
        FrameCommandApp app;
        QVERIFY(app.Started());
        CMainFrame& frame = app.Frame();
        frame.m_farmRecord = OddFarm(2, 1);
        QVERIFY(app.RunSheetCommand<CHerdSheet>(&CMainFrame::OnHerdInformation, [](CHerdSheet& sheet) {
            EnterInto(sheet.m_herdFacility.m_cowsEdit, "321");
            sheet.OkButton()->click();
        }));
        QCOMPARE(frame.m_farmRecord.Cows, 321);
    }
};

QTEST_MAIN(HerdSheetTest)
#include "herd_sheet_test.moc"
