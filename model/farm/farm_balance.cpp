// The close of a simulated year: whole-farm balances, greenhouse-gas
// accounting, the annual statistics of the daily series and the footprints.
//
// Called by: SimulateFarm (simulate_farm.cpp), last in every simulated year,
// after the herd year and the manure chain have filled the year's slots.
// Calls: FarmBalanceYear -> its steps: the nitrogen and carbon fed, the feed
// bought, the imported manure, rain and milk, the feed sold, the excreted and
// exported manure, the manure nitrogen and its losses, the crops' fertiliser,
// the cropland ammonia and nitrous oxide, leaching, the phosphorus and
// potassium balances, the net biogenic carbon dioxide, the indirect nitrous
// oxide, the CO2-equivalent record, AnnualSeriesStats of every record,
// FarmFootprints (through the installed routine), the year's CO2 equivalents,
// the nitrogen-use figures and the carbon summaries.
//
// The rows below always mean this year's slot (`SimulationYear`). The
// nitrogen rows are kg N; the carbon rows are kg C until the last step turns
// rows 1 to 16 into tonnes, after the footprints have read them in kg.
#include "model/farm/farm_balance.h"

#include <algorithm>
#include <cmath>

#include "model/farm/footprints.h"
#include "model/herd_state.h"
#include "model/manure_state.h"
#include "records/physical_constants.h"
#include "records/records.h"

namespace {

// ---------------------------------------------------------------------------
// Constants
// ---------------------------------------------------------------------------

// Fertiliser and its nitrous oxide: fertiliser nitrogen per unit of the
// nitrogen a crop holds, the fibre below which a grassland crop (feeds 1-5) is not fertilised, and the
// soil factor of the emission by soil type 1-12.
constexpr float kFertiliserPerCropN = 1740.0001f;
constexpr float kUnfertilisedFibre = 0.5f;
constexpr Feed kLastGrassFeed = Feed::LqHay;
constexpr auto kSoilFactor = FullTable<Table<float, 12>>(
    {0.015f, 0.015f, 0.015f, 0.01f, 0.01f, 0.01f, 0.007f, 0.007f, 0.007f, 0.007f, 0.007f, 0.007f});

// Cropland ammonia: the base loss rate and its rise per unit of manure
// nitrogen above the fertiliser nitrogen.
constexpr float kBaseAmmoniaRate = 0.02f;
constexpr float kAmmoniaRateRise = 0.1f;

// Leaching: share of the base nitrogen lost per mm of the year's precipitation.
constexpr float kLeachingPerMm = 0.0003f;

// Indirect nitrous oxide [kg N2O per kg N] of volatilised and leached nitrogen.
constexpr float kIndirectVolatilised = 0.01571f;
constexpr float kIndirectLeached = 0.01179f;

FootprintRoutine installedFootprints = nullptr;

float& Property(FeedProperty property, Feed feed) {
    return FDCOW.FeedPropertyTable(property, feed);
}

// The year's nitrogen fed or carried by `amount` kg (or t) of dry matter of feed f.
float FeedNitrogen(float amount, Feed f) {
    return amount * Property(FeedProperty::CrudeProtein, f) / kProteinPerNitrogen;
}

// Adds `perDay` to every day of series `s` of record `gas`.
void AddEveryDay(Gas gas, Source s, float perDay) {
    auto& series = MANURE.Emissions(gas).Series;
    for (int d = 1; d <= kDaysPerYear; ++d) series(s, d) += perDay;
}

}  // namespace

void AnnualSeriesStats(DailyEmissionRecord& record) {
    const int y = GENERAL.RunControl.SimulationYear;
    const auto& series = record.Series;
    for (Source k : Each<Source>()) {
        float mean = 0.0f;
        // The largest day, starting from the first: a fixed starting value
        // would stand for the maximum of a series that lies below it on
        // every day.
        float maximum = series(k, 1);
        for (int d = 1; d <= kDaysPerYear; ++d) {
            const float value = series(k, d);
            mean += value / kDaysPerYearF;
            if (value > maximum) maximum = value;
        }
        record.YearMaximum(k, y) = maximum;
        record.YearMean(k, y) = mean;
    }
}

