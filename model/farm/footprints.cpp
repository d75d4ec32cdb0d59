// The farm's yearly water use, fossil energy use and its carbon, fossil-energy and water footprints.
//
// Called by: FarmBalanceYear (farm_balance.cpp), once at the close of every simulated year.
// Calls: FarmFootprints -> FarmWaterUse, FarmEnergyUse, then its steps: the production of the
// resources brought in, the milk share, the carbon, water and fossil-energy footprints and their shares.
//
// Water is counted in tonnes (one tonne is one cubic metre), fossil energy in MJ and greenhouse gases
// in kg of carbon dioxide equivalent. Every intensity and percentage whose divisor is 0 (a farm with
// no milk, no weight sold, no crop or no energy use) is written as 0, so that no year of the
// statistics over the years holds an infinity or a NaN.
#include "model/farm/footprints.h"

#include <algorithm>

#include "model/herd_state.h"
#include "model/manure_state.h"
#include "records/physical_constants.h"
#include "records/records.h"

namespace {

// ---------------------------------------------------------------------------
// Conversion factors and limits
// ---------------------------------------------------------------------------
constexpr float kDieselEnergy = 37.7f;        // [MJ/L]
constexpr float kOtherFuelEnergy = 38.0f;     // [MJ/L]
constexpr float kElectricityEnergy = 3.6f;    // [MJ/kWh]

// ---------------------------------------------------------------------------
// Water
// ---------------------------------------------------------------------------
constexpr float kIrrigationWaterPerHaCm = 100.0f;  // [t of water per ha and cm]
// Yields that carry the irrigation depth over to the feed grown [t DM/ha], feeds 1-8.
constexpr auto kIrrigatedYield = FullTable<HomeGrownFeedTable<float>>({7, 10, 8, 10, 8, 18, 9, 9});
constexpr int kMidSizeHerd = 100;                 // cows: from here on the larger cleaning allowance
constexpr int kLargeHerd = 300;                   // cows: from here on the largest cleaning allowance
constexpr float kCleaningWaterSmallHerd = 15.0f;  // [L/cow/day]
constexpr float kCleaningWaterMidHerd = 25.0f;    // [L/cow/day]
constexpr float kCleaningWaterLargeHerd = 35.0f;  // [L/cow/day]
constexpr float kHotDayTemperature = 25.0f;       // [degC] cooling runs on days strictly above it
constexpr float kDryDayPrecipitation = 2.0f;      // [mm] feedlot sprinklers run on days strictly below it
constexpr float kDairyCoolingWater = 30.0f;       // [L/cow/hot day]
constexpr float kFeedlotCoolingWater = 45.0f;     // [L/head/hot dry day]

// ---------------------------------------------------------------------------
// Fossil energy
// ---------------------------------------------------------------------------
constexpr float kPanelArea = 1.94f;               // [m2 per panel]
constexpr float kIrrigationDiesel = 0.034f;       // [L per t of water]
constexpr float kGrainDryingEnergy = 452.40002f;  // [MJ per t DM of dry grain]
// Field-work fuel by feed [L/t DM], feeds 1-8.
constexpr auto kFieldFuel = FullTable<HomeGrownFeedTable<float>>({4, 6, 6, 11, 11, 8, 5, 5});
// Feeding fuel by feed [L/t DM], feeds 1-13: on a beef farm without backgrounding cattle and on every
// other farm.
constexpr auto kBeefFeedingFuel =
    FullTable<FeedTable<float>>({0.15f, 2, 2, 5, 5, 4.5f, 1.3f, 1.3f, 1.3f, 1.3f, 1.3f, 1.3f, 1.3f});
constexpr auto kFeedingFuel =
    FullTable<FeedTable<float>>({0.15f, 5, 5, 5, 5, 4.5f, 1.3f, 1.3f, 1.3f, 5, 1.3f, 1.3f, 1.3f});
constexpr float kGrazingElectricity = 12.0f;  // [kWh per t DM grazed]
// Field fuel of the herd itself [L per head and year].
constexpr float kDairyHerdFieldFuel = 2.0f;
constexpr float kBeefHerdFieldFuel = 9.0f;
constexpr float kBackgroundingHerdFieldFuel = 1.2f;
// Manure handling by collection method 1-6, per t of manure handled: fuel [L] and electricity [kWh].
constexpr auto kCollectionFuel = FullTable<Table<float, 6>>({0, 0, 1, 1, 0.38f, 0.4f});
constexpr auto kCollectionElectricity = FullTable<Table<float, 6>>({0, 0.9f, 0, 0, 0.1f, 0.6f});
// Ventilation and lighting by housing code 0-8 [kWh per animal and year]: dairy and beef housing.
constexpr auto kDairyVentilation = FullTable<Table<float, 9>>({30, 120, 160, 160, 120, 160, 160, 160, 160});
constexpr auto kDairyLighting = FullTable<Table<float, 9>>({0, 0, 100, 200, 100, 100, 240, 240, 100});
constexpr auto kBeefVentilation = FullTable<Table<float, 9>>({15, 60, 15, 80, 40, 30, 80, 80, 80});
constexpr auto kBeefLighting = FullTable<Table<float, 9>>({0, 0, 0, 100, 0, 0, 120, 120, 50});
constexpr float kOlderHeiferHousingShare = 0.71f;  // of a cow's housing energy
constexpr float kYoungHeiferHousingShare = 0.57f;
constexpr float kMilkingElectricity = 0.04f;   // [kWh/kg milk], milking and milk cooling
constexpr float kWaterHeatingEnergy = 0.08f;   // [MJ/kg milk]
constexpr int kGrainProcessingHerd = 1001;     // finishing cattle from which a beef farm processes grain
constexpr float kBeefGrainProcessing = 12.0f;  // [L other fuel per t DM of grain]
constexpr float kBackgroundingGrainProcessing = 14.0f;    // [L other fuel per t DM of grain]
constexpr float kBackgroundingGrazingElectricity = 4.0f;  // [kWh per t DM grazed]

// ---------------------------------------------------------------------------
// Production of the resources brought in
// ---------------------------------------------------------------------------
constexpr float kDieselCo2 = 2.7f;                 // [kg CO2/L] burnt
constexpr float kOtherFuelCo2 = 2.172f;            // [kg CO2/L] burnt
constexpr float kDieselSupplyGhg = 0.55f;          // [kg CO2e/L]
constexpr float kOtherFuelSupplyGhg = 0.4f;        // [kg CO2e/L]
constexpr float kElectricityGhg = 0.42f;           // [kg CO2e/kWh]
constexpr float kDieselSupplyEnergy = 4.1f;        // [MJ/L]
constexpr float kOtherFuelSupplyEnergy = 2.5f;     // [MJ/L]
constexpr float kElectricityPrimaryEnergy = 5.7f;  // [MJ/kWh] of which 3.6 are delivered
// Machinery: mass worn per unit of work and its burden.
constexpr float kMachineryScaleIntercept = 1.06f;
constexpr float kMachineryScaleSlope = 0.0006f;  // per cow
constexpr float kMachineryScaleMin = 0.46f;
constexpr float kMachineryScaleMax = 1.0f;
constexpr float kManureMachinery = 0.17f;  // [kg per t of manure handled]
constexpr auto kFeedMachinery = FullTable<FeedTable<float>>(
    {2, 5.5f, 5.5f, 3, 3, 5.5f, 3, 1.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});  // [kg per t DM]
constexpr float kMachineryGhg = 7.6f;                                     // [kg CO2e/kg]
constexpr float kMachineryEnergy = 42.6f;                                 // [MJ/kg]
// Fertiliser.
constexpr float kManureNitrogenAvailable = 0.7f;  // share of the manure N the crops can use
constexpr float kLegumeProtein = 0.18f;           // crops with this crude protein or more fix their own N
constexpr float kNitrogenNeed = 1400.0f;          // [kg fertiliser N per t of N in the crop]
constexpr float kPhosphorusNeed = 2530.0f;        // [kg P2O5 per t of P in the crop]
constexpr float kPotassiumNeed = 1320.0f;         // [kg K2O per t of K in the crop]
constexpr float kNitrogenGhg = 3.9f, kPhosphateGhg = 1.7f, kPotashGhg = 0.56f;             // [kg CO2e/kg]
constexpr float kNitrogenEnergy = 30.0f, kPhosphateEnergy = 55.0f, kPotashEnergy = 12.0f;  // [MJ/kg]
// Lime by `SoilAcidity` 1-6 [t/ha], yields that spread it over the feed [t DM/ha], feeds 1-8.
constexpr auto kLimeRate = FullTable<Table<float, 6>>({0, 2, 4, 6, 8, 12});
constexpr auto kLimedYield = FullTable<HomeGrownFeedTable<float>>({7, 9, 8, 9, 8, 16, 7, 7});
constexpr float kLegumeLimeProtein = 0.2f;   // forages 2-5 with this crude protein or more are legumes
constexpr float kLegumeLime = 1121.0f;       // [kg per t of lime rate]
constexpr float kAcidSoilLime = 942.0f;      // [kg per t of lime rate]
constexpr float kMaintenanceLime = 2242.0f;  // [kg/ha] on a slightly acidic soil
constexpr float kLimeInterval = 3.0f;        // [years] between limings
constexpr float kLimeCarbon = 0.9f * 0.12f;  // kg C released per kg of lime
constexpr float kUreaCarbon = 0.1f;          // kg C released per kg of fertiliser N
constexpr float kLimeGhg = 14.0f;            // [kg CO2e per t of lime]
constexpr float kLimeEnergy = 450.0f;        // [MJ per t of lime]
// Seed and pesticide by feed [kg per t DM], feeds 1-8, and their burdens.
constexpr auto kSeed = FullTable<HomeGrownFeedTable<float>>({0.3f, 0.6f, 0.9f, 0.6f, 0.9f, 1.7f, 4, 4});
constexpr auto kPesticide =
    FullTable<HomeGrownFeedTable<float>>({0, 0.1f, 0.05f, 0.1f, 0.05f, 0.3f, 0.67f, 0.67f});
constexpr float kSeedGhg = 0.5f, kPesticideGhg = 22.0f;          // [kg CO2e/kg]
constexpr float kSeedEnergy = 85.0f, kPesticideEnergy = 275.0f;  // [MJ/kg]
constexpr float kSeedWater = 2.0f;                               // [t per kg of seed]
// Plastic of the silages.
constexpr float kSilagePlastic = 0.3f;   // [kg per t DM]
constexpr float kPlasticGhg = 2.0f;      // [kg CO2e/kg]
constexpr float kPlasticEnergy = 67.0f;  // [MJ/kg]
// Calf feed.
constexpr float kDairyCalfFeedRate = 0.010399999f;  // [kg/day per kg of calf weight]
constexpr float kDairyCalfFeedDays = 50.0f;
constexpr float kBackgroundingCalfFeedRate = 0.0064999997f;  // [kg/day per kg of calf weight]
constexpr float kBackgroundingCalfFeedDays = 60.0f;
constexpr float kCalfFeedWeightLimit = 100.0f;  // [kg] young-heifer weight below which calves are fed
// Replacement animals, when the farm gives no burden of its own [per kg live weight].
constexpr float kReplacementGhg = 14.0f;     // [kg CO2e]
constexpr float kReplacementEnergy = 25.0f;  // [MJ]
constexpr float kReplacementWater = 0.07f;   // [t]
// Fat- and protein-corrected milk and the split of the burden between milk and meat.
constexpr float kProteinBase = 1.7f, kProteinPerFat = 0.4f;  // milk protein [%] from milk fat [%]
constexpr float kMilkEnergyFat = 0.0929f, kMilkEnergyProtein = 0.0563f, kMilkEnergyBase = 0.192f;
constexpr float kStandardMilkEnergy = 0.748965f;
constexpr float kMilkAllocation = 3.1f;   // per kg of corrected milk
constexpr float kCalfAllocation = 27.5f;  // per kg of calf sold
constexpr float kCullAllocation = 15.0f;  // per kg of cow culled

// ---------------------------------------------------------------------------
// Small readers of the records
// ---------------------------------------------------------------------------

// The rows of the year's water block, by the names the accounting uses [t].
float& IrrigationWaterByYear(int y) {
    return GENERAL.WaterBlock(WaterRow::Irrigation, y);
}
float& DrinkingWaterByYear(int y) {
    return GENERAL.WaterBlock(WaterRow::Drinking, y);
}
float& CleaningWaterByYear(int y) {
    return GENERAL.WaterBlock(WaterRow::Cleaning, y);
}
float& CoolingWaterByYear(int y) {
    return GENERAL.WaterBlock(WaterRow::Cooling, y);
}
float& ExportedFeedWaterByYear(int y) {
    return GENERAL.WaterBlock(WaterRow::ExportedFeed, y);
}

// The year's use of a feed [t DM].
float FeedUse(Feed feed) {
    return FDCOW.FeedPropertyTable(FeedProperty::YearUse, feed);
}
float FeedProtein(Feed feed) {
    return FDCOW.FeedPropertyTable(FeedProperty::CrudeProtein, feed);
}

// The year's annual mean of one series of the nitrous-oxide record [kg N2O/day].
float NitrousOxideMean(Source series, int y) {
    return MANURE.Emissions(Gas::NitrousOxide).YearMean(series, y);
}

// A quotient whose divisor may be 0 (no milk, no weight sold, no crop, no energy): 0 then.
float Quotient(float numerator, float divisor) {
    return divisor == 0.0f ? 0.0f : numerator / divisor;
}

// An entry of a table indexed by a code of the farm file counted from `first`. The farm file's codes
// are not range-checked when it is read; a code outside the table adds nothing.
template <int N>
float CodeEntry(const Table<float, N>& table, int code, int first) {
    const int entry = code - first + 1;
    return entry >= 1 && entry <= N ? table(entry) : 0.0f;
}
float ByHousingCode(const Table<float, 9>& table, int housingCode) {
    return CodeEntry(table, housingCode, 0);
}

}  // namespace

