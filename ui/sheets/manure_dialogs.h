// The anaerobic digester dialog (CAnaDigester) and the stacked manure or
// compost dialog (CCompstWndrw), opened from the manure sheet's system pages.
// Each copies its values out of the FarmRecord when it is built and writes
// them straight back on its own OK; those writes stay even when the manure
// sheet is cancelled afterwards. Cancel writes nothing.
//
// Called by: CManure2, CManure3. Calls: CDataExchange, CNumEdit.
#pragma once

#include <QDialog>

#include "farmdata/farmrecord.h"
#include "ui/sheets/data_exchange.h"

class QComboBox;
class QLabel;
class CNumEdit;

// The dialog template of CAnaDigester (its help page).
inline constexpr int kAnaDigesterTemplate = 228;

// "Anaerobic Digester and Equipment": no unit conversion, values stored as
// typed.
class CAnaDigester : public QDialog {
    Q_OBJECT

public:
    explicit CAnaDigester(FarmRecord& farm, QWidget* parent = nullptr);
    int DoModal() { return exec(); }

    // Members -> controls (false) or controls -> members with the checks (true).
    bool UpdateData(bool saveAndValidate);
    // OK: checks every field, writes the record and closes; false (dialog
    // stays open, nothing written) when a check failed.
    bool OnOK();

    float m_leakage = 0.0f;       // [% of gas produced]
    float m_conversion = 0.0f;    // [% of initial volatile solids]
    float m_capacity = 0.0f;      // [kW]
    float m_generation = 0.0f;    // [% of energy input]
    float m_runTime = 0.0f;       // [% of total possible time]
    float m_waterHeating = 0.0f;  // [% of gas produced]

    CNumEdit* m_leakageEdit;       // 1184
    CNumEdit* m_conversionEdit;    // 1185
    CNumEdit* m_capacityEdit;      // 1186
    CNumEdit* m_generationEdit;    // 1187
    CNumEdit* m_runTimeEdit;       // 1188
    CNumEdit* m_waterHeatingEdit;  // 1189

private:
    void DoDataExchange(CDataExchange& dx);
    FarmRecord& m_farm;
};

// The dialog template of CCompstWndrw (its help page).
inline constexpr int kCompstWndrwTemplate = 1062;

// "Stacked Manure or Compost": the second system's stack or compost pile.
// Combo boxes store their list positions.
class CCompstWndrw : public QDialog {
    Q_OBJECT

public:
    explicit CCompstWndrw(FarmRecord& farm, QWidget* parent = nullptr);
    int DoModal() { return exec(); }

    bool UpdateData(bool saveAndValidate);
    bool OnOK();
    // A material chosen in the "Material" list: its preset values (the
    // record's own for "User-defined") into the four fields.
    void OnMaterial(int position);

    int m_carbonNitrogen = 0;  // target C:N position
    int m_moisture = 0;        // target moisture position
    int m_cover = 0;
    int m_material = 0;
    int m_temperatureMax = 0;
    int m_temperatureMin = 0;
    int m_startMonth = 0;             // passes through unchanged
    float m_materialNitrogen = 0.0f;  // [% dry basis]
    float m_materialCarbonNitrogen = 0.0f;
    float m_materialMoisture = 0.0f;  // [% wet basis]
    ConvertedValue m_density;         // [g/cm3 or lb/ft3]
    bool m_englishUnits = false;

    QComboBox* m_carbonNitrogenCombo;  // 1217
    QComboBox* m_moistureCombo;        // 1216
    QComboBox* m_coverCombo;           // 1205
    QComboBox* m_materialCombo;        // 1206
    QComboBox* m_temperatureMaxCombo;  // 1208
    QComboBox* m_temperatureMinCombo;  // 1209
    QComboBox* m_startMonthCombo;      // 1207, never shown
    CNumEdit* m_nitrogenEdit;          // 1186
    CNumEdit* m_carbonNitrogenEdit;    // 1187
    CNumEdit* m_moistureEdit;          // 1188
    CNumEdit* m_densityEdit;           // 1189
    QLabel* m_temperatureMaxUnit;      // 1212
    QLabel* m_temperatureMinUnit;      // 1213
    QLabel* m_densityUnit;             // 1215

private:
    void DoDataExchange(CDataExchange& dx);
    void UpdateMaterialFields();
    FarmRecord& m_farm;
};
