// Every field of every input sheet and dialog has a label a user can read:
// a text beside it in its row (a label, or the button or check box that it
// belongs to), a label that names it as its buddy, or the title of a group
// that holds it alone.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

#include "farmdata/farm_file.h"
#include "support/ui_support.h"
#include "ui/dialogs/input_file.h"
#include "ui/main_frame.h"
#include "ui/nexul_app.h"
#include "ui/report_view.h"
#include "ui/run_sim.h"
#include "ui/sheets/animal_dialogs.h"
#include "ui/sheets/diet_dialogs.h"
#include "ui/sheets/feed_dialogs.h"
#include "ui/sheets/feed_sheet.h"
#include "ui/sheets/herd_sheet.h"
#include "ui/sheets/manure_dialogs.h"
#include "ui/sheets/manure_sheet.h"
#include "ui/sheets/pasture_quality.h"
#include "ui/sheets/silo_dialog.h"

using namespace ui_testing;

namespace {

bool IsField(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) != nullptr || qobject_cast<const QComboBox*>(widget) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(widget) != nullptr ||
           qobject_cast<const QListWidget*>(widget) != nullptr;
}

// A widget whose text tells what stands beside it.
bool Names(const QWidget* widget) {
    if (widget == nullptr || widget->isHidden()) return false;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) return !label->text().trimmed().isEmpty();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return !button->text().trimmed().isEmpty();
    return false;
}

// The layout of `root` that holds `widget` directly.
QLayout* LayoutOf(QWidget* root, const QWidget* widget) {
    for (QLayout* layout : root->findChildren<QLayout*>())
        if (layout->indexOf(widget) >= 0) return layout;
    return nullptr;
}

// A text in the cells of a grid's row before its item `index`.
bool NamedBeforeInItsRow(QGridLayout* grid, int index) {
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    for (int c = 0; c < column; ++c)
        if (QLayoutItem* item = grid->itemAtPosition(row, c); item != nullptr && Names(item->widget()))
            return true;
    return false;
}

// A text before `widget` in its row of a grid, a form or a row of widgets.
bool NamedInItsLayout(QWidget* root, QWidget* widget) {
    QLayout* layout = LayoutOf(root, widget);
    if (layout == nullptr) return false;
    const int index = layout->indexOf(widget);
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) return NamedBeforeInItsRow(grid, index);
    if (auto* form = qobject_cast<QFormLayout*>(layout)) return Names(form->labelForField(widget));
    if (qobject_cast<QBoxLayout*>(layout) != nullptr) {
        for (int i = index - 1; i >= 0; --i) {
            QWidget* before = layout->itemAt(i)->widget();
            if (Names(before)) return true;
            if (before != nullptr && IsField(before)) return false;
        }
    }
    return false;
}

// The number of fields a user sees in `container`.
int FieldsIn(QWidget* container) {
    int fields = 0;
    for (QWidget* child : container->findChildren<QWidget*>())
        if (IsField(child) && child->isVisibleTo(container) &&
            qobject_cast<QComboBox*>(child->parentWidget()) == nullptr)
            ++fields;
    return fields;
}

// Named in its row, directly or through a widget that holds it alone (a
// field with its arrows), or where a row of the layout it stands in is named
// (a field and its arrows in a row layout of their own).
bool NamedWhereItStands(QWidget* root, QWidget* field) {
    for (QWidget* widget = field; widget != nullptr && widget != root; widget = widget->parentWidget()) {
        if (widget != field && (qobject_cast<QGroupBox*>(widget) != nullptr || FieldsIn(widget) != 1)) break;
        if (NamedInItsLayout(root, widget)) return true;
    }
    // A row layout in a grid cell: the cell's row names it.
    QLayout* layout = LayoutOf(root, field);
    if (qobject_cast<QBoxLayout*>(layout) == nullptr) return false;
    for (QGridLayout* grid : root->findChildren<QGridLayout*>())
        if (const int index = grid->indexOf(layout); index >= 0 && NamedBeforeInItsRow(grid, index)) return true;
    return false;
}

// The field is the only one in a group box with a title.
bool NamedByItsGroup(QWidget* field) {
    auto* group = qobject_cast<QGroupBox*>(field->parentWidget());
    return group != nullptr && !group->title().trimmed().isEmpty() && FieldsIn(group) == 1;
}

// The fields of `root` a user sees and can use that nothing names.
QStringList UnlabelledFields(QWidget* root) {
    QList<const QWidget*> buddies;
    for (QLabel* label : root->findChildren<QLabel*>())
        if (label->buddy() != nullptr && !label->text().trimmed().isEmpty()) buddies << label->buddy();
    QStringList unlabelled;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (!IsField(widget) || !widget->isVisibleTo(root) || !widget->isEnabledTo(root)) continue;
        // The line edit inside a combo box belongs to the combo box.
        if (qobject_cast<QComboBox*>(widget->parentWidget()) != nullptr) continue;
        if (buddies.contains(widget) || NamedWhereItStands(root, widget) || NamedByItsGroup(widget)) continue;
        unlabelled << root->windowTitle() + ": " + widget->metaObject()->className() + " " +
                          widget->objectName();
    }
    return unlabelled;
}

