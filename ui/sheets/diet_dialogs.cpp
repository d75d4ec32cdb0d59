// The diet dialogs.
#include "ui/sheets/diet_dialogs.h"

CDietProtein::CDietProtein(FarmRecord& farm, QWidget* parent) : QDialog(parent), m_farm(farm) {}

int CDietProtein::DoModal() {
    // not yet simulated: the protein constraints dialog comes with its own issue
    return QDialog::Rejected;
}

CDiet::CDiet(FarmRecord& farm, QWidget* parent) : QDialog(parent), m_farm(farm) {}

int CDiet::DoModal() {
    // not yet simulated: the assigned diet dialog comes with its own issue
    return QDialog::Rejected;
}
