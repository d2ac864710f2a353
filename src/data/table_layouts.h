#pragma once
// The layouts of every table the program makes: field lists and index tags, held as data in one
// place. The setup writes the templates and the shared tables from them, the association creation
// copies the templates, and the table upgrades remake tables from them.
//
// Widths are bytes of Big5 text. ROC date text is C 9, logical L 1, long text a memo (M), whole
// numbers N with no decimals (money in whole dollars). Page counters that the screens give no
// digit count for are N 5; amount sums that no mask limits are N 9.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/field.h"

namespace go::data {

// One index tag of a compound index: name, key expression and an optional FOR condition.
struct TagDef {
    std::string name;
    std::string key;
    std::string forExpr;
};

struct TableLayout {
    std::string name;  // the table's file name without extension, lower case
    std::vector<xbase::FieldDef> fields;
    std::vector<TagDef> tags;

    // The position of a field (name compared without ASCII case), or -1.
    int fieldIndex(std::string_view field) const;
    bool hasMemo() const;
};

// The templates, in the order the setup writes them: c01_base to c04_base, fee_base, income_base,
// outlay_base, o03_old, subject_base, citem1_base, docu_in_base, docu_out_base, docu_out_base_m.
const std::vector<TableLayout>& templateLayouts();

// The tables shared by all associations: citem, citem1, subject, sentence, bsep, city, and the
// member change log c03bak.
const std::vector<TableLayout>& sharedLayouts();

// A template or shared table by name (compared without ASCII case); nullptr when unknown.
const TableLayout* findLayout(std::string_view name);

// The association kinds whose member template exists ("01" to "04").
const std::vector<std::string>& memberTemplateKinds();

// The six tables of one association: prefix of the table name and the template it is copied from.
// The member table's template depends on the kind: c<kind>_base.
struct AssociationTable {
    std::string prefix;  // "c", "f", "i", "o", "di", "do"
    std::string templateName;
};
std::vector<AssociationTable> associationTables(std::string_view kind);

// The layout of the member, fee, income, outlay and document tables of an association under
// their own names ("c03", ...): the template's fields and tags.
TableLayout associationLayout(const AssociationTable& table, std::string_view code);

// The layout of a table by its name: a template or shared table, or one of the six tables of an
// association of kind `kind` ("c03", "di03", ...). nullopt when the name is none of these.
std::optional<TableLayout> layoutOfTable(std::string_view table, std::string_view kind);

}  // namespace go::data
