// The manure sheet and its digester and compost dialogs: every field into its
// FarmRecord member in metric and English units, the enabling rules between
// the controls and the storage type they leave, the storage capacity, the
// scroll steps, the imported-manure presets, the writes made at once and
// what Cancel puts back, the
// record byte for byte after OK without edits, codes outside their lists,
// range refusals, and a farm edited through the sheet, saved, read back and
// run for a year.
#include "ui/sheets/manure_sheet.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <cstddef>
#include <cstring>
#include <limits>

#include "farmdata/farm_file.h"
#include "farmdata/platform.h"
#include "support/control_names.h"
#include "support/frame_command.h"
#include "support/sheet_fixture.h"
#include "support/ui_support.h"
#include "tests/tools/run_farm.h"
#include "ui/num_edit.h"
#include "ui/sheets/manure_dialogs.h"

using namespace ui_testing;
using namespace ui_testing::controls;

namespace {

// A selection of the enabling rules' table: the control and the position
// chosen in it.
QString Pick(const char* control, const char* position) {
    // Joins the two parts with '=', which enablingRules later splits on, so a control name used
    // here must not itself contain '='; for example, Pick("x", "3") gives "x=3".
    return QString::fromLatin1(control) + u'=' + QLatin1String(position);
}

// A farm whose values do not survive display rounding and unit conversion,
// with bedding that differs between the groups.
FarmRecord OddFarm(int unitSystem) {
    FarmRecord farm;
    // Zeroes every byte, padding included, before any member is set. Copies of this record then
    // compare equal byte for byte, and every member the function leaves unset reads as zero.
    std::memset(&farm, 0, sizeof farm);
    farm.FarmType = 2;
    farm.UnitSystem = static_cast<std::int8_t>(unitSystem);
    farm.CollectionMethod = 3;
    farm.ApplicationMethod = 2;
    farm.ManureType = 5;
    farm.StoragePeriod = 3;
    farm.StorageType = 4;
    farm.Incorporation = 2;
    farm.ExportForm = 1;
    farm.ImportType = 2;
    farm.Digester = 1;
    // Group 6 holds code 4 while the other groups differ, so no single bedding code covers the
    // first system. ValueOf gives NaN for this row until a choice writes all six groups, and the
    // bedding test reads group 6's code in the combo.
    const std::int8_t bedding[6] = {2, 3, 5, 5, 5, 4};
    for (int g = 1; g <= 6; ++g) farm.BeddingType(g) = bedding[g - 1];
    // Values with four or more decimals. okWithoutEditsKeepsTheRecord expects them back unchanged
    // after OK, although the fields show them rounded, as the diameter shows 10.5 as "10.50".
    farm.StorageDiameter = 12.3456f;
    farm.StorageDepth = 3.14159f;
    // ImportedManure is held in hundreds of tonnes. unitLabels expects 1.23456 to show as 123 t,
    // or as 136 tons in English units (123.456 × 1.1023 ≈ 136.08).
    farm.ImportedManure = 1.23456f;
    farm.ImportedDryMatter = 11.111f;
    farm.ImportedNitrogen = 3.33333f;
    farm.ImportedOrganicNitrogen = 66.6666f;
    farm.ImportedPhosphorus = 0.777777f;
    farm.ImportedPotassium = 2.22222f;
    farm.ExportedManure = 12.3456f;
    farm.BeddingAmount = 1.23456f;
    farm.SolidsRemoved = 7.654f;
    // DigesterParameters counts from 1. This fills 10.123456, 20.123456 and so on up to
    // 100.123456, a different value in each slot, so a write to the wrong slot stands out.
    for (int i = 1; i <= 10; ++i) farm.DigesterParameters(i) = 10.0f * i + 0.123456f;
    farm.CollectionMethod2 = 4;
    farm.ApplicationMethod2 = 3;
    farm.ManureType2 = 2;
    farm.StoragePeriod2 = 4;
    farm.StorageType2 = 3;
    farm.Incorporation2 = 3;
    // The second system's bedding alternates 6 in odd groups and 5 in even groups, so it also has
    // no single code. The bedding test checks that it stays like this when the first system's
    // bedding is chosen.
    for (int g = 1; g <= 6; ++g) farm.BeddingType2(g) = static_cast<std::int8_t>(g % 2 == 0 ? 5 : 6);
    farm.StorageDiameter2 = 7.77777f;
    farm.StorageDepth2 = 1.23456f;
    farm.BeddingAmount2 = 2.46802f;
    farm.SecondSystemShare = 33.3333f;
    // The temperature codes 1 and 2 are the combo indices that compostLists expects to see
    // selected (max at index 1, min at index 2).
    farm.TurningTemperatureMax = 1;
    farm.TurningTemperatureMin = 2;
    farm.StackCover = 1;
    // A start month is stored even though compostLists finds its combo hidden; OK there leaves it
    // at 7.
    farm.CompostStartMonth = 7;
    farm.PileTurned = 1;
    farm.TargetMoisture = 2;
    farm.TargetCarbonNitrogen = 3;
    farm.AddedMaterial = 4;
    farm.AddedMaterialNitrogen = 0.456789f;
    farm.AddedMaterialCarbonNitrogen = 87.6543f;
    farm.AddedMaterialMoisture = 14.321f;
    // AddedMaterial 4 is the user-defined material, whose own values these four members hold. In
    // English units the compost tests read the 0.135 g/cm³ density as 8.429 lb/ft³ (0.135 × 62.434
    // ≈ 8.4286).
    farm.AddedMaterialDensity = 0.135f;
    return farm;
}

// The record members the sheet and its dialogs write, by name: a bedding
// row is an int8 in every byte of its size.
#define MEMBER(name, kind)                                             \
    {                                                                  \
#name, {                                                       \
            offsetof(FarmRecord, name), sizeof(FarmRecord::name), kind \
        }                                                              \
    }
// ELEMENT addresses one float of an array member, counting from 1. DigesterCapacity, at index 5,
// lies 4 × sizeof(float) = 16 bytes past the start of DigesterParameters and is one float wide.
// MEMBER instead takes the whole member, using its own name as the key.
#define ELEMENT(label, name, index)                                                      \
    {                                                                                    \
        label, {                                                                         \
            offsetof(FarmRecord, name) + (index - 1) * sizeof(float), sizeof(float), 'f' \
        }                                                                                \
    }

// Built once, on the first call, as a function-local static and then shared by every test. The key
// is the name the data tables put in their member column. The kind letter ('b', 'i' or 'f') is
// passed on to RecordValue with the offset. Only slots 1, 4, 5, 6, 8 and 9 of DigesterParameters
// have names here: the six fields digesterFields types into.
const QMap<QString, RecordMember>& Members() {
    static const QMap<QString, RecordMember> members = {
        MEMBER(CollectionMethod, 'b'),
        MEMBER(ApplicationMethod, 'b'),
        MEMBER(ManureType, 'b'),
        MEMBER(StoragePeriod, 'b'),
        MEMBER(StorageType, 'i'),
        MEMBER(Incorporation, 'i'),
        MEMBER(ExportForm, 'i'),
        MEMBER(ImportType, 'i'),
        MEMBER(Digester, 'i'),
        MEMBER(BeddingType, 'b'),
        MEMBER(StorageDiameter, 'f'),
        MEMBER(StorageDepth, 'f'),
        MEMBER(ImportedManure, 'f'),
        MEMBER(ImportedDryMatter, 'f'),
        MEMBER(ImportedNitrogen, 'f'),
        MEMBER(ImportedOrganicNitrogen, 'f'),
        MEMBER(ImportedPhosphorus, 'f'),
        MEMBER(ImportedPotassium, 'f'),
        MEMBER(ExportedManure, 'f'),
        MEMBER(BeddingAmount, 'f'),
        MEMBER(SolidsRemoved, 'f'),
        MEMBER(CollectionMethod2, 'b'),
        MEMBER(ApplicationMethod2, 'b'),
        MEMBER(ManureType2, 'b'),
        MEMBER(StoragePeriod2, 'b'),
        MEMBER(StorageType2, 'i'),
        MEMBER(Incorporation2, 'i'),
        MEMBER(BeddingType2, 'b'),
        MEMBER(StorageDiameter2, 'f'),
        MEMBER(StorageDepth2, 'f'),
        MEMBER(BeddingAmount2, 'f'),
        MEMBER(SecondSystemShare, 'f'),
        MEMBER(PileTurned, 'i'),
        MEMBER(TurningTemperatureMax, 'i'),
        MEMBER(TurningTemperatureMin, 'i'),
        MEMBER(StackCover, 'i'),
        MEMBER(CompostStartMonth, 'i'),
        MEMBER(TargetMoisture, 'i'),
        MEMBER(TargetCarbonNitrogen, 'i'),
        MEMBER(AddedMaterial, 'i'),
        MEMBER(AddedMaterialNitrogen, 'f'),
        MEMBER(AddedMaterialCarbonNitrogen, 'f'),
        MEMBER(AddedMaterialMoisture, 'f'),
        MEMBER(AddedMaterialDensity, 'f'),
        ELEMENT("DigesterLeakage", DigesterParameters, 1),
        ELEMENT("DigesterConversion", DigesterParameters, 4),
        ELEMENT("DigesterCapacity", DigesterParameters, 5),
        ELEMENT("DigesterGeneration", DigesterParameters, 6),
        ELEMENT("DigesterRunTime", DigesterParameters, 8),
        ELEMENT("DigesterWaterHeating", DigesterParameters, 9),
    };
    return members;
}

