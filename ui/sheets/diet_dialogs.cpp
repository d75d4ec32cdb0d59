// CDietProtein and CDiet: the diet dialogs.
// Called by: CHerdFacility, CBeefHerd. Calls: CDataExchange, CNumEdit, the
// sheet controls (sheet_controls.h), FarmMember, FormatFloat, the help
// service, BeefDietBeyondIntake.
#include "ui/sheets/diet_dialogs.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "farmdata/farm_codes.h"
#include "farmdata/farm_file.h"
#include "ui/help.h"
#include "ui/num_edit.h"
#include "ui/sheets/sheet_controls.h"

namespace {

using sheets::Named;

// The upper bound of a diet protein content [% of DM].
constexpr float kMostDietProtein = 30.0f;

QLabel* Note(QWidget* dialog, const QString& text) {
    auto* note = new QLabel(text, dialog);
    note->setWordWrap(true);
    return note;
}

}  // namespace

// ---- CDietProtein "Diet crude protein" ------------------------------------------------------

namespace {

constexpr int kProteinEditIds[6] = {1192, 1193, 1194, 1195, 1196, 1197};
constexpr int kProteinLabelIds[6] = {1218, 1198, 1199, 1200, 1201, 1202};
const char* const kDairyGroupNames[6] = {"Early lactation group", "Mid lactation group",
                                         "Late lactation group",  "Dry cow group",
                                         "Young heifer group",    "Older heifer group"};
const char* const kBeefGroupNames[6] = {
    "Calves :",          "Young heifers :", "Cows :", "Stocker cattle :", "Older replacement heifers :",
    "Finishing cattle :"};

}  // namespace

CDietProtein::CDietProtein(FarmRecord& farm, QWidget* parent)
    : CFarmDialog(farm, parent), m_farmType(farm.FarmType) {
    setWindowTitle(QStringLiteral("Diet crude protein"));
    InstallDialogHelp(this, kDietProteinTemplate);
    for (int group = 1; group <= 6; ++group) {
        const float fraction = farm.DietCrudeProteinTarget(group);
        m_protein[group - 1].Load(fraction, fraction * 100.0f);
    }

    auto* grid = new QGridLayout;
    for (int row = 0; row < 6; ++row) {
        m_labels[row] = Named(new QLabel(QLatin1String(kDairyGroupNames[row]), this), kProteinLabelIds[row]);
        m_proteinEdits[row] = sheets::NumberField(this, kProteinEditIds[row], 1);
        sheets::AddRow(grid, m_labels[row], m_proteinEdits[row], new QLabel(QStringLiteral("%"), this));
    }
    grid->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        Note(this, QStringLiteral("Values greater than zero allow the associated animal diets to be "
                                  "formulated to meet the assigned crude protein contents. If zero "
                                  "is entered, the diet is balanced using protein fractions.")));
    layout->addLayout(grid);
    AddButtons(layout);
}

void CDietProtein::DoDataExchange(CDataExchange& dx) {
    // The limit is the shown value of a stored 30 % (0.3 x 100 is a hair
    // above 30 in floats), so that an untouched 30 % always passes; the
    // message still reads 30.
    const float most = kMostDietProtein / 100.0f * 100.0f;
    for (int row = 0; row < 6; ++row) {
        dx.Text(m_proteinEdits[row], m_protein[row]);
        // A disabled field (cows, calves and young heifers of backgrounding
        // farms) goes back as it was, unchecked.
        if (!(m_farmType == 4 && row < 3)) {
            dx.MinMax(m_protein[row].shown, 0.0f, most);
            dx.FarmRange(FarmMember("DietCrudeProteinTarget", row + 1), 100.0);
        }
    }
}

void CDietProtein::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_farmType != 3 && m_farmType != 4) return;
    for (int row = 0; row < 6; ++row) m_labels[row]->setText(QLatin1String(kBeefGroupNames[row]));
    if (m_farmType != 4) return;
    // Backgrounded cattle are bought in: no calves, young heifers or cows.
    m_labels[4]->setText(QStringLiteral("Backgrounding cattle :"));
    for (int row = 0; row < 3; ++row) {
        m_labels[row]->setEnabled(false);
        m_proteinEdits[row]->setEnabled(false);
    }
}

void CDietProtein::Store(FarmRecord& farm) {
    for (int group = 1; group <= 6; ++group) {
        const ConvertedValue& protein = m_protein[group - 1];
        farm.DietCrudeProteinTarget(group) = protein.Store(protein.shown / 100.0f);
    }
}

// ---- CDiet "Dietary crude protein" ----------------------------------------------------------

