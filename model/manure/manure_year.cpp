// Daily manure chain of one simulated year.
//
// Called by: ManureProductionYear. Calls: HousingEmissions, Digester,
// SlattedFloorPit, LiquidStorage, ManureStack, FieldApplication,
// PastureDeposits, PastureMonthCount, WriteVocGroupTable.
#include "model/manure/manure_year.h"

#include <algorithm>

#include "model/herd_state.h"
#include "model/manure/digester.h"
#include "model/manure/field_application.h"
#include "model/manure/housing_emissions.h"
#include "model/manure/liquid_storage.h"
#include "model/manure/manure_codes.h"
#include "model/manure/pasture_deposits.h"
#include "model/manure/slatted_pit.h"
#include "model/manure/stacked_manure.h"
#include "model/manure_state.h"
#include "model/soil_state.h"
#include "records/records.h"
#include "reports/optional_file.h"

namespace {

// Daily dry matter fed to the digester [kg DM], system 1's share of the
// housed manure; rebuilt every year.
DailySeries DigesterFeed{};

// Confinement of an unhoused herd that grazes full days all year.
constexpr float kYearRoundGrazingConfinement = 0.15f;
// A dry-manure system keeps this share of its proportional TAN when it is
// system 2, and system 2 this share of its own when system 1 is the dry one.
constexpr float kDrySystemTanShare = 0.2f;
constexpr float kBesideDrySystemTanShare = 0.8f;

// Sum of the TAN reaching both systems over the year [kg N].
float YearTan() {
    float sum = 0.0f;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        sum += Chain.Daily.AmmoniacalN(d, ManureSystem::First) +
               Chain.Daily.AmmoniacalN(d, ManureSystem::Second);
    }
    return sum;
}

// The carbon of the manure system s receives over the year [kg C].
float YearCarbon(ManureSystem s) {
    float sum = 0.0f;
    for (int d = 1; d <= kDaysPerYear; ++d) sum += Chain.Daily.Carbon(d, s);
    return sum;
}

// The carbon the year's stores gave off as methane and carbon dioxide so far [kg C].
float StoredCarbonGivenOff() {
    const int y = GENERAL.RunControl.SimulationYear;
    return MANURE.CarbonBalanceRows(CarbonRow::ManureMethane, y) +
           MANURE.CarbonBalanceRows(CarbonRow::StorageCarbonDioxide, y);
}

// Storage or stack, then field application, of manure system s; the carbon
// its manure holds after the store joins the collected manure's, and what
// of it is not exported, with the system's share of the imported manure's,
// is what the fields receive.
void RunSystem(ManureSystem s, float& fieldExtra) {
    const ManureSystemCodes& codes = MANURE.ManureSystemCodes;
    const float share = MANURE.SystemShare(s);
    const int y = GENERAL.RunControl.SimulationYear;
    const bool stored = codes.StoragePeriod(s) > StoragePeriodCode::None && codes.StorageArea(s) > 0.0f;
    const float givenOffBefore = StoredCarbonGivenOff();
    if (YearTan() * share > 0.0f && stored && codes.StorageType(s) >= StorageTypeCode::LinedEarthenPit) {
        LiquidStorage(s);
    }
    if (share > 0.0f && stored && codes.StorageType(s) == StorageTypeCode::Stack) ManureStack(s);
    const float held = std::max(0.0f, YearCarbon(s) - (StoredCarbonGivenOff() - givenOffBefore));
    Chain.Manure.CollectedManureCarbon += held;
    const float spreadCarbon =
        held * (1.0f - MANURE.ImportExportValues(ImportExport::ExportPercent) / 100.0f) +
        ImportedManureCarbon() * share;
    const bool spread = MANURE.CollectedManureYear(y) * share + fieldExtra > 0.0f;
    if ((s == ManureSystem::First || share != 0.0f) && spread) FieldApplication(fieldExtra, s, spreadCarbon);
}

