// CManSheet, "Manure Handling Information": the farm's two manure handling
// systems (collection, field application, manure type, incorporation,
// storage, bedding) and the manure bought in and sold. Pages in order:
// "First system" (CManure2), "Second system" (CManure3), "Import / Export"
// (CManure1). The digester and compost dialogs open from the system pages
// and write into the FarmRecord on their own OK.
//
// The sheet copies the values out of the FarmRecord when it is built
// (converted to the shown units) and writes them back on OK; a value left
// unchanged goes back exactly as it was, and setting up a page changes no
// value. The second system's storage period and pile type are written at once
// (the compost dialog follows the pile type chosen on the page); a Cancel of
// the sheet puts both back as they were when it opened. What the digester and
// compost dialogs stored on their own OK stays.
//
// Called by: CMainFrame::OnManureInformation. Calls: CAnaDigester,
// CCompstWndrw, CDataExchange, CNumEdit.
#pragma once

#include "farmdata/farmrecord.h"
#include "records/english_units.h"
#include "ui/sheets/property_sheet.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;
class CNumEdit;

// The capacity of a round store [t or ton]: 3.1416 x depth x (diameter/2)^2,
// in English units (feet) cubic feet divided by 32.051.
float StorageCapacity(float depth, float diameter, bool english);

// One arrow step of the depth or diameter scroll bar: up rounds v up, adds
// a step (0.3048 m or 1 ft) and stops at 333 m or 999 ft; down rounds v down,
// subtracts the step and stops at 0. The rounding is to whole feet for a
// metric depth, to whole numbers otherwise.
float StepStorageDimension(float value, bool up, bool depth, bool english);

// The composition of imported manure a manure type ("Dairy", "Poultry",
// "Swine", "Other") presets.
struct ImportedManurePreset {
    float dryMatter;        // [%]
    float nitrogen;         // [% DM]
    float organicNitrogen;  // [% of total N]
    float phosphorus;       // [% DM]
    float potassium;        // [% DM]
};
const ImportedManurePreset& ImportedManurePresetOf(int position);

// "Import / Export".
class CManure1 : public CPropertyPage {
    Q_OBJECT

public:
    CManure1();

    ConvertedValue m_imported;  // [t or ton/year]
    int m_importType = 0;
    float m_dryMatter = 0.0f;
    float m_nitrogen = 0.0f;
    float m_organicNitrogen = 0.0f;
    float m_phosphorus = 0.0f;
    float m_potassium = 0.0f;
    float m_exported = 0.0f;  // [% of collected manure solids]
    int m_exportForm = 0;
    bool m_englishUnits = false;

    CNumEdit* m_importedEdit;         // 1138
    QLabel* m_importedUnit;           // 1048
    QComboBox* m_importTypeCombo;     // 1049
    CNumEdit* m_dryMatterEdit;        // 1139
    CNumEdit* m_nitrogenEdit;         // 1140
    CNumEdit* m_organicNitrogenEdit;  // 1141
    CNumEdit* m_phosphorusEdit;       // 1142
    CNumEdit* m_potassiumEdit;        // 1143
    CNumEdit* m_exportedEdit;         // 1144
    QComboBox* m_exportFormCombo;     // 1047

    void OnImportType();
    // At the sheet's OK: refuses a share exported as compost from a farm
    // whose manure systems stack none (`stacked` false), saying why with the
    // focus on the form, as the run would stop on it. False when refused.
    bool CheckCompostExport(bool stacked);

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnInitPage() override;
};

// The controls and values both system pages share.
class CManureSystemPage : public CPropertyPage {
    Q_OBJECT

public:
    // Whether the page's values store its manure in a stack: the stack as
    // its storage type and a storage time (hauled daily, the type reads as
    // a stack but stores nothing).
    bool StacksManure() const;

    // List positions of the combo boxes (stored code = position + offset).
    int m_collection = 0;
    int m_application = 0;
    int m_manureType = 0;
    int m_incorporation = 0;
    int m_storagePeriod = 0;
    int m_storageType = 0;
    int m_bedding = 0;
    int m_beddingLoaded = 0;         // the bedding written to the six groups only when changed
    ConvertedValue m_beddingAmount;  // [kg or lbs/mature animal/day]
    ConvertedValue m_diameter;       // [m or ft]
    ConvertedValue m_depth;          // [m or ft]
    float m_capacity = 0.0f;         // [t or ton], shown only
    bool m_englishUnits = false;
    // What the farm file's members of this system end in: "" for the first
    // system (BeddingAmount), "2" for the second (BeddingAmount2).
    const char* m_memberSuffix = "";

