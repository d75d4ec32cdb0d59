// Feeding of one dairy group for one feeding period: feed choice, the ration
// of each portion, the draw on the farm's stocks, and what the portion's
// animals eat, drink and excrete, booked into the year's tables that the
// manure chain and the reports read.
//
// Called by: FeedDairyHerd (dairy_herd.cpp).
// Calls: FormulateRation (ration_lp.cpp), ModelMessage.
#include "model/herd/dairy_feeding.h"

#include <algorithm>
#include <optional>

#include "farmdata/model_messages.h"
#include "model/herd/feeding_terms.h"
#include "model/herd/ration_lp.h"
#include "model/herd/requirement_terms.h"
#include "records/physical_constants.h"
#include "records/records.h"

namespace {

// ---------------------------------------------------------------------------
// Constants
// ---------------------------------------------------------------------------
constexpr TraitSlot kGroup = TraitSlot::Group;

// Groups that graze by GrazingGroupsCode 0-9 (row code + 1), groups 1-6.
constexpr auto kGrazingGroups = FullTable<Table2<int, 10, kAnimalGroups, 1, int, AnimalGroup>>({
    {0, 0, 0, 0, 0, 1},  // 0: older heifers
    {0, 0, 0, 1, 0, 1},  // 1: dry cows, older heifers
    {0, 0, 0, 0, 1, 1},  // 2: heifers
    {0, 0, 0, 1, 1, 1},  // 3: dry cows and heifers
    {0, 0, 0, 1, 0, 0},  // 4: dry cows
    {1, 1, 1, 0, 0, 0},  // 5: lactating cows
    {1, 1, 1, 1, 0, 0},  // 6: all cows
    {1, 1, 1, 1, 0, 1},  // 7: all cows, older heifers
    {1, 1, 1, 1, 1, 1},  // 8: all animals
    {0, 0, 0, 0, 0, 0},  // 9: none
});

// Share of the time spent in housing by GrazingTimeCode 1-4 in a grazing month.
constexpr auto kHousedTimeShares = FullTable<Table<float, 4>>({0.8f, 0.6f, 0.25f, 0.0f});
constexpr float kAllYearGrazingHousedShare = 0.15f;
constexpr int kAllDayGrazing = 4;

// Days pregnant under random calving: late lactation, dry cows, older heifers.
constexpr float kLateLactationPregnant = 60.0f;
constexpr float kDryCowPregnant = 250.0f;
constexpr float kOlderHeiferPregnant = 91.0f;

// Share of feed phosphorus absorbed: forages (feeds 1-5 and 10), other feeds.
constexpr float kForageAbsorbableP = 0.64f;
constexpr float kOtherAbsorbableP = 0.7f;
constexpr float kMineralPAvailability = 0.75f;


// Forage weights of the herd's yearly forage need by group, low and high
// forage use.
constexpr auto kLowForageWeights =
    FullTable<AxisTable<float, AnimalGroup>>({0.008f, 0.0068f, 0.0056999996f, 0.008f, 0.0098f, 0.008f});
constexpr auto kHighForageWeights =
    FullTable<AxisTable<float, AnimalGroup>>({0.0091f, 0.0094f, 0.0095999995f, 0.0099f, 0.0099f, 0.0098f});
constexpr float kHighForageShare = 0.94f;
constexpr auto kGrazingWeights = FullTable<Table<float, 3, 1, AnimalGroup>>({0.0083f, 0.009f, 0.0093f});
constexpr float kCoverageWithHay = 1.1f;
constexpr float kCoverageWithoutHay = 1.0f;
constexpr int kQuarterDayGrazing = 1;
constexpr int kHalfDayGrazing = 2;

// ---------------------------------------------------------------------------
// State carried from call to call
// ---------------------------------------------------------------------------
float pastureFill = 0.0f;  // Fp of SelectFeeds, reused by the groups fed after group 1

float Stock(Feed feed) {
    return FDCOW.FeedPropertyTable(FeedProperty::Stock, feed);
}
float Fill(Feed feed) {
    return FDCOW.FeedPropertyTable(FeedProperty::Fill, feed);
}
// A stock at or below 0 is empty: rounding can leave a drawn stock a hair
// below 0, and such a feed must not be chosen again.
bool Empty(Feed feed) {
    return Stock(feed) <= 0.0f;
}

bool SeasonalCalving() {
    return FDCOW.CalvingStrategy == 1 || FDCOW.CalvingStrategy == 2;
}

// Days pregnant of group g.
float DaysPregnantOf(AnimalGroup g) {
    switch (FDCOW.CalvingStrategy) {
        case 0:
        case 3:
            if (g == DairyGroup::LateLactation) return FDCOW.CalvingStrategy == 0 ? kLateLactationPregnant : 0.0f;
            if (g == DairyGroup::DryCows) return kDryCowPregnant;
            if (g == DairyGroup::OlderHeifers) return kOlderHeiferPregnant;
            return 0.0f;
        case 1:
        case 2:
            return g == DairyGroup::YoungHeifers ? 0.0f : Herd.DaysPregnant;
        default:
            return 0.0f;
    }
}

// Whether group g grazes under the farm's GrazingGroupsCode (0-9).
bool GroupGrazes(AnimalGroup g) {
    return kGrazingGroups(GENERAL.GrazingGroupsCode + 1, g) == 1;
}

// The housed share of the herd's live weight over the year so far: the live
// weight of every portion fed, n animals of body weight BW, each weighted by
// the share of the period it spends in housing, over the live weight of all
// the portions fed. A share of the year's sum, not of one period's herd: under
// seasonal calving the herd's weight changes from period to period, and a
// share of the first period's weight would pass 1 or stay short of it. A herd
// that never grazes is housed at exactly 1.
void BookConfinement(AnimalGroup g, int p, float D, float n, float BW) {
    const int timeCode = GENERAL.GrazingTimeCode;
    const bool grazing = GroupGrazes(g) && GENERAL.MonthlyPasture(PastureProperty::Growth, p) > 0.0f;
    const float liveWeight = n * BW;  // [kg]
    Herd.LiveWeightFed += liveWeight;
    Herd.HousedLiveWeightFed += grazing ? kHousedTimeShares(timeCode) * liveWeight : liveWeight;
    float& housed = FDCOW.HousedLiveWeight;
    if (GENERAL.CowHousing == HousingCode::None && GENERAL.HeiferHousing == HousingCode::None &&
        timeCode == kAllDayGrazing) {
        housed = kAllYearGrazingHousedShare;
    } else if (Herd.LiveWeightFed > 0.0f) {
        housed = Herd.HousedLiveWeightFed / Herd.LiveWeightFed;
    }
    if (D == kDaysPerYearF) housed = 1.0f;
}

// The nitrogen of a portion of n animals [kg N/day], each fed for `milk`
// [kg/day] and gaining `gain` [kg/day] on a ration that holds `eaten` for
// the portion, with `fecalProtein` [kg/animal/day] as the requirements
// estimate it. What it ate and what its bodies gave up is what its milk and
// growth kept and what it excreted.
struct PortionNitrogen {
    float milk;      // the milk made [kg/animal/day]
    float excreted;  // what the milk and growth leave of the N eaten
    float fecal;     // of it, in the feces
    bool fecalHeld;  // the feces hold all that is excreted, less than the estimate
    float milkN;     // kept in the milk
    float growthN;   // kept in the weight gained
};

// The milk and growth take their N out of what the portion ate, and a
// body losing weight gives its N up to the excreta. A portion whose milk and
// growth would take more N than that (a ration that misses the group's
// needs, when none meets them, or one formulated to a low protein feeding
// level) makes as much of them as its N supports, in proportion, and
// excretes none. The fecal N that the requirements estimate follows the
// group's needs and the diet's indigestible dry matter, not the N eaten: on
// a diet poor in protein it can pass what is left to excrete, and then the
// feces hold all of that and the urine none.
PortionNitrogen NitrogenOfPortion(float eaten, float n, float milk, float gain, float fecalProtein) {
    const float gainN = kGrowthNitrogen * n * gain;
    PortionNitrogen out{};
    out.milk = milk;
    out.excreted = eaten - kMilkNitrogen * n * milk - gainN;
    out.fecal = n * fecalProtein / kProteinPerNitrogen;
    out.milkN = kMilkNitrogen * n * milk;
    out.growthN = std::max(0.0f, gainN);
    if (out.excreted < 0.0f) {
        const float supply = eaten + std::max(0.0f, -gainN);
        const float demand = kMilkNitrogen * n * milk + std::max(0.0f, gainN);
        const float share = std::min(1.0f, supply / demand);
        out.milk = milk * share;
        out.excreted = 0.0f;
        out.milkN = kMilkNitrogen * n * out.milk;
        out.growthN = supply - out.milkN;
    }
    if (out.fecal > out.excreted) {
        out.fecal = out.excreted;
        out.fecalHeld = true;
    }
    return out;
}

void ClearTableRow(int r, RationTableType& rationTable, DietTableType& dietTable) {
    for (const Feed k : Each<Feed>()) rationTable(k, r) = 0.0f;
    for (int c = 1; c <= DietTableType::rows(); ++c) dietTable(c, r) = 0.0f;
}

}  // namespace

