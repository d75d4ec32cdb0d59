// CHerdSheet and its pages: the herd and facility sheet.
// Called by: CMainFrame::OnHerdInformation. Calls: CDataExchange,
// CodeOfPosition, PositionOfCode, CNumEdit, the sheet controls
// (sheet_controls.h), CCalvingMonth, the breed, management and diet dialogs,
// the help service.
#include "ui/sheets/herd_sheet.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "records/english_units.h"
#include "records/records.h"
#include "ui/help.h"
#include "ui/month_calendar.h"
#include "ui/num_edit.h"
#include "ui/sheets/animal_dialogs.h"
#include "ui/sheets/diet_dialogs.h"
#include "ui/sheets/sheet_controls.h"

namespace {

// The entries of a list of names, in their order.
template <std::size_t N>
QStringList NameList(const char* const (&names)[N]) {
    // Each name is decoded as UTF-8 and appended in array order, so the name at index i of the
    // array ends up at position i of a combo box built from the list.
    QStringList list;
    for (const char* name : names) list << QString::fromUtf8(name);
    return list;
}

using sheets::AddRow;
using sheets::ComboList;
using sheets::Named;
using sheets::NumberField;

// The bound of every head count of the herd pages: the most the cow count's
// column of the farm file holds. Each count is also held to the range the
// farm file gives it.
constexpr int kMostCows = 99999;
constexpr int kMostDairyHeifers = kMostCows;
constexpr int kMostBeefCattle = kMostCows;
// The bounds of the milk target [litres per cow and year].
constexpr float kLeastMilkLitres = 100.0f;
// With the metric factor of 1 the edit accepts 100-35000. In English units both bounds are divided
// by the page's factor before the check.
constexpr float kMostMilkLitres = 35000.0f;

// The combo box index is copied to CowHousing and HeiferHousing as it is, and back, with no
// conversion. A housing's position in this list is therefore the code the record holds, so entries
// can be added at the end but must not be reordered or removed.
const QStringList kHousingList = {
    "None",
    "Dry lot",
    "Bedded pack barn",
    "Tie stall barn",
    "Free stalls and dry lot",
    "Free stall barn, naturally ventilated",
    "Free stall barn, mechanically ventilated",
    "Low emission floor",
    "Slatted floor with pit",
};

// The label is parented to the page, so the page's widget tree owns and deletes it. Callers keep a
// pointer only when they change the label later.
QLabel* Label(QWidget* page, const QString& text) {
    return new QLabel(text, page);
}

}  // namespace

// ---- Shared rules -------------------------------------------------------------------------

bool BeefDietInadequate(const FarmRecord& farm) {
    // 1. Daily totals of the two assigned diets.
    float backgroundTotal = 0.0f;
    // Diet 1 is judged as the backgrounding ration and diet 2 as the finishing ration. Each total
    // is the sum of that diet's feeds 1-5.
    float finishTotal = 0.0f;
    for (int feed = 1; feed <= 5; ++feed) {
        backgroundTotal += farm.BeefAssignedDiet(1, feed);
        finishTotal += farm.BeefAssignedDiet(2, feed);
    }
    // 2. Mean weights of the cattle fed them.
    float backgroundWeight = (farm.WeaningWeight + farm.InitialFinishWeight) / 2.0f;
    // Without a weaning weight, the background weight is 60 % of the initial finishing weight. An
    // initial weight of 350 gives 210, not (0 + 350) / 2 = 175.
    if (farm.WeaningWeight == 0.0f) backgroundWeight = 0.6f * farm.InitialFinishWeight;
    const float finishWeight = (farm.InitialFinishWeight + farm.FinalFinishWeight) / 2.0f;
    // 3. Intakes outside 2-2.9 % (background) or 1.9-2.8 % (finish) of body weight.
    if (backgroundTotal > 0.0f && backgroundTotal < 0.02f * backgroundWeight) return true;
    if (backgroundTotal > 0.029f * backgroundWeight) return true;
    if (finishTotal > 0.0f && finishTotal < 0.019f * finishWeight) return true;
    // With initial 350 and final 600 the finish weight is 475, so a nonzero total from 9.025 to
    // 13.3 passes. A zero total returns false.
    return finishTotal > 0.028f * finishWeight;
}

