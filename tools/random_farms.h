// Random farms for the robustness tests: valid farms drawn field by field
// within what the farm's dialogs accept, and hand-edited farm files made by
// mutating the values of a written farm file.
//
// Called by: tests/model/random_farms_test.cpp. Calls: example_farms.h,
// CopyText.
//
// Both are seeded and deterministic: the draws come from std::mt19937, whose
// sequence the standard fixes, turned into numbers by our own arithmetic (the
// standard distributions differ between libraries), so a seed names the same
// farm on every machine.
//
// RandomFarm(seed) starts from the example farm of a drawn farm type (for a
// dairy, one of the five dairy examples, so every housing and manure system
// of the examples comes up) and then draws:
//   - every code within its list: farm type, units, soil type and acidity,
//     breeds, calving strategy and month, forage use, supplements, housing,
//     grazing animals, growing season and time on pasture, forage stores, the
//     collection, application, manure type, incorporation, storage period
//     and type and bedding of both manure systems, digester, pile type,
//     acidification, manure import type and export form, the compost
//     choices, the beef management options and the optional tables;
//   - every number a dialog checks within the dialog's bounds: head counts,
//     target milk, first-lactation share, milk fat and intake capacity of
//     the breed, the digestibility, beef breed factors, weaning age and
//     the stocker, backgrounding and finishing periods, barn methane capture,
//     exported share, solids removed, second-system share, the digester's
//     shares, the storage and silo dimensions (up to the dialogs' 333 m);
//   - every other number the dialogs show, which they take as typed, within
//     half to one and a half times the example's value (feed and pasture
//     qualities, feed stocks, soil properties, breed weights, adjustment
//     factors, bedding, imported manure, added material), so that a farm
//     stays a farm while its values move well beyond the examples'.
// A backgrounding farm keeps no cows: it buys its cattle.
// A cow-calf farm's young stock are then cut to what its cows raise (the
// run refuses a cow-calf farm that would buy its calves): its older heifers
// and its stockers, or its finishing cattle without stockers, in proportion
// to the calves its cows raise after their losses, its finishing cattle to
// its stockers.
// Values are rounded to three decimals (whole numbers where the file keeps
// whole numbers), so the farm file writes every value as drawn.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "farmdata/farmrecord.h"
#include "farmdata/text.h"
#include "tools/example_farms.h"

namespace random_farms {

// Draws from one seeded engine, the same on every platform.
class Draw {
public:
    explicit Draw(std::uint32_t seed) : engine_(seed) {}

    // A whole number in first..last.
    int Int(int first, int last) {
        const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(last) - first) + 1;
        return static_cast<int>(first + static_cast<std::int64_t>(Next() % span));
    }
    // A number in low..high, rounded to three decimals.
    float Real(float low, float high) {
        const double unit = static_cast<double>(Next()) / 4294967296.0;
        return Rounded(low + (high - low) * unit);
    }
    // A number in low..high (low > 0) whose logarithm is uniform: as many
    // small values as large ones.
    float LogReal(float low, float high) {
        const double unit = static_cast<double>(Next()) / 4294967296.0;
        return Rounded(low * std::pow(static_cast<double>(high) / low, unit));
    }
    // A whole number in first..last (first >= 1) drawn like LogReal, or 0
    // with the chance `zero`.
    int LogCount(int first, int last, double zero = 0.1) {
        if (Chance(zero)) return 0;
        return static_cast<int>(std::lround(LogReal(static_cast<float>(first), static_cast<float>(last))));
    }
    bool Chance(double p) { return static_cast<double>(Next()) / 4294967296.0 < p; }
    // `value` times a factor within 0.5..1.5, below the 1000 that a field
    // of eight characters with three decimals holds.
    float Around(float value) { return Rounded(std::min(value * Real(0.5f, 1.5f), 999.999f)); }

    std::uint32_t Next() { return static_cast<std::uint32_t>(engine_()); }

private:
    static float Rounded(double value) { return static_cast<float>(std::round(value * 1000.0) / 1000.0); }