// ---------------------------------------------------------------------------
// FeedDairyGroup
// ---------------------------------------------------------------------------
void FeedDairyGroup(const AnimalGroup& group, const int& period, const float& periodDays,
                    const FeedTable<float>& startStocks, int& tableRow, RationTableType& rationTable,
                    DietTableType& dietTable) {
    const AnimalGroup g = group;
    const int p = period;
    const float D = periodDays;
    const int year = GENERAL.RunControl.SimulationYear;
    auto& traits = FDCOW.GroupTraits;
    auto& feeds = FDCOW.FeedPropertyTable;
    auto& totals = FDCOW.GroupNutrientTotals;
    auto& months = Herd.GroupMonthTables;
    float& animalsLeft = traits(Trait::Animals, g, kGroup);
    const float groupAnimals = FDCOW.GroupAnimals(g);
    const float BW = traits(Trait::BodyWeight, g, kGroup);
    const float G = traits(Trait::WeightChange, g, kGroup);

    // --- Days pregnant of the group
    Herd.GroupDaysPregnant = DaysPregnantOf(g);

    // --- Portions, until every animal is fed
    float milkSum = 0.0f;
    while (animalsLeft > 0.0f) {
        // Rows are sized for every portion the stocks can cause; never write past them.
        if (tableRow >= kRationRows) {
            ModelMessage(kGroupNotFedMessage, Position(g), year, " ", 1);
            animalsLeft = 0.0f;
            break;
        }

        // --- Feeds and ration of the portion
        float silageShare = 0.0f;
        float grainCropSilageShare = 0.0f;
        float grazingShare = 0.0f;
        float hayShare = 0.0f;
        Feed silageFeed{};
        Feed hayFeed{};
        Feed grainFeed{};
        SelectFeeds(g, startStocks, silageShare, grainCropSilageShare, grazingShare, hayShare, silageFeed,
                    hayFeed, grainFeed);
        float fecalProtein = 0.0f;
        FormulateRation(g, p, silageShare, grainCropSilageShare, grazingShare, hayShare, silageFeed, hayFeed,
                        grainFeed, tableRow, rationTable, dietTable, fecalProtein);
        const int r = tableRow;
        const auto a = [&](Feed k) { return rationTable(k, r); };
        const float I = dietTable(DietColumn::Intake, r);
        const float rationMilk = traits(Trait::MilkFed, g, kGroup);
        const float Pf = fecalProtein;

        // --- Animals the stocks of feeds 1-8 can feed for the whole period
        float n = animalsLeft;
        std::optional<Feed> limiting;
        for (const Feed k : HomeGrownFeeds()) {
            if (a(k) > kLeastLimitingAmount) {
                const float fed = Stock(k) / (D * a(k));
                if (fed < n) {
                    n = fed;
                    limiting = k;
                }
            }
        }
        if (!(n > 0.0f)) {
            // A chosen feed has nothing left: the rest of the group goes unfed.
            ClearTableRow(r, rationTable, dietTable);
            --tableRow;
            ModelMessage(kGroupNotFedMessage, Position(g), year, " ", 1);
            animalsLeft = 0.0f;
            break;
        }

        // --- Discount of digestible nutrients at high intake
        const float e = g <= DairyGroup::MidLactation ? 1.08f : g == DairyGroup::LateLactation ? 1.04f : 1.0f;

        // --- Housed share of the herd's live weight
        BookConfinement(g, p, D, n, BW);

        // --- Draw on the stocks; intake totals
        float Nf = 0.0f;  // nitrogen fed [t]
        float Pa = 0.0f;  // absorbable phosphorus [kg]
        for (const Feed k : Each<Feed>()) {
            const float A = a(k) * D * n;
            float& stock = feeds(FeedProperty::Stock, k);
            stock -= A;
            if (IsHomeGrown(k) && stock < 0.0f) stock = 0.0f;
            totals(NutrientRow::DryMatter, g) += A / kKgPerTonne;
            FDCOW.GroupTdnTotals(NutrientRow::DryMatter, g) += A * feeds(FeedProperty::Tdn, k) / e / kKgPerTonne;
            Nf += A * feeds(FeedProperty::CrudeProtein, k) / kProteinPerNitrogen / kKgPerTonne;
            totals(NutrientRow::Phosphorus, g) += A * feeds(FeedProperty::Phosphorus, k) / kKgPerTonne;
            const bool forage = k <= Feed::LqHay || k == Feed::PurchasedForage;
            Pa += A * feeds(FeedProperty::Phosphorus, k) * (forage ? kForageAbsorbableP : kOtherAbsorbableP);
            totals(NutrientRow::Potassium, g) += A * feeds(FeedProperty::Potassium, k) / kKgPerTonne;
        }
        totals(NutrientRow::Nitrogen, g) += Nf;

        // --- Mineral phosphorus [kg]
        const float Ps = std::max(0.0f, Herd.GroupPhosphorusRequirement(g) * D * n / kKgPerTonne - Pa) /
                         kMineralPAvailability;
        Herd.PhosphorusSupplement += Ps;

        // --- Nitrogen of the portion [kg N/day]: what it ate less what its milk
        // and growth take is excreted, some of it in the feces
        const PortionNitrogen nitrogen = NitrogenOfPortion(Nf * kKgPerTonne / D, n, rationMilk, G, Pf);
        const float m = nitrogen.milk;
        if (m != rationMilk) dietTable(DietColumn::Milk, r) = m;
        totals(NutrientRow::FecalNitrogen, g) += nitrogen.fecalHeld
                                                     ? D * nitrogen.fecal / kKgPerTonne
                                                     : D * n * Pf / kProteinPerNitrogen / kKgPerTonne;
        Herd.MonthlyExcretedN(p, ExcretedNitrogen::Fecal) += nitrogen.fecal;
        Herd.MonthlyExcretedN(p, ExcretedNitrogen::Total) += nitrogen.excreted;
        Herd.MonthlyKeptN(p, KeptNitrogen::Milk) += nitrogen.milkN;
        Herd.MonthlyKeptN(p, KeptNitrogen::Growth) += nitrogen.growthN;
        if (G < 0.0f) Herd.BodyNitrogenGivenUp -= D * kGrowthNitrogen * n * G;

        // --- Animals left; the feed that ran out stays out
        animalsLeft -= n;
        if (animalsLeft > 0.0f && limiting) feeds(FeedProperty::Stock, *limiting) = 0.0f;
        milkSum += n * m;

        // --- Diet constituents of the row
        dietTable(DietColumn::Group, r) = static_cast<float>(g);
        dietTable(DietColumn::Portion, r) = 100.0f * n / groupAnimals;
        dietTable(DietColumn::Forage, r) =
            100.0f *
            (a(Feed::Pasture) + a(Feed::HqSilage) + a(Feed::LqSilage) + a(Feed::HqHay) + a(Feed::LqHay) +
             a(Feed::GrainCropSilage) + a(Feed::PurchasedForage)) /
            I;
        float Ei = 0.0f;  // energy intake [MJ ME/animal/day], feeds 1-12
        for (const Feed k : Each<Feed>()) {
            const float cp = feeds(FeedProperty::CrudeProtein, k);
            const float deg = feeds(FeedProperty::Degradability, k);
            dietTable(DietColumn::NetEnergy, r) += feeds(FeedProperty::NetEnergy, k) * a(k) / I;
            dietTable(DietColumn::Ndf, r) += 100.0f * feeds(FeedProperty::Ndf, k) * a(k) / I;
            dietTable(DietColumn::Roughage, r) += 100.0f * feeds(FeedProperty::EffectiveNdf, k) *
                                           feeds(FeedProperty::EffectiveParticles, k) * a(k) / I;
            dietTable(DietColumn::CrudeProtein, r) += 100.0f * cp * a(k) / I;
            dietTable(DietColumn::Degradability, r) += 100.0f * deg * a(k) / I;
            dietTable(DietColumn::DegradableProtein, r) += 100.0f * deg * cp * a(k) / I;
            dietTable(DietColumn::UndegradableProtein, r) += 100.0f * (1.0f - deg) * cp * a(k) / I;
            dietTable(DietColumn::Adip, r) += 100.0f * feeds(FeedProperty::Adip, k) * cp * a(k) / I;
            dietTable(DietColumn::Phosphorus, r) += 100.0f * feeds(FeedProperty::Phosphorus, k) * a(k) / I;
            dietTable(DietColumn::DryMatterShare, r) += (1.0f - feeds(FeedProperty::Moisture, k)) * a(k) / I;
            if (k == Feed::UdpSupplement)
                Ei = dietTable(DietColumn::NetEnergy, r) * I * kMegajoulesPerMegacalorie /
                     kLactationEnergyEfficiency;
        }
        dietTable(DietColumn::Phosphorus, r) += 100.0f * Ps / (n * D * I);
        dietTable(DietColumn::BodyWeight, r) = BW;
        dietTable(DietColumn::Gain, r) = G;
        dietTable(DietColumn::FibreCapacity, r) = traits(Trait::FibreCapacity, g, kGroup);
        dietTable(DietColumn::MilkFat, r) = traits(Trait::MilkFat, g, kGroup);

        // --- Drinking water [L/animal/day -> m3]
        const float Tx = Herd.MonthlyMaxTemperature(p);
        const float water = IsLactating(g) ? 1.58f * I + 16.0f + 0.9f * m + 0.11000001f * I + 1.2f * Tx
                                   : 0.69f * I + 28.0f * dietTable(DietColumn::DryMatterShare, r) + 0.85f * Tx;
        GENERAL.WaterBlock(WaterRow::Drinking, year) += water * kDrinkingWaterAllowance * n * D / kKgPerTonne;

        // --- Urine [m3]; a group without a body weight has no urine model.
        // The milk term outweighs the intake's for a cow fed far less than her
        // milk takes: she then passes no urine, never less than none.
        if (BW > 0.0f) {
            const float u = BW / kUrineReferenceWeight;
            const float U = (kUrineBase + kUrinePerIntake * I / u +
                             kUrinePerProtein * (dietTable(DietColumn::CrudeProtein, r) * I / u / 100.0f) -
                             kUrinePerMilk * m / u) *
                            u * n;
            Herd.MonthlyUrine(p) += std::max(0.0f, U) * kUrineMonthDays / kKgPerTonne;
        }

        // --- Manure phosphorus index of the cows
        if (IsMatureCow(g) && FDCOW.NumberOfCows > 0) {
            MANURE.ManurePhosphorusIndex(year) +=
                n * std::max(1.5f, 1.37f * 10.0f * dietTable(DietColumn::Phosphorus, r) - 2.8f) /
                static_cast<float>(FDCOW.NumberOfCows) * D / kDaysPerYearF;
        }

        // --- Tables of the group and month for the manure chain
        const float portion = dietTable(DietColumn::Portion, r);
        float carbohydrate2 = 0.0f;
        float carbohydrate1 = 0.0f;
        for (const Feed k : Each<Feed>()) {
            carbohydrate2 += a(k) * feeds(FeedProperty::Carbohydrate2, k) * portion / 100.0f;
            carbohydrate1 += a(k) * feeds(FeedProperty::Carbohydrate1, k) * portion / 100.0f;
        }
        months(MonthTable::Animals, g, p) = groupAnimals;
        months(MonthTable::Carbohydrate2Intake, g, p) += carbohydrate2;
        months(MonthTable::Carbohydrate1Intake, g, p) += carbohydrate1;
        const float divisor = months(MonthTable::Carbohydrate1Intake, g, p);
        months(MonthTable::CarbohydrateRatio, g, p) =
            divisor == 0.0f
                ? kMostCarbohydrateRatio
                : std::min(months(MonthTable::Carbohydrate2Intake, g, p) / divisor, kMostCarbohydrateRatio);
        months(MonthTable::EnergyIntake, g, p) = Ei;
        months(MonthTable::Intake, g, p) += I * portion / 100.0f;
        months(MonthTable::BodyWeight, g, p) = BW;
        if (p > 1) months(MonthTable::FedAfterFirstMonth, kFirstGroup, 1) = 1.0f;
    }

    // --- Milk fed: the animal-weighted mean of the portions
    traits(Trait::MilkFed, g, kGroup) = milkSum / groupAnimals;
}

