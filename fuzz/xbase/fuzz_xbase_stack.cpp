// The whole engine over a table made of the input, in a file system in memory: the input holds
// the .dbf, .fpt and .cdx (two little-endian 16-bit lengths, then the three files). The table is
// checked, opened (read only when it does not open for writing), every memo read, a row with a
// memo appended, a row deleted, the table packed and checked again. Any input gives results or
// errors, never a crash, a hang or a write by the read-only open.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/xbase/engine.h"
#include "platform/xbase/table_check.h"
#include "tests/support/power_loss_file_system.h"

namespace {

using go::testing_support::PowerLossFileSystem;
using namespace go::xbase;

const std::string kDir = "/f";

void readEverything(const Table& t) {
    for (uint32_t r = 1; r <= t.recordCount(); ++r)
        for (int f = 0; f < t.schema().fieldCount(); ++f)
            if (isMemoType(t.schema().field(f).type)) (void)t.memo(r, f);
    for (const auto& order : t.orders()) (void)order.entries().size();
}

void writeSome(Table& t) {
    RowWrite row{0, t.blankRecord(), {}};
    for (int f = 0; f < t.schema().fieldCount(); ++f)
        if (isMemoType(t.schema().field(f).type)) row.memos.emplace_back(f, "fuzzed memo text");
    (void)t.commit({row});
    if (t.recordCount() == 0) return;
    RowWrite gone{1, std::string(t.record(1)), {}};
    gone.bytes[0] = kDeletedMark;
    (void)t.commit({gone});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const size_t dbfLength = data[0] | (data[1] << 8);
    const size_t fptLength = data[2] | (data[3] << 8);
    if (4 + dbfLength + fptLength > size) return 0;
    const char* at = reinterpret_cast<const char*>(data) + 4;
    PowerLossFileSystem::Image image;
    image[kDir + "/t.dbf"] = std::string(at, dbfLength);
    if (fptLength) image[kDir + "/t.fpt"] = std::string(at + dbfLength, fptLength);
    if (size > 4 + dbfLength + fptLength)
        image[kDir + "/t.cdx"] =
            std::string(at + dbfLength + fptLength, size - 4 - dbfLength - fptLength);
    PowerLossFileSystem fs(image);
    Engine engine(fs, EngineOptions{false});
    (void)checkTable(fs, kDir + "/t.dbf");
    {
        auto reader = engine.open(kDir, "t", Use::ReadOnly);
        if (reader) readEverything(**reader);
    }
    if (fs.image() != image) std::abort();  // a read-only open wrote
    {
        auto t = engine.open(kDir, "t");
        if (!t) return 0;
        readEverything(**t);
        writeSome(**t);
    }
    (void)engine.pack(kDir, "t");
    (void)checkTable(fs, kDir + "/t.dbf");
    auto again = engine.open(kDir, "t", Use::ReadOnly);
    if (again) readEverything(**again);
    return 0;
}
