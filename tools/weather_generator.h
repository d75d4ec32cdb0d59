// Deterministic synthetic daily weather, written as weather files (*.wth).
//
// Called by: tools/make_weather.cpp (the bundled files in examples/) and the
// weather-file tests. Calls: numio::Format.
//
// Each site has a climate: a seasonal cycle of temperature, diurnal range,
// precipitation and wind, and its latitude for the sun. Day by day the
// generator draws
//   - wet or dry from a two-state Markov chain (rain comes in spells), with a
//     seasonally varying wet-day share, and an exponential rain amount whose
//     mean follows the seasonal precipitation;
//   - a temperature anomaly that persists from day to day (first-order
//     autoregression), larger in the cold season;
//   - the sky: extraterrestrial radiation from latitude and day (the usual
//     solar geometry), times a clear-sky factor for the elevation, times a
//     cloud factor that is low on wet days; the diurnal range shrinks under
//     cloud;
//   - wind from a persistent log-normal anomaly around a seasonal mean,
//     somewhat stronger on wet days.
// The random numbers come from a fixed SplitMix64 stream and normal deviates
// are sums of twelve uniforms, so a site and its options always give the same
// bytes. Values are rounded to tenths before they are written.
//
// Wind is written in m/s, the unit the manure chain's surface-flux formulas
// take it in; WeatherFileOptions::windInKmh writes km/h instead.
#pragma once

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "farmdata/numio.h"

namespace weather_generator {

// The climate of a site.
struct SiteClimate {
    const char* key;   // name on the command line
    const char* code;  // exactly five characters; opens the header line
    const char* description;
    float latitude;                  // [deg], negative in the southern hemisphere
    float longitude;                 // [deg], negative west of Greenwich
    float elevation;                 // [m]
    float rainNitrogen;              // nitrogen in rain [mg N/L]
    float meanTemperature;           // annual mean of the daily mean [degC]
    float temperatureAmplitude;      // warmest normal day minus the annual mean [degC]
    int warmestDay;                  // day of the year of the warmest normal day
    float summerRange;               // mean diurnal range in the warmest season [degC]
    float winterRange;               // mean diurnal range in the coldest season [degC]
    float annualPrecipitation;       // [mm/year]
    float precipitationSeasonality;  // relative amplitude of the mean daily precipitation
    int wettestDay;                  // day of the year of the wettest normal day
    float wetDayShare;               // share of days with precipitation
    float wetPersistence;            // probability that a wet day follows a wet day
    float meanWind;                  // [m/s at 2 m]
    float windSeasonality;           // relative amplitude of the mean wind
    int windiestDay;                 // day of the year of the windiest normal day
    std::uint64_t seed;
};

// The named sites.
inline constexpr SiteClimate kSites[] = {
    // A humid-continental dairy region of the northern lake plains: cold
    // winters with snow, warm wet summers, about 860 mm a year.
    {.key = "dairy_region",
     .code = "LKPLN",
     .description = "Lake plains dairy region (northern, temperate)",
     .latitude = 43.60f,
     .longitude = -89.40f,
     .elevation = 300.0f,
     .rainNitrogen = 0.90f,
     .meanTemperature = 7.6f,
     .temperatureAmplitude = 13.4f,
     .warmestDay = 200,
     .summerRange = 12.0f,
     .winterRange = 8.5f,
     .annualPrecipitation = 860.0f,
     .precipitationSeasonality = 0.35f,
     .wettestDay = 185,
     .wetDayShare = 0.33f,
     .wetPersistence = 0.58f,
     .meanWind = 3.8f,
     .windSeasonality = 0.18f,
     .windiestDay = 80,
     .seed = 0x5eed0001u},
    // A maritime pasture region of the southern mid-latitudes: mild, wetter
    // in winter (July), about 1200 mm a year.
    {.key = "southern_pasture",
     .code = "SPAST",
     .description = "Southern pasture region (maritime, temperate)",
     .latitude = -37.80f,
     .longitude = 175.30f,
     .elevation = 60.0f,
     .rainNitrogen = 0.50f,
     .meanTemperature = 13.8f,
     .temperatureAmplitude = 4.8f,
     .warmestDay = 35,
     .summerRange = 10.5f,
     .winterRange = 8.0f,
     .annualPrecipitation = 1200.0f,
     .precipitationSeasonality = 0.25f,
     .wettestDay = 200,
     .wetDayShare = 0.42f,
     .wetPersistence = 0.62f,
     .meanWind = 3.2f,
     .windSeasonality = 0.12f,
     .windiestDay = 250,
     .seed = 0x5eed0002u},
};

inline const SiteClimate* FindSite(std::string_view key) {
    for (const SiteClimate& site : kSites) {
        if (key == site.key) return &site;
    }
    return nullptr;
}

// What to write.
struct WeatherFileOptions {
    const SiteClimate* site = &kSites[0];
    int firstYear = 2001;    // calendar year of the first file year
    int years = 1;           // file years of 365 records
    int recordLength = 43;   // 31 or 43 bytes, line break included
    bool crlf = true;        // line breaks "\r\n", else "\n"
    bool windInKmh = false;  // wind in km/h instead of m/s
};

// The bundled weather files of examples/ and how they are made.
struct BundledFile {
    const char* fileName;
    const char* siteKey;
    int firstYear;
    int years;
    int recordLength;
    bool crlf;
};

inline constexpr BundledFile kBundledFiles[] = {
    // The weather file the example farms name: 26 years, the most a run can use.
    {"dairy_region.wth", "dairy_region", 1998, 26, 43, true},
    {"dairy_region_31.wth", "dairy_region", 2019, 5, 31, false},
    // Six file years give five model years from July to June.
    {"southern_pasture.wth", "southern_pasture", 2018, 6, 43, true},
};

// One day of weather, in the file's units (wind in m/s).
struct Day {
    int dateCode;  // YYDDD
    double solarRadiation;
    double meanTemperature;
    double maxTemperature;
    double minTemperature;
    double precipitation;
    double wind;
};

// The day-by-day weather of one site.
class Generator {
public:
    explicit Generator(const SiteClimate& site) : site_(site), state_(site.seed) {}

