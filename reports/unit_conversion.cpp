// Conversion of the annual results to English units and back.
// Called by: WriteSummary. Calls: nothing outside this unit.
#include "reports/unit_conversion.h"

#include <cassert>
#include <initializer_list>

namespace {

enum class Direction { ToEnglish, ToMetric };

int ClampYears(int years) {
    return years < 0 ? 0 : (years > kYearSlots ? kYearSlots : years);
}

// The first `slots` year slots of one row. The row is scaled through its
// own values rather than through its table: the bodies of this function for
// tables of different row counts are alike, and the optimiser merges them,
// after which it would check a row of a larger table against the bounds of
// a smaller one.
template <int Rows, typename Row>
void ScaleRow(Table2<float, Rows, kYearSlots, 1, Row>& table, Row row, int slots, float factor,
              Direction direction) {
    assert(slots >= 0 && slots <= kYearSlots && "ScaleRow: more slots than a row holds");
    float* const years = table.row(row);
    for (int y = 0; y < slots; ++y) {
        if (direction == Direction::ToEnglish)
            years[y] *= factor;
        else
            years[y] /= factor;
    }
}

// Rows `first` to `last` of a table of plain rows.
template <int Rows>
void ScaleRows(AnnualTable<Rows>& table, int first, int last, int slots, float factor, Direction direction) {
    for (int row = first; row <= last; ++row) ScaleRow(table, row, slots, factor, direction);
}

// Rows `first` to `last` of a table of named rows.
template <Axis Row>
void ScaleRows(AnnualRows<Row>& table, Row first, Row last, int slots, float factor, Direction direction) {
    for (Row row : Each(first, last)) ScaleRow(table, row, slots, factor, direction);
}

// The converted values of each record, with their factors; `years` limits the
// tables converted over the simulated years only.
void ScaleGeneral(GeneralRecord& g, int years, Direction d) {
    for (ForageYearRow row :
         {ForageYearRow::HqSilage, ForageYearRow::LqSilage, ForageYearRow::HqHay, ForageYearRow::LqHay})
        ScaleRow(g.ForageYearRows, row, years, kShortTonsPerTonne, d);
    ScaleRows(g.WaterUseRows, WaterUseRow::FeedProduction, WaterUseRow::Total, kYearSlots, kShortTonsPerTonne, d);
    ScaleRows(g.FossilEnergyRows, FossilEnergyRow::FeedProduction, FossilEnergyRow::Total, kYearSlots, kMegajouleToKiloBtu, d);
    ScaleRow(g.FossilEnergyRows, FossilEnergyRow::Footprint, kYearSlots, kMjPerKgToKiloBtuPerLb, d);
}

void ScaleFdcow(FdcowRecord& f, int years, Direction d) {
    ScaleRows(f.FeedUseRows, FeedUseRow::ForageProduced, FeedUseRow::Intake, years, kShortTonsPerTonne, d);
    ScaleRow(f.FeedUseRows, FeedUseRow::MilkOrWeightSold, years, kPoundsPerKilogram, d);
    ScaleRows(f.FeedUseRows, FeedUseRow::ForageSold, FeedUseRow::GrainSold, years, kShortTonsPerTonne, d);
}

void ScaleManure(ManureRecord& m, Direction d) {
    // Nitrogen rows 1 to 30 but the animal nitrogen efficiency, a percentage,
    // and the imported manure's, which the nitrogen balance prints.
    ScaleRows(m.NitrogenBalanceRows, NitrogenRow::ManureProduced, Shifted(NitrogenRow::AnimalEfficiency, -1),
              kYearSlots, kPoundsPerKilogram, d);
    ScaleRows(m.NitrogenBalanceRows, Shifted(NitrogenRow::AnimalEfficiency, 1), NitrogenRow::OwnBedding, kYearSlots,
              kPoundsPerKilogram, d);
    ScaleRow(m.NitrogenBalanceRows, NitrogenRow::ImportedManure, kYearSlots, kPoundsPerKilogram, d);
    // Carbon rows 1 to 15 in tonnes; the carbon balance table converts the manure methane itself.
    ScaleRows(m.CarbonBalanceRows, CarbonRow::ImportedManure, CarbonRow::EntericMethane, kYearSlots, kShortTonsPerTonne, d);
    for (Gas gas : Each<Gas>()) {
        auto& head = m.Emissions(gas).Head;
        ScaleRows(head, 1, head.rows(), kYearSlots, kPoundsPerKilogram, d);
    }
    ScaleRows(m.GhgFootprintRows, GhgRow::Animals, GhgRow::NotForMilk, kYearSlots, kPoundsPerKilogram, d);
    ScaleRows(m.ResourceGhgRows, ResourceRow::Fuel, ResourceRow::kCount, kYearSlots, kPoundsPerKilogram, d);
    ScaleRows(m.ResourceEnergyRows, ResourceRow::Fuel, ResourceRow::kCount, kYearSlots, kMegajouleToKiloBtu, d);
}

// Copies of the converted tables, kept between the way out and the way back.
struct GeneralCopy {
    const GeneralRecord* source = nullptr;
    decltype(GeneralRecord::ForageYearRows) forage;
    decltype(GeneralRecord::WaterUseRows) water;
    decltype(GeneralRecord::FossilEnergyRows) energy;