// ---------------------------------------------------------------------------
// Reads: FeedPropertyTable (use), IrrigationWater, NumberOfCows, NumberOfOlderHeifers,
//        NumberOfFinishing, FarmType, WeatherYear (maximum temperature, precipitation),
//        CarbonBalanceRows (feed sold, crops produced) [kg C].
// Writes: the water block's irrigation (+=), cleaning, cooling (+=) and exported-feed rows of the year.
// ---------------------------------------------------------------------------
void FarmWaterUse() {
    const int y = GENERAL.RunControl.SimulationYear;
    const int farmType = GENERAL.FarmType;
    const WeatherYear& weather = GENERAL.WeatherYear;

    // Irrigation of the home-grown feeds
    float irrigation = 0.0f;
    for (const Feed f : HomeGrownFeeds())
        irrigation += kIrrigationWaterPerHaCm * FDCOW.IrrigationWater(f) * FeedUse(f) / kIrrigatedYield(f);
    IrrigationWaterByYear(y) += irrigation;

    // Parlour and equipment cleaning and cow cooling (dairy farms)
    if (farmType == FarmTypes::Dairy) {
        const int herd = FDCOW.NumberOfCows;
        const float cows = static_cast<float>(herd);
        const float cleaning = herd < kMidSizeHerd ? kCleaningWaterSmallHerd
                               : herd < kLargeHerd ? kCleaningWaterMidHerd
                                                   : kCleaningWaterLargeHerd;
        CleaningWaterByYear(y) = cleaning * cows * kDaysPerYear / kLitresPerCubicMetre;
        for (int d = 1; d <= kDaysPerYear; ++d)
            if (weather.MaxTemperature(d) > kHotDayTemperature)
                CoolingWaterByYear(y) += cows * kDairyCoolingWater / kLitresPerCubicMetre;
    }

    // Sprinkling of backgrounding and finishing cattle on hot, dry days
    if (farmType == FarmTypes::BeefBackgrounding) {
        const float head = static_cast<float>(FDCOW.NumberOfOlderHeifers + FDCOW.NumberOfFinishing);
        for (int d = 1; d <= kDaysPerYear; ++d)
            if (weather.MaxTemperature(d) > kHotDayTemperature &&
                weather.Precipitation(d) < kDryDayPrecipitation)
                CoolingWaterByYear(y) += head * kFeedlotCoolingWater / kLitresPerCubicMetre;
    }

    // Irrigation water leaving the farm in the feed it sells
    const float cropCarbon = MANURE.CarbonBalanceRows(CarbonRow::CropsProduced, y);
    if (farmType == FarmTypes::Crop || cropCarbon <= 0.0f)
        ExportedFeedWaterByYear(y) = 0.0f;
    else
        ExportedFeedWaterByYear(y) =
            IrrigationWaterByYear(y) * MANURE.CarbonBalanceRows(CarbonRow::FeedSold, y) / cropCarbon;
}

