// The animal characteristics and beef management dialogs, opened from the
// herd and facility sheet: CDairyChar (the chosen dairy breed's column of the
// dairy breed table and the herd adjustments), CBeefChar (the chosen beef
// breed's column of the beef breed table) and CBeefMgmt (the beef management
// options). Each edits the FarmRecord directly on its own OK; the opening
// page has written the chosen breed code into the record just before.
//
// Called by: CHerdFacility, CBeefHerd. Calls: nothing yet.
#pragma once

#include <QDialog>

#include "farmdata/farmrecord.h"

class CDairyChar : public QDialog {
    Q_OBJECT

public:
    explicit CDairyChar(FarmRecord& farm, QWidget* parent = nullptr);
    // Shows the dialog modally; QDialog::Accepted after OK.
    int DoModal();

private:
    FarmRecord& m_farm;
};

class CBeefChar : public QDialog {
    Q_OBJECT

public:
    explicit CBeefChar(FarmRecord& farm, QWidget* parent = nullptr);
    int DoModal();

private:
    FarmRecord& m_farm;
};

class CBeefMgmt : public QDialog {
    Q_OBJECT

public:
    explicit CBeefMgmt(FarmRecord& farm, QWidget* parent = nullptr);
    int DoModal();

private:
    FarmRecord& m_farm;
};