    void Take(const GeneralRecord& g) {
        source = &g;
        forage = g.ForageYearRows;
        water = g.WaterUseRows;
        energy = g.FossilEnergyRows;
    }
    void Restore(GeneralRecord& g) {
        g.ForageYearRows = forage;
        g.WaterUseRows = water;
        g.FossilEnergyRows = energy;
        source = nullptr;
    }
};

struct FdcowCopy {
    const FdcowRecord* source = nullptr;
    decltype(FdcowRecord::FeedUseRows) feedUse;

    void Take(const FdcowRecord& f) {
        source = &f;
        feedUse = f.FeedUseRows;
    }
    void Restore(FdcowRecord& f) {
        f.FeedUseRows = feedUse;
        source = nullptr;
    }
};

struct ManureCopy {
    const ManureRecord* source = nullptr;
    decltype(ManureRecord::NitrogenBalanceRows) nitrogen;
    decltype(ManureRecord::CarbonBalanceRows) carbon;
    AxisTable<decltype(DailyEmissionRecord::Head), Gas> heads;
    decltype(ManureRecord::GhgFootprintRows) ghg;
    decltype(ManureRecord::ResourceGhgRows) resourceGhg;
    decltype(ManureRecord::ResourceEnergyRows) resourceEnergy;

    void Take(const ManureRecord& m) {
        source = &m;
        nitrogen = m.NitrogenBalanceRows;
        carbon = m.CarbonBalanceRows;
        for (Gas gas : Each<Gas>()) heads(gas) = m.Emissions(gas).Head;
        ghg = m.GhgFootprintRows;
        resourceGhg = m.ResourceGhgRows;
        resourceEnergy = m.ResourceEnergyRows;
    }
    void Restore(ManureRecord& m) {
        m.NitrogenBalanceRows = nitrogen;
        m.CarbonBalanceRows = carbon;
        for (Gas gas : Each<Gas>()) m.Emissions(gas).Head = heads(gas);
        m.GhgFootprintRows = ghg;
        m.ResourceGhgRows = resourceGhg;
        m.ResourceEnergyRows = resourceEnergy;
        source = nullptr;
    }
};

struct ConversionState {
    GeneralCopy general;
    FdcowCopy fdcow;
    ManureCopy manure;
};

ConversionState& State() {
    static ConversionState state;
    return state;
}

}  // namespace

void ConvertGeneralToEnglish(int unitSystem, int numberOfYears, GeneralRecord& general) {
    if (unitSystem != UnitSystemCode::English) return;
    State().general.Take(general);
    ScaleGeneral(general, ClampYears(numberOfYears), Direction::ToEnglish);
}

void ConvertGeneralToMetric(int unitSystem, int numberOfYears, GeneralRecord& general) {
    if (unitSystem != UnitSystemCode::English) return;
    GeneralCopy& copy = State().general;
    if (copy.source == &general)
        copy.Restore(general);
    else
        ScaleGeneral(general, ClampYears(numberOfYears), Direction::ToMetric);
}

void ConvertFdcowToEnglish(int unitSystem, int numberOfYears, FdcowRecord& fdcow) {
    if (unitSystem != UnitSystemCode::English) return;
    State().fdcow.Take(fdcow);
    ScaleFdcow(fdcow, ClampYears(numberOfYears), Direction::ToEnglish);
}

void ConvertFdcowToMetric(int unitSystem, int numberOfYears, FdcowRecord& fdcow) {
    if (unitSystem != UnitSystemCode::English) return;
    FdcowCopy& copy = State().fdcow;
    if (copy.source == &fdcow)
        copy.Restore(fdcow);
    else
        ScaleFdcow(fdcow, ClampYears(numberOfYears), Direction::ToMetric);
}

void ConvertManureToEnglish(int unitSystem, int /*numberOfYears*/, ManureRecord& manure) {
    if (unitSystem != UnitSystemCode::English) return;
    State().manure.Take(manure);
    ScaleManure(manure, Direction::ToEnglish);
}

void ConvertManureToMetric(int unitSystem, int /*numberOfYears*/, ManureRecord& manure) {
    if (unitSystem != UnitSystemCode::English) return;
    ManureCopy& copy = State().manure;
    if (copy.source == &manure)
        copy.Restore(manure);
    else
        ScaleManure(manure, Direction::ToMetric);
}

void ResetUnitConversionState() {
    State().general.source = nullptr;
    State().fdcow.source = nullptr;
    State().manure.source = nullptr;
}
