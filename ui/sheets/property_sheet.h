// CPropertySheet and CPropertyPage: the tabbed input sheets of the farm
// (herd and facilities, feeds and pasture, manure).
//
// A page holds its own copy of the values it edits (members, filled by its
// sheet from the FarmRecord when the sheet is built) and lists its controls
// in DoDataExchange (see CDataExchange). The sheet drives the pages:
// - a page's controls get its members when the page is first shown, and
//   again each time it is shown (OnSetActive); OnInitPage runs once, after
//   the first exchange, to enable, hide or fill controls;
// - leaving a page stores and checks its fields (OnKillActive); a failed
//   check keeps the page: the tab change is undone and the focus stays in
//   the field;
// - OK (the default button, so Enter anywhere presses it) stores and checks
//   the active page, then what holds between the pages (the sheet's
//   CheckPages); when they pass, each page's OnOK runs, then the sheet's
//   StorePages writes the pages into the FarmRecord and the sheet closes;
//   when it fails, nothing is stored and the sheet stays open;
// - Cancel (and Escape) closes the sheet and stores nothing.
// Pages never shown keep the members the sheet gave them. The sheet has no
// Apply and no Help button.
//
// A sheet can be driven without being shown: SetActivePage switches pages as
// a tab click does, OkButton()->click() presses OK.
//
//     class CMySheet : public CPropertySheet {
//         CMySheet(FarmRecord& farm, QWidget* parent)
//             : CPropertySheet(QStringLiteral("Title"), parent), m_farm(farm) {
//             m_page.m_cows = farm.Cows;   // load
//             AddPage(&m_page);
//         }
//         void StorePages() override { m_farm.Cows = m_page.m_cows; }
//         CMyPage m_page;                  // pages may be members of the sheet
//     };
//
// Called by: the input sheets and the main frame's commands. Calls:
// CDataExchange.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include "ui/sheets/data_exchange.h"

class QPushButton;
class QTabWidget;
class CPropertySheet;

class CPropertyPage : public QWidget {
    Q_OBJECT

public:
    explicit CPropertyPage(const QString& caption, QWidget* parent = nullptr);
    // Leaves its sheet first, so that the sheet never calls a page that is
    // being destroyed.
    ~CPropertyPage() override;

    // The tab's text.
    const QString& Caption() const { return m_caption; }

    // Members -> controls (false) or controls -> members with the checks
    // (true); false when a check failed.
    bool UpdateData(bool saveAndValidate = true);

    // The page becomes the active one: its controls get its members (the
    // first time followed by OnInitPage).
    virtual bool OnSetActive();
    // The page stops being the active one: its fields are stored and checked.
    virtual bool OnKillActive();
    // The sheet's OK, after the active page passed its checks.
    virtual void OnOK() {}

protected:
    virtual void DoDataExchange(CDataExchange& dx) = 0;
    // Once, when the page is first shown, after its controls got the members.
    virtual void OnInitPage() {}

private:
    friend class CPropertySheet;

    QString m_caption;
    bool m_activated = false;
    CPropertySheet* m_sheet = nullptr;
};

class CPropertySheet : public QDialog {
    Q_OBJECT

public:
    explicit CPropertySheet(const QString& caption, QWidget* parent = nullptr);
    ~CPropertySheet() override;

    // Adds a page as the next tab. The page may be a member of the derived
    // sheet (it must outlive the tab, which a member does).
    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return m_pages.size(); }
    CPropertyPage* GetPage(int index) const { return m_pages.value(index); }
    CPropertyPage* GetActivePage() const { return m_pages.value(m_activeIndex); }
    int GetActiveIndex() const { return m_activeIndex; }

    // Makes a page the active one as a tab click does: false, and the page
    // stays, when the active page fails its checks.
    bool SetActivePage(int index);

    // Shows the sheet modally; QDialog::Accepted after OK.
    int DoModal() { return exec(); }

    QTabWidget* TabControl() const { return m_tabs; }
    QPushButton* OkButton() const { return m_okButton; }
    QPushButton* CancelButton() const { return m_cancelButton; }

    // The OK button: checks the active page and what holds between the
    // pages (CheckPages), then OnOK of every page, StorePages and accept().
    // False when a check failed.
    bool OnOkButton();

protected:
    // Writes the pages' members into the farm record; called by OK once
    // every check passed.
    virtual void StorePages() {}
    // OK's check of what holds between pages, after the active page passed
    // its own: a refusal says why, shows its page with the focus on its
    // field and keeps the sheet open with nothing stored (false). Passes
    // by default.
    virtual bool CheckPages() { return true; }

    void showEvent(QShowEvent* event) override;

private:
    friend class CPropertyPage;
    // Takes a page out of the sheet (the page is being destroyed).
    void RemovePage(CPropertyPage* page);
    // Activates the first page when no page is active yet.
    void ActivateFirstPage();
    void OnTabChanged(int index);

    QTabWidget* m_tabs = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QList<CPropertyPage*> m_pages;
    int m_activeIndex = -1;
};
