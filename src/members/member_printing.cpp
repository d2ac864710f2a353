#include "members/member_printing.h"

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

}  // namespace go::members