    std::mt19937 engine_;
};

namespace detail {

inline std::int8_t Byte(int value) {
    return static_cast<std::int8_t>(value);
}

// Numbers the dialogs show but take as typed: each within half to one and a
// half times the example's value.
inline void DrawUncheckedNumbers(Draw& d, FarmRecord& f) {
    f.SolarPanels = static_cast<float>(d.Int(0, 100));
    f.NitrificationAdjustment = d.Around(f.NitrificationAdjustment);
    f.PastureAvailable = d.Real(0.0f, 400.0f);
    f.CarbonSequestration = d.Real(0.0f, 20.0f);
    // A pasture's fibre, degradable protein and insoluble protein (columns 3,
    // 5 and 6) are shares within 100 %, as a feed's are.
    for (int s = 1; s <= 5; ++s)
        for (int c = 1; c <= 11; ++c) {
            const float drawn = d.Around(f.PastureQuality(s, c));
            f.PastureQuality(s, c) = c == 3 || c == 5 || c == 6 ? std::min(drawn, 100.0f) : drawn;
        }
    // Soils: water, albedo, evaporation, density, organic matter, texture,
    // curve number (at most 100), drainage and pH of every soil type.
    for (int r = 1; r <= 16; ++r) {
        for (int t = 1; t <= 12; ++t) {
            const float drawn = d.Around(f.SoilTable(r, t));
            f.SoilTable(r, t) = r == 11 ? std::min(drawn, 100.0f) : drawn;
        }
    }
    // A feed's shares of its dry matter or protein stay within 100 %, its
    // crude protein and digestible nutrients within what a feed has.
    const auto feedValue = [&d](float value, int property) {
        const float drawn = d.Around(value);
        const bool share = property == 3 || property == 5 || property == 6 || property == 9 || property == 10;
        if (property == 1) return std::min(drawn, 300.0f);  // urea has some 280 %
        if (property == 4) return std::min(drawn, 200.0f);  // a fat some 177 %
        return share ? std::min(drawn, 100.0f) : drawn;
    };
    for (int k = 1; k <= 10; ++k)
        for (int c = 1; c <= 12; ++c) f.FeedProperties(k, c) = feedValue(f.FeedProperties(k, c), c);
    for (int k = 1; k <= 12; ++k) f.FeedAmounts(k) = d.Around(f.FeedAmounts(k));
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 12; ++c) f.GrainCropProperties(r, c) = d.Around(f.GrainCropProperties(r, c));
    for (int k = 0; k <= 7; ++k)
        for (int c = 1; c <= 12; ++c)
            f.CrudeProteinSupplements(c, k) = feedValue(f.CrudeProteinSupplements(c, k), c);
    for (int k = 0; k <= 12; ++k)
        for (int c = 1; c <= 12; ++c)
            f.UndegradableSupplements(c, k) = feedValue(f.UndegradableSupplements(c, k), c);
    for (int b = 1; b <= 7; ++b)
        f.DairyBreedTable(DairyBreedRow::MatureWeight, b) = d.Around(f.DairyBreedTable(DairyBreedRow::MatureWeight, b));
    for (int b = 1; b <= 10; ++b)
        for (BeefBreedRow r : Each(BeefBreedRow::MatureWeight, BeefBreedRow::CalfBirthWeight))
            f.BeefBreedTable(r, b) = d.Around(f.BeefBreedTable(r, b));
    f.ProteinFeedingLevel = d.Around(f.ProteinFeedingLevel);
    f.MiscElectricityUse = d.Real(0.0f, 1000.0f);
    f.ConfinedMethaneAdjustment = d.Around(1.0f);
    f.GrazingMethaneAdjustment = d.Around(1.0f);
    f.FeedEfficiencyAdjustment = d.Around(1.0f);
    f.CattleMortalityFactor = d.Around(1.0f);
    // Cattle leave each stage heavier than they came: backgrounding cattle
    // bought at the weaning weight (when there is one) and moved on at the
    // start finish weight, finishing cattle finished at the final weight.
    const float backgroundingGain = f.InitialFinishWeight - f.WeaningWeight;
    f.WeaningWeight = d.Around(f.WeaningWeight);
    f.InitialFinishWeight = f.WeaningWeight + d.Around(backgroundingGain);
    f.FinalFinishWeight = f.InitialFinishWeight + d.Around(f.FinalFinishWeight - f.InitialFinishWeight);
    for (int k = 1; k <= 6; ++k) f.DietCrudeProteinTarget(k) = d.Around(f.DietCrudeProteinTarget(k));
    for (int r = 1; r <= 2; ++r)
        for (int k = 1; k <= 5; ++k) f.BeefAssignedDiet(r, k) = d.Around(f.BeefAssignedDiet(r, k));
    f.BeddingAmount = d.Real(0.0f, 10.0f);
    f.BeddingAmount2 = d.Real(0.0f, 10.0f);
    f.ImportedManure = d.Chance(0.3) ? d.Real(0.0f, 50.0f) : 0.0f;
    f.ImportedDryMatter = d.Around(f.ImportedDryMatter);
    f.ImportedNitrogen = d.Around(f.ImportedNitrogen);
    f.ImportedOrganicNitrogen = d.Around(f.ImportedOrganicNitrogen);
    f.ImportedPhosphorus = d.Around(f.ImportedPhosphorus);
    f.ImportedPotassium = d.Around(f.ImportedPotassium);
    f.DigesterParameters(5) = d.Around(f.DigesterParameters(5));
    f.AddedMaterialNitrogen = d.Around(f.AddedMaterialNitrogen);
    f.AddedMaterialCarbonNitrogen = d.Around(f.AddedMaterialCarbonNitrogen);
    f.AddedMaterialMoisture = d.Around(f.AddedMaterialMoisture);
    f.AddedMaterialDensity = d.Around(f.AddedMaterialDensity);
}

