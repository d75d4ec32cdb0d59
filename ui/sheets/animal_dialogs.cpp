// The animal characteristics and beef management dialogs.
#include "ui/sheets/animal_dialogs.h"

CDairyChar::CDairyChar(FarmRecord& farm, QWidget* parent) : QDialog(parent), m_farm(farm) {}

int CDairyChar::DoModal() {
    // not yet simulated: the dairy breed dialog comes with its own issue
    return QDialog::Rejected;
}

CBeefChar::CBeefChar(FarmRecord& farm, QWidget* parent) : QDialog(parent), m_farm(farm) {}

int CBeefChar::DoModal() {
    // not yet simulated: the beef breed dialog comes with its own issue
    return QDialog::Rejected;
}

CBeefMgmt::CBeefMgmt(FarmRecord& farm, QWidget* parent) : QDialog(parent), m_farm(farm) {}

int CBeefMgmt::DoModal() {
    // not yet simulated: the beef management dialog comes with its own issue
    return QDialog::Rejected;
}
