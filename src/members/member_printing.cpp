#include "members/member_printing.h"

#include "platform/expr/value.h"

namespace go::members {

std::string layoutFileName(const PrintRequest& request) {
    return request.layout + (request.label ? ".lbl.json" : ".rpt.json");
}

Result<std::string> findLayout(FileSystem& fs, const std::string& dir,
                               const PrintRequest& request) {
    const std::string name = layoutFileName(request);
    std::string path = findIgnoringCase(fs, dir, name);
    if (path.empty()) return notFound("找不到報表格式檔 " + name);
    return path;
}

report::NamedValues namedValuesOf(const PrintRequest& request) {
    report::NamedValues values;
    for (const auto& [name, value] : request.values) values.set(name, report::Value(value));
    if (xbase::Cursor* side = request.side) {
        side->goTop();
        for (const xbase::CursorColumn& c : side->columns()) {
            Result<xbase::Cell> cell = side->value(c.name);
            const bool has = cell && cell->has_value();
            values.set(side->name() + "_" + c.name,
                       report::Value(has ? **cell : expr::textValue("")));
        }
    }
    return values;
}

}  // namespace go::members
