// CPstSheet and its pages: the feed and pasture sheet.
// Called by: CMainFrame::OnFeedInformation. Calls: CDataExchange,
// CodeOfPosition, PositionOfCode, CNumEdit, the sheet controls
// (sheet_controls.h), CFeedParam, CFeedParameter, CSiloDlg, CPastureQuality,
// CrudeProteinSupplementNames, UndegradableSupplementNames, FarmMember, the
// help service.
#include "ui/sheets/feed_sheet.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstring>

#include "records/records.h"
#include "ui/help.h"
#include "ui/num_edit.h"
#include "ui/sheets/feed_dialogs.h"
#include "ui/sheets/pasture_quality.h"
#include "ui/sheets/sheet_controls.h"
#include "ui/sheets/silo_dialog.h"

namespace {

using sheets::AddRow;
using sheets::ComboList;
using sheets::Named;
using sheets::NumberField;

// The order sets kind k = position + 1 (1-7) and the FeedAmounts index, position + 2.
const char* const kProducedFeedNames[kProducedFeeds] = {
    "High quality silage", "Low quality silage",  "High quality hay", "Low quality hay",
    "Corn silage",         "High moisture grain", "Dry grain"};

// The produced feed (0-based) beside each "Silos" button, and its id.
constexpr int kSiloRows[4] = {0, 1, 4, 5};

// The read stops at kSupplementNameLength, so a full buffer without a terminating zero still gives
// a name.
QString SupplementName(const char* name) {
    return QString::fromLatin1(name, static_cast<int>(strnlen(name, kSupplementNameLength)));
}

}  // namespace

// ---- CPasture1 "Feeds" ----------------------------------------------------------------------

CPasture1::CPasture1(FarmRecord& farm) : CPropertyPage(QStringLiteral("Feeds")), m_farm(farm) {
    // Each produced-feed row has a button that opens CFeedParam for that kind, an amount field and
    // a unit label. Four "Silos" buttons each edit two forage stores. Three buttons open
    // CFeedParameter beside their supplement combos.
    auto* produced = new QGroupBox(QStringLiteral("Produced Feeds"), this);
    auto* producedGrid = new QGridLayout(produced);
    for (int feed = 0; feed < kProducedFeeds; ++feed) {
        // Ids run 1077-1083 for the buttons, 1184-1190 for the edits and 1035-1041 for the units.
        m_feedButtons[feed] =
            Named(new QPushButton(QLatin1String(kProducedFeedNames[feed]), this), 1077 + feed);
        m_amountEdits[feed] = NumberField(this, 1184 + feed, 0);
        m_amountUnits[feed] = Named(new QLabel(QStringLiteral("t DM"), this), 1035 + feed);
        producedGrid->addWidget(m_feedButtons[feed], feed, 0);
        producedGrid->addWidget(m_amountEdits[feed], feed, 1);
        producedGrid->addWidget(m_amountUnits[feed], feed, 2);
        // The button at position 0, "High quality silage", opens kind 1.
        connect(m_feedButtons[feed], &QPushButton::clicked, this, [this, feed] { OnProducedFeed(feed + 1); });
    }
    // Pair p sits on grid row kSiloRows[p] and edits stores 2p and 2p + 1. For example, pair 2
    // sits on row 4 beside "Corn silage" and edits stores 4 and 5.
    for (int pair = 0; pair < 4; ++pair) {
        m_siloButtons[pair] = Named(new QPushButton(QStringLiteral("Silos"), this), 1163 + pair);
        producedGrid->addWidget(m_siloButtons[pair], kSiloRows[pair], 3);
        connect(m_siloButtons[pair], &QPushButton::clicked, this, [this, pair] { OnSilos(pair); });
    }
    producedGrid->setColumnStretch(4, 1);

    // The supplement lists: "None", the listed supplements, the user's own.
    QStringList crudeProtein = QStringList{QStringLiteral("None")} + CrudeProteinSupplementNames();
    crudeProtein << SupplementName(farm.UserCrudeProteinName);
    QStringList undegradable = QStringList{QStringLiteral("None")} + UndegradableSupplementNames();
    undegradable << SupplementName(farm.UserUndegradableName);
    auto* supplements = new QGroupBox(QStringLiteral("Supplemental Feeds"), this);
    auto* supplementGrid = new QGridLayout(supplements);
    m_crudeProteinButton = Named(new QPushButton(QStringLiteral("Crude protein"), this), 1252);
    m_undegradableButton = Named(new QPushButton(QStringLiteral("Less degradable protein"), this), 1253);
    m_otherButton = Named(new QPushButton(QStringLiteral("Other"), this), 1254);
    m_crudeProteinCombo = ComboList(this, 1237, crudeProtein);
    m_undegradableCombo = ComboList(this, 1238, undegradable);
    // Index 0, "High quality forage", is the name CFeedParameter gives its first other feed when
    // OtherSupplement is 0.
    m_otherCombo = ComboList(this, 1239, {"High quality forage", "Grain", "Grain & animal/veg. oil"});
    supplementGrid->addWidget(m_crudeProteinButton, 0, 0);
    supplementGrid->addWidget(m_crudeProteinCombo, 0, 1);
    supplementGrid->addWidget(m_undegradableButton, 1, 0);
    supplementGrid->addWidget(m_undegradableCombo, 1, 1);
    supplementGrid->addWidget(m_otherButton, 2, 0);
    supplementGrid->addWidget(m_otherCombo, 2, 1);
    supplementGrid->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(produced);
    layout->addWidget(supplements);
    layout->addStretch(1);

    connect(m_crudeProteinButton, &QPushButton::clicked, this, &CPasture1::OnCrudeProtein);
    connect(m_undegradableButton, &QPushButton::clicked, this, &CPasture1::OnUndegradableProtein);
    connect(m_otherButton, &QPushButton::clicked, this, &CPasture1::OnOtherFeed);
}