    QComboBox* m_collectionCombo;
    QComboBox* m_applicationCombo;
    QComboBox* m_manureTypeCombo;
    QComboBox* m_incorporationCombo;
    QComboBox* m_storagePeriodCombo;
    QComboBox* m_storageTypeCombo;
    QComboBox* m_beddingCombo;
    CNumEdit* m_beddingAmountEdit;
    QLabel* m_beddingUnit;
    CNumEdit* m_diameterEdit;
    QLabel* m_diameterUnit;
    QScrollBar* m_diameterScroll;
    CNumEdit* m_depthEdit;
    QLabel* m_depthUnit;
    QScrollBar* m_depthScroll;
    CNumEdit* m_capacityEdit;
    QLabel* m_capacityUnit;

    // Handlers of the user's selections.
    void OnApplicationMethod();
    void OnManureType();
    void OnStorageType();
    virtual void OnStoragePeriod() = 0;
    void OnBedding();
    // A scroll bar arrow beside the depth (true) or diameter field.
    void OnScroll(bool depth, int action);
    // Capacity of the numbers in the depth and diameter fields.
    void ComputeCapacity();

protected:
    // ids: the controls' dialog ids in the order collection, application,
    // manure type, incorporation, period, type, bedding, bedding amount,
    // bedding unit, diameter, diameter unit, diameter scroll, depth, depth
    // unit, depth scroll, capacity, capacity unit.
    CManureSystemPage(const QString& caption, const int (&ids)[17], const QString& collectionLabel,
                      const QString& stackType, const QString& twelveMonths);
    void DoDataExchange(CDataExchange& dx) override;
    // Set-up shared by both pages, up to the storage period handling.
    void SetUpUnits();
    void UpdateIncorporation();
    void UpdateBeddingAmount();
    // The depth, diameter and capacity fields: enabled for a store (storage
    // period chosen, storage type other than a stack).
    void UpdateDimensions();
    void ShowDimensions();
    bool HasStoragePeriod() const;
    bool IsStack() const;
    // Called after a storage type change (the second system's stack controls).
    virtual void AfterStorageType() {}

    QWidget* m_extraRow = nullptr;  // the page's own controls go in below the shared ones
    class QGridLayout* m_grid = nullptr;
};

// "First system": the main manure handling system, the digester switch and
// the share of manure solids removed.
class CManure2 : public CManureSystemPage {
    Q_OBJECT

public:
    explicit CManure2(FarmRecord& farm);

    float m_solidsRemoved = 0.0f;  // [%]
    int m_digester = 0;            // 0 no, 1 yes

    CNumEdit* m_solidsRemovedEdit;  // 1087
    QComboBox* m_digesterCombo;     // 1147
    QPushButton* m_digesterButton;  // 1146

    void OnStoragePeriod() override;
    void OnDigesterSwitch();
    void OnAnaerobicDigester();

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnInitPage() override;

private:
    FarmRecord& m_farm;
};

// "Second system": the second manure handling system, its share of the
// manure and its stack or compost pile.
class CManure3 : public CManureSystemPage {
    Q_OBJECT

public:
    explicit CManure3(FarmRecord& farm);

    float m_share = 0.0f;  // [% handled in the secondary system]
    int m_pileType = 0;    // 0 static, 1 turned

    CNumEdit* m_shareEdit;         // 1173
    QComboBox* m_pileTypeCombo;    // 1216
    QPushButton* m_compostButton;  // 1215

    void OnStoragePeriod() override;
    void OnPileType();
    void OnStackOrCompost();

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnInitPage() override;
    void AfterStorageType() override;

private:
    // The pile list and its button: for a stack with a storage period.
    void UpdateStackControls();
    FarmRecord& m_farm;
};

class CManSheet : public CPropertySheet {
    Q_OBJECT

public:
    explicit CManSheet(FarmRecord& farm, QWidget* parent = nullptr);

    // Writes the import/export page, the first system, then the second
    // system into the FarmRecord: exactly the fields they were loaded from.
    void StorePages() override;
    // Compost is made in a stack: a share exported as compost from a farm
    // with a herd whose systems stack none of their manure is refused at OK
    // on the Import / Export page, as the run would stop on it.
    bool CheckPages() override;

    CManure2 m_manure2;
    CManure3 m_manure3;
    CManure1 m_manure1;

protected:
    // Any way out but OK puts back what the pages wrote at once.
    void done(int result) override;

private:
    void LoadPages();
    FarmRecord& m_farm;
    // The values the pages write at once, as the sheet found them.
    std::int8_t m_openingStoragePeriod2;
    std::int32_t m_openingPileTurned;
};
