// The check of a simulated year's results for values that are not finite.
//
// Called by: SimulateFarm. Calls: ReportModelMessage.
#include "model/run/year_results.h"

#include <cmath>

#include "farmdata/model_messages.h"
#include "farmdata/platform.h"
#include "model/herd_state.h"
#include "records/records.h"

namespace {

constexpr int kNonFiniteResult = 89;  // fatal: a year's result is not finite

// The names of the gases and of the series of their daily records, in Gas
// and Source (VocSource) order.
constexpr auto kGasNames = FullTable<AxisTable<const char*, Gas>>(
    {"ammonia", "hydrogen sulfide", "methane", "nitrous oxide", "carbon dioxide", "CO2 equivalents", "VOC"});
constexpr auto kSeriesNames = FullTable<AxisTable<const char*, Source>>(
    {"housing", "storage", "field", "grazing", "housing and storage", "whole farm"});
constexpr auto kVocSeriesNames = FullTable<AxisTable<const char*, Source>>(
    {"silo", "silage feeding", "housing manure", "manure storage", "field and pasture", "whole farm"});

// "<what> row <r>" for the first row of year slot `year` of `table` that is
// not finite, else "".
template <int Rows, typename Row>
std::string FirstNonFiniteRow(const Table2<float, Rows, kYearSlots, 1, Row>& table, int year, const char* what) {
    for (int row = 1; row <= Rows; ++row) {
        if (!std::isfinite(table(static_cast<Row>(row), year)))
            return std::string(what) + " row " + std::to_string(row);
    }
    return {};
}

std::string NonFiniteEmission(int year) {
    for (Gas gas : Each<Gas>()) {
        const DailyEmissionRecord& record = MANURE.Emissions(gas);
        const std::string name = kGasNames(gas);
        std::string found = FirstNonFiniteRow(record.Head, year, (name + " yearly").c_str());
        if (!found.empty()) return found;
        const auto& series = gas == Gas::Voc ? kVocSeriesNames : kSeriesNames;
        for (Source source : Each<Source>()) {
            for (int day = 1; day <= kDaysPerYear; ++day) {
                if (!std::isfinite(record.Series(source, day)))
                    return name + " " + series(source) + " day " + std::to_string(day);
            }
        }
    }
    return {};
}

}  // namespace

std::string NonFiniteYearResult(int year) {
    // The annual tables, the order the report prints them in.
    const std::string rows[] = {
        FirstNonFiniteRow(FDCOW.FeedUseRows, year, "feed use"),
        FirstNonFiniteRow(GENERAL.ForageYearRows, year, "forage production"),
        FirstNonFiniteRow(MANURE.ManureAnnualRows, year, "manure"),
        FirstNonFiniteRow(MANURE.ManureYearRows, year, "manure nutrients"),
        FirstNonFiniteRow(MANURE.NitrogenBalanceRows, year, "nitrogen balance"),
        FirstNonFiniteRow(MANURE.ManureFlowRows, year, "manure flow"),
        FirstNonFiniteRow(MANURE.NutrientFlowRows, year, "nutrient flow"),
        FirstNonFiniteRow(MANURE.PhosphorusRows, year, "phosphorus"),
        FirstNonFiniteRow(MANURE.CarbonBalanceRows, year, "carbon balance"),
        FirstNonFiniteRow(GENERAL.WaterBlock, year, "water by source"),
        FirstNonFiniteRow(GENERAL.WaterUseRows, year, "water use"),
        FirstNonFiniteRow(GENERAL.FossilEnergyRows, year, "fossil energy"),
        FirstNonFiniteRow(MANURE.GhgFootprintRows, year, "greenhouse gas footprint"),
        FirstNonFiniteRow(MANURE.ResourceGhgRows, year, "resource greenhouse gases"),
        FirstNonFiniteRow(MANURE.ResourceEnergyRows, year, "resource energy"),
    };
    for (const std::string& found : rows) {
        if (!found.empty()) return found;
    }

    // The values of one a year.
    const struct {
        float value;
        const char* what;
    } values[] = {
        {Herd.HerdMilkByYear(year), "milk"},
        {MANURE.PastureManureByYear(year), "manure on pasture"},
        {MANURE.ManurePhosphorusIndex(year), "manure phosphorus index"},
        {GENERAL.FeedProductionEnergyByYear(year), "feed production energy"},
        {GENERAL.FeedingEnergyByYear(year), "feeding energy"},
        {GENERAL.ManureEnergyByYear(year), "manure handling energy"},
        {GENERAL.MilkingEnergyByYear(year), "milking energy"},
        {GENERAL.HousingEnergyByYear(year), "housing energy"},
        {GENERAL.DieselUseByYear(year), "diesel"},
        {GENERAL.OtherFuelByYear(year), "other fuel"},
        {GENERAL.PurchasedElectricityByYear(year), "purchased electricity"},
    };
    for (const auto& v : values) {
        if (!std::isfinite(v.value)) return v.what;
    }
    for (int group = 1; group <= MANURE.VocGroupTotals.size(); ++group) {
        if (!std::isfinite(MANURE.VocGroupTotals(group))) return "VOC group " + std::to_string(group);
    }

    // The emissions: the yearly maxima and means, and the days of the year.
    return NonFiniteEmission(year);
}

void CheckYearResults(int year) {
    const std::string found = NonFiniteYearResult(year);
    if (found.empty()) return;
    ReportModelMessage(kNonFiniteResult, year, year, found, found.size());
    throw CUserException();
}
