// Silo set-up: starts the year's VOC group totals, lays out the silos of the
// eight forage stores and computes their silage emissions.
//
// Called by: SimulateFarm once per simulated year, after SimulateHerdYear
// and before ManureProductionYear. Calls: SilageVoc.
#pragma once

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

// Sets the ten VOC group totals to 0, lays out a silo record for every
// store that holds feed this year (Chain.Silage) and computes the silage
// emissions of silos 1 .. count in order.
void SetUpSilos();

// Checks, before the first year, the diameter or width and the height or
// depth of every forage store with a silo type (values 2 and 3 of lines 39
// to 46 of the farm file): a dimension below 0 (a hand-edited file) gives
// the silage a negative density and area and stops the run with a message
// naming its line and value (throws CUserException). Called by SimulateFarm.
void CheckSiloDimensions();
