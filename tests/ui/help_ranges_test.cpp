// The help pages of the input sheets and their dialogs against the dialogs'
// own checks, read as the help window shows them and tried on the dialogs:
// - every number field of a sheet or dialog has a row on its page, and every
//   row that says how a field is checked names its fields;
// - a row's Range "A-B" (", whole numbers" for an integer field) is taken at
//   both bounds and refused just beyond them (by the last decimal a number
//   field shows) with the framework's message
//   naming the same bounds after the field's label, the focus back in the
//   field; "N or more" is taken at N and far above it and refused just below
//   N; "above N" is refused at N and taken just above it and far above it;
//   a row may give other bounds for English units, "(C-D ... in English
//   units)", "(C or more ... in English units)", "(above C ... in English
//   units)";
// - "not checked" takes any number;
// - a page that says "No field has a range check" has no checked row, says
//   nothing else about checks outside its tables, and every range message it
//   quotes names the bounds of one of its rows.
// Each page is tried in metric and in English units.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "farmdata/farm_file.h"
#include "support/control_names.h"
#include "support/ui_support.h"
#include "ui/help.h"
#include "ui/num_edit.h"
#include "ui/sheets/animal_dialogs.h"
#include "ui/sheets/diet_dialogs.h"
#include "ui/sheets/feed_dialogs.h"
#include "ui/sheets/feed_sheet.h"
#include "ui/sheets/herd_sheet.h"
#include "ui/sheets/manure_dialogs.h"
#include "ui/sheets/manure_sheet.h"
#include "ui/sheets/pasture_quality.h"
#include "ui/sheets/silo_dialog.h"

using namespace ui_testing;
using namespace ui_testing::controls;

namespace {

// ---- The pages ------------------------------------------------------------------------------

struct PageRow {
    QString field;
    QString range;
};

struct PageText {
    std::vector<PageRow> rows;  // the rows of every table with a "Range" column
    QString prose;              // the text outside the tables
};

// Selects the cell from its first to its last cursor position and collapses every run of
// whitespace, line breaks inside the cell included, to one space. Cells that wrap or hold several
// paragraphs therefore compare equal to the one-line strings the tests write.
QString CellText(QTextTable* table, int row, int column) {
    const QTextTableCell cell = table->cellAt(row, column);
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText().simplified();
}

// The page of a topic as the help window lays it out. A table's field is
// its column "Field..." (the first one), else its first column.
PageText ReadPage(int topic) {
    // When the help file cannot be opened, the page comes back with no rows and no prose, and the
    // test then stops at its check that the page has a Range table.
    PageText page;
    QFile file(HelpPage(topic));
    if (!file.open(QIODevice::ReadOnly)) return page;
    QTextDocument document;
    // The HTML goes through QTextDocument, so tables become QTextTable frames and text is split
    // into blocks the way the help window renders it, not the way the raw markup reads.
    document.setHtml(QString::fromUtf8(file.readAll()));
    // Only the direct child frames of the root frame are visited, so a table nested inside another
    // frame gives no rows.
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (table == nullptr) continue;
        // Row 0 is taken as the header row. "Range" must match exactly, while the field column is
        // the first header that starts with "Field", so "Field name" counts.
        int fieldColumn = -1;
        int rangeColumn = -1;
        for (int column = 0; column < table->columns(); ++column) {
            const QString header = CellText(table, 0, column);
            if (header == QLatin1String("Range")) rangeColumn = column;
            if (fieldColumn < 0 && header.startsWith(QLatin1String("Field"))) fieldColumn = column;
        }
        // A table without a Range column adds no rows, but its text still stays out of the prose,
        // because the prose loop skips every block that lies in any table.
        if (rangeColumn < 0) continue;
        if (fieldColumn < 0) fieldColumn = 0;
        // Starts at 1 to skip the header row; every body row is kept, even one whose Range cell is
        // empty.
        for (int row = 1; row < table->rows(); ++row)
            page.rows.push_back({CellText(table, row, fieldColumn), CellText(table, row, rangeColumn)});
    }
    // Walks every block of the document and keeps only those outside all tables, joined with
    // spaces, so sentences from separate paragraphs do not run together.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (QTextCursor(block).currentTable() == nullptr) page.prose += block.text() + QLatin1Char(' ');
    page.prose = page.prose.simplified();
    return page;
}

// What a row's Range says of its fields.
struct RangeClaim {
    // Stays false both for "not checked" and for a cell that ReadClaim could not read; only bounds
    // set it.
    bool checked = false;
    // Set when "whole" appears anywhere in the cell, and it applies to both unit systems alike.
    bool integer = false;
    bool lowOpen[2] = {false, false};  // "above N"
    QString low[2], high[2];           // [metric, English]; no high: no upper bound
};

