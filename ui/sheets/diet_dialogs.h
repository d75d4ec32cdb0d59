// The diet dialogs, opened from the herd and facility sheet: CDietProtein
// "Diet crude protein" (the crude-protein contents the diets of the six
// animal groups are formulated to) and CDiet "Dietary crude protein" (the
// assigned daily diets of backgrounding and finishing cattle).
//
// Each dialog copies its values out of the FarmRecord when it is built, and
// its OK (the default button, so Enter too) checks every field and, when all
// pass, writes them back and closes. The writes go straight into the
// FarmRecord: a later Cancel of the sheet keeps them. A value the user left
// alone goes back exactly as it was.
//
// Called by: CHerdFacility, CBeefHerd. Calls: CDataExchange, CNumEdit,
// BeefDietBeyondIntake.
#pragma once

#include <array>

#include "farmdata/farmrecord.h"
#include "ui/sheets/parameter_dialog.h"

class QLabel;
class CNumEdit;

// The dialog template of CDietProtein (its help page).
inline constexpr int kDietProteinTemplate = 1061;

// "Diet crude protein": one percentage per animal group, 0 letting the
// protein fractions balance the diet.
class CDietProtein : public CFarmDialog {
    Q_OBJECT

public:
    explicit CDietProtein(FarmRecord& farm, QWidget* parent = nullptr);

    int m_farmType;
    std::array<ConvertedValue, 6> m_protein{};  // [% of DM], groups 1-6

    std::array<CNumEdit*, 6> m_proteinEdits{};  // 1192-1197
    std::array<QLabel*, 6> m_labels{};          // 1218, 1198-1202

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnInitDialog() override;
    void Store(FarmRecord& farm) override;
};

// The dialog template of CDiet (its help page).
inline constexpr int kDietTemplate = 1063;

// "Dietary crude protein": the daily dry matter of five feeds per head of
// backgrounding (column 1) and finishing (column 2) cattle; all zero lets
// the model formulate the diets.
class CDiet : public CFarmDialog {
    Q_OBJECT

public:
    explicit CDiet(FarmRecord& farm, QWidget* parent = nullptr);

    static constexpr int kFeeds = 5;

    float m_massFactor;  // 1 metric, pounds per kilogram in English units
    // [column][feed]: kg or lb DM per head and day.
    std::array<std::array<ConvertedValue, kFeeds>, 2> m_amounts{};

    std::array<std::array<CNumEdit*, kFeeds>, 2> m_amountEdits{};
    std::array<QLabel*, kFeeds> m_units{};  // 1042, 1045-1048

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnInitDialog() override;
    void Store(FarmRecord& farm) override;
    // A diet whose feeds add up to more than a head eats in a day, as the
    // run refuses it (BeefDietBeyondIntake); a diet left as loaded passes.
    bool RunRefuses(const FarmRecord& stored) override;
};
