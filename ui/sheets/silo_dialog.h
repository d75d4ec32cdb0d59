// CSiloDlg, "Silo Information": the type and the two dimensions of a pair of
// forage stores (1-2, 3-4, 5-6 or 7-8), opened from a "Silos" button of the
// feed page. It works on the values the page hands to it, never on the
// FarmRecord: the page reads the two types and the four dimensions (metres)
// back after OK. Each silo shows a picture of its type on a CSiloIcon.
//
// Dimensions are shown in metres, or in feet in English units. An arrow
// beside a dimension steps that dimension alone to the next whole foot (up)
// or the previous one (down) plus or minus one foot.
//
// Called by: CPasture1. Calls: CDataExchange, CNumEdit, SiloIconPixmap.
#pragma once

#include <QPushButton>
#include <QString>

#include "records/english_units.h"
#include "records/records.h"
#include "ui/sheets/parameter_dialog.h"

class QComboBox;
class QLabel;
class QScrollBar;
class CNumEdit;

// The store types, by their code (the list position).
enum SiloType { kNoStorage = 0, kStaveSilo, kSealedSilo, kBunkerSilo, kPressedBag, kBaleSilage };

// The icon resource of a silo type: 233 + type (233-238).
inline constexpr int kFirstSiloIcon = 233;

// Our own pictures of the six store types (icons 233-238), drawn at the
// given size; a null pixmap for any other id.
QPixmap SiloIconPixmap(int iconId, int size);

// One arrow step of a dimension v (metres, or feet in English units): up
// rounds v up to a whole foot and adds one foot, at most `upper`; down rounds
// it down and takes one foot off, at least 0.
float StepSiloDimension(float v, bool up, bool englishUnits, float upper);

// The owner-drawn picture button of a silo: its type's icon stretched over
// the button, with a black outline and a dark-grey shadow.
class CSiloIcon : public QPushButton {
    Q_OBJECT

public:
    explicit CSiloIcon(QWidget* parent = nullptr);

    void SetIconId(int iconId);
    int IconId() const { return m_iconId; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_iconId = kFirstSiloIcon;
};

// The dialog template of CSiloDlg (its help page).
inline constexpr int kSiloDlgTemplate = 229;

class CSiloDlg : public CDialog {
    Q_OBJECT

public:
    // The types as they are and the dimensions from values 2 and 3 of each
    // store's row of 7 values (metres). `firstStore`, the number (1-7) of
    // the first silo's store, the second's the next, names the farm-file
    // values the dimensions fill, which bound them; 0 names none.
    CSiloDlg(int unitSystem, int type1, const float* row1, int type2, const float* row2,
             QWidget* parent = nullptr, int firstStore = 0);

    // ---- Members ---------------------------------------------------------------
    // Per silo (0 and 1): the type (list position) and the two dimensions as
    // shown. After OK m_metres holds the dimensions in metres; a dimension
    // left as it came goes back with its original bits.
    int m_type[2];
    ConvertedValue m_dimension[2][2];
    float m_metres[2][2];
    int m_unitSystem;
    int m_firstStore;
    // Arrow stepping: the upper bound in the shown unit.
    float m_upperBound;

    // ---- Controls (silo 1, silo 2) ------------------------------------------------
    QComboBox* m_typeCombo[2];        // 1152, 1157
    CNumEdit* m_dimensionEdit[2][2];  // 1155 1156, 1164 1165
    QLabel* m_dimensionLabel[2][2];   // 1153 1154, 1158 1163
    QLabel* m_unitLabel[2][2];        // 1160 1161, 1167 1168
    QScrollBar* m_arrows[2][2];       // 1075 1159, 1076 1166
    CSiloIcon* m_icon[2];             // 1162, 1169
    QPushButton* m_okButton;          // 1004
    QPushButton* m_cancelButton;      // 2

    // A type picked in a silo's list.
    void OnSelectType(int silo);
    // An arrow of a dimension: true up, false down.
    void OnStep(int silo, int which, bool up);
    // OK: exchanges the fields; when they pass, the dialog ends with the
    // dimensions in metres.
    void OnOK();

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnInitDialog() override;

private:
    // Whether a silo's type uses its first (which 0) or second dimension.
    bool UsesDimension(int silo, int which) const;
    // Labels and enabling of a silo's dimensions by its type.
    void ShowType(int silo);
    float MetreFactor() const { return m_unitSystem == UnitSystemCode::English ? kFeetPerMetre : 1.0f; }
};