void CPasture1::DoDataExchange(CDataExchange& dx) {
    // The factor is the shown value per record unit, so tonnes show as short tons in English
    // units.
    const double massFactor = m_englishUnits ? kShortTonsPerTonne : 1.0;
    for (int feed = 0; feed < kProducedFeeds; ++feed) {
        dx.Text(m_amountEdits[feed], m_amounts[feed]);
        // Each FarmRange or FarmCode follows its field's binding and names the member that field
        // edits. Produced feed 0 edits FeedAmounts 2, and feed 6 edits FeedAmounts 8.
        dx.FarmRange(FarmMember("FeedAmounts", feed + 2), massFactor);
    }
    // The combo index is stored as it stands, and StorePages writes it to the record unchanged.
    dx.CBIndex(m_crudeProteinCombo, m_crudeProtein);
    dx.FarmCode("CrudeProteinSupplement");
    dx.CBIndex(m_undegradableCombo, m_undegradable);
    dx.FarmCode("UndegradableSupplement");
    dx.CBIndex(m_otherCombo, m_otherFeed);
    dx.FarmCode("OtherSupplement");
}

// m_englishUnits is set by CPstSheet::LoadPages, not by the constructor, so this needs LoadPages
// to have run.
void CPasture1::OnInitPage() {
    if (m_englishUnits)
        for (QLabel* unit : m_amountUnits) unit->setText(QStringLiteral("ton DM"));
}

// The kind is written into the record first because CFeedParam reads ProducedFeedKind in its
// constructor. The write stays in the record whether or not the dialog is accepted.
std::unique_ptr<CFeedParam> CPasture1::ProducedFeedDialog(int kind) {
    // The dialog edits the feed kind the record names.
    m_farm.ProducedFeedKind = kind;
    return std::make_unique<CFeedParam>(m_farm, this);
}

void CPasture1::OnProducedFeed(int kind) {
    // The result is not checked; the dialog writes its own row on OK.
    ProducedFeedDialog(kind)->DoModal();
}

// For the supplement buttons, the position is the combo index minus 1. "None" at 0 gives -1.
// Crude-protein index 3 gives 2, the third listed supplement; index 7 gives 6, the user's own. The
// Other button sets neither position, so the dialog opens on the other-feed list.
std::unique_ptr<CFeedParameter> CPasture1::PurchasedFeedsDialog(const QAbstractButton* button) {
    auto dialog = std::make_unique<CFeedParameter>(m_farm, this);
    // The supplement chosen beside its button, as a position in its list;
    // "None" (or a choice outside the list) names no supplement.
    if (button == m_crudeProteinButton) dialog->m_crudeProteinEntry = m_crudeProteinCombo->currentIndex() - 1;
    if (button == m_undegradableButton) dialog->m_undegradableEntry = m_undegradableCombo->currentIndex() - 1;
    return dialog;
}

