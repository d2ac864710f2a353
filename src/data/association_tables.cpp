/*
 * Gives a new association its code and its set of tables. createAssociationTables checks both
 * codes, then the templates, then the target names, and only after that starts copying, so a
 * refusal at those checks leaves the directory as it was. Once copying has begun, a failure is
 * undone from the list of tables made so far. associationFileInTheWay serves as the last check and
 * can also be asked on its own.
 */
#include "data/association_tables.h"

#include <vector>

#include "data/association_code.h"
#include "data/table_files.h"
#include "data/table_layouts.h"

namespace go::data {

Result<std::string> nextAssociationCodeIn(xbase::Engine& engine, const std::string& dir) {
    Result<std::vector<std::string>> codes = catalogueCodes(engine, dir);
    if (!codes) return codes.status();
    return nextAssociationCode(*codes);
}

std::string associationFileInTheWay(xbase::Engine& engine, const std::string& dir,
                                    const std::string& code, const std::string& kind) {
    for (const AssociationTable& t : associationTables(kind)) {
        const std::vector<std::string> files = existingTableFiles(engine, dir, t.prefix + code);
        if (!files.empty()) return files.front();
    }
    return {};
}

Status createAssociationTables(xbase::Engine& engine, const std::string& dir,
                               const std::string& code, const std::string& kind) {
    if (!isAssociationCode(code)) return invalid("公會代號必須是兩位數字: " + code);
    if (!isAssociationCode(kind)) return invalid("總會編號必須是兩位數字: " + kind);
    const std::vector<AssociationTable> tables = associationTables(kind);
    for (const AssociationTable& t : tables) {
        if (existingTableFiles(engine, dir, t.templateName).empty()) {
            return notFound("範本資料表不存在: " + joinPath(dir, t.templateName + ".dbf"));
        }
    }
    if (const std::string inTheWay = associationFileInTheWay(engine, dir, code, kind);
        !inTheWay.empty()) {
        return exists("資料檔已存在, 未建立公會資料表: " + inTheWay);
    }
    std::vector<std::string> made;
    for (const AssociationTable& t : tables) {
        const std::string table = t.prefix + code;
        const Status s = copyTemplate(engine, dir, t.templateName, table);
        if (!s.isOk()) {
            // Only files this call made are removed: the checks above found none of them. A file
            // that stays behind is named, since it keeps the next attempt out.
            std::string leftOver;
            auto removeFiles = [&](const std::string& name) {
                for (const std::string& file : existingTableFiles(engine, dir, name))
                    if (Status r = engine.fileSystem().remove(file); !r)
                        leftOver += "; " + r.message();
            };
            for (const std::string& m : made) removeFiles(m);
            // Exists is taken to mean that a file of this name turned up after the check above, so
            // it is not ours to remove. With another error the failed copy may have left part of
            // this table, which is not in made yet.
            if (s.code() != StatusCode::Exists) removeFiles(table);
            // The status code of the failed copy is kept; only the message grows.
            return leftOver.empty() ? s : Status(s.code(), s.message() + leftOver);
        }
        made.push_back(table);
    }
    return Status::ok();
}

}  // namespace go::data