// ---------------------------------------------------------------------------
// SelectFeeds
// ---------------------------------------------------------------------------
void SelectFeeds(const AnimalGroup& group, const FeedTable<float>& startStocks, float& silageShare,
                 float& grainCropSilageShare, float& grazingShare, float& hayShare, Feed& silageFeed,
                 Feed& hayFeed, Feed& grainFeed) {
    const AnimalGroup g = group;
    const auto& traits = FDCOW.GroupTraits;
    const auto& S = startStocks;
    auto capacity = [&](AnimalGroup h) { return traits(Trait::FibreCapacity, h, kGroup); };
    auto weight = [&](AnimalGroup h) { return traits(Trait::BodyWeight, h, kGroup); };
    auto animals = [&](AnimalGroup h) { return FDCOW.GroupAnimals(h); };

    // --- Yearly forage need of the herd
    const bool lowForage = FDCOW.ForageUseCode == 1;
    const auto& w = lowForage ? kLowForageWeights : kHighForageWeights;
    float need = 0.0f;
    for (AnimalGroup h : Each<AnimalGroup>()) need += capacity(h) * w(h) * weight(h) * animals(h);
    const float F = lowForage ? kDaysPerYearF * need : kHighForageShare * kDaysPerYearF * need;

    // --- Monthly grazing need of the lactating groups
    float grazingNeed = 0.0f;
    for (AnimalGroup h : Each(DairyGroup::EarlyLactation, DairyGroup::LateLactation)) grazingNeed += capacity(h) * kGrazingWeights(h) * weight(h) * animals(h);
    const float Gn = std::max(1.0f, kDaysPerMonth * grazingNeed);

    // --- Stored forages at the start of the year, and their fill
    const float Ss = S(Feed::HqSilage) + S(Feed::LqSilage);
    const float Sg = S(Feed::GrainCropSilage);
    const float Sh = S(Feed::HqHay) + S(Feed::LqHay);
    const float Fs = S(Feed::HqSilage) * Fill(Feed::HqSilage) + S(Feed::LqSilage) * Fill(Feed::LqSilage);
    const float Fh = S(Feed::HqHay) * Fill(Feed::HqHay) + S(Feed::LqHay) * Fill(Feed::LqHay);
    const float Fg = S(Feed::GrainCropSilage) * Fill(Feed::GrainCropSilage);

    // --- Pasture fill
    const bool pastureLeft = !Empty(Feed::Pasture);
    if (SeasonalCalving() || g == DairyGroup::EarlyLactation) pastureFill = Stock(Feed::Pasture) * Fill(Feed::Pasture);
    if (!pastureLeft) pastureFill = 0.0f;

    // --- Coverage of the herd's need by the stored forages
    float V = kCoverageWithHay;
    if (!(GENERAL.PastureAvailable > 0.0f)) {
        const float most = Fh == 0.0f ? kCoverageWithoutHay : kCoverageWithHay;
        // A herd without forage need is covered by whatever is stored.
        V = F > 0.0f ? std::min(most, (Fh + Fs + Fg) / F) : most;
    }

    // --- Grazing share
    float gz = std::min(1.0f, pastureFill / Gn);
    if (!IsLactating(g) && pastureLeft) gz = 1.0f;
    if (!GroupGrazes(g)) gz = 0.0f;
    if (GENERAL.GrazingTimeCode == kQuarterDayGrazing) gz = std::min(gz, 0.25f);
    if (GENERAL.GrazingTimeCode == kHalfDayGrazing) gz = std::min(gz, 0.5f);

    // --- Silage and grain-crop silage shares, around empty stocks
    float s = 0.0f;
    float q = 0.0f;
    const float stored = Ss + Sg + Sh;
    if (stored > 0.0f) {
        s = V * (1.0f - gz) * Ss / stored;
        q = V * (1.0f - gz) * Sg / stored;
    }
    if (Empty(Feed::HqSilage) && Empty(Feed::LqSilage)) {
        if (q > 0.0f) q = std::min(1.0f, V * (1.0f - gz) * Sg / (Sg + Ss));
        s = 0.0f;
    }
    if (Empty(Feed::GrainCropSilage)) {
        if (s > 0.0f) s = std::min(1.0f, V * (1.0f - gz) * Ss / (Ss + Sh));
        q = 0.0f;
    }

    // --- Shares within the whole forage
    float t = s + q;
    if (t > 1.0f) {
        s = s / t;
        q = q / t;
        t = 1.0f;
    }
    if (t + gz > 1.0f) {
        const float keep = 1.0f - (t + gz - 1.0f) / t;
        s *= keep;
        q *= keep;
        gz = std::max(0.0f, 1.0f - s - q);
    }

    // --- Hay share, with the least hay the farm feeds
    float y = std::max(0.0f, 1.0f - gz - s - q);
    if (g != DairyGroup::OlderHeifers && y < FDCOW.MinimumHayShare) {
        s = std::max(0.0f, s - (FDCOW.MinimumHayShare - y));
        y = FDCOW.MinimumHayShare;
    }

    // --- Silage feed
    const Feed base = IsLactating(g) ? Feed::HqSilage : Feed::LqSilage;
    silageFeed = base;
    if (!(Empty(Feed::HqSilage) && Empty(Feed::LqSilage))) {
        if (base == Feed::HqSilage && Empty(Feed::HqSilage) && !Empty(Feed::LqSilage))
            silageFeed = Feed::LqSilage;
        if (base == Feed::LqSilage && Empty(Feed::LqSilage) && !Empty(Feed::HqSilage))
            silageFeed = Feed::HqSilage;
    }

    // --- Hay feed
    if (Empty(Feed::HqHay) && Empty(Feed::LqHay)) {
        hayFeed = Feed::PurchasedForage;
    } else {
        const Feed own = SameQualityHay(base);
        const Feed other = own == Feed::HqHay ? Feed::LqHay : Feed::HqHay;
        hayFeed = Empty(own) && !Empty(other) ? other : own;
    }

    // --- Grain feed
    if (!Empty(Feed::HmGrain)) {
        grainFeed = Feed::HmGrain;
    } else if (!Empty(Feed::DryGrain)) {
        grainFeed = Feed::DryGrain;
    } else {
        grainFeed = Feed::PurchasedGrain;
    }

    silageShare = s;
    grainCropSilageShare = q;
    grazingShare = gz;
    hayShare = y;
}

void ResetDairyFeedingState() {
    pastureFill = 0.0f;
}
