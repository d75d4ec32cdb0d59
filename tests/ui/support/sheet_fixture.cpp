/*
 * Drives a property sheet's pages by the object names of their controls and compares a farm
 * record's bytes with a copy taken earlier. Each page helper first makes the page active and fails
 * when it cannot. `ChangedBytes` builds on `RecordBytes` and `ByteDifferences`.
 */
#include "support/sheet_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace ui_testing {

QString ChangedBytes(const QByteArray& before, const FarmRecord& farm, const QList<RecordMember>& changed) {
    const QByteArray after = RecordBytes(farm);
    // The changed members' bytes are copied from `after` into the expected bytes, so differences
    // there never show. Example: a member at offset 8 of size 4 takes bytes 8 to 11 from `after`.
    QByteArray expected = before;
    for (const RecordMember& member : changed)
        expected.replace(int(member.offset), int(member.size),
                         after.mid(int(member.offset), int(member.size)));
    return ByteDifferences(after, expected);
}

QStringList TabTexts(const CPropertySheet& sheet) {
    QStringList texts;
    for (int i = 0; i < sheet.TabControl()->count(); ++i) texts << sheet.TabControl()->tabText(i);
    return texts;
}

QWidget* PageControl(const CPropertySheet& sheet, int page, const QString& name) {
    CPropertyPage* shown = sheet.GetPage(page);
    // `findChild` searches every descendant, not just direct children, and gives the first widget
    // with that name; it also gives nullptr when no page has that index.
    return shown == nullptr ? nullptr : shown->findChild<QWidget*>(name);
}

bool EnterOnPage(CPropertySheet& sheet, int page, const QString& name, const QString& typed) {
    if (!sheet.SetActivePage(page)) return false;
    QWidget* control = PageControl(sheet, page, name);
    // Any other kind of control is refused here, because `EnterInto` would ignore it and the call
    // would seem to succeed.
    if (qobject_cast<QComboBox*>(control) == nullptr && qobject_cast<QLineEdit*>(control) == nullptr)
        return false;
    EnterInto(control, typed);
    return true;
}

QWidget* FocusOnPage(CPropertySheet& sheet, int page, const QString& name) {
    if (!sheet.SetActivePage(page)) return nullptr;
    QWidget* control = PageControl(sheet, page, name);
    if (control != nullptr) control->setFocus();
    return control;
}

bool ShowActive(CPropertySheet& sheet) {
    sheet.show();
    return QTest::qWaitForWindowActive(&sheet);
}

bool VisitEveryField(CPropertySheet& sheet, std::initializer_list<int> pages) {
    for (int page : pages) {
        if (!sheet.SetActivePage(page)) return false;
        for (QLineEdit* edit : sheet.GetPage(page)->findChildren<QLineEdit*>()) {
            if (!edit->isEnabled()) continue;
            TypeBackShown(edit);
            // Moving the focus to OK makes each field lose the focus, so it finishes its edit
            // before the next field is typed into.
            sheet.OkButton()->setFocus();
        }
    }
    return true;
}

}  // namespace ui_testing
