// CPastureQuality: the pasture quality dialog.
// Called by: CPasture2. Calls: CDataExchange, CNumEdit, the sheet controls
// (sheet_controls.h), FarmMember, the help service.
#include "ui/sheets/pasture_quality.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMetaObject>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include "records/records.h"
#include "ui/help.h"
#include "ui/num_edit.h"
#include "ui/sheets/sheet_controls.h"

namespace {

using sheets::Named;

// Row order of the season list and the label text shown for m_season; list index 0-4 is farm row
// 1-5 of PastureQuality.
const QStringList kSeasonNames = {"Early spring", "Late spring", "Summer", "Early fall",
                                  "Late fall and winter"};

}  // namespace

// Nothing here writes m_farm before OnOK: the fields edit only the working copy in m_seasons and
// m_irrigation.
CPastureQuality::CPastureQuality(FarmRecord& farm, QWidget* parent)
    : CDialog(parent), m_englishUnits(farm.UnitSystem == UnitSystemCode::English), m_farm(farm) {
    setWindowTitle(QStringLiteral("Pasture Quality"));
    InstallDialogHelp(this, kPastureQualityTemplate);
    // The working copy, net energy per pound in English units.
    const float energyFactor = m_englishUnits ? kPoundsPerKilogram : 1.0f;
    // The farm's rows count from 1, so season s is row s + 1. The second index picks the
    // characteristic in the order 1, 5, 6, 2, 4, 3, unlike the field order, and DoDataExchange and
    // OnOK repeat that pairing.
    for (int s = 0; s < kPastureSeasons; ++s) {
        Season& season = m_seasons[s];
        const int row = s + 1;
        season.crudeProtein.Load(farm.PastureQuality(row, 1));
        season.degradableProtein.Load(farm.PastureQuality(row, 5));
        season.adip.Load(farm.PastureQuality(row, 6));
        // Load keeps the stored value beside the shown one. Net energy is shown per pound in
        // English units: 1.6 Mcal/kg stored shows as 1.6 / 2.2046 ≈ 0.726 Mcal/lb.
        season.netEnergy.Load(farm.PastureQuality(row, 2), farm.PastureQuality(row, 2) / energyFactor);
        season.tdn.Load(farm.PastureQuality(row, 4));
        season.ndf.Load(farm.PastureQuality(row, 3));
    }
    // Irrigation is stored in centimetres and shown in inches in English units: 50 cm shows as 50
    // × 0.3937 ≈ 19.7 inches, and OnOK divides it back.
    m_irrigation.Load(farm.PastureIrrigation, m_englishUnits ? farm.PastureIrrigation * kInchesPerCentimetre
                                                             : farm.PastureIrrigation);

    m_seasonList = Named(new QListWidget(this), 1247);
    m_seasonList->addItems(kSeasonNames);
    // As wide as the longest season name, so that no window size cuts one.
    m_seasonList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The width adds up the widest name, the frame on both sides, room for a vertical scroll bar
    // should one appear, and the spacing.
    m_seasonList->setMinimumWidth(m_seasonList->sizeHintForColumn(0) + 2 * m_seasonList->frameWidth() +
                                  m_seasonList->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                                  2 * m_seasonList->spacing());
    // With the maximum pinned to the minimum the list never widens, so extra width goes to the
    // group boxes on the right.
    m_seasonList->setMaximumWidth(m_seasonList->minimumWidth());
    // The filter sees the list's focus-in before a mouse press changes its current row. That lets
    // OnSeasonListFocus check and save the shown season first.
    m_seasonList->installEventFilter(this);
    m_seasonName = Named(new QLabel(this), 1248);
    static const char* const kLabels[6][2] = {{"Crude protein", "% DM"},
                                              {"Degradable protein", "% CP"},
                                              {"Acid detergent insoluble protein", "% CP"},
                                              {"Net energy of lactation", ""},
                                              {"Total digestible nutrients", "% DM"},
                                              {"Neutral detergent fiber", "% DM"}};
    static const int kDecimals[6] = {2, 2, 2, 3, 1, 1};
    auto* nutrients = new QGroupBox(QStringLiteral("Nutritive characteristics"), this);
    auto* grid = new QGridLayout(nutrients);
    grid->addWidget(m_seasonName, 0, 0, 1, 3);
    // The net energy unit depends on the unit system, so kLabels leaves its unit empty and this
    // label fills that row (i == 3).
    m_energyUnit = Named(new QLabel(m_englishUnits ? "Mcal/lb DM" : "Mcal/kg DM", this), 1249);
    for (int i = 0; i < 6; ++i) {
        m_edits[i] = sheets::NumberField(this, 1184 + i, kDecimals[i]);
        grid->addWidget(new QLabel(QLatin1String(kLabels[i][0]), this), i + 1, 0);
        grid->addWidget(m_edits[i], i + 1, 1);
        grid->addWidget(i == 3 ? m_energyUnit : new QLabel(QLatin1String(kLabels[i][1]), this), i + 1, 2);
    }
    auto* water = new QGroupBox(QStringLiteral("Water use"), this);
    auto* waterGrid = new QGridLayout(water);
    m_irrigationEdit = sheets::NumberField(this, 1190, 1);
    m_irrigationUnit = Named(new QLabel(m_englishUnits ? "inches" : "cm", this), 1151);
    waterGrid->addWidget(new QLabel(QStringLiteral("Irrigation water use"), this), 0, 0);
    waterGrid->addWidget(m_irrigationEdit, 0, 1);
    waterGrid->addWidget(m_irrigationUnit, 0, 2);

    auto* seasons = new QGroupBox(QStringLiteral("Season"), this);
    auto* seasonLayout = new QVBoxLayout(seasons);
    seasonLayout->addWidget(m_seasonList);
    auto* right = new QVBoxLayout;
    right->addWidget(nutrients);
    right->addWidget(water);
    auto* body = new QHBoxLayout;
    body->addWidget(seasons);
    body->addLayout(right);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    // Enter in a field presses OK.
    layout->addLayout(sheets::OkCancelRow(this, 1004, true, m_okButton, m_cancelButton));

    connect(m_seasonList, &QListWidget::currentRowChanged, this, &CPastureQuality::OnSelectSeason);
    connect(m_seasonList, &QListWidget::itemDoubleClicked, this, &CPastureQuality::OnDoubleClickSeason);
    connect(m_okButton, &QPushButton::clicked, this, &CPastureQuality::OnOK);
}

