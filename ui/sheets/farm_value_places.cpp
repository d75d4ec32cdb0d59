// The places where the user changes the farm-file values, from the fields'
// own bindings.
// Called by: CNexulApp (the namer of the model's stops), tests. Calls:
// CHerdSheet, CPstSheet, CManSheet, CDairyChar, CBeefChar, CBeefMgmt,
// CDietProtein, CDiet, CPastureQuality, CAnaDigester, CCompstWndrw, the
// feed and silo dialogs through CPasture1 (ProducedFeedDialog,
// PurchasedFeedsDialog, SiloDialog), CDataExchange::BindingRecorder,
// FieldLabel, LabelName, LabelText.
#include "ui/sheets/farm_value_places.h"

#include <QAbstractButton>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "ui/sheets/animal_dialogs.h"
#include "ui/sheets/diet_dialogs.h"
#include "ui/sheets/feed_dialogs.h"
#include "ui/sheets/feed_sheet.h"
#include "ui/sheets/herd_sheet.h"
#include "ui/sheets/manure_dialogs.h"
#include "ui/sheets/manure_sheet.h"
#include "ui/sheets/pasture_quality.h"
#include "ui/sheets/silo_dialog.h"

namespace {

using Places = std::map<std::string, QString, std::less<>>;

// A dialog that a button of a page opens: the button (null on another kind
// of page), and the dialog built on the farm as the button builds it, its
// fields loaded, not shown.
struct PageDialog {
    std::function<QAbstractButton*(CPropertyPage&)> button;
    std::function<std::unique_ptr<QDialog>(FarmRecord&, CPropertyPage&)> open;
};

// An input sheet built on the farm, and the dialogs its pages open.
struct SheetEditors {
    std::function<std::unique_ptr<CPropertySheet>(FarmRecord&)> build;
    std::vector<PageDialog> dialogs;
};

// A dialog with its fields loaded, as showing it would load them (the
// digester and compost dialogs load theirs when they are built).
template <typename Dialog>
std::unique_ptr<QDialog> Loaded(std::unique_ptr<Dialog> dialog) {
    if constexpr (std::is_base_of_v<CDialog, Dialog>) dialog->InitDialog();
    return dialog;
}

// The dialog that `button` of a page of kind `Page` opens with `open`.
template <typename Page, typename Button, typename Open>
PageDialog Opens(Button button, Open open) {
    return {[button](CPropertyPage& page) -> QAbstractButton* {
                auto* kind = dynamic_cast<Page*>(&page);
                return kind != nullptr ? button(*kind) : nullptr;
            },
            [open](FarmRecord& farm, CPropertyPage& page) {
                return Loaded(open(farm, static_cast<Page&>(page)));
            }};
}

// A dialog built on the farm alone, as the page's button builds it.
template <typename Dialog>
auto OnFarm() {
    return [](FarmRecord& farm, CPropertyPage&) { return std::make_unique<Dialog>(farm); };
}

template <typename Sheet>
std::unique_ptr<CPropertySheet> Build(FarmRecord& farm) {
    return std::make_unique<Sheet>(farm);
}

// The editors' table: the input sheets in the order of the Input menu's
// "Modify Farm Parameters", and the dialogs their page buttons open.
std::vector<SheetEditors> Editors() {
    std::vector<SheetEditors> editors;
    {
        SheetEditors& feeds = editors.emplace_back(SheetEditors{Build<CPstSheet>, {}});
        for (int kind = 1; kind <= kProducedFeeds; ++kind) {
            feeds.dialogs.push_back(Opens<CPasture1>(
                [kind](CPasture1& page) { return page.m_feedButtons[kind - 1]; },
                [kind](FarmRecord&, CPasture1& page) { return page.ProducedFeedDialog(kind); }));
        }
        for (int pair = 0; pair < 4; ++pair) {
            feeds.dialogs.push_back(
                Opens<CPasture1>([pair](CPasture1& page) { return page.m_siloButtons[pair]; },
                                 [pair](FarmRecord&, CPasture1& page) { return page.SiloDialog(pair); }));
        }
        for (QPushButton* CPasture1::*button :
             {&CPasture1::m_crudeProteinButton, &CPasture1::m_undegradableButton,
              &CPasture1::m_otherButton}) {
            feeds.dialogs.push_back(Opens<CPasture1>(
                [button](CPasture1& page) { return page.*button; },
                [button](FarmRecord&, CPasture1& page) { return page.PurchasedFeedsDialog(page.*button); }));
        }
        feeds.dialogs.push_back(Opens<CPasture2>([](CPasture2& page) { return page.m_qualityButton; },
                                                 OnFarm<CPastureQuality>()));
    }
    editors.push_back(SheetEditors{
        Build<CHerdSheet>,
        {
            Opens<CHerdFacility>([](CHerdFacility& page) { return page.m_characteristicsButton; },
                                 OnFarm<CDairyChar>()),
            Opens<CHerdFacility>([](CHerdFacility& page) { return page.m_proteinButton; },
                                 OnFarm<CDietProtein>()),
            Opens<CBeefHerd>([](CBeefHerd& page) { return page.m_breedButton; }, OnFarm<CBeefChar>()),
            Opens<CBeefHerd>([](CBeefHerd& page) { return page.m_managementButton; }, OnFarm<CBeefMgmt>()),
            Opens<CBeefHerd>([](CBeefHerd& page) { return page.m_proteinButton; }, OnFarm<CDietProtein>()),
            Opens<CBeefHerd>([](CBeefHerd& page) { return page.m_dietButton; }, OnFarm<CDiet>()),
        }});
    editors.push_back(SheetEditors{
        Build<CManSheet>,
        {
            Opens<CManure2>([](CManure2& page) { return page.m_digesterButton; }, OnFarm<CAnaDigester>()),
            Opens<CManure3>([](CManure3& page) { return page.m_compostButton; }, OnFarm<CCompstWndrw>()),
        }});
    return editors;
}

// Whether the user can reach and use `widget` within `root`.
bool Usable(const QWidget* widget, const QWidget* root) {
    return widget != nullptr && widget->isVisibleTo(root) && widget->isEnabledTo(root);
}

// The step a button of `page` makes in a place: its text, and where other
// buttons of the page show the same text (the "Silos" of each produced
// feed), the name that starts its row of a grid: "Silos (Corn silage)".
QString ButtonStep(const QAbstractButton* button, const QWidget* page) {
    const QString text = LabelName(button->text());
    int same = 0;
    for (const QAbstractButton* other : page->findChildren<QAbstractButton*>())
        if (Usable(other, page) && LabelName(other->text()) == text) ++same;
    if (same < 2) return text;
    for (QGridLayout* grid : page->findChildren<QGridLayout*>()) {
        const int index = grid->indexOf(button);
        if (index < 0) continue;
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        const QLayoutItem* first = grid->itemAtPosition(row, 0);
        const QString rowName = first != nullptr ? LabelText(first->widget()) : QString();
        if (!rowName.isEmpty() && rowName != text)
            return text + QStringLiteral(" (") + rowName + QLatin1Char(')');
    }
    return text;
}

// The title of the group box that holds `field` within `root`, or empty.
QString GroupTitle(const QWidget* field, const QWidget* root) {
    for (const QWidget* widget = field->parentWidget(); widget != nullptr && widget != root;
         widget = widget->parentWidget())
        if (const auto* group = qobject_cast<const QGroupBox*>(widget)) return LabelName(group->title());
    return {};
}

// Loads the fields of a page or dialog with `load`, which gives the page or
// dialog, and places under `path` each member that a field the user can use
// there edits, unless the member has a place already.
void PlaceFields(const QString& path, const std::function<QWidget*()>& load, Places& places) {
    std::vector<std::pair<std::string, QWidget*>> bound;
    QWidget* root = nullptr;
    {
        const CDataExchange::BindingRecorder recorder(
            [&bound](std::string_view member, QWidget* field) { bound.emplace_back(member, field); });
        root = load();
    }
    // A label that names more than one field there (the "Width" of each
    // silo) is told apart by the title of the group that holds its field.
    std::map<QString, int> named;
    for (const auto& [member, field] : bound)
        if (Usable(field, root)) ++named[FieldLabel(field)];
    for (const auto& [member, field] : bound) {
        if (!Usable(field, root) || places.contains(member)) continue;
        const QString label = FieldLabel(field);
        if (label.isEmpty()) continue;
        QString place = path + QStringLiteral(", \"") + label + QLatin1Char('"');
        if (const QString group = GroupTitle(field, root); named[label] > 1 && !group.isEmpty())
            place += QStringLiteral(" in \"") + group + QLatin1Char('"');
        places.emplace(member, place);
    }
}

}  // namespace

