// CFeedParam and CFeedParameter: the feed characteristics dialogs.
// Called by: CPasture1. Calls: CDataExchange, CNumEdit, the sheet controls
// (sheet_controls.h), FarmMember, the help service.
#include "ui/sheets/feed_dialogs.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cstring>

#include "records/records.h"
#include "ui/help.h"
#include "ui/num_edit.h"
#include "ui/sheets/sheet_controls.h"

namespace {

using sheets::Named;

// Row values of the characteristics, in the order of the fields 1184-1191
// (the produced-feed dialog shows the first five and the irrigation, value 8).
enum RowValue {
    kCrudeProtein = 1,
    kNetEnergy = 2,
    kNdf = 3,
    kDegradableProtein = 5,
    kAdip = 6,
    kCarbonFootprint = 7,
    kWaterUse = 8,
    kMaximumFed = 11,
};

// The property rows in the FarmRecord: supplement n of a list, or other feed
// n (FeedProperties rows 8-10, lines 79-81).
float& RowValueOf(FarmRecord& farm, int list, int item, int value) {
    switch (list) {
        case CFeedParameter::kCrudeProteinList:
            return farm.CrudeProteinSupplements(value, item);
        case CFeedParameter::kUndegradableList:
            return farm.UndegradableSupplements(value, item);
        default:
            return farm.FeedProperties(7 + item, value);
    }
}

// The farm-file member of RowValueOf(farm, list, item, value).
std::string RowMember(int list, int item, int value) {
    switch (list) {
        case CFeedParameter::kCrudeProteinList:
            return FarmMember("CrudeProteinSupplements", value, item);
        case CFeedParameter::kUndegradableList:
            return FarmMember("UndegradableSupplements", value, item);
        default:
            return FarmMember("FeedProperties", 7 + item, value);
    }
}

// A number field of a feed dialog with its label and unit.
CNumEdit* AddField(QWidget* dialog, QGridLayout* grid, int id, int decimals, const QString& label,
                   QLabel* unit) {
    // Builds a labelled number field with `decimals` places on a new row below the grid's last
    // one. The unit label comes from the caller, so a caller can keep it and set its text by
    // units, as the energy and irrigation units do.
    CNumEdit* edit = sheets::NumberField(dialog, id, decimals);
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(label, dialog), row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(unit, row, 2);
    return edit;
}

// Enter in a dialog without a default button: a focused button is pressed
// (true), elsewhere the caller moves the focus to the next control (false).
bool PressFocusedButton(const QDialog* dialog) {
    // The isAncestorOf check makes sure only a button inside this dialog is clicked. A focused
    // button in another window falls through to the focus move.
    auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
    if (button == nullptr || !dialog->isAncestorOf(button)) return false;
    button->click();
    return true;
}

// Both keys count as Enter: the main Return key and the keypad Enter.
bool IsEnter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

}  // namespace

// The order gives the item numbers 1-6 of the crude-protein supplement rows. CFeedParameter
// appends the user's own name as item 7. The list is built once, on the first call.
const QStringList& CrudeProteinSupplementNames() {
    static const QStringList names = {"Canola seed meal",  "Corn gluten meal",  "Cotton seed meal",
                                      "Soybean meal, 44%", "Soybean meal, 48%", "Urea"};
    return names;
}

// Items 1-11 of the undegradable-protein rows. CFeedParameter adds the user's own name as item 12.
const QStringList& UndegradableSupplementNames() {
    static const QStringList names = {"Blood meal",        "Brewers grain",        "Corn gluten meal, 60%",
                                      "Cotton seed",       "Distillers grain",     "Feather meal",
                                      "Fish meal",         "Meat and bone meal",   "Soybean meal, expellers",
                                      "Soybean seed, raw", "Soybean seed, roasted"};
    return names;
}

// Items 1-3 of the other feeds, which are FeedProperties rows 8-10. CFeedParameter renames the
// first one when the farm's OtherSupplement is 0.
const QStringList& OtherFeedNames() {
    static const QStringList names = {"Grain", "Forage", "Animal/vegetable oil"};
    return names;
}

// ---- CFeedParam ---------------------------------------------------------------------------

