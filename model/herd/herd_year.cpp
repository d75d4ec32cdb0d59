// The herd and feeding year: feeds, weather means and heat stress of the
// year, the twelve feeding periods or months, and the year's feed bookkeeping.
//
// Called by: SimulateFarm (simulate_farm.cpp), once every simulated year;
// BeginYear (BuildMonthlyPasture) at the start of every simulated year.
// Calls: UpdateDairyHerd, FeedDairyHerd (dairy_herd.h), FeedBeefHerd
// (beef_herd.h), through the installed HerdFeedingRoutines.
//
// Feed stocks (FeedProperty::Stock of FeedPropertyTable) come in tonnes of dry matter
// from BeginYear and leave in kilograms: the feeding routines draw every feed
// they give out of them, so a purchased feed the herd eats beyond what was on
// hand ends the year below zero.
#include "model/herd/herd_year.h"

#include <algorithm>

#include "model/herd/beef_herd.h"
#include "model/herd/dairy_herd.h"
#include "model/herd_state.h"
#include "model/manure_state.h"
#include "records/physical_constants.h"
#include "records/records.h"

namespace {

// ---------------------------------------------------------------------------
// Constants
// ---------------------------------------------------------------------------

// Heat stress: relative humidity [%] and wind term of the stress index, the
// heat-load term by CoolingLevel 0-3, the monthly mean minimum [degC] from
// which the intake factor is not capped at 1, and the heifer housing code
// from which the animals are housed (bedded pack and the enclosed types).
constexpr float kStressHumidity = 40.0f;
constexpr float kStressWind = 0.4444f;
constexpr auto kHeatLoad = FullTable<Table<float, 4, 0>>({15, 12, 10, 6});
constexpr float kWarmNightTemperature = 20.0f;
constexpr float kWarmNightFactor = 1.06f;
constexpr int kFirstShelteredHousing = 2;

// Total digestible nutrients from net energy: min(1, (0.12 + NE) / 0.0245 / 100).
constexpr float kTdnEnergyOffset = 0.12f;
constexpr float kTdnEnergySlope = 0.0245f;

// Derived fibre of the thirteen feeds: fill (p12) and effective fibre (p13)
// from the effective-particle fibre p10, the effective particles p11 and the
// fibre X of the rest of the feed.
constexpr auto kA12 =
    FullTable<FeedTable<float>>({1.5f, 1.35f, 1.5f, 1.35f, 1.5f, 1.45f, 0, 0, 0, 1.35f, 0, 0, 0});
constexpr auto kB12 = FullTable<FeedTable<float>>(
    {0.4f, 0.4f, 0.8f, 0.4f, 0.8f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f});
constexpr auto kA13 = FullTable<FeedTable<float>>({1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0});
constexpr auto kB13 = FullTable<FeedTable<float>>(
    {0.6f, 0.6f, 0.8f, 0.6f, 0.8f, 0.7f, 0.4f, 0.4f, 0.4f, 0.6f, 0.4f, 0.4f, 0.4f});
constexpr float kFineFibre = 0.45f;                // NDF at or below which a forage is fine
constexpr float kFineForageParticleFibre = 1.35f;  // p10 / NDF of a fine stored forage
constexpr float kFineForageParticles = 0.55f;
constexpr float kCoarseParticles = 0.7f;
constexpr float kGrainSilageParticleFibre = 0.74f;
constexpr float kGrainSilageParticles = 0.5f;
constexpr float kFineHayParticleFibre = 1.47f;  // p10 / NDF of a fine purchased forage
constexpr float kFineHayParticles = 0.5f;
// Two qualities of a forage are fed as one when either's roughage value
// (p10 x p11) is below this.
constexpr float kSeparateRoughage = 0.3f;

// Minerals bought [t]: per t of dry matter eaten and per kg of mineral phosphorus.
constexpr float kMineralsPerIntake = 0.005f;
constexpr float kMineralsPerPhosphorus = 0.0053f;

constexpr int kMonths = 12;

// The monthly pasture: the season rows of its properties (rows 2-4 crude
// protein to NDF, rows 5-9 TDN to effective particles, row 10 moisture), and
// the June season and its phosphorus and potassium rows.
constexpr int kTdnSeasonRow = 5;
constexpr int kMoistureSeasonRow = 10;
constexpr int kPhosphorusSeasonRow = 14;
constexpr int kPotassiumSeasonRow = 15;
constexpr int kJuneSeason = 28;
constexpr float kSolubleShare = 0.55f;   // Carbohydrate1 / Ndf
constexpr float kNonFibreShare = 0.48f;  // Carbohydrate2 / non-fibre, non-protein rest
constexpr float kAshAndFat = 0.14f;
constexpr float kFillRestFibre = 0.4f;  // fill from the fibre of the rest of the pasture
constexpr float kEffectiveRestFibre = 0.7f;

// ---------------------------------------------------------------------------
// State kept between calls
// ---------------------------------------------------------------------------

// The fibre of the rest of a feed (X of the derived fibre), kept from the
// feed before when a feed has effective particles of 1 or more.
float restFibre = 0.0f;

// The pasture fibre of the rest (F of the monthly pasture), kept from the
// month before when a month's effective particles are 1 or more.
float pastureRestFibre = 0.0f;

HerdFeedingRoutines installed{};

HerdFeedingRoutines Routines() {
    return {installed.UpdateDairyHerd ? installed.UpdateDairyHerd : &UpdateDairyHerd,
            installed.FeedDairyHerd ? installed.FeedDairyHerd : &FeedDairyHerd,
            installed.FeedBeefHerd ? installed.FeedBeefHerd : &FeedBeefHerd};
}

float& Property(FeedProperty property, Feed feed) {
    return FDCOW.FeedPropertyTable(property, feed);
}

float& Stock(Feed feed) {
    return FDCOW.FeedPropertyTable(FeedProperty::Stock, feed);
}

float TdnFromEnergy(float netEnergy) {
    return std::min(1.0f, (kTdnEnergyOffset + netEnergy) / kTdnEnergySlope / kPercent);
}

// ---------------------------------------------------------------------------
// The year's stored feeds
// ---------------------------------------------------------------------------
void BookStoredFeeds(int year) {
    for (const Feed f : Each(Feed::HqSilage, Feed::DryGrain)) {
        if (Stock(f) > 0)
            MANURE.CarbonBalanceRows(CarbonRow::CropsProduced, year) += kFeedCarbon * Stock(f) * kKgPerTonne;
    }
    GENERAL.ForageYearRows(ForageYearRow::HqSilage, year) = Stock(Feed::HqSilage);
    GENERAL.ForageYearRows(ForageYearRow::LqSilage, year) = Stock(Feed::LqSilage);
    GENERAL.ForageYearRows(ForageYearRow::HqHay, year) = Stock(Feed::HqHay);
    GENERAL.ForageYearRows(ForageYearRow::LqHay, year) = Stock(Feed::LqHay);
}

// ---------------------------------------------------------------------------
// Monthly weather means
// ---------------------------------------------------------------------------
void MonthlyWeatherMeans() {
    Herd.MonthlyMaxTemperature = {};
    Herd.MonthlyMeanTemperature = {};
    Herd.MonthlyMinTemperature = {};
    const WeatherYear& weather = GENERAL.WeatherYear;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        const int m = WeatherMonthOfDay(d);
        Herd.MonthlyMaxTemperature(m) += weather.MaxTemperature(d) / kWeatherMonthDays;
        Herd.MonthlyMeanTemperature(m) += weather.MeanTemperature(d) / kWeatherMonthDays;
        Herd.MonthlyMinTemperature(m) += weather.MinTemperature(d) / kWeatherMonthDays;
    }
}

