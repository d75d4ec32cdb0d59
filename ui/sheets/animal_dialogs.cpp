// CDairyChar, CBeefChar and CBeefMgmt: the animal characteristics and beef
// management dialogs.
// Called by: CHerdFacility, CBeefHerd. Calls: CDataExchange, CNumEdit, the
// sheet controls (sheet_controls.h), FarmMember, FieldLabel, the help
// service, BackgroundingStageWithoutGain.
#include "ui/sheets/animal_dialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <optional>

#include "farmdata/farm_codes.h"
#include "records/records.h"
#include "ui/help.h"
#include "ui/num_edit.h"
#include "ui/sheets/sheet_controls.h"

namespace {

using sheets::Named;

// The breed table column of a breed code, 0 when the code lies outside the
// breed list.
int BreedColumn(int code, int breeds) {
    // Breed codes count from 1, so a code of 3 with 5 breeds gives column 3, while 0 or 6 gives 0,
    // which the dialogs read as "no breed": their breed fields are then disabled and never stored.
    return code >= 1 && code <= breeds ? code : 0;
}

// The label starts in kilograms; the dialogs keep it so OnInitDialog can switch it to "lb" when
// the farm's mass factor is not 1.
QLabel* MassUnit(QWidget* dialog, int id) {
    return Named(new QLabel(QStringLiteral("kg"), dialog), id);
}

// A number field with its label and what follows it, as the next grid row.
CNumEdit* AddField(QWidget* dialog, QGridLayout* grid, int id, int decimals, const QString& label,
                   QWidget* after = nullptr) {
    // The label, the field and the optional trailing widget (a unit label) go into one new row of
    // the grid.
    CNumEdit* edit = sheets::NumberField(dialog, id, decimals);
    sheets::AddRow(grid, new QLabel(label, dialog), edit, after);
    return edit;
}

// The beta-agonist flag, a float of the record, as a check box's 0 or 1:
// truncated as a conversion to int does, without the undefined conversion
// of values no int holds.
int TruncatedFlag(float value) {
    // 2147483648 is 2^31, so only values an int can hold are cast: 0.7 gives 0 (unchecked) and 1.0
    // gives 1, while 3e9 takes the fallback below and gives 1.
    if (std::isfinite(value) && std::fabs(value) < 2147483648.0f) return static_cast<int>(value);
    return value != 0.0f ? 1 : 0;  // NaN and the infinities count as set
}

}  // namespace

// ---- CDairyChar "Animal" --------------------------------------------------------------------

CDairyChar::CDairyChar(FarmRecord& farm, QWidget* parent)
    : CFarmDialog(farm, parent),
      m_massFactor(MassFactor(farm)),
      m_breed(BreedColumn(farm.Breed, kDairyBreeds)) {
    // With no breed column the three breed members keep their initial values and only the five
    // adjustment factors are loaded.
    setWindowTitle(QStringLiteral("Animal"));
    InstallDialogHelp(this, kDairyCharTemplate);
    if (m_breed != 0) {
        const float weight = farm.DairyBreedTable(DairyBreedRow::MatureWeight, m_breed);
        // The record keeps the weight in kilograms; the field shows it times m_massFactor, and
        // Load takes both values.
        m_bodyWeight.Load(weight, weight * m_massFactor);
        m_milkFat = farm.DairyBreedTable(DairyBreedRow::MilkFat, m_breed);
        m_intakeCapacity = farm.DairyBreedTable(DairyBreedRow::IntakeCapacity, m_breed);
    }
    m_confinedMethane = farm.ConfinedMethaneAdjustment;
    m_grazingMethane = farm.GrazingMethaneAdjustment;
    m_feedEfficiency = farm.FeedEfficiencyAdjustment;
    m_digestibility = farm.FeedDigestibilityAdjustment;
    m_mortality = farm.CattleMortalityFactor;

    // The unit label is kept in a member because OnInitDialog may relabel it after the layout is
    // built.
    m_bodyWeightUnit = MassUnit(this, 1042);
    auto* grid = new QGridLayout;
    m_bodyWeightEdit = AddField(this, grid, 1135, 0, "Mature cow body weight", m_bodyWeightUnit);
    m_milkFatEdit = AddField(this, grid, 1136, 2, "Fat content of milk produced", new QLabel("%", this));
    m_intakeCapacityEdit = AddField(this, grid, 1137, 2, "Feed intake capacity");
    m_confinedMethaneEdit = AddField(this, grid, 1138, 2, "Enteric methane, confined cattle");
    m_grazingMethaneEdit = AddField(this, grid, 1139, 2, "Enteric methane, grazing cattle");
    m_feedEfficiencyEdit = AddField(this, grid, 1140, 2, "Feed efficiency");
    m_digestibilityEdit = AddField(this, grid, 1141, 2, "Feed digestibility");
    m_mortalityEdit = AddField(this, grid, 1142, 2, "Cattle mortality");
    // Extra width goes to column 3, which holds no widget, so the label, field and unit columns
    // keep their natural widths.
    grid->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtons(layout);
}

