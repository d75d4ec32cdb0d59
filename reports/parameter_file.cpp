// The parameter file of a run: header and the four sections of farm inputs.
// The feed and silo tables widen a column where a number needs it; the
// other sections are lines of a name and its value, each number after its
// name's blanks.
// Called by: SimulateFarm. Calls: FormatDate, FormatTimeOfDay,
// MonthOfModelYear, TextTable, the output-file helpers, report_format.
#include "reports/parameter_file.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "farmdata/model_calendar.h"
#include "farmdata/platform.h"
#include "farmdata/run_state.h"
#include "records/physical_constants.h"
#include "reports/output_file.h"
#include "reports/report_file.h"
#include "reports/report_format.h"
#include "reports/text_table.h"
#include "reports/unit_conversion.h"

namespace {

// The parameter file; while it is not open every section writer returns at once.
RunOutputFile Parameter{kParameterKind, ".PAR"};
// Its open stream, or null.
std::FILE*& ParameterFile = Parameter.stream;

// The separator that frames every section: a tab, 83 underscores, an empty line.
const std::string kS83 = "\t" + std::string(83, '_') + "\n\n";

// A code's name, or, for a code without one, the code itself.
std::string NameOrCode(std::string_view name, long code) {
    // A name with no characters is replaced by the code it stands for, so a code that has no name
    // still leaves a trace in the file: name "" with code 12 prints "Undefined (code 12)".
    return name.empty() ? FormatText("Undefined (code %ld)", code) : std::string(name);
}

// The name of `code` in a list whose first entry is code `first`; a code the
// list lacks is printed as such, never looked up outside the list.
template <std::size_t N>
std::string Name(const char* const (&names)[N], long code, long first) {
    // The offset of the code from the list's first code is its index: with first 1, code 3 reads
    // names[2]; code 0 gives offset -1.
    const long i = code - first;
    // The cast to an unsigned size is only reached once the offset is known to be non-negative, so
    // a negative offset cannot become a huge index; an offset of N or more is also refused and
    // printed as "Undefined (code ...)".
    return NameOrCode(i >= 0 && static_cast<std::size_t>(i) < N ? names[i] : "", code);
}

// Value `row` of a breed in a breed table [row][breed], 0 for a breed the table lacks.
template <typename BreedTable>
float BreedValue(const BreedTable& table, typename BreedTable::Row row, int breed) {
    // Breed codes run from 1 to the table's column count and are used as the column directly;
    // breed 0 or a code above the last column reads nothing and prints as 0.
    return breed >= 1 && breed <= BreedTable::columns() ? table(row, breed) : 0.0f;
}

// Only the English code switches units; every other unit system code prints metric values and
// units.
bool English(const FarmRecord& farm) {
    return farm.UnitSystem == UnitSystemCode::English;
}

// All section text goes to the one stream held by Parameter; each public section writer tests that
// stream for null before any of these helpers run.
void Put(std::string_view text) {
    PutText(ParameterFile, text);
}

// Column heads between two separators.
void Framed(std::string_view heads) {
    // The heads carry their own leading tab and trailing newline; each rule supplies the empty
    // line that follows it.
    Put(kS83);
    Put(heads);
    Put(kS83);
}

// A section's title after two empty lines, then its framed column heads.
void Section(std::string_view title, std::string_view heads) {
    // The leading newlines end whatever the previous section left on its last line, so every
    // section starts on fresh lines.
    Put("\n\n\t");
    Put(title);
    Put("\n");
    Framed(heads);
}

// A section whose lines are a table of numbers: its title and framed column
// heads, held with the rows until the table is written whole, its columns
// widened where a number needs it.
TextTable TableSection(std::string_view title, std::string_view heads) {
    // The title and framed heads go into the table in the same pieces and order that Section
    // writes them directly, so a table section opens like a plain one; the caller adds the rows
    // and closing rule, then writes Result.
    TextTable table;
    table.Fixed(std::string("\n\n\t").append(title).append("\n"));
    table.Text(kS83);
    table.Text(heads);
    table.Text(kS83);
    return table;
}

// ---- Feeds ------------------------------------------------------------------

const char* const kCrudeProteinSupplements[7] = {"Canola seed meal",  "Corn gluten feed",  "Cotton seed meal",
                                                 "Soybean meal, 44%", "Soybean meal, 48%", "Urea",
                                                 "User defined feed"};
const char* const kUndegradableSupplements[12] = {
    "Blood meal",        "Brewers grain",         "Corn gluten meal, 60%",
    "Cotton seed",       "Distillers grain",      "Feather meal",
    "Fish meal",         "Meat and bone meal",    "Soybean meal, expellers",
    "Soybean seed, raw", "Soybean seed, roasted", "User defined feed"};

// The seven printed properties of a feed: crude protein, net energy, NDF, TDN,
// degradability, ADIP, phosphorus.
struct FeedValues {
    // The slots follow the header's column order: CP, NE, NDF, TDN, DEGR, ADIP, P.
    float value[7];
};

// Property values 1, 2, 3, 4, 5, 6 and 9 of a feed line; `at(v)` gives value v.
template <typename At>
FeedValues Properties(At at, float energyFactor) {
    // Only the second value, net energy, is scaled: Mcal per kg times kilograms per pound gives
    // Mcal per lb. Value 9 fills the last slot, and values 7 and 8 are not printed.
    return {{at(1), at(2) * energyFactor, at(3), at(4), at(5), at(6), at(9)}};
}

// A supplement's properties, or zeros for a choice outside its table.
template <typename SupplementTable>
FeedValues SupplementProperties(const SupplementTable& table, int choice, float energyFactor) {
    // The choice indexes the supplement table's columns from 0, while Name reads the names list
    // with first code 1, so supplement code 3 reads column 3 and names[2]. Empty braces give all
    // seven values as zero.
    if (choice < 0 || choice >= SupplementTable::columns()) return {};
    // Row v of the table is the property and the choice is the column.
    return Properties([&](int v) { return table(v, choice); }, energyFactor);
}

// A supplement line: its name in 22 characters (a longer one is cut), no
// amount: "---" stands in the amount column.
void SupplementLine(TextTable& table, const std::string& name, const FeedValues& p) {
    // The width and precision 22.22 pad a short name and cut a long one, so the name takes exactly
    // 22 characters; four spaces and "---" then fill the same seven characters that %7.0f gives
    // the amount in a feed row.
    table.Print("\t%-22.22s    ---", name.c_str());
    table.SkipTo(1);
    // The widths match the property part of the feed rows' format, so supplement values sit under
    // the same heads as the farm feeds.
    table.Print("%7.1f%8.2f%7.1f%7.1f%7.1f%7.1f%7.2f\n", p.value[0], p.value[1], p.value[2], p.value[3],
                p.value[4], p.value[5], p.value[6]);
}

// ---- Herd -------------------------------------------------------------------

const char* const kCowHousing[9] = {"None",
                                    "Open lot",
                                    "Bedded pack barn",
                                    "Tie stall barn",
                                    "Free stalls and open lot",
                                    "Free stall barn, naturally ventilated",
                                    "Free stall barn, mechanically ventilated",
                                    "Low emission floor",
                                    "Slatted floor with pit"};
const char* const kHeiferHousing[9] = {"None",
                                       "Calf hutches and open lot",
                                       "Bedded pack barn",
                                       "Tie stall barn",
                                       "Free stalls and open lot",
                                       "Free stall barn, naturally ventilated",
                                       "Free stall barn, mechanically ventilated",
                                       "Free stall with low emission floor",
                                       "Slatted floor with pit"};

// The first three animal adjustments, alike in the dairy and the beef form.
void AdjustmentLines(const FarmRecord& farm) {
    // The three adjustments are printed as stored, with no unit conversion in either system.
    PrintTo(ParameterFile, "\t\tEnteric methane of confined cattle                  %8.2f\n",
            farm.ConfinedMethaneAdjustment);
    PrintTo(ParameterFile, "\t\tEnteric methane of grazing cattle                   %8.2f\n",
            farm.GrazingMethaneAdjustment);
    PrintTo(ParameterFile, "\t\tFeed efficiency                                     %8.2f\n",
            farm.FeedEfficiencyAdjustment);
}

// The facilities' electricity and solar panels, alike in both forms.
void EnergyLines(const FarmRecord& farm) {
    // The electricity unit is written as kWh/head/year in both unit systems.
    PrintTo(ParameterFile, "\t\tMiscellaneous electricity use                       %8.2f %s\n",
            farm.MiscElectricityUse, "kWh/head/year");
    PrintTo(ParameterFile, "\t\tElectrical efficiency adjustment                    %8.2f\n",
            farm.ElectricalEfficiencyAdjustment);
    // The panel count is held as a float and printed rounded to a whole number.
    PrintTo(ParameterFile, "\t\tNumber of solar panels                              %8.0f\n",
            farm.SolarPanels);
}

// Prints the dairy form of the herd section: breed, milk and calving, animal counts, adjustments,
// then facilities and energy.
void DairyHerd(const FarmRecord& farm) {
    // Calving strategy codes start at 0 for random calving; a code above 2 prints as undefined.
    static const char* const kCalving[3] = {"Random calving", "Spring calving", "Fall calving"};
    // Forage use code 0 is High and 1 is Low.
    static const char* const kForageRatio[2] = {"High", "Low"};
    const bool english = English(farm);
    // Breed weights are held in kilograms; dividing by kilograms per pound gives pounds, so a 600
    // kg cow prints in pounds on an English farm.
    const float weightFactor = english ? kKilogramsPerPound : 1.0f;
    // The stored target is scaled by 100 before any conversion: a stored 95 prints as 9500
    // liter/cow/year on a metric farm.
    const float milkFactor = english ? kMilkLitresPerPound : 1.0f;
    const char* weightUnit = english ? "lb" : "kg";
    const char* milkUnit = english ? "lb/cow/year" : "liter/cow/year";
    // The same breed code names the breed, with list code 1 first, and picks the breed table
    // column, so both start at 1.
    const int b = farm.Breed;
    const auto& breeds = farm.DairyBreedTable;

    PrintTo(ParameterFile, "\tAnimal type                                             %s\n",
            Name(kDairyBreedNames, b, 1).c_str());
    PrintTo(ParameterFile, "\tMature body weight                                   %8.0f %s\n",
            BreedValue(breeds, DairyBreedRow::MatureWeight, b) / weightFactor, weightUnit);
    PrintTo(ParameterFile, "\tFat content of milk                                  %8.2f %%\n",
            BreedValue(breeds, DairyBreedRow::MilkFat, b));
    PrintTo(ParameterFile, "\tTarget milk production                               %8.0f %s\n",
            100.0f * farm.TargetMilk / milkFactor, milkUnit);
    // The share is rounded to a whole percent.
    PrintTo(ParameterFile, "\tFirst laction animals                                     %3.0f %%\n",
            farm.FirstLactationPercent);
    PrintTo(ParameterFile, "\tCalving strategy                                      %s\n",
            Name(kCalving, farm.CalvingStrategy, 0).c_str());
    PrintTo(ParameterFile, "\tRelative forage to grain ratio                            %s\n",
            Name(kForageRatio, farm.ForageUse, 0).c_str());
    Put("\n\tAnimal numbers\n");
    // Counts are integers, right-aligned in eight characters under the value column.
    PrintTo(ParameterFile, "\t\tCows                                               %8d\n", farm.Cows);
    PrintTo(ParameterFile, "\t\tOlder heifers                                      %8d\n", farm.OlderHeifers);
    PrintTo(ParameterFile, "\t\tYoung heifers                                      %8d\n", farm.YoungHeifers);
    Put("\n\tAnimal adjustments\n");
    AdjustmentLines(farm);
    // Intake capacity is a breed table value, not a farm adjustment, so it follows the breed code.
    PrintTo(ParameterFile, "\t\tFeed intake capacity                                %8.2f\n",
            BreedValue(breeds, DairyBreedRow::IntakeCapacity, b));
    // The protein level is printed as a whole percent of the recommended level.
    PrintTo(ParameterFile, "\t\tProtein feeding                             %8.0f %% of recomended\n",
            farm.ProteinFeedingLevel);
    Put("\n\tAnimal facilities\n");
    // Housing codes start at 0, which names "None", unlike the manure lists, which start at 1.
    PrintTo(ParameterFile, "\t\tCow housing                              %s\n",
            Name(kCowHousing, farm.CowHousing, 0).c_str());
    PrintTo(ParameterFile, "\t\tHeifer housing                           %s\n",
            Name(kHeiferHousing, farm.HeiferHousing, 0).c_str());
    EnergyLines(farm);
}

// Prints the beef form of the herd section, also used for every farm type other than dairy. It
// adds stocker and finishing counts and breed parameters.
void BeefHerd(const FarmRecord& farm) {
    const bool english = English(farm);
    const float weightFactor = english ? kKilogramsPerPound : 1.0f;
    const char* weightUnit = english ? "lb" : "kg";
    // Peak milk is a daily mass, so it is converted with the same weight factor, and kg/day
    // becomes lb/day.
    const char* dailyMilkUnit = english ? "lb/day" : "kg/day";
    const int b = farm.Breed;
    const auto& breeds = farm.BeefBreedTable;

    PrintTo(ParameterFile, "\tAnimal type                                                %s\n",
            Name(kBeefBreedNames, b, 1).c_str());
    PrintTo(ParameterFile, "\tFirst laction cows                                           %3.0f %%\n",
            farm.FirstLactationPercent);
    // The calving month is a month of the model year (from July on a
    // southern-hemisphere weather file), named as the herd page names it.
    PrintTo(ParameterFile, "\tCalving month                                              %s\n",
            NameOrCode(MonthOfModelYear(farm.CalvingMonth).Name, farm.CalvingMonth).c_str());
    // The beef form uses its own group heading and lower-case labels.
    Put("\n\tNumber of animals\n");
    PrintTo(ParameterFile, "\t\tcows                                               %8d\n", farm.Cows);
    // The dairy form's young and older heifer fields serve here as young and yearling heifers.
    PrintTo(ParameterFile, "\t\tyoung heifers                                      %8d\n", farm.YoungHeifers);
    PrintTo(ParameterFile, "\t\tyearling heifers                                   %8d\n", farm.OlderHeifers);
    // Stocker and finishing counts appear only in the beef form.
    PrintTo(ParameterFile, "\t\tstocker/background cattle                          %8d\n", farm.Stockers);
    PrintTo(ParameterFile, "\t\tfinishing cattle                                   %8d\n",
            farm.FinishingCattle);
    Put("\n\tBreed Parameters\n");
    // All three breed values are masses held in kilograms and are divided by kilograms per pound
    // on an English farm.
    PrintTo(ParameterFile, "\t\tMature cow body weight                              %8.0f %s\n",
            BreedValue(breeds, BeefBreedRow::MatureWeight, b) / weightFactor, weightUnit);
    PrintTo(ParameterFile, "\t\tPeak milk yield                                     %8.1f %s\n",
            BreedValue(breeds, BeefBreedRow::PeakMilk, b) / weightFactor, dailyMilkUnit);
    PrintTo(ParameterFile, "\t\tCalf birth weight                                   %8.1f %s\n",
            BreedValue(breeds, BeefBreedRow::CalfBirthWeight, b) / weightFactor, weightUnit);
    Put("\n\tAnimal adjustments\n");
    AdjustmentLines(farm);
    // These two genetic factors are ratios, printed unconverted with two decimals.
    PrintTo(ParameterFile, "\t\tGenetic influence on fiber intake capacity          %8.2f\n",
            BreedValue(breeds, BeefBreedRow::FibreCapacity, b));
    PrintTo(ParameterFile, "\t\tGenetic influence on maintenance energy requirement %8.2f\n",
            BreedValue(breeds, BeefBreedRow::Maintenance, b));
    Put("\n\tAnimal facilities\n");
    PrintTo(ParameterFile, "\t\tCow housing                                %s\n",
            Name(kCowHousing, farm.CowHousing, 0).c_str());
    PrintTo(ParameterFile, "\t\tSteer and heifer housing                   %s\n",
            Name(kHeiferHousing, farm.HeiferHousing, 0).c_str());
    EnergyLines(farm);
}

// Writes a self-contained section of six rows, one per animal group. Each row has five Yes/No
// answers, one under each of the two-line heads.
void BeefManagementTable(const FarmRecord& farm) {
    // A practice flag of 0 prints No and 1 prints Yes; any other value prints as undefined and can
    // push the row's columns out of line.
    static const char* const kNoYes[2] = {"No", "Yes"};
    Section("ANIMAL MANAGEMENT PARAMETERS",
            "\t                                  Fed         Fed          Implant      Ionophore\n"
            "\t                    Grazed       grain     corn silage     treated       treated\n");
    // Each printed label is paired with the group index that BeefManagement expects, so rows can
    // be listed in reading order rather than group order.
    struct Line {
        const char* label;
        int group;
    };
    // Rows appear in this fixed order. Cows read group 3, suckling calves group 1, young heifers
    // group 2, yearling heifers group 5, stockers group 4 and finishing cattle group 6.
    static const Line kLines[] = {{"\tCows               ", 3}, {"\tSuckling calves    ", 1},
                                  {"\tYoung heifers      ", 2}, {"\tYearling heifers   ", 5},
                                  {"\tStocker cattle     ", 4}, {"\tFinishing cattle   ", 6}};
    for (const Line& line : kLines) {
        // The practice index 1 to 5 matches the header columns from left to right: grazed, fed
        // grain, fed corn silage, implant treated, ionophore treated.
        auto practice = [&](int p) { return Name(kNoYes, farm.BeefManagement(p, line.group), 0); };
        Put(line.label);
        // The field widths right-align each answer under the end of its column head.
        PrintTo(ParameterFile, "%5s%13s%13s%14s%14s\n", practice(1).c_str(), practice(2).c_str(),
                practice(3).c_str(), practice(4).c_str(), practice(5).c_str());
    }
    // This rule closes the management section, which has no other closing line.
    Put(kS83);
}

// ---- Manure -----------------------------------------------------------------

// One manure system's fields.
struct ManureSystem {
    // Collecting a system's fields in one value lets the primary and secondary systems share the
    // same printing code.
    int collection;
    int application;
    int manureType;
    int incorporation;
    int storagePeriod;
    int storageType;
    // Width and depth are held in metres, since the English factor multiplies them by feet per
    // metre.
    float width;
    float depth;
    int bedding;
    // The bedding amount is a daily mass held in kilograms.
    float beddingAmount;
};

// The names follow the model's codes (collection from 1, with 1 no
// collection; manure type 1 dry manure; storage period 4 nine months).
void ManureSystemLines(const FarmRecord& farm, const ManureSystem& s) {
    // Every list here is looked up with first code 1, so code 1 names the first entry; in the
    // bedding list that is "None".
    static const char* const kCollection[6] = {"No manure hauling",           "Gutter cleaners, hand scrapng",
                                               "Scraper with bucket loading", "Scraper with vacuum loading",
                                               "Scraper with slurry pump",    "Flush system"};
    static const char* const kApplication[4] = {"Direct injection", "Band spreading", "Broadcast spreaing",
                                                "Irrigation"};
    static const char* const kManureType[5] = {"Dry (70% DM)", "Solid (20% DM)", "Semi_solid (12 - 14% DM)",
                                               "Slurry (8 - 10% DM)", "Liquid_slurry (5 - 7% DM)"};
    static const char* const kIncorporation[4] = {"Same day", "Within two days", "within a week",
                                                  "No incorporation"};
    static const char* const kStoragePeriod[5] = {"No storage (Daily haul)", "4 month storage",
                                                  "6 month storage", "9 month storage", "12 month storage"};
    static const char* const kStorageType[7] = {"Stack",
                                                "Top loaded earthen pit",
                                                "Top loaded tank",
                                                "Bottom loaded tank or pit",
                                                "Bottom loaded steel tank",
                                                "Covered tank",
                                                "Enclosed tank"};
    static const char* const kBedding[6] = {"None",    "Manure solids", "Sand",
                                            "Sawdust", "Straw",         "Chopped straw"};

    const bool english = English(farm);
    // Lengths are multiplied into feet, but the volume is divided by cubic feet per ton to reach
    // tons.
    const float lengthFactor = english ? kFeetPerMetre : 1.0f;
    const float volumeFactor = english ? kCubicFeetPerTon : 1.0f;
    const float beddingFactor = english ? kKilogramsPerPound : 1.0f;
    const char* capacityUnit = english ? "ton" : "t";
    const char* beddingUnit = english ? "lb/day" : "kg/day";

    PrintTo(ParameterFile, "\tManure collection method                        %s\n",
            Name(kCollection, s.collection, 1).c_str());
    PrintTo(ParameterFile, "\tField application method                        %s\n",
            Name(kApplication, s.application, 1).c_str());
    PrintTo(ParameterFile, "\tManure type                                     %s\n",
            Name(kManureType, s.manureType, 1).c_str());
    PrintTo(ParameterFile, "\tTime between spreading and incroporation        %s\n",
            Name(kIncorporation, s.incorporation, 1).c_str());
    Put("\n\tManure storage\n");
    PrintTo(ParameterFile, "\t\tMethod                                      %s\n",
            Name(kStoragePeriod, s.storagePeriod, 1).c_str());
    PrintTo(ParameterFile, "\t\tType                                        %s\n",
            Name(kStorageType, s.storageType, 1).c_str());
    const float w = s.width * lengthFactor;
    const float d = s.depth * lengthFactor;
    // The capacity is a cylinder's volume: depth times pi times the radius squared, whatever the
    // storage type. For width 20 and depth 4 on a metric farm, 4 × 3.1416 × 10 × 10 ≈ 1256.6,
    // printed as 1257 t, so one cubic metre is counted as one tonne.
    const float capacity = d * kPiFourDecimals * (w / 2.0f) * (w / 2.0f) / volumeFactor;
    PrintTo(ParameterFile, "\t\tStorage capacity                            %8.0f %s\n", capacity,
            capacityUnit);
    Put("\n\tBedding\n");
    PrintTo(ParameterFile, "\t\tType                                        %s\n",
            Name(kBedding, s.bedding, 1).c_str());
    // The kilograms are divided by kilograms per pound on an English farm, giving pounds per day.
    PrintTo(ParameterFile, "\t\tAmount of beddding per mature animal        %8.2f %s\n",
            s.beddingAmount / beddingFactor, beddingUnit);
}

}  // namespace