// ---------------------------------------------------------------------------
// Reads: SolarPanels, WeatherYear (solar radiation), Chain.Manure (DigesterElectricity, DigesterHeat),
//        the year's irrigation water, FeedPropertyTable (use), the herd counts, FeedUseRows (milk or weight
//        sold), ManureSystemCodes (collection), SystemShare, ManureAnnualRows (handled), HousedLiveWeight,
//        CowHousing, HeiferHousing, MiscElectricityUse, FinishingPeriod, BackgroundingPeriod,
//        ElectricalEfficiencyAdjustment, FarmType.
// Writes: the year's FeedProductionEnergyByYear (+=), FeedingEnergyByYear (+=), ManureEnergyByYear,
//         MilkingEnergyByYear, HousingEnergyByYear, DieselUseByYear, OtherFuelByYear,
//         PurchasedElectricityByYear.
// ---------------------------------------------------------------------------
void FarmEnergyUse() {
    const int y = GENERAL.RunControl.SimulationYear;
    const int farmType = GENERAL.FarmType;
    const float cows = static_cast<float>(FDCOW.NumberOfCows);
    const float olderHeifers = static_cast<float>(FDCOW.NumberOfOlderHeifers);
    const float youngHeifers = static_cast<float>(FDCOW.NumberOfYoungHeifers);
    const float stockers = static_cast<float>(FDCOW.NumberOfStockers);
    const float finishing = static_cast<float>(FDCOW.NumberOfFinishing);
    const float milkPerCow =
        FDCOW.FeedUseRows(FeedUseRow::MilkOrWeightSold, y);  // [kg/cow]; weight sold [kg] on beef farms

    // Generation: solar panels and the digester [kWh]
    float solar = 0.0f;
    if (GENERAL.SolarPanels > 0.0f) {
        for (int d = 1; d <= kDaysPerYear; ++d)
            solar += 0.2f * 0.96f * 1.1f * 0.95f * GENERAL.WeatherYear.SolarRadiation(d) *
                     (kPanelArea * GENERAL.SolarPanels) / kElectricityEnergy;
    }
    const float generated = solar + Chain.Manure.DigesterElectricity;

    // Irrigation pumping and grain drying
    const float irrigationDiesel = kIrrigationDiesel * IrrigationWaterByYear(y);
    GENERAL.FeedProductionEnergyByYear(y) += kDieselEnergy * irrigationDiesel;
    GENERAL.FeedProductionEnergyByYear(y) += kGrainDryingEnergy * FeedUse(Feed::DryGrain);

    // Field work and feeding, by feed
    const FeedTable<float>& feedingFuelRate = farmType == FarmTypes::Beef ? kBeefFeedingFuel : kFeedingFuel;
    float fieldFuel = 0.0f;           // [L]
    float feedingFuel = 0.0f;         // [L]
    float feedingElectricity = 0.0f;  // [kWh]
    for (const Feed f : Each<Feed>()) {
        if (IsHomeGrown(f)) fieldFuel += kFieldFuel(f) * FeedUse(f);
        feedingFuel += feedingFuelRate(f) * FeedUse(f);
    }
    feedingElectricity += kGrazingElectricity * FeedUse(Feed::Pasture);

    // Field work that goes with the herd
    if (farmType == FarmTypes::Crop || farmType == FarmTypes::Dairy)
        fieldFuel += kDairyHerdFieldFuel * cows;
    else if (farmType == FarmTypes::Beef)
        fieldFuel += kBeefHerdFieldFuel * (cows + stockers + finishing);
    else if (farmType == FarmTypes::BeefBackgrounding)
        fieldFuel += kBackgroundingHerdFieldFuel * (finishing + stockers);

    const float diesel = irrigationDiesel + fieldFuel + feedingFuel;
    GENERAL.FeedProductionEnergyByYear(y) += kDieselEnergy * fieldFuel;
    GENERAL.FeedingEnergyByYear(y) += kDieselEnergy * feedingFuel + kElectricityEnergy * feedingElectricity;

    // Manure handling, by the collection method of each manure system
    const ManureSystemCodes& systems = MANURE.ManureSystemCodes;
    const float share1 = MANURE.SystemShare(ManureSystem::First);
    const float share2 = MANURE.SystemShare(ManureSystem::Second);
    const float manureHandled = MANURE.ManureAnnualRows(ManureAnnualRow::Handled, y);  // [t]
    const float manureFuel =
        (CodeEntry(kCollectionFuel, systems.CollectionMethod(ManureSystem::First), 1) * share1 +
         CodeEntry(kCollectionFuel, systems.CollectionMethod(ManureSystem::Second), 1) * share2) *
        manureHandled;
    const float manureElectricity =
        (CodeEntry(kCollectionElectricity, systems.CollectionMethod(ManureSystem::First), 1) * share1 +
         CodeEntry(kCollectionElectricity, systems.CollectionMethod(ManureSystem::Second), 1) * share2) *
        manureHandled;
    GENERAL.ManureEnergyByYear(y) = kDieselEnergy * manureFuel + kElectricityEnergy * manureElectricity;

    // Housing, milking and other electricity, by farm type
    float electricityUse = 0.0f;       // [kWh] that the grid or the farm's own generation supplies
    float waterHeatingFuel = 0.0f;     // [L]
    float grainProcessingFuel = 0.0f;  // [L]
    const int cowHousing = GENERAL.CowHousing;
    const int heiferHousing = GENERAL.HeiferHousing;
    if (farmType == FarmTypes::Dairy) {
        const float heiferPlaces =
            kOlderHeiferHousingShare * olderHeifers + kYoungHeiferHousingShare * youngHeifers;
        const float ventilation =
            FDCOW.HousedLiveWeight * (ByHousingCode(kDairyVentilation, cowHousing) * cows +
                                      ByHousingCode(kDairyVentilation, heiferHousing) * heiferPlaces);
        const float lighting =
            FDCOW.HousedLiveWeight * (ByHousingCode(kDairyLighting, cowHousing) * cows +
                                      ByHousingCode(kDairyLighting, heiferHousing) * heiferPlaces);
        GENERAL.HousingEnergyByYear(y) = kElectricityEnergy * (ventilation + lighting);
        const float milking = kMilkingElectricity * milkPerCow * cows + FDCOW.MiscElectricityUse * cows;
        // The digester's heat replaces fuel for water heating; a surplus counts as fuel saved.
        waterHeatingFuel =
            (kWaterHeatingEnergy * milkPerCow * cows - kElectricityEnergy * Chain.Manure.DigesterHeat) /
            kOtherFuelEnergy;
        GENERAL.MilkingEnergyByYear(y) = kElectricityEnergy * milking + kOtherFuelEnergy * waterHeatingFuel;
        electricityUse = ventilation + lighting + milking;
    } else if (farmType == FarmTypes::Beef) {
        // Animal-years of the young-stock housing
        const float housedYoungStock =
            finishing * FDCOW.FinishingPeriod / 12.0f + stockers * FDCOW.BackgroundingPeriod / 12.0f;
        const float ventilation = ByHousingCode(kBeefVentilation, cowHousing) * cows +
                                  ByHousingCode(kBeefVentilation, heiferHousing) * housedYoungStock;
        const float lighting = ByHousingCode(kBeefLighting, cowHousing) * cows +
                               ByHousingCode(kBeefLighting, heiferHousing) * housedYoungStock;
        const float other = FDCOW.MiscElectricityUse * (cows + housedYoungStock);
        if (FDCOW.NumberOfFinishing >= kGrainProcessingHerd) {
            grainProcessingFuel =
                kBeefGrainProcessing * (FeedUse(Feed::DryGrain) + FeedUse(Feed::PurchasedGrain));
            GENERAL.FeedingEnergyByYear(y) += kOtherFuelEnergy * grainProcessingFuel;
        }
        electricityUse = ventilation + lighting + other;
        GENERAL.HousingEnergyByYear(y) = kElectricityEnergy * electricityUse;
    } else if (farmType == FarmTypes::BeefBackgrounding) {
        const float housedYoungStock =
            finishing * FDCOW.FinishingPeriod / 12.0f + olderHeifers * FDCOW.BackgroundingPeriod / 12.0f;
        const float ventilation = ByHousingCode(kBeefVentilation, heiferHousing) * housedYoungStock;
        const float lighting = ByHousingCode(kBeefLighting, heiferHousing) * housedYoungStock;
        const float other = FDCOW.MiscElectricityUse * housedYoungStock;
        grainProcessingFuel =
            kBackgroundingGrainProcessing * (FeedUse(Feed::DryGrain) + FeedUse(Feed::PurchasedGrain));
        GENERAL.FeedingEnergyByYear(y) += kOtherFuelEnergy * grainProcessingFuel;
        electricityUse =
            ventilation + lighting + other + kBackgroundingGrazingElectricity * FeedUse(Feed::Pasture);
        GENERAL.HousingEnergyByYear(y) = kElectricityEnergy * electricityUse;
    }

    // Fuel and electricity of the year. The feeding and manure electricity count in their energy rows,
    // not in the electricity bought.
    GENERAL.DieselUseByYear(y) = diesel + manureFuel;
    GENERAL.OtherFuelByYear(y) = grainProcessingFuel + waterHeatingFuel;
    GENERAL.PurchasedElectricityByYear(y) =
        GENERAL.ElectricalEfficiencyAdjustment * electricityUse - generated;
}

