// Codes and constants of the manure chain.
//
// The meaning of every code value that the manure routines read from
// GENERAL and MANURE, and the few constants they share; the housing and
// bedding codes, which the soil routines read too, are in records/records.h. The codes reach the
// records from the farm file and the dialogs; a dialog stores a combo box's
// list index plus the shift noted at each code.
//
// Used by every file of model/manure.
#pragma once

#include <algorithm>

#include "model/manure_state.h"
#include "records/records.h"
#include "records/table.h"

// The lot kind that a housing code makes of its side: codes 1 and 4 a dry
// lot, code 2 a bedded pack, the others none.
constexpr int LotKindOfHousing(int housingCode) {
    switch (housingCode) {
        case HousingCode::DryLot:
        case HousingCode::FreeStallAndLot:
            return LotKind::DryLot;
        case HousingCode::BeddedPack:
            return LotKind::BeddedPack;
        default:
            return LotKind::None;
    }
}

// Collection method of a manure system: list index + 2; 1 means no
// collection (a farm without animals).
namespace CollectionCode {
enum : int {
    None = 1,
    HandScraping = 2,  // hand scraping and gutter cleaners
    ScraperLoader = 3,
    ScraperVacuum = 4,
    ScraperSlurryPump = 5,
    Flush = 6,
};
}

// Field application method: list index + 1.
namespace ApplicationCode {
enum : int { Injection = 1, Band = 2, Broadcast = 3, Irrigation = 4 };
}

// Storage period: list index + 1.
namespace StoragePeriodCode {
enum : int { None = 1, FourMonths = 2, SixMonths = 3, NineMonths = 4, TwelveMonths = 5 };
}

// Storage type: list index + 1 (system 2 words 1 "Stack or compost").
namespace StorageTypeCode {
enum : int {
    Stack = 1,
    LinedEarthenPit = 2,  // top loaded lined earthen pit
    TopLoadedTank = 3,
    BottomLoadedPit = 4,
    BottomLoadedTank = 5,
    CoveredTankOrPit = 6,
    EnclosedTankFlare = 7,  // enclosed tank and flare
};
inline constexpr int kCount = 7;
}  // namespace StorageTypeCode

// Manure type: list index + 1.
namespace ManureTypeCode {
enum : int {
    Dry = 1,           // 70 % DM
    Solid = 2,         // 20 % DM
    SemiSolid = 3,     // 12-14 % DM
    Slurry = 4,        // 8-10 % DM
    LiquidSlurry = 5,  // 5-7 % DM
};
inline constexpr int kCount = 5;
}  // namespace ManureTypeCode

// Incorporation of field-applied manure: list index + 1.
namespace IncorporationTime {
enum : int { SameDay = 1, WithinTwoDays = 2, WithinWeek = 3, None = 4 };
}

// Form of the exported manure (MANURE.ManureExportForm); form 3 exports
// no nutrients but takes the solids' dry matter out like form 1.
namespace ExportFormCode {
enum : int { RawManure = 0, SeparatedSolids = 1, Compost = 2, NoExport = 3 };
}
// The most of the collected manure exported as separated solids [%].
inline constexpr float kMostSeparatedSolidsPercent = 99.0f;

// The surface of the ammonia and hydrogen sulfide flux kernels; it selects
// the extra resistance of crusts and covers.
namespace SurfaceKind {
enum : int {
    BarnFloor = 1,
    SecondBarnFloor = 2,  // the heifers' floor; treated like kind 1
    LiquidStorage = 3,
    FieldApplied = 4,
    Pasture = 5,
    SlattedFloorPit = 6,  // manure pit under a slatted floor
};
}  // namespace SurfaceKind

// The five manure VOC groups, in the order of every manure VOC array.
namespace ManureVocGroup {
enum : int { Acids1 = 1, Acids2 = 2, Alcohols = 3, AromaticAcids = 4, Aromatics = 5 };
inline constexpr int kCount = 5;
// Group g adds its emission to VocGroupTotals entry g + kTotalsOffset.
inline constexpr int kTotalsOffset = 4;
}  // namespace ManureVocGroup

// Silo type of a forage store (GENERAL.ForageStoreType; the dialog's list
// position).
namespace SiloTypeCode {
enum : int { None = 0, Stave = 1, Sealed = 2, Bunker = 3, PressedBag = 4, Bale = 5 };
inline constexpr int kLast = Bale;
}  // namespace SiloTypeCode

