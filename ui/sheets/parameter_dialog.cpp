// CDialog: data exchange and one-time set-up of the parameter dialogs.
// Called by: the parameter dialogs. Calls: CDataExchange.
#include "ui/sheets/parameter_dialog.h"

CDialog::CDialog(QWidget* parent) : QDialog(parent) {}

bool CDialog::UpdateData(bool saveAndValidate) {
    CDataExchange dx(saveAndValidate);
    DoDataExchange(dx);
    return !dx.Failed();
}

void CDialog::InitDialog() {
    if (m_initialised) return;
    m_initialised = true;
    OnInitDialog();
}

void CDialog::showEvent(QShowEvent* event) {
    InitDialog();
    QDialog::showEvent(event);
}