namespace {

// Columns of `FDCOW.PurchasedFeedFootprints`: the things bought.
namespace Bought {
enum : int {
    PurchasedGrain = 1,  // per kg DM of the feeds bought
    PurchasedForage = 2,
    CpSupplement = 3,
    UdpSupplement = 4,
    Fat = 5,
    Minerals = 6,      // per kg
    Bedding = 7,       // per kg
    CalfFeed = 8,      // per kg
    Replacements = 9,  // per kg of live weight; 0 takes the default burden
};
}

// The farm of the year, as every step of the footprints sees it.
struct FootprintFarm {
    int y;
    int farmType;
    bool dairy;
    bool beef;
    float cows;
    float olderHeifers;
    float youngHeifers;
    float milkPerCow;  // [kg/cow]; net weight sold [kg] on beef farms
    float minerals;    // [t]; negative when bought
};

FootprintFarm ReadFootprintFarm(int y) {
    FootprintFarm farm{};
    farm.y = y;
    farm.farmType = GENERAL.FarmType;
    farm.dairy = farm.farmType == FarmTypes::Dairy;
    farm.beef = farm.farmType == FarmTypes::Beef || farm.farmType == FarmTypes::BeefBackgrounding;
    farm.cows = static_cast<float>(FDCOW.NumberOfCows);
    farm.olderHeifers = static_cast<float>(FDCOW.NumberOfOlderHeifers);
    farm.youngHeifers = static_cast<float>(FDCOW.NumberOfYoungHeifers);
    farm.milkPerCow = FDCOW.FeedUseRows(FeedUseRow::MilkOrWeightSold, y);
    farm.minerals = FDCOW.FeedUseRows(FeedUseRow::Minerals, y);
    return farm;
}

// What the resource rows leave for the footprints beside the rows themselves.
struct ResourceTerms {
    float fuelCo2;            // [kg CO2] of the fuel burnt on the farm
    float limeUreaCo2;        // [kg CO2] of lime and urea
    float seedWater;          // [t]
    float purchasedWater;     // [t] of the feed, minerals, bedding and calf feed bought
    float animalWater;        // [t] of the replacement animals bought
    float animalGhg;          // [kg CO2e] of the replacement animals bought; below 0 for surplus heifers
    float animalEnergy;       // [MJ] of the replacement animals bought; below 0 for surplus heifers
    float replacementWeight;  // [kg live weight] of the heifers bought beyond those raised
};

float& ResourceGhg(ResourceRow row, int y) {
    return MANURE.ResourceGhgRows(row, y);
}
float& ResourceEnergy(ResourceRow row, int y) {
    return MANURE.ResourceEnergyRows(row, y);
}
float CarbonKg(CarbonRow row, int y) {
    return MANURE.CarbonBalanceRows(row, y);
}
float AnnualManure(ManureAnnualRow row, int y) {
    return MANURE.ManureAnnualRows(row, y);
}

// Fuel and electricity bought: their supply chains; returns the CO2 of the fuel burnt [kg].
float FuelAndElectricity(int y) {
    const float diesel = GENERAL.DieselUseByYear(y);
    const float otherFuel = GENERAL.OtherFuelByYear(y);
    const float electricity = GENERAL.PurchasedElectricityByYear(y);
    const float fuelCo2 = kDieselCo2 * diesel + kOtherFuelCo2 * otherFuel;
    ResourceGhg(ResourceRow::Fuel, y) = kDieselSupplyGhg * diesel + kOtherFuelSupplyGhg * otherFuel;
    ResourceGhg(ResourceRow::Electricity, y) = kElectricityGhg * electricity;
    ResourceEnergy(ResourceRow::Fuel, y) = kDieselSupplyEnergy * diesel + kOtherFuelSupplyEnergy * otherFuel;
    ResourceEnergy(ResourceRow::Electricity, y) =
        (kElectricityPrimaryEnergy - kElectricityEnergy) * electricity;
    return fuelCo2;
}

// Machinery: larger herds wear less machinery per unit of forage.
void MachineryWear(const FootprintFarm& farm) {
    const int y = farm.y;
    float machineryScale = kMachineryScaleIntercept - kMachineryScaleSlope * farm.cows;
    if (machineryScale < kMachineryScaleMin) machineryScale = kMachineryScaleMin;
    if (machineryScale > kMachineryScaleMax) machineryScale = kMachineryScaleMax;
    float machinery = kManureMachinery * machineryScale * AnnualManure(ManureAnnualRow::Handled, y);
    for (const Feed f : Each<Feed>()) {
        const float scale = f >= Feed::HqSilage && f <= Feed::GrainCropSilage ? machineryScale : 1.0f;
        machinery += kFeedMachinery(f) * scale * FeedUse(f);
    }
    ResourceGhg(ResourceRow::Machinery, y) = kMachineryGhg * machinery;
    ResourceEnergy(ResourceRow::Machinery, y) = kMachineryEnergy * machinery;
}

// Fertiliser the crops need beyond what the manure supplies, and lime; returns the CO2 of lime and
// urea [kg].
float FertiliserAndLime(int y) {
    // Fertiliser [kg]
    const float manureDryMatter =
        AnnualManure(ManureAnnualRow::CollectedDm, y) + MANURE.PastureManureByYear(y);  // [t]
    float fertiliserN = -(AnnualManure(ManureAnnualRow::Nitrogen, y) * kManureNitrogenAvailable *
                          manureDryMatter * kKgPerTonne);
    float fertiliserP = -(AnnualManure(ManureAnnualRow::Phosphate, y) * manureDryMatter * kKgPerTonne);
    float fertiliserK = -(AnnualManure(ManureAnnualRow::Potash, y) * manureDryMatter * kKgPerTonne);
    for (const Feed f : HomeGrownFeeds()) {
        if (FeedProtein(f) < kLegumeProtein)
            fertiliserN += kNitrogenNeed * FeedUse(f) * FeedProtein(f) / kProteinPerNitrogen;
        fertiliserP += kPhosphorusNeed * FeedUse(f) * FDCOW.FeedPropertyTable(FeedProperty::Phosphorus, f);
        fertiliserK += kPotassiumNeed * FeedUse(f) * FDCOW.FeedPropertyTable(FeedProperty::Potassium, f);
    }

    // Lime [kg/year]
    const int acidity = MANURE.SoilAcidity;
    const float limeRate = CodeEntry(kLimeRate, acidity, 1);
    float lime = 0.0f;
    for (const Feed f : HomeGrownFeeds()) {
        float limeOfFeed;
        if (f >= Feed::HqSilage && f <= Feed::LqHay && FeedProtein(f) >= kLegumeLimeProtein)
            limeOfFeed = kLegumeLime * limeRate * FeedUse(f) / kLimedYield(f);
        else if (limeRate >= 4.0f)
            limeOfFeed = kAcidSoilLime * limeRate * FeedUse(f) / kLimedYield(f);
        else if (acidity < 2)
            limeOfFeed = 0.0f;
        else
            limeOfFeed = kMaintenanceLime * FeedUse(f) / kLimedYield(f);
        lime += limeOfFeed;
    }
    lime = lime / kLimeInterval;

    // Carbon dioxide of lime and urea. Urea is spread only for the nitrogen the manure leaves the crops
    // short of: where the manure supplies more than they take, no urea is spread and none is saved
    // beyond the crops' need, so the urea term never falls below 0.
    const float limeUreaCo2 =
        kCo2PerCarbon * (kLimeCarbon * lime + kUreaCarbon * std::max(0.0f, fertiliserN));
    ResourceGhg(ResourceRow::LimeAndFertiliser, y) =
        std::max(0.0f, kNitrogenGhg * fertiliserN) + std::max(0.0f, kPhosphateGhg * fertiliserP) +
        std::max(0.0f, kPotashGhg * fertiliserK) + kLimeGhg * 0.001f * lime;
    ResourceEnergy(ResourceRow::LimeAndFertiliser, y) =
        std::max(0.0f, kNitrogenEnergy * fertiliserN) + std::max(0.0f, kPhosphateEnergy * fertiliserP) +
        std::max(0.0f, kPotashEnergy * fertiliserK) + kLimeEnergy * 0.001f * lime;
    return limeUreaCo2;
}

// Seed, pesticide and silage plastic; returns the water of the seed [t].
float SeedPesticideAndPlastic(int y) {
    float seedGhg = 0.0f, seedEnergy = 0.0f, seedWater = 0.0f;
    for (const Feed f : HomeGrownFeeds()) {
        seedGhg += (kSeedGhg * kSeed(f) + kPesticideGhg * kPesticide(f)) * FeedUse(f);
        seedEnergy += (kSeedEnergy * kSeed(f) + kPesticideEnergy * kPesticide(f)) * FeedUse(f);
        seedWater += kSeedWater * kSeed(f) * FeedUse(f);
    }
    ResourceGhg(ResourceRow::SeedAndPesticide, y) = seedGhg;
    ResourceEnergy(ResourceRow::SeedAndPesticide, y) = seedEnergy;
    const float silage = FeedUse(Feed::HqSilage) + FeedUse(Feed::LqSilage) + FeedUse(Feed::GrainCropSilage);
    ResourceGhg(ResourceRow::Plastic, y) = kPlasticGhg * kSilagePlastic * silage;
    ResourceEnergy(ResourceRow::Plastic, y) = kPlasticEnergy * kSilagePlastic * silage;
    return seedWater;
}

// Calf feed bought [kg]: dairy calves, and the calves of a backgrounding farm that buys light heifers.
float CalfFeed(const FootprintFarm& farm) {
    float calfFeed = 0.0f;
    if (farm.dairy) {
        calfFeed = Herd.CalfWeight * kDairyCalfFeedRate * kDairyCalfFeedDays * farm.youngHeifers;
    } else if (farm.farmType == FarmTypes::BeefBackgrounding &&
               Herd.YoungHeiferWeight < kCalfFeedWeightLimit) {
        const int breedRow = Herd.HerdBreedRow;
        const float birthWeight = breedRow >= 1 && breedRow <= FDCOW.BeefBreedTable.columns()
                                      ? FDCOW.BeefBreedTable(BeefBreedRow::CalfBirthWeight, breedRow)
                                      : 0.0f;
        calfFeed = (birthWeight + Herd.FeederCattleWeight) / 2.0f * kBackgroundingCalfFeedRate *
                   kBackgroundingCalfFeedDays * farm.olderHeifers;
    }
    return calfFeed;
}

// A bought feed's part of the farm's purchases [kg DM]: what was bought, on hand at the year's start
// or beyond it, less what is left to sell at the year's end.
float FeedBoughtLessSold(Feed feed) {
    return FeedBoughtInYear(feed) - FeedLeftToSell(feed);
}

// Purchased feed, minerals, bedding and calf feed: bought feed and bought minerals (negative) add,
// feed left to sell at the year's end subtracts. Returns their water [t].
float FeedAndBeddingBought(const FootprintFarm& farm) {
    const auto& bought = FDCOW.PurchasedFeedFootprints;
    const float calfFeed = CalfFeed(farm);
    const float bedding = Chain.Manure.BeddingBought;  // [t]
    auto purchased = [&](FeedFootprint burden) {
        return (bought(burden, Bought::PurchasedGrain) * FeedBoughtLessSold(Feed::PurchasedGrain) +
                bought(burden, Bought::PurchasedForage) * FeedBoughtLessSold(Feed::PurchasedForage) +
                bought(burden, Bought::CpSupplement) * FeedBoughtLessSold(Feed::CpSupplement) +
                bought(burden, Bought::UdpSupplement) * FeedBoughtLessSold(Feed::UdpSupplement) +
                bought(burden, Bought::Fat) * FeedBoughtLessSold(Feed::Fat)) -
               bought(burden, Bought::Minerals) * kKgPerTonne * farm.minerals +
               bought(burden, Bought::Bedding) * bedding * kKgPerTonne +
               calfFeed * bought(burden, Bought::CalfFeed);
    };
    ResourceGhg(ResourceRow::PurchasedFeedAndBedding, farm.y) = purchased(FeedFootprint::Carbon);
    ResourceEnergy(ResourceRow::PurchasedFeedAndBedding, farm.y) = purchased(FeedFootprint::FossilEnergy);
    return purchased(FeedFootprint::Water);
}

// Replacement animals: the heifers the herd needs beyond those it raises [kg live weight], and their
// burden on a dairy farm with cows. Sets the terms' replacement weight and animal water.
void ReplacementAnimals(const FootprintFarm& farm, ResourceTerms& terms) {
    const auto& bought = FDCOW.PurchasedFeedFootprints;
    const int y = farm.y;
    const float cows = farm.cows;
    const int extraHeifers = static_cast<int>(1.5f * FDCOW.ExtraHeiferRate * cows);
    const float raisedHeifers = static_cast<float>(FDCOW.NumberOfOlderHeifers - extraHeifers);
    const float replacementWeight =
        Herd.OlderHeiferWeight *
            (cows * FDCOW.FirstLactationPercent / 100.0f - (1.0f - Herd.GroupLossRates(DairyGroup::YoungHeifers)) * raisedHeifers) +
        Herd.YoungHeiferWeight * (raisedHeifers - (1.0f - Herd.GroupLossRates(DairyGroup::MidLactation)) * farm.youngHeifers);
    float animalWater = 0.0f, animalGhg = 0.0f, animalEnergy = 0.0f;
    if (farm.dairy && FDCOW.NumberOfCows >= 1) {
        const float ghg = bought(FeedFootprint::Carbon, Bought::Replacements);
        const float energy = bought(FeedFootprint::FossilEnergy, Bought::Replacements);
        const float water = bought(FeedFootprint::Water, Bought::Replacements);
        animalGhg = replacementWeight * (ghg > 0.0f ? ghg : kReplacementGhg);
        animalEnergy = replacementWeight * (energy > 0.0f ? energy : kReplacementEnergy);
        animalWater = replacementWeight * (water > 0.0f ? water : kReplacementWater);
    }
    ResourceGhg(ResourceRow::OffFarmAnimals, y) = animalGhg;
    ResourceEnergy(ResourceRow::OffFarmAnimals, y) = animalEnergy;
    terms.replacementWeight = replacementWeight;
    terms.animalWater = animalWater;
    terms.animalGhg = animalGhg;
    terms.animalEnergy = animalEnergy;
}

// The production of every resource brought in: rows 1 to 8 of the resource tables, until
// ResourceTotals leaves in them what each adds to the total.
ResourceTerms ResourceProduction(const FootprintFarm& farm) {
    ResourceTerms terms{};
    terms.fuelCo2 = FuelAndElectricity(farm.y);
    MachineryWear(farm);
    terms.limeUreaCo2 = FertiliserAndLime(farm.y);
    terms.seedWater = SeedPesticideAndPlastic(farm.y);
    terms.purchasedWater = FeedAndBeddingBought(farm);
    ReplacementAnimals(farm, terms);
    return terms;
}

// Share of the crops grown that the farm uses itself.
float OnFarmShare(int y) {
    return CarbonKg(CarbonRow::CropsProduced, y) == 0.0f
               ? 1.0f
               : 1.0f - CarbonKg(CarbonRow::FeedSold, y) / CarbonKg(CarbonRow::CropsProduced, y);
}

// The resource totals: the farm's own inputs (fuel to plastic) for the share of the crops it keeps,
// all it buys, and the replacement animals when they add. Electricity the farm generates beyond its
// own use is sold to the grid (a purchase below 0) and its supply chain taken off as a credit; it
// offsets at most what the farm's other resource inputs burden, so that a farm of many solar panels
// never produces its inputs for less than nothing.
// Rows 1 to 8 are then left holding what each input adds to the total, so that they add up to it:
// the own inputs for the share of the crops kept, the electricity sold for the credit the total takes,
// and the replacement animals only when they add (the credit of heifers raised beyond the herd's
// needs is taken off the milk, not off the resources).
void ResourceTotals(int y, float onFarmShare) {
    using enum ResourceRow;
    const auto book = [y, onFarmShare](float& (*row)(ResourceRow, int)) {
        float sum = (row(Fuel, y) + row(Electricity, y) + row(Machinery, y) + row(LimeAndFertiliser, y) +
                     row(SeedAndPesticide, y) + row(Plastic, y)) *
                        onFarmShare +
                    row(PurchasedFeedAndBedding, y) + std::max(0.0f, row(OffFarmAnimals, y));
        const float sold = std::min(0.0f, row(Electricity, y) * onFarmShare);
        float electricity = row(Electricity, y) * onFarmShare;
        if (sum < 0.0f && sold < 0.0f) {
            const float others = sum - sold;  // the total without the sale
            sum = std::min(0.0f, others);
            electricity = sum - others;
        }
        row(Total, y) = sum;
        for (const ResourceRow own : {Fuel, Machinery, LimeAndFertiliser, SeedAndPesticide, Plastic})
            row(own, y) *= onFarmShare;
        row(Electricity, y) = electricity;
        row(OffFarmAnimals, y) = std::max(0.0f, row(OffFarmAnimals, y));
    };
    book(ResourceGhg);
    book(ResourceEnergy);
}

// Fat- and protein-corrected milk of the herd's breed; only a dairy breed has a milk fat.
void SetMilkCorrectionFactor(const FootprintFarm& farm) {
    FDCOW.MilkCorrectionFactor = 1.0f;
    const int breed = FDCOW.DairyBreed;
    if (farm.dairy && breed >= 1 && breed <= FDCOW.DairyBreedTable.columns()) {
        const float fat = FDCOW.DairyBreedTable(DairyBreedRow::MilkFat, breed);  // [%]
        const float protein = kProteinBase + kProteinPerFat * fat;
        FDCOW.MilkCorrectionFactor =
            (kMilkEnergyFat * fat + kMilkEnergyProtein * protein + kMilkEnergyBase) / kStandardMilkEnergy;
    }
}

// Share of the burden that falls on milk rather than on calves sold and cows culled.
float MilkShare(const FootprintFarm& farm) {
    float milk = 1.0f;
    if (farm.dairy && FDCOW.NumberOfCows >= 1) {
        const float cows = farm.cows;
        // Live weight sold [kg]: a herd that keeps more young heifers than its cows bear calves, or
        // loses more cows than it replaces, sells none (never less than none), so that the milk's share
        // stays within 0 and 1.
        const float calvesSold =
            std::max(0.0f, Herd.CalfWeight * (cows * (1.0f + Herd.ExtraCalfRate) *
                                                  (1.0f - Herd.GroupLossRates(DairyGroup::EarlyLactation)) -
                                              farm.youngHeifers));
        const float cowsCulled = std::max(0.0f, Herd.MatureCowWeight * cows *
                                                    (FDCOW.FirstLactationPercent / 100.0f -
                                                     Herd.GroupLossRates(DairyGroup::LateLactation)));
        const float milkValue = kMilkAllocation * cows * farm.milkPerCow * FDCOW.MilkCorrectionFactor;
        const float allValue = milkValue + kCalfAllocation * calvesSold + kCullAllocation * cowsCulled;
        // A herd with nothing to share its burden over keeps it all on milk.
        if (allValue != 0.0f) milk = milkValue / allValue;
    }
    return milk;
}

// The product a footprint is told per kg of, and the part of a burden not allocated to milk. On a
// dairy farm the part of the burden carried by calves sold and cows culled, and the burden of the
// heifers raised beyond the herd's needs, is not allocated to milk. The footprint per kg of product:
// corrected milk net of that part; replacement live weight on a dairy farm without cows; net weight
// sold on a beef farm; crop dry matter on a crop farm.
struct Product {
    bool dairy;
    bool beef;
    bool noCows;
    float milk;               // share of the burden on milk
    float correctedMilk;      // [kg]
    float replacementWeight;  // [kg]
    float weightSold;         // [kg]
    float cropDryMatter;      // [kg]