// ---------------------------------------------------------------------------
// Intake stress
// ---------------------------------------------------------------------------
void IntakeStress() {
    for (float& factor : Herd.IntakeStressFactor) factor = 1.0f;
    if (GENERAL.HeiferHousing >= kFirstShelteredHousing) return;

    // A cooling level outside 0-3 counts as no cooling.
    const int level = FDCOW.CoolingLevel >= 0 && FDCOW.CoolingLevel <= 3 ? FDCOW.CoolingLevel : 0;
    const float S = kHeatLoad(level);
    const float RH = kStressHumidity;
    const float W = kStressWind;
    for (int m = 1; m <= kMonths; ++m) {
        const float T = Herd.MonthlyMeanTemperature(m);
        const float I = 27.88f - 0.456f * T + 0.010754f * T * T - 0.4905f * RH + 0.00088f * RH * RH +
                        1.1507f * W - 0.126447f * W * W + 0.019876f * T * RH - 0.046313f * T * W +
                        0.4167f * S;
        const float F = (119.62f - 0.9708f * I) / 100.0f;
        if (Herd.MonthlyMinTemperature(m) >= kWarmNightTemperature) {
            Herd.IntakeStressFactor(m) = kWarmNightFactor * F;
        } else {
            Herd.IntakeStressFactor(m) = std::min(1.0f, 0.75f * (1.0f - F) + F);
        }
    }
}

