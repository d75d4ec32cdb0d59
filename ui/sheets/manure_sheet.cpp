// CManSheet and its pages: the manure sheet.
// Called by: CMainFrame::OnManureInformation. Calls: CDataExchange,
// CodeOfPosition, PositionOfCode, CNumEdit, the sheet controls
// (sheet_controls.h), CAnaDigester, CCompstWndrw, the help service.
#include "ui/sheets/manure_sheet.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>

#include "records/physical_constants.h"
#include "records/records.h"
#include "ui/help.h"
#include "ui/num_edit.h"
#include "ui/sheets/manure_dialogs.h"
#include "ui/sheets/sheet_controls.h"

using namespace sheets;

namespace {

// Builds a label parented to the given widget, so Qt deletes it with that widget; the text is
// shown exactly as passed.
QLabel* Label(QWidget* parent, const QString& text) {
    return new QLabel(text, parent);
}

// Combo codes: list position + offset.
constexpr int kCollectionOffset = 2;
// kListOffset serves every list except the collection method, whose stored code uses
// kCollectionOffset; LoadPages and StorePages must use the same offset for a field, or its code
// would shift by one entry on each save.
constexpr int kListOffset = 1;

// The export form's position of compost.
constexpr int kCompostPosition = 2;

// Storage type positions the manure type chooses.
constexpr int kStackPosition = 0;
constexpr int kLinedEarthenPitPosition = 1;
// Position 1 is "Top loaded lined earthen pit" and 3 "Bottom loaded pit" in the storage type
// combo; if that list's order changes, OnManureType selects the wrong store.
constexpr int kBottomLoadedPitPosition = 3;

constexpr float kMetricUpperBound = 333.0f;
// These limits cap only the arrow steps of StepStorageDimension, not numbers typed into the depth
// and diameter fields.
constexpr float kEnglishUpperBound = 999.0f;

// One row per import type combo entry, in the same order, with fields in ImportedManurePreset
// order; choosing Poultry, for example, sets dry matter 25%, nitrogen 5.0% DM, organic nitrogen
// 60% of total N, phosphorus 1.5% DM and potassium 1.8% DM.
constexpr ImportedManurePreset kImportPresets[] = {
    {10.0f, 3.8f, 70.0f, 0.8f, 2.4f},  // Dairy
    {25.0f, 5.0f, 60.0f, 1.5f, 1.8f},  // Poultry
    {13.0f, 4.7f, 50.0f, 1.6f, 2.6f},  // Swine
    {15.0f, 4.0f, 70.0f, 1.0f, 2.5f},  // Other
};

// Narrows CodeOfPosition's int to the record's one-byte fields, so a code must fit in -128 to 127.
std::int8_t ByteCode(int position, int offset) {
    return static_cast<std::int8_t>(CodeOfPosition(position, offset));
}

// Puts two widgets side by side in one grid cell, such as a number field and its arrow bar; zero
// margins keep the pair aligned with the single widgets in other rows.
QWidget* Pair(QWidget* parent, QWidget* first, QWidget* second) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(first);
    row->addWidget(second);
    return box;
}

}  // namespace

// ---- Shared rules -------------------------------------------------------------------------

float StorageCapacity(float depth, float diameter, bool english) {
    const float radius = diameter / 2.0f;
    // Example, metric: depth 3 m and diameter 10 m give radius 5, so 3.1416 x 3 x 25 = 235.62 t;
    // English: depth 10 ft and diameter 20 ft give 3141.6 cubic feet, about 98.0 ton after the
    // division. A zero depth or diameter gives zero capacity.
    const float capacity = kPiFourDecimals * depth * (radius * radius);
    // The metric volume in cubic metres is returned unchanged as tonnes; only the English result
    // is divided by kCubicFeetPerTon.
    return english ? capacity / kCubicFeetPerTon : capacity;
}

float StepStorageDimension(float value, bool up, bool depth, bool english) {
    const float step = english ? 1.0f : kMetresPerFoot;
    const float upper = english ? kEnglishUpperBound : kMetricUpperBound;
    // A metric depth steps through whole feet; everything else through whole numbers.
    const bool wholeFeet = depth && !english;
    float rounded;
    if (wholeFeet) {
        // Example, metric depth going up: 2.0 m is about 6.56 ft, ceil gives 7 ft, about 2.1336 m,
        // and the 0.3048 step gives about 2.4384 m (8 ft); going down, floor gives 6 ft (1.8288
        // m), minus the step 1.524 m.
        const float feet = value * kFeetPerMetre;
        rounded = (up ? std::ceil(feet) : std::floor(feet)) / kFeetPerMetre;
    } else {
        // Example: a metric diameter of 4.3 goes up to 5.3048 and down to 3.6952; in feet 10.5
        // goes up to 12, while an exact 10 goes up to 11, as ceil leaves whole numbers unchanged.
        rounded = up ? std::ceil(value) : std::floor(value);
    }
    if (up) {
        const float stepped = rounded + step;
        // Example: 998.5 ft up rounds to 999, plus 1 is 1000, so 999 is returned.
        return stepped < upper ? stepped : upper;
    }
    const float stepped = rounded - step;
    // Down never goes negative: 0.2 ft rounds down to 0, minus 1 is -1, so 0 is returned.
    return stepped > 0.0f ? stepped : 0.0f;
}