// Reads "A-B" at the start of a cell and keeps both numbers as typed, so messages can be compared
// as text. For example "0-100, whole numbers" gives "0" and "100", and "-5-10" gives "-5" and
// "10".
const QRegularExpression kRange(QStringLiteral("^(-?\\d[\\d.]*)-(-?\\d[\\d.]*)"));
const QRegularExpression kAtLeast(QStringLiteral("^(-?\\d[\\d.]*) or more"));
const QRegularExpression kAbove(QStringLiteral("^above (-?\\d[\\d.]*)"));
// Captures everything between an opening parenthesis and "in English units". For "0-50 kg (0-110
// lb in English units)" it captures "0-110 lb ", which ReadBounds then reads from its start.
const QRegularExpression kEnglish(QStringLiteral("\\(([^)]*)in English units"));

// The bounds at the start of `text` ("A-B", "N or more", "above N") into
// `claim`'s unit `system`; false when it starts with none of them.
bool ReadBounds(const QString& text, RangeClaim& claim, int system) {
    // "A-B" is tried first. "N or more" and "above N" cannot match it, because it needs a dash
    // right after the first number.
    if (const QRegularExpressionMatch range = kRange.match(text); range.hasMatch()) {
        claim.lowOpen[system] = false;
        claim.low[system] = range.captured(1);
        claim.high[system] = range.captured(2);
        return true;
    }
    if (const QRegularExpressionMatch atLeast = kAtLeast.match(text); atLeast.hasMatch()) {
        claim.lowOpen[system] = false;
        claim.low[system] = atLeast.captured(1);
        // Cleared because the English slot already holds a copy of the metric bounds. An English
        // "or more" after a metric "A-B" must not keep the metric upper bound.
        claim.high[system].clear();
        return true;
    }
    if (const QRegularExpressionMatch above = kAbove.match(text); above.hasMatch()) {
        claim.lowOpen[system] = true;
        claim.low[system] = above.captured(1);
        claim.high[system].clear();
        return true;
    }
    return false;
}

// True when the cell is a claim about checks: "not checked..." or bounds.
bool ReadClaim(const QString& cell, RangeClaim& claim) {
    // Reset first, because the caller may pass a map entry or a claim that already holds bounds
    // from an earlier row.
    claim = RangeClaim{};
    // A "not checked" cell counts as a claim with checked left false. The test then types
    // arbitrary numbers into its fields and expects each to pass.
    if (cell.startsWith(QLatin1String("not checked"))) return true;
    // Any other text, such as a note, is not a claim. The caller either ignores that row or fails
    // it, depending on whether the row describes fields.
    if (!ReadBounds(cell, claim, 0)) return false;
    claim.checked = true;
    claim.integer = cell.contains(QLatin1String("whole"));
    // The English bounds default to the metric ones, so a row without an English parenthesis tests
    // the same numbers in both systems.
    claim.lowOpen[1] = claim.lowOpen[0];
    claim.low[1] = claim.low[0];
    claim.high[1] = claim.high[0];
    if (const QRegularExpressionMatch english = kEnglish.match(cell); english.hasMatch())
        return ReadBounds(english.captured(1), claim, 1);
    return true;
}

// The framework's request for a value within a claim's bounds.
QString RangeMessage(bool integer, bool lowOpen, const QString& low, const QString& high) {
    // Rebuilds the framework's wording from the claim's strings. For example, integer with "0" and
    // "100" gives "Enter an integer between 0 and 100."; open "0" with no high gives "Enter a
    // number above 0."; "1" with no high gives "Enter a number of 1 or more."
    const QString what = integer ? QStringLiteral("an integer") : QStringLiteral("a number");
    if (high.isEmpty())
        return lowOpen ? QStringLiteral("Enter %1 above %2.").arg(what, low)
                       : QStringLiteral("Enter %1 of %2 or more.").arg(what, low);
    return QStringLiteral("Enter %1 between %2 and %3.").arg(what, low, high);
}

// ---- The dialogs ----------------------------------------------------------------------------

// A sheet or dialog open on its own copy of a farm.
struct Window {
    // Each window keeps its own copy of an example farm, changed freely before the dialog is
    // built. OpenWindow hands the Window out through a unique_ptr, so this member keeps its
    // address for the window's lifetime.
    FarmRecord farm{};
    std::unique_ptr<QDialog> dialog;
    // Plain dialogs keep 1; OpenSheet replaces it with the sheet's page count.
    int pages = 1;
    std::function<QWidget*(int page)> fields;  // shows a page: the widget that holds its fields
    std::function<bool(int page)> check;       // stores and checks a page's fields
};

// Wraps a property sheet. fields makes the requested page active and returns it, or nullptr when
// the page cannot be activated. check stores that one page through UpdateData(true).
template <typename Sheet>
void OpenSheet(Window& window) {
    auto* sheet = new Sheet(window.farm);
    window.dialog.reset(sheet);
    window.pages = sheet->GetPageCount();
    window.fields = [sheet](int page) -> QWidget* {
        return sheet->SetActivePage(page) ? sheet->GetPage(page) : nullptr;
    };
    window.check = [sheet](int page) { return sheet->GetPage(page)->UpdateData(true); };
}

