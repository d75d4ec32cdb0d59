// The diet dialogs, opened from the herd and facility sheet: CDietProtein
// (the protein constraints of the diets) and CDiet (the assigned background
// and finish diets of backgrounded beef cattle). Each edits the FarmRecord
// directly on its own OK.
//
// Called by: CHerdFacility, CBeefHerd. Calls: nothing yet.
#pragma once

#include <QDialog>

#include "farmdata/farmrecord.h"

class CDietProtein : public QDialog {
    Q_OBJECT

public:
    explicit CDietProtein(FarmRecord& farm, QWidget* parent = nullptr);
    // Shows the dialog modally; QDialog::Accepted after OK.
    int DoModal();

private:
    FarmRecord& m_farm;
};

class CDiet : public QDialog {
    Q_OBJECT

public:
    explicit CDiet(FarmRecord& farm, QWidget* parent = nullptr);
    int DoModal();

private:
    FarmRecord& m_farm;
};