QString CFeedParam::FeedName(int kind) {
    // Kind k shows kNames[k - 1], so kind 5 shows "Corn Silage". A kind outside 1-7 gets the fixed
    // text of the fallback.
    static const char* const kNames[7] = {"High Quality Silage", " Low Quality Silage", "  High Quality Hay",
                                          "  Low Quality Hay",   "    Corn Silage",     "High Moisture Grain",
                                          "     Dry Grain"};
    if (kind < 1 || kind > 7) return QStringLiteral("Low Quality Silage");
    return QLatin1String(kNames[kind - 1]);
}

// The kind is read from ProducedFeedKind once, here. CPasture1 writes that field just before it
// builds the dialog. For a kind outside 1-7 the record is not read, and the value members keep
// their defaults.
CFeedParam::CFeedParam(FarmRecord& farm, QWidget* parent)
    : CDialog(parent),
      m_kind(farm.ProducedFeedKind),
      m_englishUnits(farm.UnitSystem == UnitSystemCode::English),
      m_farm(farm) {
    setWindowTitle(QStringLiteral("Feed Characteristics"));
    InstallDialogHelp(this, kFeedParamTemplate);
    if (KnownKind()) {
        m_crudeProtein = farm.FeedProperties(m_kind, kCrudeProtein);
        m_degradableProtein = farm.FeedProperties(m_kind, kDegradableProtein);
        m_adip = farm.FeedProperties(m_kind, kAdip);
        const float energy = farm.FeedProperties(m_kind, kNetEnergy);
        // Load takes the record value and the shown value. In English units, energy per kilogram
        // is divided by pounds per kilogram to give energy per pound.
        m_netEnergy.Load(energy, m_englishUnits ? energy / kPoundsPerKilogram : energy);
        m_ndf = farm.FeedProperties(m_kind, kNdf);
        const float water = farm.FeedProperties(m_kind, kWaterUse);
        // Irrigation depth in centimetres is multiplied by inches per centimetre to show inches.
        m_irrigation.Load(water, m_englishUnits ? water * kInchesPerCentimetre : water);
    }

    m_feedName = Named(new QLabel(FeedName(m_kind), this), 1251);
    QFont bold = m_feedName->font();
    bold.setBold(true);
    m_feedName->setFont(bold);
    m_energyUnit = Named(new QLabel(m_englishUnits ? "Mcal/lb DM" : "Mcal/kg DM", this), 1249);
    m_irrigationUnit = Named(new QLabel(m_englishUnits ? "inches" : "cm", this), 1151);
    auto* grid = new QGridLayout;
    // The edits go in screen order: crude protein, degradable protein, ADIP, energy, NDF,
    // irrigation. That order differs from the row values 1, 5, 6, 2, 3, 8. DoDataExchange and OnOK
    // pair each edit with its value by this index, so a reordered field must be changed in all
    // three places.
    m_edits[0] = AddField(this, grid, 1184, 2, "Crude protein", new QLabel("% DM", this));
    m_edits[1] = AddField(this, grid, 1185, 2, "Degradable protein", new QLabel("% CP", this));
    m_edits[2] = AddField(this, grid, 1186, 2, "Acid detergent insoluble protein", new QLabel("% CP", this));
    m_edits[3] = AddField(this, grid, 1187, 3, "Net energy of lactation", m_energyUnit);
    m_edits[4] = AddField(this, grid, 1188, 2, "Neutral detergent fiber", new QLabel("% DM", this));
    m_edits[5] = AddField(this, grid, 1189, 1, "Irrigation water use", m_irrigationUnit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_feedName, 0, Qt::AlignHCenter);
    layout->addLayout(grid);
    // No default button: Enter moves on (keyPressEvent).
    layout->addLayout(sheets::OkCancelRow(this, 1004, false, m_okButton, m_cancelButton));
    connect(m_okButton, &QPushButton::clicked, this, &CFeedParam::OnOK);
}

