/*
 * Puts together the object graphs behind the member search, the change query and the browse. Each
 * graph starts from a MemberReading, which finds the member tables in the workspace or opens them,
 * and holds the row source, the categories and the years. The screens and the browse then work
 * through references into that reading, so every parts struct keeps a shared pointer to it beside
 * them. The remaining methods pass the browse's file, table and folder requests to the engine, and
 * run a print layout without a window.
 */
#include "members/member_search_parts.h"

#include "platform/base/process.h"

#include "data/catalogue_reader.h"
#include "members/member_screen_parts.h"
#include "members/member_tables.h"
#include "platform/base/file_system.h"
#include "platform/report_writer/report_run.h"
#include "platform/report_writer/xbase_row_source.h"

namespace go::members {

// Only a reading that opened the tables itself closes them, so one that found them open leaves
// them to their owner. The workspace is held as a plain pointer and has to outlive the reading.
MemberReading::~MemberReading() {
    if (openedTables && ws != nullptr) closeMemberTables(*ws);
}

Result<std::shared_ptr<MemberReading>> openMemberReading(xbase::Workspace& ws,
                                                         const std::string& dir,
                                                         const data::Clock& clock) {
    auto r = std::make_shared<MemberReading>();
    r->ws = &ws;
    r->dir = dir;
    r->gregorianYear = clock.today().year;
    // ROC years count from 1912 as year 1, so 2024 gives 113.
    r->thisYear = r->gregorianYear - 1911;
    Result<std::vector<data::Tst1Row>> tst1 = data::loadTst1(ws, dir, std::string("01"));
    const std::optional<data::Tst1Row> current =
        tst1 ? data::currentAssociation(*tst1) : std::nullopt;
    // The association is looked up even when the tables are already open, because its name goes on
    // printed matter. In that case a failed lookup is no error and the name stays empty.
    if (current) r->association = current->orvel;
    // An open alias "member" stands for the whole set of tables. Only when it is missing does a
    // failed catalogue lookup matter, since current->db is then needed to open them.
    if (ws.find("member") == nullptr) {
        if (!tst1) return tst1.status();
        if (!current) return notFound("no association of kind 01 in " + dir + "/citem1");
        Result<MemberHandles> handles = openMemberTables(ws, dir, current->db);
        if (!handles) return handles.status();
        // Set only after the opening succeeded. On the error returns above, the destructor of r
        // therefore closes nothing.
        r->openedTables = true;
    }
    // Categories are optional: if they can't be read the list stays empty and the reading still
    // succeeds.
    if (Result<std::vector<Category>> categories = readCategories(ws, dir))
        r->categories = std::move(*categories);
    r->source = std::make_unique<HandleMemberSource>(ws);
    return r;
}

// The members:: prefix is needed here and in the methods below, because inside the class the plain
// name finds the method itself and hides the free function.
Result<std::map<std::string, std::string>> EngineBrowseData::lastIncomeDates() {
    return members::lastIncomeDates(*m_r.ws, m_r.dir);
}

Status EngineBrowseData::writeFile(const std::string& path, const std::string& bytes) {
    return writeFileAtomically(m_r.ws->engine().fileSystem(), path, bytes);
}

Status EngineBrowseData::writeMailingTable(const xbase::Cursor& set) {
    return members::writeMailingTable(*m_r.ws, m_r.dir, set);
}

std::string EngineBrowseData::homeFolder() const {
    return go::homeFolder();
}

// The laid-out document is dropped and only the status goes back. An error from preparing the run
// or from the layout reaches the caller unchanged.
Status LayoutRunPrinter::print(const PrintRequest& request) {
    Result<std::unique_ptr<LayoutRun>> run =
        prepareRun(FileSystem::real(), m_dir, request, m_clock);
    if (!run) return run.status();
    Result<report::Document> laid = report::layOutFile((*run)->input);
    return laid ? Status::ok() : laid.status();
}

Result<std::shared_ptr<SearchParts>> openMemberSearch(xbase::Workspace& ws, const std::string& dir,
                                                      const data::Clock& clock,
                                                      ui::Dialogs& dialogs, SearchHandOff handOff) {
    Result<std::shared_ptr<MemberReading>> reading = openMemberReading(ws, dir, clock);
    if (!reading) return reading.status();
    auto parts = std::make_shared<SearchParts>();
    parts->reading = *reading;
    // The screen takes a reference to the source inside the reading. SearchParts declares the
    // reading first, so the screen is destroyed before it.
    parts->screen = std::make_unique<MemberSearchScreen>(
        *parts->reading->source, dialogs, std::move(handOff), parts->reading->gregorianYear,
        categoryNamesByCode(parts->reading->categories));
    return parts;
}

Result<std::shared_ptr<ChangeQueryParts>> openChangeQuery(xbase::Workspace& ws,
                                                          const std::string& dir,
                                                          const data::Clock& clock,
                                                          ui::Dialogs& dialogs,
                                                          std::unique_ptr<MemberPrinter> printer) {
    Result<std::shared_ptr<MemberReading>> reading = openMemberReading(ws, dir, clock);
    if (!reading) return reading.status();
    auto parts = std::make_shared<ChangeQueryParts>();
    parts->reading = *reading;
    // The printer moves into the parts before the screen is made, as the screen gets a reference
    // to it. It is dereferenced here, so it must not be null.
    parts->printer = std::move(printer);
    parts->screen =
        std::make_unique<ChangeQueryScreen>(*parts->reading->source, dialogs, *parts->printer);
    parts->screen->setAssociation(parts->reading->association);
    return parts;
}

std::shared_ptr<BrowseParts> openMemberBrowse(std::shared_ptr<MemberReading> reading,
                                              ui::Dialogs& dialogs,
                                              std::unique_ptr<MemberPrinter> printer,
                                              xbase::Cursor set, std::string title,
                                              ReportYears years,
                                              std::function<bool(uint32_t)> moveMember) {
    // Both references point into the MemberReading object and not into the shared pointer, so they
    // stay good after the pointer moves into the parts below.
    xbase::Workspace& ws = *reading->ws;
    const std::string& dir = reading->dir;
    auto parts = std::make_shared<BrowseParts>();
    parts->reading = std::move(reading);
    parts->data = std::make_unique<EngineBrowseData>(*parts->reading);
    parts->collection = std::make_unique<EngineCollectionTables>(ws, dir);
    parts->printer = std::move(printer);
    // From here on the reading is reached through parts->reading, since the parameter is empty
    // after the move.
    BrowseServices services{dialogs,
                            *parts->printer,
                            *parts->data,
                            *parts->collection,
                            parts->reading->categories,
                            std::move(moveMember),
                            {},
                            parts->reading->association};
    parts->browse = std::make_unique<MemberBrowse>(
        std::move(services), std::move(set), std::move(title), years, parts->reading->thisYear);
    return parts;
}

Result<xbase::Cursor> wholeRegister(const MemberReading& reading) {
    SearchCriteria all;
    // The same selection that the search runs, with untouched criteria. An error is passed on, and
    // of a good result only the cursor is kept.
    Result<SearchResult> found =
        selectMembers(all, reading.source->members(), reading.source->fees(), reading.thisYear);
    if (!found) return found.status();
    return std::move(found->set);
}

}  // namespace go::members