template <typename Dialog>
void OpenDialog(Window& window, Dialog* dialog) {
    // InitDialog is called only for types derived from CDialog; other dialog types are used as
    // constructed.
    if constexpr (std::is_base_of_v<CDialog, Dialog>) dialog->InitDialog();
    window.dialog.reset(dialog);
    // A plain dialog has one page, so the page index is ignored and the dialog itself holds the
    // fields.
    window.fields = [dialog](int) -> QWidget* { return dialog; };
    window.check = [dialog](int) { return dialog->UpdateData(true); };
}

template <typename Dialog>
void OpenDialog(Window& window) {
    // Builds the dialog on window.farm, so the farm must already be copied and adjusted before
    // this is called, as OpenWindow does.
    OpenDialog(window, new Dialog(window.farm));
}

FarmRecord ExampleFarm(const char* name) {
    FarmRecord farm{};
    CNexulFarm reader;
    // FARM_EXAMPLES_DIR is pasted as a string literal in front of the file name.
    reader.Read(std::string(FARM_EXAMPLES_DIR "/") + name, &farm);
    return farm;
}

// Passed as both silo rows when the silo dialog is built in OpenWindow.
const float kSiloRow[7] = {0.0f, 6.0f, 20.0f, 0.0f, 0.0f, 0.0f, 0.0f};

// The sheets and dialogs by name, on an example farm of their kind.
std::unique_ptr<Window> OpenWindow(const std::string& name, int units) {
    // Function-local statics: each example farm is read once per process and shared by every test
    // row. Each window then takes its own copy.
    static const FarmRecord dairy = ExampleFarm("dairy_confined.frm");
    static const FarmRecord cowCalf = ExampleFarm("beef_cow_calf.frm");
    static const FarmRecord backgrounding = ExampleFarm("beef_backgrounding.frm");
    // Maps a window name, as used in Place::window, to the example farm it starts from and the
    // code that opens it.
    const std::map<std::string, std::pair<const FarmRecord*, std::function<void(Window&)>>> kinds = {
        {"dairy herd", {&dairy, OpenSheet<CHerdSheet>}},
        {"beef herd", {&cowCalf, OpenSheet<CHerdSheet>}},
        {"animal", {&dairy, [](Window& w) { OpenDialog<CDairyChar>(w); }}},
        {"breed", {&cowCalf, [](Window& w) { OpenDialog<CBeefChar>(w); }}},
        {"management", {&cowCalf, [](Window& w) { OpenDialog<CBeefMgmt>(w); }}},
        {"diet protein", {&dairy, [](Window& w) { OpenDialog<CDietProtein>(w); }}},
        {"diet", {&backgrounding, [](Window& w) { OpenDialog<CDiet>(w); }}},
        {"feed", {&dairy, OpenSheet<CPstSheet>}},
        {"produced feed",
         {&dairy,
          [](Window& w) {
              w.farm.ProducedFeedKind = 5;
              OpenDialog<CFeedParam>(w);
          }}},
        {"purchased feeds", {&dairy, [](Window& w) { OpenDialog<CFeedParameter>(w); }}},
        {"pasture quality", {&dairy, [](Window& w) { OpenDialog<CPastureQuality>(w); }}},
        {"silo",
         {&dairy,
          [](Window& w) { OpenDialog(w, new CSiloDlg(w.farm.UnitSystem, 1, kSiloRow, 3, kSiloRow)); }}},
        {"manure",
         {&dairy,
          [](Window& w) {
              // After the sheet is built, page 1 (the second system) is made active, so that its
              // combo boxes can be found and set.
              OpenSheet<CManSheet>(w);
              // The second system with bedding and a round store, so that
              // its bedding and store sizes can be typed in.
              QWidget* second = w.fields(1);
              for (const auto& [control, index] :
                   {std::pair{kSecondSystem.bedding, 1}, std::pair{kSecondSystem.storagePeriod, 1},
                    std::pair{kSecondSystem.storageType, 1}}) {
                  auto* combo = second->findChild<QComboBox*>(QLatin1String(control));
                  combo->setCurrentIndex(index);
                  // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is
                  // emitted here by hand to reach whatever the sheet does on a user's selection.
                  emit combo->activated(index);  // as a choice of the user's
              }
              // Returns the sheet to its first page, so the test starts from the page a user would
              // first see.
              w.fields(0);
          }}},
        {"digester", {&dairy, [](Window& w) { OpenDialog<CAnaDigester>(w); }}},
        {"compost",
         {&dairy,
          [](Window& w) {
              // A user-defined material: its four fields can be typed in.
              w.farm.AddedMaterial = 4;
              OpenDialog<CCompstWndrw>(w);
          }}},
    };
    auto window = std::make_unique<Window>();
    // at() throws for a name missing from the table, so every Place::window must be one of these
    // keys.
    const auto& [farm, open] = kinds.at(name);
    window->farm = *farm;
    // The test's units, 1 for metric and 2 for English, are set on the copy before the opener
    // runs, so the dialog is built in that system.
    window->farm.UnitSystem = static_cast<std::int8_t>(units);
    open(*window);
    // Shown before any check, so the widgets are in a live window. Store reads this dialog's
    // focusWidget after a refused value.
    window->dialog->show();
    return window;
}

