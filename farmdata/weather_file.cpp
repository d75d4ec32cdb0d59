// The weather file: year count, one model year of daily records, file times.
//
// Called by: the run dialog, start-up and the input selection
// (CountWeatherYears), SimulateFarm (ReadWeatherYear), the input dialog and
// the report writer (FormatFileTime). Calls: platform::ShowMessage,
// numio::Scan / numio::Format, the weather-summary hook.
#include "farmdata/weather_file.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <utility>

#include "farmdata/numio.h"
#include "farmdata/platform.h"

namespace {

// CountWeatherYears reads its two lines in pieces of at most 46 characters,
// ReadWeatherYear in pieces of at most 52.
constexpr int kCountLineLength = 46;
constexpr int kReadLineLength = 52;
// A day's record is read in a piece of at most its length plus this margin.
constexpr int kRecordMargin = 9;

// Characters of the header line before its five numbers.
constexpr int kHeaderSkip = 5;
constexpr int kHeaderValues = 5;

// Header value 4 above this size cannot be a hemisphere flag.
constexpr float kLargestFlag = 1.0e9f;

constexpr int kSouthern = 1;

// The error texts of ReadWeatherYear.
constexpr const char* kOpenError = "Weather file reading problem: 00\nCould not open ";
constexpr const char* kRecordLengthError = "Weather file reading problem: 01\nRecord length";
constexpr const char* kShortValuesError = "Weather file reading problem: 02\nData values per record";
constexpr const char* kLongValuesError = "Weather file reading problem: 03\nData values per record";
constexpr const char* kMissingYearError = "Weather file reading problem: 04\nYear not in file";

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

WeatherSummaryHook& SummaryHook() {
    static WeatherSummaryHook hook;
    return hook;
}

// Reads one line of at most `maxLength` characters into `buffer` (which holds
// maxLength + 1) and returns its length with the line break, or -1 at the end
// of the file.
int ReadPiece(std::FILE* file, char* buffer, int maxLength) {
    if (std::fgets(buffer, maxLength + 1, file) == nullptr) return -1;
    return static_cast<int>(std::strlen(buffer));
}

}  // namespace

int CountWeatherYears(const std::string& fileName, float& headerValue1, float& headerValue3,
                      float& headerValue5) {
    // Reads the header and first record; writes the three header values and
    // SouthernHemisphere.

    // 1. Open in binary mode, so that a line's length counts its line break.
    FileHandle file(std::fopen(fileName.c_str(), "rb"));
    if (!file) return 0;

    // 2. The header: five numbers from its sixth character.
    char header[kCountLineLength + 1];
    const int headerLength = ReadPiece(file.get(), header, kCountLineLength);
    float value[kHeaderValues + 1] = {};
    int valuesRead = 0;
    if (headerLength > kHeaderSkip) {
        valuesRead = numio::Scan(std::string_view(header + kHeaderSkip), "%f %f %f %f %f", &value[1],
                                 &value[2], &value[3], &value[4], &value[5]);
    }

    // 3. The first record gives the record length.
    char record[kCountLineLength + 1];
    const int recordLength = ReadPiece(file.get(), record, kCountLineLength);

    // 6. (read while the file is open) Its size in bytes.
    long size = -1;
    if (std::fseek(file.get(), 0, SEEK_END) == 0) size = std::ftell(file.get());

    // 4. Close.
    file.reset();

    // A file without a whole header, five header numbers and a first record
    // of a known length is no weather file: it holds no years, and the
    // hemisphere and the header values stay as they were.
    if (size >= 0 && size < kWeatherHeaderLength) return 0;
    if (valuesRead < kHeaderValues || !(std::fabs(value[4]) < kLargestFlag)) return 0;
    if (recordLength != kShortWeatherRecord && recordLength != kLongWeatherRecord) return 0;

    headerValue1 = value[1];
    headerValue3 = value[3];
    headerValue5 = value[5];

    // 5. The whole part of header value 4 is the hemisphere flag.
    SouthernHemisphere = static_cast<int>(value[4]);

    // 6. Whole years of 365 records.
    int years = 0;
    if (size >= 0) years = static_cast<int>((size - kWeatherHeaderLength) / (recordLength * 365L));

    // 7. The last year of a southern file lacks its second half.
    if (SouthernHemisphere == kSouthern && years > 0) years -= 1;

    // 8.
    return years;
}

