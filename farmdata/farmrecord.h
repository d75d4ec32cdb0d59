// The farm parameter record.
//
// One plain structure holding every parameter of the farm file, plus the run
// settings of the run dialog, three weather-file header values and the names
// of the two user-defined supplements. The main frame owns the one live
// record; the farm-file reader fills it, the writer stores it, the dialogs
// edit it and the loaders copy it into the model records. It is copied whole,
// byte for byte, so it stays trivially copyable.
//
// Members follow the farm file's order of meaning; values are metric unless a
// member says otherwise. Tables count from 1, except the two supplement
// tables, whose properties and choices count from 0 as the farm file does.
// Codes marked int8 are signed single bytes (-128 to 127): the reader
// refuses a file value beyond, which would be stored as another code.
#pragma once

#include <cstdint>
#include <type_traits>

#include "records/records.h"
#include "records/table.h"

inline constexpr int kFileNameLength = 40;     // weather file and output base name

// The names of the dairy breeds 1-7 and of the beef breeds 1-8 (`Breed`), as
// the parameter file and the herd sheet show them.
inline constexpr const char* kDairyBreedNames[7] = {
    "Large Holstein", "Holstein", "Small Holstein", "Brown Swiss", "Ayrshire", "Guernsey", "Jersey"};
inline constexpr const char* kBeefBreedNames[8] = {"Holstein", "Simmental", "Limousin", "Short horn",
                                                   "Hereford", "Charlais",  "Angus",    "User defined"};
inline constexpr int kSupplementNameLength = 31;

// Rows of `FeedProperties` beyond the produced feeds 1-7 (lines 72-78): the
// purchased grain (line 79), the purchased hay or forage (line 80) and the
// fat or oil (line 81).
namespace FeedLine {
enum : int { PurchasedGrain = 8, PurchasedForage = 9, Fat = 10 };
}

struct FarmRecord {
    // ---- Run and farm settings -------------------------------------------
    char WeatherFileName[kFileNameLength];   // line 3, before the colon
    char OutputBaseName[kFileNameLength];    // line 4
    std::int32_t RequestedYears;             // line 5/1
    std::int32_t NumberOfYears;              // not in the file: years the run simulates
    std::int32_t FirstWeatherYear;           // line 5/2
    std::int32_t WeatherFileYears;           // line 5/3
    std::int8_t UnitSystem;                  // line 5/6: UnitSystemCode, 1 metric, 2 English
    std::int8_t SpareSimulationCode;         // line 5/7
    float WeatherLatitude;                   // the weather file's latitude, north or south [degrees]; not in the file
    float WeatherElevation;                  // the weather file's elevation [m]; not in the file
    float RainNitrogen;                      // not in the file [mg/L]
    std::int32_t FarmType;                   // line 5/8: 1 crop, 2 dairy, 3 beef, 4 beef with backgrounding
    std::int8_t SoilType;                    // line 5/9: 1-12
    Table<std::int32_t, 7> OptionalTables;   // line 6/1-7
    float SolarPanels;                       // line 8/1
    float ElectricalEfficiencyAdjustment;    // line 8/2
    float NitrificationAdjustment;           // line 8/3

    // ---- Pasture and soil --------------------------------------------------
    float PastureAvailable;                  // line 29/1 x 10 [t DM]
    std::int32_t PastureGrowingSeason;       // line 30/1: 1-7
    std::int32_t GrazingAnimals;             // line 30/2: 0-8
    Table2<float, 15, 31> PastureQuality;    // lines 32-36 [season][property]
    std::int32_t TimeOnPasture;              // line 30/3: 1-4
    Table<std::int32_t, 12> SparePastureCodes; // line 31
    float CarbonSequestration;               // line 29/2 x 10 [t C/year]
    float PastureIrrigation;                 // line 29/3 [cm]

    // ---- Feed storage ------------------------------------------------------
    Table<std::int32_t, 8> ForageStoreType;  // line 38: 0 none .. 5 bale silage
    Table2<float, 8, 7> ForageStoreData;     // lines 39-46 [store][value]; 2 width, 3 depth [m]