    // The surplus heifers' credit (their burden where bought elsewhere) may outweigh what the farm's
    // own burden lays on its milk; the part not allocated to milk takes off at most the whole burden,
    // so that milk never carries less than none.
    float NotForMilk(float total, float surplusHeifers) const {
        const float notForMilk = -(1.0f - milk) * total + std::min(0.0f, surplusHeifers);
        return total > 0.0f ? std::max(-total, notForMilk) : notForMilk;
    }
    float PerKg(float total, float notAllocated) const {
        if (dairy)
            return noCows ? Quotient(-total, replacementWeight)
                          : Quotient(total + notAllocated, correctedMilk);
        // A beef farm that sells no more weight than it buys (cattle sold
        // lighter than they were bought, or fewer) has no net weight to lay
        // its burden on: its footprint per kg is 0, as for none sold, never a
        // burden turned into a credit by a divisor below 0.
        if (beef) return weightSold > 0.0f ? total / weightSold : 0.0f;
        return Quotient(total, cropDryMatter);
    }
};

Product ProductOfFarm(const FootprintFarm& farm, float milk, float replacementWeight) {
    Product product{};
    product.dairy = farm.dairy;
    product.beef = farm.beef;
    product.noCows = FDCOW.NumberOfCows == 0;
    product.milk = milk;
    product.correctedMilk = FDCOW.MilkCorrectionFactor * farm.milkPerCow * farm.cows;
    product.replacementWeight = replacementWeight;
    product.weightSold = farm.milkPerCow;
    // The crops' carbon row holds kFeedCarbon of their dry matter.
    product.cropDryMatter = CarbonKg(CarbonRow::CropsProduced, farm.y) / kFeedCarbon;
    return product;
}

// Carbon footprint [kg CO2e]: the sources, their totals, and the footprint per kg of product with and
// without the biogenic carbon dioxide. A crop farm reports no footprint per kg.
void CarbonFootprint(const FootprintFarm& farm, const ResourceTerms& terms, float onFarmShare,
                     const Product& product) {
    using enum GhgRow;
    const int y = farm.y;
    auto ghg = [y](GhgRow row) -> float& { return MANURE.GhgFootprintRows(row, y); };
    auto carbon = [y](CarbonRow row) { return CarbonKg(row, y); };
    ghg(Animals) = carbon(CarbonRow::EntericMethane) * kMethaneGwp * kMethaneMolarMass / kCarbonMolarMass +
                   kNitrousOxideGwp * kDaysPerYearF * NitrousOxideMean(Source::Grazing, y);
    ghg(Manure) = carbon(CarbonRow::ManureMethane) * kMethaneGwp * kMethaneMolarMass / kCarbonMolarMass +
                  kNitrousOxideGwp * kDaysPerYearF *
                      (NitrousOxideMean(Source::Housing, y) + NitrousOxideMean(Source::Storage, y));
    ghg(Land) = kNitrousOxideGwp * kDaysPerYearF *
                    (NitrousOxideMean(Source::Field, y) * onFarmShare +
                     NitrousOxideMean(Source::HousingAndStorage, y)) -
                kSequesteredCo2PerTonneC * GENERAL.CarbonSequestration;
    ghg(BiogenicCo2) = farm.farmType == FarmTypes::Crop
                           ? -carbon(CarbonRow::FeedSold) * kCarbonDioxideMolarMass / kCarbonMolarMass
                           : -(carbon(CarbonRow::MilkAndAnimals) + carbon(CarbonRow::ExportedManure)) *
                                 kCarbonDioxideMolarMass / kCarbonMolarMass;
    ghg(AnthropogenicCo2) = (terms.fuelCo2 + terms.limeUreaCo2) * onFarmShare;
    ghg(ResourceInputs) = ResourceGhg(ResourceRow::Total, y);
    ghg(Total) = ghg(Animals) + ghg(Manure) + ghg(Land) + ghg(BiogenicCo2) + ghg(AnthropogenicCo2) +
                 ghg(ResourceInputs);
    ghg(TotalWithoutBiogenic) =
        ghg(Animals) + ghg(Manure) + ghg(Land) + ghg(AnthropogenicCo2) + ghg(ResourceInputs);

    // The part not allocated to milk, with and without the biogenic carbon dioxide; the row keeps the
    // part without it.
    const float surplusHeifers = terms.animalGhg;
    const float notForMilkWithBiogenic = farm.dairy ? product.NotForMilk(ghg(Total), surplusHeifers) : 0.0f;
    const float notForMilk =
        farm.dairy ? product.NotForMilk(ghg(TotalWithoutBiogenic), surplusHeifers) : 0.0f;
    if (farm.dairy) ghg(NotForMilk) = notForMilk;
    const bool crop = farm.farmType == FarmTypes::Crop;
    ghg(FootprintWithBiogenic) = crop ? 0.0f : product.PerKg(ghg(Total), notForMilkWithBiogenic);
    ghg(Footprint) = crop ? 0.0f : product.PerKg(ghg(TotalWithoutBiogenic), notForMilk);
}

// Water footprint [t].
void WaterFootprint(const FootprintFarm& farm, const ResourceTerms& terms, const Product& product) {
    using enum WaterUseRow;
    const int y = farm.y;
    auto water = [y](WaterUseRow row) -> float& { return GENERAL.WaterUseRows(row, y); };
    water(FeedProduction) = IrrigationWaterByYear(y) - ExportedFeedWaterByYear(y);
    water(Drinking) = DrinkingWaterByYear(y);
    water(Cooling) = CoolingWaterByYear(y);
    water(Cleaning) = CleaningWaterByYear(y);
    water(PurchasedInputs) = terms.seedWater + terms.purchasedWater + std::max(0.0f, terms.animalWater);
    water(Total) =
        water(FeedProduction) + water(Drinking) + water(Cooling) + water(Cleaning) + water(PurchasedInputs);
    if (farm.dairy) water(NotForMilk) = product.NotForMilk(water(Total), terms.animalWater);
    water(Footprint) = product.PerKg(water(Total), water(NotForMilk));
}

// Fossil-energy footprint [MJ].
void FossilEnergyFootprint(const FootprintFarm& farm, const ResourceTerms& terms, float onFarmShare,
                           const Product& product) {
    using enum FossilEnergyRow;
    const int y = farm.y;
    auto energy = [y](FossilEnergyRow row) -> float& { return GENERAL.FossilEnergyRows(row, y); };
    energy(FeedProduction) = GENERAL.FeedProductionEnergyByYear(y) * onFarmShare;
    energy(Feeding) = GENERAL.FeedingEnergyByYear(y);
    energy(ManureHandling) = GENERAL.ManureEnergyByYear(y);
    energy(Milking) = GENERAL.MilkingEnergyByYear(y);
    energy(Housing) = GENERAL.HousingEnergyByYear(y);
    energy(ResourceInputs) = ResourceEnergy(ResourceRow::Total, y);
    energy(Total) = energy(FeedProduction) + energy(Feeding) + energy(ManureHandling) + energy(Milking) +
                    energy(Housing) + energy(ResourceInputs);
    if (farm.dairy) energy(NotForMilk) = product.NotForMilk(energy(Total), terms.animalEnergy);
    energy(Footprint) = product.PerKg(energy(Total), energy(NotForMilk));
}

// Shares of the sources [%]; biogenic carbon dioxide counts only when the farm gives it off. Then the
// shares of the footprint chart: land emissions and biogenic carbon dioxide are spread over the
// animal, manure and resource shares, so that the four chart rows add up to 100.
void FootprintShares(int y) {
    using enum GhgRow;
    auto ghg = [y](GhgRow row) -> float& { return MANURE.GhgFootprintRows(row, y); };
    auto energy = [y](FossilEnergyRow row) -> float& { return GENERAL.FossilEnergyRows(row, y); };
    const float ghgBase = ghg(Animals) + ghg(Manure) + ghg(Land) + ghg(AnthropogenicCo2) +
                          ghg(ResourceInputs) + std::max(0.0f, ghg(BiogenicCo2));
    for (int k = 0; k < Position(LastSource); ++k) {
        ghg(Shifted(FirstShare, k)) = Quotient(100.0f * ghg(Shifted(Animals, k)), ghgBase);
        energy(Shifted(FossilEnergyRow::FirstShare, k)) =
            Quotient(100.0f * energy(Shifted(FossilEnergyRow::FeedProduction, k)), energy(FossilEnergyRow::Total));
    }

    const float spread =
        Quotient(ghg(Land) + ghg(BiogenicCo2), ghg(Animals) + ghg(Manure) + ghg(ResourceInputs)) + 1.0f;
    const float chartTotal = ghg(Animals) + ghg(Manure) + ghg(Land) + ghg(BiogenicCo2) +
                             ghg(AnthropogenicCo2) + ghg(ResourceInputs);
    ghg(ChartAnimals) = Quotient(spread * 100.0f * ghg(Animals), chartTotal);
    ghg(ChartManure) = Quotient(spread * 100.0f * ghg(Manure), chartTotal);
    ghg(ChartAnthropogenic) = Quotient(100.0f * ghg(AnthropogenicCo2), chartTotal);
    ghg(ChartResources) = Quotient(spread * 100.0f * ghg(ResourceInputs), chartTotal);
}

}  // namespace

