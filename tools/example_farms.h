// The bundled example farms (examples/*.frm), defined value by value.
//
// Called by: tools/make_farms.cpp (writes the files) and the example-farm
// tests. Calls: CopyText.
//
// Eight farms of one humid, cool-temperate dairy region (the bundled weather
// file dairy_region.wth, 43.6 N, 300 m): a confined Holstein dairy of 100 cows
// with its replacement heifers on liquid manure storage, a grazing Jersey
// dairy, a spring-calving Angus cow-calf farm, a feedlot that backgrounds and
// finishes bought calves, a crop farm without animals that imports dairy
// manure, and three variants of the confined dairy: on a composting bedded
// pack, on a slatted floor over a pit with a digester and a flared tank, and
// with an acidified, crusted slurry store. Every farm carries the same
// library of soils, breeds, supplements and purchased feeds, as a fresh farm
// file of the program would.
//
// The values are our own, from common animal-science and agronomy figures:
// feed compositions of the usual feed tables (crude protein, net energy of
// lactation, NDF and TDN on a dry-matter basis), breed weights and milk fat of
// the breed associations' typical cows, soil water and texture of the
// texture classes, and feed stocks sized to the herds' yearly dry-matter
// intake (a lactating Holstein eats 20-27 kg a day, a dry cow 11-14 kg, young
// and older heifers 5-6 and 9-10 kg; finishing cattle about 2 % of their
// weight). Factors that multiply are 1.0 and shares that scale are 100 %.
//
// Every value is one the farm file writes and reads back exactly: at most
// three decimals, below 1000 on the lines whose numbers are read as
// blank-separated fields, whole numbers where the file keeps whole numbers.
// The purchased-feed footprint rows already hold what a run refreshes them
// to, so a farm that is read, run and saved again comes back unchanged.
#pragma once

#include <array>

#include "farmdata/farmrecord.h"
#include "farmdata/text.h"
#include "records/records.h"