std::string ParameterFileName(const std::string& outputBase) {
    // Asks Parameter for the name it gives this output base; nothing is opened or written.
    return Parameter.FileName(outputBase);
}

void OpenParameterFile(const std::string& outputBase) {
    // Reads: ParameterOutputEnabled, the append entry of ParameterTableChoice, OutputTitle.
    // Writes: ParameterFile.
    Parameter.Open(outputBase, ParameterOutputEnabled != 0, ParameterFileAppended());
    // A null stream means output is off or the open failed; the header is then skipped, and every
    // section writer returns at once.
    if (ParameterFile == nullptr) return;
    // The header records the date and time of this write, not of the run's simulated period.
    PrintTo(ParameterFile, "\n\tDate: %s  Time: %s\n", FormatDate().c_str(), FormatTimeOfDay().c_str());
    // A title line is written only when a title was given.
    if (!OutputTitle.empty()) PrintTo(ParameterFile, "\tOutput Title: %s\n", OutputTitle.c_str());
}

bool CloseParameterFile() {
    // The result of closing is passed back so WriteParameterFile can turn a failed close into an
    // exception.
    return Parameter.Close();
}

void DiscardParameterFile() {
    // Drops the file through Parameter instead of closing it normally.
    Parameter.Discard();
}

void WriteParameterFile(const std::string& outputBase) {
    // Reads: the live farm record, ParameterOutputEnabled, ParameterTableChoice.
    OpenParameterFile(outputBase);
    // When output is disabled nothing but the open and close happens. Each section is written only
    // when its table choice is exactly 1, in the fixed order feeds, soil and pasture, herd,
    // manure.
    if (ParameterOutputEnabled) {
        // The live farm record is read once and the same record is passed to every section writer.
        const FarmRecord& farm = CurrentFarm();
        if (ParameterTableChoice(ParameterChoice::Feeds) == 1) WriteFeedParameters(farm, farm.UnitSystem);
        if (ParameterTableChoice(ParameterChoice::SoilAndPasture) == 1) WriteSoilPastureParameters(farm);
        if (ParameterTableChoice(ParameterChoice::Herd) == 1) WriteHerdParameters(farm);
        if (ParameterTableChoice(ParameterChoice::Manure) == 1) WriteManureParameters(farm);
    }
    // Close is attempted even when no section was written; a failed close raises CUserException
    // after any sections have already gone to the stream.
    if (!CloseParameterFile()) throw CUserException();
}

