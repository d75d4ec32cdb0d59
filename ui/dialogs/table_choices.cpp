// The four table-choice dialogs.
// Called by: CRunSim. Calls: the help service.
#include "ui/dialogs/table_choices.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <cstddef>

#include "farmdata/run_state.h"
#include "ui/help.h"

namespace {

// Seven boxes, the last two hidden because their labels are null. With Tables equal to Values,
// "Select all" and "Deselect all" set all seven values, the hidden ones among them. There is no
// append group.
const TableChoiceLayout kOptionalLayout{1020,
                                        "Optional Tables",
                                        {{1145, "Feed characteristics"},
                                         {1146, "Animal ration information"},
                                         {1147, "Resource production upstream impacts"},
                                         {1148, "Annual weather summaries"},
                                         {1149, "Annual volatile organic compound  emissions"},
                                         {1150, nullptr},
                                         {1151, nullptr}},
                                        7,
                                        7,
                                        nullptr};

// The box of one entry of a program-wide table choice: the entry, the box's
// control id and its label.
template <Axis Choice>
struct ChoiceBox {
    Choice Entry;
    int Id;
    const char* Label;
};

// Whether the boxes are the choice's entries from the first on, in order: the
// dialog moves box n to and from entry n. Entries after the last box pass
// through the dialog unchanged.
template <Axis Choice, std::size_t N>
constexpr bool InEntryOrder(const std::array<ChoiceBox<Choice>, N>& boxes) {
    // Runs at compile time under the static_asserts below. The first box must be entry 1, the next
    // entry 2, and so on. There may not be more boxes than the choice has entries.
    if (N > static_cast<std::size_t>(kAxisCount<Choice>)) return false;
    for (std::size_t n = 0; n < N; ++n)
        if (Position(boxes[n].Entry) != static_cast<int>(n) + 1) return false;
    return true;
}

// The layout of a table-choice dialog: every entry of the choice is moved,
// the entries before its Append entry are its tables, and the Append box
// goes in the group `appendGroup`.
template <Axis Choice, std::size_t N>
TableChoiceLayout ChoiceLayout(int templateId, const char* caption,
                               const std::array<ChoiceBox<Choice>, N>& boxes, const char* appendGroup) {
    // Every entry of the choice is a value the dialog moves. The tables are the entries before
    // Append. For the report boxes, Append is the ninth entry, so Tables is 8 and "Select all"
    // stops short of the append box.
    TableChoiceLayout layout{templateId, caption, {}, kAxisCount<Choice>, Position(Choice::Append) - 1,
                             appendGroup};
    // Only the id and label are kept. The entry itself is dropped, which InEntryOrder makes safe:
    // box n is entry n.
    for (const ChoiceBox<Choice>& box : boxes) layout.Boxes.push_back({box.Id, box.Label});
    return layout;
}

// Nine boxes with Append last, so values 1 to 8 are the report's tables and value 9 is its append
// flag.
constexpr auto kReportBoxes = std::to_array<ChoiceBox<ReportChoice>>({
    {ReportChoice::FeedUse, 1074, "Feed use and milk production"},
    {ReportChoice::ManureProduction, 1075, "Manure production"},
    {ReportChoice::Balances, 1076, "Nitrogen and carbon balances"},
    {ReportChoice::Ammonia, 1077, "Ammonia emissions"},
    {ReportChoice::HydrogenSulfide, 1078, "Hydrogen sulfide emissions"},
    {ReportChoice::Voc, 1079, "Volatile organic compound emissions"},
    {ReportChoice::Greenhouse, 1080, "Greenhouse gas emissions"},
    {ReportChoice::CarbonDioxide, 1081, "Carbon dioxide emissions"},
    {ReportChoice::Append, 1082, "Add tables to the existing report file"},
});
// A reordered or missing box fails to compile instead of moving a box's state into another entry.
static_assert(InEntryOrder(kReportBoxes), "the report boxes follow the report choice's entries");

// Eight boxes with Append eighth, so "Select all" covers values 1 to 7.
constexpr auto kSummaryBoxes = std::to_array<ChoiceBox<SummaryChoice>>({
    {SummaryChoice::FeedUse, 1074, "Feed use and animal production"},
    {SummaryChoice::Ammonia, 1075, "Ammonia emissions"},
    {SummaryChoice::HydrogenSulfide, 1076, "Hydrogen sulfide emissions"},
    {SummaryChoice::Voc, 1077, "Smog forming VOC emissions"},
    {SummaryChoice::Greenhouse, 1078, "Greenhouse gas emissions"},
    {SummaryChoice::CarbonDioxide, 1079, "Carbon dioxide emissions"},
    {SummaryChoice::Footprints, 1080, "Environmental footprints"},
    {SummaryChoice::Append, 1081, "Add tables to the existing summary file"},
});
static_assert(InEntryOrder(kSummaryBoxes), "the summary boxes follow the summary choice's entries");

// The Unread entry has no box.
constexpr auto kParameterBoxes = std::to_array<ChoiceBox<ParameterChoice>>({
    {ParameterChoice::Feeds, 1074, "Feed parameters"},
    {ParameterChoice::SoilAndPasture, 1075, "Grazing parameters"},
    {ParameterChoice::Herd, 1076, "Herd and facility parameters"},
    {ParameterChoice::Manure, 1077, "Manure handling parameters"},
    {ParameterChoice::Append, 1078, "Add tables to the existing parameter file"},
});
// The parameter choice has six entries but only five boxes, so value 6 rides through the dialog in
// m_choices with no box.
static_assert(InEntryOrder(kParameterBoxes), "the parameter boxes follow the parameter choice's entries");

// Built during static initialisation from the constexpr box arrays. The template id picks the
// dialog's help, and the group caption keeps its surrounding spaces as shown on screen.
const TableChoiceLayout kReportLayout =
    ChoiceLayout(1014, "Report Tables", kReportBoxes, " If the report file exists ");
const TableChoiceLayout kSummaryLayout =
    ChoiceLayout(1019, "Summary Tables", kSummaryBoxes, " If the summary file exists ");
const TableChoiceLayout kParameterLayout =
    ChoiceLayout(1032, "Parameter Tables", kParameterBoxes, " If the parameter file exists ");

// Copies a dialog's values back into a program-wide choice, value n into entry n.
template <Axis Entry>
void StoreInto(const CTableChoiceDialog& dialog, AxisTable<int, Entry>& choice) {
    // Walks every entry, not just those with a box. An entry without a box, such as the parameter
    // choice's sixth, gets back exactly what LoadChoices put in.
    for (Entry entry : Each<Entry>()) choice(entry) = dialog.Choice(Position(entry));
}

}  // namespace