// Reads a member as a double. A 'b' member whose bytes disagree gives NaN, and NaN compares
// unequal to every expected value, so a row expecting one bedding code fails unless all six groups
// hold it. A one-byte 'b' member such as CollectionMethod skips the loop, because the loop starts
// at 1.
double ValueOf(const FarmRecord& farm, const RecordMember& member) {
    const char* bytes = reinterpret_cast<const char*>(&farm) + member.offset;
    if (member.kind == 'b') {
        // A bedding row holds one code in all six groups.
        for (std::size_t i = 1; i < member.size; ++i)
            if (bytes[i] != bytes[0]) return std::numeric_limits<double>::quiet_NaN();
    }
    // Every other case is passed to RecordValue with the member's offset and kind.
    return RecordValue(farm, member.offset, member.kind);
}

// Types into a field as a user does, or picks a list position; the control
// must be one of the two.
void Enter(QWidget* control, const QString& typed) {
    // qobject_cast of a null pointer gives null, so a control name that finds no widget fails this
    // check too. QVERIFY then returns from Enter before anything is typed.
    QVERIFY(qobject_cast<QComboBox*>(control) != nullptr || qobject_cast<QLineEdit*>(control) != nullptr);
    EnterInto(control, typed);
}

// The members of the given names.
QList<RecordMember> Named(const QStringList& names) {
    // Keeps the order of the names. A name missing from Members() yields QMap::value's
    // default-constructed RecordMember.
    QList<RecordMember> members;
    for (const QString& name : names) members << Members().value(name);
    return members;
}

}  // namespace

// Qt Test runs each private slot as a test, in declaration order. A slot named x_data supplies the
// rows that slot x then runs once each.
class ManureSheetTest : public QObject {
    Q_OBJECT

private slots:
    void pages() {
        // A metric farm. The test checks only the title, the three tab labels in their order, and
        // that OK is the default button. Because OK is the default, Return in a field presses it,
        // as refusals does.
        FarmRecord farm = OddFarm(1);
        CManSheet sheet(farm);
        QCOMPARE(sheet.windowTitle(), QStringLiteral("Manure Handling Information"));
        QCOMPARE(TabTexts(sheet), (QStringList{"First system", "Second system", "Import / Export"}));
        QVERIFY(sheet.OkButton()->isDefault());
    }