// The unit system comes from the argument, not the farm record, so the feed and silo tables follow
// whatever system the caller passes.
void WriteFeedParameters(const FarmRecord& farm, const int& unitSystem) {
    // Reads: lines 38-46 (stores), 49 (supplement choices), 71-81 (farm feeds,
    // purchased grain, purchased hay, oil), 87-107 (supplement tables).
    if (ParameterFile == nullptr) return;
    const bool english = unitSystem == UnitSystemCode::English;
    // Amounts held in tonnes are multiplied into short tons, and lengths in metres into feet.
    const float amountFactor = english ? kShortTonsPerTonne : 1.0f;
    const float energyFactor = english ? kKilogramsPerPound : 1.0f;
    const float lengthFactor = english ? kFeetPerMetre : 1.0f;
    const char* massUnit = english ? "lb" : "kg";
    const char* lengthUnit = english ? "ft" : "m";

    // Title and header
    // The amounts' unit ends above the amount column in both unit systems.
    TextTable feeds = TableSection(
        "NUTRIENT CONSTITUENTS OF ALL FEEDS",
        "\t                        Amount    CP     NE      NDF    TDN   DEGR   ADIP    P\n" +
            FormatText(
                "\t    Feed              %8s  (%%DM) (Mcal/%s) (%%DM)  (%%DM) (%%CP)  (%%CP)  (%%DM)\n",
                english ? "(ton DM)" : "(t DM)", massUnit));
    // An empty line separates the heads' closing rule from the first feed row.
    feeds.Text("\n");

    // The farm's feeds with an amount: produced feeds 1-7 (lines 72-78)
    // and purchased hay (line 80)
    static const char* const kFarmFeeds[8] = {
        "High quality silage", "Low quality silage",  "High quality hay", "Low quality hay",
        "Corn silage",         "High moisture grain", "Dry grain",        "Purdhased hay"};
    // A farm feed's properties come from the farm's own feed property rows, with the same energy
    // scaling as the supplements.
    auto feedRow = [&](int row) {
        return Properties([&](int v) { return farm.FeedProperties(row, v); }, energyFactor);
    };
    // A feed's amount sits one index after its number: feed 1, high quality silage, reads
    // FeedAmounts(2), and feed 8, purchased hay, reads FeedAmounts(9).
    for (int k = 1; k <= 8; ++k) {
        const float amount = farm.FeedAmounts(k + 1);
        // The negated test skips zero, negative and NaN amounts, so only feeds the farm has
        // appear.
        if (!(amount > 0.0f)) continue;
        // Feeds 1 to 7 use property rows 1 to 7, while the eighth, purchased hay, uses the
        // purchased forage row.
        const FeedValues p = feedRow(k <= 7 ? k : FeedLine::PurchasedForage);
        // Amounts are printed as whole tons; a feed with less than half a ton still appears, shown
        // as 0.
        feeds.Print("\t%-22s%7.0f%7.1f%8.2f%7.1f%7.1f%7.1f%7.1f%7.2f\n", kFarmFeeds[k - 1],
                    amount * amountFactor, p.value[0], p.value[1], p.value[2], p.value[3], p.value[4],
                    p.value[5], p.value[6]);
    }

    // The supplements
    const int crudeProtein = farm.CrudeProteinSupplement;
    // A code below 1 is named None, but its values still come from SupplementProperties, which
    // reads column 0 for code 0 and gives zeros only for a negative code.
    SupplementLine(feeds, crudeProtein < 1 ? "None" : Name(kCrudeProteinSupplements, crudeProtein, 1),
                   SupplementProperties(farm.CrudeProteinSupplements, crudeProtein, energyFactor));
    const int undegradable = farm.UndegradableSupplement;
    SupplementLine(feeds, undegradable < 1 ? "None" : Name(kUndegradableSupplements, undegradable, 1),
                   SupplementProperties(farm.UndegradableSupplements, undegradable, energyFactor));
    // Purchased grain is always listed, whatever the farm buys.
    SupplementLine(feeds, "Purchased grain", feedRow(FeedLine::PurchasedGrain));
    // The oil line appears only when the other supplement code is above 1.
    if (farm.OtherSupplement > 1) SupplementLine(feeds, "Animal/vegetable oil", feedRow(FeedLine::Fat));

    // The closing rule of the feeds.
    feeds.Text(kS83);
    // The whole table, with columns widened where a number needed it, reaches the file only here;
    // nothing of it is written before.
    Put(feeds.Result());

    // The silos
    TextTable silos = TableSection(
        "SILO PARAMETERS",
        "\t                                         Width/diameter   Depth/height\n" +
            FormatText("\tForage Type               Storage Type        (%s)            (%s)    \n",
                       lengthUnit, lengthUnit));

    // Eight stores, always
    static const char* const kStores[8] = {"High quality forage (1)", "High quality forage (2)",
                                           "Low quality forage (1)",  "Low quality forage (2)",
                                           "Grain crop silage (1)",   "Grain crop silage (2)",
                                           "High moisture grain (1)", "High moisture grain (2)"};
    // Storage type codes start at 0, which names "No storage".
    static const char* const kStorageTypes[6] = {"No storage",  "Stave silo",  "Sealed silo",
                                                 "Bunker silo", "Pressed bag", "Bale silage"};
    // Each of the eight stores prints a row even when it has no storage. Data columns 2 and 3 hold
    // width and depth in metres, converted to feet on an English farm.
    for (int k = 1; k <= 8; ++k) {
        silos.Print("\t%-26s%-19s%5.2f         %7.2f\n", kStores[k - 1],
                    Name(kStorageTypes, farm.ForageStoreType(k), 0).c_str(),
                    farm.ForageStoreData(k, 2) * lengthFactor, farm.ForageStoreData(k, 3) * lengthFactor);
    }

    // The closing rule.
    silos.Text(kS83);
    // The silo table is written whole, after the feed table, as its own section.
    Put(silos.Result());
}