// The copy holds layout.Values values, all 0 until LoadChoices fills them. It can be longer than
// the list of boxes.
CTableChoiceDialog::CTableChoiceDialog(const TableChoiceLayout& layout, QWidget* parent)
    : QDialog(parent), m_choices(layout.Values, 0), m_tables(layout.Tables) {
    setWindowTitle(QString::fromLatin1(layout.Caption));
    InstallDialogHelp(this, layout.TemplateId);

    auto* tables = new QGroupBox(QStringLiteral(" Tables Selected "), this);
    new QVBoxLayout(tables);
    QGroupBox* append = nullptr;
    for (const TableChoiceBox& choice : layout.Boxes) {
        // Boxes are numbered from 1 in layout order, so box n shows value n.
        const int value = static_cast<int>(m_boxes.size()) + 1;
        // Only the box right after the tables goes into the append group. A layout without an
        // AppendGroup, like the optional one, puts every box under "Tables Selected".
        const bool appendBox = layout.AppendGroup != nullptr && value == layout.Tables + 1;
        if (appendBox) {
            append = new QGroupBox(QString::fromLatin1(layout.AppendGroup), this);
            new QVBoxLayout(append);
        }
        QWidget* group = appendBox ? static_cast<QWidget*>(append) : tables;
        auto* box =
            new QCheckBox(choice.Label != nullptr ? QString::fromLatin1(choice.Label) : QString(), group);
        // The object name carries the box's value number, and the controlId property carries its
        // control id.
        box->setObjectName(QStringLiteral("choice%1").arg(value));
        box->setProperty("controlId", choice.Id);
        // A hidden box still joins m_boxes, so its value is exchanged like any other. "Select all"
        // can therefore check it unseen.
        if (choice.Label == nullptr) box->setVisible(false);
        group->layout()->addWidget(box);
        m_boxes.push_back(box);
    }

    auto makeButton = [this](const char* name, const QString& text) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(name);
        // Enter moves the focus on; only a click acts.
        button->setAutoDefault(false);
        button->setDefault(false);
        return button;
    };
    m_selectAll = makeButton("selectAll", QStringLiteral("Select all"));
    m_deselectAll = makeButton("deselectAll", QStringLiteral("Deselect all"));
    m_ok = makeButton("ok", QStringLiteral("OK"));
    m_cancel = makeButton("cancel", QStringLiteral("Cancel"));

    auto* icon = new QLabel(this);
    // The application's window icon is shown at 32×32 above the buttons.
    icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(icon, 0, Qt::AlignHCenter);
    buttons->addWidget(m_selectAll);
    buttons->addWidget(m_deselectAll);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* left = new QVBoxLayout;
    left->addWidget(tables);
    if (append != nullptr) left->addWidget(append);
    left->addStretch();
    auto* layoutBox = new QHBoxLayout(this);
    layoutBox->addLayout(left, 1);
    layoutBox->addLayout(buttons);

    // Message map.
    connect(m_ok, &QPushButton::clicked, this, &CTableChoiceDialog::OnOkButton);
    // Cancel only rejects, so StoreChoices never runs and the source choices stay as they were.
    connect(m_selectAll, &QPushButton::clicked, this, &CTableChoiceDialog::OnSelectAll);
    connect(m_deselectAll, &QPushButton::clicked, this, &CTableChoiceDialog::OnDeselectAll);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Reads m_choices.size() values, that is layout.Values, from `values`. The caller's array must
