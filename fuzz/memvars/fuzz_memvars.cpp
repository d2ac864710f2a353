// Any bytes given to the saved-variables reader give a file or an error, never a crash; what it
// reads serializes and reads back to the same variables.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/memvars/mem_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto file = go::memvars::parseMemFile(bytes, "fuzz.mem");
    if (!file) return 0;
    auto again = go::memvars::parseMemFile(go::memvars::serializeMemFile(*file), "again.mem");
    if (!again || again->vars.size() != file->vars.size()) std::abort();
    for (size_t i = 0; i < file->vars.size(); ++i)
        if (again->vars[i].text != file->vars[i].text) std::abort();
    return 0;
}
