// The months of the model year, by name and length. The model year starts in
// January, or in July on a southern-hemisphere weather file, whose model year
// runs from July to June (the weather reader starts each model year half a
// file year in). Years have no leap day: the twelve months add up to 365 days.
// Months are numbered 1 to 12 in the model year's order.
//
// Called by: the optional file (ration titles, weather summary), the
// parameter file (calving month), the month calendar of the beef herd page.
// Calls: SouthernHemisphere.
#pragma once

#include <string_view>

#include "farmdata/weather_file.h"
#include "records/table.h"

struct ModelMonth {
    std::string_view Name;  // "January" .. "December"; empty outside the year
    int Days;               // [days]; 0 outside the year
};

// Month `month` (1-12) of the model year of the given hemisphere; a month
// outside 1-12 has an empty name and no days.
constexpr ModelMonth MonthOfModelYear(int month, bool southern) {
    constexpr auto kCalendarYear = FullTable<Table<ModelMonth, 12, 0>>({
        {"January", 31},
        {"February", 28},
        {"March", 31},
        {"April", 30},
        {"May", 31},
        {"June", 30},
        {"July", 31},
        {"August", 31},
        {"September", 30},
        {"October", 31},
        {"November", 30},
        {"December", 31},
    });
    constexpr int kSouthernFirstMonth = 7;  // July
    if (month < 1 || month > 12) return {"", 0};
    const int first = southern ? kSouthernFirstMonth : 1;
    return kCalendarYear[(first - 1 + month - 1) % 12];
}

// Month `month` (1-12) of the model year of the weather file read last.
inline ModelMonth MonthOfModelYear(int month) {
    return MonthOfModelYear(month, SouthernHemisphere != 0);
}