const ImportedManurePreset& ImportedManurePresetOf(int position) {
    // No bounds check here: position must be 0 to 3, a row of kImportPresets; OnImportType returns
    // before calling when the combo has no selection.
    return kImportPresets[position];
}

// ---- CManure1 "Import / Export" -----------------------------------------------------------

CManure1::CManure1() : CPropertyPage(QStringLiteral("Import / Export")) {
    m_importedEdit = NumberField(this, 1138, 0);
    // m_englishUnits is only set by LoadPages after this constructor runs, so "t" is just the
    // starting text; OnInitPage sets the real unit.
    m_importedUnit = Named(Label(this, QStringLiteral("t")), 1048);
    m_importTypeCombo = ComboList(this, 1049, {"Dairy", "Poultry", "Swine", "Other"});
    m_dryMatterEdit = NumberField(this, 1139, 2);
    m_nitrogenEdit = NumberField(this, 1140, 2);
    m_organicNitrogenEdit = NumberField(this, 1141, 2);
    m_phosphorusEdit = NumberField(this, 1142, 2);
    m_potassiumEdit = NumberField(this, 1143, 2);
    m_exportedEdit = NumberField(this, 1144, 0);
    m_exportFormCombo = ComboList(this, 1047, {"Raw manure", "Separated solids", "Compost"});

    auto* grid = new QGridLayout;
    AddRow(grid, Label(this, QStringLiteral("Manure imported to farm")), m_importedEdit, m_importedUnit);
    AddRow(grid, Label(this, QStringLiteral("Manure type")), m_importTypeCombo);
    AddRow(grid, Label(this, QStringLiteral("Dry matter content")), m_dryMatterEdit,
           Label(this, QStringLiteral("%")));
    AddRow(grid, Label(this, QStringLiteral("Nitrogen content")), m_nitrogenEdit,
           Label(this, QStringLiteral("% DM")));
    AddRow(grid, Label(this, QStringLiteral("Organic nitrogen content")), m_organicNitrogenEdit,
           Label(this, QStringLiteral("% total N")));
    AddRow(grid, Label(this, QStringLiteral("Phosphorus content")), m_phosphorusEdit,
           Label(this, QStringLiteral("% DM")));
    AddRow(grid, Label(this, QStringLiteral("Potassium content")), m_potassiumEdit,
           Label(this, QStringLiteral("% DM")));
    AddRow(grid, Label(this, QStringLiteral("Manure exported from farm")), m_exportedEdit,
           Label(this, QStringLiteral("% of collected manure solids")));
    AddRow(grid, Label(this, QStringLiteral("Form")), m_exportFormCombo);
    grid->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);

    // activated fires only on a user's choice, not on setCurrentIndex or data exchange, so loading
    // a saved import type does not overwrite the saved composition with a preset.
    connect(m_importTypeCombo, &QComboBox::activated, this, &CManure1::OnImportType);
}

void CManure1::DoDataExchange(CDataExchange& dx) {
    dx.Text(m_importedEdit, m_imported);
    // The factor is the one LoadPages multiplies ImportedManure by (100, or 100 x
    // kShortTonsPerTonne in English units), so the range is taken in the shown units.
    dx.FarmRange("ImportedManure", m_englishUnits ? 100.0 * kShortTonsPerTonne : 100.0);
    dx.CBIndex(m_importTypeCombo, m_importType);
    dx.FarmCode("ImportType");
    dx.Text(m_dryMatterEdit, m_dryMatter);
    // The composition fields pass no factor, since LoadPages copies them unconverted and they show
    // the record's own percentages.
    dx.FarmRange("ImportedDryMatter");
    dx.Text(m_nitrogenEdit, m_nitrogen);
    dx.FarmRange("ImportedNitrogen");
    dx.Text(m_organicNitrogenEdit, m_organicNitrogen);
    dx.FarmRange("ImportedOrganicNitrogen");
    dx.Text(m_phosphorusEdit, m_phosphorus);
    dx.FarmRange("ImportedPhosphorus");
    dx.Text(m_potassiumEdit, m_potassium);
    dx.FarmRange("ImportedPotassium");
    dx.Text(m_exportedEdit, m_exported);
    // A share of the collected manure solids.
    dx.FarmRange("ExportedManure");
    dx.CBIndex(m_exportFormCombo, m_exportForm);
    dx.FarmCode("ExportForm");
}

void CManure1::OnInitPage() {
    // Only the imported amount has a unit to switch; the composition and export share are
    // percentages in either unit system.
    m_importedUnit->setText(m_englishUnits ? QStringLiteral("ton") : QStringLiteral("t"));
}

// CheckPages calls this only after deciding no system stacks, passing false; the combo is re-read
// so the form is the one on screen, while m_exported is the member last exchanged.
bool CManure1::CheckCompostExport(bool stacked) {
    CDataExchange dx(true);
    dx.CBIndex(m_exportFormCombo, m_exportForm);
    // Any other form, nothing exported or a stacking system leaves dx unfailed and the page
    // passes.
    if (m_exportForm == kCompostPosition && m_exported > 0.0f && !stacked)
        dx.Fail(
            QStringLiteral("Compost is made in a stack, and neither manure system stacks its manure, so the "
                           "run would stop on it: choose another form, or a stack with a storage time."));
    return !dx.Failed();
}

