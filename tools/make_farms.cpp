// make_farms: writes the bundled example farm files (*.frm).
//
// Calls: example_farms.h, CNexulFarm::Write.
//
//   make_farms DIR
//       writes the example farms of examples/ into DIR
//
// The farm-file writer writes them, so the same definitions always give the
// same bytes.
#include <cstdio>
#include <string>

#include "farmdata/farm_file.h"
#include "tools/example_farms.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_farms DIR\n", stderr);
        return 2;
    }
    CNexulFarm writer;
    for (const example_farms::ExampleFarm& example : example_farms::kExampleFarms) {
        const std::string path = std::string(argv[1]) + "/" + example.fileName;
        const FarmRecord farm = example.make();
        if (!writer.Write(path, &farm)) return 1;
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
