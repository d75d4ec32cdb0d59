// The optional output file.
//
// Called by: SimulateFarm, FeedDairyHerd, FeedBeefHerd, ManureYear. Calls:
// nothing yet.
#include "reports/optional_file.h"

void OpenOptionalFile(const std::string& /*outputBase*/) {
    // not yet simulated
}

void CloseOptionalFile() {
    // not yet simulated
}

void WriteFeedNutrientTable(const int& /*farmType*/, const int& /*year*/, const DietTableType& /*dietTable*/,
                            const FeedPropertyTable& /*feedPropertyTable*/) {
    // not yet simulated
}

void WriteRationTable(const int& /*farmType*/, const int& /*period*/, const int& /*year*/,
                      const float& /*periodDays*/, const RationTableType& /*rationTable*/,
                      const DietTableType& /*dietTable*/) {
    // not yet simulated
}

void WriteDietTable(const int& /*farmType*/, const int& /*year*/, const DietTableType& /*dietTable*/,
                    const FeedPropertyTable& /*feedPropertyTable*/) {
    // not yet simulated
}

void WriteVocGroupTable(const int& /*year*/, const Table<float, 10>& /*totals*/) {
    // not yet simulated
}
