// CHerdSheet, "Animal and Facility Information": the herd counts, breed,
// milk target, calving, diet adjustments, housing and alternative facilities
// of a dairy or beef farm. Its two pages are chosen by the farm type: the
// dairy page "Animals" (CHerdFacility) or the beef page "Herd/Facilities"
// (CBeefHerd), then "Facilities" (CHerdFeed). The page buttons open the
// breed, management and diet dialogs, which write into the FarmRecord on
// their own OK.
//
// The sheet copies the values out of the FarmRecord when it is built (the
// milk target converted to the shown unit) and writes them back on OK; a
// value left unchanged goes back exactly as it was.
//
// Called by: CMainFrame::OnHerdInformation. Calls: CDairyChar, CBeefChar,
// CBeefMgmt, CDietProtein, CDiet, CCalvingMonth.
#pragma once

#include <QString>

#include "farmdata/farmrecord.h"
#include "ui/sheets/property_sheet.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class CCalvingMonth;
class CNumEdit;

// The beef diet warning: true when the assigned background or finish diet
// (kg DM per head and day) is too small or too large for the mean weights
// of the cattle fed it (background and finish weights from the weaning,
// initial and final finish weights, kg).
bool BeefDietInadequate(const FarmRecord& farm);

// "Animals": the dairy herd.
class CHerdFacility : public CPropertyPage {
    Q_OBJECT

public:
    explicit CHerdFacility(FarmRecord& farm);

    // ---- Members (list positions for the combo boxes) -------------------------
    int m_cows = 0;
    int m_olderHeifers = 0;
    int m_youngHeifers = 0;
    int m_breed = 0;                // breed code - 1
    ConvertedValue m_milk;          // [L or lb/cow/year]
    float m_firstLactation = 0.0f;  // [%]
    int m_calvingStrategy = 0;
    int m_forageUse = 0;
    float m_proteinLevel = 0.0f;  // [% of recommended]
    float m_milkFactor = 1.0f;    // the sheet's: 1 metric, litres per pound in English units

    // ---- Controls ------------------------------------------------------------
    CNumEdit* m_cowsEdit;                  // 1159
    CNumEdit* m_olderHeifersEdit;          // 1161
    CNumEdit* m_youngHeifersEdit;          // 1160
    QComboBox* m_breedCombo;               // 1238
    CNumEdit* m_milkEdit;                  // 1152
    QLabel* m_milkUnit;                    // 1164
    CNumEdit* m_firstLactationEdit;        // 1158
    QComboBox* m_calvingCombo;             // 1239
    QComboBox* m_forageCombo;              // 1236
    CNumEdit* m_proteinEdit;               // 1148
    QPushButton* m_characteristicsButton;  // 1134
    QPushButton* m_proteinButton;          // 1191

    void OnAnimalCharacteristics();
    void OnProteinLevel();

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnInitPage() override;

private:
    void UpdateBreedButtons();

    FarmRecord& m_farm;
};

// "Herd/Facilities": the beef herd. On a backgrounding farm (farm type 4)
// the cows and replacement heifers are none of its herd: their fields are
// disabled, but cows that the farm holds all the same can be cleared, and the
// page refuses any count of them but 0, as the run would stop on them.
class CBeefHerd : public CPropertyPage {
    Q_OBJECT

public:
    explicit CBeefHerd(FarmRecord& farm);

    // ---- Members ---------------------------------------------------------------
    int m_cows = 0;
    int m_heifers = 0;
    int m_stockers = 0;
    int m_finishing = 0;
    int m_breed = 0;                // breed code - 1
    float m_firstLactation = 0.0f;  // [%]
    int m_calvingMonth = 1;         // 1-12
    int m_forageUse = 0;
    float m_proteinLevel = 0.0f;  // [% of recommended]
    int m_farmType = 3;
    // Working values of the diet warning [kg DM/head/day, kg].
    float m_backgroundTotal = 0.0f;
    float m_finishTotal = 0.0f;
    float m_backgroundWeight = 0.0f;
    float m_finishWeight = 0.0f;

    // ---- Controls ----------------------------------------------------------------
    CNumEdit* m_cowsEdit;                  // 1159
    QLabel* m_cowsLabel;                   // 1018
    CNumEdit* m_heifersEdit;               // 1161
    QLabel* m_heifersLabel;                // 1020
    QLineEdit* m_stockersEdit;             // 1162
    QLineEdit* m_finishingEdit;            // 1163
    QComboBox* m_breedCombo;               // 1238
    QPushButton* m_breedButton;            // 1028
    CNumEdit* m_firstLactationEdit;        // 1158
    CCalvingMonth* m_calvingMonthControl;  // 1025 and its scroll bar 1026
    QComboBox* m_forageCombo;              // 1236
    CNumEdit* m_proteinEdit;               // 1148
    QPushButton* m_proteinButton;          // 1191
    QPushButton* m_managementButton;       // 1024
    QPushButton* m_dietButton;             // 1063
    QLabel* m_dietWarning;                 // 1227

    void OnBreed();
    void OnManagementOptions();
    void OnProteinFeedingLevel();
    void OnSpecifyDiet();

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnInitPage() override;

private:
    void UpdateBreedButtons();

    FarmRecord& m_farm;
};

// "Facilities": housing and alternative facilities of both farm kinds.
class CHerdFeed : public CPropertyPage {
    Q_OBJECT

public:
    CHerdFeed();

    int m_cowHousing = 0;
    int m_heiferHousing = 0;
    float m_miscElectricity = 0.0f;  // [kWh/cow/year]
    float m_solarPanels = 0.0f;
    float m_methaneCapture = 0.0f;  // [%]
    int m_acidification = 0;        // 0 no, 1 yes
    float m_electricity = 0.0f;     // annual electricity use
    int m_coolingLevel = 0;         // carried through without a control

    QComboBox* m_cowHousingCombo;     // 1155
    QComboBox* m_heiferHousingCombo;  // 1156
    CNumEdit* m_miscElectricityEdit;  // 1151
    CNumEdit* m_solarPanelsEdit;      // 1150
    CNumEdit* m_methaneCaptureEdit;   // 1157
    QComboBox* m_acidificationCombo;  // 1154
    CNumEdit* m_electricityEdit;      // 1153, hidden
    QLabel* m_electricityLabel;

protected:
    void DoDataExchange(CDataExchange& dx) override;
};

class CHerdSheet : public CPropertySheet {
    Q_OBJECT

public:
    explicit CHerdSheet(FarmRecord& farm, QWidget* parent = nullptr);

    // Writes the dairy or the beef page, then the facility page, into the
    // FarmRecord: exactly the fields they were loaded from.
    void StorePages() override;

    CHerdFacility m_herdFacility;
    CBeefHerd m_beefHerd;
    CHerdFeed m_herdFeed;
    int m_unitSystem;    // the record's unit byte at construction
    float m_milkFactor;  // 1 metric, litres per pound in English units

private:
    bool IsDairy() const { return m_farm.FarmType < 3; }

    FarmRecord& m_farm;
};