void CManure1::OnImportType() {
    // Reading the page first keeps the user's other edits, such as the imported and exported
    // amounts, which UpdateData(false) below would otherwise overwrite with older members; a
    // failed read leaves the fields as typed. Index -1 means nothing is selected.
    if (!UpdateData(true) || m_importTypeCombo->currentIndex() < 0) return;
    // The export share is not part of the preset.
    const ImportedManurePreset& preset = ImportedManurePresetOf(m_importTypeCombo->currentIndex());
    m_dryMatter = preset.dryMatter;
    m_nitrogen = preset.nitrogen;
    m_organicNitrogen = preset.organicNitrogen;
    m_phosphorus = preset.phosphorus;
    m_potassium = preset.potassium;
    // Writes all members back to the fields, the five preset values among them.
    UpdateData(false);
}

// ---- CManureSystemPage --------------------------------------------------------------------

CManureSystemPage::CManureSystemPage(const QString& caption, const int (&ids)[17],
                                     const QString& collectionLabel, const QString& stackType,
                                     const QString& twelveMonths)
    : CPropertyPage(caption) {
    // ids[0] to ids[16] follow the order documented on this constructor; kFirstSystemIds and
    // kSecondSystemIds supply them.
    m_collectionCombo = ComboList(this, ids[0],
                                  {"Hand scraping and gutter cleaners", "Scraper with loader",
                                   "Scraper with vacuum", "Scraper with slurry pump", "Flush system"});
    m_applicationCombo =
        ComboList(this, ids[1], {"Direct injection", "Band spreading", "Broadcast spreading", "Irrigation"});
    m_manureTypeCombo = ComboList(this, ids[2],
                                  {"Dry (70% DM)", "Solid (20% DM)", "Semi-solid (12-14% DM)",
                                   "Slurry (8-10% DM)", "Liquid-slurry (5-7% DM)"});
    m_incorporationCombo =
        ComboList(this, ids[3], {"Same day", "Within two days", "Within a week", "No incorporation"});
    // Position 0 means no storage; HasStoragePeriod treats every later position as a store.
    m_storagePeriodCombo = ComboList(this, ids[4],
                                     {"No storage or daily hauling", " 4 month storage", " 6 month storage",
                                      " 9 month storage", twelveMonths});
    // Position 0 is the page's stack entry, its text given by stackType; IsStack, StacksManure and
    // OnManureType all rely on it staying first.
    m_storageTypeCombo =
        ComboList(this, ids[5],
                  {stackType, "Top loaded lined earthen pit", "Top loaded tank", "Bottom loaded pit",
                   "Bottom loaded tank", "Covered tank or pit", "Enclosed tank and flare"});
    m_beddingCombo =
        ComboList(this, ids[6], {"None", "Manure solids", "Sand", "Sawdust", "Straw", "Chopped straw"});
    m_beddingAmountEdit = NumberField(this, ids[7], 2);
    m_beddingUnit = Named(Label(this, QStringLiteral("kg/day")), ids[8]);
    m_diameterEdit = NumberField(this, ids[9], 2);
    m_diameterUnit = Named(Label(this, QStringLiteral("m")), ids[10]);
    m_diameterScroll = Named(new QScrollBar(Qt::Vertical, this), ids[11]);
    m_depthEdit = NumberField(this, ids[12], 2);
    m_depthUnit = Named(Label(this, QStringLiteral("m")), ids[13]);
    m_depthScroll = Named(new QScrollBar(Qt::Vertical, this), ids[14]);
    m_capacityEdit = NumberField(this, ids[15], 0);
    // The capacity is derived from depth and diameter, so the field is read-only and only
    // ComputeCapacity and ShowDimensions write it.
    m_capacityEdit->setReadOnly(true);
    m_capacityUnit = Named(Label(this, QStringLiteral("t")), ids[16]);

    // The scroll bars only report their arrows: they rest in the middle.
    for (QScrollBar* bar : {m_diameterScroll, m_depthScroll}) {
        bar->setRange(0, 2);
        bar->setValue(1);
        // Matching the number field's height keeps each bar's arrows level with the field beside
        // it.
        bar->setFixedHeight(m_depthEdit->sizeHint().height());
    }

    // Kept in m_grid so CManure2 and CManure3 can append their own rows below the shared ones
    // after this constructor returns.
    m_grid = new QGridLayout;
    QGridLayout* grid = m_grid;
    AddRow(grid, Label(this, collectionLabel), m_collectionCombo);
    AddRow(grid, Label(this, QStringLiteral("Field application method")), m_applicationCombo);
    AddRow(grid, Label(this, QStringLiteral("Manure type")), m_manureTypeCombo);
    AddRow(grid, Label(this, QStringLiteral("Incorporation by tillage")), m_incorporationCombo);
    AddRow(grid, Label(this, QStringLiteral("Storage  Time")), m_storagePeriodCombo);
    AddRow(grid, Label(this, QStringLiteral("Type")), m_storageTypeCombo);
    AddRow(grid, Label(this, QStringLiteral("Average diameter")),
           Pair(this, m_diameterEdit, m_diameterScroll), m_diameterUnit);
    AddRow(grid, Label(this, QStringLiteral("Average depth")), Pair(this, m_depthEdit, m_depthScroll),
           m_depthUnit);
    AddRow(grid, Label(this, QStringLiteral("Storage capacity")), m_capacityEdit, m_capacityUnit);
    AddRow(grid, Label(this, QStringLiteral("Type of bedding used")), m_beddingCombo);
    AddRow(grid, Label(this, QStringLiteral("Amount of bedding per mature animal")), m_beddingAmountEdit,
           m_beddingUnit);
    grid->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);

    connect(m_applicationCombo, &QComboBox::activated, this, &CManureSystemPage::OnApplicationMethod);
    connect(m_manureTypeCombo, &QComboBox::activated, this, &CManureSystemPage::OnManureType);
    connect(m_storageTypeCombo, &QComboBox::activated, this, &CManureSystemPage::OnStorageType);
    // The lambda calls OnStoragePeriod through this, so the override of the page being built,
    // CManure2's or CManure3's, handles the change.
    connect(m_storagePeriodCombo, &QComboBox::activated, this, [this] { OnStoragePeriod(); });
    connect(m_beddingCombo, &QComboBox::activated, this, &CManureSystemPage::OnBedding);
    // A typed depth or diameter updates the capacity when editing finishes; m_depth and m_diameter
    // themselves change only at the next data exchange.
    connect(m_depthEdit, &QLineEdit::editingFinished, this, &CManureSystemPage::ComputeCapacity);
    connect(m_diameterEdit, &QLineEdit::editingFinished, this, &CManureSystemPage::ComputeCapacity);
    // The bool tells OnScroll which field the arrow belongs to: true for depth, false for
    // diameter.
    connect(m_depthScroll, &QScrollBar::actionTriggered, this,
            [this](int action) { OnScroll(true, action); });
    connect(m_diameterScroll, &QScrollBar::actionTriggered, this,
            [this](int action) { OnScroll(false, action); });
}

