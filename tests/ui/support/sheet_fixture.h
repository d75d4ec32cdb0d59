// The input sheets' tests: a sheet opened on a farm record as the main frame
// opens it, with the record as it was and the messages shown, the sheet's
// controls by name, and OK without edits, which must leave the record byte
// for byte as it was.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <initializer_list>

#include "farmdata/farmrecord.h"
#include "support/ui_support.h"
#include "ui/sheets/property_sheet.h"

namespace ui_testing {

// A member of a farm record: its offset and size in bytes, and its kind as
// RecordValue reads it ('i' an int32, 'b' an int8, 'f' a float).
struct RecordMember {
    std::size_t offset;
    std::size_t size;
    char kind;
};

// The offsets at which `farm` differs from the bytes `before` (as
// ByteDifferences gives them), leaving out those of the `changed` members;
// empty when there are none.
QString ChangedBytes(const QByteArray& before, const FarmRecord& farm,
                     const QList<RecordMember>& changed = {});

// The texts of a sheet's tabs, in order.
QStringList TabTexts(const CPropertySheet& sheet);

// A control of a sheet's page by its object name.
QWidget* PageControl(const CPropertySheet& sheet, int page, const QString& name);

// Makes `page` the active page and types into its control `name` as a user
// does (EnterInto); false when the page cannot be made active or has no
// such combo box or text field.
bool EnterOnPage(CPropertySheet& sheet, int page, const QString& name, const QString& typed);

// Makes `page` the active page and gives its control `name` the focus: the
// control, or nullptr when the page cannot be made active or has no such
// control.
QWidget* FocusOnPage(CPropertySheet& sheet, int page, const QString& name);

// Shows the sheet; false when it does not become the active window.
bool ShowActive(CPropertySheet& sheet);

// Makes each of `pages` the active page in turn and types back into every
// enabled text field on it the text it shows, then gives the OK button the
// focus, as a user who retypes each value as read does (a number field
// formats its text again as it loses the focus); false when a page cannot be
// made active.
bool VisitEveryField(CPropertySheet& sheet, std::initializer_list<int> pages);

// A sheet of type `Sheet` opened on a copy of a farm record, with the
// record's bytes as they were and a log of the messages the sheet shows.
template <typename Sheet>
struct SheetOnFarm {
    explicit SheetOnFarm(const FarmRecord& record) : farm(record), before(RecordBytes(record)), sheet(farm) {}

    // Where the record now differs from what it was, leaving out the
    // `changed` members; empty when nowhere.
    QString Changes(const QList<RecordMember>& changed = {}) const {
        return ChangedBytes(before, farm, changed);
    }

    // Shows the sheet, visits every field of `pages` (VisitEveryField) and
    // presses OK; the main frame's second store of the pages follows, then
    // OK on a second sheet that is never shown. After each the record must
    // be as it was, with no message shown: what went wrong first, or empty.
    QString OkWithoutEdits(std::initializer_list<int> pages) {
        if (!ShowActive(sheet)) return QStringLiteral("the sheet did not become active");
        if (!VisitEveryField(sheet, pages)) return QStringLiteral("a page could not be made active");
        if (!sheet.OnOkButton()) return QStringLiteral("OK refused: ") + log.messages().join(" | ");
        if (!log.messages().isEmpty()) return QStringLiteral("messages: ") + log.messages().join(" | ");
        if (!Changes().isEmpty()) return QStringLiteral("changed by OK at ") + Changes();
        sheet.StorePages();
        if (!Changes().isEmpty()) return QStringLiteral("changed by storing again at ") + Changes();
        Sheet unshown(farm);
        if (!unshown.OnOkButton()) return QStringLiteral("OK refused on a sheet never shown");
        if (!Changes().isEmpty()) return QStringLiteral("changed by a sheet never shown at ") + Changes();
        return {};
    }

    MessageLog log;
    FarmRecord farm;
    const QByteArray before;
    Sheet sheet;
};

}  // namespace ui_testing
