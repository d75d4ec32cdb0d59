// Stack loading.
//
// Called by: ManureStack. Calls: YoungStockWithYoungHeifers.
#include "model/manure/stack_loading.h"

#include "model/herd_state.h"
#include "model/manure/manure_codes.h"
#include "model/manure/young_stock.h"
#include "model/manure_state.h"
#include "model/media/medium_constants.h"
#include "model/soil_state.h"
#include "records/records.h"

namespace {

// The source number also serves as the housing side `s` for sources 1 and 2, both in `fractions(s,
// p, i)` and in `Chain.LotTanToStorage(d, c)`, so the first two sources must keep the order of
// those tables' sides.
constexpr int kSources = 3;  // 1 cows on lots or packs, 2 young stock on lots or packs, 3 other housing
constexpr int kOtherHousing = 3;
constexpr float kTonnesPerYearToKgPerDay = 2.739726f;
// The default mineral share of the pile's dry matter; a beef farm whose young stock stand on a lot
// or pack raises it to `kBeefLotMineralShare`.
constexpr float kMineralShare = 0.15f;
constexpr float kBeefLotMineralShare = 0.2f;
// Splits manure carbon that was not mineralised into `carbon1` and `carbon3` when the next
// period's pile is built.
constexpr float kDecomposableCarbonShare = 0.86f;  // the rest, 0.14, is resistant

// Zeroed before the first call and at the start of every call, then filled by that call, so
// `LastStackLoadSums` shows the sums of the most recent loading.
StackLoadSums sums{};

// A zero or negative denominator gives 0. For example, a farm with no animals gets `lotShare` 0,
// and all of its manure goes to source 3.
float ShareOf(float num, float den) {
    return den > 0.0f ? num / den : 0.0f;
}

// Housing codes whose animals stand on a lot or a pack: none, dry lot, bedded
// pack, free stalls with a dry lot.
bool LotType(int code) {
    // This relies on every housing code below `TieStall` being a lot or pack code.
    // `FreeStallAndLot` is the only code above it that counts.
    return code < HousingCode::TieStall || code == HousingCode::FreeStallAndLot;
}

bool Beef() {
    return GENERAL.FarmType == FarmTypes::Beef || GENERAL.FarmType == FarmTypes::BeefBackgrounding;
}

// Calls `visit(d)` for every day of period p's ranges.
template <typename Visit>
void ForEachDay(int p, Visit visit) {
    const StackPeriodRange& range = Chain.Pack.StackPeriodRanges(p);
    for (int r = 1; r <= range.Count; ++r) {
        for (int d = range.Days(r, SegmentEnd::FirstDay); d <= range.Days(r, SegmentEnd::LastDay); ++d)
            visit(d);
    }
}

}  // namespace

// Returns a reference to the file's `sums`, so the values change when `StackLoading` runs again.
const StackLoadSums& LastStackLoadSums() {
    return sums;
}

