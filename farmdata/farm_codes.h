// The codes of the farm record that choose one of a list (a soil type, a
// breed, a manure type...), with the farm-file line and column of each and
// the codes its list holds.
//
// Called by: the run set-up (CheckFarmCodes), tests.
// Calls: FarmFilePlaceOf.
//
// A code outside its list would run the farm as something it is not: the
// model takes many codes as indexes or compares them with one value of the
// list, so 13 as a soil type, or 8 as a dairy breed, runs as another choice
// or as none. Only the codes that the farm uses are checked: a crop farm has
// no herd and no manure handling, the second manure system is used only when
// it takes a share of the manure, and the beef calving month and beef breeds
// belong to beef farms. Codes that the model reads only as 0 or not 0 (the
// beef management switches, acidification...) are not checked.
#pragma once

#include <optional>
#include <string>

#include "farmdata/farmrecord.h"

// A code of the farm record outside its list: where it stands in the farm
// file, what it is ("soil type"), the code, and the codes of its list as
// text ("1 to 12").
struct FarmCodeOutsideList {
    int line = 0;
    int column = 0;
    std::string what;
    long long code = 0;
    std::string allowed;
};

// The first code (in file order) that `farm` uses and that lies outside its
// list, or nothing. The farm type itself is checked by the run set-up first:
// which codes are used depends on it.
std::optional<FarmCodeOutsideList> FirstCodeOutsideList(const FarmRecord& farm);
