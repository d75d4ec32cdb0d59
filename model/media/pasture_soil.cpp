// The pasture soil: yearly water balance and daily carbon dioxide production.
//
// Called by: PastureDeposits.
// Calls: SoilWaterBalance, TraceGasModifier.
#include "model/media/pasture_soil.h"

#include <algorithm>
#include <cmath>

#include "model/herd_state.h"
#include "model/manure_state.h"
#include "model/media/medium_constants.h"
#include "model/media/response_functions.h"
#include "model/media/soil_water.h"
#include "model/soil_state.h"
#include "records/physical_constants.h"
#include "records/records.h"

namespace {

constexpr float kAreaPerHead = 5.0f;  // pasture area per head

// Curve of the season's carbon dioxide base value.
enum class CurveMode : int { None = 0, DayOfYear = 1, CallCount = 2 };

struct PastureState {
    CurveMode Mode;
    int CallCount;  // calls since the year's set-up (count curve)
    float Base;     // base value of the day
};
PastureState state{};

// Leaf area index of the pasture on day d: a bell curve peaking on day 200.
float PastureLeafArea(int d) {
    const float r = (static_cast<float>(d) - 200.0f) / 65.0f;
    return std::max(0.8f, 12.0f * std::exp(-(r * r) / 2.0f) / std::sqrt(2.0f * kPi));
}

// Head count of the farm for the pasture area.
int PastureHeadCount() {
    const int heifers = FDCOW.NumberOfOlderHeifers + FDCOW.NumberOfYoungHeifers;
    if (GENERAL.FarmType == FarmTypes::Beef || GENERAL.FarmType == FarmTypes::BeefBackgrounding) {
        return FDCOW.NumberOfCows + FDCOW.NumberOfStockers + FDCOW.NumberOfFinishing + heifers / 2;
    }
    return FDCOW.NumberOfCows + heifers;
}

// The yearly set-up: pasture area and the whole year's water balance.
void SetUpPastureYear(int day, int startDay) {
    if (day == 1 && Chain.ConfinementFraction(1) < 1.0f) {
        state.Mode = CurveMode::DayOfYear;
    } else {
        state.Mode = CurveMode::CallCount;
        state.CallCount = 1;
    }

    const float area = kAreaPerHead * static_cast<float>(PastureHeadCount());
    GENERAL.MediumArea(Medium::PastureSoil) = area;

    const float bd = MANURE.SoilTypeTable(SoilRow::BulkDensity, GENERAL.SoilType);
    const SoilProfile& p = Soil.Profile;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        const float leafArea = PastureLeafArea(d);
        float profileWater, topWater, pet;
        SoilWaterBalance(d, startDay, Medium::PastureSoil, profileWater, topWater, leafArea, pet);

        const float t1 = p.LayerThickness(1), t2 = p.LayerThickness(2), t3 = p.LayerThickness(3);
        Soil.PastureSoilDaily(PastureSoilSeries::Wfps, d) = 100.0f *
                                      (p.LayerWater(1) * t1 + p.LayerWater(2) * t2 + p.LayerWater(3) * t3) /
                                      (t1 + t2 + t3) / (1.0f - bd / medium::kSoilParticleDensity);
        Soil.PastureSoilDaily(PastureSoilSeries::FieldCapacity, d) = p.FieldCapacity;
        Soil.PastureSoilDaily(PastureSoilSeries::Saturation, d) = p.Saturation;
        Soil.PastureSoilDaily(PastureSoilSeries::Layer1Water, d) = p.LayerWater(1);
        Soil.PastureSoilDaily(PastureSoilSeries::Layer2Water, d) = p.LayerWater(2);
        Soil.PastureSoilDaily(PastureSoilSeries::Layer3Water, d) = p.LayerWater(3);
    }
    Herd.YearStartFlag += 1;
}

}  // namespace

void ResetPastureSoilState() {
    state = {};
}

// Reads: Herd.YearStartFlag, Chain.ConfinementFraction(1), GENERAL.FarmType,
// FDCOW head counts, MANURE.SoilTypeTable, Soil.Profile.
// Writes: GENERAL.MediumArea(PastureSoil), Soil.PastureSoilDaily, Soil.LayerDayTotals(day, PastureSoil),
// Herd.YearStartFlag.
void PastureSoil(const int& day, const int& startDay, [[maybe_unused]] Medium medium) {
    if (Herd.YearStartFlag == 1) SetUpPastureYear(day, startDay);

    // Base value of the day's carbon dioxide production.
    if (state.Mode == CurveMode::DayOfYear) {
        const float d = static_cast<float>(day);
        const float d2 = d * d, d3 = d2 * d, d4 = d3 * d, d5 = d4 * d, d6 = d5 * d;
        if (day <= 120) {
            state.Base =
                2e-11f * d6 - 2e-08f * d5 + 8e-06f * d4 - 0.0012f * d3 + 0.0452f * d2 - 2.3515f * d + 1100.0f;
        } else {
            state.Base = 0.011f * d2 - 7.3377f * d + 1300.0f;
        }
    } else {
        const float n = static_cast<float>(state.CallCount);
        state.Base = 4e-07f * n * n * n + 0.0002f * n * n - 0.1721f * n + 75.087f;
        state.CallCount += 1;
    }

    Soil.LayerDayTotals(day, Medium::PastureSoil) =
        state.Base * TraceGasModifier(day, 1, Soil.PastureSoilDaily(PastureSoilSeries::Layer1Water, day), Medium::PastureSoil);
}
