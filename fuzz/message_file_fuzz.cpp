// Fuzz target of the model-message lookup: the input is the message file;
// a few message numbers, a value and a caller text are looked up in it.
#include <cstddef>
#include <cstdint>

#include "farmdata/model_messages.h"
#include "farmdata/platform.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteInput(kMessageFileName, data, size);
    platform::SetProgDir(fuzz::Folder().string() + "/");
    ResetModelMessageState();
    for (int number : {2, 40, 80, 999, -1}) {
        try {
            ModelMessage(number, number == 80 ? 0 : 7, 1, "caller text of some length beyond 27", 36);
        } catch (const CUserException&) {
        }
    }
    return 0;
}
