// CDialog: data exchange and one-time set-up of the parameter dialogs;
// CFarmDialog: the OK and Cancel of a dialog that edits the FarmRecord.
// Called by: the parameter dialogs. Calls: CDataExchange, KeepOnScreen,
// sheets::OkCancelRow, platform::ShowMessage.
#include "ui/sheets/parameter_dialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "farmdata/platform.h"
#include "records/english_units.h"
#include "records/records.h"
#include "ui/sheets/sheet_controls.h"
#include "ui/window_placement.h"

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
    // The set-up may have grown the dialog (its pictures, its labels): it
    // takes that size before the framework centres it on its owner, and
    // then lies wholly on the screen.
    if (QLayout* box = layout()) box->activate();
    QDialog::showEvent(event);
    KeepOnScreen(*this);
    // A dialog narrower than it asks to be (the screen leaves it no more
    // room) wraps its wrapped labels into more lines than its height was
    // reckoned for: it is made as tall as they need, on the screen.
    if (QLayout* box = layout(); box != nullptr && box->hasHeightForWidth()) {
        const int needed = box->totalHeightForWidth(width());
        if (height() < needed) {
            resize(width(), needed);
            KeepOnScreen(*this);
        }
    }
}

CFarmDialog::CFarmDialog(FarmRecord& farm, QWidget* parent) : CDialog(parent), m_farm(farm) {}

float CFarmDialog::MassFactor(const FarmRecord& farm) {
    return farm.UnitSystem == UnitSystemCode::English ? kPoundsPerKilogram : 1.0f;
}

void CFarmDialog::AddButtons(QVBoxLayout* layout) {
    layout->addStretch(1);
    layout->addLayout(sheets::OkCancelRow(this, 1, true, m_okButton, m_cancelButton));
    connect(m_okButton, &QPushButton::clicked, this, &CFarmDialog::OnOK);
}

bool CFarmDialog::RunRefuses(const FarmRecord&) {
    return false;
}

void CFarmDialog::RefuseAt(QWidget* field, const QString& message) {
    platform::ShowMessage(message.toStdString());
    field->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
}

void CFarmDialog::OnOK() {
    InitDialog();
    if (!UpdateData(true)) return;
    // The values go into the farm only when the run would take them.
    const auto stored = std::make_unique<FarmRecord>(m_farm);
    Store(*stored);
    if (RunRefuses(*stored)) return;
    Store(m_farm);
    accept();
}