// ---- CHerdFacility "Animals" --------------------------------------------------------------

CHerdFacility::CHerdFacility(FarmRecord& farm) : CPropertyPage(QStringLiteral("Animals")), m_farm(farm) {
    m_cowsEdit = NumberField(this, 1159, -1);
    m_olderHeifersEdit = NumberField(this, 1161, -1);
    m_youngHeifersEdit = NumberField(this, 1160, -1);
    // The breed combo lists the dairy breed names in table order. Its index becomes the record's
    // breed code through CodeOfPosition with 1, and the code becomes an index again through
    // PositionOfCode with 1.
    m_breedCombo = ComboList(this, 1238, NameList(kDairyBreedNames));
    m_characteristicsButton = Named(new QPushButton(QStringLiteral("Animal characteristics "), this), 1134);
    m_milkEdit = NumberField(this, 1152, 0);
    m_milkUnit = Named(Label(this, QStringLiteral("liters/cow/year")), 1164);
    m_firstLactationEdit = NumberField(this, 1158, -1);
    // The calving strategy and forage use indexes go into the record as they are, so the order of
    // these entries is the record's code order.
    m_calvingCombo = ComboList(this, 1239, {"Random", "Spring cycle", "fall cycle"});
    m_forageCombo = ComboList(this, 1236, {"High", "Low"});
    m_proteinEdit = NumberField(this, 1148, -1);
    m_proteinButton = Named(new QPushButton(QStringLiteral("Protein level  "), this), 1191);

    auto* grid = new QGridLayout;
    AddRow(grid, Label(this, QStringLiteral("Cows")), m_cowsEdit);
    AddRow(grid, Label(this, QStringLiteral("Older heifers")), m_olderHeifersEdit);
    AddRow(grid, Label(this, QStringLiteral("Young heifers")), m_youngHeifersEdit);
    AddRow(grid, Label(this, QStringLiteral("Breed")), m_breedCombo, m_characteristicsButton);
    AddRow(grid, Label(this, QStringLiteral("Target milk production")), m_milkEdit, m_milkUnit);
    AddRow(grid, Label(this, QStringLiteral("First lactation animals")), m_firstLactationEdit,
           Label(this, QStringLiteral("%")));
    AddRow(grid, Label(this, QStringLiteral("Calving strategy")), m_calvingCombo);
    AddRow(grid, Label(this, QStringLiteral("Forage use in diets")), m_forageCombo);
    AddRow(grid, m_proteinButton, m_proteinEdit, Label(this, QStringLiteral("% of recommended")));
    // Column 3 takes the spare width, so the rows stay packed to the left. The stretch added below
    // keeps them at the top.
    grid->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);

    connect(m_characteristicsButton, &QPushButton::clicked, this, &CHerdFacility::OnAnimalCharacteristics);
    connect(m_proteinButton, &QPushButton::clicked, this, &CHerdFacility::OnProteinLevel);
    // The characteristics button follows the breed combo. OnInitPage and each index change enable
    // it only while a breed is chosen.
    connect(m_breedCombo, &QComboBox::currentIndexChanged, this, &CHerdFacility::UpdateBreedButtons);
}

void CHerdFacility::DoDataExchange(CDataExchange& dx) {
    // FarmRange and FarmCode are given only the farm-file field name, and each stands right after
    // the exchange and MinMax bound of the value it belongs to. Keep that order when adding
    // fields.
    dx.Text(m_cowsEdit, m_cows);
    dx.MinMax(m_cows, 0, kMostCows);
    dx.FarmRange("Cows");
    dx.Text(m_olderHeifersEdit, m_olderHeifers);
    dx.MinMax(m_olderHeifers, 0, kMostDairyHeifers);
    dx.FarmRange("OlderHeifers");
    dx.Text(m_youngHeifersEdit, m_youngHeifers);
    dx.MinMax(m_youngHeifers, 0, kMostDairyHeifers);
    dx.FarmRange("YoungHeifers");
    dx.CBIndex(m_breedCombo, m_breed);
    dx.FarmCode("Breed");
    dx.Text(m_milkEdit, m_milk);
    // The target is held within 100-35000 litres whatever the units: in
    // English units the bounds are the same amounts in pounds, converted as
    // a stored target is shown, so that an untouched target within the
    // limit always passes.
    dx.MinMax(m_milk.shown, kLeastMilkLitres / m_milkFactor, kMostMilkLitres / m_milkFactor);
    // The farm-file range is given 100 / m_milkFactor, the same factor the sheet uses to turn the
    // record's target into the shown value.
    dx.FarmRange("TargetMilk", 100.0 / m_milkFactor);
    dx.Text(m_firstLactationEdit, m_firstLactation);
    // At most 90 % of the cows can be first-lactation animals. The farm file's range is checked
    // after this bound.
    dx.MinMax(m_firstLactation, 0.0f, 90.0f);
    dx.FarmRange("FirstLactationPercent");
    dx.CBIndex(m_calvingCombo, m_calvingStrategy);
    dx.FarmCode("CalvingStrategy");
    dx.CBIndex(m_forageCombo, m_forageUse);
    dx.FarmCode("ForageUse");
    dx.Text(m_proteinEdit, m_proteinLevel);
    // The protein level gets no fixed bound here, only the farm file's range.
    dx.FarmRange("ProteinFeedingLevel");
}