// ---------------------------------------------------------------------------
// The herd at the start of the year
// ---------------------------------------------------------------------------
void StartBeefYear() {
    for (int m = 1; m <= kMonths; ++m) {
        for (AnimalGroup g : Each<AnimalGroup>()) {
            for (BeefTransfer t : Each<BeefTransfer>()) Herd.BeefTransfers(t, m, g) = 0.0f;
            if (g == BeefGroup::Cows) {
                Herd.BeefGroupTables(BeefTable::Animals, m, g) = static_cast<float>(FDCOW.NumberOfCows);
            }
            Herd.BeefGroupTables(BeefTable::AnimalsToFeed, m, g) =
                Herd.BeefGroupTables(BeefTable::Animals, m, g);
            Herd.BeefGroupTables(BeefTable::GainRatio, m, g) = 1.0f;
            Herd.BeefGroupTables(BeefTable::MeanGainRatio, m, g) = 1.0f;
        }
    }
}

void StartDairyYear() {
    auto& traits = FDCOW.GroupTraits;
    constexpr TraitSlot kFirst = TraitSlot::FirstLactation;
    constexpr TraitSlot kLater = TraitSlot::LaterLactation;
    for (AnimalGroup g : Each<AnimalGroup>()) {
        const float first = traits(Trait::Animals, g, kFirst);
        const float later = traits(Trait::Animals, g, kLater);
        const float animals = first + later;
        traits(Trait::Animals, g, TraitSlot::Group) = animals;
        if (IsMatureCow(g) && animals > 0) {  // the cow groups give or plan milk
            traits(Trait::Milk, g, TraitSlot::Group) =
                (first * traits(Trait::Milk, g, kFirst) + later * traits(Trait::Milk, g, kLater)) / animals;
        } else {
            traits(Trait::Milk, g, TraitSlot::Group) = 0.0f;
        }
    }
}

// ---------------------------------------------------------------------------
// Forage properties
// ---------------------------------------------------------------------------

// An empty stored forage loses its quality values, so that it never takes part
// in a merge.
void ClearEmptyForages() {
    for (const Feed f : Each(Feed::HqSilage, Feed::LqHay)) {
        if (Stock(f) != 0.0f) continue;
        for (FeedProperty p : Each(FeedProperty::CrudeProtein, FeedProperty::EffectiveParticles)) {
            if (p != FeedProperty::Degradability) Property(p, f) = 0.0f;
        }
    }
}

