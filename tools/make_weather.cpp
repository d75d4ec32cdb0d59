// make_weather: writes synthetic weather files (*.wth) for a named site.
//
// Calls: weather_generator.h.
//
//   make_weather --bundled DIR
//       writes the bundled weather files of examples/ into DIR
//   make_weather [--site KEY] [--first-year Y] [--years N] [--record 31|43]
//                [--crlf | --lf] [--wind-kmh] --out FILE
//       writes one file (defaults: dairy_region, 2001, 1 year, 43, CRLF)
//   make_weather --list
//       lists the sites
//
// The same options always give the same bytes.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "tools/weather_generator.h"

namespace {

using namespace weather_generator;

int Usage() {
    std::fputs(
        "usage: make_weather --bundled DIR\n"
        "       make_weather [--site KEY] [--first-year Y] [--years N] [--record 31|43]\n"
        "                    [--crlf | --lf] [--wind-kmh] --out FILE\n"
        "       make_weather --list\n",
        stderr);
    return 2;
}

bool WriteBinary(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_weather: could not write %s\n", path.c_str());
        return false;
    }
    return true;
}

// A whole number in [low, high], or false.
bool ParseNumber(const char* text, int low, int high, int& value) {
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || number < low || number > high) return false;
    value = static_cast<int>(number);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    WeatherFileOptions options;
    std::string out;
    std::string bundledFolder;

    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--list") {
            for (const SiteClimate& site : kSites) std::printf("%-18s %s\n", site.key, site.description);
            return 0;
        } else if (arg == "--bundled" && hasValue) {
            bundledFolder = argv[++i];
        } else if (arg == "--site" && hasValue) {
            options.site = FindSite(argv[++i]);
            if (options.site == nullptr) {
                std::fprintf(stderr, "make_weather: unknown site %s (see --list)\n", argv[i]);
                return 2;
            }
        } else if (arg == "--first-year" && hasValue) {
            if (!ParseNumber(argv[++i], 1900, 2099, options.firstYear)) return Usage();
        } else if (arg == "--years" && hasValue) {
            if (!ParseNumber(argv[++i], 1, 200, options.years)) return Usage();
        } else if (arg == "--record" && hasValue) {
            if (!ParseNumber(argv[++i], 31, 43, options.recordLength)) return Usage();
            if (options.recordLength != 31 && options.recordLength != 43) return Usage();
        } else if (arg == "--crlf") {
            options.crlf = true;
        } else if (arg == "--lf") {
            options.crlf = false;
        } else if (arg == "--wind-kmh") {
            options.windInKmh = true;
        } else if (arg == "--out" && hasValue) {
            out = argv[++i];
        } else {
            return Usage();
        }
    }

    if (!bundledFolder.empty()) {
        for (const BundledFile& bundled : kBundledFiles) {
            const std::string path = bundledFolder + "/" + bundled.fileName;
            if (!WriteBinary(path, MakeBundledFile(bundled))) return 1;
            std::printf("%s\n", path.c_str());
        }
        return 0;
    }
    if (out.empty()) return Usage();
    return WriteBinary(out, MakeWeatherFile(options)) ? 0 : 1;
}