// A cow-calf farm's heifers and stockers (or finishing cattle, without
// stockers) cut in proportion to the calves its cows raise, the share of
// calves lost as the beef herd's set-up takes it, and its finishing cattle to
// its stockers. No draw: the farm's other values stay as drawn.
inline void RaiseYoungStockFromOwnCalves(FarmRecord& f) {
    const double mortality = f.CattleMortalityFactor == 0.0f ? 1.0 : f.CattleMortalityFactor;
    const double lost = std::clamp(mortality * (1.0 - 0.844 / (f.ExtraHeiferRate + 1.0)), 0.0, 1.0);
    const double calves = std::floor(f.Cows * (1.0 - lost));
    const bool stockers = f.Stockers > 0;
    std::int32_t& kept = stockers ? f.Stockers : f.FinishingCattle;
    const double young = static_cast<double>(f.OlderHeifers) + kept;
    if (young > calves) {
        f.OlderHeifers = static_cast<std::int32_t>(std::floor(f.OlderHeifers * calves / young));
        kept = static_cast<std::int32_t>(std::floor(kept * calves / young));
    }
    if (stockers && f.Stockers == 0) {
        f.FinishingCattle = 0;  // too few calves for stockers: none to finish
    } else if (stockers) {
        f.FinishingCattle = std::min(f.FinishingCattle, f.Stockers);
    }
}

// A storage or silo dimension [m]: the dialogs take up to 333 m.
inline float Dimension(Draw& d) {
    return d.LogReal(0.3f, 333.0f);
}

// One manure system: collection, application, manure type, incorporation,
// storage period and type, one bedding for every group, and the storage's
// size, drawn in that order for the first system and again for the second.
inline void DrawManureSystem(Draw& d, std::int8_t& collection, std::int8_t& application,
                             std::int8_t& manureType, std::int32_t& incorporation, std::int8_t& period,
                             std::int32_t& storage, Table<std::int8_t, 6>& bedding, float& diameter,
                             float& depth) {
    collection = Byte(d.Int(2, 6));
    application = Byte(d.Int(1, 4));
    manureType = Byte(d.Int(1, 5));
    incorporation = d.Int(1, 4);
    period = Byte(d.Int(1, 5));
    storage = d.Int(1, 7);
    const int beddingType = d.Int(1, 6);
    for (int g = 1; g <= 6; ++g) bedding(g) = Byte(beddingType);
    diameter = Dimension(d);
    depth = Dimension(d);
}

}  // namespace detail

