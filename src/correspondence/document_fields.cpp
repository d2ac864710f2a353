/*
 * Builds the field list of each register once and hands it out whole or by field name. One routine
 * makes both lists and branches where the registers differ. The lists do not change after that, so
 * references and pointers to their fields stay valid while the program runs.
 */
#include "correspondence/document_fields.h"

#include "data/table_layouts.h"

namespace go::correspondence {
namespace {

std::string free(size_t width) {
    return std::string(width, 'X');
}

std::vector<DocumentField> makeFields(Register reg) {
    const bool in = reg == Register::Incoming;
    const data::TableLayout* layout = data::findLayout(in ? "docu_in_base" : "docu_out_base");
    const int i = layout != nullptr ? layout->fieldIndex("app_na1") : -1;
    // The first attachment column gives the width for all four; 80 is used when the layout or the
    // column is not found.
    const size_t appWidth = i >= 0 ? layout->fields[static_cast<size_t>(i)].length : 80;
    std::vector<DocumentField> f;
    // The three flags are chinese, phrases and clipboard, in that order.
    f.push_back({"date", in ? "收文日期" : "發文日期", "999/99/99", false, false, false, 9});
    f.push_back({"no", in ? "收文字號" : "發文字號", "9999", false, false, false, 4});
    // The third field differs in kind: a category on the incoming register, a sub-number on the
    // outgoing one.
    if (in)
        f.push_back({"dept", "類　　別", "9", false, false, false, 1});
    else
        f.push_back({"no_idx", "－", "9", false, false, false, 1});
    // The outgoing name has an empty mask and so becomes a multi-line box, twice as wide as the
    // incoming one.
    if (in)
        f.push_back({"name", "發文機關", free(40), true, true, false, 40});
    else
        f.push_back({"name", "收文機關", "", true, true, false, 80});
    f.push_back({"kind", "文　　別", free(8), true, false, false, 8});
    f.push_back({"content", "事　　由", "", true, true, true, 130});
    f.push_back({"person", "承  辦  人", free(8), true, true, true, 8});
    f.push_back({"note", "備　　考", free(42), true, true, true, 42});
    f.push_back({"append", "附　　件", free(20), true, true, true, 20});
    for (int k = 1; k <= 4; ++k)
        f.push_back({attachmentField(k), "附件 " + std::to_string(k), free(appWidth), true, true,
                     true, appWidth});
    return f;
}

}  // namespace

const std::vector<DocumentField>& documentFields(Register reg) {
    // Both lists are built on the first call, whichever register is asked for.
    static const std::vector<DocumentField> kIn = makeFields(Register::Incoming);
    static const std::vector<DocumentField> kOut = makeFields(Register::Outgoing);
    return reg == Register::Incoming ? kIn : kOut;
}

// Null when this register lacks the field: "no_idx" is found on the outgoing register but not on
// the incoming one.
const DocumentField* findDocumentField(Register reg, const std::string& name) {
    for (const DocumentField& f : documentFields(reg))
        if (f.name == name) return &f;
    return nullptr;
}

std::string attachmentField(int slot) {
    return "app_na" + std::to_string(slot);
}

}  // namespace go::correspondence