// Effective-particle fibre, effective particles, fill and effective fibre of
// every feed, formed in year 1.
void DerivedFibre() {
    using enum FeedProperty;
    for (const Feed f : Each<Feed>()) {
        const float p4 = Property(Ndf, f);
        float& p10 = Property(EffectiveNdf, f);
        float& p11 = Property(EffectiveParticles, f);
        if (f >= Feed::HqSilage && f <= Feed::LqHay && Property(Stock, f) > 0) {
            if (p4 <= kFineFibre) {
                p10 = kFineForageParticleFibre * p4;
                p11 = kFineForageParticles;
            } else {
                p10 = p4;
                p11 = kCoarseParticles;
            }
        } else if (f == Feed::GrainCropSilage && Property(Stock, f) > 0) {
            p10 = kGrainSilageParticleFibre;
            p11 = kGrainSilageParticles;
        } else if (f == Feed::PurchasedForage) {
            if (p4 <= kFineFibre) {
                p10 = kFineHayParticleFibre * p4;
                p11 = kFineHayParticles;
            } else {
                p10 = p4;
                p11 = kCoarseParticles;
            }
        } else {
            p10 = 0.0f;
            p11 = 0.0f;
        }
        if (p11 < 1.0f) restFibre = (p4 - p10 * p11) / (1.0f - p11);
        const float X = restFibre;
        Property(EffectiveFibre, f) = kA13(f) * p10 * p11 + kB13(f) * (1.0f - p11) * X;
        Property(Fill, f) = kA12(f) * p10 * p11 + kB12(f) * (1.0f - p11) * X;
    }
}

// Feeds the two qualities of a forage (f and the feed after it) as one
// average feed when either has a low roughage value.
void MergeQualities(Feed f) {
    using enum FeedProperty;
    const Feed g = Shifted(f, 1);
    const float pf11 = Property(EffectiveParticles, f);
    const float pg11 = Property(EffectiveParticles, g);
    const bool merge = pf11 > 0 && pg11 > 0 &&
                       (pf11 * Property(EffectiveNdf, f) < kSeparateRoughage ||
                        pg11 * Property(EffectiveNdf, g) < kSeparateRoughage);
    if (!merge) return;
    const float sf = Property(Stock, f);
    const float sg = Property(Stock, g);
    for (FeedProperty p : Each(CrudeProtein, Moisture)) {
        float merged;
        if (p == EffectiveNdf) {
            // Weighted by the effective particles, which are still unmerged here.
            merged = (sf * Property(EffectiveParticles, f) * Property(p, f) +
                      sg * Property(EffectiveParticles, g) * Property(p, g)) /
                     (sf * Property(EffectiveParticles, f) + sg * Property(EffectiveParticles, g));
        } else {
            merged = (sf * Property(p, f) + sg * Property(p, g)) / (sf + sg);
        }
        Property(p, f) = merged;
        Property(p, g) = merged;
    }
}

// ---------------------------------------------------------------------------
// The feeding year starts
// ---------------------------------------------------------------------------
void StocksToKilograms() {
    for (const Feed f : Each<Feed>()) {
        Stock(f) = Stock(f) * kKgPerTonne;
        Herd.StartStock(f) = Stock(f);
    }
}

void StartGroupsAndAccumulators(int year) {
    for (AnimalGroup g : Each<AnimalGroup>()) {
        FDCOW.GroupAnimals(g) = FDCOW.GroupTraits(Trait::Animals, g, TraitSlot::Group);
        FDCOW.GroupPlannedMilk(g) = FDCOW.GroupTraits(Trait::Milk, g, TraitSlot::Group);
    }
    FDCOW.GroupNutrientTotals = {};
    FDCOW.GroupTdnTotals = {};
    Herd.MonthlyUrine = {};
    Herd.HerdMilkByYear(year) = 0.0f;
    Herd.PlannedMilkOfYear = {};
    Herd.FedMilkOfYear = {};
    Herd.FedMilkNitrogenOfYear = {};
    Property(FeedProperty::YearUse, Feed::Pasture) = 0.0f;
    Herd.PastureEatenByMonth = {};
    FDCOW.HousedLiveWeight = 0.0f;
    Herd.LiveWeightFed = 0.0f;
    Herd.HousedLiveWeightFed = 0.0f;
    Herd.PhosphorusSupplement = 0.0f;
    Herd.MonthlyExcretedN = {};
    Herd.MonthlyKeptN = {};
    Herd.BodyNitrogenGivenUp = 0.0f;
    Herd.GroupMonthTables = {};
}