void CManureSystemPage::DoDataExchange(CDataExchange& dx) {
    // Copying into std::string lets "CollectionMethod" + suffix concatenate, which two raw C
    // strings could not; on the second page this gives names such as "StoragePeriod2".
    const std::string suffix = m_memberSuffix;
    dx.CBIndex(m_collectionCombo, m_collection);
    dx.FarmCode("CollectionMethod" + suffix);
    dx.CBIndex(m_applicationCombo, m_application);
    dx.FarmCode("ApplicationMethod" + suffix);
    dx.CBIndex(m_manureTypeCombo, m_manureType);
    dx.FarmCode("ManureType" + suffix);
    dx.CBIndex(m_incorporationCombo, m_incorporation);
    dx.FarmCode("Incorporation" + suffix);
    dx.CBIndex(m_storagePeriodCombo, m_storagePeriod);
    dx.FarmCode("StoragePeriod" + suffix);
    dx.CBIndex(m_storageTypeCombo, m_storageType);
    dx.FarmCode("StorageType" + suffix);
    // The list shows group 6's bedding and fills all six groups'.
    dx.CBIndex(m_beddingCombo, m_bedding);
    dx.Text(m_beddingAmountEdit, m_beddingAmount);
    // The factors match LoadPages: bedding in pounds is the stored kilograms divided by
    // kKilogramsPerPound, and diameter and depth in feet are metres times kFeetPerMetre.
    dx.FarmRange("BeddingAmount" + suffix, m_englishUnits ? 1.0 / kKilogramsPerPound : 1.0);
    dx.Text(m_diameterEdit, m_diameter);
    dx.FarmRange("StorageDiameter" + suffix, m_englishUnits ? kFeetPerMetre : 1.0);
    dx.Text(m_depthEdit, m_depth);
    dx.FarmRange("StorageDepth" + suffix, m_englishUnits ? kFeetPerMetre : 1.0);
}

bool CManureSystemPage::HasStoragePeriod() const {
    // Position 0 is "No storage or daily hauling"; -1, no selection, also counts as no storage.
    return m_storagePeriodCombo->currentIndex() > 0;
}

bool CManureSystemPage::StacksManure() const {
    // Uses the members, not the combos, so CheckPages can ask a page that is not on screen; the
    // members hold what was last exchanged or loaded.
    return m_storageType == kStackPosition && m_storagePeriod > 0;
}

bool CManureSystemPage::IsStack() const {
    // Reads the combo, so it follows the screen at once, before any data exchange stores
    // m_storageType.
    return m_storageTypeCombo->currentIndex() == 0;
}

void CManureSystemPage::SetUpUnits() {
    // The constructor's labels are the metric ones, so only English units need relabelling.
    if (!m_englishUnits) return;
    m_beddingUnit->setText(QStringLiteral("lbs/day"));
    m_diameterUnit->setText(QStringLiteral("ft"));
    m_depthUnit->setText(QStringLiteral("ft"));
    m_capacityUnit->setText(QStringLiteral("ton"));
}

void CManureSystemPage::UpdateIncorporation() {
    // Injected manure is not incorporated again.
    m_incorporationCombo->setEnabled(m_applicationCombo->currentIndex() != 0);
}

void CManureSystemPage::UpdateBeddingAmount() {
    // "None" at position 0 has no amount to enter, so the field is disabled.
    m_beddingAmountEdit->setEnabled(m_beddingCombo->currentIndex() != 0);
}

