// CPstSheet, "Feed and Pasture Information": the feeds produced on the farm,
// the purchased supplements, the forage stores (silos), the pasture and
// grazing, the soil type and acidity, the nitrification adjustment and the
// expected carbon sequestration. Its pages are "Feeds" (CPasture1) and
// "Pasture/Soil" (CPasture2); neither checks a range.
//
// The sheet copies the values out of the FarmRecord when it is built (masses
// in short tons in English units) and writes them back on OK; a value left
// unchanged goes back exactly as it was. The feed characteristics and
// pasture quality dialogs opened from the pages write into the FarmRecord on
// their own OK, and what they wrote stays when the sheet is cancelled; the
// silo dialog hands its values back to the page.
//
// Called by: CMainFrame::OnFeedInformation. Calls: CFeedParam,
// CFeedParameter, CSiloDlg, CPastureQuality.
#pragma once

#include <memory>

#include "farmdata/farmrecord.h"
#include "records/english_units.h"
#include "ui/sheets/property_sheet.h"

class QAbstractButton;
class QComboBox;
class QLabel;
class QPushButton;
class CFeedParam;
class CFeedParameter;
class CNumEdit;
class CSiloDlg;

inline constexpr int kProducedFeeds = 7;
inline constexpr int kForageStores = 8;
inline constexpr int kForageStoreValues = 7;

// "Feeds": produced feeds, supplements and the forage stores.
class CPasture1 : public CPropertyPage {
    Q_OBJECT

public:
    explicit CPasture1(FarmRecord& farm);

    // ---- Members (list positions for the combo boxes) -------------------------
    ConvertedValue m_amounts[kProducedFeeds];  // [t or ton DM/year], feed kinds 1-7
    int m_crudeProtein = 0;                    // 0 "None", 1-6 listed, 7 the user's own
    int m_undegradable = 0;                    // 0 "None", 1-11 listed, 12 the user's own
    int m_otherFeed = 0;                       // 0 HQ forage, 1 grain, 2 grain and oil
    // The forage stores, edited through the silo dialog (codes 0-5; values
    // 2 and 3 the dimensions in metres).
    int m_storeTypes[kForageStores] = {};
    float m_storeData[kForageStores][kForageStoreValues] = {};
    bool m_englishUnits = false;

    // ---- Controls ------------------------------------------------------------
    QPushButton* m_feedButtons[kProducedFeeds];  // 1077-1083
    CNumEdit* m_amountEdits[kProducedFeeds];     // 1184-1190
    QLabel* m_amountUnits[kProducedFeeds];       // 1035-1041
    QPushButton* m_siloButtons[4];               // 1163-1166: stores 1-2, 3-4, 5-6, 7-8
    QPushButton* m_crudeProteinButton;           // 1252
    QPushButton* m_undegradableButton;           // 1253
    QPushButton* m_otherButton;                  // 1254
    QComboBox* m_crudeProteinCombo;              // 1237
    QComboBox* m_undegradableCombo;              // 1238
    QComboBox* m_otherCombo;                     // 1239

    // A produced-feed button (kind 1-7).
    void OnProducedFeed(int kind);
    // The supplement buttons.
    void OnCrudeProtein();
    void OnUndegradableProtein();
    void OnOtherFeed();
    // A "Silos" button: pair 0-3 (stores 2 pair + 1 and 2 pair + 2).
    void OnSilos(int pair);

    // The dialogs the buttons open, built as the buttons build them and not
    // yet shown: the produced feed of `kind` (1-7, written into the record's
    // ProducedFeedKind first); the purchased feeds on the supplement that
    // `button`, one of the three supplement buttons, opens them on; the
    // silos of `pair` on the page's forage stores.
    std::unique_ptr<CFeedParam> ProducedFeedDialog(int kind);
    std::unique_ptr<CFeedParameter> PurchasedFeedsDialog(const QAbstractButton* button);
    std::unique_ptr<CSiloDlg> SiloDialog(int pair);

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnInitPage() override;

private:
    // Opens the purchased-feed dialog as `button` opens it.
    void OpenPurchasedFeeds(const QAbstractButton* button);

    FarmRecord& m_farm;
};

// "Pasture/Soil": pasture, grazing and soil.
class CPasture2 : public CPropertyPage {
    Q_OBJECT

public:
    explicit CPasture2(FarmRecord& farm);

    // ---- Members (list positions) --------------------------------------------
    int m_grazingAnimals = 0;        // code as is
    ConvertedValue m_pasture;        // [t or ton DM/year]
    int m_growingSeason = 0;         // code - 1
    int m_timeOnPasture = 0;         // code - 1
    int m_soilType = 0;              // code - 1
    int m_soilAcidity = 0;           // code - 1
    float m_nitrification = 0.0f;    // as shown
    ConvertedValue m_sequestration;  // [t or ton C/year]
    bool m_englishUnits = false;

    // ---- Controls ------------------------------------------------------------
    QComboBox* m_grazingCombo;      // 1274
    CNumEdit* m_pastureEdit;        // 1096
    QLabel* m_pastureUnit;          // 1097
    QComboBox* m_seasonCombo;       // 1276
    QComboBox* m_timeCombo;         // 1277
    QPushButton* m_qualityButton;   // 1217
    QComboBox* m_soilTypeCombo;     // 1275
    QComboBox* m_acidityCombo;      // 1278
    CNumEdit* m_nitrificationEdit;  // 1101
    CNumEdit* m_sequestrationEdit;  // 1100
    QLabel* m_sequestrationUnit;    // 1098

    void OnPastureCharacteristics();
    // Writes the page's members into the FarmRecord.
    void StoreToRecord(FarmRecord& farm, float massFactor) const;

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnInitPage() override;

private:
    FarmRecord& m_farm;
};

class CPstSheet : public CPropertySheet {
    Q_OBJECT

public:
    explicit CPstSheet(FarmRecord& farm, QWidget* parent = nullptr);

    // Writes both pages into the FarmRecord: exactly the fields they were
    // loaded from.
    void StorePages() override;

    CPasture1 m_pasture1;
    CPasture2 m_pasture2;
    int m_unitSystem;    // the record's unit byte at construction
    float m_massFactor;  // 1 metric, short tons per tonne in English units

private:
    void LoadPages();

    FarmRecord& m_farm;
};
