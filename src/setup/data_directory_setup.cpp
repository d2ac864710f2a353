/*
 * Checks a set of setup options and then builds a data directory from them. setupDataDirectory
 * does its checks before the first table is made: options, name, password, installation files and
 * last the target folder. It then creates the tables through one Engine, adds demo rows to them
 * when asked, and writes the password file and the copied files at the end. SetupResult is passed
 * down by reference and records tables and files once they have been written. The first failing
 * step ends the run and its status is returned.
 */
#include "setup/data_directory_setup.h"

#include "data/association_tables.h"
#include "data/password_verifier.h"
#include "data/table_files.h"
#include "data/table_layouts.h"
#include "platform/memvars/mem_file.h"
#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"
#include "platform/xbase/engine.h"
#include "setup/demo_data.h"
#include "setup/installation_rows.h"

namespace go::setup {
namespace {

constexpr size_t kPasswordBoxWidth = 9;

// A missing directory is made here, and an existing one must list no entries, so files already
// there are not overwritten.
Status checkDirectory(FileSystem& fs, const std::string& dir) {
    if (dir.empty()) return invalid("no data directory given");
    if (!fs.exists(dir)) return fs.makeDirectory(dir);
    if (!fs.isDirectory(dir)) return invalid(dir + " is not a directory");
    Result<std::vector<std::string>> names = fs.list(dir);
    if (!names) return names.status();
    if (!names->empty()) {
        return exists(dir + " is not empty (" + names->front() +
                      " is there): a data directory is made only in a new or empty folder");
    }
    return Status::ok();
}

Status copyFile(FileSystem& fs, const std::string& from, const std::string& to) {
    Result<std::string> bytes = readWholeFile(fs, from);
    if (!bytes) return bytes.status();
    return writeFileAtomically(fs, to, *bytes);
}

Status writeTable(xbase::Engine& engine, const std::string& dir, const TableLayout& layout,
                  const std::vector<Row>& rows, SetupResult& result) {
    GO_TRY(createTable(engine, dir, layout));
    if (!rows.empty()) GO_TRY(appendRows(engine, dir, layout, rows));
    // Recorded only after both steps succeeded; an empty rows list still leaves a table, with no
    // records.
    result.tables.push_back(layout.name);
    return Status::ok();
}

Status writeSharedTables(xbase::Engine& engine, const std::string& dir, const std::string& kind,
                         const std::string& nameBig5, SetupResult& result) {
    const std::vector<TableRows> filled = {kindRows(), catalogueRows(kind, nameBig5),
                                           categoryRows(), phraseRows()};
    // Every shared layout gets its table. Those named in filled receive their first rows, and the
    // others are created empty through kNone. rows points into filled, which must stay alive for
    // the whole loop.
    for (const TableLayout& layout : sharedLayouts()) {
        const std::vector<Row>* rows = nullptr;
        for (const TableRows& t : filled) {
            if (t.table == layout.name) rows = &t.rows;
        }
        static const std::vector<Row> kNone;
        GO_TRY(writeTable(engine, dir, layout, rows ? *rows : kNone, result));
    }
    return Status::ok();
}

Status fillDemo(xbase::Engine& engine, const SetupOptions& setup, SetupResult& result) {
    DemoOptions options = demoOptionsFor(setup.members);
    options.today = setup.today;
    options.kind = setup.kind;
    options.associationName =
        setup.associationName.empty() ? defaultAssociationName(setup.kind) : setup.associationName;
    const DemoData demo = generateDemoData(options);
    for (const TableRows* rows : demo.all()) {
        // The lookup takes the association kind as well as the table name, so it must be the same
        // kind the tables were created with.
        const std::optional<TableLayout> layout = layoutOfTable(rows->table, setup.kind);
        if (!layout) return invalid("demo table without a layout: " + rows->table);
        GO_TRY(appendRows(engine, setup.dir, *layout, rows->rows));
        // Counts generated rows only; the first rows of the shared tables are not included.
        result.demoRows += rows->rows.size();
    }
    return Status::ok();
}

Status copyInstallFiles(FileSystem& fs, const SetupOptions& options, SetupResult& result) {
    const std::string layouts = joinPath(options.installDir, "layouts");
    // A missing layouts folder is passed over without error, while the picture and icon below must
    // be there. Only files directly in the folder are copied, not its subfolders.
    if (fs.isDirectory(layouts)) {
        Result<std::vector<std::string>> names = fs.list(layouts);
        if (!names) return names.status();
        for (const std::string& name : *names) {
            const std::string from = joinPath(layouts, name);
            if (fs.isDirectory(from)) continue;
            GO_TRY(copyFile(fs, from, joinPath(options.dir, name)));
            result.files.push_back(name);
        }
    }
    for (const char* name : {kDefaultPicture, kIconFile}) {
        GO_TRY(copyFile(fs, joinPath(options.installDir, name), joinPath(options.dir, name)));
        result.files.push_back(name);
    }
    return Status::ok();
}

}  // namespace

PasswordProblem passwordProblem(std::string_view typed) {
    // Trimmed and upper-cased first, so the length and the verifier are judged on the same text
    // that storedPasswordFor uses.
    const std::string password = text::upperAscii(text::trimmed(typed));
    if (password.empty()) return PasswordProblem::Blank;
    if (password.size() > kPasswordBoxWidth) return PasswordProblem::TooLong;
    // A verifier of 9999 still passes and 10000 is refused.
    if (passwordVerifier(password) > 9999) return PasswordProblem::CannotLogIn;
    return PasswordProblem::None;
}

Result<std::string> storedPasswordFor(std::string_view typed) {
    const std::string password = text::upperAscii(text::trimmed(typed));
    // passwordProblem normalises typed itself; the local password is needed for the verifier in
    // the message and in the stored value.
    switch (passwordProblem(typed)) {
        case PasswordProblem::Blank:
            return invalid("the password is blank");
        case PasswordProblem::TooLong:
            return invalid("the password is longer than the login box's nine characters");
        case PasswordProblem::CannotLogIn:
            return invalid("this password could never log in (its verifier " +
                           std::to_string(passwordVerifier(password)) +
                           " does not fit in four digits)");
        case PasswordProblem::None:
            break;
    }
    return formatStoredPassword(passwordVerifier(password), "0000");
}

Result<std::string> associationNameBig5(const SetupOptions& options) {
    // Only an empty name is replaced by the kind's usual one; a name made of blanks is kept and
    // refused below.
    const std::string utf8 = options.associationName.empty() ? defaultAssociationName(options.kind)
                                                             : options.associationName;
    if (text::trimmed(utf8).empty()) return invalid("the association's name is blank");
    bool lossless = true;
    std::string big5 = text::encodeFromUtf8(utf8, &lossless);
    if (!lossless) {
        return invalid("the association's name " + utf8 + " has a character that Big5 lacks");
    }
    const TableLayout& catalogue = *findLayout("citem1");
    const size_t width = catalogue.fields[catalogue.fieldIndex("item_name")].length;
    // The limit counts encoded bytes, not characters. With a 40-byte field, twenty two-byte
    // Chinese characters fit, while twenty-one need 42 bytes and are refused.
    if (big5.size() > width) {
        return invalid("the association's name " + utf8 + " takes " + std::to_string(big5.size()) +
                       " bytes in Big5; the catalogue holds " + std::to_string(width));
    }
    return big5;
}

Status checkSetupOptions(const SetupOptions& options) {
    if (!options.password && !options.demo) return invalid("a password is required (--password)");
    // With the demo and no password given, kDemoPassword goes through the same checks as a typed
    // one.
    Result<std::string> pswd = storedPasswordFor(options.password.value_or(kDemoPassword));
    if (!pswd) return pswd.status();
    if (!findAssociationKind(options.kind)) {
        return invalid("the association kind " + options.kind + " is not one of 01, 02, 03, 04");
    }
    Result<std::string> name = associationNameBig5(options);
    if (!name) return name.status();
    // The member count and today matter only for generated data, so they are not looked at without
    // the demo.
    if (!options.demo) return Status::ok();
    if (options.members < 1 || options.members > kMaxDemoMembers) {
        return invalid("the demo's members must number from 1 to " +
                       std::to_string(kMaxDemoMembers) + ", not " +
                       std::to_string(options.members) + " (membership numbers have four digits)");
    }
    if (!isCalendarDate(options.today) || options.today.year < kFirstDemoYear ||
        options.today.year > kLastDemoYear) {
        return invalid("the demo's today must be a day from " + std::to_string(kFirstDemoYear) +
                       " to " + std::to_string(kLastDemoYear));
    }
    return Status::ok();
}

Result<SetupResult> setupDataDirectory(FileSystem& fs, const SetupOptions& options) {
    // checkSetupOptions returns only a status, so the name and password are computed again below
    // for their values.
    GO_TRY(checkSetupOptions(options));
    Result<std::string> nameBig5 = associationNameBig5(options);
    if (!nameBig5) return nameBig5.status();
    Result<std::string> pswd = storedPasswordFor(options.password.value_or(kDemoPassword));
    if (!pswd) return pswd.status();
    // Looked for before checkDirectory, which may create the target, so a missing picture or icon
    // leaves nothing behind.
    for (const char* name : {kDefaultPicture, kIconFile}) {
        if (!fs.exists(joinPath(options.installDir, name))) {
            return notFound("installation file missing: " + joinPath(options.installDir, name));
        }
    }
    GO_TRY(checkDirectory(fs, options.dir));

    SetupResult result;
    xbase::Engine engine(fs);
    for (const TableLayout& layout : templateLayouts()) {
        GO_TRY(writeTable(engine, options.dir, layout, {}, result));
    }
    GO_TRY(writeSharedTables(engine, options.dir, options.kind, *nameBig5, result));
    GO_TRY(createAssociationTables(engine, options.dir, kFirstAssociationCode, options.kind));
    for (const AssociationTable& t : associationTables(options.kind)) {
        // createAssociationTables gives back only a status, so the names are put together here
        // from each prefix and the code.
        result.tables.push_back(t.prefix + kFirstAssociationCode);
    }
    // Runs after the shared and association tables are made, because fillDemo only appends and
    // creates no table.
    if (options.demo) GO_TRY(fillDemo(engine, options, result));

    GO_TRY(memvars::saveTextVar(fs, joinPath(options.dir, kPasswordFile), "pswd", *pswd));
    result.files.push_back(kPasswordFile);
    GO_TRY(copyInstallFiles(fs, options, result));
    return result;
}

}  // namespace go::setup
