// Where the user changes each farm-file value: the sheet, its page, the
// button that opens a dialog from the page, and the label of the field,
// found by building the input sheets and the dialogs their pages open
// (hidden, on a copy of the farm) and recording, as each loads its fields,
// which field edits which member (CDataExchange::BindingRecorder). The
// fields' own bindings are the one list of what edits what; the editors'
// table in the source file lists only the sheets and, for each dialog, the
// button of its page that opens it.
//
// A place reads as the user walks it: "Animal and Facility Information >
// Herd/Facilities > Management options, "Weaning"" (the sheet's title, the
// page's caption, the button's text, then the field's label). A field the
// farm hides or disables (the cows of a backgrounding farm that keeps none,
// the breed dialogs without a breed) places nothing, and neither does a
// dialog whose button is hidden or disabled.
//
// Called by: the application's namer of the model's stops (CNexulApp),
// tests. Calls: CHerdSheet, CPstSheet, CManSheet, the dialogs their pages
// open, FieldLabel, LabelName.
#pragma once

#include <QString>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "farmdata/farmrecord.h"

// Every member that a field of the sheets and dialogs edits on `farm`, with
// the place of its field (the first place, in the order of the sheets, their
// pages and the buttons). `farm` is not changed.
std::map<std::string, QString, std::less<>> FarmValuePlaces(const FarmRecord& farm);

// The places of one farm's values, found on the first question and kept
// while the farm stays as it was, byte for byte. A place follows the farm's
// values: they decide which fields the sheets hide or disable (the cows of a
// backgrounding farm, the compost dialog without a stored stack), which
// dialogs a page opens (the diets) and which column a dialog edits (the
// breed's), so a farm changed in any value has its places found anew. The
// stops on a farm that has not changed build the sheets and dialogs once
// between them, not once for each value they name.
class FarmValuePlaceFinder {
public:
    // The place of `member` (named as FarmFileField names it) on `farm`, or
    // empty when no field the user can reach edits it there. `farm` is not
    // changed.
    QString Place(const FarmRecord& farm, std::string_view member);

private:
    std::unique_ptr<FarmRecord> m_farm;  // the farm that m_places are of; none before the first question
    std::map<std::string, QString, std::less<>> m_places;
};