namespace {

// ---------------------------------------------------------------------------
// The steps of the year's close, in the order FarmBalanceYear runs them
// ---------------------------------------------------------------------------

// This year's slot of each balance table.
int Year() {
    return GENERAL.RunControl.SimulationYear;
}
float& NB(NitrogenRow row) {
    return MANURE.NitrogenBalanceRows(row, Year());
}
float& MF(ManureFlowRow row) {
    return MANURE.ManureFlowRows(row, Year());
}
float& NF(NutrientFlowRow row) {
    return MANURE.NutrientFlowRows(row, Year());
}
float& CB(CarbonRow row) {
    return MANURE.CarbonBalanceRows(row, Year());
}
float Stock(Feed f) {  // [kg DM] at the year's end; negative when bought
    return Property(FeedProperty::Stock, f);
}
float Use(Feed f) {  // [t DM]
    return Property(FeedProperty::YearUse, f);
}

// Nitrogen fed and the feed carbon eaten. The nitrogen is what the herd ate,
// as the feeding routines totalled it period by period: a feed's year use
// times its crude protein at the year's end would weigh all the pasture eaten
// with the last season's protein. (The rain nitrogen deposited on the layered
// media is in its row already: the media book it there day by day.)
void NitrogenAndCarbonFed() {
    NB(NitrogenRow::Fed) = kKgPerTonne * FDCOW.GroupNutrientTotals(NutrientRow::Nitrogen, kWholeHerd);
    CB(CarbonRow::FeedEaten) = FeedCarbonEaten();
}

// Purchased nutrients of the feeds bought: what was on hand at the year's
// start and what the herd ate beyond it (what is left is sold, below). Their
// carbon is in the feed carbon already: the herd year counted the use of
// every feed, bought or grown, and the fat bought, so the carbon of a bought
// feed is what the herd ate of it, bought less sold. The bedding nitrogen
// bought (the manure chain's nitrogen input) goes to row 29, the feed
// nitrogen bought to row 8: each counted once in the farm's inputs. Then all
// nitrogen and phosphorus bought.
void FeedBought() {
    NB(NitrogenRow::FeedBought) = 0.0f;
    for (const Feed f : Each(Feed::PurchasedGrain, Feed::UdpSupplement)) {
        const float bought = FeedBoughtInYear(f);
        if (bought <= 0) continue;
        NB(NitrogenRow::FeedBought) += FeedNitrogen(bought, f);
        MF(ManureFlowRow::PhosphorusBought) += bought * Property(FeedProperty::Phosphorus, f);
        MF(ManureFlowRow::PotassiumBought) += bought * Property(FeedProperty::Potassium, f);
    }

    NB(NitrogenRow::BeddingBought) = MF(ManureFlowRow::NitrogenBought);
    MF(ManureFlowRow::NitrogenBought) = NB(NitrogenRow::FeedBought) + NB(NitrogenRow::BeddingBought);
    NF(NutrientFlowRow::Bought) = MF(ManureFlowRow::PhosphorusBought);
}

// Imported manure; the rain nitrogen in; the nitrogen in milk and meat out.
void ImportedManureRainAndMilk(const ManureState& chain) {
    MF(ManureFlowRow::NitrogenBought) += chain.ImportedManureN;
    NB(NitrogenRow::ImportedManure) = chain.ImportedManureN;
    MF(ManureFlowRow::PhosphorusBought) += chain.ImportedManureP;
    NF(NutrientFlowRow::ImportedManure) = chain.ImportedManureP;
    MF(ManureFlowRow::PotassiumBought) += chain.ImportedManureK;
    CB(CarbonRow::ImportedManure) += ImportedManureCarbon();

    MF(ManureFlowRow::NitrogenBought) += NB(NitrogenRow::Rain);
    NB(NitrogenRow::LotMineral) += NB(NitrogenRow::Rain);
    NB(NitrogenRow::MilkAndMeat) = MF(ManureFlowRow::NitrogenSold);
}

// The feeds left at the year's end are sold: their dry matter, nitrogen,
// phosphorus and potassium, and the carbon of the farm's own crops among
// them. The carbon row holds only the crops the farm grew, beside the crops
// produced, so that the share of the crops the farm keeps, the water leaving
// in them and a crop farm's uptake come from its own crops; a bought feed's
// carbon is counted as the herd ate it, bought less sold.
void FeedSold() {
    float nitrogenSold = 0.0f;
    for (const Feed f : Each(Feed::HqSilage, Feed::UdpSupplement)) {
        const float s = Stock(f);
        if (s <= 0) continue;
        MF(ManureFlowRow::FeedSold) += s;
        nitrogenSold += FeedNitrogen(s, f);
        MF(ManureFlowRow::PhosphorusSold) += s * Property(FeedProperty::Phosphorus, f);
        MF(ManureFlowRow::PotassiumSold) += s * Property(FeedProperty::Potassium, f);
        if (IsHomeGrown(f)) CB(CarbonRow::FeedSold) += kFeedCarbon * s;
    }
    NB(NitrogenRow::FeedSold) = nitrogenSold;
    NF(NutrientFlowRow::CropsAndManureSold) =
        MF(ManureFlowRow::PhosphorusSold) - NF(NutrientFlowRow::Animals);
    MF(ManureFlowRow::NitrogenSold) += nitrogenSold;
}

// The carbon the herd excreted, and the manure exported with its share of
// the carbon the collected manure holds after the barn, the digester, the
// pit and the stores gave off theirs.
void ExcretedAndExportedManure(const ManureState& chain) {
    CB(CarbonRow::ExcretedManure) = CB(CarbonRow::FeedEaten) - CB(CarbonRow::EntericMethane) -
                                    CB(CarbonRow::MilkAndAnimals) - CB(CarbonRow::AnimalRespiration);

    MF(ManureFlowRow::NitrogenSold) += chain.ExportedManureN;
    MF(ManureFlowRow::PhosphorusSold) += chain.ExportedManureP;
    MF(ManureFlowRow::PotassiumSold) += chain.ExportedManureK;
    CB(CarbonRow::ExportedManure) =
        chain.CollectedManureCarbon * MANURE.ImportExportValues(ImportExport::ExportPercent) / kPercent;
    NB(NitrogenRow::ExportedManure) = chain.ExportedManureN;
    NF(NutrientFlowRow::ExportedManure) = chain.ExportedManureP;
}

// The manure nitrogen with the rain and the net imported manure nitrogen;
// the volatile losses, the leaching (replaced by the leaching of the year's
// precipitation) and the denitrification of the nitrogen balance.
void ManureNitrogenAndLosses(const ManureState& chain) {
    MF(ManureFlowRow::ManureNitrogen) =
        NB(NitrogenRow::ManureProduced) + NB(NitrogenRow::Rain) + chain.NetImportedManureN;

    MF(ManureFlowRow::VolatileLoss) += NB(NitrogenRow::HousingLoss) + NB(NitrogenRow::StorageLoss) +
                                       NB(NitrogenRow::FieldLoss) + NB(NitrogenRow::PastureLoss);
    NB(NitrogenRow::Volatilised) = MF(ManureFlowRow::VolatileLoss);
    NB(NitrogenRow::Leached) = MF(ManureFlowRow::Leached);
    NB(NitrogenRow::Denitrified) = MF(ManureFlowRow::Gaseous);
}

// The fertiliser nitrogen of the home-grown crops and its nitrous oxide.
struct Fertiliser {
    float nitrogen = 0.0f;      // F [kg N]
    float nitrousOxide = 0.0f;  // E [kg N2O]
};

// The fertiliser of `eaten` t DM of a crop of crude protein `protein` and
// fibre `ndf` [shares of DM]: a grassland crop below the fibre of grass is
// not fertilised.
float CropFertiliserNitrogen(Feed f, float eaten, float protein, float ndf) {
    if (f <= kLastGrassFeed && ndf < kUnfertilisedFibre) return 0.0f;
    return kFertiliserPerCropN * eaten * protein / kProteinPerNitrogen;
}

// Each crop's fertiliser. The pasture's comes from its seasons as the year
// grazed them: what was eaten in each month at the protein and fibre of the
// month's season, not the year's use at the last season's.
Fertiliser CropFertiliser() {
    const int soilType = GENERAL.SoilType >= 1 && GENERAL.SoilType <= 12 ? GENERAL.SoilType : 1;
    const float perNitrogen = GENERAL.NitrificationAdjustment * kSoilFactor(soilType) * kNitrousOxidePerNitrogen;
    Fertiliser fertiliser;
    auto add = [&](float Nf) {
        fertiliser.nitrousOxide += perNitrogen * Nf;
        fertiliser.nitrogen += Nf;
    };
    for (int m = 1; m <= kExcretionMonths; ++m) {
        const auto month = [m](PastureEaten column) { return Herd.PastureEatenByMonth(m, column); };
        add(CropFertiliserNitrogen(Feed::Pasture, month(PastureEaten::DryMatter),
                                   month(PastureEaten::CrudeProtein), month(PastureEaten::Ndf)));
    }
    for (const Feed f : Each(Feed::HqSilage, Feed::DryGrain)) {
        add(CropFertiliserNitrogen(f, Use(f), Property(FeedProperty::CrudeProtein, f),
                                   Property(FeedProperty::Ndf, f)));
    }
    return fertiliser;
}

// The crops' base nitrogen B [kg N] and what is left of it [kg N] once the
// cropland's ammonia and nitrous oxide have taken theirs.
struct CropNitrogen {
    float base = 0.0f;
    float left = 0.0f;
};

// The ammoniacal nitrogen the year's manure brought the crops' soil [kg N]:
// what the field spreading left of the TAN it spread, what the grazing left
// of the TAN it deposited, the TAN of imported manure that no spreading
// took, and the TAN of the liquid that separated solids leave on the farm
// less all the N the solids carry off. The field spreads none of that
// liquid, but the crops' nitrogen holds it: without it the cropland's
// ammonia fell with the share of the solids, not with the N they carry, and
// a larger export gave the crops more nitrogen.
float CropAmmoniacalNitrogen(const ManureState& chain) {
    const float importedTan =
        chain.ImportedManureN * (1.0f - MANURE.ImportExportValues(ImportExport::ImportedOrganicN) / kPercent);
    return std::max(0.0f, chain.SpreadTanLeft + chain.PastureTanLeft +
                              std::max(0.0f, importedTan - chain.ImportedTanSpread) +
                              std::max(0.0f, chain.SeparatedLiquidTan - chain.ExportedManureN));
}

// Cropland ammonia and nitrous oxide; returns the base B [kg N] that the
// leaching takes and what the two gases leave of it.
// The base is the manure nitrogen available to the crops and the fertiliser
// that makes up the rest of what the crops take, B = max(F, A6). Its ammonia
// Q = 1.216 x rate x B, cut to whole kg, where the rate rises from 0.02 with
// the manure nitrogen beyond the fertiliser's, R = A6 / F above 1. B already
// carries R (it is R x F whenever R is above 1), so R scales Q once, through
// the base, and once more through the rate, not a third time as a further
// factor (Q would grow with the cube of the manure nitrogen). Q never carries
// more nitrogen than B. Its nitrogen comes out of the manure and the
// fertiliser in proportion to their part of B; the manure's part is a field
// loss of the manure, taken out of the nitrogen available to the crops (so
// that the manure's books close), and is ammonia: it takes no more than the
// ammoniacal nitrogen the manure brought the crops, never organic nitrogen.
// The fertiliser's part is the fertiliser's own loss, booked in its row.
// The nitrous oxide is the base's share that the soil factor times the
// nitrification adjustment gives off as N2O-N, scaled by R to the manure
// nitrogen; it comes out of the base too, at most what the ammonia leaves of
// it, whatever the adjustment, and the nitrogen balance books its nitrogen
// beside the ammonia's.
CropNitrogen CroplandAmmoniaAndNitrousOxide(const Fertiliser& fertiliser, const ManureState& chain) {
    const float fertiliserN = fertiliser.nitrogen;
    const float A6 = NB(NitrogenRow::AvailableToCrops);
    const float R = fertiliserN > 0 ? std::max(1.0f, A6 / fertiliserN) : 1.0f;
    const float rate = R > 1.0f ? kBaseAmmoniaRate + kAmmoniaRateRise * (R - 1.0f) : kBaseAmmoniaRate;
    const float B = std::max(fertiliserN, A6);
    float Q = std::min(std::trunc(kAmmoniaPerNitrogen * rate * B), std::trunc(kAmmoniaPerNitrogen * B));
    float ammoniaN = Q / kAmmoniaPerNitrogen;
    const float manureShareN = B > 0.0f ? ammoniaN * std::max(0.0f, A6) / B : 0.0f;
    // Where the manure makes the whole base (A6 at or above F), the manure's
    // share is all of the ammonia, but its product and quotient may round a
    // hair above it: the fertiliser's share is then none, never below.
    const float fertiliserAmmoniaN = std::max(0.0f, ammoniaN - manureShareN);
    const float ammoniacal = CropAmmoniacalNitrogen(chain);
    float manureAmmoniaN = manureShareN;
    if (manureShareN > ammoniacal) {
        manureAmmoniaN = ammoniacal;
        ammoniaN = manureAmmoniaN + fertiliserAmmoniaN;
        Q = kAmmoniaPerNitrogen * ammoniaN;
    }
    NB(NitrogenRow::FieldLoss) += manureAmmoniaN;
    NB(NitrogenRow::AvailableToCrops) -= manureAmmoniaN;
    NB(NitrogenRow::FertiliserAmmonia) = fertiliserAmmoniaN;
    float left = std::max(0.0f, B - ammoniaN);
    float nitrousOxide = R * fertiliser.nitrousOxide;  // [kg N2O]
    if (nitrousOxide > kNitrousOxidePerNitrogen * left) nitrousOxide = kNitrousOxidePerNitrogen * left;
    const float nitrousOxideN = kNitrogenPerNitrousOxide * nitrousOxide;
    NB(NitrogenRow::CroplandNitrousOxide) = nitrousOxideN;
    left = std::max(0.0f, left - nitrousOxideN);
    AddEveryDay(Gas::NitrousOxide, Source::Field, nitrousOxide / kDaysPerYearF);
    AddEveryDay(Gas::NitrousOxide, Source::WholeFarm, nitrousOxide / kDaysPerYearF);
    AddEveryDay(Gas::Ammonia, Source::Field, Q / kDaysPerYearF);
    AddEveryDay(Gas::Ammonia, Source::WholeFarm, Q / kDaysPerYearF);
    return {B, left};
}

// Leaching of the base nitrogen B by the year's precipitation, at most what
// the cropland's gases leave of it: a year of several metres of rain would
// leach more than the base holds.
void Leaching(const CropNitrogen& crops) {
    float precipitation = 0.0f;
    for (int d = 1; d <= kDaysPerYear; ++d) precipitation += GENERAL.WeatherYear.Precipitation(d);
    NB(NitrogenRow::Leached) = std::min(kLeachingPerMm * crops.base * precipitation, crops.left);
}

// The phosphorus and potassium balances: bought less sold.
void PhosphorusAndPotassiumBalances() {
    MF(ManureFlowRow::PhosphorusBalance) =
        MF(ManureFlowRow::PhosphorusBought) - MF(ManureFlowRow::PhosphorusSold);
    MF(ManureFlowRow::PotassiumBalance) =
        MF(ManureFlowRow::PotassiumBought) - MF(ManureFlowRow::PotassiumSold);
}

// Net biogenic carbon dioxide: the carbon leaving the farm was taken up by
// its crops, an uptake of the field series on every day; the farm series is
// the sum of the housing and storage, grazing and field series.
void NetBiogenicCarbonDioxide() {
    auto& co2 = MANURE.Emissions(Gas::CarbonDioxide).Series;
    const float carbonOut = std::trunc(CB(CarbonRow::AnimalRespiration) + CB(CarbonRow::ManureRespiration) +
                                       CB(CarbonRow::StorageCarbonDioxide) + CB(CarbonRow::MilkAndAnimals) +
                                       CB(CarbonRow::ExportedManure));
    const float uptake = -(carbonOut * kCarbonDioxideMolarMass / kCarbonMolarMass / kDaysPerYearF);
    for (int d = 1; d <= kDaysPerYear; ++d) {
        co2(Source::Field, d) = uptake;
        co2(Source::WholeFarm, d) =
            co2(Source::HousingAndStorage, d) + co2(Source::Grazing, d) + co2(Source::Field, d);
    }
}

// Indirect nitrous oxide of the volatilised and leached nitrogen, never
// below 0, in the housing-and-storage and farm series.
void IndirectNitrousOxide() {
    const float indirect =
        std::max(0.0f, kIndirectVolatilised * (NB(NitrogenRow::Volatilised) - NB(NitrogenRow::Rain) / 2.0f) +
                           kIndirectLeached * (NB(NitrogenRow::Leached) - NB(NitrogenRow::Rain) / 2.0f));
    AddEveryDay(Gas::NitrousOxide, Source::HousingAndStorage, indirect / kDaysPerYearF);
    AddEveryDay(Gas::NitrousOxide, Source::WholeFarm, indirect / kDaysPerYearF);
}

// The carbon-dioxide-equivalent record, rewritten whole from the methane and
// the nitrous oxide of every series and day.
void Co2EquivalentRecord() {
    const auto& methane = MANURE.Emissions(Gas::Methane).Series;
    const auto& nitrousOxide = MANURE.Emissions(Gas::NitrousOxide).Series;
    auto& co2e = MANURE.Emissions(Gas::Co2Equivalent).Series;
    for (Source s : Each<Source>()) {
        for (int d = 1; d <= kDaysPerYear; ++d) {
            co2e(s, d) = kMethaneGwp * methane(s, d) + kNitrousOxideGwp * nitrousOxide(s, d);
        }
    }
}

// The annual maximum and mean of every series of the seven records.
void AnnualStatsOfEveryRecord() {
    for (Gas gas : {Gas::Ammonia, Gas::HydrogenSulfide, Gas::Voc, Gas::Methane, Gas::NitrousOxide,
                    Gas::CarbonDioxide, Gas::Co2Equivalent}) {
        AnnualSeriesStats(MANURE.Emissions(gas));
    }
}

// The year's CO2 equivalents: the sequestration, the footprints' upstream
// terms and the milk share of the farm.
void YearsCo2Equivalents(float milkShare) {
    const int y = Year();
    DailyEmissionRecord& co2e = MANURE.Emissions(Gas::Co2Equivalent);
    const float sequestered = kSequesteredCo2PerTonneC * GENERAL.CarbonSequestration / kDaysPerYearF;
    co2e.YearMean(Source::Field, y) -= sequestered;
    float& farm = co2e.YearMean(Source::WholeFarm, y);
    farm += (MANURE.GhgFootprintRows(GhgRow::AnthropogenicCo2, y) +
             MANURE.GhgFootprintRows(GhgRow::ResourceInputs, y)) /
                kDaysPerYearF -
            sequestered;
    // The slot of the housing-and-storage series' maximum holds the share of
    // the farm's mean that is not allocated to the milk.
    co2e.YearMaximum(Source::HousingAndStorage, y) = -(farm * (1.0f - milkShare));
    farm = farm * milkShare + MANURE.Emissions(Gas::CarbonDioxide).YearMean(Source::WholeFarm, y);
}

// The animal nitrogen efficiency and, on a farm with manure nitrogen, the
// farm's nitrogen surplus: its inputs less its losses (the cropland's
// nitrous oxide among them) and outputs, each cut to whole kilograms.
void NitrogenUseFigures() {
    NB(NitrogenRow::AnimalEfficiency) =
        NB(NitrogenRow::Fed) > 0 ? kPercent * NB(NitrogenRow::MilkAndMeat) / NB(NitrogenRow::Fed) : 0.0f;
    const float nitrogenIn =
        std::trunc(NB(NitrogenRow::FeedBought) + NB(NitrogenRow::BeddingBought) + NB(NitrogenRow::Rain));
    const float nitrogenOut = std::trunc(NB(NitrogenRow::FeedSold) + NB(NitrogenRow::MilkAndMeat) +
                                         NB(NitrogenRow::ExportedManure));
    const float nitrogenLost =
        std::trunc(NB(NitrogenRow::Volatilised) + NB(NitrogenRow::Leached) + NB(NitrogenRow::Denitrified) +
                   NB(NitrogenRow::CroplandNitrousOxide) + NB(NitrogenRow::HousingOtherLoss));
    if (MF(ManureFlowRow::ManureNitrogen) > 0)
        MF(ManureFlowRow::NitrogenSurplus) = nitrogenIn - nitrogenLost - nitrogenOut;
}

// The carbon summaries of the flow rows, then carbon rows 1-16 in tonnes.
void CarbonSummariesInTonnes() {
    MF(ManureFlowRow::CarbonImported) = CB(CarbonRow::ImportedManure);
    MF(ManureFlowRow::CarbonExported) =
        CB(CarbonRow::FeedSold) + CB(CarbonRow::MilkAndAnimals) + CB(CarbonRow::ExportedManure);
    MF(ManureFlowRow::CarbonRespired) = CB(CarbonRow::ManureRespiration) + CB(CarbonRow::AnimalRespiration) +
                                        CB(CarbonRow::StorageCarbonDioxide);
    MF(ManureFlowRow::CarbonInMethane) = CB(CarbonRow::EntericMethane) + CB(CarbonRow::ManureMethane);
    for (CarbonRow row : Each(CarbonRow::ImportedManure, kLastTonneCarbonRow)) CB(row) = CB(row) / kKgPerTonne;
}

}  // namespace