// ---------------------------------------------------------------------------
// Feeding
// ---------------------------------------------------------------------------
void TdnOfStoredForages() {
    for (const Feed f : Each(Feed::HqSilage, Feed::GrainCropSilage)) {
        if (Property(FeedProperty::NetEnergy, f) > 0) {
            Property(FeedProperty::Tdn, f) = TdnFromEnergy(Property(FeedProperty::NetEnergy, f));
        }
    }
}

// Puts month m's pasture in the feed table: its growth replaces the stock,
// and what the last period left is kept only in a month with growth. A farm
// without pasture offers none: a pasture stock its feed line gives would
// hold none of the nutrients that only the pasture seasons give, and no
// growth would take its place.
void OfferPasture(int m) {
    if (!(GENERAL.PastureAvailable > 0)) {
        Stock(Feed::Pasture) = 0.0f;
        return;
    }
    const float leftOver = 1.0f * Stock(Feed::Pasture);
    for (PastureProperty p : Each<PastureProperty>()) {
        Property(OfferedFeedProperty(p), Feed::Pasture) = GENERAL.MonthlyPasture(p, m);
    }
    if (PastureGrowthShare(GENERAL.PastureGrowthCurve, m) > 0) {
        Stock(Feed::Pasture) = Stock(Feed::Pasture) + leftOver;
    }
    if (Property(FeedProperty::NetEnergy, Feed::Pasture) > 0) {
        Property(FeedProperty::Tdn, Feed::Pasture) =
            TdnFromEnergy(Property(FeedProperty::NetEnergy, Feed::Pasture));
    }
}

// The pasture eaten in month m is the fall of the pasture stock [t], eaten
// with the protein and fibre the month's season offered.
void BookPastureEaten(int m, float offered) {
    const float eaten = (offered - Stock(Feed::Pasture)) / kKgPerTonne;
    Property(FeedProperty::YearUse, Feed::Pasture) += eaten;
    auto& month = Herd.PastureEatenByMonth;
    month(m, PastureEaten::DryMatter) = eaten;
    month(m, PastureEaten::CrudeProtein) = Property(FeedProperty::CrudeProtein, Feed::Pasture);
    month(m, PastureEaten::Ndf) = Property(FeedProperty::Ndf, Feed::Pasture);
}

void FeedDairyYear(int year) {
    const HerdFeedingRoutines routines = Routines();
    const int farmType = GENERAL.FarmType;
    const float periodDays = kFeedingPeriodDays;
    TdnOfStoredForages();
    const int periods = kDaysPerYear / static_cast<int>(periodDays);
    for (int p = 1; p <= periods; ++p) {
        if (FDCOW.CalvingStrategy == 1 || FDCOW.CalvingStrategy == 2) routines.UpdateDairyHerd(p);
        OfferPasture(p);
        const float offered = Stock(Feed::Pasture);
        Herd.StartStock(Feed::Pasture) = offered;
        routines.FeedDairyHerd(farmType, year, p, periodDays, Herd.HerdMilkByYear, Herd.StartStock);
        BookPastureEaten(p, offered);
    }
}

void FeedBeefYear(int year) {
    const HerdFeedingRoutines routines = Routines();
    const int farmType = GENERAL.FarmType;
    const float days = kFeedingPeriodDays;
    TdnOfStoredForages();
    // The feeding year starts in the calving month.
    const int firstMonth = FDCOW.CalvingDay / 30;
    for (int i = 1; i <= kMonths; ++i) {
        const int m = (i - 1 + firstMonth) % kMonths + 1;
        OfferPasture(m);
        const float offered = Stock(Feed::Pasture);
        Herd.StartStock(Feed::Pasture) = offered;
        routines.FeedBeefHerd(farmType, year, m, days, Herd.StartStock(Feed::Pasture));
        BookPastureEaten(m, offered);
    }
    CheckBackgroundingWeightSold(year);
}

