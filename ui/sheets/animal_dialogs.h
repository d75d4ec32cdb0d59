// The animal characteristics and beef management dialogs, opened from the
// herd and facility sheet: CDairyChar "Animal" (the chosen dairy breed's
// column of the dairy breed table and the herd adjustments), CBeefChar
// "Breed" (the chosen beef breed's column of the beef breed table) and
// CBeefMgmt "Management options" (the beef management grid, the beef
// periods and weight goals).
//
// Each dialog copies its values out of the FarmRecord when it is built
// (masses converted to pounds when the record's unit byte says English
// units), and its OK (the default button, so Enter too) checks every field
// and, when all pass, writes them back and closes. The writes go straight
// into the FarmRecord: a later Cancel of the sheet keeps them. A value the
// user left alone goes back exactly as it was.
//
// The management dialog of a backgrounding farm refuses at its OK weight
// goals typed between which the cattle that the farm keeps in a stage would
// gain nothing, as the run refuses them (BackgroundingStageWithoutGain).
//
// The breed dialogs edit the column of the record's breed code, which the
// opening page writes just before. A code outside the breed list (dairy 1-7,
// beef 1-8) has no column: its fields stay empty and disabled, and nothing
// of the breed tables is read or written.
//
// Called by: CHerdFacility, CBeefHerd. Calls: CDataExchange, CNumEdit,
// BackgroundingStageWithoutGain.
#pragma once

#include <array>

#include "farmdata/farmrecord.h"
#include "ui/sheets/parameter_dialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class CNumEdit;

// The breeds of the dairy and beef breed lists.
inline constexpr int kDairyBreeds = 7;
inline constexpr int kBeefBreeds = 8;

// The dialog template of CDairyChar (its help page).
inline constexpr int kDairyCharTemplate = 1059;

// "Animal": a dairy breed's characteristics and the herd adjustments.
class CDairyChar : public CFarmDialog {
    Q_OBJECT

public:
    explicit CDairyChar(FarmRecord& farm, QWidget* parent = nullptr);

    // ---- Members ------------------------------------------------------------
    float m_massFactor;           // 1 metric, pounds per kilogram in English units
    int m_breed;                  // breed column, 0 when the code has none
    ConvertedValue m_bodyWeight;  // [kg or lb]
    float m_milkFat = 0.0f;       // [%]
    float m_intakeCapacity = 0.0f;
    float m_confinedMethane = 0.0f;
    float m_grazingMethane = 0.0f;
    float m_feedEfficiency = 0.0f;
    float m_digestibility = 0.0f;
    float m_mortality = 0.0f;

    // ---- Controls ----------------------------------------------------------------
    CNumEdit* m_bodyWeightEdit;       // 1135
    QLabel* m_bodyWeightUnit;         // 1042
    CNumEdit* m_milkFatEdit;          // 1136
    CNumEdit* m_intakeCapacityEdit;   // 1137
    CNumEdit* m_confinedMethaneEdit;  // 1138
    CNumEdit* m_grazingMethaneEdit;   // 1139
    CNumEdit* m_feedEfficiencyEdit;   // 1140
    CNumEdit* m_digestibilityEdit;    // 1141
    CNumEdit* m_mortalityEdit;        // 1142

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnInitDialog() override;
    void Store(FarmRecord& farm) override;
};

// The dialog template of CBeefChar (its help page).
inline constexpr int kBeefCharTemplate = 157;

// "Breed": a beef breed's characteristics.
class CBeefChar : public CFarmDialog {
    Q_OBJECT

public:
    explicit CBeefChar(FarmRecord& farm, QWidget* parent = nullptr);

    float m_massFactor;
    int m_breed;                   // breed column, 0 when the code has none
    ConvertedValue m_cowWeight;    // [kg or lb]
    ConvertedValue m_peakMilk;     // [kg or lb per day]
    ConvertedValue m_birthWeight;  // [kg or lb]
    float m_maintenanceFactor = 0.0f;
    float m_fibreIntakeFactor = 0.0f;
    float m_leannessFactor = 0.0f;

    CNumEdit* m_cowWeightEdit;    // 1029
    QLabel* m_cowWeightUnit;      // 1042
    CNumEdit* m_peakMilkEdit;     // 1030
    QLabel* m_peakMilkUnit;       // 1043
    CNumEdit* m_birthWeightEdit;  // 1031
    QLabel* m_birthWeightUnit;    // 1044
    CNumEdit* m_maintenanceEdit;  // 1032
    CNumEdit* m_fibreIntakeEdit;  // 1033
    CNumEdit* m_leannessEdit;     // 1034

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnInitDialog() override;
    void Store(FarmRecord& farm) override;
};

// The dialog template of CBeefMgmt (its help page).
inline constexpr int kBeefMgmtTemplate = 155;

// "Management options": which beef groups graze, are fed grain or grain
// crop silage, get growth implants, ionophores or a beta agonist; the
// weaning age, the stocker, backgrounding and finishing periods and the
// weight goals.
class CBeefMgmt : public CFarmDialog {
    Q_OBJECT

public:
    explicit CBeefMgmt(FarmRecord& farm, QWidget* parent = nullptr);

    // The five options of the grid, in the rows of the record's management
    // table, and the animal groups of its columns (young heifers, group 2,
    // have none).
    static constexpr int kOptions = 5;
    static constexpr std::array<int, 5> kGroups = {3, 1, 5, 4, 6};

    float m_massFactor;
    // [option][column of kGroups]: 1 applies, 0 does not.
    std::array<std::array<int, 5>, kOptions> m_options{};
    int m_betaAgonist = 0;           // the record's float, truncated
    int m_weaningAge = 0;            // [months]
    int m_stockerPeriod = 0;         // [months]
    float m_backgrounding = 0.0f;    // [months]
    float m_finishing = 0.0f;        // [months]
    ConvertedValue m_weaningWeight;  // [kg or lb]
    ConvertedValue m_initialFinishWeight;
    ConvertedValue m_finalFinishWeight;

    std::array<std::array<QCheckBox*, 5>, kOptions> m_optionBoxes{};
    QCheckBox* m_betaAgonistBox;             // 1094
    QLineEdit* m_weaningAgeEdit;             // 1072
    QLineEdit* m_stockerPeriodEdit;          // 1162
    QLineEdit* m_backgroundingEdit;          // 1159
    QLineEdit* m_finishingEdit;              // 1160
    CNumEdit* m_weaningWeightEdit;           // 1082
    CNumEdit* m_initialFinishEdit;           // 1073
    CNumEdit* m_finalFinishEdit;             // 1076
    std::array<QLabel*, 3> m_weightUnits{};  // 1151, 1150, 1149

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnInitDialog() override;
    void Store(FarmRecord& farm) override;
    bool RunRefuses(const FarmRecord& stored) override;

private:
    int m_loadedBetaAgonist = 0;
};
