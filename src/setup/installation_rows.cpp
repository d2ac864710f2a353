/*
 * Builds the rows of four tables in memory and leaves writing them to the caller. Each row
 * function finds its table's layout by name and runs one RowBuilder over it, from start() to
 * take() for each row. Text that is already in Big5 goes in through big5(), UTF-8 text through
 * utf8(). The list of association kinds also supplies the default association name.
 */
#include "setup/installation_rows.h"

#include <string>

#include "data/row_builder.h"
#include "data/table_layouts.h"
#include "setup/demo_vocabulary.h"

namespace go::setup {

const std::vector<AssociationKind>& associationKinds() {
    // The first entry is the fallback of defaultAssociationName, so its place matters.
    // findAssociationKind returns pointers into this list, which stay valid because it is static
    // and const.
    static const std::vector<AssociationKind> k = {
        {"01", "中華民國藥師公會全國聯合會", "藥師公會"},
        {"02", "中華民國藥劑生公會全國聯合會", "藥劑生公會"},
        {"03", "中華民國中醫師公會全國聯合會", "中醫師公會"},
        {"04", "中華民國藥師職業工會全國聯合會", "藥師職業工會"},
    };
    return k;
}

const AssociationKind* findAssociationKind(const std::string& code) {
    for (const AssociationKind& k : associationKinds()) {
        if (k.code == code) return &k;
    }
    return nullptr;
}

// "03" gives "台北市中醫師公會". An unknown code is no error: it gets the first kind's wording, "台北市藥師公會".
std::string defaultAssociationName(const std::string& kind) {
    const AssociationKind* k = findAssociationKind(kind);
    return "台北市" + (k ? k->members : associationKinds().front().members);
}

TableRows kindRows() {
    TableRows out{"citem", {}};
    // The layout is dereferenced without a test, so the name must be one that findLayout knows.
    // The same holds for the other row functions.
    RowBuilder row(*findLayout("citem"));
    for (const AssociationKind& k : associationKinds()) {
        // The codes are plain digits, which have the same bytes in Big5 as in UTF-8, so they can
        // go in through big5().
        out.rows.push_back(row.start().big5("item_no", k.code).utf8("item_name", k.name).take());
    }
    return out;
}

TableRows catalogueRows(const std::string& kind, const std::string& nameBig5) {
    TableRows out{"citem1", {}};
    RowBuilder row(*findLayout("citem1"));
    // The kind and the association code are separate fields: a new directory of kind "01" gets
    // item_no "01" but dbfname "03". The name must reach this function already encoded, as big5()
    // is used for it.
    out.rows.push_back(row.start()
                           .big5("item_no", kind)
                           .big5("item_name", nameBig5)
                           .big5("dbfname", kFirstAssociationCode)
                           .number("money1", 2400)
                           .number("money2", 3000)
                           .number("money3", 1200)
                           .number("money4", 500)
                           .utf8("detail2", "郵資")
                           .utf8("detail3", "文具用品")
                           .utf8("detail4", "影印費")
                           .utf8("detail5", "電話費")
                           .utf8("detail6", "水電費")
                           .utf8("detail7", "計程車資")
                           .take());
    return out;
}

TableRows categoryRows() {
    TableRows out{"bsep", {}};
    RowBuilder row(*findLayout("bsep"));
    for (const demo::Category& c : demo::standardCategories()) {
        out.rows.push_back(row.start().big5("bsep_no", c.code).utf8("bsep", c.name).take());
    }
    return out;
}

TableRows phraseRows() {
    static const std::vector<const char*> kPhrases = {
        "台北市政府衛生局",
        "衛生福利部",
        "衛生福利部食品藥物管理署",
        "衛生福利部中央健康保險署",
        "中華民國藥師公會全國聯合會",
        "檢送",
        "請查照",
        "如說明",
        "敬請踴躍參加",
        "請轉知所屬會員",
        "台北醫學大學",
        "嘉南藥理科技大學",
        "理監事聯席會議",
        "會員大會",
    };
    TableRows out{"sentence", {}};
    RowBuilder row(*findLayout("sentence"));
    for (const char* p : kPhrases) out.rows.push_back(row.start().utf8("sentence", p).take());
    return out;
}

}  // namespace go::setup