// Kind of silage a silo holds: the row of the silage's initial compound
// concentrations (rows 2 and 4 of that table are not laid out by the set-up).
namespace SiloKindCode {
enum : int { CornSilage = 1, HayCropSilage = 3, HighMoistureGrain = 5 };
}

// The store of its pair that a silo is: the first and the second store of
// the high-quality silage (1, 2), the low-quality silage (3, 4), the corn
// silage (50, 60) and the high-moisture grain (70, 80).
namespace SiloStoreCode {
enum : int {
    HqSilageFirst = 1,
    HqSilageSecond = 2,
    LqSilageFirst = 3,
    LqSilageSecond = 4,
    CornSilageFirst = 50,
    CornSilageSecond = 60,
    HmGrainFirst = 70,
    HmGrainSecond = 80,
};
}  // namespace SiloStoreCode

// Whether a silo code is the first store of its pair.
constexpr bool IsFirstStoreOfPair(int code) {
    return code == SiloStoreCode::HqSilageFirst || code == SiloStoreCode::LqSilageFirst ||
           code == SiloStoreCode::CornSilageFirst || code == SiloStoreCode::HmGrainFirst;
}

// The code of the other store of a silo's pair.
constexpr int PartnerStoreCode(int code) {
    switch (code) {
        case SiloStoreCode::HqSilageFirst:
            return SiloStoreCode::HqSilageSecond;
        case SiloStoreCode::HqSilageSecond:
            return SiloStoreCode::HqSilageFirst;
        case SiloStoreCode::LqSilageFirst:
            return SiloStoreCode::LqSilageSecond;
        case SiloStoreCode::LqSilageSecond:
            return SiloStoreCode::LqSilageFirst;
        case SiloStoreCode::CornSilageFirst:
            return SiloStoreCode::CornSilageSecond;
        case SiloStoreCode::CornSilageSecond:
            return SiloStoreCode::CornSilageFirst;
        case SiloStoreCode::HmGrainFirst:
            return SiloStoreCode::HmGrainSecond;
        case SiloStoreCode::HmGrainSecond:
            return SiloStoreCode::HmGrainFirst;
        default:
            return 0;
    }
}

// A bottom-loaded store whose manure is drier than this (water share of the
// wet manure) keeps a crust.
inline constexpr float kCrustMoisture = 0.93f;

// Shares of the excreted fecal nitrogen that are ammoniacal (TAN) and
// organic.
inline constexpr float kTanShareOfFecalN = 0.09f;
inline constexpr float kOrganicShareOfFecalN = 0.91f;

// pH of a barn floor during flushing, cows' and heifers' side; outside
// flushing the floor is 0.7 higher.
inline constexpr float kFloorFlushPh = 7.3f;
inline constexpr float kFloorPhRiseOutsideFlushing = 0.7f;
// pH of field-applied manure (dung and urine on pasture keep their own 8.0).
inline constexpr float kFieldManurePh = 7.8f;

// Enteric methane per animal by the energy intake: the ceiling of the methane
// energy by FarmType 1-4 [MJ/day] x (1 - exp(-k x energy intake)), with
// k = 0.0045 - 0.0011 x the diet ratio, at 0.018 kg of methane per MJ.
inline constexpr auto EntericMethaneCeiling = FullTable<Table<float, 4>>({45.98f, 45.98f, 36.8f, 36.8f});
inline constexpr float kMethaneRateBase = 0.0045f;
inline constexpr float kMethaneRatePerRatio = 0.0011f;
inline constexpr float kMethanePerEnergy = 0.018f;  // [kg CH4 per MJ]

// The most enteric methane cattle are measured to give off per kg of dry
// matter eaten [kg CH4/kg DM]: some 12 % of the feed's gross energy (18.45 MJ
// per kg DM), on the poorest forages, at 55.65 MJ per kg of methane. Its
// carbon is some 7.5 % of the feed's.
inline constexpr float kMostMethanePerIntake = 0.0398f;

// The enteric methane of a head [kg CH4/day] that a methane adjustment
// `factor` (1 the model's) makes of the model's `modelled`, for a head that
// eats `intake` [kg DM/day]. The carbon of the methane comes out of the
// feed: a factor above 1 raises the methane at most to the most any cattle
// are measured to give off on what the head eats, or leaves the model's
// where that is already more, so that no factor takes more carbon into
// methane than the feed holds.
inline float AdjustedEntericMethane(float modelled, float factor, float intake) {
    const float adjusted = factor * modelled;
    if (!(adjusted > modelled)) return adjusted;
    return std::min(adjusted, std::max(modelled, kMostMethanePerIntake * intake));
}