// hold at least that many ints.
void CTableChoiceDialog::LoadChoices(const int* values) {
    for (std::size_t i = 0; i < m_choices.size(); ++i) m_choices[i] = values[i];
    DoDataExchange(false);
}

// Only the first m_boxes.size() values are exchanged. Values beyond the last box keep what
// LoadChoices gave them in both directions.
void CTableChoiceDialog::DoDataExchange(bool save) {
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        if (save)
            m_choices[i] = m_boxes[i]->isChecked() ? 1 : 0;
        else
            m_boxes[i]->setChecked(m_choices[i] != 0);
    }
}

// The boxes are saved first so that the reload below keeps the append box, and anything else
// outside values 1 to m_tables, as the user left it. Without that save, the append box would jump
// back to its loaded value.
void CTableChoiceDialog::SetTables(int value) {
    DoDataExchange(true);
    for (int i = 0; i < m_tables; ++i) m_choices[i] = value;
    DoDataExchange(false);
}

void CTableChoiceDialog::OnSelectAll() {
    SetTables(1);
}

void CTableChoiceDialog::OnDeselectAll() {
    SetTables(0);
}

// The boxes are read before accept() hides the dialog. StoreChoices then writes the saved copy to
// the choice's home, so only the OK path stores anything.
void CTableChoiceDialog::OnOkButton() {
    DoDataExchange(true);
    accept();
    StoreChoices();
}

// Return and Enter never reach QDialog, which would otherwise press a default button. Other keys,
// Escape among them, go to the base class, and Escape rejects.
void CTableChoiceDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- The four dialogs --------------------------------------------------------------

COptDlg::COptDlg(FarmRecord* farm, QWidget* parent)
    : CTableChoiceDialog(kOptionalLayout, parent), m_pFarm(farm) {
    setObjectName("optionalTablesDialog");
    // Reads: OptionalTables (line 6, values 1 to 7).
    LoadChoices(m_pFarm->OptionalTables.data());
}

// Writes value n into the record passed at construction, for n from 1 to the size of
// OptionalTables.
void COptDlg::StoreChoices() {
    // Writes: OptionalTables.
    for (int n = 1; n <= m_pFarm->OptionalTables.size(); ++n) m_pFarm->OptionalTables(n) = Choice(n);
}

CRptTables::CRptTables(QWidget* parent) : CTableChoiceDialog(kReportLayout, parent) {
    setObjectName("reportTablesDialog");
    // Loads the program-wide report choice. The store below writes it back entry by entry.
    LoadChoices(ReportTableChoice.data());
}

void CRptTables::StoreChoices() {
    StoreInto(*this, ReportTableChoice);
}

CSmrDlg::CSmrDlg(QWidget* parent) : CTableChoiceDialog(kSummaryLayout, parent) {
    setObjectName("summaryTablesDialog");
    // Loads the program-wide summary choice, nine entries' worth as set by its axis count.
    LoadChoices(SummaryTableChoice.data());
}

void CSmrDlg::StoreChoices() {
    StoreInto(*this, SummaryTableChoice);
}

CParTbl::CParTbl(QWidget* parent) : CTableChoiceDialog(kParameterLayout, parent) {
    setObjectName("parameterTablesDialog");
    // All six values, the sixth without a box.
    LoadChoices(ParameterTableChoice.data());
}

// Writes all six values back, the boxless sixth unchanged.
void CParTbl::StoreChoices() {
    StoreInto(*this, ParameterTableChoice);
}
