// guildoffice-dbf: the table tool.
//   info FILE                  header, fields, tags with expressions, counts
//   dump FILE [--tag T] [--all] one JSON object per row, in record or tag order; deleted rows only
//                              with --all; text decoded from Big5 to UTF-8, with the raw bytes in
//                              hex beside any value that does not decode or holds a user-defined
//                              code ("name@hex"); userchars.txt beside the table maps such codes
//   check FILE                 header, records, memo links, every tag against the rows; one line
//                              per fault
//   reindex FILE               rebuilds every tag
//   pack FILE                  removes deleted rows for good
//   repair FILE --rows         takes in the rows that lie past the header's record count
//   repair FILE --index        rebuilds the structural index from its tag list
//   repair FILE --retag TAG    rebuilds a tag kept in another program's order in ours
//   repair FILE --detach       clears the table's mark of a structural index, for a table whose
//                              index is lost (its tags can then be made again)
// dump decodes text as Big5 when the code-page mark says Big5 or nothing; under another mark only
// plain ASCII is given as text and the rest in hex. Rows past the record count are dumped after
// the others with "_past_count".
// Exit codes: 0 done (check: clean), 1 check found faults or dump could not read everything,
// 2 bad command line, 3 the table could not be opened or the command failed.

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "data/user_characters_file.h"
#include "platform/base/file_system.h"
#include "platform/text/user_characters.h"
#include "platform/xbase/engine.h"
#include "platform/xbase/handle.h"
#include "platform/xbase/row_json.h"
#include "platform/xbase/table_check.h"

