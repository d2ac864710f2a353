// Any bytes given to the table reader give a table or an error, never a crash, a hang or an
// allocation beyond the input's size: the header is parsed, and for a good header every record's
// every field is decoded as the engine reads it, memo pointers included.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/xbase/dbf_format.h"
#include "platform/xbase/field_value.h"
#include "platform/xbase/table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace go::xbase;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto header = parseDbfHeader(bytes, "fuzz.dbf");
    if (!header) return 0;
    const DbfHeader& h = *header;
    if (h.offsets.size() != h.fields.size() || h.nullBits.size() != h.fields.size()) std::abort();
    const FieldList schema(h.fields);
    const size_t held = (size - h.headerLength) / h.recordLength;
    const size_t count = held < h.recordCount ? held : h.recordCount;
    for (size_t r = 0; r < count; ++r) {
        const RecordView row(h, schema,
                             bytes.substr(h.headerLength + r * h.recordLength, h.recordLength));
        for (int f = 0; f < schema.fieldCount(); ++f) {
            const std::string_view raw = row.raw(f);
            if (raw.size() != schema.field(f).length) std::abort();
            Value v = decodeField(schema.field(f), raw);
            // What decodes encodes back into the same width.
            if (schema.field(f).type == 'C' || schema.field(f).type == 'L') {
                auto again = encodeField(schema.field(f), v);
                if (again && again->size() != raw.size()) std::abort();
            }
        }
    }
    // A rebuilt header for the same fields parses to the same layout.
    auto layout = layoutDbfHeader(kTypeNewer, h.codePage, h.fields, false);
    if (layout) {
        auto back = parseDbfHeader(buildDbfHeader(*layout), "again.dbf");
        if (!back || back->recordLength != layout->recordLength) std::abort();
    }
    return 0;
}
