// The controls of the input sheets and parameter dialogs, built the same way
// everywhere: each carries its resource id as its object name ("ctl1159"),
// by which the tests and the screenshots find it.
//
// Called by: the property pages and parameter dialogs.
#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QDialog;
class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QWidget;
class CNumEdit;

namespace sheets {

// Names a control by its resource id.
template <typename Widget>
Widget* Named(Widget* widget, int id) {
    widget->setObjectName(QStringLiteral("ctl%1").arg(id));
    return widget;
}

// A number field with its decimals setting (see CNumEdit).
CNumEdit* NumberField(QWidget* parent, int id, int decimals);

// A combo box with its list, in the list's fixed order.
QComboBox* ComboList(QWidget* parent, int id, const QStringList& entries);

// One row of a grid: label, field and what follows it.
void AddRow(QGridLayout* grid, QWidget* label, QWidget* field, QWidget* after = nullptr);

// The OK (resource id `okId`) and Cancel (id 2) buttons of `dialog`, made
// and set at the right of their row; Cancel rejects the dialog, OK is the
// caller's to connect. With `okIsDefault`, Enter in a field presses OK;
// without, neither button is a default and Enter is the dialog's own.
QHBoxLayout* OkCancelRow(QDialog* dialog, int okId, bool okIsDefault, QPushButton*& ok, QPushButton*& cancel);

}  // namespace sheets