// ---- Which fields each row describes ----------------------------------------------------------

struct Place {
    // A key of the table in OpenWindow.
    const char* window;
    // The sheet page index passed to Window::fields; always 0 for plain dialogs.
    int page;
    // The object name of the QLineEdit, found with findChild.
    const char* control;
};

struct DescribedFields {
    // Compared verbatim with the simplified text of the page's field cell, so spelling and
    // punctuation must match the page exactly.
    const char* field;  // the row's field, as the page reads
    std::vector<Place> places;
};

// One help page: its test-row name, the topic ReadPage opens, and the rows whose fields the test
// types into.
struct HelpPageFields {
    const char* name;
    int topic;
    std::vector<DescribedFields> rows;
};

// Shorthand for several controls on the same window and page.
std::vector<Place> On(const char* window, int page, std::initializer_list<const char*> controls) {
    std::vector<Place> places;
    for (const char* control : controls) places.push_back({window, page, control});
    return places;
}

// Built once and never freed, because pageAgainstItsDialogs_data stores pointers to its elements
// as test data. Those pointers must stay valid while the rows run.
const std::vector<HelpPageFields>& Pages() {
    static const std::vector<HelpPageFields> pages = {
        {"herd sheet",
         kHerdSheetHelpTopic,
         {
             {"Cows", On("dairy herd", 0, {herd::kCows})},
             {"Older heifers", On("dairy herd", 0, {herd::kOlderHeifers})},
             {"Young heifers", On("dairy herd", 0, {herd::kYoungHeifers})},
             {"Target milk production", On("dairy herd", 0, {herd::kMilkProduction})},
             {"First lactation animals", On("dairy herd", 0, {herd::kFirstLactation})},
             {"Protein level", On("dairy herd", 0, {herd::kProteinLevel})},
             {"Cows, Replacement heifers", On("beef herd", 0, {herd::kCows, herd::kOlderHeifers})},
             {"Stocker cattle, Finishing cattle", On("beef herd", 0, {herd::kStockers, herd::kFinishing})},
             {"First lactation cows", On("beef herd", 0, {herd::kFirstLactation})},
             {"Protein feeding level", On("beef herd", 0, {herd::kProteinLevel})},
             {"Miscellaneous electricity use",
              {{"dairy herd", 1, facilities::kMiscElectricity},
               {"beef herd", 1, facilities::kMiscElectricity}}},
             {"Solar system: Panels",
              {{"dairy herd", 1, facilities::kSolarPanels}, {"beef herd", 1, facilities::kSolarPanels}}},
             {"Barn methane capture",
              {{"dairy herd", 1, facilities::kMethaneCapture},
               {"beef herd", 1, facilities::kMethaneCapture}}},
         }},
        {"animal",
         DialogHelpTopic(kDairyCharTemplate),
         {
             {"Mature cow body weight", On("animal", 0, {animal::kBodyWeight})},
             {"Fat content of milk produced", On("animal", 0, {animal::kMilkFat})},
             {"Feed intake capacity", On("animal", 0, {animal::kIntakeCapacity})},
             {"Enteric methane, confined cattle", On("animal", 0, {animal::kConfinedMethane})},
             {"Enteric methane, grazing cattle", On("animal", 0, {animal::kGrazingMethane})},
             {"Feed efficiency", On("animal", 0, {animal::kFeedEfficiency})},
             {"Feed digestibility", On("animal", 0, {animal::kDigestibility})},
             {"Cattle mortality", On("animal", 0, {animal::kMortality})},
         }},
        {"breed",
         DialogHelpTopic(kBeefCharTemplate),
         {
             {"Mature cow shrunk body weight", On("breed", 0, {breed::kCowWeight})},
             {"Peak milk yield", On("breed", 0, {breed::kPeakMilk})},
             {"Calf birth weight", On("breed", 0, {breed::kBirthWeight})},
             {"Genetic influence on maintenance energy requirement", On("breed", 0, {breed::kMaintenance})},
             {"Genetic influence on fiber intake capacity", On("breed", 0, {breed::kFibreIntake})},
             {"Genetic factor for carcass leanness", On("breed", 0, {breed::kLeanness})},
         }},
        {"management options",
         DialogHelpTopic(kBeefMgmtTemplate),
         {
             {"Age at weaning", On("management", 0, {management::kWeaningAge})},
             {"Stocker period", On("management", 0, {management::kStockerPeriod})},
             {"Backgrounding period", On("management", 0, {management::kBackgroundingPeriod})},
             {"Finishing period", On("management", 0, {management::kFinishingPeriod})},
             {"Weaning", On("management", 0, {management::kWeaningWeight})},
             {"Initial finish", On("management", 0, {management::kInitialFinishWeight})},
             {"Final finish", On("management", 0, {management::kFinalFinishWeight})},
         }},
        {"diet crude protein",
         DialogHelpTopic(kDietProteinTemplate),
         {
             {"Early lactation group", On("diet protein", 0, {diet_protein::kGroups[0]})},
             {"Mid lactation group", On("diet protein", 0, {diet_protein::kGroups[1]})},
             {"Late lactation group", On("diet protein", 0, {diet_protein::kGroups[2]})},
             {"Dry cow group", On("diet protein", 0, {diet_protein::kGroups[3]})},
             {"Young heifer group", On("diet protein", 0, {diet_protein::kGroups[4]})},
             {"Older heifer group", On("diet protein", 0, {diet_protein::kGroups[5]})},
         }},
        {"beef diet",
         DialogHelpTopic(kDietTemplate),
         {
             {"Forage, Grain, Protein supplement 1, Protein supplemet 2, Animal/vegetable oil",
              On("diet", 0,
                 {diet::kBackgrounding[0], diet::kBackgrounding[1], diet::kBackgrounding[2],
                  diet::kBackgrounding[3], diet::kBackgrounding[4], diet::kFinishing[0], diet::kFinishing[1],
                  diet::kFinishing[2], diet::kFinishing[3], diet::kFinishing[4]})},
         }},
        {"feed sheet",
         kFeedSheetHelpTopic,
         {
             {"Produced Feeds: High quality silage, Low quality silage, High quality hay, Low quality hay, "
              "Corn silage, High moisture grain, Dry grain",
              On("feed", 0,
                 {feeds::kAmounts[0], feeds::kAmounts[1], feeds::kAmounts[2], feeds::kAmounts[3],
                  feeds::kAmounts[4], feeds::kAmounts[5], feeds::kAmounts[6]})},
             {"Annual pasture available", On("feed", 1, {pasture::kPastureAvailable})},
             {"Nitrification adjustment", On("feed", 1, {pasture::kNitrification})},
             {"Expected annual sequistration", On("feed", 1, {pasture::kSequestration})},
         }},
        {"produced feed",
         DialogHelpTopic(kFeedParamTemplate),
         {
             {"Crude protein", On("produced feed", 0, {produced_feed::kCrudeProtein})},
             {"Degradable protein", On("produced feed", 0, {produced_feed::kDegradableProtein})},
             {"Acid detergent insoluble protein", On("produced feed", 0, {produced_feed::kAdip})},
             {"Net energy of lactation", On("produced feed", 0, {produced_feed::kNetEnergy})},
             {"Neutral detergent fiber", On("produced feed", 0, {produced_feed::kNdf})},
             {"Irrigation water use", On("produced feed", 0, {produced_feed::kIrrigation})},
         }},
        {"purchased feeds",
         DialogHelpTopic(kFeedParameterTemplate),
         {
             {"Crude protein", On("purchased feeds", 0, {purchased_feed::kCrudeProtein})},
             {"Degradable protein", On("purchased feeds", 0, {purchased_feed::kDegradableProtein})},
             {"Acid detergent insoluble protein", On("purchased feeds", 0, {purchased_feed::kAdip})},
             {"Net energy of lactation", On("purchased feeds", 0, {purchased_feed::kNetEnergy})},
             {"Neutral detergent fiber", On("purchased feeds", 0, {purchased_feed::kNdf})},
             {"Maximum fed", On("purchased feeds", 0, {purchased_feed::kMaximumFed})},
             {"Carbon footprint", On("purchased feeds", 0, {purchased_feed::kCarbonFootprint})},
             {"Water use footprint", On("purchased feeds", 0, {purchased_feed::kWaterFootprint})},
         }},
        {"pasture quality",
         DialogHelpTopic(kPastureQualityTemplate),
         {
             {"Crude protein", On("pasture quality", 0, {pasture_quality::kCrudeProtein})},
             {"Degradable protein", On("pasture quality", 0, {pasture_quality::kDegradableProtein})},
             {"Acid detergent insoluble protein", On("pasture quality", 0, {pasture_quality::kAdip})},
             {"Net energy of lactation", On("pasture quality", 0, {pasture_quality::kNetEnergy})},
             {"Total digestible nutrients", On("pasture quality", 0, {pasture_quality::kTdn})},
             {"Neutral detergent fiber", On("pasture quality", 0, {pasture_quality::kNdf})},
             {"Irrigation water use (Water use)", On("pasture quality", 0, {pasture_quality::kIrrigation})},
         }},
        {"silo",
         DialogHelpTopic(kSiloDlgTemplate),
         {
             {"Dimensions of Silo 1 and Silo 2",
              On("silo", 0,
                 {silo::kDimensions[0], silo::kDimensions[1], silo::kDimensions[2], silo::kDimensions[3]})},
         }},
        {"manure sheet",
         kManureSheetHelpTopic,
         {
             {"Amount of bedding per mature animal",
              {{"manure", 0, kFirstSystem.beddingAmount}, {"manure", 1, kSecondSystem.beddingAmount}}},
             {"Average diameter, Average depth",
              {{"manure", 0, kFirstSystem.diameter},
               {"manure", 0, kFirstSystem.depth},
               {"manure", 1, kSecondSystem.diameter},
               {"manure", 1, kSecondSystem.depth}}},
             {"Manure solids removed (first system)", On("manure", 0, {first_system::kSolidsRemoved})},
             {"Portion handled in secondary system (second system)",
              On("manure", 1, {second_system::kShare})},
             {"Manure imported to farm", On("manure", 2, {import_export::kImported})},
             {"Dry matter content", On("manure", 2, {import_export::kDryMatter})},
             {"Nitrogen content", On("manure", 2, {import_export::kNitrogen})},
             {"Organic nitrogen content", On("manure", 2, {import_export::kOrganicNitrogen})},
             {"Phosphorus content", On("manure", 2, {import_export::kPhosphorus})},
             {"Potassium content", On("manure", 2, {import_export::kPotassium})},
             {"Manure exported from farm", On("manure", 2, {import_export::kExported})},
         }},
        {"digester",
         DialogHelpTopic(kAnaDigesterTemplate),
         {
             {"Biogas leakage rate", On("digester", 0, {digester::kLeakage})},
             {"Volatile solids conversion efficiency", On("digester", 0, {digester::kConversion})},
             {"Electric generation capacity", On("digester", 0, {digester::kCapacity})},
             {"Electric generation efficiency", On("digester", 0, {digester::kGeneration})},
             {"Run time efficiency", On("digester", 0, {digester::kRunTime})},
             {"Biogas used for water heating", On("digester", 0, {digester::kWaterHeating})},
         }},
        {"compost",
         DialogHelpTopic(kCompstWndrwTemplate),
         {
             {"Nitrogen content", On("compost", 0, {compost::kNitrogen})},
             {"Carbon to nitrogen ratio", On("compost", 0, {compost::kCarbonNitrogen})},
             {"Moisture content", On("compost", 0, {compost::kMoisture})},
             {"Bulk density", On("compost", 0, {compost::kDensity})},
         }},
    };
    // Any field string here that the page lacks, or has twice, fails the test row for that page.
    return pages;
}

