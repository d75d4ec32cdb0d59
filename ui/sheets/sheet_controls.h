// The controls of the input sheets and parameter dialogs, built the same way
// everywhere: each carries its resource id as its object name ("ctl1159"),
// by which the tests and the screenshots find it.
//
// Called by: the property pages and parameter dialogs.
#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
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

// The OK and Cancel buttons of a dialog, at the right of their row.
QHBoxLayout* ButtonRow(QPushButton* ok, QPushButton* cancel);

}  // namespace sheets