void CPasture1::OpenPurchasedFeeds(const QAbstractButton* button) {
    // A page field that holds no number stops the dialog from opening.
    if (!UpdateData(true)) return;
    PurchasedFeedsDialog(button)->DoModal();
}

void CPasture1::OnCrudeProtein() {
    OpenPurchasedFeeds(m_crudeProteinButton);
}

void CPasture1::OnUndegradableProtein() {
    OpenPurchasedFeeds(m_undegradableButton);
}

void CPasture1::OnOtherFeed() {
    OpenPurchasedFeeds(m_otherButton);
}

// The dialog gets the page's copies of the two stores, not the record's. Pair 2 gives stores 4 and
// 5, and the last argument, 5, is the 1-based number of the first store.
std::unique_ptr<CSiloDlg> CPasture1::SiloDialog(int pair) {
    const int first = 2 * pair;
    const int second = first + 1;
    return std::make_unique<CSiloDlg>(m_farm.UnitSystem, m_storeTypes[first], m_storeData[first],
                                      m_storeTypes[second], m_storeData[second], this, first + 1);
}

void CPasture1::OnSilos(int pair) {
    const int first = 2 * pair;
    const int second = first + 1;
    const std::unique_ptr<CSiloDlg> silos = SiloDialog(pair);
    CSiloDlg& dialog = *silos;
    // A cancelled dialog leaves the page's stores as they were.
    if (dialog.DoModal() != QDialog::Accepted) return;
    // Types and dimensions (values 2 and 3, metres) come back into the page.
    const int stores[2] = {first, second};
    for (int silo = 0; silo < 2; ++silo) {
        m_storeTypes[stores[silo]] = dialog.m_type[silo];
        m_storeData[stores[silo]][1] = dialog.m_metres[silo][0];
        m_storeData[stores[silo]][2] = dialog.m_metres[silo][1];
    }
    // The page's fields are read and, only when they all read without error, shown again.
    if (UpdateData(true)) UpdateData(false);
}

// ---- CPasture2 "Pasture/Soil" ---------------------------------------------------------------

CPasture2::CPasture2(FarmRecord& farm) : CPropertyPage(QStringLiteral("Pasture/Soil")), m_farm(farm) {
    // Like CPasture1, the page only holds values: LoadPages fills them and StoreToRecord writes
    // them back. Pasture characteristics are edited in CPastureQuality, opened by the button.
    m_grazingCombo =
        ComboList(this, 1274,
                  {"Older heifers", "Older heifers and dry cows", "All heifers", "All heifers and dry cows",
                   "Dry cows", "Lactating cows", "All cows", "Older heifers and all cows", "All animals"});
    m_pastureEdit = NumberField(this, 1096, 0);
    m_pastureUnit = Named(new QLabel(QStringLiteral("t DM"), this), 1097);
    // The combo index is stored, not the month text. It becomes the record code through
    // CodeOfPosition in StoreToRecord.
    m_seasonCombo = ComboList(this, 1276, {"4", "5", "6", "7", "8", "9", "12"});
    m_timeCombo = ComboList(this, 1277,
                            {"Quarter days during grazing season", "Half days during grazing season",
                             "Full days during grazing season", "Full days all year"});
    m_qualityButton = Named(new QPushButton(QStringLiteral("Pasture Characteristics"), this), 1217);
    m_soilTypeCombo =
        ComboList(this, 1275,
                  {"Deep clay loam", "Medium clay loam", "Shallow clay loam", "Deep loam", "Medium loam",
                   "Shallow loam", "Deep sandy loam", "Medium sandy loam", "Shallow sandy loam",
                   "Deep loamy sand", "Medium loamy sand", "Shallow loamy sand"});
    m_acidityCombo = ComboList(this, 1278,
                               {"Neutral", "Slightly acidic", "Moderately acidic", "Moderately high",
                                "Highly acidic", "Very acidic"});
    m_nitrificationEdit = NumberField(this, 1101, 1);
    m_sequestrationEdit = NumberField(this, 1100, 1);
    m_sequestrationUnit = Named(new QLabel(QStringLiteral("t carbon"), this), 1098);

    auto* grid = new QGridLayout;
    auto row = [&](const QString& label, QWidget* field, QWidget* after = nullptr) {
        AddRow(grid, new QLabel(label, this), field, after);
    };
    row(QStringLiteral("Grazing animals"), m_grazingCombo);
    row(QStringLiteral("Annual pasture available"), m_pastureEdit, m_pastureUnit);
    row(QStringLiteral("Pasture growing season"), m_seasonCombo,
        new QLabel(QStringLiteral("months of the year"), this));
    row(QStringLiteral("Time on pasture"), m_timeCombo);
    // The characteristics button takes its own row, in the field column.
    grid->addWidget(m_qualityButton, grid->rowCount(), 1);
    row(QStringLiteral("Soil type"), m_soilTypeCombo);
    row(QStringLiteral("Soil acidity"), m_acidityCombo);
    row(QStringLiteral("Nitrification adjustment"), m_nitrificationEdit);
    auto* note = new QLabel(
        QStringLiteral(
            "To include long term changes in soil carbon, a value based upon field data or another "
            "model can be entered:"),
        this);
    note->setWordWrap(true);
    grid->addWidget(note, grid->rowCount(), 0, 1, 3);
    row(QStringLiteral("Expected annual sequistration"), m_sequestrationEdit, m_sequestrationUnit);
    grid->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);

    connect(m_qualityButton, &QPushButton::clicked, this, &CPasture2::OnPastureCharacteristics);
}