void CHerdFacility::OnInitPage() {
    // The sheet sets a factor other than 1 only for English units, so that case picks the pounds
    // label. The constructor's text is the metric one.
    m_milkUnit->setText(m_milkFactor != 1.0f ? QStringLiteral("lbs/cow/year")
                                             : QStringLiteral("liters/cow/year"));
    UpdateBreedButtons();
}

void CHerdFacility::UpdateBreedButtons() {
    // Without a breed there is no column of the breed table to edit.
    m_characteristicsButton->setEnabled(m_breedCombo->currentIndex() >= 0);
}

void CHerdFacility::OnAnimalCharacteristics() {
    // UpdateData(true) validates and takes the whole page first. If any field fails, or no breed
    // is chosen, the dialog stays closed and the record is untouched.
    if (!UpdateData(true) || m_breedCombo->currentIndex() < 0) return;
    // The breed dialog edits the chosen breed's column: the choice is kept
    // even when the sheet is cancelled afterwards.
    m_farm.Breed = CodeOfPosition(m_breed, 1);
    CDairyChar dialog(m_farm, this);
    dialog.DoModal();
}

void CHerdFacility::OnProteinLevel() {
    // The protein dialog works on the record, so the page's fields are validated and taken first.
    // A failing field keeps the dialog closed.
    if (!UpdateData(true)) return;
    CDietProtein dialog(m_farm, this);
    dialog.DoModal();
}

// ---- CBeefHerd "Herd/Facilities" ----------------------------------------------------------