// One valid farm for `seed`.
inline FarmRecord RandomFarm(std::uint32_t seed) {
    using detail::Byte;
    Draw d(seed);
    // The example of a drawn farm type: the dairies share out among the five
    // dairy examples.
    static constexpr const char* kDairies[] = {"dairy_confined.frm", "dairy_grazing.frm",
                                               "dairy_bedded_pack.frm", "dairy_slatted_digester.frm",
                                               "dairy_acidified_slurry.frm"};
    const int farmType = d.Int(1, 4);
    std::string base = farmType == 1   ? "crop_farm.frm"
                       : farmType == 3 ? "beef_cow_calf.frm"
                       : farmType == 4 ? "beef_backgrounding.frm"
                                       : kDairies[d.Int(0, 4)];
    FarmRecord f{};
    for (const example_farms::ExampleFarm& example : example_farms::kExampleFarms)
        if (base == example.fileName) f = example.make();
    f.FarmType = farmType;

    // ---- Run settings and the soil ----
    static constexpr const char* kWeatherFiles[] = {"dairy_region.wth", "dairy_region_31.wth",
                                                    "southern_pasture.wth"};
    CopyText(f.WeatherFileName, kWeatherFiles[d.Int(0, 2)]);
    f.UnitSystem = Byte(d.Int(1, 2));
    f.SoilType = Byte(d.Int(1, 12));
    f.SoilAcidity = d.Int(1, 6);
    for (int k = 1; k <= 7; ++k) f.OptionalTables(k) = d.Int(0, 1);

    // ---- Pasture ----
    f.GrazingAnimals = d.Int(0, 8);
    f.PastureGrowingSeason = d.Int(1, 7);
    f.TimeOnPasture = d.Int(1, 4);

    // ---- Forage stores ----
    for (int s = 1; s <= 8; ++s) {
        f.ForageStoreType(s) = d.Int(0, 5);
        f.ForageStoreData(s, 2) = detail::Dimension(d);
        f.ForageStoreData(s, 3) = detail::Dimension(d);
    }

    // ---- Herd ----
    const bool dairy = farmType == 2;
    if (dairy) {
        f.Cows = d.LogCount(1, 99999);
        f.OlderHeifers = d.LogCount(1, 5000);
        f.YoungHeifers = d.LogCount(1, 5000);
        f.Breed = d.Int(1, 7);
        f.TargetMilk = d.Real(1.0f, 350.0f);  // 100-35000 L/cow/year
        f.FirstLactationPercent = d.Real(0.0f, 90.0f);
        f.CalvingStrategy = d.Int(0, 2);
    } else if (farmType != 1) {
        // A backgrounding farm buys its cattle and keeps no cows (the run
        // refuses cows on it); its count is drawn all the same, so that every
        // later value of the farm stays the one its seed drew.
        const int cows = d.LogCount(1, 99999);
        f.Cows = farmType == 4 ? 0 : cows;
        f.OlderHeifers = d.LogCount(1, 99999);
        f.Stockers = d.LogCount(1, 99999);
        f.FinishingCattle = d.LogCount(1, 99999);
        f.Breed = d.Int(1, 8);
        f.FirstLactationPercent = d.Real(0.0f, 100.0f);
        f.CalvingMonth = d.Int(1, 12);
    }
    f.ForageUse = Byte(d.Int(0, 1));
    for (int b = 1; b <= 7; ++b) {
        f.DairyBreedTable(DairyBreedRow::MilkFat, b) = d.Real(2.0f, 8.0f);
        f.DairyBreedTable(DairyBreedRow::IntakeCapacity, b) = d.Real(0.75f, 1.25f);
    }
    f.FeedDigestibilityAdjustment = d.Real(0.75f, 1.25f);
    for (int b = 1; b <= 10; ++b) {
        f.BeefBreedTable(BeefBreedRow::Maintenance, b) = d.Real(0.75f, 1.25f);
        f.BeefBreedTable(BeefBreedRow::FibreCapacity, b) = d.Real(0.75f, 1.25f);
        f.BeefBreedTable(BeefBreedRow::Leanness, b) = d.Real(6.0f, 8.0f);
    }
    for (int option = 1; option <= 5; ++option)
        for (int group = 1; group <= 6; ++group) f.BeefManagement(option, group) = d.Int(0, 1);
    f.BetaAgonist = static_cast<float>(d.Int(0, 1));
    f.WeaningAge = d.Int(1, 8);
    f.StockerPeriod = d.Int(0, 11);
    f.BackgroundingPeriod = d.Real(0.0f, 11.0f);
    f.FinishingPeriod = d.Real(1.0f, 11.0f);
    f.CrudeProteinSupplement = d.Int(0, 7);
    f.UndegradableSupplement = d.Int(0, 12);
    f.OtherSupplement = d.Int(0, 2);

    // ---- Facilities ----
    f.CowHousing = Byte(d.Int(0, 8));
    f.HeiferHousing = Byte(d.Int(0, 8));
    f.BarnMethaneCapture = d.Chance(0.5) ? 0.0f : d.Real(0.0f, 100.0f);
    f.ManureAcidification = Byte(d.Int(0, 1));

    // ---- Manure systems ----
    detail::DrawManureSystem(d, f.CollectionMethod, f.ApplicationMethod, f.ManureType, f.Incorporation,
                             f.StoragePeriod, f.StorageType, f.BeddingType, f.StorageDiameter,
                             f.StorageDepth);
    f.SolidsRemoved = static_cast<float>(d.Int(0, 100));
    f.Digester = d.Int(0, 1);
    detail::DrawManureSystem(d, f.CollectionMethod2, f.ApplicationMethod2, f.ManureType2, f.Incorporation2,
                             f.StoragePeriod2, f.StorageType2, f.BeddingType2, f.StorageDiameter2,
                             f.StorageDepth2);
    f.SecondSystemShare = d.Chance(0.5) ? 0.0f : static_cast<float>(d.Int(0, 100));
    f.PileTurned = d.Int(0, 1);
    f.ImportType = d.Int(0, 3);
    f.ExportedManure = d.Chance(0.5) ? 0.0f : d.Real(0.0f, 100.0f);
    f.ExportForm = d.Int(0, 2);
    // Compost is made in a stack (a storage time and a share of the manure):
    // a farm that stacks none exports its manure raw, as the run refuses
    // compost without one.
    const auto stacks = [](int type, int period, float share) {
        return type == 1 && period > 1 && share > 0.0f;
    };
    if (f.ExportForm == 2 && !stacks(f.StorageType, f.StoragePeriod, 100.0f - f.SecondSystemShare) &&
        !stacks(f.StorageType2, f.StoragePeriod2, f.SecondSystemShare))
        f.ExportForm = 0;
    for (int k : {1, 4, 6, 8, 9}) f.DigesterParameters(k) = d.Real(0.0f, 100.0f);
    f.TargetCarbonNitrogen = d.Int(0, 4);
    f.TargetMoisture = d.Int(0, 4);
    f.StackCover = d.Int(0, 2);
    f.AddedMaterial = d.Int(0, 4);
    f.TurningTemperatureMax = d.Int(0, 2);
    f.TurningTemperatureMin = d.Int(0, 2);
    f.CompostStartMonth = d.Int(0, 11);

    detail::DrawUncheckedNumbers(d, f);
    if (farmType == 3) detail::RaiseYoungStockFromOwnCalves(f);
    return f;
}