void CPasture2::DoDataExchange(CDataExchange& dx) {
    const double massFactor = m_englishUnits ? kShortTonsPerTonne : 1.0;
    // Each FarmCode or FarmRange names the member of the field bound just before it. Pasture and
    // sequestration are shown per record unit at the mass factor, and nitrification is shown
    // unconverted.
    dx.CBIndex(m_grazingCombo, m_grazingAnimals);
    dx.FarmCode("GrazingAnimals");
    dx.Text(m_pastureEdit, m_pasture);
    dx.FarmRange("PastureAvailable", massFactor);
    dx.CBIndex(m_seasonCombo, m_growingSeason);
    dx.FarmCode("PastureGrowingSeason");
    dx.CBIndex(m_timeCombo, m_timeOnPasture);
    dx.FarmCode("TimeOnPasture");
    dx.CBIndex(m_soilTypeCombo, m_soilType);
    dx.FarmCode("SoilType");
    dx.CBIndex(m_acidityCombo, m_soilAcidity);
    dx.FarmCode("SoilAcidity");
    dx.Text(m_nitrificationEdit, m_nitrification);
    dx.FarmRange("NitrificationAdjustment");
    dx.Text(m_sequestrationEdit, m_sequestration);
    dx.FarmRange("CarbonSequestration", massFactor);
}

// m_englishUnits is set by CPstSheet::LoadPages before the page opens.
void CPasture2::OnInitPage() {
    if (m_englishUnits) {
        m_pastureUnit->setText(QStringLiteral("ton DM"));
        m_sequestrationUnit->setText(QStringLiteral("ton carbon/year"));
    }
}

void CPasture2::OnPastureCharacteristics() {
    CPastureQuality dialog(m_farm, this);
    dialog.DoModal();
}

// GrazingAnimals is written as the combo position unchanged. The other four combos go through
// CodeOfPosition with base 1, as LoadPages reads them through PositionOfCode. The mass values are
// divided back by massFactor.
void CPasture2::StoreToRecord(FarmRecord& farm, float massFactor) const {
    farm.GrazingAnimals = m_grazingAnimals;
    farm.PastureAvailable = m_pasture.Store(m_pasture.shown / massFactor);
    farm.PastureGrowingSeason = CodeOfPosition(m_growingSeason, 1);
    farm.TimeOnPasture = CodeOfPosition(m_timeOnPasture, 1);
    // The cast narrows the code to the record's 8-bit SoilType field.
    farm.SoilType = static_cast<std::int8_t>(CodeOfPosition(m_soilType, 1));
    farm.SoilAcidity = CodeOfPosition(m_soilAcidity, 1);
    farm.NitrificationAdjustment = m_nitrification;
    farm.CarbonSequestration = m_sequestration.Store(m_sequestration.shown / massFactor);
}