// What storing a page does with a value typed into one of its fields.
struct Outcome {
    // The return value of the window's check for the page.
    bool passed = false;
    // Every message logged while the check ran; an accepted value must leave this empty.
    QStringList messages;
    // Whether the dialog's focus ended on the typed field, which a refused value requires.
    bool focusInField = false;
};

// Types one value, stores the page and records what happened, then puts the field's earlier text
// back so the next value starts from the untouched state. The restored text is not stored again.
Outcome Store(Window& window, int page, QLineEdit* field, const QString& typed) {
    const QString kept = field->text();
    Outcome outcome;
    {
        MessageLog log;
        field->setText(typed);
        outcome.passed = window.check(page);
        outcome.messages = log.messages();
    }
    // Read after the check but before the text is restored, so it reflects where the refusal left
    // the focus.
    outcome.focusInField = window.dialog->focusWidget() == field;
    field->setText(kept);
    return outcome;
}

// The failure text, naming the row, where the field sits and what was typed, such as "Cows" (dairy
// herd, page 0, <control>) with 5.
QString Describe(const char* field, const Place& place, const QString& typed) {
    return QStringLiteral("\"%1\" (%2, page %3, %4) with %5")
        .arg(QLatin1String(field), QLatin1String(place.window))
        .arg(place.page)
        .arg(QLatin1String(place.control), typed);
}