void CManureSystemPage::UpdateDimensions() {
    // A stack, or no storage at all, has no round store to size.
    const bool store = HasStoragePeriod() && !IsStack();
    // The casts let one initializer list hold both CNumEdit and QScrollBar pointers.
    for (QWidget* control : {static_cast<QWidget*>(m_diameterEdit), static_cast<QWidget*>(m_diameterScroll),
                             static_cast<QWidget*>(m_depthEdit), static_cast<QWidget*>(m_depthScroll),
                             static_cast<QWidget*>(m_capacityEdit)})
        control->setEnabled(store);
}

void CManureSystemPage::ShowDimensions() {
    // Copies the members into the fields, as OnStorageType needs after clearing a stack's
    // dimensions.
    m_diameterEdit->SetValue(m_diameter.shown);
    m_depthEdit->SetValue(m_depth.shown);
    m_capacityEdit->SetValue(m_capacity);
}

void CManureSystemPage::ComputeCapacity() {
    // Reads the fields, not the members, so a typed value counts before it is exchanged;
    // m_capacity is only shown and never written to the record.
    m_capacity = StorageCapacity(m_depthEdit->GetValue(), m_diameterEdit->GetValue(), m_englishUnits);
    m_capacityEdit->SetValue(m_capacity);
}

void CManureSystemPage::OnApplicationMethod() {
    // Stores the position directly, without UpdateData, then enables or disables the incorporation
    // list.
    m_application = m_applicationCombo->currentIndex();
    UpdateIncorporation();
}

void CManureSystemPage::OnManureType() {
    // A failed read of the page leaves the storage type as it was.
    if (!UpdateData(true)) return;
    // Drier manure is stacked; slurry goes to a bottom loaded pit, liquid
    // slurry to a top loaded lined earthen pit.
    const int type = m_manureTypeCombo->currentIndex();
    if (type < 0) return;
    int storage = kStackPosition;
    if (type == 3) storage = kBottomLoadedPitPosition;
    if (type == 4) storage = kLinedEarthenPitPosition;
    // setCurrentIndex does not emit activated, so OnStorageType is called here to clear a stack's
    // dimensions and refresh the dependent controls. Example: "Slurry (8-10% DM)", position 3,
    // selects "Bottom loaded pit".
    m_storageTypeCombo->setCurrentIndex(storage);
    OnStorageType();
}

void CManureSystemPage::OnStorageType() {
    m_storageType = m_storageTypeCombo->currentIndex();
    if (IsStack()) {
        // A stack has no round store: its dimensions are cleared.
        m_depth.shown = 0.0f;
        m_diameter.shown = 0.0f;
        m_capacity = 0.0f;
        ShowDimensions();
    }
    UpdateDimensions();
    // CManure3 uses this hook to update its pile controls; CManure2 keeps the empty default.
    AfterStorageType();
}

void CManureSystemPage::OnBedding() {
    m_bedding = m_beddingCombo->currentIndex();
    // Choosing "None" zeroes the shown amount, so StorePages writes an amount of zero.
    if (m_bedding == 0) {
        m_beddingAmount.shown = 0.0f;
        m_beddingAmountEdit->SetValue(0.0f);
    }
    UpdateBeddingAmount();
}

void CManureSystemPage::OnScroll(bool depth, int action) {
    // On a vertical bar the top arrow is SliderSingleStepSub, so it steps up and the bottom arrow
    // steps down.
    const bool up = action == QAbstractSlider::SliderSingleStepSub;
    const bool down = action == QAbstractSlider::SliderSingleStepAdd;
    ConvertedValue& member = depth ? m_depth : m_diameter;
    CNumEdit* field = depth ? m_depthEdit : m_diameterEdit;
    QScrollBar* bar = depth ? m_depthScroll : m_diameterScroll;
    // Steps from the number in the field, so a value typed but not yet exchanged is the starting
    // point.
    if (up || down) member.shown = StepStorageDimension(field->GetValue(), up, depth, m_englishUnits);
    // Other codes show the last stepped value again.
    field->SetValue(member.shown);
    ComputeCapacity();
    // Back to the middle, ready for the next arrow.
    const QSignalBlocker blocker(bar);
    // Qt applies a slider position set inside an actionTriggered slot in place of the stepped one,
    // so the bar stays in the middle; the blocker keeps this reset from emitting further signals.
    bar->setSliderPosition(1);
    bar->setValue(1);
}

// ---- CManure2 "First system" --------------------------------------------------------------

namespace {
// Listed in the order documented on the CManureSystemPage constructor.
constexpr int kFirstSystemIds[17] = {1165, 1171, 1166, 1084, 1168, 1169, 1167, 1172, 1174,
                                     1085, 1175, 1075, 1086, 1176, 1073, 1009, 1177};
constexpr int kSecondSystemIds[17] = {1164, 1165, 1170, 1171, 1178, 1179, 1185, 1186, 1187,
                                      1180, 1188, 1182, 1181, 1189, 1183, 1184, 1190};
}  // namespace

