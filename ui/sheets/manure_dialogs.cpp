// The digester and compost dialogs of the manure sheet.
// Called by: CManure2, CManure3. Calls: CDataExchange, CNumEdit, the sheet
// controls (sheet_controls.h), the help service.
#include "ui/sheets/manure_dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "records/english_units.h"
#include "records/records.h"
#include "ui/help.h"
#include "ui/num_edit.h"
#include "ui/sheets/sheet_controls.h"

using namespace sheets;

namespace {

// Each label is created with a parent, so Qt's parent-child ownership deletes it with the dialog.
QLabel* Label(QWidget* parent, const QString& text) {
    return new QLabel(text, parent);
}

// The OK (default, so Enter presses it) and Cancel buttons of a dialog.
QDialogButtonBox* OkCancel(QDialog* dialog) {
    // Only Cancel is wired here, and it closes through reject() without writing anything. Each
    // dialog connects accepted to its own OnOK, so a failed check can keep the dialog open.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// Each list has three entries, and a position means the same temperature in both unit systems: 60,
// 65 and 70 °C are 140, 149 and 158 °F, and 40, 45 and 50 °C are 104, 113 and 122 °F. The stored
// list position therefore does not depend on the unit shown.
QStringList TemperatureList(bool maximum, bool english) {
    if (maximum) return english ? QStringList{"140", "149", "158"} : QStringList{"60", "65", "70"};
    return english ? QStringList{"104", "113", "122"} : QStringList{"40", "45", "50"};
}

// Added material presets: nitrogen [% dry basis], C:N, moisture [% wet
// basis], bulk density [g/cm3], by list position ("None" reads as straw).
struct MaterialPreset {
    // The values are kept in metric units; OnMaterial converts the density to lb/ft3 for English
    // units.
    float nitrogen, carbonNitrogen, moisture, density;
};
// Indexed by the Material list position 0 to 3. Position 4 (User-defined) has no entry here, so
// OnMaterial handles it before indexing.
constexpr MaterialPreset kMaterialPresets[] = {
    {0.4f, 105.0f, 10.0f, 0.135f},   // None
    {0.4f, 105.0f, 10.0f, 0.135f},   // Straw
    {0.9f, 49.0f, 12.0f, 0.019f},    // Cornstalks
    {0.11f, 500.0f, 40.0f, 0.237f},  // Sawdust
};
constexpr int kUserDefinedMaterial = 4;

}  // namespace

// ---- CAnaDigester -------------------------------------------------------------------------

CAnaDigester::CAnaDigester(FarmRecord& farm, QWidget* parent) : QDialog(parent), m_farm(farm) {
    setWindowTitle(QStringLiteral("Anaerobic Digester and Equipment"));
    InstallDialogHelp(this, kAnaDigesterTemplate);
    m_leakageEdit = NumberField(this, 1184, 1);
    m_conversionEdit = NumberField(this, 1185, 0);
    m_capacityEdit = NumberField(this, 1186, 0);
    m_generationEdit = NumberField(this, 1187, 0);
    m_runTimeEdit = NumberField(this, 1188, 0);
    m_waterHeatingEdit = NumberField(this, 1189, 0);

    auto* digester = new QGroupBox(QStringLiteral("Digester"), this);
    auto* digesterGrid = new QGridLayout(digester);
    AddRow(digesterGrid, Label(digester, QStringLiteral("Biogas leakage rate")), m_leakageEdit,
           Label(digester, QStringLiteral("% of gas produced")));
    AddRow(digesterGrid, Label(digester, QStringLiteral("Volatile solids conversion efficiency")),
           m_conversionEdit, Label(digester, QStringLiteral("% of initial volatile solids")));
    auto* equipment = new QGroupBox(QStringLiteral("Generator and other equipment"), this);
    auto* equipmentGrid = new QGridLayout(equipment);
    AddRow(equipmentGrid, Label(equipment, QStringLiteral("Electric generation capacity")), m_capacityEdit,
           Label(equipment, QStringLiteral("kW")));
    AddRow(equipmentGrid, Label(equipment, QStringLiteral("Electric generation efficiency")),
           m_generationEdit, Label(equipment, QStringLiteral("% of energy input")));
    AddRow(equipmentGrid, Label(equipment, QStringLiteral("Run time efficiency")), m_runTimeEdit,
           Label(equipment, QStringLiteral("% of total possible time")));
    AddRow(equipmentGrid, Label(equipment, QStringLiteral("Biogas used for water heating")),
           m_waterHeatingEdit, Label(equipment, QStringLiteral("% of gas produced")));
    auto* buttons = OkCancel(this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CAnaDigester::OnOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(digester);
    layout->addWidget(equipment);
    layout->addWidget(buttons);

    // The record's digester values: line 117 value 10, line 118 values 1-3, 5, 6.
    m_leakage = farm.DigesterParameters(1);
    m_conversion = farm.DigesterParameters(4);
    m_capacity = farm.DigesterParameters(5);
    m_generation = farm.DigesterParameters(6);
    m_runTime = farm.DigesterParameters(8);
    m_waterHeating = farm.DigesterParameters(9);
    // This must come after the members are read from the record; otherwise the fields would show
    // the zero defaults.
    UpdateData(false);
}

void CAnaDigester::DoDataExchange(CDataExchange& dx) {
    // Each field is held to the range the farm-file reader's table gives its value.
    dx.Text(m_leakageEdit, m_leakage);
    // Each FarmRange call follows the Text call whose value it checks, so the pairs must stay
    // together and in this order.
    dx.FarmRange("DigesterParameters(1)");
    dx.Text(m_conversionEdit, m_conversion);
    dx.FarmRange("DigesterParameters(4)");
    dx.Text(m_capacityEdit, m_capacity);
    dx.FarmRange("DigesterParameters(5)");
    dx.Text(m_generationEdit, m_generation);
    dx.FarmRange("DigesterParameters(6)");
    dx.Text(m_runTimeEdit, m_runTime);
    dx.FarmRange("DigesterParameters(8)");
    dx.Text(m_waterHeatingEdit, m_waterHeating);
    dx.FarmRange("DigesterParameters(9)");
}

// With false, the members are only copied into the controls. With true, the typed texts are read
// back and checked, and the result is false if any check in DoDataExchange failed.
bool CAnaDigester::UpdateData(bool saveAndValidate) {
    CDataExchange dx(saveAndValidate);
    DoDataExchange(dx);
    return !dx.Failed();
}

bool CAnaDigester::OnOK() {
    // On a failed check nothing has been written yet and accept() is not reached, so the dialog
    // stays open with the user's entries.
    if (!UpdateData(true)) return false;
    // These are the same six indices the constructor read. The digester values not shown in this
    // dialog are left untouched in the record.
    m_farm.DigesterParameters(1) = m_leakage;
    m_farm.DigesterParameters(4) = m_conversion;
    m_farm.DigesterParameters(5) = m_capacity;
    m_farm.DigesterParameters(6) = m_generation;
    m_farm.DigesterParameters(8) = m_runTime;
    m_farm.DigesterParameters(9) = m_waterHeating;
    accept();
    return true;
}

// ---- CCompstWndrw -------------------------------------------------------------------------

CCompstWndrw::CCompstWndrw(FarmRecord& farm, QWidget* parent)
    : QDialog(parent), m_englishUnits(farm.UnitSystem == UnitSystemCode::English), m_farm(farm) {
    // m_englishUnits is set in the initializer list because the body uses it for the unit labels,
    // the density conversion and the temperature texts.
    setWindowTitle(QStringLiteral("Stacked Manure or Compost"));
    InstallDialogHelp(this, kCompstWndrwTemplate);
    m_carbonNitrogenCombo = ComboList(this, 1217, {"20", "25", "30", "35", "40"});
    m_moistureCombo = ComboList(this, 1216, {"45", "50", "55", "60", "65"});
    m_coverCombo = ComboList(this, 1205, {"Open", "Under roof", "Covered with a tarp"});
    m_materialCombo = ComboList(this, 1206, {"None", "Straw", "Cornstalks", "Sawdust", "User-defined"});
    // The temperature lists get their unit system's texts below.
    m_temperatureMaxCombo = ComboList(this, 1208, TemperatureList(true, false));
    m_temperatureMinCombo = ComboList(this, 1209, TemperatureList(false, false));
    m_startMonthCombo = ComboList(this, 1207,
                                  {"January", "February", "March", "April", "May", "June", "July", "August",
                                   "September", "October", "November", "December"});
    m_nitrogenEdit = NumberField(this, 1186, 2);
    m_carbonNitrogenEdit = NumberField(this, 1187, 0);
    m_moistureEdit = NumberField(this, 1188, 0);
    m_densityEdit = NumberField(this, 1189, 3);
    // These unit labels start empty and get their texts after the record is loaded, once the unit
    // system is known.
    m_temperatureMaxUnit = Named(Label(this, QString()), 1212);
    m_temperatureMinUnit = Named(Label(this, QString()), 1213);
    m_densityUnit = Named(Label(this, QString()), 1215);
    // A separate "3" label, top-aligned and set with zero spacing right after the unit label,
    // shows the cube of "lb/ft" or "g/cm" as a raised exponent.
    auto* cube = Named(Label(this, QStringLiteral("3")), 1214);
    cube->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* densityUnit = new QWidget(this);
    auto* densityUnitRow = new QHBoxLayout(densityUnit);
    densityUnitRow->setContentsMargins(0, 0, 0, 0);
    densityUnitRow->setSpacing(0);
    densityUnitRow->addWidget(m_densityUnit);
    densityUnitRow->addWidget(cube);
    densityUnitRow->addStretch(1);

    auto* target = new QGroupBox(QStringLiteral("Target conditions"), this);
    auto* targetGrid = new QGridLayout(target);
    AddRow(targetGrid, Label(target, QStringLiteral("Carbon to nitrogen ratio")), m_carbonNitrogenCombo);
    AddRow(targetGrid, Label(target, QStringLiteral("Moisture content")), m_moistureCombo,
           Label(target, QStringLiteral("% wet basis")));
    auto* pile = new QGridLayout;
    AddRow(pile, Label(this, QStringLiteral("Cover")), m_coverCombo);
    // The pile is turned after days above the first temperature or below the
    // second: each list has its label.
    AddRow(pile, Label(this, QStringLiteral("Temperature before turning (max)")), m_temperatureMaxCombo,
           m_temperatureMaxUnit);
    AddRow(pile, Label(this, QStringLiteral("Temperature before turning (min)")), m_temperatureMinCombo,
           m_temperatureMinUnit);
    // The start month is created hidden and never shown: the stored month
    // passes through unchanged.
    auto* startLabel = Label(this, QStringLiteral("Start month"));
    auto* cycleLabel = Label(this, QStringLiteral("for 12 month storage cycle"));
    AddRow(pile, startLabel, m_startMonthCombo, cycleLabel);
    // The casts give the initializer list a single element type, QWidget*, so the three widgets
    // can be hidden in one loop.
    for (QWidget* hidden : {static_cast<QWidget*>(startLabel), static_cast<QWidget*>(cycleLabel),
                            static_cast<QWidget*>(m_startMonthCombo)})
        hidden->hide();
    auto* added = new QGroupBox(QStringLiteral("Added material"), this);
    auto* addedGrid = new QGridLayout(added);
    AddRow(addedGrid, Label(added, QStringLiteral("Material")), m_materialCombo);
    AddRow(addedGrid, Label(added, QStringLiteral("Nitrogen content")), m_nitrogenEdit,
           Label(added, QStringLiteral("% dry basis")));
    AddRow(addedGrid, Label(added, QStringLiteral("Carbon to nitrogen ratio")), m_carbonNitrogenEdit);
    AddRow(addedGrid, Label(added, QStringLiteral("Moisture content")), m_moistureEdit,
           Label(added, QStringLiteral("% wet basis")));
    AddRow(addedGrid, Label(added, QStringLiteral("Bulk density")), m_densityEdit, densityUnit);
    auto* buttons = OkCancel(this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CCompstWndrw::OnOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(target);
    layout->addLayout(pile);
    layout->addWidget(added);
    layout->addWidget(buttons);

    // Out of the record, the bulk density in the shown unit.
    m_carbonNitrogen = farm.TargetCarbonNitrogen;
    m_moisture = farm.TargetMoisture;
    m_cover = farm.StackCover;
    m_material = farm.AddedMaterial;
    m_temperatureMax = farm.TurningTemperatureMax;
    m_temperatureMin = farm.TurningTemperatureMin;
    m_startMonth = farm.CompostStartMonth;
    m_materialNitrogen = farm.AddedMaterialNitrogen;
    m_materialCarbonNitrogen = farm.AddedMaterialCarbonNitrogen;
    m_materialMoisture = farm.AddedMaterialMoisture;
    // Load is given both the record's value and the value shown, so OnOK's Store can work from the
    // member and the shown value.
    m_density.Load(farm.AddedMaterialDensity, m_englishUnits
                                                  ? farm.AddedMaterialDensity * kPoundsPerCubicFootPerGram
                                                  : farm.AddedMaterialDensity);
    m_temperatureMaxUnit->setText(m_englishUnits ? QStringLiteral("°F") : QStringLiteral("°C"));
    m_temperatureMinUnit->setText(m_englishUnits ? QStringLiteral("°F") : QStringLiteral("°C"));
    m_densityUnit->setText(m_englishUnits ? QStringLiteral("lb/ft") : QStringLiteral("g/cm"));

    // Members into the controls, then the temperature texts of the unit
    // system, their stored positions selected.
    UpdateData(false);
    const QStringList maxima = TemperatureList(true, m_englishUnits);
    const QStringList minima = TemperatureList(false, m_englishUnits);
    // Three is the length of every temperature list that TemperatureList returns.
    for (int i = 0; i < 3; ++i) {
        m_temperatureMaxCombo->setItemText(i, maxima[i]);
        m_temperatureMinCombo->setItemText(i, minima[i]);
    }
    // A static pile is not turned: no turning temperatures. The page wrote
    // its current pile choice into the record.
    if (farm.PileTurned == 0) {
        m_temperatureMaxCombo->setEnabled(false);
        m_temperatureMinCombo->setEnabled(false);
    }
    // Only a user-defined material is typed in; a preset shows its own
    // values, greyed, as on choosing it.
    if (m_material >= 0 && m_material < kUserDefinedMaterial)
        OnMaterial(m_material);
    else
        UpdateMaterialFields();
    // activated is emitted only on a user's choice, not when the selection is set from code, so
    // the UpdateData call above does not trigger OnMaterial.
    connect(m_materialCombo, &QComboBox::activated, this, &CCompstWndrw::OnMaterial);
}

void CCompstWndrw::DoDataExchange(CDataExchange& dx) {
    // The target C:N, target moisture and start month positions have no FarmCode check; only the
    // cover, material and turning temperature codes are checked.
    dx.CBIndex(m_carbonNitrogenCombo, m_carbonNitrogen);
    dx.CBIndex(m_moistureCombo, m_moisture);
    dx.CBIndex(m_coverCombo, m_cover);
    dx.FarmCode("StackCover");
    dx.CBIndex(m_materialCombo, m_material);
    dx.FarmCode("AddedMaterial");
    dx.CBIndex(m_temperatureMaxCombo, m_temperatureMax);
    dx.FarmCode("TurningTemperatureMax");
    dx.CBIndex(m_temperatureMinCombo, m_temperatureMin);
    dx.FarmCode("TurningTemperatureMin");
    dx.CBIndex(m_startMonthCombo, m_startMonth);
    dx.Text(m_nitrogenEdit, m_materialNitrogen);
    dx.FarmRange("AddedMaterialNitrogen");
    dx.Text(m_carbonNitrogenEdit, m_materialCarbonNitrogen);
    dx.FarmRange("AddedMaterialCarbonNitrogen");
    dx.Text(m_moistureEdit, m_materialMoisture);
    dx.FarmRange("AddedMaterialMoisture");
    dx.Text(m_densityEdit, m_density);
    // In English units the range factor scales the record's density limits into lb/ft3, so they
    // can be compared with the typed value.
    dx.FarmRange("AddedMaterialDensity", m_englishUnits ? kPoundsPerCubicFootPerGram : 1.0);
}

bool CCompstWndrw::UpdateData(bool saveAndValidate) {
    CDataExchange dx(saveAndValidate);
    DoDataExchange(dx);
    return !dx.Failed();
}

// This reads the control's current index rather than m_material, so the fields follow whatever the
// list shows.
void CCompstWndrw::UpdateMaterialFields() {
    const bool userDefined = m_materialCombo->currentIndex() == kUserDefinedMaterial;
    // A preset's values are shown greyed, as fields that take no typing.
    for (CNumEdit* edit : {m_nitrogenEdit, m_carbonNitrogenEdit, m_moistureEdit, m_densityEdit}) {
        // The fields are set both read-only and disabled, so a preset's values are greyed out and
        // cannot be typed over.
        edit->setReadOnly(!userDefined);
        edit->setEnabled(userDefined);
    }
}

void CCompstWndrw::OnMaterial(int position) {
    // A negative position means nothing is selected, and it would index outside the preset table.
    if (position < 0) return;
    m_material = position;
    // Switching back to User-defined restores the values last stored in the record and discards
    // the preset shown before. For example, after Sawdust shows 0.11, 500 and 40, choosing
    // User-defined shows the record's own values again.
    if (position == kUserDefinedMaterial) {
        // The values last stored.
        m_materialNitrogen = m_farm.AddedMaterialNitrogen;
        m_materialCarbonNitrogen = m_farm.AddedMaterialCarbonNitrogen;
        m_materialMoisture = m_farm.AddedMaterialMoisture;
        m_density.shown = m_englishUnits ? m_farm.AddedMaterialDensity * kPoundsPerCubicFootPerGram
                                         : m_farm.AddedMaterialDensity;
    } else {
        const MaterialPreset& preset = kMaterialPresets[position];
        m_materialNitrogen = preset.nitrogen;
        m_materialCarbonNitrogen = preset.carbonNitrogen;
        m_materialMoisture = preset.moisture;
        m_density.shown = m_englishUnits ? preset.density * kPoundsPerCubicFootPerGram : preset.density;
    }
    // This loading exchange covers only the four material fields. A full UpdateData(false) would
    // also reset the other controls, throwing away choices the user has not saved yet.
    CDataExchange dx(false);
    dx.Text(m_nitrogenEdit, m_materialNitrogen);
    dx.Text(m_carbonNitrogenEdit, m_materialCarbonNitrogen);
    dx.Text(m_moistureEdit, m_materialMoisture);
    dx.Text(m_densityEdit, m_density);
    UpdateMaterialFields();
}

bool CCompstWndrw::OnOK() {
    // All fields are checked before the first write, so a failure leaves the record exactly as it
    // was.
    if (!UpdateData(true)) return false;
    FarmRecord& farm = m_farm;
    farm.TargetCarbonNitrogen = m_carbonNitrogen;
    farm.TargetMoisture = m_moisture;
    farm.StackCover = m_cover;
    farm.AddedMaterial = m_material;
    farm.TurningTemperatureMax = m_temperatureMax;
    farm.TurningTemperatureMin = m_temperatureMin;
    // The start month is never shown, so it goes back with the position it was loaded with.
    farm.CompostStartMonth = m_startMonth;
    farm.AddedMaterialNitrogen = m_materialNitrogen;
    farm.AddedMaterialCarbonNitrogen = m_materialCarbonNitrogen;
    farm.AddedMaterialMoisture = m_materialMoisture;
    // In English units the shown density is divided by the same factor the constructor multiplied
    // by, so Store is given a value in g/cm3.
    farm.AddedMaterialDensity =
        m_density.Store(m_englishUnits ? m_density.shown / kPoundsPerCubicFootPerGram : m_density.shown);
    accept();
    return true;
}