namespace {

using go::Status;
using namespace go::xbase;

constexpr int kOk = 0, kFaults = 1, kUsage = 2, kFailed = 3;

int usage(const std::string& why) {
    if (!why.empty()) std::cerr << "guildoffice-dbf: " << why << "\n";
    std::cerr << "usage: guildoffice-dbf info FILE\n"
                 "       guildoffice-dbf dump FILE [--tag TAG] [--all]\n"
                 "       guildoffice-dbf check FILE\n"
                 "       guildoffice-dbf reindex FILE\n"
                 "       guildoffice-dbf pack FILE\n"
                 "       guildoffice-dbf repair FILE --rows | --index | --detach | --retag TAG\n";
    return kUsage;
}

int failed(const Status& s) {
    std::cerr << "guildoffice-dbf: " << s.message() << "\n";
    return kFailed;
}

std::string typeName(uint8_t type) {
    switch (type) {
        case 0x03:
            return "0x03 plain";
        case 0x83:
            return "0x83 plain with .dbt memo";
        case 0xF5:
            return "0xF5 older variant with .fpt memo";
        case 0x30:
            return "0x30 newer variant";
        case 0x31:
            return "0x31 newer variant with auto-increment";
        case 0x32:
            return "0x32 newer variant with varchar";
        default: {
            char buf[16];
            std::snprintf(buf, sizeof buf, "0x%02X", type);
            return buf;
        }
    }
}

int info(Engine& engine, const std::string& dir, const std::string& name) {
    auto opened = engine.open(dir, name, Use::ReadOnly, IndexUse::Ignore);
    if (!opened) return failed(opened.status());
    const Table& t = **opened;
    const DbfHeader& h = t.header();
    uint32_t deleted = 0;
    for (uint32_t r = 1; r <= t.recordCount(); ++r) deleted += t.deleted(r);
    std::printf("table      %s\n", t.fileName().c_str());
    std::printf("type       %s\n", typeName(h.type).c_str());
    std::printf("updated    %u-%02u-%02u (stored %u %u %u)\n",
                h.year >= 100 ? 1900u + h.year : 2000u + h.year, h.month, h.day, h.year, h.month,
                h.day);
    std::printf("records    %u (%u deleted, %u live)\n", t.recordCount(), deleted,
                t.recordCount() - deleted);
    std::printf("header     %u bytes, record %u bytes, flags 0x%02X, code page 0x%02X\n",
                h.headerLength, h.recordLength, h.flags, h.codePage);
    std::printf("memo       %s\n",
                t.memoPath().empty() ? "none" : go::fileNameOf(t.memoPath()).c_str());
    std::printf("fields     %zu\n", h.fields.size());
    for (size_t i = 0; i < h.fields.size(); ++i) {
        const FieldDef& f = h.fields[i];
        std::printf("  %-10s %c %5u %2u  offset %u", f.name.c_str(), f.type, f.length, f.decimals,
                    h.offsets[i]);
        if (f.flags) std::printf(" flags 0x%02x", f.flags);
        std::printf("\n");
    }
    auto indexed = engine.open(dir, name, Use::ReadOnly);
    if (!indexed) {
        std::printf("tags       cannot be read: %s\n", indexed.status().message().c_str());
        return kOk;
    }
    std::printf("tags       %zu%s\n", (*indexed)->orders().size(),
                (*indexed)->orders().empty()
                    ? ""
                    : (" in " + go::fileNameOf((*indexed)->indexPath())).c_str());
    for (const auto& o : (*indexed)->orders()) {
        std::printf("  %-10s key %s", o.name().c_str(), o.info().keyExpr.c_str());
        if (!o.info().forExpr.empty()) std::printf("  for %s", o.info().forExpr.c_str());
        std::printf("  (length %u, %zu keys%s%s)\n", o.info().keyLength, o.entries().size(),
                    o.unique() ? ", unique" : "", o.descending() ? ", descending" : "");
    }
    return kOk;
}

int dump(Engine& engine, const std::string& dir, const std::string& name, const std::string& tag,
         bool all) {
    auto opened =
        engine.open(dir, name, Use::ReadOnly, tag.empty() ? IndexUse::Ignore : IndexUse::Read);
    if (!opened) return failed(opened.status());
    const Table& t = **opened;
    std::vector<uint32_t> order;
    if (tag.empty()) {
        for (uint32_t r = 1; r <= t.recordCount(); ++r) order.push_back(r);
    } else {
        const int i = t.orderIndex(tag);
        if (i < 0) return failed(go::notFound(t.fileName() + ": no tag " + tag));
        const TableOrder& o = t.orders()[static_cast<size_t>(i)];
        for (const auto& e : o.entries()) order.push_back(e.recno);
        if (o.descending()) std::reverse(order.begin(), order.end());
    }
    bool unread = false;
    for (uint32_t r : order) {
        if (!all && t.deleted(r)) continue;
        std::cout << tableRowJson(t, r, &unread) << "\n";
    }
    // Rows past the record count are shown as what they are, never as rows of the table.
    for (uint32_t i = 0; i < t.rowsPastCount(); ++i)
        std::cout << pastCountRowJson(t, i, &unread) << "\n";
    if (t.rowsPastCount() > 0)
        std::cerr << "guildoffice-dbf: " << t.pastCountFault().message() << "\n";
    return unread || t.rowsPastCount() > 0 ? kFaults : kOk;
}

int repair(Engine& engine, const std::string& dir, const std::string& name, const std::string& what,
           const std::string& tag) {
    Status s;
    if (what == "--rows")
        s = engine.takeInRowsPastCount(dir, name);
    else if (what == "--index")
        s = engine.reindex(dir, name);
    else if (what == "--retag")
        s = engine.retag(dir, name, tag);
    else
        s = engine.detachIndex(dir, name);
    if (!s) return failed(s);
    std::cout << name << ": repaired (" << what.substr(2) << ")\n";
    return kOk;
}

int check(go::FileSystem& fs, const std::string& path) {
    const CheckReport report = checkTable(fs, path);
    for (const auto& n : report.notes) std::cout << "note: " << n << "\n";
    for (const auto& f : report.faults) std::cout << f << "\n";
    if (report.clean()) std::cout << go::fileNameOf(path) << ": ok\n";
    return report.clean() ? kOk : kFaults;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage("");
    const std::string command = args[0];
    if (args.size() < 2) return usage("missing FILE");
    const std::string file = args[1];
    std::string tag, repairWhat;
    bool all = false;
    for (size_t i = 2; i < args.size(); ++i) {
        if (command == "repair" && repairWhat.empty() &&
            (args[i] == "--rows" || args[i] == "--index" || args[i] == "--detach")) {
            repairWhat = args[i];
        } else if (command == "repair" && repairWhat.empty() && args[i] == "--retag" &&
                   i + 1 < args.size()) {
            repairWhat = args[i];
            tag = args[++i];
        } else if (command == "dump" && args[i] == "--all") {
            all = true;
        } else if (command == "dump" && args[i] == "--tag" && i + 1 < args.size()) {
            tag = args[++i];
        } else {
            return usage("unexpected argument " + args[i]);
        }
    }
    go::FileSystem& fs = go::FileSystem::real();
    Engine engine(fs);
    const std::string dir = go::parentOf(file);
    const std::string name = go::fileNameOf(file);
    const std::string path = engine.findTable(dir, name);
    if (path.empty()) return failed(go::notFound("table " + file + " not found"));
    // The user characters of the table's data directory, so that they show as the program shows
    // them; a file that cannot be read or has faults leaves the characters unmapped.
    if (go::Result<go::data::UserCharactersFile> chars = go::data::readUserCharacters(fs, dir))
        go::text::installUserCharacters(std::move(chars->table));

    if (command == "info") return info(engine, dir, name);
    if (command == "dump") return dump(engine, dir, name, tag, all);
    if (command == "check") return check(fs, path);
    if (command == "repair") {
        if (repairWhat.empty()) return usage("repair needs --rows, --index, --detach or --retag");
        return repair(engine, dir, name, repairWhat, tag);
    }
    if (command == "reindex" || command == "pack") {
        Status s = command == "pack" ? engine.pack(dir, name) : engine.reindex(dir, name);
        if (!s) return failed(s);
        std::cout << go::fileNameOf(path) << ": " << (command == "pack" ? "packed" : "reindexed")
                  << "\n";
        return kOk;
    }
    return usage("unknown command " + command);
}
