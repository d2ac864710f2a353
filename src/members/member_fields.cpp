/*
 * Holds the fixed tables that describe the member screen's fields and answers questions about them
 * by field name. The entry table is written out here, while the list of row fields comes from the
 * layout of c01_base. Each list is built on first use and then shared unchanged, so references and
 * pointers into it stay valid while the program runs. Names are compared exactly, in lower case.
 */
#include "members/member_fields.h"

#include <algorithm>

#include "data/table_layouts.h"
#include "platform/text/big5_text.h"

namespace go::members {
namespace {

std::string xs(size_t n) {
    return std::string(n, 'X');
}

// The order of the entries is the tab order, so moving a line moves the field on the screen. The
// text masks follow the field widths: xs(50) for addr gives fifty X, the width addr also has in
// the exports.
std::vector<MemberField> makeFields() {
    using G = MemberGroup;
    const std::string date = "!99/99/99";
    return {
        {"indx", "會籍編號", G::Basic, "9999", false},
        {"name", "姓　　名", G::Basic, xs(12), true},
        {"inday", "入會日期", G::Basic, date, false},
        {"birday", "出生日期", G::Basic, date, false},
        {"id", "身分證號", G::Basic, "A!99999999", false},
        {"addr", "通訊地址", G::Basic, xs(50), true},
        {"htel", "電　　話", G::Basic, "(##)################", false},
        {"fax", "傳　　真", G::Basic, "(##)#############", false},
        {"idaddr", "戶籍地址", G::Basic, xs(50), true},
        {"email", "Email", G::Basic, xs(50), false},
        {"cellphone", "行動電話", G::Basic, std::string(17, '#'), false},
        {"oname1", "職　　稱", G::Basic, xs(12), true},
        {"mem1", "備　　註", G::Basic, "", true},
        {"bname", "商號名稱", G::Practice, xs(30), true},
        {"bsep", "業　　別", G::Practice, xs(20), true},
        {"baddr", "執業地址", G::Practice, xs(50), true},
        {"otel", "執業電話", G::Practice, "(##)################", false},
        {"ofidno", "許可執照", G::Certificates, xs(12), false},
        {"ofiday", "日期", G::Certificates, date, false},
        {"grad", "畢業學校", G::Certificates, xs(16), true},
        {"grad1", "", G::Certificates, xs(16), true},
        {"gridna", "畢業證書", G::Certificates, xs(12), true},
        {"gridno", "", G::Certificates, xs(12), false},
        {"griday", "日期", G::Certificates, date, false},
        {"passna", "及格證書", G::Certificates, xs(12), true},
        {"passno", "", G::Certificates, xs(12), false},
        {"passdy", "日期", G::Certificates, date, false},
        {"bidna", "職業證書", G::Certificates, xs(12), true},
        {"bidno", "", G::Certificates, xs(12), false},
        {"biday", "日期", G::Certificates, date, false},
        {"del_reason", "退會原因", G::Withdrawal, xs(12), true},
        {"del_date", "退會日期", G::Withdrawal, date, false},
    };
}

}  // namespace

const std::vector<MemberField>& memberEntryFields() {
    static const std::vector<MemberField> kFields = makeFields();
    return kFields;
}

// The pointer leads into the shared table, so the caller must not free it. A name in another
// letter case isn't found.
const MemberField* findMemberField(std::string_view name) {
    for (const MemberField& f : memberEntryFields())
        if (f.name == name) return &f;
    return nullptr;
}

const std::vector<std::string>& memberRowFields() {
    static const std::vector<std::string> kNames = [] {
        std::vector<std::string> names;
        // Without the layout the list is empty, and it stays empty for the rest of the run because
        // the lambda runs once.
        if (const data::TableLayout* layout = data::findLayout("c01_base")) {
            for (const auto& f : layout->fields) {
                std::string n = f.name;
                // The parameter is unsigned char because tolower is undefined for negative values,
                // which a plain char can hold.
                std::transform(n.begin(), n.end(), n.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                names.push_back(std::move(n));
            }
        }
        return names;
    }();
    return kNames;
}

// del_date has the same mask in the entry table but is not in this list, so code that walks the
// list passes it by.
const std::vector<std::string>& memberDateFields() {
    static const std::vector<std::string> kDates = {"inday",  "birday", "ofiday",
                                                    "griday", "passdy", "biday"};
    return kDates;
}

bool offersPhraseList(std::string_view field) {
    static const char* const kFields[] = {"addr",   "idaddr", "bname", "baddr", "grad",
                                          "gridna", "passna", "bidna", "mem1"};
    // field is a string_view, so this compares the characters and not the pointers.
    return std::any_of(std::begin(kFields), std::end(kFields),
                       [&](const char* f) { return field == f; });
}

// These four fields offer the phrase list as well; grad, the three certificate words and mem1
// offer the phrase list alone.
bool offersClipboardMenu(std::string_view field) {
    return field == "addr" || field == "idaddr" || field == "bname" || field == "baddr";
}

}  // namespace go::members
