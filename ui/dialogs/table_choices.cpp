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

#include "farmdata/run_state.h"
#include "ui/help.h"

namespace {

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

const TableChoiceLayout kReportLayout{1014,
                                      "Report Tables",
                                      {{1074, "Feed use and milk production"},
                                       {1075, "Manure production"},
                                       {1076, "Nitrogen and carbon balances"},
                                       {1077, "Ammonia emissions"},
                                       {1078, "Hydrogen sulfide emissions"},
                                       {1079, "Volatile organic compound emissions"},
                                       {1080, "Greenhouse gas emissions"},
                                       {1081, "Carbon dioxide emissions"},
                                       {1082, "Add tables to the existing report file"}},
                                      ReportChoice::kCount,
                                      ReportChoice::Append - 1,
                                      " If the report file exists "};

const TableChoiceLayout kSummaryLayout{1019,
                                       "Summary Tables",
                                       {{1074, "Feed use and animal production"},
                                        {1075, "Ammonia emissions"},
                                        {1076, "Hydrogen sulfide emissions"},
                                        {1077, "Smog forming VOC emissions"},
                                        {1078, "Greenhouse gas emissions"},
                                        {1079, "Carbon dioxide emissions"},
                                        {1080, "Environmental footprints"},
                                        {1081, "Add tables to the existing summary file"}},
                                       SummaryChoice::kCount,
                                       SummaryChoice::Append - 1,
                                       " If the summary file exists "};

const TableChoiceLayout kParameterLayout{1032,
                                         "Parameter Tables",
                                         {{1074, "Feed parameters"},
                                          {1075, "Grazing parameters"},
                                          {1076, "Herd and facility parameters"},
                                          {1077, "Manure handling parameters"},
                                          {1078, "Add tables to the existing parameter file"}},
                                         ParameterChoice::kCount,
                                         ParameterChoice::Append - 1,
                                         " If the parameter file exists "};

}  // namespace

CTableChoiceDialog::CTableChoiceDialog(const TableChoiceLayout& layout, QWidget* parent)
    : QDialog(parent), m_choices(layout.Values, 0), m_tables(layout.Tables) {
    setWindowTitle(QString::fromLatin1(layout.Caption));
    InstallDialogHelp(this, layout.TemplateId);

    auto* tables = new QGroupBox(QStringLiteral(" Tables Selected "), this);
    new QVBoxLayout(tables);
    QGroupBox* append = nullptr;
    for (const TableChoiceBox& choice : layout.Boxes) {
        const int value = static_cast<int>(m_boxes.size()) + 1;
        const bool appendBox = layout.AppendGroup != nullptr && value == layout.Tables + 1;
        if (appendBox) {
            append = new QGroupBox(QString::fromLatin1(layout.AppendGroup), this);
            new QVBoxLayout(append);
        }
        QWidget* group = appendBox ? static_cast<QWidget*>(append) : tables;
        auto* box =
            new QCheckBox(choice.Label != nullptr ? QString::fromLatin1(choice.Label) : QString(), group);
        box->setObjectName(QStringLiteral("choice%1").arg(value));
        box->setProperty("controlId", choice.Id);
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
    connect(m_selectAll, &QPushButton::clicked, this, &CTableChoiceDialog::OnSelectAll);
    connect(m_deselectAll, &QPushButton::clicked, this, &CTableChoiceDialog::OnDeselectAll);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CTableChoiceDialog::LoadChoices(const int* values) {
    for (std::size_t i = 0; i < m_choices.size(); ++i) m_choices[i] = values[i];
    DoDataExchange(false);
}

void CTableChoiceDialog::DoDataExchange(bool save) {
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        if (save)
            m_choices[i] = m_boxes[i]->isChecked() ? 1 : 0;
        else
            m_boxes[i]->setChecked(m_choices[i] != 0);
    }
}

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

void CTableChoiceDialog::OnOkButton() {
    DoDataExchange(true);
    accept();
    StoreChoices();
}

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

void COptDlg::StoreChoices() {
    // Writes: OptionalTables.
    for (int n = 1; n <= 7; ++n) m_pFarm->OptionalTables(n) = Choice(n);
}

CRptTables::CRptTables(QWidget* parent) : CTableChoiceDialog(kReportLayout, parent) {
    setObjectName("reportTablesDialog");
    LoadChoices(ReportTableChoice.data());
}

void CRptTables::StoreChoices() {
    for (int n = 1; n <= ReportChoice::kCount; ++n) ReportTableChoice(n) = Choice(n);
}

CSmrDlg::CSmrDlg(QWidget* parent) : CTableChoiceDialog(kSummaryLayout, parent) {
    setObjectName("summaryTablesDialog");
    LoadChoices(SummaryTableChoice.data());
}

void CSmrDlg::StoreChoices() {
    for (int n = 1; n <= SummaryChoice::kCount; ++n) SummaryTableChoice(n) = Choice(n);
}

CParTbl::CParTbl(QWidget* parent) : CTableChoiceDialog(kParameterLayout, parent) {
    setObjectName("parameterTablesDialog");
    // All six values, the sixth without a box.
    LoadChoices(ParameterTableChoice.data());
}

void CParTbl::StoreChoices() {
    for (int n = 1; n <= ParameterChoice::kCount; ++n) ParameterTableChoice(n) = Choice(n);
}