CBeefHerd::CBeefHerd(FarmRecord& farm) : CPropertyPage(QStringLiteral("Herd/Facilities")), m_farm(farm) {
    // The cow and heifer labels are kept as members so OnInitPage can enable or disable each label
    // together with its edit.
    m_cowsEdit = NumberField(this, 1159, -1);
    m_cowsLabel = Named(Label(this, QStringLiteral("Cows :")), 1018);
    m_heifersEdit = NumberField(this, 1161, -1);
    m_heifersLabel = Named(Label(this, QStringLiteral("Replacement heifers :")), 1020);
    // Stocker and finishing counts are plain line edits, not NumberFields. DoDataExchange still
    // holds them to the same bound and farm-file range as the other counts.
    m_stockersEdit = Named(new QLineEdit(this), 1162);
    m_finishingEdit = Named(new QLineEdit(this), 1163);
    // Counts stand right-aligned, as every other number of the page does.
    m_stockersEdit->setAlignment(Qt::AlignRight);
    m_finishingEdit->setAlignment(Qt::AlignRight);
    m_breedCombo = ComboList(this, 1238, NameList(kBeefBreedNames));
    m_breedButton = Named(new QPushButton(QStringLiteral("Breed "), this), 1028);
    m_firstLactationEdit = NumberField(this, 1158, -1);
    // The calving month control is not bound through a CDataExchange call. DoDataExchange and the
    // monthChanged connection below copy its month by hand.
    m_calvingMonthControl = new CCalvingMonth(this);
    m_forageCombo = ComboList(this, 1236, {"High", "Low"});
    m_proteinEdit = NumberField(this, 1148, -1);
    m_proteinButton = Named(new QPushButton(QStringLiteral("Protein feeding level :"), this), 1191);
    m_managementButton = Named(new QPushButton(QStringLiteral("Management options"), this), 1024);
    m_dietButton = Named(new QPushButton(QStringLiteral("Specify diet"), this), 1063);
    m_dietWarning = Named(
        Label(this, QStringLiteral("Warning: A diet may be inadequate to meet cattle requirements.")), 1227);
    m_dietWarning->setStyleSheet(QStringLiteral("color: #b00000"));

    auto* grid = new QGridLayout;
    AddRow(grid, m_cowsLabel, m_cowsEdit);
    AddRow(grid, m_heifersLabel, m_heifersEdit);
    AddRow(grid, Label(this, QStringLiteral("Stocker cattle :")), m_stockersEdit);
    AddRow(grid, Label(this, QStringLiteral("Finishing cattle :")), m_finishingEdit);
    AddRow(grid, m_breedButton, m_breedCombo);
    AddRow(grid, Label(this, QStringLiteral("First lactation cows :")), m_firstLactationEdit,
           Label(this, QStringLiteral("%")));
    AddRow(grid, Label(this, QStringLiteral("Calving month :")), m_calvingMonthControl);
    AddRow(grid, Label(this, QStringLiteral("Forage use in diets :")), m_forageCombo);
    AddRow(grid, m_proteinButton, m_proteinEdit, Label(this, QStringLiteral("% of recommended")));
    grid->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_managementButton);
    buttons->addWidget(m_dietButton);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addWidget(m_dietWarning);
    layout->addStretch(1);

    connect(m_breedButton, &QPushButton::clicked, this, &CBeefHerd::OnBreed);
    connect(m_managementButton, &QPushButton::clicked, this, &CBeefHerd::OnManagementOptions);
    connect(m_proteinButton, &QPushButton::clicked, this, &CBeefHerd::OnProteinFeedingLevel);
    connect(m_dietButton, &QPushButton::clicked, this, &CBeefHerd::OnSpecifyDiet);
    // The arrows step the page's calving month.
    connect(m_calvingMonthControl, &CCalvingMonth::monthChanged, this,
            [this](int month) { m_calvingMonth = month; });
    // As on the dairy page, the breed button is enabled only while a breed is chosen.
    connect(m_breedCombo, &QComboBox::currentIndexChanged, this, &CBeefHerd::UpdateBreedButtons);
}

void CBeefHerd::DoDataExchange(CDataExchange& dx) {
    // The counts are whole numbers and never negative; a cow share is a
    // share of the whole herd.
    dx.Text(m_cowsEdit, m_cows);
    // A disabled cow edit is still exchanged but gets no range checks. A backgrounding farm that
    // started with no cows has this edit disabled.
    if (m_cowsEdit->isEnabled()) {
        dx.MinMax(m_cows, 0, kMostBeefCattle);
        dx.FarmRange("Cows");
    }
    // A backgrounding farm keeps no cows: the run would stop on any.
    if (dx.m_bSaveAndValidate && m_farmType == FarmTypes::BeefBackgrounding && m_cows != 0)
        dx.Fail(QStringLiteral("A backgrounding farm buys its cattle and keeps no cows, and the run would stop on "
                               "them: enter 0."));
    // Heifers are disabled on a backgrounding farm, and then they skip both range checks. The
    // count is still read back from the edit.
    dx.Text(m_heifersEdit, m_heifers);
    if (m_heifersEdit->isEnabled()) {
        dx.MinMax(m_heifers, 0, kMostBeefCattle);
        dx.FarmRange("OlderHeifers");
    }
    dx.Text(m_stockersEdit, m_stockers);
    dx.MinMax(m_stockers, 0, kMostBeefCattle);
    dx.FarmRange("Stockers");
    dx.Text(m_finishingEdit, m_finishing);
    dx.MinMax(m_finishing, 0, kMostBeefCattle);
    dx.FarmRange("FinishingCattle");
    dx.CBIndex(m_breedCombo, m_breed);
    dx.FarmCode("Breed");
    // The first-lactation share has only the farm file's range here, not the 0-90 bound of the
    // dairy page.
    dx.Text(m_firstLactationEdit, m_firstLactation);
    dx.FarmRange("FirstLactationPercent");
    // On save the control's month is the value kept, even though monthChanged has already copied
    // it. On load the member is set into the control.
    if (dx.m_bSaveAndValidate) {
        m_calvingMonth = m_calvingMonthControl->Month();
    } else {
        m_calvingMonthControl->SetMonth(m_calvingMonth);
    }
    dx.CBIndex(m_forageCombo, m_forageUse);
    dx.FarmCode("ForageUse");
    dx.Text(m_proteinEdit, m_proteinLevel);
    dx.FarmRange("ProteinFeedingLevel");
}