// A value a little beyond a bound, as a field of `decimals` takes it: by 1
// for whole numbers (or in a field that shows whole numbers, which takes no
// fraction), by the last decimal a number field shows, else by a thousandth
// of the bound (at least 0.001).
QString Beyond(const QString& bound, bool integer, int decimals, double direction) {
    // Worked numbers: "100" as an integer gives step 1, so 101 above and 99 below. "0" with 2
    // decimals gives step 0.01, so -0.01 below. "2500" in a field that is not a CNumEdit (decimals
    // -1) gives step 2.5, so 2502.5 above. "0.5" there gives step 0.001, so 0.499 below.
    const double value = bound.toDouble();
    double step = std::max(std::abs(value), 1.0) * 1e-3;
    if (integer || decimals == 0) {
        step = 1.0;
    } else if (decimals > 0) {
        step = std::pow(10.0, -decimals);
    }
    // Ten significant digits print the sum without binary noise, so 0.1 plus 0.2 is typed as 0.3.
    return QString::number(value + direction * step, 'g', 10);
}

}  // namespace

// Lets a pointer to a page be stored in a QTest data column and read back with QFETCH.
Q_DECLARE_METATYPE(const HelpPageFields*)

class HelpRangesTest : public QObject {
    Q_OBJECT

private slots:
    // One test row per help page and unit system, named for example "herd sheet, metric". The
    // units column carries 1 for metric and 2 for English.
    void pageAgainstItsDialogs_data() {
        QTest::addColumn<const HelpPageFields*>("page");
        QTest::addColumn<int>("units");
        for (const HelpPageFields& page : Pages())
            for (int units : {1, 2})
                QTest::newRow(QStringLiteral("%1, %2")
                                  .arg(QLatin1String(page.name), units == 1 ? "metric" : "English")
                                  .toLatin1())
                    << &page << units;
    }
    // Reads the page, checks its rows and prose against the described fields, opens the windows
    // those fields live on, and then types values at each claimed bound. Each stage can stop the
    // row before the next.
    void pageAgainstItsDialogs() {
        QFETCH(const HelpPageFields*, page);
        QFETCH(int, units);
        const PageText text = ReadPage(page->topic);
        QVERIFY2(!text.rows.empty(), "the page has no table with a Range column");

        // Each described row stands once on the page, with a claim.
        std::map<std::string, RangeClaim> claims;
        // Each described row must appear exactly once among the page's Range rows, and its cell
        // must read as a claim. claims gets one entry per described row, keyed by the row's field
        // text.
        for (const DescribedFields& described : page->rows) {
            int found = 0;
            for (const PageRow& row : text.rows) {
                if (row.field != QLatin1String(described.field)) continue;
                ++found;
                // claims[...] creates the entry before ReadClaim fills it, so a described row
                // found twice keeps the claim of its last copy. The count check below still fails
                // that case.
                QVERIFY2(ReadClaim(row.range, claims[described.field]),
                         qPrintable(QStringLiteral("\"%1\": a number field's Range is \"not checked\" or "
                                                   "its bounds, not \"%2\"")
                                        .arg(row.field, row.range)));
            }
            QVERIFY2(found == 1, qPrintable(QStringLiteral("\"%1\" stands %2 times on the page")
                                                .arg(QLatin1String(described.field))
                                                .arg(found)));
        }
        // Every row that claims something describes fields.
        for (const PageRow& row : text.rows) {
            // Rows whose Range reads as neither "not checked" nor bounds, such as notes, are
            // skipped. Any other row must be one of the described rows, or the page claims a check
            // on nothing.
            RangeClaim claim;
            if (!ReadClaim(row.range, claim)) continue;
            QVERIFY2(claims.count(row.field.toStdString()) == 1,
                     qPrintable(QStringLiteral("\"%1\" (%2) describes no field").arg(row.field, row.range)));
        }

        // The prose: "No field has a range check" holds for every row, and
        // nothing else about checks is said outside the tables.
        const bool noChecks = text.prose.contains(QLatin1String("No field has a range check"));
        // The sentence binds every described row: with it present, any row with bounds fails.
        if (noChecks)
            for (const auto& [field, claim] : claims)
                QVERIFY2(!claim.checked, qPrintable(QString::fromStdString(field) + " is checked"));
        // The sentence itself is cut out first, so its own words do not trip the search for other
        // talk about checks. The search that follows ignores case.
        QString rest = text.prose;
        rest.remove(QStringLiteral("No field has a range check"));
        for (const char* phrase : {"not checked", "range check"})
            QVERIFY2(!rest.contains(QLatin1String(phrase), Qt::CaseInsensitive),
                     qPrintable(QStringLiteral("the page speaks of \"%1\" outside its tables: %2")
                                    .arg(QLatin1String(phrase), text.prose)));
        // Each range message the page quotes is that of one of its rows.
        static const QRegularExpression quoted(QStringLiteral(
            "Enter (?:a number|an integer) (?:between -?[\\d.]+ and -?\\d+(?:\\.\\d+)?|of -?[\\d.]+ or "
            "more|above -?\\d+(?:\\.\\d+)?)\\."));
        // Finds each sentence in the prose shaped like a framework message, such as "Enter a
        // number between 0 and 100." Each must equal the message rebuilt from some checked claim
        // in either unit system. Claims that are not checked are skipped, since they have no
        // bounds.
        for (auto it = quoted.globalMatch(text.prose); it.hasNext();) {
            const QRegularExpressionMatch message = it.next();
            bool known = false;
            for (const auto& [field, claim] : claims)
                for (int system = 0; system < 2; ++system)
                    known =
                        known || (claim.checked &&
                                  message.captured(0) == RangeMessage(claim.integer, claim.lowOpen[system],
                                                                      claim.low[system], claim.high[system]));
            QVERIFY2(known, qPrintable(QStringLiteral("\"%1\" is no row's range").arg(message.captured(0))));
        }

        // The dialogs, in this test's unit system.
        std::map<std::string, std::unique_ptr<Window>> windows;
        // Keys like "manure/1" paired with a control name. The completeness check below looks up
        // each visible field here.
        std::set<std::pair<std::string, std::string>> described;  // window/page, control
        for (const DescribedFields& row : page->rows)
            for (const Place& place : row.places) {
                // Each window is opened once per test row, however many fields or rows refer to
                // it.
                auto& window = windows[place.window];
                if (!window) window = OpenWindow(place.window, units);
                described.insert(
                    {QStringLiteral("%1/%2").arg(place.window).arg(place.page).toStdString(), place.control});
            }
        // Every number field of the windows has its row; untouched values pass.
        for (auto& [name, window] : windows)
            for (int index = 0; index < window->pages; ++index) {
                // Switches a sheet to this page before its fields are searched, and fails the row
                // when the page cannot be shown.
                QWidget* fields = window->fields(index);
                QVERIFY2(fields != nullptr, name.c_str());
                {
                    MessageLog log;
                    // The example farm's own values must store on every page without a message.
                    // Otherwise the refusals tested later could stem from a value the test never
                    // typed.
                    QVERIFY2(window->check(index), qPrintable(log.messages().join('\n')));
                }
                const std::string where = name + "/" + std::to_string(index);
                // Any visible, editable QLineEdit on a page, CNumEdit fields included, must be
                // some row's Place. Hidden or read-only fields are exempt.
                for (const QLineEdit* edit : fields->findChildren<QLineEdit*>()) {
                    if (edit->isHidden() || edit->isReadOnly()) continue;
                    QVERIFY2(described.count({where, edit->objectName().toStdString()}) == 1,
                             qPrintable(QStringLiteral("%1 %2 has no row on the page")
                                            .arg(QString::fromStdString(where), edit->objectName())));
                }
            }

        // Each field does what its row says.
        const int system = units - 1;
        for (const DescribedFields& row : page->rows) {
            // at() cannot miss here, because every described row received an entry in the first
            // loop or the row has already stopped.
            const RangeClaim& claim = claims.at(row.field);
            for (const Place& place : row.places) {
                Window& window = *windows.at(place.window);
                QWidget* fields = window.fields(place.page);
                auto* field = fields->findChild<QLineEdit*>(QLatin1String(place.control));
                QVERIFY2(field != nullptr, place.control);
                // A value is taken when the check passes and logs nothing at all.
                auto taken = [&](const QString& typed) {
                    const Outcome outcome = Store(window, place.page, field, typed);
                    QVERIFY2(
                        outcome.passed && outcome.messages.isEmpty(),
                        qPrintable(Describe(row.field, place, typed) + ": " + outcome.messages.join('\n')));
                };
                if (!claim.checked) {
                    for (const char* typed : {"0", "-5", "987654"}) taken(QLatin1String(typed));
                    // A failing QVERIFY2 inside the lambda returns only from the lambda, so the
                    // test row is stopped here explicitly.
                    if (QTest::currentTestFailed()) return;
                    continue;
                }
                const auto* number = qobject_cast<const CNumEdit*>(field);
                // -1 marks a field that is not a CNumEdit, which Beyond treats by a thousandth of
                // the bound. A CNumEdit with a negative Decimals() counts as showing whole numbers
                // and is stepped by 1.
                const int decimals = number != nullptr ? std::max(number->Decimals(), 0) : -1;
                const QString& low = claim.low[system];
                const QString& high = claim.high[system];
                const bool lowOpen = claim.lowOpen[system];
                const QString message = RangeMessage(claim.integer, lowOpen, low, high);
                // A refused value must fail the check with exactly one message, of the form
                // "<label>: <message>", and leave the focus in the field.
                auto refused = [&](const QString& typed) {
                    const Outcome outcome = Store(window, place.page, field, typed);
                    // The message names the field before the range.
                    QVERIFY2(!outcome.passed && outcome.messages.size() == 1 &&
                                 outcome.messages.front().endsWith(QStringLiteral(": ") + message),
                             qPrintable(Describe(row.field, place, typed) + ": expected \"" + message +
                                        "\", got \"" + outcome.messages.join('\n') + "\""));
                    QVERIFY2(outcome.focusInField, qPrintable(Describe(row.field, place, typed)));
                };
                // For "above 0" with 2 decimals, 0 must be refused and 0.01 taken.
                if (lowOpen) {
                    refused(low);
                    taken(Beyond(low, claim.integer, decimals, 1.0));
                } else {
                    taken(low);
                    // For "0-100, whole numbers", 0 must be taken and -1 refused.
                    refused(Beyond(low, claim.integer, decimals, -1.0));
                }
                // Stops before the upper bound is tried, for the same reason as the check in the
                // unchecked case.
                if (QTest::currentTestFailed()) return;
                if (high.isEmpty()) {
                    // No upper bound: far above the low bound passes.
                    taken(QString::number(std::max(low.toDouble(), 0.0) * 1000.0 + 987654.0, 'g', 10));
                } else {
                    // The upper bound itself must be taken, and just above it refused; for "0-100,
                    // whole numbers" that means 100 taken and 101 refused.
                    taken(high);
                    refused(Beyond(high, claim.integer, decimals, 1.0));
                }
                if (QTest::currentTestFailed()) return;
            }
        }
    }
};

// Supplies main, which creates the application object and runs the slots. Each data row of
// pageAgainstItsDialogs runs as its own case.
QTEST_MAIN(HelpRangesTest)
#include "help_ranges_test.moc"