void ReadWeatherYear(const std::string& fileName, GeneralRecord& general, int simulationYear,
                     int firstWeatherYear) {
    // Reads SouthernHemisphere and general.OptionalTableFlags(4); writes the
    // seven daily series of general.WeatherYear (wind only from 43-byte
    // records).
    FileHandle file;
    auto fail = [&file](const std::string& text) {
        platform::ShowMessage(text);
        file.reset();
        throw CUserException();
    };

    // 1. Open in binary mode. A file that is gone by now is an error like any
    //    other: there is no weather to simulate with.
    file.reset(std::fopen(fileName.c_str(), "rb"));
    if (!file) fail(kOpenError + fileName);

    // 2. Header and first record; the first record gives the record length.
    char line[kReadLineLength + kRecordMargin + 1];
    ReadPiece(file.get(), line, kReadLineLength);
    int recordLength = ReadPiece(file.get(), line, kReadLineLength);
    if (recordLength < 0) recordLength = 0;

    // 3. Simulated year y reads file year f + y - 1; a southern model year
    //    starts 182 records into its file year.
    const long long fileYearIndex = static_cast<long long>(simulationYear - 1) + (firstWeatherYear - 1);
    if (fileYearIndex < 0) fail(kMissingYearError);
    long long offset = kWeatherHeaderLength + static_cast<long long>(recordLength) * 365 * fileYearIndex;
    if (SouthernHemisphere == kSouthern)
        offset += static_cast<long long>(kSouthernShiftRecords) * recordLength;

    // 4. Position the file.
    if (std::fseek(file.get(), static_cast<long>(offset), SEEK_SET) != 0) fail(kMissingYearError);

    // 5. The 365 days. A record that cannot be read means the file ends
    //    before the year asked for.
    ::WeatherYear& weather = general.WeatherYear;
    for (int d = 1; d <= kDaysPerYear; ++d) {
        // (Only a 31- or 43-byte record lets the loop go on, so the piece
        // always fits the buffer.)
        recordLength = ReadPiece(file.get(), line, std::min(recordLength, kReadLineLength) + kRecordMargin);
        if (recordLength < 0) fail(kMissingYearError);
        const std::string_view record(line, static_cast<std::size_t>(recordLength));
        if (recordLength == kShortWeatherRecord) {
            const int n = numio::Scan(record, "%f %f %f %f %f", &weather.DateCode(d),
                                      &weather.SolarRadiation(d), &weather.MaxTemperature(d),
                                      &weather.MinTemperature(d), &weather.Precipitation(d));
            if (n < 5) fail(kShortValuesError);
            weather.MeanTemperature(d) = (weather.MaxTemperature(d) + weather.MinTemperature(d)) / 2.0f;
        } else if (recordLength == kLongWeatherRecord) {
            const int n =
                numio::Scan(record, "%f %f %f %f %f %f %f", &weather.DateCode(d), &weather.SolarRadiation(d),
                            &weather.MeanTemperature(d), &weather.MaxTemperature(d),
                            &weather.MinTemperature(d), &weather.Precipitation(d), &weather.Wind(d));
            if (n < 7) fail(kLongValuesError);
        } else {
            fail(kRecordLengthError);
        }
    }

    // 6. Close.
    file.reset();

    // 7. The year's weather summary in the optional file.
    if (general.OptionalTableFlags(4) > 0 && SummaryHook()) SummaryHook()(general);
}

void FormatFileTime(const std::string& fileName, std::string& text) {
    // 1. The file's status.
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(fileName, error);
    if (error) {
        text = " ";
        return;
    }

    // 2. Local calendar time of the last modification.
    const std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(modified));
    const std::tm* local = std::localtime(&seconds);
    if (local == nullptr) {
        text = " ";
        return;
    }
    text = numio::Format("%02d/%02d/%04d %02d:%02d:%02d", local->tm_mon + 1, local->tm_mday,
                         local->tm_year + 1900, local->tm_hour, local->tm_min, local->tm_sec);
}

WeatherSummaryHook SetWeatherSummaryHook(WeatherSummaryHook hook) {
    return std::exchange(SummaryHook(), std::move(hook));
}