// Every page of a sheet, each shown once.
QStringList UnlabelledSheetFields(CPropertySheet& sheet) {
    QStringList unlabelled;
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
        sheet.SetActivePage(i);
        CPropertyPage* page = sheet.GetPage(i);
        for (const QString& field : UnlabelledFields(page)) unlabelled << page->Caption() + " " + field;
    }
    return unlabelled;
}

FarmRecord ExampleFarm(const char* name) {
    FarmRecord farm{};
    CNexulFarm reader;
    reader.Read(std::string(FARM_EXAMPLES_DIR "/") + name, &farm);
    return farm;
}

}  // namespace

class FieldLabelsTest : public QObject {
    Q_OBJECT

private slots:
    void sheets_data() {
        QTest::addColumn<QString>("farm");
        QTest::addColumn<int>("units");
        for (const char* farm : {"dairy_confined.frm", "beef_backgrounding.frm", "beef_cow_calf.frm"})
            for (int units : {1, 2})
                QTest::addRow("%s, units %d", farm, units) << QString::fromLatin1(farm) << units;
    }
    void sheets() {
        QFETCH(QString, farm);
        QFETCH(int, units);
        auto record = std::make_unique<FarmRecord>(ExampleFarm(farm.toLatin1().constData()));
        record->UnitSystem = static_cast<std::int8_t>(units);
        QStringList unlabelled;
        {
            CHerdSheet sheet(*record);
            unlabelled << UnlabelledSheetFields(sheet);
        }
        {
            CPstSheet sheet(*record);
            unlabelled << UnlabelledSheetFields(sheet);
        }
        {
            CManSheet sheet(*record);
            unlabelled << UnlabelledSheetFields(sheet);
        }
        QVERIFY2(unlabelled.isEmpty(), qPrintable(unlabelled.join('\n')));
    }

    void dialogs_data() {
        QTest::addColumn<int>("units");
        QTest::newRow("metric") << 1;
        QTest::newRow("English") << 2;
    }
    void dialogs() {
        QFETCH(int, units);
        auto dairy = std::make_unique<FarmRecord>(ExampleFarm("dairy_confined.frm"));
        auto beef = std::make_unique<FarmRecord>(ExampleFarm("beef_backgrounding.frm"));
        dairy->UnitSystem = static_cast<std::int8_t>(units);
        beef->UnitSystem = static_cast<std::int8_t>(units);
        dairy->ProducedFeedKind = 1;
        QStringList unlabelled;
        auto check = [&](CDialog& dialog) {
            dialog.InitDialog();
            unlabelled << UnlabelledFields(&dialog);
        };
        {
            CDairyChar dialog(*dairy);
            check(dialog);
        }
        {
            CBeefChar dialog(*beef);
            check(dialog);
        }
        {
            CBeefMgmt dialog(*beef);
            check(dialog);
        }
        {
            CDietProtein dialog(*dairy);
            check(dialog);
        }
        {
            CDiet dialog(*beef);
            check(dialog);
        }
        {
            CFeedParam dialog(*dairy);
            check(dialog);
        }
        {
            CFeedParameter dialog(*dairy);
            check(dialog);
        }
        {
            CPastureQuality dialog(*dairy);
            check(dialog);
        }
        {
            // Both dimensions of a tower silo and of a bunker are in use.
            const float row[7] = {0, 5, 12, 0, 0, 0, 0};
            CSiloDlg dialog(units, 1, row, 3, row);
            check(dialog);
        }
        {
            CAnaDigester dialog(*dairy);
            unlabelled << UnlabelledFields(&dialog);
        }
        {
            // A turned pile: both turning temperatures are in use.
            dairy->PileTurned = 1;
            CCompstWndrw dialog(*dairy);
            unlabelled << UnlabelledFields(&dialog);
        }
        QVERIFY2(unlabelled.isEmpty(), qPrintable(unlabelled.join('\n')));
    }

    // The run dialog and the input selection on a started application.
    void runAndInputDialogs() {
        ProfileSandbox profile;
        ModalWatcher watcher;
        CNexulApp app(QStringList{QStringLiteral("farm_emissions")});
        QVERIFY(app.InitInstance());
        CMainFrame& frame = *app.MainFrame();
        QStringList unlabelled = UnlabelledFields(frame.RunSimDialog());
        CInpFile input(&frame.m_farmRecord, &frame);
        unlabelled << UnlabelledFields(&input);
        CNexulView view;
        for (bool replace : {false, true}) {
            CFindReplaceDialog find(&view, replace);
            unlabelled << UnlabelledFields(&find);
        }
        QVERIFY2(unlabelled.isEmpty(), qPrintable(unlabelled.join('\n')));
        app.ExitInstance();
    }
};

QTEST_MAIN(FieldLabelsTest)
#include "field_labels_test.moc"
