/*
 * Holds table structures as data and answers lookups by name. Small helpers make single fields,
 * one function per table lists them, and makeTemplates() and makeShared() join the lists with
 * names and index tags. Each of the two sets is built on first request and kept for the life of
 * the program, so findLayout() can hand out pointers into them. Association tables are not stored:
 * associationLayout() copies a template and renames it, and layoutOfTable() works back from a
 * table name to the template it belongs to.
 */
#include "data/table_layouts.h"

#include "platform/base/ascii.h"

#include <algorithm>

#include "platform/text/big5_text.h"

namespace go::data {
namespace {

using xbase::FieldDef;

// Memo pointers are four bytes in the table variant the engine writes.
constexpr uint16_t kMemoPointerLength = 4;

// Names are written in lower case in the lists below but stored in upper case, so code that looks
// for a field in a layout should compare without case, as fieldIndex() does.
FieldDef text(std::string_view name, uint16_t width) {
    return FieldDef{text::upperAscii(name), 'C', width, 0, 0};
}
// A date is a character field, not the xBase D type. Index keys such as date+no can therefore join
// it to other text without a conversion.
FieldDef date(std::string_view name) {
    return text(name, 9);
}
FieldDef number(std::string_view name, uint16_t digits) {
    return FieldDef{text::upperAscii(name), 'N', digits, 0, 0};
}
FieldDef logical(std::string_view name) {
    return FieldDef{text::upperAscii(name), 'L', 1, 0, 0};
}
FieldDef memo(std::string_view name) {
    return FieldDef{text::upperAscii(name), 'M', kMemoPointerLength, 0, 0};
}

// Members: the same layout for every kind.
std::vector<FieldDef> memberFields() {
    return {text("indx", 4),    text("name", 12),       date("inday"),         date("birday"),
            text("id", 10),     text("addr", 50),       text("htel", 20),      text("fax", 17),
            text("idaddr", 50), text("bname", 30),      text("bsep", 20),      text("baddr", 50),
            text("otel", 20),   text("email", 50),      text("cellphone", 17), text("ofidno", 12),
            date("ofiday"),     text("grad", 16),       text("gridna", 12),    text("gridno", 12),
            date("griday"),     text("passna", 12),     text("passno", 12),    date("passdy"),
            text("bidna", 12),  text("bidno", 12),      date("biday"),         memo("mem1"),
            text("oname1", 12), logical("oname2"),      text("grad1", 16),     logical("del_flag"),
            date("del_date"),   text("del_reason", 12), date("meiday")};
}

std::vector<FieldDef> feeFields() {
    return {text("indx", 4), text("year", 3)};
}

std::vector<FieldDef> incomeFields() {
    return {date("date"),         text("ino", 10),      text("indx", 4),      text("company", 60),
            number("in1", 7),     number("in2", 7),     number("in3", 7),     number("in4", 7),
            number("in7", 7),     number("in8", 6),     number("in9", 6),     number("in10", 6),
            number("in11", 8),    number("in12", 7),    number("in13", 7),    number("total", 8),
            text("note", 40),     number("rptpage", 5), logical("rptflag"),   number("kpage1", 5),
            number("kpage2", 5),  number("kpage3", 5),  number("kpage4", 5),  number("kpage7", 5),
            number("kpage11", 5), number("kpage12", 5), number("kpage13", 5), number("out", 9)};
}

std::vector<FieldDef> outlayFields() {
    return {date("date"),       text("subject", 60),   text("detail", 40),
            number("out", 9),   text("note", 40),      number("rptpage", 5),
            logical("rptflag"), number("kindpage", 5), number("nrptpage", 7)};
}

// The earlier outlay layout: a 40-byte subject and neither page nor voucher number of the
// by-subject report and the new cash outlay voucher.
std::vector<FieldDef> oldOutlayFields() {
    return {date("date"),     text("subject", 40),  text("detail", 40), number("out", 9),
            text("note", 40), number("rptpage", 5), logical("rptflag")};
}

std::vector<FieldDef> subjectFields() {
    return {text("subject", 40), text("year", 3), number("sort_no", 2), number("budget", 9)};
}

std::vector<FieldDef> kindFields() {
    return {text("item_no", 2), text("item_name", 40)};
}

// Used for both the citem1_base template and the shared citem1 table, which also have the same
// tag. The two bytes of dbfname fit the two-digit codes that layoutOfTable() accepts after a
// prefix.
std::vector<FieldDef> associationFields() {
    return {text("item_no", 2),  text("item_name", 40), text("dbfname", 2),  number("money1", 5),
            number("money2", 5), number("money3", 5),   number("money4", 5), text("detail2", 40),
            text("detail3", 40), text("detail4", 40),   text("detail5", 40), text("detail6", 40),
            text("detail7", 40)};
}

// Attachment names hold a 14-byte prefix (yymmdd_NNNN_k_) and the picked file's name.
constexpr uint16_t kAttachmentNameWidth = 80;

// Both registers: the head differs (category or sub-number, width of the name), the rest agrees.
std::vector<FieldDef> documentFields(FieldDef third, uint16_t nameWidth) {
    // The result has 13 fields: four in the head, five common ones and four attachment names. Only
    // the third field and the width of the name vary, so the incoming register has DEPT N 1 and a
    // 40-byte name, the outgoing one NO_IDX C 1 and an 80-byte name.
    std::vector<FieldDef> fields = {date("date"), text("no", 4), std::move(third),
                                    text("name", nameWidth)};
    for (FieldDef f : {text("kind", 8), text("content", 130), text("person", 8), text("note", 42),
                       text("append", 20)}) {
        fields.push_back(std::move(f));
    }
    for (const char* name : {"app_na1", "app_na2", "app_na3", "app_na4"}) {
        fields.push_back(text(name, kAttachmentNameWidth));
    }
    return fields;
}

std::vector<FieldDef> incomingFields() {
    return documentFields(number("dept", 1), 40);
}

std::vector<FieldDef> outgoingFields() {
    return documentFields(text("no_idx", 1), 80);
}

std::vector<FieldDef> categoryFields() {
    return {text("bsep_no", 2), text("bsep", 20)};
}

std::vector<FieldDef> phraseFields() {
    return {text("sentence", 40)};
}

// Address parts: each is a piece of the mailing address after its postal code (at most 47 bytes),
// so the address width holds any of them.
std::vector<FieldDef> cityFields() {
    return {text("record_no", 10), text("name", 12), text("tmp", 50),  number("t2", 3),
            text("city", 50),      text("area", 50), text("road", 50), text("lane", 50),
            text("alley", 50),     text("no", 50),   text("no1", 50),  text("floor", 50),
            number("t1", 3)};
}

// The fields shared with the member layout have the same widths there (bname 30, baddr 50, bsep
// 20, otel 20). Widen them in both places, or a longer member value will not fit the log.
std::vector<FieldDef> changeLogFields() {
    return {text("indx", 4),  text("name", 12), text("bname", 30), text("baddr", 50),
            text("bsep", 20), text("otel", 20), date("cdate")};
}

const std::vector<TagDef> kMemberTags = {{"indx", "indx", ""}};
const std::vector<TagDef> kIncomeTags = {{"date", "date", ""}};
// subject+date joins a 60-byte and a 9-byte field into a 69-byte key, so entries sort by subject
// and then by date text. Changing either width changes the key's length.
const std::vector<TagDef> kOutlayTags = {{"date", "date", ""}, {"subdate", "subject+date", ""}};
// The key is 13 bytes, 9 of date and 4 of number, which orders documents by number within a date.
const std::vector<TagDef> kDocumentTags = {{"dateno", "date+no", ""}};

std::vector<TableLayout> makeTemplates() {
    std::vector<TableLayout> t;
    // Each kind yields one name, such as "c" + "03" + "_base". associationTables() builds the
    // member template's name in the same way, so the two must stay in step.
    for (const std::string& kind : memberTemplateKinds()) {
        t.push_back({"c" + kind + "_base", memberFields(), kMemberTags});
    }
    t.push_back({"fee_base", feeFields(), {}});
    t.push_back({"income_base", incomeFields(), kIncomeTags});
    t.push_back({"outlay_base", outlayFields(), kOutlayTags});
    t.push_back({"o03_old", oldOutlayFields(), {}});
    t.push_back({"subject_base", subjectFields(), {}});
    t.push_back({"citem1_base", associationFields(), {{"citem1", "item_no", ""}}});
    t.push_back({"docu_in_base", incomingFields(), kDocumentTags});
    t.push_back({"docu_out_base", outgoingFields(), kDocumentTags});
    // Same fields and tags as docu_out_base under a second name; associationTables() refers only
    // to the first.
    t.push_back({"docu_out_base_m", outgoingFields(), kDocumentTags});
    return t;
}

std::vector<TableLayout> makeShared() {
    return {
        {"citem", kindFields(), {{"citem", "item_no", ""}}},
        {"citem1", associationFields(), {{"citem1", "item_no", ""}}},
        {"subject", subjectFields(), {}},
        {"sentence", phraseFields(), {}},
        {"bsep", categoryFields(), {{"bsep", "bsep_no", ""}}},
        {"city", cityFields(), {}},
        {"c03bak", changeLogFields(), {}},
    };
}

}  // namespace

// A linear search that returns the first match; the result is -1 for an unknown name, so test it
// before using it as an index.
int TableLayout::fieldIndex(std::string_view field) const {
    for (size_t i = 0; i < fields.size(); ++i) {
        if (equalsIgnoringAsciiCase(fields[i].name, field)) return static_cast<int>(i);
    }
    return -1;
}

// Of the layouts defined here, only the member ones have an M field (mem1), so this is true just
// for them and the association tables copied from them.
bool TableLayout::hasMemo() const {
    return std::any_of(fields.begin(), fields.end(),
                       [](const FieldDef& f) { return f.type == 'M'; });
}

const std::vector<std::string>& memberTemplateKinds() {
    static const std::vector<std::string> kKinds = {"01", "02", "03", "04"};
    return kKinds;
}

const std::vector<TableLayout>& templateLayouts() {
    // Built on the first call from the tag constants above, so that call must come after this
    // file's static initialisation, not from a static initialiser in another file.
    static const std::vector<TableLayout> kTemplates = makeTemplates();
    return kTemplates;
}

const std::vector<TableLayout>& sharedLayouts() {
    static const std::vector<TableLayout> kShared = makeShared();
    return kShared;
}

// The returned pointer aims into the static lists, which are never changed after they are built,
// so it stays valid and must not be freed. No name occurs in both lists, so the search order does
// not affect the result.
const TableLayout* findLayout(std::string_view name) {
    for (const auto* list : {&templateLayouts(), &sharedLayouts()}) {
        for (const TableLayout& layout : *list) {
            if (equalsIgnoringAsciiCase(layout.name, name)) return &layout;
        }
    }
    return nullptr;
}

// The kind is put into the member template's name unchecked; it should be one of
// memberTemplateKinds(), since findLayout() knows no other member template.
std::vector<AssociationTable> associationTables(std::string_view kind) {
    return {{"c", "c" + std::string(kind) + "_base"},
            {"f", "fee_base"},
            {"i", "income_base"},
            {"o", "outlay_base"},
            {"di", "docu_in_base"},
            {"do", "docu_out_base"}};
}

TableLayout associationLayout(const AssociationTable& table, std::string_view code) {
    TableLayout layout;
    // The template is copied before its name is replaced, so the shared original stays as it was.
    // Prefix "di" and code "03" give a layout named di03 with the fields and tags of docu_in_base.
    // If the template is unknown, fields and tags stay empty.
    if (const TableLayout* base = findLayout(table.templateName)) layout = *base;
    layout.name = table.prefix + std::string(code);
    return layout;
}

std::optional<TableLayout> layoutOfTable(std::string_view table, std::string_view kind) {
    // Fixed names come first, so c03bak and o03_old are found here and never tested as a prefix
    // and code.
    if (const TableLayout* layout = findLayout(table)) return *layout;
    for (const AssociationTable& t : associationTables(kind)) {
        // The length must be the prefix plus two, which tells the prefixes apart and makes code[0]
        // and code[1] below valid. For "di03", the prefix "c" needs three characters and is passed
        // over; "di" needs four and matches, leaving "03". For "c03" the kind decides the fields:
        // kind "02" takes them from c02_base.
        if (table.size() != t.prefix.size() + 2 ||
            !equalsIgnoringAsciiCase(table.substr(0, t.prefix.size()), t.prefix)) {
            continue;
        }
        const std::string_view code = table.substr(t.prefix.size());
        if (code[0] < '0' || code[0] > '9' || code[1] < '0' || code[1] > '9') continue;
        // The name is rebuilt from the lower-case prefix, so "DI03" comes back as di03.
        return associationLayout(t, code);
    }
    return std::nullopt;
}

}  // namespace go::data