    // The next day, day `dayOfYear` (1-365) of calendar year `year`.
    Day Next(int year, int dayOfYear) {
        const double seasonTemperature = Cycle(dayOfYear, site_.warmestDay);  // 1 at the warmest
        const double warmth = 0.5 * (seasonTemperature + 1.0);                // 0 coldest .. 1 warmest

        // Wet or dry, and how much.
        const double seasonRain = Cycle(dayOfYear, site_.wettestDay);
        const double wetShare = std::clamp(
            site_.wetDayShare * (1.0 + 0.5 * site_.precipitationSeasonality * seasonRain), 0.05, 0.65);
        const double wetAfterDry = wetShare * (1.0 - site_.wetPersistence) / (1.0 - wetShare);
        const bool wet = Uniform() < (wetYesterday_ ? site_.wetPersistence : wetAfterDry);
        wetYesterday_ = wet;
        double precipitation = 0.0;
        if (wet) {
            const double meanDaily =
                site_.annualPrecipitation / 365.0 * (1.0 + site_.precipitationSeasonality * seasonRain);
            const double meanWetDay = meanDaily / wetShare;
            precipitation = std::clamp(-meanWetDay * std::log(Uniform()), 0.2, 150.0);
        }

        // Temperature anomaly, persistent, wider in the cold season.
        const double spread = kColdSpread - (kColdSpread - kWarmSpread) * warmth;
        anomaly_ = kTemperaturePersistence * anomaly_ +
                   spread * std::sqrt(1.0 - kTemperaturePersistence * kTemperaturePersistence) * Normal();
        const double dayMean =
            site_.meanTemperature + site_.temperatureAmplitude * seasonTemperature + anomaly_;

        // Sky: clear-sky radiation and the day's cloud factor.
        const double cloudFactor = wet ? std::clamp(0.36 + 0.12 * Normal(), 0.12, 0.80)
                                       : std::clamp(0.74 + 0.12 * Normal(), 0.30, 0.98);
        const double clearSky = (0.75 + 2.0e-5 * site_.elevation) * ExtraterrestrialRadiation(dayOfYear);
        const double solarRadiation = clearSky * cloudFactor;

        // Diurnal range: narrower under cloud; the daily mean lies a little
        // below the midpoint of maximum and minimum.
        const double baseRange = site_.winterRange + (site_.summerRange - site_.winterRange) * warmth;
        const double range = std::clamp(baseRange * (0.45 + 0.75 * cloudFactor) + 0.8 * Normal(), 1.5, 25.0);
        const double maxTemperature = dayMean + 0.53 * range;
        const double minTemperature = dayMean - 0.47 * range;

        // Wind.
        windAnomaly_ =
            kWindPersistence * windAnomaly_ + std::sqrt(1.0 - kWindPersistence * kWindPersistence) * Normal();
        const double seasonWind =
            site_.meanWind * (1.0 + site_.windSeasonality * Cycle(dayOfYear, site_.windiestDay));
        const double wind =
            std::clamp(seasonWind * std::exp(0.32 * windAnomaly_ - 0.05) * (wet ? 1.15 : 1.0), 0.3, 20.0);

        return Day{(year % 100) * 1000 + dayOfYear,
                   solarRadiation,
                   dayMean,
                   maxTemperature,
                   minTemperature,
                   precipitation,
                   wind};
    }

private:
    static constexpr double kPi = 3.14159265358979323846;
    static constexpr double kTemperaturePersistence = 0.72;
    static constexpr double kColdSpread = 3.6;  // [degC]
    static constexpr double kWarmSpread = 2.4;  // [degC]
    static constexpr double kWindPersistence = 0.55;
    static constexpr double kSolarConstant = 0.0820;  // [MJ/m2/min]

