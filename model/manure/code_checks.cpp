// Checks of the farm codes that the manure chain indexes its tables with.
//
// Called by: SetUpHousing, LiquidStorage, FieldApplication. Calls:
// ModelMessage.
#include "model/manure/code_checks.h"

#include <string>

#include "farmdata/model_messages.h"
#include "records/records.h"

namespace {

// Model message of a farm code outside its list.

}  // namespace

int CheckedManureCode(int code, int first, int last, const char* name) {
    if (code >= first && code <= last) return code;
    const std::string text = std::string(name) + " " + std::to_string(code);
    ModelMessage(kCodeOutOfRangeMessage, 0, GENERAL.RunControl.SimulationYear, text.c_str(),
                 static_cast<int>(text.size()));
    return first;
}