// Each Text is followed by the checks on the value it just exchanged. The breed fields are
// exchanged only when the farm's breed lies in the table, matching the constructor and Store,
// which also skip them.
void CDairyChar::DoDataExchange(CDataExchange& dx) {
    if (m_breed != 0) {
        auto breed = [this](DairyBreedRow row) {
            return FarmMember("DairyBreedTable", Position(row), m_breed);
        };
        dx.Text(m_bodyWeightEdit, m_bodyWeight);
        // Only the weight passes m_massFactor, since only it is shown in converted units; milk fat
        // and intake capacity are shown as stored.
        dx.FarmRange(breed(DairyBreedRow::MatureWeight), m_massFactor);
        dx.Text(m_milkFatEdit, m_milkFat);
        // Milk fat must lie between 2 and 8 percent as well as within the record's own range.
        dx.MinMax(m_milkFat, 2.0f, 8.0f);
        dx.FarmRange(breed(DairyBreedRow::MilkFat));
        dx.Text(m_intakeCapacityEdit, m_intakeCapacity);
        dx.FarmRange(breed(DairyBreedRow::IntakeCapacity));
    }
    dx.Text(m_digestibilityEdit, m_digestibility);
    dx.FarmRange("FeedDigestibilityAdjustment");
    dx.Text(m_confinedMethaneEdit, m_confinedMethane);
    dx.FarmRange("ConfinedMethaneAdjustment");
    dx.Text(m_grazingMethaneEdit, m_grazingMethane);
    dx.FarmRange("GrazingMethaneAdjustment");
    dx.Text(m_feedEfficiencyEdit, m_feedEfficiency);
    dx.FarmRange("FeedEfficiencyAdjustment");
    dx.Text(m_mortalityEdit, m_mortality);
    dx.FarmRange("CattleMortalityFactor");
}

void CDairyChar::OnInitDialog() {
    CDialog::OnInitDialog();
    // A mass factor other than 1 means English units, so the weight is labelled in pounds.
    if (m_massFactor != 1.0f) m_bodyWeightUnit->setText(QStringLiteral("lb"));
    for (QWidget* field : {m_bodyWeightEdit, m_milkFatEdit, m_intakeCapacityEdit})
        field->setEnabled(m_breed != 0);
}

void CDairyChar::Store(FarmRecord& farm) {
    if (m_breed != 0) {
        // The shown weight is divided by the factor to return to kilograms: a weight shown as 1300
        // with a factor of 2 is stored as 650.
        farm.DairyBreedTable(DairyBreedRow::MatureWeight, m_breed) = m_bodyWeight.Store(m_bodyWeight.shown / m_massFactor);
        farm.DairyBreedTable(DairyBreedRow::MilkFat, m_breed) = m_milkFat;
        farm.DairyBreedTable(DairyBreedRow::IntakeCapacity, m_breed) = m_intakeCapacity;
    }
    farm.ConfinedMethaneAdjustment = m_confinedMethane;
    farm.GrazingMethaneAdjustment = m_grazingMethane;
    farm.FeedEfficiencyAdjustment = m_feedEfficiency;
    farm.FeedDigestibilityAdjustment = m_digestibility;
    farm.CattleMortalityFactor = m_mortality;
}

// ---- CBeefChar "Breed" ----------------------------------------------------------------------