namespace {

// [column][feed]: the background, then the finish column.
constexpr int kAmountEditIds[2][CDiet::kFeeds] = {{1221, 1222, 1223, 1224, 1225},
                                                  {1226, 1202, 1203, 1204, 1205}};
constexpr int kAmountUnitIds[CDiet::kFeeds] = {1042, 1045, 1046, 1047, 1048};
const char* const kFeedNames[CDiet::kFeeds] = {
    "Forage :", "Grain :", "Protein supplement 1 :", "Protein supplemet 2 :", "Animal/vegetable oil :"};

}  // namespace

CDiet::CDiet(FarmRecord& farm, QWidget* parent) : CFarmDialog(farm, parent), m_massFactor(MassFactor(farm)) {
    setWindowTitle(QStringLiteral("Dietary crude protein"));
    InstallDialogHelp(this, kDietTemplate);
    for (int column = 0; column < 2; ++column)
        for (int feed = 0; feed < kFeeds; ++feed) {
            const float amount = farm.BeefAssignedDiet(column + 1, feed + 1);
            m_amounts[column][feed].Load(amount, amount * m_massFactor);
        }

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Background"), this), 0, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("Finish"), this), 0, 2, Qt::AlignCenter);
    for (int feed = 0; feed < kFeeds; ++feed) {
        grid->addWidget(new QLabel(QLatin1String(kFeedNames[feed]), this), feed + 1, 0);
        for (int column = 0; column < 2; ++column) {
            m_amountEdits[column][feed] = sheets::NumberField(this, kAmountEditIds[column][feed], 2);
            grid->addWidget(m_amountEdits[column][feed], feed + 1, column + 1);
        }
        m_units[feed] = Named(new QLabel(QStringLiteral("kg DM/head/day"), this), kAmountUnitIds[feed]);
        grid->addWidget(m_units[feed], feed + 1, 3);
    }
    grid->setColumnStretch(4, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        Note(this, QStringLiteral("Entering values greater than zero allows the user to assign the "
                                  "diet of the cattle. A value of zero allows the model to "
                                  "calculate a diet.")));
    layout->addLayout(grid);
    AddButtons(layout);
}

void CDiet::DoDataExchange(CDataExchange& dx) {
    // Each amount is held to the reader's range of a diet's feed, in the units shown.
    for (int column = 0; column < 2; ++column)
        for (int feed = 0; feed < kFeeds; ++feed) {
            dx.Text(m_amountEdits[column][feed], m_amounts[column][feed]);
            dx.FarmRange(FarmMember("BeefAssignedDiet", column + 1, feed + 1), m_massFactor);
        }
}

void CDiet::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_massFactor != 1.0f)
        for (QLabel* unit : m_units) unit->setText(QStringLiteral("lb DM/head/day"));
}

void CDiet::Store(FarmRecord& farm) {
    for (int column = 0; column < 2; ++column)
        for (int feed = 0; feed < kFeeds; ++feed) {
            const ConvertedValue& amount = m_amounts[column][feed];
            farm.BeefAssignedDiet(column + 1, feed + 1) = amount.Store(amount.shown / m_massFactor);
        }
}

bool CDiet::RunRefuses(const FarmRecord& stored) {
    // A diet left as loaded passes, as it came from the farm: a diet none of
    // whose feeds was changed is left out of the check.
    const auto checked = std::make_unique<FarmRecord>(stored);
    for (int column = 0; column < 2; ++column) {
        bool changed = false;
        for (const ConvertedValue& amount : m_amounts[column]) changed = changed || amount.Changed();
        if (!changed)
            for (int feed = 1; feed <= kFeeds; ++feed) checked->BeefAssignedDiet(column + 1, feed) = 0.0f;
    }
    const std::optional<FarmValueOutsideRange> beyond = BeefDietBeyondIntake(*checked);
    if (!beyond) return false;
    // The diet's column, its total and its range in the units shown.
    const int column = beyond->member == FarmMember("BeefAssignedDiet", 2, 1) ? 1 : 0;
    float total = 0.0f;
    for (const ConvertedValue& amount : m_amounts[column]) total += amount.shown;
    const QString unit = m_units[0]->text();
    RefuseAt(
        m_amountEdits[column][0],
        QStringLiteral("The %1 is %2 %3, more than a head eats in a day: its range is 0 to %4 %3, and the "
                       "run would stop on it.")
            .arg(QString::fromStdString(beyond->what), FormatFloat(total), unit,
                 FormatFloat(static_cast<float>(kMostBeefDietIntake) * m_massFactor)));
    return true;
}