// ---- Hand-edited farm files ---------------------------------------------------

// The text a mutation puts in place of a value: zeros, negatives, huge
// numbers, text that is no number, values just outside their range.
inline std::string MutatedValue(Draw& d, const std::string& value, bool integerLine) {
    const double number = std::atof(value.c_str());
    char text[64];
    switch (d.Int(0, 13)) {
        case 0:
            return "0";
        case 1:
            std::snprintf(text, sizeof text, "%g", -number);
            return text;
        case 2:
            return "-1";
        case 3:
            return integerLine ? "2147483647" : "3.4e38";
        case 4:
            return integerLine ? "-2147483648" : "-3.4e38";
        case 5:
            return integerLine ? "99999999" : "1e30";
        case 6:
            return d.Chance(0.5) ? "nan" : "-nan";
        case 7:
            return d.Chance(0.5) ? "inf" : "-inf";
        case 8:  // just outside a list or a range
            std::snprintf(text, sizeof text, "%g", number + (d.Chance(0.5) ? 1 : -1));
            return text;
        case 9:
            std::snprintf(text, sizeof text, "%g", number * 1000.0);
            return text;
        case 10:
            return integerLine ? std::to_string(d.Int(-300, 300)) : "1e-30";
        case 11:
            return integerLine ? (d.Chance(0.5) ? "128" : "256") : "1e39";
        case 12:
            return d.Chance(0.5) ? "x" : "";
        default:
            std::snprintf(text, sizeof text, "%g", number * 100.0 + 100.0);
            return text;
    }
}

