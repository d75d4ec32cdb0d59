// CDialog: the base of the parameter dialogs opened from the input sheets
// (breed, diet, feed, pasture quality, silo, digester and compost dialogs).
//
// Like a property page, a dialog holds its own copy of the values it edits and
// lists its controls in DoDataExchange (see CDataExchange). OnInitDialog runs
// once, before the dialog is first shown: the base version loads the
// controls from the members; a derived dialog calls it first, then enables,
// hides or fills its controls. A dialog can be driven without being shown:
// InitDialog runs OnInitDialog as showing it would, and its buttons can be
// clicked.
//
// Called by: the parameter dialogs. Calls: CDataExchange.
#pragma once

#include <QDialog>

#include "farmdata/farmrecord.h"
#include "ui/sheets/data_exchange.h"

class QPushButton;
class QVBoxLayout;

class CDialog : public QDialog {
    Q_OBJECT

public:
    explicit CDialog(QWidget* parent = nullptr);

    // Members -> controls (false) or controls -> members with the checks
    // (true); false when a check failed.
    bool UpdateData(bool saveAndValidate = true);

    // Shows the dialog modally; QDialog::Accepted after OK.
    int DoModal() { return exec(); }

    // Runs OnInitDialog unless it has run already.
    void InitDialog();

protected:
    virtual void DoDataExchange(CDataExchange& dx) = 0;
    // The controls get the members.
    virtual void OnInitDialog() { UpdateData(false); }

    void showEvent(QShowEvent* event) override;

private:
    bool m_initialised = false;
};

// A parameter dialog that edits a FarmRecord in place (the breed, beef
// management and diet dialogs). It copies its values out of the record when
// it is built; its OK (id 1, the default button, so Enter too) checks every
// field and, when all pass, what the run's set-up checks of them
// (RunRefuses), and then writes them back through Store and closes; its
// Cancel (id 2) closes and writes nothing.
class CFarmDialog : public CDialog {
public:
    QPushButton* m_okButton = nullptr;      // 1
    QPushButton* m_cancelButton = nullptr;  // 2

    void OnOK();

protected:
    CFarmDialog(FarmRecord& farm, QWidget* parent);

    // 1 in metric units, pounds per kilogram when the record's unit byte
    // says English units.
    static float MassFactor(const FarmRecord& farm);

    // The OK and Cancel row at the foot of `layout`, below a stretch.
    void AddButtons(QVBoxLayout* layout);

    // The checked members back into the record.
    virtual void Store(FarmRecord& farm) = 0;

    // What the run's set-up would refuse in `stored`, a copy of the farm
    // with the dialog's values stored, checked by the run's own checks once
    // every field has passed its own: true, after saying why with the focus
    // on a field it names (RefuseAt), when the run would refuse it. The
    // dialog then writes nothing and stays open. A dialog whose values the
    // run checks only one by one, as its fields do, refuses nothing here.
    virtual bool RunRefuses(const FarmRecord& stored);

    // Shows `message`, then puts the focus on `field` with its text selected.
    static void RefuseAt(QWidget* field, const QString& message);

    FarmRecord& m_farm;
};