// Writes the soil and pasture section. Names come from code lists, and only the pasture mass and
// carbon are converted to short tons on an English farm.
void WriteSoilPastureParameters(const FarmRecord& farm) {
    // Reads: lines 5/9, 8/3, 29/1-2, 30/1 and 3, 112/10.
    if (ParameterFile == nullptr) return;
    // Soil type codes start at 1 for deep clay loam; a code above 12 prints as undefined.
    static const char* const kSoilTypes[12] = {"Deep clay loam",  "Medium clay loam",  "Shallow clay loam",
                                               "Deep loam",       "Medium loam",       "Shallow loam",
                                               "Deep sandy loam", "Medium sandy loam", "Shallow sandy loam",
                                               "Deep loamy sand", "Medium loamy sand", "Shallow loamy sand"};
    // Acidity codes also start at 1, which names Neutral.
    static const char* const kAcidity[6] = {"Neutral", "Very low", "Low", "Moderate", "High", "Very high"};
    // Growing season codes start at 0 and name month counts, so code 0 prints 3 months and code 7
    // prints 12.
    static const char* const kSeason[8] = {"3", "4", "5", "6", "7", "8", "9", "12"};
    // Time on pasture codes start at 1, for quarter days.
    static const char* const kTimeOnPasture[4] = {"Quarter days during grazing season",
                                                  "Half days during grazing season",
                                                  "Full days during grazing season", "Full days all year"};
    const bool english = English(farm);
    // Pasture and carbon masses are held in tonnes and multiplied into short tons.
    const float massFactor = english ? kShortTonsPerTonne : 1.0f;
    const char* dryMatterUnit = english ? "ton DM" : "t DM";
    const char* carbonUnit = english ? "ton carbon" : "t carbon";

    Section("SOIL AND PASTURE PARAMETERS", "\t\tParameter                                         Value\n");
    PrintTo(ParameterFile, "\tPredominant soil type                               %-s\n",
            Name(kSoilTypes, farm.SoilType, 1).c_str());
    PrintTo(ParameterFile, "\tSoil acidity                                         %-s\n",
            Name(kAcidity, farm.SoilAcidity, 1).c_str());
    PrintTo(ParameterFile, "\tNitrification adjustment                          %8.1f\n",
            farm.NitrificationAdjustment);
    PrintTo(ParameterFile, "\tPasture availble during grazing season          %8.0f %s\n",
            farm.PastureAvailable * massFactor, dryMatterUnit);
    // The month count is a name string, right-aligned in eight characters to sit under the numeric
    // values.
    PrintTo(ParameterFile, "\tPasture growing season                          %8s %s\n",
            Name(kSeason, farm.PastureGrowingSeason, 0).c_str(), "months per year");
    // The wider %35s right-aligns the long names so they end near the value column.
    PrintTo(ParameterFile, "\tTime on pasture                     %35s\n",
            Name(kTimeOnPasture, farm.TimeOnPasture, 1).c_str());
    PrintTo(ParameterFile, "\tExpected annual carbon sequestration            %8.0f %s\n",
            farm.CarbonSequestration * massFactor, carbonUnit);
    // This rule is the section's only closing line.
    Put(kS83);
}

