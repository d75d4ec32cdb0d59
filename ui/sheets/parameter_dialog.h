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

#include "ui/sheets/data_exchange.h"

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