    // ---- Herd --------------------------------------------------------------
    std::int32_t Cows;                       // line 48/1
    std::int32_t OlderHeifers;               // line 48/2
    std::int32_t YoungHeifers;               // line 48/3
    std::int8_t LactationGroupCount;         // line 48/5: 1-3
    std::int8_t SilageHerdCode;              // line 48/6
    std::int8_t SpareHerdCode;               // line 48/7
    std::int8_t CowHousing;                  // line 48/10: 0-8
    std::int8_t HeiferHousing;               // line 48/11: 0-8
    std::int8_t ForageUse;                   // line 48/8: 0 high, 1 low
    Table<float, 4> LactationGroupShares;    // line 50/1-4 [%]
    float FirstLactationPercent;             // line 50/5 [%]
    float TargetMilk;                        // line 50/6 [100 L/cow/year]
    std::int32_t Breed;                      // line 48/4
    std::int32_t CalvingStrategy;            // line 49/4: 0 random, 1 spring, 2 fall, 3
    std::int32_t HerdOption;                 // line 49/5
    std::int32_t OtherSupplement;            // line 49/3: 0 HQ forage, 1 grain, 2 grain and oil
    std::int32_t CoolingLevel;               // line 49/6: 0-3
    Table<float, 6> GroupHerdFactors;        // line 51/5-10
    Table2<float, 2, 6> HeiferTraits;        // lines 52-53
    ::DairyBreedTable DairyBreedTable;       // lines 54-56, breeds 1-7
    float SpareHerdValue;                    // line 57/1
    Table<float, 5> SpareHerdAmounts;        // line 57/2-6 x 1000
    Table<float, 8> SpareHerdFactors;        // line 57/7-9, line 58/1-5
    std::int32_t CrudeProteinSupplement;     // line 49/1: 0 none, 1-7
    std::int32_t UndegradableSupplement;     // line 49/2: 0 none, 1-12
    float HerdPercent1;                      // line 51/1: smallest hay share of groups 1-5 [%]
    float HerdPercent2;                      // line 51/2: phosphorus feeding level [%]
    float ProteinFeedingLevel;               // line 51/3 [%]
    float HerdPercent4;                      // line 51/4 [%]
    float FinishingFibreFactor;              // line 51/11
    Table<float, 6> DietCrudeProteinTarget;  // line 50/7-12 [fraction of DM]
    float FeedDigestibilityAdjustment;       // line 51/12; 0 means 1.0
    float FeedEfficiencyAdjustment;          // line 57/10; 0 means 1.0
    float BarnMethaneCapture;                // line 68/9 [%]
    float ConfinedMethaneAdjustment;         // line 57/11; 0 means 1.0
    float GrazingMethaneAdjustment;          // line 57/12; 0 means 1.0
    float BetaAgonist;                       // line 68/7: 1 yes, 0 no
    float BetaAgonistValue;                  // line 68/8
    std::int32_t Stockers;                   // line 59/1
    std::int32_t FinishingCattle;            // line 59/2
    std::int32_t CalvingMonth;               // line 59/3: 1-12
    std::int32_t WeaningAge;                 // line 59/4 [months]
    std::int32_t StockerPeriod;              // line 59/5 [months]
    float FinishingPeriod;                   // line 68/11 [months]
    float BackgroundingPeriod;               // line 68/5 [months]
    Table2<std::int32_t, 5, 6> BeefManagement; // lines 59/7-12, 60, 61 [option][group]
    ::BeefBreedTable BeefBreedTable;         // lines 62-67 [property][breed]
    float InitialFinishWeight;               // line 68/1 [kg]
    float FinalFinishWeight;                 // line 68/2 [kg]
    float ExtraHeiferRate;                   // line 68/3
    float MiscElectricityUse;                // line 68/4 [kWh/cow/year]
    float WeaningWeight;                     // line 68/6 [kg]
    Table2<float, 2, 5> BeefAssignedDiet;    // line 69/1-10 [kg DM/head/day]
    float CattleMortalityFactor;             // line 68/10; 0 means 1.0

    // ---- Feeds -------------------------------------------------------------
    // Column order of every feed line: 1 crude protein [% DM], 2 net energy of
    // lactation [Mcal/kg DM], 3 NDF [% DM], 4 TDN [% DM], 5 degradable protein
    // [% CP], 6 ADIP [% CP], 7 carbon footprint [kg CO2e/kg DM], 8 water
    // footprint [kg/kg DM] or irrigation [cm], 9 phosphorus [% DM],
    // 10 potassium [% DM], 11 most fed [kg DM/cow/day], 12 cost [per t DM].
    Table2<float, 13, 8, 0> CrudeProteinSupplements;  // lines 87-94 [property 0-12][choice 0-7]
    Table2<float, 13, 13, 0> UndegradableSupplements; // lines 95-107 [property 0-12][choice 0-12]
    Table2<float, 5, 12> GrainCropProperties; // lines 82-86
    Table<float, 12> FeedAmounts;            // line 71 x 10 [t DM]
    Table2<float, 10, 12> FeedProperties;    // lines 72-81 [feed][property]
    char UserCrudeProteinName[kSupplementNameLength];  // not in the file
    char UserUndegradableName[kSupplementNameLength];  // not in the file
    Table2<float, 3, 12> PurchasedFeedFootprints; // lines 108-110
    std::int32_t ProducedFeedKind;           // not in the file: 1-7