CManure2::CManure2(FarmRecord& farm)
    : CManureSystemPage(QStringLiteral("First system"), kFirstSystemIds,
                        QStringLiteral("Manure collection method"), QStringLiteral("Stack"),
                        QStringLiteral("12 month storage")),
      m_farm(farm) {
    // These rows go below the shared rows in m_grid: solids removed, then the digester button
    // beside its No/Yes list.
    m_solidsRemovedEdit = NumberField(this, 1087, 0);
    m_digesterCombo = ComboList(this, 1147, {"No", "Yes"});
    m_digesterButton = Named(new QPushButton(QStringLiteral("Anaerobic digester"), this), 1146);
    AddRow(m_grid, Label(this, QStringLiteral("Manure solids removed")), m_solidsRemovedEdit,
           Label(this, QStringLiteral("%")));
    AddRow(m_grid, m_digesterButton, m_digesterCombo);

    // The button opens the digester dialog and is enabled only while the list reads "Yes".
    connect(m_digesterCombo, &QComboBox::activated, this, &CManure2::OnDigesterSwitch);
    connect(m_digesterButton, &QPushButton::clicked, this, &CManure2::OnAnaerobicDigester);
}

void CManure2::DoDataExchange(CDataExchange& dx) {
    CManureSystemPage::DoDataExchange(dx);
    dx.Text(m_solidsRemovedEdit, m_solidsRemoved);
    dx.FarmRange("SolidsRemoved");
    dx.CBIndex(m_digesterCombo, m_digester);
    dx.FarmCode("Digester");
}

void CManure2::OnInitPage() {
    // Set-up enables and labels the controls; it changes no value.
    SetUpUnits();
    UpdateIncorporation();
    // The storage type can only be chosen when a storage period is chosen.
    m_storageTypeCombo->setEnabled(HasStoragePeriod());
    UpdateBeddingAmount();
    UpdateDimensions();
    // The capacity is recomputed from the fields, since m_capacity is never loaded from the
    // record.
    ComputeCapacity();
    m_digesterButton->setEnabled(m_digesterCombo->currentIndex() == 1);
}

void CManure2::OnStoragePeriod() {
    m_storagePeriod = m_storagePeriodCombo->currentIndex();
    if (!HasStoragePeriod()) {
        // Daily hauling: no store. The type reads as a stack; the stored
        // dimensions stay for a later store.
        m_storageTypeCombo->setCurrentIndex(kStackPosition);
        m_storageType = kStackPosition;
    }
    m_storageTypeCombo->setEnabled(HasStoragePeriod());
    UpdateDimensions();
}

void CManure2::OnDigesterSwitch() {
    m_digesterButton->setEnabled(m_digesterCombo->currentIndex() == 1);
}

void CManure2::OnAnaerobicDigester() {
    // The page is read first, so an invalid field keeps the dialog shut; the dialog is handed the
    // FarmRecord itself.
    if (!UpdateData(true)) return;
    CAnaDigester dialog(m_farm, this);
    dialog.DoModal();
}

// ---- CManure3 "Second system" -------------------------------------------------------------

CManure3::CManure3(FarmRecord& farm)
    : CManureSystemPage(QStringLiteral("Second system"), kSecondSystemIds,
                        QStringLiteral("Collection method"), QStringLiteral("Stack or compost"),
                        QStringLiteral(" 12 month storage")),
      m_farm(farm) {
    // Makes the shared DoDataExchange use the second system's farm fields, such as "StorageType2".
    m_memberSuffix = "2";
    m_shareEdit = NumberField(this, 1173, 0);
    // Position 0 is static and 1 turned; OnPileType and StorePages write the position to
    // PileTurned unchanged.
    m_pileTypeCombo = ComboList(this, 1216, {"Static", " Turned"});
    m_compostButton = Named(new QPushButton(QStringLiteral("Stack or compost"), this), 1215);
    AddRow(m_grid, Label(this, QStringLiteral("Portion handled in secondary system")), m_shareEdit,
           Label(this, QStringLiteral("%")));
    AddRow(m_grid, m_compostButton, m_pileTypeCombo);

    connect(m_pileTypeCombo, &QComboBox::activated, this, &CManure3::OnPileType);
    connect(m_compostButton, &QPushButton::clicked, this, &CManure3::OnStackOrCompost);
}

void CManure3::DoDataExchange(CDataExchange& dx) {
    CManureSystemPage::DoDataExchange(dx);
    dx.Text(m_shareEdit, m_share);
    // The share of the farm's manure this system takes.
    dx.FarmRange("SecondSystemShare");
    dx.CBIndex(m_pileTypeCombo, m_pileType);
    dx.FarmCode("PileTurned");
}

void CManure3::OnInitPage() {
    SetUpUnits();
    UpdateIncorporation();
    // The storage period goes into the record at once (its own code back).
    m_farm.StoragePeriod2 = ByteCode(m_storagePeriod, kListOffset);
    m_storageTypeCombo->setEnabled(HasStoragePeriod());
    UpdateBeddingAmount();
    UpdateDimensions();
    ComputeCapacity();
    UpdateStackControls();
}

void CManure3::OnStoragePeriod() {
    m_storagePeriod = m_storagePeriodCombo->currentIndex();
    m_storageTypeCombo->setEnabled(HasStoragePeriod());
    UpdateDimensions();
    // UpdateStackControls needs both a stack and a storage period, so a period change alone can
    // enable or disable the pile controls.
    UpdateStackControls();
    // Written at once; a Cancel of the sheet puts it back.
    m_farm.StoragePeriod2 = ByteCode(m_storagePeriod, kListOffset);
}

void CManure3::AfterStorageType() {
    UpdateStackControls();
}

void CManure3::UpdateStackControls() {
    // With daily hauling the pile controls stay disabled even when the stack entry is selected.
    const bool pile = IsStack() && HasStoragePeriod();
    m_pileTypeCombo->setEnabled(pile);
    m_compostButton->setEnabled(pile);
}