// The stack medium's daily gas records start empty for the second system.
void ClearStackMedium() {
    for (int d = 1; d <= kDaysPerYear; ++d) {
        Soil.LayerDayTotals(d, Medium::Stack) = 0.0f;
        for (int layer = 1; layer <= kMaxLayers; ++layer) Soil.LayerDayRecord(layer, d, Medium::Stack) = 0.0f;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Reads: GENERAL.FarmType, CowHousing, HeiferHousing, GrazingTimeCode,
//        MonthlyPasture (growth); FDCOW.HousedLiveWeight.
// Writes: Chain.ConfinementFraction, all 365 days.
// ---------------------------------------------------------------------------
void SetConfinementFractions(int pastureMonths) {
    const float h = FDCOW.HousedLiveWeight;
    const bool beef = GENERAL.FarmType == FarmTypes::Beef || GENERAL.FarmType == FarmTypes::BeefBackgrounding;
    const bool unhousedAllYear = GENERAL.CowHousing == HousingCode::None &&
                                 GENERAL.HeiferHousing == HousingCode::None && GENERAL.GrazingTimeCode == 4;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        float fraction = 1.0f;
        if (beef) {
            fraction = h;
        } else if (unhousedAllYear) {
            fraction = kYearRoundGrazingConfinement;
        } else if (GENERAL.MonthlyPasture(PastureProperty::Growth, MonthOfDay(d)) > 0.0f) {
            // Over the year the fractions average H; a herd housed for less
            // than the months without pasture is simply out all grazing days.
            fraction = 1.0f + 12.0f * (h - 1.0f) / static_cast<float>(pastureMonths);
        }
        Chain.ConfinementFraction(d) = std::clamp(fraction, 0.0f, 1.0f);
    }
}

// ---------------------------------------------------------------------------
// Reads: MANURE.ManureType, SystemShare; Chain.Daily system 1's dry matter
//        and TAN as housing left them.
// Writes: Chain.Daily dry matter and TAN of both systems; digesterFeed.
// ---------------------------------------------------------------------------
void SplitManureBetweenSystems(DailySeries& digesterFeed) {
    const float share1 = MANURE.SystemShare(ManureSystem::First);
    const float share2 = MANURE.SystemShare(ManureSystem::Second);
    const bool dry1 = MANURE.ManureType(ManureSystem::First) == ManureTypeCode::Dry;
    const bool dry2 = MANURE.ManureType(ManureSystem::Second) == ManureTypeCode::Dry;
    SystemDailyManure& daily = Chain.Daily;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        const float t1 = daily.AmmoniacalN(d, ManureSystem::First);
        if (dry2 && share2 > 0.0f) {
            daily.AmmoniacalN(d, ManureSystem::Second) = kDrySystemTanShare * t1 * share2;
        } else if (dry1 && share1 > 0.0f) {
            daily.AmmoniacalN(d, ManureSystem::Second) = kBesideDrySystemTanShare * t1 * share2;
        } else {
            daily.AmmoniacalN(d, ManureSystem::Second) = t1 * share2;
        }
        daily.AmmoniacalN(d, ManureSystem::First) = t1 - daily.AmmoniacalN(d, ManureSystem::Second);
        daily.DryMatter(d, ManureSystem::Second) = daily.DryMatter(d, ManureSystem::First) * share2;
        daily.DryMatter(d, ManureSystem::First) = daily.DryMatter(d, ManureSystem::First) * share1;
        daily.Carbon(d, ManureSystem::Second) = daily.Carbon(d, ManureSystem::First) * share2;
        daily.Carbon(d, ManureSystem::First) = daily.Carbon(d, ManureSystem::First) * share1;
        digesterFeed(d) = daily.DryMatter(d, ManureSystem::First);
    }
}

// ---------------------------------------------------------------------------
// Reads: MANURE.ManureSystemCodes storage periods, SystemShare;
//        Chain.Manure.LotResidualTan of the first system, the farm total housing left.
// Writes: Chain.Manure.LotResidualTan of both systems.
// ---------------------------------------------------------------------------
void SplitLotResidualTan() {
    SystemTable<float>& lot = Chain.Manure.LotResidualTan;
    const ManureSystemCodes& codes = MANURE.ManureSystemCodes;
    const ManureSystem first = ManureSystem::First, second = ManureSystem::Second;
    if (codes.StoragePeriod(second) == StoragePeriodCode::None)
        lot(second) = lot(first) * MANURE.SystemShare(second);
    lot(first) =
        codes.StoragePeriod(first) == StoragePeriodCode::None ? lot(first) * MANURE.SystemShare(first) : 0.0f;
}

