// CPastureQuality, "Pasture Quality": the nutritive characteristics of the
// pasture in each of the five grazing seasons and the pasture's irrigation
// water use, edited straight in the FarmRecord on the dialog's own OK (what
// it wrote stays when the feed and pasture sheet is cancelled afterwards).
//
// The dialog works on a copy of all five seasons in display units (net
// energy per pound in English units) and shows one season at a time. Edits
// of the shown season reach its copy when the season list gets the focus
// (before a click changes the season) and on OK; a season left unedited goes
// back to the FarmRecord with its original bits.
//
// Called by: CPasture2. Calls: CDataExchange, CNumEdit.
#pragma once

#include "farmdata/farmrecord.h"
#include "records/english_units.h"
#include "ui/sheets/parameter_dialog.h"

class QLabel;
class QListWidget;
class QPushButton;
class CNumEdit;

inline constexpr int kPastureSeasons = 5;

// The dialog template of CPastureQuality (its help page).
inline constexpr int kPastureQualityTemplate = 240;

class CPastureQuality : public CDialog {
    Q_OBJECT

public:
    explicit CPastureQuality(FarmRecord& farm, QWidget* parent = nullptr);

    // The six characteristics of a season as shown.
    struct Season {
        ConvertedValue crudeProtein;       // [% DM], row value 1
        ConvertedValue degradableProtein;  // [% CP], value 5
        ConvertedValue adip;               // [% CP], value 6
        ConvertedValue netEnergy;          // [Mcal/kg or Mcal/lb DM], value 2
        ConvertedValue tdn;                // [% DM], value 4
        ConvertedValue ndf;                // [% DM], value 3
    };

    // ---- Members ---------------------------------------------------------------
    Season m_seasons[kPastureSeasons];  // working copy of every season
    Season m_fields;                    // what the six fields show
    int m_season = 0;                   // the season shown (0-4)
    ConvertedValue m_irrigation;        // [cm or inches]
    bool m_englishUnits;

    // ---- Controls ----------------------------------------------------------------
    QListWidget* m_seasonList;   // 1247
    QLabel* m_seasonName;        // 1248
    CNumEdit* m_edits[6];        // 1184-1189
    CNumEdit* m_irrigationEdit;  // 1190
    QLabel* m_energyUnit;        // 1249
    QLabel* m_irrigationUnit;    // 1151
    QPushButton* m_okButton;     // 1004
    QPushButton* m_cancelButton;

    // Season list events.
    void OnSeasonListFocus();
    void OnSelectSeason();
    void OnDoubleClickSeason();
    // OK: every season and the irrigation into the FarmRecord.
    void OnOK();

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowSeason(int season);
    // The season list's current and selected row back on the season shown.
    void RestoreShownSeason();

    FarmRecord& m_farm;
    // The season list's focus was refused (a field holds no number): the
    // click that brought the focus has had its message already.
    bool m_focusRefused = false;
};
