/*
 * Gives the month index of a day, counting whole thirty-day months from zero.
 */
#pragma once
#include "records/base.h"
/* Integer division, so days 0 to 29 give 0 and day 60 gives 2. */
inline int MonthOfDay(int day) { return day / 30; }
