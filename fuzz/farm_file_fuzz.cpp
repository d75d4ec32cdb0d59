// Fuzz target of the farm-file reader: reads the input as a farm file and,
// when it reads, writes the record back and reads that again.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "farmdata/farm_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteInput("input.frm", data, size);
    auto record = std::make_unique<FarmRecord>();
    CNexulFarm farm;
    if (farm.Read(path, record.get())) {
        const std::string copy = (fuzz::Folder() / "copy.frm").string();
        if (farm.Write(copy, record.get())) {
            auto again = std::make_unique<FarmRecord>();
            farm.Read(copy, again.get());
        }
    }
    return 0;
}