void CFeedParam::DoDataExchange(CDataExchange& dx) {
    // Each field within the range the farm file holds the feed's value to.
    auto range = [&](int value, double shownPerRecordUnit = 1.0) {
        // For an unknown kind no member is named, so the fields carry no range. shownPerRecordUnit
        // must match the conversion used at Load: 1/kPoundsPerKilogram for energy and
        // kInchesPerCentimetre for irrigation.
        if (KnownKind()) dx.FarmRange(FarmMember("FeedProperties", m_kind, value), shownPerRecordUnit);
    };
    dx.Text(m_edits[0], m_crudeProtein);
    range(kCrudeProtein);
    dx.Text(m_edits[1], m_degradableProtein);
    range(kDegradableProtein);
    dx.Text(m_edits[2], m_adip);
    range(kAdip);
    dx.Text(m_edits[3], m_netEnergy);
    range(kNetEnergy, m_englishUnits ? 1.0 / kPoundsPerKilogram : 1.0);
    dx.Text(m_edits[4], m_ndf);
    range(kNdf);
    dx.Text(m_edits[5], m_irrigation);
    range(kWaterUse, m_englishUnits ? kInchesPerCentimetre : 1.0);
}

void CFeedParam::keyPressEvent(QKeyEvent* event) {
    // Every key other than Enter, Escape included, goes to the base dialog.
    if (!IsEnter(event)) {
        CDialog::keyPressEvent(event);
        return;
    }
    // The event is accepted here so the base dialog does not handle the same Enter again.
    if (!PressFocusedButton(this)) focusNextChild();
    event->accept();
}

void CFeedParam::OnOK() {
    // When a field holds no number or is out of range, UpdateData fails and the dialog stays open
    // with nothing written. Otherwise it closes and then writes the row; for an unknown kind it
    // closes without writing.
    if (!UpdateData(true)) return;
    accept();
    if (!KnownKind()) return;
    m_farm.FeedProperties(m_kind, kCrudeProtein) = m_crudeProtein;
    m_farm.FeedProperties(m_kind, kDegradableProtein) = m_degradableProtein;
    m_farm.FeedProperties(m_kind, kAdip) = m_adip;
    // Store gets the shown value converted back to record units. Mcal per pound times pounds per
    // kilogram gives Mcal per kilogram.
    m_farm.FeedProperties(m_kind, kNetEnergy) =
        m_netEnergy.Store(m_englishUnits ? m_netEnergy.shown * kPoundsPerKilogram : m_netEnergy.shown);
    m_farm.FeedProperties(m_kind, kNdf) = m_ndf;
    // Inches divided by inches per centimetre gives centimetres back for the record.
    m_farm.FeedProperties(m_kind, kWaterUse) =
        m_irrigation.Store(m_englishUnits ? m_irrigation.shown / kInchesPerCentimetre : m_irrigation.shown);
}

// ---- CFeedParameter -------------------------------------------------------------------------

