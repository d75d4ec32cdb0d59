// The weather file: counting its years, reading one model year of daily
// weather into GENERAL, and the modification time of a file.
//
// Called by: the run dialog, start-up and the input selection
// (CountWeatherYears), SimulateFarm (ReadWeatherYear every simulated year).
// Nothing in the program calls FormatFileTime; it stays the file layer's
// service for a file's modification time. Calls: platform::ShowMessage,
// numio::Scan, AppendWarningLine.
//
// A weather file (*.wth) is read in binary mode. Its first line, the header,
// is 37 bytes long with its line break; after 5 skipped characters it holds
// five numbers: 1 latitude [deg] and 3 elevation [m] are handed to the
// caller, 2 longitude [deg] is not used, the whole part of 4 is the
// southern-hemisphere flag (1 southern) and 5 is the nitrogen concentration
// of rain [mg/L]. Then one record line per day, 365 a
// year, all of the length of the first record, line break included:
//
//   31 bytes: date code, solar radiation, maximum, minimum temperature,
//             precipitation (no mean temperature, no wind)
//   43 bytes: date code, solar radiation, mean, maximum, minimum temperature,
//             precipitation, wind
//
// Date code YYDDD (two-digit year, day of year), radiation [MJ/m2/day],
// temperatures [degC], precipitation [mm/day]. Years have no leap day. In a
// southern-hemisphere file every model year starts 182 records after the
// start of its file year, so that it runs from July to June.
#pragma once

#include <string>

#include "records/records.h"

// Length of the header line [bytes, line break included].
inline constexpr int kWeatherHeaderLength = 37;
// The two record lengths [bytes, line break included].
inline constexpr int kShortWeatherRecord = 31;
inline constexpr int kLongWeatherRecord = 43;
// Records skipped at the start of each file year of a southern file.
inline constexpr int kSouthernShiftRecords = 182;

// 1 for a southern-hemisphere weather file, else the header's flag (0 for a
// northern file). Set by CountWeatherYears only, for the last file it read
// successfully; read by ReadWeatherYear, the optional tables and the plots.
inline int SouthernHemisphere = 0;

// Reads the header and the first record of the weather file and returns the
// number of whole model years it holds (one less for a southern file). Sets
// the latitude, the elevation and the nitrogen in rain (header values 1, 3
// and 5) and SouthernHemisphere. Returns 0 and changes
// nothing when the file is not a regular file (a FIFO is never opened), cannot
// be opened, is too short for its header, has a header without five numbers,
// with a sixth, with a station code that cuts into a number, with a value no
// site can have (latitude -90 to 90 degrees, longitude -360 to 360,
// elevation -500 to 8849 m, a hemisphere flag whose whole part is 0 or 1,
// nitrogen in rain 0 to 50 mg/L, each finite) or of another length than 37
// bytes, or a first record that is neither 31 nor 43 bytes long.
int CountWeatherYears(const std::string& fileName, float& latitude, float& elevation,
                      float& rainNitrogen);

// The same, and in `problem` why the file holds no year a run can use, as
// the run's refusal says it ("The weather file NAME ..."): it was not found,
// is not a regular file, cannot be opened, had its CR LF line ends converted
// to LF or its LF line ends to CR LF, has a damaged header (naming the value,
// the value too many, the station code or the header's length), has a first
// record of neither record length (naming its length), or holds no whole
// year. Empty when the result is above 0.
int CountWeatherYears(const std::string& fileName, float& latitude, float& elevation,
                      float& rainNitrogen, std::string& problem);

// What a run that simulates model years `firstYear` to `lastYear` (from 1)
// of the weather file `fileName` says in the warning file when the file ends
// within a year: the year is not counted, so the run takes the whole years
// before it, which are other years than the file's last ones. The text
// names the file as `shownName`, the days of the part year and their lines,
// a last line cut short by its line and length, blank lines after them by
// their lines, and the years the run takes, by their place in the file and
// by the calendar years of their date codes ("(2021 and 2022)", "(July 2021
// to June 2023)" in a southern file). A file that ends with whole years and
// blank lines after them is said to, the run leaving the blank lines out.
// Empty when the file ends with a whole year, cannot be read, or its whole
// years do not end at a line break (a record of another length moved them;
// reading the years names it).
std::string PartYearWarning(const std::string& fileName, const std::string& shownName, int firstYear,
                            int lastYear);

// Reads the 365 daily records of simulated year `simulationYear` (from 1)
// into general.WeatherYear: file year firstWeatherYear + simulationYear - 1
// (both counted from 1), shifted by half a year in a southern file. A file
// that cannot be opened, is not a regular
// file or cannot be read shows a "Weather file reading problem" message and
// throws CUserException. Every damaged day is named by its date code (when it
// can be read) and its line, and the column at fault: a header that is not
// 37 bytes long or a record of another length than the first (01: the
// column that is no number or missing, the place of values too many, else
// the record's length), a column that is no number or missing or values too
// many (02, 03), a file that ends before the year does (04, naming the line
// it ends before), a value that is not finite or lies beyond the world's
// weather records (05: solar radiation 0-48.3 MJ/m2, temperatures -89.2 to
// 56.7 C, precipitation 0-1825 mm, wind 0-113.3 km/h), and a day that does
// not follow the day before it (06: a year of 364 or 366 days, or a model
// year that does not start on day 1, 183 in a southern file). A NUL byte or
// another control character in a record is named by its byte (02, 03).
// Since a year is found by its byte offset, a fault met in the year is
// first traced to the records before it: a record of another length there
// that moved the year (01), or a day missing or repeated there when the
// year does not start on its first day (06), is named instead, at its own
// line. A day whose mean or minimum temperature lies above its maximum is
// read as it stands; the year then appends one line to the warning file,
// "Year <simulationYear>: ", the first such day with its line, and their
// count when there are more.
void ReadWeatherYear(const std::string& fileName, GeneralRecord& general, int simulationYear,
                     int firstWeatherYear);

// The last-modification time of a file as "MM/DD/YYYY hh:mm:ss" in local
// time, or a single blank when the file's status cannot be read. Nothing in
// the program calls it.
void FormatFileTime(const std::string& fileName, std::string& text);