// ---------------------------------------------------------------------------
// The year's totals and feed bookkeeping
// ---------------------------------------------------------------------------
void AnnualTotals() {
    float urine = 0.0f;
    float fecal = 0.0f;
    float total = 0.0f;
    for (int m = 1; m <= kMonths; ++m) {
        // A month's excreted nitrogen is what the feed brought less what milk and growth took. Its
        // feces hold at most all of it and the urine the rest, never below none: a herd fed so far
        // short of its needs that the fecal share worked out from its intake exceeds what it
        // excreted passes it all in the feces. A month that excreted less than none is left as it
        // is, for the year's books to refuse, rather than made up with nitrogen from nowhere.
        float& fecalN = Herd.MonthlyExcretedN(m, ExcretedNitrogen::Fecal);
        fecalN = std::min(fecalN, std::max(Herd.MonthlyExcretedN(m, ExcretedNitrogen::Total), 0.0f));
        urine += Herd.MonthlyUrine(m);
        fecal += Herd.MonthlyExcretedN(m, ExcretedNitrogen::Fecal);
        total += Herd.MonthlyExcretedN(m, ExcretedNitrogen::Total);
    }
    Herd.MonthlyUrine(kYearSumMonth) = urine;
    Herd.MonthlyExcretedN(kYearSumMonth, ExcretedNitrogen::Fecal) = fecal;
    Herd.MonthlyExcretedN(kYearSumMonth, ExcretedNitrogen::Total) = total;

    for (const Feed f : Each(Feed::HqSilage, Feed::UdpSupplement)) {
        Property(FeedProperty::YearUse, f) = (Herd.StartStock(f) - Stock(f)) / kKgPerTonne;
    }

    for (NutrientRow row : Each<NutrientRow>()) {
        float nutrients = 0.0f;
        float tdn = 0.0f;
        for (AnimalGroup g : Each<AnimalGroup>()) {
            nutrients += FDCOW.GroupNutrientTotals(row, g);
            tdn += FDCOW.GroupTdnTotals(row, g);
        }
        FDCOW.GroupNutrientTotals(row, kWholeHerd) += nutrients;
        FDCOW.GroupTdnTotals(row, kWholeHerd) += tdn;
    }
}

// The silage the silos feed out over the year [t DM]: what the farm produced
// less what it sold at the year's end, that is what the herd ate. Silage sold
// leaves the farm and gives off its VOC elsewhere; a farm that feeds no herd
// feeds out none.
void SilageFedFromSilos() {
    auto fed = [](Feed f) { return Property(FeedProperty::YearUse, f); };  // produced less sold
    Chain.Silage.ForageFed(SiloForage::HqSilage) = fed(Feed::HqSilage);
    Chain.Silage.ForageFed(SiloForage::LqSilage) = fed(Feed::LqSilage);
    Chain.Silage.ForageFed(SiloForage::GrainCropSilage) = fed(Feed::GrainCropSilage);
    Chain.Silage.ForageFed(SiloForage::HmGrain) = fed(Feed::HmGrain);
}

// Net weight of the beef cattle sold in the year [kg].
float BeefNetWeightSold() {
    float net = 0.0f;
    for (AnimalGroup g : Each<AnimalGroup>()) {
        for (int m = 1; m <= kMonths; ++m) {
            net += Herd.BeefTransfers(BeefTransfer::SoldHead, m, g) *
                       Herd.BeefTransfers(BeefTransfer::SoldWeight, m, g) -
                   Herd.BeefTransfers(BeefTransfer::BoughtHead, m, g) *
                       Herd.BeefTransfers(BeefTransfer::BoughtWeight, m, g);
        }
    }
    return net;
}