void CBeefHerd::OnInitPage() {
    // Backgrounded cattle come bought in: no cows or replacement heifers to
    // edit, and a diet can be assigned. Cows that a backgrounding farm holds
    // all the same (a farm file edited by hand) can be cleared.
    const bool backgrounding = m_farmType == FarmTypes::BeefBackgrounding;
    // The diet button, and with it the diet warning, is shown only for a backgrounding farm.
    m_dietButton->setVisible(backgrounding);
    for (QWidget* control : {static_cast<QWidget*>(m_heifersEdit), static_cast<QWidget*>(m_heifersLabel)})
        control->setEnabled(!backgrounding);
    // This uses the cow count the sheet loaded. A backgrounding farm with, say, 12 cows keeps the
    // edit enabled so 0 can be entered; with 0 cows the edit stays disabled.
    const bool cowsToClear = backgrounding && m_cows != 0;
    for (QWidget* control : {static_cast<QWidget*>(m_cowsEdit), static_cast<QWidget*>(m_cowsLabel)})
        control->setEnabled(!backgrounding || cowsToClear);
    // The warning is hidden each time the page is initialized. It appears only when a closed diet
    // dialog leaves an inadequate diet in the record.
    m_dietWarning->hide();
    UpdateBreedButtons();
}

void CBeefHerd::UpdateBreedButtons() {
    m_breedButton->setEnabled(m_breedCombo->currentIndex() >= 0);
}

void CBeefHerd::OnBreed() {
    if (!UpdateData(true) || m_breedCombo->currentIndex() < 0) return;
    // The beef breed dialog edits the record's current breed, so the chosen code goes into the
    // record before the dialog opens.
    m_farm.Breed = CodeOfPosition(m_breed, 1);
    CBeefChar dialog(m_farm, this);
    dialog.DoModal();
}

void CBeefHerd::OnManagementOptions() {
    // The management dialog opens at once, without validating or taking the page's fields first.
    CBeefMgmt dialog(m_farm, this);
    dialog.DoModal();
}

void CBeefHerd::OnProteinFeedingLevel() {
    if (!UpdateData(true)) return;
    CDietProtein dialog(m_farm, this);
    dialog.DoModal();
}

void CBeefHerd::OnSpecifyDiet() {
    // A failing field keeps the diet dialog closed and leaves the warning as it was.
    if (!UpdateData(true)) return;
    CDiet dialog(m_farm, this);
    dialog.DoModal();
    // Whether the diet dialog ended with OK or Cancel, the record's diet is
    // the one to judge.
    m_dietWarning->setVisible(BeefDietInadequate(m_farm));
}

// ---- CHerdFeed "Facilities" ---------------------------------------------------------------