void WriteHerdParameters(const FarmRecord& farm) {
    // Reads: lines 8, 48-68 of the herd.
    if (ParameterFile == nullptr) return;
    // The heads line is framed once, and the dairy or beef form follows below it.
    Section("HERD AND FACILITY PARAMETERS",
            "\tHerd/Facility Parameters                                 Value\n");
    // A crop farm (type 1) gets the beef form, as any farm but a dairy farm.
    if (farm.FarmType == FarmTypes::Dairy) {
        // Only a dairy farm type gets the dairy form.
        DairyHerd(farm);
    } else {
        BeefHerd(farm);
    }
    // The herd section is closed here, before the beef management table opens its own section.
    Put(kS83);
    // Only beef and beef backgrounding farms get the management table, so a crop farm prints the
    // beef herd form without it.
    if (farm.FarmType == FarmTypes::Beef || farm.FarmType == FarmTypes::BeefBackgrounding) {
        BeefManagementTable(farm);
    }
}

void WriteManureParameters(const FarmRecord& farm) {
    // Reads: lines 112-118 of the manure systems, import, export and digester.
    if (ParameterFile == nullptr) return;
    // The unit system comes from the farm record here, unlike the feed tables.
    const bool english = English(farm);
    // Imported manure is scaled by 100 and then divided by tonnes per short ton, so a stored 5
    // prints as 500 t on a metric farm.
    const float importFactor = english ? kTonnesPerShortTon : 1.0f;
    const char* capacityUnit = english ? "ton" : "t";

    // The primary system
    Section("MANURE PARAMETERS", "\tPrimary system                                    Value\n");
    // The primary system reads its first bedding entry and passes metre lengths and kilogram
    // bedding, which ManureSystemLines converts.
    ManureSystemLines(farm, {farm.CollectionMethod, farm.ApplicationMethod, farm.ManureType,
                             farm.Incorporation, farm.StoragePeriod, farm.StorageType, farm.StorageDiameter,
                             farm.StorageDepth, farm.BeddingType(1), farm.BeddingAmount});

    // The secondary system
    if (farm.SecondSystemShare > 0.0f) {
        // The secondary system is framed by rules but has no title of its own, and is listed only
        // when it takes a positive share.
        Framed("\tSecondary System                                    Value\n");
        ManureSystemLines(
            farm, {farm.CollectionMethod2, farm.ApplicationMethod2, farm.ManureType2, farm.Incorporation2,
                   farm.StoragePeriod2, farm.StorageType2, farm.StorageDiameter2, farm.StorageDepth2,
                   farm.BeddingType2(1), farm.BeddingAmount2});
    }

    // Imported manure
    if (farm.ImportedManure > 0.0f) {
        // Import type codes start at 0 for dairy manure.
        static const char* const kImportTypes[4] = {"Dairy", "Poultry", "Swine", "Other"};
        // In this block the rule follows the title, while the exported manure and digester blocks
        // put their rule before the title.
        Put("\n\tImported manure\n");
        Put(kS83);
        PrintTo(ParameterFile, "\t\tQuantity                                    %8.0f %s\n",
                100.0f * farm.ImportedManure / importFactor, capacityUnit);
        PrintTo(ParameterFile, "\t\tType                                        %s\n",
                Name(kImportTypes, farm.ImportType, 0).c_str());
        PrintTo(ParameterFile, "\t\tDry matter content                          %8.2f %%\n",
                farm.ImportedDryMatter);
        PrintTo(ParameterFile, "\t\tNitrogen content                            %8.2f %% DM\n",
                farm.ImportedNitrogen);
        // The farm file holds organic nitrogen as a share of the total nitrogen.
        PrintTo(ParameterFile, "\t\tOrganic nitrogen content                    %8.2f %% of total N\n",
                farm.ImportedOrganicNitrogen);
        PrintTo(ParameterFile, "\t\tPhosphorus content                          %8.2f %% DM\n",
                farm.ImportedPhosphorus);
        PrintTo(ParameterFile, "\t\tPotassium content                           %8.2f %% DM\n",
                farm.ImportedPotassium);
    }

    // Exported manure
    if (farm.ExportedManure > 0.0f) {
        // Export form codes start at 0 for fresh manure.
        static const char* const kExportForms[3] = {"Fresh manure", "Separated solids", "Compost"};
        Put(kS83);
        Put("\n\tExported manure\n");
        // The exported amount is a percent of collected manure, so it needs no unit conversion.
        PrintTo(ParameterFile, "\t\tQuantity                                    %8.0f %% of that collected\n",
                farm.ExportedManure);
        PrintTo(ParameterFile, "\t\tForm                                        %s\n",
                Name(kExportForms, farm.ExportForm, 0).c_str());
    }

    // Anaerobic digester
    if (farm.Digester == 1) {
        const auto& p = farm.DigesterParameters;  // 1 line 117/10, 4-9 line 118/1-6
        Put(kS83);
        Put("\n\tAnaerobic digester\n");
        // Only digester entries 1, 4, 5, 6, 8 and 9 are printed, each as stored, in percent or kW.
        PrintTo(ParameterFile, "\t\tBiogas leakage rate                         %8.1f %% of gas produced\n",
                p(1));
        PrintTo(ParameterFile,
                "\t\tVolatile soilds conversion efficiency       %8.1f %% of initial volatile solids\n",
                p(4));
        PrintTo(ParameterFile, "\t\tElectricity generation capacity             %8.1f kW\n", p(5));
        PrintTo(ParameterFile, "\t\tElectricity generation efficieny            %8.1f %% of energy input\n",
                p(6));
        PrintTo(ParameterFile,
                "\t\tRuntime efficiency                          %8.1f %% of total possible time\n", p(8));
        PrintTo(ParameterFile, "\t\tBiogas used for water heating               %8.1f %% of gas produced\n",
                p(9));
    }

    // The closing rule.
    Put(kS83);
}