CBeefChar::CBeefChar(FarmRecord& farm, QWidget* parent)
    : CFarmDialog(farm, parent),
      m_massFactor(MassFactor(farm)),
      m_breed(BreedColumn(farm.Breed, kBeefBreeds)) {
    // Every field of this dialog is a breed-table value, so with no breed column nothing is
    // exchanged or stored and all six fields are disabled.
    setWindowTitle(QStringLiteral("Breed"));
    InstallDialogHelp(this, kBeefCharTemplate);
    if (m_breed != 0) {
        const auto& table = farm.BeefBreedTable;
        // Cow weight, peak milk and birth weight are masses and are shown converted by
        // m_massFactor; the three genetic factors are shown as stored.
        m_cowWeight.Load(table(BeefBreedRow::MatureWeight, m_breed), table(BeefBreedRow::MatureWeight, m_breed) * m_massFactor);
        m_peakMilk.Load(table(BeefBreedRow::PeakMilk, m_breed), table(BeefBreedRow::PeakMilk, m_breed) * m_massFactor);
        m_birthWeight.Load(table(BeefBreedRow::CalfBirthWeight, m_breed), table(BeefBreedRow::CalfBirthWeight, m_breed) * m_massFactor);
        m_maintenanceFactor = table(BeefBreedRow::Maintenance, m_breed);
        m_fibreIntakeFactor = table(BeefBreedRow::FibreCapacity, m_breed);
        m_leannessFactor = table(BeefBreedRow::Leanness, m_breed);
    }

    m_cowWeightUnit = MassUnit(this, 1042);
    // Peak milk is a daily mass, so its label switches to "lb/day" rather than "lb".
    m_peakMilkUnit = Named(new QLabel(QStringLiteral("kg/day"), this), 1043);
    m_birthWeightUnit = MassUnit(this, 1044);
    auto* grid = new QGridLayout;
    m_cowWeightEdit = AddField(this, grid, 1029, 0, "Mature cow shrunk body weight :", m_cowWeightUnit);
    m_peakMilkEdit = AddField(this, grid, 1030, 1, "Peak milk yield :", m_peakMilkUnit);
    m_birthWeightEdit = AddField(this, grid, 1031, 1, "Calf birth weight :", m_birthWeightUnit);
    m_maintenanceEdit =
        AddField(this, grid, 1032, 2, "Genetic influence on maintenance energy requirement :");
    m_fibreIntakeEdit = AddField(this, grid, 1033, 2, "Genetic influence on fiber intake capacity :");
    m_leannessEdit = AddField(this, grid, 1034, 2, "Genetic factor for carcass leanness :");
    grid->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtons(layout);
}

void CBeefChar::DoDataExchange(CDataExchange& dx) {
    // With no breed column no value is read, checked or written back.
    if (m_breed == 0) return;
    auto breed = [this](BeefBreedRow row) { return FarmMember("BeefBreedTable", Position(row), m_breed); };
    dx.Text(m_peakMilkEdit, m_peakMilk);
    dx.FarmRange(breed(BeefBreedRow::PeakMilk), m_massFactor);
    dx.Text(m_birthWeightEdit, m_birthWeight);
    dx.FarmRange(breed(BeefBreedRow::CalfBirthWeight), m_massFactor);
    dx.Text(m_fibreIntakeEdit, m_fibreIntakeFactor);
    dx.FarmRange(breed(BeefBreedRow::FibreCapacity));
    dx.Text(m_maintenanceEdit, m_maintenanceFactor);
    dx.FarmRange(breed(BeefBreedRow::Maintenance));
    dx.Text(m_leannessEdit, m_leannessFactor);
    // Leanness must lie between 6 and 8 in addition to the record's range.
    dx.MinMax(m_leannessFactor, 6.0f, 8.0f);
    dx.FarmRange(breed(BeefBreedRow::Leanness));
    dx.Text(m_cowWeightEdit, m_cowWeight);
    dx.FarmRange(breed(BeefBreedRow::MatureWeight), m_massFactor);
}

void CBeefChar::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_massFactor != 1.0f) {
        m_cowWeightUnit->setText(QStringLiteral("lb"));
        m_peakMilkUnit->setText(QStringLiteral("lb/day"));
        m_birthWeightUnit->setText(QStringLiteral("lb"));
    }
    for (QWidget* field : {m_cowWeightEdit, m_peakMilkEdit, m_birthWeightEdit, m_maintenanceEdit,
                           m_fibreIntakeEdit, m_leannessEdit})
        field->setEnabled(m_breed != 0);
}