// Only the shown season (m_fields) and the irrigation are exchanged; the other seasons stay in
// m_seasons. For net energy and irrigation, FarmRange is given the factor that turns the stored
// value into the shown one.
void CPastureQuality::DoDataExchange(CDataExchange& dx) {
    // Each field within the range the farm file holds the season's value to.
    const int row = m_season + 1;
    const double energyFactor = m_englishUnits ? kPoundsPerKilogram : 1.0;
    dx.Text(m_edits[0], m_fields.crudeProtein);
    dx.FarmRange(FarmMember("PastureQuality", row, 1));
    dx.Text(m_edits[1], m_fields.degradableProtein);
    dx.FarmRange(FarmMember("PastureQuality", row, 5));
    dx.Text(m_edits[2], m_fields.adip);
    dx.FarmRange(FarmMember("PastureQuality", row, 6));
    dx.Text(m_edits[3], m_fields.netEnergy);
    dx.FarmRange(FarmMember("PastureQuality", row, 2), 1.0 / energyFactor);
    dx.Text(m_edits[4], m_fields.tdn);
    dx.FarmRange(FarmMember("PastureQuality", row, 4));
    dx.Text(m_edits[5], m_fields.ndf);
    dx.FarmRange(FarmMember("PastureQuality", row, 3));
    dx.Text(m_irrigationEdit, m_irrigation);
    dx.FarmRange("PastureIrrigation", m_englishUnits ? kInchesPerCentimetre : 1.0);
}

// ShowSeason loads the controls in place of the base version's UpdateData(false). The signal is
// blocked so selecting row 0 does not reach OnSelectSeason during set-up.
void CPastureQuality::OnInitDialog() {
    {
        const QSignalBlocker blocker(m_seasonList);
        m_seasonList->setCurrentRow(0);
    }
    ShowSeason(0);
}