CHerdFeed::CHerdFeed() : CPropertyPage(QStringLiteral("Facilities")) {
    // The cow and heifer combos share the housing list, so a position stands for the same housing
    // code in both fields.
    m_cowHousingCombo = ComboList(this, 1155, kHousingList);
    QStringList heiferList = kHousingList;
    // Only the wording of entry 7 differs for heifers. It keeps its position, so its stored code
    // is the same as for cows.
    heiferList[7] = QStringLiteral("Free stall with low emission floor");
    m_heiferHousingCombo = ComboList(this, 1156, heiferList);
    m_miscElectricityEdit = NumberField(this, 1151, 1);
    m_solarPanelsEdit = NumberField(this, 1150, 0);
    m_methaneCaptureEdit = NumberField(this, 1157, 0);
    m_acidificationCombo = ComboList(this, 1154, {"No", "Yes"});
    // The electricity field is created hidden, yet DoDataExchange still exchanges it and checks
    // its range. A loaded value therefore passes through the edit on OK.
    m_electricityEdit = NumberField(this, 1153, 2);
    m_electricityLabel = Label(this, QStringLiteral("Electricity use :"));

    auto* grid = new QGridLayout;
    AddRow(grid, Label(this, QStringLiteral("Cow housing")), m_cowHousingCombo);
    AddRow(grid, Label(this, QStringLiteral("Heifer housing")), m_heiferHousingCombo);
    AddRow(grid, Label(this, QStringLiteral("Miscellaneous electricity use")), m_miscElectricityEdit,
           Label(this, QStringLiteral("kWh/cow/year")));
    AddRow(grid, Label(this, QStringLiteral("Solar system")), m_solarPanelsEdit,
           Label(this, QStringLiteral("Panels")));
    AddRow(grid, Label(this, QStringLiteral("Barn methane capture")), m_methaneCaptureEdit,
           Label(this, QStringLiteral("%")));
    AddRow(grid, Label(this, QStringLiteral("Liquid manure acidification")), m_acidificationCombo);
    AddRow(grid, m_electricityLabel, m_electricityEdit);
    grid->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    // Created hidden, with its label.
    m_electricityEdit->hide();
    m_electricityLabel->hide();

    // A housing the user picks is taken into the members at once.
    connect(m_cowHousingCombo, &QComboBox::activated, this, [this] { UpdateData(true); });
    connect(m_heiferHousingCombo, &QComboBox::activated, this, [this] { UpdateData(true); });
}

void CHerdFeed::DoDataExchange(CDataExchange& dx) {
    dx.CBIndex(m_cowHousingCombo, m_cowHousing);
    dx.FarmCode("CowHousing");
    dx.CBIndex(m_heiferHousingCombo, m_heiferHousing);
    dx.FarmCode("HeiferHousing");
    dx.Text(m_miscElectricityEdit, m_miscElectricity);
    dx.FarmRange("MiscElectricityUse");
    dx.Text(m_solarPanelsEdit, m_solarPanels);
    dx.FarmRange("SolarPanels");
    dx.Text(m_methaneCaptureEdit, m_methaneCapture);
    // The captured share of the barn's methane.
    dx.FarmRange("BarnMethaneCapture");
    dx.CBIndex(m_acidificationCombo, m_acidification);
    dx.FarmCode("ManureAcidification");
    dx.Text(m_electricityEdit, m_electricity);
    dx.FarmRange("ElectricalEfficiencyAdjustment");
}

// ---- CHerdSheet ---------------------------------------------------------------------------

CHerdSheet::CHerdSheet(FarmRecord& farm, QWidget* parent)
    : CPropertySheet(QStringLiteral("Animal and Facility Information"), parent),
      m_herdFacility(farm),
      m_beefHerd(farm),
      m_unitSystem(farm.UnitSystem),
      m_milkFactor(farm.UnitSystem == UnitSystemCode::English ? kMilkLitresPerPound : 1.0f),
      m_farm(farm) {
    InstallWindowHelp(this, kHerdSheetHelpTopic);
    // The facility page.
    m_herdFeed.m_cowHousing = farm.CowHousing;
    m_herdFeed.m_heiferHousing = farm.HeiferHousing;
    m_herdFeed.m_miscElectricity = farm.MiscElectricityUse;
    m_herdFeed.m_solarPanels = farm.SolarPanels;
    m_herdFeed.m_methaneCapture = farm.BarnMethaneCapture;
    m_herdFeed.m_acidification = farm.ManureAcidification;
    m_herdFeed.m_electricity = farm.ElectricalEfficiencyAdjustment;
    // CoolingLevel has no control on the page. It is kept in the member and StorePages writes it
    // back unchanged.
    m_herdFeed.m_coolingLevel = farm.CoolingLevel;

    // Both herd pages are built, but only the one for the farm kind is filled and added.
    // StorePages calls IsDairy again to write from that same page.
    if (IsDairy()) {
        CHerdFacility& page = m_herdFacility;
        page.m_cows = farm.Cows;
        page.m_olderHeifers = farm.OlderHeifers;
        page.m_youngHeifers = farm.YoungHeifers;
        page.m_breed = PositionOfCode(farm.Breed, 1);
        // The record holds the target in hundreds of litres. In metric units Load keeps the stored
        // 90 beside the shown 90 * 100 / 1 = 9000 litres; in English units the 9000 is also
        // divided by the litres-per-pound factor.
        page.m_milk.Load(farm.TargetMilk, farm.TargetMilk * 100.0f / m_milkFactor);
        page.m_firstLactation = farm.FirstLactationPercent;
        page.m_calvingStrategy = farm.CalvingStrategy;
        page.m_forageUse = farm.ForageUse;
        page.m_proteinLevel = farm.ProteinFeedingLevel;
        // The page's milk bounds, farm-file range and unit label all read this copy of the factor.
        page.m_milkFactor = m_milkFactor;
        AddPage(&m_herdFacility);
    } else {
        CBeefHerd& page = m_beefHerd;
        page.m_cows = farm.Cows;
        page.m_heifers = farm.OlderHeifers;
        page.m_stockers = farm.Stockers;
        page.m_finishing = farm.FinishingCattle;
        page.m_breed = PositionOfCode(farm.Breed, 1);
        page.m_firstLactation = farm.FirstLactationPercent;
        // The calving month is copied as the record holds it, not through a list position. The
        // page sets it into the month control when loading.
        page.m_calvingMonth = farm.CalvingMonth;
        page.m_forageUse = farm.ForageUse;
        page.m_proteinLevel = farm.ProteinFeedingLevel;
        // The page only reads the farm type, to tell a backgrounding farm. StorePages never writes
        // it back.
        page.m_farmType = farm.FarmType;
        AddPage(&m_beefHerd);
    }
    // The facility page always comes after the herd page.
    AddPage(&m_herdFeed);
}

