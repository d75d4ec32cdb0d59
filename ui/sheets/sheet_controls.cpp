// The controls of the input sheets and parameter dialogs.
// Called by: the property pages and parameter dialogs. Calls: CNumEdit.
#include "ui/sheets/sheet_controls.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

#include "ui/num_edit.h"

namespace sheets {

// The field gets the object name ctl<id> through Named and a minimum width of 90 pixels; the
// decimals go straight to the CNumEdit constructor.
CNumEdit* NumberField(QWidget* parent, int id, int decimals) {
    auto* edit = Named(new CNumEdit(decimals, parent), id);
    edit->setMinimumWidth(90);
    return edit;
}

// Entries are appended in their given order, so entry i is combo index i, the index that callers
// exchange as a code.
QComboBox* ComboList(QWidget* parent, int id, const QStringList& entries) {
    auto* combo = Named(new QComboBox(parent), id);
    combo->addItems(entries);
    return combo;
}

// Each call appends below the rows the grid already has: label in column 0, field in 1, and the
// optional third widget in 2.
void AddRow(QGridLayout* grid, QWidget* label, QWidget* field, QWidget* after) {
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    if (after != nullptr) grid->addWidget(after, row, 2);
}

QHBoxLayout* OkCancelRow(QDialog* dialog, int okId, bool okIsDefault, QPushButton*& ok,
                         QPushButton*& cancel) {
    ok = Named(new QPushButton(QStringLiteral("OK"), dialog), okId);
    cancel = Named(new QPushButton(QStringLiteral("Cancel"), dialog), 2);
    // Qt push buttons in a dialog are auto-default, so without okIsDefault both buttons lose that
    // too; otherwise a focused button would still take Enter.
    if (okIsDefault) {
        ok->setDefault(true);
    } else {
        for (QPushButton* button : {ok, cancel}) {
            button->setAutoDefault(false);
            button->setDefault(false);
        }
    }
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    return buttons;
}

}  // namespace sheets