    // ---- Manure handling: first system and shared settings -----------------
    std::int8_t CollectionMethod;            // line 112/1: 1-6
    std::int8_t ApplicationMethod;           // line 112/2: 1-4
    std::int8_t ManureType;                  // line 112/3: 1-5
    std::int8_t StoragePeriod;               // line 112/4: 1-5
    std::int32_t StorageType;                // line 112/5: 1-7
    std::int32_t Incorporation;              // line 112/6: 1-4
    std::int32_t ExportForm;                 // line 112/7: 0-2
    std::int32_t ImportType;                 // line 112/8: 0-3
    std::int32_t ManureOption;               // line 112/11
    std::int32_t Digester;                   // line 112/9: 0/1
    Table<std::int8_t, 6> BeddingType;       // line 113/1-6: 1-6
    float StorageDiameter;                   // line 116/1 [m]
    float StorageDepth;                      // line 116/2 [m]
    float ImportedManure;                    // line 116/3 [100 t/year]
    float ImportedDryMatter;                 // line 116/4 [%]
    float ImportedNitrogen;                  // line 116/5 [% DM]
    float ImportedOrganicNitrogen;           // line 116/6 [% of N]
    float ImportedPhosphorus;                // line 116/7 [% DM]
    float ImportedPotassium;                 // line 116/8 [% DM]
    float ExportedManure;                    // line 116/9 [% of collected solids]
    Table<float, 3> ImportExportExtra;       // line 116/10-12
    float BeddingAmount;                     // line 117/1 [kg/mature animal/day]
    Table<float, 3> ManureFactors;           // line 117/2-4
    Table<float, 5> ManureGroupValues;       // line 117/5-9
    Table<float, 10> DigesterParameters;     // line 117/10-12, line 118/1-7
    std::int32_t SoilAcidity;                // line 112/10: 1-6
    std::int8_t CollectionMethod2;           // line 112/12
    std::int8_t ApplicationMethod2;          // line 114/1
    std::int8_t ManureType2;                 // line 114/2
    std::int8_t StoragePeriod2;              // line 114/3
    std::int32_t StorageType2;               // line 114/4
    std::int32_t Incorporation2;             // line 114/5
    Table<std::int8_t, 6> BeddingType2;      // line 113/7-12
    float StorageDiameter2;                  // line 118/8 [m]
    float StorageDepth2;                     // line 118/9 [m]
    float BeddingAmount2;                    // line 118/10
    float SecondSystemShare;                 // line 118/11 [%]
    std::int32_t TurningTemperatureMax;      // line 114/7: 0-2 = 60, 65, 70 degC
    std::int32_t TurningTemperatureMin;      // line 114/8: 0-2 = 40, 45, 50 degC
    std::int32_t StackCover;                 // line 114/11: 0 open, 1 roof, 2 tarp
    std::int32_t CompostStartMonth;          // line 114/12: 0 January .. 11
    std::int32_t PileTurned;                 // line 115/1: 0 static, 1 turned
    std::int32_t TargetMoisture;             // line 115/2: 0-4 = 45 .. 65 %
    std::int32_t TargetCarbonNitrogen;       // line 115/3: 0-4 = 20 .. 40
    std::int32_t AddedMaterial;              // line 115/4: 0-4
    float AddedMaterialNitrogen;             // line 118/12 [% dry basis]
    float AddedMaterialCarbonNitrogen;       // line 119/1
    float AddedMaterialMoisture;             // line 119/2 [% wet basis]
    float AddedMaterialDensity;              // line 119/3 [g/cm3]
    std::int8_t ManureAcidification;         // line 115/5: 0/1
    float FlareEfficiency;                   // line 115/6, whole number in the file; 0 means 80
    float SolidsRemoved;                     // line 115/7, whole number in the file [%]

    // ---- Soil --------------------------------------------------------------
    Table2<float, 16, 12> SoilTable;         // lines 11-26 [property][soil type]
    Table<float, 4> SoilSiteValues;          // line 27/1-4
};

static_assert(std::is_trivially_copyable_v<FarmRecord>, "FarmRecord is copied byte for byte");
static_assert(std::is_standard_layout_v<FarmRecord>);
