// A farm for the tests of the breed, management and diet dialogs, whose
// values do not survive display rounding and unit conversion, and the
// record's dialog fields by name.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <cstddef>
#include <cstring>

#include "farmdata/farmrecord.h"
#include "support/ui_support.h"

namespace dialog_testing {

// Every byte is zeroed first, then only the listed members are set. The values are chosen so they
// change when rounded for display or converted between kg and lb.
inline FarmRecord OddDialogFarm(int farmType, int unitSystem) {
    FarmRecord farm;
    // Zeroing the whole object, including any padding between members, lets byte-for-byte
    // comparisons see only what the code writes.
    std::memset(&farm, 0, sizeof farm);
    farm.FarmType = farmType;
    // UnitSystem is an 8-bit member, so the int is narrowed explicitly.
    farm.UnitSystem = static_cast<std::int8_t>(unitSystem);
    // Breed 3 is the column the fields rows address, for example "DairyBreedTable(1,3)".
    farm.Breed = 3;
    farm.TargetMilk = 90.0f;  // the herd sheet's dairy page passes its checks
    // Breed 3's values come out as weight 633.423, milk fat 4.077 (shown as "4.08") and intake
    // 0.9633. Columns 8 and 9 are filled too, even though the dairy dialog gives them no column.
    for (int breed = 1; breed <= 9; ++breed) {
        farm.DairyBreedTable(DairyBreedRow::MatureWeight, breed) = 600.123f + 11.1f * breed;
        farm.DairyBreedTable(DairyBreedRow::MilkFat, breed) = 3.777f + 0.1f * breed;
        farm.DairyBreedTable(DairyBreedRow::IntakeCapacity, breed) = 0.9333f + 0.01f * breed;
    }
    // Beef columns run up to 10, past the beef dialog's known breeds 1–8.
    for (int breed = 1; breed <= 10; ++breed) {
        farm.BeefBreedTable(BeefBreedRow::MatureWeight, breed) = 543.21f + 7.7f * breed;
        farm.BeefBreedTable(BeefBreedRow::PeakMilk, breed) = 8.765f + 0.3f * breed;
        farm.BeefBreedTable(BeefBreedRow::CalfBirthWeight, breed) = 37.777f + 0.4f * breed;
        farm.BeefBreedTable(BeefBreedRow::Maintenance, breed) = 0.9876f + 0.01f * breed;
        farm.BeefBreedTable(BeefBreedRow::FibreCapacity, breed) = 1.0123f + 0.01f * breed;
        farm.BeefBreedTable(BeefBreedRow::Leanness, breed) = 6.6666f + 0.1f * breed;
    }
    farm.ConfinedMethaneAdjustment = 1.0333f;
    farm.GrazingMethaneAdjustment = 0.9777f;
    farm.FeedEfficiencyAdjustment = 1.0111f;
    farm.FeedDigestibilityAdjustment = 0.98765f;
    farm.CattleMortalityFactor = 1.2345f;
    // Options by group; young heifers (group 2) hold 7, which no box shows.
    for (int option = 1; option <= 5; ++option)
        for (int group = 1; group <= 6; ++group)
            farm.BeefManagement(option, group) = group == 2 ? 7 : (option + group) % 2;
    // A flag of 1.0 shows the beta-agonist box ticked, so the first click clears it.
    farm.BetaAgonist = 1.0f;
    farm.BetaAgonistValue = 0.321f;
    farm.WeaningAge = 7;
    farm.StockerPeriod = 4;
    farm.BackgroundingPeriod = 3.3333f;
    farm.FinishingPeriod = 5.5555f;
    farm.WeaningWeight = 222.222f;
    farm.InitialFinishWeight = 311.111f;
    farm.FinalFinishWeight = 577.777f;
    // The diet members are not shown by the breed and management dialogs, but they are part of the
    // bytes compared after every OK.
    for (int group = 1; group <= 6; ++group) farm.DietCrudeProteinTarget(group) = 0.1234f + 0.0111f * group;
    for (int feed = 1; feed <= 5; ++feed) {
        farm.BeefAssignedDiet(1, feed) = 1.2345f * feed;
        farm.BeefAssignedDiet(2, feed) = 1.3579f * feed;
    }
    return farm;
}

// A record member by name, "Table(r,c)" for a table cell: its place, size
// and kind ('i' int32, 'f' float).
struct Member {
    // The member's byte offset from the start of a FarmRecord, which is the same in every record.
    std::size_t offset = 0;
    // The member's kind: 'i' is read as int32 and 'f' as float, and both are taken as 4 bytes by
    // WithMemberOf.
    char kind = 'f';
};

// The offsets are measured inside one static record, which is valid because member layout does not
// depend on the object.
inline Member MemberNamed(const QString& name) {
    static FarmRecord farm{};
    auto at = [](const void* field, char kind) {
        return Member{
            static_cast<std::size_t>(static_cast<const char*>(field) - reinterpret_cast<const char*>(&farm)),
            kind};
    };
    // For example, "BeefManagement(1,3)" becomes "BeefManagement(1,3 ", which splits into
    // "BeefManagement" and "1,3 ", giving row 1 and column 3.
    const QStringList parts = QString(name).replace(')', ' ').split('(');
    if (parts.size() == 2) {
        // cell.value returns an empty string for a missing index, and that converts to 0.
        // DietCrudeProteinTarget uses only the row.
        const QStringList cell = parts[1].split(',');
        const int row = cell.value(0).trimmed().toInt();
        const int column = cell.value(1).trimmed().toInt();
        // The row number goes through AxisAt to select the table's row, and the column is used as
        // given.
        if (parts[0] == "DairyBreedTable") return at(&farm.DairyBreedTable(AxisAt<DairyBreedRow>(row), column), 'f');
        if (parts[0] == "BeefBreedTable") return at(&farm.BeefBreedTable(AxisAt<BeefBreedRow>(row), column), 'f');
        if (parts[0] == "BeefManagement") return at(&farm.BeefManagement(row, column), 'i');
        if (parts[0] == "BeefAssignedDiet") return at(&farm.BeefAssignedDiet(row, column), 'f');
        if (parts[0] == "DietCrudeProteinTarget") return at(&farm.DietCrudeProteinTarget(row), 'f');
    }
    // The map of plain members is built once, on the first call whose name is not a table cell.
    static const QMap<QString, Member> members = {
        {"ConfinedMethaneAdjustment", at(&farm.ConfinedMethaneAdjustment, 'f')},
        {"GrazingMethaneAdjustment", at(&farm.GrazingMethaneAdjustment, 'f')},
        {"FeedEfficiencyAdjustment", at(&farm.FeedEfficiencyAdjustment, 'f')},
        {"FeedDigestibilityAdjustment", at(&farm.FeedDigestibilityAdjustment, 'f')},
        {"CattleMortalityFactor", at(&farm.CattleMortalityFactor, 'f')},
        {"BetaAgonist", at(&farm.BetaAgonist, 'f')},
        {"WeaningAge", at(&farm.WeaningAge, 'i')},
        {"StockerPeriod", at(&farm.StockerPeriod, 'i')},
        {"BackgroundingPeriod", at(&farm.BackgroundingPeriod, 'f')},
        {"FinishingPeriod", at(&farm.FinishingPeriod, 'f')},
        {"WeaningWeight", at(&farm.WeaningWeight, 'f')},
        {"InitialFinishWeight", at(&farm.InitialFinishWeight, 'f')},
        {"FinalFinishWeight", at(&farm.FinalFinishWeight, 'f')},
        {"Breed", at(&farm.Breed, 'i')},
    };
    // A table name not listed above, or any unknown name, ends up here and fails the assertion.
    Q_ASSERT(members.contains(name));
    return members.value(name);
}

// The member's value in a record.
inline double ValueOf(const FarmRecord& farm, const Member& member) {
    // The value is read at the offset according to its kind and widened to double, so the tests
    // compare floats and ints alike.
    return ui_testing::RecordValue(farm, member.offset, member.kind);
}

// `before` with the member's 4 bytes taken from `after`: what a record must
// be when only that member changed.
inline QByteArray WithMemberOf(QByteArray before, const QByteArray& after, const Member& member) {
    // For example, a member at offset 40 gets bytes 40–43 from after and keeps every other byte
    // from before. Both int32 and float members are 4 bytes wide.
    before.replace(int(member.offset), 4, after.mid(int(member.offset), 4));
    return before;
}

}  // namespace dialog_testing