void CManure3::OnPileType() {
    // No UpdateData here: only this one value is read and written.
    m_pileType = m_pileTypeCombo->currentIndex();
    // Written at once: the compost dialog reads it.
    m_farm.PileTurned = m_pileType;
}

void CManure3::OnStackOrCompost() {
    // Reads the page first so an invalid field keeps the dialog shut; CCompstWndrw gets the
    // FarmRecord, where OnPileType has already put the pile type.
    if (!UpdateData(true)) return;
    CCompstWndrw dialog(m_farm, this);
    dialog.DoModal();
}

// ---- CManSheet ----------------------------------------------------------------------------

CManSheet::CManSheet(FarmRecord& farm, QWidget* parent)
    : CPropertySheet(QStringLiteral("Manure Handling Information"), parent),
      m_manure2(farm),
      m_manure3(farm),
      m_farm(farm),
      m_openingStoragePeriod2(farm.StoragePeriod2),
      m_openingPileTurned(farm.PileTurned) {
    // m_openingStoragePeriod2 and m_openingPileTurned were copied in the initializer list, before
    // any page could write the record.
    InstallWindowHelp(this, kManureSheetHelpTopic);
    // Every page's members, m_englishUnits included, are loaded before any page is added.
    LoadPages();
    // The AddPage order is the tab order: both systems first, Import / Export last.
    AddPage(&m_manure2);
    AddPage(&m_manure3);
    AddPage(&m_manure1);
}

void CManSheet::done(int result) {
    // Writes: StoragePeriod2 (114/3), PileTurned (115/1).
    if (result != QDialog::Accepted) {
        // Only these two fields are put back, as they are the only ones the pages write before OK.
        m_farm.StoragePeriod2 = m_openingStoragePeriod2;
        m_farm.PileTurned = m_openingPileTurned;
    }
    // The base done still runs to close the sheet with the result.
    CPropertySheet::done(result);
}

bool CManSheet::CheckPages() {
    // The pages' members hold what they show: the active page's were just
    // stored, the others' when they were left or as they were loaded.
    if (m_farm.FarmType == FarmTypes::Crop) return true;
    // Passes when the form is not compost or nothing is exported; the negated comparison also
    // treats a NaN amount as nothing exported.
    if (m_manure1.m_exportForm != kCompostPosition || !(m_manure1.m_exported > 0.0f)) return true;
    const float second = m_manure3.m_share;  // [%]
    // The first system handles the rest of the manure, 100 minus the second share. Example: share
    // 30 with only the first system stacking passes (30 < 100); share 100 with only the first
    // stacking fails, as it then handles none.
    if ((m_manure2.StacksManure() && second < 100.0f) || (m_manure3.StacksManure() && second > 0.0f))
        return true;
    // Shows the Import / Export page so the refusal appears beside the form; the loop finds it by
    // pointer, as its index depends on the AddPage order.
    for (int i = 0; i < GetPageCount(); ++i)
        if (GetPage(i) == &m_manure1) SetActivePage(i);
    // With false, the call refuses unless the form on screen is no longer compost.
    return m_manure1.CheckCompostExport(false);
}

void CManSheet::LoadPages() {
    const FarmRecord& farm = m_farm;
    // Every conversion below and each page's labels depend on this one flag, copied into each
    // page.
    const bool english = farm.UnitSystem == UnitSystemCode::English;

    CManure1& io = m_manure1;
    io.m_englishUnits = english;
    // Load gets the record value and the shown one; example: ImportedManure 1.5 shows as 150 t, or
    // 150 x kShortTonsPerTonne ton.
    io.m_imported.Load(farm.ImportedManure, english ? farm.ImportedManure * 100.0f * kShortTonsPerTonne
                                                    : farm.ImportedManure * 100.0f);
    io.m_importType = farm.ImportType;
    io.m_dryMatter = farm.ImportedDryMatter;
    io.m_nitrogen = farm.ImportedNitrogen;
    io.m_organicNitrogen = farm.ImportedOrganicNitrogen;
    io.m_phosphorus = farm.ImportedPhosphorus;
    io.m_potassium = farm.ImportedPotassium;
    io.m_exported = farm.ExportedManure;
    io.m_exportForm = farm.ExportForm;

    // Loads the fields both systems share; each call passes one system's record members.
    auto loadSystem = [english](CManureSystemPage& page, int collection, int application, int type,
                                int incorporation, int period, int storage, int bedding, float amount,
                                float diameter, float depth) {
        page.m_englishUnits = english;
        // Turns record codes into combo positions with the offsets StorePages uses to turn them
        // back.
        page.m_collection = PositionOfCode(collection, kCollectionOffset);
        page.m_application = PositionOfCode(application, kListOffset);
        page.m_manureType = PositionOfCode(type, kListOffset);
        page.m_incorporation = PositionOfCode(incorporation, kListOffset);
        page.m_storagePeriod = PositionOfCode(period, kListOffset);
        page.m_storageType = PositionOfCode(storage, kListOffset);
        // m_beddingLoaded keeps the loaded position so StorePages can tell whether the user
        // changed the bedding.
        page.m_bedding = page.m_beddingLoaded = PositionOfCode(bedding, kListOffset);
        page.m_beddingAmount.Load(amount, english ? amount / kKilogramsPerPound : amount);
        page.m_diameter.Load(diameter, english ? diameter * kFeetPerMetre : diameter);
        page.m_depth.Load(depth, english ? depth * kFeetPerMetre : depth);
    };
    // The six groups' bedding: the page shows group 6's.
    loadSystem(m_manure2, farm.CollectionMethod, farm.ApplicationMethod, farm.ManureType, farm.Incorporation,
               farm.StoragePeriod, farm.StorageType, farm.BeddingType(6), farm.BeddingAmount,
               farm.StorageDiameter, farm.StorageDepth);
    // The first page's own fields are copied without conversion.
    m_manure2.m_solidsRemoved = farm.SolidsRemoved;
    m_manure2.m_digester = farm.Digester;
    loadSystem(m_manure3, farm.CollectionMethod2, farm.ApplicationMethod2, farm.ManureType2,
               farm.Incorporation2, farm.StoragePeriod2, farm.StorageType2, farm.BeddingType2(6),
               farm.BeddingAmount2, farm.StorageDiameter2, farm.StorageDepth2);
    m_manure3.m_share = farm.SecondSystemShare;
    m_manure3.m_pileType = farm.PileTurned;
}