void ResetManureYearState() {
    DigesterFeed = {};
}

// ---------------------------------------------------------------------------
// Reads: GENERAL.RunControl.SimulationYear, housing codes, OptionalTableFlags(OptionalTable::VocGroups);
//        MANURE.DigesterFlag, ManureSystemCodes, SystemShare,
//        CollectedManureYear, VocGroupTotals.
// Writes: Chain.Daily (cleared, then split), Chain.ConfinementFraction,
//         Chain.Manure FieldNitrogenFraction, FieldLossShare, SpreadTanLeft,
//         PastureTanLeft, ImportedTanSpread, ImportedFieldLoss, HousedNitrogenReceived,
//         PastureNitrogenReceived, LotSoilNitrogenHeld, LotSoilNitrogenLeft, PilesAddedNitrogen,
//         TanAtMidEmptying, TanAtYearEnd, TanRecorded, PitTanShortfall,
//         PitOrganicNShortfall, LotResidualTan, DigesterElectricity,
//         DigesterHeat, DigesterDryMatter, ManureCarbon, CollectedManureCarbon,
//         SulfideAtEmptying and SulfideAtYearEnd (year 1);
//         Soil.LayerDayRecord and LayerDayTotals of the stack medium; and
//         whatever the processes it calls write.
// ---------------------------------------------------------------------------
void ManureYear(float& /*mineralShare*/, float& fieldExtra, float& manureDm) {
    ManureState& state = Chain.Manure;
    const int y = GENERAL.RunControl.SimulationYear;

    // The year's daily manure starts empty, so a year whose housing hands
    // nothing on never passes last year's manure to the storages.
    Chain.Daily = {};

    // Year start
    state.FieldNitrogenFraction = 0.2f;
    state.FieldLossShare = 0.0f;
    state.SpreadTanLeft = 0.0f;
    state.SeparatedLiquidTan = 0.0f;
    state.PastureTanLeft = 0.0f;
    state.ImportedTanSpread = 0.0f;
    state.ImportedFieldLoss = 0.0f;
    state.HousedNitrogenReceived = 0.0f;
    state.PastureNitrogenReceived = 0.0f;
    state.LotSoilNitrogenHeld = 0.0f;
    state.LotSoilNitrogenLeft = 0.0f;
    state.PilesAddedNitrogen = 0.0f;
    state.TanAtMidEmptying = {};
    state.TanAtYearEnd = {};
    state.TanRecorded = {};
    state.PitTanShortfall = 0.0f;
    state.PitOrganicNShortfall = 0.0f;
    state.ManureCarbon = 0.0f;
    state.CollectedManureCarbon = 0.0f;

    // Pasture months
    const int pastureMonths = PastureMonthCount();

    // Confinement
    SetConfinementFractions(pastureMonths);

    // Housing
    HousingEmissions();

    // Split between the systems
    DigesterFeed = {};
    SplitManureBetweenSystems(DigesterFeed);

    // Lot TAN for daily hauling
    SplitLotResidualTan();

    // Digester energy and dry matter of the year
    state.DigesterElectricity = 0.0f;
    state.DigesterHeat = 0.0f;
    state.DigesterDryMatter = 0.0f;

    // Digester
    if (MANURE.DigesterFlag == 1) Digester(DigesterFeed, manureDm);

    // Pit under a slatted floor
    if (GENERAL.CowHousing == HousingCode::SlattedFloorPit ||
        GENERAL.HeiferHousing == HousingCode::SlattedFloorPit) {
        SlattedFloorPit();
    }

    // Sulfide of stored manure starts the run empty
    if (y == 1) {
        state.SulfideAtEmptying = 0.0f;
        state.SulfideAtYearEnd = 0.0f;
    }

    // System 1
    RunSystem(ManureSystem::First, fieldExtra);

    // The stack medium is cleared for the second system
    ClearStackMedium();

    // System 2
    RunSystem(ManureSystem::Second, fieldExtra);

    // Pasture
    if (pastureMonths >= 1) PastureDeposits();

    // VOC table
    if (GENERAL.OptionalTableFlags(OptionalTable::VocGroups) >= 1) WriteVocGroupTable(y, MANURE.VocGroupTotals);
}