// ---- CPstSheet ------------------------------------------------------------------------------

CPstSheet::CPstSheet(FarmRecord& farm, QWidget* parent)
    : CPropertySheet(QStringLiteral("Feed and Pasture Information"), parent),
      m_pasture1(farm),
      m_pasture2(farm),
      m_unitSystem(farm.UnitSystem),
      m_massFactor(farm.UnitSystem == UnitSystemCode::English ? kShortTonsPerTonne : 1.0f),
      m_farm(farm) {
    InstallWindowHelp(this, kFeedSheetHelpTopic);
    // The pages get the record's values before they join the sheet and before their fields are
    // first shown.
    LoadPages();
    AddPage(&m_pasture1);
    AddPage(&m_pasture2);
}

void CPstSheet::LoadPages() {
    const FarmRecord& farm = m_farm;
    const bool english = m_unitSystem == UnitSystemCode::English;
    CPasture1& feeds = m_pasture1;
    for (int feed = 0; feed < kProducedFeeds; ++feed) {
        // Produced feed 0 reads FeedAmounts 2. The shown amount is the record amount times the
        // mass factor.
        const float amount = farm.FeedAmounts(feed + 2);
        feeds.m_amounts[feed].Load(amount, amount * m_massFactor);
    }
    feeds.m_crudeProtein = farm.CrudeProteinSupplement;
    feeds.m_undegradable = farm.UndegradableSupplement;
    feeds.m_otherFeed = farm.OtherSupplement;
    // The record's stores and values are numbered from 1 and the page's arrays from 0, hence store
    // + 1 and value + 1.
    for (int store = 0; store < kForageStores; ++store) {
        feeds.m_storeTypes[store] = farm.ForageStoreType(store + 1);
        for (int value = 0; value < kForageStoreValues; ++value)
            feeds.m_storeData[store][value] = farm.ForageStoreData(store + 1, value + 1);
    }
    // The flags set here drive each page's unit labels in OnInitPage and the range factors in
    // DoDataExchange.
    feeds.m_englishUnits = english;

    CPasture2& pasture = m_pasture2;
    pasture.m_grazingAnimals = farm.GrazingAnimals;
    pasture.m_pasture.Load(farm.PastureAvailable, farm.PastureAvailable * m_massFactor);
    // These four combos are converted through PositionOfCode with base 1. GrazingAnimals is copied
    // as it stands.
    pasture.m_growingSeason = PositionOfCode(farm.PastureGrowingSeason, 1);
    pasture.m_timeOnPasture = PositionOfCode(farm.TimeOnPasture, 1);
    pasture.m_soilType = PositionOfCode(farm.SoilType, 1);
    pasture.m_soilAcidity = PositionOfCode(farm.SoilAcidity, 1);
    pasture.m_nitrification = farm.NitrificationAdjustment;
    pasture.m_sequestration.Load(farm.CarbonSequestration, farm.CarbonSequestration * m_massFactor);
    pasture.m_englishUnits = english;
}

// Every value the two pages hold goes back into the record. Amounts are divided back by the mass
// factor, and the three supplement choices are written as their combo indexes.
void CPstSheet::StorePages() {
    FarmRecord& farm = m_farm;
    const CPasture1& feeds = m_pasture1;
    for (int feed = 0; feed < kProducedFeeds; ++feed)
        farm.FeedAmounts(feed + 2) = feeds.m_amounts[feed].Store(feeds.m_amounts[feed].shown / m_massFactor);
    farm.OtherSupplement = feeds.m_otherFeed;
    farm.CrudeProteinSupplement = feeds.m_crudeProtein;
    farm.UndegradableSupplement = feeds.m_undegradable;
    for (int store = 0; store < kForageStores; ++store)
        farm.ForageStoreType(store + 1) = feeds.m_storeTypes[store];
    for (int store = 0; store < kForageStores; ++store)
        for (int value = 0; value < kForageStoreValues; ++value)
            farm.ForageStoreData(store + 1, value + 1) = feeds.m_storeData[store][value];
    // The pasture page writes its own members, using the same mass factor.
    m_pasture2.StoreToRecord(farm, m_massFactor);
}