// Where the fields of a written number line start: the integer lines put
// their first number in 4 places (the herd line in 5 and 7), every other
// field takes 8.
inline std::vector<std::size_t> FieldStarts(int lineNumber, const std::string& line) {
    const bool integerLine = line.find('.') == std::string::npos;
    std::vector<std::size_t> starts;
    std::size_t at = 0;
    for (int c = 0; c < 12 && at < line.size(); ++c) {
        starts.push_back(at);
        if (c == 0 && integerLine) {
            at += lineNumber == 48 ? 5 : 4;
        } else if (c == 1 && lineNumber == 48) {
            at += 7;
        } else {
            at += 8;
        }
    }
    return starts;
}

// The farm file `text` with 1 to 5 values replaced; the title and name
// lines stay as they are. The first line of the text is line 1.
inline std::string MutateFarmText(const std::string& text, std::uint32_t seed) {
    static constexpr int kTitleLines[] = {1, 2, 3, 4, 10, 28, 37, 47, 70, 111};
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find('\n', from);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(from, next - from));
        from = next;
    }
    Draw d(seed);
    const int mutations = d.Int(1, 5);
    for (int m = 0; m < mutations && lines.size() > 5; ++m) {
        const int number = d.Int(5, static_cast<int>(lines.size()));
        bool title = false;
        for (int t : kTitleLines) title = title || t == number;
        if (title) continue;
        std::string& line = lines[static_cast<std::size_t>(number - 1)];
        std::string body = line.substr(0, line.find('\n'));
        const std::vector<std::size_t> starts = FieldStarts(number, body);
        if (starts.empty()) continue;
        const std::size_t field = static_cast<std::size_t>(d.Int(0, static_cast<int>(starts.size()) - 1));
        const std::size_t begin = starts[field];
        const std::size_t end = field + 1 < starts.size() ? starts[field + 1] : body.size();
        const bool integerLine = body.find('.') == std::string::npos;
        const std::string old = body.substr(begin, end - begin);
        std::string value = MutatedValue(d, old, integerLine);
        // Right-aligned in the field's width when it fits, as the writer
        // places a number (the reader takes such a line by its columns, also
        // where numbers touch); a longer one with a blank on each side, as a
        // hand edit would make it.
        const std::size_t width = end - begin;
        std::string replacement =
            value.size() <= width ? std::string(width - value.size(), ' ') + value : " " + value + " ";
        line = body.substr(0, begin) + replacement + body.substr(end) + (line.back() == '\n' ? "\n" : "");
    }
    std::string out;
    for (const std::string& line : lines) out += line;
    return out;
}

}  // namespace random_farms