CFeedParameter::CFeedParameter(FarmRecord& farm, QWidget* parent)
    : CDialog(parent), m_englishUnits(farm.UnitSystem == UnitSystemCode::English), m_farm(farm) {
    setWindowTitle(QStringLiteral("Feed Characteristics"));
    InstallDialogHelp(this, kFeedParameterTemplate);
    // The whole fixed-size buffers are copied, and OnOK copies them back into the record the same
    // way.
    std::memcpy(m_userCrudeProteinName, farm.UserCrudeProteinName, sizeof m_userCrudeProteinName);
    std::memcpy(m_userUndegradableName, farm.UserUndegradableName, sizeof m_userUndegradableName);

    // The names: the listed supplements and the user's own, the other feeds.
    auto userName = [](const char* name) {
        // strnlen caps the length at kSupplementNameLength, so a name that fills the buffer with
        // no terminating zero still reads correctly.
        return QString::fromLatin1(name, static_cast<int>(strnlen(name, kSupplementNameLength)));
    };
    // The list sizes are 7, 12 and 3, and m_feeds[list] is filled to the same sizes below, so
    // position i in a list is feed item i + 1.
    m_names[kCrudeProteinList] = CrudeProteinSupplementNames();
    m_names[kCrudeProteinList] << userName(m_userCrudeProteinName);
    m_names[kUndegradableList] = UndegradableSupplementNames();
    m_names[kUndegradableList] << userName(m_userUndegradableName);
    m_names[kOtherList] = OtherFeedNames();
    // With OtherSupplement 0, the first other feed is shown as "High quality forage". That matches
    // the first choice of the Feeds page's Other combo.
    if (farm.OtherSupplement == 0) m_names[kOtherList][0] = QStringLiteral("High quality forage");

    // Every feed's values, in display units.
    const float energyFactor = m_englishUnits ? kPoundsPerKilogram : 1.0f;
    for (int list = 0; list < 3; ++list) {
        // item runs from 1 to the size of the name list, which are the item numbers RowValueOf
        // expects. Item i lands at index i - 1 of m_feeds[list].
        for (int item = 1; item <= m_names[list].size(); ++item) {
            Feed feed;
            feed.crudeProtein.Load(RowValueOf(farm, list, item, kCrudeProtein));
            feed.degradableProtein.Load(RowValueOf(farm, list, item, kDegradableProtein));
            feed.adip.Load(RowValueOf(farm, list, item, kAdip));
            const float energy = RowValueOf(farm, list, item, kNetEnergy);
            feed.netEnergy.Load(energy, energy / energyFactor);
            feed.ndf.Load(RowValueOf(farm, list, item, kNdf));
            const float most = RowValueOf(farm, list, item, kMaximumFed);
            feed.maximumFed.Load(most, most * energyFactor);
            feed.carbonFootprint.Load(RowValueOf(farm, list, item, kCarbonFootprint));
            feed.waterFootprint.Load(RowValueOf(farm, list, item, kWaterUse));
            m_feeds[list].append(feed);
        }
    }

    // The arrays are indexed by the List values: crude protein 0, undegradable 1, other 2.
    static const int kListIds[3] = {1247, 1246, 1209};
    static const int kLabelIds[3] = {1253, 1254, 1255};
    static const char* const kListLabels[3] = {"Crude protein", "Less degradable protein", "Other feed"};
    for (int list = 0; list < 3; ++list) {
        m_lists[list] = Named(new QListWidget(this), kListIds[list]);
        m_listLabels[list] = Named(new QLabel(QLatin1String(kListLabels[list]), this), kLabelIds[list]);
    }
    m_feedName = Named(new QLabel(this), 1248);
    QFont bold = m_feedName->font();
    bold.setBold(true);
    m_feedName->setFont(bold);
    const bool e = m_englishUnits;
    m_unitLabels[0] = Named(new QLabel(e ? "Mcal/lb DM" : "Mcal/kg DM", this), 1249);
    m_unitLabels[1] = Named(new QLabel(e ? "lb DM/cow/day" : "kg DM/cow/day", this), 1250);
    m_unitLabels[2] = Named(new QLabel(e ? "lb CO2e/lb DM" : "kg CO2e/kg DM", this), 1251);
    m_unitLabels[3] = Named(new QLabel(e ? "lb H2O/lb DM" : "kg H2O/kg DM", this), 1252);
    auto* grid = new QGridLayout;
    m_edits[0] = AddField(this, grid, 1184, 2, "Crude protein", new QLabel("% DM", this));
    m_edits[1] = AddField(this, grid, 1185, 2, "Degradable protein", new QLabel("% CP", this));
    m_edits[2] = AddField(this, grid, 1186, 2, "Acid detergent insoluble protein", new QLabel("% CP", this));
    m_edits[3] = AddField(this, grid, 1187, 3, "Net energy of lactation", m_unitLabels[0]);
    m_edits[4] = AddField(this, grid, 1188, 2, "Neutral detergent fiber", new QLabel("% DM", this));
    m_edits[5] = AddField(this, grid, 1189, 3, "Maximum fed", m_unitLabels[1]);
    m_edits[6] = AddField(this, grid, 1190, 3, "Carbon footprint", m_unitLabels[2]);
    m_edits[7] = AddField(this, grid, 1191, 2, "Water use footprint", m_unitLabels[3]);

    auto* lists = new QVBoxLayout;
    for (int list = 0; list < 3; ++list) {
        lists->addWidget(m_listLabels[list]);
        lists->addWidget(m_lists[list]);
    }
    // Only the other-feed list is seen; the supplement lists hold the selection.
    for (int list : {kCrudeProteinList, kUndegradableList}) {
        m_lists[list]->hide();
        m_listLabels[list]->hide();
    }
    m_lists[kOtherList]->setMaximumWidth(190);
    auto* fields = new QVBoxLayout;
    fields->addWidget(m_feedName, 0, Qt::AlignHCenter);
    fields->addLayout(grid);
    auto* body = new QHBoxLayout;
    body->addLayout(lists);
    body->addLayout(fields);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    // No default button: Enter moves on (keyPressEvent).
    layout->addLayout(sheets::OkCancelRow(this, 1004, false, m_okButton, m_cancelButton));

    // The event filter catches FocusIn on the other-feed list for HighlightList. Row changes and
    // double clicks select the feed.
    QListWidget* other = m_lists[kOtherList];
    other->installEventFilter(this);
    connect(other, &QListWidget::currentRowChanged, this, &CFeedParameter::OnOtherSelectionChanged);
    connect(other, &QListWidget::itemDoubleClicked, this, &CFeedParameter::OnOtherDoubleClicked);
    connect(m_okButton, &QPushButton::clicked, this, &CFeedParameter::OnOK);
}