// Masses go back to record units by dividing by m_massFactor; the genetic factors are written
// unchanged.
void CBeefChar::Store(FarmRecord& farm) {
    if (m_breed != 0) {
        auto& table = farm.BeefBreedTable;
        table(BeefBreedRow::MatureWeight, m_breed) = m_cowWeight.Store(m_cowWeight.shown / m_massFactor);
        table(BeefBreedRow::PeakMilk, m_breed) = m_peakMilk.Store(m_peakMilk.shown / m_massFactor);
        table(BeefBreedRow::CalfBirthWeight, m_breed) = m_birthWeight.Store(m_birthWeight.shown / m_massFactor);
        table(BeefBreedRow::Maintenance, m_breed) = m_maintenanceFactor;
        table(BeefBreedRow::FibreCapacity, m_breed) = m_fibreIntakeFactor;
        table(BeefBreedRow::Leanness, m_breed) = m_leannessFactor;
    }
}

// ---- CBeefMgmt "Management options" ---------------------------------------------------------

namespace {

// The check boxes of the grid, [option][column of CBeefMgmt::kGroups].
constexpr int kOptionBoxIds[CBeefMgmt::kOptions][5] = {
    {1074, 1075, 1077, 1078, 1079},  // grazed
    {1092, 1093, 1095, 1096, 1097},  // grain fed
    {1098, 1099, 1101, 1102, 1103},  // grain crop silage fed
    {1080, 1081, 1083, 1084, 1085},  // growth implant
    {1086, 1087, 1089, 1090, 1091},  // ionophore
};
// Cows, calves and replacement heifers get no growth implant, cows and calves
// no ionophore: those boxes show the record and cannot be changed.
constexpr bool kOptionBoxFixed[CBeefMgmt::kOptions][5] = {
    {false, false, false, false, false}, {false, false, false, false, false},
    {false, false, false, false, false}, {true, true, true, false, false},
    {true, true, false, false, false},
};
// There is one name more than there are option rows: the name at index kOptions heads the
// beta-agonist column, which the header loop reaches by running to kOptions inclusive.
const char* const kOptionNames[] = {"Grazed",
                                    "Grain fed",
                                    "Grain crop silage fed",
                                    "Treated with growth implant",
                                    "Treated with ionophore",
                                    "Treated with beta agonist"};
// Row labels, in the order of the columns of kGroups and of the two tables above.
const char* const kGroupNames[] = {
    "Cows :", "Calves :", "Replacement heifers :", "Stocker cattle :", "Finishing cattle :"};

}  // namespace

CBeefMgmt::CBeefMgmt(FarmRecord& farm, QWidget* parent)
    : CFarmDialog(farm, parent), m_massFactor(MassFactor(farm)) {
    setWindowTitle(QStringLiteral("Management options"));
    InstallDialogHelp(this, kBeefMgmtTemplate);
    // The record numbers its options from 1, so row `option` of the grid reads option + 1 for each
    // group in kGroups.
    for (int option = 0; option < kOptions; ++option)
        for (int column = 0; column < 5; ++column)
            m_options[option][column] = farm.BeefManagement(option + 1, kGroups[column]);
    // The loaded value is kept beside the box's value so that Store writes the flag only when the
    // box was changed, leaving any other value the record holds in place.
    m_betaAgonist = m_loadedBetaAgonist = TruncatedFlag(farm.BetaAgonist);
    m_weaningAge = farm.WeaningAge;
    m_stockerPeriod = farm.StockerPeriod;
    m_backgrounding = farm.BackgroundingPeriod;
    m_finishing = farm.FinishingPeriod;
    m_weaningWeight.Load(farm.WeaningWeight, farm.WeaningWeight * m_massFactor);
    m_initialFinishWeight.Load(farm.InitialFinishWeight, farm.InitialFinishWeight * m_massFactor);
    m_finalFinishWeight.Load(farm.FinalFinishWeight, farm.FinalFinishWeight * m_massFactor);

    // The grid: animal groups down, options across.
    auto* grid = new QGridLayout;
    // Row 0 holds the option headings in grid columns 1 to kOptions + 1; column 0 is left for the
    // group names.
    for (int option = 0; option <= kOptions; ++option) {
        auto* label = new QLabel(QLatin1String(kOptionNames[option]), this);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        grid->addWidget(label, 0, option + 1);
    }
    // Group `column` takes grid row column + 1, its name in column 0 and one box per option.
    for (int column = 0; column < 5; ++column) {
        grid->addWidget(new QLabel(QLatin1String(kGroupNames[column]), this), column + 1, 0);
        for (int option = 0; option < kOptions; ++option) {
            auto* box = Named(new QCheckBox(this), kOptionBoxIds[option][column]);
            // A fixed box is disabled but still exchanged and stored, so it keeps the value loaded
            // from the record.
            box->setEnabled(!kOptionBoxFixed[option][column]);
            m_optionBoxes[option][column] = box;
            grid->addWidget(box, column + 1, option + 1, Qt::AlignCenter);
        }
    }
    // Beta agonist has a single box, in row 5 (finishing cattle) and the extra column kOptions +
    // 1, under the sixth heading.
    m_betaAgonistBox = Named(new QCheckBox(this), 1094);
    grid->addWidget(m_betaAgonistBox, 5, kOptions + 1, Qt::AlignCenter);

    // Periods and weight goals.
    auto plainEdit = [this](int id) {
        auto* edit = Named(new QLineEdit(this), id);
        edit->setMaximumWidth(90);
        return edit;
    };
    m_weaningAgeEdit = plainEdit(1072);
    m_stockerPeriodEdit = plainEdit(1162);
    m_backgroundingEdit = plainEdit(1159);
    m_finishingEdit = plainEdit(1160);
    // The unit labels, in order, belong to the weaning, initial finish and final finish weights;
    // OnInitDialog relabels all three together.
    m_weightUnits = {MassUnit(this, 1151), MassUnit(this, 1150), MassUnit(this, 1149)};
    auto* periods = new QGridLayout;
    auto months = [this] { return new QLabel(QStringLiteral("months"), this); };
    sheets::AddRow(periods, new QLabel(QStringLiteral("Age at weaning :"), this), m_weaningAgeEdit, months());
    sheets::AddRow(periods, new QLabel(QStringLiteral("Stocker period :"), this), m_stockerPeriodEdit,
                   months());
    sheets::AddRow(periods, new QLabel(QStringLiteral("Backgrounding period :"), this), m_backgroundingEdit,
                   months());
    sheets::AddRow(periods, new QLabel(QStringLiteral("Finishing period :"), this), m_finishingEdit,
                   months());
    // The weight goals continue the periods grid below its four period rows.
    m_weaningWeightEdit = AddField(this, periods, 1082, 0, "Weaning :", m_weightUnits[0]);
    m_initialFinishEdit = AddField(this, periods, 1073, 0, "Initial finish :", m_weightUnits[1]);
    m_finalFinishEdit = AddField(this, periods, 1076, 0, "Final finish :", m_weightUnits[2]);
    periods->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(12);
    layout->addLayout(periods);
    AddButtons(layout);
}