// The "sold" rows are what the farm sold less what it bought: the year-end
// stocks, less what was on hand at the year's start of the bought feeds,
// which was bought.
void FeedUse(int year) {
    auto row = [year](FeedUseRow r) -> float& { return FDCOW.FeedUseRows(r, year); };
    auto sold = [](Feed f) { return Stock(f) / kKgPerTonne; };
    auto soldLessBought = [](Feed f) { return Stock(f) - Herd.StartStock(f); };  // [kg DM]; feeds 9-12
    const float intake = FDCOW.GroupNutrientTotals(NutrientRow::DryMatter, kWholeHerd);  // [t DM]
    const float minerals =
        -(kMineralsPerIntake * intake + kMineralsPerPhosphorus * Herd.PhosphorusSupplement);

    row(FeedUseRow::ForageProduced) = (Herd.StartStock(Feed::HqSilage) + Herd.StartStock(Feed::LqSilage) +
                                       Herd.StartStock(Feed::HqHay) + Herd.StartStock(Feed::LqHay)) /
                                      kKgPerTonne;
    row(FeedUseRow::GrainCropSilageProduced) = Herd.StartStock(Feed::GrainCropSilage) / kKgPerTonne;
    row(FeedUseRow::HmGrainProduced) = Herd.StartStock(Feed::HmGrain) / kKgPerTonne;
    row(FeedUseRow::DryGrainProduced) = Herd.StartStock(Feed::DryGrain) / kKgPerTonne;
    row(FeedUseRow::Grazed) = Property(FeedProperty::YearUse, Feed::Pasture);
    row(FeedUseRow::SilageSold) = (Stock(Feed::HqSilage) + Stock(Feed::LqSilage)) / kKgPerTonne;
    row(FeedUseRow::HaySold) =
        (Stock(Feed::HqHay) + Stock(Feed::LqHay) + soldLessBought(Feed::PurchasedForage)) / kKgPerTonne;
    row(FeedUseRow::GrainCropSilageSold) = sold(Feed::GrainCropSilage);
    row(FeedUseRow::HmGrainSold) = sold(Feed::HmGrain);
    row(FeedUseRow::DryGrainSold) = (Stock(Feed::DryGrain) + soldLessBought(Feed::PurchasedGrain)) / kKgPerTonne;
    row(FeedUseRow::CpSupplementSold) = soldLessBought(Feed::CpSupplement) / kKgPerTonne;
    row(FeedUseRow::UdpSupplementSold) = soldLessBought(Feed::UdpSupplement) / kKgPerTonne;
    row(FeedUseRow::Minerals) = minerals;
    row(FeedUseRow::FatSold) = sold(Feed::Fat);
    row(FeedUseRow::Intake) = intake - minerals;
    if (GENERAL.FarmType < FarmTypes::Beef && FDCOW.NumberOfCows > 0) {
        row(FeedUseRow::MilkOrWeightSold) =
            Herd.HerdMilkByYear(year) / static_cast<float>(FDCOW.NumberOfCows);
    } else {
        row(FeedUseRow::MilkOrWeightSold) = BeefNetWeightSold();
    }
    row(FeedUseRow::ForageSold) =
        row(FeedUseRow::SilageSold) + row(FeedUseRow::HaySold) + row(FeedUseRow::GrainCropSilageSold);
    row(FeedUseRow::GrainSold) = row(FeedUseRow::HmGrainSold) + row(FeedUseRow::DryGrainSold);
    row(FeedUseRow::Further) = 0.0f;
}

void CarbonOfFeedUsed(int year) {
    float& used = MANURE.CarbonBalanceRows(CarbonRow::Feed, year);
    for (const Feed f : Each(Feed::Pasture, Feed::UdpSupplement)) {
        used += kFeedCarbon * Property(FeedProperty::YearUse, f) * kKgPerTonne;
    }
    used -= kFatCarbon * Stock(Feed::Fat);
    MANURE.CarbonBalanceRows(CarbonRow::CropsProduced, year) +=
        kFeedCarbon * Property(FeedProperty::YearUse, Feed::Pasture) * kKgPerTonne;
}

}  // namespace

float PastureGrowthShare(int curve, int month) {
    if (curve < 1 || curve > PastureGrowthShares.rows()) return 0.0f;
    return PastureGrowthShares(curve, month);
}

int PastureSeasonColumn(int month) {
    switch (month) {
        case 4:
        case 5:
            return 27;
        case 6:
            return 28;
        case 7:
        case 8:
            return 29;
        case 9:
        case 10:
        case 11:
            return 30;
        default:
            return 31;  // December to March
    }
}

