// The controls of the input sheets and their dialogs that the tests address,
// named once. Every such control carries its resource id as its object name
// ("ctl1159"), and one id stands for different fields in different windows
// (1159 is the cows on the herd page and the backgrounding period in the
// management options), so the names are grouped by window.
#pragma once

namespace ui_testing::controls {

// A dialog's OK and Cancel buttons, and a sheet's Apply button, which the
// sheets do not have.
inline constexpr char kOkButton[] = "ctl1";
inline constexpr char kCancelButton[] = "ctl2";
inline constexpr char kApplyButton[] = "ctl12321";

// The herd sheet's animals page, of a dairy and of a beef farm.
namespace herd {
inline constexpr char kCows[] = "ctl1159";
inline constexpr char kOlderHeifers[] = "ctl1161";  // the replacement heifers of a beef farm
inline constexpr char kYoungHeifers[] = "ctl1160";
inline constexpr char kStockers[] = "ctl1162";
inline constexpr char kFinishing[] = "ctl1163";
inline constexpr char kBreed[] = "ctl1238";
inline constexpr char kMilkProduction[] = "ctl1152";
inline constexpr char kFirstLactation[] = "ctl1158";
inline constexpr char kCalvingStrategy[] = "ctl1239";
inline constexpr char kCalvingMonth[] = "ctl1025";
inline constexpr char kCalvingMonthArrows[] = "ctl1026";
inline constexpr char kForageUse[] = "ctl1236";
inline constexpr char kProteinLevel[] = "ctl1148";
inline constexpr char kAnimalButton[] = "ctl1134";  // the dairy breed's animal dialog
inline constexpr char kBreedButton[] = "ctl1028";   // the beef breed dialog
}  // namespace herd

// The herd sheet's facilities page.
namespace facilities {
inline constexpr char kCowHousing[] = "ctl1155";
inline constexpr char kHeiferHousing[] = "ctl1156";
inline constexpr char kMiscElectricity[] = "ctl1151";
inline constexpr char kSolarPanels[] = "ctl1150";
inline constexpr char kMethaneCapture[] = "ctl1157";
inline constexpr char kAcidification[] = "ctl1154";
inline constexpr char kElectricityUse[] = "ctl1153";
}  // namespace facilities

// The dairy animal dialog.
namespace animal {
inline constexpr char kBodyWeight[] = "ctl1135";
inline constexpr char kMilkFat[] = "ctl1136";
inline constexpr char kIntakeCapacity[] = "ctl1137";
inline constexpr char kConfinedMethane[] = "ctl1138";
inline constexpr char kGrazingMethane[] = "ctl1139";
inline constexpr char kFeedEfficiency[] = "ctl1140";
inline constexpr char kDigestibility[] = "ctl1141";
inline constexpr char kMortality[] = "ctl1142";
}  // namespace animal

// The beef breed dialog.
namespace breed {
inline constexpr char kCowWeight[] = "ctl1029";
inline constexpr char kPeakMilk[] = "ctl1030";
inline constexpr char kBirthWeight[] = "ctl1031";
inline constexpr char kMaintenance[] = "ctl1032";
inline constexpr char kFibreIntake[] = "ctl1033";
inline constexpr char kLeanness[] = "ctl1034";
}  // namespace breed

// The beef management options.
namespace management {
inline constexpr char kWeaningAge[] = "ctl1072";
inline constexpr char kStockerPeriod[] = "ctl1162";
inline constexpr char kBackgroundingPeriod[] = "ctl1159";
inline constexpr char kFinishingPeriod[] = "ctl1160";
inline constexpr char kWeaningWeight[] = "ctl1082";
inline constexpr char kInitialFinishWeight[] = "ctl1073";
inline constexpr char kFinalFinishWeight[] = "ctl1076";
inline constexpr char kBetaAgonist[] = "ctl1094";
// The grid's check boxes, [option][column]: grazed, grain fed, grain crop
// silage fed, growth implant, ionophore, for the groups of the columns.
inline constexpr const char* kOptionBoxes[5][5] = {{"ctl1074", "ctl1075", "ctl1077", "ctl1078", "ctl1079"},
                                                   {"ctl1092", "ctl1093", "ctl1095", "ctl1096", "ctl1097"},
                                                   {"ctl1098", "ctl1099", "ctl1101", "ctl1102", "ctl1103"},
                                                   {"ctl1080", "ctl1081", "ctl1083", "ctl1084", "ctl1085"},
                                                   {"ctl1086", "ctl1087", "ctl1089", "ctl1090", "ctl1091"}};
}  // namespace management

// The diet crude protein dialog: early, mid and late lactation, dry cows,
// young and older heifers.
namespace diet_protein {
inline constexpr const char* kGroups[6] = {"ctl1192", "ctl1193", "ctl1194", "ctl1195", "ctl1196", "ctl1197"};
// The groups' labels, in the same order.
inline constexpr const char* kLabels[6] = {"ctl1218", "ctl1198", "ctl1199", "ctl1200", "ctl1201", "ctl1202"};
}  // namespace diet_protein

// The assigned diet of backgrounded and finished cattle: forage, grain,
// protein supplements 1 and 2, oil.
namespace diet {
inline constexpr const char* kBackgrounding[5] = {"ctl1221", "ctl1222", "ctl1223", "ctl1224", "ctl1225"};
inline constexpr const char* kFinishing[5] = {"ctl1226", "ctl1202", "ctl1203", "ctl1204", "ctl1205"};
}  // namespace diet

// The feed sheet's feeds page.
namespace feeds {
// Amounts of the produced feeds, and their unit labels.
inline constexpr char kHighQualitySilage[] = "ctl1184";
inline constexpr char kLowQualitySilage[] = "ctl1185";
inline constexpr char kHighQualityHay[] = "ctl1186";
inline constexpr char kLowQualityHay[] = "ctl1187";
inline constexpr char kCornSilage[] = "ctl1188";
inline constexpr char kHighMoistureGrain[] = "ctl1189";
inline constexpr char kDryGrain[] = "ctl1190";
inline constexpr const char* kAmounts[7] = {kHighQualitySilage, kLowQualitySilage, kHighQualityHay, kLowQualityHay,
                                            kCornSilage,        kHighMoistureGrain, kDryGrain};
inline constexpr const char* kAmountUnits[7] = {"ctl1035", "ctl1036", "ctl1037", "ctl1038",
                                                "ctl1039", "ctl1040", "ctl1041"};
// The silo buttons of store pairs 1-2, 3-4, 5-6 and 7-8.
inline constexpr const char* kSiloButtons[4] = {"ctl1163", "ctl1164", "ctl1165", "ctl1166"};
inline constexpr char kCrudeProteinSupplement[] = "ctl1237";
inline constexpr char kUndegradableSupplement[] = "ctl1238";
inline constexpr char kOtherSupplement[] = "ctl1239";
inline constexpr char kCrudeProteinButton[] = "ctl1252";
inline constexpr char kUndegradableButton[] = "ctl1253";
inline constexpr char kOtherButton[] = "ctl1254";
}  // namespace feeds

// The feed sheet's pasture and soil page.
namespace pasture {
inline constexpr char kGrazingAnimals[] = "ctl1274";
inline constexpr char kPastureAvailable[] = "ctl1096";
inline constexpr char kPastureUnit[] = "ctl1097";
inline constexpr char kGrowingSeason[] = "ctl1276";
inline constexpr char kTimeOnPasture[] = "ctl1277";
inline constexpr char kSoilType[] = "ctl1275";
inline constexpr char kSoilAcidity[] = "ctl1278";
inline constexpr char kNitrification[] = "ctl1101";
inline constexpr char kSequestration[] = "ctl1100";
inline constexpr char kSequestrationUnit[] = "ctl1098";
}  // namespace pasture

// The produced feed dialog.
namespace produced_feed {
inline constexpr char kCrudeProtein[] = "ctl1184";
inline constexpr char kDegradableProtein[] = "ctl1185";
inline constexpr char kAdip[] = "ctl1186";
inline constexpr char kNetEnergy[] = "ctl1187";
inline constexpr char kNdf[] = "ctl1188";
inline constexpr char kIrrigation[] = "ctl1189";
}  // namespace produced_feed

// The purchased feeds dialog.
namespace purchased_feed {
inline constexpr char kCrudeProtein[] = "ctl1184";
inline constexpr char kDegradableProtein[] = "ctl1185";
inline constexpr char kAdip[] = "ctl1186";
inline constexpr char kNetEnergy[] = "ctl1187";
inline constexpr char kNdf[] = "ctl1188";
inline constexpr char kMaximumFed[] = "ctl1189";
inline constexpr char kCarbonFootprint[] = "ctl1190";
inline constexpr char kWaterFootprint[] = "ctl1191";
}  // namespace purchased_feed

// The pasture quality dialog.
namespace pasture_quality {
inline constexpr char kCrudeProtein[] = "ctl1184";
inline constexpr char kDegradableProtein[] = "ctl1185";
inline constexpr char kAdip[] = "ctl1186";
inline constexpr char kNetEnergy[] = "ctl1187";
inline constexpr char kTdn[] = "ctl1188";
inline constexpr char kNdf[] = "ctl1189";
inline constexpr char kIrrigation[] = "ctl1190";
}  // namespace pasture_quality

// The silo dialog's dimensions of its first and second silo.
namespace silo {
inline constexpr const char* kDimensions[4] = {"ctl1155", "ctl1156", "ctl1164", "ctl1165"};
}

// A manure system page's controls: the first system's page and the second's
// carry them under different ids.
struct ManureSystemControls {
    const char* collection;
    const char* application;
    const char* manureType;
    const char* incorporation;
    const char* storagePeriod;
    const char* storageType;
    const char* bedding;
    const char* beddingAmount;
    const char* diameter;
    const char* diameterArrows;
    const char* depth;
    const char* depthArrows;
    const char* capacity;
};
inline constexpr ManureSystemControls kFirstSystem{"ctl1165", "ctl1171", "ctl1166", "ctl1084", "ctl1168",
                                                   "ctl1169", "ctl1167", "ctl1172", "ctl1085", "ctl1075",
                                                   "ctl1086", "ctl1073", "ctl1009"};
inline constexpr ManureSystemControls kSecondSystem{"ctl1164", "ctl1165", "ctl1170", "ctl1171", "ctl1178",
                                                    "ctl1179", "ctl1185", "ctl1186", "ctl1180", "ctl1182",
                                                    "ctl1181", "ctl1183", "ctl1184"};

// The first system's page beyond the system's controls.
namespace first_system {
inline constexpr char kSolidsRemoved[] = "ctl1087";
inline constexpr char kDigester[] = "ctl1147";
inline constexpr char kDigesterButton[] = "ctl1146";
}  // namespace first_system

// The second system's page beyond the system's controls.
namespace second_system {
inline constexpr char kShare[] = "ctl1173";
inline constexpr char kPileType[] = "ctl1216";
inline constexpr char kCompostButton[] = "ctl1215";
}  // namespace second_system

// The manure sheet's import and export page.
namespace import_export {
inline constexpr char kImported[] = "ctl1138";
inline constexpr char kImportType[] = "ctl1049";
inline constexpr char kDryMatter[] = "ctl1139";
inline constexpr char kNitrogen[] = "ctl1140";
inline constexpr char kOrganicNitrogen[] = "ctl1141";
inline constexpr char kPhosphorus[] = "ctl1142";
inline constexpr char kPotassium[] = "ctl1143";
inline constexpr char kExported[] = "ctl1144";
inline constexpr char kExportForm[] = "ctl1047";
}  // namespace import_export

// The anaerobic digester dialog.
namespace digester {
inline constexpr char kLeakage[] = "ctl1184";
inline constexpr char kConversion[] = "ctl1185";
inline constexpr char kCapacity[] = "ctl1186";
inline constexpr char kGeneration[] = "ctl1187";
inline constexpr char kRunTime[] = "ctl1188";
inline constexpr char kWaterHeating[] = "ctl1189";
}  // namespace digester

// The compost and windrow dialog's added material.
namespace compost {
inline constexpr char kNitrogen[] = "ctl1186";
inline constexpr char kCarbonNitrogen[] = "ctl1187";
inline constexpr char kMoisture[] = "ctl1188";
inline constexpr char kDensity[] = "ctl1189";
}  // namespace compost

}  // namespace ui_testing::controls