    // One row per field: unit system, page, control, what is typed (a list
    // position for a combo box), the member and what it holds after OK.
    void fields_data() {
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("member");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QStringList>("also");  // members a handler changes with it
        // Every row is made twice, once for each unit system (1 metric, 2 English). The row name
        // carries the unit word so that names stay unique.
        for (int units : {1, 2}) {
            const bool english = units == 2;
            const char* u = english ? "English" : "metric";
            auto row = [&](const char* name, int page, const char* control, const char* typed,
                           const char* member, double stored, const QStringList& also = {}) {
                QTest::newRow(QStringLiteral("%1 %2").arg(QLatin1String(name), QLatin1String(u)).toLatin1())
                    << units << page << control << typed << member << stored << also;
            };
            // Metres per foot, 1/3.2808 ≈ 0.3048, in English units, and 1 in metric. Length rows
            // therefore expect what was typed, converted to metres.
            const float feet = english ? 1.0f / 3.2808f : 1.0f;
            // Combo rows type a list position and expect a code. For collection, position 4 stores
            // 6 and position 0 stores 2, so that list's codes run two above its positions. The
            // second system's loader row (position 1 → code 3) follows the same offset.
            row("1 collection flush", 0, kFirstSystem.collection, "4", "CollectionMethod", 6);
            row("1 collection hand", 0, kFirstSystem.collection, "0", "CollectionMethod", 2);
            // For application, incorporation, manure type, storage period, storage type and
            // bedding, the rows pair each position with the code one higher; for example,
            // application position 3 stores 4.
            row("1 application irrigation", 0, kFirstSystem.application, "3", "ApplicationMethod", 4);
            row("1 incorporation same day", 0, kFirstSystem.incorporation, "0", "Incorporation", 1);
            row("1 manure slurry", 0, kFirstSystem.manureType, "3", "ManureType", 4);
            row("1 storage period 12", 0, kFirstSystem.storagePeriod, "4", "StoragePeriod", 5);
            row("1 storage type flare", 0, kFirstSystem.storageType, "6", "StorageType", 7);
            row("1 bedding sand", 0, kFirstSystem.bedding, "2", "BeddingType", 3);
            // In English units the bedding amount is typed in lbs/day, so 3.5 × 0.453597 ≈ 1.5876
            // kg is stored. In metric, 3.5 stays 3.5.
            row("1 bedding amount", 0, kFirstSystem.beddingAmount, "3.5", "BeddingAmount",
                english ? double(3.5f * 0.453597f) : 3.5);
            // In English units, 12 ft stores 12 × 0.3048 = 3.6576 m. Below, 4.25 ft gives 1.2954
            // m, 8 ft 2.4384 m and 2.5 ft 0.762 m.
            row("1 diameter", 0, kFirstSystem.diameter, "12", "StorageDiameter",
                english ? double(12.0f * feet) : 12.0);
            row("1 depth", 0, kFirstSystem.depth, "4.25", "StorageDepth",
                english ? double(4.25f * feet) : 4.25);
            // Percentages and the digester choice are stored as typed in both unit systems.
            // Digester position 0 stores code 0, without the offset the other lists have.
            row("1 solids removed", 0, first_system::kSolidsRemoved, "25", "SolidsRemoved", 25);
            row("1 digester no", 0, first_system::kDigester, "0", "Digester", 0);
            row("2 collection loader", 1, kSecondSystem.collection, "1", "CollectionMethod2", 3);
            row("2 application band", 1, kSecondSystem.application, "1", "ApplicationMethod2", 2);
            // Liquid slurry goes to a lined earthen pit.
            row("2 manure liquid slurry", 1, kSecondSystem.manureType, "4", "ManureType2", 5,
                {"StorageType2"});
            row("2 incorporation none", 1, kSecondSystem.incorporation, "3", "Incorporation2", 4);
            // Storage type position 2 is the tank, code 3; this is the same type OddFarm gives the
            // second system.
            row("2 storage type tank", 1, kSecondSystem.storageType, "2", "StorageType2", 3);
            row("2 bedding chopped straw", 1, kSecondSystem.bedding, "5", "BeddingType2", 6);
            row("2 bedding amount", 1, kSecondSystem.beddingAmount, "1.25", "BeddingAmount2",
                english ? double(1.25f * 0.453597f) : 1.25);
            row("2 diameter", 1, kSecondSystem.diameter, "8", "StorageDiameter2",
                english ? double(8.0f * feet) : 8.0);
            row("2 depth", 1, kSecondSystem.depth, "2.5", "StorageDepth2",
                english ? double(2.5f * feet) : 2.5);
            // The share is a percentage, stored as typed.
            row("2 share", 1, second_system::kShare, "40", "SecondSystemShare", 40);
            // 150 t stores 1.5 hundred tonnes. 150 tons stores 150 / 1.1023 / 100 ≈ 1.3608.
            row("3 imported", 2, import_export::kImported, "150", "ImportedManure",
                english ? double(150.0f / 1.1023f / 100.0f) : double(150.0f / 100.0f));
            // The composition fields are percentages and are stored as typed whatever the unit
            // system.
            row("3 dry matter", 2, import_export::kDryMatter, "12.5", "ImportedDryMatter", 12.5);
            row("3 nitrogen", 2, import_export::kNitrogen, "4.25", "ImportedNitrogen", 4.25);
            row("3 organic nitrogen", 2, import_export::kOrganicNitrogen, "55", "ImportedOrganicNitrogen",
                55);
            row("3 phosphorus", 2, import_export::kPhosphorus, "0.75", "ImportedPhosphorus", 0.75);
            row("3 potassium", 2, import_export::kPotassium, "2.5", "ImportedPotassium", 2.5);
            row("3 exported", 2, import_export::kExported, "30", "ExportedManure", 30);
            // This farm stacks none of its manure: compost is refused
            // (compostWithoutAStackIsRefusedAtOk).
            row("3 export form raw", 2, import_export::kExportForm, "0", "ExportForm", 0);
        }
    }
    void fields() {
        QFETCH(int, units);
        QFETCH(int, page);
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, member);
        QFETCH(double, stored);
        QFETCH(QStringList, also);
        // Each row opens the sheet on a fresh OddFarm in its unit system, so the row's entry is
        // the only edit. The fixture holds the sheet, the record it edits, and a message log.
        SheetOnFarm<CManSheet> opened(OddFarm(units));
        // Selects the page and enters the text there. If this fails, the control's name is
        // printed.
        QVERIFY2(EnterOnPage(opened.sheet, page, control, typed), qPrintable(control));
        // OnOkButton is called directly. No message may be logged, so a refusal of the row's value
        // fails here.
        QVERIFY(opened.sheet.OnOkButton());
        QCOMPARE(opened.log.messages(), QStringList());
        // Compared as floats, because the members are floats and the expected conversions were
        // worked out in float.
        QCOMPARE(float(ValueOf(opened.farm, Members().value(member))), float(stored));
        // Only the liquid-slurry row lists another member, and that member must then hold 2, the
        // lined earthen pit the manure type switched it to.
        if (!also.isEmpty()) QCOMPARE(opened.farm.StorageType2, 2);
        // Changes is given the row's member together with those in `also`, and must report nothing
        // else.
        QCOMPARE(opened.Changes(Named(also + QStringList{member})), QString());
    }

    void unitLabels() {
        for (int units : {1, 2}) {
            FarmRecord farm = OddFarm(units);
            CManSheet sheet(farm);
            const bool english = units == 2;
            for (int page : {0, 1}) {
                // The page must be made active before its labels are read.
                sheet.SetActivePage(page);
                // m_manure2 is the first system's page (page 0) and m_manure3 the second's (page
                // 1). Both are read through their shared base type, so one set of checks covers
                // both pages.
                const auto& system = page == 0 ? static_cast<CManureSystemPage&>(sheet.m_manure2)
                                               : static_cast<CManureSystemPage&>(sheet.m_manure3);
                QCOMPARE(system.m_beddingUnit->text(),
                         english ? QStringLiteral("lbs/day") : QStringLiteral("kg/day"));
                QCOMPARE(system.m_depthUnit->text(), english ? QStringLiteral("ft") : QStringLiteral("m"));
                QCOMPARE(system.m_diameterUnit->text(), english ? QStringLiteral("ft") : QStringLiteral("m"));
                QCOMPARE(system.m_capacityUnit->text(),
                         english ? QStringLiteral("ton") : QStringLiteral("t"));
            }
            // Page 2 is Import / Export, held in m_manure1.
            sheet.SetActivePage(2);
            QCOMPARE(sheet.m_manure1.m_importedUnit->text(),
                     english ? QStringLiteral("ton") : QStringLiteral("t"));
            // 1.23456 hundred tonnes shown in whole tonnes or tons.
            QCOMPARE(sheet.m_manure1.m_importedEdit->text().trimmed(),
                     english ? QStringLiteral("136") : QStringLiteral("123"));
        }
    }

    // Selections against the enabled controls and the storage type stored.
    // `enabled` and `disabled` name controls of the page.
    void enablingRules_data() {
        // Each row starts from the same farm: OddFarm in metric with the second system made a
        // stack.
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("selections");  // control=position, in order
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QStringList>("disabled");
        QTest::addColumn<int>("storageType");  // stored code after OK
        QTest::addColumn<bool>("dimensionsCleared");
        // First-system rows start from OddFarm's storage type 4 and period code 3. Slurry keeps
        // type 4 and leaves every storage control enabled.
        QTest::newRow("1 slurry: bottom loaded pit")
            << 0 << QStringList{Pick(kFirstSystem.manureType, "3")}
            << QStringList{kFirstSystem.storageType, kFirstSystem.diameter, kFirstSystem.depth,
                           kFirstSystem.capacity}
            << QStringList{} << 4 << false;
        // Liquid slurry stores type 2 and keeps the dimensions, as the second-system row in fields
        // also expects.
        QTest::newRow("1 liquid slurry: lined earthen pit")
            << 0 << QStringList{Pick(kFirstSystem.manureType, "4")}
            << QStringList{kFirstSystem.diameter, kFirstSystem.depth, kFirstSystem.capacity} << QStringList{}
            << 2 << false;
        // Solid manure forces a stack (code 1). It greys the dimensions, their arrows and the
        // capacity, and zeroes diameter and depth at OK.
        QTest::newRow("1 solid: stack, dimensions cleared")
            << 0 << QStringList{Pick(kFirstSystem.manureType, "1")} << QStringList{kFirstSystem.storageType}
            << QStringList{kFirstSystem.diameter, kFirstSystem.depth, kFirstSystem.capacity,
                           kFirstSystem.diameterArrows, kFirstSystem.depthArrows}
            << 1 << true;
        // Choosing the stack directly (position 0) clears the dimensions just as solid manure
        // does.
        QTest::newRow("1 stack chosen")
            << 0 << QStringList{Pick(kFirstSystem.storageType, "0")} << QStringList{}
            << QStringList{kFirstSystem.diameter, kFirstSystem.depth, kFirstSystem.capacity} << 1 << true;
        // Period position 0 (no storage) also stores a stack. Unlike the two rows above, it greys
        // the type list as well and keeps the dimensions.
        QTest::newRow("1 no storage: stack, dimensions kept")
            << 0 << QStringList{Pick(kFirstSystem.storagePeriod, "0")} << QStringList{}
            << QStringList{kFirstSystem.storageType, kFirstSystem.diameter, kFirstSystem.depth,
                           kFirstSystem.capacity}
            << 1 << false;
        // Choosing a storage period again re-enables every storage control, and type position 5
        // then stores code 6.
        QTest::newRow("1 no storage, then 6 months")
            << 0
            << QStringList{Pick(kFirstSystem.storagePeriod, "0"), Pick(kFirstSystem.storagePeriod, "2"),
                           Pick(kFirstSystem.storageType, "5")}
            << QStringList{kFirstSystem.storageType, kFirstSystem.diameter, kFirstSystem.depth,
                           kFirstSystem.capacity}
            << QStringList{} << 6 << false;
        // Direct injection (application position 0) greys incorporation; the next row shows that
        // band spreading enables it again.
        QTest::newRow("1 direct injection")
            << 0 << QStringList{Pick(kFirstSystem.application, "0")} << QStringList{}
            << QStringList{kFirstSystem.incorporation} << 4 << false;
        QTest::newRow("1 band spreading")
            << 0 << QStringList{Pick(kFirstSystem.application, "0"), Pick(kFirstSystem.application, "1")}
            << QStringList{kFirstSystem.incorporation} << QStringList{} << 4 << false;
        // Bedding None greys the amount field.
        QTest::newRow("1 bedding none") << 0 << QStringList{Pick(kFirstSystem.bedding, "0")} << QStringList{}
                                        << QStringList{kFirstSystem.beddingAmount} << 4 << false;
        // Digester position 0 greys the digester button.
        QTest::newRow("1 digester no")
            << 0 << QStringList{Pick(first_system::kDigester, "0")} << QStringList{}
            << QStringList{first_system::kDigesterButton} << 4 << false;
        // Second system (a stack with 9 months' storage): storage type 1179,
        // diameter 1180, depth 1181, capacity 1184, pile type 1216, button 1215.
        QTest::newRow("2 stack with storage")
            << 1 << QStringList{}
            << QStringList{kSecondSystem.storageType, second_system::kPileType, second_system::kCompostButton}
            << QStringList{kSecondSystem.diameter, kSecondSystem.depth, kSecondSystem.capacity} << 1 << false;
        // With no storage, the second system keeps its stored stack, and the type list,
        // dimensions, pile type and compost button are all greyed.
        QTest::newRow("2 no storage: type list kept")
            << 1 << QStringList{Pick(kSecondSystem.storagePeriod, "0")} << QStringList{}
            << QStringList{kSecondSystem.storageType, kSecondSystem.diameter,   kSecondSystem.depth,
                           kSecondSystem.capacity,    second_system::kPileType, second_system::kCompostButton}
            << 1 << false;
        // Slurry on the second system stores type 4 and greys the pile type and the compost
        // button, which the stack rows enable.
        QTest::newRow("2 slurry: pit, no pile")
            << 1 << QStringList{Pick(kSecondSystem.manureType, "3")}
            << QStringList{kSecondSystem.storageType, kSecondSystem.diameter, kSecondSystem.depth,
                           kSecondSystem.capacity}
            << QStringList{second_system::kPileType, second_system::kCompostButton} << 4 << false;
        // A tank and then a stack again re-enables the pile type and the compost button, and
        // clears the dimensions at OK.
        QTest::newRow("2 tank then stack")
            << 1 << QStringList{Pick(kSecondSystem.storageType, "2"), Pick(kSecondSystem.storageType, "0")}
            << QStringList{second_system::kPileType, second_system::kCompostButton}
            << QStringList{kSecondSystem.diameter, kSecondSystem.depth, kSecondSystem.capacity} << 1 << true;
        // Direct injection greys the second system's incorporation as it does the first's; the
        // storage type stays 1.
        QTest::newRow("2 direct injection")
            << 1 << QStringList{Pick(kSecondSystem.application, "0")} << QStringList{}
            << QStringList{kSecondSystem.incorporation} << 1 << false;
        QTest::newRow("2 bedding none") << 1 << QStringList{Pick(kSecondSystem.bedding, "0")} << QStringList{}
                                        << QStringList{kSecondSystem.beddingAmount} << 1 << false;
    }
    void enablingRules() {
        QFETCH(int, page);
        QFETCH(QStringList, selections);
        QFETCH(QStringList, enabled);
        QFETCH(QStringList, disabled);
        QFETCH(int, storageType);
        QFETCH(bool, dimensionsCleared);
        // The log belongs to the test. No refusal may be shown for any row.
        MessageLog log;
        FarmRecord farm = OddFarm(1);
        farm.StorageType2 = 1;  // a stack with 9 months' storage
        CManSheet sheet(farm);
        // The row's page must be one the sheet has.
        QVERIFY(sheet.SetActivePage(page));
        for (const QString& selection : selections) {
            // Position 0 of the split is the control name and position 1 the list position.
            const QStringList parts = selection.split('=');
            Enter(PageControl(sheet, page, parts[0]), parts[1]);
        }
        for (const QString& name : enabled)
            QVERIFY2(PageControl(sheet, page, name)->isEnabled(), qPrintable(name));
        for (const QString& name : disabled)
            QVERIFY2(!PageControl(sheet, page, name)->isEnabled(), qPrintable(name));
        // Read after the selections and before OK, so a row that keeps the dimensions compares
        // with the record's values as the sheet found them.
        const float depth = page == 0 ? farm.StorageDepth : farm.StorageDepth2;
        const float diameter = page == 0 ? farm.StorageDiameter : farm.StorageDiameter2;
        QVERIFY(sheet.OnOkButton());
        QCOMPARE(log.messages(), QStringList());
        // The stored code is compared for the row's own system.
        QCOMPARE(page == 0 ? farm.StorageType : farm.StorageType2, storageType);
        QCOMPARE(page == 0 ? farm.StorageDepth : farm.StorageDepth2, dimensionsCleared ? 0.0f : depth);
        QCOMPARE(page == 0 ? farm.StorageDiameter : farm.StorageDiameter2,
                 dimensionsCleared ? 0.0f : diameter);
    }

    // Bedding "None" stores 0 kg; choosing a bedding writes all six groups,
    // leaving it alone keeps groups bedded apart.
    void bedding() {
        // English farm. The first system's bedding groups hold 2, 3, 5, 5, 5, 4.
        FarmRecord farm = OddFarm(2);
        CManSheet sheet(farm);
        sheet.SetActivePage(0);
        QCOMPARE(sheet.m_manure2.m_beddingCombo->currentIndex(), 3);  // group 6: code 4
        Enter(sheet.m_manure2.m_beddingCombo, "0");
        // Bedding None sets the amount field to 0 straight away, and OK stores that 0.
        QCOMPARE(sheet.m_manure2.m_beddingAmountEdit->GetValue(), 0.0f);
        QVERIFY(sheet.OnOkButton());
        QCOMPARE(farm.BeddingAmount, 0.0f);
        // Position 0 stores code 1 in all six groups, replacing the mixed codes.
        for (int g = 1; g <= 6; ++g) QCOMPARE(farm.BeddingType(g), std::int8_t(1));
        // The second system's alternating 6 and 5 are untouched.
        for (int g = 1; g <= 6; ++g) QCOMPARE(farm.BeddingType2(g), std::int8_t(g % 2 == 0 ? 5 : 6));
    }

    // The capacities worked out by hand: 3.1416 x 3 m x (10 m / 2)^2 =
    // 235.62 t, and 3.1416 x 10 ft x (20 ft / 2)^2 / 32.051 = 98.02 ton.
    void storageCapacity() {
        // The arguments are depth, diameter, and whether the units are English. The metric result
        // compares exactly with 235.62; the English one is checked to within 0.001.
        QCOMPARE(StorageCapacity(3.0f, 10.0f, false), 235.62f);
        QVERIFY(qAbs(StorageCapacity(10.0f, 20.0f, true) - 98.0188f) < 1e-3f);
        for (int units : {1, 2}) {
            FarmRecord farm = OddFarm(units);
            CManSheet sheet(farm);
            // The sheet must be shown and active for focus changes to reach its fields.
            QVERIFY(ShowActive(sheet));
            CManure2& page = sheet.m_manure2;
            page.m_diameterEdit->setFocus();
            Enter(page.m_diameterEdit, units == 1 ? "10" : "20");
            page.m_depthEdit->setFocus();
            Enter(page.m_depthEdit, units == 1 ? "3" : "10");
            page.m_diameterEdit->setFocus();  // the depth field loses the focus
            // 235.62 t shows as 236 and 98.02 tons as 98, in whole numbers.
            QCOMPARE(page.m_capacityEdit->text().trimmed(),
                     units == 1 ? QStringLiteral("236") : QStringLiteral("98"));
            QVERIFY(page.m_capacityEdit->isReadOnly());
            // Closes the sheet without storing anything before the next unit system opens a new
            // one.
            sheet.reject();
        }
    }

    void scrollSteps_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("depth");
        QTest::addColumn<bool>("up");
        QTest::addColumn<float>("value");
        QTest::addColumn<float>("stepped");
        // A metric depth of 3 m is 9.84 ft. Up expects 10 ft plus one foot, in metres: 3.048 +
        // 0.3048 = 3.3528. Down expects 9 ft minus one foot: 2.7432 − 0.3048 = 2.4384.
        QTest::newRow("metric depth 3 up") << false << true << true << 3.0f << 10.0f / 3.2808f + 0.3048f;
        QTest::newRow("metric depth 3 down") << false << true << false << 3.0f << 9.0f / 3.2808f - 0.3048f;
        // A metric diameter of 10.5 expects 11 + 0.3048 = 11.3048 going up and 10 − 0.3048 =
        // 9.6952 going down.
        QTest::newRow("metric diameter 10.5 up") << false << false << true << 10.5f << 11.0f + 0.3048f;
        QTest::newRow("metric diameter 10.5 down") << false << false << false << 10.5f << 10.0f - 0.3048f;
        // At 333 an upward step expects no change, and 0.2 m down expects 0 rather than a negative
        // depth.
        QTest::newRow("metric diameter at 333") << false << false << true << 333.0f << 333.0f;
        QTest::newRow("metric depth 0.2 down") << false << true << false << 0.2f << 0.0f;
        // English values step in whole feet: 9.5 up expects 11 and 20 down expects 19. At the
        // ends, 998.5 up expects 999 and 1 ft down expects 0.
        QTest::newRow("English depth 9.5 up") << true << true << true << 9.5f << 11.0f;
        QTest::newRow("English diameter 20 down") << true << false << false << 20.0f << 19.0f;
        QTest::newRow("English diameter 998.5 up") << true << false << true << 998.5f << 999.0f;
        QTest::newRow("English depth 1 down") << true << true << false << 1.0f << 0.0f;
    }
    void scrollSteps() {
        QFETCH(bool, english);
        QFETCH(bool, depth);
        QFETCH(bool, up);
        QFETCH(float, value);
        QFETCH(float, stepped);
        // The arguments are the value, up, depth (otherwise diameter) and English. The result is
        // compared exactly as a float.
        QCOMPARE(StepStorageDimension(value, up, depth, english), stepped);
    }

    // An arrow steps only its own field; the capacity follows; the stepped
    // value is stored.
    void scrollBarsStepTheirOwnField() {
        FarmRecord farm = OddFarm(1);
        // The same starting values as the metric rows of scrollSteps: depth 3, diameter 10.5.
        farm.StorageDepth = 3.0f;
        farm.StorageDiameter = 10.5f;
        CManSheet sheet(farm);
        sheet.SetActivePage(0);
        CManure2& page = sheet.m_manure2;
        // The depth bar's SliderSingleStepSub raises the depth, from 3 to 3.3528 m, as the "metric
        // depth 3 up" row does.
        page.m_depthScroll->triggerAction(QAbstractSlider::SliderSingleStepSub);
        const float depth = 10.0f / 3.2808f + 0.3048f;
        // The field shows two decimals, so the expected value goes through the same format and
        // parse before comparing.
        QCOMPARE(page.m_depthEdit->GetValue(), CNumEdit::ParseNumber(CNumEdit::FormatFixed(depth, 0, 2)));
        // The depth bar leaves the diameter alone.
        QCOMPARE(page.m_diameterEdit->text().trimmed(), QStringLiteral("10.50"));
        // SliderSingleStepAdd lowers the diameter from 10.5 to 9.6952, the "metric diameter 10.5
        // down" row, while the depth text stays as it was.
        page.m_diameterScroll->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(page.m_depthEdit->text().trimmed(), CNumEdit::FormatFixed(depth, 0, 2));
        const float diameter = 10.0f - 0.3048f;
        // The capacity follows the two fields' values, shown in whole tonnes.
        QCOMPARE(
            page.m_capacityEdit->text().trimmed(),
            CNumEdit::FormatFixed(
                StorageCapacity(page.m_depthEdit->GetValue(), page.m_diameterEdit->GetValue(), false), 0, 0));
        // Another scroll code shows the last stepped value again.
        page.m_diameterEdit->setText(QStringLiteral("55"));
        // With 55 typed in, a page step does not step from 55 but brings back 9.70.
        page.m_diameterScroll->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(page.m_diameterEdit->text().trimmed(), CNumEdit::FormatFixed(diameter, 0, 2));
        QVERIFY(sheet.OnOkButton());
        // OK stores the stepped values at full precision, 3.3528 and 9.6952, not their two-decimal
        // text.
        QCOMPARE(farm.StorageDepth, depth);
        QCOMPARE(farm.StorageDiameter, diameter);
    }

    void importPresets_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<float>>("composition");
        // Each row gives the type's list position, which is also the stored ImportType code. Then
        // come dry matter, nitrogen, organic nitrogen, phosphorus and potassium, in the order the
        // test compares them.
        QTest::newRow("Dairy") << 0 << QList<float>{10, 3.8f, 70, 0.8f, 2.4f};
        QTest::newRow("Poultry") << 1 << QList<float>{25, 5.0f, 60, 1.5f, 1.8f};
        QTest::newRow("Swine") << 2 << QList<float>{13, 4.7f, 50, 1.6f, 2.6f};
        QTest::newRow("Other") << 3 << QList<float>{15, 4.0f, 70, 1.0f, 2.5f};
    }
    void importPresets() {
        QFETCH(int, type);
        QFETCH(QList<float>, composition);
        FarmRecord farm = OddFarm(2);
        CManSheet sheet(farm);
        sheet.SetActivePage(2);
        CManure1& page = sheet.m_manure1;
        // English farm: 200 tons are typed before the type is chosen, and are later expected as
        // 200 / 1.1023 / 100 ≈ 1.8144 hundred tonnes.
        Enter(page.m_importedEdit, "200");
        Enter(page.m_importTypeCombo, QString::number(type));
        // The preset's dry matter shows, in two decimals, as soon as the type is chosen, before
        // OK.
        QCOMPARE(page.m_dryMatterEdit->text().trimmed(), CNumEdit::FormatFixed(composition[0], 0, 2));
        QVERIFY(sheet.OnOkButton());
        QCOMPARE(farm.ImportType, type);
        QCOMPARE(farm.ImportedDryMatter, composition[0]);
        QCOMPARE(farm.ImportedNitrogen, composition[1]);
        QCOMPARE(farm.ImportedOrganicNitrogen, composition[2]);
        QCOMPARE(farm.ImportedPhosphorus, composition[3]);
        QCOMPARE(farm.ImportedPotassium, composition[4]);
        // The exported share is not part of a preset and keeps OddFarm's value.
        QCOMPARE(farm.ExportedManure, 12.3456f);
        // The amount typed before the choice is kept.
        QCOMPARE(farm.ImportedManure, 200.0f / 1.1023f / 100.0f);
    }

    // The second system's storage period and pile type go into the record at
    // once (the compost dialog reads the pile type), but a Cancel of the sheet,
    // by its button or by Escape, leaves the record byte for byte as it was.
    void cancelLeavesTheRecord_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Escape") << true;
    }
    void cancelLeavesTheRecord() {
        QFETCH(bool, escape);
        FarmRecord farm = OddFarm(1);
        // The raw bytes are taken before the sheet exists, so anything the sheet writes straight
        // away counts against them.
        const QByteArray before = RecordBytes(farm);
        CManSheet sheet(farm);
        sheet.SetActivePage(1);
        // Period position 1 stores code 2 at once, and pile type position 0 stores PileTurned 0 at
        // once, as the next two checks show.
        Enter(PageControl(sheet, 1, kSecondSystem.storagePeriod), "1");
        Enter(PageControl(sheet, 1, second_system::kPileType), "0");
        QCOMPARE(farm.StoragePeriod2, std::int8_t(2));
        QCOMPARE(farm.PileTurned, 0);
        // Edits on both system pages, on top of the two written at once, all of which the cancel
        // must undo.
        Enter(PageControl(sheet, 1, second_system::kShare), "75");
        Enter(PageControl(sheet, 1, kSecondSystem.manureType), "4");
        sheet.SetActivePage(0);
        Enter(PageControl(sheet, 0, kFirstSystem.collection), "4");
        // reject() is what a QDialog calls when Escape is pressed.
        if (escape)
            sheet.reject();
        else
            sheet.CancelButton()->click();
        QCOMPARE(sheet.result(), int(QDialog::Rejected));
        // On failure, the message lists the bytes that differ.
        QVERIFY2(RecordBytes(farm) == before, qPrintable(ByteDifferences(RecordBytes(farm), before)));
    }

    // Opening the sheet, visiting every field and pressing OK leaves the
    // record as it was, also with codes outside their lists and a stack with
    // dimensions.
    void okWithoutEditsKeepsTheRecord_data() {
        QTest::addColumn<int>("units");
        QTest::addColumn<bool>("outOfList");
        // Four rows: two unit systems, each with and without out-of-list codes.
        for (int units : {1, 2})
            for (bool outOfList : {false, true})
                QTest::newRow(
                    QStringLiteral("units %1%2").arg(units).arg(outOfList ? " out of list" : "").toLatin1())
                    << units << outOfList;
    }
    void okWithoutEditsKeepsTheRecord() {
        QFETCH(int, units);
        QFETCH(bool, outOfList);
        FarmRecord farm = OddFarm(units);
        // Codes no list position gives: negative values, values too large, and the int and int8
        // minimums. Each must survive OK unchanged.
        if (outOfList) {
            farm.CollectionMethod = 9;
            farm.ApplicationMethod = -3;
            farm.ManureType = 0;
            farm.StoragePeriod = 1;  // no storage, yet a tank with dimensions
            farm.StorageType = std::numeric_limits<int>::min();
            farm.Incorporation = 77;
            farm.ExportForm = -1;
            farm.ImportType = 9;
            farm.Digester = 2;
            // Only group 6 is out of list; the groups still differ from one another.
            farm.BeddingType(6) = 0;
            farm.CollectionMethod2 = std::numeric_limits<std::int8_t>::min();
            farm.StoragePeriod2 = 6;
            farm.StorageType2 = 8;
            farm.BeddingType2(6) = 7;
            farm.PileTurned = 5;
            farm.AddedMaterial = 9;
            farm.TurningTemperatureMax = -1;
        }
        SheetOnFarm<CManSheet> opened(farm);
        // The pages are visited in the order 0, 1, 2 and back to 0 before OK. An empty result
        // means no difference.
        QCOMPARE(opened.OkWithoutEdits({0, 1, 2, 0}), QString());
        // The two dialogs too.
        CAnaDigester digester(opened.farm);
        QVERIFY(digester.OnOK());
        CCompstWndrw compost(opened.farm);
        QVERIFY(compost.OnOK());
        QCOMPARE(opened.Changes(), QString());
    }

    void refusals_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // The limit is 0 to 100, so 101 is just above it and 150 well above. The message names the
        // field and the range.
        QTest::newRow("solids removed") << 0 << first_system::kSolidsRemoved << "101"
                                        << "Manure solids removed: Enter a number between 0 and 100.";
        QTest::newRow("share") << 1 << second_system::kShare << "150"
                               << "Portion handled in secondary system: Enter a number between 0 and 100.";
        QTest::newRow("export") << 2 << import_export::kExported << "150"
                                << "Manure exported from farm: Enter a number between 0 and 100.";
        // An empty depth is refused as not a number rather than stored as 0.
        QTest::newRow("empty depth") << 0 << kFirstSystem.depth << ""
                                     << "Average depth: Enter a number.";
    }
    void refusals() {
        QFETCH(int, page);
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        SheetOnFarm<CManSheet> opened(OddFarm(1));
        // Shown and active, so that the key press and the focus go to real widgets.
        QVERIFY(ShowActive(opened.sheet));
        // Switches to the page and gives the field the focus.
        QWidget* field = FocusOnPage(opened.sheet, page, control);
        QVERIFY(field != nullptr);
        Enter(field, typed);
        // Return presses the default OK button. The refusal must keep the sheet open and log
        // exactly one message.
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(opened.log.messages(), QStringList{message});
        QVERIFY(opened.sheet.isVisible());
        // QTRY_COMPARE waits, because the focus may come back only after the event loop runs.
        QTRY_COMPARE(QApplication::focusWidget(), field);
        // Nothing is stored on a refusal.
        QCOMPARE(opened.Changes(), QString());
        opened.sheet.reject();
    }

    // Compost is made in a stack. A share exported as compost from a farm
    // with a herd whose manure systems stack none of their manure is refused
    // at OK, whichever page is on screen, saying why, on the Import / Export
    // page with the focus on the form and nothing stored, as the run would
    // stop on it; a stack in either system with a storage time and a share
    // of the manure, nothing exported, another form or a crop farm pass.
    void compostWithoutAStackIsRefusedAtOk_data() {
        QTest::addColumn<int>("storageType");    // the first system's (the second's: a tank)
        QTest::addColumn<int>("storagePeriod");  // the first system's
        QTest::addColumn<int>("storageType2");
        QTest::addColumn<float>("share2");    // [%]
        QTest::addColumn<float>("exported");  // [%]
        QTest::addColumn<int>("farmType");
        QTest::addColumn<bool>("refused");
        // First system a tank (type 4), second a tank (type 3): there is no stack anywhere, so the
        // row is refused.
        QTest::newRow("a tank") << 4 << 3 << 3 << 33.3333f << 12.3456f << 2 << true;
        // A stack in the first system whose period code is 1, no storage, still does not count.
        QTest::newRow("a stack hauled daily") << 1 << 1 << 3 << 33.3333f << 12.3456f << 2 << true;
        // A first-system stack that handles none of the manure, because the second system takes
        // 100%.
        QTest::newRow("a stack with no manure") << 1 << 3 << 3 << 100.0f << 12.3456f << 2 << true;
        // The first system's stack, with period 3 and two thirds of the manure, passes.
        QTest::newRow("the first system's stack") << 1 << 3 << 3 << 33.3333f << 12.3456f << 2 << false;
        // The second system's stack passes on a farm of type 3.
        QTest::newRow("the second system's stack") << 4 << 3 << 1 << 33.3333f << 12.3456f << 3 << false;
        // With nothing exported, the form does not matter.
        QTest::newRow("nothing exported") << 4 << 3 << 3 << 33.3333f << 0.0f << 2 << false;
        // A crop farm (type 1) passes with no stack at all.
        QTest::newRow("a crop farm") << 4 << 3 << 3 << 33.3333f << 12.3456f << 1 << false;
    }
    void compostWithoutAStackIsRefusedAtOk() {
        QFETCH(int, storageType);
        QFETCH(int, storagePeriod);
        QFETCH(int, storageType2);
        QFETCH(float, share2);
        QFETCH(float, exported);
        QFETCH(int, farmType);
        QFETCH(bool, refused);
        FarmRecord farm = OddFarm(1);
        farm.FarmType = farmType;
        // Form 2 is compost in every row.
        farm.ExportForm = 2;
        farm.ExportedManure = exported;
        farm.StorageType = storageType;
        farm.StoragePeriod = static_cast<std::int8_t>(storagePeriod);
        farm.StorageType2 = storageType2;
        farm.SecondSystemShare = share2;
        SheetOnFarm<CManSheet> opened(farm);
        QVERIFY(ShowActive(opened.sheet));
        // The sheet opens on page 0, so a refusal must move it to Import / Export.
        QCOMPARE(opened.sheet.GetActiveIndex(), 0);
        // Clicks the button, the path a user takes, rather than calling OnOkButton.
        opened.sheet.OkButton()->click();
        if (!refused) {
            QCOMPARE(opened.log.messages(), QStringList());
            QVERIFY(!opened.sheet.isVisible());
            QCOMPARE(opened.Changes(), QString());
            // A passing row closes the sheet and changes nothing, since no field was edited.
            return;
        }
        QCOMPARE(
            opened.log.messages(),
            QStringList{QStringLiteral("Form: Compost is made in a stack, and neither manure system stacks "
                                       "its manure, so the run would stop on it: choose another form, or a "
                                       "stack with a storage time.")});
        QVERIFY(opened.sheet.isVisible());
        // GetActivePage returns the page object itself.
        QCOMPARE(opened.sheet.GetActivePage(), &opened.sheet.m_manure1);
        QTRY_COMPARE(QApplication::focusWidget(), opened.sheet.m_manure1.m_exportFormCombo);
        QCOMPARE(opened.Changes(), QString());
        opened.sheet.reject();
    }

    // ---- The digester dialog -------------------------------------------------------------

    void digesterFields_data() {
        QTest::addColumn<int>("units");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("member");
        QTest::addColumn<float>("stored");
        for (int units : {1, 2}) {
            // Rows are named by member and unit system.
            auto row = [&](const char* control, const char* typed, const char* member, float stored) {
                QTest::newRow(QStringLiteral("%1 units %2").arg(QLatin1String(member)).arg(units).toLatin1())
                    << units << control << typed << member << stored;
            };
            // Stored as typed in either unit system.
            row(digester::kLeakage, "2.5", "DigesterLeakage", 2.5f);
            // Per Members(), conversion is parameter slot 4, capacity 5, generation 6, run time 8
            // and water heating 9.
            row(digester::kConversion, "45", "DigesterConversion", 45.0f);
            row(digester::kCapacity, "250", "DigesterCapacity", 250.0f);
            row(digester::kGeneration, "35", "DigesterGeneration", 35.0f);
            row(digester::kRunTime, "90", "DigesterRunTime", 90.0f);
            row(digester::kWaterHeating, "20", "DigesterWaterHeating", 20.0f);
        }
    }
    void digesterFields() {
        QFETCH(int, units);
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, member);
        QFETCH(float, stored);
        MessageLog log;
        FarmRecord farm = OddFarm(units);
        const QByteArray before = RecordBytes(farm);
        // The dialog works directly on farm; no sheet is involved.
        CAnaDigester dialog(farm);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Anaerobic Digester and Equipment"));
        // findChild finds the field by its object name.
        Enter(dialog.findChild<QWidget*>(control), typed);
        QVERIFY(dialog.OnOK());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(log.messages(), QStringList());
        QCOMPARE(float(ValueOf(farm, Members().value(member))), stored);
        // Only the typed member's bytes may differ from before.
        QCOMPARE(ChangedBytes(before, farm, Named({member})), QString());
    }

    void digesterRefusalAndCancel() {
        MessageLog log;
        FarmRecord farm = OddFarm(1);
        const QByteArray before = RecordBytes(farm);
        {
            // Scoped, so the dialog is destroyed before the record is compared.
            CAnaDigester dialog(farm);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            Enter(dialog.m_runTimeEdit, "120");
            // Return in the run time field with 120 presses OK, which refuses the value as above
            // 100.
            QTest::keyClick(dialog.m_runTimeEdit, Qt::Key_Return);
            QCOMPARE(log.messages(), QStringList{"Run time efficiency: Enter a number between 0 and 100."});
            QVERIFY(dialog.isVisible());
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog.m_runTimeEdit));
            // The capacity is edited after the refusal and the dialog is then rejected; neither
            // value may reach the record.
            Enter(dialog.m_capacityEdit, "5000");
            dialog.reject();
        }
        QVERIFY(RecordBytes(farm) == before);
    }

    // The digester button opens the dialog, enabled only with a digester;
    // what the dialog stores stays when the sheet is cancelled.
    void digesterFromTheSheet() {
        // ModalWatcher runs the handler on the next dialog that opens, and counts the dialogs it
        // sees.
        ModalWatcher watcher;
        FarmRecord farm = OddFarm(1);
        CManSheet sheet(farm);
        sheet.SetActivePage(0);
        // Enabled, because OddFarm's Digester is 1.
        QVERIFY(sheet.m_manure2.m_digesterButton->isEnabled());
        watcher.onNextDialog([](QWidget* widget) {
            auto* dialog = qobject_cast<CAnaDigester*>(widget);
            QVERIFY(dialog != nullptr);
            Enter(dialog->m_leakageEdit, "3.5");
            dialog->OnOK();
        });
        sheet.m_manure2.m_digesterButton->click();
        QCOMPARE(watcher.dialogsSeen(), 1);
        // The cancel undoes the sheet's own edits but not what the dialog's OK stored. Leakage is
        // parameter slot 1, so 3.5 stays.
        sheet.CancelButton()->click();
        QCOMPARE(farm.DigesterParameters(1), 3.5f);
    }

    // ---- The compost dialog --------------------------------------------------------------

    void compostLists() {
        for (int units : {1, 2}) {
            FarmRecord farm = OddFarm(units);
            CCompstWndrw dialog(farm);
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Stacked Manure or Compost"));
            const bool english = units == 2;
            // Moisture code 2 shows 55, and C:N code 3 shows 35.
            QCOMPARE(dialog.m_moistureCombo->currentText(), QStringLiteral("55"));
            QCOMPARE(dialog.m_carbonNitrogenCombo->currentText(), QStringLiteral("35"));
            QStringList maxima, minima;
            for (int i = 0; i < 3; ++i) {
                maxima << dialog.m_temperatureMaxCombo->itemText(i);
                minima << dialog.m_temperatureMinCombo->itemText(i);
            }
            // English maxima are the Fahrenheit values of 60, 65 and 70 °C (140, 149, 158); minima
            // are those of 40, 45 and 50 °C (104, 113, 122).
            QCOMPARE(maxima, english ? QStringList({"140", "149", "158"}) : QStringList({"60", "65", "70"}));
            QCOMPARE(minima, english ? QStringList({"104", "113", "122"}) : QStringList({"40", "45", "50"}));
            // The indices equal the stored temperature codes 1 and 2.
            QCOMPARE(dialog.m_temperatureMaxCombo->currentIndex(), 1);
            QCOMPARE(dialog.m_temperatureMinCombo->currentIndex(), 2);
            QCOMPARE(dialog.m_temperatureMaxUnit->text(),
                     english ? QStringLiteral("°F") : QStringLiteral("°C"));
            QCOMPARE(dialog.m_densityUnit->text(),
                     english ? QStringLiteral("lb/ft") : QStringLiteral("g/cm"));
            // Enabled, because OddFarm's PileTurned is 1.
            QVERIFY(dialog.m_temperatureMaxCombo->isEnabled());
            QVERIFY(dialog.m_startMonthCombo->isHidden());
            // User-defined material: editable, shown in the unit system.
            QVERIFY(!dialog.m_densityEdit->isReadOnly());
            // 0.135 × 62.434 ≈ 8.4286, shown as 8.429.
            QCOMPARE(dialog.m_densityEdit->text().trimmed(),
                     english ? QStringLiteral("8.429") : QStringLiteral("0.135"));
            // The positions chosen are stored as the codes themselves: 4, 2, 0 and 2.
            Enter(dialog.m_moistureCombo, "4");
            Enter(dialog.m_coverCombo, "2");
            Enter(dialog.m_carbonNitrogenCombo, "0");
            Enter(dialog.m_temperatureMaxCombo, "2");
            QVERIFY(dialog.OnOK());
            QCOMPARE(farm.TargetMoisture, 4);
            QCOMPARE(farm.StackCover, 2);
            QCOMPARE(farm.TargetCarbonNitrogen, 0);
            QCOMPARE(farm.TurningTemperatureMax, 2);
            // The start month is untouched, since its combo is hidden.
            QCOMPARE(farm.CompostStartMonth, 7);
        }
    }

    void compostStaticPile() {
        FarmRecord farm = OddFarm(1);
        // A static pile greys both temperature lists, and OK leaves their codes at 1 and 2.
        farm.PileTurned = 0;
        CCompstWndrw dialog(farm);
        QVERIFY(!dialog.m_temperatureMaxCombo->isEnabled());
        QVERIFY(!dialog.m_temperatureMinCombo->isEnabled());
        QVERIFY(dialog.OnOK());
        QCOMPARE(farm.TurningTemperatureMax, 1);
        QCOMPARE(farm.TurningTemperatureMin, 2);
    }

    void compostMaterials_data() {
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("material");
        QTest::addColumn<QList<float>>("stored");  // N, C:N, moisture, density g/cm3
        QTest::addColumn<bool>("editable");
        for (int units : {1, 2}) {
            const char* u = units == 2 ? " English" : " metric";
            // None and Straw share the same values. `editable` is false in every row, since a
            // preset takes no typing.
            QTest::newRow(QByteArray("None") + u)
                << units << 0 << QList<float>{0.4f, 105, 10, 0.135f} << false;
            QTest::newRow(QByteArray("Straw") + u)
                << units << 1 << QList<float>{0.4f, 105, 10, 0.135f} << false;
            QTest::newRow(QByteArray("Cornstalks") + u)
                << units << 2 << QList<float>{0.9f, 49, 12, 0.019f} << false;
            QTest::newRow(QByteArray("Sawdust") + u)
                << units << 3 << QList<float>{0.11f, 500, 40, 0.237f} << false;
        }
    }
    void compostMaterials() {
        QFETCH(int, units);
        QFETCH(int, material);
        QFETCH(QList<float>, stored);
        QFETCH(bool, editable);
        FarmRecord farm = OddFarm(units);
        // A density no preset has, so a preset's value cannot be taken for the record's own.
        farm.AddedMaterialDensity = 0.123456f;
        {
            // Opened on the material, as on choosing it.
            FarmRecord opened = farm;
            // A copy with the material already set, so opening alone must show the preset's
            // values.
            opened.AddedMaterial = material;
            CCompstWndrw dialog(opened);
            QCOMPARE(dialog.m_materialCombo->currentIndex(), material);
            QCOMPARE(dialog.m_nitrogenEdit->isEnabled(), editable);
            // A preset shows its own values, not the user-defined ones.
            QCOMPARE(dialog.m_nitrogenEdit->text().trimmed(), CNumEdit::FormatFixed(stored[0], 0, 2));
        }
        CCompstWndrw dialog(farm);
        // Choosing the material in the combo must give the same result as opening on it.
        Enter(dialog.m_materialCombo, QString::number(material));
        // A preset's fields are greyed: they take no typing.
        for (CNumEdit* edit : {dialog.m_nitrogenEdit, dialog.m_carbonNitrogenEdit, dialog.m_moistureEdit,
                               dialog.m_densityEdit}) {
            QCOMPARE(edit->isReadOnly(), !editable);
            QCOMPARE(edit->isEnabled(), editable);
        }
        // In English units the density is shown in lb/ft³; sawdust, for example, is 0.237 × 62.434
        // ≈ 14.797.
        const float shown = units == 2 ? stored[3] * 62.434f : stored[3];
        QCOMPARE(dialog.m_densityEdit->text().trimmed(), CNumEdit::FormatFixed(shown, 0, 3));
        QVERIFY(dialog.OnOK());
        QCOMPARE(farm.AddedMaterial, material);
        QCOMPARE(farm.AddedMaterialNitrogen, stored[0]);
        QCOMPARE(farm.AddedMaterialCarbonNitrogen, stored[1]);
        QCOMPARE(farm.AddedMaterialMoisture, stored[2]);
        // In English units the stored density goes back through / 62.434, computed here the same
        // way so that float round-off matches.
        QCOMPARE(farm.AddedMaterialDensity, units == 2 ? shown / 62.434f : shown);
    }

    // "User-defined" after a preset brings back the values last stored, and
    // they are stored back unchanged.
    void compostUserDefined() {
        for (int units : {1, 2}) {
            FarmRecord farm = OddFarm(units);
            farm.AddedMaterialDensity = 0.123456f;
            const QByteArray before = RecordBytes(farm);
            CCompstWndrw dialog(farm);
            // Sawdust first, then User-defined.
            Enter(dialog.m_materialCombo, "3");
            Enter(dialog.m_materialCombo, "4");
            QVERIFY(!dialog.m_nitrogenEdit->isReadOnly());
            QVERIFY(dialog.m_nitrogenEdit->isEnabled());
            // The record's 0.456789 is shown as 0.46.
            QCOMPARE(dialog.m_nitrogenEdit->text().trimmed(), QStringLiteral("0.46"));
            QVERIFY(dialog.OnOK());
            // OK stores the record's full values, not the two-decimal text, so no byte changes.
            QVERIFY2(RecordBytes(farm) == before, qPrintable(ByteDifferences(RecordBytes(farm), before)));
            // Typed values are stored, the density converted back.
            CCompstWndrw typed(farm);
            Enter(typed.m_densityEdit, "10");
            Enter(typed.m_nitrogenEdit, "1.5");
            QVERIFY(typed.OnOK());
            // In English units, 10 lb/ft³ stores 10 / 62.434 ≈ 0.1602 g/cm³.
            QCOMPARE(farm.AddedMaterialDensity, units == 2 ? 10.0f / 62.434f : 10.0f);
            QCOMPARE(farm.AddedMaterialNitrogen, 1.5f);
        }
    }

    // The compost button: enabled for a stack with storage; its dialog sees
    // the pile type chosen on the page.
    void compostFromTheSheet() {
        ModalWatcher watcher;
        // English farm with the second system made a stack. OddFarm's period code 4 gives it
        // storage, so the compost button is enabled.
        FarmRecord farm = OddFarm(2);
        farm.StorageType2 = 1;
        CManSheet sheet(farm);
        sheet.SetActivePage(1);
        CManure3& page = sheet.m_manure3;
        QVERIFY(page.m_compostButton->isEnabled());
        // Pile type position 0 stores PileTurned 0 straight away.
        Enter(page.m_pileTypeCombo, "0");
        bool disabled = false;
        watcher.onNextDialog([&](QWidget* widget) {
            auto* dialog = qobject_cast<CCompstWndrw*>(widget);
            QVERIFY(dialog != nullptr);
            // The temperature lists grey when PileTurned is 0, as in compostStaticPile, so a
            // disabled list shows that the dialog read the page's choice.
            disabled = !dialog->m_temperatureMaxCombo->isEnabled();
            Enter(dialog->m_coverCombo, "0");
            dialog->OnOK();
        });
        page.m_compostButton->click();
        QVERIFY(disabled);
        // The dialog's OK stays; the pile type chosen on the page goes back.
        sheet.CancelButton()->click();
        // Cover 0, stored by the dialog's OK, survives the cancel, while PileTurned goes back to
        // 1.
        QCOMPARE(farm.StackCover, 0);
        QCOMPARE(farm.PileTurned, 1);
    }

    // A farm edited through every field of the sheet and its dialogs, saved,
    // read back with the edited values, and run for a year.
    void editedFarmSavedAndRun() {
        ModalWatcher watcher;
        MessageLog log;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // A string macro, prefixed to the example file names and passed to the run.
        const std::string examples = FARM_EXAMPLES_DIR "/";
        FarmRecord farm;
        CNexulFarm reader;
        // The values expected after reading back assume a metric farm: 30 is stored as 30 m, and
        // 50 t of import as 0.5.
        QVERIFY(reader.Read(examples + "dairy_confined.frm", &farm));
        CManSheet sheet(farm);
        sheet.SetActivePage(0);
        // Collection position 3 stores 5, period 3 stores 4, type 2 stores 3, and bedding 4 stores
        // 5 in every group, as checked after reading back.
        const QList<QPair<QString, QString>> first = {
            {kFirstSystem.collection, "3"},       {kFirstSystem.application, "1"},
            {kFirstSystem.manureType, "3"},       {kFirstSystem.incorporation, "1"},
            {kFirstSystem.storagePeriod, "3"},    {kFirstSystem.storageType, "2"},
            {kFirstSystem.bedding, "4"},          {kFirstSystem.beddingAmount, "2.5"},
            {kFirstSystem.diameter, "30"},        {kFirstSystem.depth, "4"},
            {first_system::kSolidsRemoved, "10"}, {first_system::kDigester, "1"}};
        // Entered in list order. The manure type comes before the storage type because choosing
        // slurry changes the type, which is then chosen after it.
        for (const auto& [control, typed] : first) Enter(PageControl(sheet, 0, control), typed);
        // The handler must be set before the click that opens the dialog.
        watcher.onNextDialog([](QWidget* widget) {
            auto* dialog = qobject_cast<CAnaDigester*>(widget);
            QVERIFY(dialog != nullptr);
            Enter(dialog->m_leakageEdit, "2");
            Enter(dialog->m_conversionEdit, "40");
            Enter(dialog->m_capacityEdit, "100");
            Enter(dialog->m_generationEdit, "30");
            Enter(dialog->m_runTimeEdit, "90");
            Enter(dialog->m_waterHeatingEdit, "10");
            dialog->OnOK();
        });
        sheet.m_manure2.m_digesterButton->click();
        sheet.SetActivePage(1);
        // Solid manure (position 1) makes the second system a stack, read back as type 1, and
        // period position 2 gives it storage, so the compost button below opens its dialog.
        const QList<QPair<QString, QString>> second = {
            {kSecondSystem.collection, "1"},      {kSecondSystem.application, "2"},
            {kSecondSystem.manureType, "1"},      {kSecondSystem.incorporation, "3"},
            {kSecondSystem.storagePeriod, "2"},   {kSecondSystem.bedding, "4"},
            {kSecondSystem.beddingAmount, "1.5"}, {second_system::kShare, "20"},
            {second_system::kPileType, "1"}};
        for (const auto& [control, typed] : second) Enter(PageControl(sheet, 1, control), typed);
        watcher.onNextDialog([](QWidget* widget) {
            auto* dialog = qobject_cast<CCompstWndrw*>(widget);
            QVERIFY(dialog != nullptr);
            Enter(dialog->m_carbonNitrogenCombo, "2");
            Enter(dialog->m_moistureCombo, "3");
            Enter(dialog->m_coverCombo, "1");
            Enter(dialog->m_temperatureMaxCombo, "0");
            Enter(dialog->m_temperatureMinCombo, "1");
            // Material 4, User-defined, so its four fields take the typing that follows.
            Enter(dialog->m_materialCombo, "4");
            Enter(dialog->m_nitrogenEdit, "0.5");
            Enter(dialog->m_carbonNitrogenEdit, "90");
            Enter(dialog->m_moistureEdit, "15");
            Enter(dialog->m_densityEdit, "0.15");
            dialog->OnOK();
        });
        sheet.m_manure3.m_compostButton->click();
        sheet.SetActivePage(2);
        // 50 t of import is stored as 0.5 hundred tonnes; import type position 2 is read back as
        // 2.
        const QList<QPair<QString, QString>> third = {
            {import_export::kImported, "50"},        {import_export::kImportType, "2"},
            {import_export::kDryMatter, "12"},       {import_export::kNitrogen, "4.5"},
            {import_export::kOrganicNitrogen, "55"}, {import_export::kPhosphorus, "1.25"},
            {import_export::kPotassium, "2.75"},     {import_export::kExported, "5"},
            {import_export::kExportForm, "1"}};
        for (const auto& [control, typed] : third) Enter(PageControl(sheet, 2, control), typed);
        QVERIFY(sheet.OnOkButton());
        // Exactly the two dialogs, digester and compost, must have opened.
        QCOMPARE(watcher.dialogsSeen(), 2);

        const std::string saved = QDir(folder.path()).filePath("edited.frm").toStdString();
        CNexulFarm writer;
        // Written by one reader object and read back by a fresh one, so every value comes from the
        // file.
        QVERIFY(writer.Write(saved, &farm));
        FarmRecord back;
        CNexulFarm rereader;
        QVERIFY(rereader.Read(saved, &back));
        QCOMPARE(back.CollectionMethod, std::int8_t(5));
        QCOMPARE(back.StorageType, 3);
        QCOMPARE(back.StoragePeriod, std::int8_t(4));
        for (int g = 1; g <= 6; ++g) QCOMPARE(back.BeddingType(g), std::int8_t(5));
        QCOMPARE(back.BeddingAmount, 2.5f);
        QCOMPARE(back.StorageDiameter, 30.0f);
        QCOMPARE(back.StorageDepth, 4.0f);
        QCOMPARE(back.SolidsRemoved, 10.0f);
        QCOMPARE(back.Digester, 1);
        QCOMPARE(back.DigesterParameters(1), 2.0f);
        QCOMPARE(back.DigesterParameters(6), 30.0f);
        QCOMPARE(back.ManureType2, std::int8_t(2));
        QCOMPARE(back.StorageType2, 1);
        QCOMPARE(back.SecondSystemShare, 20.0f);
        QCOMPARE(back.PileTurned, 1);
        QCOMPARE(back.AddedMaterial, 4);
        QCOMPARE(back.AddedMaterialDensity, 0.15f);
        QCOMPARE(back.TargetMoisture, 3);
        QCOMPARE(back.ImportedManure, 0.5f);
        QCOMPARE(back.ImportType, 2);
        QCOMPARE(back.ImportedPotassium, 2.75f);
        QCOMPARE(back.ExportForm, 1);

        // The current folder and ProgDir are saved before the run and restored after it, before
        // the status is compared, so later tests see them unchanged even if this check fails.
        const QString current = QDir::currentPath();
        const std::string previous = platform::ProgDir();
        // Runs the saved farm for one year, with its output in the temporary folder.
        const int status =
            run_farm::RunFarm({saved, "--years", "1", "--dir", folder.path().toStdString()}, examples);
        platform::SetProgDir(previous);
        QDir::setCurrent(current);
        QCOMPARE(status, run_farm::kSuccess);
    }

    // The main frame's command opens the sheet on its farm.
    void mainFrameCommand() {
        FrameCommandApp app;
        QVERIFY(app.Started());
        CMainFrame& frame = app.Frame();
        // The farm the command's sheet edits is the frame's own record.
        frame.m_farmRecord = OddFarm(1);
        // Calls the frame's handler and runs the lambda on the sheet it opens; the lambda types
        // into a first-system field and clicks OK.
        QVERIFY(app.RunSheetCommand<CManSheet>(&CMainFrame::OnManureInformation, [](CManSheet& sheet) {
            Enter(sheet.m_manure2.m_solidsRemovedEdit, "15");
            sheet.OkButton()->click();
        }));
        // Solids removed, 15, reaches the frame's record.
        QCOMPARE(frame.m_farmRecord.SolidsRemoved, 15.0f);
    }
};

// QTEST_MAIN makes a main function that creates the application and runs every private slot. The
// moc include supplies the meta-object code for the Q_OBJECT class declared in this .cpp.
QTEST_MAIN(ManureSheetTest)
#include "manure_sheet_test.moc"