// Loads season into m_fields and the controls without saving what the fields held. The shown
// season's edits reach m_seasons only in OnSeasonListFocus and OnOK.
void CPastureQuality::ShowSeason(int season) {
    m_season = season;
    m_fields = m_seasons[season];
    m_seasonName->setText(kSeasonNames[season]);
    UpdateData(false);
}

bool CPastureQuality::eventFilter(QObject* watched, QEvent* event) {
    // The event still goes on to the base filter, so the list takes its focus as usual.
    if (watched == m_seasonList && event->type() == QEvent::FocusIn) OnSeasonListFocus();
    return CDialog::eventFilter(watched, event);
}

void CPastureQuality::OnSeasonListFocus() {
    // The list's selection is still the season shown: the fields go into
    // its working values.
    m_focusRefused = !UpdateData(true);
    // A refusal leaves the fields as typed and the working copy unchanged. The flag tells the
    // OnSelectSeason that follows from the same click that its message has been shown.
    if (m_focusRefused) return;
    m_seasons[m_season] = m_fields;
    UpdateData(false);
}

void CPastureQuality::OnSelectSeason() {
    const int row = m_seasonList->currentRow();
    // Nothing is needed for no current row (-1), a row past the five seasons, or the season
    // already shown.
    if (row < 0 || row >= kPastureSeasons || row == m_season) return;
    // A field that holds no number keeps the season on screen, with one
    // message for one click: a click on another season first brings the
    // focus to the list, whose check has shown the message already.
    const bool refused = m_focusRefused || !UpdateData(true);
    // The flag serves one click only, so a later change of row is checked afresh.
    m_focusRefused = false;
    if (refused) {
        RestoreShownSeason();
        // A click selects its row after making it current, that is after
        // this refusal: the shown season is selected again once the click
        // is done.
        QMetaObject::invokeMethod(this, &CPastureQuality::RestoreShownSeason, Qt::QueuedConnection);
        return;
    }
    // ShowSeason overwrites the m_fields just read. The old season's values went into m_seasons
    // when the list took the focus.
    ShowSeason(row);
}

void CPastureQuality::RestoreShownSeason() {
    // Used both at once and queued after a refused click, with the signal blocked so the reset
    // does not call OnSelectSeason again.
    const QSignalBlocker blocker(m_seasonList);
    m_seasonList->setCurrentRow(m_season);
}

void CPastureQuality::OnDoubleClickSeason() {
    OnSelectSeason();
    // The first click has already been handled through currentRowChanged. The focus goes to the
    // crude protein field when the list's row is the shown season.
    if (m_seasonList->currentRow() == m_season) m_edits[0]->setFocus();
}

void CPastureQuality::OnOK() {
    if (!UpdateData(true)) return;
    // The shown season joins the working copy before all five are written, as it may have been
    // edited since the list last had the focus.
    m_seasons[m_season] = m_fields;
    const float energyFactor = m_englishUnits ? kPoundsPerKilogram : 1.0f;
    for (int s = 0; s < kPastureSeasons; ++s) {
        const Season& season = m_seasons[s];
        const int row = s + 1;
        m_farm.PastureQuality(row, 1) = season.crudeProtein.Store(season.crudeProtein.shown);
        m_farm.PastureQuality(row, 5) = season.degradableProtein.Store(season.degradableProtein.shown);
        m_farm.PastureQuality(row, 6) = season.adip.Store(season.adip.shown);
        // Net energy goes back per kilogram: 0.726 Mcal/lb × 2.2046 ≈ 1.6 Mcal/kg.
        m_farm.PastureQuality(row, 2) = season.netEnergy.Store(season.netEnergy.shown * energyFactor);
        m_farm.PastureQuality(row, 4) = season.tdn.Store(season.tdn.shown);
        m_farm.PastureQuality(row, 3) = season.ndf.Store(season.ndf.shown);
    }
    // In English units, 19.7 inches ÷ 0.3937 ≈ 50 cm; metric values pass unchanged.
    m_farm.PastureIrrigation =
        m_irrigation.Store(m_englishUnits ? m_irrigation.shown / kInchesPerCentimetre : m_irrigation.shown);
    accept();
}