void CFeedParameter::DoDataExchange(CDataExchange& dx) {
    // Each field within the range the farm file holds the edited feed's value to.
    const bool editing = m_editList != kNoList && m_editItem >= 0;
    const double energyFactor = m_englishUnits ? kPoundsPerKilogram : 1.0;
    auto range = [&](int value, double shownPerRecordUnit = 1.0) {
        if (editing) dx.FarmRange(RowMember(m_editList, m_editItem + 1, value), shownPerRecordUnit);
    };
    dx.Text(m_edits[0], m_fields.crudeProtein);
    range(kCrudeProtein);
    dx.Text(m_edits[1], m_fields.degradableProtein);
    range(kDegradableProtein);
    dx.Text(m_edits[2], m_fields.adip);
    range(kAdip);
    dx.Text(m_edits[3], m_fields.netEnergy);
    // The factors mirror the conversions at Load: energy is shown at 1/energyFactor per record
    // unit, and maximum fed at energyFactor.
    range(kNetEnergy, 1.0 / energyFactor);
    dx.Text(m_edits[4], m_fields.ndf);
    range(kNdf);
    dx.Text(m_edits[5], m_fields.maximumFed);
    range(kMaximumFed, energyFactor);
    dx.Text(m_edits[6], m_fields.carbonFootprint);
    range(kCarbonFootprint);
    dx.Text(m_edits[7], m_fields.waterFootprint);
    range(kWaterUse);
}

void CFeedParameter::OnInitDialog() {
    CDialog::OnInitDialog();
    // An entry outside its list names no supplement.
    if (m_crudeProteinEntry >= m_feeds[kCrudeProteinList].size()) m_crudeProteinEntry = -1;
    if (m_undegradableEntry >= m_feeds[kUndegradableList].size()) m_undegradableEntry = -1;
    // The other-feed list always starts on its first row.
    const int selection[3] = {m_crudeProteinEntry, m_undegradableEntry, 0};
    for (int list = 0; list < 3; ++list) {
        // Signals are blocked so that filling a list and setting its row does not run
        // OnOtherSelectionChanged before the dialog chooses its feed below.
        const QSignalBlocker blocker(m_lists[list]);
        m_lists[list]->addItems(m_names[list]);
        m_lists[list]->setCurrentRow(selection[list] >= 0 ? selection[list] : -1);
    }
    // An undegradable supplement wins over a crude-protein one. When either is chosen, all three
    // lists are hidden and only that supplement's fields show. When neither is chosen, the
    // other-feed list shows with its label highlighted, on the first other feed.
    if (m_undegradableEntry >= 0) {
        SelectList(kUndegradableList);
        m_lists[kOtherList]->hide();
        m_listLabels[kOtherList]->hide();
    } else if (m_crudeProteinEntry < 0) {
        HighlightList(kOtherList);
        SelectList(kOtherList);
    } else {
        SelectList(kCrudeProteinList);
        m_lists[kOtherList]->hide();
        m_listLabels[kOtherList]->hide();
    }
}