// Every box of the grid is exchanged, the fixed ones included. The periods are checked in months:
// weaning age 1 to 8, stocker 0 to 11, backgrounding 0 to 11 and finishing 1 to 11, each also
// against the record's range. The weights take only the record's range, scaled by the mass factor.
void CBeefMgmt::DoDataExchange(CDataExchange& dx) {
    for (int option = 0; option < kOptions; ++option)
        for (int column = 0; column < 5; ++column)
            dx.Check(m_optionBoxes[option][column], m_options[option][column]);
    dx.Check(m_betaAgonistBox, m_betaAgonist);
    dx.Text(m_weaningAgeEdit, m_weaningAge);
    dx.MinMax(m_weaningAge, 1, 8);
    dx.FarmRange("WeaningAge");
    dx.Text(m_stockerPeriodEdit, m_stockerPeriod);
    dx.MinMax(m_stockerPeriod, 0, 11);
    dx.FarmRange("StockerPeriod");
    dx.Text(m_backgroundingEdit, m_backgrounding);
    dx.MinMax(m_backgrounding, 0.0f, 11.0f);
    dx.FarmRange("BackgroundingPeriod");
    dx.Text(m_finishingEdit, m_finishing);
    dx.MinMax(m_finishing, 1.0f, 11.0f);
    dx.FarmRange("FinishingPeriod");
    dx.Text(m_weaningWeightEdit, m_weaningWeight);
    dx.FarmRange("WeaningWeight", m_massFactor);
    dx.Text(m_initialFinishEdit, m_initialFinishWeight);
    dx.FarmRange("InitialFinishWeight", m_massFactor);
    dx.Text(m_finalFinishEdit, m_finalFinishWeight);
    dx.FarmRange("FinalFinishWeight", m_massFactor);
}

void CBeefMgmt::OnInitDialog() {
    CDialog::OnInitDialog();
    // All three weight labels switch to pounds together when the farm is not metric.
    if (m_massFactor != 1.0f)
        for (QLabel* unit : m_weightUnits) unit->setText(QStringLiteral("lb"));
}

