#pragma once
// Opening the search, the change query and the browse on a data directory. They read the tables
// the member screen has open in the shared workspace (aliases member, fee, c03bak); when it is not
// open (a run without the member screen) they open them for the current association and close
// them again when they go. The browse's engine side (BrowseData) and the printer that runs a
// layout without a window are here too; the Qt printer with its preview is in the view library.

#include <memory>
#include <string>

#include "data/roc_date.h"
#include "members/change_query.h"
#include "members/member_browse.h"
#include "members/member_browse_tables.h"
#include "platform/xbase/workspace.h"

namespace go::members {

struct MemberReading {
    ~MemberReading();
    xbase::Workspace* ws = nullptr;
    std::string dir;
    bool openedTables = false;  // closed again on destruction
    std::unique_ptr<HandleMemberSource> source;
    std::vector<Category> categories;
    std::string association;  // the current association's name (Big5), as printed
    int thisYear = 0;         // ROC
    int gregorianYear = 0;    // of today
};

// NotFound when the catalogue has no association of kind 01; the errors of opening the tables.
Result<std::shared_ptr<MemberReading>> openMemberReading(xbase::Workspace& ws,
                                                         const std::string& dir,
                                                         const data::Clock& clock);

class EngineBrowseData final : public BrowseData {
public:
    explicit EngineBrowseData(MemberReading& reading) : m_r(reading) {}
    std::vector<MemberRow> members() const override { return m_r.source->members(); }
    Result<std::map<std::string, std::string>> lastIncomeDates() override;
    Status writeFile(const std::string& path, const std::string& bytes) override;
    Status writeMailingTable(const xbase::Cursor& set) override;
    std::string homeFolder() const override;

private:
    MemberReading& m_r;
};

// Lays the layout out over the cursor without painting it: a missing or faulty layout is
// reported as a print would report it. For runs without a window.
class LayoutRunPrinter final : public MemberPrinter {
public:
    explicit LayoutRunPrinter(std::string dir, const data::Clock* clock = nullptr)
        : m_dir(std::move(dir)), m_clock(clock) {}
    Status print(const PrintRequest& request) override;

private:
    std::string m_dir;
    const data::Clock* m_clock;
};

struct SearchParts {
    std::shared_ptr<MemberReading> reading;
    std::unique_ptr<MemberSearchScreen> screen;
};
Result<std::shared_ptr<SearchParts>> openMemberSearch(xbase::Workspace& ws, const std::string& dir,
                                                      const data::Clock& clock,
                                                      ui::Dialogs& dialogs, SearchHandOff handOff);

struct ChangeQueryParts {
    std::shared_ptr<MemberReading> reading;
    std::unique_ptr<MemberPrinter> printer;
    std::unique_ptr<ChangeQueryScreen> screen;
};
Result<std::shared_ptr<ChangeQueryParts>> openChangeQuery(xbase::Workspace& ws,
                                                          const std::string& dir,
                                                          const data::Clock& clock,
                                                          ui::Dialogs& dialogs,
                                                          std::unique_ptr<MemberPrinter> printer);

struct BrowseParts {
    std::shared_ptr<MemberReading> reading;
    std::unique_ptr<EngineBrowseData> data;
    std::unique_ptr<EngineCollectionTables> collection;
    std::unique_ptr<MemberPrinter> printer;
    std::unique_ptr<MemberBrowse> browse;
};
// The browse over `set`, reading through `reading`; moveMember as BrowseServices has it.
std::shared_ptr<BrowseParts> openMemberBrowse(std::shared_ptr<MemberReading> reading,
                                              ui::Dialogs& dialogs,
                                              std::unique_ptr<MemberPrinter> printer,
                                              xbase::Cursor set, std::string title,
                                              ReportYears years,
                                              std::function<bool(uint32_t)> moveMember);

// The browse over every current member, as 列印 of the member screen hands it over for one:
// for runs that open the browse on its own.
Result<xbase::Cursor> wholeRegister(const MemberReading& reading);

}  // namespace go::members
