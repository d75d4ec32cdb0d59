// The table-choice dialogs of the run dialog: which tables the optional file
// (COptDlg), the report file (CRptTables), the summary file (CSmrDlg) and the
// parameter file (CParTbl) contain, and whether the report, summary and
// parameter files are added to when they exist. Each shows one check box per
// choice; "Select all" and "Deselect all" set the table boxes (never the box
// that adds to an existing file); the "OK" button stores the boxes, Cancel
// stores nothing; Enter moves the focus to the next control.
//
// The optional tables belong to the farm record (saved with the farm file);
// the other choices are the program-wide ReportTableChoice,
// SummaryTableChoice and ParameterTableChoice, which last until the program
// ends.
//
// Called by: CRunSim (its four table buttons). Calls: the help service.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "farmdata/farmrecord.h"

class QCheckBox;
class QPushButton;

// One check box: its control id and label; a null label is a hidden box.
struct TableChoiceBox {
    int Id;
    const char* Label;
};

// What a table-choice dialog shows and moves.
struct TableChoiceLayout {
    int TemplateId;
    const char* Caption;
    std::vector<TableChoiceBox> Boxes;  // box n holds value n
    int Values;                         // values moved (beyond the boxes they pass through)
    int Tables;                         // values 1 to Tables are set by Select all / Deselect all
    const char* AppendGroup;            // group of the box after the tables, or null
};

class CTableChoiceDialog : public QDialog {
    Q_OBJECT

public:
    // Value n (from 1) of the dialog's copy of the choices.
    int Choice(int n) const { return m_choices.at(n - 1); }
    QCheckBox* Box(int n) const { return m_boxes.at(n - 1); }
    int BoxCount() const { return static_cast<int>(m_boxes.size()); }

    void OnOkButton();
    void OnSelectAll();
    void OnDeselectAll();

    QPushButton* m_selectAll;    // 1006
    QPushButton* m_deselectAll;  // 1005
    QPushButton* m_ok;           // 1004
    QPushButton* m_cancel;       // 2

protected:
    CTableChoiceDialog(const TableChoiceLayout& layout, QWidget* parent);
    // Loads the choices into the dialog's copy and fills the boxes.
    void LoadChoices(const int* values);
    // Copies the dialog's choices back to where they came from.
    virtual void StoreChoices() = 0;
    // Data exchange between the copy and the boxes.
    void DoDataExchange(bool save);
    void keyPressEvent(QKeyEvent* event) override;

    std::vector<int> m_choices;

private:
    void SetTables(int value);

    int m_tables;
    std::vector<QCheckBox*> m_boxes;
};

// The optional file's tables: farm-file line 6, values 1 to 7.
class COptDlg : public CTableChoiceDialog {
    Q_OBJECT

public:
    COptDlg(FarmRecord* farm, QWidget* parent = nullptr);

protected:
    void StoreChoices() override;

private:
    FarmRecord* m_pFarm;
};

// The report file's eight tables and its append flag (ReportTableChoice).
class CRptTables : public CTableChoiceDialog {
    Q_OBJECT

public:
    explicit CRptTables(QWidget* parent = nullptr);

protected:
    void StoreChoices() override;
};

// The summary file's seven tables and its append flag (SummaryTableChoice).
class CSmrDlg : public CTableChoiceDialog {
    Q_OBJECT

public:
    explicit CSmrDlg(QWidget* parent = nullptr);

protected:
    void StoreChoices() override;
};

// The parameter file's four tables, its append flag and a sixth value that
// passes through unchanged (ParameterTableChoice).
class CParTbl : public CTableChoiceDialog {
    Q_OBJECT

public:
    explicit CParTbl(QWidget* parent = nullptr);

protected:
    void StoreChoices() override;
};