void BuildMonthlyPasture() {
    // The pasture of each calendar month: its growth and the properties of its season.
    const int curve = GENERAL.PastureGrowthCurve;
    for (int m = 1; m <= kMonths; ++m) {
        const int s = PastureSeasonColumn(m);
        using enum PastureProperty;
        auto P = [m](PastureProperty property) -> float& { return GENERAL.MonthlyPasture(property, m); };
        P(Growth) = kKgPerTonne * GENERAL.PastureAvailable * PastureGrowthShare(curve, m);
        for (PastureProperty p : Each(CrudeProtein, Ndf)) {
            P(p) = GENERAL.PastureSeasonTable(Position(p), s);
        }
        for (PastureProperty p : Each(Tdn, EffectiveParticles)) {
            P(p) = GENERAL.PastureSeasonTable(kTdnSeasonRow + Position(p) - Position(Tdn), s);
        }
        P(Carbohydrate1) = kSolubleShare * P(Ndf);
        P(Carbohydrate2) = kNonFibreShare * std::max(0.0f, 1.0f - P(Ndf) - P(CrudeProtein) - kAshAndFat);
        P(Moisture) = GENERAL.PastureSeasonTable(kMoistureSeasonRow, s);
        const float roughage = P(EffectiveNdf) * P(EffectiveParticles);
        if (P(EffectiveParticles) < 1.0f) {
            pastureRestFibre = (P(Ndf) - roughage) / (1.0f - P(EffectiveParticles));
        }
        const float F = pastureRestFibre;
        P(Fill) = roughage + kFillRestFibre * (1.0f - P(EffectiveParticles)) * F;
        P(EffectiveFibre) = roughage + kEffectiveRestFibre * (1.0f - P(EffectiveParticles)) * F;
    }

    // The pasture's phosphorus and potassium: the June season's values,
    // already fractions of dry matter from the loader.
    Property(FeedProperty::Phosphorus, Feed::Pasture) =
        GENERAL.PastureSeasonTable(kPhosphorusSeasonRow, kJuneSeason);
    Property(FeedProperty::Potassium, Feed::Pasture) =
        GENERAL.PastureSeasonTable(kPotassiumSeasonRow, kJuneSeason);
}

void SimulateHerdYear() {
    const int year = GENERAL.RunControl.SimulationYear;
    const int farmType = GENERAL.FarmType;

    // Carbon of the stored feeds and the forage produced.
    BookStoredFeeds(year);

    // Monthly weather means and the heat-stress intake factors.
    MonthlyWeatherMeans();
    IntakeStress();

    // The herd at the start of the year.
    if (farmType >= FarmTypes::Beef) StartBeefYear();
    if (farmType == FarmTypes::Dairy) StartDairyYear();

    // Empty forages, derived fibre (year 1), merged qualities.
    ClearEmptyForages();
    if (year == 1) DerivedFibre();
    MergeQualities(Feed::HqSilage);
    MergeQualities(Feed::HqHay);

    // Stocks in kilograms, the groups, the year's accumulators.
    StocksToKilograms();
    StartGroupsAndAccumulators(year);

    // Twelve feeding periods (dairy) or months (beef).
    if (Herd.TotalAnimals > 0) {
        if (farmType == FarmTypes::Dairy) FeedDairyYear(year);
        if (farmType >= FarmTypes::Beef) FeedBeefYear(year);
    }

    // Annual excretion, feed used, herd totals; the silage the silos
    // feed out.
    AnnualTotals();
    SilageFedFromSilos();

    // Minerals and the year's feed-use rows.
    FeedUse(year);

    // Carbon of the feed used and of the pasture eaten.
    CarbonOfFeedUsed(year);
}

void ResetHerdYearState() {
    restFibre = 0.0f;
    pastureRestFibre = 0.0f;
}

HerdFeedingRoutines SetHerdFeedingRoutines(const HerdFeedingRoutines& routines) {
    const HerdFeedingRoutines previous = installed;
    installed = routines;
    return previous;
}
