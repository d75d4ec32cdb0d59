// CPropertySheet and CPropertyPage: tabbed input sheets with checked pages.
// Called by: the input sheets. Calls: CDataExchange, sheets::OkCancelRow.
#include "ui/sheets/property_sheet.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/sheets/sheet_controls.h"

// ---- CPropertyPage ------------------------------------------------------------------------

CPropertyPage::CPropertyPage(const QString& caption, QWidget* parent) : QWidget(parent), m_caption(caption) {}

CPropertyPage::~CPropertyPage() {
    // The sheet's destructor clears m_sheet, so a page that outlives its sheet does not call into
    // it.
    if (m_sheet != nullptr) m_sheet->RemovePage(this);
}

bool CPropertyPage::UpdateData(bool saveAndValidate) {
    CDataExchange dx(saveAndValidate);
    DoDataExchange(dx);
    return !dx.Failed();
}

bool CPropertyPage::OnSetActive() {
    // The controls are reloaded on every activation, so a page shows its members as they now
    // stand. OnInitPage follows only the first activation, once the controls hold values.
    UpdateData(false);
    if (!m_activated) {
        m_activated = true;
        OnInitPage();
    }
    return true;
}

bool CPropertyPage::OnKillActive() {
    return UpdateData(true);
}

// ---- CPropertySheet -----------------------------------------------------------------------

CPropertySheet::CPropertySheet(const QString& caption, QWidget* parent) : QDialog(parent) {
    setWindowTitle(caption);
    m_tabs = new QTabWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    // Enter anywhere in the sheet presses OK.
    layout->addLayout(sheets::OkCancelRow(this, 1, true, m_okButton, m_cancelButton));

    connect(m_okButton, &QPushButton::clicked, this, [this] { OnOkButton(); });
    connect(m_tabs, &QTabWidget::currentChanged, this, &CPropertySheet::OnTabChanged);
}

CPropertySheet::~CPropertySheet() {
    for (CPropertyPage* page : m_pages) page->m_sheet = nullptr;
}

void CPropertySheet::AddPage(CPropertyPage* page) {
    // Adding the first tab makes it current and would emit currentChanged. With the signal
    // blocked, no page is activated until ActivateFirstPage runs.
    const QSignalBlocker blocker(m_tabs);
    page->m_sheet = this;
    m_pages.append(page);
    m_tabs->addTab(page, page->Caption());
}

void CPropertySheet::RemovePage(CPropertyPage* page) {
    const int index = m_pages.indexOf(page);
    if (index < 0) return;
    const QSignalBlocker blocker(m_tabs);
    m_tabs->removeTab(index);
    m_pages.removeAt(index);
    // Keeps m_activeIndex on the same page: with page 3 active, removing page 1 makes it 2.
    // Removing the active page leaves none active (-1).
    if (m_activeIndex == index) {
        m_activeIndex = -1;
    } else if (m_activeIndex > index) {
        --m_activeIndex;
    }
}

void CPropertySheet::ActivateFirstPage() {
    if (m_activeIndex >= 0 || m_pages.isEmpty()) return;
    // A tab a caller has already made current is honoured; otherwise the first tab is used.
    m_activeIndex = m_tabs->currentIndex() >= 0 ? m_tabs->currentIndex() : 0;
    GetActivePage()->OnSetActive();
}

bool CPropertySheet::SetActivePage(int index) {
    if (index < 0 || index >= m_pages.size()) return false;
    ActivateFirstPage();
    if (index == m_activeIndex) return true;
    // The tab stays on the active page until that page has passed its checks,
    // so that a refused page is the one on screen with its field focused.
    {
        const QSignalBlocker blocker(m_tabs);
        // A tab click has already moved the tab. It is put back, without a signal, while the
        // active page is checked.
        m_tabs->setCurrentIndex(m_activeIndex);
    }
    if (!GetActivePage()->OnKillActive()) return false;
    {
        const QSignalBlocker blocker(m_tabs);
        m_tabs->setCurrentIndex(index);
    }
    m_activeIndex = index;
    GetActivePage()->OnSetActive();
    return true;
}

void CPropertySheet::OnTabChanged(int index) {
    SetActivePage(index);
}

bool CPropertySheet::OnOkButton() {
    ActivateFirstPage();
    // Only the active page is checked here. Other pages passed their checks when left, or were
    // never shown and keep the sheet's values.
    if (CPropertyPage* active = GetActivePage(); active != nullptr && !active->OnKillActive()) return false;
    if (!CheckPages()) return false;
    // OnOK runs for every page, shown or not, before StorePages writes the members.
    for (CPropertyPage* page : m_pages) page->OnOK();
    StorePages();
    accept();
    return true;
}

void CPropertySheet::showEvent(QShowEvent* event) {
    ActivateFirstPage();
    QDialog::showEvent(event);
}