// True after RefuseAt has shown its message on the offending field; false when the farm is not a
// backgrounding farm or neither stage loses weight.
bool CBeefMgmt::RunRefuses(const FarmRecord& stored) {
    // A backgrounding farm buys its cattle at one weight and sells them at a
    // heavier one. A stage is checked here when one of its weights was
    // changed (weights left as loaded pass, as they came from the farm) and
    // both are given: a weight goal left at 0 takes its default from the
    // breed at the run's start, which checks it there.
    if (stored.FarmType != FarmTypes::BeefBackgrounding) return false;
    // A goal of 0 is not "given": the run takes its default from the breed and checks it there.
    auto given = [](const ConvertedValue& weight) { return weight.shown > 0.0f; };
    // For example, changing the initial finish weight to 240 kg while weaning stays 250 kg checks
    // the backgrounding stage; a stage that is not checked is passed with zero head.
    const bool background = (m_weaningWeight.Changed() || m_initialFinishWeight.Changed()) &&
                            given(m_weaningWeight) && given(m_initialFinishWeight);
    const bool finish = (m_initialFinishWeight.Changed() || m_finalFinishWeight.Changed()) &&
                        given(m_initialFinishWeight) && given(m_finalFinishWeight);
    const std::optional<FarmWeightsWithoutGain> stage = BackgroundingStageWithoutGain(
        background ? stored.Stockers : 0, finish ? stored.FinishingCattle : 0, stored.WeaningWeight,
        stored.InitialFinishWeight, stored.FinalFinishWeight);
    if (!stage) return false;
    // The weights as the fields show them, in their units.
    struct Goal {
        const char* member;
        CNumEdit* edit;
        QLabel* unit;
    };
    const Goal goals[] = {{"WeaningWeight", m_weaningWeightEdit, m_weightUnits[0]},
                          {"InitialFinishWeight", m_initialFinishEdit, m_weightUnits[1]},
                          {"FinalFinishWeight", m_finalFinishEdit, m_weightUnits[2]}};
    // Looks the member name up among the three goals, falling back to the weaning goal when the
    // name is not one of them.
    auto goalOf = [&goals](const std::string& member) -> const Goal& {
        for (const Goal& goal : goals)
            if (member == goal.member) return goal;
        return goals[0];
    };
    const Goal& from = goalOf(stage->from.member);
    const Goal& to = goalOf(stage->to.member);
    // The value as the user typed it plus its unit label, for example "240 kg", so the message
    // uses the shown units rather than kilograms.
    auto shown = [](const Goal& goal) { return goal.edit->text().trimmed() + ' ' + goal.unit->text(); };
    // A stage that starts at the weaning weight is the backgrounding stage; any other stage is the
    // finishing stage.
    const bool backgrounding = stage->from.member == "WeaningWeight";
    // The message is placed on the field of the weight the cattle would leave at, the one that is
    // too light.
    RefuseAt(to.edit, QStringLiteral("%1: the %2 cattle would leave at %3, no heavier than they come at %4 "
                                     "(%5), and the farm would sell no weight it grew: the run would stop on "
                                     "it.")
                          .arg(FieldLabel(to.edit), backgrounding ? "backgrounding" : "finishing", shown(to),
                               backgrounding ? "weaning" : "the initial finish weight", shown(from)));
    return true;
}

void CBeefMgmt::Store(FarmRecord& farm) {
    // Young heifers (group 2) have no box: their values stay.
    for (int option = 0; option < kOptions; ++option)
        for (int column = 0; column < 5; ++column)
            farm.BeefManagement(option + 1, kGroups[column]) = m_options[option][column];
    // Only a changed box is written, as exactly 1 or 0.
    if (m_betaAgonist != m_loadedBetaAgonist) farm.BetaAgonist = m_betaAgonist != 0 ? 1.0f : 0.0f;
    farm.WeaningAge = m_weaningAge;
    farm.StockerPeriod = m_stockerPeriod;
    farm.BackgroundingPeriod = m_backgrounding;
    farm.FinishingPeriod = m_finishing;
    // Weights return to kilograms by dividing the shown value by m_massFactor, as in the other two
    // dialogs.
    farm.WeaningWeight = m_weaningWeight.Store(m_weaningWeight.shown / m_massFactor);
    farm.InitialFinishWeight = m_initialFinishWeight.Store(m_initialFinishWeight.shown / m_massFactor);
    farm.FinalFinishWeight = m_finalFinishWeight.Store(m_finalFinishWeight.shown / m_massFactor);
}
