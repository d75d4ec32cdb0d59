// Small builders of the controls of the manure sheet's pages and dialogs: a
// control named after its dialog id ("ctl1184"), so that tests and
// screenshots find it, number fields, filled combo boxes and grid rows.
// Called by: the manure sheet and its dialogs.
#pragma once

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QStringList>

#include "ui/num_edit.h"

namespace sheet_layout {

template <typename Widget>
Widget* Named(Widget* widget, int id) {
    widget->setObjectName(QStringLiteral("ctl%1").arg(id));
    return widget;
}

inline CNumEdit* NumberField(QWidget* parent, int id, int decimals) {
    auto* edit = Named(new CNumEdit(decimals, parent), id);
    edit->setMinimumWidth(90);
    return edit;
}

inline QComboBox* ComboList(QWidget* parent, int id, const QStringList& entries) {
    auto* combo = Named(new QComboBox(parent), id);
    combo->addItems(entries);
    return combo;
}

inline QLabel* Label(QWidget* parent, const QString& text) {
    return new QLabel(text, parent);
}

// One row of a grid: label, field and what follows it.
inline void AddRow(QGridLayout* grid, QWidget* label, QWidget* field, QWidget* after = nullptr) {
    const int row = grid->rowCount();
    if (label != nullptr) grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    if (after != nullptr) grid->addWidget(after, row, 2);
}

}  // namespace sheet_layout
