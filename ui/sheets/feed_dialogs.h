// The feed characteristics dialogs, both titled "Feed Characteristics",
// opened from the "Feeds" page of the feed and pasture sheet. They edit the
// nutritive characteristics of feeds straight in the FarmRecord on their own
// OK (what they wrote stays when the sheet is cancelled afterwards):
// - CFeedParam: one produced feed, the kind the page wrote into the record's
//   ProducedFeedKind just before (rows 1-7 of FeedProperties);
// - CFeedParameter: the purchased feeds: the crude-protein supplements, the
//   undegradable-protein supplements and the three other feeds.
// Neither has a default button: Enter moves the focus to the next field and
// the OK button stores. Values left unedited go back with their original
// bits; English units show net energy per pound, the maximum fed in pounds
// and irrigation in inches.
//
// Called by: CPasture1. Calls: CDataExchange, CNumEdit.
#pragma once

#include <QStringList>

#include "farmdata/farmrecord.h"
#include "records/english_units.h"
#include "ui/sheets/parameter_dialog.h"

class QKeyEvent;
class QLabel;
class QListWidget;
class QPushButton;
class CNumEdit;

// The names of the listed supplements (choices 1-6 and 1-11; the last choice
// of each is the user's own) and of the three other feeds.
const QStringList& CrudeProteinSupplementNames();
const QStringList& UndegradableSupplementNames();
const QStringList& OtherFeedNames();

// The dialog template of CFeedParam (its help page).
inline constexpr int kFeedParamTemplate = 1057;

class CFeedParam : public CDialog {
    Q_OBJECT

public:
    explicit CFeedParam(FarmRecord& farm, QWidget* parent = nullptr);

    // ---- Members ---------------------------------------------------------------
    int m_kind;                        // 1-7; any other kind is neither read nor written
    float m_crudeProtein = 0.0f;       // [% DM], row value 1
    float m_degradableProtein = 0.0f;  // [% CP], value 5
    float m_adip = 0.0f;               // [% CP], value 6
    ConvertedValue m_netEnergy;        // [Mcal/kg or Mcal/lb DM], value 2
    float m_ndf = 0.0f;                // [% DM], value 3
    ConvertedValue m_irrigation;       // [cm or inches], value 8
    bool m_englishUnits;

    // ---- Controls ----------------------------------------------------------------
    QLabel* m_feedName;           // 1251
    CNumEdit* m_edits[6];         // 1184-1189
    QLabel* m_energyUnit;         // 1249
    QLabel* m_irrigationUnit;     // 1151
    QPushButton* m_okButton;      // 1004
    QPushButton* m_cancelButton;  // 2

    // The feed's name as the dialog shows it.
    static QString FeedName(int kind);

    // OK: the fields into the feed's row.
    void OnOK();

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool KnownKind() const { return m_kind >= 1 && m_kind <= 7; }

    FarmRecord& m_farm;
};

// The dialog template of CFeedParameter (its help page).
inline constexpr int kFeedParameterTemplate = 1041;

class CFeedParameter : public CDialog {
    Q_OBJECT

public:
    // The lists of feeds the dialog edits.
    enum List { kNoList = -1, kCrudeProteinList = 0, kUndegradableList = 1, kOtherList = 2 };

    // The eight characteristics of a purchased feed as shown.
    struct Feed {
        ConvertedValue crudeProtein;       // [% DM], row value 1
        ConvertedValue degradableProtein;  // [% CP], value 5
        ConvertedValue adip;               // [% CP], value 6
        ConvertedValue netEnergy;          // [Mcal/kg or Mcal/lb DM], value 2
        ConvertedValue ndf;                // [% DM], value 3
        ConvertedValue maximumFed;         // [kg or lb DM/cow/day], value 11
        ConvertedValue carbonFootprint;    // [kg CO2e/kg DM], value 7
        ConvertedValue waterFootprint;     // [kg H2O/kg DM], value 8
    };

    explicit CFeedParameter(FarmRecord& farm, QWidget* parent = nullptr);

    // ---- Members ---------------------------------------------------------------
    // From the caller: the supplement to edit, as a position in its list, or -1.
    int m_crudeProteinEntry = -1;
    int m_undegradableEntry = -1;
    // The three lists: 7 crude-protein supplements, 12 undegradable-protein
    // supplements, 3 other feeds.
    QList<Feed> m_feeds[3];
    QStringList m_names[3];
    Feed m_fields;  // what the eight fields show
    int m_editList = kNoList;
    int m_editItem = -1;
    bool m_englishUnits;

    // ---- Controls ----------------------------------------------------------------
    QListWidget* m_lists[3];      // 1247 (hidden), 1246 (hidden), 1209
    QLabel* m_listLabels[3];      // 1253, 1254, 1255
    QLabel* m_feedName;           // 1248
    CNumEdit* m_edits[8];         // 1184-1191
    QLabel* m_unitLabels[4];      // 1249-1252
    QPushButton* m_okButton;      // 1004
    QPushButton* m_cancelButton;  // 2

    // The fields go back into the edited feed; the chosen list's selected
    // feed becomes the edited one and is shown. False when a field holds
    // no number (the edited feed stays).
    bool SelectList(int list);
    // Enables the label of a list and disables the other two.
    void HighlightList(int list);
    // OK: every feed of the three lists into its row.
    void OnOK();

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnInitDialog() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnOtherSelectionChanged();
    void OnOtherDoubleClicked();

    FarmRecord& m_farm;
    char m_userCrudeProteinName[kSupplementNameLength];
    char m_userUndegradableName[kSupplementNameLength];
};