Places FarmValuePlaces(const FarmRecord& farm) {
    Places places;
    for (const SheetEditors& editor : Editors()) {
        // The sheets and dialogs write into the record they edit: a copy.
        auto copy = std::make_unique<FarmRecord>(farm);
        const std::unique_ptr<CPropertySheet> sheet = editor.build(*copy);
        for (int i = 0; i < sheet->GetPageCount(); ++i) {
            CPropertyPage* page = sheet->GetPage(i);
            const QString pagePath = sheet->windowTitle() + QStringLiteral(" > ") + page->Caption();
            // A page loads its fields, then sets them up (hides, disables),
            // as when it is first shown.
            PlaceFields(
                pagePath,
                [page] {
                    page->OnSetActive();
                    return page;
                },
                places);
            for (const PageDialog& dialog : editor.dialogs) {
                QAbstractButton* button = dialog.button(*page);
                if (!Usable(button, page)) continue;
                std::unique_ptr<QDialog> opened;
                PlaceFields(
                    pagePath + QStringLiteral(" > ") + ButtonStep(button, page),
                    [&] {
                        opened = dialog.open(*copy, *page);
                        return opened.get();
                    },
                    places);
            }
        }
    }
    return places;
}

QString FarmValuePlaceFinder::Place(const FarmRecord& farm, std::string_view member) {
    if (m_farm == nullptr || std::memcmp(m_farm.get(), &farm, sizeof farm) != 0) {
        m_places = FarmValuePlaces(farm);
        if (m_farm == nullptr) m_farm = std::make_unique<FarmRecord>();
        std::memcpy(m_farm.get(), &farm, sizeof farm);
    }
    const auto found = m_places.find(member);
    return found != m_places.end() ? found->second : QString();
}