    // cos of the season: 1 on day `peak`, -1 half a year later.
    static double Cycle(int day, int peak) { return std::cos(2.0 * kPi * (day - peak) / 365.0); }

    // Daily radiation at the top of the atmosphere [MJ/m2/day].
    double ExtraterrestrialRadiation(int day) const {
        const double phi = site_.latitude * kPi / 180.0;
        const double inverseDistance = 1.0 + 0.033 * std::cos(2.0 * kPi * day / 365.0);
        const double declination = 0.409 * std::sin(2.0 * kPi * day / 365.0 - 1.39);
        const double sunsetAngle = std::acos(std::clamp(-std::tan(phi) * std::tan(declination), -1.0, 1.0));
        return 24.0 * 60.0 / kPi * kSolarConstant * inverseDistance *
               (sunsetAngle * std::sin(phi) * std::sin(declination) +
                std::cos(phi) * std::cos(declination) * std::sin(sunsetAngle));
    }

    // SplitMix64.
    std::uint64_t NextBits() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15u);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return z ^ (z >> 31);
    }
    // Uniform in (0, 1).
    double Uniform() { return (static_cast<double>(NextBits() >> 11) + 0.5) * 0x1.0p-53; }
    // Approximately standard normal: the sum of twelve uniforms, less 6.
    double Normal() {
        double sum = 0.0;
        for (int i = 0; i < 12; ++i) sum += Uniform();
        return sum - 6.0;
    }

    const SiteClimate& site_;
    std::uint64_t state_;
    bool wetYesterday_ = false;
    double anomaly_ = 0.0;
    double windAnomaly_ = 0.0;
};

// A value rounded to tenths, as written (never "-0.0").
inline double Tenths(double value) {
    const double rounded = std::round(value * 10.0) / 10.0;
    return rounded == 0.0 ? 0.0 : rounded;
}

inline const char* LineBreak(bool crlf) {
    return crlf ? "\r\n" : "\n";
}

// The 37-byte header line: site code, latitude, longitude, elevation,
// southern-hemisphere flag, nitrogen in rain. A file with LF line breaks
// widens the last number by the byte the line break saves.
inline std::string HeaderLine(const SiteClimate& site, bool crlf) {
    const int southern = site.latitude < 0.0f ? 1 : 0;
    std::string line = numio::Format("%-5s%7.2f%7.2f%7.1f%3d", site.code, site.latitude, site.longitude,
                                     site.elevation, southern);
    line += numio::Format(crlf ? "%6.2f" : "%7.2f", site.rainNitrogen);
    line += LineBreak(crlf);
    assert(line.size() == 37);
    return line;
}

// One record line of 31 or 43 bytes. With LF line breaks the first value
// after the date code is one character wider.
inline std::string RecordLine(const Day& day, int recordLength, bool crlf, bool windInKmh) {
    std::string line = numio::Format("%05d", day.dateCode);
    line += numio::Format(crlf ? "%6.1f" : "%7.1f", Tenths(day.solarRadiation));
    if (recordLength == 43) line += numio::Format("%6.1f", Tenths(day.meanTemperature));
    line += numio::Format("%6.1f%6.1f%6.1f", Tenths(day.maxTemperature), Tenths(day.minTemperature),
                          Tenths(day.precipitation));
    if (recordLength == 43) line += numio::Format("%6.1f", Tenths(windInKmh ? 3.6 * day.wind : day.wind));
    line += LineBreak(crlf);
    assert(static_cast<int>(line.size()) == recordLength);
    return line;
}

// The whole weather file: the header and 365 records for each year.
inline std::string MakeWeatherFile(const WeatherFileOptions& options) {
    assert(options.recordLength == 31 || options.recordLength == 43);
    Generator generator(*options.site);
    std::string file = HeaderLine(*options.site, options.crlf);
    file.reserve(file.size() + static_cast<std::size_t>(options.years) * 365 * options.recordLength);
    for (int y = 0; y < options.years; ++y) {
        for (int d = 1; d <= 365; ++d) {
            file += RecordLine(generator.Next(options.firstYear + y, d), options.recordLength, options.crlf,
                               options.windInKmh);
        }
    }
    return file;
}

// The contents of a bundled file.
inline std::string MakeBundledFile(const BundledFile& bundled) {
    WeatherFileOptions options;
    options.site = FindSite(bundled.siteKey);
    options.firstYear = bundled.firstYear;
    options.years = bundled.years;
    options.recordLength = bundled.recordLength;
    options.crlf = bundled.crlf;
    return MakeWeatherFile(options);
}

}  // namespace weather_generator