namespace example_farms {

// The weather file every example names.
inline constexpr const char* kWeatherFile = "dairy_region.wth";

// Twelve values of one line of the farm file.
using Line = std::array<float, 12>;

// ---------------------------------------------------------------------------
// The library every farm carries
// ---------------------------------------------------------------------------

// Column order of a feed line: crude protein [% DM], net energy of lactation
// [Mcal/kg DM], NDF [% DM], TDN [% DM], degradable protein [% CP], ADIP
// [% CP], carbon footprint [kg CO2e/kg DM] (purchased feeds), water footprint
// [kg/kg DM] or irrigation [cm], phosphorus [% DM], potassium [% DM], most fed
// [kg DM/animal/day] (purchased feeds), cost [per t DM].
namespace feed {
inline constexpr Line kHqSilage = {20, 1.38f, 42, 60, 75, 7, 0, 0, 0.32f, 2.6f, 0, 150};  // legume haylage
inline constexpr Line kLqSilage = {14, 1.25f, 55, 56, 70, 8, 0, 0, 0.28f, 2.2f, 0, 120};  // late grass silage
inline constexpr Line kHqHay = {19, 1.32f, 44, 58, 65, 7, 0, 0, 0.25f, 2.3f, 0, 180};     // alfalfa hay
inline constexpr Line kLqHay = {10, 1.15f, 65, 52, 60, 6, 0, 0, 0.22f, 1.9f, 0, 130};     // grass hay
inline constexpr Line kCornSilage = {8, 1.45f, 45, 68, 70, 6, 0, 0, 0.24f, 1.1f, 0, 110};
inline constexpr Line kHmCorn = {9.5f, 2.0f, 10, 88, 55, 4, 0, 0, 0.3f, 0.4f, 0, 170};  // high-moisture corn
inline constexpr Line kDryCorn = {9, 1.98f, 10, 86, 45, 4, 0, 0, 0.3f, 0.4f, 0, 190};
inline constexpr Line kPurchasedGrain = {9, 1.98f, 10, 86, 45, 4, 0.45f, 150, 0.3f, 0.4f, 12, 220};
inline constexpr Line kPurchasedHay = {15, 1.25f, 52, 57, 65, 7, 0.25f, 100, 0.25f, 2.0f, 10, 200};
inline constexpr Line kFat = {0, 5.5f, 0, 177, 0, 0, 1.5f, 300, 0, 0, 0.5f, 850};  // tallow or oil
}  // namespace feed

// Crude-protein supplements, choices 0 ("None") to 7 (user defined).
inline constexpr Line kCrudeProteinSupplements[8] = {
    {},
    {38, 1.65f, 27, 69, 70, 4, 0.55f, 120, 1.1f, 1.4f, 3, 380},      // canola seed meal
    {23, 1.75f, 36, 80, 75, 3, 0.45f, 140, 0.95f, 1.4f, 4, 250},     // corn gluten meal
    {46, 1.7f, 30, 75, 57, 5, 0.6f, 300, 1.15f, 1.65f, 2.5f, 420},   // cotton seed meal
    {49.5f, 1.94f, 15, 84, 65, 2, 0.5f, 150, 0.71f, 2.22f, 3, 450},  // soybean meal 44 %
    {54, 2.0f, 10, 87, 65, 2, 0.55f, 150, 0.7f, 2.4f, 3, 480},       // soybean meal 48 %
    {281, 0, 0, 0, 100, 0, 1.9f, 10, 0, 0, 0.15f, 600},              // urea
    {49.5f, 1.94f, 15, 84, 65, 2, 0.5f, 150, 0.71f, 2.22f, 3, 450},  // user defined
};

// Undegradable-protein supplements, choices 0 ("None") to 12 (user defined).
inline constexpr Line kUndegradableSupplements[13] = {
    {},
    {95, 1.6f, 0, 66, 25, 2, 1.5f, 50, 0.3f, 0.2f, 0.5f, 900},     // blood meal
    {29, 1.7f, 47, 70, 45, 10, 0.35f, 80, 0.67f, 0.45f, 3, 220},   // brewers grain
    {67, 2.0f, 11, 86, 40, 3, 0.9f, 150, 0.6f, 0.45f, 1.5f, 700},  // corn gluten meal 60 %
    {23, 2.0f, 50, 90, 70, 5, 0.6f, 300, 0.6f, 1.2f, 2.5f, 350},   // whole cotton seed
    {30, 2.0f, 38, 88, 45, 12, 0.7f, 120, 0.85f, 1.1f, 4, 250},    // distillers grain
    {92, 1.5f, 0, 70, 30, 10, 1.2f, 40, 0.7f, 0.2f, 0.5f, 650},    // feather meal
    {68, 1.55f, 0, 73, 40, 2, 1.3f, 30, 3.0f, 0.8f, 0.5f, 990},    // fish meal
    {54, 1.35f, 0, 66, 45, 3, 1.0f, 40, 5.0f, 1.4f, 0.7f, 500},    // meat and bone meal
    {47, 2.0f, 20, 84, 40, 3, 0.6f, 150, 0.7f, 2.1f, 2.5f, 550},   // soybean meal, expellers
    {40, 2.1f, 15, 94, 75, 2, 0.55f, 150, 0.65f, 1.9f, 2, 500},    // soybean seed, raw
    {40, 2.15f, 15, 94, 40, 3, 0.6f, 150, 0.65f, 1.9f, 2, 560},    // soybean seed, roasted
    {47, 2.0f, 20, 84, 40, 3, 0.6f, 150, 0.7f, 2.1f, 2.5f, 550},   // user defined
};

// Five grain-crop rows in their own column order: crude protein, net
// energy, NDF, two unused columns, TDN, degradability, ADIP, moisture, year
// use, phosphorus, potassium.
inline constexpr Line kGrainCrops[5] = {
    {8, 1.45f, 45, 0, 0, 68, 70, 6, 65, 0, 0.24f, 1.1f},      // corn silage
    {9.5f, 2.0f, 10, 0, 0, 88, 55, 4, 28, 0, 0.3f, 0.4f},     // high-moisture corn
    {9, 1.98f, 10, 0, 0, 86, 45, 4, 15, 0, 0.3f, 0.4f},       // dry corn
    {12.5f, 1.9f, 20, 0, 0, 84, 70, 4, 12, 0, 0.38f, 0.55f},  // barley
    {11, 1.85f, 15, 0, 0, 82, 40, 5, 13, 0, 0.33f, 0.45f},    // sorghum
};

// Pasture by season (early spring, late spring, summer, early fall, late
// fall and winter): crude protein, net energy, NDF, TDN, degradable protein,
// ADIP, an unused column, effective particles [%], moisture [%], phosphorus,
// potassium.
inline constexpr Line kPastureSeasons[5] = {
    {24, 1.65f, 40, 72, 78, 5, 0, 20, 82, 0.4f, 3.0f, 0},
    {21, 1.55f, 45, 68, 75, 6, 0, 22, 80, 0.38f, 2.8f, 0},
    {18, 1.45f, 50, 64, 72, 7, 0, 25, 75, 0.35f, 2.5f, 0},
    {21, 1.5f, 46, 66, 75, 6, 0, 22, 80, 0.36f, 2.7f, 0},
    {15, 1.3f, 55, 58, 68, 8, 0, 28, 70, 0.3f, 2.2f, 0},
};

// Soil types 1-12: deep, medium and shallow clay loam, loam, sandy loam and
// loamy sand. Rows: plant-available water [mm], transpiration limit, albedo,
// stage-1 evaporation [mm], bulk density [g/cm3], organic matter [%], a value
// the water balance sets itself, silt, clay and sand [%], curve-number value,
// drainage coefficient [1/day], four further values (the third the pH). The
// shallow soils still hold more than the 35 cm of the upper layers.
inline constexpr Line kSoilTable[16] = {
    {180, 120, 70, 170, 115, 65, 130, 90, 50, 100, 70, 45},
    {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
    {0.13f, 0.13f, 0.13f, 0.13f, 0.13f, 0.13f, 0.15f, 0.15f, 0.15f, 0.17f, 0.17f, 0.17f},
    {10, 10, 10, 9, 9, 9, 7, 7, 7, 6, 6, 6},
    {1.35f, 1.35f, 1.35f, 1.4f, 1.4f, 1.4f, 1.5f, 1.5f, 1.5f, 1.55f, 1.55f, 1.55f},
    {3.0f, 2.8f, 2.5f, 2.5f, 2.3f, 2.0f, 1.8f, 1.6f, 1.4f, 1.2f, 1.1f, 1.0f},
    {},
    {35, 35, 35, 40, 40, 40, 25, 25, 25, 12, 12, 12},
    {35, 35, 35, 20, 20, 20, 10, 10, 10, 6, 6, 6},
    {30, 30, 30, 40, 40, 40, 65, 65, 65, 82, 82, 82},
    {88, 88.5f, 89, 85.5f, 86, 86.5f, 83, 83.5f, 84, 77.5f, 78, 78.5f},
    {0.3f, 0.3f, 0.3f, 0.4f, 0.4f, 0.4f, 0.5f, 0.5f, 0.5f, 0.6f, 0.6f, 0.6f},
    {},
    {},
    {6.5f, 6.5f, 6.5f, 6.5f, 6.5f, 6.3f, 6.2f, 6.2f, 6.0f, 6.0f, 5.8f, 5.8f},
    {},
};

// Dairy breeds 1-7 (large Holstein, Holstein, small Holstein, Brown Swiss,
// Ayrshire, Guernsey, Jersey): mature weight [kg], milk fat [%], intake
// capacity factor.
inline constexpr auto kDairyBreeds =
    FullTable<Table2<float, kAxisCount<DairyBreedRow>, 7, 1, DairyBreedRow>>({
        {750, 680, 600, 660, 560, 500, 450},
        {3.6f, 3.7f, 3.8f, 4.0f, 3.9f, 4.6f, 4.9f},
        {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.05f, 1.1f},
    });

// Beef breeds 1-10 (Holstein, Simmental, Limousin, Shorthorn, Hereford,
// Charolais, Angus, user defined, two further columns): mature cow shrunk
// weight [kg], peak milk [kg/day], calf birth weight [kg], maintenance and
// fibre-intake factors, carcass leanness (6 fat to 8 lean).
inline constexpr auto kBeefBreeds = FullTable<::BeefBreedTable>({
    {650, 640, 610, 590, 570, 660, 600, 600, 600, 600},
    {12, 11, 9, 8.5f, 7, 9, 8, 8, 8, 8},
    {43, 39, 37, 36, 35, 40, 32, 35, 35, 35},
    {1.2f, 1.15f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
    {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
    {7.0f, 7.5f, 8.0f, 6.5f, 6.5f, 8.0f, 6.5f, 7.0f, 7.0f, 7.0f},
});

// Heifer traits of the dairy groups for a 690 kg breed (the herd set-up
// scales weights and gains to the breed): animals, milk, milk fat, body
// weight [kg], fibre intake capacity [% of body weight], daily gain [kg].
inline constexpr float kYoungHeiferTraits[6] = {0, 0, 0, 200, 1.25f, 0.8f};
inline constexpr float kOlderHeiferTraits[6] = {0, 0, 0, 450, 1.15f, 0.75f};

// Purchased-input footprints beyond the five feeds a run refreshes: mineral
// supplement, bedding, calf feed and replacement animals (per kg live
// weight); rows carbon [kg CO2e/kg], fossil energy [MJ/kg], water [kg/kg].
inline constexpr float kInputFootprints[3][4] = {
    {0.8f, 0.1f, 0.8f, 14},
    {6, 0.5f, 5, 25},
    {5, 50, 150, 70},
};
// Fossil energy [MJ/kg DM] of purchased grain, purchased forage, the two
// supplements and fat (row 2 is not refreshed from the feed lines).
inline constexpr float kFeedEnergyFootprints[5] = {3, 1.5f, 4, 5, 12};

// Water share of manure types 1-5 (dry, solid, semi-solid, slurry, liquid).
inline constexpr float kManureWater[5] = {0.3f, 0.8f, 0.87f, 0.91f, 0.94f};

// Run settings every example shares: the last 25 years of the 26-year file.
inline constexpr int kRequestedYears = 25;
inline constexpr int kWeatherFileYears = 26;

inline void SetLine(Table2<float, 10, 12>& table, int row, const Line& line) {
    for (int c = 1; c <= 12; ++c) table(row, c) = line[c - 1];
}

// The five purchased-feed footprint entries a run refreshes (grain, forage,
// the chosen supplements, fat) from their lines, and the rest of the rows.
inline void SetFootprints(FarmRecord& farm) {
    const Line* lines[5] = {&feed::kPurchasedGrain, &feed::kPurchasedHay,
                            &kCrudeProteinSupplements[farm.CrudeProteinSupplement],
                            &kUndegradableSupplements[farm.UndegradableSupplement], &feed::kFat};
    for (int e = 1; e <= 5; ++e) {
        farm.PurchasedFeedFootprints(1, e) = (*lines[e - 1])[6];
        farm.PurchasedFeedFootprints(2, e) = kFeedEnergyFootprints[e - 1];
        farm.PurchasedFeedFootprints(3, e) = (*lines[e - 1])[7];
    }
    for (int r = 1; r <= 3; ++r)
        for (int e = 6; e <= 9; ++e) farm.PurchasedFeedFootprints(r, e) = kInputFootprints[r - 1][e - 6];
}

// What every farm holds before its own choices: the library above, neutral
// adjustment factors, the shared run settings and the default stack, compost
// and digester settings of the manure dialogs.
inline FarmRecord CommonFarm(int farmType, const char* outputName) {
    FarmRecord farm{};
    CopyText(farm.WeatherFileName, kWeatherFile);
    CopyText(farm.OutputBaseName, outputName);
    farm.RequestedYears = kRequestedYears;
    farm.WeatherFileYears = kWeatherFileYears;
    farm.FirstWeatherYear = kWeatherFileYears - kRequestedYears + 1;
    farm.UnitSystem = UnitSystemCode::Metric;
    farm.FarmType = farmType;
    farm.ElectricalEfficiencyAdjustment = 1;
    farm.NitrificationAdjustment = 1;

    for (int r = 1; r <= 16; ++r)
        for (int t = 1; t <= 12; ++t) farm.SoilTable(r, t) = kSoilTable[r - 1][t - 1];
    farm.SoilSiteValues(3) = 50;  // mineralisation of soil organic matter [1e-6 per day]

    for (int s = 1; s <= 5; ++s)
        for (int c = 1; c <= 11; ++c) farm.PastureQuality(s, c) = kPastureSeasons[s - 1][c - 1];
    farm.PastureGrowingSeason = 4;  // seven months, April to October
    farm.TimeOnPasture = 3;         // full days in the grazing season

    // Herd defaults that hold for every farm type.
    farm.Breed = 2;
    farm.LactationGroupCount = 3;
    const float shares[4] = {16, 23, 46, 15};  // weeks 1-9, 10-22, 23-48, dry 49-56
    for (int k = 1; k <= 4; ++k) farm.LactationGroupShares(k) = shares[k - 1];
    farm.HerdPercent2 = 100;  // phosphorus fed as required
    farm.ProteinFeedingLevel = 100;
    farm.HerdPercent4 = 100;  // feed sulfur at the usual level
    for (int g = 1; g <= 6; ++g) farm.GroupHerdFactors(g) = 1;
    farm.FinishingFibreFactor = 1;
    farm.FeedDigestibilityAdjustment = 1;
    farm.FeedEfficiencyAdjustment = 1;
    farm.ConfinedMethaneAdjustment = 1;
    farm.GrazingMethaneAdjustment = 1;
    farm.CattleMortalityFactor = 1;
    farm.CalvingMonth = 1;
    for (int k = 1; k <= 6; ++k) {
        farm.HeiferTraits(1, k) = kYoungHeiferTraits[k - 1];
        farm.HeiferTraits(2, k) = kOlderHeiferTraits[k - 1];
    }
    for (DairyBreedRow r : Each<DairyBreedRow>())
        for (int b = 1; b <= kDairyBreeds.columns(); ++b) farm.DairyBreedTable(r, b) = kDairyBreeds(r, b);
    for (BeefBreedRow r : Each<BeefBreedRow>())
        for (int b = 1; b <= kBeefBreeds.columns(); ++b) farm.BeefBreedTable(r, b) = kBeefBreeds(r, b);

    // Feeds.
    const Line* lines[10] = {&feed::kHqSilage,     &feed::kLqSilage, &feed::kHqHay,   &feed::kLqHay,
                             &feed::kCornSilage,   &feed::kHmCorn,   &feed::kDryCorn, &feed::kPurchasedGrain,
                             &feed::kPurchasedHay, &feed::kFat};
    for (int row = 1; row <= 10; ++row) SetLine(farm.FeedProperties, row, *lines[row - 1]);
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 12; ++c) farm.GrainCropProperties(r, c) = kGrainCrops[r - 1][c - 1];
    for (int k = 0; k <= 7; ++k)
        for (int c = 1; c <= 12; ++c) farm.CrudeProteinSupplements(c, k) = kCrudeProteinSupplements[k][c - 1];
    for (int k = 0; k <= 12; ++k)
        for (int c = 1; c <= 12; ++c) farm.UndegradableSupplements(c, k) = kUndegradableSupplements[k][c - 1];
    CopyText(farm.UserCrudeProteinName, "User defined feed");
    CopyText(farm.UserUndegradableName, "User defined feed");

    // Manure: the second system exists only when it gets a share.
    farm.CollectionMethod2 = 3;
    farm.ApplicationMethod2 = 3;
    farm.ManureType2 = 2;
    farm.StoragePeriod2 = 1;
    farm.StorageType2 = 1;
    farm.Incorporation2 = 4;
    for (int g = 1; g <= 6; ++g) farm.BeddingType2(g) = 1;
    farm.ImportedDryMatter = 10;  // the dialog's dairy-manure preset
    farm.ImportedNitrogen = 3.8f;
    farm.ImportedOrganicNitrogen = 70;
    farm.ImportedPhosphorus = 0.8f;
    farm.ImportedPotassium = 2.4f;
    for (int t = 1; t <= 5; ++t) farm.ManureGroupValues(t) = kManureWater[t - 1];
    const float digester[10] = {2, 0.32f, 0.9f, 40, 60, 32, 0, 90, 15, 20};
    for (int k = 1; k <= 10; ++k) farm.DigesterParameters(k) = digester[k - 1];
    farm.SoilAcidity = 2;
    farm.TurningTemperatureMax = 1;     // 65 degC
    farm.TurningTemperatureMin = 1;     // 45 degC
    farm.TargetMoisture = 2;            // 55 %
    farm.TargetCarbonNitrogen = 2;      // 30
    farm.AddedMaterialNitrogen = 0.4f;  // the straw preset
    farm.AddedMaterialCarbonNitrogen = 105;
    farm.AddedMaterialMoisture = 10;
    farm.AddedMaterialDensity = 0.135f;
    farm.FlareEfficiency = 80;
    return farm;
}

// The bedding of all six groups of manure system 1.
inline void SetBedding(FarmRecord& farm, int code, float amount) {
    for (int g = 1; g <= 6; ++g) farm.BeddingType(g) = static_cast<std::int8_t>(code);
    farm.BeddingAmount = amount;
}

// ---------------------------------------------------------------------------
// The eight farms
// ---------------------------------------------------------------------------

// 100 Holstein cows at 10 000 kg of milk, 40 older and 42 young heifers, all
// housed in naturally ventilated free stalls and fed a corn-silage and
// haylage ration; slurry is scraped and pumped into a bottom-loaded pit
// emptied every six months and spread on the fields.
inline FarmRecord DairyConfined() {
    FarmRecord farm = CommonFarm(2, "confined");
    farm.SoilType = 5;  // medium loam
    const int tables[7] = {1, 1, 1, 1, 1, 0, 0};
    for (int k = 1; k <= 7; ++k) farm.OptionalTables(k) = tables[k - 1];

    farm.Cows = 100;
    farm.OlderHeifers = 40;
    farm.YoungHeifers = 42;
    farm.HeiferTraits(1, 1) = 42;
    farm.HeiferTraits(2, 1) = 40;
    farm.SilageHerdCode = 2;  // total mixed ration from a mixer wagon
    farm.CowHousing = 5;      // free stall barn, naturally ventilated
    farm.HeiferHousing = 5;
    farm.FirstLactationPercent = 35;
    farm.TargetMilk = 97;             // hundreds of litres: 10 010 kg
    farm.CrudeProteinSupplement = 5;  // soybean meal 48 %
    farm.UndegradableSupplement = 9;  // soybean meal, expellers
    farm.OtherSupplement = 1;         // grain
    farm.CoolingLevel = 2;            // fans
    farm.MiscElectricityUse = 150;

    // The herd eats about 1000 t of dry matter a year: 750 t of home-grown
    // forage and 200 t of home-grown corn; the rest of the grain and the
    // supplements are bought.
    const float amounts[8] = {0, 200, 60, 30, 40, 420, 120, 80};
    for (int f = 1; f <= 8; ++f) farm.FeedAmounts(f) = amounts[f - 1];
    farm.ForageStoreType(1) = 3;  // haylage bunker
    farm.ForageStoreData(1, 2) = 9;
    farm.ForageStoreData(1, 3) = 3;
    farm.ForageStoreType(3) = 4;  // grass silage in a pressed bag
    farm.ForageStoreData(3, 2) = 3;
    farm.ForageStoreType(5) = 3;  // corn silage bunker
    farm.ForageStoreData(5, 2) = 12;
    farm.ForageStoreData(5, 3) = 3.5f;
    farm.ForageStoreType(7) = 2;  // sealed silo of high-moisture corn
    farm.ForageStoreData(7, 2) = 6;
    farm.ForageStoreData(7, 3) = 18;

    farm.CollectionMethod = 5;   // scraper with slurry pump
    farm.ApplicationMethod = 3;  // broadcast
    farm.ManureType = 4;         // slurry
    farm.StoragePeriod = 3;      // six months
    farm.StorageType = 4;        // bottom-loaded pit
    farm.Incorporation = 2;      // within two days
    farm.StorageDiameter = 30;   // 2827 m3
    farm.StorageDepth = 4;
    SetBedding(farm, 4, 1.5f);  // sawdust
    SetFootprints(farm);
    return farm;
}

// The confined dairy's 100 cows on a composting bedded pack bedded with
// sawdust at a winter rate of such packs (20 kg of dry matter per cow and
// day keeps the pack open enough to compost), the heifers still in free
// stalls; the pack's manure and the scraped heifer manure are handled as
// solid manure and stacked for six months before spreading.
inline FarmRecord DairyBeddedPack() {
    FarmRecord farm = DairyConfined();
    CopyText(farm.OutputBaseName, "pack");
    farm.CowHousing = 2;        // bedded pack barn
    farm.CollectionMethod = 3;  // scraper with loader
    farm.ManureType = 2;        // solid
    farm.StorageType = 1;       // stack
    farm.StorageDiameter = 0;
    farm.StorageDepth = 0;
    SetBedding(farm, 4, 20.0f);  // sawdust, kg per cow and day
    return farm;
}

// The confined dairy on a slatted floor over a manure pit: the pit drains
// into an anaerobic digester whose digestate goes to an enclosed tank with a
// flare for six months; injected, incorporated the same day.
inline FarmRecord DairySlattedDigester() {
    FarmRecord farm = DairyConfined();
    CopyText(farm.OutputBaseName, "slatdige");
    farm.CowHousing = 8;  // slatted floor with pit
    farm.HeiferHousing = 8;
    farm.CollectionMethod = 5;   // scraper with slurry pump
    farm.ApplicationMethod = 1;  // direct injection
    farm.ManureType = 5;         // liquid slurry
    farm.StoragePeriod = 3;      // six months
    farm.StorageType = 7;        // enclosed tank and flare
    farm.Incorporation = 1;      // same day
    farm.StorageDiameter = 30;
    farm.StorageDepth = 4;
    farm.Digester = 1;
    SetBedding(farm, 3, 1.0f);  // sand
    SetFootprints(farm);
    return farm;
}

// The confined dairy storing acidified slurry under its natural crust in a
// bottom-loaded tank for twelve months; band spread, incorporated within a
// week.
inline FarmRecord DairyAcidifiedSlurry() {
    FarmRecord farm = DairyConfined();
    CopyText(farm.OutputBaseName, "acidslur");
    farm.ApplicationMethod = 2;  // band spreading
    farm.ManureType = 4;         // slurry, crusting
    farm.StoragePeriod = 5;      // twelve months
    farm.StorageType = 5;        // bottom-loaded tank
    farm.Incorporation = 3;      // within a week
    farm.StorageDiameter = 40;   // a year of slurry: 5027 m3
    farm.StorageDepth = 4;
    farm.ManureAcidification = 1;
    SetFootprints(farm);
    return farm;
}

// 80 Jersey cows at 6800 kg of milk and their heifers; every animal grazes
// full days from April to October and spends the winter in a tie-stall barn
// (the heifers in free stalls) on haylage, hay and some grain. Straw-bedded
// solid manure is stacked for six months.
inline FarmRecord DairyGrazing() {
    FarmRecord farm = CommonFarm(2, "grazing");
    farm.SoilType = 4;  // deep loam
    farm.OptionalTables(1) = 1;
    farm.OptionalTables(2) = 1;
    farm.SolarPanels = 24;

    farm.Cows = 80;
    farm.OlderHeifers = 30;
    farm.YoungHeifers = 32;
    farm.HeiferTraits(1, 1) = 32;
    farm.HeiferTraits(2, 1) = 30;
    farm.Breed = 7;  // Jersey
    farm.SilageHerdCode = 1;
    farm.CowHousing = 3;  // tie stall barn
    farm.HeiferHousing = 5;
    farm.FirstLactationPercent = 30;
    farm.TargetMilk = 66;             // 6811 kg
    farm.CrudeProteinSupplement = 4;  // soybean meal 44 %
    farm.UndegradableSupplement = 2;  // brewers grain
    farm.OtherSupplement = 1;
    farm.CoolingLevel = 1;
    farm.HerdPercent1 = 10;  // at least a tenth of the forage as hay
    farm.MiscElectricityUse = 120;

    farm.PastureAvailable = 330;
    farm.GrazingAnimals = 8;  // all animals
    const float amounts[8] = {0, 150, 0, 40, 60, 80, 0, 60};
    for (int f = 1; f <= 8; ++f) farm.FeedAmounts(f) = amounts[f - 1];
    farm.ForageStoreType(1) = 4;  // haylage in a pressed bag
    farm.ForageStoreData(1, 2) = 3;
    farm.ForageStoreType(5) = 3;  // corn silage bunker
    farm.ForageStoreData(5, 2) = 6;
    farm.ForageStoreData(5, 3) = 3;

    farm.CollectionMethod = 2;  // gutter cleaners
    farm.ApplicationMethod = 3;
    farm.ManureType = 2;  // solid
    farm.StoragePeriod = 3;
    farm.StorageType = 1;  // stack
    farm.Incorporation = 3;
    SetBedding(farm, 5, 2.5f);  // straw
    SetFootprints(farm);
    return farm;
}

// 100 spring-calving Angus cows with 18 replacement heifers; cows, calves and
// heifers graze from April to November, winter on dry lots on hay and corn
// silage; the calves are weaned at seven months and sold.
inline FarmRecord BeefCowCalf() {
    FarmRecord farm = CommonFarm(3, "cowcalf");
    farm.SoilType = 8;  // medium sandy loam
    farm.UnitSystem = UnitSystemCode::English;
    farm.OptionalTables(3) = 1;

    farm.Cows = 100;
    farm.OlderHeifers = 18;
    farm.Breed = 7;  // Angus
    farm.SilageHerdCode = 1;
    farm.CowHousing = 1;  // dry lot
    farm.HeiferHousing = 1;
    farm.FirstLactationPercent = 18;
    // Cotton seed meal: calves of two to three months at their dams' peak
    // milk need little feed energy but the degradable and undegradable
    // protein of the feed they are predicted to eat; with canola meal, whose
    // protein is mostly degradable, no ration of pasture, silage and meal
    // under the fibre minimum meets both at any gain.
    farm.CrudeProteinSupplement = 3;  // cotton seed meal
    farm.UndegradableSupplement = 0;  // none
    farm.OtherSupplement = 0;         // high-quality forage
    farm.MiscElectricityUse = 25;
    farm.CalvingMonth = 3;
    farm.WeaningAge = 7;
    farm.FinishingPeriod = 6;
    farm.InitialFinishWeight = 380;
    farm.FinalFinishWeight = 600;
    // Cows, calves and replacement heifers graze; cows and heifers get corn
    // silage in winter.
    for (int g : {1, 3, 5}) farm.BeefManagement(1, g) = 1;
    for (int g : {3, 5}) farm.BeefManagement(3, g) = 1;

    farm.PastureAvailable = 420;
    farm.PastureGrowingSeason = 5;  // eight months, April to November
    farm.GrazingAnimals = 8;
    const float amounts[8] = {0, 0, 0, 40, 220, 120, 0, 20};
    for (int f = 1; f <= 8; ++f) farm.FeedAmounts(f) = amounts[f - 1];
    farm.ForageStoreType(5) = 3;
    farm.ForageStoreData(5, 2) = 8;
    farm.ForageStoreData(5, 3) = 3;

    farm.CollectionMethod = 3;  // scraper with loader
    farm.ApplicationMethod = 3;
    farm.ManureType = 2;
    farm.StoragePeriod = 3;
    farm.StorageType = 1;
    farm.Incorporation = 4;  // on grassland: none
    SetBedding(farm, 1, 0);
    SetFootprints(farm);
    return farm;
}

// A feedlot that buys 400 weaned Angus steers a year at 250 kg, backgrounds
// them for five months to 380 kg and finishes them for five months to
// 620 kg on corn silage and high-moisture corn, in open dry-lot pens.
inline FarmRecord BeefBackgrounding() {
    FarmRecord farm = CommonFarm(4, "feedlot");
    farm.SoilType = 2;  // medium clay loam
    farm.SoilAcidity = 1;
    farm.OptionalTables(3) = 1;
    farm.OptionalTables(5) = 1;

    farm.Breed = 7;
    farm.SilageHerdCode = 2;
    farm.ForageUse = 1;  // low forage in the finishing diet
    farm.CowHousing = 0;
    farm.HeiferHousing = 1;           // open dry-lot pens
    farm.CrudeProteinSupplement = 6;  // urea
    farm.UndegradableSupplement = 5;  // distillers grain
    farm.OtherSupplement = 1;
    farm.MiscElectricityUse = 30;
    farm.Stockers = 400;
    farm.FinishingCattle = 400;
    farm.CalvingMonth = 3;
    farm.WeaningAge = 7;
    farm.BackgroundingPeriod = 5;
    farm.FinishingPeriod = 5;
    farm.WeaningWeight = 250;
    farm.InitialFinishWeight = 380;
    farm.FinalFinishWeight = 620;
    // Backgrounding (stocker) and finishing cattle: grain, corn silage,
    // implant and ionophore.
    for (int option = 2; option <= 5; ++option) {
        farm.BeefManagement(option, 4) = 1;
        farm.BeefManagement(option, 6) = 1;
    }

    farm.GrazingAnimals = 0;
    farm.TimeOnPasture = 1;
    const float amounts[8] = {0, 0, 0, 0, 90, 420, 320, 200};
    for (int f = 1; f <= 8; ++f) farm.FeedAmounts(f) = amounts[f - 1];
    farm.ForageStoreType(5) = 3;
    farm.ForageStoreData(5, 2) = 12;
    farm.ForageStoreData(5, 3) = 3.5f;
    farm.ForageStoreType(7) = 2;
    farm.ForageStoreData(7, 2) = 7;
    farm.ForageStoreData(7, 3) = 20;

    farm.CollectionMethod = 3;
    farm.ApplicationMethod = 3;
    farm.ManureType = 2;
    farm.StoragePeriod = 3;
    farm.StorageType = 1;
    farm.Incorporation = 3;
    SetBedding(farm, 1, 0);
    SetFootprints(farm);
    return farm;
}

// A cash-crop farm without animals: corn grain (part of it irrigated),
// alfalfa and grass hay for sale, fertilised with 800 t of dairy slurry a
// year bought from a neighbour.
inline FarmRecord CropFarm() {
    FarmRecord farm = CommonFarm(1, "cropfarm");
    farm.SoilType = 4;  // deep loam
    farm.OptionalTables(3) = 1;
    farm.LactationGroupCount = 1;
    farm.SilageHerdCode = 0;
    farm.Breed = 1;
    farm.FeedProperties(7, 8) = 10;  // irrigated dry corn [cm]
    const float amounts[8] = {0, 0, 0, 150, 40, 0, 0, 480};
    for (int f = 1; f <= 8; ++f) farm.FeedAmounts(f) = amounts[f - 1];

    farm.CollectionMethod = 2;
    farm.ApplicationMethod = 3;
    farm.ManureType = 4;
    farm.StoragePeriod = 1;  // spread as it comes
    farm.StorageType = 1;
    farm.Incorporation = 2;
    farm.ImportedManure = 8;  // hundreds of tonnes
    SetBedding(farm, 1, 0);
    SetFootprints(farm);
    return farm;
}

// The bundled farms, the default first.
struct ExampleFarm {
    const char* fileName;
    FarmRecord (*make)();
};

inline constexpr ExampleFarm kExampleFarms[] = {
    {"dairy_confined.frm", DairyConfined},
    {"dairy_grazing.frm", DairyGrazing},
    {"beef_cow_calf.frm", BeefCowCalf},
    {"beef_backgrounding.frm", BeefBackgrounding},
    {"crop_farm.frm", CropFarm},
    {"dairy_bedded_pack.frm", DairyBeddedPack},
    {"dairy_slatted_digester.frm", DairySlattedDigester},
    {"dairy_acidified_slurry.frm", DairyAcidifiedSlurry},
};

}  // namespace example_farms