void CManSheet::StorePages() {
    FarmRecord& farm = m_farm;

    const CManure1& io = m_manure1;
    // Reverses LoadPages' scaling: 150 t shown gives 1.5 stored; in English units the tons shown
    // are also divided by kShortTonsPerTonne.
    const float imported =
        io.m_englishUnits ? io.m_imported.shown / kShortTonsPerTonne / 100.0f : io.m_imported.shown / 100.0f;
    farm.ImportedManure = io.m_imported.Store(imported);
    farm.ImportType = io.m_importType;
    farm.ImportedDryMatter = io.m_dryMatter;
    farm.ImportedNitrogen = io.m_nitrogen;
    farm.ImportedOrganicNitrogen = io.m_organicNitrogen;
    farm.ImportedPhosphorus = io.m_phosphorus;
    farm.ImportedPotassium = io.m_potassium;
    farm.ExportedManure = io.m_exported;
    farm.ExportForm = io.m_exportForm;

    auto amountOf = [](const CManureSystemPage& page) {
        // Pounds shown go back to kilograms by multiplying by kKilogramsPerPound.
        return page.m_beddingAmount.Store(page.m_englishUnits
                                              ? page.m_beddingAmount.shown * kKilogramsPerPound
                                              : page.m_beddingAmount.shown);
    };
    auto metresOf = [](const CManureSystemPage& page, const ConvertedValue& value) {
        // Feet shown go back to metres by dividing by kFeetPerMetre.
        return value.Store(page.m_englishUnits ? value.shown / kFeetPerMetre : value.shown);
    };
    // The bedding goes to all six groups only when the user changed it, so
    // that groups bedded apart keep their own.
    auto storeBedding = [](const CManureSystemPage& page, Table<std::int8_t, 6>& groups) {
        // Example: group 6 on straw loads position 4; if the page still reads 4, all six groups
        // keep their own bedding, while choosing sand, position 2, writes its code to all six.
        if (page.m_bedding == page.m_beddingLoaded) return;
        for (std::int8_t& group : groups) group = ByteCode(page.m_bedding, kListOffset);
    };

    const CManure2& first = m_manure2;
    farm.CollectionMethod = ByteCode(first.m_collection, kCollectionOffset);
    farm.ApplicationMethod = ByteCode(first.m_application, kListOffset);
    farm.ManureType = ByteCode(first.m_manureType, kListOffset);
    // Incorporation and StorageType take CodeOfPosition's int directly, while the other codes go
    // through ByteCode's one-byte narrowing.
    farm.Incorporation = CodeOfPosition(first.m_incorporation, kListOffset);
    farm.StoragePeriod = ByteCode(first.m_storagePeriod, kListOffset);
    farm.StorageType = CodeOfPosition(first.m_storageType, kListOffset);
    storeBedding(first, farm.BeddingType);
    farm.BeddingAmount = amountOf(first);
    farm.StorageDiameter = metresOf(first, first.m_diameter);
    farm.StorageDepth = metresOf(first, first.m_depth);
    farm.SolidsRemoved = first.m_solidsRemoved;
    farm.Digester = first.m_digester;

    const CManure3& second = m_manure3;
    farm.CollectionMethod2 = ByteCode(second.m_collection, kCollectionOffset);
    farm.ApplicationMethod2 = ByteCode(second.m_application, kListOffset);
    farm.ManureType2 = ByteCode(second.m_manureType, kListOffset);
    farm.Incorporation2 = CodeOfPosition(second.m_incorporation, kListOffset);
    // Written here on OK as well; done restores the opening value only when the sheet is not
    // accepted.
    farm.StoragePeriod2 = ByteCode(second.m_storagePeriod, kListOffset);
    farm.StorageType2 = CodeOfPosition(second.m_storageType, kListOffset);
    storeBedding(second, farm.BeddingType2);
    farm.BeddingAmount2 = amountOf(second);
    farm.StorageDiameter2 = metresOf(second, second.m_diameter);
    farm.StorageDepth2 = metresOf(second, second.m_depth);
    farm.SecondSystemShare = second.m_share;
    // The pile type is written again on OK, so an accepted sheet keeps the page's choice.
    farm.PileTurned = second.m_pileType;
}