void StackLoading() {
    PackState& pack = Chain.Pack;
    const int year = GENERAL.RunControl.SimulationYear;
    const int periods = pack.StackPeriodCount;
    const float systemShare = MANURE.SystemShare(pack.StackSystem);
    const int cowCode = GENERAL.CowHousing;
    const int heiferCode = GENERAL.HeiferHousing;

    // Work arrays and the pile's solids.
    sums = {};
    pack.StackSolids = {};
    pack.StackSolidsWater = {};
    // Set before the head counts because the beef lot case overwrites it. The share is read later
    // to split dry matter into mineral and volatile solids.
    pack.MineralShare = kMineralShare;

    // Young-stock equivalent of a beef farm.
    const float equivalent = YoungStockWithYoungHeifers();

    // Animals on lots or packs, their share of all animals and each group's share.
    const float cows = static_cast<float>(FDCOW.NumberOfCows);
    const float heifers =
        static_cast<float>(FDCOW.NumberOfYoungHeifers) + static_cast<float>(FDCOW.NumberOfOlderHeifers);
    const float lotCows = LotType(cowCode) ? cows : 0.0f;
    float lotYoung = 0.0f;
    if (LotType(heiferCode)) {
        lotYoung = heifers;
        if (Beef()) {
            // On a beef farm the young-stock equivalent replaces the heifer count, both here and
            // in the denominator of `lotShare`.
            lotYoung = equivalent;
            pack.MineralShare = kBeefLotMineralShare;
        }
    }
    const float lotAnimals = lotCows + lotYoung;
    // Worked example: 100 cows on a dry lot and 50 heifers in tie stalls give `lotCows` 100,
    // `lotYoung` 0 and `lotShare` 100 / 150 = 0.667. Sources 1 and 2 then get 0.667 and source 3
    // gets 0.333.
    const float lotShare = ShareOf(lotAnimals, Beef() ? cows + equivalent : cows + heifers);
    const Table<float, kSources> sourceShare{{lotShare, lotShare, 1.0f - lotShare}};
    // `groupShare` splits the lot share between cows and young stock. With no lot animals both
    // shares are 1, but `lotShare` is then 0, so sources 1 and 2 still receive nothing.
    const Table<float, kSources> groupShare{{lotAnimals > 0.0f ? lotCows / lotAnimals : 1.0f,
                                             lotAnimals > 0.0f ? lotYoung / lotAnimals : 1.0f, 1.0f}};

    // Mean transfer fractions of each side's medium in each period; a
    // period without a housed day leaves its lot manure untransformed.
    Table3<float, 2, kStackPeriods, 3> fractions{};
    for (int p = 1; p <= periods; ++p) {
        // Starts at the period's length and loses one day for each day with no confinement. The
        // sum below runs over every day of the ranges, but only housed days divide it.
        int housedDays = pack.StackPeriodLength(p);
        ForEachDay(p, [&](int d) {
            if (Chain.ConfinementFraction(d) == 0.0f) --housedDays;
        });
        for (int s = 1; s <= 2; ++s) {
            for (int i = 1; i <= 3; ++i) {
                float sum = 0.0f;
                ForEachDay(p, [&](int d) { sum += Soil.HousingNitrogenFractions(d, s, i); });
                // Worked example: fractions that sum to 60 over 120 housed days give a mean of
                // 0.5. A period with no housed day gets 0, so its lot manure reaches the pile
                // unchanged.
                fractions(s, p, i) = housedDays > 0 ? sum / static_cast<float>(housedDays) : 0.0f;
            }
        }
    }

    // Daily loads summed by period.
    const bool halved = cowCode == HousingCode::FreeStallAndLot || heiferCode == HousingCode::FreeStallAndLot;
    const float collected = MANURE.CollectedManureYear(year);
    for (int p = 1; p <= periods; ++p) {
        ForEachDay(p, [&](int d) {
            const int m = MonthOfDay(d);
            const float fecalN = Herd.MonthlyExcretedN(m, ExcretedNitrogen::Fecal);
            for (int c = 1; c <= kSources; ++c) {
                // A source's organic N for the day is the day's confinement fraction times the
                // system share, the organic share of fecal N, the month's fecal N, and the source
                // and group shares.
                float organic = Chain.ConfinementFraction(d) * systemShare * kOrganicShareOfFecalN * fecalN *
                                sourceShare(c) * groupShare(c);
                // Dry matter is the year's collected manure converted to kg per day. It is not
                // scaled by confinement, so it accrues on every day of the ranges.
                float dm =
                    collected * kTonnesPerYearToKgPerDay * systemShare * sourceShare(c) * groupShare(c);
                if (halved) {
                    organic *= 0.5f;
                    dm *= 0.5f;
                }
                sums.OrganicN(p, c) += organic;
                sums.DryMatter(p, c) += dm;
                // Only the two lot sources take TAN from `LotTanToStorage`. Source 3's TAN stays
                // at the zero set when `sums` was cleared.
                if (c != kOtherHousing) sums.Tan(p, c) += systemShare * Chain.LotTanToStorage(d, c);
            }
        });
        for (int c = 1; c <= kSources; ++c)
            sums.Carbon(p, c) = medium::kManureCarbonNitrogen * sums.OrganicN(p, c);
    }

    // The manure of period p forms the pile of the next period.
    const float mineral = pack.MineralShare;
    const bool lotHousing = cowCode < HousingCode::TieStall || heiferCode < HousingCode::TieStall;
    for (int p = 1; p <= periods; ++p) {
        // The pile of period `n` is built from period `p`'s manure. With three periods, 1 feeds 2,
        // 2 feeds 3 and 3 feeds 1. With a single period, period 1 feeds itself.
        const int n = p % periods + 1;
        float organic = sums.OrganicN(p, kOtherHousing);
        float tan = sums.Tan(p, kOtherHousing);
        float nitrate = 0.0f;
        float carbon1 = kDecomposableCarbonShare * sums.Carbon(p, kOtherHousing);
        float carbon2 = 0.0f;
        float carbon3 = (1.0f - kDecomposableCarbonShare) * sums.Carbon(p, kOtherHousing);
        float dm = sums.DryMatter(p, kOtherHousing);
        // Volatile solids that are left after the lot mineralised a share `f1` of them. The value
        // is used only when `lotHousing` holds.
        float volatileLeft = sums.DryMatter(p, kOtherHousing) * (1.0f - mineral);
        for (int s = 1; s <= 2; ++s) {
            const float f1 = fractions(s, p, 1), f2 = fractions(s, p, 2), f3 = fractions(s, p, 3);
            // On the lot, `f1` of the organic N mineralises and joins the lot TAN. A share `f2` of
            // that nitrogen becomes nitrate, and `(1 - f3)` of the nitrate stays with the manure.
            const float mineralised = sums.Tan(p, s) + sums.OrganicN(p, s) * f1;
            organic += sums.OrganicN(p, s) * (1.0f - f1);
            tan += mineralised * (1.0f - f2);
            nitrate += mineralised * f2 * (1.0f - f3);
            carbon1 += kDecomposableCarbonShare * sums.Carbon(p, s) * (1.0f - f1);
            // Mineralised carbon goes entirely into `carbon2`. Carbon that was not mineralised is
            // split between `carbon1` and `carbon3`.
            carbon2 += sums.Carbon(p, s) * f1;
            carbon3 += (1.0f - kDecomposableCarbonShare) * sums.Carbon(p, s) * (1.0f - f1);
            dm += sums.DryMatter(p, s);
            volatileLeft += sums.DryMatter(p, s) * (1.0f - mineral) * (1.0f - f1);
        }
        float volatileSolids = (1.0f - mineral) * dm;
        const float mineralSolids = mineral * dm;
        // `lotHousing` counts only codes below `TieStall`, unlike `LotType`. Under it, volatile
        // solids lose their mineralised part and dry matter is recomputed from the two solid
        // parts.
        if (lotHousing) {
            volatileSolids = volatileLeft;
            dm = mineralSolids + volatileSolids;
        }
        // Every pool is split evenly between the pile's two parts.
        for (const StackPart part : Each<StackPart>()) {
            pack.StackOrganicN(n, part) = organic / 2.0f;
            pack.StackTan(n, part) = tan / 2.0f;
            pack.StackNitrateN(n, part) = nitrate / 2.0f;
            pack.StackCarbon1(n, part) = carbon1 / 2.0f;
            pack.StackCarbon2(n, part) = carbon2 / 2.0f;
            pack.StackCarbon3(n, part) = carbon3 / 2.0f;
            pack.StackMineralSolids(n, part) = mineralSolids / 2.0f;
            pack.StackVolatileSolids(n, part) = volatileSolids / 2.0f;
            pack.StackDryMatter(n, part) = dm / 2.0f;
        }
        // Nitrogen per unit of dry matter, or 0 when the pile has no dry matter.
        pack.StackNitrogenShare(n) = ShareOf(organic + tan + nitrate, dm);
    }
}