void FarmBalanceYear() {
    const ManureState& chain = Chain.Manure;

    // The farm's nitrogen, phosphorus, potassium and carbon flows.
    NitrogenAndCarbonFed();
    FeedBought();
    ImportedManureRainAndMilk(chain);
    FeedSold();
    ExcretedAndExportedManure(chain);
    ManureNitrogenAndLosses(chain);

    // Cropland, leaching and the balances of phosphorus and potassium.
    const Fertiliser fertiliser = CropFertiliser();
    Leaching(CroplandAmmoniaAndNitrousOxide(fertiliser, chain));
    PhosphorusAndPotassiumBalances();

    // The daily series and their annual statistics.
    NetBiogenicCarbonDioxide();
    IndirectNitrousOxide();
    Co2EquivalentRecord();
    AnnualStatsOfEveryRecord();

    // The footprints, which read the carbon rows in kg.
    float milkShare = 0.0f;
    (installedFootprints ? installedFootprints : &FarmFootprints)(Year(), milkShare);

    // What the footprints leave to the year's figures.
    YearsCo2Equivalents(milkShare);
    NitrogenUseFigures();
    CarbonSummariesInTonnes();
}

FootprintRoutine SetFootprintRoutine(FootprintRoutine routine) {
    const FootprintRoutine previous = installedFootprints;
    installedFootprints = routine;
    return previous;
}
