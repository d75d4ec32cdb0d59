// make_sound: writes the start-up sound of the application.
//
// Calls: start_sound.h.
//
//   make_sound DIR
//       writes DIR/CowMoo.wav (the same bytes every time)
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/start_sound.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_sound DIR\n", stderr);
        return 2;
    }
    const std::string path = std::string(argv[1]) + "/" + start_sound::kFileName;
    std::ofstream out(path, std::ios::binary);
    out << start_sound::MakeWaveFile();
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_sound: could not write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