void CHerdSheet::StorePages() {
    // Only the fields the chosen page loaded are written. A dairy sheet leaves Stockers and
    // FinishingCattle as they were, and a beef sheet leaves YoungHeifers.
    FarmRecord& farm = m_farm;
    if (IsDairy()) {
        const CHerdFacility& page = m_herdFacility;
        farm.Cows = page.m_cows;
        farm.OlderHeifers = page.m_olderHeifers;
        farm.YoungHeifers = page.m_youngHeifers;
        farm.Breed = CodeOfPosition(page.m_breed, 1);
        // The record value is computed back from the shown target times the factor over 100: 9000
        // litres shown in metric units gives 90.
        farm.TargetMilk = page.m_milk.Store(page.m_milk.shown * m_milkFactor / 100.0f);
        farm.FirstLactationPercent = page.m_firstLactation;
        farm.CalvingStrategy = page.m_calvingStrategy;
        // The forage position is narrowed to the record's signed byte field. The housing and
        // acidification positions below are narrowed the same way.
        farm.ForageUse = static_cast<std::int8_t>(page.m_forageUse);
        farm.ProteinFeedingLevel = page.m_proteinLevel;
    } else {
        const CBeefHerd& page = m_beefHerd;
        farm.Cows = page.m_cows;
        // The beef page's heifers go into OlderHeifers, the field its farm-file range check names.
        farm.OlderHeifers = page.m_heifers;
        farm.Stockers = page.m_stockers;
        farm.FinishingCattle = page.m_finishing;
        farm.Breed = CodeOfPosition(page.m_breed, 1);
        farm.FirstLactationPercent = page.m_firstLactation;
        farm.CalvingMonth = page.m_calvingMonth;
        farm.ForageUse = static_cast<std::int8_t>(page.m_forageUse);
        farm.ProteinFeedingLevel = page.m_proteinLevel;
    }
    const CHerdFeed& page = m_herdFeed;
    // Housing positions go back as codes, just as they were loaded.
    farm.CowHousing = static_cast<std::int8_t>(page.m_cowHousing);
    farm.HeiferHousing = static_cast<std::int8_t>(page.m_heiferHousing);
    farm.MiscElectricityUse = page.m_miscElectricity;
    farm.SolarPanels = page.m_solarPanels;
    farm.BarnMethaneCapture = page.m_methaneCapture;
    farm.ManureAcidification = static_cast<std::int8_t>(page.m_acidification);
    farm.ElectricalEfficiencyAdjustment = page.m_electricity;
    farm.CoolingLevel = page.m_coolingLevel;
}