// ---------------------------------------------------------------------------
// Reads: everything FarmWaterUse and FarmEnergyUse read and wrote, FeedPropertyTable (stock, crude
//        protein, phosphorus, potassium, use), FeedUseRows (minerals, milk or weight sold),
//        CarbonBalanceRows (feed sold, milk and animals, exported manure, crops produced, enteric and
//        manure methane) [kg C], the nitrous-oxide record's annual means, ManureAnnualRows
//        CollectedDm to Potash, PastureManureByYear, SoilAcidity, PurchasedFeedFootprints,
//        CarbonSequestration, the herd's counts, weights and rates, DairyBreed with DairyBreedTable,
//        HerdBreedRow with BeefBreedTable, Chain.Manure.BeddingBought.
// Writes: the year's ResourceGhgRows and ResourceEnergyRows Fuel to Total, GhgFootprintRows Animals
//         to ChartManure, ChartAnthropogenic and ChartResources, WaterUseRows FeedProduction to
//         Footprint, FossilEnergyRows FeedProduction to Footprint and the six shares;
//         MilkCorrectionFactor; the milk share.
// ---------------------------------------------------------------------------
void FarmFootprints(const int& year, float& milkShare) {
    FarmWaterUse();
    FarmEnergyUse();

    const FootprintFarm farm = ReadFootprintFarm(year);
    const ResourceTerms terms = ResourceProduction(farm);
    const float onFarmShare = OnFarmShare(year);
    ResourceTotals(year, onFarmShare);

    SetMilkCorrectionFactor(farm);
    const float milk = MilkShare(farm);
    const Product product = ProductOfFarm(farm, milk, terms.replacementWeight);

    CarbonFootprint(farm, terms, onFarmShare, product);
    WaterFootprint(farm, terms, product);
    FossilEnergyFootprint(farm, terms, onFarmShare, product);
    FootprintShares(year);

    milkShare = milk;
}
