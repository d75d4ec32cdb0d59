// Hourly air temperature: spreads a day's maximum and minimum over the 24
// hours, lowest towards the early morning, highest in the afternoon and
// falling in the evening towards the next day's minimum.
//
// Called by: the barn floors, liquid storage and pasture deposits.
// Calls: nothing. Keeps no state.
#pragma once

// Air temperature of `hour` (1-24) of `day` (1-365) of the current
// WeatherYear [degC]. Hours 15-24 fall towards the next day's minimum; day
// 365 takes day 1 of the same year as its next day.
float HourlyAirTemperature(const int& day, const int& hour);