bool CFeedParameter::SelectList(int list) {
    // UpdateData(true) reads the fields into m_fields and checks them against the edited feed's
    // ranges. Only after it succeeds is m_fields copied back into that feed. Copying first would
    // keep unchecked text; switching first would lose the edits.
    if (!UpdateData(true)) return false;
    if (m_editList != kNoList && m_editItem >= 0) m_feeds[m_editList][m_editItem] = m_fields;
    const int item = m_lists[list]->currentRow();
    // With no row selected, or a row past the list, the edited feed stays as it is and the call
    // still counts as done.
    if (item < 0 || item >= m_feeds[list].size()) return true;
    m_editList = list;
    m_editItem = item;
    m_fields = m_feeds[list][item];
    m_feedName->setText(m_names[list][item]);
    // The new feed is shown, with its own members now named for the ranges.
    UpdateData(false);
    return true;
}

void CFeedParameter::HighlightList(int list) {
    // Only the label's enabled state changes; the lists themselves stay enabled.
    for (int other = 0; other < 3; ++other) m_listLabels[other]->setEnabled(other == list);
}

bool CFeedParameter::eventFilter(QObject* watched, QEvent* event) {
    // The other-feed list getting the focus only highlights it.
    if (watched == m_lists[kOtherList] && event->type() == QEvent::FocusIn && UpdateData(true))
        HighlightList(kOtherList);
    return CDialog::eventFilter(watched, event);
}

void CFeedParameter::OnOtherSelectionChanged() {
    // SelectList fails when a field holds no number.
    if (SelectList(kOtherList)) return;
    // A field that holds no number keeps the edited feed on screen.
    if (m_editList == kOtherList) {
        // The row is put back with signals blocked, so this slot does not run again for its own
        // change.
        const QSignalBlocker blocker(m_lists[kOtherList]);
        m_lists[kOtherList]->setCurrentRow(m_editItem);
    }
}

void CFeedParameter::OnOtherDoubleClicked() {
    // After a successful selection, the focus goes to the first field, crude protein.
    if (SelectList(kOtherList)) m_edits[0]->setFocus();
}

void CFeedParameter::keyPressEvent(QKeyEvent* event) {
    if (!IsEnter(event)) {
        CDialog::keyPressEvent(event);
        return;
    }
    if (!PressFocusedButton(this)) focusNextChild();
    event->accept();
}

void CFeedParameter::OnOK() {
    // An invalid field keeps the dialog open, and nothing is written.
    if (!UpdateData(true)) return;
    accept();
    // The fields still on screen go back into their feed first; otherwise the last edits would be
    // lost.
    if (m_editList != kNoList && m_editItem >= 0) m_feeds[m_editList][m_editItem] = m_fields;
    const float energyFactor = m_englishUnits ? kPoundsPerKilogram : 1.0f;
    // Every feed of all three lists is written, including feeds never selected and both user's-own
    // items. item is 1-based, as RowValueOf expects.
    for (int list = 0; list < 3; ++list) {
        for (int item = 1; item <= m_feeds[list].size(); ++item) {
            const Feed& feed = m_feeds[list][item - 1];
            RowValueOf(m_farm, list, item, kCrudeProtein) = feed.crudeProtein.Store(feed.crudeProtein.shown);
            RowValueOf(m_farm, list, item, kDegradableProtein) =
                feed.degradableProtein.Store(feed.degradableProtein.shown);
            RowValueOf(m_farm, list, item, kAdip) = feed.adip.Store(feed.adip.shown);
            // Shown energy times the factor gives the per-kilogram value. Shown maximum fed
            // divided by the factor gives kilograms.
            RowValueOf(m_farm, list, item, kNetEnergy) =
                feed.netEnergy.Store(feed.netEnergy.shown * energyFactor);
            RowValueOf(m_farm, list, item, kNdf) = feed.ndf.Store(feed.ndf.shown);
            RowValueOf(m_farm, list, item, kMaximumFed) =
                feed.maximumFed.Store(feed.maximumFed.shown / energyFactor);
            RowValueOf(m_farm, list, item, kCarbonFootprint) =
                feed.carbonFootprint.Store(feed.carbonFootprint.shown);
            RowValueOf(m_farm, list, item, kWaterUse) = feed.waterFootprint.Store(feed.waterFootprint.shown);
        }
    }
    // The whole name buffers go back into the record.
    std::memcpy(m_farm.UserCrudeProteinName, m_userCrudeProteinName, sizeof m_userCrudeProteinName);
    std::memcpy(m_farm.UserUndegradableName, m_userUndegradableName, sizeof m_userUndegradableName);
}
